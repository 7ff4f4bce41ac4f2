// The start-up's own windows driven as windows: the opening window's logo and pause,
// the exit box and the message window (shown offscreen, buttons clicked by name).

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "StartupFixture.h"
#include "support/ClickGestures.h"
#include "shell/startup/dAboutBox.h"
#include "ui/Twips.h"
#include "shell/startup/dExitBox.h"
#include "core/config/cImageObject.h"
#include "core/config/ConfigSetting.h"
#include "core/os/cIconExtract.h"
#include "support/PeIconLibrary.h"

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

// Of every gesture on the logo, only a Click lengthens the pause.
TEST_F(OpeningWindowTest, OnlyAClickOnTheLogoLengthensThePause) {
    ASSERT_TRUE(Installation::Run());
    fOpening& w = fOpening::instance();
    w.show();
    auto* icon = w.findChild<QLabel*>(QStringLiteral("ImgIcon"));
    ASSERT_NE(icon, nullptr);
    icon->show();
    for (const ClickGesture& g : clickGestures()) {
        SCOPED_TRACE(g.name);
        const double before = w.pause();
        g.perform(icon);
        EXPECT_DOUBLE_EQ(w.pause() - before, g.isClick ? 1.0 : 0.0);
    }
    fOpening::Closed();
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

// One second after the load the opening picture fades into its panel, once; the office
// block stands in the middle of the window.
TEST_F(OpeningWindowTest, TheOpeningPictureFadesInOnceAfterASecond) {
    ASSERT_TRUE(Installation::Run());
    fOpening& w = fOpening::instance();
    auto* panel = w.findChild<QLabel*>(QStringLiteral("SSPanel2"));
    ASSERT_NE(panel, nullptr);
    w.show();
    QTest::qWait(300);
    EXPECT_FALSE(w.transitionStarted());
    EXPECT_TRUE(panel->pixmap().isNull());
    QElapsedTimer waited;
    waited.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.transitionStarted(); }, 2000));
    EXPECT_FALSE(w.transitionDone());
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.transitionDone(); }, 4000));
    EXPECT_GE(waited.elapsed(), 1400) << "the transition takes 1.6 seconds";
    EXPECT_FALSE(panel->pixmap().isNull());
    EXPECT_EQ(panel->graphicsEffect(), nullptr);
    w.Timer1_Timer();  // a later tick starts nothing
    EXPECT_EQ(panel->graphicsEffect(), nullptr);

    auto* office = w.findChild<QWidget*>(QStringLiteral("frOffice"));
    EXPECT_EQ(office->x(), (w.width() - office->width()) / 2);
    EXPECT_EQ(office->y(), (w.height() - office->height()) / 2);
    auto* version = w.findChild<QWidget*>(QStringLiteral("lblVersion"));
    EXPECT_EQ(version->x(), 2115 / TwipsPerPixel);
    EXPECT_EQ(version->width(), 2955 / TwipsPerPixel);
}

// An icon library (a Windows program library) of n 32 x 32 icons, each of its own colour.
QByteArray iconLibrary(int n) {
    QList<QList<std::pair<int, int>>> groups;
    QMap<int, QImage> images;
    for (int i = 0; i < n; ++i) {
        QImage icon(32, 32, QImage::Format_ARGB32);
        icon.fill(i % 2 == 0 ? Qt::red : Qt::blue);
        groups.append({{32, i + 1}});
        images.insert(i + 1, icon);
    }
    return peLibrary(groups, images);
}

// The first start's icons: kind 0 as k0..k35, later kinds as z0.., each only up to the
// highest feature number of its kind; an existing file ends the walk.
TEST_F(OpeningWindowTest, TheIconLibraryBecomesOneFilePerFeatureNumberOfEachKind) {
    ASSERT_TRUE(Installation::Run());
    QDir().mkpath(native("Icon"));
    {
        QFile f(native("Icon\\cc_iclib.dll"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(iconLibrary(40));
    }
    const auto saved = ConfigSetting.Syubetu;
    for (auto& kind : ConfigSetting.Syubetu)
        kind.Tokusyoku.clear();
    ConfigSetting.Syubetu[0].Tokusyoku = {TokuItem{.No = 1}, TokuItem{.No = 3}};
    ConfigSetting.Syubetu[1].Tokusyoku = {TokuItem{.No = 1}};
    fOpening& w = fOpening::instance();
    const auto written = [&] {
        QStringList names = QDir(native("Icon")).entryList({QStringLiteral("*.ico")}, QDir::Files, QDir::Name);
        return names.join(u',');
    };
    w.ExtractIcons();
    EXPECT_EQ(written(), QStringLiteral("k0.ico,k1.ico,k2.ico,k3.ico,z0.ico,z1.ico"));
    // icons 1 and 37 are blue, 36 red
    const auto bytesOf = [&](const char* name) { return bytes(QStringLiteral("Icon\\") + QLatin1String(name)); };
    EXPECT_EQ(bytesOf("z1.ico"), bytesOf("k1.ico"));
    EXPECT_NE(bytesOf("z1.ico"), bytesOf("z0.ico"));
    EXPECT_EQ(bytesOf("z0.ico"), bytesOf("k0.ico"));

    // k2 is there: the walk ends before it, k3 stays away
    for (const char* name : {"k0.ico", "k1.ico", "k3.ico", "z0.ico", "z1.ico"})
        QFile::remove(native(QStringLiteral("Icon\\") + QLatin1String(name)));
    w.ExtractIcons();
    EXPECT_EQ(written(), QStringLiteral("k0.ico,k1.ico,k2.ico"));
    ConfigSetting.Syubetu = saved;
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

// The exit box wherever it is, shown or hidden.
dExitBox* anyExitBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<dExitBox*>(w))
            return box;
    return nullptr;
}

// The box answered by a user: act runs on the shown box (no scripted answers). A box
// whose wait outlives the answer by two seconds fails the test and is ended by its
// Cancel, so that the wait cannot hang the run.
bool answerExitBox(QWidget* owner, const std::function<void(QWidget& box)>& act) {
    MsgBox::setHandler({});
    QTimer guard;
    guard.setSingleShot(true);
    guard.setInterval(2000);
    QObject::connect(&guard, &QTimer::timeout, [] {
        ADD_FAILURE() << "the exit box's wait did not end";
        if (dExitBox* box = anyExitBox())
            box->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    });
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
        guard.start();
    });
    const bool result = dExitBox::ShowBox(owner, QStringLiteral("＠kelto-Tavlen"));
    guard.stop();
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
    // Enter at once answers Cancel, which has the focus in the box the window manager made
    // active (no button is the default).
    EXPECT_FALSE(answerExitBox(&owner, [](QWidget& box) {
        QApplication::setActiveWindow(&box);
        QTest::keyClick(box.focusWidget(), Qt::Key_Return);
    }));
    // Tabbed to OK, Enter answers OK.
    EXPECT_TRUE(answerExitBox(&owner, [](QWidget& box) {
        QApplication::setActiveWindow(&box);
        QTest::keyClick(box.focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(box.focusWidget(), box.findChild<QPushButton*>(QStringLiteral("cmdOk")));
        QTest::keyClick(box.focusWidget(), Qt::Key_Return);
    }));
    // The title bar's close button counts as Cancel.
    EXPECT_FALSE(answerExitBox(&owner, [](QWidget& box) { box.close(); }));
    // Esc does nothing (the box has no cancel key): the box waits for Cancel. A box hidden
    // another way answers Cancel too.
    EXPECT_FALSE(answerExitBox(&owner, [](QWidget& box) {
        QTest::keyClick(box.focusWidget(), Qt::Key_Escape);
        EXPECT_TRUE(box.isVisible());
        QTest::mouseClick(box.findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
    }));
    EXPECT_FALSE(answerExitBox(&owner, [](QWidget& box) { box.hide(); }));
}

// While the question is open the program waits for the answer: the box is still there
// half a second later and takes the Cancel given then (the processor time of the wait
// is measured in bench/bench_exitbox.cpp).
TEST(ExitBoxWindowTest, TheOpenQuestionWaitsForTheAnswer) {
    QWidget owner;
    owner.show();
    bool stillOpen = false;
    EXPECT_FALSE(answerExitBox(&owner, [&stillOpen](QWidget& box) {
        QTimer::singleShot(500, &box, [&stillOpen, &box] {
            stillOpen = box.isVisible();
            box.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        });
    }));
    EXPECT_TRUE(stillOpen) << "the question was not open for half a second";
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
    EXPECT_EQ(w->frameGeometry().width(), 6000 / tpp);  // the outer width, frame included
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
