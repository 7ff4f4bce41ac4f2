#pragma once
// The flyer feature-icon settings "チラシアイコン設定": per kind (cboSyubetu 居住用 /
// 事業用) the features of 特色マスタ in the grid vfTokusyokuList (columns keyed Tag
// "アイコン", Name, Visible "チラシ表示", hidden Key, Index, Number, Order), where the
// staff mark the features printed on flyers (36 per kind at most), rename a feature
// (dItemsEdit) and give it an icon Icon\<k|z><特色No>.ico: the cell's chooser, Insert,
// or one .ico file dropped on its row; Delete removes it.
//
// Everything is edited in a working copy (a feature tree: one group per kind, Action
// 1 for a changed name or mark, Using/Flags/Tag for the icon as FeatureIconStep reads
// them). Closing with changes asks; Yes writes names and marks in one transaction
// and the icons through FeatureIconStep (staged before the commit, renamed after it,
// the staging removed on a rollback), then reloads the feature cache and writes the
// operation-log line. Without the form right (CheckFormAccessAuthority) it is view-only.

#include <QDialog>
#include <QPointer>
#include <functional>

#include "ui/grid/cItemStruct.h"

class FlexGrid;
class QComboBox;
class cSubItem;
namespace ldb {
class Database;
}

class fAdvIconEx : public QDialog {
    Q_OBJECT
public:
    fAdvIconEx(int syubetu, QWidget* owner);
    ~fAdvIconEx() override;

    static void registerWindow();

    // Whether any feature has a pending name, mark or icon change.
    bool Changed();
    // Assigns the file as the icon of the row (as the chooser and a drop do); 0 when taken.
    int SetIcon(const QString& path, int row);
    // Tests: runs before the commit inside the save's transaction (an injected failure).
    void setSaveFault(std::function<void(ldb::Database&)> fault) { m_saveFault = std::move(fault); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void LoadFeatures();
    void FillGrid(int kind);
    int kind() const;
    std::shared_ptr<cSubItem> rowItem(int row);
    int col(const char* key) const;
    bool IconInUse(const QString& path);
    void ChooseIcon(int row);
    void DeleteIcon();
    void ToggleMark();
    void Rename();
    void fitRows();
    // Saves the working copy; false after an error (shown, the database rolled back).
    bool Save();

    int m_startKind = 0;
    bool m_right = false;
    bool m_closing = false;
    // A close asked for by the user (the close button); the close box is a
    // spontaneous close. Any other close is the program's and asks nothing.
    bool m_userClose = false;
    void closeByUser();
    cItemStruct m_features;
    QString m_iconFolder;
    QString m_tempFolder;
    QString m_lastIconFolder;
    FlexGrid* m_grid = nullptr;
    QComboBox* m_kinds = nullptr;
    std::function<void(ldb::Database&)> m_saveFault;
};
