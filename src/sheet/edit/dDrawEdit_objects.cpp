// The editor's placed objects: adding and removing, the stacking order, the picture of
// each image object and the painting of the canvas.
#include "sheet/edit/dDrawEdit.h"

#include <QAction>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/os/mWin32Api.h"
#include "image/cDrawItem.h"
#include "image/cDrawObject.h"
#include "platform/os/AppEnv.h"
#include "sheet/DrawEditBase.h"
#include "sheet/edit/dDrawEditCanvas.h"
#include "ui/ToolBar.h"
#include "ui/Twips.h"

namespace {

// Rounds and divides just as the px of the canvas code does, so the painted places and the areas
// marked for repainting fall on the same pixels.
int px(float twips) {
    return static_cast<int>(std::nearbyint(twips)) / TwipsPerPixel;
}

// Red is in the lowest byte and blue in the third, the reverse of Qt's own packed colours:
// 0x0000FF is red.
QColor rgb(qint32 c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

const QString kLabelFont = QStringLiteral("ＭＳ Ｐゴシック");

// The objects by Order (front first), equal orders in collection order.
QList<cDrawObject::Item_t> byOrder(const cDrawObject& objects) {
    // The list holds the collection's own objects, so an order set through it changes the object
    // itself; only the sequence of the list is separate.
    QList<cDrawObject::Item_t> items(objects.begin(), objects.end());
    std::stable_sort(items.begin(), items.end(),
                     [](const cDrawObject::Item_t& a, const cDrawObject::Item_t& b) { return a->Order() < b->Order(); });
    return items;
}

// The object of key taken to the front (frontMost) or the back of the order, trading
// orders with each neighbour on the way; each object that moved is marked changed.
// False when no object has that key.
bool takeToEnd(const cDrawObject& objects, const QString& key, bool frontMost) {
    QList<cDrawObject::Item_t> items = byOrder(objects);
    qsizetype r = -1;
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items[i]->Key() == key)
            r = i;
    if (r < 0)
        return false;
    const qsizetype step = frontMost ? -1 : 1;
    // The object walks to the end one neighbour at a time, so the others keep their relative order
    // and the set of order values stays the same. With A1 B2 C3, taking C to the front gives A1 C2
    // B3 and then C1 A2 B3.
    for (qsizetype i = r; frontMost ? i >= 1 : i + 1 < items.size(); i += step) {
        const qsizetype j = i + step;
        const qint32 a = items[i]->Order();
        items[i]->setOrder(items[j]->Order());
        items[j]->setOrder(a);
        // Sets the lowest bit and leaves the other bits of Action as they were.
        items[i]->setAction(items[i]->Action() | 1);
        items[j]->setAction(items[j]->Action() | 1);
        // The list has to follow the traded orders, or the next step would pick up the neighbour
        // instead of the object being moved.
        std::swap(items[i], items[j]);
    }
    return true;
}

} // namespace

cDrawObject::Item_t dDrawEdit::itemByKey(const QString& key) const {
    return m_objects->findItem(0, key);
}

// Follows the state of the tool: switched on, the mode object adds the item; in any other state
// the item is removed, which needs no mode object.
void dDrawEdit::EntryStdItem(const QString& toolKey, const QString& name, qint32 slot) {
    if (m_tools->toolState(toolKey) == 1) {
        if (m_mode)
            m_mode->AppendStdItem(name, slot, QString());
    } else {
        RemoveStdItem(name, slot);
    }
    RefreshPicturehDC();
}

void dDrawEdit::RemoveStdItem(const QString& name, qint32) {
    if (const cDrawObject::Item_t item = m_objects->findItem(1, name)) {
        // The pictures are kept by the address of their object, so the entry has to go along with
        // it. Left behind, it would belong to an address that another object may later receive.
        m_pictures.remove(item.get());
        m_objects->Remove(item->Key());
    }
    SetItemOrder();
    // The selection is dropped even when no object had that name.
    m_selected.reset();
}

void dDrawEdit::RemoveExtItem(const QString& key) {
    if (const cDrawObject::Item_t item = itemByKey(key)) {
        m_pictures.remove(item.get());
        m_objects->Remove(item->Key());
    }
    SetItemOrder();
    m_selected.reset();
}

// Builds a new object from the values of source, which stays the caller's. Number and key come
// from the highest number in use, so after 6 the new text has the key "7" and the name "Text7".
void dDrawEdit::AppendExtItem(cDrawItem& source) {
    const qint32 n = m_objects->MaxProperty(2) + 1;
    const QString key = QString::number(n);
    const qint32 order = m_objects->MaxProperty(1) + 1;
    const cDrawObject::Item_t item = m_objects->Add(key, QStringLiteral("Text") + key);
    item->setKey(key);
    item->setName(QStringLiteral("Text") + key);
    // A face that is not installed is replaced by the canvas's present font, and the object keeps
    // that replacement.
    item->setPath(mWin32Api::FontExists(source.Path()) ? source.Path() : m_canvas->font().family());
    item->setNumber(n);
    item->setOrder(order);
    item->setFlags(source.Flags());
    item->setText(source.Text());
    item->setSize(source.Size());
    item->setColor(source.Color());
    item->setUnderline(source.Underline());
    item->setStrikeThrough(source.StrikeThrough());
    item->setItalic(source.Italic());
    item->setBold(source.Bold());
    // The source rectangle is filled from the destination rectangle handed in. It keeps that size
    // even when the destination is measured again below.
    item->setsrcLeft(source.dstLeft());
    item->setsrcTop(source.dstTop());
    item->setsrcWidth(source.dstWidth());
    item->setsrcHeight(source.dstHeight());
    item->setdstLeft(source.dstLeft());
    item->setdstTop(source.dstTop());
    item->setdstWidth(source.dstWidth());
    item->setdstHeight(source.dstHeight());
    item->setObjectType(source.ObjectType());
    // A text with Flags set shows expanded company text, so its size is taken from the measured
    // text and not from the source.
    if (item->Flags()) {
        float w = 0, h = 0;
        MeasureText(*item, w, h);
        item->setdstWidth(w);
        item->setdstHeight(h);
    }
    SetItemOrder();
    // The new object got the highest order, which is the back of the stack; this brings it to the
    // front and marks those it passes as changed.
    MosttopItemOrder(key);
}

void dDrawEdit::CreatePicturehDC(cDrawItem& item) {
    // At least one pixel each way, since a QImage with a side of zero is null and could not be
    // painted on.
    const int w = std::max(1, px(item.srcWidth())), h = std::max(1, px(item.srcHeight()));
    QImage picture(w, h, QImage::Format_RGB32);
    // White stays visible where the file is transparent, and everywhere when the file cannot be
    // read.
    picture.fill(Qt::white);
    // Decoded once at its natural size; every repaint draws from this picture.
    const QImage file(AppEnv::nativePath(item.Path()));
    if (!file.isNull()) {
        QPainter p(&picture);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(0, 0, w, h), file);
    }
    // An earlier picture of the same object is replaced.
    m_pictures.insert(&item, picture);
}

// Only asks for a repaint; Qt paints later and joins several requests into one, so calling this
// repeatedly costs little.
void dDrawEdit::RefreshPicturehDC() {
    m_canvas->update();
}

void dDrawEdit::SetItemOrder() {
    // The stacking operations work on the objects sorted by Order; nothing is kept
    // beside the collection.
}

void dDrawEdit::MosttopItemOrder(const QString& key) {
    // The object takes the front-most order; those in front of it move back one place.
    if (takeToEnd(*m_objects, key, true))
        m_objects->Replace(true);
}

// The counterpart of MosttopItemOrder: the object gets the last order and those behind it move
// forward one place. With an unknown key the collection is left alone.
void dDrawEdit::MostbottomItemOrder(const QString& key) {
    if (takeToEnd(*m_objects, key, false))
        m_objects->Replace(true);
}

// Turns a text that names a company entry into that entry's value, ignoring case and outer blanks
// in the search. A text that matches no key comes back unchanged. The stored text is not touched,
// so the painting and the measuring each have to call this.
QString dDrawEdit::ExpandCompanyText(const QString& text, int mode) const {
    if (text.isEmpty())
        return QString();
    const QString wanted = text.trimmed();
    for (const auto& [key, value] : m_companyTexts) {
        if (key.compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        // An entry with this value is shown as nothing, without a label either.
        if (value == u"***")
            return QString();
        if (text.compare(u"Tel", Qt::CaseInsensitive) == 0)
            return QStringLiteral("TEL : ") + value;
        if (text.compare(u"Fax", Qt::CaseInsensitive) == 0)
            return QStringLiteral("FAX : ") + value;
        if (text.compare(u"URL", Qt::CaseInsensitive) == 0)
            return (mode == 2 ? QStringLiteral("URL  : ") : QStringLiteral("URL : ")) + value;
        if (text.compare(u"Email", Qt::CaseInsensitive) == 0)
            return QStringLiteral("Email : ") + value;
        return value;
    }
    return text;
}

void dDrawEdit::drawGridDots(QPainter& painter) const {
    if (m_tools->toolState(QStringLiteral("ID_View_AllowGrid")) == 0)
        return;
    const float span = gridSpan();
    // A step of zero would keep the loops below from ending.
    if (span <= 0)
        return;
    const int step = static_cast<int>(span);
    const int width = m_canvas->width() * TwipsPerPixel, height = m_canvas->height() * TwipsPerPixel;
    // The loops count in twips and convert each dot on its own, so rounding does not add up. At 15
    // twips a pixel, a span of 100 gives the pixels 0, 6, 13 and 20. The dots are then drawn in a
    // single call.
    QList<QPoint> dots;
    for (int y = 0; y <= height; y += step)
        for (int x = 0; x <= width; x += step)
            dots.append(QPoint(x / TwipsPerPixel, y / TwipsPerPixel));
    painter.setPen(QColor(0, 0, 0xFF));
    painter.drawPoints(dots.constData(), static_cast<int>(dots.size()));
}

void dDrawEdit::paintObjects(QPainter& painter, const QRect& area) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont label(kLabelFont);
    label.setPointSize(12);
    const int count = m_objects->Count();
    // Painted from the last object to the first, with indexes from 1, so the first object of the
    // collection ends up on top.
    for (int i = count; i >= 1; --i) {
        const cDrawObject::Item_t item = m_objects->Item(i);
        // During a resize the width or height can be negative, so the rectangle is turned the
        // right way for drawing and for the area test.
        const QRect rect = QRect(px(item->dstLeft()), px(item->dstTop()), px(item->dstWidth()), px(item->dstHeight()))
                               .normalized();
        // Texts are not clipped to their rectangle: only pictures are skipped outside.
        if (item->ObjectType() == 0 && area.isValid() && !rect.adjusted(-1, -1, 200, 30).intersects(area))
            continue;
        if (item->ObjectType() == 0) {
            // An object without a stored picture still gets its name painted.
            const auto it = m_pictures.constFind(item.get());
            if (it != m_pictures.constEnd())
                painter.drawImage(rect, it.value());
            painter.setFont(label);
            painter.setPen(Qt::white);
            // Text drawn at a point sits on its baseline, hence the added ascent. The white copy
            // goes first, one pixel to the lower right, so the red name stays readable on a
            // picture.
            painter.drawText(QPoint(rect.left() + 1, rect.top() + 1 + painter.fontMetrics().ascent()), item->Name());
            painter.setPen(QColor(0xFF, 0, 0));
            painter.drawText(QPoint(rect.left(), rect.top() + painter.fontMetrics().ascent()), item->Name());
        } else if (item->ObjectType() == 1) {
            QFont font(item->Path());
            // Qt accepts only point sizes above zero.
            font.setPointSize(std::max(1, static_cast<int>(item->Size())));
            font.setBold(item->Bold() != 0);
            font.setItalic(item->Italic() != 0);
            font.setUnderline(item->Underline() != 0);
            font.setStrikeOut(item->StrikeThrough() != 0);
            painter.setFont(font);
            painter.setPen(rgb(item->Color()));
            // Expanded anew at each painting, so the object itself goes on holding the key and not
            // the value.
            QString text = ExpandCompanyText(item->Text(), m_editMode);
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs | Qt::TextDontClip, text);
        }
    }
}

// Paints from the back forward: white ground, grid, objects, then selection and drag outline. Each
// painting starts from the white ground, so nothing drawn earlier has to be erased. An invalid
// clip stands for the whole canvas.
void dDrawEdit::paintCanvas(QPainter& painter, const QRect& clip) {
    const QRect area = clip.isValid() ? clip.intersected(m_canvas->rect()) : m_canvas->rect();
    painter.setClipRect(area);
    painter.fillRect(area, Qt::white);
    drawGridDots(painter);
    paintObjects(painter, area);
    // The selection's handles (filled for a picture, hollow with a frame for a text)
    // and the outline of a drag.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // White combined by XOR inverts what lies beneath, so handles and outline show on any colour:
    // on white they are black. Where two of these shapes overlap, they cancel out.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(Qt::white);
    const auto pxRect = [](const QRectF& r) {
        return QRect(QPoint(px(static_cast<float>(r.left())), px(static_cast<float>(r.top()))),
                     QPoint(px(static_cast<float>(r.right())), px(static_cast<float>(r.bottom()))));
    };
    if (m_selected) {
        const bool picture = m_selected->ObjectType() == 0;
        if (!picture)
            painter.drawRect(pxRect(QRectF(m_selected->dstLeft(), m_selected->dstTop(), m_selected->dstWidth(),
                                           m_selected->dstHeight())));
        for (const QRectF& h : m_handles) {
            if (picture)
                painter.fillRect(pxRect(h), Qt::white);
            else
                painter.drawRect(pxRect(h));
        }
    }
    // The box may be turned inside out in the middle of a resize, and is turned the right way for
    // drawing.
    if (m_dragging)
        painter.drawRect(pxRect(m_dragBox.normalized()));
}
