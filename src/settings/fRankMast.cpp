/*
 * Maintains the numbered name lists of the ランクマスタ tables: the dialog shows one list, chosen by
 * m_mode, and adds, renames, deletes and reorders its names. Form_Load picks the table suffix,
 * fills the grid through LoadList and starts in the mode for new names; PickRow and txtNo_Enter
 * bring an existing row into the text boxes for pbToroku_Click. The sequence of the grid rows is
 * the pending display order, which SaveOrder writes to the table after a registration or delete,
 * or on closing once m_orderChanged is set. PropagateRename carries a changed name into the
 * records that store it as text. List 10 also has an icon file for each item, named after the
 * item's number plus one. RefreshList fills combo boxes from any list and needs no open window.
 */
#include "settings/fRankMast.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QButtonGroup>
#include <QPushButton>
#include <QStyle>
#include <QRegularExpression>
#include <QSaveFile>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/accounts/IStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/dialogs/dItemsEdit.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/os/FileJournal.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/mShellKt_forms.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/DbTypes.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/FileChooser.h"
#include "core/dialogs/IconPicture.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbError.h"
#include "settings/mShellKt_rank.h"
#include "ui/Twips.h"
#include "ui/WaitPointer.h"
#include "ui/grid/FlexGrid.h"
#include "platform/os/SafeFile.h"

namespace {

constexpr int kNo = 1, kName = 2, kIcon = 3, kOrder = 4;
constexpr int kIconRowHeight = 480;
const QString kIconTitle = QStringLiteral("アイコン選択");

// An empty selectNo names the plain table and "2" names ランクマスタ2. A table name cannot be bound as a
// parameter and goes into the SQL as text, which is why setSelectNo, PropagateRename and
// RefreshList run checkSelectNo first.
QString table(const QString& selectNo) { return QStringLiteral("ランクマスタ") + selectNo; }

QString listQuery(int list, const QString& selectNo) {
    return QStringLiteral("SELECT * FROM ") + table(selectNo) + QStringLiteral(" WHERE 切替フラグ=")
           + QString::number(list) + QStringLiteral(" ORDER BY 表示順位 ASC");
}

// Empty text and up to three digits pass; "12a" or "1234" throws VbError 5 before the text can
// become part of a table name.
void checkSelectNo(const QString& number) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{0,3}$"));
    if (!digits.match(number).hasMatch())
        throw VbError(5, VbError::describe(5), QStringLiteral("fRankMast"));
}

// The lists whose table is the selected data set's.
bool setList(int list) { return (list >= 1 && list <= 5) || list == 15 || (list >= 18 && list <= 20); }

// The evaluation category that follows a list's names (0: none).
long evaluationCategory(int list) {
    switch (list) {
    case 8: return 4;
    case 13: return 5;
    case 14: return 6;
    // The callers test the result in an if, so 0 makes them skip EditEvaluationItem for all other
    // lists.
    default: return 0;
    }
}

// The column of the stored records that holds a list's names.
QString recordColumn(int list) {
    switch (list) {
    case 0: return QStringLiteral("区分");
    case 1: return QStringLiteral("ランク");
    case 2: return QStringLiteral("担当者");
    case 3: return QStringLiteral("職業");
    case 4: return QStringLiteral("来店");
    case 5: return QStringLiteral("理由");  // the customer's reason for moving
    case 6: case 17: case 22: return QStringLiteral("タイプ");
    case 7: case 23: return QStringLiteral("建物構造");
    case 8: return QStringLiteral("向き");
    case 9: return QStringLiteral("バス停種別");
    case 11: return QStringLiteral("諸費用名");
    case 12: case 24: return QStringLiteral("現況");
    case 13: return QStringLiteral("小学校区");
    case 14: return QStringLiteral("中学校区");
    case 15: return QStringLiteral("業種");
    case 16: return QStringLiteral("駐車場在否");
    case 18: case 32: return QStringLiteral("フリー1");
    case 19: case 33: return QStringLiteral("フリー2");
    case 20: case 34: return QStringLiteral("フリー3");
    case 21: return QStringLiteral("物件担当者");
    case 25: return QStringLiteral("保証会社名");
    case 29: return QStringLiteral("間取予備");
    case 30: return QStringLiteral("更新料");
    case 31: return QStringLiteral("バス停名");
    // A list without a column here, such as the icon list 10, makes PropagateRename return before
    // it builds any SQL.
    default: return {};
    }
}

// " AND <kind column> ..." for the lists whose names depend on the property kind.
QString kindCondition(int list, const QString& kindColumn) {
    // Lists 6, 17 and 22 share the column タイプ, so the kind keeps a rename in one from changing
    // records that belong to another. The same holds for 7 beside 23 and 12 beside 24. The text
    // starts with AND and has to follow an existing WHERE condition. A record whose kind is Null
    // matches none of the cases, since SQL comparisons with Null are not true.
    switch (list) {
    case 6: return QStringLiteral(" AND ") + kindColumn + QStringLiteral("=0");
    case 17: return QStringLiteral(" AND ") + kindColumn + QStringLiteral("=1");
    case 22: case 23: case 24: return QStringLiteral(" AND ") + kindColumn + QStringLiteral("=2");
    case 7: case 12: return QStringLiteral(" AND ") + kindColumn + QStringLiteral("<>2");
    default: return {};
    }
}

// The [RankName] key and default of a free-field list; empty key for other lists.
struct FreeName {
    QString key;
    QString fallback;
    // A pointer to a member, not to a value: ssFreeEdit_Click applies it to the global
    // ConfigSetting to replace the name held in memory. It stays null when key is empty.
    QString ConfigSettingType::*field = nullptr;
};

FreeName freeName(int list) {
    switch (list) {
    case 18: return {QStringLiteral("Free1Name"), QStringLiteral("ペット"), &ConfigSettingType::Free1Name};
    case 19: return {QStringLiteral("Free2Name"), QStringLiteral("車等"), &ConfigSettingType::Free2Name};
    case 20: return {QStringLiteral("Free3Name"), QStringLiteral("保証人"), &ConfigSettingType::Free3Name};
    case 32: return {QStringLiteral("BukkenFree1Name"), QStringLiteral("鍵所在"), &ConfigSettingType::BukkenFree1Name};
    case 33: return {QStringLiteral("BukkenFree2Name"), QStringLiteral("内見方法"), &ConfigSettingType::BukkenFree2Name};
    case 34: return {QStringLiteral("BukkenFree3Name"), QStringLiteral("収入証明"), &ConfigSettingType::BukkenFree3Name};
    default: return {};
    }
}

QString stamp() { return Clock::now().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")); }

// A single value of a query (an empty QVariant for no row or Null).
QVariant scalar(ldb::Database& db, const QString& sql, const QVariantList& params) {
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot, 0, params);
    RecordsetCloser close(rs);
    // COUNT gives a row even when nothing matches, but MAX over no rows gives a Null. The empty
    // QVariant returned for it reads as 0 through toLongLong, so the first number of an empty list
    // can be worked out as 0 + 1.
    if (rs.eof() || rs.field(0).isNull())
        return {};
    return rs.field(0).value();
}

// The files point<n>.* of the folder, in name order, without regard to case.
QStringList iconFiles(int n) {
    // The dot belongs to the prefix: without it, n = 1 would also match point10.gif and
    // point12.png.
    const QString prefix = QStringLiteral("point") + QString::number(n) + u'.';
    QStringList out;
    const QDir dir(fRankMast::IconFolder());
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
        if (name.startsWith(prefix, Qt::CaseInsensitive))
            out << dir.filePath(name);
    return out;
}

// The removal of item number's icons, recorded in the caller's transaction; point1.gif,
// the template, is never removed.
void recordIconRemovals(FileJournal& journal, qint64 number) {
    // Item 1 owns point2.*, item 2 owns point3.* and so on. Number 0 would lead to point1.*, so it
    // and negative numbers are turned away.
    if (number + 1 < 2)
        return;
    for (const QString& file : iconFiles(int(number + 1)))
        journal.addRemoval(file);
}

// Copies a whole file (written beside the target and renamed into place).
bool copyWhole(const QString& from, const QString& to, QString& error) {
    QFile in(from);
    // The source is opened before the target is touched, so an unreadable source leaves an
    // existing target as it was.
    if (!in.open(QIODevice::ReadOnly)) {
        error = in.errorString();
        return false;
    }
    const QByteArray bytes = in.readAll();
    QSaveFile out(to);
    // QSaveFile writes to a temporary file until it is committed. If the open, the write or the
    // commit fails, the function returns without a finished commit and the old target stays.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !SafeFile::commit(out)) {
        error = out.errorString();
        return false;
    }
    return true;
}

// Replaces the widget's whole style sheet, so any other style given to it in this way is lost.
void setBack(QWidget* w, int r, int g, int b) {
    w->setStyleSheet(QStringLiteral("background-color: rgb(%1,%2,%3);").arg(r).arg(g).arg(b));
}

} // namespace

// Builds the controls and nothing more. Table, caption and rows come with Form_Load, which can run
// again on the same window for another list.
fRankMast::fRankMast(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fRankMast"));
    setWindowTitle(QStringLiteral("ランクマスタ"));
    buildControls();
}

void fRankMast::buildControls() {
    m_txtNo = new VbTextBox(QStringLiteral("txtNo"), this);
    m_txtRankName = new VbTextBox(QStringLiteral("txtRankName"), this);
    m_ribbonButtons[0] = new QPushButton(QStringLiteral(" 新規"), this);
    m_ribbonButtons[0]->setObjectName(QStringLiteral("ssRibon(0)"));
    m_ribbonButtons[1] = new QPushButton(QStringLiteral(" 編集"), this);
    m_ribbonButtons[1]->setObjectName(QStringLiteral("ssRibon(1)"));
    // The two ribbons stay down while their mode lasts; one is always down.
    auto* ribbons = new QButtonGroup(this);
    // Exclusive makes the group release one ribbon when the other is checked, so ssRibon_Click
    // needs to check only the new one.
    ribbons->setExclusive(true);
    for (QPushButton* b : m_ribbonButtons) {
        b->setCheckable(true);
        ribbons->addButton(b);
    }
    m_pbToroku = new QPushButton(QStringLiteral("　登録"), this);
    m_pbToroku->setObjectName(QStringLiteral("pbToroku"));
    m_pbDelete = new QPushButton(QStringLiteral("　削除"), this);
    m_pbDelete->setObjectName(QStringLiteral("pbDelete"));
    // Both are buttons with a picture beside their caption.
    m_pbToroku->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    m_pbDelete->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    m_pbUp = new QPushButton(QStringLiteral("表示順位を上げる"), this);
    m_pbUp->setObjectName(QStringLiteral("pbUp"));
    m_pbDown = new QPushButton(QStringLiteral("表示順位を下げる"), this);
    m_pbDown->setObjectName(QStringLiteral("pbDown"));
    m_ssFreeEdit = new QPushButton(QStringLiteral("ランク名称を編集する"), this);
    m_ssFreeEdit->setObjectName(QStringLiteral("ssFreeEdit"));
    m_lblLocalIcon = new QLabel(QStringLiteral("※アイコンは32×32 必須"), this);
    m_lblLocalIcon->setObjectName(QStringLiteral("lblLocalIcon"));
    for (QPushButton* b : {m_ribbonButtons[0], m_ribbonButtons[1], m_pbToroku, m_pbDelete, m_pbUp, m_pbDown, m_ssFreeEdit})
        b->setAutoDefault(false);

    m_grid = new FlexGrid(QStringLiteral("VsRank"), this);
    m_grid->setCols(5);
    m_grid->setRows(1);
    m_grid->setColHidden(0, true);
    const struct { int col; const char16_t* key; int width; int align; } cols[] = {
        {kNo, u"番号", 585, 4}, {kName, u"名称", 1500, 1}, {kIcon, u"アイコン", 750, 4}, {kOrder, u"表示順位", 900, 9}};
    for (const auto& c : cols) {
        const QString key = QString::fromUtf16(c.key);
        m_grid->setColKey(c.col, key);
        m_grid->setTextMatrix(0, c.col, key);
        m_grid->setColWidth(c.col, c.width);
        m_grid->setColAlignment(c.col, c.align);
    }
    // The stored order is carried along but hidden; SaveOrder uses the row position and not this
    // column.
    m_grid->setColHidden(kOrder, true);
    m_grid->setSelectionMode(FlexGrid::SelByRow);
    m_grid->setExplorerBar(FlexGrid::ExSort);
    m_grid->setEditable(0);

    m_txtNo->setFixedWidth(56);
    m_txtRankName->setMinimumWidth(180);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(m_ribbonButtons[0]);
    boxes->addWidget(m_ribbonButtons[1]);
    boxes->addWidget(m_txtNo);
    boxes->addWidget(m_txtRankName, 1);
    boxes->addWidget(m_pbToroku);
    boxes->addWidget(m_pbDelete);
    auto* side = new QVBoxLayout;
    side->addWidget(m_pbUp);
    side->addWidget(m_pbDown);
    side->addStretch();
    side->addWidget(m_lblLocalIcon);
    side->addWidget(m_ssFreeEdit);
    auto* body = new QHBoxLayout;
    body->addWidget(m_grid, 1);
    body->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addLayout(body);
    resize(520, 420);

    // A ribbon reacts only when it goes down: pressing the one already down does nothing.
    for (int i : {0, 1})
        connect(m_ribbonButtons[i], &QPushButton::pressed, this, [this, i] {
            if (m_ribbon != i)
                ssRibon_Click(i);
        });
    connect(m_pbToroku, &QPushButton::clicked, this, &fRankMast::pbToroku_Click);
    connect(m_pbDelete, &QPushButton::clicked, this, &fRankMast::pbDelete_Click);
    // The sign is the direction: 1 moves the row up towards row 1, -1 moves it down.
    connect(m_pbUp, &QPushButton::clicked, this, [this] { MoveItem(1); });
    connect(m_pbDown, &QPushButton::clicked, this, [this] { MoveItem(-1); });
    connect(m_ssFreeEdit, &QPushButton::clicked, this, &fRankMast::ssFreeEdit_Click);
    // 13 is the Enter key. The handler receives the key by reference and sets it to 0 before it
    // looks up the number.
    connect(m_txtNo, &VbTextBox::KeyPress, this, [this](int& key) {
        if (key == 13) {
            key = 0;
            txtNo_Enter();
        }
    });
    connect(m_txtRankName, &VbTextBox::GotFocus, this, [this] { m_txtRankName->setImeMode(4); });
    connect(m_txtRankName, &VbTextBox::KeyPress, this, [](int& key) { key = mShellKt::FilterKeyAscii(key); });
    // KeyPress filters what is typed; pasted text does not come in key by key, so the whole text
    // is cleaned again after a change.
    connect(m_txtRankName, &VbTextBox::Change, this, [this] { mShellKt::StripForbiddenChars(m_txtRankName, 0); });
    // A click on a header arrives here and is passed on as row 0, which VsRank_Click takes as the
    // request to sort.
    connect(m_grid, &FlexGrid::BeforeSort, this, [this](int col, int&, bool& cancel) {
        cancel = true;  // the rows are sorted here, by value
        VsRank_Click(0, col);
    });
    // Header clicks are left out because BeforeSort has already handled them. A second call would
    // sort again with the toggle reversed and undo the first.
    connect(m_grid, &FlexGrid::MouseUp, this, [this](int button, int, int, int) {
        if (button == 1 && m_grid->MouseRow() > 0)
            VsRank_Click(m_grid->MouseRow(), m_grid->MouseCol());
    });
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid() && m_grid->Row() >= 1)
            PickRow(m_grid->Row());
    });
}

// The QPointer turns null when the window is deleted, so the next call builds a new one and does
// not return a dangling reference. The window is created without a parent.
fRankMast& fRankMast::shared() {
    static QPointer<fRankMast> instance;
    if (!instance)
        instance = new fRankMast;
    return *instance;
}

// The check throws before the assignment, so a bad number leaves the previous one in force.
// Form_Load replaces the value with the suffix of its list; until then it serves calls such as
// RefreshCombo.
void fRankMast::setSelectNo(const QString& number) {
    checkSelectNo(number);
    m_selectNo = number;
}

// The greatest name length for each list. Form_Load reads 0 as "no limit of its own" and sets
// 32767 in the text box.
int fRankMast::NameLimit(int list) {
    switch (list) {
    case 0: case 7: case 9: case 11: case 16: case 23: case 25: case 29: case 30: return 50;
    case 1: case 2: case 3: case 4: case 5: case 12: case 15: case 18: case 19: case 20: case 24: case 32: case 33:
    case 34: return 25;
    case 6: case 17: case 22: return 10;
    case 8: return 20;
    case 13: case 14: return 100;
    case 31: return 63;
    default: return 0;  // 10, 21, 26-28 and numbers outside the lists
    }
}

// Returns 0 for "nothing selected", which is free for that use because row 0 is the header.
// Callers test for less than 1.
int fRankMast::selectedRow() const {
    const int row = m_grid->Row();
    return row >= 1 && row < m_grid->Rows() ? row : 0;
}

// ---- loading and unloading

void fRankMast::SubLoad(QComboBox* c1, QComboBox* c2, QComboBox* c3, QComboBox* c4) {
    // Form_Load has to come first, since exec shows whatever the window last held. The combos are
    // refreshed after the window closes, when reject has already saved the order, so they show the
    // new sequence. Null combos are passed over.
    Form_Load();
    exec();
    for (QComboBox* c : {c1, c2, c3, c4}) {
        if (!c)
            continue;
        // A Database that is not open makes RefreshList open a connection for itself and close it
        // again.
        ldb::Database none;
        RefreshCombo(c, true, none);
    }
}

void fRankMast::Form_Load() {
    // Arms unload again, as the same window can be shown many times.
    m_unloaded = false;
    m_selectNo = mShellKt::RankTableSuffix(m_mode);
    setWindowTitle(setList(m_mode) ? mShellKt::GetFormCaption(m_title, true) : m_title);
    const int limit = NameLimit(m_mode);
    m_txtRankName->setMaxLength(limit > 0 ? limit : 32767);

    // Tab order: the name, the list and the two order buttons only.
    for (QWidget* w : findChildren<QWidget*>())
        if (w->focusPolicy() & Qt::TabFocus)
            w->setFocusPolicy(Qt::ClickFocus);
    for (QWidget* w : {static_cast<QWidget*>(m_txtRankName), static_cast<QWidget*>(m_grid),
                       static_cast<QWidget*>(m_pbUp), static_cast<QWidget*>(m_pbDown)})
        w->setFocusPolicy(Qt::StrongFocus);
    setTabOrder(m_txtRankName, m_grid);
    setTabOrder(m_grid, m_pbUp);
    setTabOrder(m_pbUp, m_pbDown);

    m_orderChanged = false;
    // LoadList only raises this value while it reads rows, so it has to start from 1; otherwise
    // the numbering of the list shown before would carry over.
    m_nextNumber = 1;
    LoadList();
    // Goes back to the row that was current at the last closing, or to the first row when there
    // was none. If the list has become shorter than that row, the selection stays as LoadList left
    // it.
    if (m_lastRow > 0 && m_lastRow < m_grid->Rows())
        m_grid->Select(m_lastRow, kNo, m_lastRow, kName);
    else if (m_lastRow == 0 && m_grid->Rows() > 1)
        m_grid->Select(1, kNo, 1, kName);
    ssRibon_Click(0);

    const bool icons = m_mode == 10;
    m_grid->setColHidden(kIcon, !icons);
    m_lblLocalIcon->setVisible(icons);
    const bool freeField = !freeName(m_mode).key.isEmpty();
    m_ssFreeEdit->setVisible(freeField);
}

void fRankMast::reject() {
    // Comes before the base class ends the dialog, so the order is stored by the time exec returns
    // in SubLoad.
    unload();
    QDialog::reject();
}

void fRankMast::unload() {
    // A second call does nothing until Form_Load clears the flag, so one showing saves its order
    // here at most once.
    if (m_unloaded)
        return;
    m_unloaded = true;
    m_lastRow = m_grid->Row() >= 1 && m_grid->Row() < m_grid->Rows() ? m_grid->Row() : 0;
    if (!m_orderChanged)
        return;
    // Closing is never refused: a failed save is reported and the window closes.
    try {
        SaveOrder();
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("登録失敗"), .procedure = QStringLiteral("fRankMast.Form_Unload")});
    }
}

void fRankMast::LoadList() {
    try {
        ldb::Database db;
        OpenIfNone own(db);
        ldb::Recordset rs = db.openRecordset(listQuery(m_mode, m_selectNo), ldb::RecordsetKind::Snapshot);
        RecordsetCloser close(rs);
        // Both positions are read before setRows(1) drops the data rows. They are positions and
        // not items: after a change in the list, the same row may hold another name.
        const int keptRow = m_grid->Row();
        const int keptTop = m_grid->TopRow();
        m_grid->setRows(1);
        if (rs.eof()) {
            m_nextNumber = 1;
            return;
        }
        for (; !rs.eof(); rs.moveNext()) {
            const int r = m_grid->Rows();
            m_grid->setRows(r + 1);
            const ldb::Field no = rs[u"番号"];
            const ldb::Field order = rs[u"表示順位"];
            // A Null number gives an empty cell, which SaveOrder later skips, and counts as 0 for
            // the next number.
            m_grid->setTextMatrix(r, kNo, no.isNull() ? QString() : QString::number(no.toLong()));
            m_grid->setTextMatrix(r, kName, rs[u"ランク名称"].text());
            m_grid->setTextMatrix(r, kOrder, order.isNull() ? QString() : QString::number(order.toLong()));
            const qint64 number = no.isNull() ? 0 : no.toLong();
            if (m_mode == 10) {
                redrawRowIcon(r);
                m_grid->setRowHeight(r, kIconRowHeight);
            }
            // Ends up one above the highest number seen: reading 3, 7, 5 from a start of 1 gives
            // 4, 8, 8. A reload does not lower it while the list has rows, so after item 7 is
            // deleted the next new item still gets 8.
            if (m_nextNumber <= number)
                m_nextNumber = number + 1;
        }
        if (keptRow >= 1 && keptRow < m_grid->Rows())
            m_grid->Select(keptRow, kNo, keptRow, kName);
        if (keptTop >= 1 && keptTop < m_grid->Rows())
            m_grid->setTopRow(keptTop);
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("リスト作成失敗"), .procedure = QStringLiteral("fRankMast.LoadList")});
    }
}

// Stores each row's position as its 表示順位: rows with the numbers 7, 3, 5 get 1, 2, 3. The updates
// are committed together. Errors are not caught here but go to the callers, each of which shows
// its own message.
void fRankMast::SaveOrder() {
    ldb::Database db;
    OpenIfNone own(db);
    ldb::Transaction tx(db);
    const QString sql = QStringLiteral("UPDATE ") + table(m_selectNo)
                        + QStringLiteral(" SET 表示順位=? WHERE 切替フラグ=? AND 番号=?");
    for (int i = 1; i < m_grid->Rows(); ++i) {
        // A row without a readable number is skipped but still uses up its position, so the rows
        // after it keep theirs.
        bool ok = false;
        const qint64 number = m_grid->TextMatrix(i, kNo).toLongLong(&ok);
        if (ok)
            db.execute(sql, {i, int(m_mode), number});
    }
    tx.commit();
}

// ---- input modes and picking

void fRankMast::ssRibon_Click(int index) {
    // Any index other than 1 counts as 0, the mode for new names.
    m_ribbon = index == 1 ? 1 : 0;
    m_ribbonButtons[m_ribbon]->setChecked(true);
    if (m_ribbon == 0) {
        setBack(m_ribbonButtons[0], 128, 255, 255);
        setBack(m_ribbonButtons[1], 252, 250, 156);
        // The empty number box is what tells pbToroku_Click to insert, so it has to be cleared on
        // entering this mode.
        m_txtNo->clear();
        m_txtRankName->clear();
        setInputMode(false);
        return;
    }
    setBack(m_ribbonButtons[1], 128, 255, 255);
    setBack(m_ribbonButtons[0], 252, 250, 156);
    // Only the success flag is of interest. With a number in the box the name is the next thing to
    // edit; without one the user has to enter the number first.
    bool number = false;
    m_txtNo->text().toLongLong(&number);
    setInputMode(!number);
}

// Keeps one of the two boxes enabled and the other disabled, marked by colour.
void fRankMast::setInputMode(bool numberBox) {
    VbTextBox* on = numberBox ? m_txtNo : m_txtRankName;
    VbTextBox* off = numberBox ? m_txtRankName : m_txtNo;
    // Enabled before setFocus below, because a disabled widget cannot take the focus.
    on->setEnabled(true);
    setBack(on, 255, 255, 192);
    off->setEnabled(false);
    setBack(off, 224, 224, 224);
    on->setFocus();
    if (!numberBox)
        on->setCursorPosition(int(on->text().size()));
}

void fRankMast::PickRow(int row) {
    if (row < 1 || row >= m_grid->Rows())
        return;
    // The boxes are filled before ssRibon_Click(1) runs, since that call reads the number box to
    // decide which box to open. With the number in place it opens the name. If the edit mode is
    // already on, opening the name box is enough.
    m_txtNo->setText(m_grid->TextMatrix(row, kNo));
    m_txtRankName->setText(m_grid->TextMatrix(row, kName));
    if (m_ribbon == 0)
        ssRibon_Click(1);
    else
        setInputMode(false);
}

void fRankMast::txtNo_Enter() {
    const QString text = m_txtNo->text();
    if (text.isEmpty()) {
        MsgBox::show(QStringLiteral("番号を入力してください！！"), MsgBox::vbCritical, QStringLiteral("読込み"));
        return;
    }
    // The search starts at row 1 to leave out the header. If no row is found, the boxes stay as
    // they are and no message appears.
    const int row = m_grid->FindRow(text, 1, kNo, true, true);
    if (row < 1)
        return;
    m_txtNo->setText(m_grid->TextMatrix(row, kNo));
    m_txtRankName->setText(m_grid->TextMatrix(row, kName));
    m_grid->Select(row, kNo, row, kName);
    m_grid->setTopRow(row);
    setInputMode(false);
}

// ---- registering and deleting

void fRankMast::pbToroku_Click() {
    const QString name = m_txtRankName->text();
    if (name.isEmpty()) {
        MsgBox::show(QStringLiteral("名称が入力されていません。"), MsgBox::vbCritical, QStringLiteral("登録失敗"));
        return;
    }
    // The text of this box, and not the ribbon, decides between the two branches below: empty
    // inserts a new item, anything else updates an existing one.
    const QString noText = m_txtNo->text();
    const QString tbl = table(m_selectNo);
    const QString duplicate = QStringLiteral("既に 『 ") + name + QStringLiteral(" 』 は登録されています。");
    {
        WaitPointer wait;
        try {
            ldb::Database db;
            OpenIfNone own(db);
            if (noText.isEmpty()) {
                // The number is read and taken under the write lock.
                ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
                // The check shares the transaction with the INSERT, so no other connection can add
                // the same name between the two.
                if (scalar(db, QStringLiteral("SELECT COUNT(*) FROM ") + tbl + QStringLiteral(" WHERE 切替フラグ=? AND ランク名称=?"),
                           {int(m_mode), name}).toLongLong() > 0) {
                    tx.rollback();
                    // The wait pointer is given up before each message, so that it is not shown
                    // while the user has to answer.
                    wait.release();
                    MsgBox::show(duplicate, MsgBox::vbCritical, QStringLiteral("重複登録"));
                    return;
                }
                const qint64 highest =
                    scalar(db, QStringLiteral("SELECT MAX(番号) FROM ") + tbl + QStringLiteral(" WHERE 切替フラグ=?"),
                           {int(m_mode)}).toLongLong();
                // Takes the larger of what this window expects and what the table holds. With
                // m_nextNumber 8 and a highest stored 5 the item gets 8; if another connection has
                // meanwhile added 9, it gets 10.
                const qint64 number = std::max(m_nextNumber, highest + 1);
                // Rows() counts the header: with four items shown it is 5, the place after the
                // last one.
                db.execute(QStringLiteral("INSERT INTO ") + tbl
                               + QStringLiteral(" (番号,ランク名称,切替フラグ,表示順位) VALUES (?,?,?,?)"),
                           {number, name, int(m_mode), m_grid->Rows()});
                // An icon a delete cut short left under the number is not the new item's.
                FileJournal journal(db, FileJournal::kMainTable);
                if (m_mode == 10)
                    recordIconRemovals(journal, number);
                tx.commit();
                // Moved on after the commit, so a failed insert does not use up a number.
                m_nextNumber = number + 1;
                // The item is already stored here, so trouble with the files is logged and does
                // not count as a failed registration.
                try {
                    journal.finish();
                } catch (const AppError& e) {  // the removals stay owed to the next start
                    Logger().ErrorOut(QStringLiteral("fRankMast.pbToroku_Click"), e.number(), e.description(), e.source());
                }
            } else {
                bool ok = false;
                const qint64 number = noText.toLongLong(&ok);
                // Only list 10 refuses a rename to a name already in use. 番号<>? leaves out the
                // item itself, so saving it under its unchanged name passes.
                if (m_mode == 10
                    && scalar(db, QStringLiteral("SELECT COUNT(*) FROM ") + tbl
                                      + QStringLiteral(" WHERE 切替フラグ=? AND ランク名称=? AND 番号<>?"),
                              {int(m_mode), name, number}).toLongLong() > 0) {
                    wait.release();
                    MsgBox::show(duplicate, MsgBox::vbCritical, QStringLiteral("重複登録"));
                    return;
                }
                const QString find = QStringLiteral(" FROM ") + tbl + QStringLiteral(" WHERE 切替フラグ=? AND 番号=?");
                const QString notFound = QStringLiteral("選択された『 ") + noText + QStringLiteral(" : ") + name
                                         + QStringLiteral(" 』が見つかりませんでした。");
                // A text that is no number is answered like an unknown item, and because !ok is
                // tested first, the query does not run for it.
                if (!ok || scalar(db, QStringLiteral("SELECT COUNT(*)") + find, {int(m_mode), number}).toLongLong() == 0) {
                    wait.release();
                    MsgBox::show(notFound, MsgBox::vbCritical, QStringLiteral("登録失敗"));
                    return;
                }
                // Has to be read before the UPDATE overwrites it: it is the value PropagateRename
                // searches for.
                const QString oldName =
                    scalar(db, QStringLiteral("SELECT ランク名称") + find, {int(m_mode), number}).toString();
                // Asked before the change starts: nothing is locked while the user thinks.
                bool carry = false;
                // List 10 is never asked about, as recordColumn has no column for it and there
                // would be nothing to carry over.
                if (name != oldName && m_mode != 10) {
                    wait.release();
                    carry = MsgBox::show(QStringLiteral("選択した項目名称が変更されました。\n\n"
                                                        "既に登録されてあるデータに対して変更内容を反映させますか？"),
                                         MsgBox::vbOKCancel | MsgBox::vbExclamation, QStringLiteral("変更内容反映確認"))
                            == MsgBox::vbOK;
                }
                ldb::Transaction tx(db);
                // Runs whatever the user answered; carry governs PropagateRename alone.
                if (const long category = evaluationCategory(m_mode))
                    mShellKt::EditEvaluationItem(2, category, oldName, name, -1);
                const qint64 changed =
                    db.execute(QStringLiteral("UPDATE ") + tbl
                                   + QStringLiteral(" SET ランク名称=?, 表示順位=? WHERE 切替フラグ=? AND 番号=?"),
                               {name, m_grid->Rows(), int(m_mode), number});
                // The item was found above, but no transaction held it while the question was
                // open. If another connection deleted it in that time, no row changes and the work
                // is rolled back.
                if (changed == 0) {
                    tx.rollback();
                    wait.release();
                    MsgBox::show(notFound, MsgBox::vbCritical, QStringLiteral("登録失敗"));
                    return;
                }
                // Uses the same connection and transaction, so the new name in the list and in the
                // records is committed together.
                if (carry)
                    PropagateRename(db, m_mode, m_selectNo, oldName, name);
                tx.commit();
            }
        } catch (const std::exception& e) {
            wait.release();
            showError(e, {.title = QStringLiteral("登録失敗"), .procedure = QStringLiteral("fRankMast.pbToroku_Click")});
            return;
        }
    }
    try {
        // A renamed item was just stored with Rows() as its order and gets its row position back
        // here. A new item is not in the grid yet, so it keeps the last place and LoadList then
        // reads it at the end.
        SaveOrder();
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("登録失敗"), .procedure = QStringLiteral("fRankMast.SaveOrder")});
    }
    LoadList();
}

// Replaces the old name by the new one wherever records store it as text, in the caller's
// transaction. List 2 with selectNo "3", for example, changes 担当者 in 顧客マスタ3. Tables and columns
// come from fixed texts and the checked number, whereas the names are bound as parameters.
void fRankMast::PropagateRename(ldb::Database& db, int list, const QString& selectNo, const QString& oldName,
                                const QString& newName) {
    checkSelectNo(selectNo);
    const QString column = recordColumn(list);
    if (column.isEmpty())
        return;
    // Taken once, so all records changed by one rename carry the same time.
    const QString now = stamp();
    const auto in = [](int list, std::initializer_list<int> lists) {
        return std::find(lists.begin(), lists.end(), list) != lists.end();
    };
    // A list can belong to several of the groups below: 13 changes both property tables, 棟マスタ and
    // the customers' wishes. A new list has to be entered in each group whose tables store its
    // names.
    if (in(list, {0, 6, 7, 8, 9, 12, 13, 14, 16, 17, 21, 22, 23, 24, 25, 29, 30, 31, 32, 33, 34}))
        for (const char16_t* t : {u"T_取扱物件", u"T_不要物件"})
            db.execute(QStringLiteral("UPDATE ") + QString::fromUtf16(t) + QStringLiteral(" SET ") + column
                           + QStringLiteral("=?, 編集日=? WHERE ") + column + QStringLiteral("=?")
                           + kindCondition(list, QStringLiteral("種別")),
                       {newName, now, oldName});
    // The names of this list stand in separate cost tables, while the edit date stands on the
    // property, so each table needs its own statement.
    if (list == 11)
        for (const char16_t* t : {u"T_取扱物件", u"T_不要物件"}) {
            const QString properties = QString::fromUtf16(t);
            const QString costs = properties + QStringLiteral("諸費用");
            // The date comes first because the subquery looks for the old name; after the rename
            // below it would find no property.
            db.execute(QStringLiteral("UPDATE ") + properties + QStringLiteral(" SET 編集日=? WHERE 物件番号 IN (SELECT 物件番号 FROM ")
                           + costs + QStringLiteral(" WHERE 諸費用名=?)"),
                       {now, oldName});
            db.execute(QStringLiteral("UPDATE ") + costs + QStringLiteral(" SET 諸費用名=? WHERE 諸費用名=?"), {newName, oldName});
        }
    if (in(list, {0, 6, 7, 9, 13, 14, 16, 17, 22, 23, 25, 31}))
        db.execute(QStringLiteral("UPDATE 棟マスタ SET ") + column + QStringLiteral("=?, 更新日時=? WHERE ") + column
                       + QStringLiteral("=?") + kindCondition(list, QStringLiteral("種別")),
                   {newName, now, oldName});
    // These names belong to one data set, so only the customer table with the given suffix is
    // changed.
    if (in(list, {1, 2, 3, 4, 5, 15, 18, 19, 20}))
        db.execute(QStringLiteral("UPDATE 顧客マスタ") + selectNo + QStringLiteral(" SET ") + column
                       + QStringLiteral("=?, 編集日=? WHERE ") + column + QStringLiteral("=?"),
                   {newName, now, oldName});
    if (in(list, {0, 6, 13, 14, 17, 22})) {
        // These lists serve the wishes of every data set's customers.
        QStringList sets{QString()};
        for (int n = 1; n <= StoreContext().DataSetCount(); ++n)
            sets << QString::number(n);
        // The wishes table calls its kind column 物件種別, where the property tables and 棟マスタ say 種別.
        const QString kind = kindCondition(list, QStringLiteral("物件種別"));
        for (const QString& set : sets) {
            const QString customers = QStringLiteral("顧客マスタ") + set;
            const QString wishes = QStringLiteral("顧客希望管理") + set;
            // A numbered data set is skipped if either of its tables is missing, since a failing
            // statement would throw and end the whole rename. The plain tables are not tested.
            if (!set.isEmpty() && (!db.tableExists(customers) || !db.tableExists(wishes)))
                continue;
            // As with the costs, the customers are dated while their wishes still hold the old
            // name.
            db.execute(QStringLiteral("UPDATE ") + customers + QStringLiteral(" SET 編集日=? WHERE 顧客番号 IN (SELECT 顧客番号 FROM ")
                           + wishes + QStringLiteral(" WHERE ") + column + QStringLiteral("=?") + kind + u')',
                       {now, oldName});
            db.execute(QStringLiteral("UPDATE ") + wishes + QStringLiteral(" SET ") + column + QStringLiteral("=? WHERE ")
                           + column + QStringLiteral("=?") + kind,
                       {newName, oldName});
        }
    }
}

void fRankMast::pbDelete_Click() {
    const int row = selectedRow();
    if (row < 1)
        return;
    const QString noText = m_grid->TextMatrix(row, kNo);
    const QString name = m_grid->TextMatrix(row, kName);
    if (MsgBox::show(QStringLiteral("『 ") + noText + QStringLiteral(" : ") + name + QStringLiteral(" 』を削除してもよろしいですか？"),
                     MsgBox::vbOKCancel | MsgBox::vbExclamation, QStringLiteral("削除確認"))
        != MsgBox::vbOK)
        return;
    const qint64 number = noText.toLongLong();
    // Set after the commit, so the row leaves the grid only if it has really left the table.
    bool deleted = false;
    {
        WaitPointer wait;
        try {
            ldb::Database db;
            OpenIfNone own(db);
            const QString tbl = table(m_selectNo);
            // The icon goes with the row: journalled in its transaction, so a delete cut
            // off after the commit leaves the removal owed to the next start.
            FileJournal journal(db, FileJournal::kMainTable);
            ldb::Transaction tx(db);
            // The name is taken from the table, as the grid may be out of date, and before the
            // DELETE, as EditEvaluationItem still needs it.
            const QVariant stored = scalar(db, QStringLiteral("SELECT ランク名称 FROM ") + tbl
                                                   + QStringLiteral(" WHERE 切替フラグ=? AND 番号=?"),
                                           {int(m_mode), number});
            // Counted separately because a Null name and a missing row both give an empty QVariant
            // above.
            const bool found = scalar(db, QStringLiteral("SELECT COUNT(*) FROM ") + tbl
                                              + QStringLiteral(" WHERE 切替フラグ=? AND 番号=?"),
                                      {int(m_mode), number}).toLongLong() > 0;
            if (found) {
                // Rows of 緯度経度マスタ with 物件ID 0 that refer to this item are set to 0 first, so they
                // do not keep the number of a deleted item.
                if (m_mode == 10)
                    db.execute(QStringLiteral("UPDATE 緯度経度マスタ SET 分類ID=0 WHERE 物件ID=0 AND 分類ID=?"), {number});
                if (const long category = evaluationCategory(m_mode))
                    mShellKt::EditEvaluationItem(3, category, stored.toString(), QString(), -1);
                db.execute(QStringLiteral("DELETE FROM ") + tbl + QStringLiteral(" WHERE 切替フラグ=? AND 番号=?"),
                           {int(m_mode), number});
                if (m_mode == 10)
                    recordIconRemovals(journal, number);
            }
            tx.commit();
            deleted = found;
            try {
                journal.finish();
            } catch (const AppError& e) {  // the removals stay owed to the next start
                Logger().ErrorOut(QStringLiteral("fRankMast.pbDelete_Click"), e.number(), e.description(), e.source());
            }
        } catch (const std::exception& e) {
            wait.release();
            showError(e, {.title = QStringLiteral("登録失敗"), .procedure = QStringLiteral("fRankMast.pbDelete_Click")});
            return;
        }
    }
    if (deleted) {
        // The row is moved to the end and then cut off, which closes the gap. This has to precede
        // SaveOrder: after row 2 of 4 is deleted, the remaining items are stored as 1, 2, 3.
        m_grid->setRowPosition(row, m_grid->Rows() - 1);
        m_grid->setRows(m_grid->Rows() - 1);
    }
    try {
        SaveOrder();
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("登録失敗"), .procedure = QStringLiteral("fRankMast.SaveOrder")});
    }
    // Also runs when the item was no longer in the table, so the row that had gone disappears from
    // the grid.
    LoadList();
}

// ---- order

void fRankMast::swapRows(int a, int b) {
    // The rows stay where they are and exchange their texts. The icon is a picture and not text,
    // so for list 10 it is drawn again from the number now in the row.
    for (int col : {kNo, kName, kOrder}) {
        const QString t = m_grid->TextMatrix(a, col);
        m_grid->setTextMatrix(a, col, m_grid->TextMatrix(b, col));
        m_grid->setTextMatrix(b, col, t);
    }
    if (m_mode == 10) {
        redrawRowIcon(a);
        redrawRowIcon(b);
    }
}

void fRankMast::MoveItem(int direction) {
    const int row = selectedRow();
    if (row < 1)
        return;
    m_orderChanged = true;
    if (direction > 0 && row == 1) {
        MsgBox::show(QStringLiteral("最上位") + QStringLiteral("です。"), MsgBox::vbExclamation, QStringLiteral("表示順位変更"));
        return;
    }
    // Rows() includes the header, so the last data row is Rows() - 1.
    if (direction < 0 && row == m_grid->Rows() - 1) {
        MsgBox::show(QStringLiteral("最下位") + QStringLiteral("です。"), MsgBox::vbExclamation, QStringLiteral("表示順位変更"));
        return;
    }
    // Row numbers grow downwards, so up means one less.
    const int other = direction > 0 ? row - 1 : row + 1;
    swapRows(row, other);
    m_grid->Select(other, kNo, other, kName);
    m_grid->ShowCell(other, kNo);
}

void fRankMast::sortRows(int col, bool descending) {
    struct Row { QString no, name, order; };
    QList<Row> rows;
    // All texts are copied out first, because the rows are overwritten in place below.
    for (int r = 1; r < m_grid->Rows(); ++r)
        rows.append({m_grid->TextMatrix(r, kNo), m_grid->TextMatrix(r, kName), m_grid->TextMatrix(r, kOrder)});
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        int c = 0;
        if (col == kNo) {
            // Compared by value, so 9 comes before 10; as text, "10" would come first. An empty
            // number counts as 0.
            const double x = a.no.toDouble(), y = b.no.toDouble();
            c = x < y ? -1 : (x > y ? 1 : 0);
        } else {
            // Compares character codes, not the reading order of a language.
            c = a.name.compare(b.name);
        }
        // Equal values give false in both directions, as std::stable_sort requires, and such rows
        // keep their present sequence.
        return descending ? c > 0 : c < 0;
    });
    for (int r = 1; r < m_grid->Rows(); ++r) {
        const Row& x = rows[r - 1];
        m_grid->setTextMatrix(r, kNo, x.no);
        m_grid->setTextMatrix(r, kName, x.name);
        m_grid->setTextMatrix(r, kOrder, x.order);
        if (m_mode == 10)
            redrawRowIcon(r);
    }
}

void fRankMast::VsRank_Click(int row, int col) {
    // With m_sort off, clicks neither sort nor mark the order as changed.
    if (!m_sort)
        return;
    if (row == 0) {
        // A click on any other header returns before the order is marked as changed.
        if (col != kNo && col != kName)
            return;
        sortRows(col, m_sortToggle);
        // Both columns share the toggle, so a click on 名称 after one on 番号 sorts in the opposite
        // direction.
        m_sortToggle = !m_sortToggle;
    }
    // A click on a data row gets here too, so closing the window then writes the positions again.
    m_orderChanged = true;
}

// ---- icons (list 10)

QString fRankMast::IconFolder() { return AppEnv::appPath(QStringLiteral("Html\\option")) + u'/'; }

QString fRankMast::EnsureIconFile(int n) {
    const QStringList found = iconFiles(n);
    // With several pictures for the number, the first in name order is used: point5.gif comes
    // before point5.png.
    if (!found.isEmpty())
        return found.first();
    QString templ;
    // Among the point1.* files only the GIF serves as the template, because the copy below is
    // given the ending .gif.
    for (const QString& file : iconFiles(1))
        if (QFileInfo(file).fileName().compare(QStringLiteral("point1.gif"), Qt::CaseInsensitive) == 0) {
            templ = file;
            break;
        }
    if (templ.isEmpty())
        return {};
    QDir().mkpath(IconFolder());
    const QString target = IconFolder() + QStringLiteral("point") + QString::number(n) + QStringLiteral(".gif");
    QString error;
    // A failed copy gives an empty path; showIcon then leaves the cell without a picture.
    return copyWhole(templ, target, error) ? target : QString();
}

void fRankMast::showIcon(int row, const QString& path) {
    // Centred in the cell; the cell button stands at its right edge.
    m_grid->setCellPicture(row, kIcon, path.isEmpty() ? QPixmap() : IconPicture::load(path, false), 4);
}

// Draws the icon that belongs to the row's number: 4 shows point5.*. If the item has no file yet,
// EnsureIconFile creates one from the template, so drawing a row can write to the icon folder.
void fRankMast::redrawRowIcon(int row) {
    bool ok = false;
    const qint64 number = m_grid->TextMatrix(row, kNo).toLongLong(&ok);
    showIcon(row, ok ? EnsureIconFile(int(number + 1)) : QString());
    // The cell button that chooses the row's icon.
    const QModelIndex index = m_grid->model()->index(row - 1, kIcon - 1);
    // A row that already has its button keeps it, since only the picture changes when rows are
    // swapped or sorted.
    if (m_grid->indexWidget(index))
        return;
    auto* holder = new QWidget;
    holder->setAttribute(Qt::WA_TranslucentBackground);
    auto* button = new QToolButton(holder);
    button->setObjectName(QStringLiteral("cmdIcon"));
    button->setText(QStringLiteral("..."));
    button->setFixedSize(16, 20);
    // A part of its cell: no stop of the window's tab order (a press focuses the grid).
    button->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addWidget(button, 0, Qt::AlignVCenter);
    // The row is worked out from the button's position at the time of the click, because rows can
    // move after the button is made. The model counts data rows from 0, hence the + 1.
    connect(button, &QToolButton::clicked, this, [this, holder] {
        const QModelIndex at = m_grid->indexAt(holder->pos());
        if (at.isValid())
            ChooseIcon(at.row() + 1);
    });
    // The view takes ownership of the holder and with it the button.
    m_grid->setIndexWidget(index, holder);
}

void fRankMast::ChooseIcon(int row) {
    if (m_mode != 10 || row < 1 || row >= m_grid->Rows())
        return;
    // The window is disabled while an icon is chosen. The destructor of the local object enables
    // it again on every way out, including the early returns and an exception.
    setEnabled(false);
    struct Enable {
        QWidget* w;
        ~Enable() { w->setEnabled(true); }
    } enable{this};
    FileChooser::OpenRequest request;
    request.title = kIconTitle;
    // Starts in the folder of the last choice, or in Temp before there was one. The folder is
    // remembered below even if the file is then refused.
    request.folder = m_iconFolder.isEmpty() ? AppEnv::appPath(QStringLiteral("Temp")) : m_iconFolder;
    request.filter = QStringLiteral("利用可能なアイコン形式 (*.gif *.png);;GIF形式 (*.gif);;PNG形式 (*.png)");
    const QString chosen = FileChooser::openFile(request, this);
    if (chosen.isEmpty())
        return;
    // The file dialog may leave the process in the chosen folder.
    AppEnv::makeAppFolderCurrent();
    const QFileInfo info(chosen);
    m_iconFolder = info.absolutePath();
    // The dialog's filter does not stop a typed name with another ending, so the ending is tested
    // here.
    const QString ext = info.suffix().toLower();
    if (ext != u"gif" && ext != u"png") {
        MsgBox::show(QStringLiteral("アイコンにはGIF形式またはPNG形式のファイルを選択してください。"), MsgBox::vbExclamation,
                     kIconTitle);
        return;
    }
    bool ok = false;
    const qint64 number = m_grid->TextMatrix(row, kNo).toLongLong(&ok);
    if (!ok)
        return;
    // For item 4 a chosen PNG becomes point5.png. An older point5.gif then has to go, because
    // EnsureIconFile would find it first and show it at the next redraw.
    const int n = int(number + 1);
    QDir().mkpath(IconFolder());
    // The extension as the chosen name writes it.
    const QString target = IconFolder() + QStringLiteral("point") + QString::number(n) + u'.' + info.suffix();
    QString error;
    if (!copyWhole(chosen, target, error)) {
        MsgBox::show(QStringLiteral("ファイルの保存時にエラーが発生しました。\n") + error, MsgBox::vbExclamation, kIconTitle);
        return;
    }
    // The other pictures of the item go once the new one is in place.
    if (n >= 2)
        for (const QString& file : iconFiles(n))
            if (QFileInfo(file).fileName() != QFileInfo(target).fileName())
                QFile::remove(file);
    // The new file is shown directly, without another search of the folder.
    showIcon(row, target);
}

// ---- free-field display names

void fRankMast::ssFreeEdit_Click() {
    const FreeName free = freeName(m_mode);
    if (free.key.isEmpty())
        return;
    const QString title = QStringLiteral("ランク表示名編集");
    const SettingsFile file(SettingsPaths::sysDatFile(m_selectNo));
    // The fallback stands in when the file has no entry, so the dialog opens with the built-in
    // name, such as ペット for list 18.
    const QString current = file.readText(QStringLiteral("RankName"), free.key, free.fallback);
    QString name = current;
    dItemsEdit dialog(this);
    // On -1 nothing has been written yet, so the old name stays in the file, the caption and the
    // memory.
    if (dialog.RankShowDlg(name, m_compFields, title) == -1)
        return;
    // The file is written before the caption and ConfigSetting change, so a failed write leaves
    // them in step with the file.
    if (!file.write(QStringLiteral("RankName"), free.key, name)) {
        MsgBox::show(QStringLiteral("設定ファイルに書き込めませんでした。"), MsgBox::vbCritical, title);
        return;
    }
    setWindowTitle(name + QStringLiteral("設定"));
    ConfigSetting.*free.field = name;
    if (!current.isEmpty())
        m_compFields.replace(current, name);
}

// ---- the list service

void fRankMast::RefreshCombo(QComboBox* combo, bool emptyFirst, ldb::Database& db) const {
    RefreshList(combo, emptyFirst, db, m_mode, m_selectNo);
}

QString fRankMast::ListStatement(int list, const QString& selectNo) { return listQuery(list, selectNo); }

// Fills a combo with the names of a list and their numbers as item data. Errors are shown as a
// message and do not reach the caller.
void fRankMast::RefreshList(QComboBox* combo, bool emptyFirst, ldb::Database& db, int list, const QString& selectNo) {
    if (!combo)
        return;
    // Null for a plain QComboBox. QComboBox::addItem is not virtual, so a VbComboBox has to be
    // addressed by its own type for its own version to run.
    auto* vb = qobject_cast<VbComboBox*>(combo);
    try {
        // Stands inside the try, so a bad number is reported like a failed query.
        checkSelectNo(selectNo);
        OpenIfNone own(db);
        ldb::Recordset rs = db.openRecordset(listQuery(list, selectNo), ldb::RecordsetKind::Snapshot);
        RecordsetCloser close(rs);
        // The text is read before clear() empties the combo, and the query has been opened by
        // then, so a failed open leaves the old entries in place.
        const QString remembered = vb ? vb->text() : combo->currentText();
        combo->clear();
        auto add = [&](const QString& text, int data) {
            if (vb)
                vb->addItem(text, data);
            else
                combo->addItem(text, data);
        };
        // The empty entry carries the number 0.
        if (emptyFirst)
            add(QString(), 0);
        for (; !rs.eof(); rs.moveNext()) {
            const ldb::Field number = rs[u"番号"];
            // Reading stops at a Null number; the entries added before it stay in the combo, and
            // the remembered text is not restored.
            if (number.isNull())
                throw VbError(94, QStringLiteral("Null の使い方が不正です。"), QStringLiteral("fRankMast.RefreshCombo"));
            add(rs[u"ランク名称"].text(), int(number.toLong()));
        }
        mShellKt::RestoreComboText(combo, remembered);
    } catch (const std::exception& e) {
        // The database this call opened is closed by now (OpenIfNone).
        showError(e, {.title = QStringLiteral("取得失敗")});
    }
}
