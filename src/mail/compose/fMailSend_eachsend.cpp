// The per-recipient job of the compose window: the mail, the sending account and one
// record per Bcc customer, written for the one-by-one sender q5_eachsender, which
// reads the file and deletes it. The file carries the account passwords because the
// sender logs in with them: it is created readable by the user only and never logged.

#include "mail/compose/fMailSend.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSaveFile>
#include <QTextEdit>

#include "core/config/ConfigSetting.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_text.h"
#include "mail/cMailData.h"
#include "mail/mMail_address.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/os/Launcher.h"
#include "platform/vb/AppError.h"
#include "ui/ToolBar.h"
#include "ui/grid/cXMLCreator.h"
#include "platform/os/SafeFile.h"

namespace {

QString& senderProgramOverride() {
    static QString name;
    return name;
}

QString clean(const QString& text) { return mShellKt::RemoveNewLines(text, true); }

} // namespace

void fMailSend::setEachSenderProgram(const QString& nameOrPath) { senderProgramOverride() = nameOrPath; }

QString fMailSend::EachSendJobPath() const {
    return AppFolder() + WindowsUserName() +
           (AllSendMode == 0 ? QStringLiteral("PCSendMailList.xml") : QStringLiteral("MobileSendMailList.xml"));
}

QByteArray fMailSend::BuildEachSendJob(int& customers) {
    if (!m_senderFrame->isHidden() && m_sender->currentIndex() >= 0) {
        m_mailData = std::make_shared<cMailData>();
        m_mailData->GetMailInfo(qint16(m_sender->currentData().toInt()));
    }
    if (!m_mailData)
        m_mailData = std::make_shared<cMailData>();
    const cMailData& a = *m_mailData;
    cXMLCreator x;
    x.CreateRoot(QStringLiteral("SendMailList"));
    x.CreateElement(QStringLiteral("MailInfo"));
    const auto put = [&x](const char* name, const QVariant& value) { x.CreateChildElement(QString::fromLatin1(name), value); };
    put("Subject", clean(m_subject->text()));
    put("Body", m_body->toPlainText());
    put("Priority", m_toolBar->toolState(QStringLiteral("ID_PROPERTY")) == 1 ? QStringLiteral("1") : QStringLiteral("3"));
    put("DispositionNotification",
        m_toolBar->toolState(QStringLiteral("ID_REQUEST_OPEN_CONFIRM")) == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    QString attachments;
    for (const QString& path : AttachmentPaths())
        if (!path.isEmpty())
            attachments += path + QStringLiteral("<>");
    put("Attachements", attachments);
    put("MailAccountId", QString::number(a.AcountNo()));
    put("MailUser", a.User());
    put("MailEmail", a.Email());
    put("MailAccount", a.Acount());
    put("MailPassword", a.Password());
    put("MailSmtp", a.smtp());
    put("MailSmtpPortNo", a.SMTPPortNo());
    put("MailPop3", a.pop3());
    put("MailPop3PortNo", a.POP3PortNo());
    put("MailSmtpAttestation", QString::number(a.SMTP_Attestation()));
    put("MailSmtpAttestationAccount", a.SMTP_Attestation_Acount());
    put("MailSmtpAttestationPassword", a.SMTP_Attestation_PassWord());
    put("Sender", QString(ConfigSetting.Company).remove(QLatin1Char('\'')));

    customers = 0;
    ldb::Database db;
    mShellKt::OpenMainDatabase(db, false);
    try {
        for (const QString& raw : BccList.split(QLatin1Char(';'))) {
            const QString address = clean(raw);
            if (address.isEmpty())
                continue;
            const qint32 number = mMail::GetCustNoByAddress(db, address);
            if (number < 0)
                continue;
            ldb::Recordset rs = db.openRecordset(
                QStringLiteral("SELECT 氏名,担当者,会社_学校名,部署名,役職 FROM ") + StoreTables::name(QStringLiteral("顧客マスタ")) +
                    QStringLiteral(" WHERE 顧客番号=?"),
                ldb::RecordsetKind::Snapshot, 0, {number});
            if (!rs.eof()) {
                x.CreateElement(QStringLiteral("CustMailList"));
                put("Address", address);
                put("CustNo", QString::number(number));
                put("CustName", clean(rs.field(0).text()));
                put("PersonCharge", clean(rs.field(1).text()));
                put("CustOffice", clean(rs.field(2).text()));
                put("CustSection", clean(rs.field(3).text()));
                put("CustPost", clean(rs.field(4).text()));
                ++customers;
            }
            rs.close();
        }
    } catch (...) {
        db.close();
        throw;
    }
    db.close();
    const QByteArray bytes = x.toBytes();
    x.AllNothing();
    return bytes;
}

void fMailSend::WriteEachSendJob() {
    const QString program = Launcher::findProgram(senderProgramOverride().isEmpty() ? QStringLiteral("q5_eachsender")
                                                                                    : senderProgramOverride());
    if (program.isEmpty()) {
        MsgBox::show(QStringLiteral("送信用アプリケーションが見つかりません。\r\n処理を中断します。"),
                     MsgBox::vbExclamation | MsgBox::vbOKOnly, QStringLiteral("警告"), this);
        // The change state stays: a typed mail is still offered for saving as unsent.
        m_modalResult = false;
        close();
        return;
    }
    try {
        int customers = 0;
        const QByteArray bytes = BuildEachSendJob(customers);
        if (customers == 0) {
            // Nothing to send: the typed mail stays for correction.
            MsgBox::show(QStringLiteral("送信対象の顧客が見つかりません。"), MsgBox::vbExclamation, QStringLiteral("一括送信エラー"),
                         this);
            m_modalResult = false;
            return;
        }
        QSaveFile file(AppEnv::nativePath(EachSendJobPath()));
        if (!file.open(QIODevice::WriteOnly))
            throw AppError(75, QStringLiteral("送信リストを作成できません。(%1)").arg(EachSendJobPath()),
                           QStringLiteral("fMailSend.WriteEachSendJob"));
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        if (file.write(bytes) != bytes.size() || !SafeFile::commit(file))
            throw AppError(75, QStringLiteral("送信リストを書き込めません。(%1)").arg(EachSendJobPath()),
                           QStringLiteral("fMailSend.WriteEachSendJob"));
    } catch (const AppError& e) {
        // The bulk mail stays in its window instead of vanishing with it.
        MsgBox::show(QStringLiteral("ErrNumber：%1\r\nErrDescription：%2").arg(e.number()).arg(e.description()),
                     MsgBox::vbCritical, QStringLiteral("一括送信エラー"), this);
        m_modalResult = false;
        return;
    }
    m_tag = QStringLiteral("1");
    m_modalResult = true;
    close();
}
