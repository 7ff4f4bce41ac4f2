#pragma once
// The four-line info files through which the program and its step-mail
// delivery program exchange status and requests (stepmail_locked,
// stepmail_appmsg, stepmail_modmsg in AppFolder). CP932 text, every line ending
// with CR LF:
//   1 the time of writing "yyyy/mm/dd hh:mm:ss"
//   2 the writer's text (never empty)
//   3 a new GUID text
//   4 the note (left out when empty)
// Failures of the file operations are logged as ERROR entries of the global
// logger and answered with false.

#include <QDateTime>
#include <QString>

class cModfileInfo {
public:
    // The whole content into `content`. True when read or when the file does not
    // exist (content then stays as it was); false after a failure (an empty file
    // is one).
    bool Readfile(const QString& path, QString& content);
    // Creates or replaces the file whole (a temporary file renamed into place),
    // readable and writable by the group, whose other users' programs answer through
    // the same files. An empty text throws VbError 17 before anything is written.
    bool Writefile(const QString& path, const QString& text, const QString& note);
    // Deletes the file, read-only or not. True when it is gone or never existed.
    bool Deletefile(const QString& path);

    // Line 1 as a date and time; false for an empty content or a line that is not one.
    static bool GetInfoDate(const QString& content, QDateTime& when);
    static QString GetInfoText(const QString& content);
    static QString GetInfoGuid(const QString& content);
    static QString GetInfoNote(const QString& content);
};
