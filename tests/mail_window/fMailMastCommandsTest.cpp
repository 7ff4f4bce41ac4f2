// The mail list's pop-up menu and its commands (open several, delete, move, read marks,
// mail kind) and the preset of reply, reply to all and forward.

#include "mail_window/MailWindowFixture.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QTimer>
#include <QTreeWidget>

#include "core/dialogs/dProgressBox.h"
#include "mail/FolderDestination.h"
#include "mail/templates/fSignChoice.h"
#include "mail/mMail_confirm.h"
#include "platform/text/TextCodec.h"

namespace {

// Tests the mail list's commands by their visible effects. A test stores mails with add(), opens
// the window, selects rows and runs a command by menu action, key or direct call. It then compares
// the database rows, the .eml files, the deletion log, the recorded message boxes and the recorded
// compose requests. Mail holds defaults for one stored row, so that a test names only what matters
// to it. MailCommandsTest replaces the folder and template dialogs with functions that answer from
// its fields, which a test sets before the command runs.
struct Mail {
    QString goid;
    int flag = 1;
    QString folder = QStringLiteral("受信フォルダ\\");
    QString subject = QStringLiteral("件名");
    int cust = 0;
    int attachments = 0;
    QString address = QStringLiteral("row@example.jp");
    QByteArray file = "From: a@example.jp\r\nSubject: x\r\n\r\nbody\r\n"; // empty: no file
};

class MailCommandsTest : public MailWindowFixture {
protected:
    MailCommandsTest() { ownMailer = false; }
    void SetUp() override {
        MailWindowFixture::SetUp();
        // The function reads templateChoice when it is called, not when it is installed, so a test
        // can change the answer between two commands.
        fSignChoice::setChooser([this](const fSignChoice&, bool, bool) { return templateChoice; });
        FolderDestination::setChooser([this](QWidget*, const QString& mailFolder, const QString& startKey,
                                             const QString& caption, const QString& prompt) {
            chooserCalls << QStringList{mailFolder, startKey, caption, prompt};
            return destination;
        });
        exec(QStringLiteral("INSERT INTO メールアカウントマスタ (番号, 分割番号, アカウント名, Email, 規定) "
                            "VALUES (1, 0, 'user1', 'office@example.jp', -1)"));
        useAccount(1);
    }
    // The choosers are static and capture this fixture, so they must be cleared before it is
    // destroyed. The window is closed first, while they are still in place.
    void TearDown() override {
        closeWindow();
        fSignChoice::setChooser({});
        FolderDestination::setChooser({});
        MailWindowFixture::TearDown();
    }
    // Stores the row and, unless file is empty, the mail file under the folder and GOID. A
    // customer number also sets 分類: cust 9 stores 1 and 9, cust 0 stores 0 and 0.
    void add(const Mail& m) {
        exec(QStringLiteral("INSERT INTO メールフォルダ (GOID, フラグ, 保存フォルダ, 分類, 顧客番号, 件名, 差出人, アドレス, "
                            "受信日, 受信時間, アカウントID, 添付ファイル数) VALUES (?,?,?,?,?,?,'差出人',?,'2026/12/17',"
                            "'09:00:00',1,?)"),
             {m.goid, m.flag, m.folder, m.cust ? 1 : 0, m.cust, m.subject, m.address, m.attachments});
        if (!m.file.isEmpty())
            writeFile(mailPath(m.folder, m.goid), m.file);
    }
    void listCustomer(fMailMast* w, int cust) {
        // The customer stands in the customer table, so the tree that a refresh
        // rebuilds lists it again.
        execMain(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号, 氏名, Email, Email送信) VALUES (?, '山田', "
                                "'y@example.jp', True)"),
                 {cust});
        auto* node = new QTreeWidgetItem(w->custTree(), {QStringLiteral("山田")});
        node->setData(0, fMailMast::kCustKeyRole, QString::number(cust));
        // Making a node current in code does not count as the user choosing it, so the list's Tag
        // and its contents are set by hand below.
        w->custTree()->setCurrentItem(node);
        w->mailList()->setProperty("Tag", QStringLiteral("Cust")); // as the customer tree's click sets it
        w->MakeMailList({}, QString::number(cust), {}, QStringLiteral("OR"), {}, QStringLiteral("全て"), {},
                        QStringLiteral("受信日時"), QStringLiteral("DESC"), 1);
    }
    // Gives the first group row, or -1 if there is none. The search starts at 1 because row 0
    // holds the column headings.
    static int groupRow(fMailMast* w) {
        for (int r = 1; r < w->mailList()->Rows(); ++r)
            if (w->mailList()->IsSubtotal(r))
                return r;
        return -1;
    }
    // Makes the first row current and selects the rows.
    static void select(fMailMast* w, const QList<int>& rows) {
        FlexGrid* g = w->mailList();
        // The list of rows must not be empty, since first() has nothing to return then. This call
        // also sets a selection of its own, which ClearAndSelect replaces below.
        g->Select(rows.first(), 1);
        QItemSelection selection;
        // The grid counts its heading as row 0 but the model does not, so grid row 2 is model row
        // 1.
        for (int r : rows)
            selection.select(g->model()->index(r - 1, 0), g->model()->index(r - 1, 0));
        g->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Each GOID must be in the list now shown. For one that is not, rowOf gives -1, which leads to
    // an invalid model index and leaves that mail unselected without any error.
    void selectMails(fMailMast* w, const QStringList& goids) {
        QList<int> rows;
        for (const QString& g : goids)
            rows << rowOf(w, g);
        select(w, rows);
    }
    // "GOID|フラグ|保存フォルダ" of every stored mail, sorted.
    static QStringList stored() { return sortedQuery(QStringLiteral("SELECT GOID, フラグ, 保存フォルダ FROM メールフォルダ")); }
    // Gathers the lines of every MailDel*.log directly in the application folder. Nothing here
    // empties the logs, so within one test the count grows from step to step. The order between
    // files is that of the directory, so callers check the count and the contents, not positions.
    QStringList deletionLog() const {
        QStringList lines;
        QDirIterator it(app.path(QString()), {QStringLiteral("MailDel*.log")}, QDir::Files);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly))
                for (const QString& line : TextCodec::fromCp932(f.readAll()).split(QStringLiteral("\r\n")))
                    if (!line.isEmpty())
                        lines << line;
        }
        return lines;
    }
    // Finds the action by its object name, for example mnu_Mail(9) for index 9. Triggering it runs
    // the command without the menu being opened.
    QAction* item(fMailMast* w, int index) {
        return w->findChild<QMenu*>(QStringLiteral("mnu_popup_maillist"))
            ->findChild<QAction*>(QStringLiteral("mnu_Mail(%1)").arg(index));
    }

    // One entry per call of the folder chooser, in the order mail folder, start key, caption,
    // prompt.
    QList<QStringList> chooserCalls;
    // The key of the folder the chooser answers with; left empty, it stands for a cancelled
    // choice.
    QString destination;
    QString templateChoice;
};

TEST_F(MailCommandsTest, MenuItemsStartTheirCommandsAndOpeningIsLimitedToTenRows) {
    for (int i = 0; i < 12; ++i)
        add({.goid = QStringLiteral("{m%1}").arg(i, 2, 10, QLatin1Char('0')), .flag = i == 0 ? 0 : 1});
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    clickFolder(w, QStringLiteral("受信フォルダ\\"));
    const int group = groupRow(w);
    ASSERT_EQ(group, 1);

    QStringList ten;
    QList<int> eleven{group};
    for (int i = 0; i < 10; ++i) {
        ten << QStringLiteral("{m%1}").arg(i, 2, 10, QLatin1Char('0'));
        eleven << rowOf(w, ten.last());
    }
    // Eleven rows, the group row counted: the message and nothing opened.
    select(w, eleven);
    item(w, 0)->trigger();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("複数Open限界"));
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("選択しているメールの数が多過ぎます。\r\n10個以下にしてください。"));
    EXPECT_EQ(boxes[0].buttons, MsgBox::vbExclamation);
    EXPECT_TRUE(composed.isEmpty());

    // Ten mails: each opened, numbered in order; the unread one is marked read.
    boxes.clear();
    selectMails(w, ten);
    item(w, 0)->trigger();
    ASSERT_EQ(composed.size(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(composed[i].OpenCounts, i);
    QStringList opened;
    for (const fMailSendRequest& r : composed)
        opened << r.ReadMailData.section(u'\\', -1).chopped(4);
    // The mails are opened in the order of the list, which need not be that of the GOIDs, so the
    // names are sorted before they are compared.
    opened.sort();
    EXPECT_EQ(opened, ten);
    EXPECT_TRUE(stored().contains(QStringLiteral("{m00}|1|受信フォルダ\\")));
    EXPECT_TRUE(boxes.isEmpty());

    // Other items reach their commands.
    composed.clear();
    // With Cancel as the answer, the case that brings up a question changes nothing, and the mail
    // in row 2 is still there for the cases after it.
    answer = MsgBox::vbCancel;
    select(w, {2});
    struct Case {
        int index;
        int boxes, composed;
        int sendType;
    };
    // Items 2, 3 and 4 compose with send types 4, 6 and 5, the same numbers the last test uses for
    // reply, reply to all and forward. Where nothing is composed, the send type 0 is only a filler
    // and is not compared.
    for (const Case& c : {Case{9, 1, 0, 0}, Case{2, 0, 1, 4}, Case{3, 0, 1, 6}, Case{4, 0, 1, 5}, Case{1, 0, 0, 0}}) {
        SCOPED_TRACE(c.index);
        boxes.clear();
        composed.clear();
        item(w, c.index)->trigger();
        EXPECT_EQ(boxes.size(), c.boxes);
        ASSERT_EQ(composed.size(), c.composed);
        if (c.composed)
            EXPECT_EQ(composed[0].MailSendType, c.sendType);
    }
    EXPECT_EQ(boxes.size(), 0);
    // The destination is still empty, so this reaches the folder chooser and ends there as a
    // cancelled move.
    item(w, 10)->trigger();
    ASSERT_EQ(chooserCalls.size(), 1);
}

TEST_F(MailCommandsTest, DeletingIsFinalInTheDeletedFolderAndAMoveElsewhere) {
    add({.goid = QStringLiteral("{in1}")});
    add({.goid = QStringLiteral("{in2}"), .cust = 9});
    add({.goid = QStringLiteral("{del1}"), .folder = QStringLiteral("削除済\\")});
    add({.goid = QStringLiteral("{del2}"), .cust = 9});
    add({.goid = QStringLiteral("{sub}"), .folder = QStringLiteral("削除済\\古い\\"), .cust = 9});
    add({.goid = QStringLiteral("{keep}"), .file = {}});
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);

    // Cancel changes nothing.
    const QStringList before = stored();
    clickFolder(w, QStringLiteral("受信フォルダ\\"));
    selectMails(w, {QStringLiteral("{in1}")});
    answer = MsgBox::vbCancel;
    w->DeleteSelectMail();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("1件のメールを削除します。"));
    EXPECT_EQ(boxes[0].title, QStringLiteral("メール削除確認"));
    // The second button, Cancel, is the default, so pressing Enter alone deletes nothing.
    EXPECT_EQ(boxes[0].buttons, MsgBox::vbOKCancel | MsgBox::vbExclamation | MsgBox::vbDefaultButton2);
    EXPECT_EQ(stored(), before);

    // Group rows alone: 0 and nothing changes.
    boxes.clear();
    answer = MsgBox::vbOK;
    // The question counts mails only, so a lone group row gives 0. The limit on opening several
    // mails differs: there the group row counts as one of the eleven.
    select(w, {groupRow(w)});
    w->DeleteSelectMail();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("0件のメールを削除します。"));
    EXPECT_EQ(stored(), before);

    // Another folder: into 削除済\, the file with it (a missing file is no failure).
    boxes.clear();
    selectMails(w, {QStringLiteral("{in1}"), QStringLiteral("{keep}")});
    w->DeleteSelectMail();
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_TRUE(stored().contains(QStringLiteral("{in1}|1|削除済\\")));
    EXPECT_TRUE(stored().contains(QStringLiteral("{keep}|1|削除済\\")));
    EXPECT_TRUE(QFileInfo::exists(mailPath(QStringLiteral("削除済\\"), QStringLiteral("{in1}"))));
    EXPECT_FALSE(QFileInfo::exists(mailPath(QStringLiteral("受信フォルダ\\"), QStringLiteral("{in1}"))));
    EXPECT_EQ(rowOf(w, QStringLiteral("{in1}")), -1); // the list was refreshed
    EXPECT_TRUE(deletionLog().isEmpty());

    // The deleted folder: for good, one log line per row.
    boxes.clear();
    clickFolder(w, QStringLiteral("削除済\\"));
    // {in1} lies here because of the move just before, so the same mail passes through both stages
    // of deletion.
    selectMails(w, {QStringLiteral("{in1}"), QStringLiteral("{del1}")});
    w->DeleteSelectMail();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("2件のメールを削除すると復元できなくなります。\r\n削除しますか？"));
    EXPECT_FALSE(stored().join(u',').contains(QStringLiteral("{in1}")));
    EXPECT_FALSE(stored().join(u',').contains(QStringLiteral("{del1}")));
    EXPECT_FALSE(QFileInfo::exists(mailPath(QStringLiteral("削除済\\"), QStringLiteral("{del1}"))));
    const QStringList log = deletionLog();
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log.join(u'\n').contains(QStringLiteral("{in1}")) && log.join(u'\n').contains(QStringLiteral("{del1}")));

    // A customer's list: what lies in 削除済\ goes for good, the rest (a folder below
    // 削除済\ included) into 削除済\, under the plain question. {del2} was moved into
    // 削除済\ after the list was filled (its row tells where it lies).
    boxes.clear();
    listCustomer(w, 9);
    // The table, the file and the list's cell are changed together, so that all three agree on
    // where {del2} lies while the list itself is not refilled.
    exec(QStringLiteral("UPDATE メールフォルダ SET 保存フォルダ='削除済\\' WHERE GOID='{del2}'"));
    ASSERT_TRUE(QFile::rename(mailPath(QStringLiteral("受信フォルダ\\"), QStringLiteral("{del2}")),
                              mailPath(QStringLiteral("削除済\\"), QStringLiteral("{del2}"))));
    FlexGrid* g = w->mailList();
    g->setTextMatrix(rowOf(w, QStringLiteral("{del2}")), g->ColIndex(QStringLiteral("保存フォルダ")),
                     QStringLiteral("削除済\\"));
    selectMails(w, {QStringLiteral("{in2}"), QStringLiteral("{del2}"), QStringLiteral("{sub}")});
    w->DeleteSelectMail();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("3件のメールを削除します。"));
    // Of the three selected mails, {in2} and {sub} are moved and {del2} is gone. {keep} is left
    // from the earlier move; it belongs to no customer and was not selected.
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("{in2}|1|削除済\\"), QStringLiteral("{keep}|1|削除済\\"),
                                     QStringLiteral("{sub}|1|削除済\\")}));
    // Two lines from the deletion before and one for {del2}; the two moves add none.
    EXPECT_EQ(deletionLog().size(), 3);
    EXPECT_TRUE(QFileInfo::exists(mailPath(QStringLiteral("削除済\\"), QStringLiteral("{sub}"))));
    EXPECT_FALSE(QFileInfo::exists(mailPath(QStringLiteral("削除済\\"), QStringLiteral("{del2}"))));
    // After the command the progress box must be closed and the window must accept input again.
    EXPECT_FALSE(dProgressBox::isLoaded());
    EXPECT_TRUE(w->isEnabled());
}

TEST_F(MailCommandsTest, TheDeleteKeyOnTheListDeletesTheSelectedMails) {
    add({.goid = QStringLiteral("{in1}")});
    add({.goid = QStringLiteral("{in2}")});
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    clickFolder(w, QStringLiteral("受信フォルダ\\"));
    selectMails(w, {QStringLiteral("{in1}")});
    answer = MsgBox::vbOK;
    w->mailList()->setFocus();
    // The key must lead to the same question and the same move as DeleteSelectMail. {in2} is in
    // the list but not selected, so it has to stay where it is.
    QTest::keyClick(w->mailList(), Qt::Key_Delete);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("1件のメールを削除します。"));
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("{in1}|1|削除済\\"), QStringLiteral("{in2}|1|受信フォルダ\\")}));
}

TEST_F(MailCommandsTest, MovingGoesThroughTheDestinationChoice) {
    add({.goid = QStringLiteral("{a}")});
    add({.goid = QStringLiteral("{b}"), .folder = QStringLiteral("削除済\\")});
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    clickFolder(w, QStringLiteral("受信フォルダ\\"));
    selectMails(w, {QStringLiteral("{a}")});
    const QStringList before = stored();
    w->MoveSelectMail(); // cancelled
    ASSERT_EQ(chooserCalls.size(), 1);
    EXPECT_EQ(chooserCalls[0], (QStringList{QStringLiteral("mail\\"), w->MailBoxKey() + QStringLiteral("受信フォルダ\\"),
                                            QStringLiteral("メールの移動先"), QStringLiteral("フォルダの選択")}));
    EXPECT_EQ(stored(), before);

    // A folder's key is the mailbox key followed by the folder path. Only the path part is stored
    // with the mail, as the next check shows.
    destination = w->MailBoxKey() + QStringLiteral("受信フォルダ\\取引先\\");
    w->MoveSelectMail();
    EXPECT_TRUE(stored().contains(QStringLiteral("{a}|1|受信フォルダ\\取引先\\")));
    EXPECT_TRUE(QFileInfo::exists(mailPath(QStringLiteral("受信フォルダ\\取引先\\"), QStringLiteral("{a}"))));
    EXPECT_EQ(rowOf(w, QStringLiteral("{a}")), -1);

    // Out of 削除済\: restored.
    clickFolder(w, QStringLiteral("削除済\\"));
    selectMails(w, {QStringLiteral("{b}")});
    destination = w->MailBoxKey() + QStringLiteral("受信フォルダ\\");
    w->MoveSelectMail();
    EXPECT_TRUE(stored().contains(QStringLiteral("{b}|1|受信フォルダ\\")));
    EXPECT_TRUE(deletionLog().isEmpty());
    EXPECT_TRUE(boxes.isEmpty());
}

// A sent mail has one row per recipient under one GOID: the kind is the mail's, so the
// command on any of its rows changes them all, and selecting both changes each once.
TEST_F(MailCommandsTest, TheKindChangesEveryRowOfTheMail) {
    add({.goid = QStringLiteral("{s}"), .flag = 3, .folder = QStringLiteral("送信済フォルダ\\"),
         .address = QStringLiteral("one@example.jp")});
    // Both rows share one GOID and therefore one file, which the first add() has already written.
    add({.goid = QStringLiteral("{s}"), .flag = 3, .folder = QStringLiteral("送信済フォルダ\\"),
         .address = QStringLiteral("two@example.jp"), .file = {}});
    // A second mail in the same folder that is never selected; its flag has to remain 3 through
    // all the cases.
    add({.goid = QStringLiteral("{t}"), .flag = 3, .folder = QStringLiteral("送信済フォルダ\\")});
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    auto flags = [] { return sortedQuery(QStringLiteral("SELECT GOID, アドレス, フラグ FROM メールフォルダ")); };
    struct Case {
        int item;      // 19 受信メールにする, 20 送信メールにする
        bool bothRows; // both rows of {s} chosen, else its second row only
        QStringList after;
    };
    // The cases build on each other: the first takes {s} from 3 to 0, the second back to 3 and the
    // third to 0 again, so each one has a real change to make.
    const Case cases[] = {
        {19, false, {"{s}|one@example.jp|0", "{s}|two@example.jp|0", "{t}|row@example.jp|3"}},
        {20, true, {"{s}|one@example.jp|3", "{s}|two@example.jp|3", "{t}|row@example.jp|3"}},
        {19, true, {"{s}|one@example.jp|0", "{s}|two@example.jp|0", "{t}|row@example.jp|3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        clickFolder(w, QStringLiteral("送信済フォルダ\\"));
        QList<int> rows;
        FlexGrid* g = w->mailList();
        // rowOf gives a single row for a GOID, so both rows of {s} are gathered here. This is done
        // for each case, because row numbers hold only for the list as it was last filled.
        for (int r = 1; r < g->Rows(); ++r)
            if (cell(g, r, "GOID") == u"{s}")
                rows << r;
        ASSERT_EQ(rows.size(), 2);
        if (!c.bothRows)
            rows.removeFirst();
        select(w, rows);
        item(w, c.item)->trigger();
        EXPECT_EQ(flags(), c.after);
    }
}

TEST_F(MailCommandsTest, ReadMarksTouchOnlyReceivedMailsAndTheKindChangesAny) {
    for (int flag = 0; flag <= 5; ++flag)
        add({.goid = QStringLiteral("{f%1}").arg(flag), .flag = flag});
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    clickFolder(w, QStringLiteral("受信フォルダ\\"));
    const QStringList all{"{f0}", "{f1}", "{f2}", "{f3}", "{f4}", "{f5}"};
    // Joins the flags into one string. The rows are sorted by GOID, so the digit at position n
    // belongs to {fn}, and the starting state reads 012345.
    auto flags = [this] {
        QString out;
        for (const QString& row : stored())
            out += row.section(u'|', 1, 1);
        return out;
    };
    struct Case {
        const char* name;
        std::function<void()> command;
        QString flags;
    };
    // Each case starts from the result of the one before. The read marks change only flags 0 and
    // 1: 012345 becomes 112345, then 002345. The kind commands overwrite every flag, giving 000000
    // and then 333333.
    const Case cases[] = {
        {"既読にする", [w] { w->SetReadState(1); }, QStringLiteral("112345")},
        {"未読にする", [w] { w->SetReadState(0); }, QStringLiteral("002345")},
        {"受信メールにする", [w] { w->ChangeMailKind(0); }, QStringLiteral("000000")},
        {"送信メールにする", [w] { w->ChangeMailKind(3); }, QStringLiteral("333333")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        selectMails(w, all);
        c.command();
        EXPECT_EQ(flags(), c.flags);
    }
    // Everything from the third field on is the folder, so this checks that none of the commands
    // moved a mail.
    for (const QString& row : stored())
        EXPECT_EQ(row.section(u'|', 2), QStringLiteral("受信フォルダ\\"));
    // The read marks follow on the list: row cell and unread count.
    exec(QStringLiteral("UPDATE メールフォルダ SET フラグ=1"));
    clickFolder(w, QStringLiteral("受信フォルダ\\"));
    QApplication::processEvents(); // the folder counts read for the last refresh are dropped
    w->RefreshList(-1);
    QTreeWidgetItem* inbox = w->mailTree()->node(w->MailBoxKey() + QStringLiteral("受信フォルダ\\"));
    EXPECT_EQ(inbox->text(0), QStringLiteral("受信フォルダ"));
    selectMails(w, {QStringLiteral("{f2}")});
    // One of the six mails becomes unread, and its cell, the inbox count, the status text and the
    // unread folder must all show it at once, without a further refresh by the test.
    w->SetReadState(0);
    FlexGrid* g = w->mailList();
    EXPECT_EQ(g->TextMatrix(rowOf(w, QStringLiteral("{f2}")), g->ColIndex(QStringLiteral("フラグ"))), QStringLiteral("0"));
    EXPECT_EQ(inbox->text(0), QStringLiteral("受信フォルダ (1)"));
    EXPECT_TRUE(w->statusPanel(QStringLiteral("MAIL_STATE"))->text().contains(QStringLiteral("1 件の未読メール")));
    // the unread folder shows the recount once, and its bare caption when none is left
    QTreeWidgetItem* unread = w->mailTree()->node(w->NonReadKey());
    EXPECT_EQ(unread->text(0), QStringLiteral("未読メール (1)"));
    selectMails(w, {QStringLiteral("{f2}")});
    w->SetReadState(1);
    EXPECT_EQ(unread->text(0), QStringLiteral("未読メール"));
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(MailCommandsTest, ASelectionBeyondSixteenBitsRunsToItsEnd) {
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    // More than 32767, the largest value of a signed 16-bit integer, so a row counter of that size
    // could not reach the end.
    constexpr int kRows = 40000;
    FlexGrid* g = w->mailList();
    g->setRows(kRows + 1);
    // Rows without a GOID: the row deletion runs for each and changes nothing.
    g->Select(1, 1);
    // Selects one range from model row 0 to 39999; select() would build a separate range for each
    // of the 40000 rows.
    g->selectionModel()->select(QItemSelection(g->model()->index(0, 0), g->model()->index(kRows - 1, 0)),
                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    int highest = 0;
    QTimer sample;
    // DeleteSelectMail returns only when it is done, so the progress can be read only from a timer
    // that fires while the command handles events. The highest value is kept because the box is
    // gone by the time of the checks.
    QObject::connect(&sample, &QTimer::timeout, [&highest] {
        if (dProgressBox::isLoaded())
            if (auto* bar = dProgressBox::instance().findChild<QProgressBar*>())
                highest = qMax(highest, bar->value());
    });
    sample.start(0);
    w->DeleteSelectMail();
    sample.stop();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("40000件のメールを削除します。"));
    // Passing 32767 shows that the count did not stop at the 16-bit limit; the next check demands
    // that the bar reached the very last row.
    EXPECT_GT(highest, 32767);
    EXPECT_EQ(highest, kRows);
    EXPECT_FALSE(dProgressBox::isLoaded());
}

TEST_F(MailCommandsTest, ReplyReplyToAllAndForwardPresetTheNewMail) {
    const QByteArray received = "From: Taro <taro@example.jp>\r\n"
                                "To: office@example.jp, taro@example.jp, hanako@example.jp, ko@example.jp, jiro@example.jp\r\n"
                                "Cc: office@example.jp, c@example.jp\r\nSubject: Re: x\r\n"
                                "Date: Tue, 14 Jun 2016 08:00:00 +0900\r\n\r\nbody\r\n";
    add({.goid = QStringLiteral("{r}"), .subject = QStringLiteral("Re: x"), .file = received});
    add({.goid = QStringLiteral("{rt}"), .subject = QStringLiteral("t"),
         .file = "From: a@example.jp\r\nReply-To: back@example.jp\r\nTo: office@example.jp\r\nSubject: t\r\n\r\nb\r\n"});
    add({.goid = QStringLiteral("{s}"), .flag = 3, .subject = QStringLiteral("s"),
         .file = "From: office@example.jp\r\nTo: a@example.jp, b@example.jp, office@example.jp\r\nSubject: s\r\n\r\nb\r\n"});
    // The row has no subject and two attachments, while the default file has the subject x and no
    // attachment. The expected "Fw: " and 2 therefore follow the row, not the file.
    add({.goid = QStringLiteral("{fw}"), .subject = QString(), .attachments = 2});
    // Without a file the recipients stay empty, even though the row has an address, but the
    // subject is still taken from the row.
    add({.goid = QStringLiteral("{gone}"), .subject = QStringLiteral("g"), .file = {}});
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    clickFolder(w, QStringLiteral("受信フォルダ\\"));
    w->findChild<QCheckBox*>(QStringLiteral("chkOwner"))->setChecked(true);
    // The text after the four bars is the template's body and opens AddBody. The part before them
    // does not replace the subject of a reply or forward.
    templateChoice = QStringLiteral("件名||||テンプレ本文");
    struct Case {
        const char* name;
        QString goid;
        int kind;
        QString to, cc, subject;
        int attachments;
    };
    const Case cases[] = {
        {"reply to the sender", QStringLiteral("{r}"), 4, QStringLiteral("row@example.jp"), {}, QStringLiteral("Re: Re: x"), 0},
        {"reply to Reply-To", QStringLiteral("{rt}"), 4, QStringLiteral("back@example.jp"), {}, QStringLiteral("Re: t"), 0},
        {"reply to all", QStringLiteral("{r}"), 6, QStringLiteral("taro@example.jp;  hanako@example.jp;  jiro@example.jp"),
         QStringLiteral("office@example.jp;  c@example.jp"), QStringLiteral("Re: Re: x"), 0},
        {"reply to all of a sent mail", QStringLiteral("{s}"), 6, QStringLiteral("a@example.jp;  b@example.jp"), {},
         QStringLiteral("Re: s"), 0},
        {"forward", QStringLiteral("{fw}"), 5, {}, {}, QStringLiteral("Fw: "), 2},
        {"reply to a missing mail", QStringLiteral("{gone}"), 4, {}, {}, QStringLiteral("Re: g"), 0},
        {"reply to all of a missing mail", QStringLiteral("{gone}"), 6, {}, {}, QStringLiteral("Re: g"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        composed.clear();
        selectMails(w, {c.goid});
        w->MakeReplyMail(c.kind, 0);
        ASSERT_EQ(composed.size(), 1);
        const fMailSendRequest& r = composed[0];
        EXPECT_EQ(r.ToList, c.to);
        EXPECT_EQ(r.CcList, c.cc);
        EXPECT_EQ(r.Subject, c.subject);
        EXPECT_EQ(r.AttechmentsCount, c.attachments);
        EXPECT_EQ(r.MailSendType, c.kind);
        EXPECT_EQ(r.Mode, 0);
        EXPECT_FALSE(r.FixedSendTo);
        EXPECT_TRUE(r.KeltoMailerOnly);
        EXPECT_EQ(r.OwnerVisibleMode, 1);
        const QString file = AppFolder() + QStringLiteral("mail\\受信フォルダ\\") + c.goid + QStringLiteral(".eml");
        EXPECT_EQ(r.ReadMailData, file);
        // The expected header comes from mMail itself, so this checks that it follows the template
        // text and a line break, not how it is worded. A missing file contributes no header.
        const QString header = c.goid == u"{gone}" ? QString() : mMail::MakeOriginalMessageHeader(file);
        EXPECT_EQ(r.AddBody, QStringLiteral("テンプレ本文\r\n") + header);
    }
    // The missing mail was reported by the reader; the template choice cancelled.
    for (const MsgBox::Request& b : boxes)
        EXPECT_EQ(b.prompt, QStringLiteral("選択されたメールが存在しません。"));
    templateChoice.clear();
    composed.clear();
    selectMails(w, {QStringLiteral("{rt}")});
    w->MakeReplyMail(4, 0);
    ASSERT_EQ(composed.size(), 1);
    // Cancelling the template choice does not cancel the reply: the mail is still composed, and
    // its body begins with a line break and the original header.
    EXPECT_TRUE(composed[0].AddBody.startsWith(QStringLiteral("\r\n----- Original Message -----")));
}

} // namespace
