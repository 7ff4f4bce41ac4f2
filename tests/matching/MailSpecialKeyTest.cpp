/*
 * Checks the special keys of a mail part, whose text GetBukkenSpecialKey composes from several
 * columns, global settings, the server file dyn_srv.ini or the clock. The fixture's special()
 * reads the property row afresh for each call and passes it on with a position and a detail flag,
 * while TempStyle and textmode on the renderer decide which links appear and in what form. Tests
 * often change settings, the file or the renderer between calls, so an expectation depends on what
 * the lines above it left set. The fixture saves the page settings it changes and puts them back
 * afterwards. The last test renders a whole part to show what a failing key does to it.
 */
#include "MailFixture.h"

#include <QDateTime>
#include <vector>

#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "platform/db/TableDef.h"
#include "platform/ini/IniFile.h"
#include "platform/vb/Clock.h"

namespace {

const QString kManaged = QStringLiteral("T_取扱物件");
// What an HTML link key leaves when its link does not apply: a cell with one full-width space, so
// the table row keeps its number of columns.
const QString kEmptyCell = QStringLiteral("<TD align=\"middle\">\u3000</TD>");

// The blanks and percent signs must stand exactly like this, as a key written with other spacing
// is not taken as special.
QString key(const QString& name) { return QStringLiteral("[[ %") + name + QStringLiteral("% ]]"); }
// The cell of 詳細リンク and 棟詳細リンク. Its href has no quotes, so a blank in the address would end the
// attribute early.
QString plainCell(const QString& address) {
    return QStringLiteral("<TD align=\"middle\"><FONT size=\"2\"><A href=") + address +
           QStringLiteral(" target=\"_blank\">詳細</A></FONT></TD>");
}
// The cell of 動的リンク and スマートフォンリンク, which differs from plainCell in the quotes around the address.
QString quotedCell(const QString& address) {
    return QStringLiteral("<TD align=\"middle\"><FONT size=\"2\"><A href=\"") + address +
           QStringLiteral("\" target=\"_blank\">詳細</A></FONT></TD>");
}

class MailSpecialKey : public MailFixture {
protected:
    void SetUp() override {
        // The base comes first, as it opens db and resets ConfigSetting. The page settings are
        // then saved before being overwritten.
        MailFixture::SetUp();
        savedGeneral = HpGeneralSetting;
        savedKyojyu = HpKyojyu;
        HpGeneralSetting = HpGeneralSettingType{};
        HpGeneralSetting.Syousai = QStringLiteral("http://hp.example/");
        // The first of each pair is the text colour and the second the background. Position 2 is
        // an even line and gives 111111 for 物件情報文字色 and E6E6E6 for 物件情報背景色.
        HpKyojyu[0].EkiOddLine = {QStringLiteral("000000"), QStringLiteral("FFFFFF")};
        HpKyojyu[0].EkiEvenLine = {QStringLiteral("111111"), QStringLiteral("E6E6E6")};
    }
    void TearDown() override {
        // Hands the clock an invalid time, so that a moment fixed by one test does not stay for
        // the next.
        Clock::setFixed(QDateTime());
        HpGeneralSetting = savedGeneral;
        HpKyojyu = savedKyojyu;
        MailFixture::TearDown();
    }

    // A published property 12345 of kind 0, option 0, with the given columns on top.
    void addPublished(const QVariantMap& extra = {}) {
        QVariantMap columns{{QStringLiteral("種別"), 0}, {QStringLiteral("公開オプション"), 0},
                            {QStringLiteral("HP公開"), true}, {QStringLiteral("物件コード"), QStringLiteral("K-1")}};
        // Columns in extra replace the defaults of the same name, which is how a case gets another
        // 種別 or 公開オプション.
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            columns[it.key()] = it.value();
        // The number is fixed. Loops that add a property per case therefore empty the table first,
        // so that special() reads the new row and not an earlier one.
        addProperty(kManaged, 12345, columns);
    }

    // The special value of the key (given by name) for property no.
    QString special(cMatchingTemplate& r, const QString& name, qint64 no = 12345, int position = 1, bool detail = true) {
        // The row is queried on each call, so changes made to the table between two calls are
        // seen.
        ldb::Recordset row = db.openRecordset(QStringLiteral("SELECT * FROM T_取扱物件 WHERE 物件番号=?"),
                                              ldb::RecordsetKind::Snapshot, 0, {no});
        const QString out = r.GetBukkenSpecialKey(key(name), row, position, detail);
        row.close();
        return out;
    }

    // Replaces the whole file: a section written earlier and not repeated is gone afterwards.
    void writeDynServer(const QString& text) {
        QFile f(folder.path(QStringLiteral("dyn_srv.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(TextCodec::toCp932(text));
        // Closing writes out what is still buffered. It comes before forget, so the next read
        // finds the full text.
        f.close();
        // Another program's change is seen within a millisecond; the test does not wait.
        IniFile::forget(f.fileName());
    }

    HpGeneralSettingType savedGeneral;
    std::array<HpPageSetting, 2> savedKyojyu;
};

// One link case. style and text go to the renderer's TempStyle and textmode, kind and option to
// the row's 種別 and 公開オプション, attest to AttestMode, and detail to the flag given to special().
struct LinkCase {
    const char* what;
    int style;
    bool text;
    int kind;
    int option;
    int attest;
    bool detail;
    const char16_t* key;
    QString expected;
};

} // namespace

// 公開オプション picks the folder: 0 gives syousai/, 1 gives mail/syousai/, 2 gives kaiin/syousai/ if
// AttestMode is 1 and no link otherwise, and 3 gives no link. 種別 picks the end of the file name,
// ssi for 0 and dat for 1.
TEST_F(MailSpecialKey, DetailLinksFollowPublicationStyleAndMode) {
    const QString base = QStringLiteral("http://hp.example/");
    // The form of a missing link depends on mode and style. In text mode it is an empty string. In
    // HTML, style 1 leaves the empty cell, but styles 4 and 6 leave nothing at all. Captions
    // appear in text mode and vanish in HTML. Style 3 gives the ordinary cell in HTML, while in
    // text mode it gives nothing until the mobile site is switched on.
    const std::vector<LinkCase> cases = {
        {"option 0", 1, true, 0, 0, 0, true, u"詳細リンク", base + QStringLiteral("syousai/2/12345ssi.html")},
        {"option 1", 1, true, 0, 1, 0, true, u"詳細リンク", base + QStringLiteral("mail/syousai/2/12345ssi.html")},
        {"option 2 no members", 1, true, 0, 2, 0, true, u"詳細リンク", QString()},
        {"option 2 members", 2, true, 0, 2, 1, true, u"詳細リンク", base + QStringLiteral("kaiin/syousai/2/12345ssi.html")},
        {"option 3", 1, true, 0, 3, 1, true, u"詳細リンク", QString()},
        {"business", 5, true, 1, 0, 0, true, u"詳細リンク", base + QStringLiteral("syousai/2/12345dat.html")},
        {"flag off", 1, true, 0, 0, 0, false, u"詳細リンク", QString()},
        {"caption", 1, true, 0, 0, 0, true, u"詳細リンクヘッダ", QStringLiteral("詳細 : ")},
        {"caption flag off", 1, true, 0, 0, 0, false, u"詳細リンクヘッダ", QString()},
        {"html cell", 1, false, 0, 0, 0, true, u"詳細リンク", plainCell(base + QStringLiteral("syousai/2/12345ssi.html"))},
        {"html style 3 cell", 3, false, 0, 0, 0, true, u"詳細リンク", plainCell(base + QStringLiteral("syousai/2/12345ssi.html"))},
        {"html flag off", 1, false, 0, 0, 0, false, u"詳細リンク", kEmptyCell},
        {"html option 3", 1, false, 0, 3, 0, true, u"詳細リンク", kEmptyCell},
        {"html caption", 1, false, 0, 0, 0, true, u"詳細リンクヘッダ", QString()},
        {"style 4", 4, false, 0, 0, 0, true, u"詳細リンク", QString()},
        {"style 6 dynamic", 6, false, 0, 0, 0, true, u"動的リンク", QString()},
        {"style 6 smartphone", 6, false, 0, 0, 0, true, u"スマートフォンリンク", QString()},
        {"style 4 text", 4, true, 0, 0, 0, true, u"詳細リンクヘッダ", QString()},
        {"style 3 without mobile site", 3, true, 0, 0, 0, true, u"詳細リンク", QString()},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.what);
        db.execute(QStringLiteral("DELETE FROM T_取扱物件"));
        addPublished({{QStringLiteral("種別"), c.kind}, {QStringLiteral("公開オプション"), c.option}});
        // Set for every case, so a value of 1 from a members case does not reach the next one.
        HpGeneralSetting.AttestMode = static_cast<std::int16_t>(c.attest);
        cMatchingTemplate r;
        r.TempStyle = c.style;
        r.textmode = c.text;
        EXPECT_EQ(special(r, QString::fromUtf16(c.key), 12345, 1, c.detail), c.expected);
    }
}

TEST_F(MailSpecialKey, MobileStyleUsesThePhonePagesUnderItsRules) {
    addPublished({{QStringLiteral("公開オプション"), 2}});
    HpGeneralSetting.AttestMode = 1;
    // Switches the phone pages on. Without it style 3 has no detail link in text mode.
    HpGeneralSetting.Cellular = 1;
    cMatchingTemplate r;
    r.TempStyle = 3;
    r.textmode = true;
    // Option 2 with AttestMode 1 still leads through kaiin/, followed by PhHtml/, and the page
    // name is the bare number without ssi or dat.
    EXPECT_EQ(special(r, QStringLiteral("詳細リンク")), QStringLiteral("http://hp.example/kaiin/PhHtml/syousai/2/12345.html"));
    EXPECT_EQ(special(r, QStringLiteral("詳細リンクヘッダ")), QStringLiteral("詳細 : "));
    // With this setting the detail link goes, and its caption goes with it, so no caption is left
    // standing without an address.
    HpGeneralSetting.PhDescriptionPageMake = QStringLiteral("1");
    EXPECT_EQ(special(r, QStringLiteral("詳細リンク")), QString());
    EXPECT_EQ(special(r, QStringLiteral("詳細リンクヘッダ")), QString());
    // Style 3 gets no dynamic link, but its caption and the smartphone link.
    EXPECT_EQ(special(r, QStringLiteral("動的リンク")), QString());
    EXPECT_EQ(special(r, QStringLiteral("動的リンクヘッダ")), QStringLiteral("詳細 : "));
    // No server file is written in this test, so there is no address to put before the number and
    // 12345 stands alone.
    EXPECT_EQ(special(r, QStringLiteral("スマートフォンリンク")), QStringLiteral("12345"));
}

TEST_F(MailSpecialKey, EmptyBaseAddressGivesRelativeAddresses) {
    // Clears the address given by SetUp. The result then starts at the folder, without a leading
    // slash.
    HpGeneralSetting.Syousai.clear();
    addPublished({{QStringLiteral("公開オプション"), 1}});
    cMatchingTemplate r;
    r.TempStyle = 1;
    r.textmode = true;
    EXPECT_EQ(special(r, QStringLiteral("詳細リンク")), QStringLiteral("mail/syousai/2/12345ssi.html"));
}

TEST_F(MailSpecialKey, DynamicLinksReadTheServerFileAtEveryUse) {
    addPublished();
    // Properties 2 and 3 have options 1 and 2, whose links the account setting can turn off.
    // Property 12345 has option 0 and keeps its links throughout.
    addProperty(kManaged, 2, {{QStringLiteral("種別"), 0}, {QStringLiteral("公開オプション"), 1}, {QStringLiteral("HP公開"), true}});
    addProperty(kManaged, 3, {{QStringLiteral("種別"), 0}, {QStringLiteral("公開オプション"), 2}, {QStringLiteral("HP公開"), true}});
    cMatchingTemplate r;
    r.TempStyle = 1;
    r.textmode = true;
    // No file: bare numbers, and mail-published properties get links.
    EXPECT_EQ(special(r, QStringLiteral("動的リンク")), QStringLiteral("12345"));
    EXPECT_EQ(special(r, QStringLiteral("スマートフォンリンク"), 2), QStringLiteral("2"));
    EXPECT_EQ(special(r, QStringLiteral("スマートフォンリンクヘッダ"), 3), QStringLiteral("スマートフォン : "));

    // The blanks around the pc address must be trimmed, because the number is appended directly:
    // "d?no=" and 12345 give "d?no=12345".
    writeDynServer(QStringLiteral("[pc]\r\ndetail= http://dyn.example/d?no= \r\n[smf]\r\ndetail=http://sp.example/\r\n"
                                  "[account]\r\naccount=False\r\n"));
    EXPECT_EQ(special(r, QStringLiteral("動的リンク")), QStringLiteral("http://dyn.example/d?no=12345"));
    EXPECT_EQ(special(r, QStringLiteral("スマートフォンリンク")), QStringLiteral("http://sp.example/12345"));
    // With account=False the captions disappear together with the links for options 1 and 2,
    // although the addresses themselves are set.
    for (const qint64 no : {2, 3}) {
        SCOPED_TRACE(no);
        EXPECT_EQ(special(r, QStringLiteral("動的リンク"), no), QString());
        EXPECT_EQ(special(r, QStringLiteral("動的リンクヘッダ"), no), QString());
        EXPECT_EQ(special(r, QStringLiteral("スマートフォンリンク"), no), QString());
    }
    r.textmode = false;
    EXPECT_EQ(special(r, QStringLiteral("動的リンク")), quotedCell(QStringLiteral("http://dyn.example/d?no=12345")));
    // In HTML the refused link leaves the empty cell instead of an empty string.
    EXPECT_EQ(special(r, QStringLiteral("スマートフォンリンク"), 2), kEmptyCell);

    // A value is cut at 254 bytes of the file's encoding, never inside a character.
    writeDynServer(QStringLiteral("[pc]\r\ndetail=") + QString(126, QChar(0x3042)) + QStringLiteral("xyz\r\n"));
    r.textmode = true;
    // The 126 characters take two bytes each in CP932, 252 in all. That leaves room for x and y,
    // and z is dropped before the number is added.
    EXPECT_EQ(special(r, QStringLiteral("動的リンク")), QString(126, QChar(0x3042)) + QStringLiteral("xy12345"));
    // Here x and 126 characters fill 253 bytes. The 127th character would need bytes 254 and 255,
    // so it is dropped whole and the value ends one byte short of the limit.
    writeDynServer(QStringLiteral("[pc]\r\ndetail=x") + QString(127, QChar(0x3042)) + QStringLiteral("\r\n"));
    EXPECT_EQ(special(r, QStringLiteral("動的リンク")), u'x' + QString(126, QChar(0x3042)) + QStringLiteral("12345"));
    r.textmode = false;

    // An account value that is no yes/no fails the key for options 1 and 2 only.
    writeDynServer(QStringLiteral("[account]\r\naccount=maybe\r\n"));
    EXPECT_ANY_THROW(special(r, QStringLiteral("動的リンク"), 2));
    // Option 0 does not depend on the account value, so "maybe" does no harm here. The file has no
    // pc section any more, which leaves the bare number in the cell.
    EXPECT_EQ(special(r, QStringLiteral("動的リンク")), quotedCell(QStringLiteral("12345")));
}

TEST_F(MailSpecialKey, AddressesAreEscapedForTheirAttributeInHtml) {
    // The base address holds a blank, a quote and angle brackets, each of which could end the
    // attribute or the tag if written as it is.
    HpGeneralSetting.Syousai = QStringLiteral("http://hp.example/a b\"><x>/");
    addPublished();
    writeDynServer(QStringLiteral("[pc]\r\ndetail=http://d.example/?a=\"<b>&c=\r\n"));
    // textmode is left at its default, which renders HTML.
    cMatchingTemplate r;
    r.TempStyle = 1;
    // The blank becomes &#32; because this href has no quotes: as a plain blank it would cut the
    // address off after "a".
    EXPECT_EQ(special(r, QStringLiteral("詳細リンク")),
              plainCell(QStringLiteral("http://hp.example/a&#32;b&quot;&gt;&lt;x&gt;/syousai/2/12345ssi.html")));
    // In the address from the server file the & is escaped as well, so the browser reads "&c=" and
    // not the start of an entity.
    EXPECT_EQ(special(r, QStringLiteral("動的リンク")),
              quotedCell(QStringLiteral("http://d.example/?a=&quot;&lt;b&gt;&amp;c=12345")));
}

TEST_F(MailSpecialKey, BuildingKeysOnlyInMatchingStyles) {
    addPublished();
    cMatchingTemplate r;
    // No building exists yet. Style 1 then gives the usual missing forms, an empty string in text
    // mode and the empty cell in HTML, and no caption in either.
    for (const bool text : {true, false}) {
        r.textmode = text;
        r.TempStyle = 1;
        EXPECT_EQ(special(r, QStringLiteral("棟詳細リンク")), text ? QString() : kEmptyCell);
        EXPECT_EQ(special(r, QStringLiteral("棟詳細リンクヘッダ")), QString());
    }
    // Two rows are needed: 棟マスタ holds the building and its HP公開 flag, and 棟物件 ties property 12345
    // to building 77.
    db.execute(QStringLiteral("INSERT INTO 棟マスタ (棟番号, HP公開) VALUES (77, TRUE)"));
    db.execute(QStringLiteral("INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (77, 12345)"));
    r.textmode = true;
    r.TempStyle = 2;
    // The detail flag is false and the link still appears, unlike 詳細リンク. The page is named after
    // the building, 77dat.html, not after the property.
    EXPECT_EQ(special(r, QStringLiteral("棟詳細リンク"), 12345, 1, false), QStringLiteral("http://hp.example/g/syousai/77dat.html"));
    EXPECT_EQ(special(r, QStringLiteral("棟詳細リンクヘッダ")), QStringLiteral("関連物件 : "));
    r.textmode = false;
    EXPECT_EQ(special(r, QStringLiteral("棟詳細リンク")), plainCell(QStringLiteral("http://hp.example/g/syousai/77dat.html")));
    // The building is published and linked by now, so these empty results come from the style
    // alone. In HTML not even the empty cell is left.
    for (const int style : {3, 4, 5, 6}) {
        r.TempStyle = style;
        EXPECT_EQ(special(r, QStringLiteral("棟詳細リンク")), QString()) << style;
        EXPECT_EQ(special(r, QStringLiteral("棟詳細リンクヘッダ")), QString()) << style;
    }
}

TEST_F(MailSpecialKey, CaptionsColoursAndNumbers) {
    addPublished({{QStringLiteral("YoutubeID"), QStringLiteral("a b&c")}});
    // Property 7 has a code with angle brackets, to show escaping, and no YoutubeID.
    addProperty(kManaged, 7, {{QStringLiteral("物件コード"), QStringLiteral("<C7>")}});
    ConfigSetting.TrainNm = QStringLiteral("沿線");
    ConfigSetting.BukkenFree2Name = QStringLiteral("内見方法");
    ConfigSetting.Email = QStringLiteral("office@example.jp");
    ConfigSetting.AddText = QStringLiteral("No.");
    cMatchingTemplate r;
    r.TempStyle = 1;
    r.textmode = true;
    EXPECT_EQ(special(r, QStringLiteral("Number")), QStringLiteral("No.12345"));
    // Moves AddText from before the number to after it: No.12345 becomes 12345No.
    ConfigSetting.BukkenAddMode = 1;
    EXPECT_EQ(special(r, QStringLiteral("Number")), QStringLiteral("12345No."));
    EXPECT_EQ(special(r, QStringLiteral("沿線名ヘッダ")), QStringLiteral("沿線"));
    // No station name is configured, and the caption is then empty, with no built-in word in its
    // place.
    EXPECT_EQ(special(r, QStringLiteral("駅名ヘッダ")), QString());
    EXPECT_EQ(special(r, QStringLiteral("フリー2ヘッダ")), QStringLiteral("内見方法"));
    EXPECT_EQ(special(r, QStringLiteral("自メールアドレス")), QStringLiteral("office@example.jp"));
    EXPECT_EQ(special(r, QStringLiteral("物件番号ヘッダ")), QStringLiteral("物件番号"));
    // The ID is percent-encoded. A raw & would end the v parameter and start another one.
    EXPECT_EQ(special(r, QStringLiteral("YoutubeURL")), QStringLiteral("https://www.youtube.com/watch?v=a%20b%26c"));
    EXPECT_EQ(special(r, QStringLiteral("YoutubeURL"), 7), QStringLiteral("---"));
    EXPECT_EQ(special(r, QStringLiteral("Code"), 7), QStringLiteral("<C7>"));
    // Only the exact key text is special.
    EXPECT_EQ(r.GetBukkenSpecialKey(QStringLiteral("[[ %Number%]]"), ldb::Recordset(), 1, true), QString());

    // Colours belong to HTML, so text mode gives none.
    EXPECT_EQ(special(r, QStringLiteral("物件情報文字色")), QString());
    r.textmode = false;
    // Odd positions take the EkiOddLine background and even ones the EkiEvenLine background, so
    // position 3 repeats the colour of position 1.
    const QStringList colours{QStringLiteral("FFFFFF"), QStringLiteral("E6E6E6"), QStringLiteral("FFFFFF")};
    for (int position = 1; position <= 3; ++position)
        EXPECT_EQ(special(r, QStringLiteral("物件情報背景色"), 12345, position), colours[position - 1]) << position;
    EXPECT_EQ(special(r, QStringLiteral("物件情報文字色"), 12345, 2), QStringLiteral("111111"));
    // Texts are escaped in HTML.
    EXPECT_EQ(special(r, QStringLiteral("Code"), 7), QStringLiteral("&lt;C7&gt;"));
    // Percent-encoding has left nothing for HTML to escape, so the address reads the same as in
    // text mode.
    EXPECT_EQ(special(r, QStringLiteral("YoutubeURL")), QStringLiteral("https://www.youtube.com/watch?v=a%20b%26c"));

    // The reply-form label: HTML and agent styles 4 and 6 only.
    EXPECT_EQ(special(r, QStringLiteral("物件番号チェック")), QString());
    // The label holds the plain number: AddText is still set to No. and does not appear in it.
    r.TempStyle = 4;
    EXPECT_EQ(special(r, QStringLiteral("物件番号チェック")), QStringLiteral("物件番号:12345"));
    // Turns the label and the caption from number to code. The number form has a colon after the
    // caption and the code form has none.
    ConfigSetting.BCodeMode = 1;
    r.TempStyle = 6;
    EXPECT_EQ(special(r, QStringLiteral("物件番号チェック"), 7), QStringLiteral("物件コード&lt;C7&gt;"));
    EXPECT_EQ(special(r, QStringLiteral("物件番号ヘッダ")), QStringLiteral("物件コード"));
    // The style is still 6, one of the two that give the label, so text mode alone removes it.
    r.textmode = true;
    EXPECT_EQ(special(r, QStringLiteral("物件番号チェック")), QString());
}

// A key, the columns its text is composed from and the text expected.
struct ComposedCase {
    const char16_t* key;
    QVariantMap columns;
    QString expected;
};

// A composed text leaves out the pieces it lacks. For 最寄施設 the time of 5 needs バス停手段 to be shown,
// so without it 駅前 400m remains. 徒歩距離 prefers the distance, so 400 with 5 minutes gives 400ｍ, and
// its caption key makes the same choice and says 距離. With neither value the caption falls back to
// 徒歩. 面積(坪) keeps at most two decimals and no trailing zeros: 50 gives 15.12坪 and 66.12 gives 20坪.
TEST_F(MailSpecialKey, ComposedValues) {
    const auto S = [](const char16_t* s) { return QString::fromUtf16(s); };
    // Floors combine by which values are not 0: 3, 0 and 10 give 3／10; 3, 5 and 0 give 3～5階; 0, 0
    // and 10 give 10階建; and -1 is written B1. 間取内容 needs a room count, so 0 rooms give --- even
    // with 間取 filled. 保証会社詳細 adds the company and its fee for 1, but for 2 it says 不可 and leaves
    // the stored name out.
    const std::vector<ComposedCase> cases = {
        {u"最寄施設", {{S(u"バス停名"), S(u"駅前")}, {S(u"バス停手段"), S(u"徒歩")}, {S(u"バス停時間"), 5}, {S(u"最寄施設距離"), 400}},
         S(u"駅前より徒歩５分 400m")},
        {u"最寄施設", {{S(u"バス停名"), S(u"駅前")}, {S(u"バス停時間"), 5}, {S(u"最寄施設距離"), 400}}, S(u"駅前 400m")},
        {u"最寄施設", {}, S(u"---")},
        {u"住所1+2", {{S(u"住所1"), S(u"東京都")}}, S(u"東京都")},
        {u"住所1+2", {}, S(u"---")},
        {u"間取内容", {{S(u"部屋数"), 3}, {S(u"間取"), S(u"LDK")}, {S(u"間取予備"), S(u"S")}}, S(u"3LDK＋S")},
        {u"間取内容", {{S(u"部屋数"), 0}, {S(u"間取"), S(u"LDK")}, {S(u"間取予備"), S(u"S")}}, S(u"---")},
        {u"車両制限", {{S(u"車長"), 500}, {S(u"車幅"), 190}, {S(u"車高"), 0}, {S(u"重量"), 2}}, S(u"車長500cm 車幅190cm 重量2ｔ")},
        {u"車両制限", {}, S(u"---")},
        {u"階/階迄/階建", {{S(u"階"), 3}, {S(u"階迄"), 0}, {S(u"階建"), 10}}, S(u"3／10")},
        {u"階/階迄/階建", {{S(u"階"), 3}, {S(u"階迄"), 5}, {S(u"階建"), 0}}, S(u"3～5階")},
        {u"階/階迄/階建", {{S(u"階"), 0}, {S(u"階迄"), 0}, {S(u"階建"), 10}}, S(u"10階建")},
        {u"階/階迄/階建", {{S(u"階"), -1}, {S(u"階迄"), 0}, {S(u"階建"), 5}}, S(u"B1／5")},
        {u"階/階迄/階建", {{S(u"階"), 0}, {S(u"階迄"), 0}, {S(u"階建"), 0}}, S(u"---")},
        {u"徒歩距離", {{S(u"距離"), 0}, {S(u"徒歩"), 5}}, S(u"5分")},
        {u"徒歩距離ヘッダ", {{S(u"距離"), 0}, {S(u"徒歩"), 5}}, S(u"徒歩")},
        {u"徒歩距離", {{S(u"距離"), 400}, {S(u"徒歩"), 5}}, S(u"400ｍ")},
        {u"徒歩距離ヘッダ", {{S(u"距離"), 400}, {S(u"徒歩"), 5}}, S(u"距離")},
        {u"徒歩距離2", {}, S(u"---")},
        {u"徒歩距離ヘッダ2", {}, S(u"徒歩2")},
        {u"徒歩距離3", {{S(u"距離3"), 120}}, S(u"120ｍ")},
        {u"面積(坪)", {{S(u"面積㎡"), 50}}, S(u"15.12坪")},
        {u"面積(坪)", {{S(u"面積㎡"), 20}}, S(u"6.05坪")},
        {u"面積(坪)", {{S(u"面積㎡"), 66.12}}, S(u"20坪")},
        {u"面積(坪)", {}, S(u"---")},
        {u"保証会社詳細", {{S(u"保証会社利用"), 1}, {S(u"保証会社名"), S(u"A保証")}, {S(u"保証会社利用料"), S(u"家賃の50%")}},
         S(u"可 A保証 家賃の50%")},
        {u"保証会社詳細", {{S(u"保証会社利用"), 3}}, S(u"必須")},
        {u"保証会社詳細", {{S(u"保証会社利用"), 2}, {S(u"保証会社名"), S(u"A保証")}}, S(u"不可")},
        {u"保証会社詳細", {{S(u"保証会社利用"), 0}}, S(u"---")},
        {u"種目", {{S(u"種別"), 2}, {S(u"種目コード"), S(u"10")}}, S(u"駐車場")},
        {u"種目", {{S(u"種別"), 0}, {S(u"種目コード"), S(u"00")}}, S(u"---")},
        {u"最寄施設ヘッダ", {}, S(u"最寄")},
        {u"最寄施設ヘッダ", {{S(u"バス停種別"), S(u"バス停")}}, S(u"バス停")},
    };
    cMatchingTemplate r;
    r.textmode = true;
    for (const ComposedCase& c : cases) {
        // Several cases share a key, so the expected text is added to tell them apart in a failure
        // message.
        SCOPED_TRACE(QString(QString::fromUtf16(c.key) + u' ' + c.expected).toStdString());
        db.execute(QStringLiteral("DELETE FROM T_取扱物件"));
        addProperty(kManaged, 12345, c.columns);
        EXPECT_EQ(special(r, QString::fromUtf16(c.key)), c.expected);
    }
    // In HTML the facility caption vanishes and texts are escaped.
    r.textmode = false;
    // The row of the last case is still stored, and in text mode it gave バス停. The empty result
    // therefore comes from HTML mode and not from missing data.
    EXPECT_EQ(special(r, QStringLiteral("最寄施設ヘッダ")), QString());
    db.execute(QStringLiteral("DELETE FROM T_取扱物件"));
    addProperty(kManaged, 12345, {{S(u"住所1"), S(u"<b>")}});
    EXPECT_EQ(special(r, QStringLiteral("住所1+2")), QStringLiteral("&lt;b&gt;"));
}

TEST_F(MailSpecialKey, AgesAndDeliveryFollowTheClock) {
    // The ages and hand-over texts below hold for 1 July 2016. Without a fixed clock they would
    // change as time passes.
    Clock::setFixed(QDateTime(QDate(2016, 7, 1), QTime(9, 0)));
    const auto S = [](const char16_t* s) { return QString::fromUtf16(s); };
    // Built in 2005/04 makes 11 years by that day, 2016/03 less than one, and 2017/03 lies ahead
    // and gives 未完成. Month 00 drops the month but still counts 11 years. The 和暦 key needs 和暦築年月
    // itself and prints --- when just 西暦築年月 is filled. For 引渡時期年月 the date is used when 引渡時期 is
    // empty or 期日指定, while another text such as 相談 wins over it. 2016 is written 平成28年 and 2020
    // 令和02年.
    const std::vector<ComposedCase> cases = {
        {u"築年数", {{S(u"西暦築年月"), S(u"2005/04")}}, S(u"築11年")},
        {u"西暦築年月(築年数)", {{S(u"西暦築年月"), S(u"2005/04")}}, S(u"2005年04月 ( 築11年 )")},
        {u"築年数", {{S(u"西暦築年月"), S(u"2016/03")}}, S(u"築1年未満")},
        {u"築年数", {{S(u"西暦築年月"), S(u"2017/03")}}, S(u"未完成")},
        {u"築年数", {}, S(u"---")},
        {u"西暦築年月(築年数)", {{S(u"西暦築年月"), S(u"2005/00")}}, S(u"2005年 ( 築11年 )")},
        {u"西暦築年月(築年数)", {}, S(u"---")},
        {u"和暦築年月(築年数)", {{S(u"和暦築年月"), S(u"H17/04")}, {S(u"西暦築年月"), S(u"2005/04")}}, S(u"平成17年04月 ( 築11年 )")},
        {u"和暦築年月(築年数)", {{S(u"西暦築年月"), S(u"2005/04")}}, S(u"---")},
        {u"引渡時期年月", {{S(u"引渡年月"), S(u"2016/09/25")}}, S(u"平成28年09月下旬")},
        {u"引渡時期年月", {{S(u"引渡時期"), S(u"期日指定")}, {S(u"引渡年月"), S(u"2016/09/05")}}, S(u"平成28年09月上旬")},
        {u"引渡時期年月", {{S(u"引渡年月"), S(u"2020/09/25")}}, S(u"令和02年09月下旬")},
        {u"引渡時期年月", {{S(u"引渡時期"), S(u"期日指定")}}, S(u"期日指定")},
        {u"引渡時期年月", {{S(u"引渡時期"), S(u"相談")}, {S(u"引渡年月"), S(u"2016/09/25")}}, S(u"相談")},
        {u"引渡時期年月", {}, S(u"---")},
    };
    cMatchingTemplate r;
    r.textmode = true;
    for (const ComposedCase& c : cases) {
        SCOPED_TRACE(QString(QString::fromUtf16(c.key) + u' ' + c.expected).toStdString());
        db.execute(QStringLiteral("DELETE FROM T_取扱物件"));
        addProperty(kManaged, 12345, c.columns);
        EXPECT_EQ(special(r, QString::fromUtf16(c.key)), c.expected);
    }
    db.execute(QStringLiteral("DELETE FROM T_取扱物件"));
    addProperty(kManaged, 12345, {{S(u"引渡年月"), S(u"2016/09/25")}});
    // The first moment after 25 September 2016 is enough: the hand-over date has passed and the
    // same row reads 即時 instead of a date.
    Clock::setFixed(QDateTime(QDate(2016, 9, 26), QTime(0, 0)));
    EXPECT_EQ(special(r, QStringLiteral("引渡時期年月")), QStringLiteral("即時"));
}

// The rows of property 12345 have IDs 3, 7 and 5, added in that order. The highest ID wins, which
// gives 85,000, neither the row added last nor the largest amount. ID 9 is higher still but
// belongs to number 99.
TEST_F(MailSpecialKey, PreviousRentIsTheNewestChange) {
    EXPECT_EQ(cMatchingTemplate::GetPreviousPrice(QStringLiteral("12345")), QStringLiteral("---")) << "no history rows";
    // The price history as the property register keeps it.
    for (const QVariantList& values : {QVariantList{3, 12345, 90000, QStringLiteral("円")},
                                       QVariantList{7, 12345, 85000, QStringLiteral("円")},
                                       QVariantList{5, 12345, 88000, QStringLiteral("円")},
                                       QVariantList{9, 99, 0, QStringLiteral("円")}})
        db.execute(QStringLiteral("INSERT INTO 価格履歴マスタ (ID, 物件No, 金額変更前, 単位) VALUES (?, ?, ?, ?)"), values);
    // special() reads the property row, so the key needs one even though its text comes from the
    // history.
    addProperty(kManaged, 12345, {});
    cMatchingTemplate r;
    r.textmode = true;
    EXPECT_EQ(special(r, QStringLiteral("変更前賃料")), QStringLiteral("85,000円"));
    // A stored 0 prints as 0円. The --- is kept for numbers without a history.
    EXPECT_EQ(cMatchingTemplate::GetPreviousPrice(QStringLiteral("99")), QStringLiteral("0円"));
    EXPECT_EQ(cMatchingTemplate::GetPreviousPrice(QStringLiteral("100")), QStringLiteral("---"));
    // Text that is no number finds nothing. Taken as a condition it would match the rows of every
    // property.
    EXPECT_EQ(cMatchingTemplate::GetPreviousPrice(QStringLiteral("1 OR 1=1")), QStringLiteral("---"));
}

TEST_F(MailSpecialKey, AFailingKeyIsRemovedAndThePartRendersOn) {
    // 階 70000 is too large for the composed floor key, which fails on it.
    addProperty(kManaged, 12345, {{QStringLiteral("階"), 70000}, {QStringLiteral("階建"), 5},
                                  {QStringLiteral("物件名"), QStringLiteral("メゾン")}});
    cMatchingTemplate r;
    r.textmode = true;
    r.TempStyle = 1;
    const QString part = QStringLiteral("[[ %物件名% ]]|[[ %階/階迄/階建% ]]|[[ %階建% ]]|[[ %Number% ]]\r\n");
    r.CollectFixedKeys(part);
    // The failed key leaves an empty place and the keys after it are still filled. 階建 reads 5 on
    // its own, although the composed key that also uses it failed.
    EXPECT_EQ(r.BuildBukkenPart(part, QStringLiteral("12345"), 1, false), QStringLiteral("メゾン||5|12345\r\n"));
}
