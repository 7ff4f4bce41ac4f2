// fEstMastEx: the list pane's own reactions besides sorting and layouts (those are in
// property/commands/fEstMastEx_grid.cpp): a double click or Shift+Enter opens the row's
// property in the detail panes, the scroll bar shows which property a drag reaches, the
// header shows a down-arrow pointer and status columns are drawn as coloured marks;
// the multi-column sort (pbSort) and the column chooser (pbChooser).

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <functional>

#include "core/config/ConfigSetting.h"
#include "core/config/ListSortSetting.h"
#include "core/log/ErrorInfo.h"
#include "platform/vb/AppError.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "property/register/fEstMastEx.h"
#include "property/search/cSQLEstBuilder.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cGridManager.h"
#include "ui/grid/dColumnChooser.h"
#include "property/search/EstSortChoice.h"
#include "ui/grid/phHtml_grid.h"
#include "ui/WaitPointer.h"

namespace {

// Shown by ListRowOpen with "No" as the default button, so a stray Enter keeps the unsaved
// entries.
const QString kLeaveQuestion = QStringLiteral(
    "物件情報が変更されています。\r\nこのまま操作を続行すると変更した情報は失われます。\r\n\r\n"
    "操作を中止する場合は「いいえ」をクリックしてください。");

// Shift+Enter on the list grid.
class ShiftEnterFilter : public QObject {
public:
    ShiftEnterFilter(QObject* parent, std::function<void()> action) : QObject(parent), m_action(std::move(action)) {}

protected:
    // Both the main Return key and the keypad Enter count, and further modifiers beside Shift do
    // not matter. Returning true ends the key's handling here, so the grid never sees it; other
    // events go on to the base class.
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && (k->modifiers() & Qt::ShiftModifier)) {
                m_action();
                return true;
            }
        }
        return QObject::eventFilter(watched, e);
    }

private:
    std::function<void()> m_action;
};

} // namespace

// Loads the property of one grid row into the detail panes. Row 0 is the header, so valid rows run
// from 1 to Rows() - 1. ReadResult carries the outcome: 0 when the row was read, -1 when nothing
// usable is loaded.
void fEstMastEx::ListRowOpen(int row) {
    if (m_masterCallType != 0 || m_grid == nullptr || !m_data || !m_sqlBuilder || m_grid->Rows() < 2 || row <= 0
        || row >= m_grid->Rows())
        return;
    const int keyCol = m_grid->ColIndex(QStringLiteral("物件番号"));
    if (keyCol < 0)
        return;
    // A cell that is empty or not a whole number leaves listed false, and the call ends before any
    // state of the window has changed.
    bool listed = false;
    const qint32 bukkenNo = m_grid->TextMatrix(row, keyCol).toInt(&listed);
    if (!listed)
        return;
    // Leaving changed fields asks first; the copy state takes the row without asking.
    if ((RegisterState == 1 || (RegisterState == 2 && ReadResult == 0)) && CheckModified(RegisterState) == -1
        && MsgBox::show(kLeaveQuestion, MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                        QStringLiteral("変更内容未登録"), this)
               != MsgBox::vbYes) {
        // The user chose to stay, so the panes remain as they are and the list is handed the
        // number they still hold, not the row that was clicked.
        ListRowFind(GetBukkenNo(), false);
        return;
    }
    RecordEntryMode = RegisterState == 3 ? 3 : 2;

    // The row's class names the base query; a list without the class column tries both.
    QList<int> groups = {0, 1};
    const int classCol = m_grid->ColIndex(QStringLiteral("物件分類"));
    // Anything but 0 counts as group 1: "0" or an unreadable text gives 0, "2" gives 1. With the
    // class known, a single query is enough.
    if (classCol >= 0)
        groups = {m_grid->TextMatrix(row, classCol).toInt() == 0 ? 0 : 1};
    // Set before the search so that a number found in neither table ends in the same branch below
    // as a failed read.
    ReadResult = -1;
    try {
        ldb::Database db = m_data->database();
        for (int group : groups) {
            const QString base = m_sqlBuilder->Utilities().GetQueryCollection(QStringLiteral("lst") + QString::number(group));
            const QString table = group == 0 ? QStringLiteral("T_取扱物件") : QStringLiteral("T_不要物件");
            ldb::Recordset rs = db.openRecordset(base + QStringLiteral(" WHERE ") + table + QStringLiteral(".物件番号=?"),
                                                 ldb::RecordsetKind::ForwardOnly, 0, {bukkenNo});
            // Without the class column, a number that exists in T_不要物件 alone finds nothing in pass
            // 0 and is read in pass 1.
            if (rs.eof()) {
                rs.close();
                continue;
            }
            // The old fields are cleared once a row is in hand, so a number that is not found does
            // not reach this clearing.
            ClearFields();
            // Database_Read returns true on failure, hence the reversed values. It reports its own
            // AppError, and the loop ends here either way, without trying the other table.
            ReadResult = Database_Read(db, rs) ? -1 : 0;
            rs.close();
            break;
        }
    } catch (const AppError& e) {
        showError(e, {.title = QStringLiteral("物件情報読込み"), .procedure = QStringLiteral("fEstMastEx.VSFlexGrid1_DblClick")});
        // Needed because closing the recordset can throw after ReadResult was already set to 0.
        ReadResult = -1;
    }
    if (ReadResult == -1) {
        // Gone meanwhile or unreadable: the list is brought up to date and a new property begins.
        ListRefresh();
        RegisterState = 1;
        ButtonStateSet(0, -1);
        return;
    }
    // State 3 survives the load, so the values just read stay a copy; from other states the window
    // goes to 2, an existing property.
    if (RegisterState != 3)
        RegisterState = 2;
    ButtonStateSet(0, 0);
    CheckGridUndoClear();
}

// Builds a text such as "12行目 : 345 [ name ]". An empty result means the row is no data row, and
// the scroll bar handler then shows no tip.
QString fEstMastEx::ListScrollTip(int row) const {
    if (m_grid == nullptr || row <= 0 || row >= m_grid->Rows())
        return {};
    int keyCol = m_grid->ColIndex(QStringLiteral("物件番号"));
    const int codeCol = m_grid->ColIndex(QStringLiteral("物件コード"));
    // The code replaces the number if the setting asks for it and the list has that column;
    // otherwise the number stays.
    if (ConfigSetting.BCodeMode == 1 && codeCol >= 0)
        keyCol = codeCol;
    QString tip = QString::number(row) + QStringLiteral("行目 : ");
    if (keyCol >= 0)
        tip += m_grid->TextMatrix(row, keyCol);
    const int nameCol = m_grid->ColIndex(QStringLiteral("物件名"));
    if (nameCol >= 0) {
        const QString name = m_grid->TextMatrix(row, nameCol);
        if (!name.isEmpty())
            tip += QStringLiteral(" [ ") + name + QStringLiteral(" ]");
    }
    return tip;
}

void fEstMastEx::ListMultiSort() {
    if (m_masterCallType != 0 || !m_gridManager || !m_sqlBuilder)
        return;
    // The chosen order comes back through the builder, so SortParts and OrderParts must be read
    // after this call.
    ChooseEstSortOrder(this, m_gridManager.get(), std::clamp(m_syubetu, 0, 2), *m_sqlBuilder);
    // A reference, so the assignments below write straight into MastSort. The slot may be 3, while
    // the sort choice above gets at most 2.
    ListSortSetting& memory = MastSort[std::size_t(std::clamp(m_syubetu, 0, 3))];
    memory.SortItem = m_sqlBuilder->SortParts();
    memory.SortMode = m_sqlBuilder->OrderParts();
    RebuildSelectList();
    const bool keep = ConfigSetting.SortCursorPos;
    // The position has to be taken before the new query replaces the rows, and is restored once
    // the query has run.
    if (keep)
        StoreListPosition(1, true);
    DBQuery_SearchForced();
    if (keep)
        RestoreListPosition(1);
}

void fEstMastEx::ListColumnChoose() {
    if (m_masterCallType != 0 || !m_gridManager || !m_sqlBuilder)
        return;
    const ConfigSettingType& cfg = ConfigSetting;
    dColumnChooser dlg(this);
    dlg.setSyubetu(std::clamp(m_syubetu, 0, 2));
    dlg.setClassGroup(m_sqlBuilder->IsClassAll() ? 2 : 0);
    dlg.setAllowSyubetuAll(true);
    dlg.setWalkMode(cfg.WalkMode);
    dlg.setCaptions(cfg.TrainNm, cfg.StationNm, cfg.BukkenFree1Name, cfg.BukkenFree2Name, cfg.BukkenFree3Name);
    // Leaving here keeps the loaded layouts and the current list as they are.
    if (!dlg.ShowDlg(QStringLiteral("B"), QStringLiteral("Bukken")))
        return;
    WaitPointer wait;
    // Every kind's layout may have changed (the dialog offers 全て).
    for (int kind = 0; kind <= 2; ++kind)
        m_gridManager->Readfile(m_gridManager->BuildKey(QStringLiteral("B"), kind), QStringLiteral("Bukken"), kind, true,
                                false);
    // The select list is rebuilt before the query, because the layouts just read can name other
    // columns.
    RebuildSelectList();
    DBQuery_SearchForced();
}

void fEstMastEx::connectListPane() {
    if (auto* sort = ctl<QAbstractButton>(QStringLiteral("pbSort")))
        connect(sort, &QAbstractButton::clicked, this, [this] { ListMultiSort(); });
    if (auto* chooser = ctl<QAbstractButton>(QStringLiteral("pbChooser")))
        connect(chooser, &QAbstractButton::clicked, this, [this] { ListColumnChoose(); });
    // MouseRow is above 0 on data rows, so a double click on the header opens nothing.
    connect(m_grid, &FlexGrid::DblClick, this, [this] {
        if (m_grid->MouseRow() > 0)
            ListRowOpen(m_grid->Row());
    });
    // Shift+Enter opens the current row only while the pointer rests over a data row.
    m_grid->installEventFilter(new ShiftEnterFilter(m_grid, [this] {
        if (m_grid->MouseRow() > 0)
            ListRowOpen(m_grid->Row());
    }));
    m_grid->setSortPointer(true);
    connect(m_grid->verticalScrollBar(), &QScrollBar::sliderMoved, this, [this](int value) {
        // The slider counts from 0 and grid rows from 1 below the header: value 4 gives row 5.
        // sliderMoved comes from a user's drag, so scrolling by code shows no tip.
        const QString tip = ListScrollTip(value + 1);
        if (!tip.isEmpty())
            QToolTip::showText(QCursor::pos(), tip, m_grid);
    });
    m_grid->setOwnerDraw(true);
    connect(m_grid, &FlexGrid::DrawCell, this, [this](QPainter* painter, int row, int col, const QRect& rect) {
        phHtml::DrawStatusCell(*m_grid, *painter, row, col, rect);
    });
}
