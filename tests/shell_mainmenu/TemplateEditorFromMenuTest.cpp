// メールテンプレート設定 from the main menu's tools opens the template editor on the mail
// templates; every button of it answers.
#include "MainMenuFixture.h"

#include "DeadButtons.h"
#include "core/shellkt/mShellKt_db.h"
#include "exchange/templates/fTemplateMast.h"
#include "shell/mainmenu/FeatureWindows.h"

namespace {

TEST_F(MainMenuTest, TheMailTemplateToolOpensTheEditorOnTheMailTemplates) {
    mShellKt::PrepareDatabases();
    FeatureWindows::registerAll();
    loadMenu();
    QAction* tool = menu->tool(QStringLiteral("ID_Tool_TemplateModelSet"));
    ASSERT_TRUE(tool->isEnabled());
    QString opened;
    QStringList dead;
    fTemplateMast::setShowHook([&](fTemplateMast& w) {
        opened = w.windowTitle() + u'|';
        dead = deadbuttons::find(&w);
        w.close();
    });
    choose("ID_Tool_TemplateModelSet");
    fTemplateMast::setShowHook({});
    EXPECT_TRUE(opened.startsWith(QStringLiteral("メールテンプレート設定|"))) << opened.toStdString();
    EXPECT_TRUE(dead.isEmpty()) << dead.join(u' ').toStdString();
}

} // namespace
