/*
 * Draws the shown pages of a document into one image, puts that image in a label inside a scroll
 * area, and turns mouse positions on the label back into pages and points. refresh() is the one
 * place that works out the zoom, renders pages and updates the label, the buttons and the page
 * rectangles; the setters for document, page and zoom change their state and leave the drawing to
 * it. The rectangles in m_shownRects are in image coordinates, and clicks and pointer positions
 * are tested against them. While the document is being built refresh() returns at once, and the
 * end of building calls it again.
 */
#include "platform/print/PrintPreview.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "platform/print/PageDocument.h"

namespace {

constexpr int kGap = 8;           // pixels between and around the pages of a view
constexpr int kThumbnails = 12;   // pages of the thumbnail view
constexpr int kThumbColumns = 4;

} // namespace

PrintPreview::PrintPreview(QWidget* parent) : QWidget(parent) {
    m_prev = new QPushButton(QStringLiteral("前ページ"), this);
    m_prev->setObjectName(QStringLiteral("pbPrevPage"));
    m_next = new QPushButton(QStringLiteral("次ページ"), this);
    m_next->setObjectName(QStringLiteral("pbNextPage"));
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("lblPage"));
    // Made without a parent because setWidget() below hands it to the scroll area, which then owns
    // it.
    m_picture = new QLabel;
    m_picture->setObjectName(QStringLiteral("lblPicture"));
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->installEventFilter(this);
    // Without tracking, move events come only while a button is held, and pointerMoved would stay
    // silent for a plain hover.
    m_picture->setMouseTracking(true);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrPage"));
    m_scroll->setWidget(m_picture);
    // The label keeps the size refresh() gives it, that of the image, so scroll bars appear when
    // the image is larger than the view.
    m_scroll->setWidgetResizable(false);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->viewport()->installEventFilter(this);
    m_scroll->viewport()->setMouseTracking(true);

    const struct {
        ZoomMode mode;
        const char* name;
        QString caption;
    } zoomEntries[] = {
        {ZoomMode::WholePage, "actWholePage", QStringLiteral("ﾍﾟｰｼﾞ全体(&P)")},
        {ZoomMode::PageWidth, "actPageWidth", QStringLiteral("ﾍﾟｰｼﾞ幅(&W)")},
        {ZoomMode::TwoPages, "actTwoPages", QStringLiteral("2ﾍﾟｰｼﾞ(&T)")},
        {ZoomMode::Thumbnails, "actThumbnails", QStringLiteral("ｻﾑﾈｲﾙ(&N)")},
    };
    for (const auto& entry : zoomEntries) {
        // The actions belong to the preview, not to the menu, so setZoomMenu() can take them out
        // and put them back without making them anew.
        auto* action = new QAction(entry.caption, this);
        action->setObjectName(QLatin1String(entry.name));
        connect(action, &QAction::triggered, this, [this, mode = entry.mode] { setZoomMode(mode); });
        m_zoomActions.append({entry.mode, action});
        m_scroll->addAction(action);
    }
    m_scroll->setContextMenuPolicy(Qt::ActionsContextMenu);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_prev);
    buttons->addWidget(m_pageLabel);
    buttons->addWidget(m_next);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_scroll, 1);

    connect(m_prev, &QPushButton::clicked, this, [this] { previousPage(); });
    connect(m_next, &QPushButton::clicked, this, [this] { nextPage(); });
    // Comes last because it uses the label, the buttons and the scroll area. Without a document it
    // clears the picture and disables both buttons.
    refresh();
}

void PrintPreview::setDocument(PageDocument* document) {
    // The old document's connections go first, so that a replaced document can no longer redraw
    // this view. Null is accepted and leaves the preview empty.
    for (const auto& c : m_docConnections)
        disconnect(c);
    m_docConnections.clear();
    m_document = document;
    if (document) {
        m_docConnections << connect(document, &PageDocument::pageStarted, this, &PrintPreview::pageStarted);
        m_docConnections << connect(document, &PageDocument::buildingChanged, this, [this](bool on) {
            if (!on)
                refresh();
        });
        m_docConnections << connect(document, &PageDocument::documentChanged, this, [this] { refresh(); });
    }
    // Set directly and not through setPage(), so a change of document emits no pageChanged.
    m_page = 1;
    refresh();
}

int PrintPreview::pageCount() const {
    return m_document ? m_document->pageCount() : 0;
}

int PrintPreview::pagesPerView() const {
    switch (m_mode) {
    case ZoomMode::TwoPages: return 2;
    case ZoomMode::Thumbnails: return kThumbnails;
    default: return m_perView;
    }
}

void PrintPreview::setPage(int page) {
    const int count = pageCount();
    // The inner max keeps the upper bound at 1 when there are no pages, since std::clamp needs a
    // low bound not above the high one.
    page = std::clamp(page, 1, std::max(1, count));
    // On the last page nextPage() is clamped back to the same number and ends here, without a
    // redraw or signal. A null image means nothing is drawn yet, so then even the same page goes
    // on.
    if (page == m_page && !m_image.isNull())
        return;
    m_page = page;
    refresh();
    emit pageChanged(m_page);
}

void PrintPreview::setZoom(int percent) {
    m_percent = std::clamp(percent, 10, 400);
    m_mode = ZoomMode::Percent;
    refresh();
}

void PrintPreview::setZoomMode(ZoomMode mode) {
    m_mode = mode;
    refresh();
}

void PrintPreview::setZoomMenu(const QList<ZoomMode>& entries) {
    // The context menu lists actions in the order they were added, so all are removed and the
    // wanted ones added again in the given order. A mode without an action, such as Percent,
    // matches nothing.
    for (const auto& [mode, action] : m_zoomActions)
        m_scroll->removeAction(action);
    for (ZoomMode wanted : entries)
        for (const auto& [mode, action] : m_zoomActions)
            if (mode == wanted)
                m_scroll->addAction(action);
}

void PrintPreview::setPagesPerView(int pages) {
    m_perView = std::max(1, pages);
    refresh();
}

// The zoom at which `pages` pages fit the view (side by side, or in rows of four for
// the thumbnails).
int PrintPreview::fittedZoom(int pages) const {
    if (!m_document)
        return 100;
    const QSize view = m_scroll->viewport()->size();
    const double dpi = std::max(1, logicalDpiX());
    const double pageW = m_document->pageWidth() / PrintUnits::kTwipsPerInch * dpi;
    const double pageH = m_document->pageHeight() / PrintUnits::kTwipsPerInch * dpi;
    const int columns = m_mode == ZoomMode::Thumbnails ? kThumbColumns : pages;
    // Rounds up to whole rows: (12 + 4 - 1) / 4 gives 3.
    const int rows = m_mode == ZoomMode::Thumbnails ? (kThumbnails + kThumbColumns - 1) / kThumbColumns : 1;
    // There is a gap before each column and one after the last, so two pages take 3 gaps of 8
    // pixels. The lower bound of 1 keeps a tiny view from giving a zero or negative size.
    const double availW = std::max(1, view.width() - kGap * (columns + 1));
    const double availH = std::max(1, view.height() - kGap * (rows + 1));
    double scale = availW / (pageW * columns);
    // Page width lets the height run past the view and be scrolled; the other modes take the
    // tighter of the two limits.
    if (m_mode != ZoomMode::PageWidth)
        scale = std::min(scale, availH / (pageH * rows));
    // Rounded down so that rounding does not push the pages past the view. A page 816 pixels wide
    // in a view of 840 has 824 available; 824 / 816 is 1.0098, which gives 100.
    return std::clamp(static_cast<int>(std::floor(scale * 100)), 5, 400);
}

void PrintPreview::refresh() {
    if (m_document && m_document->building())
        return;
    const int count = pageCount();
    const int perView = pagesPerView();
    // The document may have fewer pages than at the last drawing.
    m_page = std::clamp(m_page, 1, std::max(1, count));
    const int oldZoom = m_zoom;
    m_zoom = m_mode == ZoomMode::Percent ? m_percent : fittedZoom(perView);
    m_shownRects.clear();
    if (count > 0) {
        const double dpi = logicalDpiX() * m_zoom / 100.0;
        // Near the end fewer pages are left than the view holds: on page 5 of 5 with two per view,
        // min(2, 1) shows one.
        const int shown = std::min(perView, count - m_page + 1);
        // A lone page is drawn without gaps, so its rectangle is the whole image. Thumbnails keep
        // their grid even for one page.
        if (shown == 1 && m_mode != ZoomMode::Thumbnails) {
            m_image = m_document->renderImage(m_page - 1, dpi);
            m_shownRects << m_image.rect();
        } else {
            const int columns = m_mode == ZoomMode::Thumbnails ? kThumbColumns : shown;
            QList<QImage> pages;
            for (int i = 0; i < shown; ++i)
                pages << m_document->renderImage(m_page - 1 + i, dpi);
            // The first page's size serves for every cell of the grid.
            const QSize one = pages.front().size();
            const int rows = (shown + columns - 1) / columns;
            m_image = QImage(kGap + columns * (one.width() + kGap), kGap + rows * (one.height() + kGap),
                             QImage::Format_RGB32);
            m_image.fill(palette().color(QPalette::Dark));
            QPainter painter(&m_image);
            for (int i = 0; i < shown; ++i) {
                // With pages of 100 x 140 in four columns, i = 5 falls in column 1 of row 1 and
                // starts at (8 + 108, 8 + 148), that is (116, 156).
                const QRect at(kGap + (i % columns) * (one.width() + kGap), kGap + (i / columns) * (one.height() + kGap),
                               one.width(), one.height());
                painter.drawImage(at.topLeft(), pages[i]);
                m_shownRects << at;
            }
        }
        m_picture->setPixmap(QPixmap::fromImage(m_image));
        m_picture->resize(m_image.size());
        QString label = QString::number(m_page);
        if (shown > 1)
            label += u'-' + QString::number(m_page + shown - 1);
        m_pageLabel->setText(label + QStringLiteral(" / ") + QString::number(count));
    } else {
        m_image = QImage();
        m_picture->clear();
        m_pageLabel->setText(QString());
    }
    m_prev->setEnabled(m_page > 1);
    // The buttons move by one page even when several are shown, so this one stays enabled until
    // the last page is the first one shown.
    m_next->setEnabled(m_page < count);
    // Emitted at the end, so that a slot already finds the new image, rectangles and zoom.
    if (m_zoom != oldZoom || m_mode != m_signalledMode) {
        m_signalledMode = m_mode;
        emit zoomChanged(m_zoom);
    }
}

// Undoes the layout of refresh(): takes off the centring offset, finds the rectangle under the
// point and scales the position in it to the page's size. In a rectangle 400 pixels wide for a
// page of 12000 twips, 200 pixels from the left gives 6000. When it returns false, page and twips
// are left as they were.
bool PrintPreview::pagePointAt(const QPoint& at, int& page, QPointF& twips) const {
    if (!m_document)
        return false;
    const QPoint offset((m_picture->width() - m_image.width()) / 2, (m_picture->height() - m_image.height()) / 2);
    for (int i = 0; i < m_shownRects.size(); ++i) {
        const QRect r = m_shownRects[i];
        const QPoint p = at - offset;
        if (!r.contains(p) || r.width() <= 0 || r.height() <= 0)
            continue;
        page = m_page + i;
        twips = QPointF((p.x() - r.left()) * m_document->pageWidth() / r.width(),
                        (p.y() - r.top()) * m_document->pageHeight() / r.height());
        return true;
    }
    return false;
}

void PrintPreview::clickAt(const QPoint& at) {
    emit pictureClicked();
    // The picture is the label's pixmap, centred in the label.
    const QPoint offset((m_picture->width() - m_image.width()) / 2, (m_picture->height() - m_image.height()) / 2);
    for (int i = 0; i < m_shownRects.size(); ++i) {
        if (!m_shownRects[i].contains(at - offset))
            continue;
        // Taken before setPage(), which changes m_page and rebuilds m_shownRects; the loop is left
        // right after for the same reason.
        const int page = m_page + i;
        if (m_shownRects.size() > 1) {
            emit pageClicked(page);
            setPage(page);
        }
        return;
    }
}

void PrintPreview::refitSoon() {
    if (m_mode == ZoomMode::Percent || m_refitQueued)
        return;
    m_refitQueued = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the redraw, so that a resize caused by the redraw itself, such as a
        // scroll bar appearing, can queue another refit.
        m_refitQueued = false;
        if (m_mode != ZoomMode::Percent)
            refresh();
    });
}

bool PrintPreview::eventFilter(QObject* watched, QEvent* event) {
    const bool picture = watched == m_picture;
    // The viewport gets its final size only once the window is laid out and shown
    // (under a window manager, after the window's own first resize).
    // (the picture's own set-up sends events before the scroll area exists)
    if (event->type() == QEvent::Resize && m_scroll != nullptr && watched == m_scroll->viewport())
        refitSoon();
    const QEvent::Type type = event->type();
    // The label is tested first: its events can come while m_scroll is still null, and the short
    // circuit keeps that pointer from being used.
    if ((picture || watched == m_scroll->viewport())
        && (type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease
            || type == QEvent::MouseButtonDblClick)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The viewport's own events are those outside the picture label.
        if (type == QEvent::MouseMove) {
            int page = 0;
            QPointF twips;
            // pagePointAt() takes label coordinates, so a position on the viewport is not
            // converted and counts as off the pages.
            if (!picture || !pagePointAt(mouse->position().toPoint(), page, twips)) {
                page = 0;
                twips = QPointF();
            }
            emit pointerMoved(page, twips);
        } else if (type == QEvent::MouseButtonRelease) {
            if (m_clicks.isClick(watched, event)) {
                if (picture)
                    clickAt(mouse->position().toPoint());
                else
                    emit pictureClicked();
            }
            return QWidget::eventFilter(watched, event);
        } else {
            m_clicks.isClick(watched, event);
            if (type != QEvent::MouseButtonPress || mouse->button() != Qt::LeftButton)
                return QWidget::eventFilter(watched, event);
        }
        // Taken here, so that the label's event does not reach the viewport as well.
        return picture || QWidget::eventFilter(watched, event);
    }
    return QWidget::eventFilter(watched, event);
}

void PrintPreview::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // In percent mode the image does not depend on the view's size, so nothing needs to be drawn
    // again.
    if (m_mode != ZoomMode::Percent)
        refresh();
}
