// The rows of one list: counting, paging, the cells of a row, restricted records
// (notice row, restricted rows) and the data rows of search-script lists.
#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/shellkt/mShellKt_display.h"
#include "core/shellkt/mShellKt_text.h"
#include "fixedkey/cFixedKey.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/text/HtmlEscape.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbFormat.h"
#include "web/Html.h"
#include "web/Html_private.h"
#include "web/PageWriter.h"
#include "web/listbodies/HtmlListBodies.h"
#include "web/mWebPages.h"
#include "web/styles/SearchData.h"

namespace Html {

namespace {

QString attr(const QString& text) { return HtmlEscape::HtmlAttr(text); }

// A data cell of a search-script row: "<>" separates the fields, so it never stands
// inside one (the renderer's cells are escaped already; the markup columns are not).
QString dataCell(const QString& text) {
    QString out = text;
    return out.replace(QStringLiteral("<>"), QStringLiteral("&lt;&gt;"));
}

// A plain field of a data row (rent, layout, type): no markup at all.
QString plainField(const QString& text) {
    QString out = text;
    return out.replace(u'<', u'＜').replace(u'>', u'＞');
}

// The two sub-columns of a display cell in a data row.
QString dataItemText(const QString& cell) {
    const QString br = QStringLiteral("<br />");
    const QString mark = QStringLiteral("shintiku.gif");
    const QString sep = QStringLiteral("<>");
    if (!cell.contains(br))
        return cell + sep;
    if (!cell.contains(mark)) {
        QString out = cell;
        return out.replace(br, sep);
    }
    const QStringList p = cell.split(br);
    if (p.size() == 4 && p[1].contains(mark))
        return p[0] + br + p[1] + sep + p[2] + br + p[3];
    if (p.size() == 3)
        return p[1].contains(mark) ? p[0] + br + p[1] + sep + p[2] : p[0] + sep + p[1] + br + p[2];
    if (p.size() == 2)
        return p[0] + sep + p[1];
    return cell;
}

class ListTable {
public:
    ListTable(const HpPageSetting& settings, std::int16_t mode)
        : s(settings), mode(mode), r(Run()), rs(Run().Row), g(HpGeneralSetting) {}

    void run() {
        kindPrefix = GetKindPrefix(r.RunAudience == 1 ? -1 : 0, r.RunKind);
        const long count = rs.isSet() && rs.isOpen() ? rs.recordCount() : 0;
        r.ListRecordCount = std::int32_t(count);
        if (count == 0) {
            r.LastPage = 0;
        } else {
            countRecords();
            std::int32_t rowsShown = std::int32_t(count) - repeats;
            if (restricted > 0 && s.SeigenSet == 1) {
                if (s.SeigenHyojiSet == 1)
                    rowsShown -= restricted;
                else if (s.SeigenHyojiSet == 0)
                    rowsShown = rowsShown - restricted + 1;
            }
            if (s.PageCut == 0)
                throw VbError(11, VbError::describe(11), QStringLiteral("MakeTblHtml"));
            r.LastPage = rowsShown / s.PageCut - (rowsShown % s.PageCut == 0 ? 1 : 0);
            dataRows = QStringList(count + 1);
        }

        r.CurPage = 0;
        head = openPage();

        const AppearItems set = CurrentListItems();
        const QStringList items = set.Fields.split(u',');
        QStringList nameList = set.Captions.split(u',');
        if (s.DetailPos == 1)
            nameList.prepend(QStringLiteral("詳細"));
        names = nameList;

        if (count > 0)
            rs.moveFirst();
        while (!rs.eof() && r.ListShown) {
            const qint64 option = rs[u"公開オプション"].toLong();
            const bool restrictedRecord = option == 1 || option == 3;
            const qint64 number = rs[u"物件番号"].toLong();
            const bool hidden = restrictedRecord && (s.SeigenHyojiSet == 0 || s.SeigenHyojiSet == 1) && restricted == 0;
            const bool repeat = mode == 1 && number == previousNumber;
            if (!hidden && !repeat) {
                if (s.PageCutFlg == 1 && rowsOnPage == s.PageCut)
                    breakPage();
                columns = std::int32_t(items.size()) + (s.PicField == 1 ? 2 : 3);
                if (!(restrictedRecord && s.SeigenSet == 1 && s.SeigenHyojiSet != 2))
                    ++rowsOnPage;
                writeRecord(items, nameList, option, restrictedRecord, number);
                previousNumber = number;
                ++dataIndex;
            }
            rs.moveNext();
            if (rs.eof() && s.SeigenSet == 1 && s.SeigenHyojiSet == 1 && restricted >= 1 && s.SearchCgi == 0) {
                writeNoticeRow(true);
                ++rowsOnPage;
            }
        }

        footer = closePage();
        placeNoticeRow();
        MakeWebSearchData(s, names, dataRows, r.PageFileBase, head, footer);
    }

private:
    bool staticForm() const { return s.SearchCgi == 0; }
    bool isRestricted(qint64 option) const { return option == 3 || (option == 1 && s.MailToRough == 1); }

    void countRecords() {
        rs.moveFirst();
        for (; !rs.eof(); rs.moveNext())
            if (isRestricted(rs[u"公開オプション"].toLong()))
                ++restricted;
        if (mode != 1)
            return;
        restricted = 0;
        qint64 previous = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const qint64 number = rs[u"物件番号"].toLong();
            if (number == previous)
                ++repeats;
            else if (isRestricted(rs[u"公開オプション"].toLong()))
                ++restricted;
            previous = number;
        }
    }

    QString openPage() {
        return g.Design == 1 ? MakeListHeaderCT(-1, 0, s.DetailPos, repeats) : MakeListHeader(-1, 0, s.DetailPos, repeats);
    }
    QString closePage() { return g.Design == 1 ? MakeListFooterCT(s, -1, 0, repeats) : MakeListFooter(s, -1, 0, repeats); }

    void breakPage() {
        footer = closePage();
        ++r.CurPage;
        const QString text = openPage();
        if (g.Design == 1)
            head = text;
        rowsOnPage = 0;
        formWritten = false;
    }

    PageWriter& page() {
        if (!r.ListPage || !r.ListPage->isOpen())
            throw VbError(52, VbError::describe(52), QStringLiteral("MakeTblHtml"));
        return *r.ListPage;
    }
    void line(const QString& text) { page().writeLine(text); }
    // A text of several lines (each ending in CR LF) or one line.
    void lines(const QString& text) {
        if (text.endsWith(QStringLiteral("\r\n")))
            page().write(text);
        else
            page().writeLine(text);
    }

    void switchParity() { parity = parity == u"odd" ? QStringLiteral("even") : QStringLiteral("odd"); }

    QString stationName() const {
        const QList<EnsenItem>& lines = ConfigSetting.Ensen;
        if (r.LineIndex < 0 || r.StationIndex < 0 || r.LineIndex >= lines.size())
            return QString();
        const EnsenItem& l = lines[r.LineIndex];
        return r.StationIndex < l.Stations.size() ? l.Stations[r.StationIndex].Name : QString();
    }

    bool memberPublished() const {
        const int i = rs.fieldIndex(u"会員公開");
        return i >= 0 && rs[i].toBool();
    }

    QString linkTarget() const { return GetLinkTargetName(s.SeigenHyojiTarget); }
    QString contactTitle() const { return s.SeigenHyojiMoji.trimmed(); }

    // The detail cell's text: the link to the detail page, with the status badge.
    QString detailCellText(qint64 option, qint64 number, const QString& title) {
        const std::int16_t memberRun = r.MemberRun ? -1 : 0;
        const bool memberPictures = Pictures().AnyMemberPicture;
        const QString fileName = QString::number(number) + (rs[u"種別"].toLong() == 0 ? QStringLiteral("ssi.html") : QStringLiteral("dat.html"));
        const QString bucket = mWebPages::GetPageFolder(std::int32_t(number));
        QString href;
        QString descript;
        if (staticForm()) {
            std::int16_t memberCopy = 0;
            if (memberPublished() || (memberPictures && HasMemberPicture()))
                memberCopy = 1;
            href = GetSyousaiPath(memberRun, std::int16_t(option), memberCopy) + bucket + u'/' + fileName;
            descript = r.MemberListPrefix;
        } else {
            const bool memberFolder = option == 2 || memberPublished() || (r.MemberRun && memberPictures);
            href = AddTrailingSlash(g.Syousai) + (memberFolder ? QStringLiteral("kaiin/") : QString()) + QStringLiteral("syousai/") + bucket
                   + u'/' + fileName;
            descript = r.SearchDataPrefix;
        }
        const QString link = QStringLiteral("<a href=\"") + attr(href) + QStringLiteral("\" target=\"") + attr(s.DescriptionLinkTarget)
                             + QStringLiteral("\" title=\"") + attr(title) + QStringLiteral("\"><img src=\"")
                             + attr(descript + QStringLiteral("option/descript.gif")) + QStringLiteral("\"></a>");
        const QString imageRoot = staticForm() ? r.MemberListPrefix : r.SearchDataPrefix;
        const QString kindPrefixOfRow = GetKindPrefix(memberRun, std::int16_t(rs[u"種別"].toLong()));
        switch (VbConvert::CInt(rs[u"物件分類"].toDouble())) {
        case 1:
            return QStringLiteral("<img src=\"") + attr(imageRoot + QStringLiteral("option/") + kindPrefixOfRow + QStringLiteral("syodan") + s.SyodanExt)
                   + QStringLiteral("\" border=\"0\" alt=\"") + attr(g.SyodanAlt) + QStringLiteral("\" /><br>") + link;
        case 2:
            return QStringLiteral("<img src=\"") + attr(imageRoot + QStringLiteral("option/") + kindPrefixOfRow + QStringLiteral("reach") + s.ReachExt)
                   + QStringLiteral("\" border=\"0\" alt=\"") + attr(g.ReachAlt) + QStringLiteral("\" />");
        default:
            return link;
        }
    }

    // The display cells of the row; skipped counts the items left out.
    struct ItemCell {
        bool skipped = false;
        bool left = false;
        QString text;
    };
    QList<ItemCell> itemCells(const QStringList& items, qint64 number) {
        const bool walkMode = ConfigSetting.WalkMode == 1;
        const QString station = stationName();
        QList<ItemCell> cells;
        for (const QString& item : items) {
            ItemCell cell;
            const StationListItem parts = StationListItemParts(item, walkMode);
            if (!parts.shown) {
                cell.skipped = true;
                cells << cell;
                continue;
            }
            const QString& a = parts.first;
            const QString& b = parts.second;
            cell.text = GetRowFieldText(std::int32_t(number), station, a, b);
            if (g.Design == 1)
                cell.text.replace(QStringLiteral("<sup>"), QStringLiteral("<sup class=\"") + parity + QStringLiteral("\">"));
            cell.left = item.contains(QStringLiteral("特色")) || item.contains(QStringLiteral("住所1"));
            cells << cell;
        }
        return cells;
    }

    // The row's own column when the list selects it (the same value), else from the tables.
    QString webComment(qint64 number) {
        const int column = rs.fieldIndex(u"Webコメント");
        const QString text = column >= 0 ? rs[column].text() : GetBukkenText(std::int32_t(number), QStringLiteral("Webコメント"));
        return mShellKt::RemoveNewLines(text, true);
    }
    QString filledComment(const QString& comment, qint64 number) {
        if (comment.isEmpty())
            return comment;
        cFixedKey& keys = FixedKeys();
        keys.setSelectBukkenNo(QString::number(number));
        return keys.ReplaceKey(comment, -1, false);
    }

    // ---- restricted records ----

    QString subject(bool perProperty) const {
        if (perProperty)
            return UrlEncodeSjis(QStringLiteral("物件番号")) + rs[u"物件番号"].text() + UrlEncodeSjis(QStringLiteral("の問い合わせ"));
        return UrlEncodeSjis(r.PageTitle + QStringLiteral("からのお問い合わせ"));
    }
    QString referencePicture(const QString& root) const {
        return QStringLiteral("<img src=\"") + attr(root + QStringLiteral("option/reference.gif")) + QStringLiteral("\">");
    }
    QString mailOpen(bool perProperty) const {
        return QStringLiteral("<a href=\"mailto:") + attr(s.SeigenHyojiAdress.trimmed()) + QStringLiteral("?Subject=") + subject(perProperty)
               + QStringLiteral("&amp;body=\" title=\"") + attr(contactTitle()) + QStringLiteral("\">");
    }
    QString linkOpen(bool trimmedAddress) const {
        return QStringLiteral("<a href=\"") + attr(trimmedAddress ? s.SeigenHyojiAdress.trimmed() : s.SeigenHyojiAdress)
               + QStringLiteral("\" target=\"") + linkTarget() + QStringLiteral("\" title=\"") + attr(contactTitle()) + QStringLiteral("\">");
    }
    QString closedPicture(const QString& root) const {
        return QStringLiteral("<img src=\"")
               + attr(root + QStringLiteral("option/") + kindPrefix + QStringLiteral("pic_bukken_closed") + s.strSeigenExt.trimmed())
               + QStringLiteral("\">");
    }
    QString noticeMessage() const {
        return QString::number(restricted) + QStringLiteral("件の非公開物件があります。お問い合わせください。");
    }
    QString rowMessage(qint64 number) const {
        return ReplaceFieldTags(s.SeigenHyojiMongon, std::int32_t(number), r.RunAudience, false);
    }
    QString inquiryNumber() const {
        return g.ToiawaseNo == 0 ? mShellKt::AddBukkenNoText(rs[u"物件番号"].text()) : rs[u"物件コード"].text();
    }

    // The contact cell's lines of a static notice or restricted row.
    void writeContact(bool notice, bool atTop) {
        const QString picture = QStringLiteral("              ") + referencePicture(r.MemberListPrefix);
        switch (s.SeigenHyojiLinkOrMail) {
        case 1:
            line(QStringLiteral("            ") + linkOpen(notice && atTop && s.DetailPos == 0));
            line(picture);
            line(QStringLiteral("            </a>"));
            break;
        case 0:
            line(QStringLiteral("            ") + mailOpen(!notice));
            line(picture);
            line(QStringLiteral("            </a>"));
            break;
        default:
            if (notice) {
                lines(MakeToiawaseFormHtml(r.PageTitle, referencePicture(r.MemberListPrefix), formWritten ? -1 : 0));
                formWritten = true;
            } else {
                lines(MakeToiawaseRowLink(inquiryNumber(), referencePicture(r.MemberListPrefix)));
            }
            break;
        }
    }

    void writeClosedRow(bool notice, bool atTop, const QString& message) {
        const QString p = parity;
        const QString messageLine = QStringLiteral("            ") + closedPicture(r.MemberListPrefix) + message;
        line(QStringLiteral("        <tr>"));
        if (s.DetailPos == 1) {
            line(QStringLiteral("          <td class=\"") + p + QStringLiteral("\">"));
            writeContact(notice, atTop);
            line(QStringLiteral("          </td>"));
            line(QStringLiteral("          <td class=\"") + p + QStringLiteral("\" colspan=") + QString::number(columns - 1) + u'>');
            line(messageLine);
            line(QStringLiteral("          </td>"));
        } else {
            line(QStringLiteral("          <td class=\"") + p + QStringLiteral("\" colspan=")
                 + QString::number(s.PicField == 0 ? columns - 2 : columns - 1) + u'>');
            line(messageLine);
            line(QStringLiteral("          </td>"));
            line(QStringLiteral("          <td class=\"") + p + QStringLiteral("\">"));
            writeContact(notice, atTop);
            line(QStringLiteral("          </td>"));
            if (s.PicField == 0) {
                line(QStringLiteral("          <td class=\"") + p + QStringLiteral("\">"));
                line(QStringLiteral("          </td>"));
            }
        }
        line(QStringLiteral("        </tr>"));
    }

    void writeNoticeRow(bool atEnd) {
        writeClosedRow(true, !atEnd, noticeMessage());
        switchParity();
        restricted = 0;
    }

    // The row HTML a restricted record's data row carries.
    QString closedRowHtml(bool notice, qint64 number) {
        const QString p = parity;
        const QString root = r.SearchDataPrefix;
        const QString picture = referencePicture(root);
        QString contact;
        switch (s.SeigenHyojiLinkOrMail) {
        case 1: contact = linkOpen(false) + picture + QStringLiteral("</a>"); break;
        case 0: contact = mailOpen(s.SeigenHyojiSet == 2) + picture + QStringLiteral("</a>"); break;
        default:
            if (s.SeigenHyojiSet == 2) {
                contact = MakeToiawaseRowLink(rs[u"物件番号"].text(), picture);
            } else {
                contact = MakeToiawaseFormHtml(r.PageTitle, picture, formWritten ? -1 : 0).remove(u'\r').remove(u'\n');
                formWritten = true;
            }
            break;
        }
        const QString cc = QStringLiteral("<td class=\"") + p + QStringLiteral("\">") + contact + QStringLiteral("</td>");
        const QString message = notice ? noticeMessage() : rowMessage(number);
        auto messageCell = [&](std::int32_t span) {
            return QStringLiteral("<td class=\"") + p + QStringLiteral("\" colspan=") + QString::number(span) + u'>' + closedPicture(root)
                   + message + QStringLiteral("</td>");
        };
        if (s.DetailPos == 1)
            return QStringLiteral("<tr>") + cc + messageCell(s.PicField == 0 ? columns - 1 : columns);
        QString out = QStringLiteral("<tr>") + messageCell(s.PicField == 0 ? columns - 2 : columns - 1) + cc;
        if (s.PicField == 0)
            out += QStringLiteral("<td class=\"") + p + QStringLiteral("\"></td>");
        return out;
    }

    // ---- one record ----

    void writeRecord(const QStringList& items, QStringList nameList, qint64 option, bool restrictedRecord, qint64 number) {
        ReadBukkenImages(std::int32_t(number));
        const QString numberText = mShellKt::AddBukkenNoText(rs[u"物件番号"].text());
        const QString title = (ConfigSetting.BCodeMode == 0 ? QStringLiteral("物件番号：") + numberText
                                                             : QStringLiteral("物件コード:") + rs[u"物件コード"].text())
                              + QStringLiteral("の詳細ページへ");
        if (staticForm())
            writeStaticRecord(items, option, restrictedRecord, number, title);
        else
            makeDataRow(items, nameList, option, restrictedRecord, number, title);
    }

    void writeStaticRecord(const QStringList& items, qint64 option, bool restrictedRecord, qint64 number, const QString& title) {
        if (s.SeigenSet == 1 && s.SeigenHyojiSet == 0 && restricted > 0) {
            writeNoticeRow(false);
            ++rowsOnPage;
        }
        if (restrictedRecord) {
            if (s.SeigenSet == 1 && s.SeigenHyojiSet == 2) {
                writeClosedRow(false, false, rowMessage(number));
                switchParity();
            }
            return;
        }
        const QString p = parity;
        const QString comment = s.WebComentNonApear == 0 ? webComment(number) : QString();
        const bool commentRow = !comment.isEmpty();
        auto detailCell = [&] {
            line(QStringLiteral("          <td class=\"") + p + (commentRow ? QStringLiteral("\" rowspan=\"2\">") : QStringLiteral("\">")));
            line(QStringLiteral("            ") + detailCellText(option, number, title));
            line(QStringLiteral("          </td>"));
        };
        line(QStringLiteral("        <tr>"));
        if (s.DetailPos == 1)
            detailCell();
        std::int32_t skipped = 0;
        for (const ItemCell& cell : itemCells(items, number)) {
            if (cell.skipped) {
                ++skipped;
                continue;
            }
            line(QStringLiteral("          <td class=\"") + (cell.left ? QStringLiteral("left") : QString()) + p + QStringLiteral("\">") + cell.text
                 + QStringLiteral("</td>"));
        }
        if (s.DetailPos != 1)
            detailCell();
        if (s.PicField == 0) {
            line(QStringLiteral("          <td class=\"") + p
                 + (commentRow && s.DetailPos == 0 ? QStringLiteral("\" rowspan=\"2\">") : QStringLiteral("\">")));
            MakeRowPictureLinks(&page(), s);
            line(QStringLiteral("          </td>"));
        }
        line(QStringLiteral("        </tr>"));
        if (commentRow) {
            const std::int32_t span = columns - skipped - 1 - (s.DetailPos == 0 && s.PicField == 0 ? 1 : 0);
            line(QStringLiteral("        <tr>"));
            line(QStringLiteral("          <td colspan=\"") + QString::number(span) + QStringLiteral("\" class=\"")
                 + (s.WebCommentLeft == 1 ? QStringLiteral("left") : QString()) + p + QStringLiteral("\">") + filledComment(comment, number)
                 + QStringLiteral("</td>"));
            line(QStringLiteral("        </tr>"));
        }
        switchParity();
    }

    void makeDataRow(const QStringList& items, QStringList nameList, qint64 option, bool restrictedRecord, qint64 number,
                     const QString& title) {
        const QString sep = QStringLiteral("<>");
        QString row;
        const QString detail = dataCell(detailCellText(option, number, title));
        if (s.DetailPos == 1)
            row = detail + sep;
        for (const ItemCell& cell : itemCells(items, number)) {
            if (!row.isEmpty())
                row += sep;
            row += cell.skipped ? sep : dataItemText(dataCell(cell.text));
        }
        if (s.DetailPos != 1) {
            row += sep + detail + sep;
            nameList << QStringLiteral("詳細");
        }
        if (s.PicField == 0) {
            row += sep + (restrictedRecord ? QStringLiteral("&nbsp;") : dataCell(MakeRowPictureLinks(nullptr, s))) + sep;
            nameList << QStringLiteral("画像");
        }
        const QString comment =
            !restrictedRecord && s.WebComentNonApear == 0 ? dataCell(filledComment(webComment(number), number)) : QString();
        const bool leftDiv = !comment.isEmpty() && s.WebCommentLeft == 1;
        const QString measure = r.RunKind == 0 ? QStringLiteral("間取番号") : QStringLiteral("面積㎡");
        row += sep + (leftDiv ? QStringLiteral("<div Align=\"left\">") : QString()) + comment
               + (leftDiv ? QStringLiteral("</div>") : QString()) + sep + plainField(rs[measure].text());
        nameList << QStringLiteral("Webコメント/") + measure;
        const double rent = rs[u"賃料"].toDouble();
        row += sep + plainField(rent > 0 ? rs[u"賃料"].text() : ConfigSetting.ChangingChinryo) + sep + plainField(rs[u"タイプ"].text());
        nameList << QStringLiteral("賃料/タイプ");
        nameList << QStringLiteral("ラフ位置/ラフ");
        if (restrictedRecord && s.SeigenSet == 1 && restricted > 0) {
            const QString position = s.SeigenHyojiSet == 0 ? QStringLiteral("0") : s.SeigenHyojiSet == 1 ? QStringLiteral("2") : QStringLiteral("1");
            const bool notice = s.SeigenHyojiSet == 0 || s.SeigenHyojiSet == 1;
            row += sep + position + sep + closedRowHtml(notice, number) + QStringLiteral("</tr>");
            if (notice) {
                restricted = 0;
                noticeIndex = dataIndex;
            }
        } else {
            row += sep + QStringLiteral("1") + sep;
        }
        if (dataIndex < dataRows.size())
            dataRows[dataIndex] = row;
        names = nameList;
        switchParity();
    }

    void placeNoticeRow() {
        if (noticeIndex < 0 || noticeIndex >= dataRows.size())
            return;
        const QString notice = dataRows[noticeIndex];
        if (s.SeigenHyojiSet == 0 && noticeIndex >= 1) {
            dataRows.remove(noticeIndex);
            dataRows.prepend(notice);
        } else if (s.SeigenHyojiSet == 1 && noticeIndex < dataRows.size() - 1) {
            dataRows.remove(noticeIndex);
            dataRows.append(notice);
        }
    }

    const HpPageSetting& s;
    const std::int16_t mode;
    RunState& r;
    ldb::Recordset& rs;
    const HpGeneralSettingType& g;

    QString kindPrefix;
    std::int32_t restricted = 0;  // R: restricted records still to be announced
    std::int32_t repeats = 0;     // D: records repeating the previous 物件番号 (mode 1)
    std::int32_t rowsOnPage = 0;
    std::int32_t columns = 0;
    QString parity = QStringLiteral("odd");
    qint64 previousNumber = 0;
    bool formWritten = false;
    QString head;
    QString footer;
    QStringList names;
    QStringList dataRows;
    qsizetype dataIndex = 0;
    qsizetype noticeIndex = -1;
};

} // namespace

void MakeTblHtml(const HpPageSetting& settings, std::int16_t mode) {
    try {
        // One read view for the list: its many small reads share one lock of the file.
        ldb::ReadView view(RunDatabase());
        ListTable(settings, mode).run();
        view.commit();
    } catch (const std::exception& e) {
        // The page being written is dropped: it keeps its previous version.
        Run().ListPage.reset();
        HtmlPrivate::warnError(QStringLiteral("MakeTblHtml"), e);
        throw;
    }
}

StationListItem StationListItemParts(const QString& item, bool walkMode) {
    static const QStringList transport{QStringLiteral("徒歩"),  QStringLiteral("バス"),  QStringLiteral("距離"),
                                       QStringLiteral("バス2"), QStringLiteral("徒歩2"), QStringLiteral("距離2"),
                                       QStringLiteral("バス3"), QStringLiteral("徒歩3"), QStringLiteral("距離3")};
    StationListItem parts;
    const qsizetype slash = item.indexOf(u'/');
    parts.split = slash >= 0;
    parts.first = parts.split ? item.left(slash) : item;
    parts.second = parts.split ? item.mid(slash + 1) : QString();
    if (!walkMode)
        return parts;
    if (!parts.split) {
        parts.shown = !transport.contains(parts.first);
        return parts;
    }
    if (transport.contains(parts.first))
        parts.first.clear();
    if (transport.contains(parts.second))
        parts.second.clear();
    parts.shown = !parts.first.isEmpty() || !parts.second.isEmpty();
    return parts;
}

} // namespace Html
