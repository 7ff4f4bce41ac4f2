#pragma once
// "検索条件グループ設定": the search-condition groups of the website (tab 1). A group of the
// shown kind has a name (unique over all kinds), a heading, a hover text, a description,
// a publish switch, an order and an icon (Html\option\srch\searchgr<N>.jpg, the first
// Icon\srchgr\*.jpg at creation); the member grid ticks the page-publishable saved
// searches of the kind that belong to it (検索条件マスタ.グループ番号).
//
// Rows are addressed by their numbers, never by their texts: the list entries keep their
// グループ番号, the member rows their saved search's 番号 (物件モード True). Every command
// is one transaction (new group, save with memberships, delete with its resets, order);
// icon files are copied beside their target and renamed, or removed, after the commit.
// A new group's number is max(remembered, MAX(グループ番号)) + 1, read inside the insert.
//
// Opened modally through the window registry with fSearchGrRequest (registerWindow).

#include <QDialog>
#include <QList>

class FlexGrid;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;
class QToolButton;

class fSearchGr : public QDialog {
    Q_OBJECT
public:
    explicit fSearchGr(QWidget* parent = nullptr);
    static void registerWindow();

    // ---- the window's steps
    int ShownKind() const;
    void LoadGroupData();
    void LoadGroupList();
    void LoadMemberGrid();
    // Opens the list entry (the list click); asks the save question first when changed.
    void OpenGroup(int position);
    bool IsGroupChanged() const;
    void NewGroup();
    void DeleteGroup();
    // True when written (the notice shows); false when refused or the row was gone.
    bool SaveGroup();
    void SaveGroupOrder();
    void MoveGroup(int direction);  // +1 up, -1 down
    void SwitchKind(int kind);
    // Ticks or unticks a member row (the grid click).
    void ToggleMember(int row);
    void ShowSavedNotice();

    QListWidget* groupList() const { return m_list; }
    FlexGrid* memberGrid() const { return m_members; }
    QLineEdit* field(const QString& name) const;
    QToolButton* publishButton() const { return m_hp; }
    QLabel* savedNotice() const { return m_saved; }
    qint32 OpenGroupNumber() const { return m_openNumber; }
    static QString IconPath(qint32 groupNumber);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void buildControls();
    void EnableGroupFields(bool on);
    void ClearGroupFields();
    // The save question; true when the caller goes on (Yes saved, or No).
    void askToSave();
    void selectPosition(int position);

    QList<QToolButton*> m_kinds;
    QListWidget* m_list = nullptr;
    FlexGrid* m_members = nullptr;
    QList<QLineEdit*> m_fields;  // txtGrName, txtTitleGr, txtNameGr, txtDescriptionGr
    QToolButton* m_hp = nullptr;
    QPushButton* m_save = nullptr;
    QLabel* m_saved = nullptr;
    QTimer* m_savedTimer = nullptr;
    QList<QString> m_loaded;     // the field texts as loaded or last saved
    bool m_loadedHp = false;
    bool m_groupShown = false;   // a group was opened or the fields cleared once
    QList<bool> m_loadedTicks;   // the member ticks as loaded
    qint32 m_highestNumber = 0;
    int m_highestOrder = 0;
    qint32 m_openNumber = 0;
    int m_openPosition = -1;
    bool m_switching = false;
};
