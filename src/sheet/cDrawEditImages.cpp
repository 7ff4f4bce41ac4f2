/*
 * Runs the editor mode that lays out one property's pictures on its sheet. Tool keys tie it
 * together: FindImageSelected enables the tools whose slot has a picture, RelocateImageSelected
 * switches tools on from the stored sheet, and ToolClick turns a key into an action, with
 * StandardTools mapping keys to image slots. picturePath turns a slot into a file and needs the
 * number, class and flag lists set beforehand. The five option tools form a bit mask that is read
 * from the sheet file and written by save, while m_optionGuard keeps programmatic switching apart
 * from user clicks.
 */
#include "sheet/cDrawEditImages.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QIcon>

#include "core/config/cImageObject.h"
#include "core/shellkt/mShellKt_numbers.h"
#include "image/IImageOwner.h"
#include "image/cDrawItem.h"
#include "image/cDrawObject.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"

namespace {

// The position in this list is the bit number in the sheet's options: ID_Option_Bukken is bit 0
// and ID_Option_Fee3 bit 4, so all five together give 31. Reordering the list would change the
// meaning of stored sheet files.
const QStringList kOptionTools = {QStringLiteral("ID_Option_Bukken"), QStringLiteral("ID_Option_Address2"),
                                  QStringLiteral("ID_Option_Fee"), QStringLiteral("ID_Option_Fee2"),
                                  QStringLiteral("ID_Option_Fee3")};

} // namespace

cDrawEditImages::cDrawEditImages() {
    m_defaultCharaSet = ImageObject().programFolder() + QStringLiteral("Draw\\DefaultCSN.ems");
}

// Slots do not run in step with the tool numbers: plans 3 and 4 use slots 11 and 12, photos 1 to 5
// use 4 to 8, the map 9, and photos 6 to 20 use 13 to 27. The list is built once, at the first
// call.
const QList<cDrawEditImages::StdTool>& cDrawEditImages::StandardTools() {
    static const QList<StdTool> tools = [] {
        QList<StdTool> t;
        const qint32 plans[] = {1, 2, 11, 12};
        for (int i = 0; i < 4; ++i)
            t.append({QStringLiteral("ID_Select_Madori") + QString::number(i + 1), plans[i]});
        for (int i = 1; i <= 5; ++i)
            t.append({QStringLiteral("ID_Select_Photo") + QString::number(i), 3 + i});
        t.append({QStringLiteral("ID_Select_Map"), 9});
        for (int i = 6; i <= 20; ++i)
            t.append({QStringLiteral("ID_Select_Photo") + QString::number(i), 7 + i});
        return t;
    }();
    return tools;
}

const QList<cDrawEditImages::StdTool>& cDrawEditImages::MenuTools() {
    static const QList<StdTool> tools = [] {
        QList<StdTool> t;
        for (const StdTool& s : StandardTools())
            if (s.key != u"ID_Select_Map")
                t.append(s);
        t.append({QStringLiteral("ID_Select_Map"), 9});
        return t;
    }();
    return tools;
}

// Gives the picture file of a slot, or an empty string when ImageObject().Check returns true. A
// slot outside the flag lists, also when they are empty, counts as not published with member flag
// 0 instead of being read past the end.
QString cDrawEditImages::picturePath(qint32 slot) const {
    const PublishFlag publish = slot >= 0 && slot < m_upload.size() ? publishFlag(m_upload[slot] != 0) : PublishFlag::No;
    const qint32 member = slot >= 0 && slot < m_imageMember.size() ? m_imageMember[slot] : 0;
    if (ImageObject().Check(m_number, slot, m_class, publish, member))
        return QString();
    return ImageObject().ImagePath(m_number, slot, m_class, publish, member);
}

// Works in two passes: all tools off, then on again where picturePath finds a file. The result is
// the first such key in StandardTools order: with pictures in slots 5 and 9 it is
// ID_Select_Photo2, not the map.
QString cDrawEditImages::FindImageSelected() {
    for (const StdTool& t : StandardTools())
        if (QAction* a = tool(t.key))
            a->setEnabled(false);
    QString first;
    for (const StdTool& t : StandardTools()) {
        if (picturePath(t.slot).isEmpty())
            continue;
        if (QAction* a = tool(t.key))
            a->setEnabled(true);
        if (first.isEmpty())
            first = t.key;
    }
    if (!first.isEmpty())
        m_fstLocate = true;
    return first;
}

void cDrawEditImages::RelocateImageSelected(const QString&) {
    cDrawObject sheet;
    sheet.setAPLSourcePath(ImageObject().programFolder());
    sheet.setFileName(ImageObject().DrawPath(m_number));
    sheet.ReadDrawFile(false);
    const qint32 options = sheet.Options();
    setOptionPicture(options == 0    ? QStringLiteral("ID_NOCHK_ENABLE_FLAT")
                     : options == 31 ? QStringLiteral("ID_CHK_ENABLE_FLAT")
                                     : QStringLiteral("ID_CHK_DISABLE_FLAT"));
    // The guard makes optionClicked return at once for a click raised by these changes; otherwise
    // half-set tools would be compared and the ID_Option picture just chosen replaced. Options 5,
    // binary 00101, switches on ID_Option_Bukken and ID_Option_Fee.
    m_optionGuard = true;
    for (int bit = 0; bit < kOptionTools.size(); ++bit)
        setToolState(kOptionTools[bit], ((options >> bit) & 1) != 0);
    m_optionGuard = false;
    if (sheet.Count() == 0)
        return;
    // Last to first: each placed object goes on top, so the first saved one ends there.
    for (int i = sheet.Count(); i >= 1; --i) {
        const cDrawObject::Item_t item = sheet.Item(i);
        if (item->ObjectType() == 1) {
            if (IDrawEditOwner* o = owner())
                o->AppendExtItem(*item);
        } else if (item->ObjectType() == 0) {
            for (const StdTool& t : StandardTools())
                if (t.slot == item->Number())
                    setToolState(t.key, true);
        }
    }
    restoreSavedRects(sheet);
}

// Doubles as the test for a standard picture tool in ToolClick, so a new tool needs its caption
// here. The numbers 16 and 15 are the prefix lengths: ID_Select_Photo12 gives 写真12.
QString cDrawEditImages::StdCaption(const QString& key) {
    if (key.startsWith(u"ID_Select_Madori"))
        return QStringLiteral("間取") + key.mid(16);
    if (key.startsWith(u"ID_Select_Photo"))
        return QStringLiteral("写真") + key.mid(15);
    if (key == u"ID_Select_Map")
        return QStringLiteral("地図");
    return QString();
}

void cDrawEditImages::setOptionPicture(const QString& pictureId) {
    if (QAction* a = tool(QStringLiteral("ID_Option"))) {
        a->setIcon(QIcon(QStringLiteral(":/sheetview/") + pictureId));
        a->setData(pictureId);
    }
}

void cDrawEditImages::optionClicked(const QString& key) {
    if (m_optionGuard)
        return;
    const bool state = toolOn(key);
    QStringList compared = kOptionTools;
    // With an edition set, the three fee tools are left out of the comparison, so their state
    // cannot force the mixed picture.
    if (!m_edition.isEmpty())
        compared = {QStringLiteral("ID_Option_Bukken"), QStringLiteral("ID_Option_Address2")};
    bool all = true;
    for (const QString& other : compared)
        all = all && toolOn(other) == state;
    setOptionPicture(!all ? QStringLiteral("ID_CHK_DISABLE_FLAT")
                          : (state ? QStringLiteral("ID_CHK_ENABLE_FLAT") : QStringLiteral("ID_NOCHK_ENABLE_FLAT")));
}

void cDrawEditImages::save() {
    if (!m_objects)
        return;
    qint32 options = 0;
    // The bits come from the tools, not from the value held in m_objects: ID_Option_Address2 and
    // ID_Option_Fee2 on give 2 + 8 = 10.
    for (int bit = 0; bit < kOptionTools.size(); ++bit)
        if (toolOn(kOptionTools[bit]))
            options |= 1 << bit;
    m_objects->setOptions(options);
    m_objects->setFeeExtension(1);
    m_objects->setFileName(ImageObject().DrawPath(m_number));
    // Written whole in place of the old file: a failed write keeps the old layout.
    try {
        QDir().mkpath(QFileInfo(AppEnv::nativePath(m_objects->FileName())).absolutePath());
        m_objects->WriteDrawFile();
    } catch (const AppError& e) {
        MsgBox::show(QStringLiteral("エラー番号：") + QString::number(e.number()) + QStringLiteral("\nエラー詳細：")
                         + e.description(),
                     MsgBox::vbCritical, QStringLiteral("図面作成"), m_form);
        // Leaving here keeps the editor open and tells the owner nothing, so the user can try
        // again.
        return;
    }
    if (IDrawEditOwner* o = owner())
        o->layoutWritten();
    if (IImageOwner* o = IImageOwner::of(m_ownerWindow.data()))
        o->UpdateGazouCode(m_number, 3, m_class, QStringLiteral("1"), QStringLiteral("図面保存"));
    if (IDrawEditOwner* o = owner()) {
        o->setSaveReturn(false);
        o->closeEditor();
    }
}

bool cDrawEditImages::CheckLayoutChanged() {
    if (!m_objects)
        return false;
    const QString file = ImageObject().DrawPath(m_number);
    // A sheet without a stored file that holds one object exactly where AppendStdItem puts a first
    // picture, 5 mm from the left and top and in its source size, counts as unchanged, so closing
    // asks nothing. Item numbers start at 1.
    if (!QFileInfo::exists(AppEnv::nativePath(file)) && m_objects->Count() == 1) {
        const cDrawObject::Item_t only = m_objects->Item(1);
        const float at = mShellKt::MmToTwips(QStringLiteral("5mm"));
        if (only->dstLeft() == at && only->dstTop() == at && only->dstWidth() == only->srcWidth()
            && only->dstHeight() == only->srcHeight())
            return false;
    }
    cDrawObject saved;
    saved.setAPLSourcePath(ImageObject().programFolder());
    saved.setFileName(file);
    saved.ReadDrawFile(true);
    if (SameLayout(*m_objects, saved))
        return false;
    return MsgBox::show(QStringLiteral("図面が変更されています。\r\nこのまま操作を続行すると変更した情報は失われます。\r\n\r\n"
                                       "操作を中止する場合は「いいえ」をクリックしてください。"),
                        MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                        QStringLiteral("変更内容未登録"), m_form)
           == int(MsgBox::vbNo);
}

void cDrawEditImages::ToolClick(const QString& key) {
    IDrawEditOwner* o = owner();
    if (key == u"ID_Save") {
        save();
    } else if (key == u"ID_Close") {
        if (CheckLayoutChanged())
            return;
        if (o) {
            o->setSaveReturn(!m_relocate);
            o->closeEditor();
        }
    } else if (key == u"ID_Cancel") {
        if (!m_current)
            return;
        // The object is removed by way of its owner or tool, not from m_objects directly: type 1
        // through the owner by key, type 0 by switching off the tool with the same slot.
        if (m_current->ObjectType() == 1) {
            if (o) {
                o->RemoveExtItem(m_current->Key());
                o->RefreshPicturehDC();
            }
        } else if (m_current->ObjectType() == 0) {
            for (const StdTool& t : StandardTools())
                if (t.slot == m_current->Number())
                    setToolState(t.key, false);
        }
        m_current.reset();
    } else if (key == u"ID_Clear") {
        m_refreshEvent = true;
        for (const StdTool& t : StandardTools())
            setToolState(t.key, false);
        if (m_objects && o) {
            // The keys are collected before the first removal, so the list is not being walked
            // while RemoveExtItem works. A type 1 item with flags set stays.
            QStringList texts;
            for (const auto& item : *m_objects)
                if (item->ObjectType() == 1 && !item->Flags())
                    texts << item->Key();
            for (const QString& k : texts)
                o->RemoveExtItem(k);
        }
        m_refreshEvent = false;
        if (o)
            o->RefreshPicturehDC();
    } else if (key == u"ID_Select_Button" || key == u"ID_Insert") {
        // Switches on one picture per click, the first tool in menu order that is enabled and
        // still off: with 間取1 on and 写真1 as the next enabled tool, 写真1 follows. With none left,
        // nothing happens.
        for (const StdTool& t : MenuTools()) {
            QAction* a = tool(t.key);
            if (a && a->isEnabled() && !a->isChecked()) {
                setToolState(t.key, true);
                break;
            }
        }
    } else if (!StdCaption(key).isEmpty()) {
        for (const StdTool& t : StandardTools())
            if (t.key == key && o)
                o->EntryStdItem(key, StdCaption(key), t.slot);
    } else if (key == u"ID_TextInput") {
        if (o) {
            if (toolOn(key))
                o->ReadDrawProfile(m_defaultCharaSet, false);
            else
                o->WriteDrawProfile(m_defaultCharaSet, false);
        }
    } else if (key == u"ID_Option") {
        if (!m_objects)
            return;
        m_optionGuard = true;
        const bool allOn = m_objects->Options() == 31;
        setOptionPicture(allOn ? QStringLiteral("ID_NOCHK_ENABLE_FLAT") : QStringLiteral("ID_CHK_ENABLE_FLAT"));
        m_objects->setOptions(allOn ? 0 : 31);
        for (const QString& option : kOptionTools)
            setToolState(option, !allOn);
        m_optionGuard = false;
    } else if (kOptionTools.contains(key)) {
        optionClicked(key);
    }
}

// Returns true when nothing was placed, as for a slot without a picture or a file whose size
// cannot be read, and false after placing. The file comes from picturePath, so the current publish
// and member flags decide which one is used.
bool cDrawEditImages::AppendStdItem(const QString& name, qint32 imgIndex, const QString&) {
    const QString file = picturePath(imgIndex);
    qint32 width = 0, height = 0;
    if (file.isEmpty() || !pictureSize(file, width, height))
        return true;
    const float at = m_fstLocate ? mShellKt::MmToTwips(QStringLiteral("5mm")) : 0.0f;
    placePicture(name, imgIndex, file, width, height, at, at, true, false);
    return false;
}

void cDrawEditImages::ViewControls() {
    setStatusPanel(QStringLiteral("SB_ID_Number"),
                   m_dispCode.isEmpty()
                       ? QStringLiteral("物件番号 : ") + ImageObject().SymbolString() + QString::number(m_number)
                       : QStringLiteral("物件ｺｰﾄﾞ : ") + m_dispCode);
    setStatusPanel(QStringLiteral("SB_ID_Draw"), QStringLiteral("図面ﾌｧｲﾙ : ") + ImageObject().DrawName(m_number));
    for (const QString& key : {QStringLiteral("ID_CompanyReset"), QStringLiteral("ID_Open"),
                               QStringLiteral("ID_SaveName"), QStringLiteral("ID_Insert")})
        if (QAction* a = tool(key))
            a->setVisible(false);
}
