// The three list sorts of fHpColor (station list, featured list, saved-search list):
// a five-row grid of sort fields with a chooser laid over the edited row and the
// direction buttons, bound to the working copy SortSettings and the shown record.

#include <QAbstractButton>
#include <QComboBox>
#include <QFocusEvent>

#include "core/config/ConfigSetting.h"
#include "core/config/HpPageSetting.h"
#include "platform/dialogs/MessageService.h"
#include "ui/grid/FlexGrid.h"
#include "webui/appearance/HpDisplayItems.h"
#include "webui/appearance/fHpColor.h"
#include "platform/controls/InputText.h"

namespace {

QString nm(const QString& array, int index) { return array + u'(' + QString::number(index) + u')'; }

// Sort 0 station list, 1 featured list, 2 saved-search list.
QString gridName(int sort) { return sort == 0 ? QStringLiteral("flxSort") : QStringLiteral("flxSort%1").arg(sort + 1); }
// The first sort has no number in its control names and the others count from 2: sort 1 is
// cmbSort2.
QString chooserName(int sort) { return sort == 0 ? QStringLiteral("cmbSort") : QStringLiteral("cmbSort%1").arg(sort + 1); }
// Index 0 is the ascending button and 1 the descending one; orderName(1, 0) gives optSort2(0).
QString orderName(int sort, int index) { return nm(sort == 0 ? QStringLiteral("optSort") : QStringLiteral("optSort%1").arg(sort + 1), index); }

} // namespace

FlexGrid* fHpColor::sortGrid(int sort) const { return ctl<FlexGrid>(gridName(sort)); }

// Fills the grid from SortSettings, not from the page record, and ends any edit in progress
// without storing it.
void fHpColor::ShowSort(int sort) {
    const Sort& working = SortSettings[std::size_t(sort)];
    // split() on an empty string returns one empty entry, not an empty list, so the empty case is
    // handled apart.
    const QStringList fields = working.item.isEmpty() ? QStringList() : working.item.split(u',');
    // An order that is neither ASC nor DESC leaves the buttons as they were.
    if (working.order == u"ASC")
        ctl<QAbstractButton>(orderName(sort, 0))->setChecked(true);
    else if (working.order == u"DESC")
        ctl<QAbstractButton>(orderName(sort, 1))->setChecked(true);
    FlexGrid* grid = sortGrid(sort);
    grid->setRedraw(0);
    // One heading row and five field rows, the range 1 to 5 that the other sort methods rely on.
    grid->setRows(6);
    grid->setCols(2);
    grid->setTextMatrix(0, 0, QStringLiteral("順"));
    grid->setTextMatrix(0, 1, QStringLiteral("項目"));
    grid->setColWidth(0, 25 * 15);
    grid->setColWidth(1, 110 * 15);
    grid->setColAlignment(1, 1);
    for (int r = -1; r <= 5; ++r)
        grid->setRowHeight(r, 20 * 15);
    for (int r = 1; r <= 5; ++r) {
        grid->setTextMatrix(r, 0, QString::number(r));
        // With two stored fields, rows 1 and 2 are filled and 3 to 5 become blank; fields after
        // the fifth are not shown, and GetSort would then not store them.
        grid->setTextMatrix(r, 1, r - 1 < fields.size() ? HpDisplayItems::KeyToShown(fields[r - 1], ConfigSetting) : QString());
    }
    grid->setRedraw(1);
    // An empty Tag means that no row is being edited. It is emptied before the chooser is hidden,
    // so that a focus loss caused by hiding finds nothing to write.
    grid->setProperty("Tag", QString());
    control(chooserName(sort))->hide();
}

// Takes the grid back into both SortSettings and the record of the pressed kind and CurrentMode,
// so the two stay equal.
void fHpColor::GetSort(int sort) {
    FlexGrid* grid = sortGrid(sort);
    QString item;
    for (int r = 1; r <= 5; ++r) {
        const QString cell = grid->TextMatrix(r, 1);
        if (cell.isEmpty())
            continue;
        // The comma is added only between fields: rows holding A, blank and B give two keys with
        // one comma.
        if (!item.isEmpty())
            item += u',';
        item += HpDisplayItems::ShownToKey(cell, ConfigSetting);
    }
    // DESC is stored whenever the ascending button is not checked, also when neither button is.
    const QString order = ctl<QAbstractButton>(orderName(sort, 0))->isChecked() ? QStringLiteral("ASC") : QStringLiteral("DESC");
    SortSettings[std::size_t(sort)] = {item, order};
    const int kind = pressedKind();
    HpPageSetting& r = (kind == 0 ? HpKyojyu : kind == 1 ? HpJigyo : HpChusya)[CurrentMode];
    // Indexed by sort, then 0 for the fields and 1 for the order; sort must be 0 to 2.
    QString* keys[3][2] = {{&r.StationSortItem, &r.StationSortOrder}, {&r.SyuSortItem, &r.SyuSortOrder}, {&r.SrchSortItem, &r.SrchSortOrder}};
    *keys[sort][0] = item;
    *keys[sort][1] = order;
}

// Closes the gap left by one emptied row. With A, blank, C, D, blank and row 2, C moves to row 2
// and D to row 3. A filled row needs nothing, and for row 5 the loop does not run.
void fHpColor::CloseSortGap(int sort, int row) {
    FlexGrid* grid = sortGrid(sort);
    if (!grid->TextMatrix(row, 1).isEmpty())
        return;
    for (int i = row; i <= 4; ++i)
        if (!grid->TextMatrix(i + 1, 1).isEmpty()) {
            grid->setTextMatrix(i, 1, grid->TextMatrix(i + 1, 1));
            grid->setTextMatrix(i + 1, 1, QString());
        }
}

void fHpColor::flxSort_Click(int sort) {
    FlexGrid* grid = sortGrid(sort);
    const int row = grid->MouseRow();
    if (row < 1 || row > 5)
        return;
    // A row opens only when the one above is filled, which keeps the list free of gaps.
    if (row > 1 && grid->TextMatrix(row - 1, 1).isEmpty())
        return;
    grid->setRow(row);
    grid->setCol(1);
    auto* chooser = ctl<QComboBox>(chooserName(sort));
    const int index = chooser->findText(grid->TextMatrix(row, 1));
    // Presetting the entry is not a user's choice, so signals are held back meanwhile and the
    // previous blocking state is restored.
    const bool blocked = chooser->blockSignals(true);
    chooser->setCurrentIndex(index < 0 ? 0 : index);
    chooser->blockSignals(blocked);
    // The model counts without the heading row and the number column: grid row 1, column 1 is
    // model index (0, 0).
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, 0));
    // mapTo() requires the chooser's parent to be an ancestor of the grid's viewport.
    const QPoint topLeft = grid->viewport()->mapTo(chooser->parentWidget(), cell.topLeft());
    chooser->setGeometry(topLeft.x(), topLeft.y(), std::max(1, cell.width() - 1), chooser->height());
    chooser->show();
    chooser->raise();
    chooser->setFocus();
    // Records the row being edited, which cmbSort_Click and cmbSort_LostFocus read to know where
    // the choice goes.
    grid->setProperty("Tag", QString::number(row));
}

// Pass -1 as exceptRow to search all five rows, since no row has that number.
bool fHpColor::sortHolds(int sort, const QString& text, int exceptRow) const {
    const FlexGrid* grid = sortGrid(sort);
    for (int r = 1; r <= 5; ++r)
        if (r != exceptRow && grid->TextMatrix(r, 1) == text)
            return true;
    return false;
}

void fHpColor::cmbSort_Click(int sort) {
    FlexGrid* grid = sortGrid(sort);
    const QString tag = grid->property("Tag").toString();
    if (tag.isEmpty())
        return;
    const int row = tag.toInt();
    auto* chooser = ctl<QComboBox>(chooserName(sort));
    const QString choice = chooser->currentText();
    // The edited row is left out, so picking its present field again is accepted. A blank choice
    // skips the test because several rows may be blank.
    if (!choice.isEmpty() && sortHolds(sort, choice, row)) {
        MsgBox::show(QStringLiteral("その項目は既に指定されています。別の項目を指定してください。"), MsgBox::vbOKOnly | MsgBox::vbExclamation,
                     windowTitle(), this);
        return;
    }
    // Emptied before hide(), which can take the focus away; cmbSort_LostFocus then stops at the
    // empty Tag instead of writing a second time.
    grid->setProperty("Tag", QString());
    chooser->hide();
    grid->setTextMatrix(row, 1, choice);
    // A blank choice clears the row, and the fields below then move up.
    CloseSortGap(sort, row);
}

void fHpColor::cmbSort_LostFocus(int sort) {
    auto* chooser = ctl<QComboBox>(chooserName(sort));
    chooser->hide();
    FlexGrid* grid = sortGrid(sort);
    const QString tag = grid->property("Tag").toString();
    if (tag.isEmpty())
        return;
    grid->setProperty("Tag", QString());
    const int row = tag.toInt();
    const QString text = chooser->currentText();
    // All rows are searched here, the edited one too: an unchanged text is found in its own row
    // and needs no writing, and a duplicate from another row is dropped without a message.
    if (!text.isEmpty() && sortHolds(sort, text, -1))
        return;
    grid->setTextMatrix(row, 1, text);
    CloseSortGap(sort, row);
}

void fHpColor::connectSorts() {
    for (int sort = 0; sort < 3; ++sort) {
        connect(sortGrid(sort), &FlexGrid::Click, this, [this, sort] { flxSort_Click(sort); });
        auto* chooser = ctl<QComboBox>(chooserName(sort));
        // activated comes only from the user's choice, also when the same entry is picked again,
        // and not from setCurrentIndex().
        connect(chooser, &QComboBox::activated, this, [this, sort] { cmbSort_Click(sort); });
        InputText::followFocus(chooser, {}, [this, sort] { cmbSort_LostFocus(sort); });
    }
}
