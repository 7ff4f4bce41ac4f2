#pragma once
// The data files of the lists the search script serves (page settings with SearchCgi 1)
// and the choices of its search box.
//
// The search-script folder is the folder of AddOptionCurrent (the sort-display program
// the user picked) + "DaDivu\"; public lists go to its cdata\, member lists (a member
// run, Run().MemberRun) to cdata\kaiin\. One list gives four files named by its list id
// (the list page's base name): <id>_header.dat and <id>_footer.dat (the page above and
// below the list, each one text + CR LF), <id>_common.dat (the script's settings: rows
// per page, field indexes, choices) and <id>_recode.dat (a heads line and one line per
// row; every field followed by "<>"). All are CP932 with CR LF, written whole
// (SiteFiles::writeWhole: a failed write keeps the previous file).
//
// The list id must be one plain name (no '/', '\', NUL, not "." or ".."): any other is
// VbError 52, no file written.

#include <QString>
#include <QStringList>

struct HpPageSetting;

namespace Html {

// AddOptionCurrent's folder + "DaDivu\" (a system path with '\'); empty when
// AddOptionCurrent is empty.
QString SearchScriptFolder();

// Whether the text is one plain file-name component (see above).
bool IsPlainListId(const QString& id);

// The start of a full output run: with SearchCgi 1 in any of the six page settings and
// AddOptionCurrent set, makes the search-script folder, cdata\ and cdata\kaiin\ when
// missing and deletes every *.dat and *.css of the two data folders (read-only ones
// too). Sub-folders, scripts and the marker stay. Errors: a WARN "DeleteDataFile",
// raised again.
void DeleteDataFile();

// The four files of one list. settings: the page settings of the list's kind and
// audience (SearchCgi 0: nothing; PageCutFlg, PageCut: rows per page, else 1000);
// heads: one head per column pair, the last three "Webコメント/間取番号" (or
// "Webコメント/面積㎡"), "賃料/タイプ", "ラフ位置/ラフ"; rows: one text per row, fields
// joined by "<>" without the final one (blank ones are left out); header and footer:
// the list page's top and bottom texts. The kind is Run().RunKind; the choices come
// from the list's query (GetSearchChoices). Nothing is written with an empty
// AddOptionCurrent. Errors: a WARN "MakeWebSearchData", raised again.
void MakeWebSearchData(const HpPageSetting& settings, const QStringList& heads, const QStringList& rows,
                       const QString& listId, const QString& header, const QString& footer);

// The choices the search box offers for one column, each followed by separator:
// "賃料" lowest, highest and step in 万円 (step PayPause / 10000); "面積㎡" lowest,
// highest and 10; "間取番号" the layout labels from the smallest to the largest code;
// "タイプ" the distinct non-blank types in ascending order. Read from the list's query on
// the live table, Run().LiveTableSql, with the same statement over T_不要物件 joined by
// UNION, so the ranges cover the properties of both tables that meet the list's
// conditions; empty when there is no such query. Rents and areas count above 0,
// layouts other than -1; a column without any such value gives 0 (rents 0.05 three
// times, no layout label). A statement the database refuses is raised.
QString GetSearchChoices(const QString& field, const QString& separator);

// The rent (isArea false, in yen, result in 万円, a multiple of PayPause) or area (a
// multiple of 10) bound of the search box: a lowest cut down, a highest raised. A
// PayPause of 0 or less counts as 500.
double GetSearchBound(double value, bool isMax, bool isArea);

// The layout labels from minimum to maximum code ((rooms - 1) * 100 + 10 R ... 90
// SLDK), each followed by separator: 20 and 140 give 1K ... 1SLDK, 2R ... 2DK.
QString GetMadoriLabels(const QString& minimum, const QString& maximum, const QString& separator);

// A number as the data files write it: '.' as decimal point, no trailing zeros.
QString SearchNumberText(double value);

} // namespace Html
