#include "core/config/SettingsFile.h"

#include "core/log/ErrorInfo.h"
#include "platform/ini/IniFile.h"

bool SettingsFile::write(const QString& section, const QString& key, const QString& value) const {
    return IniFile::writeString(nativePath(), section, key, value);
}

bool SettingsFile::writeNumber(const QString& section, const QString& key, long long value) const {
    return write(section, key, QString::number(value));
}

void SettingsFile::queue(PendingIniWrites& keys, const QString& section, const QString& key, const QString& value) const {
    keys.add(nativePath(), section, key, value);
}

void SettingsFile::queueNumber(PendingIniWrites& keys, const QString& section, const QString& key, long long value) const {
    queue(keys, section, key, QString::number(value));
}

void SettingsFile::showError(const AppError& error, const QString& title) {
    QString details = error.source();
    if (const auto* keyError = dynamic_cast<const SettingsKeyError*>(&error))
        details = QStringLiteral("ファイル：") + keyError->file() + QStringLiteral("\nセクション：") + keyError->section()
                  + QStringLiteral("\nキー：") + keyError->key();
    ::showError(error, {.title = title, .details = details});
}
