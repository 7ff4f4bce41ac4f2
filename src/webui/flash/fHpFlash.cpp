// fHpFlash: opening (the player-set loop), loading, the panes and their two toggles,
// the tool bars and closing.
#include "webui/flash/fHpFlash.h"
#include "platform/controls/ViewButtons.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/SettingsFile.h"
#include "core/dialogs/dTextFind.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "property/search/IEstSrch.h"
#include "property/search/cSQLEstBuilder.h"
#include "ui/ToolBar.h"
#include "ui/Twips.h"
#include "ui/WaitPointer.h"
#include "ui/WindowFrame.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cGridManager.h"
#include "web/flash/cHpFlashManager.h"
#include "webui/flash/cLVWFlashThumb.h"
#include "webui/HpWindowRequests.h"

namespace {

const QString kCaption = QStringLiteral("Flash画像作成");
const QString kSection = QStringLiteral("Homepage");
const QString kOpenElsewhere = QStringLiteral("Flash画像作成は他の画面（または他のパソコン）で開かれています。\n"
                                               "そちらを閉じてから、もう一度開いてください。");
const QString kMissingSet = QStringLiteral("この画面で作成するFlash用画像の出力先が見つかりません。出力先を指定してください。");
// Both sizes are in twips and pass through pixels(): at 15 twips per pixel the right column is
// 6800 / 15 = 453 pixels wide and the list pane 2560 / 15 = 170 pixels high.
constexpr int kRightColumnTwips = 6800;
constexpr int kListPaneTwips = 2560;

// Holds the one open builder of this process. FormShow sets it once the window is shown and
// Form_Unload clears it; as a QPointer it also turns null by itself if the window is destroyed
// some other way. It is returned by reference so that callers can assign to it.
QPointer<fHpFlash>& openBuilder() {
    static QPointer<fHpFlash> builder;
    return builder;
}

// Integer division drops the fraction, so 2000 twips at 15 per pixel give 133 pixels. A
// TwipsPerPixel of zero or less falls back to 15, which also rules out a division by zero.
int pixels(int twips) { return twips / (TwipsPerPixel > 0 ? TwipsPerPixel : 15); }

// A splitter pane: a named holder of one frame.
QWidget* pane(const QString& key, QWidget* frame) {
    // The holder starts without a parent, so the caller has to put it into a splitter, which then
    // owns it. Adding the frame to the layout makes it a child of the holder: deleting the holder
    // deletes the frame too, unless the frame is given another parent first.
    auto* holder = new QWidget;
    holder->setObjectName(key);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    return holder;
}

} // namespace

// Registers how a request for this window is answered: an open builder is brought to the front and
// returned, and the EditionType of the new request is then ignored. Otherwise a new one is made,
// and nullptr tells the caller that opening failed.
void fHpFlash::registerWindow() {
    WindowRegistry::registerFactory<fHpFlashRequest>([](const FeatureRequest& from, const fHpFlashRequest& r) -> QWidget* {
        if (fHpFlash* open = openBuilder().data()) {
            // showNormal comes first because raising and activating alone would leave a minimised
            // window minimised.
            open->showNormal();
            open->raise();
            open->activateWindow();
            return open;
        }
        auto* w = new fHpFlash(from.menu);
        // Has to be set before FormShow, which copies it into the manager ahead of ReadParam.
        w->EditionType = r.EditionType;
        if (!w->FormShow()) {
            // A failed FormShow has already run Form_Unload and the window was never shown, so no
            // close event will delete it; it is deleted directly here.
            delete w;
            return nullptr;
        }
        return w;
    });
}

fHpFlash* fHpFlash::instance() { return openBuilder().data(); }

// The owner is deliberately not the Qt parent: the builder is a top-level window of its own, and
// the owner is only remembered so that Form_Unload can show it again.
fHpFlash::fHpFlash(QWidget* owner) : QWidget(nullptr, Qt::Window), m_owner(owner) {
    setObjectName(QStringLiteral("fHpFlash"));
    setWindowTitle(kCaption);
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
}

fHpFlash::~fHpFlash() {
    // Covers a window destroyed without a close event. After a normal close m_unloaded is already
    // set, and without Form_Load there is nothing loaded to undo.
    if (!m_unloaded && m_loaded)
        Form_Unload();
}

// ---- controls ----

void fHpFlash::buildControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_mainTools = new ToolBar(QStringLiteral("SSActiveToolBars1"), this);
    const std::pair<const char*, const char*> mainTools[] = {{"ID_Preview2", "プレビュー表示"}, {"ID_Output", "FTP出力"},
                                                             {"ID_Environ", "設定"},            {"ID_Save", "保存"},
                                                             {"ID_Close", "戻る"}};
    for (const auto& [id, caption] : mainTools)
        m_mainTools->addButton(QString::fromLatin1(id), QString::fromUtf8(caption));
    // Held by the tool bar but placed on no band: they have no command.
    m_mainTools->addLooseTool(QStringLiteral("ID_Select"), QStringLiteral("画像選択"));
    m_mainTools->addLooseTool(QStringLiteral("ID_Preview"), QStringLiteral("プレビュー表示"));
    layout->addWidget(m_mainTools->band());
    connect(m_mainTools, &ToolBar::toolClick, this, &fHpFlash::SSActiveToolBars1_ToolClick);

    auto* tabs = new QWidget(this);
    tabs->setObjectName(QStringLiteral("SSActiveTabs1"));
    auto* tabsLayout = new QVBoxLayout(tabs);
    tabsLayout->setContentsMargins(0, 0, 0, 0);
    // Three rows share this splitter: thumbnails, buttons and the grid row. Only index 2, the grid
    // row, has a stretch factor, so extra height goes there first. Adding a row above it means
    // changing that index as well.
    SSSplitter1 = new QSplitter(Qt::Vertical, tabs);
    SSSplitter1->setObjectName(QStringLiteral("SSSplitter1"));
    SSSplitter1->setChildrenCollapsible(false);
    tabsLayout->addWidget(SSSplitter1);
    layout->addWidget(tabs, 1);

    SSSplitter1->addWidget(buildThumbPane());
    SSSplitter1->addWidget(buildButtonPane());
    m_gridRow = new QSplitter(Qt::Horizontal);
    m_gridRow->setObjectName(QStringLiteral("SSSplitterGrid"));
    m_gridRow->setChildrenCollapsible(false);
    m_gridRow->addWidget(buildGridPane());
    m_rightColumn = new QSplitter(Qt::Vertical);
    m_rightColumn->setObjectName(QStringLiteral("SSSplitterRight"));
    m_rightColumn->setChildrenCollapsible(false);
    // The right column starts empty and hidden; rbnList_Click and rbnEdit_Click show it as soon as
    // it holds at least one pane.
    m_rightColumn->hide();
    m_gridRow->addWidget(m_rightColumn);
    m_gridRow->setStretchFactor(0, 1);
    SSSplitter1->addWidget(m_gridRow);
    SSSplitter1->setStretchFactor(2, 1);
    // These two frames are built hidden as children of the window and stand in no layout yet. The
    // toggles move them into the right column and back, so their contents survive being switched
    // off.
    buildListFrame();
    buildEditFrame();
}

QWidget* fHpFlash::buildThumbPane() {
    auto* frThumb = new QWidget;
    frThumb->setObjectName(QStringLiteral("frThumb"));
    auto* v = new QVBoxLayout(frThumb);
    v->setContentsMargins(0, 0, 0, 0);
    ListView1 = new QListWidget(frThumb);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ViewButtons::setListView(ListView1);
    ListView1->setViewMode(QListView::IconMode);
    ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView1->setMovement(QListView::Static);
    ListView1->setResizeMode(QListView::Adjust);
    ListView1->setMinimumHeight(pixels(2000));
    v->addWidget(ListView1, 1);

    m_slideTools = new ToolBar(QStringLiteral("SSActiveToolBars2"), frThumb);
    ToolBar& t = *m_slideTools;
    // Turns the Latin-1 id and the UTF-8 caption into QStrings and hands back the new button, so
    // that a menu can be attached in the same statement.
    const auto button = [&t](const char* id, const char* caption) {
        return t.addButton(QString::fromLatin1(id), QString::fromUtf8(caption));
    };
    button("ID_OrderPrev", "一つ左へ");
    button("ID_OrderMenu", "表示順")->setMenu(t.popup(QStringLiteral("ID_OrderMenu")));
    button("ID_OrderNext", "一つ右へ");
    t.addBandSeparator();
    button("ID_Append", "画像登録");
    t.addBandSeparator();
    button("ID_Delete", "削除");
    button("ID_SelectMenu", "選択")->setMenu(t.popup(QStringLiteral("ID_SelectMenu")));
    t.addBandSeparator();
    button("ID_Refresh", "再表示");
    t.addBandSeparator();
    button("ID_ChangePrev", "前の画像");
    button("ID_ChangeMenu", "写真1")->setMenu(t.popup(QStringLiteral("ID_ChangeMenu")));
    button("ID_ChangeNext", "次の画像");
    t.addBandSeparator();
    auto* count = new QLabel(QStringLiteral("登録数"));
    count->setObjectName(QStringLiteral("ID_Count"));
    t.addWidgetTool(QStringLiteral("ID_Count"), count);
    t.addBandSeparator();
    QMenu* order = t.popup(QStringLiteral("ID_OrderMenu"));
    t.addTool(QStringLiteral("ID_OrderMenu"), QStringLiteral("ID_OrderFirst"), QStringLiteral("先頭へ"));
    // The menu reuses the action of the bar button instead of a second one, so enabling, disabling
    // and triggering stay the same in both places.
    order->addAction(t.tool(QStringLiteral("ID_OrderPrev")));
    order->addSeparator();
    order->addAction(t.tool(QStringLiteral("ID_OrderNext")));
    t.addTool(QStringLiteral("ID_OrderMenu"), QStringLiteral("ID_OrderLast"), QStringLiteral("最後へ"));
    t.addTool(QStringLiteral("ID_SelectMenu"), QStringLiteral("ID_Select"), QStringLiteral("全選択/解除"));
    t.addTool(QStringLiteral("ID_SelectMenu"), QStringLiteral("ID_Reverse"), QStringLiteral("反転選択"));
    QMenu* popupMenu = t.popup(QStringLiteral("ID_PopupMenu"));
    // addMenu returns the action that stands for the submenu, and the caption is set on that
    // action.
    popupMenu->addMenu(order)->setText(QStringLiteral("表示順"));
    popupMenu->addSeparator();
    popupMenu->addAction(t.tool(QStringLiteral("ID_Append")));
    popupMenu->addSeparator();
    popupMenu->addAction(t.tool(QStringLiteral("ID_Delete")));
    popupMenu->addMenu(t.popup(QStringLiteral("ID_SelectMenu")))->setText(QStringLiteral("選択"));
    popupMenu->addSeparator();
    popupMenu->addAction(t.tool(QStringLiteral("ID_Refresh")));
    // The ids run from ID_Change_Photo1 to ID_Change_Photo20. The loop further down that disables
    // them builds the same ids, so both need the same upper limit.
    for (int i = 1; i <= 20; ++i) {
        const QString id = QStringLiteral("ID_Change_Photo") + QString::number(i);
        t.addTool(QStringLiteral("ID_ChangeMenu"), id, QStringLiteral("写真") + QString::number(i));
        t.setTwoState(id, QStringLiteral("物件画像"));
    }
    // Enabled by the selection (UpdateToolStates).
    for (const char* id : {"ID_OrderPrev", "ID_OrderMenu", "ID_OrderNext", "ID_OrderFirst", "ID_OrderLast", "ID_ChangePrev",
                           "ID_ChangeMenu", "ID_ChangeNext", "ID_Delete", "ID_SelectMenu"})
        t.setEnabled(QString::fromLatin1(id), false);
    for (int i = 1; i <= 20; ++i)
        t.setEnabled(QStringLiteral("ID_Change_Photo") + QString::number(i), false);
    v->addWidget(t.band());
    return pane(QStringLiteral("thumb"), frThumb);
}

void fHpFlash::buildListFrame() {
    frList = new QWidget(this);
    frList->setObjectName(QStringLiteral("frList"));
    frList->hide();
    auto* h = new QHBoxLayout(frList);
    h->setContentsMargins(0, 0, 0, 0);
    VSFlexGridL = new FlexGrid(QStringLiteral("VSFlexGridL"), frList);
    VSFlexGridL->setCols(12);
    // One row is the header alone; slide rows come later.
    VSFlexGridL->setRows(1);
    // The order of this table fixes the column numbers, and its length has to match both the 12 of
    // setCols and the loop limit below.
    const std::pair<const char*, int> columns[] = {{"情報", 240}, {"No.", 900},     {"表示名", 3000}, {"ファイル名", 900},
                                                   {"Name", 900}, {"Tag", 900},     {"Visible", 900}, {"Key", 900},
                                                   {"Index", 900}, {"Order", 900},  {"Number", 900},  {"Using", 900}};
    for (int c = 0; c < 12; ++c) {
        const QString key = QString::fromUtf8(columns[c].first);
        VSFlexGridL->setColKey(c, key);
        // Column 0 gets an empty heading but keeps its key, so it can still be found by key.
        VSFlexGridL->setTextMatrix(0, c, c == 0 ? QString() : key);
        VSFlexGridL->setColWidth(c, columns[c].second);
        // Only columns 0 to 2 are seen by the user; 3 to 11 carry hidden data of the slide in that
        // row.
        VSFlexGridL->setColHidden(c, c >= 3);
    }
    h->addWidget(VSFlexGridL, 1);
    auto* frOrder = new QWidget(frList);
    frOrder->setObjectName(QStringLiteral("frOrder"));
    auto* v = new QVBoxLayout(frOrder);
    const char* captions[] = {"先頭へ", "1つ上へ", "1つ下へ", "最後へ"};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(captions[i]), frOrder);
        b->setObjectName(QStringLiteral("pbOrder(%1)").arg(i));
        b->setEnabled(false);
        // The index is captured by value, so each button passes its own number: 0 first, 1 up, 2
        // down, 3 last.
        connect(b, &QPushButton::clicked, this, [this, i] { pbOrder_Click(i); });
        v->addWidget(b);
    }
    v->addStretch();
    h->addWidget(frOrder);
}

void fHpFlash::buildEditFrame() {
    frEdit = new QWidget(this);
    frEdit->setObjectName(QStringLiteral("frEdit"));
    frEdit->hide();
    auto* v = new QVBoxLayout(frEdit);
    v->setContentsMargins(0, 0, 0, 0);
    auto* note = new QLabel(QStringLiteral("※物件を選択した場合は編集出来ません。"), frEdit);
    note->setObjectName(QStringLiteral("pnDisp"));
    v->addWidget(note);
    auto* frDisp = new QGroupBox(QStringLiteral("表示文字"), frEdit);
    frDisp->setObjectName(QStringLiteral("frDisp"));
    auto* d = new QGridLayout(frDisp);
    // Form_Load looks up the three txtDispText boxes by these names and uses the result without a
    // null check, so a renamed box has to be renamed there too.
    const std::pair<const char*, const char*> boxes[] = {
        {"txtDispText1", "１段目"}, {"txtDispText2", "２段目"}, {"txtDispText3", "３段目"}, {"txtLinkAddr", "リンク先"}};
    int row = 0;
    for (const auto& [name, caption] : boxes) {
        d->addWidget(new QLabel(QString::fromUtf8(caption), frDisp), row, 0);
        auto* box = new VbTextBox(QString::fromLatin1(name), frDisp);
        // Set before the signals are connected, so the hint text does not run through
        // cleanTextBox.
        box->setText(QStringLiteral("画像を選択してください"));
        box->setReadOnly(true);
        // Bars would break the slide list file's fields: typed ones are refused, pasted ones
        // and line breaks are taken out.
        connect(box, &VbTextBox::KeyPress, this, &fHpFlash::filterTextKey);
        connect(box, &QLineEdit::textChanged, this, [this, box] { cleanTextBox(box); });
        d->addWidget(box, row++, 1);
    }
    v->addWidget(frDisp);
    v->addStretch();
}

// ---- opening ----

bool fHpFlash::TakeOverBuilderLock() {
    const cHpFlashManager::BuilderLockOwner holder = m_manager->BuilderLockHolder();
    // The other holder may have closed since the first attempt, so a lock without a holder is
    // simply tried once more.
    if (!holder.exists && m_manager->HoldBuilderLock())
        return true;
    // Reached without a holder when that second attempt failed too. A holder on this computer is
    // never offered for takeover; the user has to close that builder.
    if (!holder.exists || holder.thisComputer) {
        MsgBox::show(kOpenElsewhere, MsgBox::vbExclamation, kCaption, this);
        return false;
    }
    const QString computer = holder.named && !holder.computer.isEmpty() ? holder.computer : QStringLiteral("（不明）");
    // Both values go into one arg call, which replaces the markers in a single pass: a computer
    // name that itself contains a percent sign and a digit is left as it is.
    const QString question =
        QStringLiteral("Flash画像作成はパソコン「%1」で%2から開かれています。\n"
                       "そのパソコンのFlash画像作成が既に終了している場合（パソコンが停止した場合など）は、"
                       "この画面で引き継いで開くことができます。\n"
                       "引き継ぐと、そのパソコンのFlash画像作成で保存されていないスライドは失われます。\n\n"
                       "引き継いで開きますか？")
            .arg(computer, holder.since.toString(QStringLiteral("yyyy/MM/dd hh:mm")));
    // No is the default button, so a careless Enter does not discard the other computer's unsaved
    // slides.
    if (MsgBox::show(question, MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2, kCaption, this)
        != MsgBox::vbYes)
        return false;
    // The holder read before the question is passed along, as the question may have stood open for
    // a long time. If the takeover fails, the user gets the same message as for a lock held
    // elsewhere.
    if (m_manager->TakeOverBuilderLock(holder)) {
        Logger().InfoOut(QStringLiteral("Flash画像作成のロックを引き継ぎました：") + computer);
        return true;
    }
    MsgBox::show(kOpenElsewhere, MsgBox::vbExclamation, kCaption, this);
    return false;
}

// Opens the builder in fixed steps: parameters, lock, output folder, then Form_Load and show. Each
// failing exit runs Form_Unload first and returns false, after which the caller deletes the
// window.
bool fHpFlash::FormShow() {
    m_manager = std::make_unique<cHpFlashManager>();
    m_manager->SwfType = static_cast<std::int16_t>(SwfType);
    m_manager->EditionType = static_cast<std::int16_t>(EditionType);
    m_manager->SysPath = AppFolder() + QStringLiteral("system\\SysHp.ini");
    try {
        // An error here is shown but does not stop the opening; the check of the output folder
        // below still decides.
        m_manager->ReadParam();
    } catch (const AppError& e) {
        showError(e, {.title = kCaption, .procedure = QStringLiteral("fHpFlash.FormShow")});
    }
    // The slide store is shared by every builder of the data folder: only the builder that
    // holds its lock opens, so no builder refreshes away another one's unsaved slides.
    m_manager->setWorkPath(AppFolder() + QStringLiteral("Temp\\flash"));
    // The takeover question comes up only when the plain attempt to get the lock fails.
    if (!m_manager->HoldBuilderLock() && !TakeOverBuilderLock()) {
        Form_Unload();
        return false;
    }
    // Repeats until an output folder exists or the user gives up. After settings that were not
    // cancelled the folder is checked again, so a choice that still leads nowhere brings the same
    // message and the settings window once more.
    for (;;) {
        if (m_manager->PresetExists()) {
            Form_Load();
            show();
            openBuilder() = this;
            readPanelState();
            return true;
        }
        MsgBox::show(kMissingSet, MsgBox::vbExclamation, kCaption, this);
        // Starts as true and is changed only through Done, so a settings window that ends without
        // calling it counts as cancelled. Done refers to this local variable and its value is read
        // right after open, so open must not return before the settings window has finished.
        bool cancelled = true;
        QWidget* none = nullptr;
        WindowRegistry::open(FeatureRequest{.menu = this},
                             fHpFlashSetRequest{.Manager = m_manager.get(), .Done = [&cancelled](bool c) { cancelled = c; }},
                             none);
        if (cancelled)
            break;
    }
    MsgBox::show(QStringLiteral("出力先が指定されない限りこの機能は使用できません。\n終了します。"), MsgBox::vbExclamation,
                 kCaption, this);
    Form_Unload();
    return false;
}

// The check for a builder that is already open. Unlike the loop in FormShow it asks once, accepts
// settings that were not cancelled without looking again, and leaves the builder open when it
// returns false.
bool fHpFlash::CheckOutputFolder() {
    if (m_manager->PresetExists())
        return true;
    MsgBox::show(kMissingSet, MsgBox::vbExclamation, kCaption, this);
    bool cancelled = true;
    QWidget* none = nullptr;
    WindowRegistry::open(FeatureRequest{.menu = this},
                         fHpFlashSetRequest{.Manager = m_manager.get(), .Done = [&cancelled](bool c) { cancelled = c; }},
                         none);
    if (!cancelled)
        return true;
    MsgBox::show(QStringLiteral("出力先が指定されない限りこの機能は使用できません。"), MsgBox::vbExclamation, kCaption, this);
    return false;
}

void fHpFlash::Form_Load() {
    // Set before anything else, so that the destructor also cleans up after a load that stopped
    // halfway.
    m_loaded = true;
    // At 15 twips per pixel this is 993 by 667 pixels.
    WindowFrame::resizeOuter(this, pixels(14900), pixels(10005));  // the frame included
    m_slideTools->tool(QStringLiteral("ID_ChangeMenu"))->setText(QStringLiteral("写真1"));
    m_manager->DatabasePath = AppFolder() + QStringLiteral("db\\Q5TavDB.mdb");
    m_manager->setWorkPath(AppFolder() + QStringLiteral("Temp\\flash"));
    m_manager->WalkMode = ConfigSetting.WalkMode;
    m_manager->ZeroChinryoString = ConfigSetting.ChangingChinryo;
    m_manager->SyousaiLink = HpGeneralSetting.Syousai;
    try {
        // A list that cannot be read is reported and the window opens all the same, with whatever
        // the manager then holds.
        m_manager->ReadList(true);
    } catch (const AppError& e) {
        showError(e, {.title = kCaption, .procedure = QStringLiteral("fHpFlash.Form_Load")});
    }
    // Zero or a negative length leaves the boxes at their own limit.
    if (m_manager->DispMaxLength > 0)
        for (const char* name : {"txtDispText1", "txtDispText2", "txtDispText3"})
            findChild<QLineEdit*>(QString::fromLatin1(name))->setMaxLength(m_manager->DispMaxLength);
    m_thumbnail = std::make_unique<cLVWFlashThumb>();
    // List, store folder, bound slide list and thumbnail size all have to be in place before the
    // Refresh below, which draws every slide from them.
    m_thumbnail->setSourceListView(ListView1);
    m_thumbnail->setSourceOwnerForm(this);
    m_thumbnail->setBackColor(palette().color(QPalette::ToolTipBase));
    m_thumbnail->BackgroundFile = m_manager->OutIconsPath() + QStringLiteral("background.jpg");
    m_thumbnail->setRegPath(m_manager->RegPath());
    // Binds the manager's own list by address, not a copy: slides added or dropped in the strip
    // change the manager's list directly, and the manager has to outlive m_thumbnail.
    m_thumbnail->DataBind(m_manager->ThumbList());
    m_thumbnail->MaxCount = m_manager->MaxCount;
    m_thumbnail->ThumbAreaX = 150;
    m_thumbnail->ThumbAreaY = 120;
    m_thumbnail->setViewStyle(1);
    // Runs before wireThumbnails, so handlers connected there hear nothing of this first fill.
    // That is why the count is passed on by hand two lines later.
    m_thumbnail->Refresh(false);
    wireThumbnails();
    ThumbChangeCount(m_thumbnail->Count());

    // 3 is the index of the last entry of the combo box filled below, 全て, and has to agree with
    // the setCurrentIndex there.
    m_currentKind = 3;
    setUpGrid();
    {
        // Filling the box and choosing an entry would each raise change signals. They are held
        // back, and the handler is called once when the box is complete.
        const QSignalBlocker quiet(cmbSyubetu);
        cmbSyubetu->addItems({QStringLiteral("居住用"), QStringLiteral("事業用"), QStringLiteral("駐車場"), QStringLiteral("全て")});
        cmbSyubetu->setCurrentIndex(3);
    }
    cmbSyubetu_Click();
    DBQuery_Default(true);
    IEstSrch::DeleteSearchItemsFile(IEstSrch::SearchItemsFileFor(this));
}

// Runs for the first fill and whenever the number of slides changes. With 5 slides and a limit of
// 20 the label reads 画像数 5 / 20; without a manager the limit shows as 0.
void fHpFlash::ThumbChangeCount(int count) {
    ThumbChangeCountGrid();
    if (auto* label = qobject_cast<QLabel*>(m_slideTools->toolWidget(QStringLiteral("ID_Count"))))
        label->setText(QStringLiteral("画像数 ") + QString::number(count) + QStringLiteral(" / ") +
                       QString::number(m_manager ? m_manager->MaxCount : 0));
}

// ---- panel toggles ----

void fHpFlash::readPanelState() {
    const SettingsFile ini(m_manager->SysPath);
    int list = 0, edit = 0;
    // List is read first, so an error in the edit value still leaves the list value in force.
    try {
        list = ini.readLong(kSection, QStringLiteral("FlashListPanel"), 0);
        edit = ini.readLong(kSection, QStringLiteral("FlashEditPanel"), 0);
    } catch (const AppError&) {
        // A value too large for a number presses nothing, as an unreadable one does.
    }
    // Any value other than 0 counts as pressed. The toggles are only ever switched on here, as
    // they start released.
    if (list != 0)
        rbnList->setChecked(true);
    if (edit != 0)
        rbnEdit->setChecked(true);
}

void fHpFlash::writePanelState() {
    // The path of the settings file comes from the manager, so nothing can be written once
    // Form_Unload has dropped it.
    if (!m_manager)
        return;
    const SettingsFile ini(m_manager->SysPath);
    ini.write(kSection, QStringLiteral("FlashListPanel"), rbnList->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    ini.write(kSection, QStringLiteral("FlashEditPanel"), rbnEdit->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

// Moves the slide list frame into the right column or back to the window. Painting is off
// meanwhile, so the steps between are not seen.
void fHpFlash::rbnList_Click() {
    setUpdatesEnabled(false);
    if (rbnList->isChecked()) {
        QWidget* holder = pane(QStringLiteral("list"), frList);
        holder->setFixedHeight(pixels(kListPaneTwips));
        m_rightColumn->insertWidget(0, holder);   // above the text panel
        // Needed after the move because the frame was hidden explicitly, and a widget hidden that
        // way does not appear with its new parent.
        frList->show();
    } else if (QWidget* holder = m_rightColumn->findChild<QWidget*>(QStringLiteral("list"), Qt::FindDirectChildrenOnly)) {
        frList->hide();
        // The frame has to leave the holder before the delete below, which would otherwise destroy
        // it together with the grid and the order buttons.
        frList->setParent(this);
        delete holder;
    }
    m_rightColumn->setFixedWidth(pixels(kRightColumnTwips));
    // Deleting a holder takes it out of the splitter at once, so the count is already right: 2
    // with both panes, 1 with one, and 0 hides the column.
    m_rightColumn->setVisible(m_rightColumn->count() > 0);
    setUpdatesEnabled(true);
}

void fHpFlash::rbnEdit_Click() {
    setUpdatesEnabled(false);
    if (rbnEdit->isChecked()) {
        // Adding at the end keeps this pane last in whichever order the toggles are pressed, since
        // the list pane inserts itself at index 0. It has no fixed height and takes the space that
        // is left.
        m_rightColumn->addWidget(pane(QStringLiteral("edit"), frEdit));   // below the slide list
        frEdit->show();
    } else if (QWidget* holder = m_rightColumn->findChild<QWidget*>(QStringLiteral("edit"), Qt::FindDirectChildrenOnly)) {
        frEdit->hide();
        // As with the list frame, the parent is changed first so that the text boxes survive the
        // deletion of their holder.
        frEdit->setParent(this);
        delete holder;
    }
    m_rightColumn->setFixedWidth(pixels(kRightColumnTwips));
    m_rightColumn->setVisible(m_rightColumn->count() > 0);
    setUpdatesEnabled(true);
}

// ---- main tool bar ----

void fHpFlash::SSActiveToolBars1_ToolClick(const QString& id) {
    if (id == u"ID_Preview2") {
        ID_Preview2_Click();
    } else if (id == u"ID_Output") {
        ID_Output_Click();
    } else if (id == u"ID_Save") {
        ID_Save_Click();
    } else if (id == u"ID_Environ") {
        ID_Environ_Click();
    } else if (id == u"ID_Close") {
        if (closeCommand()) {
            // The question about saving has just been answered, and this flag keeps closeEvent
            // from asking it a second time. Clearing it after close is possible because
            // WA_DeleteOnClose only schedules the deletion for later.
            m_closingByCode = true;
            close();
            m_closingByCode = false;
        }
    }
}

void fHpFlash::ID_Environ_Click() {
    QWidget* none = nullptr;
    // No Done is passed: the list is read afresh and displayed again whether or not the settings
    // were changed.
    WindowRegistry::open(FeatureRequest{.menu = this}, fHpFlashSetRequest{.Manager = m_manager.get()}, none);
    WaitPointer wait;
    try {
        m_manager->RefreshList(true);
    } catch (const AppError& e) {
        MsgBox::show(QStringLiteral("Error : ") + QString::number(e.number()) + u'\n' + e.description(), MsgBox::vbCritical,
                     QStringLiteral("設定"), this);
        Logger().WarnOut(QStringLiteral("fHpFlash.ID_Environ"), e.number(), e.description(), e.source());
    }
    listDisplayRefresh();
}

// Decides whether the window may close, asking about unsaved changes. False means the user chose
// Cancel; a failed save or a failed undo is reported and still gives true.
bool fHpFlash::closeCommand() {
    // Text still standing in the boxes is stored in its slide first, so that an edit made just
    // before closing counts as a change in the check below.
    if (m_manager && !m_shownSlide.isEmpty())
        StoreSlideTexts(m_shownSlide);
    if (!m_manager || !m_manager->CanUpdate())
        return true;
    const int answer = MsgBox::show(QStringLiteral("内容が変更されています。保存しますか？"),
                                    MsgBox::vbYesNoCancel | MsgBox::vbQuestion, QStringLiteral("ファイル保存確認"), this);
    try {
        m_manager->RefreshList(true);
    } catch (const AppError& e) {
        showError(e, {.title = QStringLiteral("ファイル保存確認"), .procedure = QStringLiteral("fHpFlash.ID_Close")});
    }
    if (answer == MsgBox::vbYes) {
        WriteFlash();   // the window closes also after a failed save
    } else if (answer == MsgBox::vbNo) {
        try {
            m_manager->UpdateCancel();
        } catch (const AppError& e) {
            showError(e, {.title = QStringLiteral("ファイル保存確認"), .procedure = QStringLiteral("fHpFlash.ID_Close")});
        }
    } else {
        return false;
    }
    return true;
}

bool fHpFlash::WriteFlash() {
    try {
        m_manager->RefreshList(true);
        // Each step runs only if the one before succeeded: without a written list no XML list is
        // made, and without both neither the XML file nor any slide picture is written.
        if (m_manager->WriteList() && m_manager->MakeXMLList()) {
            m_manager->WriteXML(false);
            for (const cHpFlashManager::OutputItem& item : m_manager->OutputList()) {
                QImage slide;
                // Slides are drawn at exactly 270 by 200 pixels and saved under the item's Tag.
                // One that cannot be drawn is skipped and the loop goes on, whereas an error in
                // saving throws and ends it, after the list and the XML have been written.
                if (m_thumbnail->CreateSlide(item.Value, QSize(270, 200), slide))
                    m_thumbnail->SaveJpegFromPicture(slide, m_manager->OutImagesPath() + item.Tag);
            }
        }
        return true;
    } catch (const std::exception& e) {
        const ErrorInfo info = errorInfo(e, 5);
        // Only an AppError carries a source for the log; other exceptions are logged with an empty
        // one.
        const auto* app = dynamic_cast<const AppError*>(&e);
        MsgBox::show(QStringLiteral("保存に失敗しました。\r\n") + QString::number(info.number) + QStringLiteral("\r\n") +
                         info.description,
                     MsgBox::vbCritical, QStringLiteral("ファイル保存"), this);
        Logger().WarnOut(QStringLiteral("WriteFlash"), info.number, info.description, app ? app->source() : QString());
        return false;
    }
}

// ---- closing ----

void fHpFlash::closeEvent(QCloseEvent* event) {
    // A window that is already unloaded has no manager left to ask or save with, so a further
    // close is simply accepted.
    if (m_unloaded) {
        event->accept();
        return;
    }
    // Closing by the title bar or the system asks here; the tool bar's close command has already
    // asked.
    if (!m_closingByCode)
        m_closeCancelled = !closeCommand();
    // Has to come before Form_Unload, which drops the manager that knows the settings file. The
    // panel state is therefore stored even when the user then cancels the close.
    writePanelState();
    if (m_closeCancelled) {
        // Reset so that the cancelled attempt does not also block the next close.
        m_closeCancelled = false;
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}

void fHpFlash::Form_Unload() {
    if (m_unloaded)
        return;
    // Set before the clean-up starts, so that a second call, from the destructor or from a window
    // closed below, returns at once.
    m_unloaded = true;
    // A builder that failed to open never became the registered one and must not clear the entry
    // of another.
    if (openBuilder().data() == this)
        openBuilder() = nullptr;
    IEstSrch::unloadLoadedOwnedBy(this);
    // The find dialog goes with the builder, whichever list it was searching.
    dTextFind& find = dTextFind::instance();
    if (find.isLoadedWindow())
        find.close();
    if (VSFlexGridD)
        VSFlexGridD->setDataSource(nullptr);
    if (m_owner)
        m_owner->show();
    // The list widget lives on until the window is destroyed. Cutting its signals now keeps
    // handlers of this window from running while the thumbnails and the manager go away.
    if (ListView1)
        ListView1->disconnect(this);
    // The order matters: the thumbnails point into the manager's slide list and go first, then the
    // manager gives up the builder lock, and only then is it destroyed.
    m_thumbnail.reset();
    if (m_manager)
        m_manager->ReleaseBuilderLock();
    m_manager.reset();
}
