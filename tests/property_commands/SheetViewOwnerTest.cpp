// The sheet view opened from the register's sheet box calls the real register back:
// deleting the sheet there clears its presence bit, stamps the edit date and logs.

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
#include "ui/ToolBar.h"
#include "ui/WindowRegistry.h"

namespace {

class SheetOwnerTest : public CommandsTest {
protected:
    void SetUp() override {
        CommandsTest::SetUp();
        exec(u"UPDATE T_取扱物件 SET 公開オプション=0 WHERE 物件番号=501");
        ImageObject().setSymbolIndex(-1);
        for (const char16_t* sub : {u"Jpeg\\3", u"Temp", u"Draw"})
            QDir().mkpath(AppEnv::nativePath(AppFolder() + QString::fromUtf16(sub)));
        QFile::copy(AppEnv::sharePath(QStringLiteral("Jpeg/noimage.bmp")),
                    AppEnv::nativePath(AppFolder() + u"Jpeg\\noimage.bmp"_qs));
        dDrawView::registerWindow();
    }
    void TearDown() override {
        delete dDrawView::loaded();
        WindowRegistry::unregisterFactory(u"dDrawView"_qs);
        CommandsTest::TearDown();
    }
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
    w->tmrInterval_Timer();
    ASSERT_FALSE(VbControl::tag(w->ctl<QLabel>(u"picGazou"_qs, 3)).isEmpty());

    bool deleted = false;
    // The view is modal: its delete tool is pressed once it runs.
    QTimer::singleShot(0, [&deleted] {
        if (dDrawView* view = dDrawView::loaded()) {
            view->toolBar()->tool(u"ID_Delete"_qs)->trigger();
            deleted = true;
        }
    });
    log.clear();
    click(w, 3);
    ASSERT_TRUE(deleted);
    EXPECT_FALSE(QFileInfo::exists(sheet));
    EXPECT_EQ(one(u"SELECT 画像有無コード FROM T_取扱物件 WHERE 物件番号=501"_qs), u"00000000000000000000000000000"_qs);
    EXPECT_EQ(one(u"SELECT 編集日 FROM T_取扱物件 WHERE 物件番号=501"_qs), u"2026/06/14 10:00:00"_qs);
    EXPECT_TRUE(log.contains(u"図面削除|物件マスタ|画像No-3"_qs)) << log.join(u' ').toStdString();
}

} // namespace
