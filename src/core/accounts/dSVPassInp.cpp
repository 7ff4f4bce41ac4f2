#include "core/accounts/dSVPassInp.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "core/syslib/SysLib_windows.h"
#include "core/accounts/PasswordBox.h"
#include "core/accounts/StoredPassword.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/VbError.h"
#include "ui/FormIcon.h"

namespace {
const QString kCaption = QStringLiteral("管理用パスワード入力");
}

dSVPassInp::dSVPassInp(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dSVPassInp"));
    FormIcon::set(*this);
    setWindowTitle(kCaption);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    auto* grid = new QGridLayout(this);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgIcon"));
    picture->setPixmap(MsgBox::iconPicture(MsgBox::IconQuestion));
    auto* label = new QLabel(QStringLiteral("管理用パスワードを入力してください"), this);
    label->setObjectName(QStringLiteral("lbMessage"));
    m_text = new VbTextBox(QStringLiteral("txtInputText"), this);
    // As long as the set dialog allows, so that every password it set can be typed.
    PasswordBox::setup(m_text, 100);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOk"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    grid->addWidget(picture, 0, 0);
    grid->addWidget(label, 0, 1);
    grid->addWidget(m_ok, 0, 2);
    grid->addWidget(m_cancel, 1, 2);
    grid->addWidget(m_text, 2, 0, 1, 3);
    connect(m_ok, &QPushButton::clicked, this, &dSVPassInp::cmdOk_Click);
    connect(m_cancel, &QPushButton::clicked, this, &dSVPassInp::cmdCancel_Click);
    connect(m_text, &VbTextBox::KeyDown, this, [this](int& key, int&) {
        if (key == 13) {
            key = 0;
            cmdOk_Click();
        }
    });
    // No key filter: a password stored in clear text by an older installation may hold
    // any character, and a wrong one fails as any wrong text does.
    connect(m_text, &VbTextBox::KeyPress, this, [](int& key) {
        if (key == 13)
            key = 0;
    });
}

short dSVPassInp::ShowDlg() {
    if (m_expected.isEmpty())
        throw VbError(17, VbError::describe(17), QStringLiteral("dSVPassInp.ShowDlg"));
    Form_Load();
    SysLib::CentreOnScreen(this);
    exec();
    return m_result;
}

void dSVPassInp::Form_Load() {
    m_result = -1;
    m_text->clear();
    VbControl::setFocus(m_text);
}

void dSVPassInp::cmdOk_Click() {
    const QString typed = m_text->text();
    if (typed.isEmpty()) {
        MsgBox::show(QStringLiteral("パスワードを入力してください。"), MsgBox::vbCritical, kCaption, this);
        VbControl::setFocus(m_text);
        return;
    }
    bool legacy = false;
    if (!StoredPassword::matches(m_expected, typed, &legacy)) {
        MsgBox::show(QStringLiteral("パスワードが間違っています。"), MsgBox::vbCritical, kCaption, this);
        m_text->clear();
        VbControl::setFocus(m_text);
        return;
    }
    if (legacy && m_upgrade)
        m_upgrade(typed);
    m_text->clear();
    m_result = 0;
    done(QDialog::Accepted);
}

void dSVPassInp::cmdCancel_Click() {
    m_text->clear();
    m_result = -1;
    done(QDialog::Rejected);
}

void dSVPassInp::reject() { cmdCancel_Click(); }
