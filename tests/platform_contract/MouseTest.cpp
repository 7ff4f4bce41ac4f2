// The mouse input other than a click on one spot and the wheel, on each class of control in a
// real shown window: a press released elsewhere, a press elsewhere released on the control, the
// right and the middle button, a drag, and a press on a disabled control or in a disabled
// window. A Click is a left press and a left release inside the same control (for a list or a
// grid, the same item); the other buttons raise what the class reports of a press or release
// (MouseDown, MouseUp) and never a Click; a disabled control, or one of a disabled window,
// hears nothing and takes no focus.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "platform/controls/FormattedDateEdit.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
#include "ui/ChoiceView.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/GridViews.h"
#include "support/WindowManagerRun.h"

#include "ControlStage.h"

namespace {

std::string joined(const QStringList& l) { return l.join(u" / ").toStdString(); }

// Where the mouse meets a control: the widget that takes its input (a scroll area's
// viewport), a spot on it, and a second spot near the first (on the same item).
struct Spot {
    QWidget* target;
    QPoint at;
    QPoint near;
};

struct Kind {
    const char* name;
    // Builds the control into the window; its events go into the log as raised.
    std::function<QWidget*(QWidget* window, QStringList& log)> make;
    std::function<Spot(QWidget* control)> spot;
    bool clicks;       // the class raises Click
    bool reportsDown;  // "down<button>" for every press (MouseDown)
    bool reportsUp;    // "up<button>" for every release (MouseUp)
    bool takesFocus;   // a press of the mouse gives it the focus
    bool leftOpens = false;  // a left press opens its list (a combo): left gestures are the Clicks test's
};

Spot centre(QWidget* c) { return {c, c->rect().center(), c->rect().center() + QPoint(3, 0)}; }

const std::vector<Kind>& kinds() {
    static const std::vector<Kind> list = {
        {"QPushButton",
         [](QWidget* w, QStringList& log) {
             auto* b = new QPushButton(QStringLiteral("実行"), w);
             QObject::connect(b, &QPushButton::clicked, [&log] { log << QStringLiteral("Click"); });
             return b;
         },
         centre, true, false, false, true},
        {"QToolButton",
         [](QWidget* w, QStringList& log) {
             auto* b = new QToolButton(w);
             b->setText(QStringLiteral("検索"));
             b->setMinimumSize(60, 24);
             QObject::connect(b, &QToolButton::clicked, [&log] { log << QStringLiteral("Click"); });
             return b;
         },
         centre, true, false, false, true},  // a tool button standing for a command button
        {"VbCheckBox",
         [](QWidget* w, QStringList& log) {
             auto* b = new VbCheckBox(QStringLiteral("chkOnly"), QStringLiteral("登録済のみ"), w);
             QObject::connect(b, &VbCheckBox::Click, [&log] { log << QStringLiteral("Click"); });
             return b;
         },
         [](QWidget* c) { return Spot{c, QPoint(8, c->height() / 2), QPoint(12, c->height() / 2)}; }, true, false, false,
         true},
        {"QRadioButton",
         [](QWidget* w, QStringList& log) {
             auto* b = new QRadioButton(QStringLiteral("売買"), w);
             QObject::connect(b, &QRadioButton::clicked, [&log] { log << QStringLiteral("Click"); });
             return b;
         },
         [](QWidget* c) { return Spot{c, QPoint(8, c->height() / 2), QPoint(12, c->height() / 2)}; }, true, false, false,
         true},
        {"VbTextBox",
         [](QWidget* w, QStringList& log) {
             auto* b = new VbTextBox(QStringLiteral("txtName"), w);
             b->setText(QStringLiteral("山田太郎"));
             QObject::connect(b, &VbTextBox::Click, [&log] { log << QStringLiteral("Click"); });
             return b;
         },
         centre, true, false, false, true},
        {"VbTextArea",
         [](QWidget* w, QStringList& log) {
             auto* b = new VbTextArea(QStringLiteral("txtMemo"), w);
             b->setText(QStringLiteral("一行目\r\n二行目"));
             QObject::connect(b, &VbTextArea::MouseUp,
                              [&log](int button, int) { log << QStringLiteral("up%1").arg(button); });
             return b;
         },
         [](QWidget* c) { return centre(static_cast<VbTextArea*>(c)->viewport()); }, false, false, true, true},
        {"VbComboBox",
         [](QWidget* w, QStringList& log) {
             auto* b = new VbComboBox(QStringLiteral("cmbKind"), w);
             b->addItem(QStringLiteral("賃貸"));
             b->addItem(QStringLiteral("売買"));
             QObject::connect(b, &VbComboBox::Click, [&log] { log << QStringLiteral("Click"); });
             QObject::connect(b, &VbComboBox::DropDown, [&log] { log << QStringLiteral("DropDown"); });
             return b;
         },
         centre, true, false, false, true, true},
        {"QSpinBox",
         [](QWidget* w, QStringList& log) {
             auto* b = new QSpinBox(w);
             b->setRange(0, 99);
             QObject::connect(b, &QSpinBox::valueChanged, [&log] { log << QStringLiteral("Change"); });
             return b;
         },
         [](QWidget* c) { return Spot{c, QPoint(10, c->height() / 2), QPoint(14, c->height() / 2)}; }, false, false, false,
         true},
        {"FormattedDateEdit",
         [](QWidget* w, QStringList& log) {
             auto* b = new FormattedDateEdit(w);
             b->setDate(QDate(2026, 6, 14));
             QObject::connect(b, &QDateEdit::dateChanged, [&log] { log << QStringLiteral("Change"); });
             return b;
         },
         centre, false, false, false, true, true},
        {"GridList",
         [](QWidget* w, QStringList& log) {
             auto* l = new GridList(w);
             l->addItems({QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")});
             l->setMinimumHeight(90);
             QObject::connect(l, &QListWidget::itemClicked, [&log] { log << QStringLiteral("Click"); });
             return l;
         },
         [](QWidget* c) {
             auto* l = static_cast<QListWidget*>(c);
             const QRect r = l->visualItemRect(l->item(1));
             return Spot{l->viewport(), r.center(), r.center() + QPoint(4, 0)};
         },
         true, false, false, true},
        {"FlexGrid",
         [](QWidget* w, QStringList& log) {
             auto* g = new FlexGrid(QStringLiteral("VSFlexGrid1"), w);
             g->setRows(4);
             g->setCols(3);
             for (int c = 1; c < 3; ++c) {
                 g->setColWidth(c, 100 * TwipsPerPixel);
                 for (int r = 1; r < 4; ++r)
                     g->setTextMatrix(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
             }
             g->setMinimumHeight(120);
             QObject::connect(g, &FlexGrid::BeforeMouseDown,
                              [&log](int button, int, int, int, bool&) { log << QStringLiteral("down%1").arg(button); });
             QObject::connect(g, &FlexGrid::MouseUp,
                              [&log](int button, int, int, int) { log << QStringLiteral("up%1").arg(button); });
             QObject::connect(g, &FlexGrid::Click, [&log] { log << QStringLiteral("Click"); });
             return g;
         },
         [](QWidget* c) {
             auto* g = static_cast<FlexGrid*>(c);
             const QRect r = g->visualRect(g->model()->index(1, 1));
             return Spot{g->viewport(), r.center(), r.center() + QPoint(4, 0)};
         },
         true, true, true, true},
    };
    return list;
}

// A press, moves with the button held through the points, and a release at the last one.
void drag(QWidget* target, QPoint from, const QList<QPoint>& through) {
    QTest::mousePress(target, Qt::LeftButton, {}, from);
    for (const QPoint& p : through)
        QTest::mouseMove(target, p);
    QTest::mouseRelease(target, Qt::LeftButton, {}, through.constLast());
}

struct Gesture {
    const char* name;
    std::function<void(const Spot& s, ControlStage& stage)> perform;
    int button;             // 1 left, 2 right, 4 middle
    bool reaches;           // the press and the release reach the control
    bool isClick;           // a Click of a class that raises one
    bool focuses;           // the control has the focus afterwards (one that takes it)
    bool left = true;       // made with the left button
};

const std::vector<Gesture>& gestures() {
    static const std::vector<Gesture> list = {
        {"a left press and release on one spot",
         [](const Spot& s, ControlStage&) { QTest::mouseClick(s.target, Qt::LeftButton, {}, s.at); }, 1, true, true, true},
        {"a left press on it released outside it",
         [](const Spot& s, ControlStage&) {
             QTest::mousePress(s.target, Qt::LeftButton, {}, s.at);
             QTest::mouseRelease(s.target, Qt::LeftButton, {}, QPoint(s.target->width() + 40, s.at.y()));
         },
         1, true, false, true},
        {"a left press elsewhere released over it",
         [](const Spot& s, ControlStage& stage) {
             // The press grabs the mouse for the label: its release comes there, over the control.
             QWidget* other = stage.elsewhere;
             QTest::mousePress(other, Qt::LeftButton, {}, other->rect().center());
             QTest::mouseRelease(other, Qt::LeftButton, {}, other->mapFromGlobal(s.target->mapToGlobal(s.at)));
         },
         1, false, false, false},
        {"a right press and release",
         [](const Spot& s, ControlStage&) { QTest::mouseClick(s.target, Qt::RightButton, {}, s.at); }, 2, true, false, true,
         false},
        {"a middle press and release",
         [](const Spot& s, ControlStage&) { QTest::mouseClick(s.target, Qt::MiddleButton, {}, s.at); }, 4, true, false, true,
         false},
        {"a left drag inside it",
         [](const Spot& s, ControlStage&) { drag(s.target, s.at, {s.at + QPoint(1, 0), s.near}); }, 1, true, true, true},
        {"a left drag out of it and back, released on the pressed spot",
         [](const Spot& s, ControlStage&) {
             drag(s.target, s.at, {QPoint(s.target->width() + 40, s.at.y()), QPoint(s.at.x(), -30), s.at});
         },
         1, true, true, true},
        {"a left drag out of it, released outside",
         [](const Spot& s, ControlStage&) { drag(s.target, s.at, {s.near, QPoint(s.at.x(), s.target->height() + 40)}); }, 1,
         true, false, true},
        {"a left press and release on it while it is disabled",
         [](const Spot& s, ControlStage& stage) {
             stage.control->setEnabled(false);
             QTest::mouseClick(s.target, Qt::LeftButton, {}, s.at);
             QTest::mouseClick(s.target, Qt::RightButton, {}, s.at);
             stage.control->setEnabled(true);
         },
         1, false, false, false},
        {"a left press and release on it while its window is disabled",
         [](const Spot& s, ControlStage& stage) {
             stage.window.setEnabled(false);
             QTest::mouseClick(s.target, Qt::LeftButton, {}, s.at);
             QTest::mouseClick(s.target, Qt::RightButton, {}, s.at);
             stage.window.setEnabled(true);
         },
         1, false, false, false},
    };
    return list;
}

TEST(MouseTest, OnlyALeftPressAndReleaseOnOneSpotIsAClickAndTheOtherButtonsReportThemselves) {
    for (const Kind& kind : kinds()) {
        for (const Gesture& g : gestures()) {
            if (kind.leftOpens && g.left && g.reaches)
                continue;
            SCOPED_TRACE(std::string(kind.name) + ": " + g.name);
            ControlStage stage(kind.make);
            const Spot spot = kind.spot(stage.control);
            g.perform(spot, stage);
            QApplication::processEvents();
            QStringList expected;
            if (g.reaches && kind.reportsDown)
                expected << QStringLiteral("down%1").arg(g.button);
            if (g.reaches && kind.reportsUp)
                expected << QStringLiteral("up%1").arg(g.button);
            if (g.isClick && kind.clicks)
                expected << QStringLiteral("Click");
            EXPECT_EQ(joined(stage.log), joined(expected));
            QWidget* focus = QApplication::focusWidget();
            const bool focused = focus != nullptr && (focus == stage.control || stage.control->isAncestorOf(focus));
            EXPECT_EQ(focused, g.focuses && kind.takesFocus);
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
        }
    }
}

// The window system of the office's desktop keeps a selection that Qt's text boxes paste on
// a middle click, past KeyPress and the byte limit: a middle click in any box changes nothing.
TEST(MouseTest, UnderAWindowManagerAMiddleClickPastesNothingIntoABox) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    ASSERT_TRUE(QGuiApplication::clipboard()->supportsSelection());
    QGuiApplication::clipboard()->setText(QStringLiteral("選択された長い文字列"), QClipboard::Selection);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new VbTextBox(QStringLiteral("txtName"), &window);
    box->setMaxByteLength(4);
    box->setText(QStringLiteral("山"));
    auto* memo = new VbTextArea(QStringLiteral("txtMemo"), &window);
    memo->setMaxByteLength(4);
    memo->setText(QStringLiteral("川"));
    auto* plainLine = new QLineEdit(QStringLiteral("海"), &window);
    auto* plainText = new QPlainTextEdit(QStringLiteral("空"), &window);
    auto* richText = new QTextEdit(QStringLiteral("森"), &window);
    for (QWidget* w : std::initializer_list<QWidget*>{box, memo, plainLine, plainText, richText})
        layout->addWidget(w);
    QStringList typed;
    QObject::connect(box, &VbTextBox::KeyPress, [&typed](int& k) { typed << QString(QChar(k)); });
    QObject::connect(memo, &VbTextArea::KeyPress, [&typed](int& k) { typed << QString(QChar(k)); });
    window.setGeometry(100, 100, 400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 10000) && WindowManagerRun::waitUntilFramed(&window));
    for (QWidget* target : std::initializer_list<QWidget*>{box, memo->viewport(), plainLine, plainText->viewport(),
                                                           richText->viewport()}) {
        QTest::mouseClick(target, Qt::MiddleButton, {}, target->rect().center());
        QApplication::processEvents();
    }
    EXPECT_EQ(box->text().toStdString(), "山");
    EXPECT_EQ(memo->text().toStdString(), "川");
    EXPECT_EQ(plainLine->text().toStdString(), "海");
    EXPECT_EQ(plainText->toPlainText().toStdString(), "空");
    EXPECT_EQ(richText->toPlainText().toStdString(), "森");
    EXPECT_TRUE(typed.isEmpty()) << joined(typed);
}

// A right or a middle press on a table or a grid makes the cell under the pointer the current
// one, as a left press does (the grid's owner may cancel it in BeforeMouseDown); on a list or a
// tree it moves nothing and chooses nothing, while its release still reaches the window (the
// window's menu acts on the item the list has). A left drag in a plain view makes the row
// released on current. None of them is a Click.
TEST(MouseTest, AnotherButtonsPressMovesATablesCurrentRowButNotAListsOrATrees) {
    const struct {
        const char* name;
        std::function<QAbstractItemView*(QWidget*)> make;
        std::function<int(QAbstractItemView*)> current;  // the current row, counted from 0
        bool keepsItem;                                  // another button's press keeps the current item
    } views[] = {
        {"GridList",
         [](QWidget* w) {
             auto* l = new GridList(w);
             l->addItems({QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")});
             l->setCurrentRow(0);
             return l;
         },
         [](QAbstractItemView* v) { return static_cast<QListWidget*>(v)->currentRow(); }, true},
        {"ChoiceList",
         [](QWidget* w) {
             auto* l = new ChoiceList(w);
             l->addItems({QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")});
             l->setCurrentRow(0);
             return l;
         },
         [](QAbstractItemView* v) { return static_cast<QListWidget*>(v)->currentRow(); }, true},
        {"QTreeWidget",
         [](QWidget* w) {
             auto* t = new QTreeWidget(w);
             for (const char* text : {"一", "二", "三"})
                 t->addTopLevelItem(new QTreeWidgetItem(QStringList{QString::fromUtf8(text)}));
             t->setCurrentItem(t->topLevelItem(0));
             return t;
         },
         [](QAbstractItemView* v) { return v->currentIndex().row(); }, true},
        {"ChoiceTree",
         [](QWidget* w) {
             auto* t = new ChoiceTree(w);
             for (const char* text : {"一", "二", "三"})
                 t->addTopLevelItem(new QTreeWidgetItem(QStringList{QString::fromUtf8(text)}));
             t->setCurrentItem(t->topLevelItem(0));
             return t;
         },
         [](QAbstractItemView* v) { return v->currentIndex().row(); }, true},
        {"GridTable",
         [](QWidget* w) {
             auto* t = new GridTable(3, 2, w);
             for (int r = 0; r < 3; ++r)
                 t->setItem(r, 0, new QTableWidgetItem(QString::number(r)));
             t->setCurrentCell(0, 0);
             return t;
         },
         [](QAbstractItemView* v) { return v->currentIndex().row(); }, false},
        {"FlexGrid",
         [](QWidget* w) {
             auto* g = new FlexGrid(QStringLiteral("VSFlexGrid1"), w);
             g->setRows(4);
             g->setCols(3);
             for (int r = 1; r < 4; ++r)
                 g->setTextMatrix(r, 1, QString::number(r));
             return g;
         },
         [](QAbstractItemView* v) { return static_cast<FlexGrid*>(v)->Row() - 1; }, false},
    };
    // Counts the releases of one button that reach a filter of the window on the view.
    struct ReleaseCount : QObject {
        Qt::MouseButton button;
        int count = 0;
        explicit ReleaseCount(Qt::MouseButton b) : button(b) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == button)
                ++count;
            return false;
        }
    };
    for (const auto& v : views) {
        // A right press, a middle press, and for the plain views a left drag from the first
        // row (FlexGrid, and GridTable whose selection takes several rows, keep the current
        // row at the anchor of a drag: the anchor rows).
        for (const char* gesture : {"right", "middle", "left drag"}) {
            const bool drags = std::string(gesture) == "left drag";
            if (drags && std::string(v.name) == "FlexGrid")
                continue;
            SCOPED_TRACE(std::string(v.name) + ": " + gesture);
            QWidget window;
            auto* layout = new QVBoxLayout(&window);
            QAbstractItemView* view = v.make(&window);
            layout->addWidget(view);
            window.resize(320, 240);
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            if (auto* g = qobject_cast<FlexGrid*>(view))
                g->setRow(1);
            ASSERT_EQ(v.current(view), 0);
            int clicked = 0, chosen = 0;
            QObject::connect(view, &QAbstractItemView::clicked, [&clicked] { ++clicked; });
            if (auto* l = qobject_cast<ChoiceList*>(view))
                QObject::connect(l, &ChoiceList::itemChosen, [&chosen] { ++chosen; });
            if (auto* t = qobject_cast<ChoiceTree*>(view))
                QObject::connect(t, &ChoiceTree::nodeChosen, [&chosen] { ++chosen; });
            const Qt::MouseButton button = drags ? Qt::LeftButton
                                           : std::string(gesture) == "right" ? Qt::RightButton
                                                                             : Qt::MiddleButton;
            ReleaseCount releases(button);
            view->viewport()->installEventFilter(&releases);
            const QPoint first = view->visualRect(view->model()->index(0, 0)).center();
            const QPoint at = view->visualRect(view->model()->index(2, 0)).center();
            if (drags)
                drag(view->viewport(), first, {first + QPoint(0, 3), (first + at) / 2, at});
            else
                QTest::mouseClick(view->viewport(), button, {}, at);
            QApplication::processEvents();
            const bool kept = (v.keepsItem && !drags) || (drags && std::string(v.name) == "GridTable");
            EXPECT_EQ(v.current(view), kept ? 0 : 2);
            EXPECT_EQ(clicked, 0);
            if (qobject_cast<ChoiceList*>(view) || qobject_cast<ChoiceTree*>(view))
                EXPECT_EQ(chosen > 0, !kept);
            EXPECT_EQ(releases.count, 1);
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
        }
    }
}

// In the file chooser a press of another button chooses the file under the pointer, as
// Qt's chooser has it, so that its own menu (rename, delete) acts on that file.
TEST(MouseTest, AnotherButtonsPressInTheFileChooserChoosesTheFileUnderThePointer) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        QFile f(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const struct {
        const char* name;
        QFileDialog::ViewMode mode;
        const char* view;
        Qt::MouseButton button;
    } cases[] = {
        {"the list, a right press", QFileDialog::List, "listView", Qt::RightButton},
        {"the list, a middle press", QFileDialog::List, "listView", Qt::MiddleButton},
        {"the details, a right press", QFileDialog::Detail, "treeView", Qt::RightButton},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFileDialog chooser(nullptr, QStringLiteral("ファイルを開く"), folder.path());
        chooser.setOption(QFileDialog::DontUseNativeDialog);
        chooser.setOption(QFileDialog::ReadOnly, false);
        chooser.setViewMode(c.mode);
        chooser.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser));
        auto* view = chooser.findChild<QAbstractItemView*>(QString::fromLatin1(c.view));
        ASSERT_NE(view, nullptr);
        const auto file = [view](const QString& name) {
            const QModelIndex root = view->rootIndex();
            for (int r = 0; r < view->model()->rowCount(root); ++r)
                if (view->model()->index(r, 0, root).data().toString() == name)
                    return view->model()->index(r, 0, root);
            return QModelIndex();
        };
        ASSERT_TRUE(QTest::qWaitFor([&] { return file(QStringLiteral("c.txt")).isValid(); }));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(file(QStringLiteral("a.txt"))).center());
        ASSERT_EQ(view->currentIndex(), file(QStringLiteral("a.txt")));
        const QModelIndex b = file(QStringLiteral("b.txt"));
        QTest::mouseClick(view->viewport(), c.button, {}, view->visualRect(b).center());
        EXPECT_EQ(view->currentIndex(), b);
        EXPECT_TRUE(view->selectionModel()->isSelected(b));
        EXPECT_FALSE(view->selectionModel()->isSelected(file(QStringLiteral("a.txt"))));
    }
}

// A middle press on a slider sets no value (Qt's style jumps the thumb to the pointer), as
// on the track bars; the left button and the keys still move it.
TEST(MouseTest, AMiddlePressSetsNoSliderValue) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* slider = new QSlider(Qt::Horizontal, &window);
    slider->setRange(0, 100);
    slider->setValue(10);
    layout->addWidget(slider);
    window.resize(320, 80);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QPoint nearTheEnd(slider->width() - 8, slider->height() / 2);
    QTest::mousePress(slider, Qt::MiddleButton, {}, nearTheEnd);
    QTest::mouseMove(slider, nearTheEnd - QPoint(20, 0));
    QTest::mouseRelease(slider, Qt::MiddleButton, {}, nearTheEnd - QPoint(20, 0));
    QApplication::processEvents();
    EXPECT_EQ(slider->value(), 10);
    QTest::mouseClick(slider, Qt::LeftButton, {}, nearTheEnd);
    EXPECT_GT(slider->value(), 10);
}

} // namespace
