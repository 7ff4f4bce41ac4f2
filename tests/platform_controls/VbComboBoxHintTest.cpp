// VbComboBox answers its size hints from computations shared between combos, in one
// window and over windows; every answer must be the one a plain QComboBox with the same
// history gives.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPixmap>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <functional>

#include "HintTestSupport.h"
#include "platform/controls/VbComboBox.h"

// Lets a failed comparison print a size as 120x22. It stands outside the unnamed namespace because
// gtest finds it by argument-dependent lookup in the namespace of QSize, which is the global one.
inline void PrintTo(const QSize& s, std::ostream* os) { *os << s.width() << 'x' << s.height(); }

namespace {

// Starts with an empty entry and pads to two digits: numbers(1, 12) gives 13 entries, the empty
// one and "01" to "12", while 2000 stays "2000". If from is above to, only the empty entry is
// left.
QStringList numbers(int from, int to) {
    QStringList out{QString()};
    for (int i = from; i <= to; ++i)
        out << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return out;
}

// Clears first, so a second fill replaces the entries and does not add to them.
void fill(QComboBox& c, const QStringList& items) {
    c.clear();
    c.addItems(items);
}

// Qt's setters that are not virtual: on a VbComboBox through its own, or straight on
// the QComboBox part.
template <typename Set>
void both(QComboBox& c, bool direct, Set set) {
    // The static type of the argument picks the setter, which is why set must be a generic lambda.
    // A plain QComboBox fails the cast and takes the second branch, as does a VbComboBox when
    // direct is set; that second way bypasses any setter VbComboBox declares itself.
    if (auto* vb = dynamic_cast<VbComboBox*>(&c); vb && !direct)
        set(*vb);
    else
        set(c);
}

using Step = std::function<void(QComboBox&, QWidget& window)>;

const Step kAsk = [](QComboBox&, QWidget&) {};  // only the hints are compared
// Processing the events lets the show and the layout take effect before the hints are compared.
// The step runs once per combo, but from the second call on the window is already visible.
const Step kShow = [](QComboBox&, QWidget& w) {
    w.show();
    QApplication::processEvents();
};
// Captures the list by value, because the step is kept in the table and runs long after this call
// has returned. The other step makers below capture by value for the same reason.
Step fillWith(const QStringList& items) {
    return [items](QComboBox& c, QWidget&) { fill(c, items); };
}
Step policy(QComboBox::SizeAdjustPolicy p, bool direct = false) {
    return [p, direct](QComboBox& c, QWidget&) { both(c, direct, [p](auto& x) { x.setSizeAdjustPolicy(p); }); };
}
Step minimumLength(int n, bool direct = false) {
    return [n, direct](QComboBox& c, QWidget&) { both(c, direct, [n](auto& x) { x.setMinimumContentsLength(n); }); };
}
Step iconSize(QSize s, bool direct = false) {
    return [s, direct](QComboBox& c, QWidget&) { both(c, direct, [s](auto& x) { x.setIconSize(s); }); };
}
// Wraps a change that needs only the combo, so the table can leave out the window argument.
Step setting(std::function<void(QComboBox&)> f) {
    return [f](QComboBox& c, QWidget&) { f(c); };
}

// The steps run in order, and the hints are compared after every one of them, not only after kAsk.
// An extra kAsk merely compares again with nothing changed.
struct Case {
    const char* name;
    std::vector<Step> steps;
};

} // namespace

// Replays each history on plain and shared combos side by side and takes Qt's own answer as the
// expected one, so no size is written down here and the test holds under any style or font.
TEST(VbComboBoxHints, EqualAPlainComboWithTheSameHistory) {
    const QStringList days = numbers(1, 31), months = numbers(1, 12);
    const QStringList longer{QString(), QStringLiteral("居住用マンション・アパート"), QStringLiteral("事業用")};
    QFont bold = QApplication::font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    QPixmap red(12, 12);
    red.fill(Qt::red);
    // Many cases put a kAsk before a change, so that an answer already exists when the entries,
    // policy, font or style change. An answer kept too long then differs from the plain combo's.
    const Case cases[] = {
        {"empty", {kAsk, kShow, kAsk}},
        {"days", {fillWith(days), kAsk, kShow, kAsk}},
        {"days asked before they are filled", {kAsk, fillWith(days), kAsk, kShow, kAsk}},
        {"editable", {setting([](QComboBox& c) { c.setEditable(true); }), fillWith(months), kAsk, kShow, kAsk}},
        {"made editable after a first hint",
         {fillWith(months), kAsk, setting([](QComboBox& c) { c.setEditable(true); }), kAsk, kShow, kAsk}},
        {"refilled after a first hint, then shown", {fillWith(months), kAsk, fillWith(longer), kAsk, kShow, kAsk}},
        {"refilled after being shown", {fillWith(months), kShow, kAsk, fillWith(longer), kAsk}},
        {"adjusting to contents", {policy(QComboBox::AdjustToContents), fillWith(days), kAsk, fillWith(longer), kAsk,
                                   kShow, fillWith(months), kAsk}},
        {"policy changed after a first hint", {fillWith(days), kAsk, fillWith(longer), policy(QComboBox::AdjustToContents),
                                               kAsk, policy(QComboBox::AdjustToContentsOnFirstShow), fillWith(months), kAsk}},
        {"policy changed on the QComboBox after a first hint",
         {fillWith(days), kAsk, fillWith(longer), policy(QComboBox::AdjustToMinimumContentsLengthWithIcon, true), kAsk,
          kShow, kAsk}},
        {"minimum contents length",
         {policy(QComboBox::AdjustToMinimumContentsLengthWithIcon), minimumLength(6), fillWith(longer), kAsk,
          minimumLength(2), kAsk, minimumLength(9, true), kAsk, kShow, kAsk}},
        {"minimum length while adjusting on first show",
         {fillWith(days), kAsk, minimumLength(12), fillWith(longer), kAsk, kShow, kAsk}},
        {"icon size after a first hint", {fillWith(days), kAsk, fillWith(longer), iconSize(QSize(40, 40)), kAsk,
                                          fillWith(days), iconSize(QSize(40, 40))}},
        {"icon size, then shown", {fillWith(days), iconSize(QSize(40, 40)), kAsk, kShow, kAsk}},
        {"icon size on the QComboBox", {fillWith(days), kAsk, fillWith(longer), iconSize(QSize(30, 30), true), kAsk}},
        {"icons", {fillWith(months), setting([red](QComboBox& c) { c.setItemIcon(2, QIcon(red)); }), kAsk, kShow,
                   kAsk}},
        {"font after a first hint",
         {fillWith(longer), kAsk, fillWith(days), setting([bold](QComboBox& c) { c.setFont(bold); }), kAsk, kShow, kAsk}},
        {"style sheet", {fillWith(longer), setting([](QComboBox& c) { c.setStyleSheet(u"padding: 7px;"_qs); }), kAsk}},
        {"the window's style sheet by name",
         {fillWith(longer),
          [](QComboBox& c, QWidget& w) {
              // Each of the four combos gets this name as the step runs on it, but the neighbour
              // made afterwards does not. It has the same entries without the padding, so its
              // answer must not be handed to the named ones.
              c.setObjectName(u"wide"_qs);
              w.setStyleSheet(u"QComboBox#wide { padding: 9px; }"_qs);
          },
          kAsk, kShow, kAsk}},
        {"style after a first hint",
         {fillWith(longer), kAsk, fillWith(days),
          setting([](QComboBox& c) { c.setStyle(QStyleFactory::create(u"Windows"_qs)); }), kAsk, kShow, kAsk}},
        {"no frame", {setting([](QComboBox& c) { c.setFrame(false); }), fillWith(months), kAsk, kShow, kAsk}},
        {"no frame after a first hint",
         {fillWith(months), kAsk, setting([](QComboBox& c) { c.setFrame(false); }), kAsk, kShow, kAsk}},
        {"placeholder",
         {setting([](QComboBox& c) { c.setPlaceholderText(u"選択してください"_qs); }), fillWith(days), kAsk, kShow, kAsk}},
        {"entry text changed",
         {fillWith(days), kAsk, setting([](QComboBox& c) { c.setItemText(1, u"ながいながい日付"_qs); }), kShow, kAsk,
          policy(QComboBox::AdjustToContents), kAsk}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        // A plain and a shared combo asked after every step; a second pair asked only
        // at the end, before the first; after each step a new shared combo with the
        // plain one's entries in its default settings, asked first: the shared combos'
        // answers may come from the others' computations.
        QWidget window;
        auto* lay = new QVBoxLayout(&window);
        QComboBox* plain = new QComboBox(&window);
        QComboBox* shared = new VbComboBox(&window);
        QComboBox* plainLate = new QComboBox(&window);
        QComboBox* sharedLate = new VbComboBox(&window);
        // All four sit in one layout, so once the window is shown the layout asks for their hints
        // as well, besides the explicit calls below.
        for (QComboBox* c : {plain, shared, plainLate, sharedLate})
            lay->addWidget(c);
        for (size_t i = 0; i < tc.steps.size(); ++i) {
            SCOPED_TRACE(i);
            // The step is applied to all four combos before any hint is compared, so each pair has
            // the same history at that moment.
            for (QComboBox* c : {plain, shared, plainLate, sharedLate})
                tc.steps[i](*c, window);
            auto* neighbour = new VbComboBox(&window);
            for (int e = 0; e < plain->count(); ++e)
                neighbour->addItem(plain->itemText(e));
            // The current entry is copied too, so that the neighbour matches the plain combo in
            // entries and selection and differs only in the settings left at their defaults.
            neighbour->setCurrentIndex(plain->currentIndex());
            // The results are dropped on purpose. The calls are there so that the neighbour's
            // computation comes before the ones compared next. It is never added to the layout and
            // lives until the window is destroyed.
            neighbour->sizeHint();
            neighbour->minimumSizeHint();
            // Written as i + 1 so that no unsigned subtraction is needed. The late pair is
            // compared before the first pair, so here the late shared combo cannot lean on an
            // answer the first one gives in this step.
            if (i + 1 == tc.steps.size()) {
                EXPECT_EQ(sharedLate->sizeHint(), plainLate->sizeHint());
                EXPECT_EQ(sharedLate->minimumSizeHint(), plainLate->minimumSizeHint());
            }
            EXPECT_EQ(shared->sizeHint(), plain->sizeHint());
            EXPECT_EQ(shared->minimumSizeHint(), plain->minimumSizeHint());
        }
    }
}

namespace {

// Tabs of combo rows with lists that repeat, as the condition windows have them.
void buildManyCombos(QWidget& window) {
    // Five lists spread over 4 tabs of 6 rows with 4 combos, 96 in all, so each list turns up many
    // times and shared answers are really used.
    const QStringList lists[] = {numbers(1, 31), numbers(1, 12), numbers(2000, 2030),
                                 {QString(), u"上旬"_qs, u"中旬"_qs, u"下旬"_qs},
                                 {u"居住用"_qs, u"事業用"_qs, u"駐車場"_qs}};
    auto* v = new QVBoxLayout(&window);
    auto* tabs = new QTabWidget(&window);
    v->addWidget(tabs);
    for (int p = 0; p < 4; ++p) {
        auto* page = new QWidget(tabs);
        auto* grid = new QGridLayout(page);
        for (int r = 0; r < 6; ++r) {
            auto* row = new QHBoxLayout;
            for (int c = 0; c < 4; ++c) {
                // The last argument makes every combo editable whose row and column add up to a
                // multiple of 3, so equal lists occur both with and without an edit field.
                auto* combo = new VbComboBox(QStringLiteral("cob%1_%2_%3").arg(p).arg(r).arg(c), page, (r + c) % 3 == 0);
                // Shifts the list by tab, row and column: tab 1, row 2, column 3 gives (1 + 8 + 3)
                // % 5 = 2, the years 2000 to 2030.
                combo->addItems(lists[(p + r * 4 + c) % 5]);
                // The fourth column gets one extra entry, numbered by row times tab, so its list
                // is almost but not quite the one used elsewhere.
                if (c == 3)
                    combo->addItem(QStringLiteral("その他%1").arg(r * p));
                combo->setCurrentIndex(-1);
                row->addWidget(combo);
            }
            // The stretch takes the spare width of the row, so the width of a combo follows from
            // its hint and a wrong hint shows in the geometry.
            row->addStretch();
            grid->addLayout(row, r, 0);
        }
        tabs->addTab(page, QStringLiteral("条件%1").arg(p + 1));
    }
}

} // namespace

TEST(VbComboBoxHints, AWindowOfManyCombosLaysOutAsWithQtsOwnHints) {
    QList<QRect> seen[2];
    // The bool serves as the index: seen[0] holds the geometries with sharing off, the reference,
    // and seen[1] those with sharing on. Both windows are built the same way, so their children
    // come in the same order and the lists can be compared whole.
    for (bool shared : {false, true}) {
        VbComboBox::setSharedSizeHints(shared);
        QWidget window;
        buildManyCombos(window);
        window.show();
        QApplication::processEvents();
        seen[shared] = HintTestSupport::geometries(window);
        auto* tabs = window.findChild<QTabWidget*>();
        // The first tab was recorded with the shown window. The others are laid out when they
        // become current, so each is selected and given its events before its geometries are
        // added.
        for (int p = 1; p < tabs->count(); ++p) {
            tabs->setCurrentIndex(p);
            QApplication::processEvents();
            seen[shared] += HintTestSupport::geometries(window);
        }
        // A combo of the second tab grows while the last tab is current, so the change concerns a
        // page that was already shown and is now hidden.
        window.findChild<VbComboBox*>(u"cob1_2_3"_qs)->addItem(u"とても長い選択肢のひとつ"_qs);
        window.adjustSize();
        QApplication::processEvents();
        seen[shared] += HintTestSupport::geometries(window);
    }
    // The switch is static and outlives the windows, so it is turned on again for the tests that
    // run after this one. The comparison comes afterwards and cannot keep this from happening.
    VbComboBox::setSharedSizeHints(true);
    EXPECT_EQ(seen[1], seen[0]);
}

// Windows made one after another share the answers: each later window, also under
// another program style or font (old answers still in the table), must answer as Qt.
TEST(VbComboBoxHints, LaterWindowsUnderAnotherStyleOrFontAnswerAsQt) {
    const QStringList lists[] = {numbers(1, 31), numbers(2000, 2030), {QString(), u"居住用マンション・アパート"_qs}};
    // The check runs ten times, five style and font settings with two passes each, and builds a
    // new window each time. The second pass meets answers the first one computed under the same
    // setting.
    HintTestSupport::underStylesAndFonts([&] {
        QWidget window;
        auto* lay = new QVBoxLayout(&window);
        for (const QStringList& items : lists) {
            for (bool editable : {false, true}) {
                // First index: 0 for the plain combo, 1 for the VbComboBox. Second index: 0 for
                // sizeHint, 1 for minimumSizeHint.
                QSize hints[2][2];
                for (bool vb : {false, true}) {
                    QComboBox* c = vb ? new VbComboBox(&window) : new QComboBox(&window);
                    // Each list is asked for as editable and as not editable in the same window,
                    // so an answer shared between the two kinds would show whenever Qt's hints for
                    // them differ.
                    c->setEditable(editable);
                    c->addItems(items);
                    lay->addWidget(c);
                    hints[vb][0] = c->sizeHint();
                    hints[vb][1] = c->minimumSizeHint();
                }
                EXPECT_EQ(hints[1][0], hints[0][0]);
                EXPECT_EQ(hints[1][1], hints[0][1]);
            }
        }
    });
}

namespace {

// The width of a combo box's text field (its box less the frame and the arrow).
int fieldWidth(const QComboBox& box) {
    // Asks the style for the edit field's rectangle. initFrom fills in only what is common to all
    // widgets, such as rectangle, state and font metrics, so the combo's own fields are set by
    // hand; with a wrong editable or frame the style could answer for a different box.
    QStyleOptionComboBox opt;
    opt.initFrom(&box);
    opt.editable = box.isEditable();
    opt.frame = box.hasFrame();
    opt.currentText = box.currentText();
    return box.style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, &box).width();
}

} // namespace

// A combo shown with an empty list and filled once its window is up (in a row that never
// squeezes it below its hint) is as wide as its longest entry, as if it had been filled
// before; a VbComboBox by itself, a plain one once it is told to.
TEST(VbComboBoxHints, AComboShownEmptyTakesItsWidthFromTheEntriesFilledAfter) {
    const QStringList entries{QStringLiteral("TEXT形式"), QStringLiteral("居住用マンション・アパート")};
    const struct {
        const char* name;
        std::function<QComboBox*(QWidget*)> make;
    } cases[] = {
        {"VbComboBox", [](QWidget* w) -> QComboBox* { return new VbComboBox(w); }},
        {"editable VbComboBox", [](QWidget* w) -> QComboBox* { return new VbComboBox(QString(), w, true); }},
        {"plain combo told to",
         [](QWidget* w) {
             auto* c = new QComboBox(w);
             // Called while the combo is still empty and not yet shown; the entries come only
             // after the window is up.
             VbComboBox::sizeToLateEntries(*c);
             return c;
         }},
        {"plain combo of a window set up",
         [](QWidget* w) {
             auto* c = new QComboBox(w);
             // Takes the window and not the combo, so the combo has to be its child before this
             // call.
             VbComboBox::setUpComboBoxes(*w);
             return c;
         }},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        QWidget window;
        auto* row = new QHBoxLayout(&window);
        QComboBox* box = tc.make(&window);
        // With the Minimum policy the hint is the lower limit of the width, so the row cannot
        // squeeze the box. The vertical policy is kept as it was.
        box->setSizePolicy(QSizePolicy::Minimum, box->sizePolicy().verticalPolicy());
        row->addWidget(box);
        row->addStretch();
        window.resize(600, 60);
        window.show();
        // Has the window shown and laid out with the empty list, so the entries below really come
        // late. The same call after addItems lets the new width reach the layout.
        QApplication::processEvents();
        box->addItems(entries);
        QApplication::processEvents();
        // The field alone, without frame and arrow, must hold each text. It may be wider, hence at
        // least and not equal.
        for (const QString& e : entries)
            EXPECT_GE(fieldWidth(*box), box->fontMetrics().horizontalAdvance(e)) << e.toStdString();
        // Filled again later, it keeps that width, as Qt keeps a hint once shown.
        const int width = box->width();
        box->clear();
        box->addItem(QStringLiteral("短"));
        QApplication::processEvents();
        EXPECT_EQ(box->width(), width);
    }
}
