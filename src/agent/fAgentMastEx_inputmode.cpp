// fAgentMastEx: the input mode (new agent or modification of the shown one) and the
// editable state of the input fields; opening an agent from the agent list; the
// property list's refresh after a property window saved (Check_Est_Status) with the
// 選択 marks kept, and the status lookup of one property. The ribbons RbnInpMode(0)
// and RbnInpMode(1) form one exclusive group; pressing one (by the user or by code)
// runs RbnInpMode_Click.

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QFont>
#include <QLabel>
#include <QPalette>

#include "agent/GyosyaListState.h"
#include "agent/fAgentMastEx.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/OpenIfNone.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/DataSource.h"
#include "platform/db/Recordset.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "property/search/IEstSrch.h"
#include "property/search/cSQLEstBuilder.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Switches the agent window between entering a new agent and modifying a stored one, and keeps the
// fields and the property list in step. A pressed ribbon sets InputMode, and ApplyInputMode
// combines it with the text in txtGyosyaNo to reach one of three states: blank entry, an opened
// agent, or a look-up by number or telephone. Opening an agent from the list therefore fills the
// number box and loads the record before it presses the ribbon. TabSwitching and FocusSwitchLock
// are shared flags, raised while code changes the fields or moves the focus. The property refresh
// saves the marks, reloads the grid and then sets the marks again.
constexpr unsigned kEditable = 0x00C0FFFFu;  // light yellow
constexpr unsigned kLocked = 0x00E0E0E0u;    // light grey

// Colour and enabled state change together, so code elsewhere can test isEnabled() to learn
// whether a field is open, as the Enter rule of txtMemo does with txtYubin(1).
void paint(QWidget* w, bool editable) {
    w->setAutoFillBackground(true);
    VbControl::setBackColor(w, editable ? kEditable : kLocked);
    w->setEnabled(editable);
}

// The 選択 cells hold the Jet Boolean texts.
bool marked(const QString& cell) {
    return cell == u"-1" || cell.compare(u"True", Qt::CaseInsensitive) == 0;
}

} // namespace

// ---- the ribbons ----

void fAgentMastEx::PressInpMode(int index) {
    // Checking a ribbon that is already checked changes nothing and so raises no signal; the
    // handler is then called directly. In the other case the change of state runs it, and a direct
    // call as well would apply the mode twice.
    auto* ribbon = ctl<QAbstractButton>(QStringLiteral("RbnInpMode"), index);
    if (ribbon->isChecked())
        RbnInpMode_Click(index, true);
    else
        ribbon->setChecked(true);
}

void fAgentMastEx::RbnInpMode_Click(int index, bool value) {
    // A ribbon reported with value false is the one being released, so a switch between the two is
    // handled once, for the ribbon that was pressed.
    if (!value || (index != 0 && index != 1))
        return;
    for (const QString& name : {u"ssfMail"_qs, u"ssfFax"_qs, u"VsGyosyaTelList"_qs})
        ctl<QWidget>(name)->hide();
    // ApplyInputMode may move the focus to txtGyosyaName, whose GotFocus handler would press
    // rbnSelect(0); the lock makes that handler return at once.
    FocusSwitchLock = true;
    // A tab switch that presses the ribbon keeps its own busy flag.
    const bool switching = TabSwitching;
    TabSwitching = true;
    CloseMailSrch();
    for (int i = 0; i < 2; ++i) {
        auto* ribbon = ctl<QAbstractButton>(QStringLiteral("RbnInpMode"), i);
        QPalette p = ribbon->palette();
        p.setColor(QPalette::ButtonText, i == index ? QColor(0, 0, 255) : QColor(0, 0, 0));
        ribbon->setPalette(p);
        QFont f = ribbon->font();
        f.setPointSize(i == index ? 12 : 11);
        ribbon->setFont(f);
    }
    // Index 0 gives mode 1 (new) and index 1 gives mode 2 (modify). It must be set before
    // ApplyInputMode, which reads it.
    InputMode = qint16(index + 1);
    ApplyInputMode();
    SelectedMailGOID.clear();
    TabSwitching = switching;
    FocusSwitchLock = false;
}

// ---- the mode applied to the fields ----

QList<QWidget*> fAgentMastEx::homePaneBoxes() const {
    QList<QWidget*> boxes;
    for (const QString& name : {u"txtYubin(1)"_qs, u"txtAddress(1)"_qs, u"txtTel(1)"_qs, u"txtFax(1)"_qs,
                                u"txtKeitai(1)"_qs, u"txtEmail(1)"_qs, u"txtFree"_qs, u"txtKazoku"_qs})
        boxes << ctl<QWidget>(name);
    return boxes;
}

// Mode 0 opens the fields and any other value locks them. Boxes are found by walking the window's
// children, so a newly added one follows the mode unless it is excepted here. The result depends
// on CurrentKind, and txtGyosyaNo is treated like the other boxes, so callers set its state
// afterwards.
void fAgentMastEx::SetFieldsEditable(int mode) {
    const bool editable = mode == 0;
    const QList<QWidget*> home = homePaneBoxes();
    for (VbTextBox* box : findChildren<VbTextBox*>()) {
        if (qobject_cast<VbComboBox*>(box->parentWidget()) != nullptr)
            continue;  // a combo's own edit box goes with its combo
        const QString name = box->objectName();
        // These two keep whatever colour and enabled state they had.
        if (name == u"txtMailDate" || name == u"txtFaxDate")
            continue;
        if (name == u"txtSearch") {
            box->setEnabled(true);
            continue;
        }
        // An owner's private data is open on the owner tab only.
        paint(box, editable && (!home.contains(box) || CurrentKind == 2));
    }
    // Every drop-down and check box of the window follows the mode (a grid's cell
    // editors come and go with their edit and are left alone).
    const auto inGrid = [](const QWidget* w) {
        for (const QWidget* p = w->parentWidget(); p != nullptr; p = p->parentWidget())
            if (qobject_cast<const FlexGrid*>(p) != nullptr)
                return true;
        return false;
    };
    for (VbComboBox* combo : findChildren<VbComboBox*>())
        if (!inGrid(combo))
            paint(combo, editable);
    for (QCheckBox* check : findChildren<QCheckBox*>())
        if (!inGrid(check))
            check->setEnabled(editable);
    for (const QString& name : {u"pbYubinSrch(0)"_qs, u"pbYubinSrch(1)"_qs, u"pbComd(2)"_qs, u"pbReturn"_qs, u"pbWeb"_qs})
        ctl<QWidget>(name)->setEnabled(editable);
}

// pbComd(0) starts disabled and is enabled again just for modification with a number present. An
// InputMode other than 1 or 2 leaves the fields as they are.
void fAgentMastEx::ApplyInputMode() {
    ctl<QWidget>(QStringLiteral("pbComd"), 0)->setEnabled(false);
    auto* number = ctl<VbTextBox>(QStringLiteral("txtGyosyaNo"));
    const QStringList agentCommands = {u"pbMailGyousya(0)"_qs, u"pbMailGyousya(1)"_qs, u"pbKouza"_qs, u"pbDocument"_qs};
    // With a nonzero OpenMode these buttons are left untouched.
    auto setCommands = [&](bool on) {
        if (OpenMode != 0)
            return;
        for (const QString& name : agentCommands)
            ctl<QWidget>(name)->setEnabled(on);
    };
    auto focus = [this](const QString& name) {
        QWidget* w = ctl<QWidget>(name);
        if (OpenMode == 0 && w->isEnabled() && w->isVisible())
            w->setFocus();
    };
    if (InputMode == 1) {
        SetFieldsEditable(0);
        ClearGyosyaFields();
        // SetFieldsEditable(0) has just opened the number box too, so this lock has to follow it.
        paint(number, false);
        setCommands(false);
        if (OpenMode == 0)
            setStatusPanelText(2, QString());
        focus(QStringLiteral("txtGyosyaName"));
    } else if (InputMode == 2) {
        // Whoever presses the modify ribbon for a known agent must have filled the number box
        // first; blanks alone count as empty and lead to the look-up state.
        if (!number->text().trimmed().isEmpty()) {
            SetFieldsEditable(0);
            paint(number, false);
            ctl<QWidget>(QStringLiteral("pbComd"), 0)->setEnabled(true);
            setCommands(true);
            focus(QStringLiteral("txtGyosyaName"));
        } else {
            // Looking an agent up: by number or by telephone.
            SetFieldsEditable(1);
            paint(number, true);
            // The general lock above closed this box as well, so it is reopened after it.
            paint(ctl<QWidget>(QStringLiteral("txtTel"), 0), true);
            setCommands(false);
            focus(QStringLiteral("txtGyosyaNo"));
        }
    }
    UpdateDocumentButton();
}

// Opens the fields that the look-up state had locked, without clearing them, moving the focus or
// touching pbComd(0) and the agent buttons.
void fAgentMastEx::UnlockLoadedAgent() {
    if (InputMode != 2)
        return;
    SetFieldsEditable(0);
    paint(ctl<QWidget>(QStringLiteral("txtGyosyaNo")), false);
}

// Empties the text boxes, txtGyosyaNo and txtSearch included. TabSwitching is raised while the
// change signals fire and then put back to its earlier value, so a caller that had already raised
// it stays protected.
void fAgentMastEx::ClearGyosyaFields() {
    const bool switching = TabSwitching;
    TabSwitching = true;
    for (VbTextBox* box : findChildren<VbTextBox*>())
        if (qobject_cast<VbComboBox*>(box->parentWidget()) == nullptr)
            box->setText(QString());
    for (VbComboBox* combo : findChildren<VbComboBox*>()) {
        // A combo without free text falls back to its first entry, or to -1 (no selection) when
        // its list is empty.
        if (combo->isEditable())
            combo->setText(QString());
        else
            combo->setListIndex(combo->listCount() > 0 ? 0 : -1);
    }
    SetSyubetuChecks(0);
    for (const QString& name : {u"chkZisya"_qs, u"ChkEasy"_qs})
        ctl<VbCheckBox>(name)->setValue(0);
    TabSwitching = switching;
    // On the remaining tab, kind 1, the property list is read without an agent number (see
    // Check_Est_Status), so clearing the agent leaves it standing.
    if (CurrentKind == 0 || CurrentKind == 2) {
        ClearBukkenList();
        ctl<QLabel>(QStringLiteral("lblGBukken"))->clear();
    }
    const QColor face = QPalette().color(QPalette::Button);
    VbControl::setBackColor(ctl<QWidget>(QStringLiteral("pbKouza")), VbControl::bgr(face.red(), face.green(), face.blue()));
}

// ---- opening an agent from the list ----

void fAgentMastEx::VSFlexGrid1_DblClick(int row, int col) {
    FlexGrid* list = m_gyosyaGrid;
    // Row 0 is the heading, so a grid with one row holds no agent.
    if (list->Rows() <= 1 || row < 1 || col < 1 || row >= list->Rows())
        return;
    CloseMailSrch();
    IEstSrch::DeleteSearchItemsFile(SearchItemsFile());
    try {
        openListedAgent(row);
    } catch (const AppError& e) {
        showError(e, {.title = QStringLiteral("業者マスタ"), .procedure = QStringLiteral("fAgentMastEx.VSFlexGrid1_DblClick")});
    }
}

void fAgentMastEx::openListedAgent(int row) {
    FlexGrid* list = m_gyosyaGrid;
    const int noCol = list->ColIndex(QStringLiteral("業者No"));
    const QString cell = noCol < 0 ? QString() : list->TextMatrix(row, noCol).trimmed();
    // This must precede the ribbon press below: with an empty box ApplyInputMode would choose the
    // look-up state and lock the fields.
    ctl<VbTextBox>(QStringLiteral("txtGyosyaNo"))->setText(cell);
    CurrentGyosyaNo() = cell;
    // Without a usable number the query runs with -1, the same value LookupGyosyaNo uses for a
    // number that matches no agent.
    qint32 number = -1;
    if (!shownGyosyaNo(number))
        number = -1;
    m_data[0]->setRecordSource(QStringLiteral("SELECT * FROM 業者マスタ WHERE 業者No=") + QString::number(number));
    m_data[0]->refresh();
    LoadGyosya();

    // Modify mode does not clear the fields, so the values LoadGyosya has just filled in survive
    // the press.
    auto* modify = ctl<QAbstractButton>(QStringLiteral("RbnInpMode"), 1);
    if (modify->isChecked())
        RbnInpMode_Click(1, true);
    else
        modify->setChecked(true);

    DBQuery_Search_G(GyosyaListQuery, GyosyaSortItems, GyosyaSortOrder);
    ReloadMail();
    setStatusPanelText(2, GetSendDateText(cell));
    auto* summary = ctl<QLabel>(QStringLiteral("lblGBukken"));
    if (CurrentKind == 1)
        summary->clear();
    else
        summary->setText(GetBukkenStatusText(cell, CurrentKind == 0 ? 1 : 4));
    SelectedMailGOID.clear();
}

// ---- refresh after a property window saved ----

void fAgentMastEx::StoreBukkenSelect() {
    // Cleared before the column check, so a grid lacking either column leaves an empty list and
    // not the marks of an earlier call. Marks are kept by property number because a reload can
    // move rows.
    SavedBukkenSelect.clear();
    FlexGrid* grid = bukkenGrid(CurrentKind);
    const int select = grid->ColIndex(QStringLiteral("選択"));
    const int number = grid->ColIndex(QStringLiteral("物件番号"));
    if (select < 0 || number < 0)
        return;
    for (int row = 1; row < grid->Rows(); ++row)
        if (marked(grid->TextMatrix(row, select)))
            SavedBukkenSelect << grid->TextMatrix(row, number);
}

// A saved number that is no longer in the grid is skipped. Each match also becomes the current
// cell, so with 12 and 30 saved and both found, the cursor ends on the row of 30.
void fAgentMastEx::RestoreBukkenSelect() {
    FlexGrid* grid = bukkenGrid(CurrentKind);
    const int select = grid->ColIndex(QStringLiteral("選択"));
    const int number = grid->ColIndex(QStringLiteral("物件番号"));
    if (select < 0 || number < 0)
        return;
    for (const QString& no : SavedBukkenSelect)
        for (int row = 1; row < grid->Rows(); ++row)
            if (grid->TextMatrix(row, number) == no) {
                // This is one of the texts marked() accepts, so the next StoreBukkenSelect finds
                // the row again.
                grid->setTextMatrix(row, select, QStringLiteral("-1"));
                grid->setRow(row);
                grid->setCol(select);
                break;
            }
}

void fAgentMastEx::Check_Est_Status() {
    StoreBukkenSelect();
    if (AgentBukkenSave) {
        FlexGrid* grid = bukkenGrid(CurrentKind);
        // Read before the grid is emptied. If the top row was 40 and the reloaded grid has 30
        // rows, the check below fails and the view is not moved.
        const int top = grid->TopRow();
        EmptyBukkenGrid(CurrentKind);
        if (OpenMode == 0)
            ctl<FlexGrid>(QStringLiteral("VsMailList"))->setRows(1);
        ResetAllSendRibbon();
        const QString sort = m_sqlBuilder ? m_sqlBuilder->Utilities().JoinSortOrder(m_sqlBuilder->SortParts(),
                                                                                     m_sqlBuilder->OrderParts(),
                                                                                     m_sqlBuilder->DefaultSortParts())
                                          : QString();
        QString source;
        if (CurrentKind == 1)
            BukkenListGet(m_data[2], QString(), source, QString(), sort);
        else
            BukkenListGet(CurrentKind == 0 ? m_data[1] : m_data[3], ctl<VbTextBox>(QStringLiteral("txtGyosyaNo"))->text(),
                          source, QString(), sort);
        RestoreBukkenSelect();
        // The marked rows became current without moving the view off its top row.
        if (top >= 1 && top < grid->Rows())
            grid->setTopRow(top);
    }
    // Cleared whether or not a reload took place, so one save leads to one reload.
    AgentBukkenSave = false;
}

// Returns true when the property is in neither table; the output arguments then keep the caller's
// values, so test the result before using them.
bool fAgentMastEx::GetBukkenStatus(qint32 bukkenNo, qint16& bunrui, QString& kakuninbi, bool& hpKoukai, qint16& syubetu) {
    ldb::Database db = m_data[0]->database();
    // The number is bound twice, once for each half of the UNION. Only the first row of the result
    // is read.
    ldb::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT 物件番号,物件分類,確認日,HP公開,種別 FROM T_取扱物件 WHERE 物件番号=? UNION "
                       "SELECT 物件番号,物件分類,確認日,HP公開,種別 FROM T_不要物件 WHERE 物件番号=?"),
        ldb::RecordsetKind::Snapshot, 0, {bukkenNo, bukkenNo});
    RecordsetCloser close(rs);
    const bool missing = rs.eof();
    if (!missing) {
        bunrui = qint16(rs[u"物件分類"].text().trimmed().toDouble());
        kakuninbi = rs[u"確認日"].text();
        hpKoukai = rs[u"HP公開"].toBool();
        syubetu = qint16(rs[u"種別"].text().trimmed().toDouble());
    }
    return missing;
}
