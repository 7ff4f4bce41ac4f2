#pragma once
// The image view and edit dialog "画像表示": one picture, of a property's image slot
// (its file named by the image store, its row in 画像マスタ) or of a free file named
// by the caller. One object serves every caller and keeps its properties between
// uses; each entry operation starts the window, reads the picture and runs it
// modally, then shuts it down (settings written, work file deleted).
//
// Files: dImageViewEx.cpp entry operations, modes, tools and the image-table check;
// dImageViewEx_load.cpp reading a picture; dImageViewEx_startup.cpp the window,
// start-up and shut-down. Paths are paths of this machine; folders end in "/".

#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>

#include "image/cExifLatLong.h"
#include "image/viewer/cImageViewSettings.h"

class QAction;
class QLabel;
class QCheckBox;
class QAbstractButton;
class ToolBar;
class cTabOrder;
class ImageViewPane;
struct dImageViewExRequest;

class dImageViewEx : public QDialog {
    Q_OBJECT
public:
    enum class DialogMode { SlotOpen, SlotView, FileOpen, FileView };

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
    // The options between start-up and shut-down.
    cImageViewSettings Settings;

    // Reading (37.102).
    bool OpenImageFile(const QString& FileName, bool AskPage);
    static bool IsImageFileName(const QString& path);
    // A file dropped on the picture: opened in the open modes while not yet saved.
    void DropFile(const QString& path);
    // The picture shown.
    const QImage& picture() const { return m_picture; }
    // Shows the picture in the workspace at the zoom state.
    void ApplyZoom(int mode, double factor, bool keepCenter);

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

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    dImageViewEx();
    ~dImageViewEx() override;

    void buildWindow();
    void buildTools();
    void toolClick(const QString& id);
    void setPanel(int panel, const QString& text);
    void prepare(bool extend, QWidget* hWnd);
    bool FormLoad();
    void FormUnload();
    void runModal();
    void closeUnshown();
    void showSizePanels(const QString& path, int width, int height, int bitCount);
    void slotPanel1();
    void SetTabOrder();

    bool readImagePage(const QString& path, int page, QImage& image, int& pageCount);
    void openError(int code) const;
    void restoreBackup();
    QString chooseFile(const QString& FileName);

    ToolBar* m_bar = nullptr;
    QList<QAction*> m_tools;  // every tool, for the design state at start-up
    ImageViewPane* m_view = nullptr;
    QVector<QLabel*> m_panels;
    QCheckBox* m_autoResize = nullptr;
    QCheckBox* m_autoSecret = nullptr;
    QVector<QAbstractButton*> m_saveCategory;  // index = kind 0, 1, 2, 4 (3 unused)
    std::unique_ptr<cTabOrder> m_tabs;
    QImage m_picture;
    bool m_loaded = false;
    int m_pageInfoBits = 0;
};
