#include "core/accounts/dPassSet.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "core/accounts/KeyPicture.h"
#include "core/accounts/PasswordBox.h"
#include "core/accounts/StoredPassword.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/controls/EscapeKey.h"

namespace {
const QString kErrorTitle = QStringLiteral("パスワードエラー");
const QString kBlanks = QStringLiteral("        ");
} // namespace

dPassSet& dPassSet::instance() {
    static QPointer<dPassSet> s_instance;
    if (!s_instance)
        s_instance = new dPassSet();
    return *s_instance;
}

dPassSet::dPassSet(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dPassSet"));
    setWindowTitle(QStringLiteral("パスワード変更"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setWindowIcon(QIcon(KeyPicture::pixmap(32)));
    auto* grid = new QGridLayout(this);
    auto* oldLabel = new QLabel(QStringLiteral("古いパスワード"), this);
    oldLabel->setObjectName(QStringLiteral("lbOldCode"));
    auto* newLabel = new QLabel(QStringLiteral("新しいパスワード"), this);
    newLabel->setObjectName(QStringLiteral("lbNewCode"));
    m_old = new VbTextBox(QStringLiteral("txtOldCode"), this);
    m_newBox = new VbTextBox(QStringLiteral("txtNewCode"), this);
    for (VbTextBox* box : {m_old, m_newBox}) {
        PasswordBox::setup(box, 20);
        PasswordBox::acceptPrintableAsciiOnly(box);
        VbControl::setBackColor(box, VbControl::bgr(255, 255, 0));
        box->setMinimumWidth(180);
    }
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOk"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    EscapeKey::setCancel(m_cancel);  // Esc clicks it
    grid->addWidget(oldLabel, 0, 0);
    grid->addWidget(m_old, 0, 1);
    grid->addWidget(m_ok, 0, 2);
    grid->addWidget(newLabel, 1, 0);
    grid->addWidget(m_newBox, 1, 1);
    grid->addWidget(m_cancel, 1, 2);
    setTabOrder(m_old, m_newBox);
    setTabOrder(m_newBox, m_ok);
    setTabOrder(m_ok, m_cancel);

    connect(m_ok, &QPushButton::clicked, this, &dPassSet::cmdOk_Click);
    connect(m_cancel, &QPushButton::clicked, this, &dPassSet::cmdCancel_Click);
    for (VbTextBox* box : {m_old, m_newBox}) {
        connect(box, &VbTextBox::KeyDown, this, [this, box](int& key, int&) {
            if (key == 13) {
                key = 0;
                if (box == m_old)
                    VbControl::setFocus(m_newBox);
                else
                    cmdOk_Click();
            } else if (key == 27) {
                // The password box keeps control characters to itself: Esc is Cancel here.
                key = 0;
                cmdCancel_Click();
            }
        });
    }
}

QString dPassSet::ShowDlg(const QString& current, LegacyUpgrade upgrade) {
    Form_Load(current, std::move(upgrade));
    exec();
    const QString answer = value();
    m_current.clear();
    m_new.clear();
    m_upgrade = {};
    return answer;
}

void dPassSet::Form_Load(const QString& current, LegacyUpgrade upgrade) {
    m_current = current;
    m_new.clear();
    m_upgrade = std::move(upgrade);
    m_confirmed = false;
    m_old->clear();
    m_newBox->clear();
    VbControl::setFocus(m_old);
}

void dPassSet::cmdOk_Click() {
    const QString typedNew = m_newBox->text();
    if (m_kind == 1 && typedNew.trimmed().isEmpty()) {
        MsgBox::show(QStringLiteral("パスワードを空で登録する事はできません！") + kBlanks + QStringLiteral("\n再入力してください。"),
                     MsgBox::vbCritical, kErrorTitle, this);
        return;
    }
    bool legacy = false;
    if (!StoredPassword::matches(m_current, m_old->text(), &legacy)) {
        MsgBox::show(QStringLiteral("古いパスワードが間違っています。") + kBlanks + QStringLiteral("\n再入力してください。"),
                     MsgBox::vbCritical, kErrorTitle, this);
        m_old->clear();
        m_newBox->clear();
        m_new.clear();
        VbControl::setFocus(m_old);
        return;
    }
    if (legacy && m_upgrade)
        m_upgrade(StoredPassword::hash(m_old->text()));
    // An empty new password is the explicit "no password" choice (the owner's was refused above).
    m_new = StoredPassword::hash(typedNew);
    finish(true);
}

void dPassSet::cmdCancel_Click() { finish(false); }

void dPassSet::finish(bool confirmed) {
    m_old->clear();
    m_newBox->clear();
    m_confirmed = confirmed;
    done(confirmed ? QDialog::Accepted : QDialog::Rejected);
}

void dPassSet::reject() { cmdCancel_Click(); }
