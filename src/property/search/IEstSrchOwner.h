#pragma once
// What the property search window asks of the window that opened it, when it closes.
// A calling list implements the members of its show mode; the search window finds
// the interface on its owner (dynamic_cast) and calls nothing else of it.
//
//   owner searches  DBQuery_Search(sql, true), then DBQuery_Change(class group)
//   list searches   DBQuery_Search(sql, false); the agent register's own-company
//                   search first setAgentZisya; the building register AppendBukken
//
// sql is the caller's builder's statement with its ORDER BY. A caller reads
// fEstSrchEx::SyubetuChanged in its DBQuery_Search, sets it back and takes the kind.

#include <QList>
#include <QString>

class IEstSrchOwner {
public:
    virtual ~IEstSrchOwner() = default;
    virtual void DBQuery_Search(const QString& sql, bool force) = 0;
    // 0 only T_取扱物件, 1 only T_不要物件, 2 both.
    virtual void DBQuery_Change(int classGroup) { (void)classGroup; }
    // 物件番号 of the ticked rows of a building-mode search.
    virtual void AppendBukken(const QList<qint64>& numbers) { (void)numbers; }
    // The class group last chosen with the caller's class buttons (0 通常, 1 通常以外,
    // 2 全て); a window that re-queries the caller's list in another kind keeps it.
    virtual int ClassFilterGroup() const { return 0; }
    // The 自社 check (0 or 1) of an own-company agent search.
    virtual void setAgentZisya(int value) { (void)value; }
    // The building register is closing and hands the caller's list back next
    // (DBQuery_Search): the kind it switched to, -1 when the kind stayed.
    virtual void BuildingReturn(int changedKind) { (void)changedKind; }
};
