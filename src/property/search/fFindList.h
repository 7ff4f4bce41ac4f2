#pragma once
// The saved-search list (caption "検索条件選択"), in its least form: the select mode.
// It lists the saved searches of 検索条件マスタ<n> of one kind (property or customer
// searches); choosing one copies its condition file (system\find<n>\<番号>.ini, "b"
// before the number for property searches) over FileName and hands back its SQL,
// title and number. With no choice, or when the copy is missing, sql stays empty,
// Title empty and No -1.
//
//     fFindList list(this);
//     list.FileName = ...; list.BukkenMode = false; list.CallMode = 0;
//     list.Show();
//
// The window is loaded while it exists (callers make it for one choice); tests drive
// it with setShowHook.

#include <QDialog>
#include <functional>

class FlexGrid;

class fFindList : public QDialog {
    Q_OBJECT
public:
    explicit fFindList(QWidget* parent = nullptr);

    QString sql;
    QString AddSQL;       // ANDed into the chosen search's condition
    QString FileName;     // the caller's search-items file
    bool BukkenMode = false;
    QString SysPath;      // the system folder, with its trailing separator
    qint16 CallMode = 0;  // 0: choose a saved search
    QString Title;
    qint32 No = -1;

    // Loads the list and shows the window modally (or runs the show hook).
    void Show();
    static void setShowHook(std::function<void(fFindList&)> hook);

    // ---- the window's steps ----
    void LoadList();
    // Chooses the search of a data row (1 on); false when none was handed back.
    bool ChooseRow(int row);
    FlexGrid* grid() const { return m_grid; }

private:
    FlexGrid* m_grid = nullptr;
};
