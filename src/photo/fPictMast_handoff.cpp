// fPictMast: new images (the floor-plan program or a file opened in the image viewer),
// the viewer hand-off of a double-clicked thumbnail, the calls the viewer makes back,
// the calls passed on to the owner, the thumbnails' menu, the page buttons and the
// order dialog.
//
// The owner is the property register: its IImageOwner receives the calls; an owner
// without the interface gets none.

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>

#include "core/accounts/IStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/config/cImageObject.h"
#include "core/shellkt/mShellKt_db.h"
#include "image/ImageTable.h"
#include "image/viewer/dImageViewExRequest.h"
#include "photo/cPlanRoomDraw.h"
#include "photo/cThumsPicture.h"
#include "photo/fPictMast.h"
#include "photo/fPictMoveRequest.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "ui/ToolBar.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

// Defaulted here rather than in the class because cPlanRoomDraw is a complete type in this file,
// which the unique_ptr m_planRoomDraw needs to delete it.
fPictMast::~fPictMast() = default;

// Builds the floor-plan object on first use and then returns the same one. PlanExists stores the
// paths in it, and AddNewImage and PlanSlotLoop later call Run on it, so they rely on sharing one
// instance.
cPlanRoomDraw& fPictMast::PlanRoomDraw() {
    if (!m_planRoomDraw)
        m_planRoomDraw = std::make_unique<cPlanRoomDraw>();
    return *m_planRoomDraw;
}

// ---- the owner ----

IImageOwner* fPictMast::imageOwner() const { return m_owner ? IImageOwner::of(m_owner.data()) : nullptr; }

// Passes a change on to the owner with the class taken from m_request, whatever class the caller
// had. With no owner interface the call does nothing.
void fPictMast::ownerGazouCode(qint32 number, qint32 slot, const QString& bit, const QString& action, bool all) {
    if (IImageOwner* owner = imageOwner())
        owner->UpdateGazouCode(number, slot, m_request.Thums_Bunrui, bit, action, all);
}

void fPictMast::ownerDragDropAdd(int mode, bool action, const QString& slotList) {
    if (IImageOwner* owner = imageOwner())
        owner->UpdateDragAndDropScroll_Add(mode, action, slotList);
}

// ---- what the viewer calls ----

void fPictMast::UpdateGazouCode(qint32 number, qint32 slot, qint32 cls, const QString& bit, const QString& action,
                                bool allChange) {
    // The viewer's class, action and all-change flag are dropped. The owner gets the class of
    // m_request, an action chosen from the bit, and false for all.
    Q_UNUSED(cls);
    Q_UNUSED(action);
    Q_UNUSED(allChange);
    // The register's own class; the action follows the bit ("画像レコード更新" arrives as "画像保存").
    ownerGazouCode(number, slot, bit, bit == u"1" ? QStringLiteral("画像保存") : QStringLiteral("画像削除"), false);
    // Kept even when there is no owner, so the slot last handled by the viewer becomes the current
    // one. The refresh is only noted here: oThumbnail_DblClick reloads the thumbnails once the
    // viewer has returned, not while it is still calling back.
    CurrentSlot = slot;
    if (ViewerOpen)
        RefreshAfterViewer = true;
}

// Tells the owner first, in every mode. The detail panel is then opened for editing only if the
// form is not in mode 2 and at most one thumbnail is selected, since the comment fields describe a
// single image.
void fPictMast::UpdateGazouScroll_Add(qint32 number, qint32 slot) {
    if (IImageOwner* owner = imageOwner())
        owner->UpdateGazouScroll_Add(number, slot);
    if (m_request.MasterCallMode == 2 || m_thumbs->IsMultiSelectCount() > 1)
        return;
    ctl<QWidget>(QStringLiteral("txtComment"))->setEnabled(true);
    ctl<QWidget>(QStringLiteral("txtEasy_Comment"))->setEnabled(true);
    ctl<QWidget>(QStringLiteral("frComment"))->setVisible(true);
    m_bar->setEnabled(QStringLiteral("ID_Open"), true);
    m_bar->setEnabled(QStringLiteral("ID_Plan"), true);
    // Takes the grid's present row as the current one, so that it agrees with the image whose
    // fields have just been enabled.
    CurrentRow = m_listGrid->Row();
    if (auto* label = ctl<QLabel>(QStringLiteral("lbGazo")))
        label->setText(QStringLiteral("※ 『編集登録』ボタンを押す事で情報が反映されます。"));
}

void fPictMast::UpdateGazouScroll_Delete(qint32 number, qint32 slot, bool thumsFlg) {
    Q_UNUSED(thumsFlg);
    if (IImageOwner* owner = imageOwner())
        owner->UpdateGazouScroll_Delete(number, slot);
}

void fPictMast::HenshubiUpdate(bool write) {
    if (IImageOwner* owner = imageOwner())
        owner->HenshubiUpdate(write);
}

void fPictMast::MailMessage(const QString& path) {
    if (IImageOwner* owner = imageOwner())
        owner->MailMessage(path);
}

// ---- slots, flags, the next order ----

bool fPictMast::PlanExists(qint32 number, qint32 slot, qint32 cls, bool upload, qint32 member) {
    // Asking the question also prepares the program: both paths are stored in the shared
    // cPlanRoomDraw, and Run works from that same object. So this must be called for a slot before
    // Run, even by a caller that ignores the answer, as PlanSlotLoop does.
    cPlanRoomDraw& plan = PlanRoomDraw();
    const cImageObject& images = ImageObject();
    plan.PlanPath = images.PlanPath(number, slot);
    plan.ImagePath = images.ImagePath(number, slot, cls, publishFlag(upload), member);
    return plan.IsUsing() && plan.Tag == u"True";
}

// Returns the display order after the highest one stored for this property and category, or 0 with
// cancel set when no further plan fits. Gaps are not filled: stored orders 1 and 3 give 4.
// Database errors are left to the caller, and AddNewImage catches AppError.
qint32 fPictMast::NextImageOrder(bool& cancel) {
    cancel = false;
    qint64 highest = 0;
    {
        // The inner block closes the recordset and the database before the message box below can
        // keep the user waiting.
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT MAX(表示順) AS 最大 FROM 画像マスタ WHERE 物件番号=? AND 種類=?"),
            ldb::RecordsetKind::Snapshot, 0, {m_request.Thums_BukkenNo, CurrentCategory});
        // MAX over no rows still yields one row, holding NULL. The null test leaves highest at 0,
        // so the first image gets order 1.
        if (!rs.eof() && !rs[u"最大"].isNull())
            highest = qint64(rs[u"最大"].toDouble());
        rs.close();
    }
    // Plans have four places. A highest order of 3 still returns 4, while 4 cancels, even if a
    // lower order is free; the message sends the user to the property register for that case.
    if (CurrentCategory == 1 && highest >= 4) {
        cancel = true;
        MsgBox::show(QStringLiteral("間取画像4までデータが登録されています。\r\n途中で登録されていない間取画像が存在する場合は、\r\n"
                                    "物件マスタより登録してください。"),
                     MsgBox::vbExclamation, QStringLiteral("間取登録"), this);
        return 0;
    }
    return qint32(highest + 1);
}

// Gives the publish flag for a slot from the list of the current category. Orders count from 1 and
// the vector from 0, so order 3 reads flags[2]. An order below 1 or past the end, such as that of
// a new image, takes the default from the request.
bool fPictMast::SlotPublishFlag(qint32 slot) const {
    const qint32 order = ImageObject().Photo_OrderNumber(slot);
    const std::vector<bool>& flags = CurrentCategory == 1 ? PlanPublishFlags : PhotoPublishFlags;
    if (order >= 1 && size_t(order) <= flags.size())
        return flags[size_t(order - 1)];
    return m_request.Thums_HpKokai != 0;
}

qint32 fPictMast::SlotMemberFlag(qint32 slot) const {
    const qint32 order = ImageObject().Photo_OrderNumber(slot);
    const std::vector<qint32>& flags = CurrentCategory == 1 ? PlanMemberFlags : PhotoMemberFlags;
    // Looks up like SlotPublishFlag, but reduces the stored number to 0 or 1, so a stored 2 comes
    // back as 1. Without an entry, the request's Thums_Kokai gives 1 for the value 2 and 0 for
    // others.
    if (order >= 1 && size_t(order) <= flags.size())
        return flags[size_t(order - 1)] != 0 ? 1 : 0;
    return m_request.Thums_Kokai == 2 ? 1 : 0;
}

// ---- import folders ----

QString fPictMast::ImportFolderFor(qint32 slot) const {
    // Slots from 28 upwards share one setting: slot 5 reads ImgFdr5, slot 31 reads ImgFdr28. If
    // the entry is missing or empty, the folder falls back to the TEMP source path under the
    // application folder.
    const QString folder =
        IniFile::readString(AppEnv::nativePath(SysEnvFilePath), u"ImageFolder",
                            QStringLiteral("ImgFdr") + QString::number(std::min(slot, 28)), QString());
    return folder.isEmpty() ? AppFolder() + ImageObject().TEMPSourcePath() : folder;
}

void fPictMast::SaveImportFolder(qint32 slot, const QString& folder) { cThumsPicture::SaveImageFolder({slot}, folder); }

// ---- the viewer ----

fPictMast::ViewerResult fPictMast::runViewer(bool open, qint32 slot, bool publish, qint32 member, bool edit, bool plan) {
    // Fills one request for both ways into the viewer: open picks a file for a slot, otherwise the
    // slot's image is shown. The caller chooses edit and plan; the property's number and class
    // come from m_request.
    dImageViewExRequest r;
    r.entry = open ? dImageViewExRequest::Entry::OpenDlg : dImageViewExRequest::Entry::ViewDlg;
    r.Owner = this;
    r.Edit = edit;
    r.Plan = plan;
    r.SystemDataFile = SysDatFilePath;
    // The property code is handed over for display only when BCodeMode is on; otherwise the viewer
    // gets an empty string.
    r.DispCode = ConfigSetting.BCodeMode != 0 ? m_request.Thums_BukkenCode : QString();
    r.Edition = QStringLiteral("C");
    r.Number = m_request.Thums_BukkenNo;
    r.ImgIndex = slot;
    r.Class = m_request.Thums_Bunrui;
    r.ImgUpload = publish;
    r.ImgMember = member;
    r.TempDirectory = AppEnv::nativePath(TempFolder);
    r.MailType = ConfigSetting.OutlookMode;
    if (open) {
        QString folder = AppEnv::nativePath(ImportFolderFor(slot));
        // The folder goes to the viewer with a closing slash: /data/img becomes /data/img/, and
        // one that already ends in a slash stays as it is.
        if (!folder.endsWith(u'/'))
            folder += u'/';
        r.InitDirectory = folder;
        r.OutputDirectory = folder;
        // The setting runs opposite to the flag: ShowAllFiles 0 gives AllowAllFiles true.
        r.AllowAllFiles = ShowAllFiles == 0;
    }
    ViewerResult result;
    // The callback writes into a local of this method, so it has to run before runViewer returns.
    // If it does not run, opened is not set here, which is why callers test opened before using
    // the other fields.
    r.Done = [&result](const dImageViewExResult& v) {
        result.opened = true;
        result.planRequested = v.PlanEditRequested;
        result.slot = v.ImgIndex;
        result.publish = v.ImgUpload;
        result.member = v.ImgMember;
        result.folder = v.Directory;
    };
    QWidget* window = nullptr;
    WindowRegistry::open(FeatureRequest{.menu = this, .syubetu = m_request.Thums_Syubetu}, r, window);
    return result;
}

// Adds an image in the next free place, drawn with the floor-plan program or opened from a file.
// The window is disabled throughout, so each way out has to enable it again.
void fPictMast::AddNewImage(bool drawPlan) {
    setEnabled(false);
    bool cancel = false;
    qint32 order = 0;
    try {
        order = NextImageOrder(cancel);
    } catch (const AppError& e) {
        MsgBox::show(QStringLiteral("Error : ") + QString::number(e.number()) + QStringLiteral("\r\n") + e.description(),
                     MsgBox::vbCritical, QString(), this);
        // A failed query is treated like a full category, so both leave through the one exit below
        // that enables the window. CurrentSlot and the flags are still untouched at that point.
        cancel = true;
    }
    if (cancel) {
        setEnabled(true);
        return;
    }
    const cImageObject& images = ImageObject();
    // Turns the display order into the slot number used for the files. The two differ: the third
    // plan, for example, is slot 11.
    const qint32 slot = images.PictureFolder(qint16(CurrentCategory), order).toInt();
    const bool publish = SlotPublishFlag(slot);
    const qint32 member = SlotMemberFlag(slot);
    CurrentSlot = slot;
    SkipChangeCheck = true;
    // Cleared even when a double-click had set it, so a save reported by the viewer during this
    // call does not ask for a refresh through RefreshAfterViewer.
    ViewerOpen = false;
    const qint32 number = m_request.Thums_BukkenNo;
    const qint32 cls = m_request.Thums_Bunrui;
    if (drawPlan) {
        bool usable = false;
        try {
            usable = PlanExists(number, slot, cls, publish, member);
        } catch (const AppError&) {
            // An error while looking for the program counts as the program not being usable: no
            // window is hidden and nothing is drawn.
            usable = false;
        }
        if (usable) {
            if (m_owner)
                m_owner->hide();
            hide();
            // Check returns true when the image is missing. The state is taken before the program
            // runs, so that a newly made file can be told from one that was there already.
            const bool wasMissing = images.Check(number, slot, cls, publishFlag(publish), member);
            cPlanRoomDraw& plan = PlanRoomDraw();
            plan.Delay = PlanDelay;
            if (plan.Run(this) == 0) {
                NormalizePlanImage(plan.ImagePath);
                // A record is written only if the image was missing before and exists now. If the
                // user leaves the program without saving, or the file existed earlier, no record
                // is added.
                if (!images.Check(number, slot, cls, publishFlag(publish), member) && wasMissing) {
                    try {
                        // The record comes first, then the thumbnail, then the calls to the owner.
                        // An AppError in the insert skips the rest, so the owner is not told of an
                        // image without a record.
                        ImageTable::PhotoData_DBTroku(number, publishFlag(publish), member, slot, Thums_EazyCommentSymbol);
                        AppendRegisteredThumb();
                        ownerDragDropAdd(CurrentCategory, true);
                        ownerGazouCode(number, slot, QStringLiteral("1"), QStringLiteral("間取保存-RoomDraw"), true);
                    } catch (const AppError& e) {
                        MsgBox::show(QStringLiteral("Error : ") + QString::number(e.number()) + QStringLiteral("\r\n")
                                         + e.description(),
                                     MsgBox::vbCritical, QString(), this);
                    }
                }
            }
            // The owner comes back visible but disabled, because this window is still the one in
            // use; it is shown after the owner.
            if (m_owner) {
                m_owner->show();
                m_owner->setEnabled(false);
            }
            show();
        }
    } else {
        const ViewerResult r = runViewer(true, slot, publish, member, true, false);
        // The folder is remembered for this slot only if the viewer reported back and named one,
        // so a cancelled dialog does not overwrite the setting with an empty value.
        if (r.opened && !r.folder.isEmpty())
            SaveImportFolder(slot, r.folder);
    }
    setEnabled(true);
    SkipChangeCheck = false;
    unsetCursor();
}

void fPictMast::NormalizePlanImage(const QString& path) { cPlanRoomDraw::NormalizeImage(path, this); }

// Shows a plan image in the viewer and, when the user asks there to edit the plan, runs the
// floor-plan program on it. It ends when the viewer closes without that request, when the paths
// cannot be set, or after a successful run; the thumbnails are reloaded in each case.
void fPictMast::PlanSlotLoop(qint32 slot) {
    const qint32 number = m_request.Thums_BukkenNo;
    const qint32 cls = m_request.Thums_Bunrui;
    const bool edit = m_request.MasterCallMode != 2;
    bool publish = SlotPublishFlag(slot);
    qint32 member = SlotMemberFlag(slot);
    for (;;) {
        const bool plan = edit && PlanRoomDraw().Tag == u"True";
        const ViewerResult r = runViewer(false, slot, publish, member, edit, plan);
        if (!r.opened || !r.planRequested)
            break;
        hide();
        // The user may have moved to another image or changed its flags in the viewer, so the loop
        // goes on with what the viewer returned, not with the slot double-clicked.
        slot = r.slot;
        publish = r.publish;
        member = r.member;
        try {
            // Called for its side effect: it points the shared program object at the files of the
            // slot just returned. The result is not needed.
            PlanExists(number, slot, cls, publish, member);
        } catch (const AppError&) {
            show();
            break;
        }
        const QString image = AppEnv::nativePath(ImageObject().ImagePath(number, slot, cls, publishFlag(publish), member));
        // The time stamp before the run shows whether the program saved anything. A missing file
        // gives an invalid time, so a file newly created also counts as changed.
        const QDateTime before = QFileInfo(image).lastModified();
        cPlanRoomDraw& program = PlanRoomDraw();
        program.Delay = PlanDelay;
        // A result other than 0 brings the viewer back for the same slot; 0 goes on to the image
        // and ends the loop.
        if (program.Run(this) != 0) {
            show();
            continue;
        }
        NormalizePlanImage(program.ImagePath);
        show();
        if (QFileInfo(image).lastModified() != before)
            EstForm_BukkenKoshi(slot, false);
        break;
    }
    ThumsMastRefresh(true);
}

void fPictMast::oThumbnail_DblClick() {
    const int row = m_listGrid->Row();
    // Row 0 is the heading, so image rows run from 1 to Rows() - 1. A double-click with no such
    // row selected is ignored.
    if (row < 1 || row >= m_listGrid->Rows())
        return;
    const qint32 slot = rowSlot(row);
    const bool publish = SlotPublishFlag(slot);
    const qint32 member = SlotMemberFlag(slot);
    ShowToolPage(0);
    WriteImageProperty();
    CurrentSlot = slot;
    const bool edit = m_request.MasterCallMode != 2;
    // Both flags must be set before the viewer opens, since UpdateGazouCode is called back while
    // it is open and sets RefreshAfterViewer only if ViewerOpen is true.
    ViewerOpen = true;
    RefreshAfterViewer = false;
    const bool exists = !ImageObject().Check(m_request.Thums_BukkenNo, slot, m_request.Thums_Bunrui,
                                             publishFlag(publish), member);
    if (exists) {
        // These are the four plan slots, plans 1 to 4 in that order. Only they go through the loop
        // that can start the floor-plan program, and that loop does its own reload.
        if (slot == 1 || slot == 2 || slot == 11 || slot == 12) {
            PlanSlotLoop(slot);
        } else {
            runViewer(false, slot, publish, member, edit, false);
            if (RefreshAfterViewer) {
                ThumsMastRefresh(true);
                RefreshAfterViewer = false;
            }
        }
    } else if (edit) {
        // a new image in the next free slot, not in the one double-clicked
        AddNewImage(false);
    }
    ReadImageProperty();
    ViewerOpen = false;
}

// ---- the thumbnails' menu ----

void fPictMast::buildThumbMenu() {
    // The menu is a child of the form and is found again by its object name in ShowThumbMenu,
    // which also decides by the names of the entries what to show. Renaming an entry here means
    // changing the tests there.
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("mnuDummy"));
    auto item = [this](QMenu* parent, const char* name, const QString& caption, std::function<void()> run) {
        QAction* a = parent->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        if (run)
            connect(a, &QAction::triggered, this, std::move(run));
        return a;
    };
    auto separator = [](QMenu* parent, const char* name) { parent->addSeparator()->setObjectName(QString::fromLatin1(name)); };
    item(menu, "mnu_Open", QStringLiteral("画像表示"), [this] {
        if (m_listGrid->Rows() > 1)
            oThumbnail_DblClick();
    });
    separator(menu, "Division");
    QMenu* select = menu->addMenu(QStringLiteral("選択"));
    select->menuAction()->setObjectName(QStringLiteral("mnu_Select"));
    item(select, "mnu_AllSelect", QStringLiteral("全選択/解除"), [this] { mnu_AllSelect_Click(); });
    item(select, "mnu_ReverseSelect", QStringLiteral("反転選択"), [this] { mnu_ReverseSelect_Click(); });
    separator(menu, "Division2");
    item(menu, "mnu_Input", QStringLiteral("画像登録"), [this] {
        ShowToolPage(0);
        WriteImageProperty();
        AddNewImage(false);
        ReadImageProperty();
        // CurrentSlot was set by AddNewImage to the new slot; after a cancelled registration it
        // still holds the earlier one.
        LoadThumbnails(IsOutsideDisplayRange(QString::number(CurrentSlot)));
    });
    separator(menu, "Division3");
    QMenu* del = menu->addMenu(QStringLiteral("削除"));
    del->menuAction()->setObjectName(QStringLiteral("mnu_Delete"));
    item(del, "mnu_CheckDelete", QStringLiteral("選択削除"), [this] { DeleteCheckedImages(); });
    // Goes through the tool bar's handler, so the menu and the bar share one path for deleting
    // everything.
    item(del, "mnu_AllDelete", QStringLiteral("全削除"), [this] { ssBar_ToolClick(QStringLiteral("ID_ALLDelete")); });
}

// Returns true when more than one image ends up selected. With a single image in the list,
// selecting all gives a count of 1, and the caller treats that as an ordinary single selection.
bool fPictMast::SelectAllOrNone() {
    m_thumbs->AllSelect();
    PictMastThumbClick(m_thumbs->selected());
    const bool several = m_thumbs->IsMultiSelectCount() > 1;
    if (several)
        SkipChangeCheck = false;
    return several;
}

bool fPictMast::ReverseSelection() {
    m_thumbs->ReverceSelect();
    PictMastThumbClick(m_thumbs->selected());
    return m_thumbs->IsMultiSelectCount() > 1;
}

void fPictMast::mnu_AllSelect_Click() {
    if (m_listGrid->Rows() < 2)
        return;
    // With several images selected there is no single one to describe, so the detail panel is
    // reset and the comment frame hidden. Otherwise the first row's details are shown and the
    // change check is skipped.
    if (SelectAllOrNone()) {
        ResetDetailPanel();
        ctl<QWidget>(QStringLiteral("frComment"))->setVisible(false);
        return;
    }
    ShowFirstRowDetails();
    SkipChangeCheck = true;
}

void fPictMast::mnu_ReverseSelect_Click() {
    if (m_listGrid->Rows() < 2)
        return;
    if (ReverseSelection()) {
        m_bar->setEnabled(QStringLiteral("ID_Open"), false);
        m_bar->setEnabled(QStringLiteral("ID_Plan"), false);
        ctl<QWidget>(QStringLiteral("frComment"))->setVisible(false);
        return;
    }
    m_bar->setEnabled(QStringLiteral("ID_Open"), true);
    m_bar->setEnabled(QStringLiteral("ID_Plan"), true);
    ShowFirstRowDetails();
}

void fPictMast::oThumbnail_MouseUp(int button, int shift, int x, int y) {
    Q_UNUSED(shift);
    Q_UNUSED(x);
    Q_UNUSED(y);
    // Mode 2 has no menu, as its entries register and delete images. The two -1 values make the
    // menu open at the mouse pointer, so x and y are not needed.
    if (button == 2 && m_request.MasterCallMode != 2)
        ShowThumbMenu(-1, -1);
}

void fPictMast::ShowThumbMenu(int x, int y) {
    auto* menu = findChild<QMenu*>(QStringLiteral("mnuDummy"));
    if (menu == nullptr)
        return;
    const int n = m_thumbs->IsMultiSelectCount();
    // Visibility is set anew for each top-level entry at every opening, which undoes what an
    // earlier selection had hidden. Nothing selected leaves registration only; several selected
    // hide the display entry and the separator below it, so the menu does not begin with a line.
    for (QAction* a : menu->actions()) {
        const QString name = a->objectName();
        if (n == 0)
            a->setVisible(name == u"mnu_Input");
        else if (n == 1)
            a->setVisible(true);
        else
            a->setVisible(name != u"mnu_Open" && name != u"Division");
    }
    menu->popup(x == -1 || y == -1 ? QCursor::pos() : mapToGlobal(QPoint(x, y)));
}

// ---- pages, tool panel, order dialog ----

void fPictMast::pbPage_Click(int index) {
    if (PageCount <= 1)
        return;
    const qint32 before = CurrentPage;
    // The target is kept within 1 to PageCount. On page 1 of 5, the back button gives max(1, 0) =
    // 1, which equals the old page, so the thumbnails are not loaded again.
    switch (index) {
    case 0: CurrentPage = 1; break;
    case 1: CurrentPage = std::max(1, CurrentPage - 1); break;
    case 2: CurrentPage = std::min(PageCount, CurrentPage + 1); break;
    case 3: CurrentPage = PageCount; break;
    default: return;
    }
    if (CurrentPage == before)
        return;
    LoadThumbnails(false);
    ctl<QLabel>(QStringLiteral("lblPage"))->setText(QString::number(CurrentPage) + QStringLiteral(" / ")
                                                     + QString::number(PageCount));
}

void fPictMast::pbToolsClose_Click() {
    if (m_tools != nullptr && m_tools->isVisible()) {
        m_tools->setVisible(false);
        // The panel shares the pane with the thumbnail list, so the pane is arranged again once
        // the panel is gone.
        ArrangeImagePane();
    }
}

void fPictMast::MoveImages() {
    // With one image or none there is no order to change.
    if (MaxOrder <= 1)
        return;
    fPictMoveRequest r;
    r.pictmove_BukkenNo = m_request.Thums_BukkenNo;
    r.pictmove_BukkenClass = m_request.Thums_Bunrui;
    r.pictmove_BukkenSyubetu = -1;
    r.pictmove_mode = qint16(CurrentCategory);
    r.Owner = this;
    bool moved = false;
    // As in runViewer, the callback writes to a local, so it must run before this method returns.
    // If it does not run, moved stays false and nothing is reloaded.
    r.Done = [&moved](bool m) { moved = m; };
    QWidget* window = nullptr;
    WindowRegistry::open(FeatureRequest{.menu = this, .syubetu = m_request.Thums_Syubetu}, r, window);
    if (!moved)
        return;
    LoadThumbnails(false);
    // The owner is told once for the whole move, with slot 1 and all set, not once for each image.
    ownerGazouCode(m_request.Thums_BukkenNo, 1, QStringLiteral("1"), QStringLiteral("画像移動"), true);
    ownerDragDropAdd(CurrentCategory, true);
}
