#include "ui/FlatLook.h"

#include <QFrame>
#include <QLineEdit>
#include <QWidget>

namespace FlatLook {

void apply(QWidget& window) {
    QList<QFrame*> frames = window.findChildren<QFrame*>();
    if (auto* self = qobject_cast<QFrame*>(&window))
        frames.prepend(self);
    for (QFrame* f : frames) {
        if (f->frameShape() == QFrame::NoFrame || f->frameShape() == QFrame::HLine || f->frameShape() == QFrame::VLine)
            continue;
        f->setFrameShadow(QFrame::Plain);
        f->setLineWidth(1);
        f->setMidLineWidth(0);
    }
    for (QLineEdit* e : window.findChildren<QLineEdit*>())
        e->setFrame(true);
}

} // namespace FlatLook
