// fAgentMastEx: the property mail to agents behind pbMailSend ("業者メール").
//
// The run checks the recipients and the selected properties of the current list, then
// hands one mail over: the text or HTML property mail (the property block from
// IAgentPropertyMail), a password notice (客付 only, no properties) or the source-sheet
// mail (the slot-0 image of every selected property attached, in list order). On the
// 元付 and オーナー tabs the agent on show is the only recipient; on the 客付 tab the
// office itself is To and the agents go as Bcc only, so that no agent sees another.
// After a hand-over the send dates are stamped and both lists are refilled.
//
// Routes 0 and 1 hand the mail to the desktop's composer through cMailOutlook; a
// composer that could not be started counts as not handed over (no send date). Route
// 2 opens the compose window "fMailSend" modally. The process's current directory is
// never changed here.

#include <QAbstractButton>
#include <QApplication>
#include <QScopeGuard>

#include "agent/GyosyaListState.h"
#include "agent/IAgentMailDocs.h"
#include "agent/IAgentPropertyMail.h"
#include "agent/fAgentMastEx.h"
#include "core/config/ConfigSetting.h"
#include "core/config/cImageObject.h"
#include "core/dialogs/MessageWindow.h"
#include "core/dialogs/dProgressBox.h"
#include "core/shellkt/mShellKt_text.h"
#include "mail/cMailOutlook.h"
#include "mail/fMailSendRequest.h"
#include "mail/mMail_outlook.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "property/search/cSQLEstBuilder.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "ui/WaitPointer.h"
#include "platform/text/HtmlEscape.h"

namespace {

// Error number that SendByMailClient ends on without showing a message.
constexpr int kCancelledInMailProgram = 32001;

QString title() { return QStringLiteral("メール送信"); }

const QString kStartingMailer = QStringLiteral("メールソフトを起動中．．．しばらくお待ちください");

// A property number as the list holds it; 0 when the cell is no number.
qint64 cellNumber(const QString& text) {
    // Zero serves as "no number" for the callers, so negative values fall to it as well: " 45 "
    // gives 45, "-5", "12a" and an empty cell give 0.
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok && n > 0 ? n : 0;
}

// Restores the cursor and, when asked, the register's enabled state at the end of a run.
class RunGuard {
public:
    // Shows the wait pointer for as long as the guard lives. It keeps a plain pointer, so the
    // window must outlive it.
    explicit RunGuard(QWidget* window) : m_window(window) {}
    ~RunGuard() {
        if (m_reenable)
            m_window->setEnabled(true);
    }
    // Asked for separately, so a run that stops during the checks leaves the window's enabled
    // state alone.
    void disableWindow() {
        m_window->setEnabled(false);
        m_reenable = true;
    }

private:
    WaitPointer m_wait;
    QWidget* m_window;
    bool m_reenable = false;
};

} // namespace

// Index of the pressed option: 0 attaches source sheets, 1 sends the property mail, 2 goes without
// properties. With none pressed it is 1.
int fAgentMastEx::MailKind() const {
    for (int i = 0; i < 3; ++i)
        if (ctl<QAbstractButton>(QStringLiteral("optGyoMail"), i)->isChecked())
            return i;
    return 1;
}

// Number of the template group for ChooseAgentTemplate. On kind 1 it is 12 for mail kind 2 and 7
// for the rest; kind 2 gives 13 and kind 0 gives 6, whatever the mail kind.
int fAgentMastEx::MailTemplateAction() const {
    if (CurrentKind == 1)
        return MailKind() == 2 ? 12 : 7;
    return CurrentKind == 2 ? 13 : 6;
}

// Recipients of the Bcc line. When the form was opened for one agent the address comes from the
// form, otherwise from the rows marked ■. Empty addresses are not filtered here: pbMailSend_Click
// has already taken the mark off such rows.
QStringList fAgentMastEx::MarkedAgentAddresses() const {
    QStringList out;
    if (OpenMode != 0) {
        out << ctl<VbTextBox>(QStringLiteral("txtEmail"), 0)->text();
        return out;
    }
    FlexGrid* grid = m_gyosyaGrid;
    const int mark = grid->ColIndex(QStringLiteral("選択"));
    const int mail = grid->ColIndex(QStringLiteral("業者Email"));
    // ColIndex gives a negative value for a missing column, and the loop then does not run.
    for (int row = 1; mark >= 0 && mail >= 0 && row < grid->Rows(); ++row)
        if (grid->TextMatrix(row, mark) == u"■")
            out << grid->TextMatrix(row, mail);
    return out;
}

// Numbers of the marked rows from top to bottom. It reads the marks as they stand, so it must run
// after the checks that take marks away; a cell without a number is left out.
QList<qint64> fAgentMastEx::CollectMailBukken() const {
    QList<qint64> out;
    FlexGrid* grid = bukkenGrid(CurrentKind);
    const int col = grid->ColIndex(QStringLiteral("物件番号"));
    for (int row = 1; col >= 0 && row < grid->Rows(); ++row)
        if (isBukkenMarked(grid, row))
            if (const qint64 n = cellNumber(grid->TextMatrix(row, col)); n > 0)
                out << n;
    return out;
}

// Checks the recipients first, then the properties, and hands the mail over only when both are
// left with something to send. The checks take marks off rows that cannot be used, and those marks
// stay off when the run stops.
void fAgentMastEx::pbMailSend_Click() {
    ctl<QWidget>(QStringLiteral("ssfFax"))->hide();
    CloseMailSrch();
    FlexGrid* list = bukkenGrid(CurrentKind);
    FlexGrid* agents = m_gyosyaGrid;
    if (list->Rows() <= 1) {
        MsgBox::show(QStringLiteral("送信する物件データがありません！！"), MsgBox::vbCritical, title(), this);
        return;
    }
    if (agents->Rows() <= 1) {
        MsgBox::show(QStringLiteral("送信する業者がありません！！"), MsgBox::vbCritical, title(), this);
        return;
    }
    // Lives to the end of the method, so each return below also gives the pointer back.
    RunGuard run(this);
    const int kind = MailKind();
    const bool tenantSide = CurrentKind == 1;
    const bool oneAgent = OpenMode != 0;
    // Unchecking fires the ribbon's toggled signal and with it RbnAllGyousya_Click(false); a
    // ribbon that is already up is left alone.
    const auto releaseAllAgents = [this] {
        auto* all = ctl<QAbstractButton>(QStringLiteral("RbnAllGyousya"));
        if (all->isChecked())
            all->setChecked(false);
    };

    // ---- recipients ----
    if ((!tenantSide || oneAgent) && ctl<VbTextBox>(QStringLiteral("txtEmail"), 0)->text().isEmpty()) {
        MsgBox::show(QStringLiteral("メールアドレスが未設定です！！"), MsgBox::vbCritical, title(), this);
        return;
    }
    // Two passes over the agent list: the first takes the mark off agents without an address, the
    // second counts what is left. Three marked agents, one with a blank address, give a count of
    // 2. With a single agent both are skipped and the count is 1, as its address was tested above.
    if (tenantSide) {
        const int mark = agents->ColIndex(QStringLiteral("選択"));
        const int mail = agents->ColIndex(QStringLiteral("業者Email"));
        int count = oneAgent ? 1 : 0;
        if (!oneAgent && mark >= 0) {
            dProgressBox::instance().OpenWindow(this, QStringLiteral("アドレスチェック中・・・"), agents->Rows() - 1,
                                                title());
            for (int row = 1; row < agents->Rows(); ++row) {
                // The loop holds the GUI thread, so without this the progress window would not
                // repaint. The same goes for the loops below.
                QCoreApplication::processEvents();
                if (agents->TextMatrix(row, mark) == u"■" &&
                    (mail < 0 || agents->TextMatrix(row, mail).trimmed().isEmpty()))
                    agents->setTextMatrix(row, mark, QStringLiteral("□"));
                dProgressBox::instance().ShowWindow(row);
            }
            dProgressBox::instance().CloseWindow();
        }
        dProgressBox::instance().OpenWindow(this, QStringLiteral("送信業者チェック中・・・"), agents->Rows() - 1,
                                            title());
        for (int row = 1; !oneAgent && mark >= 0 && row < agents->Rows(); ++row) {
            QCoreApplication::processEvents();
            count += agents->TextMatrix(row, mark) == u"■" ? 1 : 0;
            dProgressBox::instance().ShowWindow(row);
        }
        dProgressBox::instance().CloseWindow();
        if (count == 0) {
            MsgBox::show(QStringLiteral("送信する業者を選択してください！！"), MsgBox::vbCritical, title(), this);
            releaseAllAgents();
            return;
        }
    }

    // ---- properties ----
    QStringList attachments;
    QList<qint64> numbers;
    // Mail kind 2 carries no properties: the whole block is skipped, and numbers and attachments
    // stay empty.
    if (kind != 2) {
        const int select = list->ColIndex(QStringLiteral("選択"));
        const int numberCol = list->ColIndex(QStringLiteral("物件番号"));
        const int codeCol = list->ColIndex(QStringLiteral("物件コード"));
        // Decides just whether the message names a property by its code or its number; the check
        // itself works with the number.
        const bool byCode = ConfigSetting.BCodeMode != 0;
        const QString caption = byCode ? QStringLiteral("物件コード") : QStringLiteral("物件番号");
        dProgressBox::instance().OpenWindow(this, QStringLiteral("物件検索中・・・"), list->Rows() - 1,
                                            QStringLiteral("物件有無"));
        for (int row = 1; select >= 0 && row < list->Rows(); ++row) {
            QCoreApplication::processEvents();
            if (isBukkenMarked(list, row)) {
                const QString numberText = numberCol < 0 ? QString() : list->TextMatrix(row, numberCol);
                const qint64 n = cellNumber(numberText);
                qint16 bunrui = 0;
                qint16 syubetu = 0;
                QString checked;
                bool published = false;
                // A true result from GetBukkenStatus is treated as deleted. The range tests come
                // first because the number is cut to 32 bits for the call: 3000000000 is above
                // INT32_MAX, 2147483647, and would arrive as a different property.
                if (n <= 0 || n > INT32_MAX || GetBukkenStatus(qint32(n), bunrui, checked, published, syubetu)) {
                    const QString value =
                        byCode && codeCol >= 0 ? list->TextMatrix(row, codeCol) : numberText;
                    // The progress window gives way to the message; ShowWindow below brings it
                    // back with the next step.
                    dProgressBox::instance().HideWindow();
                    MsgBox::show(caption + u'：' + value + QStringLiteral("は「削除」されています！！"),
                                 MsgBox::vbCritical, title(), this);
                    // Property rows are unmarked with "0", while the agent list uses □ and ■.
                    list->setTextMatrix(row, select, QStringLiteral("0"));
                }
            }
            dProgressBox::instance().ShowWindow(row);
        }
        dProgressBox::instance().CloseWindow();
        // Counted again, because the pass above may have taken off the last mark.
        if (CountSelectedBukken() == 0) {
            MsgBox::show(QStringLiteral("送信する物件を選択してください！！"), MsgBox::vbCritical, title(), this);
            ResetAllSendRibbon();
            return;
        }
        // A second pass over the marks that are left: a property without a source sheet loses its
        // mark, the others add their image path in list order.
        if (kind == 0) {
            const int classCol = list->ColIndex(QStringLiteral("物件分類"));
            dProgressBox::instance().OpenWindow(this, QStringLiteral("原紙データ検索中・・・"), list->Rows() - 1,
                                                QStringLiteral("原紙有無"));
            for (int row = 1; row < list->Rows(); ++row) {
                QCoreApplication::processEvents();
                if (isBukkenMarked(list, row)) {
                    // The cast loses nothing here, as the first pass has unmarked rows whose
                    // number is missing or above INT32_MAX.
                    const auto n = qint32(cellNumber(list->TextMatrix(row, numberCol)));
                    // A missing class column or a negative class number becomes class 0.
                    const int c = std::max(0, classCol < 0 ? 0 : GetClassNo(list->DisplayText(row, classCol)));
                    if (ImageObject().Check(n, 0, c, PublishFlag::No, 0))
                        list->setTextMatrix(row, select, QStringLiteral("0"));
                    else
                        attachments << ImageObject().ImagePath(n, 0, c, PublishFlag::No, 0);
                }
                dProgressBox::instance().ShowWindow(row);
            }
            dProgressBox::instance().CloseWindow();
            if (CountSelectedBukken() == 0) {
                MsgBox::show(QStringLiteral("原紙が登録されている物件を選択してください！！"), MsgBox::vbCritical,
                             title(), this);
                ResetAllSendRibbon();
                return;
            }
        }
        // Read only now, so that properties dropped by either pass are not in the mail.
        numbers = CollectMailBukken();
    }

    // ---- hand-over ----
    if (agents->Row() >= 1 && InputMode == 2)
        GyosyaListRow = agents->Row();
    // The senders answer the other way round from what one expects: true means not handed over.
    // The HTML mail needs entry 1 of cmbMailType and mail kind 1; the notice goes through the text
    // sender even when HTML is chosen.
    bool notHanded = true;
    if (kind == 0)
        notHanded = SendGenshiMail(attachments);
    else if (ctl<VbComboBox>(QStringLiteral("cmbMailType"))->listIndex() == 1 && kind != 2)
        notHanded = SendBukkenHtmlMail(numbers);
    else
        notHanded = SendBukkenTextMail(numbers);
    AppEnv::makeAppFolderCurrent();  // whatever the result: the mail program may have moved it
    // Without a hand-over no date is stamped, and marks and lists stay as they are for another
    // try.
    if (notHanded)
        return;

    // ---- after the hand-over ----
    run.disableWindow();
    // The order matters: dates are stamped before the lists are filled again, so the fresh rows
    // can show them, and the grid's layout is saved before its refill.
    SetSendDates(1);
    SaveGyosyaGridLayout();
    GyosyaList_Get(GyosyaListQuery);
    // The refilled list may be shorter than before, so the remembered row is tested against the
    // new count.
    if (GyosyaListRow >= 1 && GyosyaListRow < agents->Rows())
        agents->setTopRow(GyosyaListRow);
    const QString no = ctl<VbTextBox>(QStringLiteral("txtGyosyaNo"))->text().trimmed();
    // On these kinds the mail went to the agent on show, whose row is found again by number, as
    // the refill may have moved it.
    if (CurrentKind == 0 || CurrentKind == 2) {
        SelectGyosyaRow(no);
        ToggleGyosyaSelect();
    }
    ReloadPropertyList(no);
    if (!no.isEmpty()) {
        setStatusPanelText(2, GetSendDateText(no));
        ReloadMail();
    }
    releaseAllAgents();
    ResetAllSendRibbon();
    // Enabled here already, ahead of the guard's end, before the window is put behind the others.
    setEnabled(true);
    lower();
}

// ---- the three senders ----

bool fAgentMastEx::SendBukkenTextMail(const QList<qint64>& numbers) {
    // Stays empty for the notice on kind 1, which has no property block. The inner block ends the
    // start notice and the wait pointer before the template choice, where the user is asked.
    QString preset;
    {
        // the notice stays while the property block is made
        RunGuard wait(this);
        MessageWindow::show(kStartingMailer, title(), 8);
        // Closes the notice on leaving the block, also when making the text throws.
        const auto closeNotice = qScopeGuard([] { MessageWindow::close(); });
        // The block's type is 4 plus the kind: 4, 5 or 6 for kinds 0, 1 and 2.
        if (!(CurrentKind == 1 && MailKind() == 2))
            preset = IAgentPropertyMail::instance().MakeText(numbers, 4 + CurrentKind);
    }
    const bool agentMode = CurrentKind != 1;
    if (agentMode)
        SetMailRecipient(0);
    QString subject;
    QString body;
    // Subject and body come back through the last two arguments; the preset goes in as the
    // property text to start from.
    IAgentMailDocs::instance().ChooseAgentTemplate(MailTemplateAction(), preset, agentMode, subject, body);
    if (ConfigSetting.OutlookMode == 2)
        return SendByOwnMailer(subject, body, false, {});
    return SendByMailClient(subject, body, 0, false, {});
}

bool fAgentMastEx::SendBukkenHtmlMail(const QList<qint64>& numbers) {
    const bool agentMode = CurrentKind != 1;
    QString page;
    {
        RunGuard wait(this);
        MessageWindow::show(kStartingMailer, title(), 8);
        const auto closeNotice = qScopeGuard([] { MessageWindow::close(); });
        // The agent's address goes into the page only when there is one recipient; on kind 1,
        // where many agents receive the same page, it is left empty.
        page = IAgentPropertyMail::instance().MakeHtml(
            numbers, 4 + CurrentKind, agentMode ? ctl<VbTextBox>(QStringLiteral("txtEmail"), 0)->text() : QString());
    }
    if (agentMode)
        SetMailRecipient(0);
    QString subject;
    QString body;
    IAgentMailDocs::instance().ChooseAgentTemplate(MailTemplateAction(), QString(), agentMode, subject, body);
    // Asked for after MakeHtml has run, so that the path belongs to the page just made.
    const QString pageFile = IAgentPropertyMail::instance().PageFile();
    // The page travels in three ways. Mode 1 puts it into the mail body with the template text
    // below it; mode 2 and the default pass the template text as body and the page as a file.
    switch (ConfigSetting.OutlookMode) {
    case 1:
        // Only the template text goes through HtmlLines: it is plain text, while the page is
        // already HTML and would show its tags if escaped.
        return SendByMailClient(subject, page + QStringLiteral("<br>") + HtmlEscape::HtmlLines(body), 1, false, {});
    case 2:
        return SendByOwnMailer(subject, body, true, {pageFile});
    default:
        return SendByMailClient(subject, body, 1, true, {pageFile});
    }
}

// Sends the images gathered by the check pass with a template text. No preset is passed, as the
// properties are in the attachments, and the body stays plain text on the mail client route.
bool fAgentMastEx::SendGenshiMail(const QStringList& paths) {
    QString subject;
    QString body;
    IAgentMailDocs::instance().ChooseAgentTemplate(MailTemplateAction(), QString(), false, subject, body);
    if (ConfigSetting.OutlookMode == 2)
        return SendByOwnMailer(subject, body, true, paths);
    return SendByMailClient(subject, body, 0, true, paths);
}

// ---- the hand-over ----

void fAgentMastEx::ShowMailSendError(const AppError& error) {
    MsgBox::show(QStringLiteral("メール送信エラー\r\nErrNo : %1 %2").arg(error.number()).arg(error.description()),
                 MsgBox::vbCritical, title(), this);
}

// Builds the mail for the desktop's composer. Returns true when it was not handed over, like the
// other senders; errors are shown here and do not reach the caller.
bool fAgentMastEx::SendByMailClient(const QString& subject, const QString& body, int bodyType, bool attach,
                                    const QStringList& paths) {
    try {
        cMailOutlook mail;
        if (CurrentKind == 1) {
            mail.AddToRecip(QString(), ConfigSetting.Email, ConfigSetting.Company);
            for (const QString& address : MarkedAgentAddresses())
                mail.AddBccRecip(QString(), address, QString());
        } else {
            mail.AddToRecip(QString(), ctl<VbTextBox>(QStringLiteral("txtEmail"), 0)->text(), QString());
        }
        mail.setSubject(subject);
        mail.setBodyType(bodyType);
        mail.setBody(body);
        if (attach)
            for (const QString& path : paths)
                if (!path.isEmpty())
                    mail.AddAttachment(QString(), path);
        mail.setOutlookType(ConfigSetting.OutlookMode == 1 ? 1 : 0);
        // The composer reports its own failure; a mail it never received is not sent.
        // One it received may still be closed unsent there: the user says whether it
        // went out before the send dates are stamped.
        if (mail.Send(this) != cMailOutlook::Route::MailProgram)
            return true;
        // Turned round to fit that meaning: when the user confirms that the mail went out,
        // MailWentOut is true and the result is false.
        return !mMail::MailWentOut({mMail::MailHandOver::Unknown}, this);
    } catch (const AppError& error) {
        if (error.number() == kCancelledInMailProgram)
            return false;
        ShowMailSendError(error);
        return true;
    }
}

// Fills a request for the program's own compose window and waits until it is closed. True means
// that nothing was sent.
bool fAgentMastEx::SendByOwnMailer(const QString& subject, const QString& body, bool attach,
                                   const QStringList& paths) {
    try {
        fMailSendRequest request;
        request.Mode = 0;
        // Subject and addresses are single-line fields of a mail header, where a line break would
        // end the field early; the body keeps its line breaks.
        request.Subject = mShellKt::RemoveNewLines(subject, true);
        if (CurrentKind == 1) {
            // Builds the usual form of a display name followed by the address in angle brackets.
            request.ToList = mShellKt::RemoveNewLines(ConfigSetting.Company, true) + QStringLiteral(" <") +
                             mShellKt::RemoveNewLines(ConfigSetting.Email, true) + u'>';
            QStringList bcc;
            for (const QString& address : MarkedAgentAddresses())
                bcc << mShellKt::RemoveNewLines(address, true);
            request.BccList = bcc.join(u';');
        } else {
            request.ToList = mShellKt::RemoveNewLines(ctl<VbTextBox>(QStringLiteral("txtEmail"), 0)->text(), true);
        }
        request.Body = body;
        if (attach)
            for (const QString& path : paths)
                if (!path.isEmpty())
                    request.AttachmentList << path;
        // The request carries the paths twice, as a list and joined by semicolons; joining after
        // the loop keeps the two equal.
        request.Attachments = request.AttachmentList.join(u';');
        request.Modal = true;
        bool sent = false;
        // The window reports through a pointer to this local variable, so the request must stay
        // modal: the variable is gone once the method returns.
        request.Sent = &sent;
        QWidget* window = nullptr;
        // A window that cannot be opened is turned into an AppError, which the handler below shows
        // and answers with true, so no send date is stamped.
        if (!WindowRegistry::open(FeatureRequest{.menu = this}, request, window))
            throw AppError(429, QStringLiteral("メール作成画面を開けません。"));
        // Stays true when the user closes the window without sending, since the flag starts as
        // false.
        return !sent;
    } catch (const AppError& error) {
        ShowMailSendError(error);
        return true;
    }
}
