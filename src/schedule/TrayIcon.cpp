#include "schedule/TrayIcon.h"

#include <QCursor>
#include <QSystemTrayIcon>

#include "core/log/cLogger2.h"
#include "core/shellkt/mShellKt_forms.h"

namespace {

TrayIcon::Factory& factory() {
    static TrayIcon::Factory f;
    return f;
}

// The icon of the desktop's system tray.
class SystemTrayIcon : public TrayIcon {
public:
    bool available() const override { return QSystemTrayIcon::isSystemTrayAvailable(); }
    void add(const QString& tip, const QIcon& icon) override {
        TrayIcon::add(tip, icon);
        if (!available()) {
            static bool told = false;
            if (!told)
                Logger().DebugOut(mShellKt::GetLogPrefix() + QStringLiteral(" - TrayIcon: no system tray"));
            told = true;
            return;
        }
        if (!m_tray) {
            m_tray = std::make_unique<QSystemTrayIcon>();
            QObject::connect(m_tray.get(), &QSystemTrayIcon::activated,
                             [this](QSystemTrayIcon::ActivationReason reason) {
                                 if (reason == QSystemTrayIcon::Trigger && onLeftClick)
                                     onLeftClick();
                                 else if (reason == QSystemTrayIcon::Context && onMenu)
                                     onMenu(QCursor::pos());
                             });
        }
        m_tray->setToolTip(tip);
        m_tray->setIcon(icon);
        m_tray->show();
    }
    void modify(const QString& tip, const QIcon& icon) override {
        TrayIcon::modify(tip, icon);
        if (m_tray) {
            m_tray->setToolTip(tip);
            m_tray->setIcon(icon);
        }
    }
    void remove() override {
        TrayIcon::remove();
        m_tray.reset();
    }

private:
    std::unique_ptr<QSystemTrayIcon> m_tray;
};

} // namespace

void TrayIcon::add(const QString& tip, const QIcon& icon) {
    m_added = true;
    m_tip = tip;
    m_icon = icon;
}

void TrayIcon::modify(const QString& tip, const QIcon& icon) {
    m_tip = tip;
    m_icon = icon;
}

void TrayIcon::remove() { m_added = false; }

std::unique_ptr<TrayIcon> TrayIcon::create() {
    return factory() ? factory()() : std::make_unique<SystemTrayIcon>();
}

void TrayIcon::setFactory(Factory f) { factory() = std::move(f); }
