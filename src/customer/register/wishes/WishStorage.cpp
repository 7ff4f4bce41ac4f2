/*
 * Keeps a customer's wishes as one table row per array slot, slot 0 being wish number 1. Saving
 * goes through the slots and adds, updates or deletes the matching row; loading fills a fresh
 * array from the rows and resets the slots that had none. readRow and writeRow are mirror images,
 * so a column added to one has to be added to the other.
 */
#include "customer/register/wishes/WishStorage.h"

#include "core/data/cRoomConverter.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/StoreTables.h"
#include "matching/wish/mMatchingHelper.h"
#include "platform/text/VbString.h"
#include "platform/vb/VbConvert.h"

namespace WishStorage {

namespace {

// Without a data set this names the table that saving uses; only loading can be pointed at another
// set.
QString wishTable(const StoreTables::DataSet& set = std::nullopt) {
    return StoreTables::name(QStringLiteral("顧客希望管理"), set);
}

// A number column: its value, Null being the column's unset value (-1).
double numberOf(const ldb::Field& f) { return f.isNull() ? -1.0 : f.toDouble(); }
// Null becomes -1 before the conversion, so whole-number columns share the unset value of the
// others.
std::int32_t longOf(const ldb::Field& f) { return std::int32_t(VbConvert::CLng(numberOf(f))); }
std::int16_t integerOf(const ldb::Field& f) { return std::int16_t(VbConvert::CInt(numberOf(f))); }
QString textOf(const ldb::Field& f, const QString& unset = {}) { return f.isNull() ? unset : f.text(); }
QString trimmedOf(const ldb::Field& f, const QString& unset = {}) {
    return f.isNull() ? unset : VbString::Trim(f.text());
}

// Room count (-1 when below 1) and layout name of a floor-plan code; a layout
// number missing from the master leaves the name empty.
void splitFloorPlan(cRoomConverter& converter, std::int32_t code, std::int32_t& rooms, QString& name) {
    int count = 0;
    QString layout;
    converter.SplitMadoriCode(code, count, layout);
    // A count of 0 is turned into -1, so a plan without rooms looks the same as one that is not
    // set.
    rooms = count >= 1 ? count : -1;
    name = layout;
}

// Expects rs to stand on a row. Null is replaced column by column with what the wish uses for
// unset: -1 for numbers, and an empty text or a fixed code for texts.
void readRow(const ldb::Recordset& rs, cRoomConverter& converter, cCustMatch& w) {
    // Replaces a Null 特選コード or 特色コード, so the wish then holds 200 '0' characters and not an empty
    // text.
    static const QString noCode(200, QLatin1Char('0'));
    w.lngSyubetu = longOf(rs[u"物件種別"]);
    w.strSyumoku = textOf(rs[u"種目コード"], QStringLiteral("00"));
    w.dblPay1 = numberOf(rs[u"賃料min"]);
    w.dblPay2 = numberOf(rs[u"賃料max"]);
    w.dblTuboPay1 = numberOf(rs[u"坪賃料min"]);
    w.dblTuboPay2 = numberOf(rs[u"坪賃料max"]);
    w.blnKyoeki = rs[u"共益費_管理費込み"].toBool();
    w.blnParking = rs[u"駐車場料金込み"].toBool();
    w.lngMadoriNo1 = longOf(rs[u"間取min"]);
    w.lngMadoriNo2 = longOf(rs[u"間取max"]);
    w.strRank = textOf(rs[u"区分"]);
    w.dblMenseki1 = numberOf(rs[u"面積min"]);
    w.dblMenseki2 = numberOf(rs[u"面積max"]);
    w.strMensekiTax = trimmedOf(rs[u"面積単位"]);
    w.strBuild1 = textOf(rs[u"築年月min"]);
    w.strBuild2 = textOf(rs[u"築年月max"]);
    w.lngChikunensu = longOf(rs[u"築年数"]);
    w.strType = trimmedOf(rs[u"タイプ"]);
    // Null becomes "0", which the sheet prints as "---" because it names floors only for "1" to
    // "5".
    w.strKaisu = trimmedOf(rs[u"階数min"], QStringLiteral("0"));
    w.lngTrainNo = longOf(rs[u"沿線番号"]);
    w.strTrainName = textOf(rs[u"沿線"]);
    w.lngStationNo1 = longOf(rs[u"駅番号min"]);
    w.lngStationNo2 = longOf(rs[u"駅番号max"]);
    w.strStationName1 = textOf(rs[u"駅名min"]);
    w.strStationName2 = textOf(rs[u"駅名max"]);
    w.strBusChk = textOf(rs[u"バス"]);
    w.intWalk2 = integerOf(rs[u"徒歩max"]);
    w.Distance = longOf(rs[u"距離"]);
    w.strSyougaku = textOf(rs[u"小学校区"]);
    w.strChuugaku = textOf(rs[u"中学校区"]);
    w.strPost = textOf(rs[u"郵便番号"]);
    w.strAddress = textOf(rs[u"住所"]);
    w.dbEvaluate1 = numberOf(rs[u"評価点min"]);
    w.dbEvaluate2 = numberOf(rs[u"評価点max"]);
    w.strTokusenCode = textOf(rs[u"特選コード"], noCode);
    w.strTokuCode = textOf(rs[u"特色コード"], noCode);

    // Room counts and layout names are not columns; they are derived from the two plan codes,
    // which must have been read first. Changing lngHeyasuu1 or strMadori1 without lngMadoriNo1 is
    // therefore lost on saving.
    splitFloorPlan(converter, w.lngMadoriNo1, w.lngHeyasuu1, w.strMadori1);
    splitFloorPlan(converter, w.lngMadoriNo2, w.lngHeyasuu2, w.strMadori2);
}

// Call it between addNew or edit and update. Unset values are written as they stand: a -1 is
// stored as -1, not as Null, and numberOf reads it back unchanged.
void writeRow(ldb::Recordset& rs, std::int32_t customerNumber, int wishNumber, const cCustMatch& w) {
    rs[u"顧客番号"] = customerNumber;
    rs[u"希望番号"] = wishNumber;
    rs[u"物件種別"] = w.lngSyubetu;
    rs[u"種目コード"] = w.strSyumoku;
    rs[u"賃料min"] = w.dblPay1;
    rs[u"賃料max"] = w.dblPay2;
    rs[u"坪賃料min"] = w.dblTuboPay1;
    rs[u"坪賃料max"] = w.dblTuboPay2;
    rs[u"共益費_管理費込み"] = w.blnKyoeki;
    rs[u"駐車場料金込み"] = w.blnParking;
    rs[u"間取min"] = w.lngMadoriNo1;
    rs[u"間取max"] = w.lngMadoriNo2;
    rs[u"区分"] = w.strRank;
    rs[u"面積min"] = w.dblMenseki1;
    rs[u"面積max"] = w.dblMenseki2;
    rs[u"面積単位"] = w.strMensekiTax;
    rs[u"築年月min"] = w.strBuild1;
    rs[u"築年月max"] = w.strBuild2;
    rs[u"築年数"] = w.lngChikunensu;
    rs[u"タイプ"] = w.strType;
    // The wish holds this as text but the column gets a number: "3" is stored as 3, and an empty
    // text as 0, which is then read back as "0".
    rs[u"階数min"] = VbConvert::Val(w.strKaisu);
    rs[u"沿線番号"] = w.lngTrainNo;
    rs[u"沿線"] = w.strTrainName;
    rs[u"駅番号min"] = w.lngStationNo1;
    rs[u"駅番号max"] = w.lngStationNo2;
    rs[u"駅名min"] = w.strStationName1;
    rs[u"駅名max"] = w.strStationName2;
    rs[u"バス"] = w.strBusChk;
    rs[u"徒歩max"] = int(w.intWalk2);
    rs[u"距離"] = w.Distance;
    rs[u"小学校区"] = w.strSyougaku;
    rs[u"中学校区"] = w.strChuugaku;
    rs[u"郵便番号"] = w.strPost;
    rs[u"住所"] = w.strAddress;
    rs[u"評価点min"] = w.dbEvaluate1;
    rs[u"評価点max"] = w.dbEvaluate2;
    rs[u"特選コード"] = w.strTokusenCode;
    rs[u"特色コード"] = w.strTokuCode;
}

} // namespace

// The statement is left open at its end and completed for each slot: customer 12 and slot 0 give
// "WHERE 顧客番号=12 AND 希望番号=1".
void SaveHopeRecords(ldb::Database& db, std::int32_t customerNumber, const WishArray& hopes) {
    const QString select = QStringLiteral("SELECT * FROM ") + wishTable() + QStringLiteral(" WHERE 顧客番号=")
                           + QString::number(customerNumber) + QStringLiteral(" AND 希望番号=");
    for (int i = 0; i < int(hopes.size()); ++i) {
        const cCustMatch& wish = hopes[size_t(i)];
        ldb::Recordset rs = db.openRecordset(select + QString::number(i + 1), ldb::RecordsetKind::Dynaset);
        // Declared inside the loop, so each recordset is closed before the next one is opened,
        // also when writing throws.
        RecordsetCloser close(rs);
        // Whether a wish is stored depends on its conditions alone; an empty one gets no row, and
        // its number is not passed on to the next wish.
        if (mMatchingHelper::HasMatchingCondition(wish, mMatchingHelper::KindCounts)) {
            if (rs.eof())
                rs.addNew();
            else
                rs.edit();
            writeRow(rs, customerNumber, i + 1, wish);
            // The assigned fields reach the table only with this call.
            rs.update();
        } else if (!rs.eof()) {
            // A wish that has lost its conditions must also lose its old row, or the next load
            // would bring it back.
            rs.deleteCurrent();
        }
    }
}

void LoadHopeRecords(ldb::Database& db, std::int32_t customerNumber, WishArray& hopes, cRoomConverter& rooms,
                     const StoreTables::DataSet& set) {
    // Rows are read into a local array, so a failure halfway leaves the caller's wishes as they
    // were.
    WishArray loaded;
    std::array<bool, 10> found{};
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM ") + wishTable(set) + QStringLiteral(" WHERE 顧客番号=")
                                             + QString::number(customerNumber) + QStringLiteral(" ORDER BY 希望番号"),
                                         ldb::RecordsetKind::ForwardOnly);
    RecordsetCloser close(rs);
    for (; !rs.eof(); rs.moveNext()) {
        const ldb::Field number = rs[u"希望番号"];
        if (number.isNull())
            continue;
        const qint64 n = number.toLong();
        // The range is tested first because n - 1 is the index into found: number 3 uses index 2,
        // while 0 and 11 are skipped. Of several rows with the same number the first one read is
        // kept.
        if (n < 1 || n > 10 || found[size_t(n - 1)])
            continue;
        found[size_t(n - 1)] = true;
        readRow(rs, rooms, loaded[size_t(n - 1)]);
    }
    // Slots without a row get their unset values here. With rows 1 and 3 only, index 1 and
    // everything from index 3 on are reset.
    for (size_t i = 0; i < loaded.size(); ++i)
        if (!found[i])
            mMatchingHelper::ResetMatchingCondition(loaded[i]);
    // Replaces the whole array, so wishes the caller held before do not survive, even when the
    // customer has no rows.
    hopes = loaded;
}

} // namespace WishStorage
