// Two processes registering agents at the same moment: every agent gets a number of
// its own.
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>

#include "agent/AgentRecordFixture.h"
#include "support/ProcessRace.h"

namespace {

// Starts two worker processes that each save 100 agents through the register window, then checks
// the numbers they report and the rows in the database. The workers are this same test program,
// run with a filter on AgentNumberWorker and a variable that names the output file. Each one opens
// its window, waits for the common start, saves and hands over its numbers in that file.
constexpr int kAgents = 100;
const QString kWorkerVariable = QStringLiteral("AGENT_NUMBER_WORKER");

} // namespace

TEST_F(AgentRecordTest, TwoProcessesAddingAgentsGetDistinctNumbers) {
    // The parent holds no connection of its own while the workers write; it reconnects for the
    // counts.
    mShellKt::CloseObjects(db);
    QStringList outputs;
    for (int i = 1; i <= 2; ++i)
        outputs << folder.path(QStringLiteral("agents%1.txt").arg(i));
    const auto workers = ProcessRace::start(folder.folder(), kWorkerVariable, outputs, QStringLiteral("AgentNumberWorker.*"));
    QStringList numbers;
    ASSERT_NO_FATAL_FAILURE(ProcessRace::finish(workers, outputs, &numbers));
    EXPECT_EQ(numbers.size(), 2 * kAgents);
    EXPECT_EQ(QSet<QString>(numbers.begin(), numbers.end()).size(), 2 * kAgents);
    mShellKt::OpenMainDatabase(db);
    // Expected is "200|1|200": 200 rows numbered from 1 to 200, so no number is left out.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*), MIN(業者No), MAX(業者No) FROM 業者マスタ")),
              QStringList{QStringLiteral("%1|1|%1").arg(2 * kAgents)});
    const QStringList names = rows(QStringLiteral("SELECT 業者名 FROM 業者マスタ"));
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 2 * kAgents) << "every agent stored once";
}

// Runs only as a worker of the test above: registers kAgents agents through the
// register's save and writes each number it got, or the box it saw.
TEST(AgentNumberWorker, Registers) {
    // In an ordinary run the variable is empty and this test skips itself.
    const QString out = qEnvironmentVariable("AGENT_NUMBER_WORKER");
    if (out.isEmpty())
        GTEST_SKIP();
    const QString me = QFileInfo(out).baseName();
    AgentRecordStore store;
    setStoreContext(&store);
    QStringList boxes;
    MsgBox::setHandler([&boxes](const MsgBox::Request& r) {
        boxes << r.prompt;
        return int(MsgBox::vbOK);
    });
    fAgentMastEx* w = fAgentMastEx::open(fAgentMastExRequest{.Mode = 0, .NotOwnerPass = true});
    ASSERT_NE(w, nullptr);
    ProcessRace::waitForStart(out);
    // Written as .part and renamed at the end, so the expected name never stands for a
    // half-written list.
    QFile f(out + QStringLiteral(".part"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (int i = 0; i < kAgents; ++i) {
        w->RbnInpMode_Click(0, true);
        w->ctl<VbTextBox>(QStringLiteral("txtGyosyaName"))->setText(me + u'-' + QString::number(i));
        // Emptied before each save, so a failure line holds this save's boxes only.
        boxes.clear();
        const bool saved = w->SaveGyosya();
        const QString line = saved ? w->ctl<VbTextBox>(QStringLiteral("txtGyosyaNo"))->text()
                                   : QStringLiteral("failed: ") + boxes.join(u' ').replace(u'\n', u' ');
        f.write((line + u'\n').toUtf8());
    }
    f.close();
    delete w;
    MsgBox::setHandler({});
    setStoreContext(nullptr);
    QFile::rename(out + QStringLiteral(".part"), out);
}
