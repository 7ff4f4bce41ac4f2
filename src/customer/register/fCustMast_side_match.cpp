// fCustMast: the matching start, the wish choice panel and the current customer.

#include <QTabBar>

#include "core/config/CurrentRecipient.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/CurrentCustomer.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/mShellKt_text.h"
#include "customer/register/fCustMast.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/mVSFlex.h"
#include "ui/WindowRegistry.h"
#include "matching/window/fCustMatchRequest.h"

#include <QStatusBar>
#include <memory>

// Hands the customer on screen over to the matching window. SetCurrentCustomer copies the input
// controls into the shared CurrentCustomer record and the mail keys of CurrentRecipient.
// pbMatch_Click calls it first, then builds its request from the same controls, that record and
// the wish array HopeMatch, and hides the register while the other window is opened. If that
// window does not open, the register is shown again. SSpbHope_Click toggles the choice panel
// SSFrChoiceHope.
void fCustMast::SetCurrentCustomer() {
    auto text = [this](const QString& name) { return ctl<VbTextBox>(name)->text(); };
    CurrentCustomerRecord& c = CurrentCustomer;
    bool ok = false;
    const qlonglong no = text(QStringLiteral("TxKyakuNo")).trimmed().toLongLong(&ok);
    // Text that is no whole number, a negative number or one above 2147483647 gives 0, so the cast
    // cannot wrap: "12a" and "2147483648" both end as 0.
    c.CustNo = ok && no >= 0 && no <= 0x7FFFFFFF ? std::int32_t(no) : 0;
    c.CustName = text(QStringLiteral("TxKyaku"));
    for (int i = 0; i < 3; ++i) {
        c.Email[std::size_t(i)] = mShellKt::RemoveNewLines(ctl<VbTextBox>(QStringLiteral("txtEmail"), i)->text(), true);
        c.EmailCheck[std::size_t(i)] = std::int16_t(ctl<VbCheckBox>(QStringLiteral("chkEmailCheck"), i)->value());
    }
    for (int i = 0; i < 3; ++i) {
        c.PhEmail[std::size_t(i)] = mShellKt::RemoveNewLines(ctl<VbTextBox>(QStringLiteral("txtPhEmail"), i)->text(), true);
        c.PhEmailCheck[std::size_t(i)] = std::int16_t(ctl<VbCheckBox>(QStringLiteral("chkPhEmailCheck"), i)->value());
    }
    c.Memo = ctl<VbTextArea>(QStringLiteral("TxMemo"))->text();
    c.Tanto = ctl<VbComboBox>(QStringLiteral("cmbTanto"))->text();
    c.Rank = ctl<VbComboBox>(QStringLiteral("cmbRank"))->text();
    c.CustOffice = text(QStringLiteral("TxOffice"));
    c.CustSection = text(QStringLiteral("TxOnsPstNm"));
    c.CustPost = text(QStringLiteral("TxExecutive"));
    // The customer keys of the templates a mail from here is composed from.
    CurrentRecipient.CustName = c.CustName;
    CurrentRecipient.Tanto = c.Tanto;
    CurrentRecipient.CustOffice = c.CustOffice;
    CurrentRecipient.CustSection = c.CustSection;
    CurrentRecipient.CustPost = c.CustPost;
}

// Both the number and its tag must be filled, otherwise a message ends the command before anything
// is hidden. The Wishes pointer in the request has no owner and keeps nothing alive: HopeMatch,
// and so this register, has to outlive its use.
void fCustMast::pbMatch_Click() {
    ctl<QWidget>(QStringLiteral("VsIconHelp"))->hide();
    CloseMailSrch();
    CloseCheckWin();
    auto* no = ctl<VbTextBox>(QStringLiteral("TxKyakuNo"));
    if (no->tag().isEmpty() || no->text().isEmpty()) {
        MsgBox::show(QStringLiteral("顧客番号が未設定です！！"), MsgBox::vbCritical, QStringLiteral("顧客情報マッチング"), this);
        return;
    }
    // Tells the catch block whether hide() was reached; an error before it leaves the visible
    // register as it is.
    bool hidden = false;
    try {
        // Has to come before request.Customer is filled, because that is read from CurrentCustomer
        // and not from the controls.
        SetCurrentCustomer();
        fCustMatchRequest request;
        request.CustTel = ctl<VbTextBox>(QStringLiteral("txTel"))->text();
        request.CustFax = ctl<VbTextBox>(QStringLiteral("txFax"))->text();
        request.CustCode = ctl<VbTextBox>(QStringLiteral("txtCustCode"))->text();
        request.CustOffice = ctl<VbTextBox>(QStringLiteral("TxOffice"))->text();
        request.CustSection = ctl<VbTextBox>(QStringLiteral("TxOnsPstNm"))->text();
        request.CustListLoad = 0;
        for (int i = 0; i < 10; ++i)
            request.Matching[std::size_t(i)] = ctl<VbCheckBox>(QStringLiteral("CheckHope"), i)->value();
        // The wish shown is matched as it stands, without being stored.
        const int tab = shownHopeTab();
        // Tabs are numbered from 1 and the array from 0, so tab 3 is written to HopeMatch[2]. Tab
        // 11 has no wish and is passed over. Without this step the request would carry the shown
        // wish as it was before the latest typing.
        if (tab >= 1 && tab <= 10) {
            InputToCustMatch(HopeMatch[std::size_t(tab - 1)]);
            mVSFlex::StoreCursorPos(*m_vsCust, CustListPos, QStringLiteral("顧客番号"), QString(), 0);
        }
        // The window works on this register's wishes, not on a copy.
        request.Wishes = std::shared_ptr<WishArray>(std::shared_ptr<void>{}, &HopeMatch);
        const CurrentCustomerRecord& c = CurrentCustomer;
        request.Customer = MatchingCustomer{c.CustNo, c.CustName, c.Memo, c.Tanto, c.Rank};
        hide();
        hidden = true;
        QWidget* window = nullptr;
        if (!WindowRegistry::open(FeatureRequest{.menu = this, .syubetu = 0}, request, window)) {
            show();
            statusBar()->showMessage(WindowRegistry::unavailableText(QStringLiteral("マッチング")), 5000);
        }
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("マッチング処理準備エラー"),
                      .numberLabel = QStringLiteral("ErrNumer："),
                      .lineBreak = QString(),
                      .procedure = QStringLiteral("fCustMast.pbMatch_Click"),
                      .parent = this});
        // A register hidden for a window that did not open comes back.
        if (hidden)
            show();
    }
}

void fCustMast::SSpbHope_Click() {
    QWidget* frame = ctl<QWidget>(QStringLiteral("SSFrChoiceHope"));
    // The focus is moved out first; Qt would otherwise pass it to another widget by itself when a
    // focused control disappears with its frame.
    ctl<QWidget>(QStringLiteral("dmy"))->setFocus();
    // The direction is read from the frame itself, not from a flag, so the button stays right
    // after ssHope_Click has hidden the panel on a tab change.
    if (frame->isVisible()) {
        frame->lower();
        frame->hide();
    } else {
        frame->show();
        frame->raise();
    }
}
