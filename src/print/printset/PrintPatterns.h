#pragma once
// The list print patterns: named column layouts in 一覧表マスタ, keyed by print format,
// property kind (per-kind formats only), paper and pattern number, and the factory
// layouts in 一覧表初期マスタ (pattern 0 only). Every value reaches the statements bound;
// the paper is written as the words False (Ａ４) and True (Ｂ４).
//
// Items are stored under generic names and shown under the office's labels: shownName()
// maps a stored name for the grid, storedName() maps the line, station and free labels
// back. The guide-sheet check memo lives in system\SysInf.ini [EXTEND], one key per kind.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "print/printset/PrintItems.h"

namespace PrintPatterns {

struct Key {
    int format = 0;   // 区分
    int kind = 0;     // the window's kind position; part of the key for per-kind formats only
    bool b4 = false;  // 印刷モード
};

struct Entry {
    QString name;
    int number = 0;
};

// One printed column.
struct Column {
    QString item, caption, width, place;
    bool operator==(const Column&) const = default;
};

// A stored row's four lists split at ","; `complete` is false when a list has fewer
// entries than 設定項目 (the columns up to the first short entry are kept).
struct Layout {
    QList<Column> columns;
    bool b4 = false;
    bool complete = true;
};

// Usable print width in millimetres.
inline int maxPrintWidth(bool b4) { return b4 ? 345 : 277; }

QString shownName(const QString& stored, int format, int kind, const PrintItems::Labels& labels);
QString storedName(const QString& shown, const PrintItems::Labels& labels);

// The patterns of the key, by ascending number.
QList<Entry> list(const Key& key);
// One pattern (a number below 1 is 0), or the factory layout of the key.
std::optional<Layout> load(const Key& key, int number);
std::optional<Layout> loadFactory(const Key& key);
// A stored layout as the grid shows it: items mapped to their shown names, items not in
// `offered` dropped; a factory layout also takes the shown line and station names as headings.
Layout forGrid(const Layout& stored, const Key& key, const QStringList& offered, const PrintItems::Labels& labels,
               bool factory);

// Adds a pattern under the next number (highest of the key + 1, 1 when none), taken in
// the same transaction. nullopt when the name exists for the key (nothing written).
std::optional<int> add(const Key& key, const QString& name, const QList<Column>& shown,
                       const PrintItems::Labels& labels);
// False when the pattern has no row (nothing changed).
bool rename(const Key& key, int number, const QString& name);
bool remove(const Key& key, int number);
// Writes the columns into the pattern, adding the row (named `nameIfNew`) when missing;
// the row's kind is -1 for formats without kinds.
void save(const Key& key, int number, const QString& nameIfNew, const QList<Column>& shown,
          const PrintItems::Labels& labels);

// The guide-sheet check memo of a kind (GuestMemo1 for 1, GuestMemo2 for 2, GuestMemo otherwise).
QString defaultGuideMemo();
QString parkingGuideMemo();
QString readGuideMemo(int kind);
// Stored trimmed on one line: each line break becomes one full-width blank. VbError 75
// when the file refuses it.
void writeGuideMemo(int kind, const QString& text);

} // namespace PrintPatterns
