// The least report bodies: the title, then one table with a caption row and a row per
// record that passes the key table; the guide sheet adds its date and customer line.
#include <QCoreApplication>

#include "core/dialogs/dProgressBox.h"
#include "print/report/fEstRept.h"

void fEstRept::DrawTableReport(int) {
    DrawRecordTable(Tag.isEmpty());
}

void fEstRept::DrawSheetReport(int) {
    DrawRecordTable(Tag.isEmpty());
}

void fEstRept::DrawRecordTable(bool showProgress) {
    const int last = static_cast<int>(ListPrintItems.size()) - 1;
    m_doc.setFontSize(12);
    m_doc.setFontBold(true);
    m_doc.setCurrentX(m_doc.marginLeft());
    m_doc.setTextAlign(PageDocument::LeftTop);
    m_doc.printText(ReportTitle.isEmpty() ? Caption(m_reportType) : ReportTitle);
    m_doc.setCurrentY(m_doc.currentY() + m_doc.textHeight(QStringLiteral("題")) * 1.5);
    m_doc.setFontBold(false);
    if (m_reportType == 5) {
        m_doc.setFontSize(9);
        m_doc.printText(QStringLiteral("案内日 ") + GuideDate + u' ' + GuideTime + QStringLiteral("　顧客番号 ")
                        + QString::number(CustNo));
        m_doc.setCurrentY(m_doc.currentY() + m_doc.textHeight(QStringLiteral("題")) * 1.5);
    }
    if (last < 0 || m_records == nullptr)
        return;

    m_doc.startTable();
    SetTableColumns(last, true);
    const double heading = HeadingFontSize();
    for (int k = 0; k <= last; ++k) {
        m_doc.setTableCell(PageDocument::TcText, ListPrintItems[k].DisplayName, 1, k + 1);
        m_doc.setTableCell(PageDocument::TcFontSize, heading, 1, k + 1);
        m_doc.setTableCell(PageDocument::TcFontBold, true, 1, k + 1);
    }
    m_doc.setFontSize(heading);

    ldb::Recordset& rs = *m_records;
    QList<int> columns;
    for (const ListPrintItem& item : ListPrintItems)
        columns << (item.ItemName.isEmpty() ? -1 : rs.fieldIndex(item.ItemName));
    if (showProgress)
        dProgressBox::instance().OpenWindow(this, QStringLiteral("印刷データを作成しています..."), RecordCnt,
                                            Caption(m_reportType));
    try {
        if (!rs.eof() || !rs.bof())
            rs.moveFirst();
        int row = 1, done = 0;
        for (; !rs.eof(); rs.moveNext()) {
            QCoreApplication::processEvents();
            if (showProgress)
                dProgressBox::instance().ShowWindow(++done);
            if (!IsKeyInWorkTable(*m_db, rs, m_reportType))
                continue;
            ++row;
            m_doc.setTableCell(PageDocument::TcRows, row);
            m_doc.setTableCell(PageDocument::TcRowHeight, QStringLiteral("6.5mm"), row);
            for (int k = 0; k <= last; ++k) {
                const int c = columns[k];
                if (c >= 0)
                    m_doc.setTableCell(PageDocument::TcText, rs.field(c).value().toString(), row, k + 1);
            }
        }
    } catch (...) {
        if (showProgress)
            dProgressBox::instance().CloseWindow();
        m_doc.endTable();
        throw;
    }
    if (showProgress)
        dProgressBox::instance().CloseWindow();
    m_doc.endTable();
}
