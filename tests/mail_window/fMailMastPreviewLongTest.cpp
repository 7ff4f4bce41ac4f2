// Long HTML mails in the preview pane: the top shows at once, the whole once a worker has
// read it; another mail shown meanwhile, the download command or the window closing drop
// the stale result; nothing is read from local files while the worker parses.

#include "mail_window/MailWindowFixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QThread>

#include "mail/fMailMast_preview.h"
#include "mail/mMail_html.h"

namespace {

// An HTML mail of well over the progressive size: a head with a style block, then
// listings; tag is in its first and last lines.
QByteArray longMail(const QByteArray& tag, const QByteArray& head = {}) {
    QByteArray html = "<html><head><title>t</title><style>td { font-size: 12px }</style>" + head +
                      "</head><body>\r\n<p>TOP-" + tag + "</p>\r\n";
    for (int i = 0; i < 2400; ++i)
        html += "<table width=\"600\"><tr><td><a href=\"https://www.example.jp/b/" + QByteArray::number(i) +
                "\">listing " + QByteArray::number(i) + "</a></td><td>rent 80000 yen, 1LDK 35.20 m2, "
                "station 5 min</td></tr></table>\r\n";
    html += "<p>END-" + tag + "</p></body></html>\r\n";
    return "From: a@example.jp\r\nSubject: long\r\nMIME-Version: 1.0\r\nContent-Type: text/html; charset=UTF-8\r\n"
           "Content-Transfer-Encoding: 8bit\r\n\r\n" +
           html;
}

class MailPreviewLongTest : public MailWindowFixture {
protected:
    void SetUp() override {
        MailWindowFixture::SetUp();
        PreviewImageFetch::setInstance(&fetch);
        addAccount(1, QStringLiteral("user1"), true);
        writeIni(options(), QStringLiteral("MailMast"), QStringLiteral("PreViewMode"), QStringLiteral("1"));
    }
    void TearDown() override {
        closeWindow();
        PreviewImageFetch::setInstance(nullptr);
        MailWindowFixture::TearDown();
    }
    void add(const QString& goid, const QByteArray& eml, const QString& date) {
        exec(QStringLiteral("INSERT INTO メールフォルダ (GOID, フラグ, 保存フォルダ, 分類, 顧客番号, 件名, 差出人, 受信日, "
                            "受信時間, PIN, アカウントID, 添付ファイル数, 重要度) VALUES (?,1,?,0,0,'件名','差出人',?,'09:00:00',0,1,0,3)"),
             {goid, QStringLiteral("受信フォルダ\\"), date});
        writeFile(mailPath(QStringLiteral("受信フォルダ\\"), goid), eml);
    }
    fMailMast* open() {
        fMailMast* w = MailWindowFixture::open();
        w->setToolState(QStringLiteral("ID_PREVIEW"), true);
        listFolder(w, QStringLiteral("受信フォルダ\\"));
        w->resize(900, 700);
        w->show();
        browser = w->findChild<MailPreviewBrowser*>(QStringLiteral("wbBro"));
        source = w->findChild<QTextEdit*>(QStringLiteral("txtWebSource"));
        return w;
    }
    // Lets events run until done holds or 10 s have passed.
    template <class F> static bool waitFor(F done) {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < 10000) {
            QApplication::processEvents();
            QThread::msleep(1);
        }
        return done();
    }
    bool waitWhole() {
        return waitFor([this] { return !browser->reading() && !browser->workerBusy(); });
    }
    QString shown() const { return browser->toPlainText(); }

    SpyFetch fetch;
    MailPreviewBrowser* browser = nullptr;
    QTextEdit* source = nullptr;
};

TEST_F(MailPreviewLongTest, ShowsTheTopAtOnceAndTheWholeOnceRead) {
    add(QStringLiteral("{L1}"), longMail("A"), QStringLiteral("2026/12/17"));
    fMailMast* w = open();
    const int row = rowOf(w, QStringLiteral("{L1}"));
    w->ShowPreviewMail(row);
    EXPECT_TRUE(browser->isVisible());
    EXPECT_TRUE(browser->reading());
    EXPECT_TRUE(shown().startsWith(QStringLiteral("TOP-A")));
    EXPECT_FALSE(shown().contains(QStringLiteral("END-A")));
    EXPECT_TRUE(w->findChild<QPushButton*>(QStringLiteral("pbDownLoad"))->isVisible());
    // The user scrolls the top before the whole is there; the whole keeps the place.
    QApplication::processEvents();
    browser->verticalScrollBar()->setValue(30);
    const int scrolled = browser->verticalScrollBar()->value();
    EXPECT_GT(scrolled, 0);

    ASSERT_TRUE(waitWhole());
    EXPECT_EQ(browser->verticalScrollBar()->value(), scrolled);
    EXPECT_TRUE(shown().startsWith(QStringLiteral("TOP-A")));
    EXPECT_TRUE(shown().contains(QStringLiteral("END-A")));
    // The source pane holds the prepared whole, the held-back references marked.
    EXPECT_TRUE(source->toPlainText().contains(QStringLiteral("END-A")));
    EXPECT_TRUE(source->toPlainText().contains(mMail::kBlockMarker));
    EXPECT_FALSE(browser->remoteImagesAllowed());

    // The download while the whole is still being read takes the prepared whole.
    w->ShowPreviewMail(row);
    ASSERT_TRUE(browser->reading());
    w->findChild<QPushButton*>(QStringLiteral("pbDownLoad"))->click();
    EXPECT_TRUE(source->toPlainText().contains(QStringLiteral("END-A")));
    EXPECT_FALSE(source->toPlainText().contains(mMail::kBlockMarker));
    EXPECT_TRUE(browser->remoteImagesAllowed());
    ASSERT_TRUE(waitWhole());
    EXPECT_TRUE(shown().contains(QStringLiteral("END-A")));
    EXPECT_EQ(browser->verticalScrollBar()->value(), 0);
    EXPECT_FALSE(w->findChild<QPushButton*>(QStringLiteral("pbDownLoad"))->isVisible());
}

TEST_F(MailPreviewLongTest, AnotherMailShownMeanwhileIsNeverReplacedByTheStaleOne) {
    add(QStringLiteral("{L1}"), longMail("A"), QStringLiteral("2026/12/17"));
    add(QStringLiteral("{L2}"), longMail("B"), QStringLiteral("2026/12/16"));
    add(QStringLiteral("{S1}"), "From: a@example.jp\r\nSubject: s\r\nMIME-Version: 1.0\r\nContent-Type: text/html; "
                                "charset=UTF-8\r\n\r\n<html><body><p>SHORT</p></body></html>\r\n",
        QStringLiteral("2026/12/15"));
    add(QStringLiteral("{T1}"), "From: a@example.jp\r\nSubject: t\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; "
                                "charset=UTF-8\r\n\r\nPLAIN\r\n",
        QStringLiteral("2026/12/14"));
    fMailMast* w = open();
    // The next mail: a long one, a short one, a text mail, none (an empty folder listed).
    const struct {
        const char* next;
        const char* shows;
        bool html;
    } cases[] = {{"{L2}", "END-B", true}, {"{S1}", "SHORT", true}, {"{T1}", "", false}, {nullptr, "", false}};
    for (const auto& c : cases) {
        w->ShowPreviewMail(rowOf(w, QStringLiteral("{L1}")));
        // The worker is reading the first mail's whole when the next one is shown.
        ASSERT_TRUE(waitFor([this] { return browser->workerBusy(); })) << c.next;
        if (c.next)
            w->ShowPreviewMail(rowOf(w, QString::fromLatin1(c.next)));
        else
            listFolder(w, QStringLiteral("送信フォルダ\\"));
        ASSERT_TRUE(waitWhole()) << c.next;
        EXPECT_FALSE(shown().contains(QStringLiteral("END-A"))) << c.next;
        EXPECT_FALSE(source->toPlainText().contains(QStringLiteral("-A"))) << c.next;
        EXPECT_EQ(browser->isVisible(), c.html) << c.next;
        if (c.html) {
            EXPECT_FALSE(shown().contains(QStringLiteral("TOP-A"))) << c.next;
            EXPECT_TRUE(shown().contains(QString::fromLatin1(c.shows))) << c.next;
        }
    }
}

TEST_F(MailPreviewLongTest, ClosingTheWindowWhileAWorkerReadsIsSafe) {
    add(QStringLiteral("{L1}"), longMail("A"), QStringLiteral("2026/12/17"));
    // The window goes while the worker still parses, and after it finished but before
    // its result was delivered.
    for (const bool finished : {false, true}) {
        fMailMast* w = open();
        w->ShowPreviewMail(rowOf(w, QStringLiteral("{L1}")));
        ASSERT_TRUE(waitFor([this] { return browser->workerBusy(); }));
        if (finished)
            QThread::msleep(1500);
        closeWindow();
        EXPECT_EQ(fMailMast::instance(), nullptr);
        QApplication::processEvents();
    }
}

bool anyRed(const QTextDocument* document) {
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next())
        for (auto f = b.begin(); !f.atEnd(); ++f)
            if (f.fragment().charFormat().foreground().color() == QColor(255, 0, 0))
                return true;
    return false;
}

TEST_F(MailPreviewLongTest, NothingIsReadFromLocalFiles) {
    // Content not held back: the references stay as the mail wrote them.
    writeIni(options(), QStringLiteral("Property"), QStringLiteral("AutoDownLoad"), QStringLiteral("0"));
    QTemporaryDir files;
    writeFile(files.filePath(QStringLiteral("style.css")), "p { color: #ff0000 }\n");
    writeFile(files.filePath(QStringLiteral("rel.css")), "p { color: #ff0000 }\n");
    QImage picture(37, 23, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(files.filePath(QStringLiteral("pic.png"))));
    const QByteArray head = "<link rel=\"stylesheet\" type=\"text/css\" href=\"" +
                            QUrl::fromLocalFile(files.filePath(QStringLiteral("style.css"))).toEncoded() +
                            "\"><link rel=\"stylesheet\" type=\"text/css\" href=\"rel.css\">";
    QByteArray eml = longMail("A", head);
    eml.replace("<p>TOP-A</p>", "<p>TOP-A</p><img src=\"pic.png\"><img src=\"" +
                                    QUrl::fromLocalFile(files.filePath(QStringLiteral("pic.png"))).toEncoded() + "\">");
    add(QStringLiteral("{L1}"), eml, QStringLiteral("2026/12/17"));
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(files.path());
    // A plain document would read both style sheets.
    QTextDocument plain;
    plain.setHtml(QStringLiteral("<html><head>") + QString::fromUtf8(head) + QStringLiteral("</head><body><p>x</p></body></html>"));
    EXPECT_TRUE(anyRed(&plain));

    fMailMast* w = open();
    w->ShowPreviewMail(rowOf(w, QStringLiteral("{L1}")));
    ASSERT_TRUE(browser->reading());
    EXPECT_FALSE(anyRed(browser->document()));
    ASSERT_TRUE(waitWhole());
    EXPECT_TRUE(shown().contains(QStringLiteral("END-A")));
    EXPECT_FALSE(anyRed(browser->document()));
    for (const QString& name : {QStringLiteral("pic.png"), QUrl::fromLocalFile(files.filePath(QStringLiteral("pic.png"))).toString()})
        EXPECT_NE(qvariant_cast<QImage>(browser->document()->resource(QTextDocument::ImageResource, QUrl(name))).size(),
                  picture.size())
            << name.toStdString();
    EXPECT_TRUE(fetch.asked.isEmpty());
    QDir::setCurrent(cwd);
}

TEST(MailPreviewLeadingPart, EndsAtATagOutsideCommentsBlocksAndTheHead) {
    const QString filler(40, u'x');
    const struct {
        QString html;
        qsizetype end; // -1: none
    } cases[] = {
        {QStringLiteral("<p>") + filler + QStringLiteral("<b>x</b>"), 43},
        // Inside a comment, a style or script block, a quoted value, the head: further on.
        {QStringLiteral("<!--") + filler + QStringLiteral("<p>--><i>"), 50},
        {QStringLiteral("<style>") + filler + QStringLiteral("<p></style><i>"), 58},
        {QStringLiteral("<SCRIPT>") + filler + QStringLiteral("<p></script><i>"), 60},
        {QStringLiteral("<a title=\"") + filler + QStringLiteral("<p>\">x<i>"), 56},
        {QStringLiteral("<head><title>t</title>") + filler + QStringLiteral("<meta></head><body>"), 75},
        {QStringLiteral("<p>") + filler + QStringLiteral(" a < b <i>"), 50},
        // No place to end before the limit: the whole is shown at once.
        {QStringLiteral("<!--") + filler + QStringLiteral("<p>"), -1},
        {QStringLiteral("<head>") + filler + QStringLiteral("<p><p>"), -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MailPreviewBrowser::LeadingPartEnd(c.html, 20, 1000), c.end) << c.html.toStdString();
}

} // namespace
