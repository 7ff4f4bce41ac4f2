// The rows of a list: pages and paging, restricted records, the cells of a row, the
// picture column, the search-script data rows and what a failure leaves behind.
#include <QDir>
#include <QFile>
#include <QImage>

#include "ClassicFixture.h"
#include "core/log/cLogger2.h"
#include "platform/os/AppEnv.h"
#include "platform/text/HtmlEscape.h"
#include "platform/vb/VbError.h"
#include "web/PageWriter.h"

namespace {

using namespace WebTest;

// The four data files of list x in the public data folder of the search script.
struct SearchFiles {
    QStringList heads;  // the heads line, split at "<>"
    QStringList rows;   // the row lines after the heads line, each without its final "<>"
    // The whole texts of _header.dat, _footer.dat and _common.dat, not split into lines or fields.
    QString head, footer, common;
    // Stands for _recode.dat alone; the other three files aren't looked for.
    bool written = false;
};

// Builds the state that a list run would have prepared, so that MakeTblHtml can be called on its
// own and its output read back from disk. A test adds properties, adjusts the page settings and
// Html::Run(), calls makeList, and then examines the HTML pages through page or the search-script
// files through searchFiles. Settings and run state are global and are read during the run, so
// they have to be set before makeList. Pages stay on disk between two runs of one test, which is
// why some loops delete them first.
class ListTableTest : public ClassicFixture {
protected:
    void SetUp() override {
        ClassicFixture::SetUp();
        QDir().mkpath(folder.path(QStringLiteral("Html/kaiin")));
        // The data folder takes the name of the program file without its extension:
        // tool\DaDivu.exe leads to tool/DaDivu/cdata, which is created next. With this setting
        // empty a list writes no data files.
        HpGeneralSetting.AddOptionCurrent = AppFolder() + QStringLiteral("tool\\DaDivu.exe");
        QDir().mkpath(folder.path(QStringLiteral("tool/DaDivu/cdata/kaiin")));
        Html::RunState& r = Html::Run();
        r.RunKind = 0;
        r.RunAudience = 0;
        r.MemberRun = false;
        // A base without extension or page number: the first page becomes x.html, the second
        // x_1.html.
        r.PagePathBase = AppFolder() + QStringLiteral("Html\\x");
        r.PageFileBase = QStringLiteral("x");
        r.ListFileBase = QStringLiteral("x");
        r.PageTitle = QStringLiteral("渋谷物件情報");
        r.ListGroup = 0;
        // These are the entries the tests run with: public residential, public business and member
        // residential. A test using another one, such as HpJigyo[1], has to set these values
        // itself.
        for (HpPageSetting* s : {&HpKyojyu[0], &HpJigyo[0], &HpKyojyu[1]}) {
            s->PageCut = 20;
            s->PageCutFlg = 1;
            s->DetailPos = 0;
            // 1 leaves the picture column out, so a row has its item cells and the detail cell
            // until a test sets 0.
            s->PicField = 1;
            s->IconHide = 1;
            s->TopLinkHide = 1;
            s->PicMake = 0;
            s->SeigenHyojiMoji = QStringLiteral("お問い合わせ");
            s->strSeigenExt = QStringLiteral(".gif");
        }
        items(QStringLiteral("住所1"), QStringLiteral("住所"));
    }

    HpPageSetting& kyojyu() { return HpKyojyu[0]; }
    void items(const QString& fields, const QString& captions) {
        // Every list gets the same single entry, so it doesn't matter which of them a run picks.
        // Mind the order: AppearItems takes the captions first, this method the fields.
        for (QList<Html::AppearItems>& list : Html::ListAppearItems())
            list = {Html::AppearItems{captions, fields}};
    }
    // Properties 1 to count, residential, public; the numbers in rough are rough-published.
    void properties(int count, const QList<int>& rough = {}, int kind = 0) {
        // Publication option 3 marks a property as rough-published, 0 as fully public. The address
        // repeats the number, so a row can be recognised in the page text.
        for (int n = 1; n <= count; ++n)
            addPublished(n, kind, rough.contains(n) ? 3 : 0, {{QStringLiteral("住所1"), QStringLiteral("住所") + QString::number(n)}});
    }
    void openList(const QString& sql = QStringLiteral("SELECT * FROM T_取扱物件 ORDER BY 物件番号")) {
        Html::Run().Row = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
    }
    // Opens the recordset anew for each run, because MakeTblHtml reads Row to its end and a second
    // run would find nothing. Properties have to be stored before the call.
    void makeList(const HpPageSetting& s, std::int16_t mode = 2) {
        openList();
        Html::Run().LiveTableSql = QStringLiteral("SELECT * FROM T_取扱物件");  // the list's query, as a list run leaves it
        Html::MakeTblHtml(s, mode);
    }
    QString page(int index) {
        return pageText(index == 0 ? QStringLiteral("Html/x.html") : QStringLiteral("Html/x_%1.html").arg(index));
    }
    bool pageExists(int index) {
        return QFileInfo::exists(folder.path(index == 0 ? QStringLiteral("Html/x.html") : QStringLiteral("Html/x_%1.html").arg(index)));
    }
    // The written rows of a page: their detail links, in order.
    static QStringList rowNumbers(const QString& text) {
        // Finds rows by their detail link: "syousai/0/7ssi.html" gives "7", and the folder number
        // before it is skipped. Restricted and contracted rows have no such link and are therefore
        // not counted.
        QStringList out;
        static const QRegularExpression link(QStringLiteral("syousai/\\d+/(\\d+)(?:ssi|dat)\\.html"));
        for (auto m = link.globalMatch(text); m.hasNext();)
            out << m.next().captured(1);
        return out;
    }
    static int notices(const QString& text) { return occurrences(text, QStringLiteral("件の非公開物件があります。お問い合わせください。")); }
    QString logText() {
        // A log that can't be opened gives empty text, so the check for a warning fails in the
        // usual way.
        QFile f(AppEnv::nativePath(AppFolder() + QStringLiteral("list.log")));
        return f.open(QIODevice::ReadOnly) ? TextCodec::fromCp932(f.readAll()) : QString();
    }
    void logToFile() {
        Logger().setOutputPath(AppFolder() + QStringLiteral("list.log"));
        Logger().setOutputLevel(cLogger2::Debug);
        Logger().setAllowOutput(true);
    }
    // memberOnly goes into 画像公開, while 公開 stays 1. With withFile false the database has the
    // picture but the disk doesn't, a state in which the column must leave it out.
    void picture(qint32 number, int kind, int order, int memberOnly = 0, bool withFile = true) {
        db.execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開, コメント) VALUES (?,?,?,1,?,?)"),
                   {number, kind, order, memberOnly, QStringLiteral("写真") + QString::number(order)});
        if (!withFile)
            return;
        // The file's place depends on a slot worked out from kind and order. Kind 1 with order 3
        // lands in slot 11, kind 2 with order 1 in slot 4, so the order can't be used as the
        // folder number.
        const int slot = ImageObject().PictureFolder(qint16(kind), order).toInt();
        touch(relative(ImageObject().SlotFilePath(number, slot, 0, PublishFlag::Yes, memberOnly)));
    }
    // The picture column of property number as the row writer makes it.
    QString pictureLinks(qint32 number, PageWriter* page = nullptr) {
        // The order matters: the property becomes the current row, then its images are read, and
        // the links are built from both. The settings are those of HpKyojyu[0], even when a test
        // switches to a member run.
        selectRow(number);
        Html::ReadBukkenImages(number);
        return Html::MakeRowPictureLinks(page, kyojyu());
    }

    SearchFiles searchFiles() {
        SearchFiles out;
        const auto text = [&](const char* ending) {
            return pageText(QStringLiteral("tool/DaDivu/cdata/x") + QLatin1String(ending));
        };
        out.written = QFileInfo::exists(folder.path(QStringLiteral("tool/DaDivu/cdata/x_recode.dat")));
        QStringList lines = text("_recode.dat").split(QStringLiteral("\r\n"));
        // The last line ends in a line end too, so split leaves an empty part behind it, which
        // would otherwise count as a row.
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        // The "<>" that closes a line is checked and cut off, because a later split would take it
        // for one more field: "a<>b<>" would give three parts instead of two.
        for (QString& line : lines) {
            EXPECT_TRUE(line.endsWith(u"<>")) << line.toStdString();
            line.chop(2);
        }
        if (!lines.isEmpty())
            out.heads = lines.takeFirst().split(QStringLiteral("<>"));
        out.rows = lines;
        out.head = text("_header.dat");
        out.footer = text("_footer.dat");
        out.common = text("_common.dat");
        return out;
    }
};

TEST_F(ListTableTest, PagesFollowTheRowCountAndPageCut) {
    // LastPage is counted from 0. With 20 rows a page, 40 records fill two pages exactly and give
    // 1, with no empty third page, and record 41 opens a third page and gives 2.
    const struct {
        int count;
        std::int16_t cutFlag;
        QList<int> perPage;
        std::int32_t lastPage;
    } cases[] = {
        {40, 1, {20, 20}, 1},
        {41, 1, {20, 20, 1}, 2},
        {25, 0, {25}, 1},  // one page whatever LastPage says
        {0, 1, {0}, 0},    // an empty list still has its page
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        // Records and pages of the case before have to go. A leftover x_2.html from the 41 records
        // would make the check for a surplus page fail in the next case.
        db.execute(QStringLiteral("DELETE FROM T_取扱物件"));
        for (int i = 0; i < 4; ++i)
            QFile::remove(folder.path(i == 0 ? QStringLiteral("Html/x.html") : QStringLiteral("Html/x_%1.html").arg(i)));
        properties(c.count);
        kyojyu().PageCutFlg = c.cutFlag;
        makeList(kyojyu());
        EXPECT_EQ(Html::Run().LastPage, c.lastPage);
        QStringList all;
        for (int i = 0; i < c.perPage.size(); ++i) {
            const QString text = page(i);
            EXPECT_EQ(rowNumbers(text).size(), c.perPage[i]) << "page " << i;
            // The closing tag and its line ends come last, so finding them shows that the page was
            // written to its end and not broken off after the rows.
            EXPECT_TRUE(text.endsWith(u"</html>\r\n\r\n")) << "page " << i;
            all << rowNumbers(text);
        }
        EXPECT_FALSE(pageExists(int(c.perPage.size())));
        EXPECT_EQ(all.size(), c.count);
        if (c.count > 0)
            EXPECT_EQ(all.front(), QStringLiteral("1"));
        // After the run the recordset is used up and the run state no longer holds a page.
        EXPECT_TRUE(Html::Run().Row.eof());
        EXPECT_TRUE(Html::Run().ListPage == nullptr);
    }
}

TEST_F(ListTableTest, HiddenListHasItsPagesWithoutRows) {
    properties(30);
    // Hiding the list drops the rows but not the paging: 30 records still give two pages, hence
    // LastPage 1.
    Html::Run().ListShown = false;
    makeList(kyojyu());
    EXPECT_EQ(Html::Run().LastPage, 1);
    EXPECT_TRUE(pageExists(0));
    EXPECT_TRUE(rowNumbers(page(0)).isEmpty());
}

TEST_F(ListTableTest, RestrictedRecordsByTheirSettings) {
    const QList<int> rough{3, 8, 12, 15, 21, 26, 27};
    const struct {
        const char* what;
        int count;
        std::int16_t seigenSet, hyojiSet;
        // Of 30 records 7 are rough, which leaves 23 rows. A notice at the front takes one place
        // of the first page: 19 rows, then 4. At the end it follows 20 and 3. Unannounced records
        // still use up places: 3, 8, 12 and 15 lie in the first 20, so that page shows 16 rows,
        // and the other ten records show 7.
        QList<int> perPage;     // written rows (normal and restricted) per page
        std::int32_t lastPage;
        // With 27 records exactly 20 rows remain. The notice then goes below the twentieth row as
        // an extra line and opens no second page, so LastPage is 0.
        int noticePage;         // -1 none
        bool noticeFirst;
        QList<int> roughOnes;
    } cases[] = {
        {"notice first", 30, 1, 0, {19, 4}, 1, 0, true, rough},
        {"notice last", 30, 1, 1, {20, 3}, 1, 1, false, rough},
        {"notice after a full last page", 27, 1, 1, {20}, 0, 0, false, {1, 3, 8, 12, 15, 21, 26}},
        {"restricted rows in place", 30, 1, 2, {20, 10}, 1, -1, false, rough},
        {"not announced, yet counted as page rows", 30, 0, 0, {16, 7}, 1, -1, false, rough},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db.execute(QStringLiteral("DELETE FROM T_取扱物件"));
        // The 27-record case has a single page, and a second page left by the case before would
        // fail its check. x.html needs no removal because each run writes it again.
        QFile::remove(folder.path(QStringLiteral("Html/x_1.html")));
        properties(c.count, c.roughOnes);
        kyojyu().SeigenSet = c.seigenSet;
        kyojyu().SeigenHyojiSet = c.hyojiSet;
        makeList(kyojyu());
        EXPECT_EQ(Html::Run().LastPage, c.lastPage);
        for (int i = 0; i < c.perPage.size(); ++i) {
            const QString text = page(i);
            // A restricted row and the notice carry the same picture, so the notices are
            // subtracted to leave the restricted rows.
            const int restrictedRows = occurrences(text, QStringLiteral("pic_bukken_closed.gif\">")) - notices(text);
            EXPECT_EQ(rowNumbers(text).size() + restrictedRows, c.perPage[i]) << "page " << i;
            EXPECT_EQ(notices(text), i == c.noticePage ? 1 : 0) << "page " << i;
            if (i == c.noticePage) {
                // The ">" in front pins the start of the number; without it 17 would pass for 7.
                EXPECT_TRUE(text.contains(u">7件の非公開物件があります。"));
                const qsizetype at = text.indexOf(u"件の非公開物件があります");
                // The detail links mark where the rows are: a notice at the front stands before
                // the first link, one at the end after the last.
                EXPECT_EQ(at < text.indexOf(u"syousai/"), c.noticeFirst);
                EXPECT_EQ(at > text.lastIndexOf(u"syousai/"), !c.noticeFirst);
            }
        }
        EXPECT_FALSE(pageExists(int(c.perPage.size())));
        if (c.hyojiSet == 2)
            EXPECT_EQ(occurrences(page(0) + page(1), QStringLiteral("pic_bukken_closed.gif\">")), 7);
    }
}

TEST_F(ListTableTest, MailPublishedRecordsCountOnlyWithMailToRough) {
    // Property 2 is mail-published (1), property 4 rough-published (3), the others public.
    for (int n = 1; n <= 5; ++n)
        addPublished(n, 0, n == 2 ? 1 : n == 4 ? 3 : 0);
    kyojyu().SeigenSet = 1;
    kyojyu().SeigenHyojiSet = 0;
    for (std::int16_t mailToRough : {0, 1}) {
        kyojyu().MailToRough = mailToRough;
        makeList(kyojyu());
        const QString text = page(0);
        // The notice counts property 4 in both passes and property 2 once MailToRough is 1, so it
        // goes from 1 to 2. Property 2 doesn't become a normal row in either pass.
        EXPECT_TRUE(text.contains(mailToRough ? u">2件の非公開物件" : u">1件の非公開物件")) << mailToRough;
        EXPECT_EQ(rowNumbers(text), (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("5")})) << mailToRough;
    }
}

TEST_F(ListTableTest, AreaListWritesConsecutiveRepeatsOnce) {
    properties(22);
    // Property 2 on three consecutive records, property 5 again at the end.
    openList(QStringLiteral("SELECT * FROM (SELECT *, 物件番号 AS k FROM T_取扱物件 UNION ALL SELECT *, 2 AS k FROM T_取扱物件 WHERE 物件番号=2 "
                            "UNION ALL SELECT *, 2 AS k FROM T_取扱物件 WHERE 物件番号=2 UNION ALL SELECT *, 99 AS k FROM T_取扱物件 WHERE 物件番号=5) "
                            "ORDER BY k"));
    // 22 properties plus two more records of property 2 and one more of property 5 make 25. The
    // run is pointless if the query doesn't deliver them, so the test stops here in that case.
    ASSERT_EQ(Html::Run().Row.recordCount(), 25);
    // Called directly with mode 1, because makeList would replace the recordset by the plain list
    // without repeats.
    Html::MakeTblHtml(kyojyu(), 1);
    const QStringList rows = rowNumbers(page(0)) + rowNumbers(page(1));
    EXPECT_EQ(rows.count(QStringLiteral("2")), 1);
    EXPECT_EQ(rows.count(QStringLiteral("5")), 2);  // not consecutive: written again
    EXPECT_EQ(rows.size(), 23);
    // The 23 rows left after dropping two repeats need a second page at 20 a page.
    EXPECT_EQ(Html::Run().LastPage, 1);
    // The head and footer count the list without the repeats: 25 records, 23 shown.
    EXPECT_TRUE(page(0).contains(u"物件数：<span class=\"yachin\">23</span>"));
}

TEST_F(ListTableTest, PageCutZeroFailsTheListAndIsLogged) {
    properties(3);
    kyojyu().PageCut = 0;
    logToFile();
    try {
        makeList(kyojyu());
        ADD_FAILURE() << "no error";
    } catch (const VbError& e) {
        // 11 is the Visual Basic error number for division by zero, which fits a page size of 0
        // while paging is switched on.
        EXPECT_EQ(e.number(), 11);
    }
    Logger().setAllowOutput(false);
    EXPECT_TRUE(logText().contains(QStringLiteral("【WARN】MakeTblHtml")));
    EXPECT_FALSE(pageExists(0));
}

TEST_F(ListTableTest, FailureOnAPageKeepsThatPageAsItWasAndThePagesBefore) {
    const QByteArray previous("previous second page\r\n");
    // An older second page is put in place first, so that the test can tell a page left alone from
    // one that was emptied or half replaced.
    touch(QStringLiteral("Html/x_1.html"), previous);
    properties(30);
    // A class no row can hold: reading it fails while the second page is written.
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 物件分類=99999 WHERE 物件番号=25"));
    logToFile();
    // Record 25 belongs to the second page, which holds records 21 to 30, so the first page is
    // complete by the time the error comes.
    EXPECT_THROW(makeList(kyojyu()), AppError);
    Logger().setAllowOutput(false);
    EXPECT_EQ(fileBytes(QStringLiteral("Html/x_1.html")), previous);
    EXPECT_EQ(rowNumbers(page(0)).size(), 20);
    EXPECT_TRUE(page(0).endsWith(u"</html>\r\n\r\n"));
    EXPECT_TRUE(Html::Run().ListPage == nullptr);
    EXPECT_TRUE(logText().contains(QStringLiteral("【WARN】MakeTblHtml")));
    // The folder must hold these two pages and nothing else, so a partly written file left under
    // another name would show up here. entryList sorts by name, which fixes the order compared.
    const QStringList leftovers = QDir(folder.path(QStringLiteral("Html"))).entryList(QDir::Files);
    EXPECT_EQ(leftovers, (QStringList{QStringLiteral("x.html"), QStringLiteral("x_1.html")}));
}

// ---- cells of a row ----

TEST_F(ListTableTest, DetailLinksByKindNumberAndArea) {
    const struct {
        const char* what;
        int kind;
        bool memberRun;
        // Decides where a member page links to: with member pictures the property has a detail
        // page of its own below kaiin, otherwise the link climbs to the public page through "../".
        // The suffix follows the kind, ssi for 0 and dat for 1.
        bool memberPicture;
        const char* link;
    } cases[] = {
        {"residential", 0, false, false, "<a href=\"syousai/2/12345ssi.html\" target=\"_blank\" title=\"物件番号：12345の詳細ページへ\">"},
        {"business", 1, false, false, "<a href=\"syousai/2/12345dat.html\""},
        {"member run, no member pictures", 0, true, false, "<a href=\"../syousai/2/12345ssi.html\""},
        {"member run, member pictures", 0, true, true, "<a href=\"syousai/2/12345ssi.html\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db.execute(QStringLiteral("DELETE FROM T_取扱物件"));
        db.execute(QStringLiteral("DELETE FROM 画像マスタ"));
        addPublished(12345, c.kind);
        if (c.memberPicture)
            addMemberPhoto(12345, true);
        Html::RunState& r = Html::Run();
        r.RunKind = std::int16_t(c.kind);
        r.MemberRun = c.memberRun;
        r.RunAudience = c.memberRun ? 1 : 0;
        // Member pages lie one folder deeper, in Html/kaiin, so paths to shared files need "../"
        // in front.
        r.MemberListPrefix = c.memberRun ? QStringLiteral("../") : QString();
        r.PagePathBase = AppFolder() + (c.memberRun ? QStringLiteral("Html\\kaiin\\x") : QStringLiteral("Html\\x"));
        HpKyojyu[0].DescriptionLinkTarget = HpKyojyu[1].DescriptionLinkTarget = HpJigyo[0].DescriptionLinkTarget = QStringLiteral("_blank");
        // RunPageSetting chooses the entry for the current run, so kind and audience have to be
        // set before this call.
        makeList(Html::RunPageSetting());
        const QString text = pageText(c.memberRun ? QStringLiteral("Html/kaiin/x.html") : QStringLiteral("Html/x.html"));
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.link))) << text.toStdString();
        // The icon comes from the public option folder even where the detail link itself stays
        // below kaiin.
        EXPECT_TRUE(text.contains(c.memberRun ? u"<img src=\"../option/descript.gif\"></a>" : u"<img src=\"option/descript.gif\"></a>"));
    }
}

TEST_F(ListTableTest, RowLayoutOfDetailPictureAndCommentColumns) {
    const QString nl = QStringLiteral("\r\n");
    addPublished(7, 0, 0, {{QStringLiteral("住所1"), QStringLiteral("東京都")}, {QStringLiteral("Webコメント"), QStringLiteral("駅前<b>新装</b>")}});
    // This comment consists of line ends and has to count as empty, unlike that of property 7,
    // which gets a table row of its own.
    addPublished(8, 0, 0, {{QStringLiteral("住所1"), QStringLiteral("大阪府")}, {QStringLiteral("Webコメント"), QStringLiteral("\r\n\r\n")}});
    kyojyu().DescriptionLinkTarget = QStringLiteral("_blank");
    const struct {
        std::int16_t detailPos, picField;
        // The full text of row 7 with its indents and line ends, so a change of layout alone fails
        // the test. The comment is written as markup, with its <b> kept, and a picture cell
        // without pictures holds "&nbsp;".
        QString row7;
    } cases[] = {
        {1, 0,
         QStringLiteral("        <tr>\r\n          <td class=\"odd\" rowspan=\"2\">\r\n            <a href=\"syousai/0/7ssi.html\" target=\"_blank\" "
                        "title=\"物件番号：7の詳細ページへ\"><img src=\"option/descript.gif\"></a>\r\n          </td>\r\n"
                        "          <td class=\"leftodd\">東京都</td>\r\n          <td class=\"odd\">\r\n&nbsp;\r\n          </td>\r\n"
                        "        </tr>\r\n        <tr>\r\n          <td colspan=\"3\" class=\"odd\">駅前<b>新装</b></td>\r\n        </tr>\r\n")},
        {0, 0,
         QStringLiteral("        <tr>\r\n          <td class=\"leftodd\">東京都</td>\r\n          <td class=\"odd\" rowspan=\"2\">\r\n"
                        "            <a href=\"syousai/0/7ssi.html\" target=\"_blank\" title=\"物件番号：7の詳細ページへ\"><img src=\"option/descript.gif\"></a>\r\n"
                        "          </td>\r\n          <td class=\"odd\" rowspan=\"2\">\r\n&nbsp;\r\n          </td>\r\n        </tr>\r\n"
                        "        <tr>\r\n          <td colspan=\"2\" class=\"odd\">駅前<b>新装</b></td>\r\n        </tr>\r\n")},
        {0, 1,
         QStringLiteral("        <tr>\r\n          <td class=\"leftodd\">東京都</td>\r\n          <td class=\"odd\" rowspan=\"2\">\r\n"
                        "            <a href=\"syousai/0/7ssi.html\" target=\"_blank\" title=\"物件番号：7の詳細ページへ\"><img src=\"option/descript.gif\"></a>\r\n"
                        "          </td>\r\n        </tr>\r\n"
                        "        <tr>\r\n          <td colspan=\"2\" class=\"odd\">駅前<b>新装</b></td>\r\n        </tr>\r\n")},
    };
    for (const auto& c : cases) {
        // Packs both settings into one number for the failure message: 10 means detail column
        // first with pictures shown.
        SCOPED_TRACE(c.detailPos * 10 + c.picField);
        kyojyu().DetailPos = c.detailPos;
        kyojyu().PicField = c.picField;
        makeList(kyojyu());
        const QString text = page(0);
        EXPECT_TRUE(text.contains(c.row7)) << text.toStdString();
        // A comment of line ends only: no comment row, no rowspan; the parity goes on.
        EXPECT_TRUE(text.contains(u"<td class=\"lefteven\">大阪府</td>"));
        // Row 7 accounts for every rowspan. With the detail column behind the items, detail and
        // picture cell both span two lines; in the other two cases the detail cell alone does.
        EXPECT_EQ(occurrences(text, QStringLiteral("rowspan")), c.detailPos == 0 && c.picField == 0 ? 2 : 1);
    }
}

TEST_F(ListTableTest, WalkModeSkipsTransportItemsAndNarrowsTheCommentRow) {
    ConfigSetting.WalkMode = 1;
    // 徒歩/バス and 距離 consist of transport fields and go as whole columns. 物件名/徒歩 loses one half and
    // stays as a column with 物件名.
    items(QStringLiteral("住所1,徒歩/バス,物件名/徒歩,距離"), QStringLiteral("住所,徒歩/バス,物件名/徒歩,距離"));
    addPublished(7, 0, 0, {{QStringLiteral("住所1"), QStringLiteral("東京都")}, {QStringLiteral("物件名"), QStringLiteral("メゾン")},
                           {QStringLiteral("Webコメント"), QStringLiteral("眺望良好")}});
    kyojyu().DetailPos = 1;
    makeList(kyojyu());
    const QString text = page(0);
    // The exact text matches the 物件名 cell alone: the address cell has class leftodd, and the
    // detail and comment cells have a span attribute before the class.
    EXPECT_EQ(occurrences(text, QStringLiteral("<td class=\"odd\">")), 1);
    EXPECT_TRUE(text.contains(u"<td class=\"odd\">メゾン</td>"));  // 物件名 alone, no <br />
    // Four items, two skipped: 4 + 2 columns, less 2 skipped, less the detail cell.
    EXPECT_TRUE(text.contains(u"<td colspan=\"3\" class=\"odd\">眺望良好</td>"));
}

TEST_F(ListTableTest, WalkModeHeadAndRowsLeaveOutTheSameItems) {
    const struct {
        const char* items;
        // A two-field item goes when neither half is left to show, so "/徒歩", "徒歩/" and "/" vanish
        // like バス/距離. In "賃料/徒歩" one half remains, which makes three columns.
        int columns;
    } cases[] = {{"物件名,/徒歩,賃料", 2}, {"物件名,徒歩/,賃料", 2}, {"物件名,/,賃料", 2}, {"物件名,バス/距離,賃料", 2}, {"物件名,賃料/徒歩,賃料", 3}};
    ConfigSetting.WalkMode = 1;
    addPublished(7, 0, 0, {{QStringLiteral("物件名"), QStringLiteral("メゾン")}, {QStringLiteral("賃料"), 50000}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.items);
        items(QString::fromUtf8(c.items), QString::fromUtf8(c.items));
        makeList(kyojyu());
        const QString text = page(0);
        // Takes the text from <tbody> to the first </tr>, which is the first data row. Counting
        // over the whole page would add cells from outside it.
        const QString row = text.section(QStringLiteral("<tbody>"), 1).section(QStringLiteral("</tr>"), 0, 0);
        // Head and body have to skip the same items, or the captions would stand over the wrong
        // cells.
        EXPECT_EQ(occurrences(text, QStringLiteral("<th>")), occurrences(row, QStringLiteral("<td")));
        EXPECT_EQ(occurrences(row, QStringLiteral("<td")), c.columns + 1)  // and the detail link
            << row.toStdString();
    }
}

TEST_F(ListTableTest, BadgesAndTheTemplateDesignsSuperscripts) {
    items(QStringLiteral("面積㎡"), QStringLiteral("面積"));
    // Class 1 shows the negotiation badge above the detail link, class 2 shows the contract badge
    // in place of the link. The extension of each picture comes from its own setting, .gif and
    // .png here.
    addPublished(1, 0, 0, {{QStringLiteral("物件分類"), 1}, {QStringLiteral("面積㎡"), 40}});
    addPublished(2, 0, 0, {{QStringLiteral("物件分類"), 2}, {QStringLiteral("面積㎡"), 30}});
    kyojyu().SyodanExt = QStringLiteral(".gif");
    kyojyu().ReachExt = QStringLiteral(".png");
    kyojyu().DescriptionLinkTarget = QStringLiteral("_blank");
    HpGeneralSetting.Design = 1;
    makeList(kyojyu());
    const QString text = page(0);
    EXPECT_TRUE(text.contains(u"            <img src=\"option/k_syodan.gif\" border=\"0\" alt=\"只今商談中の物件です。\" /><br><a href=\"syousai/0/1ssi.html\""));
    EXPECT_TRUE(text.contains(u"            <img src=\"option/k_reach.png\" border=\"0\" alt=\"御成約頂きました。\" />\r\n"));
    EXPECT_FALSE(text.contains(u"2ssi.html"));
    // In this design ㎡ is written as m with a raised 2, and the sup tag repeats the row's odd or
    // even class.
    EXPECT_TRUE(text.contains(u"<td class=\"odd\">40m<sup class=\"odd\">2</sup></td>"));
    EXPECT_TRUE(text.contains(u"<td class=\"even\">30m<sup class=\"even\">2</sup></td>"));
}

// ---- the picture column ----

TEST_F(ListTableTest, PictureColumnLinksShownPicturesInOrder) {
    HpGeneralSetting.MadoriExplanatory = QStringLiteral("間取");
    HpGeneralSetting.PhotoExplanatory = QStringLiteral("写真");
    addPublished(3);
    for (int order : {1, 2, 3, 4})
        picture(3, 1, order);
    // Kind 2 gets three records, but the second has no file and must be passed over without using
    // up one of the allowed photos.
    picture(3, 2, 1);
    picture(3, 2, 2, 0, false);  // no file
    picture(3, 2, 6);            // slot 13
    const struct {
        std::int16_t plans, photos;
        // With two plans and two photos the plans take slots 1 and 2. The photos take slot 4 and
        // then 13, since the record between them has no file. A limit of six plans yields the four
        // that exist, in the order 1, 2, 11, 12.
        QStringList slotList;
    } cases[] = {
        {2, 2, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("13")}},
        {6, 1, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("4")}},
        {0, 0, {}},
    };
    for (const auto& c : cases) {
        HpGeneralSetting.MadoriCount = c.plans;
        HpGeneralSetting.PicCount = c.photos;
        const QString links = pictureLinks(3);
        // Captures the folder number at the start of the link, which is the slot. Links that begin
        // with a name, such as kaiin/ or a/, don't match.
        static const QRegularExpression slot(QStringLiteral("<a href=\"(\\d+)/"));
        QStringList found;
        for (auto m = slot.globalMatch(links); m.hasNext();)
            found << m.next().captured(1);
        EXPECT_EQ(found, c.slotList) << c.plans << c.photos;
        if (c.slotList.isEmpty())
            EXPECT_EQ(links, QStringLiteral("&nbsp;"));
    }
    HpGeneralSetting.MadoriCount = 1;
    HpGeneralSetting.PicCount = 0;
    // The whole link: title comes from the picture's comment, the alt text from MadoriExplanatory.
    EXPECT_EQ(pictureLinks(3), QStringLiteral("<a href=\"1/") + ImageObject().ImageName(3, 1)
                                   + QStringLiteral("\" rel=\"lightbox\" title=\"写真1\" target=\"_blank\"><img src=\"option/madori.gif\" border=\"0\" "
                                                    "alt=\"間取\" /></a>"));
}

TEST_F(ListTableTest, PictureColumnKeyIconMovieAndForms) {
    addPublished(4);
    picture(4, 2, 1, 1);  // members only
    HpGeneralSetting.PicCount = 2;
    EXPECT_TRUE(pictureLinks(4).contains(u"<img src=\"option/key.gif\" border=\"0\" alt=\"会員のみ閲覧可能\" />"));
    // On a public page the members-only picture is still linked, but into the kaiin folder and
    // with a key as its icon.
    EXPECT_TRUE(pictureLinks(4).startsWith(u"<a href=\"kaiin/4/"));
    Html::Run().MemberRun = true;
    Html::Run().MemberListPrefix = QStringLiteral("../");
    // In a member run the key gives way to the normal icon, reached through "../".
    EXPECT_TRUE(pictureLinks(4).contains(u"<img src=\"../option/c.gif\""));
    Html::Run().MemberRun = false;
    // The prefix has to be cleared along with MemberRun, because the checks that follow expect
    // paths of a public page.
    Html::Run().MemberListPrefix.clear();

    // Only a movie: one movie link, no "&nbsp;".
    addPublished(5);
    db.execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (5, 5, 1, 1, 0)"));
    // The movie is a file named after the property, 5pa.mp4 behind the symbol text, in the folder
    // a. It needs its record in 画像マスタ as well, with kind 5.
    touch(QStringLiteral("Html/a/") + ImageObject().SymbolString() + QStringLiteral("5pa.mp4"));
    const QString movie = pictureLinks(5);
    EXPECT_TRUE(movie.startsWith(u"<a href=\"a/")) << movie.toStdString();
    EXPECT_TRUE(movie.endsWith(u"\" target=\"_blank\"><img src=\"option/movie.gif\" border=\"0\" alt=\"\" /></a>"));

    // Under negotiation: nothing. Search-script form: icons below cdata/, nothing written.
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 物件分類=1 WHERE 物件番号=4"));
    // Property 4 still has its picture; class 1 alone suppresses the column.
    EXPECT_EQ(pictureLinks(4), QStringLiteral("&nbsp;"));
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 物件分類=0 WHERE 物件番号=4"));
    kyojyu().SearchCgi = 1;
    Html::Run().SearchDataPrefix = QStringLiteral("cdata/");
    PageWriter sink(AppFolder() + QStringLiteral("Html\\sink.html"));
    // With SearchCgi set the links are returned but not written to the page passed in, so the sink
    // file stays empty.
    EXPECT_TRUE(pictureLinks(4, &sink).contains(u"<img src=\"cdata/option/key.gif\""));
    sink.close();
    EXPECT_EQ(fileBytes(QStringLiteral("Html/sink.html")), QByteArray());
    kyojyu().SearchCgi = 0;
    PageWriter written(AppFolder() + QStringLiteral("Html\\written.html"));
    // The same call with SearchCgi 0 writes the links to the page, indented by twelve blanks. The
    // file is closed before it is read so that the text has reached the disk.
    pictureLinks(4, &written);
    written.close();
    EXPECT_TRUE(fileBytes(QStringLiteral("Html/written.html")).startsWith("            <a href=\"kaiin/4/"));
}

TEST_F(ListTableTest, TwoFieldColumnJoinsItsTexts) {
    addPublished(6, 0, 0, {{QStringLiteral("住所1"), QStringLiteral("東京都")}, {QStringLiteral("物件名"), QStringLiteral("メゾン")}});
    selectRow(6);
    // The line break stands between two texts; with one field name empty the other text comes
    // without it.
    EXPECT_EQ(Html::GetRowFieldText(6, QString(), QStringLiteral("住所1"), QStringLiteral("物件名")), QStringLiteral("東京都<br />メゾン"));
    EXPECT_EQ(Html::GetRowFieldText(6, QString(), QStringLiteral("住所1"), QString()), QStringLiteral("東京都"));
    EXPECT_EQ(Html::GetRowFieldText(6, QString(), QString(), QStringLiteral("物件名")), QStringLiteral("メゾン"));
}

// ---- restricted rows ----

TEST_F(ListTableTest, ContactCellsOfRestrictedRows) {
    addPublished(1);
    addPublished(2, 0, 3, {{QStringLiteral("物件コード"), QStringLiteral("R-2")}});
    kyojyu().SeigenSet = 1;
    kyojyu().SeigenHyojiSet = 2;
    kyojyu().DetailPos = 1;
    kyojyu().PicField = 0;
    // The blanks around the address are deliberate input: the mail link drops them, the plain link
    // writes the address as it stands. Those around the picture extension below disappear too.
    kyojyu().SeigenHyojiAdress = QStringLiteral(" info@example.jp ");
    kyojyu().strSeigenExt = QStringLiteral(" .gif ");
    // The marker between the double brackets is replaced by the property's number, giving "No.2",
    // though property 2 also has the code R-2.
    kyojyu().SeigenHyojiMongon = QStringLiteral("No.[[ %物件番号% ]]はお問い合わせください");
    HpGeneralSetting.ToiawaseURL = QStringLiteral("https://inquiry.example.jp/form");
    const QString picture = QStringLiteral("              <img src=\"option/reference.gif\">\r\n");
    const struct {
        // Chooses the contact cell: 0 writes a mail link with a percent-encoded subject, 1 a plain
        // link to the address, 2 a link to ToiawaseURL with the number as a parameter.
        std::int16_t kind;
        QString contact;
    } cases[] = {
        {0, QStringLiteral("            <a href=\"mailto:info@example.jp?Subject=%95%A8%8C%8F%94%D4%8D%862%82%CC%96%E2%82%A2%8D%87%82%ED%82%B9"
                           "&amp;body=\" title=\"お問い合わせ\">\r\n") + picture + QStringLiteral("            </a>\r\n")},
        {1, QStringLiteral("            <a href=\" info@example.jp \" target=\"_blank\" title=\"お問い合わせ\">\r\n") + picture
                + QStringLiteral("            </a>\r\n")},
        {2, QStringLiteral("<a href=\"https://inquiry.example.jp/form?number=2&amp;request=1\" target=\"_blank\"><img src=\"option/reference.gif\"> </a>\r\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        kyojyu().SeigenHyojiLinkOrMail = c.kind;
        makeList(kyojyu());
        const QString text = page(0);
        // Property 2 is the second row and so has the class even. The contact cell takes the place
        // of the detail link in front, and the remaining columns are joined into one.
        const QString row = QStringLiteral("        <tr>\r\n          <td class=\"even\">\r\n") + c.contact
                            + QStringLiteral("          </td>\r\n          <td class=\"even\" colspan=3>\r\n"
                                             "            <img src=\"option/k_pic_bukken_closed.gif\">No.2はお問い合わせください\r\n"
                                             "          </td>\r\n        </tr>\r\n");
        EXPECT_TRUE(text.contains(row)) << text.toStdString();
    }
}

TEST_F(ListTableTest, InquiryFormIsWrittenOncePerPage) {
    for (int n = 1; n <= 5; ++n)
        addPublished(n, 0, n % 2 ? 3 : 0);
    kyojyu().SeigenSet = 1;
    kyojyu().SeigenHyojiSet = 0;
    kyojyu().SeigenHyojiLinkOrMail = 2;
    // One row a page makes the paging visible: the notice for properties 1, 3 and 5 takes the
    // whole first page, and properties 2 and 4 get a page each, three pages in all.
    kyojyu().PageCut = 1;
    HpGeneralSetting.ToiawaseURL = QStringLiteral("https://inquiry.example.jp/form");
    makeList(kyojyu());
    const QString first = page(0);
    EXPECT_EQ(occurrences(first, QStringLiteral("name=\"forminq\"")), 1);
    // The notice stands for several properties, so its link presses the button of a form on the
    // page instead of carrying a single number.
    EXPECT_TRUE(first.contains(u"<a href=\"#\" onClick=\"document.forminq.request.click();\"><img src=\"option/reference.gif\"></a>"));
    EXPECT_TRUE(first.contains(u"value=\"渋谷物件情報\""));
    EXPECT_EQ(rowNumbers(first), QStringList{});  // the notice fills the first page
    EXPECT_EQ(rowNumbers(page(1)), QStringList{QStringLiteral("2")});
    EXPECT_EQ(rowNumbers(page(2)), QStringList{QStringLiteral("4")});
    EXPECT_FALSE(pageExists(3));
}

TEST_F(ListTableTest, HostileTextsAreEscapedInTheRows) {
    const QString hostile = QStringLiteral("\"><img src=x onerror=__x=1>");
    const QString escaped = QStringLiteral("&quot;&gt;&lt;img src=x onerror=__x=1&gt;");
    // In this mode the link title shows 物件コード instead of the number, which brings the text with
    // markup into an attribute.
    ConfigSetting.BCodeMode = 1;
    items(QStringLiteral("駅名"), QStringLiteral("駅"));
    addPublished(1, 0, 0, {{QStringLiteral("物件コード"), hostile}, {QStringLiteral("駅名"), hostile}});
    addPublished(2, 0, 3);
    kyojyu().SeigenSet = 1;
    kyojyu().SeigenHyojiSet = 2;
    kyojyu().SeigenHyojiLinkOrMail = 1;
    // The first caption is plain text with a blank, the second has quotes and tags. Both must come
    // out as HtmlAttr gives them, and the address next to them in its escaped form.
    for (const QString& moji : {QStringLiteral("お問い合わせ はこちら"), hostile}) {
        kyojyu().SeigenHyojiMoji = moji;
        kyojyu().SeigenHyojiAdress = hostile;
        makeList(kyojyu());
        const QString text = page(0);
        EXPECT_FALSE(text.contains(u"<img src=x"));
        EXPECT_TRUE(text.contains(QStringLiteral("title=\"物件コード:") + escaped + QStringLiteral("の詳細ページへ\"")));
        EXPECT_TRUE(text.contains(QStringLiteral("<a href=\"") + escaped + QStringLiteral("\" target=\"_blank\" title=\"")
                                  + HtmlEscape::HtmlAttr(moji) + QStringLiteral("\">")));
    }
}

// ---- search-script data rows ----

TEST_F(ListTableTest, DataRowsOfASearchScriptList) {
    kyojyu().SearchCgi = 1;
    kyojyu().DetailPos = 1;
    kyojyu().PicField = 1;
    kyojyu().DescriptionLinkTarget = QStringLiteral("_blank");
    // Detail links in the data rows start with this address, whereas those in HTML pages are
    // relative.
    HpGeneralSetting.Syousai = QStringLiteral("http://example.jp/hp");
    Html::Run().SearchDataPrefix = QStringLiteral("cdata/");
    addPublished(1, 0, 0, {{QStringLiteral("住所1"), QStringLiteral("東京都")}, {QStringLiteral("間取番号"), 3},
                           {QStringLiteral("賃料"), 80000}, {QStringLiteral("タイプ"), QStringLiteral("マンション")}});
    // "<>" separates the fields of a data row, so in these texts it would shift the columns behind
    // it. The address gets it as entities, the type as full-width signs.
    addPublished(2, 0, 0, {{QStringLiteral("住所1"), QStringLiteral("a<>b")}, {QStringLiteral("タイプ"), QStringLiteral("A<>B")},
                           {QStringLiteral("賃料"), 0}});
    ConfigSetting.ChangingChinryo = QStringLiteral("相談");
    makeList(kyojyu());
    const SearchFiles data = searchFiles();
    // The detail column and each item take two fields, the second for a possible second line, and
    // six fixed columns follow: 2 + 2 + 6 = 10.
    EXPECT_EQ(data.heads, (QStringList{QStringLiteral("詳細"), QString(), QStringLiteral("住所"), QString(), QStringLiteral("Webコメント"),
                                       QStringLiteral("間取番号"), QStringLiteral("賃料"), QStringLiteral("タイプ"), QStringLiteral("ラフ位置"),
                                       QStringLiteral("ラフ")}));
    ASSERT_EQ(data.rows.size(), 2);  // the unused last index writes no line
    const QString detail = QStringLiteral("<a href=\"http://example.jp/hp/syousai/0/1ssi.html\" target=\"_blank\" "
                                          "title=\"物件番号：1の詳細ページへ\"><img src=\"cdata/option/descript.gif\"></a>");
    EXPECT_EQ(data.rows[0].split(QStringLiteral("<>")),
              (QStringList{detail, QString(), QStringLiteral("東京都"), QString(), QString(), QStringLiteral("3"), QStringLiteral("80000"),
                           QStringLiteral("マンション"), QStringLiteral("1"), QString()}));
    const QStringList second = data.rows[1].split(QStringLiteral("<>"));
    // Ten fields again, although two texts contained the separator. The indexes used next depend
    // on it.
    ASSERT_EQ(second.size(), 10);
    EXPECT_EQ(second[2], QStringLiteral("a&lt;&gt;b"));
    // A rent of 0 is replaced by the text in ChangingChinryo, while 80000 in the row before is
    // written as a plain number.
    EXPECT_EQ(second[6], QStringLiteral("相談"));
    EXPECT_EQ(second[7], QStringLiteral("A＜＞B"));
    EXPECT_TRUE(data.head.contains(u"<h1>渋谷物件情報</h1>"));
    EXPECT_TRUE(data.footer.endsWith(u"</html>\r\n\r\n"));
    // The search box offers the list's own rent and the two types as the rows carry them.
    EXPECT_TRUE(data.common.contains(u"\r\nprice=6<>8<>8<>0.05<>\r\n")) << data.common.toStdString();
    EXPECT_TRUE(data.common.contains(u"\r\nkind=7<>A＜＞B<>マンション<>\r\n")) << data.common.toStdString();
    EXPECT_FALSE(pageExists(0));  // ReDirect 0: no page at all
}

TEST_F(ListTableTest, DataRowColumnsAndTwoLineCells) {
    kyojyu().SearchCgi = 1;
    kyojyu().DetailPos = 1;
    kyojyu().PicField = 0;
    items(QStringLiteral("住所1,物件名/住所1"), QStringLiteral("住所,物件名/住所"));
    addPublished(1, 0, 0, {{QStringLiteral("住所1"), QStringLiteral("東京都")}, {QStringLiteral("物件名"), QStringLiteral("メゾン")}});
    makeList(kyojyu());
    const SearchFiles data = searchFiles();
    // Two items and the picture column now each take a pair: 2 for the detail, 4 for the items, 2
    // for the picture and 6 fixed make 14. An item with two captions fills both heads.
    EXPECT_EQ(data.heads, (QStringList{QStringLiteral("詳細"), QString(), QStringLiteral("住所"), QString(), QStringLiteral("物件名"),
                                       QStringLiteral("住所"), QStringLiteral("画像"), QString(), QStringLiteral("Webコメント"),
                                       QStringLiteral("間取番号"), QStringLiteral("賃料"), QStringLiteral("タイプ"), QStringLiteral("ラフ位置"),
                                       QStringLiteral("ラフ")}));
    ASSERT_EQ(data.rows.size(), 1);
    const QStringList f = data.rows[0].split(QStringLiteral("<>"));
    ASSERT_EQ(f.size(), 14);
    // The single-field address leaves its second field empty; the two-field item spreads over its
    // pair instead of being joined with a line break as in a page.
    EXPECT_EQ(f.mid(1, 5), (QStringList{QString(), QStringLiteral("東京都"), QString(), QStringLiteral("メゾン"), QStringLiteral("東京都")}));
    EXPECT_EQ(f.mid(6, 2), (QStringList{QStringLiteral("&nbsp;"), QString()}));
}

TEST_F(ListTableTest, NoticeDataRowMovesToTheFirstOrLastIndex) {
    kyojyu().SearchCgi = 1;
    kyojyu().SeigenSet = 1;
    kyojyu().SeigenHyojiLinkOrMail = 1;
    kyojyu().SeigenHyojiAdress = QStringLiteral("toiawase.html");
    for (int n = 1; n <= 5; ++n)
        addPublished(n, 0, n == 3 || n == 4 ? 3 : 0);
    enum class Notice { First, Last, None };
    const struct {
        std::int16_t hyojiSet;
        Notice notice;
        // The value in the ラフ位置 column: 0 puts a row at the front, 1 in its place among the normal
        // rows, 2 at the end.
        QString position;
        // Three properties are public and two rough. A notice stands for both rough ones, giving 4
        // rows; written in place they make 5.
        int rowsWritten;
    } cases[] = {{0, Notice::First, QStringLiteral("0"), 4}, {1, Notice::Last, QStringLiteral("2"), 4}, {2, Notice::None, QStringLiteral("1"), 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hyojiSet);
        kyojyu().SeigenHyojiSet = c.hyojiSet;
        makeList(kyojyu());
        const QStringList rows = searchFiles().rows;
        ASSERT_EQ(rows.size(), c.rowsWritten);
        for (int i = 0; i < rows.size(); ++i) {
            const QString& row = rows[i];
            const bool notice = row.contains(u"件の非公開物件があります");
            const bool expected = (c.notice == Notice::First && i == 0) || (c.notice == Notice::Last && i == rows.size() - 1);
            EXPECT_EQ(notice, expected) << i;
            if (notice) {
                // The position comes just before the ラフ field, which holds the notice as a
                // complete table row, so both are checked in one text.
                EXPECT_TRUE(row.contains(QStringLiteral("<>") + c.position + QStringLiteral("<><tr><td class=\"odd\" colspan=2>"
                                                                                              "<img src=\"option/k_pic_bukken_closed.gif\">2件の非公開物件があります。")))
                    << row.toStdString();
                EXPECT_TRUE(row.endsWith(u"<td class=\"odd\"><a href=\"toiawase.html\" target=\"_blank\" title=\"お問い合わせ\"><img src=\"option/reference.gif\"></a></td></tr>"));
            }
        }
        // Without a notice both rough properties have a table row of their own at position 1.
        if (c.hyojiSet == 2)
            EXPECT_EQ(occurrences(rows.join(QString()), QStringLiteral("<>1<><tr>")), 2);
    }
}

TEST_F(ListTableTest, NoDataFilesWithoutSearchScriptOrProgramFolder) {
    properties(2);
    kyojyu().SearchCgi = 0;
    makeList(kyojyu());
    EXPECT_FALSE(searchFiles().written);
    // The second half has the search script switched on but no program path. It relies on the
    // first run having written nothing, because the data folder isn't emptied in between.
    kyojyu().SearchCgi = 1;
    HpGeneralSetting.AddOptionCurrent.clear();
    makeList(kyojyu());
    EXPECT_FALSE(searchFiles().written);
}

TEST_F(ListTableTest, SearchScriptListWritesOnlyTheRedirectPage) {
    kyojyu().SearchCgi = 1;
    // With 1 the list still gets an HTML page, which does no more than lead on to the script's
    // address; with 0 there is no page.
    HpGeneralSetting.ReDirect = 1;
    Html::Run().CgiListUrl = QStringLiteral("http://example.jp/cgi/list.cgi?soft=1&member=0&i=");
    properties(3);
    makeList(kyojyu());
    const QString text = page(0);
    // Eight line ends are all the page has, which leaves no room for a table. The three rows go to
    // the data file instead.
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 8);
    // The list's file name x completes the address, and its & signs are written as &amp; because
    // it stands in an attribute.
    EXPECT_TRUE(text.contains(u"url=http://example.jp/cgi/list.cgi?soft=1&amp;member=0&amp;i=x\">"));
    EXPECT_EQ(searchFiles().rows.size(), 3);
}

} // namespace
