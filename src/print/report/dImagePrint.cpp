/*
 * Shows a modal preview of picture files or saved print documents and prints them or saves them as
 * a PDF. The registered factory fills the shared dialog and calls ViewDlg, which sets the paper
 * and margins, starts a timer and enters the modal loop. The timer then runs BuildPages, which
 * adds pages to m_doc and notes in m_pageItems the item behind each page, so that the status bar
 * can find it. BuildPages lets events through as it works, and m_busy holds off the tools and
 * closing until it ends. Closing stores the placement in g_placement, where the next dialog reads
 * it.
 */
#include "print/report/dImagePrint.h"
#include "ui/WindowFrame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>

#include "core/config/WindowPlacement.h"
#include "core/log/cLogger2.h"
#include "core/os/mShlwVB.h"
#include "core/syslib/SysLib_windows.h"
#include "image/cImageKit.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/dialogs/NormalPointer.h"
#include "platform/image/PictureFile.h"
#include "platform/image/PictureOps.h"
#include "platform/os/AppEnv.h"
#include "platform/print/PrintJob.h"
#include "platform/print/PrintPreview.h"
#include "platform/vb/VbFormat.h"
#include "print/report/dImagePrintRequest.h"
#include "ui/Twips.h"
#include "ui/WindowRegistry.h"
#include "ui/WaitPointer.h"

namespace {

const QString kCaption = QStringLiteral("画像印刷");
const QString kFont = QStringLiteral("ＭＳ Ｐゴシック");
constexpr int kLeastWidthPx = 500, kLeastHeightPx = 480;

double mm(double v) { return v * PrintUnits::kTwipsPerMm; }

// Where the dialog was last left, for the run of the program.
WindowPlacement g_placement;
// Becomes null by itself when the dialog is deleted, for example with the owner it was given to,
// so sharedInstance then makes a new one.
QPointer<dImagePrint> g_shared;

// The file name shown for a saved document: the user's prefix of the work files
// ("<user>_<process>_") taken away, and any other "<user>_".
QString withoutUserPrefix(QString name) {
    const QString user = WindowsUserName();
    if (user.isEmpty())
        return name;
    // The name is escaped because it may hold characters that mean something in a pattern. With
    // the user u1, "u1_42_plan.dat" becomes "plan.dat".
    name.remove(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(user) + QStringLiteral("_[0-9]+_")));
    return name.remove(user + u'_');
}

} // namespace

dImagePrint::dImagePrint(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dImagePrint"));
    setWindowTitle(kCaption);
    setModal(true);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
    // The least size is the outer window's, frame included.
    WindowFrame::setLeastOuterSize(this, kLeastWidthPx, kLeastHeightPx);

    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("SSActiveToolBars1"));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const std::pair<const char*, QString> tools[] = {{"ID_Print", QStringLiteral("印刷(&P)")},
                                                     {"ID_Save", QStringLiteral("保存(&S)")},
                                                     {"ID_Close", QStringLiteral("戻る(&C)")}};
    for (const auto& [id, caption] : tools) {
        QAction* a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(id));
        connect(a, &QAction::triggered, this, [this, a] { toolClicked(a->objectName()); });
        m_toolbar->addAction(a);
    }

    m_preview = new PrintPreview(this);
    m_preview->setObjectName(QStringLiteral("VSPrinter1"));
    m_preview->setDocument(&m_doc);
    m_doc.setFontName(kFont);
    connect(m_preview, &PrintPreview::zoomChanged, this, [this](int) { refreshZoomText(); });
    connect(m_preview, &PrintPreview::pageChanged, this, [this](int page) {
        // With several pages in view there is no one page to describe, so the item panels follow
        // the page only in the other modes.
        const auto mode = m_preview->zoomMode();
        if (mode != PrintPreview::ZoomMode::Thumbnails && mode != PrintPreview::ZoomMode::TwoPages)
            ShowImageInfo(page);
    });
    connect(m_preview, &PrintPreview::pageClicked, this, [this](int) {
        const auto mode = m_preview->zoomMode();
        if (mode == PrintPreview::ZoomMode::Thumbnails || mode == PrintPreview::ZoomMode::TwoPages) {
            m_preview->setZoom(75);
            refreshZoomText();
        }
    });
    connect(m_preview, &PrintPreview::pageStarted, this, &dImagePrint::onPageStarted);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    for (int i = 1; i <= 5; ++i) {
        auto* panel = new QLabel(status);
        panel->setObjectName(QStringLiteral("StatusBar1(%1)").arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        status->addWidget(panel, i == 2 ? 2 : 1);
        m_panels << panel;
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolbar);
    layout->addWidget(m_preview, 1);
    layout->addWidget(status);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] { BuildPages(); });

    m_kit = std::make_unique<cImageKit>();
    m_kit->setDispErr(true);
}

// Defined here because the header only declares cImageKit, and the unique_ptr needs its full type
// to delete it.
dImagePrint::~dImagePrint() = default;

dImagePrint& dImagePrint::sharedInstance() {
    if (!g_shared)
        g_shared = new dImagePrint();
    return *g_shared;
}

bool dImagePrint::hasSharedInstance() { return !g_shared.isNull(); }

void dImagePrint::registerWindow() {
    WindowRegistry::registerFactory<dImagePrintRequest>(
        [](const FeatureRequest& from, const dImagePrintRequest& r) -> QWidget* {
            dImagePrint& dialog = sharedInstance();
            for (const dImagePrintRequest::Item& item : r.Items)
                dialog.ImageItems().Add(item.Key, item.Path, item.Code, item.Name);
            if (dialog.ImageItems().Count() < 1)
                return nullptr;
            dialog.PrintType = r.PrintType;
            dialog.ZumenType = r.ZumenType;
            dialog.ViewDlg(from.menu);
            return nullptr;
        });
}

QString dImagePrint::panelText(int panel) const {
    return panel >= 1 && panel <= m_panels.size() ? m_panels[panel - 1]->text() : QString();
}

// Unlike panelText this does not check the number: panel must be 1 to 5.
void dImagePrint::setPanel(int panel, const QString& text) { m_panels[panel - 1]->setText(text); }

// ---- opening ----

void dImagePrint::loadWindow() {
    // Placed once per instance. done() looks at m_loaded too and stores no placement for a dialog
    // that was never placed here.
    if (!m_loaded) {
        SysLib::ApplyWindowPlacement(this, g_placement, SysLib::PlacementRule::A, SysLib::PlacementKeep::All,
                                     kLeastWidthPx, kLeastHeightPx);
        m_loaded = true;
    }
    // Depends on PrintType and ZumenType, so both must be set before ViewDlg.
    findChild<QAction*>(QStringLiteral("ID_Save"))->setVisible(savedDocuments());
}

void dImagePrint::ViewDlg(QWidget* owner) {
    // Passing the window flags keeps the dialog a window of its own; setParent without them would
    // make it a plain child inside the owner.
    if (owner != nullptr && owner != parentWidget())
        setParent(owner, windowFlags());
    loadWindow();
    unsetCursor();
    InitPreview();
    SetPageLayout();
    // Fires once exec() runs its event loop, so the dialog can appear before the build begins.
    m_timer->start(100);
    {
        // The normal pointer over the dialog while it is open: a caller's hourglass
        // (WaitPointer) is put away until it closes.
        const MsgBox::NormalPointer pointer;
        exec();
    }
    // Unloaded: the next caller gets a new dialog.
    if (g_shared == this) {
        // Cleared before the delayed deletion, so a request arriving in between does not get the
        // closed dialog with its old items. deleteLater is needed because this method is still
        // running on the object.
        g_shared = nullptr;
        deleteLater();
    }
}

void dImagePrint::InitPreview() {
    m_preview->setZoom(100);
    m_doc.setPaperSize(QPageSize::A4);
    m_doc.setOrientation(QPageLayout::Landscape);
}

void dImagePrint::SetPageLayout() {
    // BuildPages takes its picture box from these margins, so they must be set first. On A4
    // landscape, 297 by 210 mm, the box is 287 by 197.5 mm.
    m_doc.setMarginLeft(QStringLiteral("5mm"));
    m_doc.setMarginTop(QStringLiteral("7.5mm"));
    m_doc.setMarginRight(QStringLiteral("5mm"));
    m_doc.setMarginBottom(QStringLiteral("5mm"));
    m_doc.setPenWidth(QStringLiteral("0.25mm"));
    m_doc.setPenStyle(PageDocument::PenSolid);
}

// ---- building ----

bool dImagePrint::drawPicture(const cPrintItem& item, const QRectF& box) {
    QImage picture;
    int error = 0;
    // A null picture is refused too: its width and height of 0 would be divisors in the scale.
    if (!PictureFile::read(AppEnv::nativePath(item.Path), 0, picture, &error) || picture.isNull()) {
        Logger().WarnOut(QStringLiteral("dImagePrint.BuildPages: ") + item.Path
                         + QStringLiteral(" is no readable picture; not printed"), error);
        return false;
    }
    // Fitted into the box, proportions kept, centred.
    const double scale = std::min(box.width() / picture.width(), box.height() / picture.height());
    // In millimetres, a 2000 × 1000 picture in a box of 287 × 197.5 gets the scale 0.1435, the
    // smaller of 0.1435 and 0.1975. It becomes 287 × 143.5 and moves down by 27 to sit in the
    // middle.
    const QSizeF size(picture.width() * scale, picture.height() * scale);
    const QRectF at(box.left() + (box.width() - size.width()) / 2, box.top() + (box.height() - size.height()) / 2,
                    size.width(), size.height());
    // Kept at the print density: a larger picture is resampled down once here.
    const int w = std::max(1, int(std::lround(at.width() / PrintUnits::kTwipsPerInch * kPictureDpi)));
    const int h = std::max(1, int(std::lround(at.height() / PrintUnits::kTwipsPerInch * kPictureDpi)));
    // 287 mm at 200 dpi is 2260 pixels, so a 4000 × 2000 picture is brought to 2260 × 1130 while
    // one of 2000 × 1000 stays as it is. If resampling fails, the full picture is drawn.
    if (picture.width() > w && picture.height() > h) {
        QImage smaller;
        if (PictureOps::resample(picture, w, h, smaller))
            picture = std::move(smaller);
    }
    // The break comes after the file has been read and only when a page is already drawn, so a
    // refused file leaves no blank page and the first picture starts no second one.
    if (m_drawn > 0)
        m_doc.newPage();
    m_doc.drawPicture(picture, at.left(), at.top(), at.width(), at.height());
    // The caption lies inside the picture's box and is drawn after it; the other way round a tall
    // picture would cover the text.
    if (PrintType == 0) {
        const QString caption = item.Name + QStringLiteral(" : ") + item.Code;
        m_doc.setFontSize(16);
        m_doc.setFontBold(false);
        m_doc.setTextAlign(PageDocument::LeftTop);
        m_doc.setCurrentX(m_doc.marginLeft() + mm(5));
        m_doc.setCurrentY(m_doc.pageHeight() - m_doc.marginBottom() - m_doc.textHeight(caption) - mm(2.5));
        m_doc.printText(caption);
    }
    return true;
}

void dImagePrint::BuildPages() {
    // Leaves before m_busy is set, so an empty list can't lock the dialog.
    if (m_items.Count() == 0)
        return;
    setCursor(Qt::WaitCursor);
    // Set before the first processEvents below: without it a click could print or close the dialog
    // over half-built pages.
    m_busy = true;
    m_toolbar->setEnabled(false);
    m_doc.setBuilding(true);
    const double left = std::round(m_doc.marginLeft()), top = std::round(m_doc.marginTop());
    const double right = std::round(m_doc.marginRight()), bottom = std::round(m_doc.marginBottom());
    const double width = std::round(m_doc.pageWidth()), height = std::round(m_doc.pageHeight());
    const QRectF box(left, top, width - left - right, height - top - bottom);

    const int count = m_items.Count();
    // Goes by the number of items, not pages: one saved document of 12 pages still opens as a
    // whole page.
    m_preview->setZoomMode(count == 1  ? PrintPreview::ZoomMode::WholePage
                           : count <= 10 ? PrintPreview::ZoomMode::TwoPages
                                         : PrintPreview::ZoomMode::Thumbnails);
    refreshZoomText();

    const bool saved = savedDocuments();
    if (!saved)
        m_doc.startDoc();
    m_drawn = 0;
    m_pageItems.clear();
    int position = 0;
    for (const cPrintItem& item : m_items) {
        // Counted before the checks, so it stays the position in m_items when a file is skipped.
        // With the second of three pictures missing, m_pageItems is 1, 3 and page 2 finds item 3.
        ++position;
        QCoreApplication::processEvents();
        const QFileInfo file(AppEnv::nativePath(item.Path));
        if (item.Path.isEmpty() || !file.isFile())
            continue;
        if (saved) {
            // loadDocument appends, so the pages from the old count onward belong to this item.
            // Documents of 2 and 3 pages give 1, 1, 2, 2, 2.
            const int before = m_doc.pageCount();
            QString error;
            if (!m_doc.loadDocument(file.filePath(), true, &error)) {
                Logger().WarnOut(QStringLiteral("dImagePrint.BuildPages: ") + item.Path
                                 + QStringLiteral(" is no readable print document (") + error
                                 + QStringLiteral("); not printed"));
                continue;
            }
            for (int p = before; p < m_doc.pageCount(); ++p)
                m_pageItems << position;
        } else {
            if (!drawPicture(item, box))
                continue;
            m_pageItems << position;
        }
        // Raised after the item is in, since drawPicture and onPageStarted read it as the number
        // of finished items.
        ++m_drawn;
    }
    if (!saved)
        m_doc.endDoc();
    m_doc.setBuilding(false);
    m_preview->setPage(1);
    const auto mode = m_preview->zoomMode();
    if (mode != PrintPreview::ZoomMode::Thumbnails && mode != PrintPreview::ZoomMode::TwoPages)
        ShowImageInfo(m_preview->page());
    m_busy = false;
    m_toolbar->setEnabled(true);
    unsetCursor();
}

void dImagePrint::onPageStarted(int) {
    if (m_pagesPerView == 0)
        m_pagesPerView = m_preview->pagesPerView();
    // The view follows the build a screenful at a time.
    if (m_drawn > 0 && m_pagesPerView > 0 && m_drawn % m_pagesPerView == 0) {
        // Building is switched off just for the jump. With 2 pages per view, pictures bring a jump
        // at m_drawn 2, 4, 6 and so on, to the last finished page.
        m_doc.setBuilding(false);
        m_preview->setPage(m_drawn);
        m_doc.setBuilding(true);
    }
}

// ---- status bar ----

void dImagePrint::ShowImageInfo(int page) {
    // Panel 3 is left out: it holds the zoom and belongs to refreshZoomText. The rest are emptied
    // first, so an early return leaves no text of the page shown before.
    for (int panel : {1, 2, 4, 5})
        setPanel(panel, QString());
    const int position = itemOfPage(page);
    if (page < 1 || position < 1 || position > m_items.Count())
        return;
    const cPrintItem& item = m_items.Item(position);
    if (!item.Code.isEmpty() && !item.Name.isEmpty())
        setPanel(1, item.Name + QStringLiteral(" ： ") + item.Code);
    const QFileInfo file(AppEnv::nativePath(item.Path));
    if (item.Path.isEmpty() || !file.isFile())
        return;
    const qint64 bytes = file.size();
    if (savedDocuments()) {
        setPanel(2, QStringLiteral("画像ﾌｧｲﾙ ： ") + withoutUserPrefix(file.fileName()));
    } else {
        std::int32_t w = 0, h = 0, bits = 0;
        if (m_kit->GetPropFromFile(item.Path, w, h, bits) != 0)
            w = h = bits = 0;
        setPanel(2, QStringLiteral("画像ﾌｧｲﾙ ： ") + file.fileName());
        setPanel(4, QStringLiteral("画像ｻｲｽﾞ : ") + QString::number(w) + QStringLiteral(" × ") + QString::number(h)
                        + QStringLiteral(" × ") + QString::number(bits) + QStringLiteral("bit"));
    }
    setPanel(5, QStringLiteral("ﾌｧｲﾙｻｲｽﾞ : ") + mShlwVB::FormatKBSize(double(bytes)) + QStringLiteral(" ( ")
                    + VbFormat::Format(double(bytes), u"###,###") + QStringLiteral(" バイト )"));
}

void dImagePrint::refreshZoomText() {
    QString text;
    switch (m_preview->zoomMode()) {
    case PrintPreview::ZoomMode::Percent: text = QString::number(m_preview->zoom()) + u'%'; break;
    case PrintPreview::ZoomMode::Thumbnails: text = QStringLiteral("ｻﾑﾈｲﾙ"); break;
    case PrintPreview::ZoomMode::TwoPages: text = QStringLiteral("2ﾍﾟｰｼﾞ"); break;
    case PrintPreview::ZoomMode::WholePage: text = QStringLiteral("ﾍﾟｰｼﾞ全体"); break;
    case PrintPreview::ZoomMode::PageWidth: text = QStringLiteral("ﾍﾟｰｼﾞ幅"); break;
    }
    setPanel(3, text);
    const auto mode = m_preview->zoomMode();
    // A zoom change can lead from several pages to a single one, so the item panels are filled
    // again; BuildPages does it itself at its end.
    if (!m_busy && mode != PrintPreview::ZoomMode::Thumbnails && mode != PrintPreview::ZoomMode::TwoPages)
        ShowImageInfo(m_preview->page());
}

// ---- toolbar ----

void dImagePrint::toolClicked(const QString& id) {
    if (m_busy)
        return;
    if (id == u"ID_Print")
        printPages();
    else if (id == u"ID_Save")
        SavePdf();
    else if (id == u"ID_Close")
        accept();
}

void dImagePrint::printPages() {
    WaitPointer wait;
    QString error;
    const PrintJob::Result result = PrintJob::printWithDialog(m_doc, this, &error);
    wait.release();
    if (result == PrintJob::Result::Failed)
        MsgBox::show(QStringLiteral("482\r\n") + error, MsgBox::vbCritical, kCaption);
}

void dImagePrint::SavePdf() {
    const QString path = FileChooser::savePdfFile(QString(), this);
    if (path.isEmpty())
        return;   // cancelled
    QString error;
    if (!m_doc.savePdf(path, &error))
        MsgBox::show(QStringLiteral("75\r\n") + error, MsgBox::vbCritical, kCaption);
}

// ---- window ----

void dImagePrint::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    m_pagesPerView = m_preview->pagesPerView();
}

void dImagePrint::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    // Ignoring moves while maximised keeps the last normal place, which done() needs.
    if (isVisible() && !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
        m_normalPos = geometry().topLeft();
}

void dImagePrint::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The frame's measures are there once the window is shown; done() reads them back through
    // normalFrame.
    WindowFrame::takeNormalFrame(this);
}

void dImagePrint::closeEvent(QCloseEvent* event) {
    if (m_busy) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void dImagePrint::done(int result) {
    // Escape reaches done() through reject() without a close event, so the check in closeEvent
    // alone would not hold the dialog open.
    if (m_busy)
        return;
    if (m_loaded) {
        SysLib::TakeWindowPlacement(this, g_placement, SysLib::PlacementRule::A, SysLib::PlacementKeep::All);
        // Closed maximised: the place and size it had before, so that it reopens maximised
        // over them. The place is its frame's corner at its last normal-state move, with the
        // frame of the normal state (the maximised frame may lack the borders), else the
        // place it was opened at.
        const QRect normal = normalGeometry();
        if (isMaximized() && normal.isValid()) {
            if (m_normalPos) {
                const QMargins frame = WindowFrame::normalFrame(this);
                // A contents corner at 108, 131 in a frame 8 wide at the left and 31 high at the
                // top gives the frame corner 100, 100.
                const QPoint corner = *m_normalPos - QPoint(frame.left(), frame.top());
                g_placement.Left = corner.x() * TwipsPerPixel;
                g_placement.Top = corner.y() * TwipsPerPixel;
            }
            g_placement.Width = normal.width() * TwipsPerPixel;
            g_placement.Height = normal.height() * TwipsPerPixel;
        }
    }
    QDialog::done(result);
}
