// Mails tied to the office's records: the assignment of the selected mails to a
// customer or an agent and its removal, a schedule entry made from a customer's mail,
// and the properties of a mail.

#include "mail/fMailMast.h"
#include "mail/mMail_history.h"

#include <QCheckBox>
#include <QFileInfo>

#include "core/log/cLogger2.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_forms.h"
#include "mail/cMailMsg.h"
#include "mail/cMailRead.h"
#include "mail/compose/fMailProperty.h"
#include "mail/settings/fMailSetCust.h"
#include "mail/mMail_list.h"
#include "mail/mMailerHelper.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/mail/MimeMessage.h"
#include "platform/os/AppEnv.h"
#include "platform/text/VbString.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"
#include "schedule/cSchedul.h"
#include "schedule/IMinSchedul.h"
#include "ui/grid/FlexGrid.h"

namespace {

QString mailTable() { return ldb::sqltext::bracketName(StoreTables::name(QStringLiteral("メールフォルダ"))); }

// One list row's mail row: its GOID with its recipient (差出人, アドレス, as the list
// holds them raw), since a sent mail has one row per recipient under one GOID.
const QString kRowKey = QStringLiteral(" WHERE GOID=?"
                                       " AND (差出人=? OR (差出人 IS NULL AND ?=''))"
                                       " AND (アドレス=? OR (アドレス IS NULL AND ?=''))");

QVariantList rowKeyValues(const QString& goid, const QString& from, const QString& address) {
    return {goid, from, from, address, address};
}

void showFailure(const AppError& e, const QString& numberCaption, const QString& title, const QString& procedure) {
    Logger().ErrorOut(mShellKt::GetLogPrefix() + QStringLiteral(" - fMailMast.") + procedure, e.number(),
                      e.description(), e.source());
    MsgBox::show(numberCaption + QString::number(e.number()) + QStringLiteral("\r\nErrDescription：") + e.description(),
                 MsgBox::vbCritical, title);
}

} // namespace

QList<fMailMast::AssignedRow> fMailMast::assignedRows() const {
    QList<AssignedRow> rows;
    for (int row : m_mailList->SelectedRows()) {
        const QString goid = mMail::GridCell(*m_mailList, row, "GOID");
        if (!goid.isEmpty())
            rows << AssignedRow{goid, mMail::GridCell(*m_mailList, row, "差出人"), mMail::GridCell(*m_mailList, row, "アドレス")};
    }
    return rows;
}

// Gives the rows the kind (0 none, 1 customer, 2 agent) and the number, in one
// transaction; the list is refreshed afterwards. Each row is named by kRowKey, so the
// other recipients of a sent mail keep their links.
void fMailMast::assignSelected(const QList<AssignedRow>& rows, int kind, const QString& number) {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db, true);
    {
        ldb::Transaction tx(db);
        const QString sql = QStringLiteral("UPDATE ") + mailTable() + QStringLiteral(" SET 顧客番号=?, 分類=?") + kRowKey;
        const qint64 n = qint64(VbConvert::Val(number));
        for (const AssignedRow& r : rows)
            db.execute(sql, QVariantList{n, kind} + rowKeyValues(r.goid, r.from, r.address));
        tx.commit();
    }
    db.close();
    RefreshList(-1);
}

void fMailMast::SetCustAssign() {
    const QList<AssignedRow> rows = assignedRows();  // the chooser and its question let the list be filled again
    fMailSetCust dialog(this);
    dialog.setSelectItemsCount(qint32(m_mailList->SelectedRows().size()));
    dialog.setSetGyosyaMode(false);
    dialog.setOwnerVisibleMode(false);
    try {
        dialog.ShowModal();
        if (dialog.SelectCustNo().isEmpty())
            return;
        assignSelected(rows, 1, dialog.SelectCustNo());
    } catch (const AppError& e) {
        showFailure(e, QStringLiteral("ErrNumber："), QStringLiteral("顧客割付エラー"), QStringLiteral("SetCustAssign"));
    }
}

void fMailMast::SetGyosyaAssign() {
    const QList<AssignedRow> rows = assignedRows();  // the chooser and its question let the list be filled again
    fMailSetCust dialog(this);
    dialog.setSelectItemsCount(qint32(m_mailList->SelectedRows().size()));
    dialog.setSetGyosyaMode(true);
    auto* owner = findChild<QCheckBox*>(QStringLiteral("chkOwner"));
    dialog.setOwnerVisibleMode(owner != nullptr && owner->isChecked());
    try {
        dialog.ShowModal();
        if (dialog.SelectCustNo().isEmpty())
            return;
        assignSelected(rows, 2, dialog.SelectCustNo());
    } catch (const AppError& e) {
        showFailure(e, QStringLiteral("ErrNumber："), QStringLiteral("業者割付エラー"), QStringLiteral("SetGyosyaAssign"));
    }
}

void fMailMast::ClearAssign() {
    const QList<AssignedRow> rows = assignedRows();  // the question lets the list be filled again
    if (MsgBox::show(QStringLiteral("現在選択しているメールの顧客/業者割付を解除します。\r\n実行してもよろしいですか？"),
                     MsgBox::vbOKCancel | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                     QStringLiteral("割付解除前確認"), this) == MsgBox::vbCancel)
        return;
    try {
        assignSelected(rows, 0, QStringLiteral("0"));
    } catch (const AppError& e) {
        showFailure(e, QStringLiteral("ErrNumber："), QStringLiteral("割付解除エラー"), QStringLiteral("ClearAssign"));
    }
}

void fMailMast::RegistSchedul() {
    try {
        const int row = m_mailList->Row();
        const qint64 custNo = qint64(VbConvert::Val(mMail::GridCell(*m_mailList, row, "顧客番号")));
        const QString goid = mMail::GridCell(*m_mailList, row, "GOID");
        qint64 kind = 0;
        if (custNo > 0 && !goid.isEmpty()) {
            ldb::Database db;
            mShellKt::OpenMainDatabase(db, true);
            // The row of this recipient, as the assignment wrote it.
            ldb::Recordset rs = db.openRecordset(
                QStringLiteral("SELECT 分類 FROM ") + mailTable() + kRowKey, ldb::RecordsetKind::Snapshot, 0,
                rowKeyValues(goid, mMail::GridCell(*m_mailList, row, "差出人"),
                             mMail::GridCell(*m_mailList, row, "アドレス")));
            if (!rs.eof())
                kind = rs.field(0).value().toLongLong();
            rs.close();
            db.close();
        }
        if (custNo <= 0 || kind != 1) {
            MsgBox::show(QStringLiteral("選択したメールは顧客割付されていませんのでスケジュール登録ができません。"),
                         MsgBox::vbCritical, QStringLiteral("スケジュール登録不可"), this);
            return;
        }
        cSchedul entry;
        entry.SchedulDay = Clock::now().toString(QStringLiteral("yyyy/MM/dd"));
        entry.CustNo = QString::number(custNo);
        entry.CustName = mMailerHelper::GetCustField(qint32(custNo), QStringLiteral("氏名"));
        entry.SchedulName = mMail::GridCell(*m_mailList, row, "件名");
        // The memo: the text body of the stored mail when it reads; empty otherwise.
        const QString file = rowMailFile(row);
        if (QFileInfo::exists(AppEnv::nativePath(file))) {
            cMailMsg reader;
            reader.setMailFolder(WorkFolder());
            reader.setReadfile(file);
            if (reader.ReadMailMessage())
                entry.Tips = reader.TextBody();
        }
        IMinSchedul::EditEntry(this, entry, false);
    } catch (const AppError& e) {
        showFailure(e, QStringLiteral("ErrNuber："), QStringLiteral("スケジュール登録エラー"), QStringLiteral("RegistSchedul"));
    }
}

void fMailMast::ShowMailProperty() {
    try {
        const QString path = rowMailFile(m_mailList->Row());
        const QString native = AppEnv::nativePath(path);
        if (!QFileInfo(native).isFile()) {
            MsgBox::show(QStringLiteral("選択のメールが見つかりません。"), MsgBox::vbCritical,
                         QStringLiteral("選択メール未検出"), this);
            return;
        }
        MimeMessage message;
        if (!message.loadFile(native))
            throw VbError(53, VbError::describe(53), QStringLiteral("fMailMast.ShowMailProperty"));
        int attachments = 0;
        for (const MimePart& part : message.parts())
            if (!VbString::Trim(part.attachmentFileName()).isEmpty())
                ++attachments;
        QString priority = QStringLiteral("通常");
        for (int i = 1; i <= message.headerCount(); ++i) {
            const QString line = message.headerField(i);
            if (!line.contains(QStringLiteral("X-MSMail-Priority:")))
                continue;
            const QString value = VbString::Trim(line.mid(line.indexOf(u':') + 1));
            if (value == u"1" || value == u"High")
                priority = QStringLiteral("高");
            else if (value == u"5" || value == u"Low")
                priority = QStringLiteral("小");
            break;
        }
        fMailProperty dialog(this);
        dialog.Subject = message.subject();
        dialog.SendFrom = message.headerValue("From");
        dialog.Attachments = QString::number(attachments);
        dialog.Property = priority;
        dialog.Header = QString(message.header()).replace(QStringLiteral("\r\n"), QStringLiteral("\r\n\r\n"));
        dialog.Size = mMail::FormatMailSize(qint32(qMin<qint64>(QFileInfo(native).size(), INT32_MAX)));
        dialog.SaveFolder = path;
        dialog.ReadMailTime = cMailRead::GetMailDate(message, false);
        dialog.SendMailTime = cMailRead::GetMailDate(message, true);
        dialog.ShowProperty();
    } catch (const AppError& e) {
        showFailure(e, QStringLiteral("ErrNumber："), QStringLiteral("プロパティ取得エラー"), QStringLiteral("ShowMailProperty"));
    }
}
