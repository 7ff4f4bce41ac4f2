// The wish inputs of the customer register: the texts and values of a wish, the
// conversion between the inputs and a wish, the wish tabs, copy and paste, the area
// boxes and selectors, and the check lists with their buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>
#include <optional>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include "support/ColumnCountFocus.h"
#include "core/dialogs/dColumnsSet.h"
#include "support/ModalDialogs.h"
#include "support/RefusedSettings.h"
#include "support/ViewPress.h"
#include "core/accounts/cStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "shell/mainmenu/FeatureWindows.h"
#include "shell/mainmenu/fMainMnu.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/dialogs/dVFCheckWin2.h"
#include "core/shellkt/mShellKt_forms.h"
#include "core/syslib/SysLib_numbers.h"
#include "customer/register/fCustMast.h"
#include "customer/register/wishes/WishTexts.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/os/AppEnv.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "support/QueryRows.h"
#include "support/TempAppFolder.h"
#include "ui/Twips.h"
#include "ui/grid/cVFCheckGrid.h"
#include "support/TopLevelWindows.h"
#include "support/WheelTurn.h"

namespace {

// These are plain functions, so the test needs no form or database. Each value is read from text
// and written back, because the form does both with the same wish and a number must not drift
// between them.
TEST(WishTexts, ValuesAndTextsOfAWish) {
    using namespace WishTexts;
    // Rents are typed in units of 10000: 8.5 is held as 85000 and written back as 8.5. An empty
    // box is held as -1, so a typed 0 stays a real rent of 0 and comes back as "0", not as an
    // empty text.
    EXPECT_EQ(rentFromText(u"8.5"_qs), 85000.0);
    EXPECT_EQ(rentText(85000.0), u"8.5"_qs);
    EXPECT_EQ(rentFromText(QString()), -1.0);
    EXPECT_EQ(rentText(-1.0), QString());
    EXPECT_EQ(rentFromText(u"0"_qs), 0.0);
    EXPECT_EQ(rentText(0.0), u"0"_qs);

    // Areas are held in square metres whatever unit was typed. 10 坪 becomes 33.0578512396694, and
    // naming 坪 again on the way back gives 10. An empty unit counts as ㎡, so 33 stays 33. An empty
    // text is -1, as with rents, but an area of 0 is written as an empty text where a rent of 0
    // shows "0".
    const double tenTsubo = areaFromText(u"10"_qs, u"坪"_qs);
    EXPECT_EQ(tenTsubo, SysLib::TsuboToSquareMeters(10));
    EXPECT_EQ(numberText(tenTsubo), u"33.0578512396694"_qs);
    EXPECT_EQ(areaText(tenTsubo, u"坪"_qs), u"10"_qs);
    EXPECT_EQ(areaFromText(u"33"_qs, u"㎡"_qs), 33.0);
    EXPECT_EQ(areaFromText(u"33"_qs, QString()), 33.0);
    EXPECT_EQ(areaText(33.0, QString()), u"33"_qs);
    EXPECT_EQ(areaText(0.0, u"㎡"_qs), QString());
    EXPECT_EQ(areaFromText(QString(), u"坪"_qs), -1.0);

    // A trailing T marks a number as 坪 and the text is replaced by its square metres: 10T turns
    // into 33.0578512396694. T without digits counts as 0, and a text without T passes unchanged.
    EXPECT_EQ(tsuboShortcut(u"10T"_qs), u"33.0578512396694"_qs);
    EXPECT_EQ(tsuboShortcut(u"T"_qs), u"0"_qs);
    EXPECT_EQ(tsuboShortcut(u"12.5"_qs), u"12.5"_qs);
}

// Era dates and western dates are checked in both directions from one table. The expected era text
// has its own columns because it need not equal the typed one: S64/01 is 1925 + 64 = 1989, and
// 1989/01 is shown as H01/01.
TEST(WishTexts, EraYearMonths) {
    struct Case {
        const char* wareki;
        const char* seireki;
        const char* shownEra;
        const char* shownYear;
        const char* shownMonth;
    };
    // The change of era inside 2019 is the delicate case. H31/04 and R01/05 fall in the same
    // western year, so the month decides the era. Month 00 stands for a year without a month, and
    // 2019/00 stays with H31 instead of moving to R01.
    const Case cases[] = {
        {"H05/00", "1993/00", "H", "05", "00"}, {"S64/01", "1989/01", "H", "01", "01"},
        {"R02/04", "2020/04", "R", "02", "04"}, {"H31/04", "2019/04", "H", "31", "04"},
        {"R01/05", "2019/05", "R", "01", "05"}, {"H31/00", "2019/00", "H", "31", "00"},
        {"S60/12", "1985/12", "S", "60", "12"}, {"R07/00", "2025/00", "R", "07", "00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WishTexts::WarekiToSeireki(QString::fromLatin1(c.wareki)), QString::fromLatin1(c.seireki)) << c.wareki;
        const WishTexts::EraYearMonth e = WishTexts::SeirekiToWareki(QString::fromLatin1(c.seireki));
        EXPECT_EQ(e.era + e.year + u'/' + e.month,
                  QString::fromLatin1(c.shownEra) + QString::fromLatin1(c.shownYear) + u'/' + QString::fromLatin1(c.shownMonth))
            << c.seireki;
    }
    // Empty input is no date and gives empty parts, also when the text holds just spaces. A year
    // before the S era is still counted from 1925, so 1900 gives -25. Text that is no number
    // raises AppError in either direction, so callers have to expect an exception as well as an
    // empty result.
    EXPECT_EQ(WishTexts::WarekiToSeireki(QString()), QString());
    const WishTexts::EraYearMonth none = WishTexts::SeirekiToWareki(u"  "_qs);
    EXPECT_TRUE(none.era.isEmpty() && none.year.isEmpty() && none.month.isEmpty());
    EXPECT_EQ(WishTexts::SeirekiToWareki(u"1900/01"_qs).year, u"-25"_qs);
    EXPECT_EQ(WishTexts::SeirekiToWareki(u"1925/01"_qs).year, u"01"_qs);
    EXPECT_THROW(WishTexts::SeirekiToWareki(u"abcd/01"_qs), AppError);
    EXPECT_THROW(WishTexts::WarekiToSeireki(u"Hxx/01"_qs), AppError);
}

// A store context with a fixed admin level that returns captions as they came, so the form runs
// without a real store and nothing is added to the captions it passes through.
class AdminContext : public cStoreContext {
public:
    int VPNReadAdminLevel() const override { return 1; }
    QString AddCaptionInfo(const QString& c) const override { return c; }
};

// Every test on this fixture starts with a fresh folder and database, the same clock and settings,
// customer 5 and three entries in each check list master. Check codes such as 111 or 101 in the
// tests below are the states of those three entries.
class CustWish : public ::testing::Test {
protected:
    // The order matters: folder, store context, clock and settings come before the databases are
    // prepared, and rows can be inserted once OpenMainDatabase has opened db. The query and
    // position of the customer list are emptied because they are globals that would carry over
    // from an earlier test.
    void SetUp() override {
        QDir().mkpath(folder.path(QStringLiteral("system")));
        setStoreContext(&store);
        Clock::setFixed(QDateTime(QDate(2026, 6, 14), QTime(10, 0)));
        ConfigSetting.WalkMode = 0;
        ConfigSetting.CCodeMode = 0;
        ConfigSetting.OutlookMode = 0;
        // One line with three stations is the whole railway list. The tests rely on it: station
        // entry 2 is 大崎, counted after the empty entry, and a stored line number of 5 lies outside
        // the list.
        EnsenItem line;
        line.Name = u"山手線"_qs;
        for (const char16_t* s : {u"品川", u"大崎", u"五反田"}) {
            EkiItem e;
            e.Name = QString::fromUtf16(s);
            line.Stations << e;
        }
        ConfigSetting.Ensen = {line};
        fCustMast::setMailHistory(nullptr);
        CustListQuery = {};
        CustListPos = {};
        mShellKt::PrepareDatabases({QString()});
        mShellKt::OpenMainDatabase(db);
        // Message boxes are answered here instead of waiting for a user. Each is kept as
        // title|prompt, so a test can check the text or that no box came. The handler reads answer
        // at the time of the call, so a test may change it between two clicks.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.title + u'|' + r.prompt;
            return answer;
        });
        db.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号,顧客種別,氏名,氏名フリガナ,登録日,編集日) "
                                  "VALUES (5,0,'山田太郎','ヤマダタロウ','16/06/01','2016/06/01 09:00:00')"));
        for (int i = 1; i <= 3; ++i) {
            db.execute(QStringLiteral("INSERT INTO 特選マスタ (切替フラグ,特選No,特選名称,表示順番) VALUES (0,?,?,?)"),
                       {i, QStringLiteral("特選%1").arg(i), i});
            db.execute(QStringLiteral("INSERT INTO 特色マスタ (種別番号,特色No,特色名称,表示順番) VALUES (0,?,?,?)"),
                       {i, QStringLiteral("特色%1").arg(i), i});
            db.execute(QStringLiteral("INSERT INTO 接客状況マスタ (状況No,状況名称,表示順番) VALUES (?,?,?)"),
                       {i, QStringLiteral("状況%1").arg(i), i});
        }
    }
    // The forms go first, while the database, the settings and the store context they work with
    // are still there. The message handler and the context must be reset as well: the handler
    // captures this fixture and the context points to its store member, and both would outlive it.
    void TearDown() override {
        // The list holds QPointers because deleting one window can take another with it. Such an
        // entry turns null and is skipped instead of being deleted twice.
        for (const QPointer<fCustMast>& c : TestWindows::topLevel<fCustMast>())
            if (c) {
                c->pCallFormhWnd = 1;
                delete c.data();
            }
        QApplication::processEvents();
        mShellKt::CloseObjects(db);
        MsgBox::setHandler({});
        Clock::setFixed({});
        ConfigSetting.Ensen.clear();
        IniFile::clearCache();
        StoreTables::setSelectNumber(QString());
        setStoreContext(nullptr);
    }
    // The register in new mode (from the menu) or in edit mode on customer 5.
    fCustMast* open(bool edit) {
        if (edit)
            CustListQuery = {u"SELECT * FROM 顧客マスタ"_qs, u"ASC"_qs, u"顧客番号"_qs};
        fCustMast* w = fCustMast::sharedInstance(true);
        w->SubLoad(&caller, edit ? fCustMast::CustListCaller : fCustMast::MainMenuCaller, edit ? u"5"_qs : QString());
        w->activateWindow();
        QApplication::processEvents();
        return w;
    }
    static VbTextBox* box(fCustMast* w, const QString& name) { return w->ctl<VbTextBox>(name); }
    static VbComboBox* combo(fCustMast* w, const QString& name) { return w->ctl<VbComboBox>(name); }
    static VbComboBox* combo(fCustMast* w, const QString& name, int i) { return w->ctl<VbComboBox>(name, i); }
    static QPushButton* button(fCustMast* w, const QString& name, int i) { return w->ctl<QPushButton>(name, i); }

    // Members are destroyed in reverse order, so folder, declared first, outlives the store, the
    // database and the caller widget.
    TempAppFolder folder;
    AdminContext store;
    ldb::Database db;
    QWidget caller;
    QStringList boxes;
    int answer = MsgBox::vbOK;
};

// Typed inputs are read into a wish, the inputs are cleared, the wish is shown and read again, and
// both wishes must be equal. The later steps cover values that have two readings, such as 0 and
// empty, or walk and distance.
TEST_F(CustWish, InputsBecomeAWishAndComeBack) {
    fCustMast* w = open(false);
    ASSERT_EQ(w->intEditMode, 0);
    box(w, u"txtKakaku1"_qs)->setText(u"8.5"_qs);
    combo(w, u"cobHeyasuu1"_qs)->setText(u"2"_qs);
    combo(w, u"cobMadori1"_qs)->setText(u"LDK"_qs);
    combo(w, u"cobMadori2"_qs)->setText(u"K"_qs);  // rooms empty: no code for that bound
    box(w, u"TxMensekiMin"_qs)->setText(u"10"_qs);
    combo(w, u"CobMenTan1"_qs)->setText(u"坪"_qs);
    // The first date has no month, so H05 is held as 1993/00. The second is typed as S64/01, held
    // as 1989/01 and later shown as H01/01: the wish keeps the western date, not the era that was
    // typed.
    combo(w, u"cmbBuildWa"_qs, 0)->setText(u"H"_qs);
    combo(w, u"cmbBuildY"_qs, 0)->setText(u"5"_qs);
    combo(w, u"cmbBuildWa"_qs, 1)->setText(u"S"_qs);
    combo(w, u"cmbBuildY"_qs, 1)->setText(u"64"_qs);
    combo(w, u"cmbBuildM"_qs, 1)->setText(u"01"_qs);
    // The 新築 box is held as a building age of 0. On the way back an age of 0 ticks the box and
    // leaves the age input empty.
    w->ctl<VbCheckBox>(u"chkShinchiku"_qs)->setValue(1);
    // Entry 0 of this list means walking time and entry 1 distance, and the one number box serves
    // both. In walk mode a 0 is kept as a real value in intWalk2 while Distance stays at -1.
    combo(w, u"cmbType"_qs)->setListIndex(0);
    combo(w, u"cmbWalkDisctance"_qs)->setText(u"0"_qs);

    cCustMatch wish;
    w->InputToCustMatch(wish);
    EXPECT_EQ(wish.lngSyubetu, 0);
    EXPECT_EQ(wish.dblPay1, 85000.0);
    EXPECT_EQ(wish.dblPay2, -1.0);
    EXPECT_EQ(wish.lngMadoriNo1, 107);  // (2 - 1) * 100 + LDK's 7
    EXPECT_EQ(wish.lngHeyasuu1, 2);
    EXPECT_EQ(wish.lngMadoriNo2, -1);
    EXPECT_EQ(wish.lngHeyasuu2, -1);
    EXPECT_EQ(wish.dblMenseki1, SysLib::TsuboToSquareMeters(10));
    EXPECT_EQ(wish.dblMenseki2, -1.0);
    EXPECT_EQ(wish.strMensekiTax, u"坪"_qs);
    EXPECT_EQ(wish.strBuild1, u"1993/00"_qs);
    EXPECT_EQ(wish.strBuild2, u"1989/01"_qs);
    EXPECT_EQ(wish.lngChikunensu, 0);
    EXPECT_EQ(wish.intWalk2, 0);
    EXPECT_EQ(wish.Distance, -1);
    combo(w, u"cobMadori2"_qs)->setListIndex(0);  // the shown layout name without rooms is not held in a code
    w->InputToCustMatch(wish);

    // The inputs are emptied first. Otherwise a field that CustMatchToInput failed to fill would
    // still show what was typed above, and the comparison would pass.
    w->ClearHopeInput();
    w->CustMatchToInput(wish);
    EXPECT_EQ(box(w, u"txtKakaku1"_qs)->text(), u"8.5"_qs);
    EXPECT_EQ(box(w, u"txtKakaku2"_qs)->text(), QString());
    EXPECT_EQ(combo(w, u"cobHeyasuu1"_qs)->text(), u"2"_qs);
    EXPECT_EQ(combo(w, u"cobMadori1"_qs)->text(), u"LDK"_qs);
    EXPECT_EQ(box(w, u"TxMensekiMin"_qs)->text(), u"10"_qs);
    EXPECT_EQ(combo(w, u"CobMenTan1"_qs)->text(), u"坪"_qs);
    // A wish holds one area unit for both bounds, so the second unit list shows 坪 although 坪 was
    // set in the first one alone.
    EXPECT_EQ(combo(w, u"CobMenTan2"_qs)->text(), u"坪"_qs);
    const QString build0 = combo(w, u"cmbBuildWa"_qs, 0)->text() + combo(w, u"cmbBuildY"_qs, 0)->text() + u'/' +
                           combo(w, u"cmbBuildM"_qs, 0)->text();
    const QString build1 = combo(w, u"cmbBuildWa"_qs, 1)->text() + combo(w, u"cmbBuildY"_qs, 1)->text() + u'/' +
                           combo(w, u"cmbBuildM"_qs, 1)->text();
    EXPECT_EQ(build0, u"H05/00"_qs);
    EXPECT_EQ(build1, u"H01/01"_qs);
    EXPECT_EQ(w->ctl<VbCheckBox>(u"chkShinchiku"_qs)->value(), 1);
    EXPECT_EQ(box(w, u"txtChikunensu"_qs)->text(), QString());
    EXPECT_EQ(combo(w, u"cmbType"_qs)->listIndex(), 0);
    EXPECT_EQ(combo(w, u"cmbWalkDisctance"_qs)->text(), u"0"_qs);
    cCustMatch again;
    w->InputToCustMatch(again);
    EXPECT_EQ(again, wish);

    // an age of 0 without 新築, distance 0 and a mode switch
    w->ctl<VbCheckBox>(u"chkShinchiku"_qs)->setValue(0);
    // Without the 新築 tick a typed age of 0 counts as no age and gives -1. A distance of 0 is no
    // distance either, unlike the walk of 0 above, and in distance mode the walk field stays at
    // -1.
    box(w, u"txtChikunensu"_qs)->setText(u"0"_qs);
    combo(w, u"cmbType"_qs)->setListIndex(1);
    combo(w, u"cmbWalkDisctance"_qs)->setText(u"0"_qs);
    w->InputToCustMatch(again);
    EXPECT_EQ(again.lngChikunensu, -1);
    EXPECT_EQ(again.Distance, -1);
    EXPECT_EQ(again.intWalk2, -1);
    combo(w, u"cmbWalkDisctance"_qs)->setText(u"300"_qs);
    w->InputToCustMatch(again);
    EXPECT_EQ(again.Distance, 300);
    EXPECT_EQ(again.intWalk2, -1);

    // a stored distance opens in distance mode; both unset leave the mode alone
    cCustMatch stored;
    stored.lngSyubetu = 0;
    stored.Distance = 300;
    combo(w, u"cmbType"_qs)->setListIndex(0);
    w->CustMatchToInput(stored);
    EXPECT_EQ(combo(w, u"cmbType"_qs)->listIndex(), 1);
    EXPECT_EQ(combo(w, u"cmbWalkDisctance"_qs)->text(), u"300"_qs);
    stored.Distance = -1;
    w->CustMatchToInput(stored);
    EXPECT_EQ(combo(w, u"cmbWalkDisctance"_qs)->text(), QString());

    // R02/04 and 2019/04
    for (const auto& [typed, held, shown] : {std::tuple{u"R"_qs, u"2020/04"_qs, u"R02/04"_qs},
                                             std::tuple{u"H"_qs, u"2019/04"_qs, u"H31/04"_qs}}) {
        w->ClearHopeInput();
        combo(w, u"cmbBuildWa"_qs, 0)->setText(typed);
        combo(w, u"cmbBuildY"_qs, 0)->setText(typed == u"R" ? u"2"_qs : u"31"_qs);
        combo(w, u"cmbBuildM"_qs, 0)->setText(u"4"_qs);
        w->InputToCustMatch(again);
        EXPECT_EQ(again.strBuild1, held);
        w->SeirekiToWareki(held, 0);
        EXPECT_EQ(combo(w, u"cmbBuildWa"_qs, 0)->text() + combo(w, u"cmbBuildY"_qs, 0)->text() + u'/' +
                      combo(w, u"cmbBuildM"_qs, 0)->text(),
                  shown);
    }

    // the kind alone is no wish
    w->ClearHopeInput();
    // The kind is chosen before the rent is typed because a change of kind empties the conditions.
    // With nothing else filled the kind reads as -1; once a rent of 5 is there, the chosen index 1
    // is kept.
    combo(w, u"cmbSyubetu"_qs)->setListIndex(1);
    w->InputToCustMatch(again);
    EXPECT_EQ(again.lngSyubetu, -1);
    box(w, u"txtKakaku1"_qs)->setText(u"5"_qs);
    w->InputToCustMatch(again);
    EXPECT_EQ(again.lngSyubetu, 1);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

// CustMatchToInput fills the form step by step and does not roll back. The rent of 10000 comes
// before the line and is shown as 1, the line number raises error 380, and the postcode, which
// comes later, is never filled. The load flag must be down again after the failure too.
TEST_F(CustWish, AStoredLineBeyondTheListStopsTheDisplayWithItsMessage) {
    fCustMast* w = open(false);
    cCustMatch stored;
    stored.lngSyubetu = 0;
    stored.dblPay1 = 10000;
    stored.lngTrainNo = 5;  // the list has one line
    stored.strPost = u"100-0001"_qs;
    w->CustMatchToInput(stored);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(u"希望条件読み込みエラー|ErrNo：380\nErrDescription："_qs)) << boxes[0].toStdString();
    EXPECT_EQ(box(w, u"txtKakaku1"_qs)->text(), u"1"_qs);
    EXPECT_EQ(box(w, u"txtPostEst"_qs)->text(), QString());
    EXPECT_FALSE(w->pLoadFlg);
}

// A tab change first reads the inputs into the wish being left and then shows the wish entered.
// Tab index i belongs to HopeMatch[i], and index 10 is the service-management page, which has no
// wish. In edit mode an unused wish opens empty.
TEST_F(CustWish, TabsStoreTheWishLeftAndShowTheWishEntered) {
    fCustMast* w = open(true);
    ASSERT_EQ(w->intEditMode, 1);
    QTabBar* tabs = w->hopeTabs();
    box(w, u"txtKakaku1"_qs)->setText(u"7"_qs);
    tabs->setCurrentIndex(1);
    EXPECT_EQ(box(w, u"txtKakaku1"_qs)->text(), QString());
    EXPECT_EQ(w->ctl<QLabel>(u"TxKibou"_qs)->text(), u"第２希望"_qs);
    tabs->setCurrentIndex(0);
    EXPECT_EQ(box(w, u"txtKakaku1"_qs)->text(), u"7"_qs);
    EXPECT_EQ(w->HopeMatch[0].dblPay1, 70000.0);

    // Going to tab 10 still stores the first wish, so the rent of 9 arrives as 90000. The inputs
    // are left as they are, as that page has no wish to show, and they are right again when tab 0
    // comes back.
    box(w, u"txtKakaku1"_qs)->setText(u"9"_qs);
    tabs->setCurrentIndex(10);
    QWidget* admin = w->ctl(u"frCustmerAdmin"_qs);
    EXPECT_TRUE(admin->isVisible());
    EXPECT_EQ(VbControl::backColor(admin), CustColour(0xCDDCFA));
    EXPECT_EQ(w->HopeMatch[0].dblPay1, 90000.0);
    EXPECT_EQ(box(w, u"txtKakaku1"_qs)->text(), u"9"_qs);
    // The text colour marks the current tab, so the tab that was left has to be set back to black.
    // All 11 tabs are checked to catch a second blue one.
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(tabs->tabTextColor(i), i == 10 ? QColor(0, 0, 255) : QColor(Qt::black)) << i;
    tabs->setCurrentIndex(0);
    EXPECT_FALSE(admin->isVisible());
    EXPECT_EQ(box(w, u"txtKakaku1"_qs)->text(), u"9"_qs);
    EXPECT_EQ(tabs->tabTextColor(0), QColor(0, 0, 255));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

// A wheel turn over the wish tabs while the user types in a box keeps the wish shown, so
// the next input still goes into it.
TEST_F(CustWish, AWheelTurnOverTheWishTabsKeepsTheWishShown) {
    fCustMast* w = open(true);
    w->show();
    // A widget has the keyboard focus only while its window is active, so hasFocus at the end
    // would fail without this wait.
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTabBar* tabs = w->hopeTabs();
    VbTextBox* price = box(w, u"txtKakaku1"_qs);
    price->setText(u"7"_qs);
    price->setFocus();
    QApplication::processEvents();
    // The three turns do not cancel out. If the bar followed the wheel it would end on tab 1
    // whichever direction counts as forward, since a turn at the first tab cannot go below 0. An
    // unchanged index 0 therefore shows that the turns were ignored.
    for (int notches : {-1, -1, 1})
        WheelTurn::over(tabs, notches, tabs->tabRect(0).center());
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(w->ctl<QLabel>(u"TxKibou"_qs)->text(), u"第１希望"_qs);
    EXPECT_EQ(price->text(), u"7"_qs);
    EXPECT_TRUE(price->hasFocus());
}

// The inputs are read when the tab is left, so this is where a number that does not fit is
// noticed. The box reports error 6, overflow, and the next wish is not shown, so the typed 99999
// stays there to be corrected.
TEST_F(CustWish, AWalkTooLongForTheRecordStopsTheTabChangeWithABox) {
    fCustMast* w = open(true);
    combo(w, u"cmbType"_qs)->setListIndex(0);
    combo(w, u"cmbWalkDisctance"_qs)->setText(u"99999"_qs);
    w->hopeTabs()->setCurrentIndex(1);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(u"エラー情報|ErrNumber：6\n"_qs)) << boxes[0].toStdString();
    // the inputs still belong to the wish they came from
    EXPECT_EQ(w->shownHopeTab(), 1);
    EXPECT_EQ(combo(w, u"cmbWalkDisctance"_qs)->text(), u"99999"_qs);
}

TEST_F(CustWish, SavingTakesTheShownWishAndALoadShowsIt) {
    fCustMast* w = open(true);
    // The rent is saved without a tab change, so SaveHopeRecords has to read the shown inputs
    // itself. One row is written because the other wishes are empty. Its number is the array index
    // plus 1.
    box(w, u"txtKakaku1"_qs)->setText(u"7"_qs);
    w->SaveHopeRecords(db);
    EXPECT_EQ(queryRows(db, u"SELECT 希望番号, 賃料min FROM 顧客希望管理 WHERE 顧客番号=5"_qs), QStringList{u"1|70000"_qs});
    EXPECT_EQ(w->HopeTabPicture(1), u"PICUP"_qs);
    box(w, u"txtKakaku1"_qs)->setText(QString());
    w->LoadCustRecord(u"5"_qs);
    EXPECT_EQ(box(w, u"txtKakaku1"_qs)->text(), u"7"_qs);
    // on the service-management tab the wishes are written as they stand
    w->hopeTabs()->setCurrentIndex(10);
    // On tab 10 the inputs belong to no wish, so saving must not read them into one. The second
    // wish is set directly in the array, and rows 1 and 2 show that both were written from there.
    w->HopeMatch[1].dblPay2 = 90000;
    w->SaveHopeRecords(db);
    EXPECT_EQ(queryRows(db, u"SELECT 希望番号 FROM 顧客希望管理 WHERE 顧客番号=5 ORDER BY 希望番号"_qs),
              (QStringList{u"1"_qs, u"2"_qs}));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

// In new mode an empty wish does not clear the form on entry as it does in edit mode: the inputs
// of the wish just left stay and become the start of the next one.
TEST_F(CustWish, ANewRecordsEmptyWishTakesOverTheShownInputs) {
    // as the user meets it: from the main menu's 顧客カルテ
    FeatureWindows::registerAll();
    fMainMnu menu;
    menu.show();
    menu.ButtonClick(u"pbCustMast"_qs);
    fCustMast* w = fCustMast::sharedInstance(false);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->intEditMode, 0);
    QTabBar* tabs = w->hopeTabs();
    box(w, u"txtKakaku1"_qs)->setText(u"5"_qs);
    box(w, u"txtPostEst"_qs)->setText(u"100-0001"_qs);
    tabs->setCurrentIndex(1);
    EXPECT_EQ(box(w, u"txtKakaku1"_qs)->text(), u"5"_qs);
    EXPECT_EQ(w->ctl<QLabel>(u"TxKibou"_qs)->text(), u"第２希望"_qs);
    // The inputs taken over reach HopeMatch[1] when its tab is left, not when it is entered, so a
    // second tab change is needed before the two wishes can be compared.
    tabs->setCurrentIndex(2);
    EXPECT_EQ(w->HopeMatch[1], w->HopeMatch[0]);
    EXPECT_EQ(w->HopeMatch[1].dblPay1, 50000.0);
}

// A station on its empty entry is -1, one without a choice -2: both no station.
TEST_F(CustWish, AStationOnItsEmptyEntryOrWithoutAChoiceIsNoStation) {
    fCustMast* w = open(true);
    // A railway line is chosen first, since the stations belong to it. Entry 0 is the empty one in
    // the line list and in both station lists, so entry 1 here is the first line of the settings.
    combo(w, u"CobEnsen"_qs)->setListIndex(1);
    const struct {
        int first, second;
        std::int32_t held1, held2;
    } cases[] = {{0, -1, -1, -2}, {-1, 0, -2, -1}, {2, 0, 1, -1}};
    // The held number is the list index minus 1: entry 2 gives 1, the empty entry 0 gives -1, and
    // no choice, index -1, gives -2. Both negative values have to survive being shown and read
    // again. If they were merged, a wish would look changed after it had merely been displayed.
    for (const auto& c : cases) {
        combo(w, u"CobEkinm1"_qs)->setListIndex(c.first);
        combo(w, u"CobEkinm2"_qs)->setListIndex(c.second);
        cCustMatch wish;
        w->InputToCustMatch(wish);
        EXPECT_EQ(wish.lngStationNo1, c.held1) << c.first;
        EXPECT_EQ(wish.lngStationNo2, c.held2) << c.second;
        // shown again, the wish reads back the same
        w->CustMatchToInput(wish);
        cCustMatch again;
        w->InputToCustMatch(again);
        EXPECT_EQ(again.lngStationNo1, c.held1) << c.first;
        EXPECT_EQ(again.lngStationNo2, c.held2) << c.second;
    }
}

// Pasting needs a copied wish, so its button is off at first. The source has a line, a station, a
// distance, an evaluation of 0 and a check code, because these take different ways through the
// conversion and each could get lost.
TEST_F(CustWish, CopyOnOneTabPastesIntoAnother) {
    fCustMast* w = open(true);
    QTabBar* tabs = w->hopeTabs();
    QWidget* paste = w->ctl(u"pbKiboPaint"_qs);
    EXPECT_FALSE(paste->isEnabled());
    box(w, u"txtKakaku1"_qs)->setText(u"6"_qs);
    combo(w, u"CobEnsen"_qs)->setListIndex(1);
    combo(w, u"CobEkinm1"_qs)->setListIndex(2);
    combo(w, u"cmbType"_qs)->setListIndex(1);
    combo(w, u"cmbWalkDisctance"_qs)->setText(u"300"_qs);
    box(w, u"txtEvaluate1"_qs)->setText(u"0"_qs);
    w->ofgTokusen->setCheckCode(u"01"_qs);
    w->ctl<QPushButton>(u"pbKiboCopy"_qs)->click();
    EXPECT_TRUE(paste->isEnabled());
    tabs->setCurrentIndex(2);
    EXPECT_EQ(box(w, u"txtKakaku1"_qs)->text(), QString());
    w->ctl<QPushButton>(u"pbKiboPaint"_qs)->click();
    // Pasting writes into the wish of the current tab at once, without waiting for a tab change,
    // and refreshes the inputs. The array, the single fields and a new reading of the inputs are
    // therefore compared separately.
    EXPECT_EQ(w->HopeMatch[2], w->HopeMatch[0]);
    EXPECT_EQ(w->HopeMatch[2].Distance, 300);
    EXPECT_EQ(w->HopeMatch[2].lngStationNo1, 1);
    EXPECT_EQ(box(w, u"txtKakaku1"_qs)->text(), u"6"_qs);
    EXPECT_EQ(combo(w, u"CobEkinm1"_qs)->text(), u"大崎"_qs);
    EXPECT_EQ(combo(w, u"cmbWalkDisctance"_qs)->text(), u"300"_qs);
    cCustMatch shown;
    w->InputToCustMatch(shown);
    EXPECT_EQ(shown, w->HopeMatch[0]);

    // the reset clears the inputs and keeps the kind and the wishes
    combo(w, u"cmbSyubetu"_qs)->setListIndex(1);
    box(w, u"txtKakaku1"_qs)->setText(u"4"_qs);
    // The reset touches the inputs alone. The rent of 4 was never stored, as no tab change or save
    // followed it, so the array has to be the same before and after.
    const WishArray before = w->HopeMatch;
    w->ctl<QPushButton>(u"pbJyokenReset"_qs)->click();
    EXPECT_EQ(box(w, u"txtKakaku1"_qs)->text(), QString());
    EXPECT_EQ(combo(w, u"cmbSyubetu"_qs)->listIndex(), 1);
    EXPECT_EQ(w->HopeMatch, before);

    w->SetupEditMode();
    EXPECT_FALSE(paste->isEnabled());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

TEST_F(CustWish, AreaBoxesAndSelectorsTakeOnlyTheirKeys) {
    fCustMast* w = open(false);
    VbTextBox* area = box(w, u"TxMensekiMin"_qs);
    area->setFocus();
    // Keys are filtered as they are typed and t is raised to T. The conversion to square metres
    // happens when Enter is pressed, which also moves the focus on.
    QTest::keyClicks(area, u"10t"_qs);
    EXPECT_EQ(area->text(), u"10T"_qs);
    QTest::keyClick(area, Qt::Key_Return);
    EXPECT_EQ(area->text(), u"33.0578512396694"_qs);
    EXPECT_FALSE(area->hasFocus());

    area->setText(QString());
    area->setFocus();
    // Leaving the box by a change of focus converts in the same way as Enter, and a lone T becomes
    // 0.
    QTest::keyClicks(area, u"T"_qs);
    box(w, u"TxMensekiMax"_qs)->setFocus();
    EXPECT_EQ(area->text(), u"0"_qs);

    area->setText(QString());
    // A second decimal point and letters other than T are dropped key by key, so 1.2.3a leaves
    // 1.23. The box takes 16 characters, and the 17th digit is refused.
    QTest::keyClicks(area, u"1.2.3a"_qs);
    EXPECT_EQ(area->text(), u"1.23"_qs);
    area->setText(QString());
    QTest::keyClicks(area, u"12345678901234567"_qs);
    EXPECT_EQ(area->text(), u"1234567890123456"_qs);

    // The two unit lists are tied together: a choice in one sets the other, because a wish holds
    // one unit for both bounds.
    combo(w, u"CobMenTan2"_qs)->setListIndex(2);
    EXPECT_EQ(combo(w, u"CobMenTan1"_qs)->text(), u"坪"_qs);

    VbComboBox* floor = combo(w, u"CobFloor1"_qs);
    // A combo box normally jumps to an entry that matches typed letters. Here the keys must leave
    // the choice as it was.
    floor->setListIndex(0);
    floor->setFocus();
    QTest::keyClicks(floor, u"abc"_qs);
    EXPECT_EQ(floor->listIndex(), 0);

    // Room counts and era letters are typed into their lists.
    struct Typed {
        const char16_t* name;
        int index;
        const char16_t* keys;
        const char16_t* result;
    };
    // An index of -1 means that the control is not part of an array. Unwanted keys are dropped and
    // the length is limited: 213 leaves 21, a5|x leaves 5, and sh leaves S, as the letter is
    // raised and a second one does not fit.
    const Typed typed[] = {
        {u"cobHeyasuu1", -1, u"213", u"21"}, {u"cobHeyasuu2", -1, u"a5|x", u"5"}, {u"cmbBuildWa", 0, u"sh", u"S"},
        {u"cmbBuildWa", 1, u"1H", u"H"},
    };
    for (const Typed& t : typed) {
        VbComboBox* c = t.index < 0 ? combo(w, QString::fromUtf16(t.name)) : combo(w, QString::fromUtf16(t.name), t.index);
        SCOPED_TRACE(c->objectName().toStdString());
        c->setListIndex(-1);
        c->setFocus();
        QTest::keyClicks(c->lineEdit(), QString::fromUtf16(t.keys));
        EXPECT_EQ(c->text(), QString::fromUtf16(t.result));
    }
    // Text can also arrive without a key press, so the key filter is not enough. The change
    // handler strips the quote and the bar again and leaves 2.
    combo(w, u"cobHeyasuu1"_qs)->setText(u"2'|"_qs);
    EXPECT_EQ(combo(w, u"cobHeyasuu1"_qs)->text(), u"2"_qs) << "strip after a change";

    VbComboBox* contract = combo(w, u"CobKeiyaku"_qs);
    contract->setText(QString(25, u'x'));
    contract->setFocus();
    // The cursor goes to the end with nothing selected. Over a selection the key would replace
    // text instead of meeting the limit of 25 characters. Backspace has to work at the limit,
    // otherwise a full box could not be shortened.
    contract->lineEdit()->end(false);
    QTest::keyClicks(contract->lineEdit(), u"y"_qs);
    EXPECT_EQ(contract->text(), QString(25, u'x'));
    QTest::keyClick(contract->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(contract->text(), QString(24, u'x'));
}

// Button 2 has two jobs. With something ticked it asks and then clears the list; with nothing
// ticked it ticks everything without asking. Either way button 3, undo, is turned on and can bring
// back the state before.
TEST_F(CustWish, CheckListButtonsClearUndoAndCheckAll) {
    fCustMast* w = open(false);
    cVFCheckGrid* list = w->ofgTokusen;
    QPushButton* undo = button(w, u"pbSyubetu"_qs, 3);
    list->setCheckCode(u"101"_qs);
    answer = MsgBox::vbYes;
    button(w, u"pbSyubetu"_qs, 2)->click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0], u"特選一括クリア|特選チェックをクリアします。\n操作を中止する場合は「いいえ」をクリックしてください。"_qs);
    EXPECT_EQ(list->ShortCheckCode(), u"000"_qs);
    EXPECT_TRUE(undo->isEnabled());
    undo->click();
    // The full check code has a fixed length of 200 characters, three for the entries here and 197
    // zeros behind them. ShortCheckCode gives just the part for the existing entries, so the tests
    // use it where the padding does not matter.
    EXPECT_EQ(list->CheckCode(), u"101"_qs + QString(197, u'0'));
    EXPECT_FALSE(undo->isEnabled());

    // No changes nothing
    answer = MsgBox::vbNo;
    button(w, u"pbSyubetu"_qs, 2)->click();
    EXPECT_EQ(list->ShortCheckCode(), u"101"_qs);

    // The box list still holds both questions from above and is emptied, so that the next check
    // can show that ticking everything asks nothing.
    boxes.clear();
    list->Clear();
    button(w, u"pbSyubetu"_qs, 2)->click();
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(list->ShortCheckCode(), u"111"_qs);
    EXPECT_TRUE(undo->isEnabled());
    // a user's check disables undo again
    QString name = u"特選1"_qs;
    bool value = false;
    // The signal stands for a tick by hand. After one, the state kept for undo no longer leads
    // back to what the user sees, so the button has to go off.
    emit list->ItemChecked(name, value);
    EXPECT_FALSE(undo->isEnabled());
}

TEST_F(CustWish, ColumnCountsAreKeptPerListAndKind) {
    fCustMast* w = open(false);
    combo(w, u"cmbSyubetu"_qs)->setListIndex(1);
    // The click further down opens a modal dialog and does not return until it is closed. The code
    // that fills in and closes the dialog must be queued beforehand, and the timer runs it inside
    // the dialog's own event loop.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        auto* none = d->findChild<VbCheckBox*>(u"Check1"_qs);
        if (none->value() == 1)
            none->click();
        d->findChild<VbTextBox*>(u"Text1"_qs)->setText(u"3"_qs);
        d->findChild<QPushButton*>(u"cmdOk"_qs)->click();
    });
    button(w, u"pbSyubetu"_qs, 0)->click();
    EXPECT_EQ(w->ofgTokusen->ColumnCount(), 3);
    const SettingsFile dat(SettingsPaths::sysDatFile(QString()));
    // The key is made of the list name and the index of the kind, so kind 1 is stored under
    // Tokusen1. The default "none" in the next check tells a missing entry from an empty one:
    // nothing may have been written for kind 0.
    EXPECT_EQ(dat.readText(u"CheckCols-5"_qs, u"Tokusen1"_qs, QString()), u"3"_qs);
    EXPECT_EQ(dat.readText(u"CheckCols-5"_qs, u"Tokusen0"_qs, u"none"_qs), u"none"_qs);
    combo(w, u"cmbSyubetu"_qs)->setListIndex(0);
    EXPECT_EQ(w->ofgTokusen->ColumnCount(), 0);
    combo(w, u"cmbSyubetu"_qs)->setListIndex(1);
    EXPECT_EQ(w->ofgTokusen->ColumnCount(), 3);
}

// The count set in 列数変更 wraps the list at once; a settings file that refuses it for
// the next opening is told (error 75), a file that takes it is not.
TEST_F(CustWish, ARefusedColumnCountIsTold) {
    struct Case {
        const char* name;
        bool refused;
        int typed;
        QString stored;  // what the file holds after
    };
    // The order of the cases matters, as both use the same settings file. The first stores 3. The
    // second sets 4 while the file refuses it, so the list shows 4 columns but the file still
    // holds 3, the count the next opening would find.
    const Case cases[] = {{"taken", false, 3, u"3"_qs}, {"refused", true, 4, u"3"_qs}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fCustMast* w = open(false);
        combo(w, u"cmbSyubetu"_qs)->setListIndex(1);
        const QString dat = AppEnv::nativePath(SettingsPaths::sysDatFile(QString()));
        std::optional<RefusedSettingsFile> refused;
        if (c.refused)
            refused.emplace(dat);
        TestDialogs::whenModal<dColumnsSet>([&c](dColumnsSet* d) {
            auto* none = d->findChild<VbCheckBox*>(u"Check1"_qs);
            if (none->value() == 1)
                none->click();
            d->findChild<VbTextBox*>(u"Text1"_qs)->setText(QString::number(c.typed));
            QTest::mouseClick(d->findChild<QPushButton*>(u"cmdOk"_qs), Qt::LeftButton);
        });
        boxes.clear();
        showPagesOf(button(w, u"pbSyubetu"_qs, 0));
        QTest::mouseClick(button(w, u"pbSyubetu"_qs, 0), Qt::LeftButton);
        EXPECT_EQ(w->ofgTokusen->ColumnCount(), c.typed);
        // The refusal is ended before the file is read back, so the check sees the stored value
        // and not the effect of the refusal.
        refused.reset();
        EXPECT_EQ(SettingsFile(SettingsPaths::sysDatFile(QString())).readText(u"CheckCols-5"_qs, u"Tokusen1"_qs, u"none"_qs),
                  c.stored);
        ASSERT_EQ(boxes.size(), c.refused ? 1 : 0) << boxes.join(u'\n').toStdString();
        if (c.refused)
            EXPECT_TRUE(boxes[0].contains(u"ErrNumber：75"_qs)) << boxes[0].toStdString();
        EXPECT_TRUE(w->isEnabled());
    }
}

// After the column count of the 特選 and 特色 lists the list has the keyboard focus.
TEST_F(CustWish, TheCheckListHasTheFocusAfterTheColumnCount) {
    fCustMast* w = open(false);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    for (const auto& [buttons, grid] : {std::pair{u"pbSyubetu", u"fgTokusen"}, std::pair{u"pbTokusyoku", u"fgTokusyoku"}}) {
        SCOPED_TRACE(QString::fromUtf16(buttons).toStdString());
        showPagesOf(w->ctl<QWidget>(QString::fromUtf16(grid)));
        expectTheListFocusedAfterTheColumnCount(w, button(w, QString::fromUtf16(buttons), 0),
                                                w->ctl<QWidget>(QString::fromUtf16(grid)));
    }
}

// The enlarged list closed by its close box is unloaded: a tick by hand on another list
// after its check-all turns that list's undo button off.
TEST_F(CustWish, AHandTickAfterTheEnlargedListsCloseBoxTurnsUndoOff) {
    fCustMast* w = open(false);
    struct Case {
        const char* what;
        // A pointer to a member lets one loop body serve both lists. Each list is ticked by hand
        // once while the other was the one shown enlarged, since the state left by an enlarged
        // list could disturb either of them.
        cVFCheckGrid* fCustMast::*list;
        const char16_t* buttons;   // of the list ticked by hand
        const char16_t* enlarged;  // the buttons of the list shown enlarged
    };
    const Case cases[] = {
        {"特選 after 特色", &fCustMast::ofgTokusen, u"pbSyubetu", u"pbTokusyoku"},
        {"特色 after 特選", &fCustMast::ofgTokusyoku, u"pbTokusyoku", u"pbSyubetu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cVFCheckGrid* list = w->*c.list;
        list->Clear();
        QPushButton* undo = button(w, QString::fromUtf16(c.buttons), 3);
        button(w, QString::fromUtf16(c.buttons), 2)->click();  // check all: undo on
        ASSERT_EQ(list->ShortCheckCode(), u"111"_qs);
        ASSERT_TRUE(undo->isEnabled());
        button(w, QString::fromUtf16(c.enlarged), 1)->click();
        ASSERT_TRUE(dVFCheckWin2::loaded());
        TestWindows::pressCloseBox(&dVFCheckWin2::instance());
        // Deletions asked for with deleteLater wait for the event loop, which a test body does not
        // return to. They are carried out here, so that the check for a loaded form sees the state
        // after the close.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(mShellKt::IsFormLoaded(u"dVFCheckWin2"_qs));
        // The space key switches the selected first entry, so 111 becomes 011. It goes through the
        // grid's own key handling, unlike an emitted signal, and undo is on beforehand because of
        // the check-all.
        list->SelectAt(0, 0);
        QTest::keyClick(list->SourceVSFlexGridL(), Qt::Key_Space);  // a tick by hand
        EXPECT_EQ(list->ShortCheckCode(), u"011"_qs);
        EXPECT_FALSE(undo->isEnabled());
    }
}

TEST_F(CustWish, EnterLeavesTheListsAlongTheTabsAndATabChangeClosesTheEnlargedList) {
    fCustMast* w = open(false);
    // Key 13 is Enter. It leads from the last condition list to the service-management tab and
    // from the list there back to the first wish tab. The key is set again before the second
    // signal, so that it carries Enter whatever the first handler left in the variable.
    int key = 13, shift = 0;
    emit w->ofgTokusyoku->ExitFocus(key, shift);
    EXPECT_EQ(w->hopeTabs()->currentIndex(), 10);
    EXPECT_TRUE(w->ctl(u"frCustmerAdmin"_qs)->isVisible());
    // focusWidget names the child of this window that would get the keys, so this check does not
    // depend on the window being the active one.
    EXPECT_EQ(w->focusWidget(), w->ctl(u"fgCustmer"_qs));
    key = 13;
    emit w->ofgCustmer->ExitFocus(key, shift);
    EXPECT_EQ(w->hopeTabs()->currentIndex(), 0);
    EXPECT_FALSE(w->ctl(u"frCustmerAdmin"_qs)->isVisible());
    EXPECT_EQ(w->focusWidget(), w->ctl(u"TxKyaku"_qs));

    // The enlarged list is not modal: the click returns with the form still loaded and the button
    // usable. A tab change has to close it, as it would otherwise stay open over the inputs of
    // another wish.
    button(w, u"pbSyubetu"_qs, 1)->click();
    EXPECT_TRUE(mShellKt::IsFormLoaded(u"dVFCheckWin2"_qs));
    EXPECT_TRUE(button(w, u"pbSyubetu"_qs, 1)->isEnabled());
    w->hopeTabs()->setCurrentIndex(1);
    EXPECT_FALSE(mShellKt::IsFormLoaded(u"dVFCheckWin2"_qs));
}

// Text typed into an editable list that is no entry leaves the list on its entry: the
// condition reset and a kind change empty it all the same.
TEST_F(CustWish, ResetsEmptyTextTypedIntoTheEditableLists) {
    fCustMast* w = open(false);
    QList<VbComboBox*> typed;
    // The kind and the 徒歩/距離 list are left out because the reset is meant to keep them. The
    // minimum count below guards against a search that finds no lists and lets the loops pass
    // without checking anything.
    for (VbComboBox* c : w->ctl<QWidget>(u"frmKomoku"_qs)->findChildren<VbComboBox*>())
        if (c->isEditable() && c->objectName() != u"cmbSyubetu" && c->objectName() != u"cmbType")
            typed << c;
    ASSERT_GE(typed.size(), 8);
    const std::function<void()> resets[] = {
        [w] { w->ctl<QPushButton>(u"pbJyokenReset"_qs)->click(); },
        [w] { combo(w, u"cmbSyubetu"_qs)->setListIndex(combo(w, u"cmbSyubetu"_qs)->listIndex() == 0 ? 1 : 0); },
    };
    for (int i = 0; i < 2; ++i) {
        for (VbComboBox* c : typed)
            c->setEditText(u"987"_qs);
        resets[i]();
        for (VbComboBox* c : typed)
            EXPECT_EQ(c->currentText(), QString()) << i << ' ' << c->objectName().toStdString();
    }
    cCustMatch wish;
    w->InputToCustMatch(wish);
    EXPECT_EQ(wish.strType, QString());
    EXPECT_EQ(wish.strBuild1, QString());
}

// The building-age frame is captioned 築年数 with 築 in front of its box, and the
// condition reset button reads " リセット".
TEST_F(CustWish, TheAgeFrameAndTheResetButtonCarryTheirCaptions) {
    fCustMast* w = open(false);
    QStringList texts;
    for (auto* label : w->ctl<QWidget>(u"frRequest"_qs, 9)->findChildren<QLabel*>())
        texts << label->text();
    for (const QString& caption : {u"築年数"_qs, u"築"_qs, u"年以内"_qs}) {
        SCOPED_TRACE(caption.toStdString());
        EXPECT_TRUE(texts.contains(caption)) << texts.join(u'|').toStdString();
    }
    EXPECT_EQ(w->ctl<QPushButton>(u"pbJyokenReset"_qs)->text(), u" リセット"_qs);
}

// Each kind has its own set of frames, strip colour, cost caption and list width. The master rows
// are inserted before the form is opened, so that they are there when it fills its lists.
TEST_F(CustWish, TheKindShowsItsConditionFramesCaptionsAndCheckLists) {
    db.execute(u"INSERT INTO ランクマスタ (切替フラグ,番号,ランク名称,表示順位) VALUES (6,901,'試験マンション',1)"_qs);
    db.execute(u"INSERT INTO ランクマスタ (切替フラグ,番号,ランク名称,表示順位) VALUES (22,902,'試験平置き',1)"_qs);
    db.execute(u"INSERT INTO 特選マスタ (切替フラグ,特選No,特選名称,表示順番) VALUES (2,1,'屋根付き',1)"_qs);
    ConfigSetting.EvaluationFunction = 0;
    fCustMast* w = open(false);
    const auto shownFrames = [w] {
        QList<int> shown;
        // isHidden tells whether the frame itself was hidden. isVisible would also depend on the
        // windows and pages around it.
        for (int i = 0; i < 12; ++i)
            if (!w->ctl<QWidget>(u"frRequest"_qs, i)->isHidden())
                shown << i;
        return shown;
    };
    const auto twips = [](int px) { return px * TwipsPerPixel; };
    struct Case {
        int kind;
        QList<int> frames;
        unsigned strip;
        const char16_t* cost;
        bool parking;
        bool wide;
    };
    // The form opens on kind 0, so that kind comes last: each row is then a real change of the
    // list and runs the change handler.
    const Case cases[] = {
        {2, {0, 1, 2, 3, 4, 6, 7, 10, 11}, 0xFFC0C0, u"管理費込", false, true},
        {1, {0, 1, 2, 3, 4, 6, 8, 9, 10, 11}, 0xC0E0FF, u"管理費込", false, false},
        {0, {0, 1, 2, 3, 4, 5, 7, 8, 9, 10}, 0xC0FFC0, u"共益費込", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        combo(w, u"CobKindroom"_qs)->setText(u"試験マンション"_qs);
        box(w, u"txtKakaku1"_qs)->setText(u"5"_qs);
        // A type, a rent and a tick are set before every change, so that the empty values checked
        // afterwards come from the change of kind and not from an untouched form.
        w->ofgTokusen->setCheckCode(u"1"_qs + QString(199, u'0'));
        combo(w, u"cmbSyubetu"_qs)->setListIndex(c.kind);
        EXPECT_EQ(shownFrames(), c.frames);
        EXPECT_EQ(VbControl::backColor(w->ctl<QWidget>(u"picSyubetu"_qs)), c.strip);
        EXPECT_EQ(w->ctl<VbCheckBox>(u"ChkKyoeki"_qs)->text(), QString::fromUtf16(c.cost));
        EXPECT_EQ(!w->ctl<QWidget>(u"ChkParking"_qs)->isHidden(), c.parking);
        EXPECT_TRUE(w->ctl<QWidget>(u"frEvaluation"_qs)->isHidden());
        // the 種目 list gives its room to the 特選 list where it has no items
        auto* tokusen = w->ctl<QWidget>(u"frTokusen"_qs);
        EXPECT_EQ(w->ctl<QWidget>(u"frSyumoku"_qs)->isHidden(), c.wide);
        // The list frame grows to the left and keeps its right edge: 120 + 14880 and 2790 + 12210
        // both give 15000. The grid inside is 240 twips narrower than its frame in both layouts.
        EXPECT_EQ(twips(tokusen->x()), c.wide ? 120 : 2790);
        EXPECT_EQ(twips(tokusen->width()), c.wide ? 14880 : 12210);
        EXPECT_EQ(twips(w->ctl<QWidget>(u"fgTokusen"_qs)->width()), c.wide ? 14640 : 11970);
        EXPECT_EQ(w->ofgSyumoku->CheckCode(), u"00"_qs);
        // every condition empty, the type list of the kind showing its empty entry
        EXPECT_EQ(box(w, u"txtKakaku1"_qs)->text(), QString());
        EXPECT_EQ(w->ofgTokusen->CheckCode(), QString(200, u'0'));
        EXPECT_EQ(combo(w, u"CobKindroom"_qs)->listIndex(), 0);
        // The 試験平置き row carries flag 22 and must be offered for kind 2 and for no other. Entry 0
        // is the empty one, so a real hit has an index above 0.
        EXPECT_EQ(combo(w, u"CobKindroom"_qs)->findText(u"試験平置き"_qs) > 0, c.kind == 2);
    }

    // 評価点 follows the setting; another index shows the common frames only and keeps
    // caption and colour; the lists keep their lock state
    ConfigSetting.EvaluationFunction = 1;
    combo(w, u"cmbSyubetu"_qs)->setListIndex(1);
    EXPECT_FALSE(w->ctl<QWidget>(u"frEvaluation"_qs)->isHidden());
    w->ofgTokusen->setEnabled(false);
    // The value is set directly and the update called by hand, because no entry of the list leads
    // there. Frames 0 to 4 and 10 are those shared by all three kinds above. Colour and caption
    // stay as kind 1 left them.
    w->HopeSyubetu = -1;
    w->SyubetuChangeInit();
    EXPECT_EQ(shownFrames(), (QList<int>{0, 1, 2, 3, 4, 10}));
    EXPECT_EQ(VbControl::backColor(w->ctl<QWidget>(u"picSyubetu"_qs)), 0xC0E0FFu);
    EXPECT_EQ(w->ctl<VbCheckBox>(u"ChkKyoeki"_qs)->text(), u"管理費込"_qs);
    EXPECT_TRUE(w->ctl<QWidget>(u"frSyumoku"_qs)->isHidden());
    // The 特選 list alone was disabled by hand, yet all three lists must be disabled after the
    // update.
    for (cVFCheckGrid* list : {w->ofgSyumoku, w->ofgTokusen, w->ofgTokusyoku})
        EXPECT_FALSE(list->Enabled());

    // the reset button keeps the kind and the 徒歩/距離 choice
    combo(w, u"cmbSyubetu"_qs)->setListIndex(0);
    combo(w, u"cmbType"_qs)->setListIndex(1);
    combo(w, u"cmbWalkDisctance"_qs)->setText(u"300"_qs);
    w->ctl<QPushButton>(u"pbJyokenReset"_qs)->click();
    EXPECT_EQ(combo(w, u"cmbSyubetu"_qs)->listIndex(), 0);
    EXPECT_EQ(combo(w, u"cmbType"_qs)->listIndex(), 1);
    EXPECT_EQ(combo(w, u"cmbWalkDisctance"_qs)->text(), QString());
    // ConfigSetting is global and TearDown does not reset this field, so it is put back here for
    // the tests that follow.
    ConfigSetting.EvaluationFunction = 0;
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

} // namespace
