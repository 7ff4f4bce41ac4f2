#pragma once
// The saved search list: save mode ("検索条件保存") stores the caller's search under a
// title in 検索条件マスタ<n> with a copy of its condition file (the find file
// system\find<n>\[b]<番号>.ini); select mode ("検索条件選択") lists the saved property or
// customer searches, counts their matches on request, renames, deletes and reorders
// them, and hands one back (its SQL, title and number, its conditions copied over
// FileName). Data set n is the selected one, the base names in the website-category mode
// (ForceFilter with property searches).
//
//     fFindList list(this);
//     list.FileName = items; list.SysPath = system; list.BukkenMode = true; list.CallMode = 0;
//     list.Show();                    // modal; list.sql empty: nothing chosen
//
// Callers of other folders use IFindList (or the window registry with fFindListRequest).
// The state that lasts between showings (the last title handled, the last selected row)
// lives beside the class, as one window would keep it. Tests drive it with setShowHook.
//
// Writes: a new search takes its 番号 (MAX + 1 of its mode) and page name inside the
// insert's write transaction; find files are written beside their target and renamed into
// place after the commit (a failed copy keeps the old file); a multi-row delete and the
// order write are one transaction each, the files following the commit.

#include <QDialog>
#include <QStringList>
#include <array>
#include <functional>

#include "platform/db/Database.h"

class FlexGrid;
class QCheckBox;
class QLineEdit;
class QProgressBar;
class QLabel;
class QStackedWidget;
class QTimer;
class cSQLEstBuilder;
class cTabOrder;

class fFindList : public QDialog {
    Q_OBJECT
public:
    explicit fFindList(QWidget* parent = nullptr);
    ~fFindList() override;

    static void registerWindow();

    // ---- public properties (flags: true for -1)
    std::array<QStringList, 6> FileNames; // FileName1..FileName6: page names of the category lists
    int Syubetu = 0;
    bool PagePublish = false;
    bool ForceFilter = false;
    QString FileName;     // the caller's condition file
    bool BukkenMode = false;
    bool TouMode = false;
    bool FixedKeyMode = false;
    QString SysPath;      // the system folder, with its trailing separator
    qint16 CallMode = 0;  // -1 save, 0 select
    qint32 No = -1;
    QString sql;
    long FindCount = 0;
    QString AddSQL;
    QString Title;
    // Save mode: Title is the caller's proposal even when empty; otherwise an empty Title
    // proposes LastTitle().
    bool TitleGiven = false;
    QString syumoku;

    // Opens the window modally (or runs the show hook) and closes it.
    void Show();
    static void setShowHook(std::function<void(fFindList&)> hook);
    // Proposed title when a save mode caller gives none: the last title handled.
    static QString LastTitle();

    // ---- the window's steps
    QString TableSuffix() const;
    QString FindFile(qint32 number) const;
    void FillList();
    // Chooses the search of a data row (1 on) and closes; false when nothing was chosen.
    bool ChooseRow(int row);
    // pbOK: stores the search under txtTitle's text; true when stored (the window closes).
    bool Save();
    void Rename();
    void DeleteRows();
    // +1 up, -1 down.
    void MoveRow(int direction);
    void WriteDisplayOrder();
    // The count run of Timer1: one count per uncounted row, yielding between rows.
    void CountRun();
    // The number of rows sql yields, counted by the database without keeping them.
    static long CountRecords(ldb::Database& db, const QString& sql);
    void chkViewColumn_Click();
    // The statement stored for a new property search (select list 物件番号,物件分類, kind,
    // class and WHERE of the caller's statement; no building exclusion, no ORDER BY).
    QString MakeStoredSQL(const QString& statement);

    FlexGrid* grid() const { return m_grid; }
    QLineEdit* titleBox() const { return m_title; }
    QCheckBox* countBox() const { return m_viewColumn; }
    bool CountRunning() const { return m_countRunning; }
    bool OrderChanged() const { return m_orderChanged; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildControls();
    void Open();
    void Finish();
    // Tab walks txtTitle, pbOK, pbCancel when saving; the list and its buttons when choosing.
    void SetTabOrder();
    void updateButtons();
    bool refusedWhileCounting();
    QString countHeader() const;
    int modeValue() const { return BukkenMode ? -1 : 0; }
    QString tableName() const;
    void sortBy(int col, int order);

    FlexGrid* m_grid = nullptr;
    QStackedWidget* m_pages = nullptr;
    QLineEdit* m_title = nullptr;
    QCheckBox* m_viewColumn = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_notice = nullptr;
    QTimer* m_timer = nullptr;
    std::unique_ptr<cSQLEstBuilder> m_builder;
    std::unique_ptr<cTabOrder> m_tabOrder;
    bool m_orderChanged = false;
    bool m_countRunning = false;
    bool m_stopRequested = false;
    bool m_unloading = false;
    bool m_settingUp = false;
    bool m_finished = false;
};
