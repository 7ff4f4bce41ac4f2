#pragma once
// The fixed-key replacer as a mail to one customer needs it (step mail): the office's
// values filled in as mFixedKey::SetFixedKeyValues(fk, true, true) gives them, the
// customer's values set per mail, keys replaced in plain text.
//
//     const auto keys = IFixedKeyText::forCustomerMail();
//     keys->setCustomer({.name = name, .tanto = tanto});
//     const QString body = keys->Replace(template_);

#include <QString>

class QTextEdit;

#include <memory>

class IFixedKeyText {
public:
    struct Customer {
        QString name, tanto, office, section, post;  // 氏名, 担当者, 会社_学校名, 部署名, 役職
    };
    virtual ~IFixedKeyText() = default;
    virtual void setCustomer(const Customer& customer) = 0;
    // Every key of the text replaced (cFixedKey::ReplaceKey with all keys).
    virtual QString Replace(const QString& text) = 0;

    static std::unique_ptr<IFixedKeyText> forCustomerMail();
    // The keys of an editor in blue bold type (cFixedKey::HighlightFixedKey): true when the
    // box holds at least one key.
    static bool HighlightKeys(QTextEdit* box);
};
