// Small shared page parts: the output's stop flag, free texts of a property, the
// office's extra tags, floor texts and the update-time block of template pages.
#include <QStringList>
#include <QUrl>

#include "core/config/HpGeneralSetting.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/syslib/SysLib_display.h"
#include "fixedkey/cFixedKey.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbFormat.h"
#include "web/Html.h"
#include "platform/text/HtmlEscape.h"
#include "web/Html_private.h"
#include "web/PageWriter.h"

namespace Html {

namespace {

// Builds small text and HTML fragments for the page writers and keeps two stop flags that are
// merely set and read back here. Texts of a property and the office's tags come from the database,
// with what is found or missing remembered in Run() so that a long output does not repeat queries
// or warnings. Fixed keys in such texts are replaced through the shared FixedKeys() object. The
// remaining functions turn their arguments, the settings and the clock into floor texts, the
// update block and page links.
std::int16_t g_outputCancel = 0;
bool g_phOutputCancel = false;

// One shared string, returned by reference, so that splitting and joining lines use the same
// separator.
const QString& crlf() {
    static const QString s = QStringLiteral("\r\n");
    return s;
}

} // namespace

void SetOutputCancel(std::int16_t value) { g_outputCancel = value; }

bool OutputCancel() { return g_outputCancel != 0; }

void SetPhOutputCancel(bool value) { g_phOutputCancel = value; }

bool PhOutputCancel() { return g_phOutputCancel; }

// Looks in T_取扱物件 first and then in T_不要物件; the first table with a row for the number decides,
// even when its text is empty. An unlisted column, a missing row and a missing column all give an
// empty string.
QString GetBukkenText(std::int32_t bukkenNo, const QString& column) {
    // Only these columns are read: the name never reaches a statement otherwise.
    static const QStringList columns{QStringLiteral("Webコメント"), QStringLiteral("特色"), QStringLiteral("備考"),
                                     QStringLiteral("フリーテキスト")};
    if (!columns.contains(column))
        return QString();
    ldb::Database& db = RunDatabase();
    bool held = false;
    for (const QString table : {QStringLiteral("T_取扱物件"), QStringLiteral("T_不要物件")}) {
        // A data set whose tables lack the column shows the item empty.
        const std::shared_ptr<const ldb::TableMeta> meta = db.connection()->table(table);
        if (!meta || meta->indexOf(column) < 0)
            continue;
        // Set as soon as one table has the column, so a property that is simply not found raises
        // no warning below.
        held = true;
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 物件番号,") + ldb::sqltext::bracketName(column)
                                                 + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE 物件番号=?"),
                                             ldb::RecordsetKind::ForwardOnly, 0, {bukkenNo});
        RecordsetCloser closer(rs);
        if (!rs.eof())
            return rs[1].text();
    }
    if (!held)
        OnRunThread([column] {
            if (Run().MissingColumns.contains(column))
                return;
            // once per run, not once per page
            Run().MissingColumns << column;
            Logger().WarnOut(QStringLiteral("GetBukkenText 物件の表に項目「") + column
                             + QStringLiteral("」がありません。空欄で出力します。"));
        });
    return QString();
}

// Returns the tag text of one place with its keys replaced for the given property, and also writes
// it line by line to the page unless screenType is 1 or page is null. A caller that passes a page
// for another screen type must not write the result again.
QString AddTag(PageWriter* page, std::int16_t screenType, std::int16_t bukkenType, std::int16_t memberType,
               std::int16_t position, std::int32_t bukkenNo) {
    try {
        // The output run reads the tag of a place once.
        RunState& r = Run();
        // The separators keep places apart: 1 and 12 give "1|12", while 11 and 2 give "11|2".
        // Everything the query filters on must be part of this key, or places would share a cached
        // text.
        const QString place =
            QStringLiteral("%1|%2|%3|%4").arg(int(screenType)).arg(int(memberType)).arg(int(bukkenType)).arg(int(position));
        // An empty optional means that no row exists. It is cached too, so a place without a tag
        // is also queried only once in a site run.
        std::optional<QString> stored;
        if (const auto it = r.AddedTags.constFind(place); r.SiteRun && it != r.AddedTags.cend()) {
            stored = *it;
        } else {
            ldb::Recordset rs = RunDatabase().openRecordset(
                QStringLiteral("SELECT * FROM HP追加タグマスタ WHERE 画面タイプ=? AND 会員タイプ=? AND 物件タイプ=? AND "
                               "配置位置=? AND モード=0"),
                ldb::RecordsetKind::ForwardOnly, 0, {int(screenType), int(memberType), int(bukkenType), int(position)});
            RecordsetCloser closer(rs);
            if (!rs.eof())
                stored = rs[u"追加テキスト"].text();
            // The raw text is stored, before key replacement, because the replaced text differs
            // from property to property. Outside a site run nothing is cached and each call reads
            // the table.
            if (r.SiteRun)
                r.AddedTags.insert(place, stored);
        }
        if (!stored)
            return QString();
        QString text = *stored;
        // The tags are the office's HTML; the values of their keys are escaped.
        cFixedKey& keys = FixedKeys();
        // The number must be set before ReplaceKey, which is not given it as an argument; 0 stands
        // for no property and clears the selection.
        keys.setSelectBukkenNo(bukkenNo == 0 ? QString() : QString::number(bukkenNo));
        text = keys.ReplaceKey(text, -1, false);
        if (text.isEmpty())
            return QString();
        QString result;
        for (const QString& line : text.split(crlf())) {
            if (screenType != 1 && page)
                page->writeLine(line);
            // Each line gets its line end back, the last one included: "a" comes back as "a" plus
            // CRLF.
            result += line + crlf();
        }
        return result;
    } catch (const std::exception& e) {
        HtmlPrivate::warnError(QStringLiteral("AddTag"), e);
        throw;
    }
}

// The text is escaped before the keys are replaced. In the other order, markup brought in by a key
// would be escaped as well.
QString MemberTextHtml(const QString& text) { return FixedKeys().ReplaceKey(HtmlEscape::HtmlText(text), -1, false); }

// Kind 0 describes a single floor and ignores floorTo; kinds 1 and 2 describe a range; any other
// kind gives an empty string.
QString MakeFloorText(std::int16_t kind, std::int16_t floor, std::int16_t floorTo, std::int16_t storeys) {
    if (kind == 0) {
        if (floor == 0 && storeys <= 0)
            return QString();
        QString floorPart;
        // Negative floors are basements: -1 with 5 storeys gives "B1階／5階建". Floor 0 counts as
        // unknown, so 0 with 5 storeys gives "--／5階建".
        if (floor > 0)
            floorPart = QString::number(floor) + QStringLiteral("階");
        else if (floor < 0)
            floorPart = QStringLiteral("B") + QString::number(-int(floor)) + QStringLiteral("階");
        else
            floorPart = QStringLiteral("--");
        const QString storeysPart = storeys > 0 ? QString::number(storeys) + QStringLiteral("階建") : QStringLiteral("--");
        return floorPart + QStringLiteral("／") + storeysPart;
    }
    if (kind != 1 && kind != 2)
        return QString();
    const QString f = SysLib::FormatFloorNo(floor);
    const QString t = SysLib::FormatFloorNo(floorTo);
    const QString s = SysLib::FormatFloorNo(storeys);
    // The tests below run from the emptiest case to the fullest, and each relies on the earlier
    // ones having returned, so their order matters. With the texts 2, 4 and 10 none of them
    // applies and the last line gives "2階～4階／10階建".
    if (f.isEmpty() && t.isEmpty() && s.isEmpty())
        return QString();
    if (t.isEmpty() && s.isEmpty())
        return f + QStringLiteral("階／--");
    if (s.isEmpty())
        return f + QStringLiteral("階～") + t + QStringLiteral("階迄／--");
    if (f.isEmpty())
        return QStringLiteral("--／") + s + QStringLiteral("階建");
    if (t.isEmpty())
        return f + QStringLiteral("階／") + s + QStringLiteral("階建");
    return f + QStringLiteral("階～") + t + QStringLiteral("階／") + s + QStringLiteral("階建");
}

QString UpDateWriteCT() {
    // The clock is read once, so date and time belong to the same moment even around midnight.
    const QDateTime now = Clock::now();
    QString out = QStringLiteral("    <div id=\"header03\">\r\n      <div id=\"update\">\r\n        <div class=\"update-time\">");
    out += VbFormat::Format(now.date(), HpGeneralSetting.DateAD == 0 ? u"ggge年m月d日" : u"yyyy年m月d日");
    out += u' ';
    out += VbFormat::Format(now, u"hh時nn分");
    out += QStringLiteral(" 更新</div>");
    const QString& next = Run().NextUpdateText;
    // Three cases: an empty text leaves the next date to the page's koushinyotei() script, the
    // word "false" drops the line altogether, and any other text is shown escaped.
    if (next.isEmpty()) {
        out += QStringLiteral("\r\n        <div class=\"update-next\">次回更新予定日：\r\n          <script language=\"JavaScript\" "
                              "type=\"text/javascript\">koushinyotei();</script></div>");
    } else if (next != u"false") {
        out += QStringLiteral("\r\n        <div class=\"update-next\">次回更新予定日：") + HtmlEscape::HtmlText(next)
               + QStringLiteral("</div>");
    }
    out += QStringLiteral("\r\n      </div>\r\n    </div>");
    return out;
}

// Accepts a name only as a single path component, so it cannot lead into another folder. Dots
// inside a name are fine: "a..b" passes, ".." alone does not. Line breaks and the null character
// are refused too.
bool IsPlainPageName(const QString& name) {
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    for (QChar c : name)
        if (c == u'/' || c == u'\\' || c == QChar(0) || c == u'\r' || c == u'\n')
            return false;
    return true;
}

// Only the name is percent-encoded, as UTF-8, so "a b" becomes "a%20b". The tail is appended
// unchanged and must already be fit for a link.
QString PageHref(const QString& pageName, QStringView tail) {
    return QString::fromLatin1(QUrl::toPercentEncoding(pageName)).append(tail);
}

QString ScriptListHref(const QString& listUrl, const QString& pageName) { return listUrl + UrlEncodeSjis(pageName); }

QString ListHref(const QString& pageName) {
    const RunState& r = Run();
    // The two forms encode differently: the list script gets the name through UrlEncodeSjis after
    // its address, a static page gets it in UTF-8.
    return r.SearchScriptRun ? ScriptListHref(r.CgiListUrl, pageName) : PageHref(pageName);
}

} // namespace Html
