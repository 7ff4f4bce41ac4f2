#pragma once
// "図面表示設定": the display settings of the property sheet. Tab "表示設定" edits the
// five extension bits (0 to 4; the other bits pass through unchanged), the mark
// printed before each special feature and the alignment of the special-feature cell;
// the caller applies them. Tab "項目設定" edits the user print patterns of 図面マスタ
// (マスタ False) per property kind: which big and small items the sheet prints, their
// display names, the side and the split of the last small-item area.
//
// Rules kept for the user rows of a kind: one of them is the default (既定); the
// default and the last pattern cannot be deleted; names are unique on add and save
// (renaming checks nothing); a kind without a user default gets a copy of its
// built-in default. Clearing the other defaults and setting the saved one run in one
// transaction. Every name and number reaches SQL bound.
//
// Split: dDrawSetEx.cpp the window, the options tab and the closing;
// dDrawSetEx_patterns.cpp the item catalogue, the grids and the pattern commands.

#include <QDialog>
#include <functional>

#include "core/data/cLBitOrder.h"
#include "platform/db/Database.h"

class FlexGrid;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class VbComboBox;
class QPushButton;

class dDrawSetEx : public QDialog {
    Q_OBJECT
public:
    static void registerWindow();
    // Tests drive the loaded dialog in place of the modal run.
    static void setShowHook(std::function<void(dDrawSetEx&)> hook);

    explicit dDrawSetEx(QWidget* parent = nullptr);
    ~dDrawSetEx() override;

    // Shows the dialog modally on the kind; after OK bits (0 to 4), sign and align
    // carry the new values. refresh: the sheet must be composed again. Returns true
    // when cancelled.
    bool OpenDlg(qint32& bits, bool& refresh, QString& sign, qint32& align, int kind);
    // The load of OpenDlg without the modal run.
    void load(qint32 bits, const QString& sign, qint32 align, int kind);

    // ---- item names
    // The caption of the combined line and station item (line + "･" + station).
    static QString lineStationCaption();
    static QString ToDisplayItem(const QString& stored);
    static QString ToStoredItem(const QString& shown);
    // The item catalogue of a kind: every entry followed by "|".
    static QString GetItemList(int kind);

    // ---- pattern tab
    void chooseKind(int kind);
    void choosePattern(int index);
    // 0 add, 1 rename, 2 delete.
    void pbCommand_Click(int index);
    void pbSave_Click();
    void pbClear_Click();
    // step -1 up, +1 down.
    void MoveSmallItem(int row, int step);
    // ---- options tab and closing
    void cmdDefault_Click();
    void cmdOk_Click();
    void cmdCancel_Click();

    bool changed() const { return m_changed; }
    bool refresh() const { return m_refresh; }
    bool cancelled() const { return m_cancelled; }
    int loadedKind() const { return m_kind; }
    qint32 loadedPattern() const { return m_pattern; }
    qint32 bitsValue() const { return m_bits.Value(); }
    FlexGrid* bigGrid() const { return m_big; }
    FlexGrid* smallGrid() const { return m_small; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void buildOptionsTab(QWidget* page);
    void buildPatternTab(QWidget* page);
    void SetSignState();

    // dDrawSetEx_patterns.cpp
    void ReadPatternList();
    // Loads the first row of the selection (SQL with bound values); a kind without a
    // row gets a copy of its built-in default first.
    void ReadPattern(const QString& where, const QVariantList& values, bool gridsOnly);
    void WritePattern(bool newRow);
    void SavePattern();
    // The unsaved-changes question. False when the database refused the save (told; the
    // edits stay unsaved and the loaded pattern stays).
    bool ConfirmSaveChanges();
    // The kind and pattern lists back on the loaded pattern, without loading.
    void putBackLoadedPattern();
    bool refusedRight(const QString& action);
    int userRowCount(const QString& where, const QVariantList& values);
    void bigAfterEdit(int row, int col);
    void smallAfterEdit(int row, int col);
    void smallBeforeEdit(int row, int col, bool& cancel);
    bool duplicateItem(FlexGrid* grid, int row, int col) const;
    void selectPatternNamed(const QString& name);

    ldb::Database m_db;
    cLBitOrder m_bits;
    QString m_sign;
    qint32 m_align = 6;
    bool m_cancelled = true;
    bool m_refresh = false;
    bool m_changed = false;
    bool m_loading = false;
    int m_kind = -1;          // the kind the loaded pattern belongs to
    qint32 m_pattern = 0;     // パターン of the loaded pattern
    bool m_loadedDefault = false;

    QTabWidget* m_tabs = nullptr;
    QCheckBox* m_extend[5] = {};
    QLineEdit* m_sign_box = nullptr;
    VbComboBox* m_align_box = nullptr;
    VbComboBox* m_kindBox = nullptr;
    VbComboBox* m_patternBox = nullptr;
    QLineEdit* m_name = nullptr;
    QCheckBox* m_default = nullptr;
    QPushButton* m_command[3] = {};
    QRadioButton* m_disp[2] = {};
    VbComboBox* m_share = nullptr;
    FlexGrid* m_big = nullptr;
    FlexGrid* m_small = nullptr;
};
