// fStpScheduler: the window shell: its controls, the view toggles and their settings
// (SysEnv.ini [Stepmail_Scheduler]), opening, layout and unload.

#include "stepmail/fStpScheduler.h"
#include "ui/WindowFrame.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/accounts/IStoreContext.h"
#include "core/config/KtFile.h"
#include "core/config/SettingsPaths.h"
#include "core/dialogs/dTextFind.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/StoreTables.h"
#include "core/syslib/SysLib_windows.h"
#include "platform/controls/MouseInput.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
#include "platform/ini/cPrivateProfile.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "stepmail/cCalendarNavigator.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cVFColumnChooser.h"

namespace {

// Builds the scheduler window in code and runs it from opening to unload. buildShell creates the
// widgets and connects them, and Form_Load then reads the saved toggles, prepares the shared
// customer query, sets up the grids and the month navigator, and shows the window. The toggle
// handlers repaint their buttons at once but rebuild the list only when m_loaded is set and the
// grid's redraw is on, so restoring settings causes no reloads. Form_Unload saves the settings,
// closes dependent windows and puts the shared query back.
const QString kSection = QStringLiteral("Stepmail_Scheduler");
constexpr unsigned int kWhite = 0xFFFFFF;
constexpr unsigned int kSilver = 0xC0C0C0;
constexpr int kCentre = 4; // flexAlignCenterCenter

// Whole pixels covering the twips (a minimum size is never undercut by rounding).
int pixels(int twips) {
    // At 15 twips per pixel, 100 twips give 114 / 15 = 7 pixels, where plain division would give
    // 6.
    return (twips + TwipsPerPixel - 1) / TwipsPerPixel;
}

// The low byte is red and the high byte blue, the reverse of the "#rrggbb" text returned: 0x0000FF
// becomes "#ff0000".
QString colourName(unsigned int bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)).name();
}

QToolButton* toggle(QWidget* parent, const QString& name, const QString& caption, const QString& tip) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolTip(tip);
    b->setCheckable(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

// The frame brings its own row layout, so callers add their buttons through layout() and need no
// layout of their own.
QFrame* frame(QWidget* parent, const QString& name, bool silver) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::StyledPanel);
    if (silver)
        VbControl::setBackColor(f, kSilver);
    auto* h = new QHBoxLayout(f);
    h->setContentsMargins(3, 2, 3, 2);
    h->setSpacing(2);
    return f;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QString& tip) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tip);
    return b;
}

QToolButton* pictureButton(QWidget* parent, const char* name, QStyle::StandardPixmap picture) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(parent->style()->standardIcon(picture));
    return b;
}

} // namespace

// ---- controls

void fStpScheduler::buildShell(QWidget* central) {
    // The order of construction matters: the column chooser's panel becomes a child of the
    // schedule list, and the connections at the end need the widgets of both panes. Signals are
    // connected after the default checks are set, so building the window runs no toggle handler.
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 0);

    // Top row: customer search and the child windows, the month, the count, settings, close.
    auto* top = new QHBoxLayout;
    m_pbSearch = button(central, "pbSearch", QStringLiteral(" 顧客検索"),
                        QStringLiteral("配信スケジュール一覧上の顧客を検索します。"));
    m_pbScenario = button(central, "pbScenario", QStringLiteral(" シナリオ管理"),
                          QStringLiteral("シナリオ管理画面を表示します。"));
    m_pbDocument = button(central, "pbDocument", QStringLiteral(" 原稿管理"),
                          QStringLiteral("原稿管理画面を表示します。"));
    top->addWidget(m_pbSearch);
    top->addWidget(m_pbScenario);
    top->addWidget(m_pbDocument);
    top->addSpacing(16);
    // InitializeControls hands these buttons to the navigator by index, 0 to 4 in this order. A
    // change of order here has to be made there too.
    const char* moveNames[] = {"pbPrevYear", "pbPrevMonth", "pbNextMonth", "pbNextYear", "pbMoveToday"};
    const char* moveTexts[] = {"<<", "<", ">", ">>", "今日"};
    for (int i = 0; i < 5; ++i) {
        m_pbMove[i] = new QToolButton(central);
        m_pbMove[i]->setObjectName(QString::fromLatin1(moveNames[i]));
        m_pbMove[i]->setText(QString::fromUtf8(moveTexts[i]));
    }
    m_labDate = new QLabel(central);
    m_labDate->setObjectName(QStringLiteral("labDate"));
    m_labDate->setAlignment(Qt::AlignCenter);
    m_labDate->setMinimumWidth(110);
    m_txtDate = new VbTextBox(QStringLiteral("txtDate"), central);
    m_txtDate->setMaximumWidth(110);
    top->addWidget(m_pbMove[0]);
    top->addWidget(m_pbMove[1]);
    // Label and text box share the place between the month buttons; both are given to the
    // navigator.
    top->addWidget(m_labDate);
    top->addWidget(m_txtDate);
    top->addWidget(m_pbMove[2]);
    top->addWidget(m_pbMove[3]);
    top->addWidget(m_pbMove[4]);
    top->addStretch(1);
    m_pnSearchCount = new QLabel(central);
    m_pnSearchCount->setObjectName(QStringLiteral("pnSearchCount"));
    top->addWidget(m_pnSearchCount);
    top->addSpacing(12);
    m_rbnSetting = new QToolButton(central);
    m_rbnSetting->setObjectName(QStringLiteral("rbnSetting"));
    m_rbnSetting->setText(QStringLiteral(" 設定"));
    m_rbnSetting->setCheckable(true);
    top->addWidget(m_rbnSetting);
    m_pbClose = button(central, "pbClose", QStringLiteral(" 閉じる"), QStringLiteral("画面を閉じます。"));
    top->addWidget(m_pbClose);
    top->addSpacing(8);  // with the outer margin 180 twips from the right edge
    layout->addLayout(top);

    // The bar of view buttons.
    auto* bar = new QWidget(central);
    bar->setObjectName(QStringLiteral("paneButton"));
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(0, 0, 0, 0);
    QFrame* frSyubetu = frame(bar, QStringLiteral("frSyubetu"), false);
    // The index is the button's position, not the 顧客種別 value: 商談中 is button 1 here, while
    // GetSyubetuCountString counts it as kind 3. The same index forms the settings key
    // "CustSyu-1", so reordering the captions would change the meaning of saved settings.
    const char* kinds[] = {"通常", "商談中", "成約済", "客止め"};
    for (int i = 0; i < 4; ++i) {
        const QString caption = QString::fromUtf8(kinds[i]);
        m_rbnSyubetu[i] = toggle(frSyubetu, QStringLiteral("rbnSyubetu(%1)").arg(i), caption,
                                 caption + QStringLiteral("の配信顧客を抽出します。"));
        m_rbnSyubetu[i]->setChecked(true);
        frSyubetu->layout()->addWidget(m_rbnSyubetu[i]);
    }
    barRow->addWidget(frSyubetu);
    QFrame* frStatus = frame(bar, QStringLiteral("frStatus"), true);
    // These positions are saved as "FilterStatus-0" to "FilterStatus-4" and passed to
    // rbnStatus_Click, so the order of the captions is part of the settings format.
    const char* statuses[] = {"停止中", "配信中", "終了", "非稼働", "除外"};
    for (int i = 0; i < 5; ++i) {
        const QString caption = QString::fromUtf8(statuses[i]);
        m_rbnStatus[i] = toggle(frStatus, QStringLiteral("rbnStatus(%1)").arg(i), caption,
                                caption + QStringLiteral("のシナリオを一覧に表示・非表示します"));
        m_rbnStatus[i]->setChecked(true);
        frStatus->layout()->addWidget(m_rbnStatus[i]);
    }
    barRow->addWidget(frStatus);
    QFrame* frGroup = frame(bar, QStringLiteral("frGroup"), true);
    const char* groups[] = {"解除", "顧客別", "ｼﾅﾘｵ別", "開始日別"};
    const char* groupTips[] = {"一覧のグループ化を解除します", "一覧を顧客毎にグループ化します",
                               "一覧をシナリオ毎にグループ化します", "一覧を開始日毎にグループ化します"};
    // A QButtonGroup is exclusive by default: checking one button releases the previous one. One
    // choice therefore emits toggled twice, once for each button, and rbnGroup_Click has to cope
    // with both calls.
    auto* groupGroup = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        m_rbnGroup[i] = toggle(frGroup, QStringLiteral("rbnGroup(%1)").arg(i), QString::fromUtf8(groups[i]),
                               QString::fromUtf8(groupTips[i]));
        groupGroup->addButton(m_rbnGroup[i], i);
        frGroup->layout()->addWidget(m_rbnGroup[i]);
    }
    // An exclusive group starts with no button checked, so a first choice is made here; from then
    // on one of the four stays checked.
    m_rbnGroup[0]->setChecked(true);
    barRow->addWidget(frGroup);
    QFrame* frSort = frame(bar, QStringLiteral("frSort"), true);
    const QStyle::StandardPixmap sortPictures[] = {QStyle::SP_ArrowUp, QStyle::SP_ArrowDown};
    const char* sortTips[] = {"グループ化した項目を昇順にソートします",
                              "グループ化した項目を降順にソートします"};
    // A group of its own keeps the sort direction independent of the grouping. Button 0 is
    // ascending and button 1 descending, which is also the number saved as GroupSortOrder.
    auto* sortGroup = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        m_rbnSort[i] =
            toggle(frSort, QStringLiteral("rbnSort(%1)").arg(i), QString(), QString::fromUtf8(sortTips[i]));
        m_rbnSort[i]->setIcon(style()->standardIcon(sortPictures[i]));
        m_rbnSort[i]->setToolButtonStyle(Qt::ToolButtonIconOnly);
        sortGroup->addButton(m_rbnSort[i], i);
        frSort->layout()->addWidget(m_rbnSort[i]);
    }
    m_rbnSort[0]->setChecked(true);
    barRow->addWidget(frSort);
    m_pbTextFind = pictureButton(bar, "pbTextFind", QStyle::SP_FileDialogContentsView);
    barRow->addWidget(m_pbTextFind);
    barRow->addStretch(1);
    m_rbnDetail = toggle(bar, QStringLiteral("rbnDetail"), QStringLiteral("詳細情報"),
                         QStringLiteral("詳細情報パネル"));
    barRow->addWidget(m_rbnDetail);
    layout->addWidget(bar);

    // The schedule and, right of it, the detail panel.
    m_splitter1 = new QSplitter(Qt::Horizontal, central);
    m_splitter1->setObjectName(QStringLiteral("SSSplitter1"));
    auto* schedulePane = new QWidget(m_splitter1);
    schedulePane->setObjectName(QStringLiteral("paneSchedule"));
    schedulePane->setProperty("paneKey", QStringLiteral("schedule"));
    buildScheduleList(schedulePane);
    m_splitter1->addWidget(schedulePane);
    // Needs m_splitter1, which becomes the parent of the panel, and sets m_infoPane, which the
    // next line adds as the second pane.
    buildDetailPane();
    m_splitter1->addWidget(m_infoPane);
    m_infoPane->hide();  // no pane "information" until ShowInformationPanel adds it
    // The numbers are pane positions: 0 is the schedule and 1 the detail panel, sharing extra
    // width 3 to 2.
    m_splitter1->setStretchFactor(0, 3);
    m_splitter1->setStretchFactor(1, 2);
    // Keeps a drag from squeezing a pane to nothing, so the panel disappears by being hidden and
    // not by its width.
    m_splitter1->setChildrenCollapsible(false);
    layout->addWidget(m_splitter1, 1);

    // The column chooser's panel (placed on the list when it opens).
    m_pnColumnChooser = new QFrame(m_fgSceduleList);
    m_pnColumnChooser->setObjectName(QStringLiteral("pnColumnChooser"));
    m_pnColumnChooser->setFrameShape(QFrame::Box);
    m_pnColumnChooser->setAutoFillBackground(true);
    auto* chooserLayout = new QVBoxLayout(m_pnColumnChooser);
    chooserLayout->setContentsMargins(2, 2, 2, 2);
    m_pbChooserClose = new QPushButton(QStringLiteral("閉じる"), m_pnColumnChooser);
    m_pbChooserClose->setObjectName(QStringLiteral("pbChooserClose"));
    m_fgColumnChooser = new FlexGrid(QStringLiteral("fgColumnChooser"), m_pnColumnChooser);
    chooserLayout->addWidget(m_pbChooserClose, 0, Qt::AlignRight);
    chooserLayout->addWidget(m_fgColumnChooser, 1);
    m_pnColumnChooser->resize(200, 320);
    m_pnColumnChooser->hide();

    // The toggled signal is used, not clicked, so that setChecked from code, as in
    // ReadViewSettings or the panel's close button, reaches the same handlers as a press. It is
    // not emitted when the state stays the same.
    for (int i = 0; i < 4; ++i)
        connect(m_rbnSyubetu[i], &QToolButton::toggled, this, [this, i] { rbnSyubetu_Click(i); });
    for (int i = 0; i < 5; ++i)
        connect(m_rbnStatus[i], &QToolButton::toggled, this, [this, i] { rbnStatus_Click(i); });
    for (int i = 0; i < 4; ++i)
        connect(m_rbnGroup[i], &QToolButton::toggled, this, [this, i] { rbnGroup_Click(i); });
    for (int i = 0; i < 2; ++i)
        connect(m_rbnSort[i], &QToolButton::toggled, this, [this, i] { rbnSort_Click(i); });
    connect(m_rbnDetail, &QToolButton::toggled, this, &fStpScheduler::rbnDetail_Click);
    connectDetailLists();
    connectPanelButtons();
    connect(m_pbSearch, &QPushButton::clicked, this, &fStpScheduler::pbSearch_Click);
    connect(m_pbScenario, &QPushButton::clicked, this, &fStpScheduler::pbScenario_Click);
    connect(m_pbDocument, &QPushButton::clicked, this, &fStpScheduler::pbDocument_Click);
    connect(m_pbTextFind, &QToolButton::clicked, this, &fStpScheduler::pbTextFind_Click);
    connect(m_splitter1, &QSplitter::splitterMoved, this, [this] {
        m_infoPaneWidthPending = false;  // the user's width stands
        Form_Click();
    });
    // A press on either splitter's bar releases the settings toggle too, moved or not.
    for (QSplitter* splitter : {m_splitter1, m_splitter2})
        for (int i = 1; i < splitter->count(); ++i)
            splitter->handle(i)->installEventFilter(this);
    // The splitter itself is watched for its resize events, which eventFilter uses to apply a
    // pending width of the detail panel.
    m_splitter1->installEventFilter(this);
}

void fStpScheduler::buildDetailPane() {
    // Builds the tool strip, the record boxes with the memo and the buttons, and below them the
    // two list tabs. The grids get no columns here: setUpInfoGrids lays them out while the window
    // opens.
    m_infoPane = new QWidget(m_splitter1);
    m_infoPane->setObjectName(QStringLiteral("paneInformation"));
    m_infoPane->setProperty("paneKey", QStringLiteral("information"));
    auto* v = new QVBoxLayout(m_infoPane);
    v->setContentsMargins(0, 0, 0, 0);
    auto* tools = new QFrame(m_infoPane);
    tools->setObjectName(QStringLiteral("pnInfoTools"));
    VbControl::setBackColor(tools, kSilver);
    auto* toolsRow = new QHBoxLayout(tools);
    toolsRow->setContentsMargins(4, 1, 2, 1);
    toolsRow->addWidget(new QLabel(QStringLiteral(" 配信ステップ情報"), tools));
    toolsRow->addStretch(1);
    auto* pbToolsClose = pictureButton(tools, "pbToolsClose", QStyle::SP_TitleBarCloseButton);
    toolsRow->addWidget(pbToolsClose);
    v->addWidget(tools);

    m_splitter2 = new QSplitter(Qt::Vertical, m_infoPane);
    m_splitter2->setObjectName(QStringLiteral("SSSplitter2"));
    auto* view = new QWidget(m_splitter2);
    view->setObjectName(QStringLiteral("VSViewPort1"));
    auto* grid = new QGridLayout(view);
    // Each caption above its box, the status marks at the right of the captions.
    const auto box = [&](const char* name, const char* caption, int row) {
        auto* b = new VbTextBox(QString::fromLatin1(name), view);
        b->setReadOnly(true);
        // The box grows sideways with the panel but keeps the vertical policy of a text box, so
        // spare height goes elsewhere.
        b->setSizePolicy(QSizePolicy::Expanding, b->sizePolicy().verticalPolicy());
        // Each entry takes two grid rows: entry 2 has its caption in row 4 and its box in row 5.
        // With three entries, rows 0 to 5 are used and the memo starts at row 6.
        grid->addWidget(new QLabel(QString::fromUtf8(caption), view), row * 2, 0);
        grid->addWidget(b, row * 2 + 1, 0, 1, 2);
        return b;
    };
    m_txtCustName = box("txtCustName", "顧客名", 0);
    m_txtScenarioName = box("txtScenarioName", "配信シナリオ", 1);
    m_txtStepName = box("txtStepName", "配信ステップ/日時", 2);
    m_labStepStatus = new QLabel(QStringLiteral("（配信中）"), view);
    m_labStepStatus->setObjectName(QStringLiteral("labStepStatus"));
    m_labSendStatus = new QLabel(QStringLiteral("（配信済み）"), view);
    m_labSendStatus->setObjectName(QStringLiteral("labSendStatus"));
    // Rows 2 and 4 are the caption rows of entries 1 and 2, so the marks stand beside 配信シナリオ and
    // 配信ステップ/日時. A new entry placed before them would shift these numbers.
    grid->addWidget(m_labStepStatus, 2, 1, Qt::AlignRight);
    grid->addWidget(m_labSendStatus, 4, 1, Qt::AlignRight);
    m_txtMemo = new VbTextArea(view);
    m_txtMemo->setObjectName(QStringLiteral("txtMemo"));
    grid->addWidget(new QLabel(QStringLiteral("メモ"), view), 6, 0);
    grid->addWidget(m_txtMemo, 7, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_pbCustDisp = button(view, "pbCustDisp", QStringLiteral("顧客"), QStringLiteral("顧客情報を表示します。"));
    m_pbStepEnable = button(view, "pbStepEnable", QStringLiteral("　　"), QString());
    m_pbStepRemove = button(view, "pbStepRemove", QStringLiteral("除外"),
                            QStringLiteral("このシナリオの配信対象から除外します。"));
    m_pbDocDisp = button(view, "pbDocDisp", QStringLiteral("原稿"),
                         QStringLiteral("このシナリオの配信原稿を表示します。"));
    m_pbMemoUpdate = button(view, "pbMemoUpdate", QStringLiteral("更新"),
                            QStringLiteral("配信ステップ毎のメモを更新します。"));
    for (QPushButton* b : {m_pbCustDisp, m_pbStepEnable, m_pbStepRemove, m_pbDocDisp, m_pbMemoUpdate})
        buttons->addWidget(b);
    grid->addLayout(buttons, 8, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    // Row 7 holds the memo, which takes the spare height of the upper part.
    grid->setRowStretch(7, 1);
    m_splitter2->addWidget(view);

    m_tabs1 = new QTabWidget(m_splitter2);
    m_tabs1->setObjectName(QStringLiteral("SSActiveTabs1"));
    // Created without a parent; addTab makes the tab widget its owner.
    auto* pnStepList = new QWidget;
    pnStepList->setObjectName(QStringLiteral("tabStepList"));
    auto* stepLayout = new QVBoxLayout(pnStepList);
    stepLayout->setContentsMargins(0, 0, 0, 0);
    m_pnStepList = new QLabel(QStringLiteral("\r\n 配信数：(0)"), pnStepList);
    m_pnStepList->setObjectName(QStringLiteral("pnStepList"));
    stepLayout->addWidget(m_pnStepList);
    m_fgStepList = new FlexGrid(QStringLiteral("fgStepList"), pnStepList);
    stepLayout->addWidget(m_fgStepList);
    m_tabs1->addTab(pnStepList, QStringLiteral("シナリオ単位"));
    auto* pnTodayList = new QWidget;
    pnTodayList->setObjectName(QStringLiteral("tabTodayList"));
    auto* todayLayout = new QVBoxLayout(pnTodayList);
    todayLayout->setContentsMargins(0, 0, 0, 0);
    m_pnTodayList = new QLabel(QStringLiteral(" 配信数：(0)"), pnTodayList);
    m_pnTodayList->setObjectName(QStringLiteral("pnTodayList"));
    todayLayout->addWidget(m_pnTodayList);
    m_fgTodayList = new FlexGrid(QStringLiteral("fgTodayList"), pnTodayList);
    todayLayout->addWidget(m_fgTodayList);
    m_tabs1->addTab(pnTodayList, QStringLiteral("配信日単位"));
    m_splitter2->addWidget(m_tabs1);
    v->addWidget(m_splitter2, 1);

    // The information table of the delivery loaded last: data only, never shown.
    m_fgInfoTbl = new FlexGrid(QStringLiteral("fgInfoTbl"), m_infoPane);
    m_fgInfoTbl->hide();
    // Gets the same columns as fgInfoTbl from setUpInfoGrids. It is in no layout and stays hidden,
    // with the panel as its owner.
    m_fgMenuTbl = new FlexGrid(QStringLiteral("fgMenuTbl"), m_infoPane);
    m_fgMenuTbl->hide();

    // Unchecks the toggle and does not hide the panel directly, so rbnDetail_Click runs as for a
    // press and the saved Detail setting matches what the user chose.
    connect(pbToolsClose, &QToolButton::clicked, this, [this] { m_rbnDetail->setChecked(false); });
    connect(m_splitter2, &QSplitter::splitterMoved, this, [this] {
        Form_Click();
        // The new split can change the room the lists have, so their columns are fitted again,
        // column 0 included.
        for (FlexGrid* g : {m_fgStepList, m_fgTodayList}) {
            g->AutoSize(0, g->Cols() - 1);
        }
    });
    // 顧客 and 原稿 have one handler each (connectPanelButtons): the settings page is
    // released first, then the window opens once.
}

void fStpScheduler::setUpInfoGrids() {
    // Describes each grid as data, so that one loop below can set up four grids. The visible lists
    // keep column 0 free of a key; the two data tables use it for their first key. A key listed in
    // hidden must be spelled exactly as in keys, or its column stays visible.
    struct Layout {
        FlexGrid* grid;
        QStringList keys; // from column 1 (fgInfoTbl: from column 0)
        QStringList hidden;
        bool fromZero;
    };
    const QStringList stepKeys = {
        QStringLiteral("状態"),         QStringLiteral("ステップNo"), QStringLiteral("配信日"),
        QStringLiteral("顧客リストID"), QStringLiteral("リストID"),   QStringLiteral("シリアルNo"),
        QStringLiteral("顧客番号"),     QStringLiteral("顧客コード"), QStringLiteral("送信日時")};
    const QStringList todayKeys = {QStringLiteral("状態"),
                                   QStringLiteral("番号：顧客名"),
                                   QStringLiteral("シナリオ(ステップNo)"),
                                   QStringLiteral("顧客リストID"),
                                   QStringLiteral("リストID"),
                                   QStringLiteral("シリアルNo"),
                                   QStringLiteral("ステップNo"),
                                   QStringLiteral("顧客番号"),
                                   QStringLiteral("顧客コード"),
                                   QStringLiteral("送信日時")};
    // Shared by fgInfoTbl and fgMenuTbl, so a key added or moved here changes both tables alike.
    const QStringList infoKeys = {QStringLiteral("氏名"),
                                  QStringLiteral("シナリオ名"),
                                  QStringLiteral("ステップ名"),
                                  QStringLiteral("送信日時"),
                                  QStringLiteral("メモ"),
                                  QStringLiteral("送信済フラグ"),
                                  QStringLiteral("顧客リストID"),
                                  QStringLiteral("リストID"),
                                  QStringLiteral("シナリオID"),
                                  QStringLiteral("シリアルNo"),
                                  QStringLiteral("ステップNo"),
                                  QStringLiteral("ステップID"),
                                  QStringLiteral("顧客番号"),
                                  QStringLiteral("顧客コード"),
                                  QStringLiteral("シナリオ配信フラグ"),
                                  QStringLiteral("シナリオ削除フラグ"),
                                  QStringLiteral("顧客配信フラグ"),
                                  QStringLiteral("顧客削除フラグ")};
    const Layout layouts[] = {
        {m_fgStepList,
         stepKeys,
         {QStringLiteral("顧客リストID"), QStringLiteral("リストID"), QStringLiteral("シリアルNo"),
          QStringLiteral("顧客番号"), QStringLiteral("顧客コード"), QStringLiteral("送信日時")},
         false},
        {m_fgTodayList,
         todayKeys,
         {QStringLiteral("顧客リストID"), QStringLiteral("リストID"), QStringLiteral("シリアルNo"),
          QStringLiteral("ステップNo"), QStringLiteral("顧客番号"), QStringLiteral("顧客コード"),
          QStringLiteral("送信日時")},
         false},
        {m_fgInfoTbl, infoKeys, {}, true},
        {m_fgMenuTbl, infoKeys, {}, true},
    };
    for (const Layout& l : layouts) {
        FlexGrid& g = *l.grid;
        const int first = l.fromZero ? 0 : 1;
        // Leaves the header row alone and drops the data rows, so calling this method also empties
        // the lists.
        g.setRows(1);
        // The nine step keys from column 1 make ten columns, while the eighteen information keys
        // from column 0 make eighteen.
        g.setCols(first + int(l.keys.size()));
        for (int i = 0; i < l.keys.size(); ++i) {
            const int c = first + i;
            // The same text serves as the key for ColIndex and, on the next line, as the visible
            // heading. Only the heading could be reworded without touching the lookups.
            g.setColKey(c, l.keys[i]);
            g.setTextMatrix(0, c, l.keys[i]);
            if (c >= 1)
                g.setFixedAlignment(c, kCentre);
            // Set for each column, not just the hidden ones, so a repeated call also shows columns
            // again. Hidden columns keep their data and can still be found by key, which is how a
            // row carries its ids.
            g.setColHidden(c, l.hidden.contains(l.keys[i]));
        }
        // The two data tables have no 状態 column to look up, so only the visible lists get the
        // format that shows the flag as a word.
        if (!l.fromZero) {
            const int state = g.ColIndex(QStringLiteral("状態"));
            g.setColDataType(state, TextFindTarget::flexDTBoolean);
            g.setColFormat(state, QStringLiteral("配済;未配"));
        }
    }
}

void fStpScheduler::resetScheduleGrid() {
    // Cuts the list down to its header row and one narrow column. Frozen columns are released as
    // well, since a count kept from an earlier layout would no longer fit.
    FlexGrid& g = *m_fgSceduleList;
    g.setRows(1);
    g.setCols(1);
    g.setColWidth(0, 300);
    g.setFrozenCols(0);
}

// ---- toggles

unsigned int fStpScheduler::ToggleColor(const QToolButton* b) {
    // Reads the colour that paintToggle recorded on the button, as a BGR number. A button that was
    // not painted yet has no such property and gives 0.
    return b->property("BackColor").toUInt();
}

void fStpScheduler::paintToggle(QToolButton* b, bool pressed, unsigned int releasedColor) {
    // releasedColor 0: the button face.
    unsigned int colour = pressed ? kPressedColor : releasedColor;
    // Zero stands for "no colour of its own", so black cannot be used as a released colour. The
    // style sheet is removed to bring back the native look, and the palette's face colour is
    // recorded so that ToggleColor still returns a real colour.
    if (colour == 0) {
        b->setStyleSheet(QString());
        const QColor face = QApplication::palette(b).color(QPalette::Button);
        b->setProperty("BackColor", VbControl::bgr(face.red(), face.green(), face.blue()));
        return;
    }
    // A style sheet background replaces the native drawing of the button, so the border, the
    // padding and the grey text of the disabled state are given here as well.
    b->setStyleSheet(
        QStringLiteral("QToolButton { background-color: %1; border: 1px solid #808080; padding: 2px 6px; }"
                       " QToolButton:disabled { color: #808080; }")
            .arg(colourName(colour)));
    b->setProperty("BackColor", colour);
}

void fStpScheduler::paintToggles() {
    // Paints from the checked states and does not rely on the handlers: a button whose saved state
    // equals its default emits no toggled signal and would otherwise stay unpainted. 解除 and the
    // detail button are white when released, the others take the button face.
    for (QToolButton* b : m_rbnSyubetu)
        paintToggle(b, b->isChecked());
    for (QToolButton* b : m_rbnStatus)
        paintToggle(b, b->isChecked());
    for (int i = 0; i < 4; ++i)
        paintToggle(m_rbnGroup[i], m_rbnGroup[i]->isChecked(), i == 0 ? kWhite : 0);
    for (QToolButton* b : m_rbnSort)
        paintToggle(b, b->isChecked());
    paintToggle(m_rbnDetail, m_rbnDetail->isChecked(), kWhite);
}

void fStpScheduler::rbnSyubetu_Click(int index) {
    // Runs on both press and release, since each kind is switched on its own. The settings toggle
    // is released and the button painted even when the list is not rebuilt.
    releaseToggle();
    paintToggle(m_rbnSyubetu[index], m_rbnSyubetu[index]->isChecked());
    // During Form_Load the saved states arrive here before the window is ready. Without this check
    // each changed button would rebuild the list.
    if (!m_loaded || m_fgSceduleList->Redraw() == 0)
        return;
    // The filter goes first, because the refresh has to work with the customers of the new choice.
    ApplyCustSyuFilter();
    RefreshScheduleList(nullptr);
}

void fStpScheduler::rbnStatus_Click(int index) {
    releaseToggle();
    paintToggle(m_rbnStatus[index], m_rbnStatus[index]->isChecked());
    if (!m_loaded || m_fgSceduleList->Redraw() == 0)
        return;
    // Unlike the customer kinds, a status change leaves the customer filter as it is and only
    // rebuilds the list.
    RefreshScheduleList(nullptr);
}

void fStpScheduler::rbnGroup_Click(int index) {
    releaseToggle();
    // One choice calls this twice. Qt signals the released button first: that call paints the four
    // as released and returns at the check below. The call for the pressed button then paints it
    // and rebuilds the list, once per change.
    for (int i = 0; i < 4; ++i)
        paintToggle(m_rbnGroup[i], false, i == 0 ? kWhite : 0);
    if (!m_rbnGroup[index]->isChecked())
        return;
    paintToggle(m_rbnGroup[index], true);
    if (!m_loaded || m_fgSceduleList->Redraw() == 0)
        return;
    RefreshScheduleList(nullptr);
}

void fStpScheduler::rbnSort_Click(int index) {
    releaseToggle();
    // Works as in rbnGroup_Click: the call for the released button ends at the check, and the call
    // for the pressed one colours it and refreshes.
    for (QToolButton* b : m_rbnSort)
        paintToggle(b, false);
    if (!m_rbnSort[index]->isChecked())
        return;
    paintToggle(m_rbnSort[index], true);
    if (!m_loaded || m_fgSceduleList->Redraw() == 0)
        return;
    RefreshScheduleList(nullptr);
}


// ---- view settings

void fStpScheduler::ReadViewSettings() {
    // Restores the toggles through setChecked, so the handlers run and paint the buttons that
    // change. It has to run while m_loaded is false, or each change would refresh the list. With
    // no saved values the kinds and statuses are on, grouping and sort take their first button,
    // and the detail panel is off.
    cPrivateProfile ini;
    ini.setFileName(SettingsPaths::userFile(QStringLiteral("SysEnv.ini")));
    ini.setSectionName(kSection);
    const auto read = [&](const QString& key, int def) {
        ini.setKeyName(key);
        ini.setDefault(def);
        return ini.GetInteger();
    };
    for (int i = 0; i < 4; ++i)
        m_rbnSyubetu[i]->setChecked(read(QStringLiteral("CustSyu-%1").arg(i), 1) != 0);
    int group = read(QStringLiteral("Group"), 0);
    // The value comes from a file that can be edited by hand: a Group of 7 would index past the
    // four buttons, so anything outside 0 to 3 falls back to 0.
    if (group < 0 || group > 3)
        group = 0;
    // Checking one button is enough, as the exclusive group releases the other.
    m_rbnGroup[group]->setChecked(true);
    int order = read(QStringLiteral("GroupSortOrder"), 0);
    if (order < 0 || order > 1)
        order = 0;
    m_rbnSort[order]->setChecked(true);
    for (int i = 0; i < 5; ++i)
        m_rbnStatus[i]->setChecked(read(QStringLiteral("FilterStatus-%1").arg(i), 1) != 0);
    m_rbnDetail->setChecked(read(QStringLiteral("Detail"), 0) != 0);
}

void fStpScheduler::WriteViewSettings() {
    // Counterpart of ReadViewSettings: key names, index ranges and the 1 or 0 texts must stay in
    // step with what is read there.
    cPrivateProfile ini;
    ini.setFileName(SettingsPaths::userFile(QStringLiteral("SysEnv.ini")));
    ini.setSectionName(kSection);
    const auto write = [&](const QString& key, const QString& value) {
        ini.setKeyName(key);
        ini.SetString(value);
    };
    const auto flag = [](const QToolButton* b) {
        return b->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    };
    for (int i = 0; i < 4; ++i)
        write(QStringLiteral("CustSyu-%1").arg(i), flag(m_rbnSyubetu[i]));
    // The group is stored as the index of its one checked button, so choosing ｼﾅﾘｵ別 writes
    // Group=2.
    for (int i = 0; i < 4; ++i)
        if (m_rbnGroup[i]->isChecked()) {
            write(QStringLiteral("Group"), QString::number(i));
            break;
        }
    for (int i = 0; i < 2; ++i)
        if (m_rbnSort[i]->isChecked()) {
            write(QStringLiteral("GroupSortOrder"), QString::number(i));
            break;
        }
    for (int i = 0; i < 5; ++i)
        write(QStringLiteral("FilterStatus-%1").arg(i), flag(m_rbnStatus[i]));
    write(QStringLiteral("Detail"), flag(m_rbnDetail));
}

// ---- opening

void fStpScheduler::Form_Load() {
    // The earlier state is remembered and put back later, so a caller that had already switched
    // updates off keeps them off.
    const bool updates = updatesEnabled();
    setUpdatesEnabled(false);
    setFont(QFont(QStringLiteral("Meiryo UI"), 9));
    QFont count = m_pnSearchCount->font();
    count.setPointSize(16);
    m_pnSearchCount->setFont(count);

    // Redraw 0 is the second condition on which the toggle handlers skip the refresh, besides
    // m_loaded. It is switched on again right after the settings are read.
    m_fgSceduleList->setRedraw(0);
    ReadViewSettings();
    m_fgSceduleList->setRedraw(2);

    // CustListQuery is shared with code outside this window, so it is kept before being
    // overwritten below. restoreSharedQuery puts this copy back at unload; saving it any later
    // would keep the scheduler's own statement.
    m_savedQuery = CustListQuery;
    QFile::remove(AppEnv::nativePath(CustSrchItemsFile()));
    // The four kinds stand in parentheses because AND binds tighter than OR in SQL. Without them
    // the restriction at the end would apply to kind 3 alone.
    CustListQuery.Sql = QStringLiteral("SELECT * FROM 顧客マスタ") + StoreTables::SelectNumber() +
                        QStringLiteral(" WHERE ") +
                        QStringLiteral("(顧客種別=0 OR 顧客種別=1 OR 顧客種別=2 OR 顧客種別=3)") +
                        QStringLiteral(" AND ") + RegistrationRestriction();
    // Needs both the toggles restored above and the statement just set, so it can move before
    // neither.
    ApplyCustSyuFilter();

    InitializeControls();
    RefreshSettingPanel();
    setUpdatesEnabled(updates);
    show();
    // From here on the toggle handlers rebuild the list and Form_Unload does its work; until now
    // both return early.
    m_loaded = true;

    // The first refresh of the navigator waits until its signal is connected in
    // InitializeControls.
    m_navigator->Refresh(QDateTime());
    InitColumnChooser();
    SysLib::RestoreWindowPos(this, kWindowEntry, pixels(kMinWidthTwips), pixels(kMinHeightTwips));
    // Called directly once, so the state is checked at opening without waiting for the timer.
    tmrStepmailLock_Timer();
}

void fStpScheduler::InitializeControls() {
    // Runs from Form_Load after the settings are read, since the painting and the detail panel
    // follow the checked states. The navigator and the column chooser are made anew each time and
    // bound to widgets that buildShell created.
    setWindowTitle(StoreContext().AddCaptionInfo(QStringLiteral("配信スケジュール - ステップメール")));
    WindowFrame::setLeastOuterSize(this, pixels(kMinWidthTwips), pixels(kMinHeightTwips));  // the window with its frame
    paintToggles();
    ShowInformationPanel(m_rbnDetail->isChecked());
    resetScheduleGrid();
    setUpInfoGrids();
    ClearDetailPanel();

    // Deleting a null pointer does nothing, so the first opening passes here too. Deleting an
    // earlier navigator also drops its connection, so NavigateChange does not reach the handler
    // twice.
    delete m_navigator;
    m_navigator = new cCalendarNavigator(this);
    m_navigator->setSourceDateLabel(m_labDate);
    m_navigator->setSourceDateTextBox(m_txtDate);
    m_navigator->setSourceYearPreviousButton(m_pbMove[0]);
    m_navigator->setSourceMonthPreviousButton(m_pbMove[1]);
    m_navigator->setSourceMonthNextButton(m_pbMove[2]);
    m_navigator->setSourceYearNextButton(m_pbMove[3]);
    m_navigator->setSourceMoveTodayButton(m_pbMove[4]);
    m_navigator->setMinValue(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    m_navigator->setMaxValue(QDateTime(QDate(2999, 12, 31), QTime(23, 59, 59)));
    // Limits and current value are set before the signal is connected below, so preparing the
    // navigator cannot run the handler.
    m_navigator->setCurrentValue(Clock::now());
    m_navigator->setEnabled(true);
    connect(m_navigator, &cCalendarNavigator::NavigateChange, this,
            &fStpScheduler::m_navigator_NavigateChange);

    // Replaced in the same way as the navigator. The list, the grid, the panel and the button it
    // is given belong to the window and outlive it.
    delete m_columnChooser;
    m_columnChooser = new cVFColumnChooser(this);
    m_columnChooser->setTargetVSFlexGridL(m_fgSceduleList);
    m_columnChooser->setSourceVSFlexGridL(m_fgColumnChooser);
    m_columnChooser->setSourcePanel(m_pnColumnChooser);
    m_columnChooser->setSourceButton(m_pbChooserClose);
}

void fStpScheduler::ClearDetailPanel() { ClearInformationPanel(); }

// ---- layout

void fStpScheduler::resizeEvent(QResizeEvent* e) {
    // The base class lays out the window first, so the positions read below are the new ones.
    // Lists with only a header row are not refitted, and column 0 keeps its width.
    QMainWindow::resizeEvent(e);
    // The step and today lists keep their columns fitted to their contents.
    for (FlexGrid* g : {m_fgStepList, m_fgTodayList})
        if (g->Rows() > 1)
            g->AutoSize(1, g->Cols() - 1);
    // The settings page stays under its toggle.
    if (m_pnSetting != nullptr && m_pnSetting->isVisible()) {
        // Lines up the right edges of page and toggle: a toggle at x 900, 80 wide, puts a page 300
        // wide at 680. With the toggle at x 100 the result would be -120, so the page stops at 0.
        const QPoint at = m_rbnSetting->mapTo(centralWidget(), QPoint(0, 0));
        m_pnSetting->move(std::max(0, at.x() + m_rbnSetting->width() - m_pnSetting->width()),
                          at.y() + m_rbnSetting->height());
    }
}

bool fStpScheduler::eventFilter(QObject* watched, QEvent* e) {
    // Only observes: the event goes on to the base class in either case, so dragging a splitter
    // bar still works. A pending pane width is applied by a queued call, which runs after the
    // splitter has dealt with its resize.
    if (e->type() == QEvent::MouseButtonPress && qobject_cast<QSplitterHandle*>(watched) != nullptr
        && !MouseInput::refused(watched, e))
        Form_Click();
    // The splitter shares out a new width itself first: the pane's width follows after.
    if (watched == m_splitter1 && e->type() == QEvent::Resize && m_infoPaneWidthPending)
        QMetaObject::invokeMethod(this, [this] { SizeInformationPane(); }, Qt::QueuedConnection);
    return QMainWindow::eventFilter(watched, e);
}

// ---- unload

void fStpScheduler::Form_Unload() {
    // Makes a second call harmless, and a window that never finished opening writes no settings
    // and leaves the shared query alone.
    if (!m_loaded)
        return;
    // Cleared before anything is closed, so a toggle that changes during the unload no longer
    // refreshes the list.
    m_loaded = false;
    WriteViewSettings();
    SysLib::SaveWindowPos(this, kWindowEntry);
    // These windows are found by object name among the application's top-level widgets, so
    // renaming that object would leave them open. The loop runs over a list made by the call, so
    // closing a window does not disturb it.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"fCustDisp" && w->isVisible())
            w->close();
    if (m_preSend) {
        m_preSend->close();
        m_preSend.clear();
    }
    if (m_custSrch) {
        m_custSrch->close();
        m_custSrch.clear();
    }
    // Asks first whether the window is loaded, so the find dialog is closed only when it is in
    // use.
    if (dTextFind::instance().isLoadedWindow())
        dTextFind::instance().close();
    restoreSharedQuery();
    delete m_columnChooser;
    // Set to null because InitializeControls deletes the old object again when the window is
    // opened once more; a stale pointer would be deleted twice.
    m_columnChooser = nullptr;
    delete m_navigator;
    m_navigator = nullptr;
    KtFile::WriteWindowStates(SettingsPaths::userFile(QStringLiteral("WinDat.ini")));
    if (m_owner)
        m_owner->show();
}

void fStpScheduler::restoreSharedQuery() {
    // Undoes what Form_Load did to the shared state: the search items file is removed again, so
    // none written meanwhile remains, and the query saved at opening returns. It relies on
    // m_savedQuery having been filled there.
    QFile::remove(AppEnv::nativePath(CustSrchItemsFile()));
    CustListQuery = m_savedQuery;
}
