/*
 * Message boxes pass through show, which either displays them at once or hands them to the
 * workspace to run after its transaction. showError builds on it but logs first, so the log entry
 * does not wait for the box.
 */
#include "core/log/DeferredMessage.h"

#include <QPointer>
#include <QWidget>

#include "core/log/cLogger2.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Workspace.h"
#include "platform/vb/AppError.h"

namespace DeferredMessage {

ldb::Workspace* workspaceOf(const ldb::Database& db) {
    if (db.isSet())
        if (ldb::Workspace* ws = db.workspace())
            return ws;
    return &ldb::Engine::instance().defaultWorkspace();
}

void show(ldb::Workspace* ws, const QString& text, int buttons, const QString& title, QWidget* parent) {
    if (!ws) {
        MsgBox::show(text, buttons, title, parent);
        return;
    }
    // The lambda holds copies because it can outlive the caller's arguments; if parent has been
    // destroyed meanwhile, the QPointer yields null.
    ws->afterTransaction([text, buttons, title, owner = QPointer<QWidget>(parent)] {
        MsgBox::show(text, buttons, title, owner.data());
    });
}

void showError(ldb::Workspace* ws, const std::exception& e, const ErrorBox& box) {
    if (!box.procedure.isEmpty()) {
        const auto [number, description] = errorInfo(e, box.otherNumber);
        const auto* app = dynamic_cast<const AppError*>(&e);
        Logger().ErrorOut(box.procedure, number, description, app ? app->source() : QString());
    }
    show(ws, errorText(e, box), box.buttons, box.title, box.parent);
}

} // namespace DeferredMessage
