// The line and station editor window of fEstRailEx.

#include "property/fEstRailEx.h"

#include "core/accounts/IStoreContext.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>

#include "core/config/ConfigSetting.h"
#include "core/config/SettingsPaths.h"
#include "core/input/cTabOrder.h"
#include "core/syslib/SysLib_windows.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTabWidget.h"
#include "platform/dialogs/MessageService.h"
#include "core/log/ErrorInfo.h"
#include "platform/ini/IniFile.h"
#include "platform/ini/cPrivateProfile.h"
#include "platform/vb/AppError.h"
#include "property/dRailEdit.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cItemStruct.h"
#include "ui/grid/mItemStruct.h"
#include "ui/grid/mVSFlex.h"
#include "ui/FormIcon.h"

namespace {

// Column positions shared by both grids. Row 0 is the header, so items start at row 1. kKey ties a
// row to its item in m_work: GetCurrentLine and GetCurrentStation read the key from the row and
// look the item up by it, so sorting and moving rows cannot mix up items.
constexpr int kCount = 0, kName = 1, kValue = 2, kTag = 3, kKey = 4, kIndex = 5, kNumber = 6, kOrder = 7, kCols = 8;
// Tab numbers count from 1, while setTabText takes a position from 0, hence the tab - 1 where a
// caption is set.
constexpr int kLineTab = 1, kStationTab = 2;
const QString kLineTabKey = QStringLiteral("Key");
const QString kStationTabKey = QStringLiteral("Code");
constexpr int kPictureLeftCenter = 1;

FlexGrid* makeGrid(const QString& name, QWidget* parent) {
    auto* grid = new FlexGrid(name, parent);
    grid->setCols(kCols);
    grid->setRows(1);
    // The ** in two captions is a placeholder: the grids are made before the office's words for
    // line and station are known, and Form_Load writes the final headers for kName and kTag.
    const struct {
        int col;
        const char* key;
        const char16_t* caption;
        int width;
    } cols[] = {{kCount, "Count", u"順番", 600},   {kName, "Name", u"**名", 2295}, {kValue, "Value", u"ﾚｲﾝｽﾞ番号", 1050},
                {kTag, "Tag", u"ﾚｲﾝｽﾞ**名", 900}, {kKey, "Key", u"Key", 900},     {kIndex, "Index", u"Index", 900},
                {kNumber, "Number", u"Number", 900}, {kOrder, "Order", u"Order", 900}};
    for (const auto& c : cols) {
        grid->setColKey(c.col, QString::fromLatin1(c.key));
        grid->setTextMatrix(0, c.col, QString::fromUtf16(c.caption));
        grid->setColWidth(c.col, c.width);
    }
    // Hidden columns still hold text that the code reads back: kKey finds the item of a row and
    // kOrder is what the fill methods sort by.
    for (int col : {kKey, kIndex, kNumber, kOrder})
        grid->setColHidden(col, true);
    grid->setSelectionMode(FlexGrid::SelByRow);
    grid->setEditable(0);
    // Key strokes reach the grid as commands, never as input-method text.
    grid->setAttribute(Qt::WA_InputMethodEnabled, false);
    return grid;
}

QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Qt makes push buttons in a dialog auto-default, so Enter could click one of them. Switching
    // that off keeps Enter in a grid from starting an add or a delete.
    b->setAutoDefault(false);
    return b;
}

QPushButton* makeArrowButton(const QString& name, QStyle::StandardPixmap arrow, QWidget* parent) {
    auto* b = makeButton(name, QString(), parent);
    b->setIcon(parent->style()->standardIcon(arrow));
    return b;
}

// A page of one grid with its five buttons at the right.
void layOutPage(QWidget* page, QWidget* top, FlexGrid* grid, const QList<QPushButton*>& buttons) {
    auto* side = new QVBoxLayout;
    for (QPushButton* b : buttons)
        side->addWidget(b);
    // The stretch takes the spare height, so the buttons stay together at the top beside the grid.
    side->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(grid, 1);
    body->addLayout(side);
    auto* layout = new QVBoxLayout(page);
    // Only the station page has a widget above its grid, the line choice; the line page passes
    // null.
    if (top)
        layout->addWidget(top);
    layout->addLayout(body, 1);
}

} // namespace

// The controls are built once, here, before the caller sets the words, the REINS type and the
// authority. Whatever depends on those is therefore set in Form_Load, at each showing.
fEstRailEx::fEstRailEx(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_authority(StoreContext().CheckFormAccessAuthority()) {  // callers set Authority themselves
    buildControls();
}

fEstRailEx::~fEstRailEx() = default;

// Builds the two pages, the bottom row and the connections. The captions that name a line or a
// station are provisional, since m_trainName and m_stationName arrive after construction.
void fEstRailEx::buildControls() {
    setObjectName(QStringLiteral("fEstRailEx"));
    setModal(true);
    m_chkNewReins = new VbCheckBox(QStringLiteral("chkNewReins"), QStringLiteral("新レインズIP型対応"), this);
    m_tabs = new VbTabWidget(QStringLiteral("SSActiveTabs1"), this);

    auto* linePage = new QWidget;
    m_vfTrain = makeGrid(QStringLiteral("vfTrain"), linePage);
    m_pbTrainAdd = makeButton(QStringLiteral("pbTrainAdd"), QStringLiteral(" 追加"), linePage);
    m_pbTrainEdit = makeButton(QStringLiteral("pbTrainEdit"), QStringLiteral(" 編集"), linePage);
    m_pbTrainDel = makeButton(QStringLiteral("pbTrainDel"), QStringLiteral(" 削除"), linePage);
    m_pbTrainUp = makeArrowButton(QStringLiteral("pbTrainUp"), QStyle::SP_ArrowUp, linePage);
    m_pbTrainDown = makeArrowButton(QStringLiteral("pbTrainDown"), QStyle::SP_ArrowDown, linePage);
    layOutPage(linePage, nullptr, m_vfTrain, {m_pbTrainAdd, m_pbTrainEdit, m_pbTrainDel, m_pbTrainUp, m_pbTrainDown});

    auto* stationPage = new QWidget;
    auto* lineChoice = new QWidget(stationPage);
    m_lbTrain = new QLabel(QStringLiteral("沿線名"), lineChoice);
    m_lbTrain->setObjectName(QStringLiteral("lbTrain"));
    m_cobTrain = new VbComboBox(QStringLiteral("cobTrain"), lineChoice);
    m_cobTrain->setMaxVisibleItems(16);
    auto* choiceLayout = new QHBoxLayout(lineChoice);
    choiceLayout->setContentsMargins(0, 0, 0, 0);
    choiceLayout->addWidget(m_lbTrain);
    choiceLayout->addWidget(m_cobTrain, 1);
    m_vfStation = makeGrid(QStringLiteral("vfStation"), stationPage);
    m_pbStationAdd = makeButton(QStringLiteral("pbStationAdd"), QStringLiteral(" 追加"), stationPage);
    m_pbStationEdit = makeButton(QStringLiteral("pbStationEdit"), QStringLiteral(" 編集"), stationPage);
    m_pbStationDel = makeButton(QStringLiteral("pbStationDel"), QStringLiteral(" 削除"), stationPage);
    m_pbStationUp = makeArrowButton(QStringLiteral("pbStationUp"), QStyle::SP_ArrowUp, stationPage);
    m_pbStationDown = makeArrowButton(QStringLiteral("pbStationDown"), QStyle::SP_ArrowDown, stationPage);
    layOutPage(stationPage, lineChoice, m_vfStation,
               {m_pbStationAdd, m_pbStationEdit, m_pbStationDel, m_pbStationUp, m_pbStationDown});

    m_tabs->addTab(linePage, kLineTabKey, QStringLiteral("沿線名設定"));
    m_tabs->addTab(stationPage, kStationTabKey, QStringLiteral("駅名設定"));

    m_pbOk = makeButton(QStringLiteral("pbOk"), QStringLiteral("OK"), this);
    m_pbCancel = makeButton(QStringLiteral("pbCancel"), QStringLiteral("Cancel"), this);
    m_imgItemNew = new QLabel(this);
    m_imgItemNew->setObjectName(QStringLiteral("imgItemNew"));
    m_imgItemNew->setPixmap(newItemPicture());
    m_imgItemNew->hide();

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(m_pbOk);
    bottom->addWidget(m_pbCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_chkNewReins);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(bottom);
    resize(560, 420);

    connect(m_pbTrainAdd, &QPushButton::clicked, this, &fEstRailEx::pbTrainAdd_Click);
    connect(m_pbTrainEdit, &QPushButton::clicked, this, &fEstRailEx::pbTrainEdit_Click);
    connect(m_pbTrainDel, &QPushButton::clicked, this, &fEstRailEx::pbTrainDel_Click);
    connect(m_pbTrainUp, &QPushButton::clicked, this, &fEstRailEx::pbTrainUp_Click);
    connect(m_pbTrainDown, &QPushButton::clicked, this, &fEstRailEx::pbTrainDown_Click);
    connect(m_pbStationAdd, &QPushButton::clicked, this, &fEstRailEx::pbStationAdd_Click);
    connect(m_pbStationEdit, &QPushButton::clicked, this, &fEstRailEx::pbStationEdit_Click);
    connect(m_pbStationDel, &QPushButton::clicked, this, &fEstRailEx::pbStationDel_Click);
    connect(m_pbStationUp, &QPushButton::clicked, this, &fEstRailEx::pbStationUp_Click);
    connect(m_pbStationDown, &QPushButton::clicked, this, &fEstRailEx::pbStationDown_Click);
    connect(m_pbOk, &QPushButton::clicked, this, &fEstRailEx::pbOk_Click);
    connect(m_pbCancel, &QPushButton::clicked, this, &fEstRailEx::pbCancel_Click);
    connect(m_chkNewReins, &VbCheckBox::Click, this, &fEstRailEx::chkNewReins_Click);
    connect(m_cobTrain, &VbComboBox::Click, this, &fEstRailEx::cobTrain_Click);
    // The signal also reports moves between columns. Refilling only on a new row keeps the current
    // station selected while the user moves sideways within one line.
    connect(m_vfTrain, &FlexGrid::AfterRowColChange, this, [this](int oldRow, int, int newRow, int) {
        if (newRow != oldRow)
            lineRowChanged(newRow);
    });
    // Both grids share one key filter and one double-click handler; the captured grid tells
    // gridDoubleClick which of the two was meant.
    for (FlexGrid* grid : {m_vfTrain, m_vfStation}) {
        grid->installEventFilter(this);
        connect(grid, &QAbstractItemView::doubleClicked, this, [this, grid](const QModelIndex& index) {
            if (index.isValid())
                gridDoubleClick(grid);
        });
    }
    // Stations belong to a line, so the station tab is refused while the line grid holds only its
    // header (Rows() is 1). The user gets a message, the click is cancelled and the line tab is
    // selected again.
    connect(m_tabs, &VbTabWidget::BeforeTabClick, this, [this](const QString& key, bool& cancel) {
        if (key.compare(kStationTabKey, Qt::CaseInsensitive) != 0 || m_vfTrain->Rows() > 1)
            return;
        MsgBox::show(QStringLiteral("まず") + m_trainName + QStringLiteral("設定を行ってください"), MsgBox::vbExclamation,
                     m_trainName + QStringLiteral("設定"), this);
        cancel = true;
        m_tabs->setSelectedKey(kLineTabKey);
    });
    // Moves the focus into the grid of the page just opened, so that Insert, F2 and Delete reach
    // eventFilter without a further click.
    connect(m_tabs, &VbTabWidget::TabClick, this, [this](const QString& key) {
        VbControl::setFocus(key.compare(kLineTabKey, Qt::CaseInsensitive) == 0 ? m_vfTrain : m_vfStation);
    });
}

// Draws the mark of an added item, a white plus on an orange disc, 12 by 12 pixels. It is painted
// at the first call and kept; later calls return cheap copies, because QPixmap shares its data.
// The first call needs a running QGuiApplication.
QPixmap fEstRailEx::newItemPicture() const {
    static const QPixmap picture = [] {
        QPixmap p(12, 12);
        p.fill(Qt::transparent);
        QPainter painter(&p);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QColor(200, 90, 0));
        painter.setBrush(QColor(255, 150, 30));
        painter.drawEllipse(QRectF(1, 1, 10, 10));
        painter.setPen(Qt::white);
        painter.drawLine(QPointF(6, 3.5), QPointF(6, 8.5));
        painter.drawLine(QPointF(3.5, 6), QPointF(8.5, 6));
        return p;
    }();
    return picture;
}

// Tab caption without the count. Any tab number other than kLineTab yields the station caption.
QString fEstRailEx::tabBase(int tab) const {
    return (tab == kLineTab ? m_trainName : m_stationName) + QStringLiteral("設定");
}

namespace {

// What the user can change of the tree, line by line and station by station: two equal
// pictures mean nothing was changed between them.
QStringList picture(cItemStruct& tree) {
    // Action is part of each row, so confirming the edit dialog on an untouched item (Action 0
    // becomes 1) counts as a change even if its texts stayed the same. Station rows begin with an
    // empty field, which sets them apart from line rows.
    QStringList rows;
    for (const auto& line : tree.GroupItems()) {
        rows << QStringList{line->Key(), line->Name(), line->Value().toString(), line->Tag(),
                            QString::number(line->Order()), QString::number(line->Number()),
                            QString::number(line->Action())}
                    .join(u'\t');
        for (const auto& station : line->SubItems())
            rows << QStringList{QString(), station->Key(), station->Name(), station->Value().toString(), station->Tag(),
                                QString::number(station->Order()), QString::number(station->Number()),
                                QString::number(station->Action())}
                        .join(u'\t');
    }
    return rows;
}

} // namespace

// Runs the dialog on a copy of the tree and returns 0 for OK, -1 otherwise. The caller's tree is
// replaced only after OK; on cancel it is left as it was. The copy and the tab order live only as
// long as one showing.
int fEstRailEx::ShowDlg(cItemStruct& tree) {
    Form_Load(tree);
    exec();
    // The copy is moved out, not duplicated, so m_work has no further use and is released right
    // after.
    if (m_result == 0 && m_work)
        tree = std::move(*m_work);
    m_work.reset();
    m_tabOrder.reset();
    return m_result;
}

// Prepares one showing. The work copy comes first because the grids, the handlers and the
// comparison in pbCancel_Click all rest on it.
void fEstRailEx::Form_Load(cItemStruct& tree) {
    mItemStruct::CopyItemStruct(tree, m_work);
    // Taken before the user can change anything; pbCancel_Click compares the tree with it to
    // decide whether to ask.
    m_opened = picture(*m_work);
    // Cancelled is the starting value; only pbOk_Click sets 0, so no other way out of the dialog
    // hands the copy back.
    m_result = -1;
    SysLib::CentreOnScreen(this);
    setWindowTitle(m_trainName + QStringLiteral("・") + m_stationName + QStringLiteral("設定"));
    FormIcon::set(*this);

    m_tabOrder = std::make_unique<cTabOrder>();
    m_tabOrder->setTargetForm(this);
    m_tabOrder->DisableTabs();
    m_tabOrder->AddTabs({m_vfTrain, m_pbTrainAdd, m_pbTrainEdit, m_pbTrainDel, m_pbTrainUp, m_pbTrainDown, m_vfStation,
                         m_pbStationAdd, m_pbStationEdit, m_pbStationDel, m_pbStationUp, m_pbStationDown, m_pbOk,
                         m_pbCancel});
    // The tabs take the focus only by a click, like the controls without a tab stop.
    m_tabs->tabBar()->setFocusPolicy(Qt::ClickFocus);

    m_tabs->setSelectedKey(kLineTabKey);
    m_tabs->setTabText(kLineTab - 1, tabBase(kLineTab));
    m_tabs->setTabText(kStationTab - 1, tabBase(kStationTab));
    for (FlexGrid* grid : {m_vfTrain, m_vfStation}) {
        const QString word = grid == m_vfTrain ? m_trainName : m_stationName;
        grid->setTextMatrix(0, kName, word);
        grid->setTextMatrix(0, kTag, QStringLiteral("ﾚｲﾝｽﾞ") + word);
        // The REINS name column keeps its design width, or the width of its header
        // where the header is wider (the rows are not filled yet: only the header counts).
        const int design = grid->ColWidth(kTag);
        grid->AutoSize(kTag);
        if (grid->ColWidth(kTag) < design)
            grid->setColWidth(kTag, design);
    }
    m_lbTrain->setText(m_trainName);
    // Without authority the window is for viewing: adding, editing, deleting, moving and OK are
    // disabled. The disabled buttons do not cover keys and double clicks, so eventFilter and
    // gridDoubleClick test m_authority themselves.
    for (QPushButton* b : {m_pbTrainAdd, m_pbTrainEdit, m_pbTrainDel, m_pbTrainUp, m_pbTrainDown, m_pbStationAdd,
                           m_pbStationEdit, m_pbStationDel, m_pbStationUp, m_pbStationDown, m_pbOk})
        b->setEnabled(m_authority);
    m_pbCancel->setEnabled(true);
    // Stays usable without authority, but its value is written to the settings file only by
    // pbOk_Click, whose button is then disabled.
    m_chkNewReins->setEnabled(true);

    FillLineGrid();

    cPrivateProfile ini;
    ini.setFileName(SettingsPaths::sysCfgFile());
    ini.setSectionName(QStringLiteral("Area"));
    ini.setKeyName(QStringLiteral("UseNewReins"));
    ini.setDefault(0);
    // A missing key reads as the default 0; every value other than 1 also shows as unticked.
    m_chkNewReins->setValue(ini.GetInteger() == 1 ? 1 : 0);
}

// Writes the three texts the edit dialog can change. Used for new rows and to refresh a row after
// an edit, when key, index, number and order stay as they are.
template <typename Item>
void fEstRailEx::writeRowTexts(FlexGrid* grid, int row, const Item& item) {
    grid->setTextMatrix(row, kName, item.Name());
    grid->setTextMatrix(row, kValue, item.Value().toString());
    grid->setTextMatrix(row, kTag, item.Tag());
}

// Appends one item as the last row. Rows() counts the header, so its value before growing is the
// index of the new row: with a header and two items it is 3, the new row is row 3 and the grid
// then has 4 rows.
template <typename Item>
void fEstRailEx::addGridRow(FlexGrid* grid, const Item& item) {
    const int row = grid->Rows();
    grid->setRows(row + 1);
    // The position is left blank here, as it is known only after sorting; callers run
    // NumberGridRows afterwards.
    grid->setTextMatrix(row, kCount, QString());
    writeRowTexts(grid, row, item);
    grid->setTextMatrix(row, kKey, item.Key());
    grid->setTextMatrix(row, kIndex, QString::number(item.Index()));
    grid->setTextMatrix(row, kNumber, QString::number(item.Number()));
    grid->setTextMatrix(row, kOrder, QString::number(item.Order()));
    // Bit 2 of Action marks an added item, so 2 (added) and 3 (added, then edited) get the mark,
    // while 1 (edited only) does not.
    if (item.Action() & 2)
        grid->setCellPicture(row, kName, newItemPicture(), kPictureLeftCenter);
}

// Rebuilds the line grid from the work copy, then the stations of its first line, the combo and
// the count on the tab.
void fEstRailEx::FillLineGrid() {
    if (!m_work)
        return;
    cGroupItems& lines = m_work->GroupItems();
    m_vfTrain->setRedraw(0);
    // Drops the old rows but keeps the header.
    m_vfTrain->setRows(1);
    // Bit 4 of Action marks a deleted line. Such lines stay in the tree so that the caller learns
    // of the deletion, but from 4 upwards they are not shown.
    for (const auto& line : lines)
        if (line->Action() < 4)
            addGridRow(m_vfTrain, *line);
    if (m_vfTrain->Rows() > 1) {
        // The collection need not be in display order, so the rows are sorted by the hidden order
        // column. Numbering has to wait until after this.
        m_vfTrain->Sort(kOrder, FlexGrid::SortAscending);
        m_vfTrain->Select(1, kName);
        lineRowChanged(1);
    }
    NumberGridRows(m_vfTrain);
    m_vfTrain->setRedraw(1);
    // The combo copies the names from the grid, so it is filled after the sort. With no lines this
    // call just empties it.
    FillLineCombo(0);
    ShowTabCount(kLineTab, lines.ValidActionCount());
}

// Shows the stations of one line, leaving out deleted ones, sorted by display order and with the
// first one selected. A null line gives an empty grid and the count 0.
void fEstRailEx::FillStationGrid(cGroupItem* line) {
    m_vfStation->setRedraw(0);
    m_vfStation->setRows(1);
    if (line)
        for (const auto& station : line->SubItems())
            if (station->Action() < 4)
                addGridRow(m_vfStation, *station);
    if (m_vfStation->Rows() > 1) {
        m_vfStation->Sort(kOrder, FlexGrid::SortAscending);
        m_vfStation->Select(1, kName);
    }
    NumberGridRows(m_vfStation);
    m_vfStation->setRedraw(1);
    ShowTabCount(kStationTab, line ? line->SubItems().ValidActionCount() : 0);
}

// Writes each row's position into the first column. These are places in the grid, not stored
// orders: items with orders 3 and 7 show 1 and 2. It has to run again after every add, delete or
// move.
void fEstRailEx::NumberGridRows(FlexGrid* grid) {
    if (grid->Rows() <= 1)
        return;
    // The earlier redraw state is restored rather than switched on, because the fill methods call
    // this while they still hold redrawing off.
    const int redraw = grid->Redraw();
    grid->setRedraw(0);
    for (int r = 1; r < grid->Rows(); ++r)
        grid->setTextMatrix(r, kCount, QString::number(r));
    grid->setRedraw(redraw);
}

// Rebuilds the line choice from the grid rows, so both have the same sequence: entry i stands for
// grid row i + 1. The index passed in counts from 0, which is why callers pass row - 1.
void fEstRailEx::FillLineCombo(int index) {
    m_cobTrain->clear();
    for (int r = 1; r < m_vfTrain->Rows(); ++r)
        m_cobTrain->addItem(m_vfTrain->TextMatrix(r, kName));
    // An empty list has no entry to select.
    if (m_cobTrain->listCount() > 0)
        m_cobTrain->setListIndex(index);
}

void fEstRailEx::ShowTabCount(int tab, int count) {
    m_tabs->setTabText(tab - 1, tabBase(tab) + QStringLiteral(" (") + QString::number(count) + u')');
}

// The line of the grid's current row, found by key in the work copy. Null when the header or no
// valid row is current, the key is empty or there is no work copy; callers must test for it.
std::shared_ptr<cGroupItem> fEstRailEx::GetCurrentLine() {
    const int row = m_vfTrain->Row();
    if (!m_work || row < 1 || row >= m_vfTrain->Rows())
        return nullptr;
    const QString key = m_vfTrain->TextMatrix(row, kKey);
    return key.isEmpty() ? nullptr : m_work->GroupItems().findItem(0, key);
}

// Like GetCurrentLine, but searches only the given line's stations, so that line must be the one
// the station grid shows. A null line gives null.
std::shared_ptr<cSubItem> fEstRailEx::GetCurrentStation(cGroupItem* line) {
    const int row = m_vfStation->Row();
    if (!line || row < 1 || row >= m_vfStation->Rows())
        return nullptr;
    const QString key = m_vfStation->TextMatrix(row, kKey);
    return key.isEmpty() ? nullptr : line->SubItems().findItem(0, key);
}

// Makes the station grid and the combo follow the line grid. The row given must already be the
// grid's current row, because GetCurrentLine reads that and not the argument. The header and rows
// out of range are ignored.
void fEstRailEx::lineRowChanged(int row) {
    if (row < 1 || row >= m_vfTrain->Rows())
        return;
    FillStationGrid(GetCurrentLine().get());
    FillLineCombo(row - 1);
}

void fEstRailEx::removeCurrentRow(FlexGrid* grid) {
    const int row = grid->Row();
    if (row < 1 || row >= grid->Rows())
        return;
    // The row is moved to the end and cut off there. With items in rows 1 to 4, deleting row 2
    // moves it to row 4 and shrinks the grid to rows 1 to 3; row 2, formerly row 3, is then
    // selected. Deleting row 4 selects row 3.
    grid->setRowPosition(row, grid->Rows() - 1);
    grid->setRows(grid->Rows() - 1);
    if (grid->Rows() > 1) {
        const int current = qMin(row, grid->Rows() - 1);
        grid->Select(current, kName);
        grid->ShowCell(current, kName);
    }
}

namespace {

// An item the name dialog gave, added to its collection after the others: the next
// index, number and order there, marked as added.
template <class Items, class Item>
auto addNewItem(Items& items, const Item& fresh) {
    // The arguments 2, 0 and 1 select index, number and order. Each new value is one above the
    // highest in this collection; with a highest index of 7 the new item gets index 8 and key "8".
    // For stations the collection is a single line's, so their numbers are counted per line.
    const qint32 index = items.MaxProperty(2) + 1;
    const qint32 number = items.MaxProperty(0) + 1;
    const qint32 order = items.MaxProperty(1) + 1;
    auto item = items.Add(QString::number(index), fresh.Name());
    item->setIndex(index);
    item->setValue(fresh.Value());
    item->setTag(fresh.Tag());
    item->setNumber(number);
    item->setOrder(order);
    // Marks the item as added: it gets the picture in the grid, and deleting it later removes it
    // from the tree altogether.
    item->setAction(2);
    return item;
}

} // namespace

// ---- lines

void fEstRailEx::pbTrainAdd_Click() {
    if (!m_work)
        return;
    cGroupItems& lines = m_work->GroupItems();
    dRailEdit dlg(this);
    dlg.setTitle(m_trainName + QStringLiteral("追加"));
    dlg.setLabelName(m_trainName);
    dlg.setReinsType(m_reinsType.toLong());
    // The dialog fills this scratch item. Only when it returns 0 does addNewItem create the real
    // one, so a cancelled dialog leaves the tree unchanged.
    cGroupItem fresh;
    if (dlg.ShowDlg(fresh, lines, QStringLiteral("9999")) != 0) {
        VbControl::setFocus(m_vfTrain);
        return;
    }
    auto line = addNewItem(lines, fresh);

    // The new line has an order above the others, so appending it keeps the grid sorted without
    // another Sort.
    addGridRow(m_vfTrain, *line);
    const int row = m_vfTrain->Rows() - 1;
    m_vfTrain->Select(row, kName);
    m_vfTrain->ShowCell(row, kName);
    // A new line has no stations yet, so this empties the station grid, which still showed the
    // previous line's.
    FillStationGrid(line.get());
    NumberGridRows(m_vfTrain);
    FillLineCombo(row - 1);
    VbControl::setFocus(m_vfTrain);
    ShowTabCount(kLineTab, lines.ValidActionCount());
}

void fEstRailEx::pbTrainEdit_Click() {
    if (m_vfTrain->Rows() <= 1)
        return;
    const auto line = GetCurrentLine();
    if (!line)
        return;
    dRailEdit dlg(this);
    dlg.setTitle(m_trainName + QStringLiteral("変更"));
    dlg.setLabelName(m_trainName);
    dlg.setReinsType(m_reinsType.toLong());
    if (dlg.ShowDlg(*line, m_work->GroupItems(), QStringLiteral("9999")) == 0) {
        // Sets the edited bit and keeps the others: an added line goes from 2 to 3 and still
        // counts as added.
        line->setAction(line->Action() | 1);
        const int row = m_vfTrain->Row();
        writeRowTexts(m_vfTrain, row, *line);
        // The name may have changed, and the combo holds its own copy of it.
        FillLineCombo(row - 1);
    }
    VbControl::setFocus(m_vfTrain);
}

void fEstRailEx::pbTrainDel_Click() {
    if (m_vfTrain->Rows() <= 1)
        return;
    const auto line = GetCurrentLine();
    if (!line)
        return;
    // No is the default button, so a careless Enter deletes nothing.
    if (MsgBox::show(m_trainName + QStringLiteral(" [ ") + line->Name() + QStringLiteral(" ] を削除します。よろしいですか？"),
                     MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2,
                     m_trainName + QStringLiteral("削除"), this)
        != MsgBox::vbYes) {
        VbControl::setFocus(m_vfTrain);
        return;
    }
    cGroupItems& lines = m_work->GroupItems();
    removeCurrentRow(m_vfTrain);
    // Adding bit 4 turns 0 into 4 and 1 into 5: these lines stay in the tree, marked deleted, for
    // the caller to act on. An added line goes from 2 to 6 or from 3 to 7, which is above 5, and
    // is taken out entirely. The shared pointer keeps the item alive through the removal.
    line->setAction(line->Action() | 4);
    if (line->Action() > 5)
        lines.Remove(line->Key());
    NumberGridRows(m_vfTrain);
    // With the last visible line gone there is no current line to fill from, so the station grid,
    // the combo and the station count are emptied directly.
    if (m_vfTrain->Rows() <= 1) {
        m_vfStation->setRows(1);
        m_cobTrain->clear();
        m_tabs->setTabText(kStationTab - 1, tabBase(kStationTab) + QStringLiteral(" (0)"));
    } else {
        // After a delete the next line often moves into the same row number, and the row-change
        // handler does nothing when old and new row are equal. The stations are therefore refilled
        // explicitly.
        FillStationGrid(GetCurrentLine().get());
        FillLineCombo(m_vfTrain->Row() - 1);
    }
    VbControl::setFocus(m_vfTrain);
    ShowTabCount(kLineTab, lines.ValidActionCount());
}

void fEstRailEx::pbTrainUp_Click() {
    if (!m_work || m_vfTrain->Rows() <= 1)
        return;
    const int row = m_vfTrain->Row();
    // The move gets both the collection and the grid, as the display order belongs to the items
    // and not just to the rows. Positions and combo are rebuilt afterwards because both follow the
    // row sequence.
    mVSFlex::MoveRowUp(m_work->GroupItems(), *m_vfTrain, row, row);
    if (m_vfTrain->Row() > 0) {
        m_vfTrain->ShowCell(m_vfTrain->Row(), kName);
        NumberGridRows(m_vfTrain);
        FillLineCombo(m_vfTrain->Row() - 1);
    }
}

void fEstRailEx::pbTrainDown_Click() {
    if (!m_work || m_vfTrain->Rows() <= 1)
        return;
    const int row = m_vfTrain->Row();
    mVSFlex::MoveRowDown(m_work->GroupItems(), *m_vfTrain, row, row);
    if (m_vfTrain->Row() > 0) {
        m_vfTrain->ShowCell(m_vfTrain->Row(), kName);
        NumberGridRows(m_vfTrain);
        FillLineCombo(m_vfTrain->Row() - 1);
    }
}

// ---- stations of the current line

void fEstRailEx::pbStationAdd_Click() {
    // Adds a station to the current line. The change is recorded on the station alone; the line's
    // own Action is not touched, so whoever looks for changes has to go through the stations of
    // unmarked lines too.
    const auto line = GetCurrentLine();
    if (!line)
        return;
    cSubItems& stations = line->SubItems();
    dRailEdit dlg(this);
    dlg.setTitle(m_stationName + QStringLiteral("追加"));
    dlg.setLabelName(m_stationName);
    dlg.setReinsType(m_reinsType.toLong());
    cSubItem fresh;
    if (dlg.ShowDlg(fresh, stations, QStringLiteral("999")) != 0) {
        VbControl::setFocus(m_vfStation);
        return;
    }
    auto station = addNewItem(stations, fresh);

    // As with lines, the new order is above the others in this line, so the end of the grid is its
    // sorted place.
    addGridRow(m_vfStation, *station);
    const int row = m_vfStation->Rows() - 1;
    m_vfStation->Select(row, kName);
    m_vfStation->ShowCell(row, kName);
    NumberGridRows(m_vfStation);
    VbControl::setFocus(m_vfStation);
    ShowTabCount(kStationTab, stations.ValidActionCount());
}

void fEstRailEx::pbStationEdit_Click() {
    const auto line = GetCurrentLine();
    if (!line || m_vfStation->Rows() <= 1)
        return;
    const auto station = GetCurrentStation(line.get());
    if (!station)
        return;
    dRailEdit dlg(this);
    dlg.setTitle(m_stationName + QStringLiteral("変更"));
    dlg.setLabelName(m_stationName);
    dlg.setReinsType(m_reinsType.toLong());
    if (dlg.ShowDlg(*station, line->SubItems(), QStringLiteral("999")) == 0) {
        // Bit 1 is added to what is there, so a station added earlier keeps its added mark.
        station->setAction(station->Action() | 1);
        writeRowTexts(m_vfStation, m_vfStation->Row(), *station);
    }
    VbControl::setFocus(m_vfStation);
}

void fEstRailEx::pbStationDel_Click() {
    const auto line = GetCurrentLine();
    if (!line || m_vfStation->Rows() <= 1)
        return;
    const auto station = GetCurrentStation(line.get());
    if (!station)
        return;
    if (MsgBox::show(m_stationName + QStringLiteral(" [ ") + station->Name()
                         + QStringLiteral(" ] を削除します。よろしいですか？"),
                     MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2,
                     m_stationName + QStringLiteral("削除"), this)
        != MsgBox::vbYes) {
        VbControl::setFocus(m_vfStation);
        return;
    }
    cSubItems& stations = line->SubItems();
    removeCurrentRow(m_vfStation);
    // Same rule as for lines: 4 and 5 remain as deleted stations in the line, 6 and 7 were
    // additions and are removed.
    station->setAction(station->Action() | 4);
    if (station->Action() > 5)
        stations.Remove(station->Key());
    NumberGridRows(m_vfStation);
    VbControl::setFocus(m_vfStation);
    ShowTabCount(kStationTab, stations.ValidActionCount());
}

void fEstRailEx::pbStationUp_Click() {
    const auto line = GetCurrentLine();
    if (!line || m_vfStation->Rows() <= 1)
        return;
    const int row = m_vfStation->Row();
    // Works on the current line's stations only. The combo lists lines, so it needs no refill
    // here.
    mVSFlex::MoveRowUp(line->SubItems(), *m_vfStation, row, row);
    if (m_vfStation->Row() > 0) {
        m_vfStation->ShowCell(m_vfStation->Row(), kName);
        NumberGridRows(m_vfStation);
    }
}

void fEstRailEx::pbStationDown_Click() {
    const auto line = GetCurrentLine();
    if (!line || m_vfStation->Rows() <= 1)
        return;
    const int row = m_vfStation->Row();
    mVSFlex::MoveRowDown(line->SubItems(), *m_vfStation, row, row);
    if (m_vfStation->Row() > 0) {
        m_vfStation->ShowCell(m_vfStation->Row(), kName);
        NumberGridRows(m_vfStation);
    }
}

// ---- the REINS option, the line list, keys and mouse

void fEstRailEx::chkNewReins_Click() {
    // Ticking keeps the current REINS type in the check box's tag and switches to "2"; unticking
    // puts the kept type back. Starting from "1", the type goes to "2" and back to "1". An empty
    // tag means there is nothing to restore. Add and edit dialogs read the type when they open, so
    // a change applies from the next one.
    if (m_chkNewReins->value() == 1) {
        m_chkNewReins->setTag(m_reinsType);
        m_reinsType = QStringLiteral("2");
    } else if (!m_chkNewReins->tag().isEmpty()) {
        m_reinsType = m_chkNewReins->tag();
    }
}

void fEstRailEx::cobTrain_Click() {
    // FillLineCombo also sets the list index while the line page is in front; a click reported
    // then must not move the focus to the hidden station grid.
    if (m_tabs->selectedKey().compare(kStationTabKey, Qt::CaseInsensitive) != 0)
        return;
    const int row = m_cobTrain->listIndex() + 1;
    if (row < 1 || row >= m_vfTrain->Rows())
        return;
    // A newly selected row brings in its stations through the row-change handler, which in turn
    // resets the combo to this same row. The test ends that circle, as the row is then already
    // current.
    if (m_vfTrain->Row() != row)
        m_vfTrain->Select(row, kName);
    VbControl::setFocus(m_vfStation);
}

// Runs the same handlers as the buttons. They do not check the authority themselves, so the caller
// must have done so.
void fEstRailEx::gridCommand(FlexGrid* grid, int key) {
    const bool lines = grid == m_vfTrain;
    switch (key) {
    case Qt::Key_Insert: lines ? pbTrainAdd_Click() : pbStationAdd_Click(); break;
    case Qt::Key_F2: lines ? pbTrainEdit_Click() : pbStationEdit_Click(); break;
    case Qt::Key_Delete: lines ? pbTrainDel_Click() : pbStationDel_Click(); break;
    default: break;
    }
}

void fEstRailEx::gridDoubleClick(FlexGrid* grid) {
    // Double clicks on the header or with the position column current do not open the editor, nor
    // do those of a user without authority.
    if (!m_authority || grid->MouseRow() < 1 || grid->Col() < 1)
        return;
    grid == m_vfTrain ? pbTrainEdit_Click() : pbStationEdit_Click();
}

bool fEstRailEx::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == m_vfTrain || watched == m_vfStation) && event->type() == QEvent::KeyPress) {
        auto* grid = static_cast<FlexGrid*>(watched);
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Insert || key == Qt::Key_F2 || key == Qt::Key_Delete) {
            // The keys act only with authority, at least one item row and a current column after
            // the position column. On an empty grid the first item is therefore added with the
            // button, not with Insert.
            if (m_authority && grid->Rows() > 1 && grid->Col() > 0)
                gridCommand(grid, key);
            // The three keys are consumed even when no command ran, so the grid does not handle
            // them in its own way.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- OK and Cancel

void fEstRailEx::pbOk_Click() {
    // Stores the check box first and closes only if that worked. The edited tree is not saved
    // here; ShowDlg hands it to the caller.
    cPrivateProfile ini;
    ini.setFileName(SettingsPaths::sysCfgFile());
    ini.setSectionName(QStringLiteral("Area"));
    ini.setKeyName(QStringLiteral("UseNewReins"));
    try {
        IniFile::requireWritten(ini.SetString(QString::number(m_chkNewReins->value() == 1 ? 1 : 0)) != 0,
                                QStringLiteral("fEstRailEx.pbOk_Click"));
    } catch (const AppError& e) {
        // Not stored: the dialog stays open.
        showError(e, {.title = windowTitle(), .procedure = QStringLiteral("fEstRailEx.pbOk_Click"), .parent = this});
        return;
    }
    // Set before done(), because ShowDlg looks at m_result as soon as exec() returns.
    m_result = 0;
    done(QDialog::Accepted);
}

// Closes without a question when nothing changed. The tests run from left to right, so the message
// appears only if the tree holds changes and also differs from its state at opening. For example,
// a line still marked 1 from an earlier OK and left alone now does not cause a question. Answering
// No keeps the dialog open.
void fEstRailEx::pbCancel_Click() {
    VbControl::setTag(m_pbCancel, QString());
    // Only what this opening changed is asked about: changes handed back by an earlier
    // OK stay in the caller's tree whatever is answered here.
    if (m_work && DataModify(*m_work) == -1 && picture(*m_work) != m_opened
        && MsgBox::show(QStringLiteral("変更したデータがあります。キャンセルしてもよろしいですか？"),
                        MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2, windowTitle(), this)
               == MsgBox::vbNo) {
        VbControl::setTag(m_pbCancel, QStringLiteral("取り消し"));
        return;
    }
    m_result = -1;
    // Must be done() and not reject(), which is overridden to call this method and would recurse
    // without end.
    done(QDialog::Rejected);
}

// Esc and the window's close button arrive here in Qt, so they ask the same question as Cancel,
// and the window stays open if the user declines.
void fEstRailEx::reject() { pbCancel_Click(); }

namespace RailLineSettings {

// Opens the editor on the given tree and returns ShowDlg's result, 0 for OK and -1 for cancel. The
// words, the REINS type and the authority must be set before ShowDlg, whose Form_Load uses them. A
// null tree is replaced by an empty one, which the caller then owns even after a cancel.
int Edit(QWidget* parent, std::unique_ptr<cItemStruct>& after, const Words& words) {
    fEstRailEx form(parent);
    form.setTrainName(words.train);
    form.setStationName(words.station);
    form.setReinsType(ConfigSetting.ReinsArea);
    form.setAuthority(MayEditRailLines());
    if (!after)
        after = std::make_unique<cItemStruct>();
    return form.ShowDlg(*after);
}

} // namespace RailLineSettings
