// The property cascade of a delete; see PropertyDeletion.h.

#include "property/commands/PropertyDeletion.h"

#include "maintenance/mDbUtilities.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "property/search/cSQLEstBuilder.h"

namespace PropertyDeletion {

// The helpers get rs itself and work from its current row, so deleteCurrent has to stay last: once
// the row is gone they would have nothing to take the property from.
void DeleteRow(ldb::Database& db, ldb::Recordset& rs, bool all) {
    if (all) {
        mDbUtilities::DeleteBunruiHistory(db, rs);
        mDbUtilities::DeleteLatLng(db, rs);
        mDbUtilities::DeletePriceHistory(db, rs);
        mDbUtilities::DeleteDownloadInfo(db, rs);
        mDbUtilities::AddDeleteHistory(db, rs);
        mDbUtilities::AddBukkenDeleteLog(db, rs);
        mDbUtilities::DeleteGazoRecords(db, rs);
    }
    mDbUtilities::DeleteSyohiyou(db, rs);
    rs.deleteCurrent();
}

Outcome DeleteRecord(ldb::Database& db, qint32 no, int cls) {
    Outcome out;
    cSQLEstBuilder builder;
    // Any cls but 0 takes the second query, so 2 or -1 reads the same as 1.
    const QString sql = builder.Utilities().GetQueryCollection(cls == 0 ? QStringLiteral("std0") : QStringLiteral("std1")) +
                        QStringLiteral(" WHERE 物件番号=?");
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Dynaset, 0, {no});
    if (rs.eof()) {
        rs.close();
        return out;
    }
    DeleteRow(db, rs, true);
    rs.close();
    out.found = true;
    qint32 touNo = 0;
    // The lookup goes by number because rs is closed by now. Without a building the outcome still
    // has found true, with touNo left at 0.
    if (mDbUtilities::GetTouNo(no, touNo, db) > 0) {
        mDbUtilities::DeleteTouBukken(no, touNo, db);
        mDbUtilities::SetTouUpdateTime(touNo, 1, db);
        out.touNo = touNo;
    }
    return out;
}

} // namespace PropertyDeletion
