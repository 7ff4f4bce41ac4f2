// A recorded swap of two files that fails or is cut off while it puts back what had
// moved: both files end as they were, and nothing of the swap stays. A swap cut at any
// step whose files now have other file numbers (a copied folder, another server) ends
// by what the files hold; one whose files show nothing keeps them all.

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstdio>
#include <functional>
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
    // Cuts the swap right after step (the process "ends" there).
    void cutAt(const QString& at) {
        FileSwap::setStepHook([at](const QString& step) {
            if (step == at)
                throw std::runtime_error("killed");
        });
        EXPECT_THROW(FileSwap::run(path(QStringLiteral("a.swap")), moves(), true), std::runtime_error) << at.toStdString();
        FileSwap::setStepHook({});
    }
    // Rewrites every move of the journal.
    void editJournal(const std::function<void(QJsonObject&)>& edit) {
        QFile f(path(QStringLiteral("a.swap")));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QJsonObject root = QJsonDocument::fromJson(f.readAll()).object();
        QJsonArray list = root.value(QStringLiteral("moves")).toArray();
        for (qsizetype i = 0; i < list.size(); ++i) {
            QJsonObject m = list[i].toObject();
            edit(m);
            list[i] = m;
        }
        root[QStringLiteral("moves")] = list;
        f.resize(0);
        f.write(QJsonDocument(root).toJson());
    }
    // Other file numbers for the same files, as another server or a share gives them.
    void otherFileNumbers() {
        int n = 0;
        editJournal([&](QJsonObject& m) { m[QStringLiteral("freshId")] = QString::number(900000000 + ++n); });
    }
    // The folder as SetUp left it.
    void reset() {
        for (const QString& name : files()) {
            QFile::remove(path(name));
            QFile::remove(path(QStringLiteral("kept/") + name));
        }
        SetUp();
    }
    QStringList withoutLockFiles() const {
        QStringList left = files();
        left.removeAll(QStringLiteral("a.ldb"));
        left.removeAll(QStringLiteral("b.ldb"));
        return left;
    }
    QTemporaryDir dir;
};

// Cut after each step, then other file numbers: both files old, or both new with both
// kept copies.
TEST_F(FileSwapTest, ACutSwapWithOtherFileNumbersEndsByWhatTheFilesHold) {
    for (const char* at : {"journal", "kept a", "kept b", "renamed a", "renamed b"}) {
        reset();
        cutAt(QString::fromLatin1(at));
        otherFileNumbers();
        EXPECT_TRUE(FileSwap::recover(dir.path()).isEmpty()) << at;
        EXPECT_EQ(read(QStringLiteral("a")), "new a") << at;
        EXPECT_EQ(read(QStringLiteral("b")), "new b") << at;
        EXPECT_EQ(read(QStringLiteral("kept/a")), "old a") << at;
        EXPECT_EQ(read(QStringLiteral("kept/b")), "old b") << at;
        EXPECT_EQ(withoutLockFiles(), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("b")}))
            << at;
    }
}

// A fresh file that went while the live files are the old ones: the swap is undone.
// A live file that is neither the old nor the new one, or a journal without marks whose
// file numbers no longer match: nothing moves and no file goes.
TEST_F(FileSwapTest, ASwapTheFilesDoNotProveKeepsEveryFile) {
    cutAt(QStringLiteral("kept b"));
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("b.new"))));
    otherFileNumbers();
    EXPECT_TRUE(FileSwap::recover(dir.path()).isEmpty());
    EXPECT_EQ(read(QStringLiteral("a")), "old a");
    EXPECT_EQ(read(QStringLiteral("b")), "old b");
    EXPECT_EQ(withoutLockFiles(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));

    const struct {
        const char* what;
        std::function<void()> spoil;
    } cases[] = {
        {"a live file of neither kind", [&] { write(QStringLiteral("a"), "other a"); }},
        {"a journal without marks", [&] {
             editJournal([](QJsonObject& m) {
                 m.remove(QStringLiteral("freshMark"));
                 m.remove(QStringLiteral("liveMark"));
             });
             otherFileNumbers();
         }},
    };
    for (const auto& c : cases) {
        reset();
        cutAt(QStringLiteral("renamed a"));
        c.spoil();
        const QStringList before = withoutLockFiles();
        const QByteArray a = read(QStringLiteral("a"));
        const QList<FileSwap::Unfinished> left = FileSwap::recover(dir.path());
        ASSERT_EQ(left.size(), 1) << c.what;
        EXPECT_EQ(left[0].reason, FileSwap::Unfinished::Unproven) << c.what;
        EXPECT_EQ(left[0].moves.size(), 2) << c.what;
        EXPECT_EQ(withoutLockFiles(), before) << c.what;
        EXPECT_EQ(read(QStringLiteral("a")), a) << c.what;
        EXPECT_EQ(read(QStringLiteral("b")), "old b") << c.what;
        EXPECT_EQ(read(QStringLiteral("b.new")), "new b") << c.what;
        EXPECT_EQ(read(QStringLiteral("kept/a")), "old a") << c.what;
        EXPECT_EQ(read(QStringLiteral("kept/b")), "old b") << c.what;
        QFile::remove(path(QStringLiteral("a.swap")));
    }
}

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
