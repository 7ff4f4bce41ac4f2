// fCustSrch: the bulk-mail page's guards: the sender-lock watch (tmrSenderlock, which
// only reads the lock files), the batch-size box txtMailSendMax, the mail-mode ribbons
// and the send-mode options; pbAllSend starts the run (fCustSrch_bulkmail.cpp).

#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include "core/shellkt/mShellKt_text.h"
#include "customer/search/cAllSendReport.h"
#include "customer/search/fCustSrch.h"
#include "mail/cEachSenderChecker.h"
#include "mail/cSenderChecker.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbKeys.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbConvert.h"

// Looks at the two senders in a fixed order and reports the first one in use, so when both are
// busy the text names 自動帯送信. Either pointer may be null when the caller wants the answer alone; on
// false neither text is touched.
bool fCustSrch::SenderBusy(QString* title, QString* message) const {
    cSenderChecker& sender = cSenderChecker::instance();
    // The name is filled in before the lock files are asked about, and a name already set is kept.
    if (sender.UserName().isEmpty())
        sender.setUserName(WindowsUserName());
    cEachSenderChecker& each = cEachSenderChecker::instance();
    if (each.UserName().isEmpty())
        each.setUserName(WindowsUserName());
    // FileArraival is asked only after FileExists has said yes.
    if (sender.FileExists(0) && sender.FileArraival(0)) {
        if (title)
            *title = QStringLiteral("自動帯送信");
        if (message)
            *message = u'「' + sender.FileUseName(0) + QStringLiteral("」のユーザーが自動帯送信を利用中です。\n送信中は一括メール送信を利用できません。");
        return true;
    }
    if (each.FileExists() && each.FileArraival()) {
        if (title)
            *title = QStringLiteral("一通送信");
        if (message)
            *message = u'「' + each.FileUseName() + QStringLiteral("」のユーザーが一通送信アプリを利用中です。\n送信中は一括メール送信を利用できません。");
        return true;
    }
    return false;
}

void fCustSrch::tmrSenderlock_Timer() {
    // Stopped during the check, so the next interval starts after the files have been read. It
    // starts again only while m_loaded holds, which lets the watch end with the window.
    m_tmrSenderlock->stop();
    const bool busy = SenderBusy(nullptr, nullptr);
    ctl(QStringLiteral("pbAllSend"))->setEnabled(!busy);
    ctl(QStringLiteral("txtMailSendMax"))->setEnabled(!busy);
    if (m_loaded)
        m_tmrSenderlock->start();
}

void fCustSrch::txtMailSendMax_Check() {
    auto* box = ctl<VbTextBox>(QStringLiteral("txtMailSendMax"));
    const double v = VbConvert::Val(box->text());
    // An empty box counts as 0 and is refused. After "301" the message appears and the last
    // accepted number returns to the box.
    if (!(v > 0 && v <= 300)) {
        MsgBox::show(QStringLiteral("1～300の範囲内で設定してください"), MsgBox::vbCritical, QStringLiteral("入力桁エラー"), this);
        box->setText(QString::number(m_lastMailMax));
    }
    // Read from the box again: after a refusal it holds the restored number, so the remembered
    // value does not change.
    m_lastMailMax = int(VbConvert::Val(box->text()));
}

// To be called once for a window: a second call would connect each handler again, and one click
// would then run pbAllSend_Click twice.
void fCustSrch::wireMailPage() {
    m_allSendReport = std::make_unique<cAllSendReport>(ctl<QTextEdit>(QStringLiteral("rtxtResult")));
    connect(ctl<QPushButton>(QStringLiteral("pbAllSend")), &QPushButton::clicked, this, [this] { pbAllSend_Click(); });
    connect(m_tmrSenderlock, &QTimer::timeout, this, [this] { tmrSenderlock_Timer(); });
    auto* max = ctl<VbTextBox>(QStringLiteral("txtMailSendMax"));
    // Change also covers text that arrives without key presses, such as a paste, which the
    // KeyPress filter does not see.
    connect(max, &VbTextBox::Change, this, [max] { mShellKt::StripForbiddenChars(max, 3); });
    connect(max, &VbTextBox::KeyPress, this, [](int& key) {
        // Setting key to 0 drops the key. Backspace, Tab and Return pass, or the box could not be
        // edited or left from the keyboard.
        if (!(key >= '0' && key <= '9') && key != VbKeys::AsciiBack && key != VbKeys::vbKeyTab && key != VbKeys::AsciiReturn)
            key = 0;
    });
    connect(max, &VbTextBox::KeyDown, this, [this](int& code, int&) {
        if (code == VbKeys::vbKeyReturn)
            txtMailSendMax_Check();
    });
    connect(max, &VbTextBox::LostFocus, this, [this] { txtMailSendMax_Check(); });
    for (int i = 0; i < 3; ++i) {
        auto* ribbon = ctl<QToolButton>(QStringLiteral("rbnMailMode"), i);
        connect(ribbon, &QToolButton::toggled, this, [ribbon](bool on) { VbControl::setBackColor(ribbon, on ? 0xC0C0FF : 0xC0FFC0); });
        // toggled reports changes only, so the colour of the unpressed state is set once here.
        VbControl::setBackColor(ribbon, 0xC0FFC0);
    }
    for (int i = 0; i < 2; ++i)
        connect(ctl<QRadioButton>(QStringLiteral("chkAllToOrBcc"), i), &QRadioButton::toggled, this, [this, i](bool on) {
            // A change of choice signals both buttons, the one going off and the one going on;
            // only the latter decides. Choice 0 enables the result text, choice 1 disables it.
            if (on)
                ctl(QStringLiteral("rtxtResult"))->setEnabled(i == 0);
        });
}
