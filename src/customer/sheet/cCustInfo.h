#pragma once
// The values of one customer sheet: finished display texts made by the customer
// register's print command, and the placement of the sheet window (twips, state 0
// normal, 1 minimised, 2 maximised), handed in and written back by the window.
// A plain record: nothing is checked or converted.

#include <QString>
#include <cstdint>

class cCustInfo {
public:
    QString CustNo;
    QString CustCode;
    QString CustName;
    QString CustNameFuri;
    QString CustKind;
    QString CustSex;
    QString CustAge;
    QString CustJob;
    QString CustOffice;
    QString CustCount;
    QString CustPost;
    QString CustAddress;
    QString CustOldAddress;
    QString CustTel;
    QString CustPhTel;
    QString CustEmail;
    QString CustEmail2;
    QString CustEmail3;
    QString CustPhEmail;
    QString CustPhEmail2;
    QString CustPhEmail3;
    QString Contract;
    QString CustFax;
    QString MovingResult;
    QString CustMoveSeason;
    QString CustMoveEarly;
    QString Visit;
    QString Memo;
    QString URL;
    QString OnesPost;
    QString Post;
    QString Market;
    QString CustIndstryTyp;
    QString ServiceRecord;
    QString CustRank;
    QString CustmerSituation;
    QString FreeRank1;
    QString FreeRank2;
    QString FreeRank3;
    QString SaveDay;
    QString EditDay;
    QString MoveDay;
    QString ReachDay;
    QString Tanto;
    QString ObiSend;
    QString MailSend;
    QString GenshiSend;
    QString MapSend;
    QString ZumenSend;
    QString PictureSend;
    QString LayOutSend;
    QString FaxSend;
    QString SeiyakuSend;
    QString Birth;
    // Not filled by the register and not printed.
    QString KazokuComp;
    QString CustOfficeTel;
    QString CustOfficeYear;
    QString IncomeY;
    QString Deposit;

    std::int32_t WinLeft = 0;
    std::int32_t WinTop = 0;
    std::int32_t WinWidth = 0;
    std::int32_t WinHeight = 0;
    std::int32_t State = 0;
};
