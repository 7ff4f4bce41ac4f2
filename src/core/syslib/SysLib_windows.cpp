#include "core/syslib/SysLib_windows.h"
#include "ui/WindowFrame.h"

#include "ui/Twips.h"
#include "core/config/WindowPlacement.h"

#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace SysLib {

namespace {

int toPixels(std::int32_t twips) { return int(std::lround(double(twips) / TwipsPerPixel)); }
std::int32_t toTwips(int pixels) { return std::int32_t(pixels) * TwipsPerPixel; }

bool validEntry(QWidget* form, int entry) { return form && entry >= 0 && entry < kWindowStateCount; }

constexpr int kFrameWidth = WindowFrame::kUsualWidth;
constexpr int kFrameHeight = WindowFrame::kUsualHeight;

// The room a restored corner may stand beyond the free area's left and top edges.
const char* const kOverhang = "q5PlacementOverhang";

QRect& areaOverride() {
    static QRect area;
    return area;
}

} // namespace

QSize WindowFrameExtra(const QWidget* form) { return WindowFrame::extra(form); }

void RestoreWindowPlacement(QWidget* form, int entry, PlacementRule rule, PlacementKeep keep, int minWidthPixels,
                            int minHeightPixels) {
    if (!validEntry(form, entry))
        return;
    ApplyWindowPlacement(form, WindowStateTable[entry], rule, keep, minWidthPixels, minHeightPixels);
}

void ApplyWindowPlacement(QWidget* form, const WindowPlacement& p, PlacementRule rule, PlacementKeep keep,
                          int minWidthPixels, int minHeightPixels) {
    if (form == nullptr)
        return;
    // Rule B keeps the window's own corner where the entry gives none.
    const QPoint now = WindowFrame::outerCorner(form);
    int left = now.x();
    int top = now.y();
    if (rule == PlacementRule::A) {
        left = toPixels(p.Left > 0 ? p.Left : 0);
        top = toPixels(p.Top > 0 ? p.Top : 0);
    } else {
        if (p.Left >= -299)
            left = toPixels(p.Left);
        if (p.Top >= -299)
            top = toPixels(p.Top);
    }
    // A shown window is placed at the corner below, with the frame as the manager has it
    // then: a move now would count the frame Qt read before.
    if (!form->isVisible())
        form->move(left, top);
    else
        form->setAttribute(Qt::WA_Moved);
    // Rule B takes a corner a little off the left or top edge of the screen (down to -299
    // twips): the window is kept there, not pushed inside.
    const QPoint overhang(rule == PlacementRule::B && p.Left >= -299 ? std::max(0, -left) : 0,
                          rule == PlacementRule::B && p.Top >= -299 ? std::max(0, -top) : 0);
    form->setProperty(kOverhang, overhang.isNull() ? QVariant() : QVariant(overhang));

    if (keep == PlacementKeep::All) {
        int width = form->width();
        int height = form->height();
        int outerWidth = 0;
        int outerHeight = 0;
        if (rule == PlacementRule::A) {
            // The least size is the outer one (frame included), the stored size the
            // client area's: a stored size within the least one opens at the least
            // outer size.
            const QSize frame = WindowFrame::extra(form);
            const auto take = [](std::int32_t stored, int least, int frame, int& outer) {
                if (least > 0 && stored + toTwips(frame) <= toTwips(least)) {
                    outer = least;
                    return least - frame;
                }
                return toPixels(stored > 0 ? stored : 0);
            };
            width = take(p.Width, minWidthPixels, frame.width(), outerWidth);
            height = take(p.Height, minHeightPixels, frame.height(), outerHeight);
        } else {
            if (p.Width > 0)
                width = toPixels(p.Width);
            if (p.Height > 0)
                height = toPixels(p.Height);
        }
        WindowFrame::resizeKept(form, QSize(qMax(1, width), qMax(1, height)), [form = QPointer<QWidget>(form)] {
            if (form)
                KeepOnScreen(form);
        });
        if (outerWidth > 0 || outerHeight > 0)
            WindowFrame::resizeOuter(form, outerWidth, outerHeight, [form = QPointer<QWidget>(form)] {
                if (form)
                    KeepOnScreen(form);
            });
    }

    if (keep != PlacementKeep::Position)
        form->setWindowState(form->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    KeepOnScreenAt(form, {left, top});
    // Maximised last, over the normal place just laid out (once framed, where windows
    // have frames).
    if (keep != PlacementKeep::Position && p.State == 2)
        WindowFrame::setMaximised(form, true);
}

void SaveWindowPlacement(QWidget* form, int entry, PlacementRule rule, PlacementKeep keep) {
    if (!validEntry(form, entry))
        return;
    TakeWindowPlacement(form, WindowStateTable[entry], rule, keep);
}

void TakeWindowPlacement(const QWidget* form, WindowPlacement& p, PlacementRule rule, PlacementKeep keep) {
    if (form == nullptr)
        return;
    const Qt::WindowStates states = form->windowState();
    const std::int32_t state = states.testFlag(Qt::WindowMinimized)    ? 1
                               : WindowFrame::isMaximisedOrPending(form) ? 2
                                                                         : 0;
    if (state == 0) {
        const QPoint corner = WindowFrame::outerCorner(form);
        const std::int32_t left = toTwips(corner.x());
        const std::int32_t top = toTwips(corner.y());
        const std::int32_t width = toTwips(form->width());
        const std::int32_t height = toTwips(form->height());
        if (rule == PlacementRule::A || left > -300)
            p.Left = left;
        if (rule == PlacementRule::A || top > -300)
            p.Top = top;
        if (keep == PlacementKeep::All) {
            if (rule == PlacementRule::A || width > 0)
                p.Width = width;
            if (rule == PlacementRule::A || height > 0)
                p.Height = height;
        }
    }
    if (keep != PlacementKeep::Position)
        p.State = state;
}

void RestoreWindowPos(QWidget* form, int entry, int minWidthPixels, int minHeightPixels) {
    RestoreWindowPlacement(form, entry, PlacementRule::A, PlacementKeep::All, minWidthPixels, minHeightPixels);
}

void SaveWindowPos(QWidget* form, int entry) {
    SaveWindowPlacement(form, entry, PlacementRule::A, PlacementKeep::All);
}

QSize FirstOpeningSize(QSize wanted, QSize least, const QRect& available) {
    int width = wanted.width();
    int height = wanted.height();
    if (available.isValid()) {
        width = std::min(width, available.width() - kFrameWidth);
        height = std::min(height, available.height() - kFrameHeight);
    }
    return {std::max(width, least.width()), std::max(height, least.height())};
}

bool PlacementHasNoSize(int entry) {
    if (entry < 0 || entry >= kWindowStateCount)
        return true;
    const WindowPlacement& p = WindowStateTable[entry];
    return p.Width <= toTwips(500) && p.Height <= toTwips(350);
}

QRect AvailableScreenArea(const QWidget* form) {
    if (!areaOverride().isEmpty())
        return areaOverride();
    const QScreen* screen = nullptr;
    if (form != nullptr) {
        screen = QGuiApplication::screenAt(form->frameGeometry().center());
        if (screen == nullptr)
            screen = form->screen();
    }
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

void SetAvailableScreenAreaOverride(const QRect& area) { areaOverride() = area; }

void CentreOnScreen(QWidget* form) { WindowFrame::centreOnScreen(form); }

QRect PlaceInArea(const QRect& stored, const QSize& least, const QMargins& frame, const QRect& area, QPoint overhang) {
    if (area.isEmpty())
        return {stored.topLeft() + QPoint(frame.left(), frame.top()), stored.size()};
    const int frameWidth = frame.left() + frame.right();
    const int frameHeight = frame.top() + frame.bottom();
    const int width = std::max(std::min(stored.width(), area.width() - frameWidth), least.width());
    const int height = std::max(std::min(stored.height(), area.height() - frameHeight), least.height());
    // The right and bottom edges first, then the left and top ones, so that a window
    // larger than the area keeps its title bar and left edge on the screen.
    int left = std::min(stored.x(), area.x() + area.width() - (width + frameWidth));
    int top = std::min(stored.y(), area.y() + area.height() - (height + frameHeight));
    left = std::max(left, area.x() - std::max(0, overhang.x()));
    top = std::max(top, area.y() - std::max(0, overhang.y()));
    return {left + frame.left(), top + frame.top(), width, height};
}

namespace {

// While the window manager has not framed a window yet, KeepOnScreen remembers the
// frame corner it meant and the contents' rectangle it set, and places the window
// again with the real frame once it is known. A window placed while it was already
// shown is placed by the manager meanwhile: that place gives way to the meant corner
// (nobody can have moved it by hand before it was framed).
const char* const kMeantCorner = "q5PlacementCorner";
const char* const kPlacedContents = "q5PlacementContents";
const char* const kMeantWhileShown = "q5PlacementWhileShown";
const char* const kWatched = "q5PlacementWatched";

bool frameless(const QWidget* form) {
    return form->windowFlags().testFlag(Qt::FramelessWindowHint) || form->windowType() == Qt::Popup
           || form->windowType() == Qt::ToolTip || form->windowType() == Qt::SplashScreen;
}

// The frame the window manager gave the window; false while it has given none.
bool realFrame(const QWidget* form, QMargins& frame) {
    // (WindowFrame reads the frame the window reports now, not a frame window being built)
    if (!WindowFrame::isFramed(form) || form->windowHandle() == nullptr)
        return false;
    frame = form->windowHandle()->frameMargins();
    return !frame.isNull();
}

// Places the window's frame corner at corner, kept inside the available area with the
// frame the manager gave (a usual one before it has framed the window, which is then
// watched and placed again). A corner meant (a stored or centred place, not where the
// window stands) is kept while the manager may still finish the frame.
void placeCorner(QWidget* form, QPoint corner, const QRect& area, bool meant);

// Watches a window placed with a guessed frame until the manager has framed it, then
// places it again at the corner meant once the frame has settled: a manager may report a
// frame in parts while it builds it (a first look can find one without its title bar).
class FrameWatch : public QObject {
public:
    explicit FrameWatch(QWidget* form) : QObject(form), m_form(form) {
        form->setProperty(kWatched, true);
        form->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_form)
            return false;
        switch (event->type()) {
        case QEvent::Hide:
            done();
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Paint:
        case QEvent::WindowActivate: {
            // Placed after the event (never while the window paints itself), once the
            // frame has stood still.
            QMargins frame;
            if (realFrame(m_form, frame)) {
                m_form->removeEventFilter(this);
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        WindowFrame::whenFramed(m_form, [self = QPointer<FrameWatch>(this)] {
                            if (!self)
                                return;
                            QWidget* form = self->m_form;
                            self->done();
                            if (form->isVisible())
                                KeepOnScreen(form);
                        });
                    },
                    Qt::QueuedConnection);
            }
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    void done() {
        m_form->removeEventFilter(this);
        m_form->setProperty(kWatched, QVariant());
        deleteLater();
    }
    QWidget* m_form;
};

// A window placed before it was framed and shown maximised: its normal frame is known only
// once it is normal again, and the corner meant for that state is placed then.
class NormalAgain : public QObject {
public:
    explicit NormalAgain(QWidget* form) : QObject(form), m_form(form) {
        setObjectName(QStringLiteral("NormalAgain"));
        form->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_form && event->type() == QEvent::WindowStateChange
            && !(m_form->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))) {
            m_form->removeEventFilter(this);
            deleteLater();
            // The manager frames the normal window after the change: placed once it has.
            // Nobody can have moved it while it was maximised: the meant corner holds. The
            // look waits for the normal geometry the change brings.
            QTimer::singleShot(0, m_form, [form = QPointer<QWidget>(m_form)] {
                WindowFrame::whenFramed(form, [form] {
                    if (!form || (form->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
                        return;
                    const QVariant meant = form->property(kMeantCorner);
                    form->setProperty(kPlacedContents, QVariant());
                    form->setProperty(kMeantCorner, QVariant());
                    form->setProperty(kMeantWhileShown, QVariant());
                    if (meant.isValid() && WindowFrame::isFramed(form))
                        WindowFrame::moveOuter(form, meant.toPoint());
                    KeepOnScreen(form);
                });
            });
        }
        return false;
    }

private:
    QWidget* m_form;
};

} // namespace

namespace {

void placeCorner(QWidget* form, QPoint corner, const QRect& area, bool meant) {
    // Without a frame yet: a usual one (none on the offscreen platform, whose frame
    // comes only with the showing), placed again once the real one is known.
    QMargins frame(0, 0, 0, 0);
    const bool estimated = !realFrame(form, frame) && !frameless(form);
    if (estimated && QGuiApplication::platformName() != QLatin1String("offscreen"))
        frame = QMargins(kFrameWidth / 2, kFrameHeight - kFrameWidth / 2, kFrameWidth / 2, kFrameWidth / 2);
    QRect stored(corner, form->size());
    if (!form->testAttribute(Qt::WA_Moved) && !form->isVisible())
        stored.moveTopLeft(area.center() - QPoint((stored.width() + frame.left() + frame.right()) / 2,
                                                  (stored.height() + frame.top() + frame.bottom()) / 2));
    // A corner kept off the top edge keeps at least half the title bar on the screen.
    QPoint overhang = form->property(kOverhang).toPoint();
    if (!overhang.isNull()) {
        const int titleBar = frame.top() > 0 ? frame.top() : frameless(form) ? 0 : kFrameHeight - kFrameWidth / 2;
        overhang.setY(std::min(overhang.y(), titleBar / 2));
    }
    const QRect contents = PlaceInArea(stored, form->minimumSize(), frame, area, overhang);
    const QPoint placedCorner = contents.topLeft() - QPoint(frame.left(), frame.top());
    if (meant && !estimated && form->isVisible() && WindowFrame::hasFrames(form)) {
        if (contents.size() != form->size())
            form->resize(contents.size());
        WindowFrame::moveOuter(form, placedCorner);
    } else if (estimated) {
        WindowFrame::placeContents(form, contents, frame);
    } else if (contents != form->geometry()) {
        form->setGeometry(contents);
    }
    if (estimated) {
        form->setProperty(kMeantCorner, placedCorner);
        form->setProperty(kPlacedContents, form->geometry());
        form->setProperty(kMeantWhileShown, form->isVisible() ? QVariant(true) : QVariant());
        if (!form->property(kWatched).toBool())
            new FrameWatch(form);
    }
}

// A maximised window keeps its place for the normal state (placed once it is normal again).
bool keptMaximised(QWidget* form) {
    if (!form->isVisible() || !(form->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return false;
    if (form->property(kMeantCorner).isValid() && WindowFrame::hasFrames(form)
        && !form->findChild<NormalAgain*>(QStringLiteral("NormalAgain"), Qt::FindDirectChildrenOnly))
        new NormalAgain(form);
    return true;
}

void placeAt(QWidget* form, QPoint corner, bool meant) {
    form->setProperty(kPlacedContents, QVariant());
    form->setProperty(kMeantCorner, QVariant());
    form->setProperty(kMeantWhileShown, QVariant());
    const QRect area = AvailableScreenArea(form);
    if (!area.isEmpty())
        placeCorner(form, corner, area, meant);
}

} // namespace

// A place given by the program (a stored or default corner): kept as meant, whatever the
// manager has framed meanwhile.
void KeepOnScreenAt(QWidget* form, QPoint corner) {
    if (form == nullptr || !form->isWindow() || keptMaximised(form))
        return;
    placeAt(form, corner, true);
}

void KeepOnScreen(QWidget* form) {
    if (form == nullptr || !form->isWindow() || keptMaximised(form))
        return;
    // The frame corner as it stands (with the frame reported now), or the one meant before
    // the window was framed while nobody has moved the window since.
    QPoint corner = WindowFrame::outerCorner(form);
    const QVariant placed = form->property(kPlacedContents);
    QMargins known;
    const bool framedSince = form->property(kMeantWhileShown).toBool() && realFrame(form, known);
    // Sized since (a window that fits its size to its contents or page after the restore)
    // is no move: only a place of the contents other than the one set is.
    const bool meant = placed.isValid() && (placed.toRect().topLeft() == form->geometry().topLeft() || framedSince);
    if (meant)
        corner = form->property(kMeantCorner).toPoint();
    placeAt(form, corner, meant);
}

} // namespace SysLib

