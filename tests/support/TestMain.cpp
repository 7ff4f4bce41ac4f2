// GoogleTest entry shared by every test executable: a QApplication (offscreen
// unless a display is set) so that windows and timers work in tests, the system's
// tables declared in the schema registry as the start-up declares them, and the
// cheapest password-hash cost (account passwords and database verifiers alike) and
// the links between the feature folders installed as the program installs them.
// Windows find a desktop larger than any of them (the offscreen screen is 800 x 600),
// so that only the tests of the screen's bounds set a screen's area. Qt's own texts are
// in Japanese, as the program's start loads them.
#include <QApplication>
#include <gtest/gtest.h>

#include "shell/mainmenu/FeatureLinks.h"
#include "shell/startup/KtApplication.h"
#include "core/schema/SystemSchema.h"
#include "core/syslib/SysLib_windows.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/db/SchemaRegistry.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    KtApplication::installQtTranslations();
    SysLib::SetAvailableScreenAreaOverride(QRect(-100000, -100000, 200000, 200000));
    SystemSchema::registerTables(ldb::SchemaRegistry::instance());
    PasswordHash::setCost(1, 8192);
    // What the lower feature folders ask of the higher ones is answered as at the program's start.
    FeatureLinks::installAll();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
