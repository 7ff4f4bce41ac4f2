#include "shell/startup/KtApplication.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWidget>

#include "core/log/ErrorInfo.h"
#include "platform/vb/AppError.h"

namespace {

// The window an event's receiver belongs to: a widget's window, or the nearest widget
// among an object's parents (a timer or model owned by a window).
QWidget* windowOf(QObject* receiver) {
    for (QObject* o = receiver; o; o = o->parent())
        if (auto* w = qobject_cast<QWidget*>(o))
            return w->window();
    return nullptr;
}

void report(QObject* receiver, const std::exception& e) {
    QWidget* window = windowOf(receiver);
    const QString cls = window ? QString::fromLatin1(window->metaObject()->className())
                        : receiver ? QString::fromLatin1(receiver->metaObject()->className())
                                   : QStringLiteral("QApplication");
    try {
        showError(e, {.title = KtApplication::windowName(receiver),
                      .procedure = cls + QStringLiteral(".notify"),
                      .parent = window && window->isVisible() ? window : nullptr});
    } catch (...) {
        // A box that cannot be shown must not take the program down either.
    }
}

} // namespace

KtApplication::KtApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool KtApplication::notify(QObject* receiver, QEvent* event) {
    return deliverGuarded(receiver, [&] { return QApplication::notify(receiver, event); });
}

bool KtApplication::deliverGuarded(QObject* receiver, const std::function<bool()>& deliver) {
    try {
        return deliver();
    } catch (const AppError& e) {
        report(receiver, e);
    } catch (const std::exception& e) {
        report(receiver, e);
    }
    return false;
}

QString KtApplication::windowName(QObject* receiver) {
    QWidget* window = windowOf(receiver);
    QObject* named = window ? static_cast<QObject*>(window) : receiver;
    if (!named)
        return QApplication::applicationDisplayName();
    if (window && !window->windowTitle().isEmpty())
        return window->windowTitle();
    if (!named->objectName().isEmpty())
        return named->objectName();
    return QString::fromLatin1(named->metaObject()->className());
}

QTranslator* KtApplication::installQtTranslations() {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr)
        return nullptr;
    // The program speaks Japanese whatever the machine's locale: the file dialog's type
    // names and other texts Qt looks up by locale follow it.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    auto* translator = new QTranslator(app);
    if (!translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}
