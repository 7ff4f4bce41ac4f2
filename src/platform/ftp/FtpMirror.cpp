/*
 * Sends the changed files of a local folder to an FTP server and, on request, deletes there what
 * has gone locally. mirror compares the folder with a manifest from earlier runs, lists uploads
 * and removals, and works through both over one Session, whose single curl handle can reuse its
 * connection. Each file is stored under a temporary name, measured, then renamed; a list on disk
 * records temporary names so that a later run can clear leftovers. A file that was not sent keeps
 * its old manifest entry, or none, and so is tried again next time.
 */
#include "platform/ftp/FtpMirror.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QStringList>
#include <QUrl>

#include <curl/curl.h>
#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include "platform/os/SafeFile.h"

namespace ftp {

namespace {

// curl_global_init is not thread-safe in every libcurl build, so call_once makes sure that it runs
// once even if two mirrors start together.
void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool hasControl(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    return false;
}

// The remote folder as given, without surrounding slashes but keeping a leading one.
QString cleanRemoteDir(const QString& dir, bool* ok) {
    *ok = !hasControl(dir) && !dir.contains(u'\\');
    // Empty and "." parts are dropped, so " /a//b/./c/ " becomes "/a/b/c". A ".." only clears ok
    // and still lands in the result, so the caller must look at ok before using the path.
    QString d = dir.trimmed();
    const bool absolute = d.startsWith(u'/');
    QStringList parts;
    for (const QString& p : d.split(u'/', Qt::SkipEmptyParts)) {
        if (p == u"..")
            *ok = false;
        if (p != u".")
            parts << p;
    }
    return (absolute ? QStringLiteral("/") : QString()) + parts.join(u'/');
}

// Hashes the file as a stream, so a large one is not loaded whole. ok is false both when the file
// cannot be opened and when reading breaks off; the returned text must then be ignored.
QByteArray sha256Of(const QString& path, bool* ok) {
    QFile f(path);
    *ok = f.open(QIODevice::ReadOnly);
    if (!*ok)
        return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    *ok = h.addData(&f);
    return h.result().toHex();
}

// lstat looks at the entry itself, so a symbolic link is refused rather than followed. The time is
// in milliseconds: 5 s and 250000000 ns give 5250. size and modified are left untouched on
// failure.
bool regularFile(const QString& path, qint64* size, qint64* modified) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    *size = qint64(st.st_size);
    *modified = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
    return true;
}

// Failures of one file after which the connection still serves the next one.
bool fileLevelFailure(CURLcode code) {
    switch (code) {
    case CURLE_UPLOAD_FAILED:
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_REMOTE_DISK_FULL:
    case CURLE_QUOTE_ERROR:
    case CURLE_READ_ERROR:
    case CURLE_FILE_COULDNT_READ_FILE:
        return true;
    default:
        return false;
    }
}

// The name a file is stored under until it is complete and its size confirmed:
// ".<name>.q5part" in the file's own folder (the rename never crosses folders).
QString temporaryName(const QString& relative) {
    const qsizetype cut = relative.lastIndexOf(u'/');
    return relative.left(cut + 1) + u'.' + relative.mid(cut + 1) + QStringLiteral(".q5part");
}

bool isOwnTemporaryName(const QString& fileName) {
    return fileName.startsWith(u'.') && fileName.endsWith(QStringLiteral(".q5part"));
}

// The temporary names on the server not yet renamed or removed, one relative path a
// line beside the manifest: a run stopped by a kill or a lost connection leaves them
// listed, and the next run removes them from the server first.
QString pendingPath(const QString& manifestPath) { return manifestPath + QStringLiteral(".pending"); }

QStringList readPending(const QString& manifestPath) {
    QStringList names;
    QFile f(pendingPath(manifestPath));
    if (!f.open(QIODevice::ReadOnly))
        return names;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QString rel = QString::fromUtf8(raw);
        // Each name read here will be deleted on the server, so a line counts only if it is a
        // plain relative path with a temporary name; a damaged list cannot lead to the deletion of
        // a real file. The empty piece after the last newline is dropped here too.
        if (safeRelativePath(rel) && isOwnTemporaryName(rel.mid(rel.lastIndexOf(u'/') + 1)) && !names.contains(rel))
            names << rel;
    }
    return names;
}

bool writePending(const QString& manifestPath, const QStringList& names) {
    const QString path = pendingPath(manifestPath);
    // An empty list is stored as no file at all. A list that never existed counts as success, so
    // the usual run without leftovers reports no error.
    if (names.isEmpty())
        return !QFileInfo::exists(path) || QFile::remove(path);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QByteArray text;
    for (const QString& n : names)
        text += n.toUtf8() + '\n';
    QSaveFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size() && SafeFile::commit(f);
}

// Claims to have taken the whole block; any smaller count would make libcurl abort the transfer
// with a write error.
size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

// Owns the handle and the command list. libcurl keeps only a pointer to the list, so it is freed
// after the handle. Copying is forbidden because both copies would free the same two.
struct CurlHandle {
    CURL* h = nullptr;
    curl_slist* quote = nullptr;
    char error[CURL_ERROR_SIZE] = {};
    CurlHandle() { h = curl_easy_init(); }
    ~CurlHandle() {
        if (h)
            curl_easy_cleanup(h);
        curl_slist_free_all(quote);
    }
    CurlHandle(const CurlHandle&) = delete;
    CurlHandle& operator=(const CurlHandle&) = delete;
};

class Session {
public:
    // Only a reference to server is kept, so it must outlive the session. Nothing is sent here;
    // the first request connects.
    Session(const Server& server, const QString& remoteDir) : m_server(server) {
        QString host = server.host.trimmed();
        // A bare IPv6 address needs brackets in a URL, or its colons would run into the port:
        // "::1" becomes "[::1]".
        if (host.contains(u':') && !host.startsWith(u'['))
            host = u'[' + host + u']';
        const int port = server.port > 0 ? server.port : (server.security == Security::Implicit ? 990 : 21);
        m_base = (server.security == Security::Implicit ? QStringLiteral("ftps://") : QStringLiteral("ftp://"))
                 + host + u':' + QString::number(port) + u'/';
        // A leading '/' of an absolute folder is sent as %2F, so that the server is asked
        // for the folder from its root rather than below the log-in folder.
        m_remote = remoteDir;
        if (m_remote.startsWith(u'/'))
            m_base += QStringLiteral("%2F");
    }

    // Checks the form of the host name only, without a connection. The refused characters would
    // end the host part of the URL early or turn it into a user name, so that another host would
    // be asked.
    bool valid(QString* why) const {
        const QString host = m_server.host.trimmed();
        if (host.isEmpty() || hasControl(host) || host.contains(u'/') || host.contains(u'@') || host.contains(u' ')
            || host.contains(u'?') || host.contains(u'#')) {
            *why = QStringLiteral("接続先が正しくありません。");
            return false;
        }
        return true;
    }

    // Stores the file under its temporary name (temporaryName) in the same folder.
    CURLcode store(const QString& relative, const QString& localPath, qint64 size) {
        std::FILE* file = std::fopen(QFile::encodeName(localPath).constData(), "rb");
        if (!file) {
            setError(QStringLiteral("ファイルを読めません。"));
            return CURLE_READ_ERROR;
        }
        prepare();
        const QByteArray url = (m_base + encoded(remotePath(temporaryName(relative)))).toUtf8();
        curl_easy_setopt(m_c.h, CURLOPT_URL, url.constData());
        curl_easy_setopt(m_c.h, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(m_c.h, CURLOPT_READDATA, file);
        // The size is the one taken when the folder was scanned. mirror later compares the
        // server's size with the same number, so a file cut short on the way is noticed.
        curl_easy_setopt(m_c.h, CURLOPT_INFILESIZE_LARGE, curl_off_t(size));
        // Missing remote folders are created on the way, which is why no step of mirror makes
        // folders.
        curl_easy_setopt(m_c.h, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_RETRY));
        const CURLcode rc = curl_easy_perform(m_c.h);
        std::fclose(file);
        // The handle is reused, so the upload mode and the pointer to the closed file must not
        // reach the next request.
        curl_easy_setopt(m_c.h, CURLOPT_UPLOAD, 0L);
        curl_easy_setopt(m_c.h, CURLOPT_READDATA, nullptr);
        return rc;
    }

    // The size the server gives for a remote file (SIZE), or -1 when it gives none.
    CURLcode remoteSize(const QString& relative, qint64* size) {
        prepare();
        *size = -1;
        const QByteArray url = (m_base + encoded(remotePath(relative))).toUtf8();
        curl_easy_setopt(m_c.h, CURLOPT_URL, url.constData());
        curl_easy_setopt(m_c.h, CURLOPT_NOBODY, 1L);
        const CURLcode rc = curl_easy_perform(m_c.h);
        curl_easy_setopt(m_c.h, CURLOPT_NOBODY, 0L);
        curl_off_t length = -1;
        if (rc == CURLE_OK && curl_easy_getinfo(m_c.h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK)
            *size = qint64(length);
        return rc;
    }

    // RNFR/RNTO of the temporary name onto the final one, in the file's folder; a refused
    // rename leaves the file of the final name as it was.
    // An executable file (the site's scripts) is then given mode 755; a server that
    // refuses SITE CHMOD keeps its own mode and the file counts as sent.
    CURLcode publish(const QString& relative, bool executable) {
        // The commands run inside the file's folder, so they take bare names. For an executable
        // "a/run.cgi" they are RNFR .run.cgi.q5part, RNTO run.cgi and SITE CHMOD 755 run.cgi. The
        // asterisk before SITE tells libcurl to carry on when that command is refused; a refusal
        // of either rename command fails the request.
        const QString name = relative.mid(relative.lastIndexOf(u'/') + 1);
        QStringList commands{QStringLiteral("RNFR ") + temporaryName(name), QStringLiteral("RNTO ") + name};
        if (executable)
            commands << QStringLiteral("*SITE CHMOD 755 ") + name;
        return inFolderOf(relative, commands);
    }

    CURLcode remove(const QString& relative) {
        return inFolderOf(relative, {QStringLiteral("DELE ") + relative.mid(relative.lastIndexOf(u'/') + 1)});
    }

    // The buffer holds the text of the latest request only, so this must be called before another
    // request is made. When it is empty, libcurl's general text for the code is used.
    QString errorText(CURLcode rc) const {
        const QString detail = QString::fromUtf8(m_c.error).trimmed();
        return detail.isEmpty() ? QString::fromUtf8(curl_easy_strerror(rc)) : detail;
    }

private:
    // Commands sent after the request has changed into the folder of relative (a quote
    // command sent before it would run in whatever folder the connection was left in).
    CURLcode inFolderOf(const QString& relative, const QStringList& commands) {
        prepare();
        const QString path = remotePath(relative);
        const qsizetype cut = path.lastIndexOf(u'/');
        const QString folder = cut < 0 ? QString() : path.left(cut);
        // The previous list is freed only now. This is possible because each call takes POSTQUOTE
        // off the handle again after its request.
        curl_slist_free_all(m_c.quote);
        m_c.quote = nullptr;
        for (const QString& c : commands)
            m_c.quote = curl_slist_append(m_c.quote, c.toUtf8().constData());
        QString url = m_base + encoded(folder);
        if (!url.endsWith(u'/'))
            url += u'/';
        const QByteArray urlBytes = url.toUtf8();
        curl_easy_setopt(m_c.h, CURLOPT_URL, urlBytes.constData());
        // Without a body the folder is entered but not listed, and the commands follow.
        curl_easy_setopt(m_c.h, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(m_c.h, CURLOPT_POSTQUOTE, m_c.quote);
        const CURLcode rc = curl_easy_perform(m_c.h);
        curl_easy_setopt(m_c.h, CURLOPT_POSTQUOTE, nullptr);
        curl_easy_setopt(m_c.h, CURLOPT_NOBODY, 0L);
        return rc;
    }

    // The options every request of the target shares; set once.
    void prepare() {
        // Cleared for each request, even when the options are already set, because libcurl need
        // not touch the buffer on success and errorText would then show an old failure.
        m_c.error[0] = '\0';
        if (m_prepared)
            return;
        m_prepared = true;
        CURL* h = m_c.h;
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(h, CURLOPT_ERRORBUFFER, m_c.error);
        curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp,ftps");
        // libcurl copies string options, so these temporary byte arrays may end with the
        // statement. The error buffer is different: libcurl keeps its address, so m_c must stay
        // where it is.
        curl_easy_setopt(h, CURLOPT_USERNAME, m_server.user.toUtf8().constData());
        curl_easy_setopt(h, CURLOPT_PASSWORD, m_server.password.toUtf8().constData());
        // Every setting but Plain demands TLS for both the control and the data connection; a
        // server that does not offer it fails the request instead of getting the password in clear
        // text.
        curl_easy_setopt(h, CURLOPT_USE_SSL,
                         long(m_server.security == Security::Plain ? CURLUSESSL_NONE : CURLUSESSL_ALL));
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!m_server.caFile.isEmpty())
            curl_easy_setopt(h, CURLOPT_CAINFO, QFile::encodeName(m_server.caFile).constData());
        // The data connection goes to the host of the control connection, not to the address in
        // the server's PASV reply, which may be an inner one when the server sits behind NAT.
        curl_easy_setopt(h, CURLOPT_FTP_SKIP_PASV_IP, 1L);
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, long(m_server.connectTimeoutSeconds));
        curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(m_server.idleTimeoutSeconds));
        // A transfer slower than 1 byte per second for the idle time is given up. There is no
        // limit on the total time, so a large file may take as long as it keeps moving.
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, long(m_server.idleTimeoutSeconds));
        curl_easy_setopt(h, CURLOPT_TCP_KEEPALIVE, 1L);
        // Nothing is downloaded: the header lines of a size request go nowhere.
        curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &discard);
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &discard);
    }

    QString remotePath(const QString& relative) const {
        if (m_remote.isEmpty())
            return relative;
        if (m_remote == u"/")
            return m_remote + relative;
        // The root folder is handled above, as joining it here would give "//x" instead of "/x".
        return m_remote + u'/' + relative;
    }

    // The path's parts percent-encoded for the URL (a leading '/' is already in the base).
    static QString encoded(const QString& path) {
        QStringList parts;
        for (const QString& p : path.split(u'/', Qt::SkipEmptyParts))
            parts << QString::fromLatin1(QUrl::toPercentEncoding(p));
        return parts.join(u'/');
    }

    void setError(const QString& text) { qstrncpy(m_c.error, text.toUtf8().constData(), CURL_ERROR_SIZE); }

    const Server& m_server;
    QString m_base;
    QString m_remote;
    CurlHandle m_c;
    bool m_prepared = false;
};

} // namespace

// Guards what is sent and what is read back from the two record files. Refusing control characters
// also keeps those files readable, as tabs and newlines separate their fields and lines, and keeps
// a name from breaking an FTP command in two. "a//b" and "a/" fail through their empty part.
bool safeRelativePath(const QString& path) {
    if (path.isEmpty() || path.startsWith(u'/') || path.contains(u'\\') || hasControl(path))
        return false;
    for (const QString& part : path.split(u'/'))
        if (part.isEmpty() || part == u"." || part == u"..")
            return false;
    return true;
}

Manifest readManifest(const QString& path) {
    Manifest m;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return m;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QList<QByteArray> fields = raw.split('\t');
        // A line that does not fit is skipped, not reported: its file then counts as unknown and
        // is sent again. An unreadable manifest likewise gives an empty one, so everything is
        // sent.
        if (fields.size() != 4 || fields[0].size() != 64)
            continue;
        bool okSize = false, okTime = false;
        ManifestEntry e{fields[0], fields[1].toLongLong(&okSize), fields[2].toLongLong(&okTime)};
        const QString rel = QString::fromUtf8(fields[3]);
        if (okSize && okTime && safeRelativePath(rel))
            m.insert(rel, e);
    }
    return m;
}

bool writeManifest(const QString& path, const Manifest& manifest) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QByteArray text;
    for (auto it = manifest.cbegin(); it != manifest.cend(); ++it)
        text += it->sha256 + '\t' + QByteArray::number(it->size) + '\t' + QByteArray::number(it->modified) + '\t'
                + it.key().toUtf8() + '\n';
    QSaveFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size() && SafeFile::commit(f);
}

MirrorResult mirror(const Server& server, const QString& localDir, const QString& remoteDir,
                    const QString& manifestPath, bool mirrorDeletes, const LogSink& log) {
    globalInit();
    MirrorResult result;
    // Level 2 goes with failures and refusals, 1 with notices and the closing summary. An empty
    // sink drops both.
    const auto say = [&](int level, const QString& line) {
        if (log)
            log(level, line);
    };
    bool remoteOk = false;
    const QString remote = cleanRemoteDir(remoteDir, &remoteOk);
    if (!remoteOk) {
        result.error = QStringLiteral("転送先フォルダが正しくありません。");
        say(2, result.error);
        return result;
    }
    const QString root = QDir::cleanPath(QFileInfo(localDir).absoluteFilePath());
    if (!QFileInfo(root).isDir()) {
        result.error = QStringLiteral("転送元フォルダがありません：") + root;
        say(2, result.error);
        return result;
    }

    const Manifest old = readManifest(manifestPath);
    Manifest next;
    struct Pending {
        QString relative;
        QString path;
        ManifestEntry entry;
        bool executable = false;
    };
    QList<Pending> uploads;
    QSet<QString> present;
    bool entriesChanged = false;

    // Hidden files are included, so dot files of a site are sent as well. System also lists pipes
    // and sockets, which regularFile sorts out before anything tries to open them.
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = QDir(root).relativeFilePath(path);
        ManifestEntry now;
        if (!regularFile(path, &now.size, &now.modified))
            continue;
        if (!safeRelativePath(rel)) {
            say(2, QStringLiteral("送らないファイル：") + rel);
            continue;
        }
        const QString fileName = rel.mid(rel.lastIndexOf(u'/') + 1);
        if (SafeFile::isTemporaryName(fileName) || isOwnTemporaryName(fileName)) {
            say(1, QStringLiteral("一時ファイルは送りません：") + rel);
            continue;
        }
        // Marked before the file is read, so that one which exists but cannot be read below is not
        // taken for deleted and removed from the server.
        present.insert(rel);
        const auto known = old.constFind(rel);
        // Equal size and time spare the file its hash, so an unchanged folder costs little more
        // than a walk through it.
        if (known != old.cend() && known->size == now.size && known->modified == now.modified) {
            next.insert(rel, *known);
            ++result.unchanged;
            continue;
        }
        bool read = false;
        now.sha256 = sha256Of(path, &read);
        if (!read) {
            say(2, QStringLiteral("読めないファイル：") + rel);
            if (known != old.cend())
                next.insert(rel, *known);
            ++result.failed;
            continue;
        }
        // Same content under a new time, for example after a copy: nothing is sent, but the entry
        // takes the new time so that the next run need not hash the file again.
        if (known != old.cend() && known->sha256 == now.sha256) {
            next.insert(rel, now);
            entriesChanged = true;
            ++result.unchanged;
            continue;
        }
        uploads.append({rel, path, now, QFileInfo(path).permissions().testFlag(QFileDevice::ExeOwner)});
    }
    QStringList removals;
    if (mirrorDeletes) {
        // Only files named in the old manifest can be removed; whatever else lies on the server is
        // left alone.
        for (auto o = old.cbegin(); o != old.cend(); ++o)
            if (!present.contains(o.key()))
                removals << o.key();
    } else {
        // The entries of vanished files are kept, so that a later run with mirrorDeletes on still
        // knows what to delete.
        for (auto o = old.cbegin(); o != old.cend(); ++o)
            if (!present.contains(o.key()))
                next.insert(o.key(), o.value());
    }

    // Leftovers alone are reason enough to connect, even when no file has changed. Without any
    // work no session is made.
    if (!uploads.isEmpty() || !removals.isEmpty() || !readPending(manifestPath).isEmpty()) {
        Session session(server, remote);
        QString why;
        if (!session.valid(&why)) {
            result.error = why;
            result.stopped = true;
            say(2, why);
            return result;
        }
        // Temporary names an earlier run left on the server go first; a name the server
        // no longer has (55x) is gone as well.
        QStringList pending = readPending(manifestPath);
        const auto keepPending = [&] {
            if (!writePending(manifestPath, pending))
                say(2, QStringLiteral("転送記録を書けません：") + pendingPath(manifestPath));
        };
        const auto removeTemporary = [&](const QString& temporary) {
            const CURLcode rc = session.remove(temporary);
            if (rc == CURLE_OK || fileLevelFailure(rc))
                pending.removeAll(temporary);
            return rc;
        };
        // Loops over a copy, because removeTemporary takes names out of pending on the way. After
        // a lost connection the names not yet reached stay listed.
        for (const QString& temporary : QStringList(pending)) {
            if (const CURLcode rc = removeTemporary(temporary); rc != CURLE_OK && !fileLevelFailure(rc)) {
                result.stopped = true;
                result.curlCode = int(rc);
                result.error = session.errorText(rc);
                break;
            }
        }
        keepPending();
        // Declared outside the loop because the loop after it goes on from where this one stopped.
        // The file that caused the stop is already counted past and gets its old entry back in the
        // body.
        qsizetype i = 0;
        for (; i < uploads.size() && !result.stopped; ++i) {
            const Pending& p = uploads[i];
            // Stored under the temporary name, its size checked, then renamed into
            // place: the server never holds a part of the file under its own name.
            const QString temporary = temporaryName(p.relative);
            // Listed on disk before the first byte is sent; if the program is killed during the
            // transfer, the next run still finds the name.
            pending << temporary;
            keepPending();
            CURLcode rc = session.store(p.relative, p.path, p.entry.size);
            bool sizeWrong = false;
            if (rc == CURLE_OK) {
                qint64 stored = -1;
                rc = session.remoteSize(temporary, &stored);
                if (rc == CURLE_OK && stored != p.entry.size) {
                    sizeWrong = true;
                    // A wrong size is turned into a failure of this one file. With 5000 bytes here
                    // and 4096 on the server, the temporary file is removed, the published file
                    // stays as it was and the next upload follows.
                    rc = CURLE_UPLOAD_FAILED;
                }
            }
            if (rc == CURLE_OK)
                rc = session.publish(p.relative, p.executable);
            if (rc == CURLE_OK) {
                pending.removeAll(temporary);
                keepPending();
                next.insert(p.relative, p.entry);
                ++result.uploaded;
                continue;
            }
            // Code and text are taken before removeTemporary, whose own request clears the error
            // buffer.
            result.curlCode = int(rc);
            result.error = sizeWrong ? QStringLiteral("サーバー上のサイズが一致しません。") : session.errorText(rc);
            // The temporary file goes (over a new connection when this one was lost);
            // when that fails too it stays listed for the next run.
            removeTemporary(temporary);
            keepPending();
            // The old entry no longer matches the local file, so the next run tries again; a new
            // file gets no entry, with the same effect.
            if (const auto known = old.constFind(p.relative); known != old.cend())
                next.insert(p.relative, *known);
            if (fileLevelFailure(rc)) {
                ++result.failed;
                say(2, QStringLiteral("送れなかったファイル：") + p.relative + QStringLiteral("（") + result.error + QStringLiteral("）"));
            } else {
                result.stopped = true;
            }
        }
        // What the stop left unsent keeps its old entry.
        for (; i < uploads.size(); ++i)
            if (const auto known = old.constFind(uploads[i].relative); known != old.cend())
                next.insert(uploads[i].relative, *known);
        for (const QString& rel : removals) {
            if (result.stopped) {
                next.insert(rel, old.value(rel));
                continue;
            }
            const CURLcode rc = session.remove(rel);
            // A deleted file is simply not put into next, which drops it from the manifest.
            if (rc == CURLE_OK) {
                ++result.deleted;
                continue;
            }
            result.curlCode = int(rc);
            result.error = session.errorText(rc);
            if (fileLevelFailure(rc)) {
                // The server refused the deletion (most often: the file or its folder is
                // no longer there); the entry goes, so that it is not repeated every run.
                ++result.failed;
                say(2, QStringLiteral("削除できなかったファイル：") + rel + QStringLiteral("（") + result.error + QStringLiteral("）"));
            } else {
                // The connection failed, so whether the file is gone is unknown. Its entry returns
                // and the deletion is repeated next time.
                next.insert(rel, old.value(rel));
                result.stopped = true;
            }
        }
        if (result.stopped)
            say(2, QStringLiteral("転送を中止しました：") + result.error);
    }
    result.ok = !result.stopped && result.failed == 0;

    const bool somethingDone = result.uploaded > 0 || result.deleted > 0;
    // After a stop the manifest is still written if anything was sent or deleted. If the second of
    // three uploads loses the connection, the first gets its new entry and the others keep their
    // old ones. A stop before any effect leaves the file as it was, and so does a run without
    // changes.
    if ((somethingDone || (!result.stopped && (entriesChanged || next != old))) && !writeManifest(manifestPath, next)) {
        say(2, QStringLiteral("転送記録を書けません：") + manifestPath);
        // The files are on the server, but without the record the next run would judge them by the
        // old manifest, so the run does not count as a success.
        result.ok = false;
    }
    say(1, QStringLiteral("送信 %1 件、削除 %2 件、変更なし %3 件、失敗 %4 件")
               .arg(result.uploaded)
               .arg(result.deleted)
               .arg(result.unchanged)
               .arg(result.failed));
    return result;
}

} // namespace ftp
