/*
 * Fills a key replacer from two shared records: the company values on every call, the recipient's
 * values as far as the caller's flags allow.
 */
#include "fixedkey/mFixedKey.h"

#include "core/config/ConfigSetting.h"
#include "core/config/CurrentRecipient.h"
#include "fixedkey/cFixedKey.h"

namespace mFixedKey {

void SetFixedKeyValues(cFixedKey& fixedKey, bool noCustomer, bool noAgent) {
    const ConfigSettingType& c = ConfigSetting;
    fixedKey.setCompany(c.Company);
    fixedKey.setEmail(c.Email);
    fixedKey.setTEL(c.Tel);
    fixedKey.setFAX(c.Fax);
    fixedKey.setAddress(c.Address);
    fixedKey.setURL(c.URL);
    fixedKey.setPh_URL(c.PhURL);
    const CurrentRecipientType& r = CurrentRecipient;
    // The flags work independently: noCustomer true with noAgent false replaces the agent's name
    // and keeps the five customer values.
    if (!noCustomer) {
        fixedKey.setCustName(r.CustName);
        fixedKey.setTanto(r.Tanto);
        fixedKey.setCustOffice(r.CustOffice);
        fixedKey.setCustSection(r.CustSection);
        fixedKey.setCustPost(r.CustPost);
    }
    if (!noAgent)
        fixedKey.setAgentName(r.AgentName);
}

} // namespace mFixedKey
