#pragma once
// The page of the schedule list print, composed on a PageDocument: A4 portrait; on
// every page a title with the day and the list filter between two pairs of rules, the
// legend of every action of アクションマスタ<n> with its colour (three to a row), the
// column header; then one line per schedule of the day list (a new page with its own
// head when the next line would come closer than 400 twips to the bottom limit); and,
// once the pages are known, a footer on each page with the print date and time at the
// left and "i  /  N  ページ  " at the right.
//
// Lengths are the print-preview control's millimetres (56.7 twips each, as
// mShellKt::MmToTwips). Each line's action colour comes from mSchedul::GetActionInfo;
// the legend reads the action table again for every page. Database errors reach the
// caller.

#include <QDateTime>
#include <QList>
#include <QString>

class ISchedulDayList;
class PageDocument;

namespace SchedulListPage {

// One printed schedule line: the cells of the day list by column key.
struct Line {
    QString custName;   // 顧客名
    QString doneDay;    // 対応日 ("済" is printed when it is not empty)
    QString rank;       // ランク
    QString name;       // スケジュール名
    QString time;       // 指定時間
    QString action;     // アクション: the action's number
    QString memo;       // メモ
};

struct Source {
    QString month;      // "YYYY/MM"
    QString day;        // day of the month
    int filter = 0;     // ISchedulDayList::Filter
    QList<Line> lines;
    QDateTime printedAt;
};

// The lines, month, day and filter of the schedule window's day list; printedAt empty.
Source Read(const ISchedulDayList& list);

// "YYYY/MM/DD の" + "全てのスケジュール" / "履歴" / "予定".
QString Title(const Source& source);

// The memo as printed: at 35 or more CR LF only its first 36 lines, then its first
// 1500 CP932 bytes (a character cut in half is left out).
QString PrintedMemo(const QString& memo);

// Composes the whole document (page set-up, pages, footers) into doc.
void Build(PageDocument& doc, const Source& source);

} // namespace SchedulListPage
