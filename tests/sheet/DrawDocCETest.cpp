// The per-tsubo sheet: what each property prints, the number line, the company band and
// the overflow warning; and the members both layouts keep.
#include <QImage>

#include <array>
#include <gtest/gtest.h>

#include "SheetFixture.h"
#include "sheet/cDrawDocCE.h"
#include "sheet/cDrawDocCS.h"
#include "image/cDrawObject.h"

namespace {

using PD = PageDocument;

// Keeps the order in which the page was drawn, so two sheets can be compared text by text. Pages
// count from 0.
QStringList texts(const PageDocument& doc, int page = 0) {
    QStringList out;
    for (const PD::Op& op : doc.pageOps(page))
        if (op.kind == PD::Op::Text)
            out << op.text;
    return out;
}

// Matches the whole text and gives the first hit, or null. The pointer leads into the page's list
// of operations, so use it before the document is composed again or replaced.
const PD::Op* textOp(const PageDocument& doc, const QString& text, int page = 0) {
    for (const PD::Op& op : doc.pageOps(page))
        if (op.kind == PD::Op::Text && op.text == text)
            return &op;
    return nullptr;
}

} // namespace

class PerTsuboSheet : public SheetFixture {
protected:
    // Composes the sheet of a property with these columns; returns the page texts.
    QStringList sheetOf(int kind, const QVariantMap& columns) {
        // The number is raised first, so the first property of a test is 101. A later call in the
        // same test gets a number of its own and needs no clean-up of the table.
        addProperty(++m_no, kind, columns);
        doc = std::make_unique<PageDocument>();
        view = std::make_unique<FakeSheetView>(*doc);
        sheet = std::make_unique<cDrawDocCE>();
        sheet->setSourceForm(view.get());
        sheet->setSourceVSPrinter(doc.get());
        // Both fee captions are set because the kind of property decides which one is printed: the
        // residential case expects 管理費等, the business case 管理費.
        sheet->setFeeText1(QStringLiteral("管理費等"));
        sheet->setFeeText2(QStringLiteral("管理費"));
        compose(*sheet, *doc, *view, property(m_no));
        return texts(*doc);
    }

    // The sheet is given plain pointers to the view and the document, and the view refers to the
    // document. Members are destroyed in reverse order, so sheet, view, document is the order that
    // keeps those pointers valid at the end of a test.
    std::unique_ptr<PageDocument> doc;
    std::unique_ptr<FakeSheetView> view;
    std::unique_ptr<cDrawDocCE> sheet;
    qint64 m_no = 100;
};

TEST_F(PerTsuboSheet, PrintsTheItemsOfEachProperty) {
    const QString line = QStringLiteral("山手線");
    struct Case {
        // Not only a label: the loop below compares it with "walk mode" to switch that mode on, so
        // renaming that row changes what it tests.
        const char* name;
        // As the case names show, 0 is residential, 1 business and 2 parking. The kind changes the
        // wording: the same deduction of one month is 敷引 for parking and 償却 for business.
        int kind;
        // A column left out is not the same as 0. With 坪管理費 at 0 the fee reads 10,000円(-/坪); with
        // the column not entered it is 10,000円 alone.
        QVariantMap columns;
        // Whole texts, blanks included: the floor texts end with a blank and the area begins with
        // one. Areas are converted by 121/400 and cut to two decimals: 33 ㎡ is 9.9825 tsubo and
        // prints 9.98.
        QStringList present;
        // Also compared as whole texts, so an entry here rules out exactly that text and not a
        // longer one that contains it.
        QStringList absent;
        // Runs after the settings are put back to their defaults, so a case names only what
        // differs from them.
        std::function<void()> settings = {};
    } cases[] = {
        {"bus and walk", 0,
         {{u"沿線"_qs, line}, {u"駅名"_qs, u"渋谷"_qs}, {u"バス"_qs, 5}, {u"徒歩"_qs, 3}},
         {u"バス５分"_qs, u"停歩３分"_qs}},
        {"distance", 0,
         {{u"沿線"_qs, line}, {u"距離"_qs, 400}},
         {u"距離４００ｍ"_qs}},
        {"bus without walk", 0,
         {{u"沿線"_qs, line}, {u"バス"_qs, 5}},
         {u"バス５分"_qs},
         {u"停歩０分"_qs, u"徒歩０分"_qs}},
        {"no line or station", 0,
         {{u"バス"_qs, 5}, {u"徒歩"_qs, 3}},
         {},
         {u"バス５分"_qs, u"停歩３分"_qs}},
        {"walk mode", 0,
         {{u"沿線"_qs, line}, {u"徒歩"_qs, 3}},
         {line},
         {u"徒歩３分"_qs}},
        {"business rent and tsubo rent", 1,
         {{u"賃料"_qs, 100000}, {u"坪賃料"_qs, 3000}},
         {u"100,000円(3,000円/坪)"_qs, u"賃料(坪賃料)"_qs}},
        {"tsubo rent replaced", 1,
         {{u"賃料"_qs, 100000}},
         {u"100,000円 / 相談"_qs},
         {},
         [] { ConfigSetting.ChangingTuboChinryo = u"相談"_qs; }},
        {"both replaced print once", 1,
         {},
         {u"相談"_qs},
         {u"相談相談"_qs, u"相談 / 相談"_qs},
         [] {
             // Rent and tsubo rent are both missing and have the same replacement word. The word
             // must then appear once, neither doubled nor joined with a slash.
             ConfigSetting.ChangingChinryo = u"相談"_qs;
             ConfigSetting.ChangingTuboChinryo = u"相談"_qs;
         }},
        {"rent replaced", 1,
         {{u"坪賃料"_qs, 3000}},
         {u"相談(3,000円/坪)"_qs},
         {},
         [] { ConfigSetting.ChangingChinryo = u"相談"_qs; }},
        {"management fee without tsubo fee", 1,
         {{u"共益費_管理費"_qs, 10000}, {u"坪管理費"_qs, 0}},
         {u"10,000円(-/坪)"_qs, u"管理費"_qs}},
        {"management fee, tsubo fee not entered", 1,
         {{u"共益費_管理費"_qs, 10000}},
         {u"10,000円"_qs},
         {u"10,000円(-/坪)"_qs}},
        {"management fee with tsubo fee", 2,
         {{u"共益費_管理費"_qs, 10000}, {u"坪管理費"_qs, 300}},
         {u"10,000円 (300円/坪)"_qs}},
        {"floor range", 1,
         {{u"階建"_qs, 5}, {u"階"_qs, 2}, {u"階迄"_qs, 3}},
         {u"5階建 2階～3階部分 "_qs}},
        {"basement", 1,
         {{u"階"_qs, -1}},
         {u"B1階部分 "_qs}},
        {"area only", 1,
         {{u"面積㎡"_qs, 33}},
         {u" 33㎡(9.98坪)"_qs}},
        // one tsubo is exactly 400/121 ㎡: 302.499995 tsubo cut to two decimals, 1000 ㎡ is 302.5
        {"area of 302.499995 tsubo", 1,
         {{u"面積㎡"_qs, 999.9999834711}},
         {u" 999.9999834711㎡(302.49坪)"_qs},
         {u" 999.9999834711㎡(302.5坪)"_qs}},
        {"area of 302.5 tsubo", 1,
         {{u"面積㎡"_qs, 1000}},
         {u" 1000㎡(302.5坪)"_qs}},
        {"parking type", 2,
         {{u"タイプ"_qs, u"AP"_qs}},
         {u"アパート"_qs}},
        {"residential type and layout", 0,
         {{u"タイプ"_qs, u"AP"_qs}, {u"部屋数"_qs, 2}, {u"間取"_qs, u"LDK"_qs}},
         {u"アパート／２ＬＤＫ"_qs}},
        {"layout without rooms", 0,
         {{u"タイプ"_qs, u"AP"_qs}, {u"間取"_qs, u"LDK"_qs}},
         {u"アパート"_qs},
         {u"アパート／ＬＤＫ"_qs}},
        {"residential rent and fees", 0,
         {{u"賃料"_qs, 85000}, {u"共益費_管理費"_qs, 3000}, {u"駐車場料金"_qs, 0}},
         {u"85,000円"_qs, u"賃料"_qs, u"3,000円"_qs, u"管理費等"_qs, u"-"_qs, u"駐車場料金"_qs}},
        {"residential rent replaced", 0,
         {},
         {u"応相談"_qs, u"賃料"_qs},
         {},
         [] { ConfigSetting.ChangingChinryo = u"応相談"_qs; }},
        {"one deposit", 0,
         {{u"礼金"_qs, 1}, {u"礼金単位"_qs, u"ヶ月"_qs}},
         {u"礼金（１ヶ月）"_qs}},
        {"four deposits in two lines", 0,
         {{u"敷金"_qs, 2}, {u"敷金単位"_qs, u"ヶ月"_qs}, {u"礼金"_qs, 1}, {u"礼金単位"_qs, u"ヶ月"_qs},
          {u"保証金"_qs, 100000}, {u"保証金単位"_qs, u"円"_qs}, {u"敷引_償却"_qs, 1}, {u"敷引_償却単位"_qs, u"ヶ月"_qs}},
         {u"敷金（２ヶ月）　保証金（１０００００円）"_qs, u"礼金（１ヶ月）　敷引（１ヶ月）"_qs}},
        {"three deposits", 1,
         {{u"敷金"_qs, 2}, {u"敷金単位"_qs, u"ヶ月"_qs}, {u"礼金"_qs, 1}, {u"礼金単位"_qs, u"ヶ月"_qs},
          {u"保証金"_qs, 3}, {u"保証金単位"_qs, u"ヶ月"_qs}},
         {u"敷金（２ヶ月）　保証金（３ヶ月）"_qs, u"礼金（１ヶ月）"_qs}},
        {"zero deposit", 0,
         {{u"敷金"_qs, 0}, {u"敷金単位"_qs, u"ヶ月"_qs}},
         {u"敷金（０ヶ月）"_qs}},
        {"zero deposit text", 0,
         {{u"敷金"_qs, 0}, {u"敷金単位"_qs, u"ヶ月"_qs}},
         {u"敷金（なし）"_qs},
         {},
         [] {
             // The number switches the replacement on and the string is what gets printed. The
             // case before this one has the same deposit of 0 without the switch and expects ０ヶ月.
             ConfigSetting.intShikikinZero = 1;
             ConfigSetting.strShikikinZero = u"なし"_qs;
         }},
        {"deposit without unit", 0,
         {{u"敷金"_qs, 2}},
         {},
         {u"敷金（２）"_qs}},
        {"parking actual cost", 2,
         {{u"敷引_償却単位"_qs, u"実費"_qs}},
         {u"償却（実費）"_qs}},
        {"parking deduction", 2,
         {{u"敷引_償却"_qs, 1}, {u"敷引_償却単位"_qs, u"ヶ月"_qs}},
         {u"敷引（１ヶ月）"_qs}},
        {"business amortisation", 1,
         {{u"敷引_償却"_qs, 1}, {u"敷引_償却単位"_qs, u"ヶ月"_qs}},
         {u"償却（１ヶ月）"_qs}},
        {"vehicle limits", 2,
         {{u"車長"_qs, 500}, {u"車幅"_qs, 190}},
         {u"車両制限"_qs, u"車長（５００ｃｍ）　車幅（１９０ｃｍ）"_qs}},
        {"four vehicle limits", 2,
         {{u"車長"_qs, 500}, {u"車幅"_qs, 190}, {u"車高"_qs, 200}, {u"重量"_qs, 2.5}},
         {u"車両制限"_qs, u"車長（５００ｃｍ）　車高（２００ｃｍ）"_qs, u"車幅（１９０ｃｍ）　重量（２．５ｔ）"_qs}},
        {"no vehicle limit", 2,
         {},
         {},
         {u"車両制限"_qs}},
    };
    for (const Case& c : cases) {
        // ConfigSetting is shared by the whole program. Without this reset the replacement words
        // of one case would turn up in the next.
        ConfigSetting = ConfigSettingType{};
        if (c.settings)
            c.settings();
        // Walk mode keeps the line name but leaves out the walking time, so the row expects 山手線
        // and no 徒歩３分.
        const bool walkMode = std::string(c.name) == "walk mode";
        addProperty(++m_no, c.kind, c.columns);
        // Each case gets a new document, view and sheet, so page 0 holds the texts of this
        // property alone.
        doc = std::make_unique<PageDocument>();
        view = std::make_unique<FakeSheetView>(*doc);
        sheet = std::make_unique<cDrawDocCE>();
        sheet->setSourceForm(view.get());
        sheet->setSourceVSPrinter(doc.get());
        sheet->setWalkMode(walkMode ? 1 : 0);
        sheet->setFeeText1(QStringLiteral("管理費等"));
        sheet->setFeeText2(QStringLiteral("管理費"));
        compose(*sheet, *doc, *view, property(m_no));
        const QStringList t = texts(*doc);
        // contains on a string list compares complete entries. On a failure the message carries
        // all texts of the page, joined by slashes.
        for (const QString& p : c.present)
            EXPECT_TRUE(t.contains(p)) << c.name << ": " << p.toStdString() << " in " << t.join(u'/').toStdString();
        for (const QString& a : c.absent)
            EXPECT_FALSE(t.contains(a)) << c.name << ": " << a.toStdString();
        // No case may run over the page, however many deposit or vehicle lines it prints.
        EXPECT_EQ(doc->pageCount(), 1) << c.name;
    }
    // Checked once after the loop: boxes gathers the messages of all cases, and a single overflow
    // warning would fail here.
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(PerTsuboSheet, BusLineAboveWalkLineAndRentInRentFontAndColour) {
    // With a bus time given, the walk is counted from the stop and is worded 停歩, not 徒歩.
    sheetOf(0, {{u"沿線"_qs, u"山手線"_qs}, {u"駅名"_qs, u"渋谷"_qs}, {u"バス"_qs, 5}, {u"徒歩"_qs, 3},
                {u"賃料"_qs, 85000}});
    const PD::Op* bus = textOp(*doc, u"バス５分"_qs);
    const PD::Op* walk = textOp(*doc, u"停歩３分"_qs);
    ASSERT_TRUE(bus && walk);
    // y grows downwards, so the smaller top is the upper line. The equal left edge below shows
    // that both stand in the same column.
    EXPECT_LT(bus->rect.top(), walk->rect.top());
    EXPECT_NEAR(bus->rect.left(), walk->rect.left(), 0.01);
    // The access table starts 10 mm below the top margin, 20 mm from the left.
    const PD::Op* line = textOp(*doc, u"山手線"_qs);
    ASSERT_TRUE(line);
    EXPECT_NEAR(line->rect.top(), sheetMm(7.5) + sheetMm(10), 0.5);
    EXPECT_NEAR(line->font.size, 20, 0.01);
    const PD::Op* rent = textOp(*doc, u"85,000円"_qs);
    ASSERT_TRUE(rent);
    // The rent has three times the size of the line name above, which is 20.
    EXPECT_NEAR(rent->font.size, 60, 0.01);
    EXPECT_EQ(rent->align, PD::RightBottom);
}

TEST_F(PerTsuboSheet, FontsFallBackToThePageDocumentsFont) {
    // A parking property with a type, so the sheet has a type line besides the price table. The
    // two take their fonts from different settings.
    addProperty(1, 2, {{u"賃料"_qs, 100000}, {u"沿線"_qs, u"山手線"_qs}, {u"タイプ"_qs, u"AP"_qs}});
    doc = std::make_unique<PageDocument>();
    // No contents font is given to the sheet in this test; this document font is what must appear
    // instead.
    doc->setFontName(u"IPAexMincho"_qs);
    view = std::make_unique<FakeSheetView>(*doc);
    sheet = std::make_unique<cDrawDocCE>();
    sheet->setSourceForm(view.get());
    sheet->setSourceVSPrinter(doc.get());
    sheet->setRentFont(u"IPAexGothic"_qs);
    // The lowest byte is red: 0x0000FF comes out as QColor(255, 0, 0) in the check below.
    sheet->setRentColor(0x0000FF);
    compose(*sheet, *doc, *view, property(1));
    EXPECT_EQ(textOp(*doc, u"山手線"_qs)->font.name, u"IPAexMincho"_qs);
    const PD::Op* rent = textOp(*doc, u"100,000円"_qs);
    ASSERT_TRUE(rent);
    EXPECT_EQ(rent->font.name, u"IPAexMincho"_qs);   // the price table is in the contents font
    EXPECT_EQ(textOp(*doc, u"アパート"_qs)->font.name, u"IPAexGothic"_qs);   // the type line: rent font
    EXPECT_EQ(textOp(*doc, u"アパート"_qs)->textColor, QColor(255, 0, 0));
    // The number line is outside the contents tables and falls back to the document's font as
    // well.
    EXPECT_EQ(textOp(*doc, u"物件番号：1"_qs)->font.name, u"IPAexMincho"_qs);
}

TEST_F(PerTsuboSheet, NumberLine) {
    struct Case {
        const char* name;
        std::function<void()> settings;
        // An empty text means that the number cell must not be drawn at all, not that it is drawn
        // blank.
        QString number;
    } cases[] = {
        {"number with add text", [] { ConfigSetting.AddText = u"K-"_qs; }, u"物件番号：K-101"_qs},
        {"add text after", [] {
             // Mode 1 puts the added text behind the number: 101号. In the case above, with the
             // default mode, it stands in front: K-101.
             ConfigSetting.AddText = u"号"_qs;
             ConfigSetting.BukkenAddMode = 1;
         }, u"物件番号：101号"_qs},
        {"code", [] { ConfigSetting.BukkenDiscernment = 1; }, u"物件コード：AB-7"_qs},
        {"discernment view", [] { ConfigSetting.DiscernmentView = 1; }, QString()},
    };
    for (const Case& c : cases) {
        ConfigSetting = ConfigSettingType{};
        c.settings();
        // Going back to 100 makes every case print property 101, the number written in the
        // expected texts.
        m_no = 100;
        // The same number is inserted again for each case, so the row of the case before has to go
        // first.
        db.execute(u"DELETE FROM T_取扱物件"_qs);
        // The code AB-7 is there in every case but is printed only when BukkenDiscernment is 1.
        // The blanks around 仲介 must be cut, as the expected text has exactly one on each side.
        sheetOf(0, {{u"物件コード"_qs, u"AB-7"_qs}, {u"取引態様"_qs, u" 仲介 "_qs}});
        const PD::Op* notice = textOp(*doc, u"図面と現況が異なる場合は現況を優先します"_qs);
        ASSERT_TRUE(notice) << c.name;
        EXPECT_NEAR(notice->font.size, 9, 0.01);
        EXPECT_EQ(notice->align, PD::CenterMiddle);
        const PD::Op* trade = textOp(*doc, u"[ 仲介 ]"_qs);
        ASSERT_TRUE(trade) << c.name;
        EXPECT_EQ(trade->align, PD::RightMiddle);
        // The number cell: left of the notice, on the same line.
        bool found = false;
        // The cell is found by its place and not by its text, so a wrong number is reported as
        // well: same height as the notice, and ending at or before its left edge, with 1 unit of
        // play.
        for (const PD::Op& op : doc->pageOps(0))
            if (op.kind == PD::Op::Text && qAbs(op.rect.top() - notice->rect.top()) < 0.5 &&
                op.rect.right() <= notice->rect.left() + 1) {
                EXPECT_EQ(op.text, c.number) << c.name;
                found = true;
            }
        // Covers both directions: a number that should be printed and is missing, and one that
        // should be hidden and is there.
        EXPECT_EQ(found, !c.number.isEmpty()) << c.name;
        // 1.5 mm below the picture area, 10 mm from the left.
        EXPECT_NEAR(notice->rect.top(), sheetMm(7.5) + sheetMm(152.5) + sheetMm(1.5), 0.5);
    }
    // A blank trade type prints no brackets.
    ConfigSetting = ConfigSettingType{};
    // This property is 102, since the last case left the counter at 101. The page is joined into
    // one string, so an opening bracket is found inside any text.
    const QStringList t = sheetOf(0, {{u"取引態様"_qs, u"  "_qs}});
    EXPECT_FALSE(t.join(QString()).contains(u"[ "_qs));
}

TEST_F(PerTsuboSheet, FixedCompanyBandWithoutBandFile) {
    addProperty(1, 0);
    doc = std::make_unique<PageDocument>();
    view = std::make_unique<FakeSheetView>(*doc);
    sheet = std::make_unique<cDrawDocCE>();
    sheet->setSourceForm(view.get());
    sheet->setSourceVSPrinter(doc.get());
    sheet->setCompanyName(u"東京不動産"_qs);
    sheet->setAddress(u"東京都千代田区1-1"_qs);
    sheet->setTEL(u"03-1111-2222"_qs);
    sheet->setFAX(u"03-1111-3333"_qs);
    sheet->setURL(u"http://example.jp/"_qs);
    sheet->setEmail(u"info@example.jp"_qs);
    sheet->setLicense(u"東京都知事(1)第1号"_qs);
    sheet->setDeadlineDate(u"2026/12/31"_qs);
    // 4 is bit 2 alone, the one that prints the deadline date.
    sheet->setExtend(4);
    // The logo is missing: its cell stays empty and the texts are placed.
    compose(*sheet, *doc, *view, property(1));
    const QStringList t = texts(*doc);
    for (const QString& s : {u"東京不動産"_qs, u"東京都千代田区1-1"_qs, u"TEL : 03-1111-2222"_qs, u"FAX : 03-1111-3333"_qs,
                             u"URL   ：http://example.jp/"_qs, u"E-mail：info@example.jp"_qs,
                             u"東京都知事(1)第1号"_qs, u"広告有効期限 : 2026/12/31"_qs})
        EXPECT_TRUE(t.contains(s)) << s.toStdString();
    const PD::Op* name = textOp(*doc, u"東京不動産"_qs);
    EXPECT_NEAR(name->font.size, 26, 0.01);
    // The band: 282 mm against the right margin of 7.5 mm, 10.5 mm below the picture area.
    EXPECT_NEAR(name->rect.top(), sheetMm(160) + sheetMm(10.5) + sheetMm(10), 0.5);
    const PD::Op* deadline = textOp(*doc, u"広告有効期限 : 2026/12/31"_qs);
    EXPECT_EQ(deadline->align, PD::RightMiddle);
    // The text ends inside its cell, 28.35 units left of the 7.5 mm margin.
    EXPECT_NEAR(deadline->rect.right(), doc->pageWidth() - sheetMm(7.5) - 28.35, 0.5);
    // The dotted rule: 71 circles 4 mm apart from 7.5 mm.
    int circles = 0;
    for (const PD::Op& op : doc->pageOps(0))
        if (op.kind == PD::Op::Ellipse)
            ++circles;
    // The last circle stands at 7.5 + 70 * 4 = 287.5 mm, inside the band, which ends at 7.5 + 282
    // = 289.5 mm. A 72nd would be at 291.5 mm.
    EXPECT_EQ(circles, 71);
    int pictures = 0;
    for (const PD::Op& op : doc->pageOps(0))
        pictures += op.kind == PD::Op::Picture ? 1 : 0;
    EXPECT_EQ(pictures, 0);

    // With a logo file, the logo is fitted into its cell; without bit 2 no deadline.
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    // QImage::save does not create folders, so Icon has to exist before the logo is written.
    QDir().mkpath(folder.path(u"Icon"_qs));
    ASSERT_TRUE(logo.save(folder.path(u"Icon/Logo.bmp"_qs), "BMP"));
    // 3 sets bits 0 and 1 and clears bit 2, so the deadline must vanish although its date is still
    // set.
    sheet->setExtend(3);
    // The same sheet and document are composed a second time. Page 0 must then hold the new
    // drawing only, or the deadline of the first run would still be found.
    compose(*sheet, *doc, *view, property(1));
    pictures = 0;
    for (const PD::Op& op : doc->pageOps(0))
        if (op.kind == PD::Op::Picture) {
            ++pictures;
            EXPECT_LE(op.rect.width(), sheetMm(40));
        }
    EXPECT_EQ(pictures, 1);
    EXPECT_FALSE(texts(*doc).contains(u"広告有効期限 : 2026/12/31"_qs));
}

TEST_F(PerTsuboSheet, BandFileObjectsAreDrawnLastToFirst) {
    const QString logo = put(u"Icon/Logo.bmp"_qs, QByteArray());
    QImage(10, 10, QImage::Format_RGB32).save(logo, "BMP");
    {
        // The object lives in a block of its own and is gone before the sheet is composed. The
        // sheet can take the band only from the written file.
        cDrawObject band;
        band.setFileName(ImageObject().programFolder() + u"Draw\\DrawCompany.dcf"_qs);
        // Type 0 is a picture, and its path names the image file. The text object below has type
        // 1, and there the path carries the font name.
        auto picture = [&](const QString& name, const QString& path, float left, float top) {
            auto item = band.Add(QString(), name);
            item->setObjectType(0);
            item->setPath(path);
            item->setdstLeft(left);
            item->setdstTop(top);
            item->setdstWidth(300);
            item->setdstHeight(300);
        };
        picture(u"ロゴ"_qs, ImageObject().programFolder() + u"Icon\\Logo.bmp"_qs, 100, 200);
        auto text = band.Add(QString(), u"Company"_qs);
        text->setObjectType(1);
        text->setText(u"Company"_qs);
        text->setPath(u"IPAexGothic"_qs);
        text->setdstLeft(10);
        text->setdstTop(20);
        // No such image exists in the test folder. The view must then be asked for "nothing" at
        // the object's place, and the remaining objects must still be drawn.
        picture(u"photo"_qs, ImageObject().programFolder() + u"Jpeg\\none.jpg"_qs, 50, 60);
        QDir().mkpath(folder.path(u"Draw"_qs));
        band.WriteDrawFile();
    }
    addProperty(1, 0);
    doc = std::make_unique<PageDocument>();
    view = std::make_unique<FakeSheetView>(*doc);
    sheet = std::make_unique<cDrawDocCE>();
    sheet->setSourceForm(view.get());
    sheet->setSourceVSPrinter(doc.get());
    // The name is set so that its absence below proves something: with a band file the fixed
    // company texts give way.
    sheet->setCompanyName(u"東京不動産"_qs);
    sheet->setDeadlineDate(u"2026/12/31"_qs);
    sheet->setExtend(4);
    compose(*sheet, *doc, *view, property(1));
    // The top left corner of the band. Positions in the file count from here, so the photo at 50,
    // 60 is expected at x0 + 50, y0 + 60.
    const int x0 = qRound(sheetMm(7.5)), y0 = qRound(sheetMm(160) + sheetMm(10.5));
    // The file holds logo, text, photo; the calls come as photo, text, logo. What is first in the
    // file is drawn last and so lies on top.
    EXPECT_EQ(view->calls, (QStringList{QStringLiteral("nothing:%1:%2").arg(x0 + 50).arg(y0 + 60),
                                        u"text:Company:custom"_qs,
                                        QStringLiteral("image:Logo.bmp:%1:%2:1:0").arg(x0 + 100).arg(y0 + 200)}));
    // The fixed texts are not printed; the deadline is.
    const QStringList t = texts(*doc);
    EXPECT_FALSE(t.contains(u"東京不動産"_qs));
    EXPECT_TRUE(t.contains(u"広告有効期限 : 2026/12/31"_qs));
}

TEST_F(PerTsuboSheet, ASheetRunningOntoPageTwoWarnsWithTheOwnersCaption) {
    addProperty(1, 2, {{u"車長"_qs, 500}});
    doc = std::make_unique<PageDocument>();
    view = std::make_unique<FakeSheetView>(*doc);
    view->setWindowTitle(u"図面表示 - 1"_qs);
    sheet = std::make_unique<cDrawDocCE>();
    sheet->setSourceForm(view.get());
    sheet->setSourceVSPrinter(doc.get());
    // Only this test gives compose a last argument; with 195 mm the sheet no longer fits on one
    // page.
    compose(*sheet, *doc, *view, property(1), sheetMm(195));
    EXPECT_GE(doc->pageCount(), 2);
    // Stops the test if no box came up, since the next lines read boxes[0]. More than one is
    // allowed, as each further page may warn again.
    ASSERT_GE(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, u"設定が異常なため、正しく表示できません。\r\n設定を調整してください。"_qs);
    EXPECT_EQ(boxes[0].title, u"図面表示 - 1"_qs);
    EXPECT_EQ(boxes[0].icon, MsgBox::IconError);
    // The composition went on: the band is there.
    EXPECT_TRUE(texts(*doc, doc->pageCount() - 1).contains(u"TEL : "_qs));
}

TEST_F(PerTsuboSheet, PageEventsComeFromTheLastPageDocumentOnly) {
    // The documents and the owner are declared before the sheet and so outlive it.
    PageDocument first, second;
    first.setFontName(u"IPAexMincho"_qs);
    second.setFontName(u"IPAexGothic"_qs);
    FakeSheetView owner(second);
    cDrawDocCE ce;
    ce.setSourceForm(&owner);
    ce.setSourceVSPrinter(&first);
    ce.setSourceVSPrinter(&second);
    EXPECT_EQ(ce.DefaultFontName(), u"IPAexGothic"_qs);
    first.startDoc();
    // A page added to the replaced document must bring no warning, although that document was
    // connected first.
    first.newPage();
    EXPECT_TRUE(boxes.isEmpty());
    second.startDoc();
    second.newPage();
    EXPECT_EQ(boxes.size(), 1);
    // The warning is not limited to once per document: the second added page brings a second box.
    second.newPage();
    EXPECT_EQ(boxes.size(), 2);
}

TEST_F(SheetFixture, DocumentMembersOfBothLayouts) {
    for (int layout = 0; layout < 2; ++layout) {
        // Both layouts are tested through the common base class, so these members have to behave
        // alike in both.
        std::unique_ptr<DrawDocBase> d;
        if (layout == 0)
            d = std::make_unique<cDrawDocCS>();
        else
            d = std::make_unique<cDrawDocCE>();
        SCOPED_TRACE(layout == 0 ? "full" : "per-tsubo");
        // Extend is held bit by bit.
        struct ExtendCase {
            qint32 value;
            // Lowest bit first: 27 = 1 + 2 + 8 + 16 sets bits 0, 1, 3 and 4 and leaves bit 2
            // clear.
            std::array<int, 5> bits;
        } extendCases[] = {{27, {1, 1, 0, 1, 1}}, {4, {0, 0, 1, 0, 0}}, {0, {0, 0, 0, 0, 0}}, {31, {1, 1, 1, 1, 1}}};
        for (const ExtendCase& c : extendCases) {
            d->setExtend(c.value);
            EXPECT_EQ(d->Extend(), c.value);
            for (int b = 0; b < 5; ++b)
                EXPECT_EQ(d->ExtendBits().Bit(static_cast<quint8>(b)), c.bits[static_cast<size_t>(b)]) << c.value << " bit " << b;
        }
        // Symbol 3 and above set the flag.
        struct SymbolCase {
            // -1 is in the list to show that the flag depends on reaching 3 and not on being other
            // than 0.
            qint32 value;
            bool flag;
        } symbolCases[] = {{-1, false}, {0, false}, {2, false}, {3, true}, {4, true}};
        for (const SymbolCase& c : symbolCases) {
            d->setSymbol(c.value);
            EXPECT_EQ(d->SymbolFlag(), c.flag) << c.value;
        }
        // Getters give back what was set, unchecked.
        d->setOptions(31);
        d->setToksyokSign(QString());
        // A negative alignment comes back as it is; the setter neither corrects nor refuses it.
        d->setTokusyokuAlign(-5);
        d->setRentColor(0x123456);
        d->setCompanyFont(u"無いフォント"_qs);
        d->setFeeText1(u"管理費等"_qs);
        d->setFeeText2(QString());
        EXPECT_EQ(d->Options(), 31);
        EXPECT_EQ(d->ToksyokSign(), QString());
        EXPECT_EQ(d->TokusyokuAlign(), -5);
        EXPECT_EQ(d->RentColor(), 0x123456);
        EXPECT_EQ(d->CompanyFont(), u"無いフォント"_qs);
        EXPECT_EQ(d->FeeText1(), u"管理費等"_qs);
        EXPECT_EQ(d->FeeText2(), QString());
    }
    cDrawDocCS full;
    full.setBigContents({u"賃料"_qs, u"物件名"_qs});
    full.setSmallContents({u"所在地"_qs});
    full.setSmallContentsDisp({u"住所"_qs});
    // Any value but 0 should count as set; 2 is used here so that a comparison with 1 would fail.
    full.setPrevPosition(2);
    EXPECT_EQ(full.BigContents(), (QStringList{u"賃料"_qs, u"物件名"_qs}));
    EXPECT_EQ(full.SmallContentsDisp(), QStringList{u"住所"_qs});
    EXPECT_TRUE(full.PrevPositionFlag());
    full.setPrevPosition(0);
    EXPECT_FALSE(full.PrevPositionFlag());
}

TEST_F(PerTsuboSheet, ItemListsChangeNothingInThePerTsuboSheet) {
    const QStringList plain = sheetOf(0, {{u"賃料"_qs, 50000}});
    // A copy, because only the number of operations is compared at the end, after a second
    // document was drawn.
    std::vector<PD::Op> before = doc->pageOps(0);
    // The second property has the same columns and differs only in its number, so any other
    // difference must come from the item lists.
    addProperty(++m_no, 0, {{u"賃料"_qs, 50000}});
    PageDocument other;
    FakeSheetView owner(other);
    cDrawDocCE ce;
    ce.setSourceForm(&owner);
    ce.setSourceVSPrinter(&other);
    ce.setFeeText1(QStringLiteral("管理費等"));
    ce.setFeeText2(QStringLiteral("管理費"));
    ce.setBigContents({u"賃料"_qs, u"物件名"_qs});
    ce.setSmallContents({u"所在地"_qs});
    ce.setSmallContentsDisp({u"住所"_qs});
    compose(ce, other, owner, property(m_no));
    QStringList withLists = texts(other);
    // The number line prints the property number. It is turned back into that of the first sheet
    // before the lists are compared.
    withLists.replaceInStrings(QString::number(m_no), QString::number(m_no - 1));
    EXPECT_EQ(withLists, plain);
    // Compares lines and shapes too: an empty frame or rule drawn for the lists would not show in
    // the texts.
    EXPECT_EQ(other.pageOps(0).size(), before.size());
}
