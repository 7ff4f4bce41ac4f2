/*
 * Finds the published properties that no list page of the website shows, and gives a reason for
 * each. UnlistedProperties first gathers the numbers matched by the station and area list
 * conditions, over the shown kinds, their visible sub-kinds and the areas made, and then keeps the
 * published properties missing from that set. reasonFor takes those through the same requirements
 * one at a time and reports the first that fails. The SQL conditions mirror those of the list
 * runs, so a changed rule there has to be followed both in the gathering query and in the reasons.
 * UnlistedPropertiesText turns the result into lines for display.
 */
#include "web/ListCoverage.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include "core/config/ConfigSetting.h"
#include "core/config/EnsenItem.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/shellkt/mShellKt_events.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "web/listbodies/HtmlListBodies.h"
#include "web/station/HtmlStation.h"

namespace Html {

namespace {

using ldb::sqltext::quoteText;

// Indexed by kind 0 to 2, like kAreaShown below; reasonFor tests the range before it reads a name.
const char16_t* const kKindNames[] = {u"居住用", u"事業用", u"駐車場"};
// The flag of an area shown for the kind (エリアマスタ).
const char16_t* const kAreaShown[] = {u"HP表示", u"HP表示J", u"HP表示P"};

// The areas the run makes pages for: the public one, the member one with the member area.
QList<int> areasMade() {
    return HpGeneralSetting.AttestMode == 1 ? QList<int>{0, 1} : QList<int>{0};
}

// Which 公開オプション the lists of the kind show in the area, as the station and the
// area runs ask (the template design's area lists leave out the rough-public rules).
QString publishCondition(int kind, int area, bool areaList) {
    // The area number serves both as the index of the settings record and, compared with 1, as the
    // member flag.
    const HpPageSetting& record = HpKindRecord(kind, area);
    const bool rough = !(areaList && HpGeneralSetting.Design == 1);
    return StationPublishCondition(area == 1, HpGeneralSetting.KaiinOnly, rough ? record.SeigenSet : 0,
                                   rough ? record.MailToRough : 0);
}

// A property's station is on the kind's station list when one of its three station
// names is a station of the line settings shown for the kind.
QString stationCondition(const QSet<QPair<std::int32_t, std::int32_t>>& shown) {
    // Whether a station is shown is decided by its line and station numbers, but the property is
    // matched by name. A name that stands on two lines thus counts as soon as one of them is
    // shown. An entry with number 0 and no name is an empty slot.
    QStringList names;
    for (const EnsenItem& line : ConfigSetting.Ensen)
        for (const EkiItem& station : line.Stations)
            if ((station.No != 0 || !station.Name.isEmpty()) && shown.contains({line.No, station.No}))
                names << quoteText(station.Name);
    // An empty IN () is not valid SQL. The false condition keeps the query whole, and the area
    // list part joined to it by OR can still match.
    if (names.isEmpty())
        return QStringLiteral("1=0");
    const QString list = names.join(u',');
    return QStringLiteral("(駅名 IN (%1) OR 駅名2 IN (%1) OR 駅名3 IN (%1))").arg(list);
}

// A property is in an area list when one of its three stations belongs to an area shown
// for the kind.
QString areaCondition(int kind) {
    // Line and station number must come from the same one of the three stations: the second turn
    // compares with 沿線番号2 and 駅番号2. Mixing the suffixes would match stations the property doesn't
    // have.
    QString pairs;
    for (const QString suffix : {QString(), QStringLiteral("2"), QStringLiteral("3")})
        pairs += (pairs.isEmpty() ? QString() : QStringLiteral(" OR "))
                 + QStringLiteral("(エリア駅.沿線番号=T_取扱物件.沿線番号%1 AND エリア駅.駅番号=T_取扱物件.駅番号%1)").arg(suffix);
    // The subquery refers to the outer row as T_取扱物件, so the query around it has to read that
    // table under its own name, without an alias.
    return QStringLiteral("EXISTS (SELECT 1 FROM エリア駅 INNER JOIN エリアマスタ ON エリアマスタ.エリア番号=エリア駅.エリア番号 "
                          "WHERE エリアマスタ.")
           + QString::fromUtf16(kAreaShown[kind]) + QStringLiteral("=True AND (") + pairs + QStringLiteral("))");
}

// Which properties of T_取扱物件 meet a condition, each condition read once for all of them.
class Holders {
public:
    Holders(ldb::Database& db, mShellKt::EventPacer& pace) : m_db(db), m_pace(pace) {}
    // The first question about a condition reads all matching numbers; later ones are set lookups.
    // A hundred properties of one kind thus cost one query per condition instead of a hundred.
    // Answers stay as they were at that first read.
    bool holds(qint64 number, const QString& condition) {
        auto it = m_sets.find(condition);
        if (it == m_sets.end()) {
            QSet<qint64> numbers;
            for (ldb::Recordset rs = m_db.openRecordset(QStringLiteral("SELECT 物件番号 FROM T_取扱物件 WHERE ") + condition,
                                                        ldb::RecordsetKind::ForwardOnly);
                 !rs.eof(); rs.moveNext()) {
                m_pace.step();
                numbers.insert(rs[0].toLong());
            }
            it = m_sets.insert(condition, numbers);
        }
        return it->contains(number);
    }

private:
    // Held by reference: the database and the pacer must outlive this object.
    ldb::Database& m_db;
    mShellKt::EventPacer& m_pace;
    // Keyed by the exact SQL text, so the same condition spelled differently is read again.
    QHash<QString, QSet<qint64>> m_sets;
};

// The order of the tests matters: each reason assumes the earlier ones passed, and the range test
// on the kind comes first because the kind is used as an index further down.
QString reasonFor(Holders& holders, qint64 number, int kind, const QStringList& stations) {
    if (kind < 0 || kind > 2 || !HpKindShown(kind))
        return QStringLiteral("種別「") + (kind >= 0 && kind <= 2 ? QString::fromUtf16(kKindNames[kind]) : QString::number(kind))
               + QStringLiteral("」をホームページに表示していません");
    QList<ListSubKind> matching;
    // codeCondition is appended as it stands, here and in UnlistedProperties, so it brings its own
    // leading AND; "1=1" gives it something to follow.
    for (const ListSubKind& s : ListSubKindsOf(std::int16_t(kind)))
        if (holders.holds(number, QStringLiteral("1=1") + QString::fromUtf8(s.codeCondition)))
            matching << s;
    if (matching.isEmpty())
        return QStringLiteral("種目が未設定");
    // One visible sub-kind among the matching ones is enough. If none is visible, the message
    // names only the first.
    bool subShown = false;
    for (const ListSubKind& s : matching)
        subShown = subShown || HpGeneralSetting.Visible[std::size_t(s.id)];
    if (!subShown)
        return QStringLiteral("種目「") + ListSubKindName(matching.front().id) + QStringLiteral("」をホームページに表示していません");
    // Publication in one area suffices, so the areas are joined by OR, and the parentheses keep
    // them together as one condition.
    QStringList options;
    for (const int area : areasMade())
        options << publishCondition(kind, area, false);
    if (!holders.holds(number, u'(' + options.join(QStringLiteral(" OR ")) + u')'))
        return QStringLiteral("公開オプションに合う一覧ページがありません");
    // A station name of blanks only counts as not set.
    bool anyStation = false;
    for (const QString& s : stations)
        anyStation = anyStation || !s.trimmed().isEmpty();
    if (!anyStation)
        return QStringLiteral("沿線・駅が未設定");
    // Reached by elimination, without another query: the property has a station, but the lists
    // didn't match it. The area list is mentioned only when the site has one.
    return HpGeneralSetting.AreaList == 1 ? QStringLiteral("駅がホームページの駅別一覧になく、表示するエリアにも入っていません")
                                          : QStringLiteral("駅がホームページの駅別一覧にありません");
}

} // namespace

QList<UnlistedProperty> UnlistedProperties(ldb::Database& db) {
    // Both the gathering query and the candidate query use this text, so the two sets are compared
    // on the same basis.
    const QString published = QStringLiteral("物件分類<>3 AND HP公開=True");
    // The window of the run answers between the rows (input held).
    mShellKt::EventPacer pace(true, mShellKt::EventPacer::kFrameMs);
    // Every property a list of the run shows.
    QSet<qint64> listed;
    const auto stationsShown = StationsShown(db);
    for (int kind = 0; kind <= 2; ++kind) {
        // A hidden kind adds nothing to the set, so its published properties all come out as
        // unlisted, with the kind as the reason.
        if (!HpKindShown(kind))
            continue;
        const QString station = stationCondition(stationsShown[std::size_t(kind)]);
        for (const ListSubKind& s : ListSubKindsOf(std::int16_t(kind))) {
            if (!HpGeneralSetting.Visible[std::size_t(s.id)])
                continue;
            for (const int area : areasMade()) {
                // The condition becomes: published AND kind and sub-kind AND ((options AND
                // station) OR (options AND area)). The outer parentheses keep the OR from letting
                // in properties of other kinds or unpublished ones.
                QString where = published + QStringLiteral(" AND 種別=") + QString::number(kind) + QString::fromUtf8(s.codeCondition)
                                + QStringLiteral(" AND ((") + publishCondition(kind, area, false) + QStringLiteral(" AND ")
                                + station + u')';
                if (HpGeneralSetting.AreaList == 1)
                    where += QStringLiteral(" OR (") + publishCondition(kind, area, true) + QStringLiteral(" AND ")
                             + areaCondition(kind) + u')';
                where += u')';
                for (ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 物件番号 FROM T_取扱物件 WHERE ") + where,
                                                          ldb::RecordsetKind::ForwardOnly);
                     !rs.eof(); rs.moveNext()) {
                    pace.step();
                    // A property matched by several sub-kinds, areas or lists is kept once.
                    listed.insert(rs[0].toLong());
                }
            }
        }
    }
    QList<UnlistedProperty> out;
    struct Row {
        qint64 number;
        QString name;
        int kind;
        QStringList stations;
    };
    // The candidates are collected first, and the reasons worked out after this recordset is gone,
    // since reasonFor opens queries of its own.
    QList<Row> rows;
    for (ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 物件番号, 物件名, 種別, 駅名, 駅名2, 駅名3 FROM T_取扱物件 WHERE ")
                                                  + published + QStringLiteral(" ORDER BY 物件番号"),
                                              ldb::RecordsetKind::Snapshot);
         !rs.eof(); rs.moveNext()) {
        pace.step();
        const qint64 number = rs[u"物件番号"].toLong();
        if (!listed.contains(number))
            rows.append({number, rs[u"物件名"].text(), int(rs[u"種別"].toLong()),
                         {rs[u"駅名"].text(), rs[u"駅名2"].text(), rs[u"駅名3"].text()}});
    }
    // Shared by all rows so that its sets are reused; with no unlisted property it runs no query.
    Holders holders(db, pace);
    for (const Row& r : rows) {
        pace.step();
        out.append({r.number, r.name, reasonFor(holders, r.number, r.kind, r.stations)});
    }
    return out;
}

// With 12 properties and a limit of 10 the text has ten lines and a last one counting the other 2.
// An empty list gives an empty text.
QString UnlistedPropertiesText(const QList<UnlistedProperty>& unlisted, int limit) {
    QStringList lines;
    for (qsizetype i = 0; i < unlisted.size() && i < limit; ++i) {
        const UnlistedProperty& p = unlisted[i];
        // A blank name is left out together with the space before it, so the line goes straight
        // from the number to the reason.
        lines << QStringLiteral("・物件番号 ") + QString::number(p.number)
                     + (p.name.trimmed().isEmpty() ? QString() : u' ' + p.name.trimmed()) + QStringLiteral("：") + p.reason;
    }
    if (unlisted.size() > limit)
        lines << QStringLiteral("・ほか %1 件").arg(unlisted.size() - limit);
    return lines.join(u'\n');
}

} // namespace Html
