// fAdvView: the window, its load and unload, and the factory.
#include "flyer/fAdvView.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/config/SettingsPaths.h"
#include "core/log/ErrorInfo.h"
#include "core/syslib/SysLib_windows.h"
#include "flyer/AdvValueText.h"
#include "flyer/fAdvViewRequest.h"
#include "platform/dialogs/MessageService.h"
#include "platform/print/PageDocument.h"
#include "platform/print/PrintPreview.h"
#include "sheet/DrawScratch.h"
#include "ui/FormIcon.h"
#include "ui/ToolBar.h"
#include "ui/WindowFrame.h"
#include "ui/WindowRegistry.h"

namespace {

// Builds the preview window, fills it from a request and winds it up once at closing. The factory
// passes the request's values in, reads the appearance, draws the page and hands the window back
// only for a preview. The constructor builds the controls before Form_Load restores the placement,
// and both are done before any page is drawn. At closing, closeEvent runs Form_Unload and the
// destructor is the fallback; m_unloaded keeps that to a single run, and m_parameterChanged
// decides whether the user is asked to save.
constexpr int kPlacement = 22;   // this window's entry of the window-state table
const QString kDefaultFace = QStringLiteral("ＭＳ Ｐゴシック");

} // namespace

void fAdvView::registerWindow() {
    WindowRegistry::registerFactory<fAdvViewRequest>([](const FeatureRequest& from, const fAdvViewRequest& r) -> QWidget* {
        auto* view = new fAdvView(from.menu);
        view->setImage2_1(r.Image2_1);
        view->setImage2_2(r.Image2_2);
        view->setImage4_1(r.Image4_1);
        view->setImage4_2(r.Image4_2);
        view->setImage9(r.Image9);
        view->setAdvMode(r.AdvMode);
        view->setAdvTemplate(r.AdvTemplate);
        // Document_Print can close the window, and WA_DeleteOnClose then destroys it. From here on
        // the raw pointer may be used only after this guard has been tested.
        QPointer<fAdvView> alive(view);
        try {
            view->ReadParameter();
            view->Document_Print(r.FrameType, r.CategoryType, r.Contents, r.TitleCaption, r.DeadlineDate, r.PrintDate,
                                 r.PrintType, r.ViewFlg);
        } catch (const AppError& e) {
            // The page is not printed; a preview stays open for another try.
            showError(e, {.title = QStringLiteral("エラー情報"), .procedure = QStringLiteral("fAdvView.Document_Print")});
            // A failed print has no window to leave open, so it is closed here. A failed preview
            // is shown and falls through to the return of the view below.
            if (alive && r.PrintType == 0) {
                view->close();
                return nullptr;
            }
            if (alive)
                view->show();
        }
        if (r.PrintType == 0 || !alive)
            return nullptr;   // printed and closed
        return view;
    });
}

fAdvView::fAdvView(QWidget* printScreen) : QWidget(nullptr), m_printScreen(printScreen) {
    setObjectName(QStringLiteral("fAdvView"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("印刷プレビュー"));
    FormIcon::set(*this);
    buildControls();
    Form_Load();
}

// Covers a window that is deleted without a close event: the band copy, the placement, the
// database and the print screen are still dealt with.
fAdvView::~fAdvView() {
    if (!m_unloaded)
        Form_Unload();
}

void fAdvView::buildControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_toolBar = new ToolBar(QStringLiteral("atbMenu"), this);
    buildToolbar();
    layout->setMenuBar(m_toolBar->menuBar());
    layout->addWidget(m_toolBar->band());
    m_document = new PageDocument(this);
    m_printer = new PageDocument(this);
    m_printer->setObjectName(QStringLiteral("VSPrinter"));
    // This document's font name is the default face that ReadParameter hands to
    // AdvParameter::read, so it has to be set before the appearance is read.
    m_printer->setFontName(kDefaultFace);
    m_printer->setFontSize(9);
    m_preview = new PrintPreview(this);
    m_preview->setObjectName(QStringLiteral("VsPreview"));
    m_preview->setDocument(m_document);
    layout->addWidget(m_preview, 1);
    WindowFrame::setLeastOuterSize(this, 440, 400);  // the window with its frame
}

void fAdvView::Form_Load() {
    // Only remembered here: the constructor runs before Document_Print, so the page's orientation
    // is not known yet. SizeFirstOpeningToThePage uses the flag later.
    m_firstOpening = SysLib::PlacementHasNoSize(kPlacement);
    // Entry, rule and keep value must stay the same as in the save in Form_Unload, or the window
    // would not come back as it was stored.
    SysLib::RestoreWindowPlacement(this, kPlacement, SysLib::PlacementRule::B, SysLib::PlacementKeep::All);
}

void fAdvView::SizeFirstOpeningToThePage() {
    if (!m_firstOpening)
        return;
    // Cleared before resizing, so a later call leaves the size the user has chosen alone.
    m_firstOpening = false;
    // The whole A4 page at a readable size, shaped as the page, as far as the screen has room.
    const bool landscape = m_document->orientation() == QPageLayout::Landscape;
    // The 440 x 400 is the least outer size set in buildControls; change the two together.
    resize(SysLib::FirstOpeningSize(landscape ? QSize(1200, 950) : QSize(900, 1150), QSize(440, 400),
                                    SysLib::AvailableScreenArea(this)));
}

// An unknown ID counts as not visible. The answer is the action's own flag, so it does not depend
// on the window being on screen.
bool fAdvView::ToolVisible(const QString& id) const {
    const QAction* tool = m_toolBar->tool(id);
    return tool != nullptr && tool->isVisible();
}

void fAdvView::hideTools(const QStringList& ids) {
    for (const QString& id : ids)
        m_toolBar->setVisible(id, false);
}

void fAdvView::ReadParameter() {
    m_parameter = AdvParameter::read(SettingsPaths::systemFile(QStringLiteral("SysInf.ini")), m_printer->fontName());
}

// Reports a failed write to the user itself; the caller gets only the result.
bool fAdvView::WriteParameter() {
    if (m_parameter.write(SettingsPaths::systemFile(QStringLiteral("SysInf.ini"))))
        return true;
    MsgBox::show(QStringLiteral("色・フォントの設定を保存できませんでした。"), MsgBox::vbExclamation, QStringLiteral("エラー情報"), this);
    return false;
}

QString fAdvView::TikuNengetsu_Conv(const QString& wareki) {
    return AdvValueText::TikuNengetsu_Conv(wareki);
}

// The unload comes first, while the window still exists with its size and position. It offers no
// way to cancel: either answer to the save question lets the window close.
void fAdvView::closeEvent(QCloseEvent* event) {
    if (!m_unloaded)
        Form_Unload();
    QWidget::closeEvent(event);
}

void fAdvView::Form_Unload() {
    // Set before anything else, because the message box below runs an event loop and a second
    // close event could arrive while it is open.
    m_unloaded = true;
    if (m_parameterChanged) {
        if (MsgBox::show(QStringLiteral("色またはフォントが変更されています。保存しますか？"), MsgBox::vbYesNo | MsgBox::vbQuestion,
                         QStringLiteral("チラシ表示"), this) == MsgBox::vbYes) {
            WriteParameter();
        } else if (!m_bandFile.isEmpty()) {
            // Undoes this preview's band edits: the copy goes back in one step.
            DrawScratch::restoreBand(m_bandFile);
        }
    }
    m_parameterChanged = false;
    // Has to follow the question above, since a No still needs the copy in order to restore it.
    if (!m_bandFile.isEmpty())
        DrawScratch::discard(m_bandFile);   // this process's copy is of no use once closed
    SysLib::SaveWindowPlacement(this, kPlacement, SysLib::PlacementRule::B, SysLib::PlacementKeep::All);
    m_db.close();
    // The pointer is a QPointer, so a print screen destroyed in the meantime reads as null and is
    // skipped.
    if (m_printScreen)
        m_printScreen->show();
}
