// The website basic settings window opened from the upload window's menu as a user
// opens it: the defaults of a fresh folder, the round trip of the settings files, the
// OK question, Cancel and the close box, a failing saver, the sort script's password
// marker and the block identifiers.
#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTabWidget>
#include <QThread>

#include "core/config/SysFile.h"
#include "core/config/SysFile_homepage.h"
#include "platform/controls/VbControl.h"
#include "platform/ini/IniFile.h"
#include "platform/controls/VbTextBox.h"
#include "platform/vb/VbError.h"
#include "ui/Twips.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "core_inputaids/InputTestHelpers.h"
#include "webui_settings/InfoHpFixture.h"
#include "support/RefusedSettings.h"
#include <QTest>

namespace HpWinTest {
namespace {

// Colours, heights and alignment are read from the opened window's widgets, whose names carry the
// index in brackets, so "VsTokusen(1)" is one object name and not an array lookup. The expected
// grid height is a division in whole pixels: at 12 twips per pixel, 3180 gives 265.
TEST_F(InfoHp, DisplayGridsIdBoxesAndBulkButtonsLookAsLaidOut) {
    ASSERT_NE(openFromMenu(), nullptr);
    for (const char* name : {"txtIDSetting(0)", "txtIDSetting(1)", "txtIDSetting(2)"})
        EXPECT_EQ(VbControl::backColor(field<QWidget>(QLatin1String(name))), VbControl::bgr(255, 255, 192)) << name;
    for (const char* name : {"VsEnsen", "VsTokusen(0)", "VsTokusen(1)", "VsTokusen(2)", "VsArea(0)", "VsArea(1)", "VsArea(2)"})
        EXPECT_EQ(field<QWidget>(QLatin1String(name))->height(), 3180 / TwipsPerPixel) << name;
    // The row numbers of the station, search-page and area grids stand centred.
    for (const char* name : {"VsEnsen", "VsSearch(0)", "VsArea(0)"})
        EXPECT_EQ(field<FlexGrid>(QLatin1String(name))->ColAlignment(0), 4) << name;
    // " 全て表示" stands above "全て非表示", both to the right of the grid.
    const struct {
        const char* up;
        const char* nonUp;
        const char* grid;
    } rows[] = {{"pbAllUp", "pbAllNonUp", "VsEnsen"},
                {"pbAllSyuHpUp", "pbAllNonSyuHpUp", "VsTokusen(0)"},
                {"pbAllAreaUpHp", "pbAllNonAreaUpHp", "VsArea(0)"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.up);
        QWidget* up = field<QWidget>(QLatin1String(r.up));
        QWidget* nonUp = field<QWidget>(QLatin1String(r.nonUp));
        QWidget* grid = field<QWidget>(QLatin1String(r.grid));
        // Qt places the children of a page only when its layout runs, and a page not yet shown may
        // still hold unplaced widgets. Activating the layout first makes the positions below real.
        // They are relative to the parent, so the comparison needs both buttons and the grid to
        // stand in the same one.
        up->parentWidget()->layout()->activate();
        EXPECT_LT(up->y(), nonUp->y());
        EXPECT_EQ(up->x(), nonUp->x());
        EXPECT_GE(up->x(), grid->x() + grid->width());
    }
}

// Every expected value here is a default, because no settings are written before the window opens.
// Later tests rely on the same starting point, for example New, New and Toku as the block
// identifiers and an unset EnsenList.
TEST_F(InfoHp, FreshFolderOpensFromTheMenuWithTheDefaults) {
    ASSERT_NE(openFromMenu(), nullptr);
    // The upload window is hidden for as long as the settings window is open. The end of this test
    // checks the other half, that closing shows it again.
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(settings->windowTitle().startsWith(QStringLiteral("ホームページ基本設定")));
    EXPECT_EQ(textOf(QStringLiteral("TxTokuName")), u"各種物件");
    EXPECT_EQ(textOf(QStringLiteral("txtSrchName")), u"検索条件物件");
    EXPECT_EQ(textOf(QStringLiteral("TxAreaName")), u"エリア別一覧");
    EXPECT_EQ(textOf(QStringLiteral("txtSrchGrName")), u"検索条件物件");
    EXPECT_EQ(textOf(QStringLiteral("txtIDSetting(0)")), u"New");
    EXPECT_EQ(textOf(QStringLiteral("txtIDSetting(1)")), u"New");
    EXPECT_EQ(textOf(QStringLiteral("txtIDSetting(2)")), u"Toku");
    EXPECT_EQ(field<QComboBox>(QStringLiteral("CobLimit"))->currentText(), u"1");
    EXPECT_EQ(field<QComboBox>(QStringLiteral("cmbPayChangeDays"))->currentText(), u"6");
    EXPECT_EQ(textOf(QStringLiteral("txtPayChangePicture")), u"30");
    EXPECT_EQ(textOf(QStringLiteral("txtPicCount")), u"2");
    EXPECT_EQ(textOf(QStringLiteral("txtMadoriCount")), u"2");
    // the shipped settings choose the program's own uploader
    EXPECT_TRUE(field<QRadioButton>(QStringLiteral("optUseFtpClient(0)"))->isChecked());
    EXPECT_TRUE(field<QRadioButton>(QStringLiteral("opPerl(1)"))->isChecked());
    // No page copies and no map product: CUSTOM and GMAP are absent; the area tabs stay
    // but cannot be chosen without the area lists.
    EXPECT_EQ(tabKeys(), (QStringList{QStringLiteral("STANDARD"), QString(), QStringLiteral("AREA"), QStringLiteral("AREA_SET"),
                                      QStringLiteral("HP_APPEAR"), QStringLiteral("SEO"), QStringLiteral("MEM"),
                                      QStringLiteral("DADIVU")}));
    // The fixed positions follow the key list just checked: 2 is AREA, 3 is AREA_SET and 4 is
    // HP_APPEAR. They hold only for this set of tabs, so a test with CUSTOM or GMAP present looks
    // the position up by key.
    auto* tabs = field<QTabWidget>(QStringLiteral("ssSys"));
    EXPECT_FALSE(tabs->isTabEnabled(2));
    EXPECT_FALSE(tabs->isTabEnabled(3));
    EXPECT_TRUE(tabs->isTabEnabled(4));
    // Closing brings the upload window back.
    settings->close();
    // A widget given to deleteLater goes only when its deferred delete event is delivered, and no
    // event loop runs here to do that. Sending those events by hand destroys the closed window,
    // after which the guarded pointer reads null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(settings.isNull());
    EXPECT_TRUE(window->isVisible());
}

// The client area opens 12975 x 9495 twips at the screen's own twips per pixel, and the
// captions carry their names.
TEST_F(InfoHp, OpensAtItsSizeInTwipsWithItsNamedCaptions) {
    // The scale is a global shared by the whole program, so it is changed just for the opening and
    // put back before the sizes are compared. At 12 the division drops the remainder: 12975 gives
    // 1081 pixels and 9495 gives 791.
    const std::int16_t saved = TwipsPerPixel;
    TwipsPerPixel = 12;
    ASSERT_NE(openFromMenu(), nullptr);
    TwipsPerPixel = saved;
    EXPECT_EQ(settings->size(), QSize(12975 / 12, 9495 / 12));
    const struct {
        const char* name;
        const char* caption;
    } captions[] = {{"labHp(49)", "会員ID"}, {"labHp(50)", "会員パスワード"}, {"labHp(8)", "GoogleAPIKeyを入力して下さい。"},
                    {"labHp(9)", "GoogleMapの注意事項"}, {"labHp(10)", "地図一覧へのリンク文字列"}, {"labHp(25)", nullptr},
                    {"labHp(39)", nullptr}, {"labHp(5)", nullptr}, {"labHp(59)", nullptr}};
    for (const auto& c : captions) {
        auto* label = field<QLabel>(QString::fromLatin1(c.name));
        ASSERT_NE(label, nullptr) << c.name;
        // A null caption means that the label need only exist under its name; its text is left
        // unchecked.
        if (c.caption)
            EXPECT_EQ(label->text(), QString::fromUtf8(c.caption)) << c.name;
    }
    // The map key, its caption and the key page's link are hidden.
    for (const char* name : {"labHp(8)", "lblGoogleMapKey", "txtGoogleAPIKey"})
        EXPECT_TRUE(field<QWidget>(QString::fromLatin1(name))->isHidden()) << name;
}

// The order is read from the tab index of the controls and not from key presses, so it covers all
// pages at once, including boxes on tabs that are disabled or not in front.
TEST_F(InfoHp, TabKeyOrderIsTheListedOrderOfTheSettingsBoxes) {
    openFromMenu();
    QList<QWidget*> stops;
    for (QWidget* w : settings->findChildren<QWidget*>())
        if (VbControl::tabStop(w))
            stops << w;
    // findChildren returns the widgets in the order of the object tree, which says nothing about
    // tabbing, hence the sort. std::sort does not keep equal elements in order, so two stops
    // sharing a tab index could change places and make the name list unstable.
    std::sort(stops.begin(), stops.end(), [](QWidget* a, QWidget* b) { return VbControl::tabIndex(a) < VbControl::tabIndex(b); });
    QStringList names;
    for (QWidget* w : stops)
        names << w->objectName();
    EXPECT_EQ(names, (QStringList{QStringLiteral("txtFileName"), QStringLiteral("txtFileNameS"), QStringLiteral("TxTokuName"),
                                  QStringLiteral("txtSrchName"), QStringLiteral("TxAreaName"), QStringLiteral("txtSrchGrName"),
                                  QStringLiteral("txtGoogleAPIKey"),
                                  QStringLiteral("TxPhoto"), QStringLiteral("TxMovie"), QStringLiteral("txtMember"),
                                  QStringLiteral("txtPayChange"), QStringLiteral("TxMadori"), QStringLiteral("TxAreaNo"),
                                  QStringLiteral("TxAreaNm"), QStringLiteral("TxHpTitle"),
                                  QStringLiteral("TxKeyWords"), QStringLiteral("chkMeyasuLink"), QStringLiteral("txtAppearMeyasu"),
                                  QStringLiteral("txtMeyasuLink"), QStringLiteral("TxPhTitle(0)"), QStringLiteral("TxPhTitle(1)"),
                                  QStringLiteral("txPhPageCutCnt"), QStringLiteral("txtPhPictureSize"), QStringLiteral("txtPhLink"),
                                  QStringLiteral("txtDomain"), QStringLiteral("txtOptionMastFolder"), QStringLiteral("txtPay"),
                                  QStringLiteral("txtID"), QStringLiteral("txtPassWord")}));
}

// Tab and Shift+Tab stop only on the listed boxes of the shown page, never on the page's
// own scroll frame, and come round to the first box again.
TEST_F(InfoHp, TabStopsOnlyOnTheListedBoxes) {
    openFromMenu();
    settings->show();
    // Focus moves only within an active window. Without the activation and the wait, focusWidget
    // could be null and the key presses would have no receiver.
    QApplication::setActiveWindow(settings);
    ASSERT_TRUE(QTest::qWaitForWindowActive(settings));
    auto* first = field<QWidget>(QStringLiteral("TxTokuName")); // the first box shown
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        first->setFocus();
        QStringList reached;
        // Forty steps are more than the 29 listed stops, so a full round over the shown page fits.
        // The limit also ends the test when the focus is caught in a circle that never comes back
        // to the first box; the last check of the pass then fails.
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(QApplication::focusWidget(), key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            QWidget* at = QApplication::focusWidget();
            ASSERT_NE(at, nullptr);
            if (at == first)
                break;
            // A listed box is noted by its plain name, anything else as class name, colon and
            // object name. The colon is therefore the sign of a wrong stop, and the failure
            // message shows which kind of widget took the focus.
            reached << (VbControl::tabStop(at) ? at->objectName() : QString::fromLatin1(at->metaObject()->className()) + u':' + at->objectName());
        }
        EXPECT_FALSE(reached.isEmpty()) << int(key);
        for (const QString& r : reached)
            EXPECT_FALSE(r.contains(u':')) << r.toStdString();
        EXPECT_EQ(QApplication::focusWidget(), first) << int(key) << reached.join(u' ').toStdString();
    }
}

// Tab in a multi-line settings box moves on and types nothing into the box.
TEST_F(InfoHp, TabLeavesTheMultiLineBoxesWithoutATab) {
    ASSERT_NE(openFromMenu(), nullptr);
    InputTest::showActive(settings);
    const struct {
        const char* box;
        const char* next;  // nullptr: any other control
    } cases[] = {{"TxHpTitle", "TxKeyWords"}, {"TxKeyWords", "chkMeyasuLink"}, {"txtGoogleAnalytics", nullptr}};
    auto* tabs = field<QTabWidget>(QStringLiteral("ssSys"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        auto* box = field<QPlainTextEdit>(QString::fromLatin1(c.box));
        // The walk goes up from the box through its parents until one of them is a page of the tab
        // control; indexOf gives -1 for the rest. The page is enabled and brought to the front,
        // because a box on a disabled or covered page cannot take the focus.
        for (QWidget* p = box; p != nullptr; p = p->parentWidget())
            if (tabs->indexOf(p) >= 0) {
                tabs->setTabEnabled(tabs->indexOf(p), true);
                tabs->setCurrentWidget(p);
            }
        // One known character is enough to show the fault looked for: if the box took the key as
        // text, its content would no longer equal this character alone.
        box->setPlainText(QStringLiteral("題"));
        box->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(box->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(box->toPlainText(), u"題");
        EXPECT_FALSE(box->hasFocus());
        if (c.next)
            EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.next));
    }
}

TEST_F(InfoHp, LoadErrorIsShownAndTheWindowOpensWithWhatItFilled) {
    // The step is registered before the window is opened, so its fill runs as part of loading. The
    // setting written next shows that the error does not undo the boxes: TxTokuName must hold the
    // value from the file and not its default.
    fInfoHp::addStep({.name = QStringLiteral("test"), .fill = [](fInfoHp&) { throw VbError(380, QStringLiteral("値が不正です。")); }});
    writeSetting(QStringLiteral("SysHp.ini"), QStringLiteral("HomePage"), QStringLiteral("TokuName"), QStringLiteral("特選一覧"));
    ASSERT_NE(openFromMenu(), nullptr);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, u"エラー情報");
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("ErrNumber：380")));
    EXPECT_EQ(textOf(QStringLiteral("TxTokuName")), u"特選一覧");
}

// Three separate conditions are set before the opening: MakeChange for the page copies, AreaList
// for the area lists and the map area for the map product. They match, in reverse, the absent and
// disabled tabs of a fresh folder.
TEST_F(InfoHp, TabsFollowThePageCopiesTheMapProductAndTheAreaLists) {
    writeSetting(QStringLiteral("SysHp.ini"), QStringLiteral("HomePage"), QStringLiteral("MakeChange"), QStringLiteral("1"));
    writeSetting(QStringLiteral("SysHp.ini"), QStringLiteral("HomePage"), QStringLiteral("AreaList"), QStringLiteral("1"));
    MapSetting.Area = QStringLiteral("MAPPLE10");
    openFromMenu();
    EXPECT_TRUE(tabKeys().contains(u"CUSTOM"));
    EXPECT_TRUE(tabKeys().contains(u"GMAP"));
    auto* tabs = field<QTabWidget>(QStringLiteral("ssSys"));
    EXPECT_TRUE(tabs->isTabEnabled(int(tabKeys().indexOf(u"AREA"))));
    EXPECT_TRUE(tabs->isTabEnabled(int(tabKeys().indexOf(u"AREA_SET"))));
}

// The notes belong to boxes whose meaning is easily reversed: a scale runs from 0 (small) to 19
// (large), and a size is given as height first, then width. A swapped note would lead users to
// enter the two numbers the wrong way round.
TEST_F(InfoHp, MapAndSortFramesNoteTheirRangesUnitsAndSizeOrder) {
    MapSetting.Area = QStringLiteral("MAPPLE10");
    ASSERT_NE(openFromMenu(), nullptr);
    const struct {
        const char* label;
        const char16_t* text;
    } notes[] = {{"lblS2", u"(縮小)0⇔19(拡大)"}, {"lblS5", u"(縦×横)"},      {"lblPS2", u"(縮小)0⇔19(拡大)"},
                 {"lblPS5", u"(縦×横)"},          {"lblSV2(0)", u"に表示する"}, {"lblSV5(0)", u"(縦×横)"},
                 {"lblSV2(1)", u"に表示する"},      {"lblSV5(1)", u"(縦×横)"},    {"lblPayUnit", u"円"}};
    for (const auto& n : notes) {
        auto* label = field<QLabel>(QString::fromLatin1(n.label));
        ASSERT_NE(label, nullptr) << n.label;
        EXPECT_EQ(label->text(), QString::fromUtf16(n.text)) << n.label;
    }
}

TEST_F(InfoHp, MapFramesAndTheirCaptionsCarryTheirNames) {
    MapSetting.Area = QStringLiteral("MAPPLE10");
    ASSERT_NE(openFromMenu(), nullptr);
    const struct {
        const char* frame;
        const char* title;
        std::vector<std::pair<const char*, const char16_t*>> captions;
    } frames[] = {
        {"frmDetailsMap", "詳細ページ(パソコン)", {{"lblS1", u"縮尺"}, {"lblS2", u"(縮小)0⇔19(拡大)"}, {"lblS3", u"サイズ"}, {"lblS4", u"×"}, {"lblS5", u"(縦×横)"}}},
        {"frmDetailsMapPh", "詳細ページ(携帯電話)", {{"lblPS1", u"縮尺"}, {"lblPS2", u"(縮小)0⇔19(拡大)"}, {"lblPS3", u"サイズ"}, {"lblPS4", u"×"}, {"lblPS5", u"(縦×横)"}}},
        {"frmStreetView", "ストリートビュー", {{"lblSV1(0)", u"GoogleMapの"}, {"lblSV2(0)", u"に表示する"}, {"lblSV3(0)", u"サイズ"}, {"lblSV4(0)", u"×"}, {"lblSV5(0)", u"(縦×横)"}}},
        {"frmRoute", "ルート検索", {{"lblSV1(1)", u"GoogleMapの"}, {"lblSV2(1)", u"に表示する"}, {"lblSV3(1)", u"サイズ"}, {"lblSV4(1)", u"×"}, {"lblSV5(1)", u"(縦×横)"}}},
    };
    for (const auto& f : frames) {
        SCOPED_TRACE(f.frame);
        auto* frame = field<QGroupBox>(QString::fromLatin1(f.frame));
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->title(), QString::fromUtf8(f.title));
        for (const auto& [name, text] : f.captions) {
            // The label is searched below its frame and not in the whole window, so a label that
            // exists with the right text but stands in another frame still fails.
            auto* label = frame->findChild<QLabel*>(QString::fromLatin1(name));
            ASSERT_NE(label, nullptr) << name;
            EXPECT_EQ(label->text(), QString::fromUtf16(text)) << name;
        }
    }
}

// On the map tab the notes and the link-text captions stand above their boxes, each
// caption from its box's left edge, the link text below the notes.
TEST_F(InfoHp, MapTabCaptionsStandAboveTheirBoxes) {
    MapSetting.Area = QStringLiteral("MAPPLE10");
    ASSERT_NE(openFromMenu(), nullptr);
    InputTest::showActive(settings);
    auto* tabs = field<QTabWidget>(QStringLiteral("ssSys"));
    // The page is found by its "key" property, since its position depends on which optional tabs
    // were added. If no page has the key, the current tab stays and the visibility check below
    // fails.
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i)->property("key").toString() == u"GMAP")
            tabs->setCurrentIndex(i);
    QApplication::processEvents();
    const struct {
        const char* caption;
        const char16_t* text;
        const char* box;
    } rows[] = {{"labHp(9)", u"GoogleMapの注意事項", "txtMapAttension"}, {"labHp(10)", u"地図一覧へのリンク文字列", "txtMapBacklink"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.caption);
        auto* caption = field<QLabel>(QString::fromLatin1(r.caption));
        QWidget* box = field<QWidget>(QString::fromLatin1(r.box));
        ASSERT_TRUE(caption->isVisible() && box->isVisible());
        EXPECT_EQ(caption->text(), QString::fromUtf16(r.text));
        // Caption and box are measured in their parent's coordinates. The caption's lower edge
        // must not pass the box's top, the left edges must be equal, and the box must be at least
        // as wide as its caption.
        EXPECT_LE(caption->y() + caption->height(), box->y());
        EXPECT_EQ(caption->x(), box->x());
        EXPECT_GE(box->width(), caption->width());
    }
    QWidget* notes = field<QWidget>(QStringLiteral("txtMapAttension"));
    EXPECT_LE(notes->y() + notes->height(), field<QWidget>(QStringLiteral("labHp(10)"))->y());
}

TEST_F(InfoHp, UnchangedOkWritesTheSameValues) {
    // The values differ from the defaults where these are known (NewUpDate 12 against 1, PicCount
    // 4 against 2), so a key that is not read back shows up. They must also lie within the bounds
    // that OK applies: a ConvMax of 150 would come back as 200 and break the comparison.
    const struct {
        const char* key;
        const char* value;
    } homePage[] = {{"EnsenList", "1"},        {"NewUpFlg", "1"},       {"NewUpDate", "12"},    {"CompanyOn", "2"},
                    {"Design", "1"},           {"Toiawase", "3"},       {"TokuName", "特選一覧"}, {"NewID", "Arrivals"},
                    {"ShinchikuIcon", "2"},    {"PicCount", "4"},       {"PayChangeDates", "90"}, {"Title", "駅前不動産"},
                    {"ConvMax", "350"},        {"PhPageCut", "8"},      {"YoutubeWidth", "560"}, {"YoutubeHeight", "315"},
                    {"UseGoogleMap", "1"},     {"ZoomDetailsMap", "12"}, {"PosRoute", "1"},     {"MemberID", "member"},
                    {"PayPause", "1000"},      {"AttestMode", "1"},     {"RegStrMode", "1"},     {"MakeMode", "2"},
                    {"AddText", "copies"}};
    for (const auto& k : homePage)
        writeSetting(QStringLiteral("SysHp.ini"), QStringLiteral("HomePage"), QString::fromLatin1(k.key), QString::fromUtf8(k.value));
    writeSetting(QStringLiteral("SysCfg.ini"), QStringLiteral("Upload"), QStringLiteral("UseFtpClient"), QStringLiteral("0"));
    writeSetting(QStringLiteral("SysCfg.ini"), QStringLiteral("Upload"), QStringLiteral("OuterFtpCmdHp"), QStringLiteral("\"/usr/bin/lftp\" -f site"));
    writeSetting(QStringLiteral("SysCfg.ini"), QStringLiteral("Member"), QStringLiteral("Text(0)"), QStringLiteral("ようこそ"));
    writeSetting(QStringLiteral("SysCfg.ini"), QStringLiteral("Member"), QStringLiteral("Text(2)"), QStringLiteral("三行目"));
    // UseGoogleMap is stored as 1 only with a map product. Without this line OK would write 0 and
    // the round trip would fail for that key.
    MapSetting.Area = QStringLiteral("PROATLASW");
    open();
    SysFile::LoadHomepage();
    SysFile::LoadConfig();
    // The snapshot is taken after both files were read and before the window opens, so it holds
    // what the files say.
    const HpGeneralSettingType before = HpGeneralSetting;
    const ConfigSettingType configBefore = ConfigSetting;
    openFromMenu();
    EXPECT_EQ(field<QComboBox>(QStringLiteral("cmbYoutubeHW"))->currentText(), u"560×315");
    ok();
    EXPECT_TRUE(settings.isNull());
    for (const auto& k : homePage)
        EXPECT_EQ(hp(QString::fromLatin1(k.key)), QString::fromUtf8(k.value)) << k.key;
    EXPECT_EQ(cfg(QStringLiteral("Upload"), QStringLiteral("UseFtpClient")), u"0");
    EXPECT_EQ(cfg(QStringLiteral("Member"), QStringLiteral("Text(2)")), u"三行目");
    // Both files are read again before comparing, so the test looks at what was written and not at
    // values still in memory. Comparing the whole homepage structure also catches a change in a
    // field that is not in the table above.
    SysFile::LoadHomepage();
    SysFile::LoadConfig();
    EXPECT_TRUE(HpGeneralSetting == before);
    EXPECT_EQ(ConfigSetting.MemberText, configBefore.MemberText);
    EXPECT_EQ(ConfigSetting.OuterFtpCmdHp, configBefore.OuterFtpCmdHp);
    EXPECT_EQ(ConfigSetting.UseFtpClient, configBefore.UseFtpClient);
}

TEST_F(InfoHp, TypedValuesAreStoredByTheirRules) {
    // Halves go to the even neighbour, so 7.5 is stored as 8 but 6.5 as 6. Too small a number is
    // raised to its lower bound (150 to 200, 3 to 5, 0 to 1), text after the leading digits is
    // dropped (12ab gives 12), and an empty box gives its default, such as 1 or 新築.
    const struct {
        const char* control;
        const char* typed;
        const char* key;
        const char* stored;
    } cases[] = {
        {"CobLimit", "7.5", "NewUpDate", "8"},        {"CobLimit", "6.5", "NewUpDate", "6"},
        {"CobLimit", "", "NewUpDate", "1"},           {"cmbPayChangeDays", "0", "PayChangeListing", "1"},
        {"txtPhPictureSize", "150", "ConvMax", "200"}, {"txtPhPictureSize", "350", "ConvMax", "350"},
        {"txPhPageCutCnt", "3", "PhPageCut", "5"},    {"txPhPageCutCnt", "25", "PhPageCut", "25"},
        {"txtPicCount", "12ab", "PicCount", "12"},    {"txtShinchiku", "", "Shinchiku", "新築"},
        {"txtPay", "x", "PayPause", "0"},
    };
    for (const auto& c : cases) {
        // OK closes the window, so each case opens a new one. The folder is kept between cases, so
        // a later case starts from what the earlier ones stored; each checks just the key of the
        // control it typed into.
        openFromMenu();
        const QString control = QString::fromLatin1(c.control);
        // An editable combo box takes typed text through setEditText, which allows text that is
        // not in its list, such as 7.5. Controls that are not combo boxes go through the text
        // helper.
        if (auto* combo = settings->findChild<QComboBox*>(control))
            combo->setEditText(QString::fromUtf8(c.typed));
        else
            setText(control, QString::fromUtf8(c.typed));
        ok();
        EXPECT_EQ(hp(QString::fromLatin1(c.key)), QString::fromUtf8(c.stored)) << c.control << " " << c.typed;
    }
}

// The default shown for a missing key lies below the bound applied on saving: 120 is displayed,
// and an OK without any typing stores 200. Saving an untouched window can therefore still change
// this value.
TEST_F(InfoHp, MissingConvMaxShowsItsDefaultAndStoresTheLowerBound) {
    openFromMenu();
    EXPECT_EQ(textOf(QStringLiteral("txtPhPictureSize")), u"120");
    ok();
    EXPECT_EQ(hp(QStringLiteral("ConvMax")), u"200");
}

TEST_F(InfoHp, MemberTextIsStoredAsTenLines) {
    openFromMenu();
    field<QCheckBox>(QStringLiteral("ChkOption(1)"))->setChecked(true);
    field<QPlainTextEdit>(QStringLiteral("txHp"))->setPlainText(QStringLiteral("A\nB"));
    ok();
    EXPECT_EQ(cfg(QStringLiteral("Member"), QStringLiteral("Text(0)")), u"A");
    EXPECT_EQ(cfg(QStringLiteral("Member"), QStringLiteral("Text(1)")), u"B");
    EXPECT_EQ(cfg(QStringLiteral("Member"), QStringLiteral("Text(2)")), u"");
    openFromMenu();
    // Reading back puts a line break after each of the ten keys, the empty ones included. Two
    // typed lines therefore return with ten breaks, and the text in the box is not the same as the
    // text that was typed.
    EXPECT_EQ(field<QPlainTextEdit>(QStringLiteral("txHp"))->toPlainText(), QStringLiteral("A\nB\n\n\n\n\n\n\n\n\n"));
}

TEST_F(InfoHp, VideoSizeAndPerlPathGoBackAsChosen) {
    openFromMenu();
    field<QComboBox>(QStringLiteral("cmbYoutubeHW"))->setCurrentIndex(1);
    field<QRadioButton>(QStringLiteral("opPerl(0)"))->setChecked(true);
    ok();
    EXPECT_EQ(hp(QStringLiteral("YoutubeWidth")), u"480");
    EXPECT_EQ(hp(QStringLiteral("YoutubeHeight")), u"360");
    EXPECT_EQ(hp(QStringLiteral("PerlPath")), u"0");
    openFromMenu();
    // PerlPath was stored as 0, yet the reopened window has opPerl(1) chosen, the same state as in
    // a fresh folder. The choice is not taken back from the file.
    EXPECT_TRUE(field<QRadioButton>(QStringLiteral("opPerl(1)"))->isChecked());
}

// No map area is set here, so the 1 already in the file is replaced by 0 when OK is pressed, even
// though the user changed nothing.
TEST_F(InfoHp, MapUseIsStoredOnlyWithAMapProduct) {
    writeSetting(QStringLiteral("SysHp.ini"), QStringLiteral("HomePage"), QStringLiteral("UseGoogleMap"), QStringLiteral("1"));
    openFromMenu();
    ok();
    EXPECT_EQ(hp(QStringLiteral("UseGoogleMap")), u"0");
}

TEST_F(InfoHp, CancelOnTheQuestionKeepsTheWindowAndWritesNothing) {
    writeSetting(QStringLiteral("SysHp.ini"), QStringLiteral("HomePage"), QStringLiteral("Title"), QStringLiteral("元"));
    writeSetting(QStringLiteral("SysCfg.ini"), QStringLiteral("Upload"), QStringLiteral("FilePath"), QStringLiteral("ffftp"));
    const QDateTime hpTime = QFileInfo(folder.path(QStringLiteral("system/SysHp.ini"))).lastModified();
    const QDateTime cfgTime = QFileInfo(folder.path(QStringLiteral("system/SysCfg.ini"))).lastModified();
    // File times have a limited resolution. The pause makes sure that a rewrite after the times
    // were taken would show a later one, so equal times really mean that neither file was written.
    QThread::msleep(20);
    openFromMenu();
    field<QPlainTextEdit>(QStringLiteral("TxHpTitle"))->setPlainText(QStringLiteral("新しい題"));
    ok(MsgBox::vbCancel);
    ASSERT_FALSE(settings.isNull());
    EXPECT_TRUE(settings->isVisible());
    EXPECT_EQ(field<QPlainTextEdit>(QStringLiteral("TxHpTitle"))->toPlainText(), u"新しい題");
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("設定したシステムデータを保存しますか？          "));
    EXPECT_EQ(boxes[0].title, u"ホームページ設定");
    EXPECT_EQ(QFileInfo(folder.path(QStringLiteral("system/SysHp.ini"))).lastModified(), hpTime);
    EXPECT_EQ(QFileInfo(folder.path(QStringLiteral("system/SysCfg.ini"))).lastModified(), cfgTime);
    EXPECT_TRUE(logRows.isEmpty());
    // The new title stays in the box only. The settings in memory change with the save and not
    // with the typing, so refusing the question leaves them as loaded.
    EXPECT_EQ(HpGeneralSetting.Title, u"元");
}

// The date format works as a probe for the owner's layout: the box for DateAD is ticked, and the
// upload window's format must follow it once the settings window has closed. This ties the stored
// key, the memory and the owner together in one pass.
TEST_F(InfoHp, OkLogsOneRowLaysTheUploadWindowOutAgainAndCloses) {
    openFromMenu();
    field<QCheckBox>(QStringLiteral("chkAD"))->setChecked(true);
    ok();
    EXPECT_TRUE(settings.isNull());
    EXPECT_EQ(logRows, QStringList{QStringLiteral("保存|ＨＰアップロード|ホームページ基本設定||||||||")});
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->DateFormat(), u"yyyy年M月D日");  // the owner's Form_Disp ran with the saved settings
    EXPECT_EQ(hp(QStringLiteral("DateAD")), u"1");
}

TEST_F(InfoHp, CancelAndTheCloseBoxSaveAndAskNothing) {
    // Both ways out are run in the same folder with a changed check box. The checks after the loop
    // therefore cover the two together: no question, no SysHp.ini, no change in memory and no log
    // row.
    for (bool closeBox : {false, true}) {
        openFromMenu();
        field<QCheckBox>(QStringLiteral("chkEnsenList"))->setChecked(true);
        if (closeBox)
            settings->close();
        else
            field<QPushButton>(QStringLiteral("pbCan"))->click();
        EXPECT_TRUE(window->isVisible()) << closeBox;  // at once, not only when the window is deleted
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(settings.isNull()) << closeBox;
    }
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("system/SysHp.ini"))));
    EXPECT_EQ(HpGeneralSetting.EnsenList, 0);
    EXPECT_TRUE(logRows.isEmpty());
}

TEST_F(InfoHp, FailingSaverRollsBackAndWritesNoSettingsFile) {
    // The step first inserts a row through the database handle it is given and then throws. The
    // row query further down shows that the save's transaction was rolled back; a step that merely
    // threw could not tell a rollback from a commit.
    fInfoHp::addStep({.name = QStringLiteral("test"), .save = [](fInfoHp&, ldb::Database& db) {
                          db.execute(QStringLiteral("INSERT INTO 棟マスタ (棟番号, 棟情報更新) VALUES (77, 0)"));
                          throw VbError(3022, QStringLiteral("重複しています。"));
                      }});
    // A file that cannot be opened gives an empty array, so the comparison of SysCfg.ini needs the
    // file to be there when the first copy is taken, before the window opens.
    const auto fileBytes = [this](const char* name) {
        QFile f(folder.path(QStringLiteral("system/") + QString::fromLatin1(name)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray shippedCfg = fileBytes("SysCfg.ini");
    openFromMenu();
    field<QCheckBox>(QStringLiteral("chkEnsenList"))->setChecked(true);
    ok();
    ASSERT_FALSE(settings.isNull());
    EXPECT_TRUE(settings->isVisible());
    EXPECT_TRUE(field<QCheckBox>(QStringLiteral("chkEnsenList"))->isChecked());
    // The first box is the question that OK asks, the second the error. The same count is used in
    // the other failure tests, where index 1 is the error box and a count of 1 means that the save
    // went through without one.
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1].title, u"エラー情報");
    EXPECT_TRUE(boxes[1].prompt.contains(QStringLiteral("3022")));
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("system/SysHp.ini"))));
    EXPECT_EQ(fileBytes("SysCfg.ini"), shippedCfg);  // the start-up's copy, untouched
    EXPECT_TRUE(rows(QStringLiteral("SELECT 棟番号 FROM 棟マスタ WHERE 棟番号=77")).isEmpty());
    EXPECT_EQ(HpGeneralSetting.EnsenList, 0);
    EXPECT_TRUE(logRows.isEmpty());
}

// A step after the commit fails: the settings files are still written, memory stays as
// stored, and the box says that the settings were saved.
TEST_F(InfoHp, AFailureAfterTheCommitKeepsMemoryRowsAndFilesTogether) {
    // This hook runs when the rows are already committed, so nothing can be rolled back any more.
    // The expected outcome is the reverse of a failing save step: the new value stays in memory
    // and reaches the file, and the error text says so.
    fInfoHp::addStep({.name = QStringLiteral("test"), .afterCommit = [](fInfoHp&) {
                          throw VbError(75, QStringLiteral("パス名が無効です。"));
                      }});
    openFromMenu();
    field<QCheckBox>(QStringLiteral("chkEnsenList"))->setChecked(true);
    ok();
    fInfoHp::removeStep(QStringLiteral("test"));
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1].title, u"エラー情報");
    EXPECT_TRUE(boxes[1].prompt.contains(QStringLiteral("設定は保存されました"))) << boxes[1].prompt.toStdString();
    EXPECT_EQ(HpGeneralSetting.EnsenList, 1);
    EXPECT_EQ(hp(QStringLiteral("EnsenList")), u"1");
}

// A settings file that takes no write: the rows are stored, the box names the failed
// save (not as saved), nothing is logged as saved, the upload window is not laid out
// again and the window stays open for OK again.
TEST_F(InfoHp, ASettingsFileThatTakesNoWriteIsShownAfterTheCommit) {
    openFromMenu();
    // The format is taken before the box for DateAD is ticked. If it is still the same after a
    // refused save, the upload window was not laid out again.
    const QString dateFormat = window->DateFormat();
    field<QCheckBox>(QStringLiteral("chkAD"))->setChecked(true);
    for (const char* file : {"SysHp.ini", "SysCfg.ini"}) {
        // Each save changes a key of SysCfg.ini too (a file whose keys all stay as they
        // are is not written): the client chosen goes back and forth.
        const bool other = qstrcmp(file, "SysHp.ini") == 0;
        field<QRadioButton>(other ? QStringLiteral("optUseFtpClient(1)") : QStringLiteral("optUseFtpClient(0)"))->setChecked(true);
        boxes.clear();
        {
            // The file refuses writes only within this block. It takes them again before the
            // checks run, so the next pass and the final OK start from a normal file.
            RefusedSettingsFile refused(folder.path(QStringLiteral("system/") + QLatin1String(file)));
            answers = {MsgBox::vbOK};
            QTest::mouseClick(field<QPushButton>(QStringLiteral("pbOK")), Qt::LeftButton);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        ASSERT_EQ(boxes.size(), 2) << file;
        EXPECT_EQ(boxes[1].title, u"エラー情報") << file;
        EXPECT_TRUE(boxes[1].prompt.contains(QStringLiteral("ErrNumber：75"))) << boxes[1].prompt.toStdString();
        EXPECT_FALSE(boxes[1].prompt.contains(QStringLiteral("設定は保存されました"))) << file;
        ASSERT_FALSE(settings.isNull()) << file;
        EXPECT_TRUE(settings->isVisible()) << file;
        EXPECT_TRUE(logRows.isEmpty()) << file;
        EXPECT_EQ(window->DateFormat(), dateFormat) << file;
    }
    boxes.clear();
    ok();
    EXPECT_TRUE(settings.isNull());
    // Two saves failed before this one, yet there is exactly one row. A row is logged by the save
    // that completes and not by the earlier attempts.
    EXPECT_EQ(logRows, QStringList{QStringLiteral("保存|ＨＰアップロード|ホームページ基本設定||||||||")});
    EXPECT_EQ(hp(QStringLiteral("DateAD")), u"1");
}

// The settings files are written a section at a time: a file that takes no write is
// told once when the save changes one of its keys, and passed by (nothing to write) when
// the save leaves all of its keys as they are.
TEST_F(InfoHp, ARefusedFileIsToldOnceWhenTheSaveChangesItAndPassedByWhenItDoesNot) {
    // A first save with no obstacle brings the keys of both files to the values the window writes.
    // After it, the next saves differ from the files only in the control clicked, which the two
    // halves of this test depend on.
    openFromMenu();
    ok();
    ASSERT_TRUE(settings.isNull());
    const QString cfgFile = folder.path(QStringLiteral("system/SysCfg.ini"));

    openFromMenu();
    boxes.clear();
    {
        RefusedSettingsFile refused(cfgFile);
        // This box changes DateAD, a key of SysHp.ini. SysCfg.ini, the refused file, has nothing
        // to change, so the question stays the only box and the window closes.
        QTest::mouseClick(field<QCheckBox>(QStringLiteral("chkAD")), Qt::LeftButton);
        answers = {MsgBox::vbOK};
        QTest::mouseClick(field<QPushButton>(QStringLiteral("pbOK")), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ASSERT_EQ(boxes.size(), 1) << (boxes.size() > 1 ? boxes[1].prompt.toStdString() : std::string());
    EXPECT_TRUE(settings.isNull());
    EXPECT_EQ(hp(QStringLiteral("DateAD")), u"1");

    openFromMenu();
    boxes.clear();
    {
        RefusedSettingsFile refused(cfgFile);
        // UseFtpClient is a key of SysCfg.ini, so this save does need the refused file. The error
        // box follows, the window stays open and the file keeps its 0.
        QTest::mouseClick(field<QRadioButton>(QStringLiteral("optUseFtpClient(1)")), Qt::LeftButton);
        answers = {MsgBox::vbOK};
        QTest::mouseClick(field<QPushButton>(QStringLiteral("pbOK")), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1].title, u"エラー情報");
    EXPECT_TRUE(boxes[1].prompt.contains(QStringLiteral("ErrNumber：75"))) << boxes[1].prompt.toStdString();
    ASSERT_FALSE(settings.isNull());
    EXPECT_TRUE(settings->isVisible());
    EXPECT_EQ(cfg(QStringLiteral("Upload"), QStringLiteral("UseFtpClient")), u"0");
}

// A changed member ID whose marker the file refuses: the save ends before the rows, told.
TEST_F(InfoHp, AnIdChangeWhoseMarkerTheFileRefusesIsToldAndNothingIsSaved) {
    openFromMenu();
    setText(QStringLiteral("txtID"), QStringLiteral("member7"));
    {
        RefusedSettingsFile refused(folder.path(QStringLiteral("system/SysDat.ini")));
        answers = {MsgBox::vbOK};
        QTest::mouseClick(field<QPushButton>(QStringLiteral("pbOK")), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[1].prompt.contains(QStringLiteral("ErrNumber：75"))) << boxes[1].prompt.toStdString();
    ASSERT_FALSE(settings.isNull());
    EXPECT_TRUE(settings->isVisible());
    EXPECT_TRUE(logRows.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("system/SysHp.ini"))));
    EXPECT_NE(HpGeneralSetting.MemberID, u"member7");
    EXPECT_EQ(readSetting(QStringLiteral("SysDat.ini"), QStringLiteral("DaDivu"), QStringLiteral("PasswordChange")), u"<none>");
}

TEST_F(InfoHp, SortScriptPasswordChangeOnlyInLetterCaseWritesTheMarker) {
    // The password is put into memory and saved through the normal routine, because the file holds
    // a scrambled form. Writing the plain text into the file directly would not give the state a
    // real save leaves.
    HpGeneralSetting.PassWord = QStringLiteral("Secret");
    SysFile::SaveHomepage();
    const QString stored = hp(QStringLiteral("PassWord"));
    EXPECT_NE(stored, u"Secret");
    // Unchanged: no marker.
    openFromMenu();
    EXPECT_EQ(textOf(QStringLiteral("txtPassWord")), u"Secret");
    EXPECT_EQ(field<QLineEdit>(QStringLiteral("txtPassWord"))->echoMode(), QLineEdit::Password);
    ok();
    EXPECT_EQ(readSetting(QStringLiteral("SysDat.ini"), QStringLiteral("DaDivu"), QStringLiteral("PasswordChange")), u"<none>");
    openFromMenu();
    // Only the first letter differs, so a comparison that ignores case would see no change and
    // leave the marker out. The marker must be written for this difference as well.
    setText(QStringLiteral("txtPassWord"), QStringLiteral("secret"));
    ok();
    EXPECT_EQ(readSetting(QStringLiteral("SysDat.ini"), QStringLiteral("DaDivu"), QStringLiteral("PasswordChange")), u"1");
    EXPECT_NE(hp(QStringLiteral("PassWord")), u"secret");  // scrambled in the file
    SysFile::LoadHomepage();
    EXPECT_EQ(HpGeneralSetting.PassWord, u"secret");
    // The common part of both spellings is searched, so neither Secret nor secret can appear in a
    // message box shown during the test.
    for (const QString& p : prompts())
        EXPECT_FALSE(p.contains(QStringLiteral("ecret")));
}

// The marker is written before the save step runs and lies in a file of its own, outside the
// transaction. It therefore stays at 1 after the failure, although neither the homepage file nor
// the new ID was stored.
TEST_F(InfoHp, SortScriptMarkerIsWrittenAlsoWhenTheSaveFails) {
    fInfoHp::addStep({.name = QStringLiteral("test"), .save = [](fInfoHp&, ldb::Database&) {
                          throw VbError(3022, QStringLiteral("重複しています。"));
                      }});
    openFromMenu();
    setText(QStringLiteral("txtID"), QStringLiteral("member7"));
    ok();
    fInfoHp::removeStep(QStringLiteral("test"));
    ASSERT_FALSE(settings.isNull());
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("system/SysHp.ini"))));
    EXPECT_EQ(readSetting(QStringLiteral("SysDat.ini"), QStringLiteral("DaDivu"), QStringLiteral("PasswordChange")), u"1");
}

TEST_F(InfoHp, PasswordShowsStarsAndEachSizeHasItsWidthBesideItsHeight) {
    openFromMenu();
    auto* password = field<QLineEdit>(QStringLiteral("txtPassWord"));
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    // The style decides which character hides the text, and its default differs between platforms.
    // Asking the style for this very box proves the star whatever the platform would use.
    EXPECT_EQ(password->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, password), int(u'*'));
    const struct {
        const char* height;
        const char* width;
        const char* note;
    } pairs[] = {{"txtMapHeight", "txtMapWidth", "lblS5"},
                 {"txtMapHeightPh", "txtMapWidthPh", "lblPS5"},
                 {"txtSVHeight", "txtSVWidth", "lblSV5(0)"},
                 {"txtRTHeight", "txtRTWidth", "lblSV5(1)"}};
    for (const auto& p : pairs) {
        SCOPED_TRACE(p.height);
        QWidget* height = field<QWidget>(QLatin1String(p.height));
        QWidget* width = field<QWidget>(QLatin1String(p.width));
        QWidget* note = field<QWidget>(QLatin1String(p.note));
        height->parentWidget()->layout()->activate();
        EXPECT_EQ(height->y(), width->y());
        EXPECT_LT(height->x() + height->width(), width->x());
        EXPECT_LT(width->x() + width->width(), note->x());
        // A label and an edit box have different heights, so their top edges need not agree. Their
        // centre lines are compared instead and may differ by up to 5 pixels.
        EXPECT_LT(std::abs(note->geometry().center().y() - width->geometry().center().y()), 6);
    }
}

namespace {

// Reads either kind of text box. A widget that is not a QPlainTextEdit must be a QLineEdit, since
// the second cast is used without a check.
QString boxText(QWidget* box) {
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
        return plain->toPlainText();
    return qobject_cast<QLineEdit*>(box)->text();
}

// Pastes at the end of what the box holds, by key presses, so the text passes through the box's
// own handling of input. Setting the text directly could go round the length limit under test. The
// clipboard's former content is replaced.
void pasteInto(QWidget* box, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

} // namespace

// A text pasted past what its key gives back is refused at the box; what the box took is
// saved by OK and comes back whole after the settings are read again (a new start).
TEST_F(InfoHp, EachBoxTakesNoMoreThanItsKeyGivesBack) {
    MapSetting.Area = QStringLiteral("MAPPLE10");
    // The limits count bytes and not characters: 254 for the short keys and 1023 for the tracking
    // code.
    const struct {
        const char* box;
        const char* key;
        int bytes;
    } cases[] = {
        {"TxHpTitle", "Title", 254},         {"TxKeyWords", "KeyWord", 254},
        {"txtGoogleAnalytics", "GoogleAnalyticsTracking", 1023},
        {"txtMapAttension", "MapAttension", 254}, {"TxPhTitle(0)", "PhTopComents1", 254},
        {"TxPhTitle(1)", "PhTopComents2", 254}, {"TxTokuName", "TokuName", 254},
        {"txtMapBacklink", "MapBacklink", 254}, {"txtDomain", "Domain", 254},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        openFromMenu();
        field<QCheckBox>(QStringLiteral("chkGoogleMap"))->setChecked(true);
        QWidget* box = field<QWidget>(QString::fromLatin1(c.box));
        if (auto* line = qobject_cast<QLineEdit*>(box))
            line->clear();
        else
            qobject_cast<QPlainTextEdit*>(box)->clear();
        // Full-width characters and a half-width one: the last byte that fits is the end.
        pasteInto(box, QStringLiteral("x") + QString(c.bytes, u'あ'));
        const QString kept = boxText(box);
        // The half-width x takes one byte and a full-width character two. With 254 bytes, 126
        // full-width characters fit, 253 bytes in all, and the odd byte stays free; with 1023, 511
        // fit and fill it exactly. A limit that counted characters, or cut one in half, would give
        // a different text.
        EXPECT_EQ(kept, QStringLiteral("x") + QString((c.bytes - 1) / 2, u'あ'));
        ok();
        EXPECT_EQ(hp(QString::fromLatin1(c.key)), kept);
        // The settings are read from the file before the window opens again. Without this the box
        // could be filled from memory, and a value cut short in the file would go unnoticed.
        SysFile::LoadHomepage();
        openFromMenu();
        EXPECT_EQ(boxText(field<QWidget>(QString::fromLatin1(c.box))), kept);
        settings->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The member text is ten keys of a line each: the box takes no eleventh line and no line
// longer than a key gives back, and OK then reopening shows it whole.
TEST_F(InfoHp, MemberTextTakesTenLinesOfAKeyEach) {
    openFromMenu();
    field<QCheckBox>(QStringLiteral("ChkOption(1)"))->click();
    auto* member = field<QPlainTextEdit>(QStringLiteral("txHp"));
    member->clear();
    // Two lines more than the keys can hold are pasted in one go, so the box has to cut the pasted
    // text itself and keep its first ten lines.
    QStringList twelve;
    for (int i = 0; i < 12; ++i)
        twelve << QStringLiteral("行%1").arg(i + 1);
    pasteInto(member, twelve.join(u'\n'));
    // Ten lines, the tenth ended by its line break; the eleventh takes nothing.
    EXPECT_TRUE(member->toPlainText().endsWith(QStringLiteral("行10\n")));
    pasteInto(member, QStringLiteral("行11"));
    EXPECT_TRUE(member->toPlainText().endsWith(QStringLiteral("行10\n")));
    // The cursor stands after the last line break, where nothing more is taken. One step to the
    // left puts it at the end of the tenth line, so the next paste tests the length of a line and
    // not the number of lines.
    QTest::keyClick(member, Qt::Key_Left);
    QGuiApplication::clipboard()->setText(QString(200, u'い'));
    QTest::keyClick(member, Qt::Key_V, Qt::ControlModifier);
    const QString kept = member->toPlainText();
    const QStringList lines = kept.split(u'\n');
    // Splitting gives eleven parts: the ten lines and the empty rest after the last break. The
    // tenth line already holds 行10, which is 4 bytes, so 125 of the 200 pasted characters fit: 4 +
    // 250 = 254.
    ASSERT_EQ(lines.size(), 11) << kept.toStdString();
    EXPECT_EQ(lines[0], u"行1");
    EXPECT_EQ(lines[9], QStringLiteral("行10") + QString(125, u'い'));
    ok();
    EXPECT_EQ(cfg(QStringLiteral("Member"), QStringLiteral("Text(9)")), lines[9]);
    SysFile::LoadConfig();
    openFromMenu();
    EXPECT_EQ(field<QPlainTextEdit>(QStringLiteral("txHp"))->toPlainText(), kept);
}

TEST_F(InfoHp, BlockIdentifiersAreCheckedAtEveryChange) {
    openFromMenu();
    // The verdict on box 0, 1 or 2 stands in the label numbered 100 higher, so box 2 is judged in
    // labHp(102).
    const auto verdict = [&](int box) { return field<QLabel>(QStringLiteral("labHp(%1)").arg(100 + box))->text(); };
    // The defaults New, New, Toku.
    EXPECT_EQ(verdict(0), u"使用されているIDです！");
    EXPECT_EQ(verdict(1), u"使用されているIDです！");
    EXPECT_EQ(verdict(2), u"");
    // Letter case plays no part: SEARCH is refused as a reserved word, and NewList and newlist
    // count as the same identifier, with both boxes marked. A digit added to search makes it
    // acceptable, while header2 and footerA stay refused. An empty box has a verdict of its own.
    const struct {
        const char* ids[3];
        const char* verdicts[3];
    } cases[] = {
        {{"Contents", "SEARCH", "search2"}, {"使用できないIDです！", "使用できないIDです！", ""}},
        {{"Navigation", "header2", "footerA"}, {"使用できないIDです！", "使用できないIDです！", "使用できないIDです！"}},
        {{"train1", "Arrivals", "Toku"}, {"使用できないIDです！", "", ""}},
        {{"NewList", "newlist", "Toku"}, {"使用されているIDです！", "使用されているIDです！", ""}},
        {{"NewList", "Changes", "Toku"}, {"", "", ""}},
        {{"", "Changes", "Toku"}, {"空にはできません！", "", ""}},
    };
    for (const auto& c : cases) {
        // All three boxes are filled before any verdict is read, because a verdict also depends on
        // the other boxes. Read halfway, a box could still be compared with an identifier left
        // from the previous case.
        for (int i = 0; i < 3; ++i)
            setText(QStringLiteral("txtIDSetting(%1)").arg(i), QString::fromLatin1(c.ids[i]));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(verdict(i), QString::fromUtf8(c.verdicts[i])) << c.ids[0] << "," << c.ids[1] << "," << c.ids[2] << " box " << i;
    }
    // The empty identifier is saved as it stands.
    ok();
    // The verdicts inform but do not block: OK stores the empty identifier in spite of its
    // message. Box 0 belongs to NewID and box 1 to PriceChangeID.
    EXPECT_EQ(hp(QStringLiteral("NewID")), u"");
    EXPECT_EQ(hp(QStringLiteral("PriceChangeID")), u"Changes");
}

TEST_F(InfoHp, BlockIdentifierBoxesTakeOnlyLettersAndDigits) {
    openFromMenu();
    auto* box = field<VbTextBox>(QStringLiteral("txtIDSetting(2)"));
    // The box starts with its default Toku, so it is emptied first. Of the typed characters the
    // hyphen, the underscore, the space and the kana are dropped one by one, and the rest is kept
    // in order as abc1.
    box->clear();
    box->typeText(QStringLiteral("ab-_c 1あ"));
    EXPECT_EQ(box->text(), u"abc1");
}

TEST_F(InfoHp, IdentifierToggleSwitchesBetweenTheNamesAndTheIdentifiers) {
    openFromMenu();
    auto* toggle = field<QPushButton>(QStringLiteral("btnIdSetting"));
    auto* names = field<QWidget>(QStringLiteral("frNameChange(0)"));
    auto* ids = field<QWidget>(QStringLiteral("frNameChange(1)"));
    // The two frames take turns: exactly one of them is hidden at any time, and the button's
    // caption names where the next click leads. isHidden is used since it does not depend on
    // whether the page around the frames is in front.
    EXPECT_FALSE(names->isHidden());
    EXPECT_TRUE(ids->isHidden());
    toggle->click();
    EXPECT_TRUE(names->isHidden());
    EXPECT_FALSE(ids->isHidden());
    EXPECT_EQ(toggle->text(), u"  戻る");
    toggle->click();
    EXPECT_FALSE(names->isHidden());
    EXPECT_EQ(toggle->text(), u" ID設定");
}

} // namespace
} // namespace HpWinTest
