// fAdvView: the heading line of the four- and eight-frame pages (title, creation date,
// expiry line) and their feature legend.
#include <QFileInfo>

#include "core/config/cImageObject.h"
#include "core/shellkt/mShellKt_numbers.h"
#include "core/syslib/SysLib_input.h"
#include "flyer/fAdvView.h"
#include "platform/os/AppEnv.h"
#include "platform/print/PageDocument.h"
#include "platform/vb/Clock.h"

namespace {

using PD = PageDocument;

// Lengths in this part are written in millimetres and pass through here before they are added to
// page coordinates, which are in twips.
double mm(double millimetres) {
    return mShellKt::MmToTwips(millimetres);
}

// SizeHeadingColumns measures this text and DrawHeadingLine prints it, so a change of format
// widens the column along with it.
QString dateText() {
    return QStringLiteral("[ ") + Clock::today().toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral(" ]");
}

// Without a deadline the label is dropped too, and SizeHeadingColumns then counts the line as zero
// wide.
QString expiryText(const QString& deadline) {
    return deadline.isEmpty() ? QString() : QStringLiteral("広告有効期限 : ") + deadline;
}

} // namespace

// Splits a line of 285 mm into the title column and the column for date and expiry. The font name
// and the sizes 16 and 8 must match those DrawHeadingLine gives the two right-hand cells, or the
// measured widths no longer fit the text. The document is left with size 8 set.
void fAdvView::SizeHeadingColumns(double& left, double& right, const QString& deadline) {
    PD& p = *m_document;
    p.setFontName(m_parameter.AdvTitle);
    p.setFontSize(16);
    const double dateWidth = p.textWidth(dateText());
    p.setFontSize(8);
    const QString expiry = expiryText(deadline);
    const double expiryWidth = expiry.isEmpty() ? 0.0 : p.textWidth(expiry);
    // The wider of the two texts decides: a date of 2400 twips and an expiry line of 1800 give
    // 2605. The date counts even when DrawHeadingLine leaves it out.
    right = std::max(expiryWidth, dateWidth) + 205;
    left = std::max(0.0, mm(285) - right);   // a deadline as wide as the line leaves the title no room
}

void fAdvView::DrawFourFrameHeading(const QString& title, const QString& deadline, qint16 printDate) {
    DrawHeadingLine(title, deadline, printDate);
}

void fAdvView::DrawEightFrameHeading(const QString& title, const QString& deadline, qint16 printDate) {
    DrawHeadingLine(title, deadline, printDate);
}

// Builds a table of two rows and two columns: the title spans both rows on the left, with the date
// above the expiry line on the right.
void fAdvView::DrawHeadingLine(const QString& title, const QString& deadline, qint16 printDate) {
    double left = 0, right = 0;
    // Measuring changes the document's font, so it is done before the table is started.
    SizeHeadingColumns(left, right, deadline);
    PD& p = *m_document;
    p.setMarginLeft(QStringLiteral("5.5mm"));
    p.setCurrentY(QStringLiteral("4mm"));
    p.setTextAlign(PD::CenterMiddle);
    p.setTableBorder(PD::BorderNone);
    p.startTable();
    p.setTableCell(PD::TcRows, 2);
    p.setTableCell(PD::TcCols, 2);
    p.setTableCell(PD::TcRowHeight, QStringLiteral("6mm"), 1);
    p.setTableCell(PD::TcRowHeight, QStringLiteral("3.5mm"), 2);
    // Column settings pass 0 as the row; rows and columns themselves count from 1.
    p.setTableCell(PD::TcColWidth, left, 0, 1);
    p.setTableCell(PD::TcColWidth, right, 0, 2);
    p.setTableCell(PD::TcRowSpan, 2, 1, 1);
    p.setTableCell(PD::TcColAlign, PD::CenterMiddle, 0, 1, 0, 2);
    p.setTableCell(PD::TcAlign, PD::CenterMiddle, 1, 1, 2, 2);
    p.setTableCell(PD::TcWordWrap, false, 1, 1, 2, 2);
    p.setTableCell(PD::TcFontName, m_parameter.AdvTitle, 1, 1, 2, 2);
    p.setTableCell(PD::TcFontSize, 24, 1, 1);
    p.setTableCell(PD::TcFontSize, 16, 1, 2);
    p.setTableCell(PD::TcFontSize, 8, 2, 2);
    // Line breaks go because the title has a single line with wrapping off: "A\r\nB" prints as
    // "AB".
    p.setTableCell(PD::TcText, QString(title).remove(u'\r').remove(u'\n'), 1, 1);
    // Zero prints the date and any other value leaves the cell blank, without changing the column
    // width.
    p.setTableCell(PD::TcText, printDate == 0 ? dateText() : QString(), 1, 2);
    p.setTableCell(PD::TcText, expiryText(deadline), 2, 2);
    p.endTable();
}

// Pairs each feature marked for the flyer with its index in m_features, since FeatureIconPath
// needs that index and not the place in the filtered list. If only features 0 and 2 are marked,
// the result holds 0 and 2.
QList<std::pair<int, fAdvView::Feature>> fAdvView::LegendFeatures(int kind) const {
    QList<std::pair<int, Feature>> shown;
    // A kind outside 0 to 2 has no feature list, so the legend comes out empty instead of indexing
    // past the array.
    if (kind < 0 || kind > 2)
        return shown;
    const QList<Feature>& features = m_features[size_t(kind)];
    // The limit of 36 fills the six rows of six in DrawFourFrameLegend, and four rows of nine in
    // DrawEightFrameLegend.
    for (int n = 0; n < features.size() && shown.size() < 36; ++n)
        if (features[n].onFlyer)
            shown.append({n, features[n]});
    return shown;
}

QString fAdvView::FeatureIconPath(int kind, int number) {
    return ImageObject().programFolder() + QStringLiteral("Icon\\") + SysLib::GetSyubetuLetter(kind) +
           QString::number(number) + QStringLiteral(".ico");
}

void fAdvView::DrawFourFrameLegend(int kind, double x, double y) {
    ResetPageDefaults();
    PD& p = *m_document;
    // The legend begins 81 mm below y.
    const double top = y + mm(78) + mm(3);
    p.setMarginLeft(x);
    p.setCurrentY(top);
    p.setTextAlign(PD::LeftMiddle);
    p.setTableBorder(PD::BorderNone);
    p.startTable();
    p.setTableCell(PD::TcRows, 6);
    p.setTableCell(PD::TcCols, 12);
    p.setTableCell(PD::TcRowHeight, mm(4.5), 1, 0, 6);
    p.setTableCell(PD::TcFontName, m_parameter.Contents, 1, 1, 6, 12);
    // Each of the six entries takes two columns, a narrow one left free for the icon and a wide
    // one for the name. For c = 2 these are columns 5 and 6.
    for (int c = 0; c < 6; ++c) {
        p.setTableCell(PD::TcColWidth, mm(3.5), 0, 2 * c + 1);
        p.setTableCell(PD::TcColWidth, mm(20.3), 0, 2 * c + 2);
        p.setTableCell(PD::TcColAlign, PD::LeftMiddle, 0, 2 * c + 2);
        p.setTableCell(PD::TcAlign, PD::LeftMiddle, 1, 2 * c + 2, 6, 2 * c + 2);
        p.setTableCell(PD::TcWordWrap, false, 1, 2 * c + 2, 6, 2 * c + 2);
        p.setTableCell(PD::TcFontSize, 8, 1, 2 * c + 2, 6, 2 * c + 2);
    }
    QList<std::tuple<QString, double, double>> icons;   // drawn over the table once it lies on the page
    const QList<std::pair<int, Feature>> shown = LegendFeatures(kind);
    for (int i = 0; i < shown.size(); ++i) {
        // Entries run left to right, then down: i = 7 gives c = 1 and r = 1, so its name goes to
        // table row 2, column 4.
        const int c = i % 6;
        const int r = i / 6;
        const QString icon = FeatureIconPath(kind, shown[i].first);
        // The name is skipped together with the icon, and later entries keep their places because
        // the position depends on i alone.
        if (!QFileInfo(AppEnv::nativePath(icon)).isFile())
            continue;   // the slot stays empty
        p.setTableCell(PD::TcText, shown[i].second.name, r + 1, 2 * c + 2);
        // The step of 19.3 + 4.5 = 23.8 mm equals one column pair, 3.5 + 20.3. Change the widths
        // and this sum together, or the icons drift away from their names.
        icons.append({icon, x + mm(0.25) + c * (mm(19.3) + mm(4.5)), top + mm(0.25) + r * mm(4.5)});
    }
    p.endTable();
    for (const auto& [icon, left, iconTop] : icons)
        DrawIconInBox(icon, left, iconTop, mm(4), mm(4));
}

// Unlike the four-frame legend, each entry is a table of its own at a computed position, and its
// name is printed even when the icon file is absent.
void fAdvView::DrawEightFrameLegend(int kind, double x, double y) {
    ResetPageDefaults();
    PD& p = *m_document;
    const double top = y + mm(57) + mm(0.5);
    p.setTextAlign(PD::LeftMiddle);
    const QList<std::pair<int, Feature>> shown = LegendFeatures(kind);
    for (int i = 0; i < shown.size(); ++i) {
        const int c = i % 9;
        const int r = i / 9;
        // Entries stand 31.78 mm apart, about the 31.8 mm of the two columns. For i = 10, c and r
        // are both 1, so the entry starts 32.03 mm right of x and 4.65 mm below top.
        const double left = x + mm(0.25) + c * (mm(26.78) + mm(5));
        const double entryTop = top + mm(0.25) + r * mm(4.4);
        p.setMarginLeft(left);
        p.setCurrentY(entryTop);
        p.setTableBorder(PD::BorderNone);
        p.startTable();
        p.setTableCell(PD::TcRows, 1);
        p.setTableCell(PD::TcCols, 2);
        p.setTableCell(PD::TcRowHeight, mm(4.4), 1);
        p.setTableCell(PD::TcColWidth, mm(3.5), 0, 1);
        p.setTableCell(PD::TcColWidth, mm(28.3), 0, 2);
        p.setTableCell(PD::TcFontName, m_parameter.Contents, 1, 1, 1, 2);
        p.setTableCell(PD::TcColAlign, PD::LeftMiddle, 0, 2);
        p.setTableCell(PD::TcAlign, PD::LeftMiddle, 1, 2);
        p.setTableCell(PD::TcWordWrap, false, 1, 2);
        p.setTableCell(PD::TcFontSize, 8, 1, 2);
        p.setTableCell(PD::TcText, shown[i].second.name, 1, 2);
        const QString icon = FeatureIconPath(kind, shown[i].first);
        if (QFileInfo(AppEnv::nativePath(icon)).isFile())
            DrawIconInBox(icon, left, entryTop, mm(4), mm(4));
        p.endTable();
    }
}
