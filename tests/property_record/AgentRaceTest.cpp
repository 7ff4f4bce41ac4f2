// Two processes saving properties that each bring a new agent at the same moment: a
// save either stores its property with its own new agent or fails whole (the other
// process holds the write lock); no agent number is shared and nothing of a failed
// save stays.
#include <QFile>
#include <QProcess>
#include <QSet>

#include "property_record/RecordFixture.h"
#include "support/ProcessRace.h"

namespace {

constexpr int kSaves = 8;
const QString kWorkerVariable = QStringLiteral("RECORD_AGENT_WORKER");

} // namespace

TEST_F(RecordTest, TwoProcessesAddingAgentsNeverShareANumber) {
    addFullProperty(502);
    mShellKt::CloseObjects(db);
    const QList<int> properties = {501, 502};
    QStringList outputs;
    for (int no : properties)
        outputs << folder.path(QStringLiteral("agents%1.txt").arg(no));
    const auto workers = ProcessRace::start(folder.folder(), kWorkerVariable, outputs, QStringLiteral("AgentSaveWorker.*"));

    QSet<QString> saved, failed;
    QMap<int, QString> lastSaved;
    for (int i = 0; i < properties.size(); ++i) {
        ASSERT_TRUE(workers[i]->waitForFinished(180000));
        EXPECT_EQ(workers[i]->exitCode(), 0) << workers[i]->readAll().toStdString();
        QFile f(outputs[i]);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        for (const QByteArray& line : f.readAll().split('\n')) {
            const QStringList parts = QString::fromUtf8(line).split(u'|');
            if (parts.size() != 2)
                continue;
            if (parts[1] == u"1") {
                saved << parts[0];
                lastSaved[properties[i]] = parts[0];
            } else {
                EXPECT_TRUE(parts[1] == u"0") << "an unexpected message: " << parts[1].toStdString();
                failed << parts[0];
            }
        }
    }
    EXPECT_EQ(saved.size() + failed.size(), 2 * kSaves);
    EXPECT_FALSE(saved.isEmpty());

    mShellKt::OpenMainDatabase(db);
    const QStringList agents = rows(u"SELECT 業者名 FROM 業者マスタ WHERE 業者No>3 ORDER BY 業者No"_qs);
    EXPECT_EQ(QSet<QString>(agents.begin(), agents.end()), saved) << "each saved agent once, no failed one";
    EXPECT_EQ(agents.size(), saved.size());
    for (auto it = lastSaved.cbegin(); it != lastSaved.cend(); ++it)
        EXPECT_EQ(one(u"SELECT 業者名 FROM T_取扱物件 INNER JOIN 業者マスタ ON T_取扱物件.客付業者No=業者マスタ.業者No "
                      "WHERE 物件番号=?"_qs, {it.key()}),
                  it.value());
}

// Runs only as a worker of the test above: saves its property kSaves times, each time
// with a new tenant-side agent, and writes "name|1" (saved), "name|0" (failed with the
// error report) or "name|<message>" (any other message) per save.
TEST(AgentSaveWorker, Saves) {
    const QString out = qEnvironmentVariable("RECORD_AGENT_WORKER");
    if (out.isEmpty())
        GTEST_SKIP();
    const int no = QFileInfo(out).baseName().mid(6).toInt();
    RecordStore store;
    setStoreContext(&store);
    QStringList boxes;
    MsgBox::setHandler([&boxes](const MsgBox::Request& r) {
        boxes << r.prompt;
        return MsgBox::vbOK;
    });
    auto* w = new fEstMastEx;
    ASSERT_GT(w->ShowSingle(no, false, nullptr), 0);
    ProcessRace::waitForStart(out);
    QFile f(out + QStringLiteral(".part"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (int i = 0; i < kSaves; ++i) {
        const QString name = QStringLiteral("客付%1-%2").arg(no).arg(i);
        w->ctl<VbTextBox>(u"txtGyousya"_qs, 1)->setText(name);
        boxes.clear();
        const bool ok = w->BukkenTouroku();
        QString outcome = ok ? QStringLiteral("1") : QStringLiteral("0");
        if (!boxes.isEmpty() && !boxes.first().startsWith(u"エラー番号："_qs))
            outcome = boxes.first().left(40).replace(u'\n', u' ');
        f.write((name + u'|' + outcome + u'\n').toUtf8());
    }
    f.close();
    delete w;
    MsgBox::setHandler({});
    setStoreContext(nullptr);
    QFile::rename(out + QStringLiteral(".part"), out);
}
