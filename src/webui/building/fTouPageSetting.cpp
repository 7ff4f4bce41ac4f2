// The building page settings window: its controls, its placement, opening and closing.
#include "webui/building/fTouPageSetting.h"
#include "ui/WindowFrame.h"
#include "ui/ChoiceView.h"
#include "ui/Twips.h"

#include <algorithm>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/config/HpPageSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/shellkt/mShellKt_forms.h"
#include "core/syslib/SysLib_windows.h"
#include "fixedkey/IFixedKeyMast.h"
#include "fixedkey/cFixedKey.h"
#include "ui/FormIcon.h"
#include "ui/Ribbon.h"
#include "ui/Twips.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "webui/building/fTouPageSettingRequest.h"
#include "platform/controls/InputText.h"
#include "platform/controls/OtherKeys.h"
#include "platform/controls/StoredLength.h"
#include "platform/ini/SettingsReader.h"
#include "platform/controls/VbKeys.h"
#include "platform/controls/VbTextBox.h"

namespace {

// LoadLayout and SaveLayout pass the same entry number; if only one of them changed, the stored
// placement would not be found again.
constexpr int kPlacementEntry = 68;
const QString kPanel = QStringLiteral("Panel-68");
constexpr int kMinWidthTwips = 13545;
constexpr int kMinHeightTwips = 9800;

// The object name of one member of an indexed set: txtFont and 1 give txtFont(1). buildDetailTab
// writes pbIcon(0) and pbIcon(1) out by hand and eventFilter tests for a name that begins with
// cmbTouOrder(, so a change of this form has to reach those places too.
QString nm(const QString& base, int i) { return base + u'(' + QString::number(i) + u')'; }

// Returns the widget it was given, in its own type, so a control can be made, named and put into a
// layout in one expression. Controls without a member of their own are found again through ctl by
// this name, so a misspelt name shows up only at run time.
template <class T>
T* named(T* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

// The position of an entry counts: the detail tab's クリア button goes back to index 0, 新しいｳｨﾝﾄﾞｳ.
QComboBox* targetCombo(QWidget* parent, const QString& name) {
    auto* c = named(new QComboBox(parent), name);
    c->addItems({QStringLiteral("新しいｳｨﾝﾄﾞｳ"), QStringLiteral("親ｳｨﾝﾄﾞｳ"), QStringLiteral("同一ｳｨﾝﾄﾞｳ"), QStringLiteral("全画面")});
    return c;
}

} // namespace

// Keeps the window to one instance. A second request brings the open window to the front without
// FormLoad, so its edits stay as they are. Otherwise the window is built, then filled and shown by
// FormLoad, and the menu is hidden only after that, so an error while loading leaves the menu on
// screen.
void fTouPageSetting::registerWindow() {
    WindowRegistry::registerFactory<fTouPageSettingRequest>(
        [](const FeatureRequest& from, const fTouPageSettingRequest&) -> QWidget* {
            if (fTouPageSetting* open = loaded()) {
                open->raise();
                open->activateWindow();
                return open;
            }
            IFixedKeyMast::unloadLoaded();
            auto* w = new fTouPageSetting(from.menu);
            w->FormLoad();
            if (from.menu)
                from.menu->hide();
            return w;
        });
}

// With WA_DeleteOnClose the object lives on for a while after it is closed and is still among the
// top-level widgets. The m_closing test skips it, so a request in that time makes a new window
// instead of raising a dying one.
fTouPageSetting* fTouPageSetting::loaded() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<fTouPageSetting*>(w); t && !t->m_closing)
            return t;
    return nullptr;
}

// The opener is not the parent and does not own this window; WA_DeleteOnClose does the deleting,
// which is why the window has to be made with new. buildWindow makes only the controls; their
// contents come with FormLoad, which the factory calls next.
fTouPageSetting::fTouPageSetting(QWidget* opener) : QWidget(nullptr, Qt::Window), m_opener(opener) {
    setObjectName(QStringLiteral("fTouPageSetting"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("棟ページ設定"));
    setMinimumSize(kMinWidthTwips / TwipsPerPixel, kMinHeightTwips / TwipsPerPixel);
    buildWindow();
}

fTouPageSetting::~fTouPageSetting() = default;

// ---- the controls ----

void fTouPageSetting::buildWindow() {
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    layout->addLayout(top);
    auto* frmMode = named(new QGroupBox(QStringLiteral("モード切替"), this), QStringLiteral("frmMode"));
    auto* modeRow = new QHBoxLayout(frmMode);
    auto* kinds = new QButtonGroup(this);
    const QStringList captions{QStringLiteral("　居住用"), QStringLiteral("　事業用"), QStringLiteral(" 駐車場")};
    // The shown kind white, the others grey.
    for (int i = 0; i < 3; ++i) {
        QToolButton* b = Ribbon::add(kinds, QStringLiteral("opSyu"), i, captions[i], {}, QColor(0xFF, 0xFF, 0xFF),
                                     QColor(0xE0, 0xE0, 0xE0));
        modeRow->addWidget(b);
        connect(b, &QAbstractButton::clicked, this, [this, i] { kindClicked(i); });
    }
    top->addWidget(frmMode);
    top->addStretch();
    auto* save = named(new QPushButton(QStringLiteral(" 保存"), this), QStringLiteral("pbSave"));
    auto* close = named(new QPushButton(QStringLiteral("閉じる"), this), QStringLiteral("pbClose"));
    top->addWidget(save);
    // The layout puts its own spacing between the two buttons as well, so the spacer supplies only
    // what is missing to 240 twips.
    top->addSpacing(240 / TwipsPerPixel - top->spacing());
    top->addWidget(close);
    // 180 twips from the inner edge: the window layout's own margin is part of it.
    top->addSpacing(std::max(0, 180 / TwipsPerPixel - layout->contentsMargins().right()));
    connect(save, &QAbstractButton::clicked, this, [this] { Save(); });
    // this-> is needed because the local button pointer hides QWidget::close here. The click leads
    // to closeEvent, which stores the layout but no page settings.
    connect(close, &QAbstractButton::clicked, this, [this] { this->close(); });

    auto* tabs = named(new QTabWidget(this), QStringLiteral("SSActiveTabs1"));
    tabs->addTab(buildEditTab(), QStringLiteral("HP編集"));
    tabs->addTab(buildListTab(), QStringLiteral("棟一覧設定"));
    tabs->addTab(buildDetailTab(), QStringLiteral("棟詳細設定"));
    // The names follow the order of the addTab calls; a tab moved there must be moved here too.
    for (int t = 0; t < 3; ++t)
        tabs->widget(t)->setProperty("key", QStringList{QStringLiteral("HpEdit"), QStringLiteral("ListSet"), QStringLiteral("DetailSet")}[t]);
    layout->addWidget(tabs, 1);
}

QWidget* fTouPageSetting::buildEditTab() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    // the splitter runs to the page's right edge and stops 50 twips above its bottom
    const QMargins margins = layout->contentsMargins();
    layout->setContentsMargins(margins.left(), margins.top(), 0, 50 / TwipsPerPixel);
    auto* splitter = named(new QSplitter(Qt::Horizontal, page), QStringLiteral("SSSplitter1"));
    layout->addWidget(splitter);

    // A widget made with the splitter as its parent joins it at once, so this is pane 0 and
    // htmltext below is pane 1. applyPaneWidth passes its two widths in that order, and the
    // stretch factor given to pane 1 counts on it too.
    auto* category = named(new QWidget(splitter), QStringLiteral("category"));
    auto* left = new QVBoxLayout(category);
    auto* frTree = new QGroupBox(QStringLiteral("テンプレート"), category);
    auto* treeBox = new QVBoxLayout(frTree);
    treeTemplate = named(new ChoiceTree(frTree), QStringLiteral("treeTemplate"));
    treeTemplate->setHeaderHidden(true);
    treeTemplate->drawTreeLines();
    treeBox->addWidget(treeTemplate);
    // A node the user reaches (a left press, the keys) is chosen once, after
    // the input was handled; a click on the node already chosen loads it again.
    connect(treeTemplate, &ChoiceTree::nodeChosen, this, [this](QTreeWidgetItem* item) { nodeClicked(item); });
    left->addWidget(frTree, 1);
    auto* frPage = new QGroupBox(QStringLiteral("編集ページ"), category);
    auto* pageRow = new QHBoxLayout(frPage);
    auto* pages = new QButtonGroup(this);
    const QStringList pageCaptions{QStringLiteral("棟一覧ページ"), QStringLiteral("棟詳細ページ")};
    // The shown page pink, the other grey.
    for (int i = 0; i < 2; ++i) {
        QToolButton* b = Ribbon::add(pages, QStringLiteral("opPage"), i, pageCaptions[i], {}, QColor(0xFF, 0xC0, 0xC0),
                                     QColor(0xE0, 0xE0, 0xE0));
        pageRow->addWidget(b);
        connect(b, &QAbstractButton::clicked, this, [this, i] { pageClicked(i); });
    }
    left->addWidget(frPage);
    VsKey = named(new FlexGrid(QStringLiteral("VsKey"), category), QStringLiteral("VsKey"));
    VsKey->setCols(2);
    VsKey->setRows(1);
    VsKey->setColKey(1, QStringLiteral("固定キー"));
    VsKey->setTextMatrix(0, 1, QStringLiteral("固定キー"));
    VsKey->setColWidth(1, 1905);
    VsKey->verticalHeader()->hide();
    connect(VsKey, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        // The view counts from the first row under the heading, the grid from the heading itself:
        // a double-click on the first key has index 0 and is row 1. A grid with only its heading
        // and subtotal rows insert nothing.
        const int row = index.row() + 1;
        if (VsKey->Rows() <= 1 || row < 1 || VsKey->IsSubtotal(row))
            return;
        FixedKeySelect(VsKey->TextMatrix(row, 1));
    });
    left->addWidget(VsKey, 2);

    auto* htmltext = named(new QWidget(splitter), QStringLiteral("htmltext"));
    auto* right = new QVBoxLayout(htmltext);
    auto* frSet = named(new QGroupBox(QStringLiteral("設定"), htmltext), QStringLiteral("frSet"));
    auto* setBox = new QVBoxLayout(frSet);
    // The tag buttons, the page's check boxes and its buttons stand above the editor, which
    // fills the rest of the frame to 150 twips from its right and bottom edges.
    {
        // The group box keeps its own border inside its contents margins.
        const QMargins m = setBox->contentsMargins();
        const QMargins border = frSet->contentsMargins();
        const int edge = 150 / TwipsPerPixel;
        setBox->setContentsMargins(m.left(), m.top(), std::max(0, edge - border.right()), std::max(0, edge - border.bottom()));
    }
    auto* frTags = named(new QFrame(frSet), QStringLiteral("frActionCT"));
    frTags->setFrameShape(QFrame::StyledPanel);
    auto* tags = new QHBoxLayout(frTags);
    tags->setContentsMargins(2, 2, 2, 2);
    // The position in this list is the number tagClicked receives, from 0 for B to 10 for 改行, so
    // captions cannot be reordered on their own. The loop's 11 has to follow the length of the
    // list.
    static const char16_t* const tagCaptions[] = {u"B", u"I", u"S", u"U", u"上付", u"下付", u"大", u"小", u"色", u"ﾏｰｷｰ", u"改行"};
    for (int i = 0; i < 11; ++i) {
        auto* b = named(new QToolButton(frTags), nm(QStringLiteral("pbActionCT"), i));
        b->setText(QString::fromUtf16(tagCaptions[i]));
        tags->addWidget(b);
        connect(b, &QAbstractButton::clicked, this, [this, i] { tagClicked(i); });
    }
    tags->addStretch();
    setBox->addWidget(frTags);
    auto* commands = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        auto* c = named(new QCheckBox(QStringLiteral("物件一覧に部屋止物件を含める"), frSet), nm(QStringLiteral("chkHeyadome"), i));
        c->hide();
        commands->addWidget(c);
        // TemplateNodes gives the 部屋止 row node only on request, so a click on the box builds the
        // tree anew. setChecked in code does not send clicked and so does not rebuild it.
        connect(c, &QAbstractButton::clicked, this, [this] { MakeTemplateTree(); });
    }
    commands->addStretch();
    commands->addWidget(named(new QCheckBox(QStringLiteral("ブラウザで表示"), frSet), QStringLiteral("chkBrowserPrev")));
    auto* preview = named(new QPushButton(QStringLiteral("プレビュー"), frSet), QStringLiteral("btnPagePreview"));
    auto* keys = named(new QPushButton(QStringLiteral(" 固定キー"), frSet), QStringLiteral("pbConstKey"));
    commands->addWidget(preview);
    commands->addWidget(keys);
    connect(preview, &QAbstractButton::clicked, this, [this] { previewClicked(); });
    connect(keys, &QAbstractButton::clicked, this, [this] { openFixedKeyWindow(); });
    setBox->addLayout(commands);
    rtbText = named(new QTextEdit(frSet), QStringLiteral("rtbText"));
    // The editor holds HTML source as plain characters: pasted text loses its formatting, and a
    // long line is not wrapped, so a line on screen is a line of the template.
    rtbText->setAcceptRichText(false);
    rtbText->setLineWrapMode(QTextEdit::NoWrap);
    connect(rtbText, &QTextEdit::textChanged, this, [this] { highlight(); });
    setBox->addWidget(rtbText, 1);
    right->addWidget(frSet);
    splitter->setStretchFactor(1, 1);
    return page;
}

// The link, page and list name boxes come once per kind, with the kind as the index in their
// names. For txtFont and pbChangeFont the index means the tab instead: 0 is the font set here, 1
// the one on the detail tab.
QWidget* fTouPageSetting::buildListTab() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);

    auto* border = new QGroupBox(QStringLiteral("枠線色、幅、 フォント設定"), page);
    auto* b = new QGridLayout(border);
    b->addWidget(new QLabel(QStringLiteral("フォント"), border), 0, 0);
    b->addWidget(named(new QLineEdit(border), nm(QStringLiteral("txtFont"), 0)), 0, 1, 1, 3);
    auto* font0 = named(new QPushButton(QStringLiteral("変更"), border), nm(QStringLiteral("pbChangeFont"), 0));
    b->addWidget(font0, 0, 4);
    connect(font0, &QAbstractButton::clicked, this, [this] { changeFont(0); });
    b->addWidget(new QLabel(QStringLiteral("枠線幅"), border), 1, 0);
    auto* width = named(new VbTextBox(border), QStringLiteral("TxBorderWidth"));
    // Typed keys: the digits, Backspace, Tab and Enter; any other (Ctrl+Z, Ctrl+X, Ctrl+V) is dropped.
    connect(width, &VbTextBox::KeyPress, this, [](int& key) { VbKeys::keepDigits(key, true); });
    width->setMaxLength(2);
    // The key filter above does not see text that comes from the context menu or a drop; the
    // validator holds that to digits as well. Its * lets the box be empty while the user retypes
    // the number.
    width->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), width));
    b->addWidget(width, 1, 1);
    auto* upDown = named(new QSpinBox(border), QStringLiteral("UpDw"));
    // Set before valueChanged is connected: a new spin box stands at 0, so this range moves it to
    // 1 and would otherwise call borderWidthStepped while the tab is still being built.
    upDown->setRange(1, 10);
    upDown->setFixedWidth(18);
    OtherKeys::setUpDownBox(*upDown, *width);
    b->addWidget(upDown, 1, 2);
    connect(upDown, &QSpinBox::valueChanged, this, [this](int v) { borderWidthStepped(v); });
    auto* color = named(new QPushButton(QStringLiteral("色編集"), border), QStringLiteral("pbBoderColor"));
    b->addWidget(color, 1, 3);
    connect(color, &QAbstractButton::clicked, this, [this] { chooseBorderColor(); });
    auto* line = named(new QFrame(border), QStringLiteral("PreViewLine"));
    line->setFixedHeight(24);
    b->addWidget(line, 1, 4);
    layout->addWidget(border);

    auto* links = new QGroupBox(QStringLiteral("ページリンク設定"), page);
    auto* linkBox = new QVBoxLayout(links);
    auto* settings = new QGroupBox(QStringLiteral("ページ設定"), page);
    auto* settingBox = new QVBoxLayout(settings);
    auto* names = new QGroupBox(QStringLiteral("一覧表名の設定"), page);
    auto* nameBox = new QVBoxLayout(names);
    for (int i = 0; i < 3; ++i) {
        auto* frame = named(new QGroupBox(TouPage::KindName(i), links), nm(QStringLiteral("frmLink"), i));
        auto* g = new QGridLayout(frame);
        g->addWidget(new QLabel(QStringLiteral("トップページ"), frame), 0, 0);
        g->addWidget(named(new QLineEdit(frame), nm(QStringLiteral("txtTopPageString"), i)), 0, 1);
        g->addWidget(named(new QLineEdit(frame), nm(QStringLiteral("txtTopPageLink"), i)), 0, 2);
        g->addWidget(targetCombo(frame, nm(QStringLiteral("cmbTopPageTarget"), i)), 0, 3);
        auto* topClear = named(new QPushButton(QStringLiteral("クリア"), frame), nm(QStringLiteral("pbTopPageClear"), i));
        g->addWidget(topClear, 0, 4);
        g->addWidget(named(new QLabel(frame), nm(QStringLiteral("lblTopPreView"), i)), 0, 5);
        g->addWidget(new QLabel(QStringLiteral("一覧ページ"), frame), 1, 0);
        g->addWidget(named(new QLineEdit(frame), nm(QStringLiteral("txtListPageString"), i)), 1, 1);
        g->addWidget(named(new QLineEdit(frame), nm(QStringLiteral("txtListPageLink"), i)), 1, 2);
        g->addWidget(targetCombo(frame, nm(QStringLiteral("cmbListPageTarget"), i)), 1, 3);
        auto* listClear = named(new QPushButton(QStringLiteral("クリア"), frame), nm(QStringLiteral("pbLinkPageClear"), i));
        g->addWidget(listClear, 1, 4);
        g->addWidget(named(new QLabel(frame), nm(QStringLiteral("lblListPreView"), i)), 1, 5);
        // The link keys are read back at 254 bytes.
        for (const char* name : {"txtTopPageString", "txtTopPageLink", "txtListPageString", "txtListPageLink"})
            StoredLength::limit(frame->findChild<QLineEdit*>(nm(QString::fromLatin1(name), i)), SettingsReader::kTextBytes);
        connect(topClear, &QAbstractButton::clicked, this, [this, i] { clearTopLink(i); });
        connect(listClear, &QAbstractButton::clicked, this, [this, i] { clearListLink(i); });
        linkBox->addWidget(frame);

        // The three boxes of a kind share one named widget and can be shown or hidden with it. The
        // list title further down sits in a bare layout, so its label and its box each have a name
        // for that.
        auto* row = new QWidget(settings);
        auto* r = new QGridLayout(row);
        r->setContentsMargins(0, 0, 0, 0);
        r->addWidget(new QLabel(QStringLiteral("Title"), row), 0, 0);
        // Each box takes what its key is read back with: 1,023 bytes for these three,
        // the list title's 254.
        const auto longText = [](QLineEdit* box) {
            StoredLength::limit(box, SettingsReader::kLongTextBytes);
            return box;
        };
        r->addWidget(longText(named(new QLineEdit(row), nm(QStringLiteral("txtPageTitle"), i))), 0, 1);
        r->addWidget(new QLabel(QStringLiteral("KeyWords"), row), 1, 0);
        r->addWidget(longText(named(new QLineEdit(row), nm(QStringLiteral("txtPageKeyWord"), i))), 1, 1);
        r->addWidget(new QLabel(QStringLiteral("Description"), row), 2, 0);
        r->addWidget(longText(named(new QLineEdit(row), nm(QStringLiteral("txtPageDescription"), i))), 2, 1);
        row->setObjectName(nm(QStringLiteral("rowPageSetting"), i));
        settingBox->addWidget(row);
        auto* nameRow = new QHBoxLayout;
        nameRow->addWidget(named(new QLabel(QStringLiteral("一覧表名"), names), nm(QStringLiteral("lblTouPageTitle"), i)));
        auto* listTitle = named(new QLineEdit(names), nm(QStringLiteral("txtTouPageTitle"), i));
        StoredLength::limit(listTitle, SettingsReader::kTextBytes);
        nameRow->addWidget(listTitle, 1);
        nameBox->addLayout(nameRow);
    }
    layout->addWidget(links);
    layout->addWidget(settings);
    layout->addWidget(names);
    layout->addStretch();
    return page;
}

QWidget* fTouPageSetting::buildDetailTab() {
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);

    auto* font = new QGroupBox(QStringLiteral("フォント設定"), page);
    auto* f = new QHBoxLayout(font);
    f->addWidget(named(new QLineEdit(font), nm(QStringLiteral("txtFont"), 1)));
    auto* font1 = named(new QPushButton(QStringLiteral("変更"), font), nm(QStringLiteral("pbChangeFont"), 1));
    f->addWidget(font1);
    connect(font1, &QAbstractButton::clicked, this, [this] { changeFont(1); });
    layout->addWidget(font, 0, 0);

    auto* header = new QGroupBox(QStringLiteral("棟詳細ページヘッダ画像設定"), page);
    auto* h = new QHBoxLayout(header);
    h->addWidget(named(new QLabel(header), QStringLiteral("PicTouhead")));
    auto* open = named(new QPushButton(QStringLiteral(" 開く"), header), QStringLiteral("pbSansyo"));
    h->addWidget(open);
    h->addWidget(new QLabel(QStringLiteral("480 × 50 以下推奨"), header));
    connect(open, &QAbstractButton::clicked, this, [this] { pictureClicked(TouPage::Picture::Header); });
    layout->addWidget(header, 1, 0);

    auto* targets = new QGroupBox(QStringLiteral("棟詳細ページターゲット設定"), page);
    auto* t = new QVBoxLayout(targets);
    auto* sorts = new QGroupBox(QStringLiteral("棟詳細ページ　物件一覧ソート"), page);
    auto* s = new QVBoxLayout(sorts);
    for (int i = 0; i < 3; ++i) {
        auto* frame = named(new QGroupBox(TouPage::KindName(i), targets), nm(QStringLiteral("frmdetail"), i));
        auto* d = new QHBoxLayout(frame);
        auto* text = named(new QLineEdit(frame), nm(QStringLiteral("txtDetailString"), i));
        auto* link = named(new QLineEdit(frame), nm(QStringLiteral("txtDetailLink"), i));
        text->hide();  // no setting uses them
        link->hide();
        d->addWidget(text);
        d->addWidget(link);
        d->addWidget(targetCombo(frame, nm(QStringLiteral("cmbDetailTarget"), i)));
        auto* clear = named(new QPushButton(QStringLiteral("クリア"), frame), nm(QStringLiteral("pbDetailPageClear"), i));
        d->addWidget(clear);
        connect(clear, &QAbstractButton::clicked, this, [this, i] { ctl<QComboBox>(QStringLiteral("cmbDetailTarget"), i)->setCurrentIndex(0); });
        t->addWidget(frame);

        auto* sortFrame = named(new QGroupBox(TouPage::KindName(i), sorts), nm(QStringLiteral("frmSort"), i));
        auto* sf = new QHBoxLayout(sortFrame);
        auto* grid = named(new FlexGrid(nm(QStringLiteral("frxTouSort"), i), sortFrame), nm(QStringLiteral("frxTouSort"), i));
        // The heading and five item rows, matching the five cells that CloseSortGap and
        // SortItemList work on. The grid's own editing is off because the combo below does the
        // choosing.
        grid->setRows(6);
        grid->setCols(2);
        grid->setEditable(0);
        sf->addWidget(grid, 0, Qt::AlignTop);
        // A child of the viewport, so it is placed in the coordinates of the cells and cut off at
        // the grid's edge. It starts hidden; a click on a cell leads to sortCellClicked.
        auto* combo = named(new QComboBox(grid->viewport()), nm(QStringLiteral("cmbTouOrder"), i));
        combo->hide();
        combo->installEventFilter(this);
        // A popup of the combo itself takes the focus for a moment: not a leave.
        InputText::followFocus(combo, {}, [this, combo, i] {
            if (!combo->view()->isVisible())
                sortComboLeft(i);
        });
        connect(grid, &QAbstractItemView::clicked, this, [this, i](const QModelIndex& index) { sortCellClicked(i, index.row() + 1); });
        // activated comes only from a choice by the user, also when the entry chosen is the one
        // already shown; filling the combo by code does not reach sortComboChosen.
        connect(combo, &QComboBox::activated, this, [this, i] { sortComboChosen(i); });
        auto* options = new QVBoxLayout;
        auto* group = new QButtonGroup(sortFrame);
        // Two numbers per kind, even for 昇順 and odd for 降順: kind 2 has optSortTou(4) and
        // optSortTou(5). The group keeps one kind's choice apart from the others.
        for (int o = 0; o < 2; ++o) {
            auto* option = named(new QRadioButton(o == 0 ? QStringLiteral("昇順") : QStringLiteral("降順"), sortFrame),
                                 nm(QStringLiteral("optSortTou"), 2 * i + o));
            group->addButton(option);
            options->addWidget(option);
        }
        options->addStretch();
        sf->addLayout(options);
        s->addWidget(sortFrame);
    }
    layout->addWidget(targets, 2, 0);
    layout->addWidget(sorts, 0, 1, 3, 1);

    auto* icons = new QGroupBox(QStringLiteral("アイコン設定"), page);
    auto* ig = new QGridLayout(icons);
    const struct {
        const char16_t* caption;
        const char16_t* box;
        const char16_t* button;
        TouPage::Picture picture;
    } rows[] = {{u"商談中", u"PicShoudan", u"pbIcon(0)", TouPage::Picture::Shoudan},
                {u"成約", u"picSeiyaku", u"pbIcon(1)", TouPage::Picture::Seiyaku},
                {u"部屋止", u"PicHeyadome", u"pbUridomeIcon", TouPage::Picture::Heyadome}};
    int r = 0;
    for (const auto& row : rows) {
        ig->addWidget(new QLabel(QString::fromUtf16(row.caption), icons), r, 0);
        ig->addWidget(named(new QLabel(icons), QString::fromUtf16(row.box)), r, 1);
        auto* button = named(new QPushButton(QStringLiteral(" 開く"), icons), QString::fromUtf16(row.button));
        ig->addWidget(button, r, 2);
        const TouPage::Picture picture = row.picture;
        connect(button, &QAbstractButton::clicked, this, [this, picture] { pictureClicked(picture); });
        ++r;
    }
    layout->addWidget(icons, 3, 0, 1, 2);
    layout->setRowStretch(4, 1);
    return page;
}

// ---- opening ----

void fTouPageSetting::FormLoad() {
    // The four entries stand in the order of TouPage::Picture, Header to Heyadome, each with the
    // stored extension and an empty second part. They are set for the three kinds before
    // kindClicked shows the first one.
    for (int k = 0; k < 3; ++k) {
        const HpPageSetting& s = HpKindRecord(k);
        m_icons[std::size_t(k)] = {{{s.strTouHeadExt, {}}, {s.TouShoudanExt, {}}, {s.TouSeiyakuExt, {}}, {s.TouHeyadomeExt, {}}}};
    }
    FormIcon::set(*this);
    // setChecked does not send clicked, so the button is marked and its handler is called by hand,
    // first for the kind and then for the page. With only one of the two calls the marked button
    // and the contents could disagree.
    ctl<QAbstractButton>(QStringLiteral("opSyu"), 0)->setChecked(true);
    kindClicked(0);
    ctl<QAbstractButton>(QStringLiteral("opPage"), 0)->setChecked(true);
    pageClicked(0);
    InitFixedKeyTable();
    RefreshFixedKeyList();
    // The placement is restored before show, so the window appears at once where it was. The pane
    // width has to wait until after show, because the splitter has no real width earlier.
    LoadLayout();
    SetTabOrder();
    show();
    applyPaneWidth();
}

// A placement that cannot be read must not keep the window from opening, so the error ends here
// and FormLoad goes on.
void fTouPageSetting::LoadLayout() {
    try {
        SysLib::RestoreWindowPlacement(this, kPlacementEntry, SysLib::PlacementRule::A, SysLib::PlacementKeep::All,
                                       kMinWidthTwips / TwipsPerPixel, kMinHeightTwips / TwipsPerPixel);
    } catch (...) {
    }
}

// The "htmltext" pane's stored width, once the window has its size.
void fTouPageSetting::applyPaneWidth() {
    try {
        const SettingsFile dat(SettingsPaths::sysDatFile());
        const int pane = dat.readLong(kPanel, QStringLiteral("SplitterWidth"), 9900) / TwipsPerPixel;
        // The window may have just changed size, so its layout is carried out now; otherwise the
        // splitter could still report its old width.
        if (layout())
            layout()->activate();
        auto* splitter = ctl<QSplitter>(QStringLiteral("SSSplitter1"));
        // The left pane gets what the editor and the handle leave, at least 120 pixels. With a
        // total of 900 and a pane of 660 the sizes are 240 and 660; with 700 they are 120 and 660,
        // more than there is, and QSplitter then shrinks both in proportion.
        const int total = splitter->width() - splitter->handleWidth();
        splitter->setSizes({std::max(total - pane, 120), pane});
    } catch (...) {
    }
}

// Two separate attempts, so a failure with the placement does not lose the pane sizes, and neither
// error can stop the window from closing.
void fTouPageSetting::SaveLayout() {
    try {
        SysLib::SaveWindowPlacement(this, kPlacementEntry, SysLib::PlacementRule::A, SysLib::PlacementKeep::All);
    } catch (...) {
    }
    try {
        const SettingsFile dat(SettingsPaths::sysDatFile());
        auto* tabs = ctl<QTabWidget>(QStringLiteral("SSActiveTabs1"));
        auto* pane = ctl(QStringLiteral("htmltext"));
        // Sizes go out in twips, the opposite of the division in applyPaneWidth, which takes back
        // SplitterWidth alone. They are queued first and written together by apply.
        const auto twips = [](int pixels) { return QString::number(pixels * TwipsPerPixel); };
        PendingIniWrites keys;
        dat.queue(keys, kPanel, QStringLiteral("TabWidth"), twips(tabs->width()));
        dat.queue(keys, kPanel, QStringLiteral("TabHeight"), twips(tabs->height()));
        dat.queue(keys, kPanel, QStringLiteral("Panel1Height"), twips(tabs->widget(0)->height()));
        dat.queue(keys, kPanel, QStringLiteral("Panel1Width"), twips(tabs->widget(0)->width()));
        dat.queue(keys, kPanel, QStringLiteral("SplitterWidth"), twips(pane->width()));
        dat.queue(keys, kPanel, QStringLiteral("SplitterHeight"), twips(pane->height()));
        keys.apply();
    } catch (...) {
    }
}

// The Enter order: 55 controls of every kind and tab; the others are no tab stops.
void fTouPageSetting::SetTabOrder() {
    // The order follows the tabs from left to right and, on the list tab, goes kind by kind with
    // twelve controls each: 5 + 36 + 1 + 6 + 1 + 3 + 3 makes the 55. ctl finds them by name, so
    // the controls must exist before this runs.
    QList<QWidget*> order{ctl(QStringLiteral("SSActiveTabs1")), ctl(QStringLiteral("pbConstKey")),
                          ctl(QStringLiteral("btnPagePreview")), ctl(QStringLiteral("TxBorderWidth")),
                          ctl(QStringLiteral("txtFont"), 0)};
    for (int i = 0; i < 3; ++i)
        for (const char16_t* name : {u"txtTouPageTitle", u"txtPageTitle", u"txtPageKeyWord", u"txtPageDescription",
                                     u"txtTopPageString", u"txtTopPageLink", u"cmbTopPageTarget", u"pbTopPageClear",
                                     u"txtListPageString", u"txtListPageLink", u"cmbListPageTarget", u"pbLinkPageClear"})
            order << ctl(QString::fromUtf16(name), i);
    order << ctl(QStringLiteral("txtFont"), 1);
    for (int j = 0; j < 3; ++j)
        order << ctl(QStringLiteral("cmbDetailTarget"), j) << ctl(QStringLiteral("pbDetailPageClear"), j);
    order << ctl(QStringLiteral("pbSansyo"));
    for (int r = 0; r < 3; ++r)
        order << ctl(QStringLiteral("frxTouSort"), r);
    order << ctl(QStringLiteral("pbIcon"), 0) << ctl(QStringLiteral("pbUridomeIcon")) << ctl(QStringLiteral("pbIcon"), 1);
    m_tabOrder.setTargetForm(this);
    m_tabOrder.ControlTabs(false);
    m_tabOrder.AddTabs(order);
    // Only the text boxes and combos of the order hand their Enter key to eventFilter; its buttons
    // and grids keep their own handling. The template editor is not in the order, so Enter there
    // still makes a new line.
    for (QWidget* w : order)
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w))
            w->installEventFilter(this);
}

bool fTouPageSetting::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::KeyPress && widget) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // On Enter the focus moves on and the key is used up, so the combo never sees it. The
            // sort combos are left out: they belong to a grid and are not in the Enter order, so
            // the key goes to the combo itself.
            if (qobject_cast<QComboBox*>(widget) && !widget->objectName().startsWith(QStringLiteral("cmbTouOrder("))) {
                m_tabOrder.NextSetFocus(widget);
                return true;
            }
            if (qobject_cast<QLineEdit*>(widget)) {
                // EnterFocus gets the key as code 13, also for the keypad's Enter, and Shift as 1
                // or 0; other modifiers are not passed on.
                int code = 13;
                int shift = key->modifiers() & Qt::ShiftModifier ? 1 : 0;
                m_tabOrder.EnterFocus(widget, code, shift);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The least size is the outer window's (13545 x 9800 twips, frame included): the frame
// the window manager adds comes off the client area's least size once it is known.
void fTouPageSetting::fitLeastSizeToFrame() {
    WindowFrame::setLeastOuterSize(this, kMinWidthTwips / TwipsPerPixel, kMinHeightTwips / TwipsPerPixel);
}

void fTouPageSetting::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    fitLeastSizeToFrame();
}

void fTouPageSetting::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Before the window is shown there is no frame to take off, so sizes set while it opens are
    // passed over; showEvent does the first fit.
    if (isVisible())
        fitLeastSizeToFrame();
}

// ---- closing ----

void fTouPageSetting::closeEvent(QCloseEvent* event) {
    // Set before anything else, so that loaded() no longer hands out this window from here until
    // Qt deletes it.
    m_closing = true;
    SaveLayout();
    IFixedKeyMast::unloadLoaded();
    QWidget* preview = nullptr;
    if (mShellKt::FindLoadedForm(QStringLiteral("fPreviewPageCT"), preview) && preview)
        preview->close();
    // Brings back the menu the factory hid; without this the user would have no window to go on
    // from.
    if (m_opener)
        m_opener->show();
    // The object lasts until Qt's delayed delete, so the chosen node, its text and the highlighter
    // are let go here already. The event is then accepted without a condition: this handler asks
    // nothing about edits that were not saved.
    m_nodeKey.clear();
    m_loadedText.clear();
    m_highlighter.reset();
    event->accept();
}
