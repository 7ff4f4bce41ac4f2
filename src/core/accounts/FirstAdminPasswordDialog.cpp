/*
 * Asks twice for a new administrator password in a modal window and hands the clear text to the
 * caller, storing nothing itself. ShowDlg resets the state through Form_Load and runs the event
 * loop; the OK and cancel handlers set m_result and m_new before they close the window, and
 * ShowDlg reads them afterwards. A pair that breaks the rule leaves the window open, with the
 * focus on the box to correct.
 */
#include "core/accounts/FirstAdminPasswordDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "core/accounts/PasswordBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/controls/EscapeKey.h"

namespace {
const QString kTitle = QStringLiteral("管理用パスワード設定");
}

FirstAdminPasswordDialog::FirstAdminPasswordDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FirstAdminPasswordDialog"));
    setWindowTitle(kTitle);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("管理用パスワードが設定されていません。\n"
                                              "ユーザー管理画面を開くための管理用パスワードを設定してください。"),
                               this),
                    0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("新しいパスワード"), this), 1, 0);
    m_new1 = new VbTextBox(QStringLiteral("txtNewCode"), this);
    PasswordBox::setup(m_new1, 100);
    grid->addWidget(m_new1, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("新しいパスワード（確認用）"), this), 2, 0);
    m_new2 = new VbTextBox(QStringLiteral("txtNewCode2"), this);
    PasswordBox::setup(m_new2, 100);
    grid->addWidget(m_new2, 2, 1, 1, 2);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOk"));
    m_ok->setDefault(true); // Enter in a password box is OK
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    EscapeKey::setCancel(m_cancel);  // Esc clicks it
    grid->addWidget(m_ok, 3, 1);
    grid->addWidget(m_cancel, 3, 2);
    connect(m_ok, &QPushButton::clicked, this, &FirstAdminPasswordDialog::cmdOk_Click);
    connect(m_cancel, &QPushButton::clicked, this, &FirstAdminPasswordDialog::cmdCancel_Click);
    // The filter sees single key presses; cmdOk_Click still checks the whole text against the same
    // rule.
    for (VbTextBox* box : {m_new1, m_new2})
        PasswordBox::acceptPasswordCharacters(box);
}

// On a cancel the caller's password text stays untouched. The member copy is emptied in both
// cases, so newPassword() is empty once this returns.
short FirstAdminPasswordDialog::ShowDlg(QString& password) {
    Form_Load();
    exec();
    if (m_result == 0)
        password = m_new;
    m_new.clear();
    return m_result;
}

// Starting from -1 makes every close without a good OK count as cancelled, also when the same
// object is shown again.
void FirstAdminPasswordDialog::Form_Load() {
    m_new.clear();
    m_result = -1;
    m_new1->clear();
    m_new2->clear();
    VbControl::setFocus(m_new1);
}

void FirstAdminPasswordDialog::cmdOk_Click() {
    auto fail = [&](const QString& message, VbTextBox* focus) {
        MsgBox::show(message, MsgBox::vbCritical, kTitle, this);
        VbControl::setFocus(focus);
    };
    VbTextBox* back = nullptr;
    if (const QString error = PasswordBox::checkNewPair(m_new1, m_new2, back); !error.isEmpty())
        return fail(error, back);
    // The text must be taken before the boxes are cleared, or m_new would be empty.
    m_new = m_new1->text();
    m_new1->clear();
    m_new2->clear();
    m_result = 0;
    done(QDialog::Accepted);
}

void FirstAdminPasswordDialog::cmdCancel_Click() {
    m_new1->clear();
    m_new2->clear();
    m_result = -1;
    done(QDialog::Rejected);
}

// QDialog calls this for Esc and the window's close button, so they clear the boxes too. The
// handler ends with done(); calling reject() there would recurse.
void FirstAdminPasswordDialog::reject() { cmdCancel_Click(); }
