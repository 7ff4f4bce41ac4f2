// The mobile pictures of the output run: every published picture of the changed
// properties and every slot picture of the site without a mobile copy yet
// (FindFolderJpeg), one picture at a time (ConvertMobilePicture), and the display size
// of a picture for the page generators (GetPicWidthHeight).
//
// A picture of more than 5000 bytes is resampled so that its longer side is ConvMax
// and saved as JPEG at quality 80; a smaller one is copied as it is. The saved file is
// not converted a second time. A picture that cannot be converted shows
// "画像変換エラー" and the run goes on with the next one.
#include "webui/fHpWin.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QRadioButton>

#include "core/config/HpGeneralSetting.h"
#include "core/config/cImageObject.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/dialogs/MessageService.h"
#include "platform/image/PictureFile.h"
#include "platform/image/PictureOps.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbError.h"
#include "web/SiteFiles.h"

namespace {

QString html(const QString& relative) { return AppFolder() + QStringLiteral("Html\\") + relative; }

QString fileNameOf(const QString& path) {
    const qsizetype at = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return path.mid(at + 1);
}

} // namespace

void fHpWin::showPictureError(const std::exception& e) {
    setBusy(false);
    const ErrorInfo info = errorInfo(e, 481);
    MsgBox::show(QStringLiteral("画像変換エラーが発生しました。\nErrorNo：") + QString::number(info.number)
                     + QStringLiteral("\nErrorDescription：") + info.description,
                 MsgBox::vbCritical, QStringLiteral("画像変換エラー"), this);
}

int fHpWin::ConvertPicture(const QString& source, const QString& folder, std::int32_t longerSide) {
    QCoreApplication::processEvents();
    const QString src = QStringLiteral("fHpWin.ConvertMobilePicture");
    const QString name = fileNameOf(source);
    setFileText(name + QStringLiteral("ファイル変換中・・・"));
    try {
        const QString from = AppEnv::nativePath(source);
        PictureOps::FileInfo info;
        if (!PictureOps::examine(from, info))
            throw VbError(481, VbError::describe(481), src);
        if (info.width == 0 || info.height == 0)
            return 0;
        if (info.fileSize <= 5000) {
            SiteFiles::copyFile(source, folder + name, src);
            return 4;
        }
        std::int32_t width = 0;
        std::int32_t height = 0;
        if (info.width < info.height) {
            height = longerSide;
            width = PictureOps::roundSize(double(info.width) * longerSide / info.height);
        } else {
            width = longerSide;
            height = PictureOps::roundSize(double(info.height) * longerSide / info.width);
        }
        QImage image;
        int error = 0;
        if (!PictureFile::read(from, 0, image, &error))
            throw VbError(481, VbError::describe(481), src);
        QImage small;
        if (!PictureOps::resample(image, std::max(width, 1), std::max(height, 1), small))
            return 1;
        if (!PictureOps::saveJpeg(small, AppEnv::nativePath(folder + name), 80, src))
            throw VbError(481, VbError::describe(481), src);
        return 4;
    } catch (const std::exception& e) {
        showPictureError(e);
        return 0;
    }
}

void fHpWin::ConvertMobilePicture(const QString& source, int slot) {
    // The slot folder is made by the full run's deletions; an updated-only run on a
    // fresh site makes it here.
    const QString folder = html(QStringLiteral("PhHtml\\") + QString::number(slot) + u'\\');
    try {
        SiteFiles::createFolderPath(folder, QStringLiteral("fHpWin.ConvertMobilePicture"));
    } catch (const std::exception& e) {
        showPictureError(e);
        return;
    }
    ConvertPicture(source, folder, HpGeneralSetting.ConvMax);
}

void fHpWin::FindFolderJpeg() {
    if (!OpPicConv[0]->isChecked())
        return;
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        // The published pictures of the changed properties (of the archive when no
        // current property changed).
        struct Picture {
            QString path;
            int slot;
        };
        QList<Picture> pictures;
        for (const QString& table : {QStringLiteral("T_取扱物件"), QStringLiteral("T_不要物件")}) {
            ldb::Recordset changed = db.openRecordset(
                QStringLiteral("SELECT 種別,物件番号,物件分類,物件情報更新 FROM ") + table
                    + QStringLiteral(" WHERE 物件情報更新<>0 ORDER BY 物件番号 ASC"),
                ldb::RecordsetKind::Snapshot);
            if (changed.eof())
                continue;
            for (; !changed.eof(); changed.moveNext()) {
                const std::int32_t number = std::int32_t(changed[u"物件番号"].toLong());
                const std::int32_t cls = std::int32_t(changed[u"物件分類"].toLong());
                ldb::Recordset rows = db.openRecordset(
                    QStringLiteral("SELECT 種類,表示順,公開,画像公開 FROM 画像マスタ WHERE 物件番号=? AND 公開=1 AND 画像公開=0"
                                   " AND 表示順<=20 AND (種類=1 OR 種類=2) ORDER BY 種類 ASC,表示順 ASC"),
                    ldb::RecordsetKind::Snapshot, 0, {number});
                for (; !rows.eof(); rows.moveNext()) {
                    const int slot = ImageObject().PictureFolder(qint16(rows[0].toLong()), qint32(rows[1].toLong())).toInt();
                    const QString path = ImageObject().ImagePath(number, slot, cls, PublishFlag::Yes, qint32(rows[3].toLong()));
                    if (slot > 0 && SiteFiles::fileExists(path))
                        pictures.append({path, slot});
                }
                rows.close();
            }
            break;
        }
        mShellKt::CloseObjects(db);
        for (const Picture& p : pictures)
            ConvertMobilePicture(p.path, p.slot);

        // Every slot picture of the site that has no mobile copy yet; other JPEG files
        // of the slot folders go.
        const QString src = QStringLiteral("fHpWin.FindFolderJpeg");
        for (const int slot : PhSlots()) {
            const QString s = QString::number(slot) + u'\\';
            const QString mark = u'p' + QString::number(slot) + QStringLiteral(".jpg");
            for (const QString& name : SiteFiles::matchingFiles(html(s), QStringLiteral("*"))) {
                QCoreApplication::processEvents();
                if (!name.contains(QStringLiteral(".jpg"), Qt::CaseInsensitive))
                    continue;
                if (!name.contains(mark, Qt::CaseInsensitive)) {
                    SiteFiles::deleteFile(html(s + name), SiteFiles::Deletion::Forced, src);
                    continue;
                }
                SiteFiles::makeWritable(html(s + name));
                if (!SiteFiles::fileExists(html(QStringLiteral("PhHtml\\") + s + name)))
                    ConvertMobilePicture(html(s + name), slot);
            }
        }
    } catch (const std::exception& e) {
        if (db)
            mShellKt::CloseObjects(db);
        const ErrorInfo info = errorInfo(e);
        const auto* app = dynamic_cast<const AppError*>(&e);
        Logger().WarnOut(QStringLiteral("FindFolderJpeg"), info.number, info.description, app ? app->source() : QString());
        throw;
    }
}

void fHpWin::GetPicWidthHeight(const QString& strFileName, std::int32_t lngBase, std::int32_t& lngHeight, std::int32_t& lngWidth,
                               bool blnMode) const {
    if (strFileName.isEmpty())
        return;
    const QString path = AppEnv::nativePath(strFileName);
    // A file that is there but cannot be read as a picture is the generator's error.
    PictureOps::FileInfo info;
    if (QFileInfo(path).isFile() && !PictureOps::examine(path, info))
        throw VbError(481, VbError::describe(481), QStringLiteral("fHpWin.GetPicWidthHeight"));
    PictureOps::GetPicWidthHeight(path, lngBase, lngHeight, lngWidth, blnMode);
}
