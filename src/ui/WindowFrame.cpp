#include "ui/WindowFrame.h"

#include "platform/dialogs/MessageDialog.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QPointer>
#include <QVariant>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// The message boxes of the layer below take their outer size with the frame known here
// and are centred as every window that opens centred.
[[maybe_unused]] const bool kBoxesFramed = (MessageDialog::setFrames({&WindowFrame::extra, &WindowFrame::whenFramed, &WindowFrame::centreOnScreen}), true);

// Fits the client area's least size to the outer figure on every event that can
// follow a change of the frame.
class LeastOuterSize : public QObject {
public:
    LeastOuterSize(QWidget* form, QSize outer) : QObject(form), m_form(form), m_outer(outer) {
        setObjectName(QStringLiteral("LeastOuterSize"));
        form->installEventFilter(this);
        fit();
    }
    void setOuter(QSize outer) {
        m_outer = outer;
        fit();
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_form) {
            switch (event->type()) {
            case QEvent::Show:
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::WindowStateChange:
                fit();
                break;
            default:
                break;
            }
        }
        return false;
    }

private:
    void fit() {
        // A maximised window shown by a window manager is left alone: the manager's frame
        // of that state (often without borders) is no measure of the normal window, and a
        // least size changed under a maximised window makes the manager give up the state.
        // The fit comes again when the state changes back.
        if (m_form->isVisible() && WindowFrame::hasFrames(m_form)
            && (m_form->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            return;
        // Shown but not framed yet: the usual frame stands in, and the fit is tried
        // again until the manager's frame is known and the same at two looks (the
        // framing itself raises no event, and a frame may be reported in parts).
        const QSize frame = WindowFrame::extra(m_form);
        const bool framed = WindowFrame::isFramed(m_form);
        if (m_form->isVisible() && (!framed || frame != m_lastFrame) && m_retries < kRetries) {
            ++m_retries;
            QTimer::singleShot(kRetryMs, this, [this] { fit(); });
        } else if (!m_form->isVisible()) {
            m_retries = 0;
        }
        m_lastFrame = framed ? frame : QSize(-1, -1);
        const QSize least(m_outer.width() > 0 ? std::max(1, m_outer.width() - frame.width()) : 0,
                          m_outer.height() > 0 ? std::max(1, m_outer.height() - frame.height()) : 0);
        if (m_form->minimumSize() != least)
            m_form->setMinimumSize(least);
    }
    static constexpr int kRetries = 100;  // 5 seconds
    static constexpr int kRetryMs = 50;
    QWidget* m_form;
    QSize m_outer;
    QSize m_lastFrame{-1, -1};
    int m_retries = 0;
};

// The outer size a window opens at, fitted once the manager has framed it.
class OuterOpening : public QObject {
public:
    explicit OuterOpening(QWidget* form) : QObject(form), m_form(form) {
        setObjectName(QStringLiteral("OuterOpening"));
        form->installEventFilter(this);
    }
    void apply(QSize outer, std::function<void()> then) {
        m_outer = outer;
        m_then = std::move(then);
        m_waiting = false;
        fit();
        if (m_form->isVisible())
            waitForFrame();
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_form && event->type() == QEvent::Show && !m_waiting) {
            if (untouched()) {
                waitForFrame();
            } else {  // sized otherwise before it was shown
                m_form->removeEventFilter(this);
                done();
            }
        }
        return false;
    }

private:
    // Whether the size is still the one set: a direction may also have grown to the
    // least size the window keeps.
    bool untouched() const {
        const QSize now = m_form->size();
        const auto same = [](int now, int set, int least) { return now == set || now == least; };
        return same(now.width(), m_set.width(), m_form->minimumWidth())
               && same(now.height(), m_set.height(), m_form->minimumHeight());
    }
    void fit() {
        const QSize frame = WindowFrame::extra(m_form);
        const QSize size(m_outer.width() > 0 ? std::max(1, m_outer.width() - frame.width()) : m_form->width(),
                         m_outer.height() > 0 ? std::max(1, m_outer.height() - frame.height()) : m_form->height());
        if (size != m_form->size())
            m_form->resize(size);
        m_set = m_form->size();
    }
    void waitForFrame() {
        m_waiting = true;
        // Until the manager has framed the window nobody can have resized it by hand:
        // a size it got meanwhile (the manager's answer to a window shown before it was
        // sized) gives way. Framed already, the size set holds unless it was changed.
        const bool framedBefore = WindowFrame::isFramed(m_form);
        WindowFrame::whenFramed(m_form, [self = QPointer<OuterOpening>(this), framedBefore] {
            if (!self)
                return;
            QWidget* form = self->m_form;
            if (WindowFrame::isFramed(form) && (!framedBefore || self->untouched())
                && !(form->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))) {
                self->fit();
                if (self->m_then)
                    self->m_then();
            }
            self->done();
        });
    }
    void done() {
        setObjectName(QString());  // a later resizeOuter starts afresh
        deleteLater();
    }
    QWidget* m_form;
    QSize m_outer;
    QSize m_set;
    std::function<void()> m_then;
    bool m_waiting = false;
};

// One step for a window once it is shown and the manager has framed it (at once for a shown
// window); the step object goes away after it, and a lookup by its name no longer finds it.
// A kind's constructor ends with start(), so that a step taken at once meets the whole object.
class OnceFramed : public QObject {
public:
    OnceFramed(QWidget* form, const QString& name) : QObject(form), m_form(form) { setObjectName(name); }
    void start() {
        if (m_form->isVisible())
            waitForFrame();
        else
            m_form->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_form && event->type() == QEvent::Show) {
            m_form->removeEventFilter(this);
            waitForFrame();
        }
        return false;
    }

protected:
    virtual void framed(QWidget* form) = 0;

private:
    void waitForFrame() {
        WindowFrame::whenFramed(m_form, [self = QPointer<OnceFramed>(this)] {
            if (!self)
                return;
            QWidget* form = self->m_form;
            self->setObjectName(QString());
            self->deleteLater();
            self->framed(form);
        });
    }
    QWidget* m_form;
};

// Centres a window that was centred with the usual frame again once it is shown and
// framed, with its real frame.
class CentreAgain : public OnceFramed {
public:
    explicit CentreAgain(QWidget* form) : OnceFramed(form, QStringLiteral("CentreAgain")) { start(); }

protected:
    void framed(QWidget* form) override {
        if (WindowFrame::isFramed(form) && WindowFrame::hasFrames(form)
            && !(form->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
            WindowFrame::centreOnScreen(form);
    }
};

// A fixed outer size: the client area is fixed at the figure less the frame, fitted again
// each time the shown window has been framed, then the inside is laid out again.
class FixedOuterSize : public QObject {
public:
    explicit FixedOuterSize(QWidget* form) : QObject(form), m_form(form) {
        setObjectName(QStringLiteral("FixedOuterSize"));
        form->installEventFilter(this);
    }
    void apply(QSize outer, std::function<void()> laidOut) {
        m_outer = outer;
        m_laidOut = std::move(laidOut);
        fit();
        if (m_form->isVisible())
            waitForFrame();
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_form && event->type() == QEvent::Show)
            waitForFrame();
        return false;
    }

private:
    void fit() {
        // A figure of 0 leaves the client's size of that direction as the window has it.
        const QSize frame = WindowFrame::extra(m_form);
        const QSize inner(m_outer.width() > 0 ? std::max(1, m_outer.width() - frame.width()) : m_form->width(),
                          m_outer.height() > 0 ? std::max(1, m_outer.height() - frame.height()) : m_form->height());
        if (m_outer.width() > 0 && (m_form->minimumWidth() != inner.width() || m_form->maximumWidth() != inner.width()
                                    || m_form->width() != inner.width()))
            m_form->setFixedWidth(inner.width());
        if (m_outer.height() > 0 && (m_form->minimumHeight() != inner.height()
                                     || m_form->maximumHeight() != inner.height() || m_form->height() != inner.height()))
            m_form->setFixedHeight(inner.height());
        if (m_laidOut)
            m_laidOut();
    }
    void waitForFrame() {
        WindowFrame::whenFramed(m_form, [self = QPointer<FixedOuterSize>(this)] {
            if (self && self->m_form->isVisible() && WindowFrame::hasFrames(self->m_form)
                && WindowFrame::isFramed(self->m_form))
                self->fit();
        });
    }
    QWidget* m_form;
    QSize m_outer;
    std::function<void()> m_laidOut;
};

const char* const kNormalFrame = "q5NormalFrame";
const char* const kPendingCorner = "q5PendingCorner";  // a corner asked for before the frame came
// The contents put with a guessed frame before the manager framed the window, and that guess.
const char* const kGuessedContents = "q5GuessedContents";
const char* const kGuessedFrame = "q5GuessedFrame";
const char* const kWaitingSteps = "q5FrameWaits";

QMargins reportedFrame(const QWidget* form);

// Keeps the frame of the normal window, framed now: the first one read (a manager frames
// a window's normal state alike all its life; a later look may find the frame of the
// state it leaves).
void keepNormalFrame(QWidget* form) {
    if (form->property(kNormalFrame).isValid() || !form->isVisible() || !WindowFrame::isFramed(form)
        || (form->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
        return;
    const QMargins m = reportedFrame(form);
    QRect kept;
    kept.setCoords(m.left(), m.top(), m.right(), m.bottom());
    form->setProperty(kNormalFrame, kept);
}

// A maximised state asked for before the window was framed: given once the shown window
// has been framed in its normal state.
class MaximiseWhenFramed : public OnceFramed {
public:
    explicit MaximiseWhenFramed(QWidget* form) : OnceFramed(form, QStringLiteral("MaximiseWhenFramed")) { start(); }

protected:
    void framed(QWidget* form) override {
        if (form->isVisible() && !(form->windowState() & (Qt::WindowMinimized | Qt::WindowFullScreen))) {
            keepNormalFrame(form);
            form->setWindowState(form->windowState() | Qt::WindowMaximized);
        }
    }
};

// A frame corner put with the frame the manager reported then: a manager may report a
// frame in parts while it builds it (the same room, but none of it above the contents),
// and may move the contents while it frames them. Each time the frame has stood still the
// corner is looked at again and put back with the frame reported then, until two looks
// find the frame and the corner as they were. A corner moved while the frame stayed the
// same after such a look is somebody's move, and the look ends.
class CornerKept : public QObject {
public:
    CornerKept(QWidget* form, QPoint corner, QMargins frame) : QObject(form), m_form(form) {
        setObjectName(QStringLiteral("CornerKept"));
        keep(corner, frame);
        look();
    }
    void keep(QPoint corner, QMargins frame) {
        m_corner = corner;
        m_frame = frame;
        m_same = 0;
    }

private:
    void look() {
        WindowFrame::whenFramed(m_form, [self = QPointer<CornerKept>(this)] {
            if (self)
                self->framed();
        });
    }
    void framed() {
        const bool normal = m_form->isVisible() && WindowFrame::isFramed(m_form)
                            && !(m_form->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
        if (!normal || ++m_looks > kMostLooks) {
            finish();
            return;
        }
        const QMargins now = reportedFrame(m_form);
        const QPoint corner = WindowFrame::outerCorner(m_form);
        if (corner != m_corner) {
            if (now == m_frame && m_same > 0) {  // moved by somebody once the frame had settled
                finish();
                return;
            }
            m_form->setGeometry(QRect(m_corner + QPoint(now.left(), now.top()), m_form->size()));
            m_same = 0;
        } else if (now != m_frame) {
            m_same = 0;
        } else if (++m_same >= 2) {
            finish();
            return;
        }
        m_frame = now;
        look();
    }
    void finish() {
        setObjectName(QString());
        deleteLater();
    }
    static constexpr int kMostLooks = 10;
    QWidget* m_form;
    QPoint m_corner;
    QMargins m_frame;
    int m_same = 0;
    int m_looks = 0;
};

MaximiseWhenFramed* pendingMaximise(const QWidget* form) {
    return form->findChild<MaximiseWhenFramed*>(QStringLiteral("MaximiseWhenFramed"), Qt::FindDirectChildrenOnly);
}

} // namespace

namespace {

// The frame the platform reports now. The window's own answer (QWindow) is read again
// whenever the manager changes the frame; the widget's frameGeometry() may still hold
// one read while the manager was building it.
QMargins reportedFrame(const QWidget* form) {
    const QWindow* window = form->windowHandle();
    return window ? window->frameMargins() : QMargins();
}

} // namespace

namespace WindowFrame {

QSize extra(const QWidget* form) {
    if (isFramed(form)) {
        const QMargins m = reportedFrame(form);
        return {std::max(0, m.left() + m.right()), std::max(0, m.top() + m.bottom())};
    }
    if (!hasFrames(form))
        return {0, 0};
    return {kUsualWidth, kUsualHeight};
}

bool hasFrames(const QWidget* form) {
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal")
           && !form->windowFlags().testFlag(Qt::FramelessWindowHint);
}

bool isFramed(const QWidget* form) {
    if (!form->isVisible())
        return false;
    if (!hasFrames(form))
        return true;
    // A frame with a negative side is the manager's frame window before it has been
    // sized (1 x 1 pixels at first).
    const QMargins m = reportedFrame(form);
    return !m.isNull() && m.left() >= 0 && m.top() >= 0 && m.right() >= 0 && m.bottom() >= 0;
}

void whenFramed(QWidget* form, std::function<void()> step) {
    // The manager may report its frame in parts (the title bar before the borders, or
    // the same room at the bottom first): the frame counts as known once two looks 50 ms
    // apart find the same sides. The window counts its steps still waiting
    // (kWaitingSteps), for whoever waits for its layout.
    struct Wait {
        static void attempt(QPointer<QWidget> form, std::function<void()> step, int left, QMargins seen) {
            if (!form)
                return;
            const bool framed = isFramed(form);
            const QMargins now = framed ? reportedFrame(form) : QMargins(-1, -1, -1, -1);
            if ((framed && (now == seen || !hasFrames(form))) || !form->isVisible() || left <= 0) {
                form->setProperty(kWaitingSteps, std::max(0, form->property(kWaitingSteps).toInt() - 1));
                step();
                return;
            }
            QTimer::singleShot(50, form, [form, step = std::move(step), left, now]() mutable {
                attempt(form, std::move(step), left - 1, now);
            });
        }
    };
    if (form)
        form->setProperty(kWaitingSteps, form->property(kWaitingSteps).toInt() + 1);
    Wait::attempt(form, std::move(step), 100, QMargins(-1, -1, -1, -1));
}

void setLeastOuterSize(QWidget* form, int width, int height) {
    if (auto* kept = form->findChild<LeastOuterSize*>(QStringLiteral("LeastOuterSize"), Qt::FindDirectChildrenOnly)) {
        kept->setOuter({width, height});
        return;
    }
    new LeastOuterSize(form, {width, height});
}

void resizeOuter(QWidget* form, int width, int height, std::function<void()> then) {
    auto* opening = form->findChild<OuterOpening*>(QStringLiteral("OuterOpening"), Qt::FindDirectChildrenOnly);
    if (opening == nullptr)
        opening = new OuterOpening(form);
    opening->apply({width, height}, std::move(then));
}

void resizeKept(QWidget* form, QSize size, std::function<void()> then) {
    if (form == nullptr)
        return;
    form->resize(size);
    if (!form->isVisible() || !hasFrames(form) || isFramed(form))
        return;
    whenFramed(form, [form = QPointer<QWidget>(form), kept = form->size(), then = std::move(then)] {
        if (form && isFramed(form) && form->size() != kept
            && !(form->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))) {
            form->resize(kept);
            if (then)
                then();
        }
    });
}

void setFixedOuterSize(QWidget* form, int width, int height, std::function<void()> laidOut) {
    auto* fixed = form->findChild<FixedOuterSize*>(QStringLiteral("FixedOuterSize"), Qt::FindDirectChildrenOnly);
    if (fixed == nullptr)
        fixed = new FixedOuterSize(form);
    fixed->apply({width, height}, std::move(laidOut));
}

QPoint outerCorner(const QWidget* form) {
    if (form == nullptr)
        return {};
    if (hasFrames(form) && !isFramed(form)) {
        // Contents put with a guessed frame (and not moved since): the corner that guess
        // gives. QWidget::pos() counts no frame for a window never shown, and the frame of its
        // last showing for one shown before.
        const QVariant contents = form->property(kGuessedContents);
        if (contents.isValid() && contents.toRect().topLeft() == form->geometry().topLeft()) {
            const QMargins guess = form->property(kGuessedFrame).value<QMargins>();
            return contents.toRect().topLeft() - QPoint(guess.left(), guess.top());
        }
    }
    const QWindow* window = form->windowHandle();
    if (window == nullptr || !isFramed(form) || !hasFrames(form))
        return form->pos();
    const QMargins m = reportedFrame(form);
    return form->geometry().topLeft() - QPoint(m.left(), m.top());
}

void placeContents(QWidget* form, const QRect& contents, QMargins guess) {
    if (form == nullptr)
        return;
    form->setProperty(kPendingCorner, QVariant());
    if (contents != form->geometry())
        form->setGeometry(contents);
    if (hasFrames(form) && !isFramed(form)) {
        form->setProperty(kGuessedContents, form->geometry());
        form->setProperty(kGuessedFrame, QVariant::fromValue(guess));
    } else {
        form->setProperty(kGuessedContents, QVariant());
        form->setProperty(kGuessedFrame, QVariant());
    }
}

void moveOuter(QWidget* form, QPoint corner) {
    if (form == nullptr)
        return;
    form->setProperty(kGuessedContents, QVariant());
    form->setProperty(kGuessedFrame, QVariant());
    if (!hasFrames(form) || !isFramed(form)) {
        form->move(corner);
        // Hidden, move() places the frame's corner at the showing. Shown and not framed
        // yet, it places the contents there (Qt knows no frame yet): the frame's corner is
        // put once the manager has framed the window, at the corner asked for last.
        if (form->isVisible() && hasFrames(form)) {
            const bool waiting = form->property(kPendingCorner).isValid();
            form->setProperty(kPendingCorner, corner);
            if (!waiting)
                whenFramed(form, [form = QPointer<QWidget>(form)] {
                    // Gone, or placed since the frame came (a later moveOuter has put its corner).
                    if (!form || !form->property(kPendingCorner).isValid())
                        return;
                    const QPoint pending = form->property(kPendingCorner).toPoint();
                    form->setProperty(kPendingCorner, QVariant());
                    if (form->isVisible() && isFramed(form)
                        && !(form->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
                        moveOuter(form, pending);
                });
        }
        return;
    }
    form->setProperty(kPendingCorner, QVariant());
    const QMargins m = reportedFrame(form);
    form->setGeometry(QRect(corner + QPoint(m.left(), m.top()), form->size()));
    if (auto* kept = form->findChild<CornerKept*>(QStringLiteral("CornerKept"), Qt::FindDirectChildrenOnly))
        kept->keep(corner, m);
    else
        new CornerKept(form, corner, m);
}

QMargins normalFrame(const QWidget* form) {
    const QRect kept = form ? form->property(kNormalFrame).toRect() : QRect();
    return form && form->property(kNormalFrame).isValid() ? QMargins(kept.left(), kept.top(), kept.right(), kept.bottom())
                                                          : QMargins();
}

void takeNormalFrame(QWidget* form) {
    whenFramed(form, [form = QPointer<QWidget>(form)] {
        if (form)
            keepNormalFrame(form);
    });
}

void setMaximised(QWidget* form, bool maximised) {
    if (form == nullptr)
        return;
    MaximiseWhenFramed* pending = pendingMaximise(form);
    const Qt::WindowStates others = form->windowState() & ~Qt::WindowMaximized;
    if (!maximised || !hasFrames(form) || isFramed(form)) {
        delete pending;
        form->setWindowState(maximised ? (others | Qt::WindowMaximized) : others);
        return;
    }
    form->setWindowState(others);
    if (pending == nullptr)
        new MaximiseWhenFramed(form);
}

bool isMaximisedOrPending(const QWidget* form) {
    return form != nullptr && (form->isMaximized() || pendingMaximise(form) != nullptr);
}

void centreOnScreen(QWidget* form) {
    // The whole screen, as the windows' rule reads ((screen width - window width) / 2):
    // a panel of the desktop does not move the centre.
    QRect area;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->geometry();
    if (form == nullptr || area.isEmpty())
        return;
    if (!form->testAttribute(Qt::WA_Resized))
        form->adjustSize();  // the size the window will show at
    const QSize size = form->size() + extra(form);
    moveOuter(form, {area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2});
    if (hasFrames(form) && !isFramed(form)
        && !form->findChild<CentreAgain*>(QStringLiteral("CentreAgain"), Qt::FindDirectChildrenOnly))
        new CentreAgain(form);
}

} // namespace WindowFrame
