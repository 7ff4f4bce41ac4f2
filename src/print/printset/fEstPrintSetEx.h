#pragma once
// "一覧表印刷設定": the list print settings window. For one print format, kind, paper and
// pattern it shows the column layout in an editable grid (item, heading, width in mm,
// alignment), the width left on the paper, and stores it as a named pattern; for the
// guide sheet it also edits the check memo. Opened modeless by the list printing screen,
// which stays disabled until the window closes and then takes the four choices back. A
// close whose save of the unsaved changes the database refused leaves the window open.

#include <QPointer>
#include <memory>
#include <QWidget>

#include "print/printset/PrintPatterns.h"

class FlexGrid;
class IEstPrnt;
class cTabOrder;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class VbComboBox;

class fEstPrintSetEx : public QWidget {
    Q_OBJECT
public:
    explicit fEstPrintSetEx(QWidget* parent = nullptr);
    ~fEstPrintSetEx() override;

    // Set before SubLoad.
    IEstPrnt* CallhWnd = nullptr;
    int PrintFormat = 0;
    int PrintPattern = 0;
    QString Syubetu;
    int SyubetuIndex = -1;

    // Opens the window for the caller (disabled until the window closes).
    static fEstPrintSetEx* open(IEstPrnt* caller, int format, int pattern, const QString& syubetu, int syubetuIndex);

    void SubLoad();
    void SetTabOrder();

    // ---- pattern store
    bool LoadPattern(bool factory = false);
    bool FillPatternList(int position);
    bool WritePatternCommand(int command);  // true when the add, rename or delete was stored
    // False when the database refused the write (the error shown, SettingChanged kept);
    // true when saved or when the user cancelled the question.
    bool SavePattern(int kind, int format, int paper, int pattern, bool confirmed);
    // The unsaved-changes question; the save goes under the selection shown before (the
    // Tags). False when the database refused that save: the error was shown and
    // SettingChanged stays set.
    bool ConfirmSaveChanges();
    void ClearPatternGrid();
    void ReadGuideMemo();
    void WriteGuideMemo();

    // ---- grid and lists
    void FillPrintItems(int format);
    void MoveItemRow(int direction);
    long TotalItemWidth() const;
    void ShowWidthLeft();
    void ShowMemoEditor();
    bool memoNeedsEditor() const;

    // ---- handlers
    void CombPrintFormat_Click();
    void CombSyubetu_Click();
    void CombPaperSize_Click();
    void CombPattern_Click();
    void ssAdd_Click();
    void ssDeleteEx_Click();
    void pbClear_Click();
    void pbCommand_Click(int index);
    void pbSave_Click();
    void pbGuideMemoClear_Click();
    void VSPrintSet_AfterEdit(int row, int col);
    void VSPrintSet_LostFocus();

    bool settingChanged() const { return SettingChanged; }
    PrintItems::Labels labels() const { return m_labels; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void buildUi();
    // False (the window stays) when the save of the unsaved changes was refused, unless
    // final (the window goes whatever happens): the caller is handed back only on true.
    bool Form_Unload(bool final);
    // After a refused save: the four lists and the pattern-name box back on the selection
    // the grid holds (the Tags), without running their handlers.
    void KeepShownSelection(const QString& patternName);
    PrintPatterns::Key currentKey() const;
    QList<PrintPatterns::Column> gridColumns() const;
    int col(const char16_t* key) const;
    QString cell(int row, const char16_t* key) const;
    void setCell(int row, const char16_t* key, const QString& text);
    void updateMemoVisibility();
    void setSyubetuVisible(bool visible);

    bool SettingChanged = false;
    bool GridFilling = false;
    bool WindowLoading = false;
    bool MemoLoading = false;
    // Set while the large memo editor hands its text back, so that the hand-back opens no editor again.
    bool m_memoHandingBack = false;
    int MaxPrintWidth = 277;
    QString EditItemBefore;
    bool m_unloaded = false;
    PrintItems::Labels m_labels;
    std::unique_ptr<cTabOrder> m_tabOrder;

    VbComboBox* m_format = nullptr;
    VbComboBox* m_kind = nullptr;
    VbComboBox* m_paper = nullptr;
    VbComboBox* m_pattern = nullptr;
    VbComboBox* m_fields = nullptr;
    QLineEdit* m_patternName = nullptr;
    QLabel* m_kindLabel = nullptr;
    FlexGrid* m_grid = nullptr;
    QLineEdit* m_width = nullptr;
    QLineEdit* m_memo = nullptr;
    QPlainTextEdit* m_memoL = nullptr;
    QPushButton* m_memoClear = nullptr;
    QLabel* m_memoLabel = nullptr;
};
