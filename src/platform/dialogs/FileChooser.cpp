#include "platform/dialogs/FileChooser.h"

#include <QFileDialog>

namespace FileChooser {

namespace {
Handler& handler() {
    static Handler h;
    return h;
}
SaveHandler& saveHandler() {
    static SaveHandler h;
    return h;
}
} // namespace

QString openFile(const OpenRequest& request, QWidget* parent) {
    if (handler())
        return handler()(request);
    QFileDialog dialog(parent, request.title, request.folder, request.filter);
    dialog.setFileMode(request.anyFile ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void setHandler(Handler h) { handler() = std::move(h); }

QString saveFile(const SaveRequest& request, QWidget* parent) {
    if (saveHandler())
        return saveHandler()(request);
    QString start = request.folder;
    if (!request.fileName.isEmpty())
        start = start.isEmpty() ? request.fileName : start + u'/' + request.fileName;
    QFileDialog dialog(parent, request.title, start, request.filter);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void setSaveHandler(SaveHandler h) { saveHandler() = std::move(h); }

} // namespace FileChooser
