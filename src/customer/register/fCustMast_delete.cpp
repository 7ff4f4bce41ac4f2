// fCustMast: the delete command pbDelete. The questions come first (the confirmation,
// then the start-up password unless [MessagePut] DeletePassword is 1); then one
// immediate transaction removes everything that hangs on the customer's number - its
// wish rows, schedules, sent-list rows, step-mail registrations with their planned
// and sent steps - and the customer row, so a failure leaves every row as it was.
// The operation log, the list refresh and the set-up of new mode follow the commit.
//
// The cascade itself is CustomerDeletion's (shared with the maintenance bulk delete).

#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>

#include "core/accounts/cPassWord.h"
#include "core/log/ErrorInfo.h"
#include "core/log/mLogData.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "customer/register/CustomerDeletion.h"
#include "customer/register/fCustMast.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/DataSource.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/mVSFlex.h"

namespace {

const QString kTitle = QStringLiteral("顧客情報削除");

// The customer number of a text of one to nine digits; nothing for any other text.
std::optional<qint32> customerNumber(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    return qint32(text.toInt());
}

} // namespace

void fCustMast::wireDeleteHandlers() {
    connect(ctl<QPushButton>(QStringLiteral("pbDelete")), &QPushButton::clicked, this, [this] { pbDelete_Click(); });
}

void fCustMast::pbDelete_Click() {
    QWidget* button = ctl<QWidget>(QStringLiteral("pbDelete"));
    pLoadFlg = true;
    const auto end = qScopeGuard([this, button] {
        pLoadFlg = false;
        VbControl::setTag(button, QString());
    });
    try {
        CloseMailSrch();
        VbControl::setTag(button, QStringLiteral("1"));
        auto* no = ctl<VbTextBox>(QStringLiteral("TxKyakuNo"));
        if (no->tag().isEmpty() || no->text().isEmpty()) {
            MsgBox::show(QStringLiteral("顧客情報が設定されていません。"), MsgBox::vbCritical, kTitle, this);
            return;
        }
        const bool confirmed =
            MsgBox::show(QStringLiteral("選択された顧客情報を削除します｡\nよろしいですか？"),
                         MsgBox::vbOKCancel | MsgBox::vbExclamation | MsgBox::vbDefaultButton2, kTitle, this) == MsgBox::vbOK;
        if (confirmed && (DeletePassword == 1 || PassWord().ShowInput(cPassWord::General))) {
            const std::optional<qint32> custNo = customerNumber(no->text());
            const QString table = StoreTables::name(QStringLiteral("顧客マスタ"));
            ldb::Database db;
            mShellKt::OpenMainDatabase(db);
            const auto closeDb = qScopeGuard([&db] { mShellKt::CloseObjects(db); });
            bool found = false;
            if (custNo) {
                ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 顧客番号 FROM ") + table +
                                                         QStringLiteral(" WHERE 顧客番号=?"),
                                                     ldb::RecordsetKind::Snapshot, 0, {*custNo});
                found = !rs.eof();
                rs.close();
            }
            if (!found) {
                MsgBox::show(QStringLiteral("顧客番号が違います！！"), MsgBox::vbCritical, kTitle, this);
                return;
            }
            {
                ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
                CustomerDeletion::DeleteRecord(db, *custNo);
                tx.commit();
            }
            gblnCustListReload = true;

            mVSFlex::StoreCursorPos(*m_vsCust, CustListPos, QStringLiteral("顧客番号"), QString(), 0);
            RefreshCustList();
            ConfimTodaySchedul();
            mVSFlex::RestoreCursorPos(*m_vsCust, CustListPos, QStringLiteral("顧客番号"), 0);
            setProperty("Tag", QString());
            if (ldb::Recordset rs = m_dbCust->recordset(); rs.isSet() && !(rs.bof() && rs.eof()))
                rs.moveFirst();
            mLogData::Write(QStringLiteral("削除"), QStringLiteral("顧客カルテ"), QStringLiteral("顧客No-") + no->text(),
                            ctl<VbTextBox>(QStringLiteral("TxKyaku"))->text());
            pressRibbon(0);
            SetupEditMode();
        }
        CloseCheckWin();
        setStatusPanelText(1, SetCustMemberCount());
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("顧客削除エラー"), .procedure = QStringLiteral("fCustMast.pbDelete_Click"),
                      .parent = this});
    }
}
