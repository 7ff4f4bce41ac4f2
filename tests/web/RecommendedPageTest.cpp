// The recommended table page: the golden 2 x 4 page byte for byte, cell sizes, which
// cells stay empty, the detail links, the new and rent-change icons, escaping of the
// values filled into the office's templates, and cell numbers that are no number.
#include "web/WebFixture.h"

#include "BuildFolders.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbError.h"
#include "support/QueryRows.h"
#include "web/expert/cHpExpert.h"

namespace WebTest {

// Most tests build a set of cells, let MakeHtmlSource write the page and compare single cells of
// it. The second index of a property's cell data, as SetData takes it after row and column, is 0
// for the number, 1 for the comment, 2 for the alternative text, 3 for the picture and 4 for the
// title of the row.
class RecommendedPage : public WebFixture {
protected:
    void SetUp() override {
        WebFixture::SetUp();
        // Each 種別 has its own number of days for the new icon. They start out equal, so a test
        // that needs a difference sets one of them itself.
        HpKyojyu[0].NewMark2.Dates = 7;
        HpJigyo[0].NewMark2.Dates = 7;
        HpChusya[0].NewMark2.Dates = 7;
        HpGeneralSetting.PayChangeDates = 30;
    }
    // Today is 2026/06/14.
    static QString daysAgo(int days) { return Clock::today().addDays(-days).toString(QStringLiteral("yyyy/MM/dd")); }
    // The defaults make a property that is shown in the public area and carries no icon:
    // registered 100 days ago, it is far past the 7 days of the new mark. Entries in more replace
    // them.
    void published(qint64 number, const QVariantMap& more = {}) {
        QVariantMap c{{QStringLiteral("HP公開"), true}, {QStringLiteral("公開オプション"), 0}, {QStringLiteral("種別"), 0},
                      {QStringLiteral("登録日"), daysAgo(100)}};
        for (auto it = more.begin(); it != more.end(); ++it)
            c.insert(it.key(), it.value());
        addLive(number, c);
    }
    // Only the date and HP掲載 are filled in; the rent icon needs no amounts.
    void rentChange(qint64 number, int days, bool onWebsite) {
        db.execute(QStringLiteral("INSERT INTO 価格履歴マスタ (物件No, 日付, HP掲載) VALUES (?, ?, ?)"),
                   {number, daysAgo(days), onWebsite});
    }
    // One row of cells with the given numbers, pictures "p<n>.jpg".
    cHpExpert row(const QStringList& numbers) {
        cHpExpert set;
        // Cells without a comment or alternative text of their own fall back to these two, so an
        // ordinary text cell reads just c after its tag.
        set.DefaultTag = QStringLiteral("c");
        set.DefaultAlt = QStringLiteral("a");
        // RedimArray takes the last index of rows and columns, not their count: ten numbers give 0
        // and 9.
        set.RedimArray(0, std::int32_t(numbers.size() - 1));
        set.lngTableWidth = 480;
        set.lngTableHeight = 240;
        for (int c = 0; c < numbers.size(); ++c) {
            set.SetData(0, c, 0, numbers[c]);
            set.SetData(0, c, 3, QStringLiteral("p%1.jpg").arg(c));
        }
        return set;
    }
    // The text and picture cell of column c ("<td ...>" cut off).
    static QStringList cellsOf(const QString& page, int c) {
        // Cell lines are known by their four leading blanks. A row's title stands on a line that
        // starts with its tr tag and is not collected.
        QStringList cells;
        for (const QString& line : page.split(QStringLiteral("\r\n")))
            if (line.startsWith(u"    <td "))
                cells << line.mid(line.indexOf(u"px;\">") + 5);
        // This holds for a set of one row, where all text cells come before all picture cells.
        // With six columns there are 12 cells, and column 2 has its text at index 2 and its
        // picture at index 8.
        const qsizetype columns = cells.size() / 2;
        return {cells.value(c), cells.value(columns + c)};
    }
    static QString goldenPath() { return QStringLiteral(Q5TAV_TESTS_DIR "/web/golden/recommended_2x4.htm"); }
};

TEST_F(RecommendedPage, TwoByFourSetEqualsTheGoldenPage) {
    ConfigSetting.Company = QStringLiteral("A&B不動産");
    // Registered exactly 7 days ago, this one is still new, while 12 with 8 days is not. The name
    // holds the characters that must be escaped.
    published(11, {{QStringLiteral("物件名"), QStringLiteral("A<b>\"&")}, {QStringLiteral("登録日"), daysAgo(7)}});
    published(12, {{QStringLiteral("種別"), 2}, {QStringLiteral("公開オプション"), 2}, {QStringLiteral("登録日"), daysAgo(8)}});
    // 29 days back is the last day inside the 30 day window.
    rentChange(12, 29, true);
    addProperty(QStringLiteral("T_不要物件"), 13,
                {{QStringLiteral("HP公開"), true}, {QStringLiteral("公開オプション"), 0}, {QStringLiteral("物件分類"), 3}});
    published(14, {{QStringLiteral("公開オプション"), 1}});
    published(15, {{QStringLiteral("公開オプション"), 3}});
    published(16, {{QStringLiteral("HP公開"), false}});

    cHpExpert set;
    set.ExpartPropertyRead(1);  // the defaults: 2 x 4, 480 x 240
    // Chosen so that a cell gets a fraction: 330 / 4 is 82.5, less 3 gives the 79.5px checked at
    // the end.
    set.lngTableWidth = 330;
    set.DefaultTag = QStringLiteral("<span class=\"n\">[[ %物件名% ]]</span>");
    set.DefaultAlt = QStringLiteral("[[ %物件名% ]]写真");
    set.RedimArray(1, 3);
    set.SetData(0, 0, 4, QStringLiteral("[[ %会社名% ]]のおすすめ"));
    // Eight numbers fill two rows of four. 14, 15 and 16 are not on the website, 0 stands for no
    // property, and 99 does not exist.
    const QStringList numbers{QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("0"),
                              QStringLiteral("14"), QStringLiteral("15"), QStringLiteral("16"), QStringLiteral("99")};
    for (int n = 0; n < numbers.size(); ++n) {
        set.SetData(n / 4, n % 4, 0, numbers[n]);
        set.SetData(n / 4, n % 4, 3, n == 1 ? QString() : QStringLiteral("resize/1/%1.jpg").arg(numbers[n]));
    }
    const QString page = set.MakeHtmlSource();
    cHpExpert::WritePage(AppFolder() + QStringLiteral("page.htm"), page);
    QFile written(folder.path(QStringLiteral("page.htm")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    // With this variable set, the golden page is replaced by the page of this run before the
    // comparison, which then cannot fail. Read the changed file before keeping it.
    if (qEnvironmentVariableIsSet("Q5TAV_WRITE_GOLDEN")) {
        QFile out(goldenPath());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    QFile golden(goldenPath());
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(bytes, golden.readAll());
    // Each CR LF pair holds one LF, so equal counts mean that no LF stands alone.
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
    EXPECT_TRUE(bytes.endsWith("</html>"));
    EXPECT_FALSE(page.contains(cHpExpert::FixedKey()));
    // The values are escaped; the office's markup around them is not.
    EXPECT_TRUE(page.contains(u"<span class=\"n\">A&lt;b&gt;&quot;&amp;</span></td>"));
    EXPECT_TRUE(page.contains(u"alt=\"A&lt;b&gt;&quot;&amp;写真\""));
    EXPECT_TRUE(page.contains(u"A&amp;B不動産のおすすめ</td></tr>  <tr>\r\n"));
    EXPECT_TRUE(page.contains(u"width: 79.5px; height: 30px;"));
}

TEST_F(RecommendedPage, CellSizesAreWrittenAsGeneralNumbers) {
    struct Case {
        int width, height, border, rows, cols;
        QString cellWidth, pictureHeight;
    };
    // A cell is the table width divided by the columns, less the border and 1: 330 / 4 - 3 = 79.5,
    // and 320 / 3 - 1 = 105.666666666667, written with 15 digits. The picture height is the table
    // height divided by the rows, less 31, whatever the border: 240 / 2 - 31 = 89. Nothing is held
    // at zero, so 20 - 31 is written as -11.
    for (const Case& c : {Case{330, 210, 2, 0, 0, QStringLiteral("327"), QStringLiteral("179")},
                          {330, 240, 2, 1, 3, QStringLiteral("79.5"), QStringLiteral("89")},
                          {320, 240, 0, 0, 2, QStringLiteral("105.666666666667"), QStringLiteral("209")},
                          {10, 20, 2, 0, 1, QStringLiteral("2"), QStringLiteral("-11")}}) {
        cHpExpert set;
        set.RedimArray(c.rows, c.cols);
        set.lngTableWidth = c.width;
        set.lngTableHeight = c.height;
        set.lngBorderWidth = c.border;
        const QString page = set.MakeHtmlSource();
        EXPECT_TRUE(page.contains(QStringLiteral("; width: ") + c.cellWidth + QStringLiteral("px; height: 30px;\">")))
            << c.width << " " << c.cols;
        // Text cells are fixed at 30px; only the picture cells take up the rest of the row's
        // height.
        EXPECT_TRUE(page.contains(QStringLiteral("; width: ") + c.cellWidth + QStringLiteral("px; height: ") + c.pictureHeight
                                  + QStringLiteral("px;\">")))
            << c.height << " " << c.rows;
    }
}

TEST_F(RecommendedPage, OnlyPropertiesOnTheWebsiteFillACell) {
    published(1);
    published(2, {{QStringLiteral("公開オプション"), 1}});
    published(3, {{QStringLiteral("公開オプション"), 3}});
    published(4, {{QStringLiteral("HP公開"), false}});
    published(5, {{QStringLiteral("公開オプション"), 2}});
    // 公開オプション is null here. Null is not taken as 0, so the cell stays empty.
    addProperty(QStringLiteral("T_取扱物件"), 6, {{QStringLiteral("HP公開"), true}, {QStringLiteral("公開オプション"), QVariant()}});
    published(7);
    db.execute(QStringLiteral("DELETE FROM T_取扱物件 WHERE 物件番号=7"));  // deleted since
    // The last two begin with the number of a property that is shown. They must leave their cells
    // empty, not be cut down to 1.
    const QStringList numbers{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                              QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("0"),
                              QStringLiteral("1 OR 1=1"), QStringLiteral("1;DROP TABLE T_取扱物件")};
    cHpExpert set = row(numbers);
    const QString page = set.MakeHtmlSource();
    for (int c = 0; c < numbers.size(); ++c) {
        // Only options 0 and 2 are shown, which are the numbers 1 and 5 in columns 0 and 4. An
        // empty cell is empty in both its text and its picture row.
        const bool shown = c == 0 || c == 4;
        const QStringList cells = cellsOf(page, c);
        EXPECT_EQ(cells[0] == u"<br /></td>", !shown) << numbers[c].toStdString();
        EXPECT_EQ(cells[1] == u"<br /></td>", !shown) << numbers[c].toStdString();
    }
    // Seven were added and one was deleted. Six left shows that the table is still there and that
    // neither text ran as SQL.
    EXPECT_EQ(queryRows(db, QStringLiteral("SELECT 物件番号 FROM T_取扱物件")).size(), 6);
}

TEST_F(RecommendedPage, LinksFollowAreaKindAndClass) {
    published(12345, {{QStringLiteral("種別"), 2}});
    published(12346);
    published(3, {{QStringLiteral("公開オプション"), 2}, {QStringLiteral("種別"), 1}});
    published(4, {{QStringLiteral("物件分類"), 1}});
    published(5, {{QStringLiteral("物件分類"), 2}});
    published(6, {{QStringLiteral("物件分類"), 3}});
    // The six columns vary one thing each. 種別 0 gives pages ending in ssi, 1 and 2 those ending in
    // dat; 公開オプション 2 leads through kaiin; 物件分類 1 keeps its link, while 2 and 3 have none.
    cHpExpert set = row({QStringLiteral("12345"), QStringLiteral("12346"), QStringLiteral("3"), QStringLiteral("4"),
                         QStringLiteral("5"), QStringLiteral("6")});
    set.intTargetType = 2;
    const QString page = set.MakeHtmlSource();
    struct Case {
        int column;
        QString picture;
    };
    for (const Case& c :
         {Case{0, QStringLiteral("<a href=\"../syousai/2/12345dat.html\" target=\"_self\"><img src=\"p0.jpg\" border=\"0\" alt=\"a\" "
                                 "title=\"a\" /></a></td>")},
          {1, QStringLiteral("<a href=\"../syousai/2/12346ssi.html\" target=\"_self\"><img src=\"p1.jpg\"")},
          {2, QStringLiteral("<a href=\"../kaiin/syousai/0/3dat.html\" target=\"_self\">")},
          {3, QStringLiteral("<a href=\"../syousai/0/4ssi.html\" target=\"_self\">")},
          {4, QStringLiteral("<img src=\"p4.jpg\" border=\"0\" alt=\"a\" title=\"a\" /></td>")},
          {5, QStringLiteral("<img src=\"p5.jpg\" border=\"0\" alt=\"a\" title=\"a\" /></td>")}}) {
        const QStringList cells = cellsOf(page, c.column);
        // The expected text has to start the cell, so for columns 4 and 5 an img at the front also
        // proves that no link is opened before it.
        EXPECT_TRUE(cells[1].startsWith(c.picture)) << cells[1].toStdString();
        EXPECT_EQ(cells[0], u"c</td>") << c.column;
    }
}

TEST_F(RecommendedPage, NewAndRentChangeIcons) {
    const QString newIcon = QStringLiteral("<img src=\"up-new.gif\" alt=\"新着物件\">");
    const QString rentIcon = QStringLiteral("<img src=\"up-down.gif\" alt=\"賃料変更\">");
    // The two limits differ. With 7 days for new, a registration 7 days ago still counts; with 30
    // days for rent changes, one 30 days ago no longer does. A registration date in the future
    // counts as new, an empty one does not.
    published(1, {{QStringLiteral("登録日"), daysAgo(7)}});
    published(2, {{QStringLiteral("登録日"), daysAgo(8)}});
    published(3, {{QStringLiteral("登録日"), daysAgo(-7)}});
    published(4, {{QStringLiteral("登録日"), QString()}});
    published(5);
    rentChange(5, 29, true);
    published(6);
    rentChange(6, 30, true);
    published(7);
    // Today's change, but not for the website, so there is no icon.
    rentChange(7, 0, false);
    // Three days would be new by the 7 days of the other kinds. Only the 2 days set for 種別 2 on
    // the next line keep the icon away.
    published(8, {{QStringLiteral("種別"), 2}, {QStringLiteral("登録日"), daysAgo(3)}});
    HpChusya[0].NewMark2.Dates = 2;
    cHpExpert set = row({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                         QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")});
    const QString page = set.MakeHtmlSource();
    const QString plain = QStringLiteral("c</td>");
    // An icon stands in front of the cell's own text, inside the same cell.
    const QStringList expected{newIcon + plain, plain, newIcon + plain, plain, rentIcon + plain, plain, plain, plain};
    for (int c = 0; c < expected.size(); ++c)
        EXPECT_EQ(cellsOf(page, c)[0], expected[c]) << c + 1;
}

TEST_F(RecommendedPage, PreviewShowsOnlyPicturesThatExist) {
    published(1);
    published(2);
    published(3);
    // Only the first picture exists on disk. The cells name theirs with backslashes, and the
    // preview page gives the path of the existing one with forward slashes.
    touch(QStringLiteral("Html/option/preview/x/1p4.jpg"));
    cHpExpert set = row({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    set.SetData(0, 0, 3, AppFolder() + QStringLiteral("Html\\option\\preview\\x\\1p4.jpg"));
    set.SetData(0, 1, 3, AppFolder() + QStringLiteral("Html\\option\\preview\\x\\2p4.jpg"));
    set.SetData(0, 2, 3, QString());
    set.PreviewMode = true;
    QString page = set.MakeHtmlSource();
    EXPECT_TRUE(cellsOf(page, 0)[1].contains(QStringLiteral("src=\"") + folder.path(QStringLiteral("Html/option/preview/x/1p4.jpg"))));
    EXPECT_TRUE(cellsOf(page, 1)[1].contains(u"src=\"nowprinting.gif\""));
    EXPECT_TRUE(cellsOf(page, 2)[1].contains(u"src=\"nowprinting.gif\""));
    // Outside the preview the disk is not asked: the missing picture's path is written as typed. A
    // cell without any picture gets nowprinting.gif in both modes.
    set.PreviewMode = false;
    page = set.MakeHtmlSource();
    EXPECT_TRUE(cellsOf(page, 1)[1].contains(u"x\\2p4.jpg\""));
    EXPECT_TRUE(cellsOf(page, 2)[1].contains(u"src=\"nowprinting.gif\""));
}

TEST_F(RecommendedPage, RowColoursAlternateAndTheTitleRunsIntoTheRow) {
    cHpExpert set;
    // Three rows of one column, so that the first colour comes round again in the third row.
    set.RedimArray(2, 0);
    set.strBackColor = QStringLiteral("AAAAAA");
    set.strBackColor2 = QStringLiteral("BBBBBB");
    set.strBackColor3 = QStringLiteral("CCCCCC");
    set.strBorderColor = QStringLiteral("DDDDDD");
    set.lngBorderWidth = 1;
    set.SetData(1, 0, 4, QStringLiteral("二行目"));
    const QString page = set.MakeHtmlSource();
    EXPECT_TRUE(page.contains(u"<body style=\"text-align: center; background-color: #CCCCCC;\">\r\n<table cellspacing=\"0\""));
    // Rows 0 and 2 have a text and a picture cell each, which makes four. Row 1 has the same two
    // and its title, which takes the colour of its row, so three.
    EXPECT_EQ(page.count(u"background-color: #AAAAAA;"), 4);
    EXPECT_EQ(page.count(u"background-color: #BBBBBB;"), 3);
    EXPECT_TRUE(page.contains(u"  <tr><td style=\"border: 1px solid #DDDDDD; background-color: #BBBBBB;\" colspan=\"1\">二行目</td></tr>  <tr>\r\n"));
    // Only a title is written on one line with its tr tag, and only row 1 has a title.
    EXPECT_EQ(page.count(u"<tr><td"), 1);
    EXPECT_TRUE(page.contains(u"  </tr>\r\n</table>\r\n</body>\r\n</html>"));
}

// What the settings file holds reaches the page only in safe forms: a colour that would
// end the style attribute stops the page (nothing written), and a quote typed in the
// alternative text stays inside its attributes.
TEST_F(RecommendedPage, ColoursAndAlternativeTextFromTheFileStayInTheirAttributes) {
    published(11, {{QStringLiteral("物件名"), QStringLiteral("緑荘")}});
    const QString file = AppEnv::nativePath(cHpExpert::SettingsPath(1));
    const auto put = [&](const char* key, const QString& value) {
        IniFile::writeString(file, u"Property", QString::fromLatin1(key), value);
    };
    // Rows and columns are stored as last indices, so 0 and 0 describe a single cell. Its entries
    // carry row and column in front of their names.
    put("rows", QStringLiteral("0"));
    put("cols", QStringLiteral("0"));
    put("0-0No", QStringLiteral("11"));
    put("0-0Alt", QStringLiteral("写真\"大\" [[ %物件名% ]]"));
    put("0-0Comments", QStringLiteral("<b>[[ %物件名% ]]</b>"));
    cHpExpert set;
    set.ExpartPropertyRead(1);
    const QString page = set.MakeHtmlSource();
    // The quotes typed by the office are escaped along with the filled in name, and alt and title
    // get the same text.
    EXPECT_TRUE(page.contains(u"alt=\"写真&quot;大&quot; 緑荘\" title=\"写真&quot;大&quot; 緑荘\""_qs)) << page.toStdString();
    EXPECT_TRUE(page.contains(u"<b>緑荘</b>"_qs)) << "the comment is HTML";

    for (const char* key : {"BackColor", "BackColor2", "BackColor3", "BorderColor"}) {
        SCOPED_TRACE(key);
        put(key, QStringLiteral("000000;\"><script>x()</script><b style=\""));
        cHpExpert forged;
        // Reading the forged value must not throw, as it stands outside the try block. The refusal
        // comes from MakeHtmlSource.
        forged.ExpartPropertyRead(1);
        try {
            forged.MakeHtmlSource();
            ADD_FAILURE() << "a forged colour reached the page";
        } catch (const VbError& e) {
            EXPECT_EQ(e.number(), 5);
        }
        // A valid colour is put back, so that in the next round only that round's key can cause
        // the error.
        put(key, QStringLiteral("ffffff"));
    }
}

} // namespace WebTest

namespace WebTest {

// The keys typed into the alternative text are filled for the attribute they stand in:
// a column that holds the office's HTML (the Web comments, the free text) is escaped
// there, while the comment cell, element text, takes the same column as it stands.
TEST_F(RecommendedPage, KeysInTheAlternativeTextAreEscapedForTheAttributeEveryColumnIncluded) {
    const QString markup = QStringLiteral("<font color=\"red\">駅近</font>");
    const QString escaped = QStringLiteral("&lt;font color=&quot;red&quot;&gt;駅近&lt;/font&gt;");
    const struct {
        const char* column;
    } cases[] = {{"Webコメント"}, {"携帯Webコメント"}, {"フリーテキスト"}, {"物件名"}};
    for (const auto& c : cases) {
        const QString column = QString::fromUtf8(c.column);
        SCOPED_TRACE(c.column);
        // Number 11 is used again in each round, so the row of the round before has to go first.
        db.execute(QStringLiteral("DELETE FROM T_取扱物件"));
        published(11, {{column, markup}});
        cHpExpert set = row({QStringLiteral("11")});
        const QString key = QStringLiteral("[[ %") + column + QStringLiteral("% ]]");
        // The cell's own comment and alternative text take the place of the defaults set by row(),
        // with the same key in both.
        set.SetData(0, 0, 1, QStringLiteral("<p>") + key + QStringLiteral("</p>"));
        set.SetData(0, 0, 2, QStringLiteral("写真 ") + key);
        const QStringList cells = cellsOf(set.MakeHtmlSource(), 0);
        EXPECT_TRUE(cells[1].contains(QStringLiteral("alt=\"写真 ") + escaped + QStringLiteral("\" title=\"写真 ") + escaped
                                      + QStringLiteral("\"")))
            << cells[1].toStdString();
        // 物件名 is plain text and is escaped in the cell as well. The other three hold HTML and keep
        // their markup there, though not in alt and title.
        const bool html = column != u"物件名";
        EXPECT_TRUE(cells[0].startsWith(QStringLiteral("<p>") + (html ? markup : escaped) + QStringLiteral("</p>")))
            << cells[0].toStdString();
    }
}

} // namespace WebTest
