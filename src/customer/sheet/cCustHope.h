#pragma once
// The texts of one wish block of the customer sheet, finished by the customer
// register ("---" for a condition that is not set). HopeNo is the wish number "1" to
// "10"; an empty HopeNo in the first element means the customer has no wish to print.
// A plain record: nothing is checked or converted.

#include <QString>
#include <cstdint>
#include <vector>

class cCustHope {
public:
    QString HopeNo;
    std::int32_t HopeSyuIndex = 0;  // property kind: -1 none, 0 居住用, 1 事業用, 2 駐車場
    QString SyuString;
    QString TokusenString;
    QString TokuString;
    QString Pay;
    QString TuboPay;
    QString Madori;
    QString Menseki;
    QString GroundMenseki;  // not filled, not printed
    QString Train;
    QString Station;
    QString BuildYear;
    QString Chikunensu;
    QString Rank;
    QString Bus;
    QString Walk;
    QString Distance;
    QString Address;
    QString Post;
    QString Syougaku;
    QString Chuugaku;
    QString Kaisu;
    QString HopeType;
    QString Evaluate;

    bool operator==(const cCustHope&) const = default;
};

using CustHopeList = std::vector<cCustHope>;
