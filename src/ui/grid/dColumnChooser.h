#pragma once
// The modal dialog "表示列選択": which columns a property list shows and in which
// order. It reads the user's layout group of a kind into a layout manager of its own,
// lets the user tick and untick columns, move them, apply the quick-selection presets
// of VSFlexGrid2, go back to the saved state (元に戻す) or to the defaults (初期化),
// and writes every group it loaded only on OK. Widths and alignments pass through.
//
//     dColumnChooser dlg(this);
//     dlg.setSyubetu(kind);
//     dlg.setAllowSyubetuAll(true);
//     dlg.setClassGroup(allClasses ? 2 : 0);
//     dlg.setWalkMode(ConfigSetting.WalkMode);
//     dlg.setCaptions(ConfigSetting.TrainNm, ConfigSetting.StationNm, free1, free2, free3);
//     if (dlg.ShowDlg(QStringLiteral("B"), QStringLiteral("Bukken"))) { /* read the layout again */ }
//
// Symbols (without regard to case): "B" the property register's list, "UB" the counter
// search list (no class controls, presets 2, 3, 6, 7 and 8 hidden, the counter-list
// defaults), "GB" the agent register's list (one layout for every kind, no kind
// choice), "TB" the building register's list.
//
// ClassGroup 2 edits the all-classes visibility (ValidAll), any other value the
// one-class visibility (Valid). With 全て selected at most 120 columns can be shown;
// reaching the limit emphasises the note pnlClass for one second (Timer1).
// Questions go through MsgBox before anything is written; Cancel writes nothing.
//
// The list keeps its rows in column order (row = 順番); a row is moved by 上へ / 下へ
// (past hidden rows) or dragged by its number cell (the grid's cancellable row move).

#include <QDialog>
#include <QStringList>
#include <memory>

#include "ui/grid/cGridGroup.h"

class FlexGrid;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class VbComboBox;
class cGridManager;

class dColumnChooser : public QDialog {
    Q_OBJECT
public:
    explicit dColumnChooser(QWidget* parent = nullptr);
    ~dColumnChooser() override;

    // Folder of the layout files for the next opening (empty: AppFolder + "system\");
    // cleared when the dialog closes.
    QString GridFileDirectory() const { return m_directory; }
    void setGridFileDirectory(const QString& folder) { m_directory = folder; }
    // The kind shown first (0 居住用, 1 事業用, 2 駐車場, 3 全て); after closing the kind shown last.
    qint32 Syubetu() const { return m_syubetu; }
    void setSyubetu(qint32 kind) { m_syubetu = kind; }
    // Whether 全て is offered as fourth kind; False again after closing.
    bool AllowSyubetuAll() const { return m_allowAll; }
    void setAllowSyubetuAll(bool allow) { m_allowAll = allow; }
    // 2: the all-classes visibility; other values become 0 on opening.
    qint32 ClassGroup() const { return m_classGroup; }
    void setClassGroup(qint32 group) { m_classGroup = group; }
    // The owner's settings the defaults and captions depend on ([Area] WalkMode,
    // TrainNm, StationNm, the three free-item captions).
    void setWalkMode(int mode) { m_walkMode = mode; }
    void setCaptions(const QString& trainNm, const QString& stationNm, const QString& free1, const QString& free2,
                     const QString& free3);

    // Opens the dialog modally; True when the user confirmed with OK and the layouts
    // were written.
    bool ShowDlg(const QString& symbol, const QString& sectionBase);
    // The opening steps without the modal loop (ShowDlg runs them, then the loop).
    void Open(const QString& symbol, const QString& sectionBase);
    bool Result() const { return m_result; }

    // ---- the dialog's operations (plain members, also for tests)
    QString GroupKey(qint32 kind);
    // The group of a kind when it was loaded in this opening, else null.
    std::shared_ptr<cGridGroup> Group(qint32 kind);
    void LoadGroup(bool keepRow, bool force);
    void StoreChecks(qint32 kind, qint32 classGroup);
    int ShownCount() const;
    bool IsAtLimit() const;
    void UpdateCount();
    void ColourRows();
    void ShowAll();
    void HideAll();
    void SetPresetColumn(const QString& key, bool show);
    // The first row from startRow whose 列名 contains the text (without regard to
    // case), passing over hidden rows; -1 when none.
    int FindColumnRow(const QString& text, int startRow) const;
    void MoveRowUp();
    void MoveRowDown();
    void SwapRows(int row1, int row2);
    void RenumberRows();
    // A click on the check of a row (0: the header box), after the position test.
    void ToggleCheck(int row);
    // A click on a preset's 表示 (show) or 非表示 cell; row from 1.
    void ApplyPreset(int row, bool show);
    // 表示 and 非表示 for the current row, 上へ and 下へ for its position.
    void SetRowButtons();
    // The find of pbFindText and of Enter in txtSearch.
    void FindText();
    // pnlClass in its emphasised style for one Timer1 interval.
    void Emphasise();
    bool NoteEmphasised() const;
    // Whether a group is changed (its Action or a column's Action set).
    static bool IsChanged(cGridGroup& group);
    // Timer2's work: 元に戻す enabled exactly while the shown kind's group is changed.
    void RefreshResetButton();
    // The columns the presets act on, by preset row 0..9.
    QStringList PresetKeys(int preset) const;
    // The row of the last find hit, kept for the program run.
    static int LastFindRow() { return s_lastFind; }
    static void setLastFindRow(int row) { s_lastFind = row; }

    // The list's columns.
    enum ListCol { colNo = 0, colName = 1, colAlign = 2, colWidth = 3, colOrder = 4, colAction = 5, colKey = 6 };
    // The limit of columns shown while 全て is selected.
    static constexpr int kLimit = 120;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    void reject() override;
    void done(int result) override;

private:
    void buildControls();
    void setUpLists();
    void syubetuClicked();
    void classOptionToggled(int index, bool checked);
    void classSyncToggled();
    void listMouseUp(int button, int shift, int x, int y);
    void listMouseDown(int button, int shift, int x, int y, bool& cancel);
    void listMouseMove(int button, int shift, int x, int y);
    void listRowMoved(int row, int position);
    void presetMouseUp(int button, int shift, int x, int y);
    void presetMouseMove(int button, int shift, int x, int y);
    void pressShowHide(bool show);
    void pressInitialize();
    void pressOK();
    void pressCancel();
    void layOut();
    bool allClassesSelected() const;
    bool isCounterList() const { return m_symbol == u"UB"; }
    void setCheck(int row, int state);
    // The caption of a row without the blanks around it (either width).
    static QString bareCaption(const QString& text);

    // controls
    QGroupBox* m_frChgMode = nullptr;
    QLabel* m_labClass = nullptr;
    QRadioButton* m_optClass[2] = {nullptr, nullptr};
    QLabel* m_labSyubetu = nullptr;
    VbComboBox* m_cobSyubetu = nullptr;
    QCheckBox* m_chkClassSync = nullptr;
    QLabel* m_label5 = nullptr;
    QLabel* m_pnlCount = nullptr;
    QLabel* m_label3 = nullptr;
    QLineEdit* m_txtSearch = nullptr;
    QPushButton* m_pbFindText = nullptr;
    FlexGrid* m_list = nullptr;
    QPushButton* m_pbShow = nullptr;
    QPushButton* m_pbHide = nullptr;
    QPushButton* m_pbUp = nullptr;
    QPushButton* m_pbDown = nullptr;
    QPushButton* m_pbReset = nullptr;
    QPushButton* m_pbInitialize = nullptr;
    QGroupBox* m_frEasySet = nullptr;
    FlexGrid* m_presets = nullptr;
    QLabel* m_pnlClass = nullptr;
    QPushButton* m_pbOK = nullptr;
    QPushButton* m_pbCancel = nullptr;
    QTimer* m_timer1 = nullptr;
    QTimer* m_timer2 = nullptr;

    // state
    QString m_directory;
    qint32 m_syubetu = 0;
    bool m_allowAll = false;
    qint32 m_classGroup = 0;
    int m_walkMode = 0;
    QString m_captions[5];
    QString m_symbol;
    QString m_sectionBase;
    bool m_result = false;
    bool m_loading = false;
    bool m_inLoadGroup = false;
    QString m_listKey;  // the group whose rows the list shows
    QString m_refusal;  // pbCancel's refusal mark
    std::unique_ptr<cGridManager> m_manager;
    int m_dragRow = 0;  // the row whose number cell was pressed
    QList<int> m_dragColours;
    static int s_lastFind;
};
