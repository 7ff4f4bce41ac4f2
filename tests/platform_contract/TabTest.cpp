// Tab, Shift+Tab and Ctrl+Tab on the program's controls in a shown window: Tab leaves a
// table, a list or a date box at once for the next control of the order, Shift+Tab for the
// previous one; a multi-line box moves on unless it is the window's only stop, where it
// types the tab through its own checks; Ctrl+Tab turns a tab control's page.
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

#include "core/input/cTabOrder.h"
#include "platform/controls/CheckDateEdit.h"
#include "platform/controls/FormattedDateEdit.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTabWidget.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageDialog.h"
#include "platform/dialogs/MessageService.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/GridViews.h"

namespace {

// A window of three stops in the order they are made: a box before, the control under
// test, a button after.
struct Order {
    QWidget window;
    QLineEdit* before = new QLineEdit(&window);
    QWidget* control = nullptr;
    QPushButton* after = nullptr;

    explicit Order(const std::function<QWidget*(QWidget*)>& make) {
        before->setObjectName(QStringLiteral("txtBefore"));
        auto* v = new QVBoxLayout(&window);
        v->addWidget(before);
        control = make(&window);
        v->addWidget(control);
        after = new QPushButton(QStringLiteral("登録"), &window);
        v->addWidget(after);
        window.resize(420, 360);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // The widget that takes the focus for the control (a date box of a checked date).
    QWidget* taking() const { return control->focusProxy() != nullptr ? control->focusProxy() : control; }
    void focusControl() {
        taking()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
};

void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, mods);
    QApplication::processEvents();
}

// A table of four rows and three columns, its current cell on the second row.
template <class Table>
Table* table(QWidget* parent) {
    auto* t = new Table(parent);
    t->setRowCount(4);
    t->setColumnCount(3);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            t->setItem(r, c, new QTableWidgetItem(QStringLiteral("%1-%2").arg(r).arg(c)));
    t->setCurrentCell(1, 0);
    return t;
}

struct View {
    const char* name;
    std::function<QWidget*(QWidget*)> make;
    std::function<QString(QWidget*)> current;  // the current cell or item
};

const std::vector<View>& views() {
    static const std::vector<View> all = {
        {"FlexGrid",
         [](QWidget* p) {
             auto* g = new FlexGrid(QStringLiteral("VsList"), p);
             g->setCols(3);
             g->setRows(5);
             for (int r = 1; r < 5; ++r)
                 for (int c = 0; c < 3; ++c)
                     g->setTextMatrix(r, c, QStringLiteral("%1-%2").arg(r).arg(c));
             g->setRow(2);
             g->setCol(1);
             return g;
         },
         [](QWidget* w) {
             auto* g = static_cast<FlexGrid*>(w);
             return QStringLiteral("%1/%2").arg(g->Row()).arg(g->Col());
         }},
        {"GridTable", [](QWidget* p) { return table<GridTable>(p); },
         [](QWidget* w) {
             auto* t = static_cast<QTableWidget*>(w);
             return QStringLiteral("%1/%2").arg(t->currentRow()).arg(t->currentColumn());
         }},
        {"QTableWidget", [](QWidget* p) { return table<QTableWidget>(p); },
         [](QWidget* w) {
             auto* t = static_cast<QTableWidget*>(w);
             return QStringLiteral("%1/%2").arg(t->currentRow()).arg(t->currentColumn());
         }},
        {"QListWidget",
         [](QWidget* p) {
             auto* l = new QListWidget(p);
             l->addItems({QStringLiteral("東京"), QStringLiteral("大阪"), QStringLiteral("名古屋")});
             l->setCurrentRow(1);
             return l;
         },
         [](QWidget* w) { return QString::number(static_cast<QListWidget*>(w)->currentRow()); }},
        {"QTreeWidget",
         [](QWidget* p) {
             auto* t = new QTreeWidget(p);
             t->setColumnCount(2);
             for (const char* n : {"1", "2", "3"})
                 t->addTopLevelItem(new QTreeWidgetItem({QString::fromLatin1(n), QStringLiteral("物件")}));
             t->setCurrentItem(t->topLevelItem(1));
             return t;
         },
         [](QWidget* w) {
             auto* t = static_cast<QTreeWidget*>(w);
             return QString::number(t->indexOfTopLevelItem(t->currentItem()));
         }},
    };
    return all;
}

struct DateBox {
    const char* name;
    std::function<QWidget*(QWidget*)> make;
    // The date edit inside what was made, and the stop Shift+Tab goes to from it (none:
    // the box before).
    std::function<QWidget*(QWidget*)> date = [](QWidget* w) { return w; };
    std::function<QWidget*(QWidget*)> before = [](QWidget*) -> QWidget* { return nullptr; };
};

const std::vector<DateBox>& dateBoxes() {
    static const std::vector<DateBox> all = {
        {"QDateEdit",
         [](QWidget* p) {
             auto* d = new QDateEdit(QDate(2026, 6, 14), p);
             d->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
             return d;
         }},
        {"QDateTimeEdit", [](QWidget* p) { return new QDateTimeEdit(QDateTime(QDate(2026, 6, 14), QTime(10, 30)), p); }},
        {"QTimeEdit", [](QWidget* p) { return new QTimeEdit(QTime(10, 30, 15), p); }},
        {"FormattedDateEdit",
         [](QWidget* p) {
             auto* d = new FormattedDateEdit(p);
             d->setDate(QDate(2026, 6, 14));
             return d;
         }},
        {"CheckDateEdit",
         [](QWidget* p) {
             auto* d = new CheckDateEdit(p);
             d->setValue(QDate(2026, 6, 14));
             return d;
         },
         [](QWidget* w) { return static_cast<CheckDateEdit*>(w)->dateEdit(); },
         [](QWidget* w) -> QWidget* { return w->findChild<QCheckBox*>(QStringLiteral("check")); }},
    };
    return all;
}

} // namespace

// Tab leaves a table, list or tree for the next control and Shift+Tab for the previous one;
// the current cell stays where it was (Qt's table walks its cells and never lets go).
TEST(TabTest, TabLeavesATableOrListAtOnce) {
    for (const View& view : views()) {
        SCOPED_TRACE(view.name);
        for (const bool forward : {true, false}) {
            SCOPED_TRACE(forward ? "Tab" : "Shift+Tab");
            Order o(view.make);
            o.focusControl();
            ASSERT_TRUE(o.control->hasFocus());
            const QString cell = view.current(o.control);
            press(Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
            EXPECT_EQ(QApplication::focusWidget(), forward ? static_cast<QWidget*>(o.after) : o.before);
            EXPECT_EQ(view.current(o.control), cell);
        }
    }
}

// A "..." button standing in a cell of a grid, made after the window is shown (Qt puts it
// at the end of the focus chain as a stop of its own), is no stop: Tab from the last stop
// goes round to the first and Shift+Tab back, past the buttons.
TEST(TabTest, ACellButtonOfAGridIsNoStop) {
    struct Way {
        const char* name;
        std::function<void(QTableView*)> add;  // puts buttons into the cells of the shown table
    };
    const auto button = [](QWidget* parent) {
        auto* b = new QToolButton(parent);
        b->setText(QStringLiteral("..."));
        return b;
    };
    const Way ways[] = {
        {"in a holder, as an index widget", [&](QTableView* t) {
             for (int r = 0; r < 3; ++r) {
                 auto* holder = new QWidget;
                 (new QHBoxLayout(holder))->addWidget(button(holder));
                 t->setIndexWidget(t->model()->index(r, 2), holder);
             }
         }},
        {"a cell widget of a table widget", [&](QTableView* t) {
             for (int r = 0; r < 3; ++r)
                 static_cast<QTableWidget*>(t)->setCellWidget(r, 1, button(t));
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        QTableView* t = nullptr;
        Order o([&t](QWidget* p) { return t = table<QTableWidget>(p); });
        way.add(t);
        QApplication::processEvents();
        o.after->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), o.before);
        press(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), o.after);
    }
}

// An option group is one stop, on its chosen option, also where the window's order makes
// every option a stop: Tab and Shift+Tab land on the chosen option and leave the group
// from there.
TEST(TabTest, AnOptionGroupIsOneStopOnItsChosenOption) {
    struct Group {
        const char* name;
        bool buttonGroup;  // a QButtonGroup, else the auto-exclusive options of one frame
        int chosen;        // -1: none chosen (the first one is the stop)
        bool byCode;       // chosen by code after the show, else before it
    };
    const Group groups[] = {
        {"a frame's options, the second chosen", false, 1, false},
        {"a frame's options, the third chosen by code later", false, 2, true},
        {"a button group, the second chosen", true, 1, false},
        {"a frame's options, none chosen", false, -1, false},
    };
    for (const Group& g : groups) {
        SCOPED_TRACE(g.name);
        QList<QRadioButton*> options;
        Order o([&](QWidget* p) {
            auto* frame = new QGroupBox(QStringLiteral("六曜"), p);
            auto* v = new QVBoxLayout(frame);
            auto* group = g.buttonGroup ? new QButtonGroup(frame) : nullptr;
            for (const char* caption : {"表示あり", "表示なし", "自動"}) {
                auto* r = new QRadioButton(QString::fromUtf8(caption), frame);
                r->setFocusPolicy(Qt::StrongFocus);  // as an order naming every option leaves them
                v->addWidget(r);
                if (group != nullptr)
                    group->addButton(r);
                options << r;
            }
            if (g.chosen >= 0 && !g.byCode)
                options[g.chosen]->setChecked(true);
            return frame;
        });
        if (g.byCode) {
            options[g.chosen]->setChecked(true);
            for (QRadioButton* r : options)
                r->setFocusPolicy(Qt::StrongFocus);
        }
        QRadioButton* stop = options[std::max(g.chosen, 0)];
        o.before->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), stop);
        press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), o.after);
        press(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), stop);
        press(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), o.before);
    }
}

// Tab and Shift+Tab typed in the open cell editor of a plain table or list commit the text,
// close the editor and leave the view as Tab on the view does (Qt's delegate opens the next
// cell's editor and keeps the focus in the view); the current cell stays.
TEST(TabTest, TabInAPlainViewsCellEditorCommitsAndLeavesTheView) {
    const struct {
        const char* name;
        std::function<QAbstractItemView*(QWidget*)> make;
        std::function<QString(QAbstractItemView*)> edited;  // the text of the cell edited
    } cases[] = {
        {"QTableWidget",
         [](QWidget* p) {
             auto* t = table<QTableWidget>(p);
             t->setEditTriggers(QAbstractItemView::AllEditTriggers);
             return t;
         },
         [](QAbstractItemView* v) { return static_cast<QTableWidget*>(v)->item(1, 0)->text(); }},
        {"QListWidget",
         [](QWidget* p) {
             auto* l = new QListWidget(p);
             for (const char* text : {"一", "二", "三"}) {
                 auto* item = new QListWidgetItem(QString::fromUtf8(text), l);
                 item->setFlags(item->flags() | Qt::ItemIsEditable);
             }
             l->setCurrentRow(1);
             return l;
         },
         [](QAbstractItemView* v) { return static_cast<QListWidget*>(v)->item(1)->text(); }},
    };
    for (const auto& c : cases) {
        for (const bool forward : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (forward ? ": Tab" : ": Shift+Tab"));
            QAbstractItemView* view = nullptr;
            Order o([&](QWidget* p) { return view = c.make(p); });
            o.focusControl();
            const QModelIndex current = view->currentIndex();
            QTest::keyClick(view, Qt::Key_F2);
            QWidget* editor = QApplication::focusWidget();
            ASSERT_NE(editor, view);
            ASSERT_TRUE(view->isAncestorOf(editor));
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editor, QStringLiteral("TEISEI"));
            press(Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
            EXPECT_EQ(QApplication::focusWidget(), forward ? static_cast<QWidget*>(o.after) : o.before);
            EXPECT_EQ(c.edited(view), QStringLiteral("TEISEI"));
            EXPECT_EQ(view->currentIndex(), current);
            EXPECT_TRUE(QTest::qWaitFor([&] { return view->findChildren<QLineEdit*>().isEmpty(); }, 2000));
        }
    }
}

// A date or time box leaves with one Tab and one Shift+Tab (Qt's walks year, month, day
// first); the value stays as it was.
TEST(TabTest, OneTabLeavesADateBox) {
    for (const DateBox& box : dateBoxes()) {
        SCOPED_TRACE(box.name);
        for (const bool forward : {true, false}) {
            SCOPED_TRACE(forward ? "Tab" : "Shift+Tab");
            Order o(box.make);
            auto* edit = qobject_cast<QDateTimeEdit*>(box.date(o.control));
            ASSERT_NE(edit, nullptr);
            edit->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(edit->hasFocus());
            const QDateTime value = edit->dateTime();
            press(Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
            QWidget* back = box.before(o.control) != nullptr ? box.before(o.control) : o.before;
            EXPECT_EQ(QApplication::focusWidget(), forward ? static_cast<QWidget*>(o.after) : back);
            EXPECT_EQ(edit->dateTime(), value);
        }
    }
}

// One Right moves to the next part of a date or time, one Left back, round from the last to
// the first; Up then steps that part (Qt's Right moves the caret one character). Only Tab
// leaves.
TEST(TabTest, ArrowKeysStillWalkTheDateParts) {
    for (const DateBox& box : dateBoxes()) {
        SCOPED_TRACE(box.name);
        Order o(box.make);
        auto* edit = qobject_cast<QDateTimeEdit*>(box.date(o.control));
        ASSERT_NE(edit, nullptr);
        edit->setFocus(Qt::TabFocusReason);
        edit->setCurrentSectionIndex(0);
        press(Qt::Key_Right);
        ASSERT_TRUE(edit->hasFocus());
        EXPECT_EQ(edit->currentSectionIndex(), 1) << "one press: the next part";
        const QDateTime before = edit->dateTime();
        const QDateTimeEdit::Section part = edit->sectionAt(1);
        press(Qt::Key_Up);
        const QDateTime expected = part == QDateTimeEdit::MonthSection  ? before.addMonths(1)
                                   : part == QDateTimeEdit::MinuteSection ? before.addSecs(60)
                                                                         : before.addDays(1);
        EXPECT_EQ(edit->dateTime(), expected) << "Up steps the part reached";
        press(Qt::Key_Left);
        EXPECT_EQ(edit->currentSectionIndex(), 0);
        press(Qt::Key_Left);
        EXPECT_EQ(edit->currentSectionIndex(), edit->sectionCount() - 1) << "round to the last part";
        EXPECT_TRUE(edit->hasFocus());
    }
}

// A multi-line box with other stops moves on with Tab and Shift+Tab and types nothing; the
// window's only stop types the tab, Shift+Tab too, through KeyPress and the byte limit.
TEST(TabTest, AMultiLineBoxMovesOnUnlessItIsTheOnlyStop) {
    for (const bool alone : {false, true}) {
        for (const bool forward : {true, false}) {
            SCOPED_TRACE(std::string(alone ? "only stop, " : "among others, ") + (forward ? "Tab" : "Shift+Tab"));
            QWidget window;
            auto* v = new QVBoxLayout(&window);
            auto* before = new QLineEdit(&window);
            auto* memo = new VbTextArea(QStringLiteral("txtMemo"), &window);
            auto* after = new QPushButton(QStringLiteral("閉じる"), &window);
            for (QWidget* w : std::initializer_list<QWidget*>{before, memo, after})
                v->addWidget(w);
            if (alone) {
                before->setFocusPolicy(Qt::NoFocus);
                after->setFocusPolicy(Qt::NoFocus);
            }
            QList<int> seen;
            QObject::connect(memo, &VbTextArea::KeyPress, [&seen](int& code) { seen << code; });
            window.show();
            window.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
            memo->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(memo, QStringLiteral("ab"));
            seen.clear();
            press(Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
            if (alone) {
                EXPECT_TRUE(memo->hasFocus());
                EXPECT_EQ(memo->toPlainText(), QStringLiteral("ab\t"));
                EXPECT_EQ(seen, QList<int>{9});
            } else {
                EXPECT_EQ(QApplication::focusWidget(), forward ? static_cast<QWidget*>(after) : before);
                EXPECT_EQ(memo->toPlainText(), QStringLiteral("ab"));
            }
            // At the byte limit the only stop types no tab either.
            if (alone) {
                memo->setMaxByteLength(3);
                memo->setFocus();
                press(Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
                EXPECT_EQ(memo->toPlainText(), QStringLiteral("ab\t"));
            }
        }
    }
}

// Ctrl+Tab and Ctrl+Shift+Tab turn the page of the tab control the focus is in (Qt's own
// meaning, as the system's tab controls have it); plain Tab leaves the page's box.
TEST(TabTest, CtrlTabTurnsTheTabControlsPage) {
    for (const bool vb : {false, true}) {
        SCOPED_TRACE(vb ? "VbTabWidget" : "QTabWidget");
        QWidget window;
        auto* v = new QVBoxLayout(&window);
        QTabWidget* tabs = vb ? new VbTabWidget(QStringLiteral("SSActiveTabs1"), &window) : new QTabWidget(&window);
        QList<QList<VbTextBox*>> boxes;  // two boxes a page
        for (const QString& caption : {QStringLiteral("基本"), QStringLiteral("詳細"), QStringLiteral("備考")}) {
            auto* page = new QWidget;
            auto* pv = new QVBoxLayout(page);
            boxes.append(QList<VbTextBox*>{new VbTextBox(page), new VbTextBox(page)});
            for (VbTextBox* box : boxes.back())
                pv->addWidget(box);
            tabs->addTab(page, caption);
        }
        v->addWidget(tabs);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        boxes[0][1]->setFocus();
        press(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(tabs->currentIndex(), 1);
        EXPECT_EQ(QApplication::focusWidget(), boxes[1][0]);  // a page not yet left: its first stop
        press(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(tabs->currentIndex(), 0);
        EXPECT_EQ(QApplication::focusWidget(), boxes[0][1]);  // back on the page: the control left there
        EXPECT_TRUE(boxes[0][0]->text().isEmpty());
        QTest::keyClick(boxes[0][1], Qt::Key_Tab, Qt::ShiftModifier);
        press(Qt::Key_Tab, Qt::ControlModifier);
        press(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), boxes[0][0]);
    }
}

// Tab and Shift+Tab in a grid's cell editor keep what was typed, close the editor and
// leave the grid (Qt's delegate opens the next cell's editor).
TEST(TabTest, TabInACellEditorEndsTheEditAndLeavesTheGrid) {
    for (const bool forward : {true, false}) {
        SCOPED_TRACE(forward ? "Tab" : "Shift+Tab");
        Order o([](QWidget* p) {
            auto* g = new FlexGrid(QStringLiteral("VsInput"), p);
            g->setCols(3);
            g->setRows(4);
            g->setEditable(1);
            g->setRow(1);
            g->setCol(1);
            return g;
        });
        auto* grid = static_cast<FlexGrid*>(o.control);
        QStringList edits;
        QObject::connect(grid, &FlexGrid::AfterEdit, [&edits](int r, int c) { edits << QStringLiteral("%1,%2").arg(r).arg(c); });
        o.focusControl();
        QTest::keyClick(grid, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, grid);
        ASSERT_TRUE(grid->isAncestorOf(editor));
        QTest::keyClicks(editor, QStringLiteral("12"));
        press(Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), forward ? static_cast<QWidget*>(o.after) : o.before);
        EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("12"));
        EXPECT_EQ(edits, QStringList{QStringLiteral("1,1")});
        EXPECT_EQ(grid->Row(), 1);
        EXPECT_EQ(grid->Col(), 1);
    }
}

// Ctrl+Tab and Ctrl+Shift+Tab in a grid's cell editor on a tab page keep what was typed,
// close the editor and turn the page, as from the grid itself (Qt's delegate opens the next
// cell's editor).
TEST(TabTest, CtrlTabInACellEditorEndsTheEditAndTurnsThePage) {
    for (const bool forward : {true, false}) {
        SCOPED_TRACE(forward ? "Ctrl+Tab" : "Ctrl+Shift+Tab");
        QWidget window;
        auto* v = new QVBoxLayout(&window);
        auto* tabs = new QTabWidget(&window);
        auto* grid = new FlexGrid(QStringLiteral("VsInput"));
        grid->setCols(3);
        grid->setRows(4);
        grid->setEditable(1);
        grid->setRow(1);
        grid->setCol(1);
        tabs->addTab(new QWidget, QStringLiteral("基本"));
        tabs->addTab(grid, QStringLiteral("明細"));
        tabs->addTab(new QWidget, QStringLiteral("備考"));
        tabs->setCurrentIndex(1);
        v->addWidget(tabs);
        window.resize(420, 360);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QStringList edits;
        QObject::connect(grid, &FlexGrid::AfterEdit, [&edits](int r, int c) { edits << QStringLiteral("%1,%2").arg(r).arg(c); });
        grid->setFocus(Qt::TabFocusReason);
        QTest::keyClick(grid, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        ASSERT_TRUE(editor != grid && grid->isAncestorOf(editor));
        QTest::keyClicks(editor, QStringLiteral("12"));
        press(Qt::Key_Tab, forward ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(tabs->currentIndex(), forward ? 2 : 0);
        EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("12"));
        EXPECT_EQ(edits, QStringList{QStringLiteral("1,1")});
        EXPECT_FALSE(QApplication::focusWidget() != nullptr && grid->isAncestorOf(QApplication::focusWidget()))
            << "no next cell's editor";
    }
}

namespace {

// How the message box a check shows is answered: by the tests' scripted box
// (MsgBox::setHandler), or by a click on the OK of the real MessageDialog once it is up. The
// two leave the focus by different paths: the real box takes the activation away and gives
// it back when it closes.
enum class Answer { Scripted, RealBox };

// Clicks the first button of every real message box that comes up while it lives.
class RealBoxClicker {
public:
    RealBoxClicker() {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<MessageDialog*>(QApplication::activeModalWidget());
            if (box != nullptr && box->isVisible() && box->button(0) != nullptr && box->button(0)->isVisible())
                QTest::mouseClick(box->button(0), Qt::LeftButton);
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
};

// A tab control of three pages: the control under test on the middle page, a box on each
// of the others, a box after the tab control; the boxes' arrivals and leavings are logged.
struct PagedWindow {
    QWidget window;
    QTabWidget* tabs = nullptr;
    VbTextBox* first = nullptr;
    VbTextBox* last = nullptr;
    VbTextBox* after = nullptr;
    QStringList log;

    PagedWindow(bool vbTabs, QWidget* control) {
        window.setObjectName(QStringLiteral("fDBDel"));
        auto* v = new QVBoxLayout(&window);
        tabs = vbTabs ? new VbTabWidget(QStringLiteral("SSTab1"), &window) : new QTabWidget(&window);
        first = new VbTextBox(QStringLiteral("txtFirst"), nullptr);
        last = new VbTextBox(QStringLiteral("txtLast"), nullptr);
        after = new VbTextBox(QStringLiteral("txtAfter"), &window);
        const auto page = [](QWidget* w) {
            auto* p = new QWidget;
            (new QVBoxLayout(p))->addWidget(w);
            return p;
        };
        tabs->addTab(page(first), QStringLiteral("物件情報"));
        tabs->addTab(page(control), QStringLiteral("顧客情報"));
        tabs->addTab(page(last), QStringLiteral("その他"));
        tabs->setCurrentIndex(1);
        v->addWidget(tabs);
        v->addWidget(after);
        for (VbTextBox* b : {first, last, after})
            follow(b);
        window.resize(480, 360);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    template <class Control>
    void follow(Control* b) {
        QObject::connect(b, &Control::GotFocus, &window, [this, b] { log << b->objectName() + QStringLiteral(" in"); });
        QObject::connect(b, &Control::LostFocus, &window, [this, b] { log << b->objectName() + QStringLiteral(" out"); });
    }
};

} // namespace

// Ctrl+Tab and Ctrl+Shift+Tab on a tab control: the control on the page is left first,
// while its page is still shown. A check that refuses (a box's Validate, a grid cell's
// ValidateEdit) keeps the page and the focus in the control, which heard no leaving; else
// the control hears its leaving, the page turns and the focus goes into the new page. The
// control after the tab control hears nothing (Qt hid the page first: the control heard of
// its leaving hidden, the page turned whatever it answered, and the focus went through the
// control after the tab control or onto the tab strip). A plain table's cell editor ends
// its edit and the key turns the page too, as the grid's editor does.
TEST(TabTest, CtrlTabLeavesThePagesControlFirstAndARefusalKeepsThePage) {
    enum class Kind { Box, Year, GridCell, TableCell };
    const struct {
        const char* name;
        Kind kind;
        bool refuses;
        Answer answer;
        bool vbTabs;
        bool back;  // Ctrl+Shift+Tab
    } cases[] = {
        {"a box refusing, scripted box, Ctrl+Tab", Kind::Box, true, Answer::Scripted, false, false},
        {"a box refusing, scripted box, Ctrl+Shift+Tab", Kind::Box, true, Answer::Scripted, false, true},
        {"a box refusing, real box, Ctrl+Tab", Kind::Box, true, Answer::RealBox, false, false},
        {"a box refusing, real box, VbTabWidget", Kind::Box, true, Answer::RealBox, true, false},
        {"a box refusing, scripted box, VbTabWidget, Ctrl+Shift+Tab", Kind::Box, true, Answer::Scripted, true, true},
        {"a box accepting, Ctrl+Tab", Kind::Box, false, Answer::Scripted, false, false},
        {"a box accepting, VbTabWidget, Ctrl+Shift+Tab", Kind::Box, false, Answer::Scripted, true, true},
        {"an editable year combo refusing, scripted box, Ctrl+Tab", Kind::Year, true, Answer::Scripted, false, false},
        {"an editable year combo refusing, real box, Ctrl+Shift+Tab", Kind::Year, true, Answer::RealBox, false, true},
        {"an editable year combo accepting, Ctrl+Tab", Kind::Year, false, Answer::Scripted, false, false},
        {"a grid cell refusing, scripted box, Ctrl+Tab", Kind::GridCell, true, Answer::Scripted, false, false},
        {"a grid cell refusing, real box, Ctrl+Shift+Tab", Kind::GridCell, true, Answer::RealBox, false, true},
        {"a grid cell accepting, Ctrl+Tab", Kind::GridCell, false, Answer::Scripted, false, false},
        {"a plain table's cell editor, Ctrl+Tab", Kind::TableCell, false, Answer::Scripted, false, false},
        {"a plain table's cell editor, Ctrl+Shift+Tab", Kind::TableCell, false, Answer::Scripted, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int boxes = 0;
        if (c.answer == Answer::Scripted)
            MsgBox::setHandler([&boxes](const MsgBox::Request&) {
                ++boxes;
                return int(MsgBox::vbOK);
            });
        std::unique_ptr<RealBoxClicker> clicker(c.answer == Answer::RealBox ? new RealBoxClicker : nullptr);
        const auto check = [&boxes, real = c.answer == Answer::RealBox] {
            MsgBox::show(QStringLiteral("日を入力してください"), MsgBox::vbOKOnly, QStringLiteral("データ削除"));
            if (real)
                ++boxes;
        };
        bool refusing = c.refuses;
        QWidget* control = nullptr;
        VbTextBox* box = nullptr;
        VbComboBox* year = nullptr;
        FlexGrid* grid = nullptr;
        QTableWidget* table = nullptr;
        const QString typed = c.kind == Kind::Box    ? QStringLiteral("5/1")
                              : c.kind == Kind::Year ? QStringLiteral("19")
                              : c.refuses            ? QStringLiteral("12345678901")
                                                  : QStringLiteral("1234");
        if (c.kind == Kind::Box) {
            control = box = new VbTextBox(QStringLiteral("txtDate"), nullptr);
            QObject::connect(box, &VbTextBox::Validate, [&refusing, &check](bool& cancel) {
                if (refusing) {
                    check();
                    cancel = true;
                }
            });
        } else if (c.kind == Kind::Year) {
            control = year = new VbComboBox(QStringLiteral("cobBirthY(0)"), nullptr, true);
            year->addItems({QStringLiteral("1980"), QStringLiteral("1990")});
            year->setEditText(QString());
            QObject::connect(year, &VbComboBox::Validate, [&refusing, &check](bool& cancel) {
                if (refusing) {
                    check();
                    cancel = true;
                }
            });
        } else if (c.kind == Kind::GridCell) {
            control = grid = new FlexGrid(QStringLiteral("VSCommentsGrid"));
            grid->setCols(3);
            grid->setRows(3);
            grid->setEditable(1);
            grid->setRow(1);
            grid->setCol(2);
            QObject::connect(grid, &FlexGrid::ValidateEdit, [grid, &check](int row, int col, const QString& text, bool& cancel) {
                if (text.size() > 10) {
                    check();
                    cancel = true;
                    grid->EditAgain(row, col, text);  // the cell opens again for the user to shorten
                }
            });
        } else {
            control = table = ::table<QTableWidget>(nullptr);
            table->setEditTriggers(QAbstractItemView::AllEditTriggers);
        }
        PagedWindow w(c.vbTabs, control);
        if (box != nullptr)
            w.follow(box);
        if (year != nullptr)
            w.follow(year);
        control->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        if (c.kind == Kind::GridCell || c.kind == Kind::TableCell) {
            QTest::keyClick(control, Qt::Key_F2);
            ASSERT_TRUE(control->isAncestorOf(QApplication::focusWidget()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        }
        QTest::keyClicks(QApplication::focusWidget(), typed);
        w.log.clear();
        QTest::keyClick(QApplication::focusWidget(), c.back ? Qt::Key_Backtab : Qt::Key_Tab,
                        c.back ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
        if (c.refuses) {
            EXPECT_TRUE(QTest::qWaitFor([&boxes] { return boxes == 1; })) << boxes << " boxes";
            const auto inControl = [control] {
                QWidget* f = QApplication::focusWidget();
                return f == control || (f != nullptr && control->isAncestorOf(f));
            };
            EXPECT_TRUE(QTest::qWaitFor(inControl)) << "the focus stays in the control";
            EXPECT_EQ(w.tabs->currentIndex(), 1) << "the page stays";
            if (grid != nullptr) {
                EXPECT_TRUE(QTest::qWaitFor([] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr; }))
                    << "the cell opened again";
                if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
                    EXPECT_EQ(editor->text(), typed);
                EXPECT_TRUE(grid->TextMatrix(1, 2).isEmpty());
            } else {
                EXPECT_EQ(box != nullptr ? box->text() : year->currentText(), typed);
            }
            EXPECT_EQ(w.log, QStringList()) << w.log.join(u',').toStdString();
            // The control never left: leaving it now, the text corrected, is its one leaving.
            refusing = false;
            w.after->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            if (grid == nullptr)
                EXPECT_EQ(w.log, QStringList({control->objectName() + QStringLiteral(" out"), QStringLiteral("txtAfter in")}));
        } else {
            VbTextBox* arrived = c.back ? w.first : w.last;
            EXPECT_TRUE(QTest::qWaitFor([arrived] { return QApplication::focusWidget() == arrived; }))
                << "the focus goes into the new page";
            EXPECT_EQ(w.tabs->currentIndex(), c.back ? 0 : 2);
            EXPECT_EQ(boxes, 0);
            QStringList expected;
            if (box != nullptr || year != nullptr)
                expected << control->objectName() + QStringLiteral(" out");
            expected << arrived->objectName() + QStringLiteral(" in");
            EXPECT_EQ(w.log, expected) << w.log.join(u',').toStdString();
            if (grid != nullptr)
                EXPECT_EQ(grid->TextMatrix(1, 2), typed);
            if (table != nullptr) {
                EXPECT_EQ(table->item(1, 0)->text(), typed);
                EXPECT_EQ(table->currentRow(), 1);
                EXPECT_EQ(table->currentColumn(), 0);
            }
        }
        MsgBox::setHandler({});
    }
}

// A grid cell refused as a click on a tab leaves it: the box comes, the page stays and the cell
// opens again with the typed text. A page turned by code while the cell is open leaves it
// hidden: the cell opens no editor out of sight, so the keys typed next go into no cell.
TEST(TabTest, ARefusedCellOfAGridKeepsItsPageAndOpensNoEditorOutOfSight) {
    for (const bool byCode : {false, true}) {
        SCOPED_TRACE(byCode ? "the page turned by code" : "a click on another tab");
        int boxes = 0;
        MsgBox::setHandler([&boxes](const MsgBox::Request&) {
            ++boxes;
            return int(MsgBox::vbOK);
        });
        auto* grid = new FlexGrid(QStringLiteral("VSCommentsGrid"));
        grid->setCols(3);
        grid->setRows(3);
        grid->setEditable(1);
        grid->setRow(1);
        grid->setCol(2);
        QObject::connect(grid, &FlexGrid::ValidateEdit, [grid](int row, int col, const QString& text, bool& cancel) {
            if (text.size() > 10) {
                MsgBox::show(QStringLiteral("10文字以上入力はできません。"), MsgBox::vbOKOnly, QStringLiteral("入力文字数エラー"));
                cancel = true;
                grid->EditAgain(row, col, text);
            }
        });
        PagedWindow w(false, grid);
        grid->setFocus(Qt::TabFocusReason);
        QTest::keyClick(grid, Qt::Key_F2);
        ASSERT_TRUE(grid->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12345678901"));
        QTabBar* bar = w.tabs->tabBar();
        if (byCode)
            w.tabs->setCurrentIndex(2);
        else
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
        EXPECT_TRUE(QTest::qWaitFor([&boxes] { return boxes == 1; }));
        if (!byCode) {
            EXPECT_TRUE(QTest::qWaitFor([] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr; }))
                << "the cell opened again";
            EXPECT_EQ(w.tabs->currentIndex(), 1) << "the page stays";
            if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
                EXPECT_TRUE(grid->isAncestorOf(editor));
                EXPECT_EQ(editor->text(), QStringLiteral("12345678901"));
            }
            EXPECT_TRUE(grid->TextMatrix(1, 2).isEmpty());
            MsgBox::setHandler({});
            continue;
        }
        EXPECT_EQ(w.tabs->currentIndex(), 2);
        // The cell's opening again would come a turn later.
        bool turned = false;
        QTimer::singleShot(0, [&turned] { turned = true; });
        EXPECT_TRUE(QTest::qWaitFor([&turned] { return turned; }));
        QWidget* focus = QApplication::focusWidget();
        EXPECT_FALSE(focus != nullptr && grid->isAncestorOf(focus)) << "no focus in the hidden grid";
        if (focus != nullptr)
            QTest::keyClicks(focus, QStringLiteral("x"));
        EXPECT_TRUE(grid->TextMatrix(1, 2).isEmpty());
        MsgBox::setHandler({});
    }
}

// An option group where the window's order names only some of its options (the others stand
// behind the last ordered control): its one stop is at the place of its option the order
// names first, whichever option is chosen, and Tab leaves the group from there.
TEST(TabTest, AnOptionGroupUnderAnOrderNamingSomeOptionsStopsAtItsPlace) {
    const struct {
        const char* name;
        QStringList ordered;  // the options the order names, between ChkNowrap and ChkLink
        int chosen;
    } cases[] = {
        {"the first named, the second chosen", {QStringLiteral("OpTokusen(0)")}, 1},
        {"the first named, the first chosen", {QStringLiteral("OpTokusen(0)")}, 0},
        {"the first two named, the third chosen", {QStringLiteral("OpTokusen(0)"), QStringLiteral("OpTokusen(1)")}, 2},
        {"every option named, the third chosen",
         {QStringLiteral("OpTokusen(0)"), QStringLiteral("OpTokusen(1)"), QStringLiteral("OpTokusen(2)")}, 2},
    };
    for (const auto& c : cases) {
        for (const bool chosenLater : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (chosenLater ? ", chosen after the show" : ""));
            QWidget window;
            window.setObjectName(QStringLiteral("fHpColor"));
            auto* v = new QVBoxLayout(&window);
            auto* nowrap = new QCheckBox(QStringLiteral("折り返さない"), &window);
            nowrap->setObjectName(QStringLiteral("ChkNowrap"));
            v->addWidget(nowrap);
            auto* frame = new QGroupBox(QStringLiteral("特選表示位置"), &window);
            frame->setObjectName(QStringLiteral("frmTokusen"));
            auto* fv = new QVBoxLayout(frame);
            QList<QRadioButton*> options;
            for (int i = 0; i < 3; ++i) {
                auto* r = new QRadioButton(QStringLiteral("位置%1").arg(i), frame);
                r->setObjectName(QStringLiteral("OpTokusen(%1)").arg(i));
                fv->addWidget(r);
                options << r;
            }
            v->addWidget(frame);
            auto* link = new QCheckBox(QStringLiteral("リンク"), &window);
            link->setObjectName(QStringLiteral("ChkLink"));
            v->addWidget(link);
            auto* comment = new QLineEdit(&window);
            comment->setObjectName(QStringLiteral("txtLinkComents(1)"));
            v->addWidget(comment);
            if (!chosenLater)
                options[c.chosen]->setChecked(true);
            cTabOrder order;
            order.setTargetForm(&window);
            order.SetOrderByName(QStringList{QStringLiteral("ChkNowrap")} + c.ordered
                                 + QStringList{QStringLiteral("ChkLink"), QStringLiteral("txtLinkComents(1)")});
            window.show();
            window.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
            if (chosenLater)
                options[c.chosen]->setChecked(true);
            nowrap->setFocus(Qt::TabFocusReason);
            press(Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), options[c.chosen]);
            press(Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), link);
            press(Qt::Key_Tab, Qt::ShiftModifier);
            EXPECT_EQ(QApplication::focusWidget(), options[c.chosen]);
            press(Qt::Key_Tab, Qt::ShiftModifier);
            EXPECT_EQ(QApplication::focusWidget(), nowrap);
            // From the last control Tab goes round to the first, not onto the group.
            comment->setFocus(Qt::TabFocusReason);
            press(Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), nowrap);
            // The arrows still walk the options in their order.
            options[c.chosen]->setFocus(Qt::TabFocusReason);
            press(Qt::Key_Down);
            EXPECT_EQ(QApplication::focusWidget(), options[(c.chosen + 1) % 3]);
        }
    }
}

// An option group whose options the window's order names with other controls between them
// (the photo settings' resize and save options): the one stop stands at the chosen option's
// own place, so Tab reaches the controls before it first.
TEST(TabTest, AnOptionGroupWithControlsBetweenItsOptionsStopsAtTheChosenOnesPlace) {
    const struct {
        const char* name;
        QStringList order;  // after txtBefore, before txtAfter
        int chosen;         // which of opt(0..2) is on
        QStringList walk;   // Tab from txtBefore to txtAfter
    } cases[] = {
        {"a check box between, the second chosen",
         {QStringLiteral("opt(0)"), QStringLiteral("chkBetween"), QStringLiteral("opt(1)")}, 1,
         {QStringLiteral("chkBetween"), QStringLiteral("opt(1)")}},
        {"a check box between, the first chosen",
         {QStringLiteral("opt(0)"), QStringLiteral("chkBetween"), QStringLiteral("opt(1)")}, 0,
         {QStringLiteral("opt(0)"), QStringLiteral("chkBetween")}},
        {"a combo and two boxes between, the third chosen",
         {QStringLiteral("opt(0)"), QStringLiteral("cobBetween"), QStringLiteral("opt(1)"), QStringLiteral("txtWidth"),
          QStringLiteral("txtHeight"), QStringLiteral("opt(2)")},
         2, {QStringLiteral("cobBetween"), QStringLiteral("txtWidth"), QStringLiteral("txtHeight"), QStringLiteral("opt(2)")}},
        {"a combo between, the second chosen, the third left out",
         {QStringLiteral("opt(0)"), QStringLiteral("cobBetween"), QStringLiteral("opt(1)")}, 1,
         {QStringLiteral("cobBetween"), QStringLiteral("opt(1)")}},
        {"a combo between, the third chosen and left out",
         {QStringLiteral("opt(0)"), QStringLiteral("cobBetween"), QStringLiteral("opt(1)")}, 2,
         {QStringLiteral("opt(2)"), QStringLiteral("cobBetween")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.setObjectName(QStringLiteral("fSettings"));
        auto* v = new QVBoxLayout(&window);
        auto add = [&](QWidget* w, const char* name) {
            w->setObjectName(QString::fromLatin1(name));
            v->addWidget(w);
            return w;
        };
        add(new QLineEdit, "txtBefore");
        auto* frame = new QGroupBox(QStringLiteral("画像リサイズ"), &window);
        v->addWidget(frame);
        auto* fv = new QVBoxLayout(frame);
        QList<QRadioButton*> options;
        for (int i = 0; i < 3; ++i) {
            options << new QRadioButton(QStringLiteral("方法%1").arg(i), frame);
            options.back()->setObjectName(QStringLiteral("opt(%1)").arg(i));
            fv->addWidget(options.back());
        }
        fv->addWidget(new QCheckBox(QStringLiteral("縮小のみ"), frame));
        fv->itemAt(fv->count() - 1)->widget()->setObjectName(QStringLiteral("chkBetween"));
        auto* combo = new VbComboBox(frame);
        combo->setObjectName(QStringLiteral("cobBetween"));
        fv->addWidget(combo);
        for (const char* name : {"txtWidth", "txtHeight"}) {
            auto* box = new QLineEdit(frame);
            box->setObjectName(QString::fromLatin1(name));
            fv->addWidget(box);
        }
        QWidget* after = add(new QLineEdit, "txtAfter");
        options[c.chosen]->setChecked(true);
        cTabOrder order;
        order.setTargetForm(&window);
        order.SetOrderByName(QStringList{QStringLiteral("txtBefore")} + c.order + QStringList{QStringLiteral("txtAfter")});
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        window.findChild<QWidget*>(QStringLiteral("txtBefore"))->setFocus(Qt::TabFocusReason);
        QStringList forward;
        for (qsizetype i = 0; i < c.walk.size(); ++i) {
            press(Qt::Key_Tab);
            forward << QApplication::focusWidget()->objectName();
        }
        EXPECT_EQ(forward, c.walk);
        press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), after);
        QStringList back;
        for (qsizetype i = 0; i < c.walk.size(); ++i) {
            press(Qt::Key_Tab, Qt::ShiftModifier);
            back.prepend(QApplication::focusWidget()->objectName());
        }
        EXPECT_EQ(back, c.walk);
    }
}
