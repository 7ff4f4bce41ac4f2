#include "core/accounts/fUserInput.h"

#include <QFontMetrics>
#include <QGuiApplication>

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

#include "core/accounts/AccountTables.h"
#include "core/accounts/PasswordBox.h"
#include "core/accounts/StoredPassword.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/FormActivation.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"

namespace {

QString errorText(const QString& what, const ldb::DbError& e) {
    return what + QStringLiteral("\n\nErrNo：") + QString::number(e.number()) + QStringLiteral("\nErrDescription：")
           + e.description();
}

// The room of a title bar's icon and buttons.
constexpr int kTitleBarButtonsRoom = 140;

} // namespace

fUserInput::fUserInput(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fUserInput"));
    setWindowTitle(QStringLiteral("賃貸版ユーザー認証画面"));
    auto* grid = new QGridLayout(this);
    auto* key = new QLabel(this);
    key->setObjectName(QStringLiteral("ImgKEY"));
    key->setPixmap(MsgBox::iconPicture(MsgBox::IconInformation));
    grid->addWidget(key, 0, 0, 2, 1);
    auto* title0 = new QLabel(QStringLiteral("＠kelto-Tavlen　Tarnbrook"), this);
    title0->setObjectName(QStringLiteral("LabTitle(0)"));
    auto* title2 = new QLabel(QStringLiteral("賃貸版V７　ユーザー認証"), this);
    title2->setObjectName(QStringLiteral("LabTitle(2)"));
    grid->addWidget(title0, 0, 1, 1, 2);
    grid->addWidget(title2, 1, 1, 1, 2);
    const QString captions[] = {QStringLiteral("ログイン名"), QStringLiteral("ユーザー名"), QStringLiteral("パスワード")};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(captions[i], this);
        label->setObjectName(QStringLiteral("LabInupt(%1)").arg(i));
        m_input[i] = new VbTextBox(QStringLiteral("TxInput(%1)").arg(i), this);
        grid->addWidget(label, 2 + i, 0);
        grid->addWidget(m_input[i], 2 + i, 1, 1, 2);
    }
    m_input[1]->setEnabled(false);
    PasswordBox::setup(m_input[2], 32767);
    VbControl::setBackColor(m_input[2], VbControl::bgr(255, 255, 192));
    m_logIn = new QPushButton(QStringLiteral("認証"), this);
    m_logIn->setObjectName(QStringLiteral("SSCmdLogIn"));
    m_cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    m_cancel->setObjectName(QStringLiteral("SSCmdCancel"));
    grid->addWidget(m_logIn, 5, 1);
    grid->addWidget(m_cancel, 5, 2);
    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("sbTitle"));
    m_status->setSizeGripEnabled(false);
    grid->addWidget(m_status, 6, 0, 1, 3);

    connect(m_logIn, &QPushButton::clicked, this, &fUserInput::SSCmdLogIn_Click);
    // Activate: the password box takes the focus (not after a box or a switch from another program).
    FormActivation::watch(this, [this] { VbControl::setFocus(m_input[2]); });
    connect(m_cancel, &QPushButton::clicked, this, &fUserInput::SSCmdCancel_Click);
    for (int i = 0; i < 3; ++i) {
        VbTextBox* box = m_input[i];
        // Enter is dropped (KeyDown handles it); every other character gets in, so a
        // password typed with a blank or a full-width character simply fails.
        connect(box, &VbTextBox::KeyPress, this, [this](int& code) { m_ascii.KeyAsciiConv(code, false); });
        connect(box, &VbTextBox::LostFocus, this,
                [this] { m_input[1]->setText(UserToNameGet(m_input[0]->text())); });
    }
    connect(m_input[0], &VbTextBox::KeyDown, this, [this](int& code, int&) {
        if (code == 13)
            VbControl::setFocus(m_input[2]);
    });
    connect(m_input[2], &VbTextBox::KeyDown, this, [this](int& code, int&) {
        if (code == 13) {
            code = 0;
            VbControl::setFocus(m_logIn);
            SSCmdLogIn_Click();
        }
    });
    setTabOrder(m_input[0], m_input[1]);
    setTabOrder(m_input[1], m_input[2]);
    // The window manager writes the title (with the program's name) in a bold face beside
    // its buttons: the box is wide enough for the whole title.
    QFont titleFont = font();
    titleFont.setBold(true);
    QString shownTitle = windowTitle();
    if (!QGuiApplication::applicationDisplayName().isEmpty())
        shownTitle += QStringLiteral(" — ") + QGuiApplication::applicationDisplayName();
    setMinimumWidth(QFontMetrics(titleFont).horizontalAdvance(shownTitle) + kTitleBarButtonsRoom);
}

int fUserInput::ShowDlg() {
    Form_Load();
    exec();
    return m_result;
}

void fUserInput::Form_Load() {
    m_ascii = cAsciiCode();
    m_windowsUser = WindowsUserName().left(255);
    m_input[0]->setText(m_windowsUser);
    m_input[1]->setText(UserToNameGet(m_input[0]->text()));
    m_input[2]->clear();
    m_status->showMessage(QStringLiteral("バージョン情報：　") + QStringLiteral("Version7.25 QX"));
    m_result = -1;
    m_logIn->setEnabled(true);
}

QString fUserInput::UserToNameGet(const QString& loginName) {
    if (loginName.isEmpty())
        return {};
    ldb::Database db;
    ldb::Recordset rs, rs2;
    try {
        mShellKt::OpenMainDatabase(db);
        rs = db.openRecordset(QStringLiteral("SELECT 使用者名, 権限番号 FROM VPN管理者マスタ WHERE ログイン名=? "
                                             "ORDER BY ライセンスNO"),
                              ldb::RecordsetKind::Snapshot, 0, {loginName});
        QString text;
        if (!rs.eof()) {
            text = rs.field(0).text();
            rs2 = db.openRecordset(QStringLiteral("SELECT 名称 FROM VPNマスタ WHERE 区分ID=1 AND 登録NO=?"),
                                   ldb::RecordsetKind::Snapshot, 0, {rs.field(1).toLong()});
            if (!rs2.eof())
                text += QStringLiteral("（") + rs2.field(0).text() + QStringLiteral("）");
        }
        mShellKt::CloseObjects(db, rs, rs2);
        return text;
    } catch (const ldb::DbError& e) {
        try {
            mShellKt::CloseObjects(db, rs, rs2);
        } catch (...) {
        }
        MsgBox::show(errorText(QStringLiteral("使用者名取得中にエラーが発生しました"), e), MsgBox::vbCritical,
                     QStringLiteral("UserToNameGet"), this);
        return {};
    }
}

void fUserInput::SSCmdLogIn_Click() {
    const QString login = m_input[0]->text();
    if (login.isEmpty()) {
        MsgBox::show(QStringLiteral("ログイン名を入力してください。"), MsgBox::vbExclamation,
                     QStringLiteral("ログイン名エラー"), this);
        VbControl::setFocus(m_input[0]);
        return;
    }
    m_result = -1;
    m_logIn->setEnabled(false);
    bool mismatch = false;
    ldb::Database db;
    ldb::Recordset rs;
    try {
        mShellKt::OpenMainDatabase(db);
        if (login != m_windowsUser) {
            mismatch = true;
        } else {
            rs = db.openRecordset(QStringLiteral("SELECT ライセンスNO, パスワード FROM VPN管理者マスタ WHERE ログイン名=? "
                                                 "ORDER BY ライセンスNO"),
                                  ldb::RecordsetKind::Snapshot, 0, {login});
            if (!rs.eof()) {
                bool legacy = false;
                const QString typed = m_input[2]->text();
                if (StoredPassword::matches(rs.field(1).text(), typed, &legacy)) {
                    if (legacy)
                        AccountTables::StorePasswordHashed(db, int(rs.field(0).toLong()), typed);
                    m_result = 0;
                }
            }
        }
        mShellKt::CloseObjects(db, rs);
    } catch (const ldb::DbError& e) {
        try {
            mShellKt::CloseObjects(db, rs);
        } catch (...) {
        }
        m_result = -1;
        MsgBox::show(errorText(QStringLiteral("認証処理中にエラーが発生しました"), e), MsgBox::vbCritical,
                     QStringLiteral("SSCmdLogIn"), this);
        m_logIn->setEnabled(true);
        return;
    }
    if (m_result == 0) {
        m_input[2]->clear();
        done(QDialog::Accepted);
        return;
    }
    MsgBox::show(mismatch ? QStringLiteral("コンピュータのユーザー名と一致しません。")
                          : QStringLiteral("ログイン名またはパスワードが正しくありません。"),
                 MsgBox::vbExclamation, QStringLiteral("認証エラー"), this);
    m_input[2]->clear();
    VbControl::setFocus(m_input[2]);
    m_logIn->setEnabled(true);
}

void fUserInput::SSCmdCancel_Click() {
    m_input[2]->clear();
    m_result = -1;
    done(QDialog::Rejected);
}

void fUserInput::reject() { SSCmdCancel_Click(); }
