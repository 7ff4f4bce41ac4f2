#pragma once
// The placement import window (caption "元付物件取込"): a placement exchange file
// (placement.mtk) of another office is chosen (pbOpenFile), read by PlacementFile into the
// grid VSFlexGrid1 (the only holder of the rows: column 0 the ordinal, "選択" a check
// box, one column per file header, "データ番号" when the property was imported before),
// rows are checked and filtered, the duplicate choices and the settings panel set, the
// checked rows imported (pbDataGet: one transaction per row, PlacementRecordWriter) and
// the log list saved.
//
// The window exists once; the agent register opens it through IAgentPlacement (installed
// by registerWindow) and is called back through IAgentPlacementOwner when it closes. It
// is the duplicate confirmation window's IPlacementImportHost (BukkenNo).
//
// Reading only looks up (GetAgentNo lookup-only, FindKeltoNo): it writes nothing.
// The row steps the import run uses (KeyDataExists, FindDuplicate) take the run's open
// main database; FindDuplicate raises the errors of its queries and of a rule that
// cannot be built, and the caller ends the row.

#include <QMainWindow>
#include <QPointer>
#include <memory>

#include "exchange/placement/PlacementStations.h"
#include "exchange/repeat/IRepeatHosts.h"
#include "platform/controls/MouseInput.h"
#include "platform/db/Database.h"

class FlexGrid;
class QCheckBox;
class QComboBox;
class QLabel;
class QKeyEvent;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class cMsgBocEx;

class fPlacementGet : public QMainWindow, public IPlacementImportHost {
    Q_OBJECT
public:
    // The window state entry of the window's placement; its smallest size in pixels.
    static constexpr int kWindowEntry = 18;
    static constexpr int kMinWidth = 950, kMinHeight = 600;
    // The duplicate decision of a row (FindDuplicate).
    enum Result { NoDecision = 0, SkipSimilar = 1, Overwrite = 2, New = 3, Stop = 4, SkipSameNumber = 6 };
    // Row filters of rbnChange(0..2).
    enum class Filter { All = 0, NotStored = 1, Stored = 2 };

    explicit fPlacementGet(QWidget* parent = nullptr);
    ~fPlacementGet() override;

    // Installs the register's opener (IAgentPlacement) and the duplicate box's hand-back.
    static void registerWindow();
    // The one window, loaded for the register (brought forward when open).
    static fPlacementGet* Open(QWidget* agentWindow);

    // ---- public members ----
    qint32 BukkenNo = 0;
    QPointer<QWidget> AgentMasthWnd;
    void setRepeatBukkenNo(long long number) override { BukkenNo = qint32(number); }

    // ---- steps (the controls run them; tests call them) ----
    void Form_Load();
    void Form_Unload();
    void pbOpenFile_Click();
    void ReadPlacementFile(const QString& path);
    void pbParitySet_Click();
    void pbLog_Click();
    // Closes (and saves) the settings panel when it is open.
    void ReleaseSetting();

    // Check marks: every data row, selected rows, one row; the selected count is the
    // checked rows the pressed filter shows.
    bool IsChecked(int row) const;
    void SetChecked(int row, bool on);
    void CheckAllRows(bool on);
    void CheckSelectedRows(bool on);
    void ToggleRow(int row);
    int SelectedCount() const;
    int ShownCount() const;
    void ShowCount();
    void ApplyFilter(Filter filter);
    Filter CurrentFilter() const;

    // The run behind "取込開始": the origin office registered (committed on its own), then
    // every checked row (hidden ones too) matched, decided and written in its own
    // transaction; a row whose write fails is rolled back alone and the run goes on.
    void pbDataGet_Click();
    // Every checked data row, shown or hidden.
    int CheckedCount() const;

    // ---- the row steps of the run ----
    // The row's lines and stations (chkStationMatch lets unmatched rows through).
    bool KeyDataExists(ldb::Database& db, PlacementStations::AccessSlots& access, int row);
    // The answers for all of the duplicate boxes, cleared before a run's first row.
    void ClearAnswers();
    // The row's relation to the stored properties (Result); storedNo: the property an
    // overwrite replaces.
    int FindDuplicate(ldb::Database& db, int row, qint32 agentNo, qint32 originNo, qint32& storedNo);

    // ---- controls ----
    FlexGrid* VSFlexGrid1() const { return m_grid; }
    QListWidget* ListView1() const { return m_log; }
    template <class T = QWidget>
    T* ctl(const QString& name) const { return findChild<T*>(name); }

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    enum class AllAnswer { None, Skip, Overwrite, New };
    void buildLayout();
    void connectControls();
    void rbnSetting_Toggled(bool down);
    void rbnSelect_Toggled(bool down);
    // rbnSelect pressed or released without its action.
    void setSelectButton(bool down);
    void afterCheckChange();
    void gridMouseUp(int button, int shift);
    void showPopup();
    int checkCol() const;
    int numberCol() const;
    void filterChukai();
    bool refusedFeeKey(const QKeyEvent& key) const;
    int askDataNumber(int row, qint32 first, qint32& storedNo);
    int askSimilar(int row, const QList<qint32>& candidates, qint32& storedNo);

    bool m_loaded = false;
    bool m_unloaded = false;
    bool m_selectGuard = false;
    QString m_lastFolder;
    AllAnswer m_dataAnswer = AllAnswer::None;
    AllAnswer m_similarAnswer = AllAnswer::None;
    std::unique_ptr<cMsgBocEx> m_msgBox;
    FlexGrid* m_grid = nullptr;
    QListWidget* m_log = nullptr;
    QMenu* m_popup = nullptr;
    QLineEdit* m_chukai = nullptr;
    QComboBox* m_unit = nullptr;
    QCheckBox* m_station = nullptr;
    QWidget* m_panel = nullptr;
    QPushButton* m_setting = nullptr;
    QPushButton* m_select = nullptr;
    QPushButton* m_filters[3] = {};
    // The clicks that close the settings panel: on the watched controls, on the window.
    ClickWatch m_releaseClicks, m_windowClicks;
    QLabel* m_count = nullptr;
};
