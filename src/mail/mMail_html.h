#pragma once
// The preview of a received HTML mail: its source is rewritten so that a browser shows
// it without running anything the mail brings along and, unless the user allows it,
// without fetching anything from outside.
//
// The rewriting is text only and has to stay exactly as it is: the windows show the
// rewritten source, and their command that loads the blocked content simply removes
// every kBlockMarker again.

#include <QString>
#include <QStringList>
#include <QStringView>

namespace ldb {
class Database;
}

namespace mMail {

// Inserted into an attribute name ("hr" + marker + "ef=") so that the browser ignores it.
inline constexpr QStringView kBlockMarker = u"$$==%%==$$";

// Rewrites the HTML source in text (the Text of the caller's source control), step by
// step: the forbidden tags of 禁止タグマスタ in the open mail database db; when mode is
// 1 (the user's AutoDownLoad option) every url(, href=, src= and background= reference;
// then the charset declarations become iso-2022-jp, and a bare content="text/html">
// gets charset=us-ascii. Errors reach the caller; text keeps the last finished step.
void MakeSafeHtmlPreview(ldb::Database& db, QString& text, qint16 mode);
// The same with the tags of 禁止タグマスタ already read (ForbiddenTags): it touches
// nothing but its arguments, so it may run on any thread.
void MakeSafeHtmlPreview(const QStringList& forbiddenTags, QString& text, qint16 mode);
// The rows of 禁止タグマスタ as the preview applies them: 番号 order, "form" left out.
QStringList ForbiddenTags(ldb::Database& db);

// Every "<" + tag of the rows of 禁止タグマスタ (番号 order), case-insensitive, becomes
// "&lt;" (the tag name goes, the rest stays; closing tags are left). A row "form" is
// skipped; an empty tag turns every "<" into "&lt;".
QString ReplaceForbiddenTags(ldb::Database& db, const QString& html);

// Puts kBlockMarker between the second and third character of every occurrence of find
// (case-insensitive) whose end character endChar follows it; a link (find "href=")
// whose value does not start with "#" also gets ` target="_blank" ` after its end.
// Stops at the first occurrence without an end, leaving it and the later ones as they are.
QString BlockHtmlReferences(const QString& find, const QString& html, const QString& endChar);

} // namespace mMail
