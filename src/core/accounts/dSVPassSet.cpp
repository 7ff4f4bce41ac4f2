#include "core/accounts/dSVPassSet.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "core/syslib/SysLib_windows.h"
#include "core/accounts/PasswordBox.h"
#include "core/accounts/StoredPassword.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "ui/FormIcon.h"

dSVPassSet::dSVPassSet(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dSVPassSet"));
    FormIcon::set(*this);
    setWindowTitle(QStringLiteral("パスワード変更"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    auto* grid = new QGridLayout(this);
    const QString labels[] = {QStringLiteral("現在のパスワード"), QStringLiteral("新しいパスワード"),
                              QStringLiteral("新しいパスワード（確認用）")};
    const QString names[] = {QStringLiteral("txtOldCode"), QStringLiteral("txtNewCode"), QStringLiteral("txtNewCode2")};
    VbTextBox* boxes[3];
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(new QLabel(labels[i], this), i, 0);
        boxes[i] = new VbTextBox(names[i], this);
        PasswordBox::setup(boxes[i], 100);
        grid->addWidget(boxes[i], i, 1, 1, 2);
    }
    m_old = boxes[0];
    m_new1 = boxes[1];
    m_new2 = boxes[2];
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOk"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    grid->addWidget(m_ok, 3, 1);
    grid->addWidget(m_cancel, 3, 2);
    connect(m_ok, &QPushButton::clicked, this, &dSVPassSet::cmdOk_Click);
    connect(m_cancel, &QPushButton::clicked, this, &dSVPassSet::cmdCancel_Click);
    for (VbTextBox* b : boxes)
        attach(b);
    m_tabs.setTargetForm(this);
    m_tabs.DisableTabs();
    for (QWidget* w : std::initializer_list<QWidget*>{m_old, m_new1, m_new2, m_ok, m_cancel})
        m_tabs.AddTab(w);
}

void dSVPassSet::attach(VbTextBox* box) {
    // The current password is asked as at every question, so that one set elsewhere
    // with other symbols can still be typed. A new one takes the dialog's narrower set,
    // which every question takes too; the filter sees typed keys only, so a pasted "'"
    // or "|" is removed after the change.
    void (*const filter)(int&) = box == m_old ? &PasswordBox::filterKey : &PasswordBox::filterChangeDialogKey;
    if (box != m_old)
        PasswordBox::dropQuoteAndBar(box);
    connect(box, &VbTextBox::KeyPress, this, [filter](int& key) {
        filter(key);
        if (key == 13)
            key = 0;
    });
    connect(box, &VbTextBox::KeyDown, this, [this, box](int& key, int& shift) {
        if (key != 13)
            return;
        if (box == m_new2 && !(shift & 1)) {
            key = 0;
            cmdOk_Click();
            return;
        }
        m_tabs.EnterFocus(box, key, shift);
    });
}

short dSVPassSet::ShowDlg(QString& password, const QString& title) {
    Form_Load(password, title);
    SysLib::CentreOnScreen(this);
    exec();
    if (m_result == 0)
        password = m_new;
    m_new.clear();
    return m_result;
}

void dSVPassSet::Form_Load(const QString& stored, const QString& title) {
    m_stored = stored;
    m_new.clear();
    m_result = -1;
    setWindowTitle(title);
    for (VbTextBox* b : {m_old, m_new1, m_new2})
        b->clear();
    VbControl::setFocus(m_old);
}

void dSVPassSet::cmdOk_Click() {
    const QString title = windowTitle();
    auto fail = [&](const QString& message, VbTextBox* focus) {
        MsgBox::show(message, MsgBox::vbCritical, title, this);
        VbControl::setFocus(focus);
    };
    if (m_old->text().isEmpty())
        return fail(QStringLiteral("現在のパスワードを入力してください。"), m_old);
    if (m_stored.isEmpty() || !StoredPassword::matches(m_stored, m_old->text())) {
        m_old->clear();
        return fail(QStringLiteral("パスワードが間違っています。確認してください。"), m_old);
    }
    VbTextBox* back = nullptr;
    if (const QString error = PasswordBox::checkNewPair(m_new1, m_new2, back, PasswordBox::isChangeDialogCharacter);
        !error.isEmpty())
        return fail(error, back);
    if (MsgBox::show(QStringLiteral("このパスワードに変更してもよろしいですか？"),
                     MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2, title, this)
        != MsgBox::vbYes)
        return;
    m_new = m_new1->text();
    for (VbTextBox* b : {m_old, m_new1, m_new2})
        b->clear();
    m_result = 0;
    done(QDialog::Accepted);
}

void dSVPassSet::cmdCancel_Click() {
    for (VbTextBox* b : {m_old, m_new1, m_new2})
        b->clear();
    m_result = -1;
    done(QDialog::Rejected);
}

void dSVPassSet::reject() { cmdCancel_Click(); }
