/*
 * Checks that two processes writing one settings file at the same time lose no key and tear no
 * line. The parent test starts this same executable twice, filtered to the writer test, and hands
 * over the file and a key prefix in environment variables. Those variables also decide the role:
 * without them the writer skips, with them the parent test does. A ".go" file releases both
 * writers together, and the parent examines the result only after both have ended.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include "platform/ini/IniFile.h"
#include "platform/text/TextCodec.h"

namespace {
constexpr int kKeysPerWriter = 200;
const char* kFileVar = "Q5TAV_TEST_INI_FILE";
const char* kPrefixVar = "Q5TAV_TEST_INI_PREFIX";
} // namespace

// Runs only as the child process of the test below.
TEST(IniConcurrency, WriterProcess) {
    const QString file = qEnvironmentVariable(kFileVar);
    const QString prefix = qEnvironmentVariable(kPrefixVar);
    if (file.isEmpty())
        GTEST_SKIP() << "started by IniConcurrency.TwoProcessesKeepEveryKey";
    // Waiting here keeps the first child from finishing its keys before the second is up.
    while (!QFile::exists(file + QStringLiteral(".go")))
        QThread::usleep(500);
    for (int i = 0; i < kKeysPerWriter; ++i) {
        // Both writers alternate between the same two sections, so they compete inside each: a3
        // goes to Shared as 値a-3, a4 to 共有 as 値a-4.
        const QString section = (i % 2) ? QStringLiteral("Shared") : QStringLiteral("共有");
        ASSERT_TRUE(IniFile::writeString(file, section, prefix + QString::number(i),
                                         QStringLiteral("値%1-%2").arg(prefix).arg(i)));
    }
}

TEST(IniConcurrency, TwoProcessesKeepEveryKey) {
    // A child inherits the variable, so it can never start children of its own.
    if (!qEnvironmentVariableIsEmpty(kFileVar))
        GTEST_SKIP();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("shared.ini"));
    QProcess writers[2];
    const char* prefixes[2] = {"a", "b"};
    for (int w = 0; w < 2; ++w) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kFileVar, file);
        env.insert(kPrefixVar, prefixes[w]);
        writers[w].setProcessEnvironment(env);
        writers[w].setProcessChannelMode(QProcess::ForwardedChannels);
        writers[w].start(QCoreApplication::applicationFilePath(),
                         {QStringLiteral("--gtest_filter=IniConcurrency.WriterProcess")});
        ASSERT_TRUE(writers[w].waitForStarted());
    }
    // Only the file's existence is the signal, so it stays empty and is made after both children
    // have started.
    QFile go(file + QStringLiteral(".go"));
    ASSERT_TRUE(go.open(QIODevice::WriteOnly));
    go.close();
    for (QProcess& p : writers) {
        ASSERT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitCode(), 0);
    }

    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The raw text is checked first, since a lookup by key would not show stray or broken lines.
    const QString text = TextCodec::fromCp932(f.readAll());
    // The back-references tie a value to its own key: a12=値a-12 matches, a12=値a-1 does not. An
    // empty line is allowed, as the split leaves one after a final line end.
    const QRegularExpression lineForm(QStringLiteral("^(\\[(Shared|共有)\\]|([ab])(\\d+)=値\\3-\\4)?$"));
    for (const QString& line : text.split(QStringLiteral("\r\n")))
        EXPECT_TRUE(lineForm.match(line).hasMatch()) << "torn line: " << line.toStdString();
    int found = 0;
    for (const char* prefix : prefixes) {
        for (int i = 0; i < kKeysPerWriter; ++i) {
            // Lower case here against Shared in the writer: the lookup has to ignore case for the
            // odd keys to be found.
            const QString section = (i % 2) ? QStringLiteral("shared") : QStringLiteral("共有");
            const QString key = QString::fromLatin1(prefix) + QString::number(i);
            found += IniFile::readString(file, section, key) == QStringLiteral("値%1-%2").arg(prefix).arg(i);
        }
    }
    EXPECT_EQ(found, 2 * kKeysPerWriter);
    EXPECT_EQ(IniFile::sectionNames(file).size(), 2);
}
