// The tool commands of the sheet view: print, save as, delete, mail, relocate, refresh,
// colours, image choices, identifier, options, the pattern choice, the company band font.
#include "sheet/dDrawView.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QScopeGuard>

#include "core/config/ConfigSetting.h"
#include "core/config/cImageObject.h"
#include "core/dialogs/dFontSet.h"
#include "core/log/ErrorInfo.h"
#include "image/IImageOwner.h"
#include "image/ImageFiles.h"
#include "image/ImageTable.h"
#include "image/cDrawItem.h"
#include "image/cDrawObject.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/os/Launcher.h"
#include "platform/vb/VbError.h"
#include "platform/print/PageDocument.h"
#include "platform/print/PrintJob.h"
#include "sheet/DrawScratch.h"
#include "sheet/edit/dDrawEditRequest.h"
#include "sheet/viewer/dDrawConvRequest.h"
#include "sheet/viewer/dDrawSetExRequest.h"
#include "ui/ToolBar.h"
#include "ui/WaitPointer.h"
#include "ui/WindowRegistry.h"

namespace {

// The position of a tool in this list is its bit number in m_optionBits, so the order is part of
// the stored value: ID_Option_Fee at index 2 is bit value 4. Five tools give the full mask 31 that
// the ID_Option command tests and sets; adding a tool means changing that number too.
const QStringList kOptionTools = {QStringLiteral("ID_Option_Bukken"), QStringLiteral("ID_Option_Address2"),
                                  QStringLiteral("ID_Option_Fee"), QStringLiteral("ID_Option_Fee2"),
                                  QStringLiteral("ID_Option_Fee3")};

// The image slot of an image-choice tool ("ID_Select_Photo3_2" -> 6), with its menu.
bool choiceSlot(const QString& id, int& slot, int& menu) {
    // The id must end in an underscore and one menu character, because the name is cut out by
    // fixed lengths: 10 characters of prefix and 2 of suffix. "ID_Select_Photo3_2" has 18
    // characters, so mid(10, 6) yields "Photo3".
    if (!id.startsWith(u"ID_Select_") || id.size() < 3 || id[id.size() - 2] != u'_')
        return false;
    menu = id.right(1).toInt();
    const QString name = id.mid(10, id.size() - 12);
    if (name == u"Map")
        slot = 9;
    else if (name.startsWith(u"Madori")) {
        const int n = name.mid(6).toInt();
        // The slots of one kind are not contiguous: Madori1 and Madori2 are slots 1 and 2, Madori3
        // jumps to 11.
        slot = n <= 2 ? n : n + 8;
    } else if (name.startsWith(u"Photo")) {
        const int n = name.mid(5).toInt();
        // Photo1 to Photo5 become slots 4 to 8, Photo6 becomes 13. Slot 3 is left out of this run;
        // the delete and mail commands use that number for the sheet itself.
        slot = n <= 5 ? n + 3 : n + 7;
    } else {
        return false;
    }
    // toInt gives 0 for text that is no number, so a menu character such as "x" or a bare "Madori"
    // is refused here.
    return (menu == 1 || menu == 2) && slot > 0;
}

} // namespace

// Fixed ids are matched first, then the colour and font handlers get their turn, and last the zoom
// steps and the image choices. An id that none of them knows falls through without effect.
// Commands that output the page call RecomposeSheet beforehand, so the print or file is made from
// a fresh composition.
void dDrawView::ssToolClick(const QString& id) {
    if (id == u"ID_Close") {
        closeWith(0);
    } else if (id == u"ID_Relocate") {
        closeWith(-1);
    } else if (id == u"ID_Refresh") {
        RecomposeSheet();
    } else if (id == u"ID_Print") {
        WaitPointer wait;  // through the composition and the job
        RecomposeSheet();
        PrintJob::printWithDialog(*m_page, this);
        AppEnv::makeAppFolderCurrent();  // the printer dialog may leave another folder current
    } else if (id == u"ID_AsSave" || id == u"ID_Genesis") {
        QString path, extension;
        if (SaveAsDlg(path, extension, true))
            return;
        RecomposeSheet();
        // The extension picks the writer in saveAsFile, which compares with lower-case "jpg" and
        // "pdf"; hence the toLower. The zeros pass no pixel size of their own.
        saveAsFile(path, extension.toLower(), 0, 0);
    } else if (id == u"ID_Strech") {
        const int tpp = twipsPerPixel();
        // The page size is in twips and the dialog works in pixels; the integer division drops a
        // remainder. At 15 twips per pixel a page 12000 twips wide would be offered as 800 pixels.
        int width = static_cast<int>(m_page->pageWidth()) / tpp;
        int height = static_cast<int>(m_page->pageHeight()) / tpp;
        // Starts as "not confirmed": unless the dialog writes 0 here, nothing is saved. The
        // request holds pointers to these locals, so the dialog must be finished with them when
        // open returns.
        int result = -1;
        QWidget* none = nullptr;
        WindowRegistry::open(FeatureRequest{.menu = this, .syubetu = m_syubetu},
                             dDrawConvRequest{.Width = &width, .Height = &height, .Result = &result}, none);
        if (result != 0)
            return;
        QString path, extension;
        if (SaveAsDlg(path, extension, false))
            return;
        RecomposeSheet();
        saveAsFile(path, QStringLiteral("jpg"), width, height);
    } else if (id == u"ID_DrawSet") {
        drawSettings();
    } else if (id == u"ID_DrawSet_Company") {
        const QString band = ImageObject().programFolder() + QStringLiteral("Draw\\DrawCompany.dcf");
        bool saveReturn = true;
        QWidget* none = nullptr;
        WindowRegistry::open(FeatureRequest{.menu = this, .syubetu = m_syubetu},
                             dDrawEditRequest{.EditMode = 1,
                                              .PhotoSave = m_request.PhotoSave,
                                              .SystemFile = m_request.SystemFile,
                                              .ColorFile = m_request.ColorFile,
                                              .Owner = this,
                                              .KeepAspect = &DrawEditKeepAspect,
                                              .Relocate = QFileInfo(AppEnv::nativePath(band)).isFile(),
                                              .SaveReturn = &saveReturn},
                             none);
        RecomposeSheet();
    } else if (id == u"ID_Delete") {
        deleteSheet();
    } else if (id == u"ID_Mail") {
        mailSheet();
    } else if (id == u"ID_Debug") {
        if (m_layout)
            Launcher::instance().openDocument(AppEnv::nativePath(m_layout->FileName()));
    } else if (id == u"ID_Zoom_Button") {
        NextZoomTool();
    } else if (id == u"ID_Option") {
        // While the guard is set SetOptionBit returns at once. A call set off by setChecked below
        // therefore cannot work out a picture or a bit from a half-switched row of tools.
        m_optionGuard = true;
        // Only the full set switches off. With bits 31 the result is 0; with 0 or a partial value
        // such as 5 it is 31.
        const bool on = m_optionBits != 31;
        m_optionBits = on ? 31 : 0;
        setOptionPicture(on ? QStringLiteral("ID_CHK_ENABLE_FLAT") : QStringLiteral("ID_NOCHK_ENABLE_FLAT"));
        for (const QString& tool : kOptionTools)
            if (QAction* a = m_tools->tool(tool))
                a->setChecked(on);
        m_optionGuard = false;
    } else if (kOptionTools.contains(id)) {
        QAction* a = m_tools->tool(id);
        // The tool is expected to show its new state already; a tool missing from the bar counts
        // as unchecked.
        SetOptionBit(a && a->isChecked() ? 1 : 0, static_cast<int>(kOptionTools.indexOf(id)));
    } else if (id == u"ID_DiscernmentView_1" || id == u"ID_DiscernmentView_2") {
        ConfigSetting.DiscernmentView = id.endsWith(u'1') ? 0 : 1;
        // The choice goes into the shared ConfigSetting and not into the sheet document, and
        // m_changed stays as it was.
        RecomposeSheet();
    } else if (colorCommand(id) || fontCommand(id)) {
    } else {
        for (int i = 0; i < zoomSteps().size(); ++i)
            if (id == zoomSteps()[i].tool) {
                // Zoom steps are counted from 1 while the list starts at 0, so the first entry is
                // step 1.
                applyZoomStep(i + 1);
                return;
            }
        int slot = 0, menu = 0;
        if (choiceSlot(id, slot, menu)) {
            qint32& choice = menu == 1 ? m_imageChoice1 : m_imageChoice2;
            // Picking the slot already chosen ends here, so it costs no composition and does not
            // make the close ask about saving.
            if (choice == slot)
                return;
            choice = slot;
            RecomposeSheet();
            m_changed = true;
        }
    }
}

void dDrawView::setOptionPicture(const QString& pictureId) {
    if (QAction* option = m_tools->tool(QStringLiteral("ID_Option"))) {
        option->setIcon(QIcon(QStringLiteral(":/sheetview/") + pictureId));
        // The picture id is kept as the action's data as well, since an icon cannot be asked for
        // the name it was loaded from.
        option->setData(pictureId);
    }
}

// The picture of ID_Option comes from the checked states of the tools, the stored bits from the
// two arguments. Setting index 2 on bits 3 gives 7; with the other two tools unchecked the picture
// is the mixed one.
void dDrawView::SetOptionBit(int state, int bitIndex) {
    if (m_optionGuard)
        return;
    QString picture = QStringLiteral("ID_CHK_DISABLE_FLAT");
    bool all = true;
    // Tools absent from the bar are passed over, so they do not keep the picture from showing "all
    // on" or "all off".
    for (const QString& tool : kOptionTools)
        if (QAction* a = m_tools->tool(tool))
            all = all && (a->isChecked() ? 1 : 0) == state;
    if (all)
        picture = state == 1 ? QStringLiteral("ID_CHK_ENABLE_FLAT") : QStringLiteral("ID_NOCHK_ENABLE_FLAT");
    setOptionPicture(picture);
    if (state == 1)
        m_optionBits |= 1 << bitIndex;
    else
        m_optionBits &= ~(1 << bitIndex);
}

// True means the id was handled, not that a colour changed: a cancelled dialog also returns true,
// so ssToolClick looks no further. Without a sheet document it returns false.
bool dDrawView::colorCommand(const QString& id) {
    if (!m_doc)
        return false;
    IDrawDoc& d = *m_doc;
    using Get = qint32 (IDrawDoc::*)() const;
    using Set = void (IDrawDoc::*)(qint32);
    struct Entry {
        const char16_t* id;
        Get get;
        Set set;
    };
    // Each entry ties a tool to a getter and setter of the document. Rent and Pay are two tools
    // for one colour, so changing either changes both.
    static const Entry single[] = {
        {u"ID_Color_Frame", &IDrawDoc::FrameColor, &IDrawDoc::setFrameColor},
        {u"ID_Color_BigContents", &IDrawDoc::BigContentsColor, &IDrawDoc::setBigContentsColor},
        {u"ID_Color_ContentsName", &IDrawDoc::ContentsNameColor, &IDrawDoc::setContentsNameColor},
        {u"ID_Color_ContentsBody", &IDrawDoc::ContentsBodyColor, &IDrawDoc::setContentsBodyColor},
        {u"ID_Color_Company", &IDrawDoc::CompanyColor, &IDrawDoc::setCompanyColor},
        {u"ID_Color_Item", &IDrawDoc::ItemColor, &IDrawDoc::setItemColor},
        {u"ID_Color_Rent", &IDrawDoc::RentColor, &IDrawDoc::setRentColor},
        {u"ID_Color_Pay", &IDrawDoc::RentColor, &IDrawDoc::setRentColor},
    };
    for (const Entry& e : single) {
        if (id != QStringView(e.id))
            continue;
        qint32 color = (d.*e.get)();
        if (ChooseColorDlg(color, true))
            return true;
        (d.*e.set)(color);
        RecomposeSheet();
        m_changed = true;
        return true;
    }
    // Item and rent colours are not in this group; the general and clear commands leave them as
    // they are.
    const auto setFive = [&d](qint32 color) {
        d.setFrameColor(color);
        d.setBigContentsColor(color);
        d.setContentsNameColor(color);
        d.setContentsBodyColor(color);
        d.setCompanyColor(color);
    };
    if (id == u"ID_Color_General") {
        qint32 color = 0;
        if (ChooseColorDlg(color, false))
            return true;
        setFive(color);
    } else if (id == u"ID_Color_Clear") {
        // Clearing sets white (0xFFFFFF) without asking.
        setFive(0xFFFFFF);
    } else {
        return false;
    }
    RecomposeSheet();
    m_changed = true;
    return true;
}

// Works in two passes over the id: the first finds the font to start the dialog with, the second
// stores the answer. The return value has the same meaning as in colorCommand.
bool dDrawView::fontCommand(const QString& id) {
    if (!m_doc || !id.startsWith(u"ID_Font_"))
        return false;
    IDrawDoc& d = *m_doc;
    QString font;
    // The general command covers three fonts that may differ; the contents font stands for them as
    // the starting value.
    if (id == u"ID_Font_General" || id == u"ID_Font_Contents")
        font = d.ContentsFont();
    else if (id == u"ID_Font_Item")
        font = d.ItemFont();
    else if (id == u"ID_Font_Rent" || id == u"ID_Font_Pay")
        font = d.RentFont();
    else if (id == u"ID_Font_Company")
        font = d.CompanyFont();
    else
        return false;
    // A result other than 0 leaves the document untouched, yet the command counts as handled.
    if (dFontSet::instance().OpenDlg(font, m_page->fontName()) != 0)
        return true;
    if (id == u"ID_Font_General") {
        // The company font is not part of the general choice; it has its own command because the
        // band file must be rewritten with it.
        d.setItemFont(font);
        d.setRentFont(font);
        d.setContentsFont(font);
    } else if (id == u"ID_Font_Contents") {
        d.setContentsFont(font);
    } else if (id == u"ID_Font_Item") {
        d.setItemFont(font);
    } else if (id == u"ID_Font_Company") {
        d.setCompanyFont(font);
        SetCompanyBandFont(font);
    } else {
        // Only Rent and Pay can arrive here, as unknown ids returned in the first pass.
        d.setRentFont(font);
    }
    RecomposeSheet();
    m_changed = true;
    return true;
}

void dDrawView::drawSettings() {
    if (!m_doc)
        return;
    IDrawDoc& d = *m_doc;
    // The dialog edits copies through pointers, so the document keeps its values until the dialog
    // reports that it was not cancelled.
    qint32 bits = d.Extend();
    QString sign = d.ToksyokSign();
    qint32 align = d.TokusyokuAlign();
    // Starting with cancelled as true means a dialog that closes without writing its results
    // changes nothing.
    bool refresh = false, cancelled = true;
    QWidget* none = nullptr;
    WindowRegistry::open(FeatureRequest{.menu = this, .syubetu = m_syubetu},
                         dDrawSetExRequest{.Syubetu = m_syubetu, .Bits = &bits, .Sign = &sign, .Align = &align,
                                           .Refresh = &refresh, .Cancelled = &cancelled},
                         none);
    if (!cancelled) {
        d.setExtend(bits);
        d.setToksyokSign(sign);
        d.setTokusyokuAlign(align);
        UpdateDeadlineTools();
        UpdateFeeOptionTools();
        m_changed = true;
    }
    // Refresh is separate from cancelled: a dialog that was cancelled can still ask for a new
    // composition.
    if (refresh)
        RecomposeSheet();
    FillPatternList();
}

void dDrawView::deleteSheet() {
    const int answer = MsgBox::show(QStringLiteral("図面ファイルを削除します。\nよろしいですか？"),
                                    MsgBox::vbOKCancel | MsgBox::vbQuestion | MsgBox::vbDefaultButton2,
                                    QStringLiteral("図面ファイル削除"), this);
    if (answer != int(MsgBox::vbOK))
        return;
    QList<PublishFlag> publish;
    QList<qint32> member;
    // A file or row that stays is no delete: the error shows and the owner is told nothing.
    try {
        // Fills the two lists that the file deletion below takes as arguments, so it has to come
        // first.
        ImageTable::Photo_KokaiDataSet(m_request.Number, m_request.Class, publish, member);
        ImageFiles::Delete(m_request.Number, 3, m_request.Class, publish, member);
    } catch (const AppError& e) {
        MsgBox::show(QStringLiteral("図面ファイルを削除できませんでした。\r\n") + e.description(),
                     MsgBox::vbOKOnly | MsgBox::vbCritical, QStringLiteral("図面ファイル削除"), this);
        return;
    }
    if (!ImageTable::PhotoData_DBDelete(m_request.Number, 3))
        return;
    // The file and row are gone by now, so a failure to update the owner is shown but does not
    // stop the view from closing.
    try {
        sheetGone(QStringLiteral("図面削除"));
    } catch (const AppError& e) {
        showError(e, errorReportBox(QStringLiteral("dDrawView.ID_Delete")));
    }
    // Must be set before closeWith, or the close would write a layout file for the sheet just
    // deleted.
    m_sheetDeleted = true;
    closeWith(0);
}

void dDrawView::mailSheet() {
    // The hourglass of this window only: the owner's mail windows keep the normal pointer.
    setCursor(Qt::WaitCursor);
    // Runs on each way out, an exception included, so the pointer and the mail tool come back even
    // when writing or the owner's mail call fails.
    const auto done = qScopeGuard([this] {
        unsetCursor();
        m_tools->setEnabled(QStringLiteral("ID_Mail"), true);
    });
    RecomposeSheet();
    // Keeps a second mail command from being started while the file is written and the owner is
    // busy with it.
    m_tools->setEnabled(QStringLiteral("ID_Mail"), false);
    QString path = ImageObject().ImagePath(m_request.Number, 3, m_request.Class, PublishFlag::No, 0);
    QString written;
    if (ConfigSetting.SendDrawType != 0) {
        // Swaps what follows the last dot, so a path ending in "12.jpg" becomes "12.pdf" in the
        // same folder.
        path = path.left(path.lastIndexOf(u'.')) + QStringLiteral(".pdf");
        written = SavePDFFile(path);
    } else {
        written = SaveJPEGFile(path, 0, 0);
    }
    // An empty path means the writer failed; the owner is then not asked to mail.
    if (IImageOwner* owner = IImageOwner::of(m_request.Owner.data()); owner && !written.isEmpty())
        owner->MailMessage(written);
}

void dDrawView::saveAsFile(const QString& path, const QString& kind, int widthPixel, int heightPixel) {
    const QString written = kind == u"jpg"   ? SaveJPEGFile(path, widthPixel, heightPixel)
                            : kind == u"pdf" ? SavePDFFile(path)
                                             : SaveEMFFile(path, widthPixel, heightPixel);
    if (!written.isEmpty())
        return;
    // The writers leave no reason: the folder tells the run-time error, a full disk
    // or another device failure is 57.
    const QFileInfo target(AppEnv::nativePath(path));
    const QFileInfo folder(target.absolutePath());
    // The tests run from the widest cause to the narrowest: a missing folder is 76 (path not
    // found), a write-protected folder or existing file is 70 (permission denied), and what
    // remains is 57.
    const int number = !folder.isDir() ? 76
                       : !folder.isWritable() || (target.exists() && !target.isWritable()) ? 70
                                                                                          : 57;
    ErrorBox box = errorReportBox(QStringLiteral("dDrawView.ssToolClick"));
    box.parent = this;
    showError(VbError(number, VbError::describe(number), QStringLiteral("dDrawView")), box);
}

void dDrawView::sheetGone(const QString& action) {
    // Both 3 and the code "0" are fixed here: the image number of the sheet and the value for "no
    // file". The action text is passed on unchanged.
    if (IImageOwner* owner = IImageOwner::of(m_request.Owner.data()))
        owner->UpdateGazouCode(m_request.Number, 3, m_request.Class, QStringLiteral("0"), action);
}

void dDrawView::PatternChosen(const QString& name) {
    // One transaction: a name that is gone (renamed or deleted by another user) leaves
    // the kind's default as it was instead of leaving the kind without one.
    ldb::Transaction transaction(m_db);
    // The old default is cleared before the new one is set, so the kind ends with no second
    // default. Until the next statement succeeds it has none, which is why both share the
    // transaction.
    m_db.execute(QStringLiteral("UPDATE 図面マスタ SET 既定=0 WHERE マスタ=0 AND 既定<>0 AND 種別=?"), {m_syubetu});
    const qint64 set = m_db.execute(
        QStringLiteral("UPDATE 図面マスタ SET 既定=-1 WHERE マスタ=0 AND 種別=? AND パターン名=?"), {m_syubetu, name});
    // The row count tells whether the name still exists; with 0 rows the rollback also restores
    // the default cleared above.
    if (set == 0)
        transaction.rollback();
    else
        transaction.commit();
}

void dDrawView::SetCompanyBandFont(const QString& fontName) {
    const QString band = DrawScratch::bandPath();
    if (!QFileInfo(AppEnv::nativePath(band)).isFile())
        return;
    // The backup is taken before the first change only. A second font change would otherwise
    // overwrite it with a band that already carries the first one. If backupBand reports false,
    // the next call tries again.
    if (!m_bandBackedUp)
        m_bandBackedUp = DrawScratch::backupBand();
    cDrawObject objects;
    objects.setAPLSourcePath(ImageObject().programFolder());
    objects.setFileName(band);
    objects.ReadDrawFile(false);
    // Items are counted from 1, so the loop includes Count() itself.
    for (int i = 1; i <= objects.Count(); ++i) {
        const cDrawObject::Item_t item = objects.Item(i);
        // For text objects (type 1) the path field holds the font name; other types must be
        // skipped, as their path would be overwritten.
        if (item->ObjectType() == 1)
            item->setPath(fontName);
    }
    objects.WriteDrawFile();
}
