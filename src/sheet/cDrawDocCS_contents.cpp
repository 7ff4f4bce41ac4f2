// The contents column of the full sheet: frame, big-item band, title band, one small
// table per item of the pattern, and the railway rows.
#include "sheet/cDrawDocCS.h"

#include "platform/text/VbString.h"
#include "core/shellkt/mShellKt_display.h"
#include "core/shellkt/mShellKt_numbers.h"
#include "platform/print/PageDocument.h"
#include "platform/text/TextConvert.h"
#include "platform/vb/VbFormat.h"

namespace {

using PD = PageDocument;

float mm(double millimetres) {
    return mShellKt::MmToTwips(millimetres);
}

// The column sits 80 twips off the picture area.
constexpr float kGap = 80;

// Leaves the table open and without rows: the caller adds rows, fills them and must call endTable.
// Widths are in millimetres, for columns counted from 1.
void beginTable(PageDocument& p, std::initializer_list<double> widths) {
    p.setTableBorder(PD::BorderNone);
    p.startTable();
    p.setTableCell(PD::TcCols, static_cast<int>(widths.size()));
    int c = 1;
    for (double w : widths)
        p.setTableCell(PD::TcColWidth, mm(w), 0, c++);
}

// Solid in the colour when it is above 0, else no fill.
void fillWith(PageDocument& p, qint32 colour) {
    p.setBrushStyle(colour > 0 ? PD::BrushSolid : PD::BrushTransparent);
    p.setBrushColor(PrintUnits::fromRgbValue(colour));
}

} // namespace

// ---- row helpers ----

void cDrawDocCS::CalcShareHeight(qint32 shareItems, float& height, qint32 index, bool keepHeight,
                                 bool& shared) const {
    // The free height is measured from the current position, so the table of the previous item
    // must be ended before this is called. The divisor is the number of sharing items still to
    // come: with three of them and 30 mm free, the first gets 30 / 3 = 10, the second 20 / 2 = 10
    // and the last the remaining 10. An item that used another height only changes what the later
    // ones divide. A shareItems value outside 1 to 3 shares nothing.
    const qint32 u = static_cast<qint32>(m_smallContents.size()) - 1;
    const float free = m_height - (static_cast<float>(m_printer ? m_printer->currentY() : 0) - m_top);
    const qint32 k = index;
    if (shareItems == 1 && k == u) {
        height = free;
        shared = true;
    } else if (shareItems == 2 && (k == u - 1 || k == u)) {
        height = k == u ? free : free / 2;
        shared = true;
    } else if (shareItems == 3 && (k == u - 2 || k == u - 1 || k == u)) {
        height = k == u ? free : k == u - 1 ? free / 2 : free / 3;
        shared = true;
    } else if (!keepHeight) {
        // With keepHeight the height is left untouched, and shared is only ever set to true here,
        // so callers must initialise both before the call.
        height = mm(5);
    }
}

// Sets the table's row count to this row, so rows must be added in ascending order; going back to
// a lower number would cut the table short. A size of 0 or an empty font name leaves that setting
// alone. Columns 2 to 4 hold the caption, a gap and the value.
void cDrawDocCS::SetTableRow(qint32 row, float height, const QString& fontName, qint32 fontSize) const {
    PageDocument& p = *m_printer;
    p.setTableCell(PD::TcRows, row);
    p.setTableCell(PD::TcRowHeight, height, row);
    if (fontSize > 0)
        p.setTableCell(PD::TcFontSize, fontSize, row, 2, row, 4);
    if (!fontName.isEmpty())
        p.setTableCell(PD::TcFontName, fontName, row, 2, row, 4);
}

bool cDrawDocCS::IsTextWider(const QString& text, float width, const QString& fontName, qint32 fontSize) const {
    PageDocument& p = *m_printer;
    // textWidth measures in the page's current font, so the font is switched for the measurement
    // and put back afterwards; otherwise later drawing would take over the measuring font. A text
    // exactly as wide as the limit counts as fitting.
    const double savedSize = p.fontSize();
    const QString savedName = p.fontName();
    p.setFontSize(fontSize);
    p.setFontName(fontName);
    const double measured = p.textWidth(text);
    p.setFontSize(savedSize);
    p.setFontName(savedName);
    return measured > width;
}

// ---- the contents ----

void cDrawDocCS::DrawContents() {
    if (!m_printer)
        return;
    PageDocument& p = *m_printer;
    const QString font = fontOr(m_contentsFont);
    resetPrinterMargin();

    // With the flag set the column lies left of the picture area and ends one gap before it;
    // otherwise it starts one gap after the area's right edge.
    const float x1 = m_prevPositionFlag ? m_left - mm(84.5) - kGap : m_right + kGap;
    const float x2 = x1 + mm(84.5);
    const float bottom = m_top + mm(155);

    // Frame.
    p.setBrushStyle(PD::BrushTransparent);
    p.setPenWidth(23);
    p.drawRectangle(x1, m_top, x2, bottom);
    // Rectangles and lines are placed by x1 and x2, but tables by the page margin and the text
    // alignment. The two match only while the column touches the 7.5 mm margin and the table is as
    // wide as the column: 0.5 + 24.5 + 0.5 + 59 = 84.5 mm. A new column width has to be entered in
    // both places.
    if (m_prevPositionFlag) {
        p.setMarginLeft(QStringLiteral("7.5mm"));
        p.setTextAlign(PD::LeftMiddle);
    } else {
        p.setMarginRight(QStringLiteral("7.5mm"));
        p.setTextAlign(PD::RightMiddle);
    }
    // From here on the current Y position tells how far the column is filled: a finished table
    // moves it down, and the following parts start from it.
    p.setCurrentY(m_top);

    // Big items: the first in the rent font and colour, the second in the item font.
    fillWith(p, m_bigContentsColor);
    // The 21 mm are the two rows below, 13 + 8 mm. The background is drawn before the table, as a
    // fill drawn later would cover the texts.
    p.drawRectangle(x1, m_top, x2, m_top + mm(21));
    beginTable(p, {0.5, 24.5, 0.5, 59});
    // A missing big item gives an empty text but keeps its row, so the parts below stay at the
    // same height.
    const QString first = !m_bigContents.isEmpty() ? GetItemText(m_bigContents.at(0)) : QString();
    p.setTableCell(PD::TcRows, 1);
    p.setTableCell(PD::TcRowHeight, mm(13), 1);
    p.setTableCell(PD::TcFontName, fontOr(m_rentFont), 1, 1);
    p.setTableCell(PD::TcFontSize, 32, 1, 1);
    p.setTableCell(PD::TcForeColor, PrintUnits::fromRgbValue(m_rentColor), 1, 1);
    p.setTableCell(PD::TcAlign, PD::CenterMiddle, 1, 1);
    p.setTableCell(PD::TcColSpan, 4, 1, 1);
    p.setTableCell(PD::TcText, first, 1, 1);
    const QString second = m_bigContents.size() >= 2 ? GetItemText(m_bigContents.at(1)) : QString();
    p.setTableCell(PD::TcRows, 2);
    p.setTableCell(PD::TcRowHeight, mm(8), 2);
    p.setTableCell(PD::TcFontName, fontOr(m_itemFont), 2, 1);
    p.setTableCell(PD::TcFontSize, 18, 2, 1);
    p.setTableCell(PD::TcForeColor, PrintUnits::fromRgbValue(m_itemColor), 2, 1);
    p.setTableCell(PD::TcAlign, PD::CenterMiddle, 2, 1);
    p.setTableCell(PD::TcColSpan, 4, 2, 1);
    p.setTableCell(PD::TcText, second, 2, 1);
    p.endTable();

    // Title band.
    cLBitOrder options;
    options.setValue(m_options);
    // Without this option nothing is drawn here, and the items start directly under the big-item
    // band.
    if (options.Extract(0) == 1) {
        const float y = static_cast<float>(p.currentY());
        fillWith(p, m_contentsNameColor);
        p.drawRectangle(x1, y, x2, y + mm(5));
        QString title = VbString::Trim(text(QStringLiteral("物件名")));
        const QString room = VbString::Trim(text(QStringLiteral("号室")));
        // The room is added with its suffix only when there is one: a room of "101" appends "
        // 101号室" to the property name.
        if (!room.isEmpty())
            title += QStringLiteral(" ") + room + QStringLiteral("号室");
        beginTable(p, {0.5, 22, 0.5, 61.5});
        p.setTableCell(PD::TcRows, 1);
        p.setTableCell(PD::TcRowHeight, mm(5), 1);
        p.setTableCell(PD::TcFontName, font, 1, 1);
        p.setTableCell(PD::TcFontSize, 11, 1, 1);
        p.setTableCell(PD::TcAlign, PD::CenterMiddle, 1, 1);
        p.setTableCell(PD::TcColSpan, 4, 1, 1);
        p.setTableCell(PD::TcText, title, 1, 1);
        p.endTable();
    }

    // Backgrounds of the names and of the values.
    const float y = static_cast<float>(p.currentY());
    fillWith(p, m_contentsNameColor);
    p.drawRectangle(x1, y, x1 + mm(22.5), bottom);
    fillWith(p, m_contentsBodyColor);
    p.drawRectangle(x1 + mm(22.5), y, x2, bottom);

    // The backgrounds are already in place, so a pattern without items still gives a complete,
    // empty column.
    if (m_smallContents.isEmpty() || m_smallContentsDisp.isEmpty())
        return;
    const int last = static_cast<int>(m_smallContents.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        const QString name = m_smallContents.at(i);
        // The railway item builds its own tables with fixed row heights, so it takes no share of
        // the free height even as one of the last items. It also draws its own closing line, which
        // is why the loop continues past the one below.
        if (name.compare(QStringLiteral("沿線･駅名"), Qt::CaseInsensitive) == 0) {
            if (m_extend->Extract(0) == 1)
                DrawThreeTrainRows(font, 10, x1, m_top, x2, bottom);
            else
                DrawTrainRows(font, 10, x1, m_top, x2, bottom);
            continue;
        }
        // value(i) gives an empty caption when the list of display names is shorter than the list
        // of items, where at(i) would be out of range.
        drawSmallItem(i, name, m_smallContentsDisp.value(i), font, x1, x2);
        // Drawn after the item's table has ended, so the current position is its lower edge. The
        // last item gets no line, as the frame closes the column.
        if (i < last)
            p.drawLine(x1, p.currentY(), x2, p.currentY());
    }
}

void cDrawDocCS::drawSmallItem(int index, const QString& name, const QString& display, const QString& font,
                               float, float) {
    PageDocument& p = *m_printer;
    beginTable(p, {0.3, 22, 0.3, 61.9});
    p.setTableCell(PD::TcColAlign, PD::LeftMiddle, 0, 2, 0, 4);
    // Set after the general alignment so that it replaces it for the value column of this one
    // item.
    if (name == QStringLiteral("特色"))
        p.setTableCell(PD::TcColAlign, m_tokusyokuAlign, 0, 4);
    p.setTableCell(PD::TcFontSize, 11, 0, 2, 0, 4);
    QString value = GetItemText(name);

    auto setName = [&p](int row, const QString& s) { p.setTableCell(PD::TcText, s, row, 2); };
    auto setValue = [&p](int row, const QString& s) { p.setTableCell(PD::TcText, s, row, 4); };
    auto continuation = [&p](int row) { p.setTableCell(PD::TcRowAttribute, false, row); };
    auto valueWidth = [&p] { return static_cast<float>(p.tableCell(PD::TcColWidth, 0, 4).toDouble()); };

    // One row, or 5 + 6 mm when the value is wider than its column; a share of the
    // column when the item is one of the last ShareItems.
    auto wrappingRow = [&](const QString& caption, const QString& text) {
        // The height is read only when shared becomes true, so the starting 0 is not used as a row
        // height. A shared row keeps its single height and is not tested for width.
        float height = 0;
        bool shared = false;
        CalcShareHeight(m_shareItems, height, index, true, shared);
        if (shared) {
            SetTableRow(1, height, font, 10);
        } else {
            SetTableRow(1, mm(5), font, 10);
            if (IsTextWider(text, valueWidth(), font, 10)) {
                // The second row only adds height: columns 1 to 4 span both rows, giving the text
                // 5 + 6 = 11 mm. Its own font does not matter, hence the empty name and the size
                // 0.
                SetTableRow(2, mm(6), QString(), 0);
                p.setTableCell(PD::TcRowSpan, 2, 1, 1, 1, 4);
            }
        }
        setName(1, caption);
        setValue(1, text);
    };
    auto sharedHeight = [&] {
        // The shared result can be ignored here, because without keepHeight the function sets 5 mm
        // itself for an item that takes no share.
        float height = mm(5);
        bool shared = false;
        CalcShareHeight(m_shareItems, height, index, false, shared);
        return height;
    };
    auto lineRows = [&](const QString& caption, const QStringList& lines) {
        // The first row is set up before the loop, so an item without lines still shows its
        // caption beside an empty value.
        SetTableRow(1, mm(5), font, 10);
        setName(1, caption);
        for (int k = 0; k < lines.size(); ++k) {
            if (k > 0) {
                SetTableRow(1 + k, mm(5), font, 10);
                continuation(1 + k);
            }
            setValue(1 + k, TextConvert::toWide(lines.at(k)));
        }
    };
    auto partRows = [&](const QString& caption, const QStringList& parts) {
        // Counts only the parts that are not empty, so gaps close up: of "", "A", "", "B" the
        // second becomes row 1 with the caption and the fourth row 2. When no part has text, no
        // row is made and the caption is left out as well.
        int row = 0;
        for (const QString& part : parts) {
            if (part.isEmpty())
                continue;
            ++row;
            SetTableRow(row, mm(4), font, 10);
            continuation(row);
            if (row == 1)
                setName(1, caption);
            setValue(row, part);
        }
    };

    if (name == QStringLiteral("施設･バス停名")) {
        if (!value.isEmpty()) {
            // The caption comes from the row itself and not from the pattern's display name. If
            // either the kind or the value is empty, no row is made.
            const QString kind = VbString::Trim(text(QStringLiteral("バス停種別")));
            if (!kind.isEmpty())
                wrappingRow(TextConvert::toWide(kind), value);
        }
    } else if (name == QStringLiteral("所在地")) {
        cLBitOrder options;
        options.setValue(m_options);
        if (options.Extract(1) == 1 && !value.isEmpty()) {
            const QString a2 = VbString::Trim(text(QStringLiteral("住所2")));
            // The hyphen keeps two numbers from running together: "1丁目2" and "5" become "1丁目2-5".
            // After a text that does not end in a digit the second part follows directly.
            if (!a2.isEmpty())
                value += (mShellKt::EndsWithDigit(value) ? QStringLiteral("-") : QString()) + a2;
        }
        wrappingRow(display, value);
    } else if (name == QStringLiteral("住所1+2")) {
        // Replaces the text from GetItemText. Without the first address part the value is emptied,
        // even if the second part has text. The hyphen goes in only after a digit and only when
        // the second part does not bring its own, so "2" with either "5" or "-5" gives "2-5".
        const QString a1 = VbString::Trim(text(QStringLiteral("住所1")));
        const QString a2 = VbString::Trim(text(QStringLiteral("住所2")));
        if (a1.isEmpty())
            value.clear();
        else if (a2.isEmpty())
            value = a1;
        else
            value = a1 + (mShellKt::EndsWithDigit(a1) && !a2.startsWith(u'-') ? QStringLiteral("-") : QString()) + a2;
        wrappingRow(display, value);
    } else if (name == QStringLiteral("間取詳細") || name == QStringLiteral("契約期間(更新/更新料)")) {
        wrappingRow(display, value);
    } else if (name == QStringLiteral("車両制限")) {
        partRows(QStringLiteral("車両制限"), GetVehicleLimitTexts());
    } else if (name == QStringLiteral("諸費用")) {
        partRows(display, GetFeeLines());
    } else if (name.size() == 4 && name.startsWith(QStringLiteral("諸費用")) && name.at(3) >= u'1' &&
               name.at(3) <= u'4') {
        const float height = sharedHeight();
        // The text is split at its first "|": what stands before it is the caption, and the whole
        // rest is the value, even if it contains another "|". Without a name no row is made.
        const QString feeName = value.section(u'|', 0, 0);
        if (!feeName.isEmpty()) {
            SetTableRow(1, height, font, 10);
            setName(1, feeName);
            setValue(1, value.section(u'|', 1));
        }
    } else if (name == QStringLiteral("種目名") || name == QStringLiteral("種目名+特選名")) {
        const QStringList parts = SplitFeatureNames(value);
        SetTableRow(1, sharedHeight(), font, 10);
        const float width = valueWidth();
        QString candidate, shown;
        for (const QString& part : parts) {
            // The candidate grows by one name and is measured before that name is accepted, so the
            // shown text is the longest run from the start that fits on one line. The loop stops
            // at the first name that does not fit and does not try shorter ones after it. If the
            // very first is too wide, the value stays empty.
            candidate += (candidate.isEmpty() ? QString() : QStringLiteral("・")) + part;
            if (IsTextWider(candidate, width, font, 10))
                break;
            shown += (shown.isEmpty() ? QString() : QStringLiteral("・")) + part;
        }
        setName(1, display);
        setValue(1, shown);
    } else if (name == QStringLiteral("階建/階/向き/建物構造/和暦築年月") ||
               name == QStringLiteral("階建/階/向き/建物構造/西暦築年月")) {
        // The item's name carries the date style: the ending 和暦築年月 asks for era dates, the other
        // name for western years.
        lineRows(display, GetBuildingLines(name.endsWith(QStringLiteral("和暦築年月"))));
    } else if (name == QStringLiteral("階建/階/階迄/建物構造/和暦築年月") ||
               name == QStringLiteral("階建/階/階迄/建物構造/西暦築年月")) {
        lineRows(display, GetFloorRangeLines(name.endsWith(QStringLiteral("和暦築年月"))));
    } else if (name == QStringLiteral("階建/階/階迄/構造")) {
        lineRows(display, GetFloorStructureLines());
    } else if (name == QStringLiteral("敷金/礼金/保証金/敷引") || name == QStringLiteral("敷金/礼金/保証金/償却")) {
        const QStringList parts = GetDepositTexts(name.endsWith(QStringLiteral("敷引")));
        SetTableRow(1, mm(5), font, 10);
        setName(1, display);
        // More than two texts are dealt out in turn over two rows: 1, 2, 3, 4 become "1 3" above
        // "2 4", so neighbours stand one above the other. One or two texts share a single row.
        if (parts.size() > 2) {
            QStringList line1, line2;
            for (int k = 0; k < parts.size(); ++k)
                (k % 2 == 0 ? line1 : line2) << parts.at(k);
            setValue(1, line1.join(u' '));
            SetTableRow(2, mm(5), font, 10);
            continuation(2);
            setValue(2, line2.join(u' '));
        } else if (!parts.isEmpty()) {
            setValue(1, parts.join(u' '));
        }
    } else {
        // The general case, for names that no branch above lays out in its own way: one row with
        // the display name and the text from GetItemText.
        SetTableRow(1, sharedHeight(), font, 10);
        setName(1, display);
        setValue(1, value);
    }
    // No branch returns early, so the table opened at the top is closed here even when no row was
    // added.
    p.endTable();
}

// ---- railway rows ----

QString cDrawDocCS::accessText(int line) const {
    // The first line's columns have no number, the others carry it at the end: バス, then バス2 and
    // バス3.
    const QString suffix = line == 1 ? QString() : QString::number(line);
    const double bus = number(QStringLiteral("バス") + suffix);
    const double walk = number(QStringLiteral("徒歩") + suffix);
    const double distance = number(QStringLiteral("距離") + suffix);
    // The bus comes first: when there is a bus time, the walk is the way from the stop (停歩) and
    // the distance is not shown. Without a bus the walk stands alone.
    if (bus > 0) {
        QString s = QStringLiteral("バス") + VbFormat::Str(bus) + QStringLiteral("分");
        if (walk > 0)
            s += QStringLiteral(" 停歩") + VbFormat::Str(walk) + QStringLiteral("分");
        return s;
    }
    if (walk > 0)
        return QStringLiteral("徒歩") + VbFormat::Str(walk) + QStringLiteral("分");
    // The distance is the last resort, used only when the walk is exactly 0. If nothing applies
    // the result is empty, and the callers add no access text.
    if (walk == 0 && distance > 0)
        return QStringLiteral("距離") + VbFormat::Str(distance) + QStringLiteral("ｍ");
    return {};
}

void cDrawDocCS::DrawTrainRows(const QString& fontName, qint32 fontSize, float left, float, float right, float) {
    PageDocument& p = *m_printer;
    beginTable(p, {0.3, 22, 0.3, 61.5});
    p.setTableCell(PD::TcColAlign, PD::LeftMiddle, 0, 2, 0, 4);
    const QString line = VbString::Trim(text(QStringLiteral("沿線")));
    const QString station = VbString::Trim(text(QStringLiteral("駅名")));
    SetTableRow(1, mm(5), fontName, fontSize);
    p.setTableCell(PD::TcText, m_trainName, 1, 2);
    p.setTableCell(PD::TcText, line, 1, 4);
    SetTableRow(2, mm(5), fontName, fontSize);
    p.setTableCell(PD::TcRowAttribute, false, 2);
    p.setTableCell(PD::TcText, m_stationName, 2, 2);
    p.setTableCell(PD::TcText, station, 2, 4);
    // The line and station rows are made even when they are empty; the third row appears only in
    // walk mode 0, with a name to refer to and an access text to show. The item is therefore two
    // or three rows of 5 mm.
    if (m_walkMode == 0 && (!line.isEmpty() || !station.isEmpty())) {
        const QString access = TextConvert::toWide(accessText(1));
        if (!access.isEmpty()) {
            SetTableRow(3, mm(5), fontName, fontSize);
            p.setTableCell(PD::TcRowAttribute, false, 3);
            p.setTableCell(PD::TcText, access, 3, 4);
        }
    }
    p.endTable();
    // DrawContents skips its own separating line for this item, so it is drawn here.
    p.drawLine(left, p.currentY(), right, p.currentY());
}

void cDrawDocCS::DrawThreeTrainRows(const QString& fontName, qint32 fontSize, float left, float, float right,
                                    float) {
    PageDocument& p = *m_printer;
    // A separate table for each of the three lines lets one of them wrap without affecting the
    // others. A line with neither railway nor station name adds no row to its table.
    for (int n = 1; n <= 3; ++n) {
        const QString suffix = n == 1 ? QString() : QString::number(n);
        beginTable(p, {0.3, 22, 0.3, 61.5});
        p.setTableCell(PD::TcColAlign, PD::LeftMiddle, 0, 2, 0, 4);
        QString t = VbString::Trim(text(QStringLiteral("沿線") + suffix)) + VbString::Trim(text(QStringLiteral("駅名") + suffix));
        // Added before the width test below, so the access text counts towards the decision to
        // wrap.
        if (m_walkMode == 0 && !t.isEmpty())
            t += accessText(n);
        if (!t.isEmpty()) {
            SetTableRow(1, mm(5), fontName, fontSize);
            const float width = static_cast<float>(p.tableCell(PD::TcColWidth, 0, 4).toDouble());
            if (IsTextWider(t, width, fontName, fontSize)) {
                // As in the wrapping rows of the other items, the second row only adds height for
                // the text spanning both, 11 mm in total.
                SetTableRow(2, mm(6), QString(), 0);
                p.setTableCell(PD::TcRowSpan, 2, 1, 1, 1, 4);
            }
            p.setTableCell(PD::TcText, n == 1 ? m_trainName + QStringLiteral("･") + m_stationName : QString(), 1, 2);
            p.setTableCell(PD::TcText, t, 1, 4);
        }
        p.endTable();
        // The first two separators start at the value column, so the caption column stays
        // undivided beside the three lines. The third runs the full width and closes the item.
        const float from = n == 3 ? left : left + mm(22.5);
        p.drawLine(from, p.currentY(), right, p.currentY());
    }
}
