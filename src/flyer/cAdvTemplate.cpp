/*
 * Builds a flyer page in a preview document from template texts and a table of property rows, with
 * separate tables, texts and layouts for pages of 1, 2, 4 and 8 frames. ChangeTemplate() loads the
 * texts, ReloadBackImage() starts a new document with the company part, and DocumentByTemplateEx()
 * then lays the filled frames over page 1. That last step does nothing while the preview has no
 * page, so the background comes first. Drawing passes its state through members: the folder,
 * offsets and current row are set before the template lines are drawn.
 */
#include "flyer/cAdvTemplate.h"

#include <QFile>
#include <QRegularExpression>

#include "flyer/AdvPageSetup.h"
#include "image/ImageTable.h"
#include "platform/db/Recordset.h"
#include "platform/os/AppEnv.h"
#include "platform/print/PageDocument.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"
#include "ui/grid/cGridManager.h"

namespace {

// Indexed by frame type, so type 2 means a page of four frames.
constexpr int kFrameCounts[4] = {1, 2, 4, 8};
const QString kSelect = QStringLiteral("選択");

} // namespace

cAdvTemplate::cAdvTemplate() {
    cGridManager grid;
    grid.SetMasterColumnsForInner();
    // The selection column comes first, so cell 0 of a row is its state mark: "1" for a filled
    // frame, "-1" for an empty one.
    m_columns << kSelect << grid.GetMasterColumns().split(u',', Qt::SkipEmptyParts);
    // Keys are stored in lower case to match column(), which makes lookups independent of case.
    for (int i = 0; i < m_columns.size(); ++i)
        m_columnIndex.insert(m_columns[i].toLower(), i);
    for (int t = 0; t < 4; ++t) {
        // One row more than there are frames: row 0 holds the column names, and frame n (from 0)
        // lives in row n + 1.
        m_frames[t].rows.assign(static_cast<size_t>(kFrameCounts[t] + 1), QStringList());
        m_frames[t].rows[0] = m_columns;
        for (int r = 1; r <= kFrameCounts[t]; ++r) {
            QStringList& row = m_frames[t].rows[static_cast<size_t>(r)];
            for (int c = 0; c < m_columns.size(); ++c)
                row << QString();
            row[0] = QStringLiteral("-1");
        }
    }
}

// ---- frames ----

cAdvTemplate::FrameTable& cAdvTemplate::table(int frameType, int frameIndex) {
    // The frame limit depends on the type: type 2 accepts indexes 0 to 3, and index 4 throws error
    // 9. Callers can therefore use the index + 1 as a row number without a further check.
    if (frameType < 0 || frameType > 3 || frameIndex < 0 || frameIndex >= kFrameCounts[frameType])
        throw VbError(9, VbError::describe(9), QStringLiteral("cAdvTemplate"));
    return m_frames[static_cast<size_t>(frameType)];
}

int cAdvTemplate::column(const QString& key) const {
    return m_columnIndex.value(key.toLower(), -1);
}

// Only columns present in the recordset are overwritten. Others keep the previous property's
// values unless ClearBukkenData() is called before.
void cAdvTemplate::SetDataByRecordset(int frameType, int frameIndex, const ldb::Recordset& rs) {
    QStringList& row = table(frameType, frameIndex).rows[static_cast<size_t>(frameIndex + 1)];
    row[0] = QStringLiteral("1");
    for (int f = 0; f < rs.fieldCount(); ++f) {
        const ldb::Field field = rs.field(f);
        const int c = column(field.name());
        // Above 0, not 0 or above: this skips unknown fields (-1) and also protects the state mark
        // in column 0.
        if (c > 0)
            row[c] = field.text();
    }
}

void cAdvTemplate::ClearBukkenData(int frameType, int frameIndex) {
    QStringList& row = table(frameType, frameIndex).rows[static_cast<size_t>(frameIndex + 1)];
    for (QString& cellText : row)
        cellText.clear();
    // Has to follow the loop, which blanks the state mark too.
    row[0] = QStringLiteral("-1");
}

// ---- template choice ----

QString cAdvTemplate::ReadTemplateFile(const QString& path) {
    QFile file(AppEnv::nativePath(path));
    // A file that cannot be opened gives the same empty text as an empty one, and callers then
    // draw nothing for it.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QString text = TextCodec::fromCp932(file.readAll());
    // Lines end at CR LF or a lone CR; each is kept followed by CR LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    if (text.isEmpty())
        return QString();
    // Closing the last line guarantees the final CR LF that DrawTemplateText() relies on. As CR LF
    // pairs were reduced to CR above, the replacement below cannot double them: "A", CR LF, "B"
    // ends up as two lines, both closed by CR LF. A lone LF does not end a line.
    if (!text.endsWith(u'\r'))
        text += u'\r';
    return text.replace(u'\r', QStringLiteral("\r\n"));
}

void cAdvTemplate::ChangeTemplate() {
    static const char* const kFolders[4] = {"1", "2", "4", "8"};
    // The name is one folder under Adv\: a name that would lead elsewhere reads nothing.
    const bool oneFolder = !m_templateName.contains(u'\\') && !m_templateName.contains(u'/') &&
                           m_templateName != u"." && m_templateName != u"..";
    for (int t = 0; t < 4; ++t) {
        TemplateTexts& texts = m_texts[static_cast<size_t>(t)];
        // Emptied before the name check, so a refused name leaves no texts of the previous
        // template behind.
        texts = TemplateTexts{};
        if (!oneFolder)
            continue;
        texts.FolderPath = AppFolder() + QStringLiteral("Adv\\") + m_templateName + u'\\' +
                           QLatin1String(kFolders[t]) + u'\\';
        texts.CompanyText = ReadTemplateFile(texts.FolderPath + QStringLiteral("Company.txt"));
        texts.ResidentialText = ReadTemplateFile(texts.FolderPath + QStringLiteral("Bukken_k.txt"));
        texts.BusinessText = ReadTemplateFile(texts.FolderPath + QStringLiteral("Bukken_j.txt"));
    }
}

// ---- documents ----

void cAdvTemplate::ApplyPageSetup() {
    AdvPageSetup::ResetPageDefaults(*m_preview);
}

void cAdvTemplate::StartDocument() {
    // The building flag stays on until EndDocument(), so the two calls belong together.
    m_preview->setBuilding(true);
    m_preview->setPaperSize(QPageSize::A4);
    m_preview->setOrientation(QPageLayout::Landscape);
    AdvPageSetup::StartPage(*m_preview);
    ApplyPageSetup();
    m_preview->startDoc();
}

void cAdvTemplate::EndDocument() {
    ApplyPageSetup();
    m_preview->endDoc();
    m_preview->setBuilding(false);
}

void cAdvTemplate::ReloadBackImage() {
    if (!m_preview || m_frameType < 0 || m_frameType > 3)
        return;
    StartDocument();
    // The company part is placed relative to the page, so offsets left from a frame must be
    // cleared.
    m_offsetX = m_offsetY = 0;
    const TemplateTexts& texts = m_texts[static_cast<size_t>(m_frameType)];
    m_folder = texts.FolderPath;
    if (!texts.CompanyText.isEmpty()) {
        // No property row belongs to the company text.
        m_currentRow = -1;
        DrawTemplateText(texts.CompanyText, 0);
    }
    EndDocument();
}

void cAdvTemplate::DrawTemplateText(const QString& text, int mode) {
    if (mode != 0 && mode != 1)
        return;
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // Splitting a text that ends in CR LF leaves an empty last piece. Text without that ending
    // would lose a real line here.
    lines.removeLast();   // the piece after the last CR LF
    for (int i = 0; i < lines.size(); ++i) {
        // In mode 0 the first line holds the frame layout and is not drawn; in mode 1 the first
        // line is drawn like the rest.
        if (mode == 0 && i == 0)
            ReadFrameLayout(lines[i]);
        else
            DrawTemplateLine(lines[i]);
    }
}

void cAdvTemplate::DocumentByTemplateEx() {
    if (!m_preview || m_preview->pageCount() == 0 || m_frameType < 0 || m_frameType > 3)
        return;
    m_preview->setBuilding(true);
    m_preview->startOverlay(1, true);
    DrawFrames();
    m_preview->endOverlay();
    m_preview->setBuilding(false);
}

void cAdvTemplate::DrawFrames() {
    m_offsetX = m_offsetY = 0;
    const TemplateTexts& texts = m_texts[static_cast<size_t>(m_frameType)];
    m_folder = texts.FolderPath;
    const FrameTable& frames = m_frames[static_cast<size_t>(m_frameType)];
    const QList<FrameRect>& layout = m_layout[static_cast<size_t>(m_frameType)];
    for (int r = 1; r < static_cast<int>(frames.rows.size()); ++r) {
        const QStringList& row = frames.rows[static_cast<size_t>(r)];
        // A frame without a position in the layout is not drawn.
        if (row[0] != u"1" || r - 1 >= layout.size())
            continue;
        // Publication and member data belong to one property, so the previous frame's entries are
        // emptied before they are loaded anew.
        m_publish.clear();
        m_member.clear();
        // A missing column gives index -1, for which value() returns an empty string, so the
        // number becomes 0 instead of failing. Decimals are cut: "12.7" gives 12.
        const int number = static_cast<int>(VbConvert::Fix(VbConvert::Val(row.value(column(QStringLiteral("物件番号"))))));
        const int cls = static_cast<int>(VbConvert::Fix(VbConvert::Val(row.value(column(QStringLiteral("物件分類"))))));
        m_pictureData = ImageTable::Photo_KokaiDataSet(number, cls, m_publish, m_member);
        // Row r belongs to layout entry r - 1, because the table's row 0 holds the headings.
        m_offsetX = layout[r - 1].Left;
        m_offsetY = layout[r - 1].Top;
        // An empty kind also reads as 0 and therefore takes the residential text.
        const int kind = static_cast<int>(VbConvert::Fix(VbConvert::Val(row.value(column(QStringLiteral("種別"))))));
        // Only residential and business properties have a template.
        const QString& text = kind == 0 ? texts.ResidentialText : kind == 1 ? texts.BusinessText : QString();
        if (!text.isEmpty()) {
            m_currentRow = r;
            DrawTemplateText(text, 1);
        }
    }
    // Drawn after the frames so that the outline lies on top of their contents.
    if (m_selectMode)
        DrawSelection();
}

void cAdvTemplate::DrawSelection() {
    const QList<FrameRect>& layout = m_layout[static_cast<size_t>(m_frameType)];
    // The index counts from 0 like the layout; a negative one or one beyond the layout draws no
    // outline.
    if (m_selectIndex >= 0 && m_selectIndex < layout.size()) {
        const FrameRect& f = layout[m_selectIndex];
        // Coordinates are passed as text with their unit, so 10.5 becomes "10.5mm". The rectangle
        // takes two corners, hence the sums for right and bottom.
        const auto mm = [](double v) { return QString::number(v, 'g', 15) + QStringLiteral("mm"); };
        m_preview->setPenColor(QColor(0, 0, 255));
        m_preview->setBrushStyle(PageDocument::BrushTransparent);
        m_preview->setPenStyle(PageDocument::PenSolid);
        m_preview->setPenWidth(QStringLiteral("1mm"));
        m_preview->drawRectangle(mm(f.Left), mm(f.Top), mm(f.Left + f.Width), mm(f.Top + f.Height));
    }
    // Runs even when no outline was drawn. Only the text and pen colours go back to black; the
    // pen's width and style stay as set.
    ResetColors();
}

void cAdvTemplate::ResetColors() {
    m_preview->setTextColor(Qt::black);
    m_preview->setPenColor(Qt::black);
}

// ---- hit test ----

bool cAdvTemplate::CheckRectEnvelopmentJudging(qint32 frameType, double x, double y, qint16& index) const {
    // Type 0, the single-frame page, never reports a hit.
    if (frameType < 1 || frameType > 3)
        return false;
    const QList<FrameRect>& layout = m_layout[static_cast<size_t>(frameType)];
    // Bounded by the frame count as well, so extra layout entries cannot yield an index that
    // table() would reject.
    for (int k = 0; k < layout.size() && k < kFrameCounts[frameType]; ++k) {
        const FrameRect& f = layout[k];
        // The edges belong to the frame, and the first match wins: where two frames meet at x =
        // 100, a point on that line goes to the lower index. Without a hit, index keeps the
        // caller's value.
        if (f.Left <= x && x <= f.Left + f.Width && f.Top <= y && y <= f.Top + f.Height) {
            index = static_cast<qint16>(k);
            return true;
        }
    }
    return false;
}
