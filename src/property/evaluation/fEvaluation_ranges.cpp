// The range conditions of one numeric category in priority order: loading the list,
// moving a condition in the grid, saving the grid's order.
#include "property/evaluation/fEvaluation.h"

#include <QLabel>

#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbConvert.h"
#include "property/evaluation/fEvaluationGrids.h"

using namespace fEvaluationGrids;

// Returns the category code attached to the chosen entry, not its position in the list, and -1
// when nothing is chosen.
int fEvaluation::chosenNumericCategory() const {
    const int i = cmbNumeric->listIndex();
    return i < 0 ? -1 : cmbNumeric->itemData(i);
}

// The grid is emptied first, so without a selection no conditions of the previous category remain
// visible.
void fEvaluation::cmbNumeric_Click() {
    VSFlexGrid3->setRows(1);
    const int category = chosenNumericCategory();
    if (category < 0)
        return;
    LoadRangeGrid(category);
    // Building age is entered through the other panel, which shows no unit, so the branch returns
    // before the label is set.
    if (category == 11) {
        sspCondition[0]->hide();
        sspCondition[1]->show();
        return;
    }
    // The units follow what scoreCategory compares: 7 is the area, 10 the distance, and the
    // remaining 8 and 9 are minutes by bus and on foot.
    labUnit->setText(category == 7 ? QStringLiteral("㎡") : category == 10 ? QStringLiteral("ｍ") : QStringLiteral("分"));
    sspCondition[0]->show();
    sspCondition[1]->hide();
}

// Fills the grid so that the row position is the priority: row 1 is the condition the run tries
// first. Errors are reported here and do not reach the callers.
void fEvaluation::LoadRangeGrid(int category) {
    FlexGrid* g = VSFlexGrid3;
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // Equal priorities keep the stored order.
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT * FROM 評価条件マスタ WHERE 評価タイプ=2 AND 評価カテゴリ=") + QString::number(category)
                + QStringLiteral(" ORDER BY 優先順位 ASC, 評価ID ASC"),
            ldb::RecordsetKind::Snapshot);
        // Cleared only once the query has succeeded; row 0 is the heading and stays.
        g->setRows(1);
        for (; !rs.eof(); rs.moveNext()) {
            const int r = g->Rows();
            g->setRows(r + 1);
            setCell(g, r, u"評価条件", rs[u"評価条件"].text());
            // ConditionGrid_Click reads these words back into the tick, so both places must use
            // the same text.
            setCell(g, r, u"評価範囲", rs[u"評価範囲"].toBool() ? QStringLiteral("以上") : QStringLiteral("以下"));
            setCell(g, r, u"評価点", rs[u"評価点"].text());
            setCell(g, r, u"評価順位", rs[u"優先順位"].text());
            setCell(g, r, u"番号", rs[u"番号"].text());
        }
        mShellKt::CloseObjects(db, rs);
    } catch (const AppError& e) {
        showFailure(e, QStringLiteral("LoadRangeGrid"));
    }
}

// Swaps the current condition with its neighbour in the grid only; SaveRangePriority stores the
// result. Direction 1 moves up and -1 moves down.
void fEvaluation::MoveRangePriority(int direction) {
    FlexGrid* g = VSFlexGrid3;
    const int r = currentDataRow(g);
    if (r < 1)
        return;
    // Keeps the neighbour inside the data rows: moving up from row 1 would swap the condition with
    // the heading.
    if ((direction == -1 && r == g->Rows() - 1) || (direction == 1 && r == 1)) {
        MsgBox::show((direction == -1 ? QStringLiteral("最下位") : QStringLiteral("最上位")) + QStringLiteral("です。"),
                     MsgBox::vbExclamation | MsgBox::vbOKOnly, QStringLiteral("優先順位変更"), this);
        return;
    }
    // From row 3, direction 1 gives row 2 and direction -1 gives row 4.
    const int other = r - direction;
    // The cells are exchanged column by column, so a column left out of this list would stay
    // behind and mix two conditions. 番号 matters most, as storeRangePriorities finds the records by
    // it.
    for (const char16_t* key : {u"評価条件", u"評価範囲", u"評価点", u"評価順位", u"番号"}) {
        const QString mine = cell(g, r, key);
        setCell(g, r, key, cell(g, other, key));
        setCell(g, other, key, mine);
    }
    // The selection follows the moved condition, so repeated clicks keep moving the same one.
    g->setRow(other);
    g->ShowCell(other, col(g, u"評価条件"));
}

// Makes each row's position its stored priority: numbers 4, 1, 3 from top to bottom get the
// priorities 1, 2, 3. It opens no transaction of its own; both callers wrap it in one so that a
// half-renumbered list is not stored.
void fEvaluation::storeRangePriorities(ldb::Database& db) {
    FlexGrid* g = VSFlexGrid3;
    const QString category = QString::number(chosenNumericCategory());
    for (int i = 1; i < g->Rows(); ++i) {
        const qint64 id = findCondition(db, QStringLiteral("評価タイプ=2 AND 評価カテゴリ=") + category + QStringLiteral(" AND 番号=?"),
                                        {VbConvert::Val(cell(g, i, u"番号"))});
        if (id >= 0)
            db.execute(QStringLiteral("UPDATE 評価条件マスタ SET 優先順位=? WHERE 評価ID=?"), {i, id});
    }
}

// Returns the lowest 評価ID that matches, or -1. The condition text is put into the SQL as it
// stands, so callers pass user text through the placeholders only, in the order in which they
// occur.
qint64 fEvaluation::findCondition(ldb::Database& db, const QString& where, const QVariantList& params) {
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 評価ID FROM 評価条件マスタ WHERE ") + where
                                             + QStringLiteral(" ORDER BY 評価ID"),
                                         ldb::RecordsetKind::Snapshot, 0, params);
    const qint64 id = rs.eof() ? -1 : rs[u"評価ID"].toLong(-1);
    // Closed before returning, as callers go on to write to the same table.
    rs.close();
    return id;
}

void fEvaluation::SaveRangePriority() {
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // One transaction for all rows, so a failure midway leaves the old order stored.
        ldb::Transaction tx(db);
        storeRangePriorities(db);
        tx.commit();
        db.close();
    } catch (const AppError& e) {
        showFailure(e, QStringLiteral("SaveRangePriority"));
    }
}
