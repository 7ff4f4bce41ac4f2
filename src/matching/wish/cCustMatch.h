#pragma once
// One customer wish: the conditions a rental property must meet. A plain record:
// every member stores what it is given, nothing is checked or derived. A new wish
// has no condition set; mMatchingHelper::ResetMatchingCondition clears one again and
// mMatchingHelper::HasMatchingCondition tells whether any condition is set.
//
// Units and "not set" values as the customer register writes them and the matching
// query reads them: money in yen, areas always in square metres, -1 for a bound or
// number not set, the empty text for a text not set. Members marked "display" are
// kept for showing the wish and never form a condition. The column of 顧客希望管理<N>
// that holds a member is given beside it; members without one are not stored.

#include <QString>
#include <array>
#include <cstdint>

class cCustMatch {
public:
    // Longest distance from the station in metres; used only in distance mode
    // (intWalk2 negative). 距離
    std::int32_t Distance = -1;
    // A property number and code; nothing reads them, a reset leaves them.
    QString strBukkenNo;
    QString strBukkenCode;
    // Property kind: 0 居住用, 1 事業用, 2 駐車場, -1 not set. 物件種別
    std::int32_t lngSyubetu = -1;
    // "0"/"1" per property type (種目) of the kind; "00" none chosen. 種目コード
    QString strSyumoku = QStringLiteral("00");
    // Lowest and highest monthly rent. 賃料min, 賃料max
    double dblPay1 = -1.0;
    double dblPay2 = -1.0;
    // Smallest and largest floor-plan code: (rooms - 1) * 100 + 間取番号 of B_間取マスタ.
    // 間取min, 間取max
    std::int32_t lngMadoriNo1 = -1;
    std::int32_t lngMadoriNo2 = -1;
    // Display: room counts (-1 none) and layout names of the two floor-plan codes.
    std::int32_t lngHeyasuu1 = -1;
    std::int32_t lngHeyasuu2 = -1;
    QString strMadori1;
    QString strMadori2;
    // Smallest and largest area. 面積min, 面積max
    double dblMenseki1 = -1.0;
    double dblMenseki2 = -1.0;
    // The line as its position in the office's line list (a property's 沿線表示番号). 沿線番号
    std::int32_t lngTrainNo = -1;
    // Display: the line's name. 沿線
    QString strTrainName;
    // First and last station as positions on the line (a property's 駅表示番号). 駅番号min, 駅番号max
    std::int32_t lngStationNo1 = -1;
    std::int32_t lngStationNo2 = -1;
    // Display: the stations' names. 駅名min, 駅名max
    QString strStationName1;
    QString strStationName2;
    // Bus ride: "不可" none, "可" acceptable, empty no preference. バス
    QString strBusChk;
    // A shortest walk; nothing reads it.
    std::int16_t intWalk1 = 0;
    // Longest walk from the station in minutes; negative puts the wish in distance mode. 徒歩max
    std::int16_t intWalk2 = -1;
    // Property category (区分). 区分
    QString strRank;
    // Postal code and address fragment of the wished area. 郵便番号, 住所
    QString strPost;
    QString strAddress;
    // Earliest and latest built year-month "YYYY/MM" (month "00": only a year). 築年月min, 築年月max
    QString strBuild1;
    QString strBuild2;
    // Building age limit in years: 0 new build, n at most n years. 築年数
    std::int32_t lngChikunensu = -1;
    // Primary and junior-high school districts. 小学校区, 中学校区
    QString strSyougaku;
    QString strChuugaku;
    // 200-character "0"/"1" codes of the wished specials (特選) and features (特色).
    // 特選コード, 特色コード
    QString strTokusenCode = QString(200, QLatin1Char('0'));
    QString strTokuCode = QString(200, QLatin1Char('0'));
    // The rent limits include the common/management fee, the parking fee.
    // 共益費_管理費込み, 駐車場料金込み
    bool blnKyoeki = false;
    bool blnParking = false;
    // Lowest and highest rent per tsubo. 坪賃料min, 坪賃料max
    double dblTuboPay1 = -1.0;
    double dblTuboPay2 = -1.0;
    // Unit the area was typed in and is shown in: "㎡", "坪" or empty. 面積単位
    QString strMensekiTax;
    // Building type (タイプ). タイプ
    QString strType;
    // Floor as a digit: "1" 地下, "2" １階, "3" ２階, "4" ３階以上, "5" 複数階; "0" or
    // empty none. 階数min (stored as a number)
    QString strKaisu;
    // Lowest and highest evaluation points; 0 is a condition. 評価点min, 評価点max
    double dbEvaluate1 = -1.0;
    double dbEvaluate2 = -1.0;

    bool operator==(const cCustMatch&) const = default;
};

// A customer's wishes: element i is wish i + 1 (第１希望 to 第１０希望).
using WishArray = std::array<cCustMatch, 10>;
