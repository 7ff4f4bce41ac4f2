/*
 * Builds a small dialog with two read-only boxes and shows it modally, filled from its two public
 * members. The registered factory sets AppeaName and Address from the request and then calls
 * ShowAddress, which copies them into the boxes before the dialog appears. A hook, when set,
 * receives the filled dialog in place of exec.
 */
#include "mail/compose/fMailAddressProperty.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "mail/compose/fMailAddressPropertyRequest.h"
#include "ui/WindowRegistry.h"

namespace {
fMailAddressProperty::ShowHook& showHook() {
    static fMailAddressProperty::ShowHook hook;
    return hook;
}
} // namespace

void fMailAddressProperty::setShowHook(ShowHook hook) { showHook() = std::move(hook); }

void fMailAddressProperty::registerWindow() {
    WindowRegistry::registerFactory<fMailAddressPropertyRequest>(
        [](const FeatureRequest& from, const fMailAddressPropertyRequest& r) -> QWidget* {
            // The dialog can live on the stack because ShowAddress returns only after the modal
            // run or the hook; the result is nullptr since no window outlives the call.
            fMailAddressProperty dialog(from.menu);
            dialog.AppeaName = r.AppeaName;
            dialog.Address = r.Address;
            dialog.ShowAddress();
            return nullptr;
        });
}

fMailAddressProperty::fMailAddressProperty(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fMailAddressProperty"));
    setWindowTitle(QStringLiteral("メールアドレスプロパティ"));
    resize(400, 130);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    for (const auto& [name, caption] : {std::pair{"txtAppearName", u"表示名"}, std::pair{"txtAddress", u"アドレス"}}) {
        auto* box = new QLineEdit;
        box->setObjectName(QString::fromLatin1(name));
        box->setReadOnly(true);
        form->addRow(QString::fromUtf16(caption), box);
    }
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* back = new QPushButton(QStringLiteral("戻る"));
    back->setObjectName(QStringLiteral("pbBack"));
    connect(back, &QPushButton::clicked, this, &QDialog::close);
    buttons->addWidget(back);
    layout->addLayout(buttons);
}

void fMailAddressProperty::ShowAddress() {
    // The boxes are found by the object names given in the constructor, so a name changed in one
    // place only would make findChild return null here.
    findChild<QLineEdit*>(QStringLiteral("txtAppearName"))->setText(AppeaName);
    findChild<QLineEdit*>(QStringLiteral("txtAddress"))->setText(Address);
    if (showHook())
        showHook()(*this);
    else
        exec();
}
