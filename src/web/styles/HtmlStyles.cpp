/*
 * Generates the website's style sheets from the page settings, either in place or as previews
 * beside the real files, and clears away previews left by ended processes. MakeCSS and
 * MakePreviewCSS share makeSheets, which walks audiences and kinds and hands each path to
 * writeSheet; only the SheetTarget differs. writeSheet sets the shared head and link rules around
 * the rules from StyleRules. GeneratedSheetNames repeats the names makeSheets writes, and the
 * cleanup relies on the two agreeing. Smaller helpers read text files, check and log access files,
 * and work out style sheet names and page folders.
 */
#include "web/styles/HtmlStyles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <array>

#include "core/config/HpGeneralSetting.h"
#include "core/log/mLogData.h"
#include "core/os/ProcessFiles.h"
#include "core/os/cShlwVB.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbError.h"
#include "web/Html.h"
#include "web/Html_private.h"
#include "web/mWebPages.h"
#include "web/styles/CssSheet.h"
#include "web/styles/StyleRules.h"

namespace mHpHelper {

namespace {

using StyleRules::Sheet;

// Returns the live global settings, not a copy; the array index is the audience, 0 or 1. A kind
// other than 0 or 1 falls to HpChusya.
std::array<HpPageSetting, 2>& records(std::int16_t kind) {
    return kind == 0 ? HpKyojyu : kind == 1 ? HpJigyo : HpChusya;
}

// One folder below Html\ when it is missing.
void makeFolder(const QString& html, const QString& folder) {
    const QString native = AppEnv::nativePath(html + folder);
    if (!QFileInfo(native).isDir() && !QDir().mkpath(native))
        throw VbError(75, VbError::describe(75), QStringLiteral("mHpHelper.MakeCSS"));
}

// Building sheets get a "* {" rule whatever the design, the other sheets only with Design 1.
void writeHead(CssSheet& out, const StyleRules::SheetContext& c, double fontSize) {
    const HpPageSetting& r = c.record;
    const QString size = CssForm::size(fontSize);
    if (c.sheet == Sheet::BuildingDetail || c.sheet == Sheet::BuildingList)
        out.rule(u"* {", {size, CssForm::family(c.sheet == Sheet::BuildingDetail ? r.TouDetail.Font : r.TouList.Font)});
    if (HpGeneralSetting.Design == 1) {
        QString font;
        if (c.sheet == Sheet::List)
            font = CssForm::family(r.Bukken.Font);
        else if (c.sheet == Sheet::Station)
            font = CssForm::family(r.Station.Font);
        else if (c.sheet == Sheet::Detail)
            font = CssForm::family(r.Description.Font);
        // For a building sheet the font is still empty here, so rule() drops it and this second "*
        // {" holds the size alone.
        out.rule(u"* {", {size, font});
    }
}

void writeClose(CssSheet& out, const HpPageSetting& r) {
    if (r.LinkMode == 1)
        out.rule(u"a {", {QStringLiteral("    text-decoration: none;")});
    out.line(QStringLiteral("a:link { color: #") + CssForm::lower(r.LinkColor) + QStringLiteral(" }"));
    out.line(QStringLiteral("a:visited { color: #") + CssForm::lower(r.LinkVisited) + QStringLiteral(" }"));
    if (r.LinkPop == 1)
        out.rule(u"a[href]:hover{", {QStringLiteral("   position : relative;"), QStringLiteral("   top : -2px;"),
                                     QStringLiteral("   left : -2px;")});
}

// One sheet of a kind and audience: its font size is converted before the file opens.
void writeSheet(const QString& path, const StyleRules::SheetContext& c, const QString& fontSizeText) {
    const double fontSize = CssForm::number(fontSizeText);
    CssSheet out(path);
    writeHead(out, c, fontSize);
    switch (c.sheet) {
    case Sheet::List:
    // The list rules serve both sheets; c.sheet tells them apart.
    case Sheet::BuildingList:
        StyleRules::WriteListRules(out, c);
        break;
    case Sheet::Station:
        StyleRules::WriteStationRules(out, c);
        break;
    case Sheet::Detail:
    case Sheet::BuildingDetail:
        StyleRules::WriteDetailRules(out, c);
        break;
    }
    writeClose(out, c.record);
    out.close();
}

// Where a sheet goes: the site's own path, or for a preview its preview name beside it
// (announced before it is written).
struct SheetTarget {
    // Borrowed, not owned: the function must live as long as the target. Null means the real paths
    // are used.
    const std::function<void(const QString&)>* preview = nullptr;
    QString operator()(const QString& path) const {
        if (!preview)
            return path;
        // The preview stays in the same folder, so the relative picture paths inside the sheet
        // hold for it too.
        const QString named = PreviewSheetPath(path);
        (*preview)(named);
        return named;
    }
};

void makeSheets(const SheetTarget& to) {
    const QString html = AppFolder() + QStringLiteral("Html\\");
    for (const char16_t* folder : {u"kaiin\\", u"kaiin\\syousai\\", u"mail\\", u"mail\\syousai\\", u"g\\", u"g\\syousai\\"})
        makeFolder(html, QString::fromUtf16(folder));
    if (HpGeneralSetting.UseGoogleMap == 1) {
        const struct {
            const char16_t* name;
            std::int16_t kind, audience;
        } maps[] = {{u"mtv.css", 0, 0},   {u"kaiin-mtv.css", 0, 1},   {u"z-mtv.css", 1, 0},
                    {u"z-kaiin-mtv.css", 1, 1}, {u"p-mtv.css", 2, 0}, {u"p-kaiin-mtv.css", 2, 1}};
        for (const auto& m : maps)
            MakeMtvCSS(to(html + QStringLiteral("option\\") + QString::fromUtf16(m.name)), records(m.kind)[m.audience]);
    }
    for (std::int16_t audience = 0; audience <= 1; ++audience) {
        const QString area = audience == 1 ? QStringLiteral("kaiin\\") : QString();
        const QString up = audience == 1 ? QStringLiteral("../") : QString();
        for (std::int16_t kind = 0; kind <= 2; ++kind) {
            // A copy, so the sheets of this pass share the same values even if the settings change
            // while close() lets the window answer.
            const HpPageSetting current = records(kind)[audience];
            const QString prefix = Html::GetKindPrefix(audience, kind);
            const auto context = [&](Sheet sheet, const QString& climb) {
                return StyleRules::SheetContext{current, kind, audience, sheet, prefix, climb};
            };
            writeSheet(to(html + area + prefix + QStringLiteral("bukken.css")), context(Sheet::List, up), current.Bukken.FontSize);
            writeSheet(to(html + area + prefix + QStringLiteral("station.css")), context(Sheet::Station, up), current.Station.FontSize);
            makeFolder(html, QStringLiteral("syousai\\"));
            writeSheet(to(html + area + QStringLiteral("syousai\\") + prefix + QStringLiteral("description.css")),
                       context(Sheet::Detail, up + QStringLiteral("../")), current.Description.FontSize);
            // The building sheets exist for audience 0 only, and GeneratedSheetNames follows the
            // same rule.
            if (audience == 1)
                continue;
            writeSheet(to(html + QStringLiteral("g\\syousai\\") + prefix + QStringLiteral("tou_description.css")),
                       context(Sheet::BuildingDetail, QStringLiteral("../../")), current.TouDetail.FontSize);
            writeSheet(to(html + prefix + QStringLiteral("toulist.css")), context(Sheet::BuildingList, QString()),
                       current.TouList.FontSize);
        }
    }
}

} // namespace

bool IsSheetFontSize(const QString& size) { return CssForm::isSize(size); }

void MakeCSS(std::int16_t) {
    try {
        makeSheets(SheetTarget{});
    } catch (const std::exception& e) {
        HtmlPrivate::warnError(QStringLiteral("MakeCSS"), e);
        throw;
    }
}

// The function must hold a callable, since an empty std::function throws on the first sheet. Each
// name is announced before the font size is checked and the file is opened, so after an error an
// announced file may not exist.
void MakePreviewCSS(const std::function<void(const QString&)>& beforeWrite) {
    try {
        makeSheets(SheetTarget{&beforeWrite});
    } catch (const std::exception& e) {
        HtmlPrivate::warnError(QStringLiteral("MakeCSS"), e);
        throw;
    }
}

// Puts the process tag before the extension: with tag T, "Html\bukken.css" becomes
// "Html\bukken.T.css". RemoveLeftoverPreviewSheets takes names apart by this same shape, so the
// two must change together.
QString PreviewSheetPath(const QString& path) {
    const qsizetype slash = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    const qsizetype dot = path.lastIndexOf(u'.');
    // The last dot belongs to a folder name, or there is none, so the tag goes at the end:
    // "a.b\sheet" gives "a.b\sheet.T".
    if (dot <= slash)
        return path + u'.' + ProcessFiles::tag();
    return path.left(dot) + u'.' + ProcessFiles::tag() + path.mid(dot);
}

// Visits the folders makeSheets writes to and returns how many files were removed. A missing
// folder just lists no files.
int RemoveLeftoverPreviewSheets() {
    // "<stem>.<tag>.css": a tag holds no dot (ProcessFiles::tag()).
    static const QRegularExpression shape(QStringLiteral("^(.+)\\.([^.]+)(\\.css)$"));
    const QStringList names = GeneratedSheetNames();
    const QString html = AppFolder() + QStringLiteral("Html\\");
    int removed = 0;
    for (const char16_t* folder : {u"", u"option\\", u"kaiin\\", u"syousai\\", u"kaiin\\syousai\\", u"g\\syousai\\"}) {
        const QDir dir(AppEnv::nativePath(html + QString::fromUtf16(folder)));
        for (const QString& name : dir.entryList({QStringLiteral("*.css")}, QDir::Files | QDir::Hidden)) {
            const QRegularExpressionMatch m = shape.match(name);
            // A file goes only if it has a tag, its name without the tag is a generated one, and
            // the tag's process has ended. A real "bukken.css" has no second dot and never
            // matches, and previews of a running process stay.
            if (!m.hasMatch() || !names.contains(m.captured(1) + m.captured(3)) || !ProcessFiles::endedTag(m.captured(2)))
                continue;
            // A file that cannot be deleted is not counted and stays for a later call.
            if (QFile::remove(dir.filePath(name)))
                ++removed;
        }
    }
    return removed;
}

// Must list every name makeSheets can write, without folders: a sheet missing here would have its
// leftover previews kept for good. The map sheets are listed even when the map setting is off, so
// previews from an earlier setting are still found.
QStringList GeneratedSheetNames() {
    QStringList names;
    for (const char16_t* map : {u"mtv.css", u"kaiin-mtv.css", u"z-mtv.css", u"z-kaiin-mtv.css", u"p-mtv.css", u"p-kaiin-mtv.css"})
        names << QString::fromUtf16(map);
    for (std::int16_t audience = 0; audience <= 1; ++audience)
        for (std::int16_t kind = 0; kind <= 2; ++kind) {
            const QString prefix = Html::GetKindPrefix(audience, kind);
            names << prefix + QStringLiteral("bukken.css") << prefix + QStringLiteral("station.css")
                  << prefix + QStringLiteral("description.css");
            if (audience == 0)
                names << prefix + QStringLiteral("tou_description.css") << prefix + QStringLiteral("toulist.css");
        }
    return names;
}

void MakeMtvCSS(const QString& path, const HpPageSetting& record) {
    CssSheet out(path);
    StyleRules::WriteMapRules(out, record);
    out.close();
}

// Adds 5 to each hex digit and stops at f, so "336699" becomes "88bbee". Expects lower-case
// digits, as CssForm::lower gives them: other characters add nothing to the result.
QString LightenColorCode(const QString& color) {
    QString out;
    out.reserve(color.size());
    for (const QChar c : color) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'4')
            out += QChar(u + 5);
        else if (u >= u'5' && u <= u'9')
            out += QChar(u'a' + (u - u'5'));
        else if (u >= u'a' && u <= u'f')
            out += u'f';
    }
    return out;
}

namespace {

// An access file counts as present when its path names a regular file.
QString presence(const QString& relative, const QString& name) {
    const bool present = QFileInfo(AppEnv::appPath(relative)).isFile();
    return name + (present ? QStringLiteral("有り") : QStringLiteral("無し"));
}

} // namespace

// Reads a CP932 file and ends each line with CR LF, the last one included: the bytes "A", CR, "B"
// give "A\r\nB\r\n". A lone LF does not end a line and stays in the text. If the file cannot be
// opened, the caller's text is unchanged; an empty file gives an empty text.
void ReadTextFile(const QString& path, QString& text) {
    QFile file(AppEnv::nativePath(path));
    if (!file.open(QIODevice::ReadOnly))
        throw VbError::fromFile(file, QStringLiteral("mHpHelper.ReadTextFile"));
    text.clear();
    QByteArray line;
    while (!file.atEnd()) {
        // The output window's other handlers run while the file is read.
        QCoreApplication::processEvents();
        line.clear();
        char c = 0;
        while (file.getChar(&c)) {
            if (c == '\r') {
                char next = 0;
                // Peeking takes the next byte only if it is LF, so after a lone CR the first
                // character of the next line is kept.
                if (file.peek(&next, 1) == 1 && next == '\n')
                    file.getChar(&next);
                break;
            }
            line += c;
        }
        // getChar() returns false both at the end and on a read error, so only this check tells
        // them apart.
        if (file.error() != QFileDevice::NoError)
            throw VbError::fromFile(file, QStringLiteral("mHpHelper.ReadTextFile"));
        // Decoding waits for the whole line so that two-byte characters stay together. A CR byte
        // cannot be the second half of one, as those start at 0x40.
        text += TextCodec::fromCp932(line) + QStringLiteral("\r\n");
    }
}

// False when the file cannot be read, or when it names kaiin/.htpasswd and that password file is
// missing under Html\. A file that does not mention it needs nothing more and passes.
bool ConfirmMemberAuthFile(const QString& path) {
    QString text;
    try {
        ReadTextFile(path, text);
    } catch (const std::exception&) {
        return false;
    }
    if (!text.contains(QStringLiteral("kaiin/.htpasswd"), Qt::CaseSensitive))
        return true;
    return QFileInfo(AppEnv::appPath(QStringLiteral("Html\\kaiin\\.htpasswd"))).isFile();
}

// Records which access files are there at the given stage, but only with AttestMode 1;
// LogPlacementAuthFiles has no such condition.
void LogAuthFiles(const QString& stage) {
    if (HpGeneralSetting.AttestMode != 1)
        return;
    mLogData::WriteProc(true, stage, presence(QStringLiteral("Html\\kaiin\\.htaccess"), QStringLiteral(".htaccess(kaiin)")),
                        presence(QStringLiteral("Html\\kaiin\\.htpasswd"), QStringLiteral(".htpasswd(kaiin)")),
                        presence(QStringLiteral("Html\\mail\\.htaccess"), QStringLiteral(".htaccess(mail)")),
                        presence(QStringLiteral("Html\\mail\\.htpasswd"), QStringLiteral(".htpasswd(mail)")));
}

void LogPlacementAuthFiles(const QString& stage) {
    mLogData::WriteProc(true, stage, presence(QStringLiteral("Placement\\.htaccess"), QStringLiteral(".htaccess(Placement)")),
                        presence(QStringLiteral("Placement\\.htpasswd"), QStringLiteral(".htpasswd(Placement)")));
}

} // namespace mHpHelper

namespace StyleRules {

// Gives an empty text when the picture is not in Html\option\, so that rule() leaves the
// declaration out. With climb "../" and the file "bg.gif" the address is "../option/bg.gif".
// text() throws on a quote in the name, which would end the url early.
QString PictureLine(const SheetContext& c, const QString& picture, const QString& extension) {
    const QString file = c.prefix + picture + extension;
    if (!QFileInfo::exists(AppEnv::appPath(QStringLiteral("Html\\option\\") + file)))
        return QString();
    return QStringLiteral("    background-image: url(\"") + c.climb + QStringLiteral("option/") + CssForm::text(file) +
           QStringLiteral("\");");
}

} // namespace StyleRules

// Builds the name from the device, audience, data and page types, and the climb beside it.
// DeviceType 0, MemberType 1, DataType 0 and PageType 2 give
// "../../../option/kaiin_kyojyu_description_page.css". With fileNameOnly both the climb and
// "option/" are left out.
QString cCssFile::GetCssFileName(bool fileNameOnly) const {
    QString name = fileNameOnly ? QString() : QStringLiteral("option/");
    QString climb;
    if (DeviceType == 0) {
        if (MemberType == 0) {
            name += QStringLiteral("normal_");
        } else if (MemberType == 1) {
            name += QStringLiteral("kaiin_");
            climb += QStringLiteral("../");
        }
        if (DataType == 0)
            name += QStringLiteral("kyojyu_");
        else if (DataType == 1)
            name += QStringLiteral("jigyou_");
        else if (DataType == 2)
            name += QStringLiteral("chusya");
    } else if (DeviceType == 1) {
        name += QStringLiteral("ph_");
        // For this device the audience changes only the climb, not the file name.
        climb += MemberType == 1 ? QStringLiteral("../../") : QStringLiteral("../");
    }
    if (PageType == 0) {
        name += QStringLiteral("bukken_page.css");
    } else if (PageType == 1) {
        name += QStringLiteral("station_page.css");
    } else if (PageType == 2) {
        name += QStringLiteral("description_page.css");
        // Description pages lie two folders deeper, so this adds to the climb already collected.
        climb += QStringLiteral("../../");
    }
    return fileNameOnly ? name : climb + name;
}

namespace mWebPages {

// Returns only the bucket from GetPageFolder, not the full path, and returns it even when the
// folder could not be made.
QString MakePageFolder(const QString& folderPath, std::int32_t bukkenNo) {
    const QString bucket = GetPageFolder(bukkenNo);
    QString path = folderPath;
    if (!path.endsWith(u'\\'))
        path += u'\\';
    // A level that cannot be made is reported by the folder routine's own box (a worker's
    // by the run's thread, in page order).
    int number = 0;
    // The number is captured by value, so the box can still show it if it runs after this method
    // has returned.
    if (cShlwVB::VBMakeSureDirectoryPathExists(path + bucket, number) != 0)
        Html::OnRunThread([number] { cShlwVB::ShowMakePathError(number); });
    return bucket;
}

} // namespace mWebPages
