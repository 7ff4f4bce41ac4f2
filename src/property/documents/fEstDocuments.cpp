// The document window in its least form: the folder opened on the desktop.

#include "property/documents/fEstDocuments.h"

#include <QDir>

#include "core/log/cLogger2.h"
#include "platform/os/AppEnv.h"
#include "platform/os/Launcher.h"

QString fEstDocuments::DocumentFolder() const {
    if (DocumentsNumber < 1 || UseDocMode != 2)
        return QString();
    return AppFolder() + QStringLiteral("CustFileManager\\") + QString::number(DocumentsNumber) + u'\\';
}

bool fEstDocuments::sub_load() {
    const QString folder = DocumentFolder();
    if (folder.isEmpty())
        return false;
    const QString path = AppEnv::nativePath(folder);
    if (!QDir().mkpath(path) || !Launcher::instance().openDocument(path))
        Logger().WarnOut(QStringLiteral("fEstDocuments.sub_load: the folder could not be opened"));
    return false;
}
