#include "sheet/cDrawEditCompany.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/config/cImageObject.h"
#include "core/os/ProcessFiles.h"
#include "core/shellkt/mShellKt_numbers.h"
#include "core/syslib/SysLib_settings.h"
#include "image/cDrawObject.h"
#include "platform/ini/SettingsReader.h"
#include "platform/os/AppEnv.h"

namespace {

float mm(double millimetres) {
    return mShellKt::MmToTwips(millimetres);
}

// The ten company texts of a new band: the key name (turned into the office's text
// when the band is drawn), place and size in millimetres from the band's origin, points.
struct DefaultText {
    const char16_t* key;
    double left, top, width, height;
    int size;
};
constexpr DefaultText kDefaultTexts[] = {
    {u"Company", 45, 10, 237, 10, 26}, {u"Address", 45, 20, 237, 5, 11}, {u"License", 45, 0, 66, 5, 9},
    {u"Member1", 111, 0, 66, 5, 9},    {u"Member2", 45, 5, 66, 5, 9},    {u"Member3", 111, 5, 66, 5, 9},
    {u"Email", 177, 5, 105, 5, 9},     {u"URL", 177, 0, 105, 5, 9},      {u"Tel", 45, 25, 66, 5, 9},
    {u"Fax", 111, 25, 66, 5, 9},
};

} // namespace

cDrawEditCompany::cDrawEditCompany(int mode) : m_mode(mode) {
    m_defaultCharaSet = ImageObject().programFolder() + QStringLiteral("Draw\\DefaultCSC.ems");
}

QString cDrawEditCompany::BandFile(int mode) {
    static const char16_t* const names[] = {u"DrawCompany.dcf", u"DrawADV2.dcf", u"DrawADV4.dcf", u"DrawADV8.dcf"};
    const int i = mode >= 1 && mode <= 4 ? mode - 1 : 0;
    return ImageObject().programFolder() + QStringLiteral("Draw\\") + QString::fromUtf16(names[i]);
}

void cDrawEditCompany::WriteDefaultBand(const QString& file) const {
    const QString font = m_colorFile.isEmpty()
                             ? QString()
                             : SettingsReader(m_colorFile).readText(QStringLiteral("FONT"), QStringLiteral("Company"));
    cDrawObject band;
    band.setAPLSourcePath(ImageObject().programFolder());
    band.setFileName(file);
    band.setOptions(0);
    band.setFeeExtension(1);
    int n = 1;
    const cDrawObject::Item_t logo = band.Add(QString::number(n), QStringLiteral("ロゴ"));
    logo->setOrder(n);
    logo->setObjectType(0);
    logo->setNumber(0);
    logo->setPath(SysLib::GetLogoPath(true));
    logo->setFlags(true);
    logo->setdstLeft(mm(2.5));
    logo->setdstTop(mm(2.5));
    logo->setdstWidth(mm(40));
    logo->setdstHeight(mm(25));
    for (const DefaultText& t : kDefaultTexts) {
        ++n;
        const QString key = QString::fromUtf16(t.key);
        const cDrawObject::Item_t item = band.Add(QString::number(n), key);
        item->setOrder(n);
        item->setObjectType(1);
        item->setPath(font);
        item->setText(key);
        item->setSize(t.size);
        item->setColor(0);
        item->setdstLeft(mm(t.left));
        item->setdstTop(mm(t.top));
        item->setdstWidth(mm(t.width));
        item->setdstHeight(mm(t.height));
    }
    band.WriteDrawFile();
}

QString cDrawEditCompany::FindImageSelected() {
    if (m_relocate)
        return QString();
    const QString folder = ImageObject().programFolder() + ImageObject().TEMPSourcePath();
    QDir().mkpath(AppEnv::nativePath(folder));
    const QString file = folder + QStringLiteral("dmy_") + ProcessFiles::tag() + QStringLiteral(".txt");
    struct Remove {
        QString path;
        ~Remove() { QFile::remove(AppEnv::nativePath(path)); }
    } remove{file};
    WriteDefaultBand(file);
    RelocateImageSelected(file);
    return QString();
}

void cDrawEditCompany::RelocateImageSelected(const QString& targetReadFile) {
    cDrawObject band;
    band.setAPLSourcePath(ImageObject().programFolder());
    band.setFileName(targetReadFile.isEmpty() ? BandFile(m_mode) : targetReadFile);
    band.ReadDrawFile(false);
    for (int i = 1; i <= band.Count(); ++i) {
        const cDrawObject::Item_t item = band.Item(i);
        if (item->ObjectType() == 0) {
            AppendStdItem(item->Name(), item->Number(), item->Path());
        } else if (item->ObjectType() == 1) {
            if (IDrawEditOwner* o = owner())
                o->AppendExtItem(*item);
        }
    }
}

bool cDrawEditCompany::AppendStdItem(const QString& name, qint32 imgIndex, const QString& imageFile) {
    const QString file = imgIndex == 0 ? SysLib::GetLogoPath(true) : imageFile;
    qint32 width = 0, height = 0;
    if (file.isEmpty() || !pictureSize(file, width, height))
        return true;
    if (imgIndex == 0) {
        placePicture(name, imgIndex, file, width, height, mm(2.5), mm(2.5), false, true);
    } else {
        const float at = m_fstLocate ? mm(5) : 0.0f;
        placePicture(name, imgIndex, file, width, height, at, at, false, false);
    }
    return false;
}

void cDrawEditCompany::ViewControls() {
    for (const QString& key : {QStringLiteral("ID_Select_Button"), QStringLiteral("ID_Select_Menu")})
        if (QAction* a = tool(key))
            a->setVisible(false);
    QWidget* bar = m_toolbars ? m_toolbars->findChild<QWidget*>(QStringLiteral("ToolBar2")) : nullptr;
    if (!bar && m_form)
        bar = m_form->findChild<QWidget*>(QStringLiteral("ToolBar2"));
    if (bar)
        bar->setVisible(false);
}
