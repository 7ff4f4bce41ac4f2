#pragma once
// The one tool bar of the windows that keep their commands as tools: named popups
// holding tools by ID. The tool bar itself shows nothing; a window pops a popup up
// under a button of its own. A tool's QAction carries its ID as objectName, so a
// window enables, hides or relabels a tool by ID, and every chosen tool arrives as
// toolClick(ID).

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QString>

class QAction;
class QMenu;
class QWidget;

class ToolBar : public QObject {
    Q_OBJECT
public:
    ToolBar(const QString& objectName, QWidget* parent);

    // A popup (made on first use); its menu's objectName is the popup's ID.
    QMenu* popup(const QString& popupId);
    // Appends a tool to a popup; a tool ID is unique over the tool bar.
    QAction* addTool(const QString& popupId, const QString& toolId, const QString& caption);
    void addSeparator(const QString& popupId);
    // The tool of an ID; nullptr when there is none.
    QAction* tool(const QString& toolId) const;
    // Shows the popup at a screen position without waiting for the choice.
    void showPopup(const QString& popupId, const QPoint& globalPos);

signals:
    void toolClick(const QString& toolId);

private:
    QWidget* m_parent;
    QHash<QString, QMenu*> m_popups;
    QHash<QString, QAction*> m_tools;
};
