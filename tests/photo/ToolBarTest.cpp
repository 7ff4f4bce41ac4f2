// The tool bar's two-state tools, tags and widget tools as the photo register uses them.

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QWidget>
#include <gtest/gtest.h>

#include "ui/ToolBar.h"

namespace {

TEST(ToolBarTest, ExclusiveToolsRaiseTheirClickWhenSetFromCode) {
    QWidget window;
    // window is declared before bar and so is destroyed after it, as a parent on the stack must
    // be.
    ToolBar bar(QStringLiteral("ssBar"), &window);
    bar.addButton(QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("g"));
    bar.addButton(QStringLiteral("B"), QStringLiteral("b"), QStringLiteral("g"));
    // A and B share the group "g" and exclude each other; C has no group and so has no pressed
    // state.
    bar.addButton(QStringLiteral("C"), QStringLiteral("c"));
    QStringList clicks;
    bool undo = false;
    QObject::connect(&bar, &ToolBar::toolClick, &window, [&](const QString& id) {
        // Records the state as it is during the click: "A1" shows that the tool was already down
        // when the signal came.
        clicks << id + QString::number(bar.toolState(id));
        // A refused switch presses the other tool back from inside the click.
        if (undo && id == u"B") {
            undo = false;
            // Raises toolClick again from inside this handler, so the nested "A1" is recorded
            // before "back".
            bar.setToolState(QStringLiteral("A"), 1);
            clicks << QStringLiteral("back");
        }
    });

    bar.setToolState(QStringLiteral("A"), 1);
    EXPECT_EQ(clicks, QStringList{QStringLiteral("A1")});
    bar.setToolState(QStringLiteral("A"), 1);   // no change, no click
    EXPECT_EQ(clicks.size(), 1);
    bar.tool(QStringLiteral("A"))->trigger();   // a pressed tool stays pressed
    EXPECT_EQ(bar.toolState(QStringLiteral("A")), 1);
    EXPECT_EQ(clicks.last(), QStringLiteral("A1"));

    clicks.clear();
    undo = true;
    bar.tool(QStringLiteral("B"))->trigger();
    // The tool that comes up raises no click of its own, neither A when B goes down nor B when A
    // is pressed back; there would be an "A0" or "B0" here.
    EXPECT_EQ(clicks, (QStringList{QStringLiteral("B1"), QStringLiteral("A1"), QStringLiteral("back")}));
    EXPECT_EQ(bar.toolState(QStringLiteral("A")), 1);
    EXPECT_EQ(bar.toolState(QStringLiteral("B")), 0);

    EXPECT_EQ(bar.toolState(QStringLiteral("C")), 0);
    bar.setToolState(QStringLiteral("C"), 1);   // not a two-state tool
    EXPECT_EQ(bar.toolState(QStringLiteral("C")), 0);
}

TEST(ToolBarTest, MenusTagsAndWidgetTools) {
    QWidget window;
    ToolBar bar(QStringLiteral("ssBar"), &window);
    bar.addMenuHeading(QStringLiteral("Top"), QStringLiteral("ﾌｧｲﾙ(&F)"));
    bar.addTool(QStringLiteral("Top"), QStringLiteral("Open"), QStringLiteral("開く"));
    bar.addSubPopup(QStringLiteral("Top"), QStringLiteral("Sub"), QStringLiteral("削除(&D)"));
    bar.addTool(QStringLiteral("Sub"), QStringLiteral("Del"), QStringLiteral("選択削除"));
    auto* label = new QLabel(QStringLiteral("ラベル"));
    bar.addWidgetTool(QStringLiteral("Label"), label);
    // Only the heading stands in the menu bar; the popup Sub hangs below it and adds no second
    // entry.
    EXPECT_EQ(bar.menuBar()->actions().size(), 1);
    EXPECT_EQ(bar.toolWidget(QStringLiteral("Label")), label);
    // A tool that holds no widget answers null.
    EXPECT_EQ(bar.toolWidget(QStringLiteral("Open")), nullptr);
    bar.setTag(QStringLiteral("Open"), QStringLiteral("True"));
    EXPECT_EQ(bar.tag(QStringLiteral("Open")), QStringLiteral("True"));
    bar.setEnabled(QStringLiteral("Sub"), false);
    EXPECT_FALSE(bar.tool(QStringLiteral("Sub"))->isEnabled());
    bar.setVisible(QStringLiteral("Del"), false);
    EXPECT_FALSE(bar.tool(QStringLiteral("Del"))->isVisible());
    QStringList clicks;
    QObject::connect(&bar, &ToolBar::toolClick, &window, [&](const QString& id) { clicks << id; });
    // Del is hidden and its popup Sub is disabled, yet triggering its action still raises the
    // click. Neither setting reaches the action's own signal.
    bar.tool(QStringLiteral("Del"))->trigger();
    EXPECT_EQ(clicks, QStringList{QStringLiteral("Del")});
}

} // namespace
