// The document window in its least form: the folder opened on the desktop.

#include "media/fEstDocuments.h"

#include <QDir>

#include "core/log/cLogger2.h"
#include "media/fEstDocumentsRequest.h"
#include "platform/os/AppEnv.h"
#include "platform/os/Launcher.h"
#include "ui/WindowRegistry.h"

fEstDocuments::fEstDocuments(const fEstDocumentsRequest& request)
    : DocumentsNumber(request.DocumentsNumber), MasterCallType(request.MasterCallType),
      UseDocMode(request.UseDocMode), MailListMode(request.MailListMode) {}

QString fEstDocuments::DocumentFolder() const {
    if (DocumentsNumber < 1)
        return QString();
    if (UseDocMode == 0)
        return AppFolder() + QStringLiteral("FileManager\\") + QString::number(DocumentsNumber) + u'\\';
    if (UseDocMode == 1)
        return AppFolder() + QStringLiteral("Agent\\") + QString::number(DocumentsNumber) + u'\\';
    if (UseDocMode == 2)
        return AppFolder() + QStringLiteral("CustFileManager\\") + QString::number(DocumentsNumber) + u'\\';
    return QString();
}

bool fEstDocuments::sub_load() {
    const QString folder = DocumentFolder();
    if (folder.isEmpty()) {
        Logger().WarnOut(QStringLiteral("fEstDocuments.sub_load: no document folder for this record"));
        return false;
    }
    const QString path = AppEnv::nativePath(folder);
    if (!QDir().mkpath(path) || !Launcher::instance().openDocument(path))
        Logger().WarnOut(QStringLiteral("fEstDocuments.sub_load: the folder could not be opened"));
    return false;
}

void fEstDocuments::registerWindow() {
    WindowRegistry::registerFactory<fEstDocumentsRequest>(
        [](const FeatureRequest&, const fEstDocumentsRequest& request) -> QWidget* {
            fEstDocuments documents(request);
            documents.sub_load();
            return nullptr;
        });
}
