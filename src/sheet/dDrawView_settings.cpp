// Saving the sheet settings, the colour and save-as dialogs, and the zoom of the view.
#include "sheet/dDrawView.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>

#include "core/config/cImageObject.h"
#include "core/dialogs/cChooseColor.h"
#include "core/log/mLogData.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/print/PageDocument.h"
#include "platform/print/PrintPreview.h"
#include "platform/vb/AppError.h"
#include "sheet/DrawDocSettings.h"
#include "sheet/DrawScratch.h"
#include "ui/ToolBar.h"

// The document's settings and the two image choices are written in one try block, so an error in
// either skips the log entry. The scratch data is discarded on both ways out.
void dDrawView::SaveSettings() {
    if (m_doc) {
        try {
            DrawDocSettings::Save(*m_doc, {m_request.SystemFile, m_request.SearchSettingFile, m_request.ColorFile});
            DrawDocSettings::SaveImageChoices({m_imageChoice1, m_imageChoice2}, m_request.ColorFile);
        } catch (const AppError& e) {
            // Not saved: the error is shown and nothing is logged as saved.
            MsgBox::show(QStringLiteral("エラー番号：") + QString::number(e.number()) + QStringLiteral("\nエラー詳細：")
                             + e.description(),
                         MsgBox::vbExclamation, windowTitle(), this);
            DrawScratch::discard();
            return;
        }
    }
    DrawScratch::discard();
    mLogData::Write(QStringLiteral("保存"), QStringLiteral("物件マスタ"), QStringLiteral("図面表示"),
                    QStringLiteral("色およびフォント"));
}

// Returns true when the user cancels, and color is then unchanged; false means that a colour was
// chosen. With preset the dialog starts from the value in color.
bool dDrawView::ChooseColorDlg(qint32& color, bool preset) {
    cChooseColor dialog;
    dialog.setFileName(m_request.ColorFile.isEmpty()
                           ? ImageObject().programFolder() + QStringLiteral("system\\SysInf.ini")
                           : m_request.ColorFile);
    if (preset)
        dialog.setColor(color);
    dialog.setFlags(3);
    if (!dialog.ShowColor(this, false))
        return true;
    color = dialog.Color();
    return false;
}

// As in ChooseColorDlg, true means cancelled. The two output strings are written only when a file
// was chosen.
bool dDrawView::SaveAsDlg(QString& path, QString& extension, bool allowAll) {
    FileChooser::SaveRequest request;
    request.title = QStringLiteral("ファイル名を指定してください");
    request.defaultSuffix = QStringLiteral("jpg");
    request.filter = allowAll ? QStringLiteral("JPEGファイル(*.jpg);;Adobe PDFファイル(*.pdf);;拡張メタファイル(*.emf)")
                              : QStringLiteral("JPEGファイル(*.jpg)");
    request.folder = AppEnv::nativePath(ImageObject().programFolder() + ImageObject().TEMPSourcePath());
    const QString chosen = FileChooser::saveFile(request, this);
    // Comes before the test for an empty name, so the current folder is set again after a cancel
    // too.
    AppEnv::makeAppFolderCurrent();
    if (chosen.isEmpty())
        return true;
    path = chosen;
    // The suffix is what follows the last dot, without the dot and in the case it was typed:
    // "a.b.PDF" gives "PDF".
    extension = QFileInfo(chosen).suffix();
    return false;
}

const QList<dDrawView::ZoomStep>& dDrawView::zoomSteps() {
    // The last two fields are the mode and the percentage that SetZoom takes. Modes 3 and 4 ignore
    // the percentage, and mode 0 uses it.
    static const QList<ZoomStep> steps = {
        {QStringLiteral("ID_Zoom_Page"), QStringLiteral("ﾍﾟｰｼﾞ全体(&P)"), QStringLiteral("ﾍﾟｰｼﾞ全体"), 3, 0},
        {QStringLiteral("ID_Zoom_Width"), QStringLiteral("ﾍﾟｰｼﾞ幅(&W)"), QStringLiteral("ﾍﾟｰｼﾞ幅"), 4, 0},
        {QStringLiteral("ID_Zoom_150"), QStringLiteral("&150%"), QStringLiteral("150% "), 0, 150},
        {QStringLiteral("ID_Zoom_100"), QStringLiteral("1&00%"), QStringLiteral("100% "), 0, 100},
        {QStringLiteral("ID_Zoom_75"), QStringLiteral("&75%"), QStringLiteral("75% "), 0, 75},
        {QStringLiteral("ID_Zoom_50"), QStringLiteral("&50%"), QStringLiteral("50% "), 0, 50},
        {QStringLiteral("ID_Zoom_25"), QStringLiteral("&25%"), QStringLiteral("25% "), 0, 25},
    };
    return steps;
}

void dDrawView::SetZoom(int mode, const QString& text, int zoom) {
    // The flag is up only while the preview is being changed from here, which sets these changes
    // apart from others. It is down again before the panel text is written.
    m_settingZoom = true;
    if (mode == 3)
        m_preview->setZoomMode(PrintPreview::ZoomMode::WholePage);
    else if (mode == 4)
        m_preview->setZoomMode(PrintPreview::ZoomMode::PageWidth);
    else
        m_preview->setZoom(zoom);
    m_settingZoom = false;
    m_zoomPanel->setText(text);
}

void dDrawView::applyZoomStep(int step) {
    // Steps count from 1 and the list from 0. A step outside 1 to 7 would read beyond the list, so
    // callers must stay within it.
    const ZoomStep& s = zoomSteps().at(step - 1);
    if (QAction* a = m_tools->tool(s.tool))
        a->setChecked(true);
    m_zoomStep = step;
    SetZoom(s.mode, s.text, s.zoom);
}

void dDrawView::NextZoomTool() {
    // After step 7 (25%) comes step 1 (whole page). The 7 is the length of the list in zoomSteps,
    // and the two have to change together.
    const int next = m_zoomStep + 1 > 7 ? 1 : m_zoomStep + 1;
    applyZoomStep(next);
}
