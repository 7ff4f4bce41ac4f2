// What the desktop launcher hands to the desktop: a document given as a system path
// (with '\') arrives as the file of this machine.
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>
#include <QFileInfo>
#include <QUrl>
#include <gtest/gtest.h>

#include "platform/os/Launcher.h"
#include "support/TempAppFolder.h"

namespace {

// Stands in for the desktop's program for local files.
class DesktopFiles : public QObject {
    Q_OBJECT
public:
    DesktopFiles() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~DesktopFiles() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

} // namespace

TEST(Launcher, ADocumentGivenAsASystemPathOpensAsTheFileOfThisMachine) {
    TempAppFolder tmp;
    QDir().mkpath(tmp.path(QStringLiteral("Html\\syousai")));
    QFile page(tmp.path(QStringLiteral("Html\\syousai\\HpUpTest.html")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();
    DesktopFiles desktop;
    DesktopLauncher launcher;
    for (const QString& given : {AppFolder() + QStringLiteral("Html\\syousai\\HpUpTest.html"), page.fileName()}) {
        desktop.opened.clear();
        EXPECT_TRUE(launcher.openDocument(given));
        ASSERT_EQ(desktop.opened.size(), 1);
        EXPECT_EQ(desktop.opened[0].toLocalFile(), page.fileName()) << given.toStdString();
        EXPECT_TRUE(QFile::exists(desktop.opened[0].toLocalFile()));
    }
}

namespace {

// The XDG folders of a desktop for the length of a test: the user's configuration and
// data, no system folders.
class DesktopFolders {
public:
    DesktopFolders() {
        for (const char* v : kVariables)
            m_saved.append({v, qgetenv(v), qEnvironmentVariableIsSet(v)});
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(path(QStringLiteral("config"))));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(path(QStringLiteral("etc"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(path(QStringLiteral("data"))));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(path(QStringLiteral("share"))));
        for (const char* f : {"config", "etc", "data/applications", "share/applications", "bin"})
            QDir().mkpath(path(QString::fromLatin1(f)));
    }
    ~DesktopFolders() {
        for (const auto& s : m_saved)
            s.set ? qputenv(s.name, s.value) : qunsetenv(s.name);
    }
    QString path(const QString& rel) const { return m_dir.path() + u'/' + rel; }
    void write(const QString& rel, const QByteArray& text, QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner) {
        QFile f(path(rel));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        f.close();
        f.setPermissions(mode);
    }

private:
    static constexpr const char* kVariables[] = {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS"};
    struct Saved {
        const char* name;
        QByteArray value;
        bool set;
    };
    QTemporaryDir m_dir;
    QList<Saved> m_saved;
};

} // namespace

// A file opened as text goes to the program the desktop names for text/plain: the user's
// default first, else the one the applications' cache lists; the file takes the place of
// the entry's field code. Without such an entry, or with a program another user could
// have replaced, nothing starts.
TEST(Launcher, AFileOpenedAsTextGoesToTheDesktopsTextEditor) {
    const struct {
        const char* what;
        const char* defaults;   // mimeapps.list of the user's configuration
        const char* cache;      // mimeinfo.cache of the data folder
        bool groupWritable;     // the editor program
        bool opens;
    } cases[] = {
        {"the user's default", "[Default Applications]\ntext/plain=editor.desktop;\n", "", false, true},
        {"a default for another type only", "[Default Applications]\ntext/html=editor.desktop\n", "", false, false},
        {"the cache", "", "[MIME Cache]\ntext/css=other.desktop;\ntext/plain=none.desktop;editor.desktop;\n", false, true},
        {"nothing named", "", "", false, false},
        {"a program others may replace", "[Default Applications]\ntext/plain=editor.desktop\n", "", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DesktopFolders desktop;
        const QString out = desktop.path(QStringLiteral("opened.txt"));
        const QString program = desktop.path(QStringLiteral("bin/edit-text"));
        QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        if (c.groupWritable)
            mode |= QFile::WriteGroup;
        desktop.write(QStringLiteral("bin/edit-text"), "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + QFile::encodeName(out) + "'\n", mode);
        desktop.write(QStringLiteral("data/applications/editor.desktop"),
                      "[Desktop Entry]\nType=Application\nName=Editor\nExec=" + QFile::encodeName(program) + " --new-window %U\n");
        desktop.write(QStringLiteral("config/mimeapps.list"), c.defaults);
        desktop.write(QStringLiteral("share/applications/mimeinfo.cache"), c.cache);
        const QString sheet = desktop.path(QStringLiteral("page style.css"));
        desktop.write(QStringLiteral("page style.css"), "body{}");
        DesktopLauncher launcher;
        EXPECT_EQ(launcher.openAsText(sheet), c.opens);
        if (!c.opens)
            continue;
        ASSERT_TRUE(QTest::qWaitFor([&out] { return QFileInfo(out).size() > 0; }, 10000));
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(f.readAll()), QStringLiteral("--new-window\n") + sheet + u'\n');
    }
}

#include "LauncherTest.moc"
