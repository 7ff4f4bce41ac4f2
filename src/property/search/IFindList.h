#pragma once
// The saved-search list (fFindList) as the windows of other folders use it: the same
// inputs and results, the window opened modally by Show.

#include <QString>

class QWidget;

class IFindList {
public:
    explicit IFindList(QWidget* parent = nullptr) : m_parent(parent) {}

    QString sql;
    QString AddSQL;       // joined to every listed search's condition
    QString FileName;     // the caller's search-items file
    bool BukkenMode = false;
    bool TouMode = false;
    bool FixedKeyMode = false;
    QString SysPath;      // the system folder, with its trailing separator
    qint16 CallMode = 0;  // 0: choose a saved search, -1: save one
    long FindCount = 0;   // save mode: the hit count shown with the search
    QString Title;
    qint32 No = -1;

    // fFindList over the parent with these inputs; the results are copied back.
    void Show();

private:
    QWidget* m_parent;
};
