// The page frame of the mobile pages: page head, green rule, update lines, the top
// page, the company block, the extra tags and the head and end of numbered list pages.
#include "web/mobile/phHtml.h"

#include <QDir>

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "fixedkey/cFixedKey.h"
#include "platform/db/Recordset.h"
#include "platform/os/AppEnv.h"
#include "platform/text/HtmlEscape.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbFormat.h"
#include "web/Html.h"
#include "web/PageWriter.h"

namespace phHtml {

namespace {

using HtmlEscape::HtmlAttr;
using HtmlEscape::HtmlText;

// Joins the company block and also splits the stored tag text, so a tag text is cut into lines
// only at this pair.
const QString kCrLf = QStringLiteral("\r\n");

QString div(const QString& inner) { return QStringLiteral("    <div align=\"left\">") + inner + QStringLiteral("</div>"); }

// Escapes the target only. The text is taken as finished markup, so stored values need HtmlText()
// before the call.
QString link(const QString& target, const QString& text) {
    return div(QStringLiteral("<a href=\"") + HtmlAttr(target) + QStringLiteral("\">") + text + QStringLiteral("</a>"));
}

} // namespace

QString PageDate(const QDate& date) {
    // In these formats "g" is the short era sign and "e" the year of the era; TomorrowText() uses
    // "ggg" for the full era name.
    return VbFormat::Format(date, HpGeneralSetting.DateAD != 0 ? u"yyyy年m月d日" : u"ge年m月d日");
}

QString TomorrowText() {
    return VbFormat::Format(Clock::today().addDays(1), HpGeneralSetting.DateAD != 0 ? u"yyyy年m月d日" : u"ggge年m月d日");
}

// Takes the title unescaped and escapes it here; a title escaped before the call would be escaped
// twice. The body is left open, so the caller has to write the closing tags.
void WritePageHead(PageWriter& page, const QString& title) {
    page.writeLine(u"<html>");
    page.writeLine(u"<head>");
    page.writeLine(QStringLiteral("<title>") + HtmlText(title) + QStringLiteral("</title>"));
    page.writeLine(QStringLiteral("<meta name=\"keywords\" content=\"") + HtmlAttr(HpGeneralSetting.KeyWord) + QStringLiteral("\">"));
    page.writeLine(QStringLiteral("<meta name=\"description\" content=\"") + HtmlAttr(HpGeneralSetting.Title) + QStringLiteral("\">"));
    page.writeLine(u"</head>");
    page.writeLine(u"<body>");
}

void WriteGreenRule(PageWriter& page) { page.writeLine(u"    <hr color=\"#00ff00\">"); }

void WriteUpdateLines(PageWriter& page, const QString& nextUpdate) {
    // Read once, so that the date and the time below cannot fall on two sides of midnight.
    const QDateTime now = Clock::now();
    const QString red = QStringLiteral("    <div align=\"left\"><font color=\"#ff0000\">");
    page.writeLine(red + PageDate(now.date()) + QStringLiteral("</font></div>"));
    // "nn" stands for minutes, because "m" is the month in these formats.
    page.writeLine(red + VbFormat::Format(now, u"hh時nn分") + QStringLiteral(" 更新</font></div>"));
    // The word "false" is the sign for no next date. An empty text is not: it still gives the
    // label, with nothing after it.
    if (nextUpdate != u"false")
        page.writeLine(red + QStringLiteral("次回更新予定日：") + HtmlText(nextUpdate) + QStringLiteral("</font></div>"));
}

void MakeTopPage() {
    // Creates missing parent folders as well, before a page is opened; a folder that exists
    // already is no error.
    QDir().mkpath(AppEnv::nativePath(AppFolder() + QStringLiteral("Html\\PhHtml")));
    const ConfigSettingType& c = ConfigSetting;
    const HpGeneralSettingType& g = HpGeneralSetting;
    PageWriter page(PhPagePath(QStringLiteral("ph_Top.html")));
    WritePageHead(page, c.Company);
    page.writeLine(u"    <br>");
    page.writeLine(QStringLiteral("    <div align=\"left\">") + HtmlText(c.Company) + QStringLiteral("</div><br>"));
    page.writeLine(u"    <br>");
    page.writeLine(div(QStringLiteral("毎日更新")));
    page.writeLine(u"    <br>");
    page.writeLine(div(QStringLiteral("TOPICS!!")));
    // An empty topic still gives an empty div, so the page keeps its two topic lines, but without
    // the red mark.
    for (const QString& topic : {g.PhTopComents1, g.PhTopComents2})
        page.writeLine(div(topic.isEmpty() ? QString() : QStringLiteral("<font color=\"#ff0000\">▼</font>") + topic));
    page.writeLine(u"    <br>");
    page.writeLine(link(QStringLiteral("ph_bukken.html"), QStringLiteral("物件一覧へ")));
    page.writeLine(u"    <br>");
    page.writeLine(u"    <br>");
    WriteGreenRule(page);
    page.writeLine(div(QStringLiteral("会社情報")));
    page.writeLine(u"    <br>");
    page.writeLine(div(QStringLiteral("住所")));
    page.writeLine(div(HtmlText(c.Address)));
    page.writeLine(u"    <br>");
    page.writeLine(div(QStringLiteral("電話番号")));
    page.writeLine(div(QStringLiteral("<a href=\"tel:") + Html::TelLinkNumber(c.Tel) + QStringLiteral("\">") + HtmlText(c.Tel)
                       + QStringLiteral("</a>")));
    page.writeLine(u"    <br>");
    page.writeLine(div(QStringLiteral("ファックス")));
    page.writeLine(div(HtmlText(c.Fax)));
    page.writeLine(u"    <br>");
    page.writeLine(link(QStringLiteral("mailto:") + c.Email, QStringLiteral("お問い合わせ")));
    page.writeLine(u"    <br>");
    page.writeLine(link(c.URL, QStringLiteral("PC用URL")));
    page.writeLine(u"    <br>");
    page.writeLine(u"</body>");
    page.writeLine(u"</html>");
    page.close();
}

// Returns the block as one text with a line end after its last line. The extra text is expected in
// the form GetAddTag() returns, already finished as markup; when it is empty, its separating line
// is left out too.
QString GetCompanyBlock(const QString& extraText) {
    const ConfigSettingType& c = ConfigSetting;
    QStringList lines{QStringLiteral("    <hr color=\"#00ff00\">"), QStringLiteral("    <br>")};
    if (!extraText.isEmpty()) {
        // The extra text ends with its own line end: an empty line follows it.
        lines << extraText << QStringLiteral("    <br>");
    }
    lines << div(QStringLiteral("★★★会社情報★★★")) << div(HtmlText(c.Company))
          << link(QStringLiteral("mailto:") + c.Email, QStringLiteral("メール問い合わせ"))
          << div(QStringLiteral("<a href=tel:") + Html::TelLinkNumber(c.Tel) + QStringLiteral(">電話問い合わせ</a>"))
          << div(QStringLiteral("FAX番号：") + HtmlText(c.Fax));
    return lines.join(kCrLf) + kCrLf;
}

// Looks up the stored text for a screen type and a position, fills in its keys and returns it with
// a line end after each piece. The callers here use position 0 near the page head and 1 within the
// company block. The result is empty when the tags are switched off, no row matches or the
// replaced text is empty.
QString GetAddTag(PageWriter* page, std::int16_t screenType, std::int16_t position, std::int32_t bukkenNo) {
    if (HpGeneralSetting.MobileAddTag == 0)
        return QString();
    QString text;
    {
        ldb::Recordset rs = RunDb().openRecordset(
            QStringLiteral("SELECT * FROM HP追加タグマスタ WHERE 画面タイプ=? AND 配置位置=? AND モード=1"),
            ldb::RecordsetKind::ForwardOnly, ldb::ReadOnly, {int(screenType), int(position)});
        // Only the first matching row is used.
        if (rs.eof())
            return QString();
        text = rs[u"追加テキスト"].text();
        rs.close();
    }
    cFixedKey& keys = RunFixedKeys();
    // The key object lives on after this call, so the number is set each time; a blank for 0 keeps
    // the property of an earlier call out of this text.
    keys.setSelectBukkenNo(bukkenNo > 0 ? QString::number(bukkenNo) : QString());
    text = keys.ReplaceKey(text, -1, false);
    if (text.isEmpty())
        return QString();
    QString result;
    for (const QString& piece : text.split(kCrLf)) {
        // For screen type 1 nothing is written here, even with a page: the caller places the
        // returned text itself.
        if (page && screenType != 1)
            page->writeLine(piece);
        // "A" comes back with one line end. A stored text that already ends with one has an empty
        // last piece and so comes back with two.
        result += piece + kCrLf;
    }
    return result;
}

// Never below 1, because ListPageCount() divides by it and WriteListFoot() compares the row count
// with it.
std::int32_t PageCut() { return std::max<std::int32_t>(1, HpGeneralSetting.PhPageCut); }

// "12-34s.html" with index 2 gives "12-34s_2.html"; index 0 or less gives the first name itself.
// Always pass the name of the first page: a numbered name would get a second number.
QString ListPageName(const QString& firstName, std::int32_t index) {
    if (index <= 0)
        return firstName;
    const qsizetype at = firstName.indexOf(QStringLiteral(".html"));
    return (at < 0 ? firstName : firstName.left(at)) + u'_' + QString::number(index) + QStringLiteral(".html");
}

std::int32_t ListPageCount(std::int32_t total) {
    const std::int32_t cut = PageCut();
    // With a cut of 10, 21 rows give 2 + 1 = 3 pages and 20 give 2. No rows give 0, which
    // WriteListHead() prints as 1.
    return total / cut + (total % cut != 0 ? 1 : 0);
}

namespace {

QString linePage(const QString& firstName) {
    // "12-34s.html" gives "e12.html". The name must carry the line number before its first '-';
    // for other lists the callers have noLineLink to leave the link out.
    return u'e' + firstName.section(u'-', 0, 0) + QStringLiteral(".html");
}

QString lineTopLink(const QString& firstName) {
    return link(linePage(firstName), HtmlText(ConfigSetting.TrainNm) + QStringLiteral("Topへ"));
}

} // namespace

void WriteListHead(PageWriter& page, const QString& title, std::int32_t total, std::int32_t pageIndex,
                   const QString& firstName, bool noLineLink) {
    const std::int32_t pages = ListPageCount(total);
    // pageIndex counts from 0 and goes into file names, c counts from 1 and is the number the
    // reader sees.
    const std::int32_t c = pageIndex + 1;
    WritePageHead(page, title);
    page.writeLine(u"    <br>");
    page.writeLine(div(HtmlText(title)));
    page.writeLine(u"    <br>");
    page.writeLine(GetAddTag(nullptr, 1, 0, 0));
    page.writeLine(u"    <br>");
    page.writeLine(link(QStringLiteral("ph_bukken.html"), QStringLiteral("物件一覧へ")));
    if (!noLineLink)
        page.writeLine(lineTopLink(firstName));
    if ((c == 1 && pages >= 2) || (c >= 2 && c != pages))
        page.writeLine(link(ListPageName(firstName, pageIndex + 1), QStringLiteral("次のページへ")));
    if (c >= 2)
        page.writeLine(link(ListPageName(firstName, pageIndex - 1), QStringLiteral("前のページへ")));
    // With 15 pages, page 5 has 15 - 5 = 10 and links to index 14, which is page 15; page 6 no
    // longer has ten pages ahead.
    if (pages - c >= 10)
        page.writeLine(link(ListPageName(firstName, pageIndex + 10), QStringLiteral("10ページ進む")));
    // Page 11 has index 10 and so links back to index 0, the file without a number.
    if (c >= 11)
        page.writeLine(link(ListPageName(firstName, pageIndex - 10), QStringLiteral("10ページ戻る")));
    page.writeLine(u"    <br>");
    page.writeLine(div(QStringLiteral("ページ ") + QString::number(c) + u'/' + QString::number(pages == 0 ? 1 : pages)));
}

// Ends the current page and, if it is full and rows are left, opens the next one in out with its
// head written. A page that is not full stays open for the caller to close; a full last page is
// closed, but out still holds its writer.
void WriteListFoot(bool rowsLeft, std::unique_ptr<PageWriter>& out, std::int32_t rows, std::int32_t& pageIndex,
                   std::int32_t total, const QString& title, const QString& firstName, bool noLineLink,
                   const QString& nextUpdate, const QString& legend1, const QString& legend2) {
    PageWriter& page = *out;
    const std::int32_t pages = ListPageCount(total);
    // Tests for equality, so the caller must come here as soon as the page reaches the cut; a
    // larger row count would be taken as a page not yet full.
    const bool full = rows == PageCut();
    if (full)
        ++pageIndex;
    // In both cases the 1-based number of the page being ended: index 3 gives 4, whether pageIndex
    // was just raised or not. The links below depend on this.
    const std::int32_t c = full ? pageIndex : pageIndex + 1;
    WriteGreenRule(page);
    page.writeLine(u"    <br>");
    page.writeLine(link(QStringLiteral("ph_bukken.html"), QStringLiteral("物件一覧へ")));
    if (!noLineLink)
        page.writeLine(lineTopLink(firstName));
    if (full && rowsLeft)
        page.writeLine(link(ListPageName(firstName, c), QStringLiteral("次のページへ")));
    // File names count from 0, so page c - 1 has index c - 2. For page 12 that is index 10, and
    // the ten-page link back uses index 1, which is page 2.
    if (c >= 2)
        page.writeLine(link(ListPageName(firstName, c - 2), QStringLiteral("前のページへ")));
    if (full && pages - c >= 10)
        page.writeLine(link(ListPageName(firstName, c + 9), QStringLiteral("10ページ進む")));
    if (c >= 11)
        page.writeLine(link(ListPageName(firstName, c - 11), QStringLiteral("10ページ戻る")));
    page.writeLine(u"    <br>");
    page.writeLine(div(QStringLiteral("<font color=\"#ff0000\"><blink>ＮＥＷ</blink></font>･･･") + HtmlText(legend1)));
    page.writeLine(div(QStringLiteral("<font color=\"#0000ff\"><blink>ＮＥＷ</blink></font>･･･") + HtmlText(legend2)));
    page.writeLine(u"    <br>");
    page.writeLine(u"    <div align=\"left\">");
    page.writeLine(GetCompanyBlock(GetAddTag(nullptr, 1, 1, 0)));
    page.writeLine(u"    </div>");
    page.writeLine(u"    <br>");
    WriteUpdateLines(page, nextUpdate);
    page.writeLine(u"</body>");
    page.writeLine(u"</html>");
    if (!full)
        return;
    // Read while the writer still exists: page refers to what out owns and must not be used once
    // out is replaced.
    const QString path = page.path();
    // Cuts after the last separator of either kind and keeps it, so the next file lands in the
    // same folder as this one.
    const QString folder = path.left(std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/')) + 1);
    page.close();
    if (!rowsLeft)
        return;
    out = std::make_unique<PageWriter>(folder + ListPageName(firstName, pageIndex));
    WriteListHead(*out, title, total, pageIndex, firstName, noLineLink);
}

} // namespace phHtml
