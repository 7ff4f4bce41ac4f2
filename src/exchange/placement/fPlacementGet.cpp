// The placement import window: layout, loading and closing, the settings panel, choosing
// and reading a file, the duplicate-rule settings and the log.
#include "exchange/placement/fPlacementGet.h"
#include "platform/controls/ViewButtons.h"
#include "ui/WindowFrame.h"

#include <algorithm>
#include <iterator>
#include <QAction>
#include <QSignalBlocker>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

#include "agent/IAgentPlacement.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/dialogs/cMsgBocEx.h"
#include "core/dialogs/dMsgBoxEx.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/syslib/SysLib_windows.h"
#include "exchange/ImportLog.h"
#include "exchange/placement/PlacementFile.h"
#include "exchange/placement/PlacementOrigins.h"
#include "exchange/repeat/fRepeatConfirmRequest.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbError.h"
#include "platform/text/VbString.h"
#include "platform/ini/IniFile.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "ui/Twips.h"
#include "ui/WaitPointer.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

namespace {

const QString kReadTitle = QStringLiteral("データ読み込み");
const QString kSection = QStringLiteral("PlacementProperty");

QPointer<fPlacementGet>& theWindow() {
    static QPointer<fPlacementGet> w;
    return w;
}

class PlacementOpener : public IAgentPlacement {
public:
    bool Show(QWidget* agentWindow) override { return fPlacementGet::Open(agentWindow) != nullptr; }
};

QPushButton* button(const QString& name, const QString& text, QWidget* parent, bool checkable = false) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setCheckable(checkable);
    return b;
}

QLabel* label(const QString& name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

const char16_t* const kCompanyLabels[] = {u"labCompanyName", u"labCompanyTel", u"labCompanyFax", u"labCompanyEmail",
                                          u"labCompanyURL"};

} // namespace

fPlacementGet::fPlacementGet(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("fPlacementGet"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QStringLiteral("元付物件取込"));
    WindowFrame::setLeastOuterSize(this, kMinWidth, kMinHeight);  // the window with its frame
    buildLayout();
    connectControls();
}

fPlacementGet::~fPlacementGet() {
    if (m_loaded && !m_unloaded)
        Form_Unload();
}

void fPlacementGet::registerWindow() {
    static PlacementOpener opener;
    IAgentPlacement::setInstance(&opener);
    // The duplicate box hands the chosen property to the window that runs.
    dMsgBoxEx::setPlacementBukkenNo([](long long number) {
        if (fPlacementGet* w = theWindow())
            w->BukkenNo = qint32(number);
    });
}

fPlacementGet* fPlacementGet::Open(QWidget* agentWindow) {
    if (fPlacementGet* w = theWindow()) {
        w->show();
        w->raise();
        return w;
    }
    auto* w = new fPlacementGet();
    w->AgentMasthWnd = agentWindow;
    try {
        w->Form_Load();
    } catch (const AppError& e) {
        showError(e, {.title = QStringLiteral("元付物件取込"), .procedure = QStringLiteral("fPlacementGet.Form_Load")});
        delete w;
        return nullptr;
    }
    theWindow() = w;
    w->show();
    return w;
}

// ---- layout ----

void fPlacementGet::buildLayout() {
    // The panes' gaps of 60 and 120 twips.
    const int gap60 = 60 / std::max<int>(1, TwipsPerPixel), gap120 = 120 / std::max<int>(1, TwipsPerPixel);
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(status);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("SSSplitter1"));
    setCentralWidget(splitter);

    // Pane A: file, duplicate choices, origin office, buttons.
    auto* paneA = new QFrame(splitter);
    paneA->setObjectName(QStringLiteral("frPaneA"));
    auto* a = new QGridLayout(paneA);
    // 閉じる keeps 120 twips to the pane's right edge.
    a->setContentsMargins(a->contentsMargins().left(), a->contentsMargins().top(), gap120,
                          a->contentsMargins().bottom());
    a->addWidget(label(QStringLiteral("LabReinsFile"), QStringLiteral("元付物件ファイル"), paneA), 0, 0);
    auto* file = new QLineEdit(paneA);
    file->setObjectName(QStringLiteral("TxFileNm"));
    file->setReadOnly(true);
    a->addWidget(file, 0, 1);
    a->addWidget(button(QStringLiteral("pbOpenFile"), QStringLiteral(" 参照"), paneA), 0, 2);
    a->addWidget(label(QStringLiteral("LabReinsRepeat"), QStringLiteral("データ番号重複判定"), paneA), 1, 0);
    auto* duplicate = new QComboBox(paneA);
    duplicate->setObjectName(QStringLiteral("cobDuplicate"));
    duplicate->addItems({QStringLiteral("全て読み飛ばし"), QStringLiteral("全て上書"), QStringLiteral("上書確認をする")});
    a->addWidget(duplicate, 1, 1);
    a->addWidget(label(QStringLiteral("Label1"), QStringLiteral("類似物件重複判定"), paneA), 2, 0);
    auto* parity = new QComboBox(paneA);
    parity->setObjectName(QStringLiteral("cobParity"));
    parity->addItems({QStringLiteral("全て読み飛ばし"), QStringLiteral("全て新規登録"), QStringLiteral("上書、新規登録確認をする")});
    a->addWidget(parity, 2, 1);
    a->addWidget(button(QStringLiteral("pbParitySet"), QStringLiteral("類似重複設定"), paneA), 2, 2);
    auto* company = new QGroupBox(QStringLiteral("元付会社情報"), paneA);
    company->setObjectName(QStringLiteral("frCompanyInfo"));
    auto* c = new QVBoxLayout(company);
    for (const char16_t* name : kCompanyLabels)
        c->addWidget(label(QString::fromUtf16(name), QString(), company));
    a->addWidget(company, 0, 3, 3, 1);
    auto* buttons = new QHBoxLayout();
    m_setting = button(QStringLiteral("rbnSetting"), QStringLiteral("取込設定"), paneA, true);
    buttons->addWidget(m_setting);
    buttons->addWidget(button(QStringLiteral("pbDataGet"), QStringLiteral("取込開始"), paneA));
    buttons->addStretch();
    buttons->addWidget(button(QStringLiteral("pbBack"), QStringLiteral(" 閉じる"), paneA));
    a->addLayout(buttons, 3, 0, 1, 4);
    a->setColumnStretch(3, 1);

    // Pane B: the filters, the grid, select-all and the count.
    auto* paneB = new QFrame(splitter);
    paneB->setObjectName(QStringLiteral("frPaneB"));
    auto* b = new QVBoxLayout(paneB);
    // The grid reaches the pane's right edge and ends 60 twips above its bottom.
    b->setContentsMargins(b->contentsMargins().left(), b->contentsMargins().top(), 0, gap60);
    auto* bar = new QHBoxLayout();
    auto* group = new QButtonGroup(paneB);
    group->setExclusive(true);
    const char16_t* filters[] = {u"全て表示", u"未登録のみ", u"登録済のみ"};
    for (int i = 0; i < 3; ++i) {
        m_filters[i] = button(QStringLiteral("rbnChange(%1)").arg(i), QString::fromUtf16(filters[i]), paneB, true);
        group->addButton(m_filters[i], i);
        bar->addWidget(m_filters[i]);
    }
    m_filters[0]->setChecked(true);
    m_select = button(QStringLiteral("rbnSelect"), QStringLiteral("全選択"), paneB, true);
    bar->addWidget(m_select);
    bar->addStretch();
    m_count = label(QStringLiteral("labCount"), QStringLiteral("0/0件"), paneB);
    bar->addWidget(m_count);
    b->addLayout(bar);
    m_grid = new FlexGrid(QStringLiteral("VSFlexGrid1"), paneB);
    m_grid->setRows(1);
    m_grid->setCols(1);
    m_grid->setSelectionMode(FlexGrid::SelByRow);
    b->addWidget(m_grid, 1);

    // Pane C: the log.
    auto* paneC = new QFrame(splitter);
    paneC->setObjectName(QStringLiteral("frPaneC"));
    // The log list ends 60 twips before the pane's right edge and above its bottom; its
    // button stands above it.
    auto* lc = new QVBoxLayout(paneC);
    lc->setContentsMargins(lc->contentsMargins().left(), lc->contentsMargins().top(), gap60,
                           gap60);
    lc->addWidget(button(QStringLiteral("pbLog"), QStringLiteral("ログ保存"), paneC), 0, Qt::AlignLeft);
    m_log = new QListWidget(paneC);
    m_log->setObjectName(QStringLiteral("ListView1"));
    ViewButtons::setListView(m_log);
    lc->addWidget(m_log, 1);
    splitter->setStretchFactor(1, 1);

    // The settings panel, shown below rbnSetting while it is pressed.
    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("SSPanel1"));
    static_cast<QFrame*>(m_panel)->setFrameShape(QFrame::Panel);
    m_panel->setAutoFillBackground(true);
    auto* p = new QHBoxLayout(m_panel);
    auto* station = new QGroupBox(QStringLiteral("駅チェック"), m_panel);
    station->setObjectName(QStringLiteral("frSetting(1)"));
    auto* s = new QVBoxLayout(station);
    m_station = new QCheckBox(QStringLiteral("未登録駅でも取込む"), station);
    m_station->setObjectName(QStringLiteral("chkStationMatch"));
    s->addWidget(m_station);
    p->addWidget(station);
    auto* fresh = new QGroupBox(QStringLiteral("新規登録"), m_panel);
    fresh->setObjectName(QStringLiteral("frSetting(0)"));
    auto* f = new QGridLayout(fresh);
    f->addWidget(label(QStringLiteral("labChukai(0)"), QStringLiteral("仲介手数料"), fresh), 0, 0);
    m_chukai = new QLineEdit(fresh);
    m_chukai->setObjectName(QStringLiteral("txtChukai"));
    f->addWidget(m_chukai, 0, 1);
    m_unit = new QComboBox(fresh);
    m_unit->setObjectName(QStringLiteral("cobChukai"));
    m_unit->addItems({QStringLiteral("％"), QStringLiteral("ヶ月"), QStringLiteral("万円"), QStringLiteral("円")});
    f->addWidget(m_unit, 0, 2);
    f->addWidget(label(QStringLiteral("labChukai(1)"), QStringLiteral("※新規登録時のみ適用されます"), fresh), 1, 0, 1, 3);
    p->addWidget(fresh);
    m_panel->adjustSize();
    m_panel->hide();

    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("mnuPopup"));
    const std::pair<const char16_t*, const char16_t*> items[] = {
        {u"mnuPopup_SelChecking", u"選択した行をチェックする"}, {u"mnuPopup_SelUnchecking", u"選択した行のチェックを外す"},
        {u"mnuPopup_Space", u"-"}, {u"mnuPopup_AllChecking", u"全ての行をチェックする"},
        {u"mnuPopup_AllUnchecking", u"全ての行のチェックを外す"}};
    for (const auto& [name, text] : items) {
        QAction* action = QString::fromUtf16(text) == u"-" ? m_popup->addSeparator() : m_popup->addAction(QString::fromUtf16(text));
        action->setObjectName(QString::fromUtf16(name));
    }
    resize(kMinWidth, kMinHeight);
}

void fPlacementGet::connectControls() {
    connect(m_setting, &QPushButton::toggled, this, [this](bool down) { rbnSetting_Toggled(down); });
    connect(m_select, &QPushButton::toggled, this, [this](bool down) { rbnSelect_Toggled(down); });
    for (int i = 0; i < 3; ++i)
        connect(m_filters[i], &QPushButton::toggled, this, [this, i](bool down) {
            if (down)
                ApplyFilter(Filter(i));
        });
    connect(ctl<QPushButton>(QStringLiteral("pbOpenFile")), &QPushButton::clicked, this, [this] { pbOpenFile_Click(); });
    connect(ctl<QPushButton>(QStringLiteral("pbParitySet")), &QPushButton::clicked, this, [this] { pbParitySet_Click(); });
    connect(ctl<QPushButton>(QStringLiteral("pbLog")), &QPushButton::clicked, this, [this] { pbLog_Click(); });
    connect(ctl<QPushButton>(QStringLiteral("pbBack")), &QPushButton::clicked, this, [this] { close(); });
    auto* cobDuplicate = ctl<QComboBox>(QStringLiteral("cobDuplicate"));
    connect(cobDuplicate, &QComboBox::activated, this, [this] { ReleaseSetting(); });
    // Its list opening (by the mouse or by F4 / Alt+Down) closes the panel too.
    QWidget* duplicateList = cobDuplicate->view()->window();
    duplicateList->setObjectName(QStringLiteral("cobDuplicateList"));
    duplicateList->installEventFilter(this);
    // A press on a filter button closes it, also on the one already down (it toggles nothing).
    for (QPushButton* filter : m_filters)
        filter->installEventFilter(this);
    auto* splitter = ctl<QSplitter>(QStringLiteral("SSSplitter1"));
    connect(splitter, &QSplitter::splitterMoved, this, [this] { ReleaseSetting(); });
    // A click on a splitter handle, moved or not, closes the panel too (eventFilter).
    for (int i = 1; i < splitter->count(); ++i)
        splitter->handle(i)->installEventFilter(this);
    connect(m_chukai, &QLineEdit::textChanged, this, [this] { filterChukai(); });
    connect(m_chukai, &QLineEdit::returnPressed, this, [this] { m_unit->setFocus(); });
    m_unit->installEventFilter(this);
    m_chukai->installEventFilter(this);
    // A click on the window or on one of these closes the settings panel.
    for (const char16_t* name : {u"StatusBar1", u"TxFileNm", u"frPaneA", u"frPaneB", u"frPaneC", u"cobDuplicate"})
        ctl<QWidget>(QString::fromUtf16(name))->installEventFilter(this);
    // The log list: a press of any button, on a line or beside the lines.
    m_log->viewport()->installEventFilter(this);
    connect(m_grid, &FlexGrid::BeforeMouseDown, this, [this](int button, int, int, int, bool& cancel) {
        ReleaseSetting();
        // A right press outside the check column's data cells leaves the selection alone.
        if (button == 2 && (m_grid->MouseRow() < 1 || m_grid->MouseCol() != checkCol() || checkCol() < 0))
            cancel = true;
    });
    connect(m_grid, &FlexGrid::MouseUp, this, [this](int button, int shift, int, int) { gridMouseUp(button, shift); });
    const std::pair<const char16_t*, std::function<void()>> actions[] = {
        {u"mnuPopup_SelChecking", [this] { CheckSelectedRows(true); }},
        {u"mnuPopup_SelUnchecking", [this] { CheckSelectedRows(false); }},
        {u"mnuPopup_AllChecking", [this] { CheckAllRows(true); setSelectButton(true); ShowCount(); }},
        {u"mnuPopup_AllUnchecking", [this] { CheckAllRows(false); setSelectButton(false); ShowCount(); }}};
    for (const auto& [name, action] : actions)
        connect(findChild<QAction*>(QString::fromUtf16(name)), &QAction::triggered, this, action);
    connect(ctl<QPushButton>(QStringLiteral("pbDataGet")), &QPushButton::clicked, this, [this] { pbDataGet_Click(); });
}

// ---- load and close ----

void fPlacementGet::Form_Load() {
    SysLib::RestoreWindowPos(this, kWindowEntry, kMinWidth, kMinHeight);
    m_msgBox = std::make_unique<cMsgBocEx>();
    m_grid->setRows(1);
    ctl<QComboBox>(QStringLiteral("cobParity"))->setCurrentIndex(0);
    ctl<QComboBox>(QStringLiteral("cobDuplicate"))->setCurrentIndex(0);
    for (const char16_t* name : kCompanyLabels)
        ctl<QLabel>(QString::fromUtf16(name))->clear();
    const SettingsFile dat(SettingsPaths::sysDatFile());
    m_chukai->setText(dat.readText(kSection, QStringLiteral("Chukai"), QStringLiteral("1")));
    m_unit->setCurrentIndex(m_unit->findText(dat.readText(kSection, QStringLiteral("Chukai-Unit"), QStringLiteral("ヶ月"))));
    m_station->setChecked(dat.readInteger(kSection, QStringLiteral("EkiCheck"), 0) == 1);
    ShowCount();
    m_loaded = true;
}

void fPlacementGet::Form_Unload() {
    if (m_unloaded)
        return;
    m_unloaded = true;
    ReleaseSetting();
    SysLib::SaveWindowPos(this, kWindowEntry);
    m_msgBox.reset();
    if (theWindow() == this)
        theWindow() = nullptr;
    // The register is called back once; its errors are its own.
    if (auto* owner = dynamic_cast<IAgentPlacementOwner*>(AgentMasthWnd.data()))
        owner->AgentPlacement();
}

bool fPlacementGet::eventFilter(QObject* watched, QEvent* e) {
    if (watched == m_unit && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_chukai->setFocus();
            return true;
        }
        // Typing is refused: the unit is chosen from the list and stays as chosen.
        const QString typed = static_cast<QKeyEvent*>(e)->text();
        if (!typed.isEmpty() && typed.at(0).isPrint())
            return true;
    }
    if (watched == m_chukai && e->type() == QEvent::KeyPress && refusedFeeKey(*static_cast<QKeyEvent*>(e)))
        return true;
    // A filter button closes the panel as it goes down; the other watched controls on a click.
    const bool filter = std::find(std::begin(m_filters), std::end(m_filters), watched) != std::end(m_filters);
    if (filter ? e->type() == QEvent::MouseButtonPress && !MouseInput::refused(watched, e)
               : watched != m_unit && watched->objectName() != u"cobDuplicateList" && m_releaseClicks.isClick(watched, e))
        ReleaseSetting();
    if (e->type() == QEvent::Show && watched->objectName() == u"cobDuplicateList")
        ReleaseSetting();
    return QMainWindow::eventFilter(watched, e);
}

void fPlacementGet::mousePressEvent(QMouseEvent* e) {
    m_windowClicks.isClick(this, e);
    QMainWindow::mousePressEvent(e);
}

void fPlacementGet::mouseReleaseEvent(QMouseEvent* e) {
    // Clicks inside the panel that its controls leave reach the window too.
    if (m_windowClicks.isClick(this, e)
        && (!m_panel->isVisible() || !m_panel->geometry().contains(e->position().toPoint())))
        ReleaseSetting();
    QMainWindow::mouseReleaseEvent(e);
}

void fPlacementGet::closeEvent(QCloseEvent* e) {
    Form_Unload();
    e->accept();
    deleteLater();
}

// ---- the settings panel ----

void fPlacementGet::ReleaseSetting() {
    if (m_setting->isChecked())
        m_setting->setChecked(false);
}

void fPlacementGet::rbnSetting_Toggled(bool down) {
    const SettingsFile dat(SettingsPaths::sysDatFile());
    if (down) {
        m_chukai->setText(dat.readText(kSection, QStringLiteral("Chukai"), QStringLiteral("1")));
        m_unit->setCurrentIndex(m_unit->findText(dat.readText(kSection, QStringLiteral("Chukai-Unit"), QStringLiteral("ヶ月"))));
        m_station->setChecked(dat.readInteger(kSection, QStringLiteral("EkiCheck"), 0) == 1);
        const QPoint at = m_setting->mapTo(this, QPoint(0, m_setting->height() + 1));
        m_panel->adjustSize();
        m_panel->move(at);
        m_panel->raise();
        m_panel->show();
        return;
    }
    if (VbString::Trim(m_chukai->text()).isEmpty())
        m_chukai->setText(QStringLiteral("1"));
    if (VbString::Trim(m_unit->currentText()).isEmpty())
        m_unit->setCurrentIndex(m_unit->findText(QStringLiteral("ヶ月")));
    try {
        const QString procedure = QStringLiteral("fPlacementGet.rbnSetting_Toggled");
        IniFile::requireWritten(dat.write(kSection, QStringLiteral("Chukai"), VbString::Trim(m_chukai->text())), procedure);
        IniFile::requireWritten(dat.write(kSection, QStringLiteral("Chukai-Unit"), VbString::Trim(m_unit->currentText())),
                                procedure);
        IniFile::requireWritten(dat.writeNumber(kSection, QStringLiteral("EkiCheck"), m_station->isChecked() ? 1 : 0),
                                procedure);
    } catch (const AppError& e) {
        // Not stored: the panel stays open with what was typed.
        {
            const QSignalBlocker quiet(m_setting);
            m_setting->setChecked(true);
        }
        showError(e, {.title = windowTitle(), .procedure = QStringLiteral("fPlacementGet.rbnSetting_Toggled"), .parent = this});
        return;
    }
    m_panel->hide();
}

// A typed character other than a digit, or a second "." (one outside the selection the
// key replaces), is refused: the text stays as it is.
bool fPlacementGet::refusedFeeKey(const QKeyEvent& key) const {
    const QString typed = key.text();
    if (typed.isEmpty() || !typed.at(0).isPrint() || (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    if (typed.size() == 1 && typed.at(0) >= u'0' && typed.at(0) <= u'9')
        return false;
    if (typed != u".")
        return true;
    QString rest = m_chukai->text();
    if (m_chukai->hasSelectedText())
        rest.remove(m_chukai->selectionStart(), m_chukai->selectionLength());
    return rest.contains(u'.');
}

void fPlacementGet::filterChukai() {
    // Digits and one "." only; anything else (pasted) goes at once.
    const QString text = m_chukai->text();
    QString kept;
    bool dot = false;
    for (const QChar ch : text) {
        if (ch >= u'0' && ch <= u'9')
            kept += ch;
        else if (ch == u'.' && !dot) {
            kept += ch;
            dot = true;
        }
    }
    if (kept != text)
        m_chukai->setText(kept);
}

// ---- reading a file ----

void fPlacementGet::pbOpenFile_Click() {
    ReleaseSetting();
    auto* open = ctl<QPushButton>(QStringLiteral("pbOpenFile"));
    open->setEnabled(false);
    FileChooser::OpenRequest request;
    request.folder = AppEnv::nativePath(m_lastFolder.isEmpty() ? AppFolder() + QStringLiteral("Temp\\") : m_lastFolder);
    request.filter = QStringLiteral("元付物件ファイル (*.mtk)");
    request.defaultSuffix = QStringLiteral("mtk");
    const QString path = FileChooser::openFile(request, this);
    AppEnv::makeAppFolderCurrent();
    if (!path.isEmpty()) {
        const QFileInfo info(path);
        ctl<QLineEdit>(QStringLiteral("TxFileNm"))->setText(info.fileName());
        m_lastFolder = info.absolutePath() + u'/';
        if (!info.fileName().isEmpty())
            ReadPlacementFile(info.absoluteFilePath());
    }
    open->setEnabled(true);
}

void fPlacementGet::ReadPlacementFile(const QString& path) {
    WaitPointer wait;
    setSelectButton(false);
    m_grid->setEnabled(false);
    m_grid->setRedraw(0);
    m_grid->setRows(1);
    const auto finish = [this] {
        m_grid->setRowHeight(-1, 300);
        m_grid->setRedraw(2);
        m_grid->setEnabled(true);
    };
    QFile file(AppEnv::nativePath(path));
    if (!QFileInfo(file.fileName()).isFile()) {
        finish();
        MsgBox::show(PlacementFile::errorMessage(53, {}).text, MsgBox::vbCritical, kReadTitle, this);
        return;
    }
    // A file that is there but cannot be read (no permission, held by another program) is
    // told by its own error, not as a missing one.
    if (!file.open(QIODevice::ReadOnly)) {
        const VbError e = VbError::fromFile(file, QStringLiteral("fPlacementGet.ReadPlacementFile"));
        finish();
        MsgBox::show(PlacementFile::errorMessage(e.number(), e.description()).text, MsgBox::vbCritical, kReadTitle, this);
        return;
    }
    const PlacementFile::Result r = PlacementFile::read(file.readAll());
    file.close();
    if (r.refused) {
        finish();
        MsgBox::show(r.message->text, r.message->icon, kReadTitle, this);
        return;
    }
    std::optional<PlacementFile::Message> message = r.message;
    if (!r.headers.isEmpty()) {
        // Columns: 0 the ordinal, 1 the check box, the file's columns, the data number.
        const int n = int(r.headers.size());
        m_grid->setCols(1);
        m_grid->setCols(n + 3);
        m_grid->setColKey(1, QStringLiteral("選択"));
        m_grid->setTextMatrix(0, 1, QStringLiteral("選択"));
        m_grid->setColDataType(1, FlexGrid::DTBoolean);
        m_grid->setColAlignment(1, 4);
        m_grid->setFixedAlignment(1, 4);
        for (int k = 0; k < n; ++k) {
            m_grid->setColKey(k + 2, r.headers[k]);
            m_grid->setTextMatrix(0, k + 2, r.headers[k]);
        }
        m_grid->setColKey(n + 2, QStringLiteral("データ番号"));
        m_grid->setTextMatrix(0, n + 2, QStringLiteral("データ番号"));
        m_grid->setColAlignment(n + 2, 1);
        m_grid->setFixedAlignment(n + 2, 1);

        std::vector<QStringList> cells;
        cells.reserve(r.rows.size());
        try {
            ldb::Database db;
            mShellKt::OpenMainDatabase(db);
            // One office usually writes every line: its number is looked up once per text set.
            QHash<QString, qint32> agents;
            for (const PlacementFile::Row& row : r.rows) {
                const PlacementOrigins::Office& o = row.office;
                const QString key = QStringList{o.name, o.tel, o.fax, o.email}.join(QChar(0));
                auto found = agents.constFind(key);
                if (found == agents.constEnd())
                    found = agents.insert(key, PlacementOrigins::GetAgentNo(db, o, true));
                QStringList line;
                line.reserve(n + 3);
                line << QString::number(cells.size() + 1) << QString() << row.cells
                     << (PlacementOrigins::FindKeltoNo(db, *found, row.originNo)
                             ? PlacementOrigins::dataNumber(*found, row.originNo)
                             : QString());
                cells.push_back(std::move(line));
            }
            mShellKt::CloseObjects(db);
        } catch (const AppError& e) {
            message = PlacementFile::errorMessage(e.number(), e.description());
        }
        m_grid->setRows(int(cells.size()) + 1);
        m_grid->setRowTexts(1, cells);
        if (!cells.empty())
            m_grid->setColChecked(1, FlexGrid::Unchecked, QString());
    }
    if (!message) {
        m_grid->AutoSize(0, m_grid->Cols() - 1);
        ShowCount();
        const cGetGyosya::Office last = r.rows.empty() ? cGetGyosya::Office{} : r.rows.back().office;
        const QString texts[] = {last.name, last.tel, last.fax, last.email, last.url};
        for (int i = 0; i < 5; ++i)
            ctl<QLabel>(QString::fromUtf16(kCompanyLabels[i]))->setText(texts[i]);
    }
    finish();
    if (message)
        MsgBox::show(message->text, message->icon, kReadTitle, this);
    if (const auto skipped = PlacementFile::wrongFieldCountMessage(r.wrongFieldCountLines))
        MsgBox::show(skipped->text, skipped->icon, kReadTitle, this);
}

// ---- the duplicate-rule settings and the log ----

void fPlacementGet::pbParitySet_Click() {
    ReleaseSetting();
    BukkenNo = -1;
    QWidget* window = nullptr;
    WindowRegistry::open(FeatureRequest{.menu = this},
                         fRepeatConfirmRequest{.Mode = 4, .AppearMode = 1, .keltoNo = {}, .ReinsArea = 0, .Owner = this},
                         window);
}

void fPlacementGet::pbLog_Click() {
    ReleaseSetting();
    if (m_log->count() < 2)
        return;
    // The dialog asks before it creates a file that is not there and replaces one that is.
    ImportLog::Save(this, *m_log, Clock::now().toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral("Placementlog.txt"),
                    true);
}
