// The start-up's own windows driven as windows: the opening window's logo and pause,
// the exit box and the message window (shown offscreen, buttons clicked by name).

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "StartupFixture.h"
#include "shell/startup/dAboutBox.h"
#include "ui/Twips.h"
#include "shell/startup/dExitBox.h"
#include "core/config/cImageObject.h"

namespace {

QWidget* topLevel(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible())
            return w;
    return nullptr;
}

// ---- opening window ----

class OpeningWindowTest : public StartupFixture {};

TEST_F(OpeningWindowTest, OfficeLogoIsShownAndAClickDuringThePauseLengthensIt) {
    ASSERT_TRUE(Installation::Run());
    QDir().mkpath(native("Icon"));
    QImage logo(40, 30, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(native("Icon\\Logo.bmp"), "BMP"));
    fOpening::setDefaultPause(0.2);

    fOpening& w = fOpening::instance();
    QElapsedTimer pauseBegan;
    QTimer watcher;
    watcher.setInterval(10);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* icon = w.findChild<QLabel*>(QStringLiteral("ImgIcon"));
        if (w.statusText() != QStringLiteral("ﾒｲﾝﾌｫｰﾑ起動") || !icon || !icon->isVisible())
            return;
        watcher.stop();
        pauseBegan.start();
        QTest::mouseClick(icon, Qt::LeftButton);
    });
    watcher.start();
    ASSERT_EQ(w.Startup(), 0) << titles.join(u'|').toStdString();
    ASSERT_TRUE(pauseBegan.isValid()) << "the logo was not visible during the pause";
    EXPECT_DOUBLE_EQ(w.pause(), 1.2);
    EXPECT_GE(pauseBegan.elapsed(), 1000);
    const QPixmap shown = w.findChild<QLabel*>(QStringLiteral("ImgIcon"))->pixmap();
    EXPECT_EQ(shown.size(), QSize(40, 30));
}

TEST_F(OpeningWindowTest, TheFirstStartNamesTheRentalEditionAsTheLogInDoes) {
    ASSERT_TRUE(Installation::Run());
    fOpening::setDefaultPause(0);
    fOpening& w = fOpening::instance();
    QStringList shown;
    QTimer watcher;
    watcher.setInterval(5);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (w.isVisible() && !shown.contains(w.windowTitle()))
            shown << w.windowTitle();
    });
    watcher.start();
    ASSERT_EQ(w.Startup(), 0) << titles.join(u'|').toStdString();
    ASSERT_FALSE(shown.isEmpty()) << "the opening window was not shown";
    for (const QString& title : shown) {
        EXPECT_TRUE(title.contains(QStringLiteral("賃貸版"))) << title.toStdString();
        EXPECT_FALSE(title.contains(QStringLiteral("売買版"))) << title.toStdString();
    }
}

TEST_F(OpeningWindowTest, LogoNamedOutsideTheIconFolderIsNotRead) {
    ASSERT_TRUE(Installation::Run());
    QImage logo(10, 10, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    ASSERT_TRUE(logo.save(native("outside.bmp"), "BMP"));
    IniFile::writeString(native("system\\SysCfg.ini"), u"Printer", u"Logo", QStringLiteral("..\\outside.bmp"));
    fOpening& w = fOpening::instance();
    w.ShowOfficeLogo();
    EXPECT_TRUE(w.findChild<QLabel*>(QStringLiteral("ImgIcon"))->pixmap().isNull());
}

TEST(ImageStoreStartTest, StartUpSetsThePrefixAndEveryFolder) {
    cImageObject& store = ImageObject();
    for (auto set : {&cImageObject::setDRAWSourcePath, &cImageObject::setJPEGSourcePath, &cImageObject::setHTMLSourcePath,
                     &cImageObject::setICONSourcePath, &cImageObject::setTEMPSourcePath, &cImageObject::setPLANSourcePath,
                     &cImageObject::setMEMBERSourcePath})
        (store.*set)(QStringLiteral("x"));
    store.setSymbolIndex(2);
    EXPECT_EQ(store.SymbolString(), QStringLiteral("t"));
    EXPECT_EQ(store.DRAWSourcePath(), QStringLiteral("x\\"));

    KtMain::InitImageStore();
    EXPECT_EQ(store.SymbolIndex(), -1);
    EXPECT_EQ(store.SymbolString(), QString());
    EXPECT_EQ(store.DRAWSourcePath(), QStringLiteral("Draw\\"));
    EXPECT_EQ(store.JPEGSourcePath(), QStringLiteral("Jpeg\\"));
    EXPECT_EQ(store.HTMLSourcePath(), QStringLiteral("Html\\"));
    EXPECT_EQ(store.ICONSourcePath(), QStringLiteral("Icon\\"));
    EXPECT_EQ(store.TEMPSourcePath(), QStringLiteral("Temp\\"));
    EXPECT_EQ(store.PLANSourcePath(), QStringLiteral("plan\\"));
    EXPECT_EQ(store.MEMBERSourcePath(), QStringLiteral("Html\\kaiin\\"));
}

// ---- exit box ----

// The box answered by a user: act runs on the shown box (no scripted answers).
bool answerExitBox(QWidget* owner, const std::function<void(QWidget& box)>& act) {
    MsgBox::setHandler({});
    bool seen = false;
    QTimer::singleShot(0, [&] {
        QWidget* box = topLevel("dExitBox");
        ASSERT_NE(box, nullptr);
        seen = true;
        EXPECT_FALSE(owner->isEnabled());
        EXPECT_TRUE(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_EQ(box->windowTitle(), QStringLiteral("＠kelto-Tavlen"));
        EXPECT_EQ(box->focusWidget(), box->findChild<QPushButton*>(QStringLiteral("cmdCancel")));
        act(*box);
    });
    const bool result = dExitBox::ShowBox(owner, QStringLiteral("＠kelto-Tavlen"));
    EXPECT_TRUE(seen);
    EXPECT_TRUE(owner->isEnabled());
    EXPECT_TRUE(owner->isVisible());
    EXPECT_EQ(topLevel("dExitBox"), nullptr);
    return result;
}

TEST(ExitBoxWindowTest, ButtonsEnterAndTheCloseBoxAnswer) {
    QWidget owner;
    owner.show();
    const auto click = [](const char* name) {
        return [name](QWidget& box) { box.findChild<QPushButton*>(QString::fromLatin1(name))->click(); };
    };
    EXPECT_TRUE(answerExitBox(&owner, click("cmdOk")));
    EXPECT_FALSE(answerExitBox(&owner, click("cmdCancel")));
    // Enter at once answers Cancel, which has the focus.
    EXPECT_FALSE(answerExitBox(&owner, [](QWidget& box) { QTest::keyClick(box.focusWidget(), Qt::Key_Return); }));
    // The title bar's close button counts as Cancel.
    EXPECT_FALSE(answerExitBox(&owner, [](QWidget& box) { box.close(); }));
}

// ---- message window ----

TEST(MessageWindowTest, ShowsLaysOutReplacesAndCloses) {
    const int tpp = std::max<int>(1, TwipsPerPixel);
    dAboutBox::ShowWindow(QStringLiteral("データを切り替えています"));
    dAboutBox* w = dAboutBox::current();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(topLevel("dAboutBox"), w);
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(w->icon(), 2);
    EXPECT_EQ(w->windowTitle(), QApplication::applicationDisplayName());
    EXPECT_GE(w->width(), 6000 / tpp);
    auto* label = w->findChild<QLabel*>(QStringLiteral("lbMsge"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("データを切り替えています"));
    EXPECT_GE(label->height(), 600 / tpp);
    EXPECT_FALSE(w->findChild<QLabel*>(QStringLiteral("imgIcon"))->pixmap().isNull());

    // Shown again: text, title and icon replaced; a long line widens the window.
    const QString longLine(120, u'あ');
    dAboutBox::ShowWindow(longLine, QStringLiteral("メール"), 8);
    EXPECT_EQ(dAboutBox::current(), w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("メール"));
    EXPECT_EQ(w->icon(), 8);
    EXPECT_EQ(label->text(), longLine);
    EXPECT_GE(w->width(), label->fontMetrics().horizontalAdvance(longLine) + 360 / tpp);
    EXPECT_TRUE(QRect(QPoint(0, 0), w->size()).contains(label->geometry()));

    dAboutBox::CloseWindow();
    QApplication::processEvents();
    EXPECT_EQ(dAboutBox::current(), nullptr);
    EXPECT_EQ(topLevel("dAboutBox"), nullptr);
}

} // namespace
