#pragma once
// The work of the bulk schedule deletion without its window: the selection of the
// schedule entries of the selected data set (スケジュールマスタ<n>) and of the
// calendar-sync history rows (ScheduleHistory of plugin\data\GdataHistory.mdb) from a
// date and an option, the dated copy of the main database, and the deletion itself.
//
// Dates are the stored "YYYY/MM/DD" texts compared as texts: an entry whose 予定日 is
// the empty text lies before every date, one whose 予定日 is Null is never selected.
// History rows are selected by date alone, whatever their data set (DivideNo); the
// values reach the statements as parameters.
//
// The deletion removes the rows one by one with a progress window per table (no
// cancel button) inside one transaction that covers both files: an error leaves every
// row of both as it was. While it runs the progress window is modal and lets no user
// input through, so no other window's write joins the transaction.

#include <QDate>
#include <QString>
#include <QVariantList>

class QWidget;

namespace SchedulDeletion {

enum Option {
    BeforeDate = 0,  // the entries up to the day before the date
    OnDate = 1,      // the entries of the date
};

struct Selection {
    QString schedules;          // SELECT over スケジュールマスタ<n>
    QVariantList scheduleParams;
    QString history;            // SELECT over ScheduleHistory
    QVariantList historyParams;
};

// The selections of date and option; openOnly leaves out the entries with a done date
// (the history rows are selected by date alone). dataSet is the selected data-set
// number ("" for the base set); the schedule table's name carries it.
Selection Select(QDate date, int option, bool openOnly, const QString& dataSet);

// program folder + "db\" + day as "YYMMDD" + "-Q5TavDB.mdb".
QString DatedCopyPath(QDate day);

// A consistent copy of db\Q5TavDB.mdb (the online backup, others may write meanwhile)
// under DatedCopyPath(day), made under a name of this process in db\ and renamed over
// an older copy of the same name when whole. False, without a copy, when the main
// database does not exist. A failure raises an AppError and leaves the older copy and
// no temporary file.
bool CopyMainDatabase(QDate day);

// The smallest whole divisor that brings count (whole division) to 32,767 or less.
int ProgressDivisor(int count);

struct Result {
    int schedules = 0;
    int history = 0;
};

// Deletes the rows of the selection (the history rows only when the history database
// exists). Each table with rows to delete gets the progress window owned by
// progressOwner ("スケジュールデータ削除中・・・" / "スケジュール削除", then
// "カレンダー履歴削除中・・・" / "カレンダー履歴削除"). Errors reach the caller after the
// progress window was closed and every deletion undone.
Result Delete(const Selection& selection, QWidget* progressOwner);

// program folder + "plugin\data\GdataHistory.mdb".
QString HistoryDatabasePath();

} // namespace SchedulDeletion
