// The station-list display items of fHpColor: the category chooser, the item grid
// VsStation with its overlay chooser, the preview's caption slots and the save into
// 駅別一覧表示マスタ.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QKeyEvent>
#include <QRegularExpression>
#include <functional>

#include "core/config/ConfigSetting.h"
#include "core/log/ErrorInfo.h"
#include "core/log/mLogData.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "ui/grid/FlexGrid.h"
#include "webui/appearance/HpDisplayItems.h"
#include "webui/appearance/fHpColor.h"
#include "ui/WaitPointer.h"

#include "ui/Twips.h"
#include "platform/controls/InputText.h"

namespace {

// Here the number is a slot or line index from 0. Preview column c has its upper caption in
// lblEkiTtlFont(2c - 2) and its lower one in lblEkiTtlFont(2c - 1), so column 3 uses 4 and 5.
QString nm(const QString& array, int index) { return array + u'(' + QString::number(index) + u')'; }

constexpr int kColumnTwips = 1400;

// The item grids' keys and their choosers' focus: Enter in a grid opens its chooser as
// a click does; the keys that move the current cell (and Tab) do their work; every
// other key is dropped, so no cell is typed into. A chooser that loses the focus (other
// than to its own list) hides.
class ChooserEvents : public QObject {
public:
    // The parent owns the object, so connectStationItems can create it with new and keep no
    // pointer.
    ChooserEvents(QObject* parent, QWidget* grid, QWidget* chooser, std::function<void()> open)
        : QObject(parent), m_grid(grid), m_open(std::move(open)) {
        grid->installEventFilter(this);
        InputText::followFocus(chooser, {}, [chooser] { chooser->hide(); });
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only key presses on the grid are examined; everything else goes on unchanged.
        if (watched == m_grid && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // After opening the chooser the key is still swallowed, as passes is false for it, so
            // the grid does not act on Enter as well.
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                m_open();
            return !passes(key);
        }
        return false;
    }

private:
    static bool passes(int key) {
        switch (key) {
        case Qt::Key_Tab: case Qt::Key_Backtab:
        case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down:
        case Qt::Key_Home: case Qt::Key_End: case Qt::Key_PageUp: case Qt::Key_PageDown:
            return true;
        default:
            return false;
        }
    }

    // Serves only to recognise events of the watched grid.
    QWidget* m_grid;
    std::function<void()> m_open;
};

} // namespace

FlexGrid* fHpColor::stationGrid() const { return ctl<FlexGrid>(QStringLiteral("VsStation")); }

// The category chooser lists the sub-kinds first: one for kind 2, two for the other kinds. Every
// position after them is a featured category, so for kind 0 positions 0 and 1 are sub-kinds and 2
// is featured. The order of the entries in CombTokusen must keep to this.
bool fHpColor::isFeaturedPosition(int position) const { return position > (pressedKind() == 2 ? 0 : 1); }

// ---- catalogue and categories -------------------------------------------------------

void fHpColor::MakeFieldList() {
    // Refills the item choosers of both grids and the three sort choosers with what the pressed
    // kind offers.
    const HpDisplayItems::FieldLists lists = HpDisplayItems::MakeFieldList(pressedKind(), ConfigSetting);
    const auto fill = [this](const QString& name, const QStringList& items) {
        auto* combo = ctl<QComboBox>(name);
        // Clearing and filling would otherwise signal index changes that nobody chose.
        const bool blocked = combo->blockSignals(true);
        combo->clear();
        combo->addItems(items);
        // Qt selects the first entry when a combo box that was empty gets items, so the selection
        // has to be taken away again.
        combo->setCurrentIndex(-1);
        combo->blockSignals(blocked);
    };
    fill(QStringLiteral("CombBukkenList"), lists.station);
    fill(QStringLiteral("CombBukkenList1"), lists.detail);
    for (const QString& sort : {QStringLiteral("cmbSort"), QStringLiteral("cmbSort2"), QStringLiteral("cmbSort3")})
        fill(sort, lists.sort);
}

void fHpColor::ReadTokusenList() {
    // Rebuilds the category choosers for the pressed kind and then loads everything that depends
    // on it: the item lists, the first entry's columns and the detail items. The earlier state is
    // dropped without a question.
    auto* tokusen = ctl<QComboBox>(QStringLiteral("CombTokusen"));
    auto* preview = ctl<QComboBox>(QStringLiteral("CmbPrevTokusen"));
    // Filling the chooser changes its index and so calls CombTokusen_Click. The flag makes that
    // handler return, and the first entry is loaded once, explicitly, further down.
    TokusenLoading = true;
    tokusen->clear();
    preview->clear();
    QList<HpDisplayItems::CategoryEntry> entries;
    {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        entries = HpDisplayItems::ReadTokusenList(pressedKind(), ConfigSetting, db);
    }
    for (const auto& e : entries) {
        // The entry's number travels as item data. Reading and saving take it from there, as the
        // position says only whether the entry is featured.
        tokusen->addItem(e.text, e.number);
        preview->addItem(e.text, e.number);
    }
    tokusen->setCurrentIndex(tokusen->count() > 0 ? 0 : -1);
    TokusenLoading = false;
    MakeFieldList();
    // With no entries at all position 0 is past the end; the load then gets number -1, reads no
    // row and falls back to default list 0.
    ReadStationItems(0, false, false, true);
    ReadDescriptionItems(false, true);
    preview->setCurrentIndex(preview->count() > 0 ? 0 : -1);
}

// ---- grid and preview ---------------------------------------------------------------

void fHpColor::fitRowsToChooser(FlexGrid* grid, const QString& chooser) {
    // The rows take the chooser's natural height, so the chooser covers a cell exactly when it is
    // laid over it.
    QWidget* box = control(chooser);
    box->resize(box->width(), box->sizeHint().height());
    const int twips = box->height() * TwipsPerPixel;
    grid->setRowHeight(-1, twips);
    grid->setRowHeight(0, twips);
}

void fHpColor::InitStationGrid() {
    // Resets the grid to two item columns with the property number in the first, and the preview
    // to its first column. Row 1 holds the upper item of each column and row 2 the lower one.
    FlexGrid* grid = stationGrid();
    grid->setRedraw(0);
    grid->setCols(3);
    grid->setRows(3);
    fitRowsToChooser(grid, QStringLiteral("CombBukkenList"));
    grid->setTextMatrix(1, 0, QStringLiteral("表示項目名1"));
    grid->setTextMatrix(2, 0, QStringLiteral("表示項目名2"));
    for (int c = 1; c < 3; ++c) {
        grid->setTextMatrix(0, c, QStringLiteral("項目") + QString::number(c));
        grid->setColWidth(c, kColumnTwips);
        grid->setColAlignment(c, 4);
        grid->setTextMatrix(1, c, QString());
        grid->setTextMatrix(2, c, QString());
    }
    grid->setTextMatrix(1, 1, QStringLiteral("物件番号"));
    grid->setRedraw(1);
    // Ten preview columns with two captions each. Clearing the Tags forgets the saved captions
    // too, so whoever loads stored items must set them again.
    for (int i = 0; i < 20; ++i) {
        auto* slot = ctl<QLabel>(nm(QStringLiteral("lblEkiTtlFont"), i));
        slot->setText(QString());
        slot->setProperty("Tag", QString());
        slot->hide();
    }
    for (int c = 1; c <= 10; ++c)
        showPreviewColumn(c, c == 1);
}

// Switches the backgrounds, sample texts and right-hand line of a preview column. Columns count
// from 1, the label arrays from 0, and the line of column 1 is lineStation(5). The captions are
// left out because they also depend on having a text.
void fHpColor::showPreviewColumn(int column, bool shown) {
    for (const QString& array : {QStringLiteral("lblEkiTtlBg"), QStringLiteral("lblEkiOddBg"), QStringLiteral("lblEkiOddFont"),
                                 QStringLiteral("lblEkiEvenBg"), QStringLiteral("lblEkiEvenFont")})
        control(nm(array, column - 1))->setVisible(shown);
    control(nm(QStringLiteral("lineStation"), 4 + column))->setVisible(shown);
}

void fHpColor::appendEmptyStationColumn() {
    FlexGrid* grid = stationGrid();
    // Column 0 holds the row headings, so the old column count is both the index of the new column
    // and its item number.
    const int c = grid->Cols();
    grid->setCols(c + 1);
    grid->setTextMatrix(0, c, QStringLiteral("項目") + QString::number(c));
    grid->setColWidth(c, kColumnTwips);
    grid->setColAlignment(c, 4);
}

int fHpColor::usedStationColumns() const {
    // Gives the index of the last column with an item in either row, and 0 for an empty grid.
    // Empty columns before it are included in that number.
    const FlexGrid* grid = stationGrid();
    int used = 0;
    for (int c = 1; c < grid->Cols(); ++c)
        if (!grid->TextMatrix(1, c).isEmpty() || !grid->TextMatrix(2, c).isEmpty())
            used = c;
    return used;
}

void fHpColor::LayoutStationColumn(int column) {
    showPreviewColumn(column, true);
    for (int slot : {2 * column - 2, 2 * column - 1}) {
        auto* label = ctl<QLabel>(nm(QStringLiteral("lblEkiTtlFont"), slot));
        label->setVisible(!label->text().isEmpty());
    }
    DrawStationColumns(column);
}

void fHpColor::layOutStationPreview() {
    // Brings the whole preview into line with the grid. Captions show only in used columns and
    // only with a text, while the first column stays visible even when the grid is empty.
    const int used = usedStationColumns();
    for (int c = 1; c <= 10; ++c) {
        showPreviewColumn(c, c <= std::max(used, 1));
        for (int slot : {2 * c - 2, 2 * c - 1}) {
            auto* label = ctl<QLabel>(nm(QStringLiteral("lblEkiTtlFont"), slot));
            label->setVisible(c <= used && !label->text().isEmpty());
        }
    }
    // The columns centred, the horizontal lines ending at the last column's right line.
    DrawStationColumns(1);
    QWidget* panel = control(QStringLiteral("picEkibetu"));
    auto* title = ctl<QLabel>(QStringLiteral("lblTitle(1)"));
    // The heading has to take the width of its present text before it can be centred.
    title->adjustSize();
    title->move(std::max(0, (panel->width() - title->width()) / 2), title->y());
}

// ---- loading an entry ---------------------------------------------------------------

void fHpColor::ReadStationItems(int position, bool fromDefaults, bool asCopy, bool withoutQuestion) {
    // Without an entry only the defaults can be loaded.
    if (position < 0 && !fromDefaults)
        return;
    auto* tokusen = ctl<QComboBox>(QStringLiteral("CombTokusen"));
    QWidget* panel = control(QStringLiteral("picEkibetu"));
    bool load = true;
    // A copy is asked about as well, since it also replaces the items on screen.
    if (!fromDefaults && !withoutQuestion && IsStationItemChanged()) {
        const int answer = MsgBox::show(QStringLiteral("駅別一覧表示設定が変更されています。\n"
                                                       "変更が保存されていませんが、他の設定を呼び出してよろしいですか？\n\n"
                                                       "※保存するには右の「駅別一覧表示設定」をクリックして保存してください。"),
                                        MsgBox::vbOKCancel | MsgBox::vbExclamation, QStringLiteral("駅別表示設定確認"), this);
        if (answer != MsgBox::vbOK) {
            // By now the chooser already shows the newly picked entry, so it is set back to the
            // one still loaded. The flag keeps that step from starting another load.
            TokusenLoading = true;
            tokusen->setCurrentIndex(RememberedTokusen);
            TokusenLoading = false;
            load = false;
        }
    }
    if (load) {
        // Hidden during the rebuild so that half-filled columns do not show; the last line of the
        // method brings the panel back on every path that gets this far.
        panel->hide();
        // For a copy, position is the source while the chooser stays on the target, so the
        // remembered entry must not change.
        if (!asCopy)
            RememberedTokusen = tokusen->currentIndex();
        const int kind = pressedKind();
        const bool featured = isFeaturedPosition(position);
        const int number = position < tokusen->count() ? tokusen->itemData(position).toInt() : -1;
        QString captions, keys;
        bool stored = false;
        // Rows are keyed in two ways. A featured category has 種別No -1 with its own 特選No and the
        // kind in 切替フラグ; a sub-kind has its 種別No with 特選No -1. WriteStationItems uses the same
        // conditions, and the two must stay alike.
        if (!fromDefaults && position < tokusen->count()) {
            ldb::Database db;
            mShellKt::OpenMainDatabase(db);
            const QString sql = featured ? QStringLiteral("SELECT * FROM 駅別一覧表示マスタ WHERE 種別No=-1 AND 特選No=") + QString::number(number)
                                               + QStringLiteral(" AND 切替フラグ=") + QString::number(kind)
                                         : QStringLiteral("SELECT * FROM 駅別一覧表示マスタ WHERE 種別No=") + QString::number(number)
                                               + QStringLiteral(" AND 特選No=-1");
            ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
            if (!rs.eof()) {
                stored = true;
                captions = rs[u"表示項目名"].text();
                keys = rs[u"項目"].text();
            }
            rs.close();
        }
        // Has to run before the captions are set, as it clears their texts and Tags.
        InitStationGrid();
        if (!stored) {
            // Sub-kinds use their own number as the index of the default list; the clamp keeps -1
            // or a larger number inside 0 to 4.
            const int id = featured ? HpDisplayItems::FeaturedDefaultId(kind) : std::clamp(number, 0, 4);
            captions = Defaults.listNames[std::size_t(id)];
            keys = Defaults.listItems[std::size_t(id)];
        }
        // Only captions read from the entry's own row are saved ones: defaults (asked for, or
        // because the entry has no row yet) and copies count as changes until a save.
        const bool keepSaved = stored && !asCopy;
        const QList<HpDisplayItems::StationColumn> columns = HpDisplayItems::SplitStationItems(captions, keys, ConfigSetting.WalkMode == 1);
        FlexGrid* grid = stationGrid();
        grid->setRedraw(0);
        // Leaves only the heading column, so each item column is added afresh and the count
        // follows the stored list.
        grid->setCols(1);
        for (int i = 0; i < columns.size(); ++i) {
            const int c = i + 1;
            appendEmptyStationColumn();
            grid->setTextMatrix(1, c, HpDisplayItems::KeyToShown(columns[i].upperKey, ConfigSetting));
            grid->setTextMatrix(2, c, HpDisplayItems::KeyToShown(columns[i].lowerKey, ConfigSetting));
            auto* upper = ctl<QLabel>(nm(QStringLiteral("lblEkiTtlFont"), 2 * c - 2));
            auto* lower = ctl<QLabel>(nm(QStringLiteral("lblEkiTtlFont"), 2 * c - 1));
            // A half without an item gets no caption, even if the stored list has one at that
            // place.
            upper->setText(columns[i].upperKey.isEmpty() ? QString() : columns[i].upperCaption);
            lower->setText(columns[i].lowerKey.isEmpty() ? QString() : columns[i].lowerCaption);
            if (keepSaved) {
                upper->setProperty("Tag", upper->text());
                lower->setProperty("Tag", lower->text());
            }
        }
        // Eleven columns are the headings and ten items, the most the preview can show. Below that
        // an empty column is kept at the end for adding an item.
        if (grid->Cols() < 11)
            appendEmptyStationColumn();
        grid->setRedraw(1);
        layOutStationPreview();
    }
    auto* title = ctl<QLabel>(QStringLiteral("lblTitle(1)"));
    // Also reached when the question was refused; the chooser is then back on the old entry, so
    // the heading names that one.
    title->setText(tokusen->currentText() + QStringLiteral("物件情報"));
    // Needed after the new heading text, whose width decides where the centred heading starts.
    layOutStationPreview();
    panel->show();
}

// ---- the overlay chooser -------------------------------------------------------------

void fHpColor::VsStation_Click(bool atCurrentCell) {
    // Works for the mouse and, with atCurrentCell, for the Enter key, like the chooser of the
    // detail grid. The row and column headings open nothing.
    FlexGrid* grid = stationGrid();
    const int row = atCurrentCell ? grid->Row() : grid->MouseRow();
    const int col = atCurrentCell ? grid->Col() : grid->MouseCol();
    if (row < 1 || row > 2 || col < 1 || col >= grid->Cols())
        return;
    // The choice is written to the grid's current cell, so it is fixed before the chooser appears.
    grid->setRow(row);
    grid->setCol(col);
    // Model indexes leave out the heading row and column, hence one less on both.
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, col - 1));
    const QPoint topLeft = grid->viewport()->mapTo(grid->parentWidget(), cell.topLeft());
    auto* chooser = ctl<QComboBox>(QStringLiteral("CombBukkenList"));
    chooser->setGeometry(topLeft.x() + 30 / 15, topLeft.y() + 20 / 15, cell.width(), chooser->height());
    // The cell's item is selected silently; an empty cell or an unknown item simply leaves no
    // match.
    const bool blocked = chooser->blockSignals(true);
    chooser->setCurrentIndex(chooser->findText(grid->TextMatrix(row, col)));
    chooser->blockSignals(blocked);
    chooser->show();
    chooser->raise();
    chooser->setFocus();
}

void fHpColor::CombBukkenList_Click() {
    auto* chooser = ctl<QComboBox>(QStringLiteral("CombBukkenList"));
    auto* tokusen = ctl<QComboBox>(QStringLiteral("CombTokusen"));
    // The columns belong to a selected entry, so without one there is nothing to edit.
    if (tokusen->currentIndex() < 0) {
        MsgBox::show(QStringLiteral("種目、特選を選んでください。"), MsgBox::vbOKOnly, QStringLiteral("種目、特選未選択"), this);
        return;
    }
    FlexGrid* grid = stationGrid();
    const int r = grid->Row();
    const int c = grid->Col();
    if (r < 1 || r > 2 || c < 1 || c >= grid->Cols())
        return;
    QWidget* panel = control(QStringLiteral("picEkibetu"));
    const QString choice = chooser->currentText();
    // Upper cell of column 3 is slot 4, the lower one slot 5.
    const int slot = r == 1 ? 2 * c - 2 : 2 * c - 1;
    if (!choice.isEmpty()) {
        panel->hide();
        grid->setTextMatrix(r, c, choice);
        // The caption starts again from the chosen item and replaces any earlier wording. Its Tag
        // is not touched, so the change can still be told from the saved state.
        ctl<QLabel>(nm(QStringLiteral("lblEkiTtlFont"), slot))->setText(HpDisplayItems::CaptionOf(choice));
        // A choice in the last column makes room for the next, until the tenth item column is
        // reached.
        if (c == grid->Cols() - 1 && c < 10)
            appendEmptyStationColumn();
    } else {
        // Refuses when only column 1 is in use and at most one further column follows. This holds
        // even if both cells of column 1 are filled, so neither can be emptied then.
        if (usedStationColumns() <= 1 && grid->Cols() <= 3) {
            MsgBox::show(QStringLiteral("これ以上項目を減らすことはできません。"), MsgBox::vbOKOnly | MsgBox::vbCritical,
                         QStringLiteral("項目非表示"), this);
            const bool blocked = chooser->blockSignals(true);
            chooser->setCurrentIndex(chooser->findText(grid->TextMatrix(r, c)));
            chooser->blockSignals(blocked);
            panel->show();
            return;
        }
        if (grid->TextMatrix(r, c).isEmpty())
            return;
        panel->hide();
        grid->setTextMatrix(r, c, QString());
        ctl<QLabel>(nm(QStringLiteral("lblEkiTtlFont"), slot))->setText(QString());
        // A column with one item left stays where it is; it goes only when both cells are empty.
        if (grid->TextMatrix(1, c).isEmpty() && grid->TextMatrix(2, c).isEmpty())
            removeStationColumn(c);
    }
    layOutStationPreview();
    panel->show();
    chooser->hide();
}

void fHpColor::removeStationColumn(int column) {
    FlexGrid* grid = stationGrid();
    // Has to be read before anything moves. With all ten columns in use there is no empty one at
    // the end, so one must be added after the removal.
    const bool wasFull = !grid->TextMatrix(1, grid->Cols() - 1).isEmpty() || !grid->TextMatrix(2, grid->Cols() - 1).isEmpty();
    // Column c takes the captions of column c + 1: slots 2c - 2 and 2c - 1 receive 2c and 2c + 1.
    // The last pair, 18 and 19, has no successor and is cleared afterwards. The Tags do not move
    // with the texts.
    for (int c = column; c < 10; ++c)
        for (int half = 0; half < 2; ++half)
            ctl<QLabel>(nm(QStringLiteral("lblEkiTtlFont"), 2 * c - 2 + half))
                ->setText(ctl<QLabel>(nm(QStringLiteral("lblEkiTtlFont"), 2 * c + half))->text());
    ctl<QLabel>(QStringLiteral("lblEkiTtlFont(18)"))->setText(QString());
    ctl<QLabel>(QStringLiteral("lblEkiTtlFont(19)"))->setText(QString());
    for (int c = column; c < grid->Cols() - 1; ++c)
        for (int r = 1; r <= 2; ++r)
            grid->setTextMatrix(r, c, grid->TextMatrix(r, c + 1));
    grid->setCols(grid->Cols() - 1);
    // Removing column 4 of ten takes the grid from 11 columns to 10 and this brings it back to 11.
    // The second condition covers an emptied tenth column, where wasFull is false but the nine
    // left are all in use. If an empty last column was shifted along, nothing is added.
    if (wasFull || usedStationColumns() == grid->Cols() - 1)
        appendEmptyStationColumn();
}

// ---- save -----------------------------------------------------------------------------

bool fHpColor::ConfirmStationItemsSave() {
    // Saving to all entries overwrites each one's own columns, so it needs an explicit OK, with
    // Cancel preselected. It does not need a selected entry; a save to a single one does.
    const bool all = ctl<QAbstractButton>(QStringLiteral("chkAll"))->isChecked();
    if (all
        && MsgBox::show(QStringLiteral("現在の表示設定で、全ての種目、特選に対して保存を行います。\n\n実行してもよろしいですか？"),
                        MsgBox::vbOKCancel | MsgBox::vbExclamation | MsgBox::vbDefaultButton2, QStringLiteral("保存確認"), this)
               != MsgBox::vbOK)
        return false;
    return all || ctl<QComboBox>(QStringLiteral("CombTokusen"))->currentIndex() >= 0;
}

void fHpColor::pbStationSet_Click() {
    if (!ConfirmStationItemsSave())
        return;
    WaitPointer cursorBack;
    int columns = 0;
    {
        // The database is closed at the end of the block, and the captions count as saved only
        // after the write has returned without an exception.
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        columns = WriteStationItems(db);
    }
    StationItemsSaved(columns);
    if (!IsSavingAll) {
        const bool all = ctl<QAbstractButton>(QStringLiteral("chkAll"))->isChecked();
        auto* tokusen = ctl<QComboBox>(QStringLiteral("CombTokusen"));
        const QString text = all ? QStringLiteral("全ての種目、特選の駅別一覧表示設定を正常に登録しました。")
                                 : (isFeaturedPosition(tokusen->currentIndex()) ? QStringLiteral("特選：「") : QStringLiteral("種目：「"))
                                       + tokusen->currentText() + QStringLiteral("」 の駅別一覧表示設定を正常に登録しました。");
        MsgBox::show(text, MsgBox::vbOKOnly | MsgBox::vbInformation, QStringLiteral("設定保存完了"), this);
    }
}

int fHpColor::WriteStationItems(ldb::Database& db) {
    // Writes the columns on screen to one entry or, with chkAll, to every entry of the pressed
    // kind. The result is the number of columns written, which StationItemsSaved needs in order to
    // tell saved caption slots from empty ones.
    const bool all = ctl<QAbstractButton>(QStringLiteral("chkAll"))->isChecked();
    auto* tokusen = ctl<QComboBox>(QStringLiteral("CombTokusen"));
    const int position = tokusen->currentIndex();
    if (!all && position < 0)
        return 0;
    const int kind = pressedKind();
    // With chkAll neither the position nor the number is used, as the targets come from the master
    // tables.
    const bool featured = !all && isFeaturedPosition(position);
    const int number = !all ? tokusen->itemData(position).toInt() : -1;

    // The grid as stored lists; the captions of the written slots become the saved ones.
    FlexGrid* grid = stationGrid();
    QList<HpDisplayItems::StationColumn> columns;
    // The items come from the grid but the captions from the preview labels. Reading stops at the
    // first empty column, which is normally the one kept for adding.
    for (int c = 1; c < grid->Cols(); ++c) {
        HpDisplayItems::StationColumn col;
        col.upperKey = HpDisplayItems::ShownToKey(grid->TextMatrix(1, c), ConfigSetting);
        col.lowerKey = HpDisplayItems::ShownToKey(grid->TextMatrix(2, c), ConfigSetting);
        col.upperCaption = ctl<QLabel>(nm(QStringLiteral("lblEkiTtlFont"), 2 * c - 2))->text();
        col.lowerCaption = ctl<QLabel>(nm(QStringLiteral("lblEkiTtlFont"), 2 * c - 1))->text();
        if (col.upperKey.isEmpty() && col.lowerKey.isEmpty())
            break;
        columns.append(col);
    }
    // The counterpart of SplitStationItems in ReadStationItems; the stored form must be one that
    // it can take apart again.
    const auto [captions, keys] = HpDisplayItems::JoinStationItems(columns);

    struct Target {
        int id;       // 種別No, -1 for a featured category
        int tokusen;  // 特選No, -1 for a sub-kind
    };
    // All targets are collected, and the recordsets used for it closed, before the transaction
    // starts.
    QList<Target> targets;
    // Kind 0 owns the sub-kinds 0 and 1, kind 1 owns 2 and 3, and the remaining kind has only 4.
    const QString idRange = kind == 0 ? QStringLiteral("ID >= 0 AND ID <= 1") : kind == 1 ? QStringLiteral("ID >= 2 AND ID <= 3") : QStringLiteral("ID = 4");
    if (all) {
        bool parkingSeen = false;
        ldb::Recordset kinds = db.openRecordset(QStringLiteral("SELECT * FROM 種目マスタ WHERE ") + idRange + QStringLiteral(" ORDER BY ID ASC"),
                                                ldb::RecordsetKind::Snapshot);
        for (; !kinds.eof(); kinds.moveNext()) {
            const int id = int(kinds[u"ID"].toLong());
            parkingSeen = parkingSeen || id == 4;
            targets.append({id, -1});
        }
        kinds.close();
        // Sub-kind 4 is saved even if 種目マスタ has no row for it. The branch for a single sub-kind
        // makes the same exception.
        if (kind == 2 && !parkingSeen)
            targets.append({4, -1});
        ldb::Recordset featuredRows = db.openRecordset(QStringLiteral("SELECT * FROM 特選マスタ WHERE 切替フラグ=") + QString::number(kind)
                                                           + QStringLiteral(" ORDER BY 特選No ASC"),
                                                       ldb::RecordsetKind::Snapshot);
        for (; !featuredRows.eof(); featuredRows.moveNext())
            targets.append({-1, int(featuredRows[u"特選No"].toLong())});
        featuredRows.close();
    } else if (featured) {
        ldb::Recordset row = db.openRecordset(QStringLiteral("SELECT * FROM 特選マスタ WHERE 特選No=") + QString::number(number)
                                                  + QStringLiteral(" AND 切替フラグ=") + QString::number(kind),
                                              ldb::RecordsetKind::Snapshot);
        // A featured category becomes a target only if it still exists in its master table.
        if (!row.eof())
            targets.append({-1, number});
        row.close();
    } else {
        ldb::Recordset row = db.openRecordset(QStringLiteral("SELECT * FROM 種目マスタ WHERE ID=") + QString::number(number), ldb::RecordsetKind::Snapshot);
        if (!row.eof() || number == 4)
            targets.append({number, -1});
        row.close();
    }

    // All targets are written in one transaction with a single commit after the loop, so an error
    // partway never reaches the commit.
    ldb::Transaction tx(db);
    for (const Target& t : targets) {
        const QString sql = t.id < 0 ? QStringLiteral("SELECT * FROM 駅別一覧表示マスタ WHERE 種別No=-1 AND 特選No=") + QString::number(t.tokusen)
                                           + QStringLiteral(" AND 切替フラグ=") + QString::number(kind)
                                     : QStringLiteral("SELECT * FROM 駅別一覧表示マスタ WHERE 種別No=") + QString::number(t.id)
                                           + QStringLiteral(" AND 特選No=-1");
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Dynaset);
        // A first save inserts the row with its key fields; later saves leave the keys alone and
        // replace just the two lists.
        if (rs.eof()) {
            rs.addNew();
            rs[u"種別No"] = t.id;
            rs[u"特選No"] = t.tokusen;
            rs[u"切替フラグ"] = kind;
        } else {
            rs.edit();
        }
        rs[u"項目"] = keys;
        rs[u"表示項目名"] = captions;
        rs.update();
        rs.close();
    }
    tx.commit();
    return int(columns.size());
}

void fHpColor::StationItemsSaved(int columns) {
    // The written slots keep their captions; the slots after them are empty in the row, so a
    // column removed before the save no longer counts as a change.
    for (int i = 0; i < 20; ++i) {
        auto* slot = ctl<QLabel>(nm(QStringLiteral("lblEkiTtlFont"), i));
        // After three written columns slots 0 to 5 record their texts and slots 6 to 19 are
        // emptied.
        slot->setProperty("Tag", i < 2 * columns ? slot->text() : QString());
    }
    mLogData::Write(QStringLiteral("駅別一覧保存"), QStringLiteral("ＨＰアップロード"), QStringLiteral("ＨＰカスタマイズ"));
}

// ---- copy, apply, reset, entry switch -------------------------------------------------

void fHpColor::pbCopy_Click() {
    // Remembers only the position of the entry, not its items. pbPaint_Click reads them later, so
    // edits on screen that were never saved are not part of the copy.
    CopiedTokusen = ctl<QComboBox>(QStringLiteral("CombTokusen"))->currentIndex();
    control(QStringLiteral("pbPaint"))->setEnabled(CopiedTokusen >= 0);
}

void fHpColor::pbPaint_Click() {
    if (CopiedTokusen < 0)
        return;
    // Loads the remembered entry's items while the chooser stays on the present one. Passed as a
    // copy, they leave the saved captions empty and count as changes until the user saves.
    ReadStationItems(CopiedTokusen, false, true, false);
}

void fHpColor::pbReset_Click() {
    const int position = ctl<QComboBox>(QStringLiteral("CombTokusen"))->currentIndex();
    // Shows the defaults for the selected entry without asking about unsaved edits. Nothing is
    // written, and the stored row is kept until the next save.
    if (position >= 0)
        ReadStationItems(position, true, false, true);
}

void fHpColor::CombTokusen_Click() {
    auto* tokusen = ctl<QComboBox>(QStringLiteral("CombTokusen"));
    // The signal behind this handler also fires when the code fills the chooser or sets it back;
    // the flags filter those calls out.
    if (TokusenLoading || IsLoading || tokusen->currentIndex() < 0)
        return;
    ReadStationItems(tokusen->currentIndex(), false, false, false);
    MakeFieldList();
    // The preview's two mode buttons (colour, text) show their state again.
    for (int i = 0; i < 2; ++i)
        ssMode_Click(i);
}

void fHpColor::connectStationItems() {
    FlexGrid* grid = stationGrid();
    connect(grid, &FlexGrid::Click, this, [this] { VsStation_Click(); });
    // The open chooser would stay in place while its cell scrolls away beneath it.
    connect(grid, &FlexGrid::AfterScroll, this, [this] { control(QStringLiteral("CombBukkenList"))->hide(); });
    auto* chooser = ctl<QComboBox>(QStringLiteral("CombBukkenList"));
    connect(chooser, &QComboBox::activated, this, [this] { CombBukkenList_Click(); });
    // Enter opens the chooser over the current cell, wherever the mouse is.
    new ChooserEvents(this, grid, chooser, [this] { VsStation_Click(true); });
    // The detail grid gets its key handling here as well, so connectDetailItems has none to set
    // up.
    new ChooserEvents(this, control(QStringLiteral("VsSyosai")), control(QStringLiteral("CombBukkenList1")),
                      [this] { VsSyosai_Click(true); });
    // Reacts to every index change, including those made by code, which is why loads guard
    // themselves with TokusenLoading.
    connect(ctl<QComboBox>(QStringLiteral("CombTokusen")), &QComboBox::currentIndexChanged, this, [this] { CombTokusen_Click(); });
    // Turns an exception from a handler into an error message, so that none leaves a Qt slot.
    // pbCopy_Click touches no database and is connected without it.
    const auto guarded = [this](void (fHpColor::*handler)(), const QString& title) {
        return [this, handler, title] {
            try {
                (this->*handler)();
            } catch (const std::exception& e) {
                showError(e, {.title = title, .parent = this});
            }
        };
    };
    connect(ctl<QAbstractButton>(QStringLiteral("pbStationSet")), &QAbstractButton::clicked, this,
            guarded(&fHpColor::pbStationSet_Click, QStringLiteral("エラー情報")));
    connect(ctl<QAbstractButton>(QStringLiteral("pbCopy")), &QAbstractButton::clicked, this, [this] { pbCopy_Click(); });
    connect(ctl<QAbstractButton>(QStringLiteral("pbPaint")), &QAbstractButton::clicked, this, guarded(&fHpColor::pbPaint_Click, QStringLiteral("エラー情報")));
    connect(ctl<QAbstractButton>(QStringLiteral("pbReset")), &QAbstractButton::clicked, this, guarded(&fHpColor::pbReset_Click, QStringLiteral("エラー情報")));
}
