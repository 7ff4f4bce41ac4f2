// The connection test "テスト受信": a POP3 log-in and log-out with the editor's
// settings and, when that succeeded, a test mail to the account's own address. Both
// sessions pass the account's TLS memory (cMailData::PrepareSession / NoteSession)
// like the receiving and sending runs. With Ctrl held both write a protocol trace in
// the program folder (passwords and AUTH masked by the clients).

#include "mail/settings/fMailSet.h"

#include <QApplication>
#include <QTabWidget>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>

#include "core/shellkt/mShellKt_text.h"
#include "core/syslib/SysLib_input.h"
#include "mail/cMailData.h"
#include "mail/mMail_address.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/mail/Pop3Client.h"
#include "platform/mail/SmtpClient.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbError.h"

namespace {

const QString kSent = QStringLiteral("\r\n---> ");
const QString kReceived = QStringLiteral("\r\n<--- ");

QString cleaned(const VbTextBox* box) {
    return mShellKt::RemoveNewLines(box->text(), true);
}

// "mailpop-2016.06.0014.05.09.dml": the date part keeps its ".00" (the seconds of a
// date), the time follows it directly.
QString traceFile(const char* step) {
    const QDateTime now = Clock::now();
    return AppEnv::appPath(QStringLiteral("mail") + QLatin1String(step) + now.toString(QStringLiteral("yyyy.MM")) +
                           QStringLiteral(".00") + now.toString(QStringLiteral("hh.mm.ss")) + QStringLiteral(".dml"));
}

qint32 portOf(const VbTextBox* box) {
    bool ok = false;
    const int port = box->text().trimmed().toInt(&ok);
    if (!ok || port < 0 || port > 65535)
        throw VbError(13, VbError::describe(13), QStringLiteral("fMailSet"));
    return port;
}

// The first empty box of the list shows its box; true when all are filled.
bool required(const std::initializer_list<std::tuple<const VbTextBox*, QString, QString>>& boxes, QWidget* parent) {
    for (const auto& [box, text, title] : boxes)
        if (box->text().trimmed().isEmpty()) {
            MsgBox::show(text, MsgBox::vbCritical, title, parent);
            return false;
        }
    return true;
}

QString failureText(const AppError& e) {
    return QStringLiteral("ErrNumber:") + QString::number(e.number()) + QStringLiteral("\r\nErrDescription：") +
           e.description();
}

} // namespace

void fMailSet::pbTest_Click() {
    const bool trace = SysLib::IsCtrlKeyDown();
    if (TestReceive(trace))
        TestSend(trace);
}

void fMailSet::editorAccount(cMailData& account) const {
    // The stored row gives the TLS memory of the account being edited; a new account
    // has none.
    bool loaded = false;
    const qint64 no = m_txtNo->text().trimmed().toLongLong();
    if (VbControl::tag(m_ssChange) != u"AddNew" && no > 0 && no <= 32767) {
        try {
            account.GetMailInfo(qint16(no));
            loaded = account.AcountNo() == no;
        } catch (const AppError&) {
            account = cMailData(); // logged by GetMailInfo; the test goes on without a memory
        }
    }
    const QString storedPop3 = account.pop3(), storedPop3Port = account.POP3PortNo();
    const QString storedSmtp = account.smtp(), storedSmtpPort = account.SMTPPortNo();
    account.setPop3(cleaned(m_txtPOP3));
    account.setPOP3PortNo(m_txtPOPPortNo->text());
    account.setSmtp(cleaned(m_txtSMTP));
    account.setSMTPPortNo(m_txtSMTPPortNo->text());
    account.setAcount(cleaned(m_txtAcount));
    account.setPassword(cleaned(m_txtPassword));
    account.setEmail(cleaned(m_txtMailAddress));
    account.setUser(cleaned(m_txtUserName));
    account.setTimeOut(QString::number(m_sldTimeOut->value()));
    if (!loaded || !SameServer(account.pop3(), account.POP3PortNo(), storedPop3, storedPop3Port))
        account.ForgetTls(cMailData::Server::Pop3);
    if (!loaded || !SameServer(account.smtp(), account.SMTPPortNo(), storedSmtp, storedSmtpPort))
        account.ForgetTls(cMailData::Server::Smtp);
}

void fMailSet::beginBusy() {
    setEnabled(false);
    m_timer->start();
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void fMailSet::endBusy(const QString& result, bool success) {
    setEnabled(true);
    QApplication::restoreOverrideCursor();
    m_timer->stop();
    QPalette p = m_pnlInfomation->palette();
    p.setColor(QPalette::WindowText, success ? QColor(0, 0, 255) : QColor(255, 0, 0));
    m_pnlInfomation->setPalette(p);
    m_pnlInfomation->setText(result);
}

void fMailSet::connectingTick() {
    ++m_dots;
    m_pnlInfomation->setText(QStringLiteral("接続中") + QString(m_dots, QChar(0x30FB)));
    if (m_dots == 10)
        m_dots = 0;
}

bool fMailSet::TestReceive(bool trace) {
    m_pnlInfomation->clear();
    if (!required({{m_txtPOP3, QStringLiteral("POP3の設定が未設定です。"), QStringLiteral("POP3未設定")},
                   {m_txtAcount, QStringLiteral("アカウントの設定が未設定です。"), QStringLiteral("アカウント未設定")},
                   {m_txtPassword, QStringLiteral("パスワードの設定が未設定です。"), QStringLiteral("パスワード未設定")},
                   {m_txtPOPPortNo, QStringLiteral("POP3ポート番号の設定が未設定です。"),
                    QStringLiteral("POP3ポート番号未設定")}},
                  this))
        return false;
    beginBusy();
    bool tracing = false;
    cMailData account;
    try {
        editorAccount(account);
        const qint32 port = portOf(m_txtPOPPortNo);
        // 0 leaves the client's own bounded wait: the test never waits for ever.
        m_pop->setTimeout(m_sldTimeOut->value() * 1000);
        if (trace)
            tracing = m_pop->startTrace(traceFile("pop-"), true, true, kSent, kReceived);
        account.PrepareSession(cMailData::Server::Pop3, *m_pop, cMailData::AskWithBox(this),
                               cMailData::Ask::AgainAfterNo);
        m_pop->login(account.pop3(), account.Acount(), account.Password(), port);
        account.NoteSession(cMailData::Server::Pop3, *m_pop);
        noteTested(cMailData::Server::Pop3, account);
        m_pop->logout();
        if (tracing)
            m_pop->stopTrace();
        endBusy(QStringLiteral("テスト受信成功"), true);
        return true;
    } catch (const AppError& e) {
        noteTested(cMailData::Server::Pop3, account);
        MsgBox::show(failureText(e), MsgBox::vbCritical, QStringLiteral("テスト受信失敗"), this);
        if (m_pop->State() == 2)
            m_pop->abort();
        if (tracing)
            m_pop->stopTrace();
        endBusy(QStringLiteral("テスト受信失敗"), false);
        return false;
    }
}

void fMailSet::TestSend(bool trace) {
    SmtpMessage& msg = m_smtp->Message();
    if (m_smtp->State() == 2) {
        try {
            m_smtp->logout();
        } catch (const AppError&) {
            m_smtp->abort();
        }
    }
    m_smtp->setLocalHostName(mMail::GetLocalHostName(WindowsUserName()));
    m_smtp->setTimeout(m_sldTimeOut->value() * 1000);
    // The trace starts before the checks, so a test stopped by them leaves its file too.
    const bool tracing = trace && m_smtp->startTrace(traceFile("smtp-"), true, true, kSent, kReceived);
    m_pnlInfomation->clear();
    if (!required({{m_txtSMTP, QStringLiteral("SMTPの設定が未設定です。"), QStringLiteral("SMTP未設定")},
                   {m_txtAcount, QStringLiteral("アカウントの設定が未設定です。"), QStringLiteral("アカウント未設定")},
                   {m_txtPassword, QStringLiteral("パスワードの設定が未設定です。"), QStringLiteral("パスワード未設定")},
                   {m_txtSMTPPortNo, QStringLiteral("SMTPポート番号の設定が未設定です。"),
                    QStringLiteral("SMTPポート番号未設定")}},
                  this)) {
        if (tracing)
            m_smtp->stopTrace();
        return;
    }
    beginBusy();
    cMailData account;
    try {
        editorAccount(account);
        const QString address = account.Email();
        msg.to().clear();
        msg.cc().clear();
        msg.bcc().clear();
        msg.clearHeaders();
        msg.clearParts();
        msg.clearAttachments();
        msg.setAttachment(false);
        msg.to().add(address);
        msg.setFrom(mMail::ToWideKana(cleaned(m_txtUserName)) + u'<' + address + u'>');
        msg.setSubject(QStringLiteral("テスト送信"));
        msg.headers().add(MailHeaderList::ReturnPath, u'<' + address + u'>');
        msg.headers().add(MailHeaderList::ContentType, QStringLiteral("text/plain; charset=\"iso-2022-jp\""));
        msg.headers().add(MailHeaderList::ContentTransferEncoding, QStringLiteral("7bit"));
        msg.setText(QStringLiteral("このメール メッセージは POP3 アカウントの設定テスト中に、"
                                   "KeltoMailer から送信されたものです。"));
        const qint32 port = portOf(m_txtSMTPPortNo);
        account.PrepareSession(cMailData::Server::Smtp, *m_smtp, cMailData::AskWithBox(this),
                               cMailData::Ask::AgainAfterNo);
        const bool ticked = m_chkSMTPAttestation->value() != 0;
        if (ticked && m_opnSmtpLogin[0]->isChecked())
            m_smtp->login(account.smtp(), port, account.Acount(), account.Password());
        else if (ticked && m_opnSmtpLogin[1]->isChecked())
            m_smtp->login(account.smtp(), port, cleaned(m_txtAttestationAcount), cleaned(m_txtAttestationPassWord));
        else
            m_smtp->login(account.smtp(), port); // no log-in, or the receive test's POP3 log-in before sending
        account.NoteSession(cMailData::Server::Smtp, *m_smtp);
        noteTested(cMailData::Server::Smtp, account);
        m_smtp->send();
        m_smtp->logout();
        if (tracing)
            m_smtp->stopTrace();
        endBusy(QStringLiteral("テスト送信成功"), true);
    } catch (const AppError& e) {
        noteTested(cMailData::Server::Smtp, account);
        MsgBox::show(failureText(e), MsgBox::vbCritical, QStringLiteral("テスト送信失敗"), this);
        if (m_smtp->State() == 2)
            m_smtp->abort();
        if (tracing)
            m_smtp->stopTrace();
        endBusy(QStringLiteral("テスト送信失敗"), false);
    }
}
