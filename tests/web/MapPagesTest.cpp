// The map pages: bounds and zoom, icons and legend, the site's map script, marker
// windows, local-information points, the map list page and the detail map blocks.
#include <QImage>
#include <QRegularExpression>

#include "DetailFixture.h"
#include "core/log/cLogger2.h"
#include "web/maps/HtmlMaps.h"

namespace {

using namespace WebTest;

// The text a double-quoted script string literal stands for; a raw quote, a line break
// or "</script" inside it fails the test (the marker call would break there).
QString decodeScriptString(const QString& literal) {
    QString out;
    for (qsizetype i = 0; i < literal.size(); ++i) {
        const QChar c = literal[i];
        EXPECT_NE(c, u'"') << "raw quote at " << i << " in " << literal.toStdString();
        EXPECT_NE(c, u'\r');
        EXPECT_NE(c, u'\n');
        // QString::mid returns a shorter string near the end of the literal, so the comparison
        // needs no length check. ADD_FAILURE does not leave the function, so the rest is still
        // decoded for the caller's comparison.
        if (literal.mid(i, 8).compare(QStringLiteral("</script"), Qt::CaseInsensitive) == 0)
            ADD_FAILURE() << "\"</script\" at " << i;
        // A backslash that is the last character has nothing to escape and is copied as it stands.
        // This condition also keeps the literal[++i] below within the string.
        if (c != u'\\' || i + 1 == literal.size()) {
            out += c;
            continue;
        }
        const QChar e = literal[++i];
        if (e == u'u') {
            out += QChar(char16_t(literal.mid(i + 1, 4).toUShort(nullptr, 16)));
            i += 4;
        } else if (e == u'n') {
            out += u'\n';
        } else if (e == u'r') {
            out += u'\r';
        } else {
            out += e;
        }
    }
    return out;
}

// Common ground for the map tests: helpers that insert coordinate points, categories and picture
// files directly, so that each test sets up just the rows it checks. Derived fixtures add a
// property with a picture or a whole list page.
class MapPages : public DetailFixture {
protected:
    // The base set-up has to run first, because the lines after it change the run state and
    // settings and create folders below the folder it provides. Map mode 1 is the default here;
    // tests of modes 2 and 3 set it themselves.
    void SetUp() override {
        DetailFixture::SetUp();
        Html::Run().MapPagesOn = 1;
        ConfigSetting.Company = QStringLiteral("緑町不動産");
        ConfigSetting.StationNm = QStringLiteral("駅");
        QDir().mkpath(folder.path(QStringLiteral("Html/option")));
        QDir().mkpath(folder.path(QStringLiteral("Html/kaiin")));
    }
    // Adds one coordinate row for a property. Calling it twice with the same number gives that
    // property two points, which the once-per-property test uses.
    void point(qint64 property, double lat, double lng, bool published = true, bool memberOnly = false) {
        db.execute(QStringLiteral("INSERT INTO 緯度経度マスタ (物件ID, 緯度, 経度, GoogleMap公開, 会員公開) VALUES (?,?,?,?,?)"),
                   {property, lat, lng, published, memberOnly});
    }
    // Adds a point that belongs to no property: 物件ID 0 is what sets local information apart from
    // property points in the same table. Category 0 stands for no category. The new row's ID is
    // returned because markers and picture files are named after it.
    qint64 localPoint(qint64 category, double lat, double lng, const QString& name = QStringLiteral("公園"),
                      const QString& comment = QString()) {
        db.execute(QStringLiteral("INSERT INTO 緯度経度マスタ (物件ID, 分類ID, 名称, コメント, 緯度, 経度, GoogleMap公開) "
                                  "VALUES (0,?,?,?,?,?,-1)"),
                   {category, name, comment, lat, lng});
        // The highest ID is that of the row just inserted as long as IDs grow and nothing else
        // inserts in between.
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT MAX(ID) FROM 緯度経度マスタ"));
        return rs[0].toLong();
    }
    // ランクマスタ holds several lists told apart by 切替フラグ, and list 10 is the one for local-information
    // categories. The display order is separate from the number, so tests can make the two
    // disagree.
    void category(qint64 number, const QString& name, qint64 order) {
        db.execute(QStringLiteral("INSERT INTO ランクマスタ (切替フラグ, 番号, ランク名称, 表示順位) VALUES (10,?,?,?)"),
                   {number, name, order});
    }
    // The outer join keeps a property without a point as a row with null coordinates, and gives a
    // property with two points two rows. Sorting by property and then by point ID keeps those rows
    // together with the oldest point first.
    ldb::Recordset listRows() {
        return db.openRecordset(QStringLiteral("SELECT * FROM T_取扱物件 LEFT OUTER JOIN 緯度経度マスタ ON "
                                               "緯度経度マスタ.物件ID = T_取扱物件.物件番号 ORDER BY 物件番号, 緯度経度マスタ.ID"),
                                ldb::RecordsetKind::Snapshot);
    }
    // Writes a real JPEG of the given size, because the page code scales the picture: 300 by 200
    // becomes 150 by 100 in a marker window and 50 by 33 in the list. A failed ASSERT in here
    // leaves only this helper, not the calling test.
    void picture(const QString& relative, int width, int height) {
        const QString path = folder.path(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        ASSERT_TRUE(image.save(path, "JPEG"));
    }
    QString text(const QString& relative) { return QString::fromUtf8(fileBytes(relative)); }
};

// ---- bounds ----

TEST_F(MapPages, BoundsZoomAndMarginFollowTheSpanOfTheCountedPoints) {
    // The cases step across the limits. A longitude span of exactly 0.0037 still gives zoom 16,
    // while 0.0038 gives 15. A latitude span of 0.01 counts as 0.01 * 1.72 = 0.0172 and gives 14,
    // with a margin that differs from case to case.
    struct Case {
        const char* what;
        QList<std::pair<double, double>> points;  // lat, lng
        std::int16_t zoom;
        double margin;
    } cases[] = {
        {"one point", {{35.6, 139.7}}, 17, 0.0037},
        {"longitude span 0.0037", {{35.6, 139.7}, {35.6, 139.7037}}, 16, 0.0037},
        {"longitude span just above 0.0037", {{35.6, 139.7}, {35.6, 139.7038}}, 15, 0.0011234539},
        {"latitude span 0.01 counts 1.72 times", {{35.60, 139.7}, {35.61, 139.7}}, 14, 0.014934539},
        {"span above 15.2929", {{30.0, 130.0}, {30.0, 146.0}}, 4, 0.0},
    };
    for (const Case& c : cases) {
        // Both tables are emptied for each case; a point left from the case before would widen the
        // span and change zoom and centre.
        db.execute(QStringLiteral("DELETE FROM T_取扱物件"));
        db.execute(QStringLiteral("DELETE FROM 緯度経度マスタ"));
        qint64 number = 1;
        for (const auto& [lat, lng] : c.points) {
            // Each point gets a property of its own, so the joined list has exactly one row per
            // point.
            addPublished(number);
            point(number++, lat, lng);
        }
        ldb::Recordset rows = listRows();
        double cLat = 0, cLng = 0;
        Html::MapBounds lat{0, 0}, lng{0, 0};
        EXPECT_EQ(Html::GetMapBounds(rows, cLat, cLng, lat, lng), c.zoom) << c.what;
        // The expected edges are worked out from the raw points. Starting at the far opposite
        // extremes makes the first point replace all four values, which also covers the case with
        // a single point.
        double north = -1e9, south = 1e9, east = -1e9, west = 1e9;
        for (const auto& [y, x] : c.points) {
            north = std::max(north, y), south = std::min(south, y), east = std::max(east, x), west = std::min(west, x);
        }
        EXPECT_NEAR(cLat, (north + south) / 2, 1e-9) << c.what;
        EXPECT_NEAR(cLng, (east + west) / 2, 1e-9) << c.what;
        // In MapBounds index 0 is the upper edge (north or east) and index 1 the lower one (south
        // or west), each pushed outwards by the margin. The single point at latitude 35.6
        // therefore gives 35.6037 and 35.5963.
        EXPECT_NEAR(lat[0], north + c.margin, 1e-9) << c.what;
        EXPECT_NEAR(lat[1], south - c.margin, 1e-9) << c.what;
        EXPECT_NEAR(lng[0], east + c.margin, 1e-9) << c.what;
        EXPECT_NEAR(lng[1], west - c.margin, 1e-9) << c.what;
        // Finding the bounds walks through the recordset, so it has to be moved back afterwards.
        // Left at its end, it would give the caller no rows to list.
        EXPECT_FALSE(rows.eof()) << c.what << ": left at its first row";
    }
}

TEST_F(MapPages, BoundsLeaveOutPointsThatDoNotShow) {
    // Each of the six properties drops out for a different reason, and the points have different
    // coordinates, so one that was counted by mistake would show in the centre and the bounds.
    addPublished(1, 0, 1);  // mail publication
    point(1, 35.0, 139.0);
    addPublished(2, 0, 3);  // rough publication
    point(2, 35.1, 139.1);
    addPublished(3);
    point(3, 35.2, 139.2, false);  // not published on the map
    addPublished(4);
    point(4, 0, 139.3);  // no latitude
    addPublished(5);
    point(5, 35.4, 139.4, true, true);  // members only
    addPublished(6);  // no point at all
    ldb::Recordset rows = listRows();
    double cLat = 0, cLng = 0;
    Html::MapBounds lat{0, 0}, lng{0, 0};
    // With no point counted the zoom is 0 and the outputs stay at 0. The list page passes the same
    // values on as initialize(0,0,0,0) when it has nothing to show.
    EXPECT_EQ(Html::GetMapBounds(rows, cLat, cLng, lat, lng), 0);
    EXPECT_EQ(cLat, 0);
    EXPECT_EQ(lat[0], 0);

    // Only property 5 changes sides in a member run; the other five stay out. It is then the
    // single counted point, hence zoom 17 and a centre on its own latitude 35.4.
    Html::Run().MemberRun = true;
    rows = listRows();
    EXPECT_EQ(Html::GetMapBounds(rows, cLat, cLng, lat, lng), 17) << "the member run counts the member-only point";
    EXPECT_NEAR(cLat, 35.4, 1e-9);
}

// ---- icons, categories and legend ----

TEST_F(MapPages, IconFilesPreferGifAndFallBackToPointOne) {
    // Number 5 has both formats and number 7 only a PNG, so the first expectation tests the
    // preference and the second the fallback to PNG.
    touch(QStringLiteral("Html/option/point5.png"));
    touch(QStringLiteral("Html/option/point5.gif"));
    touch(QStringLiteral("Html/option/point7.png"));
    const QString option = AppFolder() + QStringLiteral("Html\\option\\");
    EXPECT_EQ(Html::GetIconFile(5), option + QStringLiteral("point5.gif"));
    EXPECT_EQ(Html::GetIconFile(7), option + QStringLiteral("point7.png"));
    // With neither format present the name of point1.gif is returned, though this test creates no
    // such file.
    EXPECT_EQ(Html::GetIconFile(9), option + QStringLiteral("point1.gif"));
}

TEST_F(MapPages, RankNamesOfListTen) {
    category(4, QStringLiteral("病院"), 1);
    // Number 5 exists only in list 3. A lookup by number alone would return that name, so the
    // expected 未分類 shows that the list is part of the search.
    db.execute(QStringLiteral("INSERT INTO ランクマスタ (切替フラグ, 番号, ランク名称, 表示順位) VALUES (3, 5, 'よそ', 1)"));
    EXPECT_EQ(Html::GetRankName(4), QStringLiteral("病院"));
    EXPECT_EQ(Html::GetRankName(5), QStringLiteral("未分類"));
    EXPECT_EQ(Html::GetRankName(0), QStringLiteral("未分類"));
}

// The legend is not returned but stored in Run().MapLegend, where the page code picks it up. With
// no categories it is one general entry named 地域情報 and has no 未分類 entry.
TEST_F(MapPages, LegendBreaksAfterEveryNinthCategory) {
    const QString empty = QStringLiteral("<img src=\"option/point1.gif\" align=\"middle\" alt=\"地域情報\">&nbsp;地域情報");
    Html::GetIconDescript();
    EXPECT_EQ(Html::Run().MapLegend, empty);

    // Order 19 - i puts category 18 first and category 1 last. The 18 categories and the closing
    // 未分類 entry make 19 entries, which break into lines of 9, 9 and 1.
    for (int i = 1; i <= 18; ++i)
        category(i, QStringLiteral("分類") + QString::number(i), 19 - i);  // shown in reverse number order
    // A category's icon number is its own number plus one, since point1 stands for points without
    // a category. Category 18 therefore uses point19.png, while those without an icon file show
    // point1.gif.
    touch(QStringLiteral("Html/option/point19.png"));
    // The second call has to replace the stored legend, not extend it: the first line is now
    // expected to begin with category 18.
    Html::GetIconDescript();
    const QString legend = Html::Run().MapLegend;
    const QStringList lines = legend.split(QStringLiteral("<br>"));
    ASSERT_EQ(lines.size(), 3) << legend.toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("<img src=\"option/point19.png\" align=\"middle\" alt=\"分類18\">&nbsp;分類18&nbsp;&nbsp;")));
    EXPECT_EQ(lines[2], QStringLiteral("<img src=\"option/point1.gif\" align=\"middle\" alt=\"未分類\">&nbsp;未分類&nbsp;&nbsp;"));
    EXPECT_EQ(lines[1].count(QStringLiteral("<img")), 9);

    // The prefix goes in front of all 19 icon paths, including those that fell back to point1.gif,
    // because member pages lie one folder deeper.
    Html::Run().MemberListPrefix = QStringLiteral("../");
    Html::GetIconDescript();
    EXPECT_EQ(Html::Run().MapLegend.count(QStringLiteral("src=\"../option/")), 19);
}

TEST_F(MapPages, LegendNamesAreEscaped) {
    // The name appears twice in an entry, as the alt attribute and as text, and has to be escaped
    // in both places.
    category(1, QStringLiteral("<b>店</b>"), 1);
    Html::GetIconDescript();
    EXPECT_TRUE(Html::Run().MapLegend.contains(QStringLiteral("alt=\"&lt;b&gt;店&lt;/b&gt;\">&nbsp;&lt;b&gt;店&lt;/b&gt;")));
}

// ---- gmap.js ----

TEST_F(MapPages, MapScriptIsWrittenOnceAndKeptAtItsVersion) {
    const QString path = QStringLiteral("Html/option/gmap.js");
    // No script exists yet, so the first call writes it. Its bytes are kept as the reference for
    // the cases below, in which an outdated file must be replaced by exactly the same content.
    Html::ConfirmGoogleMapScriptVersion();
    const QByteArray written = fileBytes(path);
    // The byte order mark is followed by an empty line, so the version stands on the second line
    // of the file.
    ASSERT_TRUE(written.startsWith("\xEF\xBB\xBF\r\n// Version1.00 //\r\n"));
    EXPECT_EQ(written.count("\r\n"), 40);
    EXPECT_TRUE(written.endsWith("    }\r\n  }\r\n"));
    EXPECT_TRUE(written.contains("  function pullDown(Index) {\r\n"));

    struct Case {
        // The version counts on the second line, or on the only line of a one-line file. It does
        // not count on a third line: the last case has an empty second line, so its file is
        // written anew although the version text occurs in it.
        const char* what;
        QByteArray before;
        bool kept;
    } cases[] = {
        {"current version, other lines", "\xEF\xBB\xBF\r\n// Version1.00 //\r\nmine\r\n", true},
        {"one line with the version", " /Version1.00/ ", true},
        {"another version", "\r\n// Version0.90 //\r\n", false},
        {"empty file", "", false},
        {"empty second line", "x\r\n\r\nVersion1.00\r\n", false},
    };
    for (const Case& c : cases) {
        touch(path, c.before);
        Html::ConfirmGoogleMapScriptVersion();
        // The comparison is byte for byte. A file with the current version keeps lines a user has
        // changed, such as "mine", and is not brought back to the standard text.
        EXPECT_EQ(fileBytes(path), c.kept ? c.before : written) << c.what;
    }
}

TEST_F(MapPages, MapScriptThatCannotBeReadIsLoggedAndRaised) {
    // Creating a folder under the script's own name gives a path that exists but cannot be read as
    // a file. The folder inside it shows afterwards that nothing was removed to make room for a
    // new script.
    QDir().mkpath(folder.path(QStringLiteral("Html/option/gmap.js/inside")));
    Logger().setOutputPath(AppFolder() + QStringLiteral("map.log"));
    Logger().setOutputLevel(cLogger2::Debug);
    Logger().setAllowOutput(true);
    EXPECT_ANY_THROW(Html::ConfirmGoogleMapScriptVersion());
    // Output is switched off again before the log is read, and because the logger is shared: later
    // tests would otherwise go on writing to this path.
    Logger().setAllowOutput(false);
    EXPECT_TRUE(QFileInfo(folder.path(QStringLiteral("Html/option/gmap.js/inside"))).isDir());
    // The log is written in code page 932, so it has to be decoded before the Japanese level mark
    // can be compared.
    EXPECT_TRUE(TextCodec::fromCp932(fileBytes(QStringLiteral("map.log"))).contains(QStringLiteral("【WARN】ConfirmGoogleMapScriptVersion")));
}

// ---- marker windows ----

class MapWindows : public MapPages {
protected:
    // Prepares property 123 with known values, one public floor plan in slot 1 whose file exists,
    // and one map point. The tests below change single parts of this state and build the window
    // again.
    void SetUp() override {
        MapPages::SetUp();
        addPublished(123, 0, 0,
                     {{QStringLiteral("賃料"), 85000},
                      {QStringLiteral("駅名"), QStringLiteral("渋谷")},
                      {QStringLiteral("沿線"), QStringLiteral("山手線")},
                      {QStringLiteral("徒歩"), 5},
                      {QStringLiteral("面積㎡"), 25.5}});
        db.execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (123, 1, 1, 1, 0)"));
        // ImagePath names the place where the page code looks for the file, and relative() turns
        // it into the form picture() takes. A picture row without its file would be passed over.
        picture(relative(ImageObject().ImagePath(123, 1, 0, PublishFlag::Yes, 0)), 300, 200);
        point(123, 35.658, 139.7016);
    }
    // Builds one window text from the present state of the tables. Part 0 is the main text, and
    // part -1 is the picture part used in map modes 2 and 3.
    QString window(std::int16_t part) {
        ldb::Recordset rows = listRows();
        // The row and the property's pictures are put into the run state before the window is
        // made. Both are read anew on each call, so changes a test makes to the tables or to
        // MemberRun take effect.
        Html::Run().Row = rows;
        Html::ReadBukkenImages(123);
        return Html::MakeInfoWindowHtml(rows, part);
    }
};

TEST_F(MapWindows, WholeWindowInMapModeOne) {
    // The text is meant to stand between double quotes in a script call, so its attribute quotes
    // arrive with a backslash. This is checked on the raw text, as decoding removes it.
    EXPECT_TRUE(window(0).startsWith(QStringLiteral("<table cellspacing=\\\"0\\\" class=\\\"map-data\\\">")));
    const QString decoded = decodeScriptString(window(0));
    // The area is also given in tsubo: 25.5 * 0.3025 = 7.71375, shown as 7.71. The picture of 300
    // by 200 is reduced to 150 by 100, and the station appears without its line name.
    EXPECT_EQ(decoded,
              QStringLiteral("<table cellspacing=\"0\" class=\"map-data\"><tr><td class=\"title\">物件番号</td><td class=\"data\">123</td></tr>"
                             "<tr><td class=\"title\">賃料</td><td class=\"mappay\">￥85,000</td></tr><tr><td class=\"title\">交通</td>"
                             "<td class=\"data\">渋谷 徒歩5分<br /></td></tr><tr><td class=\"title\">面積</td><td class=\"data\">25.5m<sup>2</sup>"
                             " ( 7.71坪 )</td></tr><tr><td class=\"title\">画像</td><td class=\"data\"><a href=\"1/123p1.jpg\" target=\"_blank\">"
                             "<img src=\"1/123p1.jpg\" height=\"100\" width=\"150\" border=\"0\" alt=\"拡大してご覧になれます\" /></a></td></tr></table>"));
}

// Mode 1 keeps the picture as the last row of the table. From mode 2 on, part 0 ends after the
// area row and the picture stands alone in a div, so the script can show the two texts separately.
TEST_F(MapWindows, DataAndPicturePartsApartInMapModeTwoAndAbove) {
    for (std::int16_t mode : {2, 3}) {
        Html::Run().MapPagesOn = mode;
        const QString data = decodeScriptString(window(0));
        EXPECT_TRUE(data.endsWith(QStringLiteral("25.5m<sup>2</sup> ( 7.71坪 )</td></tr></table>"))) << mode;
        EXPECT_FALSE(data.contains(QStringLiteral("画像")));
        EXPECT_EQ(decodeScriptString(window(-1)),
                  QStringLiteral("<div><a href=\"1/123p1.jpg\" target=\"_blank\"><img src=\"1/123p1.jpg\" height=\"100\" width=\"150\" "
                                 "border=\"0\" alt=\"拡大してご覧になれます\" /></a></div>"))
            << mode;
    }
}

TEST_F(MapWindows, HostileValuesStayOneScriptStringOfEscapedText) {
    // One value with everything that could end the string or the script block early: a quote, a
    // backslash, a closing script tag and a line break, followed by a tag that would change the
    // markup.
    const QString hostile = QStringLiteral("a\"b\\c</script>\r\nd<i>");
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 駅名=?, バス停種別=?, バス停名=?, バス停手段=?, バス停時間=3"),
               {hostile, hostile, hostile, hostile});
    // The configured text takes the place of the amount when the rent is 0, so this setting has to
    // pass through the same escaping as values from the database.
    ConfigSetting.ChangingChinryo = hostile;
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 賃料=0"));
    const QString decoded = decodeScriptString(window(0));
    // What is left after the script layer is undone: quotes and angle brackets as HTML entities,
    // the backslash unchanged and the line break dropped.
    const QString shown = QStringLiteral("a&quot;b\\c&lt;/script&gt;d&lt;i&gt;");
    EXPECT_TRUE(decoded.contains(QStringLiteral("<td class=\"mappay\">") + shown + QStringLiteral("</td>"))) << decoded.toStdString();
    EXPECT_TRUE(decoded.contains(QStringLiteral("<td class=\"data\">") + shown + QStringLiteral(" 徒歩5分<br /></td>")));
    // The bus row takes its title from the stop's kind and its cell from name, means and minutes
    // joined together, so the hostile value appears once in the title and twice in the data.
    EXPECT_TRUE(decoded.contains(QStringLiteral("<tr><td class=\"title\">") + shown + QStringLiteral("</td><td class=\"data\">") + shown + shown
                                 + QStringLiteral("3分</td></tr>")));
    EXPECT_FALSE(decoded.contains(u"<i>"));
}

TEST_F(MapWindows, PicturesChosenByOrderAvailabilityAndAudience) {
    // The fixture's own floor plan in slot 1 has to go, or it would be chosen before the ones
    // added here.
    db.execute(QStringLiteral("DELETE FROM 画像マスタ"));
    // Floor plans in slots 2 and 12, photos in slots 13 and 20; slot 2's file missing.
    for (auto [kind, order, file] : {std::tuple{1, 2, false}, {1, 4, true}, {2, 6, true}, {2, 13, true}}) {
        // 画像公開 is 1 only for the photos, which makes them member-only, while both floor plans stay
        // public.
        db.execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (123, ?, ?, 1, ?)"),
                   {kind, order, kind == 2 ? 1 : 0});
        // The display order counts within a kind, and PictureFolder turns the pair into the slot
        // that names folder and file. Kind 2 with order 6 gives slot 13, hence 13/123p13.jpg.
        const int slot = ImageObject().PictureFolder(qint16(kind), order).toInt();
        if (file)
            picture(relative(ImageObject().ImagePath(123, slot, 0, PublishFlag::Yes, kind == 2 ? 1 : 0)), 40, 40);
    }
    // With no text configured, the notice on member-only pictures is expected to be 会員のみ閲覧可能.
    HpGeneralSetting.MemberExplanatory = QString();
    const QString pub = decodeScriptString(window(0));
    // Slot 2 comes first but has no file, so the next floor plan, slot 12, is used. Its 40 by 40
    // picture is enlarged to a height of 150, so scaling works in both directions.
    EXPECT_TRUE(pub.contains(QStringLiteral("<a href=\"12/123p12.jpg\" target=\"_blank\"><img src=\"12/123p12.jpg\" height=\"150\"")))
        << pub.toStdString();
    EXPECT_TRUE(pub.contains(QStringLiteral("<a href=\"kaiin/13/123p13.jpg\" target=\"_blank\"><img src=\"option/picture6.gif\" "
                                            "border=\"0\" alt=\"会員のみ閲覧可能\" /></a>")));
    EXPECT_FALSE(pub.contains(QStringLiteral("123p20")));

    Html::Run().MemberRun = true;
    // The same photo now shows itself, and its path has no kaiin/ because the member page already
    // lies in that folder.
    const QString member = decodeScriptString(window(0));
    EXPECT_TRUE(member.contains(QStringLiteral("<a href=\"13/123p13.jpg\" target=\"_blank\"><img src=\"13/123p13.jpg\"")))
        << member.toStdString();
}

TEST_F(MapWindows, ListPictureCellTakesThePhotoFirstThenTheFloorPlan) {
    HpGeneralSetting.MadoriExplanatory = QStringLiteral("間取");
    HpGeneralSetting.PhotoExplanatory = QStringLiteral("写真");
    HpGeneralSetting.MemberExplanatory = QString();
    ldb::Recordset rows = listRows();
    Html::Run().Row = rows;
    // Without any photo the floor plan fills the cell. Its 300 by 200 is fitted into 50 by 50,
    // which gives 50 by 33.
    EXPECT_EQ(Html::MakeMapPictureCell(rows),
              QStringLiteral("<a href=\"1/123p1.jpg\" rel=\"lightbox\" title=\"\" target=\"_blank\"><img src=\"1/123p1.jpg\" "
                             "border=\"0\" height=\"33\" width=\"50\" alt=\"間取\" /></a>"));

    // A member-only photo in slot 4 and a public one in slot 5 whose file is missing.
    db.execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開, コメント) VALUES (123, 2, 1, 1, 1, '外観')"));
    db.execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (123, 2, 2, 1, 0)"));
    picture(relative(ImageObject().ImagePath(123, 4, 0, PublishFlag::Yes, 1)), 100, 100);
    // A photo goes before a floor plan even if it is for members only: visitors get the key icon
    // and not the public plan. The title stays empty, so the photo's comment 外観 is not shown to
    // them.
    EXPECT_EQ(Html::MakeMapPictureCell(rows),
              QStringLiteral("<a href=\"kaiin/4/123p4.jpg\" rel=\"lightbox\" title=\"\" target=\"_blank\"><img src=\"option/key.gif\" "
                             "border=\"0\" alt=\"会員のみ閲覧可能\" /></a>"));
    // In the member run the photo itself appears, with its comment as the title.
    Html::Run().MemberRun = true;
    EXPECT_EQ(Html::MakeMapPictureCell(rows),
              QStringLiteral("<a href=\"4/123p4.jpg\" rel=\"lightbox\" title=\"外観\" target=\"_blank\"><img src=\"4/123p4.jpg\" "
                             "border=\"0\" height=\"50\" width=\"50\" alt=\"写真\" /></a>"));
    // Only the files are removed; the table rows still say published. Member-only pictures have a
    // different path, so the last argument has to match the one used when slot 4 was written.
    for (int slot : {1, 4})
        QFile::remove(AppEnv::nativePath(ImageObject().ImagePath(123, slot, 0, PublishFlag::Yes, slot == 4 ? 1 : 0)));
    EXPECT_EQ(Html::MakeMapPictureCell(rows), QString()) << "published pictures without their files";
}

// ---- local-information points ----

TEST_F(MapPages, LocalPointsInsideTheBoxOnlyWithTheirCategoryIcons) {
    // Category 4 has the lower place and category 2 the higher one, so sorting by number and not
    // by display order would give a different result only if the order column were reversed; here
    // 学校 must come before 病院.
    category(4, QStringLiteral("病院"), 2);
    category(2, QStringLiteral("学校"), 1);
    touch(QStringLiteral("Html/option/point5.gif"));
    // Points lying exactly on an edge count as inside, while 34.9999 just below the south edge
    // does not.
    const qint64 south = localPoint(4, 35.0, 139.5);        // on the south bound
    const qint64 east = localPoint(2, 35.5, 140.0);         // on the east bound
    localPoint(2, 34.9999, 139.5);                          // just outside
    const qint64 plain = localPoint(0, 35.2, 139.6);
    localPoint(7, 35.3, 139.6);                             // no such category: no marker
    // The bounds are given as north, south and east, west, in the order in which GetMapBounds
    // fills them.
    const Html::MapBounds lat{36.0, 35.0};
    const Html::MapBounds lng{140.0, 139.0};
    PageWriter page(AppFolder() + QStringLiteral("Html\\markers.txt"), PageWriter::Encoding::Utf8WithBom);
    ldb::Recordset q1, q2;
    const QString q1Text = QStringLiteral("SELECT * FROM 緯度経度マスタ WHERE 物件ID=0 AND GoogleMap公開=TRUE AND 分類ID=0 ORDER BY 分類ID ASC");
    // The condition on ランクマスタ.切替フラグ is applied after the join and drops rows that found no
    // category. That is why the point of category 7 gets no marker although the join is an outer
    // one.
    const QString q2Text = QStringLiteral(
        "SELECT 緯度経度マスタ.*,ランクマスタ.* FROM 緯度経度マスタ LEFT JOIN ランクマスタ ON 緯度経度マスタ.分類ID=ランクマスタ.番号 "
        "WHERE 緯度経度マスタ.物件ID=0 AND 緯度経度マスタ.GoogleMap公開=TRUE AND ランクマスタ.切替フラグ=10 ORDER BY ランクマスタ.表示順位 ASC");
    // MakeLocalMarkers receives the query text and a recordset still unopened, and returns the
    // number of markers written. MakeLocalList gets no query text, so the markers have to be
    // written first.
    EXPECT_EQ(Html::MakeLocalMarkers(q1, q1Text, page, lat, lng), 1);
    EXPECT_EQ(Html::MakeLocalMarkers(q2, q2Text, page, lat, lng), 2);
    // The counter is passed through both list calls, so numbering and row colours run on from the
    // 2 categorised points to the uncategorised one.
    std::int32_t counter = 0;
    Html::MakeLocalList(q2, lat, lng, counter, page);
    Html::MakeLocalList(q1, lat, lng, counter, page);
    EXPECT_EQ(counter, 3);
    // The writer is closed before the file is read back, so that all of the output is in it.
    page.close();
    const QString t = text(QStringLiteral("Html/markers.txt"));
    // Local markers carry 9999 in front of the point's ID, so ID 4 becomes 99994. Coordinates are
    // written without trailing zeros: 35.0 appears as 35.
    EXPECT_TRUE(t.contains(QStringLiteral("      SetIcon(9999") + QString::number(plain) + QStringLiteral(",iconObj1,35.2,139.6,\"")));
    EXPECT_TRUE(t.contains(QStringLiteral("      SetIcon(9999") + QString::number(south) + QStringLiteral(",iconObj5,35,139.5,\"")));
    EXPECT_TRUE(t.contains(QStringLiteral("      SetIcon(9999") + QString::number(east) + QStringLiteral(",iconObj3,35.5,140,\"")));
    EXPECT_EQ(t.count(QStringLiteral("SetIcon(")), 3);
    // Categories by display order, 未分類 last, row classes running on across both lists.
    const qsizetype school = t.indexOf(QStringLiteral("alt=\"学校\" />&nbsp;&nbsp;学校</td></tr>"));
    const qsizetype hospital = t.indexOf(QStringLiteral("src=\"option/point5.gif\""));
    const qsizetype none = t.indexOf(QStringLiteral("<img src=\"option/point1.gif\" align=\"middle\" alt=\"未分類\" />&nbsp;&nbsp;未分類</td></tr>"));
    // indexOf gives -1 for a missing text, so the first comparison with 0 and the rising chain
    // after it also prove that all three entries exist.
    EXPECT_TRUE(school > 0 && hospital > school && none > hospital) << t.toStdString();
    static const QRegularExpression classes(QStringLiteral("class=\"(odd|even)-center\""));
    QStringList seen;
    for (auto m = classes.globalMatch(t); m.hasNext();)
        seen << m.next().captured(1);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("odd"), QStringLiteral("even"), QStringLiteral("odd")}));

    // The arguments are south, north, west and east, unlike the order in MapBounds. The box holds
    // only the point of category 7 at 35.3, 139.6, since the uncategorised point at 35.2 lies
    // below it.
    EXPECT_TRUE(Html::ExistsLocalPointInBounds(35.25, 35.35, 139.5, 139.7)) << "a point of no listed category counts";
    EXPECT_FALSE(Html::ExistsLocalPointInBounds(10, 11, 10, 11));
}

// Surrounding spaces are trimmed from the name. In the comment a line break turns into a br tag
// while the stored angle brackets become entities, so the tag must not be escaped along with the
// text.
TEST_F(MapPages, LocalPointWindowAndPictureCell) {
    const qint64 id = localPoint(0, 35.0, 139.0, QStringLiteral(" 駅前\"公園\" "), QStringLiteral("一行目\r\n<二行目>"));
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 緯度経度マスタ WHERE ID=?"), ldb::RecordsetKind::Snapshot, 0, {id});
    EXPECT_EQ(decodeScriptString(Html::MakeLocalInfoWindowHtml(rs)),
              QStringLiteral("<table cellspacing=\"0\" class=\"map-data\"><tr><td class=\"title\">名称</td><td class=\"data\">駅前&quot;公園&quot;</td></tr>"
                             "<tr><td class=\"title\">コメント</td><td class=\"data\">一行目<br />&lt;二行目&gt;</td></tr></table>"));
    EXPECT_EQ(Html::MakeLocalPictureCell(std::int32_t(id)), QString());

    // A local point's picture needs no table row: it is found by the file name alone, the point's
    // ID in folder 9. The same 600 by 400 file appears as 150 by 100 in the window and 50 by 33 in
    // the list.
    picture(QStringLiteral("Html/9/") + QString::number(id) + QStringLiteral(".jpg"), 600, 400);
    HpGeneralSetting.PhotoExplanatory = QStringLiteral("写真");
    const QString file = QStringLiteral("9/") + QString::number(id) + QStringLiteral(".jpg");
    EXPECT_TRUE(decodeScriptString(Html::MakeLocalInfoWindowHtml(rs))
                    .endsWith(QStringLiteral("<tr><td class=\"title\">画像</td><td class=\"data\"><a href=\"") + file
                              + QStringLiteral("\" rel=\"lightbox\" title=\"\" target=\"_blank\"><img src=\"") + file
                              + QStringLiteral("\" height=\"100\" width=\"150\" border=\"0\" alt=\"拡大してご覧になれます\" /></a></td></tr></table>")));
    EXPECT_EQ(Html::MakeLocalPictureCell(std::int32_t(id)),
              QStringLiteral("<a href=\"") + file + QStringLiteral("\" target=\"_blank\"><img src=\"") + file
                  + QStringLiteral("\" border=\"0\" height=\"33\" width=\"50\" alt=\"写真\" /></a>"));
}

// ---- the map list page ----

class MapListPage : public MapPages {
protected:
    // Prepares a station page for 渋谷 on the only configured line. In PicMake the value 4 switches
    // on the property map page and 8 the local page, so 4 + 8 allows both. Index 0 holds the
    // settings of public pages and index 1 those of member pages.
    void SetUp() override {
        MapPages::SetUp();
        HpKyojyu[0].PicMake = 4 + 8;
        HpChusya[0].PicMake = 4 + 8;
        HpKyojyu[1].PicMake = 4 + 8;
        EnsenItem line;
        line.Name = QStringLiteral("山手線");
        EkiItem station;
        station.Name = QStringLiteral("渋谷");
        line.Stations << station;
        ConfigSetting.Ensen << line;
        Html::RunState& r = Html::Run();
        r.PageTitle = QStringLiteral("渋谷物件情報");
        // Both indexes are 0 and point at the line and station added above. Tests that need an
        // area page set StationIndex to -1.
        r.LineIndex = 0;
        r.StationIndex = 0;
        r.StationRun = 1;
        r.ListShown = true;
    }
    // Writes one page from the present tables and returns what is then on disk. If the page is not
    // made, that is the older file, which the gate test relies on. The ending is -lc for the local
    // page and -gl for the property page.
    QString write(bool local = false, std::int16_t listKind = 0, const QString& name = QStringLiteral("10-1s")) {
        ldb::Recordset rows = listRows();
        const QString folderName = Html::Run().MemberRun ? QStringLiteral("Html\\kaiin\\") : QStringLiteral("Html\\");
        Html::MakeGoogleMap(AppFolder() + folderName + name + (local ? QStringLiteral("-lc.html") : QStringLiteral("-gl.html")), name, rows,
                            local, listKind);
        return pageOf(local, name);
    }
    QString pageOf(bool local, const QString& name = QStringLiteral("10-1s")) {
        return text((Html::Run().MemberRun ? QStringLiteral("Html/kaiin/") : QStringLiteral("Html/")) + name
                    + (local ? QStringLiteral("-lc.html") : QStringLiteral("-gl.html")));
    }
    // Adds a published property with one public point. Values in "more" replace the default name
    // and rent, and 種別 and 公開オプション are also handed to addPublished as arguments of their own.
    void mappedProperty(qint64 number, double lat, double lng, const QVariantMap& more = {}) {
        QVariantMap c{{QStringLiteral("物件名"), QStringLiteral("メゾン") + QString::number(number)}, {QStringLiteral("賃料"), 70000}};
        for (auto it = more.begin(); it != more.end(); ++it)
            c.insert(it.key(), it.value());
        addPublished(number, c.value(QStringLiteral("種別"), 0).toInt(), c.value(QStringLiteral("公開オプション"), 0).toInt(), c);
        point(number, lat, lng);
    }
    // Collects the marker calls, one per line. This works because window texts contain no line
    // breaks, so a call never runs over several lines.
    static QStringList setIconCalls(const QString& page) {
        QStringList out;
        for (const QString& line : page.split(QStringLiteral("\r\n")))
            if (line.startsWith(QStringLiteral("      SetIcon(")))
                out << line;
        return out;
    }
};

TEST_F(MapListPage, GateByPicMakeLeavesAnOlderPageAlone) {
    touch(QStringLiteral("Html/10-1s-gl.html"), "older");
    touch(QStringLiteral("Html/10-1s-lc.html"), "older");
    // With 8 alone only the local page is made. write() then returns the untouched "older" for the
    // property page.
    HpKyojyu[0].PicMake = 8;
    EXPECT_EQ(write(false).toUtf8(), "older");
    EXPECT_NE(write(true).toUtf8(), "older");
    HpKyojyu[0].PicMake = 4;
    // The local page was written a few lines above, so the old content has to be put back before
    // the opposite setting is tried.
    touch(QStringLiteral("Html/10-1s-lc.html"), "older");
    EXPECT_EQ(write(true).toUtf8(), "older");
    EXPECT_FALSE(write(false).contains(u"-lc.html")) << "no link to a local page that is not made";
}

// The page's first bytes are checked separately because of the byte order mark. The single
// property gives its own coordinates as centre and zoom 17 in the initialize call.
TEST_F(MapListPage, HeadOfAResidentialStationPage) {
    mappedProperty(1, 35.658, 139.7016);
    write();
    const QByteArray bytes = fileBytes(QStringLiteral("Html/10-1s-gl.html"));
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\""));
    const QString page = pageOf(false);
    for (const QString& line :
         {QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\">\r\n  <head>\r\n"),
          QStringLiteral("  <meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\" />\r\n"),
          QStringLiteral("  <meta name=\"keywords\" content=\"渋谷,不動産,賃貸\" />\r\n"),
          QStringLiteral("  <meta name=\"description\" content=\"渋谷物件の不動産物件情報は緑町不動産にお任せください。\" />\r\n"),
          QStringLiteral("  <link href=\"k_station.css\" rel=\"stylesheet\" type=\"text/css\" />\r\n"),
          QStringLiteral("  <link href=\"option/mtv.css\" rel=\"stylesheet\" type=\"text/css\" />\r\n"),
          QStringLiteral("  <script src=\"option/js/litebox-1.0.js\" type=\"text/javascript\"></script>\r\n"),
          QStringLiteral("  <title>渋谷物件情報</title>\r\n  <script type=\"text/javascript\" src=\"option/gmap.js\"></script>\r\n"),
          QStringLiteral("  <script type=\"text/javascript\" src=\"https://maps.googleapis.com/maps/api/js?key=\"></script>\r\n"
                         "  <script type=\"text/javascript\" src=\"option/js/gmap_list.js\"></script>\r\n"),
          QStringLiteral("  <body onload=\"initialize(35.658,139.7016,17,0);WindowLoad();initLightbox()\">\r\n")})
        EXPECT_TRUE(page.contains(line)) << line.toStdString();
}

TEST_F(MapListPage, KeywordsByKindAndEditionWords) {
    // The word after 不動産 depends on the kind, 賃貸 for 0 and 駐車場 for 2, and is left out when
    // noEdition is 1. Without a station the place name comes from the page title without 物件情報, so
    // 新宿区物件情報 gives 新宿区.
    struct Case {
        std::int16_t kind;
        std::int16_t noEdition;
        QString title;
        int station;
        QString keywords;
        QString description;
    } cases[] = {
        {0, 0, QStringLiteral("渋谷物件情報"), 0, QStringLiteral("渋谷,不動産,賃貸"), QStringLiteral("渋谷物件の")},
        {2, 0, QStringLiteral("渋谷物件情報"), 0, QStringLiteral("渋谷,不動産,駐車場"), QStringLiteral("渋谷物件の")},
        {0, 1, QStringLiteral("渋谷物件情報"), 0, QStringLiteral("渋谷,不動産"), QStringLiteral("渋谷物件の")},
        {0, 0, QStringLiteral("新宿区物件情報"), -1, QStringLiteral("新宿区,不動産,賃貸"), QStringLiteral("新宿区物件の")},
    };
    for (const Case& c : cases) {
        // The run state lasts through the loop, so each case sets all four values and takes
        // nothing over from the one before.
        Html::RunState& r = Html::Run();
        r.RunKind = c.kind;
        r.NoEditionWord = c.noEdition;
        r.PageTitle = c.title;
        r.StationIndex = c.station;
        const QString page = write();
        EXPECT_TRUE(page.contains(QStringLiteral("<meta name=\"keywords\" content=\"") + c.keywords + QStringLiteral("\" />"))) << c.keywords.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("<meta name=\"description\" content=\"") + c.description + QStringLiteral("不動産物件情報は")));
    }
}

TEST_F(MapListPage, EmptyListShowsPreparationAndNoMarkerScript) {
    const QString page = write();
    EXPECT_FALSE(page.contains(u"WindowLoad() {"));
    EXPECT_TRUE(page.contains(u"<div id=\"prepare\">準備中</div>"));
    EXPECT_TRUE(page.contains(QStringLiteral("<td id=\"information\">【&nbsp;物件情報：&nbsp;<span class=\"count\">0件</span>&nbsp;】&nbsp;<img src=\"option/point.gif\"")));
    EXPECT_TRUE(page.contains(u"initialize(0,0,0,0);"));

    // A list that is not to be shown has to look like an empty one even though a property exists:
    // no marker call, no list row and the preparation notice.
    Html::Run().ListShown = false;
    mappedProperty(1, 35.658, 139.7016);
    const QString hidden = write();
    EXPECT_TRUE(hidden.contains(u"準備中"));
    EXPECT_EQ(setIconCalls(hidden).size(), 0);
    EXPECT_FALSE(hidden.contains(u"marker_link_1"));
}

TEST_F(MapListPage, OnlyShownPointsGetMarkersAndRowsOncePerProperty) {
    mappedProperty(1, 35.658, 139.7016);
    point(1, 35.70, 139.80);  // a second point of the same property
    // Properties 2 to 6 are each left out for one reason: two publication options, a point not
    // published, a missing latitude and a member-only point.
    mappedProperty(2, 35.0, 139.0, {{QStringLiteral("公開オプション"), 1}});
    mappedProperty(3, 35.1, 139.1, {{QStringLiteral("公開オプション"), 3}});
    addPublished(4);
    point(4, 35.2, 139.2, false);
    addPublished(5);
    point(5, 0, 139.3);
    addPublished(6);
    point(6, 35.4, 139.4, true, true);
    const QString page = write();
    const QStringList calls = setIconCalls(page);
    // ASSERT is needed here, as the next line reads calls[0].
    ASSERT_EQ(calls.size(), 1) << page.toStdString();
    // Of the two points of property 1 the one with the lower ID is used, which listRows delivers
    // first.
    EXPECT_TRUE(calls[0].startsWith(QStringLiteral("      SetIcon(1,iconObj,35.658,139.7016,\"")));
    EXPECT_EQ(page.count(QStringLiteral("id=\"marker_link_")), 1);
    EXPECT_TRUE(page.contains(QStringLiteral("<span class=\"count\">1件</span>")));
    EXPECT_TRUE(page.contains(u"<div id=\"map\"></div>"));
}

TEST_F(MapListPage, MapModeDecidesOneOrTwoWindowTexts) {
    mappedProperty(123, 35.658, 139.7016);
    // Counts commas outside of strings plus one. Commas in the window texts, such as the one in an
    // amount of 70,000, must not count as separators.
    const auto arguments = [](const QString& call) {
        // Splits the call's arguments outside the script strings.
        int count = 1;
        bool inString = false;
        // The scan starts behind the opening bracket and stops before the closing bracket and
        // semicolon.
        for (qsizetype i = QStringLiteral("      SetIcon(").size(); i < call.size() - 2; ++i) {
            // The character after a backslash is skipped, so an escaped quote inside a window text
            // does not count as the end of the string.
            if (call[i] == u'\\') { ++i; continue; }
            if (call[i] == u'"') inString = !inString;
            else if (call[i] == u',' && !inString) ++count;
        }
        return count;
    };
    Html::Run().MapPagesOn = 1;
    // Five arguments are number, icon, latitude, longitude and one window text. Mode 2 adds a
    // second text for the picture part.
    EXPECT_EQ(arguments(setIconCalls(write())[0]), 5);
    Html::Run().MapPagesOn = 2;
    const QString call = setIconCalls(write())[0];
    EXPECT_EQ(arguments(call), 6);
    const QString block = QStringLiteral(
        "<br /><div class=\\\"center-pos\\\"><a href=\\\"syousai/0/123ssi.html\\\" target=\\\"_blank\\\" title=\\\"物件番号：123の詳細ページへ\\\">"
        "<img src=\\\"option/descript.gif\\\" /></a></div>");
    // The link block closes both texts: the first is followed by the separator to the second, and
    // the second by the end of the call.
    EXPECT_TRUE(call.contains(block + QStringLiteral("\",\""))) << call.toStdString();
    EXPECT_TRUE(call.endsWith(block + QStringLiteral("\");")));
}

TEST_F(MapListPage, LinkBlockByPropertyClassKindAndArea) {
    // Class 0 gives just the detail link, class 1 the negotiation image above the link, and class
    // 2 the contract image without a link. Kind 1 pages end in dat.html and kind 0 pages in
    // ssi.html, in a folder named after the kind.
    struct Case {
        std::int16_t cls;
        int kind;
        qint64 number;
        bool member;
        QString expected;
    } cases[] = {
        {0, 1, 5001, false, QStringLiteral("<a href=\"syousai/1/5001dat.html\"")},
        {1, 0, 11, false, QStringLiteral("<img src=\"option/k_syodan.gif\" border=\"0\" alt=\"只今商談中の物件です。\" /><br /><br /><a href=\"syousai/0/11ssi.html\"")},
        {2, 0, 12, false, QStringLiteral("<img src=\"option/k_reach.gif\" border=\"0\" alt=\"御成約頂きました。\" /></div>")},
        {1, 0, 13, true, QStringLiteral("<img src=\"../option/k_kaiin_syodan.gif\"")},
        {2, 0, 14, true, QStringLiteral("<img src=\"../option/k_kaiin_reach.gif\"")},
    };
    for (const Case& c : cases) {
        // Only the properties are deleted. Points left from earlier cases do no harm, as the list
        // starts from the property table and joins points to it.
        db.execute(QStringLiteral("DELETE FROM T_取扱物件"));
        Html::Run().MemberRun = c.member;
        Html::Run().MemberListPrefix = c.member ? QStringLiteral("../") : QString();
        mappedProperty(c.number, 35.658, 139.7016, {{QStringLiteral("物件分類"), c.cls}, {QStringLiteral("種別"), c.kind}});
        Html::Run().RunKind = std::int16_t(c.kind);
        // Kind 1 reads its page switches from HpJigyo, which the fixture leaves unset, so without
        // this line the first case would produce no page.
        HpJigyo[0].PicMake = 4;
        const QStringList calls = setIconCalls(write());
        ASSERT_EQ(calls.size(), 1) << c.number;
        // Mode 1 has a single window text, so everything after the first quote is that text plus
        // the closing quote, bracket and semicolon, the 3 characters cut off here.
        const QString window = decodeScriptString(calls[0].section(u'"', 1).chopped(3));
        EXPECT_TRUE(window.contains(c.expected)) << window.toStdString();
        if (c.cls == 2) {
            EXPECT_FALSE(window.contains(QStringLiteral("descript.gif")));
        }
    }
}

// A member page lies in Html/kaiin, so shared scripts and images need "../", while its style sheet
// is named without a path. The invitation to register is left out, since the reader is already a
// member.
TEST_F(MapListPage, MemberPagesReachTheSiteRootOneFolderUp) {
    Html::Run().MemberRun = true;
    Html::Run().RunAudience = 1;
    Html::Run().MemberListPrefix = QStringLiteral("../");
    mappedProperty(1, 35.658, 139.7016);
    const QString page = write();
    for (const char16_t* part : {u"<link href=\"k_kaiin_station.css\"", u"href=\"../option/kaiin-mtv.css\"",
                                 u"src=\"../option/js/litebox-1.0-kaiin.js\"", u"src=\"../option/gmap.js\"",
                                 u"<a href=\"../option/googlemap/googlemap.html\"><img src=\"../option/maphelp.gif\"",
                                 u"new google.maps.MarkerImage('../option/point.gif'"})
        EXPECT_TRUE(page.contains(QStringView(part))) << QString::fromUtf16(part).toStdString();
    EXPECT_FALSE(page.contains(u"登録はこちらから"));
}

TEST_F(MapListPage, LocalInformationOnThePropertyPageOrOnlyOnTheLocalPage) {
    category(4, QStringLiteral("病院"), 1);
    touch(QStringLiteral("Html/option/point5.gif"));
    mappedProperty(1, 35.658, 139.7016);
    // The point lies 0.001 north and 0.0004 east of the property, well within the 0.0037 margin
    // around a single point, so it counts as inside the map region.
    localPoint(4, 35.659, 139.702);
    // The legend has to be built before the page is written, because the page takes it ready-made
    // from the run state.
    Html::GetIconDescript();
    const QString both = write();
    EXPECT_TRUE(both.contains(u"&nbsp;地域情報：&nbsp;<span class=\"count\">1件</span>"));
    EXPECT_TRUE(both.contains(u"<td id=\"tab\"><a href=\"javaScript:pullDown(1)\">"));
    EXPECT_TRUE(both.contains(u"pullDown(0)"));
    EXPECT_TRUE(both.contains(u"<td id=\"local_list\" valign=\"top\">"));
    EXPECT_TRUE(both.contains(u"<td id=\"icon-description\"><img src=\"option/point5.gif\""));
    EXPECT_EQ(setIconCalls(both).size(), 2);

    // With this setting the property page drops everything local, from the count and tab to the
    // list and legend. The same data then appears on the local page, which opens its list at once
    // and needs no tab.
    HpKyojyu[0].LocalLinkArea = 1;
    const QString apart = write();
    EXPECT_FALSE(apart.contains(u"地域情報："));
    EXPECT_FALSE(apart.contains(u"<td id=\"tab\">"));
    EXPECT_FALSE(apart.contains(u"local_list"));
    EXPECT_FALSE(apart.contains(u"icon-description"));
    const QString local = write(true);
    EXPECT_TRUE(local.contains(u"<td id=\"local_list\" valign=\"top\">"));
    EXPECT_TRUE(local.contains(u"      pullDown(0);\r\n"));
    EXPECT_TRUE(local.contains(u"<td class=\"link\"><a href=\"10-1s-gl.html\""));
    EXPECT_FALSE(local.contains(u"<td id=\"tab\">"));
}

TEST_F(MapListPage, LocalPageWithoutPointsInTheRegion) {
    mappedProperty(1, 35.658, 139.7016);
    // The region comes from the property and reaches only 0.0037 around it, so this point far away
    // does not count. The page then says that nothing is registered and has no marker script.
    localPoint(0, 30.0, 130.0);
    const QString page = write(true);
    EXPECT_FALSE(page.contains(u"WindowLoad() {"));
    EXPECT_TRUE(page.contains(u"準備中"));
    EXPECT_TRUE(page.contains(u"<td id=\"information\">【&nbsp;地域情報の登録はありません。&nbsp;】</td>"));
}

TEST_F(MapListPage, BackLinkTextsByListKindAndRun) {
    HpKyojyu[0].AreaIchiran.Text = QStringLiteral("エリア一覧へ");
    HpKyojyu[0].StationLinkName = QStringLiteral("路線へ");
    struct Case {
        // List kinds 1 to 4 decide the text whatever the station run says. Kind 0 uses the area
        // text on area pages, and on station pages 駅別一覧 or, with link mode 1, the configured
        // StationLinkName.
        std::int16_t listKind;
        std::int16_t stationRun;
        std::int16_t stationLinkMode;
        QString text;
    } cases[] = {
        {1, 1, 0, QStringLiteral("新着物件一覧")}, {2, 0, 0, QStringLiteral("賃料変更一覧")}, {3, 1, 0, HpGeneralSetting.TokuName},
        {4, 0, 0, HpGeneralSetting.SearchName},   {0, 0, 0, QStringLiteral("エリア一覧へ")}, {0, 1, 0, QStringLiteral("駅別一覧")},
        {0, 1, 1, QStringLiteral("路線へ")},
    };
    for (const Case& c : cases) {
        Html::Run().StationRun = c.stationRun;
        HpKyojyu[0].StationLinkMode = c.stationLinkMode;
        const QString page = write(false, c.listKind);
        EXPECT_TRUE(page.contains(QStringLiteral("<td class=\"link\"><a href=\"10-1s.html\" title=\"") + c.text + QStringLiteral("\">") + c.text))
            << c.text.toStdString();
    }
}

// A plain file name as top address is replaced by the office URL on such a site, while a full
// address is kept. The way back to the list is the script's address with the page name added, here
// list.cgi?i=10-1s.
TEST_F(MapListPage, TopLinkOfASearchScriptSiteGoesToTheOfficeAddress) {
    HpKyojyu[0].SearchCgi = 1;
    ConfigSetting.URL = QStringLiteral("https://office.example/");
    Html::Run().CgiListUrl = QStringLiteral("https://office.example/list.cgi?i=");
    for (auto [top, expected] : {std::pair{QStringLiteral("index.html"), QStringLiteral("https://office.example/")},
                                 {QStringLiteral("https://top.example/"), QStringLiteral("https://top.example/")}}) {
        HpKyojyu[0].Top.Address = top;
        const QString page = write();
        EXPECT_TRUE(page.contains(QStringLiteral("<td class=\"link\"><a href=\"") + expected + QStringLiteral("\" target=\""))) << top.toStdString();
        EXPECT_TRUE(page.contains(u"<a href=\"https://office.example/list.cgi?i=10-1s\""));
    }
}

TEST_F(MapListPage, MemberRegistrationBlockWithItsTextLines) {
    HpGeneralSetting.AttestMode = 1;
    HpGeneralSetting.RegStrMode = 1;
    // Only one of the member texts is filled, and the block is expected to hold just that line
    // before the registration link. The second link leads to the page of the same name in kaiin/.
    ConfigSetting.MemberText[2] = QStringLiteral("会員募集中");
    HpKyojyu[0].Touroku.Address = QStringLiteral("regist.html");
    const QString page = write();
    EXPECT_TRUE(page.contains(QStringLiteral("      <p>\r\n    会員募集中<br />\r\n      登録はこちらから ⇒ <a href=\"regist.html\" target=\"")));
    EXPECT_TRUE(page.contains(u"<a href=\"kaiin/10-1s-gl.html\">クリック</a>"));
    EXPECT_EQ(page.count(QStringLiteral("<br />\r\n      登録")), 1);
}

TEST_F(MapListPage, ListColumnAndRentCells) {
    mappedProperty(1, 35.658, 139.7016, {{QStringLiteral("賃料"), 0}, {QStringLiteral("物件コード"), QStringLiteral("A-1")}});
    ConfigSetting.ChangingChinryo = QStringLiteral("相談");
    // A column that does not exist falls back to the property name, both in the heading and in the
    // cells.
    HpKyojyu[0].GoogleMapField = QStringLiteral("存在しない列");
    // In this mode the property code A-1 replaces the number in the list cell and in the title of
    // the detail link. The rent of 0 shows the configured text 相談.
    ConfigSetting.BCodeMode = 1;
    const QString page = write();
    EXPECT_TRUE(page.contains(u"                <th>物件名</th>"));
    EXPECT_TRUE(page.contains(u"id=\"marker_link_1\"><a href=\"javascript:void(0)\" onclick=\"this.blur()\">A-1：メゾン1</a></td>"));
    EXPECT_TRUE(page.contains(u"<td class=\"odd-left\">相談</td>"));
    EXPECT_TRUE(page.contains(u"物件コード:A-1の詳細ページへ"));
}

// The column is the detail rendering of the item: no new-arrival icon, no number hidden
// for lists, while the rent's badge points at the site's own option folder.
TEST_F(MapListPage, TheColumnIsRenderedAsADetailItemWithTheBadgeOfThisPage) {
    mappedProperty(1, 35.658, 139.7016, {{QStringLiteral("賃料"), 85000}});
    // A price change from 90000 to 85000, marked for display on the site, is what makes the badge
    // appear in front of the rent.
    db.execute(QStringLiteral("INSERT INTO 価格履歴マスタ (物件No, 日付, 金額変更前, 金額, 単位, HP掲載, コメント) VALUES "
                              "(1, '2026/06/10', 90000, 85000, '円', -1, '値下げ')"));
    // Hiding numbers is switched on for both public and member pages, yet the column must still
    // show number 1.
    HpKyojyu[0].BukkenNoHide = 1;
    HpKyojyu[1].BukkenNoHide = 1;
    const struct {
        const char* column;
        bool member;
        const char* cell;
    } cases[] = {
        {"物件番号", false, "1：1</a></td>"},
        {"物件番号", true, "1：1</a></td>"},
        {"賃料", false, "1：<img src=\"option/pay-change.gif\" "},
        {"賃料", true, "1：<img src=\"../option/pay-change.gif\" "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + (c.member ? " member" : " public"));
        HpKyojyu[0].GoogleMapField = HpKyojyu[1].GoogleMapField = QString::fromUtf8(c.column);
        Html::Run().MemberRun = c.member;
        Html::Run().RunAudience = c.member ? 1 : 0;
        Html::Run().MemberListPrefix = c.member ? QStringLiteral("../") : QString();
        QDir().mkpath(folder.path(QStringLiteral("Html/kaiin")));
        const QString page = write();
        // Cuts out the content of the first property's cell, from the end of its opening link to
        // the end of the line, so a badge elsewhere on the page cannot satisfy the check.
        const QString cell = page.section(QStringLiteral("id=\"marker_link_1\"><a href=\"javascript:void(0)\" onclick=\"this.blur()\">"), 1)
                                 .section(QStringLiteral("\r\n"), 0, 0);
        EXPECT_TRUE(cell.startsWith(QString::fromUtf8(c.cell))) << cell.toStdString();
        EXPECT_FALSE(cell.contains(QStringLiteral("pic_new"))) << cell.toStdString();
    }
}

TEST_F(MapListPage, AFailureKeepsThePreviousPageAndIsLogged) {
    mappedProperty(1, 35.658, 139.7016);
    touch(QStringLiteral("Html/10-1s-gl.html"), "previous page");
    // Without the category table building the page fails. As the old file must survive unchanged,
    // a new page may replace it only once it is complete.
    db.execute(QStringLiteral("DROP TABLE ランクマスタ"));
    Logger().setOutputPath(AppFolder() + QStringLiteral("map.log"));
    Logger().setOutputLevel(cLogger2::Debug);
    Logger().setAllowOutput(true);
    EXPECT_ANY_THROW(write());
    Logger().setAllowOutput(false);
    EXPECT_EQ(fileBytes(QStringLiteral("Html/10-1s-gl.html")), "previous page");
    EXPECT_TRUE(TextCodec::fromCp932(fileBytes(QStringLiteral("map.log"))).contains(QStringLiteral("【WARN】MakeGoogleMap")));
}

// ---- detail map blocks ----

TEST_F(MapPages, DetailBlocksLoadTheirScriptAndStartTheMap) {
    // This setting reaches the script as the last argument of each initmap call: 1 here, and 0 in
    // the panel test, which does not set it.
    HpGeneralSetting.AddOverView = 1;
    addPublished(1);
    point(1, 35.6, 139.7);
    ldb::Recordset rows = listRows();
    // The block functions take no recordset; they read the coordinates from the row in the run
    // state, so it has to be set before the cases are built.
    Html::Run().Row = rows;
    // The arguments are the column span, whether the page lies one folder deeper, whether the
    // pre-framed layout is used, and whether a sample is made. The second adds one "../" to the
    // paths, and the last replaces the property's coordinates with fixed ones.
    struct Case {
        const char* what;
        QString block;
        QString script;
        QString call;
    } cases[] = {
        {"normal", Html::MakeMapNormal(3, false, false, false), QStringLiteral("../../option/js/gmap_detail_normal.js"),
         QStringLiteral("initmap(35.6, 139.7, 16, 0, 1);")},
        {"route, deeper", Html::MakeMapRoute(1, true, false, false), QStringLiteral("../../../option/js/gmap_detail_rt.js"),
         QStringLiteral("initmap(35.6, 139.7, 16, 250, 390, '../../../option/', 0, 1);")},
        {"street view", Html::MakeMapStreetView(1, false, true, false), QStringLiteral("../../option/js/gmap_detail_sv.js"),
         QStringLiteral("initmap(35.6, 139.7, 16, 300, 400, false, 0, true, 1);")},
        {"both, sample", Html::MakeMapStreetViewRoute(0, false, true, true), QStringLiteral("../../option/js/gmap_detail_svrt.js"),
         QStringLiteral("initmap(35.68123600, 139.76712500, 16, 300, 400, 250, 390, false, '../../option/', 0, true, 1);")},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.block.contains(QStringLiteral("<script type=\"text/javascript\" src=\"") + c.script + QStringLiteral("\"></script>\r\n")))
            << c.what;
        // The script is indented by 18 spaces in the pre-framed layout and by 16 in the table-row
        // layout, so the expected text depends on which one the block uses.
        EXPECT_TRUE(c.block.contains(QStringLiteral("initialize() {\r\n") + QString(c.block.contains(u"<pre>") ? 18 : 16, u' ') + c.call))
            << c.what << "\n" << c.block.toStdString();
        EXPECT_TRUE(c.block.endsWith(QStringLiteral("\r\n"))) << c.what;
        EXPECT_TRUE(c.block.contains(u"function GUnload() { }")) << c.what;
    }
}

TEST_F(MapPages, DetailBlockFramesAndNotice) {
    // The notice is put in as HTML, with its b tag intact, unlike names and comments, which are
    // escaped.
    HpGeneralSetting.MapAttension = QStringLiteral("<b>注意</b>");
    const QString classic = Html::MakeMapNormal(0, false, false, true);
    EXPECT_TRUE(classic.startsWith(QStringLiteral("        <tr>\r\n          <td class=\"shotitle\">地図</td>\r\n"
                                                  "          <td class=\"shopics\" align=\"center\" colspan=\"0\">\r\n")));
    EXPECT_TRUE(classic.endsWith(QStringLiteral("          </td>\r\n        </tr>\r\n        <tr>\r\n"
                                                "          <td class=\"notice\" colspan=\"1\"><b>注意</b></td>\r\n        </tr>\r\n")));
    EXPECT_GE(classic.indexOf(u"</script>\r\n            <div id=\"map_canvas\" style=\"width: 400px; height: 400px; margin: 0 auto;\"></div>"),
              0);
    EXPECT_GT(classic.indexOf(u"<div id=\"map_canvas\""), classic.indexOf(u"initmap(")) << "the plain map puts the script first";

    // With an empty notice the framed layout still closes with an empty pre element.
    HpGeneralSetting.MapAttension.clear();
    const QString framed = Html::MakeMapRoute(1, false, true, true);
    EXPECT_TRUE(framed.startsWith(QStringLiteral("        <pre>地図</pre>\r\n        <table>\r\n          <tr>\r\n"
                                                 "            <td class=\"maps_l\"></td>\r\n"
                                                 "            <td align=\"center\" colspan=\"1\" class=\"maps_c\">\r\n")));
    EXPECT_TRUE(framed.endsWith(QStringLiteral("            <td class=\"maps_r\"></td>\r\n          </tr>\r\n        </table>\r\n"
                                               "          <pre></pre>\r\n")));
    EXPECT_LT(framed.indexOf(u"<div id=\"map_canvas\""), framed.indexOf(u"initmap(")) << "the panels come before the script";
}

TEST_F(MapPages, DetailPanelsByPosition) {
    // Position 0 puts a panel above the map and 1 below it; 2 and 3 place it to the left or right,
    // which needs a table. The last case uses values outside this range, and both panels then
    // follow the map inside the table.
    struct Case {
        std::int16_t view;
        std::int16_t route;
        QStringList order;  // the ids of the panels and map, top to bottom, left to right
        bool table;
    } cases[] = {
        {0, 0, {QStringLiteral("b_route"), QStringLiteral("sv_pano"), QStringLiteral("map_canvas")}, false},
        {1, 1, {QStringLiteral("map_canvas"), QStringLiteral("sv_pano"), QStringLiteral("b_route")}, false},
        {2, 2, {QStringLiteral("b_route"), QStringLiteral("b_pano"), QStringLiteral("map_canvas")}, true},
        {3, 0, {QStringLiteral("b_route"), QStringLiteral("map_canvas"), QStringLiteral("b_pano")}, true},
        {-1, 7, {QStringLiteral("map_canvas"), QStringLiteral("b_pano"), QStringLiteral("b_route")}, true},
    };
    static const QRegularExpression ids(QStringLiteral("<(?:div|td) id=\"(b_route|sv_pano|b_pano|map_canvas)\""));
    for (const Case& c : cases) {
        HpGeneralSetting.PosStreetView = c.view;
        HpGeneralSetting.PosRoute = c.route;
        // The sample variant brings its own coordinates, so this test needs no property and no row
        // in the run state.
        const QString block = Html::MakeMapStreetViewRoute(1, false, false, true);
        QStringList seen;
        for (auto m = ids.globalMatch(block); m.hasNext();) {
            const QString id = m.next().captured(1);
            // Beside the map the street view sits inside a cell named b_pano, so a later sv_pano
            // is the same panel and is not counted again. Above or below the map there is no such
            // cell and sv_pano itself is recorded.
            if (!(id == u"sv_pano" && seen.contains(QStringLiteral("b_pano"))))
                seen << id;
        }
        EXPECT_EQ(seen, c.order) << c.view << "/" << c.route;
        EXPECT_EQ(block.contains(u"<table style=\"width : 0px; height : 0px; margin: 0 auto;\">"), c.table) << c.view << "/" << c.route;
        // The last argument but one tells the script whether the street view stands beside the
        // map, which holds for positions 2 and 3 only; the out-of-range -1 gives false although a
        // table is used.
        EXPECT_TRUE(block.contains(c.view == 2 || c.view == 3 ? u"'../../option/', 0, true, 0);" : u"'../../option/', 0, false, 0);"));
    }
}

} // namespace
