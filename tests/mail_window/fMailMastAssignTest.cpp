// Commands of the mail window on the selected mails: assignment to customers and
// agents and its removal, the schedule entry of a customer's mail, the properties of
// a mail, junk senders (also two processes at once) and the export of mail files.

#include "mail_window/MailCommandFixture.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QTimer>

#include "mail/cMailRead.h"
#include "mail/compose/fMailProperty.h"
#include "mail/settings/fMailSetCust.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/FolderBrowser.h"
#include "schedule/fMinSchedul.h"
#include "support/ProcessRace.h"

namespace {

// The trailing backslash belongs to the folder's name here: the same text stands between "mail\"
// and the file name in the path the property test expects.
const QString kInbox = QStringLiteral("受信フォルダ\\");

// Reads the table itself, not the list in the window. Each row comes back as its columns joined by
// "|", so a mail {m1} linked to customer 12 reads "{m1}|12|1". The order by GOID lets a whole
// result be compared with a fixed list.
QStringList assignments() {
    return MailCommandTest::query(QStringLiteral("SELECT GOID, 顧客番号, 分類 FROM メールフォルダ ORDER BY GOID"));
}

// Finds the editor among the visible top-level windows, as RegistSchedul hands nothing back.
// nullptr is a normal result: it is what the refused mails are expected to give. The callers
// delete the editor they get, or a later call could find it again.
fMinSchedul* openEditor() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* e = qobject_cast<fMinSchedul*>(w); e && e->isVisible())
            return e;
    return nullptr;
}

// Answers the next folder browser: OK on that folder, or Cancel when it is empty.
void answerBrowser(const QString& folder) {
    // Must be queued before the command that opens the browser, because the callback can only run
    // once an event loop turns, which by then is the one waiting on the browser. The folder is
    // captured by value since this function has returned by that time. If no browser is visible,
    // nothing happens.
    QTimer::singleShot(0, [folder] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<FolderBrowser*>(w); b && b->isVisible()) {
                // An empty folder is tested first, so selectFolder is not called for it. A folder
                // that can't be selected also ends in reject, which closes the browser instead of
                // leaving the test waiting on it.
                if (folder.isEmpty() || !b->selectFolder(folder))
                    b->reject();
                else
                    b->accept();
                return;
            }
    });
}

} // namespace

// The cases work on the same three rows and build on each other: 12|1 after the customer, 7|2
// after the agent, still 7|2 through the three cases that are given up, then 0|0. A case moved or
// inserted changes what the ones after it must expect.
TEST_F(MailCommandTest, AssignsSelectedMailsToCustomersAndAgentsAndRemovesIt) {
    addCustomer(12, QStringLiteral("山田花子"));
    addAgent(7, QStringLiteral("東西不動産"), 1);
    addAgent(8, QStringLiteral("大家太郎"), 4); // an owner
    // g[2] is the digit in the GOID, so {m2} gets 09:00:02. Distinct times give the list a
    // definite order in which {m1} to {m3} are neighbours and {m4} lies outside the range
    // selected.
    for (const char* g : {"{m1}", "{m2}", "{m3}", "{m4}"})
        add({.goid = QString::fromLatin1(g), .time = QStringLiteral("09:00:0") + QChar(g[2])});
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    QString choice;
    bool ownerListed = false;
    // The hook captures choice and ownerListed by reference, so each case steers it by setting
    // choice before its command. It notes whether agent 8 is listed on every showing, even when it
    // then leaves without choosing.
    fMailSetCust::setShowHook([&](fMailSetCust& d) {
        ownerListed = d.rowOf(QStringLiteral("8")) >= 0;
        if (choice.isEmpty())
            return; // closed without a choice
        d.ChooseRow(d.rowOf(choice));
        d.findChild<QPushButton*>(QStringLiteral("pbSetCust"))->click();
    });
    struct Case {
        const char* name;
        std::function<void()> command;
        QString choice;
        int answer;
        QString expected; // 顧客番号 and 分類 of {m1}..{m3}; {m4} is never selected
        QString box;      // title of the box shown, "" none
    };
    const Case cases[] = {
        {"customer", [w] { w->SetCustAssign(); }, QStringLiteral("12"), MsgBox::vbOK, QStringLiteral("12|1"),
         QStringLiteral("割付確認")},
        {"agent", [w] { w->SetGyosyaAssign(); }, QStringLiteral("7"), MsgBox::vbOK, QStringLiteral("7|2"),
         QStringLiteral("割付確認")},
        {"no choice", [w] { w->SetCustAssign(); }, QString(), MsgBox::vbOK, QStringLiteral("7|2"), QString()},
        {"confirmation cancelled", [w] { w->SetCustAssign(); }, QStringLiteral("12"), MsgBox::vbCancel,
         QStringLiteral("7|2"), QStringLiteral("割付確認")},
        {"removal cancelled", [w] { w->ClearAssign(); }, QString(), MsgBox::vbCancel, QStringLiteral("7|2"),
         QStringLiteral("割付解除前確認")},
        {"removal", [w] { w->ClearAssign(); }, QString(), MsgBox::vbOK, QStringLiteral("0|0"),
         QStringLiteral("割付解除前確認")},
        {"removal of none", [w] { w->ClearAssign(); }, QString(), MsgBox::vbOK, QStringLiteral("0|0"),
         QStringLiteral("割付解除前確認")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Selected anew for each case, so that no case depends on the selection the previous
        // command left behind.
        select(w, kInbox, QStringLiteral("{m1}"), QStringLiteral("{m3}"));
        choice = c.choice;
        answer = c.answer;
        boxes.clear();
        c.command();
        // {m4} is part of every comparison: a command that reached beyond the selection would show
        // up here as a change from 0|0.
        EXPECT_EQ(assignments(), (QStringList{"{m1}|" + c.expected, "{m2}|" + c.expected, "{m3}|" + c.expected,
                                              QStringLiteral("{m4}|0|0")}));
        // Leaving the chooser without a choice must end the command before any confirmation, so
        // that case expects no box at all.
        EXPECT_EQ(boxes.size(), c.box.isEmpty() ? 0 : 1);
        if (!boxes.isEmpty())
            EXPECT_EQ(boxes[0].title, c.box);
    }
    // The confirmation names the count of mails; owners are offered only with chkOwner.
    select(w, kInbox, QStringLiteral("{m1}"), QStringLiteral("{m3}"));
    choice = QStringLiteral("12");
    answer = MsgBox::vbOK;
    boxes.clear();
    w->SetCustAssign();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt,
              QStringLiteral("選択した 3 件のメールを\r\n顧客番号： 12  氏名： 山田花子様\r\nに割付してもよろしいですか？"));
    // With an empty choice the hook only looks at the list, so the two calls below assign nothing
    // and serve just to refresh ownerListed, once with the box unchecked and once with it checked.
    choice.clear();
    w->SetGyosyaAssign();
    EXPECT_FALSE(ownerListed);
    w->findChild<QCheckBox*>(QStringLiteral("chkOwner"))->setChecked(true);
    w->SetGyosyaAssign();
    EXPECT_TRUE(ownerListed);
    // The hook refers to local variables of this test, so it has to be taken out before they go.
    fMailSetCust::setShowHook({});
}

// The assignment, its removal and the export act on the mails selected when the command
// was given: a receive that fills the list again while the chooser or the box is open
// (another row selected then) changes nothing of what they do.
TEST_F(MailCommandTest, AssignAndExportActOnTheMailsSelectedBeforeTheBox) {
    addCustomer(12, QStringLiteral("山田花子"));
    const QString target = app.path(QStringLiteral("out"));
    QDir().mkpath(target);
    for (const char* g : {"{m1}", "{m2}", "{m3}", "{m4}"})
        add({.goid = QString::fromLatin1(g), .subject = QStringLiteral("件名") + QChar(g[2]),
             .time = QStringLiteral("09:00:0") + QChar(g[2])});
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    // Moves the selection to {m4}, the one mail outside the original choice. A command that read
    // the selection again after its dialog would then change or export {m4} and leave {m1} to {m3}
    // alone.
    const auto refill = [this, w] { select(w, kInbox, QStringLiteral("{m4}"), QStringLiteral("{m4}")); };
    fMailSetCust::setShowHook([&](fMailSetCust& d) {
        refill();
        d.ChooseRow(d.rowOf(QStringLiteral("12")));
        d.findChild<QPushButton*>(QStringLiteral("pbSetCust"))->click();
    });
    // Takes the place of the fixture's handler, so the answer member plays no part in this test.
    // The list is refilled only in the removal's box; for the assignment the chooser's hook has
    // already done it, and for the export a timer does.
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        boxes.append(r);
        if (r.title == u"割付解除前確認")
            refill();
        return MsgBox::vbOK;
    });
    // Run in order on one database and one folder: the removal clears what the customer case
    // assigned, and the export then finds the links at 0|0 and must leave them so.
    const struct {
        const char* name;
        std::function<void()> command;
        QStringList assigned;  // 顧客番号 and 分類 of {m1}..{m4} after the command
        QStringList files;     // the files exported
    } cases[] = {
        {"customer", [w] { w->SetCustAssign(); }, {"12|1", "12|1", "12|1", "0|0"}, {}},
        {"removal", [w] { w->ClearAssign(); }, {"0|0", "0|0", "0|0", "0|0"}, {}},
        {"export", [&] {
             // Queued ahead of the browser's answer, so that the selection has already moved to
             // {m4} when the folder is accepted. The command itself comes last because it has to
             // be running for both callbacks to matter.
             QTimer::singleShot(0, refill);
             answerBrowser(target);
             w->ExportSelectMail();
         }, {"0|0", "0|0", "0|0", "0|0"}, {"件名1.eml", "件名2.eml", "件名3.eml"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        select(w, kInbox, QStringLiteral("{m1}"), QStringLiteral("{m3}"));
        boxes.clear();
        c.command();
        const QStringList goids{"{m1}", "{m2}", "{m3}", "{m4}"};
        QStringList expected;
        // Pairs the GOIDs with the assigned values by position, so each case needs four values in
        // the order {m1} to {m4}.
        for (qsizetype i = 0; i < goids.size(); ++i)
            expected << goids[i] + u'|' + c.assigned[i];
        EXPECT_EQ(assignments(), expected);
        // Checked after every command, not just the export: the folder must still be empty after
        // the assignment and the removal.
        EXPECT_EQ(QDir(target).entryList(QDir::Files, QDir::Name), c.files);
    }
    fMailSetCust::setShowHook({});
}

// A sent mail keeps one row per recipient under one GOID: assigning or clearing the
// row of one recipient leaves the other recipients' links as they were.
TEST_F(MailCommandTest, AssignmentChangesOnlyTheSelectedRecipientsRow) {
    const QString sent = QStringLiteral("送信済フォルダ\\");
    for (int no : {12, 13, 14})
        addCustomer(no, QStringLiteral("顧客%1").arg(no));
    add({.goid = QStringLiteral("{s1}"), .folder = sent, .address = QStringLiteral("a@x.jp"), .kind = 1, .cust = 12});
    // Same GOID as the row above, so only the address tells the two apart. It gets no file of its
    // own, since a mail's file is named after its GOID and the first row has already brought it.
    add({.goid = QStringLiteral("{s1}"), .folder = sent, .address = QStringLiteral("b@y.jp"), .kind = 1, .cust = 13,
         .withFile = false});
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    const auto links = [] {
        return query(QStringLiteral("SELECT アドレス, 顧客番号, 分類 FROM メールフォルダ ORDER BY アドレス"));
    };
    // Picks the row by address because both rows share a GOID. Row 0 holds the headings, so the
    // search starts at 1. It returns false when the address isn't listed, and the caller's ASSERT
    // then stops the test before a command runs on some other selection.
    const auto selectRecipient = [w, sent](const QString& address) {
        listFolder(w, sent);
        FlexGrid* g = w->mailList();
        const int c = g->ColIndex(QStringLiteral("アドレス"));
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, c) == address) {
                g->Select(r, 1, r, g->Cols() - 1);
                return true;
            }
        return false;
    };
    // Customer 14 is linked to neither row at the start, so an assignment that reached the wrong
    // row would be visible whichever row it hit.
    fMailSetCust::setShowHook([](fMailSetCust& d) {
        d.ChooseRow(d.rowOf(QStringLiteral("14")));
        d.findChild<QPushButton*>(QStringLiteral("pbSetCust"))->click();
    });
    answer = MsgBox::vbOK;
    ASSERT_TRUE(selectRecipient(QStringLiteral("a@x.jp")));
    w->SetCustAssign();
    EXPECT_EQ(links(), (QStringList{QStringLiteral("a@x.jp|14|1"), QStringLiteral("b@y.jp|13|1")}));
    ASSERT_TRUE(selectRecipient(QStringLiteral("b@y.jp")));
    w->ClearAssign();
    EXPECT_EQ(links(), (QStringList{QStringLiteral("a@x.jp|14|1"), QStringLiteral("b@y.jp|0|0")}));
    fMailSetCust::setShowHook({});
}

// What decides is the kind of link, not the number: {agent} carries 12, a number that exists as a
// customer, and is still refused because its kind is 2. {gone} has kind 1 but a customer number 99
// that isn't registered; the editor opens all the same, with an empty name.
TEST_F(MailCommandTest, ScheduleEntryOnlyForCustomerMails) {
    addCustomer(12, QStringLiteral("山田花子"));
    // The subject is written as a Base64 encoded word and the body as plain UTF-8, so the memo
    // expected for {c} is the decoded body alone, without any header.
    const QByteArray body = "From: c@example.jp\r\nDate: Tue, 14 Jun 2016 10:00:00 +0900\r\nSubject: =?UTF-8?B?"
                            + QStringLiteral("内見希望").toUtf8().toBase64()
                            + "?=\r\nContent-Type: text/plain; charset=UTF-8\r\n\r\n" + QStringLiteral("来週伺います。").toUtf8();
    add({.goid = QStringLiteral("{c}"), .subject = QStringLiteral("内見希望"), .kind = 1, .cust = 12, .file = body});
    add({.goid = QStringLiteral("{gone}"), .subject = QStringLiteral("退会"), .kind = 1, .cust = 99});
    add({.goid = QStringLiteral("{agent}"), .kind = 2, .cust = 12});
    add({.goid = QStringLiteral("{none}")});
    add({.goid = QStringLiteral("{nofile}"), .subject = QStringLiteral("控え"), .kind = 1, .cust = 12, .withFile = false});
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    struct Case {
        const char* goid;
        bool editor;
        QString name, subject, memo;
    };
    // The memo comes from the mail's file: {c} shows its own text, {gone} the text of the
    // fixture's default file, and {nofile} nothing, though its name and subject are still filled
    // in.
    const Case cases[] = {
        {"{c}", true, QStringLiteral("山田花子"), QStringLiteral("内見希望"), QStringLiteral("来週伺います。")},
        {"{gone}", true, QString(), QStringLiteral("退会"), QStringLiteral("body\n")},
        {"{nofile}", true, QStringLiteral("山田花子"), QStringLiteral("控え"), QString()},
        {"{agent}", false, {}, {}, {}},
        {"{none}", false, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goid);
        select(w, kInbox, QString::fromLatin1(c.goid), QString::fromLatin1(c.goid));
        boxes.clear();
        w->RegistSchedul();
        fMinSchedul* e = openEditor();
        EXPECT_EQ(e != nullptr, c.editor);
        if (!c.editor) {
            ASSERT_EQ(boxes.size(), 1);
            EXPECT_EQ(boxes[0].prompt, QStringLiteral("選択したメールは顧客割付されていませんのでスケジュール登録ができません。"));
            EXPECT_EQ(boxes[0].title, QStringLiteral("スケジュール登録不可"));
            // A refused mail has no editor to look into, so the checks below are only for the
            // cases that open one.
            continue;
        }
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(boxes.isEmpty());
        EXPECT_EQ(e->ctl<VbTextBox>(QStringLiteral("TxSchedulDay"))->text(), QStringLiteral("2016/06/14"));
        // The tag keeps the customer number even where no name can be found: {gone} has the tag 99
        // beside an empty text.
        EXPECT_EQ(e->ctl<VbComboBox>(QStringLiteral("CombCust"))->tag(), c.goid == QStringLiteral("{gone}") ? "99" : "12");
        EXPECT_EQ(e->ctl<VbComboBox>(QStringLiteral("CombCust"))->text(), c.name);
        EXPECT_EQ(e->ctl<VbTextBox>(QStringLiteral("TxSchedulName"))->text(), c.subject);
        // Carriage returns are dropped before comparing, so the check is about the text and not
        // about the kind of line ending.
        EXPECT_EQ(e->ctl<VbTextArea>(QStringLiteral("TxMessage"))->toPlainText().remove(u'\r'), c.memo);
        EXPECT_TRUE(e->ctl<QWidget>(QStringLiteral("pbCustDisp"))->isHidden());
        // Without this the editor would stay visible and openEditor could return it in the next
        // case, where a refused mail would then seem to have opened one.
        delete e;
    }
}

// A schedule entry from one recipient's row of a sent mail reads that row's link, not
// the first recipient's.
TEST_F(MailCommandTest, ScheduleEntryReadsTheSelectedRecipientsLink) {
    const QString sent = QStringLiteral("送信済フォルダ\\");
    addCustomer(13, QStringLiteral("鈴木一郎"));
    struct Case {
        const char* name;
        int firstKind, firstCust;
    };
    const Case cases[] = {{"first recipient unassigned", 0, 0}, {"first recipient an agent's", 2, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases use the GOID {s1} and the same addresses, so the rows of the previous case
        // must go first or the search below would meet them too.
        exec(QStringLiteral("DELETE FROM メールフォルダ"));
        add({.goid = QStringLiteral("{s1}"), .folder = sent, .subject = QStringLiteral("ご案内"),
             .address = QStringLiteral("a@x.jp"), .kind = c.firstKind, .cust = c.firstCust});
        add({.goid = QStringLiteral("{s1}"), .folder = sent, .subject = QStringLiteral("ご案内"),
             .address = QStringLiteral("b@y.jp"), .kind = 1, .cust = 13, .withFile = false});
        fMailMast* w = open();
        ASSERT_NE(w, nullptr);
        listFolder(w, sent);
        FlexGrid* g = w->mailList();
        const int c0 = g->ColIndex(QStringLiteral("アドレス"));
        // Stays -1 if the address isn't listed. The check for more than 0 rules that out as well
        // as the heading row.
        int row = -1;
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, c0) == u"b@y.jp")
                row = r;
        ASSERT_GT(row, 0);
        g->Select(row, 1, row, g->Cols() - 1);
        boxes.clear();
        w->RegistSchedul();
        EXPECT_TRUE(boxes.isEmpty());
        fMinSchedul* e = openEditor();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->ctl<VbComboBox>(QStringLiteral("CombCust"))->tag(), "13");
        EXPECT_EQ(e->ctl<VbComboBox>(QStringLiteral("CombCust"))->text(), QStringLiteral("鈴木一郎"));
        delete e;
    }
}

TEST_F(MailCommandTest, PropertiesOfTheCurrentMail) {
    // Builds a mail whose Received time is five minutes after its Date, so the two times can be
    // told apart. With a size larger than the text it pads the body with x to exactly that many
    // bytes; with 0 the mail stays as it is.
    const auto mail = [](const QByteArray& headers, qsizetype size) {
        QByteArray m = "From: =?UTF-8?B?" + QStringLiteral("山田").toUtf8().toBase64() +
                       "?= <y@example.jp>\r\nSubject: s\r\nDate: Tue, 14 Jun 2016 10:00:00 +0900\r\n"
                       "Received: from x by y; Tue, 14 Jun 2016 10:05:00 +0900\r\n" + headers + "\r\n";
        return size > m.size() ? m + QByteArray(size - m.size(), 'x') : m;
    };
    // Three parts: a text, a PDF named a.pdf and a PDF whose name is a single blank. Just one
    // attachment is expected, so neither the text nor the part with the blank name may count.
    const QByteArray attached = "MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=b\r\n\r\n--b\r\n"
                                "Content-Type: text/plain\r\n\r\nt\r\n--b\r\nContent-Type: application/pdf; name=a.pdf\r\n\r\n"
                                "x\r\n--b\r\nContent-Type: application/pdf; name=\" \"\r\n\r\ny\r\n--b--\r\n";
    struct Case {
        const char* goid;
        QByteArray file;
        QString size, priority, attachments;
    };
    // {small} and {low} show that 999 bytes are given in KB and rounded to one decimal, as 1.0 KB.
    // {low} has two priority headers and the first one wins. {case} writes "high" in small
    // letters, which isn't recognised and falls back to the normal priority. {parts} cuts the text
    // at its first blank line: the header half keeps one line break and goes in with the headers,
    // mail() adds the blank line, and the body half follows.
    const Case cases[] = {
        {"{big}", mail("X-MSMail-Priority: High\r\n", 1234567), QStringLiteral("1.2 MB"), QStringLiteral("高"), "0"},
        {"{small}", mail("X-MSMail-Priority: Normal\r\n", 999), QStringLiteral("1.0 KB"), QStringLiteral("通常"), "0"},
        {"{low}", mail("X-MSMail-Priority: Low\r\nX-MSMail-Priority: High\r\n", 999), QStringLiteral("1.0 KB"),
         QStringLiteral("小"), "0"},
        {"{case}", mail("X-MSMail-Priority: high\r\n", 999), QStringLiteral("1.0 KB"), QStringLiteral("通常"), "0"},
        {"{parts}", mail(attached.left(attached.indexOf("\r\n\r\n") + 2), 0) + attached.mid(attached.indexOf("\r\n\r\n") + 4),
         {}, QStringLiteral("通常"), "1"},
    };
    for (const Case& c : cases)
        add({.goid = QString::fromLatin1(c.goid), .file = c.file});
    add({.goid = QStringLiteral("{vanished}"), .withFile = false});
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    // Receives a copy of the dialog's fields, so they can be checked after ShowMailProperty has
    // returned without relying on the dialog still being there.
    fMailProperty shown;
    int shows = 0;
    fMailProperty::setShowHook([&](fMailProperty& d) {
        ++shows;
        for (QString fMailProperty::*m : {&fMailProperty::Subject, &fMailProperty::SendFrom, &fMailProperty::Attachments,
                                          &fMailProperty::Property, &fMailProperty::Header, &fMailProperty::Size,
                                          &fMailProperty::SaveFolder, &fMailProperty::ReadMailTime,
                                          &fMailProperty::SendMailTime})
            shown.*m = d.*m;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goid);
        select(w, kInbox, QString::fromLatin1(c.goid), QString::fromLatin1(c.goid));
        w->ShowMailProperty();
        // Only {parts} leaves the size empty, as its length isn't set by padding.
        if (!c.size.isEmpty())
            EXPECT_EQ(shown.Size, c.size);
        EXPECT_EQ(shown.Property, c.priority);
        EXPECT_EQ(shown.Attachments, c.attachments);
        EXPECT_EQ(shown.SendFrom, QStringLiteral("山田 <y@example.jp>"));
        EXPECT_EQ(shown.SaveFolder, AppFolder() + QStringLiteral("mail\\受信フォルダ\\") + QString::fromLatin1(c.goid) +
                                        QStringLiteral(".eml"));
        // The mail has a single line break between Subject and Date, while the dialog's text is
        // expected to have a blank line between the headers.
        EXPECT_TRUE(shown.Header.contains(QStringLiteral("Subject: s\r\n\r\nDate:")));
        // The read time comes from the Received header and the send time from Date. The check that
        // they differ catches both being taken from the same header.
        EXPECT_EQ(shown.ReadMailTime, cMailRead::MakeMailDate(QStringLiteral("Tue, 14 Jun 2016 10:05:00 +0900").split(u' ')));
        EXPECT_EQ(shown.SendMailTime, cMailRead::MakeMailDate(QStringLiteral("Tue, 14 Jun 2016 10:00:00 +0900").split(u' ')));
        EXPECT_NE(shown.ReadMailTime, shown.SendMailTime);
    }
    EXPECT_EQ(shows, 5);
    boxes.clear();
    // This row has no file behind it. The count must stay at 5, which shows that the message
    // replaces the dialog and doesn't just come before it.
    select(w, kInbox, QStringLiteral("{vanished}"), QStringLiteral("{vanished}"));
    w->ShowMailProperty();
    EXPECT_EQ(shows, 5);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("選択のメールが見つかりません。"));
    EXPECT_EQ(boxes[0].title, QStringLiteral("選択メール未検出"));
    fMailProperty::setShowHook({});
}

// Four mails give two entries. {j4} comes first in the list but has no address and uses up no
// number, {j3} gets 1, {j2} gets 2, and {j1} repeats the address of {j2}. The apostrophe in {j3}
// checks that an address with a quote reaches the table unchanged.
TEST_F(MailCommandTest, JunkSendersRegisteredOnceWithRunningNumbers) {
    add({.goid = QStringLiteral("{j1}"), .address = QStringLiteral("spam@example.jp"), .time = QStringLiteral("09:00:01")});
    add({.goid = QStringLiteral("{j2}"), .address = QStringLiteral("spam@example.jp"), .time = QStringLiteral("09:00:02")});
    add({.goid = QStringLiteral("{j3}"), .address = QStringLiteral("o'neil@example.jp"), .time = QStringLiteral("09:00:03")});
    add({.goid = QStringLiteral("{j4}"), .address = QString(), .time = QStringLiteral("09:00:04")});
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    const QString junk = QStringLiteral("SELECT 番号, アドレス FROM 迷惑メールマスタ ORDER BY 番号");
    select(w, kInbox, QStringLiteral("{j1}"), QStringLiteral("{j4}"));
    w->RegistTroubleMail();
    EXPECT_EQ(query(junk), (QStringList{"1|o'neil@example.jp", "2|spam@example.jp"})); // newest first in the list
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral(" 『 o'neil@example.jp 』\r\n 『 spam@example.jp 』\r\n\r\n"
                                              "以上のアドレスを迷惑メールアドレスとして登録しました。"));
    EXPECT_EQ(boxes[0].title, QStringLiteral("迷惑メールアドレス登録OK"));
    // Known addresses: nothing added, nothing shown.
    boxes.clear();
    w->RegistTroubleMail();
    EXPECT_EQ(query(junk).size(), 2);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(MailCommandTest, TwoProcessesRegisteringJunkAddressesGetDistinctNumbers) {
    QStringList outputs;
    // The file names must differ: each worker takes the base name, junk1 or junk2, as the start of
    // the addresses that are its own.
    for (int i = 1; i <= 2; ++i)
        outputs << app.path(QStringLiteral("junk%1.txt").arg(i));
    const auto workers =
        ProcessRace::start(app.folder(), QStringLiteral("MAIL_JUNK_WORKER"), outputs, QStringLiteral("MailJunkWorker.*"));
    for (size_t i = 0; i < workers.size(); ++i) {
        // Waits up to three minutes for each worker; the database may only be counted once both
        // have finished.
        ASSERT_TRUE(workers[i]->waitForFinished(180000));
        EXPECT_EQ(workers[i]->exitCode(), 0) << workers[i]->readAll().toStdString();
        // A skipped test also exits with 0, so the exit code alone wouldn't show that the worker
        // did anything. The file is written at the worker's very end and proves it got there.
        EXPECT_TRUE(QFile::exists(outputs[int(i)]));
    }
    // 40 addresses of each worker, 20 of them the same for both: every address once,
    // numbered 1 to 60 without a gap.
    EXPECT_EQ(query(QStringLiteral("SELECT COUNT(*), MIN(番号), MAX(番号) FROM 迷惑メールマスタ")),
              QStringList{QStringLiteral("60|1|60")});
    // The count and the range of numbers say nothing about an address entered twice under two
    // numbers; the size of the set does.
    const QStringList addresses = query(QStringLiteral("SELECT アドレス FROM 迷惑メールマスタ"));
    EXPECT_EQ(QSet<QString>(addresses.begin(), addresses.end()).size(), 60);
}

// Runs only as a worker of the test above.
TEST(MailJunkWorker, Registers) {
    // The path from the environment has three uses: without it the test skips itself in a normal
    // run, its base name marks this worker's addresses, and it ties the worker to the common
    // start.
    const QString out = qEnvironmentVariable("MAIL_JUNK_WORKER");
    if (out.isEmpty())
        GTEST_SKIP();
    const QString me = QFileInfo(out).baseName();
    ldb::Database db;
    // Opened before the wait, so that the time it takes to open the database doesn't set the two
    // workers apart and their registrations overlap as much as possible.
    mShellKt::OpenMainDatabase(db, true);
    ProcessRace::waitForStart(out);
    int added = 0;
    // Even numbers give addresses both workers try, shared0 to shared38; odd ones give the
    // worker's own, such as junk11 and junk13 for junk1. Together that is 20 shared and 2 x 20
    // separate ones, 60 in all.
    for (int i = 0; i < 40; ++i) {
        const QString address = i % 2 == 0 ? QStringLiteral("shared%1@example.jp").arg(i)
                                           : me + QStringLiteral("%1@example.jp").arg(i);
        added += fMailMast::AddTroubleAddress(db, address) ? 1 : 0;
    }
    db.close();
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::number(added));
}

TEST_F(MailCommandTest, ExportCopiesUnderFreeNamesFromTheSubject) {
    // Each of these characters takes 3 bytes in UTF-8, so the subject is 600 bytes long, far above
    // the 255 bytes a file name may have below.
    const QString longSubject = QString(200, QChar(u'長'));
    const QByteArray content = "From: a@example.jp\r\nSubject: s\r\n\r\nexported\r\n";
    struct Mail {
        const char* goid;
        QString subject;
    };
    const Mail mails[] = {{"{e1}", QString()}, {"{e2}", QStringLiteral("subj")}, {"{e3}", QStringLiteral("a:b/c\\d")},
                          {"{e4}", longSubject}, {"{e5}", QStringLiteral("x\x01y")}};
    int second = 1;
    for (const Mail& m : mails)
        add({.goid = QString::fromLatin1(m.goid), .subject = m.subject,
             .time = QStringLiteral("09:00:%1").arg(second++, 2, 10, QChar(u'0')), .file = content});
    // A mail without a file inside the range exported later: it must be passed over, with no file
    // 'nofile.eml' and no message box.
    add({.goid = QStringLiteral("{e6}"), .subject = QStringLiteral("nofile"), .time = QStringLiteral("09:00:59"),
         .withFile = false});
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    const QString target = app.path(QStringLiteral("out"));
    QDir().mkpath(target);
    const auto exported = [&] {
        QStringList names = QDir(target).entryList(QDir::Files, QDir::Name);
        return names;
    };
    // Cancelled on the first export: the program folder, where the browser opened.
    select(w, kInbox, QStringLiteral("{e2}"), QStringLiteral("{e2}"));
    answerBrowser(QString());
    w->ExportSelectMail();
    EXPECT_TRUE(QFile::exists(app.path(QStringLiteral("subj.eml"))));
    EXPECT_EQ(w->ExportFolder(), AppFolder());
    // The same mail three times into one folder, then every mail once.
    for (int i = 0; i < 3; ++i) {
        answerBrowser(target);
        w->ExportSelectMail();
    }
    EXPECT_EQ(exported(), (QStringList{"subj( 1 ).eml", "subj( 2 ).eml", "subj.eml"}));
    // An accepted folder is remembered with a backslash at its end. The last step of this test
    // relies on that when it cancels the browser.
    EXPECT_EQ(w->ExportFolder(), target + u'\\');
    // The range includes {e2} once more, and as three names are taken by now its copy becomes
    // subj( 3 ).eml.
    select(w, kInbox, QStringLiteral("{e1}"), QStringLiteral("{e6}"));
    answerBrowser(target);
    w->ExportSelectMail();
    // 255 bytes less 4 for ".eml" leave 251, which hold 83 whole characters; an 84th would bring
    // the name to 256.
    const QString longName = QString(83, QChar(u'長')) + QStringLiteral(".eml"); // 249 + 4 bytes
    const QStringList all = exported();
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()),
              (QSet<QString>{"subj( 1 ).eml", "subj( 2 ).eml", "subj.eml", "subj( 3 ).eml", "無題.eml",
                             "a b c d.eml", "xy.eml", longName}));
    EXPECT_TRUE(boxes.isEmpty());
    QFile copy(target + QStringLiteral("/無題.eml"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), content);
    // The copy is stamped with the program's own clock. Comparing for equality works only as long
    // as that clock stands still during the test.
    EXPECT_EQ(QFileInfo(copy).lastModified(), Clock::now());
    // Every name of a long subject fits, the counter included.
    EXPECT_LE(QFileInfo(fMailMast::ExportTarget(target + u'/', longSubject + QStringLiteral("x"))).fileName().toUtf8().size(), 255);
    // Makes sure the uncounted name is taken, so ExportTarget has to add a counter. "( 1 ).eml"
    // needs 9 bytes, and 83 characters would then give 258, so the subject must be cut by one
    // more, to 82 characters and 255 bytes.
    writeFile(target + u'/' + longName, "x");
    const QString next = QFileInfo(fMailMast::ExportTarget(target + u'/', longSubject)).fileName();
    EXPECT_TRUE(next.endsWith(QStringLiteral("( 1 ).eml")));
    EXPECT_LE(next.toUtf8().size(), 255);
    // A folder that is gone: the error box, nothing copied.
    QDir(target).removeRecursively();
    answerBrowser(QString());
    w->ExportSelectMail();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("メールエクスポートエラー"));
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("ErrNumber：76\r\nErrDescription：")));
}
