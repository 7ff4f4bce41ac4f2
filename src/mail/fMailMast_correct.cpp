// The folder correction run: walks the mail box folders and writes, for every stored
// mail file (GOID + ".eml", lower case only), the folder it really lies in into
// 保存フォルダ of its rows. One indexed lookup per file; the rows of a folder that
// name another folder are written together after its files, in one short
// transaction; a row that already names the folder is not written. The work folder
// tmp\ of the mail box and files lying directly in the mail box belong to no mail
// folder and are passed over. Every failing step is skipped; the caller reports the
// end.

#include "mail/fMailMast.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QScopeGuard>

#include "core/dialogs/dProgressBox.h"
#include "core/shellkt/StoreTables.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "platform/os/AppEnv.h"

namespace {

QString mailTable() { return ldb::sqltext::bracketName(StoreTables::name(QStringLiteral("メールフォルダ"))); }

// The GOID of a mail file: its name without folder and extension.
QString goidOf(const QString& filePath) {
    const QString fileName = filePath.mid(filePath.lastIndexOf(QLatin1Char('\\')) + 1);
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 ? fileName.left(dot) : fileName;
}

// 保存フォルダ of the first row of the GOID (an empty text when it holds nothing);
// false when there is no row.
bool storedFolder(ldb::Database& db, const QString& table, const QString& goid, QString& folder) {
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 保存フォルダ FROM ") + table +
                                             QStringLiteral(" WHERE GOID=?"),
                                         ldb::RecordsetKind::Snapshot, 0, {goid});
    const bool found = !rs.eof();
    if (found)
        folder = rs[QStringLiteral("保存フォルダ")].text();
    rs.close();
    return found;
}

} // namespace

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
        const QString table = mailTable();
        QStringList misplaced;
        QElapsedTimer shown;
        shown.start();
        int count = 0;
        for (const QString& file : files) {
            // The event loop runs once per file; the bar moves at the first and last
            // file and every 50 ms between (painting it for every file would cost
            // several times the file's lookup).
            ++count;
            if (count == 1 || count == files.size() || shown.elapsed() >= 50) {
                dProgressBox::instance().ShowWindow(count);
                shown.restart();
            } else {
                QCoreApplication::processEvents();
            }
            if (!file.contains(QLatin1Char('.')) || file.mid(file.lastIndexOf(QLatin1Char('.')) + 1) != u"eml")
                continue;
            try {
                QString stored;
                if (storedFolder(db, table, goidOf(file), stored) && stored != relative)
                    misplaced << path + file;
            } catch (...) {
                // A file whose row cannot be read is left as it is.
            }
        }
        // The folder's rows in one short write (no events run meanwhile); when that
        // fails, row by row, skipping what cannot be written.
        if (!misplaced.isEmpty()) {
            try {
                ldb::Transaction tx(db);
                for (const QString& file : misplaced)
                    CorrectSaveFolder(db, file, relative);
                tx.commit();
            } catch (...) {
                for (const QString& file : misplaced)
                    try {
                        CorrectSaveFolder(db, file, relative);
                    } catch (...) {
                    }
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
    const QString table = mailTable();
    const QString goid = goidOf(filePath);
    QString stored;
    if (!storedFolder(db, table, goid, stored) || stored == relativeFolder)
        return false;
    db.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET 保存フォルダ=? WHERE GOID=?"),
               {relativeFolder, goid});
    return true;
}
