// fStpDocument: the document list's clicks, the check column and its menu, create and
// edit in editor windows, the editors' results, selecting a document by its id, and
// the preview boxes' change handlers.

#include "stepmail/documents/fStpDocument.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include "core/input/mTextBoxAPI.h"
#include "core/shellkt/mShellKt_db.h"
#include "fixedkey/IFixedKeyText.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbConvert.h"
#include "stepmail/documents/fStpDocEdit.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Turns clicks in the document list into checked rows, editor windows and a refreshed list. The
// rows a command works on come from commandRows, and each of them goes through ShowDocumentEdit,
// which keeps one visible window per document. An editor reports back through ReturnDocumentEdit,
// which reloads the categories and, after code 1, selects the document again by its id. Handlers
// return early while the grid's drawing is off, and several also while m_busy is set, so changes
// made by code do not act like user clicks.
const QString kCheckKey = QStringLiteral("選択");

} // namespace

// A QPointer turns null once its editor is destroyed, and a hidden editor counts as closed.
// Entries are only skipped here, not removed from m_editorHandles.
QList<fStpDocEdit*> fStpDocument::openEditors() const {
    QList<fStpDocEdit*> open;
    for (const QPointer<fStpDocEdit>& editor : m_editorHandles)
        if (editor && editor->isVisible())
            open << editor.data();
    return open;
}

QList<int> fStpDocument::commandRows() const {
    const FlexGrid* g = m_fgDocumentList;
    const int col = g->ColIndex(kCheckKey);
    QList<int> rows;
    // Row 0 is the header. With rows 2 and 5 checked and row 3 current the result is 2, 5; with
    // nothing checked it is 3; with no current data row either it is empty.
    for (int r = 1; r < g->Rows(); ++r)
        if (g->CellChecked(r, col) == FlexGrid::Checked)
            rows << r;
    if (rows.isEmpty() && currentDataRow(g) >= 1)
        rows << currentDataRow(g);
    return rows;
}

// ---- the document list

void fStpDocument::previewAfterClick(std::int32_t documentId) {
    // ShowPreview lets an AppError from the step list through, and Qt does not support exceptions
    // leaving an event handler, so it ends here.
    try {
        ShowPreview(documentId);
    } catch (const AppError& e) {
        reportError(e, QStringLiteral("ShowPreview"));
    }
}

void fStpDocument::fgDocumentList_Click() {
    FlexGrid* g = m_fgDocumentList;
    if (g->Redraw() == 0 || m_busy || g->Rows() <= 1)
        return;
    if (currentDataRow(g) < 1)
        return;
    // Loading the documents disables these buttons; a click on a data row is what makes them
    // usable again.
    setCommandButtons(true);
    m_pbSelect->setEnabled(true);
    previewAfterClick(cellNumber(g, currentDataRow(g), QStringLiteral("原稿ID")));
}

void fStpDocument::fgDocumentList_DblClick() {
    FlexGrid* g = m_fgDocumentList;
    if (g->Redraw() == 0 || m_busy || g->Rows() <= 1)
        return;
    // Header row 0 and the fixed column 0 do not open anything. pbEdit_Click then follows
    // commandRows, so checked rows take precedence over the row under the mouse.
    if (g->MouseRow() < 1 || g->MouseCol() < 1 || currentDataRow(g) < 1)
        return;
    pbEdit_Click();
}

void fStpDocument::fgDocumentList_BeforeMouseDown(int button, int, bool& cancel) {
    if (button != 2)
        return;
    FlexGrid* g = m_fgDocumentList;
    // A right press on a data row's 選択 cell is the grid's first (the current cell moves
    // to it, a selection without that row becomes that row); the menu then asks which
    // rows are selected. A right press anywhere else is dropped before the grid acts.
    if (g->Redraw() == 0 || g->MouseRow() < 1 || g->MouseCol() != g->ColIndex(kCheckKey)) {
        cancel = true;
        return;
    }
    // The zero timer runs after the grid has handled this press, so SelectedRows already shows the
    // new selection. Calling the menu directly would count the rows of the previous one.
    QTimer::singleShot(0, this, [this] { ShowCheckMenu(m_fgDocumentList->SelectedRows().size() > 1); });
}

void fStpDocument::fgDocumentList_MouseUp(int button, int shift) {
    FlexGrid* g = m_fgDocumentList;
    if (g->Redraw() == 0 || m_busy)
        return;
    const int col = g->ColIndex(kCheckKey);
    const int row = currentDataRow(g);
    // Both the mouse and the current cell must be in the check column, and at most one row
    // selected; dragging over several rows therefore flips nothing and leaves the selection for
    // the menu.
    if (button == 1 && shift == 0 && g->MouseRow() >= 1 && g->MouseCol() == col && row >= 1 && g->Col() == col
        && g->SelectedRows().size() <= 1) {
        m_busy = true;
        g->setCellChecked(row, col, g->CellChecked(row, col) == FlexGrid::Unchecked ? FlexGrid::Checked : FlexGrid::Unchecked);
        m_busy = false;
    }
}

void fStpDocument::ShowCheckMenu(bool showSelectedRowItems) {
    m_mnuSelChecking->setVisible(showSelectedRowItems);
    m_mnuSelUnchecking->setVisible(showSelectedRowItems);
    m_mnuSpace->setVisible(showSelectedRowItems);
    // popup() returns at once, unlike exec(); nothing after this call may rely on a choice having
    // been made.
    m_mnuPopup->popup(QCursor::pos());
}

void fStpDocument::mnuPopup_Click(int entry) {
    FlexGrid* g = m_fgDocumentList;
    if (g->Redraw() == 0 || m_busy)
        return;
    const int col = g->ColIndex(kCheckKey);
    const int state = entry == 0 || entry == 2 ? FlexGrid::Checked : FlexGrid::Unchecked;
    QList<int> rows;
    // Entries 0 and 1 work on the selected rows, 2 and 3 on rows 1 to Rows - 1. The range test
    // below keeps the header out should the selection contain it.
    if (entry <= 1) {
        rows = g->SelectedRows();
    } else {
        for (int r = 1; r < g->Rows(); ++r)
            rows << r;
    }
    for (int r : rows)
        if (r >= 1 && r < g->Rows())
            g->setCellChecked(r, col, state);
    // m_busy keeps the handlers that test it quiet while the current cell jumps to row 1.
    m_busy = true;
    if (g->Rows() > 1)
        g->Select(1, col);  // ends a selection of several rows
    m_busy = false;
}

// ---- create and edit

void fStpDocument::pbNew_Click() {
    const int row = currentDataRow(m_fgCategoryList);
    if (m_fgCategoryList->Redraw() == 0 || m_fgCategoryList->Rows() <= 1 || row < 1)
        return;
    // The button stays disabled until the editor is open, so a second press cannot start another
    // one meanwhile.
    m_pbNew->setEnabled(false);
    const std::int32_t category = cellNumber(m_fgCategoryList, row, QStringLiteral("区分ID"));
    OrderChange();
    // Document id 0 with screen mode 1 means a new document. While a visible editor still has id
    // 0, ShowDocumentEdit brings that one forward instead of opening a second.
    ShowDocumentEdit(category, 0, 1, false);
    m_pbNew->setEnabled(true);
}

void fStpDocument::pbEdit_Click() {
    FlexGrid* g = m_fgDocumentList;
    if (g->Redraw() == 0 || m_busy || g->Rows() <= 1 || currentDataRow(g) < 1)
        return;
    setCommandButtons(true);
    m_pbSelect->setEnabled(true);
    m_busy = true;
    OrderChange();
    // commandRows is evaluated once, before the first editor opens, so the set of rows is fixed
    // for the loop. The in-use flag comes from the count cell, that is from the last load: a count
    // of 3 passes true, 0 passes false.
    for (int row : commandRows())
        ShowDocumentEdit(cellNumber(g, row, QStringLiteral("区分ID")), cellNumber(g, row, QStringLiteral("原稿ID")), 2,
                         cellNumber(g, row, QStringLiteral("配信使用数")) != 0);
    m_busy = false;
}

void fStpDocument::ShowDocumentEdit(std::int32_t categoryId, std::int32_t documentId, int screenMode,
                                    bool documentUsing) {
    // Looks for a visible editor with the same document id; hidden or destroyed ones do not match,
    // so reopening after a close creates a new window.
    fStpDocEdit* taken = nullptr;
    for (const QPointer<fStpDocEdit>& editor : m_editorHandles)
        if (editor && editor->isVisible() && editor->documentId == documentId) {
            taken = editor.data();
            break;
        }
    if (!taken) {
        // The editor has no parent and the list keeps only a QPointer, which does not own it. The
        // start values must be set before Show().
        taken = new fStpDocEdit;
        taken->categoryId = categoryId;
        taken->documentId = documentId;
        taken->DocumentTarget = DocumentTarget;
        taken->DocumentTitle.clear();
        taken->DocumentUsing = documentUsing;
        taken->OwnerHandle = this;
        taken->screenMode = screenMode;
        m_editorHandles << QPointer<fStpDocEdit>(taken);
        taken->Show();
        return;
    }
    taken->show();
    taken->raise();
    taken->activateWindow();
}

void fStpDocument::ReturnDocumentEdit(QWidget* editor, int code) {
    auto* w = qobject_cast<fStpDocEdit*>(editor);
    // While the list closes, its editors are closed with it and nothing is reloaded.
    if (!w || !m_loaded || m_closing)
        return;
    // The categories are reloaded for whatever code the editor returns, keeping the current
    // category by its id. The documents are reloaded only for code 1.
    if (const int row = currentDataRow(m_fgCategoryList); row >= 1)
        RefreshCategory(cellNumber(m_fgCategoryList, row, QStringLiteral("区分ID")));
    if (code == 1)
        SelectRefreshDocument(w->documentId);
}

void fStpDocument::SelectRefreshDocument(std::int32_t documentId, ldb::Database* db) {
    ldb::Database own;
    try {
        ldb::Database* d = db;
        // A set database from the caller is used and left open; otherwise one is opened in own,
        // and only own is closed here.
        if (!d || !d->isSet()) {
            openDatabase(own);
            d = &own;
        }
        // The category is read from the table and not from the grid, because a new document has no
        // row yet and an edited one may have changed category.
        ldb::Recordset rs = d->openRecordset(QStringLiteral("SELECT 区分ID,原稿ID FROM ステップ原稿マスタ WHERE 原稿ID=?"),
                                             ldb::RecordsetKind::Snapshot, 0, {documentId});
        if (rs.eof()) {
            rs.close();
            mShellKt::CloseObjects(own);
            MsgBox::show(QStringLiteral("指定された原稿が見つかりません。"), MsgBox::vbExclamation | MsgBox::vbOKOnly,
                         QStringLiteral("原稿選択"), this);
            return;
        }
        std::int32_t category = std::int32_t(rs[u"区分ID"].toLong(0));
        rs.close();
        // Column 2 holds the category id. If the id is not in the list, 0 is used, which makes
        // RefreshDocument load the documents without a category name.
        const int found = m_fgCategoryList->FindRow(QString::number(category), 1, 2);
        if (found >= 1)
            m_fgCategoryList->Select(found, 1);
        else
            category = 0;
        RefreshDocument(category, DocumentTarget, d);
        FlexGrid* g = m_fgDocumentList;
        // The document can be absent although it exists, for example a mobile document while
        // DocumentTarget is 1. Then no row is selected and the preview stays empty.
        const int row = g->FindRow(QString::number(documentId), 1, g->ColIndex(QStringLiteral("原稿ID")));
        if (row >= 1) {
            const int col = g->ColIndex(QStringLiteral("タイトル"));
            g->Select(row, col);
            g->ShowCell(row, col);
            ShowPreview(documentId);
        }
        mShellKt::CloseObjects(own);
    } catch (const AppError& e) {
        // Closing can fail as well. That second error is swallowed and own is replaced by an empty
        // database, so the first error is the one reported.
        try {
            mShellKt::CloseObjects(own);
        } catch (const AppError&) {
            own = {};
        }
        reportError(e, QStringLiteral("SelectRefreshDocument"));
    }
}

// ---- the preview boxes

void fStpDocument::rtxtSubject_Change() {
    if (!m_boxesReady || m_inSubjectChange)
        return;
    // setPlainText emits the change signal again; without this flag the handler would call itself.
    m_inSubjectChange = true;
    const QString text = m_rtxtSubject->toPlainText();
    QString oneLine = text;
    oneLine.remove(u'\r');
    oneLine.remove(u'\n');
    oneLine.remove(QChar::ParagraphSeparator);
    oneLine.remove(QChar::LineSeparator);
    // The subject is a single line: "A", line break, "B" becomes "AB". The text is written back
    // only when it differs, because setPlainText resets the caret and the undo history.
    if (oneLine != text)
        m_rtxtSubject->setPlainText(oneLine);
    IFixedKeyText::HighlightKeys(m_rtxtSubject);
    m_inSubjectChange = false;
}

void fStpDocument::rtxtBody_Change() {
    if (!m_boxesReady || m_inBodyChange)
        return;
    // Applying formats also emits QTextEdit's change signal, so highlighting has to run under the
    // flag. Line breaks stay, unlike in the subject.
    m_inBodyChange = true;
    IFixedKeyText::HighlightKeys(m_rtxtBody);
    ShowCaretInfo();
    m_inBodyChange = false;
}

void fStpDocument::ShowCaretInfo() {
    if (m_boxesReady)
        m_cursorPanel->setText(mTextBoxAPI::GetCaretInfoText(m_rtxtBody));
}
