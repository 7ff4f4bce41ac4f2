#include "ui/ToolBar.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

ToolBar::ToolBar(const QString& objectName, QWidget* parent) : QObject(parent), m_parent(parent) {
    setObjectName(objectName);
}

QMenu* ToolBar::popup(const QString& popupId) {
    QMenu*& menu = m_popups[popupId];
    if (menu == nullptr) {
        menu = new QMenu(m_parent);
        menu->setObjectName(popupId);
    }
    return menu;
}

QAction* ToolBar::addTool(const QString& popupId, const QString& toolId, const QString& caption) {
    QAction* action = popup(popupId)->addAction(caption);
    action->setObjectName(toolId);
    m_tools.insert(toolId, action);
    connect(action, &QAction::triggered, this, [this, toolId] { emit toolClick(toolId); });
    return action;
}

void ToolBar::addSeparator(const QString& popupId) {
    popup(popupId)->addSeparator();
}

QAction* ToolBar::tool(const QString& toolId) const {
    return m_tools.value(toolId, nullptr);
}

void ToolBar::showPopup(const QString& popupId, const QPoint& globalPos) {
    popup(popupId)->popup(globalPos);
}
