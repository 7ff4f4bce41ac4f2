#pragma once
// The photo register: the floor plans (kind 1) or photos (kind 2) of one property as
// thumbnails a page at a time (20 photos, 4 plans), the selected image's publish
// flags and comments, and a tool panel of save, resize and watermark options kept in
// the data set's SysDat<n>.ini (cJpegParams, cImageProperty).
//
// One instance per owner window (instanceFor), kept while the owner lives, so that the
// category last shown survives a close; each opening takes the members of
// fPictMastRequest and loads the window (FormLoad). Closing writes the settings back,
// stores window entry 65 and calls the owner's PictMast_Return. The owner window
// (Thums_Esthwnd) is called through its IImageOwner; an owner without it, or a
// missing owner, gets no call. MasterCallMode 2 is read-only.

#include <QFont>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "core/input/cTabOrder.h"
#include "image/IImageOwner.h"
#include "image/cJpegParams.h"
#include "photo/IThumsOwner.h"
#include "photo/fPictMastRequest.h"
#include "ui/ChoiceView.h"

class FlexGrid;
class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QSlider;
class QSplitter;
class QTabWidget;
class QToolButton;
class ToolBar;
class VbTextBox;
namespace ldb { class Recordset; }
class cSpinBox;
class cThumsPicture;
class cGroupItem;
class cPlanRoomDraw;

class fPictMast : public QMainWindow, public IThumsOwner, public IImageOwner {
    Q_OBJECT
public:
    static constexpr int kWindowEntry = 65;
    static constexpr int kMinWidth = 950;
    static constexpr int kMinHeight = 730;
    // The least width the image pane keeps for its list beside a tool page (pixels).
    static constexpr int kImageListLeast = 120;
    static constexpr int kPhotosPerPage = 20;

    // The instance of an owner window (made on first use, deleted with the owner; a
    // null owner gets one shared instance).
    static fPictMast* instanceFor(QWidget* owner);
    // The factory of fPictMastRequest.
    static void registerWindow();
    ~fPictMast() override;

    // Takes the members and shows the window (loading it).
    void Show(const fPictMastRequest& request);
    const fPictMastRequest& Request() const { return m_request; }

    // ---- members of the caller, flattened
    std::vector<bool> PhotoPublishFlags, PlanPublishFlags;
    std::vector<qint32> PhotoMemberFlags, PlanMemberFlags;
    qint32 Thums_EazyCommentSymbol = 0;

    // ---- form state
    QString SysCfgFilePath, SysDatFilePath, SysEnvFilePath, TempFolder;
    int FolderRegMode = 0;
    int ShowAllFiles = 0;
    bool FormLoading = false;
    int CurrentCategory = 0;          // 1 plans, 2 photos; 0 before the first show
    qint32 MaxOrder = 1;
    qint32 PageCount = 1;
    qint32 CurrentPage = 1;
    bool CategorySwitching = false;
    bool AllImagesMode = false;
    bool SkipChangeCheck = false;
    qint32 CurrentSlot = 0;
    qint32 CurrentRow = 0;
    int PlanDelay = 1000;             // [Plan] Delay
    bool PlanInstalled = false;

    // ---- settings (ReadImageProperty / WriteImageProperty)
    QHash<QString, cJpegParams> JpegParamSets;   // MASTER, PARAMS1, PARAMS2
    struct EasyComment {
        QString current, saved;
    };
    EasyComment DefaultEasyComments[cImageProperty::kKinds][cImageProperty::kSlots];
    QFont SecretFont;
    cSpinBox* oSpecWidth = nullptr;
    cSpinBox* oSpecHeight = nullptr;
    cSpinBox* oRatioSize = nullptr;
    cSpinBox* oSecretOpacity = nullptr;
    cSpinBox* oSecretAlignWidth = nullptr;
    cSpinBox* oSecretAlignHeight = nullptr;
    void ReadImageProperty();
    void WriteImageProperty();

    // ---- save options page
    bool SaveOptionLoading = false;
    int CurrentSaveCategory() const;
    cJpegParams* FindJpegParams(int category);
    void LoadSaveOptions(int category);
    void StoreSaveOptions(int category);
    bool IsSaveOptionChanged(int category);
    void ApplySaveOptions();
    void pbSecretFont_Click();

    // ---- members others call
    Q_INVOKABLE void ThumsMastRefresh(bool refresh);
    Q_INVOKABLE void UpdateDragAndDropScroll_Add(int mode, bool actionMode, const QString& slotList) override;
    Q_INVOKABLE void EstForm_BukkenKoshi(qint32 slot, bool deleted) override;
    Q_INVOKABLE void ThumsDragDrop_DataSet() override;
    Q_INVOKABLE bool ChangeingPhotoChecked() override;

    // ---- floor plans, the image viewer and the owner (fPictMast_handoff.cpp)
    // The viewer calls this window back through IImageOwner while it runs; the window
    // passes every change on to its owner (IImageOwner of the owner). A change reported while a double-clicked image is in
    // the viewer reloads the thumbnails once the viewer has closed.
    bool ViewerOpen = false;
    bool RefreshAfterViewer = false;
    void UpdateGazouCode(qint32 number, qint32 slot, qint32 cls, const QString& bit, const QString& action = QString(),
                         bool allChange = false) override;
    void UpdateGazouScroll_Add(qint32 number, qint32 slot) override;
    void UpdateGazouScroll_Delete(qint32 number, qint32 slot, bool thumsFlg = false) override;
    void HenshubiUpdate(bool write) override;
    bool PlanExists(qint32 number, qint32 slot, qint32 cls, bool upload, qint32 member) override;
    void MailMessage(const QString& path) override;
    // The next 表示順 of the category; cancel (and 0) when the four plans are taken.
    qint32 NextImageOrder(bool& cancel);
    bool SlotPublishFlag(qint32 slot) const;
    qint32 SlotMemberFlag(qint32 slot) const;
    // A new image in the next free slot: drawn in the floor-plan program (drawPlan) or
    // opened from a file in the viewer.
    void AddNewImage(bool drawPlan);
    void NormalizePlanImage(const QString& path);
    void oThumbnail_DblClick();
    void oThumbnail_MouseUp(int button, int shift, int x, int y);
    // The thumbnails' menu 全選択/解除 and 反転選択: unlike the toolbar's, a single image
    // left selected comes back on the panel with its details (row 1).
    void mnu_AllSelect_Click();
    void mnu_ReverseSelect_Click();
    // The list's select-all (or none) and reverse, each with the click that follows;
    // true when several images are selected then (select-all then clears SkipChangeCheck).
    bool SelectAllOrNone();
    bool ReverseSelection();
    // The thumbnails' menu mnuDummy by the number selected; -1: at the mouse.
    void ShowThumbMenu(int x, int y);
    QString ImportFolderFor(qint32 slot) const;
    void SaveImportFolder(qint32 slot, const QString& folder);
    // The order dialog fPictMove for the category; the owner hears of a move.
    void MoveImages();
    void pbPage_Click(int index);
    void pbToolsClose_Click();
    cPlanRoomDraw& PlanRoomDraw();

    // ---- loading and display
    void LoadThumbnails(bool keep);
    qint32 MaxDisplayOrder() const;
    void CountPages(qint32& pages) const;
    void DisplayRange(qint32& first, qint32& last);
    bool IsOutsideDisplayRange(const QString& slotList);
    QString ThumbCaption(qint32 slot) const;
    void ResetDetailPanel();
    void SetDetailControlStates();
    void ReselectCurrentThumb();
    void ShowFirstRowDetails();
    // The thumbnail of CurrentSlot added after its row was registered (a drawn plan).
    void AppendRegisteredThumb();
    void ArrangeImagePane();
    void ShowToolPage(int page);
    // Whether unregistered details of the shown image stop the step (true, the user
    // keeps them); never in read-only mode.
    bool ConfirmDiscardChanges();
    // The unsaved-details question when the current row's details were edited: its
    // answer (vbYes or vbNo), 0 when nothing was asked.
    int AskDiscardChanges();

    // ---- details of the selected image
    void ShowPhotoDetails(qint32 slot);
    bool IsPhotoDetailChanged(qint32 slot) const;
    void SyncListSelection();
    void PictMastThumbClick(const QString& key);
    void chkAllData_Click(bool checked);

    // ---- registration and maintenance
    void pbTouroku_Click();
    void pbPhotocheck_Click();
    void CheckDuplicateRecords();
    void pbUpdate_Click();
    void TouchImageFiles();
    void DeleteAllImages();
    void DeleteCheckedImages();
    // The slot in an image file name ("1234p13.jpg" gives 13) when it is a slot of the
    // kind shown.
    std::optional<qint32> SlotOfFileName(const QString& fileName) const;

    // ---- toolbar and list
    ToolBar* ssBar() const { return m_bar; }
    cThumsPicture* oThumbnail() const { return m_thumbs; }
    void ssBar_ToolClick(const QString& toolId);

    // The rows of the kind shown (all of them after a load).
    struct ImageRow {
        qint32 order = 0;
        bool published = false;
        qint32 member = 0;
        QString comment, shortComment;
    };
    const QList<ImageRow>& Rows() const { return m_rows; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit fPictMast(QWidget* owner);
    void buildUi();
    QWidget* buildToolPages();
    void buildToolBar();
    void FormLoad();
    void FormUnload();
    void ReadOptionSettings();
    void InitControls();
    void SetTabOrder();
    void CategoryCommand(int category);
    void QueryCategoryImages(qint32 first = 0, qint32 last = 0);
    void ShowSaveCategory(int category);
    void FillCommentsGrid();
    void PublishLook(QToolButton* button);
    // Both publish buttons enabled, less what the caller's publish settings forbid.
    void EnablePublishButtons(QToolButton* hp, QToolButton* member);
    void ThumbChangeCount(int count);
    void ThumbOneChange(int count);
    void AddImageListRow(const cGroupItem& item, int number);
    void ImageListArranged();
    struct PublishChange {
        qint32 slot = 0;
        bool oldPublished = false, newPublished = false;
        qint32 oldMember = 0, newMember = 0;
        QString comment, shortComment;
    };
    PublishChange changeOf(qint32 slot, bool published, qint32 member) const;
    // Writes the rows and moves the files of the changes in one transaction; a failure
    // moves the files back and changes no row. The way back of each file is journalled
    // (committed) before the first move and leaves with the rows' commit, so a process
    // killed in between has its files moved back at the next start.
    void ApplyChanges(const QList<PublishChange>& changes);
    std::optional<ImageRow> ReadSlotRow(qint32 slot) const;
    // The row the recordset stands on (表示順, 公開, 画像公開, コメント, 簡易コメント in that order).
    static ImageRow ImageRowOf(const ldb::Recordset& rs);
    // The file of an image row of the category shown; its picture slot into *slot when asked.
    QString RowImagePath(const ImageRow& r, qint32* slot = nullptr) const;
    qint32 rowSlot(int row) const;
    void CommentChanged(VbTextBox* box, int limit, QLabel* counter);
    void showPage(int page);
    void connectSaveOptions();
    void SavePriorityLook();
    std::int16_t pageFileSize() const;
    void ThumbKeyDown(int& keyCode, int shift);

    template <typename T = QWidget>
    T* ctl(const QString& name) const { return findChild<T*>(name); }
    template <typename T = QWidget>
    T* ctl(const QString& name, int index) const {
        return findChild<T*>(name + QLatin1Char('(') + QString::number(index) + QLatin1Char(')'));
    }
    QAbstractButton* pressedOf(QButtonGroup* group) const;
    void press(QButtonGroup* group, int id);

    void PlanSlotLoop(qint32 slot);
    // Runs the viewer on a slot (view or open entry); false when it is not there.
    struct ViewerResult {
        bool opened = false;
        bool planRequested = false;
        qint32 slot = 0;
        bool publish = false;
        qint32 member = 0;
        QString folder;
    };
    ViewerResult runViewer(bool open, qint32 slot, bool publish, qint32 member, bool edit, bool plan);
    IImageOwner* imageOwner() const;
    void ownerGazouCode(qint32 number, qint32 slot, const QString& bit, const QString& action, bool all);
    void ownerDragDropAdd(int mode, bool action, const QString& slotList = QString());
    void buildThumbMenu();
    std::unique_ptr<cPlanRoomDraw> m_planRoomDraw;
    fPictMastRequest m_request;
    QPointer<QWidget> m_owner;
    ToolBar* m_bar = nullptr;
    cThumsPicture* m_thumbs = nullptr;
    ChoiceList* m_list = nullptr;
    QSplitter* m_splitter = nullptr;
    QWidget* m_imagePane = nullptr;
    QTabWidget* m_tools = nullptr;
    FlexGrid* m_listGrid = nullptr;
    FlexGrid* m_commentsGrid = nullptr;
    QButtonGroup* m_aspectResize = nullptr;
    QButtonGroup* m_selectResize = nullptr;
    QButtonGroup* m_secretBorder = nullptr;
    QButtonGroup* m_secretAlign = nullptr;
    QButtonGroup* m_secretAlignPos = nullptr;
    QButtonGroup* m_savePriority = nullptr;
    QButtonGroup* m_subsamp = nullptr;
    QButtonGroup* m_saveCategory = nullptr;
    QButtonGroup* m_syubetu = nullptr;
    QList<ImageRow> m_rows;
    bool m_loaded = false;
    cTabOrder m_tabOrder;
};
