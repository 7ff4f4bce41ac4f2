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
#include "web/SiteFiles.h"

namespace {

// Builds one list page by filling a cHpExpert grid, giving each cell a link to a resized picture
// and writing the finished HTML, and separately runs the fixed-key replacement over the configured
// pages. A picture that raises an error is reported to the user and left out, while other errors
// are logged and rethrown. ConfirmHpExpert depends on its order: the picture folder is emptied
// first, the cells are filled next, and the page is written last.
QString option(const QString& relative) { return AppFolder() + QStringLiteral("Html\\option\\") + relative; }

void warn(const QString& procedure, const std::exception& e) {
    const ErrorInfo info = errorInfo(e);
    const auto* app = dynamic_cast<const AppError*>(&e);
    Logger().WarnOut(procedure, info.number, info.description, app ? app->source() : QString());
}

} // namespace

// Turns an exception into a message and the result 0, so one bad picture costs its cell the link
// but does not stop the page.
int fHpWin::ResizePictureToWidth(const QString& source, int width, const QString& folder) {
    try {
        // The list pages take JPEG and GIF copies; a picture of another type is left out.
        return cHpExpert::ConvertPicture(source, width, folder, cHpExpert::OtherTypes::NotWritten);
    } catch (const std::exception& e) {
        showPictureError(e);
        return 0;
    }
}

// id selects the list and names its picture folder; position only decides the name of the page
// file.
void fHpWin::ConfirmHpExpert(qint64 id, int position) {
    const QString src = QStringLiteral("fHpWin.ConfirmHpExpert");
    ldb::Database db;
    try {
        cHpExpert expert;
        expert.setNewIconDates(HpKyojyu[0].NewMark2.Dates);
        const QString idText = QString::number(id);
        SiteFiles::createFolder(option(QStringLiteral("resize")), src);
        const QString folder = option(QStringLiteral("resize\\") + idText + u'\\');
        // Old pictures have to go before the conversion, because the check for an existing file
        // further down would otherwise accept one from an earlier run.
        if (SiteFiles::folderExists(folder))
            SiteFiles::deleteMatching(folder, QStringLiteral("*"), SiteFiles::Deletion::Forced, src);
        else
            SiteFiles::createFolder(folder, src);
        expert.ExpartPropertyRead(id);

        mShellKt::OpenMainDatabase(db);
        // lngRowS and lngCols are last indexes, not counts, hence the <=: a value of 2 covers 0, 1
        // and 2.
        for (std::int32_t r = 0; r <= expert.lngRowS; ++r) {
            for (std::int32_t c = 0; c <= expert.lngCols; ++c) {
                // Field 3 holds the picture link. Clearing it first means a cell that is skipped
                // or fails below ends up without a link.
                expert.SetData(r, c, 3, QString());
                const std::int32_t number = cHpExpert::CellNumber(expert.GetData(r, c, 0));
                if (number == 0)
                    continue;
                const QString picture = cHpExpert::CellPictureSource(db, number, true);
                if (picture.isEmpty())
                    continue;
                // Takes the text after the last separator of either kind. With no separator both
                // searches give -1, so the whole text is the name.
                const QString name = picture.mid(std::max(picture.lastIndexOf(u'\\'), picture.lastIndexOf(u'/')) + 1);
                // The link is set only if the conversion reports success and the file is there
                // under the expected name. It is relative to Html\option, where the page is
                // written, for example resize/12/a.jpg for list 12.
                if (ResizePictureToWidth(picture, expert.lngPictureSize, folder) == cHpExpert::Converted
                    && SiteFiles::fileExists(folder + name))
                    expert.SetData(r, c, 3, QStringLiteral("resize/") + idText + u'/' + name);
            }
        }
        mShellKt::CloseObjects(db);

        PageWriter page(option(cHpExpert::TablePageName(position)));
        page.writeLine(expert.MakeHtmlSource());
        page.close();
    } catch (const std::exception& e) {
        // An error before the opening arrives here without an open database.
        if (db)
            mShellKt::CloseObjects(db);
        warn(QStringLiteral("ConfirmHpExpert"), e);
        throw;
    }
}

void fHpWin::FuncChangeHpProcess() {
    try {
        // One set of key values serves all pages. change keeps a pointer to keys, so keys is
        // declared first and outlives it.
        cFixedKey keys;
        mFixedKey::SetFixedKeyValues(keys, true, true);
        keys.setHtmlMode(true);
        cChangeHp change;
        change.FixedKey = &keys;
        change.AddText = HpGeneralSetting.AddText;
        change.MakeMode = HpGeneralSetting.MakeMode;
        // The pages are handled in turn with the same object, only the path changing; an exception
        // on one page leaves the following ones unprocessed.
        for (const QString& path : HpGeneralSetting.ChangePage) {
            change.filePath = path;
            change.ChangeHtml(this);
        }
    } catch (const std::exception& e) {
        warn(QStringLiteral("FuncChangeHpProcess"), e);
        throw;
    }
}
