// fCustMast: the mail tab's commands (the filter ribbons, the search clear, the mail
// search window, a found mail marked read, opening the selected mails), the two send
// buttons with the hand-over to the chosen mail program and what is recorded after
// it, and the built-in mailer's button.
//
// The default mail program and the Outlook route both hand the mail to the desktop's
// mail composer through cMailOutlook (xdg-email with an argument list, never a
// shell): it runs detached and cannot tell a sent mail from a cancelled one, so a
// started composer counts as sent. Only plain addresses reach its argument list.

#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>

#include "core/config/ConfigSetting.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/CurrentCustomer.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "mail/CustMailInfo.h"
#include "customer/register/CustPaneServices.h"
#include "customer/register/MailMastStart.h"
#include "customer/register/fCustMast.h"
#include "mail/cMailOutlook.h"
#include "mail/mMail_history.h"
#include "mail/mMail_outlook.h"
#include "mail/mMail_pictures.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "schedule/IScheduleRules.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

namespace {

// The two states of a mail ribbon: ssSelectMail_Click gives the first colour to the pressed one
// and the second to the other two.
constexpr unsigned kPressed = CustColour(0x80FFFF);
constexpr unsigned kReleased = CustColour(0xFCFA9C);

// The usable addresses (not empty, send flag 1) of a kind.
QStringList usableAddresses(const CurrentCustomerRecord& c, int kind) {
    // Kind 1 pairs the phone addresses with their own send flags; any other kind falls to the
    // ordinary addresses, so only 1 has to be told apart here.
    return kind == 1 ? mMail::UsableAddresses(c.PhEmail, c.PhEmailCheck)
                     : mMail::UsableAddresses(c.Email, c.EmailCheck);
}

} // namespace

// An address handed to the mail composer as an argument (cMailOutlook's test).
bool fCustMast::IsPlainMailAddress(const QString& address) { return cMailOutlook::IsPlainMailAddress(address); }

const ImageList& fCustMast::mailImages() const { return mMail::MailPictures(); }

// ---------------------------------------------------------------- list

void fCustMast::ssSelectMail_Click(int index, bool value) {
    // A click that releases a ribbon carries false and must not refill the list.
    if (!value)
        return;
    // Painted before the customer test below, so the ribbons follow the click even when no
    // customer is loaded.
    for (int i = 0; i < 3; ++i)
        VbControl::setBackColor(ctl<QWidget>(QStringLiteral("ssSelectMail"), i), i == index ? kPressed : kReleased);
    auto* list = ctl<FlexGrid>(QStringLiteral("VsMailList"));
    // A missing GOID column is the sign that the grid has no layout yet. It is made here, before
    // the PIN lookup, which needs the columns to be there.
    if (list->ColIndex(QStringLiteral("GOID")) < 0)
        mMail::SetupMailHistoryGrid(*list, mailImages());
    // PIN is hidden for ribbon 2 and comes back with ribbon 0 or 1, so it has to be set on each
    // change and not just once.
    if (const int pin = list->ColIndex(QStringLiteral("PIN")); pin >= 0)
        list->setColHidden(pin, index == 2);
    const QString no = ctl<VbTextBox>(QStringLiteral("TxKyakuNo"))->text();
    if (no.isEmpty())
        return;
    // The caption of the pressed ribbon is itself an argument of the query, so a new caption on
    // the button also changes what the service is asked for.
    const QString t = ICustPaneServices::instance().MakeMailHistoryList(
        no, *list, mailImages(), ctl<VbTextBox>(QStringLiteral("txtSearch"))->text(),
        ctl<VbComboBox>(QStringLiteral("cmbSearchWay"))->text(), ctl<QToolButton>(QStringLiteral("ssSelectMail"), index)->text(),
        QStringLiteral("受信日時"), QStringLiteral("DESC"), 0);
    // The list is filled in either case; while gblnReadData is set only the status text is held
    // back.
    if (!gblnReadData)
        setStatusPanelText(1, t);
}

void fCustMast::pbMailSearchClear_Click() {
    if (ctl<VbTextBox>(QStringLiteral("TxKyakuNo"))->text().isEmpty())
        return;
    // setChecked moves the pressed state and, through toggled, the colour, but it does not emit
    // clicked, so it does not refill the list by itself.
    ctl<QToolButton>(QStringLiteral("ssSelectMail"), 0)->setChecked(true);
    ctl<VbTextBox>(QStringLiteral("txtSearch"))->setText(QString());
    ctl<VbComboBox>(QStringLiteral("cmbSearchWay"))->setListIndex(0);
    // Called last because it reads the search text and the search way from the fields reset just
    // above.
    ssSelectMail_Click(0, true);
}

void fCustMast::pbMailSearch_Click() {
    const QString no = ctl<VbTextBox>(QStringLiteral("TxKyakuNo"))->text();
    if (no.isEmpty())
        return;
    // A search window still open may stand for an earlier customer, so it is closed before one is
    // opened for the number now shown.
    ICustPaneServices::instance().CloseMailSearch();
    ICustPaneServices::instance().OpenMailSearch(this, no);
}

// Looks the mail up by the goid kept as row data, then changes the look of that row and renews the
// count. The result is true for a found mail and an empty QVariant otherwise.
QVariant fCustMast::SrchForm_change(const QString& goid, const QString& custNo, const QString& folder) {
    Q_UNUSED(custNo);
    Q_UNUSED(folder);
    auto* list = ctl<FlexGrid>(QStringLiteral("VsMailList"));
    int row = -1;
    for (int r = 0; r < list->Rows(); ++r)
        if (list->RowData(r).toString() == goid) {
            row = r;
            break;
        }
    // The scan starts at the header, so a hit on row 0 is no mail and is turned away together with
    // the -1 of no hit.
    if (row <= 0)
        return {};
    for (int c = 0; c < list->Cols(); ++c)
        list->setCellFontBold(row, c, false);
    const int no = list->ColIndex(QStringLiteral("No"));
    // Without a No column the opened picture goes to column 0.
    list->setCellPicture(row, no >= 0 ? no : 0, mailImages().picture(QStringLiteral("OPEN_MAIL")));
    // The count follows the pressed ribbon: its index is the kind, and 2 stands when neither 0 nor
    // 1 is checked.
    int kind = 2;
    if (ctl<QToolButton>(QStringLiteral("ssSelectMail"), 0)->isChecked())
        kind = 0;
    else if (ctl<QToolButton>(QStringLiteral("ssSelectMail"), 1)->isChecked())
        kind = 1;
    const QString t = ICustPaneServices::instance().GetMailHistoryCount(
        ctl<VbTextBox>(QStringLiteral("TxKyakuNo"))->text(), QString(), QStringLiteral("OR"), kind, 0);
    if (!gblnReadData)
        setStatusPanelText(1, t);
    return true;
}

void fCustMast::mnu_mail_open_Click() {
    auto* list = ctl<FlexGrid>(QStringLiteral("VsMailList"));
    const QList<int> rows = list->SelectedRows();
    // The limit refuses the whole selection: ten rows pass, eleven open nothing. A selected header
    // row counts here too, since it is skipped only in the loop.
    if (rows.size() >= 11) {
        MsgBox::show(QStringLiteral("選択しているメールの数が多過ぎます。\r\n10個以下にしてください。"), MsgBox::vbExclamation,
                     QStringLiteral("複数Open限界"), this);
        return;
    }
    bool changed = false;
    int opened = 0;
    for (const int r : rows) {
        if (r <= 0)
            continue;
        // The call must stay on the left of the ||. With changed in front, the first true would
        // stop the remaining mails from being opened. The last argument is the number of mails
        // handled before this one: 0, 1, 2 and so on.
        changed = ICustPaneServices::instance().OpenHistoryMail(*list, mailImages(), r, opened) || changed;
        ++opened;
    }
    // When no call reported a change, the mail window and the status count are left alone.
    if (!changed)
        return;
    ICustPaneServices::instance().RefreshMailMast();
    setStatusPanelText(1, ICustPaneServices::instance().GetMailHistoryCount(
                              ctl<VbTextBox>(QStringLiteral("TxKyakuNo"))->text(),
                              ctl<VbTextBox>(QStringLiteral("txtSearch"))->text(),
                              ctl<VbComboBox>(QStringLiteral("cmbSearchWay"))->text(), 0, 0));
}

// ---------------------------------------------------------------- sending

void fCustMast::pbMailSend_Click(int kind) {
    if (ctl<VbTextBox>(QStringLiteral("TxKyakuNo"))->text().isEmpty()) {
        MsgBox::show(QStringLiteral("顧客が選択されていません！！"), MsgBox::vbCritical, QStringLiteral("顧客未選択"), this);
        return;
    }
    CustMailSend(kind);
}

// Checks the addresses, hands the mail over and records it. Each stage runs only if the one before
// succeeded, so a refused mail leaves no send date or history line.
void fCustMast::CustMailSend(int kind) {
    // Must come first: the address test, CustMailOpen and recordMailSend read CurrentCustomer and
    // not the input fields.
    SetCurrentCustomer();
    if (usableAddresses(CurrentCustomer, kind).isEmpty()) {
        if (kind == 1)
            MsgBox::show(QStringLiteral("携帯用メールアドレスが空又は送信可のチェックが付いていません"), MsgBox::vbCritical,
                         QStringLiteral("携帯メール送信"), this);
        else
            MsgBox::show(QStringLiteral("メールアドレスが空又は送信可のチェックが付いていません"), MsgBox::vbCritical,
                         QStringLiteral("メール送信"), this);
        // The list of usable addresses is empty for two reasons, and the blinking input shows
        // which one holds. An address that is there but lacks its send flag points to the check
        // box; no address at all points to the address box.
        const auto& addresses = kind == 1 ? CurrentCustomer.PhEmail : CurrentCustomer.Email;
        bool filled = false;
        for (const QString& a : addresses)
            filled = filled || !a.isEmpty();
        if (filled)
            StartPicUp(ctl<QWidget>(kind == 1 ? QStringLiteral("ChkKeitai") : QStringLiteral("chkEmail")));
        else
            StartPicUp(ctl<QWidget>(kind == 1 ? QStringLiteral("cmbPhEmail") : QStringLiteral("cmbEmail")));
        return;
    }
    // A mail program may leave the process in another folder: the application folder is
    // made current again whatever the hand-over gave.
    const auto backHome = qScopeGuard([] { AppEnv::makeAppFolderCurrent(); });
    if (CustMailOpen(kind))
        recordMailSend();
}

// Lets the user choose the texts for the kind and picks the route by OutlookMode. True means the
// mail counts as sent and may be recorded.
bool fCustMast::CustMailOpen(int kind) {
    QString pcSubject, pcBody, phoneSubject, phoneBody;
    // Only the subject and body of the asked kind are filled; the other pair goes on empty, and
    // the routes below choose by the same kind.
    if (!usableAddresses(CurrentCustomer, kind).isEmpty()) {
        if (kind == 0)
            ICustPaneServices::instance().ChooseTemplateSign(1, pcSubject, pcBody);
        else if (kind == 1)
            ICustPaneServices::instance().ChooseTemplateSign(2, phoneSubject, phoneBody);
    }
    // Modes 0 and 1 share one route and mode 2 has its own send window. Any other value sends
    // nothing and gives false, so CustMailSend records nothing.
    switch (ConfigSetting.OutlookMode) {
    case 0:
    case 1:
        return MapiMailSend(CurrentCustomer, pcSubject, pcBody, phoneSubject, phoneBody, kind);
    case 2:
        return ICustPaneServices::instance().OpenMailSendToCust(mMail::CustomerMailInfo(CurrentCustomer), pcSubject,
                                                                pcBody, phoneSubject, phoneBody, kind);
    default:
        return false;
    }
}

bool fCustMast::MapiMailSend(const CurrentCustomerRecord& customer, const QString& pcSubject, const QString& pcBody,
                             const QString& phoneSubject, const QString& phoneBody, int kind) {
    const QStringList usable = usableAddresses(customer, kind);
    // No message here, since CustMailSend has already reported this case before it comes this far.
    if (usable.isEmpty())
        return false;
    // One address that fails the plain test does not stop the others: of three usable ones with
    // one failing, two are handed over. The message below appears only when none is left.
    QStringList plain;
    for (const QString& a : usable)
        if (IsPlainMailAddress(a))
            plain << a;
    if (plain.isEmpty()) {
        MsgBox::show(QStringLiteral("メール送信エラー\r\n送信できるメールアドレスがありません。"), MsgBox::vbCritical,
                     QStringLiteral("メール送信"), this);
        return false;
    }
    // All addresses go out in a single hand-over, so the list given to MailWentOut holds exactly
    // one result.
    return mMail::MailWentOut({mMail::HandToMailProgram(plain, kind == 1 ? phoneSubject : pcSubject,
                                                        kind == 1 ? phoneBody : pcBody, this)},
                              this);
}

// The last send date and the history line in one write, then the list flag, the mail
// pane, the rules waiting for a mail send and the history list.
bool fCustMast::recordMailSend() {
    const std::int32_t custNo = CurrentCustomer.CustNo;
    // One clock reading serves both the date column and the history line, so the two cannot fall
    // on different days around midnight.
    const QDateTime now = Clock::now();
    const QString line = now.toString(QStringLiteral("yy/MM/dd")) + u' ' + now.toString(QStringLiteral("HH:mm")) +
                         QStringLiteral(" メール送信");
    const QString table = StoreTables::name(QStringLiteral("顧客マスタ"));
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        // The history is read, extended and written back whole. Both steps stand in one
        // transaction, because a line added by another writer in between would be overwritten.
        ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 接客履歴 FROM ") + table + QStringLiteral(" WHERE 顧客番号=?"),
                                             ldb::RecordsetKind::Snapshot, 0, {custNo});
        // A customer without a row is no error: the update is skipped and the steps after the
        // commit still run.
        const bool found = !rs.eof();
        const QString history = found ? rs[u"接客履歴"].text() : QString();
        rs.close();
        if (found)
            db.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET 最終メール送信日=?, 接客履歴=? WHERE 顧客番号=?"),
                       {now.date().toString(QStringLiteral("yyyy/MM/dd")), line + QStringLiteral("\r\n") + history, custNo});
        tx.commit();
        mShellKt::CloseObjects(db);
    } catch (const std::exception& e) {
        // The recordset and the transaction were declared inside the try block, so they are
        // already destroyed when the database is closed here.
        mShellKt::CloseObjects(db);
        showError(e, {.title = QStringLiteral("メール送信"), .procedure = QStringLiteral("fCustMast.CustMailSend"), .parent = this});
        return false;
    }
    // Reached only after the commit, so the reloads below see the new date and history line.
    gblnCustListReload = true;
    ReloadMail();
    // The rules come after the stored send date. If they throw, the error is shown, the date and
    // history line stay, and created remains false, so only the calendar refresh is left out.
    bool created = false;
    try {
        created = IScheduleRules::instance().ScheduleRuleApply(0, QString::number(custNo), CurrentCustomer.CustName, false,
                                                               QStringLiteral("最終メール送信日"), QString());
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("エラー情報"), .procedure = QStringLiteral("fCustMast.CustMailSend"), .parent = this});
    }
    RcpHtyLstSet();
    if (created) {
        const QDate today = Clock::today();
        MakeSchedulDisp(today.toString(QStringLiteral("yyyy")), today.toString(QStringLiteral("MM")));
        SchedulRecordRefresh();
    }
    return true;
}

void fCustMast::StartPicUp(QWidget* control) {
    // Leaves before the send buttons are disabled: without a blink no timer would run to enable
    // them again.
    if (control == nullptr)
        return;
    // A new blink lets go of the one before (which paints its input back).
    m_picUp = std::make_unique<cPicUp>();
    m_picUp->SetItem(control);
    // Counting from zero gives a restarted blink its full length: seven steps of 350 ms, so the
    // send buttons are off for about 2.5 seconds.
    m_picUpTicks = 0;
    ctl<QWidget>(QStringLiteral("pbMailSend"))->setEnabled(false);
    ctl<QWidget>(QStringLiteral("pbPhMailSend"))->setEnabled(false);
    m_timPicUp->start();
}

void fCustMast::pbReceveMail_Click() {
    QWidget* window = nullptr;
    if (!WindowRegistry::open(FeatureRequest{.menu = this}, MailMastStartValues(), window))
        setStatusPanelText(1, WindowRegistry::unavailableText(QStringLiteral("KeltoMailer")));
}
