#pragma once
// The text rules of the register's location, building and room fields, free of any
// window: the postal code's hyphen, the structure a building type proposes, the floor
// texts, the candidate-list statement and the room entries of the room details.

#include <QString>

namespace DetailTexts {

// The postal code as kept after the field is left: a trailing "-" goes, then the first
// remaining "-" ("123-4567" -> "1234567", "123-" -> "123", "12-34-5" -> "1234-5").
QString postalCode(const QString& typed);

// The structure that goes with a building type ("AP" 木造, "MS" 鉄筋ｺﾝｸﾘｰﾄ造, "ハイツ"
// 重量鉄骨造; exact, case-sensitive); empty for any other type.
QString defaultStructure(const QString& type);

// True when a floor text must be emptied while typed: not empty, no B (or b), and its
// leading number 0 ("0", "x"); "B", "B1" and "12" stay.
bool floorRefused(const QString& text);
// True when a floor text must be emptied when the field is left: "B" or "b" alone.
bool floorIncomplete(const QString& text);

// The candidate statement of a name or address field over both property tables:
// column (物件名 or 住所1), with the reading column (物件名フリガナ) when not empty, the
// distinct values containing text (all values when text is empty; the database's
// wildcards typed by the user stay wildcards), at most limit rows when limit > 0,
// in column order. The text reaches the statement only as a quoted literal.
QString candidateSql(const QString& column, const QString& readingColumn, const QString& text, int limit);
// The same over the building register 棟マスタ: SELECT DISTINCT of column (and the
// reading column when not empty) containing text, at most limit rows when limit > 0.
QString buildingCandidateSql(const QString& column, const QString& readingColumn, const QString& text, int limit);

// One room entry of the room details: "(" floor unit ")" when both are set, then the
// type and the size ("(2階)洋6").
QString roomEntry(const QString& floor, const QString& unit, const QString& type, const QString& size);

struct Placed {
    QString text;
    int caret = 0;
};
// The details with the entry placed by the caret (counted from 0): an empty text
// becomes the entry; a caret at 0 puts the entry first when the user clicked there
// (clicked) and last otherwise; any other caret puts it behind the entry the caret
// stands in. The caret comes back behind the inserted entry.
Placed addRoomEntry(const QString& details, const QString& entry, int caret, bool clicked);
// The details without their last entry (cut before the last "、" or ","); a text
// without separator becomes empty.
QString removeLastRoomEntry(const QString& details);

} // namespace DetailTexts
