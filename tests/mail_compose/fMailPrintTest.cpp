// The mail print window: the header rows per attachments and importance, the body over
// several pages with a footer on each, the PDF through the save dialog, nothing left in
// the application folder.
#include "mail_compose/ComposeFixture.h"

#include <QDir>
#include <QFile>

#include "mail/compose/fMailPrint.h"
#include "mail/compose/fMailPrintRequest.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/print/PrintJob.h"
#include "platform/print/PrintPreview.h"
#include "platform/vb/Clock.h"
#include "ui/ToolBar.h"
#include "ui/WindowRegistry.h"
#include "support/ContextMenuPick.h"
#include "support/WanderingFolder.h"

#include <QScrollArea>

namespace {

// Replaces the clock, message boxes, save dialog and printing with handlers, so the tests run
// without a user or a printer.
class fMailPrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        fMailPrint::registerWindow();
        // The footer prints this time as 09:05, without the seconds, and the proposed file name
        // begins with 160614.
        Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(9, 5, 33)));
        // Collects the prompts and answers OK, so that no real box can hold up a test. The
        // function uses this fixture, so TearDown has to remove it.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.prompt;
            return int(MsgBox::vbOK);
        });
    }
    void TearDown() override {
        fMailPrint::setShowHook({});
        FileChooser::setSaveHandler({});
        PrintJob::setHandler({});
        MsgBox::setHandler({});
        Clock::setFixed(QDateTime());
        WindowRegistry::unregisterFactory(QStringLiteral("fMailPrint"));
    }
    // The texts drawn on a page, in drawing order.
    static QStringList texts(const PageDocument& doc, int page) {
        QStringList out;
        // Pages count from 0. Lines and other drawing operations are passed over.
        for (const PageDocument::Op& op : doc.pageOps(page))
            if (op.kind == PageDocument::Op::Text)
                out << op.text;
        return out;
    }
    void open(const fMailPrintRequest& r, const std::function<void(fMailPrint&)>& run) {
        int shows = 0;
        // The hook refers to the local variables shows and run, which end with this function. That
        // works because the window is shown and finished within WindowRegistry::open.
        fMailPrint::setShowHook([&](fMailPrint& w) {
            ++shows;
            run(w);
        });
        QWidget* w = nullptr;
        ASSERT_TRUE(WindowRegistry::open(FeatureRequest{}, r, w));
        // Without this check, a window that was not shown would pass unnoticed, since the
        // expectations inside run would not be reached.
        EXPECT_EQ(shows, 1);
    }
    // Leaves attachments and importance empty for the tests to fill in. Both copy addresses
    // contain "secret", so that one search through the printed texts finds either.
    static fMailPrintRequest mail() {
        return {.User = QStringLiteral("青空不動産"), .Send = QStringLiteral("office@x.jp"), .sendDate = QStringLiteral("2016/06/13 18:00"),
                .ToList = QStringLiteral("y@x.jp"), .CcList = QStringLiteral("cc-secret@x.jp"), .BccList = QStringLiteral("bcc-secret@x.jp"),
                .Subject = QStringLiteral("ご案内"), .Body = QStringLiteral("本文です。")};
    }
    TempAppFolder folder;
    QStringList boxes;
};

} // namespace

TEST_F(fMailPrintTest, HeaderRowsFollowAttachmentsAndImportance) {
    // The two optional rows are tried absent, one at a time and together. When both are there, the
    // attachments come before the importance.
    const struct {
        QStringList attachments;
        const char* property;
        QStringList labels;
    } cases[] = {
        {{}, "", {"差出人：", "送信日時：", "宛先：", "件名："}},
        {{"a.pdf", "b.jpg", "c.doc"}, "", {"差出人：", "送信日時：", "宛先：", "件名：", "添付："}},
        {{}, "高", {"差出人：", "送信日時：", "宛先：", "件名：", "重要度："}},
        {{"a.pdf"}, "小", {"差出人：", "送信日時：", "宛先：", "件名：", "添付：", "重要度："}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.labels.size());
        fMailPrintRequest r = mail();
        r.AttachFiles = c.attachments;
        r.Property = QString::fromUtf8(c.property);
        open(r, [&](fMailPrint& w) {
            EXPECT_EQ(w.windowTitle(), QStringLiteral("メール印刷"));
            const QStringList t = texts(w.document(), 0);
            QStringList labels;
            // Picks out the labels by their full-width colon and a length of at most 5, which is
            // that of the longest one, 送信日時：.
            for (const QString& s : t)
                if (s.endsWith(u'：') && s.size() <= 5)
                    labels << s;
            EXPECT_EQ(labels, c.labels);
            EXPECT_TRUE(t.contains(QStringLiteral("青空不動産")));
            if (c.attachments.size() == 3)
                EXPECT_TRUE(t.contains(QStringLiteral("a.pdf ； b.jpg ； c.doc")));
            if (!r.Property.isEmpty())
                EXPECT_EQ(t.value(t.indexOf(QStringLiteral("重要度：")) + 1), r.Property);
            // The printout names the To addresses only: neither Cc nor Bcc may appear on the page.
            for (const QString& s : t)
                EXPECT_FALSE(s.contains(QStringLiteral("secret")));
        });
    }
}

TEST_F(fMailPrintTest, LongBodyRunsOverPagesWithFootersAndSavesAPdf) {
    fMailPrintRequest r = mail();
    QStringList lines;
    // The lines are numbered so that the last one can be looked for on the last page. 150 of them
    // fill three pages.
    for (int i = 1; i <= 150; ++i)
        lines << QStringLiteral("本文の行 %1").arg(i);
    r.Body = lines.join(QStringLiteral("\r\n"));
    const QString pdf = folder.path(QStringLiteral("out\\mail.pdf"));
    // The PDF goes into a subfolder, which must exist before saving. This also keeps it out of the
    // file list checked at the end.
    QDir().mkpath(QFileInfo(pdf).path());
    int printed = 0;
    open(r, [&](fMailPrint& w) {
        const PageDocument& doc = w.document();
        // The assertion leaves just this function when it fails. It stands first because the loop
        // below reads pages 0 to 2.
        ASSERT_EQ(doc.pageCount(), 3);
        for (int p = 0; p < 3; ++p)
            EXPECT_TRUE(texts(doc, p).contains(QStringLiteral("2016年06月14日 09:05    %1  /  3  ページ  ").arg(p + 1))) << p;
        EXPECT_TRUE(texts(doc, 2).contains(QStringLiteral("本文の行 150")));
        ToolBar* bar = w.findChild<ToolBar*>(QStringLiteral("tbMenu"));
        ASSERT_NE(bar, nullptr);
        // Cancelling the dialog writes nothing and says nothing; either way the data
        // folder is current again after it.
        WanderingFolder here;
        // An empty file name stands for a cancelled dialog. The handler also moves the current
        // folder away, as a file dialog can, so the window has to set it back.
        FileChooser::setSaveHandler([&](const FileChooser::SaveRequest&) {
            here.wander();
            return QString();
        });
        bar->tool(QStringLiteral("SAVE"))->trigger();
        EXPECT_TRUE(WanderingFolder::atAppFolder()) << "after a cancelled dialog";
        FileChooser::SaveRequest asked;
        FileChooser::setSaveHandler([&](const FileChooser::SaveRequest& q) {
            asked = q;
            here.wander();
            return pdf;
        });
        bar->tool(QStringLiteral("SAVE"))->trigger();
        EXPECT_TRUE(WanderingFolder::atAppFolder()) << "after the dialog";
        // The proposed name is the fixed date as yyMMdd, so 2016-06-14 gives 160614, followed by
        // the window's title.
        EXPECT_EQ(asked.fileName, QStringLiteral("160614-メール印刷"));
        EXPECT_EQ(asked.title, QStringLiteral("PDFファイルを保存"));
        // Takes the place of the printer and notes how many pages arrive. If PRINT did not get
        // here, printed would stay 0.
        PrintJob::setHandler([&](const PageDocument& d, QString*) {
            printed = d.pageCount();
            return PrintJob::Result::Printed;
        });
        bar->tool(QStringLiteral("PRINT"))->trigger();
    });
    // Cancelling, saving and printing all have to pass without a message.
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(printed, 3);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A PDF file begins with these five characters, which tells a real document from an empty or
    // foreign file.
    EXPECT_TRUE(file.read(5).startsWith("%PDF-"));
    // Printing and saving leave no work file beside the program's data.
    QStringList left = QDir(folder.folder()).entryList(QDir::Files);
    // QDir::Files lists the files directly in the folder, so the PDF in the subfolder does not
    // count as left over.
    EXPECT_TRUE(left.isEmpty()) << left.join(u',').toStdString();
}

// The preview's zoom menu (a right click on the page) offers the whole page and the page
// width only, and each choice fits the page as it says.
TEST_F(fMailPrintTest, TheZoomMenuOffersTheWholePageAndThePageWidth) {
    open(mail(), [](fMailPrint& w) {
        w.show();
        // The click position is taken from the page's size, so the window has to be on screen and
        // laid out first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        auto* preview = w.findChild<PrintPreview*>(QStringLiteral("VSPrinter1"));
        ASSERT_NE(preview, nullptr);
        // A scroll area receives mouse events through its viewport, so the right click has to be
        // aimed there.
        QWidget* page = preview->findChild<QScrollArea*>(QStringLiteral("scrPage"))->viewport();
        const QPoint at = page->rect().center();
        const struct {
            QString entry;
            PrintPreview::ZoomMode mode;
        } cases[] = {{QStringLiteral("ﾍﾟｰｼﾞ全体(&P)"), PrintPreview::ZoomMode::WholePage},
                     {QStringLiteral("ﾍﾟｰｼﾞ幅(&W)"), PrintPreview::ZoomMode::PageWidth}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.entry.toStdString());
            // Picks the entry and returns the texts of the whole menu, so an entry too many fails
            // as well as a missing one.
            EXPECT_EQ(TestMenus::rightClickMenu(page, at, c.entry),
                      QStringList({QStringLiteral("ﾍﾟｰｼﾞ全体(&P)"), QStringLiteral("ﾍﾟｰｼﾞ幅(&W)")}));
            // The second round starts in the mode left by the first, so a choice without effect is
            // noticed there at the latest.
            EXPECT_EQ(preview->zoomMode(), c.mode);
        }
        w.close();
    });
}
