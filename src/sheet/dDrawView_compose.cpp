// The sheet document of a composition and the drawing drive: page set-up, the image
// area of the layout, the document's contents, number line and company band in their
// fixed order, and the identifier at the top right of the page when configured.
#include "sheet/dDrawView.h"

#include <QApplication>

#include "core/config/ConfigSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/cImageObject.h"
#include "core/shellkt/mShellKt_display.h"
#include "core/shellkt/mShellKt_numbers.h"
#include "core/syslib/SysLib_settings.h"
#include "platform/print/PageDocument.h"
#include "platform/print/PrintPreview.h"
#include "sheet/DrawDocSettings.h"
#include "sheet/cDrawDocCE.h"
#include "sheet/cDrawDocCS.h"
#include "sheet/viewer/SheetPatterns.h"
#include "ui/WaitPointer.h"

namespace {

float mm(double millimetres) {
    return mShellKt::MmToTwips(millimetres);
}

} // namespace

// Type 0 makes the cDrawDocCS document and any other value the cDrawDocCE one. The old document is
// released before the new one is made, and m_page must already exist because its font name goes
// into the settings. The two image choices kept here are what DrawImageEasySelect reads later.
void dDrawView::CreateSheetDocument(int types) {
    m_doc.reset();
    if (types == 0)
        m_doc = std::make_unique<cDrawDocCS>();
    else
        m_doc = std::make_unique<cDrawDocCE>();
    m_doc->setSourceForm(this);
    m_doc->setSourceVSPrinter(m_page);
    DrawDocSettings::Fill(*m_doc, m_page->fontName(),
                          {m_request.SystemFile, m_request.SearchSettingFile, m_request.ColorFile});
    const DrawDocSettings::ImageChoices choices = DrawDocSettings::ReadImageChoices(m_request.ColorFile);
    m_imageChoice1 = choices.upper;
    m_imageChoice2 = choices.lower;
}

void dDrawView::ResetPrinterMargin() {
    PageDocument& p = *m_page;
    p.setMarginTop(QStringLiteral("7.5mm"));
    p.setMarginBottom(QStringLiteral("7.5mm"));
    p.setMarginLeft(QStringLiteral("5mm"));
    p.setMarginRight(QStringLiteral("5mm"));
    p.setTableBorder(PageDocument::BorderAll);
    p.setPenWidth(1);
    p.setPenStyle(PageDocument::PenSolid);
}

// Without a document nothing is drawn and the page stays as it was. The document draws with
// whatever edges were set last, so the area is settled first and then handed over through the
// setters.
void dDrawView::ComposeSheet() {
    if (!m_doc)
        return;
    ldb::Database db = m_db;
    const SheetPatterns::Pattern pattern = SheetPatterns::defaultPattern(db, m_syubetu);
    WaitPointer busy;
    PageDocument& p = *m_page;

    p.setPaperSize(QPageSize::A4);
    p.setOrientation(QPageLayout::Landscape);
    ResetPrinterMargin();
    p.setBuilding(true);
    // The guard takes the building flag down when the function is left, also by an exception from
    // a drawing call. It lives to the end of the function, so the overlay below is still drawn
    // with the flag up.
    struct Building {
        PageDocument& p;
        ~Building() { p.setBuilding(false); }
    } building{p};
    p.startDoc();

    // Read after ResetPrinterMargin, since the positions below are measured from these margins.
    // They are in twips, like the values mm() gives.
    const double x1 = p.marginLeft();
    const double y1 = p.marginTop();
    const double x2 = p.pageWidth() - p.marginRight();
    const float bandLeft = static_cast<float>(x1) + mm(2.5);

    if (m_drawTypes != 0) {
        // On a page 297 mm wide x2 lies at 292 mm, so this area runs from 199.5 to 279.5 mm across
        // and from 40 to 160 mm down.
        m_imageArea = QRectF(QPointF(x2 - mm(92.5), y1 + mm(32.5)), QSizeF(mm(80), mm(120)));
        DrawImageEasySelect();
    } else if (pattern.position != 0) {
        // With x2 at 292 mm the area spans 93.5 to 289.5 mm. The left-hand case below spans 7.5 to
        // 203.5 mm, with the same size.
        m_imageArea = QRectF(QPointF(x2 - mm(2.5) - mm(196), y1 + mm(2.5)), QSizeF(mm(196), mm(155)));
        DrawObjectsStdRight();
    } else {
        m_imageArea = QRectF(QPointF(x1 + mm(2.5), y1 + mm(2.5)), QSizeF(mm(196), mm(155)));
        DrawObjectsStdLeft();
    }

    IDrawDoc& d = *m_doc;
    d.setSourceDatabase(m_db);
    d.setSourceRecordset(m_row);
    d.setOptions(m_optionBits);
    d.setEditionSymbol(m_request.Edition + ImageObject().SymbolString());
    d.setSymbol(m_request.Symbol);
    d.setPrevPosition(pattern.position);
    d.setDeadlineDate(m_request.ForceNotDeadline ? QString() : m_request.DeadlineDate);
    d.setLogoFile(SysLib::GetLogoPath(true));
    d.setShareItems(pattern.share);
    d.setLeft(static_cast<float>(m_imageArea.left()));
    d.setTop(static_cast<float>(m_imageArea.top()));
    d.setRight(static_cast<float>(m_imageArea.right()));
    d.setBottom(static_cast<float>(m_imageArea.bottom()));
    d.setWidth(static_cast<float>(m_imageArea.width()));
    d.setHeight(static_cast<float>(m_imageArea.height()));
    d.setBigContents(pattern.items.big);
    d.setSmallContents(pattern.items.small);
    d.setSmallContentsDisp(pattern.items.display);
    d.DrawContents();
    d.DrawContentsNumber();
    // The contents and the number were drawn with the left edge of the image area. The company
    // band starts 2.5 mm inside the left margin wherever that area lies, so the edge is replaced
    // only now.
    d.setLeft(bandLeft);
    d.DrawCompany();
    ResetPrinterMargin();
    p.endDoc();

    if (ConfigSetting.DiscernmentView == 1) {
        const QString code = m_row[u"物件コード"].value().toString();
        // The whole "or" is the condition: an empty code or a setting of 0 gives the number text,
        // and the code is printed only when it is filled and the setting is not 0.
        const QString text = code.isEmpty() || ConfigSetting.BukkenDiscernment == 0
                                 ? QStringLiteral("物件番号：") + mShellKt::AddBukkenNoText(QString::number(m_request.Number))
                                 : QStringLiteral("物件コード：") + code;
        p.startOverlay(1);
        // Font size, alignment, vertical position and left margin are kept here and put back after
        // the text, so the overlay leaves no trace in later drawing.
        const PageDocument::FontSpec font = p.font();
        const double left = p.marginLeft();
        const double y = p.currentY();
        const int align = p.textAlign();
        p.setFontSize(20);
        p.setTextAlign(PageDocument::RightMiddle);
        p.setMarginLeft(QStringLiteral("7.5mm"));
        // The right margin is what remains beyond 289.5 mm, which makes the right-aligned text end
        // there. On a page 297 mm wide that is a margin of 7.5 mm.
        p.setMarginRight(p.pageWidth() - mm(7.5) - mm(282));
        p.setCurrentY(0.0);
        p.printText(text);
        p.setFontSize(font.size);
        p.setTextAlign(align);
        p.setCurrentY(y);
        p.setMarginLeft(left);
        ResetPrinterMargin();
        p.endOverlay();
    }
}

void dDrawView::RecomposeSheet() {
    if (m_preview)
        m_preview->setVisible(false);
    // Shows and refreshes the preview when the function is left, so it does not stay hidden if
    // ComposeSheet returns early or throws. A null preview is passed over.
    struct Show {
        PrintPreview* preview;
        ~Show() {
            if (preview) {
                preview->setVisible(true);
                preview->refresh();
            }
        }
    } show{m_preview};
    ComposeSheet();
}
