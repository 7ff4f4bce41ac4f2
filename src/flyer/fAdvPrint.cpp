// fAdvPrint: the controls, load and close, the category switch, the screen reset and
// the settings of the screen.
#include "flyer/fAdvPrint.h"
#include "ui/WindowFrame.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/accounts/cStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/config/WindowPlacement.h"
#include "core/config/KtFile.h"
#include "core/config/ListSortSetting.h"
#include "core/input/cTabOrder.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/mShellKt_events.h"
#include "core/shellkt/mShellKt_masters.h"
#include "core/shellkt/mShellKt_text.h"
#include "core/syslib/SysLib_windows.h"
#include "flyer/AdvPictureBox.h"
#include "flyer/AdvPictureList.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/print/PrintPreview.h"
#include "platform/vb/Clock.h"
#include "ui/FormIcon.h"
#include "ui/WaitPointer.h"
#include "property/search/IEstSrch.h"
#include "property/search/cSQLEstBuilder.h"
#include "ui/Twips.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cGridManager.h"

namespace {

const QString kCaption = QStringLiteral("チラシ印刷");
const QString kLater = QStringLiteral("この機能はまだ使用できません。");
constexpr int kPlacement = 6;   // this screen's entry of the window-state table

// Builds the object name of one element of a control array, e.g. optCategory and 1 give
// optCategory(1). The ctl lookups in this file ask for a base name and an index, so a control
// created under another pattern would not be found by them.
QString indexed(const QString& name, int index) {
    return name + u'(' + QString::number(index) + u')';
}

QPushButton* button(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

// A button of a feature that is not built yet: shown, disabled, saying why.
QPushButton* laterButton(const QString& name, const QString& caption, QWidget* parent) {
    QPushButton* b = button(name, caption, parent);
    b->setEnabled(false);
    b->setToolTip(kLater);
    return b;
}

} // namespace

// Only builds and wires the controls. Data and settings are read in Form_Load, which the factory
// calls inside its try block, so a failing load can be reported and the window dropped before it
// is ever shown.
fAdvPrint::fAdvPrint(int syubetu, QWidget* parent) : QWidget(parent), m_syubetu(syubetu) {
    setObjectName(QStringLiteral("fAdvPrint"));
    // An accepted close destroys the screen. The factory's QPointer then turns null by itself and
    // the next request builds a fresh window.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kCaption);
    WindowFrame::setLeastOuterSize(this, 1000, 700);
    buildControls();
    wireFrames();
    wireTemplates();
}

fAdvPrint::~fAdvPrint() = default;

void fAdvPrint::registerWindow() {
    WindowRegistry::registerFactory(QStringLiteral("fAdvPrint"), [](const FeatureRequest& from) -> QWidget* {
        // One flyer print screen at a time.
        static QPointer<fAdvPrint> open;
        // A second request only brings the existing window to the front. The kind in that request
        // is not applied, so the screen keeps its kind and whatever has been entered.
        if (open) {
            open->show();
            open->raise();
            return open;
        }
        auto* window = new fAdvPrint(from.syubetu);
        try {
            window->Form_Load();
        } catch (const AppError& e) {
            showError(e, {.title = QStringLiteral("エラー情報"), .procedure = QStringLiteral("fAdvPrint.Form_Load")});
            // Marks the screen as unloaded first, so a close event reaching it would skip
            // Form_Unload and not write titles, sort and picture choices from a half-loaded
            // screen.
            window->m_unloaded = true;
            delete window;
            return nullptr;
        }
        // Remembered only after a successful load, so a failed one leaves the pointer null. It is
        // set before the pending events run, so a request handled among them finds this window
        // instead of building a second one.
        open = window;
        mShellKt::LetEventsRun();   // what the load left pending, before the screen shows
        window->show();
        window->raise();
        window->activateWindow();
        // The box lies on a page of the stack and counts as visible only while that page is the
        // current one. Otherwise the focus stays where activation put it.
        if (QWidget* first = window->ctl(QStringLiteral("txtBukken2"), 0); first && first->isVisible())
            first->setFocus();
        return window;
    });
}

// ---- controls ----

void fAdvPrint::buildControls() {
    // Only the list follows the window's size: it reaches 8 px from the right edge and
    // 10 px from the bottom; the controls above it keep their places.
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(8, 8, 8, 10);
    auto* top = new QHBoxLayout;
    root->addLayout(top);

    auto* kind = new QGroupBox(this);
    kind->setObjectName(QStringLiteral("frSyubetu"));
    auto* kindLayout = new QHBoxLayout(kind);
    auto* kinds = new QButtonGroup(this);
    kinds->setExclusive(true);
    const QString kindCaptions[2] = {QStringLiteral("　居住用"), QStringLiteral("　事業用")};
    for (int i = 0; i < 2; ++i) {
        auto* ribbon = new QToolButton(kind);
        ribbon->setObjectName(indexed(QStringLiteral("optCategory"), i));
        ribbon->setText(kindCaptions[i]);
        ribbon->setCheckable(true);
        kinds->addButton(ribbon, i);
        kindLayout->addWidget(ribbon);
        // toggled fires for both buttons of the exclusive pair, once for the one released and once
        // for the one pressed; the test lets only the pressed one act. Unlike clicked, it also
        // fires on setChecked from code, which Form_Load uses for the first fill and
        // optCategory_Click for going back after a refusal.
        connect(ribbon, &QToolButton::toggled, this, [this, i](bool pressed) {
            if (pressed)
                optCategory_Click(i);
        });
    }
    top->addWidget(kind);

    auto* mode = new QGroupBox(this);
    mode->setObjectName(QStringLiteral("frAdvMode"));
    auto* modeLayout = new QHBoxLayout(mode);
    auto* modes = new QButtonGroup(this);
    const QString modeCaptions[2] = {QStringLiteral("通常"), QStringLiteral("テンプレート")};
    for (int i = 0; i < 2; ++i) {
        auto* option = new QToolButton(mode);
        option->setObjectName(indexed(QStringLiteral("optAdvMode"), i));
        option->setText(modeCaptions[i]);
        option->setCheckable(true);
        modes->addButton(option, i);
        modeLayout->addWidget(option);
        connect(option, &QToolButton::toggled, this, [this, i](bool on) {
            if (on)
                optAdvMode_Click(i);
        });
    }
    auto* templates = new VbComboBox(mode);
    templates->setObjectName(QStringLiteral("cmbAdvMode"));
    templates->setEnabled(false);
    modeLayout->addWidget(templates);
    top->addWidget(mode);

    auto* title = new QGroupBox(this);
    title->setObjectName(QStringLiteral("frTitle"));
    auto* titleLayout = new QVBoxLayout(title);
    auto* titleLabel = new QLabel(QStringLiteral("広告タイトル（２画面には適用されません）"), title);
    titleLabel->setObjectName(QStringLiteral("Label2"));
    auto* titleBox = new VbTextBox(QStringLiteral("txtTitleCaption"), title);
    titleLayout->addWidget(titleLabel);
    titleLayout->addWidget(titleBox);
    top->addWidget(title);
    top->addStretch(1);
    // Enter moves on to the next field. Both Qt key values and the plain carriage return code 13
    // are accepted. m_tabOrder is created in Form_Load, so this handler relies on the load having
    // run before any key arrives.
    connect(titleBox, &VbTextBox::KeyDown, this, [this, titleBox](int& keyCode, int&) {
        if (keyCode == Qt::Key_Return || keyCode == Qt::Key_Enter || keyCode == 13)
            m_tabOrder->NextSetFocus(titleBox);
    });

    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("TabStrip1"));
    for (const char16_t* caption : {u"１コマ", u"２コマ", u"４コマ", u"８コマ"})
        m_tabs->addTab(QString::fromUtf16(caption));
    root->addWidget(m_tabs, 0, Qt::AlignLeft);
    // Connected after the tabs are added: the first addTab already makes its tab current and emits
    // currentChanged, which would call TabStrip1_Click before m_pages exists. The handler counts
    // tabs from 1, hence index + 1, and Form_Load passes 1 for the first tab.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) { TabStrip1_Click(index + 1); });

    auto* middle = new QHBoxLayout;
    root->addLayout(middle);
    m_pages = new QStackedWidget(this);
    // The order of these calls fixes the stack indexes: 0 to 3 are the normal pages and 4 to 7 the
    // template pages, both in the order of the tabs. The first normal page has no frames at all,
    // and the eight-frame normal page carries the layout number 9 because it has a ninth cell for
    // the company.
    m_pages->addWidget(buildNormalPage(0, 0));
    m_pages->addWidget(buildNormalPage(2, 2));
    m_pages->addWidget(buildNormalPage(4, 4));
    m_pages->addWidget(buildNormalPage(9, 9));
    m_pages->addWidget(buildTemplatePage(1, 1));
    m_pages->addWidget(buildTemplatePage(2, 2));
    m_pages->addWidget(buildTemplatePage(4, 4));
    m_pages->addWidget(buildTemplatePage(8, 8));
    // The layouts keep their size (their previews would take any room offered).
    m_pages->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    middle->addWidget(m_pages);

    auto* options = new QGroupBox(this);
    options->setObjectName(QStringLiteral("frPrint"));
    auto* optionLayout = new QGridLayout(options);
    auto* address2 = new VbCheckBox(options);
    address2->setObjectName(QStringLiteral("chkAddress2"));
    address2->setText(QStringLiteral("住所2を表示しない"));
    optionLayout->addWidget(address2, 0, 0, 1, 2);
    auto* deadlineLabel = new QLabel(QStringLiteral("広告有効期限"), options);
    deadlineLabel->setObjectName(QStringLiteral("Label1"));
    optionLayout->addWidget(deadlineLabel, 1, 0);
    optionLayout->addWidget(new VbTextBox(QStringLiteral("txtDeadlineDate"), options), 1, 1);
    auto* printDate = new VbCheckBox(options);
    printDate->setObjectName(QStringLiteral("chkPrintDateDisp"));
    printDate->setText(QStringLiteral("作成日を表示しない"));
    optionLayout->addWidget(printDate, 2, 0, 1, 2);
    auto* allNames = new VbCheckBox(options);
    allNames->setObjectName(QStringLiteral("chkAllBukken"));
    allNames->setText(QStringLiteral("物件名表示(一括設定)"));
    optionLayout->addWidget(allNames, 3, 0, 1, 2);
    // Print and preview need the preview window; without it they say so.
    const bool viewer = WindowRegistry::isRegistered(QStringLiteral("fAdvView"));
    const QString printCaptions[2] = {QStringLiteral(" 印刷"), QStringLiteral(" ﾌﾟﾚﾋﾞｭｰ")};
    for (int i = 0; i < 2; ++i) {
        QPushButton* b = viewer ? button(indexed(QStringLiteral("pbCommand"), i), printCaptions[i], options)
                                : laterButton(indexed(QStringLiteral("pbCommand"), i), printCaptions[i], options);
        optionLayout->addWidget(b, 4, i);
        connect(b, &QPushButton::clicked, this, [this, i] { pbCommand_Click(i); });
    }
    QPushButton* colours = WindowRegistry::isRegistered(QStringLiteral("fAdvColor"))
                               ? button(indexed(QStringLiteral("pbCommand"), 2), QStringLiteral("　色編集"), options)
                               : laterButton(indexed(QStringLiteral("pbCommand"), 2), QStringLiteral("　色編集"), options);
    optionLayout->addWidget(colours, 5, 0);
    connect(colours, &QPushButton::clicked, this, [this] { pbCommand_Click(2); });
    // Index 4, because 3 belongs to the search button below. The numbers passed to pbCommand_Click
    // are these control indexes, so renumbering a button means changing its name and its handler
    // argument together.
    QPushButton* icons = WindowRegistry::isRegistered(QStringLiteral("fAdvIconEx"))
                             ? button(indexed(QStringLiteral("pbCommand"), 4), QStringLiteral(" アイコン"), options)
                             : laterButton(indexed(QStringLiteral("pbCommand"), 4), QStringLiteral(" アイコン"), options);
    optionLayout->addWidget(icons, 5, 1);
    connect(icons, &QPushButton::clicked, this, [this] { pbCommand_Click(4); });
    QPushButton* allClear = button(QStringLiteral("pbAllClear"), QStringLiteral("　　オールクリア"), options);
    optionLayout->addWidget(allClear, 6, 0, 1, 2);
    connect(allClear, &QPushButton::clicked, this, [this] { pbAllClear_Click(); });

    auto* search = new QGroupBox(this);
    search->setObjectName(QStringLiteral("frSearch"));
    auto* searchLayout = new QHBoxLayout(search);
    // Shares the pbCommand name with the print, colour and icon buttons, but its click goes to
    // pbSearch_Click and not to pbCommand_Click.
    QPushButton* find = button(indexed(QStringLiteral("pbCommand"), 3), QStringLiteral("検索"), search);
    QPushButton* reset = button(QStringLiteral("pbReset"), QStringLiteral("検索リセット"), search);
    // A picture button without caption.
    QPushButton* quick = button(QStringLiteral("pbQuick"), QString(), search);
    quick->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    quick->setToolTip(QStringLiteral("保存した検索条件"));
    searchLayout->addWidget(find);
    searchLayout->addWidget(reset);
    searchLayout->addWidget(quick);
    connect(find, &QPushButton::clicked, this, [this] { pbSearch_Click(); });
    connect(reset, &QPushButton::clicked, this, [this] { pbReset_Click(); });
    connect(quick, &QPushButton::clicked, this, [this] { pbQuick_Click(); });
    auto* count = new QLabel(search);
    count->setObjectName(QStringLiteral("lbSearchCount"));
    searchLayout->addWidget(count);
    optionLayout->addWidget(search, 7, 0, 1, 2);

    auto* sets = new QGroupBox(this);
    sets->setObjectName(QStringLiteral("frAdvSet"));
    auto* setLayout = new QHBoxLayout(sets);
    QPushButton* load = button(QStringLiteral("pbLoad"), QStringLiteral("　 呼出"), sets);
    load->setToolTip(QStringLiteral("選択した状態を呼び出します。"));
    QPushButton* save = button(QStringLiteral("pbSave"), QStringLiteral("　 保存"), sets);
    save->setToolTip(QStringLiteral("現在の選択状態を保存します。"));
    setLayout->addWidget(load);
    setLayout->addWidget(save);
    connect(load, &QPushButton::clicked, this, [this] { pbLoad_Click(); });
    connect(save, &QPushButton::clicked, this, [this] { pbSave_Click(); });
    optionLayout->addWidget(sets, 8, 0, 1, 2);
    middle->addWidget(options);
    middle->addStretch(1);

    // The row over the list: the hint of the normal mode, the layout-debug switch and the
    // multi-column sort at the list's right edge.
    auto* listBar = new QHBoxLayout;
    root->addLayout(listBar);
    auto* hint = new QLabel(QStringLiteral("前回選択した画像が無い場合はコンボボックスは空欄になります。"
                                           "コンボボックスから別の画像を選択してください。"),
                            this);
    hint->setObjectName(QStringLiteral("Label4"));
    listBar->addWidget(hint);
    listBar->addStretch(1);
    auto* debug = new VbCheckBox(this);
    debug->setObjectName(QStringLiteral("chkDebugMode"));
    debug->setText(QStringLiteral("配置ﾃﾞﾊﾞｯｸﾞOFF"));
    debug->hide();
    listBar->addWidget(debug);
    // The switch starts hidden and is shown or hidden by mouseReleaseEvent. m_layoutDebug follows
    // the check value alone, so hiding the box again leaves the mode as it was.
    connect(debug, &VbCheckBox::Click, this, [this, debug] {
        m_layoutDebug = debug->value() == 1;
        debug->setText(m_layoutDebug ? QStringLiteral("配置ﾃﾞﾊﾞｯｸﾞON") : QStringLiteral("配置ﾃﾞﾊﾞｯｸﾞOFF"));
    });
    QPushButton* sort = button(QStringLiteral("pbSort"), QStringLiteral(" 複数ソート"), this);
    listBar->addWidget(sort);
    connect(sort, &QPushButton::clicked, this, [this] { pbSort_Click(); });

    m_grid = new FlexGrid(QStringLiteral("VSFlexGrid1"), this);
    root->addWidget(m_grid, 1);

    // 閉じる stands at the window's right edge, above the frames.
    QPushButton* closeButton = button(QStringLiteral("pbClose"), QStringLiteral("閉じる"), this);
    top->addWidget(closeButton, 0, Qt::AlignTop);
    // Goes through closeEvent like the window's own close box, so both ways out ask about a
    // changed title and save the settings.
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
}

// Builds one page of the normal mode. The layout number becomes part of the control names: layout
// 4 and frame 3 give txtBukken4(3), chkBukken4(3), picGazou4(3) and pbClear4(3). The other methods
// reach the controls through these names, so layout and frame count must agree with the pairs 2/2,
// 4/4 and 9/9 looped over in Form_Load and ResetScreen.
QWidget* fAdvPrint::buildNormalPage(int layout, int frames) {
    auto* page = new QWidget(this);
    // The page name counts by tab position, not by layout number: layouts 0, 2, 4 and 9 become
    // frTab(0) to frTab(3).
    page->setObjectName(indexed(QStringLiteral("frTab"), layout == 0 ? 0 : layout == 2 ? 1 : layout == 4 ? 2 : 3));
    auto* grid = new QGridLayout(page);
    const QString n = QString::number(layout);
    for (int k = 0; k < frames; ++k) {
        auto* frame = new QGroupBox(page);
        auto* f = new QGridLayout(frame);
        auto* box = new VbTextBox(indexed(QStringLiteral("txtBukken") + n, k), frame);
        auto* name = new VbCheckBox(frame);
        name->setObjectName(indexed(QStringLiteral("chkBukken") + n, k));
        name->setText(QStringLiteral("物件名表示"));
        auto* picture = new AdvPictureBox(indexed(QStringLiteral("picGazou") + n, k), frame);
        picture->setFixedSize(layout == 2 ? QSize(300, 220) : layout == 4 ? QSize(200, 130) : QSize(150, 90));
        picture->clearPicture();
        f->addWidget(box, 0, 0);
        f->addWidget(name, 0, 1);
        f->addWidget(picture, 1, 0, 1, 3);
        // Layout 9 has a single picture list per frame, the others two side by side. pictureKeys
        // repeats these names and must change with them.
        const QStringList lists = layout == 9 ? QStringList{QStringLiteral("cboImageSelect9")}
                                              : QStringList{QStringLiteral("cboImageSelect") + n + QStringLiteral("_1"),
                                                            QStringLiteral("cboImageSelect") + n + QStringLiteral("_2")};
        for (int l = 0; l < lists.size(); ++l) {
            auto* list = new VbComboBox(frame);
            list->setObjectName(indexed(lists[l], k));
            AdvPictureList::FillStandardPictureList(list, -1);
            f->addWidget(list, 2, l);
            // The choice the user makes is the one kept for the frame.
            connect(list, &QComboBox::activated, this, [list] {
                list->setTag(QString::number(AdvPictureList::ChosenCode(list)));
            });
        }
        f->addWidget(button(indexed(QStringLiteral("pbClear") + n, k), QStringLiteral(" クリア"), frame), 0, 2);
        // Two columns of two (４コマ) and three of three (８コマ), numbered down each column.
        const int rows = layout == 9 ? 3 : layout == 4 ? 2 : 1;
        // Remainder and quotient by the row count fill the grid column by column. With three rows,
        // frame 5 goes to row 2, column 1; with one row, as in layout 2, the frames stand side by
        // side.
        grid->addWidget(frame, k % rows, k / rows);
        // The hiding loop runs before the company label is created, so the label is not caught by
        // it and stays visible. The controls are kept rather than left out, so loops over all nine
        // frames still find every name. Being disabled as well, the number box takes no input.
        if (layout == 9 && k == 8) {
            // The company cell: its controls hidden, the cell says what goes there.
            for (QWidget* w : frame->findChildren<QWidget*>())
                w->hide();
            box->setEnabled(false);
            name->setEnabled(false);
            picture->setEnabled(false);
            auto* company = new QLabel(QStringLiteral("ここには会社情報が入ります"), frame);
            company->setObjectName(QStringLiteral("Label3"));
            f->addWidget(company, 0, 0, 3, 3, Qt::AlignCenter);
        }
    }
    return page;
}

// Builds one page of the template mode: the numbered frames on the left and a preview to their
// right. Types 1, 2, 4 and 8 name the controls, e.g. txtBukkenEx8(7), while the page and its
// preview are indexed 0 to 3 by tab position. ResetScreen addresses the preview pages by that
// second number.
QWidget* fAdvPrint::buildTemplatePage(int type, int frames) {
    auto* page = new QWidget(this);
    const int t = type == 1 ? 0 : type == 2 ? 1 : type == 4 ? 2 : 3;
    page->setObjectName(indexed(QStringLiteral("frTabEx"), t));
    auto* grid = new QGridLayout(page);
    const QString n = QString::number(type);
    for (int k = 0; k < frames; ++k) {
        // "物件１" to "物件８" (full-width digits).
        auto* frame = new QGroupBox(QStringLiteral("物件") + QChar(0xFF10 + k + 1), page);
        frame->setObjectName(indexed(QStringLiteral("frSelectEx") + n, k));
        auto* f = new QHBoxLayout(frame);
        auto* number = new VbTextBox(indexed(QStringLiteral("txtBukkenEx") + n, k), frame);
        // A property number (nine digits) stays readable however narrow the frames become.
        number->setMinimumWidth(number->fontMetrics().horizontalAdvance(QStringLiteral("000000000")) + 14);
        f->addWidget(number);
        f->addWidget(button(indexed(QStringLiteral("pbClearEx") + n, k), QStringLiteral(" クリア"), frame));
        f->addWidget(button(indexed(QStringLiteral("pbPrevEx") + n, k), QStringLiteral("物件表示"), frame));
        // Up to four frames stack in one column, eight fill two: the preview beside them
        // keeps room enough to show its page whole at the least window size.
        if (frames <= 4)
            grid->addWidget(frame, k, 0);
        else
            grid->addWidget(frame, k / 2, k % 2);
    }
    // Places the preview in the first free column across all frame rows. Eight frames use columns
    // 0 and 1 in four rows, so the preview starts in column 2 and spans 4; a single frame gives
    // column 1 and a span of 1.
    const int columns = frames <= 4 ? 1 : 2;
    const int rows = frames <= 4 ? frames : frames / 2;
    auto* preview = new PrintPreview(page);
    preview->setObjectName(indexed(QStringLiteral("VsPreview"), t));
    // The preview takes what the frames leave and fits its page into that.
    preview->setMinimumSize(120, 90);
    grid->addWidget(preview, 0, columns, std::max(1, rows), 1);
    grid->setColumnStretch(columns, 1);
    // The marker around the selected frame box.
    auto* mark = new QFrame(page);
    mark->setObjectName(QStringLiteral("shpFrameEx") + n);
    mark->setFrameShape(QFrame::Box);
    mark->setStyleSheet(QStringLiteral("QFrame { border: 2px solid red; background: transparent; }"));
    // Lets clicks pass through to the frame underneath, which the marker would otherwise cover.
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    mark->hide();
    return page;
}

// ---- load and close ----

void fAdvPrint::Form_Load() {
    mShellKt::LoadMasterData();
    // Kind 2 is accepted and quietly shown as 居住用; other values outside 0 and 1 are reported
    // first. So 2 gives 0 without a message, 5 gives 0 with one, and m_currentSyubetu is 0 or 1
    // afterwards, as the two-element title array requires.
    int kind = m_syubetu;
    if (kind == 2) {
        kind = 0;
    } else if (kind < 0 || kind > 2) {
        MsgBox::show(QStringLiteral("種別データが異常です。『居住用』で表示します。"), MsgBox::vbInformation, kCaption, this);
        kind = 0;
    }
    m_currentSyubetu = kind;

    // Must use the same entry, rule and keep flags as the save in Form_Unload, or the stored
    // placement would not be read back the way it was written.
    SysLib::RestoreWindowPlacement(this, kPlacement, SysLib::PlacementRule::B, SysLib::PlacementKeep::All);
    FormIcon::set(*this);
    setWindowTitle(StoreContext().AddCaptionInfo(kCaption));

    setUpList();
    m_tabOrder = std::make_unique<cTabOrder>();
    m_tabOrder->setTargetForm(this);
    m_tabOrder->DisableTabs();
    m_tabOrder->SetTab(ctl(QStringLiteral("txtTitleCaption")));
    for (const auto& [layout, frames] : {std::pair{2, 2}, std::pair{4, 4}, std::pair{9, 9}})
        for (int k = 0; k < frames; ++k)
            m_tabOrder->SetTab(numberBox(layout, k));
    VbComboBox::setUpComboBoxes(*this, 16, false);

    TabStrip1_Click(1);
    LoadTemplateList();
    // No ribbon is checked until now, so this fires toggled and runs optCategory_Click, which
    // fills the screen through ResetScreen. The number boxes are still empty, so the question
    // about clearing data does not appear.
    ctl<QToolButton>(QStringLiteral("optCategory"), m_currentSyubetu)->setChecked(true);
    ReadPictureChoices();
    m_loaded = true;
}

// m_unloaded makes the unload work run once: after a successful Form_Unload, or a failed load,
// further close events go straight through. A false result from Form_Unload keeps the window open.
void fAdvPrint::closeEvent(QCloseEvent* event) {
    if (!m_unloaded && !Form_Unload()) {
        event->ignore();
        return;
    }
    m_unloaded = true;
    QWidget::closeEvent(event);
}

// Releasing the left button with Shift, Ctrl and Alt held shows or hides the layout-debug switch.
// The modifiers are masked to these three, so an additional one such as Meta or the keypad flag
// does not matter.
void fAdvPrint::mouseReleaseEvent(QMouseEvent* event) {
    constexpr Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    // Only on the screen's own surface: labels and frames pass their releases up here too.
    if (event->button() == Qt::LeftButton && (event->modifiers() & all) == all
        && childAt(event->position().toPoint()) == nullptr) {
        QWidget* debug = ctl(QStringLiteral("chkDebugMode"));
        debug->setVisible(!debug->isVisible());
    }
    QWidget::mouseReleaseEvent(event);
}

// Saves what the screen remembers and closes what depends on it. Answering No to the title
// question only drops the new title; the close still goes on.
bool fAdvPrint::Form_Unload() {
    WaitPointer wait;
    SysLib::SaveWindowPlacement(this, kPlacement, SysLib::PlacementRule::B, SysLib::PlacementKeep::All);

    const auto* business = ctl<QToolButton>(QStringLiteral("optCategory"), 1);
    // Taken from the pressed ribbon, which names the kind whose title the box is showing.
    const int k = business->isChecked() ? 1 : 0;
    const QString t = titleText();
    // Both sides have had their line breaks removed, the box by titleText and the stored title by
    // ReadTitles, so a pasted line break alone does not count as a change.
    if (t != m_advTitles[static_cast<size_t>(k)] &&
        MsgBox::show(QStringLiteral("タイトルが変更されています。\r\n保存しますか？"), MsgBox::vbYesNo | MsgBox::vbInformation,
                     windowTitle(), this) == MsgBox::vbYes) {
        m_advTitles[static_cast<size_t>(k)] = t;
        WriteTitles();
    }
    // Without a query builder there is no list sort to keep, and the stored sort stays untouched.
    if (m_sqlBuilder) {
        // The flyer list's last sort is the sort of every property list of the kind.
        ListSortSetting& sort = MastSort[static_cast<size_t>(m_currentSyubetu)];
        sort.SortItem = m_sqlBuilder->SortParts();
        sort.SortMode = m_sqlBuilder->OrderParts();
        KtFile::WriteMastSort();
    }
    WritePictureChoices();
    IEstSrch::unloadLoadedOwnedBy(this);
    IEstSrch::DeleteSearchItemsFile(IEstSrch::SearchItemsFileFor(this));
    closeAgentWindows();
    return true;
}

void fAdvPrint::closeAgentWindows() {
    // A property window opened from here stays open; the agent windows close with the screen.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName().compare(QStringLiteral("fAgentMastEx"), Qt::CaseInsensitive) == 0)
            w->close();
}

// ---- category switch and reset ----

bool fAdvPrint::anyNumberBoxFilled() const {
    // Looks at the text boxes of every page, not just the visible one, so a number left on another
    // tab or in the template mode counts too. The deadline and title boxes are excluded:
    // ResetScreen fills both, and they would make the answer true every time.
    for (const VbTextBox* box : findChildren<VbTextBox*>())
        if (box->objectName() != u"txtDeadlineDate" && box->objectName() != u"txtTitleCaption" && !box->text().isEmpty())
            return true;
    return false;
}

QString fAdvPrint::titleText() const {
    return mShellKt::RemoveNewLines(ctl<VbTextBox>(QStringLiteral("txtTitleCaption"))->text(), false);
}

void fAdvPrint::optCategory_Click(int index) {
    // Swallows the one toggled call caused by pressing the former ribbon again after a refusal.
    // Without it that call would be handled as a new switch and ask the question a second time.
    if (m_skipCategoryClick) {
        m_skipCategoryClick = false;
        return;
    }
    if (anyNumberBoxFilled()) {
        const QString target = index == 0 ? QStringLiteral("居住用") : QStringLiteral("事業用");
        const QString other = index == 0 ? QStringLiteral("事業用") : QStringLiteral("居住用");
        if (MsgBox::show(target + QStringLiteral("のチラシ印刷編集に移動します。\r\n") + other +
                             QStringLiteral("のデータはクリアします。よろしいですか？"),
                         MsgBox::vbYesNo | MsgBox::vbQuestion, QStringLiteral("チラシ印刷編集"), this) != MsgBox::vbYes) {
            // Must be set before setChecked, because the toggled handler runs inside that call.
            // Example: on kind 0 the user presses 1 and answers No; ribbon 0 is checked again, the
            // nested optCategory_Click(0) clears the flag and returns, and m_currentSyubetu has
            // stayed 0 throughout.
            m_skipCategoryClick = true;
            ctl<QToolButton>(QStringLiteral("optCategory"), 1 - index)->setChecked(true);
            m_categoryRefused = true;
            return;
        }
    }
    const QString t = titleText();
    // The title box still shows the title of the kind being left, so it is compared with entry 1 -
    // index. This has to happen before ResetScreen, which overwrites the box and reads both titles
    // from the file again, discarding a change the user declined to save.
    QString& left = m_advTitles[static_cast<size_t>(1 - index)];
    if (t != left && MsgBox::show(QStringLiteral("タイトルが変更されています。\r\n保存しますか？"),
                                  MsgBox::vbYesNo | MsgBox::vbInformation, windowTitle(), this) == MsgBox::vbYes) {
        left = t;
        WriteTitles();
    }
    // Set before ResetScreen, which picks the title to show by it.
    m_currentSyubetu = index;
    ResetScreen();
    // The list is refilled only when a builder exists and m_keepSearchItems is off; with the flag
    // on, the present list contents stay.
    if (!m_keepSearchItems && m_sqlBuilder) {
        WaitPointer wait;
        LoadDefaultList(0);
    }
    // The next search of the new kind starts empty: its quick-search grids too.
    IEstSrch::DeleteSearchItemsFile(IEstSrch::SearchItemsFileFor(this));
}

void fAdvPrint::ResetScreen() {
    // Refreshes both titles from the settings file, so the box shows what is stored and not an
    // edit that was never saved.
    ReadTitles();
    ctl<VbTextBox>(QStringLiteral("txtTitleCaption"))->setText(m_advTitles[static_cast<size_t>(m_currentSyubetu)]);
    m_currentListRow = 1;
    m_templateSelected.fill(0);
    for (const auto& [layout, frames] : {std::pair{2, 2}, std::pair{4, 4}, std::pair{9, 9}}) {
        for (int k = 0; k < frames; ++k)
            ClearNormalFrame(layout, k);
        picGazou_Click(layout, 0);  // every layout starts with its first frame marked
    }
    // Off while the 1 + 2 + 4 + 8 = 15 template frames are emptied, so clearing them does not set
    // off the frame handling one by one. It must be on again before the frSelectEx_Click calls
    // below.
    m_templateEventsEnabled = false;
    for (const auto& [type, frames] : {std::pair{1, 1}, std::pair{2, 2}, std::pair{4, 4}, std::pair{8, 8}})
        for (int k = 0; k < frames; ++k)
            ClearTemplateFrame(type, k);
    m_templateEventsEnabled = true;
    for (int t = 0; t < 4; ++t)
        frSelectEx_Click(t, 0);   // each preview drawn once, after all frames are empty
    // The default deadline is today plus the configured number of days; a DeadLine of 0 gives
    // today. An edited deadline is replaced on each reset.
    ctl<VbTextBox>(QStringLiteral("txtDeadlineDate"))
        ->setText(Clock::today().addDays(ConfigSetting.DeadLine).toString(QStringLiteral("yyyy/MM/dd")));
    // Cleared last, so a change flagged while the controls above were being reset does not count
    // as the user's.
    m_controlChanged = false;   // the search window may switch the kind without asking
}

// ---- settings ----

void fAdvPrint::ReadTitles() {
    // The keys are AdvTitle0 and AdvTitle1, numbered by kind, each with its own default text. Line
    // breaks are removed here as in titleText, because the two results are compared to detect an
    // edit.
    const SettingsFile cfg(SettingsPaths::sysCfgFile());
    const QString defaults[2] = {QStringLiteral("おすすめ一覧[居住用]"), QStringLiteral("おすすめ一覧[事業用]")};
    for (int i = 0; i < 2; ++i)
        m_advTitles[static_cast<size_t>(i)] = mShellKt::RemoveNewLines(
            cfg.readText(QStringLiteral("Printer"), QStringLiteral("AdvTitle") + QString::number(i), defaults[i]), false);
}

// Queues both titles and applies them together, so the unchanged kind is written again with the
// value held in m_advTitles. Callers put the new title into that array first.
void fAdvPrint::WriteTitles() {
    const SettingsFile cfg(SettingsPaths::sysCfgFile());
    PendingIniWrites keys;
    for (int i = 0; i < 2; ++i)
        cfg.queue(keys, QStringLiteral("Printer"), QStringLiteral("AdvTitle") + QString::number(i),
                  mShellKt::RemoveNewLines(m_advTitles[static_cast<size_t>(i)], false));
    const bool written = keys.apply();
    // The user asked for the save: a title the file did not take is said, not passed over.
    if (!written)
        MsgBox::show(QStringLiteral("タイトルを保存できませんでした。\r\n") + SettingsPaths::sysCfgFile(),
                     MsgBox::vbOKOnly | MsgBox::vbExclamation, QStringLiteral("エラー情報"), this);
}

namespace {

// Ties one settings key to the picture list it belongs to. Reading and writing both walk the same
// table, so a key cannot be saved from one list and loaded into another.
struct PictureKey {
    QString key;
    QString list;
    int index;
    // The picture code used when the settings file has no value for the key.
    int fallback;
};

// The picture-choice keys of SysInf.ini [IMAGE] in the order of the settings table.
QList<PictureKey> pictureKeys() {
    QList<PictureKey> keys;
    for (int i = 0; i < 2; ++i) {
        const QString k = QStringLiteral("AgentSelect2_") + QString::number(i);
        keys << PictureKey{k + u'u', QStringLiteral("cboImageSelect2_1"), i, 1}
             << PictureKey{k + u'd', QStringLiteral("cboImageSelect2_2"), i, 4};
    }
    for (int i = 0; i < 4; ++i) {
        const QString k = QStringLiteral("AgentSelect4_") + QString::number(i);
        keys << PictureKey{k + u'u', QStringLiteral("cboImageSelect4_1"), i, 1}
             << PictureKey{k + u'd', QStringLiteral("cboImageSelect4_2"), i, AdvPictureList::kNoPicture};
    }
    // Eight and not nine: the ninth cell of layout 9 is the company cell, whose list is hidden and
    // has no choice to keep.
    for (int i = 0; i < 8; ++i)
        keys << PictureKey{QStringLiteral("AgentSelect9_") + QString::number(i), QStringLiteral("cboImageSelect9"), i, 1};
    return keys;
}

} // namespace

void fAdvPrint::ReadPictureChoices() {
    const SettingsFile inf(SettingsPaths::systemFile(QStringLiteral("SysInf.ini")));
    for (const PictureKey& k : pictureKeys()) {
        auto* list = ctl<VbComboBox>(k.list, k.index);
        const int code = inf.readInteger(QStringLiteral("IMAGE"), k.key, k.fallback);
        // Comes before the selection, so that an item for a code outside the standard list can be
        // there to be selected.
        AdvPictureList::AddExtraPhotoItems(list, code);
        AdvPictureList::SelectPictureCode(list, code);
        // The tag keeps the stored code even when the list has no matching item and stays blank.
        // Closing the screen then writes the same code back instead of losing the setting.
        list->setTag(QString::number(code));
    }
}

void fAdvPrint::WritePictureChoices() {
    const SettingsFile inf(SettingsPaths::systemFile(QStringLiteral("SysInf.ini")));
    PendingIniWrites keys;
    // Saves the tags and not the current items, so ReadPictureChoices must have filled them first;
    // a list without a tag would write an empty value. Form_Unload runs this on closing, and a
    // screen whose load failed never gets that far because m_unloaded is already set.
    for (const PictureKey& k : pictureKeys())
        inf.queue(keys, QStringLiteral("IMAGE"), k.key, ctl<VbComboBox>(k.list, k.index)->tag());
    keys.apply();
}
