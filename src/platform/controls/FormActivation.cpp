#include "platform/controls/FormActivation.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace {

const char* const kBoxProperty = "formActivationBox";

// The boxes of the program: windows that take the activation for a moment but are no forms.
bool isBox(const QWidget* w) {
    if (w->property(kBoxProperty).toBool())
        return true;
    static const char* const boxes[] = {"MessageDialog",   "FolderBrowser",         "QMessageBox",
                                        "QFileDialog",     "QInputDialog",          "QColorDialog",
                                        "QFontDialog",     "QProgressDialog",       "QAbstractPrintDialog",
                                        "QPageSetupDialog", "QPrintPreviewDialog"};
    for (const char* name : boxes)
        if (w->inherits(name))
            return true;
    return false;
}

class Watch : public QObject {
public:
    Watch(QWidget* form, std::function<void()> activated) : QObject(form), m_activated(std::move(activated)) {}
    void run() { m_activated(); }
    bool shownSince = true;  // no Activate yet since the form was shown

private:
    std::function<void()> m_activated;
};

// Follows the program's active form (boxes left out) across all windows.
class Tracker : public QObject {
public:
    explicit Tracker(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::WindowActivate && event->type() != QEvent::Show && event->type() != QEvent::Hide)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (w == nullptr || !w->isWindow())
            return false;
        Watch* watch = nullptr;
        for (QObject* child : w->children())
            if (auto* found = dynamic_cast<Watch*>(child)) {
                watch = found;
                break;
            }
        if (event->type() != QEvent::WindowActivate) {
            // A window minimised (a spontaneous hide, the window not hidden) is not shown
            // again when restored; a hide the program makes, also of a minimised window,
            // is a hide.
            if (watch != nullptr && event->type() == QEvent::Hide && !event->spontaneous() && w->isHidden())
                watch->shownSince = true;
            return false;
        }
        if (isBox(w))
            return false;
        const bool cameFromAnother = m_active != w;
        m_active = w;
        if (watch != nullptr && (watch->shownSince || cameFromAnother)) {
            watch->shownSince = false;
            watch->run();
        }
        return false;
    }

private:
    QPointer<QWidget> m_active;
};

QPointer<Tracker> tracker;

} // namespace

namespace FormActivation {

void watch(QWidget* form, std::function<void()> activated) {
    if (form == nullptr || qApp == nullptr)
        return;
    if (tracker.isNull()) {
        tracker = new Tracker(qApp);
        qApp->installEventFilter(tracker);
    }
    new Watch(form, std::move(activated));
}

void markBox(QWidget* window) {
    if (window != nullptr)
        window->setProperty(kBoxProperty, true);
}

} // namespace FormActivation
