#pragma once
// The upload of one local folder to one folder of an FTP server, over libcurl.
//
// One curl handle per target, so that every file goes over the one control connection.
// User and password are handed to libcurl as options, never put into a URL, and appear in
// no log line or error text. Explicit FTPS demands TLS for the control and the data
// connections (no clear-text fall-back), implicit FTPS speaks TLS from the first byte;
// the server's certificate and name are always verified (the system's certificates, or
// the CA file of the setting). Passive mode; missing folders are created.
//
// A manifest (one line per uploaded file: SHA-256, size, modification time, path)
// remembers what the server holds from earlier runs and decides what changed: a file
// whose size and time match its entry is not read again; one whose content hash matches
// is not sent again. It is written whole after the target, and only when something was
// done or the target completed; a failed file keeps its old entry. A mirror run deletes
// a remote file only when the manifest lists it and it is gone locally, so files put on
// the server by other means stay. Only regular files inside the local folder are read
// (no symbolic links), and no path with a ".." part or a control character is sent, nor
// the temporary file of an unfinished local write (SafeFile::isTemporaryName).
//
// Each file is stored as ".<name>.q5part" in its folder, its size checked (SIZE) and then
// renamed onto its name (RNFR/RNTO), so the server never shows a part of a file under its
// name and a failed rename leaves the old file. A file whose owner may execute it here
// (the site's CGI scripts) is then given mode 755 (SITE CHMOD) where the server accepts
// it; a refusal is no failure. The temporary names not yet renamed or
// removed are listed in "<manifest>.pending"; a failed file's temporary name is removed
// at once (over a new connection when the old one was lost), and what a kill or a lost
// server left listed is removed first by the next run.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <functional>

namespace ftp {

enum class Security { Plain = 0, Explicit = 1, Implicit = 2 };

struct Server {
    QString host;
    int port = 0;  // 0: 21, or 990 for implicit FTPS
    Security security = Security::Explicit;
    QString user;
    QString password;
    QString caFile;  // empty: the system's certificates
    int connectTimeoutSeconds = 30;
    int idleTimeoutSeconds = 60;  // no byte moving for this long ends the transfer
};

struct ManifestEntry {
    QByteArray sha256;  // hex
    qint64 size = 0;
    qint64 modified = 0;  // ms since the epoch
    bool operator==(const ManifestEntry&) const = default;
};
// Relative paths with '/' separators.
using Manifest = QMap<QString, ManifestEntry>;

// The manifest file's entries (empty when missing; malformed lines and unsafe paths are left out).
Manifest readManifest(const QString& path);
// Writes the manifest whole (a failed write keeps the old file). False when it could not.
bool writeManifest(const QString& path, const Manifest& manifest);

// True when a relative path may be sent: not empty, not absolute, no "." or ".." part,
// no empty part, no control character and no backslash.
bool safeRelativePath(const QString& path);

struct MirrorResult {
    bool ok = false;  // the target completed (every file sent, every deletion done)
    bool stopped = false;  // a failure of the connection, the log-in or TLS ended the target
    int uploaded = 0;
    int deleted = 0;
    int unchanged = 0;
    int failed = 0;
    int curlCode = 0;  // of the failure that stopped the target, or of the last failed file
    QString error;  // its text (libcurl's words; never the password)
};

// One line for the job's log (level 1 INFO, 2 WARN).
using LogSink = std::function<void(int level, const QString& line)>;

// Sends what changed below localDir (a native path) to remoteDir (relative to the log-in
// folder, or absolute) and, when mirror is set, deletes what the manifest lists and the
// folder no longer holds.
MirrorResult mirror(const Server& server, const QString& localDir, const QString& remoteDir,
                    const QString& manifestPath, bool mirror, const LogSink& log = {});

} // namespace ftp
