#pragma once
// The mail main window in benchmarks: its start values on the installation's mail
// folder, the window loaded with them, and a watch for its first paint.

#include <QEvent>
#include <QObject>
#include <QString>

#include "mail/fMailMast.h"
#include "platform/os/AppEnv.h"

namespace BenchSupport {

// Start values on the mail folder of a data set ("mail" plus its number; the base set
// without one) and the options file benchSysMail.ini.
inline fMailMastRequest mailWindowRequest(const QString& set = {}) {
    fMailMastRequest r;
    r.SysFolderPath = AppFolder() + QStringLiteral("system\\");
    r.SysMail = r.SysFolderPath + QStringLiteral("benchSysMail.ini");
    r.MailFolder = QStringLiteral("mail") + set + QStringLiteral("\\");
    return r;
}

// A mail window loaded on the base data set's mail folder, not yet shown.
inline fMailMast* loadMailWindow() {
    auto* w = new fMailMast;
    w->applyStartValues(mailWindowRequest());
    w->Form_Load();
    return w;
}

// Installed as an event filter: notes that the watched widget has been painted.
class PaintWatch : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

} // namespace BenchSupport
