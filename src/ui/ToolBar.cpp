/*
 * Builds menus, a menu bar and a button band on demand and turns their actions into one signal
 * keyed by tool ID. The add methods that create an action pass it through registerTool, which
 * files it in m_tools, where the state, tag and visibility methods look it up. User clicks run
 * from QAction::triggered through clicked, which settles the exclusive group before toolClick goes
 * out. Changes from code go through setToolState, which raises the signal itself. Tools must be
 * registered before they are configured, since unknown IDs are ignored.
 */
#include "ui/ToolBar.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QWidget>
#include <QWidgetAction>

namespace {
const char* const kTag = "ToolTag";
}

ToolBar::ToolBar(const QString& objectName, QWidget* parent) : QObject(parent), m_parent(parent) {
    setObjectName(objectName);
}

// The reference points into the hash, so a first lookup inserts a null entry that is filled in
// place. Menus belong to the parent window, not to this object.
QMenu* ToolBar::popup(const QString& popupId) {
    QMenu*& menu = m_popups[popupId];
    if (menu == nullptr) {
        menu = new QMenu(m_parent);
        menu->setObjectName(popupId);
    }
    return menu;
}

// A repeated ID replaces the entry in m_tools; the earlier action stays where it was added but can
// no longer be reached by ID.
QAction* ToolBar::registerTool(QAction* action, const QString& toolId) {
    action->setObjectName(toolId);
    m_tools.insert(toolId, action);
    return action;
}

QAction* ToolBar::addTool(const QString& popupId, const QString& toolId, const QString& caption) {
    QAction* action = registerTool(popup(popupId)->addAction(caption), toolId);
    connect(action, &QAction::triggered, this, [this, toolId](bool checked) { clicked(toolId, checked); });
    return action;
}

void ToolBar::addSeparator(const QString& popupId) {
    popup(popupId)->addSeparator();
}

QMenu* ToolBar::addSubPopup(const QString& popupId, const QString& subId, const QString& caption) {
    QMenu* sub = popup(subId);
    sub->setTitle(caption);
    // With no outer popup the menu's own menuAction is registered, so subId can be enabled or
    // hidden either way.
    registerTool(popupId.isEmpty() ? sub->menuAction() : popup(popupId)->addMenu(sub), subId);
    return sub;
}

QAction* ToolBar::tool(const QString& toolId) const {
    return m_tools.value(toolId, nullptr);
}

void ToolBar::showPopup(const QString& popupId, const QPoint& globalPos) {
    popup(popupId)->popup(globalPos);
}

QMenuBar* ToolBar::menuBar() {
    if (m_menuBar == nullptr) {
        m_menuBar = new QMenuBar(m_parent);
        m_menuBar->setObjectName(objectName() + QStringLiteral("Menu"));
    }
    return m_menuBar;
}

QAction* ToolBar::addMenuHeading(const QString& popupId, const QString& caption) {
    QMenu* menu = popup(popupId);
    menu->setTitle(caption);
    return registerTool(menuBar()->addMenu(menu), popupId);
}

QToolBar* ToolBar::band() {
    if (m_band == nullptr) {
        m_band = new QToolBar(m_parent);
        m_band->setObjectName(objectName());
        m_band->setMovable(false);
        m_band->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    return m_band;
}

QAction* ToolBar::addButton(const QString& toolId, const QString& caption, const QString& group) {
    QAction* action = registerTool(band()->addAction(caption), toolId);
    if (!group.isEmpty()) {
        action->setCheckable(true);
        m_groups.insert(toolId, group);
    }
    connect(action, &QAction::triggered, this, [this, toolId](bool checked) { clicked(toolId, checked); });
    return action;
}

// Qt has already toggled a checkable action when triggered arrives, so checked is the new state.
// Clicking the pressed tool of a non-optional group gives false; it is set back to true, and
// pressed then finds the others released.
void ToolBar::clicked(const QString& toolId, bool checked) {
    if (m_groups.contains(toolId)) {
        if (!checked && !m_optional.contains(m_groups.value(toolId))) {
            // A pressed tool of a group stays pressed; its click still comes.
            tool(toolId)->setChecked(true);
            checked = true;
        }
        if (checked)
            pressed(toolId);
    }
    emit toolClick(toolId);
}

QAction* ToolBar::addLooseTool(const QString& toolId, const QString& caption) {
    auto* action = new QAction(caption, this);
    registerTool(action, toolId);
    connect(action, &QAction::triggered, this, [this, toolId](bool checked) { clicked(toolId, checked); });
    return action;
}

void ToolBar::setTwoState(const QString& toolId, const QString& group, bool optional) {
    QAction* action = tool(toolId);
    if (action == nullptr)
        return;
    action->setCheckable(true);
    if (group.isEmpty())
        return;
    // The tool's current state is kept, and no other member is released here.
    m_groups.insert(toolId, group);
    if (optional)
        m_optional.insert(group);
}

// The QWidgetAction takes ownership of the widget. triggered is not connected here, so the
// widget's own signals must report its use.
QAction* ToolBar::addWidgetTool(const QString& toolId, QWidget* widget, QToolBar* bar) {
    QToolBar* target = bar != nullptr ? bar : band();
    auto* action = new QWidgetAction(target);
    action->setDefaultWidget(widget);
    target->addAction(action);
    m_widgets.insert(toolId, widget);
    return registerTool(action, toolId);
}

QAction* ToolBar::addMenuWidgetTool(const QString& popupId, const QString& toolId, const QString& caption,
                                    QWidget* widget) {
    QMenu* menu = popup(popupId);
    auto* row = new QWidget(menu);
    row->setObjectName(toolId + QStringLiteral("_Row"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(24, 2, 8, 2);
    auto* label = new QLabel(caption, row);
    label->setBuddy(widget);
    layout->addWidget(label);
    layout->addWidget(widget);
    auto* action = new QWidgetAction(menu);
    action->setText(caption);
    action->setDefaultWidget(row);
    menu->addAction(action);
    // The inner widget is stored, not the row, so toolWidget returns the edit or combo itself.
    m_widgets.insert(toolId, widget);
    return registerTool(action, toolId);
}

void ToolBar::addBandSeparator() {
    band()->addSeparator();
}

QWidget* ToolBar::toolWidget(const QString& toolId) const {
    return m_widgets.value(toolId, nullptr);
}

// setChecked emits toggled but not triggered, so the released tools raise no toolClick.
void ToolBar::pressed(const QString& toolId) {
    const QString group = m_groups.value(toolId);
    for (auto it = m_groups.cbegin(); it != m_groups.cend(); ++it)
        if (it.value() == group && it.key() != toolId)
            if (QAction* other = tool(it.key()))
                other->setChecked(false);
}

int ToolBar::toolState(const QString& toolId) const {
    const QAction* action = tool(toolId);
    return action != nullptr && action->isCheckable() && action->isChecked() ? 1 : 0;
}

void ToolBar::setToolState(const QString& toolId, int state) {
    QAction* action = tool(toolId);
    if (action == nullptr || !action->isCheckable())
        return;
    const bool on = state != 0;
    // An unchanged state ends here without a signal, which also stops a handler that sets the same
    // state again from recursing.
    if (action->isChecked() == on)
        return;
    action->setChecked(on);
    // With A pressed, setting B to 1 releases A and raises only toolClick(B). Setting A to 0
    // leaves the group with none pressed, even if it is not optional.
    if (on)
        pressed(toolId);
    emit toolClick(toolId);
}

void ToolBar::setEnabled(const QString& toolId, bool enabled) {
    if (QAction* action = tool(toolId))
        action->setEnabled(enabled);
}

void ToolBar::setVisible(const QString& toolId, bool visible) {
    if (QAction* action = tool(toolId))
        action->setVisible(visible);
}

// An unknown tool and one without a tag both give an empty string.
QString ToolBar::tag(const QString& toolId) const {
    const QAction* action = tool(toolId);
    return action != nullptr ? action->property(kTag).toString() : QString();
}

void ToolBar::setTag(const QString& toolId, const QString& tag) {
    if (QAction* action = tool(toolId))
        action->setProperty(kTag, tag);
}
