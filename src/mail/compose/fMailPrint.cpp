/*
 * Lays out one mail as an A4 document in memory and shows it in a modal preview, from which it can
 * be printed or saved as PDF. The factory copies the request into the window and calls
 * MailPrint_PreView, which prepares the page, writes title, header block and body, and then adds
 * the footers. Preview, printing and PDF export all use the same m_doc, so it is built before the
 * window is shown. The layout steps share the document's margins, font, alignment, borders and
 * position, so their order matters.
 */
#include "mail/compose/fMailPrint.h"
#include "ui/WindowFrame.h"

#include <QAction>
#include <QApplication>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/syslib/SysLib_windows.h"
#include "mail/compose/fMailPrintRequest.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/print/PrintJob.h"
#include "platform/print/PrintPreview.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "ui/ToolBar.h"
#include "ui/WaitPointer.h"
#include "ui/WindowRegistry.h"

namespace {

fMailPrint::ShowHook& showHook() {
    static fMailPrint::ShowHook hook;
    return hook;
}

// Used both when the position is restored before showing and when it is saved on closing; the two
// calls must name the same entry.
constexpr int kWindowEntry = 17;
const QString kCrLf = QStringLiteral("\r\n");

} // namespace

void fMailPrint::setShowHook(ShowHook hook) { showHook() = std::move(hook); }

void fMailPrint::registerWindow() {
    WindowRegistry::registerFactory<fMailPrintRequest>(
        [](const FeatureRequest& from, const fMailPrintRequest& r) -> QWidget* {
            fMailPrint window(from.menu);
            window.User = r.User;
            window.Send = r.Send;
            window.sendDate = r.sendDate;
            window.ToList = r.ToList;
            window.CcList = r.CcList;
            window.BccList = r.BccList;
            window.Subject = r.Subject;
            window.Property = r.Property;
            window.Body = r.Body;
            // Attachments have to be added before MailPrint_PreView, because the header block is
            // laid out inside that call.
            for (const QString& f : r.AttachFiles)
                window.AddAtteachMents(f);
            window.MailPrint_PreView();
            return nullptr;
        });
}

fMailPrint::fMailPrint(QWidget* parent) : QDialog(parent), m_doc(this) {
    setObjectName(QStringLiteral("fMailPrint"));
    setWindowTitle(QStringLiteral("印刷プレビュー"));
    setModal(true);
    WindowFrame::setLeastOuterSize(this, 450, 400);  // the window with its frame
    m_tbMenu = new ToolBar(QStringLiteral("tbMenu"), this);
    m_tbMenu->band()->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_tbMenu->addButton(QStringLiteral("PRINT"), QStringLiteral("印刷  "));
    m_tbMenu->addButton(QStringLiteral("SAVE"), QStringLiteral("保存  "));
    m_tbMenu->addBandSeparator();
    m_tbMenu->addButton(QStringLiteral("CLOSE"), QStringLiteral("閉じる"));
    connect(m_tbMenu, &ToolBar::toolClick, this, &fMailPrint::ToolClick);

    m_preview = new PrintPreview(this);
    m_preview->setObjectName(QStringLiteral("VSPrinter1"));
    m_preview->setZoomMenu({PrintPreview::ZoomMode::WholePage, PrintPreview::ZoomMode::PageWidth});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_tbMenu->band());
    layout->addWidget(m_preview, 1);
}

fMailPrint::~fMailPrint() = default;

void fMailPrint::MailPrint_PreView() {
    try {
        // Scoped to the try block, so the wait pointer is gone before the error message or the
        // modal preview appears.
        WaitPointer wait;
        PrepareDocument();
        m_doc.setBuilding(true);
        m_doc.startDoc();
        PrintMailContents();
        m_doc.endDoc();
        // Runs after endDoc because each footer shows the total number of pages, which is known
        // only once the body has been laid out.
        PrintPageFooters();
        m_doc.setBuilding(false);
    } catch (const AppError& e) {
        // An AppError skips the reset at the end of the try block, so the building state is ended
        // here too. The window is then not shown at all.
        m_doc.setBuilding(false);
        MsgBox::show(QStringLiteral("ドキュメントの印刷に失敗しました。") + kCrLf + QStringLiteral("ErrNumber：") +
                         QString::number(e.number()) + kCrLf + QStringLiteral("ErrDescription：") + e.description(),
                     MsgBox::vbCritical, QStringLiteral("印刷エラー"), this);
        return;
    }
    SysLib::RestoreWindowPos(this, kWindowEntry, 1000, 700);
    m_preview->setDocument(&m_doc);
    setWindowTitle(QStringLiteral("メール印刷"));
    if (showHook())
        showHook()(*this);
    else
        exec();
}

void fMailPrint::PrepareDocument() {
    m_preview->setZoom(100);
    m_doc.setPaperSize(QPageSize::A4);
    m_doc.setOrientation(QPageLayout::Portrait);
    SetDefaultMargins();
}

void fMailPrint::SetDefaultMargins() {
    m_doc.setMarginLeft(QStringLiteral("7.5mm"));
    m_doc.setMarginRight(QStringLiteral("7.5mm"));
    m_doc.setMarginTop(QStringLiteral("12.5mm"));
    m_doc.setMarginBottom(QStringLiteral("0.5mm"));
    m_doc.setTableBorder(PageDocument::BorderAll);
    m_doc.setPenWidth(20);
}

void fMailPrint::PrintMailContents() {
    m_doc.setMarginLeft(QStringLiteral("5mm"));
    m_doc.setMarginRight(QStringLiteral("5mm"));
    m_doc.setMarginBottom(QStringLiteral("7mm"));

    // Title: one cell with only a rule along its bottom.
    m_doc.setFontSize(16);
    m_doc.setFontBold(true);
    m_doc.setTextAlign(PageDocument::LeftTop);
    m_doc.setCurrentX(QStringLiteral("2mm"));
    m_doc.setCurrentY(QStringLiteral("2mm"));
    // Stays in force for all three tables of the mail; the title's line comes from its own cell
    // border, and BorderAll is set again at the end.
    m_doc.setTableBorder(PageDocument::BorderNone);
    m_doc.startTable();
    m_doc.addTable(QStringLiteral("<190mm"), {}, QString());
    m_doc.setTableCell(PageDocument::TcRows, 1);
    m_doc.setTableCell(PageDocument::TcRowHeight, QStringLiteral("10mm"), 1);
    m_doc.setTableCell(PageDocument::TcText, User, 1, 1);
    m_doc.setTableCell(PageDocument::TcAlign, PageDocument::LeftMiddle, 1, 1);
    m_doc.setTableCell(PageDocument::TcBorderBelow, 15, 1, 1);
    m_doc.endTable();

    // Header block.
    m_doc.setFontBold(false);
    m_doc.setCurrentY(m_doc.currentY() + PrintUnits::toTwips(QStringLiteral("2mm")));
    m_doc.setFontSize(10);
    QList<QPair<QString, QString>> rows = {{QStringLiteral("差出人："), Send},
                                           {QStringLiteral("送信日時："), sendDate},
                                           {QStringLiteral("宛先："), ToList},
                                           {QStringLiteral("件名："), Subject}};
    // The four fixed rows may grow to six. Attachments "a.pdf" and "b.txt" add a fifth row reading
    // "a.pdf ； b.txt"; an empty list or an empty Property adds none, so no label stands without a
    // value.
    if (!m_attachFiles.isEmpty())
        rows.append({QStringLiteral("添付："), m_attachFiles.join(QStringLiteral(" ； "))});
    if (!Property.isEmpty())
        rows.append({QStringLiteral("重要度："), Property});
    m_doc.startTable();
    m_doc.addTable(QStringLiteral("<30mm|<160mm"), {}, QString());
    m_doc.setTableCell(PageDocument::TcRows, int(rows.size()));
    m_doc.setTableCell(PageDocument::TcRowHeight, QStringLiteral("6mm"), 1, 0, int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        m_doc.setTableCell(PageDocument::TcText, rows[r].first, r + 1, 1);
        m_doc.setTableCell(PageDocument::TcText, rows[r].second, r + 1, 2);
        m_doc.setTableCell(PageDocument::TcFontBold, true, r + 1, 1);
    }
    m_doc.endTable();

    // Body: one borderless row per line, so that it runs onto further pages.
    m_doc.setCurrentY(m_doc.currentY() + PrintUnits::toTwips(QStringLiteral("10mm")));
    QString body = Body;
    // CRLF must be replaced before the lone CR, or each CRLF would turn into two line breaks. "a",
    // CRLF, CRLF, "b" gives three lines, the middle one empty; in the reverse order it would give
    // five.
    body.replace(kCrLf, QStringLiteral("\n")).replace(u'\r', u'\n');
    const QStringList lines = body.split(u'\n');
    // The margins in force are the 5 mm ones set at the top of this method, so on A4, 210 mm wide,
    // the single column spans 200 mm. It is written into the table format as a whole number.
    const double width = m_doc.pageWidth() - m_doc.marginLeft() - m_doc.marginRight();
    m_doc.setCurrentX(m_doc.marginLeft());
    m_doc.startTable();
    m_doc.addTable(QStringLiteral("<") + QString::number(width, 'f', 0), {}, QString());
    m_doc.setTableCell(PageDocument::TcRows, int(lines.size()));
    // Table rows count from 1 and list entries from 0, hence i + 1. An empty line gets a space so
    // that its cell is not without text; an empty body still yields one such row, as split then
    // returns one empty string.
    for (int i = 0; i < lines.size(); ++i)
        m_doc.setTableCell(PageDocument::TcText, lines[i].isEmpty() ? QStringLiteral(" ") : lines[i], i + 1, 1);
    m_doc.endTable();
    m_doc.setTableBorder(PageDocument::BorderAll);
}

void fMailPrint::PrintPageFooters() {
    // PrintMailContents left the bottom margin at 7 mm. Going back to 0.5 mm lets the footer sit
    // near the paper's edge, in the strip the body kept free, and not above it.
    SetDefaultMargins();
    // Read once before the loop, so that every page carries the same date and minute.
    const QDateTime now = Clock::now();
    const QString stamp = now.toString(QStringLiteral("yyyy年MM月dd日")) + u' ' + now.toString(QStringLiteral("hh:mm"));
    m_doc.setFontSize(9);
    m_doc.setFontBold(false);
    m_doc.setTextAlign(PageDocument::RightTop);
    const int pages = m_doc.pageCount();
    for (int i = 1; i <= pages; ++i) {
        // Reopens the finished page i, counted from 1, to draw over it. On the second of three
        // pages the text after the time stamp is "2  /  3  ページ".
        m_doc.startOverlay(i);
        // The text height is measured with the 9 point font set above, so the font has to be
        // chosen first. The line's lower edge then rests on the bottom margin.
        m_doc.setCurrentY(m_doc.pageHeight() - m_doc.marginBottom() - m_doc.textHeight(stamp));
        m_doc.printText(stamp + QStringLiteral("    ") + QString::number(i) + QStringLiteral("  /  ") +
                        QString::number(pages) + QStringLiteral("  ページ  "));
        m_doc.endOverlay();
    }
    m_doc.setTextAlign(PageDocument::LeftTop);
}

void fMailPrint::ToolClick(const QString& key) {
    // The keys are those given to addButton in the constructor; an unknown key does nothing.
    if (key == u"PRINT")
        PrintDocument();
    else if (key == u"SAVE")
        SavePdf();
    else if (key == u"CLOSE")
        close();
}

void fMailPrint::PrintDocument() {
    // The pages go to the printer from memory: no document file is written on the way.
    WaitPointer wait;
    PrintJob::printWithDialog(m_doc, this, nullptr,
                              {QStringLiteral("印刷中..."), QStringLiteral("ｷｬﾝｾﾙ"), QStringLiteral("出力先 %s ( %s )"),
                               QStringLiteral("%d ﾍﾟｰｼﾞ目を印刷中")});
}

void fMailPrint::SavePdf() {
    QString path = FileChooser::savePdfFile(Clock::today().toString(QStringLiteral("yyMMdd")) + QStringLiteral("-メール印刷"), this);
    // An empty path means that no file was chosen, so nothing is written and no message appears.
    if (path.isEmpty())
        return;
    // The check ignores case: "mail.PDF" stays as it is, while "mail" becomes "mail.pdf".
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    QString error;
    if (!m_doc.savePdf(path, &error))
        MsgBox::show(QStringLiteral("ErrNo：") + QString::number(75) + kCrLf + QStringLiteral("ErrDescription：") + error,
                     MsgBox::vbCritical, QStringLiteral("エラー情報"), this);
}

void fMailPrint::done(int result) {
    // Closing by the button, the Escape key or the title bar ends up here through QDialog's
    // reject, so one override covers them all. The position is saved first, while the window is
    // still on screen.
    SysLib::SaveWindowPos(this, kWindowEntry);
    QDialog::done(result);
}
