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
#include <QPushButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

#include "platform/controls/CheckDateEdit.h"
#include "platform/controls/FormattedDateEdit.h"
#include "platform/controls/VbTabWidget.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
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

// The arrow keys still move between the parts of a date: only Tab leaves.
TEST(TabTest, ArrowKeysStillWalkTheDateParts) {
    Order o(dateBoxes().front().make);
    o.focusControl();
    auto* edit = static_cast<QDateEdit*>(o.control);
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Right, Qt::NoModifier);
    ASSERT_TRUE(edit->hasFocus());
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_NE(edit->date(), QDate(2026, 6, 14));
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
        QList<VbTextBox*> boxes;
        for (const QString& caption : {QStringLiteral("基本"), QStringLiteral("詳細"), QStringLiteral("備考")}) {
            auto* page = new QWidget;
            auto* box = new VbTextBox(page);
            (new QVBoxLayout(page))->addWidget(box);
            boxes << box;
            tabs->addTab(page, caption);
        }
        v->addWidget(tabs);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        boxes[0]->setFocus();
        press(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(tabs->currentIndex(), 1);
        press(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(tabs->currentIndex(), 0);
        EXPECT_TRUE(boxes[0]->text().isEmpty());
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
