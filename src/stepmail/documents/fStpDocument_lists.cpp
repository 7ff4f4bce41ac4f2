// fStpDocument: the three grids and their loads (categories, documents with their use
// counts, the steps using a document), the count text, the title search and the
// preview.

#include "stepmail/documents/fStpDocument.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolButton>

#include "core/accounts/IStoreContext.h"
#include "core/input/cRichTextSet.h"
#include "core/input/cShadowTextBox.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/text/VbString.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbConvert.h"
#include "stepmail/scenarios/fStpCategory.h"
#include "stepmail/shared/mStepmailHelper.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Fills the category, document and step grids from the database and shows the current document's
// texts beside them. The chosen category and target decide which documents load; a document's row
// supplies the preview, and its id the steps that use it. InitControls has to run first, since the
// loaders find columns by the keys it sets and rely on its fixed first category row. The loaders
// work on the caller's open database or on one of their own, with the grid's drawing off. Category
// and document loads report their errors themselves, while GetUseCount and RefreshStepList log and
// raise them again.
constexpr int kCentre = 4;  // flexAlignCenterCenter

const QString kNoCategory = QStringLiteral("(区分無し)");

// The database a routine works on: the caller's, or its own opened here and closed
// when the routine ends (also after an error).
class DatabaseUse {
public:
    ~DatabaseUse() {
        if (!m_own.isSet())
            return;
        // An exception leaving a destructor ends the program, so a failed close is swallowed and
        // the object replaced by an empty one.
        try {
            mShellKt::CloseObjects(m_own);
        } catch (const AppError&) {
            m_own = {};
        }
    }
    // The returned reference may point into this object, so the DatabaseUse has to outlive it. The
    // loaders declare it before their recordset, which is thus destroyed before the database is
    // closed. The opener is passed in because openDatabase is a private member of the window.
    template <class Open>
    ldb::Database& use(ldb::Database* passed, Open open) {
        if (passed && passed->isSet())
            return *passed;
        open(m_own);
        return m_own;
    }

private:
    ldb::Database m_own;
};

// The grid is being filled while its drawing is off; this switches it on again.
class RedrawOff {
public:
    // The destructor sets drawing to 1 whatever it was before, so two of these must not be nested
    // on one grid: the inner one would switch drawing on while the outer is still filling.
    explicit RedrawOff(FlexGrid* grid) : m_grid(grid) { m_grid->setRedraw(0); }
    ~RedrawOff() { m_grid->setRedraw(1); }

private:
    FlexGrid* m_grid;
};

// Unlike RedrawOff this restores the earlier state, so it can be nested and leaves a widget off
// that was already off.
class UpdatesOff {
public:
    explicit UpdatesOff(QWidget* w) : m_w(w), m_was(w->updatesEnabled()) { m_w->setUpdatesEnabled(false); }
    ~UpdatesOff() { m_w->setUpdatesEnabled(m_was); }

private:
    QWidget* m_w;
    bool m_was;
};

void setColumns(FlexGrid* grid, const QStringList& keys, const QList<int>& hidden) {
    // One row is the header alone, so calling this drops the data rows. The key and the header
    // text are the same string; changing a header also changes the name by which ColIndex finds
    // the column.
    grid->setRows(1);
    grid->setCols(int(keys.size()));
    for (int c = 0; c < keys.size(); ++c) {
        grid->setColKey(c, keys[c]);
        grid->setTextMatrix(0, c, keys[c]);
        grid->setFixedAlignment(c, kCentre);
        grid->setColHidden(c, hidden.contains(c));
    }
}

// GetCountText compares cells with the first two of these texts, so a change here has to be made
// there too.
QString targetText(std::int32_t target) {
    switch (target) {
    case 1: return QStringLiteral("PC用");
    case 2: return QStringLiteral("携帯用");
    default: return QStringLiteral("(不明)");
    }
}

// A stored text with CR LF line breaks as the box's plain text.
QString boxText(const QString& text) {
    QString plain = text;
    // The pairs must go first. "A" CR LF "B" becomes one line break; replacing the single CR first
    // would turn the pair into two.
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(u'\r', u'\n');
    return plain;
}

// No current cell: row 0, nothing selected.
void clearCurrent(FlexGrid* grid) {
    // The Qt selection is cleared before the grid's own row and column go to 0. currentDataRow
    // then finds no data row, which the commands test for.
    grid->setCurrentIndex(QModelIndex());
    grid->clearSelection();
    grid->setRow(0);
    grid->setCol(0);
}

} // namespace

std::int32_t fStpDocument::cellNumber(const FlexGrid* grid, int row, const QString& key) const {
    const double v = VbConvert::Val(cellText(grid, row, key));
    // Converting a double outside the int32 range is undefined in C++, so the ends are clamped
    // first: "3000000000" gives 2147483647. The lower limit is written as a subtraction because
    // 2147483648 does not fit an int literal.
    if (v >= 2147483647.0)
        return 2147483647;
    if (v <= -2147483648.0)
        return -2147483647 - 1;
    return std::int32_t(v);
}

QString fStpDocument::cellText(const FlexGrid* grid, int row, const QString& key) const {
    const int col = grid->ColIndex(key);
    // An unknown key or a row outside the grid gives an empty text, which cellNumber turns into 0.
    // Row 0 is accepted and returns the header.
    if (col < 0 || row < 0 || row >= grid->Rows())
        return {};
    return grid->TextMatrix(row, col);
}

// ---- set-up

void fStpDocument::InitControls() {
    setWindowTitle(StoreContext().AddCaptionInfo(QStringLiteral("原稿管理 - ステップメール")));
    cRichTextSet().SetRichTextBox(m_rtxtSubject);
    cRichTextSet().SetRichTextBox(m_rtxtBody);
    mStepmailHelper::SetTextBoxMargin(m_rtxtSubject, 5, 2);
    mStepmailHelper::SetTextBoxMargin(m_rtxtBody, 5, 5);
    m_rtxtBody->setLineWrapMode(QTextEdit::NoWrap);
    // Set last for the boxes: until here their change handlers return at once, so the set-up above
    // triggers no highlighting.
    m_boxesReady = true;

    // Pick mode shows the select button and locks the target; the third button, which stands for
    // all targets, is hidden there because only PC or mobile can be picked.
    m_pbSelect->setVisible(SelectMode);
    for (QToolButton* b : m_rbnTarget)
        b->setEnabled(!SelectMode);
    m_rbnTarget[2]->setVisible(!SelectMode);

    setColumns(m_fgCategoryList, {QString(), QStringLiteral("区分"), QStringLiteral("区分ID")}, {0, 2});
    m_fgCategoryList->setSelectionMode(FlexGrid::SelByRow);
    // Row 1 is the permanent entry for documents without a category, with id 0. RefreshCategory
    // keeps it and appends the real categories from row 2 on.
    m_fgCategoryList->setRows(2);
    m_fgCategoryList->setTextMatrix(1, 1, kNoCategory);
    m_fgCategoryList->setTextMatrix(1, 2, QStringLiteral("0"));

    // Visible are the check box, the title, the target and the use count. The hidden subject and
    // body cells feed the preview, and the hidden ids feed the commands, so neither needs another
    // read of the document.
    setColumns(m_fgDocumentList,
               {QString(), QStringLiteral("選択"), QStringLiteral("タイトル"), QStringLiteral("メール形式"),
                QStringLiteral("メール対象"), QStringLiteral("件名"), QStringLiteral("本文"), QStringLiteral("配信使用数"),
                QStringLiteral("原稿ID"), QStringLiteral("区分ID"), QStringLiteral("原稿表示順"), QStringLiteral("Action")},
               {3, 5, 6, 8, 9, 10, 11});
    m_fgDocumentList->setColKey(0, QString());
    m_fgDocumentList->setTextMatrix(0, 0, QString());
    m_fgDocumentList->setColDataType(m_fgDocumentList->ColIndex(QStringLiteral("選択")), FlexGrid::DTBoolean);
    // Free selection lets the current cell be a single one; the check column's handlers depend on
    // knowing the current column, not just the row.
    m_fgDocumentList->setSelectionMode(FlexGrid::SelFree);

    setColumns(m_fgStepList,
               {QString(), QStringLiteral("シナリオ：ステップ"), QStringLiteral("PC原稿"), QStringLiteral("携帯原稿"),
                QStringLiteral("シナリオID"), QStringLiteral("ステップID"), QStringLiteral("ステップNo")},
               {2, 3, 4, 5, 6});
    m_fgStepList->setColAlignment(2, kCentre);
    m_fgStepList->setColAlignment(3, kCentre);
    m_fgStepList->setSelectionMode(FlexGrid::SelByRow);

    for (FlexGrid* grid : {m_fgCategoryList, m_fgDocumentList, m_fgStepList})
        grid->AutoSize(0, grid->Cols() - 1);
    clearCurrent(m_fgDocumentList);
}

// ---- categories

void fStpDocument::RefreshCategory(std::int32_t categoryId, ldb::Database* db) {
    {
        RedrawOff off(m_fgCategoryList);
        // Cuts the grid back to the header and the permanent row 1, so a repeated load does not
        // append the categories twice.
        m_fgCategoryList->setRows(2);
        try {
            DatabaseUse use;
            ldb::Database& d = use.use(db, [this](ldb::Database& own) { openDatabase(own); });
            ldb::Recordset rs = d.openRecordset(
                QStringLiteral("SELECT * FROM ステップメール区分マスタ WHERE 分割番号=? ORDER BY 表示順"),
                ldb::RecordsetKind::Snapshot, 0, {mStepmailHelper::StoreNumber()});
            for (; !rs.eof(); rs.moveNext()) {
                const int row = m_fgCategoryList->Rows();
                m_fgCategoryList->setRows(row + 1);
                m_fgCategoryList->setTextMatrix(row, 1, rs[u"区分名"].text());
                m_fgCategoryList->setTextMatrix(row, 2, QString::number(rs[u"区分ID"].toLong(0)));
            }
            rs.close();
        } catch (const AppError& e) {
            reportError(e, QStringLiteral("RefreshCategory"));
        }
        // Runs after a failed load as well, so some row is current in either case. With ids 0, 7
        // and 9 in rows 1 to 3, asking for 9 selects row 3, while 8, 0 or a negative id selects
        // row 1.
        int row = 1;
        if (categoryId > 0) {
            const int found = m_fgCategoryList->FindRow(QString::number(categoryId), 1, 2);
            if (found > 0)
                row = found;
        }
        m_fgCategoryList->Select(row, 1);
        m_fgCategoryList->AutoSize(1);
    }
    // Outside the block on purpose: drawing is on again when the grid scrolls to the selected row.
    m_fgCategoryList->ShowCell(m_fgCategoryList->Row(), 1);
}

std::int32_t fStpDocument::RefreshScenario(std::int32_t target, ldb::Database* db) {
    std::int32_t result = 0;
    try {
        DatabaseUse use;
        ldb::Database& d = use.use(db, [this](ldb::Database& own) { openDatabase(own); });
        // Finds the first category in display order that holds a document for the target. With
        // categories 4 and 7 in that order and mobile documents only in 7, target 2 gives 7.
        ldb::Recordset rs = d.openRecordset(
            QStringLiteral("SELECT ステップメール区分マスタ.区分ID FROM ステップメール区分マスタ"
                           " INNER JOIN ステップ原稿マスタ ON ステップメール区分マスタ.区分ID=ステップ原稿マスタ.区分ID"
                           " WHERE ステップメール区分マスタ.分割番号=? AND ステップ原稿マスタ.メール対象=?"
                           " ORDER BY ステップメール区分マスタ.表示順 ASC"),
            ldb::RecordsetKind::Snapshot, 0, {mStepmailHelper::StoreNumber(), target});
        // Without a match the result is 0 and the current category is left alone; the database is
        // still closed by the DatabaseUse.
        if (rs.eof())
            return 0;
        result = std::int32_t(rs[0].toLong(0));
        rs.close();
    } catch (const AppError& e) {
        reportError(e, QStringLiteral("RefreshScenario"));
        return result;
    }
    // Searches the rows already in the grid, so the categories must have been loaded before. An id
    // that is not listed falls back to row 1.
    const int found = m_fgCategoryList->FindRow(QString::number(result), 1, 2);
    m_fgCategoryList->Select(found > 0 ? found : 1, 1);
    return result;
}

// ---- documents

void fStpDocument::setCommandButtons(bool enabled) {
    m_pbEdit->setEnabled(enabled);
    m_pbCopy->setEnabled(enabled);
    m_pbDelete->setEnabled(enabled);
}

void fStpDocument::RefreshDocument(std::int32_t categoryId, std::int32_t target, ldb::Database* db) {
    // No document is current after a load, so the commands and the preview are reset first; a
    // click on a row enables the commands again.
    setCommandButtons(false);
    ClearPreview();
    QString sql = QStringLiteral("SELECT Q_原稿.* FROM Q_原稿 WHERE Q_原稿.分割番号=?");
    QVariantList params{mStepmailHelper::StoreNumber()};
    // The values are bound by position, so each condition and its value must be added together.
    // Target 1 and category 5 bind the store number, 1 and 5; target 3 adds no condition and so
    // takes all targets.
    if (target != 3) {
        sql += QStringLiteral(" AND Q_原稿.メール対象=?");
        params << target;
    }
    if (categoryId != 0) {
        sql += QStringLiteral(" AND Q_原稿.区分ID=?");
        params << categoryId;
    } else {
        // Documents without a category are recognised by the missing category name and not by an
        // id of 0.
        sql += QStringLiteral(" AND Q_原稿.区分名 IS NULL");
    }
    sql += QStringLiteral(" ORDER BY 原稿表示順");

    FlexGrid* g = m_fgDocumentList;
    {
        RedrawOff off(g);
        g->setRows(1);
        clearCurrent(g);
        const int cCheck = g->ColIndex(QStringLiteral("選択"));
        const int cTitle = g->ColIndex(QStringLiteral("タイトル"));
        const int cFormat = g->ColIndex(QStringLiteral("メール形式"));
        const int cTarget = g->ColIndex(QStringLiteral("メール対象"));
        const int cSubject = g->ColIndex(QStringLiteral("件名"));
        const int cBody = g->ColIndex(QStringLiteral("本文"));
        const int cUse = g->ColIndex(QStringLiteral("配信使用数"));
        const int cId = g->ColIndex(QStringLiteral("原稿ID"));
        const int cCategory = g->ColIndex(QStringLiteral("区分ID"));
        const int cOrder = g->ColIndex(QStringLiteral("原稿表示順"));
        const int cAction = g->ColIndex(QStringLiteral("Action"));
        try {
            DatabaseUse use;
            ldb::Database& d = use.use(db, [this](ldb::Database& own) { openDatabase(own); });
            ldb::Recordset rs = d.openRecordset(sql, ldb::RecordsetKind::Snapshot, 0, params);
            for (; !rs.eof(); rs.moveNext()) {
                const std::int32_t id = std::int32_t(rs[u"原稿ID"].toLong(0));
                const std::int32_t mailTarget = std::int32_t(rs[u"メール対象"].toLong(0));
                const std::int32_t order = std::int32_t(rs[u"原稿表示順"].toLong(0));
                // The open database is passed on, as otherwise each row would open its own. The
                // count comes before the row is added, so a failing count ends the load without
                // leaving a half-filled row; the rows before it stay.
                const std::int32_t uses = GetUseCount(id, &d);
                const int row = g->Rows();
                g->setRows(row + 1);
                g->setCellChecked(row, cCheck, FlexGrid::Unchecked);
                g->setTextMatrix(row, cTitle, rs[u"タイトル"].text());
                g->setTextMatrix(row, cFormat, QString::number(rs[u"メール形式"].toLong(0)));
                g->setTextMatrix(row, cTarget, targetText(mailTarget));
                // The cell shows a text, and the number behind it is kept as the cell's data.
                g->setCellData(row, cTarget, mailTarget);
                g->setTextMatrix(row, cSubject, rs[u"件名テキスト"].text());
                g->setTextMatrix(row, cBody, rs[u"本文テキスト"].text());
                g->setTextMatrix(row, cUse, QString::number(uses));
                g->setTextMatrix(row, cId, QString::number(id));
                // This is the category that was asked for, not the record's own value. In the list
                // without category it is 0, and pbEdit_Click passes it on to the editor.
                g->setTextMatrix(row, cCategory, QString::number(categoryId));
                g->setTextMatrix(row, cOrder, QString::number(order));
                // The order the row was loaded with, to tell the rows a reorder changes.
                g->setCellData(row, cOrder, order);
                g->setTextMatrix(row, cAction, QStringLiteral("0"));
            }
            rs.close();
        } catch (const AppError& e) {
            reportError(e, QStringLiteral("RefreshDocument"));
        }
        g->AutoSize(1, g->Cols() - 1);
    }
    // Counts the rows now in the grid, so it has to follow the fill; after a failed load it covers
    // the rows that arrived.
    m_countPanel->setText(GetCountText());
}

std::int32_t fStpDocument::GetUseCount(std::int32_t documentId, ldb::Database* db) {
    try {
        DatabaseUse use;
        ldb::Database& d = use.use(db, [this](ldb::Database& own) { openDatabase(own); });
        std::int32_t total = 0;
        // A column name cannot be bound as a parameter, so it is joined into the text, taken from
        // this fixed pair; the id is bound. Two live steps using the document for PC and one for
        // mobile give 3.
        for (const char16_t* column : {u"PC原稿ID", u"携帯原稿ID"}) {
            ldb::Recordset rs = d.openRecordset(
                QStringLiteral("SELECT COUNT(1) AS カウント FROM Q_シナリオステップ"
                               " WHERE シナリオ削除フラグ=False AND ステップ削除フラグ=False AND ")
                    + QString::fromUtf16(column) + QStringLiteral("=?"),
                ldb::RecordsetKind::Snapshot, 0, {documentId});
            if (!rs.eof())
                total += std::int32_t(rs[u"カウント"].toLong(0));
            rs.close();
        }
        return total;
    } catch (const AppError& e) {
        // Logged here and raised again, so that a failed count is not taken for an unused document
        // with count 0.
        Logger().WarnOut(QStringLiteral("GetUseCount"), e.number(), e.description(), e.source());
        throw;
    }
}

QString fStpDocument::GetCountText() const {
    const int col = m_fgDocumentList->ColIndex(QStringLiteral("メール対象"));
    int pc = 0, mobile = 0;
    // Rows with an unknown target count in neither group nor in the total: 3 PC, 2 mobile and 1
    // unknown row show 5.
    for (int r = 1; r < m_fgDocumentList->Rows(); ++r) {
        const QString t = m_fgDocumentList->TextMatrix(r, col);
        if (t == QStringLiteral("PC用"))
            ++pc;
        else if (t == QStringLiteral("携帯用"))
            ++mobile;
    }
    return QStringLiteral("原稿数：%1 件 (PC用：%2/ 携帯用：%3)").arg(pc + mobile).arg(pc).arg(mobile);
}

// ---- the category list, refresh and category buttons

void fStpDocument::fgCategoryList_Click() {
    if (m_fgCategoryList->Redraw() == 0 || m_fgCategoryList->Rows() <= 1 || currentDataRow(m_fgCategoryList) < 1)
        return;
    // Goes through the refresh button's handler so that OrderChange also runs before a change of
    // category.
    pbRefresh_Click();
}

void fStpDocument::pbRefresh_Click() {
    if (m_fgCategoryList->Redraw() == 0 || m_fgCategoryList->Rows() <= 1)
        return;
    // Must come before RefreshDocument, which empties the grid and with it the display-order cells
    // and the order values they were loaded with.
    OrderChange();
    const int row = currentDataRow(m_fgCategoryList);
    RefreshDocument(row >= 1 ? cellNumber(m_fgCategoryList, row, QStringLiteral("区分ID")) : 0, DocumentTarget);
}

void fStpDocument::pbCategory_Click() {
    const int row = currentDataRow(m_fgCategoryList);
    if (m_fgCategoryList->Redraw() == 0 || m_fgCategoryList->Rows() <= 1 || row < 1)
        return;
    // Read before the dialog, because the reload afterwards needs the id that was current when the
    // button was pressed. If the dialog returns false, both lists stay as they are.
    const std::int32_t category = cellNumber(m_fgCategoryList, row, QStringLiteral("区分ID"));
    OrderChange();
    if (!fStpCategory::ShowDlg(this))
        return;
    // A category deleted in the dialog leaves "(区分無し)" current while the list is
    // loaded for the taken id.
    RefreshCategory(category);
    RefreshDocument(category, DocumentTarget);
}

// ---- search

void fStpDocument::pbSearch_Click() {
    const QString text = VbString::Trim(m_searchBox ? m_searchBox->Text() : m_txtSearch->text());
    if (text.isEmpty())
        return;
    FlexGrid* g = m_fgDocumentList;
    // The search goes on below the last hit. With 6 rows and a last hit in row 5 the start would
    // be 6, past the end, so it wraps to 0.
    int start = m_lastHit + 1;
    if (start == g->Rows())
        start = 0;
    const int col = g->ColIndex(QStringLiteral("タイトル"));
    const int hit = mStepmailHelper::FindGridRow(*g, text, start, col);
    // 0 stands for no hit, so the next press starts at row 1 again. A hit in header row 0 is
    // treated the same way.
    m_lastHit = hit >= 0 ? hit : 0;
    if (m_lastHit >= 1) {
        g->ShowCell(m_lastHit, col);
        g->Select(m_lastHit, col);
    } else {
        // Without a hit no document stays current, which tells the user that the search ran out.
        clearCurrent(g);
        g->setCol(col);
        g->scrollToTop();
    }
}

// ---- preview

void fStpDocument::placeTargetLabel() {
    // The layout keeps labTarget at the frame's right edge.
    m_labTarget->adjustSize();
}

void fStpDocument::ClearPreview() {
    m_labTitle->setText(QStringLiteral("タイトル："));
    m_labTarget->setText(QStringLiteral("メール対象："));
    placeTargetLabel();
    m_rtxtSubject->clear();
    m_rtxtBody->clear();
    // The margins are applied again after each clear or new text; keep the two steps in this
    // order.
    mStepmailHelper::SetTextBoxMargin(m_rtxtSubject, 5, 2);
    mStepmailHelper::SetTextBoxMargin(m_rtxtBody, 5, 5);
    // Id 0 empties the step list without touching the database, so clearing the preview cannot
    // fail on a read.
    RefreshStepList(0);
}

void fStpDocument::ShowPreview(std::int32_t documentId) {
    if (documentId <= 0)
        return;
    // Clearing and filling are painted as one step. The guard also switches painting on again when
    // the step list raises an error.
    UpdatesOff off(this);
    ClearPreview();
    // The texts come from the grid's cells, so the document must be among the loaded rows; for one
    // that is not, the preview stays cleared.
    const int row = m_fgDocumentList->FindRow(QString::number(documentId), 1,
                                              m_fgDocumentList->ColIndex(QStringLiteral("原稿ID")));
    if (row < 1)
        return;
    m_labTitle->setText(QStringLiteral("タイトル：") + cellText(m_fgDocumentList, row, QStringLiteral("タイトル")));
    m_labTarget->setText(QStringLiteral("メール対象：") + cellText(m_fgDocumentList, row, QStringLiteral("メール対象")));
    placeTargetLabel();
    m_rtxtSubject->setPlainText(boxText(cellText(m_fgDocumentList, row, QStringLiteral("件名"))));
    mStepmailHelper::SetTextBoxMargin(m_rtxtSubject, 5, 2);
    m_rtxtBody->setPlainText(boxText(cellText(m_fgDocumentList, row, QStringLiteral("本文"))));
    mStepmailHelper::SetTextBoxMargin(m_rtxtBody, 5, 5);
    // The only database read of the preview, placed last: if it fails, the title, subject and body
    // are already shown and the error goes to the caller.
    RefreshStepList(documentId);
}

void fStpDocument::fitStepList() {
    FlexGrid* g = m_fgStepList;
    g->AutoSize(0, g->Cols() - 1);
    // The scenario and step text takes two lines (measured: Japanese glyphs may come
    // from a taller fallback font).
    const QFontMetrics fm(g->font());
    // Heights are measured in pixels and set in twips. With a line spacing of 20 and a text 44
    // high, the larger of 44 + 8 and 2 * 20 + 8 is taken: 52 pixels, times TwipsPerPixel. The
    // lower bound keeps room for two lines even when the text measures less.
    for (int r = 1; r < g->Rows(); ++r) {
        QString text = g->TextMatrix(r, 1);
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        const int height = fm.boundingRect(QRect(0, 0, 100000, 100000), 0, text).height() + 8;
        g->setRowHeight(r, qMax(height, 2 * fm.lineSpacing() + 8) * TwipsPerPixel);
    }
}

void fStpDocument::RefreshStepList(std::int32_t documentId, ldb::Database* db) {
    FlexGrid* g = m_fgStepList;
    RedrawOff off(g);
    g->setRows(1);
    if (documentId > 0) {
        try {
            DatabaseUse use;
            ldb::Database& d = use.use(db, [this](ldb::Database& own) { openDatabase(own); });
            // A step naming the document for both PC and mobile gives one row here but counts
            // twice in GetUseCount, so the list can be shorter than the use count.
            ldb::Recordset rs = d.openRecordset(
                QStringLiteral("SELECT シナリオID,シナリオ名,ステップID,ステップNo,ステップ名,PC原稿ID,携帯原稿ID"
                               " FROM Q_シナリオステップ WHERE シナリオ削除フラグ=False AND ステップ削除フラグ=False"
                               " AND (PC原稿ID=? OR 携帯原稿ID=?) ORDER BY シナリオID,ステップNo"),
                ldb::RecordsetKind::Snapshot, 0, {documentId, documentId});
            for (; !rs.eof(); rs.moveNext()) {
                const int row = g->Rows();
                g->setRows(row + 1);
                const QString scenario = QString::number(rs[u"シナリオID"].toLong(0));
                const qint64 pc = rs[u"PC原稿ID"].toLong(0), mobile = rs[u"携帯原稿ID"].toLong(0);
                g->setTextMatrix(row, 0, scenario);
                // Two lines in one cell, for example "Welcome", then "(3)：Reminder" for step
                // number 3; fitStepList sizes the row for them.
                g->setTextMatrix(row, 1, rs[u"シナリオ名"].text() + QStringLiteral("\r\n(")
                                             + QString::number(rs[u"ステップNo"].toLong(0)) + QStringLiteral(")：")
                                             + rs[u"ステップ名"].text());
                // The test for a positive id keeps an empty reference, read as 0, from being
                // marked.
                g->setTextMatrix(row, 2, pc > 0 && pc == documentId ? QStringLiteral("○") : QString());
                g->setTextMatrix(row, 3, mobile > 0 && mobile == documentId ? QStringLiteral("○") : QString());
                g->setTextMatrix(row, 4, scenario);
                g->setTextMatrix(row, 5, QString::number(rs[u"ステップID"].toLong(0)));
                g->setTextMatrix(row, 6, QString::number(rs[u"ステップNo"].toLong(0)));
            }
            rs.close();
        } catch (const AppError& e) {
            Logger().WarnOut(QStringLiteral("RefreshStepList"), e.number(), e.description(), e.source());
            // Raised again for the caller to report. The rows read so far stay, the steps after
            // this block are skipped, and the guard still switches drawing on.
            throw;
        }
    }
    // No data row shows as selected.
    clearCurrent(g);
    fitStepList();
}
