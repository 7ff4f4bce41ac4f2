// The search script's data files: the four files of a list, the search box choices
// and bounds, the layout labels, the list id rule and the deletion at a full run.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "WebFixture.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbError.h"
#include "web/Html.h"
#include "web/styles/SearchData.h"

namespace {

using namespace WebTest;

// Starts from a public list with the script on and 20 rows to a page. A test adds its properties,
// calls openList(), then write(), and reads the files back with bytes().
class SearchDataTest : public WebFixture {
protected:
    void SetUp() override {
        WebFixture::SetUp();
        HpGeneralSetting.AddOptionCurrent = AppFolder() + QStringLiteral("tool\\DaDivu.exe");
        QDir().mkpath(folder.path(QStringLiteral("tool/DaDivu/cdata/kaiin")));
        HpKyojyu[0].SearchCgi = 1;
        HpKyojyu[0].PageCutFlg = 1;
        HpKyojyu[0].PageCut = 20;
    }
    // A file that cannot be opened reads as empty, so a missing file shows up as a mismatch with
    // the expected text.
    QByteArray bytes(const QString& relative) {
        QFile f(folder.path(relative));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool exists(const QString& relative) { return QFileInfo::exists(folder.path(relative)); }
    // The list: every property of both tables; its query on the live table as the list
    // runs leave it, and its rows.
    void openList() {
        // The choices cover the archived rows too, although this query names the live table alone.
        // Row is a snapshot, so properties must be added before the call.
        Html::Run().LiveTableSql = QStringLiteral("SELECT * FROM T_取扱物件 WHERE 物件分類<>3");
        Html::Run().Row = db.openRecordset(QStringLiteral("SELECT * FROM T_取扱物件 UNION SELECT * FROM T_不要物件"),
                                           ldb::RecordsetKind::Snapshot);
    }
    // Each head takes two fields; without a slash the second is empty. Counting from 0 gives the
    // indexes in the common file: 間取番号 or 面積㎡ is 13, 賃料 14, タイプ 15 and ラフ位置 16.
    static QStringList heads(std::int16_t kind) {
        return {QStringLiteral("詳細"), QStringLiteral("画像"), QStringLiteral("住所"), QStringLiteral("物件名/住所"),
                QStringLiteral("駅"),   QStringLiteral("築年"),
                kind == 0 ? QStringLiteral("Webコメント/間取番号") : QStringLiteral("Webコメント/面積㎡"),
                QStringLiteral("賃料/タイプ"), QStringLiteral("ラフ位置/ラフ")};
    }
    void write(const QStringList& rows, const QString& id = QStringLiteral("10-1s")) {
        Html::MakeWebSearchData(HpKyojyu[0], heads(Html::Run().RunKind), rows, id, QStringLiteral("<html>\r\n<h1>一覧</h1>"),
                                QStringLiteral("</html>"));
    }
};

TEST_F(SearchDataTest, FourFilesOfAListInCp932WithCrLf) {
    addLive(1, {{QStringLiteral("賃料"), 53250}, {QStringLiteral("間取番号"), 20}, {QStringLiteral("面積㎡"), 11.2},
                {QStringLiteral("タイプ"), QStringLiteral("マンション")}});
    // A rent of 0, a layout code of -1 and a blank type mean no value: they neither lower the
    // minimum nor add a choice.
    addLive(2, {{QStringLiteral("賃料"), 0}, {QStringLiteral("間取番号"), -1}, {QStringLiteral("タイプ"), QStringLiteral(" ")}});
    addHeld(3, {{QStringLiteral("賃料"), 123400}, {QStringLiteral("間取番号"), 140}, {QStringLiteral("面積㎡"), 57.3},
                {QStringLiteral("タイプ"), QStringLiteral("アパート")}});
    openList();
    // Kind 0 offers layouts and kind 1 areas, both from field 13. A box that is not offered has
    // index -1, as both have for kind 2, even though its heads hold 面積㎡.
    const struct {
        std::int16_t kind;
        const char* space;
        const char* area;
    } cases[] = {
        {0, "space=13<>1K<>1SK<>1DK<>1LK<>1SDK<>1SLK<>1LDK<>1SLDK<>2R<>2K<>2SK<>2DK<>", "area=-1<>"},
        {1, "space=-1<>", "area=13<>10<>60<>10<>"},
        {2, "space=-1<>", "area=-1<>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        Html::Run().RunKind = c.kind;
        // A line of the record file is one row, so the break inside the first row is taken out,
        // giving a<>b<>c<>. The empty and the blank row leave no line.
        write({QStringLiteral("  a<>b<>\r\nc  "), QString(), QStringLiteral("   ")});
        const QByteArray common = bytes(QStringLiteral("tool/DaDivu/cdata/10-1s_common.dat"));
        EXPECT_EQ(TextCodec::fromCp932(common),
                  QStringLiteral("viewcount=20<>\r\nbukken=2<>\r\nprice=14<>5.3<>12.35<>0.05<>\r\n") + QLatin1String(c.space)
                      + QStringLiteral("\r\n") + QLatin1String(c.area) + QStringLiteral("\r\nkind=15<>アパート<>マンション<>\r\nrough=16<>\r\n"));
    }
    EXPECT_EQ(bytes(QStringLiteral("tool/DaDivu/cdata/10-1s_header.dat")), TextCodec::toCp932(u"<html>\r\n<h1>一覧</h1>\r\n"));
    EXPECT_EQ(bytes(QStringLiteral("tool/DaDivu/cdata/10-1s_footer.dat")), QByteArray("</html>\r\n"));
    // The last list written is the parking one.
    EXPECT_EQ(TextCodec::fromCp932(bytes(QStringLiteral("tool/DaDivu/cdata/10-1s_recode.dat"))),
              QStringLiteral("詳細<><>画像<><>住所<><>物件名<>住所<>駅<><>築年<><>Webコメント<>面積㎡<>賃料<>タイプ<>ラフ位置<>ラフ<>\r\n"
                             "a<>b<>c<>\r\n"));
    EXPECT_FALSE(exists(QStringLiteral("tool/DaDivu/cdata/kaiin/10-1s_common.dat")));
}

TEST_F(SearchDataTest, RowsPerPageAndEmptyChoices) {
    // Without the page cut the count is 1000, whatever PageCut still holds.
    HpKyojyu[0].PageCutFlg = 0;
    write({});  // no list query: no choices, the lines end after their index
    EXPECT_EQ(TextCodec::fromCp932(bytes(QStringLiteral("tool/DaDivu/cdata/10-1s_common.dat"))),
              QStringLiteral("viewcount=1000<>\r\nbukken=2<>\r\nprice=14<>\r\nspace=13<>\r\narea=-1<>\r\nkind=15<>\r\nrough=16<>\r\n"));
    EXPECT_EQ(bytes(QStringLiteral("tool/DaDivu/cdata/10-1s_recode.dat")).count("\r\n"), 1);  // the heads line alone

    // A list without rows gives what rows without a value give: the rent step three times,
    // no layout label, no type.
    openList();
    write({});
    EXPECT_TRUE(TextCodec::fromCp932(bytes(QStringLiteral("tool/DaDivu/cdata/10-1s_common.dat")))
                    .contains(u"\r\nprice=14<>0.05<>0.05<>0.05<>\r\nspace=13<>\r\narea=-1<>\r\nkind=15<>\r\n"));

    // Rows that all lack a rent: the step three times.
    addLive(1, {{QStringLiteral("賃料"), 0}});
    openList();
    // With no rent the lowest and highest are 0, and a bound of 0 is raised to one step, 0.05.
    EXPECT_EQ(Html::GetSearchChoices(QStringLiteral("賃料"), QStringLiteral("<>")), QStringLiteral("0.05<>0.05<>0.05<>"));
    EXPECT_EQ(Html::GetSearchChoices(QStringLiteral("間取番号"), QStringLiteral("<>")), QString());
    EXPECT_EQ(Html::GetSearchChoices(QStringLiteral("タイプ"), QStringLiteral("<>")), QString());
}

TEST_F(SearchDataTest, MemberListsGoToTheMemberFolder) {
    HpKyojyu[1].SearchCgi = 1;
    Html::Run().MemberRun = true;
    Html::Run().RunAudience = 1;
    // In CP932 the second byte of 表 equals a backslash, so this id also shows that the name is not
    // split as a path.
    Html::MakeWebSearchData(HpKyojyu[1], heads(0), {QStringLiteral("x")}, QStringLiteral("表示"), QString(), QString());
    for (const char* ending : {"_header.dat", "_footer.dat", "_common.dat", "_recode.dat"})
        EXPECT_TRUE(exists(QStringLiteral("tool/DaDivu/cdata/kaiin/表示") + QLatin1String(ending))) << ending;
}

// Either condition alone stops the writing: first the list does not use the script, then no
// program path is set.
TEST_F(SearchDataTest, NothingWrittenWithoutTheSearchScript) {
    HpKyojyu[0].SearchCgi = 0;
    write({QStringLiteral("x")});
    HpKyojyu[0].SearchCgi = 1;
    HpGeneralSetting.AddOptionCurrent.clear();
    write({QStringLiteral("x")});
    EXPECT_EQ(QDir(folder.path(QStringLiteral("tool/DaDivu/cdata"))).entryList(QDir::Files), QStringList());
}

// The id becomes part of a file name, so separators, the two dot names, an empty text and a NUL
// are refused before anything is written.
TEST_F(SearchDataTest, ListIdsThatAreNoPlainNameAreRefused) {
    for (const QString& id : {QStringLiteral("../x"), QStringLiteral("a\\b"), QStringLiteral(".."), QStringLiteral("."), QString(),
                              QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b"), QStringLiteral("kaiin/x")}) {
        SCOPED_TRACE(id.toStdString());
        EXPECT_FALSE(Html::IsPlainListId(id));
        // EXPECT_THROW would check the type alone; here the number counts, 52 being Visual Basic's
        // error for a bad file name.
        try {
            write({QStringLiteral("x")}, id);
            ADD_FAILURE() << "written";
        } catch (const VbError& e) {
            EXPECT_EQ(e.number(), 52);
        }
    }
    EXPECT_EQ(QDir(folder.path(QStringLiteral("tool"))).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
    EXPECT_EQ(QDir(folder.path(QStringLiteral("tool/DaDivu/cdata"))).entryList(QDir::Files), QStringList());
    // Two dots inside a name are no path step. 表, ソ and 能 contain the backslash byte in CP932, so
    // the check must go by characters, not bytes.
    for (const QString& id : {QStringLiteral("10-1s"), QStringLiteral("a..b"), QStringLiteral("表"), QStringLiteral("ソ能")})
        EXPECT_TRUE(Html::IsPlainListId(id)) << id.toStdString();
}

// Unlike DeleteDataFile, writing does not make a missing folder.
TEST_F(SearchDataTest, AFailedWriteIsRaised) {
    QDir(folder.path(QStringLiteral("tool/DaDivu/cdata"))).removeRecursively();
    EXPECT_THROW(write({QStringLiteral("x")}), AppError);
}

// The lowest value is rounded down and the highest up, so the range takes in both: 53250 with a
// step of 500 gives 5.3 or 5.35. A value on a step stays, and a PayPause of 0 or below counts as
// 500. Areas go in tens. A result of 0 becomes one step, so 7.5 as a minimum gives 10.
TEST_F(SearchDataTest, SearchBounds) {
    const struct {
        double value;
        bool isMax;
        bool isArea;
        std::int16_t step;
        double bound;
    } cases[] = {
        {53250, false, false, 500, 5.3},  {123400, true, false, 500, 12.35}, {123000, true, false, 500, 12.3},
        {0, false, false, 500, 0.05},     {0, true, false, 500, 0.05},       {53250, false, false, 1000, 5.3},
        {53250, true, false, 1000, 5.4}, {53250, true, false, 0, 5.35},     {53250, true, false, -5, 5.35},
        {11.2, false, true, 500, 10},     {57.3, true, true, 500, 60},        {60, true, true, 500, 60},
        {7.5, false, true, 500, 10},      {57, true, true, 500, 60},          {50, false, true, 500, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " max " << c.isMax << " area " << c.isArea << " step " << c.step);
        HpGeneralSetting.PayPause = c.step;
        EXPECT_DOUBLE_EQ(Html::GetSearchBound(c.value, c.isMax, c.isArea), c.bound);
    }
    EXPECT_EQ(Html::SearchNumberText(12.35), QStringLiteral("12.35"));
    EXPECT_EQ(Html::SearchNumberText(60), QStringLiteral("60"));
    EXPECT_EQ(Html::SearchNumberText(0.05), QStringLiteral("0.05"));
}

// Hundreds count the rooms and tens the layout: 180 is 2LDK, 280 is 3LDK. The tens run from 10 to
// 90, so 280 to 310 gives three labels and 300 none. Ends of 0, empty ends or a low end above the
// high one give an empty text.
TEST_F(SearchDataTest, LayoutLabels) {
    const struct {
        const char* low;
        const char* high;
        const char* labels;
    } cases[] = {
        {"20", "140", "1K,1SK,1DK,1LK,1SDK,1SLK,1LDK,1SLDK,2R,2K,2SK,2DK,"},
        {"10", "10", "1R,"},
        {"180", "180", "2LDK,"},
        {"280", "310", "3LDK,3SLDK,4R,"},
        {"0", "0", ""},
        {"", "", ""},
        {"140", "20", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Html::GetMadoriLabels(QLatin1String(c.low), QLatin1String(c.high), QStringLiteral(",")), QLatin1String(c.labels))
            << c.low << " " << c.high;
    // A damaged code does not run on without end.
    EXPECT_LT(Html::GetMadoriLabels(QStringLiteral("10"), QStringLiteral("999999999"), QStringLiteral(",")).size(), 10000);
}

TEST_F(SearchDataTest, ChoicesOverBothTables) {
    addLive(1, {{QStringLiteral("賃料"), 60000}, {QStringLiteral("タイプ"), QStringLiteral("b")}});
    addHeld(2, {{QStringLiteral("賃料"), 0}, {QStringLiteral("タイプ"), QStringLiteral("A")}});
    addHeld(3, {{QStringLiteral("賃料"), 90500}, {QStringLiteral("タイプ"), QStringLiteral("b")}});
    openList();
    // Leaves the list on its second row, because reading the choices must not move the row a
    // caller is working on.
    Html::Run().Row.moveFirst();
    Html::Run().Row.moveNext();
    // A rent of 0 lowers no lowest; types are distinct and in order.
    EXPECT_EQ(Html::GetSearchChoices(QStringLiteral("賃料"), QStringLiteral("<>")), QStringLiteral("6<>9.05<>0.05<>"));
    EXPECT_EQ(Html::GetSearchChoices(QStringLiteral("タイプ"), QStringLiteral("<>")), QStringLiteral("A<>b<>"));
    EXPECT_EQ(Html::Run().Row.position(), 1);  // the caller's row stays current
}

// Files ending in .dat or .css go when they lie directly in cdata or cdata/kaiin; deeper folders
// are left alone, even option/x.dat.
TEST_F(SearchDataTest, DeletionKeepsScriptsMarkerAndSubfolders) {
    for (const char* f : {"cdata/a_recode.dat", "cdata/k_bukken.css", "cdata/kaiin/b_common.dat", "cdata/kaiin/k_kaiin_bukken.css",
                          "cdata/chkNewCGI", "list.cgi", "cdata/kaiin/list.cgi", "cdata/option/x.dat", "cdata/kaiin/js/reset3.js"})
        touch(QStringLiteral("tool/DaDivu/") + QLatin1String(f));
    // A read-only file must go too, though on Windows a plain removal of one fails.
    QFile::setPermissions(folder.path(QStringLiteral("tool/DaDivu/cdata/a_recode.dat")), QFileDevice::ReadOwner);

    HpKyojyu[0].SearchCgi = 0;  // no list uses the script: nothing is deleted
    Html::DeleteDataFile();
    EXPECT_TRUE(exists(QStringLiteral("tool/DaDivu/cdata/a_recode.dat")));

    // One list with the script on is enough, and then the files of all lists go.
    HpChusya[1].SearchCgi = 1;
    Html::DeleteDataFile();
    for (const char* gone : {"cdata/a_recode.dat", "cdata/k_bukken.css", "cdata/kaiin/b_common.dat", "cdata/kaiin/k_kaiin_bukken.css"})
        EXPECT_FALSE(exists(QStringLiteral("tool/DaDivu/") + QLatin1String(gone))) << gone;
    for (const char* kept : {"cdata/chkNewCGI", "list.cgi", "cdata/kaiin/list.cgi", "cdata/option/x.dat", "cdata/kaiin/js/reset3.js"})
        EXPECT_TRUE(exists(QStringLiteral("tool/DaDivu/") + QLatin1String(kept))) << kept;

    // Missing folders are made.
    QDir(folder.path(QStringLiteral("tool/DaDivu"))).removeRecursively();
    // A list cannot be written without its folder, so the deletion leaves both in place.
    Html::DeleteDataFile();
    EXPECT_TRUE(QFileInfo(folder.path(QStringLiteral("tool/DaDivu/cdata/kaiin"))).isDir());

    // Without a program path no folder is made, although HpChusya[1] still has the script on.
    HpGeneralSetting.AddOptionCurrent.clear();
    QDir(folder.path(QStringLiteral("tool/DaDivu"))).removeRecursively();
    Html::DeleteDataFile();
    EXPECT_FALSE(exists(QStringLiteral("tool/DaDivu")));
}

} // namespace
