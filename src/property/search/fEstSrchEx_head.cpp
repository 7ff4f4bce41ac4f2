// fEstSrchEx: the head rows of the condition panel. The first row holds the kind buttons
// (counter search), the kind combo (kind change), the 種目 and 特選 frames and, in the
// window's right column, the commands; the second row the 特色 frame and, in the right
// column, the display options. The right column keeps its distance from the window's
// right edge, the 特選 and 特色 frames reach up to it; every other control keeps its size.
#include "property/search/fEstSrchEx.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QGroupBox>
#include <QLayout>
#include <functional>
#include <tuple>

#include "platform/controls/VbComboBox.h"
#include "ui/Twips.h"

namespace {

// A layout that leaves the places of its widgets to a function of its rectangle; its
// size comes from another function. Showing, hiding or resizing one of its widgets
// places them all again.
class PlacedLayout final : public QLayout {
public:
    PlacedLayout(QWidget* parent, std::function<void(const QRect&)> place, std::function<QSize()> size)
        : QLayout(parent), m_place(std::move(place)), m_size(std::move(size)) {
        setContentsMargins(0, 0, 0, 0);
    }
    ~PlacedLayout() override {
        while (QLayoutItem* item = takeAt(0))
            delete item;
    }
    void addItem(QLayoutItem* item) override { m_items << item; }
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int i) const override { return m_items.value(i); }
    QLayoutItem* takeAt(int i) override { return i >= 0 && i < m_items.size() ? m_items.takeAt(i) : nullptr; }
    QSize sizeHint() const override { return m_size(); }
    QSize minimumSize() const override { return m_size(); }
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    void setGeometry(const QRect& r) override {
        QLayout::setGeometry(r);
        m_place(r);
    }

private:
    QList<QLayoutItem*> m_items;
    std::function<void(const QRect&)> m_place;
    std::function<QSize()> m_size;
};

constexpr int kGap = 4;          // between the commands and between the two rows
constexpr int kFrameLeft = 8;    // the frames' left edge, and the room between frames
constexpr int kRightColumn = 8;  // the right column's distance from the window's edge
constexpr int kCloseRight = 2;   // the close button's distance from the window's edge
constexpr int kTokusenLeft = 2790;  // twips: the 特選 frame's left where the 種目 frame is before it

// The check-list frames with their caption rows: the list buttons (none in the 種目
// frame) and the NOT box.
const std::tuple<const char16_t*, const char16_t*, const char16_t*> kCaptionRows[] = {
    {u"frSyumoku", u"", u"chkSyumokuNotSearch"},
    {u"frTokusen", u"pbTokusen", u"chkTokusenNotSearch"},
    {u"frTokusyoku", u"pbTokusyoku", u"chkTokusyokuNotSearch"}};

// A control's own size: its preferred width, and the height its contents need at least
// (a check list's frame keeps the list's least height).
QSize hinted(const QWidget* w) {
    return QSize(qMax(w->sizeHint().width(), w->minimumSizeHint().width()), w->minimumSizeHint().height())
        .expandedTo(w->minimumSize());
}

} // namespace

// The places of the head's widgets for a window (client) width, in window coordinates.
struct fEstSrchEx::HeadPlaces {
    QHash<QWidget*, QRect> rects;
    int height = 0;
};

fEstSrchEx::HeadPlaces fEstSrchEx::headPlaces(int scaleWidth) const {
    HeadPlaces out;
    const int W = scaleWidth;
    auto at = [&out](QWidget* w, int x, int y, QSize s) { out.rects.insert(w, QRect(QPoint(x, y), s)); };
    // The commands: search beside close, reset beside sort below them, the quick-save
    // frame below those; close 2 pixels and sort 8 pixels from the right edge.
    QWidget* close = button(QStringLiteral("pbClose"));
    QWidget* search = button(QStringLiteral("pbSearch"));
    QWidget* sort = button(QStringLiteral("pbSort"));
    QWidget* reset = button(QStringLiteral("pbReset"));
    QWidget* quick = control(QStringLiteral("frQuick"));
    // The two buttons of a row take the taller one's height.
    QSize closeSize = hinted(close), searchSize = hinted(search), sortSize = hinted(sort), resetSize = hinted(reset);
    const QSize quickSize = hinted(quick);
    closeSize.setHeight(qMax(closeSize.height(), searchSize.height()));
    searchSize.setHeight(closeSize.height());
    sortSize.setHeight(qMax(sortSize.height(), resetSize.height()));
    resetSize.setHeight(sortSize.height());
    const int closeLeft = W - closeSize.width() - kCloseRight;
    at(close, closeLeft, 0, closeSize);
    at(search, closeLeft - kGap - searchSize.width(), 0, searchSize);
    const int sortTop = closeSize.height() + kGap;
    const int sortLeft = W - sortSize.width() - kRightColumn;
    at(sort, sortLeft, sortTop, sortSize);
    at(reset, sortLeft - kGap - resetSize.width(), sortTop, resetSize);
    int commandsBottom = sortTop + sortSize.height();
    int commandsLeft = qMin(out.rects[search].left(), out.rects[reset].left());
    if (!quick->isHidden()) {
        at(quick, W - quickSize.width() - kRightColumn, commandsBottom + kGap, quickSize);
        commandsBottom += kGap + quickSize.height();
        commandsLeft = qMin(commandsLeft, out.rects[quick].left());
    }

    // The display options stand 8 pixels from the right edge, at least as wide as the
    // commands above them, so that the frames that end before it clear them too.
    QWidget* owner = control(QStringLiteral("frOwner(2)"));
    const QSize ownerHint = hinted(owner);
    const int ownerWidth = qMax(ownerHint.width(), W - kRightColumn - commandsLeft);
    const int ownerLeft = W - kRightColumn - ownerWidth;

    // First row, from the left: the kind buttons, the kind combo and the 種目 frame where
    // shown, then the 特選 frame up to the display options: its width is the options'
    // left less the 種目 frame's right edge less 16 (8 before it, 8 after it), and in
    // the parking kind, where the 種目 frame is hidden, the options' left less 16. The
    // 種目 frame is as wide as puts the 特選 frame 2790 twips from the left.
    QWidget* users = control(QStringLiteral("frUsers"));
    QWidget* kind = cob(QStringLiteral("cmbSyubetsu"))->parentWidget();
    QWidget* syumoku = control(QStringLiteral("frSyumoku"));
    QWidget* tokusen = control(QStringLiteral("frTokusen"));
    const bool kindShown = !cob(QStringLiteral("cmbSyubetsu"))->isHidden();
    int rowHeight = qMax(commandsBottom, hinted(tokusen).height());
    for (QWidget* w : {users, kind, syumoku})
        if (!w->isHidden() && (w != kind || kindShown))
            rowHeight = qMax(rowHeight, hinted(w).height());
    int x = kFrameLeft;
    for (QWidget* w : {users, kind, syumoku}) {
        if (w->isHidden() || (w == kind && !kindShown)) {
            at(w, x, 0, QSize(0, 0));
            continue;
        }
        const int wide = w == syumoku ? kTokusenLeft / TwipsPerPixel - 2 * kFrameLeft : hinted(w).width();
        at(w, x, 0, QSize(wide, rowHeight));
        x += wide + kFrameLeft;
    }
    at(tokusen, x, 0, QSize(qMax(0, ownerLeft - kFrameLeft - x), rowHeight));

    // Second row: the 特色 frame from the left up to the display options (in the counter
    // search, where they are hidden, up to their right edge), the options beside it.
    QWidget* tokusyoku = control(QStringLiteral("frTokusyoku"));
    const int second = rowHeight + kGap;
    const int secondHeight = qMax(hinted(tokusyoku).height(), ownerHint.height());
    const int tokusyokuWidth = m_showMode != 0 ? ownerLeft - 2 * kFrameLeft : ownerLeft + ownerWidth - kFrameLeft;
    at(tokusyoku, kFrameLeft, second, QSize(qMax(0, tokusyokuWidth), secondHeight));
    at(owner, ownerLeft, second, QSize(ownerWidth, secondHeight));
    out.height = second + secondHeight;
    return out;
}

void fEstSrchEx::installHeadLayout(QWidget* head) {
    // The NOT boxes and the list buttons of the check-list frames stand in the frame's
    // caption row; the list takes the frame's width.
    for (const auto& [frame, buttons, notBox] : kCaptionRows) {
        QWidget* f = control(QString::fromUtf16(frame));
        f->layout()->removeWidget(control(QString::fromUtf16(notBox)));
        for (int i = 0; i < (*buttons != 0 ? 3 : 0); ++i) {
            QWidget* b = control(QString::fromUtf16(buttons) + QStringLiteral("(%1)").arg(i));
            f->layout()->removeWidget(b);
            b->setFixedWidth(24);
        }
    }
    auto* layout = new PlacedLayout(
        head, [this](const QRect& r) { placeHead(r); }, [this] { return headSize(); });
    for (QWidget* w : head->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        layout->addWidget(w);
}

QSize fEstSrchEx::headSize() const { return QSize(0, headPlaces(width()).height); }

void fEstSrchEx::placeHead(const QRect& rect) {
    const QPoint origin = m_head->mapTo(this, QPoint(0, 0)) - rect.topLeft();
    const HeadPlaces places = headPlaces(width());
    for (auto it = places.rects.cbegin(); it != places.rects.cend(); ++it)
        it.key()->setGeometry(it.value().translated(-origin.x(), rect.top()));
    for (const auto& [frame, buttons, notBox] : kCaptionRows)
        placeListButtons(control(QString::fromUtf16(frame)), QString::fromUtf16(buttons), QString::fromUtf16(notBox));
}

// The caption row of a check-list frame: the NOT box after the caption, the three list
// buttons (where it has them) 132, 156 and 204 pixels from the frame's left (further right only where the
// NOT box needs the room). The list below spans the frame less 10 pixels at the right.
void fEstSrchEx::placeListButtons(QWidget* frame, const QString& buttons, const QString& notBox) {
    auto* box = static_cast<QGroupBox*>(frame);
    QWidget* notCheck = control(notBox);
    const QSize notSize = hinted(notCheck);
    const int notLeft = kFrameLeft + box->fontMetrics().horizontalAdvance(box->title()) + 12;
    int bandHeight = notSize.height();
    int shift = 0;
    if (!notCheck->isHidden())
        shift = qMax(0, notLeft + notSize.width() + kGap - 132);
    notCheck->setGeometry(notLeft, 0, notSize.width(), notSize.height());
    const int lefts[] = {132, 156, 204};
    for (int i = 0; i < (buttons.isEmpty() ? 0 : 3); ++i) {
        QWidget* b = control(buttons + QStringLiteral("(%1)").arg(i));
        const QSize s = hinted(b);
        b->setGeometry(lefts[i] + shift, 0, s.width(), s.height());
        bandHeight = qMax(bandHeight, s.height());
        b->raise();
    }
    notCheck->raise();
    const QMargins frameMargins = box->contentsMargins();
    box->layout()->setContentsMargins(4, qMax(4, bandHeight + 2 - frameMargins.top()), qMax(0, 10 - frameMargins.right()),
                                      4);
}
