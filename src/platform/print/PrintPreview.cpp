#include "platform/print/PrintPreview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/print/PageDocument.h"

PrintPreview::PrintPreview(QWidget* parent) : QWidget(parent) {
    m_prev = new QPushButton(QStringLiteral("前ページ"), this);
    m_prev->setObjectName(QStringLiteral("pbPrevPage"));
    m_next = new QPushButton(QStringLiteral("次ページ"), this);
    m_next->setObjectName(QStringLiteral("pbNextPage"));
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("lblPage"));
    m_picture = new QLabel;
    m_picture->setObjectName(QStringLiteral("lblPicture"));
    m_picture->setAlignment(Qt::AlignCenter);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrPage"));
    m_scroll->setWidget(m_picture);
    m_scroll->setWidgetResizable(false);
    m_scroll->setAlignment(Qt::AlignCenter);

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
    refresh();
}

void PrintPreview::setDocument(const PageDocument* document) {
    m_document = document;
    m_page = 1;
    refresh();
}

int PrintPreview::pageCount() const {
    return m_document ? m_document->pageCount() : 0;
}

void PrintPreview::setPage(int page) {
    const int count = pageCount();
    page = std::clamp(page, 1, std::max(1, count));
    if (page == m_page && !m_image.isNull())
        return;
    m_page = page;
    refresh();
    emit pageChanged(m_page);
}

void PrintPreview::setZoom(int percent) {
    m_zoom = std::clamp(percent, 10, 400);
    refresh();
}

void PrintPreview::refresh() {
    const int count = pageCount();
    m_page = std::clamp(m_page, 1, std::max(1, count));
    if (count > 0) {
        const double dpi = logicalDpiX() * m_zoom / 100.0;
        m_image = m_document->renderImage(m_page - 1, dpi);
        m_picture->setPixmap(QPixmap::fromImage(m_image));
        m_picture->resize(m_image.size());
        m_pageLabel->setText(QString::number(m_page) + QStringLiteral(" / ") + QString::number(count));
    } else {
        m_image = QImage();
        m_picture->clear();
        m_pageLabel->setText(QString());
    }
    m_prev->setEnabled(m_page > 1);
    m_next->setEnabled(m_page < count);
}
