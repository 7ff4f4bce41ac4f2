// Clicks and double clicks on the program's controls in a shown window: a Click is a left
// press and a left release inside the control, a double click one Click then one DblClick;
// another button, a press released elsewhere or a release alone is none.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QHeaderView>
#include <QListWidget>
#include <QClipboard>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

#include "platform/controls/MouseInput.h"
#include "platform/controls/VbTextBox.h"
#include "support/ClickGestures.h"
#include "ui/grid/FlexGrid.h"

namespace {

// A shown window holding one control (and a box beside it for the focus).
struct Window {
    QWidget window;
    QWidget* control = nullptr;

    explicit Window(const std::function<QWidget*(QWidget*)>& make) {
        auto* v = new QVBoxLayout(&window);
        v->addWidget(new VbTextBox(&window));
        control = make(&window);
        v->addWidget(control);
        window.resize(360, 240);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

// What a control raises: its Click (or clicked) and its DblClick signal, where it has one.
struct Clickable {
    const char* name;
    std::function<QWidget*(QWidget*)> make;
    // Connects the counters; a control without a double click leaves dbl alone.
    std::function<void(QWidget*, int& clicks, int& dbls)> listen;
    // Clicks a double click gives (Qt's buttons and the system's take its second press too).
    int clicksOfDoubleClick = 1;
};

const std::vector<Clickable>& clickables() {
    static const std::vector<Clickable> all = {
        {"VbTextBox", [](QWidget* p) { return new VbTextBox(QStringLiteral("txtSendFrom"), p); },
         [](QWidget* w, int& c, int& d) {
             auto* box = static_cast<VbTextBox*>(w);
             QObject::connect(box, &VbTextBox::Click, [&c] { ++c; });
             QObject::connect(box, &VbTextBox::DblClick, [&d] { ++d; });
         }},
        {"QPushButton", [](QWidget* p) { return new QPushButton(QStringLiteral("登録"), p); },
         [](QWidget* w, int& c, int&) { QObject::connect(static_cast<QPushButton*>(w), &QPushButton::clicked, [&c] { ++c; }); },
         2},
        {"QCheckBox",
         [](QWidget* p) {
             // As wide as its box and caption: the rest of a row is no part of it.
             auto* c = new QCheckBox(QStringLiteral("全て"), p);
             c->setFixedWidth(c->sizeHint().width());
             return c;
         },
         [](QWidget* w, int& c, int&) { QObject::connect(static_cast<QCheckBox*>(w), &QCheckBox::clicked, [&c] { ++c; }); },
         2},
        {"QRadioButton (one Click, then the DblClick)",
         [](QWidget* p) {
             auto* r = new QRadioButton(QStringLiteral("六曜表示あり"), p);
             r->setFixedWidth(r->sizeHint().width());
             return r;
         },
         [](QWidget* w, int& c, int&) { QObject::connect(static_cast<QRadioButton*>(w), &QRadioButton::clicked, [&c] { ++c; }); }},
        {"QTabBar with ClickHook",
         [](QWidget* p) {
             auto* bar = new QTabBar(p);
             bar->addTab(QStringLiteral("配信設定"));
             bar->setExpanding(true);
             return bar;
         },
         [](QWidget* w, int& c, int&) { w->installEventFilter(new ClickHook(w, [&c](QObject*) { ++c; })); }},
    };
    return all;
}

} // namespace

// Every gesture on every control that acts on a click: how many Clicks and DblClicks it gives.
TEST(ClickTest, OnlyALeftPressAndReleaseInsideClicks) {
    for (const Clickable& kind : clickables()) {
        SCOPED_TRACE(kind.name);
        for (const ClickGesture& gesture : clickGestures()) {
            SCOPED_TRACE(gesture.name);
            Window w(kind.make);
            int clicks = 0, dbls = 0;
            kind.listen(w.control, clicks, dbls);
            gesture.perform(w.control);
            QApplication::processEvents();
            const int expected = !gesture.isClick ? 0 : gesture.isDblClick ? kind.clicksOfDoubleClick : 1;
            EXPECT_EQ(clicks, expected);
            EXPECT_EQ(dbls, gesture.isDblClick && std::string(kind.name) == "VbTextBox" ? 1 : 0);
        }
    }
}

// An option's double click is one Click, and the option's next click is a Click again,
// also where a box the DblClick opened took the double click's release.
TEST(ClickTest, AnOptionsClickAfterADoubleClickIsAClick) {
    const struct {
        const char* name;
        bool boxTakesTheRelease;
    } cases[] = {{"the release comes to the option", false}, {"a box opened by the DblClick takes the release", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Window w([](QWidget* p) {
            auto* r = new QRadioButton(QStringLiteral("六曜表示あり"), p);
            r->setFixedWidth(r->sizeHint().width());
            return r;
        });
        auto* option = static_cast<QRadioButton*>(w.control);
        int clicks = 0;
        QObject::connect(option, &QRadioButton::clicked, [&clicks] { ++clicks; });
        QDialog box(&w.window);
        box.setModal(true);
        box.resize(120, 60);
        struct OpensBox : QObject {
            QDialog* box;
            bool enabled;
            OpensBox(QDialog* b, bool on) : box(b), enabled(on) {}
            bool eventFilter(QObject*, QEvent* e) override {
                if (enabled && e->type() == QEvent::MouseButtonDblClick)
                    box->show();
                return false;
            }
        } opensBox(&box, c.boxTakesTheRelease);
        option->installEventFilter(&opensBox);
        const QPoint at = option->rect().center();
        QTest::mouseClick(option, Qt::LeftButton, {}, at);
        QTest::mouseDClick(option, Qt::LeftButton, {}, at);
        if (c.boxTakesTheRelease) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
            QTest::mouseRelease(&box, Qt::LeftButton, {}, box.rect().center());
            box.hide();
        } else {
            QTest::mouseRelease(option, Qt::LeftButton, {}, at);
        }
        EXPECT_EQ(clicks, 1) << "the double click";
        QTest::mouseClick(option, Qt::LeftButton, {}, at);
        EXPECT_EQ(clicks, 2) << "the next click";
    }
}

// The grid's DblClick is a left double click only; its Click comes once per double click.
TEST(ClickTest, AGridsDoubleClickIsTheLeftButtons) {
    const struct {
        Qt::MouseButton button;
        int clicks, dbls;
    } cases[] = {{Qt::LeftButton, 1, 1}, {Qt::RightButton, 0, 0}, {Qt::MiddleButton, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.button));
        Window w([](QWidget* p) {
            auto* g = new FlexGrid(QStringLiteral("VsMember"), p);
            g->setCols(2);
            g->setRows(4);
            for (int r = 1; r < 4; ++r)
                g->setTextMatrix(r, 1, QStringLiteral("会員%1").arg(r));
            return g;
        });
        auto* grid = static_cast<FlexGrid*>(w.control);
        QSignalSpy clicks(grid, &FlexGrid::Click);
        QSignalSpy dbls(grid, &FlexGrid::DblClick);
        const QPoint cell = grid->visualRect(grid->model()->index(0, 0)).center();
        doubleClick(grid->viewport(), c.button, cell);
        QApplication::processEvents();
        EXPECT_EQ(clicks.count(), c.clicks);
        EXPECT_EQ(dbls.count(), c.dbls);
    }
}

// Qt's own double-click signals of the lists, trees, tables and headers (and of the grid, which
// is a table) are the left button's: another button's double click is two presses. A tree
// opens or closes its node on the left double click only.
TEST(ClickTest, AViewsDoubleClickSignalsAreTheLeftButtons) {
    struct Spot {
        QWidget* target;  // the widget that takes the view's mouse input
        QPoint at;        // its second item (the header's second section)
    };
    struct View {
        const char* name;
        // Builds the view and connects its double-click signal to the counter.
        std::function<QWidget*(QWidget* parent, int& dbls)> make;
        std::function<Spot(QWidget* view)> spot;
    };
    const View views[] = {
        {"QListWidget",
         [](QWidget* p, int& d) {
             auto* l = new QListWidget(p);
             l->addItems({QStringLiteral("東京"), QStringLiteral("大阪"), QStringLiteral("名古屋")});
             QObject::connect(l, &QListWidget::itemDoubleClicked, [&d] { ++d; });
             return l;
         },
         [](QWidget* v) {
             auto* l = static_cast<QListWidget*>(v);
             return Spot{l->viewport(), l->visualItemRect(l->item(1)).center()};
         }},
        {"QTreeWidget",
         [](QWidget* p, int& d) {
             auto* t = new QTreeWidget(p);
             t->setHeaderHidden(true);
             t->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("顧客")}));
             auto* branch = new QTreeWidgetItem(QStringList{QStringLiteral("山田")});
             branch->addChild(new QTreeWidgetItem(QStringList{QStringLiteral("受信")}));
             t->addTopLevelItem(branch);
             QObject::connect(t, &QTreeWidget::itemDoubleClicked, [&d] { ++d; });
             return t;
         },
         [](QWidget* v) {
             auto* t = static_cast<QTreeWidget*>(v);
             return Spot{t->viewport(), t->visualItemRect(t->topLevelItem(1)).center()};
         }},
        {"QTableWidget",
         [](QWidget* p, int& d) {
             auto* t = new QTableWidget(3, 2, p);
             t->setEditTriggers(QAbstractItemView::NoEditTriggers);
             QObject::connect(t, &QTableWidget::cellDoubleClicked, [&d] { ++d; });
             return t;
         },
         [](QWidget* v) {
             auto* t = static_cast<QTableWidget*>(v);
             return Spot{t->viewport(), t->visualRect(t->model()->index(1, 0)).center()};
         }},
        {"QHeaderView",
         [](QWidget* p, int& d) {
             auto* t = new QTableWidget(3, 2, p);
             t->setHorizontalHeaderLabels({QStringLiteral("氏名"), QStringLiteral("店舗")});
             QObject::connect(t->horizontalHeader(), &QHeaderView::sectionDoubleClicked, [&d] { ++d; });
             return t;
         },
         [](QWidget* v) {
             QHeaderView* h = static_cast<QTableWidget*>(v)->horizontalHeader();
             return Spot{h->viewport(), QPoint(h->sectionViewportPosition(1) + h->sectionSize(1) / 2, h->height() / 2)};
         }},
        {"FlexGrid",
         [](QWidget* p, int& d) {
             auto* g = new FlexGrid(QStringLiteral("VsPostal"), p);
             g->setCols(2);
             g->setRows(4);
             QObject::connect(g, &QAbstractItemView::doubleClicked, [&d] { ++d; });
             return g;
         },
         [](QWidget* v) {
             auto* g = static_cast<FlexGrid*>(v);
             return Spot{g->viewport(), g->visualRect(g->model()->index(1, 0)).center()};
         }},
    };
    for (const View& v : views) {
        for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            SCOPED_TRACE(std::string(v.name) + " button " + std::to_string(int(button)));
            int dbls = 0;
            Window w([&](QWidget* p) { return v.make(p, dbls); });
            const Spot spot = v.spot(w.control);
            doubleClick(spot.target, button, spot.at);
            QApplication::processEvents();
            EXPECT_EQ(dbls, button == Qt::LeftButton ? 1 : 0);
            if (auto* tree = qobject_cast<QTreeWidget*>(w.control))
                EXPECT_EQ(tree->topLevelItem(1)->isExpanded(), button == Qt::LeftButton);
        }
    }
}

// The middle button over a text box pastes nothing (the X selection would pass the box's
// KeyPress and its limit); only a window system with a selection has one to paste.
TEST(ClickTest, TheMiddleButtonPastesNothingIntoATextBox) {
    if (!QGuiApplication::clipboard()->supportsSelection())
        GTEST_SKIP() << "no selection on this window system";
    Window w([](QWidget* p) { return new VbTextBox(QStringLiteral("txtName"), p); });
    auto* box = static_cast<VbTextBox*>(w.control);
    box->setMaxByteLength(4);
    QGuiApplication::clipboard()->setText(QStringLiteral("長い選択の文字列"), QClipboard::Selection);
    QTest::mouseClick(box, Qt::MiddleButton, {}, box->rect().center());
    EXPECT_TRUE(box->text().isEmpty());
}
