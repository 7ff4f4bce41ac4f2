// The image dialog's print and mail commands: one page with the picture inside the
// margins and the property label, a cancelled print dialog, no picture; the owner's
// mail command with the file on disk.
#include "ImageViewerFixture.h"
#include "core/config/ConfigSetting.h"
#include "platform/print/PageDocument.h"
#include "platform/print/PrintJob.h"
#include "platform/vb/VbError.h"

#include <QApplication>

class ImageViewerPrintTest : public ImageViewerTest {
protected:
    // The print handlers capture locals of the test body by reference and are dangling once it
    // ends, so they are removed before anything else is taken down. The paper and the two
    // ConfigSetting values are global too and would change the label or layout in later tests.
    void TearDown() override {
        PrintJob::setHandler({});
        PrintJob::setHandlerPaper(std::nullopt);
        ConfigSetting.AddText.clear();
        ConfigSetting.BukkenAddMode = 0;
        ImageViewerTest::TearDown();
    }
};

// Triggers the print command three times during one opening: printed, cancelled, then printed with
// a display code set. The handler stands in for the printer dialog and keeps the drawing
// operations of the pages that count as printed.
TEST_F(ImageViewerPrintTest, OnePageWithThePictureAndTheLabel) {
    dImageViewEx& d = dImageViewEx::instance();
    QList<std::vector<PageDocument::Op>> printed;
    PrintJob::Result result = PrintJob::Result::Printed;
    // Captures result by reference, so the hook below can switch the answer between two triggers.
    PrintJob::setHandler([&](const PageDocument& doc, QString*) {
        EXPECT_EQ(doc.pageCount(), 1);
        if (result == PrintJob::Result::Printed)
            printed << doc.pageOps(0);
        return result;
    });
    TestOwner owner;
    const QString file = picture(QStringLiteral("free\\print.jpg"), 400, 100);
    ConfigSetting.AddText = QStringLiteral("-本店");
    ConfigSetting.BukkenAddMode = 1;
    // Runs inside ExtendViewDlg, while the picture is loaded; the locals it captures are still
    // alive then.
    onShown = [&](dImageViewEx& v) {
        v.Edition = QStringLiteral("C");
        v.tool(QStringLiteral("ID_Print"))->trigger();
        result = PrintJob::Result::Cancelled;
        v.tool(QStringLiteral("ID_Print"))->trigger();
        // With a display code the label shows that code under another caption, in place of
        // edition, number and suffix.
        v.DispCode = QStringLiteral("K-77");
        result = PrintJob::Result::Printed;
        v.tool(QStringLiteral("ID_Print"))->trigger();
    };
    d.ExtendViewDlg(&owner, file, true);
    // Must stop the test on failure, because printed[0] and printed[1] are indexed below.
    ASSERT_EQ(printed.size(), 2) << "the cancelled dialog printed nothing";
    // Both pointers refer into printed[0] and stay valid only as long as the list is not changed.
    const PageDocument::Op* pic = nullptr;
    const PageDocument::Op* text = nullptr;
    for (const PageDocument::Op& op : printed[0]) {
        if (op.kind == PageDocument::Op::Picture)
            pic = &op;
        if (op.kind == PageDocument::Op::Text)
            text = &op;
    }
    ASSERT_NE(pic, nullptr);
    ASSERT_NE(text, nullptr);
    // Inside the 5 / 7.5 / 5 / 5 mm margins of an A4 page, with the picture's proportions.
    PageDocument a4;
    const double mm = PrintUnits::kTwipsPerMm;
    // The width loses 5 + 5 mm and the height 7.5 + 5 mm: 210 x 297 mm leaves 200 x 284.5 mm. A
    // 400 x 100 picture therefore becomes 200 x 50 mm, limited by the width and centred in the
    // height.
    const QRectF area(5 * mm, 7.5 * mm, a4.pageWidth() - 10 * mm, a4.pageHeight() - 12.5 * mm);
    // One unit of slack on each side absorbs rounding.
    EXPECT_TRUE(area.adjusted(-1, -1, 1, 1).contains(pic->rect));
    EXPECT_NEAR(pic->rect.width() / pic->rect.height(), 4.0, 0.01);
    EXPECT_NEAR(pic->rect.width(), area.width(), 1.0) << "as wide as the margins allow";
    EXPECT_NEAR(pic->rect.center().y(), area.center().y(), 1.0) << "centred";
    // The label joins the edition C, the number 1234 from SetUp and the configured suffix.
    EXPECT_EQ(text->text, QStringLiteral("物件番号 : C1234-本店"));
    EXPECT_DOUBLE_EQ(text->font.size, 16);
    EXPECT_NEAR(text->rect.left(), 10 * mm, 1.0);
    // Searches all text operations of the second printed page, so the position of the label among
    // them does not matter.
    bool coded = false;
    for (const PageDocument::Op& op : printed[1])
        coded = coded || (op.kind == PageDocument::Op::Text && op.text == QStringLiteral("物件ｺｰﾄﾞ : K-77"));
    EXPECT_TRUE(coded);
}

// The handler copies what it needs from the document, as the checks run after the dialog has
// closed. If no picture is drawn, the rectangle stays empty and the width check fails.
TEST_F(ImageViewerPrintTest, ThePageIsLaidOutOnThePaperChosenInThePrinterDialog) {
    dImageViewEx& d = dImageViewEx::instance();
    struct Printed {
        QPageLayout::Orientation orientation;
        QRectF picture;
    };
    QList<Printed> printed;
    PrintJob::setHandler([&](const PageDocument& doc, QString*) {
        Printed p{doc.orientation(), {}};
        for (const PageDocument::Op& op : doc.pageOps(0))
            if (op.kind == PageDocument::Op::Picture)
                p.picture = op.rect;
        printed << p;
        return PrintJob::Result::Printed;
    });
    // Set before the dialog opens, so the paper is already known when the hook triggers the print.
    PrintJob::setHandlerPaper(PrintJob::Paper{QPageSize::A4, QPageLayout::Landscape});
    TestOwner owner;
    const QString file = picture(QStringLiteral("free\\wide.jpg"), 400, 100);
    onShown = [&](dImageViewEx& v) { v.tool(QStringLiteral("ID_Print"))->trigger(); };
    d.ExtendViewDlg(&owner, file, true);
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed[0].orientation, QPageLayout::Landscape);
    PageDocument landscape;
    landscape.setOrientation(QPageLayout::Landscape);
    const double mm = PrintUnits::kTwipsPerMm;
    // On landscape A4 this is 297 - 10 = 287 mm; a layout made for portrait would give only 200 mm
    // and fail.
    EXPECT_NEAR(printed[0].picture.width(), landscape.pageWidth() - 10 * mm, 1.0) << "as wide as the landscape page allows";
}

TEST_F(ImageViewerPrintTest, ThePagesGoToThePrinterWithTheProgressWindow) {
    dImageViewEx& d = dImageViewEx::instance();
    QStringList texts;
    // The progress texts are read while the handler runs and copied, so the check does not depend
    // on how long the job keeps them.
    PrintJob::setHandler([&](const PageDocument&, QString*) {
        const PrintJob::ProgressTexts& p = PrintJob::handedProgress();
        texts = {p.heading, p.cancel, p.destination, p.page};
        return PrintJob::Result::Printed;
    });
    TestOwner owner;
    const QString file = picture(QStringLiteral("free\\progress.jpg"), 40, 30);
    onShown = [&](dImageViewEx& v) { v.tool(QStringLiteral("ID_Print"))->trigger(); };
    d.ExtendViewDlg(&owner, file, true);
    // The %s and %d marks are expected unfilled: the dialog hands over patterns, not finished
    // texts. If the handler never ran, texts would be empty and the comparison would fail.
    EXPECT_EQ(texts, (QStringList{QStringLiteral("印刷中..."), QStringLiteral("ｷｬﾝｾﾙ"), QStringLiteral("出力先 %s ( %s )"),
                                  QStringLiteral("%d ﾍﾟｰｼﾞ目を印刷中")}));
}

// Covers the mail command with a working owner, a throwing owner and a window that is no owner,
// then printing after the close. The print handler only counts, to show that none of these steps
// reaches the printer.
TEST_F(ImageViewerPrintTest, NoPictureNoPrintAndTheMailGoesToTheOwner) {
    dImageViewEx& d = dImageViewEx::instance();
    int prints = 0;
    PrintJob::setHandler([&](const PageDocument&, QString*) {
        ++prints;
        return PrintJob::Result::Printed;
    });
    TestOwner owner;
    const QString file = picture(QStringLiteral("free\\mail.jpg"), 40, 30);
    // Each start value is the opposite of what is expected below, so the test also fails if onMail
    // never runs.
    bool disabledDuringCall = false, appPointerDuringCall = true;
    Qt::CursorShape windowPointerDuringCall = Qt::ArrowCursor;
    owner.onMail = [&] {
        disabledDuringCall = !d.tool(QStringLiteral("ID_Mail"))->isEnabled();
        // The hourglass is the dialog's own: the owner's mail windows show the normal pointer.
        windowPointerDuringCall = d.cursor().shape();
        // A null override cursor means that no pointer is set for the whole application.
        appPointerDuringCall = QApplication::overrideCursor() != nullptr;
    };
    onShown = [&](dImageViewEx& v) {
        v.tool(QStringLiteral("ID_Mail"))->setVisible(true);
        v.ToolbarCommand(QStringLiteral("ID_Mail"));
        EXPECT_TRUE(v.tool(QStringLiteral("ID_Mail"))->isEnabled()) << "enabled again after the call";
        EXPECT_EQ(v.cursor().shape(), Qt::ArrowCursor);
        // An owner whose mail fails leaves the dialog with its normal pointer and the tool.
        owner.onMail = [] { throw VbError(3021, VbError::describe(3021), QStringLiteral("owner")); };
        // ToolbarCommand is called directly, so the exception reaches this check without passing
        // through a Qt signal.
        EXPECT_THROW(v.ToolbarCommand(QStringLiteral("ID_Mail")), AppError);
        EXPECT_TRUE(v.tool(QStringLiteral("ID_Mail"))->isEnabled());
        EXPECT_EQ(v.cursor().shape(), Qt::ArrowCursor);
    };
    d.ExtendViewDlg(&owner, file, true);
    // Two entries, one for the normal call and one for the call that threw, since the owner
    // records before it runs its hook.
    EXPECT_EQ(owner.calls, (QStringList{QStringLiteral("mail ") + file, QStringLiteral("mail ") + file}));
    EXPECT_TRUE(disabledDuringCall);
    EXPECT_EQ(windowPointerDuringCall, Qt::WaitCursor);
    EXPECT_FALSE(appPointerDuringCall);
    // A window without the owner interface gets no call.
    onShown = [&](dImageViewEx& v) { v.ToolbarCommand(QStringLiteral("ID_Mail")); };
    QWidget stranger;
    // Drops the two earlier entries, so that an empty list proves the second opening made no call.
    owner.calls.clear();
    d.ExtendViewDlg(&stranger, file, true);
    EXPECT_TRUE(owner.calls.isEmpty());
    EXPECT_EQ(prints, 0);
    // After the close the picture is released: printing reports that there is none.
    boxes.clear();
    // The result is false and exactly one message appears; the count below stays 0 because the
    // handler is not reached.
    EXPECT_FALSE(d.PrintImage());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("印刷可能な画像が読み込まれていません。"));
    EXPECT_EQ(prints, 0);
}
