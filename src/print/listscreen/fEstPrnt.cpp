// fEstPrnt: the controls, the opening and the resize of the list printing screen.

#include "print/listscreen/fEstPrnt.h"
#include "ui/WindowFrame.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QTreeWidget>

#include "core/config/PropertyGridManager.h"
#include "core/accounts/IStoreContext.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/config/WindowPlacement.h"
#include "core/input/cHistory.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_forms.h"
#include "core/shellkt/mShellKt_text.h"
#include "core/syslib/SysLib_windows.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/os/AppEnv.h"
#include "platform/os/Launcher.h"
#include "platform/registry/RegistryStore.h"
#include "print/report/IEstRept.h"
#include "property/search/IEstSrch.h"
#include "property/search/cSQLEstBuilder.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cGridManager.h"

namespace {

QPointer<fEstPrnt> g_instance;

template <class T>
T* named(T* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, QRect at) {
    auto* b = named(new QPushButton(caption, parent), name);
    b->setGeometry(at);
    return b;
}

QLabel* label(QWidget* parent, const QString& name, const QString& caption, QRect at) {
    auto* l = named(new QLabel(caption, parent), name);
    l->setGeometry(at);
    return l;
}

VbComboBox* combo(QWidget* parent, const QString& name, QRect at, const QStringList& items = {}, bool editable = false) {
    auto* c = new VbComboBox(name, parent, editable);
    for (const QString& i : items)
        c->addItem(i);
    c->setGeometry(at);
    return c;
}

QFrame* frame(QWidget* parent, const QString& name, QRect at) {
    auto* f = named(new QFrame(parent), name);
    f->setGeometry(at);
    return f;
}

const QString kCaption = QStringLiteral("一覧表印刷");

} // namespace

fEstPrnt* fEstPrnt::Open(int syubetu) {
    // A window that has closed and waits for its deletion is not the open one.
    if (g_instance && !g_instance->m_unloaded) {
        g_instance->showNormal();
        g_instance->raise();
        g_instance->activateWindow();
        return g_instance;
    }
    auto* w = new fEstPrnt;
    w->setSyubetu(syubetu);
    w->Form_Load();
    return w;
}

fEstPrnt* fEstPrnt::instance() { return g_instance.data(); }

fEstPrnt::fEstPrnt(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("fEstPrnt"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kCaption);
    g_instance = this;
    install(this);
    buildUi();
}

fEstPrnt::~fEstPrnt() {
    if (!m_unloaded)
        Form_Unload();
    uninstall(this);
}

void fEstPrnt::buildUi() {
    // The least size is the outer window's, frame included.
    WindowFrame::setLeastOuterSize(this, 1000, 700);
    WindowFrame::resizeOuter(this, 1000, 700);
    // ---- list type buttons
    m_frmBotton = frame(this, QStringLiteral("frmBotton"), QRect(10, 10, 120, 300));
    auto* types = new QButtonGroup(this);
    types->setExclusive(true);
    const QStringList captions = {QStringLiteral("物件一覧"), QStringLiteral("抜取表"), QStringLiteral("業者別一覧"),
                                  QStringLiteral("顧客一覧"), QStringLiteral("送信済一覧"), QStringLiteral("案内シート"),
                                  QStringLiteral("業者一覧")};
    for (int i = 0; i < 7; ++i) {
        auto* b = button(m_frmBotton, QStringLiteral("OptPrint(%1)").arg(i), captions[i], QRect(0, i * 42, 120, 38));
        b->setCheckable(true);
        types->addButton(b, i);
        connect(b, &QPushButton::toggled, this, [this, i](bool on) { OptPrint_Click(i, on); });
    }
    colourListButtons(-1);
    QFrame* agent = frame(this, QStringLiteral("frAgent"), QRect(10, 310, 120, 130));
    auto* agents = new QButtonGroup(this);
    agents->setExclusive(true);
    for (int i = 0; i < 2; ++i) {
        auto* b = button(agent, QStringLiteral("rbGyousya(%1)").arg(i), i == 0 ? QStringLiteral("元付業者") : QStringLiteral("客付業者"),
                         QRect(0, i * 36, 120, 32));
        b->setCheckable(true);
        agents->addButton(b, i);
        connect(b, &QPushButton::clicked, this, [this, i] { rbGyousya_Click(i); });
    }
    agentButton(0)->setChecked(true);
    connect(button(agent, QStringLiteral("cmdOwnerOutPut"), QStringLiteral("オーナー出力"), QRect(0, 80, 120, 32)), &QPushButton::clicked,
            this, [this] { cmdOwnerOutPut_Click(); });
    agent->hide();

    label(this, QStringLiteral("sslbl"), QStringLiteral("物件一覧を印刷します"), QRect(140, 10, 300, 28));
    QFrame* kind = frame(this, QStringLiteral("frSyubetu"), QRect(140, 44, 200, 30));
    label(kind, QStringLiteral("ssSyubetu"), QStringLiteral("種別"), QRect(0, 4, 40, 22));
    m_cobSyubetu = combo(kind, QStringLiteral("cobSyubetu"), QRect(44, 2, 140, 26));
    connect(m_cobSyubetu, &VbComboBox::Click, this, [this] { cobSyubetu_Click(); });
    kind->hide();

    // ---- the panels of single list types, one place
    QFrame* extract = frame(this, QStringLiteral("frNukitori"), QRect(140, 78, 260, 32));
    label(extract, QStringLiteral("LabNuki"), QStringLiteral("抜取枚数"), QRect(0, 4, 60, 22));
    QStringList pages;
    for (int i = 1; i <= 50; ++i)
        pages << QString::number(i);
    VbComboBox* nuki = combo(extract, QStringLiteral("ComNuki"), QRect(64, 2, 70, 26), pages, true);
    connect(nuki, &VbComboBox::KeyPress, this, [](int& key) { ComNuki_KeyPress(key); });
    label(extract, QStringLiteral("LabNukiPag"), QStringLiteral("ページ"), QRect(140, 4, 50, 22));
    extract->hide();
    QFrame* agentSort = frame(this, QStringLiteral("frGyosya"), QRect(140, 78, 360, 32));
    label(agentSort, QStringLiteral("Label2"), QStringLiteral("ソート条件"), QRect(0, 4, 70, 22));
    combo(agentSort, QStringLiteral("ComGyosya"), QRect(74, 2, 120, 26),
          {QStringLiteral("業者TEL"), QStringLiteral("業者名"), QStringLiteral("業者No"), QStringLiteral("フリガナ")});
    combo(agentSort, QStringLiteral("CombSortMode"), QRect(200, 2, 80, 26), {QStringLiteral("昇順"), QStringLiteral("降順")});
    agentSort->hide();
    QFrame* cust = frame(this, QStringLiteral("frCust"), QRect(140, 78, 260, 32));
    named(new QCheckBox(QStringLiteral("賃売コンバート出力"), cust), QStringLiteral("chkConvert"))->setGeometry(0, 4, 200, 24);
    cust->hide();
    // Four rows left of the command frame; the list moves down while they show.
    QFrame* guide = frame(this, QStringLiteral("frGuide"), QRect(140, 78, 228, 122));
    // The appointment: its date and time pickers are what the guide sheet prints.
    label(guide, QStringLiteral("labGuideDate"), QStringLiteral("日時"), QRect(0, 6, 30, 20));
    auto* date = named(new QDateEdit(guide), QStringLiteral("dtpDate"));
    date->setDisplayFormat(QStringLiteral("MM月dd日"));
    date->setCalendarPopup(true);
    date->setGeometry(32, 2, 96, 26);
    auto* time = named(new QTimeEdit(guide), QStringLiteral("dtpTime"));
    time->setDisplayFormat(QStringLiteral("hh時mm分"));
    time->setGeometry(132, 2, 90, 26);
    QFrame* guideEx = frame(guide, QStringLiteral("frGuideEx"), QRect(0, 60, 228, 62));
    guide->hide();

    // ---- commands, right-aligned
    m_frmCommand = frame(this, QStringLiteral("frmCommand"), QRect(0, 10, 620, 150));
    QWidget* c = m_frmCommand;
    label(c, QStringLiteral("Label3"), QStringLiteral("印刷タイトル"), QRect(0, 4, 80, 22));
    VbComboBox* title = combo(c, QStringLiteral("cmbTitle"), QRect(84, 2, 260, 26), {}, true);
    connect(title, &VbComboBox::Change, this, [this] { cmbTitle_Change(); });
    connect(title, &VbComboBox::KeyPress, this, [this](int& key) { cmbTitle_KeyPress(key); });
    connect(title, &VbComboBox::Click, this, [this] { cmbTitle_Click(); });
    QPushButton* del = button(c, QStringLiteral("pbDelete"), QStringLiteral("削除"), QRect(348, 2, 50, 26));
    del->setEnabled(false);
    connect(del, &QPushButton::clicked, this, [this] { pbDelete_Click(); });
    label(c, QStringLiteral("ssPaperSize"), QStringLiteral("用紙サイズ"), QRect(404, 4, 70, 22));
    VbComboBox* paper = combo(c, QStringLiteral("CombPaperSize"), QRect(476, 2, 70, 26), {QStringLiteral("Ａ４"), QStringLiteral("Ｂ４")});
    connect(paper, &VbComboBox::Click, this, [this] { CombPaperSize_Click(); });
    label(c, QStringLiteral("SSPanel1"), QStringLiteral("印刷パターン"), QRect(0, 34, 80, 22));
    combo(c, QStringLiteral("CombPattern"), QRect(84, 32, 260, 26));
    m_pnlCount = label(c, QStringLiteral("pnlCount"), QStringLiteral("1234件"), QRect(348, 34, 90, 22));
    m_pnlCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_ssPanel2 = label(c, QStringLiteral("SSPanel2"), QStringLiteral("1234件"), QRect(442, 34, 90, 22));
    m_ssPanel2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_chkGet = button(c, QStringLiteral("ChkGet"), QStringLiteral(" 全解除"), QRect(536, 32, 80, 26));
    m_chkGet->setCheckable(true);
    connect(m_chkGet, &QPushButton::toggled, this, [this](bool on) { ChkGet_Click(on); });
    const int y3 = 64, y4 = 94, y5 = 124;
    connect(button(c, QStringLiteral("pbKensaku"), QStringLiteral(" 検索　　 "), QRect(0, y3, 96, 26)), &QPushButton::clicked, this,
            [this] { pbKensaku_Click(); });
    connect(button(c, QStringLiteral("pbReset"), QStringLiteral("検索ﾘｾｯﾄ"), QRect(100, y3, 96, 26)), &QPushButton::clicked, this,
            [this] { pbReset_Click(); });
    connect(button(c, QStringLiteral("pbPreview"), QStringLiteral("プレビュー "), QRect(200, y3, 96, 26)), &QPushButton::clicked, this,
            [this] { pbPreview_Click(); });
    connect(button(c, QStringLiteral("pbPrint"), QStringLiteral("印刷実行 "), QRect(300, y3, 96, 26)), &QPushButton::clicked, this,
            [this] { pbPrint_Click(); });
    connect(button(c, QStringLiteral("pbPrintSet"), QStringLiteral(" 印刷設定"), QRect(400, y3, 96, 26)), &QPushButton::clicked,
            this, [this] { pbPrintSet_Click(); });
    connect(button(c, QStringLiteral("pbClose"), QStringLiteral("閉じる"), QRect(536, y3, 80, 26)), &QPushButton::clicked, this,
            [this] { pbClose_Click(); });
    connect(button(c, QStringLiteral("pbSetCSV"), QStringLiteral(" CSV設定"), QRect(0, y4, 96, 26)), &QPushButton::clicked,
            this, [this] { pbSetCSV_Click(); });
    connect(button(c, QStringLiteral("pbCsvEx"), QStringLiteral("CSV出力 "), QRect(100, y4, 96, 26)), &QPushButton::clicked, this,
            [this] { pbCsvEx_Click(); });
    connect(button(c, QStringLiteral("pbCsvIn"), QStringLiteral("CSV取込 "), QRect(200, y4, 96, 26)), &QPushButton::clicked, this,
            [this] { pbCsvIn_Click(); });
    QPushButton* orvotButton = button(c, QStringLiteral("pbOrvot"), QStringLiteral(" Orvot"), QRect(300, y4, 96, 26));
    orvotButton->hide();
    connect(orvotButton, &QPushButton::clicked, this, [this] { pbOrvot_Click(); });
    QPushButton* sproutButton = button(c, QStringLiteral("pbSprout"), QStringLiteral("     Sprout連携"), QRect(400, y4, 110, 26));
    sproutButton->hide();
    connect(sproutButton, &QPushButton::clicked, this, [this] { pbSprout_Click(); });
    QPushButton* portalButton = button(c, QStringLiteral("pbPellorin"), QStringLiteral("     ペロリン連携"), QRect(500, y4, 116, 26));
    portalButton->hide();
    connect(portalButton, &QPushButton::clicked, this, [this] { pbPellorin_Click(); });
    label(c, QStringLiteral("Label1"), QStringLiteral("CSV出力設定ファイル名："), QRect(0, y5 + 2, 150, 22));
    label(c, QStringLiteral("lblOutPutCSV"), QStringLiteral("OutPutCSVファイル名"), QRect(154, y5 + 2, 300, 22));

    m_chkAllPreview = named(new QCheckBox(QStringLiteral("全物件印刷モード"), this), QStringLiteral("chkAllPreview"));
    m_chkAllPreview->setGeometry(140, 120, 160, 24);
    connect(m_chkAllPreview, &QCheckBox::clicked, this, [this] { chkAllPreview_Click(); });

    // ---- the list
    m_grid = new FlexGrid(QStringLiteral("VSFlexGrid1"), this);
    m_grid->setGeometry(140, 170, 835, 505);
    // Rows picked one by one (Ctrl+click) or as a range: a release over the check column
    // toggles every picked row, also rows apart from each other.
    m_grid->setSelectionMode(FlexGrid::SelListBox);
    m_grid->setAllowUserResizing(FlexGrid::ResizeColumns);
    connect(m_grid, &FlexGrid::MouseUp, this, [this](int b, int s, int x, int y) { VSFlexGrid1_MouseUp(b, s, x, y); });
    connectListGrid();
    m_data = std::make_unique<ldb::DataSource>(this);

    m_lvwCust = named(new QTreeWidget(this), QStringLiteral("lvwCust"));
    m_lvwCust->hide();
    buildGuideBlock(guide, guideEx);
    auto* dummy = named(new QWidget(this), QStringLiteral("PicDmy"));
    dummy->setGeometry(0, 0, 1, 1);
    dummy->setFocusPolicy(Qt::StrongFocus);
}

QPushButton* fEstPrnt::optPrint(int index) const {
    return findChild<QPushButton*>(QStringLiteral("OptPrint(%1)").arg(index));
}

QPushButton* fEstPrnt::agentButton(int index) const {
    return findChild<QPushButton*>(QStringLiteral("rbGyousya(%1)").arg(index));
}

QString fEstPrnt::LayoutMarker() const { return VbControl::tag(findChild<QPushButton*>(QStringLiteral("pbClose"))); }

void fEstPrnt::setLayoutMarker(const QString& marker) {
    VbControl::setTag(findChild<QPushButton*>(QStringLiteral("pbClose")), marker);
}

QString fEstPrnt::SearchPending() const { return VbControl::tag(findChild<QPushButton*>(QStringLiteral("pbKensaku"))); }

QString fEstPrnt::SearchItemsFile() { return IEstSrch::SearchItemsFileFor(this); }

void fEstPrnt::setRowCountText(const QString& text) { m_pnlCount->setText(text); }

// ---- opening

void fEstPrnt::Form_Load() {
    m_builder = std::make_unique<cSQLEstBuilder>();
    m_builder->setClassPattern(0);
    m_gridManager = NewPropertyGridManager();
    LastClassPattern = 0;
    pLoadFlg = true;
    mShellKt::ConnectDataControl(*m_data);
    m_grid->setDataSource(m_data.get());
    for (const char16_t* k : {u"居住用", u"事業用", u"駐車場", u"全て"})
        m_cobSyubetu->addItem(QString::fromUtf16(k));
    m_setupMark = true;
    m_savedCustSortItems = CustListQuery.SortItem;
    m_savedCustSortOrder = CustListQuery.SortMode;
    ReadListSettings();
    SetCustListQuery();
    SetSendListQuery();
    SetAgentListQuery();
    RestoreWindowSettings();
    SetupCombos();
    show();
    findChild<QWidget*>(QStringLiteral("PicDmy"))->setFocus();
    optPrint(0)->setChecked(true);
    findChild<VbComboBox*>(QStringLiteral("ComGyosya"))->setListIndex(0);
    findChild<VbComboBox*>(QStringLiteral("CombSortMode"))->setListIndex(0);
    findChild<VbComboBox*>(QStringLiteral("CombPaperSize"))->setListIndex(0);
    m_setupMark = false;
    m_lastKind = qint16(m_syubetu);
    // Setting the combo runs the kind switch; the same index would not, so it runs here.
    if (m_cobSyubetu->listIndex() == m_syubetu)
        cobSyubetu_Click();
    else
        m_cobSyubetu->setListIndex(m_syubetu);
    if (auto* pattern = findChild<VbComboBox*>(QStringLiteral("CombPattern")); pattern->listCount() > 0)
        pattern->setListIndex(0);
    mShellKt::OpenMainDatabase(m_db);

    // Partner programs: install folders from the registry.
    const auto installRoot = [](const QString& program) {
        return RegistryStore::readValue(RegistryStore::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Brannock\\") + program,
                                        QStringLiteral("InstallRoot"))
            .value_or(QString());
    };
    m_orvotFolder = installRoot(QStringLiteral("Orvot"));
    m_sproutFolder = installRoot(QStringLiteral("Sprout"));
    auto* orvot = findChild<QPushButton*>(QStringLiteral("pbOrvot"));
    auto* sprout = findChild<QPushButton*>(QStringLiteral("pbSprout"));
    if (!m_sproutFolder.isEmpty()) {
        sprout->move(orvot->pos());
        sprout->show();
    }
    BuildHandOffColumns();
    auto* pellorin = findChild<QPushButton*>(QStringLiteral("pbPellorin"));
    m_portal = !Launcher::findProgram(QStringLiteral("PellorinPortal.exe")).isEmpty() && mShellKt::DispPellorinCtl();
    if (m_portal) {
        pellorin->show();
        const QWidget* paper = findChild<QWidget*>(QStringLiteral("CombPaperSize"));
        m_chkAllPreview->move(m_frmCommand->x() + paper->x(), m_chkAllPreview->y());
    } else {
        pellorin->hide();
        placeAllPreviewUnderSearch();
    }
    m_allPreviewOpeningPos = m_chkAllPreview->pos();
    // The guide sheet's candidate list lies on the window itself.
    findChild<QWidget*>(QStringLiteral("frGuideEx"))->show();
    const int nameWidth = 160, telWidth = 110;
    m_lvwCust->setGeometry(0, 0, nameWidth + telWidth + 55, 120);
    m_lvwCust->setColumnCount(4);
    m_lvwCust->setHeaderHidden(true);
    m_lvwCust->setRootIsDecorated(false);
    m_lvwCust->setColumnWidth(0, nameWidth + 36);
    m_lvwCust->setColumnWidth(1, telWidth);
    m_lvwCust->setColumnHidden(2, true);
    m_lvwCust->setColumnHidden(3, true);
    findChild<QWidget*>(QStringLiteral("frSyubetu"))->show();
    const QString orvotProgram = m_orvotFolder.endsWith(u'\\') || m_orvotFolder.endsWith(u'/')
                                     ? m_orvotFolder + QStringLiteral("Orvot.exe")
                                     : m_orvotFolder + QStringLiteral("\\Orvot.exe");
    if (!m_orvotFolder.isEmpty() && !QFileInfo::exists(AppEnv::nativePath(orvotProgram)))
        m_orvotFolder.clear();
    ShowOwnerOutputButton();
    pLoadFlg = false;
}

void fEstPrnt::placeAllPreviewUnderSearch() {
    const QWidget* search = findChild<QWidget*>(QStringLiteral("pbKensaku"));
    const QWidget* settings = findChild<QWidget*>(QStringLiteral("pbPrintSet"));
    m_chkAllPreview->move(m_frmCommand->x() + settings->x(), m_frmCommand->y() + search->y() + search->height());
}

void fEstPrnt::RestoreWindowSettings() {
    auto* title = findChild<VbComboBox*>(QStringLiteral("cmbTitle"));
    m_history = std::make_unique<cHistory>();
    m_history->setComboBox(title);
    if (m_history->DataBaseOpen())
        m_history->SetHistory(1, 1, QString());
    findChild<QWidget*>(QStringLiteral("pbDelete"))->setEnabled(false);
    // Rule B: a left or top of -300 twips or less and a size of 0 stay as designed; a
    // minimised state opens normal.
    SysLib::RestoreWindowPlacement(this, kWindowEntry, SysLib::PlacementRule::B, SysLib::PlacementKeep::All);
    setWindowTitle(mShellKt::GetFormCaption(kCaption, false));
    optPrint(0)->setChecked(true);
    findChild<VbComboBox*>(QStringLiteral("ComNuki"))->setListIndex(0);
    m_workTable = WorkTableName(WindowsUserName());
    const SettingsFile dat(SettingsPaths::sysDatFile());
    const char16_t* keys[] = {u"RegulationsFile_T_取扱物件", u"RegulationsFile_顧客マスタ", u"RegulationsFile_送信済みリスト",
                              u"RegulationsFile_元付業者マスタ", u"RegulationsFile_客付業者マスタ"};
    for (int i = 0; i < 5; ++i)
        CsvSettingFiles[std::size_t(i)] = dat.readText(QStringLiteral("OutPutCSV"), QString::fromUtf16(keys[i]));
    ShowCsvSettingLabel(0);
}

void fEstPrnt::SetupCombos() {
    // Every list drops down 16 items; the extract pages box alone opens its list with Down
    // (the other lists step to the next entry).
    for (VbComboBox* c : findChildren<VbComboBox*>())
        c->setMaxVisibleItems(16);
    findChild<VbComboBox*>(QStringLiteral("ComNuki"))->setExtendedUI(true);
}

void fEstPrnt::ShowOwnerOutputButton() {
    const SettingsFile dat(SettingsPaths::sysDatFile());
    findChild<QWidget*>(QStringLiteral("cmdOwnerOutPut"))
        ->setVisible(dat.readInteger(QStringLiteral("OutPutCSV"), QStringLiteral("OwnerOutPut"), 0) == 1);
}

void fEstPrnt::ShowCsvSettingLabel(int table) {
    const QString file = table >= 0 && table < 5 ? CsvSettingFiles[std::size_t(table)] : QString();
    findChild<QLabel*>(QStringLiteral("lblOutPutCSV"))->setText(file.isEmpty() ? QStringLiteral("未設定") : QFileInfo(QString(file).replace(u'\\', u'/')).completeBaseName());
}

// ---- resize

void fEstPrnt::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (isMinimized())
        return;
    // 1000 x 700 with the frame.
    const QSize least = QSize(1000, 700) - WindowFrame::extra(this);
    if (width() < least.width() || height() < least.height()) {
        resize(qMax(width(), least.width()), qMax(height(), least.height()));
        return;
    }
    if (m_frmCommand == nullptr || m_grid == nullptr)
        return;
    // The all-properties box sits by the command buttons wherever it was placed, so it
    // moves with them.
    const int dx = width() - (10 + m_frmCommand->width()) - m_frmCommand->x();
    m_frmCommand->move(m_frmCommand->x() + dx, m_frmCommand->y());
    m_chkAllPreview->move(m_chkAllPreview->x() + dx, m_chkAllPreview->y());
    m_allPreviewOpeningPos.rx() += dx;
    m_grid->resize(width() - (m_grid->x() + 25), height() - (m_grid->y() + 25));
}

bool fEstPrnt::eventFilter(QObject* watched, QEvent* event) {
    if (guideEvent(watched, event))
        return true;
    return QWidget::eventFilter(watched, event);
}
