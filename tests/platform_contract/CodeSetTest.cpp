// Values the program sets on its controls in a real shown window: which events each setter
// raises (a text's Change, a check box's or a list's Click, Qt's own signals of the plain
// classes), a list emptied and filled again, and where the focus goes when the control that
// has it is hidden, disabled or deleted: to the next control of the window's tab order,
// never to nothing.
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTabWidget.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
#include "ui/Ribbon.h"
#include "ui/grid/GridViews.h"

#include "ControlStage.h"

namespace {

// Joins a log into one string, so a single EXPECT_EQ checks which signals came, how often and in
// what order, and a failure prints both sides readably. Two entries "toggled0 0" and "toggled1 1"
// become "toggled0 0 / toggled1 1"; an empty log becomes an empty string.
std::string joined(const QStringList& l) { return l.join(u" / ").toStdString(); }

using Make = ControlStage::Make;
using Stage = ControlStage;

// Fills the box before connecting, so the starting text leaves no Change in the log. The case that
// sets a text the box already holds relies on this very text; change one and the other has to
// follow.
QWidget* textBox(QWidget* w, QStringList& log) {
    auto* b = new VbTextBox(QStringLiteral("txtName"), w);
    b->setText(QStringLiteral("山田"));
    QObject::connect(b, &VbTextBox::Change, [&log] { log << QStringLiteral("Change"); });
    QObject::connect(b, &VbTextBox::Click, [&log] { log << QStringLiteral("Click"); });
    return b;
}

// The starting text has a CR LF line break. The "set to what it holds" case passes the same string
// and expects no Change and the same string back, so the break has to survive the way in and out.
QWidget* textArea(QWidget* w, QStringList& log) {
    auto* b = new VbTextArea(QStringLiteral("txtMemo"), w);
    b->setText(QStringLiteral("一行目\r\n二行目"));
    QObject::connect(b, &VbTextArea::Change, [&log] { log << QStringLiteral("Change"); });
    return b;
}

// Adds the entries before connecting. The first entry added to an empty combo becomes the current
// one, so each case starts at index 0 with "賃貸"; that is why setting index 0 counts as setting the
// one it has.
VbComboBox* combo(QWidget* w, QStringList& log, bool editable) {
    auto* b = new VbComboBox(QStringLiteral("cmbKind"), w, editable);
    for (const char* t : {"賃貸", "売買", "事業用"})
        b->addItem(QString::fromUtf8(t));
    QObject::connect(b, &VbComboBox::Click, [&log] { log << QStringLiteral("Click"); });
    QObject::connect(b, &VbComboBox::Change, [&log] { log << QStringLiteral("Change"); });
    return b;
}

// A Make takes only the parent and the log, so these two fix the editable flag that combo() needs.
QWidget* listCombo(QWidget* w, QStringList& log) { return combo(w, log, false); }
QWidget* editCombo(QWidget* w, QStringList& log) { return combo(w, log, true); }

// Starts unchecked, value 0, which the case setting 0 and expecting no Click depends on.
QWidget* checkBox(QWidget* w, QStringList& log) {
    auto* b = new VbCheckBox(QStringLiteral("chkOnly"), QStringLiteral("登録済のみ"), w);
    QObject::connect(b, &VbCheckBox::Click, [&log] { log << QStringLiteral("Click"); });
    return b;
}

// Two buttons of one frame, one on at a time (the first), their toggled and clicked logged.
QWidget* twoButtons(QWidget* w, QStringList& log, const std::function<QAbstractButton*(QWidget* frame, int i)>& make) {
    auto* frame = new QGroupBox(QStringLiteral("種別"), w);
    auto* layout = new QHBoxLayout(frame);
    // A QButtonGroup is exclusive by default: turning one button on turns the other off. It is a
    // child of the frame and goes with it.
    auto* group = new QButtonGroup(frame);
    for (int i = 0; i < 2; ++i) {
        QAbstractButton* b = make(frame, i);
        group->addButton(b, i);
        // Runs before the connections, so the starting state is not logged. Qt ignores setChecked
        // on a button that is not checkable, so make has to return a checkable one.
        b->setChecked(i == 0);
        layout->addWidget(b);
        // The bool is written as 1 or 0. Turning button 1 on gives "toggled0 0" and then "toggled1
        // 1", as Qt turns the group's old button off before the new one reports itself.
        QObject::connect(b, &QAbstractButton::toggled, [&log, i](bool on) { log << QStringLiteral("toggled%1 %2").arg(i).arg(on); });
        // setChecked raises toggled but no clicked; logging both lets a case show that no clicked
        // came.
        QObject::connect(b, &QAbstractButton::clicked, [&log, i] { log << QStringLiteral("clicked%1").arg(i); });
    }
    return frame;
}

QWidget* options(QWidget* w, QStringList& log) {
    return twoButtons(w, log, [](QWidget* frame, int i) {
        auto* b = new QRadioButton(i == 0 ? QStringLiteral("賃貸") : QStringLiteral("売買"), frame);
        // The case has only the frame in hand and finds its button by this name, as "opt1".
        b->setObjectName(QStringLiteral("opt%1").arg(i));
        return b;
    });
}

QWidget* ribbons(QWidget* w, QStringList& log) {
    return twoButtons(w, log, [](QWidget* frame, int i) {
        // The case looks for a child named "rbnMode(1)", so the name passed here has to end up as
        // the button's object name.
        QToolButton* b = Ribbon::make(QStringLiteral("rbnMode(%1)").arg(i), i == 0 ? QStringLiteral("顧客") : QStringLiteral("業者"), frame);
        return b;
    });
}

// One digit per button in the order they were created, 1 for on: "10" at the start, "01" once the
// second is turned on. The string also shows that exactly one is on.
QString buttonsOn(QWidget* c) {
    QString on;
    for (auto* b : c->findChildren<QAbstractButton*>())
        on += b->isChecked() ? u'1' : u'0';
    return on;
}

QWidget* spinBox(QWidget* w, QStringList& log) {
    auto* b = new QSpinBox(w);
    // Keeps the spin box's default value 0, which the case that sets 0 and expects no signal
    // starts from.
    b->setRange(0, 99);
    QObject::connect(b, &QSpinBox::valueChanged, [&log](int v) { log << QStringLiteral("valueChanged %1").arg(v); });
    return b;
}

QWidget* dateEdit(QWidget* w, QStringList& log) {
    // The date goes in through the constructor, ahead of the connection, so only a later setDate
    // is logged.
    auto* b = new QDateEdit(QDate(2026, 6, 14), w);
    QObject::connect(b, &QDateEdit::dateChanged,
                     [&log](QDate d) { log << QStringLiteral("dateChanged ") + d.toString(QStringLiteral("yyyy/MM/dd")); });
    return b;
}

QWidget* tabs(QWidget* w, QStringList& log) {
    auto* t = new VbTabWidget(QStringLiteral("SSActiveTabs1"), w);
    t->addTab(new QWidget, QStringLiteral("A"), QStringLiteral("基本"));
    t->addTab(new QWidget, QStringLiteral("B"), QStringLiteral("詳細"));
    // Logged although the tab case expects only "TabClick B": a BeforeTabClick raised by setting
    // the key from code would appear in the log and fail the case. The bool reference is left as
    // it came.
    QObject::connect(t, &VbTabWidget::BeforeTabClick,
                     [&log](const QString& key, bool&) { log << QStringLiteral("BeforeTabClick ") + key; });
    QObject::connect(t, &VbTabWidget::TabClick, [&log](const QString& key) { log << QStringLiteral("TabClick ") + key; });
    return t;
}

QWidget* list(QWidget* w, QStringList& log) {
    auto* l = new GridList(w);
    // Adding items to a QListWidget makes none of them current, so the list starts at row -1 and
    // the first setCurrentRow is a change.
    l->addItems({QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")});
    QObject::connect(l, &QListWidget::currentRowChanged, [&log](int r) { log << QStringLiteral("row %1").arg(r); });
    QObject::connect(l, &QListWidget::itemClicked, [&log] { log << QStringLiteral("Click"); });
    return l;
}

// An unchecked cast: T has to be the class the case's make function built, or a base of it. A row
// that pairs a make with the helper of another class compiles all the same and is undefined
// behaviour.
template <class T>
T* as(QWidget* c) {
    return static_cast<T*>(c);
}

// One row of the table: make builds the control, set runs one setter, then both the log and the
// value read back are compared. A quiet setter is thereby still held to its effect, and a noisy
// one to its result.
struct SetCase {
    const char* name;
    Make make;
    std::function<void(QWidget*)> set;
    QStringList raised;  // in the order raised
    std::function<QString(QWidget*)> value;
    QString shown;
};

QString textOf(QWidget* c) { return as<VbTextBox>(c)->text(); }
QString areaText(QWidget* c) { return as<VbTextArea>(c)->text(); }
// Index and text in one string, so a case catches the two disagreeing. With nothing chosen and no
// text the result is "-1 " with its trailing space, which the expected strings carry too.
QString comboState(QWidget* c) {
    auto* b = as<VbComboBox>(c);
    return QStringLiteral("%1 %2").arg(b->listIndex()).arg(b->text());
}
QString checkValue(QWidget* c) { return QString::number(as<VbCheckBox>(c)->value()); }

TEST(CodeSetTest, EachSetterRaisesTheEventsOfItsClass) {
    // An empty raised list means the setter must be silent. The combo and check box rows come in
    // two kinds: the wrapper's own setters (setListIndex, setValue) raise Click on a change, while
    // Qt's inherited ones (setCurrentIndex, setChecked) change the value and raise nothing. In an
    // editable combo setListIndex(2) also changes the text from "賃貸" to "事業用", so Change comes
    // first and Click after it.
    const std::vector<SetCase> cases = {
        {"a text box's text", textBox, [](QWidget* c) { as<VbTextBox>(c)->setText(QStringLiteral("東京都")); },
         {"Change"}, textOf, QStringLiteral("東京都")},
        {"a text box's text set to what it holds", textBox, [](QWidget* c) { as<VbTextBox>(c)->setText(QStringLiteral("山田")); },
         {}, textOf, QStringLiteral("山田")},
        {"a text box emptied", textBox, [](QWidget* c) { as<VbTextBox>(c)->clear(); }, {"Change"}, textOf, QString()},
        {"a memo's text", textArea, [](QWidget* c) { as<VbTextArea>(c)->setText(QStringLiteral("三行目")); }, {"Change"},
         areaText, QStringLiteral("三行目")},
        {"a memo's text set to what it holds", textArea,
         [](QWidget* c) { as<VbTextArea>(c)->setText(QStringLiteral("一行目\r\n二行目")); }, {}, areaText,
         QStringLiteral("一行目\r\n二行目")},
        {"an editable combo's text", editCombo, [](QWidget* c) { as<VbComboBox>(c)->setText(QStringLiteral("倉庫")); },
         {"Change"}, comboState, QStringLiteral("-1 倉庫")},  // the text is no longer the entry's
        {"an editable combo's list index", editCombo, [](QWidget* c) { as<VbComboBox>(c)->setListIndex(2); },
         {"Change", "Click"}, comboState, QStringLiteral("2 事業用")},
        {"a list combo's list index", listCombo, [](QWidget* c) { as<VbComboBox>(c)->setListIndex(1); }, {"Click"},
         comboState, QStringLiteral("1 売買")},
        {"a list combo's list index set to the one it has", listCombo, [](QWidget* c) { as<VbComboBox>(c)->setListIndex(0); },
         {}, comboState, QStringLiteral("0 賃貸")},
        {"a list combo's list index set to none", listCombo, [](QWidget* c) { as<VbComboBox>(c)->setListIndex(-1); },
         {"Click"}, comboState, QStringLiteral("-1 ")},
        {"a list combo's text", listCombo, [](QWidget* c) { as<VbComboBox>(c)->setText(QStringLiteral("事業用")); }, {"Click"},
         comboState, QStringLiteral("2 事業用")},
        {"a list combo's text that is no entry", listCombo, [](QWidget* c) { as<VbComboBox>(c)->setText(QStringLiteral("倉庫")); },
         {"Click"}, comboState, QStringLiteral("-1 ")},
        {"a list combo's index through Qt's setter (quiet)", listCombo,
         [](QWidget* c) { as<VbComboBox>(c)->setCurrentIndex(2); }, {}, comboState, QStringLiteral("2 事業用")},
        {"a check box's value", checkBox, [](QWidget* c) { as<VbCheckBox>(c)->setValue(1); }, {"Click"}, checkValue,
         QStringLiteral("1")},
        {"a check box's value set to the one it has", checkBox, [](QWidget* c) { as<VbCheckBox>(c)->setValue(0); }, {},
         checkValue, QStringLiteral("0")},
        {"a check box made grey", checkBox, [](QWidget* c) { as<VbCheckBox>(c)->setValue(2); }, {"Click"}, checkValue,
         QStringLiteral("2")},
        {"a check box through Qt's setter (quiet)", checkBox, [](QWidget* c) { as<VbCheckBox>(c)->setChecked(true); }, {},
         checkValue, QStringLiteral("1")},
        {"an option button turned on", options,
         [](QWidget* c) { c->findChild<QRadioButton*>(QStringLiteral("opt1"))->setChecked(true); },
         {"toggled0 0", "toggled1 1"}, buttonsOn, QStringLiteral("01")},
        {"a ribbon pressed", ribbons,
         [](QWidget* c) { c->findChild<QToolButton*>(QStringLiteral("rbnMode(1)"))->setChecked(true); },
         {"toggled0 0", "toggled1 1"}, buttonsOn, QStringLiteral("01")},
        {"a spin box's value", spinBox, [](QWidget* c) { as<QSpinBox>(c)->setValue(5); }, {"valueChanged 5"},
         [](QWidget* c) { return QString::number(as<QSpinBox>(c)->value()); }, QStringLiteral("5")},
        {"a spin box's value set to the one it has", spinBox, [](QWidget* c) { as<QSpinBox>(c)->setValue(0); }, {},
         [](QWidget* c) { return QString::number(as<QSpinBox>(c)->value()); }, QStringLiteral("0")},
        {"a date box's date", dateEdit, [](QWidget* c) { as<QDateEdit>(c)->setDate(QDate(2026, 7, 1)); },
         {"dateChanged 2026/07/01"}, [](QWidget* c) { return as<QDateEdit>(c)->date().toString(Qt::ISODate); },
         QStringLiteral("2026-07-01")},
        {"a tab control's tab", tabs, [](QWidget* c) { as<VbTabWidget>(c)->setSelectedKey(QStringLiteral("B")); },
         {"TabClick B"}, [](QWidget* c) { return as<VbTabWidget>(c)->selectedKey(); }, QStringLiteral("B")},
        {"a list's current row", list, [](QWidget* c) { as<QListWidget>(c)->setCurrentRow(2); }, {"row 2"},
         [](QWidget* c) { return QString::number(as<QListWidget>(c)->currentRow()); }, QStringLiteral("2")},
    };
    for (const SetCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new stage per row: the log and the control's value start afresh, so no row depends on
        // the one before it.
        Stage stage(c.make);
        c.set(stage.control);
        // Lets posted events run first, so a signal raised late is in the log before it is
        // compared.
        QApplication::processEvents();
        EXPECT_EQ(joined(stage.log), joined(c.raised));
        EXPECT_EQ(c.value(stage.control).toStdString(), c.shown.toStdString());
        // Setting a value moves no focus.
        EXPECT_EQ(QApplication::focusWidget(), stage.before);
    }
}

// Under a QSignalBlocker a setter raises nothing of the control's: the way a window loads
// values it must not react to.
TEST(CodeSetTest, ABlockedControlRaisesNothing) {
    // Each setter here moves the control off its starting value, for example the combo from index
    // 0 to 2, and raises an event in the table above. The silence is therefore the blocker's doing
    // and not that of an unchanged value.
    const struct {
        const char* name;
        Make make;
        std::function<void(QWidget*)> set;
    } cases[] = {
        {"text box", textBox, [](QWidget* c) { as<VbTextBox>(c)->setText(QStringLiteral("東京都")); }},
        {"list combo", listCombo, [](QWidget* c) { as<VbComboBox>(c)->setListIndex(2); }},
        {"check box", checkBox, [](QWidget* c) { as<VbCheckBox>(c)->setValue(1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Stage stage(c.make);
        {
            // Blocks only until the closing brace. Signals emitted meanwhile are dropped, not
            // queued, so the log stays empty after the block as well.
            const QSignalBlocker quiet(stage.control);
            c.set(stage.control);
        }
        EXPECT_TRUE(stage.log.isEmpty()) << joined(stage.log);
    }
}

// A list emptied and filled again by code.
TEST(CodeSetTest, AListRefilledByCode) {
    {
        SCOPED_TRACE("list combo");
        Stage stage(listCombo);
        auto* b = as<VbComboBox>(stage.control);
        // Chooses an entry other than the first, so clear() has a chosen entry to lose and the
        // later index 0 is plainly the refill's doing. The Click this raises is wiped from the log
        // below.
        b->setListIndex(1);
        stage.log.clear();
        b->clear();
        EXPECT_EQ(b->listIndex(), -1);
        EXPECT_TRUE(b->text().isEmpty());
        b->addItem(QStringLiteral("賃貸"));
        b->addItem(QStringLiteral("売買"));
        // Qt makes the first entry of a list filled from empty the current one; no Click.
        EXPECT_EQ(b->listIndex(), 0);
        // Covers clear() and both addItem calls: the index went from 1 to -1 to 0 without a Click.
        EXPECT_EQ(joined(stage.log), joined({}));
        // The window's own ListIndex after the fill raises its Click where it changes it.
        b->setListIndex(1);
        // The log was not cleared since the refill began, so this one Click is all that the whole
        // sequence raised.
        EXPECT_EQ(joined(stage.log), joined({QStringLiteral("Click")}));
    }
    {
        SCOPED_TRACE("list");
        Stage stage(list);
        auto* l = as<QListWidget>(stage.control);
        // Makes a row current first; without one, clear() would have no change to report.
        l->setCurrentRow(1);
        stage.log.clear();
        l->clear();
        l->addItems({QStringLiteral("四"), QStringLiteral("五")});
        // Unlike the combo, a QListWidget filled again has no current row until one is set.
        EXPECT_EQ(l->currentRow(), -1);
        // Exactly one report: the current row goes from 1 straight to -1, without stopping at a
        // neighbouring row while the items are removed.
        EXPECT_EQ(joined(stage.log), joined({QStringLiteral("row -1")}));
    }
}

// Three boxes in one window; the one that has the focus is hidden, disabled or deleted
// (alone or with its frame): the focus goes to the next box of the tab order, from the
// last one back to the first, and that box hears its GotFocus.
TEST(CodeSetTest, TheFocusOfAControlHiddenDisabledOrDeletedGoesToTheNextControl) {
    // The two frame actions work on the group box around the focused box, so the box loses the
    // focus through its parent and not by a call on itself.
    enum class Action { Hide, Disable, Delete, HideFrame, DeleteFrame };
    const struct {
        const char* name;
        Action action;
        int focused;  // the box that has the focus: 0, 1 or 2
        // Never equal to focused: after a delete the focused box's pointer dangles, and only
        // boxes[next] is used from then on.
        int next;
    } cases[] = {
        {"hidden", Action::Hide, 1, 2},
        {"disabled", Action::Disable, 1, 2},
        {"deleted", Action::Delete, 1, 2},
        {"its frame hidden", Action::HideFrame, 1, 2},
        {"its frame deleted", Action::DeleteFrame, 1, 2},
        {"the last one hidden", Action::Hide, 2, 0},
        {"the last one disabled", Action::Disable, 2, 0},
        {"the last one deleted", Action::Delete, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.setObjectName(QStringLiteral("fTest"));
        auto* layout = new QVBoxLayout(&window);
        QStringList log;
        VbTextBox* boxes[3] = {};
        QGroupBox* frames[3] = {};
        for (int i = 0; i < 3; ++i) {
            // A frame for each box, so hiding or deleting a frame takes just one box along. The
            // creation order 0, 1, 2 is the tab order the cases count on, and a group box that is
            // not checkable takes no focus itself.
            frames[i] = new QGroupBox(&window);
            auto* inner = new QVBoxLayout(frames[i]);
            boxes[i] = new VbTextBox(QStringLiteral("txtBox%1").arg(i), frames[i]);
            inner->addWidget(boxes[i]);
            layout->addWidget(frames[i]);
            QObject::connect(boxes[i], &VbTextBox::GotFocus, [&log, i] { log << QStringLiteral("GotFocus%1").arg(i); });
        }
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        // QApplication::focusWidget() and the focus events belong to the active window; a window
        // that is merely exposed would not do.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        boxes[c.focused]->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        // Drops the GotFocus entries of the set-up, so the log holds only what the action causes.
        log.clear();
        switch (c.action) {
        case Action::Hide: boxes[c.focused]->hide(); break;
        case Action::Disable: boxes[c.focused]->setEnabled(false); break;
        case Action::Delete: delete boxes[c.focused]; break;
        case Action::HideFrame: frames[c.focused]->hide(); break;
        case Action::DeleteFrame: delete frames[c.focused]; break;
        }
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), boxes[c.next]);
        // One entry exactly: a focus that passed through another box on its way would leave a
        // second GotFocus.
        EXPECT_EQ(joined(log), joined({QStringLiteral("GotFocus%1").arg(c.next)}));
    }
}

} // namespace

// A frame disabled by code: its controls take no input but keep their look; only a control
// disabled itself, or the frame's own caption, is drawn greyed. Enabled again, a control
// follows its frame's colours as before.
TEST(CodeSetTest, TheControlsOfADisabledFrameKeepTheirLook) {
    QWidget window;
    auto* v = new QVBoxLayout(&window);
    auto* frame = new QGroupBox(QStringLiteral("入居者"), &window);
    auto* inner = new QVBoxLayout(frame);
    auto* box = new VbTextBox(QStringLiteral("txtName"), frame);
    auto* own = new VbTextBox(QStringLiteral("txtKana"), frame);  // disabled itself
    auto* check = new QCheckBox(QStringLiteral("同居"), frame);
    inner->addWidget(box);
    inner->addWidget(own);
    inner->addWidget(check);
    v->addWidget(frame);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Judges the palette, not the enabled state: true where the Disabled colours equal the Active
    // ones for text, caption and background.
    const auto looksEnabled = [](const QWidget* w) {
        const QPalette& p = w->palette();
        return p.color(QPalette::Disabled, QPalette::Text) == p.color(QPalette::Active, QPalette::Text)
            && p.color(QPalette::Disabled, QPalette::WindowText) == p.color(QPalette::Active, QPalette::WindowText)
            && p.color(QPalette::Disabled, QPalette::Base) == p.color(QPalette::Active, QPalette::Base);
    };
    // The precondition of the whole test. With a style whose disabled colours equal its active
    // ones, the checks for a kept look would pass without proving anything.
    ASSERT_FALSE(looksEnabled(box)) << "the style greys a disabled control";
    // This box is disabled by its own call as well as through the frame, so it has to be greyed
    // while its neighbours are not.
    own->setEnabled(false);
    frame->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(box), static_cast<QWidget*>(check)}) {
        EXPECT_FALSE(w->isEnabled());
        EXPECT_TRUE(looksEnabled(w)) << w->metaObject()->className();
    }
    EXPECT_FALSE(looksEnabled(own));
    EXPECT_FALSE(looksEnabled(frame));
    // The box looks enabled, yet must ignore both the click and the typed "x".
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClicks(box, QStringLiteral("x"));
    EXPECT_TRUE(box->text().isEmpty());
    frame->setEnabled(true);
    EXPECT_FALSE(looksEnabled(box));
    // The attribute marks a widget with a palette of its own. Left set, it would mean the box
    // still held on to colours given to it while the frame was disabled.
    EXPECT_FALSE(box->testAttribute(Qt::WA_SetPalette));
    own->setEnabled(true);
    box->setEnabled(false);  // disabled itself: greyed
    EXPECT_FALSE(looksEnabled(box));
}

// Drawn, a control of a disabled frame is the same picture as its twin in an enabled
// frame, whatever the style draws from the palette or from the state; a control disabled
// itself is greyed.
TEST(CodeSetTest, AControlOfADisabledFrameIsDrawnAsInAnEnabledOne) {
    const struct {
        const char* name;
        std::function<QWidget*(QWidget*)> make;
        // Also decides the expected result: false wants two equal pictures, true wants them to
        // differ. The true rows show that the comparison does notice greying.
        bool disabledItself;
    } cases[] = {
        {"a push button", [](QWidget* p) { return new QPushButton(QStringLiteral("参照"), p); }, false},
        {"a plain combo",
         [](QWidget* p) {
             auto* c = new QComboBox(p);
             c->addItems({QStringLiteral("賃貸"), QStringLiteral("売買")});
             return c;
         },
         false},
        {"a VbComboBox",
         [](QWidget* p) {
             auto* c = new VbComboBox(QStringLiteral("cmbKind"), p);
             c->addItem(QStringLiteral("賃貸"));
             c->setCurrentIndex(0);
             return c;
         },
         false},
        {"an editable combo",
         [](QWidget* p) {
             auto* c = new QComboBox(p);
             c->setEditable(true);
             c->addItem(QStringLiteral("賃貸"));
             return c;
         },
         false},
        {"a check box", [](QWidget* p) { return new QCheckBox(QStringLiteral("同居"), p); }, false},
        {"a text box", [](QWidget* p) { return new VbTextBox(QStringLiteral("txtName"), p); }, false},
        {"a date picker with a calendar",
         [](QWidget* p) {
             auto* d = new QDateEdit(QDate(2026, 5, 1), p);
             d->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
             d->setCalendarPopup(true);
             return d;
         },
         false},
        {"a date box with arrows", [](QWidget* p) { return new QDateEdit(QDate(2026, 5, 1), p); }, false},
        {"a spin box",
         [](QWidget* p) {
             auto* s = new QSpinBox(p);
             s->setValue(5);
             return s;
         },
         false},
        {"a date picker disabled itself",
         [](QWidget* p) {
             auto* d = new QDateEdit(QDate(2026, 5, 1), p);
             d->setCalendarPopup(true);
             return d;
         },
         true},
        {"a push button disabled itself", [](QWidget* p) { return new QPushButton(QStringLiteral("参照"), p); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto* v = new QVBoxLayout(&window);
        // Takes the focus, so that neither twin is drawn with a focus frame or a text cursor,
        // which would make the pictures differ for another reason.
        auto* outside = new VbTextBox(QStringLiteral("txtOutside"), &window);
        v->addWidget(outside);
        QWidget* twins[2] = {};
        QGroupBox* frames[2] = {};
        // Twin 0 stays in an enabled frame as the model; twin 1 is in the frame disabled below.
        for (int k = 0; k < 2; ++k) {
            frames[k] = new QGroupBox(QStringLiteral("入居者"), &window);
            auto* inner = new QVBoxLayout(frames[k]);
            twins[k] = c.make(frames[k]);
            // QImage's comparison includes the size, so both twins need the same one whatever the
            // layout would give them.
            twins[k]->setFixedSize(140, 28);
            inner->addWidget(twins[k]);
            v->addWidget(frames[k]);
        }
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        outside->setFocus(Qt::OtherFocusReason);
        if (c.disabledItself)
            twins[1]->setEnabled(false);
        frames[1]->setEnabled(false);
        // Runs the pending events before the pictures are taken, so both twins are drawn in their
        // final state.
        QApplication::processEvents();
        EXPECT_FALSE(twins[1]->isEnabled()) << "Qt's Enabled stays false inside a disabled frame";
        const QImage enabled = twins[0]->grab().toImage();
        const QImage inert = twins[1]->grab().toImage();
        EXPECT_EQ(enabled == inert, !c.disabledItself);
    }
}
