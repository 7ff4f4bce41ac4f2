// fCustSrch: the bulk mail run of pbAllSend: the lock check, the marked rows and the
// question, the customers of each address kind collected from the result grid, the run
// (cAllSend: batches, routes, recording, report), the one-by-one sender, the operation
// log and the search again.

#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>

#include "core/config/ConfigSetting.h"
#include "core/log/ErrorInfo.h"
#include "core/log/mLogData.h"
#include "customer/search/cAllSend.h"
#include "customer/search/cAllSendReport.h"
#include "customer/search/fCustSrch.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"
#include "ui/grid/FlexGrid.h"

namespace {

const QString kTitle = QStringLiteral("顧客情報一括メール");

// The cell text without line breaks and surrounding blanks ("" for a missing column).
QString cellText(const FlexGrid& grid, int row, int col) {
    // A missing column arrives as a negative index, so callers can pass a column lookup on
    // unchecked.
    if (col < 0)
        return QString();
    QString t = grid.TextMatrix(row, col);
    // Line breaks are deleted, not turned into blanks, and go before the trim: "Ta\r\nro " comes
    // out as "Taro".
    t.remove(u'\r');
    t.remove(u'\n');
    return t.trimmed();
}

// A send mark is set when its cell's number value is -1 (a Boolean reads True too).
std::int16_t markOf(const FlexGrid& grid, int row, int col) {
    // The result is 1 for a set mark, not the cell's -1, so that the caller can add marks up. "-1"
    // and "true" give 1; "1", "0" and an empty cell give 0.
    if (col < 0)
        return 0;
    const QString t = grid.TextMatrix(row, col).trimmed();
    return (t.compare(u"True", Qt::CaseInsensitive) == 0 || VbConvert::Val(t) == -1) ? 1 : 0;
}

} // namespace

int fCustSrch::CountMarkedRows() const {
    // Row 0 is the header. This test comes before the one for the selection column, so an empty
    // result answers -1 even where that column is absent. With data rows but no such column the
    // method throws error 9 instead of answering 0, which would read as "nothing marked".
    if (m_vsCust->Rows() <= 1)
        return -1;
    if (!HasSelectColumn())
        throw VbError(9, VbError::describe(9), QStringLiteral("fCustSrch"));
    int count = 0;
    for (int r = 1; r < m_vsCust->Rows(); ++r)
        count += IsMarked(r) ? 1 : 0;
    return count;
}

// Builds one record per row that is marked in the selection column and also has at least one send
// mark of this kind, so the list can be shorter than CountMarkedRows. Only the fields of the
// requested kind are filled; the other kind's stay as CustMailInfo sets them up.
QList<CustMailInfo> fCustSrch::AllSendRows(int kind) const {
    const FlexGrid& g = *m_vsCust;
    const auto col = [&g](const char16_t* key) { return g.ColIndex(QString::fromUtf16(key)); };
    const int no = col(u"顧客番号"), name = col(u"氏名");
    const std::array<int, 3> address = kind == 0 ? std::array{col(u"Email"), col(u"Email2"), col(u"Email3")}
                                                 : std::array{col(u"携帯Email"), col(u"携帯Email2"), col(u"携帯Email3")};
    const std::array<int, 3> mark = kind == 0 ? std::array{col(u"Email送信"), col(u"Email送信2"), col(u"Email送信3")}
                                              : std::array{col(u"携帯送信"), col(u"携帯送信2"), col(u"携帯送信3")};
    QList<CustMailInfo> out;
    for (int r = 1; r < g.Rows(); ++r) {
        if (!IsMarked(r))
            continue;
        std::array<std::int16_t, 3> m{};
        for (int i = 0; i < 3; ++i)
            m[i] = markOf(g, r, mark[i]);
        // Marks 0, 1, 0 add up to 1 and keep the row; 0, 0, 0 drops it although the customer is
        // marked.
        if (m[0] + m[1] + m[2] == 0)
            continue;
        CustMailInfo c;
        c.CustNo = std::int32_t(VbConvert::Val(cellText(g, r, no)));
        c.Name = cellText(g, r, name);
        // These pointers lead into the local record c, which lets one loop fill either kind's
        // fields. The record is appended only after that loop, because the list takes a copy.
        std::array<QString*, 3> a = kind == 0 ? std::array{&c.Email, &c.Email2, &c.Email3}
                                              : std::array{&c.MobileEmail, &c.MobileEmail2, &c.MobileEmail3};
        std::array<std::int16_t*, 3> s = kind == 0 ? std::array{&c.EmailSend, &c.EmailSend2, &c.EmailSend3}
                                                   : std::array{&c.MobileSend, &c.MobileSend2, &c.MobileSend3};
        // Address and mark of a slot stay paired, and an address is copied even when its mark is
        // 0: the receiver has to look at the mark. An empty address with a set mark gets through
        // as well.
        for (int i = 0; i < 3; ++i) {
            *a[i] = cellText(g, r, address[i]);
            *s[i] = m[i];
        }
        out << c;
    }
    return out;
}

// Checks run from cheapest to final: sender lock, marked rows, the question. Then the PC and the
// mobile customers go through the same cAllSend object, one kind after the other, and their two
// counts decide whether the run is signed off, logged and followed by a new search.
void fCustSrch::pbAllSend_Click() {
    try {
        QString title, message;
        if (SenderBusy(&title, &message)) {
            MsgBox::show(message, MsgBox::vbExclamation, title, this);
            return;
        }
        const int marked = CountMarkedRows();
        if (marked <= 0) {
            MsgBox::show(marked < 0 ? QStringLiteral("送信するデータがありません！！") : QStringLiteral("送信する顧客を選択してください！！"),
                         MsgBox::vbCritical, kTitle, this);
            return;
        }
        if (MsgBox::show(QString::number(marked) + QStringLiteral("人の顧客に一括でメールを送ります。\nよろしいですか？"),
                         MsgBox::vbOKCancel | MsgBox::vbExclamation, kTitle, this) != MsgBox::vbOK)
            return;
        const int route = ConfigSetting.OutlookMode;
        auto* each = ctl<QRadioButton>(QStringLiteral("chkAllToOrBcc"), 1);
        // One mail per recipient needs route 2 as well as the checked button. isHidden is true
        // only for a button hidden itself, so a button on a tab page that is not in front still
        // counts.
        const bool perRecipient = route == 2 && !each->isHidden() && each->isChecked();
        cAllSend run({.Route = route,
                      .PerRecipient = perRecipient,
                      .PwIssue = ctl<VbCheckBox>(QStringLiteral("chkPwIssue"))->value() == 1,
                      .BatchSize = int(VbConvert::Val(ctl<VbTextBox>(QStringLiteral("txtMailSendMax"))->text())),
                      .Company = ConfigSetting.Company,
                      .OfficeEmail = ConfigSetting.Email,
                      .Owner = this},
                     *m_allSendReport);
        run.ResetAllSendTemplates();
        // Both flags start as cancelled, so a kind that the mail mode skips cannot start the
        // one-by-one sender below; only a run that came back not cancelled can.
        bool pcCancel = true, mobileCancel = true;
        int pc = 0, mobile = 0;
        // Mode button 2 leaves out the PC addresses and button 1 the mobile ones; with neither
        // checked both kinds run.
        if (!ctl<QToolButton>(QStringLiteral("rbnMailMode"), 2)->isChecked())
            pc = run.AllSendMarkedRows(AllSendRows(0), 0, pcCancel);
        if (!ctl<QToolButton>(QStringLiteral("rbnMailMode"), 1)->isChecked())
            mobile = run.AllSendMarkedRows(AllSendRows(1), 1, mobileCancel);
        if (perRecipient && (!pcCancel || !mobileCancel))
            cAllSend::StartEachSender();
        run.ResetAllSendTemplates();
        // A skipped kind keeps its count of 0, so this holds when no kind that ran counted
        // anything. The return leaves out sign-off, log entry and new search.
        if (pc == 0 && mobile == 0) {
            MsgBox::show(QStringLiteral("メールアドレスが未設定です！！"), MsgBox::vbCritical, kTitle, this);
            return;
        }
        run.SignOff();
        AppEnv::makeAppFolderCurrent();
        // The logged number is the count of marked rows put in the question, not pc or mobile: 12
        // marked rows are logged as 12 even if 3 of them have no send mark.
        if (!perRecipient)
            mLogData::Write(QStringLiteral("一括メール送信"), QStringLiteral("顧客カルテ"), QStringLiteral("顧客情報検索"),
                            QString::number(marked) + QStringLiteral("人分"));
        pbKensaku_Click();
    } catch (const std::exception& e) {
        // Qt does not support exceptions leaving a slot, so errors of the whole run, including
        // error 9 from CountMarkedRows, end here in a message.
        showError(e, {.title = QStringLiteral("一括メール送信エラー"), .procedure = QStringLiteral("fCustSrch.pbAllSend_Click")});
    }
}
