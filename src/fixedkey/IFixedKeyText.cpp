/*
 * Wraps a cFixedKey so that mail code can replace keys without including its header; the office's
 * values are filled in once, the customer's before each mail.
 */
#include "fixedkey/IFixedKeyText.h"

#include "fixedkey/cFixedKey.h"
#include "fixedkey/mFixedKey.h"

namespace {

class CustomerMailKeys : public IFixedKeyText {
public:
    CustomerMailKeys() { mFixedKey::SetFixedKeyValues(m_keys, true, true); }
    void setCustomer(const Customer& c) override {
        // All five values are overwritten, so a field left empty clears the previous customer's.
        m_keys.setCustName(c.name);
        m_keys.setTanto(c.tanto);
        m_keys.setCustOffice(c.office);
        m_keys.setCustSection(c.section);
        m_keys.setCustPost(c.post);
    }
    QString Replace(const QString& text) override { return m_keys.ReplaceKey(text, -1, false); }

private:
    cFixedKey m_keys;
};

} // namespace

std::unique_ptr<IFixedKeyText> IFixedKeyText::forCustomerMail() { return std::make_unique<CustomerMailKeys>(); }

bool IFixedKeyText::HighlightKeys(QTextEdit* box) { return cFixedKey::HighlightFixedKey(box); }
