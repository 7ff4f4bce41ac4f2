// fAgentSrch: the window, its inputs and their rules, the opening for a caller, the
// buttons, the grid's notices and the column menu, the hand-back at the close.

#include "agent/fAgentSrch.h"
#include "ui/FormIcon.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QTimer>

#include "agent/GyosyaListState.h"
#include "agent/fAgentMastEx.h"
#include "core/config/WindowPlacement.h"
#include "core/input/cTabOrder.h"
#include "core/os/mWin32Api.h"
#include "core/shellkt/AgentWindows.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/mShellKt_text.h"
#include "core/syslib/SysLib_windows.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbKeys.h"
#include "platform/controls/VbTextBox.h"
#include "platform/vb/Clock.h"
#include "property/SysLib_postal.h"
#include "ui/Twips.h"
#include "ui/WaitPointer.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/GridColumnMenu.h"
#include "ui/grid/mVSFlex.h"
#include "ui/WindowFrame.h"

namespace {

const QString kCaption = QStringLiteral("業者検索");
const QString kSection = QStringLiteral("Gyosya");
const QString kListCode = QStringLiteral("G");
// Index of this window in the stored placements and in WindowStateTable. Restoring and saving have
// to use the same entry.
constexpr int kWindowEntry = 11;

constexpr int kBack = VbKeys::AsciiBack, kTab = VbKeys::vbKeyTab, kEnter = VbKeys::AsciiReturn;

// Holds the single loaded window. QPointer turns null by itself when the window is deleted, so
// load() then builds a new one instead of returning a dangling pointer.
QPointer<fAgentSrch>& theWindow() {
    static QPointer<fAgentSrch> window;
    return window;
}

// Layout measures are in twips. At 15 twips per pixel 7560 gives 504 pixels; the division drops
// any remainder. The fallback of 15 prevents a division by zero.
int px(int twips) { return twips / (TwipsPerPixel > 0 ? TwipsPerPixel : 15); }

// The register's entry: the window loaded on its first use.
class SearchEntry : public IAgentSrch {
public:
    bool Initial_Load(QWidget* caller, int kind, int kindIndex) override {
        return fAgentSrch::load()->Initial_Load(caller, kind, kindIndex);
    }
};

// Compares character codes, so it accepts the ASCII digits and not full-width ones.
bool digitKey(int key) { return key >= '0' && key <= '9'; }

// Name prefixes of the two date ranges. A control name is made from prefix, part and side, such as
// "cboMailYY(0)", so a new group also needs its controls in buildLayout.
const char16_t* const kDateGroups[] = {u"cboMail", u"cboFax"};

} // namespace

fAgentSrch* fAgentSrch::loaded() { return theWindow().data(); }

// Returns the existing window with its inputs intact, or creates one. The window has no parent, so
// nothing but the code of this class frees it here: unloadLoaded, closeEvent and, for one caller,
// pbClose_Click.
fAgentSrch* fAgentSrch::load() {
    if (theWindow().isNull())
        theWindow() = new fAgentSrch();
    return theWindow().data();
}

void fAgentSrch::unloadLoaded() {
    fAgentSrch* window = loaded();
    if (window == nullptr)
        return;
    // Deleting a widget does not run closeEvent, so a visible window has its placement saved here.
    // A hidden one was already saved when it was closed.
    if (window->isVisible())
        window->savePlacement();
    delete window;
}

void fAgentSrch::registerWindow() {
    static SearchEntry entry;
    IAgentSrch::setInstance(&entry);
    WindowRegistry::registerFactory<fAgentSrchRequest>(
        [](const FeatureRequest&, const fAgentSrchRequest& request) -> QWidget* {
            // An unload request closes nothing and reports nothing back to the caller; it simply
            // deletes the window if there is one.
            if (request.Unload) {
                unloadLoaded();
                return nullptr;
            }
            fAgentSrch* window = load();
            return window->Initial_Load(request.Caller, request.Kind, request.KindIndex) ? window : nullptr;
        });
}

fAgentSrch::fAgentSrch() : QWidget(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("fAgentSrch"));
    setWindowTitle(kCaption);
    FormIcon::set(*this);
    setAttribute(Qt::WA_DeleteOnClose, false);
    // a smaller window springs back to 530 x 560 pixels, frame included
    WindowFrame::setLeastOuterSize(this, 530, 560);
    m_tabOrder = std::make_unique<cTabOrder>();
    // The order matters: the later steps find the controls by the object names that buildLayout
    // gives them, and the grid and menu must exist before wireGrid connects them.
    buildLayout();
    wireInputs();
    wireGrid();
    SetEnterOrder();
    InitInputLists();
    // The default size comes first, so that a stored placement applied afterwards can replace it.
    resize(px(7800), px(9000));
    SysLib::RestoreWindowPlacement(this, kWindowEntry, SysLib::PlacementRule::B, SysLib::PlacementKeep::All);
}

fAgentSrch::~fAgentSrch() = default;

// ---- layout ----

void fAgentSrch::buildLayout() {
    m_frame = new QGroupBox(QStringLiteral("業者情報を検索してください"), this);
    m_frame->setObjectName(QStringLiteral("frGyousya"));
    m_frame->setGeometry(px(120), px(60), px(7560), px(4200));
    QWidget* f = m_frame;
    const auto label = [f](const QString& text, int left, int top, int width) {
        auto* l = new QLabel(text, f);
        // The 3 extra pixels lower the caption towards the text line of the taller input beside
        // it.
        l->setGeometry(px(left), px(top) + 3, px(width), px(300));
        return l;
    };
    const auto box = [f](const QString& name, int left, int top, int width) {
        auto* b = new VbTextBox(f);
        b->setObjectName(name);
        b->setGeometry(px(left), px(top), px(width), px(330));
        return b;
    };
    const auto combo = [f](const QString& name, int left, int top, int width) {
        auto* c = new VbComboBox(name, f, true);
        c->setGeometry(px(left), px(top), px(width), px(330));
        return c;
    };
    // Left edge and width of the captions and left edge of the inputs, in twips relative to the
    // frame: 240 + 1455 = 1695, so inputs start where captions end.
    constexpr int L = 240, W = 1455, X = 1695;
    label(QStringLiteral("業者No"), L, 315, W);
    box(QStringLiteral("txtGyoNo(0)"), X, 315, 1215)->setAlignment(Qt::AlignRight);
    label(QStringLiteral("～"), X + 1215 + 150, 315, 300);
    box(QStringLiteral("txtGyoNo(1)"), 3525, 315, 1215)->setAlignment(Qt::AlignRight);
    label(QStringLiteral("業者名"), L, 735, W);
    box(QStringLiteral("txtGyousyaName"), X, 735, 5520);
    label(QStringLiteral("Ｔｅｌ"), L, 1170, W);
    box(QStringLiteral("txtTel"), X, 1170, 3240);
    label(QStringLiteral("住 所"), L, 1590, W);
    box(QStringLiteral("txtAddress"), X, 1590, 3240);
    label(QStringLiteral("〒"), 5380, 1590, 230);
    box(QStringLiteral("txtYubin"), 5610, 1590, 855);
    auto* postal = new QPushButton(QStringLiteral("〒"), f);
    postal->setObjectName(QStringLiteral("pbYubinSrch"));
    postal->setGeometry(px(6500), px(1590), px(400), px(330));
    postal->setAutoDefault(false);
    label(QStringLiteral("ランク"), L, 2010, W);
    label(QStringLiteral("～"), X + 795 + 150, 2010, 300);
    // Both ends of the rank range offer a blank entry and the letters A to J. The blank one lets a
    // chosen rank be taken back.
    for (int side = 0; side < 2; ++side) {
        VbComboBox* rank = combo(QStringLiteral("cmbRank(%1)").arg(side), side == 0 ? X : 3525, 2010, 795);
        rank->addItem(QString());
        for (char16_t c = u'A'; c <= u'J'; ++c)
            rank->addItem(QString(QChar(c)));
    }
    label(QStringLiteral("メモ"), L, 2445, W);
    box(QStringLiteral("txtMemo"), X, 2445, 5535);
    const struct {
        const char16_t* label;
        const char16_t* group;
        int top;
    } dates[] = {{u"メール送信日", u"cboMail", 2865}, {u"FAX作成日", u"cboFax", 3300}};
    for (const auto& d : dates) {
        label(QString::fromUtf16(d.label), L, d.top, W);
        for (int side = 0; side < 2; ++side) {
            const int left = side == 0 ? X : 4560;
            const QString g = QString::fromUtf16(d.group);
            combo(g + QStringLiteral("YY(%1)").arg(side), left, d.top, 780);
            label(QStringLiteral("年"), left + 800, d.top, 240);
            combo(g + QStringLiteral("MM(%1)").arg(side), left + 1040, d.top, 600);
            label(QStringLiteral("月"), left + 1660, d.top, 240);
            combo(g + QStringLiteral("DD(%1)").arg(side), left + 1900, d.top, 600);
            label(side == 0 ? QStringLiteral("日～") : QStringLiteral("日"), left + 2520, d.top, 400);
        }
    }
    label(QStringLiteral("契約"), L, 3720, W);
    combo(QStringLiteral("cmbKeiyaku"), X, 3720, 795);

    // The frame ends at 60 + 4200 = 4260 twips, so the buttons follow 60 twips, or 4 pixels, below
    // it.
    const int buttonsTop = px(4320);
    const auto button = [this, buttonsTop](const QString& name, const QString& text, int left, int width) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setGeometry(px(left), buttonsTop, px(width), px(420));
        b->setAutoDefault(false);
        return b;
    };
    m_search = button(QStringLiteral("pbKensaku"), QStringLiteral(" 検索"), 120, 1200);
    m_reset = button(QStringLiteral("pbReset"), QStringLiteral("検索リセット"), 1400, 1500);
    m_close = button(QStringLiteral("pbClose"), QStringLiteral("閉じる"), 6480, 1200);
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("lblSrchCnt"));
    m_count->setGeometry(px(3100), buttonsTop, px(1500), px(420));
    m_count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_grid = new FlexGrid(QStringLiteral("VSFlexGrid1"), this);
    // This size is a starting value; ArrangeControls fits the grid to the window at each resize.
    m_grid->setGeometry(px(120), buttonsTop + px(480), px(7560), px(4000));
    m_grid->setEditable(0);
    m_grid->setSelectionMode(FlexGrid::SelByRow);
    // Lets the user sort by a caption and drag columns. wireGrid answers these with a new query
    // and with a saved layout.
    m_grid->setExplorerBar(FlexGrid::ExSortMove);
    m_grid->setSortPointer(true);
    m_grid->setAllowUserResizing(FlexGrid::ResizeBoth);
    m_grid->setAllowUserFreezing(true);

    m_menu = GridColumnMenu::build(this);
    m_menu->setObjectName(QStringLiteral("mnu_GyosyaSend_align"));
    // The keep-row items belong to lists that keep a selected row; this one has none.
    for (const char* name : {"mnu_Space1", "mnu_CursorPos"})
        if (auto* a = m_menu->findChild<QAction*>(QString::fromLatin1(name)))
            a->setVisible(false);
}

void fAgentSrch::ArrangeControls() {
    const int w = width(), h = height();
    // With 15 twips per pixel the frame is 280 and the button 28 pixels high, so a window 600 high
    // gives the grid 600 - (280 + 28 + 30) = 262 pixels. The lower bound of 0 keeps a very small
    // window from producing a negative size.
    m_grid->resize(std::max(0, w - 17), std::max(0, h - (m_frame->height() + m_search->height() + 30)));
    m_grid->move(m_grid->x(), m_search->y() + m_search->height() + 4);
    // Keeps the close button 15 pixels from the right edge while the other buttons stay where they
    // are.
    m_close->move(w - (m_close->width() + 15), m_close->y());
}

void fAgentSrch::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (isMinimized())
        return;
    ArrangeControls();
}

// ---- inputs ----

void fAgentSrch::wireInputs() {
    // Digits, Backspace, Tab and Enter; every other key is dropped.
    const auto digitsOnly = [](int& key) {
        // The key is passed by reference, and setting it to 0 discards the keystroke.
        if (key != kBack && key != kTab && key != kEnter && !digitKey(key))
            key = 0;
    };
    // Runs on Change and not on KeyPress, so it also covers text that arrives without single
    // keystrokes, such as pasted text.
    const auto strip = [](QWidget* w, int set) { mShellKt::StripForbiddenChars(w, set); };

    for (int side = 0; side < 2; ++side) {
        auto* no = ctl<VbTextBox>(QStringLiteral("txtGyoNo"), side);
        // Nine digits end at 999,999,999, which still fits a signed 32-bit integer.
        no->setMaxLength(9);
        no->setImeMode(3);
        connect(no, &VbTextBox::KeyPress, this, digitsOnly);
    }
    const struct {
        const char16_t* name;
        int length;
        int ime;
    } texts[] = {{u"txtGyousyaName", 127, 4}, {u"txtAddress", 50, 4}, {u"txtMemo", 127, 4}};
    for (const auto& t : texts) {
        auto* b = ctl<VbTextBox>(QString::fromUtf16(t.name));
        b->setMaxLength(t.length);
        b->setImeMode(t.ime);
        connect(b, &VbTextBox::Change, this, [strip, b] { strip(b, 3); });
    }
    auto* tel = ctl<VbTextBox>(QStringLiteral("txtTel"));
    tel->setMaxLength(25);
    tel->setImeMode(2);
    connect(tel, &VbTextBox::Change, this, [strip, tel] { strip(tel, 3); });
    // Telephone numbers may contain hyphens, so the shared digit filter is not used here.
    connect(tel, &VbTextBox::KeyPress, this, [tel](int& key) {
        if (tel->text().size() >= 25 || (key != kBack && key != kEnter && key != '-' && !digitKey(key)))
            key = 0;
    });
    auto* yubin = ctl<VbTextBox>(QStringLiteral("txtYubin"));
    // Seven digits without a hyphen: typing 100-0001 leaves 1000001, because the digit filter
    // drops the hyphen.
    yubin->setMaxLength(7);
    yubin->setImeMode(3);
    connect(yubin, &VbTextBox::Change, this, [strip, yubin] { strip(yubin, 3); });
    connect(yubin, &VbTextBox::KeyPress, this, digitsOnly);
    connect(ctl<QPushButton>(QStringLiteral("pbYubinSrch")), &QPushButton::clicked, this, [this] { pbYubinSrch_Click(); });

    for (int side = 0; side < 2; ++side) {
        auto* rank = ctl<VbComboBox>(QStringLiteral("cmbRank"), side);
        connect(rank, &VbComboBox::Change, this, [strip, rank] { strip(rank, 3); });
    }
    auto* contract = ctl<VbComboBox>(QStringLiteral("cmbKeiyaku"));
    connect(contract, &VbComboBox::Change, this, [strip, contract] { strip(contract, 0); });

    for (const char16_t* g : kDateGroups) {
        const QString group = QString::fromUtf16(g);
        for (int side = 0; side < 2; ++side) {
            for (const char* part : {"YY", "MM", "DD"}) {
                auto* c = ctl<VbComboBox>(group + QLatin1String(part), side);
                connect(c, &VbComboBox::KeyPress, this, digitsOnly);
                // Years have four digits and need no padding, so the handler below is for months
                // and days.
                if (part[0] == 'Y')
                    continue;
                // A month or day is kept as two digits.
                connect(c, &VbComboBox::LostFocus, this, [c] {
                    const QString text = c->text().trimmed();
                    bool ok = false;
                    const int n = text.toInt(&ok);
                    // "3" becomes "03" and "12" stays as it is, which matches the entries made in
                    // InitInputLists. Blank text stays blank and text that is no number is left
                    // untouched.
                    if (ok && !text.isEmpty())
                        c->setText(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
                });
            }
        }
    }

    connect(m_search, &QPushButton::clicked, this, [this] { pbKensaku_Click(); });
    connect(m_reset, &QPushButton::clicked, this, [this] { pbReset_Click(); });
    connect(m_close, &QPushButton::clicked, this, [this] { pbClose_Click(); });
}

void fAgentSrch::SetEnterOrder() {
    // The order in which Enter walks through the inputs. It differs from the screen at one point:
    // the postal code comes before the address, since its search is handed the address box too.
    QList<QWidget*> order{ctl(QStringLiteral("txtGyoNo"), 0), ctl(QStringLiteral("txtGyoNo"), 1),
                          ctl(QStringLiteral("txtGyousyaName")), ctl(QStringLiteral("txtTel")),
                          ctl(QStringLiteral("txtYubin")), ctl(QStringLiteral("txtAddress")),
                          ctl(QStringLiteral("cmbRank"), 0), ctl(QStringLiteral("cmbRank"), 1),
                          ctl(QStringLiteral("txtMemo"))};
    for (const char16_t* g : kDateGroups)
        for (int side = 0; side < 2; ++side)
            for (const char* part : {"YY", "MM", "DD"})
                order << ctl(QString::fromUtf16(g) + QLatin1String(part), side);
    order << ctl(QStringLiteral("cmbKeiyaku"));
    // The form is set and the former tab entries are disabled before the new order is added.
    m_tabOrder->setTargetForm(this);
    m_tabOrder->DisableTabs();
    m_tabOrder->AddTabs(order);

    for (QWidget* w : order) {
        const bool postal = w->objectName() == u"txtYubin";
        const auto onKey = [this, w, postal](int& key, int&) {
            if (key != kEnter)
                return;
            // Enter is consumed here and moves the focus to the next input; in the postal code box
            // it starts the address search instead.
            key = 0;
            if (postal)
                pbYubinSrch_Click();
            else
                m_tabOrder->NextSetFocus(w);
        };
        if (auto* box = qobject_cast<VbTextBox*>(w)) {
            connect(box, &VbTextBox::KeyDown, this, onKey);
            // Enter arrives a second time as a character, after KeyDown. It is dropped here so
            // that the text box does not react to it as well.
            connect(box, &VbTextBox::KeyPress, this, [](int& key) {
                if (key == kEnter)
                    key = 0;
            });
        } else if (auto* c = qobject_cast<VbComboBox*>(w)) {
            connect(c, &VbComboBox::KeyDown, this, onKey);
        }
    }
}

void fAgentSrch::InitInputLists() {
    for (VbComboBox* c : findChildren<VbComboBox*>()) {
        c->setExtendedUI(true);
        mWin32Api::SetComboDropHeight(c, 16, this);
    }
    auto* contract = ctl<VbComboBox>(QStringLiteral("cmbKeiyaku"));
    // Two characters are enough for the longest entries, 個人 and 法人. The test covers a combo box
    // without a text part.
    if (contract->textBox() != nullptr)
        contract->textBox()->setMaxLength(2);
    contract->clear();
    for (const QString& item : {QString(), QStringLiteral("個人"), QStringLiteral("法人")})
        contract->addItem(item);
    // The lists are filled once, when the window is built. With a current year of 2003 the year
    // list holds a blank, 2000, 2001, 2002 and 2003.
    const int thisYear = Clock::now().date().year();
    for (const char16_t* g : kDateGroups) {
        const QString group = QString::fromUtf16(g);
        for (int side = 0; side < 2; ++side) {
            auto* y = ctl<VbComboBox>(group + QStringLiteral("YY"), side);
            auto* m = ctl<VbComboBox>(group + QStringLiteral("MM"), side);
            auto* d = ctl<VbComboBox>(group + QStringLiteral("DD"), side);
            for (VbComboBox* c : {y, m, d}) {
                c->clear();
                c->addItem(QString());
            }
            for (int year = 2000; year <= thisYear; ++year)
                y->addItem(QString::number(year));
            // Days run to 31 whatever the month, so 02 with 31 can be chosen here. Months and days
            // share the loop, and months stop at 12.
            for (int n = 1; n <= 31; ++n) {
                const QString two = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
                if (n <= 12)
                    m->addItem(two);
                d->addItem(two);
            }
        }
    }
}

// Empties the inputs but keeps the lists. The text part of a combo box is itself a VbTextBox and
// turns up in the first search; it is skipped there, and the second loop clears it through its
// combo box with setText, because clear() on the combo box would remove its entries.
void fAgentSrch::ClearInputs() {
    for (VbTextBox* b : m_frame->findChildren<VbTextBox*>())
        if (qobject_cast<VbComboBox*>(b->parentWidget()) == nullptr)
            b->clear();
    for (VbComboBox* c : m_frame->findChildren<VbComboBox*>())
        c->setText(QString());
}

// ---- opening ----

bool fAgentSrch::Initial_Load(QWidget* caller, int kind, int kindIndex) {
    // Two kinds of callers are told apart. fEstPrnt and fDBDel are hidden and bring their query in
    // AgentListQuery; for the others the query already held here is run again. The choice is
    // remembered in m_callerName, which pbClose_Click reads to pick the matching way back.
    const QString name = caller != nullptr ? caller->objectName() : QString();
    auto* reg = qobject_cast<fAgentMastEx*>(caller);
    m_caller = caller;
    if (reg == nullptr && (name == u"fEstPrnt" || name == u"fDBDel")) {
        m_callerName = name;
        caller->hide();
        m_kind = kind;
        m_kindIndex = kindIndex;
        GyosyaListQuery = AgentListQuery.Sql;
        // fDBDel also brings its sort order. For fEstPrnt the sort held from before stays in
        // force.
        if (name == u"fDBDel") {
            GyosyaSortItems = AgentListQuery.SortItem;
            GyosyaSortOrder = AgentListQuery.SortMode;
        }
    } else {
        // An empty name marks this second path and must replace the one left by an earlier
        // opening, as the window is reused.
        m_callerName.clear();
        // The register's own tab wins over the kind passed in: TabKind 0 gives kind 1 and index 0.
        // On this path the kindIndex argument is not used.
        m_kind = reg != nullptr ? reg->TabKind() + 1 : kind;
        m_kindIndex = m_kind - 1;
    }
    {
        // The inner block ends the wait pointer before the window is shown.
        WaitPointer wait;
        RunAgentQuery(GyosyaListQuery, GyosyaSortItems, GyosyaSortOrder);
    }
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
    return true;
}

// ---- commands ----

void fAgentSrch::pbKensaku_Click() {
    // A true result means that the dates were not accepted, and the list and its query stay as
    // they are.
    if (CheckDateInputs())
        return;
    WaitPointer wait;
    BuildAgentQuery();
    RunAgentQuery(GyosyaListQuery, GyosyaSortItems, GyosyaSortOrder);
}

void fAgentSrch::pbReset_Click() {
    WaitPointer wait;
    // The inputs are cleared before the query is built, so that it is built from blank conditions.
    // The sort goes back to 業者No ascending, and no date check is needed with blank dates.
    ClearInputs();
    BuildAgentQuery();
    GyosyaSortItems = QStringLiteral("業者No");
    GyosyaSortOrder = QStringLiteral("ASC");
    RunAgentQuery(GyosyaListQuery, GyosyaSortItems, GyosyaSortOrder);
}

void fAgentSrch::pbYubinSrch_Click() {
    SysLib::SearchPostalAddress(this, ctl<VbTextBox>(QStringLiteral("txtYubin")), ctl<VbTextBox>(QStringLiteral("txtAddress")),
                                ctl<QWidget>(QStringLiteral("pbYubinSrch")), 95, 245, false, 1);
}

// Sorting is done by running the query again. The caption in row 0 serves as the name of the sort
// item, so a caption and the name the query knows have to agree.
void fAgentSrch::SortByHeader(int col, int order) {
    const QString column = m_grid->TextMatrix(0, col);
    GyosyaSortItems = column;
    // The memo column is not sorted through the query: the sort item is emptied, the direction is
    // kept and no query runs.
    if (column == u"業者メモ") {
        GyosyaSortItems.clear();
        return;
    }
    GyosyaSortOrder = order == FlexGrid::SortAscending ? QStringLiteral("ASC") : QStringLiteral("DESC");
    WaitPointer wait;
    RunAgentQuery(GyosyaListQuery, GyosyaSortItems, GyosyaSortOrder);
}

// Position and size are stored only in the normal state. A minimized or maximized window records
// just its state, 1 or 2, so the last normal geometry is not overwritten.
void fAgentSrch::savePlacement() {
    if (!isMinimized() && !isMaximized())
        SysLib::SaveWindowPlacement(this, kWindowEntry, SysLib::PlacementRule::B, SysLib::PlacementKeep::All);
    else
        WindowStateTable[kWindowEntry].State = isMinimized() ? 1 : 2;
}

void fAgentSrch::pbClose_Click() {
    savePlacement();
    QPointer<QWidget> caller = m_caller;
    if (!m_callerName.isEmpty()) {
        // The results are put into AgentListQuery before the caller is told, because
        // AgentSrchReturn may read them right away. An empty direction is handed over as "ASC".
        AgentListQuery.Sql = GyosyaListQuery;
        AgentListQuery.SortItem = GyosyaSortItems;
        AgentListQuery.SortMode = GyosyaSortOrder.isEmpty() ? QStringLiteral("ASC") : GyosyaSortOrder;
        // A caller that implements IAgentSrchOwner decides itself how to go on; another one is
        // just shown again, as it was hidden at the opening.
        if (auto* owner = dynamic_cast<IAgentSrchOwner*>(caller.data()))
            owner->AgentSrchReturn();
        else if (caller)
            caller->show();
        hide();
        // For fDBDel the window is freed once control is back in the event loop. For fEstPrnt it
        // stays loaded and hidden, with its conditions.
        if (m_callerName == u"fDBDel")
            deleteLater();
        return;
    }
    // The register takes over query and sort and reloads its own list from them before it is
    // shown.
    if (auto* reg = qobject_cast<fAgentMastEx*>(caller.data())) {
        WaitPointer wait;
        reg->DBQuery_Search_G(GyosyaListQuery, GyosyaSortItems, GyosyaSortOrder);
        reg->GyosyaList_Get(GyosyaListQuery);
    }
    if (caller)
        caller->show();
    hide();
}

void fAgentSrch::closeEvent(QCloseEvent* e) {
    // The close box (a close the window system sends) closes as 閉じる does and the
    // window stays loaded; a close by program code (the register's reset or tab switch,
    // the program's end) unloads it and hands nothing back, so the next opening starts
    // with empty conditions.
    if (e->spontaneous()) {
        // Ignoring the event stops Qt from closing the window; pbClose_Click then hides it and
        // hands the result back.
        e->ignore();
        pbClose_Click();
        return;
    }
    if (isVisible())
        savePlacement();
    e->accept();
    // deleteLater works only after control returns to the event loop. Clearing the pointer now
    // makes a load() in between create a new window instead of reusing the one about to go.
    if (theWindow() == this)
        theWindow().clear();
    deleteLater();
}

// ---- grid notices and the column menu ----

void fAgentSrch::wireGrid() {
    FlexGrid* grid = m_grid;
    connect(grid, &FlexGrid::AfterSort, this, [this](int col, int order) { SortByHeader(col, order); });
    // The pointer: the grid's down arrow over the sorting captions (setSortPointer), the
    // normal pointer over the rows.
    connect(grid, &FlexGrid::BeforeMouseDown, this, [this, grid](int button, int, int, int, bool&) {
        // Button 2 is the right mouse button; a negative column means that the pointer is over no
        // column.
        if (button != 2 || grid->MouseCol() < 0)
            return;
        grid->setCol(grid->MouseCol());
        ShowColumnMenu(grid->MouseCol());
    });
    // Remembers the left column from before the latest scroll, so that the view can return to it
    // after a column has been moved.
    connect(grid, &FlexGrid::AfterScroll, this, [this](int, int oldLeft, int, int) { m_firstCol = oldLeft; });
    connect(grid, &FlexGrid::AfterMoveColumn, this, [this, grid](int, int&) {
        WaitPointer wait;
        saveLayout();
        // With a remembered column 4 the grid scrolls back to column 4; with 0 it starts at column
        // 1.
        grid->setLeftCol(m_firstCol > 0 ? m_firstCol : 1);
    });
    connect(grid, &FlexGrid::AfterUserResize, this, [this, grid](int row, int) {
        WaitPointer wait;
        // A negative row means that no row was resized, so row heights are left alone. The layout
        // is saved in both cases.
        if (row >= 0)
            mVSFlex::CopyRowHeight(row, *grid);
        saveLayout();
    });
    connect(grid, &FlexGrid::AfterUserFreeze, this, [this] {
        WaitPointer wait;
        saveLayout();
    });

    const struct {
        const char* name;
        int alignment;
    } items[] = {{"mnu_LeftAlign", 1}, {"mnu_CenterAlign", 4}, {"mnu_RightAlign", 7}, {"mnu_AutoAlign", 9}};
    // The alignment is captured by value, because the loop variable is gone by the time the menu
    // item is used.
    for (const auto& item : items)
        connect(m_menu->findChild<QAction*>(QString::fromLatin1(item.name)), &QAction::triggered, this,
                [this, a = item.alignment] { SetColumnAlignment(a); });
    connect(m_menu->findChild<QAction*>(QStringLiteral("mnu_FrozonCol")), &QAction::triggered, this, [this] {
        const int col = GridColumnMenu::column(m_menu, *m_grid);
        if (col < 0)
            return;
        GridColumnMenu::freezeTo(*m_grid, col);
        WaitPointer wait;
        saveLayout();
    });
    // Fitting one column and fitting them all share one handler, told apart by the flag. It is
    // captured as "all = all" because a structured binding cannot be captured by name before
    // C++20.
    for (const auto& [name, all] : {std::pair{"mnu_ColAutoSize", false}, std::pair{"mnu_ColAllAutoSize", true}})
        connect(m_menu->findChild<QAction*>(QString::fromLatin1(name)), &QAction::triggered, this, [this, all = all] {
            const int col = GridColumnMenu::column(m_menu, *m_grid);
            if (col < 0)
                return;
            GridColumnMenu::fitWidths(*m_grid, col, all);
            WaitPointer wait;
            // New widths can go along with a changed row height, so the height of the current row
            // is passed on before the layout is saved.
            if (m_grid->Row() >= 0)
                mVSFlex::CopyRowHeight(m_grid->Row(), *m_grid);
            saveLayout();
        });
}

// At 15 twips per pixel the frame starts at 120 / 15 = 8 pixels, so the menu opens 8 - 6 = 2
// pixels to the right.
void fAgentSrch::ShowColumnMenu(int col) {
    // Below the header cell, shifted right by the left of the input frame (the dialog's
    // own rule) and left by 6 pixels.
    GridColumnMenu::popup(m_menu, *m_grid, col, false, false, {m_frame->x() - 6, 1});
}

// Saves the alignment through its own call and not through saveLayout. Without a valid column
// nothing is changed or saved.
void fAgentSrch::SetColumnAlignment(int alignment) {
    const int col = GridColumnMenu::column(m_menu, *m_grid);
    if (col < 0)
        return;
    WaitPointer wait;
    GridColumnMenu::setAlignment(*m_grid, col, alignment);
    mVSFlex::SaveColumnAlign(kSection, *m_grid, kListCode);
}

// Called after columns are moved, resized, fitted or frozen. fAgentPrint::PrintedColumns reads its
// column positions under the same section "Gyosya" and list code "G", so these two constants must
// not be changed on one side alone.
void fAgentSrch::saveLayout() {
    mVSFlex::SaveGridLayout(kSection, *m_grid, kListCode, false);
}
