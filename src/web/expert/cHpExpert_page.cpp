// The set's table page (MakeHtmlSource).
#include "web/expert/cHpExpert.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/mShellKt_db.h"
#include "fixedkey/cFixedKey.h"
#include "fixedkey/mFixedKey.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/os/AppEnv.h"
#include "platform/text/HtmlEscape.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbFormat.h"
#include "web/Html.h"
#include "web/mWebPages.h"
#include "web/styles/CssSheet.h"

#include <cmath>

namespace {

const QString kBreak = QStringLiteral("\r\n");

// A size as the page writes it: no decimals for a whole number, else up to 15
// significant digits.
QString sizeText(double value) { return QString::number(value, 'g', 15); }

// What the page shows of one cell's property, read once per table row.
struct Shown {
    // Stays false for an empty cell, for a number found in neither table and for a property that
    // may not be published. The drawing pass then writes a blank cell and reads none of the other
    // fields.
    bool shown = false;
    std::int32_t number = 0;
    // Classes 2 and 3 are drawn without a link to a detail page.
    qint64 cls = 0;
    // Chooses the period of the new mark and the end of the detail page's file name.
    qint64 kind = 0;
    // True for option 2, which sends the link to the kaiin folder.
    bool members = false;
    bool isNew = false;
    bool rentChanged = false;
    QString comment;
    QString alt;
};

// The columns of a property the page needs.
struct PropertyRow {
    // The date is kept both as the driver's value and as text, because registeredDay uses the
    // value when it is a date and time and parses the text otherwise.
    QVariant registered;
    QString registeredText;
    qint64 cls = 0, kind = 0, option = 0;
    bool published = false;
    // A NULL in either publication column makes the property count as unpublished, whatever the
    // other column says.
    bool nullFlags = false;
};

// marks(3) gives "?,?,?". A count of 0 would leave "in ()" in the statement, so the callers do not
// query with an empty list.
QString marks(qsizetype count) {
    QStringList m;
    m.fill(QStringLiteral("?"), count);
    return m.join(u',');
}

// The rows of the numbers (a property of T_取扱物件 before one of T_不要物件), bound.
QHash<std::int32_t, PropertyRow> readProperties(ldb::Database& db, const QList<std::int32_t>& numbers) {
    QHash<std::int32_t, PropertyRow> rows;
    QVariantList params;
    for (const std::int32_t n : numbers)
        params << n;
    // The order of the tables matters: the first row met for a number is the one kept. The table
    // name is the one varying word in the statement's text; the numbers are bound.
    for (const char* table : {"T_取扱物件", "T_不要物件"}) {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("select 物件番号,登録日,物件分類,種別,HP公開,公開オプション from ")
                                                 + QString::fromUtf8(table) + QStringLiteral(" where 物件番号 in (")
                                                 + marks(numbers.size()) + u')',
                                             ldb::RecordsetKind::ForwardOnly, 0, params);
        RecordsetCloser closer(rs);
        for (; !rs.eof(); rs.moveNext()) {
            const auto number = std::int32_t(rs[u"物件番号"].toLong());
            // Keeps the row from T_取扱物件 when T_不要物件 has the same number too.
            if (rows.contains(number))
                continue;
            PropertyRow row;
            row.registered = rs[u"登録日"].value();
            row.registeredText = rs[u"登録日"].text();
            row.cls = rs[u"物件分類"].toLong();
            row.kind = rs[u"種別"].toLong();
            // Worked out before the flag itself is read, so that a NULL ends as unpublished in the
            // next line.
            row.nullFlags = rs[u"HP公開"].isNull() || rs[u"公開オプション"].isNull();
            row.published = !row.nullFlags && rs[u"HP公開"].toBool();
            row.option = rs[u"公開オプション"].toLong();
            rows.insert(number, row);
        }
    }
    return rows;
}

// The numbers among the given ones with a rent change shown on the website within the
// last PayChangeDates days (today included).
QSet<std::int32_t> rentChanges(ldb::Database& db, const QList<std::int32_t>& numbers) {
    QSet<std::int32_t> changed;
    if (numbers.isEmpty())
        return changed;
    // Today counts as one of the days, hence the 1: a setting of 7 starts the period six days
    // before today, a setting of 1 starts it today, and 0 starts it tomorrow.
    const QString from = VbFormat::Format(Clock::today().addDays(1 - qint64(HpGeneralSetting.PayChangeDates)), u"yyyy/mm/dd");
    QVariantList params;
    for (const std::int32_t n : numbers)
        params << n;
    // The date goes in last because its mark stands after those of the number list; the parameters
    // are bound by position.
    params << from;
    ldb::Recordset rs = db.openRecordset(QStringLiteral("select 物件No from 価格履歴マスタ where 物件No in (") + marks(numbers.size())
                                             + QStringLiteral(") and HP掲載=true and 日付>=?"),
                                         ldb::RecordsetKind::ForwardOnly, 0, params);
    RecordsetCloser closer(rs);
    for (; !rs.eof(); rs.moveNext())
        changed.insert(std::int32_t(rs[u"物件No"].toLong()));
    return changed;
}

// Takes the day from a date value directly and otherwise from the column's text. No value, blank
// text or text that is no date gives no day, and the property then gets no new mark.
std::optional<QDate> registeredDay(const PropertyRow& row) {
    if (!row.registered.isValid())
        return std::nullopt;
    if (row.registered.typeId() == QMetaType::QDateTime)
        return row.registered.toDateTime().date();
    const QString text = row.registeredText.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (const auto d = VbDate::CDate(text))
        return d->date();
    return std::nullopt;
}

// The preview's pictures are local files, written as this machine's paths.
QString picturePath(const QString& stored, bool preview) {
    if (stored.isEmpty())
        return QStringLiteral("nowprinting.gif");
    // For the real page the stored name goes out without a look at the disk. The preview checks
    // the file first, so a missing picture shows the placeholder instead of a broken image.
    if (!preview)
        return stored;
    const QString native = AppEnv::nativePath(stored);
    return QFileInfo::exists(native) ? native : QStringLiteral("nowprinting.gif");
}

} // namespace

QString cHpExpert::MakeHtmlSource() {
    // The colours come from the settings file as text: only a value that cannot end the
    // style attribute reaches the page (VbError 5 otherwise, nothing written).
    const QString backColor = CssForm::text(strBackColor);
    const QString backColor2 = CssForm::text(strBackColor2);
    const QString backColor3 = CssForm::text(strBackColor3);
    const QString borderColor = CssForm::text(strBorderColor);
    // The frame carries FixedKey() as a placeholder where the table belongs; the last step swaps
    // the finished table in.
    const QString frame = QStringLiteral(
        "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
        "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\r\n"
        "<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"ja\" xml:lang=\"ja\">\r\n"
        "<head>\r\n"
        "<meta content=\"text/html; charset=Shift_JIS\" http-equiv=\"Content-Type\" />\r\n"
        "</head>\r\n"
        "<body style=\"text-align: center; background-color: #") + backColor3 + QStringLiteral(";\">\r\n")
        + FixedKey() + QStringLiteral("\r\n</body>\r\n</html>");

    // One key object serves the whole page. It remembers the selected property number and the
    // attribute mode between calls, so both have to be set before each ReplaceKey that depends on
    // them.
    cFixedKey keys;
    mFixedKey::SetFixedKeyValues(keys, true, true);
    keys.setHtmlMode(true);

    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    // Declared after the database is opened, so CloseObjects runs at every later exit, a thrown
    // VbError included, but not when the opening itself throws.
    struct Closer {
        ldb::Database& db;
        ~Closer() { mShellKt::CloseObjects(db); }
    } closer{db};

    const QString border = QString::number(lngBorderWidth);
    // lngCols and lngRowS are the highest index, not the count, hence the + 1 here and the <= in
    // the loops. With a table width of 640, a border of 1 and lngCols 2, the cell width is (640 -
    // 2 * 3) / 3, written as 211.333333333333.
    const double width = double(lngTableWidth - (lngBorderWidth + 1) * (lngCols + 1)) / double(lngCols + 1);
    // One row of the set becomes two table rows, 30 pixels for the comment and the rest for the
    // picture. A table height of 480 with lngRowS 2 gives (480 - 3) / 3 = 159, so 129 remain for
    // the picture.
    const double height = double(lngTableHeight - (lngRowS + 1)) / double(lngRowS + 1);
    const QString cellWidth = sizeText(width);
    const QString pictureHeight = sizeText(height - 30);
    const QString target = HtmlEscape::HtmlAttr(Html::GetLinkTargetName(intTargetType));
    const QDate today = Clock::today();

    QString table = QStringLiteral("<table cellspacing=\"0\" style=\"border: ") + border + QStringLiteral("px solid #")
                    + borderColor + QStringLiteral(" ; border-collapse:collapse; width: ") + QString::number(lngTableWidth)
                    + QStringLiteral("px; height: ") + QString::number(lngTableHeight)
                    + QStringLiteral("px; text-align: center; margin-left: 0px; margin-right: 0px; font-size: ")
                    + QString::number(lngFontSize) + QStringLiteral("px;\">") + kBreak;

    for (std::int32_t r = 0; r <= lngRowS; ++r) {
        const QString rowColour = r % 2 == 0 ? backColor : backColor2;
        // The last argument of GetData picks the item: 0 is the property number, 1 the comment, 2
        // the alternative text, 3 the picture and 4 the title. The title belongs to the row and is
        // kept in column 0.
        const QString title = GetData(r, 0, 4);
        if (!title.isEmpty()) {
            // A title belongs to no property, so the number left selected by the previous row's
            // last cell is cleared before its keys are replaced.
            keys.setSelectBukkenNo(QString());
            table += QStringLiteral("  <tr><td style=\"border: ") + border + QStringLiteral("px solid #") + borderColor
                     + QStringLiteral("; background-color: #") + rowColour + QStringLiteral(";\" colspan=\"")
                     + QString::number(lngCols + 1) + QStringLiteral("\">") + keys.ReplaceKey(title)
                     + QStringLiteral("</td></tr>");
        }

        // The row's properties are read together, bound; so are their rent changes.
        QVector<Shown> cells(lngCols + 1);
        QList<std::int32_t> numbers;
        for (std::int32_t c = 0; c <= lngCols; ++c) {
            cells[c].number = CellNumber(GetData(r, c, 0));
            // A property placed in two cells of the row is asked for once; both cells then read
            // the same entry.
            if (cells[c].number != 0 && !numbers.contains(cells[c].number))
                numbers << cells[c].number;
        }
        const QHash<std::int32_t, PropertyRow> rows = numbers.isEmpty() ? QHash<std::int32_t, PropertyRow>() : readProperties(db, numbers);
        QList<std::int32_t> shownNumbers;
        for (std::int32_t c = 0; c <= lngCols; ++c) {
            Shown& s = cells[c];
            const auto found = rows.constFind(s.number);
            // Shown are published properties with option 0 (open to everyone) or 2 (members). Any
            // other option leaves the cell blank, as does a number without a row.
            if (s.number == 0 || found == rows.cend() || !found->published || (found->option != 0 && found->option != 2))
                continue;
            s.shown = true;
            s.members = found->option == 2;
            s.cls = found->cls;
            s.kind = found->kind;
            if (s.kind == 0)
                m_newIconDates = HpKyojyu[0].NewMark2.Dates;
            else if (s.kind == 1)
                m_newIconDates = HpJigyo[0].NewMark2.Dates;
            else if (s.kind == 2)
                m_newIconDates = HpChusya[0].NewMark2.Dates;
            // The distance is taken without its sign, so a registration date ahead of today counts
            // as well. With a period of 7, a day 7 days away gets the mark and one 8 days away
            // does not.
            if (const auto day = registeredDay(*found))
                s.isNew = std::abs(day->daysTo(today)) <= m_newIconDates;
            if (!shownNumbers.contains(s.number))
                shownNumbers << s.number;
            // Selected before both ReplaceKey calls below, as their keys are filled from this
            // property.
            keys.setSelectBukkenNo(QString::number(s.number));
            // The comment is HTML (its HTML columns go in as they are); the typed
            // alternative text is plain text in an attribute: escaped before the fixed
            // keys go in, whose values then come escaped for the attribute, every column
            // included.
            s.comment = keys.ReplaceKey(GetData(r, c, 1));
            keys.setAttributeMode(true);
            s.alt = keys.ReplaceKey(HtmlEscape::HtmlAttr(GetData(r, c, 2)));
            // Switched off again at once, since the next cell's comment and the next row's title
            // are HTML, not attribute text.
            keys.setAttributeMode(false);
        }
        // Asked for after the loop, so that one query covers the row and blank cells are left out
        // of it.
        const QSet<std::int32_t> changed = rentChanges(db, shownNumbers);
        for (Shown& s : cells)
            s.rentChanged = s.shown && changed.contains(s.number);

        // The first pass writes the row of marks and comments, the second the row of pictures.
        // Both walk the same cells, which is why everything was gathered beforehand.
        for (int part = 0; part < 2; ++part) {
            table += QStringLiteral("  <tr>") + kBreak;
            for (std::int32_t c = 0; c <= lngCols; ++c) {
                const Shown& s = cells[c];
                table += QStringLiteral("    <td style=\"border: ") + border + QStringLiteral("px solid #") + borderColor
                         + QStringLiteral("; background-color: #") + rowColour + QStringLiteral("; width: ") + cellWidth
                         + QStringLiteral("px; height: ") + (part == 0 ? QStringLiteral("30") : pictureHeight)
                         + QStringLiteral("px;\">");
                // A blank cell is still written in both passes, so that the columns stay aligned.
                if (!s.shown) {
                    table += QStringLiteral("<br /></td>") + kBreak;
                    continue;
                }
                if (part == 0) {
                    if (s.isNew)
                        table += QStringLiteral("<img src=\"up-new.gif\" alt=\"新着物件\">");
                    if (s.rentChanged)
                        table += QStringLiteral("<img src=\"up-down.gif\" alt=\"賃料変更\">");
                    table += s.comment + QStringLiteral("</td>") + kBreak;
                    continue;
                }
                const QString picture = QStringLiteral("<img src=\"")
                                        + HtmlEscape::HtmlAttr(picturePath(GetData(r, c, 3), PreviewMode))
                                        + QStringLiteral("\" border=\"0\" alt=\"") + s.alt + QStringLiteral("\" title=\"")
                                        + s.alt + QStringLiteral("\" />");
                if (s.cls == 2 || s.cls == 3) {
                    table += picture + QStringLiteral("</td>") + kBreak;
                    continue;
                }
                // For number 1234, a members' property of kind 0 links to ../kaiin/syousai/, the
                // page folder and 1234ssi.html. A property open to everyone with another kind
                // links to ../syousai/, the folder and 1234dat.html.
                table += QStringLiteral("<a href=\"") + (s.members ? QStringLiteral("../kaiin/syousai/") : QStringLiteral("../syousai/"))
                         + mWebPages::GetPageFolder(s.number) + u'/' + QString::number(s.number)
                         + (s.kind == 0 ? QStringLiteral("ssi.html") : QStringLiteral("dat.html")) + QStringLiteral("\" target=\"")
                         + target + QStringLiteral("\">") + picture + QStringLiteral("</a></td>") + kBreak;
            }
            table += QStringLiteral("  </tr>") + kBreak;
        }
    }
    table += QStringLiteral("</table>");
    QString page = frame;
    // The table goes in last and in one step; replace does not search the inserted text again, so
    // the cells' own content is left as it is.
    page.replace(FixedKey(), table);
    return page;
}
