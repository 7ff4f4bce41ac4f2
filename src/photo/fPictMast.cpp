#include "photo/fPictMast.h"
#include "photo/cPlanRoomDraw.h"

#include "core/accounts/IStoreContext.h"
#include "core/config/SettingsPaths.h"
#include "core/config/cImageObject.h"
#include "core/syslib/SysLib_windows.h"
#include "photo/cThumsPicture.h"
#include "platform/controls/VbTextBox.h"
#include "ui/grid/FlexGrid.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "ui/ToolBar.h"
#include "ui/WindowRegistry.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QHash>
#include <QListWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QLabel>
#include <QToolButton>

namespace {

QHash<QObject*, QPointer<fPictMast>>& instances() {
    static QHash<QObject*, QPointer<fPictMast>> map;
    return map;
}

} // namespace

fPictMast* fPictMast::instanceFor(QWidget* owner) {
    QPointer<fPictMast>& slot = instances()[owner];
    if (slot.isNull()) {
        slot = new fPictMast(owner);
        if (owner)
            QObject::connect(owner, &QObject::destroyed, slot.data(), [owner] {
                if (fPictMast* w = instances().take(owner))
                    w->deleteLater();
            });
    }
    return slot;
}

void fPictMast::registerWindow() {
    WindowRegistry::registerFactory<fPictMastRequest>(
        [](const FeatureRequest& from, const fPictMastRequest& r) -> QWidget* {
            QWidget* owner = r.Thums_Esthwnd ? r.Thums_Esthwnd.data() : from.menu;
            fPictMast* w = instanceFor(owner);
            w->Show(r);
            return w;
        });
}

fPictMast::fPictMast(QWidget* owner) : QMainWindow(nullptr), m_owner(owner) {
    setObjectName(QStringLiteral("fPictMast"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    buildUi();
    m_thumbs = new cThumsPicture(this);
    m_thumbs->setObjectName(QStringLiteral("oThumbnail"));
    connect(m_thumbs, &cThumsPicture::PictMastThumbClick, this,
            [this](const QString& key, const QString&, const QString&) { PictMastThumbClick(key); });
    connect(m_thumbs, &cThumsPicture::ThumbChangeCount, this, &fPictMast::ThumbChangeCount);
    connect(m_thumbs, &cThumsPicture::KeyDown, this, &fPictMast::ThumbKeyDown);
    connect(m_thumbs, &cThumsPicture::DblClick, this, [this] { oThumbnail_DblClick(); });
    connect(m_thumbs, &cThumsPicture::MouseUp, this,
            [this](int button, int shift, int x, int y) { oThumbnail_MouseUp(button, shift, x, y); });
    buildThumbMenu();
}

// ---- showing and loading ----

void fPictMast::Show(const fPictMastRequest& request) {
    m_request = request;
    m_owner = request.Thums_Esthwnd;
    // The flag lists as the rest of the window reads them: flags by order - 1.
    PhotoPublishFlags = request.ThumsPhotoArry;
    PlanPublishFlags = request.ThumsMadoriArry;
    PhotoMemberFlags.assign(request.ThumsPhotoKokai.begin(), request.ThumsPhotoKokai.end());
    PlanMemberFlags.assign(request.ThumsMadoriKokai.begin(), request.ThumsMadoriKokai.end());
    FormLoad();
    show();
    raise();
    activateWindow();
}

void fPictMast::FormLoad() {
    FormLoading = true;
    m_loaded = true;
    if (windowState() & Qt::WindowMinimized)
        setWindowState(windowState() & ~Qt::WindowMinimized);
    SysLib::RestoreWindowPlacement(this, kWindowEntry, SysLib::PlacementRule::B, SysLib::PlacementKeep::All);
    // The least size is the outer window's: the frame comes off the contents.
    const QSize least = QSize(kMinWidth, kMinHeight) - SysLib::WindowFrameExtra(this);
    if (width() < least.width() || height() < least.height())
        resize(qMax(width(), least.width()), qMax(height(), least.height()));
    setWindowTitle(QStringLiteral("画像編集マスタ　【 ") + QString::number(m_request.Thums_BukkenNo)
                   + QStringLiteral("番の画像一覧 】"));
    const QString number = StoreContext().SelectNumber();
    SysCfgFilePath = SettingsPaths::sysCfgFile(number);
    SysDatFilePath = SettingsPaths::sysDatFile(number);
    SysEnvFilePath = SettingsPaths::userFile(QStringLiteral("SysEnv.ini"));
    TempFolder = AppFolder() + QStringLiteral("Temp\\");
    ReadOptionSettings();
    SetTabOrder();
    InitControls();
    ReadImageProperty();

    m_thumbs->setSourceListView(m_list);
    m_thumbs->setSourceOwnerForm(this);
    m_thumbs->ThumbAreaX = 150;
    m_thumbs->ThumbAreaY = 120;
    m_thumbs->DataClear();
    m_thumbs->Thums_BukkenNo = m_request.Thums_BukkenNo;
    m_thumbs->ThumsMast_EstOpenMode = m_request.MasterCallMode;
    m_thumbs->Thums_EazyCommentSymbol = Thums_EazyCommentSymbol;

    CurrentPage = 1;
    CategorySwitching = false;
    // Pressing the category tool runs the category command (the first show: photos).
    const QString tool = CurrentCategory == 1 ? QStringLiteral("ID_Madori") : QStringLiteral("ID_Picture");
    if (m_bar->toolState(tool) == 1)
        CategoryCommand(CurrentCategory == 1 ? 1 : 2);
    else
        m_bar->setToolState(tool, 1);

    if (auto* tabs = m_tools)
        tabs->setCurrentIndex(0);
    if (auto* panel = ctl<QLabel>(QStringLiteral("StatusBar1"), 1))
        panel->setText(QStringLiteral("物件番号 : ") + QString::number(m_request.Thums_BukkenNo));
    FormLoading = false;
}

void fPictMast::ReadOptionSettings() {
    const QString cfg = AppEnv::nativePath(SysCfgFilePath);
    const QString dat = AppEnv::nativePath(SysDatFilePath);
    FolderRegMode = IniFile::readInt(cfg, u"Option", u"FolderRegMode", 0);
    PlanDelay = IniFile::readInt(dat, u"Plan", u"Delay", 1000);
    PlanInstalled = cPlanRoomDraw::IsInstall();
    PlanRoomDraw().Tag = PlanInstalled ? QStringLiteral("True") : QStringLiteral("False");
    PlanRoomDraw().Delay = PlanDelay;
    m_bar->setTag(QStringLiteral("ID_Plan"), PlanInstalled ? QStringLiteral("True") : QStringLiteral("False"));
    m_bar->setVisible(QStringLiteral("ID_Plan"), m_bar->tag(QStringLiteral("ID_Plan")) == u"True");
    ShowAllFiles = IniFile::readInt(dat, u"ImageExtension", u"AllFiles", 0);
}

void fPictMast::InitControls() {
    auto* hp = ctl<QToolButton>(QStringLiteral("srHpopen"));
    auto* member = ctl<QToolButton>(QStringLiteral("srPictOpen"));
    hp->setChecked(true);
    member->setChecked(true);
    PublishLook(hp);
    PublishLook(member);
    EnablePublishButtons(hp, member);
    auto* comment = ctl<VbTextBox>(QStringLiteral("txtComment"));
    auto* easy = ctl<VbTextBox>(QStringLiteral("txtEasy_Comment"));
    comment->clear();
    easy->clear();
    m_listGrid->setRows(1);
    ctl<QLabel>(QStringLiteral("lbComment"))->setText(QStringLiteral("0 / 50 文字"));
    ctl<QLabel>(QStringLiteral("lbEasyComment"))->setText(QStringLiteral("0 / 10 文字"));
    const bool readOnly = m_request.MasterCallMode == 2;
    for (const char* id : {"ID_TopSelect", "ID_SaveOption", "ID_Open", "ID_Plan", "ID_DelFrame", "ID_PhotoTool",
                           "ID_OrderForm"})
        m_bar->setEnabled(QString::fromLatin1(id), !readOnly);
    comment->setEnabled(!readOnly);
    easy->setEnabled(!readOnly);
    comment->setLocked(readOnly);
    easy->setLocked(readOnly);
    if (readOnly) {
        hp->setEnabled(false);
        member->setEnabled(false);
    }
    ctl(QStringLiteral("pbTouroku"))->setVisible(!readOnly);
    ctl(QStringLiteral("chkAllData"))->setVisible(!readOnly);
}

void fPictMast::SetTabOrder() {
    // The Tab key cycles through the comment boxes and the option controls only.
    QStringList names{QStringLiteral("txtComment"), QStringLiteral("txtEasy_Comment"),
                      QStringLiteral("optSavePriority(0)"), QStringLiteral("slidJpegQuantum"),
                      QStringLiteral("optSavePriority(1)"), QStringLiteral("txtJpegFileSize"),
                      QStringLiteral("chkJpegProgressive"), QStringLiteral("optJpegSubsamp(0)"),
                      QStringLiteral("optJpegSubsamp(1)"), QStringLiteral("optJpegSubsamp(2)"),
                      QStringLiteral("optAspectResize(0)"), QStringLiteral("chkNotResize"),
                      QStringLiteral("optAspectResize(1)"), QStringLiteral("optSelectResize(0)"),
                      QStringLiteral("cobFixedSize"), QStringLiteral("optSelectResize(1)"),
                      QStringLiteral("txtSpecWidth"), QStringLiteral("txtSpecHeight"),
                      QStringLiteral("optSelectResize(2)"), QStringLiteral("txtRatioSize"),
                      QStringLiteral("chkSourceResize"), QStringLiteral("chkAutoResize")};
    static const int autoSlots[] = {1, 2, 11, 12, 4, 5, 6, 7, 8, 13, 14, 15, 16, 17, 18, 19, 20,
                                    21, 22, 23, 24, 25, 26, 27, 28, 0, 9};
    for (int s : autoSlots)
        names << QStringLiteral("chkGazou(%1)").arg(s);
    names << QStringLiteral("txtSecretString") << QStringLiteral("txtSecretOpacity") << QStringLiteral("optSecretBorder(0)")
          << QStringLiteral("optSecretBorder(1)") << QStringLiteral("optSecretAlign(0)") << QStringLiteral("optSecretAlign(1)");
    for (int i = 0; i < 9; ++i)
        names << QStringLiteral("optSecretAlignPos(%1)").arg(i);
    names << QStringLiteral("txtSecretAlignWidth") << QStringLiteral("txtSecretAlignHeight") << QStringLiteral("chkAutoSecret");
    for (int s : autoSlots)
        names << QStringLiteral("chkGazou(%1)").arg(100 + s);
    QList<QWidget*> order;
    for (const QString& name : names)
        if (QWidget* w = ctl(name))
            order << w;
    m_tabOrder = cTabOrder();
    m_tabOrder.setTargetForm(this);
    m_tabOrder.DisableTabs();
    m_tabOrder.AddTabs(order);
}

// ---- closing ----

void fPictMast::closeEvent(QCloseEvent* event) {
    if (!m_loaded) {
        event->accept();
        return;
    }
    if (ConfirmDiscardChanges()) {
        event->ignore();
        return;
    }
    AllImagesMode = false;
    FormUnload();
    event->accept();
}

void fPictMast::FormUnload() {
    m_loaded = false;
    SysLib::SaveWindowPlacement(this, kWindowEntry, SysLib::PlacementRule::B, SysLib::PlacementKeep::All);
    WriteImageProperty();
    if (IImageOwner* owner = imageOwner())
        owner->PictMast_Return();
}

void fPictMast::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    ArrangeImagePane();
}

bool fPictMast::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_imagePane && event->type() == QEvent::Resize)
        ArrangeImagePane();
    return QMainWindow::eventFilter(watched, event);
}

// ---- owner calls ----

void fPictMast::ThumsMastRefresh(bool refresh) {
    if (refresh)
        LoadThumbnails(false);
}

void fPictMast::UpdateDragAndDropScroll_Add(int mode, bool actionMode, const QString& slotList) {
    Q_UNUSED(actionMode);
    ownerDragDropAdd(mode, false);
    LoadThumbnails(IsOutsideDisplayRange(slotList));
    SetDetailControlStates();
}

void fPictMast::EstForm_BukkenKoshi(qint32 slot, bool deleted) {
    ownerGazouCode(m_request.Thums_BukkenNo, slot, QStringLiteral("1"),
                   deleted ? QStringLiteral("画像削除") : QStringLiteral("画像保存"), deleted);
}

// ---- tool bar ----

void fPictMast::showPage(int page) {
    if (!m_tools->isVisible())
        m_tools->setVisible(true);
    ShowToolPage(page);
}

void fPictMast::ssBar_ToolClick(const QString& toolId) {
    const bool hasImages = m_listGrid->Rows() > 1;
    if (toolId == u"ID_Picture") {
        CategoryCommand(2);
    } else if (toolId == u"ID_Madori") {
        CategoryCommand(1);
    } else if (toolId == u"ID_Close") {
        close();
    } else if (toolId == u"ID_Open" || toolId == u"ID_Plan") {
        if (m_request.MasterCallMode == 2)
            return;
        if (toolId == u"ID_Open") {
            ShowToolPage(0);
            WriteImageProperty();
        }
        // Unregistered edits of the shown image are asked about, then dropped.
        if (ConfirmDiscardChanges())
            return;
        ReselectCurrentThumb();
        AddNewImage(toolId == u"ID_Plan");
        ReadImageProperty();
        LoadThumbnails(IsOutsideDisplayRange(QString::number(CurrentSlot)));
    } else if (toolId == u"ID_OrderForm") {
        if (m_request.MasterCallMode != 2)
            MoveImages();
    } else if (toolId == u"ID_Refresh") {
        if (hasImages && !ConfirmDiscardChanges())
            LoadThumbnails(false);
    } else if (toolId == u"ID_Delete") {
        if (hasImages)
            DeleteCheckedImages();
    } else if (toolId == u"ID_ALLDelete") {
        if (MsgBox::show(QStringLiteral("登録されている画像を全て削除しますが、よろしいですか？\r\n"
                                        "操作を中止する場合は「いいえ」をクリックしてください。"),
                         MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2, QStringLiteral("全画像削除"))
            == MsgBox::vbYes)
            DeleteAllImages();
    } else if (toolId == u"ID_Select" || toolId == u"ID_Rename") {
        if (!hasImages)
            return;
        auto* frame = ctl<QWidget>(QStringLiteral("frComment"));
        if (toolId == u"ID_Select" ? SelectAllOrNone() : ReverseSelection()) {
            ResetDetailPanel();
            frame->setVisible(false);
        } else if (toolId == u"ID_Select") {
            ResetDetailPanel();
            frame->setVisible(!AllImagesMode);
            CurrentRow = 1;
            SkipChangeCheck = true;
        } else {
            CurrentRow = 1;
            if (AllImagesMode)
                frame->setVisible(false);
        }
    } else if (toolId == u"ID_SaveOption") {
        showPage(7);
    } else if (toolId == u"ID_Resize") {
        showPage(1);
    } else if (toolId == u"ID_AutoResize") {
        showPage(2);
    } else if (toolId == u"ID_Secret") {
        showPage(5);
    } else if (toolId == u"ID_AutoSecret") {
        if (ctl<VbTextBox>(QStringLiteral("txtSecretString"))->text().trimmed().isEmpty())
            MsgBox::show(QStringLiteral("透かし文字が設定されていません。\r\n電子透かし設定メニューから透かし文字を設定してください。"),
                         MsgBox::vbOKOnly | MsgBox::vbExclamation, QStringLiteral("透かし文字未設定"));
        else
            showPage(6);
    } else if (toolId == u"ID_DefEasyComment") {
        showPage(8);
    } else if (toolId == u"ID_Update") {
        showPage(3);
    } else if (toolId == u"ID_Record") {
        showPage(4);
    }
}

void fPictMast::CategoryCommand(int category) {
    const QString clicked = category == 1 ? QStringLiteral("ID_Madori") : QStringLiteral("ID_Picture");
    const QString other = category == 1 ? QStringLiteral("ID_Picture") : QStringLiteral("ID_Madori");
    const bool refused = CategorySwitching ? false : ConfirmDiscardChanges();
    if (refused) {
        if (CategorySwitching)
            return;
        CategorySwitching = true;
        m_bar->setToolState(other, 1);
        CategorySwitching = false;
        return;
    }
    if (CategorySwitching)
        return;
    m_bar->setEnabled(clicked, false);
    CurrentCategory = category;
    ShowSaveCategory(category);
    LoadThumbnails(false);
    m_bar->setEnabled(other, true);
    m_bar->setVisible(QStringLiteral("ID_Plan"), category == 1 && m_bar->tag(QStringLiteral("ID_Plan")) == u"True");
    if (m_request.MasterCallMode != 2) {
        m_bar->setEnabled(QStringLiteral("ID_Open"), true);
        m_bar->setEnabled(QStringLiteral("ID_Plan"), true);
    }
}

void fPictMast::ShowToolPage(int page) {
    m_tools->setUpdatesEnabled(false);
    static const char* const keys[] = {"resize", "autoresize", "update", "record",
                                       "secret", "autosecret", "saveoption", "EasyComment"};
    if (page >= 1 && page <= 8) {
        for (int i = 0; i < m_tools->count(); ++i)
            if (m_tools->widget(i)->objectName() == QLatin1String(keys[page - 1]))
                m_tools->setCurrentIndex(i);
    } else {
        m_tools->setVisible(false);
    }
    ArrangeImagePane();
    m_tools->setUpdatesEnabled(true);
}

void fPictMast::ArrangeImagePane() {
    if (!m_imagePane || !m_list || !m_tools)
        return;
    // Placed here, not by a layout: the pane keeps a column of the list, and a tool page
    // whole while one is shown, whatever the bar's drag.
    m_imagePane->setMinimumWidth(kImageListLeast + (m_tools->isVisibleTo(m_imagePane) ? m_tools->width() : 0));
    const int width = m_imagePane->width();
    const int height = m_imagePane->height();
    if (m_tools->isVisible()) {
        const int left = qMax(0, width - m_tools->width());
        m_tools->setGeometry(left, 0, m_tools->width(), height);
        m_list->setGeometry(0, 0, left, height);
    } else {
        m_list->setGeometry(0, 0, width, height);
    }
}
