// The sheet view and editor opened from the register's sheet box: deleting the sheet in
// the view clears its presence bit, stamps the edit date and logs; the editor finds the
// property's published pictures where they lie and registers the saved sheet.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

#include "CommandsFixture.h"
#include "core/config/cImageObject.h"
#include "image/cDrawObject.h"
#include "platform/controls/VbControl.h"
#include "platform/os/AppEnv.h"
#include "sheet/dDrawView.h"
#include "sheet/edit/dDrawEdit.h"
#include "ui/ToolBar.h"
#include "ui/WindowRegistry.h"

namespace {

class SheetOwnerTest : public CommandsTest {
protected:
    void SetUp() override {
        CommandsTest::SetUp();
        // Starts both tests from the same option value, whatever the fixture stored for 501.
        exec(u"UPDATE T_取扱物件 SET 公開オプション=0 WHERE 物件番号=501");
        ImageObject().setSymbolIndex(-1);
        // The application's paths use backslashes, so each folder goes through nativePath before
        // it is made on disk.
        for (const char16_t* sub : {u"Jpeg\\3", u"Temp", u"Draw"})
            QDir().mkpath(AppEnv::nativePath(AppFolder() + QString::fromUtf16(sub)));
        QFile::copy(AppEnv::sharePath(QStringLiteral("Jpeg/noimage.bmp")),
                    AppEnv::nativePath(AppFolder() + u"Jpeg\\noimage.bmp"_qs));
        dDrawView::registerWindow();
        dDrawEdit::registerWindow();
    }
    // Hook and windows go before the base fixture is taken down. The hook is cleared first because
    // it holds references to locals of the test body, which no longer exist at this point.
    // Deleting a window that was never loaded is a delete of null and does nothing.
    void TearDown() override {
        dDrawEdit::setShowHook({});
        delete dDrawEdit::loaded();
        WindowRegistry::unregisterFactory(u"dDrawEdit"_qs);
        delete dDrawView::loaded();
        WindowRegistry::unregisterFactory(u"dDrawView"_qs);
        CommandsTest::TearDown();
    }
    // sendEvent runs the handlers before it returns, so a modal view opened by the release runs
    // its whole life inside this call. Whatever is to act on that view must be set up before the
    // click.
    static void click(fEstMastEx* w, int box) {
        QLabel* p = w->ctl<QLabel>(u"picGazou"_qs, box);
        const QPointF at(5, 5);
        QMouseEvent press(QEvent::MouseButtonPress, at, p->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(p, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, p->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(p, &release);
    }
};

TEST_F(SheetOwnerTest, DeletingTheSheetInTheViewClearsItsBitStampsTheEditDateAndLogs) {
    // Digits are counted from 0, so the single 1 stands at position 3, the same 3 as in the image
    // path and the box index. The old edit date makes the new stamp visible.
    exec(u"UPDATE T_取扱物件 SET 画像有無コード='00010000000000000000000000000', 編集日='2020/01/01 00:00:00' "
         u"WHERE 物件番号=501");
    const QString sheet = AppEnv::nativePath(ImageObject().ImagePath(501, 3, 0, PublishFlag::Yes, 0));
    QDir().mkpath(QFileInfo(sheet).absolutePath());
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(sheet, "JPG"));
    cDrawObject layout;
    layout.setFileName(ImageObject().DrawPath(501));
    layout.WriteDrawFile();
    fEstMastEx* w = openOn(501);
    // The strip's timer handler is called directly instead of waiting for it. The tag checked next
    // shows that the box has found its file; with an empty box the click would not test the view.
    w->tmrInterval_Timer();
    ASSERT_FALSE(VbControl::tag(w->ctl<QLabel>(u"picGazou"_qs, 3)).isEmpty());

    bool deleted = false;
    // The view is modal: its delete tool is pressed once it runs.
    QTimer::singleShot(0, [&deleted] {
        // If no view came up, the flag stays false and the assertion after the click reports it.
        if (dDrawView* view = dDrawView::loaded()) {
            view->toolBar()->tool(u"ID_Delete"_qs)->trigger();
            deleted = true;
        }
    });
    // Entries written while the window opened are dropped, so a match below comes from the click.
    log.clear();
    click(w, 3);
    ASSERT_TRUE(deleted);
    EXPECT_FALSE(QFileInfo::exists(sheet));
    EXPECT_EQ(one(u"SELECT 画像有無コード FROM T_取扱物件 WHERE 物件番号=501"_qs), u"00000000000000000000000000000"_qs);
    // The stamp is compared to the second, which works only while the program's clock stands still
    // during the test.
    EXPECT_EQ(one(u"SELECT 編集日 FROM T_取扱物件 WHERE 物件番号=501"_qs), u"2026/06/14 10:00:00"_qs);
    EXPECT_TRUE(log.contains(u"図面削除|物件マスタ|画像No-3"_qs)) << log.join(u' ').toStdString();
}

TEST_F(SheetOwnerTest, TheEditorPlacesThePublishedFloorPlanOfALivePropertyAndRegistersTheSheet) {
    // 501 is live and its first floor plan published: the file lies in the published folder
    exec(u"DELETE FROM 画像マスタ WHERE 物件番号=501");
    const QString plan = AppEnv::nativePath(ImageObject().ImagePath(501, 1, 0, PublishFlag::Yes, 0));
    QDir().mkpath(QFileInfo(plan).absolutePath());
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(plan, "JPG"));
    // The published and the private path must differ and the private one must be empty, otherwise
    // the editor could find the plan in the wrong place and the test would still pass.
    ASSERT_FALSE(QFileInfo::exists(AppEnv::nativePath(ImageObject().ImagePath(501, 1, 0, PublishFlag::No, 0))));
    fEstMastEx* w = openOn(501);
    w->tmrInterval_Timer();

    bool placeable = false, edited = false;
    int placed = 0;
    // The hook plays the user while the editor is up: it notes whether the plan's tool is enabled,
    // switches it on unless it is on already, counts the placed objects of type 0 with number 1,
    // and then saves. The results go into locals, since the editor is done when the click returns.
    dDrawEdit::setShowHook([&](dDrawEdit& e) {
        edited = true;
        QAction* tool = e.toolBar()->tool(u"ID_Select_Madori1"_qs);
        placeable = tool != nullptr && tool->isEnabled();
        if (placeable && e.toolBar()->toolState(u"ID_Select_Madori1"_qs) != 1)
            e.toolBar()->setToolState(u"ID_Select_Madori1"_qs, 1);
        for (const auto& item : e.drawObjects())
            if (item->ObjectType() == 0 && item->Number() == 1)
                ++placed;
        emit e.toolBar()->toolClick(u"ID_Save"_qs);
    });
    // The view that follows the save is closed as soon as it runs.
    QTimer closer;
    // The moment the view appears is not known, so it is polled every 20 ms from inside its own
    // event loop. Without this the modal view would keep the click from returning. The visibility
    // test avoids closing it before it is shown.
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (dDrawView* view = dDrawView::loaded(); view && view->isVisible())
            view->close();
    });
    closer.start(20);
    click(w, 3);
    closer.stop();
    ASSERT_TRUE(edited);
    EXPECT_TRUE(placeable) << "the published plan is looked for under Jpeg";
    EXPECT_EQ(placed, 1);
    EXPECT_TRUE(QFileInfo::exists(AppEnv::nativePath(ImageObject().DrawPath(501))));
    // the sheet's row: slot 3 lies in the private folder whatever the property's flags
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM 画像マスタ WHERE 物件番号=501 AND 種類=3 AND 表示順=1"_qs), u"1"_qs);
}

} // namespace
