/*
 * Sends a page document either to a substitute handler or through the system print dialog to a
 * real printer. Both dialog functions test the handler first; with none set they prepare a
 * QPrinter, show the dialog and pass the accepted printer to printOn, which also works on its own.
 * There the page range is settled, then the pages go out as a PDF or are drawn one by one through
 * a painter. The handler, its paper and the progress texts are static state shared by the whole
 * process.
 */
#include "platform/print/PrintJob.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QCoreApplication>

#include <algorithm>
#include <memory>

#include "platform/dialogs/NormalPointer.h"
#include "platform/print/PageDocument.h"

namespace PrintJob {

namespace {

Handler& handler() {
    static Handler h;
    return h;
}

ProgressTexts& handed() {
    static ProgressTexts texts;
    return texts;
}

std::optional<Paper>& handlerPaper() {
    static std::optional<Paper> paper;
    return paper;
}

// The printer dialog is the user's choice: the normal pointer over it, even inside a run
// that prints under its hourglass (the job afterwards keeps the run's pointer).
bool choosePrinter(QPrintDialog& dialog) {
    const MsgBox::NormalPointer pointer;
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

void setHandler(Handler h) { handler() = std::move(h); }

void setHandlerPaper(std::optional<Paper> paper) { handlerPaper() = paper; }

// The reference is to the shared static, which is emptied once the handler returns; a caller that
// needs the texts later must copy them.
const ProgressTexts& handedProgress() { return handed(); }

Result printWithDialog(const PageDocument& document, QWidget* parent, QString* error, const ProgressTexts& texts) {
    if (handler()) {
        handed() = texts;
        // The guard empties the texts after the handler has run, even if it throws.
        const auto clear = qScopeGuard([] { handed() = {}; });
        return handler()(document, error);
    }
    const int pages = std::max(1, document.pageCount());
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(document.paperSize()), document.orientation(), QMarginsF(0, 0, 0, 0)));
    printer.setFromTo(1, pages);
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, pages);
    if (!choosePrinter(dialog))
        return Result::Cancelled;
    return printOn(document, printer, parent, error, texts);
}

Result printComposedWithDialog(const std::function<void(PageDocument&)>& compose, QWidget* parent, const Paper& proposed,
                               QString* error, const ProgressTexts& texts) {
    PageDocument document;
    if (handler()) {
        const Paper chosen = handlerPaper().value_or(proposed);
        document.setPaperSize(chosen.size);
        document.setOrientation(chosen.orientation);
        compose(document);
        handed() = texts;
        const auto clear = qScopeGuard([] { handed() = {}; });
        return handler()(document, error);
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(proposed.size), proposed.orientation, QMarginsF(0, 0, 0, 0)));
    QPrintDialog dialog(&printer, parent);
    // Nothing is composed yet, so the page count is unknown and the dialog offers page 1 only.
    // Unless a page range is chosen there, printOn still prints as many pages as compose makes.
    dialog.setMinMax(1, 1);
    if (!choosePrinter(dialog))
        return Result::Cancelled;
    // A paper without a standard size keeps the proposed one.
    const QPageLayout chosen = printer.pageLayout();
    const QPageSize::PageSizeId size = chosen.pageSize().id();
    document.setPaperSize(size == QPageSize::Custom ? proposed.size : size);
    document.setOrientation(chosen.orientation());
    compose(document);
    return printOn(document, printer, parent, error, texts);
}

Result printOn(const PageDocument& document, QPrinter& printer, QWidget* parent, QString* error,
               const ProgressTexts& texts) {
    // An empty document counts as one page, which also keeps the lower bound of the clamps below
    // from passing the upper one.
    const int pages = std::max(1, document.pageCount());
    int from = 1, to = pages;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::clamp(printer.fromPage(), 1, pages);
        // An end of 0 means up to the last page. With 5 pages, a choice of 3 to 9 prints 3 to 5,
        // and 7 to 9 prints page 5 alone.
        to = std::clamp(printer.toPage() > 0 ? printer.toPage() : pages, from, pages);
    }
    // Printing to a PDF file: the document's own PDF, whose text can be searched.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        // Page numbers count from 1 here but from 0 in the document: pages 2 to 4 are passed as 1
        // and 3. This path returns before any progress window is made.
        if (document.savePdfPages(printer.outputFileName(), from - 1, to - 1, error))
            return Result::Printed;
        return Result::Failed;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error)
            *error = QStringLiteral("プリンタを開けません。");
        return Result::Failed;
    }
    // Pages are drawn in twips, 1440 to the inch, so at 600 dpi one twip becomes about 0.417
    // device pixels.
    const double scale = printer.resolution() / PrintUnits::kTwipsPerInch;
    painter.scale(scale, scale);
    std::unique_ptr<QProgressDialog> progress;
    if (!texts.heading.isEmpty()) {
        progress = std::make_unique<QProgressDialog>(parent);
        progress->setWindowTitle(texts.heading);
        progress->setCancelButtonText(texts.cancel);
        progress->setRange(0, to - from + 1);
        // Without this the window would wait out Qt's default delay before appearing.
        progress->setMinimumDuration(0);
        progress->setWindowModality(Qt::WindowModal);
    }
    for (int p = from; p <= to; ++p) {
        if (progress) {
            QString line = texts.heading;
            if (!texts.destination.isEmpty()) {
                QString destination = texts.destination;
                const QString parts[2] = {printer.printerName(), printer.outputFileName()};
                for (const QString& part : parts) {
                    const qsizetype at = destination.indexOf(QStringLiteral("%s"));
                    if (at >= 0)
                        destination.replace(at, 2, part);
                }
                line += u'\n' + destination;
            }
            line += u'\n' + QString(texts.page).replace(QStringLiteral("%d"), QString::number(p));
            progress->setLabelText(line);
            progress->setValue(p - from);
            // The loop keeps the thread busy, so waiting events are handled here: the window
            // repaints and a click on cancel is noticed before page p is drawn.
            QCoreApplication::processEvents();
            if (progress->wasCanceled()) {
                painter.end();
                return Result::Cancelled;
            }
        }
        // The painter's begin has already opened the first sheet, so a new one is asked for only
        // between pages: twice for pages 3 to 5.
        if (p > from && !printer.newPage()) {
            painter.end();
            if (error)
                *error = QStringLiteral("印刷を続けられません。");
            return Result::Failed;
        }
        document.render(painter, p - 1);
    }
    if (!painter.end()) {
        if (error)
            *error = QStringLiteral("印刷を完了できません。");
        return Result::Failed;
    }
    return Result::Printed;
}

} // namespace PrintJob
