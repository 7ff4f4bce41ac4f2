// The receive command of the mail main window against the in-process POP3 server:
// the accounts in turn, the counting mode, the outcome of failed accounts, the
// resident task window, the alarm through a recording player and the error-mail count.

#include "mail_window/MailWindowFixture.h"

#include <QLabel>
#include <QTimer>
#include <QTreeWidget>

#include "core/log/cLogger2.h"
#include "core/os/mLockKey.h"
#include "mail/cMailProperty.h"
#include "platform/mail/MailEncode.h"
#include "platform/media/cMciVideo.h"
#include "platform/text/TextCodec.h"
#include "schedule/ITaskWindow.h"
#include "support/FakeMailServers.h"

namespace {

// What the players of a test were told; the mode they answer.
struct PlayerLog {
    // Counted in the constructor, so a test can tell that the window asked for a player even when
    // nothing was played on it.
    int created = 0;
    int beeps = 0;
    QStringList commands;
    // Fed back by cmdGetMode. While it stays "playing" the window keeps its player; a test changes
    // it to end or break the playback.
    QString mode = QStringLiteral("playing");
};

class RecordingPlayer : public cMciVideo {
public:
    explicit RecordingPlayer(PlayerLog& log) : m_log(log) { ++m_log.created; }
    void cmdAlias(const QString& alias) override {
        // The one override that also runs the base version; the others only record and answer, so
        // no media device is touched.
        cMciVideo::cmdAlias(alias);
        m_log.commands << QStringLiteral("alias ") + alias;
    }
    // Answers success for whatever path it gets and never looks at the disk. A file that fails to
    // open is therefore imitated through the mode, not through this result.
    int cmdOpen(const QString& file) override {
        m_log.commands << QStringLiteral("open ") + file;
        return 0;
    }
    int cmdPlay(const QString&, const QString&) override {
        m_log.commands << QStringLiteral("play");
        return 0;
    }
    QString cmdGetMode() override {
        m_log.commands << QStringLiteral("mode");
        return m_log.mode;
    }
    int cmdStop() override {
        m_log.commands << QStringLiteral("stop");
        return 0;
    }
    int CmdClose() override {
        m_log.commands << QStringLiteral("close");
        return 0;
    }
    void BeepSound() override { ++m_log.beeps; }

private:
    // Refers to the fixture's log, which must outlive the player. Assigning a fresh PlayerLog
    // resets it in place, so a player already created goes on writing into the reset log.
    PlayerLog& m_log;
};

// Stands in for the resident task window. The tests never hand it to the mail window: constructing
// one is enough for it to be reached, so its scope decides for which runs it is present.
class TaskStub : public QWidget, public ITaskWindow {
public:
    int status = 0;
    QList<int> actions;
    int GetStatus() const override { return status; }
    void SchedulLoopCheck() override {}
    void TimerAction(int value) override { actions << value; }
};

// A POP3 server that notes the order in which the servers of a test were reached.
class OrderedPop3 : public FakeMail::Pop3Server {
public:
    OrderedPop3(QStringList& order, QString name, QList<QByteArray> maildrop = {})
        : Pop3Server(std::move(maildrop)), m_order(order), m_name(std::move(name)) {}

protected:
    void onConnected(QSslSocket* socket) override {
        // Noted before the session goes on, so a server counts as reached even if the log-in or
        // the transfer fails later.
        m_order << m_name;
        Pop3Server::onConnected(socket);
    }

private:
    QStringList& m_order;
    QString m_name;
};

QByteArray message(const QByteArray& id, const QByteArray& from, const QByteArray& subject,
                   const QByteArray& body = "Content-Type: text/plain; charset=us-ascii\r\n\r\nbody\r\n") {
    return "Received: from mx by mail; Tue, 14 Jun 2016 08:00:00 +0900\r\nFrom: " + from +
           "\r\nTo: office@example.jp\r\nSubject: " + subject +
           "\r\nDate: Tue, 14 Jun 2016 08:00:00 +0900\r\nMessage-ID: <" + id + "@example.jp>\r\nMIME-Version: 1.0\r\n" +
           body;
}

QList<QByteArray> plainMails(int count, const QByteArray& prefix) {
    // The number goes into both the id and the subject: count 2 with prefix "t" gives t1 and t2,
    // count 0 an empty maildrop. Different prefixes keep the mails of several servers apart.
    QList<QByteArray> out;
    for (int i = 1; i <= count; ++i)
        out << message(prefix + QByteArray::number(i), "a@example.jp", prefix + QByteArray::number(i));
    return out;
}

class MailReceiveWindowTest : public MailWindowFixture {
protected:
    // The constructor runs before SetUp, so the flag already holds when the base fixture sets
    // itself up.
    MailReceiveWindowTest() { ownMailer = false; }
    void SetUp() override {
        MailWindowFixture::SetUp();
        // The factory captures this test object, so TearDown has to take it out again before the
        // object goes.
        cMciVideo::setFactory([this] { return std::make_unique<RecordingPlayer>(player); });
        setOption(QStringLiteral("UseAcountNo"), QStringLiteral("1"));
    }
    void TearDown() override {
        // The window closes first, while the recording factory and the log behind its player still
        // exist. The logger is set up again here because one test sends it to a file, and TearDown
        // also runs when an ASSERT has ended that test early.
        closeWindow();
        cMciVideo::setFactory({});
        ConfigureGlobalLogger();
        MailWindowFixture::TearDown();
    }
    void setOption(const QString& key, const QString& value) { writeIni(options(), QStringLiteral("Property"), key, value); }
    // Writes to the shared mail settings, a different file from the one setOption uses.
    // RecipAllType belongs here, RecipAllUser in the other.
    void setShared(const QString& key, const QString& value) {
        writeIni(QStringLiteral("system\\SysMailCfg.ini"), QStringLiteral("Property"), key, value);
    }
    // POP3暗号化 2: the office has let the password go to the test server, which offers no TLS.
    void account(int no, bool isDefault, const FakeMail::Pop3Server& server) {
        // The password is stored encoded, and the default flag as -1 for true and 0 for false.
        // サーバーにコピー is 0, so fetched mails are expected to disappear from the server.
        exec(QStringLiteral("INSERT INTO メールアカウントマスタ (番号, 分割番号, アカウント名, Email, pop3, pop3ポート番号, "
                            "パスワード, タイムアウト, サーバーにコピー, 保管日数, 規定, POP3暗号化) VALUES (?,0,'user',?,'127.0.0.1',?,?,5,0,0,?,2)"),
             {no, QStringLiteral("office%1@example.jp").arg(no), QString::number(server.port()),
              mLockKey::EncodeText(QStringLiteral("secret")), isDefault ? -1 : 0});
    }
    // A mail another user stored for account 1.
    void storedByOther(int i) {
        // Goes straight into the table, past the window: the row shows up in an open list only
        // after that list is refreshed. No .eml file is written for it.
        exec(QStringLiteral("INSERT INTO メールフォルダ (GOID, フラグ, 保存フォルダ, アカウントID, 件名, 受信日, 受信時間) "
                            "VALUES (?,0,'受信フォルダ\\',1,?,'2026/12/18','09:00:00')"),
             {QStringLiteral("{other%1}").arg(i), QStringLiteral("other%1").arg(i)});
    }
    // The window listing 受信フォルダ.
    fMailMast* open() {
        // Can be null when the window does not open; the folder click is then skipped and the
        // caller's ASSERT reports it.
        fMailMast* w = MailWindowFixture::open();
        if (w)
            clickFolder(w, QStringLiteral("受信フォルダ\\"));
        return w;
    }
    static QString action(fMailMast* w) { return w->statusPanel(QStringLiteral("MAIL_ACTION"))->text(); }
    static QString picture(fMailMast* w, const char* panel) {
        // A panel without the property gives an empty string, the same as a panel whose picture
        // was cleared.
        return w->statusPanel(QString::fromLatin1(panel))->property("PictureKey").toString();
    }
    // The subjects of the listed mails, sorted.
    static QStringList listedSubjects(fMailMast* w) {
        QStringList out = listed(w, "件名");
        out.sort();
        return out;
    }
    QStringList titles() const {
        QStringList out;
        for (const MsgBox::Request& b : boxes)
            out << b.title;
        return out;
    }

    PlayerLog player;
};

TEST_F(MailReceiveWindowTest, AReceiveStoresTheNewMailsFilesTheJunkAndSoundsTheAlarmOnce) {
    const QByteArray pdf = "Content-Type: multipart/mixed; boundary=\"b\"\r\n\r\n--b\r\n"
                           "Content-Type: text/plain; charset=us-ascii\r\n\r\nsee attached\r\n--b\r\n"
                           "Content-Type: application/pdf; name=\"" +
                           MailEncode::encodedWords(u"見積書.pdf").join(' ') +
                           "\"\r\nContent-Disposition: attachment; filename=\"" +
                           MailEncode::encodedWords(u"見積書.pdf").join(' ') +
                           "\"\r\nContent-Transfer-Encoding: base64\r\n\r\nJVBERg==\r\n--b--\r\n";
    // The characters ①, ㈱ and ～ are easily lost or changed between Japanese character sets, so the
    // first subject checks that the text survives from the encoded words to the database and the
    // list.
    FakeMail::Pop3Server server({message("m1", "Taro <taro@example.jp>", MailEncode::encodedWords(u"①㈱～").join(' ')),
                                 message("m2", "hanako@example.jp", "estimate", pdf),
                                 message("m3", "spam@junk.example", "junk")});
    account(1, true, server);
    // Registers the sender of the third mail, which must send that mail to 迷惑メール instead of the
    // inbox.
    exec(QStringLiteral("INSERT INTO 迷惑メールマスタ (アドレス) VALUES ('spam@junk.example')"));
    TaskStub task;
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(listedSubjects(w).isEmpty());

    w->MailRcvSend();

    EXPECT_EQ(action(w), QStringLiteral("送受信完了"));
    EXPECT_TRUE(picture(w, "MAIL_ACTION").isEmpty());
    EXPECT_EQ(sortedQuery(QStringLiteral("SELECT 保存フォルダ, 件名, 添付ファイル数 FROM メールフォルダ")),
              (QStringList{QStringLiteral("受信フォルダ\\|estimate|1"), QStringLiteral("受信フォルダ\\|①㈱～|0"),
                           QStringLiteral("迷惑メール\\|junk|0")}));
    for (const QString& row : sortedQuery(QStringLiteral("SELECT 保存フォルダ, GOID FROM メールフォルダ"))) {
        const QStringList cells = row.split(u'|');
        EXPECT_TRUE(QFileInfo::exists(app.path(QStringLiteral("mail\\") + cells[0] + cells[1] + QStringLiteral(".eml"))))
            << row.toStdString();
    }
    EXPECT_TRUE(server.maildrop.isEmpty());
    EXPECT_EQ(player.created, 1);
    // One beep for the run, although three mails came in.
    EXPECT_EQ(player.beeps, 1);
    EXPECT_EQ(listedSubjects(w), (QStringList{QStringLiteral("estimate"), QStringLiteral("①㈱～")}));
    // The junk mail counts as known too, so this is 3 while the inbox list above shows two.
    EXPECT_EQ(KnownMailCount, 3);
    // The task window is told 0 first and 1 second, once each for the run.
    EXPECT_EQ(task.actions, (QList<int>{0, 1}));
    // The closing steps must leave the window ready for another command: buttons enabled, loop
    // timer stopped, no tag left on the connection object.
    EXPECT_TRUE(w->findChild<QWidget*>(QStringLiteral("Botton"))->isEnabled());
    EXPECT_FALSE(w->findChild<QTimer*>(QStringLiteral("TimerLoop"))->isActive());
    EXPECT_TRUE(w->pop().Tag.isEmpty());
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(MailReceiveWindowTest, EveryAccountIsFetchedWithTheDefaultLastAndABusyTaskWindowStopsTheCommand) {
    // Declared before the servers because they hold a reference to it; locals are destroyed in
    // reverse order.
    QStringList order;
    OrderedPop3 first(order, QStringLiteral("default"), plainMails(1, "d"));
    OrderedPop3 second(order, QStringLiteral("two"), plainMails(1, "t"));
    OrderedPop3 third(order, QStringLiteral("three"));
    account(1, true, first);
    account(2, false, second);
    account(3, false, third);
    setOption(QStringLiteral("AllAcountRead"), QStringLiteral("1"));
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);

    // The task window receives: only the message.
    {
        // The inner block destroys the stub before the second run, so its busy status cannot stop
        // that one as well.
        TaskStub task;
        task.status = 1;
        w->MailRcvSend();
        EXPECT_EQ(titles(), QStringList{QStringLiteral("自動受信中・・・")});
        EXPECT_EQ(boxes.first().prompt, QStringLiteral("メールの自動受信中です。\r\n時間をおいて再度実行してください。"));
        // The refusal comes before anything else happens: the task window gets no action and no
        // server sees a connection.
        EXPECT_TRUE(task.actions.isEmpty());
        EXPECT_TRUE(order.isEmpty());
    }
    boxes.clear();

    const QString log = app.path(QStringLiteral("receive.log"));
    // Switched on only after the refused run, so the counts below cover the one real run.
    Logger().setOutputPath(log);
    Logger().setOutputLevel(cLogger2::Debug);
    Logger().setAllowOutput(true);
    w->MailRcvSend();
    // An ASSERT, because last() must not be called on an empty list.
    ASSERT_EQ(order.size(), 3);
    // The default account has the lowest number and was inserted first, yet it is reached last.
    // The order of the other two is left open.
    EXPECT_EQ(order.last(), QStringLiteral("default"));
    EXPECT_TRUE(order.contains(QStringLiteral("two")) && order.contains(QStringLiteral("three")));
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The log file is in code page 932 and has to be decoded before Japanese text can be searched
    // in it.
    const QString text = TextCodec::fromCp932(file.readAll());
    EXPECT_EQ(text.count(QStringLiteral(" - fMailMast.MailReadControl メール受信処理開始")), 3);
    // Three accounts give two separators, as one stands between neighbouring accounts.
    // QString::count also counts overlapping matches, so a line of more than 20 dashes would raise
    // the number.
    EXPECT_EQ(text.count(QStringLiteral("--------------------")), 2);
    EXPECT_EQ(KnownMailCount, 2);
    EXPECT_EQ(action(w), QStringLiteral("送受信完了"));
    EXPECT_TRUE(boxes.isEmpty());
}

// The closing steps by mode and by the accounts' results: failed accounts add nothing
// and mark the run failed; mails other users stored are counted without a server.
TEST_F(MailReceiveWindowTest, TheOutcomeOfARunByModeAndAccountResults) {
    struct Account {
        int mails; // -1: the server refuses the log-in
    };
    struct Case {
        const char* name;
        // Type 1 with user 0 is the counting mode, which takes stored mails as new and contacts no
        // server. Type 1 with user 1 counts them and fetches too; type 0 counts just what this run
        // fetched.
        int recipAllType, recipAllUser;
        QList<Account> accounts;
        int storedByOthers;
        QString action;
        bool alarm, refreshed;
        int known; // KnownMailCount's growth
        bool serverReached;
    };
    // Two rows to compare: in "count mode" the server holds 2 mails but the growth is 3, the rows
    // of other users. In "a failed account and two new mails" the run ends as an error, yet the 2
    // mails are listed, counted and sounded.
    const Case cases[] = {
        {"count mode", 1, 0, {{2}}, 3, QStringLiteral("送受信完了"), true, true, 3, false},
        {"count mode, nothing new", 1, 0, {{2}}, 0, QStringLiteral("送受信完了"), false, true, 0, false},
        {"fetching user, nothing new on the servers", 1, 1, {{0}}, 2, QStringLiteral("送受信完了"), true, true, 2, true},
        {"two failed accounts", 0, 0, {{-1}, {-1}}, 1, QStringLiteral("送受信エラー"), false, false, 0, true},
        {"a failed account and two new mails", 0, 0, {{-1}, {2}}, 1, QStringLiteral("送受信エラー"), true, true, 2, true},
        {"nothing new", 0, 0, {{0}, {0}}, 1, QStringLiteral("送受信完了"), false, false, 0, true},
        {"one failed account", 0, 0, {{-1}}, 1, QStringLiteral("送受信エラー"), false, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Account numbers and GOIDs such as {other0} are used again by the next case, so the rows
        // of the previous one have to go first.
        exec(QStringLiteral("DELETE FROM メールアカウントマスタ"));
        exec(QStringLiteral("DELETE FROM メールフォルダ"));
        exec(QStringLiteral("DELETE FROM メッセージIDマスタ"));
        boxes.clear();
        player = PlayerLog();
        setShared(QStringLiteral("RecipAllType"), QString::number(c.recipAllType));
        setOption(QStringLiteral("RecipAllUser"), QString::number(c.recipAllUser));
        setOption(QStringLiteral("AllAcountRead"), QStringLiteral("1"));
        std::vector<std::unique_ptr<FakeMail::Pop3Server>> servers;
        for (int i = 0; i < c.accounts.size(); ++i) {
            const QByteArray prefix = "a" + QByteArray::number(i) + "m";
            // A refusing account carries -1, which qMax turns into an empty maildrop; the refusal
            // itself is set up on the PASS command below.
            servers.push_back(std::make_unique<FakeMail::Pop3Server>(plainMails(qMax(c.accounts[i].mails, 0), prefix)));
            if (c.accounts[i].mails < 0)
                servers.back()->failOn("PASS", "-ERR refused");
            // Numbers start at 1 and the last account is the default: with two accounts, server a0
            // is account 1 and server a1 the default account 2. UseAcountNo is then set to that
            // same number.
            account(i + 1, i + 1 == int(c.accounts.size()), *servers.back());
        }
        setOption(QStringLiteral("UseAcountNo"), QString::number(c.accounts.size()));
        fMailMast* w = open();
        ASSERT_NE(w, nullptr);
        // Read after the window has opened and before the rows of other users go in, so that these
        // rows are new to the window. Comparing the growth keeps the cases independent of the
        // count left by earlier ones.
        const qint32 known = KnownMailCount;
        for (int i = 0; i < c.storedByOthers; ++i)
            storedByOther(i);

        w->MailRcvSend();

        EXPECT_EQ(action(w), c.action);
        EXPECT_EQ(picture(w, "MAIL_ACTION"), c.action == u"送受信エラー" ? QStringLiteral("ERR") : QString());
        EXPECT_EQ(player.beeps, c.alarm ? 1 : 0);
        // The row other0 is in the table whenever storedByOthers is above 0; finding it in the
        // list proves that the list was read again after the run.
        EXPECT_EQ(listedSubjects(w).contains(QStringLiteral("other0")), c.refreshed && c.storedByOthers > 0);
        EXPECT_EQ(!listedSubjects(w).isEmpty(), c.refreshed && (c.storedByOthers > 0 || c.known > 0));
        EXPECT_EQ(KnownMailCount - known, c.known);
        int connections = 0;
        for (const auto& s : servers)
            connections += s->connections;
        EXPECT_EQ(connections > 0, c.serverReached);
        // Checks what kind of message appeared, not how many; a run without messages passes as
        // well.
        for (const MsgBox::Request& b : boxes)
            EXPECT_EQ(b.title, QStringLiteral("メール受信失敗"));
        w->close();
        // A deferred delete normally waits for the event loop, which this loop does not return to.
        // Delivering it here removes the closed window before its servers go and the next case
        // opens another.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(MailReceiveWindowTest, TheAlarmPlaysItsFileUntilItEndsAndTheErrorCountShows) {
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    // Handed directly to MailReadReturnProcess, so the alarm is tested without a server or a
    // receive run.
    cMailProperty options;
    options.setNewMailAlarm(1);
    QTimer* sound = w->findChild<QTimer*>(QStringLiteral("TimerSound"));
    // The waits further down rely on this interval: 550 ms is long enough for one tick.
    ASSERT_EQ(sound->interval(), 500);

    // Ten rising beeps.
    options.setAlarmWay(QStringLiteral("Normal"));
    w->MailReadReturnProcess({1, false}, options);
    EXPECT_EQ(player.beeps, 1);
    // Beeping needs no supervision: the player is released at once and the sound timer stays off.
    EXPECT_EQ(w->AlarmPlayer(), nullptr);
    EXPECT_FALSE(sound->isActive());
    const QByteArray samples = cMciVideo::BeepSamples(8000);
    const auto* s = reinterpret_cast<const qint16*>(samples.constData());
    // Ten beeps of 800 samples, two bytes each; at 8000 samples a second a beep lasts 0.1 s. The
    // size is asserted before the samples are indexed.
    ASSERT_EQ(samples.size(), 10 * 800 * 2);
    for (int beep = 0; beep < 10; ++beep) {
        int rising = 0;
        // Counts the changes from negative to non-negative, one per period. Starting at the second
        // sample keeps each compared pair inside one beep.
        for (int i = beep * 800 + 1; i < (beep + 1) * 800; ++i)
            rising += s[i - 1] < 0 && s[i] >= 0;
        // The pitch rises by 100 Hz per beep from 50 Hz: in 0.1 s beep 0 has about 5 periods and
        // beep 9 about 95. The tolerance of 1 covers a crossing that falls on the edge of a beep.
        EXPECT_NEAR(rising, (50 + beep * 100) / 10, 1) << "beep " << beep;
    }

    // A file plays; the player closes at the first tick after its end.
    const QString file = app.path(QStringLiteral("alarm.wav"));
    options.setAlarmWay(file);
    player = PlayerLog();
    w->MailReadReturnProcess({2, false}, options);
    // The alias has to come before the file is opened and played. No mode query is in the list
    // yet, since that is left to the timer.
    EXPECT_EQ(player.commands, (QStringList{QStringLiteral("alias test"), QStringLiteral("open ") + file, QStringLiteral("play")}));
    ASSERT_NE(w->AlarmPlayer(), nullptr);
    EXPECT_TRUE(sound->isActive());
    QTest::qWait(550);
    // A tick has passed by now, and the answer "playing" must not close the player.
    EXPECT_NE(w->AlarmPlayer(), nullptr);
    player.mode = QStringLiteral("stopped");
    EXPECT_TRUE(waitFor([w] { return w->AlarmPlayer() == nullptr; }, 1500));
    // Only the last two commands are compared, because the number of mode queries before them
    // depends on timing.
    EXPECT_EQ(player.commands.mid(player.commands.size() - 2), (QStringList{QStringLiteral("stop"), QStringLiteral("close")}));
    EXPECT_FALSE(sound->isActive());

    // A file that cannot be opened: closed at the first tick.
    player = PlayerLog();
    player.mode = QStringLiteral("Error:275");
    w->MailReadReturnProcess({1, false}, options);
    EXPECT_TRUE(waitFor([w] { return w->AlarmPlayer() == nullptr; }, 1000));
    // One query is enough: an error answer closes the player just as the end of the file does,
    // without further ticks.
    EXPECT_EQ(player.commands.count(QStringLiteral("mode")), 1);

    // No new mail, or the alarm off: no player.
    player = PlayerLog();
    // First no mail with the alarm on, then four mails with the alarm off; either condition alone
    // must prevent a player from being created.
    w->MailReadReturnProcess({0, false}, options);
    options.setNewMailAlarm(0);
    w->MailReadReturnProcess({4, false}, options);
    EXPECT_EQ(player.created, 0);

    // Qt Multimedia's player: a missing file answers its error; the beeps never fail.
    cMciVideo::setFactory({});
    // With the factory emptied, create() returns the real player instead of the recording one.
    std::unique_ptr<cMciVideo> real = cMciVideo::create();
    real->cmdAlias(QStringLiteral("test"));
    real->cmdOpen(app.path(QStringLiteral("missing.wav")));
    real->cmdPlay();
    // The result of cmdOpen is not looked at here; the failure is read from the mode, with the
    // same text the recording player gave above.
    EXPECT_EQ(real->cmdGetMode(), QStringLiteral("Error:275"));
    real->CmdClose();
    real->BeepSound();

    w->DispErrStatus(5);
    EXPECT_EQ(w->statusPanel(QStringLiteral("MAIL_MSG"))->text(), QStringLiteral("エラーメールが5件ありました。"));
    EXPECT_EQ(picture(w, "MAIL_MSG"), QStringLiteral("ERR"));
    // A count of zero clears the text and the picture left by the call before.
    w->DispErrStatus(0);
    EXPECT_TRUE(w->statusPanel(QStringLiteral("MAIL_MSG"))->text().isEmpty());
    EXPECT_TRUE(picture(w, "MAIL_MSG").isEmpty());
}

} // namespace
