#include "ui/WindowFrame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {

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
        // Shown but not framed yet: the usual frame stands in, and the fit is tried
        // again until the manager's frame is known (the framing itself raises no event).
        if (m_form->isVisible() && !WindowFrame::isFramed(m_form) && m_retries < kRetries) {
            ++m_retries;
            QTimer::singleShot(kRetryMs, this, [this] { fit(); });
        } else if (!m_form->isVisible()) {
            m_retries = 0;
        }
        const QSize frame = WindowFrame::extra(m_form);
        const QSize least(m_outer.width() > 0 ? std::max(1, m_outer.width() - frame.width()) : 0,
                          m_outer.height() > 0 ? std::max(1, m_outer.height() - frame.height()) : 0);
        if (m_form->minimumSize() != least)
            m_form->setMinimumSize(least);
    }
    static constexpr int kRetries = 100;  // 5 seconds
    static constexpr int kRetryMs = 50;
    QWidget* m_form;
    QSize m_outer;
    int m_retries = 0;
};

} // namespace

namespace WindowFrame {

QSize extra(const QWidget* form) {
    if (isFramed(form)) {
        const QSize extra = form->frameGeometry().size() - form->size();
        return {std::max(0, extra.width()), std::max(0, extra.height())};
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
    return form->isVisible() && (form->frameGeometry().size() != form->size() || !hasFrames(form));
}

void whenFramed(QWidget* form, std::function<void()> step) {
    struct Wait {
        static void attempt(QPointer<QWidget> form, std::function<void()> step, int left) {
            if (!form)
                return;
            if (isFramed(form) || !form->isVisible() || left <= 0) {
                step();
                return;
            }
            QTimer::singleShot(50, form, [form, step = std::move(step), left]() mutable {
                attempt(form, std::move(step), left - 1);
            });
        }
    };
    Wait::attempt(form, std::move(step), 100);
}

void setLeastOuterSize(QWidget* form, int width, int height) {
    if (auto* kept = form->findChild<LeastOuterSize*>(QStringLiteral("LeastOuterSize"), Qt::FindDirectChildrenOnly)) {
        kept->setOuter({width, height});
        return;
    }
    new LeastOuterSize(form, {width, height});
}

} // namespace WindowFrame
