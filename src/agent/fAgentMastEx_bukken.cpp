// fAgentMastEx: the agent's property lists VSFlexGrid2(0) to VSFlexGrid2(2) over Data2
// to Data4: the list query built through the window's cSQLEstBuilder and filled into
// the bound grid with its 選択 column, the class views rbnChange, the own-company
// filter chkZisya, the property search's hand-over (DBQuery_Search), select-all,
// the column chooser, the layout reset pbInitialize(1) and the placement import.
//
// A list is a grid bound to its data control; the 選択 column is an unbound column
// added after every fill (its cells "-1" marked, "0" not, shown through "■;□").

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QSet>
#include <QSignalBlocker>
#include <QPointer>
#include <QRegularExpression>

#include "agent/GyosyaListState.h"
#include "agent/IAgentPlacement.h"
#include "agent/fAgentMastEx.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/log/cStopWatch.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "property/search/cSQLEstBuilder.h"
#include "property/search/IEstSrch.h"
#include "property/search/SqlScan.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cGridManager.h"
#include "ui/grid/dColumnChooser.h"
#include "ui/WaitPointer.h"

namespace {

// A change of view, filter, columns or sort is first stored in m_sqlBuilder, and the statement it
// builds goes to DBQuery_Search. That method takes the statement apart and hands its phrases to
// BukkenListGet, which builds the SQL again with the current column layout and lets fillBukkenGrid
// load it. ReloadPropertyList calls BukkenListGet directly for the two lists tied to an agent
// number. CurrentKind picks the list: value n uses m_data[n + 1] and bukkenGrid(n). Class pattern
// and sort keys must be in the builder before readBukkenLayout, because the column choice depends
// on them. A fill sets every mark back to "0", so marks have to be stored and restored around it.
const QString kSelect = QStringLiteral("選択");
constexpr int kRibbonBack = 0x00E0E0E0;
constexpr int kRibbonCurrent = 0x009CFAFC;
constexpr int kNumberBack = 0x008080FF;
constexpr int kWhite = 0x00FFFFFF;
constexpr int kCenter = 4;
// Indexed by the rbnChange button, giving the pattern for setClassPattern: button 1 stands for
// pattern 7. The builder's ClassGroup() is compared with the button index, not with these values.
constexpr int kClassPatterns[3] = {0, 7, 8};

// The static inside the function is created on first use, so an opener can be set before any
// window exists. It is shared by all windows; while it is empty, pbBukkenSrch_Click uses IEstSrch.
fAgentMastEx::PropertySearchOpener& searchOpener() {
    static fAgentMastEx::PropertySearchOpener opener;
    return opener;
}

// Letter case ignored, every occurrence.
void replaceAll(QString& text, const QString& what, const QString& by) {
    text.replace(what, by, Qt::CaseInsensitive);
}

} // namespace

void fAgentMastEx::setPropertySearchOpener(PropertySearchOpener opener) {
    searchOpener() = std::move(opener);
}

// The controls are looked up by name when this runs, so they must exist by then. The rbnChange
// buttons are not connected here.
void fAgentMastEx::wireBukkenHandlers() {
    connect(ctl<VbCheckBox>(QStringLiteral("chkZisya")), &VbCheckBox::Click, this, [this] { chkZisya_Click(); });
    connect(ctl<QAbstractButton>(QStringLiteral("pbBukkenSrch")), &QAbstractButton::clicked, this,
            [this] { pbBukkenSrch_Click(); });
    connect(ctl<QAbstractButton>(QStringLiteral("RbnAllSend")), &QAbstractButton::toggled, this,
            [this](bool value) { RbnAllSend_Click(value); });
    connect(ctl<QAbstractButton>(QStringLiteral("pbChooser")), &QAbstractButton::clicked, this,
            [this] { pbChooser_Click(); });
    connect(ctl<QAbstractButton>(QStringLiteral("pbInitialize"), 1), &QAbstractButton::clicked, this,
            [this] { ResetBukkenListLayout(); });
    connect(ctl<QAbstractButton>(QStringLiteral("pbPlacement")), &QAbstractButton::clicked, this,
            [this] { pbPlacement_Click(); });
}

// The key carries no list number, so the three grids share one layout: a column moved or hidden in
// one list is moved or hidden in the others at their next fill. Without a grid manager the key is
// empty.
QString fAgentMastEx::BukkenLayoutKey() {
    return m_gridManager ? m_gridManager->BuildKey(QStringLiteral("GB"), -1) : QString();
}

QString fAgentMastEx::GetBukkenClassName(int code) {
    switch (code) {
    case 0: return QStringLiteral("通常");
    case 1: return QStringLiteral("商談中");
    case 2: return QStringLiteral("成約済");
    case 3: return QStringLiteral("部屋止");
    default: return QStringLiteral("その他");
    }
}

// Gives the pattern of the first pressed button, or -1 when none is down; callers then leave the
// builder's pattern as it is.
int fAgentMastEx::pressedClassPattern() const {
    for (int i = 0; i < 3; ++i)
        if (ctl<QAbstractButton>(QStringLiteral("rbnChange"), i)->isChecked())
            return kClassPatterns[i];
    return -1;
}

// An index outside 0 to 2 matches no button, so all three get the plain colour.
void fAgentMastEx::colourViewRibbons(int current) {
    for (int i = 0; i < 3; ++i)
        VbControl::setBackColor(ctl<QWidget>(QStringLiteral("rbnChange"), i), i == current ? kRibbonCurrent : kRibbonBack);
}

// Needs both m_gridManager and m_sqlBuilder, and tests neither. The order matters: the layout is
// read, then the sort keys are passed to IncludeHiddenSortColumns, and only then are the columns
// taken over as the select parts. SortParts must therefore be current before the call. force is
// true only right after the column chooser or the layout reset has run.
void fAgentMastEx::readBukkenLayout(bool force) {
    const QString key = BukkenLayoutKey();
    m_gridManager->Readfile(key, QStringLiteral("Bukken"), 3, force, false);
    m_gridManager->IncludeHiddenSortColumns(key, m_sqlBuilder->IsClassAll(), m_sqlBuilder->SortParts(),
                                            QStringLiteral("物件コード,種別"));
    m_sqlBuilder->setSelectParts(m_gridManager->GetColumns(key, m_sqlBuilder->IsClassAll(), true));
}

void fAgentMastEx::EmptyBukkenGrid(int index) {
    FlexGrid* grid = bukkenGrid(index);
    if (grid == nullptr)
        return;
    // The grid is unbound before its rows are cut, so the cut touches the grid and not a bound
    // source. The next fill with rows finds another data source than its own and binds again.
    if (grid->dataSource() != nullptr)
        grid->setDataSource(nullptr);
    // One row is the header alone; the other methods read Rows() <= 1 as an empty list.
    grid->setRows(1);
}

// ---- the fill ----

void fAgentMastEx::ReloadPropertyList(const QString& gyosyaNo) {
    // The own-company list has no agent number, so gyosyaNo is ignored and the builder's present
    // statement is run again.
    if (CurrentKind == 1) {
        if (m_sqlBuilder)
            DBQuery_Search(m_sqlBuilder->Build(true, false, QString()), false);
    } else {
        // An empty source tells BukkenListGet to take the class pattern from the pressed button.
        // The empty order makes it sort by 物件番号 ascending.
        QString source;
        BukkenListGet(CurrentKind == 0 ? m_data[1] : m_data[3], gyosyaNo, source, QString(), QString());
    }
}

namespace {

// A list sorted by 物件分類 follows the class words the grid shows, in their text order
// (その他 for an unknown class first, then 商談中, 成約済, 通常, 部屋止), as a sort of the
// shown texts would: the statement is read as a table of its own, ordered by the words'
// rank and then by its other sort keys. The words of 種別 (居住用, 事業用, 駐車場) already
// stand in their codes' order, so its sort stays the statement's own.
QString inClassWordOrder(const QString& sql) {
    // The search runs on the masked text but the position found is used to cut sql itself, so both
    // must have the same length. The last ORDER BY is the one wanted, as it closes the whole
    // statement, also after a UNION.
    const QString mask = SqlScan::masked(sql);
    const qsizetype at = mask.lastIndexOf(QStringLiteral(" ORDER BY "), -1, Qt::CaseInsensitive);
    if (at < 0)
        return sql;
    // 10 is the length of " ORDER BY " with both blanks. The split leaves commas inside brackets
    // or quotes to SqlScan, so a function call stays one term.
    QStringList terms = SqlScan::splitOutside(sql.mid(at + 10), QStringLiteral(","));
    if (terms.isEmpty())
        return sql;
    // Only the first sort key decides, with or without a table prefix or square brackets, and it
    // must carry ASC or DESC. When 物件分類 comes later in the list, the statement is returned
    // unchanged.
    static const QRegularExpression classTerm(QStringLiteral("^(?:\\S+\\.)?\\[?物件分類\\]?\\s+(ASC|DESC)$"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = classTerm.match(terms[0].trimmed());
    if (!m.hasMatch())
        return sql;
    // The direction is kept, so DESC turns the whole word order round. Code 1 ranks 1, code 2
    // ranks 2, code 0 ranks 3, code 3 ranks 4 and anything else 0.
    terms[0] = QStringLiteral("IIF(物件分類=1,1,IIF(物件分類=2,2,IIF(物件分類=0,3,IIF(物件分類=3,4,0)))) ") + m.captured(1);
    // the other keys by their names in the outer table
    for (qsizetype i = 1; i < terms.size(); ++i) {
        QString term = terms[i].trimmed();
        // Table names of the inner statement are unknown outside it, so the prefix is cut off.
        // Only a dot up to the first blank counts: "T.物件番号 ASC" has its blank at 6 and its dot at
        // 1, which leaves "物件番号 ASC".
        const qsizetype dot = term.lastIndexOf(u'.', term.indexOf(u' ') < 0 ? -1 : term.indexOf(u' '));
        if (dot >= 0)
            term = term.mid(dot + 1);
        terms[i] = term;
    }
    return QStringLiteral("SELECT * FROM (") + sql.left(at) + QStringLiteral(") AS 物件一覧 ORDER BY ") + terms.join(u',');
}

} // namespace

// recordSource works both ways. Empty on entry, it means the class pattern comes from the pressed
// button; filled, the builder's pattern stays. On return it holds the statement that was run, even
// if loading it failed. For kinds 0 and 2 a given gyosyaNo replaces the where argument instead of
// adding to it.
void fAgentMastEx::BukkenListGet(ldb::DataSource* data, const QString& gyosyaNo, QString& recordSource,
                                 const QString& where, const QString& order) {
    if (data == nullptr || !m_sqlBuilder || !m_gridManager)
        return;
    cStopWatch watch;
    watch.Start();
    QString wherePhrase = where;
    const QString number = gyosyaNo.trimmed();
    if (!number.isEmpty()) {
        // The agent's number reaches the query only as a number.
        bool ok = false;
        const qint64 n = number.toLongLong(&ok);
        // Text that is no whole number becomes -1: "12a" gives the condition 元付業者No=-1, while " 12
        // " gives 元付業者No=12.
        const QString value = QString::number(ok ? n : -1);
        if (CurrentKind == 0)
            wherePhrase = QStringLiteral(" 元付業者No=") + value;
        else if (CurrentKind == 2)
            wherePhrase = QStringLiteral(" オーナーNo=") + value;
    }
    QString sortColumns, directions;
    // The builder keeps sort columns and directions apart, so the order text is split first. This
    // has to come before readBukkenLayout below, which reads SortParts.
    m_sqlBuilder->Utilities().SplitSortOrder(order.isEmpty() ? QStringLiteral("物件番号 ASC") : order, sortColumns,
                                             directions);
    m_sqlBuilder->setSortParts(sortColumns);
    m_sqlBuilder->setOrderParts(directions);
    if (recordSource.isEmpty()) {
        const int pattern = pressedClassPattern();
        if (pattern >= 0)
            m_sqlBuilder->setClassPattern(pattern);
    }
    m_sqlBuilder->setWhereParts(wherePhrase);

    // The list is found from the data control handed in, so it need not be the one for
    // CurrentKind; an unknown control falls back to CurrentKind.
    const int index = data == m_data[1] ? 0 : data == m_data[2] ? 1 : data == m_data[3] ? 2 : CurrentKind;
    FlexGrid* grid = bukkenGrid(index);
    try {
        readBukkenLayout(false);
        const QString sql = inClassWordOrder(m_sqlBuilder->Build(true, false, QString()));
        // Stored before the fill, so the caller gets the statement even when the fill throws.
        recordSource = sql;
        fillBukkenGrid(data, grid, sql);
    } catch (const std::exception& e) {
        // The list stays empty; the window is usable again.
        EmptyBukkenGrid(index);
        // fillBukkenGrid may have thrown with redrawing switched off, which would leave the grid
        // frozen on screen.
        grid->setRedraw(1);
        ctl<QLabel>(QStringLiteral("lblBukkenCnt"))->setText(QStringLiteral("0件"));
        // DBQuery_Search disables the window before it calls this method. The error is handled
        // here and not passed on, so the caller simply carries on after it.
        setEnabled(true);
        showError(e, {.title = QStringLiteral("エラー情報"), .procedure = QStringLiteral("fAgentMastEx.BukkenListGet")});
        return;
    }
    watch.Stoped();
    Logger().DebugOut(QStringLiteral("fAgentMastEx.BukkenListGet: ") + QString::number(watch.ElapsedMilliseconds()) +
                      QStringLiteral("ms"));
    // The fill has unmarked all rows, so the select-all button must not stay pressed from the list
    // before.
    ResetAllSendRibbon();
    if (isVisible())
        raise();
}

// Redrawing is off from here to the end. An exception leaves it off, and the catch in
// BukkenListGet turns it on again, so another caller would have to do the same.
void fAgentMastEx::fillBukkenGrid(ldb::DataSource* data, FlexGrid* grid, const QString& sql) {
    grid->setRedraw(0);
    data->setRecordSource(sql);
    data->refresh();
    const ldb::Recordset rs = data->recordset();
    // A recordset that is not open counts as no rows and takes the same path as an empty result.
    const qint64 count = rs.isOpen() ? rs.recordCount() : 0;
    if (count == 0) {
        // ClearGrids(1) runs only when the emptied list is the one of the current kind; filling
        // another list leaves it alone.
        if (grid == bukkenGrid(CurrentKind))
            ClearGrids(1);
        EmptyBukkenGrid(grid == bukkenGrid(0) ? 0 : grid == bukkenGrid(1) ? 1 : 2);
    } else if (grid->dataSource() != data) {
        // A grid already bound to this control is left as it is; binding is needed only the first
        // time or after EmptyBukkenGrid has detached it.
        grid->setDataSource(data);
    }
    ctl<QLabel>(QStringLiteral("lblBukkenCnt"))->setText(QString::number(count) + QStringLiteral("件"));

    // Read after the binding, so it is the new row count with the header included: 5 records give
    // 6 rows, with data in rows 1 to 5.
    const int rows = grid->Rows();
    if (rows > 1) {
        // These are the same two columns that isNumberColumn accepts for opening a property, so
        // the colour shows where a double click works.
        for (const QString& key : {u"物件番号"_qs, u"物件コード"_qs}) {
            const int col = grid->ColIndex(key);
            if (col > 0)
                for (int row = 1; row < rows; ++row)
                    grid->setCellBackColor(row, col, kNumberBack);
        }
    }

    const QString key = BukkenLayoutKey();
    const bool all = m_sqlBuilder->IsClassAll();
    // The saved layout is applied before the 選択 column is put in front, because that column is not
    // part of the query.
    m_gridManager->GridRefresh(key, *grid, all, true, true);
    m_gridManager->GridMaskCol(key, *grid, 3, all, true);
    // Kind and class texts: the codes the list shows as words; a class outside the
    // four named ones is "その他", a kind outside 0 to 2 stays as it is.
    const int classCol = grid->ColIndex(QStringLiteral("物件分類"));
    if (classCol > 0 && rows > 1) {
        QStringList entries;
        for (int code = 0; code <= 3; ++code)
            entries << u'#' + QString::number(code) + u';' + GetBukkenClassName(code);
        // Remembers the unknown codes already listed, so each gets one entry. Rows with classes 0,
        // 5 and 5 give the four fixed entries and a single "#5;その他". Text that is no number gets
        // no entry.
        QSet<QString> others;
        for (int row = 1; row < rows; ++row) {
            const QString text = grid->TextMatrix(row, classCol).trimmed();
            bool ok = false;
            const int code = text.toInt(&ok);
            if (ok && (code < 0 || code > 3) && !others.contains(text)) {
                others.insert(text);
                entries << u'#' + text + u';' + GetBukkenClassName(code);
            }
        }
        grid->setColComboList(classCol, entries.join(u'|'));
    }
    const int kindCol = grid->ColIndex(QStringLiteral("種別"));
    if (kindCol > 0)
        grid->setColComboList(kindCol, QStringLiteral("#0;居住用|#1;事業用|#2;駐車場"));

    // The selection column, first of all columns, every row unmarked. (An emptied list
    // keeps the columns of its last fill, this one among them.)
    int col = grid->ColIndex(kSelect);
    if (col < 1) {
        // The new column goes at the right end and is then moved, so the data columns keep their
        // order. After setColPosition it is column 1, which is why the lines below the move use 1
        // and no longer col.
        col = grid->Cols();
        grid->setCols(col + 1);
        grid->setColKey(col, kSelect);
        grid->setTextMatrix(0, col, kSelect);
    }
    grid->setColDataType(col, FlexGrid::DTBoolean);
    grid->setColFormat(col, QStringLiteral("■;□"));
    grid->setColPosition(col, 1);
    grid->setColWidth(1, 600);
    grid->setColAlignment(1, kCenter);
    grid->setFixedAlignment(1, kCenter);
    // Every fill starts with nothing marked, also when the same rows come back.
    for (int row = 1; row < rows; ++row)
        grid->setTextMatrix(row, 1, QStringLiteral("0"));
    grid->setRedraw(1);
    VbControl::setBackColor(grid, kWhite);
}

// ---- the property search's hand-over and the views ----

void fAgentMastEx::DBQuery_Search(const QString& sql, bool force) {
    // The statement is only a carrier for where, sort and select phrases; what runs is built
    // afresh in BukkenListGet. Without a builder or grid manager nothing happens, and force has no
    // effect.
    Q_UNUSED(force);
    if (!m_sqlBuilder || !m_gridManager)
        return;
    ldb::DataSource* data = m_data[CurrentKind + 1];
    FlexGrid* grid = bukkenGrid(CurrentKind);
    // Read before the fill, which can scroll the grid, and put back afterwards. A value of 0
    // becomes 1, the first column after the fixed one.
    const int left = grid->LeftCol();
    setEnabled(false);
    if (CurrentKind == 1) {
        // Setting the box could fire its Click, and chkZisya_Click would then start this query a
        // second time; the flag makes it return at once.
        m_zisyaSuppress = true;
        ctl<VbCheckBox>(QStringLiteral("chkZisya"))->setValue(AgentZisya != 0 ? 1 : 0);
        m_zisyaSuppress = false;
    }
    QString select, where, sort;
    cSQLUtilities& u = m_sqlBuilder->Utilities();
    const QStringList parts = u.GetUnionPhrase(sql);
    // With no parts all three phrases stay empty, and BukkenListGet falls back to the pressed
    // button's pattern and the order by 物件番号.
    if (!parts.isEmpty()) {
        select = u.GetSelectPhrase(parts.first());
        where = u.GetWherePhrase(parts.first());
        // The ORDER BY of a UNION follows its last part.
        sort = u.GetSortOrderPhrase(parts.first());
        if (sort.isEmpty())
            sort = u.GetSortOrderPhrase(parts.last());
        static const QRegularExpression keyword(QStringLiteral("^\\s*ORDER\\s+BY\\s+"),
                                                QRegularExpression::CaseInsensitiveOption);
        // The keywords are cut off because BukkenListGet expects the bare phrases: "ORDER BY 物件番号
        // DESC" becomes "物件番号 DESC".
        sort.remove(keyword);
        static const QRegularExpression whereKeyword(QStringLiteral("^\\s*WHERE\\s+"),
                                                     QRegularExpression::CaseInsensitiveOption);
        where.remove(whereKeyword);
    }
    // The agent number is left empty on purpose, as a number would replace the where phrase just
    // taken from the statement. A filled select keeps the builder's class pattern.
    BukkenListGet(data, QString(), select, where, sort);
    DBQuery_Change(m_sqlBuilder->ClassGroup());
    grid->setLeftCol(left > 0 ? left : 1);
    setEnabled(true);
}

// Brings the buttons in line with the builder. If setChecked leads to rbnChange_Click, the index
// already equals ClassGroup() there, so no second query starts. A group outside 0 to 2 changes
// colours only.
void fAgentMastEx::DBQuery_Change(int classGroup) {
    colourViewRibbons(classGroup);
    if (classGroup >= 0 && classGroup < 3) {
        auto* ribbon = ctl<QAbstractButton>(QStringLiteral("rbnChange"), classGroup);
        if (!ribbon->isChecked())
            ribbon->setChecked(true);
    }
}

void fAgentMastEx::rbnChange_Click(int index, bool value) {
    // When the view changes, the button that goes up reports false; only the one going down
    // counts.
    if (!value || index < 0 || index > 2)
        return;
    hideOptionPanels();
    colourViewRibbons(index);
    if (!m_loaded || !m_sqlBuilder || TabSwitching)
        return;
    // With no rows and no agent number there is nothing to list. The builder is not touched, but
    // the button stays pressed, and BukkenListGet reads it when an agent is loaded later.
    if (CurrentKind != 1 && bukkenGrid(CurrentKind)->Rows() <= 1 &&
        ctl<VbTextBox>(QStringLiteral("txtGyosyaNo"))->text().trimmed().isEmpty())
        return;
    if (index == m_sqlBuilder->ClassGroup())
        return;
    // Set before the layout is read, because IsClassAll() decides which columns the layout gives
    // back.
    m_sqlBuilder->setClassPattern(kClassPatterns[index]);
    try {
        readBukkenLayout(false);
    } catch (const AppError& e) {
        showError(e, {.title = QStringLiteral("エラー情報"), .procedure = QStringLiteral("fAgentMastEx.rbnChange_Click")});
        return;
    }
    DBQuery_Search(m_sqlBuilder->Build(true, false, QString()), false);
    DBQuery_Change(m_sqlBuilder->ClassGroup());
    ResetAllSendRibbon();
    VbControl::setWindowFocus(this);
}

void fAgentMastEx::chkZisya_Click() {
    if (m_zisyaSuppress || TabSwitching || !m_loaded || !m_sqlBuilder)
        return;
    auto* box = ctl<VbCheckBox>(QStringLiteral("chkZisya"));
    // Disabled until the query is done, so a second click cannot start another one in between.
    box->setEnabled(false);
    // Must be set before DBQuery_Search, which writes the box again from AgentZisya.
    AgentZisya = qint16(box->value() == 1 ? 1 : 0);
    cSQLUtilities& u = m_sqlBuilder->Utilities();
    QString where;
    const QStringList parts = u.GetUnionPhrase(m_sqlBuilder->Build(false, false, QString()));
    if (!parts.isEmpty())
        where = u.GetWherePhrase(parts.first());
    if (where.contains(QStringLiteral("WHERE"), Qt::CaseInsensitive) &&
        where.contains(QStringLiteral("自社=TRUE"), Qt::CaseInsensitive)) {
        // The longer forms go first. "WHERE 自社=TRUE AND 種別=0" becomes "WHERE 種別=0"; were the short
        // form removed first, " AND 種別=0" would be left without its WHERE. Any old condition is
        // taken out even when the box is ticked, so it is never added twice.
        replaceAll(where, QStringLiteral("WHERE 自社=TRUE AND"), QStringLiteral("WHERE"));
        replaceAll(where, QStringLiteral("WHERE 自社=TRUE OR"), QStringLiteral("WHERE"));
        replaceAll(where, QStringLiteral("WHERE 自社=TRUE"), QString());
        replaceAll(where, QStringLiteral("AND 自社=TRUE"), QString());
        replaceAll(where, QStringLiteral("OR 自社=TRUE"), QString());
    }
    if (AgentZisya == 1) {
        where = where.trimmed();
        where += where.contains(QStringLiteral("WHERE"), Qt::CaseInsensitive) ? QStringLiteral(" AND 自社=TRUE")
                                                                               : QStringLiteral(" WHERE 自社=TRUE");
    }
    m_sqlBuilder->setWhereParts(where);
    const int pattern = pressedClassPattern();
    // DBQuery_Search passes a filled source, so BukkenListGet will not look at the buttons; the
    // pressed view has to be set here.
    if (pattern >= 0)
        m_sqlBuilder->setClassPattern(pattern);
    DBQuery_Search(m_sqlBuilder->Build(true, false, QString()), false);
    box->setEnabled(true);
}

// ---- the property search ----

bool fAgentMastEx::HasGyosyaBukken(const QString& gyosyaNo) {
    bool ok = false;
    const qint64 number = gyosyaNo.trimmed().toLongLong(&ok);
    if (!ok)
        return false;
    const QString column = CurrentKind == 2 ? QStringLiteral("オーナーNo") : QStringLiteral("元付業者No");
    ldb::Database db = m_data[0]->database();
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 物件番号 FROM T_取扱物件 WHERE ") + column +
                                             QStringLiteral("=? UNION SELECT 物件番号 FROM T_不要物件 WHERE ") + column +
                                             QStringLiteral("=?"),
                                         ldb::RecordsetKind::Snapshot, 0, {number, number});
    const bool found = !rs.eof();
    rs.close();
    return found;
}

void fAgentMastEx::pbBukkenSrch_Click() {
    // The override cursor is a stack in Qt, so each way out of this method has to restore it
    // exactly once, and before a message is shown.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    hideOptionPanels();
    CloseMailSrch();
    if (GyosyaLayoutChanged == 1)
        SaveGyosyaGridLayout();
    auto* number = ctl<VbTextBox>(QStringLiteral("txtGyosyaNo"));
    if (CurrentKind != 1) {
        bool has = false;
        try {
            has = !number->text().trimmed().isEmpty() && HasGyosyaBukken(number->text());
        } catch (const AppError& e) {
            QApplication::restoreOverrideCursor();
            showError(e, {.title = QStringLiteral("エラー情報"), .procedure = QStringLiteral("fAgentMastEx.pbBukkenSrch_Click")});
            return;
        }
        // No property for the agent, or InputMode 2 with the number box still enabled, ends the
        // click without a message.
        if (!has || (InputMode == 2 && number->isEnabled())) {
            QApplication::restoreOverrideCursor();
            return;
        }
    }
    PropertySearchOpener open = searchOpener();
    if (!open)
        open = [](fAgentMastEx* owner, int agentType, qint64 no, const QString& name, int pattern, int style,
                  bool change, int ownCompany) {
            return IEstSrch::ShowAgentSearch({.Syubetu = 3,
                                              .SearchFilePath = owner->SearchItemsFile(),
                                              .GridManager = owner->gridManager(),
                                              .SQLBuilder = owner->sqlBuilder()},
                                             owner, agentType, no, name, pattern, style, change, ownCompany);
        };
    // Opening the search can run other code that deletes this window; the guarded pointer turns
    // null then, and neither the message nor hide() touches it.
    QPointer<fAgentMastEx> self(this);
    bool opened = false;
    try {
        if (CurrentKind == 1)
            opened = open(this, 2, 0, QString(), m_sqlBuilder->ClassPattern(), 3, false,
                 ctl<VbCheckBox>(QStringLiteral("chkZisya"))->value() == 1 ? 1 : 0);
        else
            opened = open(this, CurrentKind == 0 ? 1 : 3, number->text().trimmed().toLongLong(),
                 ctl<VbTextBox>(QStringLiteral("txtGyosyaName"))->text(), m_sqlBuilder->ClassPattern(), 3, false, 0);
    } catch (const AppError& e) {
        QApplication::restoreOverrideCursor();
        if (self)
            showError(e, {.title = QStringLiteral("エラー情報"), .procedure = QStringLiteral("fAgentMastEx.pbBukkenSrch_Click")});
        return;
    }
    QApplication::restoreOverrideCursor();
    // The search shows this window again when it closes.
    if (self && opened)
        hide();
}

// ---- select-all ----

void fAgentMastEx::RbnAllSend_Click(bool value) {
    auto* ribbon = ctl<QAbstractButton>(QStringLiteral("RbnAllSend"));
    FlexGrid* grid = bukkenGrid(CurrentKind);
    if (grid->Rows() <= 1) {
        if (value) {
            // Releasing the button would fire toggled and call this method again, so its signals
            // are blocked and the caption is set by hand below.
            const QSignalBlocker block(ribbon);
            ribbon->setChecked(false);
        }
        ribbon->setText(QStringLiteral("全選択"));
        return;
    }
    ribbon->setText(value ? QStringLiteral("全解除") : QStringLiteral("全選択"));
    const int col = grid->ColIndex(kSelect);
    if (col < 0)
        return;
    WaitPointer wait;
    for (int row = 1; row < grid->Rows(); ++row)
        grid->setTextMatrix(row, col, value ? QStringLiteral("-1") : QStringLiteral("0"));
}

// ---- column chooser and layout reset ----

void fAgentMastEx::pbChooser_Click() {
    if (!m_sqlBuilder)
        return;
    dColumnChooser chooser(this);
    chooser.setAllowSyubetuAll(true);
    chooser.setSyubetu(3);
    chooser.setClassGroup(m_sqlBuilder->IsClassAll() ? 2 : 0);
    if (!chooser.ShowDlg(QStringLiteral("GB"), QStringLiteral("Bukken")))
        return;
    try {
        // The chooser has just changed the columns, so the layout is read with force before the
        // query is built from it.
        readBukkenLayout(true);
    } catch (const AppError& e) {
        showError(e, {.title = QStringLiteral("エラー情報"), .procedure = QStringLiteral("fAgentMastEx.pbChooser_Click")});
        return;
    }
    DBQuery_Search(m_sqlBuilder->Build(true, false, QString()), false);
}

void fAgentMastEx::ResetBukkenListLayout() {
    hideOptionPanels();
    if (!m_sqlBuilder)
        return;
    // The second button, No, is the default, so Enter alone does not discard the layout.
    if (MsgBox::show(QStringLiteral("物件一覧の列幅、項目位置を全て初期状態に戻します。\r\nよろしいですか？"),
                     MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2, QStringLiteral("物件一覧初期化"),
                     this) != MsgBox::vbYes)
        return;
    WaitPointer wait;
    try {
        const QString key = BukkenLayoutKey();
        m_gridManager->Readfile(key, QStringLiteral("Bukken"), 3, false, false);
        m_gridManager->ResetFile(key, QStringLiteral("Bukken"), 3, false, false);
        readBukkenLayout(true);
    } catch (const AppError& e) {
        // Released first, so the message does not appear under the wait pointer.
        wait.release();
        showError(e, {.title = QStringLiteral("エラー情報"), .procedure = QStringLiteral("fAgentMastEx.pbInitialize_Click")});
        return;
    }
    DBQuery_Search(m_sqlBuilder->Build(true, false, QString()), false);
}

// ---- the placement import ----

void fAgentMastEx::pbPlacement_Click() {
    IAgentPlacement* placement = IAgentPlacement::instance();
    if (placement == nullptr)
        return;
    WaitPointer wait;
    const bool shown = placement->Show(this);
    wait.release();
    // The window is disabled only when the import really opened; AgentPlacement() enables it
    // again.
    if (shown)
        setEnabled(false);
}

// A failure in the agent list is reported but does not stop the rest: the property list is still
// reloaded and the window enabled, or it would stay locked after pbPlacement_Click.
void fAgentMastEx::AgentPlacement() {
    try {
        // The per-agent property counts may have changed.
        DBQuery_Search_G(GyosyaListQuery, GyosyaSortItems, GyosyaSortOrder);
        if (OpenMode == 0)
            GyosyaList_Get(GyosyaListQuery);
    } catch (const AppError& e) {
        showError(e, {.title = QStringLiteral("エラー情報"), .procedure = QStringLiteral("fAgentMastEx.AgentPlacement")});
    }
    if (m_sqlBuilder &&
        (CurrentKind == 1 || !ctl<VbTextBox>(QStringLiteral("txtGyosyaNo"))->text().trimmed().isEmpty()))
        DBQuery_Search(m_sqlBuilder->Build(true, false, QString()), false);
    setEnabled(true);
}
