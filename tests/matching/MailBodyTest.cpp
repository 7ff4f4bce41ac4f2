/*
 * Writes small template files, renders mail bodies from them and compares the result with the
 * exact text, line breaks included. MailBody supplies two properties and one stored wish;
 * MailTwoLists builds on it with fixed frames and explanation rows. A test writes its files and
 * settings first, then fills the fields of a cMatchingTemplate and calls ReadTemplate for one
 * list, ReadMIXTemplate for two, or GetFixedKeyFromPlacement for a repeated row. The header
 * colours, ConfigSetting and the selected data set are shared state outside the template object,
 * so what a test changes there can affect later reads.
 */
#include "MailFixture.h"

#include <QMap>

#include "core/config/HpPageSetting.h"
#include "core/shellkt/StoreTables.h"
#include "platform/vb/VbError.h"

namespace {

const QString kProperties = QStringLiteral("T_取扱物件");

// Properties 10 and 20 lie in different tables, so a list that shows both proves that both tables
// are searched.
class MailBody : public MailFixture {
protected:
    void SetUp() override {
        MailFixture::SetUp();
        // The copy must be taken before the colours are changed, as TearDown puts it back for the
        // tests that follow.
        savedHp = HpKyojyu;
        // These two colours come back in the frame: the back colour as HB, the font colour as HF
        // and inside the header cells.
        HpKyojyu[0].EkiTitle = {.FontColor = QStringLiteral("FFFFFF"), .BackColor = QStringLiteral("FF962D")};
        // The & shows the mode of a body: A&amp;B荘 in HTML, A&B荘 in text.
        addProperty(kProperties, 10, {{QStringLiteral("物件名"), QStringLiteral("A&B荘")}});
        addProperty(QStringLiteral("T_不要物件"), 20, {{QStringLiteral("物件名"), QStringLiteral("コーポ")}});
        // Only a minimum rent is stored, so the wish prints as an open range, ￥50,000～, with
        // nothing after the sign.
        db.execute(QStringLiteral("INSERT INTO 顧客希望管理 (顧客番号,希望番号,賃料min) VALUES (7,1,50000)"));
    }
    void TearDown() override {
        HpKyojyu = savedHp;
        MailFixture::TearDown();
    }
    // kind and device are the two arguments ReadExplanation looks up by (device 1 or 2 here);
    // among rows with the same pair, the lowest order is the one shown.
    void addExplanation(int kind, int device, const QString& text, int order) {
        db.execute(QStringLiteral("INSERT INTO 帯送信用雛型説明マスタ (情報,携帯フラグ,説明,表示順) VALUES (?,?,?,?)"),
                   {kind, device, text, order});
    }
    // The parts of every style in both formats: "<" 物件名 ">" and the wish file "W:" 希望賃料.
    void writeParts() {
        for (const QString& ext : {QStringLiteral(".html"), QStringLiteral(".txt")}) {
            for (const char* parts : {"matching_parts", "matching_parts_ph", "agent_parts_m", "agent_parts_k", "agent_parts_o"})
                writeTemplate(QString::fromLatin1(parts) + ext, QStringLiteral("<[[ %物件名% ]]>\r\n"));
            // This file has no final line break, yet the expected W value ends in one: reading
            // adds it. The parts above already end in a break and do not get a second.
            writeTemplate(QStringLiteral("matching_req") + ext, QStringLiteral("W:[[ %希望賃料% ]]"));
        }
    }
    // A body written as "name=value|..." split into its values.
    static QMap<QString, QString> fields(const QString& body) {
        // Splits at the first = of each piece, because values such as the header cells contain =
        // themselves. A value must not contain |, or it would be cut there.
        QMap<QString, QString> out;
        for (const QString& f : body.split(u'|')) {
            const qsizetype eq = f.indexOf(u'=');
            out.insert(f.left(eq), f.mid(eq + 1));
        }
        return out;
    }
    std::array<HpPageSetting, 2> savedHp;
};

// The font colour repeats the one set in SetUp; change both together.
QString headerCell(const QString& caption) {
    return QStringLiteral("<TH align=\"middle\"><FONT color=\"FFFFFF\" size=\"2\">") + caption + QStringLiteral("</FONT></TH>");
}

// Each key sits behind a short name, so fields can pick out its value. X collects keys that have
// no value at frame level and must vanish, and Z closes the text, so that its end can be checked.
const QString kFrame = QStringLiteral(
    "T=[[ %物件情報タイトル% ]]|W=[[ %希望条件% ]]|L=[[ %物件情報% ]]|HB=[[ %物件情報ヘッダ背景色% ]]"
    "|HF=[[ %物件情報ヘッダ文字色% ]]|M=[[ %自メールアドレス% ]]|B=[[ %送信ボタン% ]]|F=[[ %送信フォーム% ]]"
    "|E=[[ %沿線名ヘッダ% ]]|S=[[ %駅名ヘッダ% ]]|N=[[ %物件番号ヘッダ% ]]|1=[[ %フリー1ヘッダ% ]]|2=[[ %フリー2ヘッダ% ]]"
    "|3=[[ %フリー3ヘッダ% ]]|D=[[ %詳細リンクヘッダ% ]]|Y=[[ %動的リンクヘッダ% ]]|P=[[ %スマートフォンリンクヘッダ% ]]"
    "|G=[[ %棟詳細リンクヘッダ% ]]|X=[[ %会社名% ]][[ %物件名% ]][[ %希望賃料% ]]|Z=");

} // namespace

// Style 1 reads matching_e and style 5 agent_k; textmode picks .txt instead of .html. A bare line
// feed turns into CR LF, and a last line without a break gets one.
TEST_F(MailBody, AFrameWithoutKeysComesBackAsReadAndAStrayKeyVanishes) {
    writeTemplate(QStringLiteral("matching_e.html"), QStringLiteral("<p>a</p>\nb"));
    cMatchingTemplate r;
    r.TempStyle = 1;
    r.SelectBukkenNo = {QStringLiteral("10")};
    EXPECT_EQ(r.ReadTemplate(), QStringLiteral("<p>a</p>\r\nb\r\n"));

    // Two complete keys without a value disappear, while the last one, which is never closed, is
    // no key and stays as typed.
    writeTemplate(QStringLiteral("agent_k.txt"), QStringLiteral("[[ %会社名% ]]x[[ %顧客名% ]]\r\n[[ %物件情報"));
    r.TempStyle = 5;
    r.textmode = true;
    EXPECT_EQ(r.ReadTemplate(), QStringLiteral("x\r\n[[ %物件情報\r\n"));
}

TEST_F(MailBody, OneListFillsTheFrameKeysByStyleModeAndSettings) {
    writeParts();
    // All frames hold the same text, so a difference between two cases comes from style, mode or
    // settings and not from the file.
    for (const char* frame : {"matching_e", "matching_c", "matching_ph", "agent_m", "agent_k", "agent_o"}) {
        writeTemplate(QString::fromLatin1(frame) + QStringLiteral(".html"), kFrame);
        writeTemplate(QString::fromLatin1(frame) + QStringLiteral(".txt"), kFrame);
    }
    // The & here and the < > of the line name show which values are escaped in HTML and left alone
    // in text.
    ConfigSetting.Email = QStringLiteral("a&b@example.jp");
    ConfigSetting.TrainNm = QStringLiteral("線<1>");
    ConfigSetting.StationNm = QStringLiteral("駅");
    // The second free name gets no value here, and its header is expected to be empty.
    ConfigSetting.BukkenFree1Name = QStringLiteral("鍵所在");
    const QString cellDetail = headerCell(QStringLiteral("詳細"));
    // The address is escaped inside the attribute too, so a& becomes a&amp; in the action.
    const QString form = QStringLiteral("<FORM method=\"POST\" action=\"MAILTO:a&amp;b@example.jp\" enctype=\"text/plain\">");
    const QString button = QStringLiteral("<INPUT type=\"SUBMIT\" value=\"送信\"></FORM>");

    // expected lists just the keys a case is about; others are not compared. The form and its
    // button appear for style 4 in HTML with outlook 0 and are empty with outlook 1 or 2 and in
    // text.
    const struct {
        const char* what;
        int style;
        bool text;
        const char* kibou;
        int outlook;
        // 1 changes the number header from 物件番号 to 物件コード.
        int bcode;
        QMap<QString, QString> expected;
    } cases[] = {
        {"customer matching HTML with a wish", 2, false, "1", 0, 0,
         {{"T", "A&amp;B"}, {"W", "W:￥50,000～ \r\n"}, {"L", "<A&amp;B荘>\r\n<コーポ>\r\n"}, {"HB", "FF962D"},
          {"HF", "FFFFFF"}, {"M", "a&amp;b@example.jp"}, {"B", ""}, {"F", ""}, {"E", "線&lt;1&gt;"}, {"S", "駅"},
          {"N", "物件番号"}, {"1", "鍵所在"}, {"2", ""}, {"D", cellDetail}, {"Y", cellDetail},
          {"P", headerCell(QStringLiteral("スマートフォン"))}, {"G", headerCell(QStringLiteral("関連物件"))}, {"X", ""}}},
        {"wish number 0", 2, false, "0", 0, 0, {{"W", ""}, {"T", "A&amp;B"}}},
        {"property-to-customer matching never has a wish", 1, false, "1", 0, 0,
         {{"W", ""}, {"T", "A&amp;B"}, {"G", headerCell(QStringLiteral("関連物件"))}}},
        {"text mode", 2, true, "1", 0, 0,
         {{"T", "A&B"}, {"W", "W:￥50,000～ \r\n"}, {"L", "<A&B荘>\r\n<コーポ>\r\n"}, {"HB", ""}, {"HF", ""},
          {"M", "a&b@example.jp"}, {"E", "線<1>"}, {"D", ""}, {"Y", ""}, {"P", ""}, {"G", ""}, {"B", ""}, {"F", ""}}},
        {"listing agents HTML through the default mail program", 4, false, "1", 0, 0,
         {{"T", ""}, {"W", ""}, {"B", button}, {"F", form}, {"D", ""}, {"Y", ""}, {"P", ""}, {"G", ""}, {"HB", "FF962D"}}},
        {"listing agents through Outlook", 4, false, "1", 1, 0, {{"B", ""}, {"F", ""}}},
        {"listing agents through the own client", 4, false, "1", 2, 0, {{"B", ""}, {"F", ""}}},
        {"listing agents in text", 4, true, "1", 0, 0, {{"B", ""}, {"F", ""}}},
        {"tenant-side agents", 5, false, "1", 0, 0, {{"T", ""}, {"D", cellDetail}, {"G", ""}, {"B", ""}}},
        {"property code", 3, true, "1", 0, 1, {{"N", "物件コード"}, {"T", ""}, {"L", "<A&B荘>\r\n<コーポ>\r\n"}}},
    };
    for (const auto& c : cases) {
        // Both settings are written for every case, so none inherits them from the case before.
        ConfigSetting.OutlookMode = static_cast<std::int16_t>(c.outlook);
        ConfigSetting.BCodeMode = static_cast<std::int16_t>(c.bcode);
        cMatchingTemplate r;
        r.TempStyle = c.style;
        r.textmode = c.text;
        r.TitleContents = QStringLiteral("A&B");
        r.CustNo = QStringLiteral("7");
        r.KibouNo = QString::fromLatin1(c.kibou);
        // 30 is in neither property table: its row is empty.
        r.SelectBukkenNo = {QStringLiteral("10"), QStringLiteral("30"), QStringLiteral("20")};
        const QString body = r.ReadTemplate();
        EXPECT_FALSE(body.contains(QStringLiteral("[[ %"))) << c.what;
        EXPECT_TRUE(body.endsWith(QStringLiteral("|Z=\r\n"))) << c.what;
        const auto got = fields(body);
        for (auto it = c.expected.cbegin(); it != c.expected.cend(); ++it)
            EXPECT_EQ(got.value(it.key()), it.value()) << c.what << ": " << it.key().toStdString();
    }
}

// The failures are reached one after another: first no frame, then a frame whose parts file is
// absent, then a style number that has no template at all, in both readers.
TEST_F(MailBody, AMissingFrameOrPartsFileFailsToTheCaller) {
    cMatchingTemplate r;
    r.TempStyle = 2;
    r.SelectBukkenNo = {QStringLiteral("10")};
    EXPECT_THROW(r.ReadTemplate(), VbError);
    // With the frame in place and a property list key in it, the next throw comes from the missing
    // parts file.
    writeTemplate(QStringLiteral("matching_c.html"), QStringLiteral("[[ %物件情報% ]]"));
    EXPECT_THROW(r.ReadTemplate(), VbError);
    r.TempStyle = 9;
    EXPECT_THROW(r.ReadTemplate(), VbError);
    EXPECT_THROW(r.ReadMIXTemplate(0, 1), VbError);
}

namespace {

// The HTML merge depends on this exact paragraph: the first explanation is put right after it, and
// the second copy of the frame drops it. A frame with another title gets neither.
const QString kTitle = QStringLiteral("<P ALIGN=center><FONT size=5><B>[[ %物件情報タイトル% ]]様向け\u3000物件情報</B></FONT></P>\r\n");

// Renders property 10 as the first list and 20 as the second, so the order of the names in a body
// shows which list was printed where.
class MailTwoLists : public MailBody {
protected:
    void SetUp() override {
        MailBody::SetUp();
        writeTemplate(QStringLiteral("matching_c.html"), kTitle + QStringLiteral("[[ %希望条件% ]]\r\n<table>[[ %物件情報% ]]</table>"));
        writeTemplate(QStringLiteral("matching_parts.html"), QStringLiteral("<tr>[[ %物件名% ]]</tr>"));
        writeTemplate(QStringLiteral("matching_req.html"), QStringLiteral("<b>[[ %希望賃料% ]]</b>"));
        writeTemplate(QStringLiteral("matching_c.txt"), QStringLiteral("[[ %物件情報タイトル% ]]様\r\n[[ %物件情報% ]]END"));
        writeTemplate(QStringLiteral("matching_parts.txt"), QStringLiteral("* [[ %物件名% ]]"));
        writeTemplate(QStringLiteral("matching_ph.txt"), QStringLiteral("[[ %物件情報タイトル% ]]/[[ %物件情報% ]]"));
        writeTemplate(QStringLiteral("matching_parts_ph.txt"), QStringLiteral("- [[ %物件名% ]]"));
        // Only the explanations of these cases (a new data set starts with rows of its own).
        db.execute(QStringLiteral("DELETE FROM 帯送信用雛型説明マスタ"));
        // Inserted first but with order 2, so it would appear if rows were taken as stored instead
        // of sorted.
        addExplanation(5, 1, QStringLiteral("later E1"), 2);
        addExplanation(5, 1, QStringLiteral("<i>E1</i>"), 1);
        // Its order 0 is lower than that of the row for device 1, so a lookup that ignored the
        // device would pick this text.
        addExplanation(5, 2, QStringLiteral("phone E1"), 0);
        addExplanation(2, 1, QStringLiteral("E2"), 0);
        addExplanation(2, 2, QStringLiteral("phone E2"), 0);
        // Kind 0 is expected in none of the bodies; it would show up if a send kind without a row
        // fell back to it.
        addExplanation(0, 1, QStringLiteral("resend"), 0);
    }
    // Kind 5 supplies the text before the first list, and sendKind selects the text before the
    // second. phone is the device of both.
    QString render(bool text, int style = 2, int sendKind = 2, int phone = 1) {
        cMatchingTemplate r;
        r.TempStyle = style;
        r.textmode = text;
        r.TitleContents = QStringLiteral("A&B");
        r.CustNo = QStringLiteral("7");
        r.KibouNo = QStringLiteral("1");
        r.MSelectBukkenNo = {QStringLiteral("10")};
        r.SSelectBukkenNo = {QStringLiteral("20")};
        return r.ReadMIXTemplate(static_cast<std::int16_t>(sendKind), static_cast<std::int16_t>(phone));
    }
};

} // namespace

// The wish is printed twice because the whole frame is rendered once per list. The title is
// escaped, but the explanation goes in as markup, so its <i> survives. The empty line after the
// wish is the break added on reading its file plus the frame's own.
TEST_F(MailTwoLists, AnHtmlBodyIsTheFrameTwiceWithTheExplanationsBetween) {
    EXPECT_EQ(render(false),
              QStringLiteral("<P ALIGN=center><FONT size=5><B>A&amp;B様向け\u3000物件情報</B></FONT></P><p><i>E1</i><br>\r\n"
                             "<b>￥50,000～ </b>\r\n\r\n<table><tr>A&amp;B荘</tr>\r\n</table>\r\n"
                             "<p>E2<br><br>"
                             "\r\n<b>￥50,000～ </b>\r\n\r\n<table><tr>コーポ</tr>\r\n</table>\r\n"));
}

// Missing texts leave <p><br> and <p><br><br> behind: the tags around an explanation do not depend
// on there being one.
TEST_F(MailTwoLists, WithoutExplanationsTheSeparatorsStay) {
    db.execute(QStringLiteral("DELETE FROM 帯送信用雛型説明マスタ"));
    EXPECT_EQ(render(false),
              QStringLiteral("<P ALIGN=center><FONT size=5><B>A&amp;B様向け\u3000物件情報</B></FONT></P><p><br>\r\n"
                             "<b>￥50,000～ </b>\r\n\r\n<table><tr>A&amp;B荘</tr>\r\n</table>\r\n"
                             "<p><br><br>"
                             "\r\n<b>￥50,000～ </b>\r\n\r\n<table><tr>コーポ</tr>\r\n</table>\r\n"));
}

// Here the title is an h1, so the first explanation finds no place and E1 is absent. The second
// copy keeps the heading, but its title key is filled with nothing, which leaves 様 alone.
TEST_F(MailTwoLists, ATitleWrittenOtherwiseStaysInTheSecondCopyWithoutItsText) {
    writeTemplate(QStringLiteral("matching_c.html"), QStringLiteral("<h1>[[ %物件情報タイトル% ]]様</h1>[[ %物件情報% ]]"));
    EXPECT_EQ(render(false), QStringLiteral("<h1>A&amp;B様</h1><tr>A&amp;B荘</tr>\r\n\r\n<p>E2<br><br><h1>様</h1><tr>コーポ</tr>\r\n\r\n"));
}

// In text the frame is rendered once, and its list key takes explanation, first list, explanation,
// second list in that order. END therefore appears once, after both lists. A send kind without a
// row leaves an empty line where its text would be.
TEST_F(MailTwoLists, TextAndPhoneBodiesHoldBothListsInOneFrame) {
    EXPECT_EQ(render(true), QStringLiteral("A&B様\r\n<i>E1</i>\r\n* A&B荘\r\nE2\r\n* コーポ\r\nEND\r\n"));
    // The phone mail: no title, the phone explanations of the send kind.
    EXPECT_EQ(render(true, 3, 2, 2), QStringLiteral("/phone E1\r\n- A&B荘\r\nphone E2\r\n- コーポ\r\n\r\n"));
    // A send kind without an explanation row.
    EXPECT_EQ(render(true, 2, 4), QStringLiteral("A&B様\r\n<i>E1</i>\r\n* A&B荘\r\n\r\n* コーポ\r\nEND\r\n"));
}

TEST_F(MailTwoLists, ExplanationsAreThoseOfTheSelectedDataSet) {
    // Prepares set 1 beside the default one; its tables carry the set number at the end of their
    // names.
    mShellKt::PrepareDatabases({QString(), QStringLiteral("1")});
    db.execute(QStringLiteral("DELETE FROM 帯送信用雛型説明マスタ1"));
    db.execute(QStringLiteral("INSERT INTO 帯送信用雛型説明マスタ1 (情報,携帯フラグ,説明,表示順) VALUES (5,1,'set 1',0)"));
    EXPECT_EQ(cMatchingTemplate::ReadExplanation(5, 1), QStringLiteral("<i>E1</i>"));
    // The selection is global, so the results are kept in variables and the default set is
    // selected again before they are compared.
    StoreTables::setSelectNumber(QStringLiteral("1"));
    const QString inSet = cMatchingTemplate::ReadExplanation(5, 1);
    // The default set has a text for this pair, E2; the empty result shows that set 1 does not
    // fall back to it.
    const QString none = cMatchingTemplate::ReadExplanation(2, 1);
    StoreTables::setSelectNumber(QString());
    EXPECT_EQ(inSet, QStringLiteral("set 1"));
    EXPECT_EQ(none, QString());
}

// The row text is repeated once per entry, and the class follows the position in the list: 0 even,
// 1 odd, 2 even. The same property may appear twice. The unknown key %x% vanishes, as in a frame.
TEST_F(MailBody, PlacementRowsAlternateTheirColourAndLinkTheSheetPdf) {
    cMatchingTemplate r;
    r.SelectBukkenNo = {QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("10")};
    const QString row = QStringLiteral("<tr class=\"[[ %BG_COLOR% ]]\"><td>[[ %図面PDF% ]]</td><td>[[ %物件名% ]]</td>[[ %x% ]]</tr>\r\n");
    const QString link10 = QStringLiteral("<a href=\"./pdf/10p3.pdf\" target=\"_blank\"><img src=\"./pdficon_small.gif\" alt=\"図面\"></img></a>");
    const QString link20 = QStringLiteral("<a href=\"./pdf/20p3.pdf\" target=\"_blank\"><img src=\"./pdficon_small.gif\" alt=\"図面\"></img></a>");
    EXPECT_EQ(r.GetFixedKeyFromPlacement(row),
              QStringLiteral("<tr class=\"even\"><td>") + link10 + QStringLiteral("</td><td>A&amp;B荘</td></tr>\r\n") +
                  QStringLiteral("<tr class=\"odd\"><td>") + link20 + QStringLiteral("</td><td>コーポ</td></tr>\r\n") +
                  QStringLiteral("<tr class=\"even\"><td>") + link10 + QStringLiteral("</td><td>A&amp;B荘</td></tr>\r\n"));

    // Without the two keys only the property keys are filled; an entry that is no number
    // gives an empty row but takes its colour.
    r.SelectBukkenNo = {QStringLiteral("x\"><script>"), QStringLiteral("20"), QStringLiteral("10")};
    // The refused entry drops its whole row, the literal semicolon included, so two rows come from
    // three entries.
    EXPECT_EQ(r.GetFixedKeyFromPlacement(QStringLiteral("[[ %物件名% ]];")), QStringLiteral("コーポ;A&amp;B荘;"));
    // Position 0 was refused but still used up even, so the first row shown is odd.
    EXPECT_EQ(r.GetFixedKeyFromPlacement(QStringLiteral("[[ %BG_COLOR% ]]:[[ %物件名% ]];")), QStringLiteral("odd:コーポ;even:A&amp;B荘;"));
}
