#include "core/config/SettingsFile.h"

#include "core/log/ErrorInfo.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"

#include <limits>

SettingsKeyError::SettingsKeyError(int number, const QString& file, const QString& section, const QString& key)
    : VbError(number, VbError::describe(number), file + QStringLiteral(" [") + section + QStringLiteral("] ") + key),
      m_file(file), m_section(section), m_key(key) {}

SettingsFile::SettingsFile(const QString& systemPath) : m_path(systemPath), m_native(AppEnv::nativePath(systemPath)) {}

QString SettingsFile::readText(const QString& section, const QString& key, const QString& def, int capacity) const {
    const QString value = IniFile::readString(m_native, section, key, def);
    if (capacity < 1)
        return QString();
    return TextCodec::cp932Length(value) < capacity ? value : TextCodec::cp932Left(value, capacity - 1);
}

std::int16_t SettingsFile::readInteger(const QString& section, const QString& key, int def) const {
    const int value = IniFile::readInt(m_native, section, key, def);
    if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
        throw SettingsKeyError(6, m_path, section, key);
    return static_cast<std::int16_t>(value);
}

std::int32_t SettingsFile::readLong(const QString& section, const QString& key, int def) const {
    // readInt clamps to 32 bits; a clamped value did not fit.
    const std::optional<QString> raw = IniFile::value(m_native, section, key);
    const int value = IniFile::readInt(m_native, section, key, def);
    if (raw && (value == std::numeric_limits<int>::max() || value == std::numeric_limits<int>::min())) {
        bool ok = false;
        const QString digits = raw->trimmed();
        int end = 0;
        while (end < digits.size() && (digits[end].isDigit() || (end == 0 && (digits[end] == u'-' || digits[end] == u'+'))))
            ++end;
        digits.left(end).toInt(&ok);
        if (!ok)
            throw SettingsKeyError(6, m_path, section, key);
    }
    return value;
}

bool SettingsFile::write(const QString& section, const QString& key, const QString& value) const {
    return IniFile::writeString(m_native, section, key, value);
}

bool SettingsFile::writeNumber(const QString& section, const QString& key, long long value) const {
    return write(section, key, QString::number(value));
}

void SettingsFile::showError(const AppError& error, const QString& title) {
    QString details = error.source();
    if (const auto* keyError = dynamic_cast<const SettingsKeyError*>(&error))
        details = QStringLiteral("ファイル：") + keyError->file() + QStringLiteral("\nセクション：") + keyError->section()
                  + QStringLiteral("\nキー：") + keyError->key();
    ::showError(error, {.title = title, .details = details});
}
