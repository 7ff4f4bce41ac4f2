// Condition editing: the new/edit modes of the three condition tabs, picking a row,
// registering and deleting conditions, the marks of the kinds tab, and the key
// filters and corrections of the input boxes.
#include "property/evaluation/fEvaluation.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "core/input/cAsciiCode.h"
#include "core/input/cSpinBox.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/VbCheckBox.h"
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

namespace {

// applyMode gives this light cyan to the button of the current mode and the grey below to its
// partner, so the colours tell the mode apart from the buttons' checked state.
const QString kDownStyle = QStringLiteral("QToolButton { background-color: rgb(192, 255, 255); }");
const QString kUpStyle = QStringLiteral("QToolButton { background-color: rgb(224, 224, 224); }");

void info(QWidget* parent, const QString& text, const QString& title) {
    MsgBox::show(text, MsgBox::vbInformation | MsgBox::vbOKOnly, title, parent);
}

// The whole-number reading of a points cell (halves to even; empty gives 0).
double roundedPoints(const QString& text) { return VbConvert::roundHalfEven(VbConvert::Val(text)); }

} // namespace

// ---------------------------------------------------------------- modes

void fEvaluation::applyMode(int index, bool add) {
    // Colours only. Clearing the inputs and showing or hiding the delete button is left to the two
    // click handlers. The index is cast to an unsigned type, so it must be a real tab number, 0 to
    // 2.
    ssrAdd[std::size_t(index)]->setStyleSheet(add ? kDownStyle : kUpStyle);
    ssrEdit[std::size_t(index)]->setStyleSheet(add ? kUpStyle : kDownStyle);
}

// Enters the new mode of a tab. A release is ignored, so unchecking the partner button below
// cannot start the other mode's work, even if that reaches the partner's handler.
void fEvaluation::ssrAdd_Click(int index, bool down) {
    if (!down)
        return;
    ssrEdit[std::size_t(index)]->setChecked(false);
    applyMode(index, true);
    // Deleting belongs to edit mode; sscDel_Click checks the same condition again.
    sscDel[std::size_t(index)]->hide();
    // Tab 0 has nothing to clear here: registerItem has no insert branch and edits the row picked
    // in the grid.
    if (index == 1)
        ClearRangeInput();
    else if (index == 2)
        ClearKeywordInput();
}

// Enters the edit mode of a tab with blank inputs. They are filled when ConditionGrid_Click picks
// a row, so whoever checks this button in code must do so before filling them.
void fEvaluation::ssrEdit_Click(int index, bool down) {
    if (!down)
        return;
    ssrAdd[std::size_t(index)]->setChecked(false);
    applyMode(index, false);
    // The delete button is not shown for tab 0, because sscDel_Click does nothing for that index.
    if (index == 0) {
        txtName->clear();
        chkObject->setValue(0);
        point[0].spin->setValue(0);
    } else {
        sscDel[std::size_t(index)]->show();
        if (index == 1)
            ClearRangeInput();
        else
            ClearKeywordInput();
    }
}

// Empties both condition inputs, the text box and the combo box, whichever of them the category
// uses, so no value is carried over when the category changes.
void fEvaluation::ClearRangeInput() {
    txtCondition->clear();
    cmbTikunen->setText(QString());
    chkRange->setValue(0);
    point[1].spin->setValue(0);
}

// The keyword tab has only a text and points, so no tick is reset here.
void fEvaluation::ClearKeywordInput() {
    txtKeyword->clear();
    point[2].spin->setValue(0);
}

// The caption uses the same two words that registerItem writes into the 評価対象 column and
// ConditionGrid_Click compares against; changing one means changing all of them.
void fEvaluation::chkObject_Click() {
    chkObject->setText(chkObject->value() == 1 ? QStringLiteral("対象") : QStringLiteral("非対象"));
}

// Loads the clicked condition into the inputs of its tab and switches that tab to edit mode. A
// result below 1 from currentDataRow means no data row, and then mode and inputs stay as they are.
void fEvaluation::ConditionGrid_Click(int tab) {
    FlexGrid* g = tab == 0 ? VSFlexGrid2 : tab == 1 ? VSFlexGrid3 : VSFlexGrid4;
    const int r = currentDataRow(g);
    if (r < 1)
        return;
    // Checked before the inputs are filled: entering edit mode clears them, so the reverse order
    // could wipe the values just loaded.
    ssrEdit[std::size_t(tab)]->setChecked(true);
    // Remembers which row the inputs belong to. The register methods ask shownRow for it, so a
    // later move of the grid's current row does not send the edit to another condition.
    noteShownRow(tab, g, r);
    if (tab == 0) {
        txtName->setText(cell(g, r, u"評価名称"));
        chkObject->setValue(cell(g, r, u"評価対象") == QStringLiteral("対象") ? 1 : 0);
        // The spin box gets a whole number while the cell may hold a fraction: 2.5 is shown as 2
        // and 3.5 as 4.
        point[0].spin->setValue(roundedPoints(cell(g, r, u"評価点")));
    } else if (tab == 1) {
        // Category 11 takes its condition from the combo box, the others from the text box;
        // rangeConditionText makes the same split when the value is read back.
        if (chosenNumericCategory() == 11)
            cmbTikunen->setText(cell(g, r, u"評価条件"));
        else
            txtCondition->setText(cell(g, r, u"評価条件"));
        // A text other than 以上 counts as the upper-bound form and clears the tick.
        chkRange->setValue(cell(g, r, u"評価範囲") == QStringLiteral("以上") ? 1 : 0);
        point[1].spin->setValue(roundedPoints(cell(g, r, u"評価点")));
    } else {
        txtKeyword->setText(cell(g, r, u"評価キーワード"));
        point[2].spin->setValue(roundedPoints(cell(g, r, u"評価点")));
    }
}

namespace {

// Joins the cells of all columns with tabs, as a fingerprint of the row. Cells A, B and C give
// "A", tab, "B", tab, "C".
QString rowCells(const FlexGrid* g, int row) {
    QStringList cells;
    for (int c = 0; c < g->Cols(); ++c)
        cells << g->TextMatrix(row, c);
    return cells.join(u'\t');
}

} // namespace

// Gives the row an edit applies to. The noted row counts only while it is still in the grid and
// its cells read as they did when noted. After a move, a delete or a reload, row 3 may hold
// another condition; the texts then differ and the grid's current row is used instead.
int fEvaluation::shownRow(int tab, const FlexGrid* g) const {
    const ShownRow& shown = m_shown[std::size_t(tab)];
    // The two bound tests come first, since rowCells must not be called with a row that is gone.
    if (shown.row >= 1 && shown.row < g->Rows() && rowCells(g, shown.row) == shown.cells)
        return shown.row;
    return currentDataRow(g);
}

void fEvaluation::noteShownRow(int tab, const FlexGrid* g, int row) {
    // The cells are copied as they are now, so this has to be called again after an edit has
    // changed them; otherwise the next shownRow would find a difference and fall back to the
    // current row.
    m_shown[std::size_t(tab)] = {row, rowCells(g, row)};
}

// ---------------------------------------------------------------- register

void fEvaluation::sscReg_Click(int index) {
    // Errors of the three register methods end here. Each of them touches the grid only after its
    // database work is done, so when a statement fails the grid still shows the old values.
    try {
        if (index == 0)
            registerItem();
        else if (index == 1)
            registerRange();
        else
            registerKeyword();
    } catch (const AppError& e) {
        showFailure(e, QStringLiteral("sscReg_Click"));
    }
}

// Stores the points and the target flag of one existing item. There is no insert here: a condition
// that findCondition does not find is not created.
void fEvaluation::registerItem() {
    FlexGrid* g = VSFlexGrid2;
    const int r = shownRow(0, g);
    if (r < 1) {
        info(this, QStringLiteral("編集する評価対象を選択してください。"), QStringLiteral("編集確認"));
        return;
    }
    // -1 stands for no selection in the combo box.
    const int category = cmbItem->listIndex() < 0 ? -1 : cmbItem->itemData(cmbItem->listIndex());
    // For categories 0 and 1 the stored 評価名称 holds an identifier, not a caption: scoreCategory
    // compares it with the line number or with a text such as "12-5". The lookup therefore uses
    // the ID column for these two and the visible name for the rest.
    const QString key = category == 0 || category == 1 ? cell(g, r, u"評価名称ID") : cell(g, r, u"評価名称");
    const QString points = point[0].box->text();
    const bool target = chkObject->value() == 1;

    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    // The name alone does not identify an item, so category and 物件種別 are part of the search. The
    // category goes into the SQL as a number; the list fills the two placeholders in order, name
    // first and kind second.
    const qint64 id = findCondition(db,
                                    QStringLiteral("評価タイプ=1 AND 評価名称=? AND 評価カテゴリ=") + QString::number(category)
                                        + QStringLiteral(" AND 物件種別=?"),
                                    {key, VbConvert::Val(cell(g, r, u"物件種別"))});
    // The flag is stored as -1 or 0, the VB values of True and False.
    if (id >= 0)
        db.execute(QStringLiteral("UPDATE 評価条件マスタ SET 評価点=?, 評価対象=? WHERE 評価ID=?"),
                   {VbConvert::Val(points), target ? -1 : 0, id});
    db.close();
    setCell(g, r, u"評価対象", target ? QStringLiteral("対象") : QStringLiteral("非対象"));
    setCell(g, r, u"評価点", points);
    // Taken after both setCell calls, so that a second registration without a new click still
    // finds this row.
    noteShownRow(0, g, r);
}

// Reads the condition from the input that belongs to the chosen category, for the new and the edit
// branch alike.
QString fEvaluation::rangeConditionText() const {
    return chosenNumericCategory() == 11 ? cmbTikunen->text() : txtCondition->text();
}

// Adds a range condition or changes the picked one, depending on whether the new button is
// checked. Both branches check the input before the database is opened.
void fEvaluation::registerRange() {
    FlexGrid* g = VSFlexGrid3;
    const int category = chosenNumericCategory();
    const QString value = rangeConditionText();
    const QString points = point[1].box->text();
    const bool atLeast = chkRange->value() == 1;

    if (ssrAdd[1]->isChecked()) {
        if (value.isEmpty()) {
            info(this, QStringLiteral("評価条件が未入力です"), QStringLiteral("登録確認"));
            return;
        }
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // The number is read and taken in one transaction begun at once. It is one
        // above the category's highest, never the count + 1: after a delete that
        // would repeat a number still in use.
        ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT COUNT(*) AS 件数, MAX(番号) AS 最大 FROM 評価条件マスタ WHERE 評価タイプ=2 AND 評価カテゴリ=")
                + QString::number(category),
            ldb::RecordsetKind::Snapshot);
        // The new condition goes to the end of the priority order. With stored numbers 1, 2 and 4
        // the count is 3 and the maximum 4, so it gets priority 4 and number 5. Priority may
        // follow the count because deleteRange renumbers the rows left; 番号 is an identity and may
        // not.
        const qint64 priority = rs[u"件数"].toLong(0) + 1;
        // In a category without conditions the query still returns one row, with a null maximum,
        // and numbering starts at 1.
        const qint64 number = rs[u"最大"].isNull() ? 1 : rs[u"最大"].toLong(0) + 1;
        rs.close();
        db.execute(QStringLiteral("INSERT INTO 評価条件マスタ (評価タイプ,評価カテゴリ,評価条件,評価範囲,評価点,優先順位,番号) "
                                  "VALUES (2,?,?,?,?,?,?)"),
                   {category, value, atLeast ? -1 : 0, VbConvert::Val(points), priority, number});
        // Ends the span in which the number was read and used; the grid row is added only after
        // this has succeeded.
        tx.commit();
        db.close();

        // Rows counts the heading, so the old count is the index of the new row: a heading and
        // three conditions make 4 rows, and the new one becomes row 4.
        const int r = g->Rows();
        g->setRows(r + 1);
        setCell(g, r, u"評価条件", value);
        setCell(g, r, u"評価範囲", chkRange->text());
        setCell(g, r, u"評価点", points);
        setCell(g, r, u"評価順位", QString::number(priority));
        // Later edits, deletes and priority saves find the stored condition through this cell, so
        // it must hold the number just inserted.
        setCell(g, r, u"番号", QString::number(number));
        ClearRangeInput();
        return;
    }

    // Edit mode: the target is the row whose values were loaded into the inputs, which need not be
    // the current row.
    const int r = shownRow(1, g);
    if (r < 1) {
        info(this, QStringLiteral("編集する評価条件を選択してください。"), QStringLiteral("編集確認"));
        return;
    }
    if (value.trimmed().isEmpty()) {
        info(this, QStringLiteral("評価条件が未入力です"), QStringLiteral("編集確認"));
        return;
    }
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    // Searches by category and 番号, since the condition text is itself editable and could not find
    // the old record once changed.
    const qint64 id = findCondition(db,
                                    QStringLiteral("評価タイプ=2 AND 番号=? AND 評価カテゴリ=") + QString::number(category),
                                    {VbConvert::Val(cell(g, r, u"番号"))});
    if (id >= 0)
        db.execute(QStringLiteral("UPDATE 評価条件マスタ SET 評価条件=?, 評価範囲=?, 評価点=? WHERE 評価ID=?"),
                   {value, atLeast ? -1 : 0, VbConvert::Val(points), id});
    db.close();
    setCell(g, r, u"評価条件", value);
    setCell(g, r, u"評価範囲", chkRange->text());
    setCell(g, r, u"評価点", points);
    // The cells have just changed, so the fingerprint is renewed to keep further edits on this
    // row.
    noteShownRow(1, g, r);
}

// Keywords carry no number; the keyword text itself is the key, for the duplicate test as well as
// for edit and delete.
void fEvaluation::registerKeyword() {
    FlexGrid* g = VSFlexGrid4;
    const QString keyword = txtKeyword->text();
    const QString points = point[2].box->text();

    if (ssrAdd[2]->isChecked()) {
        if (keyword.trimmed().isEmpty()) {
            info(this, QStringLiteral("評価キーワードが未入力です"), QStringLiteral("登録確認"));
            return;
        }
        // Declared outside the block so that the message below appears only after transaction and
        // connection are gone. No lock is held while the user reads it.
        bool exists = false;
        {
            ldb::Database db;
            mShellKt::OpenMainDatabase(db);
            // The search and the insert share one transaction, begun at once, so another writer
            // cannot add the same keyword between them.
            ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
            exists = findCondition(db, QStringLiteral("評価タイプ=3 AND 評価名称=?"), {keyword}) >= 0;
            if (!exists)
                db.execute(QStringLiteral("INSERT INTO 評価条件マスタ (評価タイプ,評価名称,評価点) VALUES (3,?,?)"),
                           {keyword, VbConvert::Val(points)});
            // Also reached when the keyword exists; then nothing was changed and the commit just
            // ends the transaction.
            tx.commit();
            db.close();
        }
        if (exists) {
            MsgBox::show(QStringLiteral("『 キーワード : ") + keyword + QStringLiteral(" 』は既に登録されています"),
                         MsgBox::vbCritical | MsgBox::vbOKCancel, QStringLiteral("重複登録"), this);
            return;
        }
        // Reached only after the insert has been committed, so a rejected duplicate leaves grid
        // and input as they were.
        const int r = g->Rows();
        g->setRows(r + 1);
        setCell(g, r, u"評価キーワード", keyword);
        setCell(g, r, u"評価点", points);
        ClearKeywordInput();
        return;
    }

    const int r = shownRow(2, g);
    if (r < 1) {
        info(this, QStringLiteral("編集する評価キーワードを選択してください。"), QStringLiteral("編集確認"));
        return;
    }
    if (keyword.trimmed().isEmpty()) {
        info(this, QStringLiteral("評価キーワードが未入力です"), QStringLiteral("編集確認"));
        return;
    }
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    // Looks for the old keyword from the grid, not the one in the box. Changing "A" to "B" finds
    // the record "A" and then writes "B" into it.
    const qint64 id = findCondition(db, QStringLiteral("評価タイプ=3 AND 評価名称=?"), {cell(g, r, u"評価キーワード")});
    if (id >= 0)
        db.execute(QStringLiteral("UPDATE 評価条件マスタ SET 評価名称=?, 評価点=? WHERE 評価ID=?"),
                   {keyword, VbConvert::Val(points), id});
    db.close();
    setCell(g, r, u"評価キーワード", keyword);
    setCell(g, r, u"評価点", points);
    // The grid now holds the new keyword, which is the search key of the next edit; the noted row
    // has to match it.
    noteShownRow(2, g, r);
}

// ---------------------------------------------------------------- delete

void fEvaluation::sscDel_Click(int index) {
    // Rows of tab 0 cannot be deleted, only taken out of scoring through their 評価対象 flag.
    if (index == 0)
        return;
    if (!ssrEdit[std::size_t(index)]->isChecked()) {
        info(this, QStringLiteral("編集ボタンをクリックしてください。"), QStringLiteral("削除確認"));
        return;
    }
    if (index == 1)
        deleteRange();
    else
        deleteKeyword();
}

// Works on the grid's current row, not on the row noted for editing. The question quotes that
// row's condition, range and points, so the user confirms exactly what will go.
void fEvaluation::deleteRange() {
    FlexGrid* g = VSFlexGrid3;
    const int r = currentDataRow(g);
    if (r < 1) {
        info(this, QStringLiteral("削除する評価条件を選択してください。"), QStringLiteral("削除確認"));
        return;
    }
    const QString question = QStringLiteral("『 評価条件 : ") + cell(g, r, u"評価条件") + QStringLiteral("\n　 評価範囲 : ")
                             + cell(g, r, u"評価範囲") + QStringLiteral("\n　 評価点 : ") + cell(g, r, u"評価点")
                             + QStringLiteral(" 』を削除してもよろしいですか？");
    if (MsgBox::show(question, MsgBox::vbExclamation | MsgBox::vbOKCancel, QStringLiteral("削除確認"), this) != MsgBox::vbOK)
        return;
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // The delete and the renumbering of the rows left: one transaction.
        ldb::Transaction tx(db);
        // The number is read from the grid here, before the row is moved and cut off below.
        const qint64 id = findCondition(db,
                                        QStringLiteral("評価タイプ=2 AND 番号=? AND 評価カテゴリ=")
                                            + QString::number(chosenNumericCategory()),
                                        {VbConvert::Val(cell(g, r, u"番号"))});
        if (id >= 0) {
            db.execute(QStringLiteral("DELETE FROM 評価条件マスタ WHERE 評価ID=?"), {id});
            // The row is moved to the end and then dropped by shortening the grid. With 5 rows
            // including the heading and r = 2, it moves to row 4, the others move up, and 4 rows
            // remain. This must come before the renumbering, which takes the priorities from the
            // row positions.
            g->setRowPosition(r, g->Rows() - 1);
            g->setRows(g->Rows() - 1);
        }
        // Writes the grid order of the whole category, so a move by MoveRangePriority that was not
        // yet saved is stored along with the delete.
        storeRangePriorities(db);
        tx.commit();
        db.close();
    } catch (const AppError& e) {
        // The grid may already have lost the row while the transaction was not committed, which is
        // why it is reloaded. The tab stays in edit mode.
        showFailure(e, QStringLiteral("sscDel_Click"));
        // The grid shows what is stored again.
        VSFlexGrid3->setRows(1);
        LoadRangeGrid(chosenNumericCategory());
        return;
    }
    // The condition being edited is gone, so the tab goes back to the new mode.
    ssrAdd[1]->setChecked(true);
}

// Simpler than deleteRange: keywords have no priority, so one statement is enough and nothing is
// renumbered. If it fails, the grid row has not been touched yet and no reload is needed.
void fEvaluation::deleteKeyword() {
    FlexGrid* g = VSFlexGrid4;
    const int r = currentDataRow(g);
    if (r < 1) {
        info(this, QStringLiteral("削除する評価キーワードを選択してください。"), QStringLiteral("削除確認"));
        return;
    }
    // Copied because both the question and the search use it.
    const QString keyword = cell(g, r, u"評価キーワード");
    const QString question = QStringLiteral("『 キーワード : ") + keyword + QStringLiteral("\n　 評価点 : ")
                             + cell(g, r, u"評価点") + QStringLiteral(" 』を削除してもよろしいですか？");
    if (MsgBox::show(question, MsgBox::vbExclamation | MsgBox::vbOKCancel, QStringLiteral("削除確認"), this) != MsgBox::vbOK)
        return;
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        const qint64 id = findCondition(db, QStringLiteral("評価タイプ=3 AND 評価名称=?"), {keyword});
        if (id >= 0) {
            db.execute(QStringLiteral("DELETE FROM 評価条件マスタ WHERE 評価ID=?"), {id});
            g->setRowPosition(r, g->Rows() - 1);
            g->setRows(g->Rows() - 1);
        }
        db.close();
    } catch (const AppError& e) {
        showFailure(e, QStringLiteral("sscDel_Click"));
        return;
    }
    ssrAdd[2]->setChecked(true);
}

// ---------------------------------------------------------------- kinds tab marks

void fEvaluation::ssrAll_Click(int index, bool down) {
    // Marks or clears a whole panel. The caption names what the next click will do, so it reads
    // 全解除 while the button is down.
    FlexGrid* g = VSFlexGrid1[std::size_t(index)];
    ssrAll[std::size_t(index)]->setText(down ? QStringLiteral("全解除") : QStringLiteral("全選択"));
    for (int r = 1; r < g->Rows(); ++r) {
        // Marking leaves hidden rows out, clearing includes them, so a row marked earlier and
        // hidden since does not keep its mark.
        if (down && g->RowHidden(r))
            continue;
        markKindRow(index, r, down);
    }
}

void fEvaluation::VSFlexGrid1_MouseUp(int index) {
    FlexGrid* g = VSFlexGrid1[std::size_t(index)];
    const int r = g->MouseRow();  // the row released on: a caption or the corner is none
    if (r < 1 || r >= g->Rows())
        return;
    // Toggles: a row that is not marked becomes marked, and the other way round.
    markKindRow(index, r, cell(g, r, u"対象") != kMarked);
}

// ---------------------------------------------------------------- key filters

void fEvaluation::filterDigits(int& keyAscii, const QString& text) {
    // Without the filter object the key goes through unchanged.
    if (!m_ascii)
        return;
    // The object is shared with filterPoints, whose watch character and length limit would
    // otherwise still be set here.
    m_ascii->StyleReset();
    m_ascii->setText(text);
    m_ascii->setPressChar(QStringLiteral("[0-9]"));
    // keyAscii is passed by reference, which lets the filter replace or suppress the key for the
    // caller.
    m_ascii->KeyAsciiConv(keyAscii, true);
}

void fEvaluation::filterPoints(int& keyAscii, const QString& text) {
    if (!m_ascii)
        return;
    m_ascii->StyleReset();
    m_ascii->setText(text);
    m_ascii->setPressChar(QStringLiteral("[-0-9]"));
    // Digits and the minus sign are admitted; the watch on the minus with a count of 1 and the
    // length of 4 leave room for a value such as -100.
    m_ascii->setWatchChar(QStringLiteral("[-]"));
    m_ascii->setWatchCount(1);
    m_ascii->setMaxLength(4);
    m_ascii->KeyAsciiConv(keyAscii, true);
}

// Brings typed text into the limits of the spin box when the focus leaves. An empty box becomes 0;
// a value within the limits is not written back. With a maximum of 100, "250" becomes 100 and "50"
// stays.
void fEvaluation::clampPointBox(PointBox& box) {
    const QString text = box.box->text();
    if (text.isEmpty()) {
        box.spin->setValue(0);
        return;
    }
    const double value = VbConvert::Val(text);
    if (value > box.spin->max())
        box.spin->setValue(box.spin->max());
    else if (value < box.spin->Min())
        box.spin->setValue(box.spin->Min());
}

void fEvaluation::txtPoint_LostFocus(int index) { clampPointBox(point[std::size_t(index)]); }

// The room points use the same rule as the three condition boxes.
void fEvaluation::txtRoom_LostFocus() { clampPointBox(room); }
