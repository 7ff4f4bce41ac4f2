// The area tabs of the website basic settings window: the area list (AREA), the stations
// of an area (AREA_SET), this process's copy of エリアマスタ for Cancel, and the area page
// of the display tab. The area tabs write at once on the window's own connection; the
// display flags of the area page wait for OK.
#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/controls/ViewButtons.h"
#include "core/config/ConfigSetting.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_events.h"
#include "core/shellkt/mShellKt_forms.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbKeys.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Recordset.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/VbConvert.h"
#include "ui/ChoiceView.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"
#include "webui/settings/DisplayCell.h"
#include "webui/settings/fInfoHp.h"

namespace {

// Name of the TEMP table that holds エリアマスタ as it was when the window opened. OpenWindowDatabase
// fills it, RestoreAreaMaster reads it back and CloseWindowDatabase drops it.
const QString kCopy = QStringLiteral("エリアマスタ控え_");
// Cell text that means "on". The grids are read back by comparing with this text, so it has to
// match what DisplayCell writes.
const QString kShown = QStringLiteral("表示");
const QString kDisplayKey = QStringLiteral("HP表示");
// The index is the display kind: entry k is the flag shown in VsArea[k], and SaveAreaDisplay
// writes its three flags in this same order.
const char16_t* const kFlagColumns[3] = {u"HP表示", u"HP表示J", u"HP表示P"};

void setDisplayCell(FlexGrid* grid, int row, int col, bool shown) {
    DisplayCell::set(grid, row, col, shown);
}

// A report-style list: one row per item, whole rows selected, no in-place editing.
template <class List = QTreeWidget>
List* reportList(const QString& name, QWidget* parent, const QStringList& captions, const QList<int>& twips,
                 bool several) {
    auto* l = new List(parent);
    l->setObjectName(name);
    l->setRootIsDecorated(false);
    ViewButtons::setListView(l);
    l->setHeaderLabels(captions);
    l->setSelectionMode(several ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A width of 0 hides the column, which is how the lists carry keys beside the visible text.
    // Other widths are twips at 15 to the pixel, so 1050 becomes 70 pixels.
    for (int i = 0; i < twips.size(); ++i) {
        if (twips[i] == 0)
            l->setColumnHidden(i, true);
        else
            l->setColumnWidth(i, twips[i] / 15);
    }
    return l;
}

// The leading number of a typed area number (0012 is 12); a pasted "-5" stays -5. A
// pasted "1e30" is held within the range a whole number converts from.
qint64 leadingNumberOf(const QString& text) {
    // The clamp has to come before the cast, since converting a double outside the range of qint64
    // is undefined. A fraction is cut off by the cast.
    return qint64(std::clamp(VbConvert::Val(text), -1e15, 1e15));
}
// The area number to register: the leading number, never below 0.
qint64 areaNumberOf(const QString& text) {
    return std::max<qint64>(0, leadingNumberOf(text));
}
// Pads to four digits so that sorting by text gives number order: 9 becomes 0009 and 12 becomes
// 0012, where plain text would put 12 before 9. This holds for 0 to 9999, the range four typed
// digits can give.
QString sortKeyOf(qint64 number) {
    return (QStringLiteral("0000") + QString::number(number)).right(4);
}

} // namespace

// Needs ssSys and chkAreaList to exist already, because their signals are connected here, and both
// pages must already have a QGridLayout, because the casts below do not check it.
void fInfoHp::buildAreaTabs(QWidget* areaPage, QWidget* stationPage) {
    // AREA: the list of areas and the two boxes of one.
    auto* a = new QGridLayout;
    static_cast<QGridLayout*>(areaPage->layout())->addLayout(a, 0, 0);
    a->addWidget(new QLabel(QStringLiteral("エリア番号"), areaPage), 0, 0);
    auto* number = new VbTextBox(QStringLiteral("TxAreaNo"), areaPage);
    number->setMaxTypedLength(4);
    number->setImeMode(2);
    a->addWidget(number, 0, 1);
    a->addWidget(new QLabel(QStringLiteral("エリア名称"), areaPage), 1, 0);
    auto* name = new VbTextBox(QStringLiteral("TxAreaNm"), areaPage);
    name->setMaxTypedLength(50);
    a->addWidget(name, 1, 1);
    auto* entry = new QPushButton(QStringLiteral("登録"), areaPage);
    entry->setObjectName(QStringLiteral("pbEntry"));
    auto* remove = new QPushButton(QStringLiteral("削除"), areaPage);
    remove->setObjectName(QStringLiteral("pbDelete"));
    a->addWidget(entry, 0, 2);
    a->addWidget(remove, 1, 2);
    a->addWidget(new QLabel(QStringLiteral("登録済エリア一覧"), areaPage), 2, 0, 1, 3);
    auto* areas = reportList<ChoiceTree>(QStringLiteral("LvwArea"), areaPage,
                                         {QStringLiteral("エリア番号"), QString(), QStringLiteral("エリア名")},
                                         {1050, 0, 3450}, false);
    LvwArea = areas;
    LvwArea->setMinimumHeight(300);
    a->addWidget(LvwArea, 3, 0, 1, 3);
    // Setting key to 0 swallows the keystroke. Digits pass, and so do backspace (8), tab (9) and
    // return (13). Pasted text does not come as single key presses, so the handlers still
    // normalise the number themselves.
    connect(number, &VbTextBox::KeyPress, this, [](int& key) {
        if (!(key >= '0' && key <= '9') && key != 8 && key != 9 && key != 13)
            key = 0;
    });
    // Return walks from the number to the name and from there to the entry button. It moves the
    // focus and registers nothing by itself.
    connect(number, &VbTextBox::KeyDown, this, [name](int& key, int&) {
        if (key == VbKeys::vbKeyReturn)
            name->setFocus();
    });
    connect(name, &VbTextBox::KeyDown, this, [entry](int& key, int&) {
        if (key == VbKeys::vbKeyReturn)
            entry->setFocus();
    });
    connect(entry, &QPushButton::clicked, this, &fInfoHp::pbEntry_Click);
    connect(remove, &QPushButton::clicked, this, &fInfoHp::pbDelete_Click);
    // A row the user chooses (a left press, the keys, a click on the chosen
    // row) fills the boxes; the focus alone making a row current chooses nothing.
    connect(areas, &ChoiceTree::nodeChosen, this, [number, name](QTreeWidgetItem* item) {
        number->setText(item->text(0));
        name->setText(item->text(2));
    });

    // AREA_SET: the stations outside and inside the chosen area.
    auto* s = new QGridLayout;
    static_cast<QGridLayout*>(stationPage->layout())->addLayout(s, 0, 0);
    s->addWidget(new QLabel(QStringLiteral("エリア名"), stationPage), 0, 0);
    cboArea = new VbComboBox(stationPage);
    cboArea->setObjectName(QStringLiteral("cboArea"));
    s->addWidget(cboArea, 0, 1, 1, 2);
    // The line caption followed by "名", and the station caption, as the settings hold them.
    const QStringList captions{ConfigSetting.TrainNm + u'名', QString(), QString(), ConfigSetting.StationNm};
    LvwAreaOff = reportList(QStringLiteral("LvwAreaOff"), stationPage, captions, {1590, 0, 0, 1590}, true);
    LvwAreaOn = reportList(QStringLiteral("LvwAreaOn"), stationPage, captions, {1590, 0, 0, 1590}, true);
    s->addWidget(new QLabel(QStringLiteral("エリア未設定一覧"), stationPage), 1, 0);
    s->addWidget(new QLabel(QStringLiteral("エリア設定済一覧"), stationPage), 1, 2);
    s->addWidget(LvwAreaOff, 2, 0, 4, 1);
    s->addWidget(LvwAreaOn, 2, 2, 4, 1);
    auto* add = new QPushButton(QStringLiteral("追加"), stationPage);
    add->setObjectName(QStringLiteral("cmdAdd"));
    auto* back = new QPushButton(QStringLiteral("削除"), stationPage);
    back->setObjectName(QStringLiteral("cmdRemove"));
    s->addWidget(new QLabel(QStringLiteral("―――>"), stationPage), 2, 1);
    s->addWidget(add, 3, 1);
    s->addWidget(new QLabel(QStringLiteral("<―――"), stationPage), 4, 1);
    s->addWidget(back, 5, 1);
    LvwAreaOff->setMinimumHeight(300);
    // activated comes from a choice by the user, not from clear() or setCurrentIndex(), so
    // refilling the combo does not load station lists.
    connect(cboArea, &QComboBox::activated, this, &fInfoHp::cboArea_Click);
    connect(add, &QPushButton::clicked, this, &fInfoHp::cmdAdd_Click);
    connect(back, &QPushButton::clicked, this, &fInfoHp::cmdRemove_Click);

    connect(ssSys, &QTabWidget::currentChanged, this, &fInfoHp::ssSys_CurrentChanged);
    // The area tabs can be chosen only with the area lists.
    connect(ctl<QCheckBox>(QStringLiteral("chkAreaList")), &QCheckBox::toggled, this, [this](bool on) {
        for (int i = 0; i < ssSys->count(); ++i) {
            const QString key = ssSys->widget(i)->property("key").toString();
            if (key == u"AREA" || key == u"AREA_SET")
                ssSys->setTabEnabled(i, on);
        }
    });
}

// The returned layout has no parent yet; the caller must add it to a layout, which then takes
// ownership.
QLayout* fInfoHp::bulkButtonColumn(QPushButton* up, QPushButton* nonUp) {
    auto* column = new QVBoxLayout;
    column->addStretch(1);
    column->addWidget(up);
    // 675 twips is the intended distance from the top of one button to the top of the next, so the
    // height of the upper button is taken off. A button taller than that gives 0 instead of a
    // negative gap.
    column->addSpacing(std::max(0, 675 / TwipsPerPixel - up->sizeHint().height()));
    column->addWidget(nonUp);
    return column;
}

void fInfoHp::buildAreaDisplayPage(QWidget* page) {
    auto* l = static_cast<QGridLayout*>(page->layout());
    auto* up = new QPushButton(QStringLiteral(" 全て表示"), page);
    up->setObjectName(QStringLiteral("pbAllAreaUpHp"));
    auto* nonUp = new QPushButton(QStringLiteral("全て非表示"), page);
    nonUp->setObjectName(QStringLiteral("pbAllNonAreaUpHp"));
    l->addLayout(bulkButtonColumn(up, nonUp), 1, 1);
    l->setColumnStretch(0, 1);
    // One grid for each display kind, all placed in the same layout cell with one visible at a
    // time. Grid 0 is visible at first and ShowAreaDisplayGrid switches between them.
    for (int k = 0; k < 3; ++k) {
        auto* g = new FlexGrid(QStringLiteral("VsArea(%1)").arg(k), page);
        FlexGridModel::Column no, name, shown;
        no.key = no.caption = QStringLiteral("番号");
        // The area number is hidden but needed: RefreshAreaDisplayGrid matches rows by it and
        // SaveAreaDisplay uses it as the key of its UPDATE.
        no.hidden = true;
        name.key = name.caption = QStringLiteral("エリア");
        name.width = 4500;
        name.alignment = 1;
        shown.key = shown.caption = kDisplayKey;
        shown.width = 900;
        shown.alignment = 4;
        g->setColumns({no, name, shown});
        // Row 0 is the header, so a grid with one row has no areas and data rows count from 1.
        g->setRows(1);
        g->setTextMatrix(0, 0, QStringLiteral("No"));
        g->setColWidth(0, 495);
        g->setColAlignment(0, 4);
        g->setRowHeight(-1, 300);
        g->setVisible(k == 0);
        g->setFixedHeight(kDisplayGridTwips / TwipsPerPixel);
        l->addWidget(g, 1, 0);
        VsArea[std::size_t(k)] = g;
        connect(g, &FlexGrid::Click, this, [g] {
            const int col = g->ColIndex(kDisplayKey);
            // A click toggles the flag when it lands on a data row of the display column. The
            // header row, the name column and the space below the last row are ignored.
            if (g->MouseCol() == col && g->MouseRow() > 0 && g->MouseRow() < g->Rows())
                DisplayCell::toggle(g, g->MouseRow(), col);
        });
    }
    connect(up, &QPushButton::clicked, this, [this] { SetAllAreaDisplay(true); });
    connect(nonUp, &QPushButton::clicked, this, [this] { SetAllAreaDisplay(false); });
}

// Reloads the tab being entered, so areas registered or deleted on one tab appear on the others.
// Changes that arrive before the window is loaded are ignored.
void fInfoHp::ssSys_CurrentChanged(int index) {
    if (!Loaded() || index < 0)
        return;
    // Emptied whichever tab is entered, so the station tab starts with no area chosen and no rows
    // left from an earlier one.
    cboArea->clear();
    LvwAreaOn->clear();
    LvwAreaOff->clear();
    const QString key = ssSys->widget(index)->property("key").toString();
    if (key == u"AREA")
        LoadAreaList();
    else if (key == u"AREA_SET")
        LoadAreaCombo();
    else if (key == u"HP_APPEAR")
        RefreshAreaDisplayGrid();
}

// ---- the window's connection and the copy for Cancel

void fInfoHp::OpenWindowDatabase() {
    // Cleared before anything can fail. An exception from any later step leaves it false, and
    // RestoreAreaMaster then refuses to use the copy.
    m_areaCopyMade = false;
    mShellKt::OpenMainDatabase(m_windowDb);
    m_areasChanged = false;
    // This process's copy only: another user's window keeps its own.
    ldb::SchemaRegistry::instance().ensureTemp(m_windowDb, kCopy);
    ldb::Transaction tx(m_windowDb);
    // ensureTemp may find the table already there with rows from an earlier opening, and those
    // would otherwise be mixed into the new copy.
    m_windowDb.execute(QStringLiteral("DELETE FROM ") + ldb::sqltext::bracketName(kCopy));
    m_windowDb.execute(
        QStringLiteral("INSERT INTO ") + ldb::sqltext::bracketName(kCopy) +
        QStringLiteral(" (エリア番号, エリア名, HP表示, HP表示J, HP表示P, 表示順) "
                       "SELECT エリア番号, エリア名, HP表示, HP表示J, HP表示P, 表示順 FROM エリアマスタ"));
    tx.commit();
    // Set after the commit, so true means the copy holds the whole master.
    m_areaCopyMade = true;
}

// Puts エリアマスタ back as it was at opening. SaveAreaList is what sets m_areasChanged, so a session
// that registered and deleted no area returns here without writing.
void fInfoHp::RestoreAreaMaster() {
    if (!m_areasChanged || !m_windowDb)
        return;
    // Only a copy made whole at opening is put back: a copy that failed is empty or part
    // of the master, and would delete the areas it lacks.
    if (!m_areaCopyMade || !m_windowDb.tempTableNames().contains(kCopy)) {
        // Clearing the flag keeps a second call from showing the same message again.
        m_areasChanged = false;
        MsgBox::show(QStringLiteral("開いたときのエリアマスタの控えがないため、エリアの変更は元に戻せませんでした。"),
                     MsgBox::vbOKOnly | MsgBox::vbExclamation, QStringLiteral("エラー情報"), this);
        return;
    }
    // Emptying and refilling the master belong to one transaction; a failure between them must not
    // leave the table without areas.
    ldb::Transaction tx(m_windowDb);
    m_windowDb.execute(QStringLiteral("DELETE FROM エリアマスタ"));
    m_windowDb.execute(
        QStringLiteral("INSERT INTO エリアマスタ (エリア番号, エリア名, HP表示, HP表示J, HP表示P, 表示順) "
                       "SELECT エリア番号, エリア名, HP表示, HP表示J, HP表示P, 表示順 FROM ") +
        ldb::sqltext::bracketName(kCopy));
    tx.commit();
    // Cleared after the commit, so a restore that throws can be tried again.
    m_areasChanged = false;
}

void fInfoHp::CloseWindowDatabase() {
    if (!m_windowDb)
        return;
    try {
        if (m_windowDb.tempTableNames().contains(kCopy))
            m_windowDb.execute(QStringLiteral("DROP TABLE ") + ldb::sqltext::bracketName(kCopy));
    } catch (const std::exception&) {
        // The TEMP table goes with the handle in any case.
    }
    // Assigning an empty Database lets go of the handle. m_windowDb then tests false, which makes
    // a second call, or a later restore, return at once.
    m_windowDb = ldb::Database();
}

// ---- AREA

namespace {

// Rebuilds the list from the stored areas and reports through any whether there was at least one.
// The text boxes are left alone, so error paths can call this without losing what the user typed.
void fillAreaList(ldb::Database& db, QTreeWidget* list, bool& any) {
    ldb::Recordset rs =
        db.openRecordset(QStringLiteral("SELECT エリア番号, エリア名 FROM エリアマスタ ORDER BY エリア番号"),
                         ldb::RecordsetKind::Snapshot);
    list->clear();
    any = false;
    mShellKt::EventPacer pace;
    for (; !rs.eof(); rs.moveNext()) {
        pace.step();
        const qint64 no = rs[u"エリア番号"].toLong();
        // The item is owned by the list it is built on. The order is number, hidden sort key,
        // name, and the handlers below rely on these positions.
        new QTreeWidgetItem(list, {QString::number(no), sortKeyOf(no), rs[u"エリア名"].text()});
        any = true;
    }
}

void showAreaError(const std::exception& e, QWidget* parent) {
    showError(e, {.title = QStringLiteral("エラー情報"), .parent = parent});
}

} // namespace

// The boxes are emptied when at least one area was listed; with an empty master, text already
// typed stays.
void fInfoHp::LoadAreaList() {
    bool any = false;
    fillAreaList(m_windowDb, LvwArea, any);
    if (any) {
        ctl<VbTextBox>(QStringLiteral("TxAreaNo"))->clear();
        ctl<VbTextBox>(QStringLiteral("TxAreaNm"))->clear();
    }
}

// Registers or overwrites one area by changing the list first and then storing the whole list with
// SaveAreaList.
void fInfoHp::pbEntry_Click() {
    auto* number = ctl<VbTextBox>(QStringLiteral("TxAreaNo"));
    auto* name = ctl<VbTextBox>(QStringLiteral("TxAreaNm"));
    if (number->text().isEmpty() || name->text().isEmpty()) {
        MsgBox::show(QStringLiteral("エリア番号とエリア名称を入力してください。"),
                     MsgBox::vbCritical | MsgBox::vbOKOnly, QStringLiteral("エリア登録"), this);
        return;
    }
    // The box is rewritten with the number that will really be stored: 0012 turns into 12 and a
    // pasted -5 into 0.
    const qint64 no = areaNumberOf(number->text());
    number->setText(QString::number(no));
    QTreeWidgetItem* row = nullptr;
    mShellKt::EventPacer pace;
    // Rows are compared as numbers, not text, and the loop ends at the first match. After it, row
    // is null when the number is new.
    for (int i = 0; i < LvwArea->topLevelItemCount() && !row; ++i) {
        pace.step();
        if (areaNumberOf(LvwArea->topLevelItem(i)->text(0)) == no)
            row = LvwArea->topLevelItem(i);
    }
    if (row) {
        if (MsgBox::show(QStringLiteral("エリア番号 : %1 は既に存在しています。\r\n上書きしますか？").arg(no),
                         MsgBox::vbYesNo | MsgBox::vbQuestion,
                         mShellKt::GetFormCaption(QStringLiteral("ホームページ基本設定"), false),
                         this) != MsgBox::vbYes)
            return;
    } else {
        // Building the item on LvwArea appends it at the end; the sort below moves it to its
        // place.
        row = new QTreeWidgetItem(LvwArea);
    }
    row->setText(0, QString::number(no));
    row->setText(1, sortKeyOf(no));
    row->setText(2, name->text());
    // Must come before saving, because SaveAreaList stores each row's position as 表示順. Areas 1, 3
    // and 12 get 0, 1 and 2, even if 3 was registered last.
    LvwArea->sortItems(1, Qt::AscendingOrder);
    try {
        SaveAreaList(false, 0);
    } catch (const std::exception& e) {
        // Nothing was saved: the list shows the areas as they are stored.
        showAreaError(e, this);
        bool any = false;
        fillAreaList(m_windowDb, LvwArea, any);
    }
}

// Removes the row from the list and then stores what remains. The number in the box decides which
// area goes, not the row selected in the list.
void fInfoHp::pbDelete_Click() {
    auto* number = ctl<VbTextBox>(QStringLiteral("TxAreaNo"));
    if (number->text().isEmpty()) {
        MsgBox::show(QStringLiteral("削除したいエリアを選択してください。"),
                     MsgBox::vbCritical | MsgBox::vbOKOnly, QStringLiteral("エリア削除"), this);
        return;
    }
    // Normalised as for registering, but a negative number stays: no area carries it.
    const qint64 no = leadingNumberOf(number->text());
    number->setText(QString::number(no));
    const QString caption = mShellKt::GetFormCaption(QStringLiteral("ホームページ基本設定"), false);
    mShellKt::EventPacer pace;
    for (int i = 0; i < LvwArea->topLevelItemCount(); ++i) {
        pace.step();
        // areaNumberOf is at least 0, so a box holding -5 matches no row and ends at the "does not
        // exist" message below.
        if (areaNumberOf(LvwArea->topLevelItem(i)->text(0)) != no)
            continue;
        if (MsgBox::show(QStringLiteral("エリア番号 : %1を削除しますか？").arg(no),
                         MsgBox::vbYesNo | MsgBox::vbQuestion, caption, this) != MsgBox::vbYes)
            return;
        // takeTopLevelItem gives up ownership, so the item has to be deleted here. The shifted
        // indexes do no harm, since every path from here leaves the loop by returning.
        delete LvwArea->takeTopLevelItem(i);
        try {
            SaveAreaList(true, no);
        } catch (const std::exception& e) {
            showAreaError(e, this);
            bool any = false;
            // The row is already gone from the list while the area is still stored, so the list is
            // read again. The boxes keep their text for another try.
            fillAreaList(m_windowDb, LvwArea, any);
            return;
        }
        number->clear();
        ctl<VbTextBox>(QStringLiteral("TxAreaNm"))->clear();
        return;
    }
    MsgBox::show(QStringLiteral("エリア番号 : %1 は存在しません。").arg(no),
                 MsgBox::vbExclamation | MsgBox::vbOKOnly, caption, this);
}

// Replaces the whole of エリアマスタ with the rows of LvwArea, so the list must hold every area when
// this is called; an area not listed is removed. number is used only when deleting is true.
void fInfoHp::SaveAreaList(bool deleting, qint64 number) {
    // One transaction: a failure half-way leaves every area as it was. No events run
    // while it holds the write lock, so no second click writes into it.
    ldb::Transaction tx(m_windowDb);
    m_windowDb.execute(QStringLiteral("DELETE FROM エリアマスタ"));
    for (int p = 0; p < LvwArea->topLevelItemCount(); ++p) {
        const QTreeWidgetItem* row = LvwArea->topLevelItem(p);
        // Every area is written with its three display flags True. Choices made on the area page
        // stay in its grids, where RefreshAreaDisplayGrid keeps them by area number and
        // SaveAreaDisplay stores them.
        m_windowDb.execute(
            QStringLiteral(
                "INSERT INTO エリアマスタ (エリア番号, エリア名, HP表示, HP表示J, HP表示P, 表示順) "
                "VALUES (?, ?, True, True, True, ?)"),
            {areaNumberOf(row->text(0)), row->text(2), p});
    }
    // A deleted area takes its station links with it in the same transaction. Overwriting an area
    // leaves the links alone, as they hang on the number and not on the name.
    if (deleting)
        m_windowDb.execute(QStringLiteral("DELETE FROM エリア駅 WHERE エリア番号=?"), {number});
    tx.commit();
    // Tells RestoreAreaMaster that there is something to put back. It follows the commit, so a
    // failed save does not count as a change.
    m_areasChanged = true;
}

// ---- AREA_SET

void fInfoHp::LoadAreaCombo() {
    cboArea->clear();
    // A blank first entry lets the user go back to no area; cboArea_Click then leaves both station
    // lists empty.
    cboArea->addItem(QString());
    ldb::Recordset rs = m_windowDb.openRecordset(
        QStringLiteral("SELECT エリア番号, エリア名 FROM エリアマスタ ORDER BY エリア番号"),
        ldb::RecordsetKind::Snapshot);
    mShellKt::EventPacer pace;
    for (; !rs.eof(); rs.moveNext()) {
        pace.step();
        // The area number travels as item data, so areas with the same name stay distinct when
        // currentData() is read.
        cboArea->addItem(rs[u"エリア名"].text(), rs[u"エリア番号"].toLong());
    }
    // Adding the first item to an empty combo selects it, so the selection is taken away again
    // here.
    cboArea->setCurrentIndex(-1);
}

void fInfoHp::cboArea_Click() {
    LvwAreaOff->clear();
    LvwAreaOn->clear();
    // Both "nothing selected" and the blank entry count as no area, since neither carries an area
    // number.
    if (cboArea->currentIndex() < 0 || cboArea->currentText().isEmpty()) {
        cboArea->setFocus();
        return;
    }
    LoadAreaStationLists(cboArea->currentData().toLongLong());
}

// Runs one query twice, the first time with NOT in front of EXISTS. The test looks at this area
// alone, so a station linked to another area still appears in the outside list and can belong to
// several areas.
void fInfoHp::LoadAreaStationLists(qint64 area) {
    // Every station of a known line stands in one of the lists, in line then station order.
    for (const bool inArea : {false, true}) {
        QTreeWidget* list = inArea ? LvwAreaOn : LvwAreaOff;
        list->clear();
        // Events run once before the stations outside the area are read, and once a line
        // (at most every 50 ms) while those of the area are listed.
        if (!inArea)
            mShellKt::LetEventsRun();
        ldb::Recordset rs = m_windowDb.openRecordset(
            QStringLiteral(
                "SELECT DISTINCT 沿線マスタ.沿線名 AS 線名, 駅名マスタ.沿線番号 AS 線番号, 駅名マスタ.駅番号 "
                "AS 駅No, "
                "駅名マスタ.駅名 AS 駅名称, 沿線マスタ.表示順位 AS 線順, 駅名マスタ.表示順位 AS 駅順 "
                "FROM 駅名マスタ INNER JOIN 沿線マスタ ON 駅名マスタ.沿線番号 = 沿線マスタ.沿線番号 WHERE ") +
                (inArea ? QString() : QStringLiteral("NOT ")) +
                QStringLiteral("EXISTS (SELECT 1 FROM エリア駅 WHERE エリア駅.エリア番号=? AND "
                               "エリア駅.沿線番号=駅名マスタ.沿線番号 "
                               "AND エリア駅.駅番号=駅名マスタ.駅番号) ORDER BY 沿線マスタ.表示順位, "
                               "駅名マスタ.表示順位"),
            ldb::RecordsetKind::Snapshot, 0, {area});
        mShellKt::EventPacer pace;
        // Remembers the line of the previous row. The rows come in line order, so a changed number
        // marks the start of the next line.
        qint64 line = -1;
        for (; !rs.eof(); rs.moveNext()) {
            const qint64 lineNo = rs[u"線番号"].toLong();
            if (inArea && lineNo != line)
                pace.step();
            line = lineNo;
            new QTreeWidgetItem(list, {rs[u"線名"].text(), QString::number(lineNo),
                                       QString::number(rs[u"駅No"].toLong()), rs[u"駅名称"].text()});
        }
    }
}

// Shared by both buttons: add inserts links for the stations selected on the left, otherwise the
// links selected on the right are deleted. Both lists are then read again from the database.
void fInfoHp::moveAreaStations(bool add) {
    auto* button = ctl<QPushButton>(add ? QStringLiteral("cmdAdd") : QStringLiteral("cmdRemove"));
    QTreeWidget* from = add ? LvwAreaOff : LvwAreaOn;
    const QString title = add ? QStringLiteral("エリア⇔駅追加") : QStringLiteral("エリア⇔駅削除");
    // Reloading the lists lets events run, so a second click could otherwise start this method
    // again while it is still working.
    button->setEnabled(false);
    // The destructor enables the button on every way out, including the early returns and an
    // exception from the reload.
    struct Enable {
        QPushButton* b;
        ~Enable() { b->setEnabled(true); }
    } enableAgain{button};
    if (cboArea->currentIndex() < 0 || cboArea->currentText().isEmpty()) {
        MsgBox::show(add ? QStringLiteral("駅を追加したいエリアを選択してください。")
                         : QStringLiteral("駅を削除したいエリアを選択してください。"),
                     MsgBox::vbCritical | MsgBox::vbOKOnly, title, this);
        cboArea->setFocus();
        return;
    }
    // A station is identified by line number and station number together, taken from the hidden
    // columns 1 and 2. The choice is collected before writing because the reload discards the
    // items.
    QList<std::pair<qint64, qint64>> chosen;
    for (int i = 0; i < from->topLevelItemCount(); ++i)
        if (from->topLevelItem(i)->isSelected())
            chosen << std::pair{from->topLevelItem(i)->text(1).toLongLong(),
                                from->topLevelItem(i)->text(2).toLongLong()};
    if (chosen.isEmpty()) {
        MsgBox::show(add ? QStringLiteral("エリアに追加したい駅を選択してください。")
                         : QStringLiteral("エリアから削除したい駅を選択してください。"),
                     MsgBox::vbOKOnly, title, this);
        from->setFocus();
        return;
    }
    const qint64 area = cboArea->currentData().toLongLong();
    try {
        // The selected stations are stored together or not at all; an exception skips the commit.
        ldb::Transaction tx(m_windowDb);
        for (const auto& [line, station] : chosen) {
            if (add)
                m_windowDb.execute(
                    QStringLiteral("INSERT INTO エリア駅 (エリア番号, 沿線番号, 駅番号) VALUES (?, ?, ?)"),
                    {area, line, station});
            else
                m_windowDb.execute(
                    QStringLiteral("DELETE FROM エリア駅 WHERE エリア番号=? AND 沿線番号=? AND 駅番号=?"),
                    {area, line, station});
        }
        tx.commit();
    } catch (const std::exception& e) {
        showAreaError(e, this);
    }
    // Also reached after an error, so the lists show what is stored whether or not the change went
    // through.
    LoadAreaStationLists(area);
}

void fInfoHp::cmdAdd_Click() {
    moveAreaStations(true);
}
void fInfoHp::cmdRemove_Click() {
    moveAreaStations(false);
}

// ---- the area page of the display tab

void fInfoHp::LoadAreaDisplayGrid(ldb::Database& db) {
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT エリア番号, エリア名, HP表示, HP表示J, "
                                                        "HP表示P FROM エリアマスタ ORDER BY エリア番号 ASC"),
                                         ldb::RecordsetKind::Snapshot);
    // Cutting back to the header drops the old data rows, so areas deleted since the last load do
    // not linger, even when the master is now empty.
    for (FlexGrid* g : VsArea)
        g->setRows(1);
    for (int d = 1; !rs.eof(); rs.moveNext(), ++d)
        for (int k = 0; k < 3; ++k) {
            FlexGrid* g = VsArea[std::size_t(k)];
            // One more than the data rows because of the header: the second area needs 3 rows.
            g->setRows(d + 1);
            g->setTextMatrix(d, 0, QString::number(d));
            g->setTextMatrix(d, g->ColIndex(QStringLiteral("番号")), rs[u"エリア番号"].text());
            g->setTextMatrix(d, g->ColIndex(QStringLiteral("エリア")), rs[u"エリア名"].text());
            const ldb::Field f = rs[QStringView(kFlagColumns[k])];
            // A flag that is null in the database is shown as off.
            setDisplayCell(g, d, g->ColIndex(kDisplayKey), !f.isNull() && f.toBool());
        }
    for (FlexGrid* g : VsArea)
        g->setRowHeight(-1, 300);
}

// Reads the grids, reloads them from the database, then puts the earlier choices back. If area 3
// was switched off here but is stored as True, it stays off; an area 7 registered meanwhile has no
// earlier choice and takes its stored flag.
void fInfoHp::RefreshAreaDisplayGrid() {
    // The choices shown so far, by area number, win over the stored flags.
    std::array<QHash<QString, bool>, 3> before;
    for (int k = 0; k < 3; ++k) {
        FlexGrid* g = VsArea[std::size_t(k)];
        for (int row = 1; row < g->Rows(); ++row)
            before[std::size_t(k)].insert(g->TextMatrix(row, g->ColIndex(QStringLiteral("番号"))),
                                          g->TextMatrix(row, g->ColIndex(kDisplayKey)) == kShown);
    }
    // Uses a connection of its own. The area tabs commit each change before returning, so it is
    // visible here.
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    LoadAreaDisplayGrid(db);
    for (int k = 0; k < 3; ++k) {
        FlexGrid* g = VsArea[std::size_t(k)];
        for (int row = 1; row < g->Rows(); ++row) {
            const auto it =
                before[std::size_t(k)].constFind(g->TextMatrix(row, g->ColIndex(QStringLiteral("番号"))));
            if (it != before[std::size_t(k)].constEnd())
                setDisplayCell(g, row, g->ColIndex(kDisplayKey), it.value());
        }
    }
}

// A kind outside 0 to 2 changes nothing, and the grid shown before stays.
void fInfoHp::ShowAreaDisplayGrid(int kind) {
    if (kind < 0 || kind > 2)
        return;
    for (int k = 0; k < 3; ++k)
        VsArea[std::size_t(k)]->setVisible(k == kind);
}

// Changes the grid of the current kind and leaves the other two alone. The result stays in the
// cells until SaveAreaDisplay stores it.
void fInfoHp::SetAllAreaDisplay(bool show) {
    const int k = currentKind();
    // Any kind outside 0 to 2 falls to the last grid, which keeps the index within the array.
    FlexGrid* g = VsArea[std::size_t(k >= 0 && k < 3 ? k : 2)];
    for (int row = 1; row < g->Rows(); ++row)
        setDisplayCell(g, row, g->ColIndex(kDisplayKey), show);
    g->Select(0, 0);
}

// Starts no transaction itself, so whether the updates succeed or fail as a whole depends on the
// caller.
void fInfoHp::SaveAreaDisplay(ldb::Database& db) {
    // The three grids list the same areas in the same order; an area gone meanwhile is skipped.
    FlexGrid* first = VsArea[0];
    for (int row = 1; row < first->Rows(); ++row) {
        const QString no = first->TextMatrix(row, first->ColIndex(QStringLiteral("番号"))).trimmed();
        bool ok = false;
        const qint64 number = no.toLongLong(&ok);
        // A row whose number cell is blank or not a whole number has no key to update by, so it is
        // passed over.
        if (!ok)
            continue;
        QVariantList flags;
        // Collected in grid order 0, 1, 2, which has to match the order of the columns in the
        // UPDATE.
        for (FlexGrid* g : VsArea)
            flags << (g->TextMatrix(row, g->ColIndex(kDisplayKey)) == kShown);
        // An UPDATE for a number that no longer exists matches no row and is not an error, so a
        // deleted area is not created again.
        db.execute(
            QStringLiteral("UPDATE エリアマスタ SET HP表示=?, HP表示J=?, HP表示P=? WHERE エリア番号=?"),
            {flags[0], flags[1], flags[2], number});
    }
}
