#pragma once
// The one tool bar of the windows that keep their commands as tools: named popups
// holding tools by ID, and for windows whose tool bar is also their menu bar and
// button band, a menu bar of popups and a band of buttons, edits and labels. A tool's
// QAction carries its ID as objectName, so a window enables, hides or relabels a tool
// by ID, and every chosen tool arrives as toolClick(ID).
//
// Two-state tools may form exclusive groups: pressing one releases the others, and a
// pressed tool of a group stays pressed when it is clicked again (in an optional group
// a click releases it, leaving none pressed). A two-state tool without a group toggles.
// A tool may stand in several popups and bands (QWidget::addAction of tool(ID)). Setting a tool's
// state from code raises toolClick at once, inside the call, as a click does (a
// handler may set another state, which raises its click inside the first one).
// Each tool keeps a text Tag.

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QSet>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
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
    // A popup inside another popup (in none for an empty popupId); its heading is the
    // tool of subId.
    QMenu* addSubPopup(const QString& popupId, const QString& subId, const QString& caption);
    // The tool of an ID; nullptr when there is none.
    QAction* tool(const QString& toolId) const;
    // Shows the popup at a screen position without waiting for the choice.
    void showPopup(const QString& popupId, const QPoint& globalPos);

    // The menu bar (made on first use, objectName = the tool bar's + "Menu"), and a
    // popup put on it as a heading tool of the popup's ID.
    QMenuBar* menuBar();
    QAction* addMenuHeading(const QString& popupId, const QString& caption);
    // The button band (made on first use, objectName = the tool bar's).
    QToolBar* band();
    // A button of the band; a non-empty group makes it a two-state tool of that
    // exclusive group.
    QAction* addButton(const QString& toolId, const QString& caption, const QString& group = {});
    // A widget on the band (or on another bar of the window) as the tool of toolId: an
    // edit, a combo or a label.
    QAction* addWidgetTool(const QString& toolId, QWidget* widget, QToolBar* bar = nullptr);
    // A widget as the tool of toolId in a popup, after its caption: an edit or a combo
    // standing in a menu.
    QAction* addMenuWidgetTool(const QString& popupId, const QString& toolId, const QString& caption, QWidget* widget);
    void addBandSeparator();
    // A tool in no popup or band yet (the items a window lists in a popup itself).
    QAction* addLooseTool(const QString& toolId, const QString& caption);
    // Makes a tool two-state: in the group (optional: a pressed tool is released by its
    // click), or on its own when the group is empty.
    void setTwoState(const QString& toolId, const QString& group = {}, bool optional = false);
    // The widget of a widget tool; nullptr for other tools.
    QWidget* toolWidget(const QString& toolId) const;

    // 1 pressed, 0 released (two-state tools; other tools are 0).
    int toolState(const QString& toolId) const;
    // Sets a two-state tool's state; a change raises toolClick(toolId) before the call
    // returns. Pressing releases the rest of its group.
    void setToolState(const QString& toolId, int state);
    void setEnabled(const QString& toolId, bool enabled);
    void setVisible(const QString& toolId, bool visible);
    QString tag(const QString& toolId) const;
    void setTag(const QString& toolId, const QString& tag);

signals:
    void toolClick(const QString& toolId);

private:
    QAction* registerTool(QAction* action, const QString& toolId);
    void pressed(const QString& toolId);
    void clicked(const QString& toolId, bool checked);

    QWidget* m_parent;
    QHash<QString, QMenu*> m_popups;
    QHash<QString, QAction*> m_tools;
    QHash<QString, QString> m_groups;   // tool ID -> group
    QSet<QString> m_optional;           // groups whose pressed tool a click releases
    QHash<QString, QWidget*> m_widgets;
    QMenuBar* m_menuBar = nullptr;
    QToolBar* m_band = nullptr;
};
