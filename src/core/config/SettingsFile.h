#pragma once
// Typed access to one settings file with the rules the settings loads rely on:
// texts read into a buffer of a fixed capacity (the value cut to capacity - 1 CP932
// bytes), integers held in 16-bit or 32-bit fields. A stored number that does not fit
// its field throws SettingsKeyError (VbError 6, overflow), which names the file, the
// section and the key; SettingsFile::showError shows such an error to the user.

#include "platform/vb/VbError.h"

#include <QString>
#include <cstdint>

// A run-time error met while reading one key of a settings file.
class SettingsKeyError : public VbError {
public:
    SettingsKeyError(int number, const QString& file, const QString& section, const QString& key);
    const QString& file() const { return m_file; }
    const QString& section() const { return m_section; }
    const QString& key() const { return m_key; }

private:
    QString m_file;
    QString m_section;
    QString m_key;
};

class SettingsFile {
public:
    // A system path text (AppFolder() + "system\...").
    explicit SettingsFile(const QString& systemPath);
    const QString& path() const { return m_path; }

    // The value, or def when the file, section or key is missing; cut to capacity - 1
    // bytes (never splitting a character).
    QString readText(const QString& section, const QString& key, const QString& def = {},
                     int capacity = 255) const;
    // The number the value begins with, def when missing or empty. Out of range for
    // the field: SettingsKeyError 6.
    std::int16_t readInteger(const QString& section, const QString& key, int def) const;
    std::int32_t readLong(const QString& section, const QString& key, int def) const;

    // Writes key=value (creating file and section); false when the file cannot be written.
    bool write(const QString& section, const QString& key, const QString& value) const;
    bool writeNumber(const QString& section, const QString& key, long long value) const;

    // Shows a load error to the user through the one error box (showError of
    // core/log/ErrorInfo.h): number, description and, for a SettingsKeyError, its
    // file, section and key (else the error's source).
    static void showError(const AppError& error, const QString& title = {});

private:
    QString m_path;
    QString m_native;
};
