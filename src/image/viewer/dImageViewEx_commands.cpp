// The command dispatcher of the dialog's tool bar and menus, and the slot navigation
// (previous and next picture of the same kind of the property).
#include "image/viewer/dImageViewEx.h"

#include <QAction>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>

#include "core/config/cImageObject.h"
#include "core/shellkt/mShellKt_db.h"
#include "image/IImageBuildingOwner.h"
#include "image/IImageOwner.h"
#include "image/ImageFiles.h"
#include "image/ImageTable.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/image/ImageWorkspace.h"
#include "platform/os/AppEnv.h"
#include "core/os/cShellExecute.h"
#include "core/os/cShellExecuteEx.h"
#include "platform/vb/AppError.h"
#include "ui/ToolBar.h"

namespace {

struct ZoomEntry {
    const char* id;
    int mode;
    double factor;  // 0: unchanged
};

// Index + 1 is the zoom step.
const ZoomEntry kZooms[11] = {
    {"ID_Zoom_Page", dImageViewEx::ZoomWholePage, 0},   {"ID_Zoom_Width", dImageViewEx::ZoomPageWidth, 0},
    {"ID_Zoom_Height", dImageViewEx::ZoomPageHeight, 0}, {"ID_Zoom_800", dImageViewEx::ZoomActualSize, 8.0},
    {"ID_Zoom_600", dImageViewEx::ZoomActualSize, 6.0},  {"ID_Zoom_400", dImageViewEx::ZoomActualSize, 4.0},
    {"ID_Zoom_200", dImageViewEx::ZoomActualSize, 2.0},  {"ID_Zoom_100", dImageViewEx::ZoomActualSize, 1.0},
    {"ID_Zoom_75", dImageViewEx::ZoomActualSize, 0.75},  {"ID_Zoom_50", dImageViewEx::ZoomActualSize, 0.5},
    {"ID_Zoom_25", dImageViewEx::ZoomActualSize, 0.25}};

PublishFlag publishOf(bool upload) { return upload ? PublishFlag::Yes : PublishFlag::No; }

// The navigation kind of a slot: 1 間取 for the plan slots, else 2 写真.
qint32 navigationKind(qint32 slot) { return slot == 1 || slot == 2 || slot == 11 || slot == 12 ? 1 : 2; }

// The panel a tool opens, and how (the table of the tool pane).
struct PanelTool {
    const char* id;
    int panel;
    int state;
    bool needsImage;
    bool onceOnly;     // nothing when the tool is already the active one
    bool asksPlan;
    bool selectionOff; // leaving trim or watermark switches the frame off
};

const PanelTool kPanelTools[] = {
    {"ID_Image_Resize", 1, dImageViewEx::ToolResize, true, true, true, true},
    {"ID_Image_Trim", 2, dImageViewEx::ToolTrim, true, true, true, false},
    {"ID_Image_Rotate", 3, dImageViewEx::ToolRotate, true, true, true, true},
    {"ID_Image_Secret", 6, dImageViewEx::ToolWatermark, true, false, true, false},
    {"ID_Image_AutoResize", 7, dImageViewEx::ToolAutoResizeSettings, true, true, false, true},
    {"ID_Image_AutoSecret", 8, dImageViewEx::ToolAutoWatermarkSettings, true, true, false, true},
    {"ID_Save_Option", 0, dImageViewEx::ToolNone, false, false, false, true},
    {"ID_Image_Comment", 4, dImageViewEx::ToolNone, false, false, false, true},
    {"ID_DefEasyComment", 9, dImageViewEx::ToolNone, false, false, false, true},
};

} // namespace

void dImageViewEx::leaveTool(bool selectionOff) {
    if (selectionOff && (ToolState == ToolTrim || ToolState == ToolWatermark))
        SetSelectMode(false, false);
    if (ToolState == ToolEditBar)
        CloseEditBar();
}

void dImageViewEx::selectionMade(const QRect& rect) {
    if (!m_ws->isSelecting())
        return;
    if (ToolState == ToolTrim)
        trimSelected(rect);
    else if (ToolState == ToolWatermark)
        secretSelected(rect);
}

void dImageViewEx::ToolbarCommand(const QString& id) {
    // The file, print and mail commands work on the picture with the annotations merged
    // (the refresh and the move tools close the edit bar only after their question).
    static const QStringList mergeFirst{QStringLiteral("ID_Save"),   QStringLiteral("ID_AsSave"),
                                        QStringLiteral("ID_Delete"), QStringLiteral("ID_Print"),
                                        QStringLiteral("ID_Mail")};
    if (mergeFirst.contains(id))
        closeEditBarIfOpen();
    if (id == u"ID_Image_Edit") {
        if (!HasImage() || ToolState == ToolEditBar || !ConfirmPlanLinkedEdit())
            return;
        leaveTool(true);
        ShowToolPanel(false, -1);
        OpenEditBar();
        ToolState = ToolEditBar;
    } else if (id == u"ID_Open") {
        leaveTool(false);
        if (OpenImageFile(QString(), true)) {
            newImageOpened();
            ShowToolPanel(false, -1);
            SetSelectMode(false, false);
            SetTrimArea(0, 0, 0, 0);
        }
        ToolState = ToolNone;
    } else if (id == u"ID_Save") {
        saveCommand();
    } else if (id == u"ID_AsSave") {
        ToolState = ToolNone;
        SaveImage(QString(), JpegParamsFor(-1));
    } else if (id == u"ID_Delete") {
        deleteCommand();
    } else if (id == u"ID_Print") {
        ToolState = ToolNone;
        PrintImage();
    } else if (id == u"ID_Mail") {
        ToolState = ToolNone;
        mailCommand();
    } else if (id == u"ID_Property") {
        propertyCommand();
    } else if (id == u"ID_Close") {
        close();
    } else if (id == u"ID_Image_Undo" || id == u"ID_Image_Redo") {
        undoRedo(id == u"ID_Image_Undo");
    } else if (id == u"ID_Image_Refresh") {
        refreshCommand();
    } else if (id == u"ID_Zoom_Button") {
        zoomButton();
    } else if (id.startsWith(u"ID_Zoom_")) {
        zoomCommand(id);
    } else if (id == u"ID_PanWindow") {
        if (ZoomMode != ZoomActualSize)
            return;
        if (tool(id)->isChecked())
            OpenPanWindow();
        else
            ClosePanWindow(false);
    } else if (id == u"ID_Screen_Ruler" || id == u"ID_Screen_Grid" || id == u"ID_Screen_Unit") {
        ApplyScreenOptions();
    } else if (id == u"ID_MoveLeft" || id == u"ID_MoveRight") {
        moveCommand(id);
    } else if (id == u"ID_Plan") {
        PlanEditRequested = true;
        close();
    } else if (id == u"ID_Explorer_Source" || id == u"ID_Explorer_Edit") {
        explorerCommand(id);
    } else {
        openToolPanel(id);
    }
}

void dImageViewEx::openToolPanel(const QString& id) {
    const PanelTool* t = nullptr;
    for (const PanelTool& p : kPanelTools)
        if (id == QLatin1String(p.id))
            t = &p;
    if (t == nullptr)
        return;
    // The watermark text is asked for first, also with no image shown.
    if (id == u"ID_Image_AutoSecret" && m_secretString->text().trimmed().isEmpty()) {
        MsgBox::show(QStringLiteral("透かし文字が設定されていません。電子透かしメニューから透かし文字を設定してください。"),
                     MsgBox::vbOKOnly | MsgBox::vbExclamation, QStringLiteral("透かし文字未設定"));
        return;
    }
    if (t->needsImage && !HasImage())
        return;
    if (t->onceOnly && ToolState == t->state)
        return;
    if (t->asksPlan && !ConfirmPlanLinkedEdit())
        return;
    leaveTool(t->selectionOff);
    if (t->state == ToolResize || t->state == ToolRotate) {
        BaseImage = m_picture;
        ImageWidth = m_picture.width();
        ImageHeight = m_picture.height();
        if (t->state == ToolResize) {
            ShowSourceSize();
            ShowResizeSize();
        }
    } else if (t->state == ToolTrim) {
        ShowTrimSize();
    }
    ShowToolPanel(true, t->panel);
    ToolState = t->state;
    if (t->state == ToolTrim) {
        startTrimTool();
    } else if (t->state == ToolWatermark) {
        applyPlacement(m_secretAlign[1]->isChecked() ? 1 : 0);
    } else if (id == u"ID_Save_Option") {
        StartBusy(m_strips[0]);
        ShowSizeEstimate(SelectedSaveCategory());
        EndBusy(m_strips[0]);
    }
}

bool dImageViewEx::ConfirmPlanLinkedEdit() {
    if (!IsPlanLinked() || PlanWarningAccepted)
        return true;
    const int answer = MsgBox::show(
        QStringLiteral("この画像は間取ソフトと連動している画像です。\r\n\r\n"
                       "この操作で画像を変更しても、間取ソフト側で修正を行ってしまった場合、"
                       "変更内容が無効になる恐れがあります。\r\nよろしいですか？"),
        MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2, QStringLiteral("画像操作確認"));
    if (answer != MsgBox::vbYes)
        return false;
    PlanWarningAccepted = true;
    return true;
}

void dImageViewEx::markBuildingChanged() {
    if (IImageBuildingOwner* building = IImageBuildingOwner::of(OwnerWindow.data()))
        building->SetTouUpdateTime(Number);
}

void dImageViewEx::deleteCommand() {
    ToolState = ToolNone;
    const QString target = AppEnv::nativePath(TargetFile);
    if (TargetFile.isEmpty() || !QFileInfo(target).isFile())
        return;
    if (MsgBox::show(QStringLiteral("画像ファイルを削除します。\r\nよろしいですか？"),
                     MsgBox::vbOKCancel | MsgBox::vbQuestion | MsgBox::vbDefaultButton2, QStringLiteral("ファイル削除"))
        != MsgBox::vbOK)
        return;
    const QString title = QStringLiteral("ファイル削除");
    if (IsExtendMode) {
        markBuildingChanged();
        QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
        if (!QFile::remove(target)) {
            MsgBox::show(QStringLiteral("画像ファイルを削除できませんでした。\r\n") + target,
                         MsgBox::vbOKOnly | MsgBox::vbCritical, title);
            return;
        }
    } else {
        // The files go first: a file that cannot be deleted keeps the row, so the
        // slot still shows what it holds.
        try {
            QList<PublishFlag> publish;
            QList<qint32> member;
            ImageTable::Photo_DataReturn(Number, Class, publish, member);
            ImageFiles::Delete(Number, ImgIndex, Class, publish, member);
        } catch (const AppError& e) {
            MsgBox::show(QStringLiteral("画像ファイルを削除できませんでした。\r\n") + e.description(),
                         MsgBox::vbOKOnly | MsgBox::vbCritical, title);
            return;
        }
        if (QFileInfo(target).isFile()) {
            MsgBox::show(QStringLiteral("画像ファイルを削除できませんでした。\r\n") + target,
                         MsgBox::vbOKOnly | MsgBox::vbCritical, title);
            return;
        }
        if (!ImageTable::PhotoData_DBDelete(Number, ImgIndex))
            return;  // the row stays: the slot is not reported empty
        if (IImageOwner* owner = IImageOwner::of(OwnerWindow.data())) {
            owner->UpdateGazouCode(Number, ImgIndex, Class, QStringLiteral("0"), QStringLiteral("画像削除"));
            owner->UpdateGazouScroll_Delete(Number, ImgIndex);
        }
        markBuildingChanged();
    }
    IsModified = false;
    IsNewImage = false;
    close();
}

void dImageViewEx::undoRedo(bool undo) {
    QImage& from = undo ? ToolUndoImage : ToolRedoImage;
    QImage& other = undo ? ToolRedoImage : ToolUndoImage;
    if (!HasImage() || from.isNull())
        return;
    other = m_picture;
    m_picture = from;
    from = QImage();
    BaseImage = m_picture;
    ImageWidth = m_picture.width();
    ImageHeight = m_picture.height();
    ApplyZoom(ZoomMode, ZoomFactor, false);
    if (ToolState == ToolTrim)
        startTrimTool();
    else if (ToolState == ToolWatermark)
        applyPlacement(m_secretAlign[1]->isChecked() ? 1 : 0);
}

void dImageViewEx::refreshCommand() {
    if (!HasImage())
        return;
    if (HasUnsavedChanges()
        && MsgBox::show(QStringLiteral("画像イメージを読み込み時の状態に戻します。\r\n\r\n"
                                       "直前まで行っていた変更内容は全て破棄されます。\r\nよろしいですか？"),
                        MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2,
                        QStringLiteral("画像イメージのロールバック"))
               != MsgBox::vbYes)
        return;
    closeEditBarIfOpen();
    leaveTool(true);
    ShowToolPanel(false, -1);
    ToolState = ToolNone;
    m_picture = LoadedImage;
    ApplyZoom(ZoomMode, ZoomFactor, false);
    ToolUndoImage = QImage();
    ToolRedoImage = QImage();
    IsModified = false;
}

void dImageViewEx::zoomCommand(const QString& id) {
    for (int i = 0; i < 11; ++i) {
        if (id != QLatin1String(kZooms[i].id))
            continue;
        if (!tool(id)->isChecked())
            return;
        ApplyZoom(kZooms[i].mode, kZooms[i].factor > 0 ? kZooms[i].factor : ZoomFactor, true);
        ZoomStep = i + 1;
        return;
    }
}

void dImageViewEx::zoomButton() {
    int step = ZoomStep + 1;
    if (step > 11)
        step = 1;
    if (IsPanWindowShown && step < 4)
        step = 4;
    const QString id = QString::fromLatin1(kZooms[step - 1].id);
    tool(id)->setChecked(true);
    zoomCommand(id);
}

void dImageViewEx::moveCommand(const QString& id) {
    QAction* left = tool(QStringLiteral("ID_MoveLeft"));
    QAction* right = tool(QStringLiteral("ID_MoveRight"));
    const bool leftWas = left->isEnabled(), rightWas = right->isEnabled();
    left->setEnabled(false);
    right->setEnabled(false);
    // Cancel keeps the edit bar with its objects; the move goes on without them. A save
    // asked for that failed (its own box has shown) keeps the image and its edits as
    // Cancel does: moving on would drop edits that are stored nowhere.
    const int answer = ConfirmUnsavedChange();
    if (answer == MsgBox::vbCancel || (answer == MsgBox::vbYes && !saveFailureMark().isEmpty())) {
        left->setEnabled(leftWas);
        right->setEnabled(rightWas);
        return;
    }
    closeEditBarIfOpen();
    leaveTool(true);
    MoveToNeighbourSlot(id);
    ShowToolPanel(false, -1);
    ToolState = ToolNone;
    right->setEnabled(CanMoveToNeighbour(QStringLiteral("ID_MoveRight")));
    left->setEnabled(CanMoveToNeighbour(QStringLiteral("ID_MoveLeft")));
    tool(QStringLiteral("ID_Plan"))->setEnabled(IsPlanLinked());
    PlanWarningAccepted = false;
}

bool dImageViewEx::openExternally(const QString& path) {
    // The open verb, then once more as the file's default action; the shell's own
    // reason goes under the failure text.
    cShellExecute shell;
    if (shell.Execute(0, 2, path, QString(), 1) == 0 || shell.Execute(0, 5, path, QString(), 1) == 0)
        return true;
    MsgBox::show(QStringLiteral("外部ツールの起動に失敗しました。\r\n") + shell.ErrorMessage(),
                 MsgBox::vbOKOnly | MsgBox::vbCritical, QStringLiteral("起動失敗"));
    return false;
}

void dImageViewEx::explorerCommand(const QString& id) {
    const bool edited = id == u"ID_Explorer_Edit";
    if (edited && !SaveImage(WorkFile, JpegParamsFor(-1)))
        return;
    openExternally(edited ? WorkFile : SourceFile);
}

void dImageViewEx::propertyCommand() {
    const QFileInfo info(AppEnv::nativePath(SourceFile));
    if (SourceFile.isEmpty() || !info.isFile())
        return;
    // The desktop file manager's properties window (operation 4); where it offers none,
    // a read-only window of our own.
    cShellExecuteEx shell;
    if (shell.Execute(0, 4, info.absoluteFilePath()) == 0)
        return;
    QDialog box(this);
    box.setObjectName(QStringLiteral("dImageProperty"));
    box.setWindowTitle(QStringLiteral("プロパティ"));
    auto* form = new QFormLayout(&box);
    auto line = [form](const QString& label, const QString& value, const char* name) {
        auto* text = new QLineEdit(value);
        text->setObjectName(QString::fromLatin1(name));
        text->setReadOnly(true);
        text->setMinimumWidth(320);
        form->addRow(label, text);
    };
    const QLocale ja(QLocale::Japanese, QLocale::Japan);
    const QString when = QStringLiteral("yyyy/MM/dd HH:mm:ss");
    line(QStringLiteral("ファイル名"), info.fileName(), "txtPropertyName");
    line(QStringLiteral("場所"), info.absolutePath(), "txtPropertyFolder");
    line(QStringLiteral("サイズ"), ja.toString(info.size()) + QStringLiteral(" バイト"), "txtPropertySize");
    line(QStringLiteral("作成日時"), info.birthTime().isValid() ? info.birthTime().toString(when) : QString(),
         "txtPropertyCreated");
    line(QStringLiteral("更新日時"), info.lastModified().toString(when), "txtPropertyModified");
    line(QStringLiteral("画像サイズ"),
         QStringLiteral("%1 × %2 ピクセル").arg(LoadedWidth).arg(LoadedHeight), "txtPropertyPixels");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    form->addRow(buttons);
    box.exec();
}

// ---- slot navigation ----

namespace {
// The index of the first entry whose slot is the shown one (0 when none is).
int positionOf(const QVector<qint32>& orders, qint32 slot) {
    const qint32 kind = navigationKind(slot);
    for (int i = 0; i < orders.size(); ++i)
        if (ImageObject().PictureFolder(kind, orders[i]).toInt() == slot)
            return i;
    return 0;
}
} // namespace

bool dImageViewEx::CanMoveToNeighbour(const QString& commandId) const {
    const int at = positionOf(SlotOrders, ImgIndex);
    return commandId == u"ID_MoveRight" ? at + 1 <= SlotOrders.size() - 1 : at - 1 >= 0;
}

int dImageViewEx::ConfirmUnsavedChange() {
    if (!HasUnsavedChanges() && !IsNewImage)
        return 0;
    const int answer = MsgBox::show(QStringLiteral("画像の変更が保存されていません。\r\n"
                                                   "保存する場合は「はい」、保存しない場合は「いいえ」を押してください。"
                                                   "※「はい」「いいえ」の場合、次の画像を表示します。"),
                                    MsgBox::vbYesNoCancel | MsgBox::vbQuestion, QStringLiteral("画像変更確認"));
    if (answer == MsgBox::vbYes) {
        KeepOpenAfterSave = true;
        ToolbarCommand(QStringLiteral("ID_Save"));
        KeepOpenAfterSave = false;
    }
    return answer;
}

void dImageViewEx::MoveToNeighbourSlot(const QString& commandId) {
    const int at = positionOf(SlotOrders, ImgIndex);
    const int step = commandId == u"ID_MoveRight" ? 1 : -1;
    const int target = at + step;
    if (target < 0 || target >= SlotOrders.size())
        return;
    const cImageObject& store = ImageObject();
    const qint32 kind = navigationKind(ImgIndex);
    auto finish = [&](int entry) {
        const qint32 slot = store.PictureFolder(kind, SlotOrders[entry]).toInt();
        ImgIndex = slot;
        ImgUpload = SlotPublish[entry];
        ImgMember = SlotMemberPublish[entry];
        TargetFile =
            AppEnv::nativePath(store.ImagePath(Number, slot, Class, publishOf(ImgUpload), ImgMember));
        SlotFolder =
            AppEnv::nativePath(store.PhotoFolderPath(Number, slot, Class, publishOf(ImgUpload), ImgMember));
        IsNewImage = false;
        setPanel(2, QStringLiteral("画像ﾌｧｲﾙ : ") + QFileInfo(SourceFile).fileName().toLower());
        ReadImageComments();
        setWindowTitle(SlotCaption());
        ToolUndoImage = QImage();
        ToolRedoImage = QImage();
    };
    const qint32 slot = store.PictureFolder(kind, SlotOrders[target]).toInt();
    const QString path = AppEnv::nativePath(
        store.ImagePath(Number, slot, Class, publishOf(SlotPublish[target]), SlotMemberPublish[target]));
    if (QFileInfo(path).isFile()) {
        const qint32 old = ImgIndex;
        ImgIndex = slot;
        if (OpenImageFile(path, true))
            finish(target);
        else
            ImgIndex = old;
        return;
    }
    if (StepPastMissingSlot(commandId, target)) {
        finish(target + step);
    }
}

bool dImageViewEx::StepPastMissingSlot(const QString& commandId, int from) {
    const int entry = from + (commandId == u"ID_MoveRight" ? 1 : -1);
    if (entry < 0 || entry >= SlotOrders.size())
        return false;
    const cImageObject& store = ImageObject();
    const qint32 slot = store.PictureFolder(navigationKind(ImgIndex), SlotOrders[entry]).toInt();
    const QString path = AppEnv::nativePath(
        store.ImagePath(Number, slot, Class, publishOf(SlotPublish[entry]), SlotMemberPublish[entry]));
    if (!QFileInfo(path).isFile())
        return false;
    const qint32 old = ImgIndex;
    ImgIndex = slot;
    if (OpenImageFile(path, true))
        return true;
    ImgIndex = old;
    return false;
}

QString dImageViewEx::SlotCaption() const {
    const int kind = ImageObject().Photo_GroupGet(ImgIndex);
    const int order = ImageObject().Photo_OrderNumber(ImgIndex);
    if (kind == 1 || kind == 2)
        return QStringLiteral("画像表示　【 ") + (kind == 1 ? QStringLiteral("間取") : QStringLiteral("写真"))
               + QString::number(order) + QStringLiteral(" 】");
    return QStringLiteral("画像表示");
}

bool dImageViewEx::SlotHasNoImageRecord() const {
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT 物件番号 FROM 画像マスタ WHERE 物件番号=? AND 種類=? AND 表示順=?"),
            ldb::RecordsetKind::Snapshot, 0,
            {Number, ImageObject().Photo_GroupGet(ImgIndex), ImageObject().Photo_OrderNumber(ImgIndex)});
        const bool none = rs.eof();
        rs.close();
        mShellKt::CloseObjects(db);
        return none;
    } catch (const std::exception&) {
        return false;
    }
}
