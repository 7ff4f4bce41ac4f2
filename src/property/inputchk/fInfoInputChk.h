#pragma once
// The required-input settings window (caption "未入力チェック項目設定"): for one
// property kind, the items the property register asks about before a save when they
// are not entered. They are kept as 重複項目 (names joined by "|", in order) of the
// 重複処理マスタ row with モード 3 and the kind; the captions come from the caller's
// grid manager. Least form: a check list of the register's columns, in the stored
// order first, saved with OK.

#include <QStringList>

class QWidget;
class cGridManager;

class fInfoInputChk {
public:
    explicit fInfoInputChk(QWidget* owner = nullptr) : m_owner(owner) {}

    int Syubetu = 0;
    cGridManager* GridManager = nullptr;

    // Shows the window modally; true when the list was saved.
    bool ShowDlg();

    // The stored required items of a kind (empty when there is no row).
    static QStringList ReadItems(int kind);
    // Stores the items of a kind (adds the row when there is none).
    static void WriteItems(int kind, const QStringList& items);
    // The items offered: the grid manager's master columns a user enters, with 種目.
    static QStringList Candidates(const cGridManager* manager);

private:
    QWidget* m_owner;
};
