// What the desktop launcher hands to the desktop: a document given as a system path
// (with '\') arrives as the file of this machine.
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QObject>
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

#include "LauncherTest.moc"
