// fEstMastEx: a property's document folder FileManager/<n>/ copied and deleted with
// the property, the map box drawn again, the default publish ribbons of a new
// property and the panorama companion's per-user work folder.
//
// The folder work never follows a symbolic link: a link inside the folder (or the
// folder itself being one) is removed as a link and copied not at all, so nothing
// outside FileManager/ is read or deleted through it. The callers run these after
// their own commit.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QToolButton>

#include "core/config/ConfigSetting.h"
#include "core/config/cImageObject.h"
#include "media/DocumentFiles.h"
#include "platform/controls/VbControl.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbError.h"
#include "property/register/fEstMastEx.h"

namespace {

QString documentsFolder(qint32 number) {
    return AppEnv::nativePath(AppFolder() + QStringLiteral("FileManager\\") + QString::number(number));
}

// Removes a folder's entries below it, never following a link; true when all went.
bool removeTree(const QString& path) {
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isDir())
        return QFile::remove(path);
    bool ok = true;
    const QDir dir(path);
    for (const QFileInfo& e : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        if (e.isSymLink() || !e.isDir())
            ok = QFile::remove(e.filePath()) && ok;
        else
            ok = removeTree(e.filePath()) && ok;
    }
    return QDir().rmdir(path) && ok;
}

} // namespace

void fEstMastEx::DocumentsFolderCopy(qint32 source, qint32 target) {
    if (const int error = DocumentFiles::CopyFolder(documentsFolder(source), documentsFolder(target)); error != 0)
        throw VbError(error, VbError::describe(error), QStringLiteral("fEstMastEx.DocumentsFolderCopy"));
}

void fEstMastEx::DocumentsFolderCopyRecord(FileJournal& journal, qint32 source, qint32 target) {
    DocumentFiles::RecordFolderCopy(journal, documentsFolder(source), documentsFolder(target));
}

void fEstMastEx::DocumentsFolderDelete(qint32 number) {
    const qint32 no = number > 0 ? number : GetBukkenNo();
    if (no <= 0)
        return;
    const QString path = documentsFolder(no);
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return;
    if (!removeTree(path))
        MsgBox::show(QStringLiteral("エラー番号：75\r\nエラー詳細：") + VbError::describe(75), MsgBox::vbExclamation,
                     QString(), this);
}

void fEstMastEx::MapImageRefresh() {
    const qint32 no = GetBukkenNo();
    if (no <= 0)
        return;
    const int cls = VbControl::tag(ctl<QWidget>(u"cobClass"_qs)).trimmed().toInt();
    cImageObject& images = ImageObject();
    images.setSymbolIndex(-1);
    if (images.Check(no, 9, cls, PublishFlag::No, 0))
        return;
    auto* pic = ctl<QLabel>(u"picGazou"_qs, 9);
    stripDraw(9, 9, images.ImagePath(no, 9, cls, PublishFlag::No, 0), true);
    VbControl::setTag(pic, images.GetUpdateTime(no, 9, cls, PublishFlag::No, 0));
    stripCaption(9, true);
}

void fEstMastEx::KoukaiDefaultShow() {
    const ConfigSettingType& cfg = ConfigSetting;
    auto show = [this](int box, bool hp, bool kaiin) {
        ImageRibbonLook(ctl<QToolButton>(u"spHP"_qs, box), hp);
        ImageRibbonLook(ctl<QToolButton>(u"spKaiin"_qs, box), kaiin);
    };
    for (int k = 0; k < 2; ++k)
        show(k + 1, cfg.Default_DrawingHP[size_t(k)], cfg.Default_DrawingKaiin[size_t(k)]);
    for (int k = 0; k < 5; ++k)
        show(k + 4, cfg.Default_ImageHP[size_t(k)], cfg.Default_ImageKaiin[size_t(k)]);
    show(10, cfg.Default_MovieHP, cfg.Default_MovieKaiin);
}

QString fEstMastEx::GoPanoWorkFolder() {
    // The panorama companion reads the page from this folder name (no separator
    // between the user and "kelto").
    return AppFolder() + QStringLiteral("workgopano\\") + WindowsUserName() + QStringLiteral("kelto");
}

void fEstMastEx::GoPanoWorkClear() {
    const QString folder = AppEnv::nativePath(GoPanoWorkFolder());
    const QFileInfo info(folder);
    if (info.isSymLink() || !QFile::exists(folder + QStringLiteral("/gopano.html")))
        return;
    const QDir dir(folder);
    for (const QFileInfo& f : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        QFile::remove(f.filePath());
    }
}
