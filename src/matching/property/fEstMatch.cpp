/*
 * Builds and runs the window that shows the customers matching one property above those it was
 * already sent to. The registered factory raises an open window or creates one and calls SubLoad,
 * which reads counts and options, shows the window and then fills in the property from
 * MatchSource(). A timer keeps the send buttons in step with the two sender checkers and with a
 * running send. Options come from two settings files and go back in Form_Unload, which the close
 * event or else the destructor calls, guarded by m_unloaded. Design measures are in twips and
 * become pixels while the controls are built.
 */
#include "matching/property/fEstMatch.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStyle>
#include <algorithm>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

#include "core/shellkt/mShellKt_forms.h"
#include "core/accounts/IStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/config/cImageObject.h"
#include "core/input/cAsciiCode.h"
#include "core/input/cTabOrder.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_masters.h"
#include "core/syslib/SysLib_windows.h"
#include "mail/cEachSenderChecker.h"
#include "mail/cSenderChecker.h"
#include "platform/controls/VbComboBox.h"
#include "platform/db/Database.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbFormat.h"
#include "property/commands/EstMatchSource.h"
#include "ui/FormIcon.h"
#include "ui/Twips.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cVFCheckGrid.h"
#include "ui/grid/mVSFlex.h"
#include "ui/WindowFrame.h"
#include "platform/controls/InputText.h"

namespace {

// The object name is more than a label: TabOrderNames refers to the controls by exactly these
// texts.
QPushButton* button(QWidget* parent, const QString& name, const QString& caption, bool toggle = false) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setCheckable(toggle);
    return b;
}

template <class T>
T* named(T* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

// A result frame's rows: its caption and count label in one row at the top, the result
// box one pixel below them down to the frame's bottom, as wide as the frame.
void resultFrameRows(QFrame* frame, QLabel* caption, QLabel* count, QTextEdit* box) {
    auto* rows = new QVBoxLayout(frame);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(1);
    auto* head = new QHBoxLayout;
    head->setContentsMargins(0, 0, 0, 0);
    head->addWidget(caption);
    head->addWidget(count);
    head->addStretch(1);
    rows->addLayout(head);
    rows->addWidget(box, 1);
}

// The QPointer turns null by itself when the window is deleted, so loadedInstance needs no reset
// after a close.
QPointer<fEstMatch>& openWindow() {
    static QPointer<fEstMatch> w;
    return w;
}

} // namespace

// Builds the controls and nothing else; the database and the settings files wait for SubLoad. The
// window deletes itself when closed, so callers must not keep a plain pointer to it.
fEstMatch::fEstMatch(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("fEstMatch"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildUi();
}

fEstMatch::~fEstMatch() {
    // Catches a window that goes without a close event, such as one the factory deletes after a
    // failed SubLoad. The child controls can still be read here, because QWidget's destructor
    // deletes them later.
    if (!m_unloaded)
        Form_Unload();
}

fEstMatch* fEstMatch::loadedInstance() { return openWindow().data(); }

void fEstMatch::registerWindow() {
    WindowRegistry::registerFactory(QStringLiteral("fEstMatch"), [](const FeatureRequest& from) -> QWidget* {
        // A second request only brings the open window to the front. SubLoad does not run again,
        // so the window keeps its contents and its first owner.
        if (fEstMatch* open = loadedInstance()) {
            open->raise();
            open->activateWindow();
            return open;
        }
        auto* w = new fEstMatch;
        // Noted before SubLoad, which shows the window and waits in between, so loadedInstance
        // already finds it during loading. When SubLoad throws, the delete empties the pointer
        // again.
        openWindow() = w;
        try {
            w->SubLoad(from.menu);
        } catch (...) {
            delete w;
            throw;
        }
        return w;
    });
}

void fEstMatch::buildUi() {
    setWindowTitle(QStringLiteral("物件－顧客情報マッチング"));
    auto* root = new QVBoxLayout(this);
    // The splitter starts at its design left (120 twips) and reaches to 3 pixels from the
    // right and bottom edges; the close button and the image kinds end 20 pixels from the
    // right edge.
    root->setContentsMargins(120 / TwipsPerPixel, 0, 3, 3);

    // property header: the number box at 1680 twips and the name box at 3600 (the code
    // label and box between them in the code mode), both 60 twips from the top and 375
    // high; the close button in the corner
    const auto px = [](int twips) { return twips / std::max<int>(1, TwipsPerPixel); };
    auto* header = new QHBoxLayout;
    header->setSpacing(0);
    auto* boxes = new QHBoxLayout;
    boxes->setSpacing(0);
    boxes->setContentsMargins(0, px(60), 0, 0);
    auto* labBukNo = new QLabel(QStringLiteral("物件番号"), this);
    // The label's width is the distance between two design lefts, which puts the number box at its
    // own left: at 15 twips per pixel 112 - 8 = 104 pixels.
    labBukNo->setFixedWidth(px(1680) - px(120));
    m_txBukNo = named(new QLineEdit(this), QStringLiteral("TxBukNo"));
    m_txBukNo->setFixedWidth(px(1530));
    m_codeBox = new QWidget(this);
    auto* code = new QHBoxLayout(m_codeBox);
    // A style may answer with a negative number when it has no fixed spacing for the pair, hence
    // the lower limit of 0.
    const int gap = std::max(0, style()->layoutSpacing(QSizePolicy::Label, QSizePolicy::LineEdit, Qt::Horizontal));
    code->setContentsMargins(0, 0, gap, 0);
    code->setSpacing(gap);
    m_labBukkenCode = named(new QLabel(QStringLiteral("物件コード"), m_codeBox), QStringLiteral("LabBukkenCode"));
    m_txBukkenCode = named(new QLineEdit(m_codeBox), QStringLiteral("TxBukkenCode"));
    code->addWidget(m_labBukkenCode);
    code->addWidget(m_txBukkenCode);
    m_txBukkenNm = named(new QLineEdit(this), QStringLiteral("TxBukkenNm"));
    for (QLineEdit* e : {m_txBukNo, m_txBukkenCode, m_txBukkenNm}) {
        e->setReadOnly(true);
        e->setFixedHeight(px(375));
    }
    m_pbClose = button(this, QStringLiteral("pbClose"), QStringLiteral("閉じる"));
    connect(m_pbClose, &QPushButton::clicked, this, &QWidget::close);
    boxes->addWidget(labBukNo);
    boxes->addWidget(m_txBukNo);
    boxes->addSpacing(px(3600) - px(1680) - px(1530));
    boxes->addWidget(m_codeBox);
    boxes->addWidget(m_txBukkenNm, 1);
    // The name box ends 120 px from the right edge, the close button 20.
    header->addLayout(boxes, 1);
    header->setAlignment(boxes, Qt::AlignTop);
    // What remains between the name box and the close button: at 15 twips per pixel the button is
    // 89 pixels wide, so 120 - 20 - 89 leaves 11.
    header->addSpacing(std::max(0, 120 - 20 - 1335 / TwipsPerPixel)); // the close button is 1335 twips wide
    header->addWidget(m_pbClose, 0, Qt::AlignTop);
    // The root layout already keeps 3 pixels free at the right, so 17 more make the 20 of the
    // design. The option and command bands below do the same.
    header->setContentsMargins(0, 0, 20 - 3, 0);
    auto* headerBand = new QWidget(this);
    headerBand->setLayout(header);
    root->addWidget(headerBand);

    // send commands and options
    m_pbTxSend = button(this, QStringLiteral("pbTxSend"), QStringLiteral("帯送信"));
    m_pbTxZuSend = button(this, QStringLiteral("pbTxZuSend"), QStringLiteral("画像送信"));
    m_pbFuyou = button(this, QStringLiteral("pbFuyou"), QStringLiteral("不要"));
    m_pbReload = button(this, QStringLiteral("pbReload"), QStringLiteral("更新"));
    m_cmbMailType = named(new QComboBox(this), QStringLiteral("cmbMailType"));
    VbComboBox::sizeToLateEntries(*m_cmbMailType);  // filled after the window is shown
    m_chkAllToOrBcc[0] = named(new QRadioButton(QStringLiteral("BCC"), this), QStringLiteral("chkAllToOrBcc(0)"));
    m_chkAllToOrBcc[1] = named(new QRadioButton(QStringLiteral("一通"), this), QStringLiteral("chkAllToOrBcc(1)"));
    m_chkCreateSchedule = named(new QCheckBox(QStringLiteral("一通送信時、スケジュールを作成"), this),
                                QStringLiteral("chkCreateSchedule"));
    m_chkSendPhoto = named(new QCheckBox(QStringLiteral("帯送信時に画像を添付する"), this), QStringLiteral("chkSendPhoto"));
    m_txtDeadlineDate = named(new QLineEdit(this), QStringLiteral("txtDeadlineDate"));
    m_rbnType = button(this, QStringLiteral("rbnType"), QStringLiteral("通常"), true);
    // The clicked signal carries the new state but is not sent by setChecked, so code that presses
    // this button itself has to set the caption too.
    connect(m_rbnType, &QPushButton::clicked, this,
            [this](bool on) { m_rbnType->setText(on ? QStringLiteral("簡易") : QStringLiteral("通常")); });
    // The design tops: the header row down to the close button's bottom (615 twips), the
    // option row to the image kinds' top (960), the commands (1200) and the image kinds
    // down to the splitter's top (2040). Each band is as high as its part of the design,
    // so the tops stay where the design has them whatever the controls' own heights.
    root->setSpacing(0);
    headerBand->setFixedHeight(px(615));
    auto* opts = new QHBoxLayout;
    opts->addWidget(new QLabel(QStringLiteral("メール形式"), this));
    for (QWidget* w : std::initializer_list<QWidget*>{m_cmbMailType, m_chkAllToOrBcc[0], m_chkAllToOrBcc[1],
                                                      m_chkCreateSchedule, m_chkSendPhoto})
        opts->addWidget(w);
    opts->addWidget(new QLabel(QStringLiteral("広告有効期限"), this));
    opts->addWidget(m_txtDeadlineDate);
    opts->addWidget(m_rbnType);
    opts->addStretch(1);
    opts->setContentsMargins(0, 0, 20 - 3, 0);
    auto* optsBand = new QWidget(this);
    optsBand->setLayout(opts);
    optsBand->setFixedHeight(px(960) - px(615));
    // the commands at their design lefts (120, 1800 and 3840 twips), 1200 twips from the top
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    const struct {
        QPushButton* button;
        int left, width;  // twips
    } lefts[] = {{m_pbTxSend, 120, 1515}, {m_pbTxZuSend, 1800, 1815}, {m_pbFuyou, 3840, 1275}};
    // Right edge, in pixels, of what has been placed so far. At 15 twips per pixel the first
    // button ends at 8 + 101 = 109 and the second starts at 120, so 11 pixels go between them.
    int right = px(120);
    for (const auto& c : lefts) {
        buttons->addSpacing(std::max(0, px(c.left) - right));
        buttons->addWidget(c.button);
        right = px(c.left) + px(c.width);
    }
    buttons->addSpacing(std::max(0, style()->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, Qt::Horizontal)));
    buttons->addWidget(m_pbReload);
    buttons->addStretch(1);
    auto* commands = new QVBoxLayout;
    commands->setSpacing(0);
    commands->addSpacing(px(1200) - px(960));
    commands->addLayout(buttons);
    commands->addStretch(1);
    m_fgGazou = new FlexGrid(QStringLiteral("fgGazou"), this);
    m_fgGazou->setFixedHeight(885 / TwipsPerPixel);
    m_label1 = named(new QLabel(QStringLiteral("この物件は画像が未登録です！"), this), QStringLiteral("Label1"));
    // Shares its place with the image grid; ShowBukkenData shows one of the two and hides the
    // other.
    m_label1->hide();
    // The select-all toggle stands in a small frame of its own.
    auto* allFrame = named(new QFrame(this), QStringLiteral("frAllSelect"));
    allFrame->setFrameShape(QFrame::StyledPanel);
    auto* allRow = new QHBoxLayout(allFrame);
    allRow->setContentsMargins(3, 3, 3, 3);
    m_rbnAllSelect = button(allFrame, QStringLiteral("rbnAllSelect"), QStringLiteral("全選択"), true);
    allRow->addWidget(m_rbnAllSelect);
    connect(m_rbnAllSelect, &QPushButton::clicked, this, &fEstMatch::rbnAllSelect_Click);
    // the toggle stands before the image kinds, which start at 7995 twips and reach to 20
    // pixels from the edge
    auto* beside = new QWidget(this);
    auto* besideRow = new QHBoxLayout(beside);
    besideRow->setContentsMargins(0, 0, 0, 0);
    besideRow->addLayout(commands);
    besideRow->addStretch(1);
    besideRow->addWidget(allFrame, 0, Qt::AlignVCenter);
    besideRow->addSpacing(std::max(0, style()->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::DefaultType, Qt::Horizontal)));
    beside->setFixedWidth(px(7995) - px(120));
    auto* band = new QHBoxLayout;
    band->setSpacing(0);
    band->addWidget(beside);
    band->addWidget(m_fgGazou, 1, Qt::AlignTop);
    band->addWidget(m_label1, 1);
    band->setContentsMargins(0, 0, 20 - 3, 0);
    auto* sendBand = new QWidget(this);
    sendBand->setLayout(band);
    sendBand->setFixedHeight(px(2040) - px(960));
    root->addWidget(optsBand);
    root->addWidget(sendBand);

    m_ssSplit = named(new QSplitter(Qt::Vertical, this), QStringLiteral("ssSplit"));
    // Together with the least heights set on both panes below, this keeps either pane from being
    // dragged shut.
    m_ssSplit->setChildrenCollapsible(false);

    // upper pane: matched customers and the last send's results
    auto* frmMacth = named(new QFrame(m_ssSplit), QStringLiteral("frmMacth"));
    // Each pane: its tool row across the top; below it, after the pane's gap, the list
    // over its progress bar and the result frame at the right edge.
    auto* ml = new QVBoxLayout(frmMacth);
    ml->setContentsMargins(0, 0, 0, 0);
    ml->setSpacing(0);
    auto* mbody = new QHBoxLayout;
    mbody->setSpacing(0);
    // Kept as a member because rbnResultPrev_Click changes its right margin when the result frame
    // is hidden.
    m_matchBody = mbody;
    auto* mleft = new QVBoxLayout;
    mleft->setSpacing(0);
    auto* mbar = new QHBoxLayout;
    m_rbnAllSend = button(frmMacth, QStringLiteral("RbnAllSend"), QStringLiteral("全送信"), true);
    m_txBkSrch = named(new QLabel(QStringLiteral("0人"), frmMacth), QStringLiteral("TxBkSrch"));
    m_pbCustNumSet = button(frmMacth, QStringLiteral("pbCustNumSet"), QStringLiteral("強制マッチング"));
    m_rbnResultPrev = button(frmMacth, QStringLiteral("rbnResultPrev"), QStringLiteral("送信結果非表示"), true);
    connect(m_rbnResultPrev, &QPushButton::clicked, this, &fEstMatch::rbnResultPrev_Click);
    mbar->addWidget(m_rbnAllSend);
    mbar->addWidget(m_txBkSrch);
    mbar->addWidget(named(new QLabel(QStringLiteral("マッチング顧客リスト"), frmMacth), QStringLiteral("LabマッチTitle")));
    mbar->addStretch(1);
    mbar->addWidget(m_pbCustNumSet);
    mbar->addWidget(m_rbnResultPrev);
    ml->addLayout(mbar);
    ml->addLayout(mbody, 1);
    // the gap is the list's: the result frame keeps its top right under the tool row
    mleft->addSpacing(90 / TwipsPerPixel);
    m_vsMatch = new FlexGrid(QStringLiteral("VSFlexGrid1"), frmMacth);
    mleft->addWidget(m_vsMatch, 1);
    m_pgbMatch = named(new QProgressBar(frmMacth), QStringLiteral("pgbMatch"));
    mleft->addWidget(m_pgbMatch);
    mbody->addLayout(mleft, 1);
    m_frMatch = named(new QFrame(frmMacth), QStringLiteral("frMatch"));
    m_frMatch->setFixedWidth(3855 / TwipsPerPixel);
    m_txSend = named(new QLabel(QStringLiteral("0人"), m_frMatch), QStringLiteral("TxSend"));
    m_rtxtSend = named(new QTextEdit(m_frMatch), QStringLiteral("rtxtSend"));
    m_rtxtSend->setReadOnly(true);
    resultFrameRows(m_frMatch, named(new QLabel(QStringLiteral("前回送信リスト"), m_frMatch), QStringLiteral("Lab前回送信")),
                    m_txSend, m_rtxtSend);
    mbody->addWidget(m_frMatch);

    // lower pane: the property's sent list and the last resend's results
    m_frmSend = named(new QFrame(m_ssSplit), QStringLiteral("frmSend"));
    auto* sl = new QVBoxLayout(m_frmSend);
    sl->setContentsMargins(0, 0, 0, 0);
    sl->setSpacing(0);
    auto* sbody = new QHBoxLayout;
    sbody->setSpacing(0);
    m_sendBody = sbody;
    auto* sleft = new QVBoxLayout;
    sleft->setSpacing(0);
    auto* sbar = new QHBoxLayout;
    m_rbnAllRept = button(m_frmSend, QStringLiteral("RbnAllRept"), QStringLiteral("全再送"), true);
    // the design sizes of the commands and the two bulk tool buttons
    const std::pair<QWidget*, QSize> sizes[] = {{m_pbClose, {1335, 615}},   {m_pbTxSend, {1515, 555}},
                                                {m_pbTxZuSend, {1815, 555}}, {m_pbFuyou, {1275, 555}},
                                                {m_rbnAllSend, {855, 405}},  {m_rbnAllRept, {855, 405}}};
    // Stands this far down because the last button of the table, the resend toggle, has only just
    // been created.
    for (const auto& [w, twips] : sizes)
        w->setFixedSize(twips.width() / TwipsPerPixel, twips.height() / TwipsPerPixel);
    m_txFinSrch = named(new QLabel(QStringLiteral("0人"), m_frmSend), QStringLiteral("TxFinSrch"));
    sbar->addWidget(m_rbnAllRept);
    sbar->addWidget(m_txFinSrch);
    sbar->addWidget(named(new QLabel(QStringLiteral("送信・案内済みリスト"), m_frmSend), QStringLiteral("Lab送済Title")));
    sbar->addStretch(1);
    const std::pair<int, QString> kinds[] = {{0, QStringLiteral("    通常送信")}, {4, QStringLiteral(" 賃料変更送信")}};
    // Fills entries 0 and 4 of m_rbnSelectMail and leaves the ones between alone, so a walk over
    // the array has to allow for that.
    for (const auto& [index, caption] : kinds) {
        auto* b = button(m_frmSend, QStringLiteral("rbnSelectMail(%1)").arg(index), caption, true);
        b->setAutoFillBackground(true);
        m_rbnSelectMail[std::size_t(index)] = b;
        // The index is captured as a copy of the same name, since C++17 does not let a lambda
        // capture a structured binding directly.
        connect(b, &QPushButton::clicked, this, [this, index = index] { rbnSelectMail_Click(index); });
        sbar->addWidget(b);
    }
    sl->addLayout(sbar);
    sl->addSpacing(1);
    sl->addLayout(sbody, 1);
    m_vsSend = new FlexGrid(QStringLiteral("VSFlexGrid2"), m_frmSend);
    sleft->addWidget(m_vsSend, 1);
    m_pgbSend = named(new QProgressBar(m_frmSend), QStringLiteral("pgbSend"));
    sleft->addWidget(m_pgbSend);
    for (QProgressBar* bar : {m_pgbMatch, m_pgbSend}) {
        bar->setTextVisible(false);
        bar->setFixedHeight(10);
        // Qt shows a range of 0 to 0 as a busy bar; resetProgress replaces it right afterwards
        // with a real range at value 0.
        bar->setRange(0, 0);
    }
    // Must come after both grids are created, because the range is taken from the width of the
    // list above each bar.
    resetProgress();
    sbody->addLayout(sleft, 1);
    m_frSend = named(new QFrame(m_frmSend), QStringLiteral("frSend"));
    m_frSend->setFixedWidth(3855 / TwipsPerPixel);
    m_txZuSend = named(new QLabel(QStringLiteral("0人"), m_frSend), QStringLiteral("TxZuSend"));
    m_rtxtResend = named(new QTextEdit(m_frSend), QStringLiteral("rtxtResend"));
    m_rtxtResend->setReadOnly(true);
    resultFrameRows(m_frSend, named(new QLabel(QStringLiteral("前回再送リスト"), m_frSend), QStringLiteral("Lab前回再送")),
                    m_txZuSend, m_rtxtResend);
    sbody->addWidget(m_frSend);
    m_frmSend->setMinimumHeight(kPaneMinTwips / TwipsPerPixel);
    frmMacth->setMinimumHeight(kPaneMinTwips / TwipsPerPixel);
    root->addWidget(m_ssSplit, 1);

    // the rank box over the sent list's ﾗﾝｸ cells
    m_cobRank = named(new QComboBox(m_vsSend), QStringLiteral("CobRank"));
    m_cobRank->addItem(QString());
    for (const char16_t* r : {u"Ａ", u"Ｂ", u"Ｃ", u"Ｄ", u"Ｅ", u"Ｆ", u"Ｇ", u"Ｈ", u"Ｉ", u"Ｊ", u"終", u"不"})
        m_cobRank->addItem(QString::fromUtf16(r));
    m_cobRank->installEventFilter(this);
    // Opening the drop-down moves the focus into its list. The test for a visible view keeps that
    // from counting as leaving the box, which would end the edit before a rank is picked.
    InputText::followFocus(m_cobRank, {}, [this] {
        if (m_cobRank->isVisible() && !m_cobRank->view()->isVisible())
            CobRank_LostFocus();
    });
    m_cobRank->hide();

    // hand-added customers: the panel under its button and the name drop-down
    buildCompulsionPanel();
    connect(m_pbCustNumSet, &QPushButton::clicked, this, &fEstMatch::pbCustNumSet_Click);

    connect(m_rbnAllSend, &QPushButton::clicked, this, &fEstMatch::RbnAllSend_Click);
    connect(m_rbnAllRept, &QPushButton::clicked, this, &fEstMatch::RbnAllRept_Click);
    connect(m_pbFuyou, &QPushButton::clicked, this, &fEstMatch::pbFuyou_Click);
    connect(m_pbTxSend, &QPushButton::clicked, this, &fEstMatch::pbTxSend_Click);
    connect(m_pbTxZuSend, &QPushButton::clicked, this, &fEstMatch::pbTxZuSend_Click);
    connect(m_pbReload, &QPushButton::clicked, this, &fEstMatch::pbReload_Click);
    connect(m_vsMatch, &FlexGrid::Click, this, &fEstMatch::VSFlexGrid1_Click);
    connect(m_vsSend, &FlexGrid::Click, this, &fEstMatch::VSFlexGrid2_Click);
    connect(m_vsMatch, &FlexGrid::DblClick, this, &fEstMatch::VSFlexGrid1_DblClick);
    connect(m_vsSend, &FlexGrid::DblClick, this, &fEstMatch::VSFlexGrid2_DblClick);
    for (FlexGrid* g : {m_vsMatch, m_vsSend}) {
        QString* mark = g == m_vsMatch ? &MatchLayoutChanged : &SendLayoutChanged;
        // Moving, freezing or resizing a column puts this text into the list's mark; Form_Unload
        // passes the mark on to SaveColPositionMatch together with the grid.
        const auto changed = [mark] { *mark = QStringLiteral("Changing!!!"); };
        connect(g, &FlexGrid::AfterMoveColumn, this, changed);
        connect(g, &FlexGrid::AfterUserFreeze, this, changed);
        connect(g, &FlexGrid::AfterUserResize, this, [this, g, changed](int, int col) {
            changed();
            if (g == m_vsSend && m_cobRank->isVisible() && col > 0)
                m_cobRank->resize(m_vsSend->ColWidth(col) / std::max<int>(1, TwipsPerPixel), m_cobRank->height());
        });
        connect(g, &FlexGrid::MouseMove, this, [g](int, int, int, int) {
            const int c = g->MouseCol(), r = g->MouseRow();
            const bool key = c > 0 && (c == g->ColIndex(QStringLiteral("顧客番号")) || c == g->ColIndex(QStringLiteral("顧客コード")));
            // The hand shows over the two customer key columns, and there only from row 1 to the
            // last row; the heading and the empty area below the list keep the normal cursor.
            if (key && r >= 1 && r < g->Rows())
                g->viewport()->setCursor(Qt::PointingHandCursor);
            else
                g->viewport()->unsetCursor();
        });
    }
    // The box does not move with the rows, so after scrolling it would stand over another
    // customer's cell.
    connect(m_vsSend, &FlexGrid::AfterScroll, this, [this](int, int, int, int) { m_cobRank->hide(); });
    // Sorting by ﾗﾝｸ moves the rows under an open box. The edit is therefore ended as if the box
    // had been left, after the events already queued have been handled.
    connect(m_vsSend, &FlexGrid::AfterSort, this, [this](int col, int) {
        if (col == m_vsSend->ColIndex(QStringLiteral("ﾗﾝｸ")) && m_cobRank->isVisible()) {
            QCoreApplication::processEvents();
            CobRank_LostFocus();
        }
    });

    // Set up but not started here: Form_Load starts it once the grids and options are ready.
    m_tmrSenderlock = new QTimer(this);
    m_tmrSenderlock->setObjectName(QStringLiteral("tmrSenderlock"));
    m_tmrSenderlock->setInterval(100);
    connect(m_tmrSenderlock, &QTimer::timeout, this, &fEstMatch::SenderLockTick);
    // a smaller window springs back to 1000 x 700 pixels, frame included
    WindowFrame::setLeastOuterSize(this, 1000, 700);
}

// Fills the bar in proportion, on a scale of the list's width in twips. A list 600 pixels wide at
// 15 twips per pixel gives a range of 9000, and 30 of 120 done gives 2250. A total of 0 shows an
// empty bar, done beyond total a full one, and the least maximum of 1 avoids Qt's busy display.
void fEstMatch::showProgress(QProgressBar* bar, qint64 done, qint64 total) {
    const FlexGrid* list = bar == m_pgbMatch ? m_vsMatch : m_vsSend;
    const int maximum = qMax(1, list->width() * TwipsPerPixel);
    bar->setRange(0, maximum);
    bar->setValue(total > 0 ? int(qBound(qint64(0), done * maximum / total, qint64(maximum))) : 0);
}

// Counts in whole steps rather than in proportion to the list: with 100 customers the step is 53,
// so 40 done gives 2120. With 7 the step is 757 and the run ends at 5299. A list narrower than the
// value caps it at its own width.
void fEstMatch::showRunProgress(QProgressBar* bar, qint64 done, qint64 total) {
    const FlexGrid* list = bar == m_pgbMatch ? m_vsMatch : m_vsSend;
    const int maximum = qMax(1, list->width() * TwipsPerPixel);
    bar->setRange(0, maximum);
    // equal steps of 5300 / customers (whole numbers; 10 for none), never past 5300: over
    // 5,300 customers the step is 0 and the bars stay at 0
    const qint64 step = total > 0 ? 5300 / total : 10;
    bar->setValue(int(std::min<qint64>({done * step, 5300, maximum})));
}

void fEstMatch::resetProgress() {
    for (QProgressBar* bar : {m_pgbMatch, m_pgbSend})
        showProgress(bar, 0, 1);
}

// The hand-added customers' code sees the event first; when it answers true, the watched control
// does not get the event any more.
bool fEstMatch::eventFilter(QObject* watched, QEvent* event) {
    if (compulsionEvent(watched, event))
        return true;
    return QWidget::eventFilter(watched, event);
}

// The order counts: Form_Load prepares options and grids before the window appears, the stored
// placement is applied to the visible window, and ShowBukkenData must run before the splitter is
// divided, because it reads m_paneTwips.
void fEstMatch::SubLoad(QWidget* owner) {
    m_owner = owner;
    Form_Load();
    show();
    const auto wait = [] { mShellKt::WaitSeconds(0.05f); };
    wait();
    // Left and top only above -300 twips, width and height only above 0; a window left
    // minimised opens normal.
    SysLib::RestoreWindowPlacement(this, kWindowEntry, SysLib::PlacementRule::B, SysLib::PlacementKeep::All);
    wait();
    ShowBukkenData();
    const int pane = m_paneTwips / std::max<int>(1, TwipsPerPixel);
    // Normally the splitter's own height; a larger sum is used when the upper pane would otherwise
    // fall below its least height. A stored 3645 twips at 15 per pixel is 243 pixels, so a
    // splitter of 600 is divided into 357 and 243, provided 357 is enough for the upper pane.
    const int total = std::max(m_ssSplit->height(), pane + kPaneMinTwips / std::max<int>(1, TwipsPerPixel));
    m_ssSplit->setSizes({total - pane, pane});
    // setChecked sends no clicked signal, so the handler is called by hand to bring the list in
    // line with the button.
    m_rbnSelectMail[0]->setChecked(true);
    rbnSelectMail_Click(0);
}

void fEstMatch::Form_Load() {
    // From here on the close event or the destructor owes the window a Form_Unload, even if
    // loading fails half way.
    m_unloaded = false;
    const EstMatchSource& src = MatchSource();
    // A database failure does not keep the window from opening. It is logged as a warning and both
    // counts become 0, also when the first had already been read.
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        TokusenCount = mShellKt::CountTokusenItems(0, src.Syubetu, db);
        TokusyokuCount = mShellKt::CountTokusenItems(1, src.Syubetu, db);
        mShellKt::CloseObjects(db);
    } catch (const std::exception& e) {
        Logger().WarnOut(QStringLiteral("fEstMatch.InitMasterCounts"), errorInfo(e).number, errorInfo(e).description, {});
        TokusenCount = TokusyokuCount = 0;
    }
    FormIcon::set(*this);
    setWindowTitle(StoreContext().AddCaptionInfo(QStringLiteral("物件－顧客情報マッチング")));
    SetTabOrder();
    m_asciiCode = std::make_unique<cAsciiCode>();  // the key filter of the hand-added customer's box
    // Searches all levels below the window, so the boxes inside the panes are included; a box
    // created later would not be.
    for (QComboBox* c : findChildren<QComboBox*>())
        c->setMaxVisibleItems(16);
    ReadResultPrevOption();
    InitGrids();
    // In this mode alone are the choice between BCC and one-by-one, the schedule option and the
    // reload button shown, and their settings read and stored.
    const bool ownMailer = ConfigSetting.OutlookMode == 2;
    if (ownMailer) {
        const SettingsFile cfg(SettingsPaths::sysCfgFile());
        SendMailCategory = cfg.readLong(QStringLiteral("Option"), QStringLiteral("EstMatchSendMailCategory"), 0);
        CreateSchedule = cfg.readLong(QStringLiteral("Option"), QStringLiteral("EstMatchCreateSchedule"), 0);
        m_chkAllToOrBcc[SendMailCategory != 0 ? 1 : 0]->setChecked(true);
        m_chkCreateSchedule->setChecked(CreateSchedule != 0);
        // Stays off until SenderLockTick finds ReloadPending set and no sender at work.
        m_pbReload->setEnabled(false);
    } else {
        m_chkAllToOrBcc[0]->setChecked(true);  // the other mailers send in BCC only
    }
    for (QWidget* w : std::initializer_list<QWidget*>{m_chkAllToOrBcc[0], m_chkAllToOrBcc[1], m_chkCreateSchedule, m_pbReload})
        w->setVisible(ownMailer);
    // Called directly so that the send buttons are right at once and not only after the first
    // interval.
    SenderLockTick();
    m_tmrSenderlock->start();
}

const QStringList& fEstMatch::TabOrderNames() {
    // These are object names and must match the controls' own texts, odd spellings included. The
    // blank at the end of the first literal keeps pbDel and pbClr apart when the text is split.
    static const QStringList names = QString::fromLatin1(
        "pbClose cmbMailType pbTxSend pbTxZuSend txtDeadlineDate fgGazou pbFuyou pbCustNumSet txtCustName pbAdd pbDel "
        "pbClr vsCompulsion pbReMacth").split(u' ');
    return names;
}

void fEstMatch::SetTabOrder() {
    m_tabOrder = std::make_unique<cTabOrder>();
    m_tabOrder->setTargetForm(this);
    m_tabOrder->SetOrderByName(TabOrderNames());
}

void fEstMatch::ShowBukkenData() {
    const EstMatchSource& src = MatchSource();
    m_cmbMailType->clear();
    m_cmbMailType->addItems({QStringLiteral("TEXT形式"), QStringLiteral("HTML形式")});
    if (ConfigSetting.BCodeMode != 0) {
        BukkenKeyCaption = QStringLiteral("物件コード");
        m_codeBox->show();
    } else {
        BukkenKeyCaption = QStringLiteral("物件番号");
        m_codeBox->hide();
    }
    // Cleared before the slots are checked, so an image found on an earlier call does not linger
    // and the skipped movie slot stays false.
    ImageExists.fill(false);
    int count = 0;
    const cImageObject& images = ImageObject();
    for (int slot = 0; slot < kImageSlots; ++slot) {
        if (slot == kMovieSlot)
            continue;
        // The flag lists may be shorter than the number of slots; a slot beyond their end is
        // checked with a default flag and 0.
        const PublishFlag publish = slot < src.KoukaiFlags.size() ? src.KoukaiFlags.at(slot) : PublishFlag{};
        const qint32 member = slot < src.GazouKoukaiFlags.size() ? src.GazouKoukaiFlags.at(slot) : 0;
        // A false answer from Check is what counts the slot as having an image.
        if (!images.Check(src.BukkenNo, slot, src.Bunrui, publish, member)) {
            ImageExists[std::size_t(slot)] = true;
            ++count;
        }
    }
    m_cmbCompulsion->setCurrentIndex(0);
    setCustNameInputMethod();  // no Click when the list stood on its first kind already
    m_imageChoices = std::make_unique<cVFCheckGrid>();
    m_imageChoices->setSourceVSFlexGridL(m_fgGazou);
    m_imageChoices->setColumnCount(13);
    m_imageChoices->setColorChange(true);
    m_imageChoices->Reset();
    m_imageChoices->Refresh();
    if (count > 0) {
        FillImageChoices(count);
        m_fgGazou->show();
        m_label1->hide();
    } else {
        m_label1->show();
        m_fgGazou->hide();
    }
    const SettingsFile cfg(SettingsPaths::sysCfgFile());
    // Days added to today for the proposed expiry date: with the default of 21, 2025/03/07
    // proposes 2025/03/28.
    const int deadLine = cfg.readLong(QStringLiteral("Printer"), QStringLiteral("DeadLine"), 21);
    m_txtDeadlineDate->setText(VbFormat::Format(Clock::today().addDays(deadLine), u"yyyy/mm/dd"));
    // Needs the mail type box filled, since the stored type is checked against the number of its
    // entries.
    ReadListOptions();
    m_cobRank->hide();
}

void fEstMatch::ReadListOptions() {
    const SettingsReader dat(SettingsPaths::sysDatFile());
    // a height that is not a number reads as 0, i.e. the pane's least height
    bool ok = false;
    const double stored = dat.readText(QStringLiteral("Panel-33"), QStringLiteral("Height"), QStringLiteral("3645"))
                              .trimmed().toDouble(&ok);
    m_paneTwips = ok && stored > kPaneMinTwips ? int(stored) : kPaneMinTwips;
    // A stored type outside the box's entries, for example after the list became shorter, falls
    // back to the first one.
    int type = dat.readLong(QStringLiteral("MatchingProperty"), QStringLiteral("MailSendType"), 0);
    if (type < 0 || type >= m_cmbMailType->count())
        type = 0;
    m_cmbMailType->setCurrentIndex(type);
}

void fEstMatch::SaveListOptions() {
    const SettingsFile dat(SettingsPaths::sysDatFile());
    // Stored in twips, the unit ReadListOptions expects: a lower pane of 243 pixels at 15 twips
    // per pixel is written as 3645.
    const int pane = m_ssSplit->sizes().value(1) * TwipsPerPixel;
    dat.writeNumber(QStringLiteral("Panel-33"), QStringLiteral("Height"), pane);
    dat.writeNumber(QStringLiteral("MatchingProperty"), QStringLiteral("MailSendType"), std::max(0, m_cmbMailType->currentIndex()));
}

void fEstMatch::ReadResultPrevOption() {
    const SettingsReader cfg(SettingsPaths::sysCfgFile());
    // The handler is called afterwards because setChecked alone changes neither the caption nor
    // the frames.
    m_rbnResultPrev->setChecked(cfg.readLong(QStringLiteral("EMatch"), QStringLiteral("ResultPrev"), 0) != 0);
    rbnResultPrev_Click();
}

void fEstMatch::SaveResultPrevOption() {
    const SettingsFile cfg(SettingsPaths::sysCfgFile());
    cfg.writeNumber(QStringLiteral("EMatch"), QStringLiteral("ResultPrev"), m_rbnResultPrev->isChecked() ? 1 : 0);
}

// The caption names what the next click will do: while the button is pressed the result frames are
// hidden and it offers to show them.
void fEstMatch::rbnResultPrev_Click() {
    const bool pressed = m_rbnResultPrev->isChecked();
    m_rbnResultPrev->setText(pressed ? QStringLiteral("送信結果表示") : QStringLiteral("送信結果非表示"));
    // a hidden result frame leaves its width to the list beside it, which then ends
    // one pixel short of its pane's right edge
    m_frMatch->setVisible(!pressed);
    m_frSend->setVisible(!pressed);
    for (QHBoxLayout* body : {m_matchBody, m_sendBody})
        if (body)
            body->setContentsMargins(0, 0, pressed ? 1 : 0, 0);
}

void fEstMatch::SenderLockTick() {
    // Stopped for the check and started again at the end, so the interval counts from the end of
    // one check to the start of the next.
    m_tmrSenderlock->stop();
    const cSenderChecker& sender = cSenderChecker::instance();
    // A lock needs both answers, that the file exists and that FileArraival confirms it. The
    // one-by-one checker is asked only when the first gives no lock.
    bool locked = sender.FileExists(0) && sender.FileArraival(0);
    if (!locked) {
        const cEachSenderChecker& each = cEachSenderChecker::instance();
        locked = each.FileExists() && each.FileArraival();
    }
    // a send run keeps them off until it ends
    for (QWidget* w : std::initializer_list<QWidget*>{m_pbTxSend, m_pbTxZuSend, m_pbFuyou})
        w->setEnabled(!locked && !m_sendRunning);
    // With neither a lock nor a pending reload the button is left as it is; a lock switches it off
    // even while a reload is pending.
    if (locked)
        m_pbReload->setEnabled(false);
    else if (ReloadPending)
        m_pbReload->setEnabled(true);
    // Without this test a tick that runs during unloading would start the timer again after
    // Form_Unload had stopped it.
    if (!m_unloaded)
        m_tmrSenderlock->start();
}

// Nothing here can refuse the close: the window is unloaded first, then the base class accepts the
// event and Qt deletes the window.
void fEstMatch::closeEvent(QCloseEvent* event) {
    if (!m_unloaded)
        Form_Unload();
    QWidget::closeEvent(event);
}

void fEstMatch::Form_Unload() {
    // Set before any step runs, so a close event or the destructor arriving later does not store
    // everything a second time.
    m_unloaded = true;
    m_tmrSenderlock->stop();
    setCursor(Qt::WaitCursor);
    // every step runs even when one before it failed
    const auto step = [](const char* what, const std::function<void()>& f) {
        // Failures derived from std::exception are logged with the step's name and go no further;
        // anything else thrown would still leave Form_Unload.
        try {
            f();
        } catch (const std::exception& e) {
            Logger().ErrorOut(QStringLiteral("fEstMatch.Form_Unload ") + QString::fromLatin1(what), errorInfo(e).number,
                              errorInfo(e).description, {});
        }
    };
    step("options", [this] { SaveListOptions(); });
    step("placement", [this] {
        SysLib::SaveWindowPlacement(this, kWindowEntry, SysLib::PlacementRule::B, SysLib::PlacementKeep::All);
    });
    step("layout", [this] {
        mVSFlex::SaveColPositionMatch(QStringLiteral("BukkenMatch"), *m_vsMatch, QStringLiteral("BM"), MatchLayoutChanged);
        mVSFlex::SaveColPositionMatch(QStringLiteral("BukkenSend"), *m_vsSend, QStringLiteral("BM"), SendLayoutChanged);
    });
    // Pending edits of the sent list are stored before the next step closes m_runDb.
    step("sent list", [this] { SaveSentListEdits(true); });
    step("database", [this] { mShellKt::CloseObjects(m_runDb); });
    step("result preview", [this] { SaveResultPrevOption(); });
    step("viewer", [] {
        // The viewer is found by its object name among the top-level windows and closed after the
        // walk, because closing a window can delete it while the list still holds plain pointers.
        QWidget* viewer = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"fCustDisp")
                viewer = w;
        if (viewer)
            viewer->close();
    });
    // In the other modes these controls are hidden and BCC is preset, so storing them would
    // overwrite the choice made for this mode.
    if (ConfigSetting.OutlookMode == 2) {
        step("mail options", [this] {
            SendMailCategory = m_chkAllToOrBcc[1]->isChecked() ? 1 : 0;
            CreateSchedule = m_chkCreateSchedule->isChecked() ? 1 : 0;
            const SettingsFile cfg(SettingsPaths::sysCfgFile());
            cfg.writeNumber(QStringLiteral("Option"), QStringLiteral("EstMatchSendMailCategory"), SendMailCategory);
            cfg.writeNumber(QStringLiteral("Option"), QStringLiteral("EstMatchCreateSchedule"), CreateSchedule);
        });
    }
    ReloadPending = false;
    m_tabOrder.reset();
    m_asciiCode.reset();
    unsetCursor();
    // Comes last, after every step has had its turn, so the owner is usable again even when some
    // of them failed. A window opened without an owner skips this.
    if (m_owner) {
        m_owner->setEnabled(true);
        m_owner->show();
    }
}
