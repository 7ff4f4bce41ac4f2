#pragma once
// The railway line and station master (沿線マスタ, 駅名マスタ) as an item tree, and the
// table access of its editor: reading the masters into a tree, telling whether a tree
// holds pending changes, storing them, and bringing every stored reference to a line
// or a station into line with the saved master (DataAdjust, fEstRailEx_adjust.cpp).
//
// The tree: one cGroupItem per line (Name 沿線名, Number 沿線番号, Value レインズ沿線番号,
// Tag 表示名, Order 表示順位), one cSubItem per station of the line (駅名, 駅番号,
// レインズ駅番号, 表示名, 表示順位). Action: 1 changed, 2 added, 4 deleted. The lines'
// BaseNumber is 沿線オートNo - 1 (the last line number given out), each line's stations'
// BaseNumber its オートNo - 1.
//
// Numbers are the stable identity of lines and stations: a stored item keeps its number
// and a number is never given twice. WriteTable numbers only the added items, above the
// counter and above every stored number (a counter found behind the stored numbers is
// raised first). Display orders run 0, 1, 2 ... after every save.
//
// The window (fEstRailEx_window.cpp): ShowDlg edits a copy of the tree modally, on a
// tab of lines (vfTrain) and a tab of the stations of one line (vfStation, the line
// chosen in cobTrain); the name dialog dRailEdit takes the texts of every added or
// edited item. Changes are only marked in the copy: OK hands it back, Cancel drops it.
// Nothing reaches the database here; the one setting written is UseNewReins of
// SysCfg<n>.ini [Area] (the 新レインズIP型対応 option), on OK. An added item shows the
// marker picture (imgItemNew) in its Name cell until the tree is saved.
//
// Grid columns of vfTrain and vfStation: 0 Count (the row headers: 1, 2, 3 ...),
// 1 Name, 2 Value (REINS code), 3 Tag (REINS name), 4 Key, 5 Index, 6 Number, 7 Order
// (4 to 7 hidden). A row finds its item by the Key cell.

#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>

#include "platform/db/Database.h"
#include "platform/ini/PendingIniWrites.h"
#include "property/RailLineSettings.h"

class QLabel;
class QPushButton;
class FlexGrid;
class VbCheckBox;
class VbComboBox;
class VbTabWidget;
class cGroupItem;
class cItemStruct;
class cSubItem;
class cTabOrder;

class fEstRailEx : public QDialog {
    Q_OBJECT
public:
    explicit fEstRailEx(QWidget* parent = nullptr);
    ~fEstRailEx() override;

    // The office's word for a line / a station: an empty text keeps the current word, a
    // text not ending in "名" gets it appended.
    QString TrainName() const { return m_trainName; }
    void setTrainName(const QString& name);
    QString StationName() const { return m_stationName; }
    void setStationName(const QString& name);
    // The REINS area code, held as text.
    QString ReinsType() const { return m_reinsType; }
    void setReinsType(long area) { m_reinsType = QString::number(area); }
    // Whether the user may change lines and stations: the form-access check at creation;
    // the environment settings window sets MayEditRailLines.
    bool Authority() const { return m_authority; }
    void setAuthority(bool v) { m_authority = v; }

    // -1 when any line or station has an Action above 0, else 0.
    static int DataModify(cItemStruct& tree);
    // Fills the empty tree from the masters; always 0. Fails (DbError/VbError) when a
    // table cannot be read or 表示順位 / オートNo of a row is Null.
    static int ReadTable(ldb::Database& db, cItemStruct& tree);
    // Stores the pending changes of the tree; always 0. Runs inside the caller's
    // transaction. Leaves the tree without deleted items, with the final numbers and
    // orders, and with its Action bits for DataAdjust.
    static int WriteTable(ldb::Database& db, cItemStruct& tree);
    // Rewrites every stored line and station reference from the before tree (as read)
    // to the after tree (as WriteTable left it), inside the caller's transaction. The
    // settings-file keys it changes are queued in iniWrites for after the commit.
    // trainWord / stationWord: the office's words the notes name lines and stations by.
    static void DataAdjust(ldb::Database& db, cItemStruct& before, cItemStruct& after, PendingIniWrites& iniWrites,
                           const QString& trainWord, const QString& stationWord);

    // Shows the editor modally on a copy of the tree: 0 after OK (the tree is replaced
    // by the edited copy), -1 after Cancel or the close box (the tree is untouched).
    int ShowDlg(cItemStruct& tree);

    // ---- the window's steps (ShowDlg and the controls run them; tests call them)
    // Loads the window on a copy of the tree without showing it.
    void Form_Load(cItemStruct& tree);
    void FillLineGrid();
    void FillStationGrid(cGroupItem* line);
    void NumberGridRows(FlexGrid* grid);
    void FillLineCombo(int index);
    // Tab 1 (lines) or 2 (stations) shows its count of live items.
    void ShowTabCount(int tab, int count);
    // The line of the current row of vfTrain; null when none.
    std::shared_ptr<cGroupItem> GetCurrentLine();
    std::shared_ptr<cSubItem> GetCurrentStation(cGroupItem* line);
    void pbTrainAdd_Click();
    void pbTrainEdit_Click();
    void pbTrainDel_Click();
    void pbTrainUp_Click();
    void pbTrainDown_Click();
    void pbStationAdd_Click();
    void pbStationEdit_Click();
    void pbStationDel_Click();
    void pbStationUp_Click();
    void pbStationDown_Click();
    void chkNewReins_Click();
    void cobTrain_Click();
    void pbOk_Click();
    void pbCancel_Click();
    // The close box runs pbCancel_Click.
    void reject() override;

    int result() const { return m_result; }
    // The working copy (null outside a run).
    cItemStruct* workingCopy() const { return m_work.get(); }
    // The marker of added items.
    QPixmap newItemPicture() const;
    FlexGrid* lineGrid() const { return m_vfTrain; }
    FlexGrid* stationGrid() const { return m_vfStation; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void lineRowChanged(int row);
    // Appends a row for the item to the grid (marker when added).
    template <typename Item>
    void addGridRow(FlexGrid* grid, const Item& item);
    template <typename Item>
    void writeRowTexts(FlexGrid* grid, int row, const Item& item);
    // Removes the current data row; the next (or last) row becomes current.
    void removeCurrentRow(FlexGrid* grid);
    void gridCommand(FlexGrid* grid, int key);
    void gridDoubleClick(FlexGrid* grid);
    QString tabBase(int tab) const;

    QString m_trainName = QStringLiteral("沿線名");
    QString m_stationName = QStringLiteral("駅名");
    QString m_reinsType = QStringLiteral("0");
    bool m_authority = false;

    std::unique_ptr<cItemStruct> m_work;
    QStringList m_opened;  // the working copy as it was when the window opened
    int m_result = -1;
    std::unique_ptr<cTabOrder> m_tabOrder;

    VbCheckBox* m_chkNewReins = nullptr;
    VbTabWidget* m_tabs = nullptr;
    FlexGrid* m_vfTrain = nullptr;
    FlexGrid* m_vfStation = nullptr;
    VbComboBox* m_cobTrain = nullptr;
    QLabel* m_lbTrain = nullptr;
    QLabel* m_imgItemNew = nullptr;
    QPushButton* m_pbTrainAdd = nullptr;
    QPushButton* m_pbTrainEdit = nullptr;
    QPushButton* m_pbTrainDel = nullptr;
    QPushButton* m_pbTrainUp = nullptr;
    QPushButton* m_pbTrainDown = nullptr;
    QPushButton* m_pbStationAdd = nullptr;
    QPushButton* m_pbStationEdit = nullptr;
    QPushButton* m_pbStationDel = nullptr;
    QPushButton* m_pbStationUp = nullptr;
    QPushButton* m_pbStationDown = nullptr;
    QPushButton* m_pbOk = nullptr;
    QPushButton* m_pbCancel = nullptr;
};

// The right to change lines and stations: form access and not property-only.
bool MayEditRailLines();

// The environment settings window's use of lines and stations: RailLineSettings.h.

