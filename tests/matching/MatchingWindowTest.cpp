// The matching window opened through the window registry as its openers open it:
// the run over chosen wishes, the set-up from the settings, placement, the wish
// preview, closing back to the owner, the forced list and the registration of
// matched rows in the sent list.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QToolButton>
#include <QTest>
#include <QTextEdit>

#include "HandEntryKeys.h"
#include "core/config/ConfigSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/config/WindowPlacement.h"
#include "core/dialogs/dProgressBox.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/mShellKt_db.h"
#include "customer/viewer/fCustDisp.h"
#include "matching/window/fCustMatch.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "matching/wish/fKibouPrev.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbError.h"
#include "support/ControlKey.h"
#include "support/ForcedFailure.h"
#include "support/QueryRows.h"
#include "support/RefusedSettings.h"
#include "support/TempAppFolder.h"
#include "ui/grid/cVFCheckGrid.h"
#include "support/TopLevelWindows.h"
#include "ui/Twips.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

#include "MatchingWindowFixture.h"

namespace {

// Stands in for the widget that opens the window. Each callback appends its own name to calls, so
// a test can check which callbacks ran and in what order. The argument of ReloadSchedul is not
// kept.
class OwnerSpy : public QWidget, public IMatchingOwner {
public:
    void ReloadMail() override { calls << QStringLiteral("ReloadMail"); }
    void ReloadSchedul(bool) override { calls << QStringLiteral("ReloadSchedul"); }
    void RcpHtyLstSet() override { calls << QStringLiteral("RcpHtyLstSet"); }
    QStringList calls;
};

// Builds a wish of kind 0 limited by rent alone. A limit of -1 leaves that end open: rentWish(-1,
// 100000) takes the rents 50,000 and 80,000, while rentWish(70000, -1) takes 80,000 and 120,000.
cCustMatch rentWish(double low, double high) {
    cCustMatch w;
    w.lngSyubetu = 0;
    w.dblPay1 = low;
    w.dblPay2 = high;
    return w;
}

// Fills the database with a small fixed stock and prepares a request for customer 7. Tests change
// the wishes, the request or the settings first and then call open(), so the window is built with
// those values.
class MatchingWindow : public MatchingWindowFixture<OwnerSpy> {
protected:
    // The clock stands still at this moment, which is why the registration tests can expect the
    // literal date 16/06/14.
    MatchingWindow() : MatchingWindowFixture(QDateTime(QDate(2016, 6, 14), QTime(10, 0))) {}

    void SetUp() override {
        // The base set-up has to run first: it opens db, which the inserts below use, and resets
        // the settings to their defaults.
        MatchingWindowFixture::SetUp();
        // current properties 101..104 (104 already sent), one other-class property 201
        addProperty(u"T_取扱物件", 101, QStringLiteral("A-101"), 50000);
        // The rents differ so that a wish can pick out single properties by its limits: 50,000,
        // 80,000, 120,000 and 60,000 for 101 to 104.
        addProperty(u"T_取扱物件", 102, QStringLiteral("A-102"), 80000);
        addProperty(u"T_取扱物件", 103, QStringLiteral("A-103"), 120000);
        addProperty(u"T_取扱物件", 104, QStringLiteral("A-104"), 60000);
        addProperty(u"T_不要物件", 201, QStringLiteral("B-201"), 70000, 1);
        // The row belongs to customer 7, the customer of the request below. It puts 104 in the
        // sent list and keeps it out of the matched list, although its rent of 60,000 fits many of
        // the wishes used here.
        db.execute(QStringLiteral("INSERT INTO 送信済みリスト (顧客番号,物件番号,物件名) VALUES (7,104,'送った物件')"));
        // The request shares this array with the fixture, so a test can fill (*wishes)[n] after
        // set-up and the request carries the change.
        wishes = std::make_shared<WishArray>();
        request.Wishes = wishes;
        request.Customer = MatchingCustomer{7, QStringLiteral("山田"), QStringLiteral("メモ"), QStringLiteral("佐藤"),
                                            QStringLiteral("Ａ")};
        request.CustCode = QStringLiteral("C-7");
        request.CustOffice = QStringLiteral("会社");
        request.CustSection = QStringLiteral("部署");
    }
    // Adds a property of kind 0 with 25.5㎡ and 12.5 evaluation points; tests rely on these fixed
    // values for the cell texts and the stored points. The table name is joined into the statement
    // because SQL cannot bind an identifier; the other varying values are bound.
    void addProperty(const char16_t* table, qint64 no, const QString& code, double rent, int cls = 0) {
        db.execute(QStringLiteral("INSERT INTO ") + QString::fromUtf16(table) +
                       QStringLiteral(" (物件番号,物件コード,物件名,種別,物件分類,賃料,面積㎡,住所1,評価点) VALUES (?,?,?,0,?,?,25.5,'東京都',12.5)"),
                   {no, code, QStringLiteral("物件") + QString::number(no), cls, rent});
    }

    // Looks the column up by its key, so the tests do not depend on the order of the columns.
    static QString text(FlexGrid* g, int row, const QString& key) { return g->TextMatrix(row, g->ColIndex(key)); }
    // Starts at row 1 because row 0 holds the headings; a grid without matches has Rows() == 1 and
    // gives an empty list.
    static QStringList column(FlexGrid* g, const QString& key) {
        QStringList out;
        for (int r = 1; r < g->Rows(); ++r)
            out << text(g, r, key);
        return out;
    }

    std::shared_ptr<WishArray> wishes;
};

// ---- the run

TEST_F(MatchingWindow, RunListsEachPropertyOnceUnderItsLowestChosenWishWithoutSentOnes) {
    (*wishes)[0] = rentWish(-1, 100000);   // 101, 102 (104 sent)
    (*wishes)[1] = rentWish(100000, -1);   // 103, but Matching 2 does not take part
    (*wishes)[2] = rentWish(70000, -1);    // 102 again, 103
    // Only the value 1 lets a wish take part. 102 with its rent of 80,000 fits the first and the
    // third wish and is listed once, under 1; 103 fits the second and the third and is listed
    // under 3, since the second has the value 2.
    request.Matching = {1, 2, 1, 0, 0, 0, 0, 0, 0, 0};
    fCustMatch* w = open();
    FlexGrid* m = w->matchList();
    EXPECT_EQ(column(m, QStringLiteral("No")), (QStringList{"101", "102", "103"}));
    EXPECT_EQ(column(m, QStringLiteral("希望")), (QStringList{"1", "1", "3"}));
    // Column 0 carries the running row number, not data of the property.
    EXPECT_EQ(m->TextMatrix(3, 0), QStringLiteral("3"));
    EXPECT_EQ(text(m, 1, QStringLiteral("面積")), QStringLiteral("25.5㎡"));
    EXPECT_EQ(text(m, 1, QStringLiteral("賃料")), QStringLiteral("50,000円"));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lbMatchCount"))->text(), QStringLiteral("3件"));
    EXPECT_EQ(column(w->sendList(), QStringLiteral("No")), QStringList{"104"});
    EXPECT_TRUE(messages.isEmpty());
    // the one-property re-test of a wish
    EXPECT_TRUE(w->MatchWish(0, 101));
    // MatchWish takes the wish index from zero and the property number. The rent of 103 is
    // 120,000, above the first wish's limit of 100,000.
    EXPECT_FALSE(w->MatchWish(0, 103));
}

TEST_F(MatchingWindow, WishWithoutConditionAddsNothingAndComplexWishIsWarnedAndSkipped) {
    (*wishes)[0].lngSyubetu = 0;           // the kind alone is no condition here
    (*wishes)[1] = rentWish(-1, 100000);
    (*wishes)[1].strAddress = QString();
    // Forty times AND in the address makes this wish too complex to run. Its rent limit alone
    // would have listed 101 and 102, so their absence from the result shows that the whole wish
    // was skipped and not just its address.
    for (int i = 0; i < 40; ++i)
        (*wishes)[1].strAddress += QStringLiteral("AND");
    (*wishes)[2] = rentWish(100000, -1);
    // All ten wishes take part, the untouched ones included. The single message expected below
    // therefore also shows that empty wishes are passed over silently, and 103 shows that the run
    // goes on after the warning.
    request.Matching.fill(1);
    fCustMatch* w = open();
    EXPECT_EQ(column(w->matchList(), QStringLiteral("No")), QStringList{"103"});
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("検索条件が複雑すぎます！！\r\n検索条件を減らしてください"));
}

TEST_F(MatchingWindow, NoWishGivesZeroCountWithoutMessage) {
    request.Matching.fill(1);
    fCustMatch* w = open();
    // The one row left is the heading row.
    EXPECT_EQ(w->matchList()->Rows(), 1);
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lbMatchCount"))->text(), QStringLiteral("0件"));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(MatchingWindow, ThePublicationIconsHaveTheirLegends) {
    fCustMatch* w = open();
    const std::pair<const char16_t*, const char16_t*> legends[] = {
        {u"HPOPEN", u"：HP未公開物件"}, {u"HOUSE", u"：メール公開物件"}, {u"MEMBER", u"：会員物件"}};
    for (int i = 0; i < 3; ++i) {
        auto* picture = w->findChild<QLabel*>(QStringLiteral("imgLegend%1").arg(i));
        auto* text = w->findChild<QLabel*>(QStringLiteral("labLegend%1").arg(i));
        // Both pointers are used right after this, so the test has to stop here if either label is
        // missing.
        ASSERT_TRUE(picture && text) << i;
        // The direct parent is checked, so a legend nested in a further container inside
        // frmDescript would fail.
        for (QWidget* legend : {static_cast<QWidget*>(picture), static_cast<QWidget*>(text)})
            EXPECT_EQ(legend->parentWidget()->objectName(), QStringLiteral("frmDescript")) << i;
        EXPECT_EQ(text->text(), QString::fromUtf16(legends[i].second));
        // QPixmap has no comparison by content, so both sides are turned into images and compared
        // pixel by pixel.
        EXPECT_EQ(picture->pixmap().toImage(), fCustMatch::IconPicture(QString::fromUtf16(legends[i].first)).toImage());
    }
    delete w;
}

// The members of the control arrays are named name(index); the ribbons and frames by
// their own names, each in the frame that holds it.
TEST_F(MatchingWindow, ArraysRibbonsAndFramesCarryTheirNames) {
    fCustMatch* w = open();
    // Climbs through all the ancestors, so a control in an inner container of the frame counts as
    // held by it. The control's own name is not looked at.
    const auto inFrame = [](const QWidget* c, const QString& frame) {
        for (const QWidget* p = c->parentWidget(); p; p = p->parentWidget())
            if (p->objectName() == frame)
                return true;
        return false;
    };
    const struct {
        const char* name;
        const char* frame;  // the frame that holds it
        const char16_t* caption;
    } cases[] = {{"opHpUp(0)", "frmAppearChange", u"全て"},
                 {"opHpUp(1)", "frmAppearChange", u"一般公開のみ"},
                 {"opHpUp(2)", "frmAppearChange", u"メール公開のみ"},
                 {"opHpUp(3)", "frmAppearChange", u"会員公開のみ"},
                 {"opHpUp(4)", "frmAppearChange", u"ラフ公開のみ"},
                 {"rbnSelectMail(0)", "frmSend", u"通常"},
                 {"rbnSelectMail(1)", "frmSend", u"商談中"},
                 {"rbnSelectMail(2)", "frmSend", u"成約済"},
                 {"rbnSelectMail(3)", "frmSend", u"部屋止め"},
                 {"rbnSelectMail(4)", "frmSend", u"賃料変更"},
                 {"RbnAllSend", "frmMacth", u"全送信"},
                 {"RbnAllRept", "frmSend", u"全再送"},
                 {"txDeadLine", "frP1d", nullptr}};
    for (const auto& c : cases) {
        auto* control = w->findChild<QWidget*>(QString::fromLatin1(c.name));
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_TRUE(inFrame(control, QString::fromLatin1(c.frame))) << c.name;
        // txDeadLine comes without a caption. It must not reach the cast to a button, whose result
        // is used without a null check.
        if (c.caption)
            EXPECT_EQ(qobject_cast<QAbstractButton*>(control)->text(), QString::fromUtf16(c.caption)) << c.name;
    }
    EXPECT_TRUE(w->findChild<QRadioButton*>(QStringLiteral("opHpUp(0)"))->isChecked());
    EXPECT_TRUE(w->findChild<QAbstractButton*>(QStringLiteral("rbnSelectMail(0)"))->isChecked());
    delete w;
}

// The mail kinds are ribbons: push-style toggles, one down at a time; a click on another
// releases the pressed one, the pressed one is light cyan and the others pale yellow.
TEST_F(MatchingWindow, TheMailKindsAreRibbonsThePressedOneLightCyan) {
    fCustMatch* w = open();
    w->show();
    // The window has to be on screen: isVisible() is false for the children of a window that is
    // not shown, and the clicks and colours are to be those of a laid-out window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    const auto ribbon = [w](int i) { return w->findChild<QToolButton*>(QStringLiteral("rbnSelectMail(%1)").arg(i)); };
    // The colour of a ribbon's face, away from its caption and picture.
    const auto face = [](QToolButton* b) { return b->grab().toImage().pixelColor(3, 3); };
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(ribbon(i), nullptr) << i;
        EXPECT_TRUE(ribbon(i)->isCheckable()) << i;
        EXPECT_TRUE(ribbon(i)->isVisible()) << i;
    }
    EXPECT_TRUE(ribbon(0)->isChecked());
    // The second 0 clicks the ribbon that is already down. It has to stay down, whereas a lone
    // checkable button would be released by that click.
    for (int pressed : {3, 1, 4, 0, 0}) {
        QTest::mouseClick(ribbon(pressed), Qt::LeftButton);
        QApplication::processEvents();
        // All five are checked after every click, so a ribbon that stays pressed beside the new
        // one is found.
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(QStringLiteral("pressed %1, ribbon %2").arg(pressed).arg(i).toStdString());
            EXPECT_EQ(ribbon(i)->isChecked(), i == pressed);
            EXPECT_EQ(face(ribbon(i)), i == pressed ? QColor(0x80, 0xFF, 0xFF) : QColor(0xFC, 0xFA, 0x9C));
        }
    }
    delete w;
}

TEST_F(MatchingWindow, CodeModeHidesNumberColumnOtherwiseCodeColumn) {
    for (int mode : {0, 1}) {
        // Set before open(), so that the window is built under this mode: 0 shows No and hides
        // 物件コード, 1 does the reverse, in both grids alike.
        ConfigSetting.BCodeMode = std::int16_t(mode);
        fCustMatch* w = open();
        for (FlexGrid* g : {w->matchList(), w->sendList()}) {
            EXPECT_EQ(g->ColHidden(g->ColIndex(QStringLiteral("No"))), mode == 1);
            EXPECT_EQ(g->ColHidden(g->ColIndex(QStringLiteral("物件コード"))), mode == 0);
        }
        // The window goes before the next round, so that the next open() builds one under the
        // other mode.
        delete w;
    }
}

TEST_F(MatchingWindow, TheEvaluationColumnShowsOnlyWhileTheEvaluationFunctionIsOn) {
    // The value 2 is there to show that only exactly 1 counts as on; a plain test for non-zero
    // would show the column.
    for (int on : {0, 1, 2}) {
        SCOPED_TRACE(on);
        ConfigSetting.EvaluationFunction = std::int16_t(on);
        fCustMatch* w = open();
        for (FlexGrid* g : {w->matchList(), w->sendList()}) {
            // Makes sure the column exists and is not the row number column 0 before its hidden
            // state is asked for.
            ASSERT_GT(g->ColIndex(QStringLiteral("評価点")), 0);
            EXPECT_EQ(g->ColHidden(g->ColIndex(QStringLiteral("評価点"))), on != 1);
        }
        delete w;
    }
}

TEST_F(MatchingWindow, EnterPastTheImageKindsWalksOnInTheWindowsOrder) {
    fCustMatch* w = open();
    auto* kinds = w->findChild<QWidget*>(QStringLiteral("fgGazou"));
    kinds->setFocus();
    // QWidget::focusWidget() gives the window's own focus child even while the window is not the
    // active one, so these checks do not depend on the desktop.
    ASSERT_EQ(w->focusWidget(), kinds);
    // Shift+Enter on the first kind leaves the list backwards
    QTest::keyClick(kinds, Qt::Key_Return, Qt::ShiftModifier);
    // pbFuyou is the control before the list in the window's order. Enter without Shift would move
    // forward through the kinds instead.
    EXPECT_EQ(w->focusWidget(), w->findChild<QWidget*>(QStringLiteral("pbFuyou")));
}

// ---- opening, set-up and closing

TEST_F(MatchingWindow, FirstOpeningAtOriginWithMinimumSizeAndMinimisedOpensNormal) {
    // Set-up left a default placement in the table, so this is the case of a window that has no
    // stored position or size yet.
    fCustMatch* w = open();
    EXPECT_EQ(w->pos(), QPoint(0, 0));
    EXPECT_EQ(w->frameGeometry().size(), QSize(1000, 700));  // the outer window
    // The first window is closed before the table entry is written, so the close cannot disturb
    // the placement that the second opening reads.
    w->close();
    QCoreApplication::processEvents();
    // The placement is kept in twips, hence the factor: 1100 * TwipsPerPixel comes back as 1100
    // pixels of width. The last value, 1, is the minimised state, which the opening must not take
    // over, or the window would come up as an icon.
    WindowStateTable[fCustMatch::kWindowEntry] = {15 * TwipsPerPixel, 20 * TwipsPerPixel, 1100 * TwipsPerPixel,
                                                  800 * TwipsPerPixel, 1};
    w = open();
    EXPECT_FALSE(w->windowState() & Qt::WindowMinimized);
    EXPECT_EQ(w->size(), QSize(1100, 800));
}

// At the opening size every named control of the crowded option row shows its texts whole.
TEST_F(MatchingWindow, ControlsOfTheOptionRowKeepTheirSizeAtTheOpeningSize) {
    fCustMatch* w = open();
    // This is the smallest size the window opens with, so the option row has the least room here.
    w->resize(1000, 700);
    QApplication::processEvents();
    for (const char* name : {"cmbMailType"}) {
        SCOPED_TRACE(name);
        auto* c = w->findChild<QComboBox*>(QString::fromLatin1(name));
        ASSERT_NE(c, nullptr);
        // A layout short of room can squeeze a combo box below its size hint. The loop after this
        // also compares the width with each single entry, so no text of the list is wider than the
        // box.
        EXPECT_GE(c->width(), c->sizeHint().width());
        for (int i = 0; i < c->count(); ++i)
            EXPECT_GT(c->width(), c->fontMetrics().horizontalAdvance(c->itemText(i))) << i;
    }
}

// Captions and names of the header, the FAX sheet option and the colour panel.
TEST_F(MatchingWindow, HeaderFaxAndColourControlsCarryTheirNamesAndCaptions) {
    fCustMatch* w = open();
    const std::pair<const char*, const char16_t*> cases[] = {
        {"lblKyakuNo", u"顧客番号"},   {"lblCustCode", u"顧客コード"}, {"chkMakeZumen", u"図面も印刷"},
        {"lblbunrui(0)", u"通常"},     {"lblbunrui(1)", u"商談中"},    {"lblbunrui(2)", u"削除済"},
        {"lblbunrui(3)", u"成約済"},   {"lblbunrui(4)", u"部屋止め"},  {"lblbunrui(5)", u"賃料変更"},
    };
    for (const auto& [name, caption] : cases) {
        QWidget* c = w->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(c, nullptr) << name;
        // Read through the text property, which labels and check boxes both have, so the table can
        // mix the two without casts.
        EXPECT_EQ(c->property("text").toString(), QString::fromUtf16(caption)) << name;
    }
    // The colour boxes and their buttons run over the same indices 0 to 5 as the lblbunrui
    // captions above.
    for (int i = 0; i < 6; ++i) {
        EXPECT_NE(w->findChild<QWidget*>(QStringLiteral("picColor(%1)").arg(i)), nullptr) << i;
        EXPECT_NE(w->findChild<QWidget*>(QStringLiteral("pbColor(%1)").arg(i)), nullptr) << i;
    }
    // each caption shows with its tab's box
    auto* tabs = w->findChild<QTabBar*>(QStringLiteral("ssatb"));
    // Goes to tab 1 first and then back to 0, so each caption is seen both shown and hidden.
    for (int tab : {1, 0}) {
        tabs->setCurrentIndex(tab);
        // isVisibleTo(w) tells whether the label would show if w did, so the result depends on the
        // tab and not on whether the window is on screen.
        EXPECT_EQ(w->findChild<QWidget*>(QStringLiteral("lblKyakuNo"))->isVisibleTo(w), tab == 0);
        EXPECT_EQ(w->findChild<QWidget*>(QStringLiteral("lblCustCode"))->isVisibleTo(w), tab == 1);
    }
}

// The forced-matching button opens and closes its panel with the focus taken out of it
// first: closed, the focus rests on the window's out-of-sight box.
TEST_F(MatchingWindow, TheForcedPanelClosesWithTheFocusOnTheOutOfSightBox) {
    fCustMatch* w = open();
    auto* button = w->findChild<QPushButton*>(QStringLiteral("pbEstNumSet"));
    ASSERT_NE(button, nullptr);
    // The first click opens the panel and puts the focus in its number box. That makes the second
    // click meaningful, since the focus then has to leave a control that is about to be hidden.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(w->focusWidget(), w->findChild<QWidget*>(QStringLiteral("txtBukkenQuick")));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(w->findChild<QWidget*>(QStringLiteral("ssEstNumSet"))->isVisible());
    EXPECT_EQ(w->focusWidget(), w->findChild<QWidget*>(QStringLiteral("dmy")));
}

// The appearance filter and the list print take the focus out of the window's controls
// before their panel opens or closes: it rests on the out-of-sight box both times.
TEST_F(MatchingWindow, TheAppearanceAndPrintPanelsMoveTheFocusToTheOutOfSightBox) {
    fCustMatch* w = open();
    QWidget* dmy = w->findChild<QWidget*>(QStringLiteral("dmy"));
    ASSERT_NE(dmy, nullptr);
    for (const char* name : {"pbAppearChange", "pbPrint"}) {
        SCOPED_TRACE(name);
        auto* button = w->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr);
        // The focus is set to another control before each click. Otherwise dmy could still hold it
        // from the click before, and the check would pass without the button having moved it.
        w->findChild<QWidget*>(QStringLiteral("txtBukkenQuick"))->setFocus();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(w->focusWidget(), dmy);
        w->findChild<QWidget*>(QStringLiteral("txtBukkenQuick"))->setFocus();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(w->focusWidget(), dmy);
    }
}

// Every drop-down list of the window opens with the down arrow and drops 16 lines.
TEST_F(MatchingWindow, EveryDropDownListOpensWithTheDownArrow) {
    fCustMatch* w = open();
    for (const char* name : {"CombKibo", "CombPaperSize", "CombPattern", "ComGyosya", "CombSortMode", "cmbCompulsion",
                             "CobRank", "cmbMailType"}) {
        SCOPED_TRACE(name);
        auto* c = w->findChild<VbComboBox*>(QString::fromLatin1(name));
        ASSERT_NE(c, nullptr);
        // In this mode the down arrow opens the list instead of stepping to the next entry; the
        // key test below tries it on CombKibo.
        EXPECT_TRUE(c->extendedUI());
        EXPECT_EQ(c->maxVisibleItems(), 16);
    }
    w->show();
    auto* wishes = w->findChild<VbComboBox*>(QStringLiteral("CombKibo"));
    // The index is remembered because the arrow key must only open the list. If it stepped as
    // well, opening the list would change the chosen wish unnoticed.
    const int before = wishes->currentIndex();
    wishes->setFocus();
    QTest::keyClick(wishes, Qt::Key_Down);
    EXPECT_TRUE(wishes->view()->isVisible());
    EXPECT_EQ(wishes->currentIndex(), before);
    // The popup is closed again so that it is not left open when tear-down deletes the window.
    wishes->hidePopup();
}

TEST_F(MatchingWindow, SettingsChooseCustomerTabAndDeleteButton) {
    // Both settings are set before the opening: CCodeMode chooses the tab with the customer code,
    // DeleteMode shows the delete button. The second half repeats the opening with both at 0, so
    // neither result can be a mere default.
    ConfigSetting.CCodeMode = 1;
    ConfigSetting.DeleteMode = 1;
    fCustMatch* w = open();
    EXPECT_EQ(w->findChild<QTabBar*>(QStringLiteral("ssatb"))->currentIndex(), 1);
    EXPECT_TRUE(w->findChild<QPushButton*>(QStringLiteral("pbSendDelete"))->isVisibleTo(w));
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("TxName"))->text(), QStringLiteral("山田"));
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("txtCustCode"))->text(), QStringLiteral("C-7"));
    // The window has to be deleted before the settings change, so that the second open() sets up a
    // window from the new values.
    delete w;
    ConfigSetting.CCodeMode = 0;
    ConfigSetting.DeleteMode = 0;
    w = open();
    EXPECT_EQ(w->findChild<QTabBar*>(QStringLiteral("ssatb"))->currentIndex(), 0);
    EXPECT_FALSE(w->findChild<QPushButton*>(QStringLiteral("pbSendDelete"))->isVisibleTo(w));
}

TEST_F(MatchingWindow, WishPreviewCaptionAndText) {
    (*wishes)[9] = rentWish(50000, 90000);
    fCustMatch* w = open();
    // Index 9 is the tenth wish, the slot filled above, and the caption counts from one in
    // full-width digits: 第１０.
    w->findChild<QComboBox*>(QStringLiteral("CombKibo"))->setCurrentIndex(9);
    w->findChild<QPushButton*>(QStringLiteral("ssKibouPrev"))->click();
    // The preview is one shared window and not a child found through w; the fixture unloads it at
    // tear-down.
    fKibouPrev* prev = fKibouPrev::shared();
    EXPECT_EQ(prev->windowTitle(), QStringLiteral("第１０希望条件表示"));
    const QString t = prev->txtKibou()->toPlainText();
    EXPECT_TRUE(t.startsWith(QStringLiteral("＊＊＊＊＊＊＊＊　お客様の希望された条件　＊＊＊＊＊＊＊＊"))) << t.toStdString();
    // The amounts carry the program's full-width yen sign, never a backslash.
    EXPECT_TRUE(t.contains(QStringLiteral("＊　賃料 : ￥50,000～￥90,000"))) << t.toStdString();
    EXPECT_FALSE(t.contains(u'\\')) << t.toStdString();
}

TEST_F(MatchingWindow, WishPreviewShowsAnErrorInsteadOfFailing) {
    fCustMatch* w = open();
    // Dropped only after the window is open, so that the failure falls into the preview and not
    // into the opening. The click must end in one error box instead of an exception that leaves
    // the handler.
    db.execute(QStringLiteral("DROP TABLE B_間取マスタ"));
    w->findChild<QComboBox*>(QStringLiteral("CombKibo"))->setCurrentIndex(0);
    w->findChild<QPushButton*>(QStringLiteral("ssKibouPrev"))->click();
    ASSERT_EQ(titles, QStringList{QStringLiteral("エラー情報")});
    EXPECT_TRUE(messages.at(0).startsWith(QStringLiteral("ErrNo："))) << messages.at(0).toStdString();
}

TEST_F(MatchingWindow, ClosingRestoresListQueryAndCallsOwnerBack) {
    // CustListQuery is global state which the window may change while open. Its value at the
    // opening is the one that has to be back after the close.
    CustListQuery = ListQuery{QStringLiteral("SELECT * FROM 顧客マスタ"), QStringLiteral("ASC"), QStringLiteral("氏名フリガナ")};
    // Hidden beforehand, so that a visible owner at the end can only come from the close.
    owner.hide();
    fCustMatch* w = open();
    CustListQuery.Sql = QStringLiteral("changed");
    // With this flag set, the close is expected to call ReloadSchedul first and RcpHtyLstSet after
    // it; ReloadMail must not be called.
    w->schedulesMade = true;
    w->close();
    EXPECT_EQ(CustListQuery.Sql, QStringLiteral("SELECT * FROM 顧客マスタ"));
    EXPECT_EQ(owner.calls, (QStringList{"ReloadSchedul", "RcpHtyLstSet"}));
    EXPECT_TRUE(owner.isVisible());
}

// The mobile count box takes digits only, also from a drop or a paste, and the count
// stored at the close is a number.
TEST_F(MatchingWindow, TheMobileCountBoxKeepsDigitsOnly) {
    fCustMatch* w = open();
    auto* box = w->findChild<QLineEdit*>(QStringLiteral("txtPhMailCount"));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->acceptDrops());
    box->setFocus();
    // The stored count is selected so that the typed 3 replaces it; without this the digit would
    // be added to the old text.
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("3"));
    ASSERT_EQ(box->text(), QStringLiteral("3"));
    // a text dropped onto the box, as the drag-and-drop system delivers it
    QMimeData dragged;
    dragged.setText(QStringLiteral("abc"));
    const QPoint at = box->rect().center();
    // The events are sent to the box directly, so its own handling is tried even though it accepts
    // no drops. A drag enter goes first, as in a real drag.
    QDragEnterEvent enter(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &drop);
    // The text is refused as a whole: the letter spoils it, so the 7 is not taken either and the
    // box stays at 3.
    box->insert(QStringLiteral("x7"));  // the middle-button paste inserts the selection
    EXPECT_EQ(box->text(), QStringLiteral("3"));
    w->close();
    // The file is read only after the close, which is when the count is written.
    const SettingsFile dat(SettingsPaths::sysDatFile());
    EXPECT_EQ(dat.readText(QStringLiteral("PhMail"), QStringLiteral("MailCount"), QString()), QStringLiteral("3"));
}

// The mobile count box takes digits and Backspace as typed keys: Ctrl+A selects all, so
// typing replaces the count; cut, paste and undo do nothing.
TEST_F(MatchingWindow, TheMobileCountBoxDropsTheEditKeysButSelectAll) {
    fCustMatch* w = open();
    auto* box = w->findChild<QLineEdit*>(QStringLiteral("txtPhMailCount"));
    ASSERT_NE(box, nullptr);
    box->setText(QStringLiteral("2"));
    // Both texts the helper returns must be 85: the 2 set above is gone, so select-all worked, and
    // no other edit key brought it back or added to it.
    EXPECT_EQ(editKeysInADigitBox(box), (QStringList{QStringLiteral("85"), QStringLiteral("85")}));
    w->close();
}

// The typed mobile count at the close while the settings file refuses it: told once.
TEST_F(MatchingWindow, ARefusedMobileCountIsToldAtTheClose) {
    fCustMatch* w = open();
    auto* box = w->findChild<QLineEdit*>(QStringLiteral("txtPhMailCount"));
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("4"));
    // Messages from before the close are dropped, so that the count below covers the close alone.
    messages.clear();
    {
        // The file refuses writes only while this object lives, so the close has to happen inside
        // the braces. Tear-down then works with a normal file again.
        const RefusedSettingsFile refused(AppEnv::nativePath(SettingsPaths::sysDatFile()));
        w->close();
    }
    // Counts just the messages that contain 75. Exactly one is expected, so the refusal is neither
    // swallowed nor told a second time.
    ASSERT_EQ(messages.filter(QStringLiteral("75")).size(), 1) << messages.join(u'/').toStdString();
}

TEST_F(MatchingWindow, ClosingFromCustomerListCallsNothing) {
    // A non-zero value tells the window that it was opened from the customer list; the callbacks
    // expected in the test before this one must then stay out.
    request.CustListLoad = -1;
    fCustMatch* w = open();
    w->close();
    EXPECT_TRUE(owner.calls.isEmpty());
}

TEST_F(MatchingWindow, ReleasingSelectAllKeepsDrawingTicked) {
    fCustMatch* w = open();
    auto* all = w->findChild<QPushButton*>(QStringLiteral("rbnAllSelect"));
    all->click();
    EXPECT_EQ(all->text(), QStringLiteral("全解除"));
    // The code has one character for each of the 27 picture kinds, 1 for a ticked one. After the
    // release, the fourth character alone is still 1: 0001 followed by 23 zeros.
    EXPECT_EQ(w->sendPictureKinds()->CheckCode(), QString(27, u'1'));
    all->click();
    EXPECT_EQ(all->text(), QStringLiteral("全選択"));
    EXPECT_EQ(w->sendPictureKinds()->CheckCode(), QStringLiteral("0001") + QString(23, u'0'));
    EXPECT_EQ(w->matchList()->ColComboList(w->matchList()->ColIndex(QStringLiteral("物件種別"))),
              QStringLiteral("#0;居住用|#1;事業用|#2;駐車場"));
}

TEST_F(MatchingWindow, SendMarksCycleAndKeepOrdersWithoutGaps) {
    (*wishes)[0] = rentWish(-1, 200000);     // 101, 102, 103
    request.Matching[0] = 1;
    fCustMatch* w = open();
    FlexGrid* m = w->matchList();
    // Joins mark and order of each row, so one comparison shows both: 送信|1番目 is the first to be
    // sent, and a lone bar is a row with neither.
    const auto marks = [&](FlexGrid* g) {
        QStringList out;
        for (int r = 1; r < g->Rows(); ++r)
            out << text(g, r, QStringLiteral("送信")) + u'|' + text(g, r, QStringLiteral("送信順番"));
        return out;
    };
    // a real click on the first row's mark cell
    const QRect cellRect = m->visualRect(m->model()->index(0, m->ColIndex(QStringLiteral("送信")) - 1));
    QTest::mouseClick(m->viewport(), Qt::LeftButton, {}, cellRect.center());
    w->ToggleMatchMark(2);
    EXPECT_EQ(marks(m), (QStringList{"送信|1番目", "送信|2番目", "|"}));
    w->ToggleMatchMark(1);                   // 送信 -> 不要: the gap closes
    EXPECT_EQ(marks(m), (QStringList{"不要|", "送信|1番目", "|"}));
    w->ToggleMatchMark(3);
    EXPECT_EQ(marks(m), (QStringList{"不要|", "送信|1番目", "送信|2番目"}));
    w->ToggleMatchMark(1);                   // 不要 -> empty
    // Changes the class of 101 only in the grid. The next click has to go straight from empty to
    // 不要 and skip 送信.
    m->setTextMatrix(1, m->ColIndex(QStringLiteral("分類")), QStringLiteral("1"));
    w->ToggleMatchMark(1);                   // another class is only ever 不要
    EXPECT_EQ(marks(m), (QStringList{"不要|", "送信|1番目", "送信|2番目"}));
    QString numbers;
    // The return value names the list the numbers come from: 1 for the matched list, 2 for the
    // sent list, as the next test shows. The 不要 row 101 is left out of the numbers.
    EXPECT_EQ(w->GetSendRowNumbers(numbers), 1);
    EXPECT_EQ(numbers, QStringLiteral("102,103"));

    FlexGrid* s = w->sendList();             // 104
    w->ToggleSendMark(1);
    EXPECT_EQ(marks(s), QStringList{"再送|1番目"});
    w->ToggleSendMark(1);
    EXPECT_EQ(marks(s), QStringList{"|"});   // no 削除 while DeleteMode is 0
    // Changed while the window is open, so the mark cycle has to read the setting at each click.
    // The cycle is now empty, 再送, 削除, empty; 削除 carries no order.
    ConfigSetting.DeleteMode = 1;
    w->ToggleSendMark(1);
    w->ToggleSendMark(1);
    EXPECT_EQ(marks(s), QStringList{"削除|"});
    w->ToggleSendMark(1);
    EXPECT_EQ(marks(s), QStringList{"|"});
}

// Mail and FAX sends take every marked row, one a filter hid included (the filter keeps
// the marks; only the print leaves hidden rows out).
TEST_F(MatchingWindow, MarkedRowsAFilterHidAreStillCountedForSending) {
    (*wishes)[0] = rentWish(-1, 200000);     // 101, 102, 103; sent list 104
    request.Matching[0] = 1;
    fCustMatch* w = open();
    FlexGrid* m = w->matchList();
    for (int r = 1; r <= 3; ++r)
        w->ToggleMatchMark(r);
    // Hides the row directly in the grid, with its mark left in place, which is the state a filter
    // leaves behind.
    m->setRowHidden(2, true);
    QString numbers;
    EXPECT_EQ(w->GetSendRowNumbers(numbers), 1);
    EXPECT_EQ(numbers, QStringLiteral("101,102,103"));
    for (int r = 1; r <= 3; ++r)
        w->ToggleMatchMark(r);               // 送信 -> 不要
    FlexGrid* s = w->sendList();
    w->ToggleSendMark(1);
    s->setRowHidden(1, true);
    // Emptied so that the numbers of the first call cannot be mistaken for a result of the second.
    numbers.clear();
    EXPECT_EQ(w->GetSendRowNumbers(numbers), 2);  // the matched list has no 送信 left
    EXPECT_EQ(numbers, QStringLiteral("104"));
}

// ---- forced list

class ForcedList : public MatchingWindow {
protected:
    // Goes through the box and the button, so the checks of the add button run. setText bypasses
    // the key filter as a paste does, which lets a text such as 12x get as far as the button.
    void add(fCustMatch* w, const QString& entry) {
        auto* box = w->findChild<QLineEdit*>(QStringLiteral("txtBukkenQuick"));
        box->setText(entry);
        w->findChild<QPushButton*>(QStringLiteral("pbAdd"))->click();
    }
    QStringList entries(fCustMatch* w) {
        QStringList out;
        for (int i = 0; i < w->forcedList()->count(); ++i)
            out << w->forcedList()->item(i)->text();
        return out;
    }
};

TEST_F(ForcedList, LimitDuplicatesAndDigitsOnly) {
    fCustMatch* w = open();
    // Thirty different numbers fill the list to its limit without a message; the thirty-first is
    // refused and the list stays at 30.
    for (int i = 1; i <= 30; ++i)
        add(w, QString::number(i));
    EXPECT_TRUE(messages.isEmpty());
    add(w, QStringLiteral("31"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("追加できるのは30個までです。"));
    EXPECT_EQ(w->forcedList()->count(), 30);
    // The handler answers vbOK by default. It is switched to vbYes here so that the clearing of
    // the list is confirmed.
    answer = MsgBox::vbYes;
    w->findChild<QPushButton*>(QStringLiteral("pbClr"))->click();
    EXPECT_EQ(w->forcedList()->count(), 0);

    add(w, QStringLiteral("12x"));           // a pasted text with a letter
    add(w, QStringLiteral("   "));           // blanks only: nothing, no message
    EXPECT_EQ(w->forcedList()->count(), 0);

    // Typed keys: only digits reach the number box; Enter adds and empties it.
    auto* box = w->findChild<QLineEdit*>(QStringLiteral("txtBukkenQuick"));
    EXPECT_EQ(box->text(), QStringLiteral("   "));   // kept by the blank entry
    box->clear();
    // The letter in the middle is dropped while the digits around it stay, so 4a5 becomes 45. This
    // is the key filter at work, before the add button has anything to check.
    QTest::keyClicks(box, QStringLiteral("4a5"));
    EXPECT_EQ(box->text(), QStringLiteral("45"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(entries(w), QStringList{"45"});
    EXPECT_TRUE(box->text().isEmpty());
}

// Ctrl+Z (26) and Ctrl+Backspace (127) reach the entry box's filter as typed codes: a number
// takes digits only and refuses both; a code takes anything but the apostrophe, so both
// keep their meaning there (Ctrl+Backspace deletes the word, Ctrl+Z undoes).
TEST_F(ForcedList, TheEntryBoxRefusesCtrlZAndCtrlBackspaceForANumberOnly) {
    fCustMatch* w = open();
    auto* kind = w->findChild<QComboBox*>(QStringLiteral("cmbCompulsion"));
    auto* box = w->findChild<QLineEdit*>(QStringLiteral("txtBukkenQuick"));
    // Each case holds the index of the entry kind, a text valid for that kind, and whether the two
    // keys are refused: number 45 refuses them, code AB does not.
    expectHandEntryControlKeys(kind, box, {{0, "45", true}, {1, "AB", false}});
}

// Ctrl+Down moves the highlight with the current entry: 削除 deletes the entry the user moved to,
// never the one clicked before.
TEST_F(ForcedList, CtrlDownMovesTheHighlightAndDeleteTakesThatEntry) {
    fCustMatch* w = open();
    for (const char* e : {"101", "102", "103"})
        add(w, QString::fromLatin1(e));
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    // The button toggles the panel, so it is clicked only while the list is hidden; a click on an
    // open panel would close it.
    if (!w->forcedList()->isVisible())
        w->findChild<QPushButton*>(QStringLiteral("pbEstNumSet"))->click();  // the forced-matching panel
    QListWidget* list = w->forcedList();
    ASSERT_TRUE(list->isVisible());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    // In Qt's extended selection, Ctrl with an arrow moves the current item alone and leaves the
    // old one selected. Deletion would then take 101; here 103, two steps down, has to go.
    QTest::keyClick(list, Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(list, Qt::Key_Down, Qt::ControlModifier);
    ASSERT_EQ(list->currentRow(), 2);
    answer = MsgBox::vbYes;
    // Cleared so that messages.value(0) below is the question of the delete button, which must
    // speak of one entry, not of two.
    messages.clear();
    w->findChild<QPushButton*>(QStringLiteral("pbDel"))->click();
    EXPECT_EQ(messages.value(0), QStringLiteral("1個削除します。\nよろしいですか？"));
    EXPECT_EQ(entries(w), (QStringList{"101", "102"}));
}

TEST_F(ForcedList, CodeModeRefusesCaseDuplicatesAndSwitchingAsks) {
    fCustMatch* w = open();
    auto* kind = w->findChild<QComboBox*>(QStringLiteral("cmbCompulsion"));
    kind->setCurrentIndex(1);
    EXPECT_TRUE(messages.isEmpty());       // empty list: no question
    add(w, QStringLiteral("AB"));
    // Codes are compared without regard to case, so ab counts as the AB already in the list.
    add(w, QStringLiteral("ab"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("既に追加されています。"));
    EXPECT_EQ(entries(w), QStringList{"AB"});

    // A list with entries holds either numbers or codes, so changing the kind empties it after a
    // question. On cancel both the combo box and the list must be as before, or the box would show
    // a kind that does not fit the entries.
    answer = MsgBox::vbCancel;
    kind->setCurrentIndex(0);
    EXPECT_EQ(titles.last(), QStringLiteral("強制マッチング確認"));
    EXPECT_EQ(kind->currentIndex(), 1);
    EXPECT_EQ(entries(w), QStringList{"AB"});
    answer = MsgBox::vbOK;
    kind->setCurrentIndex(0);
    EXPECT_EQ(kind->currentIndex(), 0);
    EXPECT_TRUE(entries(w).isEmpty());
}

TEST_F(ForcedList, ReMatchAddsBothTablesWithWishZeroAndDropsUnlisted) {
    (*wishes)[0] = rentWish(-1, 60000);      // 101 (104 sent)
    request.Matching[0] = 1;
    fCustMatch* w = open();
    // One entry for each case: 101 is already matched and keeps its wish 1, 103 fits no chosen
    // wish and comes in with 0, 104 has been sent and stays out, and 201 comes from the other
    // table.
    for (const char* e : {"101", "103", "104", "201"})
        add(w, QString::fromLatin1(e));
    w->findChild<QPushButton*>(QStringLiteral("pbReMacth"))->click();
    FlexGrid* m = w->matchList();
    EXPECT_EQ(column(m, QStringLiteral("No")), (QStringList{"101", "103", "201"}));
    EXPECT_EQ(column(m, QStringLiteral("希望")), (QStringList{"1", "0", "0"}));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lbMatchCount"))->text(), QStringLiteral("3件"));

    // 103 leaves the hand list: its row goes, the wish row stays, rows renumbered
    m->setTextMatrix(3, m->ColIndex(QStringLiteral("送信順番")), QStringLiteral("2番目"));
    w->NextSendOrder = 3; // order 1 was given to a row that is gone
    // The entries are in the order they were added, so index 1 is 103.
    w->forcedList()->item(1)->setSelected(true);
    answer = MsgBox::vbYes;
    w->findChild<QPushButton*>(QStringLiteral("pbDel"))->click();
    // The rebuild drops the row of 103 and closes the gaps: 201 moves from row 3 to row 2, and its
    // order falls from 2番目 to 1番目 because no row holds the first order any more.
    w->BuildCompulsionQuery();
    EXPECT_EQ(column(m, QStringLiteral("No")), (QStringList{"101", "201"}));
    EXPECT_EQ(m->TextMatrix(2, 0), QStringLiteral("2"));
    EXPECT_EQ(text(m, 2, QStringLiteral("送信順番")), QStringLiteral("1番目"));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lbMatchCount"))->text(), QStringLiteral("2件"));
}

TEST_F(ForcedList, CodesReachTheQueryAsQuotedValues) {
    fCustMatch* w = open();
    w->findChild<QComboBox*>(QStringLiteral("cmbCompulsion"))->setCurrentIndex(1);
    // Written in lower case on purpose: it has to find the stored A-102.
    add(w, QStringLiteral("a-102"));
    // Joined into the statement as plain text, this entry would match every property. As a quoted
    // value it is only a code that nothing bears, so 102 stays the single result.
    add(w, QStringLiteral("x OR 1=1 --"));
    w->BuildCompulsionQuery();
    EXPECT_EQ(column(w->matchList(), QStringLiteral("No")), QStringList{"102"});
}

TEST_F(ForcedList, PastedCodesWithAnApostropheAreAddedAndPastedNumbersWithLettersSkipped) {
    // The doubled apostrophe is SQL's way to write one inside a literal; the stored code is
    // O'K-150.
    db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号,物件コード,物件名,種別,物件分類) VALUES (150,'O''K-150','荘',0,0)"));
    fCustMatch* w = open();
    add(w, QStringLiteral("12a"));
    EXPECT_TRUE(entries(w).isEmpty());
    // The list is still empty after the refused 12a, so the change of kind asks nothing and the
    // check for no messages holds.
    w->findChild<QComboBox*>(QStringLiteral("cmbCompulsion"))->setCurrentIndex(1);
    add(w, QStringLiteral("O'K-150"));
    w->findChild<QPushButton*>(QStringLiteral("pbReMacth"))->click();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(column(w->matchList(), QStringLiteral("No")), QStringList{"150"});
    EXPECT_EQ(column(w->matchList(), QStringLiteral("希望")), QStringList{"0"});
}

// ---- registration

class Registration : public MatchingWindow {
protected:
    // The limit of 200,000 lets in 101, 102 and 103, which with the heading makes four rows. The
    // tests address the rows by position: row 1 is 101, row 2 is 102, row 3 is 103.
    fCustMatch* openWithRows() {
        (*wishes)[0] = rentWish(-1, 200000);
        request.Matching[0] = 1;
        fCustMatch* w = open();
        EXPECT_EQ(w->matchList()->Rows(), 4);   // 101, 102, 103
        return w;
    }
    // Writes the mark straight into the cell, unlike ToggleMatchMark, so no order is given and a
    // test that needs the order counter sets it itself.
    void mark(fCustMatch* w, int row, const QString& m) {
        w->matchList()->setTextMatrix(row, w->matchList()->ColIndex(QStringLiteral("送信")), m);
    }
    QStringList sent(const QString& columns) {
        return queryRows(db, QStringLiteral("SELECT ") + columns +
                                 QStringLiteral(" FROM 送信済みリスト WHERE 物件番号<>104 ORDER BY 物件番号"));
    }
};

TEST_F(Registration, SelectionAndKindDecideRowsRankAndDates) {
    // The selection decides which marks are registered: 0 takes 不要 and 送信, 1 takes 不要 only, 5
    // takes neither. The kind decides the date column of a sent row: 0 fills 帯送信, 2 fills FAX送信. A
    // 不要 row gets the rank 不 and no date.
    struct Case { int selection, kind; QStringList rows; };
    const Case cases[] = {
        {0, 0, {"101|不||", "102||16/06/14|"}},
        {1, 0, {"101|不||"}},
        {0, 2, {"101|不||", "102|||16/06/14"}},
        {5, 0, {}},
    };
    for (const Case& c : cases) {
        // Rows registered in the round before would be left out of the next matching, and
        // openWithRows() would no longer find its three properties.
        db.execute(QStringLiteral("DELETE FROM 送信済みリスト WHERE 物件番号<>104"));
        fCustMatch* w = openWithRows();
        mark(w, 1, QStringLiteral("不要"));
        mark(w, 2, QStringLiteral("送信"));
        w->RegisterMatchResults(c.selection, c.kind);
        EXPECT_EQ(sent(QStringLiteral("物件番号,ランク,帯送信,FAX送信")), c.rows) << c.selection << c.kind;
        // Registering leaves the progress window open for its caller, who closes it through
        // RefreshSendList(). This loop does not refresh and therefore closes it by hand.
        dProgressBox::instance().CloseWindow();
        delete w;
    }
    fCustMatch* w = openWithRows();
    mark(w, 2, QStringLiteral("送信"));
    w->RegisterMatchResults(0, 0);
    // Customer and wish come from the request and the matched row. Rent and area are stored as the
    // grid shows them, with separators and units: 80,000円 and 25.5㎡.
    EXPECT_EQ(sent(QStringLiteral("顧客番号,顧客コード,氏名,会社_学校名,部署名,希望番号,物件種別,賃料,面積,案内")),
              QStringList{"7|C-7|山田|会社|部署|1|0|80,000円|25.5㎡|False"});
    EXPECT_EQ(w->findChild<QTextEdit*>(QStringLiteral("rtxtSend"))->toPlainText().trimmed(),
              QStringLiteral("000102 : 1 :  [ 送信 ] : 物件102"));
    // the caller's reload: the progress window closes, the registered row leaves the matched list
    w->RefreshSendList();
    EXPECT_FALSE(dProgressBox::isLoaded());
    EXPECT_EQ(column(w->matchList(), QStringLiteral("No")), (QStringList{"101", "103"}));
    EXPECT_EQ(column(w->sendList(), QStringLiteral("No")), (QStringList{"102", "104"}));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lbMatchCount"))->text(), QStringLiteral("2件"));
}

// The refresh drops the registered rows and their orders but keeps the marks of the
// others and the order counter: the callers that need it reset it themselves.
TEST_F(Registration, TheRefreshKeepsTheMarksAndTheOrderCounter) {
    fCustMatch* w = openWithRows();
    mark(w, 1, QStringLiteral("送信"));
    mark(w, 2, QStringLiteral("不要"));
    // Stands for two orders already given out. A refresh that reset the counter would show here as
    // another value.
    w->NextSendOrder = 3;
    w->RegisterMatchResults(1, 0);  // the 不要 row 102 only
    w->RefreshSendList();
    ASSERT_EQ(column(w->matchList(), QStringLiteral("No")), (QStringList{"101", "103"}));
    EXPECT_EQ(column(w->matchList(), QStringLiteral("送信")), (QStringList{"送信", ""}));
    EXPECT_EQ(w->NextSendOrder, 3);
}

TEST_F(Registration, ImageCodeSetsDatesBySlotOnlyAtTwentyEightCharacters) {
    // Holds the 28-character code of the pictures sent and the six date columns expected from it,
    // in the order of the query below.
    struct Case { QString code; QString dates; };
    const QString none(28, u'0');
    const auto with = [&](std::initializer_list<int> positions) {
        QString c = none;
        for (int s : positions)
            c[s] = u'1';
        return c;
    };
    // Several positions can share a column: 1 and 12 both date 間取送信. Position 10 dates none of the
    // six. Codes of 27 or 29 characters set no date at all, though every character in them is 1.
    const Case cases[] = {
        {with({0}), "16/06/14|||||"},
        {with({1}), "|16/06/14||||"},
        {with({12}), "|16/06/14||||"},
        {with({3}), "||16/06/14|||"},
        {with({27}), "|||16/06/14||"},
        {with({9}), "||||16/06/14|"},
        {with({10}), "|||||"},
        {QString(27, u'1'), "|||||"},
        {QString(29, u'1'), "|||||"},
    };
    for (const Case& c : cases) {
        db.execute(QStringLiteral("DELETE FROM 送信済みリスト WHERE 物件番号<>104"));
        fCustMatch* w = openWithRows();
        mark(w, 1, QStringLiteral("送信"));
        w->matchList()->setTextMatrix(1, w->matchList()->ColIndex(QStringLiteral("画像送信履歴コード")), c.code);
        // Kind 1 takes its dates from the picture code in the row, so 帯送信 stays empty in all the
        // cases.
        w->RegisterMatchResults(0, 1);
        EXPECT_EQ(sent(QStringLiteral("原紙送信,間取送信,図面送信,写真送信,地図送信,帯送信")), QStringList{c.dates})
            << c.code.toStdString();
        dProgressBox::instance().CloseWindow();
        delete w;
    }
}

TEST_F(Registration, EvaluationPointsOnlyWithTheFunctionOn) {
    for (int on : {0, 1}) {
        db.execute(QStringLiteral("DELETE FROM 送信済みリスト WHERE 物件番号<>104"));
        ConfigSetting.EvaluationFunction = std::int16_t(on);
        fCustMatch* w = openWithRows();
        mark(w, 1, QStringLiteral("送信"));
        w->RegisterMatchResults(0, 0);
        // 12.5 is the value addProperty gives each property. With the function off, 0 is stored
        // instead of the property's points.
        EXPECT_EQ(sent(QStringLiteral("評価点")), QStringList{on ? "12.5" : "0"});
        dProgressBox::instance().CloseWindow();
        delete w;
    }
}

TEST_F(Registration, FailureAtThirdRowWritesNothing) {
    fCustMatch* w = openWithRows();
    for (int r = 1; r <= 3; ++r)
        mark(w, r, QStringLiteral("送信"));
    // The insert of 103 fails after 101 and 102 have been written in the same run, so an empty
    // result below shows that those two were taken back as well.
    failWritesWhen(db, QStringLiteral("送信済みリスト"), "INSERT", QStringLiteral("NEW.物件番号=103"));
    EXPECT_THROW(w->RegisterMatchResults(0, 0), AppError);
    EXPECT_EQ(sent(QStringLiteral("物件番号")), QStringList{});
    // On a failure no caller gets to the refresh, so the registration itself has to close the
    // progress window. The log must stay empty too, as it would otherwise list rows that are not
    // in the table.
    EXPECT_FALSE(dProgressBox::isLoaded());
    EXPECT_TRUE(w->findChild<QTextEdit*>(QStringLiteral("rtxtSend"))->toPlainText().isEmpty());

    // a number cell that is no number fails the same way
    w->matchList()->setTextMatrix(2, w->matchList()->ColIndex(QStringLiteral("No")), QStringLiteral("1 OR 1=1"));
    // The bad cell is in row 2, so row 101 comes before it and must not remain either.
    EXPECT_THROW(w->RegisterMatchResults(0, 0), VbError);
    EXPECT_EQ(sent(QStringLiteral("物件番号")), QStringList{});
}

TEST_F(Registration, SentRowExistsAndLogLines) {
    EXPECT_TRUE(fCustMatch::SentRowExists(db, QStringLiteral("7"), QStringLiteral("104")));
    EXPECT_FALSE(fCustMatch::SentRowExists(db, QStringLiteral("7"), QStringLiteral("101")));
    // The text begins with the number of an existing row, but the whole of it has to be a number;
    // otherwise the answer is false.
    EXPECT_FALSE(fCustMatch::SentRowExists(db, QStringLiteral("7"), QStringLiteral("104 OR 1=1")));
    QTextEdit box;
    // The number is padded to six digits, so 12345 becomes 012345. With an empty wish, as in the
    // second call, its field is left out together with its separator.
    fCustMatch::AddSendLog(&box, QStringLiteral("12345"), QStringLiteral("1"), QStringLiteral("送信"), QStringLiteral("名"));
    fCustMatch::AddSendLog(&box, QStringLiteral("12"), QString(), QStringLiteral("不要"), QStringLiteral("名"));
    EXPECT_EQ(box.toPlainText(), QStringLiteral("012345 : 1 :  [ 送信 ] : 名\n000012 :  [ 不要 ] : 名\n"));
}

TEST_F(MatchingWindow, TheCustomerButtonOpensTheViewerOnTheShownCustomerOnly) {
    // The viewer reads the customer from this table, which set-up leaves without the customer 7
    // used in the request.
    db.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号,顧客種別,氏名) VALUES (7,0,'山田')"));
    // The viewer is opened through the window registry, so its factory has to be registered before
    // the click; the last line of the test takes it out again.
    fCustDisp::registerWindow();
    fCustMatch* w = open();
    ASSERT_NE(w, nullptr);
    const struct {
        const char* number;
        bool opens;
    } cases[] = {{"7", true}, {"0", false}, {"", false}};
    // The order matters: after 7 has opened the viewer, the clicks with 0 and with an empty number
    // must leave no visible viewer, not even the one from the first round.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        w->findChild<QLineEdit*>(QStringLiteral("TxKyakuNo"))->setText(QString::fromLatin1(c.number));
        w->findChild<QPushButton*>(QStringLiteral("pbCustDisp"))->click();
        QApplication::processEvents();
        // processEvents() does not carry out deferred deletions posted at this level, so they are
        // sent explicitly. A viewer waiting to be deleted would otherwise still be found by
        // loadedInstance().
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fCustDisp* viewer = fCustDisp::loadedInstance();
        ASSERT_EQ(viewer != nullptr && viewer->isVisible(), c.opens);
        if (viewer != nullptr && c.opens)
            EXPECT_EQ(viewer->ctl<VbTextBox>(QStringLiteral("txtKokyakuNo"))->text(), QStringLiteral("7"));
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    WindowRegistry::unregisterFactory(QStringLiteral("fCustDisp"));
}

} // namespace
