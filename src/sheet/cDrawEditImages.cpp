#include "sheet/cDrawEditImages.h"

#include <QAction>

#include "core/config/cImageObject.h"
#include "core/shellkt/mShellKt_numbers.h"
#include "image/cDrawObject.h"

namespace {

const QStringList kOptionTools = {QStringLiteral("ID_Option_Bukken"), QStringLiteral("ID_Option_Address2"),
                                  QStringLiteral("ID_Option_Fee"), QStringLiteral("ID_Option_Fee2"),
                                  QStringLiteral("ID_Option_Fee3")};

} // namespace

cDrawEditImages::cDrawEditImages() {
    m_defaultCharaSet = ImageObject().programFolder() + QStringLiteral("Draw\\DefaultCSN.ems");
}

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

QString cDrawEditImages::picturePath(qint32 slot) const {
    const PublishFlag publish = slot >= 0 && slot < m_upload.size() ? publishFlag(m_upload[slot] == -1) : PublishFlag::No;
    const qint32 member = slot >= 0 && slot < m_imageMember.size() ? m_imageMember[slot] : 0;
    if (ImageObject().Check(m_number, slot, m_class, publish, member))
        return QString();
    return ImageObject().ImagePath(m_number, slot, m_class, publish, member);
}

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
    int set = 0;
    for (int bit = 0; bit < kOptionTools.size(); ++bit) {
        const bool on = (options >> bit) & 1;
        set += on ? 1 : 0;
        if (QAction* a = tool(kOptionTools[bit]))
            a->setChecked(on);
    }
    // The option tool's picture: 0 none, 1 some, 2 all of the five options.
    if (QAction* a = tool(QStringLiteral("ID_Option")))
        a->setProperty("optionPicture", set == 0 ? 0 : (set == kOptionTools.size() ? 2 : 1));
    for (const StdTool& t : StandardTools()) {
        bool held = false;
        for (const auto& item : sheet)
            if (item->ObjectType() == 0 && item->Number() == t.slot)
                held = true;
        if (QAction* a = tool(t.key))
            a->setChecked(held);
    }
}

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
