// The image dialog's editing panels: the resize sizes and checks, the trim margins and
// frame, the crop, the quarter turns, mirrors and any-angle rotation, each with its
// one undo step.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "ImageViewerFixture.h"
#include "support/ModalDialogs.h"
#include "core/dialogs/dFontSet.h"
#include "core/input/cSpinBox.h"
#include "platform/image/AnnotationLayer.h"
#include "platform/image/ImageWorkspace.h"

namespace {

// The controls carry their index in the object name, as in optSelectResize(1). A name that does
// not exist gives null, so the names here have to follow the dialog exactly.
QAbstractButton* button(dImageViewEx& v, const QString& name) { return v.findChild<QAbstractButton*>(name); }

} // namespace

// Runs the test bodies inside the modal dialog. run() opens the viewer and passes it to the body,
// load() exchanges the picture in it, and prompts() gathers what the message boxes said. When the
// body returns, the dialog closes.
class ImageViewerToolsTest : public ImageViewerTest {
protected:
    // Loads a w x h picture into the running dialog as a new image.
    void load(dImageViewEx& v, int w, int h) {
        // The size is part of the name, so cases of different sizes do not write over each other.
        chosen = picture(QStringLiteral("pics\\%1x%2.png").arg(w).arg(h), w, h, "PNG");
        v.ToolbarCommand(QStringLiteral("ID_Open"));
        // An ASSERT in a helper leaves the helper, not the test: the body goes on after a failed
        // load and reports its own failures too.
        ASSERT_EQ(v.picture().size(), QSize(w, h));
    }
    // Joins the texts of the boxes since the last clear, so a test can look for one message
    // without knowing how many others came with it.
    QString prompts() const {
        QStringList t;
        for (const MsgBox::Request& r : boxes)
            t << r.prompt;
        return t.join(u'|');
    }
    void run(const std::function<void(dImageViewEx&)>& body) {
        // Has to be set before the call below, which returns only after the dialog has closed.
        onShown = body;
        const QString free = picture(QStringLiteral("free\\t.png"), 16, 16, "PNG");
        // Opens a free file rather than a slot, so the panels can be used without any row in the
        // image table.
        dImageViewEx::instance().ExtendViewDlg(nullptr, free, true);
        // Shows that the body ran at all: without a window the hook is not called and its checks
        // would be skipped.
        EXPECT_EQ(shown, 1);
    }
};

TEST_F(ImageViewerToolsTest, AFileDroppedOnANewImageReplacesItAndClosesTheToolPane) {
    run([&](dImageViewEx& v) {
        load(v, 40, 30);
        v.ToolbarCommand(QStringLiteral("ID_Image_Resize"));
        // Makes sure that a pane is open, since the -1 expected after the drop is also what a
        // viewer without one reports.
        ASSERT_GE(v.shownPanel(), 0);
        const QString dropped = picture(QStringLiteral("pics\\dropped.png"), 24, 18, "PNG");
        v.DropFile(dropped);
        EXPECT_EQ(v.picture().size(), QSize(24, 18));
        EXPECT_EQ(v.shownPanel(), -1);
        EXPECT_TRUE(v.IsNewImage);
    });
}

// The long captions of the tool panels are shown whole in the pane's 240 px at the
// office's font sizes, the lines going on below where one line does not hold them; also
// in a window so low that the panel's list scrolls and the scroll bar narrows the pane.
TEST_F(ImageViewerToolsTest, LongPanelCaptionsAreShownWhole) {
    // Says how the caption is reached: FileMode opens a free file, the other two open a new
    // picture for a photo slot, where the save and comment tools are offered. ShortSlotPanel is
    // opened like SlotMode and is left out of the scroll bar check.
    enum Mode { FileMode, SlotMode, ShortSlotPanel };  // a short panel scrolls in no window
    const struct {
        Mode mode;
        const char* tool;
        const char* frame;
        const char* caption;
    } captions[] = {
        {FileMode, "ID_Image_Resize", "frImageResize", "次のサイズに画像を収める"},
        {FileMode, "ID_Image_Resize", "frImageResize", "指定サイズ以下の画像はリサイズを行わない"},
        {FileMode, "ID_Image_Resize", "frImageResize", "次のサイズに画像を合わせる（変形）"},
        {FileMode, "ID_Image_Resize", "frImageResize", "実行前の元イメージから常にリサイズ"},
        {FileMode, "ID_Image_Resize", "frImageResize", "新しい画像を開くときは自動的にリサイズする"},
        {FileMode, "ID_Image_Rotate", "frImageRotate", "イメージサイズからはみ出す領域をカットする"},
        {FileMode, "ID_Image_Rotate", "frImageRotate", "実行前の元イメージから常に回転"},
        {FileMode, "ID_Image_Secret", "frImageSecret", "（100で不透明）"},
        {FileMode, "ID_Image_Secret", "frImageSecret", "新しい画像を開くときは電子透かしを自動的に付ける"},
        {SlotMode, "ID_Save_Option", "frSaveOption", "※写真画像の保存で使用する設定です"},
        {SlotMode, "ID_Save_Option", "frSaveOption", "（画質は自動調整）"},
        {SlotMode, "ID_Save_Option", "frSaveOption", "プログレッシブJPEGとして保存"},
        {SlotMode, "ID_Save_Option", "frSaveOption", "ダブルクリックすると画像を開きます"},
        {ShortSlotPanel, "ID_Image_Comment", "frImageComment", "HPに表示する画像コメントを設定します"},
        {ShortSlotPanel, "ID_Image_Comment", "frImageComment", "HPに表示する簡易画像コメントを設定します"},
        {SlotMode, "ID_DefEasyComment", "frDefaultEasyComment", "簡易コメントの初期値を設定します"},
        {SlotMode, "ID_DefEasyComment", "frDefaultEasyComment",
         "※コメントの背景色が赤色の場合は編集が終了していません。Enterを押してください。"},
        {SlotMode, "ID_Image_AutoResize", "frImageAutoResize", "新しい画像を開く時に自動リサイズします"},
        {SlotMode, "ID_Image_AutoSecret", "frImageAutoSecret", "新しい画像を開く時に電子透かしを付けます"},
    };
    // Font size, window height and whether the panel is expected to scroll. The height of 420 is
    // there to bring up the scroll bar, which takes width away from the captions.
    const struct {
        double points;
        int windowHeight;
        bool scrolls;
    } looks[] = {{9, 760, false}, {10.5, 760, false}, {12, 760, false}, {14, 760, false}, {9, 420, true}, {12, 420, true}};
    dImageViewEx& d = dImageViewEx::instance();
    // The viewer object is shared, so the slot is put back at the end. A failed ASSERT in the hook
    // leaves only the hook, so that line is still reached.
    const int slotBefore = d.ImgIndex;
    for (const auto& c : captions) {
        const QString caption = QString::fromUtf8(c.caption);
        for (const auto& look : looks) {
            SCOPED_TRACE(QStringLiteral("%1 at %2 pt, window height %3").arg(caption).arg(look.points).arg(look.windowHeight).toStdString());
            onShown = [&](dImageViewEx& v) {
                // Puts the default font back when the hook is left, also through a failed ASSERT.
                // Otherwise the size of this look would stay on the shared viewer and spoil the
                // next one.
                struct OwnFontBack {
                    dImageViewEx& v;
                    ~OwnFontBack() { v.setFont(QFont()); }
                } back{v};
                QFont font = v.font();
                font.setPointSizeF(look.points);
                v.setFont(font);
                v.resize(v.width(), look.windowHeight);
                v.findChild<QLineEdit*>(QStringLiteral("txtSecretString"))->setText(QStringLiteral("透かし"));
                QAction* tool = v.tool(QString::fromLatin1(c.tool));
                ASSERT_TRUE(tool->isVisible() && tool->isEnabled());
                tool->trigger();
                // The panel lays out, then the scroll area takes its new height.
                QApplication::processEvents();
                QApplication::processEvents();
                auto* frame = v.findChild<QWidget*>(QString::fromLatin1(c.frame));
                ASSERT_NE(frame, nullptr);
                ASSERT_TRUE(frame->isVisible());
                auto* scroll = v.findChild<QScrollArea*>();
                // The pane has one scroll area and exchanges its content, so this tells that the
                // panel asked for is the one now inside.
                ASSERT_EQ(scroll->widget(), frame);
                if (look.scrolls && c.mode != ShortSlotPanel) {
                    ASSERT_TRUE(scroll->verticalScrollBar()->isVisible()) << "the list does not scroll";
                }
                QWidget* control = nullptr;
                bool whole = false;
                for (auto* box : frame->findChildren<QAbstractButton*>())
                    if (box->text() == caption) {
                        control = box;
                        // Two ways to be whole: the text fits on one line, or the control wraps
                        // and is high enough. A caption needing 300 px in a control of 220 fails
                        // the first test and passes if its height for 220 px is no more than the
                        // height it has.
                        whole = box->sizeHint().width() <= box->width()
                                || (box->hasHeightForWidth() && box->heightForWidth(box->width()) <= box->height());
                    }
                for (auto* label : frame->findChildren<QLabel*>())
                    if (label->text() == caption) {
                        control = label;
                        // The same rule for labels, where wrapping is switched on by wordWrap().
                        whole = label->sizeHint().width() <= label->width()
                                || (label->wordWrap() && label->heightForWidth(label->width()) <= label->height());
                    }
                // The captions are compared letter for letter, so a changed text in the panel
                // fails here and has to be changed in the table too.
                ASSERT_NE(control, nullptr);
                EXPECT_TRUE(control->isVisible());
                EXPECT_TRUE(whole) << control->width() << " x " << control->height();
                // No frame it lies in cuts it off, and scrolled to it, it lies inside the view.
                scroll->ensureWidgetVisible(control, 0, 0);
                QApplication::processEvents();
                // Goes up from the caption to the scroll area. On the way lie the group frames,
                // the panel and the viewport, so a caption cut off by a frame and one scrolled out
                // of view both fail.
                for (QWidget* outer = control->parentWidget(); outer != scroll; outer = outer->parentWidget()) {
                    // The caption's place in the coordinates of that ancestor, so it can be
                    // compared with the ancestor's own rect, which starts at 0, 0.
                    const QRect inOuter(control->mapTo(outer, QPoint(0, 0)), control->size());
                    EXPECT_TRUE(outer->rect().contains(inOuter))
                        << outer->objectName().toStdString() << " " << outer->width() << " x " << outer->height()
                        << " holds it at " << inOuter.x() << "," << inOuter.y() << " " << inOuter.width() << " x "
                        << inOuter.height();
                }
            };
            // The dialog is opened anew for each pair of caption and look, since font and height
            // are set while it runs.
            if (c.mode == FileMode) {
                d.ExtendViewDlg(nullptr, picture(QStringLiteral("free\\t.png"), 16, 16, "PNG"), true);
            } else {
                chosen = picture(QStringLiteral("pics\\new.png"), 40, 30, "PNG");
                d.ImgIndex = 5;  // a photo slot, with the comment panels
                d.OpenDlg(nullptr, QString());
            }
        }
    }
    d.ImgIndex = slotBefore;
    // 19 captions in 6 looks make 114 openings. A lower count would mean that some call came back
    // without a window and left its checks out.
    EXPECT_EQ(shown, int(std::size(captions) * std::size(looks)));
}

// With a tool panel open (its pane made after the window's order was set), Tab walks
// the controls and never rests on the frame that scrolls the panel.
TEST_F(ImageViewerToolsTest, TabNeverRestsOnTheToolPanesFrame) {
    run([&](dImageViewEx& v) {
        for (const char* command : {"ID_Image_Resize", "ID_Image_Trim"}) {
            SCOPED_TRACE(command);
            v.ToolbarCommand(QString::fromLatin1(command));
            // Lets the pane be laid out and shown, since the search below takes visible controls
            // only.
            QApplication::processEvents();
            v.activateWindow();
            // Key events go to the focus widget of the application, and there is none until the
            // window is active.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
            QWidget* first = nullptr;
            // Looks for a place to start. The policy is a set of bits, and comparing with the
            // whole TabFocus value also accepts StrongFocus. Scroll areas are skipped, so the walk
            // does not begin on the frame it is looking for.
            for (QWidget* w : v.findChildren<QWidget*>())
                if (first == nullptr && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus
                    && qobject_cast<QScrollArea*>(w) == nullptr)
                    first = w;
            ASSERT_NE(first, nullptr);
            first->setFocus(Qt::TabFocusReason);
            QStringList frames;
            for (int i = 0; i < 60; ++i) {
                // The focus widget is asked for again at each step, because the key before has
                // moved it.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QWidget* at = QApplication::focusWidget();
                ASSERT_NE(at, nullptr);
                // Names are gathered instead of failing at once, so a failure lists the frames
                // that took the focus.
                if (qobject_cast<QScrollArea*>(at) != nullptr)
                    frames << at->objectName();
            }
            EXPECT_EQ(frames, QStringList());
        }
    });
}

// First the sizes worked out by GetResizeSize, then the checks of the button that runs the resize:
// too large, already small enough, and stretched regardless.
TEST_F(ImageViewerToolsTest, ResizeSizesAndChecks) {
    run([&](dImageViewEx& v) {
        v.ToolbarCommand(QStringLiteral("ID_Image_Resize"));
        auto* fixed = v.findChild<QComboBox*>(QStringLiteral("cobFixedSize"));
        auto* notResize = v.findChild<QCheckBox*>(QStringLiteral("chkNotResize"));
        struct Case {
            int w, h;
            int select;     // 0 fixed 640 x 480, 1 given size, 2 ratio
            int aspect;     // 0 fit, 1 stretch
            double ratio;
            int targetW, targetH;
            QSize expected;
        };
        // Fitting uses the smaller scale. 2000 x 1000 into 640 x 480: 0.32 against 0.48, so 640 x
        // 320. 300 x 200 grows by 2.133 to 640 x 427. 1000 x 700 into 1200 x 600 gives 0.857, so
        // 857 x 600. The ratio 0.5 on 333 x 201 gives 166.5 x 100.5 and ends at 166 x 100. A
        // target width of 0 gives 0 x 0, no size at all.
        const Case cases[] = {
            {2000, 1000, 0, 0, 1, 0, 0, {640, 320}}, {2000, 1000, 0, 1, 1, 0, 0, {640, 480}},
            {300, 200, 0, 0, 1, 0, 0, {640, 427}},   {1000, 700, 1, 0, 1, 1200, 600, {857, 600}},
            {333, 201, 2, 0, 0.5, 0, 0, {166, 100}}, {1000, 800, 2, 0, 5, 0, 0, {5000, 4000}},
            {100, 100, 1, 0, 1, 0, 300, {0, 0}}};
        for (const Case& c : cases) {
            load(v, c.w, c.h);
            v.ToolbarCommand(QStringLiteral("ID_Image_Resize"));
            // Left off, as the case of 300 x 200 expects a picture smaller than its target to
            // grow.
            notResize->setChecked(false);
            button(v, QStringLiteral("optSelectResize(%1)").arg(c.select))->click();
            button(v, QStringLiteral("optAspectResize(%1)").arg(c.aspect))->click();
            // Entry 1 is 640 x 480; the next test uses entry 2, which is 800 x 600.
            fixed->setCurrentIndex(1);
            v.oSpecWidth->setValue(c.targetW);
            v.oSpecHeight->setValue(c.targetH);
            v.oRatioSize->setValue(c.ratio);
            EXPECT_EQ(v.GetResizeSize(true), c.expected) << c.w << "x" << c.h;
            // The label has to show the same size as the function returns, so the user sees what
            // the button will do.
            EXPECT_EQ(v.findChild<QLabel*>(QStringLiteral("labResizeSize"))->text(),
                      QStringLiteral("%1 × %2").arg(c.expected.width()).arg(c.expected.height()));
        }
        // 5000 x 4000 is refused with the 4096 message; the picture stays.
        load(v, 1000, 800);
        v.ToolbarCommand(QStringLiteral("ID_Image_Resize"));
        button(v, QStringLiteral("optSelectResize(2)"))->click();
        // 1000 x 800 times 5 is 5000 x 4000. The size is worked out as in the table above and
        // refused only when the resize is run.
        v.oRatioSize->setValue(5);
        boxes.clear();
        button(v, QStringLiteral("pbResizeExec"))->click();
        EXPECT_EQ(v.picture().size(), QSize(1000, 800));
        EXPECT_TRUE(prompts().contains(QStringLiteral("4096ピクセルを超えるリサイズは実行できません。")));

        // A picture within the target is left alone with the notice when asked to.
        load(v, 300, 200);
        v.ToolbarCommand(QStringLiteral("ID_Image_Resize"));
        button(v, QStringLiteral("optSelectResize(0)"))->click();
        button(v, QStringLiteral("optAspectResize(0)"))->click();
        // 300 x 200 lies within 640 x 480, so with this box set the run gives the notice and
        // changes nothing.
        notResize->setChecked(true);
        boxes.clear();
        button(v, QStringLiteral("pbResizeExec"))->click();
        EXPECT_EQ(v.picture().size(), QSize(300, 200));
        EXPECT_TRUE(prompts().contains(QStringLiteral("画像サイズが指定されたサイズより小さい為")));
        // Stretch resizes it anyway.
        button(v, QStringLiteral("optAspectResize(1)"))->click();
        // The box is still checked, but it holds for fitting only; stretching takes the picture to
        // exactly 640 x 480.
        button(v, QStringLiteral("pbResizeExec"))->click();
        EXPECT_EQ(v.picture().size(), QSize(640, 480));
        EXPECT_TRUE(v.IsModified);
    });
}

TEST_F(ImageViewerToolsTest, ResizeFromTheBaseAndUndoTheBase) {
    run([&](dImageViewEx& v) {
        load(v, 1600, 1200);
        v.ToolbarCommand(QStringLiteral("ID_Image_Resize"));
        // With this box set a resize starts from the picture as it was before the first one, not
        // from the last result, so repeated runs do not lose more and more detail.
        v.findChild<QCheckBox*>(QStringLiteral("chkSourceResize"))->setChecked(true);
        v.findChild<QCheckBox*>(QStringLiteral("chkNotResize"))->setChecked(false);
        button(v, QStringLiteral("optSelectResize(0)"))->click();
        button(v, QStringLiteral("optAspectResize(0)"))->click();
        auto* fixed = v.findChild<QComboBox*>(QStringLiteral("cobFixedSize"));
        fixed->setCurrentIndex(1);
        // Twice the same size and then a larger one: worked from the 640 x 480 result, the last
        // run would have to enlarge a reduced picture.
        button(v, QStringLiteral("pbResizeExec"))->click();
        button(v, QStringLiteral("pbResizeExec"))->click();
        fixed->setCurrentIndex(2);
        button(v, QStringLiteral("pbResizeExec"))->click();
        EXPECT_EQ(v.picture().size(), QSize(800, 600));
        EXPECT_EQ(v.findChild<QLabel*>(QStringLiteral("labSourceSize(0)"))->text(), QStringLiteral("1600 × 1200"));
        // click() does nothing on a disabled button, so the tools are brought up to date before
        // the undo button is pressed.
        v.RefreshTools();
        button(v, QStringLiteral("pbUndo(0)"))->click();
        // Three runs and one undo: it leads back to 1600 x 1200, not to the 640 x 480 that came
        // just before.
        EXPECT_EQ(v.picture().size(), QSize(1600, 1200)) << "undo brings back the base";
    });
}

TEST_F(ImageViewerToolsTest, TrimMarginsFrameAndCrop) {
    run([&](dImageViewEx& v) {
        load(v, 800, 600);
        v.ToolbarCommand(QStringLiteral("ID_Image_Trim"));
        EXPECT_TRUE(v.workspace()->isSelecting());
        EXPECT_TRUE(button(v, QStringLiteral("rbtnTrimMouse(1)"))->isChecked());
        // Cleared: margins 0, 0, W, H and no new size.
        EXPECT_EQ(v.oTrimRight->Value(), 800);
        // The margins are distances from the four edges. Right 800 and down 600 with left and up
        // at 0 leave 800 - 0 - 800 = 0 by 0, which is how the panel expresses that no area is
        // chosen.
        EXPECT_EQ(v.oTrimDown->Value(), 600);
        EXPECT_EQ(v.findChild<QLabel*>(QStringLiteral("labTrimSize"))->text(), QStringLiteral("0 × 0"));
        // No area: the message, nothing cropped.
        boxes.clear();
        button(v, QStringLiteral("pbTrimExec"))->click();
        EXPECT_TRUE(prompts().contains(QStringLiteral("トリミングを実行する為の領域が選択されていません。")));
        EXPECT_EQ(v.picture().size(), QSize(800, 600));

        // Margins make the frame; the frame makes the margins.
        struct Case {
            int left, up, right, down;
            QRect frame;
        };
        // The frame is what the margins leave: 800 - 100 - 100 = 600 by 600 - 50 - 50 = 500. Four
        // zeros take the whole picture. 10 and 790 use up the full width, as 20 and 580 do the
        // height, so there is no frame.
        const Case cases[] = {{100, 50, 100, 50, QRect(100, 50, 600, 500)}, {0, 0, 0, 0, QRect(0, 0, 800, 600)},
                              {10, 20, 790, 580, QRect()}};
        for (const Case& c : cases) {
            // Starts each case from the same state, as the four setValue calls below change the
            // margins one after another.
            v.SetTrimArea(0, 0, 0, 0);
            v.oTrimLeft->setValue(c.left);
            v.oTrimUp->setValue(c.up);
            v.oTrimRight->setValue(c.right);
            v.oTrimDown->setValue(c.down);
            EXPECT_EQ(v.workspace()->selection(), c.frame) << c.left << " " << c.right;
        }
        v.SetTrimArea(0, 0, 0, 0);
        // Sends the signal in place of a drag with the mouse. The corners of this QRect are both
        // inside it, so 100 to 699 is 600 wide and leaves 800 - 700 = 100 on the right.
        emit v.workspace()->selectionChanged(QRect(QPoint(100, 50), QPoint(699, 549)));
        EXPECT_EQ(v.oTrimLeft->Value(), 100);
        EXPECT_EQ(v.oTrimUp->Value(), 50);
        EXPECT_EQ(v.oTrimRight->Value(), 100);
        EXPECT_EQ(v.oTrimDown->Value(), 50);
        EXPECT_EQ(v.findChild<QLabel*>(QStringLiteral("labTrimSize"))->text(), QStringLiteral("600 × 500"));

        // Crossed margins (left beyond right) are refused before cropping.
        v.oTrimLeft->setValue(700);
        // 700 from the left and 300 from the right add up to 1000 in a width of 800, so the edges
        // have passed each other.
        v.oTrimRight->setValue(300);
        boxes.clear();
        button(v, QStringLiteral("pbTrimExec"))->click();
        EXPECT_TRUE(prompts().contains(QStringLiteral("トリミングを実行する為の領域が選択されていません。")));
        EXPECT_EQ(v.picture().size(), QSize(800, 600));

        // The crop of (100, 50)-(699, 549).
        emit v.workspace()->selectionChanged(QRect(QPoint(100, 50), QPoint(699, 549)));
        // Taken before the crop: the pixel at the frame's corner must become the pixel at 0, 0,
        // which catches a crop that has the right size but the wrong place.
        const QColor corner = v.picture().pixelColor(100, 50);
        button(v, QStringLiteral("pbTrimExec"))->click();
        EXPECT_EQ(v.picture().size(), QSize(600, 500));
        EXPECT_EQ(v.picture().pixelColor(0, 0), corner);
        EXPECT_TRUE(v.IsModified);
        // Right margin equal to the new width is the cleared state again, now for 600 x 500, so
        // the old frame cannot be applied a second time.
        EXPECT_EQ(v.oTrimRight->Value(), 600) << "the margins follow the new size";
        v.RefreshTools();
        // The undo buttons are numbered by panel: 0 was used for the resize, 1 is the trim and 2
        // the rotation.
        button(v, QStringLiteral("pbUndo(1)"))->click();
        EXPECT_EQ(v.picture().size(), QSize(800, 600));
        // Another tool switches the frame off.
        v.ToolbarCommand(QStringLiteral("ID_Image_Rotate"));
        // The frame belongs to the trim panel; left on, it would still be drawn while the picture
        // is being turned.
        EXPECT_FALSE(v.workspace()->isSelecting());
    });
}

TEST_F(ImageViewerToolsTest, TurnsMirrorsAndAnyAngle) {
    run([&](dImageViewEx& v) {
        load(v, 800, 600);
        v.ToolbarCommand(QStringLiteral("ID_Image_Rotate"));
        const QImage before = v.picture();
        button(v, QStringLiteral("pbRotateExec(0)"))->click();
        ASSERT_EQ(v.picture().size(), QSize(600, 800));
        // The corners tell the direction. The old top right corner is now top left and the old
        // bottom right one is top right, which is a quarter turn to the left.
        EXPECT_EQ(v.picture().pixelColor(0, 0), before.pixelColor(799, 0));
        EXPECT_EQ(v.picture().pixelColor(599, 0), before.pixelColor(799, 599));
        button(v, QStringLiteral("pbRotateExec(1)"))->click();
        // The opposite turn gives back the same pixels, so the quarter turns lose nothing.
        EXPECT_EQ(v.picture(), before);
        button(v, QStringLiteral("pbRotateExec(2)"))->click();
        // The same press twice leads back to the start, as a mirror does.
        button(v, QStringLiteral("pbRotateExec(2)"))->click();
        EXPECT_EQ(v.picture(), before);
        EXPECT_EQ(v.ToolUndoImage.size(), QSize(800, 600)) << "each press replaces the undo copy";

        // Any angle: cut keeps the size, grow holds the turned picture on the background.
        auto* cut = v.findChild<QCheckBox*>(QStringLiteral("chkCutRotate"));
        // An angle is then applied to the picture kept from before the first rotation. Turning by
        // 45 twice gives 45, not 90.
        v.findChild<QCheckBox*>(QStringLiteral("chkSourceRotate"))->setChecked(true);
        v.oRotateAngle->setValue(45);
        cut->setChecked(true);
        button(v, QStringLiteral("pbRotateAngleExec"))->click();
        EXPECT_EQ(v.picture().size(), QSize(800, 600));
        cut->setChecked(false);
        button(v, QStringLiteral("pbRotateAngleExec"))->click();
        // The box around 800 x 600 turned by 45 degrees is (800 + 600) / 1.4142 = 989.9 wide and
        // just as high, so 990 is the least that holds it.
        EXPECT_GE(v.picture().width(), 990);
        EXPECT_GE(v.picture().height(), 990);
        EXPECT_EQ(v.picture().pixelColor(0, 0), QColor(Qt::white)) << "the stored background";
        EXPECT_EQ(v.findChild<QLabel*>(QStringLiteral("lbRotateBackColor(0)"))->text(), QStringLiteral("R = 255"));
        // From the base: the second rotation is not added to the first.
        v.RefreshTools();
        button(v, QStringLiteral("pbUndo(2)"))->click();
        EXPECT_EQ(v.picture(), before);
        // Turned by 90 degrees the picture is 600 wide and 800 high. Cut to 800 x 600 about its
        // centre, it covers x from 100 to 699 and leaves a strip of background on both sides.
        v.oRotateAngle->setValue(-90);
        cut->setChecked(true);
        button(v, QStringLiteral("pbRotateAngleExec"))->click();
        EXPECT_EQ(v.picture().size(), QSize(800, 600));
        // x = 5 lies in the left strip, so the background colour must show there.
        EXPECT_EQ(v.picture().pixelColor(5, 300), QColor(Qt::white));
    });
}

TEST_F(ImageViewerToolsTest, TheColourDialogsAskWithTheirTitleFromTheShownColour) {
    run([&](dImageViewEx& v) {
        load(v, 80, 60);
        v.ToolbarCommand(QStringLiteral("ID_Image_Rotate"));
        v.ToolbarCommand(QStringLiteral("ID_Image_Edit"));
        // An unusual colour, so that a dialog starting from a default could not pass for one that
        // starts from the stored value.
        v.annotationLayer()->setStampTransColor(QColor(255, 0, 128));
        const struct {
            const char* button;
            const char16_t* title;
            QColor shown;
        } cases[] = {{"pbRotateBackColor", u"回転領域の背景色を指定してください", QColor(Qt::white)},
                     {"pbTransColor", u"スタンプ画像の透過する色を指定してください", QColor(255, 0, 128)}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.button);
            QString title;
            QColor current;
            // Arranged before the click, because the click does not return until the colour dialog
            // has closed.
            TestDialogs::whenModal<QColorDialog>([&](QColorDialog* d) {
                title = d->windowTitle();
                current = d->currentColor();
                // Cancelling leaves the stored colours alone, so the first case does not influence
                // the second.
                d->reject();
            });
            button(v, QString::fromLatin1(c.button))->click();
            EXPECT_EQ(title, QString::fromUtf16(c.title));
            EXPECT_EQ(current, c.shown);
        }
    });
}

TEST_F(ImageViewerToolsTest, UnequalResolutionsAreEvenedOutOnOpen) {
    struct Case {
        int w, h, dpiX, dpiY;
        QSize expected;
        int dpi;  // the common resolution afterwards
    };
    // The axis with the lower resolution is stretched to the higher one. At 200 x 100 dpi the
    // height of 800 doubles to 1600. 3000 x 2000 at 100 x 200 would become 6000 x 2000, over the
    // limit, so both sides shrink by 4096 / 6000, giving 4096 x 1365. Equal resolutions change
    // nothing.
    const Case cases[] = {{1000, 800, 200, 100, {1000, 1600}, 200},
                          {1000, 800, 100, 200, {2000, 800}, 200},
                          {3000, 2000, 100, 200, {4096, 1365}, 200},
                          {4000, 1000, 200, 100, {4000, 2000}, 200},
                          {300, 200, 72, 72, {300, 200}, 72}};
    run([&](dImageViewEx& v) {
        for (const Case& c : cases) {
            QImage image(c.w, c.h, QImage::Format_RGB888);
            image.fill(Qt::gray);
            // Qt keeps dots per metre as whole numbers. 200 dpi is 7874.02, stored as 7874, and
            // 7874 x 0.0254 = 199.9996 rounds back to 200, so the rounding in the checks is
            // needed.
            image.setDotsPerMeterX(qRound(c.dpiX / 0.0254));
            image.setDotsPerMeterY(qRound(c.dpiY / 0.0254));
            chosen = native(QStringLiteral("pics\\dpi%1.png").arg(c.w));
            // QImage::save() does not create folders.
            QDir().mkpath(QFileInfo(chosen).absolutePath());
            ASSERT_TRUE(image.save(chosen, "PNG"));
            boxes.clear();
            v.ToolbarCommand(QStringLiteral("ID_Open"));
            EXPECT_EQ(v.picture().size(), c.expected) << c.w;
            EXPECT_FALSE(v.IsModified) << "evening out alone is no change";
            EXPECT_EQ(qRound(v.picture().dotsPerMeterX() * 0.0254), c.dpi) << c.w;
            EXPECT_EQ(qRound(v.picture().dotsPerMeterY() * 0.0254), c.dpi) << c.w;
            // The picture kept as loaded already has the evened size, so going back to it does not
            // bring the distorted one back.
            EXPECT_EQ(v.LoadedImage.size(), c.expected);
            EXPECT_TRUE(boxes.isEmpty());
        }
    });
}

TEST_F(ImageViewerToolsTest, AutomaticResizePerSlotIsOneUndoStep) {
    dImageViewEx& d = dImageViewEx::instance();
    const QString file = AppEnv::nativePath(ini);
    QDir().mkpath(QFileInfo(file).absolutePath());
    // The switches are kept per slot. 4 and 28 are set; slot 5 has none and must open at full
    // size, while slot 30 is resized and so goes by switch 28.
    IniFile::writeKeys(file, QStringLiteral("ResizeSet"),
                       {{QStringLiteral("ResSet4"), QStringLiteral("1")}, {QStringLiteral("ResSet28"), QStringLiteral("1")}});
    // Fixed size, entry 1 and fitting: 1600 x 1200 into 640 x 480 has the scale 0.4 both ways and
    // fills it exactly.
    IniFile::writeKeys(file, QStringLiteral("ImageProperty"),
                       {{QStringLiteral("SelectResize"), QStringLiteral("0")},
                        {QStringLiteral("FixedSize"), QStringLiteral("1")},
                        {QStringLiteral("AspectResize"), QStringLiteral("0")},
                        {QStringLiteral("NotResize"), QStringLiteral("1")}});
    chosen = picture(QStringLiteral("pics\\big.png"), 1600, 1200, "PNG");
    struct Case {
        int slot;
        QSize opened;
    };
    for (const Case& c : {Case{4, {640, 480}}, Case{5, {1600, 1200}}, Case{30, {640, 480}}}) {
        onShown = [&](dImageViewEx& v) {
            EXPECT_EQ(v.picture().size(), c.opened) << c.slot;
            // Unlike the evening out of resolutions, the automatic resize counts as a change, so
            // the picture is modified just where it was resized.
            EXPECT_EQ(v.IsModified, c.opened.width() == 640) << c.slot;
            EXPECT_TRUE(v.findChild<QCheckBox*>(QStringLiteral("chkGazou(28)"))->isChecked());
            // For slot 5 there is nothing to take back, and the undo must leave the picture as it
            // is.
            v.ToolbarCommand(QStringLiteral("ID_Image_Undo"));
            EXPECT_EQ(v.picture().size(), QSize(1600, 1200)) << c.slot;
        };
        d.ImgIndex = c.slot;
        d.OpenDlg(nullptr, QString());
    }
    EXPECT_EQ(shown, 3);
}

// The drawing of the watermark is replaced by a function that records its calls, so the test
// covers the area, the checks before the run and the handling of the result, not the look of the
// text.
TEST_F(ImageViewerToolsTest, WatermarkAreaAnchorsAndTheCopyRule) {
    int passes = 0;
    QList<int> fontSizes;
    bool fail = false;
    dImageViewEx::setWatermarkRunner([&](QImage& image, const QRect& area, const QString&, const QFont& font, int) {
        ++passes;
        fontSizes << font.pointSize();
        // Drawn before the result is known, so a failing pass has already altered the image it was
        // given. The picture in the viewer stays the same only if that image was a copy.
        image.setPixelColor(area.topLeft(), Qt::red);  // a pass that got as far as drawing
        return !fail;
    });
    run([&](dImageViewEx& v) {
        load(v, 801, 600);
        v.ToolbarCommand(QStringLiteral("ID_Image_Secret"));
        EXPECT_EQ(v.ToolState, dImageViewEx::ToolWatermark);
        // 画像中央: the whole picture, locked.
        button(v, QStringLiteral("optSecretAlign(0)"))->click();
        // The width of 801 is odd on purpose; it shows the rounding when the mark is centred
        // below.
        EXPECT_EQ(v.workspace()->selection(), QRect(0, 0, 801, 600));
        EXPECT_TRUE(v.workspace()->isSelectionLocked());
        // 固定配置 100 x 100 at the anchors.
        button(v, QStringLiteral("optSecretAlign(1)"))->click();
        EXPECT_FALSE(v.workspace()->isSelectionLocked());
        v.oSecretAlignWidth->setValue(100);
        v.oSecretAlignHeight->setValue(100);
        struct Case {
            int anchor;
            QRect area;
        };
        // Anchors run from 0 at the top left to 8 at the bottom right. The centre is (801 - 100) /
        // 2 = 350.5, taken as 350, and (600 - 100) / 2 = 250. Anchor 8 gives 801 - 100 = 701 and
        // 600 - 100 = 500.
        for (const Case& c : {Case{0, QRect(0, 0, 100, 100)}, Case{4, QRect(350, 250, 100, 100)},
                              Case{8, QRect(701, 500, 100, 100)}}) {
            button(v, QStringLiteral("optSecretAlignPos(%1)").arg(c.anchor))->click();
            EXPECT_EQ(v.workspace()->selection(), c.area) << c.anchor;
        }
        // A drawn frame gives its size; the anchor keeps the position.
        emit v.workspace()->selectionChanged(QRect(10, 10, 60, 40));
        EXPECT_EQ(v.oSecretAlignWidth->Value(), 60);
        // The position drawn, 10, 10, is dropped. Anchor 8 is still chosen, so the frame goes to
        // 801 - 60 = 741 and 600 - 40 = 560.
        EXPECT_EQ(v.workspace()->selection(), QRect(741, 560, 60, 40));

        // No text: the message. A failing run leaves the picture as it was.
        auto* text = v.findChild<QLineEdit*>(QStringLiteral("txtSecretString"));
        // Blanks count as no text, which keeps the run from marking the picture with nothing.
        text->setText(QStringLiteral("  "));
        boxes.clear();
        button(v, QStringLiteral("pbSecretExec"))->click();
        EXPECT_TRUE(prompts().contains(QStringLiteral("透かし文字を入力してください。")));
        text->setText(QStringLiteral("SAMPLE"));
        const QImage before = v.picture();
        fail = true;
        // 10.5 and, in the second run, 11.5 both lie halfway between whole sizes; 10 and 12 come
        // out, where plain rounding up would give 11 and 12.
        v.WatermarkFont.setPointSizeF(10.5);
        button(v, QStringLiteral("pbSecretExec"))->click();
        EXPECT_EQ(v.picture(), before);
        EXPECT_FALSE(v.IsModified);
        EXPECT_TRUE(prompts().contains(QStringLiteral("電子透かし実行時にエラーが発生しました。")));
        fail = false;
        v.WatermarkFont.setPointSizeF(11.5);
        button(v, QStringLiteral("pbSecretExec"))->click();
        EXPECT_NE(v.picture(), before);
        EXPECT_TRUE(v.IsModified);
        EXPECT_EQ(fontSizes, (QList<int>{10, 12})) << "halves to even";
        v.ToolbarCommand(QStringLiteral("ID_Image_Undo"));
        EXPECT_EQ(v.picture(), before);
    });
    // The runner is set for the whole class and refers to locals of this test, so it has to be
    // taken away before they go.
    dImageViewEx::setWatermarkRunner({});
    // The press with blank text did not get as far as the runner; the failing and the good run
    // did.
    EXPECT_EQ(passes, 2);
}

TEST_F(ImageViewerToolsTest, AutomaticResizeAndWatermarkAreOneUndoStep) {
    dImageViewEx& d = dImageViewEx::instance();
    const QString file = AppEnv::nativePath(ini);
    QDir().mkpath(QFileInfo(file).absolutePath());
    // Both switches belong to slot 4, so opening one picture sets off the resize and the watermark
    // together.
    IniFile::writeKeys(file, QStringLiteral("ResizeSet"), {{QStringLiteral("ResSet4"), QStringLiteral("1")}});
    IniFile::writeKeys(file, QStringLiteral("SecretSet"), {{QStringLiteral("Set4"), QStringLiteral("1")}});
    IniFile::writeKeys(file, QStringLiteral("ImageProperty"),
                       {{QStringLiteral("SelectResize"), QStringLiteral("0")},
                        {QStringLiteral("FixedSize"), QStringLiteral("1")},
                        {QStringLiteral("AspectResize"), QStringLiteral("1")},
                        {QStringLiteral("SecretString"), QStringLiteral("SAMPLE")},
                        {QStringLiteral("SecretAlign"), QStringLiteral("0")},
                        {QStringLiteral("SecretOpacity"), QStringLiteral("100")}});
    QSize marked;
    dImageViewEx::setWatermarkRunner([&](QImage& image, const QRect& area, const QString&, const QFont&, int strength) {
        // Kept for the check after the dialog: 640 x 480 shows that the mark was given the resized
        // picture and not the 1600 x 1200 one.
        marked = area.size();
        // The stored opacity of 100 reaches the runner as -20, so the viewer converts the value on
        // the way.
        EXPECT_EQ(strength, -20);
        image.fill(Qt::black);
        return true;
    });
    chosen = picture(QStringLiteral("pics\\auto.png"), 1600, 1200, "PNG");
    onShown = [&](dImageViewEx& v) {
        EXPECT_EQ(v.picture().size(), QSize(640, 480));
        EXPECT_EQ(v.picture().pixelColor(0, 0), QColor(Qt::black)) << "marked after the resize";
        EXPECT_FALSE(v.workspace()->isSelecting()) << "the frame is off again";
        EXPECT_TRUE(v.IsModified);
        // A single undo takes back both steps. Had each kept its own copy, this would stop at the
        // resized picture without the mark.
        v.ToolbarCommand(QStringLiteral("ID_Image_Undo"));
        EXPECT_EQ(v.picture().size(), QSize(1600, 1200));
    };
    d.ImgIndex = 4;
    d.OpenDlg(nullptr, QString());
    dImageViewEx::setWatermarkRunner({});
    EXPECT_EQ(marked, QSize(640, 480));
    EXPECT_EQ(shown, 1);
}

TEST_F(ImageViewerToolsTest, TheWatermarkFontButtonChoosesSizeAndStylesThatTheRunUses) {
    QFont used;
    dImageViewEx::setWatermarkRunner([&](QImage& image, const QRect& area, const QString&, const QFont& font, int) {
        // The font is copied here and compared after the dialog has gone, which follows the choice
        // from the font dialog down to the run itself.
        used = font;
        image.setPixelColor(area.topLeft(), Qt::red);
        return true;
    });
    QString title;
    run([&](dImageViewEx& v) {
        load(v, 200, 100);
        v.ToolbarCommand(QStringLiteral("ID_Image_Secret"));
        v.findChild<QLineEdit*>(QStringLiteral("txtSecretString"))->setText(QStringLiteral("SAMPLE"));
        // Set before the click, since the font dialog blocks the click until it is closed; the
        // timer fires in that dialog's loop and fills it in.
        QTimer::singleShot(0, [&title] {
            auto* d = qobject_cast<dFontSet*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            title = d->windowTitle();
            d->findChild<QDoubleSpinBox*>(QStringLiteral("txtSize"))->setValue(16);
            for (const char* name : {"chkBold", "chkItalic", "chkUnderline", "chkStrikeOut"})
                d->findChild<QCheckBox*>(QString::fromLatin1(name))->setChecked(true);
            d->findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        });
        button(v, QStringLiteral("pbSecretFont"))->click();
        // Runs after the font dialog was confirmed, so the chosen font must already be the one in
        // use.
        button(v, QStringLiteral("pbSecretExec"))->click();
    });
    dImageViewEx::setWatermarkRunner({});
    EXPECT_EQ(title, QStringLiteral("埋め込み文字のフォントを選択してください"));
    EXPECT_EQ(used.pointSize(), 16);
    EXPECT_TRUE(used.bold());
    EXPECT_TRUE(used.italic());
    EXPECT_TRUE(used.underline());
    EXPECT_TRUE(used.strikeOut());
}

// The resize options stand in the order with the check box between them: with either option
// chosen, Tab and Shift+Tab reach the check box and the chosen option in the order shown.
TEST_F(ImageViewerToolsTest, TabWalksTheResizeOptionsAndTheirCheckBoxInTheirOrder) {
    // A group of radio buttons takes part in the Tab order through its chosen option, so the walk
    // is tried once with each option chosen.
    run([&](dImageViewEx& v) {
        v.ToolbarCommand(QStringLiteral("ID_Image_Resize"));
        QApplication::processEvents();
        v.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
        auto* notResize = v.findChild<QCheckBox*>(QStringLiteral("chkNotResize"));
        ASSERT_TRUE(notResize->isVisible());
        const struct {
            int chosen;
            // Option 1 stands after the check box: Shift+Tab leads from it to the box and Tab
            // back. Option 0 stands before it, so the two keys change places.
            bool checkBoxFirst;  // the check box stands before the chosen option
        } cases[] = {{1, true}, {0, false}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.chosen);
            auto* option = v.findChild<QRadioButton*>(QStringLiteral("optAspectResize(%1)").arg(c.chosen));
            // Clicks near the left edge, on the indicator. A radio button reacts to its indicator
            // and caption only, and the middle of a wide one may be empty space.
            QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
            ASSERT_TRUE(option->isChecked());
            // The walk starts from the option, so the click must have moved the focus there as
            // well as checked it.
            ASSERT_EQ(QApplication::focusWidget(), option);
            QTest::keyClick(option, Qt::Key_Tab, c.checkBoxFirst ? Qt::ShiftModifier : Qt::NoModifier);
            EXPECT_EQ(QApplication::focusWidget(), notResize);
            QTest::keyClick(notResize, Qt::Key_Tab, c.checkBoxFirst ? Qt::NoModifier : Qt::ShiftModifier);
            EXPECT_EQ(QApplication::focusWidget(), option);
        }
    });
}
