// The schedule window's frame: registration as one window, creation, load and set-up,
// the resize layout, the view switch with its new-rule guard, and the closing.

#include "schedule/master/fSchedular.h"
#include "core/syslib/SysLib_windows.h"
#include "ui/WindowFrame.h"

#include <algorithm>

#include <QCoreApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QIcon>
#include <QStyle>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/config/ConfigSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/CustomerWindows.h"
#include "core/shellkt/mShellKt_forms.h"
#include "platform/controls/MouseInput.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTabWidget.h"
#include "platform/controls/VbTextArea.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "schedule/cHolidayRefresh.h"
#include "ui/ColourDot.h"
#include "ui/Twips.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/mVSFlex.h"

QPointer<fSchedular> fSchedular::s_instance;

namespace {

// The placement kept for the program's run (twips and window state); 0 until the
// first closing.
struct KeptPlacement {
    int left = 0, top = 0, width = 0, height = 0;
    Qt::WindowStates state = Qt::WindowNoState;
};
KeptPlacement s_placement;

constexpr int kMinWidthPx = 1000;
constexpr int kMinHeightPx = 700;

int px(int twips) { return twips / TwipsPerPixel; }

QString colorStyle(int bgr) {
    return QStringLiteral("background-color: rgb(%1,%2,%3);").arg(bgr & 0xFF).arg((bgr >> 8) & 0xFF).arg((bgr >> 16) & 0xFF);
}

QToolButton* ribbon(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setCheckable(true);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return b;
}

QPushButton* button(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

const QString kNewRuleTitle = QStringLiteral("新規ルール未登録");
const QString kNewRuleText = QStringLiteral("このまま操作を続行すると、新規ルールの作成は中断されます。\r\n\r\n"
                                            "操作を中止する場合は「いいえ」をクリックしてください。");

} // namespace

fSchedular::fSchedular(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("fSchedular"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    // The least size of 1000 x 700 pixels is the outer window's, frame included.
    WindowFrame::setLeastOuterSize(this, kMinWidthPx, kMinHeightPx);
}

// The client area that gives the outer window its least size.
QSize fSchedular::leastClientSize() const { return QSize(kMinWidthPx, kMinHeightPx) - WindowFrame::extra(this); }

fSchedular::~fSchedular() {
    if (s_instance == this)
        s_instance = nullptr;
}

fSchedular* fSchedular::instance() { return s_instance.data(); }

fSchedular* fSchedular::SubLoad(QWidget* caller, const QString& startParameter) {
    if (fSchedular* open = instance()) {
        if (open->isMinimized())
            open->showNormal();
        open->raise();
        open->activateWindow();
        return open;
    }
    auto* w = new fSchedular;
    s_instance = w;
    w->m_caller = caller;
    w->m_LoadParam = startParameter;
    w->m_CallFormName = caller != nullptr ? caller->objectName() : QString();
    if (!w->Form_Load()) {
        s_instance = nullptr;
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        delete w;
        return nullptr;
    }
    return w;
}

bool fSchedular::Form_Load() {
    try {
        {
            // The movable Monday holidays in their current form before the calendar reads them.
            cHolidayRefresh refresh;
            refresh.setDatabasePath(AppFolder() + QStringLiteral("db\\Q5TavDB.mdb"));
            refresh.HolidayRefresh();
        }
        m_SaveCustItems = CustListQuery.SortItem;
        m_SaveCustOrder = CustListQuery.SortMode;
        UpdateHolidayNames();
        InitControls();
        SetToolTips();
        RefreshSchedulDetail();
        RefreshActionList();
        RefreshRuleList();
        ReadStepmailData(0);  // the link table's columns
        LockRuleEditor();
        const QDate month = QDate::fromString(m_lbSearchYMD->text() + QStringLiteral("/01"), QStringLiteral("yyyy/MM/dd"));
        LoadMonthHolidays(month.toString(QStringLiteral("yyyy")), month.toString(QStringLiteral("MM")));
        m_KindClickEnabled = true;
        m_ReloadEnabled = false;
        m_rbnSyubetu[0]->setChecked(true);
        m_ReloadEnabled = true;
        pbSelect_Click(0);
        QCoreApplication::processEvents();
        show();
        ApplyWindowPos();
        m_loading = false;
        return true;
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("スケジュールマスタ"), .procedure = QStringLiteral("fSchedular.Form_Load")});
        return false;
    }
}

void fSchedular::buildControls() {
    // A drawn picture: a transparent square of the side given, painted by draw.
    const auto drawn = [](int side, const auto& draw) {
        QPixmap p(side, side);
        p.fill(Qt::transparent);
        QPainter g(&p);
        draw(g);
        return p;
    };
    m_imgList.add(QStringLiteral("FINISH"), drawn(16, [](QPainter& g) {
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(QPen(QColor(0, 128, 0), 2.5));
        g.drawPolyline(QPolygonF({QPointF(3, 8), QPointF(7, 12), QPointF(13, 4)}));
    }));
    // the legend's overdue entry and entry without action
    m_imgList.add(QStringLiteral("STOP"), drawn(16, [](QPainter& g) {
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(QPen(QColor(200, 0, 0), 2));
        g.drawEllipse(QRectF(2, 2, 12, 12));
        g.drawLine(QPointF(5, 8), QPointF(11, 8));
    }));
    // the detail button's pictures: the pane is hidden (True) or shown (False) by the next press
    for (const auto& [key, colour] : {std::pair{u"SchedulVisibleTrue", QColor(0x33, 0x66, 0xCC)},
                                      std::pair{u"SchedulVisibleFalse", QColor(0xCC, 0xCC, 0xCC)}})
        m_imgList.add(QString::fromUtf16(key), colourDot(colour, 16, 1));
    // The face of the print/legend button: a printer in the calendar form (it prints the
    // day), a question mark in the customer-list form (it shows the legend).
    m_imgList.add(QStringLiteral("printer"), drawn(20, [](QPainter& g) {
        g.setPen(QColor(64, 64, 64));
        g.setBrush(Qt::white);
        g.drawRect(5, 1, 9, 6);
        g.setBrush(QColor(160, 160, 160));
        g.drawRect(1, 7, 17, 7);
        g.setBrush(Qt::white);
        g.drawRect(5, 12, 9, 6);
        g.drawLine(7, 15, 12, 15);
    }));
    m_imgList.add(QStringLiteral("help"), drawn(20, [](QPainter& g) {
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(0x33, 0x66, 0xCC));
        g.drawEllipse(QRectF(1, 1, 18, 18));
        QFont f = g.font();
        f.setBold(true);
        f.setPixelSize(14);
        g.setFont(f);
        g.setPen(Qt::white);
        g.drawText(QRect(0, 0, 20, 20), Qt::AlignCenter, QStringLiteral("?"));
    }));
    m_imgList.add(QStringLiteral("NON_SCHEDUL"), drawn(16, [](QPainter& g) {
        g.setPen(QColor(128, 128, 128));
        g.setBrush(Qt::white);
        g.drawRect(2, 2, 11, 11);
    }));

    // Top row: the view switch, the calendar synchronisation and the close button.
    m_ssGoogleCalendar = button(QStringLiteral("ssGoogleCalendar"), QStringLiteral("Googleカレンダーと同期"), this);
    m_ssGoogleCalendar->setGeometry(px(7920), 4, 100, 34);
    m_ssGoogleCalendar->setToolTip(QStringLiteral("Googleカレンダーと同期を行う画面を表示します。"));
    connect(m_ssGoogleCalendar, &QPushButton::clicked, this, &fSchedular::ssGoogleCalendar_Click);
    m_pbReplace = ribbon(QStringLiteral("pbReplace"), QStringLiteral("ルール一覧"), this);
    m_pbReplace->setGeometry(px(9450), 4, 150, 34);
    m_pbClose = button(QStringLiteral("pbClose"), QStringLiteral(" 閉じる"), this);
    m_pbClose->resize(80, 34);

    m_ssAT = new VbTabWidget(QStringLiteral("ssAT"), this);
    m_ssAT->tabBar()->hide();
    m_ssAT->move(4, 42);

    // Tab 1: the rule page (list, target customers, editor buttons, actions and links).
    auto* rulePage = new QWidget;
    m_vsRule = new FlexGrid(QStringLiteral("VsRule"), rulePage);
    // The rule buttons and the step-mail message at the top, the editor and the action and
    // link pages below them, then the rule list and the target customers over the whole
    // width (their heights and widths follow the window, ArrangeControls).
    m_vsRule->move(4, 400);
    // Its widths are kept (SaveColumnLayout); a resized row gives every row its height.
    m_vsRule->setAllowUserResizing(FlexGrid::ResizeBoth);
    m_pnlKensakuCnt = new QLabel(QStringLiteral("0人"), rulePage);
    m_pnlKensakuCnt->setObjectName(QStringLiteral("pnlKensakuCnt"));
    m_pnlKensakuCnt->setGeometry(132, 0, 120, 20);
    auto* ssPanel = new QLabel(QStringLiteral("ルール対象顧客一覧"), rulePage);
    ssPanel->setObjectName(QStringLiteral("ssPanel"));
    ssPanel->setGeometry(4, 0, 120, 20);
    m_vsCust = new FlexGrid(QStringLiteral("VsCust"), rulePage);
    m_vsCust->move(4, 0);
    // The user may drag its columns to new places and resize its rows as well.
    m_vsCust->setExplorerBar(FlexGrid::ExMove);
    m_vsCust->setAllowUserResizing(FlexGrid::ResizeBoth);
    m_ssRuleBotton = new VbTabWidget(QStringLiteral("ssRuleBotton"), rulePage);
    auto* ruleButtons = new QWidget;
    auto* rb = new QHBoxLayout(ruleButtons);
    for (const auto& [name, caption] : {std::pair{"ssSave", " ルール保存"}, {"ssDelete", " ルール削除"}, {"ssNew", "新規ルール作成"}}) {
        QPushButton* b = button(QString::fromLatin1(name), QString::fromUtf8(caption), ruleButtons);
        rb->addWidget(b);
        const QString n = QString::fromLatin1(name);
        if (n == u"ssNew")
            connect(b, &QPushButton::clicked, this, &fSchedular::ssNew_Click);
        else if (n == u"ssSave") {
            m_ssSave = b;
            connect(b, &QPushButton::clicked, this, [this] { ssSave_Click(); });
        }
        else
            connect(b, &QPushButton::clicked, this, &fSchedular::ssDelete_Click);
    }
    m_ssRuleBotton->addTab(ruleButtons, QStringLiteral("Rule"), QStringLiteral("ルール"));
    const auto hint = [](const QString& name, const QString& text) {
        auto* l = new QLabel(text);
        l->setObjectName(name);
        l->setWordWrap(true);
        return l;
    };
    m_ssRuleBotton->addTab(hint(QStringLiteral("Text1"),
                                QStringLiteral("必要なルール情報を入力し、終わったら、「次へ」をクリックして下さい。\r\n"
                                               "次の画面で設定したルールを適用する顧客を絞り込んで下さい。\r\n\r\n"
                                               "新規ルールの作成を止める場合は「キャンセル」ボタンをクリックして下さい。\r\n")),
                           QStringLiteral("Step"), QStringLiteral("新規ルール"));
    m_ssRuleBotton->addTab(hint(QStringLiteral("Text3"),
                                QStringLiteral("ルール内容を確認して下さい。\r\n\r\n"
                                               "入力項目に間違いが無ければ、「完了」をクリックすると、ルールを新規登録します。\r\n")),
                           QStringLiteral("Summary"), QStringLiteral("確認"));
    m_ssRuleBotton->tabBar()->hide();
    m_ssRuleBotton->setGeometry(8, 0, 300, 60);
    m_frmStep = new QFrame(rulePage);
    m_frmStep->setObjectName(QStringLiteral("frmStep"));
    m_labStepmail = new QLabel(rulePage);
    m_labStepmail->setObjectName(QStringLiteral("labStepmail"));
    m_labStepmail->setGeometry(316, 2, 380, 56);
    m_labStepmail->setWordWrap(true);
    buildActionPage(rulePage);
    buildStepmailPage();
    buildRuleEditor(rulePage);
    m_ssAT->addTab(rulePage, QStringLiteral("Rule"), QStringLiteral("ルール"));
    // The summary step of a new rule.
    auto* summaryPage = new QWidget;
    buildSummaryPage(summaryPage);
    m_ssAT->addTab(summaryPage, QStringLiteral("Summary"), QStringLiteral("概要"));

    // Tab 3: the schedule page.
    auto* schedulPage = new QWidget;
    m_ssAT->addTab(schedulPage, QStringLiteral("Schedul"), QStringLiteral("スケジュール"));
    // The bar above the schedule lists: each control as wide as its caption needs, close
    // together, so the whole row fits the window's least width.
    int x = 4;
    const auto place = [&x](QWidget* w, int width, int gap) {
        w->setGeometry(x, 4, width, 30);
        x += width + gap;
    };
    const auto captionWidth = [](QWidget* w, int least) { return std::max(least, w->sizeHint().width()); };
    const QString kinds[] = {QStringLiteral("通常"), QStringLiteral("商談中"), QStringLiteral("成約済"), QStringLiteral("客止め")};
    for (int i = 0; i < 4; ++i) {
        m_rbnSyubetu[i] = ribbon(QStringLiteral("rbnSyubetu(%1)").arg(i), kinds[i], schedulPage);
        m_rbnSyubetu[i]->setToolTip(kinds[i] + QStringLiteral("の顧客を抽出します。"));
        place(m_rbnSyubetu[i], captionWidth(m_rbnSyubetu[i], 36), i < 3 ? 2 : 4);
        connect(m_rbnSyubetu[i], &QToolButton::toggled, this, [this, i] { rbnSyubetu_Click(i); });
    }
    m_pbFind = button(QStringLiteral("pbFind"), QStringLiteral("   顧客絞込み"), schedulPage);
    place(m_pbFind, m_pbFind->fontMetrics().horizontalAdvance(m_pbFind->text()) + 16, 4);
    connect(m_pbFind, &QPushButton::clicked, this, &fSchedular::pbFind_Click);
    m_pbChange = ribbon(QStringLiteral("pbChange"), QStringLiteral(" カレンダー式"), schedulPage);
    m_pbChange->setIconSize(QSize(16, 16));
    m_pbChange->setIcon(ViewPicture(QStringLiteral("Cleander")));
    place(m_pbChange, captionWidth(m_pbChange, 60), 4);
    // Every move over it, no button held too, sets its tip (eventFilter).
    m_pbChange->setMouseTracking(true);
    m_pbChange->installEventFilter(this);
    connect(m_pbChange, &QToolButton::clicked, this, &fSchedular::pbChange_Click);
    const QString filters[] = {QStringLiteral("全て"), QStringLiteral("履歴"), QStringLiteral("予定")};
    for (int i = 0; i < 3; ++i) {
        m_pbSelect[i] = ribbon(QStringLiteral("pbSelect(%1)").arg(i), filters[i], schedulPage);
        m_pbSelect[i]->setAutoExclusive(true);
        place(m_pbSelect[i], captionWidth(m_pbSelect[i], 36), i < 2 ? 2 : 4);
        connect(m_pbSelect[i], &QToolButton::clicked, this, [this, i] { pbSelect_Click(i); });
    }
    m_pbBack[1] = button(QStringLiteral("pbBack(1)"), QStringLiteral("<<"), schedulPage);
    m_pbBack[0] = button(QStringLiteral("pbBack(0)"), QStringLiteral("<"), schedulPage);
    m_lbSearchYMD = new QLabel(schedulPage);
    m_lbSearchYMD->setObjectName(QStringLiteral("lbSearchYMD"));
    m_lbSearchYMD->setAlignment(Qt::AlignCenter);
    m_pbFor[0] = button(QStringLiteral("pbFor(0)"), QStringLiteral(">"), schedulPage);
    m_pbFor[1] = button(QStringLiteral("pbFor(1)"), QStringLiteral(">>"), schedulPage);
    place(m_pbBack[1], 30, 2);
    place(m_pbBack[0], 30, 2);
    place(m_lbSearchYMD, m_lbSearchYMD->fontMetrics().horizontalAdvance(QStringLiteral("0000/00")) + 12, 2);
    place(m_pbFor[0], 30, 2);
    place(m_pbFor[1], 30, 4);
    connect(m_pbBack[0], &QPushButton::clicked, this, [this] { pbMonth_Click(-1); });
    connect(m_pbBack[1], &QPushButton::clicked, this, [this] { pbMonth_Click(-12); });
    connect(m_pbFor[0], &QPushButton::clicked, this, [this] { pbMonth_Click(1); });
    connect(m_pbFor[1], &QPushButton::clicked, this, [this] { pbMonth_Click(12); });
    m_ssSixProperty = new VbTabWidget(QStringLiteral("ssSixProperty"), schedulPage);
    auto* sixPage = new QWidget;
    auto* sixLayout = new QHBoxLayout(sixPage);
    sixLayout->setContentsMargins(2, 0, 2, 0);
    m_opSixDay[0] = new QRadioButton(QStringLiteral("六曜表示あり"), sixPage);
    m_opSixDay[0]->setObjectName(QStringLiteral("OpSixDay(0)"));
    m_opSixDay[1] = new QRadioButton(QStringLiteral("六曜表示なし"), sixPage);
    m_opSixDay[1]->setObjectName(QStringLiteral("OpSixDay(1)"));
    sixLayout->addWidget(m_opSixDay[0]);
    sixLayout->addWidget(m_opSixDay[1]);
    for (QRadioButton* op : m_opSixDay)
        connect(op, &QRadioButton::clicked, this, [this] { OpSixDay_Click(); });
    m_ssSixProperty->addTab(sixPage, QStringLiteral("SixDay"), QStringLiteral("六曜"));
    auto* detailPage = new QWidget;
    m_pbSchedulVisible = button(QStringLiteral("pbSchedulVisible"), QStringLiteral(" 詳細スケジュールを隠す"), detailPage);
    m_pbSchedulVisible->setIcon(QIcon(m_imgList.picture(QStringLiteral("SchedulVisibleFalse"))));
    connect(m_pbSchedulVisible, &QPushButton::clicked, this, &fSchedular::pbSchedulVisible_Click);
    m_ssSixProperty->addTab(detailPage, QStringLiteral("Detail"), QStringLiteral("詳細"));
    m_ssSixProperty->tabBar()->hide();
    // the pair of six-day options whole, or the detail button whole, whichever is wider
    const int detailWidth = m_pbSchedulVisible->fontMetrics().horizontalAdvance(m_pbSchedulVisible->text()) + 16;
    m_pbSchedulVisible->setGeometry(2, 0, detailWidth, 26);
    const int sixWidth = std::max(sixPage->sizeHint().width(), detailWidth + 4) + 4;
    m_ssSixProperty->setGeometry(x, 2, sixWidth, 34);
    x += sixWidth + 4;
    // A picture button; its picture follows the view form (pbChange_Click).
    m_pbIcon = button(QStringLiteral("pbIcon"), QString(), schedulPage);
    m_pbIcon->setIconSize(QSize(20, 20));
    m_pbIcon->setGeometry(x, 4, 32, 30);  // the picture and a narrow frame: the bar keeps the least width
    m_pbIcon->setIcon(QIcon(m_imgList.picture(QStringLiteral("printer"))));
    m_pbIcon->setProperty("Picture", QStringLiteral("printer"));
    // Takes the focus after the picture button's command (a one-pixel box out of sight
    // behind the bar, out of the tab order).
    m_dmy = new QWidget(schedulPage);
    m_dmy->setObjectName(QStringLiteral("dmy"));
    m_dmy->setFocusPolicy(Qt::ClickFocus);
    m_dmy->setGeometry(0, 0, 1, 1);
    m_dmy->lower();

    m_ssAtvSchedul = new VbTabWidget(QStringLiteral("ssAtvSchedul"), schedulPage);
    m_ssAtvSchedul->tabBar()->hide();
    m_ssAtvSchedul->move(4, 40);
    auto* calendarPage = new QWidget;
    buildCalendarPage(calendarPage);
    m_ssAtvSchedul->addTab(calendarPage, QStringLiteral("Calendar"), QStringLiteral("カレンダー"));
    // The customer-list page: the grid, the detail pane beside it and the legend.
    auto* custPage = new QWidget;
    m_vsCustSchedul = new FlexGrid(QStringLiteral("VsCustSchedul"), custPage);
    m_frmSchedul = new QFrame(custPage);
    m_frmSchedul->setObjectName(QStringLiteral("frmSchedul"));
    m_frmSchedul->resize(260, 400);
    m_vsIconHelp = new FlexGrid(QStringLiteral("VsIconHelp"), custPage);
    m_vsIconHelp->hide();
    buildDetailPane();
    m_ssAtvSchedul->addTab(custPage, QStringLiteral("Cust"), QStringLiteral("顧客一覧"));

    // The entry commands' menu; the commands themselves are connected by their file.
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("menu"));
    m_menu->setProperty("Tag", QString());
    const auto action = [this](const char* name, const QString& caption) {
        QAction* a = m_menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    m_menuAdd = action("menu_add", QStringLiteral("追加"));
    m_menuEdit = action("menu_edit", QStringLiteral("編集"));
    m_menuAllEdit = action("menu_all_edit", QStringLiteral("一括対応済"));
    m_menuAllEditNon = action("menu_all_edit_non", QStringLiteral("一括未対応"));
    m_menu->addSeparator();
    m_menuDelete = action("menu_delete", QStringLiteral("削除"));
    connect(m_menuAdd, &QAction::triggered, this, &fSchedular::menu_add_Click);
    connect(m_menuEdit, &QAction::triggered, this, [this] {
        bool ok = false;
        const int row = m_menu->property("Tag").toString().toInt(&ok);
        if (ok)
            emit EditRequested(row);
    });
    connect(this, &fSchedular::EditRequested, this, &fSchedular::menu_edit_Click);
    connect(m_menuAllEdit, &QAction::triggered, this, [this] { BulkSchedulState(0); });
    connect(m_menuAllEditNon, &QAction::triggered, this, [this] { BulkSchedulState(1); });
    connect(m_menuDelete, &QAction::triggered, this, &fSchedular::menu_delete_Click);

    connect(m_pbReplace, &QToolButton::toggled, this, &fSchedular::pbReplace_Click);
    // 閉じる and the close box compact the calendar-sync database first; a close by the
    // program (shut-down) does not.
    connect(m_pbClose, &QPushButton::clicked, this, [this] {
        CompactGoogleCalenderDB();
        close();
    });
    // A click on the window's background or on the tabs hides the legend.
    auto* hideLegend = new ClickHook(this, [this](QObject*) { m_vsIconHelp->hide(); });
    installEventFilter(hideLegend);
    m_ssAT->tabBar()->installEventFilter(hideLegend);
    wireCalendar();
    wireDayList();
    wireCustView();
    SetTabOrder();
}

void fSchedular::InitControls() {
    const QString n = StoreTables::SelectNumber();
    setWindowTitle(mShellKt::GetFormCaption(QStringLiteral("スケジュールマスタ"), false));
    VbComboBox::setUpComboBoxes(*this);
    const int cream = 0xD1F3FE;
    for (QWidget* w : {static_cast<QWidget*>(m_ssType), static_cast<QWidget*>(m_ssRuleBotton),
                       static_cast<QWidget*>(m_ssAT), static_cast<QWidget*>(m_labStepmail),
                       static_cast<QWidget*>(m_frmStep)}) {
        w->setAutoFillBackground(true);
        QPalette p = w->palette();
        p.setColor(QPalette::Window, QColor(cream & 0xFF, (cream >> 8) & 0xFF, (cream >> 16) & 0xFF));
        w->setPalette(p);
    }
    m_RuleQuery = ListQuery{QStringLiteral("SELECT * FROM ルールマスタ") + n, QStringLiteral("ASC"), QStringLiteral("ルールNo")};
    m_ssRuleBotton->setCurrentIndex(0);
    m_frmStep->hide();
    m_pbReplace->setText(QStringLiteral("ルール一覧"));
    m_pbReplace->setIcon(ViewPicture(QStringLiteral("Rule")));
    const QDate today = Clock::today();
    m_lbSearchYMD->setText(today.toString(QStringLiteral("yyyy/MM")));
    m_lblToday->setProperty("Tag", QString::number(today.day()));
    CustListQuery = ListQuery{QStringLiteral("SELECT * FROM 顧客マスタ") + n + QStringLiteral(" WHERE 顧客種別=0"),
                              QStringLiteral("ASC"), QStringLiteral("氏名フリガナ,顧客番号")};
    m_vsCust->setRows(1);
    m_pnlKensakuCnt->setText(QStringLiteral("0人"));
    m_labStepmail->hide();
    m_labStepmail->clear();
    m_ssatOpt->setTabVisible(1, ConfigSetting.UseStepmail == 1);
    // The calendar synchronisation button only with the plug-in folder.
    const bool plugin = QDir(AppEnv::nativePath(AppFolder() + QStringLiteral("plugin"))).exists();
    if (plugin) {
        m_ssGoogleCalendar->show();
        m_pbReplace->move(px(7920) + 0, m_pbReplace->y());
        m_ssGoogleCalendar->move(px(7920) - m_ssGoogleCalendar->width() - 4, m_ssGoogleCalendar->y());
    } else {
        m_ssGoogleCalendar->hide();
        m_pbReplace->move(px(9450), m_pbReplace->y());
    }
    m_pbReplace->setProperty("LeftTwips", plugin ? 7920 : 9450);
    LoadSixDaySetting();
    m_ssSixProperty->setCurrentIndex(0);
    PaintActionColour(15654064);  // &HEEDCB0 light blue, the colour a new action starts with
    m_pbReplace->setChecked(true);
    m_vsToday->setRows(1);
}

void fSchedular::SetToolTips() {
    const std::pair<const char*, const char*> tips[] = {
        {"ssChangeSQL", "対象の顧客を変更します。"},
        {"pbFind", "スケジュールを表示する顧客を絞り込みすることができます。"},
        {"pbBack(0)", "前月のスケジュールを表示します。"},
        {"pbBack(1)", "前年のスケジュールを表示します。"},
        {"pbFor(0)", "来月のスケジュールを表示します。"},
        {"pbFor(1)", "来年のスケジュールを表示します。"},
        {"pbSelect(0)", "全てのスケジュールを表示します。"},
        {"pbSelect(1)", "履歴のみ表示します。"},
        {"pbSelect(2)", "予定のみ表示します。"},
        {"ssNew", "新規ルールを作成します。"},
        {"ssDelete", "ルールを削除します。"},
        {"ssSave", "ルールを保存します。"},
        {"pbAddNew", "アクションを追加します。"},
        {"pbEdit", "アクションを編集します。"},
        {"pbDelete", "アクションを削除します。"},
        {"pbActionNew", "アクションを新規作成します。"},
        {"picColor", "クリックすると色を変更することができます。"},
    };
    for (const auto& [name, tip] : tips)
        if (QWidget* w = findChild<QWidget*>(QString::fromLatin1(name)))
            w->setToolTip(QString::fromUtf8(tip));
}

// ---- placement and layout

void fSchedular::ApplyWindowPos() {
    const int t = TwipsPerPixel;
    const int left = s_placement.left > 0 ? s_placement.left / t : 0;
    const int top = s_placement.top > 0 ? s_placement.top / t : 0;
    // The stored size is the client area's; a direction kept within the least outer size
    // opens at it with the real frame, fitted again once the window manager has framed it.
    const QSize least = leastClientSize();
    const bool leastWidth = s_placement.width <= least.width() * t;
    const bool leastHeight = s_placement.height <= least.height() * t;
    const int width = leastWidth ? least.width() : s_placement.width / t;
    const int height = leastHeight ? least.height() : s_placement.height / t;
    WindowFrame::moveOuter(this, {left, top});
    WindowFrame::resizeKept(this, QSize(width, height), [this] { SysLib::KeepOnScreen(this); });
    if (leastWidth || leastHeight)
        WindowFrame::resizeOuter(this, leastWidth ? kMinWidthPx : 0, leastHeight ? kMinHeightPx : 0,
                                 [this] { SysLib::KeepOnScreen(this); });
    Qt::WindowStates state = s_placement.state;
    if (state & Qt::WindowMinimized)
        state = Qt::WindowNoState;
    setWindowState(state & ~Qt::WindowMaximized);
    SysLib::KeepOnScreenAt(this, {left, top});
    WindowFrame::setMaximised(this, state & Qt::WindowMaximized);
}

void fSchedular::KeepWindowPos() {
    const int t = TwipsPerPixel;
    const Qt::WindowStates state = windowState();
    if (!(state & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) {
        s_placement.width = width() * t;
        s_placement.height = height() * t;
        const QPoint corner = WindowFrame::outerCorner(this);
        s_placement.left = corner.x() * t;
        s_placement.top = corner.y() * t;
    }
    s_placement.state = state;
}

// Shown, the tab controls' pages stand at their final place inside their frames: the
// arrangement is taken again from there.
void fSchedular::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!isMinimized())
        ArrangeControls();
    // H and W hold the frame, which the window manager adds only after the show: laid
    // out again once it is known.
    WindowFrame::whenFramed(this, [self = QPointer<fSchedular>(this)] {
        if (self && self->isVisible() && !self->isMinimized())
            self->ArrangeControls();
    });
}

void fSchedular::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (isMinimized())
        return;
    ArrangeControls();
}

namespace {

// The top of w within container (an ancestor of it).
int topIn(const QWidget* w, const QWidget* container) { return w->mapTo(container, QPoint(0, 0)).y(); }
int leftIn(const QWidget* w, const QWidget* container) { return w->mapTo(container, QPoint(0, 0)).x(); }

} // namespace

// H and W are the window's outer height and width (its frame included), SW its inner
// width; every length is in pixels. Tops and lefts are taken within the container the
// formulas name (the tab control ssAT, or ssAtvSchedul for its grids).
void fSchedular::ArrangeControls() {
    // The frame as the platform reports it now (the widget's own frame geometry may hold
    // one read before the manager had framed the window).
    const QSize outer = size() + WindowFrame::extra(this);
    const int W = outer.width();
    const int H = outer.height();
    const int SW = width();
    const int atTop = m_ssAT->y();
    const int atLeft = m_ssAT->x();
    // The tab control first, so that its pages stand where they will be.
    m_ssAT->resize(W - atLeft - 10, H - atTop - 45);
    m_ssAtvSchedul->resize(W - (atLeft + leftIn(m_ssAtvSchedul, m_ssAT) + 20),
                           H - (atTop + topIn(m_ssAtvSchedul, m_ssAT) + 25));
    // Rule page: the rule list and the target customers share the height below the editor.
    // The sizes below count on a window frame some pixels wide at each side; where the
    // frame is thinner the two lists would run past the page they stand on and hide their
    // scroll bars, so they are kept within it.
    const QWidget* rulePage = m_vsRule->parentWidget();
    const int inset = leftIn(rulePage, m_ssAT);
    const int pageRight = m_ssAT->width() - 2 * inset;
    const int pageBottom = m_ssAT->height() - topIn(rulePage, m_ssAT) - inset;
    const int L = int(std::lround((H - (atTop + topIn(m_vsRule, m_ssAT))) / 2.0)) - m_pnlKensakuCnt->height() - 15;
    const int listWidth = std::min(SW - 2 * atLeft, pageRight - m_vsRule->x());
    m_vsRule->setGeometry(m_vsRule->x(), m_vsRule->y(), listWidth, L);
    m_pnlKensakuCnt->move(m_pnlKensakuCnt->x(), m_vsRule->y() + L + 10);
    m_ssatOpt->resize(SW - m_ssatOpt->x() - 20, m_ssatOpt->height());
    // The link buttons stand one below the other at the right of the link page.
    if (QWidget* sel = findChild<QWidget*>(QStringLiteral("pbRelateSel"))) {
        const int pageWidth = m_ssatOpt->contentsRect().width();
        const int left = pageWidth - sel->width() - 8;
        for (const char* name : {"pbRelateSel", "pbRelateDel", "pbScenarioDisp"})
            if (QWidget* b = findChild<QWidget*>(QString::fromLatin1(name)))
                b->move(left, b->y());
        m_fgRelateList->resize(left - 2 * m_fgRelateList->x(), m_fgRelateList->height());
    }
    const int custTop = m_pnlKensakuCnt->y() + m_pnlKensakuCnt->height() + 10;
    m_vsCust->setGeometry(m_vsCust->x(), custTop, std::min(SW - 2 * atLeft, pageRight - m_vsCust->x()),
                          std::min(L, pageBottom - custTop));
    if (QWidget* panel = findChild<QWidget*>(QStringLiteral("ssPanel")))
        panel->move(panel->x(), m_vsCust->y() - panel->height() - 10);
    m_pbClose->move(W - m_pbClose->width() - 26, m_pbClose->y());
    // Schedule page.
    m_vsCustSchedul->resize(m_vsCustSchedul->width(),
                            H - (topIn(m_ssAtvSchedul, m_ssAT) + topIn(m_vsCustSchedul, m_ssAtvSchedul) + atTop) - 45);
    m_vsSchedul->resize(m_vsSchedul->width(),
                        H - (topIn(m_ssAtvSchedul, m_ssAT) + topIn(m_vsSchedul, m_ssAtvSchedul) + atTop) - 45);
    // The day list and the memo to the right of the calendar.
    const int memoWidth = m_ssAtvSchedul->width() - m_vsSchedul->width() - 10;
    m_ssplt->setGeometry(m_vsSchedul->geometry().right() + 6, 0, memoWidth, m_vsSchedul->height());
    m_lblSchelMemo->resize(memoWidth, m_lblSchelMemo->height());
    m_txSelectMemo->resize(memoWidth, m_txSelectMemo->height());
    LayoutSchedulDetail(!m_frmSchedul->isHidden());
    ArrangeMemo();
}

// The memo box below its caption reaches 23 pixels above the bottom of the schedule tabs
// (ssAtvSchedul), counted from the memo pane's top within the splitter, on every resize of
// its pane. It never runs past its pane, where a thicker tab frame would hide its bottom edge.
// After the user moved the splitter between the day list and the memo it is instead the
// pane's height less its caption and 17 pixels (ArrangeMemoInPane).
void fSchedular::ArrangeMemo() {
    m_lblSchelMemo->move(0, 0);
    const int paneTop = m_frmMemo->mapTo(m_ssplt, QPoint(0, 0)).y();
    const int height = m_ssAtvSchedul->height() - paneTop - m_lblSchelMemo->height() - 23;
    m_txSelectMemo->setGeometry(0, m_lblSchelMemo->height(), m_lblSchelMemo->width(),
                                std::max(0, std::min(height, m_frmMemo->height() - m_lblSchelMemo->height())));
}

void fSchedular::ArrangeMemoInPane() {
    m_lblSchelMemo->move(0, 0);
    m_txSelectMemo->setGeometry(0, m_lblSchelMemo->height(), m_lblSchelMemo->width(),
                                std::max(0, m_frmMemo->height() - m_lblSchelMemo->height() - 17));
}

// ---- view switch

bool fSchedular::newRuleUnderWay() const { return m_ssRuleBotton->currentIndex() != 0; }

bool fSchedular::askLeaveNewRule() {
    return MsgBox::show(kNewRuleText, MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2, kNewRuleTitle,
                        this) == MsgBox::vbYes;
}

QIcon fSchedular::ViewPicture(const QString& key) const {
    const struct {
        const char* key;
        const char* theme;
        QStyle::StandardPixmap fallback;
    } pictures[] = {{"Schedul", "x-office-calendar", QStyle::SP_FileDialogDetailedView},
                    {"Rule", "view-list-text", QStyle::SP_FileDialogContentsView},
                    {"Cust", "x-office-address-book", QStyle::SP_FileDialogListView},
                    {"Cleander", "x-office-calendar", QStyle::SP_FileDialogDetailedView}};
    for (const auto& p : pictures)
        if (key == QLatin1String(p.key))
            return QIcon::fromTheme(QString::fromLatin1(p.theme), style()->standardIcon(p.fallback));
    return {};
}

void fSchedular::pbReplace_Click(bool pressed) {
    if (pressed && newRuleUnderWay() && !m_ReplaceCancel) {
        if (!askLeaveNewRule()) {
            m_ReplaceCancel = true;
            m_pbReplace->setChecked(false);
            return;
        }
    }
    if (m_ReplaceCancel) {
        m_ReplaceCancel = false;
        return;
    }
    if (pressed) {
        m_ssAT->setCurrentIndex(2);
        m_frmStep->hide();
        m_pbReplace->setText(QStringLiteral(" スケジュール一覧"));
        m_pbReplace->setIcon(ViewPicture(QStringLiteral("Schedul")));
        m_pbReplace->setStyleSheet(colorStyle(0x80C0FF));
        CustListQuery.Sql = m_pbReplace->property("Tag").toString();
    } else {
        m_ssRuleBotton->setCurrentIndex(0);
        m_ssAT->setCurrentIndex(0);
        m_pbReplace->setText(QStringLiteral(" ルール一覧"));
        m_pbReplace->setIcon(ViewPicture(QStringLiteral("Rule")));
        m_pbReplace->setStyleSheet(colorStyle(0xDEFEFD));
        m_pbReplace->setProperty("Tag", CustListQuery.Sql);
    }
}

// ---- closing

void fSchedular::closeEvent(QCloseEvent* e) {
    if (e->spontaneous())
        CompactGoogleCalenderDB();
    if (!Form_Unload()) {
        e->ignore();
        return;
    }
    e->accept();
}

bool fSchedular::Form_Unload() {
    if (!m_pbReplace->isChecked() && newRuleUnderWay() && !askLeaveNewRule())
        return false;
    KeepWindowPos();
    const QString searchItems =
        AppEnv::nativePath(AppFolder() + QStringLiteral("system\\") + WindowsUserName() + QStringLiteral("CustSrchItems.ini"));
    if (QFile::exists(searchItems))
        QFile::remove(searchItems);
    // the rule list's column moves and widths
    mVSFlex::SaveColumnLayout(QStringLiteral("Rule"), *m_vsRule, QStringLiteral("R"), false);
    // The shared customer search, never the one the mail window keeps for itself.
    if (QWidget* search = ICustSrchDialog::loadedShared())
        search->close();
    CustListQuery.SortItem = m_SaveCustItems;
    CustListQuery.SortMode = m_SaveCustOrder;
    try {
        SaveSixDaySetting();
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("スケジュールマスタ"), .procedure = QStringLiteral("fSchedular.Form_Unload")});
    }
    m_CustSelCol = m_CustSelRow = 0;
    return true;
}
