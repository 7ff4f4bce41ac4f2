#pragma once
// The mail lists in grids: the mail history of one customer or agent (shown by the
// customer register, the customer viewer and the agent register), the column layout
// of the mail lists, stepping to the previous or next mail of a list and the flag mark.
//
// A history grid holds 15 columns found by key (No, 重要度, 添付, PIN, 差出人, 件名,
// 受信日時, then hidden GOID, 保存フォルダ, アドレス, 本文, フラグ, 添付ファイル数, 顧客番号,
// 旗) in grid columns 1 to 15; the grid's fixed column stays hidden. Rows are group
// caption rows (outline nodes without a GOID) and mail rows at outline level 1 whose
// row data is their GOID.

#include <QString>

#include "core/shellkt/StoreTables.h"

class FlexGrid;
class ImageList;
class QWidget;

namespace mMail {

// Lays out an empty history grid: the columns, their header texts and alignments, the
// pictures HIGH, ATTECHMENT and PIN in the headers of 重要度, 添付 and PIN, several rows
// selectable as in a list box.
void SetupMailHistoryGrid(FlexGrid& grid, const ImageList& images);

// Refills the grid with the mails of customer (kind 0) or agent (kind 1) number outside
// the deleted-mail folder: words (split at blanks, joined by way "AND"/"OR") searched
// in 本文, 件名 and 差出人; mode "受信" received, "送信" sent, anything else all; grouped
// and ordered by sortKey ("受信日時" date groups, "PIN" the flag mark, or another column
// key of the grid) in direction "ASC"/"DESC". Returns the count text; on a failure the
// rows so far stay, "メール履歴リスト作成エラー" is shown and the result is "".
// number must be digits; sortKey must be a column key of the grid. set: the data set
// whose mails are listed (none: the selected one); the count text is of that set too.
QString MakeMailHistoryList(const QString& number, FlexGrid& grid, const ImageList& images, const QString& words,
                            const QString& way, const QString& mode, const QString& sortKey,
                            const QString& direction, int kind, const StoreTables::DataSet& set = std::nullopt);

// Opens the mail of a history row in a reading window; an unread row is first marked
// read (table, フラグ cell, picture, bold). True when it marked the mail read. set:
// the data set whose list the grid is (its table and mail folder; none: the selected one).
// opener: whose list the reading window steps through with its previous/next buttons
// (fromRegister: the customer register's).
enum class MailOpener { List, CustomerRegister, AgentRegister };
bool OpenHistoryMail(FlexGrid& grid, const ImageList& images, int row, int openCount, MailOpener opener,
                     bool modal, const StoreTables::DataSet& set = std::nullopt);
bool OpenHistoryMail(FlexGrid& grid, const ImageList& images, int row, int openCount, bool fromRegister,
                     bool modal, const StoreTables::DataSet& set = std::nullopt);

// Opens one message file in a new reading window ("fMailSend"): flag 2 (unsent) edits
// it, any other reads it. A missing file shows "選択メールが存在しません。". from: the
// register window whose list it is (its previous/next come from that very window).
void ShowHistoryMail(const QString& path, const QString& goid, const QString& flag, int openCount,
                     MailOpener opener, bool modal, QWidget* from = nullptr);
void ShowHistoryMail(const QString& path, const QString& goid, const QString& flag, int openCount,
                     bool fromRegister, bool modal);

// Colours a filled history grid: caption rows in the scheme's group colour (SelectSkin
// of [MailMast] in the user's SysMail.ini), the other rows white.
void ApplyMailListSkin(FlexGrid& grid);

// The message file of the previous (step -1) or next (+1) mail row from the current
// row, passing caption rows and missing files; "" when there is none. mode becomes 2
// for an unsent mail, else 1. The row the walk stops on becomes current and, when
// unread, is marked read and (unless mainWindowClosed) reported to the open mail
// main window. set: as for OpenHistoryMail.
QString RequestGridMailPath(FlexGrid& grid, const ImageList& images, int step, int& mode, bool mainWindowClosed,
                            const StoreTables::DataSet& set = std::nullopt);

// Switches the flag mark of every selected mail row, on screen and in the table.
void ToggleMailPin(FlexGrid& grid, const ImageList& images);

// Text of the column with that key in a row of a mail grid; "" for the header row, a
// row outside the grid or an unknown key.
QString GridCell(const FlexGrid& grid, int row, const char* key);

// The column layout of a mail list in the user's SysCol<suffix>.ini: widths are
// written to [<list>Width] by column key; reading applies FrozenCol of [<list>], the
// widths of every keyed column (1000 twips when missing or not above 0, in place of the
// window's design widths) and, when the grid holds rows, the <key>Align codes (9 when
// missing).
void SaveGridColumnWidth(const QString& list, const FlexGrid& grid, const QString& suffix);
void LoadGridColumnLayout(const QString& list, FlexGrid& grid, const QString& suffix);

// The mail main window's answer to a mail marked read from another list.
class IMailMastRefresh {
public:
    virtual ~IMailMastRefresh() = default;
    virtual void RefReshNonReadCount(int row, const QString& folder, const QString& custNo, const QString& goid,
                                     bool unread, const QString& flag) = 0;
};

} // namespace mMail
