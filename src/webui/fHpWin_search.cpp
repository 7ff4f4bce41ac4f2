// The search-script tree of the output run: B = the folder of the sort-display program
// (AddOptionCurrent) + "DaDivu\", with the public and member search scripts, the
// marker cdata\chkNewCGI, the reset script and copies of the site's option files and
// list style sheets. With member pages the member data folder gets an access file
// that keeps its data files and login store from being fetched directly.
//
// The data folders (cdata\ and, with member pages, the member tree) are made before
// the scripts are written, so that the first run with member pages already writes the
// member script and the copies the marker announces. Every step that fails is passed
// over; the first failure is logged once as WARN "MakeSearchCGIData". Copies replace
// earlier ones; a read-only target is passed over.
#include "webui/fHpWin.h"

#include "core/config/HpGeneralSetting.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbError.h"
#include "web/styles/HtmlStyles.h"
#include "web/styles/SearchData.h"
#include "web/styles/cMakeSearchCGI.h"
#include "web/SiteFiles.h"

namespace {

// The member data folder's own access file: the data files and the login store are for
// the member script alone. An office's own file stays.
const QString kMemberAccess = QStringLiteral("cdata\\kaiin\\.htaccess");
constexpr char kMemberAccessText[] =
    "# The member lists' data and the login store are read by list.cgi only.\n"
    "<FilesMatch \"\\.(dat|lock)(\\.[0-9]+)?$\">\n"
    "  <IfModule mod_authz_core.c>\n"
    "    Require all denied\n"
    "  </IfModule>\n"
    "  <IfModule !mod_authz_core.c>\n"
    "    Order allow,deny\n"
    "    Deny from all\n"
    "  </IfModule>\n"
    "</FilesMatch>\n";

} // namespace

void fHpWin::MakeSearchCGIData() {
    const QString b = Html::SearchScriptFolder();
    if (b.isEmpty())
        return;
    const QString src = QStringLiteral("fHpWin.MakeSearchCGIData");
    const bool members = HpGeneralSetting.AttestMode == 1;
    const QString html = AppFolder() + QStringLiteral("Html\\");

    int number = 0;
    QString description;
    QString source;
    const auto step = [&](const auto& work) {
        try {
            work();
        } catch (const std::exception& e) {
            if (number == 0) {
                const ErrorInfo info = errorInfo(e, 5);
                const auto* app = dynamic_cast<const AppError*>(&e);
                number = info.number;
                description = info.description;
                source = app ? app->source() : QString();
            }
        }
    };
    const auto folder = [&](const QString& relative) { step([&] { SiteFiles::createFolder(b + relative, src); }); };
    // Every file of from into to, each copy on its own.
    const auto copyAll = [&](const QString& from, const QString& to) {
        if (!SiteFiles::folderExists(from)) {
            step([&] { throw VbError(76, VbError::describe(76), src); });
            return;
        }
        for (const QString& name : SiteFiles::matchingFiles(from, QStringLiteral("*")))
            step([&] { SiteFiles::copyFile(from + name, to + name, src, SiteFiles::Deletion::Plain); });
    };
    const auto copy = [&](const QString& from, const QString& to) {
        step([&] { SiteFiles::copyFile(from, to, src, SiteFiles::Deletion::Plain); });
    };

    folder(QString());
    step([&] { mHpHelper::CopySearchScriptAssets(b); });
    folder(QStringLiteral("cdata"));
    if (members)
        for (const char* f : {"cdata\\kaiin", "cdata\\kaiin\\cdata", "cdata\\kaiin\\cdata\\kaiin", "cdata\\kaiin\\cdata\\option"})
            folder(QString::fromLatin1(f));
    if (members && SiteFiles::folderExists(b + QStringLiteral("cdata\\kaiin")) && !SiteFiles::fileExists(b + kMemberAccess))
        step([&] { SiteFiles::writeWhole(b + kMemberAccess, QByteArray(kMemberAccessText), src); });
    step([&] {
        cMakeSearchCGI cgi;
        cgi.CGIPath = b + QStringLiteral("list.cgi");
        cgi.MakeSearchCGI();
    });
    step([&] {
        cMakeSearchCGI cgi;
        cgi.CGIPath = b + QStringLiteral("cdata\\kaiin\\list.cgi");
        cgi.MakeMemberSearchCGI();
    });
    if (members) {
        folder(QStringLiteral("cdata\\kaiin\\js"));
        if (SiteFiles::folderExists(b + QStringLiteral("js")))
            step([&] { mHpHelper::MakeResetJS(b + QStringLiteral("js\\reset3.js")); });
        copyAll(b + QStringLiteral("js\\"), b + QStringLiteral("cdata\\kaiin\\js\\"));
        folder(QStringLiteral("cdata\\kaiin\\image"));
        copyAll(b + QStringLiteral("image\\"), b + QStringLiteral("cdata\\kaiin\\image\\"));
    }
    step([&] {
        // The marker is written on every run.
        SiteFiles::writeWhole(b + QStringLiteral("cdata\\chkNewCGI"), QByteArrayLiteral("1.0\r\n"), src);
    });
    folder(QStringLiteral("cdata\\option"));
    const QString option = html + QStringLiteral("option\\");
    if (SiteFiles::folderExists(option)) {
        for (const QString& name : SiteFiles::matchingFiles(option, QStringLiteral("*"))) {
            copy(option + name, b + QStringLiteral("cdata\\option\\") + name);
            if (members)
                copy(option + name, b + QStringLiteral("cdata\\kaiin\\cdata\\option\\") + name);
        }
    } else {
        step([&] { throw VbError(76, VbError::describe(76), src); });
    }
    for (const char* kind : {"k", "z", "p"})
        for (const char* to : {"cdata\\", "cdata\\kaiin\\cdata\\"})
            for (const char* sheet : {"_bukken.css", "_station.css"})
                copy(html + QString::fromLatin1(kind) + QString::fromLatin1(sheet),
                     b + QString::fromLatin1(to) + QString::fromLatin1(kind) + QString::fromLatin1(sheet));
    for (const char* kind : {"k", "z", "p"})
        for (const char* to : {"cdata\\kaiin\\", "cdata\\kaiin\\cdata\\kaiin\\"})
            for (const char* sheet : {"_kaiin_bukken.css", "_kaiin_station.css"})
                copy(html + QStringLiteral("kaiin\\") + QString::fromLatin1(kind) + QString::fromLatin1(sheet),
                     b + QString::fromLatin1(to) + QString::fromLatin1(kind) + QString::fromLatin1(sheet));
    if (number != 0)
        Logger().WarnOut(QStringLiteral("MakeSearchCGIData"), number, description, source);
}
