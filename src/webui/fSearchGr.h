#pragma once
// "検索条件グループ設定": the search-condition groups of the website (tab 1) and the page
// texts and icon of each published saved search (tab 2, Html\option\srch\<番号>.png). A group of the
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
#include <memory>
#include <QList>

#include "ui/ChoiceView.h"

class FlexGrid;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;
class QTabWidget;
class QToolButton;
class VbTextArea;

class cTabOrder;

class fSearchGr : public QDialog {
    Q_OBJECT
public:
    explicit fSearchGr(QWidget* parent = nullptr);
    ~fSearchGr() override;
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
    // A member row's tick: the text "True"/"False" of its tick column, shown as a check box.
    void SetMemberTick(int row, bool ticked);
    // The bulk check: every member row whose title holds the text ticked (unticked with
    // chkNoCheck); an empty text changes nothing and keeps the panel open.
    void cmdLump_Click();
    void cmdPreview_Click();
    void ShowSavedNotice();
    // The save button and the save questions: what the selected tab shows.
    void SaveByTab();
    // The image chooser of an icon: 0 the group's (JPEG), 1 the saved search's page (PNG).
    void ChooseIcon(int index);

    // ---- tab 2: the page texts and icon of the published saved searches of a kind
    int ShownSearchKind() const;
    void LoadSearchList();
    void OpenSearch(int position);
    bool IsSearchPageChanged() const;
    // True when written; false when refused or the row was gone (no notice).
    bool SaveSearchPage();
    void SwitchSearchKind(int kind);
    // False when the page's edits were to be saved (asked) and the save was refused.
    bool SavedOrDropped();
    void AddKeyword();
    void DeleteKeyword();
    QListWidget* searchList() const { return m_searches; }
    QListWidget* keywordList() const { return m_keywords; }
    QLabel* preview(int index) const { return m_preview[index]; }
    qint32 OpenSearchNumber() const { return m_searchNumber; }
    static QString PageIconPath(qint32 searchNumber);
    QTabWidget* tabs() const { return m_tabs; }

    QListWidget* groupList() const { return m_list; }
    FlexGrid* memberGrid() const { return m_members; }
    QLineEdit* field(const QString& name) const;
    // The description boxes: 0 the group's (txtDescriptionGr), 1 the saved search's page (txtDescription).
    VbTextArea* descriptionBox(int index) const { return index == 0 ? m_descriptionGr : m_description; }
    QToolButton* publishButton() const { return m_hp; }
    QLabel* savedNotice() const { return m_saved; }
    qint32 OpenGroupNumber() const { return m_openNumber; }
    static QString IconPath(qint32 groupNumber);

    // The keyboard order of the selected tab.
    void SetTabOrder();

protected:
    void closeEvent(QCloseEvent* e) override;
    // A reject closes as the close button does (the question and the order first).
    void reject() override { close(); }

private:
    void buildControls();
    void EnableGroupFields(bool on);
    void ClearGroupFields();
    // The save question; true when the caller goes on (No, or Yes and saved or the group
    // gone), false when Yes was answered and the open group could not be saved.
    bool askToSave();
    void selectPosition(int position);
    // Enter (Shift+Enter) in a text box: the next (previous) control of the order.
    void EnterFocus(QWidget* box, int shift = -1);  // -1: the keyboard's Shift state
    std::unique_ptr<cTabOrder> m_tabOrder;

    QList<QToolButton*> m_kinds;
    ChoiceList* m_list = nullptr;
    FlexGrid* m_members = nullptr;
    QList<QLineEdit*> m_fields;  // txtGrName, txtTitleGr, txtNameGr
    VbTextArea* m_descriptionGr = nullptr;
    // The text of group field i (3 the description) and its setter.
    QString groupText(int i) const;
    void setGroupText(int i, const QString& text);
    // A description box: several lines shown, one line held (see the constructor).
    VbTextArea* makeDescriptionBox(const char* name, QWidget* page);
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
    int m_listedKind = 0;         // the kind the group list shows
    QString m_groupIcon;          // the open group's icon path (a chosen file until saved)

    void EnableSearchPageFields(bool on);
    // Shows the open group's icon in the preview: empty when the file is missing, the
    // error box when the file is there but is no picture.
    void ShowGroupIcon();
    bool showPicture(int index, const QString& path);
    QTabWidget* m_tabs = nullptr;
    QList<QToolButton*> m_searchKinds;
    ChoiceList* m_searches = nullptr;
    QListWidget* m_keywords = nullptr;
    QLineEdit* m_pageTitle = nullptr;
    QLineEdit* m_keywordBox = nullptr;
    VbTextArea* m_description = nullptr;
    QLabel* m_preview[2] = {nullptr, nullptr};
    QLabel* m_saved2 = nullptr;
    QString m_loadedTitle, m_loadedDescription, m_loadedKeywords;
    QString m_pageIcon;           // the open saved search's icon path
    qint32 m_searchNumber = 0;
    int m_searchPosition = -1;
    int m_searchKind = 0;  // the kind whose searches are listed (its button is down)
};
