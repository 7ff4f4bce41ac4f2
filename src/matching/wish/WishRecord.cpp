#include "matching/wish/WishRecord.h"

#include <cmath>

#include "platform/db/Recordset.h"

namespace {

double number(const ldb::Recordset& row, QStringView column) {
    const ldb::Field f = row.field(column);
    return f.isNull() ? -1.0 : f.toDouble(-1.0);
}

std::int32_t whole(const ldb::Recordset& row, QStringView column) {
    return std::int32_t(std::lround(number(row, column)));
}

QString text(const ldb::Recordset& row, QStringView column) { return row.field(column).text(); }

} // namespace

cCustMatch WishFromRecord(const ldb::Recordset& row) {
    cCustMatch w;
    w.lngSyubetu = whole(row, u"物件種別");
    w.strSyumoku = row.field(u"種目コード").text(QStringLiteral("00"));
    w.dblPay1 = number(row, u"賃料min");
    w.dblPay2 = number(row, u"賃料max");
    w.dblTuboPay1 = number(row, u"坪賃料min");
    w.dblTuboPay2 = number(row, u"坪賃料max");
    w.blnKyoeki = row.field(u"共益費_管理費込み").toBool();
    w.blnParking = row.field(u"駐車場料金込み").toBool();
    w.lngMadoriNo1 = whole(row, u"間取min");
    w.lngMadoriNo2 = whole(row, u"間取max");
    w.strRank = text(row, u"区分");
    w.dblMenseki1 = number(row, u"面積min");
    w.dblMenseki2 = number(row, u"面積max");
    w.strMensekiTax = text(row, u"面積単位");
    w.strBuild1 = text(row, u"築年月min");
    w.strBuild2 = text(row, u"築年月max");
    w.lngChikunensu = whole(row, u"築年数");
    w.strType = text(row, u"タイプ");
    const ldb::Field floor = row.field(u"階数min");
    w.strKaisu = floor.isNull() ? QString() : QString::number(std::lround(floor.toDouble()));
    w.lngTrainNo = whole(row, u"沿線番号");
    w.strTrainName = text(row, u"沿線");
    w.lngStationNo1 = whole(row, u"駅番号min");
    w.lngStationNo2 = whole(row, u"駅番号max");
    w.strStationName1 = text(row, u"駅名min");
    w.strStationName2 = text(row, u"駅名max");
    w.strBusChk = text(row, u"バス");
    w.intWalk2 = std::int16_t(whole(row, u"徒歩max"));
    w.Distance = whole(row, u"距離");
    w.strSyougaku = text(row, u"小学校区");
    w.strChuugaku = text(row, u"中学校区");
    w.strPost = text(row, u"郵便番号");
    w.strAddress = text(row, u"住所");
    w.dbEvaluate1 = number(row, u"評価点min");
    w.dbEvaluate2 = number(row, u"評価点max");
    w.strTokusenCode = row.field(u"特選コード").text(QString(200, QLatin1Char('0')));
    w.strTokuCode = row.field(u"特色コード").text(QString(200, QLatin1Char('0')));
    return w;
}
