// Mail files dropped onto the folder tree and the import of a local mailbox (mbox or
// a folder of mail files): what the tree accepts while dragging, the filing as
// received mails, the Message-ID ledger, abort and errors.

#include "mail_window/MailCommandFixture.h"

#include <QDragMoveEvent>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>
#include <algorithm>
#include <cstring>
#include <utility>

#include "core/dialogs/dProgressBox.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/mail/MboxReader.h"
#include "platform/mail/MimeMessage.h"
#include "platform/text/TextCodec.h"

namespace {

// Relative folder key with its closing backslash. The tests append it to MailBoxKey() for the tree
// node, to "mail\" for the directory, and compare it as it stands with 保存フォルダ, so a file name can
// follow it directly.
const QString kTrade = QStringLiteral("受信フォルダ\\取引先\\");

// The id becomes both the subject and the local part of the Message-ID, so a list of stored
// subjects tells which messages were filed. extra must consist of whole header lines, each ending
// in CRLF, because the blank line that ends the header is added right after it.
QByteArray eml(const QByteArray& id, const QByteArray& extra = {}, const QByteArray& body = "body\r\n",
               bool received = true) {
    return (received ? QByteArray("Received: from x by y; Tue, 14 Jun 2016 10:05:00 +0900\r\n") : QByteArray()) +
           "From: s@example.jp\r\nTo: me@example.jp\r\nSubject: " + id + "\r\nDate: Tue, 14 Jun 2016 10:00:00 +0900\r\n"
           "Message-ID: <" + id + "@example.jp>\r\n" + extra + "\r\n" + body;
}

QStringList filesIn(const QString& native) { return QDir(native).entryList(QDir::Files, QDir::Name); }

// Opens a connection of its own and counts the table definitions. Taken before and after an
// operation, the two numbers show whether a work table was left behind.
int tableCount() {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db, true);
    const int n = int(db.tableDefs().size());
    db.close();
    return n;
}

} // namespace

class MailDropTest : public MailCommandTest {
protected:
    QString source(const QString& name, const QByteArray& bytes) {
        const QString path = app.path(QStringLiteral("drag\\") + name);
        writeFile(path, bytes);
        return path;
    }
    // Drags (or drops) the files over the node of key; true when the tree offers copy.
    static bool drag(fMailMast* w, const QString& key, const QStringList& files, bool drop = false) {
        MailFolderTree* t = w->mailTree();
        QTreeWidgetItem* item = t->node(key);
        // A key without a node gives the same false as a refusal. The table test tells the two
        // apart by also checking dropHighlightKey().
        if (item == nullptr)
            return false;
        // visualItemRect() is in viewport coordinates and is empty for an item under a collapsed
        // parent. The row is therefore scrolled into view here, and callers must expand the parent
        // folder first, or the events would miss the node.
        t->scrollToItem(item);
        const QPoint at = t->visualItemRect(item).center();
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& f : files)
            urls << QUrl::fromLocalFile(f);
        data.setUrls(urls);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        // Item views take drag events through their viewport, and a drag enters before it moves.
        // sendEvent() runs synchronously, so the mime data on the stack outlives its use.
        QCoreApplication::sendEvent(t->viewport(), &enter);
        QCoreApplication::sendEvent(t->viewport(), &move);
        // The answer is read from the move event, not the enter event, since only the move is
        // judged here for the node under the pointer.
        const bool copy = move.isAccepted() && move.dropAction() == Qt::CopyAction;
        // The drop is sent even when the move was refused, so that a test can show that a refused
        // drop files nothing. processEvents() then runs queued work before the caller looks at the
        // database.
        if (drop) {
            QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
            QCoreApplication::sendEvent(t->viewport(), &dropped);
            QApplication::processEvents();
        }
        return copy;
    }
    QStringList storedIn(const QString& folder) {
        // The folder goes into the statement as a quoted literal with inner quotes doubled: a'b
        // becomes 'a''b'. Sorting by subject makes the result independent of the order of filing.
        return query(QStringLiteral("SELECT 件名 FROM メールフォルダ WHERE 保存フォルダ=? ORDER BY 件名").replace(u'?', u'\'' + QString(folder).replace(u'\'', QStringLiteral("''")) + u'\''));
    }
};

TEST_F(MailDropTest, TreeAcceptsMailFilesOnMailFoldersOnly) {
    // The directory is made before open(), because the node for it is looked up straight
    // afterwards.
    QDir().mkpath(app.path(QStringLiteral("mail\\") + kTrade));
    const QString a = source(QStringLiteral("a.eml"), eml("a")), b = source(QStringLiteral("b.eml"), eml("b")),
                  c = source(QStringLiteral("c.eml"), eml("c")), upper = source(QStringLiteral("D.EML"), eml("d")),
                  text = source(QStringLiteral("x.txt"), "x");
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    MailFolderTree* t = w->mailTree();
    t->expandItem(t->node(w->MailBoxKey() + QStringLiteral("受信フォルダ\\")));
    const QString trade = w->MailBoxKey() + kTrade;
    struct Case {
        const char* name;
        QString key;
        QStringList files;
        bool copy;
    };
    // One unfit file refuses the whole drag, and the extension must be lower-case: {a.eml, D.EML}
    // is refused although a.eml alone would do. Virtual nodes and the mail box itself refuse even
    // good files.
    const Case cases[] = {
        {"mail files on a folder", trade, {a, b, c}, true},
        {"an upper-case extension among them", trade, {a, upper}, false},
        {"another file among them", trade, {a, text}, false},
        {"the unread node", w->NonReadKey(), {a}, false},
        {"the mail box", w->MailBoxKey(), {a}, false},
        {"no files", trade, {}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(drag(w, k.key, k.files), k.copy);
        // The highlight follows the pointer even onto a node that refuses the files. After a drop
        // it must be empty again, which is checked below.
        if (!k.files.isEmpty())
            EXPECT_EQ(t->dropHighlightKey(), k.key);
    }
    // Refused drops file nothing.
    drag(w, trade, {a, upper}, true);
    drag(w, w->MailBoxKey(), {a}, true);
    EXPECT_TRUE(query(QStringLiteral("SELECT GOID FROM メールフォルダ")).isEmpty());
    EXPECT_TRUE(t->dropHighlightKey().isEmpty());

    // Three files: three rows and files in the folder, one refresh, no message.
    int rebuilds = 0;
    // Each rebuild of the tree resets its model, so the resets count the refreshes: three dropped
    // files must give 1, not 3.
    const QMetaObject::Connection counting =
        QObject::connect(t->model(), &QAbstractItemModel::modelReset, [&rebuilds] { ++rebuilds; });
    EXPECT_TRUE(drag(w, trade, {a, b, c}, true));
    EXPECT_EQ(storedIn(kTrade), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(filesIn(app.path(QStringLiteral("mail\\") + kTrade)).size(), 3);
    // A row and its file belong together: the stored file is named after the row's GOID, inside
    // the directory of its folder.
    for (const QString& goid : query(QStringLiteral("SELECT GOID FROM メールフォルダ")))
        EXPECT_TRUE(QFile::exists(app.path(QStringLiteral("mail\\") + kTrade + goid + QStringLiteral(".eml"))));
    EXPECT_EQ(rebuilds, 1);
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_TRUE(QFile::exists(a)); // the dropped files stay

    // A file whose Message-ID is in the ledger is not taken in again.
    rebuilds = 0;
    // The refresh reset the model, and a tree view forgets its expanded items on a reset. The
    // parent is opened again so that drag() finds the row laid out.
    t->expandItem(t->node(w->MailBoxKey() + QStringLiteral("受信フォルダ\\")));
    const QString d = source(QStringLiteral("d.eml"), eml("d"));
    // a was filed by the drop above and d is new, so d is taken in and the single box reports 1
    // skipped mail. A known file does not stop the others.
    drag(w, trade, {a, d}, true);
    EXPECT_EQ(storedIn(kTrade), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(rebuilds, 1);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("1件のメールは既に取込済なので取込を行いませんでした。"));
    EXPECT_EQ(boxes[0].title, QStringLiteral("取込済データ有"));
    // The lambda holds a reference to the local rebuilds, so it must be disconnected before this
    // function returns; a later reset would write to a dead variable.
    QObject::disconnect(counting);
}

TEST_F(MailDropTest, TheListTakesFilesIntoTheFolderSelectedInTheTree) {
    QDir().mkpath(app.path(QStringLiteral("mail\\") + kTrade));
    const QString a = source(QStringLiteral("a.eml"), eml("a")), text = source(QStringLiteral("x.txt"), "x");
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    MailFolderTree* t = w->mailTree();
    t->expandItem(t->node(w->MailBoxKey() + QStringLiteral("受信フォルダ\\")));
    QWidget* viewport = w->mailList()->viewport();
    // Unlike drag(), this aims at the middle of the list and reads the answer from the enter
    // event. The position does not matter, because the target is the tree's current item.
    auto dragOnList = [viewport](const QStringList& files, bool drop) {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& f : files)
            urls << QUrl::fromLocalFile(f);
        data.setUrls(urls);
        const QPoint at = viewport->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(viewport, &enter);
        const bool copy = enter.isAccepted() && enter.dropAction() == Qt::CopyAction;
        if (drop) {
            QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
            QCoreApplication::sendEvent(viewport, &dropped);
            QApplication::processEvents();
        }
        return copy;
    };
    t->setCurrentItem(t->node(w->NonReadKey()));
    // The file is the same one that is accepted further down; only the tree's current item
    // differs.
    EXPECT_FALSE(dragOnList({a}, true));
    t->setCurrentItem(t->node(w->MailBoxKey() + kTrade));
    EXPECT_FALSE(dragOnList({a, text}, true));
    EXPECT_TRUE(query(QStringLiteral("SELECT GOID FROM メールフォルダ")).isEmpty());
    EXPECT_TRUE(dragOnList({a}, true));
    EXPECT_EQ(storedIn(kTrade), QStringList{"a"});
}

TEST_F(MailDropTest, Cp932LabelsReadAsShiftJisAndErrorsKeepWhatWasFiled) {
    QDir().mkpath(app.path(QStringLiteral("mail\\") + kTrade));
    const QString text = QStringLiteral("日本語の本文");
    QStringList files;
    // Message-IDs compare without letter case, as every ledger look-up does.
    for (const char* label : {"CP932", "cp932", "Cp932"})
        files << source(QString::fromLatin1(label) + QStringLiteral(".eml"),
                        eml(QByteArray(label) + char('a' + files.size()),
                            QByteArray("Content-Type: text/plain; charset=") + label + "\r\n", TextCodec::toCp932(text)));
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    MailFolderTree* t = w->mailTree();
    t->expandItem(t->node(w->MailBoxKey() + QStringLiteral("受信フォルダ\\")));
    const QString trade = w->MailBoxKey() + kTrade;
    // Called directly, past the checks made while dragging. It returns 0 when the run went through
    // and -1 after a read error.
    EXPECT_EQ(w->MailDropFiles(files, trade), 0);
    for (const QString& goid : query(QStringLiteral("SELECT GOID FROM メールフォルダ"))) {
        MimeMessage m;
        ASSERT_TRUE(m.loadFile(app.path(QStringLiteral("mail\\") + kTrade + goid + QStringLiteral(".eml"))));
        EXPECT_EQ(m.bodyText(), text);
    }
    // A file gone before the drop ran: the box, the file before it stays filed, the
    // work table is dropped.
    const int tables = tableCount();
    const QString e = source(QStringLiteral("e.eml"), eml("e"));
    const QString gone = app.path(QStringLiteral("drag\\gone.eml"));
    // The missing file stands between two good ones: e is filed before the error, and f after it
    // is never reached, as the stored list below shows.
    EXPECT_EQ(w->MailDropFiles({e, gone, source(QStringLiteral("f.eml"), eml("f"))}, trade), -1);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("メール読み込みエラー"));
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("ErrNumber：53\r\nErrDescription：")));
    EXPECT_EQ(storedIn(kTrade), (QStringList{"CP932a", "cp932b", "Cp932c", "e"}));
    EXPECT_EQ(tableCount(), tables);
}

TEST(MboxReaderTest, SplitsAtSeparatorsAndTellsBrokenBoxes) {
    struct Case {
        const char* name;
        QByteArray box;
        bool ok;
        QList<QByteArray> messages;
    };
    // Separator lines are cut out, while a blank line before the next separator stays with its
    // message. An empty box is valid and holds nothing, but a separator with nothing after it is
    // broken. MIME structure is not looked at, so an unclosed multipart still counts as one good
    // message.
    const Case cases[] = {
        {"empty", "", true, {}},
        {"two", "From a\nSubject: 1\n\nx\nFrom b\nSubject: 2\n\ny\n", true, {"Subject: 1\n\nx\n", "Subject: 2\n\ny\n"}},
        {"last line without end", "From a\nSubject: 1\n\nx\n\nFrom b\nSubject: 2\n\ny", true,
         {"Subject: 1\n\nx\n\n", "Subject: 2\n\ny"}},
        {"no separator", "Subject: 1\n\nx\n", false, {}},
        {"separator only", "From a\n", false, {}},
        {"ends in a bare separator", "From a\nSubject: 1\n\nx\n\nFrom b\n", false, {"Subject: 1\n\nx\n\n"}},
        {"unclosed multipart", "From a\nContent-Type: multipart/mixed; boundary=z\n\n--z\nbroken", true,
         {"Content-Type: multipart/mixed; boundary=z\n\n--z\nbroken"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<QByteArray> messages;
        EXPECT_EQ(MboxReader::split(c.box, messages), c.ok);
        // Compared for failing boxes too: messages split off before the break must still be handed
        // out.
        EXPECT_EQ(messages, c.messages);
    }
}

namespace {
// A pipe-like device: it serves its bytes at most a few at a time and never more than a
// small buffer beyond what was taken, as a mailbox much larger than memory would be read.
class TrickleDevice : public QIODevice {
public:
    // Unbuffered keeps QIODevice from reading ahead into its own buffer, so the sizes seen in
    // readData() reflect what the reader asks for.
    explicit TrickleDevice(QByteArray bytes) : m_bytes(std::move(bytes)) { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }
    bool isSequential() const override { return true; }
    // The base class adds bytes that QIODevice itself holds back, as a sequential device has to
    // report them too.
    qint64 bytesAvailable() const override { return m_bytes.size() - m_at + QIODevice::bytesAvailable(); }
    qint64 largestRead = 0;

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        // Records the size asked for, not the size served; the latter never exceeds 7 and would
        // prove nothing.
        largestRead = std::max(largestRead, maxSize);
        // With 10 bytes left the calls yield 7, then 3, then -1 for the end. Separators and line
        // ends thus get split across reads, which the reader has to put together again.
        const qint64 n = std::min<qint64>({maxSize, 7, m_bytes.size() - m_at});
        if (n <= 0)
            return -1;
        std::memcpy(data, m_bytes.constData() + m_at, size_t(n));
        m_at += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_at = 0;
};
} // namespace

// The box read from a device a few bytes at a time: every message comes out, one held
// at a time, and a read never asks for the whole box.
TEST(MboxReaderTest, ReadsABoxFromADeviceMessageByMessage) {
    QByteArray box;
    QList<QByteArray> expected;
    for (int i = 0; i < 40; ++i) {
        // Messages run to 316 or 317 bytes and separators to 49, so the box is about 14,600 bytes.
        // The limit of 8192 below therefore fails if a read asks for all of it.
        const QByteArray message = "Subject: " + QByteArray::number(i) + "\r\n\r\n" + QByteArray(300, char('a' + i % 26)) + "\r\n";
        box += "From sender@example.jp Tue Jun 14 09:00:00 2016\r\n" + message;
        expected << message;
    }
    TrickleDevice counted(box);
    EXPECT_EQ(MboxReader::countMessages(counted), 40);
    // A sequential device cannot be rewound, and counting has used up the first one, so reading
    // needs a second over the same bytes.
    TrickleDevice device(box);
    MboxReader::Reader reader(device);
    QList<QByteArray> messages;
    QByteArray message;
    while (reader.next(message))
        messages << message;
    EXPECT_FALSE(reader.broken());
    EXPECT_EQ(messages, expected);
    EXPECT_LT(device.largestRead, 8192);
}

class MailImportTest : public MailDropTest {
protected:
    void chooseFile(const QString& path) {
        // The path is captured by value and the handler stays in place, so a second MailInport()
        // picks the same file without another call here.
        FileChooser::setHandler([path](const FileChooser::OpenRequest&) { return path; });
    }
    void TearDown() override {
        // The handler is shared beyond this test object; left set, it would answer file choices in
        // later tests with this test's path.
        FileChooser::setHandler({});
        MailDropTest::TearDown();
    }
    static QByteArray mbox(const QList<QByteArray>& messages) {
        QByteArray box;
        for (const QByteArray& m : messages)
            box += "From s@example.jp Tue Jun 14 10:00:00 2016\n" + QByteArray(m).replace("\r\n", "\n") + "\n";
        return box;
    }
};

TEST_F(MailImportTest, MboxMessagesFiledIntoTheInboxSurviveARestart) {
    const QString subject = QStringLiteral("内見のお願い");
    // The subject is an encoded word in ISO-2022-JP, and the stored 件名 is expected in decoded
    // form.
    const QByteArray japanese =
        eml("=?ISO-2022-JP?B?" + TextCodec::toIso2022jp(subject).toBase64() + "?=",
            "Content-Type: text/plain; charset=ISO-2022-JP\r\n", TextCodec::toIso2022jp(QStringLiteral("よろしく")) + "\r\n");
    const QByteArray attached =
        eml("att", "MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=b\r\n",
            "--b\r\nContent-Type: text/plain\r\n\r\nsee file\r\n--b\r\nContent-Type: application/pdf; name=a.pdf\r\n"
            "Content-Transfer-Encoding: base64\r\n\r\nJVBERg==\r\n--b--\r\n");
    const QString box = source(QStringLiteral("Inbox"), mbox({japanese, attached, eml("plain")}));
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    chooseFile(box);
    w->MailInport();
    EXPECT_TRUE(boxes.isEmpty());
    const QString inbox = QStringLiteral("受信フォルダ\\");
    EXPECT_EQ(storedIn(inbox), (QStringList{"att", "plain", subject}));
    EXPECT_EQ(query(QStringLiteral("SELECT 添付ファイル数 FROM メールフォルダ WHERE 件名='att'")), QStringList{"1"});
    EXPECT_FALSE(dProgressBox::isLoaded());
    w->close();
    // A deferred delete is not carried out by merely continuing in the test, so it is forced here;
    // any window deletion queued by close() is done before the second window opens.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = open();
    ASSERT_NE(w, nullptr);
    const QStringList goids = query(QStringLiteral("SELECT GOID FROM メールフォルダ"));
    ASSERT_EQ(goids.size(), 3);
    for (const QString& goid : goids)
        EXPECT_TRUE(QFile::exists(app.path(QStringLiteral("mail\\受信フォルダ\\") + goid + QStringLiteral(".eml"))));
    // The same mailbox again: every message is known.
    w->MailInport();
    EXPECT_EQ(query(QStringLiteral("SELECT GOID FROM メールフォルダ")).size(), 3);
    // The ledger outlives the window: all 3 messages are recognised after the restart, and one box
    // reports the total instead of one box per message.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("3件のメールは既に取込済なので取込を行いませんでした。"));
}

TEST_F(MailImportTest, AbortBetweenMessagesAndBrokenMailboxes) {
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    // The first message has no Received field: while its question is open the user
    // presses "中止"; the import stops before the second.
    MsgBox::setHandler([this](const MsgBox::Request& r) {
        // This handler has to record the requests itself, as the checks below read boxes.
        boxes.append(r);
        if (r.title == u"メール判断" && dProgressBox::isLoaded())
            for (QPushButton* b : dProgressBox::instance().findChildren<QPushButton*>())
                if (b->text() == u"中止")
                    b->click();
        // Answering No files the message as received: "first" ends up in the inbox although the
        // abort was already pressed.
        return int(MsgBox::vbNo);
    });
    chooseFile(source(QStringLiteral("box1"), mbox({eml("first", {}, "x\r\n", false), eml("second"), eml("third")})));
    w->MailInport();
    EXPECT_EQ(storedIn(QStringLiteral("受信フォルダ\\")), QStringList{"first"});
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("メール判断"));

    struct Case {
        const char* name;
        QByteArray box;
        QStringList filed; // in the inbox afterwards
    };
    // Both cases run on the database left by the aborted import, so "first" is in each expected
    // list. The second box yields "fourth" before its bare separator breaks it, and that message
    // stays filed.
    const Case cases[] = {
        {"no mailbox", "Subject: x\r\n\r\nx\r\n", {"first"}},
        {"broken after a message", mbox({eml("fourth")}) + "From b\n", {"first", "fourth"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        chooseFile(source(QStringLiteral("box2"), c.box));
        w->MailInport();
        EXPECT_EQ(storedIn(QStringLiteral("受信フォルダ\\")), c.filed);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].prompt, QStringLiteral("メールのインポート中にエラーが発生しました。"));
        EXPECT_EQ(boxes[0].title, QStringLiteral("メールインポートエラー"));
        EXPECT_FALSE(dProgressBox::isLoaded());
    }
}

TEST_F(MailImportTest, FoldersOfMailFilesAndMaildirs) {
    source(QStringLiteral("eml\\b.eml"), eml("b"));
    // Importing a folder takes the upper-case extension that a drag onto the tree refuses.
    source(QStringLiteral("eml\\a.EML"), eml("a"));
    source(QStringLiteral("eml\\note.txt"), "not a mail");
    source(QStringLiteral("md\\cur\\1:2,S"), eml("cur"));
    source(QStringLiteral("md\\new\\2"), eml("new"));
    // Completes the cur, new and tmp layout of a Maildir, whose mail files carry no .eml
    // extension.
    QDir().mkpath(app.path(QStringLiteral("drag\\md\\tmp")));
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    // Choosing one mail file imports its whole folder: a.EML comes along, and note.txt is passed
    // over without a message.
    chooseFile(app.path(QStringLiteral("drag\\eml\\b.eml")));
    w->MailInport();
    EXPECT_EQ(storedIn(QStringLiteral("受信フォルダ\\")), (QStringList{"a", "b"}));
    // The chosen file lies in new, yet the mail in cur is imported as well.
    chooseFile(app.path(QStringLiteral("drag\\md\\new\\2")));
    w->MailInport();
    EXPECT_EQ(storedIn(QStringLiteral("受信フォルダ\\")), (QStringList{"a", "b", "cur", "new"}));
    EXPECT_TRUE(boxes.isEmpty());
}
