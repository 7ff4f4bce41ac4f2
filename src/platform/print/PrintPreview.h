#pragma once
// The preview of a PageDocument, with page buttons: one page or several pages side by
// side, at a zoom in percent or fitted to the view (whole page, page width, two pages,
// thumbnails). Controls: pbPrevPage, pbNextPage, lblPage ("1 / 2"), the picture
// lblPicture in the scroll area scrPage; its context menu (the zoom menu) holds "ﾍﾟｰｼﾞ全体(&P)",
// "ﾍﾟｰｼﾞ幅(&W)", "2ﾍﾟｰｼﾞ(&T)" and "ｻﾑﾈｲﾙ(&N)" unless the window chooses fewer. The preview draws the pages it shows when they are shown; it waits
// while the document's building switch is on and repaints once when it goes off (call
// refresh() after other changes).
//
// Signals: pageChanged (the first page shown), zoomChanged (the zoom in percent the
// pages are drawn at, also when only the zoom mode changed), pageClicked (a page of a several-page view; it becomes the page
// shown), pointerMoved (the pointer moved over the picture area: the 1-based page under
// it and the point on that page in twips from its top-left corner; page 0 and no point
// off the pages), pictureClicked (any left click on the picture area, on a page or not),
// pageStarted (the document began a page while being built). A fitted mode follows the
// size of the view: the zoom is fitted again whenever the view's size changes.

#include <QImage>
#include <QList>
#include <QPointer>

#include "platform/controls/MouseInput.h"
#include <QRect>
#include <QWidget>

class PageDocument;
class QAction;
class QLabel;
class QPushButton;
class QScrollArea;

class PrintPreview : public QWidget {
    Q_OBJECT
public:
    enum class ZoomMode { Percent, WholePage, PageWidth, TwoPages, Thumbnails };

    explicit PrintPreview(QWidget* parent = nullptr);

    // The document shown (not owned); shows its first page.
    void setDocument(PageDocument* document);
    const PageDocument* document() const { return m_document; }

    // 1-based page shown (the first of a several-page view); values outside the
    // document are brought into it.
    void setPage(int page);
    int page() const { return m_page; }
    int pageCount() const;
    void nextPage() { setPage(m_page + 1); }
    void previousPage() { setPage(m_page - 1); }

    // Zoom in percent of the page's real size on the screen (10 to 400); sets the
    // percentage mode.
    void setZoom(int percent);
    // The zoom the pages are drawn at (in a fitted mode, the one that fits).
    int zoom() const { return m_zoom; }
    void setZoomMode(ZoomMode mode);
    ZoomMode zoomMode() const { return m_mode; }
    // The entries of the zoom menu, in the order given (each mode once; Percent has none).
    void setZoomMenu(const QList<ZoomMode>& entries);
    // Pages shown at once in the percentage, whole-page and page-width modes (at
    // least 1); two pages and thumbnails show 2 and 12.
    void setPagesPerView(int pages);
    int pagesPerView() const;

    // The picture of the pages shown.
    QImage pageImage() const { return m_image; }
    // Where the n-th page shown lies in the picture (for clicks).
    QRect shownPageRect(int index) const { return m_shownRects.value(index); }
    // A point of the picture label (lblPicture, as a mouse event gives it) as the
    // 1-based page under it and the point on that page in twips; false off the pages.
    bool pagePointAt(const QPoint& at, int& page, QPointF& twips) const;

    void refresh();

signals:
    void pageChanged(int page);
    void zoomChanged(int percent);
    void pageClicked(int page);
    void pointerMoved(int page, QPointF twips);
    void pictureClicked();
    void pageStarted(int page);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int fittedZoom(int pages) const;
    void clickAt(const QPoint& at);
    // In a fitted mode, one refresh after the view's size changed (several changes of
    // one turn of the event loop, as a window manager gives them, draw once).
    void refitSoon();

    ClickWatch m_clicks;  // of the picture and of the view beside it
    QPointer<PageDocument> m_document;
    int m_page = 1;
    int m_zoom = 100;
    int m_percent = 100;
    ZoomMode m_mode = ZoomMode::Percent;
    ZoomMode m_signalledMode = ZoomMode::Percent;   // the mode of the last zoomChanged
    int m_perView = 1;
    bool m_refitQueued = false;
    QImage m_image;
    QList<QRect> m_shownRects;
    QPushButton* m_prev = nullptr;
    QPushButton* m_next = nullptr;
    QLabel* m_pageLabel = nullptr;
    QLabel* m_picture = nullptr;
    QScrollArea* m_scroll = nullptr;
    QList<QMetaObject::Connection> m_docConnections;
    QList<std::pair<ZoomMode, QAction*>> m_zoomActions;  // every entry, shown or not
};
