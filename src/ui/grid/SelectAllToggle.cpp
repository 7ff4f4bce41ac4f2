#include "ui/grid/SelectAllToggle.h"

#include <QAbstractButton>
#include <QPixmap>

namespace {

// The pictures' XPM texts, compiled in.
#include "ui/grid/images/all_off.xpm"
#include "ui/grid/images/all_on.xpm"

} // namespace

namespace SelectAllToggle {

QIcon picture(bool pressed) {
    static const QIcon on{QPixmap(all_on_xpm)};
    static const QIcon off{QPixmap(all_off_xpm)};
    return pressed ? off : on;
}

void show(QAbstractButton& toggle, bool pressed, const QString& releasedCaption, const QString& pressedCaption) {
    toggle.setText(pressed ? pressedCaption : releasedCaption);
    toggle.setIcon(picture(pressed));
    toggle.setProperty("picture", pressed ? QStringLiteral("ALL_OFF") : QStringLiteral("ALL_ON"));
}

} // namespace SelectAllToggle
