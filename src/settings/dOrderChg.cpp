/*
 * Copies the columns of a caller's grid into a list of items, lets the user reorder and resize
 * them as rows of its own grid, and on OK applies the result to the caller's grid. ShowDlg fixes
 * the order of calls: Load fills m_items, FillGrid writes them out as rows, then exec waits for a
 * button. The rows are only a view, tied to the items by the hidden Key cell; pbOk_Click reads the
 * items, so an edit in a cell counts only once WidthEdited has stored it.
 */
#include "settings/dOrderChg.h"
#include "core/syslib/SysLib_windows.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/controls/VbCheckBox.h"
#include "settings/OrderListGrid.h"
#include "ui/Twips.h"
#include "ui/WaitPointer.h"
#include "ui/grid/FlexGrid.h"

namespace {
constexpr int kName = 1, kWidth = 2, kField = 3, kVisible = 4, kKey = 5, kOrder = 6;
}

dOrderChg::dOrderChg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("dOrderChg"));
    setWindowTitle(QStringLiteral("列位置並び替え"));
    m_grid = new FlexGrid(QStringLiteral("VSFlexGrid1"), this);
    m_grid->setCols(7);
    m_grid->setRows(1);
    m_grid->setColHidden(0, true);
    // A width of 0 marks a column that is hidden but still holds data, such as Key and Visible,
    // which are read back later; the other widths are in twips.
    const struct { int col; const char16_t* caption; const char* key; int width; } cols[] = {
        {kName, u"列名", "Name", 2400}, {kWidth, u"列幅", "Width", 900}, {kField, u"フィールド名", "Field", 0},
        {kVisible, u"表示", "Visible", 0}, {kKey, u"Key", "Key", 0}, {kOrder, u"Order", "Order", 0}};
    for (const auto& c : cols) {
        m_grid->setColKey(c.col, QString::fromLatin1(c.key));
        m_grid->setTextMatrix(0, c.col, QString::fromUtf16(c.caption));
        if (c.width > 0)
            m_grid->setColWidth(c.col, c.width);
        else
            m_grid->setColHidden(c.col, true);
    }
    m_grid->setColDataType(kWidth, FlexGrid::DTLong);
    m_grid->setSelectionMode(FlexGrid::SelByRow);
    m_grid->setEditable(1);
    m_order = new OrderListGrid(m_grid, this);
    m_order->setItems(&m_items);
    // A row's hidden state is set by row number, so after a move it has to be worked out again
    // from the Visible cells.
    m_order->setAfterMove([this] { hideRows(); });
    m_order->setAfterDrop([this] { hideRows(); });

    m_pbUp = new QPushButton(QStringLiteral("↑"), this);
    m_pbUp->setObjectName(QStringLiteral("pbUp"));
    m_pbDown = new QPushButton(QStringLiteral("↓"), this);
    m_pbDown->setObjectName(QStringLiteral("pbDown"));
    m_pbOk = new QPushButton(QStringLiteral("OK"), this);
    m_pbOk->setObjectName(QStringLiteral("pbOk"));
    m_pbCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_pbCancel->setObjectName(QStringLiteral("pbCancel"));
    // Enter presses an auto-default button of a dialog; with that off, Enter typed while editing a
    // width cannot trigger one of these.
    for (QPushButton* b : {m_pbUp, m_pbDown, m_pbOk, m_pbCancel})
        b->setAutoDefault(false);
    m_chkAutoSize = new VbCheckBox(QStringLiteral("chkAutoSize"), QStringLiteral("全ての列幅を最適化"), this);
    m_label2 = new QLabel(QStringLiteral("並び替えたい列名を選択して↑↓ボタンで移動させます"), this);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_image1 = new QLabel(this);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setFixedSize(12, 12);
    m_image1->setStyleSheet(QStringLiteral("background-color: rgb(192,192,192); border: 1px solid gray;"));
    m_label1 = new QLabel(QStringLiteral("の列はリストに表示されません"), this);
    m_label1->setObjectName(QStringLiteral("Label1"));

    auto* side = new QVBoxLayout;
    side->addWidget(m_pbUp);
    side->addWidget(m_pbDown);
    side->addStretch();
    side->addWidget(m_pbOk);
    side->addWidget(m_pbCancel);
    auto* body = new QHBoxLayout;
    body->addWidget(m_grid, 1);
    body->addLayout(side);
    auto* note = new QHBoxLayout;
    note->addWidget(m_image1);
    note->addWidget(m_label1);
    note->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label2);
    layout->addLayout(body);
    layout->addWidget(m_chkAutoSize);
    layout->addLayout(note);
    resize(380, 420);

    connect(m_pbUp, &QPushButton::clicked, this, &dOrderChg::pbUp_Click);
    connect(m_pbDown, &QPushButton::clicked, this, &dOrderChg::pbDown_Click);
    connect(m_pbOk, &QPushButton::clicked, this, &dOrderChg::pbOk_Click);
    connect(m_pbCancel, &QPushButton::clicked, this, &dOrderChg::pbCancel_Click);
    connect(m_grid, &FlexGrid::BeforeEdit, this, [this](int, int col, bool& cancel) { cancel = !mayEdit(col); });
    connect(m_grid, &FlexGrid::AfterEdit, this, [this](int row, int col) {
        if (col == kWidth)
            WidthEdited(row);
    });
}

bool dOrderChg::ShowDlg(FlexGrid* grid, QWidget* parent) {
    dOrderChg dialog(parent);
    dialog.Load(grid);
    dialog.FillGrid();
    SysLib::CentreOnScreen(&dialog);
    dialog.exec();
    return dialog.m_result;
}

void dOrderChg::Load(FlexGrid* grid) {
    m_caller = grid;
    m_items.Clear();
    // Without a grid the list stays empty and m_caller is null, so OK changes nothing.
    if (!grid)
        return;
    // Grid widths are in twips, the list shows pixels: at 15 twips per pixel a column of 2400 is
    // listed as 160. 15 also stands in while TwipsPerPixel is not set, which avoids a division by
    // zero.
    const int tpp = TwipsPerPixel > 0 ? TwipsPerPixel : 15;
    for (int c = 1; c < grid->Cols(); ++c) {
        const auto item = m_items.Add(QString::number(c), grid->Cell(0, c));
        // The tag holds the caller's column key, by which pbOk_Click finds the column again once
        // others have moved past it; the item's own key is just the column number at load.
        item->setTag(grid->ColKey(c));
        item->setValue(grid->ColWidth(c) / tpp);
        item->setOrder(c);
        item->setVisible(!grid->ColHidden(c));
    }
}

void dOrderChg::FillGrid() {
    m_grid->setRedraw(0);
    m_grid->setRows(1);
    // Sorts a copy of the pointers: m_items keeps its own sequence, while both lists share the
    // same items.
    QList<std::shared_ptr<cGroupItem>> rows(m_items.begin(), m_items.end());
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
    for (const auto& item : rows) {
        const int r = m_grid->Rows();
        m_grid->setRows(r + 1);
        m_grid->setTextMatrix(r, kName, item->Name());
        m_grid->setTextMatrix(r, kWidth, item->Value().toString());
        m_grid->setTextMatrix(r, kField, item->Tag());
        m_grid->setTextMatrix(r, kVisible, item->Visible() ? QStringLiteral("True") : QStringLiteral("False"));
        m_grid->setTextMatrix(r, kKey, item->Key());
        m_grid->setTextMatrix(r, kOrder, QString::number(item->Order()));
    }
    hideRows();
    // Row 0 is the header, so a row to select exists only from two rows up.
    if (m_grid->Rows() > 1)
        m_grid->Select(1, 1);
    m_grid->setRedraw(1);
}

void dOrderChg::hideRows() {
    // A row shows its column's visibility wherever the moves took it.
    for (int r = 1; r < m_grid->Rows(); ++r)
        m_grid->setRowHidden(r, m_grid->TextMatrix(r, kVisible) == u"False");
}

bool dOrderChg::mayEdit(int col) const { return col == kWidth; }

void dOrderChg::WidthEdited(int row) {
    if (row < 1 || row >= m_grid->Rows())
        return;
    // After moves the row number no longer tells which item the row stands for, so the item is
    // looked up by the Key cell.
    const auto item = m_items.findItem(0, m_grid->TextMatrix(row, kKey));
    if (!item)
        return;
    bool ok = false;
    const double typed = m_grid->TextMatrix(row, kWidth).trimmed().toDouble(&ok);
    // 80.5 becomes 80 and 81.5 becomes 82; 0.5 becomes 0 and is refused below like text that is
    // not a number.
    const double width = ok ? std::nearbyint(typed) : 0;  // halves to the even number
    if (ok && width > 0) {
        item->setValue(qint64(width));
        m_grid->setTextMatrix(row, kWidth, QString::number(qint64(width)));
    } else {
        m_grid->setTextMatrix(row, kWidth, item->Value().toString());
    }
}

void dOrderChg::pbUp_Click() { m_order->MoveUp(); }

void dOrderChg::pbDown_Click() { m_order->MoveDown(); }

void dOrderChg::pbOk_Click() {
    m_items.Replace(true);
    {
        // The inner block ends the wait pointer before the dialog is closed.
        WaitPointer wait;
        // m_caller is a QPointer and turns null if the grid is destroyed while the dialog is open.
        if (m_caller) {
            const bool autoSize = m_chkAutoSize->isChecked();
            const int tpp = TwipsPerPixel > 0 ? TwipsPerPixel : 15;
            for (const auto& item : m_items) {
                // The index is looked up anew for each item because every setColPosition shifts
                // other columns. A key the grid does not know, or one of the row header column, is
                // skipped.
                const int col = m_caller->ColIndex(item->Tag());
                if (col < 1)
                    continue;
                // Back from pixels to twips, 160 * 15 = 2400. With auto-size on, the typed widths
                // are not applied at all.
                if (!autoSize)
                    m_caller->setColWidth(col, int(item->Value().toLongLong() * tpp));
                // Load numbers Order from 1 like the caller's columns, so it serves directly as
                // the target position.
                m_caller->setColPosition(col, item->Order());
            }
            if (autoSize && m_caller->Cols() > 1)
                m_caller->AutoSize(1, m_caller->Cols() - 1);
        }
    }
    // m_result starts as true, so only this path reports a new layout to the caller of ShowDlg.
    m_result = false;
    QDialog::accept();
}

void dOrderChg::pbCancel_Click() {
    m_result = true;
    // The qualified call is needed: a plain reject() would enter the override below, which calls
    // this method again without end.
    QDialog::reject();
}

// QDialog also calls this for Escape, which therefore counts as Cancel.
void dOrderChg::reject() { pbCancel_Click(); }
