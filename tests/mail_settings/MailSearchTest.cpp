// The mail search: the word test of the message files, the index look-up in batches of
// 11 with its conditions, a run over the mail box from 検索開始 to the list, the date
// boxes with their drop-down, and opening a listed mail (read mark, owner, stepping).

#include "mail/SendFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <QPushButton>
#include <QRadioButton>
#include <QThreadPool>
#include <QTimer>

#include "agent/IAgentMailDocs.h"
#include "customer/register/CustPaneServices.h"
#include "mail/MailFolderTree.h"
#include "mail/fMailSendRequest.h"
#include "mail/fMailToolsRequests.h"
#include "mail/settings/MailSearchRun.h"
#include "mail/settings/fMailSrch.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

// An opener that offers SrchForm_change with the customer register's parameter types.
class SearchOwner : public QWidget {
    Q_OBJECT
public:
    // One "goid|number|folder" entry is added per call, so the size shows how often the owner was
    // told and the text shows with what.
    QStringList told;
    // Q_INVOKABLE puts the method into the meta-object, where it can be called by name. Its name
    // and parameter types form the signature looked up there, so changing either breaks the call
    // at run time and not at compile time.
    Q_INVOKABLE QVariant SrchForm_change(const QString& goid, const QString& number, const QString& folder) {
        told << goid + u'|' + number + u'|' + folder;
        return true;
    }
};

namespace {

// A mail header must stay ASCII, so the text goes in as one base64 encoded word marked as UTF-8.
// Japanese senders and subjects therefore have to be decoded before a word can be found in them.
QByteArray encoded(const QString& text) { return "=?UTF-8?B?" + text.toUtf8().toBase64() + "?="; }

// A message with a plain body, or with a plain part followed by an HTML part.
QByteArray message(const QString& from, const QString& subject, const QString& plain, const QString& html = {}) {
    // The address is the same in each message, so senders differ by their display name alone.
    QByteArray m = "From: " + encoded(from) + " <sender@example.jp>\r\n" +
                   "Subject: " + encoded(subject) + "\r\nMIME-Version: 1.0\r\n";
    // Without HTML the body is a single text/plain part. The empty line after the headers
    // separates them from the body.
    if (html.isEmpty())
        return m + "Content-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\n" + plain.toUtf8() +
               "\r\n";
    // The plain part comes first and the HTML part second. The word test relies on both being
    // there with different texts, to tell which of the two is taken as the body.
    return m + "Content-Type: multipart/alternative; boundary=\"b1\"\r\n\r\n--b1\r\n"
               "Content-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\n" +
           plain.toUtf8() + "\r\n--b1\r\nContent-Type: text/html; charset=utf-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\n" +
           html.toUtf8() + "\r\n--b1--\r\n";
}

// Opens the real search window through the WindowRegistry, but puts a recorder in place of the
// reading window, so opening a listed mail leaves a line in reading and creates no window.
class MailSearchTest : public SendFixture {
protected:
    void SetUp() override {
        SendFixture::SetUp();
        fMailSrch::registerWindow();
        WindowRegistry::registerFactory<fMailSendRequest>([this](const FeatureRequest&, const fMailSendRequest& r) {
            // The path is cut to what follows its last backslash, so the line does not depend on
            // the test's folder. An unread m1 opened in mode 1 gives "m1.eml|1|1|0": file, mode,
            // opened as unread, mail state.
            reading << QStringLiteral("%1|%2|%3|%4")
                           .arg(r.ReadMailData.section(u'\\', -1))
                           .arg(r.Mode)
                           .arg(int(r.OpenNonReadMail))
                           .arg(r.MailState);
            return nullptr;
        });
    }
    void TearDown() override {
        if (window) {
            // Some tests set SearchActive by hand and leave it on. It is cleared first so that the
            // window is not destroyed in the state of a running search.
            window->SearchActive = false;
            delete window.data();
        }
        // The factory for the reading window captures this fixture. Left registered, it would
        // write into a destroyed object when a later test opened a mail.
        WindowRegistry::unregisterFactory(QStringLiteral("fMailSrch"));
        WindowRegistry::unregisterFactory(QStringLiteral("fMailSend"));
        SendFixture::TearDown();
    }
    // A stored mail: its file (unless file is empty) and its index row.
    void stored(const QString& folderName, const QString& goid, const QByteArray& file, int kind = 0, int number = 0,
                const QString& date = QStringLiteral("2016/06/01"), int flag = 1, int attachments = 0, int importance = 3) {
        // The row is written even when the file is empty. This gives a mail that the index knows
        // but the disk does not, as the batch test and the missing-file step need.
        if (!file.isEmpty()) {
            // folderName must end with a backslash, since the name is appended directly: "受信フォルダ\"
            // and "m1" give mail\受信フォルダ\m1.eml.
            const QString path = folder.path(QStringLiteral("mail\\") + folderName + goid + QStringLiteral(".eml"));
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile f(path);
            // A failed ASSERT leaves this helper and not the test, so the index row would be
            // missing too while the test went on.
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(file);
        }
        // The values are bound, so a GOID such as it's or m,7 needs no quoting here. The subject
        // gets a tab between its two parts, which the list is later expected to drop.
        mail.execute(QStringLiteral("INSERT INTO メールフォルダ (GOID, フラグ, 保存フォルダ, 分類, 顧客番号, 差出人, 件名, 受信日, "
                                    "添付ファイル数, 重要度) VALUES (?,?,?,?,?,?,?,?,?,?)"),
                     {goid, flag, folderName, kind, number, QStringLiteral("差出人") + goid, QStringLiteral("件名\t") + goid,
                      date, attachments, importance});
    }
    // The owner travels in the request's menu field. The result is null when no fMailSrch came
    // back, so callers check it before use. The window is also kept in the fixture, where TearDown
    // deletes it.
    fMailSrch* open(const fMailSrchRequest& r, QWidget* owner = nullptr) {
        QWidget* w = nullptr;
        EXPECT_TRUE(WindowRegistry::open(FeatureRequest{.menu = owner}, r, w));
        window = qobject_cast<fMailSrch*>(w);
        return window;
    }
    QStringList listed() const {
        QStringList out;
        FlexGrid* g = window->mailList();
        // Row 0 is the header, so a list without mails has Rows() == 1 and gives an empty result
        // here.
        for (int r = 1; r < g->Rows(); ++r)
            out << g->TextMatrix(r, g->ColIndex(QStringLiteral("GOID")));
        return out;
    }
    // Finds a control by object name, where the index is part of the name, as in "txtMoji(1)". A
    // wrong name or type gives null, which most callers dereference at once.
    template <class T>
    T* ctl(const QString& name) const {
        return window->findChild<T*>(name);
    }
    // Key of the tree's root node, with its closing backslash. The key of a folder is this plus
    // its relative path, and the label shows the key with this part cut off.
    QString rootKey() const { return AppFolder() + QStringLiteral("mail\\"); }

    // A QPointer turns null when the window is destroyed elsewhere. The tests can thus ask whether
    // it survived, and TearDown does not delete it twice.
    QPointer<fMailSrch> window;
    QStringList reading;
};

} // namespace

// Three files are put through a table of conditions. The names of those that pass are joined in
// the order a, b, c, so "ac" means that b was refused.
TEST_F(MailSearchTest, WordFieldsAndTheBodyRule) {
    QTemporaryDir dir;
    // The QFile closes when the lambda returns, so the bytes are on disk before a matcher opens
    // the file.
    const auto file = [&dir](const char* name, const QByteArray& bytes) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    };
    // The subjects overlap on purpose: a has both 物件 and 案内, b only 案内, c only 物件. Asking for both
    // words leaves a, asking for either leaves all three.
    file("a.eml", message(QStringLiteral("Yamada"), QStringLiteral("物件 案内 ABC"), QStringLiteral("駅近の物件です")));
    file("b.eml", message(QStringLiteral("Suzuki"), QStringLiteral("案内"), QStringLiteral("plain words"),
                          QStringLiteral("<p>html words</p>")));
    file("c.eml", message(QStringLiteral("Tanaka"), QStringLiteral("物件"), QStringLiteral("その他")));
    // The three words stand for sender, subject and body, in that order, as do the entries of
    // ticked and words in WordTerms.
    struct Case {
        const char* what;
        std::array<const char*, 3> words; // nullptr: not ticked
        bool anyWord;
        bool anyField;
        QString expected;
    };
    // With two blanks, "物件  zzz" splits into 物件, an empty word and zzz. File b has neither real
    // word but passes on the empty one. A ticked field whose whole text is empty is different:
    // with "any field" it passes no file, while nothing ticked passes all three.
    const Case cases[] = {
        {"nothing ticked", {nullptr, nullptr, nullptr}, false, false, "abc"},
        {"subject, both words", {nullptr, "物件 案内", nullptr}, false, false, "a"},
        {"subject, either word", {nullptr, "物件 案内", nullptr}, true, false, "abc"},
        {"full-width blank", {nullptr, "物件　案内", nullptr}, false, false, "a"},
        {"two blanks, either: the empty word is in every text", {nullptr, "物件  zzz", nullptr}, true, false, "abc"},
        {"two blanks, both: the empty word changes nothing", {nullptr, "物件  案内", nullptr}, false, false, "a"},
        {"sender, letter case ignored", {"YAMADA", nullptr, nullptr}, false, false, "a"},
        {"the HTML part is the body", {nullptr, nullptr, "html"}, false, false, "b"},
        {"the plain part before it is not", {nullptr, nullptr, "plain"}, false, false, ""},
        {"all fields", {"yamada", nullptr, "駅近"}, false, false, "a"},
        {"all fields, one fails", {"yamada", nullptr, "html"}, false, false, ""},
        {"any field", {"tanaka", "ABC", nullptr}, false, true, "ac"},
        {"any field, only an empty sender ticked", {"", nullptr, nullptr}, false, true, ""},
        {"any field, nothing ticked", {nullptr, nullptr, nullptr}, false, true, "abc"},
    };
    for (const Case& c : cases) {
        MailSearch::WordTerms terms;
        for (int i = 0; i < 3; ++i) {
            // nullptr and "" must stay apart: the first leaves the field unticked, the second
            // ticks it with an empty text. The last two "any field" cases differ in nothing else.
            terms.ticked[i] = c.words[i] != nullptr;
            terms.words[i] = c.words[i] ? QString::fromUtf8(c.words[i]) : QString();
        }
        terms.anyWord = c.anyWord;
        terms.anyField = c.anyField;
        QString found;
        for (const char* name : {"a", "b", "c"})
            if (MailSearch::MatchMailFile(dir.filePath(QString::fromLatin1(name) + QStringLiteral(".eml")), terms))
                found += QString::fromLatin1(name);
        // The case's description is added to the failure message, since the line number is the
        // same for the whole table.
        EXPECT_EQ(found, c.expected) << c.what;
    }
    // A file that is not there is refused even with default terms, so a mail removed while a
    // search runs does not turn up as a hit.
    EXPECT_FALSE(MailSearch::MatchMailFile(dir.filePath(QStringLiteral("missing.eml")), MailSearch::WordTerms{}));
}

// Compares the answers of the matcher, asked for by index, with a string built while the files are
// written. A result handed out for the wrong index shows up as a shifted digit.
TEST_F(MailSearchTest, TheFileMatcherGivesEveryFilesTestInOrder) {
    QTemporaryDir dir;
    QStringList paths;
    QString expected;
    // Indexes divisible by 3 get the word, so 14 of the 40 files match and expected begins
    // 1001001. The uneven pattern makes swapped results visible.
    for (int i = 0; i < 40; ++i) {
        paths << dir.filePath(QStringLiteral("%1.eml").arg(i));
        QFile f(paths.last());
        f.open(QIODevice::WriteOnly);
        f.write(message(QStringLiteral("S"), i % 3 == 0 ? QStringLiteral("ご案内") : QStringLiteral("請求"), QStringLiteral("x")));
        expected += i % 3 == 0 ? u'1' : u'0';
    }
    MailSearch::WordTerms terms;
    terms.ticked[1] = true;
    terms.words[1] = QStringLiteral("案内");
    QString got;
    {
        MailSearch::FileMatcher matcher(paths, terms);
        for (int i = 0; i < int(paths.size()); ++i) {
            bool ready = false;
            // The return value counts only once ready is true. Until then the loop asks again for
            // the same index and overwrites what it got.
            bool passed = matcher.result(i, 15, ready);
            while (!ready)
                passed = matcher.result(i, 15, ready);
            got += passed ? u'1' : u'0';
        }
    }
    EXPECT_EQ(got, expected);
    // Left after a few files: the workers stop on their own.
    {
        // This matcher is destroyed after a single question, with up to 39 files not yet asked
        // for. Its destructor has to cope with work that is still pending.
        MailSearch::FileMatcher matcher(paths, terms);
        bool ready = false;
        // File 0 contains the word, so a finished answer must be true. An unfinished one is
        // accepted as well, because the timing is not fixed. The || makes sure ready is read after
        // the call has set it.
        EXPECT_TRUE(matcher.result(0, 15, ready) || !ready);
    }
    // Waits until the global pool is idle, so that no task left over from the abandoned matcher
    // still reads files when the temporary directory is removed.
    QThreadPool::globalInstance()->waitForDone();
}

TEST_F(MailSearchTest, IndexConditionsAndBatchesOfEleven) {
    QStringList ids;
    for (int i = 1; i <= 23; ++i) {
        // The number is padded to two digits, giving g01 to g23. These rows have no files, as the
        // look-up works on the index alone.
        ids << QStringLiteral("g%1").arg(i, 2, 10, QLatin1Char('0'));
        stored(QStringLiteral("受信フォルダ\\"), ids.last(), {});
    }
    // The callback runs once per batch, so counting the rows of each recordset gives the batch
    // sizes in order, such as "11,11,1" for 23 ids.
    const auto batches = [this](const QStringList& goids, const MailSearch::IndexConditions& c) {
        QStringList sizes;
        MailSearch::LookUpMails(mail, QStringLiteral("メールフォルダ"), goids, c, [&sizes](ldb::Recordset& rs) {
            int n = 0;
            for (; !rs.eof(); rs.moveNext())
                ++n;
            sizes << QString::number(n);
            // Returning true lets the look-up go on to the next batch.
            return true;
        });
        return sizes.join(u',');
    };
    // Exactly 11 ids fill one batch and must not cause an empty second one; the twelfth opens a
    // new batch.
    EXPECT_EQ(batches(ids.mid(0, 11), {}), QStringLiteral("11"));
    EXPECT_EQ(batches(ids.mid(0, 12), {}), QStringLiteral("11,1"));
    EXPECT_EQ(batches(ids, {}), QStringLiteral("11,11,1"));
    // Without ids the callback is not called at all, so the joined text is empty and not "0".
    EXPECT_EQ(batches({}, {}), QString());

    const QString inbox = QStringLiteral("受信フォルダ\\");
    // The dates lie on both sides of the limits used below: the turn of the year 2014/2015, the
    // start of April 2015 and its end.
    stored(inbox, QStringLiteral("d1"), {}, 0, 0, QStringLiteral("2014/12/31"));
    stored(inbox, QStringLiteral("d2"), {}, 0, 0, QStringLiteral("2015/01/01"));
    stored(inbox, QStringLiteral("d3"), {}, 0, 0, QStringLiteral("2015/03/31"));
    stored(inbox, QStringLiteral("d4"), {}, 0, 0, QStringLiteral("2015/04/01"));
    stored(inbox, QStringLiteral("d5"), {}, 0, 0, QStringLiteral("2015/04/30"));
    stored(inbox, QStringLiteral("d6"), {}, 0, 0, QStringLiteral("2015/05/01"));
    // c1 and c2 share number 15 but differ in kind, and c1 and c3 share the kind but differ in
    // number. A look-up that ignored either condition would return one row too many.
    stored(inbox, QStringLiteral("c1"), {}, 1, 15);
    stored(inbox, QStringLiteral("c2"), {}, 2, 15);
    stored(inbox, QStringLiteral("c3"), {}, 1, 16);
    // The apostrophe in the GOID would end a quoted SQL text early if the look-up did not deal
    // with it. This row is also the one with attachments and importance 1.
    stored(inbox, QStringLiteral("it's"), {}, 0, 0, QStringLiteral("2016/06/01"), 1, 2, 1);
    // The look-up is limited to these ten ids, so g01 to g23 cannot appear in the results, and ten
    // still fit into one batch.
    const QStringList special = {QStringLiteral("d1"), QStringLiteral("d2"), QStringLiteral("d3"), QStringLiteral("d4"),
                                 QStringLiteral("d5"), QStringLiteral("d6"), QStringLiteral("c1"), QStringLiteral("c2"),
                                 QStringLiteral("c3"), QStringLiteral("it's")};
    // The rows are sorted before joining, so the expected texts do not depend on the order in
    // which the database returns them.
    const auto found = [this, &special](const MailSearch::IndexConditions& c) {
        QStringList out;
        MailSearch::LookUpMails(mail, QStringLiteral("メールフォルダ"), special, c, [&out](ldb::Recordset& rs) {
            for (; !rs.eof(); rs.moveNext())
                out << rs[u"GOID"].text();
            return true;
        });
        out.sort();
        return out.join(u' ');
    };
    struct Case {
        const char* what;
        MailSearch::IndexConditions c;
        const char* expected;
    };
    // The limits are inclusive: from 2015/04 keeps d4 of April 1st, up to 2015/04/30 keeps d5 and
    // drops d6. Rows stored without a date argument are of 2016/06/01, so they pass the "from"
    // cases and fail the "up to" case. Number 0 drops the number condition but keeps the kind,
    // hence c1 and c3.
    const Case cases[] = {
        {"from 2015", {.fromYear = QStringLiteral("2015")}, "c1 c2 c3 d2 d3 d4 d5 d6 it's"},
        {"from 2015/04", {.fromYear = QStringLiteral("2015"), .fromMonth = QStringLiteral("04")}, "c1 c2 c3 d4 d5 d6 it's"},
        {"up to 2015/04/30", {.toYear = QStringLiteral("2015"), .toMonth = QStringLiteral("04"), .toDay = QStringLiteral("30")},
         "d1 d2 d3 d4 d5"},
        {"customer 15", {.custNumber = QStringLiteral("15"), .callType = 1}, "c1"},
        {"agent 15", {.custNumber = QStringLiteral("15"), .callType = 2}, "c2"},
        {"number 0 is none", {.custNumber = QStringLiteral("0"), .callType = 1}, "c1 c3"},
        {"with attachments, important", {.attachments = 1, .importance = 1}, "it's"},
        {"without attachments, low", {.attachments = 2, .importance = 3}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(found(c.c), QString::fromUtf8(c.expected)) << c.what;
}

TEST_F(MailSearchTest, ARunOverTheMailBoxForOneCustomer) {
    const QString inbox = QStringLiteral("受信フォルダ\\");
    // Of the seven mails four must be found. m4 belongs to customer 16, m5 lacks the word in its
    // subject, and m6 has number 15 but the other kind.
    stored(inbox, QStringLiteral("m1"), message(QStringLiteral("A"), QStringLiteral("内見のご案内"), QStringLiteral("x")), 1, 15);
    // Lies one level below the inbox, so it is found only if the run goes down into sub-folders.
    stored(inbox + QStringLiteral("2016\\"), QStringLiteral("m2"), message(QStringLiteral("B"), QStringLiteral("ご案内"), QStringLiteral("x")), 1, 15);
    // The tmp folder is not offered in the tree, yet a run over the whole mail box includes it.
    // Flag 0 makes this the unread mail whose row is looked at later.
    stored(QStringLiteral("tmp\\"), QStringLiteral("m3"), message(QStringLiteral("C"), QStringLiteral("案内"), QStringLiteral("x")), 1, 15, QStringLiteral("2016/06/02"), 0);
    stored(inbox, QStringLiteral("m4"), message(QStringLiteral("D"), QStringLiteral("案内"), QStringLiteral("x")), 1, 16);
    stored(inbox, QStringLiteral("m5"), message(QStringLiteral("E"), QStringLiteral("請求"), QStringLiteral("x")), 1, 15);
    stored(inbox, QStringLiteral("m6"), message(QStringLiteral("F"), QStringLiteral("案内"), QStringLiteral("x")), 2, 15);
    // A file name with a comma is one name.
    stored(inbox, QStringLiteral("m,7"), message(QStringLiteral("G"), QStringLiteral("案内"), QStringLiteral("x")), 1, 15);
    // Created on the heap because it is deleted in the middle of the run.
    auto* opener = new QWidget;
    // No folder is given, so the whole mail box is chosen. Sub-folders are then included without a
    // choice, which is why the check box is ticked but hidden.
    fMailSrch* w = open({.MailSrch_CustNumber = QStringLiteral("15"), .MailSrch_CallType = 1}, opener);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("メッセージ検索"));
    EXPECT_EQ(w->statusText(1), QStringLiteral("顧客番号：15"));
    EXPECT_EQ(ctl<QLabel>(QStringLiteral("lbMailSelect"))->text(), QStringLiteral("メールBox"));
    auto* sub = ctl<QCheckBox>(QStringLiteral("chkSubFolder"));
    EXPECT_TRUE(sub->isChecked());
    EXPECT_TRUE(sub->isHidden());

    // The text box of a condition becomes usable once its check box is ticked.
    ctl<QCheckBox>(QStringLiteral("chkMojiSelect(1)"))->setChecked(true);
    EXPECT_TRUE(ctl<VbTextBox>(QStringLiteral("txtMoji(1)"))->isEnabled());
    ctl<VbTextBox>(QStringLiteral("txtMoji(1)"))->setText(QStringLiteral("案内"));
    // The window refuses to close while the run is on; its opener going away leaves it.
    bool closed = true;
    // The timer is queued before the click and fires when the run first handles events, which puts
    // the close and the deletion inside the run. closed starts as true, so a timer that did not
    // fire would fail the check as well.
    QTimer::singleShot(0, w, [w, &closed, opener] {
        closed = w->close();
        delete opener;
    });
    // The click returns after the run has ended, so the results can be checked directly below.
    ctl<QPushButton>(QStringLiteral("pbSrch"))->click();
    EXPECT_FALSE(closed);
    // The window outlived its opener. Had it been destroyed along with it, the QPointer would be
    // null here.
    ASSERT_TRUE(window);
    QStringList goids = listed();
    // Sorted to compare without regard to the scan order; the comma sorts before the digits, so
    // m,7 comes first.
    goids.sort();
    EXPECT_EQ(goids, (QStringList{QStringLiteral("m,7"), QStringLiteral("m1"), QStringLiteral("m2"), QStringLiteral("m3")}));
    EXPECT_EQ(w->statusText(2), QStringLiteral("メールが、4件見つかりました。"));
    EXPECT_FALSE(w->SearchActive);
    EXPECT_TRUE(ctl<QPushButton>(QStringLiteral("pbStop"))->isHidden());
    EXPECT_TRUE(ctl<QPushButton>(QStringLiteral("pbSrch"))->isEnabled());
    // The row of the unread mail: bold, its subject without the tab, its row data.
    FlexGrid* g = w->mailList();
    // The index in listed() starts at 0 for the first mail, and the header takes row 0 of the
    // grid, hence the + 1.
    const int r3 = int(listed().indexOf(QStringLiteral("m3"))) + 1;
    EXPECT_TRUE(g->CellFontBold(r3, g->ColIndex(QStringLiteral("件名"))));
    EXPECT_EQ(g->TextMatrix(r3, g->ColIndex(QStringLiteral("件名"))), QStringLiteral("件名m3"));
    EXPECT_EQ(g->RowData(r3).toString(), QStringLiteral("m3"));

    // Stopped during the scan: Yes ends it, the files found so far (none yet) are looked up.
    answers = {MsgBox::vbYes};
    boxes.clear();
    // As before, the timer fires inside the run started by the next click. The question expected
    // below is the one about looking for files, so the stop must arrive before the loading into
    // the grid begins.
    QTimer::singleShot(0, w, [w] { w->findChild<QPushButton*>(QStringLiteral("pbStop"))->click(); });
    ctl<QPushButton>(QStringLiteral("pbSrch"))->click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("ファイルを探していますが、中止しますか？"));
    EXPECT_EQ(boxes[0].title, QStringLiteral("検索中止"));
    // The same conditions found four mails a moment ago, so the 0 comes from the stop.
    EXPECT_EQ(w->statusText(2), QStringLiteral("メールが、0件見つかりました。"));

    // A folder that went away, and an empty folder.
    boxes.clear();
    w->MakeFolderTree(rootKey() + QStringLiteral("迷惑メール\\"));
    // The folder is removed after the tree was built, so the selected node names a folder that is
    // no longer on disk.
    QDir(folder.path(QStringLiteral("mail\\迷惑メール"))).removeRecursively();
    ctl<QPushButton>(QStringLiteral("pbSrch"))->click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("指定されたフォルダが見つかりませんでした！"));
    EXPECT_EQ(boxes[0].title, QStringLiteral("フォルダ検索失敗"));
    // A missing folder ends as an abandoned run, while the empty folder below ends as a normal run
    // with 0 mails.
    EXPECT_EQ(w->statusText(2), QStringLiteral("読み込みを中止しました。"));
    ctl<QPushButton>(QStringLiteral("pbReset"))->click();
    QDir().mkpath(folder.path(QStringLiteral("mail\\未送信フォルダ")));
    w->MakeFolderTree(rootKey() + QStringLiteral("未送信フォルダ\\"));
    ctl<QPushButton>(QStringLiteral("pbSrch"))->click();
    EXPECT_EQ(w->statusText(2), QStringLiteral("メールが、0件見つかりました。"));
}

TEST_F(MailSearchTest, TheStopQuestionOfTheLoadingPhaseEndsTheAdding) {
    stored(QStringLiteral("受信フォルダ\\"), QStringLiteral("m1"), message(QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("x")));
    stored(QStringLiteral("受信フォルダ\\"), QStringLiteral("m2"), message(QStringLiteral("B"), QStringLiteral("b"), QStringLiteral("x")));
    fMailSrch* w = open({});
    ASSERT_NE(w, nullptr);
    // The three flags put the window into the loading phase without a run: active, scan finished,
    // grid being filled. pbStop_Click takes its question from this state, here the one about the
    // grid and not the one about the scan.
    w->SearchActive = true;
    w->ScanEnded = true;
    w->LoadingPhase = true;
    answers = {MsgBox::vbYes};
    w->pbStop_Click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("ファイルをグリッドに読込んでいますが、中止しますか？"));
    EXPECT_TRUE(w->StopRequested);
    // Both mails exist in the index, so the grid would get two rows if the stop were ignored. One
    // row means that nothing but the header is there.
    w->LoadFoundMails({QStringLiteral("m1.eml"), QStringLiteral("m2.eml")});
    EXPECT_EQ(w->mailList()->Rows(), 1);
    // Asked again after the stop: nothing.
    w->pbStop_Click();
    // The count is still 1: with StopRequested already set, a second click must not ask again.
    EXPECT_EQ(boxes.size(), 1);
}

// While a search runs, opening the search again brings that window forward: one window.
TEST_F(MailSearchTest, OpeningDuringASearchKeepsOneWindow) {
    fMailSrch* w = open({});
    ASSERT_NE(w, nullptr);
    // Set by hand, so the window looks busy without a run whose end the test would have to wait
    // for.
    w->SearchActive = true;
    QWidget* again = nullptr;
    EXPECT_TRUE(WindowRegistry::open(FeatureRequest{}, fMailSrchRequest{}, again));
    EXPECT_EQ(again, w);
    int loaded = 0;
    // Comparing pointers alone would miss a second window created alongside the first, so the
    // loaded ones are counted too.
    for (QWidget* top : QApplication::topLevelWidgets())
        loaded += qobject_cast<fMailSrch*>(top) != nullptr;
    EXPECT_EQ(loaded, 1);
}

// A month typed into the drop-down and refused keeps the focus there, whether the user
// clicks the day box or presses Tab: the month box keeps its value and the drop-down
// stays over it. A right value then moves on.
TEST_F(MailSearchTest, ARefusedMonthKeepsTheFocusInTheDropDown) {
    fMailSrch* w = open({});
    ASSERT_NE(w, nullptr);
    w->show();
    // Keyboard focus exists only in an active window, so the focus checks below would fail without
    // this wait.
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto* drop = ctl<VbComboBox>(QStringLiteral("cmbDropDown"));
    auto* month = ctl<VbTextBox>(QStringLiteral("txtTouMM(0)"));
    auto* day = ctl<VbTextBox>(QStringLiteral("txtTouDD(0)"));
    // The click goes to the native window at the control's position and not to the control itself.
    // Qt then picks the receiver and moves the focus as for a real click, including when another
    // widget lies on top.
    const auto clickOn = [](QWidget* control) {
        QTest::mouseClick(control->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          control->mapTo(control->window(), QPoint(4, 4)));
        QApplication::processEvents();
    };
    for (const bool byTab : {false, true}) {
        SCOPED_TRACE(byTab ? "Tab" : "click on the day box");
        boxes.clear();
        month->setText(QString());
        clickOn(month);
        // Clicking the month box lays the drop-down over it and moves the focus there. The target
        // tells which box the typed text is meant for.
        ASSERT_EQ(w->GetDropDownTarget(), month);
        ASSERT_TRUE(drop->hasFocus());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("13"));
        ASSERT_EQ(drop->text(), QStringLiteral("13"));
        if (byTab)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        else
            clickOn(day);
        // If the window lost its activation on the way, no widget in it would report focus, so it
        // is made active again before the checks.
        if (!w->isActiveWindow())
            QApplication::setActiveWindow(w);
        QApplication::processEvents();
        // Exactly one box: leaving the field must not ask twice, once for the lost focus and once
        // for the click.
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].prompt, QStringLiteral("12 以下の数字を入力してください。"));
        EXPECT_TRUE(drop->hasFocus());
        EXPECT_EQ(w->GetDropDownTarget(), month);
        EXPECT_TRUE(month->isHidden());
        EXPECT_EQ(month->text(), QString());
        EXPECT_FALSE(day->isHidden());

        // 12 is the highest month allowed. The click on the day box now writes it into the month
        // box, shows that box again and moves the drop-down on to the day.
        drop->setText(QStringLiteral("12"));
        clickOn(day);
        EXPECT_EQ(month->text(), QStringLiteral("12"));
        EXPECT_FALSE(month->isHidden());
        EXPECT_EQ(w->GetDropDownTarget(), day);
        EXPECT_EQ(boxes.size(), 1);
        // The drop-down is emptied before it leaves the day box, so no day is written there. The
        // second round then starts with empty boxes and the drop-down back on the month.
        drop->setText(QString());
        month->setText(QString());
        clickOn(month);
    }
}

TEST_F(MailSearchTest, DateBoxesThroughTheDropDown) {
    fMailSrch* w = open({});
    ASSERT_NE(w, nullptr);
    auto* drop = ctl<VbComboBox>(QStringLiteral("cmbDropDown"));
    struct Case {
        const char* box;
        const char* typed;
        const char* shown; // the accepted text; nullptr when refused
        const char* message;
    };
    // Accepted values are filled up: 15 becomes 2015, 7 becomes 07, and an empty text stays empty.
    // The day is checked against 31 whatever the month is.
    const Case cases[] = {
        {"txtTouYY(0)", "15", "2015", nullptr},
        {"txtTouYY(1)", "", "", nullptr},
        {"txtTouYY(0)", "ab", nullptr, "数字を入力してください"},
        {"txtTouMM(0)", "7", "07", nullptr},
        {"txtTouMM(1)", "13", nullptr, "12 以下の数字を入力してください。"},
        {"txtTouDD(0)", "32", nullptr, "31 以下の数字を入力してください。"},
        {"txtTouDD(1)", "5", "05", nullptr},
    };
    for (const Case& c : cases) {
        boxes.clear();
        auto* box = ctl<VbTextBox>(QString::fromLatin1(c.box));
        // Called directly and not through clicks, so the checks of the text do not depend on
        // focus.
        w->ShowDropDown(box);
        ASSERT_EQ(w->GetDropDownTarget(), box) << c.box;
        EXPECT_TRUE(box->isHidden());
        drop->setText(QString::fromUtf8(c.typed));
        const bool accepted = w->CheckDropDown();
        EXPECT_EQ(accepted, c.shown != nullptr) << c.box << " " << c.typed;
        EXPECT_EQ(w->DropDownRefused, !accepted);
        if (!accepted) {
            ASSERT_EQ(boxes.size(), 1);
            EXPECT_EQ(boxes[0].prompt, QString::fromUtf8(c.message));
            EXPECT_EQ(boxes[0].title, QStringLiteral("入力エラー"));
            // A refused text would keep the drop-down in its refused state. An empty text is
            // accepted, so checking again clears that state before the drop-down is hidden. It
            // also empties the box: txtTouYY(0) held 2015 from the first case and is empty after
            // "ab".
            drop->setText(QString());
            w->CheckDropDown();
        }
        w->HideDropDown();
        EXPECT_FALSE(box->isHidden());
        EXPECT_TRUE(drop->isHidden());
        EXPECT_EQ(box->text(), accepted ? QString::fromUtf8(c.shown) : QString()) << c.box;
    }
    // Typing into the drop-down of a year box: digits only, four at most; |, ' and [ go.
    auto* year = ctl<VbTextBox>(QStringLiteral("txtTouYY(1)"));
    w->ShowDropDown(year);
    // One entry stands before the years, followed by 2000 to 2016, newest first: 1 + 17 = 18
    // entries.
    EXPECT_EQ(drop->count(), 1 + (2016 - 2000 + 1));
    EXPECT_EQ(drop->itemText(1), QStringLiteral("2016"));
    // From "2a01|67" the a and the | are dropped. The digits 2, 0, 1 and 6 fill the four places,
    // so the 7 no longer fits.
    drop->textBox()->typeText(QStringLiteral("2a01|67"));
    EXPECT_EQ(drop->text(), QStringLiteral("2016"));
    // A text set from code is filtered like typed input.
    drop->setText(QStringLiteral("20'1[6"));
    EXPECT_EQ(drop->text(), QStringLiteral("2016"));
    w->HideDropDown();

    // The rows before a run (the end row left empty).
    for (const char* name : {"txtTouYY(1)", "txtTouMM(1)", "txtTouDD(1)"})
        ctl<VbTextBox>(QString::fromLatin1(name))->clear();
    struct Row {
        const char* y;
        const char* m;
        const char* d;
        const char* message;
    };
    // A part needs the larger part before it: a month without a year asks for the year, a day
    // without a month asks for the month. Leaving out the smaller parts is fine, so 2015 alone and
    // 2015/04 both pass.
    const Row rows[] = {{"", "04", "", "確認年を入力してください。"},
                        {"2015", "", "30", "確認月を入力してください。"},
                        {"2015", "", "", nullptr},
                        {"2015", "04", "", nullptr}};
    for (const Row& r : rows) {
        boxes.clear();
        ctl<VbTextBox>(QStringLiteral("txtTouYY(0)"))->setText(QString::fromUtf8(r.y));
        ctl<VbTextBox>(QStringLiteral("txtTouMM(0)"))->setText(QString::fromUtf8(r.m));
        ctl<VbTextBox>(QStringLiteral("txtTouDD(0)"))->setText(QString::fromUtf8(r.d));
        EXPECT_EQ(w->CheckDateInput(), r.message == nullptr) << r.y << r.m << r.d;
        if (r.message) {
            ASSERT_EQ(boxes.size(), 1);
            EXPECT_EQ(boxes[0].prompt, QString::fromUtf8(r.message));
            EXPECT_EQ(boxes[0].title, QStringLiteral("物件情報検索"));
        }
    }
}

// The folder the search names follows the tree's current node, whichever way the user
// moved it (the arrow keys move nothing here); a right press keeps the folder chosen.
TEST_F(MailSearchTest, AFolderReachedWithTheKeysIsTheSearchedFolderAndARightPressKeepsIt) {
    fMailSrch* w = open({.MailSrch_SelectFolder = rootKey() + QStringLiteral("受信フォルダ\\")});
    ASSERT_NE(w, nullptr);
    w->show();
    QApplication::processEvents();
    auto* label = ctl<QLabel>(QStringLiteral("lbMailSelect"));
    MailFolderTree* tree = w->mailTree();
    QTreeWidgetItem* inbox = tree->node(rootKey() + QStringLiteral("受信フォルダ\\"));
    ASSERT_NE(inbox, nullptr);
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_EQ(tree->currentItem(), inbox);
    EXPECT_EQ(label->text(), QStringLiteral("受信フォルダ\\"));
    // End jumps to the last node without a click. The label must follow the change of the current
    // node, or the search would run over another folder than the one marked in the tree.
    QTest::keyClick(tree, Qt::Key_End);
    QTreeWidgetItem* last = tree->currentItem();
    ASSERT_NE(last, inbox);
    EXPECT_EQ(label->text(), tree->key(last).mid(rootKey().size()));
    // Mouse events of an item view go to its viewport, and visualItemRect gives the position in
    // the viewport's coordinates.
    QTest::mousePress(tree->viewport(), Qt::RightButton, {}, tree->visualItemRect(inbox).center());
    QTest::mouseRelease(tree->viewport(), Qt::RightButton, {}, tree->visualItemRect(inbox).center());
    EXPECT_EQ(tree->currentItem(), last);
    EXPECT_EQ(label->text(), tree->key(last).mid(rootKey().size()));
}

TEST_F(MailSearchTest, TheFolderTreeAndReset) {
    // The folder has to exist before the window opens, because the tree shows what is on disk. The
    // 2015 folder used further down is not created.
    QDir().mkpath(folder.path(QStringLiteral("mail\\送信済フォルダ\\2016")));
    fMailSrch* w = open({.MailSrch_SelectFolder = rootKey() + QStringLiteral("送信済フォルダ\\2016\\")});
    ASSERT_NE(w, nullptr);
    auto* label = ctl<QLabel>(QStringLiteral("lbMailSelect"));
    auto* sub = ctl<QCheckBox>(QStringLiteral("chkSubFolder"));
    MailFolderTree* tree = w->mailTree();
    EXPECT_EQ(tree->key(tree->currentItem()), rootKey() + QStringLiteral("送信済フォルダ\\2016\\"));
    EXPECT_EQ(label->text(), QStringLiteral("送信済フォルダ\\2016\\"));
    EXPECT_FALSE(sub->isHidden());
    // For a single folder the user may choose, so the box is shown and starts unticked, unlike
    // with the whole mail box.
    EXPECT_FALSE(sub->isChecked());
    EXPECT_TRUE(w->statusText(1).isEmpty());
    // The store's folders were made; tmp is not shown.
    EXPECT_NE(tree->node(rootKey() + QStringLiteral("受信フォルダ\\")), nullptr);
    EXPECT_EQ(tree->node(rootKey() + QStringLiteral("tmp\\")), nullptr);

    // A preselected folder that is gone: its parent is selected and named.
    w->MailSrch_SelectFolder = rootKey() + QStringLiteral("送信済フォルダ\\2015\\");
    // Runs the start-up part again on the same window, so the new preselection takes effect
    // without opening a second one.
    w->InitSearch();
    EXPECT_EQ(tree->key(tree->currentItem()), rootKey() + QStringLiteral("送信済フォルダ\\"));
    EXPECT_EQ(label->text(), QStringLiteral("送信済フォルダ\\"));

    sub->setChecked(true);
    w->NodeClick(tree->node(rootKey() + QStringLiteral("受信フォルダ\\")));
    EXPECT_TRUE(sub->isChecked()); // another sub-folder keeps the tick
    // Choosing the root hides the box and forces the tick, as the whole mail box includes its
    // sub-folders. Leaving the root shows the box again and takes the forced tick away.
    w->NodeClick(tree->node(rootKey()));
    EXPECT_EQ(label->text(), QStringLiteral("メールBox"));
    EXPECT_TRUE(sub->isHidden());
    EXPECT_TRUE(sub->isChecked());
    w->NodeClick(tree->node(rootKey() + QStringLiteral("削除済\\")));
    EXPECT_FALSE(sub->isHidden());
    EXPECT_FALSE(sub->isChecked());

    ctl<QCheckBox>(QStringLiteral("chkMojiSelect(2)"))->setChecked(true);
    ctl<VbTextBox>(QStringLiteral("txtMoji(2)"))->setText(QStringLiteral("x"));
    ctl<QRadioButton>(QStringLiteral("optAddOr(1)"))->setChecked(true);
    ctl<QPushButton>(QStringLiteral("pbReset"))->click();
    // Reset goes to the inbox and not to the preselected folder, and it puts the word fields and
    // the and/or choice back to their starting state.
    EXPECT_EQ(tree->key(tree->currentItem()), rootKey() + QStringLiteral("受信フォルダ\\"));
    EXPECT_EQ(label->text(), QStringLiteral("受信フォルダ\\"));
    EXPECT_FALSE(sub->isHidden());
    EXPECT_FALSE(sub->isChecked());
    EXPECT_TRUE(ctl<VbTextBox>(QStringLiteral("txtMoji(2)"))->text().isEmpty());
    EXPECT_FALSE(ctl<VbTextBox>(QStringLiteral("txtMoji(2)"))->isEnabled());
    EXPECT_TRUE(ctl<QRadioButton>(QStringLiteral("optAddOr(0)"))->isChecked());
}

TEST_F(MailSearchTest, OpeningAListedMailMarksItReadTellsTheOwnerAndSteps) {
    const QString inbox = QStringLiteral("受信フォルダ\\");
    stored(inbox, QStringLiteral("m1"), message(QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("x")), 1, 15, QStringLiteral("2016/06/01"), 0);
    stored(inbox, QStringLiteral("m2"), {}, 1, 15);  // its file is missing
    stored(inbox, QStringLiteral("m3"), message(QStringLiteral("C"), QStringLiteral("c"), QStringLiteral("x")), 1, 15, QStringLiteral("2016/06/03"), 0);
    SearchOwner owner;
    fMailSrch* w = open({.MailSrch_SelectFolder = rootKey() + inbox, .MailSrch_CustNumber = QStringLiteral("15"),
                         .MailSrch_CallType = 1},
                        &owner);
    ASSERT_NE(w, nullptr);
    // Takes file names as a scan would deliver them and reads the rows from the index. m2 is
    // therefore listed although its file is missing.
    w->LoadFoundMails({QStringLiteral("m1.eml"), QStringLiteral("m2.eml"), QStringLiteral("m3.eml")});
    ASSERT_EQ(listed(), (QStringList{QStringLiteral("m1"), QStringLiteral("m2"), QStringLiteral("m3")}));
    FlexGrid* g = w->mailList();
    const int no = g->ColIndex(QStringLiteral("No"));
    // Bold marks an unread mail in the list, and opening the mail must take it away.
    ASSERT_TRUE(g->CellFontBold(1, no));

    w->OpenMail(1);
    EXPECT_EQ(reading, QStringList{QStringLiteral("m1.eml|1|1|0")});
    EXPECT_FALSE(g->CellFontBold(1, no));
    EXPECT_EQ(g->TextMatrix(1, g->ColIndex(QStringLiteral("フラグ"))), QStringLiteral("1"));
    // The read mark has to reach the database as well as the grid, or the mail would be unread
    // again in the next search.
    EXPECT_EQ(rows({QStringLiteral("フラグ")}, QStringLiteral("GOID='m1'")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(owner.told, QStringList{QStringLiteral("m1|15|") + inbox});
    w->OpenMail(1);  // read now: opened read, the owner is not told again
    EXPECT_EQ(reading.last(), QStringLiteral("m1.eml|1|0|1"));
    EXPECT_EQ(owner.told.size(), 1);
    // A row whose file is missing: the box, still marked read.
    boxes.clear();
    w->OpenMail(2);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("選択メールが存在しません。"));

    // The reading window's next mail passes the missing file and marks m3 read.
    g->setRow(1);
    int kind = 0;
    // Steps from the current row: from row 1 past m2, whose file is missing, to m3 in row 3, which
    // becomes the current row. kind is filled in by the call.
    const QString next = w->RequestMailDataPath(1, kind);
    EXPECT_TRUE(next.endsWith(QStringLiteral("m3.eml"))) << next.toStdString();
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(g->Row(), 3);
    EXPECT_FALSE(g->CellFontBold(3, no));
    // No mail follows the last row, so the path is empty. Stepping back from m3 then passes m2
    // again and reaches m1.
    EXPECT_TRUE(w->RequestMailDataPath(1, kind).isEmpty());
    EXPECT_TRUE(w->RequestMailDataPath(-1, kind).endsWith(QStringLiteral("m1.eml")));

    // A sort keeps the current mail current.
    g->setRow(3);
    int order = FlexGrid::SortDescending;
    bool cancel = false;
    // The test sends the grid's signals itself, in the order of a real sort. order and cancel are
    // variables because receivers may change them.
    emit g->BeforeSort(g->ColIndex(QStringLiteral("日時")), order, cancel);
    emit g->AfterSort(g->ColIndex(QStringLiteral("日時")), order);
    EXPECT_EQ(listed().first(), QStringLiteral("m3"));
    // m3 has the latest date, so sorting downwards moves it from row 3 to row 1, and the current
    // row must move with it.
    EXPECT_EQ(g->Row(), 1);
}

TEST_F(MailSearchTest, TheRegistersOpenItForTheirCustomerOrAgent) {
    // Both registers open the same window. The label before the number shows whether the kind,
    // customer or agent, was passed on correctly.
    struct Case {
        std::function<void(QWidget*)> open;
        QString label;
    };
    const Case cases[] = {
        {[](QWidget* owner) { ICustPaneServices::instance().OpenMailSearch(owner, QStringLiteral("15")); },
         QStringLiteral("顧客番号：15")},
        {[](QWidget* owner) { IAgentMailDocs::instance().OpenMailSearch(owner, QStringLiteral("7")); },
         QStringLiteral("業者番号：7")},
    };
    for (const Case& c : cases) {
        QWidget owner;
        c.open(&owner);
        fMailSrch* w = nullptr;
        // OpenMailSearch does not hand back the window, so it is looked for among the visible
        // top-level windows.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<fMailSrch*>(top); s && s->isVisible())
                w = s;
        ASSERT_NE(w, nullptr) << c.label.toStdString();
        EXPECT_EQ(w->statusText(1), c.label);
        EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lbMailSelect"))->text(), QStringLiteral("メールBox"));
        // The fixture does not know this window, so TearDown would not delete it. It has to go
        // before the next case too, or the search above could find the old one.
        delete w;
    }
}

#include "MailSearchTest.moc"
