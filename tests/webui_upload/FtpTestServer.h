#pragma once
// A pyftpdlib server for the upload tests (ftpserver.py), plain or with explicit TLS,
// and the certificates it uses: a CA made with openssl for each test program, a server
// certificate for 127.0.0.1 signed by it, and a second CA that signed nothing the
// server shows.

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include "BuildFolders.h"
#include "webui/upload/FtpUploadJob.h"

namespace FtpTest {

inline const QString kUser = QStringLiteral("office");
inline const QString kPassword = QStringLiteral("S3cret-pw!");

// Waits (a minute at most for each) until the upload program started for the host setting
// has written its log, at its end, and has given the host's lock back after it.
inline bool uploadEnded(const QString& hostSetting = QStringLiteral("@kelto2000")) {
    const auto waitFor = [](const auto& done) {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < 60000)
            QThread::msleep(20);
        return done();
    };
    const QString log = FtpUploadJob::logPath(hostSetting);
    const QString lock = FtpUploadJob::lockPath(hostSetting);
    return waitFor([&log] { return QFileInfo::exists(log); }) && waitFor([&lock] { return !QFileInfo::exists(lock); });
}

// The certificates, made once per test program.
class Certificates {
public:
    static const Certificates& get() {
        static Certificates c;
        return c;
    }
    QString caFile() const { return m_dir.filePath(QStringLiteral("ca.crt")); }
    QString otherCaFile() const { return m_dir.filePath(QStringLiteral("other.crt")); }
    QString certFile() const { return m_dir.filePath(QStringLiteral("server.crt")); }
    QString keyFile() const { return m_dir.filePath(QStringLiteral("server.key")); }
    bool ok() const { return m_ok; }

private:
    Certificates() {
        const auto run = [this](const QStringList& args) {
            QProcess p;
            p.setWorkingDirectory(m_dir.path());
            p.start(QStringLiteral("openssl"), args);
            return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        };
        QFile ext(m_dir.filePath(QStringLiteral("san.ext")));
        m_ok = ext.open(QIODevice::WriteOnly) && ext.write("subjectAltName=IP:127.0.0.1\n") > 0;
        ext.close();
        const QString days = QStringLiteral("2");
        for (const QString& ca : {QStringLiteral("ca"), QStringLiteral("other")})
            m_ok = m_ok && run({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", days, "-subj", "/CN=Test " + ca,
                                "-keyout", ca + ".key", "-out", ca + ".crt"});
        m_ok = m_ok && run({"req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1", "-keyout", "server.key", "-out", "server.csr"})
               && run({"x509", "-req", "-in", "server.csr", "-CA", "ca.crt", "-CAkey", "ca.key", "-CAcreateserial", "-days", days,
                       "-extfile", "san.ext", "-out", "server.crt"});
    }
    QTemporaryDir m_dir;
    bool m_ok = false;
};

// Plain servers only: readLimit slows uploads to that many bytes a second; dropAfter
// closes the client's connections once, in the middle of the first upload past that
// many bytes; noRename refuses every rename, noChmod every change of a mode.
struct ServerFaults {
    int readLimit = 0;
    int dropAfter = 0;
    bool noRename = false;
    bool noChmod = false;
};

class Server {
public:
    enum class Mode { Plain, Tls };
    explicit Server(Mode mode, ServerFaults faults = {}) {
        QDir().mkpath(rootDir());
        QStringList args{QStringLiteral(Q5TAV_TESTS_DIR "/webui_upload/ftpserver.py"), rootDir(), kUser, kPassword,
                         mode == Mode::Tls ? QStringLiteral("tls") : QStringLiteral("plain"), commandsFile()};
        if (mode == Mode::Tls) {
            const Certificates& c = Certificates::get();
            args << c.certFile() << c.keyFile();
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (faults.readLimit > 0)
            environment.insert(QStringLiteral("Q5TAV_TEST_FTP_READ_LIMIT"), QString::number(faults.readLimit));
        if (faults.dropAfter > 0)
            environment.insert(QStringLiteral("Q5TAV_TEST_FTP_DROP_AFTER"), QString::number(faults.dropAfter));
        if (faults.noRename)
            environment.insert(QStringLiteral("Q5TAV_TEST_FTP_NO_RENAME"), QStringLiteral("1"));
        if (faults.noChmod)
            environment.insert(QStringLiteral("Q5TAV_TEST_FTP_NO_CHMOD"), QStringLiteral("1"));
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Debian's interpreter, which has the packages scripts/setup installs.
        m_process.start(QStringLiteral("/usr/bin/python3"), args);
        if (m_process.waitForStarted(10000) && m_process.waitForReadyRead(20000))
            m_port = m_process.readLine().trimmed().toInt();
    }
    ~Server() {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    int port() const { return m_port; }
    QString rootDir() const { return m_dir.filePath(QStringLiteral("root")); }
    QString remoteFile(const QString& relative) const { return rootDir() + u'/' + relative; }
    // The command names received so far.
    QStringList commands() const {
        QFile f(commandsFile());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    void clearCommands() const { QFile::remove(commandsFile()); }
    // Every file below the root as "relative path=size", sorted.
    QStringList files() const {
        QStringList all;
        QDirIterator it(rootDir(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            all << QDir(rootDir()).relativeFilePath(it.filePath()) + u'=' + QString::number(it.fileInfo().size());
        }
        all.sort();
        return all;
    }

private:
    QString commandsFile() const { return m_dir.filePath(QStringLiteral("commands.txt")); }
    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
};

} // namespace FtpTest
