// The folder correction run: walks the mail box folders and writes, for every stored
// mail file (GOID + ".eml", lower case only), the folder it really lies in into
// 保存フォルダ of its rows. One indexed lookup per file; a row that already names the
// folder is not written. The work folder tmp\ of the mail box and files lying directly
// in the mail box belong to no mail folder and are passed over. Every failing step is
// skipped; the caller reports the end.

#include "mail/fMailMast.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include "core/dialogs/dProgressBox.h"
#include "core/shellkt/StoreTables.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/os/AppEnv.h"

void fMailMast::CorrectMailFolder(ldb::Database& db, const QString& folder) {
    const QString root = AppFolder() + m_mailFolder;
    const QString path = folder.isEmpty() ? root : folder;
    const bool atRoot = path == root;
    QDir dir(AppEnv::nativePath(path));
    const QStringList files = atRoot ? QStringList() : dir.entryList(QDir::Files, QDir::Unsorted);
    const QStringList folders = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);

    if (!files.isEmpty()) {
        const QString relative = path.mid(root.size());
        QString name = path;
        name.chop(1);
        name = name.mid(name.lastIndexOf(QLatin1Char('\\')) + 1);
        dProgressBox::instance().OpenWindow(this, QStringLiteral("【 ") + name + QStringLiteral(" 】 処理中・・・"),
                                            int(files.size()), name + QStringLiteral("処理中"), false, false);
        auto close = qScopeGuard([] {
            if (dProgressBox::isLoaded())
                dProgressBox::instance().CloseWindow();
        });
        int count = 0;
        for (const QString& file : files) {
            QCoreApplication::processEvents();
            dProgressBox::instance().ShowWindow(++count);
            if (file.mid(file.lastIndexOf(QLatin1Char('.')) + 1) != u"eml" || !file.contains(QLatin1Char('.')))
                continue;
            try {
                CorrectSaveFolder(db, path + file, relative);
            } catch (...) {
                // A file whose row cannot be read or written is left as it is.
            }
        }
    }
    for (const QString& sub : folders) {
        if (atRoot && sub == u"tmp")
            continue;
        CorrectMailFolder(db, path + sub + QLatin1Char('\\'));
    }
}

bool fMailMast::CorrectSaveFolder(ldb::Database& db, const QString& filePath, const QString& relativeFolder) {
    const QString fileName = filePath.mid(filePath.lastIndexOf(QLatin1Char('\\')) + 1);
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString goid = dot >= 0 ? fileName.left(dot) : fileName;
    const QString table = ldb::sqltext::bracketName(StoreTables::name(QStringLiteral("メールフォルダ")));
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 保存フォルダ FROM ") + table +
                                             QStringLiteral(" WHERE GOID=?"),
                                         ldb::RecordsetKind::Snapshot, 0, {goid});
    if (rs.eof()) {
        rs.close();
        return false;
    }
    const QString stored = rs[QStringLiteral("保存フォルダ")].text();
    rs.close();
    if (stored == relativeFolder)
        return false;
    db.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET 保存フォルダ=? WHERE GOID=?"),
               {relativeFolder, goid});
    return true;
}
