// fEstPrnt: the list query (DBQuery_Search), the base queries of the customer, sent and
// agent lists, the search and CSV import buttons and the marks of the "選択" column.
//
// Sort columns reach the ORDER BY only when the query has a column of that name (a
// hand-edited settings file or a search window cannot put anything else there), each
// bracketed; the direction is ASC or DESC, anything else is taken as ASC.

#include <QApplication>
#include <algorithm>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSet>

#include "core/accounts/IStoreContext.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "print/listscreen/fCsvGetRequest.h"
#include "core/shellkt/AgentWindows.h"
#include "core/shellkt/CustomerWindows.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mQuery.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/VbError.h"
#include "print/listscreen/fEstPrnt.h"
#include "property/search/IEstSrch.h"
#include "property/search/cSQLEstBuilder.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cGridManager.h"
#include "ui/grid/mVSFlex.h"
#include "ui/grid/phHtml_grid.h"
#include "ui/grid/SelectAllToggle.h"
#include "ui/WaitPointer.h"

namespace {

// Fills the list grid for the chosen list type and keeps the column of ■ and □ marks at grid
// column 1. DBQuery_Search is the central path: it completes the statement with a sort, loads the
// grid, lays out the columns, then adds and fills the mark column. The customer, agent and
// sent-list searches come back through their own return methods, which refill the grid from the
// matching query member. The mark methods look their column up by its key and leave the rows alone
// while it is absent.
const QString kCheck = QStringLiteral("選択");
const QString kOn = QStringLiteral("■");
const QString kOff = QStringLiteral("□");

bool isPropertyList(int type) { return type == 0 || type == 1 || type == 2 || type == 5; }

QString keyColumnOf(int type) {
    switch (type) {
    case 3: return QStringLiteral("氏名フリガナ");
    case 4: return QStringLiteral("顧客番号");
    case 6:
    case 7: return QStringLiteral("業者No");
    default: return QStringLiteral("物件番号");
    }
}

// The column names of a statement as the database layer names them; only its first row is read.
QSet<QString> columnsOf(ldb::Database& db, const QString& sql) {
    QSet<QString> names;
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::ForwardOnly);
    for (int i = 0; i < rs.fieldCount(); ++i)
        names.insert(rs.field(i).name());
    rs.close();
    return names;
}

} // namespace

// Buttons 0 to 5 are the list type itself; button 6 gives 6 or 7 depending on the first agent
// button. With nothing checked the answer is 0, which callers cannot tell from the first list.
int fEstPrnt::GetFormatIndex() const {
    for (int i = 0; i < 6; ++i)
        if (optPrint(i)->isChecked())
            return i;
    if (optPrint(6)->isChecked())
        return agentButton(0)->isChecked() ? 6 : 7;
    return 0;
}

// Builds the sort without the words ORDER BY, or an empty text when no column survives, in which
// case the caller must leave the clause out. One direction serves all columns: with items
// "T.物件番号,Foo", order " desc" and a statement that has 物件番号 but no Foo, Foo is dropped and the
// result holds [T].[物件番号] DESC. The name test respects upper and lower case.
QString fEstPrnt::SortText(ldb::Database& db, const QString& sql, const QString& items, const QString& order,
                           const QString& keyColumn) const {
    QString mode = order.trimmed().toUpper();
    if (mode != u"ASC" && mode != u"DESC")
        mode = QStringLiteral("ASC");
    const QSet<QString> columns = columnsOf(db, sql);
    QStringList terms;
    for (const QString& raw : mShellKt::MergeCommaList(items, keyColumn)) {
        const QString item = raw.trimmed();
        // table.column: the column part names the field of the statement.
        const qsizetype dot = item.indexOf(u'.');
        const QString field = dot < 0 ? item : item.mid(dot + 1);
        if (item.isEmpty() || item.count(u'.') > 1 || !columns.contains(field))
            continue;
        try {
            const QString name = dot < 0 ? ldb::sqltext::bracketName(field)
                                         : ldb::sqltext::bracketName(item.left(dot)) + u'.' + ldb::sqltext::bracketName(field);
            terms << name + u' ' + mode;
        } catch (const ldb::DbError&) {
            // a name holding "]" is no column of ours
        }
    }
    return terms.join(u',');
}

// Loads strSQL into the grid and returns the row count. The screen is disabled during the load,
// and both exits enable it again. A std::exception is shown here and not passed on: before the
// rows are counted the answer is 0, afterwards it is the count, even though layout or marks may be
// unfinished. blnCallAnotherForm keeps the search builder's kind and sort out of it; blnSortClick
// restores earlier marks instead of marking all rows.
qint32 fEstPrnt::DBQuery_Search(const QString& strSQL, const QString& strItems, const QString& strOrder, int intOptionIndex,
                                bool blnCallAnotherForm, bool blnSortClick) {
    QString items = strItems;
    const QString order = strOrder.isEmpty() ? QStringLiteral("ASC") : strOrder;
    const int leftCol = m_grid->LeftCol();
    setEnabled(false);
    qint32 count = 0;
    bool loaded = false;
    try {
        if (isPropertyList(intOptionIndex) && !blnCallAnotherForm) {
            if (const std::optional<int> kind = IEstSrch::TakeChangedSyubetu()) {
                // The kind chosen in the search window: the combo shows it with its colour
                // and its print patterns; the search's own result replaces the list, so
                // nothing reloads here.
                m_syubetu = *kind;
                m_cobSyubetu->blockSignals(true);
                m_cobSyubetu->setListIndex(m_syubetu);
                m_cobSyubetu->blockSignals(false);
                paintKindCombo(m_syubetu);
                m_lastKind = qint16(m_syubetu);
                if (!pLoadFlg)
                    FillPatternCombo(GetFormatIndex(), findChild<VbComboBox*>(QStringLiteral("CombPaperSize"))->listIndex(),
                                     m_syubetu, findChild<VbComboBox*>(QStringLiteral("CombPattern"))->listIndex());
            }
            // The builder's sort is kept per kind, so that the next pbKensaku_Click can hand the
            // same sort back to it. The clamp holds the index within 0 to 3: kind 5 would use
            // entry 3.
            SortSetting& s = SortSettings[std::size_t(std::clamp(m_syubetu, 0, 3))];
            s.Items = m_builder->SortParts();
            s.Mode = m_builder->OrderParts().trimmed();
            items = m_builder->SortParts();
            VbControl::setTag(findChild<QPushButton*>(QStringLiteral("pbKensaku")), QString());
        }
        QString query = strSQL;
        // A statement that brings its own sort is left as it is. The test knows capitals only, so
        // statements must spell ORDER BY that way or a second clause is added.
        if (!strSQL.contains(QStringLiteral("ORDER BY"), Qt::CaseSensitive)) {
            ldb::Database db = m_db.isSet() ? m_db : m_data->database();
            const QString sort = SortText(db, strSQL, items, order, keyColumnOf(intOptionIndex));
            if (!sort.isEmpty())
                query += QStringLiteral(" ORDER BY ") + sort;
        }
        // Drawing stays off until the mark column is filled. The catch block has to turn it on
        // again too, or a failed load would leave the grid frozen.
        m_grid->setRedraw(0);
        m_data->setRecordSource(query);
        m_data->refresh();
        if (m_grid->dataSource() != m_data.get())
            m_grid->setDataSource(m_data.get());
        ldb::Recordset rs = m_data->recordset();
        // The cursor visits the last row before the count is taken, for the case where recordCount
        // covers only rows visited so far. An empty result has no row to move to.
        if (rs.recordCount() != 0) {
            rs.moveLast();
            rs.moveFirst();
        }
        count = qint32(rs.recordCount());
        loaded = true;
        m_pnlCount->setText(QString::number(count) + (intOptionIndex == 3 ? QStringLiteral("人") : QStringLiteral("件")));

        // The scroll position is kept on a reload of the same type and on a change among the
        // property lists, say from 0 to 5. Types 3 and 4 otherwise start at the left.
        // m_lastListType still holds the previous type here and must be updated only afterwards.
        if (intOptionIndex == m_lastListType)
            m_grid->setLeftCol(leftCol);
        else if (isPropertyList(intOptionIndex) && isPropertyList(m_lastListType))
            m_grid->setLeftCol(leftCol);
        else if (intOptionIndex == 3 || intOptionIndex == 4)
            m_grid->setLeftCol(0);
        m_lastListType = intOptionIndex;

        const auto readLayout = [this](const QString& section, const QString& source, const QString& letter) {
            ldb::Database db;
            mShellKt::OpenMainDatabase(db);
            ldb::Recordset fields = db.openRecordset(source, ldb::RecordsetKind::ForwardOnly);
            phHtml::ReadRecordsetLayout(section, *m_grid, fields, letter, false);
            mShellKt::CloseObjects(fields, db);
        };
        if (isPropertyList(intOptionIndex)) {
            const QString key = m_gridManager->BuildKey(QStringLiteral("B"), m_syubetu, QString());
            m_gridManager->GridRefresh(key, *m_grid, m_builder->IsClassAll(), true, false);
            m_gridManager->GridMaskCol(key, *m_grid, m_syubetu, m_builder->IsClassAll(), true);
            SetKindListColor(m_syubetu);
            if (!pLoadFlg) {
                cSQLUtilities& u = m_builder->Utilities();
                LastClassPattern = u.GetClassValueQuery(query);
                const QStringList parts = u.GetUnionPhrase(query);
                LastWhereParts = parts.isEmpty() ? QString() : u.GetWherePhrase(parts.first());
            }
        } else if (pLoadFlg && intOptionIndex == 4) {
            readLayout(QStringLiteral("Send"), QStringLiteral("SELECT * FROM 送信済みリスト"), QStringLiteral("S"));
        } else if (pLoadFlg && (intOptionIndex == 6 || intOptionIndex == 7)) {
            SetAgentListQuery();
            readLayout(QStringLiteral("Gyosya"), query, QStringLiteral("G"));
        } else if (pLoadFlg && intOptionIndex == 3) {
            readLayout(QStringLiteral("Cust"), QStringLiteral("SELECT * FROM 顧客マスタ"), QStringLiteral("C"));
            mQuery::HideCustColumns(*m_grid, 0);
        }
        addCheckColumn(isPropertyList(intOptionIndex));
        if (blnSortClick)
            RestoreCheckedRows();
        else
            CheckAllRows();
        m_grid->setRedraw(1);
        const int c = m_grid->ColIndex(kCheck);
        m_grid->setColAlignment(c, 4);
        m_grid->setColHidden(c, m_chkAllPreview->isChecked());
    } catch (const std::exception& e) {
        m_grid->setRedraw(1);
        setEnabled(true);
        const auto [number, description] = errorInfo(e);
        MsgBox::show(QStringLiteral("データベースの読み込みに失敗しました。\r\nErrNo:") + QString::number(number)
                         + QStringLiteral("\r\nErrDescription:") + description,
                     MsgBox::vbCritical, QStringLiteral("データベースアクセスエラー"), this);
        return loaded ? count : 0;
    }
    setEnabled(true);
    return count;
}

// Appends a column and moves it to position 1: with 12 columns the new one is number 12, then
// becomes number 1, and the former columns 1 to 11 move up by one. Nothing here looks for an
// existing mark column, so call it only when there is none, or the grid gets two.
void fEstPrnt::addCheckColumn(bool propertyList) {
    m_grid->setCols(m_grid->Cols() + 1);
    m_grid->setColPosition(m_grid->Cols() - 1, 1);
    m_grid->setTextMatrix(0, 1, kCheck);
    m_grid->setColKey(1, kCheck);
    if (!propertyList)
        m_grid->setFrozenCols(m_grid->FrozenCols() + 1);
}

// The property search window's hand-back: its statement, with its ORDER BY.
void fEstPrnt::DBQuery_Search(const QString& sql, bool force) {
    Q_UNUSED(force);
    DBQuery_Search(sql);
}

// ---- base list queries

void fEstPrnt::SetCustListQuery() {
    CustListQuery.Sql = QStringLiteral("SELECT * FROM ") + StoreTables::name(QStringLiteral("顧客マスタ")) + QStringLiteral(" WHERE 顧客種別=0");
    CustListQuery.SortItem = QStringLiteral("氏名フリガナ,顧客番号");
    CustListQuery.SortMode = QStringLiteral("ASC");
}

void fEstPrnt::SetSendListQuery() {
    SendListQuery.Sql = QStringLiteral("SELECT * FROM ") + StoreTables::name(QStringLiteral("送信済みリスト"));
    SendListQuery.SortItem = QStringLiteral("顧客番号");
    SendListQuery.SortMode = QStringLiteral("ASC");
}

// Both agent lists share the sort, so it is set before the branch. The first agent button selects
// 業者種別 1, 3, 5 and 7, otherwise 2, 3, 6 and 7 are taken; agents of 3 and 7 thus appear in both
// lists and those of 4 in neither.
void fEstPrnt::SetAgentListQuery() {
    AgentListQuery.SortItem = QStringLiteral("業者名フリガナ,業者No");
    AgentListQuery.SortMode = QStringLiteral("ASC");
    if (!agentButton(0)->isChecked()) {
        AgentListQuery.Sql = QStringLiteral(
            "SELECT * FROM 業者マスタ WHERE 業者No>0 AND (業者種別=2 Or 業者種別=3 Or 業者種別=6 Or 業者種別=7)");
        return;
    }
    // Each joined part counts per 元付業者No and gives at most one row for an agent, so the joins do
    // not multiply agents. LEFT JOIN keeps agents without a match; their count is Null, not 0. The
    // form [SELECT ...]. is a derived table in Access SQL, and a bracketed name inside it would
    // end it too early.
    AgentListQuery.Sql = QStringLiteral(
        "SELECT 業者マスタ.*, T_通常.通常, T_商談中.商談中, T_成約済.成約済, T_部屋止.部屋止 "
        "FROM (((業者マスタ "
        "LEFT JOIN [SELECT T_不要物件.元付業者No, Count(T_不要物件.元付業者No) AS 商談中 "
        "FROM T_不要物件 WHERE T_不要物件.物件分類 = 1 "
        "GROUP BY T_不要物件.元付業者No]. AS T_商談中 ON 業者マスタ.業者No = T_商談中.元付業者No) "
        "LEFT JOIN [SELECT T_不要物件.元付業者No, Count(T_不要物件.元付業者No) AS 成約済 "
        "FROM T_不要物件 WHERE T_不要物件.物件分類 = 2 "
        "GROUP BY T_不要物件.元付業者No]. AS T_成約済 ON 業者マスタ.業者No = T_成約済.元付業者No) "
        "LEFT JOIN [SELECT T_不要物件.元付業者No, Count(T_不要物件.元付業者No) AS 部屋止 "
        "FROM T_不要物件 WHERE T_不要物件.物件分類 = 3 "
        "GROUP BY T_不要物件.元付業者No]. AS T_部屋止 ON 業者マスタ.業者No = T_部屋止.元付業者No) "
        "LEFT JOIN [SELECT T_取扱物件.元付業者No, Count(T_取扱物件.元付業者No) AS 通常 "
        "FROM T_取扱物件 WHERE 物件分類 = 0 "
        "GROUP BY T_取扱物件.元付業者No "
        "]. AS T_通常 ON 業者マスタ.業者No = T_通常.元付業者No "
        "WHERE (業者種別 = 1 Or 業者種別 = 3 Or 業者種別 = 5 Or 業者種別 = 7)");
}

// ---- search

void fEstPrnt::pbKensaku_Click() {
    WaitPointer wait;
    const int type = GetFormatIndex();
    // The property search reads the screen's sort from the settings file: it opens only
    // once the file holds it, and a refusal leaves the screen as it was.
    if (isPropertyList(type)) {
        try {
            WriteListSettings();
        } catch (const std::exception& e) {
            showError(e, {.procedure = QStringLiteral("fEstPrnt.pbKensaku_Click"), .parent = this});
            return;
        }
    }
    // Taken out before the layouts are saved below, so that the mark column is not written among
    // the data columns. The agent and sent-list branches put it back when their window did not
    // open.
    removeCheckColumn();
    bool hideScreen = true;
    if (isPropertyList(type)) {
        VbControl::setTag(findChild<QPushButton*>(QStringLiteral("pbKensaku")), QString::number(m_syubetu));
        const SortSetting& s = SortSettings[std::size_t(std::clamp(m_syubetu, 0, 3))];
        m_builder->setSortParts(s.Items);
        m_builder->setOrderParts(s.Mode);
        IEstSrch::ShowSearch({.Syubetu = m_syubetu,
                              .SearchFilePath = SearchItemsFile(),
                              .GridManager = m_gridManager.get(),
                              .SQLBuilder = m_builder.get()},
                             this, m_builder->ClassPattern(), 3, false, false);
    } else {
        // The marker decides what is saved: 1 the columns, 2 the alignment, 3 both, anything else
        // nothing.
        const QString marker = LayoutMarker();
        const QString section = type == 3 ? QStringLiteral("Cust") : type == 4 ? QStringLiteral("Send") : QStringLiteral("Gyosya");
        const QString letter = type == 3 ? QStringLiteral("C") : type == 4 ? QStringLiteral("S") : QStringLiteral("G");
        if (marker == u"1" || marker == u"3") {
            if (type == 6 || type == 7)
                mVSFlex::SaveGridLayout(section, *m_grid, letter, true);
            else
                mVSFlex::SaveColumnLayout(section, *m_grid, letter, true);
        }
        if (marker == u"2" || marker == u"3")
            mVSFlex::SaveColumnAlign(section, *m_grid, letter);
        if (type == 3) {
            QWidget* dialog = nullptr;
            hideScreen = WindowRegistry::open(FeatureRequest{.menu = this, .syubetu = m_syubetu},
                                              fCustSrchRequest{.ConditionMode = false, .ContractMode = false, .Owner = this}, dialog)
                         && dialog != nullptr;
            // A search closed without a result still brings the screen back.
            if (hideScreen)
                connect(dialog, &QObject::destroyed, this, [this] {
                    // Runs when the dialog is destroyed, with or without a result. CustSrchReturn
                    // may already have refilled and shown the grid, so the column is added only if
                    // absent and show is called only on a hidden screen. With this screen as the
                    // connection's context, the handler is dropped if the screen is destroyed
                    // first.
                    if (m_grid->ColIndex(kCheck) <= 0) {
                        addCheckColumn(false);
                        CheckAllRows();
                    }
                    if (!isVisible())
                        show();
                });
        } else if (type == 6 || type == 7) {
            // The agent search hides the screen and hands its query back through
            // AgentListQuery (AgentSrchReturn).
            QWidget* dialog = nullptr;
            const bool listing = type == 6;
            hideScreen = WindowRegistry::open(FeatureRequest{.menu = this},
                                              fAgentSrchRequest{.Caller = this, .Kind = listing ? 1 : 2, .KindIndex = listing ? 0 : 1},
                                              dialog)
                         && dialog != nullptr;
            if (!hideScreen) {
                addCheckColumn(false);
                CheckAllRows();
            }
        } else {
            // The sent-list search hides the screen and hands its statement back through
            // SendListQuery (SendListSrchReturn).
            QWidget* search = nullptr;
            hideScreen = WindowRegistry::open(FeatureRequest{.menu = this}, fSendListSrchRequest{.Owner = this}, search)
                         && search != nullptr;
            if (!hideScreen) {
                addCheckColumn(false);
                CheckAllRows();
            }
        }
    }
    // Cleared so that the next click does not save the same layout again.
    setLayoutMarker(QString());
    if (hideScreen)
        hide();
}

// Reads CustListQuery as it stands, so the search must have stored its statement there before
// calling. The marks are set after the refill because they belong to the new rows, and show comes
// last so that the screen reappears complete.
void fEstPrnt::CustSrchReturn(QWidget* dialog) {
    Q_UNUSED(dialog);
    const qint32 count = mQuery::RefreshListGrid(CustListQuery, *m_grid, *m_data, true, 1, 1, false, nullptr);
    CheckAllRows();
    m_pnlCount->setText(QString::number(count) + QStringLiteral("人"));
    show();
}

void fEstPrnt::SendListSrchReturn() {
    const qint32 count = mQuery::RefreshListGrid(SendListQuery, *m_grid, *m_data, true, 2, 1, false, nullptr);
    CheckAllRows();
    m_pnlCount->setText(QString::number(count) + QStringLiteral("件"));
    show();
}

void fEstPrnt::AgentSrchReturn() {
    const qint32 count = mQuery::RefreshListGrid(AgentListQuery, *m_grid, *m_data, true, 6, 1, false, nullptr);
    CheckAllRows();
    m_pnlCount->setText(QString::number(count) + QStringLiteral("社"));
    show();
}

void fEstPrnt::pbCsvIn_Click() {
    if (!StoreContext().CheckFormAccessAuthority()) {
        MsgBox::show(QStringLiteral("権限がありません。"), MsgBox::vbCritical, QStringLiteral("CSV取込権限無し"), this);
        return;
    }
    const int type = GetFormatIndex();
    VbControl::setTag(this, QString::number(type));
    const QString marker = LayoutMarker();
    if (!isPropertyList(type) && !marker.isEmpty()) {
        const QString section = type == 3 ? QStringLiteral("Cust") : type == 4 ? QStringLiteral("Send") : QStringLiteral("Gyosya");
        const QString letter = type == 3 ? QStringLiteral("C") : type == 4 ? QStringLiteral("S") : QStringLiteral("G");
        if (marker == u"1" || marker == u"3")
            mVSFlex::SaveColumnLayout(section, *m_grid, letter, true);
        if (marker == u"2" || marker == u"3")
            mVSFlex::SaveColumnAlign(section, *m_grid, letter);
    }
    QWidget* window = nullptr;
    WindowRegistry::open(FeatureRequest{.menu = this, .syubetu = m_syubetu},
                         fCsvGetRequest{.SourceBukkenBunrui = m_builder->ClassPattern(), .Syubetu = m_syubetu}, window);
    // The screen waits hidden while the import window is open; it comes back by pbBack.
    if (window != nullptr)
        hide();
}

// ---- marks

void fEstPrnt::writeMarks(const QString& mark) {
    const int c = m_grid->ColIndex(kCheck);
    if (c <= 0)
        return;
    const int redraw = m_grid->Redraw();
    m_grid->setRedraw(0);
    const int rows = m_grid->Rows();
    // Writes straight into the model's column instead of calling setTextMatrix for each cell. The
    // stored list can be shorter than the grid, so it is extended first, or texts[r] would run
    // past its end. Entry 0 belongs to the header row and is left alone.
    QList<QString>& texts = m_grid->gridModel()->column(c).texts;
    if (texts.size() < rows)
        texts.resize(rows);
    for (int r = 1; r < rows; ++r)
        texts[r] = mark;
    // The direct write bypasses the grid's setter, so the change is announced here. Model rows and
    // columns lie one below the grid's: with 5 grid rows and the marks at column 1, the range is
    // rows 0 to 3 of model column 0. A grid with only its header announces nothing.
    FlexGridModel* model = m_grid->gridModel();
    if (rows > 1)
        emit model->dataChanged(model->index(0, c - 1), model->index(rows - 2, c - 1));
    // A caller that had switched drawing off, as DBQuery_Search does, keeps it off; any other
    // state becomes 2.
    m_grid->setRedraw(redraw == 0 ? 0 : 2);
}

// Gives all rows the box's new state and refreshes the count. Without data rows there is nothing
// to mark, so the box falls back to unchecked; the blocker stops that change from setting off the
// box's handlers again.
void fEstPrnt::ChkGet_Click(bool value) {
    ShowCheckedCount();
    if (m_grid->Rows() <= 1) {
        const QSignalBlocker quiet(m_chkGet);
        m_chkGet->setChecked(false);
        SelectAllToggle::show(*m_chkGet, false);
        return;
    }
    SelectAllToggle::show(*m_chkGet, value);
    writeMarks(value ? kOn : kOff);
    ShowCheckedCount();
}

// An unchecked box is switched on, and its change signal leads to the marking. setChecked sends no
// signal when the box is already on, so in that case the handler is called directly; otherwise the
// rows of a refilled grid would stay unmarked.
void fEstPrnt::CheckAllRows() {
    if (!m_chkGet->isChecked())
        m_chkGet->setChecked(true);
    else
        ChkGet_Click(true);
}

// Counts by reading the cells, so it has to be called again after marks change. Without a mark
// column the count is 0. The unit follows the option buttons, not the list last loaded.
void fEstPrnt::ShowCheckedCount() {
    const int c = m_grid->ColIndex(kCheck);
    qint32 count = 0;
    for (int r = 1; c > 0 && r < m_grid->Rows(); ++r)
        if (m_grid->TextMatrix(r, c) == kOn)
            ++count;
    const QString unit = optPrint(3)->isChecked() ? QStringLiteral("人") : optPrint(6)->isChecked() ? QStringLiteral("社") : QStringLiteral("件");
    m_ssPanel2->setText(QString::number(count) + unit);
}

void fEstPrnt::VSFlexGrid1_MouseUp(int button, int shift, int x, int y) {
    Q_UNUSED(button);
    Q_UNUSED(shift);
    Q_UNUSED(x);
    Q_UNUSED(y);
    // A release on the mark column flips each selected row on its own: ■□■ becomes □■□, not one
    // common state. Elsewhere, or on the header row, no mark changes, but the count is still
    // refreshed.
    const int row = m_grid->MouseRow();
    const int c = m_grid->ColIndex(kCheck);
    if (row > 0 && row < m_grid->Rows() && c > 0 && m_grid->MouseCol() == c)
        for (int r : m_grid->SelectedRows())
            m_grid->setTextMatrix(r, c, m_grid->TextMatrix(r, c) == kOn ? kOff : kOn);
    ShowCheckedCount();
}

void fEstPrnt::chkAllPreview_Click() {
    if (const int c = m_grid->ColIndex(kCheck); c > 0)
        m_grid->setColHidden(c, m_chkAllPreview->isChecked());
}

// Removes the mark from rows whose property is not to be published and returns how many marks
// remain. A mark stays only if the number can be read, T_取扱物件 has the property, HP公開 is Null or
// not 0, and 公開オプション is outside 1 to 3. Two Null fields keep the mark; HP公開 1 with 公開オプション 2 loses
// it. Without a 物件番号 column all marks go.
qint32 fEstPrnt::UncheckUnpublished(ldb::Database& db) {
    const int c = m_grid->ColIndex(kCheck);
    const int number = m_grid->ColIndex(QStringLiteral("物件番号"));
    qint32 kept = 0;
    const QString sql = QStringLiteral("SELECT 物件番号,公開オプション,HP公開 FROM T_取扱物件 WHERE 物件番号=?");
    for (int r = 1; c > 0 && r < m_grid->Rows(); ++r) {
        if (m_grid->TextMatrix(r, c) != kOn)
            continue;
        bool ok = false;
        const qint64 no = number > 0 ? m_grid->TextMatrix(r, number).toLongLong(&ok) : 0;
        bool keep = false;
        if (ok) {
            ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot, 0, {no});
            if (!rs.eof()) {
                const QVariant hp = rs[u"HP公開"].value();
                const QVariant option = rs[u"公開オプション"].value();
                const bool hidden = !hp.isNull() && hp.toLongLong() == 0;
                const qint64 o = option.isNull() ? 0 : option.toLongLong();
                keep = !hidden && !(o >= 1 && o <= 3);
            }
            rs.close();
        }
        if (keep)
            ++kept;
        else
            m_grid->setTextMatrix(r, c, kOff);
    }
    ShowCheckedCount();
    return kept;
}
