#pragma once
// "固定キーマスタ": the fixed-key window. A palette of every key the opening window may
// put into the text it edits (the catalogue VsKey, in groups under teal heading rows,
// each key with its current value), and the wizard that creates, edits and deletes the
// user keys of 固定キーマスタ and sets the date style of 本日.
//
// One shared, modeless window for the whole program (instance(), created on first use,
// gone when it unloads). An opener sets ShowMode (and DispTouinfo) and hands itself
// over with SubLoad; a double-clicked key comes back through the opener's
// IFixedKeyOwner::FixedKeySelect. A second SubLoad only replaces the receiver. When its
// editing context changes the opener sets the mode again and calls MakeFixedKeyList;
// when it closes it calls Unload on loaded().
//
//     fFixedKeyMast& keys = fFixedKeyMast::instance();
//     keys.setShowMode(8);
//     keys.setDispTouinfo(false);
//     keys.SubLoad(this);        // this implements IFixedKeyOwner
//     ...
//     if (fFixedKeyMast* w = fFixedKeyMast::loaded()) w->Unload();
//
// Search-count keys go through the shared property search window as an owner search
// (IEstSrchOwner): the window and its owner hide while it is open and come back when
// it hands the statement over.
//
// Pages are stacked widgets named by their keys: sstab ("List", "Step1", "Step2",
// "Free", "BukkenSearch", "Date"), atbCommand ("Command", "Step"), ssMake
// ("ConstKey", "Operation"); controls carry the system's names ("ssStep(2)").
//
// The file is split by concern: fFixedKeyMast.cpp (controls, life cycle, find,
// hand-over, always on top), _list (the catalogue), _wizard (creation, edit, delete,
// date style), _search (search-count keys through the property search).

#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "property/search/IEstSrchOwner.h"

class QAbstractButton;
class QLabel;
class QRadioButton;
class QStackedWidget;
class QTextEdit;
class FlexGrid;
class VbCheckBox;
class VbComboBox;
class VbTextBox;
class cFixedKey;
class cGridManager;
class cSQLEstBuilder;
class cShadowTextBox;
class cTabOrder;
namespace ldb { class Database; }

class fFixedKeyMast : public QWidget, public IEstSrchOwner {
    Q_OBJECT
public:
    // The shared window, created on first use (ShowMode 0, not loaded until SubLoad);
    // loaded() is nullptr when none exists.
    static fFixedKeyMast& instance();
    static fFixedKeyMast* loaded();

    ~fFixedKeyMast() override;

    // ---- public members
    QString BukkenNo() const { return m_bukkenNo; }
    void setBukkenNo(const QString& number) { m_bukkenNo = number; }
    QString SearchSQL() const { return m_searchSQL; }
    void setSearchSQL(const QString& sql) { m_searchSQL = sql; }
    std::int32_t SearchCount() const { return m_searchCount; }
    void setSearchCount(std::int32_t count) { m_searchCount = count; }
    // 0-8: which keys the list offers; other values behave as 0.
    std::int32_t ShowMode() const { return m_showMode; }
    void setShowMode(std::int32_t mode) { m_showMode = mode; }
    bool DispTouinfo() const { return m_dispTouinfo; }
    void setDispTouinfo(bool on) { m_dispTouinfo = on; }

    // Remembers the owner; loads the window (the list built for ShowMode and
    // DispTouinfo) when it is not loaded yet (a loaded window keeps its list and its
    // counts as they are); shows it in front.
    void SubLoad(QWidget* owner);
    // Rebuilds the catalogue; a failure ends the rebuild without a message.
    void MakeFixedKeyList();
    // The property search hands its statement over (owner search); the flag is not read.
    void DBQuery_Search(const QString& sql, bool force) override;
    void DBQuery_Change(int classGroup) override;

    // Closes the window: the property search window first (when this window opened
    // it), then the temporary search file, then the position into window entry 8.
    void Unload();
    bool isLoaded() const { return m_loaded; }
    QWidget* owner() const { return m_owner; }
    // The status bar's message ("" for none).
    QString StatusText() const;

    // ---- always on top and files
    // 1 keeps the window above normal windows, anything else takes it back; position
    // and size stay.
    void SetWindowZOrder(int value);
    void ReadWindowZOrder();
    void SaveWindowZOrder(const QString& value);
    // [Items] cobClass of a search-items file, 0 when missing or not a number.
    static std::int16_t ReadSearchClass(const QString& path);
    // The window's temporary search-items file (system\<user><n>EstSrchItems.ini).
    QString TemporarySearchFile() const { return m_tempSearchFile; }
    // system\fixedkey\<オートNo>.ini (the number as a whole number, so the name stays in its folder).
    static QString ConditionsFile(const QString& autoNo);

    // ---- list page
    void pbFindText_Click();
    void VsKey_DblClick();
    void VsKey_MouseDown();
    void chkAlwayZorder0_Click();
    void cmbSyubetu_Click();
    // The grid row is a group heading.
    bool IsGroupRow(int row) const;

    // ---- wizard (fFixedKeyMast_wizard.cpp)
    void pbMakeConstKey_Click();
    void pbFixedKeyEdit_Click();
    void pbFixedKeyDelete_Click();
    void ssStep_Click(int index);
    void opPattern_Click(int index);
    void pbSet_Click();
    void pbClear_Click();
    void txtKeyName_LostFocus();
    // True when the save was refused or failed.
    bool SaveFixedKey(int mode);
    // True when the key text is taken (another row, a built-in key, a property column
    // key or one of the reserved property keys).
    bool ExistsFixedKey(ldb::Database& db, const QString& keyText);
    // Every definition holding oldKey gets each occurrence replaced (exact match);
    // inside the caller's transaction.
    void ReplaceFixedKeyInDefinitions(ldb::Database& db, const QString& oldKey, const QString& newKey);
    // True when the row was deleted.
    bool DeleteFixedKey(const QString& autoNo);
    void SetWizardTabOrder();
    void ShowDateStyles();
    // False (after the error box) when the file refuses the style.
    bool SaveDateStyle();
    // The key name without the characters a key name cannot hold.
    static QString StripKeyName(const QString& name);

    // ---- search-count keys (fFixedKeyMast_search.cpp)
    // Opens the property search over this window; false when it could not open.
    bool OpenBukkenSearch();
    // The kind of the last "種別=" term of a statement: 0-2, 3 (全て) without one.
    static std::int16_t GetSyubetuFromSQL(const QString& sql);

    // ---- state and controls (tests)
    QString CurrentPage() const;
    QString CommandPage() const;
    QString MakePage() const;
    QWidget* control(const QString& name) const { return m_controls.value(name); }
    FlexGrid* keyGrid() const { return m_grid; }
    cFixedKey* replacer() const { return m_fixedKey.get(); }
    cSQLEstBuilder* builder() const { return m_builder.get(); }
    QString KindIndex() const { return m_kindIndex; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    fFixedKeyMast();

    void createControls();
    void showStatus(const QString& text);
    QWidget* createListPage();
    QWidget* createStep1Page();
    QWidget* createStep2Page();
    QWidget* createFreePage();
    QWidget* createSearchPage();
    QWidget* createDatePage();
    QWidget* createCommandStrip();
    template <class T>
    T* reg(T* widget);
    void connectHandlers();
    void FormLoad();

    // Pages by key.
    void setPage(const QString& key);
    void setCommandPage(const QString& key);
    void setMakePage(const QString& key);
    // Leaves the wizard: list page, command strip, legend shown.
    void showListPage();
    void restoreZOrderBox();
    QAbstractButton* step(int index) const;
    QRadioButton* pattern(int index) const;
    int chosenPattern() const;

    // The catalogue (fFixedKeyMast_list.cpp).
    void MakeUserKeyList();
    void MakeCompanyKeyList();
    void MakeCountKeyList();
    void MakeBukkenKeyList();
    void MakeTouKeyList();
    void AddGroupRow(const QString& caption);
    int addKeyRow(const QString& name, const QString& keyText, const QString& value, bool editIcon);
    int col(const QString& key) const;
    void setupGridColumns();

    // Search-count keys (fFixedKeyMast_search.cpp).
    // Copies the temporary search file over the key's conditions file; false (after a
    // message) when it could not.
    bool copyConditionsFile();
    void deleteTemporarySearchFile();

    static fFixedKeyMast* s_instance;

    QHash<QString, QWidget*> m_controls;
    QStackedWidget* m_sstab = nullptr;
    QStackedWidget* m_command = nullptr;
    QStackedWidget* m_make = nullptr;
    FlexGrid* m_grid = nullptr;
    VbCheckBox* m_zorder = nullptr;
    VbTextBox* m_find = nullptr;
    VbTextBox* m_keyName = nullptr;
    VbTextBox* m_fixedKeyBox = nullptr;
    VbTextBox* m_autoNo = nullptr;
    VbTextBox* m_searchCountBox = nullptr;
    class QStatusBar* m_status = nullptr;
    VbComboBox* m_kind = nullptr;
    VbComboBox* m_constKey = nullptr;
    VbComboBox* m_operation = nullptr;
    QLabel* m_descript = nullptr;
    QLabel* m_result = nullptr;
    QTextEdit* m_rtbKey = nullptr;
    QWidget* m_description = nullptr;
    QPixmap m_editIcon;

    std::unique_ptr<cSQLEstBuilder> m_builder;
    std::unique_ptr<cGridManager> m_gridManager;
    std::unique_ptr<cTabOrder> m_tabOrder;
    std::unique_ptr<cFixedKey> m_fixedKey;
    cShadowTextBox* m_shadow = nullptr;

    QPointer<QWidget> m_owner;
    QString m_bukkenNo;
    QString m_searchSQL;
    std::int32_t m_searchCount = 0;
    std::int32_t m_showMode = 0;
    bool m_dispTouinfo = false;
    QString m_systemFolder;
    QString m_tempSearchFile;
    QString m_kindIndex = QStringLiteral("0");
    bool m_loaded = false;
    bool m_unloading = false;
    bool m_filtering = false;
};
