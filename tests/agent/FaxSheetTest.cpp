// The FAX sheets on the shipped template workbook: one page per addressee, the header
// fields, one property per row from the data row down (rows copied, heights by the
// lines of a value), the rows the modes take, the variant sheet, and failures that
// reach the caller with no preview; the template lookup, and a binary .xls template.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <zip.h>

#include "agent/cFAX.h"
#include "agent/fax/FaxPatterns.h"
#include "core/log/cLogger2.h"
#include "core/config/ConfigSetting.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/print/PageDocument.h"
#include "platform/print/PrintPreview.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "property/search/cSQLUtilities.h"
#include "support/WindowManagerRun.h"
#include "support/TempAppFolder.h"
#include "ui/grid/FlexGrid.h"
#include "platform/os/AppEnv.h"
#include "support/BinaryWorkbooks.h"

namespace {

using PD = PageDocument;

// Finds the report windows by object name among all top-level widgets and skips hidden ones. The
// windows stay open after CreateXlsReport returns, so a test that makes a second report has to
// delete them first.
QList<QWidget*> previews() {
    QList<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"XlsReportPreview" && !w->isHidden())
            out << w;
    return out;
}

// The member of a zip archive with a text replaced (a template with a field taken out).
void replaceInMember(const QString& path, const char* member, const QString& from, const QString& to) {
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), 0, &error);
    ASSERT_NE(z, nullptr);
    const zip_int64_t index = zip_name_locate(z, member, 0);
    // zip_name_locate gives -1 for a member that is not there.
    ASSERT_GE(index, 0);
    zip_stat_t st;
    zip_stat_index(z, zip_uint64_t(index), 0, &st);
    // st.size is the uncompressed size, which is what zip_fread delivers.
    QByteArray data(qsizetype(st.size), Qt::Uninitialized);
    zip_file_t* f = zip_fopen_index(z, zip_uint64_t(index), 0);
    zip_fread(f, data.data(), st.size);
    zip_fclose(f);
    // libzip does not copy the buffer and reads it only when zip_close writes the archive, so the
    // bytes have to outlive the calls in between.
    static QByteArray replaced;
    replaced = QString::fromUtf8(data).replace(from, to).toUtf8();
    zip_source_t* src = zip_source_buffer(z, replaced.constData(), zip_uint64_t(replaced.size()), 0);
    ASSERT_EQ(zip_file_replace(z, zip_uint64_t(index), src, 0), 0);
    // The change reaches the file only here; until then the archive on disk is as it was.
    ASSERT_EQ(zip_close(z), 0);
}

// A test fills the property grid, hands it to a cFAX with setUpFax and calls CreateXlsReport,
// which fills the template and opens a preview. The result is read from the preview's
// PageDocument: shown() fetches it, and tops() and count() look through its text operations.
// Positions are compared with each other, not with fixed places on the page, so they depend on row
// heights alone.
class FaxSheet : public ::testing::Test {
protected:
    void SetUp() override {
        // The sheet prints the current date, so it is fixed for the tests that look for 2016/6/14.
        Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(9, 0)));
        QDir().mkpath(folder.path(QStringLiteral("system")));
        QDir().mkpath(folder.path(QStringLiteral("Temp")));
        // The tests work on copies, since one of them rewrites the template.
        for (const char* name : {"Fax_Template.xlsx", "FaxTemplate_Owner.xlsx"})
            ASSERT_TRUE(QFile::copy(AppEnv::sharePath(QStringLiteral("Temp/")) + QLatin1String(name),
                                    folder.path(QStringLiteral("Temp\\") + QLatin1String(name))));
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        savedStation = ConfigSetting.StationNm;
        ConfigSetting.StationNm = QStringLiteral("最寄駅");
        // There is no 104 and no 999, so a row naming either finds no property. The name of 102
        // has two line breaks, to make a row three lines high.
        const struct {
            int no;
            const char* name;
        } rows[] = {{101, "コーポ青葉"}, {102, "メゾン\r\n緑町\r\n三番館"}, {103, "ハイツ桜"}, {105, "荘"}};
        for (const auto& r : rows)
            db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号,物件コード,物件名,種別,物件分類,賃料,住所1) "
                                      "VALUES (?,?,?,0,0,50000,'青葉区')"),
                       {r.no, QStringLiteral("C-%1").arg(r.no), QString::fromUtf8(r.name)});
    }
    void TearDown() override {
        // A preview left open would be counted by the next test's shown().
        for (QWidget* w : previews())
            delete w;
        ConfigSetting.StationNm = savedStation;
        mShellKt::CloseObjects(db);
        Clock::setFixed({});
    }

    // The property list: 選択, 物件番号, 物件分類 per row.
    void fillGrid(const QList<std::pair<QString, QString>>& rows) {
        grid.setCols(4);
        // Row 0 holds the headings, so the data starts at row 1, one ahead of the list index.
        grid.setRows(int(rows.size()) + 1);
        grid.setColKey(1, QStringLiteral("選択"));
        grid.setColKey(2, QStringLiteral("物件番号"));
        grid.setColKey(3, QStringLiteral("物件分類"));
        for (int r = 1; r <= rows.size(); ++r) {
            grid.setTextMatrix(r, 1, rows[r - 1].first);
            grid.setTextMatrix(r, 2, rows[r - 1].second);
            grid.setTextMatrix(r, 3, QStringLiteral("通常"));
        }
    }
    // Sets every input of the report, so the same cFAX can be set up again after a failed run. The
    // mode goes into both OperationMode and SelectMode; a test that needs something else changes
    // the field afterwards.
    void setUpFax(cFAX& f, int mode, const QString& sheet) {
        f.SourceDatabase = &db;
        f.SourceFlexGrid = &grid;
        // The names end in .xls although SetUp copied .xlsx files; FindTemplate is relied on to
        // find those.
        f.FileName = cFAX::FindTemplate(mode == 3 ? QStringLiteral("FaxTemplate_Owner.xls") : QStringLiteral("Fax_Template.xls"));
        f.ViewCaption = QStringLiteral("業者マスタ");
        f.ViewLeft = 20;
        f.ViewTop = 30;
        f.ViewWidth = 900;
        f.ViewHeight = 600;
        f.OperationMode = mode;
        f.SelectMode = mode;
        f.SheetName = sheet;
        f.FromAddress = QStringLiteral("青葉区一番町1-1");
        f.FromTel = QStringLiteral("022-111-1111");
        f.FromFax = QStringLiteral("022-111-2222");
        f.FromName = QStringLiteral("青葉不動産");
        f.ToAddress = QStringLiteral("山田不動産　御中");
        f.ToTel = QStringLiteral("022-333-3333");
        f.ToFax = QStringLiteral("022-333-4444");
        f.Requirement = QStringLiteral("物件確認のお願い");
        f.SQLString = cSQLUtilities().GetQueryCollection(QStringLiteral("lst0"));
        f.Edition_Symbol = QStringLiteral("C");
        f.LineFeedCode = QStringLiteral("\r\n");
    }
    // The one preview's document.
    const PageDocument* shown() {
        const QList<QWidget*> open = previews();
        EXPECT_EQ(open.size(), 1);
        // The function returns a value, so it cannot use a fatal assertion. It returns null and
        // leaves the ASSERT_NE to the caller.
        if (open.size() != 1)
            return nullptr;
        EXPECT_EQ(open[0]->windowTitle(), QStringLiteral("業者マスタＦＡＸ"));
        // the window place handed over: the frame's corner and the inside's size
        EXPECT_EQ(QRect(open[0]->pos(), open[0]->size()), QRect(20, 30, 900, 600));
        // Read what is needed from the document before deleting the preview it comes from.
        return open[0]->findChild<PrintPreview*>()->document();
    }
    // The tops of the texts of a page, by text (the first of each).
    static QMap<QString, double> tops(const PageDocument& doc, int page) {
        QMap<QString, double> out;
        // A text printed more than once keeps the place of its first operation, as for コーポ青葉 on a
        // page that lists it twice.
        for (const PD::Op& op : doc.pageOps(page))
            if (op.kind == PD::Op::Text && !out.contains(op.text))
                out.insert(op.text, op.rect.top());
        return out;
    }
    static int count(const PageDocument& doc, int page, const QString& text) {
        int n = 0;
        // The whole text has to match: 青葉区 does not count the sender's address 青葉区一番町1-1.
        for (const PD::Op& op : doc.pageOps(page))
            n += op.kind == PD::Op::Text && op.text == text ? 1 : 0;
        return n;
    }

    TempAppFolder folder;
    ldb::Database db;
    FlexGrid grid{QStringLiteral("VSFlexGrid2")};
    QString savedStation;
};

} // namespace

TEST_F(FaxSheet, ListingAgentSheetOnePageRowsCopiedDown) {
    // Row 5 does not parse and 999 is not found: their places stay empty; 104 is not marked.
    fillGrid({{u"True"_qs, u"101"_qs}, {u"-1"_qs, u"102"_qs}, {u"True"_qs, u"103"_qs}, {u"0"_qs, u"104"_qs},
              {u"True"_qs, u"1 0 5"_qs}, {u"True"_qs, u"999"_qs}, {u"True"_qs, u"105"_qs}});
    // Both "True" and "-1" mark a row, "0" does not. The unmarked 104 takes no place on the sheet
    // at all, unlike the marked rows that give no property.
    cFAX f;
    setUpFax(f, 0, QStringLiteral("元付業者向け"));
    f.CreateXlsReport();
    const PageDocument* doc = shown();
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->pageCount(), 1);
    const QMap<QString, double> y = tops(*doc, 0);
    for (const QString& header : {u"2016/6/14"_qs, u"最寄駅"_qs, u"物件番号"_qs, u"山田不動産　御中"_qs, u"物件確認のお願い"_qs,
                                  u"022-333-4444"_qs, u"022-111-2222"_qs, u"青葉区一番町1-1"_qs})
        EXPECT_TRUE(y.contains(header)) << header.toStdString();
    EXPECT_EQ(count(*doc, 0, u"青葉不動産"_qs), 2);  // 会社名 and 発信元
    // The template's fields begin with two asterisks, so a text that still does is a field nobody
    // filled.
    for (const QString& marker : y.keys())
        EXPECT_FALSE(marker.startsWith(u"**")) << marker.toStdString();
    // Base height 18 pt; the value with two line breaks makes its row three of them;
    // the rows of 1 0 5 and 999 stay as the template has them (13.5 pt).
    const double base = 18 * 20;
    // Indexing a const QMap with a missing key gives 0, so without this check the sums below could
    // be measured from a place that does not exist.
    ASSERT_TRUE(y.contains(u"コーポ青葉"_qs));
    // Heights are in twentieths of a point, so the base is 360. 102 starts 360 below 101 and is
    // 1080 high, which puts 103 at 1440, four bases down. 105 follows 103 by 360 plus two
    // untouched rows of 270, 900 in all. The CR LF of the stored name is a single line feed on the
    // page.
    EXPECT_DOUBLE_EQ(y[u"メゾン\n緑町\n三番館"_qs], y[u"コーポ青葉"_qs] + base);
    EXPECT_DOUBLE_EQ(y[u"ハイツ桜"_qs], y[u"コーポ青葉"_qs] + 4 * base);
    EXPECT_DOUBLE_EQ(y[u"荘"_qs], y[u"ハイツ桜"_qs] + base + 2 * 13.5 * 20);
    // One for each property printed: 101, 102, 103 and 105.
    EXPECT_EQ(count(*doc, 0, u"青葉区"_qs), 4);
}

// Under a window manager the preview's frame takes the place of the window it was
// opened from (its frame's corner), its inside the size.
TEST_F(FaxSheet, UnderAWindowManagerThePreviewsFrameStandsAtThePlaceHandedOver) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    fillGrid({{u"True"_qs, u"101"_qs}});
    cFAX f;
    setUpFax(f, 0, QStringLiteral("元付業者向け"));
    f.CreateXlsReport();
    // shown() is not used here because it compares the place at once, and the window manager may
    // not have added its frame yet.
    const QList<QWidget*> open = previews();
    ASSERT_EQ(open.size(), 1);
    // Until the frame is there, frameGeometry() is the same as the inside and the check below
    // would say nothing about the frame.
    ASSERT_TRUE(WindowManagerRun::waitUntilFramed(open[0]));
    // The place is that of the outer corner, while size() below leaves the frame out.
    EXPECT_EQ(open[0]->frameGeometry().topLeft(), QPoint(20, 30));
    EXPECT_EQ(open[0]->size(), QSize(900, 600));
}

TEST_F(FaxSheet, TenantAgentsOnePagePerNameAndEmptyAddressees) {
    fillGrid({{u"True"_qs, u"101"_qs}, {u"True"_qs, u"103"_qs}});
    cFAX f;
    setUpFax(f, 1, QStringLiteral("客付業者向け"));
    // Two addressees in a row share the name B社, so three entries make two pages, and the header
    // of the second page comes from the first B社.
    f.SetRecipients({{u"A社"_qs, u"01"_qs, u"91"_qs}, {u"B社"_qs, u"02"_qs, u"92"_qs}, {u"B社"_qs, u"03"_qs, u"93"_qs}});
    f.CreateXlsReport();
    const PageDocument* doc = shown();
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->pageCount(), 2);
    EXPECT_EQ(count(*doc, 0, u"A社"_qs), 1);
    EXPECT_EQ(count(*doc, 1, u"B社"_qs), 1);
    EXPECT_EQ(count(*doc, 1, u"92"_qs), 1);
    EXPECT_EQ(count(*doc, 1, u"93"_qs), 0);  // the second B continues the page
    EXPECT_EQ(count(*doc, 0, u"コーポ青葉"_qs), 1);
    // The property list is written once for each addressee, so the shared page has it twice.
    EXPECT_EQ(count(*doc, 1, u"コーポ青葉"_qs), 2);
    const QMap<QString, double> y = tops(*doc, 1);
    // -1 stays if no second copy is found and then fails the comparison. The copy lies 990 below
    // the first: two filled rows of 360 and one template row of 270.
    double second = -1;
    for (const PD::Op& op : doc->pageOps(1))
        if (op.kind == PD::Op::Text && op.text == u"コーポ青葉" && op.rect.top() > y[u"コーポ青葉"_qs])
            second = op.rect.top();
    EXPECT_DOUBLE_EQ(second, y[u"コーポ青葉"_qs] + 2 * 18 * 20 + 13.5 * 20);  // after one empty row
    // shown() expects exactly one preview, so the first report's has to go before the next one is
    // made.
    for (QWidget* w : previews())
        delete w;

    // No addressee marked: one page whose addressee fields are empty.
    cFAX none;
    // SetRecipients is not called. setUpFax does give a ToAddress, but in this mode it must not
    // appear in place of the missing addressees.
    setUpFax(none, 1, QStringLiteral("客付業者向け"));
    none.CreateXlsReport();
    const PageDocument* one = shown();
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->pageCount(), 1);
    EXPECT_FALSE(tops(*one, 0).contains(u"**送付先"_qs));
    EXPECT_FALSE(tops(*one, 0).contains(u"山田不動産　御中"_qs));
}

TEST_F(FaxSheet, CustomerSheetTakesSentRowsWithoutGapsAndTheVariantSheet) {
    grid.setCols(3);
    grid.setRows(5);
    grid.setColKey(1, QStringLiteral("送信"));
    grid.setColKey(2, QStringLiteral("No"));
    // Both 送信 and 再送 select a row; the empty mark leaves 102 out. 999 is marked but has no
    // property.
    const QStringList marks = {u"送信"_qs, QString(), u"再送"_qs, u"再送"_qs}, numbers = {u"101"_qs, u"102"_qs, u"999"_qs, u"103"_qs};
    for (int r = 1; r <= 4; ++r) {
        grid.setTextMatrix(r, 1, marks[r - 1]);
        grid.setTextMatrix(r, 2, numbers[r - 1]);
    }
    cFAX f;
    setUpFax(f, 2, QStringLiteral("顧客マッチング通常"));
    f.ToAddress = QStringLiteral("山田様");
    // This setting makes the report take the variant sheet in place of the one named above.
    f.WalkMode = 1;
    f.CreateXlsReport();
    const PageDocument* doc = shown();
    ASSERT_NE(doc, nullptr);
    const QMap<QString, double> y = tops(*doc, 0);
    EXPECT_FALSE(y.contains(u"メゾン\n緑町\n三番館"_qs));
    // 103 stands directly under 101, 360 lower. The 999 between them leaves no gap here, whereas
    // the listing agents' sheet keeps its row empty.
    EXPECT_DOUBLE_EQ(y[u"ハイツ桜"_qs], y[u"コーポ青葉"_qs] + 18 * 20);
    EXPECT_FALSE(y.contains(u"徒歩"_qs));  // the variant has no walk column
    // Shows that the variant was really filled, so the missing 徒歩 above is not just an empty page.
    EXPECT_TRUE(y.contains(u"管理費"_qs));
}

TEST_F(FaxSheet, FailuresReachTheCallerWithoutAPreviewAndAMissingFieldStaysAsTemplated) {
    fillGrid({{u"True"_qs, u"101"_qs}});
    cFAX f;
    // The template exists but has no sheet of this name.
    setUpFax(f, 0, QStringLiteral("ない用紙"));
    EXPECT_THROW(f.CreateXlsReport(), AppError);
    setUpFax(f, 0, QStringLiteral("元付業者向け"));
    // Template and sheet are good this time, so the failure comes from the query.
    f.SQLString = QStringLiteral("SELECT * FROM ないテーブル");
    EXPECT_THROW(f.CreateXlsReport(), std::exception);
    // Checked after both failures: neither may leave a window behind.
    EXPECT_TRUE(previews().isEmpty());

    // A sheet without the subject field: the rest is written, the cell keeps its text.
    replaceInMember(folder.path(QStringLiteral("Temp\\Fax_Template.xlsx")), "xl/worksheets/sheet1.xml", u"**要件"_qs,
                    u"（件名）"_qs);
    // The same object is used after two failed runs, so it must carry nothing over from them. The
    // changed template is read anew.
    setUpFax(f, 0, QStringLiteral("元付業者向け"));
    f.CreateXlsReport();
    const PageDocument* doc = shown();
    ASSERT_NE(doc, nullptr);
    // The replaced text is an ordinary cell now. It stays as it is, the subject is printed
    // nowhere, and the property row is still filled.
    EXPECT_TRUE(tops(*doc, 0).contains(u"（件名）"_qs));
    EXPECT_FALSE(tops(*doc, 0).contains(u"物件確認のお願い"_qs));
    EXPECT_TRUE(tops(*doc, 0).contains(u"コーポ青葉"_qs));
}

TEST_F(FaxSheet, TemplateLookup) {
    QFile old(folder.path(QStringLiteral("Temp\\Old.xls")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Eight bytes and 504 zeros make a file of 512 bytes that exists but cannot be read as a
    // workbook.
    old.write(QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(504, '\0'));
    old.close();
    // Both has a readable .xlsx beside an unreadable .xls, and Own below has two readable files.
    // Together they show that the .xls goes first and the .xlsx is used only when the .xls fails.
    ASSERT_TRUE(QFile::copy(folder.path(QStringLiteral("Temp\\Fax_Template.xlsx")), folder.path(QStringLiteral("Temp\\Both.xlsx"))));
    ASSERT_TRUE(QFile::copy(old.fileName(), folder.path(QStringLiteral("Temp\\Both.xls"))));
    // An office's own binary workbook.
    ASSERT_TRUE(QFile::copy(binaryWorkbook("Fax_Template.xls"),
                            folder.path(QStringLiteral("Temp\\Own.xls"))));
    ASSERT_TRUE(QFile::copy(folder.path(QStringLiteral("Temp\\Fax_Template.xlsx")), folder.path(QStringLiteral("Temp\\Own.xlsx"))));
    QFile empty(folder.path(QStringLiteral("Temp\\Empty.xls")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    const QString temp = AppFolder() + QStringLiteral("Temp\\");
    struct Case {
        QString name, found;
        // Whether a warning is expected. A name that is merely absent or refused gives none; only
        // a file that is there but does not read is reported.
        bool logged;
    } cases[] = {
        {u"Fax_Template.xls"_qs, temp + u"Fax_Template.xlsx"_qs, false},  // the configured .xls name finds the .xlsx
        {u"Fax_Template.xlsx"_qs, temp + u"Fax_Template.xlsx"_qs, false},
        {u"Own.xls"_qs, temp + u"Own.xls"_qs, false},                     // a binary workbook that reads is used
        {u"Old.xls"_qs, QString(), true},                                 // one that does not counts as missing
        {u"Empty.xls"_qs, QString(), true},
        {u"Both.xls"_qs, temp + u"Both.xlsx"_qs, true},
        {u"None.xls"_qs, QString(), false},
        {u"../Temp/Fax_Template.xlsx"_qs, QString(), false},               // not a plain name inside Temp
        {u"sub\\Fax_Template.xlsx"_qs, QString(), false},
        {QString(), QString(), false},
    };
    for (const Case& c : cases) {
        // Declared before the log handler that refers to it, so it is destroyed after the handler.
        QStringList warned;
        cLogger2::Held held([&warned](int lv, const QString& msg, int, const QString&, const QString&) {
            if (lv == cLogger2::Warn)
                warned << msg;
        });
        EXPECT_EQ(cFAX::FindTemplate(c.name), c.found) << c.name.toStdString();
        if (!c.logged) {
            EXPECT_TRUE(warned.isEmpty()) << c.name.toStdString();
            continue;
        }
        ASSERT_EQ(warned.size(), 1) << c.name.toStdString();
        EXPECT_TRUE(warned[0].startsWith(u"cFAX.FindTemplate: the template workbook cannot be read, taken as missing: ブックを読み込めません（"_qs))
            << warned[0].toStdString();
        // The warning names the file that was asked for, so for Both.xls it is the .xls path even
        // though the .xlsx is returned.
        EXPECT_TRUE(warned[0].endsWith(u"）："_qs + FaxPatterns::PaperTemplatePath(c.name))) << warned[0].toStdString();
    }
}

// The office's own binary template gives the same filled sheet as the shipped one.
TEST_F(FaxSheet, ABinaryTemplateWorkbookGivesTheSameSheet) {
    fillGrid({{u"True"_qs, u"101"_qs}, {u"True"_qs, u"102"_qs}});
    // Makes the report from one template and turns every drawing operation of every page into a
    // line of text: page, kind, rectangle and text. Rounding the coordinates keeps tiny
    // differences between the two formats from counting.
    const auto sheetOps = [this](const QString& file) {
        QStringList out;
        cFAX f;
        setUpFax(f, 0, QStringLiteral("元付業者向け"));
        f.FileName = file;
        f.CreateXlsReport();
        const PageDocument* doc = shown();
        // The lambda returns a value, so it gives back an empty list here, and the check after
        // both runs catches that.
        if (doc == nullptr)
            return out;
        for (int p = 0; p < doc->pageCount(); ++p)
            for (const PD::Op& op : doc->pageOps(p))
                out << QStringLiteral("%1 %2 %3,%4 %5x%6 %7")
                           .arg(p)
                           .arg(int(op.kind))
                           .arg(qRound(op.rect.left()))
                           .arg(qRound(op.rect.top()))
                           .arg(qRound(op.rect.width()))
                           .arg(qRound(op.rect.height()))
                           .arg(op.text);
        // Removed before returning, since the second run's shown() expects a single preview.
        for (QWidget* w : previews())
            delete w;
        return out;
    };
    // No Office.xlsx is put beside it, so the lookup cannot fall back to the other format.
    ASSERT_TRUE(QFile::copy(binaryWorkbook("Fax_Template.xls"),
                            folder.path(QStringLiteral("Temp\\Office.xls"))));
    const QStringList fromXlsx = sheetOps(cFAX::FindTemplate(QStringLiteral("Fax_Template.xlsx")));
    const QStringList fromXls = sheetOps(cFAX::FindTemplate(QStringLiteral("Office.xls")));
    // Two empty lists would compare equal, so the comparison needs this first.
    ASSERT_FALSE(fromXls.isEmpty());
    EXPECT_EQ(fromXls, fromXlsx);
    // Two sheets left equally unfilled would be equal too, so a property, the addressee, the
    // subject and the date are looked for as well.
    for (const char16_t* text : {u"コーポ青葉", u"山田不動産　御中", u"物件確認のお願い", u"2016/6/14"})
        EXPECT_TRUE(fromXls.join(u'\n').contains(QString::fromUtf16(text))) << QString::fromUtf16(text).toStdString();
}
