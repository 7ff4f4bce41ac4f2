/*
 * Turns a comma-separated list of column keys and one direction word into up to five editable
 * rows, and turns the rows back into the same two strings on closing. Open loads the layout of the
 * kind and fills two parallel combo boxes, captions in m_cmbSort and keys in m_cmbKey, before
 * FillSortGrid writes the rows. EditRow lays m_cmbSort over a cell, and EntryChosen or EntryLeft
 * ends the edit through writeRow. m_editRow is above 0 only while an edit runs and decides whether
 * the combo box's signals count. done finishes a running edit and then lets CollectSortParts read
 * the rows.
 */
#include "ui/grid/dSortOrderChg.h"
#include "ui/WindowFrame.h"

#include <QScopedValueRollback>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include "platform/controls/VbComboBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/dialogs/NormalPointer.h"
#include "platform/vb/VbError.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cGridManager.h"

namespace {

const QString kCaption = QStringLiteral("複数条件ソート");
constexpr int kItemCol = 1;

// The lower bound of 1 keeps a zero TwipsPerPixel from dividing by zero. The division truncates:
// at 15 twips to a pixel, 180 gives 12 and 195 gives 13.
int px(int twips) { return twips / qMax<int>(1, TwipsPerPixel); }

QString cleaned(const QString& value) {
    QString v = value;
    // Pairs go before the trim, so blanks that stood next to a leading or trailing CR LF are
    // trimmed as well: " A,\r\nB " becomes "A,B".
    v.remove(QStringLiteral("\r\n"));
    return v.trimmed();
}

// The items of the sort list in order, then each default item the growing list does
// not yet contain as text (so a name inside a longer name is not added again).
QStringList mergeCommaList(const QString& current, const QString& defaults) {
    // Splitting an empty string would give one empty item, hence the separate case.
    const QStringList items = defaults.isEmpty() ? QStringList() : defaults.split(u',');
    if (current.isEmpty())
        return items;
    // The test runs on the joined text and not item by item: "AB" with the defaults "A,C" gives
    // "AB,C", because "A" is already found inside "AB".
    QString merged = current;
    for (const QString& item : items)
        if (!merged.contains(item))
            merged += u',' + item;
    return merged.split(u',');
}

// Decides only what the list offers; layoutKey does not ask it, so a key refused here can still
// stand in a row when the caller passes it in. The comparisons are exact and case-sensitive.
bool offeredKey(const QString& key, int bCodeMode, int walkMode) {
    static const QStringList never{
        QStringLiteral("元付業者No"),   QStringLiteral("客付業者No"),     QStringLiteral("オーナーNo"),
        QStringLiteral("元付業者URL"),  QStringLiteral("客付業者URL"),    QStringLiteral("オーナーURL"),
        QStringLiteral("物件情報更新"), QStringLiteral("画像公開方式"),   QStringLiteral("画像有無コード"),
        QStringLiteral("種目コード"),   QStringLiteral("特選コード"),     QStringLiteral("特色コード"),
        QStringLiteral("特色"),         QStringLiteral("メモ"),           QStringLiteral("Webコメント"),
        QStringLiteral("携帯Webコメント"), QStringLiteral("フリーテキスト")};
    static const QStringList walk{QStringLiteral("バス"),  QStringLiteral("徒歩"),  QStringLiteral("距離"),
                                  QStringLiteral("バス2"), QStringLiteral("徒歩2"), QStringLiteral("距離2"),
                                  QStringLiteral("バス3"), QStringLiteral("徒歩3"), QStringLiteral("距離3")};
    if (never.contains(key))
        return false;
    if (key == u"物件コード")
        return bCodeMode == 1;
    if (walk.contains(key))
        return walkMode == 0;
    return true;
}

} // namespace

dSortOrderChg::dSortOrderChg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("dSortOrderChg"));
    setWindowTitle(kCaption);
    setModal(true);

    m_label1 = new QLabel(QStringLiteral("リスト一覧の並び替え設定を変更します。"), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label2 = new QLabel(QStringLiteral("設定後、閉じるボタンを押して下さい。"), this);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_grid = new FlexGrid(QStringLiteral("fgSort"), this);
    m_grid->setAllowUserResizing(FlexGrid::ResizeNone);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_optSort[0] = new QRadioButton(QStringLiteral("昇順"), this);
    m_optSort[0]->setObjectName(QStringLiteral("optSort(0)"));
    m_optSort[1] = new QRadioButton(QStringLiteral("降順"), this);
    m_optSort[1]->setObjectName(QStringLiteral("optSort(1)"));
    m_cmbSort = new VbComboBox(QStringLiteral("cmbSort"), this);
    // Goes with m_cmbKey below: both are filled in step, and an index in one means the same column
    // in the other. Only this one is ever shown, and m_cmbKey stays hidden as the key lookup.
    m_cmbSort->setMaxVisibleItems(16);
    m_cmbSort->hide();
    m_cmbKey = new VbComboBox(QStringLiteral("cmbKey"), this);
    m_cmbKey->hide();
    m_pbSortReset = new QPushButton(QStringLiteral("条件リセット"), this);
    m_pbSortReset->setObjectName(QStringLiteral("pbSortReset"));
    m_pbSortReset->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    m_pbClose = new QPushButton(QStringLiteral(" 閉じる"), this);
    m_pbClose->setObjectName(QStringLiteral("pbClose"));
    m_pbClose->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    // Push buttons in a QDialog are auto-default, so Enter pressed elsewhere in the dialog could
    // otherwise trigger the reset or the close.
    for (QPushButton* b : {m_pbSortReset, m_pbClose})
        b->setAutoDefault(false);

    // Takes the design's measures in twips, but lets a control grow to the height its font and
    // style ask for.
    const auto place = [](QWidget* w, int left, int top, int width, int height) {
        w->setGeometry(px(left), px(top), px(width), qMax(px(height), w->sizeHint().height()));
    };
    place(m_label1, 180, 120, 3135, 180);
    place(m_label2, 180, 360, 2805, 180);
    // The header and five rows of 300 twips need 1800 of these 1875, so the rows fit without the
    // vertical scroll bar switched off above. A larger kRows needs more height here.
    m_grid->setGeometry(px(180), px(720), px(1995), px(1875));
    place(m_optSort[0], 2340, 780, 1155, 195);
    place(m_optSort[1], 2340, 1140, 1155, 195);
    place(m_cmbSort, 300, 2220, 1155, 300);
    place(m_cmbKey, 1560, 2220, 1155, 300);
    place(m_pbSortReset, 180, 2700, 1395, 435);
    place(m_pbClose, 2340, 2700, 1155, 435);
    // The labels keep their whole text in a wider font than the design's.
    const int labels = qMax(m_label1->sizeHint().width(), m_label2->sizeHint().width());
    m_label1->resize(qMax(m_label1->width(), labels), m_label1->height());
    m_label2->resize(qMax(m_label2->width(), labels), m_label2->height());
    // The size is fixed, so it must already cover the widened labels and a close button that grew
    // taller than the design.
    setFixedSize(qMax(px(3660), m_label1->x() + labels + px(180)),
                 qMax(px(3255), m_pbClose->geometry().bottom() + px(120)));

    // A Click on a row (a left press and release on one cell) edits it.
    connect(m_grid, &FlexGrid::Click, this, [this] { EditRow(m_grid->MouseRow()); });  // a caption, the corner: 0
    connect(m_cmbSort, &VbComboBox::Click, this, &dSortOrderChg::EntryChosen);
    connect(m_cmbSort, &VbComboBox::LostFocus, this, &dSortOrderChg::EntryLeft);
    connect(m_pbSortReset, &QPushButton::clicked, this, &dSortOrderChg::ResetSort);
    connect(m_pbClose, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
}

dSortOrderChg::~dSortOrderChg() = default;

void dSortOrderChg::setSortParts(const QString& value) { m_sortParts = cleaned(value); }
void dSortOrderChg::setOrderParts(const QString& value) { m_orderParts = cleaned(value); }
void dSortOrderChg::setDefaultSortParts(const QString& value) { m_defaultSortParts = cleaned(value); }

// Open comes first, so its VbError leaves before any loop starts, and the pointer is changed only
// for the time exec runs.
void dSortOrderChg::ShowDlg() {
    Open();
    // The dialog waits for the user: a run's hourglass is put away meanwhile.
    const MsgBox::NormalPointer normal;
    exec();
}

// The gate for keys on the way in (FillSortGrid) and on the way out (CollectSortParts). It looks
// in the group named by m_groupKey, so Open must have set that and read the layout. No manager, an
// empty key, an unknown group or column, or a column that IsMasterColumn denies all give an empty
// string.
QString dSortOrderChg::layoutKey(const QString& key) const {
    if (!m_manager || key.isEmpty())
        return {};
    const auto group = m_manager->Groups().Find(m_groupKey, 1);
    if (!group)
        return {};
    const auto column = group->Columns().Find(key, 1);
    return column && m_manager->IsMasterColumn(column->Key()) ? column->Key() : QString();
}

void dSortOrderChg::Open() {
    if (!m_manager)
        throw VbError(17, VbError::describe(17), QStringLiteral("dSortOrderChg.ShowDlg"));
    WindowFrame::centreOnScreen(this);
    // Cleared before the list is hidden and emptied, so that a Click or LostFocus raised by those
    // steps finds no row to write.
    m_editRow = 0;
    m_cmbSort->hide();
    m_cmbKey->clear();
    m_cmbSort->clear();
    // Both lists start with a blank entry at index 0, the choice that empties a row. From here on
    // each addItem on one list needs its partner on the other, or writeRow would pair a caption
    // with the wrong key.
    m_cmbKey->addItem(QString());
    m_cmbSort->addItem(QString());

    m_groupKey = m_manager->BuildKey(QStringLiteral("B"), m_syubetu, QString());
    m_manager->Readfile(m_groupKey, QStringLiteral("Bukken"), m_syubetu, false, false, QString());
    // Without the group both lists keep only the blank entry, and FillSortGrid leaves all rows
    // empty because layoutKey finds nothing either.
    if (const auto group = m_manager->Groups().Find(m_groupKey, 1)) {
        for (const auto& c : group->Columns()) {
            if (c->Valid() < 0 || !offeredKey(c->Key(), m_bCodeMode, m_manager->WalkMode()))
                continue;
            m_cmbKey->addItem(c->Key());
            m_cmbSort->addItem(m_manager->OfferedCaption(c->Key(), m_syubetu));
        }
    }
    m_cmbKey->setListIndex(-1);
    m_cmbSort->setListIndex(-1);
    FillSortGrid();
}

QStringList dSortOrderChg::OfferedKeys() const {
    QStringList keys;
    // Starts at 1 to pass over the blank entry.
    for (int i = 1; i < m_cmbKey->listCount(); ++i)
        keys << m_cmbKey->list(i);
    return keys;
}

void dSortOrderChg::FillSortGrid() {
    const QStringList listed = mergeCommaList(m_sortParts, m_defaultSortParts);
    // Either option, or neither for a word that is no direction.
    for (QRadioButton* o : m_optSort) {
        // Qt refuses to uncheck the checked button of an exclusive set, so exclusiveness is lifted
        // while both are cleared and restored once the direction is set.
        o->setAutoExclusive(false);
        o->setChecked(false);
    }
    if (m_orderParts.compare(u"ASC", Qt::CaseInsensitive) == 0)
        m_optSort[0]->setChecked(true);
    else if (m_orderParts.compare(u"DESC", Qt::CaseInsensitive) == 0)
        m_optSort[1]->setChecked(true);
    for (QRadioButton* o : m_optSort)
        o->setAutoExclusive(true);

    FlexGrid& g = *m_grid;
    g.setRows(1);
    g.setCols(2);
    // One more than kRows, since row 0 is the header.
    g.setRows(kRows + 1);
    g.setColKey(0, QStringLiteral("順"));
    g.setColKey(kItemCol, QStringLiteral("項目"));
    g.setTextMatrix(0, 0, QStringLiteral("順"));
    g.setTextMatrix(0, kItemCol, QStringLiteral("項目"));
    g.setColWidth(0, 375);
    g.setColWidth(kItemCol, 1650);
    for (int r = 1; r <= kRows; ++r) {
        g.setTextMatrix(r, 0, QString::number(r));
        // Empties all five rows first, as the loop below writes only as many as it has keys for.
        g.setTextMatrix(r, kItemCol, QString());
        g.setCellData(r, kItemCol, QVariant());
    }
    int row = 1;
    // A key that is dropped uses up no row: with "X,物件番号", where X is no column of the layout,
    // 物件番号 lands in row 1. That keeps the rows free of gaps. Keys beyond the fifth accepted one
    // are left out and so are missing from SortParts after closing.
    for (const QString& key : listed) {
        if (row > kRows)
            break;
        // Only columns of the layout reach the rows (and so the ORDER BY).
        const QString column = layoutKey(key);
        if (column.isEmpty())
            continue;
        g.setTextMatrix(row, kItemCol, m_manager->OfferedCaption(column, m_syubetu));
        // The cell shows the caption, while the key travels as cell data; CollectSortParts reads
        // only the data. Text and data must therefore be written together.
        g.setCellData(row, kItemCol, column);
        ++row;
    }
    g.setRowHeight(-1, 300);
    g.setRowHeight(0, 300);
}

void dSortOrderChg::EditRow(int row) {
    if (row < 1 || row > kRows)
        return;
    m_grid->setCol(kItemCol);
    if (row > 1 && m_grid->TextMatrix(row - 1, kItemCol).isEmpty())
        return;  // rows are filled from the top
    // Stays 0 while the list is set up, so that a Click raised by setListIndex is ignored by
    // EntryChosen. The row number is stored only as the last step.
    m_editRow = 0;
    const int at = m_cmbSort->findText(m_grid->TextMatrix(row, kItemCol), Qt::MatchExactly | Qt::MatchCaseSensitive);
    // An empty cell, or a caption the list does not offer, starts on the blank entry.
    m_cmbSort->setListIndex(at < 0 ? 0 : at);
    // The model counts without the header row and the fixed column, so grid cell (1, 1) is model
    // index (0, 0). The rectangle is relative to the viewport, whereas the combo box is a child of
    // the dialog, hence the mapping.
    const QRect cell = m_grid->visualRect(m_grid->gridModel()->index(row - 1, kItemCol - 1));
    const QPoint topLeft = m_grid->viewport()->mapTo(this, cell.topLeft());
    m_cmbSort->setGeometry(topLeft.x(), topLeft.y(), qMax(1, cell.width() - px(15)), m_cmbSort->sizeHint().height());
    // Shown before it gets the focus, since a hidden widget cannot hold it, and raised because the
    // grid is a sibling that could cover it.
    m_cmbSort->show();
    m_cmbSort->raise();
    m_cmbSort->setFocus();
    m_editRow = row;
}

// Compares captions, not keys. Rows count from 1, so 0 for except leaves no row out.
bool dSortOrderChg::shownInRow(const QString& caption, int except) const {
    for (int r = 1; r <= kRows; ++r)
        if (r != except && m_grid->TextMatrix(r, kItemCol) == caption)
            return true;
    return false;
}

// Carries the choice over by index: entry 3 of m_cmbSort takes key 3 of m_cmbKey. Index 0 or -1
// gives no key and clears the cell data, after which CloseSortGap moves the rows below up.
void dSortOrderChg::writeRow(int row) {
    m_grid->setTextMatrix(row, kItemCol, m_cmbSort->text());
    m_cmbKey->setListIndex(m_cmbSort->listIndex());
    const QString key = m_cmbKey->listIndex() > 0 ? m_cmbKey->text() : QString();
    m_grid->setCellData(row, kItemCol, key.isEmpty() ? QVariant() : QVariant(key));
    CloseSortGap(row);
}

void dSortOrderChg::EntryChosen() {
    if (m_editRow < 1)
        return;
    const QString caption = m_cmbSort->text();
    if (!caption.isEmpty() && shownInRow(caption, m_editRow)) {
        // cmbSort stays shown over the cell for another choice.
        const QScopedValueRollback asking(m_asking, true);
        MsgBox::show(QStringLiteral("その項目は既に指定されています。別の項目を指定してください。"),
                     MsgBox::vbOKOnly | MsgBox::vbExclamation, kCaption, this);
        return;
    }
    const int row = m_editRow;
    // Zeroed before the hide, as the LostFocus that hiding can raise would otherwise have
    // EntryLeft handle the same row again.
    m_editRow = 0;
    m_cmbSort->hide();
    writeRow(row);
}

void dSortOrderChg::EntryLeft() {
    if (m_asking)
        return;
    m_cmbSort->hide();
    if (m_editRow < 1)
        return;
    const int row = m_editRow;
    m_editRow = 0;
    const QString caption = m_cmbSort->text();
    // With 0 the edited row is compared too, so one test covers two cases: an unchanged caption
    // needs no write, and a caption held by another row is dropped without a message. A blank
    // choice passes on and empties the row.
    if (!caption.isEmpty() && shownInRow(caption, 0))
        return;
    writeRow(row);
}

// Does nothing unless the given row is empty. The gap then moves down one row at a time: A, blank,
// C, D, blank with row 2 becomes A, C, D, blank, blank.
void dSortOrderChg::CloseSortGap(int row) {
    if (row < 1 || row > kRows || !m_grid->TextMatrix(row, kItemCol).isEmpty())
        return;
    for (int r = row + 1; r <= kRows; ++r) {
        if (m_grid->TextMatrix(r, kItemCol).isEmpty())
            continue;
        m_grid->setTextMatrix(r - 1, kItemCol, m_grid->TextMatrix(r, kItemCol));
        m_grid->setCellData(r - 1, kItemCol, m_grid->CellData(r, kItemCol));
        m_grid->setTextMatrix(r, kItemCol, QString());
        m_grid->setCellData(r, kItemCol, QVariant());
    }
}

void dSortOrderChg::ResetSort() {
    if (MsgBox::show(QStringLiteral("ソート条件をリセットしますか？"), MsgBox::vbYesNo | MsgBox::vbQuestion, kCaption,
                     this)
        != MsgBox::vbYes)
        return;
    // An empty list makes mergeCommaList answer with the defaults alone, so the refill shows the
    // default sort.
    m_sortParts.clear();
    m_orderParts = QStringLiteral("ASC");
    FillSortGrid();
}

void dSortOrderChg::CollectSortParts() {
    QStringList keys;
    for (int r = 1; r <= kRows; ++r) {
        // Checked against the layout once more, so the result also uses the layout's spelling.
        // Rows without data give an empty key and are passed over; the order of the rows becomes
        // the order of the keys.
        const QString key = layoutKey(m_grid->CellData(r, kItemCol).toString());
        if (!key.isEmpty())
            keys << key;
    }
    m_sortParts = keys.join(u',');
    // Looks at 昇順 alone, so DESC also results when neither option is checked.
    m_orderParts = m_optSort[0]->isChecked() ? QStringLiteral("ASC") : QStringLiteral("DESC");
}

// The result code makes no difference to the rows: Esc reaches this through QDialog::reject and
// keeps them as well. The running edit has to end before CollectSortParts, or its choice would be
// missing.
void dSortOrderChg::done(int result) {
    // Every way of closing takes the rows, a row being edited as when the list is left.
    if (m_editRow > 0)
        EntryLeft();
    m_cmbSort->hide();
    CollectSortParts();
    QDialog::done(result);
}

void dSortOrderChg::closeEvent(QCloseEvent* event) {
    // A close event that arrives when the dialog is already hidden must not collect the rows a
    // second time.
    if (isVisible())
        done(QDialog::Accepted);
    event->accept();
}
