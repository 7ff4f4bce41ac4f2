#pragma once
// The notification-area icon of the resident task window: add with tip and icon, change,
// delete. The icon's left click and context-menu request reach the owner through the
// two callbacks. Without a system tray the icon keeps its state (one log line) and the
// window stays reachable through the main menu. Tests replace the icon through
// setFactory.

#include <QIcon>
#include <QPoint>
#include <QString>

#include <functional>
#include <memory>

class TrayIcon {
public:
    virtual ~TrayIcon() = default;

    virtual void add(const QString& tip, const QIcon& icon);
    virtual void modify(const QString& tip, const QIcon& icon);
    virtual void remove();

    bool added() const { return m_added; }
    const QString& tip() const { return m_tip; }
    const QIcon& icon() const { return m_icon; }

    std::function<void()> onLeftClick;
    std::function<void(const QPoint& at)> onMenu;

    using Factory = std::function<std::unique_ptr<TrayIcon>()>;
    static std::unique_ptr<TrayIcon> create();
    // An empty factory restores the system tray icon.
    static void setFactory(Factory factory);

protected:
    bool m_added = false;
    QString m_tip;
    QIcon m_icon;
};
