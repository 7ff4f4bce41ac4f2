// A scrolling pane of boxes as a user types in it: the arrows and page keys that a
// single-line box leaves do not scroll the pane away under the box; the pane itself, when
// it has the focus, still scrolls on them.
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QToolButton>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "platform/controls/VbTextBox.h"
#include "support/WindowManagerRun.h"

namespace {

struct Pane {
    Pane() {
        auto* inside = new QWidget;
        auto* v = new QVBoxLayout(inside);
        box = new VbTextBox(inside);
        plain = new QLineEdit(inside);
        v->addWidget(box);
        v->addWidget(plain);
        v->addSpacing(2000);
        area.setWidget(inside);
        area.resize(300, 200);
        area.show();
        area.activateWindow();
        QApplication::processEvents();
        QObject::connect(box, &VbTextBox::KeyDown, box, [this](int& code, int&) { reported << code; });
    }
    QScrollArea area;
    VbTextBox* box = nullptr;
    QLineEdit* plain = nullptr;
    QList<int> reported;
};

void boxKeysLeaveThePane() {
    Pane pane;
    QScrollBar* bar = pane.area.verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    if (::testing::Test::HasFatalFailure())
        return;
    const struct {
        const char* what;
        Qt::Key key;
        int code;
    } cases[] = {
        {"Down", Qt::Key_Down, 40},
        {"PageDown", Qt::Key_PageDown, 34},
        {"Up", Qt::Key_Up, 38},
        {"PageUp", Qt::Key_PageUp, 33},
    };
    for (QLineEdit* box : {static_cast<QLineEdit*>(pane.box), pane.plain}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (box == pane.box ? " in a VbTextBox" : " in a QLineEdit"));
            bar->setValue(bar->maximum() / 2);
            box->setFocus();
            QApplication::processEvents();
            const int before = bar->value();
            pane.reported.clear();
            QTest::keyClick(box, c.key);
            QApplication::processEvents();
            EXPECT_EQ(bar->value(), before);
            if (box == pane.box) {
                EXPECT_EQ(pane.reported, QList<int>{c.code});
            }
        }
    }

    // A box whose KeyDown opens a list outside the pane and gives it the focus: the pane
    // stays where the list was placed under the box.
    {
        QLineEdit outside;
        outside.show();
        QObject::connect(pane.box, &VbTextBox::KeyDown, &outside, [&outside](int&, int&) {
            outside.activateWindow();
            outside.setFocus();
        });
        bar->setValue(bar->maximum() / 2);
        pane.box->setFocus();
        const int before = bar->value();
        QTest::keyClick(pane.box, Qt::Key_Down);
        EXPECT_EQ(bar->value(), before);
    }

    // The pane that has the focus itself scrolls on the keys, as Qt's.
    pane.area.setFocusPolicy(Qt::StrongFocus);
    pane.area.activateWindow();
    pane.area.setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pane.area.hasFocus(); }));
    bar->setValue(0);
    QTest::keyClick(&pane.area, Qt::Key_Down);
    EXPECT_GT(bar->value(), 0);
}

// The page keys that any focused control of the pane leaves scroll nothing either.
TEST(ScrollPaneKeysTest, AFocusedControlsPageKeysLeaveItsPaneWhereItIs) {
    Pane pane;
    QWidget* inside = pane.area.widget();
    auto* tabs = new QTabBar(inside);
    tabs->addTab(QStringLiteral("一般"));
    tabs->addTab(QStringLiteral("詳細"));
    auto* tool = new QToolButton(inside);
    tool->setText(QStringLiteral("…"));
    QWidget* controls[] = {new QPushButton(QStringLiteral("登録"), inside), new QCheckBox(QStringLiteral("公開"), inside),
                           new QRadioButton(QStringLiteral("賃貸"), inside), tool, tabs};
    for (QWidget* c : controls)
        inside->layout()->addWidget(c);
    QApplication::processEvents();
    QScrollBar* bar = pane.area.verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    for (QWidget* c : controls) {
        for (const Qt::Key key : {Qt::Key_PageDown, Qt::Key_PageUp}) {
            SCOPED_TRACE(std::string(c->metaObject()->className()) + (key == Qt::Key_PageDown ? " PageDown" : " PageUp"));
            bar->setValue(bar->maximum() / 2);
            c->setFocus();
            ASSERT_TRUE(c->hasFocus());
            const int before = bar->value();
            QTest::keyClick(c, key);
            QApplication::processEvents();
            EXPECT_EQ(bar->value(), before);
        }
    }
}

TEST(ScrollPaneKeysTest, ABoxsArrowsAndPagesLeaveItsPaneWhereItIs) {
    boxKeysLeaveThePane();
}

// The program's own platform, with real activation and focus.
TEST(ScrollPaneKeysTest, UnderAWindowManagerABoxsKeysLeaveItsPaneWhereItIs) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    boxKeysLeaveThePane();
}

} // namespace
