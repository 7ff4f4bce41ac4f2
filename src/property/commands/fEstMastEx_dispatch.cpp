// fEstMastEx: what a click on, or a file dropped onto, a box of the image strip opens.
//
// A box's Tag holds the time of the file it shows (empty: no file). A click counts
// only when the left button was pressed and released on the same box without leaving
// it (GazouClickFlags == 3). The viewers are modal and opened through the window
// registry with their request structs and this window as owner; they report stored or
// deleted files back through IImageOwner. While a viewer runs this window is disabled
// with the wait cursor; the closing steps always enable it again.
//
// The map tool writes the map image of slot 9 and a result file; its row in 画像マスタ
// is added only when missing, together with slot 9 of the presence code in one
// transaction, so a second run never gives a second row.

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QTimer>

#include "core/config/KtFile.h"
#include "core/accounts/IStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/config/cImageObject.h"
#include "core/os/cShellExecute.h"
#include "core/shellkt/OpenIfNone.h"
#include "image/ImageTable.h"
#include "image/movie/dMoviePlayRequest.h"
#include "image/viewer/dImageViewExRequest.h"
#include "map/fPAtlasMapsRequest.h"
#include "photo/cPlanRoomDraw.h"
#include "platform/controls/MouseInput.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/os/Launcher.h"
#include "platform/os/ProcessTable.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "property/register/fEstMastEx.h"
#include "settings/mShellKt_rank.h"
#include "sheet/edit/dDrawEditRequest.h"
#include "sheet/dDrawViewRequest.h"
#include "ui/WaitPointer.h"
#include "ui/WindowRegistry.h"

namespace {

// Turns mouse and drop events on the eleven image boxes into viewers, sheet editors, the movie
// window and the map tool. An event filter hands each event to the window with its box index;
// press and release collect bits in GazouClickFlags, and picGazou_Click goes on when both are
// there. stripTarget finds the image slot and its flags, which travel in the request structs, and
// results return through Done callbacks or pointers that are read right after the window closes.
// Click and drop both disable this window and leave the enabling to a scope guard. The map tool is
// a separate program that gets command-line arguments and answers with a text file.
QString& mapProgramName() {
    static QString name;
    return name;
}

// A folder as the viewers take it: native, ending in "/".
QString viewerFolder(const QString& folder) {
    // An empty folder must stay empty: with the slash added it would become "/", the root.
    if (folder.isEmpty())
        return folder;
    QString native = AppEnv::nativePath(folder);
    if (!native.endsWith(u'/'))
        native += u'/';
    return native;
}

QString withoutQuotes(QString text) { return text.remove(u'"'); }

// The strip's mouse and drop events, handed to the window's handlers by box index.
class StripEvents : public QObject {
public:
    // One filter object serves all the boxes. The window is its parent, so it lives as long as the
    // window it points to.
    explicit StripEvents(fEstMastEx* window) : QObject(window), m_window(window) {}

protected:
    // Press, release and the drag events end here with true, so the label itself does not see
    // them. Moves and leaves are reported to the window and then go on as usual.
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (MouseInput::refused(watched, e))
            return false;
        // watchImageStrip stores this number on each box. A widget without the property would read
        // as box 0.
        const int box = watched->property("stripBox").toInt();
        auto* pic = qobject_cast<QWidget*>(watched);
        switch (e->type()) {
        case QEvent::MouseMove:
            m_window->picGazou_MouseMove(box, static_cast<QMouseEvent*>(e)->position().toPoint());
            break;
        // The point (-1, -1) lies outside any box, so picGazou_MouseMove takes its leaving branch
        // and clears the click bits.
        case QEvent::Leave:
            // Leaving the box without a button held brings no move outside it.
            m_window->picGazou_MouseMove(box, QPoint(-1, -1));
            break;
        case QEvent::MouseButtonPress:
            m_window->picGazou_MouseDown(box, static_cast<QMouseEvent*>(e)->button());
            return true;
        case QEvent::MouseButtonRelease: {
            auto* m = static_cast<QMouseEvent*>(e);
            // Qt sends the release to the widget that got the press even when the pointer has left
            // it, so the position has to be tested.
            const bool inside = pic != nullptr && pic->rect().contains(m->position().toPoint());
            // The release has to be recorded before the click is tried: picGazou_Click needs both
            // bits and would otherwise see the press alone and drop the click.
            m_window->picGazou_MouseUp(box, m->button());
            if (inside && m->button() == Qt::LeftButton)
                m_window->picGazou_Click(box);
            return true;
        }
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // The slot's hidden focus box takes the focus while a file is dragged over it.
            if (auto* focus = m_window->ctl<QWidget>(u"txtDmyFocus"_qs, box); focus != nullptr && focus->isEnabled())
                focus->setFocus(Qt::MouseFocusReason);
            // QDragEnterEvent derives from QDragMoveEvent, so one cast fits both cases.
            auto* d = static_cast<QDragMoveEvent*>(e);
            if (m_window->picGazou_DragAccepted(box, d->mimeData()->urls())) {
                d->setDropAction(Qt::CopyAction);
                d->accept();
            } else {
                d->ignore();
            }
            return true;
        }
        case QEvent::Drop: {
            auto* d = static_cast<QDropEvent*>(e);
            const QList<QUrl> urls = d->mimeData()->hasUrls() ? d->mimeData()->urls() : QList<QUrl>();
            d->setDropAction(Qt::CopyAction);
            // The drop is answered before the handler runs, because the handler may keep a modal
            // window open for a long time.
            d->accept();
            m_window->picGazou_OLEDragDrop(box, urls);
            return true;
        }
        default:
            break;
        }
        return QObject::eventFilter(watched, e);
    }

private:
    fEstMastEx* m_window;
};

} // namespace

void fEstMastEx::setMapProgramName(const QString& nameOrPath) { mapProgramName() = nameOrPath; }

QString fEstMastEx::MapProgram() {
    return Launcher::findProgram(mapProgramName().isEmpty() ? QStringLiteral("q5_mapple") : mapProgramName());
}

// Prepares the boxes once for hover, click and drop. Boxes or focus holders that do not exist are
// passed over.
void fEstMastEx::watchImageStrip() {
    auto* events = new StripEvents(this);
    for (int i = 0; i <= 10; ++i) {
        QWidget* pic = ctl<QWidget>(u"picGazou"_qs, i);
        if (pic == nullptr)
            continue;
        pic->setProperty("stripBox", i);
        // Without tracking, Qt sends moves just while a button is held and the hover frame would
        // not appear.
        pic->setMouseTracking(true);
        pic->setAcceptDrops(true);
        pic->installEventFilter(events);
        if (auto* focus = ctl<QWidget>(u"txtDmyFocus"_qs, i)) {
            // The focus holder's own edit menu gives way to the strip's blank menu.
            focus->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(focus, &QWidget::customContextMenuRequested, this, [this, i, focus](const QPoint& at) {
                auto* menu = ctl<QMenu>(u"mnuDummy"_qs);
                if (menu == nullptr)
                    return;
                // The single menu entry is blank while the box can be used, and otherwise tells
                // the user to select a property. It is set at each request since the box may be
                // enabled or disabled in between.
                if (auto* item = menu->findChild<QAction*>(u"mnuDummy_Focus"_qs))
                    item->setText(ctl<QWidget>(u"picGazou"_qs, i)->isEnabled() ? QStringLiteral(" ")
                                                                              : QStringLiteral("(物件を選択してください)"));
                menu->popup(focus->mapToGlobal(at));
            });
        }
    }
}

// ---- hover, press, release ----

namespace {

void focusHolder(fEstMastEx* w, int index) {
    if (auto* focus = w->ctl<QWidget>(u"txtDmyFocus"_qs, index); focus != nullptr && focus->isEnabled())
        focus->setFocus(Qt::MouseFocusReason);
}

// The line width doubles as the hover state: picGazou_MouseMove reads 2 as "frame already drawn".
void boxLook(QLabel* pic, bool border, bool pressed) {
    if (pic == nullptr)
        return;
    pic->setLineWidth(border ? 2 : 1);
    pic->setFrameShadow(pressed ? QFrame::Sunken : QFrame::Plain);
}

} // namespace

void fEstMastEx::picGazou_MouseMove(int index, QPoint pos) {
    auto* pic = ctl<QLabel>(u"picGazou"_qs, index);
    if (pic == nullptr)
        return;
    if (pic->rect().contains(pos)) {
        pic->setCursor(Qt::PointingHandCursor);
        // Redraws just on entering, not at every move, and keeps a pressed box sunken.
        if (pic->lineWidth() != 2)
            boxLook(pic, true, pic->frameShadow() == QFrame::Sunken);
    } else {
        boxLook(pic, false, false);
        // Leaving cancels a click in progress. Press, drag out, drag back and release gives 0 | 2
        // = 2 instead of 3, and picGazou_Click ignores it.
        GazouClickFlags = 0;
        pic->unsetCursor();
    }
}

void fEstMastEx::picGazou_MouseDown(int index, Qt::MouseButton button) {
    if (button == Qt::LeftButton) {
        focusHolder(this, index);
        // Bit 1 stands for the press and bit 2 for the release; 1 | 2 = 3 is a full click.
        GazouClickFlags = qint16(GazouClickFlags | 1);
        boxLook(ctl<QLabel>(u"picGazou"_qs, index), true, true);
        return;
    }
    // Any button other than the left opens the image menu, except in call type 2, where images
    // cannot be edited.
    if (m_masterCallType != 2)
        if (auto* menu = ctl<QMenu>(u"mnuGazou"_qs))
            menu->popup(QCursor::pos());
}

void fEstMastEx::picGazou_MouseUp(int index, Qt::MouseButton button) {
    if (button == Qt::LeftButton) {
        focusHolder(this, index);
        GazouClickFlags = qint16(GazouClickFlags | 2);
    }
    // Takes the frame away after any button; the next move inside the box draws the hover frame
    // again.
    boxLook(ctl<QLabel>(u"picGazou"_qs, index), false, false);
}

// ---- slot and flags of a box ----

fEstMastEx::StripTarget fEstMastEx::stripTarget(int box) const {
    // Answers which image slot a box stands for now and which publish and member flags go with it.
    // It reads the Old tables, which the publication switches do not change, so a switch pressed
    // but not yet saved does not alter the result.
    StripTarget t;
    t.slot = StripSlot(box);
    if (box == 1 || box == 2) {
        const int page = VbControl::tag(ctl<QWidget>(u"pbMadoriSlide"_qs, 0)).trimmed().toInt();
        // The page number in the slide button's Tag selects a pair of entries: page 1, box 2 gives
        // 1 * 2 + 2 - 1 = 3. An empty Tag reads as page 0, and max() keeps a negative page from
        // becoming a huge size_t.
        const size_t e = size_t(std::max(page, 0) * 2 + box - 1);
        const ImageFlag f = e < MadoriFlagsOld.size() ? MadoriFlagsOld[e] : ImageFlag{};
        t.upload = f.publish;
        t.member = f.member ? 1 : 0;
    } else if (box >= 4 && box <= 8) {
        const int page = VbControl::tag(ctl<QWidget>(u"pbPicSlide"_qs, 0)).trimmed().toInt();
        // Five entries a page: page 2, box 6 gives 2 * 5 + 6 - 4 = 12. An entry beyond the table
        // takes ImageFlagDefault, where the plan boxes above take an empty ImageFlag.
        const size_t e = size_t(std::max(page, 0) * 5 + box - 4);
        const ImageFlag f = e < PhotoFlagsOld.size() ? PhotoFlagsOld[e] : ImageFlagDefault;
        t.upload = f.publish;
        t.member = f.member ? 1 : 0;
    } else if (box == 10) {
        t.upload = SingleFlagOld.publish;
        t.member = SingleFlagOld.member ? 1 : 0;
    } else {
        // Boxes 0, 3 and 9 have no flag entry of their own and follow the property: published with
        // HpKoukai, member-only with option 2.
        t.upload = HpKoukai != 0;
        t.member = KoukaiOption == 2 ? 1 : 0;
    }
    return t;
}

dImageViewExRequest fEstMastEx::stripViewerRequest(const QString& file, const QString& dispCode, qint32 number, int cls,
                                                   const StripTarget& t, const QString& folder) {
    // Fills the fields common to click and drop. The entry point and the settings that differ,
    // such as AllowAllFiles, are left to the caller.
    dImageViewExRequest r;
    r.Owner = this;
    r.FileName = file;
    r.SystemDataFile = SysDatPath;
    r.DispCode = dispCode;
    r.Symbol = -1;
    r.Number = number;
    r.ImgIndex = t.slot;
    r.Class = cls;
    r.ImgUpload = t.upload;
    r.ImgMember = t.member;
    r.TempDirectory = viewerFolder(TempFolder);
    r.MailType = ConfigSetting.OutlookMode;
    r.InitDirectory = viewerFolder(folder);
    r.OutputDirectory = viewerFolder(folder);
    return r;
}


// ---- the click ----

void fEstMastEx::picGazou_Click(int index) {
    focusHolder(this, index);
    // Accepts a click just when press and release both came without leaving the box. The bits are
    // cleared on either path, so the next click starts from 0.
    if (GazouClickFlags != 3) {
        GazouClickFlags = 0;
        return;
    }
    GazouClickFlags = 0;
    if (index < 0 || index > 10)
        return;
    if (ctl<VbTextBox>(u"txtBukkenNo"_qs)->text().trimmed().isEmpty()) {
        MsgBox::show(QStringLiteral("物件番号が未設定です！！"), MsgBox::vbCritical | MsgBox::vbOKOnly,
                     QStringLiteral("画像呼出"), this);
        return;
    }
    const qint32 number = GetBukkenNo();
    // The class comes from the combo's Tag and not from the entry chosen in it, which the user may
    // have changed without saving.
    const int cls = VbControl::tag(ctl<QWidget>(u"cobClass"_qs)).trimmed().toInt();
    StripTarget t = stripTarget(index);
    cImageObject& images = ImageObject();
    images.setSymbolIndex(-1);
    // When this returns true the click is finished; it stands before the window is disabled, so
    // there is nothing to undo.
    if (index == 10 && images.IsGoPanoHTML(number, cls, publishFlag(t.upload), t.member))
        return;
    // The viewer and movie windows may replace this folder; the closing steps below store what it
    // holds at the end.
    QString folder = ImageFolderRead(t.slot);
    // Call type 2 and register state 3 can view images but not add or change them.
    const bool edit = m_masterCallType != 2 && RegisterState != 3;
    const bool hasFile = !VbControl::tag(ctl<QWidget>(u"picGazou"_qs, index)).isEmpty();

    setCursor(Qt::WaitCursor);
    setEnabled(false);
    bool closing = true;
    // Runs on every way out of the method, exceptions included. Setting closing to false skips the
    // folder and show() but not the enabling, without which the window would stay dead.
    const auto closingSteps = qScopeGuard([&] {
        if (closing) {
            if (!folder.isEmpty())
                ImageFolderWrite(index, folder);
            // The map branch hides and shows the window on its own, so box 9 is left out here.
            if (index != 9)
                show();
        }
        setEnabled(true);
        unsetCursor();
    });

    const QString dispCode =
        ConfigSetting.BCodeMode == 0 ? QString() : VbControl::tag(ctl<QWidget>(u"txtBukkenCode"_qs));
    // Opens the image viewer and gives its result, or no value when the viewer closed without
    // calling Done. It takes t and folder by reference, so the plan loop below can move to another
    // slot and call it again.
    auto viewer = [&](dImageViewExRequest::Entry entry, const QString& file, bool plan) {
        dImageViewExRequest r = stripViewerRequest(file, dispCode, number, cls, t, folder);
        r.entry = entry;
        r.Edit = edit;
        r.Plan = plan;
        r.EazyCommentSymbol = index == 9 ? 0 : m_syubetu;
        // Files of any type are offered just when choosing a file, not for the map box, and with
        // ImageAllFiles at 0.
        r.AllowAllFiles = index != 9 && entry == dImageViewExRequest::Entry::OpenDlg && ImageAllFiles == 0;
        dImageViewExResult result;
        bool done = false;
        r.Done = [&](const dImageViewExResult& res) {
            result = res;
            done = true;
        };
        QWidget* window = nullptr;
        WindowRegistry::open(FeatureRequest{.menu = this, .syubetu = m_syubetu}, r, window);
        // The folder is remembered after choosing a file; merely viewing an image leaves it alone.
        if (done && entry == dImageViewExRequest::Entry::OpenDlg)
            folder = result.Directory;
        return done ? std::optional<dImageViewExResult>(result) : std::nullopt;
    };
    auto movie = [&](dMoviePlayRequest::Mode mode, const QString& file) {
        dMoviePlayRequest r;
        r.mode = mode;
        r.DispCode = dispCode;
        r.Symbol = -1;
        r.Number = number;
        r.Class = cls;
        r.ImgUpload = publishFlag(t.upload);
        r.ImgMember = t.member == 1 ? 1 : 0;
        if (mode == dMoviePlayRequest::Mode::Open) {
            r.InitPath = viewerFolder(folder);
            r.FileName = file;
            // The movie window gets the address of folder, so a folder it writes there reaches the
            // closing steps.
            r.InitPathResult = &folder;
        }
        r.Edit = edit;
        r.Owner = this;
        QWidget* window = nullptr;
        WindowRegistry::open(FeatureRequest{.menu = this, .syubetu = m_syubetu}, r, window);
    };

    using E = dImageViewExRequest::Entry;
    switch (index) {
    case 0:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
        // An existing file is shown. An empty box offers the file choice when editing is possible
        // and otherwise does nothing.
        if (hasFile)
            viewer(E::ViewDlg, QString(), false);
        else if (edit)
            viewer(E::OpenDlg, QString(), false);
        break;
    case 1:
    case 2:
        if (!hasFile) {
            if (edit)
                viewer(E::OpenDlg, QString(), false);
            break;
        }
        // The strip's timer rests while viewer and drawing program take turns; every break of the
        // loop leads to the restart below it.
        StripTimerStop();
        // Viewer and drawing program alternate. Closing the viewer without asking for an edit ends
        // the loop, and so does a successful drawing; when the program cannot be used, the window
        // is shown again and the viewer reopens.
        for (;;) {
            const bool plan = edit && PlanRoomDraw().Tag == u"True";
            const std::optional<dImageViewExResult> r = viewer(E::ViewDlg, QString(), plan);
            if (!r || !r->PlanEditRequested)
                break;
            // The user may have moved to the other plan slot in the viewer.
            hide();
            t.slot = r->ImgIndex;
            t.upload = r->ImgUpload;
            t.member = r->ImgMember;
            bool usable = false;
            try {
                usable = PlanExists(number, t.slot, cls, t.upload, t.member);
            } catch (const AppError&) {
                usable = false;
            }
            // Has to be taken before the program runs: PlanDrawFinish compares it with the state
            // afterwards to tell a new image from a changed one.
            const bool missing = images.Check(number, t.slot, cls, publishFlag(t.upload), t.member);
            cPlanRoomDraw& program = PlanRoomDraw();
            program.Delay = PlanDelay;
            // Run() is not reached for a plan that is not usable, and 0 is its success value.
            if (usable && program.Run(this) == 0) {
                PlanDrawFinish(number, t.slot, cls, t.upload, t.member, missing, index);
                break;
            }
            show();
        }
        StripTimerStart();
        break;
    case 3: {
        // The program's hourglass while the change check runs (the box shows the normal
        // pointer); the sheet windows open with the normal pointer again.
        WaitPointer checking;
        if (CheckModified(RegisterState) == -1) {
            const int answer = MsgBox::show(
                QStringLiteral("物件情報が変更されています。\r\nこのまま操作を続行すると変更した情報は図面に反映されません。"
                               "\r\n\r\n操作を中止する場合は「いいえ」をクリックしてください。"),
                MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2, QStringLiteral("変更内容未登録"),
                this);
            if (answer != MsgBox::vbYes) {
                // The user chose not to go on, so the closing steps just enable the window and
                // reset the pointer.
                closing = false;
                return;
            }
        }
        checking.release();
        const SettingsFile cfg(SysCfgPath);
        // Shows the sheet and returns the viewer's answer; anything but 0 asks for the editor. The
        // answer starts at 0, so a viewer that reports nothing ends the loops below.
        auto sheetView = [&](int style, int type) {
            dDrawViewRequest v;
            v.DispCode = dispCode;
            v.Symbol = -1;
            v.Number = number;
            v.Class = cls;
            // The deadline is today plus the configured number of days, 21 by default: 2025/03/01
            // gives 2025/03/22.
            v.DeadlineDate = Clock::today()
                                 .addDays(cfg.readInteger(QStringLiteral("Printer"), QStringLiteral("DeadLine"), 21))
                                 .toString(QStringLiteral("yyyy/MM/dd"));
            v.SystemFile = SysCfgPath;
            v.ColorFile = SysInfPath;
            v.SearchSettingFile = SysDatPath;
            v.MailType = ConfigSetting.OutlookMode;
            v.PhotoSave = false;
            v.Style = style;
            v.Type = type;
            v.Owner = this;
            int result = 0;
            v.Done = [&result](int r) { result = r; };
            QWidget* window = nullptr;
            WindowRegistry::open(FeatureRequest{.menu = this, .syubetu = m_syubetu}, v, window);
            return result;
        };
        // 0 saved, -1 closed without saving (the editor's SaveReturn is false after a save)
        auto sheetEdit = [&](bool relocate) {
            dDrawEditRequest e;
            e.EditMode = 0;
            e.DispCode = dispCode;
            e.Symbol = -1;
            e.Number = number;
            e.Class = cls;
            // The publish flags are handed over as -1 and 0, the member values as they are.
            for (const bool on : GetKoukaiFlagsOld())
                e.ImgUpload.append(on ? -1 : 0);
            for (const qint32 on : GetGazouKoukaiFlagsOld())
                e.ImgMember.append(on);
            e.SystemFile = SysCfgPath;
            e.ColorFile = SysInfPath;
            e.PhotoSave = true;
            // Points at a member of this window, so what the editor stores there is still known at
            // the next opening.
            e.KeepAspect = &DrawEditKeepAspect;
            e.Relocate = relocate;
            e.Owner = this;
            // Starts as true, so an editor that closes without reporting counts as not saved.
            bool unsaved = true;
            e.SaveReturn = &unsaved;
            QWidget* window = nullptr;
            WindowRegistry::open(FeatureRequest{.menu = this, .syubetu = m_syubetu}, e, window);
            return unsaved ? -1 : 0;
        };
        auto* drawView = ctl<QAbstractButton>(u"rbnDrawView"_qs);
        if (hasFile) {
            const int type = drawView != nullptr && drawView->isChecked() ? 1 : 0;
            // The editor's result is not used here: with a sheet already stored, the viewer comes
            // back whether or not the edit was saved. Style 2 replaces 0 when nothing may be
            // edited.
            while (sheetView(edit ? 0 : 2, type) != 0)
                sheetEdit(true);
        } else if (edit) {
            bool relocate = false;
            // Without a sheet the editor comes first. Closing it unsaved ends the loop; after a
            // save the sheet is shown, and if the viewer asks for another edit the editor opens
            // again with relocate set, since a sheet now exists.
            for (;;) {
                if (sheetEdit(relocate) == -1)
                    break;
                if (sheetView(0, 0) == 0)
                    break;
                relocate = true;
            }
        }
        // Drops the file time noted before the sheet windows ran.
        VbControl::setTag(ctl<QWidget>(u"picGazou"_qs, 3), QString());
        // The sheet windows may have changed the drawing settings.
        KtFile::ReadDrawSettings(SysInfPath);
        break;
    }
    case 9: {
        // The code chooses between three ways: empty means a plain image file through the viewer,
        // "MAPPLE" the external map tool, and any other value the map window.
        const QString mapCode = SettingsFile(SysEnvPath).readText(QStringLiteral("MAP"), QStringLiteral("エリア")).trimmed();
        // The map window of the other map products: modeless, it calls back through IMapOwner.
        const auto mapWindow = [&] {
            auto text = [this](const char16_t* name) { return ctl<VbTextBox>(QString::fromUtf16(name))->text().trimmed(); };
            fPAtlasMapsRequest r;
            r.Edition = QString();
            r.Symbol = -1;
            r.EstNumber = number;
            r.EstCode = dispCode;
            r.EstName = text(u"txtBukken");
            r.EstAddress1 = text(u"txtAddress1");
            r.EstAddress2 = text(u"txtAddress2");
            r.EstClass = cls;
            r.ImgIndex = 9;
            r.ImgUpload = t.upload;
            r.ImgMember = t.member;
            r.TempDirectory = viewerFolder(TempFolder);
            r.OutputDirectory = viewerFolder(folder);
            r.MailType = ConfigSetting.OutlookMode;
            r.GMapKaiin = GoogleMapKaiin();
            r.BukkenKokai = GetKoukaiOption();
            r.ProductCode = mapCode;
            r.Mode = 0;
            QWidget* window = nullptr;
            WindowRegistry::open(FeatureRequest{.menu = this, .syubetu = m_syubetu}, r, window);
        };
        const QString mapPath = AppEnv::nativePath(images.ImagePath(number, 9, cls, publishFlag(t.upload), t.member));
        if (hasFile) {
            // Without a map product, or without the right to edit, a stored map can just be
            // viewed, so nothing is asked.
            if (mapCode.isEmpty() || !edit) {
                viewer(E::ViewDlg, QString(), false);
                break;
            }
            const int answer = MsgBox::show(QStringLiteral("地図画像が登録されていますが、地図アプリを起動しますか？"),
                                            MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2,
                                            QStringLiteral("確認"), this);
            if (answer != MsgBox::vbYes) {
                viewer(E::ViewDlg, QString(), false);
                break;
            }
            if (mapCode != u"MAPPLE") {
                mapWindow();
                break;
            }
            // The file time is noted before the tool runs. The viewer opens afterwards just if the
            // time differs, that is, if the tool wrote a new image.
            const QDateTime before = QFileInfo(mapPath).lastModified();
            if (!MapProgramRun())
                break;
            if (QFileInfo(mapPath).lastModified() != before)
                viewer(E::ViewDlg, QString(), false);
            if (m_masterCallType == 0)
                HenshubiUpdate(false);
        } else if (edit) {
            if (mapCode.isEmpty()) {
                viewer(E::OpenDlg, QString(), false);
                // The closing steps leave box 9 out, so the window is brought back here.
                show();
            } else if (mapCode == u"MAPPLE") {
                if (!MapProgramRun())
                    break;
                // The user may leave the tool without making a map. The image row is added, and
                // the viewer opened, just when there is a file.
                if (QFileInfo::exists(mapPath)) {
                    MapImageRegister(number, cls);
                    viewer(E::ViewDlg, QString(), false);
                }
                if (m_masterCallType == 0)
                    HenshubiUpdate(false);
            } else {
                mapWindow();
            }
        }
        break;
    }
    case 10:
        if (hasFile) {
            movie(dMoviePlayRequest::Mode::View, QString());
        } else if (edit) {
            const QString file = MovieFileSelect(folder);
            // An empty name means no file was chosen, and no window opens.
            if (!file.isEmpty())
                movie(dMoviePlayRequest::Mode::Open, file);
        }
        break;
    default:
        break;
    }
}

// Takes over the result of the drawing program. The image row and the presence code are written
// just when the slot had no image before the run and has one now, so editing an existing plan adds
// no second row.
void fEstMastEx::PlanDrawFinish(qint32 number, int slot, int cls, bool upload, qint32 member, bool wasMissing, int box) {
    cImageObject& images = ImageObject();
    // The conversion comes first because the check below looks for the image it produces.
    PlanImageConvert(PlanRoomDraw().ImagePath);
    try {
        if (!images.Check(number, slot, cls, publishFlag(upload), member) && wasMissing) {
            ImageTable::PhotoData_EasyCommentSet();
            ImageTable::PhotoData_DBTroku(number, publishFlag(upload), member, slot, m_syubetu);
            UpdateGazouCode(number, slot, cls, QStringLiteral("1"), QStringLiteral("間取保存-RoomDraw"), false);
        }
    } catch (const AppError& e) {
        MsgBox::show(QString::number(e.number()) + QStringLiteral("\r\n") + e.description(), MsgBox::vbCritical, QString(),
                     this);
    }
    // Also done after an error above, so the box does not keep the file time from before the
    // drawing.
    VbControl::setTag(ctl<QWidget>(u"picGazou"_qs, box), QString());
}

// ---- the map tool ----

QStringList fEstMastEx::MapProgramArguments() const {
    auto text = [this](const char16_t* name) { return ctl<VbTextBox>(QString::fromUtf16(name))->text(); };
    const int useMap = SettingsFile(SettingsPaths::systemFile(QStringLiteral("SysHp.ini")))
                           .readInteger(QStringLiteral("HomePage"), QStringLiteral("UseGoogleMap"), 0);
    const qint32 number = GetBukkenNo();
    // A number of 0 or less is sent as a bare "/sn:". Free text loses its double quotes, which
    // could otherwise be taken as the end of a quoted argument.
    return {QStringLiteral("/sn:") + (number > 0 ? QString::number(number) : QString()),
            QStringLiteral("/sc:") + withoutQuotes(text(u"txtBukkenCode")),
            QStringLiteral("/na:") + withoutQuotes(text(u"txtBukken")),
            QStringLiteral("/a1:") + withoutQuotes(text(u"txtAddress1")),
            QStringLiteral("/a2:") + withoutQuotes(text(u"txtAddress2")),
            QStringLiteral("/gm:") + QString::number(useMap != 0 ? 1 : 0),
            QStringLiteral("/fn:0"),
            QStringLiteral("/so:") + (StoreContext().CheckBukkenOnlyAuthority() ? u'1' : u'0'),
            QStringLiteral("/nm:") + StoreContext().SelectNumber(),
            QStringLiteral("/un:") + WindowsUserName(),
            QStringLiteral("/us:") + QString::number(ConfigSetting.BCodeMode),
            QStringLiteral("/sp:") + QString::number(KoukaiOptionShown),
            QStringLiteral("/pm:") + (GoogleMapKaiin() ? u'1' : u'0')};
}

// Returns false when the program cannot be found, and true in the other cases, even if no map was
// made. Callers therefore look at the image file themselves.
bool fEstMastEx::MapProgramRun() {
    const QString program = MapProgram();
    if (program.isEmpty()) {
        MsgBox::show(cShellExecute::errorText(2) + QStringLiteral("\r\nq5_mapple"), MsgBox::vbExclamation,
                     QStringLiteral("地図"), this);
        return false;
    }
    const QStringList args = MapProgramArguments();
    hide();
    const qint64 pid = Launcher::instance().startProgram(program, args, QFileInfo(program).absolutePath());
    // Events go on being handled while the tool runs, and the result file is read after its exit,
    // when it is complete. Without a process number there is nothing to wait for.
    if (pid > 0)
        ProcessTable::waitForExitInEventLoop(pid, 200, true);
    MapResultRead();
    show();
    return true;
}

QString fEstMastEx::MapResultFile() const {
    // The name joins the Windows user and the property number: user "user" with property 120 gives
    // "user120.txt" in the program folder, so two users or two properties do not share a result.
    return AppEnv::nativePath(AppFolder() + WindowsUserName() + QString::number(GetBukkenNo()) + QStringLiteral(".txt"));
}

namespace {

// The fields of a comma-separated file as sequential input reads them: quoted or not,
// separated by commas and line ends; blanks around a field are dropped.
QStringList inputFields(const QString& text) {
    QStringList fields;
    int i = 0;
    const int n = int(text.size());
    while (i < n) {
        while (i < n && (text[i] == u' ' || text[i] == u'\t'))
            ++i;
        if (i >= n)
            break;
        QString field;
        if (text[i] == u'"') {
            const int close = int(text.indexOf(u'"', i + 1));
            // With no closing quote the field runs to the end of the text, and the loop then ends.
            field = text.mid(i + 1, close < 0 ? -1 : close - i - 1);
            i = close < 0 ? n : close + 1;
            // Whatever stands between a closing quote and the next separator is dropped.
            while (i < n && text[i] != u',' && text[i] != u'\n')
                ++i;
        } else {
            int end = i;
            while (end < n && text[end] != u',' && text[end] != u'\n' && text[end] != u'\r')
                ++end;
            field = text.mid(i, end - i);
            i = end;
        }
        fields << field.trimmed();
        // A carriage return and the line feed after it count as one separator; further line ends
        // are skipped below, so blank lines add no empty fields.
        if (i < n && text[i] == u'\r')
            ++i;
        if (i < n && (text[i] == u',' || text[i] == u'\n'))
            ++i;
        while (i < n && (text[i] == u'\r' || text[i] == u'\n'))
            ++i;
    }
    return fields;
}

} // namespace

// Takes over the tool's last answer: the two Google map settings and the lists to refill.
void fEstMastEx::MapResultRead() {
    const QString path = MapResultFile();
    // No result file means that there is no map setting to take over: both settings go off and the
    // map image is refreshed.
    if (!QFileInfo::exists(path)) {
        setGoogleMap(false);
        setGoogleMapKaiin(false);
        MapImageRefresh();
        return;
    }
    QStringList fields;
    {
        // The inner block closes the file before it is removed; Windows refuses to delete a file
        // that is still open in the usual way.
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            fields = inputFields(QString::fromLocal8Bit(file.readAll()));
    }
    // The result is spent once read, whatever it held.
    QFile::remove(path);
    // An incomplete answer leaves the settings as they were.
    if (fields.size() < 4)
        return;
    // The file may hold several answers of four fields, and the last complete one counts. With 9
    // fields, 9 / 4 = 2 and (2 - 1) * 4 = 4, so fields 4 to 7 are taken and the ninth is ignored.
    const QStringList last = fields.mid((fields.size() / 4 - 1) * 4, 4);
    try {
        // "2" means a map for members, "1" a map for everyone, and any other value no map.
        if (last[0] == u"2") {
            setGoogleMap(true);
            setGoogleMapKaiin(true);
        } else if (last[0] == u"1") {
            setGoogleMap(true);
            setGoogleMapKaiin(false);
        } else {
            setGoogleMap(false);
            setGoogleMapKaiin(false);
            MapImageRefresh();
        }
        // The second to fourth fields belong to these lists in this order; "1" says that the list
        // is to be filled again from the database.
        const QList<std::pair<QString, int>> lists = {
            {u"cobGakku(0)"_qs, 13}, {u"cobGakku(1)"_qs, 14}, {u"cobBusStpNm"_qs, 31}};
        for (int k = 0; k < 3; ++k) {
            if (last[k + 1] != u"1")
                continue;
            if (auto* combo = ctl<QComboBox>(lists[k].first)) {
                ldb::Database db = windowDatabase();
                OpenIfNone own(db);
                mShellKt::FillRankCombo(combo, lists[k].second, db);
            }
        }
        // the strip redraws the map box's marks
        stripCaption(9, !VbControl::tag(ctl<QWidget>(u"picGazou"_qs, 9)).isEmpty());
    } catch (const std::exception&) {
        // a result that cannot be taken changes nothing more
    }
}

bool fEstMastEx::MapImageRegister(qint32 number, int cls) {
    // The class decides which table holds the property: 0 is T_取扱物件, any other class T_不要物件.
    const QString table = cls == 0 ? QStringLiteral("T_取扱物件") : QStringLiteral("T_不要物件");
    try {
        ldb::Database db = windowDatabase();
        OpenIfNone own(db);
        // The image row and the presence code belong together: an error in either leaves the
        // method before the commit.
        ldb::Transaction tx(db);
        ldb::Recordset rows = db.openRecordset(
            QStringLiteral("SELECT 物件番号 FROM 画像マスタ WHERE 物件番号=? AND 種類=4 AND 表示順=1"),
            ldb::RecordsetKind::Snapshot, 0, {number});
        const bool present = !rows.eof();
        rows.close();
        if (!present)
            db.execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開, コメント, 簡易コメント) "
                                      "VALUES (?, 4, 1, 0, 0, '', '')"),
                       {number});
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 画像有無コード FROM ") + table
                                                 + QStringLiteral(" WHERE 物件番号=?"),
                                             ldb::RecordsetKind::Snapshot, 0, {number});
        if (!rs.eof()) {
            // The text is copied out before the recordset is closed, and the update runs after
            // that.
            QString code = rs[u"画像有無コード"].text();
            rs.close();
            // Position 9, counted from 0, belongs to the map slot, so the code needs at least ten
            // characters: "11" is filled up to "1100000000" and becomes "1100000001". A longer
            // code keeps its length.
            if (code.size() < 10)
                code = code.leftJustified(10, u'0');
            code[9] = u'1';
            db.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET 画像有無コード=? WHERE 物件番号=?"),
                       {code, number});
        } else {
            rs.close();
        }
        tx.commit();
        return true;
    } catch (const AppError&) {
        return false; // the viewer opens all the same
    }
}

// ---- drops ----

namespace {

// Links to web pages and other addresses that are no files on this computer are left out.
QStringList localFiles(const QList<QUrl>& urls) {
    QStringList files;
    for (const QUrl& u : urls)
        if (u.isLocalFile())
            files << u.toLocalFile();
    return files;
}

} // namespace

// Asked again at every move of a drag, so it just answers and changes nothing. It takes exactly
// one local file, on a window that can edit, and leaves the test of the file itself to
// DropFileCheck, where 0 means accepted.
bool fEstMastEx::picGazou_DragAccepted(int index, const QList<QUrl>& urls) const {
    if (index < 0 || index > 10 || urls.size() != 1 || !urls.front().isLocalFile())
        return false;
    if (ReadResult != 0 || m_masterCallType == 2 || RegisterState == 3)
        return false;
    return DropFileCheck(index, urls.front().toLocalFile()) == 0;
}

void fEstMastEx::picGazou_OLEDragDrop(int index, const QList<QUrl>& urls) {
    focusHolder(this, index);
    const QStringList files = localFiles(urls);
    // The filter calls this method for every drop, so the conditions are tested here again and do
    // not rest on picGazou_DragAccepted.
    if (files.isEmpty() || index < 0 || index > 10)
        return;
    const qint32 number = GetBukkenNo();
    const int cls = VbControl::tag(ctl<QWidget>(u"cobClass"_qs)).trimmed().toInt();
    const StripTarget t = stripTarget(index);
    cImageObject& images = ImageObject();
    images.setSymbolIndex(-1);
    if (index == 10 && images.IsGoPanoHTML(number, cls, publishFlag(t.upload), t.member))
        return;
    QString folder = ImageFolderRead(t.slot);
    auto* pic = ctl<QLabel>(u"picGazou"_qs, index);
    const bool hasFile = !VbControl::tag(pic).isEmpty();
    setCursor(Qt::WaitCursor);
    setEnabled(false);
    bool closing = true;
    // Works like the closing steps of the click, but also takes the frame off the box and makes no
    // exception for box 9.
    const auto closingSteps = qScopeGuard([&] {
        if (closing) {
            if (!folder.isEmpty())
                ImageFolderWrite(index, folder);
            boxLook(pic, false, false);
            show();
        }
        setEnabled(true);
        unsetCursor();
    });
    const QString file = files.front();
    // Leaving here is fine although the window is already disabled, because the guard enables it
    // again.
    if (DropFileCheck(index, file) != 0)
        return;
    const QString dispCode =
        ConfigSetting.BCodeMode == 0 ? QString() : VbControl::tag(ctl<QWidget>(u"txtBukkenCode"_qs));
    if (index == 10) {
        if (m_masterCallType == 2)
            return;
        if (hasFile
            && MsgBox::show(QStringLiteral("既に動画が存在します。よろしいですか？"),
                            MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2, QStringLiteral("動画登録"),
                            this)
                   != MsgBox::vbYes) {
            // Refusing the replacement changes nothing, so the folder is not stored either.
            closing = false;
            return;
        }
        dMoviePlayRequest r;
        r.mode = dMoviePlayRequest::Mode::Open;
        r.DispCode = dispCode;
        r.Symbol = -1;
        r.Number = number;
        r.Class = cls;
        r.ImgUpload = publishFlag(t.upload);
        r.ImgMember = t.member == 1 ? 1 : 0;
        r.InitPath = viewerFolder(folder);
        r.FileName = file;
        r.Owner = this;
        r.InitPathResult = &folder;
        QWidget* window = nullptr;
        WindowRegistry::open(FeatureRequest{.menu = this, .syubetu = m_syubetu}, r, window);
        return;
    }
    if (m_masterCallType == 2 || RegisterState == 3)
        return;
    if (hasFile
        && MsgBox::show(QStringLiteral("既に画像が存在します。よろしいですか？"),
                        MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2, QStringLiteral("画像登録"), this)
               != MsgBox::vbYes) {
        closing = false;
        return;
    }
    if (index == 1 || index == 2) {
        // Asked for the dropped-on box itself, not for the box the strip looked at last.
        bool drawn = false;
        try {
            // True when the slot has both a plan of the drawing program and its image. A dropped
            // picture would then end the editing of that plan, so the user is asked a second time.
            drawn = PlanExists(number, t.slot, cls, t.upload, t.member)
                    && !images.Check(number, t.slot, cls, publishFlag(t.upload), t.member);
        } catch (const AppError&) {
            drawn = false;
        }
        if (drawn
            && MsgBox::show(QStringLiteral("既に登録されている画像はルームドローで作成されたファイルです。\r\n"
                                           "新しい画像を上書きするとルームドローでの編集はできなくなります。\r\n\r\n"
                                           "よろしいですか？"),
                            MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                            QStringLiteral("上書き確認"), this)
                   != MsgBox::vbYes) {
            closing = false;
            return;
        }
    }
    // The dropped file goes in as the file name, where a click passes an empty one and lets the
    // user choose.
    dImageViewExRequest r = stripViewerRequest(file, dispCode, number, cls, t, folder);
    r.entry = dImageViewExRequest::Entry::OpenDlg;
    r.EazyCommentSymbol = m_syubetu;
    r.AllowAllFiles = ImageAllFiles == 0;
    // Hands the viewer's last folder to the closing steps, which store it for the box.
    r.Done = [&folder](const dImageViewExResult& res) { folder = res.Directory; };
    QWidget* window = nullptr;
    WindowRegistry::open(FeatureRequest{.menu = this, .syubetu = m_syubetu}, r, window);
}
