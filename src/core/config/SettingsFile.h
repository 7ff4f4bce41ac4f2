#pragma once
// One settings file of the system: the typed reads of SettingsReader (texts cut to a
// capacity in CP932 bytes, 16-bit and 32-bit integers, converted texts; a value that
// does not fit throws SettingsKeyError naming file, section and key), writes, and
// SettingsFile::showError, which shows such an error to the user.

#include "platform/ini/PendingIniWrites.h"
#include "platform/ini/SettingsReader.h"

#include <QString>

class SettingsFile : public SettingsReader {
public:
    // A system path text (AppFolder() + "system\...").
    using SettingsReader::SettingsReader;

    // Writes key=value (creating file and section); false when the file cannot be written.
    bool write(const QString& section, const QString& key, const QString& value) const;
    bool writeNumber(const QString& section, const QString& key, long long value) const;

    // The keys of one save, queued and then written at once: one lock and one replace of
    // the file per section, nothing when the file holds every value already. A save the
    // user starts reports a refusal once:
    //     PendingIniWrites keys;
    //     cfg.queue(keys, u"Option"_qs, u"AddText"_qs, text);
    //     cfg.queueNumber(keys, u"Option"_qs, u"DispMode"_qs, mode);
    //     IniFile::requireWritten(keys.apply(), u"fX.cmdOK_Click"_qs);
    void queue(PendingIniWrites& keys, const QString& section, const QString& key, const QString& value) const;
    void queueNumber(PendingIniWrites& keys, const QString& section, const QString& key, long long value) const;

    // Shows a load error to the user through the one error box (showError of
    // core/log/ErrorInfo.h): number, description and, for a SettingsKeyError, its
    // file, section and key (else the error's source).
    static void showError(const AppError& error, const QString& title = {});
};
