// fAdvView: the print entry Document_Print, the page set-up, the feature lists and the
// template mode.
#include <QFileInfo>
#include <QImage>
#include <QScopeGuard>
#include <QSet>

#include "core/config/cImageObject.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_numbers.h"
#include "flyer/cAdvTemplate.h"
#include "flyer/fAdvView.h"
#include "flyer/AdvPageSetup.h"
#include "image/ImageTable.h"
#include "platform/image/PictureFile.h"
#include "platform/db/Recordset.h"
#include "platform/os/AppEnv.h"
#include "platform/print/PageDocument.h"
#include "platform/dialogs/NormalPointer.h"
#include "platform/print/PrintJob.h"
#include "platform/print/PrintPreview.h"
#include "platform/vb/VbError.h"
#include "sheet/DrawScratch.h"
#include "ui/WaitPointer.h"

// Works in two stages: first the page is drawn into m_document, then it is either printed and the
// window closed (printType 0) or shown as a preview. The inner block ends the wait pointer before
// the second stage begins.
void fAdvView::Document_Print(int frameType, int categoryType, const QStringList& contents, const QString& titleCaption,
                              const QString& deadlineDate, int printDate, int printType, bool viewFlg) {
    {
        WaitPointer wait;
        // The feature lists must be there before any layout runs, because the icons are chosen
        // from them. They are read afresh on every call.
        LoadFlyerFeatures();
        if (!m_db.isOpen())
            mShellKt::OpenMainDatabase(m_db);
        // The arguments are kept in members because PrintByTemplate takes no parameters and reads
        // the frame type and deadline from here.
        m_frameType = frameType;
        m_categoryType = categoryType;
        m_contents = contents;
        m_titleCaption = titleCaption;
        m_deadlineDate = deadlineDate;
        m_printDate = printDate;
        m_preview->hide();
        // The surface comes back whatever the drawing did, with what was drawn.
        const auto showSurface = qScopeGuard([this] {
            m_preview->setDocument(m_document);
            m_preview->show();
        });
        // Template mode leaves the page to the renderer: the document start and end calls, the
        // band file and its backup belong to the normal layouts only.
        if (m_advMode != 0) {
            hideTools({QStringLiteral("ID_Font_Menu"), QStringLiteral("ID_Color2_Menu"), QStringLiteral("ID_Color4_Menu"),
                       QStringLiteral("ID_Color8_Menu"), QStringLiteral("ID_Edit")});
            PrintByTemplate();
        } else {
            StartFlyerDocument();
            const QString draw = ImageObject().programFolder() + ImageObject().DRAWSourcePath();
            // Each layout hides the menu entries that belong to the other two sizes and names its
            // own band file. An unknown frame type draws nothing, but the document is still
            // started and ended.
            switch (frameType) {
            case 1:
                PrintTwoFrames(categoryType, m_contents, deadlineDate);
                hideTools({QStringLiteral("ID_Color4_Menu"), QStringLiteral("ID_Color8_Menu"), QStringLiteral("ID_Font_Title"),
                           QStringLiteral("ID_Font4_Title"), QStringLiteral("ID_Font4C_Title"), QStringLiteral("ID_Font8_Title"),
                           QStringLiteral("ID_Font8C_Title"), QStringLiteral("ID_DrawSet_Company4"),
                           QStringLiteral("ID_DrawSet_Company8")});
                m_bandFile = draw + QStringLiteral("DrawADV2.dcf");
                break;
            case 2:
                PrintFourFrames(categoryType, m_contents, titleCaption, deadlineDate, printDate);
                hideTools({QStringLiteral("ID_Color2_Menu"), QStringLiteral("ID_Color8_Menu"), QStringLiteral("ID_Font2_Item"),
                           QStringLiteral("ID_Font2_Price"), QStringLiteral("ID_Font2C_Item"), QStringLiteral("ID_Font2C_Price"),
                           QStringLiteral("ID_Font8_Title"), QStringLiteral("ID_Font8C_Title"),
                           QStringLiteral("ID_DrawSet_Company2"), QStringLiteral("ID_DrawSet_Company8")});
                m_bandFile = draw + QStringLiteral("DrawADV4.dcf");
                break;
            case 3:
                PrintEightFrames(categoryType, m_contents, titleCaption, deadlineDate, printDate);
                hideTools({QStringLiteral("ID_Color2_Menu"), QStringLiteral("ID_Color4_Menu"), QStringLiteral("ID_Font2_Item"),
                           QStringLiteral("ID_Font2_Price"), QStringLiteral("ID_Font2C_Item"), QStringLiteral("ID_Font2C_Price"),
                           QStringLiteral("ID_Font4_Title"), QStringLiteral("ID_Font4C_Title"),
                           QStringLiteral("ID_DrawSet_Company2"), QStringLiteral("ID_DrawSet_Company4")});
                m_bandFile = draw + QStringLiteral("DrawADV8.dcf");
                break;
            default:
                break;
            }
            // The band as it was before this preview, kept for a No at closing.
            if (viewFlg && !m_bandFile.isEmpty() && QFileInfo(AppEnv::nativePath(m_bandFile)).isFile())
                DrawScratch::backupBand(m_bandFile);
            EndFlyerDocument();
        }
    }
    if (printType == 0) {
        QString error;
        PrintJob::Result printed = PrintJob::Result::Printed;
        {
            // The print dialog waits for the user: the caller's hourglass is put away meanwhile.
            const MsgBox::NormalPointer normal;
            // The printing stays inside this block so that the normal pointer lasts just as long
            // as the dialog.
            printed = PrintJob::printWithDialog(*m_document, this, &error);
        }
        // The window is closed before the result is checked, so a failed print does not leave it
        // open. Only Failed raises an error, with the text from the print job; any other result
        // returns quietly.
        close();
        if (printed == PrintJob::Result::Failed)
            throw VbError(482, error);
        return;
    }
    SizeFirstOpeningToThePage();
    show();
    raise();
    activateWindow();
}

// Paper size and orientation are set before the page is set up and the document started, since the
// frame positions are laid out for A4 landscape: 5.5 + 142 + 2 + 142 mm leaves 5.5 mm of the 297
// mm on the right.
void fAdvView::StartFlyerDocument() {
    // Icons are cached for one page only, so a changed icon file shows up in the next drawing.
    m_iconPictures.clear();
    m_document->setPaperSize(QPageSize::A4);
    m_document->setOrientation(QPageLayout::Landscape);
    AdvPageSetup::StartPage(*m_document);
    ResetPageDefaults();
    m_document->startDoc();
}

// Closes what StartFlyerDocument opened; nothing may be drawn for this page after it.
void fAdvView::EndFlyerDocument() {
    ResetPageDefaults();
    m_document->endDoc();
}

void fAdvView::ResetPageDefaults() {
    AdvPageSetup::ResetPageDefaults(*m_document);
}

// Fills one list per kind, 0 to 2, with the feature number as the index. DrawFeatureIcons relies
// on this: it uses the same index for the code string and the icon file name. The connection is a
// local one, separate from m_db.
void fAdvView::LoadFlyerFeatures() {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    for (int kind = 0; kind < 3; ++kind) {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 特色マスタ WHERE 種別番号=") + QString::number(kind),
                                             ldb::RecordsetKind::Snapshot);
        if (rs.eof())
            continue;   // a kind without rows keeps its list
        // The count is taken after moving to the last row, so that it covers the whole set;
        // moveFirst then goes back for the loop.
        rs.moveLast();
        const int rows = int(rs.recordCount());
        rs.moveFirst();
        // One more entry than rows, so numbers may start at 0 or at 1. With 5 rows, 0 to 5 are
        // accepted and 6 is skipped. A number without a row keeps a default entry, which holds the
        // positions of the others.
        QList<Feature> features(rows + 1);
        for (; !rs.eof(); rs.moveNext()) {
            const long no = rs[u"特色No"].toLong();
            if (no < 0 || no > rows)
                continue;   // outside the list: no entry
            features[qsizetype(no)] = Feature{rs[u"特色名称"].text(), rs[u"チラシ表示"].toBool()};
        }
        m_features[size_t(kind)] = features;
    }
}

// Uses the renderer handed over by the screen if there is one, otherwise a local one that lives
// for this call. The document, frame type and deadline have to be set before DocumentByTemplateEx
// draws with them.
void fAdvView::PrintByTemplate() {
    cAdvTemplate own;
    cAdvTemplate* renderer = m_advTemplate ? m_advTemplate : &own;
    renderer->setVsPreview(m_document);
    renderer->setFrameType(m_frameType);
    renderer->setDeadlineDate(m_deadlineDate);
    renderer->setSelectMode(false);
    renderer->ReloadBackImage();
    renderer->DocumentByTemplateEx();
    m_advTemplate = nullptr;   // released: the screen's renderer is not used again from here
}

void fAdvView::ResetPictureFlags() {
    m_publish = {PublishFlag::No};
    m_member = {0};
}

// Works on the two members that ResetPictureFlags sets back, and passes on the result of the image
// table.
bool fAdvView::GetPicturePublishFlags(qint32 number, qint32 cls) {
    return ImageTable::Photo_KokaiDataSet(number, cls, m_publish, m_member);
}

namespace {
// The picture of a file its caller found; one that does not decode is error 481.
QImage boxPicture(const QString& path) {
    QImage picture;   // picOrigin
    if (!PictureFile::read(AppEnv::nativePath(path), 0, picture) || picture.isNull())
        throw VbError(481, QStringLiteral("図を読み込めません：") + path);
    return picture;
}
} // namespace

// An empty path draws nothing. Any other path must lead to a readable picture, or error 481 is
// raised. The file is read on each call, unlike the icons.
void fAdvView::DrawPictureInBox(const QString& path, double left, double top, double width, double height) {
    if (path.isEmpty())
        return;
    m_document->drawPicture(boxPicture(path), left, top, width, height, PageDocument::FitPicture, false);
}

void fAdvView::DrawIconInBox(const QString& path, double left, double top, double width, double height) {
    // A page draws the same few icons many times: each file is read once per page.
    auto found = m_iconPictures.find(path);
    // The picture is read before the insert, so a file that fails to load throws and leaves no
    // entry behind.
    if (found == m_iconPictures.end())
        found = m_iconPictures.insert(path, boxPicture(path));
    m_document->drawPicture(*found, left, top, width, height, PageDocument::FitPicture, false);
}

// Sets the style only; the caller sets the colour itself. Because 0 means no fill, it cannot be
// used as a fill colour.
void fAdvView::SetBoxFill(qint32 colour) {
    m_document->setBrushStyle(colour == 0 ? PageDocument::BrushTransparent : PageDocument::BrushSolid);
}

// Gives the height for a text in a column: one row if it fits the width, otherwise lineCount rows.
// It does not work out how many lines are needed. With a row height of 200 and lineCount 2, a text
// that is too wide gives 400. The width must be in the unit textWidth returns.
qint32 fAdvView::MeasureTextHeight(const QString& text, double width, double rowHeight, const QString& fontName,
                                   qint32 fontSize, qint16 lineCount) {
    // Measuring needs the target font on the document itself, so the current font is saved and put
    // back afterwards.
    const QString oldName = m_document->fontName();
    const double oldSize = m_document->fontSize();
    m_document->setFontName(fontName);
    // A size of 10 is measured as 10.5 points; other sizes are taken as given.
    m_document->setFontSize(fontSize == 10 ? 10.5 : double(fontSize));
    const double measured = m_document->textWidth(text);
    m_document->setFontName(oldName);
    m_document->setFontSize(oldSize);
    return qint32(qRound(measured > width ? lineCount * rowHeight : rowHeight));
}

// ---- frame origins of the normal layouts ----

void fAdvView::GetTwoFrameOrigin(int frameIndex, double& x, double& y) {
    // The margins are set before they are read back, so the origin does not depend on what the
    // caller left there. An index other than 0 or 1 leaves x unchanged, while y is set regardless.
    m_document->setMarginLeft(QStringLiteral("5.5mm"));
    m_document->setMarginTop(QStringLiteral("5mm"));
    m_document->setMarginBottom(QStringLiteral("40mm"));
    m_document->setTextAlign(PageDocument::LeftMiddle);
    if (frameIndex == 0)
        x = m_document->marginLeft();
    else if (frameIndex == 1)
        x = m_document->marginLeft() + mShellKt::MmToTwips(142) + mShellKt::MmToTwips(2);
    y = m_document->marginTop();
}

// The index runs down the columns: 0 top left, 1 bottom left, 2 top right, 3 bottom right. Frame 3
// starts at 5.5 + 142 + 2 = 149.5 mm across and 14 + 78 + 2 = 94 mm down. An index outside 0 to 3
// still sets the margins but leaves x and y as the caller had them.
void fAdvView::GetFourFrameOrigin(int frameIndex, double& x, double& y) {
    m_document->setMarginLeft(QStringLiteral("5.5mm"));
    m_document->setMarginTop(QStringLiteral("14mm"));
    m_document->setMarginBottom(QStringLiteral("36mm"));
    m_document->setTextAlign(PageDocument::LeftMiddle);
    if (frameIndex < 0 || frameIndex > 3)
        return;
    x = m_document->marginLeft() + (frameIndex / 2 == 1 ? mShellKt::MmToTwips(142) + mShellKt::MmToTwips(2) : 0.0);
    y = m_document->marginTop() + (frameIndex % 2 == 1 ? mShellKt::MmToTwips(78) + mShellKt::MmToTwips(2) : 0.0);
}

// Three cells to a column, with a gap of 0.5 mm. Index 5 is column 1, row 2, so it starts at 5.5 +
// 95.5 = 101 mm across and 14 + 2 x 57.5 = 129 mm down. Outside 0 to 8 x and y are left untouched.
void fAdvView::GetEightFrameOrigin(int index, double& x, double& y) {
    m_document->setMarginLeft(QStringLiteral("5.5mm"));
    m_document->setMarginTop(QStringLiteral("14mm"));
    m_document->setMarginBottom(QStringLiteral("18mm"));
    m_document->setTextAlign(PageDocument::LeftMiddle);
    if (index < 0 || index > 8)
        return;
    const int column = index / 3;
    const int row = index % 3;
    x = m_document->marginLeft();
    for (int c = 0; c < column; ++c)
        x += mShellKt::MmToTwips(95) + mShellKt::MmToTwips(0.5);
    y = m_document->marginTop();
    for (int r = 0; r < row; ++r)
        y += mShellKt::MmToTwips(57) + mShellKt::MmToTwips(0.5);
}

