#pragma once
// The REINS overwrite settings window (caption: the source's name + "取込設定"): which
// fields a REINS import may overwrite on a stored property, one list per source kind,
// update mode and property kind in レインズ上書きマスタ. Opened modally by the import
// window's button "上書き設定" (through IReinsOverwriteSettings, installed by install())
// for the import window's current source; the import window reads the lists again when
// this window has closed.
//
// Update modes (cmbUpdateMode, stored as 上書きID = position + 1): 1 重複上書き, 2 重複成約上書き,
// 3 レインズ上書き, 4 成約レインズ上書き; 5 "全て" edits the four at once and is never stored.
// Kinds (cmbSyubetu): 0 居住用, 1 事業用. A list without rows means every field: the grid
// then shows the whole field list (the initial data), and saving an empty grid stores
// such a list.
//
// The field list (cmbField, first entry empty) is the columns of T_取扱物件 offered for the
// source and kind, in table order, then names that stand for groups of columns
// (OfferedFields). Its names are the ones the import run asks the lists for.
//
// Saving replaces the list (in mode 5 all four lists of the source and kind) in one
// transaction: a failure leaves the stored lists as they were and shows the error box
// (title "エラー情報"), as does a failure while loading. Switching mode or kind, and
// closing, with unsaved additions or deletions asks first (never in mode 5).

#include <QDialog>
#include <QStringList>

#include "platform/db/Database.h"

class FlexGrid;
class QLabel;
class VbComboBox;

class fReinsSet : public QDialog {
    Q_OBJECT
public:
    // The window state entry of the window's placement.
    static constexpr int kWindowEntry = 52;

    explicit fReinsSet(int reinsArea, QWidget* parent = nullptr);
    ~fReinsSet() override;

    // Loads the window for the source kind and shows it modally; returns when it closed.
    // A database that cannot be opened is reported and the window is not shown.
    static void SubLoad(QWidget* owner, int reinsArea);
    // Installs the window as the import window's overwrite settings.
    static void install();

    // The caption for a source kind: "東日本レインズ取込設定" ... "新レインズ取込設定";
    // "取込設定" for any other value.
    static QString CaptionFor(int reinsArea);
    // The names offered for a source kind, property kind and update mode (1-5), without
    // the empty first entry of cmbField.
    static QStringList OfferedFields(int reinsArea, int kind, int updateMode);

    // ---- window state ----
    int ReinsArea = 0;
    int UpdateMode = 5;
    int SyubetuIndex = 0;
    bool IsLoading = false;
    bool IsChanged = false;

    // ---- the window's steps (the controls run them; tests call them) ----
    // Placement, database, lists and the initial grid. Throws when the database
    // cannot be opened.
    void Form_Load();
    // Placement stored, database closed; once.
    void Form_Unload();
    void InitLists();
    void FillFieldList();
    void LoadRules(int mode, int kind);
    // The grid emptied to its header and filled with names, numbered from 1.
    void FillGrid(const QStringList& names);
    // The initial data: every non-empty entry of cmbField.
    QStringList InitialNames() const;
    // True when saved; false after the error box (nothing changed).
    bool SaveRules();
    // True when the change may go on (no unsaved edits, mode 5, or the user drops them).
    bool ConfirmDiscard();
    void cmbUpdateMode_Click();
    void cmbSyubetu_Click();
    void pbAdd_Click();
    void pbDelete_Click();
    void pbRefresh_Click();
    void pbSave_Click();
    void pbClose_Click();

    // The names of the grid's data rows, in order.
    QStringList GridNames() const;

    FlexGrid* VSReinsKoumoku() const { return m_grid; }
    VbComboBox* cmbUpdateMode() const { return m_mode; }
    VbComboBox* cmbSyubetu() const { return m_kind; }
    VbComboBox* cmbField() const { return m_field; }
    ldb::Database& MainDb() { return m_db; }

    // The close box: the steps of pbClose.
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildLayout();
    void appendRow(const QString& name);
    void renumber();
    // Puts a refused selection back without running the click handler.
    void reselect(VbComboBox* combo, int index);

    FlexGrid* m_grid = nullptr;
    VbComboBox* m_mode = nullptr;
    VbComboBox* m_kind = nullptr;
    VbComboBox* m_field = nullptr;
    QLabel* m_comment = nullptr;
    ldb::Database m_db;
    bool m_loaded = false;
    bool m_unloaded = false;
};
