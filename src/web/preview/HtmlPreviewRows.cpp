// The rows of a design preview's station list page.
#include <optional>

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/shellkt/mShellKt_display.h"
#include "core/shellkt/mShellKt_text.h"
#include "fixedkey/cFixedKey.h"
#include "platform/text/HtmlEscape.h"
#include "platform/vb/VbConvert.h"
#include "web/Html.h"
#include "web/PageWriter.h"
#include "web/listbodies/HtmlListBodies.h"
#include "web/preview/HtmlPreviewList.h"

namespace Html {

namespace {

// Builds the body rows of a preview station list page between the calls that write its head and
// its end. The shared record set Run().Row is walked twice: once to count the restricted
// properties, then, after a rewind, to write the rows. A local Rows object carries the page
// writer, the current stripe class and the column count through both normal and notice rows. The
// head has to come first because the writer is taken from Run().ListPage, and the footer last
// because it commits the page.
QString attr(const QString& text) { return HtmlEscape::HtmlAttr(text); }
// Strips plain U+0020 blanks at both ends and nothing else, so tabs and full-width spaces stay,
// unlike with QString::trimmed. Text made up of blanks gives an empty string.
QString blankTrimmed(const QString& s) {
    qsizetype a = 0, b = s.size();
    while (a < b && s[a] == u' ')
        ++a;
    while (b > a && s[b - 1] == u' ')
        --b;
    return s.mid(a, b - a);
}

// Top and End announce a count of restricted properties, Restricted stands for one such property.
// The value picks the anchor markup and whether an unsaved icon may replace the stored one.
enum class Notice { Top, Restricted, End };

// Holds references to the settings and the page writer, so both must outlive it. stripe is the
// class of the row being written and is switched by the caller, not by noticeRow.
struct Rows {
    const HpPageSetting& s;
    PageWriter& page;
    QString stripe = QStringLiteral("odd");
    int n = 0;
    QStringList items;

    void switchStripe() { stripe = stripe == u"odd" ? QStringLiteral("even") : QStringLiteral("odd"); }
    // Full table width: the list items, one detail cell and a picture column unless PicField is 1.
    // Five items with PicField 0 give 7, with PicField 1 they give 6. Call it before noticeRow,
    // whose colspans are taken from n.
    void columns() { n = int(items.size()) + 1 + (s.PicField != 1 ? 1 : 0); }
    void line(const QString& text) { page.writeLine(text); }

    // With override set, an unsaved icon from the editor wins over the stored one. Otherwise the
    // name is put together from kind and area: RunKind 1 with a non-zero RunAudience gives
    // "option/z_kaiin_pic_bukken_closed" plus the trimmed extension, after MemberListPrefix.
    QString closedIcon(bool override) const {
        const RunState& r = Run();
        if (override && !r.PreviewClosedIcon.isEmpty())
            return r.PreviewClosedIcon;
        const QString kind = r.RunKind == 0 ? QStringLiteral("k_") : r.RunKind == 1 ? QStringLiteral("z_") : QStringLiteral("p_");
        return r.MemberListPrefix + QStringLiteral("option/") + kind + (r.RunAudience != 0 ? QStringLiteral("kaiin_") : QString())
               + QStringLiteral("pic_bukken_closed") + blankTrimmed(s.strSeigenExt);
    }
    // Returns just the opening anchor; noticeRow writes the closing tag. The markup depends on the
    // notice, on the column order and on SeigenHyojiLinkOrMail.
    QString contactLine(Notice kind, bool detailFirst) const {
        const QString m = attr(blankTrimmed(s.SeigenHyojiMoji));
        // The unquoted title: the text's blanks and "=" kept inside the one value.
        const QString bare = HtmlEscape::UnquotedAttr(blankTrimmed(s.SeigenHyojiMoji));
        const QString a = QStringLiteral("            <a href=\"#\" target=\"_self\"title=\"") + m + QStringLiteral("\">");
        switch (kind) {
        case Notice::Top:
            // With the detail column first, exactly 1 selects the form with a target; in the other
            // layout any value but 0 does. The Restricted case below makes the same distinction,
            // so the tests are not interchangeable for values beyond 0 and 1.
            if (detailFirst)
                return s.SeigenHyojiLinkOrMail == 1 ? a : QStringLiteral("            <a href=\"#\" Title = \"") + m + QStringLiteral("\">");
            return s.SeigenHyojiLinkOrMail == 0 ? QStringLiteral("            <a href=\"#\" title=") + bare + QStringLiteral(">") : a;
        case Notice::Restricted: {
            const bool link = detailFirst ? s.SeigenHyojiLinkOrMail == 1 : s.SeigenHyojiLinkOrMail != 0;
            return link ? a : QStringLiteral("            <a href=\"#\" title=") + bare + QStringLiteral(">");
        }
        case Notice::End:
        default:
            return s.SeigenHyojiLinkOrMail == 0 ? QStringLiteral("            <a href=\"#\" title=\"") + m + QStringLiteral("\">")
                                                : QStringLiteral("            <a href=\"#\" target=\"_self\" title=\"") + m + QStringLiteral("\">");
        }
    }
    // Writes a complete table row whose cells must add up to n columns. The icon cell with the
    // contact link stands on the side where normal rows have their detail cell.
    void noticeRow(Notice kind, const QString& text) {
        const QString root = Run().MemberListPrefix;
        const QString contact = contactLine(kind, s.DetailPos == 1);
        const QString reference = QStringLiteral("              <img src=\"") + root + QStringLiteral("option/reference.gif\">");
        line(QStringLiteral("        <tr>"));
        if (s.DetailPos == 1) {
            line(QStringLiteral("          <td class=\"") + stripe + QStringLiteral("\">"));
            line(contact);
            line(reference);
            line(QStringLiteral("            </a>"));
            line(QStringLiteral("          </td>"));
            // The contact cell takes one column and the text the rest: with n at 7 the colspan is
            // 6, which also covers the picture column.
            line(QStringLiteral("          <td class=\"") + stripe + QStringLiteral("\" colspan=") + QString::number(n - 1) + u'>');
            line(text);
            line(QStringLiteral("          </td>"));
        } else {
            // Here the contact cell follows the text, and with PicField 0 an empty picture cell
            // follows that. With n at 7 this makes 5 + 1 + 1; without pictures and n at 6 it makes
            // 5 + 1.
            line(QStringLiteral("          <td class=\"") + stripe + QStringLiteral("\" colspan=")
                 + QString::number(s.PicField == 0 ? n - 2 : n - 1) + u'>');
            line(text);
            line(QStringLiteral("          </td>"));
            line(QStringLiteral("          <td class=\"") + stripe + QStringLiteral("\">"));
            line(contact);
            line(reference);
            line(QStringLiteral("            </a>"));
            if (!(kind == Notice::End && s.SeigenHyojiLinkOrMail != 0))
                line(QStringLiteral("          </td>"));
            if (s.PicField == 0) {
                line(QStringLiteral("          <td class=\"") + stripe + QStringLiteral("\">"));
                line(QStringLiteral("          </td>"));
            }
        }
        line(QStringLiteral("        </tr>"));
    }
    QString noticeText(Notice kind, int count) const {
        // The End notice passes false and so keeps the stored icon even when the editor holds an
        // unsaved one.
        return QStringLiteral("            <img src=\"") + attr(closedIcon(kind != Notice::End)) + QStringLiteral("\">")
               + QString::number(count) + QStringLiteral("件の非公開物件があります。お問い合わせください。");
    }
};

// Option 3 counts in every case, option 1 only when the caller asks for it, which it does when
// MailToRough is 1.
bool restrictedOption(const ldb::Recordset& row, bool roughToo) {
    const int option = int(VbConvert::Val(row[u"公開オプション"].text()));
    return option == 3 || (roughToo && option == 1);
}

} // namespace

void MakePreviewTblHtml(const HpPageSetting& record, std::int32_t /*listChoice*/, const QString& headerTemplate,
                        const QString& footerTemplate, std::int16_t listMode) {
    RunState& r = Run();
    ldb::Recordset& rs = r.Row;
    const HpPageSetting& s = record;
    const HpGeneralSettingType& g = HpGeneralSetting;
    const bool skipRepeats = listMode == 1;
    const auto numberOf = [&rs] { return std::int32_t(VbConvert::Val(rs[u"物件番号"].text())); };
    int restrictedCount = 0;
    // The total must be known before any row is written, since the Top notice shows it ahead of
    // the first property.
    if (rs.recordCount() > 0) {
        rs.moveFirst();
        // Being empty at the start, it cannot match the first row, even one numbered 0. Only
        // neighbours are compared: of 5, 5, 7, 5 the second row is passed over and the last one
        // still counts.
        std::optional<std::int32_t> before;
        for (; !rs.eof(); rs.moveNext()) {
            const std::int32_t number = numberOf();
            if (!(skipRepeats && before == number) && restrictedOption(rs, s.MailToRough == 1))
                ++restrictedCount;
            before = number;
        }
        // The writing loop starts from the current position, so without this rewind it would find
        // the set at its end and write nothing.
        rs.moveFirst();
    }
    MakePreviewListHeader(headerTemplate, -1, 0, s.DetailPos);
    // Must follow the header call, which begins the page that ListPage refers to.
    Rows w{s, *r.ListPage};
    const QString fields = CurrentListItems().Fields;
    // Splitting an empty string would yield one empty item, and with it a column too many.
    if (!fields.isEmpty())
        w.items = fields.split(u',');
    // Field names dropped from the columns when WalkMode is 1.
    static const QStringList walkItems = {u"徒歩"_qs, u"バス"_qs, u"距離"_qs, u"バス2"_qs, u"徒歩2"_qs,
                                          u"距離2"_qs, u"バス3"_qs, u"徒歩3"_qs, u"距離3"_qs};

    std::optional<std::int32_t> previousNumber;
    // With ListShown off, neither rows nor notices are written, but the head and the end still
    // are.
    while (rs.recordCount() > 0 && !rs.eof() && r.ListShown) {
        const std::int32_t rowNumber = numberOf();
        const bool repeated = skipRepeats && previousNumber == rowNumber;
        previousNumber = rowNumber;
        // A repeat must advance the set before continuing, or the loop would never end. As it may
        // also be the last row, the End notice is handled here as well. The stripe moves on: for
        // numbers 5, 5, 7 the first row is odd, the repeat uses up even, and 7 is odd again.
        if (repeated) {
            rs.moveNext();
            if (rs.eof() && s.SeigenSet == 1 && s.SeigenHyojiSet == 1 && restrictedCount > 0) {
                w.switchStripe();
                w.columns();
                w.noticeRow(Notice::End, w.noticeText(Notice::End, restrictedCount));
            }
            w.switchStripe();
            continue;
        }
        w.columns();
        int skipped = 0;
        const int option = int(VbConvert::Val(rs[u"公開オプション"].text()));
        const bool restricted = option == 1 || option == 3;
        const std::int32_t number = std::int32_t(VbConvert::Val(rs[u"物件番号"].text()));
        if ((s.SearchCgi == 0 || s.SearchCgi == 1) && (restricted || (s.SeigenSet == 1 && s.SeigenHyojiSet == 0)))
            w.line(QStringLiteral("        <tr>"));
        const QString title = (ConfigSetting.BCodeMode == 0
                                   ? QStringLiteral("物件番号：") + mShellKt::AddBukkenNoText(rs[u"物件番号"].text())
                                   : QStringLiteral("物件コード:") + rs[u"物件コード"].text())
                              + QStringLiteral("の詳細ページへ");
        const QString kindPrefix = GetKindPrefix(r.MemberRun ? -1 : 0, r.RunKind);
        // Base for the picture and the stored 商談/成約 style icons: the list prefix when SearchCgi is
        // 0, otherwise one level up for the member area and the page's own folder for the public
        // one.
        const QString imageBase = s.SearchCgi == 0 ? r.MemberListPrefix : r.RunAudience == 1 ? QStringLiteral("../") : QString();
        // Written ahead of the first property. Setting the count to 0 afterwards keeps later rows
        // from repeating it.
        if (s.SeigenSet == 1 && s.SeigenHyojiSet == 0 && restrictedCount > 0) {
            w.noticeRow(Notice::Top, w.noticeText(Notice::Top, restrictedCount));
            w.switchStripe();
            restrictedCount = 0;
        }
        QString comment;
        if (!restricted && s.WebComentNonApear == 0)
            comment = mShellKt::RemoveNewLines(GetBukkenText(number, QStringLiteral("Webコメント")), true);
        // Needed before any cell is written, because a comment makes the detail cell span two
        // rows.
        const bool hasComment = !comment.isEmpty();

        const auto restrictedRow = [&] {
            w.noticeRow(Notice::Restricted, QStringLiteral("            <img src=\"") + attr(w.closedIcon(true)) + QStringLiteral("\">")
                                                + ReplaceFieldTags(s.SeigenHyojiMongon, number, r.RunAudience, false));
        };
        // Writes the detail cell by 物件分類: 1 puts an icon above the link, 2 shows an icon in place
        // of the link, and other values give the link alone. Unsaved icons from the editor come
        // before the stored files.
        const auto detailCell = [&](bool first) {
            const QString link = QStringLiteral("<a href=\"#\" target=\"_self\"") + (first ? QString() : QStringLiteral(" "))
                                 + QStringLiteral("title=\"") + attr(title) + QStringLiteral("\"><img src=\"") + r.MemberListPrefix
                                 + QStringLiteral("option/descript.gif\"></a>");
            const int kind = int(VbConvert::Val(rs[u"物件分類"].text()));
            QString content = link;
            if (kind == 1)
                content = QStringLiteral("<img src=\"")
                          + attr(!r.PreviewSyodanIcon.isEmpty() ? r.PreviewSyodanIcon
                                                                : imageBase + QStringLiteral("option/") + kindPrefix + QStringLiteral("syodan") + s.SyodanExt)
                          + QStringLiteral("\" border=\"0\" alt=\"") + attr(g.SyodanAlt) + QStringLiteral("\" /><br>") + link;
            else if (kind == 2)
                content = QStringLiteral("<img src=\"")
                          + attr(!r.PreviewReachIcon.isEmpty() ? r.PreviewReachIcon
                                                               : imageBase + QStringLiteral("option/") + kindPrefix + QStringLiteral("reach") + s.ReachExt)
                          + QStringLiteral("\" border=\"0\" alt=\"") + attr(g.ReachAlt) + QStringLiteral("\" />");
            w.line(QStringLiteral("          <td class=\"") + w.stripe + (hasComment ? QStringLiteral("\" rowspan=\"2\">") : QStringLiteral("\">")));
            w.line(QStringLiteral("            ") + content);
            w.line(QStringLiteral("          </td>"));
        };
        // A restricted row: its own row in the form of the layout, or nothing (and no stripe).
        const auto restrictedOrDetail = [&](bool first) {
            if (!restricted) {
                detailCell(first);
                return;
            }
            // The switch in the else branch cancels the one at the end of the loop. If the next
            // stripe is even, it turns odd here and even again there, so an omitted property
            // leaves no gap in the striping.
            if (s.SeigenSet == 1 && s.SeigenHyojiSet == 2)
                restrictedRow();
            else
                w.switchStripe();
        };

        // DetailPos decides whether this call or the one after the item cells runs. For a
        // restricted property the item cells are left out, so its notice row is all that appears.
        if (s.DetailPos == 1)
            restrictedOrDetail(true);
        if (!restricted) {
            for (const QString& item : w.items) {
                // An item such as "A/B" puts two fields in one cell and is cut at the first slash;
                // without a slash the second name stays empty.
                const qsizetype slash = item.indexOf(u'/');
                QString first = slash >= 0 ? item.left(slash) : item;
                QString second = slash >= 0 ? item.mid(slash + 1) : QString();
                if (ConfigSetting.WalkMode == 1) {
                    if (walkItems.contains(first))
                        first.clear();
                    if (walkItems.contains(second))
                        second.clear();
                    // A column disappears only when neither name is left: "徒歩/バス" is dropped,
                    // while "沿線/徒歩" still shows 沿線. The number dropped is needed later for the
                    // width of the comment row.
                    if (first.isEmpty() && second.isEmpty()) {
                        ++skipped;
                        continue;
                    }
                }
                QString text = GetPreviewCellText(number, QStringLiteral("XXXXXX"), first, second);
                if (g.Design == 1)
                    text.replace(QStringLiteral("<sup>"), QStringLiteral("<sup class=\"") + w.stripe + QStringLiteral("\">"));
                // Tests the whole item, so either half of a pair can turn the cell left. The
                // prefix joins the stripe into one class name such as "leftodd".
                const bool left = item.contains(u"住所1"_qs) || item.contains(u"特色"_qs);
                w.line(QStringLiteral("          <td class=\"") + (left ? QStringLiteral("left") : QString()) + w.stripe
                       + QStringLiteral("\">") + text + QStringLiteral("</td>"));
            }
        }
        if (s.DetailPos == 0)
            restrictedOrDetail(false);
        if (!restricted) {
            if (s.PicField == 0) {
                w.line(QStringLiteral("          <td class=\"") + w.stripe
                       + (hasComment && s.DetailPos == 0 ? QStringLiteral("\" rowspan=\"2\">") : QStringLiteral("\">")));
                w.line(QStringLiteral("            <a href=\"") + imageBase
                       + QStringLiteral("option/PreviewDummy.png\" rel=\"lightbox\" title=\"\" target=\"_blank\"><img src=\"") + imageBase
                       + QStringLiteral("option/c") + attr(g.PhotoExt) + QStringLiteral("\" border=\"0\" alt=\"")
                       + attr(g.PhotoExplanatory) + QStringLiteral("\" /></a>"));
                w.line(QStringLiteral("          </td>"));
            }
            if (hasComment) {
                cFixedKey& keys = FixedKeys();
                keys.setSelectBukkenNo(QString::number(number));
                // The comment is written as it stands, as the published row writes it.
                const QString text = keys.ReplaceKey(comment, -1, false);
                const int span = w.n - skipped - 1 - (s.PicField == 0 && s.DetailPos == 0 ? 1 : 0);
                w.line(QStringLiteral("        <tr>"));
                w.line(QStringLiteral("          <td colspan=\"") + QString::number(span) + QStringLiteral("\" class=\"")
                       + (s.WebCommentLeft == 1 ? QStringLiteral("left") : QString()) + w.stripe + QStringLiteral("\">") + text
                       + QStringLiteral("</td>"));
            }
            w.line(QStringLiteral("        </tr>"));
        }
        rs.moveNext();
        if (rs.eof() && s.SeigenSet == 1 && s.SeigenHyojiSet == 1 && restrictedCount > 0) {
            w.switchStripe();
            w.columns();
            w.noticeRow(Notice::End, w.noticeText(Notice::End, restrictedCount));
        }
        w.switchStripe();
    }
    MakePreviewListFooter(footerTemplate, record, -1, 0);
}

} // namespace Html
