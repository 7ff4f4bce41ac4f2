// The detail-page display items of fHpColor: the two-column item grid VsSyosai with
// its overlay chooser, the slots of the detail preview, the save into 詳細画面表示マスタ
// and the display-rule lists checked before it.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>

#include "core/config/ConfigSetting.h"
#include "core/log/ErrorInfo.h"
#include "core/log/mLogData.h"
#include "platform/db/Transaction.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "ui/grid/FlexGrid.h"
#include "webui/appearance/HpDisplayItems.h"
#include "webui/appearance/fHpColor.h"
#include "ui/WaitPointer.h"

namespace {

// Joins an array name and an index into the object name of one control, so nm("lblShoTtlBg", 3)
// gives "lblShoTtlBg(3)". Labels and lines are created and found again through this one spelling,
// so a change here must fit the names of controls made elsewhere.
QString nm(const QString& array, int index) { return array + u'(' + QString::number(index) + u')'; }

// Design geometry of the detail table, in twips.
constexpr int kLeftEdge = 255;
// Together with the edges these split a row into four cells: left title 255 to 1455, left value
// 1455 to 4635, right title 4635 to 5835, right value 5835 to 9015. Each is a multiple of 15, the
// twips in one pixel, so the divisions by 15 further down lose nothing on them.
constexpr int kRule4 = 1455;
constexpr int kRule5 = 4635;
constexpr int kRule6 = 5835;
constexpr int kRightEdge = 9015;
// Equals kRule0 + kRowHeight (1725 + 345): the lower edge of the first row, from which the y of
// every later row is counted.
constexpr int kRule7 = 2070;
constexpr int kRule0 = 1725;
// The bottom border ends one pixel (15 twips) before kRightEdge.
constexpr int kBottomEnd = 9000;
constexpr int kRowHeight = 345;

// Colours are held with red in the lowest byte, so this is red 255, green 192, blue 192, a light
// red.
constexpr qint32 kUnmet = 0xC0C0FF;
// The set top bit makes this negative as a qint32, which is how colourOf tells a system colour
// from a plain one.
constexpr qint32 kButtonFace = qint32(0x8000000Fu);

// Any negative value yields the palette's button colour, whichever system index its low bits hold.
// Plain values are taken apart from the lowest byte up as red, green, blue.
QColor colourOf(qint32 value) {
    if (value < 0)
        return QApplication::palette().color(QPalette::Button);
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

} // namespace

// Turns an item name into the title shown for it; three names get a different wording. Titles are
// stored as one comma-separated list, so a comma inside a title would split it in two on the next
// load and shift every later title. It is therefore replaced by the full-width form: "a,b" becomes
// "a，b".
QString fHpColor::DetailTitleOf(const QString& text) {
    if (text == u"諸費用(全て)")
        return QStringLiteral("諸費用");
    if (text == u"確認予定日")
        return QStringLiteral("次回更新日");
    if (text == u"保証会社詳細")
        return QStringLiteral("保証会社利用");
    return QString(text).replace(u',', u'，');
}

FlexGrid* fHpColor::detailGrid() const { return ctl<FlexGrid>(QStringLiteral("VsSyosai")); }

// Design column c (0 left, 1 right) is grid column c + 1 behind the hidden fixed column.
QString fHpColor::detailCell(int row, int column) const { return detailGrid()->TextMatrix(row, column + 1); }

void fHpColor::setDetailCell(int row, int column, const QString& text) { detailGrid()->setTextMatrix(row, column + 1, text); }

// Null when the slot has not been made. Several loops here walk the slots until they meet that
// null, so slot numbers must run without a gap.
QLabel* fHpColor::detailTitle(int slot) const { return findChild<QLabel*>(nm(QStringLiteral("lblShoTtlFont"), slot)); }

// ---- preview slots ------------------------------------------------------------------

void fHpColor::ensureDetailSlot(int slot) {
    // Slot 0 stands alone; after it the slots come in pairs, one pair to a table row: 1 and 2, 3
    // and 4, and so on. Asking for either slot of a pair makes both, so a caller may use the
    // partner without a check of its own.
    QWidget* canvas = control(QStringLiteral("picShousai"));
    // For slot 4 this gives 3 and the loop runs over 3 and 4; for slot 3 it gives the same pair.
    // Slot 0 makes the loop run once.
    const int pairStart = slot == 0 ? 0 : (slot % 2 == 1 ? slot : slot - 1);
    for (int s = pairStart; s <= (slot == 0 ? 0 : pairStart + 1); ++s) {
        if (detailTitle(s))
            continue;
        // Only colours the first slot has: a text cell has no back colour of its own and
        // stays clear over its background cell.
        const auto copyColours = [this](QWidget* to, const QString& array) {
            // Slot 0 is the pattern for all later slots, so a new slot starts with whatever
            // colours and font slot 0 has at that moment.
            QWidget* from = control(nm(array, 0));
            if (from->property("backColor").isValid())
                setBackColor(to, backColor(from));
            if (from->property("foreColor").isValid())
                setForeColor(to, foreColor(from));
            to->setFont(from->font());
        };
        // Position and size are only provisional here; placeDetailCell gives the label its real
        // geometry and stacking.
        copyColours(addLabel(canvas, nm(QStringLiteral("lblShoTtlBg"), s), QString(), 0, 0, 1200, kRowHeight), QStringLiteral("lblShoTtlBg"));
        QLabel* title = addLabel(canvas, nm(QStringLiteral("lblShoTtlFont"), s), QString(), 0, 0, 1200, 255);
        copyColours(title, QStringLiteral("lblShoTtlFont"));
        // The Tag of a title holds its text as last loaded or saved. An empty Tag marks a slot
        // with no saved title.
        title->setProperty("Tag", QString());
        copyColours(addLabel(canvas, nm(QStringLiteral("lblShoCntsBg"), s), QString(), 0, 0, 3180, kRowHeight), QStringLiteral("lblShoCntsBg"));
        QLabel* value = addLabel(canvas, nm(QStringLiteral("lblShoCntsFont"), s), QStringLiteral("□□□"), 0, 0, 2900, 255);
        value->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        copyColours(value, QStringLiteral("lblShoCntsFont"));
        // A slot made after the window was built takes the pointer and clicks as the first ones.
        for (const QString& array : {QStringLiteral("lblShoTtlBg"), QStringLiteral("lblShoTtlFont"), QStringLiteral("lblShoCntsBg"),
                                     QStringLiteral("lblShoCntsFont")}) {
            QWidget* label = control(nm(array, s));
            // Without tracking, Qt sends move events only while a mouse button is held down.
            label->setMouseTracking(true);
            label->installEventFilter(this);
        }
    }
}

// Takes twips and sets pixels. The text labels start 100 twips (6 pixels) below the cell's top and
// are 17 pixels high, which ends exactly at the bottom of the 23-pixel row.
void fHpColor::placeDetailCell(int slot, int x, int y, int titleWidth, int valueX, int valueWidth) {
    const auto place = [](QWidget* w, int px, int py, int width, int height) { w->setGeometry(px / 15, py / 15, std::max(1, width / 15), height / 15); };
    QWidget* bg = control(nm(QStringLiteral("lblShoTtlBg"), slot));
    auto* title = ctl<QLabel>(nm(QStringLiteral("lblShoTtlFont"), slot));
    QWidget* valueBg = control(nm(QStringLiteral("lblShoCntsBg"), slot));
    QWidget* value = control(nm(QStringLiteral("lblShoCntsFont"), slot));
    place(bg, x, y, titleWidth, kRowHeight);
    place(title, x, y + 100, titleWidth, 255);
    title->setAlignment(Qt::AlignCenter);
    place(valueBg, valueX, y, valueWidth, kRowHeight);
    // The value text is indented by 200 twips. The lower bound of 15 twips leaves a label at least
    // one pixel wide in a very narrow cell.
    place(value, valueX + 200, y + 100, std::max(15, valueWidth - 200), 255);
    // The order matters: each raise puts its widget on top, so both backgrounds must come before
    // the two texts or they would cover them. The show also brings back labels hidden by
    // hideDetailSlotsFrom.
    for (QWidget* w : {bg, valueBg, static_cast<QWidget*>(title), value}) {
        w->show();
        w->raise();
    }
}

// Puts one item into the preview, making its labels if needed. With userEdit false the title is
// also recorded as the saved one; with true the Tag keeps the former title, so the edit stays
// recognisable. notLast says whether the canvas should go on treating an earlier slot as its last.
void fHpColor::LayoutDescriptionItem(int slot, const QString& text, bool notLast, bool userEdit) {
    ensureDetailSlot(slot);
    QLabel* title = detailTitle(slot);
    title->setText(DetailTitleOf(text));
    if (!userEdit)
        title->setProperty("Tag", title->text());
    QWidget* canvas = control(QStringLiteral("picShousai"));
    // The canvas Tag holds the slot whose lower edge decides the canvas height in
    // applyDetailHeight. A left slot is enough for that, because both cells of a row share their
    // y.
    if (!text.isEmpty() && !notLast)
        canvas->setProperty("Tag", QString::number(slot));
    // The first item has the whole row to itself: its value cell runs from 1455 to 9000 and there
    // is no right-hand partner.
    if (slot == 0) {
        placeDetailCell(0, kLeftEdge, kRule7 - kRowHeight, kRule4 - kLeftEdge, kRule4, 9000 - kRule4);
        return;
    }
    // Slots 1 and 2 give grid row 2, slots 3 and 4 give row 3. Row 2 starts at kRule7, so slot 3
    // lies at 2070 + 345 = 2415.
    const int row = (slot + 1) / 2 + 1;
    const int y = kRule7 + kRowHeight * (row - 2);
    // A left slot places its right partner too, so a new row shows both cells even while the right
    // one has no item. A right slot moves only itself, since its left cell already stands.
    if (slot % 2 == 1) {
        placeDetailCell(slot, kLeftEdge, y, kRule4 - kLeftEdge, kRule4, kRule5 - kRule4);
        placeDetailCell(slot + 1, kRule5, y, kRule6 - kRule5, kRule6, kRightEdge - kRule6);
    } else {
        placeDetailCell(slot, kRule5, y, kRule6 - kRule5, kRule6, kRightEdge - kRule6);
    }
}

void fHpColor::widenDetailColumns() {
    // A title 1,200 twips wide or more widens every title cell of its column (left: slot
    // 0 and the odd slots; right: the even slots above 0) to its width + 60, at most
    // 3,350; the value cells then start right after their titles.
    for (int column = 0; column < 2; ++column) {
        QList<int> inColumn;
        if (column == 0)
            inColumn << 0;
        // The left column takes slots 0, 1, 3, 5 and so on, the right one 2, 4, 6, each up to the
        // first slot that does not exist.
        for (int s = column == 0 ? 1 : 2; detailTitle(s); s += 2)
            inColumn << s;
        int widest = 0;
        // isHidden looks at the label's own state. isVisible would be false for every label here,
        // because the canvas is usually hidden while its items are being laid out. The factor 15
        // turns the measured pixels into twips.
        for (int s : inColumn)
            if (!detailTitle(s)->isHidden())
                widest = std::max(widest, detailTitle(s)->fontMetrics().horizontalAdvance(detailTitle(s)->text()) * 15);
        if (widest < 1200)
            continue;
        // A widest title of 100 pixels is 1500 twips and gives 1560. In the left column the values
        // then start at 255 + 1560 = 1815.
        const int width = std::min(widest + 60, 3350);
        const int start = column == 0 ? kLeftEdge : kRule5;
        for (int s : inColumn) {
            // Slot 0 spans the table, so its value ends at the right edge although it belongs to
            // the left column. The other left slots must stop before the right column's titles, at
            // 4630.
            const int end = (column == 0 && s != 0) ? kRule5 - 5 : kRightEdge - 5;
            QWidget* bg = control(nm(QStringLiteral("lblShoTtlBg"), s));
            QWidget* title = detailTitle(s);
            QWidget* valueBg = control(nm(QStringLiteral("lblShoCntsBg"), s));
            QWidget* value = control(nm(QStringLiteral("lblShoCntsFont"), s));
            bg->setGeometry(start / 15, bg->y(), width / 15, bg->height());
            // The title text stays 60 twips narrower than its background when the column is at its
            // greatest width.
            title->setGeometry(start / 15, title->y(), std::min(width, 3290) / 15, title->height());
            valueBg->setGeometry((start + width) / 15, valueBg->y(), std::max(15, end - start - width) / 15, valueBg->height());
            value->setGeometry((start + width + 180) / 15, value->y(), std::max(15, end - start - width - 180) / 15, value->height());
        }
    }
}

// Hides the slots instead of deleting them, so ensureDetailSlot finds them again later. Their
// texts and Tags are left as they are; callers that need them empty must clear them. A number past
// the last slot does nothing.
void fHpColor::hideDetailSlotsFrom(int firstSlot) {
    for (int s = firstSlot;; ++s) {
        QLabel* title = detailTitle(s);
        if (!title)
            break;
        for (const QString& array : {QStringLiteral("lblShoTtlBg"), QStringLiteral("lblShoCntsBg"), QStringLiteral("lblShoCntsFont")})
            control(nm(array, s))->hide();
        title->hide();
    }
}

// The rules of the table as its rows stand: rule 0 the top border, rule 1 the bottom
// border on the last row's rule, rules 2 and 3 the outer column lines, 4 to 6 the inner
// ones (4 and 6 at the title/value boundary of their column), rule 7 under the first
// row and rule r + 6 under grid row r. Rules of rows no longer there are hidden; the
// index of the last row's rule is kept in the Tag of rule 0.
void fHpColor::layoutDetailRules() {
    FlexGrid* grid = detailGrid();
    QWidget* canvas = control(QStringLiteral("picShousai"));
    // The empty row kept for appending gets no rules. With five grid rows of which row 4 is empty,
    // lastRow becomes 3 and lastRule 9. Row 1 is counted even when it is the only one.
    int lastRow = std::max(1, grid->Rows() - 1);
    if (lastRow >= 2 && detailCell(lastRow, 0).isEmpty() && detailCell(lastRow, 1).isEmpty())
        --lastRow;
    const int lastRule = lastRow + 6;
    QWidget* first = control(QStringLiteral("lineDescription(0)"));
    // Fetches a rule or makes it on demand in the colour of rule 0. The geometry given here is a
    // placeholder that horizontal or vertical replaces.
    const auto rule = [&](int i) -> QWidget* {
        QWidget* line = findChild<QWidget*>(nm(QStringLiteral("lineDescription"), i));
        if (!line) {
            line = addLine(canvas, nm(QStringLiteral("lineDescription"), i), kLeftEdge, kRule7, kRightEdge - kLeftEdge, 15);
            setLine(line, backColor(first), 1);
        }
        return line;
    };
    // A line without a borderWidth property reads as 0, which would make it vanish, so one pixel
    // is the least.
    const auto thickness = [](QWidget* line) {
        const int w = line->property("borderWidth").toInt();
        return std::max(1, w);
    };
    const auto horizontal = [&](QWidget* line, int x, int y, int end) {
        line->setGeometry(x / 15, y / 15, std::max(1, (end - x) / 15), thickness(line));
        line->show();
        line->raise();
    };
    // Already in pixels, unlike the other coordinates. For lastRow 3 it is (2070 + 345 * 2) / 15 =
    // 184.
    const int bottomY = (kRule7 + kRowHeight * (lastRow - 1)) / 15;
    // The x comes in pixels but the top in twips, because boundary reads its x from a widget that
    // is already placed.
    const auto vertical = [&](QWidget* line, int xPixels, int topTwips) {
        const int top = topTwips / 15;
        line->setGeometry(xPixels, top, thickness(line), std::max(0, bottomY - top));
        // Rules 5 and 6 start at kRule7. When only the first row is filled, that equals bottomY
        // and they have no length, so they are hidden.
        line->setVisible(bottomY > top);
        line->raise();
    };
    horizontal(rule(0), kLeftEdge, kRule0, kRightEdge);
    for (int i = 7; i <= lastRule; ++i)
        horizontal(rule(i), kLeftEdge, kRule7 + kRowHeight * (i - 7), kRightEdge);
    // Looks the lines up directly instead of through rule(), which would create each missing line
    // and so never let the loop end.
    for (int i = lastRule + 1; QWidget* line = findChild<QWidget*>(nm(QStringLiteral("lineDescription"), i)); ++i)
        line->hide();
    // Lies at the same height as the last row's own rule and is drawn after it, so that raise puts
    // the border on top.
    horizontal(rule(1), kLeftEdge, kRule7 + kRowHeight * (lastRow - 1), kBottomEnd);
    // The value cell of a column's first slot starts at its title/value boundary.
    const auto boundary = [&](int slot, int fallback) {
        // Reads where the value cell really starts, since widenDetailColumns may have moved it.
        // The design position serves when the slot is missing or hidden, as slot 2 is while there
        // is only the first row.
        QWidget* value = findChild<QWidget*>(nm(QStringLiteral("lblShoCntsBg"), slot));
        return value && !value->isHidden() ? value->x() : fallback / 15;
    };
    vertical(rule(2), kLeftEdge / 15, kRule0);
    vertical(rule(3), kRightEdge / 15, kRule0);
    vertical(rule(4), boundary(0, kRule4), kRule0);
    // The two rules of the right column start below the first row, because slot 0 fills that row
    // across both columns.
    vertical(rule(5), kRule5 / 15, kRule7);
    vertical(rule(6), boundary(2, kRule6), kRule7);
    first->setProperty("Tag", QString::number(lastRule));
}

void fHpColor::applyDetailHeight() {
    // Must come before layoutDetailRules, which takes rules 4 and 6 from the value cells'
    // positions after widening.
    widenDetailColumns();
    layoutDetailRules();
    QWidget* canvas = control(QStringLiteral("picShousai"));
    // An unset Tag reads as 0 and so means slot 0.
    QWidget* last = findChild<QWidget*>(nm(QStringLiteral("lblShoTtlBg"), canvas->property("Tag").toInt()));
    const int bottom = last ? (last->y() + last->height()) * 15 : 0;
    // Slot 23 ends at 6210 twips, so the canvas keeps its base height of 6615. Slot 25 ends at
    // 6555, past the limit, and the canvas becomes 6805.
    const int height = bottom >= 6500 ? bottom + 250 : 6615;
    canvas->setMinimumHeight(height / 15);
    canvas->resize(canvas->width(), height / 15);
}

// ---- grid -----------------------------------------------------------------------------

void fHpColor::InitDescriptionGrid() {
    // Returns grid and preview to the smallest state: the heading row, row 1 with the property
    // number or code, and slot 0. The row for appending is not added here; ReadDescriptionItems
    // does that once the items are in.
    FlexGrid* grid = detailGrid();
    grid->setRedraw(0);
    grid->setCols(3);
    grid->setRows(2);
    fitRowsToChooser(grid, QStringLiteral("CombBukkenList1"));
    grid->setTextMatrix(0, 1, QStringLiteral("表示項目名1"));
    grid->setTextMatrix(0, 2, QStringLiteral("表示項目名2"));
    grid->setColWidth(1, 1425);
    grid->setColWidth(2, 1400);
    grid->setColAlignment(1, 4);
    grid->setColAlignment(2, 4);
    const QString number = ConfigSetting.BCodeMode == 0 ? QStringLiteral("物件番号") : QStringLiteral("物件コード");
    setDetailCell(1, 0, number);
    setDetailCell(1, 1, QString());
    grid->setRedraw(1);
    // The slots are reused, so texts and saved titles of the previous items must go before new
    // ones are loaded. The loop covers hidden slots as well.
    for (int s = 1; detailTitle(s); ++s) {
        detailTitle(s)->setText(QString());
        detailTitle(s)->setProperty("Tag", QString());
    }
    hideDetailSlotsFrom(1);
    ensureDetailSlot(0);
    detailTitle(0)->setText(number);
    detailTitle(0)->setProperty("Tag", number);
    // Set by hand because the LayoutDescriptionItem call below passes notLast as true and so
    // leaves the canvas Tag alone.
    control(QStringLiteral("picShousai"))->setProperty("Tag", QStringLiteral("0"));
    LayoutDescriptionItem(0, number, true, false);
    layoutDetailRules();
}

void fHpColor::appendDetailRow() {
    // The other methods count on the grid's last row being the empty one, so this has to run each
    // time that row receives an item.
    FlexGrid* grid = detailGrid();
    const int r = grid->Rows();
    grid->setRows(r + 1);
    setDetailCell(r, 0, QString());
    setDetailCell(r, 1, QString());
}

void fHpColor::ReadDescriptionItems(bool fromDefaults, bool withoutQuestion) {
    // Loads the items of the pressed kind, from the table or, with fromDefaults, straight from
    // Defaults. withoutQuestion skips the warning about unsaved changes and is meant for loads the
    // user did not ask for, such as a change of kind.
    auto* heading = ctl<QLabel>(QStringLiteral("lblTitle(2)"));
    const auto centreHeading = [&] {
        heading->setText(QStringLiteral("物件情報"));
        heading->adjustSize();
        QWidget* canvas = control(QStringLiteral("picShousai"));
        heading->move(std::max(0, (canvas->width() - heading->width()) / 2), heading->y());
    };
    // Cancel is the preselected button. Any answer but OK leaves grid, preview and saved titles
    // untouched.
    if (!withoutQuestion && IsDescriptionItemChanged()
        && MsgBox::show(QStringLiteral("詳細画面表示設定が変更されています。\n"
                                       "変更が保存されていませんが、設定をリセットしてもよろしいですか？\n\n"
                                       "※保存するには右の「詳細画面表示設定保存」をクリックして保存してください。"),
                        MsgBox::vbOKCancel | MsgBox::vbExclamation | MsgBox::vbDefaultButton2, QStringLiteral("詳細画面表示設定確認"), this)
               != MsgBox::vbOK) {
        centreHeading();
        return;
    }
    QWidget* canvas = control(QStringLiteral("picShousai"));
    canvas->hide();
    const int kind = pressedKind();
    QString titles, keys;
    // Tells a missing row from a row with empty lists: only a missing one falls back to the
    // defaults.
    bool stored = false;
    if (!fromDefaults) {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 詳細画面表示マスタ WHERE 種別No=") + QString::number(kind), ldb::RecordsetKind::Snapshot);
        if (!rs.eof()) {
            stored = true;
            titles = rs[u"表示項目名"].text();
            keys = rs[u"項目"].text();
        }
        rs.close();
    }
    InitDescriptionGrid();
    if (!stored) {
        // The default arrays are addressed at 0, 2 and 4 for kinds 0, 1 and the rest.
        const std::size_t element = kind == 0 ? 0 : kind == 1 ? 2 : 4;
        titles = Defaults.detailNames[element];
        keys = Defaults.detailItems[element];
    }
    // Splitting an empty string yields one empty entry, which would overwrite the first item set
    // by InitDescriptionGrid, hence the check. The keys need none: value(i) gives an empty string
    // past the end of a shorter list.
    const QStringList titleList = titles.isEmpty() ? QStringList() : titles.split(u',');
    const QStringList keyList = keys.split(u',');
    FlexGrid* grid = detailGrid();
    grid->setRedraw(0);
    for (int i = 0; i < titleList.size(); ++i) {
        // Entry 0 goes to row 1, entries 1 and 2 to row 2, entries 3 and 4 to row 3. Odd entries
        // take the left cell, even ones above 0 the right.
        const int row = (i + 1) / 2 + 1;
        grid->setRows(std::max(grid->Rows(), row + 1));
        setDetailCell(row, i == 0 || i % 2 == 1 ? 0 : 1, HpDisplayItems::KeyToShown(keyList.value(i), ConfigSetting));
        // The preview gets the stored title, while the grid cell gets the name belonging to the
        // key, so the two may differ. The fourth argument records each title as saved. Even slots
        // pass notLast as true, so only left slots move the canvas Tag.
        LayoutDescriptionItem(i, titleList[i], i == 0 || i % 2 == 0, false);
    }
    // The row for appending, after a last row with an item in either cell.
    const int lastRow = grid->Rows() - 1;
    if (lastRow >= 1 && (!detailCell(lastRow, 0).isEmpty() || !detailCell(lastRow, 1).isEmpty() || lastRow == 1))
        appendDetailRow();
    grid->setRedraw(1);
    applyDetailHeight();
    SetBackgroundImages(2);
    canvas->show();
    centreHeading();
}

// ---- the overlay chooser ---------------------------------------------------------------

void fHpColor::VsSyosai_Click(bool atCurrentCell) {
    // Opens the chooser over a cell. A mouse click takes the cell under the pointer; the Enter key
    // passes atCurrentCell, because the pointer may then be anywhere.
    FlexGrid* grid = detailGrid();
    auto* chooser = ctl<QComboBox>(QStringLiteral("CombBukkenList1"));
    const int row = atCurrentCell ? grid->Row() : grid->MouseRow();
    const int column = (atCurrentCell ? grid->Col() : grid->MouseCol()) - 1;
    const int last = grid->Rows() - 1;
    // No chooser for the headings, for the right cell of row 1, which has no slot, or for the
    // right cell of the last row while its left one is empty. The last rule makes a new row start
    // with its left item.
    if (column < 0 || column > 1 || row <= 0 || (row == 1 && column == 1) || (row == last && column == 1 && detailCell(last, 0).isEmpty())) {
        chooser->hide();
        return;
    }
    // CombBukkenList1_Click learns from the current cell which item to change, so it must be set
    // before the chooser opens.
    grid->setRow(row);
    grid->setCol(column + 1);
    // The model counts without the heading row and the hidden column: grid cell (1, 1) is model
    // index (0, 0).
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, column + 1 - 1));
    const QPoint topLeft = grid->viewport()->mapTo(chooser->parentWidget(), cell.topLeft());
    chooser->setGeometry(topLeft.x() + 20 / 15, topLeft.y() + 20 / 15, cell.width(), chooser->height());
    // Preselecting the cell's present item must not pass for a choice. An item not in the list
    // gives -1 and leaves the chooser blank.
    const bool blocked = chooser->blockSignals(true);
    chooser->setCurrentIndex(chooser->findText(detailCell(row, column)));
    chooser->blockSignals(blocked);
    chooser->show();
    chooser->raise();
    // The chooser hides itself when it loses the focus, so it needs to have it from the start.
    chooser->setFocus();
}

void fHpColor::CombBukkenList1_Click() {
    FlexGrid* grid = detailGrid();
    auto* chooser = ctl<QComboBox>(QStringLiteral("CombBukkenList1"));
    const int r = grid->Row();
    const int c = grid->Col() - 1;
    if (r < 1 || c < 0 || c > 1)
        return;
    // Slot of the cell: row 1 is slot 0, and row 3 with its right column gives 2 * 3 - 3 + 1 = 4.
    // left is the first slot of the same row, here 3.
    const int k = r == 1 ? 0 : 2 * r - 3 + c;
    const int left = k - c;
    const int appendingRow = grid->Rows() - 1;
    const QString choice = chooser->currentText();
    // Shows the reason and puts the chooser back on the item the cell still holds.
    const auto refuse = [&](const QString& text) {
        MsgBox::show(text, MsgBox::vbOKOnly | MsgBox::vbCritical, QStringLiteral("項目非表示"), this);
        const bool blocked = chooser->blockSignals(true);
        chooser->setCurrentIndex(chooser->findText(detailCell(r, c)));
        chooser->blockSignals(blocked);
    };
    QWidget* canvas = control(QStringLiteral("picShousai"));
    if (!choice.isEmpty()) {
        canvas->hide();
        setDetailCell(r, c, choice);
        // userEdit is true, so the Tag keeps the saved title. A choice in the appending row passes
        // notLast as false and makes this slot the canvas's last; the next empty row follows
        // below.
        LayoutDescriptionItem(k, choice, r != appendingRow, true);
        if (r == appendingRow)
            appendDetailRow();
        applyDetailHeight();
    } else if (r == 1) {
        refuse(QStringLiteral("第１項目を空欄にすることはできません。"));
        return;
    } else if (grid->Rows() == 3) {
        // Three grid rows are the headings, the first item and the empty row, so nothing is left
        // that may be removed.
        refuse(QStringLiteral("これ以上項目を減らすことはできません。"));
        return;
    } else if (r == appendingRow) {
        return;
    } else {
        canvas->hide();
        // If the other cell of the row still has an item, the row stays with one blank title and
        // nothing moves.
        setDetailCell(r, c, QString());
        detailTitle(k)->setText(QString());
        if (detailCell(r, 0).isEmpty() && detailCell(r, 1).isEmpty()) {
            // The row goes: the titles from its left slot on move up by one row.
            const int lastPair = 2 * (grid->Rows() - 1) - 3;
            for (int j = left; detailTitle(j) && j <= lastPair; j += 2) {
                QLabel* next = detailTitle(j + 2);
                QLabel* nextRight = detailTitle(j + 3);
                detailTitle(j)->setText(next ? next->text() : QString());
                if (QLabel* right = detailTitle(j + 1))
                    right->setText(nextRight ? nextRight->text() : QString());
            }
            // The empty last row is copied up as well, so dropping one row afterwards still leaves
            // an empty row for appending.
            for (int row = r; row < grid->Rows() - 1; ++row)
                for (int col = 0; col < 2; ++col)
                    setDetailCell(row, col, detailCell(row + 1, col));
            // Going from six rows to five leaves items in rows 1 to 3, that is slots 0 to 4, and
            // hiding starts at 2 * (5 - 2) - 1 = 5.
            grid->setRows(grid->Rows() - 1);
            // Slots keep their places; the pairs past the last filled row are hidden.
            hideDetailSlotsFrom(2 * (grid->Rows() - 2) - 1);
            // One row less means a last left slot two lower, for instance 5 becoming 3. This must
            // precede applyDetailHeight, which derives the height from it.
            canvas->setProperty("Tag", QString::number(std::max(0, canvas->property("Tag").toInt() - 2)));
            chooser->hide();
            applyDetailHeight();
        }
    }
    SetBackgroundImages(2);
    canvas->show();
    chooser->hide();
}

// ---- display rules ----------------------------------------------------------------------

void fHpColor::MarkDisplayRules(int kind) {
    // Marks one rule list against the grid. Every row is first set to unmet, then each item in the
    // grid ticks the row whose stored name equals it, so marks from an earlier run cannot linger.
    const auto mark = [this](const QString& name, const QStringList& aliases) {
        auto* list = ctl<QTableWidget>(name);
        for (int row = 0; row < list->rowCount(); ++row) {
            list->item(row, 0)->setBackground(colourOf(kUnmet));
            list->item(row, 1)->setText(QString());
        }
        FlexGrid* grid = detailGrid();
        for (int r = 1; r < grid->Rows(); ++r)
            for (int c = 0; c < 2; ++c) {
                const QString t = detailCell(r, c);
                if (t.isEmpty())
                    continue;
                int found = -1;
                for (int row = 0; row < list->rowCount() && found < 0; ++row)
                    if (list->item(row, 0)->data(Qt::UserRole).toString() == t)
                        found = row;
                // A built-year item in another notation satisfies the 和暦築年月 rule, but only if the
                // list has no row of its own for that item.
                if (found < 0 && aliases.contains(t))
                    for (int row = 0; row < list->rowCount() && found < 0; ++row)
                        if (list->item(row, 0)->data(Qt::UserRole).toString() == u"和暦築年月")
                            found = row;
                if (found >= 0) {
                    list->item(found, 1)->setText(QStringLiteral("済"));
                    list->item(found, 0)->setBackground(colourOf(kButtonFace));
                }
            }
    };
    const QStringList builtYear{QStringLiteral("西暦築年月"), QStringLiteral("西暦築年月(築年数)"), QStringLiteral("和暦築年月(築年数)")};
    // Kind 0 has two lists, and its second accepts only 西暦築年月 as a substitute.
    mark(kind == 1 ? QStringLiteral("VsKiyaku3") : QStringLiteral("VsKiyaku"), builtYear);
    if (kind == 0)
        mark(QStringLiteral("VsKiyaku2"), {QStringLiteral("西暦築年月")});
}

bool fHpColor::DisplayRulesAllowSave(int kind) {
    // The marks have to be renewed first, because the check below reads them from the list's
    // second column and not from the grid.
    MarkDisplayRules(kind);
    if (kind != 0 && kind != 1)
        return true;
    // For kind 0 only VsKiyaku is checked; unmet rows in VsKiyaku2 raise no question.
    auto* list = ctl<QTableWidget>(kind == 0 ? QStringLiteral("VsKiyaku") : QStringLiteral("VsKiyaku3"));
    QStringList missing;
    for (int row = 0; row < list->rowCount(); ++row)
        if (list->item(row, 1)->text() != u"済")
            missing << QStringLiteral("【") + list->item(row, 0)->data(Qt::UserRole).toString() + QStringLiteral("】");
    if (missing.isEmpty())
        return true;
    // The rules warn but do not forbid: OK saves the items with rules unmet.
    return MsgBox::show(QStringLiteral("設定した項目では表示規約を満たしていません。\n以下の項目が必要です。\n\n") + missing.join(u' ')
                            + QStringLiteral("\n\nこの状態で保存してもよろしいですか？"),
                        MsgBox::vbOKCancel | MsgBox::vbExclamation, QStringLiteral("表示規約確認"), this)
           == MsgBox::vbOK;
}

void fHpColor::pbKiyaku_Click() {
    control(QStringLiteral("CombBukkenList1"))->hide();
    const int kind = pressedKind();
    auto* tabs = ctl<QTabWidget>(QStringLiteral("ssatb"));
    // Only kind 0 has two lists to switch between, so the two buttons are hidden for the other
    // kinds.
    for (int i = 0; i < 2; ++i)
        control(nm(QStringLiteral("ssChange"), i))->setVisible(kind == 0);
    if (kind == 0) {
        // Pressed already, the button raises no toggle: the page and colours follow anyway.
        ctl<QAbstractButton>(QStringLiteral("ssChange(0)"))->setChecked(true);
        ssChange_Click(0, true);
    } else {
        tabs->setCurrentIndex(2);
    }
    QWidget* canvas = control(QStringLiteral("picShousai"));
    canvas->hide();
    MarkDisplayRules(kind);
    canvas->show();
    canvas->update();
    QWidget* panel = control(QStringLiteral("frmKiyaku"));
    // isHidden is read before the change, so each press turns the panel on or off.
    panel->setVisible(panel->isHidden());
    if (!panel->isHidden())
        panel->raise();
}

// ---- save -------------------------------------------------------------------------------

void fHpColor::pbDescriptionSet_Click() {
    control(QStringLiteral("CombBukkenList1"))->hide();
    const int kind = pressedKind();
    // Asked before the wait pointer is created and before the database is opened.
    if (!DisplayRulesAllowSave(kind))
        return;
    WaitPointer cursorBack;
    QList<QLabel*> saved;
    {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // If the write throws, DescriptionItemsSaved is not reached and the titles keep their old
        // Tags, so the edits still count as unsaved.
        saved = WriteDescriptionItems(db);
    }
    DescriptionItemsSaved(saved);
    // While everything is being saved together, the message for this single part is left out.
    if (!IsSavingAll) {
        const QString name = kind == 0 ? QStringLiteral("居住用") : kind == 1 ? QStringLiteral("事業用") : QStringLiteral("駐車場");
        MsgBox::show(name + QStringLiteral("の詳細画面表示設定を正常に登録しました。"), MsgBox::vbOKOnly | MsgBox::vbInformation,
                     QStringLiteral("設定保存完了"), this);
    }
}

// Builds two lists that run parallel in slot order, one of keys and one of titles, which
// ReadDescriptionItems pairs again by position. It returns the written titles instead of marking
// them saved, so the caller can do that after the commit.
QList<QLabel*> fHpColor::WriteDescriptionItems(ldb::Database& db) {
    const int kind = pressedKind();
    FlexGrid* grid = detailGrid();
    const auto key = [this](int r, int c) { return HpDisplayItems::ShownToKey(detailCell(r, c), ConfigSetting); };
    QString keys = key(1, 0);
    QString titles = detailTitle(0)->text();
    QList<QLabel*> saved{detailTitle(0)};
    // The first row with both cells empty ends the list. A row with one item still adds two
    // entries, one of them empty: row 1 with A and row 2 with only B give "A,B,". Leaving the
    // blank out would move all later items by one cell.
    for (int r = 2; r < grid->Rows(); ++r) {
        if (detailCell(r, 0).isEmpty() && detailCell(r, 1).isEmpty())
            break;
        const int left = 2 * r - 3;
        // Makes sure both titles of the row exist before they are read through their pointers.
        ensureDetailSlot(left);
        titles += u',' + detailTitle(left)->text() + u',' + detailTitle(left + 1)->text();
        keys += u',' + key(r, 0) + u',' + key(r, 1);
        saved << detailTitle(left) << detailTitle(left + 1);
    }
    ldb::Transaction tx(db);
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 詳細画面表示マスタ WHERE 種別No=") + QString::number(kind), ldb::RecordsetKind::Dynaset);
    // One table row per kind: the first save inserts it, later ones overwrite its two lists.
    if (rs.eof()) {
        rs.addNew();
        rs[u"種別No"] = kind;
    } else {
        rs.edit();
    }
    rs[u"項目"] = keys;
    rs[u"表示項目名"] = titles;
    rs.update();
    rs.close();
    tx.commit();
    return saved;
}

void fHpColor::DescriptionItemsSaved(const QList<QLabel*>& saved) {
    for (QLabel* title : saved)
        title->setProperty("Tag", title->text());
    // The first slot of the appending row. With five grid rows the items fill slots 0 to 4 and
    // clearing starts at 2 * 5 - 5 = 5, so titles of removed rows no longer count as saved.
    for (int s = std::max(1, 2 * detailGrid()->Rows() - 5); detailTitle(s); ++s)
        detailTitle(s)->setProperty("Tag", QString());
    mLogData::Write(QStringLiteral("詳細画面保存"), QStringLiteral("ＨＰアップロード"), QStringLiteral("ＨＰカスタマイズ"));
}

void fHpColor::pbReset1_Click() {
    control(QStringLiteral("CombBukkenList1"))->hide();
    // Loads the defaults without reading the table, but still asks first if there are unsaved
    // changes. The table itself changes only on the next save.
    ReadDescriptionItems(true, false);
}

void fHpColor::connectDetailItems() {
    FlexGrid* grid = detailGrid();
    connect(grid, &FlexGrid::Click, this, [this] { VsSyosai_Click(); });
    // Scrolling moves the cell away from under the chooser, which would then seem to belong to
    // another one.
    connect(grid, &FlexGrid::AfterScroll, this, [this] { control(QStringLiteral("CombBukkenList1"))->hide(); });
    // activated comes only from a choice by the user, not from setCurrentIndex in the code.
    connect(ctl<QComboBox>(QStringLiteral("CombBukkenList1")), &QComboBox::activated, this, [this] { CombBukkenList1_Click(); });
    // Qt does not support exceptions leaving a slot, so the handlers that reach the database are
    // wrapped and report the error in a message.
    const auto guarded = [this](void (fHpColor::*handler)()) {
        return [this, handler] {
            try {
                (this->*handler)();
            } catch (const std::exception& e) {
                showError(e, {.title = QStringLiteral("エラー情報"), .parent = this});
            }
        };
    };
    connect(ctl<QAbstractButton>(QStringLiteral("pbDescriptionSet")), &QAbstractButton::clicked, this, guarded(&fHpColor::pbDescriptionSet_Click));
    connect(ctl<QAbstractButton>(QStringLiteral("pbReset1")), &QAbstractButton::clicked, this, guarded(&fHpColor::pbReset1_Click));
    connect(ctl<QAbstractButton>(QStringLiteral("pbKiyaku")), &QAbstractButton::clicked, this, [this] { pbKiyaku_Click(); });
}
