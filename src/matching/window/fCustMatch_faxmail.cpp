// The matching window's ordinary mail to the customer (pbMail, chkPwIssue), the
// customer's last-send dates with the schedule rules that wait for them, and the
// buttons of the mail and the FAX sheet.
#include <QBoxLayout>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include "core/config/ConfigSetting.h"
#include "core/log/ErrorInfo.h"
#include "core/log/mLogData.h"
#include "core/shellkt/CurrentCustomer.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/syslib/SysLib_customers.h"
#include "mail/CustMailInfo.h"
#include "mail/cMailOutlook.h"
#include "mail/mMail_compose.h"
#include "mail/mMail_outlook.h"
#include "matching/window/fCustMatch.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "core/shellkt/StoreTables.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "schedule/IScheduleRules.h"

namespace {

const QString kMailTitle = QStringLiteral("メール送信");

} // namespace

// Creates the mail and FAX controls as children of the window and places them in the button row
// that already holds m_pbTxSend, so that button must be in a QHBoxLayout before this runs. If no
// such row is found, the controls still exist and are connected, but no layout positions them.
void fCustMatch::buildFaxMailUi() {
    m_pbMail = new QPushButton(QStringLiteral("メール"), this);
    m_pbMail->setObjectName(QStringLiteral("pbMail"));
    m_pbMail->setToolTip(QStringLiteral("通常のメール送信を行います。"));
    m_chkPwIssue = new QCheckBox(QStringLiteral("パスワード発行"), this);
    m_chkPwIssue->setObjectName(QStringLiteral("chkPwIssue"));
    m_pbFax = new QPushButton(QStringLiteral("FAX"), this);
    m_pbFax->setObjectName(QStringLiteral("pbFax"));
    m_pbFax->setToolTip(QStringLiteral("物件の帯情報を記載したFAX用紙を作成します。"));
    m_pbFaxSet = new QPushButton(QStringLiteral("FAX設定"), this);
    m_pbFaxSet->setObjectName(QStringLiteral("pbFaxSet"));
    m_pbFaxSet->setToolTip(QStringLiteral("FAX用紙の印刷設定を行います。"));
    m_chkMakeZumen = new QCheckBox(QStringLiteral("図面も印刷"), this);
    m_chkMakeZumen->setObjectName(QStringLiteral("chkMakeZumen"));
    m_chkColor = new QCheckBox(QStringLiteral("色を付ける"), this);
    m_chkColor->setObjectName(QStringLiteral("chkColor"));
    // Starts hidden, yet its checked state is still read when the office route builds the FAX
    // table.
    m_chkColor->hide();
    const auto boxes = findChildren<QHBoxLayout*>();
    for (QHBoxLayout* l : boxes)
        if (l->indexOf(m_pbTxSend) >= 0) {
            // Every insert uses the same index and pushes the earlier ones to the right, so the
            // calls run in reverse of the visible order. With m_pbTxSend at index 2, m_pbMail ends
            // at 2, m_chkPwIssue at 3, m_pbFax at 4, m_chkMakeZumen at 5, m_pbFaxSet at 6,
            // m_chkColor at 7 and m_pbTxSend at 8.
            const int at = l->indexOf(m_pbTxSend);
            l->insertWidget(at, m_chkColor);
            l->insertWidget(at, m_pbFaxSet);
            l->insertWidget(at, m_chkMakeZumen);
            l->insertWidget(at, m_pbFax);
            l->insertWidget(at, m_chkPwIssue);
            l->insertWidget(at, m_pbMail);
            break;
        }
    connect(m_pbMail, &QPushButton::clicked, this, &fCustMatch::pbMail_Click);
    connect(m_pbFax, &QPushButton::clicked, this, &fCustMatch::pbFax_Click);
    connect(m_pbFaxSet, &QPushButton::clicked, this, &fCustMatch::pbFaxSet_Click);
    UpdateFaxButtons();
}

// One usable address, PC or mobile, is enough to go on. The box is shown here, so a caller that
// gets false can simply return.
bool fCustMatch::CheckMailAddress() {
    const CurrentCustomerRecord& c = CurrentCustomer;
    if (!mMail::UsableAddresses(c.Email, c.EmailCheck).isEmpty() || !mMail::UsableAddresses(c.PhEmail, c.PhEmailCheck).isEmpty())
        return true;
    MsgBox::show(QStringLiteral("メールアドレスの設定、又は許可がされていません。"), MsgBox::vbCritical, kMailTitle, this);
    return false;
}

// Composes a text only for the kinds of address that are usable, leaving the other subject and
// body empty, then hands all four texts to the route chosen by OutlookMode. The result decides
// whether pbMail_Click records the send: false means no log line, no date and no history.
bool fCustMatch::SendCustomerMail() {
    const CurrentCustomerRecord& c = CurrentCustomer;
    const bool pwIssue = m_chkPwIssue->isChecked();
    // The password checkbox changes two things: the template action (8 instead of 1) and the
    // header, which is the customer's name with 様 and a line break for a password mail and empty
    // otherwise.
    const int action = pwIssue ? 8 : 1;
    const QString header = pwIssue ? m_txName->text() + QStringLiteral("様\r\n") : QString();
    QString pcSubject, pcBody, phoneSubject, phoneBody;
    if (!mMail::UsableAddresses(c.Email, c.EmailCheck).isEmpty())
        mMail::ChooseTemplateSign(action, 1, pcSubject, pcBody, QString(), header, true, false, -1, -1, false, false);
    if (!mMail::UsableAddresses(c.PhEmail, c.PhEmailCheck).isEmpty())
        mMail::ChooseTemplateSign(action, 2, phoneSubject, phoneBody, QString(), header, true, false, -1, -1, false,
                                  false);
    switch (ConfigSetting.OutlookMode) {
    case 0:
        return SendMapiMail(pcSubject, pcBody, phoneSubject, phoneBody);
    case 1:
        // The mail program cannot tell whether the user sent the mails.
        return mMail::MailWentOut({mMail::MakeOutlookMail(mMail::CustomerMailInfo(c), pcSubject, pcBody, phoneSubject,
                                                          phoneBody, false, false, {}, -1, false, {}, {}, false, false,
                                                          false, this)
                                       ? mMail::MailHandOver::Unknown
                                       : mMail::MailHandOver::Failed},
                                  this);
    case 2:
        return mMail::OpenMailSendToCust(mMail::CustomerMailInfo(c), pcSubject, pcBody, phoneSubject, phoneBody, false, {}, -1, false);
    // Any other mode sends nothing and shows no box here; the caller treats it like a failed send.
    default:
        return false;
    }
}

// The PC mail, then the mobile mail, each to its usable addresses through the desktop
// mail program (cMailOutlook keeps plain addresses only); true when either went out.
// A PC hand-over that fails has shown its one error box and ends the route (false): no
// mobile mail follows it, so the send is not recorded. (The desktop mail program reports
// no cancel of its compose window.)
bool fCustMatch::SendMapiMail(const QString& pcSubject, const QString& pcBody, const QString& phoneSubject,
                              const QString& phoneBody, const QStringList& pcFiles, const QStringList& phoneFiles) {
    const CurrentCustomerRecord& c = CurrentCustomer;
    // A failed PC hand-over ends the send after its box: no mobile mail follows.
    QList<mMail::MailHandOver> handOvers;
    const QStringList pc = mMail::UsableAddresses(c.Email, c.EmailCheck);
    if (!pc.isEmpty()) {
        handOvers << mMail::HandToMailProgram(pc, pcSubject, pcBody, this, pcFiles);
        if (handOvers.last() == mMail::MailHandOver::Failed)
            return false;
    }
    const QStringList phone = mMail::UsableAddresses(c.PhEmail, c.PhEmailCheck);
    if (!phone.isEmpty())
        handOvers << mMail::HandToMailProgram(phone, phoneSubject, phoneBody, this, phoneFiles);
    // The list holds zero to two results, PC before mobile. A failed mobile hand-over does not
    // return early like a PC one; it is judged here together with the PC result.
    return mMail::MailWentOut(handOvers, this);
}

// Checks the addresses, sends, and only then writes the log, the last mail date and the customer
// history, in that order.
void fCustMatch::pbMail_Click() {
    if (!CheckMailAddress())
        return;
    // A mail program may leave the process in another folder: the program folder is
    // made current again once the mail is done with.
    if (!SendCustomerMail()) {
        AppEnv::makeAppFolderCurrent();
        return;
    }
    // Set before the date and history are written, so it stays true even if that recording fails.
    mailsMade = true;
    mLogData::Write(QStringLiteral("メール送信"), QStringLiteral("顧客カルテ"), QStringLiteral("物件マッチング"),
                        QStringLiteral("物件なし"), QStringLiteral("顧客No-") + m_txKyakuNo->text(), m_txName->text());
    const std::int32_t custNo = CurrentCustomer.CustNo;
    try {
        // Kind 0 is the mail date, for which the schedule rules ignore the property numbers, hence
        // the empty string. True means the customer's row is gone: the mail has already been
        // handed over, but no history line is added.
        if (UpdateLastSentDate(0, custNo, QString())) {
            MsgBox::show(QStringLiteral("顧客番号 : ") + QString::number(custNo) + QStringLiteral("は既に削除されています。"),
                         MsgBox::vbCritical, kMailTitle, this);
            return;
        }
        const QDateTime now = Clock::now();
        SysLib::AddCustomerHistory(custNo, now.toString(QStringLiteral("yy/MM/dd HH:mm ")) +
                                               (m_chkPwIssue->isChecked() ? QStringLiteral("パスワード発行") : QString()) +
                                               QStringLiteral("メール送信"));
    } catch (const std::exception& e) {
        // The date and the history are separate writes without a common transaction here: if the
        // history fails, a date already written stays.
        showError(e, {.title = kMailTitle, .procedure = QStringLiteral("fCustMatch.pbMail_Click"), .parent = this});
    }
    AppEnv::makeAppFolderCurrent();
}

// The kind is the index into this table, so the order is fixed by the callers: pbMail_Click passes
// 0 for mail and recordFax passes 7 for FAX. A kind outside 0 to 7, such as -1 or 8, gives an
// empty name, which the callers test for. A new column belongs at the end, with the bound raised
// to match.
QString fCustMatch::LastSentDateColumn(int kind) {
    static const char16_t* const columns[] = {u"最終メール送信日", u"最終帯送信日", u"最終写真送信日", u"最終原紙送信日",
                                              u"最終間取送信日",   u"最終図面送信日", u"最終地図送信日", u"最終FAX送信日"};
    return kind >= 0 && kind < 8 ? QString::fromUtf16(columns[kind]) : QString();
}

// Joins the two halves for callers without a transaction of their own; recordFax calls them
// separately so that its commit falls between them. Returns true when the customer is missing, and
// then no rule is applied.
bool fCustMatch::UpdateLastSentDate(int kind, std::int32_t custNo, const QString& numbers) {
    if (writeLastSentDate(kind, custNo))
        return true;
    applyLastSentDateRules(kind, custNo, numbers);
    return false;
}

// A kind without a column stamps nothing, but a missing customer is still told and the
// customer list still marked out of date.
bool fCustMatch::writeLastSentDate(int kind, std::int32_t custNo) {
    const QString column = LastSentDateColumn(kind);
    const QString table = StoreTables::name(QStringLiteral("顧客マスタ"));
    ldb::Database db;
    bool missing = false;
    try {
        mShellKt::OpenMainDatabase(db);
        // The row is looked up first, even when there is no column to stamp, because the return
        // value depends on whether the customer exists.
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 顧客番号 FROM ") + table + QStringLiteral(" WHERE 顧客番号=?"),
                                             ldb::RecordsetKind::Snapshot, 0, {custNo});
        missing = rs.eof();
        rs.close();
        // Only the column name is joined into the text, and it comes from the fixed table above;
        // the values are bound. The stamp is a day without a time, so a second send on the same
        // day writes the same value.
        if (!missing && !column.isEmpty())
            db.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + column + QStringLiteral("=? WHERE 顧客番号=?"),
                       {Clock::today().toString(QStringLiteral("yyyy/MM/dd")), custNo});
        mShellKt::CloseObjects(db);
    } catch (...) {
        mShellKt::CloseObjects(db);
        throw;
    }
    // Reached only when nothing threw, so a failed write leaves the reload flag as it was.
    if (!missing)
        gblnCustListReload = true;
    return missing;
}

// Hands the stamped column's name to the schedule rules as the event that happened. The flag is
// only ever raised here: a later call that makes no schedule does not clear an earlier true.
void fCustMatch::applyLastSentDateRules(int kind, std::int32_t custNo, const QString& numbers) {
    const QString column = LastSentDateColumn(kind);
    if (column.isEmpty())
        return;
    if (IScheduleRules::instance().ScheduleRuleApply(0, QString::number(custNo), m_txName->text(), false, column,
                                                     kind == 0 ? QString() : numbers))
        schedulesMade = true;
}
