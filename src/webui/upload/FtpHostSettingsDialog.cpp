#include "webui/upload/FtpHostSettingsDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/controls/EscapeKey.h"

namespace {

const QString kTitle = QStringLiteral("FTPホスト設定");

std::function<void(FtpHostSettingsDialog&)>& showHook() {
    static std::function<void(FtpHostSettingsDialog&)> hook;
    return hook;
}

QLineEdit* lineBox(const char* name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

} // namespace

void FtpHostSettingsDialog::setShowHook(std::function<void(FtpHostSettingsDialog&)> hook) {
    showHook() = std::move(hook);
}

FtpHostSettingsDialog::FtpHostSettingsDialog(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("FtpHostSettingsDialog"));
    setWindowTitle(kTitle);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);

    m_names = new QComboBox(this);
    m_names->setObjectName(QStringLiteral("cmbName"));
    const QStringList captions{QStringLiteral("ホームページ"), QStringLiteral("HPソート表示"), QStringLiteral("Flash画像出力"),
                                QStringLiteral("客付向けページ"), QStringLiteral("お問い合わせフォーム")};
    const QStringList names = FtpHosts::settingNames();
    for (qsizetype i = 0; i < names.size(); ++i)
        m_names->addItem(names[i] + QStringLiteral("（") + captions[i] + QStringLiteral("）"), names[i]);
    form->addRow(QStringLiteral("接続設定"), m_names);

    m_host = lineBox("txtHost", this);
    form->addRow(QStringLiteral("ホスト名"), m_host);
    m_port = new QSpinBox(this);
    m_port->setObjectName(QStringLiteral("txtPort"));
    m_port->setRange(0, 65535);
    m_port->setSpecialValueText(QStringLiteral("標準"));
    form->addRow(QStringLiteral("ポート"), m_port);
    m_security = new QComboBox(this);
    m_security->setObjectName(QStringLiteral("cmbSecurity"));
    m_security->addItem(QStringLiteral("暗号化しない（FTP）"), 0);
    m_security->addItem(QStringLiteral("明示的な暗号化（FTPS）"), 1);
    m_security->addItem(QStringLiteral("暗黙的な暗号化（FTPS）"), 2);
    form->addRow(QStringLiteral("暗号化"), m_security);
    m_user = lineBox("txtUser", this);
    form->addRow(QStringLiteral("ユーザー名"), m_user);
    m_password = lineBox("txtPassword", this);
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setPlaceholderText(QStringLiteral("変更するときだけ入力"));
    form->addRow(QStringLiteral("パスワード"), m_password);
    m_remoteDir = lineBox("txtRemoteDir", this);
    form->addRow(QStringLiteral("転送先フォルダ"), m_remoteDir);
    m_localDir = lineBox("txtLocalDir", this);
    form->addRow(QStringLiteral("転送元フォルダ"), m_localDir);
    m_caFile = lineBox("txtCaFile", this);
    m_caFile->setPlaceholderText(QStringLiteral("空欄：システムの証明書"));
    form->addRow(QStringLiteral("CA証明書ファイル"), m_caFile);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("登録"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOK"));
    QPushButton* cancel = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    EscapeKey::setCancel(cancel);  // Esc clicks it
    layout->addWidget(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { save(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_names, &QComboBox::currentIndexChanged, this, [this](int) {
        takeBoxes();
        showName(m_names->currentData().toString());
    });
    resize(480, sizeHint().height());
}

void FtpHostSettingsDialog::showModal() {
    m_edits.clear();
    for (const QString& name : FtpHosts::settingNames())
        m_edits.insert(name, Edit{FtpHosts::load(name)});
    m_current.clear();
    showName(m_names->currentData().toString());
    if (showHook())
        showHook()(*this);
    else
        exec();
}

void FtpHostSettingsDialog::showName(const QString& name) {
    m_current = name;
    const Edit& e = m_edits[name];
    m_host->setText(e.host.host);
    m_port->setValue(e.host.port);
    m_security->setCurrentIndex(m_security->findData(e.host.security));
    m_user->setText(e.host.user);
    m_password->setText(e.newPassword ? e.host.password : QString());
    m_remoteDir->setText(e.host.remoteDir);
    m_localDir->setText(e.host.localDir);
    m_localDir->setPlaceholderText(AppEnv::nativePath(FtpHosts::defaultLocalDir(name)));
    m_caFile->setText(e.host.caFile);
}

void FtpHostSettingsDialog::takeBoxes() {
    if (m_current.isEmpty())
        return;
    Edit& e = m_edits[m_current];
    FtpHost h = e.host;
    h.host = m_host->text().trimmed();
    h.port = m_port->value();
    h.security = m_security->currentData().toInt();
    h.user = m_user->text();
    h.remoteDir = m_remoteDir->text().trimmed();
    h.localDir = m_localDir->text().trimmed();
    h.caFile = m_caFile->text().trimmed();
    if (!m_password->text().isEmpty()) {
        h.password = m_password->text();
        e.newPassword = true;
    }
    if (e.newPassword || h.host != e.host.host || h.port != e.host.port || h.security != e.host.security
        || h.user != e.host.user || h.remoteDir != e.host.remoteDir || h.localDir != e.host.localDir
        || h.caFile != e.host.caFile)
        e.changed = true;
    e.host = h;
}

bool FtpHostSettingsDialog::save() {
    takeBoxes();
    for (const QString& name : FtpHosts::settingNames()) {
        const Edit& e = m_edits[name];
        if (!e.changed)
            continue;
        const QString& host = e.host.host;
        if (host.contains(u' ') || host.contains(u'/') || host.contains(u'@')) {
            m_names->setCurrentIndex(m_names->findData(name));
            MsgBox::show(QStringLiteral("ホスト名が正しくありません。"), MsgBox::vbExclamation, kTitle, this);
            m_host->setFocus();
            return false;
        }
    }
    for (const QString& name : FtpHosts::settingNames()) {
        Edit& e = m_edits[name];
        if (!e.changed)
            continue;
        if (!FtpHosts::save(e.host, !e.newPassword)) {
            MsgBox::show(QStringLiteral("FTPホスト設定を保存できませんでした。"), MsgBox::vbCritical, kTitle, this);
            return false;
        }
        e.changed = false;
    }
    accept();
    return true;
}
