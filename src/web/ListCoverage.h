#pragma once
// The published properties that no list page of the website shows: the station and the
// area lists of the public and (with the member area) the member pages, by the same
// conditions as their queries: 物件分類 not 3, HP公開, the kind and 種目 shown, the
// 公開オプション of the area, a station shown on the kind's station list or a station of
// an area shown for the kind. Each comes with the first reason found, in the order a user
// fixes them: the kind, the 種目, the 公開オプション, the station.

#include <QList>
#include <QString>

namespace ldb {
class Database;
}

namespace Html {

struct UnlistedProperty {
    qint64 number = 0;
    QString name;
    QString reason;  // e.g. "種目が未設定"
};

// The live table's published properties on no list page, in number order, for the
// settings in memory (HpGeneralSetting, the kind records, ConfigSetting's lines).
// Database errors reach the caller. The window's events run between the rows, every
// frame, with the input held (mShellKt::LetEventsRun).
QList<UnlistedProperty> UnlistedProperties(ldb::Database& db);

// One line per property ("・物件番号 12 グリーンハイツ：種目が未設定"), at most limit of them
// followed by "・ほか n 件"; empty for none.
QString UnlistedPropertiesText(const QList<UnlistedProperty>& unlisted, int limit = 20);

} // namespace Html
