#pragma once
// The receiver object of the mail engine. What it holds so far are the two services
// every step of receiving uses, and that the mail windows use wherever a message's
// date or sender is shown:
//   GetMailDate      the date of a message as "yyyy/mm/dd (W) hh:nn:ss" in local time
//   GetReplaceEmail  a From text split into display name and address
// They keep nothing between calls.

#include <QString>
#include <QStringList>

class MimeMessage;

class cMailRead {
public:
    // The date text of a message. Source: with sentDate off and a Received field
    // present, the first Received field's text after its first ';' up to the next
    // ';', trimmed; otherwise the Date field with every pair of blanks made one.
    // A date that cannot be converted gives the fallback of MakeMailDate. Errors are
    // logged (WARN) and raised again (9 for a Received field without ';' or a
    // fallback that lacks a token).
    static QString GetMailDate(const MimeMessage& message, bool sentDate);

    // Date tokens (the source split at single blanks, empty tokens kept) -> date text.
    // A weekday in front (a comma in the first token) and an empty token (a double
    // blank) move the positions of day, month, year, time and zone. The zone "+hhmm"
    // or "-hhmm" turns the date into universal time, the local offset into local time;
    // a zone that is no whole hour (GMT, +0530) gives "yyyy/mm/dd [(W) ]hh:nn:ss"
    // built from the tokens unchanged; two tokens come back joined, one as it is.
    static QString MakeMailDate(const QStringList& tokens);

    // The local offset from universal time in whole hours (9 in Japan), daylight
    // saving time not applied.
    static int GetTimeBias();

    // "Jan" -> "01" ... "Dec" -> "12" (exact letters); anything else "".
    static QString GetMonthNo(const QString& month);

    // "Sun," -> 日 ... "Sat," -> 土 (with the comma); anything else "".
    static QString GetWeekName(const QString& week);

    // Splits a From text into display name and address: the name is what stands
    // before the last blank, '*' or '<' that has a '>' after it (double quotes kept),
    // the address what stands between that character and the last '>'; both trimmed.
    // A blank name takes the address; a text without '>' gives itself for both.
    // '|', apostrophe and '[' are removed from both. Errors are logged and raised again.
    static void GetReplaceEmail(const QString& from, QString& name, QString& address);

    // The text without '|', apostrophe and '['.
    static QString RemoveUnsafeChars(const QString& text);
};
