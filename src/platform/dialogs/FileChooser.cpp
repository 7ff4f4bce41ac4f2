#include "platform/dialogs/FileChooser.h"

#include <QFileDialog>

namespace FileChooser {

namespace {
Handler& handler() {
    static Handler h;
    return h;
}
} // namespace

QString openFile(const OpenRequest& request, QWidget* parent) {
    if (handler())
        return handler()(request);
    QFileDialog dialog(parent, request.title, request.folder, request.filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void setHandler(Handler h) { handler() = std::move(h); }

} // namespace FileChooser
