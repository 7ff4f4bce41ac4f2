// fCustDivide: the window (two modes, the set lists and grids, ticking rows, the checks
// and the question before a run, closing). The runs are fCustDivide_run.cpp.

#include "customer/datasets/fCustDivide.h"

#include <memory>

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QPalette>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/accounts/IStoreContext.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/CustomerWindows.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/mShellKt_db.h"
#include "customer/datasets/CustNumberButton.h"
#include "customer/datasets/fCustDivideRequest.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/dialogs/MessageService.h"
#include "schedule/ITaskWindow.h"
#include "ui/FormIcon.h"
#include "ui/PictureKey.h"
#include "ui/Ribbon.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "ui/LoadingPointer.h"
#include "ui/WaitPointer.h"

namespace {

// Kind colours of the 顧客番号 cell (0x00BBGGRR): back, text.
int kindBack(qint64 kind) {
    // The lowest byte is red, so 0x0000FF is red, 0xFF0000 blue and 0x00FFFF yellow. An unknown
    // kind gives -1, which FillGrid tests for so that the cell keeps its normal colours.
    switch (kind) {
    case 0: return 0x00FF00;
    case 1: return 0x0000FF;
    case 2: return 0xFF0000;
    case 3: return 0x00FFFF;
    default: return -1;
    }
}
// Blue text on the green and yellow backs, yellow text on the red and blue ones.
int kindFore(qint64 kind) { return kind == 0 || kind == 3 ? 0xFF0000 : 0x00FFFF; }

// The ending of a set's table name: set 0 has none (顧客マスタ), set 2 reads 顧客マスタ2.
QString suffixOf(int setNo) { return setNo <= 0 ? QString() : QString::number(setNo); }

ITaskWindow* residentTask() {
    // The task window is found by its interface among the open top-level windows, so no pointer to
    // it has to be kept. Null when there is none, which pbExecute_Click allows for.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = dynamic_cast<ITaskWindow*>(w))
            return t;
    return nullptr;
}

void setFrameCaption(QGroupBox* frame, const QString& caption, const QColor& colour) {
    frame->setTitle(caption);
    frame->setStyleSheet(QStringLiteral("QGroupBox::title { color: %1; }").arg(colour.name()));
}

} // namespace

void fCustDivide::registerWindow() {
    WindowRegistry::registerFactory<fCustDivideRequest>(
        [](const FeatureRequest& from, const fCustDivideRequest& r) -> QWidget* {
            // The dialog lives on the stack for the length of exec(), so the caller gets null
            // instead of a pointer to a window already destroyed. Without an owner in the request
            // the menu is the parent.
            fCustDivide window(r.LoadMode, r.Owner != nullptr ? r.Owner : from.menu);
            window.exec();
            return nullptr;  // modal: gone when the call returns
        });
}

// The order counts: the layout creates the named widgets, the account mode then renames the grid
// columns, and only after that are the grids filled, since FillGrid looks its columns up by the
// keys of the mode.
fCustDivide::fCustDivide(int loadMode, QWidget* parent) : QDialog(parent), m_loadMode(loadMode) {
    setObjectName(QStringLiteral("fCustDivide"));
    setWindowTitle(QStringLiteral("顧客データ管理"));
    FormIcon::set(*this);
    buildLayout();
    if (m_loadMode == 1) {
        setWindowTitle(QStringLiteral("メールアカウント管理"));
        PictureKey::set(findChild<QPushButton*>(QStringLiteral("pbExecute")), QStringLiteral("MAILACCOUNT"));
        SetMailAccountMode();
    }
    try {
        // FillDataSetCombo keeps the combo's signals blocked, so the click handler is called by
        // hand to bring the grid and the count text in line with the placeholder entry. An error
        // in filling the lists is shown and the window still opens.
        FillDataSetCombo(m_cobSource);
        cobSource_Click();
        FillDataSetCombo(m_cobDest);
        cobDestinate_Click();
    } catch (const std::exception& e) {
        showError(e, {.title = windowTitle(), .procedure = QStringLiteral("fCustDivide.Load"), .parent = this});
    }
    // Gives the customer mode its starting captions and colours with 移動 pressed. The account mode
    // got its own from SetMailAccountMode.
    if (m_loadMode == 0)
        rbMode_Click(0);
}

// The object names given here are part of the logic: other methods reach the mode buttons, the
// legend, the caution and the execute button through findChild. A renamed widget would make those
// lookups return null.
void fCustDivide::buildLayout() {
    auto* outer = new QVBoxLayout(this);
    auto* sides = new QHBoxLayout;

    m_frSource = new QGroupBox(QStringLiteral("<移動元>顧客データを選択してください"), this);
    m_frSource->setObjectName(QStringLiteral("frSource"));
    auto* sv = new QVBoxLayout(m_frSource);
    auto* sh = new QHBoxLayout;
    m_allSel = new QToolButton(m_frSource);
    m_allSel->setObjectName(QStringLiteral("rbAllSel"));
    m_allSel->setText(QStringLiteral("全選択"));
    m_allSel->setCheckable(true);
    m_cobSource = new VbComboBox(QStringLiteral("cobSource"), m_frSource);
    sh->addWidget(m_allSel);
    sh->addWidget(new QLabel(QStringLiteral("データ名"), m_frSource));
    sh->addWidget(m_cobSource, 1);
    sv->addLayout(sh);
    m_source = new FlexGrid(QStringLiteral("vfSource"), m_frSource);
    sv->addWidget(m_source, 1);
    m_pnSource = new QLabel(m_frSource);
    m_pnSource->setObjectName(QStringLiteral("pnSource"));
    sv->addWidget(m_pnSource);
    sides->addWidget(m_frSource, 1);

    auto* middle = new QVBoxLayout;
    m_modes = new QStackedWidget(this);
    m_modes->setObjectName(QStringLiteral("SSActiveMode"));
    // Page 0 holds the customer modes (move, delete) and page 1 the account modes (move, copy).
    // Later code finds the buttons as rbMode(0), rbMode(1), ssMode(0) and ssMode(1), and index 0
    // is the move in both groups.
    for (const auto& [page, name, first, second] :
         {std::tuple{u"通常", u"rbMode", u"移動", u"削除"}, std::tuple{u"コピー", u"ssMode", u"移動", u"コピー"}}) {
        auto* frame = new QGroupBox(QStringLiteral("操作モード"), m_modes);
        frame->setObjectName(QString::fromUtf16(page));
        auto* fv = new QVBoxLayout(frame);
        auto* group = new QButtonGroup(frame);
        for (int i = 0; i < 2; ++i) {
            QToolButton* b = Ribbon::add(group, QString::fromUtf16(name), i, QString::fromUtf16(i == 0 ? first : second));
            b->setChecked(i == 0);
            fv->addWidget(b);
        }
        m_modes->addWidget(frame);
    }
    middle->addWidget(m_modes);
    auto* execute = new QPushButton(QStringLiteral("実行"), this);
    execute->setObjectName(QStringLiteral("pbExecute"));
    middle->addWidget(execute);
    auto* legend = new QGroupBox(QStringLiteral("説明"), this);
    legend->setObjectName(QStringLiteral("frLegend"));
    auto* lv = new QVBoxLayout(legend);
    for (const auto& [caption, kind] : {std::pair{u"通常", 0}, std::pair{u"商談中", 3}, std::pair{u"成約済", 1},
                                         std::pair{u"客止め", 2}}) {
        auto* row = new QHBoxLayout;
        auto* box = new QLabel(legend);
        box->setFixedSize(14, 14);
        box->setAutoFillBackground(true);
        // The legend takes its colours from the function that FillGrid uses, so the boxes and the
        // cells cannot drift apart.
        VbControl::setBackColor(box, unsigned(kindBack(kind)));
        row->addWidget(box);
        row->addWidget(new QLabel(QString::fromUtf16(caption), legend), 1);
        lv->addLayout(row);
    }
    middle->addWidget(legend);
    middle->addStretch();
    sides->addLayout(middle);

    m_frDest = new QGroupBox(QStringLiteral("<移動先>顧客データを選択してください"), this);
    m_frDest->setObjectName(QStringLiteral("frDestinate"));
    auto* dv = new QVBoxLayout(m_frDest);
    auto* dh = new QHBoxLayout;
    m_cobDest = new VbComboBox(QStringLiteral("cobDestinate"), m_frDest);
    dh->addWidget(new QLabel(QStringLiteral("データ名"), m_frDest));
    dh->addWidget(m_cobDest, 1);
    dv->addLayout(dh);
    m_dest = new FlexGrid(QStringLiteral("vfDestinate"), m_frDest);
    dv->addWidget(m_dest, 1);
    m_pnDest = new QLabel(m_frDest);
    m_pnDest->setObjectName(QStringLiteral("pnDestinate"));
    dv->addWidget(m_pnDest);
    sides->addWidget(m_frDest, 1);
    outer->addLayout(sides, 1);

    auto* bottom = new QHBoxLayout;
    auto* caution = new QLabel(
        QStringLiteral("重要！　ステップメール機能関連のデータは移動出来ません。　移動元に残されます。"), this);
    caution->setObjectName(QStringLiteral("labCaution"));
    bottom->addWidget(caution, 1);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("pnProc"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    bottom->addWidget(m_progress);
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    close->setObjectName(QStringLiteral("pbCancel"));
    bottom->addWidget(close);
    outer->addLayout(bottom);
    resize(750, 500);

    // Grid columns: the fixed column 0 stays hidden.
    for (FlexGrid* g : {m_source, m_dest}) {
        // One row is the heading alone, so an empty grid has Rows() == 1 and the customers or
        // accounts start at row 1. The counts and loops below rest on this.
        g->setRows(1);
        g->setCols(4);
        g->setColWidth(0, 0);
        g->setEditable(0);
    }
    // Column 1 carries the tick boxes in the source grid. The destination has the same column
    // without key or heading, so the number stands in column 2 of both grids.
    m_source->setColKey(1, QStringLiteral("選択"));
    m_source->setTextMatrix(0, 1, QStringLiteral("選択"));
    m_source->setColWidth(1, 735);
    for (FlexGrid* g : {m_source, m_dest}) {
        g->setColKey(2, QStringLiteral("顧客番号"));
        g->setTextMatrix(0, 2, QStringLiteral("顧客番号"));
        g->setColWidth(2, 900);
        g->setColAlignment(2, 7);
        g->setColKey(3, QStringLiteral("氏名"));
        g->setTextMatrix(0, 3, QStringLiteral("氏名"));
        g->setColAlignment(3, 1);
        g->setColWidth(3, 900);
    }
    m_dest->setColWidth(1, 195);

    connect(m_cobSource, &VbComboBox::Click, this, [this] { cobSource_Click(); });
    connect(m_cobDest, &VbComboBox::Click, this, [this] { cobDestinate_Click(); });
    for (int i = 0; i < 2; ++i) {
        connect(findChild<QToolButton*>(QStringLiteral("rbMode(%1)").arg(i)), &QToolButton::clicked, this,
                [this, i] { rbMode_Click(i); });
        connect(findChild<QToolButton*>(QStringLiteral("ssMode(%1)").arg(i)), &QToolButton::clicked, this,
                [this, i] { ssMode_Click(i); });
    }
    connect(m_allSel, &QToolButton::clicked, this, [this](bool on) { rbAllSel_Click(on); });
    connect(m_source, &FlexGrid::Click, this, [this] {
        const int col = m_source->ColIndex(QStringLiteral("選択"));
        // Ticks change only for a click on the tick column below the heading. Both the current
        // cell and the cell under the mouse are tested, because a click on the heading can leave
        // the current cell in a data row.
        if (m_source->Rows() < 2 || m_source->Col() != col || m_source->MouseCol() != col || m_source->MouseRow() < 1)
            return;
        vfSource_Click(m_source->Row(), m_source->RowSel());
    });
    // The customer viewer for a listed customer: the button in its number cell.
    if (m_loadMode == 0) {
        const QIcon picture = style()->standardIcon(QStyle::SP_FileDialogContentsView);
        // The view's columns start after the fixed column 0, hence the key's column less 1: grid
        // column 2 is view column 1. The account mode gets no button, as column 2 holds account
        // names there.
        for (FlexGrid* g : {m_source, m_dest})
            g->setItemDelegateForColumn(g->ColIndex(QStringLiteral("顧客番号")) - 1,
                                        new CustNumberButton(g, picture, [this, g](int row) { OpenViewer(g, row); }));
    }
    connect(execute, &QPushButton::clicked, this, [this] { pbExecute_Click(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void fCustDivide::OpenViewer(FlexGrid* grid, int row) {
    const int col = grid->ColIndex(QStringLiteral("顧客番号"));
    // The two grids may show different sets, and the viewer needs the set the number belongs to. A
    // negative set, the heading row or the account mode opens nothing.
    const int setNo = grid == m_source ? SourceSetNo() : DestinationSetNo();
    if (m_loadMode != 0 || col < 0 || row < 1 || row >= grid->Rows() || setNo < 0)
        return;
    // The window takes no input while the viewer is open, so neither a second viewer nor a run can
    // be started under it. The inner block ends the loading pointer before the window is enabled
    // again.
    setEnabled(false);
    {
        // The viewer loads under the hourglass; once its modal loop runs the pointer is the
        // user's, and this window gets its own back when the viewer has closed.
        const LoadingPointer loading(this);
        QWidget* viewer = nullptr;
        WindowRegistry::open(FeatureRequest{.menu = this},
                             fCustDispRequest{.CustNo = grid->TextMatrix(row, col), .Owner = this, .WishNo = 1,
                                              .DataSet = setNo, .Modal = true},
                             viewer);
    }
    setEnabled(true);
}

// Turns the customer layout into the account one by giving the columns new keys and headings. It
// has to run after buildLayout and before the first FillGrid.
void fCustDivide::SetMailAccountMode() {
    findChild<QWidget*>(QStringLiteral("frLegend"))->hide();
    setFrameCaption(m_frSource, QStringLiteral("<移動元>メールアカウントを選択してください"), Qt::blue);
    setFrameCaption(m_frDest, QStringLiteral("<移動先>メールアカウントを選択してください"), Qt::blue);
    // Page 1 carries the ssMode buttons, which CheckBeforeExecute and pbExecute_Click read in this
    // mode.
    m_modes->setCurrentIndex(1);
    m_source->setCols(4);
    m_source->setColKey(2, QStringLiteral("メールアカウント"));
    m_source->setTextMatrix(0, 2, QStringLiteral("アカウント"));
    m_source->setColWidth(2, 3000);
    m_source->setColKey(3, QStringLiteral("アドレス番号"));
    m_source->setTextMatrix(0, 3, QStringLiteral("アドレス番号"));
    // The hidden column keeps each account's 番号, which pbExecute_Click reads back for the ticked
    // rows. The destination needs no such number and is cut to three columns.
    m_source->setColHidden(3, true);
    m_dest->setCols(3);
    m_dest->setColKey(2, QStringLiteral("メールアカウント"));
    m_dest->setTextMatrix(0, 2, QStringLiteral("アカウント"));
    m_dest->setColWidth(2, 3000);
}

// -1 stands for no choice, whether the list has no current entry or the placeholder is chosen,
// whose item data is -1. Set 0 is a real set, so callers must test for below 0 and not for 0.
int fCustDivide::SourceSetNo() const { return m_cobSource->listIndex() < 0 ? -1 : m_cobSource->itemData(m_cobSource->listIndex()); }
int fCustDivide::DestinationSetNo() const { return m_cobDest->listIndex() < 0 ? -1 : m_cobDest->itemData(m_cobDest->listIndex()); }

void fCustDivide::FillDataSetCombo(VbComboBox* combo) {
    IStoreContext& store = StoreContext();
    // Without the block, clearing and filling the list could run the click handler, and with it a
    // database read, on a half-built list.
    combo->blockSignals(true);
    VbComboBox::setDropHeight(*combo, 16);
    combo->clear();
    combo->addItem(QStringLiteral("<選択されてません>"), -1);
    // An administrator sees each set. For others, character i of the flags must be '0': with "010"
    // they get sets 0 and 2, not set 1, and none from 3 on, as a place beyond the string counts as
    // refused.
    const bool admin = store.CheckAdminOnlyAuthority();
    const QString flags = store.VPNAccessNoBitGet();
    // The upper bound is included because set 0 comes in addition to the numbered ones: a count of
    // 3 offers sets 0 to 3. With sets left out, list index and set number differ, so the number
    // travels as item data.
    for (int i = 0; i <= store.DataSetCount(); ++i)
        if (admin || (i < flags.size() && flags.at(i) == u'0'))
            combo->addItem(QString::number(i) + QStringLiteral("： ") + store.SelectTableName(suffixOf(i)), i);
    combo->setListIndex(0);
    combo->blockSignals(false);
}

void fCustDivide::FillGrid(FlexGrid* grid, int setNo) {
    // Emptied before anything is read, so choosing the placeholder (-1) leaves just the heading.
    grid->setRows(1);
    if (setNo < 0)
        return;
    ldb::Database db;
    ldb::Recordset rs;
    if (m_loadMode == 1) {
        mShellKt::OpenMainDatabase(db, true);
        // Accounts of all sets share one table and are told apart by 分割番号, here a bound parameter.
        // Customers have a table for each set instead.
        rs = db.openRecordset(QStringLiteral("SELECT アカウント名,番号 FROM メールアカウントマスタ WHERE 分割番号=?"
                                             " ORDER BY 番号"),
                              ldb::RecordsetKind::Snapshot, 0, {setNo});
        for (; !rs.eof(); rs.moveNext()) {
            const int row = grid->Rows();
            grid->setRows(row + 1);
            grid->setTextMatrix(row, grid->ColIndex(QStringLiteral("メールアカウント")), rs[u"アカウント名"].text());
            // Tick boxes and the address number go into the source grid alone; the destination has
            // no column with that key in this mode.
            if (grid == m_source) {
                grid->setTextMatrix(row, grid->ColIndex(QStringLiteral("アドレス番号")), rs[u"番号"].text());
                grid->setCellChecked(row, 1, FlexGrid::Unchecked);
            }
        }
    } else {
        mShellKt::OpenMainDatabase(db);
        // A table name cannot be bound as a parameter, so the set's ending is joined into the
        // text. It is made from an int, so it can hold nothing but digits.
        rs = db.openRecordset(QStringLiteral("SELECT 顧客番号,顧客種別,氏名 FROM 顧客マスタ") + suffixOf(setNo)
                                  + QStringLiteral(" ORDER BY 顧客番号"),
                              ldb::RecordsetKind::Snapshot);
        const int no = grid->ColIndex(QStringLiteral("顧客番号"));
        for (; !rs.eof(); rs.moveNext()) {
            const int row = grid->Rows();
            grid->setRows(row + 1);
            grid->setTextMatrix(row, no, rs[u"顧客番号"].text());
            grid->setTextMatrix(row, grid->ColIndex(QStringLiteral("氏名")), rs[u"氏名"].text());
            const ldb::Field kind = rs[u"顧客種別"];
            // A customer without a kind, or with one outside 0 to 3, keeps the grid's normal
            // colours.
            if (!kind.isNull() && kindBack(kind.toLong()) >= 0) {
                grid->setCellBackColor(row, no, kindBack(kind.toLong()));
                grid->setCellForeColor(row, no, kindFore(kind.toLong()));
            }
            if (grid == m_source)
                grid->setCellChecked(row, 1, FlexGrid::Unchecked);
        }
    }
    mShellKt::CloseObjects(db, rs);
    if (grid->Rows() > 1) {
        // The first data row becomes current and the grid takes the focus. An empty list leaves
        // the focus where it was.
        grid->setRow(1);
        grid->setFocus();
    }
}

void fCustDivide::cobSource_Click() {
    try {
        FillGrid(m_source, SourceSetNo());
    } catch (const std::exception& e) {
        // A failure part way may leave some rows in the grid. They are dropped, so that nobody
        // ticks and runs on half a list.
        m_source->setRows(1);
        showError(e, {.title = windowTitle(), .procedure = QStringLiteral("fCustDivide.cobSource_Click"), .parent = this});
    }
    // The new rows are unticked, so the select-all button goes back to its unpressed state and
    // caption. The count text comes last because it reads the rows and ticks of the grid.
    m_allSel->setChecked(false);
    m_allSel->setText(QStringLiteral("全選択"));
    m_pnSource->setText(MakeSourceCountText());
}

void fCustDivide::cobDestinate_Click() {
    try {
        FillGrid(m_dest, DestinationSetNo());
    } catch (const std::exception& e) {
        m_dest->setRows(1);
        showError(e, {.title = windowTitle(), .procedure = QStringLiteral("fCustDivide.cobDestinate_Click"), .parent = this});
    }
    // The heading row is not counted: 21 rows read as 20 entries. After a failed load this gives
    // 0.
    m_pnDest->setText(QString::number(m_dest->Rows() - 1)
                      + (m_loadMode == 1 ? QStringLiteral("件の登録情報") : QStringLiteral("人の登録情報")));
}

int fCustDivide::CountCheckedRows() const {
    int k = 0;
    // Row 0 is the heading, so counting starts at 1.
    for (int r = 1; r < m_source->Rows(); ++r)
        if (m_source->CellChecked(r, 1) == FlexGrid::Checked)
            ++k;
    return k;
}

QString fCustDivide::MakeSourceCountText() const {
    const bool accounts = m_loadMode == 1;
    QString text = QString::number(m_source->Rows() - 1)
                   + (accounts ? QStringLiteral("件のメールアカウント") : QStringLiteral("人の登録情報"));
    // The ticked part appears once something is ticked: 121 grid rows with 3 ticks give
    // 120人の登録情報／3人を選択中, and without ticks the text ends after the total.
    if (const int k = CountCheckedRows(); k > 0)
        text += QStringLiteral("／") + QString::number(k) + (accounts ? QStringLiteral("件を選択中") : QStringLiteral("人を選択中"));
    return text;
}

void fCustDivide::rbMode_Click(int index) {
    // The constructor calls this without a click, so the button has to be set here as well.
    findChild<QToolButton*>(QStringLiteral("rbMode(%1)").arg(index))->setChecked(true);
    const bool move = index == 0;
    // Deleting has no destination, so its list and grid are switched off and the whole frame is
    // hidden further down.
    m_cobDest->setEnabled(move);
    m_dest->setEnabled(move);
    if (move) {
        setFrameCaption(m_frSource, QStringLiteral("<移動元>顧客データを選択してください"), Qt::blue);
        setFrameCaption(m_frDest, QStringLiteral("<移動先>顧客データを選択してください"), Qt::blue);
    } else {
        setFrameCaption(m_frSource, QStringLiteral("<削除対象>顧客データを選択してください"), Qt::red);
        setFrameCaption(m_frDest, QStringLiteral("<未使用>"), Qt::black);
    }
    m_frDest->setVisible(move);
    // The pressed button's caption in its frame's colour, the other black.
    const auto caption = [this](int button, const QColor& colour) {
        auto* b = findChild<QToolButton*>(QStringLiteral("rbMode(%1)").arg(button));
        // The palette is copied from the button and one role changed, so its other colours stay as
        // they were.
        QPalette p = b->palette();
        p.setColor(QPalette::ButtonText, colour);
        b->setPalette(p);
    };
    caption(0, move ? QColor(0, 0, 255) : QColor(0, 0, 0));
    caption(1, move ? QColor(0, 0, 0) : QColor(255, 0, 0));
    findChild<QWidget*>(QStringLiteral("labCaution"))->setVisible(move);
    // Every change of mode drops the chosen destination, so one picked earlier cannot slip into
    // the next run unnoticed. The handler then empties the grid and renews its count. The source
    // and its ticks are kept.
    m_cobDest->setListIndex(0);
    cobDestinate_Click();
}

// Unlike in rbMode_Click, the destination stays enabled and visible for both buttons, since a copy
// needs a target just as a move does.
void fCustDivide::ssMode_Click(int index) {
    findChild<QToolButton*>(QStringLiteral("ssMode(%1)").arg(index))->setChecked(true);
    if (index == 0) {
        setFrameCaption(m_frSource, QStringLiteral("<移動元>メールアカウントを選択してください"), Qt::blue);
        setFrameCaption(m_frDest, QStringLiteral("<移動先>メールアカウントを選択してください"), Qt::blue);
    } else {
        setFrameCaption(m_frSource, QStringLiteral("<コピー対象>メールアカウントを選択してください"), Qt::red);
        setFrameCaption(m_frDest, QStringLiteral("<コピー先対象>コピー先を選択してください"), Qt::red);
    }
    m_cobDest->setListIndex(0);
    cobDestinate_Click();
}

void fCustDivide::rbAllSel_Click(bool pressed) {
    m_allSel->setChecked(pressed);
    m_allSel->setText(pressed ? QStringLiteral("全解除") : QStringLiteral("全選択"));
    // With no data rows there is nothing to tick and the count text already fits; just the
    // button's state and caption change.
    if (m_source->Rows() < 2)
        return;
    for (int r = 1; r < m_source->Rows(); ++r)
        m_source->setCellChecked(r, 1, pressed ? FlexGrid::Checked : FlexGrid::Unchecked);
    m_pnSource->setText(MakeSourceCountText());
}

void fCustDivide::vfSource_Click(int row1, int row2) {
    if (m_source->Rows() < 2)
        return;
    // The two rows may come in either order and are held within the data rows: 5 and 2 toggle rows
    // 2 to 5, and a 0 is raised to 1 to spare the heading.
    const int from = std::max(1, std::min(row1, row2));
    const int to = std::min(m_source->Rows() - 1, std::max(row1, row2));
    for (int r = from; r <= to; ++r)
        m_source->setCellChecked(r, 1, m_source->CellChecked(r, 1) == FlexGrid::Checked ? FlexGrid::Unchecked
                                                                                          : FlexGrid::Checked);
    m_pnSource->setText(MakeSourceCountText());
}

bool fCustDivide::CheckBeforeExecute() {
    const bool accounts = m_loadMode == 1;
    // True for the second button of the mode in use: delete for customers, copy for accounts.
    const bool second = accounts ? findChild<QToolButton*>(QStringLiteral("ssMode(1)"))->isChecked()
                                 : findChild<QToolButton*>(QStringLiteral("rbMode(1)"))->isChecked();
    const int k = CountCheckedRows();
    const QString source = m_cobSource->text();
    const QString destination = m_cobDest->text();
    // Every condition is worked out when the list is built, but only the first one that failed is
    // shown. The order in the lists therefore decides which message the user sees.
    struct Check {
        bool failed;
        const char16_t* text;
    };
    QString title;
    QList<Check> checks;
    QString question;
    const QString n = QString::number(k);
    if (!accounts && !second) {
        title = QStringLiteral("顧客データ移動");
        // The comparison of the two sets stands last on purpose of the messages: with nothing
        // chosen on either side both numbers are -1 and equal, yet the user is told to choose a
        // source.
        checks = {{SourceSetNo() < 0, u"移動元の顧客データを選択してください。"},
                  {k == 0, u"顧客が選択されてません。"},
                  {DestinationSetNo() < 0, u"移動先の顧客データを選択してください。"},
                  {SourceSetNo() == DestinationSetNo(), u"移動元と移動先の顧客データが同一です。"}};
        question = n + QStringLiteral("件の [ ") + source + QStringLiteral(" ] の顧客情報を [ ") + destination
                   + QStringLiteral(" ] に移動します。\r\nこの処理を行うと [ ") + source
                   + QStringLiteral(" ] からは選択した顧客の情報は参照できなくなります。\r\nよろしいですか？");
    } else if (!accounts) {
        title = QStringLiteral("顧客データ削除");
        // No destination is tested, because rbMode_Click has set it to the placeholder and the
        // test would refuse every delete.
        checks = {{SourceSetNo() < 0, u"削除する顧客データを選択してください。"}, {k == 0, u"顧客が選択されてません。"}};
        question = n + QStringLiteral("件の [ ") + source
                   + QStringLiteral(" ] の顧客情報を削除します。\r\nこの処理を行うと選択した顧客の情報は完全に削除され、"
                                    "どこからも参照できなくなります。\r\nよろしいですか？");
    } else if (!second) {
        title = QStringLiteral("メールアカウントデータ移動");
        checks = {{SourceSetNo() < 0, u"移動元のメールアカウントデータを選択してください。"},
                  {k == 0, u"メールアカウントが選択されてません。"},
                  {DestinationSetNo() < 0, u"移動先のメールアカウントデータを選択してください。"},
                  {SourceSetNo() == DestinationSetNo(), u"移動元と移動先のメールアカウントデータが同一です。"}};
        question = n + QStringLiteral("件の [ ") + source + QStringLiteral(" ] のメールアカウント情報を [ ") + destination
                   + QStringLiteral(" ] に移動します。\r\nこの処理を行うと [ ") + source
                   + QStringLiteral(" ] からは選択したメールアカウントを使用できなくなります。\r\nよろしいですか？");
    } else {
        title = QStringLiteral("メールアカウントデータコピー");
        checks = {{SourceSetNo() < 0, u"コピー元のメールアカウントデータを選択してください。"},
                  {k == 0, u"メールアカウントが選択されてません。"},
                  {DestinationSetNo() < 0, u"コピー先のメールアカウントデータを選択してください。"},
                  {SourceSetNo() == DestinationSetNo(), u"コピー元とコピー先のメールアカウントデータが同一です。"}};
        question = n + QStringLiteral("件の [ ") + source + QStringLiteral(" ] のメールアカウント情報を [ ") + destination
                   + QStringLiteral(" ] にコピーします。\r\nよろしいですか？");
    }
    for (const Check& c : checks)
        if (c.failed) {
            MsgBox::show(QString::fromUtf16(c.text), MsgBox::vbExclamation, title, this);
            return false;
        }
    // The second button, No, is the default, so a hasty Enter does not start the run. Any answer
    // other than Yes counts as a refusal.
    return MsgBox::show(question, MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2, title, this)
           == MsgBox::vbYes;
}

void fCustDivide::SetControlsEnabled(bool enabled) {
    // Walks all descendants, not a fixed list, so a button, list or grid added to the layout later
    // is covered too. The close button is among them.
    for (QWidget* w : findChildren<QWidget*>())
        if (qobject_cast<QPushButton*>(w) || qobject_cast<QToolButton*>(w) || qobject_cast<VbComboBox*>(w)
            || qobject_cast<FlexGrid*>(w))
            w->setEnabled(enabled);
    // Enabling everything would also wake the unused destination of the delete mode, so it is
    // switched off again here.
    if (enabled && m_loadMode == 0 && findChild<QToolButton*>(QStringLiteral("rbMode(1)"))->isChecked()) {
        m_cobDest->setEnabled(false);
        m_dest->setEnabled(false);
    }
}

void fCustDivide::pbExecute_Click() {
    // The resident task: refused while it works; otherwise paused until this returns.
    ITaskWindow* task = residentTask();
    // This test comes before the pause below, so a refused run leaves the task's timer untouched.
    if (task != nullptr && task->GetStatus() == 1) {
        MsgBox::show(QStringLiteral("スケジュールまたはメールが処理中です。\nしばらくしてから再度行ってください。"),
                     MsgBox::vbExclamation, windowTitle(), this);
        return;
    }
    // The destructor starts the timer again on every way out of the method, including a No to the
    // question. The object has to be declared before CheckBeforeExecute, so that the task cannot
    // begin work while the question is open.
    struct TaskPause {
        ITaskWindow* task;
        explicit TaskPause(ITaskWindow* t) : task(t) {
            if (task != nullptr)
                task->TimerAction(0);
        }
        ~TaskPause() {
            if (task != nullptr)
                task->TimerAction(1);
        }
    } pause(task);
    if (!CheckBeforeExecute())
        return;
    // One entry for each data row, with the grid's row r at index r - 1 and unticked rows left
    // empty. Three rows with only the second ticked, number 1500, give {none, 1500, none}, so the
    // position still tells the grid row.
    QList<std::optional<qint64>> rows;
    // Ticks and numbers are read before the run; the grids are filled anew afterwards and the
    // ticks are lost then.
    const int col = m_source->ColIndex(m_loadMode == 1 ? QStringLiteral("アドレス番号") : QStringLiteral("顧客番号"));
    for (int r = 1; r < m_source->Rows(); ++r)
        rows << (m_source->CellChecked(r, 1) == FlexGrid::Checked ? std::optional(m_source->TextMatrix(r, col).toLongLong())
                                                                    : std::nullopt);
    WaitPointer wait;
    SetControlsEnabled(false);
    // While this is set, reject and closeEvent refuse to close the window, which must outlive the
    // run working on its members.
    m_running = true;
    if (m_loadMode == 1) {
        // The flag is true for a move. False means copy here and delete in the customer branch.
        runAccounts(rows, findChild<QToolButton*>(QStringLiteral("ssMode(0)"))->isChecked());
    } else {
        runCustomers(rows, findChild<QToolButton*>(QStringLiteral("rbMode(0)"))->isChecked());
    }
    m_running = false;
    // Enabled before the reload, because FillGrid gives the focus to a grid and a disabled widget
    // does not take it.
    SetControlsEnabled(true);
    // Both sides are read again from the database, so the lists show what the run really left
    // there. This also clears the ticks and resets the select-all button.
    cobSource_Click();
    cobDestinate_Click();
    m_progress->setValue(0);
}

void fCustDivide::reject() {
    // Escape and the 閉じる button both end up here, and neither does anything during a run.
    if (m_running)
        return;
    QDialog::reject();
}

void fCustDivide::closeEvent(QCloseEvent* e) {
    // No closing while a run goes on.
    if (m_running) {
        // The title bar's close button arrives as this event. Ignoring it keeps the window open,
        // and the user can close it once the run has ended.
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}
