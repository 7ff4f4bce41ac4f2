// The building detail pages: the detail-page run, the page of one building and its
// table of member properties.
#include "web/building/HtmlBuilding.h"
#include "web/building/TouWork.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/config/MapSetting.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/mShellKt_buildings.h"
#include "core/shellkt/mShellKt_display.h"
#include "core/shellkt/mShellKt_text.h"
#include "core/syslib/SysLib_display.h"
#include "core/syslib/SysLib_input.h"
#include "fixedkey/cFixedKey.h"
#include "platform/db/TableDef.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "platform/text/HtmlEscape.h"
#include "web/Html.h"
#include "web/PagePool.h"
#include "web/PageWriter.h"
#include "web/detail/HtmlDetail.h"
#include "web/mWebPages.h"
#include "web/maps/HtmlMaps.h"
#include "web/styles/HtmlStyles.h"

namespace Html {

namespace TouWork {

// Builds the detail pages of buildings and their tables of member properties. MakeTouDat sets up
// the run and its work table, buildingPages walks the buildings one after another or over the page
// pool, and MakeTouDetailHtml fills the template of one building, with the property rows from
// MakeTouPropertyTable. The work table is emptied and refilled for each building, so a building's
// rows must be rendered before the next fill on the same handle. A WorkTableRun has to live around
// these calls, because it supplies the table name kept here.
QString& workTable() {
    static QString name;
    return name;
}

QString& listNextUpdate() {
    static QString text;
    return text;
}

// An unexpected kind falls to the parking prefix here, whereas kindKeys falls back to the k_
// settings.
const char16_t* kindPrefix(std::int16_t kind) { return kind == 0 ? u"k_" : kind == 1 ? u"z_" : u"p_"; }

TouKindKeys kindKeys(const HpPageSetting& s, std::int16_t kind) {
    switch (kind) {
    case 1: return {s.z_TopTou, s.z_IchiranTou, s.z_TouBukkenSortItem, s.z_TouBukkenSortOrder, s.z_IncludeHeyadome};
    case 2: return {s.p_TopTou, s.p_IchiranTou, s.p_TouBukkenSortItem, s.p_TouBukkenSortOrder, s.p_IncludeHeyadome};
    default: return {s.k_TopTou, s.k_IchiranTou, s.k_TouBukkenSortItem, s.k_TouBukkenSortOrder, s.k_IncludeHeyadome};
    }
}

// The selection of a building's published properties of one property table.
QString memberSelection(qint64 touNo, bool archive) {
    // The suffix is put in for %1 only by the last line, so until then the text serves both
    // tables: T%1 becomes T_取扱物件 and Q%1諸費用2 becomes Q_取扱物件諸費用2.
    const QString t = archive ? QStringLiteral("_不要物件") : QStringLiteral("_取扱物件");
    QString s = QStringLiteral("SELECT T%1.*, 緯度経度マスタ.緯度,緯度経度マスタ.経度,");
    // Only %2 is filled here. The comma is left out after the fourth pair, since FROM follows it.
    for (int n = 1; n <= 4; ++n)
        s += QStringLiteral(" Q%1諸費用%2.諸費用名%2, Q%1諸費用%2.諸費用額%2").replace(QStringLiteral("%2"), QString::number(n))
             + (n < 4 ? QStringLiteral(",") : QString());
    // The six parentheses opened here are closed one by one: by the 棟物件 join, by the position join
    // and by the four fee joins below. Another join needs another opening parenthesis.
    s += QStringLiteral(" FROM ((((((T%1 LEFT OUTER JOIN 棟物件 ON T%1.物件番号 = 棟物件.物件番号) "
                        " LEFT OUTER JOIN 緯度経度マスタ ON 緯度経度マスタ.物件ID = T%1.物件番号) ");
    for (int n = 1; n <= 4; ++n)
        s += QStringLiteral(" LEFT OUTER JOIN Q%1諸費用%2 ON  T%1.物件番号 = Q%1諸費用%2.諸費用物件番号%2) ")
                 .replace(QStringLiteral("%2"), QString::number(n));
    s += QStringLiteral(" WHERE 棟物件.棟番号=") + QString::number(touNo);
    // With ToukaiinAdd 1 the member-only properties (公開オプション 2) come along too;
    // MakeTouPropertyTable then shows them with most of their fields blank.
    s += HpGeneralSetting.ToukaiinAdd == 1
             ? QStringLiteral(" AND T%1.HP公開 = TRUE AND (T%1.公開オプション = 0 OR T%1.公開オプション = 2) ")
             : QStringLiteral(" AND T%1.HP公開 = TRUE AND T%1.公開オプション = 0  ");
    return s.replace(QStringLiteral("%1"), t);
}

// Makes the run's work table: a TEMP table of this process with the columns of the
// member selection.
void makeWorkTable(ldb::Database& db, const QString& name) {
    // The columns of T_取扱物件 serve the rows of T_不要物件 as well, so both tables need the same columns
    // in the same order.
    ldb::TableDef def = db.tableDef(QStringLiteral("T_取扱物件"));
    def.name = name;
    // Indexes, automatic numbering and required flags are dropped so that the table takes the
    // copied rows as they are, with their own numbers and with Null fields.
    def.indexes.clear();
    for (ldb::FieldDef& f : def.fields) {
        f.autoIncrement = false;
        f.required = false;
    }
    auto add = [&def](const QString& field, ldb::FieldType type) {
        ldb::FieldDef f;
        f.name = field;
        f.type = type;
        def.fields << f;
    };
    // These follow the order of the extra columns in memberSelection: position first, then name
    // and amount of fee 1 to 4. The INSERT in fillWorkTable names no columns and matches by place
    // alone, so a change on one side needs the same change on the other.
    add(QStringLiteral("緯度"), ldb::FieldType::Double);
    add(QStringLiteral("経度"), ldb::FieldType::Double);
    for (int n = 1; n <= 4; ++n) {
        add(QStringLiteral("諸費用名") + QString::number(n), ldb::FieldType::Text);
        add(QStringLiteral("諸費用額") + QString::number(n), ldb::FieldType::Double);
    }
    db.createTempTable(def);
}

void dropWorkTable(ldb::Database& db) {
    if (workTable().isEmpty() || !db.isSet() || !db.isOpen())
        return;
    // Errors stop here because the destructor of WorkTableRun also calls this, and an exception
    // leaving a destructor ends the program.
    try {
        if (db.tempTableNames().contains(workTable()))
            db.execute(QStringLiteral("DROP TABLE ") + workTable());
    } catch (...) {
    }
}

WorkTableRun::WorkTableRun() {
    ldb::Database& db = RunDatabase();
    // A TEMP table of this process: two runs of one user, on one PC or two, never meet.
    workTable() = mShellKt::MakeSafeName(WindowsUserName(), QStringLiteral("棟HPワーク_"))
                  + Clock::now().toString(QStringLiteral("hhmmss"));
    try {
        // The name carries the time only to the second, so a table of the same name can still be
        // there; it is dropped before the new one is made.
        dropWorkTable(db);
        makeWorkTable(db, workTable());
    } catch (...) {
        // When a constructor throws, its destructor does not run, so the name has to be cleared
        // here.
        workTable().clear();
        throw;
    }
}

WorkTableRun::~WorkTableRun() {
    RunState& run = Run();
    // Takes the run's handle as it stands and drops the table only if that is open. The name is
    // cleared either way, so TouWorkTableName() is empty between runs.
    if (run.Db.isSet() && run.Db.isOpen())
        dropWorkTable(run.Db);
    workTable().clear();
}

void fillWorkTable(ldb::Database& db, qint64 touNo) {
    const QString& table = workTable();
    // A TEMP table belongs to the connection that made it. The constructor of WorkTableRun made
    // the one on the run's own handle; a worker makes its copy at its first building and reuses it
    // for the next ones.
    if (OnWorker() && !db.tempTableNames().contains(table))
        makeWorkTable(db, table);
    // Without this the properties of the building before would be listed again.
    db.execute(QStringLiteral("DELETE FROM ") + table);
    for (bool archive : {false, true})
        db.execute(QStringLiteral("INSERT INTO ") + table + u' ' + memberSelection(touNo, archive));
}

QString publishedBuildings(bool updatedOnly) {
    return updatedOnly ? QStringLiteral("種別>=0 AND 種別<=2 AND HP公開=TRUE AND 棟情報更新<>0")
                       : QStringLiteral("種別>=0 AND 種別<=2 AND HP公開=TRUE");
}

namespace {

// Before each building of a run: the stop flag, then the window events.
bool nextBuilding() {
    // A stop requested while the events below are handled is seen before the next building; the
    // one about to start is still made.
    if (OutputCancel())
        return false;
    QCoreApplication::processEvents();
    return true;
}

} // namespace

// Calls page for every building that meets condition and whose kind paged accepts, and returns
// false when a stop ended the walk. With pooled the callbacks may run as pool jobs, where page
// gets a row opened through the worker's handle, so they must not rely on the caller's recordset
// or local variables.
bool buildingPages(const QString& condition, const QVariantList& params, bool pooled,
                   const std::function<bool(qint64 kind)>& paged, const std::function<void(const ldb::Recordset&)>& page) {
    ldb::Database& db = RunDatabase();
    const QString select = QStringLiteral("SELECT * FROM 棟マスタ WHERE ") + condition;
    if (pooled && PagePool::Usable()) {
        // Only numbers and kinds are read at first: the count is needed for the lease, and this
        // recordset can be closed before the jobs start.
        std::vector<qint64> numbers;
        {
            ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 棟番号, 種別 FROM 棟マスタ WHERE ") + condition
                                                     + QStringLiteral(" ORDER BY 棟番号"),
                                                 ldb::RecordsetKind::ForwardOnly, 0, params);
            RecordsetCloser closer(rs);
            for (; !rs.eof(); rs.moveNext())
                if (paged(rs[1].toLong()))
                    numbers.push_back(rs[0].toLong());
        }
        const int jobs = int(numbers.size());
        const PoolLease lease(jobs);
        // With one worker or no pool to lease, the numbers are dropped and the plain walk below
        // reads the buildings itself.
        if (PagePool::WorkersFor(jobs) > 1 && lease.get()) {
            // One job per building; its row is read again through the worker's handle.
            const QString one = select + QStringLiteral(" AND 棟番号=?");
            for (const qint64 number : numbers)
                lease.get()->add(
                    [one, bound = QVariantList(params) << number, paged, page] {
                        if (!PagePool::NextRow())
                            return;
                        ldb::Recordset building = RunDatabase().openRecordset(one, ldb::RecordsetKind::Snapshot, 0, bound);
                        RecordsetCloser closer(building);
                        // The building may have gone or changed its kind since the numbers were
                        // read, so both are checked again.
                        if (!building.eof() && paged(building[u"種別"].toLong()))
                            page(building);
                    },
                    nextBuilding);
            return lease.get()->finish();
        }
    }
    ldb::Recordset buildings =
        db.openRecordset(select + QStringLiteral(" ORDER BY 棟番号"), ldb::RecordsetKind::Snapshot, 0, params);
    RecordsetCloser closer(buildings);
    for (; !buildings.eof(); buildings.moveNext()) {
        if (!nextBuilding())
            return false;
        if (paged(buildings[u"種別"].toLong()))
            page(buildings);
    }
    return true;
}

// The name of the computed keys a public row renders besides the work table's columns.
bool isRowComputedKey(const QString& key) {
    static const char16_t* const fixed[] = {u"交通",     u"経路",     u"徒歩_停歩",  u"バス停最寄施設", u"車両制限",
                                            u"面積㎡(坪)", u"面積(坪)", u"階／階建",   u"学区",         u"学区(時間)",
                                            u"小学校区(時間)", u"中学校区(時間)", u"諸費用1", u"諸費用2", u"諸費用3",
                                            u"諸費用4",  u"諸費用(全て)", u"賃料履歴", u"利回り"};
    for (const char16_t* k : fixed)
        if (key == QStringView(k))
            return true;
    // These captions are settings. With a StationNm of 駅 the keys 駅, 駅2 and 駅3 count as computed;
    // an empty caption is passed over, or the bare keys "2" and "3" would match.
    for (const QString& caption : {ConfigSetting.TrainNm, ConfigSetting.StationNm})
        if (!caption.isEmpty() && (key == caption || key == caption + u'2' || key == caption + u'3'))
            return true;
    return false;
}

QString keyOf(const QString& tag) {
    // Takes two characters off each end, then blanks, then one percent sign on each side: "[[ %賃料%
    // ]]" and "[[ 賃料 ]]" both give 賃料.
    QStringView k = QStringView(tag).mid(2, tag.size() - 4).trimmed();
    if (k.startsWith(u'%'))
        k = k.mid(1);
    if (k.endsWith(u'%'))
        k.chop(1);
    return k.toString();
}

QString field(std::int32_t bukkenNo, const QString& key) { return GetFieldHtml(bukkenNo, key, 0, QString(), 0, -1); }

// The work table's rows in the kind's sort order; columns receives its column names.
ldb::Recordset sortedWorkRows(ldb::Database& db, const QString& table, const TouKindKeys& keys, QStringList& columns) {
    columns.clear();
    {
        // The condition 1=0 fetches no row but still gives the column names, which must be known
        // before the sort clause can be checked against them.
        ldb::Recordset probe = db.openRecordset(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE 1=0"),
                                                ldb::RecordsetKind::Snapshot);
        for (int f = 0; f < probe.fieldCount(); ++f)
            columns << probe.field(f).name();
    }
    // Each configured item checked against the table's columns and quoted; one direction.
    const QString order = SysLib::MakeOrderBy(keys.sortItem, QStringLiteral("賃料,物件番号"),
                                              keys.sortOrder.trimmed().toUpper() == u"DESC" ? QStringLiteral("DESC")
                                                                                         : QStringLiteral("ASC"),
                                              columns);
    return db.openRecordset(QStringLiteral("SELECT * FROM ") + table + order, ldb::RecordsetKind::Snapshot);
}

// Makes rows the run's current row for as long as the scope lives. rows is held by reference and
// must outlive it.
RunRowScope::RunRowScope(ldb::Recordset& rows) : m_rows(rows) { Run().Row = rows; }

RunRowScope::~RunRowScope() {
    // The current row is let go before the recordset closes, so the run state does not point at a
    // closed one.
    Run().Row = ldb::Recordset();
    m_rows.close();
}

} // namespace TouWork

namespace {

using namespace TouWork;
using HtmlEscape::HtmlAttr;
using HtmlEscape::HtmlText;

const QString kCrLf = QStringLiteral("\r\n");

// Builds the cell for the 物件詳細リンク key. Classification 2 (成約) shows a bare icon without a link, 1
// links with the 商談中 icon and any other links with the general one. A member property gets the
// lock image in each case.
QString linkCell(const ldb::Recordset& row, const HpPageSetting& s) {
    const qint64 number = row[u"物件番号"].toLong();
    const qint64 kind = row[u"種別"].toLong();
    const qint64 status = row[u"物件分類"].toLong();
    const bool member = row[u"公開オプション"].toLong() == 2;
    // The page lies in g/syousai, hence the two steps up. For a member property 123 of kind 0 the
    // address starts with ../../kaiin/syousai/ and ends in 123ssi.html; other kinds end in
    // dat.html.
    const QString address = QStringLiteral("../../") + (member ? QStringLiteral("kaiin/") : QString())
                            + QStringLiteral("syousai/") + mWebPages::GetPageFolder(std::int32_t(number)) + u'/' + QString::number(number)
                            + (kind == 0 ? QStringLiteral("ssi.html") : QStringLiteral("dat.html"));
    QString title;
    if (status == 2)
        title = QStringLiteral("御成約頂きました。");
    else
        title = (ConfigSetting.BCodeMode == 0 ? QStringLiteral("物件番号：") + mShellKt::AddBukkenNoText(QString::number(number))
                                              : QStringLiteral("物件コード:") + row[u"物件コード"].text())
                + QStringLiteral("の詳細ページへ");
    const QString prefix = GetKindPrefix(0, std::int16_t(kind));
    const QString lock =
        QStringLiteral("<br><img src=\"../../option/lock.gif\" alt=\"会員専用物件\" title=\"この物件は会員様専用です。\">");
    QString cell;
    if (status == 2) {
        cell = QStringLiteral("<img src=\"../../option/") + prefix + QStringLiteral("touseiyaku") + HtmlAttr(s.TouSeiyakuExt)
               + QStringLiteral("\" alt = \"") + HtmlAttr(title) + (member ? QStringLiteral("\">") + lock : QStringLiteral("\" >"));
    } else {
        const QString icon = status == 1 ? prefix + QStringLiteral("toushoudan") + HtmlAttr(s.TouShoudanExt)
                                         : QStringLiteral("descript.gif");
        cell = QStringLiteral("<a href=\"") + HtmlAttr(address) + QStringLiteral("\" target=\"_blank\" title=\"") + HtmlAttr(title)
               + QStringLiteral("\"><img src=\"../../option/") + icon + QStringLiteral("\"></a>") + (member ? lock : QString());
    }
    return cell + kCrLf;
}

QString mapBlock() {
    // The two settings choose one of four map makers, and with both on the combined one is used.
    // None of them is told the property, so the call has to come while its row is the current one.
    const bool street = HpGeneralSetting.ShowStreetView > 0;
    const bool route = HpGeneralSetting.ShowRoute > 0;
    if (street)
        return route ? MakeMapStreetViewRoute(0, false, true, false) : MakeMapStreetView(0, false, true, false);
    return route ? MakeMapRoute(0, false, true, false) : MakeMapNormal(0, false, true, false);
}

} // namespace

QString TouWorkTableName() { return workTable(); }

// Refills the work table for the building, reads it back sorted and renders row by row. 部屋止 rows
// are collected apart and put after all others, whatever the sort order. When no row is listed,
// text and map both stay empty.
TouPropertyTable MakeTouPropertyTable(const ldb::Recordset& building, const HpPageSetting& s) {
    TouPropertyTable out;
    RunState& r = Run();
    ldb::Database& db = RunDatabase();
    const qint64 touNo = building[u"棟番号"].toLong();
    const std::int16_t kind = std::int16_t(building[u"種別"].toLong());
    const TouKindKeys keys = kindKeys(s, kind);
    fillWorkTable(db, touNo);

    QStringList columns;
    ldb::Recordset rows = sortedWorkRows(db, workTable(), keys, columns);
    // Declared after rows and therefore destroyed first, while rows still exists; the returns
    // below rely on it to clear the current row.
    const RunRowScope rowScope(rows);
    if (rows.eof())
        return out;

    const QString valueTemplate = TouTemplate(TouPart::ListValue, kind);
    const QString heyadomeTemplate = TouTemplate(TouPart::HeyadomeValue, kind);
    QString body;
    QStringList held;
    bool mapDone = false;
    for (; !rows.eof(); rows.moveNext()) {
        const std::int32_t number = std::int32_t(rows[u"物件番号"].toLong());
        const qint64 status = rows[u"物件分類"].toLong();
        if (status == 3) {
            // A building whose rows are all of classification 3 therefore lists nothing while the
            // kind's setting is 0.
            if (keys.includeHeyadome == 0)
                continue;
            QString row = heyadomeTemplate;
            for (const QString& tag : GetTemplateTags(row))
                if (row.contains(tag))
                    row.replace(tag, field(number, keyOf(tag)));
            held << row;
            out.listed = true;
            continue;
        }
        const bool member = rows[u"公開オプション"].toLong() == 2;
        QString row = valueTemplate;
        for (const QString& tag : GetTemplateTags(row)) {
            // replace changes all copies of a tag at once, so a tag met again in the list is
            // already gone and is not rendered twice.
            if (!row.contains(tag))
                continue;
            const QString key = keyOf(tag);
            // The order of these cases matters. The link is made for member rows too; after that a
            // member row shows only its number or code and a blank for every other key; only then
            // come the columns and computed keys of public rows. A key that fits none of them
            // stays in the text for the replacer below.
            if (key == u"物件詳細リンク")
                row.replace(tag, linkCell(rows, s));
            else if (member)
                row.replace(tag, key == u"物件番号" || key == u"物件コード" ? field(number, key) : QStringLiteral("&nbsp;"));
            else if (columns.contains(key) || isRowComputedKey(key))
                row.replace(tag, field(number, key));
        }
        // mapDone is set even if the block comes back empty, so the map is tried for one row only.
        // Both coordinates have to be present.
        if (!member && !mapDone && r.MapInUse >= 1 && HpGeneralSetting.ShowDetailsMap > 0
            && !rows[u"緯度"].text().isEmpty() && !rows[u"経度"].text().isEmpty()) {
            out.map = mapBlock();
            mapDone = true;
        }
        // The keys left (user keys among them) are replaced for this row's property.
        cFixedKey& fixedKeys = FixedKeys();
        // The replacer is shared, so the number selected before is put back after each row and
        // later replacements do not work on this property.
        const QString selected = fixedKeys.SelectBukkenNo();
        fixedKeys.setSelectBukkenNo(QString::number(number));
        body += fixedKeys.ReplaceKey(row, -1, false);
        fixedKeys.setSelectBukkenNo(selected);
        out.listed = true;
    }
    // Every row may have been left out by the 部屋止 setting; then the header row and the frame are
    // not written either.
    if (!out.listed)
        return out;
    out.text = QStringLiteral("<div id=\"otherarticle-box\">") + kCrLf + QStringLiteral("      <div class=\"otherarticle-block\">") + kCrLf
               + QStringLiteral("              <table cellpadding=\"5\" cellspacing=\"0\" class=\"otherarticle-table\" style=\"width: 100%;\">")
               + kCrLf + TouTemplate(TouPart::ListItem, kind) + body + held.join(QString())
               + QStringLiteral("        </table>") + kCrLf + QStringLiteral("      </div></div>") + kCrLf;
    return out;
}

QString MakeTouDetailHtml(const HpPageSetting& s, const ldb::Recordset& b, bool singleBuilding) {
    RunState& r = Run();
    const qint64 touNo = b[u"棟番号"].toLong();
    const QString number = QString::number(touNo);
    const std::int16_t kind = std::int16_t(b[u"種別"].toLong());
    const TouKindKeys keys = kindKeys(s, kind);
    const QString pictureKind = QString::fromUtf16(kindPrefix(kind));
    // Made before the page text, because the list, its heading and the map all come from it.
    const TouPropertyTable table = MakeTouPropertyTable(b, s);

    const QString folder = AppFolder() + QStringLiteral("Html\\g\\syousai\\");
    const QString path = folder + (singleBuilding ? QStringLiteral("TouHpUpTest.html") : number + QStringLiteral("dat.html"));
    if (!singleBuilding)
        ShowRunFileText(number + QStringLiteral("dat.html") + QStringLiteral("ファイル処理中・・・"));

    const QString name = b[u"棟物件名"].text();
    const QString code = b[u"棟コード"].text();
    const QString type = b[u"タイプ"].text();
    const QString typeName = type.trimmed().isEmpty() ? QString() : SysLib::ExpandTypeName(type);
    const QString line = b[u"沿線"].text();
    const QString station = b[u"駅名"].text();
    const QString address = b[u"住所1"].text();
    // When true, the word 賃貸 is added to the keywords, the description and the title.
    const bool edition = r.NoEditionWord == 0;
    const QString company = ConfigSetting.Company;

    QString w;
    // Puts a comma only between words, so a missing name does not leave one at the front.
    auto addWord = [&w](const QString& word) {
        if (!w.isEmpty())
            w += u',';
        w += word;
    };
    if (!name.isEmpty())
        w = name;
    if (!type.isEmpty())
        addWord(SysLib::ExpandTypeName(type));
    if (!line.isEmpty())
        addWord(line);
    // A station stored with the same text as its line is not listed twice.
    if (station != line && !station.isEmpty())
        addWord(station);
    if (!address.isEmpty())
        addWord(address);
    // The general words are added only behind words of the building itself; without any the
    // keywords stay empty.
    if (!w.isEmpty())
        w += QStringLiteral(",不動産") + (edition ? QStringLiteral(",賃貸") : QString());
    // Trimmed because either part may be empty: no line and station 三鷹 would otherwise give a
    // leading blank. Equal names appear once.
    const QString place = (line + (station != line ? u' ' + station : QString())).trimmed();
    // With place 中央線 三鷹, kind 0, the edition word on and no type, the text becomes 中央線
    // 三鷹の賃貸物件情報をご紹介。中央線 三鷹周辺の不動産物件情報は, then the company name and にお任せください。 Without a place both
    // phrases naming it fall away.
    QString d = place.isEmpty() ? QString() : place + QStringLiteral("の");
    if (kind != 2)
        d += (edition ? QStringLiteral("賃貸") : QString()) + QStringLiteral("物件情報をご紹介。");
    else
        d += SysLib::ExpandTypeName(type) + QStringLiteral("駐車場情報をご紹介。");
    if (!place.isEmpty())
        d += place + QStringLiteral("周辺の");
    d += typeName + QStringLiteral("不動産物件情報は") + company + QStringLiteral("にお任せください。");
    const QString header = QStringLiteral("<img src=\"../../option/") + pictureKind + QStringLiteral("touheader")
                           + HtmlAttr(s.strTouHeadExt.isEmpty() ? QStringLiteral(".gif") : s.strTouHeadExt) + QStringLiteral("\">");
    QString titleName = name;
    QString crumbName = name;
    // A building without a name goes by its number or code. In number mode building 12 is No.12 in
    // title and breadcrumb; in code mode A1 is 棟コード.A1 in the title but plain A1 in the
    // breadcrumb.
    if (name.isEmpty()) {
        titleName = ConfigSetting.TCodeMode == 0 ? QStringLiteral("No.") + number : QStringLiteral("棟コード.") + code;
        crumbName = ConfigSetting.TCodeMode == 0 ? QStringLiteral("No.") + number : code;
    }
    // For a building 青葉荘 at 中央線 三鷹 without a type this gives 賃貸|青葉荘 中央線 三鷹| and the company name.
    const QString title = (edition ? QStringLiteral("賃貸|") : QString()) + titleName + typeName + u' '
                          + (place.isEmpty() ? QString() : place + u'|') + company;

    // Works on a copy, so the loaded template serves the next building unchanged. The keys are
    // matched to the letter, blanks and percent signs included.
    QString p = TouTemplate(TouPart::Detail, kind);
    p.replace(QStringLiteral("[[ %詳細ページタイトル% ]]"), header);
    p.replace(QStringLiteral("[[ %KeyWords% ]]"), HtmlAttr(w));
    p.replace(QStringLiteral("[[ %Description% ]]"), HtmlAttr(d));
    p.replace(QStringLiteral("[[ %棟詳細スマートフォンリンク% ]]"),
              HtmlAttr(AddTrailingSlash(HpGeneralSetting.Syousai) + QStringLiteral("g/syousaiph/") + number + QStringLiteral("dat.html")));
    p.replace(QStringLiteral("[[ %GoogleAnalytics% ]]"), HpGeneralSetting.GoogleAnalyticsTracking);
    p.replace(QStringLiteral("[[ %棟物件一覧インデックス% ]]"),
              table.listed ? QStringLiteral("<div class=\"headline-out\"><h2 class=\"headline-in\">物件詳細ページ</h2></div>") : QString());
    p.replace(QStringLiteral("[[ %棟物件一覧% ]]"), table.text);
    // The script is included only while the run has no next-update text of its own.
    p.replace(QStringLiteral("[[ %次回更新予定日javafile% ]]"),
              r.NextUpdateText.isEmpty()
                  ? QStringLiteral("<script type=\"text/javascript\" src=\"../../option/koushinyotei.js\"></script>")
                  : QString());
    p.replace(QStringLiteral("[[ %ZavavizUTM% ]]"),
              HpGeneralSetting.UTM == 1 ? QStringLiteral("<script src=\"/__utm.js\" type=\"text/javascript\"></script>") : QString());
    p.replace(QStringLiteral("[[ %Title% ]]"), HtmlText(title));
    p.replace(QStringLiteral("[[ %更新日% ]]"), UpDateWriteCT());
    const QString contactKey = QStringLiteral("[[ %問い合わせ% ]]");
    if (HpGeneralSetting.ToiawaseForm == 1) {
        // The code is used only when both settings are not 0: building 12 with code A1 is then
        // TouA1, otherwise Tou12. The mail number further down follows TCodeMode alone.
        const QString inquiry = QStringLiteral("Tou")
                                + (ConfigSetting.TCodeMode != 0 && HpGeneralSetting.ToiawaseNo != 0 ? code : number);
        // The first contact key gets the form with 0, every later one the form with -1. The page
        // is cut at the first key, so the form put in there is not searched again; without a key
        // nothing changes.
        const qsizetype at = p.indexOf(contactKey);
        if (at >= 0) {
            const QString head = p.left(at) + MakeToiawaseForm(inquiry, s.Request.Text, 0);
            QString rest = p.mid(at + contactKey.size());
            rest.replace(contactKey, MakeToiawaseForm(inquiry, s.Request.Text, -1));
            p = head + rest;
        }
    } else {
        p.replace(contactKey, MakeToiawaseMailCT());
    }
    // A full address stays as it is; a relative one such as index.html becomes ../../index.html,
    // seen from g/syousai.
    const QString topAddress = SysLib::IsUrl(keys.top.Address) ? keys.top.Address : QStringLiteral("../../") + keys.top.Address;
    QString crumb = QStringLiteral("    <div id=\"breadcrumb\">[[ %トップページリンク% ]][[ %棟一覧リンク% ]]") + HtmlText(crumbName);
    crumb.replace(QStringLiteral("[[ %トップページリンク% ]]"),
                  QStringLiteral("<a href=\"") + HtmlAttr(topAddress) + QStringLiteral("\" title=\"") + HtmlAttr(keys.top.Text)
                      + QStringLiteral("\" target=\"") + HtmlAttr(keys.top.Target) + QStringLiteral("\">") + HtmlText(keys.top.Text)
                      + QStringLiteral("</a>&nbsp;&gt;&nbsp;"));
    crumb.replace(QStringLiteral("[[ %棟一覧リンク% ]]"),
                  QStringLiteral("<a href=\"") + HtmlAttr(keys.list.Address) + QStringLiteral("\" title=\"") + HtmlAttr(keys.list.Text)
                      + QStringLiteral("\" target=\"") + HtmlAttr(keys.list.Target) + QStringLiteral("\">")
                      + HtmlText(keys.list.Text) + QStringLiteral("</a>&nbsp;&gt;&nbsp;"));
    p.replace(QStringLiteral("[[ %ページ履歴リンク% ]]"), crumb);
    p.replace(QStringLiteral("[[ %問合せ件名% ]]"), ConfigSetting.TCodeMode == 0 ? QStringLiteral("%93%8f%94%d4%8d%86 ")
                                                                               : QStringLiteral("%93%8f%83R%81%5b%83h"));
    p.replace(QStringLiteral("[[ %問合せ物件番号% ]]"),
              EncodeMailText(QStringLiteral("Tou") + (ConfigSetting.TCodeMode == 0 ? number : code)));
    p.replace(QStringLiteral("[[ %GoogleMap% ]]"), table.map);

    // Photos: slots 1 to 5 in the picture folders 4 to 8.
    QString main;
    QString thumbs;
    for (int slot = 1; slot <= 5; ++slot) {
        const int f = slot + 3;
        // The flag in the row and the picture file are both required, so a flagged slot without
        // its file does not leave a broken image.
        if (!b[QStringLiteral("写真") + QString::number(slot)].toBool() || !mShellKt::TouPictureExists(std::int32_t(touNo), f, true))
            continue;
        const QString file = mShellKt::GetTouPicturePath(std::int32_t(touNo), f, true);
        // Photo 1 of building 12 gives ../4/12p4.jpg, relative to the folder of the page.
        const QString src = HtmlAttr(QStringLiteral("../") + QString::number(f) + u'/' + number + u'p' + QString::number(f)
                                     + QStringLiteral(".jpg"));
        std::int32_t h = 0;
        std::int32_t wd = 0;
        // The first slot with a usable photo becomes the main picture, whichever number it has;
        // the others become thumbnails.
        if (main.isEmpty()) {
            GetPicFitSize(file, 255, 316, h, wd);
            main = QStringLiteral("<p style=\"width: ") + QString::number(wd) + QStringLiteral("px;\"><img src=\"") + src
                   + QStringLiteral("\" height=\"") + QString::number(h) + QStringLiteral("\" width=\"") + QString::number(wd)
                   + QStringLiteral("\" alt=\"") + HtmlAttr(name) + QStringLiteral("\" title=\"") + HtmlAttr(name)
                   + QStringLiteral("\" ></p> ");
        } else {
            GetPicFitSize(file, 148, 180, h, wd);
            thumbs += QStringLiteral("            <li><a href=\"") + src + QStringLiteral("\" rel=\"lightbox[") + number
                      + QStringLiteral("]\" title=\"\" target=\"_blank\"><p><img src=\"") + src + QStringLiteral("\" height=\"")
                      + QString::number(h) + QStringLiteral("\" width=\"") + QString::number(wd)
                      + QStringLiteral("\"alt=\"写真\" title=\"写真\" /></p></a></li>") + kCrLf;
        }
    }
    p.replace(QStringLiteral("[[ %画像1(棟)% ]]"), main);
    // A building with a single photo has no thumbnails, so the photo heading and the list below
    // are both left out.
    p.replace(QStringLiteral("[[ %画像インデックス% ]]"),
              thumbs.isEmpty() ? QString() : QStringLiteral("<div class=\"headline-out\"><h2 class=\"headline-in\">物件写真</h2></div>"));
    p.replace(QStringLiteral("[[ %画像(棟)% ]]"),
              thumbs.isEmpty() ? QString()
                               : QStringLiteral("<div class=\"tou-otherimgblock\">   <ul class=\"tou-otherimg\">") + thumbs
                                     + QStringLiteral("</ul></div>"));
    QString links;
    for (std::size_t n = 0; n < 2; ++n) {
        // A link needs both title and address; with neither link complete the surrounding box is
        // dropped as well.
        if (s.LinkTitle[n].isEmpty() || s.LinkAddress[n].isEmpty())
            continue;
        links += QStringLiteral("        <dl>") + kCrLf + QStringLiteral("          <dt><a href=\"") + HtmlAttr(s.LinkAddress[n])
                 + QStringLiteral("\" target=\"") + GetLinkTargetName(s.LinkTarget[n]) + QStringLiteral("\" title=\"")
                 + HtmlAttr(s.LinkTitle[n]) + QStringLiteral("\">") + HtmlText(s.LinkTitle[n]) + QStringLiteral("</a><br>") + kCrLf
                 + QStringLiteral("          <dd>") + HtmlText(s.LinkComents[n]) + QStringLiteral("</dd></dt>") + kCrLf
                 + QStringLiteral("        </dl>") + kCrLf;
    }
    p.replace(QStringLiteral("[[ %関連リンク% ]]"),
              links.isEmpty() ? QString() : QStringLiteral("      <div id=\"other_search\">") + kCrLf + links + QStringLiteral("      </div>"));
    // These two run over the finished page, so placeholders inside the texts put in above are
    // filled too. The building keys come last.
    p = ReplaceMenkyoTags(p);
    p = ReplaceTouFieldTags(p, b, false);

    // The page goes in place whole: an error before the end keeps the previous page.
    QDir().mkpath(AppEnv::nativePath(folder));
    PageWriter page(path);
    page.writeLine(p);
    page.close();
    return path;
}

QString MakeTouDat(const QString& buildingNumber) {
    RunState& r = Run();
    // A building number makes the check page of that building alone; without one all buildings of
    // the run are walked.
    const bool single = !buildingNumber.isEmpty();
    if (IDetailRunStatus* status = DetailRunStatus())
        status->setRunText(QStringLiteral("棟ファイル処理中・・・"));
    // The building detail sheet of the last kind run; the site's sheets are written when it is missing.
    if (!QFileInfo::exists(AppEnv::appPath(QStringLiteral("Html\\g\\syousai\\") + GetKindPrefix(0, r.RunKind)
                                           + QStringLiteral("tou_description.css"))))
        mHpHelper::MakeCSS(0);
    const QString& area = MapSetting.Area;
    const bool product = MapTypeWithMapService(area);
    // 0 for a map type without map service, which keeps MakeTouPropertyTable from making a map
    // block.
    r.MapInUse = product ? HpGeneralSetting.UseGoogleMap : 0;

    // A check page opens the main database for itself and closes it at the end.
    const bool ownDatabase = single && !(r.Db.isSet() && r.Db.isOpen());
    // Declared before the work table and therefore destroyed after it: the table is dropped while
    // the database is open, and only then is the handle closed. This holds on an exception too.
    struct RunEnd {
        bool ownDatabase;
        ~RunEnd() {
            RunState& run = Run();
            run.BuildingPageRun = false;
            // Only a handle this call took for itself is closed. An empty one replaces it, so the
            // next check page sees that it has to open its own.
            if (ownDatabase && run.Db.isSet()) {
                run.Db.close();
                run.Db = ldb::Database();
            }
        }
    } end{ownDatabase};
    if (ownDatabase)
        r.Db = ldb::Database();
    // Set here for the check page only; a full run relies on its caller having loaded the
    // templates and the edition setting.
    if (single) {
        r.BuildingPageRun = true;
        LoadTouTemplates();
        r.NoEditionWord = HpGeneralSetting.DeleteEditionName;
    }
    // A named object, so the table lasts until the return; a temporary would drop it again at
    // once.
    const WorkTableRun work;
    QString result;
    // The check page asks neither for the public flag nor for the display switch of the kind, only
    // for a kind from 0 to 2. Its callback writes result, so it must run within this call, which
    // is why only the full run is pooled. Text that is no number is looked up as building 0.
    const bool done = buildingPages(
        single ? QStringLiteral("棟番号=?") : publishedBuildings(r.UpdatedOnly),
        single ? QVariantList{buildingNumber.trimmed().toLongLong()} : QVariantList{}, !single,
        [single](qint64 kind) { return kind >= 0 && kind <= 2 && (single || TouKindShown(std::int16_t(kind), true)); },
        [single, &result](const ldb::Recordset& building) {
            // Chosen for each building, since one run mixes the kinds.
            const HpPageSetting& s = HpKindRecord(int(building[u"種別"].toLong()));
            if (!single) {
                MakeTouDetailHtml(s, building, false);
                return;
            }
            // The check page has a replacer of its own: company values only.
            ReleaseFixedKeys();
            result = MakeTouDetailHtml(s, building, true);
            ReleaseFixedKeys();
        });
    if (!done) {
        ReleaseFixedKeys();
        return QString();
    }
    // result is still empty when no building was found or its kind lies outside 0 to 2.
    return single ? result : QString();
}

} // namespace Html
