// Clicks and double clicks on the program's controls in a shown window: a Click is a left
// press and a left release inside the control, a double click one Click then one DblClick;
// another button, a press released elsewhere or a release alone is none.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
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
