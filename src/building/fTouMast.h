#pragma once
// fTouMast: the building register ("棟マスタ"). One window at a time (instance());
// it lists the buildings of one kind, shows one building's fields with its member
// properties and keeps the member list in a work table of its own until the
// building is saved.
//
// Split by concern: fTouMast.cpp (opening, settings, keys, resize, unload and the
// owner hand-back), fTouMast_layout.cpp (the controls), fTouMast_state.cpp (modes,
// clearing, field looks, panel sizes, kind layout, the building list),
// fTouMast_members.cpp (the member work table, the member list, the count panel and
// the property window's call-back), fTouMast_checks.cpp (field checks and
// visibility switches).
//
// The member work table is a TEMP table of this process's handle (SchemaRegistry
// Temp "棟マスタワーク_"): other processes, also of the same user, never see or drop
// it, and the main file never holds one.

#include <QMainWindow>
#include <QMap>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <memory>

#include "building/fTouMastRequest.h"
#include "core/config/cImageObject.h"
#include "core/input/cOFTextHelper.h"
#include "image/IImageBuildingOwner.h"
#include "image/ImageFiles.h"
#include "ui/WindowRegistry.h"
#include "property/register/IEstStatusOwner.h"
#include "property/search/IEstSrchOwner.h"

class FileJournal;
class FlexGrid;
class QSplitter;
class QTimer;
class QTreeWidget;
class ToolBar;
class cSQLEstBuilder;
class cTabOrder;
class cGridManager;
class cGroupItems;
class QKeyEvent;
class VbTextArea;
class VbTextBox;
namespace ldb {
class Database;
class DataSource;
class Recordset;
} // namespace ldb

class fTouMast : public QMainWindow, public IEstStatusOwner, public IEstSrchOwner, public IImageBuildingOwner {
    Q_OBJECT
public:
    // The one window (created on first use when create is set; gone at its unload).
    static fTouMast* instance(bool create);
    // Opens the one window on a request: the property register hands its kind over,
    // any other opener (the main menu) gets kind 0. The window, or nullptr.
    static fTouMast* open(const FeatureRequest& from, const fTouMastRequest& r);
    // Registers open() as the factory of fTouMastRequest.
    static void registerWindow();
    ~fTouMast() override;

    // ---- public members ----
    int Syubetu = 0;
    bool SyubetuChange = false;
    // Opens the window (not modal) for owner; both numbers are set to 0 before it returns.
    void SubLoad(QWidget* owner, qint64& BukkenNo, qint64& TouNo, int Mode, const QString& SQL);
    void Check_Est_Status() override;
    void DBQuery_Search(const QString& sql, bool force) override;
    void DBQuery_Change(int classGroup) override;
    void AppendBukken(const QList<qint64>& numbers) override;
    void StoreCursorPosition(int mode);
    void RestoreCursorPosition(int mode);
    // After a change of building touNo's photo photoNo: its update time, a log record
    // with the action text, the building read again (errors reach the caller).
    void UpdateDate(qint32 touNo, qint32 photoNo, const QString& action);

    // ---- window state ----
    QPointer<QWidget> OwnerHwnd;
    QString OwnerQuery;
    qint16 TouEditMode = 0;      // 0 new building, 1 a stored building (or waiting for one)
    qint16 TouEditModePrev = 0;  // the mode ButtonStateSet applied last
    bool TouReadFailed = true;
    bool BukkenNoFocusPending = false;
    bool KeyLookupOpen = false;
    QString WorkTablePrefix;
    QString WorkTableName;
    std::array<bool, 5> PhotoHpFlags{};
    std::array<bool, 5> PhotoHpFlagsLoaded{};
    QString UnitChusya, UnitHoken, UnitKikan, UnitTorihiki;
    qint64 MemberBukkenNo = 0;
    QPointer<QWidget> MemberWindow;
    // "" normal lower panel, "1" minimised, "2" maximised (frmResizeButton's Tag).
    QString PanelState;
    // Window Tag: "Load", "Bukken_NewAdd", "Bukken_EditAdd" or "".
    QString FormTag;
    // Settings read at opening for the window's other parts.
    struct Settings {
        int DeletePassword = 1;
        int ImageDateDisp = 0;
        int ImageAllFiles = 0;
        int MethodSaveTouAuto = 0;
        int FolderRegMode = 0;
        int AutoBukken = 1, AutoAddress = 1, AutoHosho = 1;
        int InputAutoComp = 0, AllowLimitAutoComp = 0, LimitAutoCompCount = 50, KeyInAutoComp = 0;
    } Setting;

    // ---- operations of the window's parts ----
    void ButtonStateSet(bool panelFlag, bool focusFlag);
    void FieldsClear();
    void EventLock(bool on);
    bool eventLocked() const { return m_locks; }
    void FieldEnableSet(int look);
    void pbSizeButton_Click(int index);
    void SyubetuChangeInit(bool flag);
    void KindLayoutSet();
    void TouGridFormat(bool keepRowHeader, int kind);
    void TouListQuery();
    void TouRead(qint64 touNo);
    void TouRowRestore();
    void MemberTableMake(qint64 touNo, bool keepExcluded);
    // MemberTableMake's rebuild of the work table alone: a failure reaches the caller.
    void MemberTableRebuild(qint64 touNo, bool keepExcluded);
    void MemberListQuery(const QString& where);
    // True when the number is in neither property table.
    bool ReadMemberStatus(qint64 no, qint32& cls, QString& checked, bool& hp, qint32& kind);
    void CountPanelRefresh();
    void MemberOpen(int row, int col);
    // The next building number of 共通定義マスタ (stored plus one); -1 on failure.
    qint32 NewTouNo(ldb::Database& db);
    // 駅番号 at 0-based line and station positions of the line cache; -1 when absent.
    qint32 GetStationNo(int lineIndex, int stationIndex) const;
    // Disables the photo boxes and deletes the building's photo files (touNo > 0).
    void TouPhotoDelete(qint32 touNo);
    bool CheckTikuYM(bool showMessages);
    bool HasTouInput() const;
    // Around a re-query of the member list: stops its drawing and remembers its position
    // with one property number (the current row's, or txtBukkenNo's); then puts it back.
    void StoreMemberPosition(int keyMode, bool fromGrid);
    void RestoreMemberPosition(int keyMode);
    void Gakku1Visible(bool visible);
    void Gakku2Visible(bool visible);
    void KotsuVisible(bool visible);
    void TouCodeVisible(bool visible);
    void pbOperation_Click();
    void ssToolBar_ToolClick(const QString& toolId);
    void PageSelect(int page);
    void pbOperator_Click(int index);

    // ---- the two lists (fTouMast_lists.cpp, fTouMast_layouts.cpp) ----
    bool AllSendClickLock = false;
    bool MemberRightDown = false;
    // Row of the last name-search hit (0: none).
    int SearchNameHit = 0;
    // Opens a member's property register: the number, read-only, the owner; the
    // window opened (nullptr when none). Replaceable for tests; the property
    // register's ShowSingle when unset.
    using PropertyOpener = std::function<QWidget*(qint32 bukkenNo, bool readOnly, QWidget* owner)>;
    static void setPropertyOpener(PropertyOpener opener);
    static QWidget* openProperty(qint32 bukkenNo, bool readOnly, QWidget* owner);
    // Selects the building's row; the row, or -1 when it is not listed.
    int TouRowFind(qint64 touNo, bool toTop);
    // The first row from startRow whose 棟物件名 contains text (no letter case); -1 when none.
    int FindTouNameRow(const QString& text, int startRow) const;
    void pbSearchName_Click();
    void SelectColumnAdd();
    void MemberCheckRead(ldb::Database& db);
    void MemberGridClick();
    int MemberCheckedCount();
    void RbnAllSend_Click();
    void MemberPopupMenu();
    void MemberBeforeSort(int col, int& order);
    void TouBeforeSort(int col, int& order);
    void TouGridDblClick();
    // -1 when the fields, photo flags (mode 1) or the member list differ from the stored
    // building (mode 1) or from a new building (mode 0); 0 when not, also when mode 1 has
    // no stored row. With Ctrl held the reason is shown.
    int CheckModified(int mode);
    // Adds one item per field of the recordset, in field order, to items: no key, the
    // field's name as its name, the empty text as its value (the change test's list of the
    // building table's columns).
    static void FieldNameItemsMake(cGroupItems& items, const ldb::Recordset& rs);
    // Takes the ticked members out of the list (saved with the building).
    void DelBukken();
    void rbnChange_Click(int index);
    void rbnHpUp_Click();
    // Puts the publish toggle in a read state with its caption and colour, asking nothing.
    void ShowHpUp(bool published);
    void spHP_Click(int index);
    void pbSearch_Click();
    void pbYubin_Click();
    // 123-4567 -> 1234567; a trailing "-" goes, then the first "-".
    static QString YubinNormalized(const QString& text);
    // "(30.25坪)" for 100; "(0.00坪)" for an empty text.
    static QString MensekiTuboText(const QString& text);
    void IntervalPoll();
    void RangeShow(qint64 touNo, ldb::Database& db);
    // One 棟物件 row; false on any error.
    bool TouBukkenAdd(ldb::Database& db, qint64 bukkenNo, qint64 touNo);
    // Links, deletion record and row of the building; true when it failed. No transaction
    // of its own: the caller rolls back.
    bool TouRecordDelete(ldb::Database& db, qint64 touNo);
    void BukkenLinksDelete(ldb::Database& db, qint64 bukkenNo);
    // Column menus and layouts.
    void TouAlignMenuShow(int alignment, int col, const QPoint& at);
    void MemberAlignMenuShow(int alignment, int col, const QPoint& at);
    void TouColAlign(int alignment);
    void MemberColAlign(int alignment);
    void TouGridFreezeSave();
    void MemberGridFreezeSave();
    void TouGridResizeSave(int row, int col);
    void MemberGridResizeSave(int row, int col);
    void MemberGridMoveSave(int position);
    void pbChooser_Click();
    void pbInitialize_Click(int index);
    QString memberLayoutKey();

    // ---- the building record and the lookups (fTouMast_record.cpp) ----
    // Copies the row into the fields: a 棟マスタ row (full), or a member's property row
    // (only the shared fields, the property's name into the name boxes). True when it failed.
    bool TouDatabaseRead(const ldb::Recordset& rs, bool full);
    // By txtTouNo or txtTouCode; 0 found and shown, -1 not.
    int TouKeyRead(const QString& field);
    // By txtBukkenName or txtFuri; 0 or -1.
    int TouNameRead(const QString& field);
    // txtBukkenNo into the member list; true when it is listed afterwards.
    bool MemberAddByNo();
    void pbBukkenAdd_Click();
    void pbCustom_Click(int index);
    void popMenu_Refresh();
    void SubFormsUnload();

    // ---- the writer and the commands (fTouMast_save.cpp) ----
    // Members not marked removed, counted when 登録 is pressed in edit mode.
    int MemberCount = 0;
    // "H10/04" -> "1998/04", "R02/04" -> "2020/04" (the one era table).
    static QString WarekiToSeireki(const QString& wareki);
    // Writes the fields into the current row (or a new row): the building row, or a
    // member's property row (propertyRow), or a new property (newProperty, number no).
    // False after an error (shown); the four unit defaults are remembered either way.
    bool TouToBukkenWrite(ldb::Recordset& rs, bool newRow, bool propertyRow, qint64 no, bool newProperty);
    bool TouToAllBukkenWrite(ldb::Database& db);
    // The writer's columns and values, in writing order (the building row, or a member's).
    QList<std::pair<QString, QVariant>> TouValues(bool propertyRow, qint64 no, bool newProperty);
    void UnitsRemember();
    void WriteErrorShow(const std::exception& e);
    // 棟物件 in line with the work table; false after an error (shown).
    bool MemberLinksWrite(ldb::Database& db, qint64 touNo);
    // Moves the photo files to their ribbons' publish state; the names that could not be moved.
    QString TouPhotoFilesMove(qint64 touNo);
    // Whether the photo of slot (4-8) moves: its file where the loaded flag puts it, its
    // place as the ribbon says now.
    bool TouPhotoMove(qint64 touNo, int slot, QString& oldPath, QString& newPath) const;
    // Records the moves TouPhotoFilesMove will do in journal (inside the save's transaction).
    void TouPhotoMovesRecord(FileJournal& journal, qint64 touNo) const;
    void TouNew();
    void TouEdit();
    void ModeChange(bool panelFlag, bool focusFlag);
    void pbSave_Click();
    void TouSave(bool reflect);
    void pbDelete_Click();
    // 詳細確認: the website's check page of the stored building, opened in the browser.
    void pbShosai_Click();
    void TouClose();

    // ---- bulk building creation (fTouMast_bulk.cpp) ----
    // A new building touNo made from the property (its shared columns, photos published,
    // not on the web) with the property as its member; false when the property is gone
    // or a write failed (the caller rolls back).
    bool TouCreateFromBukken(ldb::Database& db, qint64 bukkenNo, int cls, qint64 touNo);
    void pbTouCreate_Click();
    // The current member's data into the building's fields (asked first for a stored building).
    void ReflectTou();

    // ---- operations on member properties (fTouMast_memberops.cpp) ----
    // Each changes the database in one transaction and collects its file work (copied
    // documents and images, deleted members' images and FileManager/<n>), which runs
    // only after the commit: a rollback leaves every file as it was.
    // The next property number of 共通定義マスタ (stored plus one); -1 after its box
    // when the table has no row. Database errors reach the caller.
    qint32 NewBukkenNo(ldb::Database& db);
    // A new property from the building's fields, linked to the shown building.
    void CreateBukken();
    // The current member copied into a new property of its table (with its map row,
    // documents and images in edit mode; only into the member list in new mode).
    void CopyBukken();
    // The ticked members deleted as properties with their satellite rows and files.
    void DeleteBukken();
    // A member deleted in the database, whose files go after the commit.
    struct DeletedMember {
        qint32 no = 0;
        qint32 cls = 0;
        QList<PublishFlag> publish;
        QList<qint32> member;
        QList<ImageFiles::PlannedFile> plan;  // its picture removals, planned while its rows were there
    };
    // Deletes the listed properties' rows, satellites and links; true when an error
    // stopped it (shown; the caller rolls back). files gets what each one leaves on disk.
    bool MemberBukkenDelete(ldb::Database& db, const QList<qint64>& members, QList<DeletedMember>& files);
    // FileManager/<number> with everything in it; a failure is shown and passed over.
    void DocumentsFolderDelete(qint32 number);
    qint64 shownTouNo() const;
    void SelectMemberRow(int row);

    // The tag buttons: focus txtWeb (0) or txtWeb2 (1) and open the tag palette on it.
    void pbTagCall_Click(int index);
    void TagPaletteUnload();

    // ---- building photos (fTouMast_photos.cpp) ----
    // Press (1) and release (2) on a photo box; a click counts at 3.
    qint16 PhotoClickState = 0;
    // Refreshes the five photo boxes; a box is drawn again only when its file is newer.
    void TouPhotoShow();
    void TouPhotoDraw(const QString& path, int slot, const QString& time);
    void TouPhotoLabel(int slot, bool hasPhoto, const QPixmap& picture);
    // True when the name holds no "." followed by one of the accepted picture types.
    static bool IsNotImageFile(const QString& fileName);
    QString PhotoFolderRead(int slot) const;
    void PhotoFolderSave(int slot, const QString& folder);
    void chkButtonImage_Click();
    void picGazou_Click(int slot);
    // A local file dropped on a photo box.
    void picGazou_Drop(int slot, const QString& file);
    // How many photos were drawn since the window opened.
    int photoDraws() const { return m_photoDraws; }
    // The image dialog saved or deleted a picture of the building: its 棟マスタ row is
    // marked changed (棟情報更新 1, 更新日時 now; an error shows the error report).
    void SetTouUpdateTime(qint32 building) override;


    // ---- field editors (fTouMast_fields.cpp) ----
    // Reloads the line, 種目, 特選 and 特色 caches from the main database.
    void DbTokuMasterRead();
    // The kind combo's pick: another kind (asked first when the building holds changes)
    // shows that kind's buildings with a new building.
    void cmbSyubetu_Click();
    // The year built through the era table: the box keeps the era code; a refusal is
    // shown and false returned.
    bool TikuYearCheck();
    // Candidate lists: an empty row, then the stored values containing text; true when
    // the query found no row.
    bool NameListQuery(const QString& text);
    bool AddressListQuery(const QString& text);
    bool HoshoListQuery(const QString& text);
    // Appends to the reading when the result still fits its limit (else nothing).
    void FuriAppend(const QString& text);

    // ---- access for the parts and tests ----
    template <class T = QWidget>
    T* ctl(const QString& name) const {
        return findChild<T*>(name);
    }
    template <class T = QWidget>
    T* ctl(const QString& name, int index) const {
        return findChild<T*>(name + u'(' + QString::number(index) + u')');
    }
    QString statusPanelText(const QString& key) const;
    // The fields in their Enter order (object names).
    static const QStringList& EnterOrder();
    cTabOrder* tabOrder() const { return m_tabOrder.get(); }
    cGridManager* gridManager() const { return m_gridManager.get(); }
    QSplitter* splitter() const { return m_splitter; }
    FlexGrid* memberGrid() const { return m_memberGrid; }
    FlexGrid* buildingGrid() const { return m_buildingGrid; }
    ToolBar* toolBar() const { return m_toolBar; }
    QTimer* countTimer() const { return m_tmrThread; }
    // The footer pane's height in twips.
    int footerHeight() const;
    void setFooterHeight(int twips);
    int footerMinimum() const;
    // The main pane's least height in pixels: down to the building name's reading.
    int mainMinimum() const;
    // The open list of cobTikuY: 1.8 times the box's width.
    void fitYearListWidth();

signals:
    // After the unload, with the kind the window showed last.
    void Unloaded(int syubetu);

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    explicit fTouMast(QWidget* parent = nullptr);

    void BuildControls();
    void ControlInit();
    void TabOrderInit();
    void SettingsRead();
    void PanelSizeRestore();
    void MakeDmyTable(ldb::Database& db);
    void DropWorkTables(ldb::Database& db);
    void Form_Unload();
    void OwnerListRequery(IEstSrchOwner* owner);
    bool PageKey(QKeyEvent* e);
    // Enter / Shift+Enter in a field of EnterOrder moves along that order.
    bool EnterKey(QObject* watched, QKeyEvent* e);
    bool YubinKey(QKeyEvent* e);
    bool LookupKey(QObject* watched, QKeyEvent* e);
    int TouLookup(const QString& field);
    QWidget* enterControl(QObject* watched) const;
    void SplitterMoved();
    void SuggestListPlace(QTreeWidget* list, QWidget* box);
    void AidsPlace();
    void ConnectLists();
    void FieldEditorsConnect();
    void AttributeFieldsConnect();
    void CommentFieldsConnect();
    void CommentLineBreak(VbTextBox* line, VbTextArea* over);
    // Enter in the memo pair and Shift+Enter in an overflow box; true when handled.
    bool CommentEnterKey(QObject* watched, bool shift);
    cOFTextHelper m_ofText;
    void NameFieldsConnect();
    int CandidateLimit() const;
    void CandidateListOpen(QTreeWidget* list, VbTextBox* box, bool byDownKey);
    void CandidatePick(QTreeWidget* list);
    bool CandidateListKey(QObject* watched, QKeyEvent* e);
    QString GetImeReadString(VbTextBox* box) const;
    bool m_listLock = false;
    bool m_overlayShowing = false;
    void RemoveFlagColumns();
    void ColumnMenuAction(const QString& menu, const QString& item);
    QPoint headerMenuPoint(FlexGrid* grid, int col) const;
    void TouLayoutSave();
    bool m_hpUpGuard = false;
    int m_memberLeftCol = 1;

    QString workTable() const;
    // The condition on 棟物件 of a member the lists hold: a property either table holds.
    static QString linkedProperty();
    void setPanelTexts(const QString& count, const QString& hpCount);

    bool m_unloaded = false;
    bool m_locks = false;
    int m_memberClassFilter = 0;
    // The condition the member list was last queried with (the builder's is the search
    // window's while a member search is open, and empty once it is gone).
    QString m_memberWhere;
    QSplitter* m_splitter = nullptr;
    FlexGrid* m_memberGrid = nullptr;
    FlexGrid* m_buildingGrid = nullptr;
    ldb::DataSource* m_data1 = nullptr;
    ldb::DataSource* m_data2 = nullptr;
    ToolBar* m_toolBar = nullptr;
    QTimer* m_tmrThread = nullptr;
    QTimer* m_tmrInterval = nullptr;
    // Photo boxes: their drawn pictures (without the label) and the dialog's last choice.
    QMap<int, QPixmap> m_photoPictures;
    int m_photoDraws = 0;
    bool m_photoAllowAllFiles = false;
    void PhotoBoxesConnect();
    int photoSlotOf(const QObject* watched) const;
    QString photoPath(int slot) const;
    bool openPhotoDialog(int slot, const QString& dropped);
    bool photoEvent(QObject* watched, QEvent* event);
    std::unique_ptr<cSQLEstBuilder> m_sqlBuilder;
    std::unique_ptr<cGridManager> m_gridManager;
    std::unique_ptr<cTabOrder> m_tabOrder;
    // Open from the opening to the unload: the work table lives on this handle.
    std::unique_ptr<ldb::Database> m_workDb;
};
