#pragma once
// Layout codes. A floor plan is stored as one integer, (rooms - 1) * 100 + 間取番号
// of a floor-plan type of B_間取マスタ (types 0 to 99 only); -1 means none. The
// converter makes and splits codes, reads texts such as "2LDK", fills list boxes and
// combo boxes with the type names in 表示順 and selects entries by name or code.
//
// The types are read once (on the first use or by ReadMadori) and kept: later changes
// of the table are seen after the next ReadMadori. The converter reads the database
// it was given (Database), which it never opens or closes, or else opens the file
// DatabasePath with DatabasePassword for each load and closes it again; with neither
// a load raises 17. Database errors, 17, a Null number or order, and a code beyond
// 32 bits (6) go to the caller; only SplitMadori absorbs errors (answering -1). The
// converter shows no messages.

#include <QString>
#include <memory>

#include "platform/db/Database.h"
#include "ui/grid/cGroupItems.h"

class QWidget;

class cRoomConverter {
public:
    // The caller's open database (an unset one: the converter opens its own file).
    void setDatabase(const ldb::Database& db);
    // The file and password a load opens when no database was given; setting either
    // stops the use of a given database.
    QString DatabasePath() const { return m_path; }
    void setDatabasePath(const QString& path);
    void setDatabasePassword(const QString& password);

    // The loaded types in 表示順, one item per row: Key = position from "1", Name = 間取
    // upper-cased without the blanks around it, Number = 間取番号, Order = 表示順. None
    // before the first load; a caller may put a list of its own in place.
    cGroupItems* Items() const { return m_items.get(); }
    void setItems(std::shared_ptr<cGroupItems> items) { m_items = std::move(items); }

    // Loads (again) the type list. A failure keeps the list loaded before.
    void ReadMadori();

    // (rooms - 1) * 100 + the number of the first type named name (ignoring ASCII letter
    // case and the blanks around it); -1 for rooms below 1, an empty or unknown name, or
    // a type numbered outside 0 to 99.
    int GetMadoriCode(int rooms, const QString& name);
    // A code of 0 or more: rooms = code / 100 + 1, name = the type numbered code mod 100
    // (unchanged when there is none). A negative code changes neither.
    void SplitMadoriCode(int code, int& rooms, QString& name);
    // "2LDK" for a code; "" for a negative code or an unknown type.
    QString GetMadoriText(int code);
    // Reads the first run of ASCII digits followed by Latin letters ("2LDK+S": 2, "LDK")
    // into rooms and name and returns their code; -1 (rooms 0, name "") without one.
    // Any failure answers -1 with what was read so far.
    int SplitMadori(const QString& text, int& rooms, QString& name);

    // Fills a list box (QListWidget) or a combo box with the type names, after an empty
    // entry with blankFirst; any other control is left alone.
    void SetMadoriList(QWidget* control, bool blankFirst);
    // The index of the first entry equal to name (exactly), -1 when none; selects it (or
    // nothing) with setSelection. Without a control: 0.
    int SelectMadoriName(QWidget* control, const QString& name, bool setSelection);
    // As SelectMadoriName with the type name of a code (-1 for a negative code or an
    // unknown type, then selecting nothing with setSelection). Without a control: 0.
    int SelectMadoriCode(QWidget* control, int code, bool setSelection);

private:
    void ensureLoaded();

    QString m_path, m_password;
    ldb::Database m_db;
    bool m_callerDb = false;
    std::shared_ptr<cGroupItems> m_items;
};
