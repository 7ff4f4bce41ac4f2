#pragma once
// The image view and edit dialog "画像表示": one picture, of a property's image slot
// (its file named by the image store, its row in 画像マスタ) or of a free file named
// by the caller. One object serves every caller and keeps its properties between
// uses; each entry operation starts the window, reads the picture and runs it
// modally, then shuts it down (settings written, work file deleted).
//
// Files: dImageViewEx.cpp entry operations, modes, tools and the image-table check;
// dImageViewEx_load.cpp reading a picture; dImageViewEx_startup.cpp the window,
// start-up and shut-down; dImageViewEx_workspace.cpp the workspace, the tool pane, the
// busy look, the command refresh and the close question; dImageViewEx_save.cpp saving
// and the save panel; dImageViewEx_commands.cpp the command dispatcher and the slot
// navigation. Paths are paths of this machine; folders end in "/".

#include <QDialog>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>

#include "image/viewer/cImageViewSettings.h"
#include "platform/image/cExifLatLong.h"

class QAction;
class QLabel;
class QCheckBox;
class QAbstractButton;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSlider;
class QSplitter;
class QTimer;
class QComboBox;
class QLayout;
class QToolButton;
class cSpinBox;
class ToolBar;
class VbTextBox;
class FlexGrid;
class QButtonGroup;
class cTabOrder;
class ImageWorkspace;
class cJpegParams;
class PageDocument;
class dImageViewExStrip;
class AnnotationLayer;
class EditBar;
struct dImageViewExRequest;

class dImageViewEx : public QDialog {
    Q_OBJECT
public:
    enum class DialogMode { SlotOpen, SlotView, FileOpen, FileView };
    // Which tool owns the workspace.
    enum ToolStates {
        ToolNone = 0,
        ToolEditBar = 1,
        ToolResize = 2,
        ToolTrim = 3,
        ToolRotate = 4,
        ToolWatermark = 6,
        ToolAutoResizeSettings = 7,
        ToolAutoWatermarkSettings = 8
    };
    enum ZoomModes { ZoomWholePage = 1, ZoomActualSize = 3, ZoomPageWidth = 4, ZoomPageHeight = 5 };
    // The tool panels of the tool pane (frSaveOption ... frDefaultEasyComment).
    static constexpr int kPanels = 10;

    // The one dialog object.
    static dImageViewEx& instance();
    static void registerWindow();

    // ---- properties set by the caller ----
    QString SystemDataFile;   // system path of SysDat<n>.ini
    QString DispCode;
    QString Edition;
    qint32 Symbol = -1;
    qint32 EazyCommentSymbol = 0;
    qint32 Number = 0;
    qint32 Class = 0;
    qint32 ImgIndex = 0;      // also read back
    bool ImgUpload = false;   // also read back
    qint32 ImgMember = 0;     // also read back
    QString TempDirectory;
    QString InitDirectory;    // updated by every successful load
    QString OutputDirectory;
    bool AllowAllFiles = false;
    bool AllowExifLatLong = false;
    qint32 MailType = 0;
    QString mailbody;
    // ---- results ----
    bool IsExifLatLong = false;
    cExifLatLong ExifLatLong;

    // Entry operations; each returns when the window has closed (or was never shown).
    QString OpenDlg(QWidget* hWnd, const QString& FileName = {});
    bool ViewDlg(QWidget* hWnd, bool Edit, bool Plan = false);
    QString ExtendOpenDlg(QWidget* hWnd, const QString& savefileName, const QString& openfileName = {});
    bool ExtendViewDlg(QWidget* hWnd, const QString& FileName, bool Edit);

    // ---- dialog state ----
    DialogMode Mode = DialogMode::SlotOpen;
    bool IsExtendMode = false;
    bool IsSlotView = false;
    bool IsNewImage = false;
    bool IsModified = false;
    bool PlanEditRequested = false;
    QPointer<QWidget> OwnerWindow;
    QString TargetFile;
    QString SourceFile;
    QString WorkFile;
    QString SlotFolder;
    int PageIndex = -1;
    bool ExifNoticeShown = false;
    bool IsPropertyOnlyUser = false;
    bool PlanWarningAccepted = false;
    bool KeepOpenAfterSave = false;
    QVector<qint32> SlotOrders;
    QVector<bool> SlotPublish;
    QVector<qint32> SlotMemberPublish;
    int LoadedWidth = 0, LoadedHeight = 0;
    int ImageWidth = 0, ImageHeight = 0;
    QString OpenFilter;
    QString OpenExtensions;
    QString DefaultExtension;
    // Image buffers (null = released).
    QImage LoadedImage, BaseImage, BackupImage, ToolUndoImage, ToolRedoImage;
    // Zoom state.
    int ZoomMode = 3;
    double ZoomFactor = 1.0;
    int ZoomStep = 8;
    int ToolState = ToolNone;
    bool IsPanWindowShown = false;
    bool IsShowingJpegParams = false;
    // The options between start-up and shut-down.
    cImageViewSettings Settings;

    // Reading (37.102).
    bool OpenImageFile(const QString& FileName, bool AskPage);
    static bool IsImageFileName(const QString& path);
    // A file dropped on the picture: opened in the open modes while not yet saved.
    void DropFile(const QString& path);
    // The picture shown.
    const QImage& picture() const { return m_picture; }
    // Shows the picture in the workspace in mode (and factor for actual size); unless
    // skipPanelRefresh the figures of the tool panels are computed again.
    void ApplyZoom(int mode, double factor, bool skipPanelRefresh);
    void ShowZoomText();
    // Shows the ruler and the grid as the screen tools say. A grid span below 2 is drawn
    // as 2; the span's text becomes "2" too, except whileTyping (its text changing).
    void ApplyScreenOptions(bool whileTyping = false);
    int ScreenUnitCode() const;
    void InitPanWindow();
    void OpenPanWindow();
    void ClosePanWindow(bool alreadyHidden);
    ImageWorkspace* workspace() const { return m_ws; }

    // The tool pane (37.106): panel 0..9 shown in the pane "tools", or the pane removed.
    void ShowToolPanel(bool open, int panel);
    // The panel shown in the pane, -1 when there is no pane.
    int shownPanel() const { return m_shownPanel; }
    QWidget* toolFrame(int panel) const { return m_frames.value(panel); }
    void closePanelClicked(int panel);
    void StartBusy(dImageViewExStrip* strip);
    void EndBusy(dImageViewExStrip* strip);
    dImageViewExStrip* strip(int panel) const { return m_strips.value(panel); }
    bool HasImage() const { return !m_picture.isNull(); }
    bool HasUnsavedChanges() const;
    // The periodic refresh of the command states (every 100 ms while shown).
    void RefreshTools();
    // The close question; false keeps the window open.
    bool QueryClose();

    // Commands (37.105): every tool click, and code that runs a command.
    void ToolbarCommand(const QString& id);
    bool ConfirmPlanLinkedEdit();
    // Slot navigation (37.104).
    void MoveToNeighbourSlot(const QString& commandId);
    bool StepPastMissingSlot(const QString& commandId, int from);
    bool CanMoveToNeighbour(const QString& commandId) const;
    int ConfirmUnsavedChange();
    QString SlotCaption() const;
    bool SlotHasNoImageRecord() const;

    // Resize, trim and rotate (the editing panels).
    QSize GetResizeSize(bool silent) const;
    bool CheckResizeNeeded(bool silent) const;
    // Reports a raised error of a tool run (lead line, number, description) and shows the
    // picture from before it again; false.
    bool toolFailed(const QString& lead, const std::exception& e, const QString& title);
    bool ExecuteResize(int width, int height, bool fromBase);
    void ShowResizeSize();
    void ShowSourceSize();
    void SetSelectMode(bool selecting, bool locked);
    void SetTrimArea(int left, int top, int right, int bottom);
    void ShowTrimSize();
    bool ExecuteTrim();
    bool ExecuteRotate(int kind);
    bool ExecuteAnyRotate(int angle, qint32 color, bool cut, bool fromBase);
    // Feeds the rotate panel's strip while the rotate tool owns the workspace.
    void rotateProgress(int percent);
    void ShowRotateBackColor();
    // A new picture was read: resolutions evened out, then the automatic resize of the
    // slot (or of the free files) as one undo step.
    void AdjustResolution();
    bool RunAutoResize();
    void AutoEditOnOpen();
    // The trim area: left and top are the first column and row inside, right and
    // bottom the first after it (0: nothing selected).
    int TrimLeft = 0, TrimTop = 0, TrimRight = 0, TrimBottom = 0;
    bool IsSpinUpdating = false;
    cSpinBox* oSpecWidth = nullptr;
    cSpinBox* oSpecHeight = nullptr;
    cSpinBox* oRatioSize = nullptr;
    cSpinBox* oTrimLeft = nullptr;
    cSpinBox* oTrimRight = nullptr;
    cSpinBox* oTrimUp = nullptr;
    cSpinBox* oTrimDown = nullptr;
    cSpinBox* oRotateAngle = nullptr;

    // Watermark text: the selection frame is the area; the strength is the opacity
    // x 20 / 100 (fraction cut), negative for dark letters.
    bool ExecuteWatermark();
    bool RunAutoWatermark();
    int WatermarkStrength() const;
    // The font size handed to the watermark: whole points, halves to even.
    static int WatermarkFontSize(double points);
    QFont WatermarkFont;
    cSpinBox* oSecretOpacity = nullptr;
    cSpinBox* oSecretAlignWidth = nullptr;
    cSpinBox* oSecretAlignHeight = nullptr;
    // Tests: replaces the watermark drawing (the picture, area, text, font, strength).
    using WatermarkRunner = std::function<bool(QImage&, const QRect&, const QString&, const QFont&, int)>;
    static void setWatermarkRunner(WatermarkRunner runner);

    // Comments of the slot's row (コメント / 簡易コメント); nothing without a row.
    void ReadImageComments();
    void WriteImageComments();
    static void RemoveLineBreaks(VbTextBox* box);
    // Default short comments: "間取" / "写真" + the order of a plan or photo slot.
    static QString SlotLabel(int slot);
    int ShownCommentKind = 0;

    // The edit bar and the stamp panel: the annotation layer over the workspace, its
    // tool window and the 10 ms check that shows the stamp panel while the stamp is
    // the chosen drawing tool.
    void OpenEditBar();
    bool CloseEditBar();
    void ShowStampSettings();
    void chooseStampFile();
    void chooseTransColor();
    // The dialogs themselves; the two above report what they raise.
    void chooseStampFileNow();
    void chooseTransColorNow();
    void selFunctionTick();
    AnnotationLayer* annotationLayer() const { return m_layer; }
    EditBar* editBar() const { return m_editBar; }
    QTimer* selFunctionTimer() const { return m_selFunction; }
    // The workspace's image kind; the edit bar window is shown for kind 1 only.
    int ImageKind = 1;

    // Printing and mailing.
    bool PrintImage();
    QString PrintLabel() const;
    // The one page: the picture fitted into the margins keeping its proportions,
    // centred; the label 5 mm from the left, 2.5 mm above the bottom margin, 16 pt.
    void composePrintPage(PageDocument& doc) const;

    // Saving (37.103).
    bool SaveImage(const QString& path, const cJpegParams& params);
    bool WriteJpeg(const QString& path, int quality, int subsampling, int progressive, bool inMemoryOnly);
    int FindQualityForSize(const QString& path, int targetKb, int subsampling, int progressive);
    QString ChooseSaveFile();
    bool WriteDefaultComments();
    void ShowSizeEstimate(int category);
    const cJpegParams& JpegParamsFor(int category) const;
    void ShowJpegParams(int category);
    void StoreJpegParams(int category);
    bool JpegParamsChanged(int category) const;
    void OnJpegParamsEdited();
    int SelectedSaveCategory() const;
    // The bytes of the last memory encoding.
    const QByteArray& lastEncoding() const { return m_encoded; }
    // The save failure mark of ID_Save ("" after a successful save).
    QString saveFailureMark() const;

    // Tools (37.101).
    void SetupTools(bool OpenMode, bool Edit, bool Plan);
    bool IsPlanLinked() const;
    bool UpdateImageRecord(qint32 slot, bool Edit);
    QAction* tool(const QString& id) const;
    ToolBar* toolBar() const { return m_bar; }
    // Status bar panel 1-5 text.
    QString panelText(int panel) const;

    // Tests: runs instead of waiting for the user once the window is shown (the
    // dialog closes when it returns unless it was closed already).
    using ShownHook = std::function<void(dImageViewEx&)>;
    static void setShownHook(ShownHook hook);

public slots:
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    dImageViewEx();
    ~dImageViewEx() override;

    void buildWindow();
    void buildTools();
    void buildToolPane();
    void buildSavePanel(QWidget* frame);
    void buildResizePanel(QWidget* frame);
    void buildTrimPanel(QWidget* frame);
    void buildRotatePanel(QWidget* frame);
    void buildAutoResizePanel(QWidget* frame);
    // A check box, option button or label of a tool panel whose caption goes on in further
    // lines, so that a long one is shown whole in the pane's width.
    static QCheckBox* wrappingCheck(const QString& name, const QString& caption);
    static QRadioButton* wrappingOption(const QString& name, const QString& caption);
    static QLabel* wrappingLabel(const QString& text);
    void newImageOpened();
    void mailCommand();
    void buildSecretPanel(QWidget* frame);
    void buildAutoSecretPanel(QWidget* frame);
    void showSecretSettings();
    void storeSecretSettings();
    void applyPlacement(int index);
    void reapplyFixedPlacement();
    void secretSelected(const QRect& rect);
    void chooseSecretFont();
    void secretCommand();
    void buildCommentPanel(QWidget* frame);
    void buildStampPanel(QWidget* frame);
    void closeEditBarIfOpen();
    bool stampPanelDoubleClick(QObject* watched, QEvent* event);
    void setCommentBox(VbTextBox* box, const QString& value);
    void clearComments();
    void showDefaultShortComment();
    void buildDefaultCommentPanel(QWidget* frame);
    void fillDefaultComments();
    void switchCommentKind(int kind, bool pressed);
    cSpinBox* makeSpin(QWidget* parent, QLayout* layout, const QString& name, const QString& timers, double min,
                       double max, double step, const QString& format);
    void addUndoRedo(QWidget* frame, int index);
    void showToolSettings();
    void storeToolSettings();
    void selectResizeClicked(int index);
    QSize resizeSource() const;
    QSize resizeTarget() const;
    void resizeCommand();
    void pushTrimFrame();
    void trimMarginChanged(int which);
    void trimSelected(const QRect& rect);
    void trimCommand();
    void startTrimTool();
    void anyRotateCommand();
    void setRotateColor(qint32 color);
    void chooseRotateColor();
    void selectionMade(const QRect& rect);
    void openToolPanel(const QString& id);
    void leaveTool(bool selectionOff);
    void saveCommand();
    void deleteCommand();
    void undoRedo(bool undo);
    void refreshCommand();
    void zoomCommand(const QString& id);
    void zoomButton();
    void moveCommand(const QString& id);
    void explorerCommand(const QString& id);
    // Shows the file in its associated program; false after the failure box.
    bool openExternally(const QString& path);
    void propertyCommand();
    void markBuildingChanged();
    void gridSpanEdited();
    void saveCategoryClicked(int index, bool pressed);
    void savePriorityClicked(int index);
    void fileSizeEdited();
    void setPanel(int panel, const QString& text);
    void prepare(bool extend, QWidget* hWnd);
    bool FormLoad();
    void FormUnload();
    void runModal();
    void closeUnshown();
    void showSizePanels(const QString& path, int width, int height, int bitCount);
    void slotPanel1();
    void SetTabOrder();

    // The imaging's last error code: that of the last page read (0 after a read that worked).
    int m_lastImagingError = 0;
    bool readImagePage(const QString& path, int page, QImage& image, int& pageCount);
    void openError(int code) const;
    void restoreBackup();
    QString chooseFile(const QString& FileName);

    ToolBar* m_bar = nullptr;
    QList<QAction*> m_tools;  // every tool, for the design state at start-up
    ImageWorkspace* m_ws = nullptr;
    QSplitter* m_splitter = nullptr;
    QWidget* m_toolPane = nullptr;      // the pane "tools" while a panel is shown
    QWidget* m_frameStore = nullptr;    // SSActiveTabs1: the frames while not shown
    QVector<QWidget*> m_frames;
    QVector<dImageViewExStrip*> m_strips;
    int m_shownPanel = -1;
    QTimer* m_refresh = nullptr;        // tmrInterval
    QTimer* m_selFunction = nullptr;    // tmrSelFunction
    AnnotationLayer* m_layer = nullptr;
    EditBar* m_editBar = nullptr;
    QLabel* m_transColor = nullptr;     // picTransColor
    QLabel* m_transRgb[3] = {};         // lbTransColor(i)
    QLabel* m_stampPreview = nullptr;   // ImageKit3
    bool m_closeApproved = false;
    QByteArray m_encoded;
    int m_previewGeneration = 0;
    // The save panel.
    QRadioButton* m_priority[2] = {};
    QSlider* m_quantum = nullptr;
    QLabel* m_quantumLabel = nullptr;
    QWidget* m_quantumFrame = nullptr;
    QLineEdit* m_fileSize = nullptr;
    QLabel* m_autoQuantum = nullptr;
    QCheckBox* m_progressive = nullptr;
    QRadioButton* m_subsamp[3] = {};
    QLabel* m_beforeSize = nullptr;
    QLabel* m_afterSize = nullptr;
    dImageViewExStrip* m_beforeBar = nullptr;
    dImageViewExStrip* m_afterBar = nullptr;
    QLabel* m_preview = nullptr;        // ImageKit2
    QScrollArea* m_previewArea = nullptr;
    QLabel* m_saveDescription = nullptr;
    QWidget* m_saveCategoryPanel = nullptr;
    // The editing panels.
    QList<QToolButton*> m_undoButtons, m_redoButtons;
    QRadioButton* m_aspect[2] = {};
    QRadioButton* m_select[3] = {};
    QCheckBox* m_notResize = nullptr;
    QCheckBox* m_sourceResize = nullptr;
    QComboBox* m_fixedSize = nullptr;
    QLabel* m_sourceSize[2] = {};
    QLabel* m_resizeSize = nullptr;
    QLabel* m_trimSize = nullptr;
    QToolButton* m_trimMouse[2] = {};
    QCheckBox* m_cutRotate = nullptr;
    QCheckBox* m_sourceRotate = nullptr;
    QLabel* m_rotateSwatch = nullptr;
    QLabel* m_rotateRgb[3] = {};
    QColor m_rotateColor;
    QVector<QCheckBox*> m_autoSlots;   // chkGazou(n) by slot
    QVector<QCheckBox*> m_autoSecretSlots;   // chkGazou(100 + n) by slot
    QLineEdit* m_secretString = nullptr;
    QString m_secretStringBefore;
    QRadioButton* m_secretBorder[2] = {};
    QRadioButton* m_secretAlign[2] = {};
    QVector<QRadioButton*> m_secretPos = QVector<QRadioButton*>(9, nullptr);
    QPushButton* m_secretExec = nullptr;
    VbTextBox* m_comment = nullptr;         // txtImageComment
    VbTextBox* m_simpleComment = nullptr;   // txtImageSimpleComment
    FlexGrid* m_commentsGrid = nullptr;     // VSCommentsGrid
    QButtonGroup* m_kindTabs = nullptr;     // rbtnSyubetuCategory(0..2)
    QString m_storedComments[3][29];        // the defaults as the file holds them
    QVector<QLabel*> m_panels;
    QCheckBox* m_autoResize = nullptr;
    QCheckBox* m_autoSecret = nullptr;
    QVector<QAbstractButton*> m_saveCategory;  // index = kind 0, 1, 2, 4 (3 unused)
    std::unique_ptr<cTabOrder> m_tabs;
    QImage m_picture;
    bool m_loaded = false;
    int m_pageInfoBits = 0;
};
