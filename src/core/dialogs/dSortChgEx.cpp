/*
 * Runs one modal edit of a sort order: ShowDlg copies the caller's keys and direction into the
 * shared window, FillSortDialog spreads them over the rows of a small grid, exec() blocks, and the
 * held values are copied back. A level is edited through one combo box laid over the clicked cell:
 * levelClicked opens it, itemChosen or itemLeft takes the choice, and writeLevel stores it.
 * m_editRow links these steps and is -1 while no level is edited. Captions are what the user sees
 * and what duplicates are judged by; the keys in the hidden grid column are what the caller gets
 * back.
 */
#include "core/dialogs/dSortChgEx.h"

#include <QScopedValueRollback>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/os/mWin32Api.h"
#include "core/shellkt/mShellKt_forms.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/controls/VbComboBox.h"
#include "platform/dialogs/MessageService.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"

namespace {

const QString kCaption = QStringLiteral("複数条件ソート");
// The grid has one row more, for the captions. The fixed height in FillSortDialog counts these 6
// rows as a number of its own and has to follow a change here.
constexpr int kLevels = 5;
constexpr int kItemCol = 1, kKeyCol = 2;

// Whether a column of the list grid is offered, by its header text.
bool offered(const QString& header, bool hidden, std::int32_t kind) {
    // A hidden column is refused unless its caption is one of these; for 間取番号 the kind decides as
    // well, so kind -1 offers it and kind 1 does not.
    if (hidden) {
        if (header.startsWith(u"沿線表示番号") || header.startsWith(u"駅表示番号"))
            return true;
        return header == u"間取番号" && kind != 1 && kind != 2;
    }
    // The whole caption has to match: 備考 is refused, 備考2 would be offered. The empty string at the
    // end refuses columns without a caption.
    static const QStringList never{QStringLiteral("メモ"), QStringLiteral("特色"), QStringLiteral("備考"),
                                   QStringLiteral("Webコメント"), QStringLiteral("携帯Webコメント"),
                                   QStringLiteral("接客履歴"), QStringLiteral("選択"), QString()};
    return !never.contains(header);
}

} // namespace

dSortChgEx& dSortChgEx::instance() {
    // The QPointer turns null if the window is ever deleted, and the next call then builds a new
    // one instead of returning a dead reference.
    static QPointer<dSortChgEx> s_instance;
    if (!s_instance)
        s_instance = new dSortChgEx();
    return *s_instance;
}

dSortChgEx::dSortChgEx() : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("dSortChgEx"));
    setWindowTitle(kCaption);
    setModal(true);

    m_label1 = new QLabel(QStringLiteral("リスト一覧の並び替え設定を変更します。"), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label2 = new QLabel(QStringLiteral("設定後、閉じるボタンを押してください。"), this);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_levels = new FlexGrid(QStringLiteral("flxSort"), this);
    m_levels->setAllowUserResizing(FlexGrid::ResizeNone);
    m_levels->setSelectionMode(FlexGrid::SelFree);
    m_levels->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_levels->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_items = new VbComboBox(QStringLiteral("cmbSort"), this);
    m_keyList = new VbComboBox(QStringLiteral("cmbKey"), this);
    m_keyList->hide();
    m_ascending = new QRadioButton(QStringLiteral("昇順"), this);
    m_ascending->setObjectName(QStringLiteral("optSort(0)"));
    m_descending = new QRadioButton(QStringLiteral("降順"), this);
    m_descending->setObjectName(QStringLiteral("optSort(1)"));
    m_reset = new QPushButton(QStringLiteral("条件リセット"), this);
    m_reset->setObjectName(QStringLiteral("pbSortReset"));
    m_close = new QPushButton(QStringLiteral(" 閉じる"), this);
    m_close->setObjectName(QStringLiteral("pbClose"));
    // Without auto-default, Enter presses neither button, so the key cannot close the dialog or
    // start a reset by accident.
    for (QPushButton* b : {m_reset, m_close})
        b->setAutoDefault(false);

    auto* options = new QVBoxLayout;
    options->addWidget(m_ascending);
    options->addWidget(m_descending);
    options->addStretch();
    options->addWidget(m_reset);
    options->addWidget(m_close);
    auto* body = new QHBoxLayout;
    body->addWidget(m_levels, 0, Qt::AlignTop);
    body->addLayout(options);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label1);
    layout->addWidget(m_label2);
    layout->addLayout(body);

    mWin32Api::SetComboDropHeight(m_items, 16, this);
    connect(m_items, &VbComboBox::DropDown, this, [this] { mWin32Api::SetComboDropHeight(m_items, 16, this); });
    // A Click on a level (a left press and release on one cell) opens its list.
    connect(m_levels, &FlexGrid::Click, this, &dSortChgEx::levelClicked);
    connect(m_items, &VbComboBox::Click, this, &dSortChgEx::itemChosen);
    connect(m_items, &VbComboBox::LostFocus, this, &dSortChgEx::itemLeft);
    connect(m_reset, &QPushButton::clicked, this, &dSortChgEx::reset);
    connect(m_close, &QPushButton::clicked, this, [this] {
        CollectSortResult();
        accept();
    });
}

// sortKeys and direction are read before the dialog runs and overwritten after it, however it was
// closed. An empty direction therefore comes back as ASC at the least.
void dSortChgEx::ShowDlg(FlexGrid* grid, QString& sortKeys, QString& direction, const QString& defaultKeys,
                         std::int32_t kind) {
    dSortChgEx& d = instance();
    // Held for the whole of exec(), because reset fills the dialog from the grid a second time.
    d.m_grid = grid;
    d.m_keys = sortKeys;
    d.m_direction = direction.isEmpty() ? QStringLiteral("ASC") : direction;
    d.m_defaults = defaultKeys;
    d.m_kind = kind;
    d.m_editRow = -1;
    d.FillSortDialog();
    d.exec();
    sortKeys = d.m_keys;
    direction = d.m_direction;
    d.m_grid = nullptr;
}

void dSortChgEx::FillSortDialog() {
    const QStringList levels = mShellKt::MergeCommaList(m_keys, m_defaults);
    // Neither button is selected for a direction other than ASC and DESC.
    m_ascending->setAutoExclusive(false);
    m_descending->setAutoExclusive(false);
    // Qt ignores setChecked(false) on the checked button of an exclusive group, so a selection
    // left from the last run could only be cleared with the exclusivity off.
    m_ascending->setChecked(m_direction == u"ASC");
    m_descending->setChecked(m_direction == u"DESC");
    m_ascending->setAutoExclusive(true);
    m_descending->setAutoExclusive(true);

    FlexGrid& g = *m_levels;
    g.setRows(1);
    g.setCols(3);
    g.setRows(kLevels + 1);
    g.setColWidth(0, 25 * TwipsPerPixel);
    g.setColWidth(kItemCol, 110 * TwipsPerPixel);
    g.setColHidden(kKeyCol, true);  // the keys stay outside the visible width
    g.setRowHeight(-1, 20 * TwipsPerPixel);
    g.setRowHeight(0, 20 * TwipsPerPixel);
    g.setFixedAlignment(0, 7);
    g.setColAlignment(0, 7);
    g.setFixedAlignment(kItemCol, 4);
    g.setColAlignment(kItemCol, 1);
    const int frame = 2 * g.frameWidth();
    // In pixels: the two visible columns give 25 + 110 = 135, the caption row and five levels 6 *
    // 20 = 120 and one more. Both scroll bars are off, so whatever exceeds this size is cut off.
    g.setFixedSize(135 + frame, 6 * 20 + 1 + frame);
    g.setTextMatrix(0, 0, QStringLiteral("順"));
    g.setTextMatrix(0, kItemCol, QStringLiteral("項目"));
    for (int r = 1; r <= kLevels; ++r) {
        g.setTextMatrix(r, 0, QString::number(r));
        g.setTextMatrix(r, kItemCol, QString());
        g.setTextMatrix(r, kKeyCol, QString());
    }
    // row advances only for a key that is found, so unknown keys leave no gap: "A,X,B" with no
    // column X puts A at level 1 and B at level 2. Keys beyond the fifth found are dropped.
    int row = 1;
    for (const QString& key : levels) {
        if (row > kLevels)
            break;
        const int col = (m_grid && !key.isEmpty()) ? m_grid->ColIndex(key) : -1;
        if (col < 0)
            continue;
        g.setTextMatrix(row, kItemCol, m_grid->TextMatrix(0, col));
        g.setTextMatrix(row, kKeyCol, key);
        ++row;
    }

    m_items->clear();
    m_keyList->clear();
    // Both lists get their entries in step, so that one index means the same column in each. Entry
    // 0 is blank in both; choosing it clears a level.
    m_items->addItem(QString());
    m_keyList->addItem(QString());
    if (m_grid) {
        for (int c = 0; c < m_grid->Cols(); ++c) {
            const QString header = m_grid->TextMatrix(0, c);
            if (!offered(header, m_grid->ColHidden(c), m_kind))
                continue;
            m_items->addItem(header);
            m_keyList->addItem(m_grid->ColKey(c));
        }
    }
    m_items->hide();
    m_editRow = -1;
}

void dSortChgEx::levelClicked() {
    FlexGrid& g = *m_levels;
    const int row = g.MouseRow();  // the level clicked: a caption or the corner is none
    if (row < 1 || row > kLevels)
        return;
    g.setCol(kItemCol);
    if (row > 1 && g.TextMatrix(row - 1, kItemCol).isEmpty())
        return;  // levels are filled from the top
    // Preselects the level's present item; itemLeft then finds it unchanged if the user picks
    // nothing.
    m_items->setListIndex(mShellKt::FindComboIndex(m_items, g.TextMatrix(row, kItemCol), false));
    // The model does not count the fixed row and column: grid row 1, column 1 is model index (0,
    // 0). The combo is a child of the dialog, not of the grid, hence the mapping from the
    // viewport.
    const QRect cell = g.visualRect(g.gridModel()->index(row - 1, kItemCol - 1));
    const QPoint at = g.viewport()->mapTo(this, cell.topLeft());
    m_items->setGeometry(at.x(), at.y(), cell.width() - 1, m_items->sizeHint().height());
    m_items->show();
    m_items->raise();
    m_items->setFocus();
    // Set last: when no edit was under way, signals raised while the combo is being prepared find
    // -1 and write nothing.
    m_editRow = row;
}

bool dSortChgEx::usedElsewhere(const QString& text, int except) const {
    // Compares captions, not keys, so two columns with the same caption count as one item.
    for (int r = 1; r <= kLevels; ++r)
        if (r != except && m_levels->TextMatrix(r, kItemCol) == text)
            return true;
    return false;
}

// Takes the caption from the combo and the key from the same index of the hidden list. Both cells
// must be written before CloseSortGap, which acts only if the level has just become blank.
void dSortChgEx::writeLevel(int row) {
    m_levels->setTextMatrix(row, kItemCol, m_items->text());
    m_keyList->setListIndex(m_items->listIndex());
    m_levels->setTextMatrix(row, kKeyCol, m_keyList->text());
    CloseSortGap(row);
}

void dSortChgEx::itemChosen() {
    if (m_editRow < 0)
        return;
    const QString text = m_items->text();
    if (!text.isEmpty() && usedElsewhere(text, m_editRow)) {
        // The row stays remembered and the list in place for another choice.
        const QScopedValueRollback asking(m_asking, true);
        MsgBox::show(QStringLiteral("その項目は既に指定されています。別の項目を指定してください。"), MsgBox::vbExclamation,
                     kCaption);
        return;
    }
    // The row is forgotten before the combo is hidden: hiding takes the focus away, and itemLeft
    // must then find no level to write a second time.
    const int row = m_editRow;
    m_editRow = -1;
    m_items->hide();
    writeLevel(row);
}

void dSortChgEx::itemLeft() {
    if (m_asking)
        return;
    m_items->hide();
    if (m_editRow < 0)
        return;
    const int row = m_editRow;
    m_editRow = -1;
    const QString text = m_items->text();
    // Row 0 excludes nothing, so the edited level counts too: an unchanged item ends here with
    // nothing to write. A duplicate is dropped without a message, unlike in itemChosen. A blank
    // text goes on and clears the level.
    if (!text.isEmpty() && usedElsewhere(text, 0))
        return;
    writeLevel(row);
}

void dSortChgEx::CloseSortGap(int row) {
    if (row < 1 || row > kLevels || !m_levels->TextMatrix(row, kItemCol).isEmpty())
        return;
    // Each step moves caption and key together and blanks the source, which is the target of the
    // next step. Clearing level 2 of A,B,C,D gives A,C,D: C moves to 2, D to 3, and the blank
    // level 5 ends the moves.
    for (int s = row; s <= kLevels - 1; ++s) {
        if (m_levels->TextMatrix(s + 1, kItemCol).isEmpty())
            continue;
        m_levels->setTextMatrix(s, kItemCol, m_levels->TextMatrix(s + 1, kItemCol));
        m_levels->setTextMatrix(s, kKeyCol, m_levels->TextMatrix(s + 1, kKeyCol));
        m_levels->setTextMatrix(s + 1, kItemCol, QString());
        m_levels->setTextMatrix(s + 1, kKeyCol, QString());
    }
}

// Reads the keys from the hidden column in level order and skips blank levels. With neither
// direction button checked the result is DESC.
void dSortChgEx::CollectSortResult() {
    QStringList keys;
    for (int r = 1; r <= kLevels; ++r) {
        const QString key = m_levels->TextMatrix(r, kKeyCol);
        if (!key.isEmpty())
            keys.append(key);
    }
    m_keys = keys.join(u',');
    m_direction = m_ascending->isChecked() ? QStringLiteral("ASC") : QStringLiteral("DESC");
}

void dSortChgEx::reset() {
    if (MsgBox::show(QStringLiteral("ソート条件をリセットしますか？"), MsgBox::vbQuestion | MsgBox::vbYesNo, kCaption)
        != MsgBox::vbYes)
        return;
    // The held values change at once, without CollectSortResult, so the reset stands however the
    // dialog is closed later. With no keys held, the levels are refilled from the defaults alone.
    m_keys.clear();
    m_direction = QStringLiteral("ASC");
    FillSortDialog();
}

void dSortChgEx::closeEvent(QCloseEvent* event) {
    // The window's close button takes the settings like pbClose.
    if (event->spontaneous())
        CollectSortResult();
    // The base handler rejects a visible dialog, which ends exec() in ShowDlg; the settings have
    // to be collected before that. A close() from code is not spontaneous and leaves the held
    // values as they are.
    QDialog::closeEvent(event);
}
