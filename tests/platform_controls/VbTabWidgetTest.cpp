/*
 * Drives a two-tab VbTabWidget and checks which tab changes consult the BeforeTabClick signal. The
 * fixture builds the tabs anew for each test, notes the key the signal hands over in `asked`, and
 * answers with `refuse`, which starts as true. Selection by key must pass without the question,
 * while mouse, Ctrl+Tab and arrow key must each ask and then obey the answer. A click on the
 * selected tab must ask nothing.
 */
#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/controls/VbTabWidget.h"

namespace {

class VbTabWidgetTest : public ::testing::Test {
protected:
    VbTabWidgetTest() : tabs(QStringLiteral("SSActiveTabs1")) {
        tabs.addTab(new QLabel(QStringLiteral("lines")), QStringLiteral("Key"), QStringLiteral("沿線名設定"));
        tabs.addTab(new QLabel(QStringLiteral("stations")), QStringLiteral("Code"), QStringLiteral("駅名設定"));
        // The slot runs during the emit, so writing to the reference gives the widget its answer.
        QObject::connect(&tabs, &VbTabWidget::BeforeTabClick, [this](const QString& key, bool& cancel) {
            asked << key;
            cancel = refuse;
        });
        tabs.show();
        tabs.activateWindow();
        QApplication::setActiveWindow(&tabs);
        QApplication::processEvents();
    }
    void clickTab(int index) {
        QTest::mouseClick(tabs.tabBar(), Qt::LeftButton, {}, tabs.tabBar()->tabRect(index).center());
    }

    VbTabWidget tabs;
    QStringList asked;
    bool refuse = true;
};

TEST_F(VbTabWidgetTest, KeysAndCodeSelection) {
    EXPECT_EQ(tabs.objectName(), QStringLiteral("SSActiveTabs1"));
    EXPECT_EQ(tabs.tabKey(1), QStringLiteral("Code"));
    EXPECT_EQ(tabs.indexOfKey(QStringLiteral("code")), 1);
    EXPECT_EQ(tabs.indexOfKey(QStringLiteral("None")), -1);
    QSignalSpy clicks(&tabs, &VbTabWidget::TabClick);
    tabs.setSelectedKey(QStringLiteral("Code"));  // by code: not asked
    // `refuse` is still true here, so reaching Code shows that no refusal was heeded.
    EXPECT_EQ(tabs.selectedKey(), QStringLiteral("Code"));
    EXPECT_TRUE(asked.isEmpty());
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toString(), QStringLiteral("Code"));
}

TEST_F(VbTabWidgetTest, UserSwitchesAreAskedFirst) {
    // Mouse on the bar, Ctrl+Tab on the control, arrow key on the bar: each asks with
    // the key of the tab it would select; a refusal leaves tab and page alone.
    const QList<std::pair<const char*, std::function<void()>>> ways = {
        {"mouse", [this] { clickTab(1); }},
        {"ctrl+tab", [this] { QTest::keyClick(&tabs, Qt::Key_Tab, Qt::ControlModifier); }},
        {"arrow", [this] { QTest::keyClick(tabs.tabBar(), Qt::Key_Right); }},
    };
    for (const auto& [what, act] : ways) {
        SCOPED_TRACE(what);
        tabs.setCurrentIndex(0);
        asked.clear();
        // Set up after the reset to tab 0, so only the changes made by act() count: none when
        // refused, one when allowed.
        QSignalSpy changes(&tabs, &QTabWidget::currentChanged);
        refuse = true;
        act();
        EXPECT_EQ(asked, QStringList{QStringLiteral("Code")});
        EXPECT_EQ(tabs.currentIndex(), 0);
        EXPECT_EQ(tabs.tabBar()->currentIndex(), 0);
        EXPECT_EQ(changes.count(), 0);
        refuse = false;
        act();
        EXPECT_EQ(tabs.currentIndex(), 1);
        EXPECT_EQ(qobject_cast<QLabel*>(tabs.currentWidget())->text(), QStringLiteral("stations"));
        EXPECT_EQ(changes.count(), 1);
    }
}

TEST_F(VbTabWidgetTest, ClickOnTheSelectedTabAsksNothing) {
    clickTab(0);
    EXPECT_TRUE(asked.isEmpty());
}

} // namespace
