/*
 * Keeps two installed callbacks and forwards show and close to them, skipping a callback that is
 * empty.
 */
#include "core/dialogs/MessageWindow.h"

namespace MessageWindow {
namespace {
// A function-local static is created on first use, so install does not depend on the
// initialisation order of other files.
ShowFn& showFn() {
    static ShowFn fn;
    return fn;
}
CloseFn& closeFn() {
    static CloseFn fn;
    return fn;
}
} // namespace

void install(ShowFn show, CloseFn close) {
    showFn() = std::move(show);
    closeFn() = std::move(close);
}

void show(const QString& message, const QString& title, int icon) {
    if (showFn())
        showFn()(message, title, icon);
}

void close() {
    if (closeFn())
        closeFn()();
}

} // namespace MessageWindow
