/*
 * Builds a printable agent list from a recordset and shows it in a modal preview. A request comes
 * in through Document_Print, which creates the dialog on the stack, has Build fill the document
 * and then runs the modal loop. Build picks the columns, opens a page with PageHeader, lays out a
 * one-row table per record and adds the footers last, once the page count is known. The preview
 * and the print button work on the same in-memory document. The column table at the top ties
 * together layout keys, database fields, captions and widths.
 */
#include "agent/fAgentPrint.h"
#include "ui/WindowFrame.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QIcon>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "agent/IAgentPrint.h"
#include "agent/fAgentPrintRequest.h"
#include "core/config/WindowPlacement.h"
#include "core/dialogs/dProgressBox.h"
#include "core/syslib/SysLib_windows.h"
#include "platform/db/DataSource.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/SettingsReader.h"
#include "platform/print/PrintJob.h"
#include "platform/print/PrintPreview.h"
#include "platform/vb/Clock.h"
#include "ui/FormIcon.h"
#include "ui/PrintWithProgress.h"
#include "ui/ToolBar.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/mVSFlex.h"

namespace {

const QString kFont = QStringLiteral("ＭＳ Ｐゴシック");

// One printable column: its name in the column set, layout key, field, caption, width
// (mm, listing side and other sides) and whether it is a count ("n件").
struct PrintColumn {
    const char16_t* name;
    const char16_t* key;
    const char16_t* field;
    const char16_t* caption;
    double widthListing;
    double widthOther;
    bool count;
};

// Both width sets fill the same line: the twelve listing columns add up to 225 + 4 × 13 = 277 mm
// and the eight other columns to 277 mm as well, which is the 297 mm of A4 landscape less two 10
// mm margins. A width changed here has to be balanced in another column.
constexpr PrintColumn kColumns[] = {
    {u"No", u"業者No", u"業者No", u"No", 10, 10, false},
    {u"業者名", u"業者名", u"業者名", u"業者名", 59.5, 85.5, false},
    {u"Tel", u"業者Tel", u"業者Tel", u"Tel", 25, 25, false},
    {u"Fax", u"業者Fax", u"業者Fax", u"Fax", 25, 25, false},
    {u"ランク", u"ランク", u"ランク", u"ﾗﾝｸ", 8, 8, false},
    {u"住所", u"住所", u"住所", u"住所", 59.5, 85.5, false},
    {u"メール送信日", u"メール送信日", u"メール送信日", u"ﾒｰﾙ送信日", 19, 19, false},
    {u"FAX送信日", u"Fax送信日", u"FAX送信日", u"FAX送信日", 19, 19, false},
    {u"通常", u"通常", u"通常", u"通常", 13, 13, true},
    {u"商談中", u"商談中", u"商談中", u"商談中", 13, 13, true},
    {u"成約済", u"成約済", u"成約済", u"成約済", 13, 13, true},
    {u"部屋止", u"部屋止", u"部屋止", u"部屋止", 13, 13, true},
};

// A name that is not in the table gets the first entry, "No", so callers need no check. The
// reference points into a static array and stays valid.
const PrintColumn& columnOf(const QString& name) {
    for (const PrintColumn& c : kColumns)
        if (name == QStringView(c.name))
            return c;
    return kColumns[0];
}

// The hook lives in a function-local static, so it is created on first use. While it is empty,
// Document_Print runs the normal modal loop.
std::function<void(fAgentPrint&)>& showHook() {
    static std::function<void(fAgentPrint&)> hook;
    return hook;
}

// Held for the run of the program only.
WindowPlacement& heldPlacement() {
    static WindowPlacement placement;
    return placement;
}

// Table widths are passed as text with a unit: 59.5 becomes "59.5mm" and 10 becomes "10mm".
QString mmText(double mm) { return QString::number(mm) + QStringLiteral("mm"); }
// Positions and heights are compared in twips, so millimetre values pass through here before any
// arithmetic with currentY or pageHeight.
double mm(double v) { return v * PrintUnits::kTwipsPerMm; }

class PrintEntry : public IAgentPrint {
public:
    // This interface carries no owner, so the window active at the time of the call becomes the
    // parent of the dialog.
    void Document_Print(ldb::DataSource& data, int tabIndex) override {
        fAgentPrint::Document_Print(data, tabIndex, QApplication::activeWindow());
    }
};

} // namespace

fAgentPrint::fAgentPrint(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fAgentPrint"));
    setWindowTitle(QStringLiteral("業者一覧印刷"));
    FormIcon::set(*this);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
    // The least size is the outer window's, frame included.
    WindowFrame::setLeastOuterSize(this, 450, 400);

    m_tbMenu = new ToolBar(QStringLiteral("tbMenu"), this);
    // Both buttons carry a picture beside their caption.
    m_tbMenu->addButton(QStringLiteral("PRINT"), QStringLiteral("  印刷  "))
        ->setIcon(QIcon::fromTheme(QStringLiteral("document-print"), style()->standardIcon(QStyle::SP_FileIcon)));
    m_tbMenu->addBandSeparator();
    m_tbMenu->addButton(QStringLiteral("CLOSE"), QStringLiteral(" 閉じる "))
        ->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    connect(m_tbMenu, &ToolBar::toolClick, this, &fAgentPrint::tbMenu_ButtonClick);

    m_preview = new PrintPreview(this);
    m_preview->setObjectName(QStringLiteral("VSPrinter1"));
    m_preview->setDocument(&m_doc);
    m_preview->setZoomMode(PrintPreview::ZoomMode::WholePage);
    connect(m_preview, &PrintPreview::zoomChanged, this, [this](int) {
        // A zoom change nudges the window so that its frame repaints.
        if (windowState() == Qt::WindowNoState) {
            // The corner is read before the first move, so the second move puts the window back
            // exactly where it was. A maximized or minimized window is left alone.
            const QPoint corner = WindowFrame::outerCorner(this);
            WindowFrame::moveOuter(this, corner + QPoint(1, 0));
            WindowFrame::moveOuter(this, corner);
        }
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tbMenu->band());
    layout->addWidget(m_preview, 1);

    // The placement held from an earlier run of the dialog is applied here; done() fills it.
    SysLib::ApplyWindowPlacement(this, heldPlacement(), SysLib::PlacementRule::A, SysLib::PlacementKeep::All, 1000, 700);
}

fAgentPrint::~fAgentPrint() = default;

void fAgentPrint::setShowHook(std::function<void(fAgentPrint&)> hook) { showHook() = std::move(hook); }

void fAgentPrint::registerWindow() {
    // The interface keeps the address of this object, so it is static and outlives the call.
    static PrintEntry entry;
    IAgentPrint::setInstance(&entry);
    WindowRegistry::registerFactory<fAgentPrintRequest>(
        [](const FeatureRequest& from, const fAgentPrintRequest& request) -> QWidget* {
            if (request.Data != nullptr)
                Document_Print(*request.Data, request.TabIndex, from.menu);
            return nullptr;
        });
}

void fAgentPrint::Document_Print(ldb::DataSource& data, int tabIndex, QWidget* owner) {
    // The dialog lives on the stack: it is destroyed on return, and the data source has to stay
    // valid only for the length of this call.
    fAgentPrint window(owner);
    window.setWindowModality(Qt::ApplicationModal);
    window.Build(data, tabIndex);
    // Takes one override cursor off the stack before the user can work with the window; Qt ignores
    // the call when none is set.
    QApplication::restoreOverrideCursor();
    if (showHook()) {
        showHook()(window);
        return;
    }
    window.exec();
}

void fAgentPrint::done(int result) {
    // Accepting, rejecting and closing a QDialog end up here, so one place is enough to record the
    // placement. It is taken before QDialog::done hides the window.
    SysLib::TakeWindowPlacement(this, heldPlacement(), SysLib::PlacementRule::A, SysLib::PlacementKeep::All);
    QDialog::done(result);
}

// ---- the document ----

QStringList fAgentPrint::PrintedColumns(int tabIndex) {
    const QString set = tabIndex == 0
                            ? QStringLiteral("No,業者名,Tel,Fax,ランク,住所,メール送信日,FAX送信日,通常,商談中,成約済,部屋止")
                            : QStringLiteral("No,業者名,Tel,Fax,ランク,住所,メール送信日,FAX送信日");
    const QStringList names = set.split(u',');
    // Ordered by the positions of the register's saved agent list; equal positions (0
    // when nothing is saved) keep the set's order.
    const SettingsReader layout(mVSFlex::LayoutFileFor(QStringLiteral("G"), false));
    // Pairs of saved position and name. With positions No = 2, 業者名 = 1 and Tel = 3 the print
    // starts 業者名, No, Tel. Hidden columns get no special treatment here; only the position is
    // read.
    std::vector<std::pair<long, QString>> ordered;
    for (const QString& name : names)
        ordered.emplace_back(layout.readLong(QStringLiteral("Gyosya"), QString::fromUtf16(columnOf(name).key), 0), name);
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList out;
    for (const auto& [position, name] : ordered)
        out << name;
    return out;
}

void fAgentPrint::SetMargins() {
    m_doc.setMarginLeft(QStringLiteral("7.5mm"));
    m_doc.setMarginTop(QStringLiteral("12.5mm"));
    m_doc.setMarginRight(QStringLiteral("7.5mm"));
    m_doc.setMarginBottom(QStringLiteral("5mm"));
}

void fAgentPrint::PageHeader(const QStringList& columns, int tabIndex) {
    SetMargins();
    m_doc.setFontName(kFont);
    m_doc.setFontSize(20);
    m_doc.setTextAlign(PageDocument::LeftTop);
    // The title starts 27.5 mm from the left and 17.5 mm from the top, independent of the margins
    // set above.
    const double left = mm(27.5), top = mm(17.5);
    m_doc.setCurrentX(left);
    m_doc.setCurrentY(top);
    m_doc.printText(m_title);
    const double w = m_doc.textWidth(m_title), h = m_doc.textHeight(m_title);
    m_doc.setPenWidth(1);
    m_doc.setPenStyle(PageDocument::PenSolid);
    // Two thin lines above the title and two below it, 0.25 mm apart, each reaching 10 mm past the
    // text on both sides. The upper pair lies at 16.25 mm and 16 mm.
    for (const double y : {top - mm(1.25), top - mm(1.5), top + h + mm(1.25), top + h + mm(1.5)})
        m_doc.drawLine(left - mm(10), y, left + w + mm(10), y);

    // The table uses 10 mm side margins, not the 7.5 mm of SetMargins, because the column widths
    // are made for the 277 mm between them. Build sets the same margins for its rows, which keeps
    // them under these captions.
    m_doc.setMarginLeft(QStringLiteral("10mm"));
    m_doc.setMarginRight(QStringLiteral("10mm"));
    m_doc.setTableBorder(PageDocument::BorderNone);
    m_doc.setFontSize(9);
    m_doc.setCurrentY(mm(30));
    QStringList format;
    for (const QString& name : columns) {
        const PrintColumn& c = columnOf(name);
        format << u'<' + mmText(tabIndex == 0 ? c.widthListing : c.widthOther);
    }
    m_doc.startTable();
    m_doc.addTable(format.join(u'|'), QString(), QString());
    m_doc.setTableCell(PageDocument::TcRows, 1);
    // Table cells count from 1, the name list from 0.
    for (int col = 1; col <= columns.size(); ++col)
        m_doc.setTableCell(PageDocument::TcText, QString::fromUtf16(columnOf(columns[col - 1]).caption), 1, col);
    m_doc.setTableCell(PageDocument::TcBorderBelow, 10, 1, 0);
    m_doc.endTable();
}

void fAgentPrint::Build(ldb::DataSource& data, int tabIndex) {
    const QStringList columns = PrintedColumns(tabIndex);
    m_title = tabIndex == 0 ? QStringLiteral("元付業者一覧") : QStringLiteral("客付業者一覧");
    m_doc.setBuilding(true);
    m_doc.setPaperSize(QPageSize::A4);
    m_doc.setOrientation(QPageLayout::Landscape);
    SetMargins();
    m_doc.startDoc();
    try {
        PageHeader(columns, tabIndex);
        ldb::Recordset rs = data.recordset();
        long count = 0;
        if (rs.isOpen() && !(rs.bof() && rs.eof())) {
            // Going to the last record first lets the count cover the whole set; moveFirst then
            // puts the cursor back for the row loop. An empty or closed set skips this and keeps
            // the count at 0.
            rs.moveLast();
            rs.moveFirst();
            count = rs.recordCount();
        }
        // Field positions are looked up once, in column order, rather than for each record. A
        // negative index marks a column without data, which prints blank, or "0件" for a count.
        std::vector<int> fields;
        for (const QString& name : columns)
            fields.push_back(rs.isOpen() ? rs.fieldIndex(QString::fromUtf16(columnOf(name).field)) : -1);
        QStringList format;
        for (const QString& name : columns) {
            const PrintColumn& c = columnOf(name);
            format << u'<' + mmText(tabIndex == 0 ? c.widthListing : c.widthOther);
        }
        dProgressBox& progress = dProgressBox::instance();
        progress.OpenWindow(this, m_title + QStringLiteral("作成中・・・"), int(count), m_title + QStringLiteral("作成"));
        // A4 landscape is 210 mm high, so rows may reach down to about 200 mm: 5 mm are the bottom
        // margin, the other 5 mm stay free for the line that PageFooters prints.
        const double limit = m_doc.pageHeight() - mm(5) - mm(5);
        double previous = 0;
        for (; rs.isOpen() && count > 0 && !rs.eof(); rs.moveNext()) {
            progress.ShowWindow(0);
            // The height of the previous row stands in for the one about to be laid out. If that
            // was 6 mm, a row that would start at 195 mm goes to a new page, since 201 is past
            // 200. For the first row the value is 0.
            if (m_doc.currentY() + previous > limit) {
                m_doc.newPage();
                PageHeader(columns, tabIndex);
            }
            const double top = m_doc.currentY();
            m_doc.setMarginLeft(QStringLiteral("10mm"));
            m_doc.setMarginRight(QStringLiteral("10mm"));
            m_doc.setFontSize(9);
            m_doc.setTableBorder(PageDocument::BorderNone);
            m_doc.setTextAlign(PageDocument::LeftTop);
            m_doc.startTable();
            m_doc.addTable(format.join(u'|'), QString(), QString());
            m_doc.setTableCell(PageDocument::TcRows, 1);
            for (int col = 1; col <= columns.size(); ++col) {
                const PrintColumn& c = columnOf(columns[col - 1]);
                const int f = fields[std::size_t(col - 1)];
                QString text;
                if (f >= 0) {
                    const ldb::Field field = rs.field(f);
                    // A null count prints as "0件", a count of 3 as "3件"; other columns print the
                    // field's text as it is.
                    text = c.count ? (field.isNull() ? QStringLiteral("0") : field.text()) + QStringLiteral("件")
                                   : field.text();
                } else if (c.count) {
                    text = QStringLiteral("0件");
                }
                m_doc.setTableCell(PageDocument::TcText, text, 1, col);
            }
            m_doc.setTableCell(PageDocument::TcBorderBelow, 3, 1, 0);
            m_doc.endTable();
            // Measured after endTable, when currentY has moved below the finished row, and used
            // for the next page check.
            previous = m_doc.currentY() - top;
            // Back to the page margins, since the row table set its own side margins.
            SetMargins();
        }
        progress.CloseWindow();
        m_doc.endDoc();
    } catch (...) {
        // On a failure the progress box is closed, an open document is ended and the building
        // state is cleared before the exception goes on to the caller. The isLoaded test avoids
        // creating a progress box just to close it.
        if (dProgressBox::isLoaded())
            dProgressBox::instance().CloseWindow();
        if (m_doc.isOpen())
            m_doc.endDoc();
        m_doc.setBuilding(false);
        throw;
    }
    // Footers need the total number of pages, so they are drawn over the finished pages after
    // endDoc.
    PageFooters();
    m_doc.setBuilding(false);
    m_preview->setPage(1);
}

void fAgentPrint::PageFooters() {
    SetMargins();
    m_doc.setFontSize(9);
    // The clock is read once, so the pages of one print carry the same time.
    const QDateTime now = Clock::now();
    const QString stamp = now.toString(QStringLiteral("yyyy年MM月dd日")) + u' ' + now.toString(QStringLiteral("HH:mm"));
    const int pages = m_doc.pageCount();
    for (int i = 1; i <= pages; ++i) {
        m_doc.startOverlay(i);
        // The line sits directly on the bottom margin: page height less 5 mm less the height of
        // the text.
        m_doc.setCurrentY(m_doc.pageHeight() - m_doc.marginBottom() - m_doc.textHeight(stamp));
        m_doc.setTextAlign(PageDocument::LeftTop);
        m_doc.setCurrentX(mm(10));
        m_doc.printText(stamp);
        m_doc.setTextAlign(PageDocument::RightTop);
        m_doc.printText(QString::number(i) + QStringLiteral("  /  ") + QString::number(pages) + QStringLiteral("  ページ  "));
        m_doc.endOverlay();
    }
    m_doc.setTextAlign(PageDocument::LeftTop);
}

void fAgentPrint::tbMenu_ButtonClick(const QString& key) {
    if (key == u"CLOSE") {
        close();
        return;
    }
    if (key != u"PRINT")
        return;
    QString error;
    // Only a failed job brings up a message; other results return silently to the preview. The
    // general text is used when the job gives no reason.
    const PrintJob::Result result = printWithProgress(m_doc, this, &error);
    if (result == PrintJob::Result::Failed)
        MsgBox::show(error.isEmpty() ? QStringLiteral("印刷できませんでした。") : error, MsgBox::vbCritical,
                     QStringLiteral("業者一覧印刷"), this);
}
