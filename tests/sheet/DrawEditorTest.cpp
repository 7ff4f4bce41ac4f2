// The sheet editor window: modes, the grid settings, the stacking order, selecting,
// moving and resizing on the canvas with the mouse and keys, the status texts, the
// company texts, and the text objects with their profiles.
#include <gtest/gtest.h>

#include <cmath>

#include <QAction>
#include <QTest>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QTimer>
#include <QWindow>
#include <QToolButton>
#include <QtTest/QTest>

#include "SheetFixture.h"
#include "ui/WaitPointer.h"
#include "support/LeastOuterSize.h"
#include "core/dialogs/dFontSet.h"
#include "core/os/mWin32Api.h"
#include "image/cDrawItem.h"
#include "image/cDrawObject.h"
#include "platform/controls/VbControl.h"
#include "core/log/mLogData.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/ini/IniFile.h"
#include "sheet/edit/dDrawEdit.h"
#include "ui/ToolBar.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Runs the real editor window without a user: run() installs a show hook, opens the editor through
// EditDlg and lets the test's body work on the shown window. Both ini files lie under the
// fixture's own program folder, so settings written before run() are what the editor reads and
// nothing carries over from the machine.
class DrawEditor : public SheetFixture {
protected:
    void SetUp() override {
        SheetFixture::SetUp();
        TwipsPerPixel = 15;
        // The ini files and the profile written at each close go into these two folders, so they
        // are made before an editor opens.
        QDir().mkpath(folder.path(QStringLiteral("system")));
        QDir().mkpath(folder.path(QStringLiteral("Draw")));
        colorFile = AppFolder() + QStringLiteral("system\\SysInf.ini");
        systemFile = AppFolder() + QStringLiteral("system\\SysCfg.ini");
    }
    void TearDown() override {
        // The hook refers to locals of a run() that has already returned, so it goes first. The
        // editor is one shared instance; deleting it here makes the next test start with a new
        // window, and deleting null is allowed if none was opened.
        dDrawEdit::setShowHook({});
        delete dDrawEdit::loaded();
        SheetFixture::TearDown();
    }
    // Opens the editor in a mode and runs the body on the loaded window.
    bool run(int mode, const std::function<void(dDrawEdit&)>& body, bool* keepAspect = nullptr) {
        // The body is captured by reference, which holds because EditDlg calls the hook before
        // run() returns. The window must be exposed before the body sends it mouse and key events.
        // An ASSERT that fails in the body leaves the body only, and close() still follows.
        dDrawEdit::setShowHook([&](dDrawEdit& e) {
            e.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&e));
            body(e);
            e.close();
        });
        dDrawEditRequest r;
        r.EditMode = mode;
        r.Number = 77;
        r.SystemFile = systemFile;
        r.ColorFile = colorFile;
        // Null unless the test passes a flag. With one given, the editor takes its starting aspect
        // state from it and writes the final state back.
        r.KeepAspect = keepAspect;
        r.Relocate = true;
        return dDrawEdit::instance().EditDlg(r);
    }
    // A picture object of w x h pixels at (left, top) twips.
    cDrawObject::Item_t picture(dDrawEdit& e, const QString& name, float left, float top, int w, int h) {
        cDrawObject& objects = e.drawObjects();
        // Key and order each continue from the highest in the list, so pictures added one after
        // another to an empty list get orders 1, 2, 3 and so on. No image file is written under
        // the path that is set.
        const QString key = QString::number(objects.MaxProperty(2) + 1);
        const cDrawObject::Item_t item = objects.Add(key, name);
        item->setKey(key);
        item->setName(name);
        item->setObjectType(0);
        item->setPath(AppFolder() + QStringLiteral("Jpeg\\") + name + QStringLiteral(".jpg"));
        item->setOrder(objects.MaxProperty(1) + 1);
        // Source and destination get the same size, so the picture starts undistorted at 15 twips
        // per pixel; 100 pixels are 1500 twips.
        item->setsrcWidth(static_cast<float>(w * 15));
        item->setsrcHeight(static_cast<float>(h * 15));
        item->setdstLeft(left);
        item->setdstTop(top);
        item->setdstWidth(static_cast<float>(w * 15));
        item->setdstHeight(static_cast<float>(h * 15));
        e.CreatePicturehDC(*item);
        return item;
    }
    // Gives name and order of each object in the list's own sequence, such as "C1 A2 B3 D4". One
    // string checks both that the orders are right and that the list is sorted by them; order 1 is
    // the front.
    static QString orders(dDrawEdit& e) {
        QStringList out;
        for (const auto& item : e.drawObjects())
            out << item->Name() + QString::number(item->Order());
        return out.join(u' ');
    }
    static QString panel(dDrawEdit& e, const char* key) {
        return e.findChild<QLabel*>(QLatin1String(key))->text();
    }
    // Takes canvas pixels, while the objects are placed in twips: an object at 1500 starts at
    // pixel 100.
    static void press(dDrawEdit& e, int x, int y, Qt::KeyboardModifiers mods = {}) {
        QTest::mousePress(e.canvas(), Qt::LeftButton, mods, QPoint(x, y));
    }
    static void drag(dDrawEdit& e, int x, int y) {
        // The event is built by hand to say exactly what a drag says: no button changes during the
        // move, and the left one is held. sendEvent() delivers it at once, so the object's
        // position can be checked on the next line.
        QMouseEvent move(QEvent::MouseMove, QPointF(x, y), e.canvas()->mapToGlobal(QPointF(x, y)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(e.canvas(), &move);
    }
    static void release(dDrawEdit& e, int x, int y) {
        QTest::mouseRelease(e.canvas(), Qt::LeftButton, {}, QPoint(x, y));
    }

    // colorFile holds the [DrawGrid] settings, systemFile the company's [Printer] entries.
    QString colorFile, systemFile;
};

} // namespace

TEST_F(DrawEditor, ModesCaptionsCanvasAndTheCloseBox) {
    const struct {
        int mode;
        const char* caption;
        int width, height;   // pixels at 15 twips per pixel
        const char* profile;
    } cases[] = {{0, "図面作成", 740, 585, "DefaultCSN.ems"}, {1, "会社帯設定", 941, 113, "DefaultCSC.ems"},
                 {2, "会社帯設定", 1081, 105, "DefaultCSA2.ems"}, {3, "会社帯設定", 544, 103, "DefaultCSA4.ems"},
                 {4, "会社帯設定", 359, 198, "DefaultCSA8.ems"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        QString caption, profile;
        QSize size;
        EXPECT_TRUE(run(c.mode, [&](dDrawEdit& e) {
            // Title and size are copied out because the window is closed by the time they are
            // compared. The profile can be checked only after run(), as the close writes it.
            caption = e.windowTitle();
            size = e.canvas()->size();
            EXPECT_EQ(e.EditMode(), c.mode);
        }));
        EXPECT_EQ(caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(size, QSize(c.width, c.height));
        // The default profile of the mode is written at the close.
        EXPECT_TRUE(QFileInfo::exists(folder.path(QStringLiteral("Draw\\") + QLatin1String(c.profile))));
    }
    // The keep-aspect flag goes in and comes back.
    bool keep = false;
    // keep is false on the way in, which the editor reports as keepAspect(); the body switches the
    // tool on, and the changed value is read from keep after the window has closed.
    run(0, [](dDrawEdit& e) {
        EXPECT_FALSE(e.keepAspect());
        e.toolBar()->setToolState(QStringLiteral("ID_Aspect"), 1);
    }, &keep);
    EXPECT_TRUE(keep);
}

TEST_F(DrawEditor, TheTabKeyWalksOnlyTheTextPanel) {
    // The position in this list is also the tab index expected of the control, and the list
    // without its head is the walk expected at the end.
    const QStringList order = {QStringLiteral("pbTextInput"), QStringLiteral("txtInput"), QStringLiteral("VSFlexGrid4"),
                               QStringLiteral("pbSave"), QStringLiteral("pbLoad")};
    QStringList walked;
    run(0, [&](dDrawEdit& e) {
        for (int i = 0; i < order.size(); ++i) {
            auto* c = e.findChild<QWidget*>(order[i]);
            ASSERT_NE(c, nullptr) << order[i].toStdString();
            EXPECT_EQ(VbControl::tabIndex(c), i) << order[i].toStdString();
            EXPECT_TRUE(VbControl::tabStop(c)) << order[i].toStdString();
        }
        EXPECT_FALSE(VbControl::tabStop(e.canvas()));
        // The panel has to be open first, since a hidden widget cannot take the focus that the
        // loop below gives it.
        e.toolBar()->tool(QStringLiteral("ID_TextInput"))->trigger();
        // One Tab from each stop goes to the next: the text box types no tab, the font grid
        // walks no cell.
        for (const QString& from : order.mid(0, order.size() - 1)) {
            QWidget* at = e.findChild<QWidget*>(from);
            ASSERT_TRUE(at->isVisible()) << from.toStdString();
            at->setFocus();
            QTest::keyClick(at, Qt::Key_Tab);
            // If the focus went nowhere, an empty name is recorded; the final comparison then
            // fails with the whole walk shown instead of a crash here.
            walked << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
        }
        EXPECT_FALSE(e.findChild<QPlainTextEdit*>(QStringLiteral("txtInput"))->toPlainText().contains(u'\t'));
    });
    EXPECT_EQ(walked, order.mid(1));
}

TEST_F(DrawEditor, GridSpanBoxAndGridSettings) {
    // Written before run() because the editor reads them when it opens. The 3 is below the least
    // span, so the box starts at 5.
    IniFile::writeString(AppEnv::nativePath(colorFile), u"DrawGrid", u"GridSpan", QStringLiteral("3"));
    IniFile::writeString(AppEnv::nativePath(colorFile), u"DrawGrid", u"AllowGrid", QStringLiteral("1"));
    run(0, [](dDrawEdit& e) {
        auto* box = qobject_cast<QLineEdit*>(e.toolBar()->toolWidget(QStringLiteral("ID_View_GridSpan")));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QStringLiteral("5"));
        EXPECT_EQ(e.toolBar()->toolState(QStringLiteral("ID_View_AllowGrid")), 1);
        // The box takes digits; a letter leaves the text as it was.
        QTest::keyClicks(box, QStringLiteral("x"));
        EXPECT_EQ(box->text(), QStringLiteral("5"));
        // Typed digit by digit: the text stays as typed while the canvas takes at least 5;
        // the end of the edit makes a span below 5 "5".
        QMenu* view = e.toolBar()->popup(QStringLiteral("ID_View"));
        // The box lives inside the View menu, so the menu has to be open before the box can be
        // clicked and get the focus.
        view->popup(e.mapToGlobal(QPoint(20, 20)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }));
        QTest::mouseClick(box, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }));
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("1"));
        EXPECT_EQ(box->text(), QStringLiteral("1"));
        // The box says 1 but the canvas already works with the least span, 5 pixels or 75 twips.
        EXPECT_FLOAT_EQ(e.gridSpan(), std::nearbyint(5.0f * TwipsPerPixel));
        QTest::keyClicks(box, QStringLiteral("5"));
        EXPECT_EQ(box->text(), QStringLiteral("15"));
        // Two steps back from "15" leave the box empty, which the end of the edit has to turn into
        // 5 just as it does a number that is too small.
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Backspace);
        EXPECT_EQ(box->text(), QString());
        // a click outside the menu closes it: the edit ends
        QTest::mouseClick(e.windowHandle(), Qt::LeftButton, {}, QPoint(e.width() - 4, e.height() - 4));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !view->isVisible(); }));
        EXPECT_EQ(box->text(), QStringLiteral("5"));
        box->setText(QStringLiteral("12"));
        // Dots every span pixels from (0, 0).
        QImage image(e.canvas()->size(), QImage::Format_RGB32);
        // White everywhere first, so a blue pixel can come only from paintCanvas(). With a span of
        // 12, (0, 0) and (12, 24) are grid points, while (6, 0) lies halfway between two.
        image.fill(Qt::white);
        QPainter p(&image);
        e.paintCanvas(p, image.rect());
        p.end();
        EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 255));
        EXPECT_EQ(image.pixel(12, 24), qRgb(0, 0, 255));
        EXPECT_EQ(image.pixel(6, 0), qRgb(255, 255, 255));
    });
    // Read after run(), when the editor has stored its settings. SnapGrid was not in the file
    // before and is written as 0 too.
    EXPECT_EQ(IniFile::readString(AppEnv::nativePath(colorFile), u"DrawGrid", u"GridSpan"), QStringLiteral("12"));
    EXPECT_EQ(IniFile::readString(AppEnv::nativePath(colorFile), u"DrawGrid", u"SnapGrid"), QStringLiteral("0"));
}

// Esc in the grid span box closes the View menu opened from the menu bar, as from the
// menu's other entries, and the edit ends as on any other leaving: a span below 5 becomes "5".
TEST_F(DrawEditor, EscInTheGridSpanBoxClosesTheViewMenuAndEndsTheEdit) {
    run(0, [](dDrawEdit& e) {
        QMenuBar* bar = e.toolBar()->menuBar();
        QMenu* view = e.toolBar()->popup(QStringLiteral("ID_View"));
        auto* box = qobject_cast<QLineEdit*>(e.toolBar()->toolWidget(QStringLiteral("ID_View_GridSpan")));
        ASSERT_NE(box, nullptr);
        // Opened by a click on the menu bar, unlike the popup() in the test before, because
        // closing a menu that belongs to the bar is what is under test.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(view->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }));
        QTest::mouseClick(box, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }));
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("1"));
        QTest::keyClick(box, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !view->isVisible(); })) << "the menu closes";
        EXPECT_EQ(box->text(), QStringLiteral("5")) << "the edit ended";
    });
}

TEST_F(DrawEditor, StackingOrder) {
    run(0, [this](dDrawEdit& e) {
        for (const char* n : {"A", "B", "C", "D"})
            picture(e, QLatin1String(n), 0, 0, 10, 10);
        ASSERT_EQ(orders(e), QStringLiteral("A1 B2 C3 D4"));
        // The call takes a key, so the object is first looked up by name. C goes from 3 to 1, A
        // and B each move back by one, and D behind them keeps its 4.
        e.MosttopItemOrder(e.drawObjects().findItem(1, QStringLiteral("C"))->Key());
        EXPECT_EQ(orders(e), QStringLiteral("C1 A2 B3 D4"));
        // Clears the marks left by adding and by the move above; bit 1 found afterwards can then
        // come only from the two calls that follow.
        for (const auto& item : e.drawObjects())
            item->setAction(0);
        // The front-most to the front and the back-most to the back change nothing.
        e.MosttopItemOrder(e.drawObjects().findItem(1, QStringLiteral("C"))->Key());
        e.MostbottomItemOrder(e.drawObjects().findItem(1, QStringLiteral("D"))->Key());
        for (const auto& item : e.drawObjects())
            EXPECT_EQ(item->Action() & 1, 0) << item->Name().toStdString();
        // A goes from 2 to 4, B and D close the gap as 2 and 3, and C in front is not touched.
        e.MostbottomItemOrder(e.drawObjects().findItem(1, QStringLiteral("A"))->Key());
        EXPECT_EQ(orders(e), QStringLiteral("C1 B2 D3 A4"));
    });
}

TEST_F(DrawEditor, PressSelectsThenDragsWithSnapAndResizes) {
    IniFile::writeKeys(AppEnv::nativePath(colorFile), u"DrawGrid",
                       {{QStringLiteral("AllowGrid"), QStringLiteral("1")},
                        {QStringLiteral("SnapGrid"), QStringLiteral("1")},
                        {QStringLiteral("GridSpan"), QStringLiteral("10")}});
    // The aspect tool starts switched on through this flag, which is why the test turns it off
    // before the resize is released.
    bool keep = true;
    run(0, [this](dDrawEdit& e) {
        // The picture covers pixels 100 to 200 both ways, so the press at (140, 140) hits it and
        // stays clear of the other one, which ends at pixel 50.
        const auto back = picture(e, QStringLiteral("B"), 1500, 1500, 100, 100);
        const auto front = picture(e, QStringLiteral("F"), 0, 0, 50, 50);
        // The first press only selects and brings to front; a drag then moves nothing.
        press(e, 140, 140);
        EXPECT_EQ(e.selectedItem(), back.get());
        EXPECT_EQ(e.drawObjects().Item(1).get(), back.get());
        EXPECT_EQ(e.canvasState(), dDrawEdit::CanvasSelected);
        drag(e, 170, 170);
        release(e, 170, 170);
        EXPECT_FLOAT_EQ(back->dstLeft(), 1500);
        // A second press and drag moves it, on the 150-twip grid.
        press(e, 140, 140);
        EXPECT_EQ(e.canvasState(), dDrawEdit::CanvasMoving);
        // The pointer moves by 23 and 7 pixels, 345 and 105 twips. Unsnapped that would be 1845
        // and 1605; the object ends at 1800 and 1500, the 150-twip lines below.
        drag(e, 163, 147);
        EXPECT_EQ(static_cast<int>(back->dstLeft()) % 150, 0);
        EXPECT_EQ(static_cast<int>(back->dstTop()) % 150, 0);
        release(e, 163, 147);
        EXPECT_FLOAT_EQ(back->dstLeft(), 1800);
        EXPECT_FLOAT_EQ(back->dstTop(), 1500);
        // 1800 twips are 120 pixels, and 1800 / 56.7 is 31.75 mm. The panel shows the object's
        // corner after snapping, not the pointer.
        EXPECT_EQ(panel(e, "SB_ID_Point"), QStringLiteral(" 120 , 100 ( 31.75mm , 26.46mm )"));
        EXPECT_EQ(panel(e, "SB_ID_Target"), QStringLiteral("画像名 : B"));
        // Handle 4 (right middle) dragged past the left edge: normalised at the release.
        e.toolBar()->setToolState(QStringLiteral("ID_View_SnapGrid"), 0);
        // The object now reaches from pixel 120 to 220 and from 100 to 200 downwards, so (220,
        // 150) is the middle of its right edge.
        press(e, 220, 150);
        ASSERT_EQ(e.canvasState(), dDrawEdit::CanvasResizing);
        drag(e, 100, 150);
        // Pulled to pixel 100, the right edge is 20 pixels left of the left one, so the width is
        // -300 while the button is held. The release moves the left to 1500 and makes the width
        // 300; code that runs during a resize has to cope with negative sizes.
        EXPECT_LT(back->dstWidth(), 0);
        // Must come before the release, which normalises the rectangle: with the tool on, the size
        // would be fitted to the picture's proportions as in the last part of this test.
        e.toolBar()->setToolState(QStringLiteral("ID_Aspect"), 0);
        release(e, 100, 150);
        EXPECT_FLOAT_EQ(back->dstLeft(), 1500);
        EXPECT_FLOAT_EQ(back->dstWidth(), 300);
        // Keep aspect: 200 x 100 of a 400 x 400 picture becomes 100 wide.
        back->setsrcWidth(400);
        back->setsrcHeight(400);
        back->setdstWidth(200);
        back->setdstHeight(100);
        e.toolBar()->setToolState(QStringLiteral("ID_Aspect"), 1);
        // The scales are 200 / 400 and 100 / 400; the smaller one, a quarter, is used for both
        // sides, so the result stays within the old rectangle.
        e.NormalizeSelected();
        EXPECT_FLOAT_EQ(back->dstWidth(), 100);
        EXPECT_FLOAT_EQ(back->dstHeight(), 100);
        Q_UNUSED(front);
    }, &keep);
}

TEST_F(DrawEditor, ArrowKeysDeleteAndStatusTexts) {
    run(0, [this](dDrawEdit& e) {
        // 2835 twips are 189 pixels and exactly 50 mm, which shows that the panel drops decimals
        // that are zero. The press at (110, 200) falls inside, as the picture covers 100 to 140 by
        // 189 to 229.
        const auto item = picture(e, QStringLiteral("P"), 1500, 2835, 40, 40);
        press(e, 110, 200);
        EXPECT_EQ(panel(e, "SB_ID_Point"), QStringLiteral(" 100 , 189 ( 26.46mm , 50mm )"));
        EXPECT_EQ(panel(e, "SB_ID_Rect"), QStringLiteral(" 40 x 40 ( 10.58mm , 10.58mm )"));
        EXPECT_EQ(panel(e, "SB_ID_Image"), QStringLiteral("画像ﾌｧｲﾙ : ") + ImageObject().ImageName(77, item->Number()));
        // A plain arrow moves by the grid span, 150 twips here with no setting stored, so 1500
        // becomes 1650. With Ctrl the step is one pixel, 15 twips.
        QTest::keyClick(e.canvas(), Qt::Key_Right);
        EXPECT_FLOAT_EQ(item->dstLeft(), 1650);   // the span, 10 px
        QTest::keyClick(e.canvas(), Qt::Key_Up, Qt::ControlModifier);
        EXPECT_FLOAT_EQ(item->dstTop(), 2820);    // one pixel
        int cancels = 0;
        // The Delete key is expected to take the same way as the toolbar's cancel tool, so the
        // test counts that tool's signal and not the objects.
        QObject::connect(e.toolBar(), &ToolBar::toolClick, [&cancels](const QString& id) {
            cancels += id == u"ID_Cancel" ? 1 : 0;
        });
        QTest::keyClick(e.canvas(), Qt::Key_Delete);
        EXPECT_EQ(cancels, 1);
        // A press on empty canvas clears the selection and the panels.
        press(e, 700, 5);
        EXPECT_EQ(e.selectedItem(), nullptr);
        EXPECT_EQ(panel(e, "SB_ID_Point"), QString());
    });
}

TEST_F(DrawEditor, CompanyTextsShownByKey) {
    // Fax is left out on purpose: a known key without a value has to give an empty text, not its
    // own name.
    IniFile::writeKeys(AppEnv::nativePath(systemFile), u"Printer",
                       {{QStringLiteral("Tel"), QStringLiteral("03-1111")},
                        {QStringLiteral("URL"), QStringLiteral("http://x")},
                        {QStringLiteral("Company"), QStringLiteral("山田不動産")}});
    for (const int mode : {1, 2}) {
        run(mode, [mode](dDrawEdit& e) {
            // The key is matched without regard to case, and Tel gets a label while Company is
            // shown bare. A text that is no key comes back unchanged.
            const struct {
                const char* text;
                const char* shown;
            } cases[] = {{"Tel", "TEL : 03-1111"}, {"tel", "TEL : 03-1111"}, {"Company", "山田不動産"},
                         {"Fax", ""},           {"自由文", "自由文"},       {"", ""}};
            for (const auto& c : cases)
                EXPECT_EQ(e.ExpandCompanyText(QString::fromUtf8(c.text), mode), QString::fromUtf8(c.shown)) << c.text;
            // URL is the one entry here that depends on the mode: mode 2 puts two blanks before
            // the colon, mode 1 a single one.
            EXPECT_EQ(e.ExpandCompanyText(QStringLiteral("URL"), mode),
                      mode == 2 ? QStringLiteral("URL  : http://x") : QStringLiteral("URL : http://x"));
        });
    }
}

TEST_F(DrawEditor, TextsInsertCascadeReplaceAndLimit) {
    run(0, [this](dDrawEdit& e) {
        e.toolBar()->setToolState(QStringLiteral("ID_TextInput"), 1);
        auto* input = e.findChild<QPlainTextEdit*>(QStringLiteral("txtInput"));
        auto* button = e.findChild<QPushButton*>(QStringLiteral("pbTextInput"));
        // Leading half-width blanks go, a full-width one stays.
        input->setPlainText(QStringLiteral("  駅近"));
        EXPECT_EQ(input->toPlainText(), QStringLiteral("駅近"));
        input->setPlainText(QStringLiteral("　駅近"));
        EXPECT_EQ(input->toPlainText(), QStringLiteral("　駅近"));
        // The same text is inserted three times; each copy goes 150 twips, 10 pixels, further
        // right and down so that it does not hide the one before.
        for (int i = 0; i < 3; ++i)
            button->click();
        ASSERT_EQ(e.drawObjects().Count(), 3);
        QStringList places;
        for (const auto& item : e.drawObjects())
            places << QStringLiteral("%1,%2").arg(item->dstLeft()).arg(item->dstTop());
        // The list is kept in stacking order, which need not be the order of insertion, so the
        // places are sorted before they are compared.
        places.sort();
        EXPECT_EQ(places, (QStringList{QStringLiteral("0,0"), QStringLiteral("150,150"), QStringLiteral("300,300")}));
        // Black goes through the panel as 1.
        EXPECT_EQ(e.drawObjects().Item(1)->Color(), 1);
        // Pressing a text selects it for replacing in place.
        const auto first = e.drawObjects().findItem(2, 1);
        ASSERT_TRUE(first);
        // The copies start at pixels 0, 10 and 20, so (2, 2) can hit only the one in the corner.
        QTest::mousePress(e.canvas(), Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_EQ(button->text(), QStringLiteral("変更"));
        input->setPlainText(QStringLiteral("新築"));
        // With a text selected the button replaces: the count stays at 3, the selection is
        // dropped, and the button goes back to inserting.
        button->click();
        EXPECT_EQ(e.drawObjects().Count(), 3);
        EXPECT_EQ(e.selectedItem(), nullptr);
        EXPECT_EQ(button->text(), QStringLiteral("貼付"));
        bool replaced = false;
        // The text is searched for by content and place, as its position in the list may have
        // changed with the replacement.
        for (const auto& item : e.drawObjects())
            replaced = replaced || (item->Text() == u"新築" && item->dstLeft() == 0 && item->dstTop() == 0);
        EXPECT_TRUE(replaced);
        // The 51st text is refused.
        while (e.drawObjects().TextObjectCount() < 50)
            button->click();
        // The list is full at 50, so this click must add nothing and bring up the message instead.
        button->click();
        EXPECT_EQ(e.drawObjects().TextObjectCount(), 50);
        ASSERT_FALSE(boxes.isEmpty());
        EXPECT_EQ(boxes.last().title, QStringLiteral("文字挿入"));
    });
}

// The font grid by row: the styles toggle on a click anywhere in their row and never
// edit; font and colour edit with a "..." button that opens their dialog; the size
// edits with its list.
TEST_F(DrawEditor, TheFontGridEditsEachRowItsOwnWay) {
    run(0, [](dDrawEdit& e) {
        e.toolBar()->setToolState(QStringLiteral("ID_TextInput"), 1);
        auto* grid = e.findChild<FlexGrid*>(QStringLiteral("VSFlexGrid4"));
        ASSERT_TRUE(grid->isVisible());
        // The grid's own calls count rows and columns from 1, the Qt model from 0, so each index
        // is shifted by one here.
        const auto cell = [grid](int row, int col) { return grid->gridModel()->index(row - 1, col - 1); };
        const auto click = [grid, &cell](int row, int col) {
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell(row, col)).center());
        };
        // Rows 3 to 6 are the style rows. The click on the value cell checks the style and the one
        // on the label unchecks it again, so both cells are proved and each row ends as it began.
        for (int row = 3; row <= 6; ++row) {
            SCOPED_TRACE(row);
            click(row, 2);
            EXPECT_EQ(grid->CellChecked(row, 2), int(FlexGrid::Checked));
            click(row, 1);
            EXPECT_EQ(grid->CellChecked(row, 2), int(FlexGrid::Unchecked)) << "the label cell toggles too";
            // edit() asks for an editor directly; a null index widget shows that the row refuses
            // one even then.
            grid->edit(cell(row, 2));
            EXPECT_EQ(grid->indexWidget(cell(row, 2)), nullptr) << "no editor";
        }

        click(2, 2);
        grid->edit(cell(2, 2));
        // The size row edits with a combo box set straight into the cell, whereas the font and
        // colour rows have a widget that contains the button.
        auto* sizes = qobject_cast<QComboBox*>(grid->indexWidget(cell(2, 2)));
        ASSERT_TRUE(sizes);
        EXPECT_EQ(sizes->count(), 16);
        EXPECT_EQ(sizes->findChild<QToolButton*>(QStringLiteral("cellButton")), nullptr);
        // Ends the edit, so that no editor is left open when the next row is clicked.
        QTest::keyClick(sizes, Qt::Key_Escape);

        QString chosen;
        click(1, 2);
        grid->edit(cell(1, 2));
        ASSERT_TRUE(grid->indexWidget(cell(1, 2)));
        auto* fontButton = grid->indexWidget(cell(1, 2))->findChild<QToolButton*>(QStringLiteral("cellButton"));
        ASSERT_TRUE(fontButton);
        // The dialog is modal and click() below does not return until it closes. The timer is
        // therefore set first: it fires inside the dialog's event loop, notes the preselected font
        // and presses OK.
        QTimer::singleShot(0, [&chosen] {
            dFontSet& d = dFontSet::instance();
            chosen = d.selectedFont();
            d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        });
        fontButton->click();
        ASSERT_FALSE(chosen.isEmpty());
        // Accepting the dialog unchanged must put its font into the cell, whatever faces the
        // machine has.
        EXPECT_EQ(grid->TextMatrix(1, 2), chosen);

        click(7, 2);
        grid->edit(cell(7, 2));
        ASSERT_TRUE(grid->indexWidget(cell(7, 2)));
        auto* colourButton = grid->indexWidget(cell(7, 2))->findChild<QToolButton*>(QStringLiteral("cellButton"));
        ASSERT_TRUE(colourButton);
        // Same order as for the font: the timer has to be waiting before the button opens the
        // modal colour dialog.
        QTimer::singleShot(0, [] {
            auto* d = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            d->setCurrentColor(QColor(255, 0, 0));
            d->accept();
        });
        colourButton->click();
        // The grid keeps a colour with red in the lowest byte, so pure red is 255 and not
        // 0xFF0000.
        EXPECT_EQ(grid->CellBackColor(7, 2), 255);
    });
}

// Saving into a folder that cannot be written: the error box, the file as it was and no
// "保存" record in the operation log. (A read-only profile is refused by the dialog.)
TEST_F(DrawEditor, AProfileThatCannotBeWrittenShowsTheErrorAndIsNotLogged) {
    QDir().mkpath(folder.path(QStringLiteral("Output")));
    const QString readOnly = folder.path(QStringLiteral("Output/ro.ems"));
    {
        QFile f(readOnly);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[CharacterSetting]\nText=old\n");
    }
    // Set after the block above has closed the file, so the old text is on disk before writing is
    // forbidden.
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner);
    // A folder that cannot be written: its path runs through a file.
    const QString noFolder = readOnly + QStringLiteral("/new.ems");
    QStringList logged;
    // The switch is global to the program; its value is kept and put back so that later tests are
    // not affected.
    const bool logging = mLogData::LoggingOn;
    mLogData::LoggingOn = true;
    mLogData::setSink([&](const mLogData::Record& r) { logged << r.action; });
    QString chosen;
    // The handler stands in for the save dialog and returns chosen by reference, so the loop can
    // set the answer just before each click.
    FileChooser::setSaveHandler([&](const FileChooser::SaveRequest&) { return chosen; });
    run(0, [&](dDrawEdit& e) {
        for (const QString& path : {noFolder}) {
            chosen = path;
            // Drops the boxes collected so far, so the count below belongs to this one save.
            boxes.clear();
            e.findChild<QPushButton*>(QStringLiteral("pbSave"))->click();
            ASSERT_EQ(boxes.size(), 1) << path.toStdString();
            EXPECT_EQ(boxes[0].title, QStringLiteral("エラー情報"));
            EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("ErrNo：75"))) << boxes[0].prompt.toStdString();
        }
    });
    // Both handlers refer to locals of this test and have to be removed before it ends.
    FileChooser::setSaveHandler({});
    mLogData::setSink({});
    mLogData::LoggingOn = logging;
    EXPECT_FALSE(logged.contains(QStringLiteral("保存")));
    QFile f(readOnly);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("[CharacterSetting]\nText=old\n"));
}

// The save dialog takes no read-only profile: it says so and opens again on that file, so
// the user picks another name or cancels; the read-only file stays as it was.
TEST_F(DrawEditor, TheSaveDialogRefusesAReadOnlyProfileAndOpensAgain) {
    QDir().mkpath(folder.path(QStringLiteral("Output")));
    const QString readOnly = folder.path(QStringLiteral("Output/ro.ems"));
    const QString other = folder.path(QStringLiteral("Output/new.ems"));
    const struct {
        const char* name;
        QString second;  // what the user picks when the dialog opens again
    } cases[] = {{"another name", other}, {"cancel", QString()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(other);
        // The round before left the file read-only, and Windows does not delete such a file until
        // it may be written again. In the first round there is no file and both calls simply fail.
        QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile::remove(readOnly);
        {
            QFile f(readOnly);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("[CharacterSetting]\nText=old\n");
        }
        QFile::setPermissions(readOnly, QFileDevice::ReadOwner);
        QStringList logged;
        const bool logging = mLogData::LoggingOn;
        mLogData::LoggingOn = true;
        mLogData::setSink([&](const mLogData::Record& r) { logged << r.action; });
        QList<FileChooser::SaveRequest> asked;
        FileChooser::setSaveHandler([&](const FileChooser::SaveRequest& r) {
            asked << r;
            // The first question is answered with the read-only file, the second with the case's
            // own choice; an empty path stands for cancel.
            return asked.size() == 1 ? readOnly : c.second;
        });
        boxes.clear();
        run(0, [&](dDrawEdit& e) {
            e.findChild<QPlainTextEdit*>(QStringLiteral("txtInput"))->setPlainText(QStringLiteral("新しい"));
            QTest::mouseClick(e.findChild<QPushButton*>(QStringLiteral("pbSave")), Qt::LeftButton);
        });
        FileChooser::setSaveHandler({});
        mLogData::setSink({});
        mLogData::LoggingOn = logging;
        ASSERT_EQ(asked.size(), 2);
        // The second dialog has to open on the refused file, so its folder and name are put
        // together and compared as absolute paths, which evens out different spellings.
        EXPECT_EQ(QFileInfo(asked[1].folder + QLatin1Char('/') + asked[1].fileName).absoluteFilePath(),
                  QFileInfo(readOnly).absoluteFilePath());
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].prompt.contains(QStringLiteral("このファイルは読み取り専用です。"))) << boxes[0].prompt.toStdString();
        QFile f(readOnly);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("[CharacterSetting]\nText=old\n"));
        // After a cancel nothing was saved, so nothing may be logged. With another name the text
        // must be in the new file and the save in the log.
        if (c.second.isEmpty()) {
            EXPECT_FALSE(logged.contains(QStringLiteral("保存")));
        } else {
            IniFile::forget(other);
            EXPECT_EQ(IniFile::readString(other, u"CharacterSetting", u"Text"), QStringLiteral("新しい"));
            EXPECT_TRUE(logged.contains(QStringLiteral("保存")));
        }
    }
}

TEST_F(DrawEditor, ProfileRoundTripsATwoLineText) {
    const QString profile = AppFolder() + QStringLiteral("Output\\a.ems");
    QDir().mkpath(folder.path(QStringLiteral("Output")));
    run(0, [&](dDrawEdit& e) {
        auto* input = e.findChild<QPlainTextEdit*>(QStringLiteral("txtInput"));
        auto* grid = e.findChild<FlexGrid*>(QStringLiteral("VSFlexGrid4"));
        input->setPlainText(QStringLiteral("一行目\n二行目"));
        // Row 2 is the size and row 3 the bold style; size, style and text are changed from the
        // start so that the file has something of each.
        grid->setTextMatrix(2, 2, QStringLiteral("14"));
        grid->setCellChecked(3, 2, FlexGrid::Checked);
        e.WriteDrawProfile(profile, true);
        // A line break would end the ini value, so it is stored as "||" and turned back on
        // reading. A checked style is stored as -1.
        EXPECT_EQ(IniFile::readString(AppEnv::nativePath(profile), u"CharacterSetting", u"Text"),
                  QStringLiteral("一行目||二行目"));
        EXPECT_EQ(IniFile::readString(AppEnv::nativePath(profile), u"CharacterSetting", u"Bold"), QStringLiteral("-1"));
        EXPECT_EQ(IniFile::readString(AppEnv::nativePath(profile), u"CharacterSetting", u"Color"), QStringLiteral("1"));
        // Text and size are changed after the write, so finding the old values again proves that
        // they came from the file.
        input->clear();
        grid->setTextMatrix(2, 2, QStringLiteral("8"));
        e.ReadDrawProfile(profile, true);
        EXPECT_EQ(input->toPlainText(), QStringLiteral("一行目\r\n二行目").replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        EXPECT_EQ(grid->TextMatrix(2, 2), QStringLiteral("14"));
        EXPECT_EQ(grid->CellChecked(3, 2), int(FlexGrid::Checked));
        // Without the text: nothing read, the box emptied.
        e.ReadDrawProfile(profile, false);
        EXPECT_TRUE(input->toPlainText().isEmpty());
    });
}

// Closing the editor writes the mode's default profile without its text: the stored
// text, other keys and other sections of the file stay.
TEST_F(DrawEditor, ClosingTheEditorKeepsTheDefaultProfilesOtherKeys) {
    const QString profile = AppEnv::nativePath(AppFolder() + QStringLiteral("Draw\\DefaultCSN.ems"));
    IniFile::writeString(profile, u"CharacterSetting", u"Text", QStringLiteral("abc"));
    IniFile::writeString(profile, u"CharacterSetting", u"Extra", QStringLiteral("7"));
    IniFile::writeString(profile, u"Other", u"Key", QStringLiteral("1"));
    // The changed size is the mark that the close did write the file; without it the untouched
    // keys below would prove little.
    run(0, [&](dDrawEdit& e) { e.findChild<FlexGrid*>(QStringLiteral("VSFlexGrid4"))->setTextMatrix(2, 2, QStringLiteral("14")); });
    IniFile::forget(profile);
    EXPECT_EQ(IniFile::readString(profile, u"CharacterSetting", u"Size"), QStringLiteral("14"));
    EXPECT_EQ(IniFile::readString(profile, u"CharacterSetting", u"Text"), QStringLiteral("abc"));
    EXPECT_EQ(IniFile::readString(profile, u"CharacterSetting", u"Extra"), QStringLiteral("7"));
    EXPECT_EQ(IniFile::readString(profile, u"Other", u"Key"), QStringLiteral("1"));
}

// "保存" onto an existing file: the saved profile takes its place, nothing of the old file stays.
TEST_F(DrawEditor, SavingAProfileOverAnOldFileReplacesItWhole) {
    QDir().mkpath(folder.path(QStringLiteral("Output")));
    const QString profile = folder.path(QStringLiteral("Output/old.ems"));
    IniFile::writeString(profile, u"Other", u"Key", QStringLiteral("1"));
    IniFile::writeString(profile, u"CharacterSetting", u"Extra", QStringLiteral("7"));
    // Answers the save dialog with the file that already exists, so the save goes over it.
    FileChooser::setSaveHandler([&](const FileChooser::SaveRequest&) { return profile; });
    run(0, [&](dDrawEdit& e) {
        e.findChild<QPlainTextEdit*>(QStringLiteral("txtInput"))->setPlainText(QStringLiteral("新しい"));
        e.findChild<QPushButton*>(QStringLiteral("pbSave"))->click();
    });
    FileChooser::setSaveHandler({});
    IniFile::forget(profile);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(IniFile::readString(profile, u"CharacterSetting", u"Text"), QStringLiteral("新しい"));
    // value() gives an optional, which tells a key that is gone from one that is empty;
    // readString() alone would not show the difference.
    EXPECT_FALSE(IniFile::value(profile, u"CharacterSetting", u"Extra").has_value());
    EXPECT_FALSE(IniFile::value(profile, u"Other", u"Key").has_value());
}

TEST_F(DrawEditor, APressOnEmptyCanvasTakesTheWindowsOwnProfileInEveryMode) {
    QDir().mkpath(folder.path(QStringLiteral("Draw")));
    // The two profiles differ in size alone, 14 and 9, so the size cell tells which of them was
    // read last.
    IniFile::writeString(AppEnv::nativePath(AppFolder() + QStringLiteral("Draw\\DefaultCSN.ems")), u"CharacterSetting",
                         u"Size", QStringLiteral("14"));
    IniFile::writeString(AppEnv::nativePath(AppFolder() + QStringLiteral("Draw\\DefaultCSC.ems")), u"CharacterSetting",
                         u"Size", QStringLiteral("9"));
    QString atStart, afterPress;
    run(1, [&](dDrawEdit& e) {
        auto* grid = e.findChild<FlexGrid*>(QStringLiteral("VSFlexGrid4"));
        atStart = grid->TextMatrix(2, 2);
        // The point lies far beyond the canvas, so it hits no object in whatever mode the editor
        // is.
        e.canvasPress(Qt::LeftButton, Qt::NoModifier, 999999.0f, 999999.0f);
        afterPress = grid->TextMatrix(2, 2);
    });
    EXPECT_EQ(atStart, QStringLiteral("9"));      // the band's own profile at the start
    EXPECT_EQ(afterPress, QStringLiteral("14"));  // Draw\DefaultCSN.ems afterwards
}

TEST_F(DrawEditor, AMeasuredTextLeavesItsFaceAsTheCanvasFont) {
    // An installed face the system knows as Japanese, other than the canvas's own.
    QString face;
    // Common faces are tried first and the installed families after them; the first one that
    // FontExists() accepts and that is not the canvas's own is taken.
    QStringList candidates{QStringLiteral("ＭＳ ゴシック"), QStringLiteral("ＭＳ 明朝"), QStringLiteral("ＭＳ Ｐ明朝")};
    candidates << QFontDatabase::families();
    for (const QString& f : candidates)
        if (f != QStringLiteral("ＭＳ Ｐゴシック") && mWin32Api::FontExists(f)) {
            face = f;
            break;
        }
    // Without a second face the result could not be told from the starting state, so the test is
    // skipped, not passed.
    if (face.isEmpty())
        GTEST_SKIP() << "no second Japanese face installed";
    const QString profile = AppFolder() + QStringLiteral("Output\\nofont.ems");
    QDir().mkpath(folder.path(QStringLiteral("Output")));
    // The file holds a size but no font, which makes the reading fall back on the canvas's current
    // face.
    IniFile::writeString(AppEnv::nativePath(profile), u"CharacterSetting", u"Size", QStringLiteral("10"));
    QString read;
    run(0, [&](dDrawEdit& e) {
        cDrawItem item;
        item.setPath(face);
        item.setSize(10);
        item.setText(QStringLiteral("文字"));
        float w = 0, h = 0;
        // The measured size is not used; what counts is that measuring sets the item's face on the
        // canvas and leaves it there. The item is a local one and does not enter the object list.
        e.MeasureText(item, w, h);
        e.ReadDrawProfile(profile, false);  // no Font key: the canvas's face
        read = e.findChild<FlexGrid*>(QStringLiteral("VSFlexGrid4"))->TextMatrix(1, 2);
    });
    EXPECT_EQ(read, face);
}

// Opened from a run under the hourglass: the editor shows the normal pointer without an
// application pointer over its window, so the canvas's own pointers (a hand over an
// object, the handles' size pointers) are the ones seen; the hourglass comes back after.
TEST_F(DrawEditor, TheCanvasPointersShowWhileTheEditorIsOpen) {
    // The hourglass lasts as long as this object, to the end of the test, so it is in force both
    // before and after the editor runs.
    const WaitPointer hourglass;
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    run(0, [this](dDrawEdit& e) {
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        picture(e, QStringLiteral("P"), 0, 0, 50, 50);
        // A move without a button over the picture, which covers pixels 0 to 50; the canvas then
        // has to change its own cursor from the arrow.
        QTest::mouseMove(e.canvas(), QPoint(20, 20));
        EXPECT_NE(e.canvas()->cursor().shape(), Qt::ArrowCursor) << "the object's pointer";
        e.close();
    });
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
}

TEST_F(DrawEditor, ASmallerEditorSpringsBackToItsLeastOuterSize) {
    QSize outer;
    run(0, [&outer](dDrawEdit& e) {
        // The size is taken while the window still exists and compared after it has closed. It is
        // the outer size, with frame and title bar, that must come back to 500 x 480.
        outer = outerSizeAfterShrinking(&e);
        e.close();
    });
    EXPECT_EQ(outer, QSize(500, 480));
}
