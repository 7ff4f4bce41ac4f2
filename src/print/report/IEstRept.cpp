/*
 * Copies the caller's inputs into a report window that lives on the stack for one call, so each
 * call starts afresh and the window is gone on return.
 */
#include "print/report/IEstRept.h"

#include "print/report/fEstRept.h"

void IEstRept::DataReport_Open(ldb::Database& db, ldb::Recordset& rs, bool preview, int listIndex, int reportType,
                               const QString& mode, const QString& title, bool allClasses) {
    fEstRept report(m_parent);
    report.TableName = TableName;
    report.RecordCnt = RecordCnt;
    report.CustNo = CustNo;
    report.GuideDate = GuideDate;
    report.GuideTime = GuideTime;
    report.DataReport_Open(db, rs, preview, listIndex, reportType, mode, title, allClasses);
}
