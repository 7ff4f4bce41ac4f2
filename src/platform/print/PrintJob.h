#pragma once
// Printing a page document on a printer the user chooses: the one seam between the
// windows and the system's print dialog, so that tests hand the pages to a printer
// double (setHandler) instead. The document is printed from memory: no file is
// written on the way.
//
//     QString error;
//     if (PrintJob::printWithDialog(doc, this, &error) == PrintJob::Result::Failed) ...

#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <functional>
#include <optional>

class PageDocument;
class QPrinter;
class QWidget;

namespace PrintJob {

enum class Result { Printed, Cancelled, Failed };

// The texts of the progress window shown while the pages go to the printer: its
// heading, the cancel button, the destination ("%s" the printer, then its output
// file or "") and the page line ("%d" the page). Empty texts: no progress window.
struct ProgressTexts {
    QString heading, cancel, destination, page;
};

// Shows the print dialog over parent (printer, copies, the pages 1 to the document's
// count) and prints the chosen pages; Failed says why in error (when given). With
// progress texts a progress window follows the pages; its cancel stops after the page
// being printed and gives Cancelled. The dialog shows the normal pointer even under a
// caller's hourglass (MsgBox::NormalPointer); the job after it keeps the caller's pointer.
Result printWithDialog(const PageDocument& document, QWidget* parent, QString* error = nullptr,
                       const ProgressTexts& progress = {});

// The paper a print dialog leaves chosen.
struct Paper {
    QPageSize::PageSizeId size = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
};

// Shows the print dialog first (on paper as proposed) and lays the page out afterwards:
// compose gets an empty document set to the paper and orientation chosen there, so a
// page that fills the paper fits whatever was chosen. Then as printWithDialog.
Result printComposedWithDialog(const std::function<void(PageDocument&)>& compose, QWidget* parent, const Paper& proposed,
                               QString* error = nullptr, const ProgressTexts& progress = {});

// Prints the pages chosen on a printer already set up (as the dialog leaves it); a
// printer that writes a PDF file gets the document's own PDF (PageDocument::savePdfPages).
Result printOn(const PageDocument& document, QPrinter& printer, QWidget* parent = nullptr, QString* error = nullptr,
               const ProgressTexts& progress = {});

// Replaces the dialog and the printer (tests); an empty handler restores them.
using Handler = std::function<Result(const PageDocument& document, QString* error)>;
void setHandler(Handler handler);
// While a handler is set: the paper its dialog answers for printComposedWithDialog (the
// proposed one when none is given).
void setHandlerPaper(std::optional<Paper> paper);
// While a handler runs: the progress texts the print asked for (empty texts otherwise).
const ProgressTexts& handedProgress();

} // namespace PrintJob
