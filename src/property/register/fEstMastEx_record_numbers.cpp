// fEstMastEx: the number of a new property and the deletion of a property row.
//
// A number is taken from the counter of 共通定義マスタ before the save's transaction
// begins, so a save that fails later never gives it back: numbers may have gaps, and
// two users never receive the same one. A counter that cannot be advanced is reported
// (the save is abandoned, never silently).

#include "core/log/DeferredMessage.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/RecordNumbers.h"
#include "core/shellkt/mShellKt_db.h"
#include "property/commands/PropertyDeletion.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/VbError.h"
#include "property/register/fEstMastEx.h"

qint32 fEstMastEx::NewBukkenNo() {
    ldb::Database db;
    qint32 result = -1;
    try {
        mShellKt::OpenMainDatabase(db);
        const qint64 n = RecordNumbers::take(db, QStringLiteral("物件番号"));
        if (n < 0) {
            MsgBox::show(QStringLiteral("共通定義マスタが異常です！！"), MsgBox::vbCritical, QStringLiteral("物件情報登録"), this);
        } else if (n > 2147483647) {
            throw VbError(6, VbError::describe(6), QStringLiteral("fEstMastEx.NewBukkenNo"));
        } else {
            result = qint32(n);
        }
    } catch (const AppError& e) {
        showError(e, errorReportBox(QStringLiteral("fEstMastEx.NewBukkenNo")));
        result = -1;
    }
    mShellKt::CloseObjects(db);
    return result;
}

int fEstMastEx::BukkenRecordDelete(ldb::Database& db, ldb::Recordset& rs, bool all) {
    try {
        PropertyDeletion::DeleteRow(db, rs, all);
        return 0;
    } catch (const AppError& e) {
        DeferredMessage::showError(DeferredMessage::workspaceOf(db), e,
                                   errorReportBox(QStringLiteral("fEstMastEx.BukkenRecordDelete")));
        return -1;
    }
}
