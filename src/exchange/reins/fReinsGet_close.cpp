// The error-information list of the REINS import window, the import log and the way
// back to the property register.
#include "exchange/reins/fReinsGet.h"

#include <QListWidget>
#include <QSaveFile>

#include "core/log/ErrorInfo.h"
#include "core/shellkt/mShellKt_db.h"
#include "property/register/IReinsGetOwner.h"
#include "exchange/ImportLog.h"
#include "exchange/ImportRunPace.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbError.h"
#include "property/search/cSQLEstBuilder.h"
#include "ui/WaitPointer.h"
#include "ui/grid/FlexGrid.h"

// Keeps result items tied to grid rows, writes those items to a log and hands control back to the
// property register. An item carries its property number as the tag, and a click searches the grid
// for that number, so the two lists share no row index. Going back runs in a fixed order: the
// register's search, the shown property, the register's visibility, then the unload of this
// window.
void fReinsGet::AddResultItem(const QString& text, const QString& tag) {
    ImportRunPace::append(m_list, text, tag);
}

void fReinsGet::LvwKekka_ItemClick(int index) {
    if (m_list->count() == 0 || index < 0 || index >= m_list->count())
        return;
    const QString tag = m_list->item(index)->data(Qt::UserRole).toString();
    const int col = m_grid->ColIndex(QStringLiteral("物件番号"));
    // A list without the number column has no row to locate.
    if (col < 0) {
        MsgBox::show(QStringLiteral("左の表に一致するデータがありません。 "), MsgBox::vbCritical, QStringLiteral("エラー情報"), this);
        return;
    }
    const int row = m_grid->FindRow(tag, 1, col, true, true);
    // FindRow starts at row 1, past the header, so a smaller result means no row holds the number
    // and the selection stays.
    if (row < 1)
        return;
    m_grid->setRow(row);
    m_grid->ShowCell(row, 0);
}

QString fReinsGet::ProposedLogName(const QDateTime& moment) {
    return moment.toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral("Reinslog.txt");
}

void fReinsGet::pbLog_Click() {
    // Hidden before the count check, so the frame closes even when fewer than two items leave
    // nothing to save.
    ctl<QWidget>(QStringLiteral("frTorikomi"))->hide();
    if (m_list->count() < 2)
        return;
    ImportLog::Save(this, *m_list, ProposedLogName(Clock::now()), true);
}

void fReinsGet::pbBack_Click() {
    // Set once and not cleared here, so a second call during the way back does nothing.
    if (m_closing)
        return;
    m_closing = true;
    WaitPointer wait;
    QPointer<QWidget> owner = EstMastWnd;
    try {
        auto* reg = dynamic_cast<IReinsGetOwner*>(owner.data());
        if (reg && SQLBuilder) {
            reg->DBQuery_Search(SQLBuilder->Build(true, false, QString()), true);
            if (BukkenNo != 0) {
                ldb::Database db;
                ldb::Recordset rs;
                mShellKt::OpenMainDatabase(db);
                // An import may have moved the property to T_不要物件, so both tables are searched,
                // each SELECT with its own bound number.
                rs = db.openRecordset(QStringLiteral("SELECT 物件番号,物件分類 FROM T_取扱物件 WHERE 物件番号=?"
                                                     " UNION SELECT 物件番号,物件分類 FROM T_不要物件 WHERE 物件番号=?"),
                                      ldb::RecordsetKind::Snapshot, 0, {BukkenNo, BukkenNo});
                if (!rs.eof()) {
                    const QString base = rs[u"物件分類"].value().toInt() == 0 ? QStringLiteral("lst0") : QStringLiteral("lst1");
                    rs.close();
                    rs = db.openRecordset(SQLBuilder->Utilities().GetQueryCollection(base) + QStringLiteral(" WHERE 物件番号=?"),
                                          ldb::RecordsetKind::Dynaset, 0, {BukkenNo});
                    // Database_Read gets the open connection and recordset, so they are closed
                    // only after it returns.
                    if (!rs.eof())
                        reg->Database_Read(db, rs);
                }
                mShellKt::CloseObjects(rs, db);
            }
        }
    } catch (const AppError& e) {
        showError(e, {.title = QStringLiteral("エラー情報"), .procedure = QStringLiteral("fReinsGet.pbBack_Click")});
    }
    // Reached after a reported AppError too, so a failed refresh still brings the register back.
    if (owner)
        owner->setVisible(true);
    wait.release();
    unloadWindow();
}
