/*
 * Shows the floor-plan types in a modal grid, lets the user exchange their display order, and
 * writes a changed order back. LoadItems reads the table into m_items, and FillGrid then copies
 * the items into the grid as text, so the two have to run in that order. m_items holds the data
 * that is saved, while the grid holds what the user sees; the OrderListGrid made in the
 * constructor is tied to both. The outcome travels in m_result, which the OK and Cancel handlers
 * set before the dialog ends.
 */
#include "settings/fPlanMast.h"
#include "core/syslib/SysLib_windows.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/log/ErrorInfo.h"
#include "core/shellkt/OpenIfNone.h"
#include "platform/db/DbTypes.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "settings/OrderListGrid.h"
#include "ui/WaitPointer.h"
#include "ui/grid/FlexGrid.h"

namespace {
constexpr int kNumber = 1, kName = 2, kKey = 3, kOrder = 4;
}

fPlanMast::fPlanMast(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("fPlanMast"));
    setWindowTitle(QStringLiteral("表示順番変更"));
    m_grid = new FlexGrid(QStringLiteral("VSFlexGrid1"), this);
    m_grid->setCols(5);
    m_grid->setRows(1);
    m_grid->setColHidden(0, true);
    // A width of 0 marks a column that is given no width here, because Key and Order are hidden
    // right after the loop.
    const struct { int col; const char16_t* caption; const char* key; int width; int align; } cols[] = {
        {kNumber, u"番号", "Number", 585, 7}, {kName, u"名称", "Name", 900, 1}, {kKey, u"Key", "Key", 0, 9},
        {kOrder, u"Order", "Order", 0, 9}};
    for (const auto& c : cols) {
        m_grid->setColKey(c.col, QString::fromLatin1(c.key));
        m_grid->setTextMatrix(0, c.col, QString::fromUtf16(c.caption));
        if (c.width > 0)
            m_grid->setColWidth(c.col, c.width);
        m_grid->setColAlignment(c.col, c.align);
        m_grid->setFixedAlignment(c.col, 4);
    }
    m_grid->setColHidden(kKey, true);
    m_grid->setColHidden(kOrder, true);
    m_grid->setSelectionMode(FlexGrid::SelByRow);
    m_order = new OrderListGrid(m_grid, this);
    // The list helper gets the address of m_items, so it works on the same items as the window.
    // The set is still empty at this point; LoadItems fills it later.
    m_order->setItems(&m_items);
    m_order->setAfterMove([this] { Renumber(); });

    m_pbUp = new QPushButton(QStringLiteral("　上へ"), this);
    m_pbUp->setObjectName(QStringLiteral("pbUp"));
    m_pbDown = new QPushButton(QStringLiteral("　下へ"), this);
    m_pbDown->setObjectName(QStringLiteral("pbDown"));
    m_pbOk = new QPushButton(QStringLiteral("OK"), this);
    m_pbOk->setObjectName(QStringLiteral("pbOk"));
    m_pbCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_pbCancel->setObjectName(QStringLiteral("pbCancel"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
    // one of them.
    for (QPushButton* b : {m_pbUp, m_pbDown, m_pbOk, m_pbCancel})
        b->setAutoDefault(false);
    auto* side = new QVBoxLayout;
    side->addWidget(m_pbUp);
    side->addWidget(m_pbDown);
    side->addStretch();
    side->addWidget(m_pbOk);
    side->addWidget(m_pbCancel);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(side);
    resize(300, 360);

    connect(m_pbUp, &QPushButton::clicked, this, &fPlanMast::pbUp_Click);
    connect(m_pbDown, &QPushButton::clicked, this, &fPlanMast::pbDown_Click);
    connect(m_pbOk, &QPushButton::clicked, this, &fPlanMast::pbOk_Click);
    connect(m_pbCancel, &QPushButton::clicked, this, &fPlanMast::pbCancel_Click);
}

bool fPlanMast::ShowDlg(QWidget* parent) {
    // The window lives on the stack for this one call, so m_result has to be read after exec
    // returns and before the function ends.
    fPlanMast window(parent);
    window.LoadItems();
    window.FillGrid();
    SysLib::CentreOnScreen(&window);
    window.exec();
    return window.m_result;
}

void fPlanMast::LoadItems() {
    try {
        ldb::Database db;
        OpenIfNone own(db);
        // 間取番号 breaks ties: types 3 and 5 that both have 表示順 2 come out as 3, then 5, on each
        // load.
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM B_間取マスタ ORDER BY 表示順 ASC, 間取番号 ASC"),
                                             ldb::RecordsetKind::Snapshot);
        RecordsetCloser close(rs);
        // Number is the position in this read, Order the stored value. Stored orders 10, 20, 40
        // give the numbers 1, 2, 3 and keep their gaps.
        for (int position = 1; !rs.eof(); rs.moveNext(), ++position) {
            const auto item = m_items.Add(rs[u"間取番号"].text(), rs[u"間取"].text());
            item->setNumber(position);
            item->setOrder(qint32(rs[u"表示順"].toLong()));
        }
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("取得失敗"), .procedure = QStringLiteral("fPlanMast.ShowDlg")});
    }
}

void fPlanMast::FillGrid() {
    m_grid->setRedraw(0);
    m_grid->setRows(1);
    QList<std::shared_ptr<cGroupItem>> rows(m_items.begin(), m_items.end());
    // The sort runs on a copy of the shared pointers, so m_items keeps its own sequence. Being
    // stable, it leaves items of equal Order as they were loaded.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
    for (const auto& item : rows) {
        // Rows() counts the header, so before the grid grows it is already the index of the new
        // row: 1 for the first item.
        const int r = m_grid->Rows();
        m_grid->setRows(r + 1);
        m_grid->setTextMatrix(r, kNumber, QString::number(item->Number()));
        m_grid->setTextMatrix(r, kName, item->Name());
        m_grid->setTextMatrix(r, kKey, item->Key());
        m_grid->setTextMatrix(r, kOrder, QString::number(item->Order()));
    }
    if (m_grid->Rows() > 1)
        m_grid->Select(1, 1);
    m_grid->setRedraw(1);
}

// Rewrites the visible text alone; the Number stored in each item is not touched.
void fPlanMast::Renumber() {
    if (m_grid->Rows() <= 1)
        return;
    m_grid->setRedraw(0);
    for (int i = 1; i < m_grid->Rows(); ++i)
        m_grid->setTextMatrix(i, kNumber, QString::number(i));
    m_grid->setRedraw(1);
}

void fPlanMast::pbUp_Click() { m_order->MoveUp(); }

void fPlanMast::pbDown_Click() { m_order->MoveDown(); }

void fPlanMast::pbOk_Click() {
    // Set first, so that an OK without changes and a failed save both leave the value for "nothing
    // saved".
    m_result = true;
    if (m_items.TotalActionCount() > 0) {
        m_items.Replace(true);
        WaitPointer wait;
        try {
            ldb::Database db;
            OpenIfNone own(db);
            ldb::Transaction tx(db);
            for (const auto& item : m_items) {
                // Key is text. An item whose key is not a number is passed over, since the failed
                // conversion would otherwise address 間取番号 0.
                bool ok = false;
                const qint64 key = item->Key().toLongLong(&ok);
                if (ok)
                    db.execute(QStringLiteral("UPDATE B_間取マスタ SET 表示順=? WHERE 間取番号=?"), {item->Order(), key});
            }
            tx.commit();
        } catch (const std::exception& e) {
            showError(e, {.title = QStringLiteral("保存失敗"), .procedure = QStringLiteral("fPlanMast.pbOk_Click")});
            return;  // the window stays open; OK may be tried again
        }
        // Reached after the commit only, as an exception returns above.
        m_result = false;
    }
    QDialog::accept();
}

void fPlanMast::pbCancel_Click() {
    // A refusal from an earlier attempt must not linger when this one succeeds.
    m_cancelTag.clear();
    // "No" is the second button and the default, so pressing Enter at the question keeps the
    // window and its changes.
    if (m_items.TotalActionCount() > 0
        && MsgBox::show(QStringLiteral("表示順番が変更されています。\n"
                                       "このまま操作を続行すると変更した情報は失われます。\n\n"
                                       "操作を中止する場合は「いいえ」をクリックしてください。"),
                        MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                        QStringLiteral("変更内容未登録"))
               == MsgBox::vbNo) {
        m_cancelTag = QStringLiteral("終了してはいけない");
        return;
    }
    m_result = true;
    // The base class is named on purpose: this class's own reject() calls this handler, so an
    // unqualified call would recurse without end.
    QDialog::reject();
}

// QDialog sends Esc through reject as well, so that key gets the same question as Cancel.
void fPlanMast::reject() { pbCancel_Click(); }
