#pragma once
// Keeps the four Monday holidays of 祝日マスタ in their weekday form: "成人の日" and
// "体育の日" the second Monday of their month, "海の日" and "敬老の日" the third
// (指定週 2 or 3, 指定日 0, 指定曜日 "Monday"), whatever form the table holds them in.
// Rows are found by their exact name; 指定月, 番号 and every other row stay as they
// are. A row already in that form is not written, so a second run writes nothing.
// Each row is stored by itself; an error stops the run and reaches the caller, rows
// stored before it staying changed.

#include <QString>

class cHolidayRefresh {
public:
    // The database holding 祝日マスタ, as a system path text (the schedule window
    // gives AppFolder + "db\Q5TavDB.mdb"); opened with the main database's password.
    void setDatabasePath(const QString& path) { m_path = path; }

    void HolidayRefresh();

private:
    QString m_path;
};
