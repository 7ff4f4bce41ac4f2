// The guide sheet (案内シート): on every page the header block (title, the three boxes
// of who took the reservation, who guides and the confirmed appointment, the customer
// table, the heading row of the print items), then one framed block per property: the
// item row under the headings and the memo table (guide memo of the property's kind,
// the listing agent's memo, name, telephone and fax, and the person in charge).
#include <QCoreApplication>
#include <QDate>

#include <cmath>

#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/dialogs/dProgressBox.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/SqlText.h"
#include "platform/text/TextConvert.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbFormat.h"
#include "print/report/fEstRept.h"
#include "property/search/cSQLUtilities.h"

namespace {

double mm(double v) { return v * PrintUnits::kTwipsPerMm; }

// Line widths of a block's frame (twips).
constexpr double kThin = 5, kThick = 30;
const QColor kBlack(0, 0, 0);

const QString kDefaultGuideMemo = QStringLiteral(
    "床（　フローリング　・　カーペット　・　CF）　台所（　LPガス　・　都市ガス　・　電気　）　エアコン（　無　・　有　　台　）"
    "　洗濯機（　室内　・　外　・　無　）　駐車場（　無　・　有　　台　）");

const QString kBlankAppointment = QStringLiteral("  月　　日（　）　  時　　分");

// Removes a page-start listener when the body ends, also by an error.
struct ListenerGuard {
    PageDocument& doc;
    int id;
    ~ListenerGuard() { doc.removePageStartListener(id); }
};

// The style every block is drawn in; the block draws its own lines.
void setBlockStyle(PageDocument& doc) {
    doc.setMarginLeft(QStringLiteral("10mm"));
    doc.setMarginRight(QStringLiteral("10mm"));
    doc.setPenWidth(1);
    doc.setPenStyle(PageDocument::PenDot);
    doc.setTextAlign(PageDocument::LeftTop);
    doc.setTableBorder(PageDocument::BorderNone);
}

// A fixed row height that still holds the row's texts.
void setRowHeightHolding(PageDocument& doc, int row, double height) {
    doc.setTableCell(PageDocument::TcRowHeight, std::max(height, doc.tableRowContentHeight(row)), row);
}

double rowHeight() { return mm(ListPrintMode ? 9 : 7); }

// A property key value as the agent query takes it: its number, 0 when empty.
QVariant agentNumber(const QString& text) {
    const double n = VbConvert::Val(text);
    if (n == std::floor(n) && std::abs(n) < 9e15)
        return static_cast<qint64>(n);
    return n;
}

} // namespace

QString fEstRept::AppointmentText(const QString& guideDate, const QString& guideTime) {
    if (guideDate.isEmpty() || guideTime.isEmpty())
        return kBlankAppointment;
    const QStringList date = guideDate.split(u'/');
    const QStringList time = guideTime.split(u':');
    if (date.size() < 3 || time.size() < 2)
        throw VbError(9, VbError::describe(9), QStringLiteral("fEstRept.DrawGuideSheet"));
    const QDate day(static_cast<int>(VbConvert::Val(date[0])), static_cast<int>(VbConvert::Val(date[1])),
                    static_cast<int>(VbConvert::Val(date[2])));
    if (!day.isValid())
        throw VbError(13, VbError::describe(13), QStringLiteral("fEstRept.DrawGuideSheet"));
    const QString text = QString::number(static_cast<qint64>(VbConvert::Val(date[1]))) + QStringLiteral("月　") + date[2]
                         + QStringLiteral("日（") + VbFormat::Format(day, u"aaa") + QStringLiteral("）　") + time[0]
                         + QStringLiteral("時　") + time[1] + QStringLiteral("分");
    return TextConvert::toWide(text);
}

QString fEstRept::GetGuideMemo(int kind) {
    QString key;
    switch (kind) {
    case 0: case 3: key = QStringLiteral("GuestMemo"); break;
    case 1: key = QStringLiteral("GuestMemo1"); break;
    case 2: key = QStringLiteral("GuestMemo2"); break;
    default:
        // No key for the kind: the settings read refuses it.
        throw VbError(17, VbError::describe(17) + QStringLiteral(" (種別 ") + QString::number(kind) + u')',
                      QStringLiteral("fEstRept.GetGuideMemo"));
    }
    const SettingsFile file(SettingsPaths::systemFile(QStringLiteral("SysInf.ini")));
    return file.readText(QStringLiteral("EXTEND"), key, kDefaultGuideMemo, 1024);
}

void fEstRept::DrawGuideSheet(int lastColumn) {
    const bool b4 = ListPrintMode;
    // The customer of the appointment, in the selected data set's customer table.
    QString name, tel, mobile;
    bool found = false;
    {
        ldb::Database own;
        mShellKt::OpenMainDatabase(own);
        ldb::Recordset rs = own.openRecordset(
            QStringLiteral("SELECT 氏名,TEL,携帯電話 FROM ")
                + ldb::sqltext::bracketName(StoreTables::name(QStringLiteral("顧客マスタ")))
                + QStringLiteral(" WHERE 顧客番号=?"),
            ldb::RecordsetKind::Snapshot, 0, {CustNo});
        if (!rs.eof()) {
            found = true;
            name = rs[u"氏名"].text();
            tel = rs[u"TEL"].text();
            mobile = rs[u"携帯電話"].text();
        }
        rs.close();
    }
    const QString appointment = AppointmentText(GuideDate, GuideTime);

    // Title with its double rules.
    const double x = m_doc.marginLeft() + mm(20), y = m_doc.marginTop() + mm(5);
    m_doc.setMarginLeft(QStringLiteral("10mm"));
    m_doc.setMarginRight(QStringLiteral("10mm"));
    m_doc.setPenWidth(1);
    m_doc.setPenStyle(PageDocument::PenSolid);
    m_doc.setTextAlign(PageDocument::LeftTop);
    m_doc.setFontBold(false);
    m_doc.setFontSize(20);
    m_doc.setCurrentX(x);
    m_doc.setCurrentY(y);
    m_doc.printText(ReportTitle);
    DrawTitleLines(x, y, x + m_doc.textWidth(ReportTitle), y + m_doc.textHeight(ReportTitle));

    // The three boxes (framed by the standard table lines) and the appointment.
    const auto box = [this](double left, double top, double width, double height, const QString& text, int align,
                            bool bold) {
        m_doc.setMarginLeft(mm(left));
        m_doc.setCurrentY(mm(top));
        m_doc.setTableBorder(PageDocument::BorderAll);
        m_doc.startTable();
        m_doc.setTableCell(PageDocument::TcRows, 1);
        m_doc.setTableCell(PageDocument::TcCols, 1);
        m_doc.setTableCell(PageDocument::TcRowHeight, mm(height), 1);
        m_doc.setTableCell(PageDocument::TcColWidth, mm(width), 0, 1);
        m_doc.setTableCell(PageDocument::TcText, text, 1, 1);
        m_doc.setTableCell(PageDocument::TcAlign, align, 1, 1);
        if (bold) {
            m_doc.setTableCell(PageDocument::TcFontBold, true, 1, 1);
            m_doc.setTableCell(PageDocument::TcWordWrap, false, 1, 1);
        }
        m_doc.endTable();
    };
    m_doc.setFontSize(9);
    box(75, 15, 40, 15, QStringLiteral("予約受付担当"), PageDocument::LeftTop, false);
    box(125, 15, 40, 15, QStringLiteral("ご案内担当"), PageDocument::LeftTop, false);
    box(175, 15, 80, 5, QStringLiteral("確定日時"), PageDocument::CenterMiddle, false);
    // The appointment on one line in 15 pt, smaller only where this font's full-width
    // characters would run past the box.
    m_doc.setFontSize(15);
    m_doc.setFontBold(true);
    const double room = mm(80 - 1.5), wide = m_doc.textWidth(appointment);
    m_doc.setFontBold(false);
    if (wide > room)
        m_doc.setFontSize(std::floor(15 * room / wide * 4) / 4);
    box(175, 20, 80, 10, appointment, PageDocument::CenterMiddle, true);

    // The customer table.
    m_doc.setMarginLeft(QStringLiteral("10mm"));
    m_doc.setCurrentY(QStringLiteral("33mm"));
    m_doc.setFontSize(9);
    m_doc.startTable();
    m_doc.setTableCell(PageDocument::TcRows, 2);
    m_doc.setTableCell(PageDocument::TcCols, 4);
    m_doc.setTableCell(PageDocument::TcRowHeight, QStringLiteral("5mm"), 1);
    m_doc.setTableCell(PageDocument::TcRowHeight, QStringLiteral("10mm"), 2);
    const double widths[2][4] = {{40, 40, 60, 137}, {55, 55, 75, 160}};
    for (int c = 1; c <= 4; ++c) {
        m_doc.setTableCell(PageDocument::TcColWidth, mm(widths[b4 ? 1 : 0][c - 1]), 0, c);
        m_doc.setTableCell(PageDocument::TcColAlign, PageDocument::LeftMiddle, 0, c);
    }
    m_doc.setTableCell(PageDocument::TcWordWrap, true, 0, 0);
    const QString headings[] = {QStringLiteral("氏名"), QStringLiteral("電話"), QStringLiteral("携帯電話")};
    for (int c = 1; c <= 3; ++c) {
        m_doc.setTableCell(PageDocument::TcText, headings[c - 1], 1, c);
        m_doc.setTableCell(PageDocument::TcAlign, PageDocument::CenterMiddle, 1, c);
    }
    m_doc.setTableCell(PageDocument::TcText,
                       QStringLiteral("待ち合わせ    □来店    □駅    □現地   □その他（　　　　　　　　　　　）"), 1, 4);
    m_doc.setTableCell(PageDocument::TcAlign, PageDocument::LeftMiddle, 1, 4);
    m_doc.setTableCell(PageDocument::TcText, QStringLiteral("コメント："), 2, 4);
    m_doc.setTableCell(PageDocument::TcAlign, PageDocument::LeftTop, 2, 4);
    if (found) {
        m_doc.setTableCell(PageDocument::TcText, name, 2, 1);
        m_doc.setTableCell(PageDocument::TcText, tel, 2, 2);
        m_doc.setTableCell(PageDocument::TcText, mobile, 2, 3);
    }
    m_doc.endTable();

    // The heading row of the print items; the blocks below print in its font size.
    m_doc.setMarginLeft(QStringLiteral("10mm"));
    m_doc.setTableBorder(PageDocument::BorderNone);
    m_doc.setCurrentY(QStringLiteral("50mm"));
    m_doc.setFontSize(HeadingFontSize());
    if (lastColumn < 0)
        return;
    m_doc.startTable();
    SetTableColumns(lastColumn, false);
    m_doc.setTableCell(PageDocument::TcWordWrap, true, 0, 0);
    for (int k = 0; k <= lastColumn; ++k)
        m_doc.setTableCell(PageDocument::TcText, ListPrintItems[k].DisplayName, 1, k + 1);
    m_doc.endTable();
}

void fEstRept::SetSheetTableLayout(int lastColumn, bool itemRow) {
    const double height = rowHeight();
    if (itemRow) {
        SetTableColumns(lastColumn, false);
        m_doc.setTableCell(PageDocument::TcRowHeight, height, 1);
        m_doc.setTableCell(PageDocument::TcWordWrap, true, 0, 0);
        const int cols = lastColumn + 1;
        m_doc.setTableCell(PageDocument::TcBorderAbove, kThick, 1, 1, 1, cols);
        m_doc.setTableCell(PageDocument::TcBorderLeft, kThick, 1, 1);
        m_doc.setTableCell(PageDocument::TcBorderRight, kThick, 1, cols);
        if (cols > 1)
            m_doc.setTableCell(PageDocument::TcBorderRight, kThin, 1, 1, 1, cols - 1);
        m_doc.setTableCell(PageDocument::TcBorderColor, kBlack, 1, 1, 1, cols);
        return;
    }
    const double widths[2][4] = {{60, 60, 60, 97}, {80, 80, 80, 105}};
    m_doc.setTableCell(PageDocument::TcRows, 3);
    m_doc.setTableCell(PageDocument::TcCols, 4);
    m_doc.setTableCell(PageDocument::TcRowHeight, height, 1, 0, 3);
    for (int c = 1; c <= 4; ++c) {
        m_doc.setTableCell(PageDocument::TcColWidth, mm(widths[ListPrintMode ? 1 : 0][c - 1]), 0, c);
        m_doc.setTableCell(PageDocument::TcColAlign, PageDocument::LeftMiddle, 0, c);
    }
    m_doc.setTableCell(PageDocument::TcColSpan, 4, 1, 1);
    m_doc.setTableCell(PageDocument::TcColSpan, 4, 2, 1);
    m_doc.setTableCell(PageDocument::TcWordWrap, true, 1, 1, 3, 3);
    m_doc.setTableCell(PageDocument::TcWordWrap, false, 1, 4, 3, 4);
    m_doc.setTableCell(PageDocument::TcBorderAbove, kThin, 1, 1, 3, 4);
    m_doc.setTableCell(PageDocument::TcBorderBelow, kThick, 3, 1, 3, 4);
    m_doc.setTableCell(PageDocument::TcBorderLeft, kThick, 1, 1, 3, 1);
    m_doc.setTableCell(PageDocument::TcBorderRight, kThick, 1, 4, 3, 4);
    // The spanning cells of rows 1 and 2 close the frame on their own right edge.
    m_doc.setTableCell(PageDocument::TcBorderRight, kThick, 1, 1, 2, 1);
    m_doc.setTableCell(PageDocument::TcBorderColor, kBlack, 1, 1, 3, 4);
}

void fEstRept::DrawSheetReport(int reportType) {
    const int last = static_cast<int>(ListPrintItems.size()) - 1;
    ldb::Recordset& rs = *m_records;
    if (!rs.eof() || !rs.bof()) {
        rs.moveLast();
        rs.moveFirst();
    }
    const bool firstRendering = Tag.isEmpty();
    if (firstRendering)
        dProgressBox::instance().OpenWindow(this, ReportTitle + QStringLiteral("作成中・・・"), RecordCnt,
                                            ReportTitle + QStringLiteral("作成"), false, false);
    ldb::Database& db = *m_db;
    const double bottomLimit = m_doc.pageHeight() - m_doc.marginBottom() - mm(5);
    double previousHeight = 0;   // of the block before; 0 until one is printed
    DrawGuideSheet(last);

    // Every later page starts with the header block: those begun before a block that
    // would pass the bottom limit, and those the document begins for a row let start
    // too low (it moves the row whole). The block goes on in its own style.
    const ListenerGuard guard{m_doc, m_doc.addPageStartListener([this, last](int) {
                                  SetStandardMargins();
                                  DrawGuideSheet(last);
                                  setBlockStyle(m_doc);
                              })};

    QString liveQuery, archivedQuery;
    if (m_allClasses) {
        liveQuery = sqlUtilities().GetQueryCollection(QStringLiteral("lst0")) + QStringLiteral(" WHERE 物件番号=?");
        archivedQuery = sqlUtilities().GetQueryCollection(QStringLiteral("lst1")) + QStringLiteral(" WHERE 物件番号=?");
    }
    const QString agentQuery =
        QStringLiteral("SELECT 業者メモ,業者名,業者Tel,業者Fax FROM 業者マスタ WHERE 業者No = ?");

    std::int32_t printed = 0;
    try {
        for (; !rs.eof(); rs.moveNext()) {
            QCoreApplication::processEvents();
            ldb::Recordset fresh;
            if (m_allClasses) {
                fresh = ReadListedAgain(db, rs[u"物件番号"].value(), liveQuery, archivedQuery, QStringLiteral("DrawSheetReport"));
                if (!fresh)
                    continue;
            }
            ldb::Recordset row = m_allClasses ? fresh : rs;
            if (!IsKeyInWorkTable(db, row, reportType)) {
                if (fresh)
                    fresh.close();
                continue;
            }
            if (firstRendering)
                dProgressBox::instance().ShowWindow(++printed);
            // Tested with the height of the block before, not of the block to come.
            if (m_doc.currentY() + previousHeight > bottomLimit)
                m_doc.newPage();
            setBlockStyle(m_doc);
            double height = 0;

            // The item row under the headings.
            if (last >= 0) {
                m_doc.startTable();
                SetSheetTableLayout(last, true);
                int unused = 0;
                for (int k = 0; k <= last; ++k)
                    m_doc.setTableCell(PageDocument::TcText,
                                       GetItemText(ListPrintItems[k].ItemName, row, reportType, unused,
                                                   ItemTextMode::Sheet),
                                       1, k + 1);
                setRowHeightHolding(m_doc, 1, rowHeight());
                m_doc.endTable();
                height += m_doc.lastTableCellRect(1, 1).height();
            }

            // The memo table: the guide memo of the kind and the listing agent.
            m_doc.startTable();
            SetSheetTableLayout(last, false);
            const int kind = static_cast<int>(VbConvert::roundHalfEven(VbConvert::Val(row[u"種別"].text())));
            m_doc.setTableCell(PageDocument::TcText, GetGuideMemo(kind), 1, 1);
            QString memo = QStringLiteral("メモ："), agent = QStringLiteral("業者名："),
                    tel = QStringLiteral("電話番号："), fax = QStringLiteral("Fax番号：");
            ldb::Recordset a = db.openRecordset(agentQuery, ldb::RecordsetKind::Snapshot, 0,
                                                {agentNumber(row[u"元付業者No"].text())});
            if (!a.eof()) {
                memo += a[u"業者メモ"].text();
                agent += a[u"業者名"].text();
                tel += a[u"業者Tel"].text();
                fax += a[u"業者Fax"].text();
            }
            a.close();
            m_doc.setTableCell(PageDocument::TcText, memo, 2, 1);
            m_doc.setTableCell(PageDocument::TcText, agent, 3, 1);
            m_doc.setTableCell(PageDocument::TcText, tel, 3, 2);
            m_doc.setTableCell(PageDocument::TcText, fax, 3, 3);
            m_doc.setTableCell(PageDocument::TcText, QStringLiteral("担当者："), 3, 4);
            for (int r = 1; r <= 3; ++r)
                setRowHeightHolding(m_doc, r, rowHeight());
            m_doc.endTable();
            for (int r = 1; r <= 3; ++r)
                height += m_doc.lastTableCellRect(r, 1).height();
            previousHeight = height;
            SetStandardMargins();
            if (fresh)
                fresh.close();
        }
    } catch (...) {
        if (firstRendering)
            dProgressBox::instance().CloseWindow();
        throw;
    }
    if (firstRendering)
        dProgressBox::instance().CloseWindow();
}
