#pragma once
// The print patterns of the property sheet in 図面マスタ: the item lists of a row, the
// default pattern of a property kind and the user patterns of a kind.
//
// 設定項目 is "big|big||small|small..." and 設定項目表示名 "||name|name..."; the first
// "||" splits them and an empty part gives no entry. A 設定項目 without "||" is read
// as big items only (the small list empty); a 設定項目表示名 without it gives no names.
//
// The default pattern of a kind is the user row (マスタ False) with 既定, else the
// built-in row (マスタ True) with 既定, the first by パターン; with neither the sheet
// prints without items, display position 0 and split 1.

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace ldb {
class Database;
}

namespace SheetPatterns {

struct Items {
    QStringList big;
    QStringList small;
    QStringList display;   // of the small items, in their order
};

// Splits the two stored texts of a pattern.
Items splitItems(const QString& settingItems, const QString& displayNames);

struct Pattern {
    bool found = false;
    qint32 number = 0;       // パターン
    QString name;            // パターン名 as stored
    bool isDefault = false;  // 既定
    bool builtIn = false;    // マスタ
    qint32 position = 0;     // 表示位置: 0 items on the right, other values on the left
    qint32 share = 1;        // 項目分割
    Items items;
};

// The pattern a sheet of the kind is printed with.
Pattern defaultPattern(ldb::Database& db, int kind);
// The user patterns of the kind, by パターン.
QList<Pattern> userPatterns(ldb::Database& db, int kind);

} // namespace SheetPatterns
