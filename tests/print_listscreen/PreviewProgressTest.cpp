// The list printing's preview from a new data folder through the main menu: the
// progress window of the report's making is gone when the preview shows. The button is
// pressed from the running event loop, as the user's click arrives, so that the preview's
// own loop is a nested one.
#include <QEventLoop>
#include <QTimer>

#include "core/dialogs/dProgressBox.h"
#include "firstday/FirstDayFixture.h"

namespace {

TEST_F(FirstDay, NoProgressWindowIsLeftBehindTheListPreview) {
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    fEstMastEx* reg = nullptr;
    ASSERT_NO_FATAL_FAILURE(typeANewProperty(QStringLiteral("グリーンハイツ"), QStringLiteral("80000"), reg));
    reg->ctl<QPushButton>(QStringLiteral("pbOperator(4)"))->click();
    ASSERT_NE(one(QStringLiteral("SELECT 物件番号 FROM T_取扱物件")), QStringLiteral("(none)")) << boxes.join(u'/').toStdString();
    reg->close();
    QApplication::processEvents();

    ASSERT_NO_FATAL_FAILURE(clickInTheMenu(QStringLiteral("pbPrint")));
    fEstPrnt* print = fEstPrnt::instance();
    ASSERT_NE(print, nullptr) << "the list printing did not open";
    auto* all = print->findChild<QAbstractButton*>(QStringLiteral("ChkGet"));
    if (!all->isChecked())
        all->click();
    int shown = 0;
    QStringList progress;
    const auto preview = whenModal<fEstRept>([&](fEstRept* report) {
        ++shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<dProgressBox*>(w) && w->isVisible())
                progress << w->windowTitle();
        report->findChild<QAction*>(QStringLiteral("ID_CLOSE"))->trigger();
    });
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        print->findChild<QPushButton*>(QStringLiteral("pbPreview"))->click();
        loop.quit();
    });
    loop.exec();
    ASSERT_EQ(shown, 1) << "the preview did not open: " << boxes.join(u'/').toStdString();
    EXPECT_TRUE(progress.isEmpty()) << "visible progress windows: " << progress.join(u'/').toStdString();
    print->close();
    QApplication::processEvents();
}

} // namespace
