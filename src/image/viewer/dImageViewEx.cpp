/*
 * Runs the picture dialog as one shared object that is filled, shown modally and read back. A
 * window request copies its fields into the object, calls one of four entry operations and hands
 * the result to the caller's callback. An entry operation sets the mode, prepares and loads the
 * form, reads the picture, sets up the tools and then blocks in runModal; an entry that ends
 * before that goes through closeUnshown. The tool setup reads the mode, the slot and the new-image
 * flag, so these must be set first. Viewing a slot also fills three parallel lists from the image
 * table.
 */
#include "image/viewer/dImageViewEx.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>

#include "core/accounts/IStoreContext.h"
#include "core/input/cTabOrder.h"
#include "core/config/cImageObject.h"
#include "core/shellkt/mShellKt_db.h"
#include "image/IImageOwner.h"
#include "image/ImageTable.h"
#include "image/viewer/dImageViewExRequest.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbError.h"
#include "ui/ToolBar.h"
#include "ui/WindowRegistry.h"

namespace {

// Null until the first use and again after a release; the next instance() call then makes a fresh
// dialog.
dImageViewEx* g_instance = nullptr;
dImageViewEx::ShownHook g_shownHook;

const QString kCaption = QStringLiteral("画像表示");

PublishFlag publishOf(bool upload) { return upload ? PublishFlag::Yes : PublishFlag::No; }

// The 種類 of a slot as the image table keeps it for the dialog's rows.
qint32 slotKind(qint32 slot) {
    if (slot == 0)
        return 0;
    // Slots 1, 2, 11 and 12 share kind 1, the same four that IsPlanLinked accepts.
    if (slot == 1 || slot == 2 || slot == 11 || slot == 12)
        return 1;
    if (slot == 9)
        return 4;
    // Every number not named above falls here, so slot 4 and slot 10 both give 2.
    return 2;
}

} // namespace

dImageViewEx& dImageViewEx::instance() {
    if (g_instance == nullptr)
        g_instance = new dImageViewEx();
    return *g_instance;
}

// After a release a newer dialog may already be the shared one, so the old one clears the pointer
// only if it still points to itself.
dImageViewEx::~dImageViewEx() {
    if (g_instance == this)
        g_instance = nullptr;
}

void dImageViewEx::setShownHook(ShownHook hook) { g_shownHook = std::move(hook); }

// Both factories return null: the dialog has already run and closed when the first one ends, and
// the outcome travels through Done.
void dImageViewEx::registerWindow() {
    WindowRegistry::registerFactory<dImageViewExRequest>(
        [](const FeatureRequest& from, const dImageViewExRequest& r) -> QWidget* {
            // The reference is held for the whole run, because a release during the modal loop can
            // clear or replace g_instance.
            dImageViewEx& d = instance();
            d.SystemDataFile = r.SystemDataFile;
            d.DispCode = r.DispCode;
            d.Edition = r.Edition;
            d.Symbol = r.Symbol;
            d.EazyCommentSymbol = r.EazyCommentSymbol;
            d.Number = r.Number;
            d.Class = r.Class;
            d.ImgIndex = r.ImgIndex;
            d.ImgUpload = r.ImgUpload;
            d.ImgMember = r.ImgMember;
            d.TempDirectory = r.TempDirectory;
            d.InitDirectory = r.InitDirectory;
            d.OutputDirectory = r.OutputDirectory;
            d.AllowAllFiles = r.AllowAllFiles;
            d.AllowExifLatLong = r.AllowExifLatLong;
            d.MailType = r.MailType;
            d.mailbody = r.mailbody;
            // Without an owner in the request the menu it came from owns the dialog.
            QWidget* owner = r.Owner ? r.Owner.data() : from.menu;
            dImageViewExResult result;
            using E = dImageViewExRequest::Entry;
            // The open entries fill only Directory and the view entries only PlanEditRequested;
            // the other one keeps its default.
            switch (r.entry) {
            case E::OpenDlg:
                result.Directory = d.OpenDlg(owner, r.FileName);
                break;
            case E::ViewDlg:
                result.PlanEditRequested = d.ViewDlg(owner, r.Edit, r.Plan);
                break;
            case E::ExtendOpenDlg:
                result.Directory = d.ExtendOpenDlg(owner, r.SaveFileName, r.FileName);
                break;
            case E::ExtendViewDlg:
                result.PlanEditRequested = d.ExtendViewDlg(owner, r.FileName, r.Edit);
                break;
            }
            // Taken from the dialog, not from the request, so the caller gets the values as they
            // stand at the end of the run.
            result.ImgIndex = d.ImgIndex;
            result.ImgUpload = d.ImgUpload;
            result.ImgMember = d.ImgMember;
            result.IsExifLatLong = d.IsExifLatLong;
            result.ExifLatLong = d.ExifLatLong;
            // The release handler leaves a visible dialog alone, so the run that used it disposes
            // of it here.
            if (g_instance != &d)  // released while it ran
                d.deleteLater();
            // Called last, with a result local to this request, so a callback that opens the
            // dialog again cannot overwrite it.
            if (r.Done)
                r.Done(result);
            return nullptr;
        });
    WindowRegistry::registerFactory<dImageViewExReleaseRequest>(
        [](const FeatureRequest&, const dImageViewExReleaseRequest&) -> QWidget* {
            // The pointer is cleared at once so that the next request starts with a new object,
            // even while the old one is still on screen. Only a hidden dialog is deleted here; a
            // visible one is left to the request running it.
            dImageViewEx* shared = g_instance;
            g_instance = nullptr;
            if (shared != nullptr && !shared->isVisible())
                shared->deleteLater();
            return nullptr;
        });
}

QAction* dImageViewEx::tool(const QString& id) const { return m_bar->tool(id); }

// Panels count from 1; a number outside the status bar gives an empty text.
QString dImageViewEx::panelText(int panel) const {
    return panel >= 1 && panel <= m_panels.size() ? m_panels[panel - 1]->text() : QString();
}

// Has no range check, unlike panelText: panel must lie between 1 and the number of panels.
void dImageViewEx::setPanel(int panel, const QString& text) { m_panels[panel - 1]->setText(text); }

// ---- entry operations ----

void dImageViewEx::prepare(bool extend, QWidget* hWnd) {
    IsExtendMode = extend;
    // The object is reused, so the mark of the previous picture must not reach the next result.
    IsExifLatLong = false;
    OwnerWindow = hWnd;
    // The slot entries ask the store for paths after this call; the free-file entries take theirs
    // from the caller and leave the store's symbol as it is.
    if (!extend)
        ImageObject().setSymbolIndex(Symbol);
    unsetCursor();
}

// For entries that end before runModal, whose own shut-down then never comes.
void dImageViewEx::closeUnshown() {
    if (m_loaded)
        FormUnload();
}

void dImageViewEx::runModal() {
    if (g_shownHook) {
        // Queued before exec() because exec() blocks; the zero timer fires once the modal loop is
        // running.
        QTimer::singleShot(0, this, [this] {
            g_shownHook(*this);
            // The hook may have closed the window itself.
            if (isVisible()) {
                // The hook's end closes the window without the close question.
                m_closeApproved = true;
                close();
            }
        });
    }
    exec();
    // Skipped when the form was already unloaded while the window closed.
    if (m_loaded)
        FormUnload();
}

// A display code wins over the number: DispCode "A12" shows "物件ｺｰﾄﾞ : A12", while an empty one
// with symbol text "K" and Number 57 shows "物件番号 : K57".
void dImageViewEx::slotPanel1() {
    setPanel(1, !DispCode.isEmpty() ? QStringLiteral("物件ｺｰﾄﾞ : ") + DispCode
                                     : QStringLiteral("物件番号 : ") + ImageObject().SymbolString()
                                           + QString::number(Number));
}

QString dImageViewEx::OpenDlg(QWidget* hWnd, const QString& FileName) {
    // Kept because reading a picture can change InitDirectory; a failed open puts the old folder
    // back and returns it.
    const QString fallback = InitDirectory;
    Mode = DialogMode::SlotOpen;
    IsSlotView = false;
    prepare(false, hWnd);
    FormLoad();
    const cImageObject& store = ImageObject();
    // The slot's own file in the store, as opposed to FileName, which is the picture to read.
    TargetFile = AppEnv::nativePath(store.ImagePath(Number, ImgIndex, Class, publishOf(ImgUpload), ImgMember));
    SlotFolder = AppEnv::nativePath(store.PhotoFolderPath(Number, ImgIndex, Class, publishOf(ImgUpload), ImgMember));
    if (!OpenImageFile(FileName, true)) {
        closeUnshown();
        InitDirectory = fallback;
        return fallback;
    }
    newImageOpened();
    SetupTools(true, false, false);
    slotPanel1();
    runModal();
    return InitDirectory;
}

bool dImageViewEx::ViewDlg(QWidget* hWnd, bool Edit, bool Plan) {
    IsSlotView = true;
    Mode = DialogMode::SlotView;
    // Raised before the form is loaded, so nothing has to be shut down on this path.
    if (SystemDataFile.isEmpty() && Edit)
        throw VbError(17, VbError::describe(17));
    PlanEditRequested = false;
    prepare(false, hWnd);
    FormLoad();
    const cImageObject& store = ImageObject();
    // True is the failure answer here: it leads to the not-found message and ends the entry.
    if (store.Check(Number, ImgIndex, Class, publishOf(ImgUpload), ImgMember)) {
        MsgBox::show(QStringLiteral("画像ファイルが見つかりません。"), MsgBox::vbOKOnly | MsgBox::vbCritical, kCaption);
        closeUnshown();
        return false;
    }
    TargetFile = AppEnv::nativePath(store.ImagePath(Number, ImgIndex, Class, publishOf(ImgUpload), ImgMember));
    SlotFolder = AppEnv::nativePath(store.PhotoFolderPath(Number, ImgIndex, Class, publishOf(ImgUpload), ImgMember));
    setCursor(Qt::WaitCursor);
    const bool opened = OpenImageFile(TargetFile, true);
    unsetCursor();
    if (!opened) {
        closeUnshown();
        return false;
    }
    IsNewImage = false;
    SetupTools(false, Edit, Plan);
    if (Edit) {
        // True only when the user declined to register the missing row; the slot then counts as
        // modified.
        IsModified = UpdateImageRecord(ImgIndex, true);
        // Save stays offered only while the slot has no row (a declined registration).
        tool(QStringLiteral("ID_Save"))->setEnabled(IsModified);
        if (IsModified) {
            tool(QStringLiteral("ID_MoveLeft"))->setVisible(false);
            tool(QStringLiteral("ID_MoveRight"))->setVisible(false);
        }
    } else {
        // The return value can be dropped: without Edit it is false in every case.
        UpdateImageRecord(ImgIndex, false);
    }
    if (ImgIndex != 0 && ImgIndex != 9)
        ReadImageComments();
    // Slots 1 and 4 are fixed left ends and slot 12 the fixed right end, whatever the neighbour
    // check would say. Only the enabled state changes, so arrows hidden earlier stay hidden.
    tool(QStringLiteral("ID_MoveLeft"))
        ->setEnabled(ImgIndex != 1 && ImgIndex != 4 && CanMoveToNeighbour(QStringLiteral("ID_MoveLeft")));
    tool(QStringLiteral("ID_MoveRight"))
        ->setEnabled(ImgIndex != 12 && CanMoveToNeighbour(QStringLiteral("ID_MoveRight")));
    setWindowTitle(SlotCaption());
    slotPanel1();
    setPanel(2, QStringLiteral("画像ﾌｧｲﾙ : ") + QFileInfo(SourceFile).fileName().toLower());
    runModal();
    return PlanEditRequested;
}

// The counterpart of OpenDlg for free files: the target is the caller's path and neither the store
// nor the image table is consulted.
QString dImageViewEx::ExtendOpenDlg(QWidget* hWnd, const QString& savefileName, const QString& openfileName) {
    const QString fallback = InitDirectory;
    Mode = DialogMode::FileOpen;
    prepare(true, hWnd);
    FormLoad();
    TargetFile = savefileName;
    if (!OpenImageFile(openfileName, true)) {
        closeUnshown();
        InitDirectory = fallback;
        return fallback;
    }
    newImageOpened();
    SetupTools(true, false, false);
    runModal();
    return InitDirectory;
}

bool dImageViewEx::ExtendViewDlg(QWidget* hWnd, const QString& FileName, bool Edit) {
    Mode = DialogMode::FileView;
    if (SystemDataFile.isEmpty() && Edit)
        throw VbError(17, VbError::describe(17));
    PlanEditRequested = false;
    prepare(true, hWnd);
    FormLoad();
    // isFile() is also false for a folder, so a folder path ends in the same message.
    if (FileName.isEmpty() || !QFileInfo(FileName).isFile()) {
        MsgBox::show(QStringLiteral("画像ファイルが見つかりません。"), MsgBox::vbOKOnly | MsgBox::vbCritical, kCaption);
        closeUnshown();
        return false;
    }
    TargetFile = FileName;
    setCursor(Qt::WaitCursor);
    const bool opened = OpenImageFile(TargetFile, true);
    unsetCursor();
    if (!opened) {
        closeUnshown();
        return false;
    }
    IsNewImage = false;
    SetupTools(false, Edit, false);
    setPanel(2, QStringLiteral("画像ﾌｧｲﾙ : ") + QFileInfo(SourceFile).fileName().toLower());
    runModal();
    return PlanEditRequested;
}

// ---- tools ----

void dImageViewEx::SetupTools(bool open, bool Edit, bool Plan) {
    auto vis = [this](const char* id, bool v) { tool(QString::fromLatin1(id))->setVisible(v); };
    vis("ID_Open", open);
    // Open mode shows the editing tools in any case; view mode shows them only with Edit.
    for (const char* id : {"ID_Save", "ID_Save_Option", "ID_Edit", "ID_Image_Menu", "ID_Image_Button"})
        vis(id, open ? true : Edit);
    vis("ID_Delete", open ? false : Edit);
    vis("ID_Print", !open);
    for (const char* id : {"ID_AsSave", "ID_Image_Undo", "ID_Image_Redo", "ID_Image_Secret"})
        vis(id, true);
    if (StoreContext().CheckBukkenOnlyAuthority()) {
        for (const char* id : {"ID_Mail", "ID_Explorer_Source", "ID_Explorer_Edit"})
            tool(QString::fromLatin1(id))->setEnabled(false);
        IsPropertyOnlyUser = true;
    } else {
        IsPropertyOnlyUser = false;
        vis("ID_Mail", IsExtendMode ? false : (open ? false : Edit));
    }
    vis("ID_Image_AutoResize", !IsExtendMode);
    vis("ID_Image_AutoSecret", !IsExtendMode);
    // Slots 0 and 9 have no comment tools, and ViewDlg skips reading comments for the same two.
    const bool comments = !IsExtendMode && ImgIndex != 0 && ImgIndex != 9;
    vis("ID_Image_Comment", comments);
    vis("ID_DefEasyComment", comments);
    tool(QStringLiteral("ID_Zoom_100"))->setChecked(true);
    if (IsExtendMode) {
        vis("ID_Plan", false);
    } else {
        // Reads as open ? false : (Edit && Plan), so the plan tool appears only in an editable
        // slot view whose caller asked for it.
        vis("ID_Plan", open ? false : Edit && Plan);
        // IsPlanLinked is false for a new image, which is why ViewDlg clears IsNewImage before the
        // tool setup.
        tool(QStringLiteral("ID_Plan"))->setEnabled(IsPlanLinked());
    }
    const bool moves = Mode == DialogMode::SlotView && ImgIndex != 0 && ImgIndex != 9;
    vis("ID_MoveRight", moves);
    vis("ID_MoveLeft", moves);
}

bool dImageViewEx::IsPlanLinked() const {
    if (IsExtendMode || IsNewImage)
        return false;
    // The plan question goes to the window that opened the dialog; one that is no IImageOwner
    // counts as having no plan.
    IImageOwner* owner = IImageOwner::of(OwnerWindow.data());
    if (owner == nullptr)
        return false;
    return owner->PlanExists(Number, ImgIndex, Class, ImgUpload, ImgMember)
           && (ImgIndex == 1 || ImgIndex == 2 || ImgIndex == 11 || ImgIndex == 12);
}

bool dImageViewEx::UpdateImageRecord(qint32 slot, bool Edit) {
    bool declined = false;
    if (Edit) {
        // Three outcomes: 0 changes nothing, Yes lets the owner update its records, and any other
        // answer counts as declined. The member value is reduced to 1 or 0 for this check.
        const int answer = ImageTable::PhotoRecord_Check(Number, publishOf(ImgUpload), ImgMember != 0 ? 1 : 0, slot);
        if (answer == MsgBox::vbYes) {
            if (IImageOwner* owner = IImageOwner::of(OwnerWindow.data())) {
                owner->UpdateGazouCode(Number, slot, Class, QStringLiteral("1"), QStringLiteral("画像レコード更新"));
                owner->UpdateGazouScroll_Add(Number, slot);
            }
        }
        declined = answer != 0 && answer != MsgBox::vbYes;
    }
    // Property number, kind and order together identify the slot's row.
    const qint32 kind = slotKind(slot);
    const qint32 order = ImageObject().Photo_OrderNumber(slot);
    ldb::Database db;
    // Opened after the question and the owner's updates, so the lists below show the table as
    // those left it.
    mShellKt::OpenMainDatabase(db);
    if (!Edit) {
        ldb::Recordset one =
            db.openRecordset(QStringLiteral("SELECT * FROM 画像マスタ WHERE 物件番号=? AND 種類=? AND 表示順=?"),
                             ldb::RecordsetKind::Snapshot, 0, {Number, kind, order});
        // A slot viewed without a row of its own offers no moves to its neighbours.
        if (one.eof()) {
            tool(QStringLiteral("ID_MoveLeft"))->setVisible(false);
            tool(QStringLiteral("ID_MoveRight"))->setVisible(false);
        }
        one.close();
    }
    ldb::Recordset rs =
        db.openRecordset(QStringLiteral("SELECT * FROM 画像マスタ WHERE 物件番号=? AND 種類=? ORDER BY 表示順 ASC"),
                         ldb::RecordsetKind::Snapshot, 0, {Number, kind});
    // The three lists run in parallel: one index means the same row in each, so they must be
    // cleared, filled and inserted into together.
    SlotOrders.clear();
    SlotPublish.clear();
    SlotMemberPublish.clear();
    if (rs.eof()) {
        // With no rows of this kind the slot itself becomes the single entry, so the lists are not
        // left empty.
        SlotOrders << order;
        SlotPublish << ImgUpload;
        SlotMemberPublish << ImgMember;
    } else {
        for (; !rs.eof(); rs.moveNext()) {
            SlotOrders << qint32(rs.field(u"表示順").toDouble());
            SlotPublish << rs.field(u"公開").toBool();
            SlotMemberPublish << qint32(rs.field(u"画像公開").toDouble());
        }
        // A declined slot has no row, so it is put in by hand at its sorted place. With orders 1,
        // 3, 5 and order 4 the loop passes 1 and 3, stops at index 2 and gives 1, 3, 4, 5.
        if (declined) {
            qsizetype at = 0;
            while (at < SlotOrders.size() && SlotOrders[at] <= order)
                ++at;
            SlotOrders.insert(at, order);
            SlotPublish.insert(at, ImgUpload);
            SlotMemberPublish.insert(at, ImgMember);
        }
    }
    rs.close();
    mShellKt::CloseObjects(db);
    return declined;
}
