#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <atomic>
#include <csignal>
#include <thread>
#include <vector>
#include <sys/resource.h>

#include "platform/os/SafeFile.h"

namespace {

// Lowers the file-size limit for one scope; growing a file past it fails with EFBIG.
class SizeLimit {
public:
    explicit SizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = m_saved;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~SizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_previous);
    }

private:
    rlimit m_saved{};
    void (*m_previous)(int) = nullptr;
};

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Many small buffered writes: the last of them only reach the disk when the file is put
// in place. When that write fails, the old file must stay and the failure be told.
TEST(SafeFile, CommitKeepsTheOldFileWhenTheLastBufferedWriteFails) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.csv"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old\r\n");
    }
    const QByteArray line("123456789\n");
    struct Case {
        rlim_t limit;
        bool written;
    } cases[] = {{100000, false}, {RLIM_INFINITY, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        bool committed = false;
        {
            SizeLimit limit(c.limit);
            QSaveFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            for (int i = 0; i < 10050; ++i)
                ASSERT_EQ(file.write(line), line.size());
            committed = SafeFile::commit(file);
            if (!committed)
                EXPECT_NE(file.error(), QFileDevice::NoError);
        }
        EXPECT_EQ(committed, c.written);
        EXPECT_EQ(contents(path).size(), c.written ? 100500 : 5);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("list.csv")});
    }
}

// Where the file system has no unnamed temporary files (a network share), a save file's
// temporary is "<name>.XXXXXX" beside its target.
TEST(SafeFile, TemporaryNamesOfSaveFilesAreToldFromSiteFileNames) {
    for (const char* name : {"3051ssi.html.gfbVxo", "koushinyotei.js.Ab12Cd", "一覧.html.QWErty", "k_description.css.abcdef"})
        EXPECT_TRUE(SafeFile::isTemporaryName(QString::fromUtf8(name))) << name;
    for (const char* name : {"index.html", "p19.html", "3051ssi.html", "jquery.min.js", "k_description.css", "member.gif",
                             ".htaccess", "arrdata1.js", "a.html.part", "readme", "photo.backup", ".html.AbCdEf",
                             "a.html.AbCdE", "a.html.AbCdEfG"})
        EXPECT_FALSE(SafeFile::isTemporaryName(QString::fromUtf8(name))) << name;
}

// A generated page replaces the old one only whole: a write the file-size limit stops
// leaves the old page and no part file; a complete one replaces it.
TEST(SafeFile, ReplaceUnsyncedKeepsTheOldFileWhenTheWriteFails) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("10-1k.html"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old\r\n");
    }
    const QByteArray page(200000, 'x');
    struct Case {
        rlim_t limit;
        bool written;
    } cases[] = {{100000, false}, {RLIM_INFINITY, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        bool thrown = false;
        {
            SizeLimit limit(c.limit);
            try {
                SafeFile::replaceUnsynced(path, page, QStringLiteral("test"));
            } catch (const VbError&) {
                thrown = true;
            }
        }
        EXPECT_EQ(thrown, !c.written);
        EXPECT_EQ(contents(path), c.written ? page : QByteArray("old\r\n"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("10-1k.html")});
    }
}

// Writers of one page at the same time (two previews writing one style sheet) each put a
// whole page in place: none fails and no temporary file is left beside the page.
TEST(SafeFile, WritersOfOnePageAtOnceEachReplaceItWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("k_style.css"));
    std::atomic<int> failures{0};
    std::vector<std::thread> writers;
    for (char fill : {'a', 'b', 'c', 'd'})
        writers.emplace_back([&, fill] {
            const QByteArray page(20000, fill);
            for (int i = 0; i < 200; ++i) {
                try {
                    SafeFile::replaceUnsynced(path, page, QStringLiteral("test"));
                } catch (const VbError&) {
                    ++failures;
                }
            }
        });
    for (std::thread& t : writers)
        t.join();
    EXPECT_EQ(failures.load(), 0);
    const QByteArray last = contents(path);
    ASSERT_EQ(last.size(), 20000);
    EXPECT_EQ(last.count(last.front()), 20000);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("k_style.css")});
}

// Files held for another thread to put in place, more at once than the process keeps
// open: each one put has its bytes in place, new or over an old file; each one dropped
// leaves the old file or nothing; no other file stays in the folder.
TEST(SafeFile, HeldFilesArePutInPlaceWholeOrDroppedWithoutTrace) {
    QTemporaryDir dir;
    struct Held {
        QString path;
        SafeFile::HeldFile file;
        QByteArray bytes;
        bool old;
        bool put;
    };
    std::vector<Held> held;
    for (int n = 0; n < 600; ++n) {
        const QString path = dir.filePath(QStringLiteral("%1dat.html").arg(n));
        const bool old = n % 3 == 0;
        if (old) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("old");
        }
        const QByteArray bytes = QByteArray::number(n).repeated(100 + n);
        held.push_back({path, SafeFile::writeHeld(path, bytes, QStringLiteral("test")), bytes, old, n % 2 == 0});
    }
    for (const Held& h : held) {
        if (h.put)
            SafeFile::putHeld(h.file, h.path, QStringLiteral("test"));
        else
            SafeFile::dropHeld(h.file);
    }
    QStringList expected;
    for (const Held& h : held) {
        SCOPED_TRACE(h.path.toStdString());
        if (h.put)
            EXPECT_EQ(contents(h.path), h.bytes);
        else if (h.old)
            EXPECT_EQ(contents(h.path), QByteArray("old"));
        else
            EXPECT_FALSE(QFile::exists(h.path));
        if (h.put || h.old)
            expected << QFileInfo(h.path).fileName();
    }
    QStringList found = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    found.sort();
    expected.sort();
    EXPECT_EQ(found, expected);
}
