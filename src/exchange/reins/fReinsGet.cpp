/*
 * Builds and runs the window that sets up and starts a REINS import. Open creates it, copies the
 * request and calls Form_Load, which opens the database, restores settings and lays out the grid;
 * Form_Unload writes the settings back and emits Unloaded. Controls are made with an object name
 * and fetched again by that name. The source kind in force is ConfigSetting.ReinsArea, while
 * BaseReinsArea holds the one that is stored; a change of kind sets the first and then rebuilds
 * captions, grid columns and overwrite rules. The import itself is handed to IReinsImportRun.
 */
#include "exchange/reins/fReinsGet.h"
#include "ui/ChoiceView.h"
#include "platform/controls/ViewButtons.h"
#include "ui/WindowFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>
#include <utility>

#include "core/config/ConfigSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/input/cShadowTextBox.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/config/WindowPlacement.h"
#include "core/dialogs/cMsgBocEx.h"
#include "core/syslib/SysLib_input.h"
#include "core/syslib/SysLib_windows.h"
#include "exchange/reins/ReinsConvert.h"
#include "exchange/reins/IReinsImportParts.h"
#include "exchange/reins/ReinsColumns.h"
#include "exchange/reins/fReinsGetRequest.h"
#include "exchange/reins/fReinsSet.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbKeys.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Recordset.h"
#include "platform/ini/IniFile.h"
#include "platform/vb/VbError.h"
#include "property/evaluation/cEvaluation.h"
#include "ui/Twips.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/SelectAllToggle.h"

namespace {

const QString kArea = QStringLiteral("Area");
const QString kUnit = QStringLiteral("Unit");
const QString kShumoku = QStringLiteral("Shumoku");

// The object name is what ctl is later asked for, so a control renamed here must be renamed at its
// lookups too.
QPushButton* button(const QString& name, const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

QLabel* label(const QString& name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

// Option buttons of one group share a name and differ by index: opAddress with index 1 is named
// "opAddress(1)". ctl takes the two parts separately.
QRadioButton* option(const QString& name, int index, const QString& text, QWidget* parent) {
    auto* o = new QRadioButton(text, parent);
    o->setObjectName(name + u'(' + QString::number(index) + u')');
    return o;
}

VbTextBox* textBox(const QString& name, QWidget* parent, int widthPx = 0) {
    auto* t = new VbTextBox(name, parent);
    if (widthPx > 0)
        t->setFixedWidth(widthPx);
    return t;
}

// A whole number of a threshold box; 0 for an empty or unreadable box.
int boxNumber(const VbTextBox* box) {
    bool ok = false;
    // toInt also fails on text such as "12a" and on a number beyond int, so these are stored as 0
    // as well.
    const int v = box->text().trimmed().toInt(&ok);
    return ok ? v : 0;
}

} // namespace

fReinsGet::fReinsGet(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("fReinsGet"));
    // Closing must not delete the window: unloadWindow does that through deleteLater once the
    // settings have been dealt with.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QStringLiteral("レインズ取込"));
    buildLayout();
    connectControls();
    connectGrid();
}

fReinsGet::~fReinsGet() {
    // A window whose Form_Load failed has m_loaded still false, so its half-filled controls are
    // not written over the stored settings.
    if (m_loaded && !m_unloaded)
        Form_Unload();
}

void fReinsGet::registerWindow() {
    WindowRegistry::registerFactory<fReinsGetRequest>(
        [](const FeatureRequest&, const fReinsGetRequest& r) -> QWidget* { return Open(r); });
    // The overwrite settings window of the button "上書き設定", and the import run.
    fReinsSet::install();
    installImportRun();
}

fReinsGet* fReinsGet::Open(const fReinsGetRequest& request) {
    auto* w = new fReinsGet();
    w->EstMastWnd = request.EstMastWnd;
    w->BukkenNo = request.BukkenNo;
    w->SQLBuilder = request.SQLBuilder;
    try {
        w->Form_Load();
    } catch (const AppError& e) {
        showError(e, {.title = QStringLiteral("レインズ取込"), .procedure = QStringLiteral("fReinsGet.Form_Load")});
        delete w;
        return nullptr;
    }
    // Hidden after a successful load, so that a failure leaves the user with the window they came
    // from.
    if (request.EstMastWnd)
        request.EstMastWnd->hide();
    return w;
}

// ---- layout ----

void fReinsGet::buildLayout() {
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* main = new QVBoxLayout(central);
    // The result list and the close button keep a 24-pixel margin to the right and the
    // bottom edge; the grid fills the rest and meets the result list.
    const QMargins m = main->contentsMargins();
    main->setContentsMargins(m.left(), m.top(), 24, 24);
    auto* head = new QHBoxLayout();
    auto* band = new QVBoxLayout();
    head->addLayout(band, 1);

    auto* top = new QHBoxLayout();
    top->addWidget(label(QStringLiteral("LabReinsFile"), QStringLiteral("レインズファイル"), central));
    auto* file = textBox(QStringLiteral("TxFileNm"), central, 220);
    top->addWidget(file);
    top->addWidget(button(QStringLiteral("pbFileSel"), QStringLiteral(" 参照"), central));
    auto* count = label(QStringLiteral("TxReinsCnt"), QStringLiteral("12345件"), central);
    count->setMinimumWidth(70);
    // A QLabel has no click signal, so its mouse events are caught in eventFilter.
    count->installEventFilter(this);
    top->addWidget(count);
    top->addWidget(button(QStringLiteral("pbTorikomi"), QStringLiteral("取込設定"), central));
    top->addWidget(new VbCheckBox(QStringLiteral("chkNewReins"), QStringLiteral("新レインズIP型対応"), central));
    auto* newReins = new QGroupBox(central);
    newReins->setObjectName(QStringLiteral("frmNewReins"));
    auto* newLayout = new QHBoxLayout(newReins);
    newLayout->addWidget(option(QStringLiteral("opAddress"), 0, QStringLiteral("都道府県無"), newReins));
    newLayout->addWidget(option(QStringLiteral("opAddress"), 1, QStringLiteral("都道府県付"), newReins));
    newReins->hide();
    top->addWidget(newReins);
    top->addStretch(1);
    band->addLayout(top);

    auto* run = new QHBoxLayout();
    run->addWidget(button(QStringLiteral("pbSet"), QStringLiteral(" 重複処理設定"), central));
    run->addWidget(label(QStringLiteral("LabReinsRepeat"), QStringLiteral("レインズ重複処理"), central));
    auto* repeat = new VbComboBox(QStringLiteral("CobReinsJyufuku"), central);
    for (const char16_t* t : {u"全て読み飛ばし", u"全て上書", u"上書確認をする"})
        repeat->addItem(QString::fromUtf16(t));
    run->addWidget(repeat);
    run->addWidget(label(QStringLiteral("Label1"), QStringLiteral("類似物件重複処理"), central));
    auto* similar = new VbComboBox(QStringLiteral("CobRuijiJyufuku"), central);
    for (const char16_t* t : {u"全て読み飛ばし", u"全て新規登録", u"上書き、新規登録確認をする"})
        similar->addItem(QString::fromUtf16(t));
    run->addWidget(similar);
    run->addWidget(button(QStringLiteral("pbDataGet"), QStringLiteral("取込開始"), central));
    auto* all = button(QStringLiteral("ChkGet"), QStringLiteral("全件取込"), central);
    all->setCheckable(true);
    SelectAllToggle::show(*all, false, QStringLiteral("全件取込"), QStringLiteral("全件解除"));
    run->addWidget(all);
    run->addStretch(1);
    band->addLayout(run);
    auto* close = new QVBoxLayout();
    close->addWidget(button(QStringLiteral("pbBack"), QStringLiteral("閉じる"), central), 0, Qt::AlignRight);
    close->addWidget(button(QStringLiteral("pbLog"), QStringLiteral("ログ保存"), central), 0, Qt::AlignRight);
    close->addStretch(1);
    head->addLayout(close);
    main->addLayout(head);

    // The options frame, shown and hidden by pbTorikomi, floats over the right part of
    // the grid (placeOptionsFrame).
    auto* options = new QFrame(central);
    // The frame is in no layout of central, so its place and size come from placeOptionsFrame
    // alone.
    options->setObjectName(QStringLiteral("frTorikomi"));
    options->setFrameShape(QFrame::StyledPanel);
    auto* opt = new QVBoxLayout(options);
    opt->addWidget(new VbCheckBox(QStringLiteral("chkTorikomi"), QStringLiteral("部屋止登録時、成約済物件として取込む"), options));
    auto* set = new QGroupBox(QStringLiteral("【 新規登録時のみ 】"), options);
    set->setObjectName(QStringLiteral("frmSet"));
    auto* setRow = new QHBoxLayout(set);
    setRow->addWidget(new QLabel(QStringLiteral("仲介手数料"), set));
    setRow->addWidget(textBox(QStringLiteral("txTesuryo"), set, 50));
    setRow->addWidget(new QLabel(QStringLiteral("ヶ月"), set));
    setRow->addWidget(new VbCheckBox(QStringLiteral("chkInputWay"), QStringLiteral("メール公開で取込む"), set));
    opt->addWidget(set);
    auto* judge = new QHBoxLayout();
    judge->addWidget(new VbCheckBox(QStringLiteral("chkShumoku"), QStringLiteral("種目を自動的に判定する"), options));
    judge->addWidget(option(QStringLiteral("opMadoriMenseki"), 0, QStringLiteral("間取"), options));
    judge->addWidget(option(QStringLiteral("opMadoriMenseki"), 1, QStringLiteral("面積"), options));
    opt->addLayout(judge);
    // The two threshold lines: the floor-plan frame or the area frame (one at a time),
    // with the kind words of each line beside them for either frame.
    auto* thresholds = new QHBoxLayout();
    // Both frames stand in one column. A hidden widget takes no room in a layout, so whichever is
    // visible takes the same place beside the words.
    auto* frames = new QVBoxLayout();
    auto* madori = new QGroupBox(options);
    madori->setObjectName(QStringLiteral("frMadori"));
    auto* madoriRows = new QVBoxLayout(madori);
    for (const auto& [room, combo] : {std::pair{u"txtSingleRoom", u"CmbSingle"}, std::pair{u"txtFamilyRoom", u"CmbFamily"}}) {
        auto* line = new QHBoxLayout();
        line->addWidget(textBox(QString::fromUtf16(room), madori, 50));
        line->addWidget(new VbComboBox(QString::fromUtf16(combo), madori));
        madoriRows->addLayout(line);
    }
    frames->addWidget(madori);
    auto* menseki = new QGroupBox(options);
    menseki->setObjectName(QStringLiteral("frMenseki"));
    auto* mensekiRows = new QVBoxLayout(menseki);
    for (const char16_t* name : {u"txtSingleMenseki", u"txtFamilyMenseki"}) {
        auto* line = new QHBoxLayout();
        line->addWidget(textBox(QString::fromUtf16(name), menseki, 60));
        line->addWidget(new QLabel(QStringLiteral("㎡"), menseki));
        line->addStretch();
        mensekiRows->addLayout(line);
    }
    frames->addWidget(menseki);
    thresholds->addLayout(frames);
    auto* words = new QGridLayout();
    int wordRow = 0;
    // The words シングル and ファミリー are defaults: SetSyumokuLabels replaces them when 種目マスタ can be
    // read.
    for (const auto& [l1, t1, l2, t2] : {std::tuple{u"lblSingle1", u"以下を", u"lblSingle2", u"シングル"},
                                         std::tuple{u"lblFamily1", u"以上を", u"lblFamily2", u"ファミリー"}}) {
        words->addWidget(label(QString::fromUtf16(l1), QString::fromUtf16(t1), options), wordRow, 0);
        words->addWidget(label(QString::fromUtf16(l2), QString::fromUtf16(t2), options), wordRow, 1);
        ++wordRow;
    }
    thresholds->addLayout(words);
    thresholds->addStretch();
    opt->addLayout(thresholds);
    opt->addWidget(new VbCheckBox(QStringLiteral("chkStationMatch"), QStringLiteral("未登録駅でも取込む"), options));
    opt->addWidget(button(QStringLiteral("pbReinsSet"), QStringLiteral("上書き設定"), options));
    options->setAutoFillBackground(true);
    options->hide();

    auto* body = new QHBoxLayout();
    body->setSpacing(0);
    m_grid = new FlexGrid(QStringLiteral("VsReins"), central);
    m_grid->setSortPointer(true);
    m_grid->setAcceptDrops(true);
    // Drag and drop events of a scroll area go to its viewport, so the viewport must accept drops
    // and carry the filter that handles them.
    m_grid->viewport()->setAcceptDrops(true);
    m_grid->viewport()->installEventFilter(this);
    m_grid->viewport()->setMouseTracking(true);
    m_grid->setExplorerBar(FlexGrid::ExMove);
    m_grid->setAllowUserResizing(FlexGrid::ResizeBoth);
    m_grid->setAllowUserFreezing(true);
    m_grid->setBackColorAlternate(NormalRowColor(2));
    m_list = new ChoiceList(central);
    m_list->setObjectName(QStringLiteral("LvwKekka"));
    ViewButtons::setListView(m_list);
    m_list->setFixedWidth(260);
    body->addWidget(m_grid, 1);
    body->addWidget(m_list);
    main->addLayout(body, 1);
    m_grid->installEventFilter(this);   // its moves and resizes carry the options frame along

    // The kind editor floats over the 種別 cell it edits.
    m_kindEditor = new VbComboBox(QStringLiteral("cmbSyubetu"), m_grid->viewport());
    // As a child of the viewport, the editor uses the cells' own coordinates and is clipped with
    // them.
    m_kindEditor->hide();

    m_shadow = new cShadowTextBox(this);
    m_shadow->setSourceTextBox(file);

    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("popAlign"));
    // The pair of null pointers makes a separator and is tested before fromUtf16 reads the name.
    // The object names are the key by which an action is found again.
    const std::pair<const char16_t*, const char16_t*> items[] = {
        {u"popAlign_Left", u"左寄せ"},          {u"popAlign_Center", u"中央寄せ"},
        {u"popAlign_Right", u"右寄せ"},         {u"popAlign_General", u"自動"},
        {nullptr, nullptr},                     {u"popAlign_Frozen", u"固定列にする"},
        {u"popAlign_AutoSize", u"列幅を最適化"}, {u"popAlign_AllAutoSize", u"全ての列幅を最適化"}};
    for (const auto& [name, text] : items) {
        if (!name) {
            menu->addSeparator();
            continue;
        }
        QAction* a = menu->addAction(QString::fromUtf16(text));
        a->setObjectName(QString::fromUtf16(name));
    }
    // findChild answers null for an unknown name and its result is used at once, so these four
    // must stay spelled as in the table above.
    for (const char16_t* name : {u"popAlign_Left", u"popAlign_Center", u"popAlign_Right", u"popAlign_General"})
        findChild<QAction*>(QString::fromUtf16(name))->setCheckable(true);
    WindowFrame::setLeastOuterSize(this, 1000, 700);  // the window with its frame
    resize(1000, 700);
}

void fReinsGet::connectControls() {
    connect(ctl<QPushButton>(QStringLiteral("pbFileSel")), &QPushButton::clicked, this, [this] { pbFileSel_Click(); });
    // KeyPress hands over the key by reference; a handler that sets it to 0 swallows the key, as
    // the threshold boxes below do.
    connect(ctl<VbTextBox>(QStringLiteral("TxFileNm")), &VbTextBox::KeyPress, this,
            [this](int& key) { TxFileNm_KeyPress(key); });
    connect(ctl<QPushButton>(QStringLiteral("pbTorikomi")), &QPushButton::clicked, this, [this] {
        auto* frame = ctl<QWidget>(QStringLiteral("frTorikomi"));
        // Shown first, placed second: placeOptionsFrame returns at once while the frame is hidden.
        frame->setVisible(!frame->isVisible());
        placeOptionsFrame();
    });
    connect(ctl<VbCheckBox>(QStringLiteral("chkNewReins")), &VbCheckBox::Click, this, [this] { chkNewReins_Click(); });
    connect(ctl<VbCheckBox>(QStringLiteral("chkTorikomi")), &VbCheckBox::Click, this, [this] { chkTorikomi_Click(); });
    connect(ctl<VbCheckBox>(QStringLiteral("chkStationMatch")), &VbCheckBox::Click, this, [this] {
        // Kept in two places: the member that SaveImportSettings stores, and the shared
        // ConfigSetting.
        EkiCheck = ctl<VbCheckBox>(QStringLiteral("chkStationMatch"))->value() != 0 ? 1 : 0;
        ConfigSetting.EkiCheck = std::int16_t(EkiCheck);
    });
    connect(ctl<VbCheckBox>(QStringLiteral("chkShumoku")), &VbCheckBox::Click, this, [this] {
        Shumoku = ctl<VbCheckBox>(QStringLiteral("chkShumoku"))->value() != 0 ? 1 : 0;
        ShowSingleFamily();
    });
    // A switch from one option to the other fires toggled twice, once for the button going off,
    // which is ignored. Option 0 (間取) stores 1 in MadoriMenseki and option 1 (面積) stores 0, the
    // reverse of the index.
    for (int i = 0; i < 2; ++i)
        connect(ctl<QRadioButton>(QStringLiteral("opMadoriMenseki"), i), &QRadioButton::toggled, this, [this, i](bool on) {
            if (!on)
                return;
            ctl<QWidget>(QStringLiteral("frMadori"))->setVisible(i == 0);
            ctl<QWidget>(QStringLiteral("frMenseki"))->setVisible(i == 1);
            MadoriMenseki = i == 0 ? 1 : 0;
        });
    // Threshold boxes: Backspace, Tab and Enter pass; up to four digits.
    for (const char16_t* name : {u"txtSingleRoom", u"txtFamilyRoom", u"txtSingleMenseki", u"txtFamilyMenseki"}) {
        auto* box = ctl<VbTextBox>(QString::fromUtf16(name));
        connect(box, &VbTextBox::KeyPress, this, [box](int& key) {
            if (key == VbKeys::AsciiBack || key == 9 || key == VbKeys::AsciiReturn)
                return;
            // The length is that of the text before the key: with three digits a fourth is still
            // let in, with four the next is dropped.
            if (key >= '0' && key <= '9' && box->text().size() < 4)
                return;
            key = 0;
        });
    }
    connect(ctl<QPushButton>(QStringLiteral("pbReinsSet")), &QPushButton::clicked, this, [this] {
        ctl<QWidget>(QStringLiteral("frTorikomi"))->hide();
        // instance() may be null, in which case the click just rereads the rules. Reading them
        // again after the dialog picks up what was changed there.
        if (IReinsOverwriteSettings* s = IReinsOverwriteSettings::instance())
            s->ShowModal(this, ReinsArea());
        ReadOverwriteRules();
    });
    connect(ctl<QPushButton>(QStringLiteral("pbSet")), &QPushButton::clicked, this, [this] {
        ctl<QWidget>(QStringLiteral("frTorikomi"))->hide();
        if (IReinsRepeatSettings* s = IReinsRepeatSettings::instance())
            s->ShowSettings(this, ReinsArea());
    });
    connect(ctl<QPushButton>(QStringLiteral("pbDataGet")), &QPushButton::clicked, this, [this] {
        if (IReinsImportRun* r = IReinsImportRun::instance()) {
            // Every run starts with the rules as the table holds them now.
            try {
                // A failure must stop the run: ReadOverwriteRules empties an entry before it
                // queries, and IsOverwritable takes an empty entry as permission to overwrite
                // every field.
                ReadOverwriteRules();
            } catch (const AppError& e) {
                showError(e, errorReportBox(QStringLiteral("fReinsGet.DataGet")));
                return;
            }
            r->DataGet(*this);
        }
    });
    connect(ctl<QPushButton>(QStringLiteral("ChkGet")), &QPushButton::clicked, this, [this](bool down) { ChkGet_Click(down); });
    connect(ctl<VbTextBox>(QStringLiteral("txTesuryo")), &VbTextBox::KeyPress, this, [this](int& key) { txTesuryo_KeyPress(key); });
    connect(ctl<QPushButton>(QStringLiteral("pbLog")), &QPushButton::clicked, this, [this] { pbLog_Click(); });
    connect(ctl<QPushButton>(QStringLiteral("pbBack")), &QPushButton::clicked, this, [this] { pbBack_Click(); });
    connect(static_cast<ChoiceList*>(m_list), &ChoiceList::itemChosen, this, [this](QListWidgetItem* item) { LvwKekka_ItemClick(m_list->row(item)); });
    connect(m_kindEditor, &VbComboBox::LostFocus, this, [this] { cmbSyubetu_LostFocus(); });
}

// ---- load and unload ----

void fReinsGet::Form_Load() {
    SysLib::RestoreWindowPos(this, kWindowEntry, 1000, 700);
    // The open connection is needed below: ReadOverwriteRules returns without reading while m_db
    // is closed.
    mShellKt::OpenMainDatabase(m_db);
    m_kindEditor->clear();
    m_kindEditor->addItem(QStringLiteral("居住用"));
    m_kindEditor->addItem(QStringLiteral("事業用"));
    m_kindEditor->setListIndex(0);
    SetSyumokuLabels();
    // Must precede LoadWindowSettings, which picks combo entries by stored index and falls back to
    // 0 for an index the list does not hold.
    FillMadoriCombos();
    // A kind read from a hand-edited file outside 0-4 starts from 0: kind 5 is in force
    // only while chkNewReins is checked.
    int kind = ConfigSetting.ReinsArea;
    if (kind < 0 || kind > 4)
        kind = 0;
    ConfigSetting.ReinsArea = std::int16_t(kind);
    // Set before LoadWindowSettings, because unchecking chkNewReins goes back to this kind and
    // Form_Unload stores it.
    BaseReinsArea = kind;
    setWindowTitle(KindCaption(kind));
    ctl<QWidget>(QStringLiteral("pbReinsSet"))->setVisible(kind > 1);
    m_shadow->setShadowText((kind == 3 ? QStringLiteral("ふれんず") : QStringLiteral("レインズ")) + QStringLiteral("ファイル"));
    MsgBoxEx = std::make_unique<cMsgBocEx>();
    LoadWindowSettings();
    ShowSingleFamily();
    Evaluation = std::make_unique<cEvaluation>();
    // Called whatever loading did: if a stored UseNewReins has already switched ReinsArea() to 5,
    // the columns and the rules are simply built for 5 again.
    SetGridColumns();
    ReadOverwriteRules();
    ctl<VbComboBox>(QStringLiteral("CobReinsJyufuku"))->setListIndex(0);
    ctl<VbComboBox>(QStringLiteral("CobRuijiJyufuku"))->setListIndex(0);
    // From here on, destroying the window saves its settings, so this waits until the controls
    // hold their loaded values.
    m_loaded = true;
    show();
    ctl<QWidget>(QStringLiteral("pbFileSel"))->setFocus();
}

void fReinsGet::SetSyumokuLabels() {
    // Uses a connection of its own and handles its own errors: when the table cannot be read, a
    // message appears and loading goes on with the default words.
    ldb::Database db;
    ldb::Recordset rs;
    try {
        mShellKt::OpenMainDatabase(db);
        // The table keeps its kinds in ID order (0, 1 residential, 2, 3 business).
        rs = db.openRecordset(QStringLiteral("SELECT * FROM 種目マスタ ORDER BY ID"), ldb::RecordsetKind::Snapshot);
        for (const char16_t* name : {u"lblSingle2", u"lblFamily2"}) {
            if (rs.eof())
                break;
            ctl<QLabel>(QString::fromUtf16(name))->setText(rs[u"名称"].text());
            rs.moveNext();
        }
    } catch (const AppError& e) {
        const ErrorInfo info = errorInfo(e);
        MsgBox::show(QStringLiteral("エラー番号 ：") + QString::number(info.number) + u'\r' + QStringLiteral("エラー情報 ：")
                         + info.description + u'\r',
                     MsgBox::vbCritical | MsgBox::vbOKOnly, QStringLiteral("間取データ取得エラー"), this);
    }
    mShellKt::CloseObjects(rs, db);
}

void fReinsGet::FillMadoriCombos() {
    auto* single = ctl<VbComboBox>(QStringLiteral("CmbSingle"));
    auto* family = ctl<VbComboBox>(QStringLiteral("CmbFamily"));
    single->clear();
    family->clear();
    ldb::Database db;
    ldb::Recordset rs;
    try {
        mShellKt::OpenMainDatabase(db);
        // The sort order fixes the list index of a plan, and the settings store that index, not
        // the plan's name; a changed order or a new plan in the middle makes a stored choice point
        // to another plan.
        rs = db.openRecordset(QStringLiteral("SELECT * FROM B_間取マスタ ORDER BY 間取番号, 表示順 ASC"), ldb::RecordsetKind::Snapshot);
        // The blank first entry allows a choice of no plan and puts the first plan at index 1. An
        // empty table leaves both lists empty.
        if (!rs.eof()) {
            single->addItem(QString());
            family->addItem(QString());
        }
        for (; !rs.eof(); rs.moveNext()) {
            const QString plan = rs[u"間取"].text();
            single->addItem(plan);
            family->addItem(plan);
        }
    } catch (const AppError& e) {
        const ErrorInfo info = errorInfo(e);
        MsgBox::show(QStringLiteral("エラー番号 ：") + QString::number(info.number) + u'\r' + QStringLiteral("エラー情報 ：")
                         + info.description + u'\r',
                     MsgBox::vbCritical | MsgBox::vbOKOnly, QStringLiteral("間取コンボ作成エラー"), this);
    }
    // Reached after success and after a database error alike, so the recordset and connection are
    // released on both paths.
    mShellKt::CloseObjects(rs, db);
}

void fReinsGet::Form_Unload() {
    // unloadWindow and the destructor both come here; the flag lets the work run once, and it is
    // set before anything that could lead back in, such as a message box.
    if (m_unloaded)
        return;
    m_unloaded = true;
    // A maximised or minimised window keeps its normal rectangle and stores its state.
    SysLib::SaveWindowPos(this, kWindowEntry);
    try {
        // The fee, rooms, areas and options typed here are what the next import reads.
        const bool imported = SaveImportSettings();
        // SaveAreaSettings stands on the left so that it runs even when the import settings could
        // not be written; the other way round, && would skip it.
        IniFile::requireWritten(SaveAreaSettings() && imported, QStringLiteral("fReinsGet.Form_Unload"));
    } catch (const AppError& e) {
        // The error is shown but not passed on, so the objects and the database below are released
        // in this case too.
        showError(e, {.title = QStringLiteral("レインズ取込"), .procedure = QStringLiteral("fReinsGet.Form_Unload")});
    }
    Evaluation.reset();
    MsgBoxEx.reset();
    mShellKt::CloseObjects(BukkenRs, m_db);
    emit Unloaded();
}

void fReinsGet::unloadWindow() {
    Form_Unload();
    hide();
    // deleteLater waits for the event loop, so a click handler of this window that led here can
    // still return; the destructor then finds m_unloaded set and does not save again.
    deleteLater();
}

void fReinsGet::closeEvent(QCloseEvent* e) {
    // The close box runs the steps of pbBack; pbBack itself unloads the window.
    if (m_closing || m_unloaded) {
        // Already on the way out: the event is let through, or pbBack_Click would run a second
        // time.
        e->accept();
        return;
    }
    // Refusing the event keeps Qt from closing the window by itself; the rest is left to
    // pbBack_Click.
    e->ignore();
    pbBack_Click();
}

// The options frame at its size, its top and right edge a little inside the grid's.
void fReinsGet::placeOptionsFrame() {
    auto* frame = ctl<QWidget>(QStringLiteral("frTorikomi"));
    if (frame->isHidden())
        return;
    // The content grows and shrinks with the chosen options, so the frame is fitted anew before
    // its width is used below.
    frame->adjustSize();
    const QRect grid = m_grid->geometry();
    // With the grid from 9 to 700 and a frame 300 wide, the frame starts at 380. In a grid too
    // narrow for it, max holds it at the grid's left edge.
    frame->move(std::max(grid.left(), grid.right() - frame->width() - 20), grid.top() + 20);
    frame->raise();
}

bool fReinsGet::eventFilter(QObject* watched, QEvent* e) {
    if (watched == m_grid && (e->type() == QEvent::Resize || e->type() == QEvent::Move))
        placeOptionsFrame();
    if (watched == ctl<QObject>(QStringLiteral("TxReinsCnt"))) {
        // A click: the left button pressed and released on the label.
        if (m_countClicks.isClick(watched, e))
            TxReinsCnt_Click();
        // Returning true keeps the event from the label; an event for which MouseInput::refused
        // answers true is passed on instead.
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick
            || e->type() == QEvent::MouseButtonRelease)
            return !MouseInput::refused(watched, e);
    }
    // The count label's filter is installed before the grid is made, so events can arrive with no
    // grid yet; hence the null test.
    if (m_grid && watched == m_grid->viewport()) {
        switch (e->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop: {
            // Over the list the files are only checked; dropped, they are also read.
            auto* d = static_cast<QDropEvent*>(e);
            // Starts as a refusal; the drag is accepted only if CheckDroppedFile changes it.
            Qt::DropAction effect = Qt::IgnoreAction;
            CheckDroppedFile(d->mimeData(), effect, e->type() == QEvent::Drop);
            if (effect == Qt::IgnoreAction) {
                d->ignore();
            } else {
                d->setDropAction(effect);
                d->accept();
            }
            // Ends the event here, so the grid's own drag handling does not see it.
            return true;
        }
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

// ---- settings ----

void fReinsGet::LoadWindowSettings() {
    const SettingsFile dat(SettingsPaths::sysDatFile());
    ctl<VbTextBox>(QStringLiteral("txTesuryo"))->setText(dat.readText(kUnit, QStringLiteral("ReinsPay"), QStringLiteral("1")));
    ctl<VbCheckBox>(QStringLiteral("chkInputWay"))->setValue(dat.readInteger(kUnit, QStringLiteral("InputWay"), 0) != 0 ? 1 : 0);
    // Any stored number but 0 becomes 1, which keeps the index within the two option buttons.
    const int address = dat.readInteger(kUnit, QStringLiteral("ReadAddress"), 0) != 0 ? 1 : 0;
    ctl<QRadioButton>(QStringLiteral("opAddress"), address)->setChecked(true);
    LastReinsFolder = dat.readText(QStringLiteral("ReinsFolder"), QStringLiteral("ReFld"));
    const SettingsFile cfg(SettingsPaths::sysCfgFile());
    SaveTouAuto = cfg.readInteger(QStringLiteral("Option"), QStringLiteral("SaveTouAuto"), 1);
    MethodSaveTouAuto = cfg.readInteger(QStringLiteral("Option"), QStringLiteral("MethodSaveTouAuto"), 0);
    LoadImportSettings();
}

void fReinsGet::LoadImportSettings() {
    const SettingsFile cfg(SettingsPaths::sysCfgFile());
    // Checking the box runs the switch to kind 5.
    ctl<VbCheckBox>(QStringLiteral("chkNewReins"))->setValue(cfg.readInteger(kArea, QStringLiteral("UseNewReins"), 0) != 0 ? 1 : 0);
    // Forced to 0 or 1, so that the member, the check box and ConfigSetting agree whatever number
    // the file holds.
    EkiCheck = cfg.readInteger(kArea, QStringLiteral("EkiCheck"), 0) != 0 ? 1 : 0;
    ConfigSetting.EkiCheck = std::int16_t(EkiCheck);
    ctl<VbCheckBox>(QStringLiteral("chkStationMatch"))->setValue(EkiCheck);
    Shumoku = cfg.readInteger(kShumoku, QStringLiteral("Shumoku"), 0) != 0 ? 1 : 0;
    ctl<VbCheckBox>(QStringLiteral("chkShumoku"))->setValue(Shumoku);
    // A stored 1 means by floor plan, which is option 0, and a stored 0 means by area, which is
    // option 1.
    const bool byPlan = cfg.readInteger(kShumoku, QStringLiteral("MadoriMenseki"), 0) != 0;
    ctl<QRadioButton>(QStringLiteral("opMadoriMenseki"), byPlan ? 0 : 1)->setChecked(true);
    // Set directly as well, since setChecked on a button that is already checked emits no toggled
    // signal and the handler would not run.
    MadoriMenseki = byPlan ? 1 : 0;
    ctl<QWidget>(QStringLiteral("frMadori"))->setVisible(byPlan);
    ctl<QWidget>(QStringLiteral("frMenseki"))->setVisible(!byPlan);
    auto position = [&](const char16_t* combo, const char* key) {
        auto* c = ctl<VbComboBox>(QString::fromUtf16(combo));
        const int i = cfg.readInteger(kShumoku, QLatin1String(key), 0);
        // An index the list does not reach falls back to 0: a stored 12 in a list of 10 entries
        // selects the first.
        c->setListIndex(i >= 0 && i < c->listCount() ? i : 0);
    };
    position(u"CmbSingle", "SingleMadori");
    position(u"CmbFamily", "FamilyMadori");
    for (const auto& [box, key] : {std::pair{u"txtSingleRoom", "SingleRoom"}, std::pair{u"txtFamilyRoom", "FamilyRoom"},
                                   std::pair{u"txtSingleMenseki", "SingleMenseki"},
                                   std::pair{u"txtFamilyMenseki", "FamilyMenseki"}}) {
        const int v = cfg.readInteger(kShumoku, QLatin1String(key), 0);
        // 0 is shown as an empty box, and boxNumber reads an empty box back as 0, so the value
        // survives a load and a save unchanged.
        ctl<VbTextBox>(QString::fromUtf16(box))->setText(v == 0 ? QString() : QString::number(v));
    }
    RoomStopAsSold = cfg.readInteger(kArea, QStringLiteral("UpdateModeCheck"), 0) != 0;
    {
        // The signal is blocked so that loading the box does not run chkTorikomi_Click as if the
        // user had clicked; RoomStopAsSold is already set above.
        QSignalBlocker block(ctl<VbCheckBox>(QStringLiteral("chkTorikomi")));
        ctl<VbCheckBox>(QStringLiteral("chkTorikomi"))->setValue(RoomStopAsSold ? 1 : 0);
    }
}

bool fReinsGet::SaveImportSettings() {
    // One write per section of each file.
    const SettingsFile dat(SettingsPaths::sysDatFile());
    // Collects entries for both settings files; they are applied together at the end, and that one
    // result is the method's answer.
    PendingIniWrites keys;
    dat.queue(keys, kUnit, QStringLiteral("ReinsPay"), ctl<VbTextBox>(QStringLiteral("txTesuryo"))->text());
    dat.queueNumber(keys, kUnit, QStringLiteral("InputWay"), ctl<VbCheckBox>(QStringLiteral("chkInputWay"))->value() != 0 ? 1 : 0);
    dat.queue(keys, kUnit, QStringLiteral("ReadAddress"),
              ctl<QRadioButton>(QStringLiteral("opAddress"), 0)->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
    // The folder last used is remembered quietly.
    PendingIniWrites folder;
    dat.queue(folder, QStringLiteral("ReinsFolder"), QStringLiteral("ReFld"), LastReinsFolder);
    // Applied in a batch of its own with the result dropped, so a failure here does not make the
    // save count as failed.
    folder.apply();
    const SettingsFile cfg(SettingsPaths::sysCfgFile());
    const auto number = [&](const QString& section, const QString& key, long long value) {
        cfg.queueNumber(keys, section, key, value);
    };
    number(kArea, QStringLiteral("EkiCheck"), EkiCheck);
    number(kShumoku, QStringLiteral("Shumoku"), Shumoku);
    number(kShumoku, QStringLiteral("MadoriMenseki"), MadoriMenseki);
    number(kShumoku, QStringLiteral("SingleMadori"), ctl<VbComboBox>(QStringLiteral("CmbSingle"))->listIndex());
    number(kShumoku, QStringLiteral("SingleRoom"), boxNumber(ctl<VbTextBox>(QStringLiteral("txtSingleRoom"))));
    number(kShumoku, QStringLiteral("FamilyMadori"), ctl<VbComboBox>(QStringLiteral("CmbFamily"))->listIndex());
    number(kShumoku, QStringLiteral("FamilyRoom"), boxNumber(ctl<VbTextBox>(QStringLiteral("txtFamilyRoom"))));
    number(kShumoku, QStringLiteral("SingleMenseki"), boxNumber(ctl<VbTextBox>(QStringLiteral("txtSingleMenseki"))));
    number(kShumoku, QStringLiteral("FamilyMenseki"), boxNumber(ctl<VbTextBox>(QStringLiteral("txtFamilyMenseki"))));
    number(kArea, QStringLiteral("UpdateModeCheck"), RoomStopAsSold ? 1 : 0);
    return keys.apply();
}

bool fReinsGet::SaveAreaSettings() {
    const SettingsFile cfg(SettingsPaths::sysCfgFile());
    bool ok = cfg.writeNumber(kArea, QStringLiteral("UseNewReins"), ctl<VbCheckBox>(QStringLiteral("chkNewReins"))->value() != 0 ? 1 : 0);
    // The write stands before && ok so that it runs even if the first one failed.
    ok = cfg.writeNumber(kArea, QStringLiteral("ReinsArea"), BaseReinsArea) && ok;
    // Kind 5 is not stored as an area. With base kind 2 and the box checked, the file gets
    // UseNewReins 1 and ReinsArea 2, and the next load starts at 2 and switches to 5 through the
    // box. ConfigSetting leaves 5 as well.
    ConfigSetting.ReinsArea = std::int16_t(BaseReinsArea);
    return ok;
}

void fReinsGet::ShowSingleFamily() {
    const bool on = Shumoku != 0;
    for (int i = 0; i < 2; ++i)
        ctl<QWidget>(QStringLiteral("opMadoriMenseki"), i)->setVisible(on);
    for (const char16_t* name : {u"lblSingle1", u"lblSingle2", u"lblFamily1", u"lblFamily2"})
        ctl<QWidget>(QString::fromUtf16(name))->setVisible(on);
    // The frame chosen by MadoriMenseki shows only while the automatic kind check is on; with
    // Shumoku 0 both are hidden, and the choice itself is kept.
    ctl<QWidget>(QStringLiteral("frMadori"))->setVisible(on && MadoriMenseki != 0);
    ctl<QWidget>(QStringLiteral("frMenseki"))->setVisible(on && MadoriMenseki == 0);
}

// ---- source kinds ----

int fReinsGet::ReinsArea() { return ConfigSetting.ReinsArea; }

QString fReinsGet::SourceWord() { return ReinsArea() == 3 ? QStringLiteral("ふれんず") : QStringLiteral("レインズ"); }

QString fReinsGet::KindCaption(int kind) {
    switch (kind) {
    case 0: return QStringLiteral("東日本レインズ取込");
    case 1: return QStringLiteral("中部レインズ取込");
    case 2: return QStringLiteral("近畿レインズ取込");
    case 3: return QStringLiteral("ふれんず取込");
    case 4: return QStringLiteral("西日本レインズ取込");
    case 5: return QStringLiteral("新レインズ取込");
    default: return QStringLiteral("レインズ取込");
    }
}

QString fReinsGet::FileLabel(int kind) {
    return kind == 3 ? QStringLiteral("ふれんずファイル") : QStringLiteral("レインズファイル");
}

QString fReinsGet::RepeatLabel(int kind) {
    return kind == 3 ? QStringLiteral("ふれんず重複") : QStringLiteral("レインズ重複");
}

QString fReinsGet::FileFilter(int kind) {
    // The text alternates names and patterns divided by bars. Kinds 0 to 2 list all files first
    // and also offer *.re1; the others start with *.csv.
    if (kind < 3)
        return QStringLiteral("すべてのファイル (*.*)|*.*|") + QStringLiteral("テキスト ファイル (*.txt; *.csv)|*.txt; *.csv|")
               + QStringLiteral("ビューワ ファイル (*.re1)|*.re1|");
    return QStringLiteral("csvファイル (*.csv)|*.csv|") + QStringLiteral("テキスト ファイル (*.txt)|*.txt|")
           + QStringLiteral("すべてのファイル (*.*)|*.*|");
}

void fReinsGet::applyKindTexts(int kind) {
    setWindowTitle(KindCaption(kind));
    ctl<QLabel>(QStringLiteral("LabReinsFile"))->setText(FileLabel(kind));
    ctl<QLabel>(QStringLiteral("LabReinsRepeat"))->setText(RepeatLabel(kind));
}

void fReinsGet::afterKindChange() {
    // ReinsArea() must already hold the new kind, because the columns, the button and the rules
    // are all chosen through it. SetGridColumns also drops the rows in the grid, whose columns
    // belonged to the old kind.
    SetGridColumns();
    ctl<QWidget>(QStringLiteral("pbReinsSet"))->setVisible(ReinsArea() > 1);
    ReadOverwriteRules();
}

void fReinsGet::chkNewReins_Click() {
    const bool on = ctl<VbCheckBox>(QStringLiteral("chkNewReins"))->value() != 0;
    ctl<QWidget>(QStringLiteral("frmNewReins"))->setVisible(on);
    if (on) {
        ConfigSetting.ReinsArea = 5;
        applyKindTexts(5);
    } else {
        // BaseReinsArea was left alone while 5 was in force, so this returns to the kind chosen
        // before.
        ConfigSetting.ReinsArea = std::int16_t(BaseReinsArea);
        applyKindTexts(BaseReinsArea);
    }
    afterKindChange();
}

void fReinsGet::TxReinsCnt_Click() {
    // Ctrl and a click on the count steps through kinds 0 to 4; a plain click does nothing.
    if (!SysLib::IsCtrlKeyDown())
        return;
    auto* box = ctl<VbCheckBox>(QStringLiteral("chkNewReins"));
    // Without this step the sum would start from 5 and land on 0. With base kind 2, the box going
    // off sets ReinsArea() back to 2 and the next kind is 3.
    if (box->value() != 0)
        box->setValue(0); // runs the switch back to BaseReinsArea
    int kind = ReinsArea() + 1;
    if (kind > 4)
        kind = 0;
    ConfigSetting.ReinsArea = std::int16_t(kind);
    BaseReinsArea = kind;
    applyKindTexts(kind);
    afterKindChange();
}

// ---- grid columns ----

void fReinsGet::SetGridColumns() {
    ctl<QWidget>(QStringLiteral("pbFileSel"))->setProperty("Tag", QString());
    const int kind = ReinsArea();
    const std::vector<ReinsColumns::Column> set = ReinsColumns::columnSet(kind, ConfigSetting.TrainNm, ConfigSetting.StationNm);
    // The editor and the two remembered rows refer to grid rows that are about to vanish, so they
    // are reset first.
    m_kindEditor->hide();
    m_kindEditorRow = -1;
    MarkStartRow = -1;
    // The former state is kept and put back at both exits, so a caller that had already turned
    // drawing off is not overruled.
    const int redraw = m_grid->Redraw();
    m_grid->setRedraw(0);
    m_grid->setColHidden(-1, false);
    m_grid->setFrozenCols(0);
    ClearList();
    if (set.empty()) {
        m_grid->setRedraw(redraw);
        return;
    }
    // Columns made anew: nothing of an earlier layout (positions, alignments) stays.
    m_grid->setCols(1);
    m_grid->setCols(int(set.size()));
    m_grid->setRowHeight(0, kind == 5 ? 300 : 225);
    m_grid->setRowHeight(-1, 300);
    for (int c = 0; c < int(set.size()); ++c) {
        AddGridColumn(c, set[c].widthPx, set[c].caption, set[c].key, false);
        m_grid->setColAlignment(c, 9);
        if (set[c].hidden)
            m_grid->setColHidden(c, true);
    }
    m_grid->setRedraw(redraw);
}

void fReinsGet::AddGridColumn(int col, int widthPx, const QString& caption, const QString& key, bool noKey) {
    m_grid->setTextMatrix(0, col, caption);
    // Without a key of its own a column goes by its caption, so code that finds such a column by
    // key depends on the caption text.
    m_grid->setColKey(col, noKey ? QString() : (key.isEmpty() ? caption : key));
    m_grid->setColWidth(col, widthPx * TwipsPerPixel);
}

void fReinsGet::ClearList() {
    ctl<QLabel>(QStringLiteral("TxReinsCnt"))->setText(QStringLiteral("0件"));
    m_grid->setRows(1);
}

// ---- overwrite rules ----

void fReinsGet::ReadOverwriteRules() {
    if (!m_db.isOpen())
        return;
    // Twelve lists, four overwrite modes by three kinds, are replaced from the table for the
    // source kind now in force. Modes count from 1, so they are shifted down by one for the index,
    // while kinds start at 0.
    for (int mode = 1; mode <= 4; ++mode) {
        for (int kind = 0; kind <= 2; ++kind) {
            QString& names = m_overwrite[std::size_t(mode - 1)][std::size_t(kind)];
            names.clear();
            ldb::Recordset rs = m_db.openRecordset(
                QStringLiteral("SELECT * FROM レインズ上書きマスタ WHERE レインズID=? AND 上書きID=? AND 種別=?"),
                ldb::RecordsetKind::Snapshot, 0, {ReinsArea(), mode, kind});
            QStringList list;
            for (; !rs.eof(); rs.moveNext())
                list << rs[u"名称"].value().toString();
            rs.close();
            // IsOverwritable splits at the same character, so a field name must not contain a
            // slash itself.
            names = list.join(u'/');
        }
    }
}

bool fReinsGet::IsOverwritable(const QString& fieldName, int updateMode, int kind) const {
    if (updateMode == 0)
        return true;
    // Keeps the indexes below within 4 by 3; a mode or kind outside them places no restriction.
    if (updateMode < 1 || updateMode > 4 || kind < 0 || kind > 2)
        return true;
    const QString& names = m_overwrite[std::size_t(updateMode - 1)][std::size_t(kind)];
    // No names set for this mode and kind means no restriction, not that nothing may be
    // overwritten.
    if (names.isEmpty())
        return true;
    // Whole names are compared. With the list 賃料/敷金, 賃料 is allowed, while 賃 and 礼金 are not.
    return names.split(u'/').contains(fieldName);
}
