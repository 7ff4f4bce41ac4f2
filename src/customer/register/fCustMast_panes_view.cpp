// fCustMast: the view pane's layout (the lists' heights, the schedule pane), the size
// buttons and the lock, the tab change, and the handlers of the schedule and mail
// panes.

#include <QEvent>
#include <QLabel>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <array>
#include <cmath>
#include <memory>
#include <optional>

#include "core/log/ErrorInfo.h"
#include "core/syslib/SysLib_customers.h"
#include "customer/register/CustPaneServices.h"
#include "customer/register/fCustMast.h"
#include "schedule/mSchedul.h"
#include "platform/controls/MouseInput.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/GridColumnMenu.h"

namespace {

const QString kHide = QStringLiteral(" 詳細スケジュールを隠す");
constexpr unsigned kPressed = CustColour(0x80FFFF);
constexpr unsigned kReleased = CustColour(0xFCFA9C);

int px(int pixels) { return pixels; }

// An event filter owned by the window, told of the resizes of the panes it watches.
class PaneHook : public QObject {
public:
    PaneHook(QObject* owner, std::function<void(QObject*)> f) : QObject(owner), m_f(std::move(f)) {}
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Resize)
            m_f(watched);
        return false;
    }

private:
    std::function<void(QObject*)> m_f;
};

} // namespace

void fCustMast::wirePaneHandlers() {
    buildSchedulDetail();
    m_splitter->widget(1)->setMinimumHeight(60);
    // A window resize gives or takes the height of the view pane.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 0);
    m_splitter->setStretchFactor(2, 1);
    auto* way = ctl<VbComboBox>(QStringLiteral("cmbSearchWay"));
    way->addItem(QStringLiteral("OR"));
    way->addItem(QStringLiteral("AND"));
    way->setCurrentIndex(0);
    const char16_t* mailTips[] = {u"全てのメールを表示します。", u"受信メールのみ表示します。", u"送信メールのみ表示します。"};
    for (int i = 0; i < 3; ++i) {
        ctl<QWidget>(QStringLiteral("ssSelectMail"), i)->setToolTip(QString::fromUtf16(mailTips[i]));
        // A ribbon pressed by code (a customer load, the clear button) takes its colour too.
        for (const char* array : {"ssSelect", "ssSelectMail"}) {
            QToolButton* ribbon = ctl<QToolButton>(QString::fromLatin1(array), i);
            VbControl::setBackColor(ribbon, kReleased);
            connect(ribbon, &QToolButton::toggled, this,
                    [ribbon](bool on) { VbControl::setBackColor(ribbon, on ? kPressed : kReleased); });
        }
        connect(ctl<QToolButton>(QStringLiteral("ssSelect"), i), &QToolButton::clicked, this,
                [this, i](bool checked) { ssSelect_Click(i, checked); });
        connect(ctl<QToolButton>(QStringLiteral("ssSelectMail"), i), &QToolButton::clicked, this,
                [this, i](bool checked) { ssSelectMail_Click(i, checked); });
    }
    for (int i = 0; i < 2; ++i) {
        connect(ctl<QPushButton>(QStringLiteral("pbSchedulBack"), i), &QPushButton::clicked, this,
                [this, i] { pbSchedulBack_Click(i); });
        connect(ctl<QPushButton>(QStringLiteral("pbSchedulFor"), i), &QPushButton::clicked, this,
                [this, i] { pbSchedulFor_Click(i); });
    }
    const std::pair<const char*, void (fCustMast::*)()> buttons[] = {
        {"pbSchedulEdit", &fCustMast::pbSchedulEdit_Click},     {"pbSchedulDelete", &fCustMast::pbSchedulDelete_Click},
        {"pbSchedulVisible", &fCustMast::pbSchedulVisible_Click}, {"pbMailSearch", &fCustMast::pbMailSearch_Click},
        {"pbMailSearchClear", &fCustMast::pbMailSearchClear_Click}, {"pbReceveMail", &fCustMast::pbReceveMail_Click}};
    for (const auto& [name, handler] : buttons)
        connect(ctl<QPushButton>(QString::fromLatin1(name)), &QPushButton::clicked, this, [this, h = handler] { (this->*h)(); });
    connect(ctl<QPushButton>(QStringLiteral("pbMailSend")), &QPushButton::clicked, this, [this] { pbMailSend_Click(0); });
    connect(ctl<QPushButton>(QStringLiteral("pbPhMailSend")), &QPushButton::clicked, this, [this] { pbMailSend_Click(1); });

    // The schedule list's columns, found by key when it is filled; column 2 (予定日) is
    // its sort.
    mSchedul::LayOutSchedulGrid(*ctl<FlexGrid>(QStringLiteral("VsSch2")), 435, 6105);
    auto* mails = ctl<FlexGrid>(QStringLiteral("VsMailList"));
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("mnu_mail"));
    QAction* open = menu->addAction(QStringLiteral("開く"));
    open->setObjectName(QStringLiteral("mnu_mail_open"));
    connect(open, &QAction::triggered, this, [this] { mnu_mail_open_Click(); });
    // The press acts on the cell it is made on. On a data cell it waits for the view's own
    // handling of the press, so a flag mark reaches the rows the press selected; a press
    // on a header acts at once. The right press opens the menu on a mail row while mails
    // are selected (not a group row alone), judged by the selection before the press.
    auto pending = std::make_shared<std::optional<std::array<int, 3>>>();
    connect(mails, &FlexGrid::BeforeMouseDown, this, [this, menu, mails, pending](int button, int, int, int, bool&) {
        if (button == 2 && MailMenuAllowed())
            menu->popup(GridColumnMenu::belowPointer(40));
        const int row = mails->MouseRow(), col = mails->MouseCol();
        pending->reset();
        if (row >= 1 && col >= 1)
            *pending = std::array<int, 3>{button, row, col};
        else
            VsMailList_MouseDown(button, row, col);
    });
    connect(mails, &QAbstractItemView::pressed, this, [this, pending] {
        if (const auto press = *pending) {
            pending->reset();
            VsMailList_MouseDown((*press)[0], (*press)[1], (*press)[2]);
        }
    });
    connect(mails, &FlexGrid::DblClick, this, [this] { VsMailList_DblClick(); });
    // A changed column width is written when the window closes.
    mails->setAllowUserResizing(FlexGrid::ResizeColumns);  // the window follows the user's widths
    connect(mails, &FlexGrid::AfterUserResize, this, [mails](int, int) { mails->setProperty("Tag", QStringLiteral("1")); });
    mails->setMouseTracking(true);
    mails->viewport()->setMouseTracking(true);
    connect(mails, &FlexGrid::MouseMove, this, [mails](int, int, int, int) {
        // The down arrow over the headers of the sortable columns (PIN and right of it).
        const int pin = mails->ColIndex(QStringLiteral("PIN"));
        const bool sortable = mails->Rows() > 1 && mails->MouseRow() == 0 && pin >= 1 && mails->MouseCol() >= pin;
        const QCursor cursor = sortable ? fCustMast::DownArrowCursor() : QCursor();
        mails->viewport()->setCursor(cursor);
        mails->horizontalHeader()->viewport()->setCursor(cursor);
    });

    // The blinking input: seven steps of 350 ms, then the send buttons work again.
    m_timPicUp->setInterval(350);
    connect(m_timPicUp, &QTimer::timeout, this, [this] {
        ++m_picUpTicks;
        if (m_picUp)
            m_picUp->LoopAction();
        if (m_picUpTicks >= 7) {
            m_picUpTicks = 0;
            m_picUp.reset();
            m_timPicUp->stop();
            ctl<QWidget>(QStringLiteral("pbMailSend"))->setEnabled(true);
            ctl<QWidget>(QStringLiteral("pbPhMailSend"))->setEnabled(true);
        }
    });

    auto* hook = new PaneHook(this, [this](QObject* watched) {
        if (watched == ctl<QWidget>(QStringLiteral("frmView")))
            ArrangeViewPane(ctl<QWidget>(QStringLiteral("frmView"))->size());
        else
            ArrangeSchedulPane(ctl<QPushButton>(QStringLiteral("pbSchedulVisible"))->text() == kHide);
    });
    ctl<QWidget>(QStringLiteral("frmView"))->installEventFilter(hook);
    ctl<QWidget>(QStringLiteral("frmSchedulBody"))->installEventFilter(hook);
    // A click on the selector tabs closes the icon legend.
    m_ssSelecter->installEventFilter(
        new ClickHook(this, [this](QObject*) { ctl<QWidget>(QStringLiteral("VsIconHelp"))->hide(); }));
}

// ---------------------------------------------------------------- layout

void fCustMast::ArrangeViewPane(const QSize& view) {
    const int h = view.height();
    int tabHeight = m_ssattb->height();
    if (h - m_ssattb->y() > 0)
        tabHeight = h - m_ssattb->y();
    // Lists in a tab lower than 60 px get no height.
    for (const char* name : {"VsCust", "VsMailList"}) {
        auto* grid = ctl<QWidget>(QString::fromLatin1(name));
        grid->setMaximumHeight(tabHeight - px(60) >= 0 ? QWIDGETSIZE_MAX : 0);
    }
    // The list's height from where it stands under the calendar as now placed, then the
    // detail panel beside it.
    const bool detailShown = ctl<QPushButton>(QStringLiteral("pbSchedulVisible"))->text() == kHide;
    ArrangeSchedulPane(detailShown);
    auto* list = ctl<FlexGrid>(QStringLiteral("VsSch2"));
    const int top = list->mapTo(m_ssattb, QPoint(0, 0)).y();
    const int listHeight = tabHeight - (top + px(50)) >= 0 ? tabHeight - (top + px(40)) : 0;
    list->resize(list->width(), listHeight);
    ArrangeSchedulPane(detailShown);
}

void fCustMast::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (!m_splitRestored)
        QTimer::singleShot(0, this, [this] { RestoreNormalSplit(); });
}

void fCustMast::RestoreNormalSplit() {
    QList<int> sizes = m_splitter->sizes();
    const int total = sizes.value(1) + sizes.value(2);
    if (total <= 0)
        return;  // not laid out yet: the next show puts it
    m_splitRestored = true;
    const int twips = int(std::lround(VbControl::tag(ctl<QWidget>(QStringLiteral("pbSizeButton"), 0)).toDouble()));
    if (twips == 0)
        return;
    sizes[1] = normalInputHeight(twips / std::max<int>(1, TwipsPerPixel), total);
    sizes[2] = std::max(0, total - sizes[1]);
    m_splitter->setSizes(sizes);
}

void fCustMast::RestoreListPane() {
    if (ctl<QWidget>(QStringLiteral("frmMinMaxButton"))->property("Tag").toString() == u"1")
        pbSizeButton_Click(0);
}

int fCustMast::normalInputHeight(int normalPx, int total) {
    // the View pane's tabs with its list header and about six rows, and the schedule tab
    // with its month row, the calendar and the list's header with two whole rows
    constexpr int kViewLeast = 276;
    const int room = std::max(m_splitter->widget(1)->minimumHeight(), total - kViewLeast);
    m_inputGivesWay = normalPx > room;
    return std::min({normalPx, room, total});
}

void fCustMast::pbSizeButton_Click(int index) {
    ctl<QWidget>(QStringLiteral("VsIconHelp"))->hide();
    if (ctl<QToolButton>(QStringLiteral("rbnSizeLock"))->isChecked())
        return;
    QList<int> sizes = m_splitter->sizes();
    const int total = sizes.value(1) + sizes.value(2);
    QWidget* state = ctl<QWidget>(QStringLiteral("frmMinMaxButton"));
    if (index == 2) {
        const int input = m_splitter->widget(1)->minimumHeight();
        sizes[1] = input;
        sizes[2] = std::max(0, total - input);
        state->setProperty("Tag", QStringLiteral("2"));
    } else if (index == 1) {
        const int view = m_splitter->widget(2)->minimumHeight();
        sizes[2] = view;
        sizes[1] = std::max(0, total - view);
        state->setProperty("Tag", QStringLiteral("1"));
    } else if (index == 0) {
        const int twips = int(std::lround(VbControl::tag(ctl<QWidget>(QStringLiteral("pbSizeButton"), 0)).toDouble()));
        if (twips == 0)
            return;
        sizes[1] = normalInputHeight(twips / std::max<int>(1, TwipsPerPixel), total);
        sizes[2] = std::max(0, total - sizes[1]);
        state->setProperty("Tag", QString());
    } else {
        return;
    }
    m_splitter->setSizes(sizes);
}

// ---------------------------------------------------------------- tabs

void fCustMast::ssattb_Click(int tab) {
    ctl<QWidget>(QStringLiteral("VsIconHelp"))->hide();
    for (int i = 0; i < m_ssattb->count(); ++i)
        m_ssattb->tabBar()->setTabTextColor(i, i == tab ? QColor(0x00, 0x00, 0xFF) : QColor(Qt::black));
    if (tab >= 0 && tab < m_ssSelecter->count())
        m_ssSelecter->setCurrentIndex(tab);
    const QString key = m_ssattb->tabBar()->tabData(tab).toString();
    const QString no = ctl<VbTextBox>(QStringLiteral("TxKyakuNo"))->text();
    QString text;
    try {
        if (key == u"LIST") {
            text = SetCustMemberCount();
        } else if (key == u"SCHEDUL") {
            text = SysLib::GetScheduleCountText(no);
            const bool shown = ctl<QPushButton>(QStringLiteral("pbSchedulVisible"))->text() == kHide;
            const int full = schedulReferenceWidth();
            const int width = ctl<QWidget>(QStringLiteral("VsSch2"))->width();
            if ((!shown && width != full) || (shown && width == full))
                ArrangeSchedulPane(shown);
            // The page was laid out while hidden: its list takes the height the pane has now.
            ArrangeViewPane(ctl<QWidget>(QStringLiteral("frmView"))->size());
        } else if (key == u"MAIL") {
            // All of the customer's mails with the received and sent counts.
            text = mailHistory() != nullptr
                       ? mailHistory()->GetMailHistoryCount(no)
                       : ICustPaneServices::instance().GetMailHistoryCount(no, QString(), QStringLiteral("OR"), 0, 0);
        }
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("エラー情報"), .procedure = QStringLiteral("fCustMast.ssattb_Click")});
    }
    setStatusPanelText(1, text);
}
