#include "core/accounts/fAccountUser.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "core/syslib/SysLib_windows.h"
#include "core/accounts/PasswordBox.h"
#include "core/accounts/StoredPassword.h"
#include "core/accounts/dSVPassSet.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "ui/grid/cItemStruct.h"

namespace {

const QString kTextChars = QStringLiteral("[!'|]");

QLabel* label(const QString& name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

} // namespace

fAccountUser::fAccountUser(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fAccountUser"));
    auto* grid = new QGridLayout(this);
    int row = 0;
    auto addRow = [&](QLabel* l, QWidget* w) {
        grid->addWidget(l, row, 0);
        grid->addWidget(w, row, 1, 1, 2);
        ++row;
    };
    m_login = new VbTextBox(QStringLiteral("txtLoginID"), this);
    addRow(label(QStringLiteral("lbLoginID"), QStringLiteral("ログイン名"), this), m_login);
    m_userName = new VbTextBox(QStringLiteral("txtUserName"), this);
    addRow(label(QStringLiteral("lbUserName"), QStringLiteral("ユーザー名(省略可)"), this), m_userName);
    m_password = new VbTextBox(QStringLiteral("txtPassword"), this);
    PasswordBox::setup(m_password, 100);
    addRow(label(QStringLiteral("lbPassword"), QStringLiteral("ログインパスワード"), this), m_password);
    m_password2 = new VbTextBox(QStringLiteral("txtPassword2"), this);
    PasswordBox::setup(m_password2, 100);
    m_lbPassword2 = label(QStringLiteral("lbPassword2"), QStringLiteral("ログインパスワード（確認用）"), this);
    addRow(m_lbPassword2, m_password2);
    m_store = new VbComboBox(QStringLiteral("cobStore"), this);
    addRow(label({}, QStringLiteral("所属する店舗(省略可)"), this), m_store);
    m_authority = new VbComboBox(QStringLiteral("cobAuthority"), this);
    for (VbComboBox* list : {m_store, m_authority})
        list->setExtendedUI(true);  // the down arrow opens the list
    addRow(label({}, QStringLiteral("権限"), this), m_authority);
    m_description = new VbTextBox(QStringLiteral("txtDescription"), this);
    addRow(label(QStringLiteral("lbMemo"), QStringLiteral("備考(省略可)"), this), m_description);

    auto* explain = new QGroupBox(QStringLiteral("説明"), this);
    auto* eg = new QGridLayout(explain);
    const char16_t* levels[][2] = {{u"管理者", u"制限はありません"},
                                  {u"物件＋顧客", u"物件と顧客の登録が可能な権限です"},
                                  {u"顧客のみ", u"顧客のみ登録が可能な権限です"},
                                  {u"閲覧のみ", u"物件および顧客の登録はできない権限です"},
                                  {u"物件のみ", u"物件のみが登録可能な権限です"}};
    for (int i = 0; i < 5; ++i) {
        eg->addWidget(new QLabel(QString::fromUtf16(levels[i][0]), explain), i, 0);
        eg->addWidget(new QLabel(QString::fromUtf16(levels[i][1]), explain), i, 1);
    }
    grid->addWidget(explain, row++, 0, 1, 3);

    m_changePassword = new QPushButton(QStringLiteral("ログインパスワード変更"), this);
    m_changePassword->setObjectName(QStringLiteral("pbPassword2"));
    grid->addWidget(m_changePassword, row++, 0, 1, 3);
    m_passwordChanged = new QGroupBox(this);
    m_passwordChanged->setObjectName(QStringLiteral("frPassword2"));
    auto* fg = new QGridLayout(m_passwordChanged);
    auto* icon = new QLabel(m_passwordChanged);
    icon->setPixmap(MsgBox::iconPicture(MsgBox::IconInformation));
    fg->addWidget(icon, 0, 0, 2, 1);
    fg->addWidget(new QLabel(QStringLiteral("変更パスワードは確定ボタンを押されるまでは保存されません"), m_passwordChanged), 0, 1);
    fg->addWidget(new QLabel(QStringLiteral("次回からのログインより有効になります"), m_passwordChanged), 1, 1);
    grid->addWidget(m_passwordChanged, row++, 0, 1, 3);
    m_ok = new QPushButton(QStringLiteral("作成"), this);
    m_ok->setObjectName(QStringLiteral("pbOk"));
    m_close = new QPushButton(QStringLiteral("閉じる"), this);
    m_close->setObjectName(QStringLiteral("pbClose"));
    grid->addWidget(m_ok, row, 1);
    grid->addWidget(m_close, row, 2);

    m_login->setMaxLength(100);
    m_userName->setMaxLength(100);
    m_description->setMaxLength(255);
    attachText(m_login, kTextChars);
    attachText(m_userName, kTextChars);
    attachText(m_description, kTextChars);
    attachPassword(m_password);
    attachPassword(m_password2);
    for (QWidget* w : std::initializer_list<QWidget*>{m_login, m_userName, m_password, m_password2, m_store,
                                                      m_authority, m_description})
        attachEnter(w);

    m_tabs.setTargetForm(this);
    m_tabs.DisableTabs();
    for (QWidget* w : std::initializer_list<QWidget*>{m_login, m_userName, m_password, m_password2, m_store,
                                                      m_authority, m_description, m_ok, m_close})
        m_tabs.AddTab(w);

    connect(m_ok, &QPushButton::clicked, this, &fAccountUser::pbOk_Click);
    connect(m_close, &QPushButton::clicked, this, &fAccountUser::pbClose_Click);
    connect(m_changePassword, &QPushButton::clicked, this, &fAccountUser::pbPassword2_Click);
    m_changer = [this](QString& password, const QString& title) {
        dSVPassSet dialog(this);
        return dialog.ShowDlg(password, title);
    };
}

void fAccountUser::attachText(VbTextBox* box, const QString& pattern) {
    connect(box, &VbTextBox::KeyPress, this, [this, box, pattern](int& key) {
        m_ascii.StyleReset();
        m_ascii.setText(box->text());
        m_ascii.setPressChar(pattern);
        m_ascii.KeyAsciiConv(key, true);
    });
    PasswordBox::dropQuoteAndBar(box);
}

// An account password is made of ASCII letters, digits and - / * + @ _ (the set of the
// password change dialog); every change drops the apostrophe and the vertical bar.
void fAccountUser::attachPassword(VbTextBox* box) {
    connect(box, &VbTextBox::KeyPress, this, [](int& key) {
        PasswordBox::filterChangeDialogKey(key);
        if (key == 13)
            key = 0;
    });
    PasswordBox::dropQuoteAndBar(box);
}

void fAccountUser::attachEnter(QWidget* control) {
    auto handler = [this, control](int& key, int& shift) {
        if (key == 13) {
            m_tabs.EnterFocus(control, key, shift);
            key = 0;
        }
    };
    if (auto* box = qobject_cast<VbTextBox*>(control))
        connect(box, &VbTextBox::KeyDown, this, handler);
    else if (auto* combo = qobject_cast<VbComboBox*>(control))
        connect(combo, &VbComboBox::KeyDown, this, handler);
}

int fAccountUser::ShowDlg(const cAccountUsers::Entry& entry, cAccountUsers* users, cItemStruct* names,
                          const QString& title) {
    Form_Load(entry, users, names, title);
    SysLib::CentreOnScreen(this);
    exec();
    return m_result;
}

void fAccountUser::Form_Load(const cAccountUsers::Entry& entry, cAccountUsers* users, cItemStruct* names,
                             const QString& title) {
    m_entry = entry;
    m_users = users;
    m_result = -1;
    m_hasNewPassword = false;
    m_newPassword.clear();
    m_editing = entry->Flags();
    setWindowTitle(title);

    m_authority->clear();
    m_store->clear();
    m_store->addItem(QString());
    if (names) {
        cGroupItems& groups = names->GroupItems();
        if (auto g = groups.findItem(0, QStringLiteral("1")))
            for (const auto& s : g->SubItems())
                m_authority->addItem(s->Name());
        if (auto g = groups.findItem(0, QStringLiteral("2")))
            for (const auto& s : g->SubItems())
                m_store->addItem(s->Name());
    }
    m_passwordChanged->hide();
    m_password->clear();
    m_password2->clear();
    m_authority->setEnabled(true);
    m_login->setText(entry->Name());
    if (!m_editing) {
        m_password->setEnabled(true);
        m_password2->setEnabled(true);
        m_password2->show();
        m_lbPassword2->show();
        m_changePassword->hide();
        m_ok->setText(QStringLiteral("作成"));
        m_userName->clear();
        m_description->clear();
        m_store->setListIndex(-1);
        m_authority->setListIndex(-1);
        bool anyAdmin = false;
        for (const auto& e : *users)
            anyAdmin |= e->Flags() && e->attrib() == 1;
        if (!anyAdmin) {
            m_authority->setListIndex(0);
            m_authority->setEnabled(false);
        }
    } else {
        m_password->setEnabled(false);
        m_password2->hide();
        m_lbPassword2->hide();
        m_changePassword->show();
        m_ok->setText(QStringLiteral("確定"));
        m_userName->setText(entry->UserName());
        m_description->setText(entry->Tag());
        m_store->setListIndex(entry->Using() >= 0 && entry->Using() < m_store->count() ? entry->Using() : 0);
        const int a = entry->attrib() - 1;
        m_authority->setListIndex(a >= 0 && a < m_authority->count() ? a : -1);
        int admins = 0;
        for (const auto& e : *users)
            admins += e->Flags() && e->attrib() == 1;
        if (entry->attrib() == 1 && admins < 2)
            m_authority->setEnabled(false);
    }
    VbControl::setFocus(m_login);
}

void fAccountUser::pbPassword2_Click() {
    if (!m_editing)
        return;
    QString password = m_hasNewPassword ? m_newPassword : m_entry->Password();
    if (m_changer(password, QStringLiteral("ログインパスワードの変更")) != 0)
        return;
    m_hasNewPassword = true;
    m_newPassword = password;
    m_password->setText(password);
    m_passwordChanged->show();
    MsgBox::show(QStringLiteral("ログインパスワードを変更しました。"), MsgBox::vbInformation, windowTitle(), this);
}

void fAccountUser::pbOk_Click() {
    const QString title = windowTitle();
    auto fail = [&](const QString& message, QWidget* focus) {
        MsgBox::show(message, MsgBox::vbCritical, title, this);
        if (focus)
            VbControl::setFocus(focus);
    };
    const QString login = m_login->text();
    if (login.isEmpty())
        return fail(QStringLiteral("ログイン名を入力してください。"), m_login);
    for (const auto& e : *m_users)
        if (e->Number() != m_entry->Number() && !e->Name().isEmpty()
            && e->Name().compare(login, Qt::CaseInsensitive) == 0)
            return fail(QStringLiteral("同じログイン名が既に存在します\n違う名前にして下さい"), nullptr);
    const bool newPassword = !m_editing || m_hasNewPassword;
    const QString password = m_editing ? m_newPassword : m_password->text();
    if (newPassword && password.isEmpty())
        return fail(QStringLiteral("パスワードを入力してください。"), m_password);
    if (!m_editing) {
        if (m_password2->text().isEmpty())
            return fail(QStringLiteral("パスワード(確認用)を入力してください。"), m_password2);
        if (m_password->text() != m_password2->text()) {
            m_password->clear();
            m_password2->clear();
            return fail(QStringLiteral("パスワードが間違っています。確認してください。"), m_password);
        }
    }
    if (newPassword)
        if (const QString error = PasswordBox::characterError(password, PasswordBox::isChangeDialogCharacter);
            !error.isEmpty())
            return fail(error, m_password);
    if (m_authority->listIndex() < 0)
        return fail(QStringLiteral("権限を選択してください。"), m_authority);
    if (m_userName->text().isEmpty()) {
        if (MsgBox::show(QStringLiteral("ユーザー名を省略するとログイン名をユーザー名として使用します。\nよろしいですか？"),
                         MsgBox::vbYesNo | MsgBox::vbQuestion, title, this)
            != MsgBox::vbYes) {
            VbControl::setFocus(m_userName);
            return;
        }
        m_userName->setText(login);
    }
    m_entry->setName(login);
    m_entry->setUserName(m_userName->text());
    if (newPassword)
        m_entry->setPassword(StoredPassword::hash(password));
    m_entry->setAttrib(m_authority->listIndex() + 1);
    m_entry->setUsing(qMax(0, m_store->listIndex()));
    m_entry->setTag(m_description->text());
    m_password->clear();
    m_password2->clear();
    m_newPassword.clear();
    m_result = 0;
    done(QDialog::Accepted);
}

void fAccountUser::pbClose_Click() {
    m_password->clear();
    m_password2->clear();
    m_newPassword.clear();
    m_result = -1;
    done(QDialog::Rejected);
}

void fAccountUser::reject() { pbClose_Click(); }
