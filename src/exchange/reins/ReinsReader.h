#pragma once
// The readers of the REINS data files. A reader takes the file (an open device, read
// record by record from its position) and the options
// of the import window and gives the rows of the read-row grid (the cells of the
// source kind's column set, in its order: ReinsColumns), the count, the unreadable
// lines it counted and the error that ended the read, if any. No clock, no database,
// no window: the same bytes and options always give the same result; the import
// window only shows it (rows into VsReins, the count into TxReinsCnt, the error in
// its message box).
//
// A row is appended only when all its cells are computed, and the count is the number
// of rows appended. Rows read before an error stay in the result.

#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// What the import window hands a reader.
struct ReinsReadOptions {
    int reinsArea = 0;          // source kind (ReinsArea): 0 東日本, 1 中部, 2 近畿, 3 ふれんず, 4 西日本, 5 新レインズ
    bool RoomStopAsSold = false; // 部屋止 rows read as 成約済 (chkTorikomi)
    bool CtrlHeld = false;       // the read was started with Ctrl held: データ種類 stays empty
    int opAddress = 0;           // the address option (opAddress index)
    // Where the finished rows go while the file is read (the import window's grid), a
    // block of at most kRowBlock rows at a time: the read holds no more than one block.
    // The rows of the last, partial block stay in ReinsReadResult::rows. None: every row
    // stays in ReinsReadResult::rows.
    std::function<void(const std::vector<QStringList>& block)> rowSink;
};

// The failure that ended a read, as the message box shows it.
struct ReinsReadError {
    int number = 0;
    QString message; // "ファイルが異常です。", "指定したファイルが見つかりません。", ...
    QString title;   // "レインズ取込" ("ふれんず取込" for kinds 3 and 4)

    // The box's text: the message, a line break, "ErrorNo." and the number (the
    // message alone for number 0).
    QString boxText() const;
    bool operator==(const ReinsReadError&) const = default;
};

struct ReinsReadResult {
    std::vector<QStringList> rows;
    int count = 0;      // rows appended
    int unreadable = 0; // lines counted as unreadable (UnreadableCount), where the kind counts them
    std::optional<ReinsReadError> error;
    // The new REINS reader took nothing: after error (if any) the window says so in a
    // box of its own (ReinsReader::notNewReinsBox).
    bool notNewReins = false;

    bool operator==(const ReinsReadResult&) const = default;
};

namespace ReinsReader {

// The grid takes at most this many data rows; the next one ends the read with 30006.
constexpr int kMaxRows = 100000;

// The rows handed to ReinsReadOptions::rowSink at a time.
constexpr std::size_t kRowBlock = 256;

// Appends a finished grid row and counts it (a full block goes on to the options' row
// sink); the grid takes at most kMaxRows rows, the next one raises VbError 30006.
void appendRow(ReinsReadResult& result, QStringList row, const ReinsReadOptions& options);

// The error of a number as the readers of a kind report it.
ReinsReadError errorFor(int number, int reinsArea);

// The file of source kinds 0 and 1 (東日本, 中部): one property per line of at least
// 101 fields. Shorter lines are passed over; a short last line that lacks its line
// break (the file was cut) is counted in unreadable.
ReinsReadResult ReadEastFile(QIODevice& file, const ReinsReadOptions& options);

// The file of source kind 2 (近畿): a header line naming the columns (in any order,
// each name once) and one property per line, 43 cells a row. Blank lines are passed
// over; "売物件" rows are skipped and counted in unreadable. A header that lacks a
// column the reader needs (all but 成約日付, FAX, E-mail, 事務所所在地, 担当者) is
// refused before any row.
ReinsReadResult ReadKinkiFile(QIODevice& file, const ReinsReadOptions& options);

// The file of source kinds 3 and 4 (ふれんず, 西日本; options.reinsArea tells which):
// a header line naming the columns and one property per line of at least 101 fields,
// 54 cells a row. A ふれんず row of unknown category is skipped and counted in
// unreadable. A header without 価格 or 建物専有面積 is refused before any row; any
// other column the header lacks reads as the empty text.
ReinsReadResult ReadFriendsFile(QIODevice& file, const ReinsReadOptions& options);

// The file of source kind 5 (新レインズ, IP型): a header and one property per line of
// at least 161 fields (cNewReins), 51 cells a row. A failed read of the file gives the
// read error ("レインズファイル読み込み中にエラーが発生しました。", 53 its own text) and
// notNewReins; a file without a property line only notNewReins.
ReinsReadResult ReadNewReinsFile(QIODevice& file, const ReinsReadOptions& options);

// The box shown when a file is no new REINS data.
ReinsReadError notNewReinsBox();
// The box of an error while the new REINS file is read into memory.
ReinsReadError newReinsReadError(int number);

// The reader of options.reinsArea (kinds without a reader give an empty result).
ReinsReadResult read(QIODevice& file, const ReinsReadOptions& options);
// The same for a file's bytes.
ReinsReadResult read(QByteArrayView bytes, const ReinsReadOptions& options);

// The file at path (a system path), read by the reader of its kind; a file that cannot
// be opened ends the read at once (53 when it does not exist).
ReinsReadResult readFile(const QString& path, const ReinsReadOptions& options);

} // namespace ReinsReader
