// fStpScenario: the scenario list window, its category and scenario lists, the action
// cells, the name search and the hand-offs to the editor and the delivery list.

#include "stepmail/scenarios/fStpScenario.h"
#include "ui/WindowFrame.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QHeaderView>
#include <QSplitter>
#include <QStyle>
#include <QStatusBar>
#include <QVBoxLayout>
#include <optional>

#include "core/accounts/IStoreContext.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/log/mDebug.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/syslib/SysLib_windows.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "stepmail/custset/fStpCustSet.h"
#include "stepmail/custset/fStpCustSetRequest.h"
#include "stepmail/scenarios/ScenarioData.h"
#include "stepmail/scenarios/fStpGridDebug.h"
#include "stepmail/scenarios/fStpScenSet.h"
#include "stepmail/shared/mStepmailHelper.h"
#include "ui/Twips.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

namespace {

QString S(const char16_t* s) { return QString::fromUtf16(s); }

int pixels(int twips) { return (twips + TwipsPerPixel - 1) / TwipsPerPixel; }

constexpr int kBlue = 0xFF0000;  // RGB(0, 0, 255) as the grid's colour number

// Design layout in twips: the margin round the buttons and the splitter, the buttons'
// height, the splitter's top and the category pane's width.
constexpr int kMarginTwips = 180;
constexpr int kButtonHeightTwips = 615;
constexpr int kSplitterTopTwips = 960;
constexpr int kCategoryPaneTwips = 2685;

void setupGrid(FlexGrid* g, const QStringList& keys) {
    g->setRows(1);
    g->setCols(int(keys.size()) + 1);
    for (int i = 0; i < keys.size(); ++i) {
        g->setColKey(i + 1, keys[i]);
        g->setTextMatrix(0, i + 1, keys[i]);
        g->setFixedAlignment(i + 1, 4);
    }
    g->setSelectionMode(FlexGrid::SelByRow);
}

// Runs a fill on the given database or on one opened for it; errors are logged under
// procedure and shown unless 3050.
template <class Fill>
void withDatabase(QWidget* window, ldb::Database* given, const QString& procedure, Fill fill) {
    ldb::Database own;
    try {
        if (given == nullptr)
            mShellKt::OpenMainDatabase(own);
        fill(given != nullptr ? *given : own);
    } catch (const AppError& e) {
        Logger().WarnOut(procedure, e.number(), e.description(), e.source());
        if (e.number() != 3050)
            showError(e, {.lineBreak = QStringLiteral("\r\n"), .parent = window});
    }
    mShellKt::CloseObjects(own);
}

} // namespace

void fStpScenario::registerWindow() {
    WindowRegistry::registerFactory<fStpScenarioRequest>(
        [](const FeatureRequest& from, const fStpScenarioRequest& r) -> QWidget* {
            auto* w = new fStpScenario;
            w->OwnerHandle = r.OwnerHandle != nullptr ? r.OwnerHandle : from.menu;
            w->Form_Load();
            return w;
        });
}

fStpScenario::fStpScenario(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("fStpScenario"));
    setAttribute(Qt::WA_DeleteOnClose);
    mStepmailHelper::LoadStatusPictures(ImageList1);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(pixels(kMarginTwips), pixels(kMarginTwips), pixels(kMarginTwips), 0);
    top->setSpacing(0);
    const auto button = [this](const char* name, const QString& caption, const QString& tip) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(tip);
        return b;
    };
    pbCategory = button("pbCategory", QStringLiteral(" 区分設定"), QStringLiteral("区分を設定します。"));
    pbNew = button("pbNew", QStringLiteral(" 作成"), QStringLiteral("シナリオデータを作成します。"));
    pbClose = button("pbClose", QStringLiteral(" 閉じる"), QStringLiteral("画面を閉じます。"));
    pbCopy = button("pbCopy", QStringLiteral(" コピー"), QStringLiteral("シナリオデータをコピーします。"));
    pbDelete = button("pbDelete", QStringLiteral(" 削除"), QStringLiteral("シナリオデータを削除します。"));
    pbTest = button("pbTest", QStringLiteral(" テスト"), QStringLiteral("シナリオデータをテスト送信します。"));
    pbUp = button("pbUp", QStringLiteral("▲"), QStringLiteral("選択データを上に移動します。"));
    pbDown = button("pbDown", QStringLiteral("▼"), QStringLiteral("選択データを下に移動します。"));
    // The command buttons at their design lefts and sizes, 閉じる at the right edge.
    const struct {
        QPushButton* button;
        int left, width;
    } row[] = {{pbCategory, kMarginTwips, 1575}, {pbNew, 2940, 1455}, {pbCopy, 4560, 1455},
               {pbDelete, 6180, 1455},         {pbTest, 8340, 1455}};
    int end = pixels(kMarginTwips);
    for (const auto& b : row) {
        top->addSpacing(pixels(b.left) - end);
        b.button->setFixedSize(pixels(b.width), pixels(kButtonHeightTwips));
        top->addWidget(b.button);
        end = pixels(b.left) + pixels(b.width);
    }
    top->addStretch(1);
    pbClose->setFixedSize(pixels(1515), pixels(kButtonHeightTwips));
    top->addWidget(pbClose);
    root->addLayout(top);
    root->addSpacing(pixels(kSplitterTopTwips) - pixels(kMarginTwips) - pixels(kButtonHeightTwips));

    auto* splitter = new QSplitter(this);
    splitter->setObjectName(QStringLiteral("SSSplitter1"));
    fgCategoryList = new FlexGrid(QStringLiteral("fgCategoryList"), splitter);
    setupGrid(fgCategoryList, {S(u"区分"), S(u"区分ID")});
    fgCategoryList->setColHidden(2, true);
    fgCategoryList->setColWidth(0, 0);  // no row-header column in front of 区分
    fgCategoryList->verticalHeader()->hide();
    auto* pane = new QWidget(splitter);
    pane->setObjectName(QStringLiteral("frScenarioList"));
    auto* v = new QVBoxLayout(pane);
    v->setContentsMargins(0, 0, 0, 0);
    // The search row at its designed places from the pane's left: the caption at 3480
    // twips, the box at 4920 and 3765 wide, the button at 8730.
    auto* search = new QHBoxLayout;
    search->setSpacing(0);
    search->addSpacing(3480 / TwipsPerPixel);
    auto* labSearch = new QLabel(QStringLiteral("シナリオ名検索"), pane);
    labSearch->setObjectName(QStringLiteral("labSearch"));
    labSearch->setFixedWidth((4920 - 3480) / TwipsPerPixel);
    search->addWidget(labSearch);
    txtSearch = new VbTextBox(QStringLiteral("txtSearch"), pane);
    txtSearch->setFixedWidth(3765 / TwipsPerPixel);
    search->addWidget(txtSearch);
    search->addSpacing((8730 - 4920 - 3765) / TwipsPerPixel);
    pbSearch = button("pbSearch", QStringLiteral("検索"), QStringLiteral("シナリオ名を検索します。"));
    search->addWidget(pbSearch);
    search->addStretch(1);
    pbRefresh = button("pbRefresh", QStringLiteral("更新"), QStringLiteral("シナリオデータを再読み込みします。"));
    v->addLayout(search);
    fgScenarioList = new FlexGrid(QStringLiteral("fgScenarioList"), pane);
    setupGrid(fgScenarioList, {S(u"選択"), S(u"シナリオ名"), S(u"稼働状況"), S(u"稼働設定"), S(u"ステップ数"),
                               S(u"シナリオ設定"), S(u"配信者数"), S(u"配信リスト設定"), S(u"ルール連動数"),
                               S(u"シナリオID"), S(u"区分ID"), S(u"アカウントNo"), S(u"シナリオ表示順"),
                               S(u"シナリオ配信フラグ"), S(u"Action")});
    fgScenarioList->setColDataType(1, FlexGrid::DTBoolean);
    // The picture buttons: 405 x 405 twips squares, the caption as their accessible name.
    const struct {
        QPushButton* button;
        const char* theme;
        QStyle::StandardPixmap own;
    } pictures[] = {{pbSearch, "edit-find", QStyle::SP_FileDialogContentsView},
                    {pbRefresh, "view-refresh", QStyle::SP_BrowserReload},
                    {pbUp, "go-up", QStyle::SP_ArrowUp},
                    {pbDown, "go-down", QStyle::SP_ArrowDown}};
    for (const auto& p : pictures) {
        p.button->setAccessibleName(p.button->text());
        p.button->setText(QString());
        p.button->setIcon(QIcon::fromTheme(QString::fromLatin1(p.theme), style()->standardIcon(p.own)));
        p.button->setFixedSize(pixels(405), pixels(405));
    }
    for (const char16_t* k : {u"稼働設定", u"シナリオ設定", u"配信リスト設定"})
        fgScenarioList->setColAlignment(fgScenarioList->ColIndex(S(k)), 4);
    for (int c = 10; c <= 15; ++c)
        fgScenarioList->setColHidden(c, true);
    // Beside the list at the pane's right edge: 更新 level with the list's top, ▲ 240
    // twips below it, ▼ 60 below that; the list ends 60 twips left of them.
    auto* listRow = new QHBoxLayout;
    listRow->setSpacing(pixels(60));
    listRow->addWidget(fgScenarioList, 1);
    auto* side = new QVBoxLayout;
    side->setSpacing(0);
    side->addWidget(pbRefresh);
    side->addSpacing(pixels(240));
    side->addWidget(pbUp);
    side->addSpacing(pixels(60));
    side->addWidget(pbDown);
    side->addStretch(1);
    listRow->addLayout(side);
    v->addLayout(listRow, 1);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({pixels(kCategoryPaneTwips), pixels(13260 - 2 * kMarginTwips - kCategoryPaneTwips)});
    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(pixels(kMarginTwips), 0, pixels(kMarginTwips), pixels(120));
    middle->addWidget(splitter);
    root->addLayout(middle, 1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    pnCount = new QLabel(this);
    pnCount->setObjectName(QStringLiteral("COUNT"));
    StatusBar1->addWidget(pnCount);
    const bool debug = mDebug::IsDebugMode();
    int number = 0;
    for (const char* key : {"CATEGORY", "SCENARIO", "STEP", "TEMPLATE"}) {
        auto* panel = new QPushButton(QString::number(++number), this);
        panel->setObjectName(QString::fromLatin1(key));
        panel->setFlat(true);
        panel->setVisible(debug);
        StatusBar1->addPermanentWidget(panel);
        connect(panel, &QPushButton::clicked, this, [this, key] { StatusBar1_PanelClick(QString::fromLatin1(key)); });
    }
    fgStepTbl = new FlexGrid(QStringLiteral("fgStepTbl"), this);
    fgStepTmpl = new FlexGrid(QStringLiteral("fgStepTmpl"), this);
    fgStepTbl->hide();
    fgStepTmpl->hide();
    root->addWidget(StatusBar1);
    // The window and its panes are light green.
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(splitter), pane})
        VbControl::setBackColor(w, VbControl::bgr(224, 255, 224));

    // The button stores a pending order first; the close box drops it.
    connect(pbClose, &QPushButton::clicked, this, [this] {
        OrderChange();
        close();
    });
    connect(pbCopy, &QPushButton::clicked, this, &fStpScenario::pbCopy_Click);
    connect(pbDelete, &QPushButton::clicked, this, &fStpScenario::pbDelete_Click);
    connect(pbTest, &QPushButton::clicked, this, &fStpScenario::pbTest_Click);
    connect(pbUp, &QPushButton::clicked, this, &fStpScenario::pbUp_Click);
    connect(pbDown, &QPushButton::clicked, this, &fStpScenario::pbDown_Click);
    connect(pbCategory, &QPushButton::clicked, this, &fStpScenario::pbCategory_Click);
    connect(pbNew, &QPushButton::clicked, this, &fStpScenario::pbNew_Click);
    connect(pbRefresh, &QPushButton::clicked, this, &fStpScenario::pbRefresh_Click);
    connect(pbSearch, &QPushButton::clicked, this, &fStpScenario::pbSearch_Click);
    connect(txtSearch, &VbTextBox::KeyDown, this, [this](int& key, int&) {
        if (key == 13)
            pbSearch_Click();
    });
    connect(fgCategoryList, &FlexGrid::RowChosen, this, &fStpScenario::fgCategoryList_Click);
    mnuPopup = new QMenu(this);
    mnuPopup->setObjectName(QStringLiteral("mnuPopup"));
    const auto item = [this](const char* name, const QString& caption, void (fStpScenario::*slot)()) {
        QAction* a = mnuPopup->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    mnuPopup_SelCheckingItem = item("mnuPopup_SelChecking", QStringLiteral("選択した行をチェックする"),
                                    &fStpScenario::mnuPopup_SelChecking);
    mnuPopup_SelUncheckingItem = item("mnuPopup_SelUnchecking", QStringLiteral("選択した行のチェックを外す"),
                                      &fStpScenario::mnuPopup_SelUnchecking);
    mnuPopup_Space = mnuPopup->addSeparator();
    mnuPopup_Space->setObjectName(QStringLiteral("mnuPopup_Space"));
    item("mnuPopup_AllChecking", QStringLiteral("全ての行をチェックする"), &fStpScenario::mnuPopup_AllChecking);
    item("mnuPopup_AllUnchecking", QStringLiteral("全ての行のチェックを外す"), &fStpScenario::mnuPopup_AllUnchecking);
    fgScenarioList->setMouseTracking(true);
    connect(fgScenarioList, &FlexGrid::BeforeMouseDown, this,
            [this](int button, int, int, int, bool& cancel) { fgScenarioList_BeforeMouseDown(button, cancel); });
    connect(fgScenarioList, &FlexGrid::MouseUp, this,
            [this](int button, int shift, int, int) { fgScenarioList_MouseUp(button, shift); });
    connect(fgScenarioList, &FlexGrid::MouseMove, this, [this](int, int, int, int) { fgScenarioList_MouseMove(); });
    connect(fgScenarioList, &FlexGrid::Click, this, [this] {
        if (fgScenarioList->MouseRow() >= 1)
            fgScenarioList_Click();
    });
    // The row commands follow every row the user makes current; the cells' commands
    // above act on a click only.
    connect(fgScenarioList, &FlexGrid::RowChosen, this, [this](int row) {
        if (!m_fillingScenarios && !m_busy && row >= 1 && row < fgScenarioList->Rows())
            setRowCommands(true);
    });
    WindowFrame::setLeastOuterSize(this, pixels(kMinWidthTwips), pixels(kMinHeightTwips));  // the window with its frame
}

// ---- opening and closing

void fStpScenario::Form_Load() {
    setFont(QFont(QStringLiteral("Meiryo UI"), 9));
    setWindowTitle(StoreContext().AddCaptionInfo(QStringLiteral("シナリオ管理 - ステップメール")));
    withDatabase(this, nullptr, QStringLiteral("RefreshScenario"), [this](ldb::Database& db) {
        RefreshCategory(0, &db);
        RefreshScenario(SelectFirstCategory(&db), &db);
    });
    show();
    SysLib::RestoreWindowPos(this, kWindowEntry, pixels(kMinWidthTwips), pixels(kMinHeightTwips));
}

void fStpScenario::closeEvent(QCloseEvent* e) {
    e->accept();
    if (m_returned)
        return;
    m_returned = true;
    SysLib::SaveWindowPos(this, kWindowEntry);
    hide();
    if (auto* owner = dynamic_cast<IScenarioListOwner*>(OwnerHandle.data()))
        owner->ReturnScenario(this);
}

// ---- lists

void fStpScenario::RefreshCategory(std::int32_t categoryId, ldb::Database* given) {
    m_fillingCategories = true;
    fgCategoryList->setRedraw(0);
    fgCategoryList->setRows(2);
    fgCategoryList->setTextMatrix(1, 1, QStringLiteral("(区分無し)"));
    fgCategoryList->setTextMatrix(1, 2, QStringLiteral("0"));
    withDatabase(this, given, QStringLiteral("RefreshCategory"), [&](ldb::Database& db) {
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT * FROM ステップメール区分マスタ WHERE 分割番号=? ORDER BY 表示順"),
            ldb::RecordsetKind::Snapshot, 0, {mStepmailHelper::StoreNumber()});
        for (; !rs.eof(); rs.moveNext()) {
            const int row = fgCategoryList->Rows();
            fgCategoryList->setRows(row + 1);
            fgCategoryList->setTextMatrix(row, 1, rs[u"区分名"].text());
            fgCategoryList->setTextMatrix(row, 2, QString::number(rs[u"区分ID"].toLong(0)));
        }
        rs.close();
    });
    int select = 1;
    if (categoryId > 0)
        for (int r = 2; r < fgCategoryList->Rows(); ++r)
            if (fgCategoryList->TextMatrix(r, 2).toLongLong() == categoryId)
                select = r;
    fgCategoryList->Select(select, 1);
    fgCategoryList->AutoSize(0, 2);
    fgCategoryList->AutoSizeRows();
    fgCategoryList->setRedraw(1);
    m_fillingCategories = false;
}

std::int32_t fStpScenario::SelectFirstCategory(ldb::Database* given) {
    std::int32_t id = 0;
    withDatabase(this, given, QStringLiteral("RefreshScenario"), [&](ldb::Database& db) {
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT ステップメール区分マスタ.区分ID FROM ステップメール区分マスタ INNER JOIN シナリオマスタ "
                           "ON ステップメール区分マスタ.区分ID=シナリオマスタ.区分ID WHERE シナリオマスタ.削除フラグ=False "
                           "AND ステップメール区分マスタ.分割番号=? ORDER BY ステップメール区分マスタ.表示順 ASC"),
            ldb::RecordsetKind::Snapshot, 0, {mStepmailHelper::StoreNumber()});
        if (!rs.eof())
            id = std::int32_t(rs[0].toLong(0));
        rs.close();
    });
    if (id > 0) {
        int select = 1;
        for (int r = 2; r < fgCategoryList->Rows(); ++r)
            if (fgCategoryList->TextMatrix(r, 2).toLongLong() == id)
                select = r;
        fgCategoryList->Select(select, 1);
    }
    return id;
}

void fStpScenario::showRunning(int row, bool running) {
    FlexGrid* g = fgScenarioList;
    g->setTextMatrix(row, g->ColIndex(S(u"稼働状況")), running ? QStringLiteral("稼働中") : QStringLiteral("非稼働"));
    g->setCellPicture(row, g->ColIndex(S(u"稼働状況")), ImageList1.picture(running ? QStringLiteral("GREEN") : QStringLiteral("RED")),
                      1);
    g->setTextMatrix(row, g->ColIndex(S(u"稼働設定")), running ? QStringLiteral("非稼働にする") : QStringLiteral("稼働中にする"));
    g->setTextMatrix(row, g->ColIndex(S(u"シナリオ配信フラグ")), running ? QStringLiteral("True") : QStringLiteral("False"));
}

void fStpScenario::RefreshScenario(std::int32_t categoryId, ldb::Database* given) {
    m_fillingScenarios = true;
    FlexGrid* g = fgScenarioList;
    g->setRedraw(0);
    g->setRows(1);
    withDatabase(this, given, QStringLiteral("RefreshScenario"), [&](ldb::Database& db) {
        QString where = QStringLiteral(" WHERE Q_シナリオ.シナリオ削除フラグ = False AND 分割番号=?");
        QVariantList values{mStepmailHelper::StoreNumber()};
        if (categoryId != 0) {
            where += QStringLiteral(" AND 区分ID=?");
            values << categoryId;
        } else {
            where += QStringLiteral(" AND 区分名 IS NULL");
        }
        // the step summaries and counts of all listed scenarios in one query each
        const mStepmailHelper::ScenarioSummaries summaries(db, QStringLiteral("SELECT シナリオID FROM Q_シナリオ") + where,
                                                           values);
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT Q_シナリオ.*,Q_配信ステップ数.カウント,Q_シナリオ連動数.連動数 FROM (Q_シナリオ INNER JOIN "
                           "Q_配信ステップ数 ON Q_シナリオ.シナリオID=Q_配信ステップ数.シナリオID) LEFT JOIN Q_シナリオ連動数 "
                           "ON Q_シナリオ.シナリオID=Q_シナリオ連動数.シナリオID")
                + where + QStringLiteral(" ORDER BY シナリオ表示順"),
            ldb::RecordsetKind::Snapshot, 0, values);
        std::optional<std::int32_t> last;
        for (; !rs.eof(); rs.moveNext()) {
            const int row = g->Rows();
            g->setRows(row + 1);
            const std::int32_t id = std::int32_t(rs[u"シナリオID"].toLong(0));
            const auto put = [&](const char16_t* key, const QString& text) { g->setTextMatrix(row, g->ColIndex(S(key)), text); };
            g->setCellChecked(row, 1, FlexGrid::Unchecked);
            put(u"シナリオID", QString::number(id));
            if (mDebug::IsDebugMode())
                g->setTextMatrix(row, 0, QString::number(id));  // column 0 stays empty otherwise
            put(u"区分ID", QString::number(categoryId));
            put(u"アカウントNo", QString::number(rs[u"アカウントNo"].toLong(0)));
            put(u"シナリオ名", rs[u"シナリオ名"].text());
            put(u"ステップ数", summaries.StepSummaryText(id, std::int32_t(rs[u"カウント"].toLong(0))));
            put(u"配信者数", summaries.ListCountString(id));
            last = id;
            put(u"ルール連動数", QString::number(rs[u"連動数"].toLong(0)));
            showRunning(row, rs[u"シナリオ配信フラグ"].toBool());
            put(u"シナリオ設定", QStringLiteral("設定する"));
            put(u"配信リスト設定", QStringLiteral("設定する"));
            for (const char16_t* k : {u"稼働設定", u"シナリオ設定", u"配信リスト設定"}) {
                g->setCellForeColor(row, g->ColIndex(S(k)), kBlue);
                g->setCellFontUnderline(row, g->ColIndex(S(k)), true);
            }
            put(u"シナリオ表示順", QString::number(rs[u"シナリオ表示順"].toLong(0)));
            put(u"Action", QStringLiteral("0"));
        }
        rs.close();
        // the work grids hold the last listed scenario's steps, as the debug panels show them
        if (last)
            mStepmailHelper::GetStepSchedule(db, *last, *fgStepTbl, *fgStepTmpl);
    });
    g->AutoSize(0, g->Cols() - 1);
    g->AutoSizeRows();  // the two lines of ステップ数 and 配信者数
    g->setRedraw(1);
    m_fillingScenarios = false;
    setRowCommands(false);
    pnCount->setText(GetScenarioCountText());
}

QString fStpScenario::GetScenarioCountText() const {
    int running = 0, stopped = 0;
    const int col = fgScenarioList->ColIndex(S(u"稼働状況"));
    for (int r = 1; r < fgScenarioList->Rows(); ++r) {
        running += fgScenarioList->TextMatrix(r, col) == u"稼働中";
        stopped += fgScenarioList->TextMatrix(r, col) == u"非稼働";
    }
    return QStringLiteral("シナリオ数：%1 件 (稼働中：%2/ 非稼働：%3)").arg(running + stopped).arg(running).arg(stopped);
}

std::int32_t fStpScenario::currentCategoryId() const {
    const int row = fgCategoryList->Row();
    return row >= 1 && row < fgCategoryList->Rows() ? std::int32_t(fgCategoryList->TextMatrix(row, 2).toLongLong()) : 0;
}

void fStpScenario::SelectRefreshScenario(std::int32_t scenarioId) {
    std::int32_t category = 0;
    bool missing = false;
    withDatabase(this, nullptr, QStringLiteral("SelectRefreshScenario"), [&](ldb::Database& db) {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 区分ID, 区分名 FROM Q_シナリオ WHERE シナリオID=?"),
                                             ldb::RecordsetKind::Snapshot, 0, {scenarioId});
        missing = rs.eof();
        if (!rs.eof() && !rs[u"区分名"].isNull())
            category = std::int32_t(rs[u"区分ID"].toLong(0));
        rs.close();
        if (missing)
            return;
        RefreshCategory(category, &db);
        RefreshScenario(category, &db);
    });
    if (missing) {
        // Removed by another user meanwhile: both lists stay as they are.
        MsgBox::show(QStringLiteral("指定されたシナリオが見つかりません。"), MsgBox::vbExclamation | MsgBox::vbOKOnly,
                     QStringLiteral("シナリオ選択"), this);
        return;
    }
    const int col = fgScenarioList->ColIndex(S(u"シナリオID"));
    for (int r = 1; r < fgScenarioList->Rows(); ++r)
        if (fgScenarioList->TextMatrix(r, col).toLongLong() == scenarioId) {
            fgScenarioList->Select(r, fgScenarioList->ColIndex(S(u"シナリオ名")));
            fgScenarioList->ShowCell(r, 1);
        }
}

// ---- commands

void fStpScenario::fgCategoryList_Click() {
    if (!m_fillingCategories)
        pbRefresh_Click();
}

void fStpScenario::pbRefresh_Click() {
    if (m_fillingCategories)
        return;
    OrderChange();
    RefreshScenario(currentCategoryId());
}

void fStpScenario::pbCategory_Click() {
    if (m_fillingCategories || fgCategoryList->Row() < 1)
        return;
    OrderChange();
    const std::int32_t id = currentCategoryId();
    bool saved = false;
    QWidget* dialog = nullptr;
    WindowRegistry::open(FeatureRequest{.menu = this}, fStpCategoryRequest{.owner = this, .saved = &saved}, dialog);
    if (!saved)
        return;
    // The remembered category's list, also when the dialog deleted that category.
    RefreshCategory(id);
    RefreshScenario(id);
}

void fStpScenario::pbSearch_Click() {
    const QString text = txtSearch->text().trimmed();
    if (text.isEmpty())
        return;
    FlexGrid* g = fgScenarioList;
    const int nameCol = g->ColIndex(S(u"シナリオ名"));
    int start = m_searchPos + 1;
    if (m_searchPos >= g->Rows() - 1)
        start = 1;
    const int found = start < g->Rows() ? mStepmailHelper::FindGridRow(*g, text, start, nameCol) : -1;
    if (found >= 1) {
        m_searchPos = found;
        g->ShowCell(found, nameCol);
        g->Select(found, nameCol);
    } else {
        m_searchPos = 0;
        g->clearSelection();
        g->setRow(0);
        g->setCol(nameCol);
        g->ShowCell(0, nameCol);
    }
}

void fStpScenario::fgScenarioList_Click() {
    FlexGrid* g = fgScenarioList;
    const int row = g->Row();
    if (m_fillingScenarios || m_busy || g->Rows() <= 1 || row < 1)
        return;
    setRowCommands(true);
    const QString key = g->ColKey(g->Col());
    m_busy = true;
    if (key == u"稼働設定" || key == u"シナリオ設定" || key == u"配信リスト設定")
        OrderChange();
    if (key == u"稼働設定") {
        runningSwitch(row);
    } else if (key == u"シナリオ設定") {
        ShowScenarioSet(std::int32_t(g->TextMatrix(row, g->ColIndex(S(u"区分ID"))).toLongLong()),
                        std::int32_t(g->TextMatrix(row, g->ColIndex(S(u"シナリオID"))).toLongLong()), 2);
    } else if (key == u"配信リスト設定") {
        ShowCustSet(std::int32_t(g->TextMatrix(row, g->ColIndex(S(u"シナリオID"))).toLongLong()));
    }
    m_busy = false;
}

void fStpScenario::runningSwitch(int row) {
    FlexGrid* g = fgScenarioList;
    const bool was = g->TextMatrix(row, g->ColIndex(S(u"シナリオ配信フラグ"))) == u"True";
    const bool now = !was;
    const auto id = std::int32_t(g->TextMatrix(row, g->ColIndex(S(u"シナリオID"))).toLongLong());
    const QString title = QStringLiteral("稼働設定");
    if (now && !mStepmailHelper::IsMailAccount(std::int32_t(g->TextMatrix(row, g->ColIndex(S(u"アカウントNo"))).toLongLong()))) {
        MsgBox::show(QStringLiteral("このシナリオに有効なメールアカウントが設定されていません。\r\nメールアカウントを設定してください。"),
                     MsgBox::vbExclamation | MsgBox::vbOKOnly, title, this);
        ShowScenarioSet(std::int32_t(g->TextMatrix(row, g->ColIndex(S(u"区分ID"))).toLongLong()), id, 2);
        return;
    }
    const QString text = now ? QStringLiteral("このシナリオを稼働中にしますか？\r\n\r\n"
                                              "稼働中にすると、このシナリオのステップメール配信を開始します。")
                             : QStringLiteral("このシナリオを非稼働にしますか？\r\n\r\n"
                                              "非稼働にすると、このシナリオのステップメール配信を停止します。");
    if (MsgBox::show(text, MsgBox::vbYesNo | MsgBox::vbQuestion, title, this) != MsgBox::vbYes)
        return;
    showRunning(row, now);
    // A failed save leaves the stored state; the row shows it again.
    if (!ScenarioSchedule::WriteStepmailData(id, now, g->TextMatrix(row, g->ColIndex(S(u"シナリオ名")))))
        showRunning(row, was);
}

void fStpScenario::pbNew_Click() {
    if (m_fillingCategories || fgCategoryList->Rows() <= 1 || fgCategoryList->Row() < 1)
        return;
    pbNew->setEnabled(false);
    OrderChange();
    ShowScenarioSet(currentCategoryId(), 0, 1);
    pbNew->setEnabled(true);
}

void fStpScenario::ShowScenarioSet(std::int32_t categoryId, std::int32_t scenarioId, int screenMode) {
    QWidget* editor = nullptr;
    WindowRegistry::open(FeatureRequest{.menu = this},
                         fStpScenSetRequest{.screenMode = screenMode, .OwnerHandle = this, .scenarioId = scenarioId,
                                            .categoryId = categoryId},
                         editor);
    if (editor != nullptr)
        hide();
}

void fStpScenario::ShowCustSet(std::int32_t scenarioId) {
    QWidget* list = nullptr;
    WindowRegistry::open(FeatureRequest{.menu = this}, fStpCustSetRequest{.scenarioId = scenarioId, .OwnerHandle = this},
                         list);
    if (list != nullptr)
        hide();
}

void fStpScenario::ReturnScenarioSet(QWidget* window, int code) {
    if (window == nullptr)
        return;
    const std::int32_t category = currentCategoryId();
    RefreshCategory(category);
    if (auto* editor = qobject_cast<fStpScenSet*>(window)) {
        const std::int32_t id = editor->scenarioId;
        if (editor->screenMode == 1 && code == 1) {
            SelectRefreshScenario(id);
            MsgBox::show(QStringLiteral("続いてシナリオを配信する顧客を設定します。"), MsgBox::vbInformation | MsgBox::vbOKOnly,
                         QStringLiteral("シナリオ新規作成"), this);
            ShowCustSet(id);
            return;
        }
        if (editor->screenMode != 1 && code == 2) {
            SelectRefreshScenario(id);
            ShowCustSet(id);
            return;
        }
        if (editor->screenMode != 1 && code == 1)
            SelectRefreshScenario(id);
    } else if (auto* list = qobject_cast<fStpCustSet*>(window)) {
        const std::int32_t id = list->scenarioId;
        if (code == 2) {
            SelectRefreshScenario(id);
            ShowScenarioSet(currentCategoryId(), id, 2);
            return;
        }
        if (code == 1)
            SelectRefreshScenario(id);
    }
    show();
}

void fStpScenario::StatusBar1_PanelClick(const QString& key) {
    const FlexGrid* source = key == u"CATEGORY" ? fgCategoryList
                             : key == u"SCENARIO" ? fgScenarioList
                             : key == u"STEP"     ? fgStepTbl
                             : key == u"TEMPLATE" ? fgStepTmpl
                                                  : nullptr;
    if (source == nullptr)
        return;
    auto* window = new fStpGridDebug(this);
    window->SourceVSFlexGrid(source);
    window->show();
}
