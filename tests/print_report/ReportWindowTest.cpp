// The report window: the helpers of the report bodies, the key-table filter, the page
// frame in the PDF (through poppler's tools), the toolbar in the modal loop, direct
// printing, the placement and the failure box.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <iostream>

#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/dialogs/dProgressBox.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/SqlText.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/print/PrintJob.h"
#include "platform/print/PrintPreview.h"
#include "platform/vb/Clock.h"
#include "print/report/fEstRept.h"
#include "print_report/ReportFixture.h"
#include "ui/Twips.h"
#include "ui/WaitPointer.h"
#include "support/ContextMenuPick.h"
#include "support/WanderingFolder.h"

#include <QScrollArea>
#include "support/RefusedSettings.h"
#include "platform/os/AppEnv.h"
#include <QTest>
#include "support/MenuPick.h"

namespace {

using namespace ReportTest;

// The page size pdfinfo reports, in points.
QSizeF pdfPageSize(const QString& info) {
    // Matches a line such as "Page size: 841.89 x 595.28 pts". Without a match the result is an
    // invalid QSizeF of -1 by -1, so the size checks of the callers fail instead of passing on
    // zeros.
    const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

// Looks for pdfinfo alone. The other tools used below, pdffonts, pdftotext and pdftoppm, belong to
// the same package.
bool havePoppler() { return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty(); }

// Adds to the base fixture three properties, a three-column list and an unset window placement.
// The tests differ in what they do inside openReport.
class ReportWindow : public ReportFixture {
protected:
    void SetUp() override {
        // Must come first, as it opens the database that the inserts below write to.
        ReportFixture::SetUp();
        // Each row can be recognised by its texts: 102 has the name 物件102 and a rent of 102 × 500
        // = 51000.
        for (int no : {101, 102, 103})
            db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号,物件コード,物件名,種別,物件分類,賃料) VALUES (?,?,?,0,0,?)"),
                       {no, QStringLiteral("A-%1").arg(no), QStringLiteral("物件%1").arg(no), no * 500});
        // The third value is the column width in millimetres and the fourth the alignment word,
        // both as text. The column test below replaces this list with its own.
        ListPrintItems = {{QStringLiteral("物件番号"), QStringLiteral("番号"), QStringLiteral("20"), QStringLiteral("右寄せ")},
                          {QStringLiteral("物件名"), QStringLiteral("物件名"), QStringLiteral("60"), QStringLiteral("左寄せ")},
                          {QStringLiteral("賃料"), QStringLiteral("賃料"), QStringLiteral("30"), QStringLiteral("右寄せ")}};
        ReportTitle = QStringLiteral("物件一覧 (居住用)");
        // The window writes its placement back to this global, so it is cleared before and after
        // each test; otherwise one test's window size would decide how the next one opens.
        ReportWindowPlacement = {};
    }
    void TearDown() override {
        // The handlers set by the tests capture local variables by reference, which are gone by
        // now, so the handler must not outlive the test.
        FileChooser::setSaveHandler({});
        if (dProgressBox::isLoaded())
            dProgressBox::instance().CloseWindow();
        ReportWindowPlacement = {};
        ReportFixture::TearDown();
    }

    // Opens the report of the three properties; `inLoop` runs inside its modal loop.
    void openReport(fEstRept& w, int type, bool preview, const std::function<void(fEstRept&)>& inLoop = {}) {
        // Ordered by number, so the rows reach the page in a fixed order.
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM T_取扱物件 ORDER BY 物件番号"),
                                             ldb::RecordsetKind::Snapshot);
        // DataReport_Open does not return while the preview is open, so code after it cannot work
        // the window. This timer fires inside the modal loop instead and runs the test's callback
        // there.
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // The build comes before the window and may handle events itself. Ticks are passed
            // over until the report is both visible and the active modal widget.
            if (QApplication::activeModalWidget() != &w || !w.isVisible())
                return;
            // Stopped before the callback, because a menu or message box opened there runs an
            // event loop of its own, in which another tick would start the callback a second time.
            poll.stop();
            if (inLoop)
                inLoop(w);
            // Ends the modal loop; without it the test would hang. It is skipped when the callback
            // has closed the window itself.
            if (w.isVisible())
                w.findChild<QAction*>(QStringLiteral("ID_CLOSE"))->trigger();
        });
        // Direct printing opens no window, so there is nothing to wait for. After a failed build
        // the timer simply ends with this function.
        if (preview)
            poll.start();
        // Has to agree with the number of properties that SetUp inserts.
        w.RecordCnt = 3;
        w.DataReport_Open(db, rs, preview, 20, type, QStringLiteral("C"), QString(), false);
        rs.close();
    }
};

} // namespace

TEST_F(ReportWindow, AFontSizeTheFileRefusesIsToldAndTheReportTakesItForNow) {
    fEstRept w;
    QString pressed;
    openReport(w, 0, true, [&](fEstRept& r) {
        QAction* tool = r.findChild<QAction*>(QStringLiteral("ID_FONT3"));
        // The guard lasts until the end of the callback, so it covers the font pick and is gone
        // before the setting is read back below.
        RefusedSettingsFile refused(AppEnv::nativePath(SettingsPaths::sysDatFile()));
        TestMenus::pick(&r, tool);
        // Read while the report is still open: the pressed tool belongs to this window, in
        // contrast to the stored setting checked at the end.
        pressed = r.PressedFontTool();
    });
    // An ASSERT, since the next line indexes the list and would run past its end if no box had
    // appeared.
    ASSERT_EQ(boxes.size(), 1) << boxes.join(u'\n').toStdString();
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("75"))) << boxes[0].toStdString();
    EXPECT_EQ(pressed, QStringLiteral("ID_FONT3"));
    // The pressed tool and the file now differ: the open report uses the new size, but the setting
    // was not stored.
    EXPECT_NE(SettingsFile(SettingsPaths::sysDatFile()).readText(QStringLiteral("EstPrintFontSize"), QStringLiteral("ID")),
              QStringLiteral("ID_FONT3"));
}

TEST_F(ReportWindow, TableColumnsFillThePaperWidthAndAlignByWord) {
    // The last column takes what the others leave. On A4 the columns fill 277 mm, so 40 + 40
    // leaves 197; on B4 they fill 345 mm and leave 265. The remainder uses the rounded running
    // total: 10.5 and 20.5 count as 30, not 31, which gives 277 - 30 = 247, though both columns
    // keep their exact widths. When the widths already exceed the paper, as 100 + 100 + 100 does,
    // the last one keeps its own 100.
    struct Case {
        bool b4;
        QStringList widths;
        QStringList aligns;
        QList<double> mm;   // expected column widths
    } cases[] = {
        {false, {"40", "40", "60"}, {"左寄せ", "中央寄せ", "右寄せ"}, {40, 40, 197}},
        {true, {"40", "40", "60"}, {"", "", ""}, {40, 40, 265}},
        // running total 10, then 30 (halves to even), then 40
        {false, {"10.5", "20.5", "10"}, {"右寄せ", "何か", "左寄せ"}, {10.5, 20.5, 247}},
        {false, {"100", "100", "100"}, {"", "", ""}, {100, 100, 100}},
    };
    const int expectedAlign[] = {PD::LeftMiddle, PD::CenterMiddle, PD::RightMiddle};
    for (const Case& c : cases) {
        // A global that selects B4 when true. The last case leaves it false, and SetUp resets it
        // for the next test.
        ListPrintMode = c.b4;
        ListPrintItems.clear();
        for (int i = 0; i < c.widths.size(); ++i)
            ListPrintItems << ListPrintItem{QStringLiteral("F%1").arg(i), {}, c.widths[i], c.aligns[i]};
        fEstRept w;
        PageDocument& doc = w.document();
        doc.startDoc();
        // SetTableColumns and the tableCell queries work on the table that is open in the
        // document, so both stand between startTable and endTable.
        doc.startTable();
        w.SetTableColumns(2, true);
        EXPECT_EQ(doc.tableCell(PD::TcRows).toInt(), 1);
        EXPECT_EQ(doc.tableCell(PD::TcCols).toInt(), 3);
        EXPECT_NEAR(doc.tableCell(PD::TcRowHeight, 1).toDouble(), 6.5 * kMm, 0.01);
        for (int k = 0; k < 3; ++k) {
            // Table columns count from 1 and the item list from 0, hence k + 1. Widths are held in
            // twips, so the expected millimetres are converted before comparing.
            EXPECT_NEAR(doc.tableCell(PD::TcColWidth, 0, k + 1).toDouble(), c.mm[k] * kMm, 0.01)
                << c.widths.join(u',').toStdString() << " column " << k;
            const QString a = c.aligns[k];
            // An empty or unknown word such as 何か falls back to left alignment, so a misspelt
            // setting still gives a printable column.
            const int want = a == u"中央寄せ" ? expectedAlign[1] : a == u"右寄せ" ? expectedAlign[2] : expectedAlign[0];
            EXPECT_EQ(doc.tableCell(PD::TcColAlign, 0, k + 1).toInt(), want);
        }
        doc.endTable();
    }
    // Without the row height the row follows its texts.
    fEstRept w;
    w.document().startDoc();
    w.document().startTable();
    w.SetTableColumns(0, false);
    EXPECT_EQ(w.document().tableCell(PD::TcRowHeight, 1).toDouble(), 0.0);
}

TEST_F(ReportWindow, TitleLinesAreDoubleRulesTenMillimetresWider) {
    fEstRept w;
    PageDocument& doc = w.document();
    doc.startDoc();
    // The rectangle spans 50 to 150 mm across and 20 to 30 mm down. The rules reach 10 mm past it
    // at either end, from 40 to 160, and lie 1.25 and 1.5 mm outside its top and bottom: 20 - 1.25
    // = 18.75 and 30 + 1.5 = 31.5.
    w.DrawTitleLines(50 * kMm, 20 * kMm, 150 * kMm, 30 * kMm);
    const auto& ops = doc.pageOps(0);
    // Checked with ASSERT because the loop reads four entries. The order is part of the
    // expectation: the inner line before the outer one, the upper pair before the lower.
    ASSERT_EQ(ops.size(), 4u);
    const double ys[] = {18.75, 18.5, 31.25, 31.5};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(ops[i].line.x1(), 40 * kMm, 0.01);
        EXPECT_NEAR(ops[i].line.x2(), 160 * kMm, 0.01);
        EXPECT_NEAR(ops[i].line.y1(), ys[i] * kMm, 0.01);
        EXPECT_NEAR(ops[i].line.y2(), ys[i] * kMm, 0.01);
    }
}

// Plain static functions of their arguments, so this runs without the fixture, its database or a
// window.
TEST(ReportHelpers, FormatYenAndImageFlags) {
    // Exactly -1 prints nothing, while other negative amounts are formatted with their sign, as
    // -2000 shows. A text that is not a number is treated like zero and gives "-", but an empty
    // one stays empty.
    const std::pair<QString, QString> yen[] = {
        {"", ""}, {"0", "-"}, {"-1", ""}, {"1234567", "1,234,567円"}, {"abc", "-"}, {"500", "500円"}, {"-2000", "-2,000円"},
    };
    for (const auto& [in, out] : yen)
        EXPECT_EQ(fEstRept::FormatYen(in), out) << in.toStdString();

    // A flag code has one character per image, read by position from 0. 写真6有無 reads position 13,
    // so the code cut to ten characters has no flag for it and gives an empty text instead of
    // failing. A code may also be shorter than 28 when the wanted position still lies inside it,
    // as with 間取4有無 and thirteen characters.
    QString code(28, u'0');
    code[13] = u'1';   // 写真6有無
    code[0] = u'1';    // 原紙有無
    code[9] = u' ';
    const std::tuple<QString, QString, QString> flags[] = {
        {"写真6有無", code, "有"},        {"写真6有無", code.left(10), ""}, {"原紙有無", code, "有"},
        {"間取1有無", code, ""},          {"知らない項目", code, "有"},     {"地図有無", code, ""},
        {"写真20有無", QString(28, u'1'), "有"}, {"間取4有無", QStringLiteral("0000000000001"), "有"},
    };
    for (const auto& [item, c, out] : flags)
        EXPECT_EQ(fEstRept::ImageFlagIndex(item, c), out) << item.toStdString() << " " << c.toStdString();
}

TEST_F(ReportWindow, KeyTableFilterByReportType) {
    // The name contains colons, so it must be bracketed in SQL, and the insert below goes through
    // bracketName.
    const QString table = QStringLiteral("tmpdbwk_taro09:05:07");
    // The second argument names the registered schema, the third the actual table, so one
    // definition can serve work tables with different names.
    ldb::SchemaRegistry::instance().ensureTemp(db, QStringLiteral("tmpdbwk_"), table);
    for (const QString& values : {QStringLiteral("101,7,0"), QStringLiteral("102,0,5")})
        db.execute(QStringLiteral("INSERT INTO ") + ldb::sqltext::bracketName(table)
                   + QStringLiteral(" (物件ID,顧客ID,業者ID) VALUES (") + values + u')');
    // The type decides which key is looked up. Types 0, 1 and 5 use the property, 3 the customer
    // alone, and 6 and 7 the 業者 number. Type 4 needs property and customer in the same row: 102
    // and 7 both occur in the table, but in different rows, so the pair is refused. Type 8 passes
    // even 999, which is in no row.
    struct Case {
        int type;
        int bukken, kokyaku, gyosya;
        bool pass;
    } cases[] = {
        {0, 101, 0, 0, true}, {0, 103, 0, 0, false}, {1, 102, 0, 0, true}, {5, 101, 0, 0, true},
        {3, 0, 7, 0, true},   {3, 101, 8, 0, false}, {4, 101, 7, 0, true}, {4, 101, 8, 0, false},
        {4, 102, 7, 0, false}, {6, 0, 0, 5, true},   {7, 0, 0, 6, false},  {8, 999, 0, 0, true},
    };
    fEstRept w;
    w.TableName = table;
    for (const Case& c : cases) {
        // A SELECT without a table supplies the three key columns directly, so a case can use
        // numbers for which no property or customer exists.
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT ? AS 物件番号, ? AS 顧客番号, ? AS 業者No"),
                                             ldb::RecordsetKind::Snapshot, 0, {c.bukken, c.kokyaku, c.gyosya});
        EXPECT_EQ(w.IsKeyInWorkTable(db, rs, c.type), c.pass) << c.type << " " << c.bukken << " " << c.kokyaku;
        rs.close();
    }
    // No name, or the all-properties extract list: every record passes without a query
    // (a table that does not exist would fail it).
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 1 AS 物件番号"), ldb::RecordsetKind::Snapshot);
    w.TableName = QStringLiteral("no_such_table");
    EXPECT_TRUE(w.IsKeyInWorkTable(db, rs, 8));
    // Type 4 would normally compare the customer as well, and this record has no 顧客番号 column, so
    // the empty name has to be noticed before the keys are read.
    w.TableName.clear();
    EXPECT_TRUE(w.IsKeyInWorkTable(db, rs, 4));
    rs.close();
}

TEST_F(ReportWindow, ToolbarSavesPdfRebuildsOnAFontChangePrintsAndCloses) {
    QList<FileChooser::SaveRequest> requests;
    const QString pdf = folder.path(QStringLiteral("Temp\\list.pdf"));
    WanderingFolder here;
    // Stands in for the save dialog: it keeps the request for the checks below, moves the current
    // folder and answers with a fixed path.
    FileChooser::setSaveHandler([&](const FileChooser::SaveRequest& r) {
        requests << r;
        here.wander();  // as the dialog may leave it
        return pdf;
    });
    int printedPages = 0;
    QStringList printedTexts;
    // Replaces the printer and copies the texts of the first page at the moment of printing, which
    // lets them be compared with the rebuilt page.
    PrintJob::setHandler([&](const PageDocument& doc, QString*) {
        printedPages = doc.pageCount();
        printedTexts = pageTexts(doc, 0);
        return PrintJob::Result::Printed;
    });
    // The first build shows the progress window; a rebuild does not.
    bool progressInFirstBuild = false, progressInRebuild = true;
    // Fires as soon as the build handles events. Both flags start with the opposite of the
    // expected value, so a timer that does not run in time fails the test too.
    QTimer::singleShot(0, [&] { progressInFirstBuild = dProgressBox::isLoaded(); });
    fEstRept w;
    QString title;
    QStringList before, after;
    int zoomAfter = 0;
    openReport(w, 0, true, [&](fEstRept& r) {
        title = r.windowTitle();
        EXPECT_FALSE(r.findChild<QAction*>(QStringLiteral("ID_DISP"))->isVisible());
        EXPECT_EQ(r.PressedFontTool(), QStringLiteral("ID_FONT2"));
        // Taken before the font change, which rebuilds the same document in place.
        before = pageTexts(r.document(), 0);
        r.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("report_window.png")));
        r.findChild<QAction*>(QStringLiteral("ID_SAVE"))->trigger();
        // The clock is fixed, so the time printed on the page changes only if the page is built
        // again. Moving it from 10:05 to 10:07 makes the rebuild visible in the texts.
        Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(10, 7)));
        // Set away from 100 so that the check after the rebuild shows the zoom being reset, and
        // not merely left alone.
        r.preview()->setZoom(50);
        QTimer::singleShot(0, [&] { progressInRebuild = dProgressBox::isLoaded(); });
        r.findChild<QAction*>(QStringLiteral("ID_FONT3"))->trigger();
        after = pageTexts(r.document(), 0);
        zoomAfter = r.preview()->zoom();
        EXPECT_EQ(r.PressedFontTool(), QStringLiteral("ID_FONT3"));
        // Printed after the rebuild, so the paper must carry the 10:07 texts and not those of the
        // first build.
        r.findChild<QAction*>(QStringLiteral("ID_PRINT"))->trigger();
        EXPECT_EQ(printedPages, r.document().pageCount());
    });
    EXPECT_EQ(title, QStringLiteral("物件一覧印刷"));
    EXPECT_TRUE(progressInFirstBuild);
    EXPECT_FALSE(progressInRebuild);
    EXPECT_EQ(zoomAfter, 100);
    EXPECT_TRUE(before.contains(QStringLiteral("2016年06月14日 10:05"))) << before.join(u'|').toStdString();
    EXPECT_TRUE(before.contains(QStringLiteral("1  /  1  ページ  ")));
    EXPECT_TRUE(after.contains(QStringLiteral("2016年06月14日 10:07")));
    EXPECT_EQ(printedTexts, after);
    EXPECT_TRUE(after.contains(QStringLiteral("物件102")));
    EXPECT_EQ(SettingsFile(SettingsPaths::sysDatFile()).readText(QStringLiteral("EstPrintFontSize"), QStringLiteral("ID")),
              QStringLiteral("ID_FONT3"));
    ASSERT_EQ(requests.size(), 1);
    // The proposed name is the fixed date as yyMMdd, then a dash and the name for this report
    // type.
    EXPECT_EQ(requests[0].fileName, QStringLiteral("160614-物件一覧"));
    EXPECT_EQ(QDir(requests[0].folder), QDir(folder.path(QStringLiteral("Temp"))));
    EXPECT_EQ(requests[0].title, QStringLiteral("PDFファイルを保存"));
    EXPECT_EQ(requests[0].defaultSuffix, QStringLiteral("pdf"));
    EXPECT_TRUE(WanderingFolder::atAppFolder()) << "the data folder current again after the dialog";
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_GT(ReportWindowPlacement.Width, 0);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();

    // A copy beside the test program, outside the temporary app folder, for looking at after the
    // run. The old copy is removed first because QFile::copy does not overwrite.
    const QString kept = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("report_window_a4.pdf"));
    QFile::remove(kept);
    QFile::copy(pdf, kept);
    ASSERT_TRUE(havePoppler()) << "poppler-utils missing (scripts/setup installs it)";
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
    // A4 landscape in points: 297 / 25.4 × 72 = 841.89 wide and 210 / 25.4 × 72 = 595.28 high.
    EXPECT_NEAR(pdfPageSize(info).width(), 841.89, 0.01) << info.toStdString();
    EXPECT_NEAR(pdfPageSize(info).height(), 595.28, 0.01);
    const QString fonts = run(QStringLiteral("pdffonts"), {pdf});
    // The first two lines of the pdffonts output are the column headings and a row of dashes.
    const QStringList fontLines = fonts.split(u'\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fontLines.isEmpty()) << fonts.toStdString();
    for (const QString& line : fontLines) {
        // Columns are counted from the end because the type may contain blanks, as "CID TrueType"
        // does. The object ID is two numbers, which puts uni third and emb fifth from the end.
        const QStringList cols = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        ASSERT_GE(cols.size(), 5);
        // name type [encoding] emb sub uni object ID
        EXPECT_EQ(cols[cols.size() - 5], QStringLiteral("yes")) << line.toStdString();   // emb
        EXPECT_EQ(cols[cols.size() - 3], QStringLiteral("yes")) << line.toStdString();   // uni
    }
    const QString bbox = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox-layout"), pdf, QStringLiteral("-")});
    // The words of a line with their boxes.
    const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                                                 "yMax=\"([0-9.]+)\">([^<]*)</word>"));
    // A word that is not found leaves its -1, which lies far from the expected position and fails
    // the check.
    double dateLeft = -1, dateBottom = -1, pageRight = -1;
    for (auto it = word.globalMatch(bbox); it.hasNext();) {
        const auto m = it.next();
        // pdftotext splits words at blanks, so the date is found without the time that follows it.
        // Its boxes are in points, measured from the top left corner of the page.
        if (m.captured(5) == QStringLiteral("2016年06月14日")) {
            dateLeft = m.captured(1).toDouble();
            dateBottom = m.captured(4).toDouble();
        }
        if (m.captured(5) == QStringLiteral("ページ"))
            pageRight = m.captured(3).toDouble();
    }
    // 10 mm from the left edge: 10 / 25.4 × 72 = 28.35.
    EXPECT_NEAR(dateLeft, 28.35, 1.5) << bbox.toStdString();
    EXPECT_NEAR(dateBottom, 581, 2.5);
    // "ページ" ends two blanks before the right margin (820.6 pt).
    PageDocument m;
    // The trailing blanks are not part of the word's box, so their width is measured here and
    // added. Font and size must be those of the page line, or the sum misses the margin.
    m.setFontName(QStringLiteral("ＭＳ Ｐゴシック"));
    m.setFontSize(9);
    const double blanks = m.textWidth(QStringLiteral("  ")) / PrintUnits::kTwipsPerPoint;
    EXPECT_NEAR(pageRight + blanks, 820.6, 1.5) << pageRight << " + " << blanks;
    const QString png = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("report_window_a4"));
    // With -singlefile the tool appends ".png" to the name it is given, so the path is passed
    // without a suffix.
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                     QStringLiteral("-singlefile"), pdf, png});
    std::cout << "page picture: " << png.toStdString() << ".png" << std::endl;
}

TEST_F(ReportWindow, B4PdfAndProposedNamesOfOtherTypes) {
    ListPrintMode = true;
    QStringList names;
    const QString pdf = folder.path(QStringLiteral("Temp\\b4.pdf"));
    FileChooser::setSaveHandler([&](const FileChooser::SaveRequest& r) {
        names << r.fileName;
        // The name is added before this test, so the size is 1 during the first request. An empty
        // path is the answer of a cancelled dialog.
        return names.size() == 1 ? pdf : QString();   // the second is cancelled
    });
    // Type 1 has a file name of its own, 抜取表. Type 8 has none, so its proposal ends after the dash
    // and its window title is empty.
    for (int type : {1, 8}) {
        fEstRept w;
        // Since an empty title is expected for type 8, this start value shows whether the callback
        // ran at all.
        QString title = QStringLiteral("unset");
        openReport(w, type, true, [&](fEstRept& r) {
            title = r.windowTitle();
            r.findChild<QAction*>(QStringLiteral("ID_SAVE"))->trigger();
        });
        EXPECT_EQ(title, type == 1 ? QStringLiteral("物件一覧印刷") : QString());
    }
    EXPECT_EQ(names, QStringList({QStringLiteral("160614-抜取表"), QStringLiteral("160614-")}));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();   // the cancel is silent
    ASSERT_TRUE(havePoppler()) << "poppler-utils missing (scripts/setup installs it)";
    const QSizeF b4 = pdfPageSize(run(QStringLiteral("pdfinfo"), {pdf}));
    // B4 landscape in points: 364 / 25.4 × 72 = 1031.81 wide and 257 / 25.4 × 72 = 728.5 high.
    EXPECT_NEAR(b4.width(), 1031.81, 0.01);
    EXPECT_NEAR(b4.height(), 728.5, 0.01);
}

TEST_F(ReportWindow, DirectModePrintsWithoutAWindow) {
    int calls = 0;
    bool shown = true;
    fEstRept w;
    // Visibility is sampled during printing as well as afterwards, so a window that appeared
    // briefly would be noticed. `shown` starts true, so it turns false only if the handler runs.
    PrintJob::setHandler([&](const PageDocument& doc, QString*) {
        ++calls;
        shown = w.isVisible();
        EXPECT_EQ(doc.pageCount(), 1);
        return PrintJob::Result::Printed;
    });
    openReport(w, 0, false);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(ReportWindow, PlacementHasALeastSizeAndOpensNormal) {
    const int px = TwipsPerPixel;
    // The placement is kept in twips, so the pixel values are multiplied. 800 by 600 lies below
    // the opening size, and the last value asks for a window that is not normal.
    ReportWindowPlacement = {10 * px, 20 * px, 800 * px, 600 * px, 1};
    fEstRept w;
    QSize opened, shrunk;
    bool minimized = true;
    openReport(w, 0, true, [&](fEstRept& r) {
        opened = r.frameGeometry().size();  // the outer window
        minimized = r.isMinimized();
        r.resize(300, 200);
        // Lets the resize and the window's own correction take effect before the size is read.
        QApplication::processEvents();
        shrunk = r.frameGeometry().size();  // the outer window
    });
    // Two different limits apply: a stored size is raised to at least 1000 by 700 on opening,
    // while the user may then shrink the window to 450 by 400 but no further.
    EXPECT_EQ(opened, QSize(1000, 700));
    EXPECT_FALSE(minimized);
    EXPECT_EQ(shrunk, QSize(450, 400));
    EXPECT_EQ(ReportWindowPlacement.WindowState, 0);
}

TEST_F(ReportWindow, AFailedBuildShowsThePrintErrorAndNoWindow) {
    fEstRept w;
    // The key filter queries this table for each record of type 0, so the build fails on the
    // database error.
    w.TableName = QStringLiteral("no_such_table");
    bool shown = false;
    // The callback runs only once the report is visible and modal, so `shown` staying false means
    // that no preview came up.
    openReport(w, 0, true, [&](fEstRept&) { shown = true; });
    EXPECT_FALSE(shown);
    ASSERT_EQ(boxes.size(), 1);
    // The fixture records title and prompt joined by "|". Only the beginning is compared, because
    // the error number and text follow it.
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("印刷エラー|ドキュメントの印刷に失敗しました。\r\nErrNumber："))) << boxes[0].toStdString();
    EXPECT_FALSE(dProgressBox::isLoaded());
    EXPECT_EQ(w.Tag, QString());
}

// A list run prints under its own hourglass: a failed build shows its box with the normal
// pointer and leaves the run's hourglass to the run.
TEST_F(ReportWindow, AFailedBuildLeavesTheCallersHourglassToTheCaller) {
    fEstRept w;
    w.TableName = QStringLiteral("no_such_table");
    QStringList seen;
    // Replaces the fixture's handler, so `boxes` stays empty here. The pointer is looked at while
    // the box is up, the one moment when it must be normal.
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        seen << r.title + (QApplication::overrideCursor() ? QStringLiteral("|hourglass") : QStringLiteral("|normal pointer"));
        return int(MsgBox::vbOK);
    });
    {
        // Plays the part of the list run. Its scope ends before the last check, which then shows
        // that no override pointer is left on the application's stack.
        WaitPointer run;
        openReport(w, 0, true);
        // The caller's hourglass must be back after the failure. The ASSERT protects the next
        // line, which dereferences the pointer.
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(seen, QStringList{QStringLiteral("印刷エラー|normal pointer")});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ReportWindow, ThePreviewOfAListRunShowsTheNormalPointerAndTheRunKeepsItsHourglass) {
    fEstRept w;
    bool shown = false;
    // Null is both the start value and the expected one, so the result means something only
    // together with `shown`.
    const QCursor* inPreview = nullptr;
    {
        WaitPointer run;
        openReport(w, 0, true, [&](fEstRept&) {
            shown = true;
            inPreview = QApplication::overrideCursor();
        });
        // The preview must put back the pointer it took away: had it been dropped for good, the
        // rest of the run would go on without its hourglass.
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_TRUE(shown);
    EXPECT_EQ(inPreview, nullptr);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The preview's zoom menu (a right click on the page) offers the whole page and the page
// width only.
TEST_F(ReportWindow, TheZoomMenuOffersTheWholePageAndThePageWidth) {
    fEstRept w;
    QStringList entries;
    PrintPreview::ZoomMode chosen = PrintPreview::ZoomMode::Percent;
    openReport(w, 0, true, [&](fEstRept& r) {
        // The click has to land on the scroll area's viewport, the widget that shows the page, and
        // not on the preview around it.
        QWidget* page = r.preview()->findChild<QScrollArea*>(QStringLiteral("scrPage"))->viewport();
        // Lists the menu's entries and picks the one named here. The label must match exactly,
        // with its half-width katakana and the "&" of the access key.
        entries = TestMenus::rightClickMenu(page, page->rect().center(), QStringLiteral("ﾍﾟｰｼﾞ幅(&W)"));
        chosen = r.preview()->zoomMode();
    });
    EXPECT_EQ(entries, QStringList({QStringLiteral("ﾍﾟｰｼﾞ全体(&P)"), QStringLiteral("ﾍﾟｰｼﾞ幅(&W)")}));
    EXPECT_EQ(chosen, PrintPreview::ZoomMode::PageWidth);
}
