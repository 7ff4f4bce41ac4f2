// fEstMastEx: the list pane's size buttons, the size lock and the remembered normal
// height of the list pane; the list pane's buttons are connected here.
//
// The normal height is kept in twips as the Tag of pbSizeButton(0) ("" when the window
// was opened by another window); the active size state is the Tag of frButton(1): ""
// normal, "1" minimised, "2" maximised.

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QSplitter>
#include <QToolButton>

#include "platform/controls/VbControl.h"
#include "property/register/fEstMastEx.h"
#include "ui/Twips.h"

namespace {

int pixelTwips() { return TwipsPerPixel > 0 ? TwipsPerPixel : 15; }

// The list pane's least height grows to its whole button bar (the bar is laid out only
// once the window shows), so a minimised list keeps its size buttons.
int listPaneLeast(QSplitter* splitter) {
    QWidget* sub = splitter->widget(2);
    sub->setMinimumHeight(std::max(sub->minimumHeight(), sub->minimumSizeHint().height()));
    return sub->minimumHeight();
}

} // namespace

int fEstMastEx::PaneSizeState() const {
    return VbControl::tag(ctl<QWidget>(QStringLiteral("frButton"), 1)).toInt();
}

void fEstMastEx::setSubPaneHeight(int heightPx) {
    QList<int> sizes = m_splitter->sizes();
    if (sizes.size() != 3)
        return;
    const int total = sizes[1] + sizes[2];
    sizes[2] = std::clamp(heightPx, 0, total);
    sizes[1] = total - sizes[2];
    m_splitter->setSizes(sizes);
}

void fEstMastEx::pbSizeButton_Click(int index) {
    if (m_masterCallType != 0 || ctl<QToolButton>(QStringLiteral("rbnSizeLock"))->isChecked())
        return;
    QWidget* state = ctl<QWidget>(QStringLiteral("frButton"), 1);
    const QList<int> sizes = m_splitter->sizes();
    if (sizes.size() != 3)
        return;
    switch (index) {
    case 2: // the detail pane at its least height
        setSubPaneHeight(sizes[1] + sizes[2] - m_splitter->widget(1)->minimumHeight());
        VbControl::setTag(state, QStringLiteral("2"));
        break;
    case 1:
        setSubPaneHeight(listPaneLeast(m_splitter));
        VbControl::setTag(state, QStringLiteral("1"));
        break;
    case 0: {
        const int normal = VbControl::tag(ctl<QWidget>(QStringLiteral("pbSizeButton"), 0)).toInt();
        if (normal == 0)
            return;
        setSubPaneHeight((normal + pixelTwips() / 2) / pixelTwips());
        VbControl::setTag(state, QString());
        break;
    }
    default:
        break;
    }
}

void fEstMastEx::RefitPanes() {
    if (!m_loaded || m_unloaded)
        return;
    // Shown and hidden controls asked their layouts for a new pass; it runs now, not
    // when events next run, so whatever follows reads the panes as they will show.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (layout() != nullptr)
        layout()->activate();
    pbSizeButton_Click(PaneSizeState());
}

void fEstMastEx::SplitterResizeCompleted() {
    const QList<int> sizes = m_splitter->sizes();
    if (sizes.size() != 3)
        return;
    // Only a drag from the normal state moves the remembered height; every drag ends in
    // the normal state.
    if (PaneSizeState() == 0)
        VbControl::setTag(ctl<QWidget>(QStringLiteral("pbSizeButton"), 0), QString::number(sizes[2] * pixelTwips()));
    VbControl::setTag(ctl<QWidget>(QStringLiteral("frButton"), 1), QString());
}

void fEstMastEx::connectPaneButtons() {
    for (int i = 0; i < 3; ++i)
        connect(ctl<QAbstractButton>(QStringLiteral("pbSizeButton"), i), &QAbstractButton::clicked, this,
                [this, i] { pbSizeButton_Click(i); });
    // pbOperator(6), (11) and (13) run through the operation bar's dispatch (connectButtons).
    // Panes resize once, when the bar is let go, so one drag is one completed resize.
    m_splitter->setOpaqueResize(false);
    connect(m_splitter, &QSplitter::splitterMoved, this, [this] {
        if (m_masterCallType == 0)
            SplitterResizeCompleted();
    });
}
