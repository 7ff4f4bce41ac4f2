/*
 * Fills a template workbook with property data and opens its preview. Create picks the caller's
 * database or opens its own, and one Run then does the whole job: make selects by OperationMode
 * which addressees and grid rows are used, startPage opens a page and fills its header, and
 * gridRows or sentRows pass each property number to writeProperty. These steps share dataRow, the
 * page's first property row, and i, the offset below it, so startPage must come before any
 * property is written. Cells are found by markers, a "**" followed by the field name.
 */
#include "agent/fax/FaxSheet.h"

#include <QDate>
#include <QRect>
#include <algorithm>

#include "agent/cFAX.h"
#include "agent/fax/FaxAgentValues.h"
#include "agent/fax/FaxItemValues.h"
#include "core/config/ConfigSetting.h"
#include "core/shellkt/OpenIfNone.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/os/AppEnv.h"
#include "platform/print/XlsTemplateReport.h"
#include "platform/vb/Clock.h"
#include "property/search/cSQLEstBuilder.h"
#include "ui/grid/FlexGrid.h"

namespace FaxSheet {
namespace {

// The items a sheet may hold besides the query's fields, by edition.
QStringList pseudoItems(const QString& edition) {
    QStringList items = {u"施設・バス停名"_qs, u"物件状況"_qs,       u"広告チラシ掲載"_qs, u"ホームページ掲載"_qs,
                         u"自社ホームページ掲載"_qs, u"ポータルサイト掲載"_qs, u"物件状況(+)"_qs};
    if (edition.compare(u"B", Qt::CaseInsensitive) == 0)
        items << u"価格変更"_qs << u"諸費用(全て)"_qs << u"接道(全て)"_qs;
    else
        items << u"賃料変更"_qs << u"諸費用(全て)"_qs << u"種目名"_qs;
    return items;
}

// A property number of a grid cell: a whole number, or nothing.
std::optional<qint64> numberOf(const QString& text) {
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok || n < 0)
        return std::nullopt;
    return n;
}

// Keeps references to the cFAX and the database, so both must outlive it. The page position and
// the base height live in the object, so one Run serves one make.
class Run {
public:
    Run(const cFAX& fax, ldb::Database& db) : f(fax), db(db) {
        builder.setClassPattern(0);
        builder.setSyubetu(3);
    }

    void make() {
        report.setTemplateFile(AppEnv::nativePath(f.FileName));
        report.startReport();
        // A nonzero WalkMode selects another sheet of the same workbook by this suffix, so the
        // template needs a sheet under that name too.
        sheet = f.SheetName + (f.WalkMode != 0 ? QStringLiteral("（バス徒歩非表示）") : QString());
        switch (f.OperationMode) {
        case 0:
        case 3:
            startPage(f.ToAddress, f.ToFax, f.ToTel);
            gridRows();
            break;
        case 1: {
            QList<FaxRecipient> recipients = f.Recipients;
            // Without recipients one blank entry stands in, so a page with empty addressee fields
            // is still made.
            if (recipients.isEmpty())
                recipients << FaxRecipient{};
            bool newPage = true;
            for (qsizetype k = 0; k < recipients.size(); ++k) {
                const FaxRecipient& to = recipients[k];
                if (newPage) {
                    startPage(to.Name, to.Fax, to.Tel);
                    newPage = false;
                }
                // Every recipient gets all marked rows again, even when it shares a page with the
                // one before.
                gridRows();
                if (k + 1 == recipients.size())
                    break;
                // Only neighbours are compared: the names A, A, B give two pages, but A, B, A give
                // three. On a shared page the header keeps the FAX and telephone number of the
                // first of them.
                if (recipients[k + 1].Name != to.Name) {
                    report.endPage();
                    newPage = true;
                    i = 0;
                } else {
                    // With two marked rows the first addressee uses offsets 0 and 1 and leaves i
                    // at 2; this step makes it 3, so offset 2 stays empty and the next block fills
                    // 3 and 4.
                    ++i;  // the next addressee goes on after one empty row
                }
            }
            break;
        }
        case 2:
            startPage(f.ToAddress, f.ToFax, f.ToTel);
            sentRows();
            break;
        // An unknown mode still yields a page with its header, but no property rows.
        default:
            startPage(f.ToAddress, f.ToFax, f.ToTel);
            break;
        }
        // Closes the last page. Earlier pages were closed in the loop, which leaves it before
        // closing the final one.
        report.endPage();
        report.showPreview(f.ViewCaption + QStringLiteral("ＦＡＸ"), QRect(f.ViewLeft, f.ViewTop, f.ViewWidth, f.ViewHeight));
    }

private:
    void startPage(const QString& to, const QString& toFax, const QString& toTel) {
        report.startPage(sheet);
        readItems();
        const QString date = Clock::now().date().toString(QStringLiteral("yyyy/M/d"));
        const std::pair<const char16_t*, QString> header[] = {
            {u"**住所", f.FromAddress},
            {u"**From電話番号", f.FromTel},
            {u"**FromFAX番号", f.FromFax},
            {u"**会社名", f.FromName},
            {u"**送付先", to},
            {u"**発信元", f.FromName},
            {u"**ToFAX番号", toFax},
            {u"**To電話番号", toTel},
            {u"**要件", f.Requirement},
            {u"**日付", date},
            {u"**H物件番号", f.BCodeMode != 0 ? QStringLiteral("物件コード") : QStringLiteral("物件番号")},
            {u"**H駅名", ConfigSetting.StationNm}};
        // The try is inside the loop so that one missing marker skips just its own field and the
        // rest are still filled.
        for (const auto& [marker, value] : header) {
            // A sheet without the field keeps it as the template has it.
            try {
                int col = -1, row = -1;
                report.cellByMarker(QString::fromUtf16(marker), col, row);
                report.setCellValue(col, row, value);
            } catch (const std::exception&) {
            }
        }
    }

    // The query's fields and the pseudo items whose markers the page holds.
    void readItems() {
        // The field names are the same for the whole run, so the query is opened only for the
        // first page. The markers below are looked up again for each page.
        if (fields.isEmpty()) {
            ldb::Recordset rs = db.openRecordset(f.SQLString, ldb::RecordsetKind::ForwardOnly);
            for (int k = 0; k < rs.fieldCount(); ++k)
                fields << rs.field(k).name();
            rs.close();
            fields << pseudoItems(f.Edition_Symbol);
        }
        items.clear();
        dataRow = 0;
        for (const QString& name : fields) {
            int col = -1, row = -1;
            if (!report.findMarker(QStringLiteral("**") + name, col, row))
                continue;
            items << name;
            // The last marker found sets the row, so all property markers of a template belong on
            // one row.
            dataRow = row;
        }
    }

    // Modes 0, 1 and 3: the marked rows, each at its own position (a property not
    // found leaves its row empty).
    void gridRows() {
        // Row 0 of the grid is its heading, so the scan starts at 1. Without a 選択 column no row
        // counts as marked.
        const FlexGrid* grid = f.SourceFlexGrid;
        if (grid == nullptr)
            return;
        const int mark = grid->ColIndex(QStringLiteral("選択"));
        const int number = grid->ColIndex(QStringLiteral("物件番号"));
        const int cls = grid->ColIndex(QStringLiteral("物件分類"));
        for (int r = 1; r < grid->Rows(); ++r) {
            const QString m = mark < 0 ? QString() : grid->TextMatrix(r, mark);
            // A check column holds True as "-1" or "True".
            if (m != u"True" && m != u"-1")
                continue;
            // The class decides which list query supplies the record. The cell counts as 通常 by its
            // shown text or by its raw value 0; any other value, or a grid without the column,
            // takes lst1.
            const QString key = cls >= 0 && (grid->DisplayText(r, cls).trimmed() == u"通常" || grid->TextMatrix(r, cls).trimmed() == u"0")
                                    ? QStringLiteral("lst0")
                                    : QStringLiteral("lst1");
            const std::optional<qint64> n = number < 0 ? std::nullopt : numberOf(grid->TextMatrix(r, number));
            if (n)
                writeProperty(builder.Utilities().GetQueryCollection(key), *n);
            // Outside the condition on purpose: a marked row without a usable number still takes
            // up its position. sentRows differs and moves on only after a property was written.
            ++i;
        }
    }

    // Mode 2: the rows marked 送信 or 再送, found ones one below the other.
    void sentRows() {
        const FlexGrid* grid = f.SourceFlexGrid;
        if (grid == nullptr)
            return;
        const int mark = grid->ColIndex(QStringLiteral("送信"));
        const int number = grid->ColIndex(QStringLiteral("No"));
        for (int r = 1; r < grid->Rows(); ++r) {
            const QString m = mark < 0 ? QString() : grid->TextMatrix(r, mark);
            if (m != u"送信" && m != u"再送")
                continue;
            const std::optional<qint64> n = number < 0 ? std::nullopt : numberOf(grid->TextMatrix(r, number));
            if (n && writeProperty(f.SQLString, *n))
                ++i;
        }
    }

    // The condition is appended to the query text, so neither SQLString nor the list queries may
    // end in a WHERE or ORDER BY of their own. False means the property was not found, and the
    // sheet is then unchanged.
    bool writeProperty(const QString& query, qint64 number) {
        ldb::Recordset rs = db.openRecordset(query + QStringLiteral(" WHERE 物件番号=") + QString::number(number),
                                             ldb::RecordsetKind::Snapshot);
        if (rs.eof()) {
            rs.close();
            return false;
        }
        const FaxRecord record = FaxRecord::fromRecordset(rs);
        rs.close();
        const int row = dataRow + i;
        // The first property uses the template's data row itself; later ones need a copy of it
        // before their values are set.
        if (i > 0)
            report.copyRow(dataRow, row);
        // The row is as high as its value of most lines (a later value of fewer lines
        // must not cut an earlier one off).
        int breaks = 0;
        for (int k = 0; k < items.size(); ++k) {
            int col = -1, markerRow = -1;
            if (!report.findMarker(QStringLiteral("**") + items[k], col, markerRow))
                continue;
            const QString value = f.OperationMode == 2 ? FaxValues::SetFaxValue(record, items[k], f.LineFeedCode)
                                                       : FaxValues::GetDataBaseValue(record, items, k, true, f.LineFeedCode);
            // Read once, before any height is changed. The data row may grow afterwards, and
            // taking its height again would multiply the growth.
            if (baseHeight < 0)
                baseHeight = report.rowHeight(row);
            report.setCellValue(col, row, value);
            breaks = std::max(breaks, FaxValues::CountOccurrences(value, QStringLiteral("\r\n")));
            // With a base height of 20, a value with two line breaks sets 60. A following value
            // without breaks leaves it at 60, because breaks holds the highest count so far.
            report.setRowHeight(row, baseHeight * (breaks + 1));
        }
        return true;
    }

    const cFAX& f;
    ldb::Database& db;
    cSQLEstBuilder builder;
    XlsTemplateReport report;
    QString sheet;
    QStringList fields;   // the query's fields and the pseudo items
    QStringList items;    // those of them the page holds
    int dataRow = 0;
    int i = 0;            // the row of the page's next property below the data row
    // Negative until the first value is written; no new page resets it, so all pages use the same
    // base height.
    double baseHeight = -1;
};

} // namespace

void Create(const cFAX& fax) {
    ldb::Database own;
    // A supplied database is used as it is; otherwise own is declared in this scope so that it
    // outlives the Run that refers to it.
    if (fax.SourceDatabase != nullptr) {
        Run(fax, *fax.SourceDatabase).make();
        return;
    }
    OpenIfNone open(own);
    Run(fax, own).make();
}

} // namespace FaxSheet
