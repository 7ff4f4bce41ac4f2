#pragma once
// A full disk for a test, without filling a real one: the test runs again in a mount
// namespace of its own (unshare), where a folder becomes a small tmpfs holding what the
// folder held, with little room to spare. Only that run sees the small disk; it ends
// with the namespace.
//
//     TEST_F(X, FullDisk) {
//         if (!SmallDisk::inside()) {
//             SmallDisk::runInside("X.FullDisk");       // the outcome of the run inside
//             return;
//         }
//         ASSERT_TRUE(SmallDisk::shrink(folder, 64 << 10));
//         ...                                          // the test proper
//     }

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QtGlobal>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

namespace SmallDisk {

inline const char* variable() { return "Q5TAV_SMALL_DISK_RUN"; }

inline bool inside() { return qEnvironmentVariableIsSet(variable()); }

// Runs the test named by filter in a mount namespace of its own and checks its
// outcome; skips where this machine gives no such namespace.
inline void runInside(const char* filter) {
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(variable()), QStringLiteral("1"));
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    QStringList args;
    if (::geteuid() != 0)
        args << QStringLiteral("--map-root-user");
    args << QStringLiteral("--mount") << QStringLiteral("--propagation") << QStringLiteral("private")
         << QCoreApplication::applicationFilePath() << QStringLiteral("--gtest_filter=") + QString::fromLatin1(filter);
    run.start(QStringLiteral("unshare"), args);
    if (!run.waitForStarted())
        GTEST_SKIP() << "unshare is not available";
    ASSERT_TRUE(run.waitForFinished(240000));
    const QString out = QString::fromLocal8Bit(run.readAll());
    if (out.contains(QStringLiteral("unshare failed")) || out.contains(QStringLiteral("unshare: ")))
        GTEST_SKIP() << "no mount namespace here: " << out.toStdString();
    if (out.contains(QStringLiteral("SMALL-DISK-UNAVAILABLE")))
        GTEST_SKIP() << "no tmpfs in the namespace: " << out.toStdString();
    EXPECT_EQ(run.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 1 test"))) << out.toStdString();
}

// In the run inside: folder becomes a tmpfs that holds its files (not its sub-folders)
// with room bytes to spare. False (and a line the outer run reads as a skip) when no
// tmpfs can be mounted.
inline bool shrink(const QString& folder, qint64 room) {
    const QDir dir(folder);
    QMap<QString, QByteArray> files;
    qint64 used = 0;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            return false;
        files.insert(name, f.readAll());
        used += ((files[name].size() + 4095) / 4096) * 4096;
    }
    const QByteArray size = "size=" + QByteArray::number(used + room);
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, size.constData()) != 0) {
        printf("SMALL-DISK-UNAVAILABLE\n");
        fflush(stdout);
        return false;
    }
    for (auto it = files.begin(); it != files.end(); ++it) {
        QFile f(dir.filePath(it.key()));
        if (!f.open(QIODevice::WriteOnly) || f.write(it.value()) != it.value().size())
            return false;
    }
    return true;
}

} // namespace SmallDisk
