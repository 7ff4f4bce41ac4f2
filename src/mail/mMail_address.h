#pragma once
// Addresses of module mMail: the address test, "name <address>" reduced to the
// address, the recipient lists of the current customer, address-book entries
// ("No12-山田様(携帯２つ目)") resolved to addresses, the look-up of a recipient among
// customers and agents, the customer's last-mail date, and the two texts of the send
// path (the announced host name and half-width kana widened).
//
// Every address and name that reaches a query travels as a parameter.

#include <QString>
#include <cstdint>

namespace ldb {
class Database;
}
struct CustMailInfo;

namespace mMail {

// True when any line of the text begins with an address: one or more characters of
// code 1..127, "@", a word, any "-"/"." + word, "." and a word (ASCII letters, digits,
// "_"); anything may follow.
bool IsMailAddress(const QString& text);

// The text between the first "<" and the first ">" when "<" comes first, else the
// whole text; trimmed.
QString GetPureAddress(const QString& text);

// Recipient lists joined by "; ": the address alone; the usable (non-empty, flag 1)
// PC addresses Email, Email2, Email3; the usable mobile addresses.
QString MakeSingleAddressList(const QString& address);
QString MakePcAddressList(const CustMailInfo& customer);
QString MakePhoneAddressList(const CustMailInfo& customer);

// An address-book entry "No<number>-<name>様<marker>" resolved on the caller's main
// database: searched in the customers of the base set, then of sets 1..DataSetCount,
// with the agents after each; found: the bare address (addressOnly) or
// name + "様<" + address + ">", entryKind "0" (customer), "1" (agent) or "2" (agent
// home). An entry without "No<number>-" comes back unchanged with entryKind untouched;
// one that nothing matches comes back without its marker, entryKind the agent code.
QString ResolveAddressEntry(ldb::Database& mainDb, const QString& entry, bool addressOnly, QString& entryKind);

// The customer of the selected set whose six address columns hold the address: its
// number, -1 when none (or for an empty address).
std::int32_t QueryCustNoByAddress(ldb::Database& mainDb, const QString& storeNumber, const QString& address);
std::int32_t GetCustNoByAddress(ldb::Database& mainDb, const QString& address);
// The agent with that address: 自宅Email when the name holds "(自宅)", 業者Email for
// another non-empty name, either for an empty name; -1 when none.
std::int32_t GetAgentNoByAddress(ldb::Database& mainDb, const QString& address, const QString& name);
// True when a customer of the selected set or an agent has the address.
bool IsRegisteredAddress(const QString& address);
// 最終メール送信日 of that customer of the selected set becomes today ("yyyy/mm/dd").
void SetLastMailSendDate(const QString& customerNumber);

// The name announced to an SMTP server: the name in lower case when it has only ASCII
// letters and digits, "LocalHost" otherwise, "" for "".
QString GetLocalHostName(const QString& name);

// Runs of characters that CP932 codes as one byte 0xA1..0xDF (half-width katakana and
// punctuation) become full-width, a sound mark joining the kana before it.
QString ToWideKana(const QString& text);

} // namespace mMail
