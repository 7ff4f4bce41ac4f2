#include "mail/compose/fMailProperty.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {
fMailProperty::ShowHook& showHook() {
    static fMailProperty::ShowHook hook;
    return hook;
}
} // namespace

void fMailProperty::setShowHook(ShowHook hook) { showHook() = std::move(hook); }

fMailProperty::fMailProperty(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fMailProperty"));
    setWindowTitle(QStringLiteral("プロパティ"));
    resize(520, 520);
}

void fMailProperty::ShowProperty() {
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    const auto field = [&](const char* name, const QString& caption, const QString& value) {
        auto* box = new QLineEdit(value);
        box->setObjectName(QString::fromLatin1(name));
        box->setReadOnly(true);
        box->setCursorPosition(0);
        form->addRow(caption, box);
    };
    field("txtSubject", QStringLiteral("件名"), Subject);
    field("txtSendFrom", QStringLiteral("差出人"), SendFrom);
    field("txtSaveFolder", QStringLiteral("保存場所"), SaveFolder);
    field("txtSize", QStringLiteral("サイズ"), Size);
    field("txtAttachments", QStringLiteral("添付ファイル数"), Attachments);
    field("txtProperty", QStringLiteral("重要度"), Property);
    field("txtReadMailTime", QStringLiteral("受信日時"), ReadMailTime);
    field("txtSendMailTime", QStringLiteral("送信日時"), SendMailTime);
    layout->addLayout(form);
    auto* header = new QPlainTextEdit(Header);
    header->setObjectName(QStringLiteral("txtHeader"));
    header->setReadOnly(true);
    header->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(header, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    if (showHook())
        showHook()(*this);
    else
        exec();
}
