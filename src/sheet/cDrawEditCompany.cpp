/*
 * Loads, edits and saves the layout of a company band: one logo, ten key texts and added pictures.
 * FindImageSelected builds a default band in a temporary file and RelocateImageSelected takes a
 * stored one; both end in loadBand, which hands the objects to the owner and the placing helpers.
 * ToolClick then drives the editing commands on the shared object list m_objects, where Flags
 * separates standard objects from added ones. Inserted pictures are written to disk at once and
 * remembered in m_inserted, so PurgeBandImages has to run at the end of editing to delete those no
 * band uses.
 */
#include "sheet/cDrawEditCompany.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QSet>

#include "core/accounts/IStoreContext.h"
#include "core/config/cImageObject.h"
#include "core/log/mLogData.h"
#include "core/os/ProcessFiles.h"
#include "core/shellkt/mShellKt_numbers.h"
#include "core/syslib/SysLib_settings.h"
#include "image/cDrawItem.h"
#include "image/cImageKit.h"
#include "image/cDrawObject.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/SafeFile.h"
#include "platform/vb/AppError.h"
#include "sheet/DrawScratch.h"
#include "platform/ini/SettingsReader.h"
#include "platform/os/AppEnv.h"
#include "ui/WaitPointer.h"

namespace {

// Layout positions are in twips, 1440 to the inch, so 2.5 mm comes to about 142.
float mm(double millimetres) {
    return mShellKt::MmToTwips(millimetres);
}

// The default band of each mode (twips; sizes in points): the logo's rectangle and the
// ten company texts' places.
struct LogoPlace {
    float left, top, width, height;
};
// Rows are indexed by mode - 1. Each rectangle is close to 5:3 (2010 by 1206, 600 by 360), so a
// changed width needs its height changed with it.
constexpr LogoPlace kLogo[4] = {{150, 228.45f, 2010, 1206}, {315, 270, 1753, 1050}, {0, 615, 1252, 750},
                                {165, 1060, 600, 360}};
struct TextPlace {
    float left, top;
    int size;
};
// The order here is the column order of kTexts, so a key can't be moved or inserted without doing
// the same in all four rows. The strings are also stored as the texts of the default band and
// matched again by keyIndex.
constexpr const char16_t* kKeys[10] = {u"License", u"Member1", u"Member2", u"Member3", u"URL",
                                       u"Email",   u"Company", u"Address", u"Tel",     u"Fax"};
// First index is mode - 1, second the position in kKeys. For example kTexts[0][6] is Company in
// mode 1: left 2325, top 570, 26 points.
constexpr TextPlace kTexts[4][10] = {
    {{2325, 45, 8}, {5730, 45, 8}, {2325, 330, 8}, {5730, 330, 8}, {9120, 45, 9}, {9120, 330, 9}, {2325, 570, 26},
     {2325, 1140, 11}, {2325, 1455, 9}, {5730, 1455, 9}},
    {{2325, 0, 9}, {6370, 0, 9}, {2325, 225, 9}, {6370, 225, 9}, {10415, 0, 9}, {10415, 225, 9}, {2325, 465, 26},
     {2325, 1035, 10}, {2325, 1335, 9}, {6370, 1335, 9}},
    {{0, 0, 8}, {4080, 0, 8}, {0, 200, 8}, {4080, 200, 8}, {1320, 1100, 8}, {1320, 1300, 8}, {1320, 375, 14},
     {1320, 675, 9}, {1320, 900, 8}, {3120, 900, 8}},
    {{180, 180, 9}, {180, 420, 9}, {180, 630, 9}, {180, 840, 9}, {180, 1920, 9}, {180, 2160, 9}, {810, 1130, 11},
     {180, 1460, 9}, {180, 1680, 9}, {1900, 1680, 9}},
};

// The match is exact and case-sensitive; -1 means the text is not one of the ten keys, for
// instance because it was edited.
int keyIndex(const QString& text) {
    for (int i = 0; i < 10; ++i)
        if (text == QStringView(kKeys[i]))
            return i;
    return -1;
}

void showError(const AppError& e, QWidget* parent) {
    MsgBox::show(QStringLiteral("ErrNo：") + QString::number(e.number()) + QStringLiteral("\r\nErrDescription：")
                     + e.description(),
                 MsgBox::vbCritical, QStringLiteral("エラー情報"), parent);
}

QString jpegFolder() {
    return ImageObject().programFolder() + QStringLiteral("Jpeg\\Drw\\");
}

} // namespace

// The mode is stored unchecked. Code that indexes the tables falls back to the first row for
// values outside 1 to 4, while saveBand leaves the list's file name alone for them.
cDrawEditCompany::cDrawEditCompany(int mode) : m_mode(mode) {
    m_defaultCharaSet = ImageObject().programFolder() + QStringLiteral("Draw\\DefaultCSC.ems");
}

QString cDrawEditCompany::BandFile(int mode) {
    static const char16_t* const names[] = {u"DrawCompany.dcf", u"DrawADV2.dcf", u"DrawADV4.dcf", u"DrawADV8.dcf"};
    // Modes 1 to 4 become 0 to 3; anything else, such as 0 or 9, gets index 0 and so
    // DrawCompany.dcf.
    const int i = mode >= 1 && mode <= 4 ? mode - 1 : 0;
    return ImageObject().programFolder() + QStringLiteral("Draw\\") + QString::fromUtf16(names[i]);
}

void cDrawEditCompany::WriteDefaultBand(const QString& file) const {
    // Without a colour file the font name stays empty and is stored that way in all ten texts.
    const QString font = m_colorFile.isEmpty()
                             ? QString()
                             : SettingsReader(m_colorFile).readText(QStringLiteral("FONT"), QStringLiteral("Company"));
    const int m = m_mode >= 1 && m_mode <= 4 ? m_mode - 1 : 0;
    cDrawObject band;
    band.setAPLSourcePath(ImageObject().programFolder());
    band.setFileName(file);
    band.setOptions(0);
    band.setFeeExtension(1);
    const cDrawObject::Item_t logo = band.Add(QStringLiteral("1"), QStringLiteral("ロゴ"));
    logo->setOrder(1);
    // Object type 0 is a picture and 1 a text; loadBand and ResetBand branch on these values.
    // Among pictures, number 0 is the logo, which AppendStdItem treats apart from the added ones.
    logo->setObjectType(0);
    logo->setNumber(0);
    logo->setPath(SysLib::GetLogoPath(true));
    // A true flag marks a standard object: clear, cancel and reset remove only objects without it.
    logo->setFlags(true);
    logo->setdstLeft(kLogo[m].left);
    logo->setdstTop(kLogo[m].top);
    logo->setdstWidth(kLogo[m].width);
    logo->setdstHeight(kLogo[m].height);
    for (int i = 0; i < 10; ++i) {
        const QString key = QString::fromUtf16(kKeys[i]);
        // The logo holds key and order 1, so the texts run from 2 (License) to 11 (Fax).
        const cDrawObject::Item_t item = band.Add(QString::number(i + 2), key);
        item->setOrder(i + 2);
        item->setObjectType(1);
        item->setFlags(true);
        item->setPath(font);
        // The stored text is the key itself, not the company's data. ResetBand depends on it to
        // find the text's default place.
        item->setText(key);
        item->setSize(kTexts[m][i].size);
        item->setColor(1);
        item->setdstLeft(kTexts[m][i].left);
        item->setdstTop(kTexts[m][i].top);
    }
    band.WriteDrawFile();
}

// Does nothing when m_relocate is set. Otherwise the default band makes a round trip through a
// file, so that it is loaded by the same code as a stored one. The result is an empty string on
// both paths.
QString cDrawEditCompany::FindImageSelected() {
    if (m_relocate)
        return QString();
    const QString folder = ImageObject().programFolder() + ImageObject().TEMPSourcePath();
    QDir().mkpath(AppEnv::nativePath(folder));
    const QString file = folder + QStringLiteral("dmy_") + ProcessFiles::tag() + QStringLiteral(".txt");
    // Declared before the file is written, so the destructor removes it on leaving the function,
    // also when writing or loading throws.
    struct Remove {
        QString path;
        ~Remove() { QFile::remove(AppEnv::nativePath(path)); }
    } remove{file};
    WriteDefaultBand(file);
    loadBand(file, true);
    return QString();
}

void cDrawEditCompany::RelocateImageSelected(const QString& targetReadFile) {
    loadBand(targetReadFile.isEmpty() ? BandFile(m_mode) : targetReadFile, false);
}

void cDrawEditCompany::loadBand(const QString& file, bool defaultBand) {
    cDrawObject band;
    band.setAPLSourcePath(ImageObject().programFolder());
    band.setFileName(file);
    // A stored band, the mode's own or one the user opens, is read whole: its logo stays
    // while the logo file is missing (and is saved back with its place); only the default
    // band leaves a missing logo out.
    band.ReadDrawFile(defaultBand);
    // An empty band ends here, before anything is appended or any rectangle restored.
    if (band.Count() == 0)
        return;
    // Last to first: each appended object goes in front, so the file's first ends there.
    for (int i = band.Count(); i >= 1; --i) {
        // Item counts from 1, which is why the loop runs from Count() down to 1. Objects of a type
        // other than 0 or 1 are passed over.
        const cDrawObject::Item_t item = band.Item(i);
        if (item->ObjectType() == 0) {
            // Only name, number and path are handed on; the picture's size is measured afresh from
            // its file. The result is ignored, so an added picture that can't be read is skipped
            // and the rest of the band still loads.
            AppendStdItem(item->Name(), item->Number(), item->Path());
        } else if (item->ObjectType() == 1) {
            if (IDrawEditOwner* o = owner())
                o->AppendExtItem(*item);
        }
    }
    // Has to follow the loop: AppendStdItem puts pictures at its own starting place, not at the
    // one stored in the band.
    restoreSavedRects(band);
}

// The result is true when nothing was placed and false when the picture was added. Index 0 is the
// logo; other indexes are added pictures, which need a readable file.
bool cDrawEditCompany::AppendStdItem(const QString& name, qint32 imgIndex, const QString& imageFile) {
    // For the logo the path passed in is ignored and the current logo setting is used, so a band
    // shows the present logo even if it was saved with another.
    const QString file = imgIndex == 0 ? SysLib::GetLogoPath(true) : imageFile;
    qint32 width = 0, height = 0;
    // A logo whose picture cannot be read is still placed (at no size).
    if (imgIndex != 0 && (file.isEmpty() || !pictureSize(file, width, height)))
        return true;
    if (imgIndex == 0 && !pictureSize(file, width, height))
        width = height = 0;
    if (imgIndex == 0) {
        placePicture(name, imgIndex, file, width, height, mm(2.5), mm(3.5), false, true, true);
    } else {
        // An added picture starts 5 mm from the left and top when m_fstLocate is set, otherwise at
        // 0, 0.
        const float at = m_fstLocate ? mm(5) : 0.0f;
        placePicture(name, imgIndex, file, width, height, at, at, false, false, true);
    }
    return false;
}

void cDrawEditCompany::ViewControls() {
    for (const QString& key : {QStringLiteral("ID_Select_Button"), QStringLiteral("ID_Select_Menu")})
        if (QAction* a = tool(key))
            a->setVisible(false);
    // The toolbar container is searched first and the form only if that finds nothing. Either may
    // be null.
    QWidget* bar = m_toolbars ? m_toolbars->findChild<QWidget*>(QStringLiteral("ToolBar2")) : nullptr;
    if (!bar && m_form)
        bar = m_form->findChild<QWidget*>(QStringLiteral("ToolBar2"));
    if (bar)
        bar->setVisible(false);
}

// ---- commands

void cDrawEditCompany::ToolClick(const QString& key) {
    // The owner may be null, so each command tests it before use. A key that matches no branch
    // does nothing.
    IDrawEditOwner* o = owner();
    if (key == u"ID_Save") {
        saveBand();
    } else if (key == u"ID_Open") {
        openBand();
    } else if (key == u"ID_SaveName") {
        saveBandAs();
    } else if (key == u"ID_Close") {
        // True means the user chose to stay, so the editor is left open and untouched.
        if (CheckBandChanged())
            return;
        if (o) {
            o->setSaveReturn(!m_relocate);
            o->closeEditor();
        }
    } else if (key == u"ID_Cancel") {
        // Only an added object is removed; for a standard one the command just drops the current
        // selection.
        if (m_current && !m_current->Flags() && o) {
            o->RemoveExtItem(m_current->Key());
            o->RefreshPicturehDC();
        }
        m_current.reset();
    } else if (key == u"ID_Clear") {
        if (m_objects && o) {
            // Keys and names are collected first because the owner's remove calls may change the
            // list, which must not happen while it is being walked.
            QList<std::pair<QString, QString>> added;   // key, name of images ("" for texts)
            for (const auto& item : *m_objects)
                if (!item->Flags())
                    added.append({item->Key(), item->ObjectType() == 0 ? item->Name() : QString()});
            for (const auto& [k, name] : added) {
                if (!name.isEmpty())
                    o->RemoveStdItem(name, 0);
                else
                    o->RemoveExtItem(k);
            }
        }
        m_current.reset();
        m_refreshEvent = false;
        if (o)
            o->RefreshPicturehDC();
    } else if (key == u"ID_Select_Button" || key == u"ID_Insert") {
        // The first insertion starts in the program's temporary folder, later ones in the folder
        // of the last chosen picture. Cancelling the dialog leaves the remembered folder as it
        // was.
        if (m_lastImageFolder.isEmpty())
            m_lastImageFolder = ImageObject().programFolder() + ImageObject().TEMPSourcePath();
        FileChooser::OpenRequest request;
        request.filter = QStringLiteral("画像ファイル(*.jpg *.jpeg *.png *.bmp *.gif *.tif *.tiff)");
        request.folder = AppEnv::nativePath(m_lastImageFolder);
        const QString chosen = FileChooser::openFile(request, m_form);
        if (chosen.isEmpty())
            return;
        m_lastImageFolder = QFileInfo(chosen).absolutePath();
        InsertBandImage(chosen);
    } else if (key == u"ID_TextInput") {
        if (o) {
            // The button's state picks the direction: switched on it reads the character settings
            // from the default file, switched off it writes them there.
            if (toolOn(key))
                o->ReadDrawProfile(m_defaultCharaSet, false);
            else
                o->WriteDrawProfile(m_defaultCharaSet, false);
        }
    } else if (key == u"ID_CompanyReset") {
        // The second button, No, is the default, so pressing Enter at once resets nothing. The
        // question is asked only here; a direct call of ResetBand goes ahead without it.
        if (MsgBox::show(QStringLiteral("会社情報の配置、文字設定を初期の状態に戻します。\r\nよろしいですか？"),
                         MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2, QStringLiteral("初期化確認"),
                         m_form)
            == int(MsgBox::vbYes))
            ResetBand();
    }
}

// Standard objects are changed in place and added ones removed. The band file is not touched until
// the band is saved.
void cDrawEditCompany::ResetBand() {
    if (!m_objects)
        return;
    IDrawEditOwner* o = owner();
    const int m = m_mode >= 1 && m_mode <= 4 ? m_mode - 1 : 0;
    QList<std::pair<QString, QString>> added;
    for (const auto& item : *m_objects) {
        if (item->ObjectType() == 0) {
            if (item->Flags()) {
                item->setdstLeft(kLogo[m].left);
                item->setdstTop(kLogo[m].top);
                item->setdstWidth(kLogo[m].width);
                item->setdstHeight(kLogo[m].height);
            } else {
                // Added objects are only noted during the walk and removed after it, so the list
                // isn't altered under the loop.
                added.append({item->Key(), item->Name()});
            }
        } else if (item->ObjectType() == 1) {
            if (item->Flags()) {
                item->setPath(QStringLiteral("ＭＳ Ｐゴシック"));
                item->setBold(0);
                item->setColor(0);
                item->setItalic(0);
                item->setStrikeThrough(0);
                item->setUnderline(0);
                // The stored text decides the place. In mode 2, Fax has index 9 and returns to
                // left 6370, top 1335 at 9 points. A text that is no longer a key gets the plain
                // font settings but keeps its position and size.
                const int k = keyIndex(item->Text());
                if (k >= 0) {
                    item->setdstLeft(kTexts[m][k].left);
                    item->setdstTop(kTexts[m][k].top);
                    item->setSize(kTexts[m][k].size);
                }
            } else {
                added.append({item->Key(), QString()});
            }
        }
    }
    // Without an owner the standard objects are still reset, but the added ones stay in the list.
    if (o) {
        for (const auto& [k, name] : added) {
            if (!name.isEmpty())
                o->RemoveStdItem(name, 0);
            else
                o->RemoveExtItem(k);
        }
        o->RefreshPicturehDC();
    }
}

// With no owner there is nobody to ask, so the answer is false and closing goes on.
bool cDrawEditCompany::CheckBandChanged() {
    IDrawEditOwner* o = owner();
    return o && o->CheckLayoutChanged();
}

void cDrawEditCompany::saveBand() {
    if (!m_objects)
        return;
    // Checked before the file name or the disk is touched, so a refused save leaves both as they
    // were.
    if (!StoreContext().CheckFormAccessAuthority()) {
        mLogData::Write(QStringLiteral("保存"), QStringLiteral("会社帯設定"), QStringLiteral("Error"));
        MsgBox::show(QStringLiteral("保存する権限がありません。"), MsgBox::vbCritical, QStringLiteral("会社帯設定保存"), m_form);
        return;
    }
    // A mode of no band keeps the list's file name as it was.
    if (m_mode >= 1 && m_mode <= 4)
        m_objects->setFileName(BandFile(m_mode));
    // Read back from the list, so that this also holds the right path when the mode did not set
    // one.
    const QString band = m_objects->FileName();
    // Written whole in place of the old file: a failed write keeps the old band.
    try {
        // The folder may not exist yet, and the write needs it.
        QDir().mkpath(QFileInfo(AppEnv::nativePath(band)).absolutePath());
        m_objects->WriteDrawFile();
    } catch (const AppError& e) {
        showError(e, m_form);
        // The editor stays open after a failed write, so the layout on screen isn't lost and can
        // be saved again.
        return;
    }
    if (IDrawEditOwner* o = owner())
        o->layoutWritten();
    // The flyer bands' scratch of this process follows the band just saved.
    if (m_mode != 1)
        ProcessFiles::copyInto(AppEnv::nativePath(band), AppEnv::nativePath(DrawScratch::path(band)));
    // The return value is set before closeEditor, and both come last, after the file and its
    // scratch copy are in place.
    if (IDrawEditOwner* o = owner()) {
        o->setSaveReturn(false);
        o->closeEditor();
    }
}

// Unlike saveBand, this leaves the editor open and makes no scratch copy.
void cDrawEditCompany::saveBandAs() {
    if (!m_objects)
        return;
    if (m_lastSaveFolder.isEmpty())
        m_lastSaveFolder = ImageObject().programFolder() + QStringLiteral("Draw\\");
    FileChooser::SaveRequest request;
    request.defaultSuffix = QStringLiteral("dcf");
    request.filter = QStringLiteral("会社帯設定ファイル(*.dcf)");
    request.folder = AppEnv::nativePath(m_lastSaveFolder);
    request.refuseReadOnly = true;
    const QString chosen = FileChooser::saveFile(request, m_form);
    // Run before the test for a cancelled dialog, so the current folder is put back in either
    // case; a file dialog can change it.
    AppEnv::makeAppFolderCurrent();
    if (chosen.isEmpty())
        return;
    WaitPointer wait;
    try {
        // Never deleted first: the whole-file write keeps the old file on failure.
        m_objects->setFileName(chosen);
        m_objects->WriteDrawFile();
        // The band written here refers to its pictures: they are no longer this editor's
        // to delete when it ends.
        for (const auto& item : *m_objects)
            if (item->ObjectType() == 0 && !item->Flags())
                m_inserted.removeAll(item->Path().section(u'\\', -1).section(u'/', -1));
        // Remembered only after a successful write; a failure jumps past it to the error box.
        m_lastSaveFolder = QFileInfo(chosen).absolutePath();
        mLogData::Write(QStringLiteral("保存"), m_form ? m_form->windowTitle() : QStringLiteral("会社帯設定"),
                        QFileInfo(chosen).fileName());
    } catch (const AppError& e) {
        showError(e, m_form);
    }
}

// Replaces the objects on screen with those of the chosen file. In modes 1 to 4 a later ID_Save
// still writes to the mode's own band file, not to the one opened here.
void cDrawEditCompany::openBand() {
    if (m_lastOpenFolder.isEmpty())
        m_lastOpenFolder = ImageObject().programFolder() + QStringLiteral("Draw\\");
    FileChooser::OpenRequest request;
    request.filter = QStringLiteral("会社帯設定ファイル(*.dcf)");
    request.folder = AppEnv::nativePath(m_lastOpenFolder);
    const QString chosen = FileChooser::openFile(request, m_form);
    AppEnv::makeAppFolderCurrent();
    if (chosen.isEmpty() || !m_objects)
        return;
    WaitPointer wait;
    try {
        if (IDrawEditOwner* o = owner()) {
            // The keys are copied out first, since removing objects while walking the list could
            // invalidate the loop.
            QStringList keys;
            for (const auto& item : *m_objects)
                keys << item->Key();
            for (const QString& k : keys)
                o->RemoveExtItem(k);
        }
        // The chosen path is not empty here, so this loads that file and not the mode's own band.
        RelocateImageSelected(chosen);
        m_lastOpenFolder = QFileInfo(chosen).absolutePath();
    } catch (const AppError& e) {
        showError(e, m_form);
    }
}

QString cDrawEditCompany::InsertBandImage(const QString& pictureFile) {
    // The imaging wrapper turns the picture into JPEG in this process's own temporary
    // file and shows its own box when it cannot read or convert it.
    cImageKit own;
    // A shared kit is used when one is set, otherwise a local one that lives for this call.
    cImageKit& kit = m_imageKit ? *m_imageKit : own;
    // Only for this conversion: a repaint never stops on a box for a missing picture.
    const bool dispErr = kit.DispErr();
    kit.setDispErr(true);
    const QString temp = AppEnv::nativePath(ImageObject().programFolder() + QStringLiteral("Temp\\commtemp")
                                            + StoreContext().SelectNumber());
    const QString tempFile = ProcessFiles::privatePath(temp, QStringLiteral(".jpg"));
    QDir().mkpath(QFileInfo(tempFile).absolutePath());
    // The wrapper reads Windows-style paths: it is handed a copy under a plain name, so
    // that any chosen file name reaches it.
    const QString source = ProcessFiles::privatePath(temp, QStringLiteral(".src"));
    // QFile::copy refuses to overwrite, so a file left from an earlier run would make the copy
    // fail.
    QFile::remove(source);
    const bool copied = QFile::copy(pictureFile, source);
    // If the copy could not be made, the kit is given the chosen file itself.
    const QString converted = kit.ConvertFromFile(tempFile, copied ? source : pictureFile);
    kit.setDispErr(dispErr);
    QFile::remove(source);
    if (converted.isEmpty())
        return QString();
    // The JPEG is held in memory so that it can be compared with existing files before a name is
    // settled. The inner block closes the file before it is removed, which Windows requires.
    QByteArray jpeg;
    {
        QFile written(tempFile);
        if (written.open(QIODevice::ReadOnly))
            jpeg = written.readAll();
    }
    QFile::remove(tempFile);
    if (jpeg.isEmpty())
        return QString();
    const QString folder = jpegFolder();
    QDir().mkpath(AppEnv::nativePath(folder));
    // Only the chosen file's name is used, and it must stay inside Jpeg\Drw.
    QString base = QFileInfo(pictureFile).fileName();
    base.replace(u'\\', u'_').replace(u'/', u'_');
    // Only the last extension is cut: "a.b.png" becomes "a.b". A name whose only dot comes first,
    // such as ".png", is kept whole.
    const qsizetype dot = base.lastIndexOf(u'.');
    if (dot > 0)
        base.truncate(dot);
    if (base.isEmpty() || base == u"." || base == u"..")
        base = QStringLiteral("image");
    // Taken after mkpath because canonicalFilePath returns an empty string for a folder that does
    // not exist.
    const QString canonicalFolder = QFileInfo(AppEnv::nativePath(folder)).canonicalFilePath();
    QString name;
    // A picture of that name used by other bands is kept: the next free "_n" is taken.
    for (int n = 1;; ++n) {
        // With "photo.jpg" taken by a different picture, "photo_2.jpg" is tried next, then
        // "photo_3.jpg". A file with the same bytes ends the search too, so inserting one picture
        // twice does not make a second file.
        name = (n == 1 ? base : base + QStringLiteral("_") + QString::number(n)) + QStringLiteral(".jpg");
        QFile existing(AppEnv::nativePath(folder + name));
        if (!existing.exists())
            break;
        if (existing.open(QIODevice::ReadOnly) && existing.readAll() == jpeg)
            break;
    }
    const QString target = folder + name;
    // The plain path is compared first; if it differs, the target's folder is resolved through
    // links and compared again. Only when both differ is the insertion dropped.
    if (QFileInfo(AppEnv::nativePath(target)).absolutePath() != canonicalFolder
        && QFileInfo(QFileInfo(AppEnv::nativePath(target)).absolutePath()).canonicalFilePath() != canonicalFolder)
        return QString();
    try {
        SafeFile::write(AppEnv::nativePath(target), jpeg, QStringLiteral("cDrawEditCompany.InsertBandImage"));
    } catch (const AppError& e) {
        showError(e, m_form);
        return QString();
    }
    if (!m_inserted.contains(name))
        m_inserted << name;
    // Counts the added pictures already in the list, starting from 1. With two present the new one
    // is number 3 and named "画像3"; it can never be 0, which would make it the logo.
    int n = 1;
    if (m_objects)
        for (const auto& item : *m_objects)
            n += item->ObjectType() == 0 && !item->Flags() ? 1 : 0;
    AppendStdItem(QStringLiteral("画像") + QString::number(n), n, target);
    if (IDrawEditOwner* o = owner())
        o->RefreshPicturehDC();
    return target;
}

void cDrawEditCompany::PurgeBandImages() {
    if (m_inserted.isEmpty())
        return;
    // Only this editor's own insertions are candidates: a picture another editor has just
    // inserted, one a band in Draw\ uses, or one of a band this editor saved elsewhere
    // (taken off the list at that save) is never this editor's to delete.
    QSet<QString> used;
    const QDir draw(AppEnv::nativePath(ImageObject().programFolder() + QStringLiteral("Draw")));
    // Looks at band files directly in Draw, not in its subfolders. The texts and the logo in them
    // don't count as uses.
    for (const QString& file : draw.entryList({QStringLiteral("*.dcf")}, QDir::Files)) {
        cDrawObject band;
        band.setAPLSourcePath(ImageObject().programFolder());
        band.setFileName(ImageObject().programFolder() + QStringLiteral("Draw\\") + file);
        band.ReadDrawFile(true);
        // Paths are cut to the part after the last backslash or slash, since m_inserted holds bare
        // file names: "Jpeg\Drw\photo.jpg" is compared as "photo.jpg".
        for (const auto& item : band)
            if (item->ObjectType() == 0 && !item->Flags())
                used.insert(item->Path().section(u'\\', -1).section(u'/', -1));
    }
    for (const QString& name : m_inserted)
        if (!used.contains(name))
            QFile::remove(AppEnv::nativePath(jpegFolder() + name));
    // Emptied so that a second call returns at once.
    m_inserted.clear();
}
