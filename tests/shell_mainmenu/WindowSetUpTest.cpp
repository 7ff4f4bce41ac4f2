// What the windows' set-up gives them alike, window by window, on the real windows opened
// the way the program opens them: the program's icon, drop-down lists that open with the
// Down key and drop 16 lines, and the captions written in Latin letters.
#include "WindowSetUpFixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <functional>

#include "agent/fAgentMastEx.h"
#include "agent/fAgentPrint.h"
#include "core/accounts/fAccountManage.h"
#include "core/shellkt/CustomerWindows.h"
#include "core/shellkt/mShellKt_db.h"
#include "customer/datasets/fCustSelectEx.h"
#include "datamaint/fDBDel.h"
#include "datamaint/overlap/fEstOverlap.h"
#include "exchange/csv/fCsvOutSet.h"
#include "flyer/fAdvIconEx.h"
#include "flyer/fAdvPrint.h"
#include "flyer/fAdvView.h"
#include "mail/compose/fMailAddress.h"
#include "mail/compose/fMailAddressRequest.h"
#include "mail/fFolderMake.h"
#include "matching/list/fCustList.h"
#include "platform/controls/VbComboBox.h"
#include "property/inputchk/fInfoInputChk.h"
#include "schedule/master/fSchedular.h"
#include "settings/environment/fInfoWinEx.h"
#include "shell/mainmenu/FeatureWindows.h"
#include "support/TopLevelWindows.h"
#include "ui/FormIcon.h"
#include "webui/HpWindowRequests.h"
#include "webui/appearance/fHpColor.h"
#include "webui/settings/fInfoHp.h"
#include "webui/settings/fMailFormSetting.h"

namespace {

// Takes one table of windows through a single check, where a row switches on the parts that apply
// to its window: icon, drop-down lists, Down key and captions. The row's opener builds or opens
// the window and calls checkWindow while it is alive; closeOpened then clears the ownerless
// windows left over before the next row. Some rows construct their window directly, others go
// through the menu's buttons or the registry. A separate test covers the opposite case for
// captions: a standard Qt button has to keep its Japanese text although the buttons named in the
// table read "Cancel".
struct SetUpCase {
    const char* window;
    WindowOpener open;
    bool icon = false;
    bool lists = false;             // every drop-down list drops 16 lines below its box
    QStringList downOpens = {};     // lists that open with the Down key ("*": every VbComboBox)
    QStringList cancelButtons = {}; // buttons captioned "Cancel"
    QStringList cancelTexts = {};   // labels that name the button 『Cancel』
};

// Uses EXPECT nearly throughout, so that one run reports all the differences of a window. The
// exception is a missing cancel button, which would be dereferenced next and so ends the check of
// this window.
void checkWindow(QWidget& w, const SetUpCase& c) {
    const std::string name = c.window;
    if (c.icon)
        EXPECT_TRUE(carriesProgramIcon(w)) << name;
    if (c.lists) {
        // Covers plain QComboBox lists as well, whereas the Down key part is limited to
        // VbComboBox, the type that has extendedUI.
        const auto combos = w.findChildren<QComboBox*>();
        EXPECT_FALSE(combos.isEmpty()) << name;
        for (QComboBox* combo : combos) {
            EXPECT_EQ(combo->maxVisibleItems(), 16) << name << " " << combo->objectName().toStdString();
            // Belongs with the line count above: in a style that lays the popup over the box, Qt
            // ignores maxVisibleItems for a list that is not editable, so 16 alone would prove
            // nothing.
            EXPECT_TRUE(dropsBelow(*combo)) << name << " " << combo->objectName().toStdString();
        }
    }
    QList<VbComboBox*> downOpens;
    // A row that leaves downOpens empty takes the other branch, collects nothing, and both loops
    // over the collected lists do nothing.
    if (c.downOpens == QStringList{QStringLiteral("*")}) {
        downOpens = w.findChildren<VbComboBox*>();
        EXPECT_FALSE(downOpens.isEmpty()) << name;
    } else {
        for (const QString& n : c.downOpens) {
            auto* combo = w.findChild<VbComboBox*>(n);
            EXPECT_NE(combo, nullptr) << name << " " << n.toStdString();
            // A list that was not found is already reported; leaving it out keeps null pointers
            // away from the loops below.
            if (combo)
                downOpens << combo;
        }
    }
    for (VbComboBox* combo : downOpens)
        EXPECT_TRUE(combo->extendedUI()) << name << " " << combo->objectName().toStdString();
    // Down on an enabled one of them drops its list (16 lines where the lists are set up).
    for (VbComboBox* combo : downOpens) {
        // A disabled list takes no key and an empty one shows no popup, so the search moves on to
        // the next.
        if (!combo->isEnabled() || combo->count() == 0)
            continue;
        QTest::keyClick(combo, Qt::Key_Down);
        EXPECT_TRUE(combo->view()->isVisible()) << name << " " << combo->objectName().toStdString();
        combo->hidePopup();
        // One opened list is enough, as the setting itself was read from every list above.
        break;
    }
    for (const QString& b : c.cancelButtons) {
        auto* button = w.findChild<QPushButton*>(b);
        ASSERT_NE(button, nullptr) << name << " " << b.toStdString();
        EXPECT_EQ(button->text(), QStringLiteral("Cancel")) << name;
    }
    for (const QString& text : c.cancelTexts) {
        // The sentence may stand on any label of the window, so a failure is reported only after
        // all of them have been compared.
        bool found = false;
        for (QLabel* label : w.findChildren<QLabel*>())
            found = found || label->text() == text;
        EXPECT_TRUE(found) << name << " " << text.toStdString();
    }
}

TEST_F(WindowSetUp, EachWindowCarriesItsIconListsAndCaptions) {
    // The two sentences differ only in how their last word is written, ください against 下さい. Labels
    // are compared by their whole text, so neither can stand in for the other and the window must
    // show both.
    const QString frameCancel = QStringLiteral("キャンセルしたい場合は下の　『Cancel』　ボタンをクリックしてください。");
    const QString ruleCancel = QStringLiteral("キャンセルしたい場合は下の　『Cancel』　ボタンをクリックして下さい。");
    // A false flag or an empty list means that the part is not checked for this window, not that
    // the window lacks it. The fSchedular row, for example, checks its lists and the Down key and
    // says nothing about its icon.
    const SetUpCase cases[] = {
        {"fAccountManage", made<fAccountManage>([] { return new fAccountManage; }), true},
        {"fAgentMastEx", fromMenu<fAgentMastEx>("pbAgent"), true},
        {"fAgentPrint", made<fAgentPrint>([] { return new fAgentPrint; }), true},
        {"fMailFormSetting", made<fMailFormSetting>([] { return new fMailFormSetting; }), true},
        {"fAdvIconEx", made<fAdvIconEx>([] { return new fAdvIconEx(0, nullptr); }), true},
        {"fAdvView", made<fAdvView>([] { return new fAdvView(nullptr); }), true},
        {"fInfoInputChk", made<fInfoInputChk>([] { return new fInfoInputChk(nullptr); }), true, true, {u"*"_qs}},
        {"fEstOverlap", made<fEstOverlap>([] { return new fEstOverlap(nullptr); }), true},
        {"fDBDel", fromMenu<fDBDel>("pbDataMainte"), true, true, {u"*"_qs}},
        {"fInfoWinEx",
         [](WindowSetUp& t, const std::function<void(QWidget&)>& check) {
             std::unique_ptr<fInfoWinEx> w(new fInfoWinEx);
             // The unique_ptr owns the window, so closing it must not delete it as well.
             w->setAttribute(Qt::WA_DeleteOnClose, false);
             ASSERT_TRUE(w->Form_Load(t.mainMenu()));
             check(*w);
         },
         true},
        {"fCustSelectEx", made<fCustSelectEx>([] { return new fCustSelectEx; }), true},
        {"fAdvPrint", fromMenu<fAdvPrint>("pbChirashi"), true, true},
        {"fSchedular", fromMenu<fSchedular>("pbSchedul"), false, true, {u"*"_qs}},
        {"fCustList", requested<fCustList>(fCustListRequest{}), false, true},
        {"fInfoHp", requested<fInfoHp>(fInfoHpRequest{}), false, true, {u"cboArea"_qs, u"CobEnsen"_qs}},
        {"fHpColor", requested<fHpColor>(fHpColorRequest{}), false, true, {u"*"_qs}},
        {"fCsvOutSet",
         [](WindowSetUp&, const std::function<void(QWidget&)>& check) {
             // The lists flag would demand 16 lines of every list in the window. Here only
             // cmbFields is held to that, so the opener checks it itself before passing the window
             // on for the Down key.
             std::unique_ptr<fCsvOutSet> w(fCsvOutSet::open(FeatureRequest{}, fCsvOutSetRequest{.TableName = u"T_取扱物件"_qs}));
             ASSERT_NE(w, nullptr);
             auto* fields = w->findChild<QComboBox*>(u"cmbFields"_qs);
             ASSERT_NE(fields, nullptr);
             EXPECT_EQ(fields->maxVisibleItems(), 16);
             EXPECT_TRUE(dropsBelow(*fields));
             check(*w);
         },
         false, false, {u"cmbFields"_qs}},
        {"fMailAddress",
         [](WindowSetUp& t, const std::function<void(QWidget&)>& check) {
             bool seen = false;
             // Set before the request, because the hook is called while the registry call is still
             // running; the flag shows afterwards that it was.
             fMailAddress::setShowHook([&](fMailAddress& w) {
                 seen = true;
                 check(w);
             });
             QWidget* none = nullptr;
             WindowRegistry::open(FeatureRequest{.menu = t.mainMenu()}, fMailAddressRequest{}, none);
             EXPECT_TRUE(seen);
         },
         false, false, {}, {u"pbCancel"_qs}, {frameCancel, ruleCancel}},
        {"fFolderMake", [](WindowSetUp&, const std::function<void(QWidget&)>& check) { check(fFolderMake::instance()); },
         false, false, {}, {u"pbCancel"_qs}},
    };
    for (const SetUpCase& c : cases) {
        SCOPED_TRACE(c.window);
        // Windows already present are spared by the clean-up. closeOpened also shows and enables
        // the menu again, so a row that disabled it does not affect the next.
        const auto before = TestWindows::topLevel<QWidget>();
        c.open(*this, [&c](QWidget& w) { checkWindow(w, c); });
        closeOpened(before);
    }
}

// Qt's own dialog buttons keep the texts of the program's language.
TEST_F(WindowSetUp, QtsOwnButtonsKeepTheirJapaneseTexts) {
    QMessageBox box;
    // The button exists as soon as it is set, so its text can be read without showing the box.
    box.setStandardButtons(QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("キャンセル"));
}

} // namespace
