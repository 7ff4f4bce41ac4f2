// The mobile run's state, the order texts and the property categories of the lists.
#include "web/mobile/phHtml.h"

#include <QCoreApplication>
#include <QDir>

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_text.h"
#include "core/syslib/SysLib_input.h"
#include "fixedkey/cFixedKey.h"
#include "fixedkey/mFixedKey.h"
#include "platform/db/SqlText.h"
#include "platform/db/TableDef.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbError.h"
#include "web/Html.h"

namespace Html {

PhRunState& PhRun() {
    static PhRunState state;
    return state;
}

} // namespace Html

namespace phHtml {

namespace {

// The columns a sort item may name: those of the property table and of the fee queries.
QStringList orderableColumns() {
    QStringList known;
    for (const ldb::FieldDef& f : RunDb().tableDef(QStringLiteral("T_取扱物件")).fields)
        known << f.name;
    for (int n = 1; n <= 4; ++n)
        known << QStringLiteral("諸費用名") + QString::number(n) << QStringLiteral("諸費用額") + QString::number(n);
    return known;
}

} // namespace

QString MakeOrderText(const QString& sortItems, const QString& direction) {
    QString text = SysLib::MakeOrderBy(sortItems, QStringLiteral("賃料,物件番号"), direction, orderableColumns());
    text.remove(0, QStringLiteral(" ORDER BY ").size());
    return text;
}

QString SortColumns(const QString& sortItems) {
    const QStringList known = orderableColumns();
    // A column selected twice would come back under its table's name.
    QStringList selected = ListColumns().split(u',');
    QString out;
    for (const QString& raw : sortItems.split(u',', Qt::SkipEmptyParts)) {
        QString item = raw.trimmed();
        if (item.startsWith(u'[') && item.endsWith(u']') && item.size() >= 2)
            item = item.mid(1, item.size() - 2);
        if (selected.contains(item, Qt::CaseInsensitive))
            continue;
        for (const QString& f : known)
            if (f.compare(item, Qt::CaseInsensitive) == 0) {
                out += u',' + ldb::sqltext::bracketName(f);
                selected << f;
                break;
            }
    }
    return out;
}

void BuildOrderTexts() {
    Html::PhRunState& s = Html::PhRun();
    for (int kind = 0; kind <= 2; ++kind) {
        const HpPageSetting& r = HpKindRecord(kind);
        s.StationOrder[kind] = MakeOrderText(r.StationSortItem, r.StationSortOrder);
        s.KindOrder[kind] = MakeOrderText(r.SyuSortItem, r.SyuSortOrder);
        s.SearchOrder[kind] = MakeOrderText(r.SrchSortItem, r.SrchSortOrder);
    }
}

void OpenRunState(bool updatedOnly) {
    Html::PhRunState& s = Html::PhRun();
    s.UpdatedOnly = updatedOnly;
    RunDb();
    RunFixedKeys();
}

void CloseRunState() noexcept {
    Html::PhRunState& s = Html::PhRun();
    if (s.OwnDb) {
        try {
            mShellKt::CloseObjects(s.Db);
        } catch (...) {
        }
        s.Db = ldb::Database();
        s.OwnDb = false;
    }
    s.FixedKeys.reset();
}

ldb::Database& RunDb() {
    Html::PhRunState& s = Html::PhRun();
    if (!s.Db) {
        mShellKt::OpenMainDatabase(s.Db);
        s.OwnDb = true;
    }
    return s.Db;
}

cFixedKey& RunFixedKeys() {
    Html::PhRunState& s = Html::PhRun();
    if (!s.FixedKeys) {
        auto keys = std::make_unique<cFixedKey>();
        keys->setHtmlMode(true);
        mFixedKey::SetFixedKeyValues(*keys, true, true);
        s.FixedKeys = std::move(keys);
    }
    return *s.FixedKeys;
}

// ---- categories ----

std::int16_t CategoryKind(int category) { return category <= 1 ? 0 : category <= 3 ? 1 : 2; }

QString CategoryCondition(int category) {
    switch (category) {
    case 0:
    case 2: return QStringLiteral(" AND 種目コード LIKE '1?'");
    case 1:
    case 3: return QStringLiteral(" AND 種目コード LIKE '?1'");
    default: return QString();
    }
}

QString CategoryName(int category) {
    if (category >= 4 || category < 0)
        return QStringLiteral("駐車場");
    return ConfigSetting.Syubetu[category < 2 ? 0 : 1].SyumokuName[category % 2];
}

bool CategoryShown(int category) {
    return category >= 0 && category <= 4 && HpGeneralSetting.Visible[std::size_t(category)];
}

bool RunStopped() {
    QCoreApplication::processEvents();
    return Html::PhOutputCancel();
}

QString ListSource(const QString& order, bool archive) {
    QString source = QStringLiteral("T_取扱物件 ");
    if (order.contains(QStringLiteral("諸費用")))
        source = QStringLiteral(
            "(((T_取扱物件 "
            "left join Q_取扱物件諸費用1 on Q_取扱物件諸費用1.諸費用物件番号1 = T_取扱物件.物件番号) "
            "left join Q_取扱物件諸費用2 on Q_取扱物件諸費用2.諸費用物件番号2 = T_取扱物件.物件番号) "
            "left join Q_取扱物件諸費用3 on Q_取扱物件諸費用3.諸費用物件番号3 = T_取扱物件.物件番号) "
            "left join Q_取扱物件諸費用4 on Q_取扱物件諸費用4.諸費用物件番号4 = T_取扱物件.物件番号 ");
    if (archive)
        source.replace(QStringLiteral("_取扱物件"), QStringLiteral("_不要物件"));
    return source;
}

QString ListColumns() {
    return QStringLiteral("物件分類,種別,駅名,バス,徒歩,距離,駅名2,バス2,徒歩2,距離2,駅名3,バス3,徒歩3,距離3,登録日,"
                          "賃料,タイプ,携帯Webコメント,物件コード,物件番号,車長,車幅,車高,重量");
}

QString PhPagePath(const QString& fileName) {
    const bool plain = !fileName.isEmpty() && fileName != u"." && fileName != u".." && !fileName.contains(u'/')
                       && !fileName.contains(u'\\') && !fileName.contains(QChar(0));
    if (!plain)
        throw VbError(75, QStringLiteral("ページの名前がファイル名ではありません: ") + fileName, QStringLiteral("phHtml"));
    return AppFolder() + QStringLiteral("Html\\PhHtml\\") + fileName;
}

} // namespace phHtml
