// The design preview window.
#include "webui/preview/fPreviewPageCT.h"
#include "ui/WindowFrame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QResizeEvent>
#include <QStyle>
#include <QVBoxLayout>

#include "core/log/cLogger2.h"
#include "core/syslib/SysLib_windows.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "ui/FormIcon.h"
#include "ui/Twips.h"
#include "ui/WindowRegistry.h"
#include "webui/fPreviewPageCTRequest.h"
#include "ui/pageview/PageViews.h"

namespace {

constexpr int kDesignWidthTwips = 14760;
constexpr int kDesignHeightTwips = 9285;
constexpr int kLeastWidthPixels = 910;
constexpr int kLeastHeightPixels = 400;
constexpr int kJumpWidthTwips = 15000;
constexpr int kJumpHeightTwips = 9855;

fPreviewPageCT::SavedGeometry& saved() {
    static fPreviewPageCT::SavedGeometry geometry;
    return geometry;
}

fPreviewPageCT::ViewMaker& viewMaker() {
    static fPreviewPageCT::ViewMaker maker;
    return maker;
}

int tpp() { return TwipsPerPixel > 0 ? TwipsPerPixel : 15; }
int toPixels(int twips) { return twips / tpp(); }

} // namespace

fPreviewPageCT::fPreviewPageCT(std::unique_ptr<IPageView> view) : QWidget(nullptr), m_view(std::move(view)) {
    setObjectName(QStringLiteral("fPreviewPageCT"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("プレビュー"));
    if (!m_view)
        m_view = viewMaker() ? viewMaker()() : PreviewViews::makeDefaultPageView({.source = QStringLiteral("fPreviewPageCT")});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view->widget());
    resize(toPixels(kDesignWidthTwips), toPixels(kDesignHeightTwips));
}

// The view goes first; its widget, a child of the window, goes with the window.
fPreviewPageCT::~fPreviewPageCT() = default;

void fPreviewPageCT::registerWindow() {
    WindowRegistry::registerFactory<fPreviewPageCTRequest>(
        [](const FeatureRequest&, const fPreviewPageCTRequest& r) -> QWidget* {
            fPreviewPageCT* w = loadedOrNew();
            w->FormShow(r.Path, r.Caption, r.Restore);
            return w;
        });
}

fPreviewPageCT* fPreviewPageCT::loadedOrNew() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<fPreviewPageCT*>(w))
            return p;
    return new fPreviewPageCT;
}

void fPreviewPageCT::FormShow(const QString& path, const QString& caption, bool restore) {
    try {
        m_view->setSilent(true);
        if (restore) {
            const SavedGeometry& g = saved();
            WindowFrame::moveOuter(this, {g.Left > 0 ? toPixels(g.Left) : 0, g.Top > 0 ? toPixels(g.Top) : 0});
            resize(g.Width > 0 ? toPixels(g.Width) : width(), g.Height > 0 ? toPixels(g.Height) : height());
            setWindowState(Qt::WindowNoState);
            WindowFrame::setMaximised(this, g.State == 2);
        }
        m_view->navigate(path);
        setWindowTitle(caption + QStringLiteral("プレビュー"));
        FormIcon::set(*this);
        show();  // maximised as restored
    } catch (const AppError& e) {
        MsgBox::show(QStringLiteral("ErrNumber：") + QString::number(e.number()) + QStringLiteral("\r\nErrDescription：")
                         + e.description(),
                     MsgBox::vbOKOnly | MsgBox::vbCritical);
        Logger().WarnOut(QStringLiteral("FormShow"), e.number(), e.description(), e.source());
    }
}

int fPreviewPageCT::windowStateCode() const {
    if (windowState() & Qt::WindowMinimized)
        return 1;
    if (windowState() & Qt::WindowMaximized)
        return 2;
    return 0;
}

void fPreviewPageCT::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (windowStateCode() != 0 || windowState() & Qt::WindowFullScreen)
        return;
    // The least size and the size jumped to are the outer window's, frame included.
    const QSize frame = SysLib::WindowFrameExtra(this);
    int w = width() + frame.width();
    int h = height() + frame.height();
    if (kLeastWidthPixels * tpp() > w * tpp())
        w = toPixels(kJumpWidthTwips);
    if (kLeastHeightPixels * tpp() > h * tpp())
        h = toPixels(kJumpHeightTwips);
    if (w != width() + frame.width() || h != height() + frame.height())
        resize(w - frame.width(), h - frame.height());
}

void fPreviewPageCT::closeEvent(QCloseEvent* event) {
    SavedGeometry& g = saved();
    const int state = windowStateCode();
    if (state == 0) {
        g.Width = width() * tpp();
        g.Height = height() * tpp();
        const QPoint corner = WindowFrame::outerCorner(this);
        g.Left = corner.x() * tpp();
        g.Top = corner.y() * tpp();
    }
    g.State = state;
    QWidget::closeEvent(event);
}

fPreviewPageCT::SavedGeometry fPreviewPageCT::savedGeometry() { return saved(); }
void fPreviewPageCT::resetSavedGeometry() { saved() = SavedGeometry{}; }
void fPreviewPageCT::setViewMaker(ViewMaker maker) { viewMaker() = std::move(maker); }
