// The agent cascade of a delete; see AgentDeletion.h. Numbers reach SQL only bound.

#include "agent/AgentDeletion.h"

#include <QFile>
#include <filesystem>
#include <system_error>

#include "core/shellkt/OpenIfNone.h"
#include "maintenance/mDbUtilities.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbError.h"
#include "property/search/cSQLEstBuilder.h"

namespace AgentDeletion {

// Runs once per table and role, six passes in all, each clearing only its own column. A property
// naming agent 12 as both 元付業者No and オーナーNo is therefore met in two passes.
void ClearReferences(ldb::Database& db, qint64 gyosyaNo) {
    // 0 is also what a cleared field holds, so a run for 0 would match properties without an agent
    // and drop their download rows.
    if (gyosyaNo == 0)
        return;
    cSQLEstBuilder builder;
    const bool downloads = db.tableExists(u"客付ダウンロードマスタ");
    for (const char16_t* key : {u"tbl0", u"tbl1"}) {
        const QString table = builder.Utilities().GetQueryCollection(QString::fromUtf16(key));
        for (const char16_t* role : {u"元付業者No", u"客付業者No", u"オーナーNo"}) {
            const QString column = QString::fromUtf16(role);
            // The loop zeroes the column this query filters on, hence a snapshot of the matches.
            // Names cannot be bound as parameters, so table and column are joined into the text.
            ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 物件番号,") + column + QStringLiteral(" FROM ") + table +
                                                     QStringLiteral(" WHERE ") + column + QStringLiteral("=?"),
                                                 ldb::RecordsetKind::Snapshot, 0, {gyosyaNo});
            RecordsetCloser close(rs);
            for (; !rs.eof(); rs.moveNext()) {
                // Takes the property from the recordset's current row, so it must run before
                // moveNext.
                if (downloads)
                    mDbUtilities::DeleteDownloadInfo(db, rs);
                db.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + column +
                               QStringLiteral("=0 WHERE 物件番号=?"),
                           {rs[u"物件番号"].toLong()});
            }
        }
    }
}

bool DeleteRecord(ldb::Database& db, qint64 gyosyaNo) {
    {
        // Looked up before any write, so that false means nothing changed; the block ends the
        // recordset before the deletes.
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 業者No FROM 業者マスタ WHERE 業者No=?"),
                                             ldb::RecordsetKind::Snapshot, 0, {gyosyaNo});
        RecordsetCloser close(rs);
        if (rs.eof())
            return false;
    }
    // For number 0 just the master row goes.
    if (gyosyaNo != 0) {
        ClearReferences(db, gyosyaNo);
        mDbUtilities::DeleteAccountNo(db, gyosyaNo);
    }
    db.execute(QStringLiteral("DELETE FROM 業者マスタ WHERE 業者No=?"), {gyosyaNo});
    return true;
}

void DeleteFolder(const QString& appFolder, qint64 gyosyaNo) {
    if (gyosyaNo <= 0)
        return;
    // appFolder must end with a separator, as "Agent\" is appended directly.
    const QString folder = AppEnv::nativePath(appFolder + QStringLiteral("Agent\\") + QString::number(gyosyaNo));
    const std::filesystem::path path(QFile::encodeName(folder).toStdString());
    std::error_code ec;
    // Looks at the link itself, so a link whose target is gone still counts as existing and is
    // removed.
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, ec);
    if (ec || !std::filesystem::exists(status))
        return;
    if (std::filesystem::is_symlink(status)) {
        // A link standing for the folder goes; what it points at stays.
        std::filesystem::remove(path, ec);
    } else if (std::filesystem::is_directory(status)) {
        // remove_all removes links inside as links and never descends through them.
        std::filesystem::remove_all(path, ec);
    } else {
        // A plain file of that name is left alone.
        return;
    }
    // The error_code overloads do not throw, so a failure of either removal surfaces here; part of
    // the contents may already be gone.
    if (ec)
        throw VbError(75, VbError::describe(75), QStringLiteral("AgentDeletion.DeleteFolder"));
}

} // namespace AgentDeletion
