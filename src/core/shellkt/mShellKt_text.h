#pragma once
// Text cleaning, line-break encoding, CP932 byte lengths and comma lists.

#include <QString>
#include <QStringList>
#include <functional>

class QLineEdit;

class QWidget;

namespace mShellKt {

// Characters the system does not allow in input, by mode:
// 0 | ' [ (ordinary fields); 2 ; | { } and ；｜｛｝ (list editors); 3 | [ ' ; and ｜［’；
// (search conditions); any other mode | '.
QString RemoveForbiddenChars(const QString& text, int mode);

// The text joined with the configured property-number text ([Option] AddText):
// behind it when BukkenAddMode is not 0, in front of it when it is 0.
QString JoinAddText(const QString& text);

// Cleans text in place when it is not empty (the control is not touched); otherwise
// cleans the control's own text (a line edit, an editable combo box or a text area)
// and keeps the caret where it was, or at the end when the text became shorter.
// Called from change events; never fails.
void StripForbiddenChars(QWidget* control, QString& text, int mode = 0);
void StripForbiddenChars(QWidget* control, int mode = 0);
// A name box as it is typed: what remove drops, line breaks and blanks at the front
// go at once (a name of blanks only is empty); blanks at the end stay until the name is
// checked and taken, since every blank typed between two words is at the end when it is
// typed. The caret keeps its place in what is left.
void CleanTypedName(QLineEdit* box, const std::function<QString(const QString&)>& remove);

// 0 for the keys of | (124) and ' (39), else the key code.
int FilterKeyAscii(int keyAscii);

// Every | and ' replaced by the replacement.
QString ReplaceQuoteChars(const QString& text, const QString& replacement);

// The text without any of the given characters.
QString RemoveChars(const QString& text, const QString& characters);

// Without : ; \ " # $ & ( ) | ` { } * < > ! ? ' , and the blank (kept with keepBlanks:
// a search box as it is typed, trimmed when the search runs).
QString DeleteSymbolChars(const QString& text, bool keepBlanks = false);
// Without those, [ ], CR and LF; trimmed.
QString StripSymbolsAndNewLines(const QString& text);
// prefix + the text without those, [ ] / and -.
QString MakeSafeName(const QString& text, const QString& prefix);

// Tabs removed, then the characters of the mode replaced by the replacement:
// mode 0 / \ * < > $ , : ? | ' [ ] ! # ( ) "; mode 1 \ * < > $ , : ? | '; others none.
QString ReplaceFileNameChars(const QString& text, int mode, const QString& replacement);

// Every tag ("<", one or more characters other than LF, as few as possible, ">")
// removed wherever its text occurs.
QString RemoveHtmlTags(const QString& text);

// CR and LF removed, trimmed when trim is true.
QString RemoveNewLines(const QString& text, bool trim);
// CR LF -> |CRLF|, CR -> |CR|, LF -> |LF|, trimmed when trim is true; DecodeNewLines
// reverses it.
QString EncodeNewLines(const QString& text, bool trim = true);
QString DecodeNewLines(const QString& text);

// Length in CP932 bytes (half-width 1, others 2), as a number and as a decimal text.
int GetByteLength(const QString& text);
QString GetByteLengthText(const QString& text);
// The first n CP932 bytes; a two-byte character cut in half is left out.
QString LeftByte(const QString& text, int n);

// The text without the character at position (from 1); shorter texts unchanged.
QString DeleteCharAt(const QString& text, int position);

// Occurrences of the pattern, overlapping ones counted; an empty pattern counts one
// per character.
int CountString(const QString& text, const QString& pattern);

// "AND" occurrences outside the first "((" ... "))" group.
int CountAndTerms(const QString& sql);

// The current list with every item of the list that does not occur in it (as a
// substring) appended, split at commas; the list alone when current is empty.
QStringList MergeCommaList(const QString& current, const QString& list);
// As MergeCommaList; with mode 2 a current text that is one of 通常 商談中 成約済 部屋止
// is dropped.
QStringList MergeStatusList(const QString& current, const QString& list, int mode);

// Item index (from 0) of a comma list; "" when missing.
QString GetCommaItem(const QString& text, int index);

// A login name as part of a work table's name: every character of
// [ ! : ; / \ " # $ & ( ) | ` { * } < > ? ' , space ] - removed (exact comparison),
// so the name can never close the bracket or split the name into table and column.
// The callers put their prefix in front ("tmpdbwk_").
QString WorkTableUserName(const QString& user);

} // namespace mShellKt
