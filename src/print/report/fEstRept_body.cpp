// The table-format list report: a page header (title with its double rules, the
// extract list's company block, the caption row) and one one-row table per record that
// passes the key table, every cell from GetItemText.
#include <QCoreApplication>

#include "core/dialogs/dProgressBox.h"
#include "core/log/cLogger2.h"
#include "print/report/fEstRept.h"
#include "property/search/cSQLUtilities.h"

namespace {

double mm(double v) { return v * PrintUnits::kTwipsPerMm; }

// Removes a page-start listener when the body ends, also by an error.
struct ListenerGuard {
    PageDocument& doc;
    int id;
    ~ListenerGuard() { doc.removePageStartListener(id); }
};

// Record rows and the caption row: margins 10 mm either side, no automatic lines.
void setRowSettings(PageDocument& doc, int penStyle) {
    doc.setMarginLeft(QStringLiteral("10mm"));
    doc.setMarginRight(QStringLiteral("10mm"));
    doc.setPenWidth(1);
    doc.setPenStyle(penStyle);
    doc.setTextAlign(PageDocument::LeftTop);
    doc.setTableBorder(PageDocument::BorderNone);
}

} // namespace

double fEstRept::CompanyAddressFontSize(const QString& address) {
    const qsizetype bytes = address.size() * 2;   // UTF-16
    if (bytes <= 48)
        return 9;
    if (bytes <= 57)
        return 8;
    if (bytes <= 66)
        return 7;
    if (bytes <= 75)
        return 6;
    if (bytes <= 84)
        return 5;
    return 4;
}

QString fEstRept::CompanyAddressText(const QString& address) {
    if (address.size() <= 98)
        return address;
    return address.left(98) + u'\n' + address.mid(98);
}

void fEstRept::DrawListPageHeader(int lastColumn, bool withCompany) {
    const double x = m_doc.marginLeft() + mm(20), y = m_doc.marginTop() + mm(5);
    setRowSettings(m_doc, PageDocument::PenSolid);
    m_doc.setFontBold(false);
    m_doc.setFontSize(20);
    m_doc.setCurrentX(x);
    m_doc.setCurrentY(y);
    m_doc.printText(ReportTitle);
    const double width = m_doc.textWidth(ReportTitle), height = m_doc.textHeight(ReportTitle);
    DrawTitleLines(x, y, x + width, y + height);

    if (withCompany) {
        m_doc.setMarginLeft(x + width + mm(15));
        m_doc.setTableBorder(PageDocument::BorderNone);
        m_doc.setFontSize(9);
        m_doc.setCurrentY(y - mm(2.5));
        m_doc.startTable();
        m_doc.setTableCell(PageDocument::TcRows, 2);
        m_doc.setTableCell(PageDocument::TcCols, 3);
        m_doc.setTableCell(PageDocument::TcRowHeight, QStringLiteral("6mm"), 0);
        const char* widths[] = {"80mm", "33mm", "85mm"};
        for (int c = 1; c <= 3; ++c) {
            m_doc.setTableCell(PageDocument::TcColWidth, QString::fromLatin1(widths[c - 1]), 0, c);
            m_doc.setTableCell(PageDocument::TcColAlign, PageDocument::LeftMiddle, 0, c);
        }
        m_doc.setTableCell(PageDocument::TcWordWrap, true, 0, 0);
        m_doc.setTableCell(PageDocument::TcText, ReportCompany.Company, 1, 1);
        m_doc.setTableCell(PageDocument::TcText, CompanyAddressText(ReportCompany.Address), 2, 1);
        m_doc.setTableCell(PageDocument::TcFontSize, CompanyAddressFontSize(ReportCompany.Address), 2, 1);
        m_doc.setTableCell(PageDocument::TcText, QStringLiteral(" TEL : ") + ReportCompany.Tel, 1, 2);
        m_doc.setTableCell(PageDocument::TcText, QStringLiteral(" FAX : ") + ReportCompany.Fax, 2, 2);
        m_doc.setTableCell(PageDocument::TcText, QStringLiteral(" URL   : ") + ReportCompany.URL, 1, 3);
        m_doc.setTableCell(PageDocument::TcText, QStringLiteral(" E-mail: ") + ReportCompany.Email, 2, 3);
        m_doc.endTable();
    }

    // The caption row; the record rows below it are printed in its font size.
    m_doc.setMarginLeft(QStringLiteral("10mm"));
    m_doc.setTableBorder(PageDocument::BorderNone);
    m_doc.setFontSize(HeadingFontSize());
    m_doc.setCurrentY(QStringLiteral("30mm"));
    m_doc.startTable();
    SetTableColumns(lastColumn, withCompany);
    m_doc.setTableCell(PageDocument::TcWordWrap, true, 0, 0);
    m_doc.setTableCell(PageDocument::TcBorderBelow, 10, 1, 0);
    for (int k = 0; k <= lastColumn; ++k)
        m_doc.setTableCell(PageDocument::TcText, ListPrintItems[k].DisplayName, 1, k + 1);
    m_doc.endTable();
}

void fEstRept::DrawTableReport(int reportType) {
    const int last = static_cast<int>(ListPrintItems.size()) - 1;
    const bool withCompany = reportType == 1;
    ldb::Recordset& rs = *m_records;
    if (!rs.eof() || !rs.bof()) {
        rs.moveLast();
        rs.moveFirst();
    }
    const bool firstRendering = Tag.isEmpty();
    if (firstRendering)
        dProgressBox::instance().OpenWindow(this, ReportTitle + QStringLiteral("作成中・・・"), RecordCnt,
                                            ReportTitle + QStringLiteral("作成"), false, false);
    // The recordset's database: the main database's handle, which holds the key table.
    ldb::Database& db = *m_db;
    int serial = 0;
    const double bottomLimit = m_doc.pageHeight() - m_doc.marginBottom() - mm(5);
    DrawListPageHeader(last, withCompany);

    // Every later page starts with the header: those begun here before a row that
    // would pass the bottom limit, and those the document begins itself for a row
    // that was let start too low (it moves the row whole).
    const ListenerGuard guard{m_doc, m_doc.addPageStartListener([this, last, withCompany](int) {
                                  const double size = m_doc.fontSize();
                                  SetStandardMargins();
                                  DrawListPageHeader(last, withCompany);
                                  setRowSettings(m_doc, PageDocument::PenDot);
                                  m_doc.setFontSize(size);
                                  m_doc.setFontBold(false);
                              })};

    // With all classes each record only gives its number; the row is read again from
    // the live properties, else from the unwanted ones (one statement text each).
    QString liveQuery, archivedQuery;
    if (m_allClasses) {
        liveQuery = sqlUtilities().GetQueryCollection(QStringLiteral("lst0")) + QStringLiteral(" WHERE 物件番号=?");
        archivedQuery = sqlUtilities().GetQueryCollection(QStringLiteral("lst1")) + QStringLiteral(" WHERE 物件番号=?");
    }

    double previousHeight = 0;
    int printed = 0;
    for (; !rs.eof(); rs.moveNext()) {
        QCoreApplication::processEvents();
        ldb::Recordset fresh;
        if (m_allClasses) {
            fresh = ReadListedAgain(db, rs[u"物件番号"].value(), liveQuery, archivedQuery, QStringLiteral("DrawTableReport"));
            if (!fresh)
                continue;
        }
        ldb::Recordset row = m_allClasses ? fresh : rs;
        if (!IsKeyInWorkTable(db, row, reportType)) {
            if (fresh)
                fresh.close();
            continue;
        }
        ++printed;
        if (firstRendering)
            dProgressBox::instance().ShowWindow(printed);
        // Tested with the height of the row before, not of the row to come.
        if (m_doc.currentY() + previousHeight > bottomLimit)
            m_doc.newPage();

        setRowSettings(m_doc, PageDocument::PenDot);
        m_doc.startTable();
        SetTableColumns(last, withCompany);
        m_doc.setTableCell(PageDocument::TcWordWrap, true, 0, 0);
        m_doc.setTableCell(PageDocument::TcBorderBelow, 3, 1, 0);
        for (int k = 0; k <= last; ++k)
            m_doc.setTableCell(PageDocument::TcText,
                               GetItemText(ListPrintItems[k].ItemName, row, reportType, serial), 1, k + 1);
        m_doc.endTable();
        previousHeight = last >= 0 ? m_doc.lastTableCellRect(1, 1).height() : 0;
        SetStandardMargins();
        if (fresh)
            fresh.close();
    }
    if (firstRendering)
        dProgressBox::instance().CloseWindow();
}

ldb::Recordset fEstRept::ReadListedAgain(ldb::Database& db, const QVariant& number, const QString& liveQuery,
                                         const QString& archivedQuery, const QString& caller) {
    ldb::Recordset fresh = db.openRecordset(liveQuery, ldb::RecordsetKind::Snapshot, 0, {number});
    if (fresh.eof()) {
        fresh.close();
        fresh = db.openRecordset(archivedQuery, ldb::RecordsetKind::Snapshot, 0, {number});
    }
    if (!fresh.eof())
        return fresh;
    // Deleted by another user since the list was loaded.
    fresh.close();
    Logger().InfoOut(QStringLiteral("fEstRept.") + caller + QStringLiteral(": 物件番号 ") + number.toString()
                     + QStringLiteral(" is in neither property table; not printed"));
    return ldb::Recordset();
}
