// The guide sheet: the appointment text, the header block's boxes, customer table and
// heading row on A4 and B4, the property blocks (widths, guide memos by kind, the
// listing agent), page breaks with a header on every page, and the failures a
// property's data can cause.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include "core/config/ConfigSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/SqlText.h"
#include "platform/print/PrintJob.h"
#include "print/report/fEstRept.h"
#include "print_report/ReportFixture.h"

namespace {

using namespace ReportTest;

bool havePoppler() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

// A copy of the built-in memo for comparison. The full-width blanks are part of the text, and the
// length check in the memo test guards the copy against a lost character.
const QString kDefaultMemo = QStringLiteral(
    "床（　フローリング　・　カーペット　・　CF）　台所（　LPガス　・　都市ガス　・　電気　）　エアコン（　無　・　有　　台　）"
    "　洗濯機（　室内　・　外　・　無　）　駐車場（　無　・　有　　台　）");

// The first text op of a page with exactly this text.
const PD::Op* findText(const PageDocument& doc, int page, const QString& text) {
    // Returns null when the page has no such text. The pointer refers to the document's own op, so
    // it is used only while the print handler still has that document.
    for (const PD::Op& op : doc.pageOps(page))
        if (op.kind == PD::Op::Text && op.text == text)
            return &op;
    return nullptr;
}

// Counts whole text ops over all pages; an op that merely contains the text does not count.
int countText(const PageDocument& doc, const QString& text) {
    int n = 0;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const QString& t : pageTexts(doc, p))
            n += t == text ? 1 : 0;
    return n;
}

// Runs the report over a test database and catches the finished document in place of a printer. A
// test sets its inputs as members, calls print and looks at the pages through inspect, since the
// document is only at hand while the handler runs.
class GuideSheet : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        // The settings are process-wide, so they are reset before and after each test.
        ConfigSetting = ConfigSettingType{};
        // Each entry is item, display name, width in mm and alignment. Tests that need other
        // columns or widths change this list before they print.
        ListPrintItems = {{QStringLiteral("物件名"), QStringLiteral("物件名"), QStringLiteral("60"), QStringLiteral("左寄せ")},
                          {QStringLiteral("賃料"), QStringLiteral("賃料"), QStringLiteral("30"), QStringLiteral("右寄せ")}};
        ReportTitle = QStringLiteral("案内シート");
        // Saves the PDF first if a path is set, then lets the test look at the pages. It reports a
        // successful print, so the report finishes as it would with a printer.
        PrintJob::setHandler([this](const PageDocument& doc, QString*) {
            pages = doc.pageCount();
            if (!pdfPath.isEmpty())
                doc.savePdf(pdfPath);
            if (inspect)
                inspect(doc);
            return PrintJob::Result::Printed;
        });
    }
    void TearDown() override {
        ConfigSetting = ConfigSettingType{};
        ReportFixture::TearDown();
    }

    // The rent is 60000 plus the number, so each property can be found by its amount: number 1
    // prints as 60,001円. Text for extra columns must begin with a comma and name as many columns
    // as there are extra values, because one placeholder is added for each.
    void addProperty(int no, int kind, int agent, const QString& extraColumns = {}, const QVariantList& extra = {}) {
        QVariantList values = {no, QStringLiteral("物件%1").arg(no), kind, 60000 + no, agent};
        values << extra;
        db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号,物件名,種別,物件分類,賃料,元付業者No") + extraColumns
                       + QStringLiteral(") VALUES (?,?,?,0,?,?") + QString(QStringLiteral(",?")).repeated(extra.size())
                       + u')',
                   values);
    }

    // Prints the guide sheet of the query directly; `inspect` sees the document.
    void print(const QString& sql = QStringLiteral("SELECT * FROM T_取扱物件 ORDER BY 物件番号"), const QString& table = {},
               bool allClasses = false) {
        // Customer, appointment and record count are set before the open call, which does the
        // printing. The recordset has to stay open until that call returns.
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
        fEstRept w;
        w.TableName = table;
        w.RecordCnt = static_cast<int>(rs.recordCount());
        w.CustNo = custNo;
        w.GuideDate = guideDate;
        w.GuideTime = guideTime;
        w.DataReport_Open(db, rs, false, 20, 5, QStringLiteral("C"), QString(), allClasses);
        rs.close();
    }

    qint64 custNo = 0;
    // The default appointment is a valid one, so only the tests about bad input need to change it.
    QString guideDate = QStringLiteral("2016/6/14"), guideTime = QStringLiteral("9:05");
    int pages = 0;
    QString pdfPath;
    std::function<void(const PageDocument&)> inspect;
};

} // namespace

TEST(GuideSheetText, AppointmentTextInFullWidthOrTheBlankForm) {
    const QString blank = QStringLiteral("  月　　日（　）　  時　　分");
    const std::tuple<QString, QString, QString> cases[] = {
        {"2016/6/14", "9:05", "６月　１４日（火）　９時　０５分"},
        {"2016/06/04", "9:05", "６月　０４日（土）　９時　０５分"},
        {"2016/12/31", "23:59", "１２月　３１日（土）　２３時　５９分"},
        {"2016/6/14", "", blank},
        {"", "9:05", blank},
    };
    for (const auto& [date, time, want] : cases)
        EXPECT_EQ(fEstRept::AppointmentText(date, time), want) << date.toStdString() << " " << time.toStdString();
    // Input that is filled in but wrongly separated is an error. It must not fall back to the
    // blank form.
    for (const auto& [date, time] : {std::pair{"2016-6-14", "9:05"}, std::pair{"2016/6/14", "905"}})
        EXPECT_THROW(fEstRept::AppointmentText(QString::fromLatin1(date), QString::fromLatin1(time)), AppError);
}

// Kinds 0 and 3 share one key and kind 2 has its own. Kind 1 has nothing written here and so gets
// the default, while kind 4 is out of range and throws.
TEST_F(GuideSheet, GuideMemoByKindFromSysInfOrTheDefault) {
    const SettingsFile inf(SettingsPaths::systemFile(QStringLiteral("SysInf.ini")));
    inf.write(QStringLiteral("EXTEND"), QStringLiteral("GuestMemo"), QStringLiteral("居住用メモ"));
    inf.write(QStringLiteral("EXTEND"), QStringLiteral("GuestMemo2"), QStringLiteral("駐車場メモ"));
    EXPECT_EQ(fEstRept::GetGuideMemo(0), QStringLiteral("居住用メモ"));
    EXPECT_EQ(fEstRept::GetGuideMemo(3), QStringLiteral("居住用メモ"));
    EXPECT_EQ(fEstRept::GetGuideMemo(2), QStringLiteral("駐車場メモ"));
    EXPECT_EQ(fEstRept::GetGuideMemo(1), kDefaultMemo);
    EXPECT_EQ(kDefaultMemo.size(), 97);
    EXPECT_THROW(fEstRept::GetGuideMemo(4), AppError);
}

TEST_F(GuideSheet, HeaderBlockOnA4AndB4) {
    db.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号,氏名,TEL,携帯電話) VALUES (7,'山田 太郎','03-1111-2222','090-1')"));
    ListPrintItems = {{QStringLiteral("物件名"), QStringLiteral("物件名"), QStringLiteral("30"), QStringLiteral("左寄せ")},
                      {QStringLiteral("賃料"), QStringLiteral("賃料"), QStringLiteral("40"), QStringLiteral("右寄せ")}};
    addProperty(1, 0, 0);
    // The three cases vary paper, customer and font setting together. Customer 99 has no row, so
    // the table is drawn without his data. The last heading fills the table: 277 - 30 = 247 mm on
    // A4 and 345 - 30 = 315 mm on B4.
    struct Case {
        bool b4;
        qint64 cust;
        QString tool;
        double custCol1, custCol4, lastHeading, headingPt;
    } cases[] = {
        {false, 7, QStringLiteral("ID_FONT2"), 40, 137, 247, 9},
        {true, 7, QStringLiteral("ID_FONT1"), 55, 160, 315, 12},
        {false, 99, QStringLiteral("ID_FONT3"), 40, 137, 247, 7},
    };
    for (const Case& c : cases) {
        ListPrintMode = c.b4;
        custNo = c.cust;
        // The setting decides the size of the heading row: ID_FONT1, 2 and 3 give 12, 9 and 7 pt.
        // The labels of the header boxes stay at 9 pt in all three cases.
        SettingsFile(SettingsPaths::sysDatFile()).write(QStringLiteral("EstPrintFontSize"), QStringLiteral("ID"), c.tool);
        // The checks live in a callback, so a print that never reaches the handler would pass
        // unnoticed without this flag.
        bool seen = false;
        inspect = [&](const PageDocument& doc) {
            seen = true;
            // A missing text is reported and replaced by an empty op, so the remaining checks
            // still run and no null pointer is read.
            const auto at = [&](const QString& text) {
                const PD::Op* op = findText(doc, 0, text);
                EXPECT_NE(op, nullptr) << text.toStdString();
                return op ? *op : PD::Op{};
            };
            // The boxes stay where they are whatever the paper; their texts lie inside them.
            EXPECT_NEAR(at(QStringLiteral("予約受付担当")).rect.left(), 75 * kMm, 1 * kMm);
            EXPECT_NEAR(at(QStringLiteral("ご案内担当")).rect.left(), 125 * kMm, 1 * kMm);
            // Compared by its centre and not by its left edge, unlike the two labels before it.
            const PD::Op box3 = at(QStringLiteral("確定日時"));
            EXPECT_NEAR(box3.rect.center().x(), 215 * kMm, 1 * kMm);
            const PD::Op date = at(QStringLiteral("６月　１４日（火）　９時　０５分"));
            EXPECT_TRUE(date.font.bold);
            // 15 pt, less only as far as this font needs to keep it on one line in the box.
            EXPECT_LE(date.font.size, 15);
            EXPECT_GE(date.font.size, 12);
            EXPECT_FALSE(date.wordWrap);
            // Measures the text again in a document of its own with the same font, to confirm that
            // the chosen size really fits the line.
            PageDocument measure;
            measure.setFontName(QStringLiteral("ＭＳ Ｐゴシック"));
            measure.setFontSize(date.font.size);
            measure.setFontBold(true);
            EXPECT_LE(measure.textWidth(date.text), 79 * kMm);
            EXPECT_NEAR(date.rect.center().y(), 25 * kMm, 1 * kMm);
            const PD::Op title = at(QStringLiteral("案内シート"));
            EXPECT_EQ(title.font.size, 20);
            EXPECT_NEAR(title.rect.left(), 27.5 * kMm, 0.5 * kMm);
            EXPECT_EQ(at(QStringLiteral("予約受付担当")).font.size, 9);
            // Customer table: column widths by paper (the cell text box is the cell less its padding).
            const PD::Op name = at(QStringLiteral("氏名"));
            EXPECT_NEAR(name.rect.width(), c.custCol1 * kMm, 1.5 * kMm);
            EXPECT_NEAR(name.rect.top(), 33 * kMm, 1 * kMm);
            EXPECT_NEAR(at(QStringLiteral("コメント：")).rect.width(), c.custCol4 * kMm, 1.5 * kMm);
            EXPECT_EQ(findText(doc, 0, QStringLiteral("山田 太郎")) != nullptr, c.cust == 7);
            EXPECT_EQ(findText(doc, 0, QStringLiteral("090-1")) != nullptr, c.cust == 7);
            // Heading row: 30 mm and the rest of the table width.
            const PD::Op first = at(QStringLiteral("物件名")), last = at(QStringLiteral("賃料"));
            EXPECT_NEAR(first.rect.width(), 30 * kMm, 1.5 * kMm);
            EXPECT_NEAR(last.rect.width(), c.lastHeading * kMm, 1.5 * kMm);
            EXPECT_NEAR(first.rect.top(), 50 * kMm, 1 * kMm);
            EXPECT_EQ(first.font.size, c.headingPt);
        };
        print();
        EXPECT_TRUE(seen);
        // An error during printing would show up as a recorded message box.
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    }
}

TEST_F(GuideSheet, BlocksTakeTheHeadingWidthsTheMemoOfTheirKindAndTheAgent) {
    const SettingsFile inf(SettingsPaths::systemFile(QStringLiteral("SysInf.ini")));
    inf.write(QStringLiteral("EXTEND"), QStringLiteral("GuestMemo"), QStringLiteral("居住用メモ"));
    inf.write(QStringLiteral("EXTEND"), QStringLiteral("GuestMemo2"), QStringLiteral("駐車場メモ"));
    db.execute(QStringLiteral("INSERT INTO 業者マスタ (業者No,業者名,業者Tel,業者Fax,業者メモ) VALUES (5,'元付不動産','03-5555','','鍵は現地')"));
    // One property for each way of finding a memo: kind 2 with its own text, kind 3 with the
    // shared one and kind 1 with the default. Only the first has a listing agent.
    addProperty(1, 2, 5);
    addProperty(2, 3, 0);
    addProperty(3, 1, 0);
    // Spare width goes to the last column. The sum is cut to whole millimetres after each step:
    // 12.5 gives 12, then 24.5 gives 24, so the last column becomes 12.5 + (277 - 24) = 265.5. A
    // table that is already too wide is not narrowed.
    struct Case {
        bool b4;
        QStringList widths;
        double last;   // mm of the last item column
    } cases[] = {
        {false, {"200", "50"}, 77},       // 250 mm: widened by 27
        {true, {"200", "50"}, 145},       // B4: by 95
        {false, {"12.5", "12.5"}, 265.5}, // running sum 12, then 24
        {false, {"200", "100"}, 100},     // 300 mm stays
    };
    for (const Case& c : cases) {
        ListPrintMode = c.b4;
        ListPrintItems[0].Width = c.widths[0];
        ListPrintItems[1].Width = c.widths[1];
        bool seen = false;
        inspect = [&](const PageDocument& doc) {
            seen = true;
            // A failed ASSERT leaves only this callback; the remaining widths are still printed
            // and checked.
            ASSERT_EQ(doc.pageCount(), 1);
            // The rent stands in the last item column, so the width of its box is the widened
            // width.
            const PD::Op* rent = findText(doc, 0, QStringLiteral("60,001円"));
            ASSERT_NE(rent, nullptr);
            EXPECT_NEAR(rent->rect.width(), c.last * kMm, 1.5 * kMm) << c.widths.join(u',').toStdString();
            const PD::Op* memo = findText(doc, 0, QStringLiteral("駐車場メモ"));
            ASSERT_NE(memo, nullptr);
            // The memo row spans the whole table, whatever widths the item columns have.
            EXPECT_NEAR(memo->rect.width(), (c.b4 ? 345 : 277) * kMm, 1.5 * kMm);
            // Rows 7 mm (9 on B4) high: the block's memo row sits one row below its item row.
            EXPECT_NEAR(memo->rect.top() - rent->rect.top(), (c.b4 ? 9 : 7) * kMm, 0.5 * kMm);
        };
        print();
        EXPECT_TRUE(seen);
    }
    // The texts of the three blocks in order: kind 2, kind 3, kind 1 (no key: the default).
    ListPrintMode = false;
    QStringList texts;
    inspect = [&](const PageDocument& doc) { texts = pageTexts(doc, 0); };
    print();
    const auto from = [&](const QString& t, int start) { return texts.indexOf(t, start); };
    int at = from(QStringLiteral("物件1"), 0);
    ASSERT_GE(at, 0);
    // A block has eight texts: two items, the memo and five lines about the agent.
    const QStringList block1 = texts.mid(at, 8);
    EXPECT_EQ(block1, QStringList({"物件1", "60,001円", "駐車場メモ", "メモ：鍵は現地", "業者名：元付不動産", "電話番号：03-5555",
                                   "Fax番号：", "担当者："}));
    at = from(QStringLiteral("物件2"), at);
    // Without an agent the five labels are still printed, with nothing after them, so the block
    // keeps its height.
    EXPECT_EQ(texts.mid(at, 8), QStringList({"物件2", "60,002円", "居住用メモ", "メモ：", "業者名：", "電話番号：", "Fax番号：",
                                             "担当者："}));
    at = from(QStringLiteral("物件3"), at);
    EXPECT_EQ(texts.value(at + 2), kDefaultMemo);
}

TEST_F(GuideSheet, PagesEachStartWithTheHeaderAndNoRowCrossesTheBottomMargin) {
    // Fourteen blocks are enough to fill two pages and start a third.
    for (int no = 1; no <= 14; ++no)
        addProperty(no, 0, 0);
    pdfPath = folder.path(QStringLiteral("Temp\\guide.pdf"));
    // The folder must exist before the handler saves the PDF into it.
    QDir().mkpath(QFileInfo(pdfPath).path());
    int headers = 0, blocks = 0;
    double lowest = 0, limit = 0;
    inspect = [&](const PageDocument& doc) {
        headers = countText(doc, QStringLiteral("予約受付担当"));
        blocks = countText(doc, QStringLiteral("担当者："));
        limit = doc.pageHeight() - 5 * kMm;
        // Page number and date stamp are left out because they belong to the margin. Everything
        // else counts towards the lowest edge.
        for (int p = 0; p < doc.pageCount(); ++p)
            for (const PD::Op& op : doc.pageOps(p))
                if (op.kind == PD::Op::Text && !op.text.contains(QStringLiteral("ページ")) && !op.text.startsWith(u"2016"))
                    lowest = std::max(lowest, op.rect.bottom());
    };
    print();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(headers, 3);
    EXPECT_EQ(blocks, 14);
    EXPECT_LE(lowest, limit);

    // Keeps a copy beside the test program, since the original lies in the temporary folder. The
    // old copy is removed first because QFile::copy does not overwrite.
    const QString kept = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("guide_sheet.pdf"));
    QFile::remove(kept);
    QFile::copy(pdfPath, kept);
    ASSERT_TRUE(havePoppler()) << "poppler-utils missing (scripts/setup installs it)";
    {
        // The final dash sends the text to standard output. Counting in the written file shows
        // that the headers reached the PDF and not just the page model.
        const QString text = run(QStringLiteral("pdftotext"), {pdfPath, QStringLiteral("-")});
        EXPECT_EQ(text.count(QStringLiteral("予約受付担当")), 3) << text.toStdString();
        EXPECT_EQ(text.count(QStringLiteral("確定日時")), 3);
        // Words on the pages end above the bottom margin (210 - 5 mm), the stamp on it.
        const QString bbox = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")});
        const QRegularExpression word(QStringLiteral("<word xMin=\"[0-9.]+\" yMin=\"[0-9.]+\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">"));
        double yMax = 0;
        for (auto it = word.globalMatch(bbox); it.hasNext();)
            yMax = std::max(yMax, it.next().captured(1).toDouble());
        // The tool gives positions in points from the top of the page: 205 mm / 25.4 * 72 is about
        // 581.1, plus half a point of tolerance.
        EXPECT_LE(yMax, (210 - 5) / 25.4 * 72 + 0.5);
        // If the expression matched no words, the maximum would stay 0 and the check above would
        // pass without having tested anything.
        EXPECT_GT(yMax, 100);
    }

    // No property passes the key table: one page with the header alone.
    const QString table = QStringLiteral("tmpdbwk_taro10:05:00");
    // An empty key table lets no property through, although the query itself still returns all
    // fourteen. Its name contains colons, so it has to be bracketed in SQL.
    ldb::SchemaRegistry::instance().ensureTemp(db, QStringLiteral("tmpdbwk_"), table);
    db.execute(QStringLiteral("DELETE FROM ") + ldb::sqltext::bracketName(table));
    // Stops the handler from writing a second PDF. The inspect callback from above stays in place
    // and refills both counters.
    pdfPath.clear();
    print(QStringLiteral("SELECT * FROM T_取扱物件 ORDER BY 物件番号"), table);
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(headers, 1);
    EXPECT_EQ(blocks, 0);
}

TEST_F(GuideSheet, DeletedPropertiesAndEmptyAmountsDoNotFailTheSheet) {
    ListPrintItems << ListPrintItem{QStringLiteral("共益費_管理費"), QStringLiteral("管理費"), QStringLiteral("20"), QString()}
                   << ListPrintItem{QStringLiteral("駐車場料金"), QStringLiteral("駐車場"), QStringLiteral("20"), QString()};
    db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号,物件名,種別,物件分類,賃料) VALUES (1,'物件1',0,0,1000)"));
    // Writes NULL explicitly, so the test does not depend on what the columns hold after an insert
    // that leaves them out.
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 共益費_管理費=NULL, 駐車場料金=NULL"));
    QStringList texts;
    inspect = [&](const PageDocument& doc) { texts = pageTexts(doc, 0); };
    // 物件番号 2 is in neither property table any more.
    print(QStringLiteral("SELECT 1 AS 物件番号 UNION ALL SELECT 2 UNION ALL SELECT 1 ORDER BY 1"), {}, true);
    // Neither the missing property 2 nor the empty amounts may end the print with an error box.
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    // UNION ALL keeps the repeated number, so property 1 has to be printed twice.
    EXPECT_EQ(texts.count(QStringLiteral("物件1")), 2);
    // Each empty amount prints as a dash: two columns in two blocks make at least four.
    EXPECT_GE(texts.count(QStringLiteral("-")), 4);
}

// One pass has a kind for which there is no memo, the other a date with the wrong separator. Both
// errors arise while the sheet is being built and must end in a single box with nothing printed.
TEST_F(GuideSheet, AKindWithoutAMemoAndABadAppointmentFailWithThePrintError) {
    for (const auto& [kind, date] : {std::pair{5, "2016/6/14"}, std::pair{0, "2016-6-14"}}) {
        db.execute(QStringLiteral("DELETE FROM T_取扱物件"));
        addProperty(1, kind, 0);
        guideDate = QString::fromLatin1(date);
        boxes.clear();
        // Only the print handler sets this, so a value that stays 0 shows that no document was
        // handed over.
        pages = 0;
        print();
        EXPECT_EQ(pages, 0);
        ASSERT_EQ(boxes.size(), 1);
        // The fixture records a box as its title and prompt joined by a bar.
        EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("印刷エラー|ドキュメントの印刷に失敗しました。"))) << boxes[0].toStdString();
    }
}
