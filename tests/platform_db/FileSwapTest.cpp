// A recorded swap of two files that fails or is cut off while it puts back what had
// moved: both files end as they were, and nothing of the swap stays.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstdio>
#include <stdexcept>

#include "platform/db/DbTypes.h"
#include "platform/db/FileSwap.h"

using namespace ldb;

namespace {

class FileSwapTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(path(QStringLiteral("kept")));
        for (const char* name : {"a", "b"}) {
            write(QString::fromLatin1(name), QByteArray("old ") + name);
            write(QString::fromLatin1(name) + QStringLiteral(".new"), QByteArray("new ") + name);
        }
    }
    void TearDown() override { FileSwap::setStepHook({}); }
    QString path(const QString& name) const { return dir.filePath(name); }
    void write(const QString& name, const QByteArray& bytes) const {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray read(const QString& name) const {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }
    QList<FileSwap::Move> moves() const {
        return {{path(QStringLiteral("a")), path(QStringLiteral("a.new")), path(QStringLiteral("kept/a"))},
                {path(QStringLiteral("b")), path(QStringLiteral("b.new")), path(QStringLiteral("kept/b"))}};
    }
    // Every file of the folder: only the two live files may be left.
    QStringList files() const {
        QStringList out = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        out += QDir(path(QStringLiteral("kept"))).entryList(QDir::Files | QDir::Hidden);
        return out;
    }
    // The second rename fails.
    static bool failOnB(const QString& from, const QString& to) {
        return !from.endsWith(QStringLiteral("b.new")) &&
               std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
    }
    QTemporaryDir dir;
};

TEST_F(FileSwapTest, AFailedSecondRenamePutsTheFirstFileBack) {
    EXPECT_THROW(FileSwap::run(path(QStringLiteral("a.swap")), moves(), true, failOnB), DbError);
    EXPECT_EQ(read(QStringLiteral("a")), "old a");
    EXPECT_EQ(read(QStringLiteral("b")), "old b");
    EXPECT_EQ(files(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST_F(FileSwapTest, AnUndoCutOffIsFinishedByTheNextRecovery) {
    // The process "ends" as soon as the undo is recorded.
    FileSwap::setStepHook([](const QString& step) {
        if (step == u"undo")
            throw std::runtime_error("killed");
    });
    EXPECT_THROW(FileSwap::run(path(QStringLiteral("a.swap")), moves(), true, failOnB), std::runtime_error);
    FileSwap::setStepHook({});
    EXPECT_EQ(read(QStringLiteral("a")), "new a");  // moved, not yet put back
    EXPECT_TRUE(FileSwap::recover(dir.path()).isEmpty());
    EXPECT_EQ(read(QStringLiteral("a")), "old a");
    EXPECT_EQ(read(QStringLiteral("b")), "old b");
    QStringList left = files();
    left.removeAll(QStringLiteral("a.ldb"));  // the lock files recovery took
    left.removeAll(QStringLiteral("b.ldb"));
    EXPECT_EQ(left, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

} // namespace
