// The main menu's tool menu gives every entry a mnemonic of its own.
#include "MainMenuFixture.h"

#include <QMenu>

namespace {

TEST_F(MainMenuTest, EveryToolMenuEntryHasAMnemonicOfItsOwn) {
    loadMenu();
    auto* tool = menu->findChild<QMenu*>(QStringLiteral("ID_Tool"));
    ASSERT_NE(tool, nullptr);
    QStringList seen;
    for (QAction* a : tool->actions()) {
        const qsizetype at = a->text().indexOf(QStringLiteral("(&"));
        if (a->isSeparator() || at < 0)
            continue;
        const QString key = a->text().mid(at + 2, 1).toUpper();
        EXPECT_FALSE(seen.contains(key)) << a->text().toStdString();
        seen << key;
    }
    EXPECT_GE(seen.size(), 9);
}

} // namespace
