// fCustList: checking customers, the check and column menus, the select-all and column
// ribbons, the pointer over the grid and the per-user layout file of the list.
#include <QAction>
#include <QCursor>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <optional>
#include <utility>

#include "core/log/cLogger2.h"
#include "core/log/cStopWatch.h"
#include "matching/list/fCustList.h"
#include "platform/ini/IniFile.h"
#include "platform/ini/SettingsReader.h"
#include "platform/os/AppEnv.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/GridColumnMenu.h"
#include "ui/grid/mVSFlex.h"

namespace {

// This section holds the column positions, the alignments, the row height and the frozen column
// count. The widths go to a second section, CustListWidth, because a position and a width are both
// filed under the bare column key.
const QString kSection = QStringLiteral("CustList");
const QString kCheckKey = QStringLiteral("選択");

bool isCountKey(const QString& key) {
    // Spelt exactly as the grid's column keys: a count column not found here would be centred when
    // the layout file holds no alignment for it.
    static const QStringList keys{QStringLiteral("第1希望"), QStringLiteral("第2希望"), QStringLiteral("第3希望"),
                                  QStringLiteral("第4希望"), QStringLiteral("第5希望"), QStringLiteral("第6希望"),
                                  QStringLiteral("第7希望"), QStringLiteral("第8希望"), QStringLiteral("第9希望"),
                                  QStringLiteral("第10希望"), QStringLiteral("成約済未送信"), QStringLiteral("部屋止未送信"),
                                  QStringLiteral("商談中未送信"), QStringLiteral("賃料変更未送信")};
    return keys.contains(key);
}

// Count columns are right-aligned, every other column centred.
int defaultAlignment(const QString& key) { return isCountKey(key) ? 7 : 4; }

QString layoutFile() { return mVSFlex::ColumnLayoutFile(QStringLiteral("CL")); }

// Finds an entry by the object name it was given in buildMenus. The callers use the result without
// a null test, so a name changed there has to be changed in their lists too.
QAction* entry(QMenu* menu, const char* name) { return menu->findChild<QAction*>(QString::fromLatin1(name)); }

// The menu becomes the parent of the new action, which is what lets entry find it as a child.
QAction* addEntry(QMenu* menu, const char* name, const QString& caption) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

} // namespace

void fCustList::buildMenus() {
    m_mnuPopup = new QMenu(this);
    m_mnuPopup->setObjectName(QStringLiteral("mnuPopup"));
    connect(addEntry(m_mnuPopup, "mnuPopup_SelChecking", QStringLiteral("選択した行をチェックする")), &QAction::triggered,
            this, [this] { CheckRows(SelChecking); });
    connect(addEntry(m_mnuPopup, "mnuPopup_SelUnchecking", QStringLiteral("選択した行のチェックを外す")),
            &QAction::triggered, this, [this] { CheckRows(SelUnchecking); });
    // The separator has a name so that ShowCheckMenu can hide it together with the two selection
    // entries above it.
    m_mnuPopup->addSeparator()->setObjectName(QStringLiteral("mnuPopup_Space"));
    connect(addEntry(m_mnuPopup, "mnuPopup_AllChecking", QStringLiteral("全ての行をチェックする")), &QAction::triggered,
            this, [this] { CheckRows(AllChecking); });
    connect(addEntry(m_mnuPopup, "mnuPopup_AllUnchecking", QStringLiteral("全ての行のチェックを外す")),
            &QAction::triggered, this, [this] { CheckRows(AllUnchecking); });

    m_popAlign = new QMenu(this);
    m_popAlign->setObjectName(QStringLiteral("popAlign"));
    // Entry names with the grid's alignment codes. ShowAlignMenu repeats these pairs to set the
    // tick, so the two tables have to stay alike; the captions below are matched to them by index.
    const std::pair<const char*, int> aligns[] = {
        {"popAlign_Left", 1}, {"popAlign_Center", 4}, {"popAlign_Right", 7}, {"popAlign_General", 9}};
    const QString captions[] = {QStringLiteral("左寄せ"), QStringLiteral("中央寄せ"), QStringLiteral("右寄せ"),
                                QStringLiteral("自動")};
    for (int i = 0; i < 4; ++i) {
        QAction* a = addEntry(m_popAlign, aligns[i].first, captions[i]);
        a->setCheckable(true);
        // Captured by value: the table and the loop index are gone by the time the entry is
        // triggered.
        const int code = aligns[i].second;
        connect(a, &QAction::triggered, this, [this, code] { SetColumnAlign(code); });
    }
    m_popAlign->addSeparator()->setObjectName(QStringLiteral("popAlign_Space1"));
    // The object name doubles as the command id that AlignMenuCommand compares, so a renamed entry
    // would still show but do nothing.
    const std::pair<const char*, QString> others[] = {{"popAlign_Frozen", QStringLiteral("固定列にする")},
                                                      {"popAlign_AutoSize", QStringLiteral("列幅を最適化")},
                                                      {"popAlign_AllAutoSize", QStringLiteral("全ての列幅を最適化")}};
    for (const auto& [name, caption] : others) {
        const QString id = QString::fromLatin1(name);
        connect(addEntry(m_popAlign, name, caption), &QAction::triggered, this, [this, id] { AlignMenuCommand(id); });
    }
}

// ---------------------------------------------------------------- checks

void fCustList::syncSelectRibbon() {
    m_selectSync = true;
    // The 2 stands for the header and totals rows, which have no customer: with 12 grid rows the
    // button is on when 10 checked customers are counted.
    m_rbnSelect->setChecked(m_vsList->Rows() == CountCheckedRows() + 2);
    m_selectSync = false;
}

// Sets the checks for a menu command or the select-all button, then brings the button and the
// count text into line. The All commands cover every customer row; the Sel commands cover the rows
// between the cursor and the other end of the selection.
void fCustList::CheckRows(CheckCommand command) {
    FlexGrid& g = *m_vsList;
    const int cCheck = col(kCheckKey);
    const bool selected = command == SelChecking || command == SelUnchecking;
    const bool check = command == SelChecking || command == AllChecking;
    // A selection may have been drawn upwards, so its ends are put in order first: Row 8 with
    // RowSel 5 gives rows 5 to 8. The lower limit of 2 keeps the header and totals rows out.
    const int first = selected ? std::max(2, std::min(g.Row(), g.RowSel())) : 2;
    const int last = selected ? std::max(g.Row(), g.RowSel()) : g.Rows() - 1;
    for (int r = first; r <= last && r < g.Rows(); ++r)
        g.setCellChecked(r, cCheck, check ? FlexGrid::Checked : FlexGrid::Unchecked);
    const bool all = g.Rows() == CountCheckedRows() + 2;
    m_selectSync = true;
    // A partial command moves the button only when the outcome calls for it: SelChecking turns it
    // on once all are checked, SelUnchecking turns it off once one is not. m_selectSync keeps
    // rbnSelect_Click from answering with another pass over the whole list.
    if (command == AllChecking || (command == SelChecking && all))
        m_rbnSelect->setChecked(true);
    else if (command == AllUnchecking || (command == SelUnchecking && !all))
        m_rbnSelect->setChecked(false);
    m_selectSync = false;
    ShowCustomerCount(-1);
}

void fCustList::VsList_MouseUp(int button, int shift) {
    FlexGrid& g = *m_vsList;
    const int cCheck = col(kCheckKey);
    // Both the pointer and the cursor must be on a customer's check cell, with just one row
    // selected. Releasing the button after dragging over several rows therefore toggles nothing
    // and leaves them selected for the check menu.
    if (g.MouseRow() < 2 || g.MouseCol() != cCheck || g.Row() < 2 || g.Col() != cCheck || g.Row() != g.RowSel())
        return;
    if (button == 1 && shift == 0) {
        const bool unchecked = g.CellChecked(g.Row(), cCheck) == FlexGrid::Unchecked;
        g.setCellChecked(g.Row(), cCheck, unchecked ? FlexGrid::Checked : FlexGrid::Unchecked);
    }
    // Reached for the other buttons and with a modifier key too; the check is then unchanged and
    // only the button and the count text are refreshed.
    syncSelectRibbon();
    ShowCustomerCount(-1);
}

void fCustList::rbnSelect_Click() {
    releaseSendSetting();
    // The caption follows the button's state even when code has set it, so this comes before the
    // m_selectSync test. Only a change that did not come from syncSelectRibbon or CheckRows goes
    // on to alter the checks.
    m_rbnSelect->setText(m_rbnSelect->isChecked() ? QStringLiteral("全解除") : QStringLiteral("全選択"));
    if (m_selectSync)
        return;
    CheckRows(m_rbnSelect->isChecked() ? AllChecking : AllUnchecking);
}

// Index 0 shows or hides the two name columns, index 1 the company and department columns.
// ListMakeStart applies the same button states at the end of a run, so a pair hidden here stays
// hidden when the list is rebuilt.
void fCustList::rbnColumn_Click(int index) {
    QToolButton* b = m_rbnColumn[std::size_t(index)];
    b->setStyleSheet(b->isChecked() ? QStringLiteral("background-color: #D0FFFF;") : QString());
    const QStringList keys = index == 0 ? QStringList{QStringLiteral("氏名"), QStringLiteral("氏名フリガナ")}
                                        : QStringList{QStringLiteral("会社_学校名"), QStringLiteral("部署名")};
    for (const QString& k : keys)
        if (const int c = col(k); c > 0)
            m_vsList->setColHidden(c, !b->isChecked());
}

// ---------------------------------------------------------------- mouse and menus

void fCustList::VsList_BeforeMouseDown(int button, bool& cancel) {
    if (button != 2)
        return;
    FlexGrid& g = *m_vsList;
    const int c = g.MouseCol();
    // Left of the first data column there is no menu to offer, and cancelling keeps the press from
    // moving the cursor or the selection.
    if (c < 1) {
        cancel = true;
        return;
    }
    const int cCheck = col(kCheckKey);
    if (g.MouseRow() >= 2 && c == cCheck) {
        // A press on a customer's check cell is the grid's first (the cursor moves to it,
        // a selection without that row becomes that row); the menu then asks which rows
        // are selected.
        QTimer::singleShot(0, this, [this] { ShowCheckMenu(m_vsList->Row() != m_vsList->RowSel(), -1, -1); });
    } else if (g.MouseRow() == 0) {
        // The column menu opens without moving the cursor, so a selection of rows stays.
        cancel = true;
        // The check column offers no alignment entries, as ReadColPosition_CL centres it whatever
        // the file says; freezing and fitting widths remain available.
        const bool aligns = c != cCheck;
        for (const char* name : {"popAlign_Left", "popAlign_Center", "popAlign_Right", "popAlign_General", "popAlign_Space1"})
            entry(m_popAlign, name)->setVisible(aligns);
        // ShowAlignMenu takes window coordinates in twips, so the screen point is converted here
        // and turned back there.
        const QPoint at = mapFromGlobal(GridColumnMenu::underHeader(g, c));
        ShowAlignMenu(g.ColAlignment(c), c, at.x() * TwipsPerPixel, at.y() * TwipsPerPixel);
    }
}

// The header's down arrow is the grid's own (setSortPointer from column 1 while the list
// has a customer row); the cells show the hand over the number columns.
void fCustList::VsList_MouseMove() {
    FlexGrid& g = *m_vsList;
    QWidget* cells = g.viewport();
    const int r = g.MouseRow(), c = g.MouseCol();
    // The hand appears over the same two columns that OpenAt accepts, and only on customer rows;
    // anywhere else the cursor is reset so that it does not linger.
    if (c > 0 && r >= 2 && g.Rows() >= 3 && (g.ColKey(c) == u"顧客番号" || g.ColKey(c) == u"顧客コード"))
        cells->setCursor(Qt::PointingHandCursor);
    else
        cells->unsetCursor();
}

void fCustList::ShowCheckMenu(bool showSelected, int x, int y) {
    for (const char* name : {"mnuPopup_SelChecking", "mnuPopup_SelUnchecking", "mnuPopup_Space"})
        entry(m_mnuPopup, name)->setVisible(showSelected);
    // A coordinate of -1 means no position was given, and the menu opens at the mouse pointer.
    const QPoint at = x == -1 || y == -1 ? QCursor::pos() : mapToGlobal(QPoint(x / TwipsPerPixel, y / TwipsPerPixel));
    m_mnuPopup->popup(at);
}

void fCustList::ShowAlignMenu(int alignment, int column, int x, int y) {
    // The menu stays open after this method returns, so the column travels with it in the Tag
    // property; the commands get their column back through GridColumnMenu::column.
    m_popAlign->setProperty("Tag", QString::number(column));
    const std::pair<const char*, int> aligns[] = {
        {"popAlign_Left", 1}, {"popAlign_Center", 4}, {"popAlign_Right", 7}, {"popAlign_General", 9}};
    // Triggering a checkable entry flips its own tick, so all four are set anew at each opening. A
    // column whose code is none of the four shows no tick.
    for (const auto& [name, code] : aligns)
        entry(m_popAlign, name)->setChecked(code == alignment);
    const QPoint at = x == -1 || y == -1 ? QCursor::pos() : mapToGlobal(QPoint(x / TwipsPerPixel, y / TwipsPerPixel));
    m_popAlign->popup(at);
}

void fCustList::SetColumnAlign(int alignment) {
    const int c = GridColumnMenu::column(m_popAlign, *m_vsList);
    if (c < 1)
        return;
    m_vsList->setColAlignment(c, alignment);
    // An alignment is stored at once. ListMakeStart reads the layout file again at the end of a
    // run and would otherwise bring back the old one.
    SaveColAlign_CL();
}

void fCustList::AlignMenuCommand(const QString& id) {
    FlexGrid& g = *m_vsList;
    const int c = GridColumnMenu::column(m_popAlign, g);
    if (c < 1)
        return;
    if (id == u"popAlign_Frozen")
        GridColumnMenu::freezeTo(g, c);
    else if (id == u"popAlign_AutoSize")
        GridColumnMenu::fitWidths(g, c, false);
    else if (id == u"popAlign_AllAutoSize")
        GridColumnMenu::fitWidths(g, c, true);
}

// ---------------------------------------------------------------- layout file

void fCustList::ReadColPosition_CL() {
    // Applies the stored layout in two passes: the first collects what the file says for each
    // column, the second moves the columns. Moving during the first pass would change the indexes
    // it is walking through.
    FlexGrid& g = *m_vsList;
    const SettingsReader file(layoutFile());
    g.setRowHeightMin(300);
    // Header and totals rows are always 300 twips; customer rows at least that.
    g.setRowHeight(-1, std::max(300, int(file.readLong(kSection, QStringLiteral("RowHeight"), 300))));
    // These two follow the call for row -1, which sets every row, so that a taller stored height
    // reaches only the customer rows.
    g.setRowHeight(0, 300);
    g.setRowHeight(1, 300);
    g.setFrozenCols(file.readLong(kSection, QStringLiteral("FrozenCol"), 2));
    struct Slot {
        QString key;
        int width = 1001;
        int align = 4;
    };
    const int last = g.Cols() - 1;
    std::vector<std::optional<Slot>> placed(std::size_t(last + 1));
    for (int i = 1; i <= last; ++i) {
        const QString k = g.ColKey(i);
        const int p = k.isEmpty() ? 0 : file.readLong(kSection, k, 0);
        // A column with no stored position, or one outside 1 to last, is not placed: it gets
        // default alignments and ends up wherever the moves of the others leave it.
        if (p < 1 || p > last || g.ColIndex(k) < 0) {
            g.setFixedAlignment(i, 4);
            g.setColAlignment(i, defaultAlignment(k));
            continue;
        }
        Slot s;
        s.key = k;
        s.width = file.readLong(kSection + QStringLiteral("Width"), k, 1001);
        // A stored 0 is treated like a missing width, so no column comes back too narrow to see.
        if (s.width == 0)
            s.width = 1001;
        s.align = file.readLong(kSection, k + QStringLiteral("Align"), defaultAlignment(k));
        placed[std::size_t(p)] = s;  // a later column with the same position wins
    }
    // Positions are filled from left to right. With columns A, B, C stored at 3, 1, 2, step 1
    // gives B A C, step 2 gives B C A, and A is then already in place.
    for (int p = 1; p <= last; ++p) {
        const std::optional<Slot>& s = placed[std::size_t(p)];
        if (!s)
            continue;
        // The index is looked up again for each column because the earlier moves have shifted it.
        const int at = g.ColIndex(s->key);
        if (at < 1)
            continue;
        g.setColPosition(at, p);
        g.setColWidth(p, s->width);
        if (g.Rows() >= 1) {
            g.setFixedAlignment(p, 4);
            g.setColAlignment(p, s->key == kCheckKey ? 4 : s->align);
        }
    }
}

void fCustList::SaveColPosition_CL() {
    cStopWatch watch;
    watch.Start();
    const FlexGrid& g = *m_vsList;
    QList<std::pair<QString, std::optional<QString>>> positions, widths;
    // The height is taken from the first customer row; an empty list has none to measure, so no
    // RowHeight entry is passed on.
    if (g.Rows() > 2)
        positions.append({QStringLiteral("RowHeight"), QString::number(g.RowHeight(2))});
    positions.append({QStringLiteral("FrozenCol"), QString::number(g.FrozenCols())});
    for (int i = 1; i < g.Cols(); ++i) {
        const QString k = g.ColKey(i);
        // Columns are filed by key, not by index, so a stored layout still fits when the grid's
        // initial column order differs. Columns without a key are left out.
        const int p = k.isEmpty() ? -1 : g.ColIndex(k);
        if (p <= 0)
            continue;
        positions.append({k, QString::number(p)});
        widths.append({k, QString::number(g.ColWidth(p))});
    }
    const QString file = AppEnv::nativePath(layoutFile());
    IniFile::writeKeys(file, kSection, positions);
    IniFile::writeKeys(file, kSection + QStringLiteral("Width"), widths);
    watch.Stoped();
    Logger().InfoOut(QStringLiteral("SaveColPosition_CL: ") + QString::number(watch.ElapsedMilliseconds()) + QStringLiteral("ms"));
}

void fCustList::SaveColAlign_CL() {
    const FlexGrid& g = *m_vsList;
    QList<std::pair<QString, std::optional<QString>>> aligns;
    for (int i = 1; i < g.Cols(); ++i) {
        const QString k = g.ColKey(i);
        const int p = k.isEmpty() ? -1 : g.ColIndex(k);
        // The suffix keeps an alignment apart from the position of the same column in the same
        // section: 氏名 holds the position, 氏名Align the alignment code.
        if (p > 0)
            aligns.append({k + QStringLiteral("Align"), QString::number(g.ColAlignment(p))});
    }
    IniFile::writeKeys(AppEnv::nativePath(layoutFile()), kSection, aligns);
}
