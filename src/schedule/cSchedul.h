#pragma once
// One schedule entry in memory (a row of スケジュールマスタ<n> with its customer's name
// and its action's name), handed from a list to the entry editor and shown in detail
// panels. A copy: changing it changes no table. Every property is text, empty on
// creation; mSchedul::ReadSchedulRecord fills all but Title, PosLeft and PosTop.

#include <QString>

class cSchedul {
public:
    QString Rank;        // スケジュールランク: "" or "A".."J"
    QString BukkenNo;    // 送信物件番号: property numbers joined by ","
    QString SchedulNo;   // スケジュールNo
    QString SchedulName; // スケジュール名
    QString SchedulDay;  // 予定日 "YYYY/MM/DD"
    QString RecordDay;   // 対応日, "" while the entry is open
    QString CustNo;      // 顧客番号
    QString CustName;    // 氏名 of the customer
    QString Title;
    QString Tips;        // メモ
    QString Action;      // アクション名 of the entry's アクションNo ("" when none)
    QString Time;        // 指定時間 "HH:MM" or ""
    QString PosLeft;
    QString PosTop;
    QString CustSay;     // 要求事項
    QString MeSay;       // 発言内容
    QString ActionPlan;  // 対応予定

    // Sets every property back to the empty text.
    void Class_Inite() { *this = cSchedul(); }
};
