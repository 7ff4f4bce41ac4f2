/*
 * Modal dialog that picks which list columns are shown and in what order, per property kind and
 * for two class settings. Open creates a cGridManager, and LoadGroup copies the columns of one
 * group into list rows. Ticks, presets and moves change the rows and are carried back into the
 * group's columns, where Action 1 marks a change. pressOK saves the manager's groups, not the
 * list, and done drops them. m_listKey names the group the rows belong to; StoreChecks writes
 * nothing when it differs from the group asked for.
 */
#include "ui/grid/dColumnChooser.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <algorithm>

#include "platform/controls/VbComboBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cGridManager.h"
#include "ui/WindowFrame.h"

// Shared by all instances and kept when the dialog closes, so a repeated search goes on behind the
// last hit even in a later opening.
int dColumnChooser::s_lastFind = 0;

namespace {

const QString kCaption = QStringLiteral("表示列選択");
const QString kRefused = QStringLiteral("取り消し");
// Grid colours carry red in the lowest byte and blue in the third, the reverse of the usual RGB
// notation, so 0x00FF0000 is blue.
constexpr int kYellow = 0x0000FFFF;
// System colours have the top bit set and do not fit a positive int, hence the cast.
constexpr int kButtonFace = int(0x8000000F);
constexpr int kWindowBackground = int(0x80000005);
constexpr int kBlue = 0x00FF0000;
const QColor kLightGreen(0xC0, 0xFF, 0xC0);

// Whole pixels, with the rest cut off: 6015 twips at 15 per pixel give 401. The qMax keeps a scale
// of zero from dividing.
int px(int twips) { return twips / qMax<int>(1, TwipsPerPixel); }

// With width or height left out the widget takes its preferred size at that position; a given
// width is still applied and the height kept.
void place(QWidget* w, int left, int top, int width = -1, int height = -1) {
    if (width < 0 || height < 0) {
        w->adjustSize();
        w->move(px(left), px(top));
        if (width >= 0)
            w->resize(px(width), w->height());
        return;
    }
    w->setGeometry(px(left), px(top), px(width), px(height));
}

// A box can report a two-state or a three-state value, so the tests go through these helpers. Grey
// is neither ticked nor unticked: toggling passes it by, and ShownCount has to ask for it
// separately.
bool ticked(int state) { return state == FlexGrid::Checked || state == FlexGrid::TSChecked; }
bool unticked(int state) { return state == FlexGrid::Unchecked || state == FlexGrid::TSUnchecked; }
bool greyed(int state) { return state == FlexGrid::TSGrayed; }

QStringList numbered(const QStringList& stems, const QString& suffix) {
    QStringList out;
    for (const QString& s : stems)
        out << s + suffix;
    return out;
}

QStringList agentKeys(const QString& who) {
    return {who + QStringLiteral("名"), who + QStringLiteral("Tel"), who + QStringLiteral("Fax"),
            who + QStringLiteral("Email"), who + QStringLiteral("URL"), who + QStringLiteral("携帯電話")};
}

} // namespace

dColumnChooser::dColumnChooser(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("dColumnChooser"));
    setWindowTitle(kCaption);
    setModal(true);
    buildControls();
}

dColumnChooser::~dColumnChooser() = default;

// Must come before Open, which hands the captions to the new manager and builds the railway
// preset's caption from the first two.
void dColumnChooser::setCaptions(const QString& trainNm, const QString& stationNm, const QString& free1,
                                 const QString& free2, const QString& free3) {
    m_captions[0] = trainNm;
    m_captions[1] = stationNm;
    m_captions[2] = free1;
    m_captions[3] = free2;
    m_captions[4] = free3;
}

// ---------------------------------------------------------------- controls

void dColumnChooser::buildControls() {
    QPalette green = palette();
    green.setColor(QPalette::Window, kLightGreen);
    setPalette(green);
    setAutoFillBackground(true);

    m_frChgMode = new QGroupBox(QStringLiteral("設定切り替え"), this);
    m_frChgMode->setObjectName(QStringLiteral("frChgMode"));
    m_labClass = new QLabel(QStringLiteral("物件分類"), m_frChgMode);
    m_labClass->setObjectName(QStringLiteral("labClass"));
    m_optClass[0] = new QRadioButton(QStringLiteral("通常、通常以外"), m_frChgMode);
    m_optClass[0]->setObjectName(QStringLiteral("optClass(0)"));
    m_optClass[1] = new QRadioButton(QStringLiteral("全て"), m_frChgMode);
    m_optClass[1]->setObjectName(QStringLiteral("optClass(1)"));
    m_labSyubetu = new QLabel(QStringLiteral("種別"), m_frChgMode);
    m_labSyubetu->setObjectName(QStringLiteral("labSyubetu"));
    m_cobSyubetu = new VbComboBox(QStringLiteral("cobSyubetu"), m_frChgMode);
    m_chkClassSync = new QCheckBox(QStringLiteral("物件分類の設定を同じにする"), m_frChgMode);
    m_chkClassSync->setObjectName(QStringLiteral("chkClassSync"));
    m_chkClassSync->setToolTip(
        QStringLiteral("通常、通常以外と全ての表示列設定を同じにします。表示可能な列数は120に制限されます"));

    m_label5 = new QLabel(QStringLiteral("表示数"), this);
    m_label5->setObjectName(QStringLiteral("Label5"));
    m_pnlCount = new QLabel(this);
    m_pnlCount->setObjectName(QStringLiteral("pnlCount"));
    m_pnlCount->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_pnlCount->setAlignment(Qt::AlignCenter);
    m_label3 = new QLabel(QStringLiteral("表示したい列項目を選択してください。"), this);
    m_label3->setObjectName(QStringLiteral("Label3"));
    m_txtSearch = new QLineEdit(this);
    m_txtSearch->setObjectName(QStringLiteral("txtSearch"));
    m_pbFindText = new QPushButton(this);
    m_pbFindText->setObjectName(QStringLiteral("pbFindText"));
    m_pbFindText->setIcon(QIcon::fromTheme(QStringLiteral("edit-find"),
                                           style()->standardIcon(QStyle::SP_FileDialogContentsView)));

    m_list = new FlexGrid(QStringLiteral("VSFlexGrid1"), this);
    // Qt makes push buttons in a dialog auto-default. Turning that off keeps Enter in the list or
    // another field from pressing one of them.
    const auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    m_pbShow = button("pbShow", QStringLiteral("表示(&S)"));
    m_pbHide = button("pbHide", QStringLiteral("非表示(&H)"));
    m_pbUp = button("pbUp", QStringLiteral("上へ(&U)"));
    m_pbDown = button("pbDown", QStringLiteral("下へ(&D)"));
    m_pbReset = button("pbReset", QStringLiteral("元に戻す(&R)"));
    m_pbInitialize = button("pbInitialize", QStringLiteral("初期化(&I)"));
    m_frEasySet = new QGroupBox(QStringLiteral("表示列 - 簡易選択"), this);
    m_frEasySet->setObjectName(QStringLiteral("frEasySet"));
    m_presets = new FlexGrid(QStringLiteral("VSFlexGrid2"), m_frEasySet);
    m_pnlClass = new QLabel(QStringLiteral("※物件分類全ての場合、表示可能な列数は120までです。"), this);
    m_pnlClass->setObjectName(QStringLiteral("pnlClass"));
    m_pnlClass->setAutoFillBackground(true);
    m_pbOK = button("pbOK", QStringLiteral("　OK"));
    m_pbOK->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    m_pbCancel = button("pbCancel", QStringLiteral("ｷｬﾝｾﾙ"));
    m_pbCancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    m_pbFindText->setAutoDefault(false);

    // Timer1 ends the highlight of the limit note after one second; Timer2 checks five times a
    // second whether the reset button applies.
    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(1000);
    m_timer2 = new QTimer(this);
    m_timer2->setObjectName(QStringLiteral("Timer2"));
    m_timer2->setInterval(200);

    // Places (twips) of the design.
    place(m_frChgMode, 180, 120, 6075, 975);
    place(m_labClass, 180, 315);
    place(m_optClass[0], 1020, 255, 1560, 285);
    place(m_optClass[1], 2640, 255, 840, 285);
    place(m_labSyubetu, 3540, 315);
    place(m_cobSyubetu, 4020, 255, 1935, 315);
    place(m_chkClassSync, 1035, 600, 2595, 285);
    place(m_label5, 6480, 480);
    place(m_pnlCount, 6480, 750, 1215, 315);
    place(m_label3, 240, 1260);
    place(m_txtSearch, 3120, 1200, 2715, 375);
    place(m_pbFindText, 5880, 1200, 375, 375);
    place(m_list, 240, 1680, 6015, 4605);
    place(m_pbShow, 6480, 1680, 1215, 375);
    place(m_pbHide, 6480, 2160, 1215, 375);
    place(m_pbUp, 6480, 2760, 1215, 375);
    place(m_pbDown, 6480, 3240, 1215, 375);
    place(m_pbReset, 6480, 4680, 1215, 375);
    place(m_pbInitialize, 6480, 5280, 1215, 375);
    place(m_frEasySet, 180, 6420, 7455, 1575);
    place(m_presets, 120, 240, 7215, 1215);
    place(m_pnlClass, 180, 8220, 4515, 255);
    place(m_pbOK, 5160, 8160, 1215, 375);
    place(m_pbCancel, 6480, 8160, 1215, 375);
    resize(px(7860), px(8685));
    setFixedWidth(px(7860));
    WindowFrame::setLeastOuterSize(this, 0, px(7650));  // the frame included

    connect(m_cobSyubetu, &VbComboBox::Click, this, &dColumnChooser::syubetuClicked);
    // Both options report a switch, one going off and one coming on; classOptionToggled acts on
    // the one coming on.
    for (int i = 0; i < 2; ++i)
        connect(m_optClass[i], &QRadioButton::toggled, this, [this, i](bool on) { classOptionToggled(i, on); });
    connect(m_chkClassSync, &QCheckBox::toggled, this, &dColumnChooser::classSyncToggled);
    connect(m_pbFindText, &QPushButton::clicked, this, &dColumnChooser::FindText);
    connect(m_pbShow, &QPushButton::clicked, this, [this] { pressShowHide(true); });
    connect(m_pbHide, &QPushButton::clicked, this, [this] { pressShowHide(false); });
    connect(m_pbUp, &QPushButton::clicked, this, &dColumnChooser::MoveRowUp);
    connect(m_pbDown, &QPushButton::clicked, this, &dColumnChooser::MoveRowDown);
    connect(m_pbReset, &QPushButton::clicked, this, [this] {
        if (m_loading || !m_manager)
            return;
        // Read as new: a forced read keeps the columns in their moved order where the
        // file names no order (a layout never saved), so the group is dropped first.
        if (Group(m_syubetu))
            m_manager->Groups().Remove(GroupKey(m_syubetu));
        LoadGroup(false, true);
    });
    connect(m_pbInitialize, &QPushButton::clicked, this, &dColumnChooser::pressInitialize);
    connect(m_pbOK, &QPushButton::clicked, this, &dColumnChooser::pressOK);
    connect(m_pbCancel, &QPushButton::clicked, this, &dColumnChooser::pressCancel);
    connect(m_timer1, &QTimer::timeout, this, [this] {
        m_pnlClass->setStyleSheet(QString());
        m_timer1->stop();
    });
    connect(m_timer2, &QTimer::timeout, this, &dColumnChooser::RefreshResetButton);

    connect(m_list, &FlexGrid::MouseUp, this, &dColumnChooser::listMouseUp);
    connect(m_list, &FlexGrid::BeforeMouseDown, this, &dColumnChooser::listMouseDown);
    connect(m_list, &FlexGrid::MouseMove, this, &dColumnChooser::listMouseMove);
    connect(m_list, &FlexGrid::AfterRowColChange, this, [this](int, int, int, int) {
        // Selections made while the rows are being rebuilt are passed over; LoadGroup sets the
        // buttons itself once the list is complete.
        if (m_list->Redraw() != 0)
            SetRowButtons();
    });
    connect(m_list, &FlexGrid::BeforeMoveRow, this, [this](int, int&, bool& cancel) {
        // Without a group listRowMoved could not store the new order, so the drag is refused
        // before the row moves.
        if (!Group(m_syubetu))
            cancel = true;
    });
    connect(m_list, &FlexGrid::AfterMoveRow, this, [this](int row, int& position) { listRowMoved(row, position); });
    // A preset applies on a Click on its link cell (a left press and release on the cell).
    connect(m_presets, &FlexGrid::Click, this, [this] { presetMouseUp(1, 0, 0, 0); });
    connect(m_presets, &FlexGrid::MouseMove, this, &dColumnChooser::presetMouseMove);

    m_txtSearch->installEventFilter(this);
    m_pnlCount->installEventFilter(this);
    m_cobSyubetu->installEventFilter(this);
}

// The index is the preset's grid row less one, so the order of the cases has to match the captions
// in setUpLists. The strings are compared with the hidden Key column of the list. An unknown index
// gives no keys, and the preset then changes no tick.
QStringList dColumnChooser::PresetKeys(int preset) const {
    switch (preset) {
    case 0:
        return {QStringLiteral("バス"),  QStringLiteral("徒歩"),  QStringLiteral("距離"),
                QStringLiteral("バス2"), QStringLiteral("徒歩2"), QStringLiteral("距離2"),
                QStringLiteral("バス3"), QStringLiteral("徒歩3"), QStringLiteral("距離3")};
    case 1: return {QStringLiteral("物件コード")};
    case 2: return {QStringLiteral("評価点")};
    case 3: {
        const QStringList stems{QStringLiteral("沿線番号"), QStringLiteral("沿線表示番号"), QStringLiteral("駅番号"),
                                QStringLiteral("駅表示番号")};
        // Four stems, plain and with the endings 2 and 3, plus one single key make 13 columns.
        return stems + numbered(stems, QStringLiteral("2")) + numbered(stems, QStringLiteral("3"))
               + QStringList{QStringLiteral("間取番号")};
    }
    case 4:
        return {QStringLiteral("沿線"),  QStringLiteral("駅名"),  QStringLiteral("沿線2"),
                QStringLiteral("駅名2"), QStringLiteral("沿線3"), QStringLiteral("駅名3")};
    case 5:
        return {QStringLiteral("物件名"), QStringLiteral("物件名フリガナ"), QStringLiteral("号室"), QStringLiteral("住所2")};
    case 6: return agentKeys(QStringLiteral("元付業者"));
    case 7: return agentKeys(QStringLiteral("客付業者"));
    case 8: return agentKeys(QStringLiteral("オーナー"));
    case 9: {
        QStringList out;
        for (int i = 1; i <= 4; ++i)
            out << QStringLiteral("諸費用名%1").arg(i) << QStringLiteral("諸費用額%1").arg(i);
        return out;
    }
    default: return {};
    }
}

// Runs at each opening, since the captions and the presets on offer depend on what the caller has
// set. The list is cut to its heading here and filled later by LoadGroup.
void dColumnChooser::setUpLists() {
    FlexGrid& g = *m_list;
    g.setRedraw(0);
    g.setRows(1);
    g.setCols(7);
    // The entries stand in column order and have to match the indices such as colName and
    // colOrder; a width of -1 leaves the grid's own.
    const struct { const char* key; int width; bool hidden; } cols[] = {
        {"", 480, false},        {"列名", 2880, false},        {"文字揃え", 1080, true}, {"列幅(ﾋﾟｸｾﾙ)", 1080, true},
        {"順番", 1080, true},    {"Action", -1, true},         {"Key", -1, true},
    };
    for (int c = 0; c < 7; ++c) {
        const QString key = QString::fromUtf8(cols[c].key);
        g.setColKey(c, key);
        // Column 0 shows the row numbers, so it gets no heading.
        if (c > 0) {
            g.setTextMatrix(0, c, key);
            g.setFixedAlignment(c, 4);
            g.setColHidden(c, cols[c].hidden);
        }
        if (cols[c].width > 0)
            g.setColWidth(c, cols[c].width);
        if (c >= colName && c <= colOrder)
            g.setColAlignment(c, 1);
    }
    g.setColComboList(colAlign, QStringLiteral("#1;左寄せ|#4;中央寄せ|#7;右寄せ|#9;自動"));
    g.setSelectionMode(FlexGrid::SelByRow);
    g.setEditable(0);
    g.setAllowUserResizing(FlexGrid::ResizeNone);
    g.setExplorerBar(FlexGrid::ExNone);
    g.setAllowUserMoveRows(true);
    g.setRedraw(1);

    FlexGrid& p = *m_presets;
    p.setRedraw(0);
    // Row 0 is the fixed row, so the ten presets take rows 1 to 10.
    p.setRows(11);
    p.setCols(4);
    const char* keys[] = {"設定名", "表示", "非表示"};
    const int widths[] = {5615, 635, 635};
    for (int c = 1; c <= 3; ++c) {
        p.setColKey(c, QString::fromUtf8(keys[c - 1]));
        p.setColWidth(c, widths[c - 1]);
        p.setColAlignment(c, c == 1 ? 1 : 4);
    }
    p.setColHidden(0, true);
    p.horizontalHeader()->setVisible(false);
    p.setRowHeightMin(300);
    p.setRowHeight(-1, 300);
    p.setShowGrid(false);
    p.setEditable(0);
    p.setAllowUserResizing(FlexGrid::ResizeNone);
    p.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette pal = p.palette();
    pal.setColor(QPalette::Base, kLightGreen);
    p.setPalette(pal);
    const QStringList captions{
        QStringLiteral("バス・徒歩を表示する"),
        QStringLiteral("物件コードを表示する"),
        QStringLiteral("評価点を表示する"),
        QStringLiteral("編集ができない情報を表示する"),
        m_captions[0] + QStringLiteral("、") + m_captions[1] + QStringLiteral("情報を表示する"),
        QStringLiteral("物件名、物件名フリガナ、号室、住所2を表示する"),
        QStringLiteral("元付業者情報を表示する"),
        QStringLiteral("客付業者情報を表示する"),
        QStringLiteral("オーナー情報を表示する"),
        QStringLiteral("諸費用情報を表示する"),
    };
    for (int r = 1; r <= 10; ++r) {
        p.setTextMatrix(r, 1, captions[r - 1]);
        p.setTextMatrix(r, 2, QStringLiteral("表示"));
        p.setTextMatrix(r, 3, QStringLiteral("非表示"));
        for (int c = 2; c <= 3; ++c) {
            p.setCellForeColor(r, c, kBlue);
            p.setCellFontUnderline(r, c, true);
        }
        const int preset = r - 1;
        // Counter lists do not offer five of the presets. Their rows are hidden and not left out,
        // so that row less one still names the right preset.
        p.setRowHidden(r, isCounterList() && (preset == 2 || preset == 3 || preset == 6 || preset == 7 || preset == 8));
    }
    p.setRedraw(1);
}

// ---------------------------------------------------------------- opening and closing

bool dColumnChooser::ShowDlg(const QString& symbol, const QString& sectionBase) {
    Open(symbol, sectionBase);
    exec();
    // True after a save through pressOK; the other ways out leave it false.
    return m_result;
}

// Readies the dialog without showing it. m_loading holds back the loads that setting the combo box
// and the options would trigger, so the list is read once, by the LoadGroup call near the end.
void dColumnChooser::Open(const QString& symbol, const QString& sectionBase) {
    m_loading = true;
    m_result = false;
    m_refusal.clear();
    setFont(QFont(QStringLiteral("Meiryo UI"), 9));
    // done clears the directory and m_allowAll, so a caller who needs them sets them again before
    // each opening.
    if (m_directory.isEmpty())
        m_directory = AppFolder() + QStringLiteral("system\\");
    // The symbol names a layout file: one spelling, whatever case the caller used.
    m_symbol = symbol.trimmed().toUpper();
    m_sectionBase = sectionBase;

    // A new manager per opening, so edits abandoned by an earlier Cancel do not come back.
    m_manager = std::make_unique<cGridManager>();
    m_manager->setGridFileDirectory(m_directory);
    m_manager->setGridFileBase(QStringLiteral("SysGrid.ini"));
    m_manager->setUniqueName(WindowsUserName());
    m_manager->setWalkMode(m_walkMode);
    m_manager->setCaptions(m_captions[0], m_captions[1], m_captions[2], m_captions[3], m_captions[4]);
    m_manager->SetMasterColumnsForString(cGridManager::SetInnerMasterColumns());
    m_listKey.clear();

    setUpLists();
    m_txtSearch->setPlaceholderText(QStringLiteral("列名を検索"));

    m_cobSyubetu->clear();
    for (const char* kind : {"居住用", "事業用", "駐車場"})
        m_cobSyubetu->addItem(QString::fromUtf8(kind));
    if (m_allowAll)
        m_cobSyubetu->addItem(QStringLiteral("全て"));
    m_cobSyubetu->setExtendedUI(true);
    m_cobSyubetu->setListIndex(m_syubetu);

    // The chosen option's handling runs even when it was selected at the last opening.
    for (QRadioButton* o : m_optClass) {
        // Qt refuses to uncheck the checked button of an auto-exclusive set, so the rule is lifted
        // for a moment. With both options off, the setChecked further down is a real change and
        // emits toggled.
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    m_optClass[m_classGroup == 2 ? 1 : 0]->setChecked(true);

    for (QWidget* w : {static_cast<QWidget*>(m_labClass), static_cast<QWidget*>(m_optClass[0]),
                       static_cast<QWidget*>(m_optClass[1]), static_cast<QWidget*>(m_chkClassSync),
                       static_cast<QWidget*>(m_labSyubetu), static_cast<QWidget*>(m_cobSyubetu)})
        w->setVisible(true);
    // The UB case moves these two, and the dialog can be opened again with another symbol, so they
    // start from the design place.
    place(m_labSyubetu, 3540, 315);
    place(m_cobSyubetu, 4020, 255, 1935, 315);
    QString suffix;
    if (m_symbol == u"B") {
        suffix = QStringLiteral(" - 物件一覧");
    } else if (m_symbol == u"UB") {
        suffix = QStringLiteral(" - 店頭物件検索 - 物件一覧");
        for (QWidget* w : {static_cast<QWidget*>(m_labClass), static_cast<QWidget*>(m_optClass[0]),
                           static_cast<QWidget*>(m_optClass[1]), static_cast<QWidget*>(m_chkClassSync)})
            w->setVisible(false);
        // With the class controls hidden, the kind controls take their place at the left of the
        // frame.
        m_labSyubetu->move(m_labClass->x(), m_labSyubetu->y());
        m_cobSyubetu->move(m_labClass->x() + px(480), m_cobSyubetu->y());
    } else if (m_symbol == u"GB") {
        suffix = QStringLiteral(" - 業者マスタ - 物件一覧");
        // This list has one group whatever the kind (see GroupKey), so there is no kind to choose.
        m_labSyubetu->setVisible(false);
        m_cobSyubetu->setVisible(false);
    } else if (m_symbol == u"TB") {
        suffix = QStringLiteral(" - 棟マスタ - 物件一覧");
    }
    setWindowTitle(kCaption + suffix);

    LoadGroup(false, false);
    m_loading = false;
    RefreshResetButton();
}

// Common exit of OK, Cancel and close. Dropping the manager discards unsaved groups, and Group
// then answers null until the next Open.
void dColumnChooser::done(int result) {
    m_timer1->stop();
    m_timer2->stop();
    m_pnlClass->setStyleSheet(QString());
    m_allowAll = false;
    m_directory.clear();
    m_manager.reset();
    m_listKey.clear();
    QDialog::done(result);
}

// Esc reaches a dialog through reject, so it gets the same question as the Cancel button.
// pressCancel ends in done and not in reject, which keeps the two from calling each other.
void dColumnChooser::reject() { pressCancel(); }

void dColumnChooser::closeEvent(QCloseEvent* event) {
    // Spontaneous means that the window system asked for the close; a close made by the program
    // goes on without a question.
    if (event->spontaneous()) {
        // The close box asks like キャンセル and stays open when refused.
        pressCancel();
        // pressCancel returns nothing, so its outcome is read from m_refusal, which it clears on
        // entry and sets when the user says no.
        if (m_refusal == kRefused) {
            event->ignore();
            return;
        }
        event->accept();
        return;
    }
    if (isVisible())
        done(QDialog::Rejected);
    event->accept();
}

void dColumnChooser::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    layOut();
}

void dColumnChooser::layOut() {
    // This button is created after the other controls placed here, so once it exists they all do.
    if (!m_pbCancel)
        return;
    // Works upward from the bottom edge, and the list takes what is left, at least 300 twips. At
    // the design height of 8685 twips the buttons start at 8685 - 210 - 375 = 8100, the preset
    // frame at 8100 - 90 - 1575 = 6435, and the list gets 6435 - 90 - 1680 = 4665.
    const int bottom = height();
    const int top = bottom - px(210) - m_pbCancel->height();
    m_pbCancel->move(m_pbCancel->x(), top);
    m_pbOK->move(m_pbOK->x(), top);
    m_pnlClass->move(m_pnlClass->x(), top);
    m_frEasySet->move(m_frEasySet->x(), top - px(90) - m_frEasySet->height());
    m_list->resize(m_list->width(), qMax(px(300), m_frEasySet->y() - px(90) - m_list->y()));
}

bool dColumnChooser::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_txtSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            FindText();
            // Swallows Enter, so it starts a search and does not go on to the dialog.
            return true;
        }
    } else if (watched == m_pnlCount && event->type() == QEvent::MouseButtonPress) {
        const auto* e = static_cast<QMouseEvent*>(event);
        const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
        // All three modifiers must be held; the mask leaves other flags, such as the keypad one,
        // out of the test.
        if (e->button() == Qt::RightButton && (e->modifiers() & all) == all) {
            // Maintenance: the 順番 and Action columns of the list.
            const bool hidden = m_list->ColHidden(colOrder);
            // Both columns follow the state of 順番, so they appear and disappear together.
            m_list->setColHidden(colOrder, !hidden);
            m_list->setColHidden(colAction, !hidden);
            return true;
        }
    } else if (watched == m_cobSyubetu && event->type() == QEvent::KeyPress) {
        const auto* e = static_cast<QKeyEvent*>(event);
        // Plain Down opens the drop-down in place of stepping to the next kind. With a modifier
        // the key reaches the combo box as usual.
        if (e->key() == Qt::Key_Down && e->modifiers() == Qt::NoModifier) {
            m_cobSyubetu->showPopup();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------- groups

QString dColumnChooser::GroupKey(qint32 kind) {
    if (!m_manager)
        return {};
    // For GB -1 goes in whatever kind is passed, so kinds 0 to 3 all lead to one group there.
    return m_manager->BuildKey(m_symbol, m_symbol == u"GB" ? -1 : kind, QString());
}

// Null before Open, after done, and for a kind the manager holds no group for; callers have to
// test.
std::shared_ptr<cGridGroup> dColumnChooser::Group(qint32 kind) {
    if (!m_manager)
        return nullptr;
    return m_manager->Groups().Find(GroupKey(kind), 1);
}

bool dColumnChooser::IsChanged(cGridGroup& group) {
    // A change to the group itself, such as restored defaults, counts as well as a change to one
    // of its columns.
    return group.Action() == 1 || group.Columns().ActionCountAll() > 0;
}

QString dColumnChooser::bareCaption(const QString& text) {
    // Takes plain and ideographic spaces off both ends. LoadGroup puts U+3000 before each caption,
    // which has to go again before a comparison with a fixed name.
    QString t = text;
    while (!t.isEmpty() && (t.front() == u' ' || t.front() == QChar(0x3000)))
        t.remove(0, 1);
    while (!t.isEmpty() && (t.back() == u' ' || t.back() == QChar(0x3000)))
        t.chop(1);
    return t;
}

void dColumnChooser::LoadGroup(bool keepRow, bool force) {
    // The class controls below may ask for a load while one runs; this one fills the list.
    if (!m_manager || m_inLoadGroup)
        return;
    m_inLoadGroup = true;
    // Until the rows are rebuilt the list belongs to no group: the class controls'
    // handling must not store its checks into the group being read.
    m_listKey.clear();
    const QString key = GroupKey(m_syubetu);
    m_manager->Readfile(key, m_sectionBase, m_syubetu, force, isCounterList(), QString());
    const auto group = m_manager->Groups().Find(key, 1);

    // Ticking the box runs classSyncToggled, which selects the second option and so sets
    // m_classGroup to 2. This has to happen before allSet is read below, or the rows would show
    // the ticks of the other setting.
    m_chkClassSync->setChecked(group->ClassSync() == 1);
    if (m_chkClassSync->isChecked())
        m_optClass[1]->setChecked(true);

    // Noted now because cutting the rows to the heading loses the current row.
    const int keptRow = m_list->Row();
    FlexGrid& g = *m_list;
    g.setRedraw(0);
    g.setRows(1);
    QList<std::shared_ptr<cGridColumn>> columns(group->Columns().begin(), group->Columns().end());
    // Columns with equal Order keep the sequence in which the group holds them.
    std::stable_sort(columns.begin(), columns.end(),
                     [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
    g.setRows(1 + int(columns.size()));
    const bool allSet = m_classGroup == 2;
    int visible = 0;
    int r = 0;
    for (const auto& c : columns) {
        ++r;
        // Counts shown rows: after two shown rows the next one gets 3, however many hidden ones
        // lie between.
        g.setTextMatrix(r, colNo, QString::number(visible + 1));
        g.setTextMatrix(r, colName, QChar(0x3000) + m_manager->OfferedCaption(c->Key(), m_syubetu));
        g.setTextMatrix(r, colAlign, QString::number(c->Align()));
        g.setTextMatrix(r, colWidth, QString::number(c->Width() / qMax<int>(1, TwipsPerPixel)));
        g.setTextMatrix(r, colOrder, QString::number(c->Order()));
        g.setTextMatrix(r, colAction, QString::number(c->Action()));
        g.setTextMatrix(r, colKey, c->Key());
        // -1 in either field marks a column that is not on offer. Its row stays in the list,
        // hidden, so that its Order takes part when other rows move past it.
        if (c->Valid() == -1 || c->ValidAll() == -1) {
            g.setRowHidden(r, true);
            continue;
        }
        const QString caption = bareCaption(g.TextMatrix(r, colName));
        // These two columns are fixed as shown. Grey counts towards the total, while clicks,
        // presets and the buttons leave it alone.
        if (caption == u"物件番号" || caption == u"物件分類")
            g.setCellChecked(r, colName, FlexGrid::TSGrayed);
        else
            g.setCellChecked(r, colName, (allSet ? c->ValidAll() : c->Valid()) == 0 ? FlexGrid::Unchecked
                                                                                    : FlexGrid::Checked);
        ++visible;
    }
    g.setCellChecked(0, colName, FlexGrid::Unchecked);
    if (g.Rows() > 1) {
        g.setTopRow(1);
        g.Select(1, colName);
        // After a change of kind or class the cursor stays on the same row number if that row
        // exists and is shown; otherwise row 1 remains selected.
        if (keepRow && keptRow >= 1 && keptRow < g.Rows() && !g.RowHidden(keptRow)) {
            g.ShowCell(keptRow, colName);
            g.Select(keptRow, colName);
        }
    }
    // From here on the rows match the group, and StoreChecks may write them back.
    m_listKey = key;
    ColourRows();
    UpdateCount();
    g.setRedraw(1);
    SetRowButtons();
    m_inLoadGroup = false;
}

// Copies the list's ticks into the group: into ValidAll for class group 2, otherwise into Valid.
// When the rows were built for another key it does nothing, which protects a group from the ticks
// of a different kind or of a load in progress.
void dColumnChooser::StoreChecks(qint32 kind, qint32 classGroup) {
    const QString key = GroupKey(kind);
    const auto group = m_manager ? m_manager->Groups().Find(key, 1) : nullptr;
    if (!group || key.compare(m_listKey, Qt::CaseInsensitive) != 0)
        return;
    group->setClassSync(m_chkClassSync->isChecked() ? 1 : 0);
    for (int r = 1; r < m_list->Rows(); ++r) {
        const auto c = group->Columns().Find(m_list->TextMatrix(r, colKey), 1);
        if (!c || c->Valid() == -1 || c->ValidAll() == -1)
            continue;
        // A greyed box is stored as 1. Action is set where the value differs, so storing the same
        // ticks twice marks nothing new.
        const int value = unticked(m_list->CellChecked(r, colName)) ? 0 : 1;
        if (classGroup == 2) {
            if (c->ValidAll() != value) {
                c->setAction(1);
                c->setValidAll(value);
            }
        } else if (c->Valid() != value) {
            c->setAction(1);
            c->setValid(value);
        }
    }
}

// ---------------------------------------------------------------- kind and class

void dColumnChooser::syubetuClicked() {
    const int index = m_cobSyubetu->listIndex();
    // Choosing the kind already shown needs neither storing nor loading.
    if (index < 0 || index == m_syubetu)
        return;
    // The ticks belong to the kind being left, so they are stored before m_syubetu changes and the
    // load replaces the rows.
    StoreChecks(m_syubetu, m_classGroup);
    m_syubetu = index;
    if (!m_loading)
        LoadGroup(true, false);
}

void dColumnChooser::classOptionToggled(int index, bool checked) {
    if (!checked)
        return;
    // Still uses the old m_classGroup. Going from the first option to the second, the ticks in the
    // list belong in Valid, although the button already shows the new choice.
    StoreChecks(m_syubetu, m_classGroup);
    if (index == 0) {
        m_pnlClass->setVisible(false);
        m_classGroup = 0;
    } else {
        m_pnlClass->setVisible(true);
        Emphasise();
        m_classGroup = 2;
    }
    if (!m_loading)
        LoadGroup(true, false);
}

void dColumnChooser::classSyncToggled() {
    const bool on = m_chkClassSync->isChecked();
    if (on)
        m_optClass[1]->setChecked(true);
    // While the two settings are tied there is one set of ticks to edit, so the options are
    // locked.
    m_optClass[0]->setEnabled(!on);
    m_optClass[1]->setEnabled(!on);
    if (const auto group = Group(m_syubetu); group && group->ClassSync() != (on ? 1 : 0)) {
        group->setClassSync(on ? 1 : 0);
        group->setAction(1);
    }
}

bool dColumnChooser::allClassesSelected() const { return m_optClass[1]->isChecked(); }

// ---------------------------------------------------------------- checks and the limit

int dColumnChooser::ShownCount() const {
    // Recounted from the list at each call. Greyed boxes are included, so the fixed columns use up
    // places under the limit; hidden rows are not.
    int n = 0;
    for (int r = 1; r < m_list->Rows(); ++r) {
        const int state = m_list->CellChecked(r, colName);
        if (!m_list->RowHidden(r) && (ticked(state) || greyed(state)))
            ++n;
    }
    return n;
}

// The limit concerns the 全て setting; with the first option chosen there is no upper bound.
bool dColumnChooser::IsAtLimit() const { return allClassesSelected() && ShownCount() >= kLimit; }

void dColumnChooser::UpdateCount() { m_pnlCount->setText(QString::number(ShownCount())); }

// setCheck leaves the colour alone, so this runs after a batch of changes. Greyed rows get the
// same background as ticked ones.
void dColumnChooser::ColourRows() {
    for (int r = 1; r < m_list->Rows(); ++r)
        m_list->setCellBackColor(r, colName,
                                 unticked(m_list->CellChecked(r, colName)) ? kButtonFace : kWindowBackground);
}

void dColumnChooser::Emphasise() {
    m_pnlClass->setStyleSheet(QStringLiteral("QLabel { color: #FF0000; background-color: #FFFF00; font-weight: bold; }"));
    // Starting a running timer begins its second anew, so a repeated refusal keeps the note lit
    // for longer.
    m_timer1->start();
}

// The timer runs as long as the note is lit, so it doubles as the flag.
bool dColumnChooser::NoteEmphasised() const { return m_timer1->isActive(); }

void dColumnChooser::setCheck(int row, int state) { m_list->setCellChecked(row, colName, state); }

void dColumnChooser::ShowAll() {
    // Counted once and kept up to date here, as ShownCount walks the whole list. With a limit of
    // 120 and 118 shown, five unticked rows give two new ticks; the other three stay off and the
    // note lights up.
    int shown = ShownCount();
    const bool all = allClassesSelected();
    for (int r = 1; r < m_list->Rows(); ++r) {
        if (m_list->RowHidden(r) || !unticked(m_list->CellChecked(r, colName)))
            continue;
        if (!all || shown < kLimit) {
            setCheck(r, FlexGrid::Checked);
            ++shown;
        } else {
            Emphasise();
        }
    }
}

void dColumnChooser::HideAll() {
    // The fixed columns are greyed and not ticked, so they stay shown.
    for (int r = 1; r < m_list->Rows(); ++r)
        if (ticked(m_list->CellChecked(r, colName)))
            setCheck(r, FlexGrid::Unchecked);
}

void dColumnChooser::ToggleCheck(int row) {
    const int state = m_list->CellChecked(row, colName);
    // Ticking is refused at the limit but unticking is not, or a full list could not be reduced by
    // a click.
    if (!IsAtLimit() && unticked(state))
        setCheck(row, FlexGrid::Checked);
    else if (ticked(state))
        setCheck(row, FlexGrid::Unchecked);
    else if (IsAtLimit())
        Emphasise();
    // The heading's box has been handled above like that of a row; its state after that decides
    // for the whole list.
    if (row == 0) {
        if (ticked(m_list->CellChecked(0, colName)))
            ShowAll();
        else
            HideAll();
    }
    SetRowButtons();
    ColourRows();
    UpdateCount();
    // Storing comes after the heading's box has changed the rows. It is needed because pressOK
    // saves the group without reading the list.
    StoreChecks(m_syubetu, m_classGroup);
}

void dColumnChooser::SetRowButtons() {
    const int row = m_list->Row();
    if (row < 1 || row >= m_list->Rows())
        return;
    const int state = m_list->CellChecked(row, colName);
    // A fixed row has nothing to switch. At the limit both buttons go off, and a row can still be
    // unticked by a click on its box.
    if (greyed(state) || IsAtLimit()) {
        m_pbShow->setEnabled(false);
        m_pbHide->setEnabled(false);
    } else {
        m_pbShow->setEnabled(!ticked(state));
        m_pbHide->setEnabled(ticked(state));
    }
    m_pbUp->setEnabled(row != 1);
    m_pbDown->setEnabled(row == 1 || row != m_list->Rows() - 1);
}

void dColumnChooser::pressShowHide(bool show) {
    const int row = m_list->Row();
    if (row >= 1 && row < m_list->Rows() && !greyed(m_list->CellChecked(row, colName)))
        setCheck(row, show ? FlexGrid::Checked : FlexGrid::Unchecked);
    const bool on = ticked(m_list->CellChecked(row, colName));
    m_pbShow->setEnabled(!on);
    m_pbHide->setEnabled(on);
    ColourRows();
    UpdateCount();
    StoreChecks(m_syubetu, m_classGroup);
    // The button took the focus; handing it back lets the arrow keys go on moving through the
    // rows.
    m_list->setFocus();
}

void dColumnChooser::listMouseDown(int button, int, int, int, bool&) {
    const int row = m_list->MouseRow();
    if (button != 1 || m_list->MouseCol() != 0 || row < 1 || row >= m_list->Rows())
        return;
    // A press on the number cell starts a row drag: the row shows yellow meanwhile.
    m_dragRow = row;
    m_dragColours.clear();
    // The colours are saved from column 1 on, so column c lies at index c - 1; listMouseUp reads
    // them back the same way.
    for (int c = 1; c < m_list->Cols(); ++c) {
        m_dragColours.append(m_list->CellBackColor(row, c));
        m_list->setCellBackColor(row, c, kYellow);
    }
}

void dColumnChooser::listMouseUp(int button, int, int x, int) {
    m_list->viewport()->unsetCursor();
    // Stands before the early returns below, so the yellow goes away whatever cell the button is
    // released on.
    if (m_dragRow > 0) {
        // The row's own colours again; a move that follows the release carries them.
        for (int c = 1; c < m_list->Cols() && c - 1 < m_dragColours.size(); ++c)
            m_list->setCellBackColor(m_dragRow, c, m_dragColours[c - 1]);
        m_dragRow = 0;
        m_dragColours.clear();
    }
    // Column 0 carries the row numbers and the drag, so a release there toggles nothing.
    if (m_list->Redraw() == 0 || m_list->MouseCol() < 1 || m_list->MouseRow() < 0)
        return;
    m_list->setRedraw(0);
    const bool header = m_list->MouseRow() == 0;
    const int row = header ? 0 : m_list->Row();
    const int col = m_list->MouseCol() == colName ? colName : m_list->Col();
    if (button == 1 && col == colName && (header || (row >= 1 && row < m_list->Rows()))) {
        int left = 0;
        if (header) {
            QHeaderView* h = m_list->horizontalHeader();
            // The grid's fixed column is not a section of this Qt header, so grid column col is
            // section col - 1. The model index below is shifted in the same way, for rows too.
            left = h->viewport()->mapTo(m_list, QPoint(h->sectionViewportPosition(col - 1), 0)).x();
        } else {
            const QRect cell = m_list->visualRect(m_list->gridModel()->index(row - 1, col - 1));
            left = m_list->viewport()->mapTo(m_list, cell.topLeft()).x();
        }
        // x arrives in twips, so the pixel position is scaled up before the two are compared.
        left *= TwipsPerPixel;
        // A click counts up to the end of the caption plus 300 twips: a caption 60 pixels wide at
        // 15 twips per pixel gives 900 + 300 = 1200. Further to the right it selects the row
        // without toggling it.
        const int reach = header ? 300
                                 : QFontMetrics(font()).horizontalAdvance(m_list->TextMatrix(row, colName))
                                           * TwipsPerPixel
                                       + 300;
        if (x - left <= reach)
            ToggleCheck(row);
    }
    if (header && m_list->Rows() > 1) {
        m_list->setTopRow(1);
        m_list->Select(1, colName);
    }
    m_list->setRedraw(1);
}

void dColumnChooser::listMouseMove(int, int, int, int) {
    const bool onHeaderBox = m_list->MouseRow() == 0 && m_list->MouseCol() == colName;
    // The tip belongs to the whole grid widget, so it is emptied again as soon as the mouse leaves
    // the heading's box.
    m_list->setToolTip(onHeaderBox ? QStringLiteral("全て選択表示(制限により全て選択できない場合があります)") : QString());
}

// ---------------------------------------------------------------- presets

void dColumnChooser::SetPresetColumn(const QString& key, bool show) {
    // Rows can be in any order, so the row is looked up by Key. A column that is missing, hidden
    // or greyed is passed over without a message, so a preset may name columns that a kind does
    // not offer.
    int row = -1;
    for (int r = 1; r < m_list->Rows(); ++r)
        if (m_list->TextMatrix(r, colKey) == key) {
            row = r;
            break;
        }
    if (row < 0 || m_list->RowHidden(row) || greyed(m_list->CellChecked(row, colName)))
        return;
    // The limit is tested anew for each key, so the first keys of a preset win; hiding is not
    // limited.
    if (!show)
        setCheck(row, FlexGrid::Unchecked);
    else if (!IsAtLimit())
        setCheck(row, FlexGrid::Checked);
}

void dColumnChooser::ApplyPreset(int row, bool show) {
    for (const QString& key : PresetKeys(row - 1))
        SetPresetColumn(key, show);
    // Looks at the count and not at refused keys, so the note also lights up when the last key
    // just fills the limit.
    if (IsAtLimit())
        Emphasise();
    ColourRows();
    UpdateCount();
    StoreChecks(m_syubetu, m_classGroup);
}

void dColumnChooser::presetMouseUp(int button, int, int, int) {
    const int row = m_presets->MouseRow(), col = m_presets->MouseCol();
    // Row 0 is the fixed row, and a hidden row is a preset this list does not offer.
    if (button != 1 || m_presets->Redraw() == 0 || m_presets->Rows() < 2 || row < 1 || m_presets->RowHidden(row))
        return;
    // Only the two link cells act; a click on the caption does nothing.
    if (col == 2)
        ApplyPreset(row, true);
    else if (col == 3)
        ApplyPreset(row, false);
}

void dColumnChooser::presetMouseMove(int, int, int, int) {
    const int col = m_presets->MouseCol();
    // The hand marks the same two columns that presetMouseUp acts on.
    if (m_presets->MouseRow() >= 1 && (col == 2 || col == 3))
        m_presets->viewport()->setCursor(Qt::PointingHandCursor);
    else
        m_presets->viewport()->unsetCursor();
}

// ---------------------------------------------------------------- finding

int dColumnChooser::FindColumnRow(const QString& text, int startRow) const {
    // Finds the text anywhere in the caption, in either case. A start below 1 is raised so that
    // the heading is not searched.
    for (int r = qMax(1, startRow); r < m_list->Rows(); ++r) {
        if (!m_list->TextMatrix(r, colName).contains(text, Qt::CaseInsensitive))
            continue;
        if (m_list->RowHidden(r))
            continue;
        return r;
    }
    return -1;
}

void dColumnChooser::FindText() {
    const QString text = m_txtSearch->text().trimmed();
    if (text.isEmpty())
        return;
    // Starts behind the last hit and wraps after the last row: with 50 rows, heading included, a
    // hit in row 49 makes 50, which becomes 1.
    int start = s_lastFind + 1;
    if (start == m_list->Rows())
        start = 1;
    int row = FindColumnRow(text, start);
    // A search without a hit down to the end lands on row 1, and the next one goes on from row 2.
    // A remembered row beyond the end of a shorter list ends here too.
    if (row == -1)
        row = 1;
    s_lastFind = row;
    if (row < m_list->Rows()) {
        m_list->ShowCell(row, colName);
        m_list->Select(row, colName);
    }
}

// ---------------------------------------------------------------- moving rows

void dColumnChooser::SwapRows(int row1, int row2) {
    // The two rows must be neighbours: setRowPosition moves a single row, which equals an exchange
    // for adjacent ones alone.
    const auto group = Group(m_syubetu);
    if (!group)
        return;
    FlexGrid& g = *m_list;
    const QString order1 = g.TextMatrix(row1, colOrder), order2 = g.TextMatrix(row2, colOrder);
    // Order belongs to the position, so the values are crossed before the rows move. Rows 2 and 3
    // with orders 2 and 3 are given 3 and 2, and after the move they read 2 and 3 again from top
    // to bottom.
    g.setTextMatrix(row1, colOrder, order2);
    g.setTextMatrix(row2, colOrder, order1);
    g.setTextMatrix(row1, colAction, QStringLiteral("1"));
    g.setTextMatrix(row2, colAction, QStringLiteral("1"));
    // The keys have to be read while the rows are still in their old places, so that each column
    // gets the other row's order.
    if (const auto c = group->Columns().findKey(g.TextMatrix(row1, colKey))) {
        c->setOrder(order2.toInt());
        c->setAction(1);
    }
    if (const auto c = group->Columns().findKey(g.TextMatrix(row2, colKey))) {
        c->setOrder(order1.toInt());
        c->setAction(1);
    }
    g.setRowPosition(row1, row2);
    g.Select(row2, colName);
    g.ShowCell(row1, colName);
}

void dColumnChooser::MoveRowUp() {
    FlexGrid& g = *m_list;
    const int row = g.Row();
    g.setRedraw(0);
    int at = row;
    if (row > 1 && row < g.Rows()) {
        // Hidden rows are passed in the same press: with row 4 hidden, row 5 goes to 4 and then to
        // 3. Going by neighbouring swaps gives the hidden row its new order as well.
        int above = row - 1;
        while (above >= 1 && g.RowHidden(above))
            --above;
        // No shown row lies above, so nothing moves; Redraw still has to be switched back on
        // before leaving.
        if (above < 1) {
            g.setRedraw(1);
            return;
        }
        while (at > above) {
            SwapRows(at, at - 1);
            --at;
        }
        RenumberRows();
    }
    g.setRedraw(1);
    if (at >= 1 && at < g.Rows())
        g.ShowCell(at, colName);
}

void dColumnChooser::MoveRowDown() {
    FlexGrid& g = *m_list;
    const int row = g.Row();
    g.setRedraw(0);
    int at = row;
    if (row >= 1 && row < g.Rows() - 1) {
        // The mirror of MoveRowUp: looks for the next shown row below and swaps down to it one row
        // at a time.
        int below = row + 1;
        while (below < g.Rows() && g.RowHidden(below))
            ++below;
        if (below >= g.Rows()) {
            g.setRedraw(1);
            return;
        }
        while (at < below) {
            SwapRows(at, at + 1);
            ++at;
        }
        RenumberRows();
    }
    g.setRedraw(1);
    if (at >= 1 && at < g.Rows())
        g.ShowCell(at, colName);
}

void dColumnChooser::RenumberRows() {
    // Rewrites the visible numbers alone; Order is a separate column and stays as the move left
    // it.
    int n = 0;
    for (int r = 1; r < m_list->Rows(); ++r)
        if (!m_list->RowHidden(r))
            m_list->setTextMatrix(r, colNo, QString::number(++n));
}

// Runs after the grid has moved the row, which now sits at to and still carries its old Order.
// That value goes to row from, and the rows towards to count on from it. With orders 1 to 5,
// dragging row 4 to row 2 leaves 1, 4, 2, 3, 5; rows 4, 3 and 2 then get 4, 3 and 2. This relies
// on consecutive orders within the range.
void dColumnChooser::listRowMoved(int from, int to) {
    const auto group = Group(m_syubetu);
    if (!group)
        return;
    FlexGrid& g = *m_list;
    g.setRedraw(0);
    const int first = g.TextMatrix(to, colOrder).toInt();
    const int step = to < from ? -1 : 1;
    for (int i = 0, r = from; step < 0 ? r >= to : r <= to; ++i, r += step) {
        g.setTextMatrix(r, colOrder, QString::number(first + step * i));
        g.setTextMatrix(r, colAction, QStringLiteral("1"));
    }
    for (int r = 1; r < g.Rows(); ++r) {
        // Rows marked by earlier changes are written again as well, with the order they already
        // have.
        if (g.TextMatrix(r, colAction) != u"1")
            continue;
        if (const auto c = group->Columns().findKey(g.TextMatrix(r, colKey))) {
            c->setOrder(g.TextMatrix(r, colOrder).toInt());
            c->setAction(1);
        }
    }
    RenumberRows();
    g.setRedraw(1);
}

// ---------------------------------------------------------------- reset, defaults, OK, cancel

void dColumnChooser::RefreshResetButton() {
    // The timer is stopped for the test and started again while a manager exists, so the polling
    // ends by itself once done has dropped it.
    m_timer2->stop();
    const auto group = Group(m_syubetu);
    m_pbReset->setEnabled(group && IsChanged(*group));
    if (m_manager)
        m_timer2->start();
}

void dColumnChooser::pressInitialize() {
    // No is the default answer, so Enter alone does not reset the layout.
    if (MsgBox::show(QStringLiteral("一覧表の列幅、項目位置を全て初期状態に戻します。\nよろしいですか？"),
                     MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2, QStringLiteral("一覧表初期化"),
                     this)
        != MsgBox::vbYes)
        return;
    if (!m_manager)
        return;
    m_manager->ResetFile(GroupKey(m_syubetu), m_sectionBase, m_syubetu, isCounterList(), true);
    LoadGroup(false, false);
    if (const auto group = Group(m_syubetu))
        group->setAction(1);
}

void dColumnChooser::pressOK() {
    if (MsgBox::show(QStringLiteral("設定を保存します。よろしいですか？"),
                     MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2, windowTitle(), this)
        != MsgBox::vbYes)
        return;
    bool written = true;
    if (m_manager) {
        for (qint32 kind = 0; kind <= 3; ++kind) {
            const auto group = Group(kind);
            if (!group)
                continue;
            // With the two settings tied the ticks went into ValidAll; copying them makes both
            // settings the same in the file.
            if (group->ClassSync() == 1)
                for (const auto& c : group->Columns())
                    c->setValid(c->ValidAll());
            // SaveFile stands before the && so that one failed kind does not keep the later ones
            // from being written, while written stays false from then on.
            written = m_manager->SaveFile(GroupKey(kind), m_sectionBase, kind, QString(), true, true, true, true)
                      && written;
        }
    }
    if (!written) {
        // Not saved: said so, and the dialog stays open with its changes.
        MsgBox::show(QStringLiteral("設定を保存できませんでした。"), MsgBox::vbOKOnly | MsgBox::vbCritical, windowTitle(),
                     this);
        return;
    }
    m_result = true;
    done(QDialog::Accepted);
}

void dColumnChooser::pressCancel() {
    m_refusal.clear();
    bool changed = false;
    // Ends at the first changed group, as one is enough to ask the question.
    for (qint32 kind = 0; kind <= 3 && !changed; ++kind)
        if (const auto group = Group(kind))
            changed = IsChanged(*group);
    if (changed
        && MsgBox::show(QStringLiteral("変更した設定があります。保存せずに終了してもよろしいですか？"),
                        MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2, windowTitle(), this)
               != MsgBox::vbYes) {
        m_refusal = kRefused;
        return;
    }
    m_result = false;
    done(QDialog::Rejected);
}
