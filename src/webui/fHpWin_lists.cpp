// The recommended lists (Html\option\picturetable*.htm with their pictures resized
// into Html\option\resize\<ID>\) and the copies of the office's own pages with the
// company's fixed keys replaced.
#include "webui/fHpWin.h"

#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/config/cImageObject.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/syslib/SysLib_lookups.h"
#include "fixedkey/cFixedKey.h"
#include "fixedkey/mFixedKey.h"
#include "platform/image/PictureFile.h"
#include "platform/image/PictureOps.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbError.h"
#include "web/PageWriter.h"
#include "web/expert/cHpExpert.h"
#include "web/styles/cChangeHp.h"
#include "webui/SiteFiles.h"

namespace {

QString option(const QString& relative) { return AppFolder() + QStringLiteral("Html\\option\\") + relative; }

void warn(const QString& procedure, const std::exception& e) {
    const ErrorInfo info = errorInfo(e);
    const auto* app = dynamic_cast<const AppError*>(&e);
    Logger().WarnOut(procedure, info.number, info.description, app ? app->source() : QString());
}

// A property number of a cell: one to nine digits, else none.
std::int32_t cellNumber(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 9)
        return 0;
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return 0;
    return t.toInt();
}

} // namespace

int fHpWin::ResizePictureToWidth(const QString& source, int width, const QString& folder) {
    const QString src = QStringLiteral("fHpWin.ResizePictureToWidth");
    try {
        const QString from = AppEnv::nativePath(source);
        PictureOps::FileInfo info;
        QImage image;
        if (!PictureOps::examine(from, info) || info.width == 0 || !PictureFile::read(from, 0, image))
            throw VbError(481, VbError::describe(481), src);
        const int height = PictureOps::roundSize(double(info.height) * width / info.width);
        QImage sized;
        if (!PictureOps::resample(image, width, std::max(height, 1), sized))
            return 1;
        const qsizetype cut = std::max(source.lastIndexOf(u'\\'), source.lastIndexOf(u'/'));
        const QString target = AppEnv::nativePath(folder + source.mid(cut + 1));
        if (info.type == PictureFile::Jpeg)
            PictureOps::saveJpeg(sized, target, 80, src);
        else if (info.type == PictureFile::Gif)
            PictureOps::saveGif(sized, target, src);
        return 4;
    } catch (const std::exception& e) {
        showPictureError(e);
        return 0;
    }
}

void fHpWin::ConfirmHpExpert(qint64 id, int position) {
    const QString src = QStringLiteral("fHpWin.ConfirmHpExpert");
    ldb::Database db;
    try {
        cHpExpert expert;
        expert.setNewIconDates(HpKyojyu[0].NewMark2.Dates);
        const QString idText = QString::number(id);
        SiteFiles::createFolder(option(QStringLiteral("resize")), src);
        const QString folder = option(QStringLiteral("resize\\") + idText + u'\\');
        if (SiteFiles::folderExists(folder))
            SiteFiles::deleteMatching(folder, QStringLiteral("*"), SiteFiles::Deletion::Forced, src);
        else
            SiteFiles::createFolder(folder, src);
        expert.ExpartPropertyRead(std::int16_t(id));

        mShellKt::OpenMainDatabase(db);
        for (std::int32_t r = 0; r <= expert.lngRowS; ++r) {
            for (std::int32_t c = 0; c <= expert.lngCols; ++c) {
                expert.SetData(r, c, 3, QString());
                const std::int32_t number = cellNumber(expert.GetData(r, c, 0));
                if (number == 0)
                    continue;
                const QString p = QString::number(number);
                std::int32_t member = 0;
                SysLib::GetImagePublic(db, p, 4, member);
                std::int32_t kind = -1;
                std::int32_t cls = -1;
                SysLib::GetBukkenSyubetuBunrui(db, p, kind, cls);
                if (cls < 0)
                    continue;  // in neither table
                if (cls == 0 && ImageObject().Check(number, 4, 0, PublishFlag::Yes, member))
                    continue;  // no list picture
                QString picture;
                if (member == 1 && cls == 0)
                    picture = option(QStringLiteral("member.gif"));
                else if (cls == 1)
                    picture = option(QStringLiteral("pic_syodan.gif"));
                else if (cls == 2)
                    picture = option(QStringLiteral("pic_reach.gif"));
                else if (cls == 3)
                    picture = option(QStringLiteral("pic_stop.gif"));
                else
                    picture = ImageObject().ImagePath(number, 4, 0, PublishFlag::Yes, member);
                const QString name = picture.mid(std::max(picture.lastIndexOf(u'\\'), picture.lastIndexOf(u'/')) + 1);
                if (ResizePictureToWidth(picture, expert.lngPictureSize, folder) == 4 && SiteFiles::fileExists(folder + name))
                    expert.SetData(r, c, 3, QStringLiteral("resize/") + idText + u'/' + name);
            }
        }
        mShellKt::CloseObjects(db);

        PageWriter page(option(position == 0 ? QStringLiteral("picturetable.htm")
                                             : QStringLiteral("picturetable%1.htm").arg(position + 1)));
        page.writeLine(expert.MakeHtmlSource());
        page.close();
    } catch (const std::exception& e) {
        if (db)
            mShellKt::CloseObjects(db);
        warn(QStringLiteral("ConfirmHpExpert"), e);
        throw;
    }
}

void fHpWin::FuncChangeHpProcess() {
    try {
        cFixedKey keys;
        mFixedKey::SetFixedKeyValues(keys, true, true);
        keys.setHtmlMode(true);
        cChangeHp change;
        change.FixedKey = &keys;
        change.AddText = HpGeneralSetting.AddText;
        change.MakeMode = HpGeneralSetting.MakeMode;
        for (const QString& path : HpGeneralSetting.ChangePage) {
            change.filePath = path;
            change.ChangeHtml(this);
        }
    } catch (const std::exception& e) {
        warn(QStringLiteral("FuncChangeHpProcess"), e);
        throw;
    }
}
