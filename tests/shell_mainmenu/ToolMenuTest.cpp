// The main menu's tool menu: CSVパスワード and ユーザー管理 share the access key G, every
// other entry has one of its own. A shared key only walks between its entries; Enter
// then opens the one it stopped on.
#include "MainMenuFixture.h"

#include <QMenu>

namespace {

TEST_F(MainMenuTest, ToolMenuKeysAreTheirOwnButGWhichWalksBetweenItsTwoEntries) {
    store.level = 2;  // user management is refused with a box of its own
    loadMenu();
    auto* tool = menu->findChild<QMenu*>(QStringLiteral("ID_Tool"));
    ASSERT_NE(tool, nullptr);
    QStringList seen;
    QStringList sharingG;
    for (QAction* a : tool->actions()) {
        const qsizetype at = a->text().indexOf(QStringLiteral("(&"));
        if (a->isSeparator() || at < 0)
            continue;
        const QString key = a->text().mid(at + 2, 1).toUpper();
        if (key == u"G")
            sharingG << a->objectName();
        else
            EXPECT_FALSE(seen.contains(key)) << a->text().toStdString();
        seen << key;
    }
    EXPECT_GE(seen.size(), 9);
    EXPECT_EQ(sharingG, (QStringList{QStringLiteral("ID_Tool_CsvPassWord"), QStringLiteral("ID_Tool_Management")}));

    QStringList triggered;
    for (QAction* a : tool->actions())
        QObject::connect(a, &QAction::triggered, menu, [&triggered, a] { triggered << a->objectName(); });
    menu->show();
    tool->popup(menu->mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(waitFor([tool] { return tool->isVisible(); }, 2000));
    QTest::keyClick(tool, Qt::Key_G);
    ASSERT_NE(tool->activeAction(), nullptr);
    EXPECT_EQ(tool->activeAction()->objectName(), QStringLiteral("ID_Tool_CsvPassWord"));
    QTest::keyClick(tool, Qt::Key_G);
    ASSERT_NE(tool->activeAction(), nullptr);
    EXPECT_EQ(tool->activeAction()->objectName(), QStringLiteral("ID_Tool_Management"));
    EXPECT_TRUE(triggered.isEmpty()) << triggered.join(u',').toStdString();
    EXPECT_TRUE(boxes.isEmpty());
    QTest::keyClick(tool, Qt::Key_Return);
    EXPECT_EQ(triggered, QStringList{QStringLiteral("ID_Tool_Management")});
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("ユーザー管理"));
}

} // namespace
