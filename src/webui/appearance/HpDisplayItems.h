#pragma once
// The display items of the website's station-list and detail pages as the appearance
// editor edits them: the fixed item catalogue of a kind, the category entries of a kind
// (its sub-kinds, then its featured categories), the default item lists, the key
// translation between stored keys and the office's captions, and the column form of
// the station-list lists. Plain functions over the settings; only ReadTokusenList reads
// the database (the caller's open main database).

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

struct ConfigSettingType;
namespace ldb { class Database; }

namespace HpDisplayItems {

// The five item choosers of one kind (0 居住用, 1 事業用, 2 駐車場): the station-list
// chooser, the detail-page chooser and the sort chooser, each starting with the empty
// entry. Captions come from TrainNm, StationNm and BukkenFree1Name..3 of settings.
struct FieldLists {
    QStringList station;
    QStringList detail;
    QStringList sort;
};
FieldLists MakeFieldList(int kind, const ConfigSettingType& settings);

// One entry of the category chooser: its text and number (the sub-kind's 種別No for a
// sub-kind, the 特選No for a featured category).
struct CategoryEntry {
    QString text;
    int number = 0;
    bool featured = false;
};
// The sub-kinds of the kind (names from the settings' master cache; parking "駐車場"),
// then the featured categories of 特選マスタ with 切替フラグ = kind by 特選No.
QList<CategoryEntry> ReadTokusenList(int kind, const ConfigSettingType& settings, ldb::Database& db);
// The sub-kind number whose defaults a featured category of the kind takes (0, 2, 4).
int FeaturedDefaultId(int kind);

// The default lists of the five sub-kinds (index = 種目 ID) with the key names of the
// kind: list-page captions and keys, detail-page captions and keys.
struct DefaultItems {
    std::array<QString, 5> listNames, listItems, detailNames, detailItems;
};
DefaultItems MakeDefaultItems();

// A stored key as the choosers show it ("沿線2" -> TrainNm + "2", "フリー1" -> the free
// field's caption) and a shown text back to its key (line test first, then station,
// then the free fields; any other text is its own key).
QString KeyToShown(const QString& key, const ConfigSettingType& settings);
QString ShownToKey(const QString& shown, const ConfigSettingType& settings);
// A chosen name as a caption: ASCII "/" and "," made full-width; "諸費用(全て)" -> "諸費用".
QString CaptionOf(const QString& choice);

// One station-list column: an upper item and an optional lower item (keys as stored).
struct StationColumn {
    QString upperKey, lowerKey, upperCaption, lowerCaption;
};
// The stored lists into columns: entries split at ","; a key entry with "/" is a pair
// split at its first "/" (its caption entry too); empty entries are skipped; an empty
// caption takes its key; at most ten columns. With walkHidden the bus / walk / distance
// items are dropped, and a column left without items disappears.
QList<StationColumn> SplitStationItems(const QString& captions, const QString& keys, bool walkHidden);
// Columns back into the stored lists (captions first, keys second); a column with only
// a lower item is written as a single item; writing stops at a column without keys.
std::pair<QString, QString> JoinStationItems(const QList<StationColumn>& columns);

} // namespace HpDisplayItems
