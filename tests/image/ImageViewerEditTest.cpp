// The image view and edit dialog's workspace, saving, commands and slot navigation:
// the zoom and screen tools, the tool pane, the JPEG sets on save, the close and move
// questions, delete, undo and redo.
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRadioButton>
#include <QSlider>
#include <QStatusBar>
#include <QWindow>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <unistd.h>

#include "ImageViewerFixture.h"
#include "core_os/FakeLauncher.h"
#include "support/ControlKey.h"
#include "support/ForcedFailure.h"
#include "support/ModalDialogs.h"
#include "support/SliderDrag.h"
#include "image/viewer/dImageViewExStrip.h"
#include "platform/image/AnnotationLayer.h"
#include "platform/image/EditBar.h"
#include "platform/image/ImageWorkspace.h"
#include "platform/ini/IniFile.h"
#include "ui/ToolBar.h"
#include "support/WanderingFolder.h"
#include "support/WindowManagerRun.h"
#include "core/syslib/SysLib_windows.h"

#include <QScopeGuard>
#include <QScreen>
#include <optional>

namespace {

// What a JPEG file says of itself: baseline or progressive, the luminance quantiser's
// first value (1 at quality 100) and whether every component has 1 x 1 sampling.
struct JpegFacts {
    bool baseline = false;
    bool progressive = false;
    int firstQuantiser = -1;
    bool fullChroma = false;
};

JpegFacts factsOf(const QByteArray& b) {
    JpegFacts f;
    qsizetype at = 2;
    while (at + 4 <= b.size() && quint8(b[at]) == 0xFF) {
        const quint8 marker = quint8(b[at + 1]);
        const int length = (quint8(b[at + 2]) << 8) | quint8(b[at + 3]);
        if (marker == 0xDB && f.firstQuantiser < 0)
            f.firstQuantiser = quint8(b[at + 5]);
        if (marker == 0xC0 || marker == 0xC2) {
            f.baseline = marker == 0xC0;
            f.progressive = marker == 0xC2;
            const int components = quint8(b[at + 9]);
            f.fullChroma = true;
            for (int c = 0; c < components; ++c)
                f.fullChroma = f.fullChroma && quint8(b[at + 11 + 3 * c]) == 0x11;
        }
        if (marker == 0xDA)
            break;
        at += 2 + length;
    }
    return f;
}

// Makes a file or folder undeletable and unwritable for this process (root passes
// permission bits, so it also gets the immutable flag); false when that cannot be done.
bool lock(const QString& path, bool on) {
    // Without root the file's folder refuses the change.
    const QString folder = QFileInfo(path).isDir() ? path : QFileInfo(path).absolutePath();
    const QFile::Permissions open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    QFile::setPermissions(folder, on ? open & ~QFile::WriteOwner : open);
    if (::geteuid() != 0)
        return true;
    return QProcess::execute(QStringLiteral("chattr"), {on ? QStringLiteral("+i") : QStringLiteral("-i"), path}) == 0;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class ImageViewerEditTest : public ImageViewerTest {
protected:
    void SetUp() override {
        ImageViewerTest::SetUp();
        FileChooser::setSaveHandler([this](const FileChooser::SaveRequest&) { return saveAs; });
        owner.calls.clear();
    }
    void TearDown() override {
        FileChooser::setSaveHandler({});
        ImageViewerTest::TearDown();
    }
    // Answers the message boxes in turn (then `answer`).
    void answers(QList<int> list) {
        MsgBox::setHandler([this, list](const MsgBox::Request& r) mutable {
            boxes << r;
            return list.isEmpty() ? answer : list.takeFirst();
        });
    }
    // A slot file of the given size (unpublished: Jpeg\<slot>\).
    QString slotPicture(int slot, int w, int h) {
        return picture(QStringLiteral("Jpeg\\%1\\1234p%1.jpg").arg(slot), w, h);
    }
    // Sets the save set of a kind in the settings file before the dialog opens.
    void jpegSet(const QString& suffix, int priority, int quality, int sizeKb, int progressive) {
        const QString file = AppEnv::nativePath(ini);
        IniFile::writeKeys(file, QStringLiteral("ImageProperty"),
                           {{QStringLiteral("JpegParamsApplied") + suffix, QStringLiteral("1")},
                            {QStringLiteral("SavePriority") + suffix, QString::number(priority)},
                            {QStringLiteral("JpegQuantum") + suffix, QString::number(quality)},
                            {QStringLiteral("JpegFileSize") + suffix, QString::number(sizeKb)},
                            {QStringLiteral("JpegProgressive") + suffix, QString::number(progressive)}});
    }
    QString texts() const {
        QStringList t;
        for (const MsgBox::Request& r : boxes)
            t << r.prompt;
        return t.join(u'|');
    }
    TestOwner owner;
    QString saveAs;
};

TEST_F(ImageViewerEditTest, ZoomToolsAndScreenOptions) {
    dImageViewEx& d = dImageViewEx::instance();
    chosen = picture(QStringLiteral("free\\z.jpg"), 800, 600);
    onShown = [&](dImageViewEx& v) {
        EXPECT_EQ(v.panelText(5), QStringLiteral("実寸: 100%"));
        struct Case {
            const char* id;
            int mode;
            const char* text;
        };
        const Case cases[] = {{"ID_Zoom_Page", 1, "ページ全体"},
                              {"ID_Zoom_Width", 4, "ページ幅"},
                              {"ID_Zoom_Height", 5, "ページ高さ"},
                              {"ID_Zoom_75", 3, "実寸: 75%"},
                              {"ID_Zoom_50", 3, "実寸: 50%"}};
        for (const Case& c : cases) {
            v.tool(QString::fromLatin1(c.id))->trigger();
            EXPECT_EQ(v.ZoomMode, c.mode) << c.id;
            EXPECT_EQ(v.workspace()->zoomMode(), c.mode) << c.id;
            EXPECT_EQ(v.panelText(5), QString::fromUtf8(c.text)) << c.id;
        }
        EXPECT_DOUBLE_EQ(v.workspace()->scale(), 0.5);
        // The zoom button steps the cycle, 11 back to 1; with the pan window from 11 to 4.
        v.tool(QStringLiteral("ID_Zoom_25"))->trigger();
        EXPECT_EQ(v.ZoomStep, 11);
        v.toolBar()->tool(QStringLiteral("ID_Zoom_Button"))->trigger();
        EXPECT_EQ(v.ZoomStep, 1);
        EXPECT_TRUE(v.tool(QStringLiteral("ID_Zoom_Page"))->isChecked());
        EXPECT_FALSE(v.tool(QStringLiteral("ID_PanWindow"))->isEnabled()) << "fit modes have no pan window";
        v.tool(QStringLiteral("ID_Zoom_25"))->trigger();
        v.tool(QStringLiteral("ID_PanWindow"))->trigger();
        EXPECT_TRUE(v.IsPanWindowShown);
        v.toolBar()->tool(QStringLiteral("ID_Zoom_Button"))->trigger();
        EXPECT_EQ(v.ZoomStep, 4);
        // A fit mode closes the pan window and unchecks its tool.
        v.tool(QStringLiteral("ID_Zoom_Page"))->trigger();
        EXPECT_FALSE(v.IsPanWindowShown);
        EXPECT_FALSE(v.tool(QStringLiteral("ID_PanWindow"))->isChecked());
        // The user's own close of the pan window unchecks the tool at the next refresh.
        v.tool(QStringLiteral("ID_Zoom_100"))->trigger();
        v.tool(QStringLiteral("ID_PanWindow"))->trigger();
        v.workspace()->panWindow()->close();
        EXPECT_FALSE(v.IsPanWindowShown);
        v.RefreshTools();
        EXPECT_FALSE(v.tool(QStringLiteral("ID_PanWindow"))->isChecked());

        // Ruler and grid in the unit of the list; a span below 2 becomes "2".
        auto* span = qobject_cast<QLineEdit*>(v.toolBar()->toolWidget(QStringLiteral("ID_Screen_GridSpan")));
        auto* unit = qobject_cast<QComboBox*>(v.toolBar()->toolWidget(QStringLiteral("ID_Screen_Unit")));
        v.tool(QStringLiteral("ID_Screen_Ruler"))->trigger();
        unit->setCurrentIndex(1);
        EXPECT_EQ(v.workspace()->rulerUnit(), ImageWorkspace::UnitMillimetre);
        v.tool(QStringLiteral("ID_Screen_Grid"))->trigger();
        EXPECT_EQ(v.workspace()->gridUnit(), ImageWorkspace::UnitMillimetre);
        EXPECT_TRUE(v.workspace()->positionTips());
        for (const char* text : {"1", "0", ""}) {
            // While the text changes the grid takes 2 and the text stays as it is (the end
            // of its edit in the View menu: TheGridSpanIsTypedInTheViewMenu...).
            span->setText(QString::fromLatin1(text));
            EXPECT_EQ(span->text(), QString::fromLatin1(text));
            EXPECT_DOUBLE_EQ(v.workspace()->gridSpan(), 2) << text;
        }
        QTest::keyClicks(span, QStringLiteral("a25"));
        EXPECT_EQ(span->text(), QStringLiteral("25")) << "letters never reach the box";
        EXPECT_DOUBLE_EQ(v.workspace()->gridSpan(), 25);
        v.tool(QStringLiteral("ID_Screen_Grid"))->trigger();
        EXPECT_EQ(v.workspace()->gridUnit(), ImageWorkspace::UnitOff);
        EXPECT_FALSE(v.workspace()->positionTips());
    };
    d.ExtendOpenDlg(nullptr, native(QStringLiteral("free\\out.jpg")));
    EXPECT_EQ(shown, 1);
}

// The grid span typed in the open View menu: the text stays as typed while the grid
// takes a span of at least 2; when the edit ends (the menu closes, another entry, the
// unit box beside it) a span below 2 becomes "2".
TEST_F(ImageViewerEditTest, TheGridSpanIsTypedInTheViewMenuAndCorrectedWhenTheEditEnds) {
    dImageViewEx& d = dImageViewEx::instance();
    chosen = picture(QStringLiteral("free\\g.jpg"), 800, 600);
    enum class End { MenuCloses, AnotherEntry, TheUnitBox };
    const struct {
        const char* name;
        bool gridOn;
        const char* typed;
        double drawn;  // the grid's span while the text reads as typed (grid on)
        End end;
        const char* after;
    } cases[] = {
        {"15 with the grid on", true, "15", 15, End::MenuCloses, "15"},
        {"1 with the grid on", true, "1", 2, End::MenuCloses, "2"},
        {"1 with the grid off", false, "1", 0, End::MenuCloses, "2"},
        {"empty with the grid off", false, "", 0, End::AnotherEntry, "2"},
        {"0 with the grid on", true, "0", 2, End::TheUnitBox, "2"},
        {"12 with the grid off", false, "12", 0, End::AnotherEntry, "12"},
    };
    onShown = [&](dImageViewEx& v) {
        QMenu* view = v.toolBar()->popup(QStringLiteral("ID_View"));
        auto* span = qobject_cast<QLineEdit*>(v.toolBar()->toolWidget(QStringLiteral("ID_Screen_GridSpan")));
        auto* unit = v.toolBar()->toolWidget(QStringLiteral("ID_Screen_Unit"));
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            if (v.tool(QStringLiteral("ID_Screen_Grid"))->isChecked() != c.gridOn)
                v.tool(QStringLiteral("ID_Screen_Grid"))->trigger();
            view->popup(v.mapToGlobal(QPoint(20, 20)));
            ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }));
            QTest::mouseClick(span, Qt::LeftButton);
            ASSERT_TRUE(QTest::qWaitFor([&] { return span->hasFocus(); }));
            // Ctrl+A as the keyboard sends it, then the span digit by digit
            controlKey(span, Qt::Key_A);
            if (*c.typed == 0)
                QTest::keyClick(span, Qt::Key_Backspace);
            QTest::keyClicks(span, QString::fromLatin1(c.typed));
            EXPECT_EQ(span->text(), QString::fromLatin1(c.typed));
            if (c.gridOn)
                EXPECT_DOUBLE_EQ(v.workspace()->gridSpan(), c.drawn);
            switch (c.end) {
            case End::MenuCloses: {  // a click outside the menu (on the status bar) closes it
                QWidget* bar = v.findChild<QStatusBar*>(QStringLiteral("StatusBar1"));
                QTest::mouseClick(v.windowHandle(), Qt::LeftButton, {}, bar->mapTo(&v, QPoint(4, 4)));
                break;
            }
            case End::AnotherEntry: QTest::keyClick(span, Qt::Key_Down); break;
            case End::TheUnitBox: QTest::mouseClick(unit, Qt::LeftButton, {}, QPoint(4, 4)); break;
            }
            ASSERT_TRUE(QTest::qWaitFor([&] { return !span->hasFocus(); }));
            EXPECT_EQ(span->text(), QString::fromLatin1(c.after));
            view->hide();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !QApplication::activePopupWidget(); }));
        }
        // A span below 2 read from the settings shows as "2" once the grid is switched on or
        // the unit changes.
        ASSERT_FALSE(v.tool(QStringLiteral("ID_Screen_Grid"))->isChecked());
        span->setText(QStringLiteral("1"));
        v.tool(QStringLiteral("ID_Screen_Grid"))->trigger();
        EXPECT_EQ(span->text(), QStringLiteral("2"));
        span->setText(QStringLiteral("0"));
        EXPECT_EQ(span->text(), QStringLiteral("0"));
        qobject_cast<QComboBox*>(unit)->setCurrentIndex(2);
        EXPECT_EQ(span->text(), QStringLiteral("2"));
    };
    d.ExtendOpenDlg(nullptr, native(QStringLiteral("free\\out.jpg")));
    EXPECT_EQ(shown, 1);
}

// Esc in the grid span box closes the View menu opened from the menu bar, as from the
// menu's other entries, and the edit ends as on any other leaving: a span below 2 becomes "2".
TEST_F(ImageViewerEditTest, EscInTheGridSpanBoxClosesTheViewMenuAndEndsTheEdit) {
    dImageViewEx& d = dImageViewEx::instance();
    chosen = picture(QStringLiteral("free\e.jpg"), 800, 600);
    onShown = [&](dImageViewEx& v) {
        QMenuBar* bar = v.toolBar()->menuBar();
        QMenu* view = v.toolBar()->popup(QStringLiteral("ID_View"));
        auto* span = qobject_cast<QLineEdit*>(v.toolBar()->toolWidget(QStringLiteral("ID_Screen_GridSpan")));
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(view->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }));
        QTest::mouseClick(span, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return span->hasFocus(); }));
        controlKey(span, Qt::Key_A);
        QTest::keyClicks(span, QStringLiteral("1"));
        QTest::keyClick(span, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !view->isVisible(); })) << "the menu closes";
        EXPECT_EQ(span->text(), QStringLiteral("2")) << "the edit ended";
    };
    d.ExtendOpenDlg(nullptr, native(QStringLiteral("free\\out.jpg")));
    EXPECT_EQ(shown, 1);
}

TEST_F(ImageViewerEditTest, TheViewMenuEndsWithTheGridSpanAndTheScreenUnit) {
    dImageViewEx& d = dImageViewEx::instance();
    chosen = picture(QStringLiteral("free\\m.jpg"), 80, 60);
    onShown = [&](dImageViewEx& v) {
        QMenu* view = v.toolBar()->popup(QStringLiteral("ID_View"));
        QStringList entries;
        for (QAction* a : view->actions())
            entries << (a->isSeparator() ? QStringLiteral("-") : a->text());
        EXPECT_EQ(entries.mid(entries.size() - 5),
                  (QStringList{QStringLiteral("定規表示(&R)"), QStringLiteral("グリッド表示(&G)"),
                               QStringLiteral("グリッド間隔(&S)"), QStringLiteral("-"), QStringLiteral("画面単位")}));
        // Each caption stands beside its own box in the menu.
        for (const char* id : {"ID_Screen_GridSpan", "ID_Screen_Unit"}) {
            QWidget* box = v.toolBar()->toolWidget(QString::fromLatin1(id));
            ASSERT_NE(box, nullptr) << id;
            auto* row = view->findChild<QWidget*>(QString::fromLatin1(id) + QStringLiteral("_Row"));
            ASSERT_NE(row, nullptr) << id;
            EXPECT_TRUE(row->isAncestorOf(box)) << id;
            EXPECT_EQ(row->findChild<QLabel*>()->buddy(), box) << id;
        }
    };
    d.ExtendViewDlg(nullptr, chosen, true);
    EXPECT_EQ(shown, 1);
}

TEST_F(ImageViewerEditTest, ToolPaneShowsOnePanelAtATime) {
    dImageViewEx& d = dImageViewEx::instance();
    const QString free = picture(QStringLiteral("free\\p.jpg"), 300, 200);
    onShown = [&](dImageViewEx& v) {
        EXPECT_EQ(v.shownPanel(), -1);
        EXPECT_EQ(v.findChild<QWidget*>(QStringLiteral("tools")), nullptr);
        v.tool(QStringLiteral("ID_Image_Resize"))->trigger();
        EXPECT_EQ(v.shownPanel(), 1);
        EXPECT_EQ(v.ToolState, dImageViewEx::ToolResize);
        QWidget* pane = v.findChild<QWidget*>(QStringLiteral("tools"));
        ASSERT_NE(pane, nullptr);
        EXPECT_EQ(pane->width(), 240);
        EXPECT_EQ(pane->minimumWidth(), 240);
        EXPECT_EQ(pane->maximumWidth(), 240) << "the width is locked";
        EXPECT_TRUE(v.toolFrame(1)->isVisible());
        // Trim switches the selection frame on; another tool switches it off.
        v.tool(QStringLiteral("ID_Image_Trim"))->trigger();
        EXPECT_EQ(v.shownPanel(), 2);
        EXPECT_FALSE(v.toolFrame(1)->isVisible());
        EXPECT_TRUE(v.workspace()->isSelecting());
        v.tool(QStringLiteral("ID_Image_Rotate"))->trigger();
        EXPECT_FALSE(v.workspace()->isSelecting());
        EXPECT_EQ(v.ToolState, dImageViewEx::ToolRotate);
        // The watermark settings need a watermark text.
        v.tool(QStringLiteral("ID_Image_AutoSecret"))->trigger();
        EXPECT_EQ(v.shownPanel(), 3);
        EXPECT_TRUE(texts().contains(QStringLiteral("透かし文字が設定されていません。")));
        // The panel's close button removes the pane and ends the tool.
        v.findChild<QToolButton*>(QStringLiteral("pbToolsClose(3)"))->click();
        EXPECT_EQ(v.findChild<QWidget*>(QStringLiteral("tools")), nullptr);
        EXPECT_EQ(v.ToolState, dImageViewEx::ToolNone);
        // Busy: the strip shows its progress and the window is disabled.
        v.StartBusy(v.strip(0));
        EXPECT_FALSE(v.isEnabled());
        EXPECT_TRUE(v.strip(0)->isBusy());
        v.EndBusy(v.strip(0));
        EXPECT_TRUE(v.isEnabled());
        EXPECT_EQ(v.strip(0)->percent(), 0);
    };
    d.ExtendViewDlg(nullptr, free, true);
    EXPECT_EQ(shown, 1);
}

// The rotate panel's strip shows the progress of both turns while the rotate tool owns the
// workspace, and nothing in another state.
TEST_F(ImageViewerEditTest, RotatingFeedsTheRotatePanelsStrip) {
    dImageViewEx& d = dImageViewEx::instance();
    const QString free = picture(QStringLiteral("free\\p.jpg"), 300, 200);
    onShown = [&](dImageViewEx& v) {
        v.tool(QStringLiteral("ID_Image_Rotate"))->trigger();
        ASSERT_EQ(v.ToolState, dImageViewEx::ToolRotate);
        v.strip(3)->setPercent(40);
        EXPECT_TRUE(v.ExecuteRotate(0));
        EXPECT_EQ(v.strip(3)->percent(), 100);
        v.strip(3)->setPercent(40);
        EXPECT_TRUE(v.ExecuteAnyRotate(4500, 0, false, false));
        EXPECT_EQ(v.strip(3)->percent(), 100);
        v.findChild<QToolButton*>(QStringLiteral("pbToolsClose(3)"))->click();
        ASSERT_EQ(v.ToolState, dImageViewEx::ToolNone);
        v.strip(3)->setPercent(40);
        EXPECT_TRUE(v.ExecuteRotate(2));
        EXPECT_EQ(v.strip(3)->percent(), 40);
        v.IsModified = false;
        v.ToolUndoImage = QImage();
    };
    d.ExtendViewDlg(nullptr, free, true);
    EXPECT_EQ(shown, 1);
}

// Under a window manager the pan window's stored place is its frame's corner: at the work
// area's top left corner its title bar is on the screen, a place near the far corner keeps
// the whole framed window inside the work area, and shown four times (the viewer opened
// again, the pan window closed without a move) it stands at the same corner each time.
TEST_F(ImageViewerEditTest, UnderAWindowManagerThePanWindowStandsWithItsTitleBarOnTheScreen) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    SysLib::SetAvailableScreenAreaOverride(QRect());  // the manager's screen
    const auto back = qScopeGuard([] { SysLib::SetAvailableScreenAreaOverride(QRect(-100000, -100000, 200000, 200000)); });
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QString file = AppEnv::nativePath(ini);
    const QString free = picture(QStringLiteral("free\\p.jpg"), 600, 500);
    const struct {
        const char* name;
        QPoint stored;
        bool atTheStoredCorner;
    } cases[] = {
        {"the work area's corner", area.topLeft(), true},
        {"near the far corner", area.bottomRight() - QPoint(10, 10), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IniFile::writeString(file, u"ImageProperty", u"PanWindow.Left"_qs, QString::number(c.stored.x()));
        IniFile::writeString(file, u"ImageProperty", u"PanWindow.Top"_qs, QString::number(c.stored.y()));
        IniFile::writeString(file, u"ImageProperty", u"PanWindow.Size"_qs, QStringLiteral("200"));
        std::optional<QRect> first;
        for (int opening = 0; opening < 4; ++opening) {
            SCOPED_TRACE(opening);
            std::optional<QRect> frame, contents;
            onShown = [&](dImageViewEx& v) {
                v.tool(QStringLiteral("ID_Zoom_100"))->trigger();
                if (!v.IsPanWindowShown)
                    v.tool(QStringLiteral("ID_PanWindow"))->trigger();
                QWidget* pan = v.workspace()->panWindow();
                if (v.IsPanWindowShown && QTest::qWaitForWindowExposed(pan, 30000) && WindowManagerRun::waitUntilFramed(pan)) {
                    frame = pan->windowHandle()->frameGeometry();
                    contents = pan->geometry();
                }
                v.IsModified = false;
                v.tool(QStringLiteral("ID_Close"))->trigger();
            };
            dImageViewEx::instance().ExtendViewDlg(nullptr, free, true);
            ASSERT_TRUE(frame.has_value()) << "the pan window was not shown framed";
            EXPECT_TRUE(area.contains(*frame)) << frame->x() << "," << frame->y() << " " << frame->width() << "x" << frame->height();
            EXPECT_GT(contents->top(), frame->top()) << "no title bar above the contents";
            if (c.atTheStoredCorner)
                EXPECT_EQ(frame->topLeft(), c.stored);
            if (!first)
                first = frame;
            EXPECT_EQ(*frame, *first);
        }
    }
}

// A close that the user cancels leaves the pan window in sight with its position kept;
// the close that goes on takes it away.
TEST_F(ImageViewerEditTest, ACancelledCloseLeavesThePanWindowInSight) {
    dImageViewEx& d = dImageViewEx::instance();
    const QString free = picture(QStringLiteral("free\\p.jpg"), 300, 200);
    bool panAfterCancel = false, stayed = false, panFlag = true;
    onShown = [&](dImageViewEx& v) {
        v.tool(QStringLiteral("ID_Zoom_100"))->trigger();
        v.tool(QStringLiteral("ID_PanWindow"))->trigger();
        ASSERT_TRUE(v.IsPanWindowShown);
        v.workspace()->panWindow()->move(31, 42);
        v.IsModified = true;
        answers({MsgBox::vbCancel, MsgBox::vbNo});
        v.tool(QStringLiteral("ID_Close"))->trigger();
        stayed = v.isVisible();
        panAfterCancel = v.workspace()->isPanWindowShown();
        panFlag = v.IsPanWindowShown;
        EXPECT_EQ(QPoint(v.Settings.PanWindowLeft, v.Settings.PanWindowTop), QPoint(31, 42));
        v.tool(QStringLiteral("ID_Close"))->trigger();
    };
    d.ExtendViewDlg(nullptr, free, true);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(panAfterCancel);
    EXPECT_FALSE(panFlag);
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(d.workspace()->isPanWindowShown());
}

TEST_F(ImageViewerEditTest, SavingWritesTheSetOfTheSlotsKind) {
    dImageViewEx& d = dImageViewEx::instance();
    IniFile::writeKeys(AppEnv::nativePath(ini), QStringLiteral("DefaultEasyComment"),
                       {{QStringLiteral("ImageDef_p_5"), QStringLiteral("南向き")}});
    jpegSet(QStringLiteral("2"), 0, 100, 100, 0);   // 写真: quality first, 100
    jpegSet(QStringLiteral("1"), 1, 75, 1, 0);      // 間取: 1 KB, which no quality reaches
    chosen = picture(QStringLiteral("pics\\new.png"), 320, 240, "PNG");
    d.ImgIndex = 5;
    d.EazyCommentSymbol = 2;
    d.OpenDlg(&owner, QString());
    const QString target = native(QStringLiteral("Jpeg\\5\\1234p5.jpg"));
    EXPECT_FALSE(QFileInfo::exists(target)) << "the hook closed without saving";
    EXPECT_EQ(rows(1234), 0);

    // ID_Save: the row with the default short comment, the owner told, the dialog closed.
    int closedBySave = 0;
    onShown = [&](dImageViewEx& v) {
        v.tool(QStringLiteral("ID_Save"))->trigger();
        closedBySave += v.isVisible() ? 0 : 1;
    };
    d.ImgIndex = 5;
    d.EazyCommentSymbol = 2;
    d.OpenDlg(&owner, QString());
    EXPECT_EQ(closedBySave, 1);
    const JpegFacts f = factsOf(readAll(target));
    EXPECT_TRUE(f.baseline);
    EXPECT_EQ(f.firstQuantiser, 1) << "quality 100";
    EXPECT_TRUE(f.fullChroma) << "4:4:4";
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM 画像マスタ WHERE 物件番号=1234 AND 種類=2 AND 表示順=2")), 1);
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 簡易コメント FROM 画像マスタ WHERE 物件番号=1234"),
                                         ldb::RecordsetKind::Snapshot);
    EXPECT_EQ(rs.field(0).text(), QStringLiteral("南向き"));
    rs.close();
    EXPECT_EQ(owner.calls, (QStringList{QStringLiteral("code 1234 5 0 1 画像保存"), QStringLiteral("add 1234 5"),
                                         QStringLiteral("building 1234")}));

    // Size first out of reach: the message, the old file byte for byte, no row.
    const QString plan = slotPicture(12, 40, 30);
    const QByteArray old = readAll(plan);
    put(QStringLiteral("plan\\12\\1234p12.zch"));
    owner.calls.clear();
    boxes.clear();
    onShown = [&](dImageViewEx& v) {
        v.tool(QStringLiteral("ID_Save"))->trigger();
        EXPECT_TRUE(v.isVisible());
        EXPECT_FALSE(v.saveFailureMark().isEmpty());
    };
    d.ImgIndex = 12;
    d.OpenDlg(&owner, QString());
    EXPECT_TRUE(texts().contains(QStringLiteral("指定のファイルサイズに保存できません。")));
    EXPECT_EQ(readAll(plan), old);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM 画像マスタ WHERE 種類=1")), 0);
    EXPECT_TRUE(owner.calls.isEmpty());
    EXPECT_TRUE(exists(QStringLiteral("plan\\12\\1234p12.zch")));

    // A new image saved into a plan slot removes the slot's drawing.
    jpegSet(QStringLiteral("1"), 0, 80, 100, 1);
    onShown = [&](dImageViewEx& v) { v.tool(QStringLiteral("ID_Save"))->trigger(); };
    d.ImgIndex = 12;
    d.OpenDlg(&owner, QString());
    EXPECT_FALSE(exists(QStringLiteral("plan\\12\\1234p12.zch")));
    EXPECT_TRUE(factsOf(readAll(plan)).progressive);

    // ID_AsSave from an empty slot writes the chosen file and adds no row for the slot.
    saveAs = native(QStringLiteral("out\\copy.jpg"));
    QDir().mkpath(QFileInfo(saveAs).absolutePath());
    onShown = [&](dImageViewEx& v) {
        v.tool(QStringLiteral("ID_AsSave"))->trigger();
        EXPECT_TRUE(v.isVisible());
        EXPECT_TRUE(v.IsNewImage);
    };
    d.ImgIndex = 6;
    d.OpenDlg(&owner, QString());
    EXPECT_TRUE(QFileInfo(saveAs).isFile());
    EXPECT_FALSE(exists(QStringLiteral("Jpeg\\6\\1234p6.jpg")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM 画像マスタ WHERE 種類=2 AND 表示順=3")), 0);
}

// A slot whose row cannot be added is not saved: the error, the failure mark, the
// dialog stays open and the owner hears of no new picture.
TEST_F(ImageViewerEditTest, SavingWhoseRowWriteFailsIsNoSave) {
    dImageViewEx& d = dImageViewEx::instance();
    jpegSet(QStringLiteral("2"), 0, 90, 100, 0);
    chosen = picture(QStringLiteral("pics\\new.png"), 320, 240, "PNG");
    failWritesWhen(db, QStringLiteral("画像マスタ"), "INSERT", QStringLiteral("NEW.物件番号=1234"));
    owner.calls.clear();
    boxes.clear();
    bool stayed = false;
    QString mark;
    onShown = [&](dImageViewEx& v) {
        v.tool(QStringLiteral("ID_Save"))->trigger();
        stayed = v.isVisible();
        mark = v.saveFailureMark();
        v.IsModified = false;
        v.close();
    };
    d.ImgIndex = 5;
    d.OpenDlg(&owner, QString());
    clearForcedFailures(db);
    EXPECT_TRUE(stayed);
    EXPECT_FALSE(mark.isEmpty());
    EXPECT_EQ(rows(1234), 0);
    EXPECT_TRUE(owner.calls.isEmpty()) << owner.calls.join(u'/').toStdString();
    EXPECT_TRUE(texts().contains(QStringLiteral("forced failure"))) << texts().toStdString();
}

// The open and the save-as dialogs leave the data folder current, wherever they went.
TEST_F(ImageViewerEditTest, TheOpenAndSaveAsDialogsMakeTheDataFolderCurrentAgain) {
    dImageViewEx& d = dImageViewEx::instance();
    WanderingFolder here;
    chosen = picture(QStringLiteral("free\\z.jpg"), 80, 60);
    FileChooser::setHandler([&](const FileChooser::OpenRequest&) {
        here.wander();  // as the dialog may leave it
        return chosen;
    });
    saveAs = native(QStringLiteral("out\\copy.jpg"));
    QDir().mkpath(QFileInfo(saveAs).absolutePath());
    FileChooser::setSaveHandler([&](const FileChooser::SaveRequest&) {
        here.wander();
        return saveAs;
    });
    QStringList elsewhere;
    onShown = [&](dImageViewEx& v) {
        for (const char* id : {"ID_Open", "ID_AsSave"}) {
            v.tool(QString::fromLatin1(id))->trigger();
            if (!WanderingFolder::atAppFolder())
                elsewhere << QString::fromLatin1(id);
        }
    };
    d.ImgIndex = 6;
    d.OpenDlg(&owner, QString());
    EXPECT_TRUE(elsewhere.isEmpty()) << elsewhere.join(u',').toStdString();
    EXPECT_TRUE(QFileInfo(saveAs).isFile());
}

// The image button of the button bar is a menu: a click on it opens the image menu's
// list; the zoom button keeps its own click and opens its list from the arrow.
TEST_F(ImageViewerEditTest, TheImageButtonOpensItsMenuOnAClick) {
    dImageViewEx& d = dImageViewEx::instance();
    chosen = picture(QStringLiteral("free\\z.jpg"), 80, 60);
    QToolButton::ToolButtonPopupMode image{}, zoom{};
    QStringList entries;
    onShown = [&](dImageViewEx& v) {
        QToolBar* band = v.toolBar()->band();
        QAction* imageTool = v.toolBar()->tool(QStringLiteral("ID_Image_Button"));
        image = qobject_cast<QToolButton*>(band->widgetForAction(imageTool))->popupMode();
        zoom = qobject_cast<QToolButton*>(band->widgetForAction(v.toolBar()->tool(QStringLiteral("ID_Zoom_Button"))))
                   ->popupMode();
        for (QAction* a : imageTool->menu()->actions())
            if (!a->isSeparator())
                entries << a->text();
        v.tool(QStringLiteral("ID_Close"))->trigger();
    };
    d.ImgIndex = 6;
    d.OpenDlg(&owner, QString());
    EXPECT_EQ(image, QToolButton::InstantPopup);
    EXPECT_EQ(zoom, QToolButton::MenuButtonPopup);
    EXPECT_FALSE(entries.isEmpty());
}

// The standard dialog (DialogBoxMode 1) lists the filter; the picture dialogs list the
// extensions, which hold every file when all files are not allowed.
TEST_F(ImageViewerEditTest, TheOpenDialogKindFollowsTheSettings) {
    const struct {
        const char* dialogBoxMode;
        bool allowAllFiles;
        QStringList entries;
    } cases[] = {
        {"1", true, {u"全てのファイル (*.*)"_qs, u"JPG Files (*.jpg)"_qs}},
        {"1", false, {u"JPG Files (*.jpg)"_qs, u"JPEG Files (*.jpeg)"_qs}},
        {"0", true, {u"JPG Files (*.jpg)"_qs, u"JPEG Files (*.jpeg)"_qs}},
        {"0", false, {u"全てのファイル (*)"_qs, u"JPG Files (*.jpg)"_qs}},
    };
    dImageViewEx& d = dImageViewEx::instance();
    chosen = picture(QStringLiteral("free\\z.jpg"), 80, 60);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dialogBoxMode) + (c.allowAllFiles ? " all" : " images"));
        IniFile::writeKeys(AppEnv::nativePath(ini), QStringLiteral("ImageProperty"),
                           {{QStringLiteral("DialogBoxMode"), QString::fromLatin1(c.dialogBoxMode)}});
        QString filter;
        FileChooser::setHandler([&](const FileChooser::OpenRequest& r) {
            filter = r.filter;
            return chosen;
        });
        d.AllowAllFiles = c.allowAllFiles;
        d.ImgIndex = 6;
        onShown = [](dImageViewEx& v) { v.tool(QStringLiteral("ID_Close"))->trigger(); };
        d.OpenDlg(&owner, QString());
        const QStringList entries = filter.split(QStringLiteral(";;"));
        ASSERT_GE(entries.size(), 2) << filter.toStdString();
        EXPECT_EQ(entries.mid(0, 2), c.entries) << filter.toStdString();
        EXPECT_EQ(entries.size(), c.entries[0].startsWith(u"全て") ? 10 : 9);
    }
    d.AllowAllFiles = false;
}

TEST_F(ImageViewerEditTest, SavePanelEstimatesAndKeepsEachKindsSet) {
    dImageViewEx& d = dImageViewEx::instance();
    jpegSet(QStringLiteral("2"), 0, 90, 100, 0);
    jpegSet(QStringLiteral("1"), 0, 60, 100, 0);
    slotPicture(5, 160, 120);
    row(1234, 2, 2, 0, 0);
    onShown = [&](dImageViewEx& v) {
        v.tool(QStringLiteral("ID_Save_Option"))->trigger();
        EXPECT_EQ(v.shownPanel(), 0);
        auto* slider = v.findChild<QSlider*>(QStringLiteral("slidJpegQuantum"));
        EXPECT_EQ(slider->value(), 90);
        EXPECT_EQ(v.findChild<QLabel*>(QStringLiteral("labJpegQuantum"))->text(), QStringLiteral("90"));
        EXPECT_TRUE(v.findChild<QLabel*>(QStringLiteral("labAfterSaveSize"))->text().contains(QStringLiteral(" バイト (")));
        EXPECT_EQ(v.findChild<QLabel*>(QStringLiteral("labAfterSaveSize"))->text().section(u' ', 0, 0),
                  QLocale(QLocale::English).toString(v.lastEncoding().size()));
        QCoreApplication::processEvents();
        EXPECT_FALSE(v.findChild<QLabel*>(QStringLiteral("ImageKit2"))->pixmap().isNull());
        EXPECT_EQ(readAll(v.WorkFile), v.lastEncoding()) << "the work file holds the estimate's encoding";
        // The 間取 ribbon shows and edits its own set; the save still uses 写真's.
        v.findChild<QToolButton*>(QStringLiteral("rbtnSaveCategory(1)"))->click();
        EXPECT_EQ(slider->value(), 60);
        EXPECT_EQ(v.findChild<QLabel*>(QStringLiteral("labSaveDescription"))->text(),
                  QStringLiteral("※間取画像の保存で使用する設定です"));
        slider->setValue(40);
        EXPECT_EQ(v.Settings.JpegParamSets[QStringLiteral("PARAMS1")].JpegQuantum(), 40);
        EXPECT_EQ(v.Settings.JpegParamSets[QStringLiteral("PARAMS2")].JpegQuantum(), 90);
        EXPECT_EQ(v.JpegParamsFor(-1).JpegQuantum(), 90);
        // Size first: the quality found is shown; an empty size box holds "1".
        v.findChild<QRadioButton*>(QStringLiteral("optSavePriority(1)"))->click();
        auto* size = v.findChild<QLineEdit*>(QStringLiteral("txtJpegFileSize"));
        EXPECT_TRUE(size->isEnabled());
        size->setText(QStringLiteral("9999"));
        QTest::keyClick(size, Qt::Key_Return);
        EXPECT_EQ(v.findChild<QLabel*>(QStringLiteral("labJpegAutoQuantum"))->text(), QStringLiteral("100"));
        size->clear();
        EXPECT_EQ(size->text(), QStringLiteral("1"));
        QTest::keyClick(size, Qt::Key_Return);
        EXPECT_EQ(v.Settings.JpegParamSets[QStringLiteral("PARAMS1")].JpegFileSize(), 1);
        EXPECT_EQ(v.findChild<QLabel*>(QStringLiteral("labJpegAutoQuantum"))->text(), QStringLiteral("0"));
        // Typed keys: digits only. A paste passes and counts by its leading digits; a
        // pasted text without any counts as 100 KB.
        size->setFocus();
        size->selectAll();
        QTest::keyClicks(size, QStringLiteral("2a5"));
        EXPECT_EQ(size->text(), QStringLiteral("25"));
        const struct {
            const char* pasted;
            int stored;
        } pastes[] = {{"12abc", 12}, {"abc", 100}};
        for (const auto& p : pastes) {
            QGuiApplication::clipboard()->setText(QString::fromLatin1(p.pasted));
            size->selectAll();
            QTest::keyClick(size, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(size->text(), QString::fromLatin1(p.pasted).left(4)) << p.pasted;
            QTest::keyClick(size, Qt::Key_Return);
            EXPECT_EQ(v.Settings.JpegParamSets[QStringLiteral("PARAMS1")].JpegFileSize(), p.stored) << p.pasted;
        }
    };
    d.ImgIndex = 5;
    d.ViewDlg(&owner, true);
    EXPECT_EQ(shown, 1);
    // The sets reach the file at the close.
    EXPECT_EQ(IniFile::readString(AppEnv::nativePath(ini), u"ImageProperty", u"JpegQuantum1"), QStringLiteral("40"));
}

// Dragging the quality thumb changes nothing until the thumb is let go: the set, the label
// and the estimate follow the release once.
TEST_F(ImageViewerEditTest, TheQualityTakesADraggedThumbAtItsRelease) {
    dImageViewEx& d = dImageViewEx::instance();
    jpegSet(QStringLiteral("2"), 0, 90, 100, 0);
    slotPicture(5, 160, 120);
    row(1234, 2, 2, 0, 0);
    onShown = [&](dImageViewEx& v) {
        v.tool(QStringLiteral("ID_Save_Option"))->trigger();
        QCoreApplication::processEvents();
        auto* slider = v.findChild<QSlider*>(QStringLiteral("slidJpegQuantum"));
        auto* label = v.findChild<QLabel*>(QStringLiteral("labJpegQuantum"));
        ASSERT_EQ(slider->value(), 90);
        const QByteArray before = v.lastEncoding();
        dragSliderThumb(slider, slider->width() / 10, 4, [&] {
            ASSERT_NE(slider->sliderPosition(), 90) << "the drag moved the thumb";
            EXPECT_EQ(v.Settings.JpegParamSets[QStringLiteral("PARAMS2")].JpegQuantum(), 90);
            EXPECT_EQ(label->text(), QStringLiteral("90"));
            EXPECT_EQ(v.lastEncoding(), before) << "no estimate while dragging";
        });
        const int dropped = slider->value();
        EXPECT_NE(dropped, 90);
        EXPECT_EQ(v.Settings.JpegParamSets[QStringLiteral("PARAMS2")].JpegQuantum(), dropped);
        EXPECT_EQ(label->text(), QString::number(dropped));
        EXPECT_NE(v.lastEncoding(), before);
    };
    d.ImgIndex = 5;
    d.ViewDlg(&owner, true);
    EXPECT_EQ(shown, 1);
}

// The quality slider runs from high quality on the left: its keys move the thumb as a track
// bar's, so the value falls as the thumb goes right.
TEST_F(ImageViewerEditTest, TheQualityKeysMoveTheThumbAsATrackBar) {
    dImageViewEx& d = dImageViewEx::instance();
    jpegSet(QStringLiteral("2"), 0, 50, 100, 0);
    slotPicture(5, 160, 120);
    row(1234, 2, 2, 0, 0);
    onShown = [&](dImageViewEx& v) {
        v.tool(QStringLiteral("ID_Save_Option"))->trigger();
        QCoreApplication::processEvents();
        auto* slider = v.findChild<QSlider*>(QStringLiteral("slidJpegQuantum"));
        auto* label = v.findChild<QLabel*>(QStringLiteral("labJpegQuantum"));
        const struct {
            Qt::Key key;
            int expected;
            const char* what;
        } steps[] = {{Qt::Key_Right, 49, "Right: a step to the right, lower quality"},
                     {Qt::Key_Down, 48, "Down: as Right"},
                     {Qt::Key_Left, 49, "Left: a step to the left, higher quality"},
                     {Qt::Key_Up, 50, "Up: as Left"},
                     {Qt::Key_PageDown, 40, "PageDown: a page to the right"},
                     {Qt::Key_PageUp, 50, "PageUp: a page to the left"},
                     {Qt::Key_Home, 100, "Home: the left end, the highest quality"},
                     {Qt::Key_End, 1, "End: the right end"}};
        slider->setFocus();
        for (const auto& step : steps) {
            SCOPED_TRACE(step.what);
            QTest::keyClick(slider, step.key);
            EXPECT_EQ(slider->value(), step.expected);
            EXPECT_EQ(label->text(), QString::number(step.expected));
        }
    };
    d.ImgIndex = 5;
    d.ViewDlg(&owner, true);
    EXPECT_EQ(shown, 1);
}

TEST_F(ImageViewerEditTest, CloseQuestion) {
    dImageViewEx& d = dImageViewEx::instance();
    jpegSet(QStringLiteral(""), 0, 80, 100, 0);
    const QString free = picture(QStringLiteral("free\\c.jpg"), 64, 48);
    const QString target = native(QStringLiteral("free\\saved.jpg"));
    struct Case {
        const char* name;
        int answer;
        bool closes;
        bool saved;
    };
    const Case cases[] = {{"Yes", MsgBox::vbYes, true, true},
                          {"No", MsgBox::vbNo, true, false},
                          {"Cancel", MsgBox::vbCancel, false, false}};
    for (const Case& c : cases) {
        QFile::remove(target);
        boxes.clear();
        answers({c.answer});
        bool stillShown = false;
        // A new image without edits asks too.
        chosen = free;
        onShown = [&](dImageViewEx& v) {
            v.tool(QStringLiteral("ID_Plan"))->trigger();
            stillShown = v.isVisible();
            if (stillShown) {
                EXPECT_FALSE(v.PlanEditRequested) << "a cancelled close withdraws the floor-plan request";
            }
        };
        d.ExtendOpenDlg(nullptr, target);
        ASSERT_EQ(boxes.size(), 1) << c.name;
        EXPECT_EQ(boxes[0].title, QStringLiteral("画像イメージ保存確認"));
        EXPECT_EQ(stillShown, !c.closes) << c.name;
        EXPECT_EQ(QFileInfo::exists(target), c.saved) << c.name;
    }
    // Yes with a failing save keeps the window open.
    boxes.clear();
    answers({MsgBox::vbYes});
    bool stayed = false;
    onShown = [&](dImageViewEx& v) {
        v.tool(QStringLiteral("ID_Close"))->trigger();
        stayed = v.isVisible();
    };
    d.ExtendOpenDlg(nullptr, native(QStringLiteral("missing\\folder\\x.jpg")));
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(texts().contains(QStringLiteral("ファイルセーブ実行時にエラーが発生しました。")));
}

TEST_F(ImageViewerEditTest, AFailedWriteKeepsTheOldFile) {
    dImageViewEx& d = dImageViewEx::instance();
    const QString file = picture(QStringLiteral("locked\\old.jpg"), 64, 48);
    const QByteArray old = readAll(file);
    const QString folder = QFileInfo(file).absolutePath();
    if (!lock(folder, true)) {
        lock(folder, false);
        GTEST_SKIP() << "no way to lock a folder here";
    }
    bool stayed = false;
    onShown = [&](dImageViewEx& v) {
        v.IsModified = true;
        v.RefreshTools();
        v.tool(QStringLiteral("ID_Save"))->trigger();
        stayed = v.isVisible();
        EXPECT_FALSE(v.saveFailureMark().isEmpty());
        EXPECT_TRUE(v.IsModified);
    };
    d.ExtendViewDlg(&owner, file, true);
    lock(folder, false);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(readAll(file), old);
    EXPECT_TRUE(texts().contains(QStringLiteral("ファイルセーブ実行時にエラーが発生しました。")));
    EXPECT_TRUE(owner.calls.isEmpty());
}

TEST_F(ImageViewerEditTest, CancelBeforeAMoveKeepsTheEditBarAndItsObjects) {
    dImageViewEx& d = dImageViewEx::instance();
    for (int order : {1, 2})
        row(1234, 2, order, 0, 0);
    slotPicture(4, 40, 30);
    slotPicture(5, 50, 30);
    AnnotationLayer::setTextPrompt([](QWidget*) { return QStringLiteral("済"); });
    answers({MsgBox::vbCancel});
    boxes.clear();
    onShown = [&](dImageViewEx& v) {
        const QImage before = v.picture();
        v.ToolbarCommand(QStringLiteral("ID_Image_Edit"));
        ASSERT_EQ(v.ToolState, dImageViewEx::ToolEditBar);
        AnnotationLayer* layer = v.annotationLayer();
        v.editBar()->chooseTool(AnnotationLayer::ToolText);
        layer->draw(QPointF(5, 5), QPointF(5, 5), QStringLiteral("済"));
        ASSERT_TRUE(layer->holdsObjects());
        v.tool(QStringLiteral("ID_MoveRight"))->trigger();
        EXPECT_EQ(v.ImgIndex, 4);
        EXPECT_EQ(v.ToolState, dImageViewEx::ToolEditBar);
        EXPECT_TRUE(v.editBar()->isVisible());
        EXPECT_TRUE(layer->holdsObjects()) << "the objects can still be edited";
        EXPECT_EQ(v.picture(), before) << "nothing merged";
        EXPECT_TRUE(v.tool(QStringLiteral("ID_MoveRight"))->isEnabled());
    };
    d.ImgIndex = 4;
    d.ViewDlg(&owner, true);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("画像変更確認"));
    AnnotationLayer::setTextPrompt({});
}

TEST_F(ImageViewerEditTest, AFailedSaveBeforeAMoveKeepsTheImageAndItsEdits) {
    dImageViewEx& d = dImageViewEx::instance();
    for (int order : {1, 2})
        row(1234, 2, order, 0, 0);
    const QString file = slotPicture(4, 40, 30);
    slotPicture(5, 50, 30);
    answers({MsgBox::vbYes});
    boxes.clear();
    onShown = [&](dImageViewEx& v) {
        // The slot's file cannot be written: a folder now stands under its name.
        ASSERT_TRUE(QFile::remove(file));
        ASSERT_TRUE(QDir().mkpath(file));
        v.IsModified = true;
        v.RefreshTools();
        QAction* right = v.tool(QStringLiteral("ID_MoveRight"));
        QWidget* button = v.toolBar()->band()->widgetForAction(right);
        ASSERT_TRUE(button && right->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_FALSE(v.saveFailureMark().isEmpty());
        EXPECT_EQ(v.ImgIndex, 4);
        EXPECT_EQ(v.picture().width(), 40);
        EXPECT_TRUE(v.IsModified) << "the edits are still there to save";
        EXPECT_TRUE(right->isEnabled());
        EXPECT_FALSE(v.tool(QStringLiteral("ID_MoveLeft"))->isEnabled());
        EXPECT_EQ(v.windowTitle(), QStringLiteral("画像表示　【 写真1 】"));
        v.IsModified = false;
    };
    d.ImgIndex = 4;
    d.ViewDlg(&owner, true);
    ASSERT_GE(boxes.size(), 2);
    EXPECT_EQ(boxes[0].title, QStringLiteral("画像変更確認"));
    EXPECT_TRUE(texts().contains(QStringLiteral("ファイルセーブ実行時にエラーが発生しました。")));
    QDir(file).removeRecursively();
}

TEST_F(ImageViewerEditTest, NavigationFollowsTheRowsOfTheKind) {
    dImageViewEx& d = dImageViewEx::instance();
    // Photo rows at orders 1, 2 and 5: slots 4, 5 and 8.
    for (int order : {1, 2, 5})
        row(1234, 2, order, 0, 0);
    slotPicture(4, 40, 30);
    slotPicture(5, 50, 30);
    slotPicture(8, 80, 30);
    onShown = [&](dImageViewEx& v) {
        EXPECT_EQ(v.windowTitle(), QStringLiteral("画像表示　【 写真2 】"));
        EXPECT_TRUE(v.tool(QStringLiteral("ID_MoveLeft"))->isEnabled());
        v.tool(QStringLiteral("ID_MoveRight"))->trigger();
        EXPECT_EQ(v.ImgIndex, 8);
        EXPECT_EQ(v.picture().width(), 80);
        EXPECT_EQ(v.windowTitle(), QStringLiteral("画像表示　【 写真5 】"));
        EXPECT_FALSE(v.tool(QStringLiteral("ID_MoveRight"))->isEnabled()) << "no wrap-around";
        EXPECT_TRUE(v.TargetFile.endsWith(QStringLiteral("1234p8.jpg")));
        v.tool(QStringLiteral("ID_MoveLeft"))->trigger();
        v.tool(QStringLiteral("ID_MoveLeft"))->trigger();
        EXPECT_EQ(v.ImgIndex, 4);
        EXPECT_FALSE(v.tool(QStringLiteral("ID_MoveLeft"))->isEnabled());
    };
    d.ImgIndex = 5;
    d.ViewDlg(&owner, true);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(d.ImgIndex, 4) << "the caller reads the slot shown last";

    // One missing file is stepped over, two leave the dialog where it was.
    QFile::remove(native(QStringLiteral("Jpeg\\5\\1234p5.jpg")));
    onShown = [&](dImageViewEx& v) {
        v.tool(QStringLiteral("ID_MoveRight"))->trigger();
        EXPECT_EQ(v.ImgIndex, 8);
    };
    d.ImgIndex = 4;
    d.ViewDlg(&owner, true);
    QFile::remove(native(QStringLiteral("Jpeg\\8\\1234p8.jpg")));
    onShown = [&](dImageViewEx& v) {
        v.tool(QStringLiteral("ID_MoveRight"))->trigger();
        EXPECT_EQ(v.ImgIndex, 4);
        EXPECT_EQ(v.windowTitle(), QStringLiteral("画像表示　【 写真1 】"));
    };
    d.ImgIndex = 4;
    d.ViewDlg(&owner, true);

    // Unsaved edits: Cancel stays, No shows the neighbour and leaves nothing to save.
    slotPicture(5, 50, 30);
    answers({MsgBox::vbCancel, MsgBox::vbNo});
    boxes.clear();
    onShown = [&](dImageViewEx& v) {
        v.IsModified = true;
        v.tool(QStringLiteral("ID_MoveRight"))->trigger();
        EXPECT_EQ(v.ImgIndex, 4);
        EXPECT_TRUE(v.tool(QStringLiteral("ID_MoveRight"))->isEnabled());
        v.tool(QStringLiteral("ID_MoveRight"))->trigger();
        EXPECT_EQ(v.ImgIndex, 5);
        v.IsModified = false;  // the loader's picture is the file's
        v.RefreshTools();
        EXPECT_FALSE(v.tool(QStringLiteral("ID_Save"))->isEnabled());
        EXPECT_FALSE(v.IsNewImage);
    };
    d.ImgIndex = 4;
    d.ViewDlg(&owner, true);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0].title, QStringLiteral("画像変更確認"));
}

TEST_F(ImageViewerEditTest, DeleteRemovesFilesThenTheRow) {
    dImageViewEx& d = dImageViewEx::instance();
    // No file: nothing asked, the dialog stays.
    const QString free = picture(QStringLiteral("free\\d.jpg"), 20, 20);
    onShown = [&](dImageViewEx& v) {
        v.TargetFile = native(QStringLiteral("free\\none.jpg"));
        v.tool(QStringLiteral("ID_Delete"))->trigger();
        EXPECT_TRUE(v.isVisible());
    };
    d.ExtendViewDlg(&owner, free, true);
    EXPECT_TRUE(boxes.isEmpty());

    // Confirmed in a slot mode: the file, its drawing and its row, the owner told.
    row(1234, 1, 1, 0, 0);
    slotPicture(1, 30, 20);
    put(QStringLiteral("plan\\1\\1234p1.zch"));
    answer = MsgBox::vbOK;
    owner.calls.clear();
    onShown = [&](dImageViewEx& v) { v.tool(QStringLiteral("ID_Delete"))->trigger(); };
    d.ImgIndex = 1;
    d.ViewDlg(&owner, true);
    EXPECT_FALSE(exists(QStringLiteral("Jpeg\\1\\1234p1.jpg")));
    EXPECT_FALSE(exists(QStringLiteral("plan\\1\\1234p1.zch")));
    EXPECT_EQ(rows(1234), 0);
    EXPECT_EQ(owner.calls, (QStringList{QStringLiteral("code 1234 1 0 0 画像削除"), QStringLiteral("delete 1234 1"),
                                         QStringLiteral("building 1234")}));

    // A file that cannot be deleted: the message, the row and the dialog stay.
    row(1234, 1, 2, 0, 0);
    const QString locked = slotPicture(2, 30, 20);
    if (!lock(locked, true)) {
        lock(locked, false);
        GTEST_SKIP() << "no way to lock a file here";
    }
    boxes.clear();
    owner.calls.clear();
    bool stayed = false;
    onShown = [&](dImageViewEx& v) {
        v.tool(QStringLiteral("ID_Delete"))->trigger();
        stayed = v.isVisible();
    };
    d.ImgIndex = 2;
    d.ViewDlg(&owner, true);
    lock(locked, false);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(texts().contains(QStringLiteral("画像ファイルを削除できませんでした。")));
    EXPECT_EQ(rows(1234), 1);
    EXPECT_TRUE(owner.calls.isEmpty());
}

TEST_F(ImageViewerEditTest, UndoRedoRefreshAndOutsidePrograms) {
    dImageViewEx& d = dImageViewEx::instance();
    const QString free = picture(QStringLiteral("free\\u.jpg"), 64, 48);
    FakeLauncher launcher;
    onShown = [&](dImageViewEx& v) {
        const QImage loaded = v.picture();
        // One step each way.
        v.ToolUndoImage = QImage(10, 10, QImage::Format_RGB888);
        v.tool(QStringLiteral("ID_Image_Undo"))->trigger();
        EXPECT_EQ(v.picture().width(), 10);
        EXPECT_TRUE(v.ToolUndoImage.isNull());
        v.tool(QStringLiteral("ID_Image_Undo"))->trigger();
        EXPECT_EQ(v.picture().width(), 10) << "no second undo";
        v.tool(QStringLiteral("ID_Image_Redo"))->trigger();
        EXPECT_EQ(v.picture().width(), 64);
        EXPECT_EQ(v.BaseImage.width(), 64);
        v.RefreshTools();
        EXPECT_TRUE(v.tool(QStringLiteral("ID_Image_Undo"))->isEnabled());
        EXPECT_FALSE(v.tool(QStringLiteral("ID_Image_Redo"))->isEnabled());
        // Back to the loaded picture, asked only with changes.
        v.IsModified = true;
        v.RefreshTools();
        answers({MsgBox::vbNo});
        v.tool(QStringLiteral("ID_Image_Refresh"))->trigger();
        EXPECT_TRUE(v.IsModified);
        answers({MsgBox::vbYes});
        v.tool(QStringLiteral("ID_Image_Refresh"))->trigger();
        EXPECT_FALSE(v.IsModified);
        EXPECT_EQ(v.picture().cacheKey(), v.LoadedImage.cacheKey());
        EXPECT_TRUE(v.ToolUndoImage.isNull());
        // Outside programs: the source file, the edited picture as the work file.
        v.tool(QStringLiteral("ID_Explorer_Source"))->trigger();
        v.tool(QStringLiteral("ID_Explorer_Edit"))->trigger();
        ASSERT_EQ(launcher.documents.size(), 2);
        EXPECT_EQ(launcher.documents[0], free);
        EXPECT_EQ(launcher.documents[1], v.WorkFile);
        EXPECT_TRUE(QFileInfo(v.WorkFile).isFile());
        launcher.succeed = false;
        boxes.clear();
        v.tool(QStringLiteral("ID_Explorer_Source"))->trigger();
        EXPECT_EQ(launcher.documents.size(), 4) << "tried once more";
        ASSERT_EQ(boxes.size(), 1);
        // The shell's reason follows the failure text: no program for the file, or no file.
        EXPECT_EQ(boxes[0].prompt, QStringLiteral("外部ツールの起動に失敗しました。\r\n関連付けが指定されていません"));
        EXPECT_EQ(boxes[0].title, QStringLiteral("起動失敗"));
        launcher.succeed = true;
        boxes.clear();
        QFile::remove(AppEnv::nativePath(free));
        v.tool(QStringLiteral("ID_Explorer_Source"))->trigger();
        EXPECT_EQ(launcher.documents.size(), 4) << "a missing file reaches no program";
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].prompt, QStringLiteral("外部ツールの起動に失敗しました。\r\nファイルが見つかりません"));
        (void)loaded;
    };
    d.ExtendViewDlg(&owner, free, true);
    EXPECT_EQ(shown, 1);
}

// プロパティ asks the desktop for its properties window of the file; only where the
// desktop offers none does the viewer show its own.
TEST_F(ImageViewerEditTest, PropertiesAskTheDesktopFirst) {
    dImageViewEx& d = dImageViewEx::instance();
    const QString free = picture(QStringLiteral("free\\p.jpg"), 64, 48);
    FakeLauncher launcher;
    onShown = [&](dImageViewEx& v) {
        for (const bool desktop : {true, false}) {
            launcher.propertiesShown = desktop;
            launcher.properties.clear();
            const TestDialogs::ClosesModal own(QStringLiteral("dImageProperty"));
            v.tool(QStringLiteral("ID_Property"))->trigger();
            EXPECT_EQ(launcher.properties, QStringList{QFileInfo(free).absoluteFilePath()}) << desktop;
            EXPECT_EQ(own.count(), desktop ? 0 : 1) << desktop;
        }
    };
    d.ExtendViewDlg(&owner, free, true);
    EXPECT_EQ(shown, 1);
}
