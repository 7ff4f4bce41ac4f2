#pragma once
// The preview of a PageDocument: one page at a time at a zoom, with page buttons.
// Controls: pbPrevPage, pbNextPage, lblPage ("1 / 2"), the page picture lblPicture in
// the scroll area scrPage. The preview draws the document's pages when they are shown;
// call refresh() after the document changed.

#include <QWidget>

class PageDocument;
class QLabel;
class QPushButton;
class QScrollArea;

class PrintPreview : public QWidget {
    Q_OBJECT
public:
    explicit PrintPreview(QWidget* parent = nullptr);

    // The document shown (not owned); shows its first page.
    void setDocument(const PageDocument* document);
    const PageDocument* document() const { return m_document; }

    // 1-based page shown; values outside the document are brought into it.
    void setPage(int page);
    int page() const { return m_page; }
    int pageCount() const;
    void nextPage() { setPage(m_page + 1); }
    void previousPage() { setPage(m_page - 1); }

    // Zoom in percent of the page's real size on the screen (10 to 400).
    void setZoom(int percent);
    int zoom() const { return m_zoom; }

    // The picture of the page shown.
    QImage pageImage() const { return m_image; }

    void refresh();

signals:
    void pageChanged(int page);

private:
    const PageDocument* m_document = nullptr;
    int m_page = 1;
    int m_zoom = 100;
    QImage m_image;
    QPushButton* m_prev = nullptr;
    QPushButton* m_next = nullptr;
    QLabel* m_pageLabel = nullptr;
    QLabel* m_picture = nullptr;
    QScrollArea* m_scroll = nullptr;
};
