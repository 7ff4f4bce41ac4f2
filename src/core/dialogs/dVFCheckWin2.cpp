/*
 * Shows a small check list enlarged in one shared window and carries changes both ways between the
 * two lists. ShowFor() sets every property first, because ShowDlg() reads them all to place,
 * colour and fill the window. A toggle in the large list goes to the source through afterToggle();
 * clear-all, check-all and undo act on the source and come back through RefreshChecked(). The
 * place is saved on deactivation and on closing, in twips, through the same key suffixes that
 * ShowDlg() reads. s_window is emptied as soon as a close is accepted, so a later instance()
 * builds a new window.
 */
#include "core/dialogs/dVFCheckWin2.h"

#include <QApplication>
#include <algorithm>
#include <optional>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/dialogs/dColumnsSet.h"
#include "core/input/cShadowTextBox.h"
#include "core/log/ErrorInfo.h"
#include "core/syslib/SysLib_windows.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/ini/cPrivateProfile.h"
#include "platform/vb/AppError.h"
#include "ui/DisabledWindow.h"
#include "ui/Twips.h"
#include "ui/WindowFrame.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/GridColor.h"
#include "ui/grid/cVFCheckGrid.h"
#include "ui/WaitPointer.h"

namespace {

// Turns null by itself when the window is destroyed along with its owner.
QPointer<dVFCheckWin2> s_window;

// Used as a divisor throughout, hence never below 1.
int tpp() { return qMax<int>(1, TwipsPerPixel); }

} // namespace

dVFCheckWin2& dVFCheckWin2::instance() {
    if (!s_window)
        s_window = new dVFCheckWin2();
    return *s_window;
}

void dVFCheckWin2::unload() {
    // Kept in a local pointer because closeEvent() empties s_window during close().
    if (dVFCheckWin2* w = s_window.data()) {
        w->close();  // stores the place and forgets the window
        s_window = nullptr;
        // Deletes at once instead of waiting for the deferred deletion that WA_DeleteOnClose
        // requests, so nothing of the window is left when this returns.
        delete w;
    }
}

bool dVFCheckWin2::loaded() { return !s_window.isNull(); }

void dVFCheckWin2::SetBackEnabled(bool enabled, QAbstractButton* ownerButton) {
    // Checked first because instance() would create a window just to set a button.
    if (loaded())
        instance().setSyncpbBackEnabled(enabled);
    if (ownerButton != nullptr)
        ownerButton->setEnabled(enabled);
}

void dVFCheckWin2::ShowFor(QWidget* owner, cVFCheckGrid* list, const QString& title, const QString& dataFile,
                           const QString& section, const QString& key, QWidget* base, QAbstractButton* back,
                           VbTextBox* box) {
    // The owner is disabled while the window is handed its list and shown; its focused
    // control has the focus again afterwards, also when the showing fails.
    const DisabledWindow disabled(owner);
    dVFCheckWin2& w = instance();
    w.setSourceCheckGrid(list);
    w.setSyncTextBox(box);
    w.setSyncpbBack(back);
    w.setBasehWnd(base);
    w.setBackgroundColor(int(VbControl::backColor(base)));
    w.setTitle(title);
    w.setSystemDataFile(dataFile);
    w.setSectionName(section);
    w.setBaseKeyName(key);
    w.ShowDlg(owner);
}

namespace {

// The count the user set in 列数変更 is applied at once; a settings file that did not
// take it for the next opening is told (error 75).
void reportRefused(bool written, const QString& procedure, QWidget* owner) {
    try {
        IniFile::requireWritten(written, procedure);
    } catch (const AppError& e) {
        QWidget* window = owner != nullptr ? owner->window() : nullptr;
        showError(e, {.title = window != nullptr ? window->windowTitle() : QString(), .procedure = procedure,
                      .parent = window});
    }
}

} // namespace

// Asks for a column count and applies it to the small list itself. It is stored under the bare
// key, whereas the enlarged window keeps its own count under the key with ".Ext" added.
void dVFCheckWin2::AskColumnCount(QWidget* owner, cVFCheckGrid* list, const QString& dataFile,
                                  const QString& section, const QString& key) {
    if (list == nullptr)
        return;
    bool written = true;
    {
        const DisabledWindow disabled(owner);  // enabled again on every way out
        int count = list->ColumnCount();
        if (dColumnsSet::instance().OpenDlg(count) != 0)
            return;
        WaitPointer wait;
        list->setColumnCount(count);
        list->Refresh();
        cPrivateProfile ini;
        ini.setFileName(dataFile);
        ini.setSectionName(section);
        ini.setKeyName(key);
        // Stores the count read back from the list, so the file holds what the list really uses.
        written = ini.SetStrValue(QString::number(list->ColumnCount())) != 0;
    }
    // Called after the block, when the owner is enabled again and the wait pointer is gone, since
    // the message takes the owner's window as its parent.
    reportRefused(written, QStringLiteral("dVFCheckWin2.AskColumnCount"), owner);
}

dVFCheckWin2::dVFCheckWin2() : QWidget(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("dVFCheckWin2"));
    // Closed, by its close box or by the owner, the window is unloaded: nothing of the
    // list it showed stays loaded.
    setAttribute(Qt::WA_DeleteOnClose, true);

    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("frCheckGrid"));
    m_label = new QLabel(QStringLiteral("特選"), frame);
    m_label->setObjectName(QStringLiteral("labCheckName"));
    auto makeButton = [frame](const char* name, const QString& tip, const QString& text) {
        auto* b = new QToolButton(frame);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(tip);
        b->setText(text);
        // At 15 twips to the pixel this gives 21 x 17 pixels.
        b->setFixedSize(315 / tpp(), 255 / tpp());  // 315 x 255 twips
        return b;
    };
    m_pbColumn = makeButton("pbCheckColumn", QStringLiteral("列数変更"), QStringLiteral("列"));
    m_pbClear = makeButton("pbClear", QStringLiteral("ALLチェック"), QStringLiteral("✓"));
    m_pbBack = makeButton("pbBack", QStringLiteral("元に戻す"), QStringLiteral("↶"));
    m_find = new VbTextBox(QStringLiteral("txtFindText"), frame);
    m_find->setFixedWidth(1995 / tpp());  // 1995 twips
    m_pbFind = makeButton("pbFindText", QString(), QStringLiteral("検索"));
    m_find->setFixedHeight(std::max(270 / tpp(), m_find->sizeHint().height()));
    // Widened when the caption needs more room than the fixed button size offers.
    m_pbFind->setFixedWidth(std::max(m_pbFind->width(), m_pbFind->sizeHint().width()));
    m_grid = new FlexGrid(QStringLiteral("fgCheckGrid"), frame);
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(100);
    // Fires once, 100 ms after ShowDlg() starts it, to move the focus into the search box when the
    // window is up.
    m_timer->setSingleShot(true);
    m_shadow = new cShadowTextBox(this);

    auto* top = new QHBoxLayout;
    top->setSpacing(2);
    // The search button 8 pixels from the frame's right.
    top->setContentsMargins(0, 0, 4, 0);
    // The inner layout already adds a margin of 4 pixels, so at 15 twips to the pixel 120 / 15 - 4
    // = 4 more put the label at 8.
    top->addSpacing(120 / tpp() - 4);  // the label at 120 twips
    top->addWidget(m_label);
    top->addWidget(m_pbColumn);
    top->addWidget(m_pbClear);
    top->addWidget(m_pbBack);
    top->addStretch();
    top->addWidget(m_find);
    top->addWidget(m_pbFind);
    auto* inner = new QVBoxLayout(frame);
    // The grid as far from the frame's right as from its left, 9 pixels above its bottom.
    inner->setContentsMargins(4, 60 / tpp(), 4, 9);
    inner->addLayout(top);
    inner->addWidget(m_grid, 1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    m_list = new cVFCheckGrid(this);
    m_list->setSourceVSFlexGridL(m_grid);
    m_list->setCodeCount(QStringLiteral("200"));
    connect(m_list, &cVFCheckGrid::ItemChecked, this, [this](QString&, bool&) { afterToggle(); });

    m_pbClear->installEventFilter(this);
    m_find->installEventFilter(this);
    connect(m_pbClear, &QToolButton::clicked, this, &dVFCheckWin2::clearClicked);
    connect(m_pbBack, &QToolButton::clicked, this, &dVFCheckWin2::backClicked);
    connect(m_pbColumn, &QToolButton::clicked, this, &dVFCheckWin2::columnClicked);
    connect(m_pbFind, &QToolButton::clicked, this, &dVFCheckWin2::findClicked);
    // Catches brackets that arrive without a key press, such as pasted ones. setText() re-enters
    // this handler with the cleaned text, which holds no bracket, so the nesting stops there. Any
    // change of the text also restarts the search.
    connect(m_find, &VbTextBox::textChanged, this, [this](const QString& text) {
        if (text.contains(u'[') || text.contains(u']')) {
            QString clean = text;
            clean.remove(u'[').remove(u']');
            m_find->setText(clean);
        }
        m_list->FindReset();
    });
    // Setting the key to 0 swallows it. Enter is dropped here because the KeyDown handler has
    // already started the search.
    connect(m_find, &VbTextBox::KeyPress, this, [](int& k) {
        if (k == 13 || k == '[' || k == ']')
            k = 0;
    });
    connect(m_find, &VbTextBox::KeyDown, this, [this](int& k, int&) {
        if (k == 13)
            findClicked();
    });
    connect(m_timer, &QTimer::timeout, this, [this] { m_find->setFocus(); });
}

// Reads a number stored under the base key plus suffix; def is handed over as the default for a
// missing entry.
int dVFCheckWin2::readInt(const QString& suffix, int def) const {
    cPrivateProfile p;
    p.setFileName(m_dataFile);
    p.setSectionName(m_section);
    p.setKeyName(m_baseKey + suffix);
    p.setDefault(def);
    return p.GetInteger();
}

bool dVFCheckWin2::writeText(const QString& suffix, const QString& value) const {
    cPrivateProfile p;
    p.setFileName(m_dataFile);
    p.setSectionName(m_section);
    p.setKeyName(m_baseKey + suffix);
    return p.SetString(value) != 0;
}

// Places the window, fills it from the source list and shows it for the owner. Shown again over
// the same control it keeps its present place and size, and only colour, items and columns are set
// anew.
void dVFCheckWin2::ShowDlg(QWidget* owner) {
    if (isVisible())
        hide();
    setWindowTitle(m_title + QStringLiteral("チェック欄拡張表示"));
    m_label->setText(m_title);

    std::optional<QPoint> cover;  // the default place: where the inside is to cover the control
    // m_lastBase is empty after a close or when the earlier control was destroyed; the place is
    // then worked out afresh.
    if (m_base != m_lastBase || !m_lastBase) {
        const int t = tpp();
        QRect base;
        if (m_base)
            base = QRect(m_base->mapToGlobal(QPoint(0, 0)), m_base->size());
        QRect work(0, 0, 1024, 768);
        if (QScreen* screen = QGuiApplication::primaryScreen())
            work = screen->availableGeometry();
        // By default the window's inside covers the control: the frame (its left border,
        // its title bar and top border) stands out of it, and the stored size is the
        // inside's, so the default size is the control's own.
        const QSize frame = SysLib::WindowFrameExtra(this);
        // Takes the side borders as equal and the bottom border as wide as a side one. With a
        // frame adding 16 x 39 pixels the left part is 8 and the top part 39 - 8 = 31, so for a
        // control at (300, 200) the frame's corner goes to (292, 169).
        const int frameLeft = frame.width() / 2, frameTop = frame.height() - frame.width() / 2;
        int left = readInt(QStringLiteral(".Ext.Left"), (base.left() - frameLeft) * t);
        // A place left of the primary screen's origin or beyond its width falls back to 0; this
        // applies to the default as much as to a stored value.
        if (left < 0 || left > work.width() * t)
            left = 0;
        int top = readInt(QStringLiteral(".Ext.Top"), (base.top() - frameTop) * t);
        if (top < 0 || top > work.height() * t)
            top = 0;
        const int width = readInt(QStringLiteral(".Ext.Width"), base.width() * t);
        const int height = readInt(QStringLiteral(".Ext.Height"), base.height() * t);
        m_placement = QRect(left, top, width, height);
        // Still equal to the default after the range checks, so the place may be corrected once
        // the real frame is known. A place chosen by the user differs and stays untouched.
        if (left == (base.left() - frameLeft) * t && top == (base.top() - frameTop) * t)
            cover = base.topLeft();
        WindowFrame::moveOuter(this, {left / t, top / t});
        // The stored size is the inside's, as for every window (SysLib_windows.h).
        resize(qMax(1, width / t), qMax(1, height / t));
    }
    QPalette pal = palette();
    const QColor back = GridColor::toQColor(m_backColor);
    pal.setColor(QPalette::Window, back);
    pal.setColor(QPalette::Base, back);
    pal.setColor(QPalette::AlternateBase, back);
    setPalette(pal);
    m_grid->setPalette(pal);
    m_grid->setShowGrid(false);
    m_lastBase = m_base;

    // Emptied first, so that without a source the window does not go on showing the items of an
    // earlier list.
    m_list->setCheckItems(nullptr);
    int columns = 0;
    if (m_source) {
        m_list->setCheckItems(m_source->CheckItems());
        columns = m_source->ColumnCount();
    }
    // The count stored for the enlarged window wins; the small list's count serves only as the
    // default.
    m_list->setColumnCount(readInt(QStringLiteral(".Ext"), columns));
    m_list->setSyncTextBox(m_syncText);
    m_list->FindReset();
    m_list->Refresh();

    m_shadow->setSourceTextBox(m_find);
    m_shadow->setShadowText(QStringLiteral("項目名を検索"));
    if (owner && parentWidget() != owner->window()) {
        // The frame's corner and the inside's size the window was given.
        const QPoint corner = WindowFrame::outerCorner(this);
        // Corner and size are taken before setParent(), which recreates the native window, and are
        // put back after it.
        const QSize inside = size();
        setParent(owner->window(), Qt::Window);
        resize(inside);
        WindowFrame::moveOuter(this, corner);
    }
    show();
    // The frame was a usual one: once the real one is known the inside covers the control.
    if (cover)
        WindowFrame::whenFramed(this, [self = QPointer<dVFCheckWin2>(this), at = *cover] {
            if (self && self->isVisible() && self->geometry().topLeft() != at)
                self->move(self->pos() + at - self->geometry().topLeft());
        });
    // Offered only when the owner supplied an undo button, and disabled at first because nothing
    // has been changed in this window yet.
    m_pbBack->setVisible(m_syncBack != nullptr);
    if (m_syncBack)
        m_pbBack->setEnabled(false);
    m_timer->start();
}

void dVFCheckWin2::setSyncpbBackEnabled(bool enabled) { m_pbBack->setEnabled(enabled); }

// Switches the window's undo button and the owner's together, whereas setSyncpbBackEnabled()
// touches the window's alone.
void dVFCheckWin2::setUndoState(bool enabled) {
    m_pbBack->setEnabled(enabled);
    if (m_syncBack)
        m_syncBack->setEnabled(enabled);
}

// Takes the items over from the source, the opposite direction to afterToggle().
void dVFCheckWin2::RefreshChecked() {
    if (!m_source)
        return;
    m_list->setCheckItems(m_source->CheckItems());
    m_list->Refresh();
}

// Hands a change in the large list to the small one. A single toggle withdraws the undo offer, so
// callers that want undo must enable it after this call.
void dVFCheckWin2::afterToggle() {
    if (m_source) {
        m_source->setCheckItems(m_list->CheckItems());
        m_source->Refresh();
    }
    setUndoState(false);
}

// Clears all when at least one item is checked, otherwise checks all. Only the clearing asks
// first, with No as the default answer.
void dVFCheckWin2::clearClicked() {
    if (!m_source)
        return;
    const QString code = m_source->ShortCheckCode();
    if (code.contains(u'1')) {
        const int answer = MsgBox::show(QStringLiteral("チェックをクリアします。\r\n操作を中止する場合は「いいえ」をクリックしてください。"),
                                        MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                                        QStringLiteral("一括クリア"), this);
        if (answer != MsgBox::vbYes) {
            RefreshChecked();
            return;
        }
        // A mixed state such as "0110" is recorded for undo, together with the owner's text,
        // before UncheckAll() wipes it; for "1111" no new undo code is set.
        if (code.contains(u'0')) {
            m_source->setUndoCheckCode(m_source->CheckCode());
            if (m_syncText)
                m_source->setUndoCheckText(m_syncText->text());
        }
        m_source->UncheckAll();
    } else {
        m_source->CheckAll();
    }
    afterToggle();
    // Has to follow afterToggle(), which has just disabled undo.
    setUndoState(true);
    RefreshChecked();
}

void dVFCheckWin2::backClicked() {
    if (m_source)
        m_source->Undo();
    // Undo is offered once; the buttons stay disabled until another clear-all or check-all, or
    // until SetBackEnabled() is called.
    setUndoState(false);
    RefreshChecked();
}

// Changes the columns of the enlarged list only; the small list keeps its own count. The window is
// disabled while the count is being asked for.
void dVFCheckWin2::columnClicked() {
    setEnabled(false);
    int count = m_list->ColumnCount();
    if (dColumnsSet::instance().OpenDlg(count) == 0) {
        WaitPointer wait;
        m_list->setColumnCount(count);
        m_list->Refresh();
        const bool written = writeText(QStringLiteral(".Ext"), QString::number(count));
        // The wait pointer is released and the window enabled before a refused write is reported,
        // so the message appears over a usable window.
        wait.release();
        setEnabled(true);
        reportRefused(written, QStringLiteral("dVFCheckWin2.columnClicked"), this);
        return;
    }
    setEnabled(true);
}

void dVFCheckWin2::findClicked() {
    const QString text = m_shadow->Text().trimmed();
    if (text.isEmpty())
        return;
    // After a hit the index moves on by one, so the next press continues behind it; otherwise the
    // search is reset and the next press starts over.
    if (m_list->FindText(text))
        m_list->setFindIndex(m_list->FindIndex() + 1);
    else
        m_list->FindReset();
}

// The place as last read or saved, not the live geometry: moving the window shows here only after
// savePlacement().
QRect dVFCheckWin2::placementTwips() const { return m_placement; }

// Saves nothing until file, section and key are all set. Corner and size are whole pixels times
// tpp(), so 292 pixels become 4380 twips at 15 per pixel and divide back to exactly 292 in
// ShowDlg().
void dVFCheckWin2::savePlacement() {
    if (m_dataFile.isEmpty() || m_section.isEmpty() || m_baseKey.isEmpty())
        return;
    const int t = tpp();
    const QPoint corner = WindowFrame::outerCorner(this);
    m_placement = QRect(corner.x() * t, corner.y() * t, width() * t, height() * t);
    writeText(QStringLiteral(".Ext.Left"), QString::number(m_placement.left()));
    writeText(QStringLiteral(".Ext.Top"), QString::number(m_placement.top()));
    writeText(QStringLiteral(".Ext.Width"), QString::number(m_placement.width()));
    writeText(QStringLiteral(".Ext.Height"), QString::number(m_placement.height()));
}

// Saving whenever the window loses activation keeps the stored place current even while it stays
// open. The base class still gets the event.
void dVFCheckWin2::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        savePlacement();
    QWidget::changeEvent(event);
}

void dVFCheckWin2::closeEvent(QCloseEvent* event) {
    // Keeps the pending timer from setting the focus in a window that is closing.
    m_timer->stop();
    if (isVisible())
        savePlacement();
    m_lastBase = nullptr;
    m_base = nullptr;
    QWidget::closeEvent(event);
    // The accepted close leaves the object alive until its deferred deletion, so it is forgotten
    // here and instance() cannot hand it out again.
    if (event->isAccepted() && s_window == this) {
        s_window = nullptr;
        m_source = nullptr;
    }
}

bool dVFCheckWin2::eventFilter(QObject* watched, QEvent* event) {
    // The tip follows the checks while the pointer moves over the button, also when a
    // click there changed them and the tip is shown next.
    if (watched == m_pbClear
        && (event->type() == QEvent::Enter || event->type() == QEvent::HoverMove || event->type() == QEvent::MouseMove
            || event->type() == QEvent::ToolTip)) {
        // Uses the same test as clearClicked(), so the tip names what a click would do; without a
        // source it reads as check-all.
        const bool any = m_source && m_source->ShortCheckCode().contains(u'1');
        m_pbClear->setToolTip(any ? QStringLiteral("ALLクリア") : QStringLiteral("ALLチェック"));
    }
    return QWidget::eventFilter(watched, event);
}
