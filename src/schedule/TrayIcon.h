#pragma once
// The notification-area icon of the resident task window: add with tip and icon, change,
// delete. The icon's left click and context-menu request reach the owner through the
// two callbacks. Without a system tray (available() false) the icon keeps its state
// (one log line); the owner then shows what the icon would have carried in another
// way. Tests replace the icon through setFactory; a replacement says whether it stands
// for a desktop with a tray through setAvailable (it does unless told otherwise).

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

    // The desktop shows the icon (for the system icon: it has a system tray).
    virtual bool available() const { return m_available; }
    void setAvailable(bool available) { m_available = available; }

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
    bool m_available = true;
    QString m_tip;
    QIcon m_icon;
};
