// A mail opened from the agent register's mail list in the real reading window: its
// previous and next buttons step through the agent register's list.

#include <QPointer>

#include "agent/AgentMailDocsFixture.h"
#include "mail/compose/fMailSend.h"
#include "ui/ToolBar.h"

namespace {

// Drives the real reading window from the register's mail grid and reads back which mail file it
// shows. SetUp stores three mails of agent 7 under two dates, so the grid mixes mail rows with
// date rows. The test selects G2, opens it, and steps with the window's tool buttons, which must
// move the grid's current row too. TearDown closes the reading windows before the base fixture
// takes its own state down.
class AgentMailStep : public AgentMailDocsTest {
protected:
    void SetUp() override {
        AgentMailDocsTest::SetUp();
        ConfigSetting.OutlookMode = 2;
        docs.mailMastOpen = true;
        // The name is freed first, so the registration that follows is the one the register's
        // double click finds.
        WindowRegistry::unregisterFactory(u"fMailSend"_qs);
        fMailSend::registerWindow();
        addAgent(7, 1, u"元付商事"_qs);
        mailRow(u"G1"_qs, 7, 2, 1, u"2026/06/01"_qs, u"新着の物件"_qs);
        mailRow(u"G2"_qs, 7, 2, 3, u"2026/05/31"_qs, u"ご案内"_qs, u"送信済フォルダ\\"_qs);
        mailRow(u"G3"_qs, 7, 2, 1, u"2026/05/31"_qs, u"空室確認"_qs);
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<fMailSend*>(w)) {
                c->setChangeState(u"1"_qs);
                c->close();
            }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AgentMailDocsTest::TearDown();
    }
    // Only a visible window counts, since a closed one can still be among the top-level widgets
    // until its deferred delete runs.
    static fMailSend* reader() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<fMailSend*>(w); c && c->isVisible())
                return c;
        return nullptr;
    }
};

TEST_F(AgentMailStep, TheReadingWindowStepsThroughTheAgentsMailList) {
    fAgentMastEx* w = openRegister();
    ASSERT_NE(w, nullptr);
    w->show();
    loadAgent(w, 7);
    w->activeTabs()->setCurrentIndex(1);
    ASSERT_EQ(listed(w), (QStringList{u"[今日]"_qs, u"G1"_qs, u"[昨日]"_qs, u"G2"_qs, u"G3"_qs}));
    mails(w)->setRow(rowOf(w, u"G2"_qs));  // the double click's press selects the row
    w->VsMailList_DblClick(rowOf(w, u"G2"_qs), 1);
    QPointer<fMailSend> read = reader();
    ASSERT_FALSE(read.isNull());
    // The mail is known by its file name without the last suffix.
    const auto shown = [&read] { return QFileInfo(AppEnv::nativePath(read->ReadMailData)).completeBaseName(); };
    const auto step = [&read](const char* tool) { read->toolBar()->tool(QString::fromLatin1(tool))->trigger(); };
    EXPECT_EQ(shown(), u"G2"_qs);
    step("ID_MOVE_DOWN");
    EXPECT_EQ(shown(), u"G3"_qs);
    step("ID_MOVE_UP");
    EXPECT_EQ(shown(), u"G2"_qs);
    step("ID_MOVE_UP"); // over the date row
    EXPECT_EQ(shown(), u"G1"_qs);
    EXPECT_EQ(mails(w)->Row(), rowOf(w, u"G1"_qs));
}

} // namespace
