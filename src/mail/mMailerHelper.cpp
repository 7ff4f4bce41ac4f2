/*
 * Brings the mail main window forward or opens a new one, and reads single values from the store
 * for callers around the mail client. The window path checks for the mail database file first,
 * then for a loaded window, and builds a request only when neither check ends the call. The two
 * look-ups share one pattern: open the database, run a bound snapshot query, take the first row as
 * text, and close on both the normal and the error path.
 */
#include "mail/mMailerHelper.h"

#include <QFileInfo>
#include <QWidget>

#include "mail/fMailMastRequest.h"
#include "core/config/WindowPlacement.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_forms.h"
#include "core/syslib/SysLib_windows.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/vb/VbError.h"

namespace mMailerHelper {

namespace {
// Placement entry of the mail main window.
constexpr int kMailWindowEntry = 15;
} // namespace

void ShowMailMast(const FeatureRequest& from, const QString& sysFolderPath, const QString& sysMail,
                  const QString& mailFolder, const QString& custSQL, const QString& helpFile, qint16 helpPage,
                  const QString& orderMode) {
    // This test comes before the search for a loaded window, so without the file even an open
    // window is not brought forward.
    if (!QFileInfo(AppEnv::appPath(QStringLiteral("db\\Q5TavMailDB.mdb"))).isFile()) {
        MsgBox::show(QStringLiteral("KeltoMail起動に失敗しました。\r\n少し時間をおいてから再度起動してみてください。"),
                     MsgBox::vbCritical, QStringLiteral("エラー情報"));
        return;
    }
    QWidget* window = nullptr;
    if (mShellKt::FindLoadedForm(QStringLiteral("fMailMast"), window) && window != nullptr) {
        // A minimised window takes the state saved for it: saved minimised, it stays so.
        if (window->isMinimized() && WindowStateTable[kMailWindowEntry].State != 1)
            SysLib::RestoreWindowPos(window, kMailWindowEntry, 1000, 700);
        window->raise();
        window->activateWindow();
        return;
    }
    fMailMastRequest request;
    request.SysFolderPath = sysFolderPath;
    request.SysMail = sysMail;
    request.MailFolder = mailFolder;
    request.CustSQL = custSQL;
    request.HelpFile = helpFile;
    request.HelpPage = helpPage;
    // An empty orderMode leaves the value that the request was constructed with.
    if (!orderMode.isEmpty())
        request.OrderMode = orderMode;
    WindowRegistry::open(from, request, window);
}

QString GetCustField(qint32 custNo, const QString& fieldName) {
    ldb::Database db;
    ldb::Recordset rs;
    QString result;
    try {
        mShellKt::OpenMainDatabase(db, false);
        const QString table = StoreTables::name(QStringLiteral("顧客マスタ"));
        // The column name comes from the caller: only a column of the table is used.
        QString column;
        // A column name cannot be bound like a value, so it is matched here without regard to
        // case, and the table's own spelling goes into the SQL. The caller's text never reaches
        // the query.
        for (const ldb::FieldDef& f : db.tableDef(table).fields) {
            if (f.name.compare(fieldName, Qt::CaseInsensitive) == 0) {
                column = f.name;
                break;
            }
        }
        // Thrown inside the try block, so the handler below closes the database before the error
        // reaches the caller.
        if (column.isEmpty())
            throw VbError(3265, VbError::describe(3265), QStringLiteral("mMailerHelper.GetCustField"));
        rs = db.openRecordset(QStringLiteral("SELECT 顧客番号,") + ldb::sqltext::bracketName(column) +
                                  QStringLiteral(" FROM ") + ldb::sqltext::bracketName(table) +
                                  QStringLiteral(" WHERE 顧客番号=?"),
                              ldb::RecordsetKind::Snapshot, 0, {custNo});
        if (!rs.eof())
            result = rs[column].text();
    } catch (...) {
        mShellKt::CloseObjects(db, rs);
        throw;
    }
    mShellKt::CloseObjects(db, rs);
    return result;
}

QString GetSearchTitle(const QString& number, qint16 mode) {
    bool ok = false;
    // Blanks around the number are accepted: " 12 " gives 12, while "" and "1.5" raise error 13.
    // This happens before the database is opened, so nothing has to be closed.
    const qint64 n = number.trimmed().toLongLong(&ok);
    if (!ok)
        throw VbError(13, VbError::describe(13), QStringLiteral("mMailerHelper.GetSearchTitle"));
    ldb::Database db;
    ldb::Recordset rs;
    QString result;
    try {
        mShellKt::OpenMainDatabase(db, false);
        // The mode picks one of two fixed literals and the number is bound: mode 0 with "7" asks
        // for 物件モード=false and 番号=7.
        rs = db.openRecordset(QStringLiteral("SELECT * FROM ") +
                                  ldb::sqltext::bracketName(StoreTables::name(QStringLiteral("検索条件マスタ"))) +
                                  QStringLiteral(" WHERE 物件モード=") +
                                  (mode == 0 ? QStringLiteral("false") : QStringLiteral("true")) +
                                  QStringLiteral(" and 番号=?"),
                              ldb::RecordsetKind::Snapshot, 0, {n});
        if (!rs.eof())
            result = rs[u"タイトル"].text();
    } catch (...) {
        // Closes what was opened before the error goes on; without it the normal close below would
        // be skipped.
        mShellKt::CloseObjects(db, rs);
        throw;
    }
    mShellKt::CloseObjects(db, rs);
    return result;
}

} // namespace mMailerHelper
