// The duplicate confirmation window: layout, loading, the incoming record, closing with
// the hand-back, and the links to the duplicate box and the REINS import.
#include "exchange/repeat/fRepeatConfirm.h"

#include <QPointer>
#include "ui/WindowFrame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>

#include "core/config/ConfigSetting.h"
#include "core/dialogs/dMsgBoxEx.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/mShellKt_display.h"
#include "exchange/reins/IReinsImportParts.h"
#include "exchange/reins/IReinsRepeatHost.h"
#include "exchange/repeat/IRepeatHosts.h"
#include "exchange/repeat/IncomingRecords.h"
#include "exchange/repeat/fRepeatConfirmRequest.h"
#include "platform/dialogs/MessageService.h"
#include "platform/text/TextConvert.h"
#include "platform/vb/AppError.h"
#include "property/search/cSQLEstBuilder.h"
#include "ui/Twips.h"
#include "ui/WindowRegistry.h"
#include "platform/controls/MouseInput.h"
#include "platform/controls/VbComboBox.h"

namespace {

using namespace RepeatRules;

// A fraction of a pixel is dropped, so positions worked out in pixels can differ by one from the
// same sum done in twips.
int px(int twips) { return twips / TwipsPerPixel; }

// The function-local static is built on first use and starts empty; while it is empty, SubLoad
// runs the window modally.
std::function<void(fRepeatConfirm&)>& showHook() {
    static std::function<void(fRepeatConfirm&)> hook;
    return hook;
}

// The importing window of a source: the one top-level window of that name.
QWidget* importingWindow(int mode) {
    // Any mode other than REINS and CSV falls through to the placement import's window name.
    const QString name = mode == kReins ? QStringLiteral("fReinsGet")
                         : mode == kCsv ? QStringLiteral("fCsvGet")
                                        : QStringLiteral("fPlacementGet");
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    // Without an importing window the dialog opens with no owner: centreOverImporter leaves its
    // position alone and handBack only sets the result.
    return nullptr;
}

// Lets the REINS import open the rule editor through an interface, without knowing this window's
// class.
class ReinsRepeatSettings : public IReinsRepeatSettings {
public:
    void ShowSettings(QWidget* owner, int reinsArea) override {
        // The empty keltoNo is what makes Prepare choose the short settings layout. The string
        // Open returns is dropped, as no stored record was shown.
        fRepeatConfirm::Open(fRepeatConfirmRequest{.Mode = kReins, .AppearMode = kProperty, .keltoNo = {},
                                                   .ReinsArea = reinsArea, .Owner = owner});
    }
};

// The 14 captions follow the row order of the incoming property grid. A placement import has only
// 10 rows, so layIncomingCaptions stops after 階 and the last four are not laid.
const QStringList& propertyCaptions(const Captions& c) {
    static QStringList list;
    // Filled again on each call because the line and station captions come from the settings. The
    // returned reference is to this one shared list, so a caller that keeps the texts must copy
    // them, as layIncomingCaptions does.
    list = {QStringLiteral("No"), QStringLiteral("賃料"), QStringLiteral("住所"), c.trainNm, c.stationNm,
            QStringLiteral("礼金"), QStringLiteral("敷金"), QStringLiteral("保証金"), QStringLiteral("敷引_償却"),
            QStringLiteral("階"), QStringLiteral("業者名"), QStringLiteral("業者Tel"), QStringLiteral("面積㎡"),
            QStringLiteral("号室")};
    return list;
}

// Twelve captions shared by both grids; each grid puts its own number row in front (No or 顧客番号),
// which makes the 13 rows prepareControls reserves for customers.
const QStringList kCustomerCaptions = {
    QStringLiteral("氏名"), QStringLiteral("住所"), QStringLiteral("TEL"), QStringLiteral("FAX"),
    QStringLiteral("Email"), QStringLiteral("携帯電話"), QStringLiteral("携帯Email"), QStringLiteral("性別"),
    QStringLiteral("人員"), QStringLiteral("会社_学校名"), QStringLiteral("入居年月"), QStringLiteral("ランク")};
const QStringList kAgentCaptions = {QStringLiteral("業者No"), QStringLiteral("業者名"), QStringLiteral("業者Tel"),
                                    QStringLiteral("業者Fax"), QStringLiteral("業者Email"), QStringLiteral("住所"),
                                    QStringLiteral("業者ランク"), QStringLiteral("URL")};

} // namespace

fRepeatConfirm::fRepeatConfirm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("fRepeatConfirm"));
    setWindowTitle(QStringLiteral("重複物件確認"));
    // The layout comes first: connectControls finds the four record buttons by the object names
    // given here and uses the member pointers set here.
    buildLayout();
    connectControls();
}

// Defined here and not in the header, where cSQLEstBuilder is only declared: the unique_ptr needs
// the complete type to delete it.
fRepeatConfirm::~fRepeatConfirm() = default;

void fRepeatConfirm::setShowHook(std::function<void(fRepeatConfirm&)> hook) { showHook() = std::move(hook); }

void fRepeatConfirm::registerWindow() {
    WindowRegistry::registerFactory<fRepeatConfirmRequest>(
        [](const FeatureRequest&, const fRepeatConfirmRequest& r) -> QWidget* {
            // Open returns only after the window has closed, so the result can be written to the
            // request's pointer at once and there is no window left to return.
            const QString result = Open(r);
            if (r.Result != nullptr)
                *r.Result = result;
            return nullptr;
        });
    // Static because its address is handed out and must stay valid after this function returns.
    static ReinsRepeatSettings settings;
    IReinsRepeatSettings::setInstance(&settings);
    // The result string is a local of this lambda. That works because the factory runs the window
    // to its end before open returns, so the pointer in the request is used only while the string
    // exists.
    dMsgBoxEx::setCompare([](int mode, const QString& list, int kind) {
        QString result;
        QWidget* window = nullptr;
        WindowRegistry::open(FeatureRequest{}, fRepeatConfirmRequest{.Mode = mode, .AppearMode = kind, .keltoNo = list,
                                                                     .ReinsArea = ConfigSetting.ReinsArea,
                                                                     .Owner = importingWindow(mode), .Result = &result},
                             window);
        return result;
    });
}

// The window lives on the stack for one modal run. The fields must be set before SubLoad, since
// Prepare reads keltoNo, Mode, AppearMode and ReinsArea to choose the layout, the rule and the
// titles.
QString fRepeatConfirm::Open(const fRepeatConfirmRequest& request) {
    fRepeatConfirm w(request.Owner);
    w.Mode = request.Mode;
    w.AppearMode = request.AppearMode;
    w.keltoNo = request.keltoNo;
    w.ReinsArea = request.ReinsArea;
    w.Owner = request.Owner;
    return w.SubLoad();
}

// ---- layout ----

void fRepeatConfirm::buildLayout() {
    // Positions and sizes come in twips. A width of 0 leaves the widget's size alone; a height of
    // 0 takes the height from the size hint, as the combo boxes do.
    auto place = [](QWidget* w, int left, int top, int width = 0, int height = 0) {
        w->move(px(left), px(top));
        if (width > 0)
            w->resize(px(width), height > 0 ? px(height) : w->sizeHint().height());
    };
    auto button = [&place](QWidget* parent, const QString& name, const QString& text, int left, int top, int width,
                           int height) {
        auto* b = new QPushButton(text, parent);
        b->setObjectName(name);
        // In a QDialog push buttons are auto-default, so Enter would press one of them; this turns
        // that off.
        b->setAutoDefault(false);
        place(b, left, top, width, height);
        return b;
    };
    auto label = [&place](QWidget* parent, const QString& name, const QString& text, int left, int top) {
        auto* l = new QLabel(text, parent);
        l->setObjectName(name);
        place(l, left, top);
        l->adjustSize();
        return l;
    };
    // Builds a two-column grid: column 0 holds the caption and, as item data, the row's key;
    // column 1 holds the value. Rows are laid later by setRow.
    auto grid = [&place](QWidget* parent, const QString& name, int left, int top, int width, int height) {
        auto* g = new GridTable(parent);
        g->setObjectName(name);
        g->setColumnCount(2);
        g->horizontalHeader()->hide();
        g->verticalHeader()->hide();
        g->setShowGrid(false);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        // A drag or Shift extends the highlight; the current row (what the commands read) stays.
        g->setSelectionMode(QAbstractItemView::ContiguousSelection);
        g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        g->setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック")));
        place(g, left, top, width, height);
        return g;
    };
    auto frame = [this, &place](const QString& name, const QString& title, int left, int top, int width, int height) {
        auto* f = new QGroupBox(title, this);
        f->setObjectName(name);
        place(f, left, top, width, height);
        return f;
    };

    // The stored record's frame on the left and the incoming one on the right have the same top
    // and size, and their grids the same offset inside, so the two records can be read across.
    m_frmkelto = frame(QStringLiteral("frmkelto"), QString(), 240, 120, 5595, 7305);
    m_pnlSyubetu = label(m_frmkelto, QStringLiteral("pnlSyubetu"), QStringLiteral("居住用"), 240, 480);
    m_pnlSyubetu->setFrameShape(QFrame::Panel);
    m_pnlSyubetu->setAlignment(Qt::AlignCenter);
    // The label was sized to its first text; a fixed width keeps the panel steady when another
    // kind's name is put in.
    m_pnlSyubetu->setFixedWidth(px(1200));
    m_VSkelto = grid(m_frmkelto, QStringLiteral("VSkelto"), 240, 1140, 5055, 5775);
    m_frmReins = frame(QStringLiteral("frmReins"), QString(), 6060, 120, 5595, 7305);
    m_VsReins = grid(m_frmReins, QStringLiteral("VsReins"), 240, 1140, 5055, 5775);

    m_frmRecord = frame(QStringLiteral("frmRecord"), QString(), 225, 7425, 5640, 390);
    button(m_frmRecord, QStringLiteral("pbDashBack"), QStringLiteral("先頭へ"), 60, 60, 1000, 300);
    button(m_frmRecord, QStringLiteral("pbBack"), QStringLiteral("前へ"), 1100, 60, 1000, 300);
    m_lbSearchCount = label(m_frmRecord, QStringLiteral("lbSearchCount"), QString(), 2300, 100);
    // The label is created empty and so shrinks to almost nothing; the minimum width makes room
    // for a text such as 1/12.
    m_lbSearchCount->setMinimumWidth(px(1000));
    button(m_frmRecord, QStringLiteral("pbFor"), QStringLiteral("次へ"), 3500, 60, 1000, 300);
    button(m_frmRecord, QStringLiteral("pbDashFor"), QStringLiteral("末尾へ"), 4540, 60, 1000, 300);

    m_lblChange = label(this, QStringLiteral("lblChange"), QStringLiteral("物件/顧客/業者切替"), 5520, 8205);
    m_cmbChange = new QComboBox(this);
    m_cmbChange->setObjectName(QStringLiteral("cmbChange"));
    m_cmbChange->addItems({QStringLiteral("物件情報"), QStringLiteral("顧客情報"), QStringLiteral("業者情報")});
    place(m_cmbChange, 7800, 8160, 1800);
    // The switch between properties, customers and agents is shown again only by Prepare, in the
    // settings layout of a CSV import.
    m_lblChange->hide();
    m_cmbChange->hide();

    m_frmRepeat = frame(QStringLiteral("frmRepeat"), QStringLiteral("重複判定"), 225, 8595, 10500, 2625);
    m_lstFields = new QListWidget(m_frmRepeat);
    m_lstFields->setObjectName(QStringLiteral("lstFields"));
    place(m_lstFields, 120, 300, 2400, 2200);
    m_lblSyubetu = label(m_frmRepeat, QStringLiteral("lblSyubetu"), QStringLiteral("種別"), 2700, 360);
    m_CombSyubetu = new QComboBox(m_frmRepeat);
    m_CombSyubetu->setObjectName(QStringLiteral("CombSyubetu"));
    place(m_CombSyubetu, 3240, 300, 1500);
    label(m_frmRepeat, QStringLiteral("lblFields"), QStringLiteral("重複判定項目"), 2700, 840);
    // Eight boxes in two columns of four, each with its delete button to the right. Box 5, for
    // example, stands at left 6300 and top 1140 + 1 * 360 = 1500, its button at left 8760. A box
    // and its button share one index in the two arrays.
    for (int i = 0; i < 8; ++i) {
        const int left = i < 4 ? 2700 : 6300;
        const int top = 1140 + (i % 4) * 360;
        auto* box = new QComboBox(m_frmRepeat);
        box->setObjectName(QStringLiteral("CombField(%1)").arg(i));
        // The text may be a stored name that the list no longer offers; it is never typed.
        VbComboBox::makePlainEditable(*box);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->lineEdit()->setReadOnly(true);
        box->setMaxVisibleItems(16);
        place(box, left, top, 2400);
        m_CombField[size_t(i)] = box;
        m_ssDelete[size_t(i)] = button(m_frmRepeat, QStringLiteral("ssDelete(%1)").arg(i),
                                       QStringLiteral("削除"), left + 2460, top, 780, 315);
    }
    m_ssAdd = button(m_frmRepeat, QStringLiteral("ssAdd"), QStringLiteral("追加"), 4900, 300, 900, 315);
    m_pbSave = button(m_frmRepeat, QStringLiteral("pbSave"), QStringLiteral("　重複項目保存"), 8400, 300, 1900, 400);
    m_pbClose = button(this, QStringLiteral("pbClose"), QStringLiteral("閉じる"), 10920, 10560, 1575, 615);
    // Reaches the kind box and the record kind switch as well as the rule boxes.
    for (QComboBox* box : findChildren<QComboBox*>())
        box->setMaxVisibleItems(16);
    // The full height for the comparison layout; Prepare shrinks it for the settings layout.
    resize(px(12720), px(11415));
}

void fRepeatConfirm::connectControls() {
    // The record buttons have no member pointers, so they are looked up by object name; renaming
    // one in buildLayout without changing it here would leave its connect with a null sender.
    connect(findChild<QPushButton*>(QStringLiteral("pbDashBack")), &QPushButton::clicked, this, [this] { navigate(1); });
    // At the first record the position stays 1, and at the last record the next button stays on
    // the last, so stepping does not wrap round.
    connect(findChild<QPushButton*>(QStringLiteral("pbBack")), &QPushButton::clicked, this,
            [this] { navigate(std::max(1, m_MatchIndex - 1)); });
    connect(findChild<QPushButton*>(QStringLiteral("pbFor")), &QPushButton::clicked, this,
            [this] { navigate(std::min(int(m_MatchNos.size()), m_MatchIndex + 1)); });
    connect(findChild<QPushButton*>(QStringLiteral("pbDashFor")), &QPushButton::clicked, this,
            [this] { navigate(int(m_MatchNos.size())); });
    connect(m_pbClose, &QPushButton::clicked, this, [this] { pbClose_Click(); });
    // activated is sent only for a choice by the user, so Prepare can set the index without
    // running cmbChange_Click.
    connect(m_cmbChange, &QComboBox::activated, this, [this] { cmbChange_Click(); });
    // currentIndexChanged is sent for changes made in code too; that is why prepareControls raises
    // m_SuppressKindClick while it refills this box.
    connect(m_CombSyubetu, &QComboBox::currentIndexChanged, this, [this] { CombSyubetu_Click(); });
    connect(m_ssAdd, &QPushButton::clicked, this, [this] { ssAdd_Click(); });
    connect(m_lstFields, &QListWidget::itemDoubleClicked, this, [this] { ssAdd_Click(); });
    connect(m_pbSave, &QPushButton::clicked, this, [this] { SaveRule(); });
    for (int i = 0; i < 8; ++i) {
        connect(m_ssDelete[size_t(i)], &QPushButton::clicked, this, [this, i] { ssDelete_Click(i); });
        // Only a choice by the user marks the rule as changed; filling a box from code does not
        // send activated.
        connect(m_CombField[size_t(i)], &QComboBox::activated, this, [this] { m_changed = true; });
    }
    // Rows are linked on a press of any button, also on the row already current; the keys
    // that move the current row link nothing.
    m_VSkelto->viewport()->installEventFilter(this);
    m_VsReins->viewport()->installEventFilter(this);
}

// ---- opening ----

void fRepeatConfirm::Prepare() {
    m_ShownNo.clear();
    m_ShownBunrui.clear();
    m_ResultNo.clear();
    // Blank text means no duplicates were handed over, and the window only edits rules.
    m_settingsLayout = keltoNo.trimmed().isEmpty();
    if (!m_settingsLayout) {
        // Elements that are not record numbers drop out here: "12,abc,7" gives two matches, and
        // the counter starts at 1/2.
        m_MatchNos = RepeatRules::recordNumbers(keltoNo);
        m_MatchIndex = 1;
    }
    Form_Load();
    if (!m_settingsLayout) {
        m_lbSearchCount->setText(QStringLiteral("1/") + QString::number(m_MatchNos.size()));
        m_frmRecord->setVisible(m_MatchNos.size() > 1);
    } else {
        m_frmReins->hide();
        m_frmkelto->hide();
        m_frmRecord->hide();
        m_lblChange->move(m_lblChange->x(), px(220));
        m_cmbChange->move(m_cmbChange->x(), px(120));
        m_frmRepeat->move(px(240), px(620));
        // Lines up the bottom of the close button with the bottom of the rule frame: 620 + 2625 -
        // 615 puts its top near 2630 twips.
        m_pbClose->move(m_pbClose->x(), m_frmRepeat->y() + m_frmRepeat->height() - m_pbClose->height());
        // 4000 twips of outer height: the frame (the usual one until the window is framed,
        // then the measured one, showEvent) comes off the client area.
        resize(width(), px(4000) - WindowFrame::extra(this).height());
        if (Mode == kCsv) {
            m_lblChange->show();
            m_cmbChange->show();
            // AppearMode counts from 1 and the box from 0, so customers (2) select entry 1. The
            // clamp keeps any other value within the three entries.
            m_KindIndex = std::clamp(AppearMode - 1, 0, 2);
            m_cmbChange->setCurrentIndex(m_KindIndex);
        }
    }
    m_frmReins->setTitle(Mode == kReins ? (ReinsArea == 3 ? QStringLiteral("FreinsData") : QStringLiteral("ReinsData"))
                         : Mode == kCsv ? QStringLiteral("CSVData")
                                        : QStringLiteral("PlacementData"));
    // Must come after the resize above, as the centring uses the final size.
    centreOverImporter();
}

// Needs the importing window; without one the dialog stays where it is.
void fRepeatConfirm::centreOverImporter() {
    QWidget* owner = importer();
    if (!owner)
        return;
    // Frame corners and outer sizes (the inside and the frame, the usual one until a
    // window is framed), with the frames the window manager reports now.
    const QRect o(WindowFrame::outerCorner(owner), owner->size() + WindowFrame::extra(owner));
    const QSize outer = size() + WindowFrame::extra(this);
    // For an owner at left 100 that is 1000 wide and a dialog 600 wide, the left edge is 100 + 500
    // - 300 = 300. Negative results become 0, so the corner does not go past the left or top of
    // the screen origin.
    WindowFrame::moveOuter(this, {std::max(0, o.left() + o.width() / 2 - outer.width() / 2),
                                  std::max(0, o.top() + o.height() / 2 - outer.height() / 2)});
}

void fRepeatConfirm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Laid out and centred with the usual frame: again with the real one once framed.
    WindowFrame::whenFramed(this, [self = QPointer<fRepeatConfirm>(this)] {
        if (!self || !self->isVisible())
            return;
        // The same height sum as in Prepare, now with the measured frame; centring follows because
        // the outer size may have changed.
        if (self->m_settingsLayout)
            self->resize(self->width(), px(4000) - WindowFrame::extra(self).height());
        self->centreOverImporter();
    });
}

// The result is set by handBack during closing. In the settings layout handBack is skipped, so the
// string stays empty as Prepare left it.
QString fRepeatConfirm::SubLoad() {
    Prepare();
    if (showHook())
        showHook()(*this);
    else
        exec();
    return m_ResultNo;
}

QWidget* fRepeatConfirm::importer() const { return Owner.data(); }

// Builds the query for the rule shown first. REINS and placement start with property kind 0, which
// matches the kind box's first entry; a CSV import goes by record kind, so customers give モード=1
// AND 種別=5. Only integers are joined into the text.
QString fRepeatConfirm::ruleQuery() const {
    QString sql = QStringLiteral("SELECT * FROM 重複処理マスタ WHERE モード=") + QString::number(Mode);
    if (Mode == kReins || Mode == kPlacement)
        sql += QStringLiteral(" AND 種別=0");
    else if (Mode == kCsv)
        sql += AppearMode == kProperty   ? QStringLiteral(" AND 種別=0")
               : AppearMode == kCustomer ? QStringLiteral(" AND 種別=5")
               : AppearMode == kAgent    ? QStringLiteral(" AND 種別=6")
                                         : QString();
    return sql;
}

// Loads in a fixed order: the captions, the controls with their row count, the rule, the incoming
// captions, then the values. Each grid step relies on the one before, because values are written
// only into items that the captions created.
void fRepeatConfirm::Form_Load() {
    m_captions = Captions::fromSettings();
    // The area of the request takes precedence over the one read from the settings.
    m_captions.reinsArea = ReinsArea;
    m_SQLBuilder = std::make_unique<cSQLEstBuilder>();
    prepareControls();
    // Held up over the whole rule load, so that setting the kind box in code is not taken for a
    // choice by the user.
    m_SuppressKindClick = true;
    LoadRule(ruleQuery());
    layIncomingCaptions();
    m_SuppressKindClick = false;
    if (!m_settingsLayout) {
        showIncomingRecord();
        m_MatchIndex = 1;
        SetStoredCaptions(AppearMode);
        formatGrid(m_VSkelto, 100);
        if (!m_MatchNos.isEmpty())
            ShowComparison(m_MatchNos.first());
        else
            m_lbSearchCount->setText(QStringLiteral("0/0"));
    }
    // CSV and placement windows are titled by record kind; the REINS import handles properties
    // only and keeps the property title.
    if (Mode == kCsv || Mode == kPlacement)
        setWindowTitle(AppearMode == kCustomer ? QStringLiteral("重複顧客設定")
                       : AppearMode == kAgent  ? QStringLiteral("重複業者設定")
                                               : QStringLiteral("重複物件確認"));
    else
        setWindowTitle(QStringLiteral("重複物件確認"));
    // Comes last: whatever the loading steps did to the boxes is not an edit, and closing must not
    // ask about it.
    m_changed = false;
}

void fRepeatConfirm::prepareControls() {
    // The earlier value is put back below instead of false, so a call made while the flag is
    // already up does not lower it for its caller.
    const bool was = m_SuppressKindClick;
    m_SuppressKindClick = true;
    m_CombSyubetu->clear();
    m_CombSyubetu->addItems({QStringLiteral("居住用"), QStringLiteral("事業用")});
    // The third property kind is offered for CSV and placement rules only.
    if (Mode == kCsv || Mode == kPlacement)
        m_CombSyubetu->addItem(QStringLiteral("駐車場"));
    m_CombSyubetu->setCurrentIndex(0);
    // Kept equal to the index just set, since it names the kind whose rule the boxes show.
    m_kindTag = 0;
    m_SuppressKindClick = was;
    m_CombSyubetu->show();
    m_lblSyubetu->show();
    // The counts match the caption lists: 14 for properties, No plus 12 for customers, 8 for
    // agents. Placement is tested first because its records are properties too but use only the
    // first 10 rows. An unknown kind keeps the present count.
    const int rows = Mode == kPlacement            ? 10
                     : AppearMode == kProperty     ? 14
                     : AppearMode == kCustomer     ? 13
                     : AppearMode == kAgent        ? 8
                                                   : m_VsReins->rowCount();
    m_VsReins->setRowCount(rows);
    FillFieldList();
}

// Writes a caption and an empty value into each row, so it has to run before showIncomingRecord.
// The property kind controls are hidden for customers and agents, which have no such kind.
void fRepeatConfirm::layIncomingCaptions() {
    QStringList captions;
    if (AppearMode == kProperty) {
        m_CombSyubetu->show();
        m_lblSyubetu->show();
        m_pnlSyubetu->show();
        captions = propertyCaptions(m_captions);
    } else if (AppearMode == kCustomer || AppearMode == kAgent) {
        m_CombSyubetu->hide();
        m_lblSyubetu->hide();
        m_pnlSyubetu->hide();
        captions = AppearMode == kCustomer ? QStringList{QStringLiteral("No")} + kCustomerCaptions : kAgentCaptions;
    }
    // The caption doubles as the row's key, by which findKey and linkRow find it.
    for (int i = 0; i < captions.size() && i < m_VsReins->rowCount(); ++i)
        setRow(m_VsReins, i, captions[i], captions[i]);
}

// Lays the stored record's empty rows for a kind. An unknown kind returns early and leaves the
// grid as it was.
void fRepeatConfirm::SetStoredCaptions(int kind) {
    QStringList captions;
    if (kind == kProperty) {
        m_pnlSyubetu->show();
        captions = {QStringLiteral("物件番号"), QStringLiteral("賃料"), QStringLiteral("住所"), m_captions.trainNm,
                    m_captions.stationNm, QStringLiteral("礼金"), QStringLiteral("敷金"), QStringLiteral("保証金"),
                    QStringLiteral("敷引_償却"), QStringLiteral("階"), QStringLiteral("元付業者名"),
                    QStringLiteral("元付業者Tel"), QStringLiteral("面積㎡")};
    } else if (kind == kCustomer) {
        m_CombSyubetu->hide();
        m_lblSyubetu->hide();
        m_pnlSyubetu->hide();
        captions = QStringList{QStringLiteral("顧客番号")} + kCustomerCaptions;
    } else if (kind == kAgent) {
        captions = kAgentCaptions;
    } else {
        return;
    }
    // Going through 0 rows deletes the old items, so rows added for an earlier record and their
    // formatting do not stay behind.
    m_VSkelto->setRowCount(0);
    m_VSkelto->setRowCount(int(captions.size()));
    for (int i = 0; i < captions.size(); ++i)
        setRow(m_VSkelto, i, captions[i], captions[i]);
}

// Fills column 1 of the incoming grid. The values are matched to the captions by position alone,
// so rows() must keep the order of the caption lists.
void fRepeatConfirm::showIncomingRecord() {
    QStringList values;
    if (AppearMode == kProperty) {
        values = IncomingEst.rows();
        QString a = TextConvert::toNarrow(IncomingEst.Jusyo1);
        const QString b = TextConvert::toNarrow(IncomingEst.Jusyo2);
        // A hyphen keeps two number parts apart: "青葉町3" and "12" become "青葉町3-12", where plain
        // joining would give "青葉町312". With either part empty, or no digit at the end of the
        // first, they are joined as they are.
        if (!a.isEmpty() && !b.isEmpty() && mShellKt::EndsWithDigit(a))
            a += u'-';
        // Index 2 is the 住所 row of propertyCaptions.
        values[2] = a + b;
    } else if (AppearMode == kCustomer) {
        values = IncomingCust.rows();
    } else if (AppearMode == kAgent) {
        values = IncomingAgent.rows();
    }
    for (int i = 0; i < values.size() && i < m_VsReins->rowCount(); ++i)
        if (QTableWidgetItem* item = m_VsReins->item(i, 1))
            item->setText(values[i]);
    formatGrid(m_VsReins, 50);
}

// ---- rows ----

void fRepeatConfirm::setRow(QTableWidget* grid, int row, const QString& caption, const QString& key,
                            const QString& value) {
    // The separator belongs only to the shown text; the bare key goes into the item's data so that
    // look-ups do not depend on it.
    auto* head = new QTableWidgetItem(caption + QStringLiteral(" ： "));
    head->setData(Qt::UserRole, key);
    grid->setItem(row, 0, head);
    // The grid takes over the new items and deletes those they replace, so an item pointer kept
    // from before is no longer valid.
    grid->setItem(row, 1, new QTableWidgetItem(value));
}

int fRepeatConfirm::addRow(QTableWidget* grid, const QString& caption, const QString& key, const QString& value) {
    const int row = grid->rowCount();
    grid->setRowCount(row + 1);
    setRow(grid, row, caption, key, value);
    return row;
}

// Returns the first row with the key, or -1. Rows without a caption item are passed over.
int fRepeatConfirm::findKey(QTableWidget* grid, const QString& key) const {
    for (int r = 0; r < grid->rowCount(); ++r)
        if (const QTableWidgetItem* item = grid->item(r, 0); item != nullptr && item->data(Qt::UserRole).toString() == key)
            return r;
    return -1;
}

void fRepeatConfirm::formatGrid(QTableWidget* grid, int lessPixels) {
    QFont bold = grid->font();
    bold.setPointSize(10);
    bold.setBold(true);
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < 2; ++c)
            if (QTableWidgetItem* item = grid->item(r, c)) {
                item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                if (c == 0)
                    item->setFont(bold);
            }
    // Done after the bold font is set, because bold captions need more width.
    grid->resizeColumnToContents(0);
    // The value column gets the grid's width less a fixed amount: 337 pixels less 50 leaves 287.
    // The horizontal scroll bar is off, so what lies beyond the edge cannot be scrolled to.
    grid->setColumnWidth(1, std::max(0, grid->width() - lessPixels));
}

bool fRepeatConfirm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && !MouseInput::refused(watched, event)) {
        for (GridTable* grid : {m_VSkelto, m_VsReins})
            if (grid != nullptr && watched == grid->viewport()) {
                // The event's position is relative to the viewport, which is what rowAt expects;
                // it gives -1 below the last row, and such a press links nothing.
                const int row = grid->rowAt(int(static_cast<QMouseEvent*>(event)->position().y()));
                if (row >= 0)
                    linkRow(grid, row);
            }
    }
    // The press is not swallowed here, so the grid still selects the pressed row itself.
    return QDialog::eventFilter(watched, event);
}

void fRepeatConfirm::linkRow(QTableWidget* from, int row) {
    const QTableWidgetItem* item = from->item(row, 0);
    if (item == nullptr)
        return;
    const QString key = item->data(Qt::UserRole).toString();
    QTableWidget* other = from == m_VSkelto ? m_VsReins : m_VSkelto;
    // Some keys differ between the two grids: for a property, a press on 業者名 at the right looks
    // for 元付業者名 at the left.
    const QString partner = from == m_VSkelto ? incomingKey(key, AppearMode) : storedKey(key, AppearMode);
    const int r = findKey(other, partner);
    // A row without a partner leaves the other grid's selection as it is. Selecting from code
    // sends no mouse press, so the two grids do not set each other off.
    if (r >= 0) {
        other->setCurrentCell(r, 0);
        other->selectRow(r);
    }
}

// ---- navigation and closing ----

void fRepeatConfirm::navigate(int position) {
    // Also guards the clamp, whose upper limit would otherwise be 0, below its lower limit of 1.
    if (m_MatchNos.isEmpty())
        return;
    // Positions count from 1 and the list from 0: position 3 shows m_MatchNos[2].
    m_MatchIndex = std::clamp(position, 1, int(m_MatchNos.size()));
    ShowComparison(m_MatchNos[m_MatchIndex - 1]);
}

// Returns true when the user wants to stay, so callers must stop on true. Without changes it
// returns false and asks nothing.
bool fRepeatConfirm::ConfirmDiscardChanges() {
    if (!m_changed)
        return false;
    // The second button (No) is the default, so pressing Enter keeps the edits.
    const int answer = MsgBox::show(QStringLiteral("重複項目が変更されています。\r\n"
                                                   "このまま操作を続行すると変更した情報は失われます。\r\n\r\n"
                                                   "操作を中止する場合は「いいえ」をクリックしてください。"),
                                    MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                                    QStringLiteral("変更内容未登録"), this);
    return answer == MsgBox::vbNo;
}

// The question comes first, so a close that the user calls off hands nothing to the importer. Esc
// arrives here too, through reject.
bool fRepeatConfirm::pbClose_Click() {
    if (ConfirmDiscardChanges())
        return false;
    if (!m_settingsLayout)
        handBack();
    // Set before done, so that a close event on the way out is accepted without asking or handing
    // back a second time.
    m_closing = true;
    // A window that was laid out but not shown, as with a show hook, has no modal loop to end.
    if (isVisible())
        done(QDialog::Accepted);
    return true;
}

void fRepeatConfirm::handBack() {
    // An empty or unreadable number converts to 0, which gives the result "0" when no stored
    // record was shown.
    const long long shown = m_ShownNo.trimmed().toLongLong();
    // Set before the owner is looked at, so SubLoad's caller gets the number even when the
    // importing window is gone.
    m_ResultNo = QString::number(shown);
    QObject* owner = importer();
    if (owner == nullptr)
        return;
    const int bunrui = m_ShownBunrui.trimmed().toInt();
    // Each source takes different values: REINS the 分類 only, placement the record number, CSV the
    // 分類 and a switch set to 1. The casts go from QObject to an interface, and an owner that does
    // not implement it is passed over.
    if (Mode == kReins) {
        if (auto* host = dynamic_cast<IReinsRepeatHost*>(owner))
            host->setRepeatBukkenBunrui(bunrui);
    } else if (Mode == kPlacement) {
        if (auto* host = dynamic_cast<IPlacementImportHost*>(owner))
            host->setRepeatBukkenNo(shown);
    } else if (Mode == kCsv) {
        if (auto* host = dynamic_cast<ICsvImportHost*>(owner)) {
            host->setRepeatBukkenBunrui(bunrui);
            host->setRepeatBunruiSwitch(1);
        }
    }
}

void fRepeatConfirm::closeEvent(QCloseEvent* event) {
    // True once pbClose_Click has gone through; any other close request runs the same steps as the
    // button and is ignored when the user chooses to stay.
    if (m_closing) {
        event->accept();
        return;
    }
    if (!pbClose_Click())
        event->ignore();
    else
        event->accept();
}
