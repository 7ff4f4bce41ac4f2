#pragma once
// One settings file of the system: the typed reads of SettingsReader (texts cut to a
// capacity in CP932 bytes, 16-bit and 32-bit integers, converted texts; a value that
// does not fit throws SettingsKeyError naming file, section and key), writes, and
// SettingsFile::showError, which shows such an error to the user.

#include "platform/ini/SettingsReader.h"

#include <QString>

class SettingsFile : public SettingsReader {
public:
    // A system path text (AppFolder() + "system\...").
    using SettingsReader::SettingsReader;

    // Writes key=value (creating file and section); false when the file cannot be written.
    bool write(const QString& section, const QString& key, const QString& value) const;
    bool writeNumber(const QString& section, const QString& key, long long value) const;

    // Shows a load error to the user through the one error box (showError of
    // core/log/ErrorInfo.h): number, description and, for a SettingsKeyError, its
    // file, section and key (else the error's source).
    static void showError(const AppError& error, const QString& title = {});
};
