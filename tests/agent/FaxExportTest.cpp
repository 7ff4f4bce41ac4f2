// The office route's hand-over values: column widths, headings and the cover bookmarks.
#include <gtest/gtest.h>

#include "agent/cFAX.h"
#include "agent/fax/FaxExport.h"
#include "agent/fax/FaxPaperDocument.h"
#include "support/OfficeRoute.h"
#include "core/config/ConfigSetting.h"
#include "platform/os/AppEnv.h"
#include "platform/print/XlsxWorkbookWriter.h"

#include <QProcess>
#include <QXmlStreamReader>
#include <QTemporaryDir>

TEST(FaxExport, ItemWidthsBecomeSpreadsheetColumnWidths) {
    struct Case {
        qint32 width;
        double columns;
    };
    // Width 0 must stay exactly 0, although the formula for small widths would give -0.01. Widths
    // 3 and 4 lie on either side of the 13 pixel boundary, at 12.3 and 16.4 pixels.
    for (const Case& c : {Case{0, 0}, Case{3, 0.974}, Case{4, 1.425}, Case{10, 4.5}, Case{40, 19.875}})
        EXPECT_NEAR(FaxExport::PixelToXlsColWidth(FaxExport::ColWidthToPixel(c.width)), c.columns, 1e-9) << c.width;
    // The boundary is exactly 13 pixels.
    EXPECT_NEAR(FaxExport::PixelToXlsColWidth(13), 1.0, 1e-9);
    // The two formulas do not meet: 12.9 pixels give 1.022, more than the 1.0 at 13. The small
    // formula would give 1.03 at 13, so the pair of checks pins down which side the boundary
    // belongs to.
    EXPECT_NEAR(FaxExport::PixelToXlsColWidth(12.9), 12.9 * 0.08 - 0.01, 1e-9);
}

TEST(FaxExport, HeadingsCoverAndTheMissingAutomation) {
    EXPECT_EQ(FaxExport::ExportHeading(QStringLiteral("諸費用(全て)")), QStringLiteral("諸費用"));
    EXPECT_EQ(FaxExport::ExportHeading(QStringLiteral("賃料")), QStringLiteral("賃料"));
    // ConfigSetting is a global that other tests read too, so a copy is kept here and put back
    // once the covers are checked.
    const ConfigSettingType saved = ConfigSetting;
    ConfigSetting.Company = QStringLiteral("青空不動産");
    ConfigSetting.Address = QStringLiteral("港区1-1");
    ConfigSetting.Tel = QStringLiteral("03-1");
    ConfigSetting.Fax = QStringLiteral("03-2");
    // A bookmark that is not in the list yields a marker text instead of an empty string. The
    // check of the empty Tel below depends on this: it passes only if the bookmark exists and its
    // text is empty.
    const auto text = [](const QList<FaxExport::CoverBookmark>& marks, const QString& name) {
        for (const auto& m : marks)
            if (m.Name == name)
                return m.Text;
        return QStringLiteral("<none>");
    };
    // The first argument is the kind of sheet. Kind 0 puts the agent's name before 御中; the
    // office's own address, telephone and FAX number are joined into the one Address text with CR
    // LF.
    const auto listing = FaxExport::CoverBookmarks(0, QStringLiteral("元付商事"), QStringLiteral("03-9"), QStringLiteral("03-8"));
    ASSERT_EQ(listing.size(), 7);
    EXPECT_EQ(listing.first().Name, QStringLiteral("Address"));
    EXPECT_EQ(text(listing, QStringLiteral("Address")), QStringLiteral("港区1-1\r\nTEL:03-1\r\nFAX:03-2"));
    EXPECT_EQ(text(listing, QStringLiteral("To")), QStringLiteral("元付商事　御中"));
    EXPECT_EQ(text(listing, QStringLiteral("Subject")), QStringLiteral("物件確認のお願い"));
    // For kind 1 the name and telephone passed in are dropped: only the full-width space and 御中
    // remain, and Tel is present but empty.
    const auto tenant = FaxExport::CoverBookmarks(1, QStringLiteral("客付"), QStringLiteral("03-9"), QStringLiteral("03-8"));
    EXPECT_EQ(text(tenant, QStringLiteral("To")), QStringLiteral("　御中"));
    EXPECT_EQ(text(tenant, QStringLiteral("Tel")), QString());
    EXPECT_EQ(text(tenant, QStringLiteral("Subject")), QStringLiteral("物件のご案内"));
    EXPECT_EQ(text(FaxExport::CoverBookmarks(2, QStringLiteral("大家"), {}, {}), QStringLiteral("Subject")),
              QStringLiteral("成約状況の報告"));
    ConfigSetting = saved;
    EXPECT_TRUE(IOfficeAutomation::instance().available());
}

TEST(FaxExport, ExportSheetRowsColumnsAndColours) {
    // The four Split lists run in parallel: index i holds one item's field, heading, position word
    // and width. A new item has to be added to all four.
    cFAX pattern;
    pattern.SplitItem = {QStringLiteral("物件名"), QStringLiteral("メモ")};
    pattern.SplitName = {QStringLiteral("名称"), QStringLiteral("諸費用(全て)")};
    pattern.SplitPos = {QStringLiteral("右寄せ"), QStringLiteral("上寄せ")};
    pattern.SplitWidth = {QStringLiteral("10"), QStringLiteral("40")};
    // The memo is a null QVariant, so each sheet built from this record also covers the rule that
    // an empty cell is written as a single blank.
    const auto property = [](const QString& name) {
        return std::optional<FaxRecord>(
            FaxRecord{{QStringLiteral("種別"), QStringLiteral("物件名"), QStringLiteral("メモ")}, {0, name, QVariant()}});
    };
    // 元付: rows 1 and 3 of three marked follow the headings; the empty memo is " ".
    const FaxExport::ExportSheet agent =
        FaxExport::MakeExportSheet(pattern, 0, {property(u"荘"_qs), std::nullopt, property(u"館"_qs)}, false);
    // For kind 0 a skipped property leaves no gap: the third entry moves up to sheet row 3. Each
    // property row starts with a □ cell, matched by a blank cell in the heading row.
    EXPECT_EQ(agent.Rows, (QList<QStringList>{{u" "_qs, u"名称"_qs, u"諸費用"_qs}, {u"□"_qs, u"荘"_qs, u" "_qs}, {u"□"_qs, u"館"_qs, u" "_qs}}));
    // Columns, Widths and Alignments describe the items only. The □ cell occupies column A, so the
    // first item stands in B.
    EXPECT_EQ(agent.Columns, (QStringList{u"B"_qs, u"C"_qs}));
    EXPECT_EQ(agent.Widths, (QList<double>{4.5, 19.875}));
    EXPECT_EQ(agent.Alignments, (QList<int>{-4152, 0}));  // an unknown word keeps the column's alignment
    EXPECT_TRUE(agent.Colours.isEmpty());

    // オーナー: rows 1 and 3 of five keep their sheet rows 2 and 4, row 3 blank; the items start in A.
    const FaxExport::ExportSheet owner = FaxExport::MakeExportSheet(
        pattern, 2, {property(u"荘"_qs), std::nullopt, property(u"館"_qs), std::nullopt, std::nullopt}, true);
    // For kind 2 the gap between two properties is kept as a row of blanks, but the two missing
    // entries after the last property add no rows. Five entries therefore give four rows, the
    // heading included.
    EXPECT_EQ(owner.Rows, (QList<QStringList>{{u"名称"_qs, u"諸費用"_qs}, {u"荘"_qs, u" "_qs}, {u" "_qs, u" "_qs}, {u"館"_qs, u" "_qs}}));
    EXPECT_EQ(owner.Columns.value(0), u"A"_qs);
    // Colour: row 1, then every other row up to the row count - 1 (4 rows: row 3).
    EXPECT_EQ(owner.Colours, (QList<std::pair<int, int>>{{1, 34}, {3, 35}}));
    // Six records and the heading make seven sheet rows. Colouring goes up to row 6, so rows 1, 3
    // and 5 are coloured and row 7 is not.
    QList<std::optional<FaxRecord>> seven(6, property(u"x"_qs));
    EXPECT_EQ(FaxExport::MakeExportSheet(pattern, 0, seven, true).Colours,
              (QList<std::pair<int, int>>{{1, 34}, {3, 35}, {5, 35}}));
    // With five records there are six rows and the limit is 5. Row 5 is still coloured, which
    // shows that the limit itself is included.
    seven.removeLast();
    EXPECT_EQ(FaxExport::MakeExportSheet(pattern, 0, seven, true).Colours,
              (QList<std::pair<int, int>>{{1, 34}, {3, 35}, {5, 35}}));
}

// A cover whose property table runs onto a second page: the heading row stands on top
// of it again, and every property of the workbook is on the cover.
TEST(FaxExport, TheCoverRepeatsTheTableHeadingOnEveryPageAndKeepsTheLastProperty) {
    QTemporaryDir dir;
    FaxExport::ExportSheet sheet;
    sheet.Rows << QStringList{u" "_qs, u"物件名称"_qs, u"賃料"_qs};
    // Seventy properties are meant to overflow the first page; the checks below prove that they
    // do, with 物件70 on page two and not on page one.
    for (int i = 1; i <= 70; ++i)
        sheet.Rows << QStringList{u"□"_qs, u"物件%1"_qs.arg(i), u"%1円"_qs.arg(50000 + i)};
    sheet.Columns = {u"B"_qs, u"C"_qs};
    sheet.Widths = {19.875, 10.0};
    sheet.Alignments = {-4131, -4152};
    sheet.TitleFontSize = 11;
    sheet.BukkenFontSize = 10;
    const QString workbook = dir.filePath(u"export.xlsx"_qs);
    // The cover receives only the workbook's path, not the sheet, so the workbook has to be
    // written before WriteCoverPdf is called.
    XlsxWorkbookWriter::write(FaxExport::ToXlsx(sheet), workbook);
    const QString pdf = dir.filePath(u"Fax_M.pdf"_qs);
    FaxExport::WriteCoverPdf(FaxExport::CoverBookmarks(0, u"元付商事"_qs, {}, {}), workbook, pdf);
    // Giving the same number to -f and -l extracts a single page, and "-" sends the text to
    // standard output. The test needs pdftotext on the search path; without it the text is empty
    // and the assertion on the second page fails.
    const auto pageText = [&pdf](int page) {
        QProcess p;
        p.start(u"pdftotext"_qs, {u"-f"_qs, QString::number(page), u"-l"_qs, QString::number(page), pdf, u"-"_qs});
        p.waitForFinished(20000);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    const QString first = pageText(1), second = pageText(2);
    ASSERT_TRUE(second.contains(u"物件70"_qs)) << second.toStdString();
    EXPECT_TRUE(first.contains(u"物件名称"_qs));
    EXPECT_TRUE(second.contains(u"物件名称"_qs)) << second.toStdString();
    EXPECT_FALSE(first.contains(u"物件70"_qs));
    // The heading opens the second page, before its first property.
    EXPECT_LT(second.indexOf(u"物件名称"_qs), second.indexOf(u"物件"_qs + QString::number(70)));
}

// A paper is filled text-safe: marks of the markup stay text, CR LF becomes a line break,
// a bookmark the paper lacks is skipped, the last property row stays, and a second fill
// replaces the first copy.
TEST(FaxExport, APaperDocumentTakesTheTextsAsTextAndTheWholeTable) {
    QTemporaryDir dir;
    const QString paper = dir.filePath(u"Fax_K.dotx"_qs);
    // The paper has no Fax bookmark although a Fax text is passed to Fill later; this sets up the
    // skipped bookmark.
    writePaper(paper, {u"Address"_qs, u"Company"_qs});
    EXPECT_TRUE(FaxPaperDocument::CanFill(paper));
    const QString binary = dir.filePath(u"Fax_O.dot"_qs);
    QFile f(binary);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::fromHex("d0cf11e0a1b11ae1"));
    f.close();
    // A file of another format and a file that does not exist both answer false, so a caller can
    // ask CanFill without checking for the file first.
    EXPECT_FALSE(FaxPaperDocument::CanFill(binary));
    EXPECT_FALSE(FaxPaperDocument::CanFill(dir.filePath(u"none.docx"_qs)));

    FaxExport::ExportSheet sheet;
    sheet.Rows << QStringList{u" "_qs, u"物件名称"_qs} << QStringList{u"□"_qs, u"A&B<1>"_qs} << QStringList{u"□"_qs, u"最後"_qs};
    sheet.Columns = {u"B"_qs};
    sheet.Widths = {10.0};
    sheet.Alignments = {-4108};
    const QString workbook = dir.filePath(u"export.xlsx"_qs);
    XlsxWorkbookWriter::write(FaxExport::ToXlsx(sheet), workbook);
    // The test never creates the "out" folder, so Fill has to make it before writing the target.
    const QString target = dir.filePath(u"out/Fax_K.docx"_qs);
    // Both rounds start from the same paper and write the same target. Only the second company may
    // remain, which also shows that the first round did not write its text into the paper.
    for (const QString& company : {u"最初の会社"_qs, u"山&川 <不動産>"_qs})
        FaxPaperDocument::Fill(paper,
                               {{u"Address"_qs, u"港区1-1\r\nTEL:03-1"_qs}, {u"Company"_qs, company}, {u"Fax"_qs, u"03-2"_qs}},
                               workbook, target);
    const QString xml = zipMember(target, "word/document.xml");
    EXPECT_TRUE(xml.contains(u"港区1-1</w:t><w:br/><w:t xml:space=\"preserve\">TEL:03-1"_qs)) << xml.toStdString();
    EXPECT_TRUE(xml.contains(u"山&amp;川 &lt;不動産&gt;"_qs));
    EXPECT_FALSE(xml.contains(u"最初の会社"_qs));
    EXPECT_FALSE(xml.contains(u"03-2"_qs));
    EXPECT_TRUE(xml.contains(u"A&amp;B&lt;1&gt;"_qs));
    EXPECT_TRUE(xml.contains(u"最後"_qs));
    // Three rows are the heading and two properties. Just one of them carries tblHeader, the mark
    // that makes Word repeat a row at the top of each page.
    EXPECT_EQ(xml.count(u"<w:tr>"_qs), 3);
    EXPECT_EQ(xml.count(u"<w:tblHeader/>"_qs), 1);
    EXPECT_TRUE(xml.contains(u"<w:jc w:val=\"center\"/></w:pPr><w:r><w:rPr>"_qs)) << "the item's centred column";
    // The reader runs through the whole document because it notices malformed XML only when it
    // gets there. An unescaped & or < from the texts would end the loop with an error.
    QXmlStreamReader check(xml);
    while (!check.atEnd())
        check.readNext();
    EXPECT_FALSE(check.hasError()) << check.errorString().toStdString();
}

// The work files of a FAX run (export workbook, drawn cover, filled paper) lie in this
// process's own work folder, so two runs on one data folder never share one.
TEST(FaxExport, WorkFilesBelongToTheProcess) {
    TempAppFolder folder;
    // An empty file name yields the folder itself, ending in a separator, so that own + name below
    // is a complete path.
    const QString own = faxWorkFile(QString());
    // The next process number stands for a second run; no work file may lie under its folder.
    const QString other = ProcessFolders::pathOf(u"fax"_qs, QCoreApplication::applicationPid() + 1);
    const struct {
        const char* what;
        QString path;
        QString name;
    } cases[] = {
        {"export workbook", FaxExport::ExportPath(), u"export.xlsx"_qs},
        {"cover pdf", FaxExport::CoverPdfPath(folder.path(u"Temp\\Fax_M.dot"_qs)), u"Fax_M.pdf"_qs},
        {"filled paper", FaxPaperDocument::FilledPath(folder.path(u"Temp\\Fax_M.docx"_qs)), u"Fax_M.docx"_qs},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.path, own + c.name) << c.what;
        EXPECT_FALSE(c.path.startsWith(other)) << c.what;
        // The paths passed in point to the data folder's Temp. Only the file name may be taken
        // from them, otherwise two runs would write to the same file.
        EXPECT_NE(c.path, AppEnv::nativePath(folder.path(u"Temp\\"_qs + c.name))) << c.what;
    }
    EXPECT_TRUE(QFileInfo(own).isDir());
}
