#include "ui/FormIcon.h"

#include <QIcon>
#include <QWidget>

// The picture lives in a static library: its resources are registered by hand.
static void initFormIconResources() { Q_INIT_RESOURCE(formicon); }

namespace FormIcon {

QIcon icon() {
    static const bool registered = (initFormIconResources(), true);
    Q_UNUSED(registered);
    return QIcon(QStringLiteral(":/formicon/C"));
}

void set(QWidget& window) { window.setWindowIcon(icon()); }

} // namespace FormIcon
