#include "schedule/print/SchedulListPage.h"

#include <QPalette>

#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_numbers.h"
#include "core/shellkt/mShellKt_text.h"
#include "core/syslib/SysLib_text.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/print/PageDocument.h"
#include "platform/vb/VbConvert.h"
#include "schedule/mSchedul.h"
#include "schedule/print/ISchedulDayList.h"
#include "ui/grid/FlexGrid.h"

namespace SchedulListPage {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kButtonFace = QString::number(std::int32_t(0x8000000F));
constexpr double kLineRoom = 400;  // twips a line needs above the bottom limit

double mm(double millimetres) { return mShellKt::MmToTwips(millimetres); }

// The schedule table: header text, width in millimetres, alignment.
struct Column {
    const char16_t* header;
    double width;
    int align;
};
const Column kColumns[] = {
    {u"顧客名", 23, PageDocument::LeftMiddle},        {u"対応済", 13, PageDocument::CenterMiddle},
    {u"ランク", 13, PageDocument::CenterMiddle},      {u"スケジュール名", 40, PageDocument::LeftMiddle},
    {u"指定時間", 17, PageDocument::CenterMiddle},    {u"アクション", 19, PageDocument::CenterMiddle},
    {u"メモ", 70, PageDocument::LeftMiddle},
};
constexpr int kColumnCount = int(std::size(kColumns));
constexpr int kActionColumn = 6;

const double kLegendWidths[] = {10, 40, 10, 40, 10, 40};

struct Action {
    QString color;
    QString name;
};

QColor colorOf(const QString& colorText, const QColor& otherwise) {
    const QColor c = mSchedul::ColorOf(colorText);
    return c.isValid() ? c : otherwise;
}

QString cell(const FlexGrid& grid, int row, const QString& key) {
    const int col = grid.ColIndex(key);
    return col < 0 ? QString() : grid.TextMatrix(row, col);
}

// A table's text shows line breaks as the drawing knows them.
QString drawnText(QString text) {
    text.replace(kCrLf, QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

class Composer {
public:
    Composer(PageDocument& doc, const Source& source) : m_doc(doc), m_source(source) {}

    void build() {
        m_doc.setPaperSize(QPageSize::A4);
        m_doc.setOrientation(QPageLayout::Portrait);
        applyPageMargins();
        // The document announces the pages after the first: each gets its head there,
        // also when a line too tall for the rest of a page breaks it.
        // A legend longer than a page runs on without a second head.
        const int listener = m_doc.addPageStartListener([this](int) {
            if (m_inHead)
                return;
            applyPageMargins();
            pageHead();
        });
        try {
            m_doc.startDoc();
            pageHead();
            scheduleLines();
            m_doc.endDoc();
        } catch (...) {
            m_doc.removePageStartListener(listener);
            throw;
        }
        m_doc.removePageStartListener(listener);
        footers();
    }

private:
    void applyPageMargins() {
        m_doc.setMarginTop(QStringLiteral("12.5mm"));
        m_doc.setMarginBottom(QStringLiteral("10mm"));
        m_doc.setMarginLeft(QStringLiteral("3mm"));
        m_doc.setMarginRight(QStringLiteral("3mm"));
    }

    void pageHead() {
        m_inHead = true;
        struct Done {
            bool& flag;
            ~Done() { flag = false; }
        } done{m_inHead};
        const QString title = Title(m_source);
        const double x0 = m_doc.marginLeft() + mm(18);
        const double y0 = m_doc.marginTop() + mm(5);
        m_doc.setMarginLeft(QStringLiteral("5mm"));
        m_doc.setMarginRight(QStringLiteral("5mm"));
        m_doc.setTextAlign(PageDocument::LeftTop);
        m_doc.setFontSize(20);
        m_doc.setCurrentX(x0);
        m_doc.setCurrentY(y0 + mm(2));
        m_doc.printText(title);
        const double w = m_doc.textWidth(title), h = m_doc.textHeight(title);
        const double left = x0 - mm(10), right = x0 + w + mm(10);
        for (const double y : {y0 - mm(1.25), y0 - mm(1.5), y0 + h + mm(5) + mm(1.25), y0 + h + mm(5) + mm(1.5)})
            m_doc.drawLine(left, y, right, y);

        m_doc.setTextAlign(PageDocument::CenterTop);
        m_doc.setFontSize(9);
        m_doc.setCurrentY(mm(40));
        legend();
        m_doc.setCurrentY(m_doc.currentY() + mm(10));
        m_doc.setTextAlign(PageDocument::CenterTop);
        columnHeader();
    }

    QList<Action> readActions() const {
        QList<Action> actions;
        ldb::Database db;
        OpenIfNone own(db);
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 表示色, アクション名 FROM ")
                                                 + StoreTables::name(QStringLiteral("アクションマスタ")),
                                             ldb::RecordsetKind::Snapshot);
        RecordsetCloser close(rs);
        for (; !rs.eof(); rs.moveNext())
            actions.append({rs[u"表示色"].text(), rs[u"アクション名"].text()});
        return actions;
    }

    void legend() {
        const QList<Action> actions = readActions();
        const int count = int(actions.size());
        if (count == 0)
            return;
        const int cols = count < 3 ? 2 * count : 6;
        const int rows = count < 3 ? 1 : count / 3 + (count % 3 != 0 ? 1 : 0);
        m_doc.startTable();
        m_doc.setTableCell(PageDocument::TcCols, cols);
        m_doc.setTableCell(PageDocument::TcRows, rows);
        for (int c = 1; c <= cols; ++c)
            m_doc.setTableCell(PageDocument::TcColWidth, QString::number(kLegendWidths[c - 1]) + QStringLiteral("mm"),
                               0, c);
        for (int i = 0; i < count; ++i) {
            const int row = i / 3 + 1, col = (i % 3) * 2 + 1;
            const QString color = actions[i].color.trimmed();
            m_doc.setTableCell(PageDocument::TcBackColor,
                               color.isEmpty() ? QColor(Qt::white) : colorOf(color, Qt::white), row, col);
            m_doc.setTableCell(PageDocument::TcText, actions[i].name, row, col + 1);
        }
        if (count >= 3 && count % 3 != 0) {
            const int nameCol = (count % 3) * 2;
            m_doc.setTableCell(PageDocument::TcColSpan, cols - nameCol + 1, rows, nameCol);
        }
        m_doc.endTable();
    }

    void startScheduleTable() {
        m_doc.startTable();
        m_doc.setTableCell(PageDocument::TcCols, kColumnCount);
        m_doc.setTableCell(PageDocument::TcRows, 1);
        for (int c = 1; c <= kColumnCount; ++c) {
            m_doc.setTableCell(PageDocument::TcColWidth, QString::number(kColumns[c - 1].width) + QStringLiteral("mm"),
                               0, c);
            m_doc.setTableCell(PageDocument::TcColAlign, kColumns[c - 1].align, 0, c);
        }
    }

    void columnHeader() {
        startScheduleTable();
        for (int c = 1; c <= kColumnCount; ++c)
            m_doc.setTableCell(PageDocument::TcText, QString::fromUtf16(kColumns[c - 1].header), 1, c);
        m_doc.setTableCell(PageDocument::TcBackColor, colorOf(kButtonFace, Qt::lightGray), 1, 1, 1, kColumnCount);
        m_doc.endTable();
    }

    double bottomLimit() const { return m_doc.pageHeight() - m_doc.marginBottom() - mm(5); }

    void scheduleLines() {
        for (const Line& line : m_source.lines) {
            if (m_doc.currentY() + kLineRoom > bottomLimit())
                m_doc.newPage();
            startScheduleTable();
            const QString texts[kColumnCount] = {line.custName, line.doneDay.isEmpty() ? QString() : QStringLiteral("済"),
                                                 line.rank,     line.name,
                                                 line.time,     QString(),
                                                 drawnText(PrintedMemo(line.memo))};
            for (int c = 1; c <= kColumnCount; ++c)
                if (!texts[c - 1].isEmpty())
                    m_doc.setTableCell(PageDocument::TcText, texts[c - 1], 1, c);
            const auto number = std::int16_t(VbConvert::Val(line.action.trimmed()));
            m_doc.setTableCell(PageDocument::TcBackColor,
                               colorOf(mSchedul::GetActionInfo(number, 0), QPalette().color(QPalette::Base)), 1,
                               kActionColumn);
            m_doc.endTable();
        }
    }

    void footers() {
        const QDateTime at = m_source.printedAt.isValid() ? m_source.printedAt : QDateTime::currentDateTime();
        const QString date = at.toString(QStringLiteral("yyyy年MM月dd日")) + u' ' + at.toString(QStringLiteral("hh:mm"));
        const int pages = m_doc.pageCount();
        // The footers stand in the page set-up's left and bottom margins, not in the
        // narrower frame of the head and the tables.
        m_doc.setMarginLeft(QStringLiteral("3mm"));
        m_doc.setMarginBottom(QStringLiteral("10mm"));
        m_doc.setFontSize(9);
        for (int i = 1; i <= pages; ++i) {
            m_doc.startOverlay(i);
            m_doc.setCurrentY(m_doc.pageHeight() - m_doc.marginBottom() - m_doc.textHeight(date));
            m_doc.setTextAlign(PageDocument::LeftTop);
            m_doc.setCurrentX(m_doc.marginLeft() + mm(2.5));
            m_doc.printText(date);
            m_doc.setTextAlign(PageDocument::RightTop);
            m_doc.printText(QString::number(i) + QStringLiteral("  /  ") + QString::number(pages)
                            + QStringLiteral("  ページ  "));
            m_doc.endOverlay();
        }
    }

    PageDocument& m_doc;
    const Source& m_source;
    bool m_inHead = false;
};

} // namespace

Source Read(const ISchedulDayList& list) {
    Source source;
    source.month = list.SearchMonth();
    source.day = list.SelectedDay();
    source.filter = list.SelectedFilter();
    const FlexGrid& grid = list.VsToday();
    for (int row = 1; row < grid.Rows(); ++row)
        source.lines.append({cell(grid, row, QStringLiteral("顧客名")), cell(grid, row, QStringLiteral("対応日")),
                             cell(grid, row, QStringLiteral("ランク")), cell(grid, row, QStringLiteral("スケジュール名")),
                             cell(grid, row, QStringLiteral("指定時間")), cell(grid, row, QStringLiteral("アクション")),
                             cell(grid, row, QStringLiteral("メモ"))});
    return source;
}

QString Title(const Source& source) {
    QString day = source.month + u'/' + source.day;
    const QStringList parts = day.split(u'/');
    if (parts.size() == 3) {
        bool y = false, m = false, d = false;
        const QDate date(parts[0].trimmed().toInt(&y), parts[1].trimmed().toInt(&m), parts[2].trimmed().toInt(&d));
        if (y && m && d && date.isValid())
            day = date.toString(QStringLiteral("yyyy/MM/dd"));
    }
    const QString filter = source.filter == 0   ? QStringLiteral("全てのスケジュール")
                           : source.filter == 1 ? QStringLiteral("履歴")
                                                : QStringLiteral("予定");
    return day + QStringLiteral(" の") + filter;
}

QString PrintedMemo(const QString& memo) {
    QString text = memo;
    if (SysLib::CountMatches(text, kCrLf) >= 35)
        text = text.split(kCrLf).mid(0, 36).join(kCrLf);
    return mShellKt::LeftByte(text, 1500);
}

void Build(PageDocument& doc, const Source& source) {
    Composer(doc, source).build();
}

} // namespace SchedulListPage
