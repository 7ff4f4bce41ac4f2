#include "platform/controls/InertFrames.h"

#include "platform/controls/AppFilter.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace {

constexpr const char* kInertLook = "q5tavInertLook";  // "own": the widget had a palette of its own

// Disabled by a container of its window that was disabled itself, not by itself nor by
// the window.
bool inertInFrame(const QWidget* w) {
    if (w->isEnabled() || w->isWindow() || w->testAttribute(Qt::WA_ForceDisabled))
        return false;
    for (const QWidget* up = w->parentWidget(); up != nullptr && !up->isWindow(); up = up->parentWidget())
        if (up->testAttribute(Qt::WA_ForceDisabled))
            return true;
    return false;
}

bool sameActiveColours(const QPalette& a, const QPalette& b) {
    for (int r = 0; r < QPalette::NColorRoles; ++r)
        if (a.brush(QPalette::Active, QPalette::ColorRole(r)) != b.brush(QPalette::Active, QPalette::ColorRole(r)))
            return false;
    return true;
}

// The disabled colours of the widget's palette become its enabled ones (inert), or are
// the program's disabled ones again. A widget that followed its parent's palette follows
// it again, unless the code gave it colours of its own meanwhile.
void setLook(QWidget* w, bool inert) {
    QPalette p = w->palette();
    if (!inert) {
        const bool hadOwn = w->property(kInertLook).toString() == u"own";
        w->setProperty(kInertLook, QVariant());
        const QWidget* parent = w->parentWidget();
        if (!hadOwn && parent != nullptr && sameActiveColours(p, parent->palette())) {
            w->setPalette(QPalette());
            return;
        }
        const QPalette program = QApplication::palette(w);
        for (int r = 0; r < QPalette::NColorRoles; ++r)
            p.setBrush(QPalette::Disabled, QPalette::ColorRole(r), program.brush(QPalette::Disabled, QPalette::ColorRole(r)));
        w->setPalette(p);
        return;
    }
    w->setProperty(kInertLook, w->testAttribute(Qt::WA_SetPalette) ? QStringLiteral("own") : QStringLiteral("inherited"));
    for (int r = 0; r < QPalette::NColorRoles; ++r)
        p.setBrush(QPalette::Disabled, QPalette::ColorRole(r), p.brush(QPalette::Active, QPalette::ColorRole(r)));
    w->setPalette(p);
}

class Rule : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::EnabledChange || !watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        const bool inert = inertInFrame(w);
        if (inert != w->property(kInertLook).isValid())
            setLook(w, inert);
        return false;
    }
};

} // namespace

namespace InertFrames {

void install() { AppFilter::installOnce<Rule>(); }

} // namespace InertFrames
