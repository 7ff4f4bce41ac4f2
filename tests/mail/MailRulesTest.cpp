// Filing received mail: the drop target, the junk handling and the sorting rules
// (first match by 実行順位, forward then reply as seen at the fake SMTP server), the
// body words, saved customer searches, the row copy and the message file written
// before the row.
#include "mail/ReceiveFixture.h"

#include "mail/MailFolderTree.h"
#include "mail/mMail_folders.h"

namespace {

class MailRulesTest : public ReceiveFixture {};

// The address behind the display name is what the rules match here ('*@*', '*taro*' and
// '*example.jp*' all hit it) and also where a reply goes. Changing it changes which cases match
// and the delivery lists they expect.
const QByteArray kFrom = "Taro <taro@example.jp>";

} // namespace

// Files one mail per case through the whole receiving path, then checks the row, the message file,
// what the server got and that no work row is left. The 'ord only' case guards the splitting of
// body conditions: cutting at a bare "or" would break '*order*' apart and let "ord" match.
TEST_F(MailRulesTest, RulesChooseTheFolderForwardAndReply) {
    struct Rule {
        int order;
        const char* condition;
        const char* folder;
        bool enabled;
        const char* forward;
        bool reply;
    };
    const struct {
        const char* name;
        QList<Rule> rules;
        QByteArray mail;
        bool junk;
        const char* folder;
        QStringList delivered; // recipients of each mail the server received, in order
    } cases[] = {
        {"a junk mail skips the rules",
         {{1, "(アドレス Like '*@*')", "案件\\", true, "fw@example.jp", true}},
         plainMail(kFrom, "hello", "body"), true, "迷惑メール\\", {}},
        {"only the first match by order files, forwards, then replies",
         {{2, "(アドレス Like '*example.jp*')", "後\\", true, "late@example.jp", true},
          {1, "(アドレス Like '*taro*')", "先\\", true, "first@example.jp", true}},
         plainMail(kFrom, "hello", "body"), false, "先\\", {"first@example.jp", "taro@example.jp"}},
        {"an empty folder files in the inbox and still forwards",
         {{1, "(件名 Like '*hello*')", "", true, "fw@example.jp", false}},
         plainMail(kFrom, "hello", "body"), false, "受信フォルダ\\", {"fw@example.jp"}},
        {"disabled and empty rules never match",
         {{1, "(アドレス Like '*@*')", "無効\\", false, "fw@example.jp", false},
          {2, "  ", "空\\", true, "fw@example.jp", false}},
         plainMail(kFrom, "hello", "body"), false, "受信フォルダ\\", {}},
        {"a subject word ignores letter case",
         {{1, "(件名 Like '*ABC*')", "件名\\", true, "", false}},
         plainMail(kFrom, "about abc", "body"), false, "件名\\", {}},
        {"a body word does not",
         {{1, "(本文 Like '*ABC*')", "本文\\", true, "", false}},
         plainMail(kFrom, "subject", "about abc"), false, "受信フォルダ\\", {}},
        {"a body word holding 'or' is one word",
         {{1, "(本文 Like '*order*' or 本文 Like '*zzz*')", "注文\\", true, "", false}},
         plainMail(kFrom, "subject", "ord only"), false, "受信フォルダ\\", {}},
        {"... and matches the whole word",
         {{1, "(本文 Like '*order*' or 本文 Like '*zzz*')", "注文\\", true, "", false}},
         plainMail(kFrom, "subject", "new order"), false, "注文\\", {}},
        {"sender and body groups both have to match",
         {{1, "(アドレス Like '*hanako*') AND (本文 Like '*order*')", "両方\\", true, "", false}},
         plainMail(kFrom, "subject", "new order"), false, "受信フォルダ\\", {}},
        {"a subject and a body group",
         {{1, "(件名 Like '*x*') AND (本文 Like '*new*')", "件名本文\\", true, "", false}},
         plainMail(kFrom, "x", "new"), false, "件名本文\\", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rule numbers start at 1 again for each case, and a rule left from the case before could
        // match first.
        mail.execute(QStringLiteral("DELETE FROM 仕訳マスタ"));
        mail.execute(QStringLiteral("DELETE FROM 自動送信マスタ")); // each case a new mail of one Message-ID
        // The expected list holds this case's recipients alone, so deliveries of earlier cases
        // have to go first.
        server.delivered.clear();
        int no = 0;
        for (const Rule& r : c.rules)
            rule(++no, r.order, QString::fromUtf8(r.condition), QString::fromUtf8(r.folder), r.enabled,
                 QString::fromUtf8(r.forward), r.reply);
        const Filed f = fileMail(c.mail, c.junk);
        EXPECT_EQ(f.result, 0);
        EXPECT_EQ(folderOf(f.goid), QString::fromUtf8(c.folder));
        // The row and the message file must agree on the folder; checking the row alone would miss
        // a file written elsewhere.
        EXPECT_TRUE(emlAt(QString::fromUtf8(c.folder), f.goid));
        EXPECT_EQ(deliveries(), c.delivered);
        EXPECT_EQ(workRows(), 0);
    }
}

// The rule matches the test sender and would forward and reply, so a mail that wrongly reached the
// rules would show up both in its folder and at the server.
TEST_F(MailRulesTest, JunkHandlingAndDropTarget) {
    rule(1, 1, "(アドレス Like '*@*')", "案件\\", true, "fw@example.jp", true);
    // Junk kept nowhere: no row, no file, 99.
    receiver->SetTroubleProcess(2);
    Filed f = fileMail(plainMail(kFrom, "hello", "body"), true);
    EXPECT_EQ(f.result, 99);
    // No condition is given, so this covers every row: a discarded junk mail may not leave one
    // under some other GOID either.
    EXPECT_TRUE(rows({QStringLiteral("GOID")}).isEmpty());
    receiver->SetTroubleProcess(1);
    EXPECT_EQ(folderOf(fileMail(plainMail(kFrom, "hello", "body"), true).goid), QStringLiteral("削除済\\"));

    // A drop target wins over the junk handling and the rules; nothing goes out.
    f = fileMail(plainMail(kFrom, "hello", "body"), true, AppFolder() + QStringLiteral("mail\\受信フォルダ\\2016"));
    EXPECT_EQ(f.result, 0);
    // The target went in as a full path without a closing separator; the row holds it relative to
    // the mail folder and with one.
    EXPECT_EQ(folderOf(f.goid), QStringLiteral("受信フォルダ\\2016\\"));
    EXPECT_TRUE(emlAt(QStringLiteral("受信フォルダ\\2016\\"), f.goid));
    // The delivery list is not cleared within this test, so this speaks for the two junk mails
    // above as well.
    EXPECT_TRUE(server.delivered.isEmpty());
}

// The apostrophe in o'brien would end an SQL text early if the address were pasted into the
// statement.
TEST_F(MailRulesTest, SavedSearchRuleBindsTheSendersAddress) {
    customer(QString(), 12, QStringLiteral("オブライエン"), QStringLiteral("Email"), QStringLiteral("o'brien@example.jp"));
    db.execute(QStringLiteral("INSERT INTO 検索条件マスタ (番号, 物件モード, タイトル, 検索SQL) VALUES "
                              "(5, false, '全顧客', 'SELECT * FROM 顧客マスタ WHERE 顧客番号>0')"));
    // No saved search has number 9. Such a rule counts as no match, and the search goes on to the
    // next rule.
    rule(1, 1, "検索条件9", "無い検索\\");
    rule(2, 2, "(本文 Like '*nothing*')", "本文\\");
    // The condition 顧客番号>0 holds for customer 12 whoever writes, so the rule can tell senders
    // apart only because the sender's address is added to the saved condition.
    rule(3, 3, "検索条件5", "顧客\\");
    const Filed known = fileMail(plainMail("O'Brien <o'brien@example.jp>", "hello", "body"));
    EXPECT_EQ(folderOf(known.goid), QStringLiteral("顧客\\"));
    // No customer has this address, so the same saved search finds nothing and the mail falls
    // through to the inbox.
    const Filed stranger = fileMail(plainMail("Who <who@example.jp>", "hello", "body"));
    EXPECT_EQ(folderOf(stranger.goid), QStringLiteral("受信フォルダ\\"));
}

TEST_F(MailRulesTest, SavedSearchConditionIsJoinedAsAWhole) {
    // A saved condition "A OR B" must not let "OR" swallow the sender's address term;
    // a condition over brackets, quotes and a nested WHERE stays one condition too.
    customer(QString(), 12, QStringLiteral("一郎"), QStringLiteral("Email"), QStringLiteral("ichiro@example.jp"));
    // Jiro is customer 13, the right-hand side of the OR in the first two searches; both sides
    // must still count once the address term is joined on.
    customer(QString(), 13, QStringLiteral("二郎"), QStringLiteral("Email"), QStringLiteral("jiro@example.jp"));
    const struct {
        const char* name;
        const char* sql;
    } searches[] = {
        {"A OR B", "SELECT * FROM 顧客マスタ WHERE 顧客番号=12 OR 顧客番号=13"},
        {"a nested WHERE and a quoted one",
         "SELECT * FROM 顧客マスタ where 氏名<>' WHERE x' OR 顧客番号 IN (SELECT 顧客番号 FROM 顧客マスタ WHERE 顧客番号=13)"},
        {"no WHERE at all", "SELECT * FROM 顧客マスタ"},
    };
    rule(1, 1, "検索条件5", "顧客\\");
    for (const auto& s : searches) {
        SCOPED_TRACE(s.name);
        db.execute(QStringLiteral("DELETE FROM 検索条件マスタ"));
        // Bound as a parameter because one of the searches contains quotes itself.
        db.execute(QStringLiteral("INSERT INTO 検索条件マスタ (番号, 物件モード, タイトル, 検索SQL) VALUES (5, false, 't', ?)"),
                   {QString::fromUtf8(s.sql)});
        EXPECT_EQ(folderOf(fileMail(plainMail("Jiro <jiro@example.jp>", "hello", "body")).goid), QStringLiteral("顧客\\"));
        // AND binds tighter than OR: "顧客番号=12 OR 顧客番号=13 AND address" would return customer 12 for
        // any sender, and this stranger's mail would land in 顧客\. Brackets around the saved
        // condition prevent that.
        EXPECT_EQ(folderOf(fileMail(plainMail("Who <who@example.jp>", "hello", "body")).goid),
                  QStringLiteral("受信フォルダ\\"));
    }
}

TEST_F(MailRulesTest, RowCopyCutsTextsAndCreatesMissingFolders) {
    // Neither level of this folder is created by the test; filing has to make both.
    rule(1, 1, "(アドレス Like '*taro*')", "案件\\新規\\");
    // Longer than the 128 characters the row keeps of the sender's name, whereas the 300
    // characters of the subject below must come through uncut.
    const QString longName(200, u'N');
    const QByteArray longSubject(300, 's');
    const Filed f = fileMail(plainMail(kFrom, longSubject, "body"), false, {}, longName);
    EXPECT_EQ(folderOf(f.goid), QStringLiteral("案件\\新規\\"));
    EXPECT_TRUE(emlAt(QStringLiteral("案件\\新規\\"), f.goid));
    const QStringList r = rows({QStringLiteral("差出人"), QStringLiteral("件名"), QStringLiteral("アドレス")},
                               QStringLiteral("GOID=?"), {f.goid});
    // Stops the test here on a wrong count, since first() on an empty list is not allowed.
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r.first(), QString(128, u'N') + u'|' + QString::fromLatin1(longSubject) +
                             QStringLiteral("|taro@example.jp"));
}

// Calls the matcher directly, without a mail or a rule. A doubled quote inside a word stands for
// one quote, so '*a''''b*' looks for a''b. A leading AND is tolerated, letter case counts, and a
// word whose closing quote is missing matches nothing.
TEST_F(MailRulesTest, BodyWordsReadQuotedWords) {
    const struct {
        const char* condition;
        const char* body;
        bool match;
    } cases[] = {
        {"(本文 Like '*it''s*')", "it's here", true},
        {"(本文 Like '*it''s*')", "in time", false},
        {"AND (本文 Like '*a''''b*' or 本文 Like '*x*')", "a''b", true},
        {"(本文 Like '*order*')", "the or der", false},
        {"(本文 Like '*注文*' or 本文 Like '*見積*')", "お見積のお願い", true},
        {"(本文 Like '*ABC*')", "abc", false},
        {"(本文 Like '*open", "open", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cMailRead::MatchBodyWords(QString::fromUtf8(c.body), QString::fromUtf8(c.condition)), c.match)
            << c.condition << " / " << c.body;
}

// The HTML part wins over the plain one because it comes later. The third part is text too and
// comes last, but it carries a file name and is passed over as an attachment.
TEST_F(MailRulesTest, BodyTextIsTheLastTextPart) {
    MimeMessage m;
    m.loadBytes("From: a@x\r\nMIME-Version: 1.0\r\nContent-Type: multipart/alternative; boundary=\"b\"\r\n\r\n"
                "--b\r\nContent-Type: text/plain; charset=us-ascii\r\n\r\nplain text\r\n"
                "--b\r\nContent-Type: text/html; charset=us-ascii\r\n\r\n<p>html text</p>\r\n"
                "--b\r\nContent-Type: text/plain; name=\"a.txt\"\r\n\r\nattached\r\n--b--\r\n");
    EXPECT_EQ(cMailRead::GetBodyText(m).trimmed(), QStringLiteral("<p>html text</p>"));
    // Loads into the same object on purpose: no part of the multipart mail may survive into the
    // second result.
    m.loadBytes(plainMail(kFrom, "s", "only text"));
    EXPECT_EQ(cMailRead::GetBodyText(m).trimmed(), QStringLiteral("only text"));
}

TEST_F(MailRulesTest, AFailedFilingLeavesNeitherRowNorFile) {
    rule(1, 1, "(アドレス Like '*taro*')", "案件\\");
    // The message file cannot be written: something else holds its name.
    const QString goid = QStringLiteral("{00000001-0000-0000-0000-000000000000}");
    // A directory of that name makes opening the message file fail. This works only while the next
    // mail filed gets exactly this GOID.
    QDir().mkpath(folder.path(QStringLiteral("mail\\案件\\") + goid + QStringLiteral(".eml")));
    EXPECT_THROW(fileMail(plainMail(kFrom, "hello", "body")), AppError);
    EXPECT_TRUE(rows({QStringLiteral("GOID")}).isEmpty());
    // The blocking directory is still there; the list is empty because it counts files, not
    // directories.
    EXPECT_EQ(files(QStringLiteral("mail\\案件")), QStringList());
    EXPECT_EQ(workRows(), 0);

    // The row cannot be written (no work row): the file written first goes again.
    MimeMessage message;
    message.loadBytes(plainMail(kFrom, "hello", "body"));
    const QString other = QStringLiteral("{00000009-0000-0000-0000-000000000000}");
    EXPECT_THROW(receiver->MailMoveFolder(db, mail, kWork, message, other, false, {}), AppError);
    EXPECT_TRUE(rows({QStringLiteral("GOID")}).isEmpty());
    EXPECT_EQ(files(QStringLiteral("mail\\案件")), QStringList());
}

TEST_F(MailRulesTest, TheTreeOpensAtAFolderChosenByARule) {
    // The folders are made before the tree is filled, so that the rule's folder can have a node to
    // open.
    QDir().mkpath(folder.path(QStringLiteral("mail\\案件\\新規")));
    const QString rootKey = AppFolder() + QStringLiteral("mail\\");
    MailFolderTree tree(QStringLiteral("tvwFolder"));
    // The root key ends in a separator, so a folder's key is the root key followed by the folder
    // text just as the rule and the row hold it.
    mMail::AddMailFolderNodes(tree, tree.addNode(nullptr, rootKey, QStringLiteral("mail"), {}, {}));
    receiver->SetTree(&tree);
    rule(1, 1, QStringLiteral("(アドレス Like '*taro*')"), QStringLiteral("案件\\新規\\"));
    fileMail(plainMail(kFrom, "hello", "body"));
    EXPECT_EQ(tree.currentItem(), tree.node(rootKey + QStringLiteral("案件\\新規\\")));

    // Not for the short-lived receiver of a POP-before-SMTP log-in.
    tree.setCurrentItem(nullptr);
    // The selection was cleared just before, as the first mail had set it; otherwise an untouched
    // tree would look the same as one opened again.
    receiver->setPopBeforeSMTP(true);
    fileMail(plainMail(kFrom, "hello", "body"));
    EXPECT_EQ(tree.currentItem(), nullptr);
    // The tree is a local of this test, so the receiver must drop its pointer before the tree is
    // destroyed.
    receiver->SetTree(nullptr);
}
