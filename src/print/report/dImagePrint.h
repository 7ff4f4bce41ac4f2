#pragma once
// The image print dialog (caption "画像印刷"): previews a list of files, one file per
// page, prints them and, for saved property-sheet documents, saves them as one PDF.
// Callers open it through the window registry with dImagePrintRequest; it is one
// shared instance, renewed after it closes (the next caller gets an empty list).
//
// Uses: PrintType 0 source sheets (picture + caption Name " : " Code, 2.5 mm above
// the bottom margin), 3 property sheets as pictures, 3 with ZumenType 1 saved print
// documents (their pages appended; ID_Save offered). A picture is fitted into the
// page inside the margins, keeping its proportions, centred.
//
// The pages are built from a 100 ms timer once the dialog is on screen; meanwhile the
// toolbar (SSActiveToolBars1: ID_Print, ID_Save, ID_Close) and closing are refused.
// The view follows the number of items (1 whole page, 2 to 10 two pages, more
// thumbnails). The status bar StatusBar1(1)..(5) describes the item drawn on the page
// shown: label and code, file name, zoom, picture size and depth, file size. A missing
// file, a file that is no readable picture and a damaged saved document get no page
// (the last two with a WARN line). Position, size and state are remembered for the run.

#include <optional>
#include <QDialog>
#include <QList>
#include <functional>
#include <memory>

#include "platform/print/PageDocument.h"
#include "print/report/cImagePrints.h"

class PrintPreview;
class QLabel;
class QTimer;
class QToolBar;
class cImageKit;

class dImagePrint : public QDialog {
    Q_OBJECT
public:
    explicit dImagePrint(QWidget* parent = nullptr);
    ~dImagePrint() override;

    // The application-wide instance, created on first use; released when it closes.
    static dImagePrint& sharedInstance();
    static bool hasSharedInstance();
    // Registers the factory of dImagePrintRequest.
    static void registerWindow();

    cImagePrints& ImageItems() { return m_items; }
    qint32 PrintType = 0;
    qint32 ZumenType = 0;

    // Shows the dialog modally over owner and builds its pages; returns when closed.
    void ViewDlg(QWidget* owner);

    // The steps of ViewDlg (the benchmark builds without showing).
    void InitPreview();
    void SetPageLayout();
    void BuildPages();
    void ShowImageInfo(int page);

    bool busy() const { return m_busy; }
    PageDocument& document() { return m_doc; }
    PrintPreview* preview() const { return m_preview; }
    // The text of status panel 1 to 5.
    QString panelText(int panel) const;
    // The 1-based list position of the item drawn on a page (1-based); 0 for none.
    int itemOfPage(int page) const { return m_pageItems.value(page - 1, 0); }

    // The pixel density pictures are kept at on the pages.
    static constexpr double kPictureDpi = 200;

protected:
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool savedDocuments() const { return PrintType == 3 && ZumenType == 1; }
    void loadWindow();
    void toolClicked(const QString& id);
    void printPages();
    void SavePdf();
    void refreshZoomText();
    void onPageStarted(int page);
    void setPanel(int panel, const QString& text);
    bool drawPicture(const cPrintItem& item, const QRectF& box);

    cImagePrints m_items;
    PageDocument m_doc;
    PrintPreview* m_preview = nullptr;
    QToolBar* m_toolbar = nullptr;
    QList<QLabel*> m_panels;
    QTimer* m_timer = nullptr;
    std::unique_ptr<cImageKit> m_kit;
    bool m_busy = false;
    bool m_loaded = false;
    // The contents' corner at the last move in the normal state (its frame corner less the
    // normal frame, WindowFrame::normalFrame).
    std::optional<QPoint> m_normalPos;
    int m_drawn = 0;
    int m_pagesPerView = 0;   // 0 until read from the preview
    QList<int> m_pageItems;   // per page, the list position of its item
};
