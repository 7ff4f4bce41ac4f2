// The floor-plan and photo layouts of a list: pages of picture cards, four to a row.
#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/config/cImageObject.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/mShellKt_display.h"
#include "core/shellkt/mShellKt_numbers.h"
#include "core/syslib/SysLib_numbers.h"
#include "platform/db/Recordset.h"
#include "platform/os/AppEnv.h"
#include "platform/text/HtmlEscape.h"
#include "platform/vb/VbError.h"
#include "web/Html.h"
#include "web/Html_private.h"
#include "web/PageWriter.h"
#include "web/detail/HtmlDetail.h"
#include "web/listbodies/HtmlListBodies.h"
#include "web/mWebPages.h"

namespace Html {

namespace {

// Use attr for values inside quoted attributes and esc for text between tags.
QString attr(const QString& text) { return HtmlEscape::HtmlAttr(text); }
QString esc(const QString& text) { return HtmlEscape::HtmlText(text); }

// Whether the property has a published picture of the layout's kind whose file exists.
bool hasLayoutPicture(std::int32_t number, std::int16_t layout) {
    // The loop below reads these columns by position, rs[0] to rs[2], so their order in the
    // statement must stay as it is.
    QString sql = QStringLiteral("SELECT 表示順, 公開, 画像公開 FROM 画像マスタ WHERE 物件番号=? AND 種類=?");
    if (layout == 1)
        sql += QStringLiteral(" AND (表示順=1 OR 表示順=2)");
    sql += QStringLiteral(" ORDER BY 表示順 ASC");
    ldb::Recordset rs = RunDatabase().openRecordset(sql, ldb::RecordsetKind::ForwardOnly, 0, {number, int(layout)});
    RecordsetCloser closer(rs);
    for (; !rs.eof(); rs.moveNext()) {
        // PictureFolder turns the layout and the stored order into the slot number that Check
        // takes. A false from Check counts as a usable picture, and the first hit ends the search.
        const std::int32_t slot = ImageObject().PictureFolder(layout, std::int32_t(rs[0].toLong())).toInt();
        if (rs[1].toLong() != 0 && !ImageObject().Check(number, slot, 0, PublishFlag::Yes, std::int32_t(rs[2].toLong())))
            return true;
    }
    return false;
}

// The one rule of both passes: a property in normal class with a shown picture of the layout.
bool getsCard(const ldb::Recordset& rs, std::int16_t layout) {
    return rs[u"物件分類"].toLong() == 0 && hasLayoutPicture(std::int32_t(rs[u"物件番号"].toLong()), layout);
}

// Makes two passes over the run's rows. The first counts the cards, because the last page number
// and the total for the heads must be known before the first page opens. The second gathers cards
// and writes them four at a time. Both passes must skip the same rows, or the count and LastPage
// no longer fit the pages written.
class PicLayout {
public:
    PicLayout(const HpPageSetting& s, std::int16_t layout, std::int16_t repeatMode)
        : s(s), layout(layout), repeatMode(repeatMode), r(Run()), rs(Run().Row) {}

    void run() {
        std::int32_t count = 0;
        r.LastPage = 0;  // an empty or hidden list: one page
        if (rs.isSet() && !rs.eof() && r.ListShown) {
            rs.moveLast();
            rs.moveFirst();
            qint64 previous = 0;
            for (; !rs.eof(); rs.moveNext()) {
                const qint64 number = rs[u"物件番号"].toLong();
                // Only neighbouring repeats are dropped, so equal numbers must stand together in
                // the rows: 5, 5, 7 leaves two properties, while 5, 7, 5 leaves three.
                if (repeatMode == 1 && number == previous)
                    continue;
                if (getsCard(rs, layout))
                    ++count;
                previous = number;
            }
            // Counting ran the cursor to the end; without this rewind the second pass would find
            // no rows.
            rs.moveFirst();
            if (s.PageCutFlg == 1) {
                // A page length of 0 would divide by zero below, so it is raised as VB error 11
                // instead.
                if (s.PageCut == 0)
                    throw VbError(11, VbError::describe(11), QStringLiteral("MakePicLayoutPage"));
                // LastPage is a zero-based page number like CurPage. With 10 cards to a page, 21
                // cards give 2 (pages 0, 1 and 2), and 20 cards give 2 - 1 = 1, as the last page
                // is exactly full.
                r.LastPage = count / s.PageCut - (count % s.PageCut == 0 ? 1 : 0);
            }
        }
        // The heads and footers of these pages show the cards as the list's count.
        const std::int32_t listCount = r.ListRecordCount;
        r.ListRecordCount = count;
        // Puts the list's own count back on the way out, also when a write or a database call
        // below throws.
        struct Restore {
            RunState& r;
            std::int32_t count;
            ~Restore() { r.ListRecordCount = count; }
        } restore{r, listCount};

        r.CurPage = 0;
        // The first page opens before any row is looked at, so a list without cards still gets a
        // page with head and footer.
        openPage(count);
        bool open = true;
        std::int32_t onPage = 0;
        bool reopened = false;
        qint64 previous = 0;
        while (rs.isSet() && !rs.eof() && r.ListShown) {
            const qint64 number = rs[u"物件番号"].toLong();
            if (repeatMode == 1 && number == previous) {
                rs.moveNext();
                continue;
            }
            // After four cards the table is closed and a new one begun, once a further row turns
            // up. The test stands before the card test, so reopened keeps several rows without a
            // picture from starting a new table each.
            if (onPage > 0 && onPage % 4 == 0 && !reopened) {
                line(QStringLiteral("          </tbody>"));
                line(QStringLiteral("        </table>"));
                line(QStringLiteral("        <table cellpadding=\"5\" cellspacing=\"0\" class=\"image-table\">"));
                line(QStringLiteral("          <tbody>"));
                reopened = true;
            }
            if (!getsCard(rs, layout)) {
                // Rows without a card count as the previous one too, just as in the counting pass.
                previous = number;
                rs.moveNext();
                continue;
            }
            // The next page opens when a card for it is in hand, not when the last one fills up.
            // With 20 cards and 10 to a page, nothing is opened after card 20, which agrees with
            // LastPage = 1.
            if (!open) {
                ++r.CurPage;
                openPage(count);
                open = true;
            }
            cards.append(card());
            previous = number;
            // The cursor moves on before the tests below, so that rs.eof() there tells whether
            // this card came from the last row.
            rs.moveNext();
            ++onPage;
            // The page cut is tested first and may fall inside a row: with 10 cards to a page the
            // rows hold 4, 4 and 2 cards.
            if (s.PageCutFlg == 1 && onPage == s.PageCut) {
                MakePicLayoutRow(s, std::int16_t(cards.size()), cards);
                cards.clear();
                closePage(count);
                open = false;
                // Back to 0, so the table break above can't write while no page is open.
                onPage = 0;
                reopened = false;
            } else if (rs.eof() || onPage % 4 == 0) {
                MakePicLayoutRow(s, std::int16_t(cards.size()), cards);
                cards.clear();
                reopened = false;
            }
        }
        // Cards are left over when the last one was followed by rows without a picture: the end of
        // the rows had not been reached when that card was added, so its short row is still
        // unwritten.
        if (!cards.isEmpty())
            MakePicLayoutRow(s, std::int16_t(cards.size()), cards);
        // A list that ended exactly on a page cut has had its last page closed already.
        if (open)
            closePage(count);
    }

private:
    // The head call has to leave r.ListPage open, since line() and MakePicLayoutRow throw when it
    // isn't.
    void openPage(std::int32_t count) {
        if (HpGeneralSetting.Design == 1)
            MakeListHeaderCT(std::int16_t(count), layout, 0, 0);
        else
            MakeListHeader(std::int16_t(count), layout, 0, 0);
    }
    void closePage(std::int32_t count) {
        if (HpGeneralSetting.Design == 1)
            MakeListFooterCT(s, std::int16_t(count), layout, 0);
        else
            MakeListFooter(s, std::int16_t(count), layout, 0);
    }
    void line(const QString& text) {
        if (!r.ListPage || !r.ListPage->isOpen())
            throw VbError(52, VbError::describe(52), QStringLiteral("MakePicLayoutPage"));
        r.ListPage->writeLine(text);
    }

    // Builds the card from the row the cursor stands on, so it must run before moveNext.
    // ReadBukkenImages comes ahead of the slot loop, which takes its entries from Pictures().
    PicLayoutCard card() {
        const HpGeneralSettingType& g = HpGeneralSetting;
        const ConfigSettingType& c = ConfigSetting;
        const std::int32_t number = std::int32_t(rs[u"物件番号"].toLong());
        ReadBukkenImages(number);
        PicLayoutCard k;
        k.Number = rs[u"物件番号"].text();
        const QString code = rs[u"物件コード"].text();
        k.NumberText = c.BCodeMode == 0 ? k.Number : code.isEmpty() ? QStringLiteral("&nbsp;") : code;
        const double rent = rs[u"賃料"].toDouble();
        // RentText goes into the page as finished markup. The configured replacement text is
        // therefore escaped here, while the blank entity must stay unescaped. A rent of 0 or less
        // counts as not given.
        k.RentText = rent > 0 ? QStringLiteral("￥") + mShellKt::FormatComma(rent, 4)
                              : !c.ChangingChinryo.isEmpty() ? esc(c.ChangingChinryo) : QStringLiteral("&nbsp;");
        const QString station = rs[u"駅名"].text();
        // This stays plain text, as the row writer escapes it for the image's alt attribute. With
        // WalkMode 0, a walk of 5 and no bus, the name is followed by a wide space, 徒歩5分 and
        // another wide space.
        k.StationText = station.isEmpty() ? QStringLiteral("　") : station + QStringLiteral("　");
        if (c.WalkMode == 0) {
            if (rs[u"徒歩"].toDouble() > 0)
                k.StationText += QStringLiteral("徒歩") + rs[u"徒歩"].text() + QStringLiteral("分　");
            if (rs[u"バス"].toDouble() > 0)
                k.StationText += QStringLiteral("バス") + rs[u"バス"].text() + QStringLiteral("分");
        }
        const QString structure = rs[u"建物構造"].text().trimmed();
        k.StructureText = structure.isEmpty() ? QString() : QStringLiteral("構造：") + structure;

        // The first shown picture of the layout's slots.
        const QList<PictureEntry>& slotTable = Pictures().Entries;
        std::int32_t memberValue = 0;
        for (int slot = 0; slot < slotTable.size(); ++slot) {
            // Layout 1 looks at slots 1 and 2; the other layout takes slots 4 to 8 and those from
            // 13 up.
            const bool inLayout = layout == 1 ? (slot == 1 || slot == 2) : !(slot <= 3 || (slot >= 9 && slot <= 12));
            if (!inLayout)
                continue;
            const PictureEntry& e = slotTable[slot];
            if (!e.PicPublic || ImageObject().Check(number, slot, 0, PublishFlag::Yes, e.PicMemberPublic))
                continue;
            const QString name = ImageObject().ImageName(number, slot);
            QString sizeFile;
            // Outside the member run, a members' picture of a property whose 公開オプション isn't 2 is
            // replaced by a placeholder image, while the link leads to the picture under kaiin.
            // The size is then measured on the placeholder, the file the card displays.
            if (!r.MemberRun && e.PicMemberPublic == 1 && rs[u"公開オプション"].toLong() != 2) {
                k.PictureSource = r.MemberListPrefix + QStringLiteral("option/member.gif");
                sizeFile = AppFolder() + QStringLiteral("Html\\option\\member.gif");
                k.PictureLink = QStringLiteral("kaiin/") + QString::number(slot) + u'/' + name;
            } else {
                k.PictureLink = GetKaiinPath(r.MemberRun ? -1 : 0, std::int16_t(e.PicMemberPublic), 0) + QString::number(slot) + u'/' + name;
                k.PictureSource = k.PictureLink;
                sizeFile = ImageObject().ImagePath(number, slot, 0, PublishFlag::Yes, e.PicMemberPublic);
            }
            GetPicSize(sizeFile, 150, k.PictureHeight, k.PictureWidth, false);
            k.Comment = e.PicComment;
            memberValue = e.PicMemberPublic;
            // The first slot that passes wins. If none does, memberValue stays 0 and the card's
            // picture fields are left as they were created.
            break;
        }

        k.LayoutText = layoutText();
        k.PublishOption = std::int16_t(rs[u"公開オプション"].toLong());
        if (HasMemberPicture()) {
            // The query behind the rows may lack this column, so its index is looked up first. A
            // true value there outranks the picture's own member value; the flag later helps
            // choose the folder of the detail link.
            const int memberColumn = rs.fieldIndex(u"会員公開");
            k.MemberFlag = memberColumn >= 0 && rs[memberColumn].toBool() ? 1 : std::int16_t(memberValue);
        }
        return k;
    }

    // Returns finished markup, with the database texts escaped here. Rooms 2, plan LDK and an area
    // of 50 give 2LDK, a line break, then 50 with the square metre sign and its tsubo value in
    // brackets. The room part needs both a number and a plan.
    QString layoutText() const {
        const double rooms = rs[u"部屋数"].toDouble();
        const QString plan = rs[u"間取"].text().trimmed();
        QString text = rooms > 0 && !plan.isEmpty() ? esc(rs[u"部屋数"].text() + plan) : QString();
        const double area = rs[u"面積㎡"].toDouble();
        if (!text.isEmpty() && area > 0)
            text += QStringLiteral("<br>");
        if (area > 0) {
            const QString squareMetres = rs[u"面積㎡"].text();
            text += QStringLiteral("　") + esc(squareMetres)
                    + (HpGeneralSetting.Design == 1 ? QStringLiteral("m<sup class=\"odd\">2</sup> ( ") : QStringLiteral("m<sup>2</sup> ( "))
                    + esc(SysLib::SquareMeterToTsubo(squareMetres)) + QStringLiteral("坪 )");
        }
        if (r.RunKind == 2) {
            const QString type = rs[u"タイプ"].text();
            if (!type.isEmpty())
                text += (text.isEmpty() ? QString() : QStringLiteral("<br />")) + esc(type);
        }
        // A wide space keeps the cell from being empty when no part applied.
        return text.isEmpty() ? QStringLiteral("　") : text;
    }

    const HpPageSetting& s;
    const std::int16_t layout;
    const std::int16_t repeatMode;
    RunState& r;
    // This is the run's own row set, not a copy: moving it here moves it for the callers, which is
    // why PicLayoutMake rewinds it before each layout.
    ldb::Recordset& rs;
    // Cards waiting for their row, four at most.
    QList<PicLayoutCard> cards;
};

} // namespace

void MakePicLayoutPage(const HpPageSetting& settings, std::int16_t layout, std::int16_t repeatMode) {
    PicLayout(settings, layout, repeatMode).run();
}

// Writes four table rows in which each card is one column: rent, layout text, picture and link to
// the detail page.
void MakePicLayoutRow(const HpPageSetting& settings, std::int16_t count, const QList<PicLayoutCard>& cards) {
    const RunState& r = Run();
    if (!r.ListPage || !r.ListPage->isOpen())
        throw VbError(52, VbError::describe(52), QStringLiteral("MakePicLayoutRow"));
    PageWriter& page = *r.ListPage;
    // Bounds the count by the four columns and by the cards really passed. A count of 2 gives two
    // cards and two filler cells; a negative one gives fillers alone.
    const int n = std::clamp<int>(count, 0, std::min<int>(4, int(cards.size())));
    const QString pad = QStringLiteral("              ");
    auto row = [&](auto&& cell, const QString& filler) {
        page.writeLine(u"            <tr>");
        for (int i = 0; i < n; ++i)
            cell(cards[i]);
        for (int i = n; i < 4; ++i)
            page.writeLine(pad + filler);
        page.writeLine(u"            </tr>");
    };
    row([&](const PicLayoutCard& k) { page.writeLine(pad + QStringLiteral("<td class=\"yachin\">") + k.RentText + QStringLiteral("</td>")); },
        QStringLiteral("<td class=\"yachin\">&nbsp;</td>"));
    row([&](const PicLayoutCard& k) { page.writeLine(pad + QStringLiteral("<td class=\"odd\">") + k.LayoutText + QStringLiteral("</td>")); },
        QStringLiteral("<td class=\"odd\">&nbsp;</td>"));
    row(
        [&](const PicLayoutCard& k) {
            const QString head = pad + QStringLiteral("<td class=\"odd-img\"><a href=\"") + attr(k.PictureLink)
                                 + QStringLiteral("\" rel=\"lightbox\" title=\"") + attr(k.Comment) + QStringLiteral("\" target=\"_blank\"><img src=\"")
                                 + attr(k.PictureSource) + QStringLiteral("\" height=\"") + QString::number(k.PictureHeight)
                                 + QStringLiteral("\" width=\"") + QString::number(k.PictureWidth) + QStringLiteral("\" border=\"0\" alt=\"")
                                 + attr(k.StationText);
            // With a structure text the alt value runs on over a second line, so the quote is
            // closed there and not after the station.
            if (k.StructureText.isEmpty()) {
                page.writeLine(head + QStringLiteral("\" /></a></td>"));
            } else {
                page.writeLine(head);
                page.writeLine(attr(k.StructureText) + QStringLiteral("\" /></a></td>"));
            }
        },
        QStringLiteral("<td class=\"odd-img\">&nbsp;</td>"));
    row(
        [&](const PicLayoutCard& k) {
            // The number as an integer picks the folder, the text names the file: 12345 ends in
            // 2/12345ssi.html when RunKind is 0, otherwise in 2/12345dat.html.
            const std::int32_t number = k.Number.toInt();
            const QString href = GetSyousaiPath(r.MemberRun ? -1 : 0, k.PublishOption, k.MemberFlag) + mWebPages::GetPageFolder(number) + u'/'
                                 + k.Number + (r.RunKind == 0 ? QStringLiteral("ssi.html") : QStringLiteral("dat.html"));
            const QString title = (ConfigSetting.BCodeMode == 0 ? QStringLiteral("物件番号:") : QStringLiteral("物件コード:"))
                                  + mShellKt::AddBukkenNoText(k.NumberText) + QStringLiteral("の詳細ページへ");
            page.writeLine(pad + QStringLiteral("<td class=\"odd\"><a href=\"") + attr(href) + QStringLiteral("\" target=\"")
                           + attr(settings.DescriptionLinkTarget) + QStringLiteral("\" title=\"") + attr(title) + QStringLiteral("\"><img src=\"")
                           + attr(r.MemberListPrefix + QStringLiteral("option/descript.gif")) + QStringLiteral("\"></a></td>"));
        },
        QStringLiteral("<td class=\"odd\">&nbsp;</td>"));
}

void PicLayoutMake(std::int32_t rowCount, std::int16_t skip, const QString& namePart1, const QString& namePart2,
                   const HpPageSetting& record, std::int16_t rowMode) {
    try {
        RunState& r = Run();
        const QString base = namePart1 + namePart2;
        // The bit serves twice, as the flag tested in PicMake and as the layout number passed on:
        // 1 writes the files ending in l, 2 those ending in p.
        for (const auto& [bit, letter] : {std::pair<std::int16_t, const char16_t*>{1, u"l"}, {2, u"p"}}) {
            // The list pages or the first layout may have left the cursor at the end, so it is
            // rewound for each layout.
            if (rowCount > 0 && r.Row.isSet())
                r.Row.moveFirst();
            if (!mHpHelper::ConfirmPicMake(record.PicMake, bit) || skip != 0)
                continue;
            r.PageFileBase = base + QString::fromUtf16(letter);
            r.ListFileBase = base;
            r.PagePathBase = AppFolder() + QStringLiteral("Html\\") + (r.MemberRun ? QStringLiteral("kaiin\\") : QString()) + r.PageFileBase;
            ShowRunFileText(r.PageFileBase + QStringLiteral(".htmlファイル処理中・・・"));
            MakePicLayoutPage(record, bit, rowMode);
        }
    } catch (const std::exception& e) {
        // The page being written is dropped: it keeps its previous version.
        Run().ListPage.reset();
        // The error is reported here and then thrown on, so the caller learns of it too.
        HtmlPrivate::warnError(QStringLiteral("PicLayoutMake"), e);
        throw;
    }
}

} // namespace Html
