/*
 * Checks how a mail template part is filled for one property: first the SQL that BukkenPartSql
 * builds from the keys found, then the text that BuildBukkenPart returns. The rendering tests add
 * rows through the fixture's addProperty and addFee and render them with a cMatchingTemplate,
 * often the same one for several parts and numbers. Keys are collected from a part before it is
 * built, so the tests share a helper that does both in that order. The last test covers a renderer
 * that finds no database.
 */
#include "MailFixture.h"

#include "platform/db/SchemaFields.h"

namespace {

class MailBukkenPart : public MailFixture {
protected:
    // The part filled for a property number, scanned just before as the renderer does.
    QString render(cMatchingTemplate& r, const QString& part, const QString& no) {
        // One renderer serves different parts within a test, so the keys are collected anew on
        // each call and cannot be those of the part before.
        r.CollectFixedKeys(part);
        return r.BuildBukkenPart(part, no, 1, false);
    }
    // Wraps each name exactly as a template holds it. Blanks inside a name are kept, so " 諸費用額3 "
    // becomes a key with blanks between the percent signs, and the SQL builder has to trim it.
    static QStringList keys(std::initializer_list<const char16_t*> names) {
        QStringList out;
        for (const char16_t* n : names)
            out << QStringLiteral("[[ %") + QString::fromUtf16(n) + QStringLiteral("% ]]");
        return out;
    }
};

} // namespace

// Without a fee key the query reads the bare table. The first fee number adds a LEFT JOIN with no
// brackets, and each further one puts brackets around everything before it, so three joins start
// with two opening brackets. The joined query's name follows the table: T_不要物件 with number 2 gives
// Q_不要物件諸費用2.
TEST_F(MailBukkenPart, FeeKeysJoinTheirQueriesNestedFromTheSecondOn) {
    const QString managed = QStringLiteral("T_取扱物件");
    EXPECT_EQ(cMatchingTemplate::BukkenPartSql(keys({u"物件名", u"賃料"}), managed),
              QStringLiteral("SELECT * FROM T_取扱物件 WHERE 物件番号=?"));
    // Asking for the amount alone still selects both the name and the amount of that number.
    EXPECT_EQ(cMatchingTemplate::BukkenPartSql(keys({u"諸費用額2"}), managed),
              QStringLiteral("SELECT T_取扱物件.*,諸費用名2,諸費用額2 FROM T_取扱物件 LEFT JOIN Q_取扱物件諸費用2 "
                             "ON T_取扱物件.物件番号=Q_取扱物件諸費用2.諸費用物件番号2 WHERE 物件番号=?"));
    // Listed in any order and repeated, the numbers join once each in number order.
    EXPECT_EQ(cMatchingTemplate::BukkenPartSql(keys({u"諸費用名3", u"諸費用名1", u" 諸費用額3 "}), managed),
              QStringLiteral("SELECT T_取扱物件.*,諸費用名1,諸費用額1,諸費用名3,諸費用額3 FROM (T_取扱物件 "
                             "LEFT JOIN Q_取扱物件諸費用1 ON T_取扱物件.物件番号=Q_取扱物件諸費用1.諸費用物件番号1) "
                             "LEFT JOIN Q_取扱物件諸費用3 ON T_取扱物件.物件番号=Q_取扱物件諸費用3.諸費用物件番号3 "
                             "WHERE 物件番号=?"));
    // Number 3 is missing here and stays out of the joins: the numbers asked for count, not a run
    // from 1 to the highest.
    EXPECT_EQ(cMatchingTemplate::BukkenPartSql(keys({u"諸費用額1", u"諸費用額2", u"諸費用額4"}), QStringLiteral("T_不要物件")),
              QStringLiteral("SELECT T_不要物件.*,諸費用名1,諸費用額1,諸費用名2,諸費用額2,諸費用名4,諸費用額4 FROM ((T_不要物件 "
                             "LEFT JOIN Q_不要物件諸費用1 ON T_不要物件.物件番号=Q_不要物件諸費用1.諸費用物件番号1) "
                             "LEFT JOIN Q_不要物件諸費用2 ON T_不要物件.物件番号=Q_不要物件諸費用2.諸費用物件番号2) "
                             "LEFT JOIN Q_不要物件諸費用4 ON T_不要物件.物件番号=Q_不要物件諸費用4.諸費用物件番号4 "
                             "WHERE 物件番号=?"));
}

TEST_F(MailBukkenPart, APropertyRendersFromItsOwnTableWithItsOwnFees) {
    addProperty(QStringLiteral("T_取扱物件"), 10, {{QStringLiteral("物件名"), QStringLiteral("メゾンA")}});
    // Positions count from 0 and key numbers from 1, so position 0 fills 諸費用名1 and position 3
    // fills 諸費用名4. Amounts of -1 and 0 both print as --- while the name beside them still shows.
    addFee(QStringLiteral("T_取扱物件諸費用"), 10, 0, QStringLiteral("鍵交換"), 15000);
    addFee(QStringLiteral("T_取扱物件諸費用"), 10, 1, QStringLiteral("保険"), -1);
    addFee(QStringLiteral("T_取扱物件諸費用"), 10, 2, QStringLiteral("清掃"), 30000);
    addFee(QStringLiteral("T_取扱物件諸費用"), 10, 3, QStringLiteral("消毒"), 0);
    addProperty(QStringLiteral("T_不要物件"), 20, {{QStringLiteral("物件名"), QStringLiteral("コーポB")}, {QStringLiteral("物件分類"), 2}});
    // Property 20 has a single fee of its own, so numbers 2 to 4 find no row, and their names
    // print as --- as well as their amounts.
    addFee(QStringLiteral("T_不要物件諸費用"), 20, 0, QStringLiteral("町会費"), 3000);
    // A stray fee row of the other table under the same number is not this property's.
    addFee(QStringLiteral("T_取扱物件諸費用"), 20, 0, QStringLiteral("別物"), 1);

    const QString part = QStringLiteral("[[ %物件名% ]]([[ %物件分類% ]]) [[ %諸費用名1% ]]=[[ %諸費用額1% ]] "
                                        "[[ %諸費用名2% ]]=[[ %諸費用額2% ]] [[ %諸費用名3% ]]=[[ %諸費用額3% ]] "
                                        "[[ %諸費用名4% ]]=[[ %諸費用額4% ]]\r\n");
    cMatchingTemplate r;
    EXPECT_EQ(render(r, part, QStringLiteral("10")),
              QStringLiteral("メゾンA(通常) 鍵交換=15,000円 保険=--- 清掃=30,000円 消毒=---\r\n"));
    EXPECT_EQ(render(r, part, QStringLiteral("20")),
              QStringLiteral("コーポB(成約済) 町会費=3,000円 ---=--- ---=--- ---=---\r\n"));

    // The same renderer is used again after the change, so the setting has to take effect at
    // rendering time. Fee 4 of property 10 has amount 0, which printed as --- above and now prints
    // the configured text.
    ConfigSetting.intSyohiyouZero = 1;
    ConfigSetting.strSyohiyouZero = QStringLiteral("無料");
    EXPECT_EQ(render(r, QStringLiteral("[[ %諸費用額4% ]]"), QStringLiteral("10")), QStringLiteral("無料"));
}

TEST_F(MailBukkenPart, NumbersThatFindNoPropertyGiveAnEmptyPartAndAnEmptyNumberTheTemplate) {
    addProperty(QStringLiteral("T_取扱物件"), 3, {{QStringLiteral("物件名"), QStringLiteral("ハイツC")}});
    const QString part = QStringLiteral("[[ %物件名% ]]\r\n");
    cMatchingTemplate r;
    EXPECT_EQ(render(r, part, QStringLiteral("3")), QStringLiteral("ハイツC\r\n"));
    EXPECT_EQ(render(r, part, QStringLiteral(" 3 ")), QStringLiteral("ハイツC\r\n"));
    // An empty number is no failed search: the part comes back with its keys still in place.
    EXPECT_EQ(render(r, part, QString()), part);
    // An unknown number and texts that are no whole number both give an empty part. "3 OR 1=1"
    // must not match property 3, although it starts with that number.
    for (const char* no : {"4", "3 OR 1=1", "3;DELETE FROM T_取扱物件", "x", "3.5"})
        EXPECT_EQ(render(r, part, QString::fromUtf8(no)), QString()) << no;
    EXPECT_EQ(render(r, QStringLiteral("plain\r\n"), QStringLiteral("3")), QStringLiteral("plain\r\n"));
    // The row is still there, so the DELETE inside one of the numbers above was not run as SQL.
    EXPECT_EQ(db.openRecordset(QStringLiteral("SELECT COUNT(*) FROM T_取扱物件")).field(0).toLong(), 1);
}

TEST_F(MailBukkenPart, KeysWithoutAColumnVanishAndEmptyValuesLeaveNothing) {
    addProperty(QStringLiteral("T_取扱物件"), 5, {{QStringLiteral("物件名"), QStringLiteral("荘D")},
                                                  {QStringLiteral("メモ"), QStringLiteral("内部メモ")},
                                                  {QStringLiteral("YoutubeID"), QStringLiteral("abc")},
                                                  {QStringLiteral("ポータル公開"), 7}});
    cMatchingTemplate r;
    // Five of the eight keys leave nothing between their bars: 会社名 has no column, メモ is internal,
    // ポータル公開 holds 7, which has no text, and youtubeid and 物件情報タイトル give no value. The last key
    // has blanks around its name and still finds 物件名.
    const QString part = QStringLiteral("<[[ %物件名% ]]|[[ %物件名% ]]|[[ %会社名% ]]|[[ %メモ% ]]|[[ %ポータル公開% ]]|"
                                        "[[ %youtubeid% ]]|[[ %物件情報タイトル% ]]|[[ % 物件名 % ]]>");
    EXPECT_EQ(render(r, part, QStringLiteral("5")), QStringLiteral("<荘D|荘D||||||荘D>"));
    EXPECT_FALSE(cMatchingTemplate::HasFixedKey(render(r, part, QStringLiteral("5"))));
}

TEST_F(MailBukkenPart, HtmlPartsEscapeValuesButNotTheMarkupColumns) {
    // This column is not part of the table by default, so it has to be added before a row can fill
    // it.
    db.appendField(QStringLiteral("T_取扱物件"), SchemaFields::Memo(u"Webコメント2"));
    addProperty(QStringLiteral("T_取扱物件"), 8, {{QStringLiteral("物件名"), QStringLiteral("A&B<C>\"'")},
                                                  {QStringLiteral("Webコメント"), QStringLiteral("<b>広い</b>&nbsp;南向き")},
                                                  {QStringLiteral("Webコメント2"), QStringLiteral("<b>x</b>")},
                                                  {QStringLiteral("フリーテキスト"), QStringLiteral("<i>y</i>&amp;")}});
    const QString part = QStringLiteral("<td>[[ %物件名% ]]</td><td>[[ %Webコメント% ]]</td><td>[[ %Webコメント2% ]]</td>"
                                        "<td>[[ %フリーテキスト% ]]</td>");
    cMatchingTemplate html;
    // 物件名 is escaped, quotes included. Webコメント and フリーテキスト lose their tags but keep &nbsp; and
    // &amp; as stored, since escaping them again would show the entities as text. Webコメント2 passes
    // through with its tags.
    EXPECT_EQ(render(html, part, QStringLiteral("8")),
              QStringLiteral("<td>A&amp;B&lt;C&gt;&quot;&#39;</td><td>広い&nbsp;南向き</td><td><b>x</b></td><td>y&amp;</td>"));
    cMatchingTemplate text;
    // Text mode changes just the plain column: 物件名 now comes out raw, while the three markup
    // columns read the same as in HTML.
    text.textmode = true;
    EXPECT_EQ(render(text, part, QStringLiteral("8")),
              QStringLiteral("<td>A&B<C>\"'</td><td>広い&nbsp;南向き</td><td><b>x</b></td><td>y&amp;</td>"));
}

TEST_F(MailBukkenPart, ARendererThatCannotOpenTheDatabaseFailsToItsCaller) {
    // The fixture's own database is closed first. TearDown closes it a second time, so
    // CloseObjects must accept a database that is already closed.
    mShellKt::CloseObjects(db);
    AppEnv::setAppFolder(folder.folder() + QStringLiteral("nowhere/"));
    EXPECT_THROW(cMatchingTemplate(), AppError);
    // The folder is put back before TearDown runs, so nothing after this test looks in the folder
    // that does not exist.
    AppEnv::setAppFolder(folder.folder());
}
