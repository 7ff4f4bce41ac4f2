// fSendListSrch: the window and its inputs, the statement of the conditions, the search,
// the hand-back to the owner, the grid's notices and the column menu.

#include "mail/compose/fSendListSrch.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>

#include "core/config/ConfigSetting.h"
#include "core/input/cTabOrder.h"
#include "core/os/mWin32Api.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mQuery.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_forms.h"
#include "core/shellkt/mShellKt_text.h"
#include "core/syslib/SysLib_windows.h"
#include "mail/compose/fSendListSrchRequest.h"
#include "platform/controls/CheckDateEdit.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbKeys.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/DataSource.h"
#include "platform/db/SqlText.h"
#include "platform/vb/Clock.h"
#include "platform/dialogs/MessageService.h"
#include "ui/PictureKey.h"
#include "ui/Twips.h"
#include "ui/WaitPointer.h"
#include "ui/WindowFrame.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/GridColumnMenu.h"
#include "ui/grid/mVSFlex.h"

namespace {

const QString kCaption = QStringLiteral("送信済リスト検索");
// Together with kListCode this names the stored column layout; saving the layout and saving the
// alignments must use the same pair.
const QString kSection = QStringLiteral("Send");
const QString kListCode = QStringLiteral("S");
constexpr int kListKind = 2;

// The control keys that the digit filter lets through.
constexpr int kBack = VbKeys::AsciiBack, kTab = VbKeys::vbKeyTab, kEnter = VbKeys::AsciiReturn;

// The pointer becomes null by itself when the window is deleted, so load() can make a new one
// after an unload. Being local to the function, it is set up on first use.
QPointer<fSendListSrch>& theWindow() {
    static QPointer<fSendListSrch> window;
    return window;
}

// Converts twips to whole pixels, cutting off the rest; 15 is used while no valid factor is set.
// At 15, 15000 twips are 1000 pixels and 330 are 22.
int px(int twips) { return twips / (TwipsPerPixel > 0 ? TwipsPerPixel : 15); }

// The seven send dates: picker name, label, label name and column, in condition order.
struct SendDate {
    const char16_t* picker;
    const char16_t* label;
    const char16_t* labelName;
    const char16_t* column;
};
// This order also sets the row on screen, the number of the ～ label and the place in the tab
// order.
constexpr SendDate kDates[] = {
    {u"dtpObisousin", u"帯送信日", u"lb帯送信", u"帯送信"},   {u"dtpZumen", u"図面送信日", u"lb図面送信", u"図面送信"},
    {u"dtpGennsi", u"原紙送信日", u"Label9", u"原紙送信"},    {u"dtpMadori", u"間取送信日", u"Label4", u"間取送信"},
    {u"dtpPicture", u"写真送信日", u"Label6", u"写真送信"},   {u"dtpMap", u"地図送信日", u"Label8", u"地図送信"},
    {u"dtpFax", u"FAX送信日", u"Label11", u"FAX送信"}};

// Accepts the ASCII digits only, as numberOf does.
bool digitKey(int key) { return key >= '0' && key <= '9'; }

// The whole number a box holds (its leading digits; 0 when none).
qint64 numberOf(const QString& text) {
    // "12ab" gives 12 and "ab" gives 0. Full-width digits end the number because of the ASCII
    // check. The limit is tested before the multiplication, so at most 999999999999 comes out and
    // the sum cannot overflow.
    qint64 n = 0;
    for (QChar c : text.trimmed()) {
        if (!c.isDigit() || c.unicode() > 127 || n > 99999999999LL)
            break;
        n = n * 10 + (c.unicode() - '0');
    }
    return n;
}

} // namespace

// Returns the window if it exists, else null, and never creates one.
fSendListSrch* fSendListSrch::loaded() { return theWindow().data(); }

// Makes the window on the first call and hands out the same one afterwards, so the conditions a
// user typed are still there when the search is opened again.
fSendListSrch* fSendListSrch::load() {
    if (theWindow().isNull())
        theWindow() = new fSendListSrch();
    return theWindow().data();
}

// Connects the window to the registry, so that callers need only the request type. An unload
// request ends the window and returns null; any other request loads it if needed and shows it for
// the given owner.
void fSendListSrch::registerWindow() {
    WindowRegistry::registerFactory<fSendListSrchRequest>(
        [](const FeatureRequest&, const fSendListSrchRequest& request) -> QWidget* {
            if (request.Unload) {
                if (fSendListSrch* w = loaded()) {
                    // Set before close(), because closeEvent would otherwise ignore the event and
                    // go back to the owner instead of saving and ending.
                    w->m_unloading = true;
                    w->close();
                    // Needed because closing does not delete this window; the constructor switches
                    // WA_DeleteOnClose off.
                    delete w;
                }
                return nullptr;
            }
            fSendListSrch* window = load();
            window->ShowSearch(request.Owner);
            return window;
        });
}

// The order of the steps matters. The controls are found by object name, so buildLayout must come
// before wireInputs, SetTabOrder and InitControls; wireGrid needs the grid and the menu made
// there.
fSendListSrch::fSendListSrch() : QWidget(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("fSendListSrch"));
    // Closing by the user only hides the window, so the object must survive it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(mShellKt::GetFormCaption(kCaption, false));
    m_data = std::make_unique<ldb::DataSource>(this);
    mShellKt::ConnectDataControl(*m_data);
    m_tabOrder = std::make_unique<cTabOrder>();
    buildLayout();
    wireInputs();
    wireGrid();
    SetTabOrder();
    // a smaller window springs back to 1000 x 700 pixels, frame included
    WindowFrame::setLeastOuterSize(this, 1000, 700);
    // The default size, 1000 x 700 pixels at 15 twips per pixel, is set first so that a stored
    // position can replace it.
    resize(px(15000), px(10500));
    SysLib::RestoreWindowPos(this, kWindowEntry, 1000, 700);
    InitControls();
    m_grid->setRow(0);
    m_grid->setCol(0);
}

// Defined here, where the types held by the unique_ptr members are complete, as their deletion
// requires.
fSendListSrch::~fSendListSrch() = default;

// ---- layout ----

void fSendListSrch::buildLayout() {
    // Positions are given in twips and pass through px(). The object names are not decoration: the
    // other methods find the controls by them.
    auto* frame = new QGroupBox(QStringLiteral("送信済情報"), this);
    frame->setObjectName(QStringLiteral("frCustomer"));
    frame->setGeometry(px(120), px(60), px(14700), px(3100));
    QWidget* f = frame;
    // Labels sit 3 pixels lower than the boxes of the same row, so that the texts line up.
    const auto label = [f](const QString& name, const QString& text, int left, int top, int width) {
        auto* l = new QLabel(text, f);
        l->setObjectName(name);
        l->setGeometry(px(left), px(top) + 3, px(width), px(300));
        return l;
    };
    const auto box = [f](const QString& name, int left, int top, int width) {
        auto* b = new VbTextBox(f);
        b->setObjectName(name);
        b->setGeometry(px(left), px(top), px(width), px(330));
        return b;
    };
    constexpr int L = 240, X = 1500;
    label(QStringLiteral("Lab物件番号"), QStringLiteral("物件番号"), L, 300, 1200);
    box(QStringLiteral("TxBukkenNo1"), X, 300, 1200)->setAlignment(Qt::AlignRight);
    label(QStringLiteral("Label1(0)"), QStringLiteral("～"), X + 1260, 300, 300);
    box(QStringLiteral("TxBukkenNo2"), X + 1560, 300, 1200)->setAlignment(Qt::AlignRight);

    // The selector and the label share one place; InitControls shows the label instead of the
    // selector when customer codes are not in use.
    m_custSelector = new VbComboBox(QStringLiteral("cmbCustNoCode"), f, false);
    m_custSelector->setGeometry(px(L), px(720), px(1200), px(330));
    m_custLabel = label(QStringLiteral("lblCustNo"), QStringLiteral("顧客番号"), L, 720, 1200);
    m_custLabel->hide();
    box(QStringLiteral("TxKyakuNo1"), X, 720, 1200);
    label(QString(), QStringLiteral("～"), X + 1260, 720, 300);
    box(QStringLiteral("TxKyakuNo2"), X + 1560, 720, 1200);

    label(QStringLiteral("LabRank"), QStringLiteral("ランク"), L, 1140, 1200);
    (new VbComboBox(QStringLiteral("CobRankMin"), f, false))->setGeometry(px(X), px(1140), px(800), px(330));
    label(QString(), QStringLiteral("～"), X + 1260, 1140, 300);
    (new VbComboBox(QStringLiteral("CobRankMax"), f, false))->setGeometry(px(X + 1560), px(1140), px(800), px(330));

    label(QStringLiteral("Lab物件名"), QStringLiteral("物件名"), L, 1560, 1200);
    box(QStringLiteral("TxBukkenName"), X, 1560, 4500);

    // The send dates in two columns beside the other conditions.
    for (int i = 0; i < 7; ++i) {
        const SendDate& d = kDates[i];
        // Rows are 390 twips apart, so the seventh starts at 300 + 6 * 390 = 2640, still inside
        // the frame's height of 3100.
        const int left = 6400, top = 300 + i * 390;
        label(QString::fromUtf16(d.labelName), QString::fromUtf16(d.label), left, top, 1300);
        for (int side = 0; side < 2; ++side) {
            auto* picker = new CheckDateEdit(f);
            // The suffix (0) marks the start of the range and (1) its end. SetTabOrder and
            // BuildSearchSql ask for the same name and side.
            picker->setObjectName(QString::fromUtf16(d.picker) + QStringLiteral("(%1)").arg(side));
            picker->setGeometry(px(left + 1350 + side * 3300), px(top), px(2700), px(340));
        }
        // Counting starts at 1 because Label1(0) is already used beside the first number box.
        label(QStringLiteral("Label1(%1)").arg(i + 1), QStringLiteral("～"), left + 4100, top, 300);
    }

    // Already in pixels, so it is used below without another px().
    const int buttonsTop = px(3240);
    const auto button = [this, buttonsTop](const QString& name, const QString& text, int left, int width) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setGeometry(px(left), buttonsTop, px(width), px(420));
        b->setAutoDefault(false);
        return b;
    };
    m_search = button(QStringLiteral("pbKensaku"), QStringLiteral(" 検索"), 120, 1200);
    m_reset = button(QStringLiteral("pbReset"), QStringLiteral("条件リセット"), 1400, 1500);
    m_back = button(QStringLiteral("pbBack"), QStringLiteral("戻る"), 13600, 1200);
    // 検索 and 戻る are picture buttons without text, their captions as tips.
    PictureKey::makePictureButton(m_search, QStringLiteral("SEARCH"));
    PictureKey::makePictureButton(m_back, QStringLiteral("BACK"));
    auto* hint = new QLabel(QStringLiteral("送信済情報を検索してください"), this);
    hint->setObjectName(QStringLiteral("LabSetumei"));
    hint->setGeometry(px(3100), buttonsTop, px(3600), px(420));
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("TxSrchCnt"));
    m_count->setGeometry(px(6800), buttonsTop, px(1500), px(420));
    m_count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_grid = new FlexGrid(QStringLiteral("VsSend"), this);
    m_grid->setSortPointer(true);
    m_grid->setGeometry(px(120), buttonsTop + px(480), px(14700), px(6000));
    m_grid->setEditable(0);
    m_grid->setSelectionMode(FlexGrid::SelByRow);
    // Header clicks and column dragging both come from this mode; wireGrid catches the sort and
    // reads the rows again instead.
    m_grid->setExplorerBar(FlexGrid::ExSortMove);
    m_grid->setAllowUserResizing(FlexGrid::ResizeBoth);
    m_grid->setAllowUserFreezing(true);

    m_menu = GridColumnMenu::build(this);
    m_menu->setObjectName(QStringLiteral("mnu_Align"));
    // The keep-row items belong to lists that keep a selected row; this one has none.
    for (const char* name : {"mnu_Space1", "mnu_CursorPos"})
        if (auto* a = m_menu->findChild<QAction*>(QString::fromLatin1(name)))
            a->setVisible(false);
}

// Keeps 12 pixels free to the right of and below the grid, and the back button at the right edge.
// With a window 1000 wide and a button 80 wide, the button starts at 908. The lower bound of 0
// covers a window smaller than the grid's own offset.
void fSendListSrch::ResizeControls() {
    const int margin = 12;
    m_grid->resize(std::max(0, width() - (m_grid->x() + margin)), std::max(0, height() - (m_grid->y() + margin)));
    m_back->move(width() - (m_back->width() + margin), m_back->y());
}

void fSendListSrch::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The size of a minimized window says nothing about the layout, so the controls keep theirs.
    if (isMinimized())
        return;
    ResizeControls();
}

// ---- inputs ----

bool fSendListSrch::codeMode() const {
    // True only if the configuration uses customer codes and the selector stands on its second
    // entry.
    return ConfigSetting.CCodeMode != 0 && m_custSelector->currentIndex() > 0;
}

void fSendListSrch::wireInputs() {
    // Setting the key to 0 drops it, which the reference parameter passes back to the box.
    const auto digitsOnly = [](int& key) {
        if (key != kBack && key != kTab && key != kEnter && !digitKey(key))
            key = 0;
    };
    for (const char* name : {"TxBukkenNo1", "TxBukkenNo2"}) {
        auto* b = ctl<VbTextBox>(QString::fromLatin1(name));
        b->setImeMode(3);
        connect(b, &VbTextBox::KeyPress, this, digitsOnly);
    }
    for (const char* name : {"TxKyakuNo1", "TxKyakuNo2"}) {
        auto* b = ctl<VbTextBox>(QString::fromLatin1(name));
        // The mode is asked at every key press, not when connecting, so a change of the selector
        // takes effect at once.
        connect(b, &VbTextBox::KeyPress, this, [this, digitsOnly](int& key) {
            if (codeMode())
                key = mShellKt::FilterKeyAscii(key);
            else
                digitsOnly(key);
        });
    }
    connect(ctl<VbTextBox>(QStringLiteral("TxBukkenName")), &VbTextBox::KeyPress, this,
            [](int& key) { key = mShellKt::FilterKeyAscii(key); });
    for (const char* name : {"TxBukkenNo1", "TxBukkenNo2", "TxKyakuNo1", "TxKyakuNo2", "TxBukkenName"}) {
        auto* b = ctl<VbTextBox>(QString::fromLatin1(name));
        // Catches text that did not come through a key press, such as pasted text.
        connect(b, &VbTextBox::Change, this, [b] { mShellKt::StripForbiddenChars(b, 3); });
    }
    connect(m_custSelector, &VbComboBox::Click, this, [this] { cmbCustNoCode_Click(); });
    connect(m_search, &QPushButton::clicked, this, [this] { pbKensaku_Click(); });
    connect(m_reset, &QPushButton::clicked, this, [this] { ClearConditions(); });
    connect(m_back, &QPushButton::clicked, this, [this] { pbBack_Click(); });
}

// Builds the order by which both Tab and Enter move: the boxes first, then the start and end of
// each date. It must run after buildLayout because the controls are looked up by name.
void fSendListSrch::SetTabOrder() {
    QList<QWidget*> order;
    for (const char* name : {"TxBukkenNo1", "TxBukkenNo2", "cmbCustNoCode", "TxKyakuNo1", "TxKyakuNo2", "CobRankMin",
                             "CobRankMax", "TxBukkenName"})
        order << ctl(QString::fromLatin1(name));
    for (const SendDate& d : kDates)
        for (int side = 0; side < 2; ++side)
            order << ctl(QString::fromUtf16(d.picker), side);
    m_tabOrder->setTargetForm(this);
    // Tab stops are cleared first, so only the controls of this list can be reached by Tab.
    m_tabOrder->DisableTabs();
    m_tabOrder->AddTabs(order);
    for (QWidget* w : order) {
        // Enter moves on to the next control instead of starting the search. The key is set to 0
        // so that the control does not handle it as well.
        const auto onKey = [this, w](int& key, int&) {
            if (key != kEnter)
                return;
            key = 0;
            m_tabOrder->NextSetFocus(w);
        };
        // The three control classes have their own signals, so the type must be found before
        // connecting. A new kind of input in the list needs a branch here, or Enter will do
        // nothing in it.
        if (auto* box = qobject_cast<VbTextBox*>(w)) {
            connect(box, &VbTextBox::KeyDown, this, onKey);
            // The Enter key press is swallowed (no beep, no default button).
            connect(box, &VbTextBox::KeyPress, this, [](int& key) {
                if (key == kEnter)
                    key = 0;
            });
        } else if (auto* c = qobject_cast<VbComboBox*>(w)) {
            connect(c, &VbComboBox::KeyDown, this, onKey);
        } else if (auto* d = qobject_cast<CheckDateEdit*>(w)) {
            connect(d, &CheckDateEdit::KeyDown, this, onKey);
        }
    }
}

// Fills the combo boxes and brings the customer inputs to their starting state. It is called once,
// from the constructor.
void fSendListSrch::InitControls() {
    for (VbComboBox* c : findChildren<VbComboBox*>()) {
        c->setExtendedUI(true);
        c->clear();
        // The blank first entry means no condition; BuildSearchSql skips an empty rank, and
        // ClearConditions goes back to index 0.
        c->addItem(QString());
        mWin32Api::SetComboDropHeight(c, 16, this);
    }
    for (const char* name : {"CobRankMin", "CobRankMax"}) {
        auto* rank = ctl<VbComboBox>(QString::fromLatin1(name));
        // Ten letters from A to J, followed by the two entries below, so with the blank one each
        // rank box has 13 entries.
        for (char16_t c = u'A'; c <= u'J'; ++c)
            rank->addItem(QString(QChar(c)));
        rank->addItem(QStringLiteral("終"));
        rank->addItem(QStringLiteral("不"));
    }
    // Cleared a second time, since this selector must not have the blank entry that the loop above
    // gave to every combo box. Index 0 means number, and any higher index means code.
    m_custSelector->clear();
    m_custSelector->addItem(QStringLiteral("顧客番号"));
    m_custSelector->addItem(QStringLiteral("顧客コード"));
    m_custSelector->setCurrentIndex(0);
    // Called directly, so that the limits of the two boxes are set whether or not selecting the
    // entry raised a click.
    cmbCustNoCode_Click();
    if (ConfigSetting.CCodeMode == 0) {
        m_custLabel->move(m_custSelector->pos());
        m_custLabel->show();
        m_custSelector->hide();
    }
}

// Switches both customer boxes between code and number. Going to code keeps the text and allows 25
// characters. Going back to number cuts the text to 9 characters and keeps only its leading
// digits: "0012X" becomes 12, and "ABC" becomes empty.
void fSendListSrch::cmbCustNoCode_Click() {
    const bool code = m_custSelector->currentIndex() > 0;
    for (const char* name : {"TxKyakuNo1", "TxKyakuNo2"}) {
        auto* b = ctl<VbTextBox>(QString::fromLatin1(name));
        if (code) {
            b->setImeMode(4);
            b->setMaxLength(25);
            continue;
        }
        b->setImeMode(3);
        b->setMaxLength(9);
        QString text = b->text().left(9);
        const qint64 n = numberOf(text);
        // A value of 0 empties the box, which then sets no condition.
        b->setText(n == 0 ? QString() : QString::number(n));
    }
}

void fSendListSrch::ClearConditions() {
    WaitPointer wait;
    // The text box inside a combo box is left out here, as the next loop resets the combo box as a
    // whole.
    for (VbTextBox* b : findChildren<VbTextBox*>())
        if (qobject_cast<VbComboBox*>(b->parentWidget()) == nullptr)
            b->clear();
    for (VbComboBox* c : findChildren<VbComboBox*>()) {
        // An editable box is emptied; the others go to their first entry, or to no selection when
        // they have none.
        if (c->isEditable())
            c->setText(QString());
        else
            c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    }
    // A cleared picker opens on today when it is ticked again.
    for (CheckDateEdit* d : findChildren<CheckDateEdit*>()) {
        d->setShownDate(Clock::now().date());
        d->clear();
    }
}

// ---- the statement ----

void fSendListSrch::BuildSearchSql(QString& sql) {
    // The parameter is input and output. The statement it came with is kept, so that a refusal at
    // the end can put it back and the caller's last valid query survives.
    const QString entry = sql;
    const QString base = QStringLiteral("SELECT * FROM ") + StoreTables::name(QStringLiteral("送信済みリスト"));
    sql = base;
    // The first condition gets WHERE and each later one AND, told apart by whether sql still
    // equals the bare SELECT. Clauses bring their own leading space. With 5 and 9 in the first two
    // boxes the result ends in " WHERE 物件番号>=5 AND 物件番号<=9".
    const auto add = [&sql, &base](const QString& clause) { sql += (sql == base ? QStringLiteral(" WHERE") : QStringLiteral(" AND")) + clause; };
    const auto text = [this](const char* name) { return ctl<VbTextBox>(QString::fromLatin1(name))->text(); };

    // The box text does not go into the statement itself; numberOf turns it into a plain number
    // first.
    if (!text("TxBukkenNo1").isEmpty())
        add(QStringLiteral(" 物件番号>=") + QString::number(numberOf(text("TxBukkenNo1"))));
    if (!text("TxBukkenNo2").isEmpty())
        add(QStringLiteral(" 物件番号<=") + QString::number(numberOf(text("TxBukkenNo2"))));
    const bool code = m_custSelector->currentText() != u"顧客番号" && ConfigSetting.CCodeMode != 0;
    // One pass for the lower limit and one for the upper, so either can be given alone.
    for (const auto& [name, op] : {std::pair{"TxKyakuNo1", ">="}, std::pair{"TxKyakuNo2", "<="}}) {
        const QString value = text(name);
        if (value.isEmpty())
            continue;
        if (code) {
            // Codes are compared as quoted text, while the branch below compares numbers and
            // ignores a value of 0.
            add(QStringLiteral(" 顧客コード") + QLatin1String(op) + ldb::sqltext::quoteText(value));
        } else if (const qint64 n = numberOf(value); n > 0) {
            add(QStringLiteral(" 顧客番号") + QLatin1String(op) + QString::number(n));
        }
    }
    const QString rankMin = ctl<VbComboBox>(QStringLiteral("CobRankMin"))->currentText();
    const QString rankMax = ctl<VbComboBox>(QStringLiteral("CobRankMax"))->currentText();
    // Ranks are compared as text. Each limit stands alone, so a lower limit of C without an upper
    // one finds C and what sorts after it.
    if (!rankMin.isEmpty())
        add(QStringLiteral(" ランク>=") + ldb::sqltext::quoteText(rankMin));
    if (!rankMax.isEmpty())
        add(QStringLiteral(" ランク<=") + ldb::sqltext::quoteText(rankMax));
    // Finds the text anywhere in the name. Brackets are escaped first because LIKE gives them a
    // meaning of their own; the two stars are added after that.
    if (const QString name = text("TxBukkenName"); !name.isEmpty())
        add(QStringLiteral(" (物件名 LIKE ") + ldb::sqltext::quoteText(u'*' + ldb::sqltext::escapeLikeBracket(name) + u'*') + u')');
    // Only pickers with a value add a condition, the first side as lower and the second as upper
    // limit, both inclusive. The fixed form with the year first gives 24/03/05 for 5 March 2024,
    // so within a century text order follows date order.
    for (const SendDate& d : kDates)
        for (int side = 0; side < 2; ++side)
            if (const auto date = ctl<CheckDateEdit>(QString::fromUtf16(d.picker), side)->value())
                add(u' ' + QString::fromUtf16(d.column) + (side == 0 ? QStringLiteral(">=") : QStringLiteral("<="))
                    + ldb::sqltext::quoteText(date->toString(QStringLiteral("yy/MM/dd"))));

    // Bounds the number of terms and the length of the statement. Past either limit the user is
    // told, and the caller gets its earlier text back.
    if (mShellKt::CountAndTerms(sql) > 39 || sql.size() > 30000) {
        MsgBox::show(QStringLiteral("検索条件が複雑すぎます！！\r\n検索条件を減らしてください"), MsgBox::vbExclamation, QString(), this);
        sql = entry;
    }
}

// ---- commands ----

QString fSendListSrch::LayoutMarker() const { return VbControl::tag(m_back); }

// The marker lives in the tag of the back button. "1" means the user changed the columns since the
// layout was last dealt with. The grid's notices set it, and searching, sorting and going back
// reset it.
void fSendListSrch::setLayoutMarker(const QString& marker) { VbControl::setTag(m_back, marker); }

void fSendListSrch::showCount(int count) { m_count->setText(QString::number(count) + QStringLiteral("件")); }

// Opens the window for an owner and lists the current statement of SendListQuery, which may come
// from elsewhere. The conditions left in the boxes are not applied here.
void fSendListSrch::ShowSearch(QWidget* owner) {
    m_owner = owner;
    QString sql;
    // Rebuilds the statement from the boxes only for comparison. If it differs from the current
    // query, the boxes do not describe the rows about to be shown, so they are cleared.
    BuildSearchSql(sql);
    if (sql != SendListQuery.Sql)
        ClearConditions();
    {
        WaitPointer wait;
        showCount(mQuery::RefreshListGrid(SendListQuery, *m_grid, *m_data, true, kListKind, 0, false, nullptr));
    }
    // A minimized window would not come up through show() alone.
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
    ctl(QStringLiteral("TxBukkenNo1"))->setFocus();
}

// Writes the new statement straight into the shared SendListQuery, which is how the owner later
// gets the same result. If the conditions are refused, BuildSearchSql restores the old statement,
// and the refresh then lists that one again.
void fSendListSrch::pbKensaku_Click() {
    WaitPointer wait;
    BuildSearchSql(SendListQuery.Sql);
    // The marker is read here and may be reset only afterwards, since the refresh is told whether
    // the user has changed the layout.
    showCount(mQuery::RefreshListGrid(SendListQuery, *m_grid, *m_data, LayoutMarker() != u"1", kListKind, 0, false, nullptr));
    setLayoutMarker(QString());
}

void fSendListSrch::pbBack_Click() {
    {
        // The inner block ends the wait pointer before the window is hidden.
        WaitPointer wait;
        // The layout is saved only if the user changed it; closeEvent saves it in any case when
        // the window is unloaded.
        if (LayoutMarker() == u"1")
            mVSFlex::SaveColumnLayout(kSection, *m_grid, kListCode, false);
        setLayoutMarker(QString());
        // The owner lists the statement in its own grid, marks every row, shows the
        // count and shows itself.
        if (auto* owner = dynamic_cast<ISendListSrchOwner*>(m_owner.data()))
            owner->SendListSrchReturn();
        else if (m_owner != nullptr)
            m_owner->show();
    }
    // Comes last, so the owner is already visible when this window disappears.
    hide();
}

// Has two paths, chosen by m_unloading. Without the flag, a close by the user is refused and
// treated as going back. With it, set by the unload request, position and column layout are saved
// and the window really closes, after which registerWindow deletes it.
void fSendListSrch::closeEvent(QCloseEvent* e) {
    if (!m_unloading) {
        // The close box returns as 戻る does; the window stays loaded.
        e->ignore();
        pbBack_Click();
        return;
    }
    // The rectangle is kept only from the normal state, the state always.
    SysLib::SaveWindowPos(this, kWindowEntry);
    mVSFlex::SaveColumnLayout(kSection, *m_grid, kListCode, false);
    e->accept();
}

// Turns a click on a column header into a new query order and reads the rows again. Ordinary
// columns change the shared SendListQuery, so the order also holds for later searches; the two
// named columns change only a copy.
void fSendListSrch::RecordSort(int col) {
    const QString header = m_grid->TextMatrix(0, col);
    // Row 0 holds the headers, and their text serves as the sort field.
    ListQuery shown = SendListQuery;
    if (header == u"種目" || header == u"特色") {
        // Shown in that order, turned over by a second click as the grid's own sort
        // would; the recorded sort stays.
        shown.SortItem = header;
        // The direction turns only if this column was also the last one shown and stood on ASC:
        // the clicks give ASC, DESC, ASC. Coming from another column starts at ASC.
        shown.SortMode = m_shownItem == header && m_shownMode == u"ASC" ? QStringLiteral("DESC") : QStringLiteral("ASC");
    } else {
        m_sortItem = header;
        QString mode;
        // A new column starts at ASC. The same column turns over only when the recorded mode is
        // the one this window set last. If the query's mode was changed elsewhere, the first click
        // gives ASC and the next one DESC.
        if (SendListQuery.SortItem != header) {
            SendListQuery.SortItem = header;
            mode = QStringLiteral("ASC");
        } else if (m_sortMode == SendListQuery.SortMode) {
            mode = SendListQuery.SortMode == u"ASC" ? QStringLiteral("DESC") : QStringLiteral("ASC");
        } else {
            mode = QStringLiteral("ASC");
        }
        SendListQuery.SortMode = mode;
        m_sortMode = mode;
        shown = SendListQuery;
    }
    // The grid does not sort its rows itself: the rows are read again in the new order
    // (a copy of the query, so the recorded sort fields stay as they are).
    m_shownItem = header;
    // Kept for the next click, which compares with what was shown last. It must be taken after
    // both branches have settled the order.
    m_shownMode = shown.SortMode;
    WaitPointer wait;
    showCount(mQuery::RefreshListGrid(shown, *m_grid, *m_data, LayoutMarker() != u"1", kListKind, 0, false, nullptr));
    setLayoutMarker(QString());
}

// ---- grid notices and the column menu ----

void fSendListSrch::wireGrid() {
    // Connects the grid and its column menu; it needs both to exist already.
    FlexGrid* grid = m_grid;
    // The grid's own sort is always cancelled, so the order on screen comes from the database.
    connect(grid, &FlexGrid::BeforeSort, this, [this](int col, int&, bool& cancel) {
        cancel = true;
        RecordSort(col);
    });
    // The menu opens only for the right button on the header row, over a real column, and when
    // there is at least one row below the header.
    connect(grid, &FlexGrid::BeforeMouseDown, this, [this, grid](int button, int, int, int, bool&) {
        if (button != 2 || grid->MouseRow() != 0 || grid->Rows() < 2 || grid->MouseCol() < 0)
            return;
        GridColumnMenu::popup(m_menu, *grid, grid->MouseCol(), false, false);
    });
    // Moving, freezing and resizing by the user all set the marker, which makes 戻る save the
    // layout.
    connect(grid, &FlexGrid::AfterMoveColumn, this, [this](int, int&) { setLayoutMarker(QStringLiteral("1")); });
    connect(grid, &FlexGrid::AfterUserFreeze, this, [this] { setLayoutMarker(QStringLiteral("1")); });
    // Only a resize that names a row goes through CopyRowHeight; one without a row just sets the
    // marker.
    connect(grid, &FlexGrid::AfterUserResize, this, [this, grid](int row, int) {
        if (row >= 0)
            mVSFlex::CopyRowHeight(row, *grid);
        setLayoutMarker(QStringLiteral("1"));
    });

    // Each menu item with the alignment value it hands to SetColumnAlign. The names must match
    // those given by GridColumnMenu::build, because the actions are found by them.
    const struct {
        const char* name;
        int alignment;
    } items[] = {{"mnu_LeftAlign", 1}, {"mnu_CenterAlign", 4}, {"mnu_RightAlign", 7}, {"mnu_AutoAlign", 9}};
    for (const auto& item : items)
        connect(m_menu->findChild<QAction*>(QString::fromLatin1(item.name)), &QAction::triggered, this,
                [this, a = item.alignment] { SetColumnAlign(a); });
    connect(m_menu->findChild<QAction*>(QStringLiteral("mnu_FrozonCol")), &QAction::triggered, this, [this] {
        // The column is asked for when the item is chosen, as the menu serves whichever column it
        // was opened on. A negative value means none, and nothing happens.
        const int col = GridColumnMenu::column(m_menu, *m_grid);
        if (col >= 0)
            GridColumnMenu::freezeTo(*m_grid, col);
    });
    // Both items share one handler and differ only in the flag. It is copied into the lambda under
    // its own name because a structured binding cannot be captured directly in C++17.
    for (const auto& [name, all] : {std::pair{"mnu_ColAutoSize", false}, std::pair{"mnu_ColAllAutoSize", true}})
        connect(m_menu->findChild<QAction*>(QString::fromLatin1(name)), &QAction::triggered, this, [this, all = all] {
            const int col = GridColumnMenu::column(m_menu, *m_grid);
            if (col >= 0)
                GridColumnMenu::fitWidths(*m_grid, col, all);
        });
}

// Aligns the column the menu was opened on and stores the alignment at once. It therefore does not
// need the layout marker, which covers the changes saved on going back.
void fSendListSrch::SetColumnAlign(int alignment) {
    const int col = GridColumnMenu::column(m_menu, *m_grid);
    if (col < 0)
        return;
    WaitPointer wait;
    GridColumnMenu::setAlignment(*m_grid, col, alignment);
    mVSFlex::SaveStationColumnAlign(kSection, *m_grid, kListCode, QString(), QString());
}
