// fAgentMastEx: the window's least size, the pane layout, the size buttons and the
// size lock, the remembered Input pane height and the status bar's tips.
//
// The remembered Input height is kept in twips as the Tag of pbSizeButton(0); the load
// reads it from SysDat<n>.ini [Panel-7] Height and the close command stores it back.

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QLayout>
#include <algorithm>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QWindowStateChangeEvent>

#include "agent/fAgentMastEx.h"
#include "platform/controls/MouseInput.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"

namespace {

int pixelTwips() { return TwipsPerPixel > 0 ? TwipsPerPixel : 15; }

// The least heights the size buttons collapse the panes to: the Input pane keeps its
// tab strip, the View pane its size buttons.
constexpr int kInputMinPx = 28;
constexpr int kViewMinPx = 36;

} // namespace

int fAgentMastEx::InputPaneHeight() const {
    const QList<int> sizes = m_splitter->sizes();
    return sizes.size() == 3 ? sizes[1] * pixelTwips() : 0;
}

int fAgentMastEx::InputRoomBesideList() {
    if (layout() != nullptr)
        layout()->activate();
    const QList<int> sizes = m_splitter->sizes();
    int total = sizes.size() == 3 ? sizes[1] + sizes[2] : 0;
    if (total <= 0)  // not laid out yet: what the window's height leaves below the command pane
        total = height() - m_splitter->widget(0)->sizeHint().height() - 2 * m_splitter->handleWidth() -
                (findChild<QStatusBar*>() != nullptr ? findChild<QStatusBar*>()->sizeHint().height() : 0);
    // The View pane's own rows (size buttons, tabs, the list's buttons) and the list's
    // header with five rows.
    const QWidget* view = m_splitter->widget(2);
    const int chrome = std::max(0, view->sizeHint().height() - m_gyosyaGrid->sizeHint().height());
    const int rows = m_gyosyaGrid->horizontalHeader()->sizeHint().height() +
                     5 * m_gyosyaGrid->verticalHeader()->defaultSectionSize() + 2 * m_gyosyaGrid->frameWidth() +
                     m_gyosyaGrid->horizontalScrollBar()->sizeHint().height();
    return std::max(kInputMinPx, total - chrome - rows);
}

void fAgentMastEx::setPaneHeight(int pane, int heightPx) {
    // The panes take the window's current size first.
    if (layout() != nullptr)
        layout()->activate();
    QList<int> sizes = m_splitter->sizes();
    if (sizes.size() != 3 || (pane != 1 && pane != 2))
        return;
    const int other = pane == 1 ? 2 : 1;
    const int total = sizes[1] + sizes[2];
    if (total <= 0) {
        // Not laid out yet: the pane gets its height once the window is.
        sizes[pane] = std::max(heightPx, 0);
        m_splitter->setSizes(sizes);
        return;
    }
    sizes[pane] = std::clamp(heightPx, 0, total);
    sizes[other] = total - sizes[pane];
    m_splitter->setSizes(sizes);
}

void fAgentMastEx::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    ArrangePanes();
}

void fAgentMastEx::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    // A minimised window only remembers the Input pane's height.
    if (e->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized) && m_loaded && !m_unloaded)
        VbControl::setTag(ctl<QWidget>(QStringLiteral("pbSizeButton"), 0), QString::number(InputPaneHeight()));
}

void fAgentMastEx::ArrangePanes() {
    // The panes' layouts keep frCmdBtn(1) beside frCmdBtn(0) with pbClose at its right
    // end (a stretch before it), frCmdBtn(2) below the input frames, the property lists
    // filling the rest of the Input pane and the list and mail grids filling
    // SSActiveTabs2; they only need to be asked again after the window changed.
    if (QWidget* central = centralWidget())
        central->updateGeometry();
}

void fAgentMastEx::pbSizeButton_Click(int index) {
    // A View pane collapsed and locked for a caller's window keeps its size too.
    if (ctl<QToolButton>(QStringLiteral("rbnSizeLock"))->isChecked() || m_viewLocked)
        return;
    switch (index) {
    case 0: {
        const int remembered = VbControl::tag(ctl<QWidget>(QStringLiteral("pbSizeButton"), 0)).toInt();
        if (remembered != 0)
            setPaneHeight(1, (remembered + pixelTwips() / 2) / pixelTwips());
        break;
    }
    case 1:
        setPaneHeight(2, kViewMinPx);
        break;
    case 2:
        setPaneHeight(1, kInputMinPx);
        break;
    default:
        break;
    }
}

void fAgentMastEx::SplitterResizeCompleted() {
    VbControl::setTag(ctl<QWidget>(QStringLiteral("pbSizeButton"), 0), QString::number(InputPaneHeight()));
}

void fAgentMastEx::stBar_MouseMove(int x) {
    for (QLabel* panel : m_panels) {
        if (panel->geometry().right() + 1 >= x) {
            statusBar()->setToolTip(panel->text());
            return;
        }
    }
}

bool fAgentMastEx::eventFilter(QObject* watched, QEvent* e) {
    if (watched == m_tabGyosya) {
        if (MouseInput::refused(watched, e))
            return false;
        const auto* me = MouseInput::isMouseInput(e) && e->type() != QEvent::Wheel && e->type() != QEvent::ContextMenu
                             ? static_cast<const QMouseEvent*>(e)
                             : nullptr;
        // the tab under the press, taken while it is still the selected one
        if (me && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick))
            m_pressedTab = me->button() == Qt::LeftButton ? m_tabGyosya->tabAt(me->position().toPoint()) : -1;
        if (me && m_tabClicks.isClick(watched, e)) {
            const int index = m_tabGyosya->tabAt(me->position().toPoint());
            if (m_loaded && index >= 0 && index == m_pressedTab && index == m_tabGyosya->currentIndex())
                tabGyosya_Click();
        }
        return QMainWindow::eventFilter(watched, e);
    }
    if (watched == statusBar() && e->type() == QEvent::MouseMove)
        stBar_MouseMove(int(static_cast<QMouseEvent*>(e)->position().x()));
    return QMainWindow::eventFilter(watched, e);
}
