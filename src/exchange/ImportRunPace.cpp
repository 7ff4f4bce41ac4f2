#include "exchange/ImportRunPace.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionViewItem>

#include "core/dialogs/dProgressBox.h"

ImportRunPace::ImportRunPace(QListWidget* list) : m_list(list) {}

QListWidgetItem* ImportRunPace::append(QListWidget* list, const QString& text, const QVariant& data) {
    auto* item = new QListWidgetItem(text);
    if (data.isValid())
        item->setData(Qt::UserRole, data);
    // The size the list's delegate gives a plain text line, kept with the item: the
    // list's layout then reads it instead of laying the text out again each time.
    QStyleOptionViewItem opt;
    opt.initFrom(list);
    opt.widget = list;
    opt.font = list->font();
    opt.fontMetrics = QFontMetrics(opt.font);
    opt.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    opt.decorationAlignment = Qt::AlignCenter;
    opt.decorationPosition = QStyleOptionViewItem::Left;
    opt.textElideMode = list->textElideMode();
    opt.features = QStyleOptionViewItem::HasDisplay;
    opt.text = text;
    item->setSizeHint(list->style()->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), list));
    list->addItem(item);
    return item;
}

void ImportRunPace::step(int position) {
    if (m_pace.due())
        flush(position);
}

void ImportRunPace::flush(int position) {
    m_pace.restart();
    m_list->scrollToBottom();
    if (position >= 0 && dProgressBox::isLoaded())
        dProgressBox::instance().ShowWindow(position);  // runs the events too
    else
        QCoreApplication::processEvents();
}
