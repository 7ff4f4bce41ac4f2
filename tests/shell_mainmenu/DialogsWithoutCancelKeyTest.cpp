// The program's dialogs that have a cancel button but no cancel key: Esc, pressed where the
// dialog puts the focus, neither closes the dialog nor runs its cancel button (and so asks
// nothing); the button and the close box stay the ways out.

#include "MainMenuFixture.h"

#include <QDialog>
#include <QPointer>
#include <functional>
#include <memory>

#include "core/accounts/dPassChg.h"
#include "core/accounts/dSVPassInp.h"
#include "core/accounts/dSVPassSet.h"
#include "core/accounts/fAccountCustomer.h"
#include "core/accounts/fUserInput.h"
#include "core/dialogs/dColumnsSet.h"
#include "core/dialogs/dFontSet.h"
#include "core/dialogs/dItemsEdit.h"
#include "core/shellkt/mShellKt_db.h"
#include "customer/datasets/fCustSelectEx.h"
#include "image/dPageSel.h"
#include "image/panorama/dEGGSet.h"
#include "mail/compose/fMailAddress.h"
#include "mail/fFolderMake.h"
#include "mail/settings/fMailSetCust.h"
#include "media/fEstDocSelect.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "property/commands/fEstKindChg.h"
#include "property/dRailEdit.h"
#include "property/fEstRailEx.h"
#include "settings/dOrderChg.h"
#include "settings/environment/fInfoWinEx.h"
#include "settings/fPlanMast.h"
#include "sheet/viewer/dDrawConv.h"
#include "sheet/viewer/dDrawSetEx.h"
#include "shell/startup/dExitBox.h"
#include "stepmail/custset/fRuleApply.h"
#include "stepmail/presend/fStpDateChg.h"
#include "stepmail/scenarios/fStpCategory.h"
#include "ui/grid/dColumnChooser.h"
#include "web/flash/cHpFlashManager.h"
#include "webui/flash/fHpFlashSet.h"

namespace {

// Runs a table of dialogs through one loop: each is built by its factory, shown without a modal
// loop, made active, sent Esc, checked and put away before the next one is built. The fixture
// supplies an open main database, which the rule dialog needs, on top of the menu fixture that
// records message boxes. A dialog owned by the test is deleted after its turn, while a shared
// instance is only hidden.
class DialogsWithoutCancelKey : public MainMenuTest {
protected:
    void SetUp() override {
        MainMenuTest::SetUp();
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
    }
    // The database closes before the base fixture is taken down. Deferred deletions are sent last,
    // and explicitly, because no event loop runs afterwards to carry them out, and the base
    // teardown may have queued some.
    void TearDown() override {
        mShellKt::CloseObjects(db);
        MainMenuTest::TearDown();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ldb::Database db;
};

TEST_F(DialogsWithoutCancelKey, EscClosesNothingAndAsksNothing) {
    // The recordset and the flash manager are locals declared before the table because factories
    // capture them by reference; both outlive the dialogs built from them, and the recordset is
    // gone before TearDown closes the database.
    ldb::Recordset rules = db.openRecordset(QStringLiteral("SELECT * FROM ルールマスタ"), ldb::RecordsetKind::Snapshot);
    cHpFlashManager flash;
    const struct {
        const char* name;
        std::function<QDialog*()> make;  // a dialog of the program's own, shown by the test
        bool shared = false;             // the program's one instance: hidden again, not deleted
    } cases[] = {
        {"dExitBox", [] { return new dExitBox; }},
        {"dPassChg", [] { return new dPassChg; }},
        {"dSVPassInp", [] { return new dSVPassInp; }},
        {"dSVPassSet", [] { return new dSVPassSet; }},
        {"fUserInput", [] { return new fUserInput; }},
        {"dColumnsSet", [] { return &dColumnsSet::instance(); }, true},
        {"dFontSet", [] { return &dFontSet::instance(); }, true},
        {"dItemsEdit", [] { return new dItemsEdit; }},
        {"fCustSelectEx", [] { return new fCustSelectEx; }},
        {"dMultiPageSel", [] { return new dMultiPageSel; }},
        {"dEGGSet", [] { return new dEGGSet; }},
        {"fMailAddress", [] { return new fMailAddress; }},
        {"fFolderMake", [] { return &fFolderMake::instance(); }, true},
        {"fMailSetCust", [] { return new fMailSetCust; }},
        {"fEstDocSelect", [] { return new fEstDocSelect; }},
        {"fEstKindChg", [] { return new fEstKindChg; }},
        {"dRailEdit", [] { return new dRailEdit; }},
        {"dOrderChg", [] { return new dOrderChg; }},
        {"dDrawConv", [] { return new dDrawConv; }},
        {"fRuleApply", [&] { return new fRuleApply(db, rules, QStringLiteral("1"), QStringLiteral("山田")); }},
        {"fStpDateChg", [] { return new fStpDateChg; }},
        {"fHpFlashSet", [&] { return new fHpFlashSet(flash); }},
        {"fAccountCustomer", [] { return new fAccountCustomer; }},
        {"fEstRailEx", [] { return new fEstRailEx; }},
        {"fInfoWinEx", [] { return new fInfoWinEx; }},
        {"fPlanMast", [] { return new fPlanMast; }},
        {"dDrawSetEx", [] { return new dDrawSetEx; }},
        {"fStpCategory", [] { return new fStpCategory; }},
        {"dColumnChooser", [] { return new dColumnChooser; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The guarded pointer turns null if Esc destroys the dialog, so the check below can tell
        // that from a mere hide without touching freed memory.
        QPointer<QDialog> dialog = c.make();
        dialog->show();
        dialog->activateWindow();
        // Without an active window there may be no focus widget, and the key would not start where
        // a user's key would.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        // Forgets messages raised while the dialog opened; what is counted below comes from Esc
        // alone.
        boxes.clear();
        // A key the focus widget ignores travels up through its parents to the dialog, whose
        // default handling of Esc is to reject. With no focus widget the key goes straight to the
        // dialog.
        QWidget* focus = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : dialog;
        QTest::keyClick(focus, Qt::Key_Escape);
        QApplication::processEvents();
        // Fatal, since the following lines dereference the pointer.
        ASSERT_FALSE(dialog.isNull()) << "Esc unloaded the dialog";
        EXPECT_TRUE(dialog->isVisible()) << "Esc closed the dialog";
        EXPECT_TRUE(boxes.isEmpty()) << "Esc asked: " << (boxes.isEmpty() ? "" : boxes[0].prompt.toStdString());
        dialog->hide();
        // Shared entries return the address of an instance the program owns, so deleting one here
        // would break its next use.
        if (!c.shared)
            delete dialog.data();
    }
}

} // namespace
