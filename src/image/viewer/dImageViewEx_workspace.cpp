// The workspace side of the dialog: the tool pane and its ten panels, the zoom and the
// screen options, the pan window, the busy look, the command refresh every 100 ms,
// the image buffers and the close question.
#include "image/viewer/dImageViewEx.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "image/viewer/dImageViewExStrip.h"
#include "platform/dialogs/MessageService.h"
#include "platform/image/AnnotationLayer.h"
#include "platform/image/ImageWorkspace.h"
#include "core/syslib/SysLib_windows.h"
#include "ui/ToolBar.h"
#include "ui/WindowFrame.h"

namespace {

// Builds one frame per tool panel, parks the frames in a hidden store and moves at most one at a
// time into a side pane that is created on opening and deleted on closing. Opening or closing the
// pane ends in ApplyZoom, which hands the current picture to the workspace, renews the size
// readouts unless told to skip them, and brings ruler, grid, zoom text and pan window into line
// with the mode. RefreshTools sets the toolbar buttons from the dialog's state and restarts its
// own timer. Both ways of closing the dialog pass through QueryClose, and m_closeApproved keeps
// the question from being asked twice.
constexpr int kPaneWidth = 240;
constexpr int kPaneMinHeight = 120;

struct PanelName {
    const char* frame;
    const char* strip;
    const char* text;
};

// The position in this table is the panel number used everywhere: by m_frames, m_strips, the close
// buttons and ShowToolPanel. Moving a row means changing the fixed indexes in buildToolPane too,
// and index 0, whose strip ApplyZoom uses for the busy look.
const PanelName kPanelNames[dImageViewEx::kPanels] = {
    {"frSaveOption", "pnSaveTools", " 保存設定"},
    {"frImageResize", "pnReizeTools", " リサイズ"},
    {"frImageTrim", "pnTrimTools", " トリミング"},
    {"frImageRotate", "pnRotateTools", " 回転・反転"},
    {"frImageComment", "pnCommentTools", " 画像コメント"},
    {"frImageStamp", "pnStampTools", " スタンプ設定"},
    {"frImageSecret", "pnSecretTools", " 電子透かし"},
    {"frImageAutoResize", "pnAutoResizeTools", " 自動リサイズの設定"},
    {"frImageAutoSecret", "pnAutoSecretTools", " 自動透かし設定"},
    {"frDefaultEasyComment", "pnDefaultEasyComment", " 簡易コメント初期値設定"},
};

} // namespace

// ---- header strips ----

dImageViewExStrip::dImageViewExStrip(const QString& objectName, const QString& text, QWidget* parent)
    : QWidget(parent), m_text(text) {
    setObjectName(objectName);
    setAutoFillBackground(false);
}

// Ending the busy look also drops the percentage to 0, so the next run starts with an empty bar
// instead of the last value.
void dImageViewExStrip::setBusy(bool busy) {
    m_busy = busy;
    if (!busy)
        m_percent = 0;
    update();
}

void dImageViewExStrip::setPercent(int percent) {
    m_percent = std::clamp(percent, 0, 100);
    update();
}

QSize dImageViewExStrip::sizeHint() const { return {kPaneWidth, m_bar ? 12 : 22}; }

// Three looks share this code: a thin bar without text when m_bar is set, a bar with a percentage
// while busy, and otherwise the caption.
void dImageViewExStrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().button());
    p.setPen(palette().mid().color());
    // drawRect paints its right and bottom lines one pixel beyond the rectangle's size, so the
    // rectangle is made one pixel smaller to keep the border inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (m_bar) {
        // The multiplication comes before the integer division; the other way round every value
        // below 100 would give 0. A strip 240 px wide at 50 percent fills 238 * 50 / 100 = 119 px.
        p.fillRect(QRect(1, 1, (width() - 2) * m_percent / 100, height() - 2), QColor(0x00, 0x00, 0xC0));
        return;
    }
    if (m_busy) {
        p.fillRect(QRect(1, 1, (width() - 2) * m_percent / 100, height() - 2), QColor(0x00, 0x00, 0xC0));
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, QString::number(m_percent) + u'%');
    } else {
        p.setPen(palette().windowText().color());
        // The 24 px left free on the right keep the caption clear of the close button that
        // buildToolPane lays over the strip.
        p.drawText(rect().adjusted(4, 0, -24, 0), Qt::AlignVCenter | Qt::AlignLeft, m_text);
    }
}

// ---- the tool pane ----

void dImageViewEx::buildToolPane() {
    // The store is a hidden parent that owns the frames while they are not in the pane, so
    // controls and their contents outlive each closing of the pane.
    m_frameStore = new QWidget(this);
    m_frameStore->setObjectName(QStringLiteral("SSActiveTabs1"));
    m_frameStore->hide();
    for (int i = 0; i < kPanels; ++i) {
        auto* frame = new QWidget(m_frameStore);
        frame->setObjectName(QString::fromLatin1(kPanelNames[i].frame));
        // The pane is 240 px wide: a frame takes that width; its long captions wrap
        // (wrappingCheck, wrappingOption, wrappingLabel).
        frame->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto* layout = new QVBoxLayout(frame);
        layout->setContentsMargins(2, 2, 2, 2);
        auto* strip = new dImageViewExStrip(QString::fromLatin1(kPanelNames[i].strip),
                                            QString::fromUtf8(kPanelNames[i].text), frame);
        auto* stripLayout = new QHBoxLayout(strip);
        stripLayout->setContentsMargins(0, 0, 2, 0);
        stripLayout->addStretch();
        auto* close = new QToolButton(strip);
        close->setObjectName(QStringLiteral("pbToolsClose(%1)").arg(i));
        close->setText(QStringLiteral("×"));
        close->setAutoRaise(true);
        stripLayout->addWidget(close);
        connect(close, &QToolButton::clicked, this, [this, i] { closePanelClicked(i); });
        layout->addWidget(strip);
        m_frames << frame;
        m_strips << strip;
        frame->hide();
    }
    // Each builder gets its frame by table index, so the calls need not follow the table's order.
    // They must come after the loop that fills m_frames.
    buildSavePanel(m_frames[0]);
    buildResizePanel(m_frames[1]);
    buildTrimPanel(m_frames[2]);
    buildRotatePanel(m_frames[3]);
    buildAutoResizePanel(m_frames[7]);
    buildSecretPanel(m_frames[6]);
    buildAutoSecretPanel(m_frames[8]);
    buildCommentPanel(m_frames[4]);
    buildDefaultCommentPanel(m_frames[9]);
    buildStampPanel(m_frames[5]);
    // The stretch goes in last, after the builders have added their controls, so that spare height
    // collects at the bottom and the controls stay at the top.
    for (QWidget* frame : std::as_const(m_frames))
        qobject_cast<QVBoxLayout*>(frame->layout())->addStretch();
}

// Shows the given panel, replacing the one in view, or closes the pane. An open request with a
// number outside 0 to kPanels - 1 also ends in the closing branch: panel 10 of ten closes whatever
// is shown.
void dImageViewEx::ShowToolPanel(bool open, int panel) {
    setEnabled(false);
    auto* scroll = m_toolPane != nullptr ? m_toolPane->findChild<QScrollArea*>() : nullptr;
    // A scroll area owns its widget and deletes it when it gets another or is destroyed. The frame
    // therefore has to be taken out and given back to the store before either happens, or m_frames
    // would hold a dangling pointer.
    auto takeFrame = [this, scroll] {
        if (m_shownPanel >= 0) {
            QWidget* shown = scroll->takeWidget();
            shown->hide();
            shown->setParent(m_frameStore);
        }
        m_shownPanel = -1;
    };
    if (open && panel >= 0 && panel < kPanels) {
        if (m_toolPane != nullptr) {
            takeFrame();
        } else {
            m_toolPane = new QWidget;
            m_toolPane->setObjectName(QStringLiteral("tools"));
            auto* layout = new QVBoxLayout(m_toolPane);
            layout->setContentsMargins(0, 0, 0, 0);
            // A panel taller than the window scrolls.
            scroll = new QScrollArea;
            scroll->setWidgetResizable(true);
            scroll->setFrameShape(QFrame::NoFrame);
            scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            layout->addWidget(scroll);
            m_splitter->addWidget(m_toolPane);
            // The picture side takes all extra width when the window grows; the pane keeps its
            // own.
            m_splitter->setStretchFactor(0, 1);
            m_splitter->setStretchFactor(1, 0);
        }
        QWidget* frame = m_frames[panel];
        scroll->setWidget(frame);
        // Width locked at 240 px.
        m_toolPane->setFixedWidth(kPaneWidth);
        m_toolPane->setMinimumHeight(kPaneMinHeight);
        // The frame was hidden explicitly, and showing a parent does not bring such a child back,
        // so it needs its own show().
        frame->show();
        m_toolPane->show();
        m_shownPanel = panel;
    } else if (m_toolPane != nullptr) {
        takeFrame();
        // Deleting the pane also deletes the scroll area inside it. The frame has already left by
        // then, including a close button whose click may have led here.
        delete m_toolPane;
        m_toolPane = nullptr;
    }
    m_splitter->update();
    setEnabled(true);
    // The pane has changed the room left for the picture, so the current zoom is applied again.
    // The size readouts do not depend on that and are skipped.
    ApplyZoom(ZoomMode, ZoomFactor, true);
}

// The panel number is not needed, since only one panel can be in view. The frame goes back to the
// store rather than being destroyed, so its controls still exist for the steps that follow.
void dImageViewEx::closePanelClicked(int) {
    ShowToolPanel(false, -1);
    StoreJpegParams(IsExtendMode ? -1 : SelectedSaveCategory());
    if (HasImage()) {
        if (ToolState == ToolTrim || ToolState == ToolWatermark)
            SetSelectMode(false, false);
        // The stamp settings belong to the edit bar: it closes with them, its drawings
        // merged into the picture, rather than staying open unmerged.
        closeEditBarIfOpen();
        // Reset last, because the test above still needs to know which tool was active.
        ToolState = ToolNone;
    }
}

// ---- busy look ----

void dImageViewEx::StartBusy(dImageViewExStrip* s) {
    setEnabled(false);
    if (s != nullptr)
        s->setBusy(true);
}

// There is no nesting count: the dialog is enabled again whatever its state was before StartBusy.
// An inner pair, such as the one in ApplyZoom, ends the lock of an outer one.
void dImageViewEx::EndBusy(dImageViewExStrip* s) {
    if (s != nullptr)
        s->setBusy(false);
    setEnabled(true);
}

// ---- zoom and screen options ----

void dImageViewEx::ApplyZoom(int mode, double factor, bool skipPanelRefresh) {
    // The cache key changes with the image's contents, so the picture is handed over only when the
    // workspace holds a different one.
    if (m_ws->image().cacheKey() != m_picture.cacheKey())
        m_ws->setImage(m_picture);
    if (mode == ZoomActualSize) {
        m_ws->setZoom(mode, factor);
        // Only actual size has a factor of its own. The fitting modes leave ZoomFactor alone, so
        // the last actual-size value is remembered.
        ZoomFactor = factor;
    } else {
        m_ws->setZoom(mode);
    }
    ZoomMode = mode;
    if (!skipPanelRefresh) {
        StartBusy(m_strips[0]);
        ShowSizeEstimate(SelectedSaveCategory());
        EndBusy(m_strips[0]);
        ShowSourceSize();
        ShowResizeSize();
        ShowTrimSize();
    }
    ApplyScreenOptions();
    ShowZoomText();
    QAction* pan = tool(QStringLiteral("ID_PanWindow"));
    // The pan window is offered at actual size only. Switching to a fitting mode unchecks the
    // button and closes the window; at actual size a checked button opens it if it is not yet
    // shown.
    pan->setEnabled(mode == ZoomActualSize);
    if (mode == ZoomActualSize) {
        if (pan->isChecked() && !IsPanWindowShown)
            OpenPanWindow();
    } else if (pan->isChecked()) {
        pan->setChecked(false);
        ClosePanWindow(false);
    }
}

void dImageViewEx::ShowZoomText() {
    switch (ZoomMode) {
    case ZoomWholePage:
        setPanel(5, QStringLiteral("ページ全体"));
        break;
    case ZoomActualSize:
        // The figure comes from the workspace's scale, not from ZoomFactor. Twelve significant
        // digits hide floating-point noise: 0.07 * 100 shows as 7, not 7.000000000000001.
        setPanel(5, QStringLiteral("実寸: ") + QString::number(m_ws->scale() * 100, 'g', 12) + u'%');
        break;
    case ZoomPageWidth:
        setPanel(5, QStringLiteral("ページ幅"));
        break;
    case ZoomPageHeight:
        setPanel(5, QStringLiteral("ページ高さ"));
        break;
    default:
        break;
    }
}

int dImageViewEx::ScreenUnitCode() const {
    const int i = qobject_cast<QComboBox*>(m_bar->toolWidget(QStringLiteral("ID_Screen_Unit")))->currentIndex();
    // Maps list positions 0, 1 and 2 to codes 1, 2 and 3. No selection (-1) or a later entry gives
    // 0, the value that ApplyScreenOptions also passes to switch ruler and grid off.
    return i >= 0 && i <= 2 ? i + 1 : 0;
}

void dImageViewEx::ApplyScreenOptions(bool whileTyping) {
    if (!HasImage())
        return;
    const int unit = ScreenUnitCode();
    m_ws->setRuler(tool(QStringLiteral("ID_Screen_Ruler"))->isChecked() ? unit : 0);
    if (tool(QStringLiteral("ID_Screen_Grid"))->isChecked()) {
        auto* span = qobject_cast<QLineEdit*>(m_bar->toolWidget(QStringLiteral("ID_Screen_GridSpan")));
        bool ok = false;
        double value = span->text().toDouble(&ok);
        if (!ok || value < 2) {
            // The grid takes 2 at once; the text being typed is corrected when the edit ends.
            value = 2;
            if (!whileTyping) {
                // Without the blocker, writing the corrected text would send the field's change
                // signals and could lead back into this method.
                const QSignalBlocker quiet(span);
                span->setText(QStringLiteral("2"));
            }
        }
        m_ws->setGrid(unit, value);
        m_ws->setPositionTips(Settings.ShowToolTip);
    } else {
        m_ws->setGrid(0, 0);
        m_ws->setPositionTips(false);
    }
}

void dImageViewEx::gridSpanEdited() {
    auto* span = qobject_cast<QLineEdit*>(m_bar->toolWidget(QStringLiteral("ID_Screen_GridSpan")));
    bool ok = false;
    const double value = span->text().toDouble(&ok);
    if (!ok || value < 2) {
        const QSignalBlocker quiet(span);
        span->setText(QStringLiteral("2"));
    }
    // The text is valid by now, so this call only applies the span and does not correct it again.
    ApplyScreenOptions();
}

bool dImageViewEx::eventFilter(QObject* watched, QEvent* event) {
    if (stampPanelDoubleClick(watched, event))
        return true;
    return QDialog::eventFilter(watched, event);
}

// ---- pan window ----

void dImageViewEx::InitPanWindow() {
    m_ws->setPanWindowSize(Settings.PanWindowSize);
    // The stored place is the framed window's corner, kept inside the free area with its
    // frame (its title bar on the screen), placed again once the manager has framed it.
    QWidget* pan = m_ws->panWindow();
    const QPoint corner(Settings.PanWindowLeft, Settings.PanWindowTop);
    WindowFrame::moveOuter(pan, corner);
    SysLib::KeepOnScreenAt(pan, corner);
}

void dImageViewEx::OpenPanWindow() {
    if (!HasImage())
        return;
    m_ws->showPanWindow(QFileInfo(SourceFile).fileName());
    IsPanWindowShown = true;
}

// Stores the window's place in the settings before hiding it, and measures the outer corner
// because InitPanWindow restores that same corner. With alreadyHidden set, only the place and the
// flag are updated.
void dImageViewEx::ClosePanWindow(bool alreadyHidden) {
    if (!HasImage())
        return;
    const QPoint at = WindowFrame::outerCorner(m_ws->panWindow());
    Settings.PanWindowLeft = at.x();
    Settings.PanWindowTop = at.y();
    if (!alreadyHidden)
        m_ws->hidePanWindow();
    IsPanWindowShown = false;
}

// ---- state ----

bool dImageViewEx::HasUnsavedChanges() const {
    // Drawings still lying on the annotation layer count as changes even though they are not yet
    // part of the picture.
    return IsModified || (m_layer != nullptr && m_layer->holdsObjects());
}

void dImageViewEx::RefreshTools() {
    // The timer is stopped during the update and started again at the end, so the interval counts
    // from the end of one refresh to the next. Until m_loaded is set it is not started from here.
    m_refresh->stop();
    tool(QStringLiteral("ID_Save"))->setEnabled(HasUnsavedChanges() || IsNewImage);
    tool(QStringLiteral("ID_Image_Refresh"))->setEnabled(HasUnsavedChanges());
    // While the edit bar is active, the undo and redo buttons are left untouched here, since the
    // two images tested below belong to the other tools.
    if (ToolState != ToolEditBar) {
        tool(QStringLiteral("ID_Image_Undo"))->setEnabled(!ToolUndoImage.isNull());
        tool(QStringLiteral("ID_Image_Redo"))->setEnabled(!ToolRedoImage.isNull());
        for (QToolButton* b : std::as_const(m_undoButtons))
            b->setEnabled(!ToolUndoImage.isNull());
        for (QToolButton* b : std::as_const(m_redoButtons))
            b->setEnabled(!ToolRedoImage.isNull());
    }
    tool(QStringLiteral("ID_AsSave"))->setEnabled(HasImage() && !IsPropertyOnlyUser);
    if (!IsPanWindowShown)
        tool(QStringLiteral("ID_PanWindow"))->setChecked(false);
    if (m_loaded)
        m_refresh->start();
}

QString dImageViewEx::saveFailureMark() const { return m_bar->tag(QStringLiteral("ID_Save")); }

// Returns true when the dialog may close. With nothing unsaved it does so without asking; No
// discards the changes, Cancel keeps the dialog open, and Yes closes only if the save left no
// failure mark.
bool dImageViewEx::QueryClose() {
    // The position is kept; the pan window stays in sight until the window really goes.
    if (IsPanWindowShown)
        ClosePanWindow(true);
    // This has to precede the test for changes, because closing the edit bar merges its drawings
    // into the picture.
    closeEditBarIfOpen();
    if (!HasUnsavedChanges() && !IsNewImage)
        return true;
    const int answer = MsgBox::show(QStringLiteral("画像が保存されていません。保存しますか？"),
                                    MsgBox::vbYesNoCancel | MsgBox::vbQuestion, QStringLiteral("画像イメージ保存確認"));
    bool closes = answer == MsgBox::vbNo;
    if (answer == MsgBox::vbYes) {
        // The close under way goes on after the save; the save itself does not close.
        const bool keep = KeepOpenAfterSave;
        KeepOpenAfterSave = true;
        ToolbarCommand(QStringLiteral("ID_Save"));
        KeepOpenAfterSave = keep;
        // The save command returns no result here; an empty tag on the save button is what counts
        // as success.
        closes = saveFailureMark().isEmpty();
    }
    // A cancelled close withdraws a floor-plan request that started it.
    if (!closes)
        PlanEditRequested = false;
    return closes;
}

void dImageViewEx::closeEvent(QCloseEvent* event) {
    if (!m_closeApproved && !QueryClose()) {
        event->ignore();
        return;
    }
    // QDialog::closeEvent calls reject() on a visible dialog. Setting the flag first lets that
    // call pass without a second question.
    m_closeApproved = true;
    QDialog::closeEvent(event);
}

// Escape arrives here without a close event, so the same question has to be asked on this path
// too.
void dImageViewEx::reject() {
    if (!m_closeApproved && !QueryClose())
        return;
    m_closeApproved = true;
    QDialog::reject();
}
