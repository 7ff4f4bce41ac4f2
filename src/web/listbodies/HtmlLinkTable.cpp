// The in-page link table of a station index page, and whether a featured category of
// the kind has a published property.
#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/syslib/SysLib_masters.h"
#include "platform/db/Recordset.h"
#include "platform/text/HtmlEscape.h"
#include "web/Html.h"
#include "web/Html_private.h"
#include "web/PageWriter.h"
#include "web/listbodies/HtmlListBodies.h"
#include "web/station/HtmlStation.h"

namespace Html {

namespace {

// Used here for values between the quotes of href and title, while esc is used for text between
// tags.
QString attr(const QString& text) { return HtmlEscape::HtmlAttr(text); }
QString esc(const QString& text) { return HtmlEscape::HtmlText(text); }

// The 公開オプション values of the run's area and its rough-publication settings.
QString publishedHere() {
    // The result is spliced into a WHERE clause after AND, so it has to be a complete condition of
    // its own.
    const HpPageSetting& record = RunPageSetting();
    return StationPublishCondition(Run().MemberRun, HpGeneralSetting.KaiinOnly, record.SeigenSet, record.MailToRough);
}

} // namespace

// Works in two steps: it collects the positions of the featured categories shown on the website,
// then asks both property tables about each position and stops at the first hit. No shown category
// means no property query at all.
bool CheckTokusenBukken() {
    ldb::Database& db = RunDatabase();
    QList<int> positions;
    {
        // The inner block ends the life of this recordset and its closer before the property
        // queries below open theirs.
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 表示順番, HP表示 FROM 特選マスタ WHERE 切替フラグ=? ORDER BY 表示順番"),
                                             ldb::RecordsetKind::ForwardOnly, 0, {int(Run().RunKind)});
        RecordsetCloser closer(rs);
        // The added 1 turns 表示順番, counted from 0, into a character position counted from 1: 表示順番 0
        // tests the first character of the code.
        for (; !rs.eof(); rs.moveNext())
            if (rs[1].toBool())
                positions << int(rs[0].toLong()) + 1;
    }
    for (int position : positions) {
        // A position out of range is skipped without ending the check. 表示順番 199 gives 200 and is
        // still tested; 200 gives 201 and is passed over.
        if (position < 1 || position > 200)
            continue;
        // A table name cannot be a bound parameter, so it comes from this fixed pair, while the
        // kind is bound.
        for (const char16_t* table : {u"T_取扱物件", u"T_不要物件"}) {
            ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 1 FROM ") + QString::fromUtf16(table)
                                                     + QStringLiteral(" WHERE HP公開=True AND 物件分類<>3 AND 種別=? AND ") + publishedHere()
                                                     + QStringLiteral(" AND ") + SysLib::MakeTokusenLike(position),
                                                 ldb::RecordsetKind::ForwardOnly, 0, {int(Run().RunKind)});
            RecordsetCloser closer(rs);
            if (!rs.eof())
                return true;
        }
    }
    return false;
}

void HeadMake(PageWriter& page, bool allLines) {
    try {
        const RunState& r = Run();
        const ConfigSettingType& c = ConfigSetting;
        const HpGeneralSettingType& g = HpGeneralSetting;
        // Asked before any output, so a query that fails here leaves the page as it was.
        const bool featured = CheckTokusenBukken();
        bool written = false;
        // Opens the block on the first row that needs it and sets written, which the closing tags
        // at the end depend on. The line form allows for an empty line or station name in the
        // heading; the other form, used when no line is listed, joins both names unconditionally.
        auto open = [&](bool lineForm) {
            page.writeLine(u"      <div class=\"area-block\">");
            if (lineForm) {
                const QString heading = c.TrainNm.isEmpty() && c.StationNm.isEmpty()
                                            ? QString()
                                            : c.TrainNm + (c.StationNm.isEmpty() ? QString() : QStringLiteral("・") + c.StationNm);
                page.writeLine(QStringLiteral("        <h2>") + esc(heading) + QStringLiteral("リンク</h2>"));
                page.writeLine(u"        <table cellpadding=\"5\" cellspacing=\"0\" class=\"area-navi-table\" summary=\"ページ内リンク\">");
            } else {
                page.writeLine(QStringLiteral("        <h2>") + esc(c.TrainNm + QStringLiteral("・") + c.StationNm) + QStringLiteral("リンク</h2>"));
                page.writeLine(u"        <table cellpadding=\"5\" cellspacing=\"0\" class=\"area-navi-table\">");
            }
            page.writeLine(u"          <tbody>");
            written = true;
        };

        // The lines shown: with allLines every line with stations, else those published for the kind.
        const QList<EnsenItem>& lines = c.Ensen;
        // Decided for all lines before the first cell is written, because the colspan of the last
        // listed cell can only be set once it is known which line is last.
        QList<bool> listed;
        for (const EnsenItem& line : lines)
            listed << (allLines ? !line.Stations.isEmpty() : line.No != 0 && Func_TrainHpUpChk(line.No));
        // Stays -1 when no line is listed; the loop below then writes nothing and the table is
        // still unopened for linkRow.
        qsizetype last = -1;
        for (qsizetype i = listed.size() - 1; i >= 0; --i)
            if (listed[i]) {
                last = i;
                break;
            }
        int inRow = 0;
        int cellsBefore = 0;
        bool fullRow = false;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (!listed[i])
                continue;
            if (!written)
                open(true);
            if (inRow == 0)
                page.writeLine(u"            <tr>");
            const EnsenItem& line = lines[i];
            // Only a first row that ends short is stretched. With two lines the second has inRow 1
            // and spans 3 columns; with three the third spans 2; the last of four has cellsBefore
            // 3 and gets no span.
            const QString span = i == last && cellsBefore < 3 ? QStringLiteral(" colspan=\"") + QString::number(4 - inRow) + u'"' : QString();
            page.writeLine(QStringLiteral("              <td class=\"head\"") + span + QStringLiteral("><a href=\"#Train") + QString::number(line.No)
                           + QStringLiteral("\" title=\"") + attr(line.Name) + QStringLiteral("\">") + esc(line.Name) + QStringLiteral("</a></td>"));
            ++cellsBefore;
            // Closing the row here and resetting inRow makes the next listed line start a new one,
            // so exactly four lines leave no open row behind.
            if (++inRow == 4) {
                page.writeLine(u"            </tr>");
                fullRow = true;
                inRow = 0;
            }
        }
        if (inRow > 0) {
            // With five lines the second row holds one cell and gets three fillers. Without a full
            // row the last cell already spans the rest, and fillers would make the row too wide.
            if (fullRow)
                for (; inRow < 4; ++inRow)
                    page.writeLine(u"              <td>&nbsp;</td>");
            page.writeLine(u"            </tr>");
        }

        // Writes one row across all four columns, opening the table first when no line has done
        // so. It must run after the line row is closed.
        auto linkRow = [&](const QString& anchor, const QString& name) {
            if (!written)
                open(false);
            page.writeLine(u"            <tr>");
            page.writeLine(QStringLiteral("              <td colspan=\"4\" class=\"toku\"><a href=\"") + attr(anchor) + QStringLiteral("\" title=\"")
                           + attr(name) + QStringLiteral("\">") + esc(name) + QStringLiteral("</a></td>"));
            page.writeLine(u"            </tr>");
        };
        bool featuredRow = false;
        if (featured) {
            ldb::Recordset rs = RunDatabase().openRecordset(
                QStringLiteral("SELECT HP表示 FROM 特選マスタ WHERE 切替フラグ=? ORDER BY 表示順番 ASC"), ldb::RecordsetKind::ForwardOnly, 0,
                {int(r.RunKind)});
            RecordsetCloser closer(rs);
            // Stops at the first shown category, as one row stands for all of them. featuredRow
            // also decides below whether the group link may appear.
            for (; !rs.eof() && !featuredRow; rs.moveNext())
                featuredRow = rs[0].toBool();
            if (featuredRow)
                linkRow(u'#' + g.TokuID, g.TokuName);
        }
        // The two search rows exclude each other, and the plain search link wins when both flags
        // are set.
        if (r.ShowSearchLink)
            linkRow(QStringLiteral("#Search"), g.SearchName);
        else if (r.ShowSearchGroupLink && featuredRow)
            linkRow(QStringLiteral("#searchgr"), g.SrchGrName);

        // Closes what open started. Without a row nothing was opened, so the page-top link is left
        // out too.
        if (written) {
            page.writeLine(u"          </tbody>");
            page.writeLine(u"        </table>");
            page.writeLine(u"      </div>");
            page.writeLine(u"      <div class=\"area-block-footer\"><a href=\"#IchiTop\">▲ページトップ</a></div>");
        }
    } catch (const std::exception& e) {
        HtmlPrivate::warnError(QStringLiteral("HeadMake"), e);
        throw;
    }
}

} // namespace Html
