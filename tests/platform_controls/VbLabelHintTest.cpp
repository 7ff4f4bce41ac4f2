// VbLabel answers its size hints from computations shared between labels over windows;
// every answer must be the one a plain QLabel with the same history gives.

#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPixmap>
#include <QStyle>
#include <QStyleFactory>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "HintTestSupport.h"
#include "platform/controls/VbLabel.h"
#include "ui/FormTokens.h"

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of QSize,
// outside the unnamed one below. A failed comparison then reads as 120x30 instead of raw bytes.
inline void PrintTo(const QSize& s, std::ostream* os) { *os << s.width() << 'x' << s.height(); }

namespace {

// Qt's setters that are not virtual: on a VbLabel through its own, or straight on the
// QLabel part.
template <typename Set>
void both(QLabel& l, bool direct, Set set) {
    // A plain QLabel fails the cast and takes the else branch whatever `direct` says, so one step
    // serves plain and shared labels alike. `set` has to compile for both types, hence the generic
    // lambdas passed in.
    if (auto* vb = dynamic_cast<VbLabel*>(&l); vb && !direct)
        set(*vb);
    else
        set(l);
}

// A step acts on a label of the window; the window holds a line edit for buddies.
struct Env {
    QWidget& window;
    // A reference to the caller's pointer: when kDeleteBuddy clears it, later steps and the other
    // labels' runs of the same step see null too.
    QLineEdit*& buddy;
};
using Step = std::function<void(QLabel&, Env&)>;

// Hints are asked after each step anyway, so this one repeats the question with nothing changed
// since, which a kept answer has to survive.
const Step kAsk = [](QLabel&, Env&) {};  // only the hints are compared
const Step kShow = [](QLabel&, Env& e) {
    e.window.show();
    QApplication::processEvents();
};
Step text(const QString& t) {
    return [t](QLabel& l, Env&) { l.setText(t); };
}
Step setting(std::function<void(QLabel&)> f) {
    return [f](QLabel& l, Env&) { f(l); };
}
Step indent(int n, bool direct = false) {
    return [n, direct](QLabel& l, Env&) { both(l, direct, [n](auto& x) { x.setIndent(n); }); };
}
Step wordWrap(bool on, bool direct = false) {
    return [on, direct](QLabel& l, Env&) { both(l, direct, [on](auto& x) { x.setWordWrap(on); }); };
}
Step buddy(bool on, bool direct = false) {
    return [on, direct](QLabel& l, Env& e) {
        QWidget* b = on ? e.buddy : nullptr;
        both(l, direct, [b](auto& x) { x.setBuddy(b); });
    };
}
// Runs four times per step, once for each label. The first run destroys the edit, which also takes
// it out of its parent window; clearing the shared pointer makes the other three runs delete null,
// which does nothing.
const Step kDeleteBuddy = [](QLabel&, Env& e) {
    delete e.buddy;
    e.buddy = nullptr;
};
// QLabel works the minimum size into its hints when it computes them and then keeps them. So after
// a first hint a new minimum of 150x40 shows only once something such as indent(-1) makes it
// compute anew, and a VbLabel has to lag in the same way.
Step minimum(QSize s) {
    return [s](QLabel& l, Env&) { l.setMinimumSize(s); };
}

struct Case {
    const char* name;
    std::vector<Step> steps;
};

} // namespace

TEST(VbLabelHints, EqualAPlainLabelWithTheSameHistory) {
    QFont bold = QApplication::font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    QPixmap red(30, 20);
    red.fill(Qt::red);
    const QString name = QStringLiteral("顧客名");
    const QString longer = QStringLiteral("希望物件の種別（居住用マンション・アパート）");
    // Asks stand between changes so that an answer is already held when the next change comes. In
    // "text emptied" the hint for the name is asked twice, then the text goes, and an answer kept
    // past that point would still have the name's width.
    const Case cases[] = {
        {"Japanese", {text(name), kAsk, kShow, kAsk}},
        {"ASCII and tabs", {text(u"Tel\tFax 03-1234"_qs), kAsk, kShow, kAsk}},
        {"two lines", {text(u"入居\n希望日"_qs), kAsk}},
        {"no text", {kAsk, kShow, kAsk, text(name), kAsk}},
        {"text emptied", {text(name), kAsk, text(QString()), kAsk, text(longer), kAsk}},
        {"text changed after show", {text(name), kShow, kAsk, text(longer), kAsk, kShow, kAsk}},
        {"mnemonic without a buddy", {text(u"検索(&S)"_qs), kAsk, text(u"A&&B"_qs), kAsk}},
        {"mnemonic with a buddy",
         {text(u"検索(&S)"_qs), buddy(true), kAsk, text(u"氏名(&N)"_qs), kAsk, buddy(false), kAsk, text(u"&&x"_qs), kAsk}},
        {"mnemonic, buddy deleted", {buddy(true), text(u"電話(&T)"_qs), kAsk, kDeleteBuddy, kAsk, text(u"&a"_qs), kAsk}},
        {"buddy on the QLabel", {text(u"&b"_qs), buddy(true, true), kAsk, buddy(false, true), kAsk}},
        {"alignment",
         {text(name), setting([](QLabel& l) { l.setAlignment(Qt::AlignRight | Qt::AlignTop); }), kAsk,
          setting([](QLabel& l) { l.setAlignment(Qt::AlignCenter); }), kAsk}},
        {"right-to-left", {setting([](QLabel& l) { l.setLayoutDirection(Qt::RightToLeft); }), text(name), kAsk}},
        {"indent and margin",
         {text(name), indent(7), kAsk, setting([](QLabel& l) { l.setMargin(3); }), kAsk, indent(-1), kAsk,
          setting([](QLabel& l) { l.setAlignment(Qt::AlignBottom); }), indent(5), kAsk}},
        {"contents margins",
         {text(name), kAsk, setting([](QLabel& l) { l.setContentsMargins(2, 3, 4, 5); }), kAsk, kShow, kAsk}},
        {"frames",
         {text(name), kAsk, setting([](QLabel& l) { l.setFrameStyle(QFrame::Panel | QFrame::Sunken); }), kAsk,
          setting([](QLabel& l) { l.setLineWidth(3); }), kAsk, setting([](QLabel& l) { l.setMargin(2); }), kAsk,
          setting([](QLabel& l) { l.setFrameShape(QFrame::NoFrame); }), kAsk}},
        {"minimum size before the first hint", {minimum(QSize(120, 30)), text(name), kAsk, kShow, kAsk}},
        {"minimum size after a first hint (kept until QLabel computes anew)",
         {text(name), kAsk, minimum(QSize(150, 40)), kAsk, indent(-1), kAsk, minimum(QSize(160, 0)), kAsk,
          wordWrap(false), kAsk, minimum(QSize(170, 0)), buddy(false), kAsk, text(longer), kAsk}},
        {"fixed width",
         {text(longer), setting([](QLabel& l) { l.setFixedWidth(60); }), kAsk, text(name), kAsk}},
        {"size policy after a first hint",
         {text(name), kAsk, minimum(QSize(140, 0)),
          setting([](QLabel& l) { l.setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed); }), kAsk,
          setting([](QLabel& l) { l.setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred); }), kAsk}},
        {"font after a first hint",
         {text(longer), kAsk, setting([bold](QLabel& l) { l.setFont(bold); }), kAsk, kShow, kAsk}},
        {"rich text", {text(u"<b>太字</b>の説明"_qs), kAsk, text(name), kAsk}},
        {"plain text that looks rich",
         {setting([](QLabel& l) { l.setTextFormat(Qt::PlainText); }), text(u"<b>x</b>"_qs), kAsk,
          setting([](QLabel& l) { l.setTextFormat(Qt::RichText); }), kAsk}},
        {"word wrap", {text(longer), wordWrap(true), kAsk, kShow, kAsk, wordWrap(false), kAsk}},
        {"word wrap on the QLabel", {text(longer), kAsk, wordWrap(true, true), kAsk}},
        {"selectable", {text(name), kAsk,
                        setting([](QLabel& l) { l.setTextInteractionFlags(Qt::TextSelectableByMouse); }), kAsk,
                        text(longer), kAsk}},
        {"pixmap, then text", {setting([red](QLabel& l) { l.setPixmap(red); }), kAsk, text(name), kAsk}},
        {"style sheet", {text(name), kAsk, setting([](QLabel& l) { l.setStyleSheet(u"padding: 6px;"_qs); }), kAsk}},
        {"the window's style sheet",
         {text(name), kAsk,
          [](QLabel&, Env& e) { e.window.setStyleSheet(u"QLabel { font-size: 20px; }"_qs); }, kAsk, kShow, kAsk}},
        {"another style after a first hint",
         {text(u"氏名(&N)"_qs), buddy(true), kAsk, minimum(QSize(90, 0)),
          setting([](QLabel& l) { l.setStyle(QStyleFactory::create(u"Windows"_qs)); }), kAsk,
          setting([](QLabel& l) { l.setFrameShape(QFrame::Box); }), kAsk}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        // A plain and a shared label asked after every step; a second pair asked only at
        // the end; after each step a new shared label with the plain one's text in its
        // default settings, asked first: the shared labels' answers may come from it.
        QWidget window;
        auto* lay = new QVBoxLayout(&window);
        QLineEdit* buddyEdit = new QLineEdit(&window);
        lay->addWidget(buddyEdit);
        Env env{window, buddyEdit};
        QLabel* plain = new QLabel(&window);
        QLabel* shared = new VbLabel(&window);
        QLabel* plainLate = new QLabel(&window);
        QLabel* sharedLate = new VbLabel(&window);
        for (QLabel* l : {plain, shared, plainLate, sharedLate})
            lay->addWidget(l);
        for (size_t i = 0; i < tc.steps.size(); ++i) {
            SCOPED_TRACE(i);
            // All four labels take the step before any hint is asked below. A step that acts on
            // the window itself, such as deleting the buddy, would otherwise reach one label's
            // answer before the other's.
            for (QLabel* l : {plain, shared, plainLate, sharedLate})
                tc.steps[i](*l, env);
            // Stays out of the layout and lives until the window goes, so a case of four steps
            // ends with four of them. The returned sizes are dropped because asking is all that is
            // wanted here.
            auto* neighbour = new VbLabel(plain->text(), &window);
            neighbour->sizeHint();
            neighbour->minimumSizeHint();
            if (i + 1 == tc.steps.size()) {
                EXPECT_EQ(sharedLate->sizeHint(), plainLate->sizeHint());
                EXPECT_EQ(sharedLate->minimumSizeHint(), plainLate->minimumSizeHint());
            }
            // The minimum is asked first here, sizeHint first in the late pair. QLabel computes
            // both at once and keeps them, so either order has to give a match.
            EXPECT_EQ(shared->minimumSizeHint(), plain->minimumSizeHint());
            EXPECT_EQ(shared->sizeHint(), plain->sizeHint());
        }
    }
}

// Windows made one after another share the answers: each later window, also under
// another program style or font (old answers still in the table), must answer as Qt.
TEST(VbLabelHints, LaterWindowsUnderAnotherStyleOrFontAnswerAsQt) {
    const QString texts[] = {u"顧客番号"_qs, u"希望賃料（万円）"_qs, u"Tel"_qs, u"検索(&S)"_qs};
    HintTestSupport::underStylesAndFonts([&] {
        QWidget window;
        auto* lay = new QVBoxLayout(&window);
        auto* edit = new QLineEdit(&window);
        lay->addWidget(edit);
        for (const QString& t : texts) {
            for (bool framed : {false, true}) {
                QSize hints[2][2];
                for (bool vb : {false, true}) {
                    QLabel* l = vb ? new VbLabel(t, &window) : new QLabel(t, &window);
                    l->setBuddy(edit);
                    // Each text is asked without and with a frame in the same window, so an answer
                    // stored for the bare label must not be given to the framed one.
                    if (framed)
                        l->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
                    lay->addWidget(l);
                    hints[vb][0] = l->sizeHint();
                    hints[vb][1] = l->minimumSizeHint();
                }
                EXPECT_EQ(hints[1][0], hints[0][0]);
                EXPECT_EQ(hints[1][1], hints[0][1]);
            }
        }
    });
}

namespace {

// Rows of label, text, combo and panel tokens as the search windows have them.
void buildTokenWindow(QWidget& window) {
    // The token test looks up lblKana and pnlCount by object name and uses the result at once, so
    // these two names must stay as they are.
    const QList<QStringList> rows = {
        {u"l:顧客番号"_qs, u"t:txtNo"_qs, u"l:lblKana=フリガナ"_qs, u"t:txtKana"_qs, u"p:pnlState=状態"_qs},
        {u"l:氏名"_qs, u"m:txtName"_qs, u"C:cobKind"_qs, u"k:chkAll=すべて"_qs},
        {u"l:希望賃料"_qs, u"t:txtFrom"_qs, u"l:～"_qs, u"t:txtTo"_qs, u"l:万円"_qs, u"b:pbSearch=検索(&S)"_qs},
        {u"l:顧客番号"_qs, u"l:Tel"_qs, u"t:txtTel"_qs, u"p:pnlCount=0件"_qs, u"o:optAnd=AND"_qs},
    };
    FormTokens::addRows(&window, rows);
    // mid(1, 2) adds the second and third rows again, giving six rows with repeated texts. lblKana
    // and pnlCount stand in the first and fourth, so each remains unique for findChild.
    FormTokens::addRows(&window, rows.mid(1, 2));
}

} // namespace

TEST(VbLabelHints, ATokenBuiltWindowLaysOutAsWithQtsOwnHints) {
    QList<QRect> seen[2];
    for (bool shared : {false, true}) {
        // A setting of the class, not of one label, so it is switched before the window creates
        // any.
        VbLabel::setSharedSizeHints(shared);
        // The second pass builds the same window while answers from the first may still be held.
        // Each pass adds two snapshots, one after showing and one after the new texts, so each
        // setting ends with four.
        for (int pass = 0; pass < 2; ++pass) {
            QWidget window;
            buildTokenWindow(window);
            window.show();
            QApplication::processEvents();
            seen[shared] += HintTestSupport::geometries(window);
            window.findChild<QLabel*>(u"lblKana"_qs)->setText(u"フリガナ（半角）"_qs);
            window.findChild<QLabel*>(u"pnlCount"_qs)->setText(u"1234件"_qs);
            window.adjustSize();
            QApplication::processEvents();
            seen[shared] += HintTestSupport::geometries(window);
        }
    }
    // The switch outlives the test, so the shared hints are left on for whatever runs next. The
    // loop ends with true as it stands, but with this line the final state does not hang on its
    // order.
    VbLabel::setSharedSizeHints(true);
    EXPECT_EQ(seen[1], seen[0]);
}
