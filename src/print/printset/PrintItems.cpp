/*
 * Builds the list of items a print format can offer by pushing the column names of its data source
 * through a chain of name rules. fill() opens the main database, lets sourceFields() collect the
 * names from a query on key 0, closes the database and hands the names to offer(). offer() runs
 * addEntries() on each name, which drops it, passes it on, renames it or adds companions according
 * to format, kind and Labels. The result keeps the source's column order, and duplicates are not
 * removed.
 */
#include "print/printset/PrintItems.h"

#include <QSet>

#include "core/config/ConfigSetting.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "print/report/ReportSettings.h"
#include "property/search/cSQLUtilities.h"

namespace PrintItems {

namespace {

// The set is built on the first call and shared afterwards. Names must match in full, which is why
// 駅番号, 駅番号2 and 駅番号3 are separate entries.
const QSet<QString>& internalFields() {
    static const QSet<QString> names = [] {
        QSet<QString> s;
        for (const char16_t* n :
             {u"部屋数", u"種目コード", u"特選コード", u"特色コード", u"画像有無コード", u"画像公開方式", u"仲介手数料",
              u"仲介手数料単位", u"礼金単位", u"敷金単位", u"保証金単位", u"敷引_償却単位", u"客付単位", u"広告単位",
              u"調整費用単位", u"更新料金単位", u"契約更新期間ヶ月", u"めやす表示", u"フリーレント単位", u"物件情報更新",
              u"沿線番号", u"沿線表示番号", u"駅番号", u"駅表示番号", u"沿線番号2", u"沿線表示番号2", u"駅番号2",
              u"駅表示番号2", u"沿線番号3", u"沿線表示番号3", u"駅番号3", u"駅表示番号3", u"元付業者No", u"元付業者URL",
              u"客付業者No", u"客付業者URL", u"オーナーNo", u"オーナー名", u"オーナーTel", u"オーナーFax",
              u"オーナーEmail", u"オーナーURL", u"オーナー携帯電話", u"接客状況コード", u"自宅郵便番号", u"自宅住所",
              u"自宅Tel", u"自宅携帯電話", u"自宅Fax", u"自宅Email", u"家族構成", u"備考"})
            s.insert(QString::fromUtf16(n));
        return s;
    }();
    return names;
}

// Compares whole names, so 徒歩 in a list does not cover 徒歩2.
bool in(const QString& name, std::initializer_list<const char16_t*> names) {
    for (const char16_t* n : names)
        if (name == QStringView(n))
            return true;
    return false;
}

// The entries one field gives; the first rule that matches the name applies.
void addEntries(QStringList& out, const QString& f, int format, int kind, const Labels& l) {
    // A substring test: a column such as Expr1000 is dropped wherever the text stands in its name.
    // Every rule below returns, so the order of the tests decides which one handles a name.
    if (f.contains(u"Expr"))
        return;
    if (f == u"物件コード") {
        if (l.bCodeMode == 1)
            out << f;
        return;
    }
    if (f == u"顧客コード") {
        if (l.cCodeMode == 1)
            out << f;
        return;
    }
    // The office's label replaces the field name, and the second and third lines keep their digit:
    // with the label 路線, 沿線2 is offered as 路線2. PrintPatterns::storedName() relies on this form to
    // get back to the field name.
    if (f == u"沿線") { out << l.trainNm; return; }
    if (f == u"駅名") { out << l.stationNm; return; }
    if (f == u"沿線2" || f == u"沿線3") { out << l.trainNm + f.right(1); return; }
    if (f == u"駅名2" || f == u"駅名3") { out << l.stationNm + f.right(1); return; }
    if (in(f, {u"バス", u"徒歩", u"距離", u"バス2", u"徒歩2", u"距離2", u"バス3", u"徒歩3", u"距離3"})) {
        if (l.walkMode == 0)
            out << f;
        return;
    }
    // One column gives two entries here, the field itself and 住所; the area below works in the same
    // way.
    if (f == u"住所2") { out << f << QStringLiteral("住所"); return; }
    if (f == u"面積㎡") { out << f << QStringLiteral("面積(坪)"); return; }
    if (in(f, {u"坪賃料", u"坪管理費", u"階迄"})) {
        if (kind != 0)
            out << f;
        return;
    }
    // The field is offered under another name, 種目名, and for kind 2 it is left out altogether.
    if (f == u"種別") {
        if (kind != 2)
            out << QStringLiteral("種目名");
        return;
    }
    if (in(f, {u"向き", u"間取番号", u"間取", u"間取詳細", u"間取予備"})) {
        if (kind != 1 && kind != 2)
            out << f;
        return;
    }
    if (in(f, {u"和暦築年月", u"西暦築年月", u"火災保険", u"火災保険料", u"保険期間", u"駐車場料金", u"駐車場在否",
               u"契約タイプ", u"更新料金", u"更新期間", u"契約更新期間", u"フリーレント", u"めやす賃料"})) {
        if (kind != 2)
            out << f;
        return;
    }
    // Kind 1 loses the school districts except in the sent list; the school distances below have
    // no such exception.
    if (f == u"小学校区" || f == u"中学校区") {
        if (kind != 1 || format == Sent)
            out << f;
        return;
    }
    if (f == u"小学校距離" || f == u"中学校距離") {
        if (kind != 1)
            out << f;
        return;
    }
    if (in(f, {u"車長", u"車幅", u"車高", u"重量", u"消費税"})) {
        if (kind == 2 || kind == 3)
            out << f;
        return;
    }
    // A field that the parking kind shows under its own word, or beside it for all kinds.
    const auto parkingPair = [&](const QString& parking) {
        // With 号室, kind 2 offers 区画番号, kind 3 offers 号室 followed by 区画番号, and any other kind
        // offers 号室.
        if (kind == 2)
            out << parking;
        else if (kind == 3)
            out << f << parking;
        else
            out << f;
    };
    if (f == u"号室") { parkingPair(QStringLiteral("区画番号")); return; }
    if (f == u"建物構造") { parkingPair(QStringLiteral("構造")); return; }
    // Kind 1 is ruled out before the pair rule, which would otherwise offer the plain field for
    // it.
    if (f == u"総戸数") {
        if (kind != 1)
            parkingPair(QStringLiteral("総区画数"));
        return;
    }
    // This field also marks the place where the presence flags go in. Outside the sent list it
    // yields 29 entries: itself, one 原紙, four 間取, one 図面, twenty 写真, 地図 and 動画.
    if (f == u"特色") {
        out << f;
        if (format != Sent) {
            out << QStringLiteral("原紙有無");
            for (int i = 1; i <= 4; ++i)
                out << QStringLiteral("間取%1有無").arg(i);
            out << QStringLiteral("図面有無");
            for (int i = 1; i <= 20; ++i)
                out << QStringLiteral("写真%1有無").arg(i);
            out << QStringLiteral("地図有無") << QStringLiteral("動画有無");
        }
        return;
    }
    if (f == u"評価点") {
        if (l.evaluationFunction == 1)
            out << f;
        return;
    }
    if (f == u"フリー1" || f == u"フリー2" || f == u"フリー3") {
        // The last digit is the position plus one: フリー3 reads element 2 of the label array. The
        // array depends on the format, because customers and properties name their free fields
        // separately.
        const int i = f.right(1).toInt() - 1;
        out << (format == Customers ? l.customerFree[i] : l.propertyFree[i]);
        return;
    }
    // This comes after the named rules, so it decides just for fields that none of them claimed.
    // What is left is offered under its own name.
    if (internalFields().contains(f))
        return;
    out << f;
}

} // namespace

// The order must follow the Format enum, because the settings window uses the list position
// directly as the format number.
QStringList formatTexts() {
    return {QStringLiteral("物件一覧"), QStringLiteral("抜取表"), QStringLiteral("業者別一覧"),
            QStringLiteral("顧客一覧"), QStringLiteral("送信済み一覧"), QStringLiteral("案内シート"),
            QStringLiteral("元付業者一覧"), QStringLiteral("客付業者一覧")};
}

bool perKind(int format) {
    return format == PropertyList || format == Extract || format == ByAgent || format == GuideSheet;
}

// The values are copied once, so a Labels object held by a window does not follow later changes to
// the settings.
Labels Labels::current() {
    Labels l;
    l.bCodeMode = ReportBCodeMode;
    l.cCodeMode = ReportCCodeMode;
    l.walkMode = ReportWalkMode;
    l.trainNm = ReportTrainNm;
    l.stationNm = ReportStationNm;
    l.evaluationFunction = ConfigSetting.EvaluationFunction;
    l.customerFree[0] = ConfigSetting.Free1Name;
    l.customerFree[1] = ConfigSetting.Free2Name;
    l.customerFree[2] = ConfigSetting.Free3Name;
    l.propertyFree[0] = ConfigSetting.BukkenFree1Name;
    l.propertyFree[1] = ConfigSetting.BukkenFree2Name;
    l.propertyFree[2] = ConfigSetting.BukkenFree3Name;
    return l;
}

QStringList offer(const QStringList& fieldNames, int format, int kind, const Labels& labels) {
    QStringList out;
    for (const QString& f : fieldNames)
        addEntries(out, f, format, kind, labels);
    // The running number is no column of the source, so it is appended by hand at the end; the
    // guide sheet goes without it.
    if (format != GuideSheet)
        out << QStringLiteral("通し番号");
    return out;
}

QStringList sourceFields(ldb::Database& db, int format) {
    QString sql;
    switch (format) {
    case Customers:
        sql = QStringLiteral("SELECT * FROM ") + ldb::sqltext::bracketName(StoreTables::name(QStringLiteral("顧客マスタ")))
              + QStringLiteral(" WHERE 顧客番号=0");
        break;
    case Sent:
        sql = QStringLiteral("SELECT * FROM ") + ldb::sqltext::bracketName(StoreTables::name(QStringLiteral("送信済みリスト")))
              + QStringLiteral(" WHERE 顧客番号=0");
        break;
    case OwnerAgents:
        // The condition is appended to the text of the stored query, so that text must end where a
        // WHERE clause can follow. The property formats below depend on the same rule.
        sql = cSQLUtilities().GetQueryCollection(QStringLiteral("lst-moto")) + QStringLiteral(" WHERE 業者No=0");
        break;
    case ClientAgents:
        sql = QStringLiteral("SELECT * FROM 業者マスタ WHERE 業者No=0");
        break;
    default:
        sql = cSQLUtilities().GetQueryCollection(QStringLiteral("lst0")) + QStringLiteral(" WHERE 物件番号=0");
        break;
    }
    // The recordset is opened for its column names; the loop does not move through rows, so an
    // empty result serves as well.
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::ForwardOnly);
    QStringList names;
    for (int i = 0; i < rs.fieldCount(); ++i)
        names << rs.field(i).name();
    rs.close();
    return names;
}

QStringList fill(int format, int kind, const Labels& labels) {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    const QStringList names = sourceFields(db, format);
    // The names are plain strings by now, so the database can be closed before the rules run.
    mShellKt::CloseObjects(db);
    return offer(names, format, kind, labels);
}

} // namespace PrintItems
