// GoogleTest entry shared by every test executable: a QApplication (offscreen
// unless a display is set) so that windows and timers work in tests, the system's
// tables declared in the schema registry as the start-up declares them, and the
// cheapest password-hash cost (account passwords and database verifiers alike) and
// the links between the feature folders installed as the program installs them; a
// message box asked for inside a write transaction fails the running test.
// Windows find a desktop larger than any of them (the offscreen screen is 800 x 600),
// so that only the tests of the screen's bounds set a screen's area. Qt's own texts are
// in Japanese, as the program's start loads them, the controls follow the program's input rules
// (ControlRules) and the allocator is set as the program sets it.
#include <QApplication>
#include <gtest/gtest.h>

#include "shell/mainmenu/FeatureLinks.h"
#include "shell/startup/KtApplication.h"
#include "core/schema/SystemSchema.h"
#include "core/syslib/SysLib_windows.h"
#include "platform/controls/ControlRules.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/Allocator.h"

int main(int argc, char** argv) {
    Allocator::returnSmallBlocksAtOnce();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    KtApplication::installQtTranslations();
    ControlRules::install();
    SysLib::SetAvailableScreenAreaOverride(QRect(-100000, -100000, 200000, 200000));
    SystemSchema::registerTables(ldb::SchemaRegistry::instance());
    PasswordHash::setCost(1, 8192);
    // What the lower feature folders ask of the higher ones is answered as at the program's start.
    FeatureLinks::installAll();
    // A box inside a write transaction keeps every other PC's save waiting: the test fails.
    MsgBox::setWriteTransactionCheck([](const MsgBox::Request& r) {
        ADD_FAILURE() << "message box inside a write transaction: " << r.prompt.toStdString();
    });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
