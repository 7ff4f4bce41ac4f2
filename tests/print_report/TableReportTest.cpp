// The table-format list: page headers on every page, serial numbers across pages and
// after a font change, the extract list's company block and fixed rows, the key-table
// and all-classes filters, and the failure box of a missing column.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/config/ConfigSetting.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/SqlText.h"
#include "platform/dialogs/MessageService.h"
#include "platform/print/PrintJob.h"
#include "print/report/fEstRept.h"
#include "print_report/ReportFixture.h"

namespace {

using namespace ReportTest;
// SetUp puts this into ReportTitle, and the tests look for the same text on the printed pages, in
// the PDF text and in the display list.
const QString kTitle = QStringLiteral("物件一覧（居住用）");

bool havePoppler() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

// Returns pointers into the document's own operations, not copies, so use the result only while
// that document is alive and has not been rendered again.
std::vector<const PD::Op*> textOps(const PageDocument& doc, int page) {
    std::vector<const PD::Op*> out;
    for (const PD::Op& op : doc.pageOps(page))
        if (op.kind == PD::Op::Text)
            out.push_back(&op);
    return out;
}

// The texts that are whole numbers: the serial column (the other columns carry letters).
QList<int> serials(const PageDocument& doc) {
    // The anchors make the whole text count: "12" matches, while "A-1001", "51,001円" and a
    // telephone number with hyphens do not. A new column or test value made of digits alone would
    // be taken for a serial number.
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    QList<int> out;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const QString& t : pageTexts(doc, p))
            if (digits.match(t).hasMatch())
                out << t.toInt();
    return out;
}

// The expected serial list: oneTo(3) is 1, 2, 3 and oneTo(0) is empty. Comparing whole lists
// catches a gap, a repeat and a wrong order at once.
QList<int> oneTo(int n) {
    QList<int> out;
    for (int i = 1; i <= n; ++i)
        out << i;
    return out;
}

// Prints through a handler instead of a printer. The report window and its document end with each
// print, so the handler copies what the tests compare into the members below. The members hold the
// latest print only.
class TableReport : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        // The configuration is a global that outlives the test, so it is reset here and again in
        // TearDown. The "A-" prefix also keeps property numbers from looking like serial numbers
        // to serials().
        ConfigSetting = ConfigSettingType{};
        ConfigSetting.AddText = QStringLiteral("A-");
        // Assigned whole before each test, because some tests append to or shorten this global
        // list. The strings are the field, its caption, the width and the alignment; captions such
        // as "No" and "分類" differ from their field names.
        ListPrintItems = {{QStringLiteral("通し番号"), QStringLiteral("No"), QStringLiteral("10"), QStringLiteral("右寄せ")},
                          {QStringLiteral("物件番号"), QStringLiteral("物件番号"), QStringLiteral("25"), QStringLiteral("左寄せ")},
                          {QStringLiteral("物件名"), QStringLiteral("物件名"), QStringLiteral("60"), QStringLiteral("左寄せ")},
                          {QStringLiteral("賃料"), QStringLiteral("賃料"), QStringLiteral("30"), QStringLiteral("右寄せ")},
                          {QStringLiteral("物件分類"), QStringLiteral("分類"), QStringLiteral("20"), QStringLiteral("中央寄せ")}};
        ReportTitle = kTitle;
        ReportCompany = {};
        // Runs once per finished print. If the report ends before printing, nothing here is
        // touched and the members keep their earlier values. inspect comes last, so it may rely on
        // pages and allSerials being filled already.
        PrintJob::setHandler([this](const PageDocument& doc, QString*) {
            printed = doc.pageCount();
            pages.clear();
            for (int p = 0; p < doc.pageCount(); ++p)
                pages << pageTexts(doc, p);
            allSerials = serials(doc);
            if (!pdfPath.isEmpty())
                doc.savePdf(pdfPath);
            if (inspect)
                inspect(doc);
            return PrintJob::Result::Printed;
        });
    }
    void TearDown() override {
        ConfigSetting = ConfigSettingType{};
        ReportCompany = {};
        ReportFixture::TearDown();
    }

    // Numbers run from "from" to from + count - 1, and the rent is 50000 plus the number, so each
    // row has its own price: 1001 costs 51001. The class bunrui prints as 通常 for 0 and as 成約済 for
    // 2.
    void addProperties(const QString& table, int from, int count, int bunrui = 0) {
        for (int no = from; no < from + count; ++no)
            db.execute(QStringLiteral("INSERT INTO ") + table
                           + QStringLiteral(" (物件番号,物件名,種別,物件分類,賃料) VALUES (?,?,0,?,?)"),
                       {no, QStringLiteral("物件%1").arg(no), bunrui, 50000 + no});
    }

    // Prints the records of the query directly; the print handler keeps what it got.
    void print(const QString& sql, int type, const QString& table = {}, bool allClasses = false) {
        // The third argument of DataReport_Open is false here, so the report goes straight to the
        // print handler with no window to close. An empty table name means that no key filter
        // applies.
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
        fEstRept w;
        w.TableName = table;
        w.RecordCnt = static_cast<int>(rs.recordCount());
        w.DataReport_Open(db, rs, false, 20, type, QStringLiteral("C"), QString(), allClasses);
        rs.close();
    }

    // The name is the same on each call, so the old keys are deleted first and a second call in
    // one test replaces the first filter. The colons in the name require brackets in SQL, but the
    // plain name is returned for TableName. With no keys the table exists and is empty, which is
    // different from having no name.
    QString workTable(const QList<int>& keys) {
        const QString table = QStringLiteral("tmpdbwk_taro10:05:00");
        ldb::SchemaRegistry::instance().ensureTemp(db, QStringLiteral("tmpdbwk_"), table);
        db.execute(QStringLiteral("DELETE FROM ") + ldb::sqltext::bracketName(table));
        for (int k : keys)
            db.execute(QStringLiteral("INSERT INTO ") + ldb::sqltext::bracketName(table)
                           + QStringLiteral(" (物件ID,顧客ID,業者ID) VALUES (?,0,0)"),
                       {k});
        return table;
    }

    int printed = 0;
    QList<QStringList> pages;
    QList<int> allSerials;
    QString pdfPath;
    // Called while the document still exists, so positions, fonts and rectangles have to be read
    // here and copied out. The lambdas capture locals of their test by reference.
    std::function<void(const PageDocument&)> inspect;
};

} // namespace

TEST_F(TableReport, ThreePagesWithTheirHeadersAndSerialsAcrossPages) {
    addProperties(QStringLiteral("T_取扱物件"), 1001, 100);
    pdfPath = folder.path(QStringLiteral("Temp\\list.pdf"));
    QDir().mkpath(QFileInfo(pdfPath).path());
    print(QStringLiteral("SELECT * FROM T_取扱物件 ORDER BY 物件番号"), 0);
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    // An assertion, not an expectation, because the lines below index pages[0] and the PDF loop
    // asks for pages 1 to 3.
    ASSERT_EQ(printed, 3);
    EXPECT_EQ(allSerials, oneTo(100));
    for (const QStringList& texts : pages) {
        EXPECT_TRUE(texts.contains(kTitle));
        for (const ListPrintItem& item : ListPrintItems)
            EXPECT_TRUE(texts.contains(item.DisplayName)) << item.DisplayName.toStdString();
    }
    // Property 1001 after formatting: the AddText prefix before the number, the rent 50000 + 1001
    // with a thousands separator and 円, and class 0 as its word.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("A-1001")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("51,001円")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("通常")));

    // A copy beside the test program stays for looking at after the run. The old one is removed
    // first because QFile::copy does not overwrite an existing file.
    const QString kept = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("table_report.pdf"));
    QFile::remove(kept);
    QFile::copy(pdfPath, kept);
    ASSERT_TRUE(havePoppler()) << "poppler-utils missing (scripts/setup installs it)";
    QList<int> fromPdf;
    // pdftotext counts pages from 1, and equal -f and -l values limit the output to one page, so a
    // header missing from a single page is noticed. The final "-" sends the text to standard
    // output.
    for (int p = 1; p <= 3; ++p) {
        const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(p),
                                                               QStringLiteral("-l"), QString::number(p), pdfPath, QStringLiteral("-")});
        EXPECT_TRUE(text.contains(kTitle)) << "page " << p << "\n" << text.toStdString();
        for (const ListPrintItem& item : ListPrintItems)
            EXPECT_TRUE(text.contains(item.DisplayName)) << "page " << p << " " << item.DisplayName.toStdString();
        for (const QString& line : text.split(u'\n')) {
            // A row such as "1 A-1001 物件1001" gives the number 1 and then a word with the prefix,
            // so 1 is kept. Lines that merely begin with a number fail the second test. On a blank
            // line value(0) is an empty string and toInt reports failure.
            const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
            bool ok = false;
            const int n = words.value(0).toInt(&ok);
            if (ok && words.value(1).startsWith(QStringLiteral("A-")))
                fromPdf << n;
        }
    }
    EXPECT_EQ(fromPdf, oneTo(100));

    // The double rule 1.25 and 1.5 mm above the title (its top at 17.5 mm, from 17.5 mm).
    const QString png = folder.path(QStringLiteral("Temp\\page1"));
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-gray"), QStringLiteral("-r"), QStringLiteral("300"),
                                     QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                     QStringLiteral("-singlefile"), pdfPath, png});
    const QImage page(png + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    // Millimetres to the nearest pixel at the 300 dpi asked of pdftoppm: 22 mm is 259.84 and
    // becomes 260. The scan below covers rows 165 to 204 of that one column and ends above the
    // title's top at 17.5 mm.
    const auto px = [](double mm) { return int(mm / 25.4 * 300 + 0.5); };
    QList<int> dark;
    for (int y = px(14); y <= px(17.3); ++y)
        if (qGray(page.pixel(px(22), y)) < 245)
            dark << y;
    ASSERT_FALSE(dark.isEmpty());
    // The tolerance is 1.5 pixels. The rules lie at about 188.98 and 191.93, so the first accepts
    // rows 188 to 190 and the second 191 to 193. No single dark row can satisfy both.
    const auto near = [&](double mm) {
        for (int y : dark)
            if (std::abs(y - mm / 25.4 * 300) <= 1.5)
                return true;
        return false;
    };
    EXPECT_TRUE(near(16.0)) << dark.size();
    EXPECT_TRUE(near(16.25));
    // Limits the total thickness, so that a solid band over both positions does not pass as two
    // thin rules.
    EXPECT_LE(dark.size(), 6);
}

TEST_F(TableReport, AFontToolRendersAgainNumberingFromOne) {
    addProperties(QStringLiteral("T_取扱物件"), 1001, 80);
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM T_取扱物件 ORDER BY 物件番号"),
                                         ldb::RecordsetKind::Snapshot);
    fEstRept w;
    w.RecordCnt = 80;
    QList<int> before, after;
    int pagesBefore = 0, pagesAfter = 0;
    double captionSize = 0;
    QTimer poll;
    poll.setInterval(10);
    // DataReport_Open with preview does not return until the window closes, so the timer does the
    // work from inside the modal loop. Ticks before the window is active and visible do nothing.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget() != &w || !w.isVisible())
            return;
        // Stopped before the actions are triggered, so that no further tick can run this block a
        // second time.
        poll.stop();
        before = serials(w.document());
        pagesBefore = w.document().pageCount();
        // The document is read straight after trigger(), so the action has to render again before
        // it returns. Serials that continued from the first rendering would start at 81 instead of
        // 1.
        w.findChild<QAction*>(QStringLiteral("ID_FONT1"))->trigger();
        after = serials(w.document());
        pagesAfter = w.document().pageCount();
        for (const PD::Op* op : textOps(w.document(), 0))
            if (op->text == u"物件名")
                captionSize = op->font.size;
        w.findChild<QAction*>(QStringLiteral("ID_CLOSE"))->trigger();
    });
    poll.start();
    w.DataReport_Open(db, rs, true, 20, 0, QStringLiteral("C"), QString(), false);
    rs.close();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(before, oneTo(80));
    EXPECT_EQ(after, oneTo(80));
    EXPECT_GT(pagesAfter, pagesBefore);
    EXPECT_EQ(captionSize, 12);
}

TEST_F(TableReport, ExtractListHasTheCompanyBlockAndFixedRowsOnEveryPage) {
    addProperties(QStringLiteral("T_取扱物件"), 1001, 70);
    ReportCompany = {QStringLiteral("株式会社テスト不動産"), QString(25, u'町'), QStringLiteral("03-1111-2222"),
                     QStringLiteral("03-1111-3333"), QStringLiteral("info@example.jp"), QStringLiteral("https://example.jp")};
    double titleRight = 0, companyLeft = 0, addressSize = 0;
    QList<double> rowHeights;
    inspect = [&](const PageDocument& doc) {
        for (const PD::Op* op : textOps(doc, 0)) {
            if (op->text == kTitle) {
                // A scratch document measures the title in the font it was drawn with, at size 20.
                // The title's left edge at 27.5 mm plus this width gives the point from which the
                // company block's distance is checked.
                PageDocument m;
                m.setFontName(op->font.name);
                m.setFontSize(20);
                titleRight = 27.5 * kMm + m.textWidth(kTitle);
            }
            if (op->text == ReportCompany.Company)
                companyLeft = op->rect.left();
            if (op->text == ReportCompany.Address)
                addressSize = op->font.size;
        }
        // Collects one height per record from its "A-" number and one per page from the caption
        // 物件名, which explains the expected count of 70 + printed. Names such as 物件1001 do not
        // equal the caption.
        for (int p = 0; p < doc.pageCount(); ++p)
            for (const PD::Op* op : textOps(doc, p))
                if (op->text.startsWith(QStringLiteral("A-")) || op->text == u"物件名")
                    rowHeights << op->rect.height() / kMm;
    };
    pdfPath = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("extract_list.pdf"));
    print(QStringLiteral("SELECT * FROM T_取扱物件 ORDER BY 物件番号"), 1);
    // Cleared so that the short prints further down do not overwrite the saved extract list.
    pdfPath.clear();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    ASSERT_GE(printed, 2);
    for (const QStringList& texts : pages) {
        EXPECT_TRUE(texts.contains(QStringLiteral("株式会社テスト不動産")));
        EXPECT_TRUE(texts.contains(QStringLiteral(" TEL : 03-1111-2222")));
        EXPECT_TRUE(texts.contains(QStringLiteral(" FAX : 03-1111-3333")));
        EXPECT_TRUE(texts.contains(QStringLiteral(" URL   : https://example.jp")));
        EXPECT_TRUE(texts.contains(QStringLiteral(" E-mail: info@example.jp")));
    }
    // Left of the company block: 15 mm after the title (plus the cell's padding).
    EXPECT_NEAR(companyLeft, titleRight + 15 * kMm + 0.5 * kMm, 0.6 * kMm);
    EXPECT_EQ(addressSize, 8);
    ASSERT_EQ(rowHeights.size(), 70 + printed);
    for (double h : rowHeights)
        EXPECT_NEAR(h, 6.5, 0.01);
    EXPECT_EQ(allSerials, oneTo(70));

    // The address size by its length, and the break of a long one.
    const std::pair<int, double> sizes[] = {{24, 9}, {25, 8}, {28, 8}, {29, 7}, {33, 7}, {34, 6}, {37, 6},
                                            {38, 5}, {42, 5}, {43, 4}, {100, 4}};
    // The lengths sit on both sides of each step, for example 28 and 29 or 42 and 43, so a limit
    // moved by one fails. Length 100 shows that the size stays at 4.
    for (const auto& [length, size] : sizes)
        EXPECT_EQ(fEstRept::CompanyAddressFontSize(QString(length, u'町')), size) << length;
    // This address has 100 characters and breaks after the 98th. One of exactly 98 gets no line
    // break.
    const QString address = QString(98, u'町') + QStringLiteral("1丁");
    EXPECT_EQ(fEstRept::CompanyAddressText(address), QString(98, u'町') + QStringLiteral("\n1丁"));
    EXPECT_EQ(fEstRept::CompanyAddressText(QString(98, u'町')), QString(98, u'町'));

    // In the display list: 24, 25 and 43 characters, and 100 on two lines of 98 and 2.
    QString drawn;
    // Matches by the beginning of the text, because a broken address contains a newline and no
    // longer equals ReportCompany.Address.
    inspect = [&](const PageDocument& doc) {
        for (const PD::Op* op : textOps(doc, 0))
            if (op->text.startsWith(QStringLiteral("町町")))
                drawn = op->text, addressSize = op->font.size;
    };
    const std::pair<QString, double> drawnSizes[] = {
        {QString(24, u'町'), 9}, {QString(25, u'町'), 8}, {QString(43, u'町'), 4}, {address, 4}};
    // The query selects just 1001 and 1002, as only the company block matters. The long address
    // must stay last in the list, since drawn keeps the final print's text for the checks after
    // the loop.
    for (const auto& [text, size] : drawnSizes) {
        ReportCompany.Address = text;
        print(QStringLiteral("SELECT * FROM T_取扱物件 WHERE 物件番号<1003"), 1);
        EXPECT_EQ(addressSize, size) << text.size();
    }
    EXPECT_EQ(drawn.split(u'\n').size(), 2);
    EXPECT_EQ(drawn.split(u'\n').value(0).size(), 98);
    EXPECT_EQ(drawn.split(u'\n').value(1), QStringLiteral("1丁"));
}

TEST_F(TableReport, WorkTableAndAllClassesFilters) {
    addProperties(QStringLiteral("T_取扱物件"), 1001, 4);
    addProperties(QStringLiteral("T_不要物件"), 2001, 1, 2);
    const QString sql = QStringLiteral("SELECT * FROM T_取扱物件 ORDER BY 物件番号");

    // Only the keys of the work table print; the skipped ones take no serial number.
    print(sql, 0, workTable({1001, 1003, 1004}));
    ASSERT_EQ(printed, 1);
    EXPECT_EQ(allSerials, oneTo(3));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("A-1003")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("A-1002")));

    // No name: every record.
    print(sql, 0);
    EXPECT_EQ(allSerials, oneTo(4));

    // Nothing passes: one page with the header alone.
    print(sql, 0, workTable({}));
    ASSERT_EQ(printed, 1);
    EXPECT_TRUE(allSerials.isEmpty());
    EXPECT_TRUE(pages[0].contains(kTitle));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("物件名")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("物件1001")));

    // All classes: each row is read again by its number, an unwanted property through
    // the second table; one deleted since the list was read is left out.
    ldb::Recordset numbers = db.openRecordset(
        QStringLiteral("SELECT 物件番号 FROM T_取扱物件 UNION ALL SELECT 物件番号 FROM T_不要物件 ORDER BY 物件番号"),
        ldb::RecordsetKind::Snapshot);
    // The snapshot was opened before this and still lists 1002. Its key is also in the work table,
    // so only the failed second read can leave it out. Number 1004 is dropped by the filter, which
    // leaves 1001, 1003 and 2001 with serials 1 to 3.
    db.execute(QStringLiteral("DELETE FROM T_取扱物件 WHERE 物件番号=1002"));
    fEstRept w;
    w.TableName = workTable({1001, 1002, 1003, 2001});
    w.RecordCnt = 5;
    w.DataReport_Open(db, numbers, false, 20, 0, QStringLiteral("C"), QString(), true);
    numbers.close();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(allSerials, oneTo(3));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("物件2001")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("成約済")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("物件1003")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("物件1002")));
}

TEST_F(TableReport, AMissingColumnEndsTheReportWithThePrintError) {
    addProperties(QStringLiteral("T_取扱物件"), 1001, 2);
    // The query returns no field of this name. The report must end with a single message box and
    // never reach the handler, so printed keeps its initial 0.
    ListPrintItems << ListPrintItem{QStringLiteral("無い項目"), QStringLiteral("無い"), QStringLiteral("10"), QString()};
    print(QStringLiteral("SELECT * FROM T_取扱物件"), 0);
    EXPECT_EQ(printed, 0);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("印刷エラー|ドキュメントの印刷に失敗しました。"))) << boxes[0].toStdString();
}

TEST_F(TableReport, ARowLetStartTooLowMovesToANewPageUnderItsHeader) {
    // The break is tested with the height of the row before: a short row, then one
    // far taller near the bottom starts on the page, and the document moves it whole.
    addProperties(QStringLiteral("T_取扱物件"), 1001, 60);
    ListPrintItems.removeFirst();
    double tallTop = 0, captionBottom = 0;
    int tallPage = -1;
    QStringList tallPageTexts;
    const QString tallName = QString(250, u'長');
    // Also runs for the first print, where no row has the long name yet, so tallPage stays -1. In
    // the second print it takes the caption's bottom edge from the same page as the tall row.
    inspect = [&](const PageDocument& doc) {
        for (int p = 0; p < doc.pageCount(); ++p)
            for (const PD::Op* op : textOps(doc, p)) {
                if (op->text == tallName) {
                    tallPage = p;
                    tallTop = op->rect.top();
                    tallPageTexts = pageTexts(doc, p);
                    for (const PD::Op* c : textOps(doc, p))
                        if (c->text == u"物件名")
                            captionBottom = c->rect.bottom();
                }
            }
    };
    // Find the last row of page 1, then make the row after it tall.
    print(QStringLiteral("SELECT * FROM T_取扱物件 ORDER BY 物件番号"), 0);
    const qsizetype onFirst = std::count_if(pages[0].begin(), pages[0].end(),
                                            [](const QString& t) { return t.startsWith(QStringLiteral("A-")); });
    ASSERT_GT(onFirst, 5);
    // The properties start at 1001, so this is the last number on page 1: with 40 rows there it is
    // 1040. Its short predecessor lets it start on page 1, where 250 characters no longer fit.
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 物件名=? WHERE 物件番号=?"), {tallName, 1001 + int(onFirst) - 1});
    print(QStringLiteral("SELECT * FROM T_取扱物件 ORDER BY 物件番号"), 0);
    // Pages count from 0 here, so 1 is the second page. This check and the 30 mm one below rule
    // out the initial zeros, with which the final comparison would pass without finding a row.
    ASSERT_EQ(tallPage, 1);
    EXPECT_TRUE(tallPageTexts.contains(kTitle));
    EXPECT_GT(captionBottom, 30 * kMm);
    EXPECT_NEAR(tallTop, captionBottom, 0.01);
}
