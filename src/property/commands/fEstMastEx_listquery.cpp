// fEstMastEx: the property list query and its class filter. BukkenListQuery prepares
// the window's builder from the kind's layout and sort and runs the list through
// DBQuery_Search, which the search window, the building register and the REINS import
// call back as well. The window's first run takes the per-user load reduction (row
// limit per select, no ORDER BY, no summary) of SysEnv.ini [LoadReducuion].

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

#include "core/config/ListSortSetting.h"
#include "core/config/SettingsFile.h"
#include "core/log/cLogger2.h"
#include "core/log/cStopWatch.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Recordset.h"
#include "core/syslib/SysLib_windows.h"
#include "core/log/ErrorInfo.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "maintenance/mDbUtilities.h"
#include "property/register/fEstMastEx.h"
#include "property/search/cSQLEstBuilder.h"
#include "property/search/fEstSrchEx.h"
#include "property/search/fFindList.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cGridManager.h"
#include "ui/WaitPointer.h"

namespace {

// These values hold blue in the high byte and red in the low one, so 0x9CFAFC is the web colour
// #FCFA9C with its byte pairs reversed.
constexpr unsigned int kClassCurrent = 0x9CFAFC; // #FCFA9C
constexpr unsigned int kClassOther = 0xE0E0E0;   // #E0E0E0
constexpr unsigned int kInBuilding = 0xFFFF80;   // #80FFFF
constexpr unsigned int kNoBuilding = 0xE0E0E0;   // #E0E0E0
const QString kSection = QStringLiteral("Bukken");

// Shared by all windows of the process; pbChange_Click sets it once its list has run.
int g_lastClassFilter = 0;

// Any colour but kClassCurrent gets the grey style. The style texts repeat the constants, so a
// colour has to be changed in both places.
void paintClassButton(QWidget* b, unsigned int bgr) {
    if (b == nullptr)
        return;
    VbControl::setBackColor(b, bgr);
    b->setStyleSheet(bgr == kClassCurrent ? QStringLiteral("background-color: #FCFA9C;")
                                          : QStringLiteral("background-color: #E0E0E0;"));
}

int groupOfButton(int index) { return index == 1 || index == 2 ? index : 0; }

} // namespace

// The status bar's double-click and pointer (fEstMastEx_summary.cpp).
void fEstMastExWatchStatusBar(fEstMastEx* w);

int fEstMastEx::LastClassFilter() { return g_lastClassFilter; }

// The flag makes repeated calls harmless; without it a second call would connect the lambdas again
// and one click would run its handler twice.
void fEstMastEx::connectListButtons() {
    if (m_listButtonsConnected)
        return;
    m_listButtonsConnected = true;
    for (int i = 0; i < 3; ++i)
        if (auto* b = ctl<QPushButton>(u"pbChange"_qs, i))
            connect(b, &QPushButton::clicked, this, [this, i] { pbChange_Click(i); });
    if (auto* b = ctl<QPushButton>(u"pbReset"_qs))
        connect(b, &QPushButton::clicked, this, [this] { pbReset_Click(); });
    if (auto* b = ctl<QPushButton>(u"pbSearch"_qs))
        connect(b, &QPushButton::clicked, this, [this] { pbSearch_Click(); });
    if (auto* b = ctl<QPushButton>(u"pbQuick"_qs))
        connect(b, &QPushButton::clicked, this, [this] { pbQuick_Click(); });
    if (auto* b = ctl<QPushButton>(u"pbOperator"_qs, 13))
        b->setToolTip(QStringLiteral("一覧表を初期の状態に戻します。"));
    fEstMastExWatchStatusBar(this);
}

// ---- preparing the list query ----

void fEstMastEx::BukkenListQuery(int classPattern, bool clearConditions, bool force, bool refreshSummary) {
    if (!m_sqlBuilder || !m_gridManager)
        return;
    // Without clearConditions the builder keeps its WHERE part, so that a change of class narrows
    // or widens the current search instead of dropping it.
    if (clearConditions)
        m_sqlBuilder->setWhereParts(QString());
    // The kind's own sort, also when it is empty (the builder then sorts by 物件番号, and
    // an empty order word is written as the ascending one it means).
    const ListSortSetting& sort = MastSort[std::size_t(std::clamp(m_syubetu, 0, 3))];
    m_sqlBuilder->setSortParts(sort.SortItem);
    m_sqlBuilder->setOrderParts(sort.SortMode.trimmed().isEmpty() ? QStringLiteral("ASC") : sort.SortMode);
    // Kind and class pattern go in before RebuildSelectList, which asks the builder whether all
    // classes are shown and which column sorts.
    m_sqlBuilder->setSyubetu(m_syubetu);
    m_sqlBuilder->setClassPattern(classPattern);
    RebuildSelectList();
    DBQuery_Search(m_sqlBuilder->Build(true, false, QString()), force, refreshSummary);
    DBQuery_Change(m_sqlBuilder->ClassGroup());
}

// Hidden sort columns are included first, then the column list is fetched. An empty list leaves
// the builder's former select part in place. Both the builder and the grid manager must exist.
void fEstMastEx::RebuildSelectList() {
    const QString key = listLayoutKey();
    m_gridManager->IncludeHiddenSortColumns(key, m_sqlBuilder->IsClassAll(), m_sqlBuilder->SortParts());
    const QString columns = m_gridManager->GetColumns(key, m_sqlBuilder->IsClassAll(), true);
    if (!columns.isEmpty())
        m_sqlBuilder->setSelectParts(columns);
}

// Runs the builder's present query with force set, which reaches GridRefresh; the header sort uses
// it after changing the sort. The summary is left as it is.
void fEstMastEx::DBQuery_SearchForced() {
    if (m_masterCallType != 0 || !m_sqlBuilder)
        return;
    DBQuery_Search(m_sqlBuilder->Build(true, false, QString()), true, false);
}

void fEstMastEx::DBQuery_Search() {
    if (m_masterCallType != 0 || !m_sqlBuilder)
        return;
    DBQuery_Search(m_sqlBuilder->Build(true, false, QString()), false, false);
}

void fEstMastEx::DBQuery_Search(const QString& sql, bool force) {
    DBQuery_Search(sql, force, false);
}

// ---- running the list ----

qint32 fEstMastEx::DBQuery_Search(const QString& sql, bool force, bool refreshSummary) {
    // Without a data source or grid nothing runs and the count is 0.
    if (!m_data || !m_grid)
        return 0;
    cStopWatch whole;
    whole.Start();
    // A kind changed in the search window or the building register: the window starts
    // a new property of it.
    if (fEstSrchEx* search = fEstSrchEx::loaded(); search != nullptr && search->SyubetuChanged) {
        // Cleared before the kind is taken, so that the next run does not take it again and start
        // yet another new property.
        search->SyubetuChanged = false;
        TakeListKind(search->Syubetu());
    }
    // With a changed kind both marks are cleared, so ReturnFromBuilding is skipped below. With a
    // negative m_touKind, m_fromTou stays set and the return is handled once the grid is filled.
    if (m_fromTou && m_touKind >= 0) {
        const int kind = m_touKind;
        m_touKind = -1;
        m_fromTou = false;
        TakeListKind(kind);
    }
    cStopWatch load;
    load.Start();
    // Kept so that the horizontal position can be set again after the grid is bound to the new
    // data.
    const int leftCol = m_grid->LeftCol();
    // FirstListDone is set only at the end of a run that succeeds, so a list that failed is
    // followed by another try with the reduced load.
    const bool firstList = m_masterCallType == 0 && !FirstListDone;
    qint32 count = 0;
    setEnabled(false);
    m_grid->setUpdatesEnabled(false);
    try {
        QString text = sql;
        if (firstList) {
            // Every "SELECT " in the text is replaced, so each part of a union gets its own limit:
            // with 100, "SELECT a UNION SELECT b" becomes "SELECT TOP 100 a UNION SELECT TOP 100
            // b". Only the copy changes; the builder keeps its full query.
            if (AllowLoadLimitSelect == 1 && LoadLimitSelectCount > 0)
                text.replace(QStringLiteral("SELECT "),
                             QStringLiteral("SELECT TOP ") + QString::number(LoadLimitSelectCount) + u' ',
                             Qt::CaseSensitive);
            if (AllowLoadDisableSort == 1 && m_sqlBuilder)
                text = m_sqlBuilder->Utilities().RemoveSortOrder(text);
        }
        m_data->setRecordSource(text);
        m_data->refresh();
        m_grid->setDataSource(m_data.get());
        ldb::Recordset rs = m_data->recordset();
        count = rs.isSet() ? qint32(rs.recordCount()) : 0;
        // An unsorted first list is walked to its end once and back.
        if (firstList && AllowLoadDisableSort == 1 && count > 0) {
            rs.moveLast();
            rs.moveFirst();
        }
        ctl<QLabel>(u"pnCount"_qs)->setText(QString::number(count) + QStringLiteral("件"));
        ListQueried = true;
        load.Stoped();
        Logger().DebugOut(QStringLiteral("fEstMastEx.DBQuery_Search.Data1: ") + QString::number(load.ElapsedMilliseconds())
                          + QStringLiteral("ms"));
        m_grid->setLeftCol(leftCol);
        if (m_gridManager && m_sqlBuilder) {
            const QString key = listLayoutKey();
            m_gridManager->GridRefresh(key, *m_grid, m_sqlBuilder->IsClassAll(), force, false);
            m_gridManager->GridMaskCol(key, *m_grid, m_syubetu, m_sqlBuilder->IsClassAll(), true);
        }
        // Comes after the binding because ReturnFromBuilding looks for its property among the
        // grid's rows.
        if (m_fromTou) {
            m_fromTou = false;
            ReturnFromBuilding();
        }
        m_grid->setUpdatesEnabled(true);
        if (refreshSummary) {
            // Emptied first, so that a skipped summary leaves blanks rather than the figures of
            // the last list.
            for (const char16_t* k : {u"COUNT", u"HPCOUNT", u"PORTALCOUNT"})
                if (auto* panel = statusBar()->findChild<QLabel*>(QString::fromUtf16(k)))
                    panel->setText(QString());
            // AllowDisableSummary must be 1 for a skip at all. Then a DisableSummary of 1 skips
            // every time, and 0 skips only until the first list is done, which is why
            // FirstListDone is set after this test.
            const bool skip = AllowDisableSummary == 1 && (DisableSummary == 1 || (DisableSummary == 0 && !FirstListDone));
            if (!skip)
                DBQuery_Summary();
        }
        FirstListDone = true;
        whole.Stoped();
        Logger().InfoOut(QStringLiteral("fEstMastEx.DBQuery_Search: ") + QString::number(whole.ElapsedMilliseconds())
                         + QStringLiteral("ms"));
    } catch (const AppError& e) {
        // Drawing and binding come back at once; the user re-runs the list with 再表示.
        m_grid->setUpdatesEnabled(true);
        setEnabled(true);
        QString prompt;
        // This error gets a message of its own that points to the redisplay button; others show
        // number and description.
        if (e.number() == ldb::dberr::ObjectNotFound)
            prompt = QStringLiteral("他のユーザーが編集しているため一覧を更新できません。\r\n再表示ボタンをクリックしてください。");
        else
            prompt = QStringLiteral("エラー番号：") + QString::number(e.number()) + QStringLiteral("\r\nエラー詳細：")
                     + e.description();
        MsgBox::show(prompt, MsgBox::vbOKOnly | MsgBox::vbExclamation, QString(), this);
        // Still 0 if the error came before the records were counted, otherwise the count of the
        // new list.
        return count;
    }
    setEnabled(true);
    return count;
}

// m_syubetu is set first since the steps below read it. SyubetuChangeInit gets false so that it
// starts no list of its own: DBQuery_Search calls this in the middle of a run.
void fEstMastEx::TakeListKind(int kind) {
    m_syubetu = kind;
    ctl<VbComboBox>(u"cobSyubetu"_qs)->setListIndex(m_syubetu);
    SyubetuChangeInit(false);
    RegisterState = 1;
    ButtonStateSet(-1, -1);
}

// Only notes the return; the next DBQuery_Search acts on it. A negative changedKind means that the
// kind stayed the same.
void fEstMastEx::BuildingReturn(int changedKind) {
    m_fromTou = true;
    m_touKind = changedKind;
}

// Finds the shown property in the new list, colours the building button by its member count, and
// reads the record again if one is open for editing.
void fEstMastEx::ReturnFromBuilding() {
    const QString shown = ctl<VbTextBox>(u"txtBukkenNo"_qs)->text();
    if (const int col = m_grid->ColIndex(QStringLiteral("物件番号")); col >= 0)
        for (int row = 1; row < m_grid->Rows(); ++row)
            if (m_grid->TextMatrix(row, col).compare(shown, Qt::CaseInsensitive) == 0) {
                // Selecting in the leftmost visible column brings the row into view without asking
                // for a sideways move.
                const int left = m_grid->LeftCol();
                m_grid->ShowCell(row, left);
                m_grid->Select(row, left);
                break;
            }
    ldb::Database db = m_data->database();
    TouNo = 0;
    const qint32 members = mDbUtilities::GetTouNo(GetBukkenNo(), TouNo, db);
    VbControl::setBackColor(ctl<QWidget>(u"pbOperator"_qs, 12), members > 0 ? kInBuilding : kNoBuilding);
    // Rows counts the header, so fewer than 2 means an empty list.
    if (RegisterState != 2 || m_grid->Rows() < 2 || !m_sqlBuilder)
        return;
    const QString base = m_sqlBuilder->Utilities().GetQueryCollection(QStringLiteral("lst0"))
                         + QStringLiteral(" WHERE 物件番号=") + QString::number(GetBukkenNo());
    // The same query runs on _取扱物件 and, if that has no such record, on _不要物件. The first table with
    // the record ends the search; if neither has it, ReadResult keeps its value.
    for (const QString& text : {base, QString(base).replace(QStringLiteral("_取扱物件"), QStringLiteral("_不要物件"))}) {
        ldb::Recordset rs = db.openRecordset(text, ldb::RecordsetKind::ForwardOnly);
        if (rs.eof()) {
            rs.close();
            continue;
        }
        ReadResult = Database_Read(db, rs) ? -1 : 0;
        rs.close();
        break;
    }
}

// ---- class filter ----

void fEstMastEx::DBQuery_Change(int classGroup) {
    // All three turn grey before the current one is painted, so exactly one stands out for a group
    // of 0 to 2.
    for (int i = 0; i < 3; ++i)
        paintClassButton(ctl<QWidget>(u"pbChange"_qs, i), kClassOther);
    paintClassButton(ctl<QWidget>(u"pbChange"_qs, classGroup), kClassCurrent);
}

void fEstMastEx::pbChange_Click(int index) {
    // A click on the group already shown does nothing. Button 1 is group 1, button 2 group 2 and
    // any other group 0.
    if (m_masterCallType != 0 || !m_sqlBuilder || m_sqlBuilder->ClassGroup() == groupOfButton(index))
        return;
    WaitPointer wait;
    for (int i = 0; i < 3; ++i)
        ctl<QWidget>(u"pbChange"_qs, i)->setEnabled(false);
    // The builder takes a pattern, not the button's index: button 1 gives 7, button 2 gives 8,
    // button 0 gives 0. DBQuery_Change later paints from the group that the builder derives.
    const int pattern = index == 1 ? 7 : index == 2 ? 8 : 0;
    BukkenListQuery(pattern, false, true, false);
    g_lastClassFilter = index;
    for (int i = 0; i < 3; ++i)
        ctl<QWidget>(u"pbChange"_qs, i)->setEnabled(true);
}

// ---- 検索リセット ----

void fEstMastEx::pbReset_Click() {
    if (m_masterCallType != 0)
        return;
    WaitPointer wait;
    StoreListPosition(1, false);
    // Clears the conditions and goes back to pattern 0, but the kind's remembered sort still
    // applies because BukkenListQuery takes it from MastSort.
    BukkenListQuery(0, true, true, true);
    RestoreListPosition(1);
    // The next search starts without conditions.
    fEstSrchEx::DeleteSearchItemsFile(searchItemsFile());
}

// ---- saved searches ----

int fEstMastEx::GetSqlSyubetu(const QString& sql) {
    // Takes the first digit found after " 種別", so "... WHERE 種別=2 AND ..." gives 2. The leading
    // space passes over longer names that merely end in 種別. Empty text, no such name or no digit
    // gives kind 0.
    if (sql.isEmpty())
        return 0;
    const qsizetype at = sql.indexOf(QStringLiteral(" 種別"), 0, Qt::CaseSensitive);
    if (at < 0)
        return 0;
    for (qsizetype i = at; i < sql.size(); ++i)
        if (sql[i] >= u'0' && sql[i] <= u'9')
            return sql[i].unicode() - u'0';
    return 0;
}

void fEstMastEx::pbQuick_Click() {
    if (m_masterCallType != 0 || !m_sqlBuilder)
        return;
    const QString items = searchItemsFile();
    QString chosen;
    {
        // The inner block ends the dialog's life before the query starts; the chosen text is
        // copied out first.
        fFindList list(this);
        list.sql.clear();
        list.FileName = items;
        list.SysPath = SystemFolder;
        list.BukkenMode = true;
        list.CallMode = 0;
        list.Show();
        chosen = list.sql;
    }
    if (chosen.isEmpty())
        return;
    const int kind = GetSqlSyubetu(chosen);
    const bool kindChanged = kind != m_syubetu;
    if (kindChanged) {
        // Asked before anything is changed, so any answer but Yes leaves the window, its kind and
        // its list as they were.
        if (CheckModified(RegisterState) == -1
            && MsgBox::show(QStringLiteral("物件情報が変更されています。\r\nこのまま操作を続行すると変更した情報は失われます。\r\n\r\n"
                                           "操作を中止する場合は「いいえ」をクリックしてください。"),
                            MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                            QStringLiteral("変更内容未登録"), this) != MsgBox::vbYes)
            return;
        // Has to come before the builder is filled, as setSyubetu and listLayoutKey below use the
        // new m_syubetu.
        TakeListKind(kind);
    }
    // Read after the dialog has closed, from the same items file that it was given.
    const int pattern = SettingsFile(items).readInteger(QStringLiteral("Items"), QStringLiteral("cobClass"), 0);
    const QStringList parts = m_sqlBuilder->Utilities().GetUnionPhrase(chosen);
    // Only the first select of a union supplies the conditions; the builder writes its own selects
    // around them. A text without parts gives a list without conditions.
    m_sqlBuilder->setWhereParts(parts.isEmpty() ? QString() : m_sqlBuilder->Utilities().GetWherePhrase(parts.first()));
    m_sqlBuilder->setSyubetu(m_syubetu);
    m_sqlBuilder->setClassPattern(pattern);
    const QString key = listLayoutKey();
    m_gridManager->IncludeHiddenSortColumns(key, m_sqlBuilder->IsClassAll(), m_sqlBuilder->SortParts());
    const QString columns = m_gridManager->GetColumns(key, m_sqlBuilder->IsClassAll(), true);
    if (!columns.isEmpty())
        m_sqlBuilder->setSelectParts(columns);
    // The grid refresh is forced only when the kind changed.
    DBQuery_Search(m_sqlBuilder->Build(true, false, QString()), kindChanged, false);
    DBQuery_Change(m_sqlBuilder->ClassGroup());
}

// ---- 検索 ----

void fEstMastEx::pbSearch_Click() {
    if (m_masterCallType != 0 || !m_sqlBuilder || !m_gridManager)
        return;
    // Any result but 0 ends the search here, before the helper windows are unloaded.
    if (OverlapFormClose() != 0)
        return;
    CheckWinUnload();
    TagSupportUnload();
    WaitPointer wait;
    // The search window opens where this one stands.
    SysLib::SaveWindowPos(this, 1);
    fEstSrchEx& search = fEstSrchEx::instance();
    // The search window is one shared instance, so a mark left by an earlier call has to be
    // cleared when the check below does not run.
    search.ControlChanged = false;
    // Changes are looked for in state 1, and in state 2 only while ReadResult is 0. The search
    // window receives the result together with the warning text.
    if (RegisterState == 1 || (RegisterState == 2 && ReadResult == 0)) {
        search.ControlChanged = CheckModified(RegisterState) == -1;
        search.MessagePrompt = QStringLiteral("物件情報が変更されています。\r\nこのまま操作を続行すると変更した情報は失われます。\r\n\r\n"
                                              "操作を中止する場合は「いいえ」をクリックしてください。");
        search.MessageTitle = QStringLiteral("変更内容未登録");
    }
    search.setSyubetu(m_syubetu);
    search.setSearchFilePath(searchItemsFile());
    // Both are lent as plain pointers and stay owned by this window. The search window works on
    // the same builder, so what it sets there also counts for later sorts and class changes here.
    search.setGridManager(m_gridManager.get());
    search.setSQLBuilder(m_sqlBuilder.get());
    try {
        search.ShowShubetuChSearch(this, m_sqlBuilder->ClassPattern(), 0, 3, false);
    } catch (const AppError& e) {
        // The wait pointer is given back before the error box opens. Returning here skips hide, so
        // this window stays on screen when the search window fails to open.
        wait.release();
        showError(e, {.title = QStringLiteral("物件マスタ"), .procedure = QStringLiteral("fEstMastEx.pbSearch_Click")});
        return;
    }
    wait.release();
    hide();
}
