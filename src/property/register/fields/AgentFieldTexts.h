#pragma once
// The text rules of the register's guarantee, agent, video id and standard-rent fields,
// free of any window: the agent lookup statement, the video id taken out of a pasted
// address and its watch page, the agent web address the desktop may open, and the
// number forms of the standard-rent inputs.

#include <QString>
#include <QUrl>

namespace AgentFieldTexts {

// The lookup column of a contact box: always one of the five fixed column names.
enum class Column { Name, Tel, Fax, Email, Keitai };

QString columnName(Column column);
// The characters a picked agent value keeps in the box of the column.
int cutLength(Column column);

// The agent lookup of a contact box: the distinct agents (name, Tel, Fax, Email,
// mobile, URL) whose name contains text or whose other column begins with it (every
// agent for an empty text), at most limit rows when limit > 0, sorted by the column
// first. The text reaches the statement only as a quoted literal (the database's
// wildcards typed by the user stay wildcards).
QString lookupSql(Column column, const QString& text, int limit);

// The video id in a typed or pasted text (a bare id, a watch, short-link, embed or
// player address of the video service); empty when no run of 11 id characters is in it.
QString videoId(const QString& text);
// The watch page of a video id; an empty URL unless id is exactly 11 id characters.
QUrl watchPage(const QString& id);

// True when an agent's stored web address may be handed to the desktop: an http or
// https address with a host.
bool openableUrl(const QString& url);

// Typed characters of the standard-rent boxes (keyAscii as typed): digits, Backspace,
// Tab and Enter; "-" and "." only when allowed and not yet in the text.
bool acceptTermKey(int keyAscii, const QString& text, bool minus, bool dot);

// The free rent and the renewal fee after they are left: empty stays empty; a value
// whose whole number (halves to even) is 1000 or more is grouped ("1,500"); a smaller
// value keeps at most two decimals (12 stays 12, 2.555 -> "2.56"); a text that is no
// number ("-", ".") is emptied.
QString termValueFormat(const QString& text);
// The renewal fee after its unit was left: grouped for "円", otherwise at most two
// decimals; empty stays empty.
QString renewalFeeFormat(const QString& text, const QString& unit);

} // namespace AgentFieldTexts
