#pragma once
// The website appearance editor "HPカスタマイズ": colours, fonts, borders, pictures and
// the three page previews of one website settings record at a time (kind 0 居住用,
// 1 事業用, 2 駐車場 x area 0 通常, 1 会員), with the layout and tag half of the same
// window. Opened by the output window's menu through the registry (fHpColorRequest);
// the output window (FeatureRequest::menu, an IHpOutputWindow) hides itself and is
// shown again when this window closes.
//
// The controls are the working store: they show the in-memory record of the pressed
// kind and area (HpKyojyu / HpJigyo / HpChusya) and nothing reaches the records before a
// save. Controls carry the names of the window's design ("opSyu(1)", "txtFont(0)"), so
// tests and later parts find them with findChild. Colours of labels, swatches and
// lines are held as colour values (red + 256 * green + 65536 * blue) in the dynamic
// properties "backColor" and "foreColor"; an unsaved-change mark is the property "Tag".
//
// Files: fHpColor.cpp the window, its load, tabs, save, unload and the kind / area
// switch; fHpColor_build.cpp the controls; fHpColor_appearance.cpp the binding between
// the record and the controls (publishing chosen pictures into Html/option/), the
// previews' colours and the colour texts; fHpColor_pictures.cpp the image buttons,
// scratch picture, thumbnails and tiled backgrounds; fHpColor_picking.cpp clicks on the
// previews and the design tab's buttons; the layout half in fHpColor_items (station
// list, 駅別一覧表示マスタ) / _detail (detail items, 詳細画面表示マスタ, preview slots,
// display rules) / _sorts / _links / _rough (fixed keys through IFixedKeyMast) /
// _options / _tags (HP追加タグマスタ モード 0) / _templates.cpp (the free-edit tab:
// template files Temp\[sort\]DesignTemplate_*.txt, key buttons, the page preview).
//
// Errors end the operation with its box ("フォームロードエラー", "モード切替エラー",
// "ErrNumber：…⏎ErrDescription：…"); a failed load step leaves the window open with
// what it has. Everything runs on the UI thread.

#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include <memory>

#include "fixedkey/IFixedKeyOwner.h"
#include "webui/appearance/HpDisplayItems.h"
#include "ui/pageview/IPageView.h"

struct HpPageSetting;
class QAbstractButton;
class QFrame;
class QLabel;
class QScrollArea;
class QTabWidget;
class QTextEdit;
class QToolButton;
class cTabOrder;
class FlexGrid;
namespace ldb {
class Database;
}

class fHpColor : public QWidget, public IFixedKeyOwner {
    Q_OBJECT
public:
    // The factory of fHpColorRequest: one window at a time.
    static void registerWindow();

    // owner: the output window, shown again when this window closes.
    explicit fHpColor(QWidget* owner = nullptr);
    ~fHpColor() override;

    // The window's load: working state, controls, the residential normal-area record
    // and the previews; then the window is shown.
    void Form_Load();
    void Load() { Form_Load(); }
    // The initialisation step of the load; a failure shows "フォームロードエラー" and
    // skips its remaining steps.
    void InitForm();
    void SetTabOrder();
    void InitComboBoxes();
    // Row kind * 2 + area of the working tables from the record.
    void CopyImageSettings(const HpPageSetting& record, int kind, int area);

    // Save: the questions (the save, then those of unsaved station-list and detail items,
    // whose Cancel skips only those items), then the rows of those items and the shown
    // extra tag in one transaction; after the commit the chosen pictures of the shown
    // record published, every website setting written, the template (Design 1), the style
    // sheets, the output window told that every page changes and the op-log row last. A
    // failure shows "ホームページ設定保存エラー"; a failed row leaves no row, file or log
    // row and the records in memory as they were. The window stays open. Close asks
    // about unsaved display items only.
    void pbOK_Click();
    void pbClose_Click();

    // Kind ribbon and area option clicks and the switch they run.
    void opSyu_Click(int index, bool value);
    void OpMode_Click(int index);
    void SwitchSetting(int kind, int area, bool fromAreaButton);
    // The steps of a switch: the kind's record into the controls (CurrentKind set first),
    // the controls that follow the pressed kind and area, and the way back to the kind
    // and area shown before when the first fails.
    void ShowKindRecord(int kind);
    void FinishSwitch();
    void PutBackKindRecord(int kind, int area);
    void SwitchKindMode(int kind, int area, bool fromAreaButton) { SwitchSetting(kind, area, fromAreaButton); }

    // The record of (kind, CurrentMode) into the controls; redraws the previews.
    void SettingToControls(int kind);
    void LoadKindSetting(int kind) { SettingToControls(kind); }
    // The controls into record; publishes the chosen pictures of (kind, area) into
    // Html/option/ (in preview mode only the logos and backgrounds). With fileSteps the
    // copies and removals are not run but appended there in their order, for a caller
    // that runs them once its database rows are committed.
    using FileSteps = std::vector<std::function<void()>>;
    void ControlsToSetting(HpPageSetting& record, int kind, int area, bool previewOnly, FileSteps* fileSteps = nullptr);
    // Installs a chosen page background (page 0 list, 1 station list, 2 detail) under
    // prefix + stem + extension, removing the page's other background files.
    void CopyBackgroundImage(const QString& source, const QString& extension, int page, const QString& prefix);

    // Colour texts: RRGGBB <-> BBGGRR ("" for a text not six long), and a colour value
    // as upper-case RRGGBB. ColorValue throws (13) for a text that gives no number.
    static QString SwapColorText(const QString& text);
    static QString ColorToText(qint64 value);
    static qint32 ColorValue(const QString& text);

    // The three painters and the page font (page 0 list, 1 station list, 2 detail).
    void DrawListPreview();
    void DrawStationPreview();
    void DrawDetailPreview();
    void ApplyPageFont(int page, const QString& face, const QString& size, bool bold, bool italic);

    // Pictures: the preview size of a picture (maxSide 0 the 77-pixel thumbnail, else
    // the bound 619 of a page preview; pictures within 619 x 485 keep their size), the
    // scratch picture of this process's work folder, the thumbnail's place in its square,
    // the tiled page background and the empty background state.
    static QSize PreviewImageSize(int width, int height, int maxSide);
    void MakePreviewImage(const QString& fileName, int maxSide);
    // The picture MakePreviewImage last wrote to the scratch file, as written.
    QPixmap lastPreviewPicture() const;
    // The converted picture alone (sets ScaledImageHeight / Width, writes no file).
    QImage previewImage(const QString& fileName, int maxSide);
    QString ScratchPicture() const;
    void CenterThumbnail(QWidget* box, int heightTwips, int widthTwips);
    void SetBackgroundImages(int page);
    void ResetBackgroundPreview(int page);
    // The image buttons pbSansyo(0..9): choose a file for the shown kind and area.
    void pbSansyo_Click(int index);

    // Picking on the previews and the design tab's buttons.
    void PreviewLabel_Click(QWidget* label);
    void PreviewLabel_MouseMove(QWidget* label, QPointF pos);
    void Preview_MouseMove(QWidget* picture, QPointF pos);
    // The colour dialog; false with colour set when a colour was chosen, true when cancelled.
    bool ChooseColor(qint32& colour, bool preset);
    void pbBackColor_Click(int index);
    void pbBoderColor_Click(int index);
    void UpDw_Change(int index);
    void pbChangeFont_Click(int index);
    void pbClear_Click(int index);
    void DrawStationColumns(int firstColumn);
    // The defaults button: the page of the selected tab back to the built-in look.
    void pbShokika_Click();

    // Small handlers of the option groups and tag buttons.
    void OpAddTagPosition_Click(int index);
    void opLinkOrMail_Click(int index);
    void opSeigenHyoji_Click(int index);
    void optStationLinkMode_Click(int index);
    void pbAction_Click(int index);
    void pbActionCT_Click(int index);
    void ChkPageCut_Click();
    void ssChange_Click(int index, bool value);
    void ssat_BeforeTabChange(int newTab);
    void ssat_AfterTabChange();

    // The layout half's parts the appearance half calls.
    bool IsStationItemChanged() const;
    bool IsDescriptionItemChanged() const;
    int ConfirmAddTagChange();
    int ConfirmTemplateChange();
    void ReadDescriptionItems(bool fromDefaults, bool withoutQuestion);
    void MakeAddTagPreview(int pageType, int kind, int area, int position);
    void AddTagRead(int pageType, int kind, int area, int position);
    // Stores the extra-tag text for the combination; throws on a database error.
    void AddTagWrite(int pageType, int kind, int area, int position);
    // The row of AddTagWrite in its own transaction level on db (a savepoint inside the
    // caller's transaction); leaves the changed mark alone.
    void WriteAddTagRow(ldb::Database& db, int pageType, int kind, int area, int position);
    void cmbType_Click();
    // Writes the extra-tag preview page (CP932) where the real page of the shown area
    // and page type lies, under this program's own name, and shows it in the tab's page
    // view wbrPreview (its scripts raise no dialogs); removed at unload.
    void pbRefresh_Click();
    void DeleteAddTagPreviews();
    // Copies a picked style sheet over the applied one of the shown page (after the
    // overwrite question); the copy is not undone by closing without a save.
    void pbFileSel_Click();
    // Opens the applied style sheet of the shown page with the desktop's program for it;
    // nothing when the sheet does not exist.
    void pbEditCss_Click();
    void LoadSeigenSetting();
    void SetLinkSettings(const HpPageSetting& record);
    void ShowTouPageUrl(int kind);
    void EnableTouPageUrl(bool enabled);
    void ResetPaintButton();

    // Station-list display items (fHpColor_items.cpp). ReadTokusenList refills the
    // category choosers for the pressed kind and reloads both item editors; MakeFieldList
    // refills the five item choosers. ReadStationItems loads the entry at a position of
    // CombTokusen (from its defaults, as a copy into the shown entry, without the
    // unsaved-changes question); only captions read from the entry's own row count as
    // saved, so an entry without a row shows its defaults unsaved until a save writes it.
    // A save writes every target row in one transaction
    // after its question; database errors reach the caller. The save's parts, for the
    // window's save as well: the question (false: Cancel, or no entry chosen), the rows
    // in one transaction level on db (returns the columns written) and, after the
    // commit, the saved captions marked and the op-log row.
    bool ConfirmStationItemsSave();
    int WriteStationItems(ldb::Database& db);
    void StationItemsSaved(int columns);
    void ReadTokusenList();
    void MakeFieldList();
    void InitStationGrid();
    void ReadStationItems(int position, bool fromDefaults, bool asCopy, bool withoutQuestion);
    void LayoutStationColumn(int column);
    // The chooser over a cell: the mouse's cell for a click, the current cell for Enter.
    void VsStation_Click(bool atCurrentCell = false);
    void CombBukkenList_Click();
    void CombTokusen_Click();
    void pbStationSet_Click();
    void pbCopy_Click();
    void pbPaint_Click();
    void pbReset_Click();
    // Detail-page display items (fHpColor_detail.cpp): the grid of the pressed kind's
    // layout (slot 0 alone in grid row 1, then left / right pairs, one empty row for
    // appending), its preview slots and the save, checked against the display rules.
    void InitDescriptionGrid();
    void LayoutDescriptionItem(int slot, const QString& text, bool notLast, bool userEdit);
    void VsSyosai_Click(bool atCurrentCell = false);
    void CombBukkenList1_Click();
    void pbDescriptionSet_Click();
    // The detail save's parts (its question is DisplayRulesAllowSave): the row in one
    // transaction level on db, returning the titles written, and after the commit the
    // saved titles marked and the op-log row.
    QList<QLabel*> WriteDescriptionItems(ldb::Database& db);
    void DescriptionItemsSaved(const QList<QLabel*>& saved);
    void pbReset1_Click();
    // Marks the rule lists of the kind against the grid; the save's check asks about
    // missing items and answers whether the save goes on.
    void MarkDisplayRules(int kind);
    bool DisplayRulesAllowSave(int kind);
    void pbKiyaku_Click();
    // A shown item name as a detail title ("確認予定日" -> "次回更新日", "," -> "，").
    static QString DetailTitleOf(const QString& text);

    // The three list sorts (fHpColor_sorts.cpp), sort 0 station list (flxSort, cmbSort,
    // optSort), 1 featured list (…2), 2 saved-search list (…3): the working copy into
    // the grid, the grid back into the working copy and the shown record, the gap
    // closed after an emptied row, and the grid's and chooser's events.
    void ShowSort(int sort);
    void GetSort(int sort);
    void CloseSortGap(int sort, int row);
    void ShowStationSort() { ShowSort(0); }
    void ShowSyuSort() { ShowSort(1); }
    void ShowSrchSort() { ShowSort(2); }
    void GetStationSort() { GetSort(0); }
    void GetSyuSort() { GetSort(1); }
    void GetSrchSort() { GetSort(2); }
    void flxSort_Click(int sort);
    void cmbSort_Click(int sort);
    void cmbSort_LostFocus(int sort);

    // The link tab (fHpColor_links.cpp): row n back to its default for the pressed kind
    // and area (10 the rough-public link, 11 the station link), the link colour buttons
    // and the sample links' underline.
    void pbLinkClear_Click(int n);
    void pbLinkColor_Click(int index);
    void ChkLink_Click();

    // The rough-public tab (fHpColor_rough.cpp): the enabling rules of chkSeigenSet, the
    // fixed-key window for the display text, whose picked key is inserted only while the
    // box is enabled and the text with it fits kSeigenMongonLimit characters.
    static constexpr qsizetype kSeigenMongonLimit = 511;
    void chkSeigenSet_Click();
    void pbConstKeyR_Click();
    void FixedKeySelect(const QString& keyText) override;
    // The inquiry page of the pressed area.
    QString InquiryPage() const;
    // Which editor a picked fixed key goes into (0 the extra tag, 1 the template, 2 the
    // rough-public text).
    int KeyInsertTarget = 0;

    // The free-edit tab (fHpColor_templates.cpp). The template file of a chooser index
    // (0 list header, 1 list footer, 2 station header, 3 station footer, then with seven
    // items the two sorted station pages, last the detail page), kind and area, below the
    // program folder ("Temp\\DesignTemplate_e_h_KN.txt"); footers carry no kind letter.
    static QString TemplateFileName(int index, int count, int kind, int area);
    // The chosen page's template: lines joined by CR LF, leading empty lines dropped; a
    // missing or unreadable file reads as empty.
    QString ReadDesignTemplate();
    // The template box text and one CR LF, CP932, written whole (the old file stays on a
    // failure, which throws); clears the box's changed mark.
    void WriteDesignTemplate();
    // Page switch: the unsaved-template question (No keeps page and text), the page's
    // text, the fixed-key list and the key panels of the page.
    void cmbTypeCT_Click();
    // Key button i: the key replaces the template box's selection, caret after it.
    void pbKeySP_Click(int index);
    void pbConstKeyCT_Click();
    // The page-name popup pnBreadcrumb under its button (released by a key button or a
    // press into the template box or the detail key panel), the enabling of its texts by
    // their options and the default name of text i.
    void ssBreadcrumb_Click(bool pressed);
    // The page preview: the controls into the shown record (preview mode), the unsaved
    // icons handed to the builders, the chosen page written with the box's text and shown
    // in fPreviewPageCT or, with chkBrowserPrev, by the desktop (the preview window
    // closed first). The settings are read back from SysHp.ini afterwards in every case;
    // an error shows its box and is logged as a warning under "btnPagePreview_Click".
    void btnPagePreview_Click();
    // Writes and shows the chosen page's preview; false when no page was written.
    bool MakePagePreview();
    // The building list address of the pressed kind onto the clipboard.
    void pbURLCopy_Click();
    void optBreadcrumb_Click(int index);
    void pbBreadcrumb_Click(int index);
    struct TemplateKeyButton {
        enum class Panel { Always, Station, Detail };
        const char16_t* caption;
        const char16_t* key;  // the key name inside "[[ %" and "% ]]"
        Panel panel;
    };
    static const std::array<TemplateKeyButton, 49>& TemplateKeyButtons();

    // List-page options (fHpColor_options.cpp): the page size refuses 0 ("設定エラー",
    // back to "1"), a day count 0 becomes 1, the local-area option follows the map list,
    // the mode buttons show their state.
    void TxPageCutCnt_Change();
    void txtNewDate_Change(int index);
    void chkMakeMap_Click();
    void ssMode_Click(int index);

    // The default item lists of the sub-kinds, made once at start-up.
    HpDisplayItems::DefaultItems Defaults;
    bool TokusenLoading = false;
    int RememberedTokusen = -1;
    int CopiedTokusen = -1;

    // The pressed kind (opSyu(0), then opSyu(1), else parking) and area.
    int pressedKind() const;
    int pressedArea() const;
    // "k_", "z_kaiin_" ... for a kind and area.
    static QString ImagePrefix(int kind, int area);

    // Working state.
    std::int16_t CurrentKind = 0;
    std::int16_t CurrentMode = 0;
    std::array<std::array<QString, 5>, 6> ListPageValues;
    std::array<std::array<QString, 5>, 6> StationPageValues;
    std::array<std::array<QString, 5>, 6> DetailPageValues;
    std::array<std::array<QString, 19>, 6> ImageFileTable;
    struct Sort {
        QString item;
        QString order;
    };
    std::array<Sort, 3> SortSettings;
    bool IsLoading = false;
    bool IsSavingAll = false;
    struct {
        bool Position = false;
        bool Switch = false;
        bool Type = false;
        bool Template = false;  // the template chooser put back: its next click only clears this
    } SuppressFlags;
    QString LastImageFolder;
    QString LastCssFolder;
    QString AddTagTemplate;  // the extra-tag preview frame, "[[ %AddTag% ]]" where the text goes
    bool AddTagUnread = false;  // the last read of the extra tag failed: the box holds no stored text
    int ScaledImageHeight = 0;
    int ScaledImageWidth = 0;

    // Colour values on controls (see the file comment); a control never coloured
    // has the system colour of a window background.
    static constexpr qint32 kWindowBackground = qint32(0x80000005u);
    static void setBackColor(QWidget* w, qint32 colour);
    // An icon or logo box of the given size (twips) showing its picture as the file has it:
    // at its own size from the top left corner, cut at the box's edges.
    static void showUnscaled(QLabel* box, int widthTwips, int heightTwips);
    static void setForeColor(QWidget* w, qint32 colour);
    static qint32 backColor(const QWidget* w);
    static qint32 foreColor(const QWidget* w);
    static void setLine(QWidget* line, qint32 colour, int width);

    // A control by its design name ("opSyu(0)"); throws when missing.
    template <class T = QWidget>
    T* ctl(const QString& name) const {
        return qobject_cast<T*>(control(name));
    }
    QWidget* control(const QString& name) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildPreviews(QWidget* list, QWidget* station, QWidget* detail);
    void buildSettingsTab(QWidget* page);
    void buildPropertyTab(QWidget* page);
    void buildLayoutTabs();
    void connectHandlers();
    void connectTemplates();
    QString templatePath() const;
    void layOutByDesign();
    void applyTabVisibility();
    void paintLabels(const QString& array, int count, bool background, qint32 colour);
    QLabel* addLabel(QWidget* parent, const QString& name, const QString& caption, int x, int y, int w, int h);
    QFrame* addLine(QWidget* parent, const QString& name, int x, int y, int w, int h);
    void Unload();
    void connectPicking();
    void clearTiles(int page);
    void paintBackgroundImage(int page);
    void paintLogos(const HpPageSetting& record, const QString& prefix);
    QString installedFace(int page, const QString& face) const;
    void setPageBorderWidth(int page, int width);
    bool colourMode(int page) const;
    void setPointer(QWidget* label, const QString& kind);
    void showButtonError(const std::exception& e);
    FlexGrid* stationGrid() const;
    bool isFeaturedPosition(int position) const;
    void showPreviewColumn(int column, bool shown);
    // Every row of the grid, the header included, as high as the chooser laid over its cells.
    // The chooser takes its own height and every row of the grid that height.
    void fitRowsToChooser(FlexGrid* grid, const QString& chooser);
    void appendEmptyStationColumn();
    int usedStationColumns() const;
    void layOutStationPreview();
    void removeStationColumn(int column);
    void connectStationItems();
    FlexGrid* detailGrid() const;
    QString detailCell(int row, int column) const;
    void setDetailCell(int row, int column, const QString& text);
    QLabel* detailTitle(int slot) const;
    void ensureDetailSlot(int slot);
    void placeDetailCell(int slot, int x, int y, int titleWidth, int valueX, int valueWidth);
    void hideDetailSlotsFrom(int firstSlot);
    void applyDetailHeight();
    void widenDetailColumns();
    void layoutDetailRules();
    void appendDetailRow();
    void connectDetailItems();
    FlexGrid* sortGrid(int sort) const;
    bool sortHolds(int sort, const QString& text, int exceptRow) const;
    void connectSorts();
    void connectLinks();
    void connectRough();
    void connectOptions();

    QPointer<QWidget> m_owner;
    std::unique_ptr<IPageView> m_tagView;  // wbrPreview of the extra-tag tab
    QPixmap m_lastPreview;
    cTabOrder* m_tabOrder = nullptr;
    QTabWidget* ssat = nullptr;
    QScrollArea* VSViewPort1 = nullptr;
    bool m_unloaded = false;
};
