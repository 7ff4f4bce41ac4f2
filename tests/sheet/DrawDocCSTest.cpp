// The full sheet: item texts, value functions, the contents column with its railway
// rows, the number line and the company band, the overflow warning.
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>

#include "SheetFixture.h"
#include "image/cDrawObject.h"
#include "platform/db/SqlText.h"
#include "platform/vb/Clock.h"
#include "sheet/cDrawDocCS.h"

namespace {

using PD = PageDocument;

// In drawing order, one entry for each text operation, so count can also tell how often a caption
// was printed.
QStringList texts(const PageDocument& doc, int page = 0) {
    QStringList out;
    for (const PD::Op& op : doc.pageOps(page))
        if (op.kind == PD::Op::Text)
            out << op.text;
    return out;
}

// The first operation whose whole text matches, or null. It points into the document's own list,
// so it is of no use after a new sheet has replaced the document.
const PD::Op* textOp(const PageDocument& doc, const QString& text, int page = 0) {
    for (const PD::Op& op : doc.pageOps(page))
        if (op.kind == PD::Op::Text && op.text == text)
            return &op;
    return nullptr;
}

// Gives copies, unlike textOp, so the result stays valid when the document is replaced. The order
// is that of drawing.
std::vector<PD::Op> opsOf(const PageDocument& doc, PD::Op::Kind kind, int page = 0) {
    std::vector<PD::Op> out;
    for (const PD::Op& op : doc.pageOps(page))
        if (op.kind == kind)
            out.push_back(op);
    return out;
}

// The tolerance is in page units, not millimetres, and the limit itself still counts as near.
bool near(double a, double b, double tolerance = 2) {
    return std::abs(a - b) <= tolerance;
}

} // namespace

class FullSheet : public SheetFixture {
protected:
    void SetUp() override {
        SheetFixture::SetUp();
        // Some texts depend on today: a handover on 2025/12/01 is past and prints 即時, one on
        // 2026/08/25 is ahead. A fixed day keeps these results the same whenever the tests run.
        Clock::setFixed(QDateTime(QDate(2026, 1, 10), QTime(9, 0)));
    }
    void TearDown() override {
        // A null time takes the place of the fixed one, so that January 2026 does not stay set for
        // the tests that follow.
        Clock::setFixed(QDateTime());
        SheetFixture::TearDown();
    }

    // A property row whose columns read exactly as given (texts stay texts).
    ldb::Recordset row(const QVariantMap& columns) {
        // The added property only serves as the one row to select from. The values under test are
        // constants in the SELECT and are never written to the table, so its column types cannot
        // change them.
        addProperty(++m_no, 0);
        QStringList select;
        for (auto it = columns.begin(); it != columns.end(); ++it) {
            const QVariant& v = it.value();
            // All values but null become quoted text, numbers too. This makes it possible to test
            // texts such as 応相談 or a full-width １ in a column meant for amounts.
            const QString literal = v.isNull() ? QStringLiteral("NULL") : ldb::sqltext::quoteText(v.toString());
            select << literal + QStringLiteral(" AS ") + ldb::sqltext::bracketName(it.key());
        }
        // With no columns given the SELECT would have an empty list, which is not valid SQL.
        if (select.isEmpty())
            select << QStringLiteral("物件番号");
        return db.openRecordset(QStringLiteral("SELECT ") + select.join(u',') +
                                    QStringLiteral(" FROM T_取扱物件 WHERE 物件番号=") + QString::number(m_no),
                                ldb::RecordsetKind::Snapshot);
    }

    void addTokusen(int kind, int order, const QString& name) {
        // 特選No is ten times the display order, so a lookup that confuses the two finds nothing:
        // the first entry has order 1 and number 10.
        db.execute(QStringLiteral("INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, 表示順番) VALUES (?, ?, ?, ?)"),
                   {kind, order * 10, name, order});
    }

    // A new document on a new page, set up as the sheet view sets it up.
    void newSheet() {
        // The new document replaces the old one, so pointers from textOp into the old one end
        // here.
        doc = std::make_unique<PageDocument>();
        doc->setFontName(QStringLiteral("IPAexGothic"));
        view = std::make_unique<FakeSheetView>(*doc);
        sheet = std::make_unique<cDrawDocCS>();
        sheet->setSourceForm(view.get());
        sheet->setSourceVSPrinter(doc.get());
        sheet->setTrainName(QStringLiteral("沿線"));
        sheet->setStationName(QStringLiteral("駅"));
        sheet->setCompanyName(QStringLiteral("青葉不動産"));
        sheet->setAddress(QStringLiteral("東京都新宿区1-2-3"));
        sheet->setTEL(QStringLiteral("03-1234-5678"));
        sheet->setFAX(QStringLiteral("03-1234-5679"));
        sheet->setURL(QStringLiteral("https://aoba.example"));
        sheet->setEmail(QStringLiteral("info@aoba.example"));
        sheet->setLicense(QStringLiteral("東京都知事(1)第12345号"));
        // A colour above 0 fills the company band; with 0 it is only outlined.
        sheet->setCompanyColor(0xFFFFFF);
        sheet->setToksyokSign(QStringLiteral("■"));
        sheet->setTokusyokuAlign(6);
        // With 1, only the last item is stretched to the bottom of the column; the row height
        // tests set other values.
        sheet->setShareItems(1);
    }

    // Composes the whole sheet of a row: PrevPosition 0 puts the column at the right.
    void compose(const ldb::Recordset& rs, qint32 prevPosition = 0) {
        doc->setPaperSize(QPageSize::A4);
        doc->setOrientation(QPageLayout::Landscape);
        // Paper and orientation are set before the margins and the page start, since the areas
        // below are computed from the page width and the margins.
        view->ResetPrinterMargin();
        doc->startDoc();
        const float areaLeft = static_cast<float>(doc->marginLeft()) + sheetMm(2.5);
        const float areaRight = static_cast<float>(doc->pageWidth() - doc->marginRight()) - sheetMm(2.5);
        const float top = static_cast<float>(doc->marginTop()) + sheetMm(2.5);
        sheet->setSourceDatabase(db);
        sheet->setSourceRecordset(rs);
        sheet->setPrevPosition(prevPosition);
        // With 0 the picture area starts at 7.5 mm and the column stands at its right. Otherwise
        // the area is moved to the right edge, 289.5 - 196 = 93.5 mm, and the column stands at its
        // left.
        const float left = prevPosition == 0 ? areaLeft : areaRight - sheetMm(196);
        sheet->setLeft(left);
        sheet->setRight(left + sheetMm(196));
        sheet->setTop(top);
        sheet->setBottom(top + sheetMm(155));
        sheet->setWidth(sheetMm(196));
        // A negative height means the normal 155 mm. A test that sets a height must set it back to
        // -1 to get that again.
        if (height < 0)
            sheet->setHeight(sheetMm(155));
        else
            sheet->setHeight(height);
        sheet->DrawContents();
        sheet->DrawContentsNumber();
        // The band runs over the full width, so Left goes back to the page area. Without this the
        // band would start at 93.5 mm when the column is on the left.
        sheet->setLeft(areaLeft);
        sheet->DrawCompany();
        view->ResetPrinterMargin();
        doc->endDoc();
    }

    // 10 mm from the paper's edge. It is computed from constants and not read from the document,
    // so a wrong margin shows up in the position checks.
    float top() const { return static_cast<float>(sheetMm(7.5) + sheetMm(2.5)); }

    // The horizontal lines of the contents column (the separators), by y.
    std::vector<double> separators() const {
        // Keeps level lines that start beyond 150 mm. This works only with the column on the
        // right, PrevPosition 0. The heights come in drawing order and are not sorted, so ys[0] is
        // the line drawn first.
        std::vector<double> ys;
        for (const PD::Op& op : opsOf(*doc, PD::Op::Line))
            if (near(op.line.y1(), op.line.y2(), 0.01) && op.line.x1() > sheetMm(150))
                ys.push_back(op.line.y1());
        return ys;
    }

    std::unique_ptr<PageDocument> doc;
    std::unique_ptr<FakeSheetView> view;
    std::unique_ptr<cDrawDocCS> sheet;
    // Negative until a test asks for a column of another height.
    float height = -1;
    // Raised before use, so the first property is 501. The tests put m_no into the expected number
    // line and do not write the number out.
    qint64 m_no = 500;
};

// ---- item texts ----

TEST_F(FullSheet, ItemTexts) {
    struct Case {
        // Rents in 万円 are divided by 10000 and keep at most three decimals, without trailing
        // zeros: 123456 gives 12.3456 and prints 12.346, 80000 prints 8.
        const char16_t* item;
        // Holds just the columns that the item reads. An empty text is a value of its own here: a
        // deposit with an empty unit prints nothing, whatever its amount.
        QVariantMap columns;
        // Empty means that the item prints nothing: floor 0, for instance, or the unit number A12,
        // which does not begin with a digit, while 12A is printed.
        QString expected;
        std::function<void()> settings = {};
        // Used by 特色. Bit 3 (8) puts each feature on its own line, bit 4 (16) puts the sign in
        // front of each, 24 does both, and 0 prints the column as it is stored.
        qint32 extend = 0;
    } cases[] = {
        {u"賃料(万円)", {{u"賃料"_qs, u"85000"_qs}}, u"8.5万円"_qs},
        {u"賃料(万円)", {{u"賃料"_qs, u"80000"_qs}}, u"8万円"_qs},
        {u"賃料(万円)", {{u"賃料"_qs, u"123456"_qs}}, u"12.346万円"_qs},
        {u"賃料(万円)", {{u"賃料"_qs, u"5000"_qs}}, u"0.5万円"_qs},
        // 16.0005: "at most three decimals" rounds the decimal form, not the binary value.
        {u"賃料(万円)", {{u"賃料"_qs, u"160005"_qs}}, u"16.001万円"_qs},
        {u"賃料(円)", {{u"賃料"_qs, u"85000"_qs}}, u"85,000円"_qs},
        {u"賃料", {{u"賃料"_qs, u"0"_qs}}, u"相談"_qs, [] { ConfigSetting.ChangingChinryo = u"相談"_qs; }},
        {u"賃料", {{u"賃料"_qs, u"0"_qs}}, QString()},
        {u"敷金", {{u"敷金"_qs, u"0"_qs}, {u"敷金単位"_qs, u"ヶ月"_qs}}, u"0ヶ月"_qs},
        {u"敷金", {{u"敷金"_qs, u"0"_qs}, {u"敷金単位"_qs, u"ヶ月"_qs}}, u"なし"_qs,
         [] {
             // With the switch on, a deposit of 0 prints the word without its unit: なし and not
             // なしヶ月.
             ConfigSetting.intShikikinZero = 1;
             ConfigSetting.strShikikinZero = u"なし"_qs;
         }},
        {u"敷金", {{u"敷金"_qs, QString()}, {u"敷金単位"_qs, u"ヶ月"_qs}}, u"なし"_qs,
         [] {
             // An empty amount is treated like 0 here and gives the same word.
             ConfigSetting.intShikikinZero = 1;
             ConfigSetting.strShikikinZero = u"なし"_qs;
         }},
        {u"敷金", {{u"敷金"_qs, u"応相談"_qs}, {u"敷金単位"_qs, u"ヶ月"_qs}}, u"応相談ヶ月"_qs},
        {u"敷金", {{u"敷金"_qs, u"2"_qs}, {u"敷金単位"_qs, QString()}}, QString()},
        {u"礼金", {{u"礼金"_qs, u"１"_qs}, {u"礼金単位"_qs, u"ヶ月"_qs}}, u"1ヶ月"_qs},
        {u"仲介手数料", {{u"仲介手数料"_qs, u"0"_qs}, {u"仲介手数料単位"_qs, u"ヶ月"_qs}}, QString()},
        {u"仲介手数料", {{u"仲介手数料"_qs, u"0"_qs}, {u"仲介手数料単位"_qs, u"ヶ月"_qs}}, u"0ヶ月"_qs,
         [] { ConfigSetting.strTyuukaiZero = u"0"_qs; }},
        {u"仲介手数料", {{u"仲介手数料"_qs, u"0.0"_qs}, {u"仲介手数料単位"_qs, u"ヶ月"_qs}}, u"0.0ヶ月"_qs},
        {u"償却", {{u"敷引_償却"_qs, u"3"_qs}, {u"敷引_償却単位"_qs, u"実費"_qs}}, u"実費"_qs},
        {u"敷引", {{u"敷引_償却"_qs, u"1.5"_qs}, {u"敷引_償却単位"_qs, u"ヶ月"_qs}}, u"1.5ヶ月"_qs},
        {u"区画番号", {{u"号室"_qs, u"12A"_qs}}, u"12A"_qs},
        {u"区画番号", {{u"号室"_qs, u"A12"_qs}}, QString()},
        {u"階", {{u"階"_qs, u"-1"_qs}}, u"B1階"_qs},
        {u"階", {{u"階"_qs, u"0"_qs}}, QString()},
        {u"階建", {{u"階建"_qs, u"5"_qs}}, u"5階建"_qs},
        {u"契約タイプ", {{u"契約タイプ"_qs, u"0"_qs}}, u"普通借家"_qs},
        {u"契約タイプ", {{u"契約タイプ"_qs, u"1"_qs}}, u"定期借家"_qs},
        {u"更新料金", {{u"更新料金"_qs, u"1.5"_qs}, {u"更新料金単位"_qs, u"ヶ月"_qs}}, u"1.5ヶ月"_qs},
        {u"更新料金", {{u"更新料金"_qs, u"1"_qs}, {u"更新料金単位"_qs, u"ヶ月"_qs}}, u"1ヶ月"_qs},
        {u"更新料金", {{u"更新料金"_qs, u"20000"_qs}, {u"更新料金単位"_qs, u"円"_qs}}, u"20,000円"_qs},
        {u"賃料(万円)/坪賃料(円)", {{u"賃料"_qs, u"85000"_qs}, {u"坪賃料"_qs, u"3000"_qs}}, u"8.5万円(3,000円/坪)"_qs},
        {u"賃料(万円)/坪賃料(円)", {{u"賃料"_qs, u"85000"_qs}, {u"坪賃料"_qs, u"0"_qs}}, u"8.5万円 / 相談"_qs,
         [] { ConfigSetting.ChangingTuboChinryo = u"相談"_qs; }},
        {u"賃料(万円)/坪賃料(円)", {{u"賃料"_qs, u"85000"_qs}, {u"坪賃料"_qs, u"0"_qs}}, u"8.5万円"_qs},
        {u"賃料(円)/坪賃料(円)", {{u"賃料"_qs, u"0"_qs}, {u"坪賃料"_qs, u"0"_qs}}, u"相談"_qs,
         [] {
             // When both rents are replaced by the same word, it is printed once and without a
             // slash.
             ConfigSetting.ChangingChinryo = u"相談"_qs;
             ConfigSetting.ChangingTuboChinryo = u"相談"_qs;
         }},
        {u"共益費", {{u"種別"_qs, u"1"_qs}, {u"共益費_管理費"_qs, u"5000"_qs}, {u"坪管理費"_qs, u"0"_qs}},
         u"5,000円(-/坪)"_qs},
        {u"共益費", {{u"種別"_qs, u"1"_qs}, {u"共益費_管理費"_qs, u"5000"_qs}, {u"坪管理費"_qs, u"1000"_qs}},
         u"5,000円 (1,000円/坪)"_qs},
        {u"管理費", {{u"種別"_qs, u"0"_qs}, {u"共益費_管理費"_qs, u"5000"_qs}, {u"坪管理費"_qs, u"0"_qs}},
         u"5,000円"_qs},
        {u"面積㎡", {{u"種別"_qs, u"1"_qs}, {u"面積㎡"_qs, u"20"_qs}}, u"20㎡(6.05坪)"_qs},
        // 302.499995 tsubo with the exact factor, cut to two decimals; 1000 ㎡ is 302.5 exactly
        {u"面積㎡", {{u"種別"_qs, u"1"_qs}, {u"面積㎡"_qs, u"999.9999834711"_qs}}, u"999.9999834711㎡(302.49坪)"_qs},
        {u"面積㎡", {{u"種別"_qs, u"1"_qs}, {u"面積㎡"_qs, u"1000"_qs}}, u"1000㎡(302.5坪)"_qs},
        {u"面積㎡", {{u"種別"_qs, u"0"_qs}, {u"面積㎡"_qs, u"25.5"_qs}}, u"25.5㎡"_qs},
        {u"階/階迄", {{u"階"_qs, u"3"_qs}, {u"階迄"_qs, QString()}}, u"3階部分"_qs},
        {u"階/階迄", {{u"階"_qs, u"03"_qs}, {u"階迄"_qs, u"0"_qs}}, u"3階部分"_qs},
        {u"階/階迄", {{u"階"_qs, u"3"_qs}, {u"階迄"_qs, u"5"_qs}}, u"3階～5階部分"_qs},
        {u"引渡年月", {{u"引渡年月"_qs, u"2026/08/25"_qs}}, u"令和０８年０８月下旬"_qs},
        {u"引渡時期/引渡年月", {{u"引渡時期"_qs, QString()}, {u"引渡年月"_qs, u"2025/12/01"_qs}}, u"即時"_qs},
        {u"引渡時期/引渡年月", {{u"引渡時期"_qs, u"期日指定"_qs}, {u"引渡年月"_qs, u"2026/08/25"_qs}},
         u"令和０８年０８月下旬"_qs},
        {u"引渡時期/引渡年月", {{u"引渡時期"_qs, u"相談"_qs}, {u"引渡年月"_qs, u"2026/08/25"_qs}}, u"相談"_qs},
        {u"特色", {{u"特色"_qs, u"駅近、南向き"_qs}}, u"■駅近\r\n■南向き"_qs, {}, 24},
        {u"特色", {{u"特色"_qs, u"駅近、南向き"_qs}}, u"駅近\r\n南向き"_qs, {}, 8},
        {u"特色", {{u"特色"_qs, u"駅近、南向き"_qs}}, u"■駅近■南向き"_qs, {}, 16},
        {u"特色", {{u"特色"_qs, u"駅近、南向き"_qs}}, u"駅近、南向き"_qs, {}, 0},
        {u"特色", {{u"特色"_qs, QString()}}, QString(), {}, 24},
        {u"契約期間(更新/更新料)", {{u"契約期間"_qs, u"2年"_qs}, {u"更新"_qs, u"可"_qs}, {u"更新料"_qs, QString()}},
         u"2年（更新可）"_qs},
        {u"契約期間(更新/更新料)", {{u"契約期間"_qs, u"2年"_qs}, {u"更新"_qs, u"可"_qs}, {u"更新料"_qs, u"1ヶ月"_qs}},
         u"2年（更新可　1ヶ月）"_qs},
        {u"間取", {{u"間取"_qs, u"ＬＤＫ"_qs}, {u"部屋数"_qs, u"2"_qs}, {u"間取予備"_qs, u"S"_qs}}, u"2LDK＋S"_qs},
        {u"間取", {{u"間取"_qs, u"LDK"_qs}, {u"部屋数"_qs, u"0"_qs}}, QString()},
        {u"間取(面積㎡)", {{u"間取"_qs, u"LDK"_qs}, {u"部屋数"_qs, u"2"_qs}, {u"面積㎡"_qs, u"55.5"_qs}},
         u"2LDK (55.5㎡)"_qs},
        {u"施設･バス停名", {{u"バス停名"_qs, u"青葉台"_qs}, {u"バス停手段"_qs, u"徒歩"_qs}, {u"バス停時間"_qs, u"5"_qs},
                            {u"最寄施設距離"_qs, u"400"_qs}},
         u"青葉台より徒歩５分 400m"_qs},
        {u"施設･バス停名", {{u"バス停名"_qs, u"青葉台"_qs}, {u"バス停手段"_qs, u"徒歩"_qs}, {u"バス停時間"_qs, u"0"_qs},
                            {u"最寄施設距離"_qs, u"0"_qs}},
         u"青葉台"_qs},
        {u"駐車場料金(駐車場在否)", {{u"駐車場料金"_qs, u"8000"_qs}, {u"駐車場在否"_qs, u"有"_qs}}, u"8,000円(有)"_qs},
        {u"保証会社詳細", {{u"保証会社利用"_qs, u"3"_qs}, {u"保証会社名"_qs, u"青葉保証"_qs}, {u"保証会社利用料"_qs, QString()}},
         u"必須 青葉保証"_qs},
        {u"諸費用2", {{u"諸費用名2"_qs, u"鍵交換"_qs}, {u"諸費用額2"_qs, QString()}}, u"|"_qs},
        {u"諸費用2", {{u"諸費用名2"_qs, u"鍵交換"_qs}, {u"諸費用額2"_qs, u"0"_qs}}, u"鍵交換|-"_qs},
        {u"諸費用2", {{u"諸費用名2"_qs, u"鍵交換"_qs}, {u"諸費用額2"_qs, u"15000"_qs}}, u"鍵交換|15,000円"_qs},
        {u"諸費用2", {{u"諸費用名2"_qs, u"鍵交換"_qs}, {u"諸費用額2"_qs, u"-1"_qs}}, u"鍵交換|"_qs},
        {u"諸費用2", {{u"諸費用名2"_qs, u"鍵交換"_qs}, {u"諸費用額2"_qs, u"未定"_qs}}, u"鍵交換|無料"_qs,
         [] {
             // 未定 is not a number and gets the text for zero. A negative amount, as in the case
             // before, leaves the part after the bar empty.
             ConfigSetting.intSyohiyouZero = 1;
             ConfigSetting.strSyohiyouZero = u"無料"_qs;
         }},
        {u"諸費用額3", {{u"諸費用額3"_qs, QVariant()}}, QString()},
        {u"諸費用額3", {{u"諸費用額3"_qs, u"0"_qs}}, u"-"_qs},
        {u"間取詳細", {{u"間取詳細"_qs, u"洋6 DK8"_qs}}, u"洋6 DK8"_qs},
        {u"住所1+2", {{u"住所1"_qs, u"新宿"_qs}}, QString()},
        {u"階建/階", {{u"階建"_qs, u"5"_qs}, {u"階"_qs, u"3"_qs}}, QString()},
        {u"車両制限", {{u"車長"_qs, u"480"_qs}}, QString()},
        {u"総戸数", {{u"総戸数"_qs, u"12"_qs}}, u"12戸"_qs},
        {u"更新", {{u"更新"_qs, u"不可"_qs}}, u"更新不可"_qs},
    };
    for (const Case& c : cases) {
        // The settings are global; each case starts from the defaults and then changes its own.
        ConfigSetting = ConfigSettingType{};
        if (c.settings)
            c.settings();
        // No page document and no view are attached: the item texts come from the recordset, the
        // settings and the sheet's own members.
        cDrawDocCS d;
        d.setExtend(c.extend);
        d.setToksyokSign(QStringLiteral("■"));
        d.setSourceRecordset(row(c.columns));
        EXPECT_EQ(d.GetItemText(QString::fromUtf16(c.item)), c.expected) << QString::fromUtf16(c.item).toStdString();
    }
}

TEST_F(FullSheet, ItemTextsOfFeatureMasterAndFeeLines) {
    for (int i = 1; i <= 4; ++i)
        addTokusen(1, i, QString(QChar(u'A' + i - 1)));
    // An entry of the other kind at the same display order. It must not get into the texts of kind
    // 1.
    addTokusen(0, 1, u"他種別"_qs);
    cDrawDocCS d;
    // The code has one digit for each entry in display order: 1010 picks the first and the third,
    // A and C. The kind is taken from 種別.
    d.setSourceRecordset(row({{u"種別"_qs, u"1"_qs}, {u"特選コード"_qs, u"1010"_qs}}));
    EXPECT_EQ(d.GetItemText(u"特選"_qs), u"A･C"_qs);
    EXPECT_EQ(cDrawDocCS::GetTokusenText(1, u"101"_qs), u"A･C"_qs);
    // Only the digit 1 picks an entry, so x leaves out A. The digits after the fourth have no
    // entry and are passed over.
    EXPECT_EQ(cDrawDocCS::GetTokusenText(1, u"x111111"_qs), u"B･C･D"_qs);
    EXPECT_EQ(cDrawDocCS::GetTokusenText(1, QString()), QString());
    // A kind bound as a number: no text reaches the statement.
    EXPECT_EQ(cDrawDocCS::GetTokusenText(0, u"1"_qs), u"他種別"_qs);

    // Four fees, each in another state: a name without amount, an amount without name, both, and
    // an amount of 0.
    d.setSourceRecordset(row({{u"諸費用名1"_qs, u"鍵交換"_qs}, {u"諸費用額1"_qs, QString()},
                              {u"諸費用名2"_qs, QString()}, {u"諸費用額2"_qs, u"100"_qs},
                              {u"諸費用名3"_qs, u"清掃"_qs}, {u"諸費用額3"_qs, u"30000"_qs},
                              {u"諸費用名4"_qs, u"消毒"_qs}, {u"諸費用額4"_qs, u"0"_qs}}));
    // There are always four lines here and a fee without a name keeps its place as an empty one,
    // so the position tells which fee it is.
    EXPECT_EQ(d.GetFeeLines(),
              (QStringList{u"鍵交換 ： "_qs, QString(), u"清掃 ： 30,000円"_qs, u"消毒 ： -"_qs}));
}

// ---- value functions ----

TEST_F(FullSheet, ValueFunctions) {
    cDrawDocCS d;
    auto set = [&](const QVariantMap& columns) { d.setSourceRecordset(row(columns)); };
    // Neutral values for all columns that the building and floor functions read. A column that is
    // absent makes them throw, as the last check of this test shows, so each row has to be
    // complete.
    const QVariantMap noFloors{{u"階建"_qs, u"0"_qs}, {u"階"_qs, u"0"_qs}, {u"階迄"_qs, u"0"_qs},
                               {u"向き"_qs, QString()}, {u"建物構造"_qs, QString()},
                               {u"和暦築年月"_qs, QString()}, {u"西暦築年月"_qs, QString()}};
    // Values given by the caller win; the defaults only fill the gaps.
    auto with = [&](QVariantMap m) {
        for (auto it = noFloors.begin(); it != noFloors.end(); ++it)
            if (!m.contains(it.key()))
                m.insert(it.key(), it.value());
        return m;
    };

    set(with({{u"階建"_qs, u"5"_qs}, {u"向き"_qs, u"南"_qs}}));
    // The blanks between the parts are expected as they are: two between 5階建 and the direction,
    // and one left at the end of 3階 in the next check.
    EXPECT_EQ(d.GetBuildingLines(true), QStringList{u"5階建  南"_qs});
    set(with({{u"階"_qs, u"3"_qs}}));
    EXPECT_EQ(d.GetBuildingLines(true), QStringList{u"3階 "_qs});
    set(with({{u"建物構造"_qs, u" RC造 "_qs}}));
    // Blanks around the structure are cut, and with no floors given there is no empty line before
    // it.
    EXPECT_EQ(d.GetBuildingLines(false), QStringList{u"RC造"_qs});
    set(with({{u"階建"_qs, u"10"_qs}, {u"西暦築年月"_qs, u"1998/05"_qs}}));
    // The building date goes on a line of its own and is rewritten: 1998/05 becomes 1998年05月 築.
    EXPECT_EQ(d.GetBuildingLines(false), (QStringList{u"10階建  "_qs, u"1998年05月 築"_qs}));
    set(with({}));
    EXPECT_TRUE(d.GetBuildingLines(true).isEmpty());

    set(with({{u"階"_qs, u"-1"_qs}}));
    // Floors below ground are written with B and the positive number: -1 becomes B1.
    EXPECT_EQ(d.GetFloorRangeLines(true), QStringList{u"B1階部分"_qs});
    set(with({{u"階建"_qs, u"10"_qs}, {u"階"_qs, u"2"_qs}, {u"階迄"_qs, u"3"_qs}, {u"建物構造"_qs, u"RC"_qs},
              {u"和暦築年月"_qs, u"H10/05"_qs}}));
    // An era date is written out as well: H10/05 becomes 平成10年05月 築. GetFloorStructureLines gives
    // the same lines for this row without the date.
    EXPECT_EQ(d.GetFloorRangeLines(true), (QStringList{u"10階建 2階～3階部分"_qs, u"RC"_qs, u"平成10年05月 築"_qs}));
    EXPECT_EQ(d.GetFloorStructureLines(), (QStringList{u"10階建 2階～3階部分"_qs, u"RC"_qs}));

    // With all units empty none of the four deposits is printed: the unit and not the amount
    // decides whether one appears.
    const QVariantMap noDeposits{{u"敷金"_qs, u"0"_qs}, {u"敷金単位"_qs, QString()}, {u"礼金"_qs, u"0"_qs},
                                 {u"礼金単位"_qs, QString()}, {u"保証金"_qs, u"0"_qs}, {u"保証金単位"_qs, QString()},
                                 {u"敷引_償却"_qs, u"0"_qs}, {u"敷引_償却単位"_qs, QString()}};
    auto deposits = [&](QVariantMap m) {
        for (auto it = noDeposits.begin(); it != noDeposits.end(); ++it)
            if (!m.contains(it.key()))
                m.insert(it.key(), it.value());
        set(m);
    };
    // The amount stays 0 and only the unit is given. That is enough to print the deposit, as なし or
    // as 0ヶ月 depending on the setting.
    deposits({{u"敷金単位"_qs, u"ヶ月"_qs}});
    ConfigSetting.intShikikinZero = 1;
    ConfigSetting.strShikikinZero = u"なし"_qs;
    EXPECT_EQ(d.GetDepositTexts(true), QStringList{u"敷金(なし)"_qs});
    // Only the switch is cleared. The word なし stays set and must have no effect.
    ConfigSetting.intShikikinZero = 0;
    EXPECT_EQ(d.GetDepositTexts(true), QStringList{u"敷金(0ヶ月)"_qs});
    // With the unit 実費 the amount of 2 is left out and the name changes from 敷引 to 償却.
    deposits({{u"敷引_償却"_qs, u"2"_qs}, {u"敷引_償却単位"_qs, u"実費"_qs}});
    EXPECT_EQ(d.GetDepositTexts(false), QStringList{u"償却(実費)"_qs});
    deposits({{u"敷金"_qs, u"1"_qs}, {u"敷金単位"_qs, u"ヶ月"_qs}, {u"保証金"_qs, u"10"_qs}, {u"保証金単位"_qs, u"万円"_qs},
              {u"敷引_償却"_qs, u"1"_qs}, {u"敷引_償却単位"_qs, u"ヶ月"_qs}});
    // 礼金 has no unit and leaves no gap in the list.
    EXPECT_EQ(d.GetDepositTexts(true), (QStringList{u"敷金(1ヶ月)"_qs, u"保証金(10万円)"_qs, u"敷引(1ヶ月)"_qs}));
    deposits({});
    EXPECT_TRUE(d.GetDepositTexts(true).isEmpty());

    set({{u"車長"_qs, u"480"_qs}, {u"車幅"_qs, u"0"_qs}, {u"車高"_qs, u"0"_qs}, {u"重量"_qs, u"1.5"_qs}});
    // Unlike the deposits, the limits keep four fixed places: length, width, height, weight. A
    // limit of 0 is an empty text in its place.
    EXPECT_EQ(d.GetVehicleLimitTexts(), (QStringList{u"車長480cm"_qs, QString(), QString(), u"重量1.5ｔ"_qs}));

    // The names are parted at the half-width middle dot, the same one GetTokusenText puts between
    // them. An empty text gives an empty list, not a list with one empty name.
    EXPECT_EQ(cDrawDocCS::SplitFeatureNames(u"マンション･角部屋"_qs), (QStringList{u"マンション"_qs, u"角部屋"_qs}));
    EXPECT_TRUE(cDrawDocCS::SplitFeatureNames(QString()).isEmpty());

    // A column the row lacks is the caller's failure.
    set({{u"階建"_qs, u"5"_qs}});
    // Only one of the needed columns is in the row; the function throws and does not take the
    // others as empty.
    EXPECT_THROW(d.GetBuildingLines(true), AppError);
}

// ---- the contents column ----

class FullSheetDrawing : public FullSheet {
protected:
    // A whole property row (every column of the table) with the given values.
    ldb::Recordset property(const QVariantMap& columns, const QVariantMap& extra = {}) {
        // The kind comes from 種別 in the columns and is 0 when a test leaves it out. The values go
        // into the table, so unlike row() they pass through its column types.
        addProperty(++m_no, columns.value(u"種別"_qs, 0).toInt(), columns);
        // Extra values are added as text constants beside the columns of the table, under the
        // names the items read.
        QString select = QStringLiteral("SELECT T_取扱物件.*");
        for (auto it = extra.begin(); it != extra.end(); ++it)
            select += QStringLiteral(", ") + ldb::sqltext::quoteText(it.value().toString()) + QStringLiteral(" AS ") +
                      ldb::sqltext::bracketName(it.key());
        return db.openRecordset(select + QStringLiteral(" FROM T_取扱物件 WHERE 物件番号=") + QString::number(m_no),
                                ldb::RecordsetKind::Snapshot);
    }
    // Composes a pattern of small items (display name = item name) for a row.
    void composeItems(const QStringList& items, const QVariantMap& columns, const QVariantMap& extra = {},
                      qint32 prevPosition = 0) {
        // An existing sheet is kept, with whatever options the test has set on it. For a fresh one
        // the test calls sheet.reset() first, or newSheet() if it wants to set something before
        // composing.
        if (!sheet)
            newSheet();
        sheet->setBigContents({u"賃料"_qs});
        sheet->setSmallContents(items);
        sheet->setSmallContentsDisp(items);
        compose(property(columns, extra), prevPosition);
    }
    // The first 21 mm of the column come before the small items; all row positions are counted
    // from here.
    double itemsTop() const { return top() + sheetMm(21); }
};

TEST_F(FullSheetDrawing, ColumnBesideThePictureArea) {
    // Both sides are drawn with the same row contents: 0 with the column at the right of the
    // picture area, 1 at its left.
    for (qint32 prev : {0, 1}) {
        SCOPED_TRACE(prev);
        sheet.reset();
        composeItems({u"構造"_qs}, {{u"建物構造"_qs, u"RC造"_qs}}, {}, prev);
        const std::vector<PD::Op> rects = opsOf(*doc, PD::Op::Rectangle);
        ASSERT_FALSE(rects.empty());
        // The frame of the column is the first rectangle drawn on the page.
        const PD::Op& frame = rects.front();
        EXPECT_EQ(frame.penWidth, 23);
        EXPECT_EQ(frame.brushStyle, PD::BrushTransparent);
        // At the right, the frame starts 80 units after the picture area, which ends at 203.5 mm.
        // At the left, it ends 80 units before the area, which begins at 93.5 mm, so its own width
        // of 84.5 mm is taken off too.
        const double x1 = prev == 0 ? sheetMm(7.5 + 196) + 80 : sheetMm(289.5 - 196) - sheetMm(84.5) - 80;
        EXPECT_TRUE(near(frame.rect.left(), x1)) << frame.rect.left() << " " << x1;
        EXPECT_TRUE(near(frame.rect.width(), sheetMm(84.5)));
        EXPECT_TRUE(near(frame.rect.top(), top()));
        EXPECT_TRUE(near(frame.rect.height(), sheetMm(155)));
        // The tables stand against the 7.5 mm margin on the column's outer side.
        const PD::Op* value = textOp(*doc, u"RC造"_qs);
        ASSERT_NE(value, nullptr);
        if (prev == 0)
            EXPECT_TRUE(near(value->rect.right(), doc->pageWidth() - sheetMm(7.5) - 28.35));
        else
            EXPECT_TRUE(near(value->rect.left(), sheetMm(7.5 + 0.3 + 22 + 0.3) + 28.35));
    }
}

TEST_F(FullSheetDrawing, TitleBand) {
    newSheet();
    // Bit 0 of the options switches the band with building name and room on.
    sheet->setOptions(1);
    composeItems({u"構造"_qs}, {{u"物件名"_qs, u" ハイツ青葉 "_qs}, {u"号室"_qs, u"203"_qs}});
    // The blanks around the name are cut, one blank is put between name and room, and 号室 is added
    // to the room number.
    EXPECT_TRUE(texts(*doc).contains(u"ハイツ青葉 203号室"_qs));
    // The items start 5 mm lower.
    EXPECT_TRUE(near(textOp(*doc, u"ハイツ青葉 203号室"_qs)->rect.top(), itemsTop()));
    sheet.reset();
    newSheet();
    sheet->setOptions(1);
    composeItems({u"構造"_qs}, {{u"物件名"_qs, u"ハイツ青葉"_qs}, {u"号室"_qs, QString()}});
    // Without a room number neither the blank nor 号室 is added.
    EXPECT_TRUE(texts(*doc).contains(u"ハイツ青葉"_qs));
    // Only half-width blanks are cut: a full-width blank is part of the name.
    sheet.reset();
    newSheet();
    sheet->setOptions(1);
    composeItems({u"構造"_qs}, {{u"物件名"_qs, u"　ハイツ青葉 "_qs}, {u"号室"_qs, u" 203　"_qs}});
    EXPECT_TRUE(texts(*doc).contains(u"　ハイツ青葉 203　号室"_qs));
    sheet.reset();
    newSheet();
    // The option is not set on this sheet: the name stays away, and the first item takes the place
    // where the band was.
    composeItems({u"構造"_qs}, {{u"物件名"_qs, u"ハイツ青葉"_qs}, {u"建物構造"_qs, u"RC"_qs}});
    EXPECT_FALSE(texts(*doc).contains(u"ハイツ青葉"_qs));
    EXPECT_TRUE(near(textOp(*doc, u"RC"_qs)->rect.top(), itemsTop()));
}

TEST_F(FullSheetDrawing, AddressItems) {
    struct Case {
        const char16_t* item;
        const char16_t* a1;
        const char16_t* a2;
        // Bit 1 (2) makes 所在地 print the second part of the address as well. 住所1+2 joins both parts
        // without it.
        qint32 options;
        // A "-" goes between the parts only when the first ends with a digit: 1丁目2 and 3 give
        // 1丁目2-3, 青葉台 and 3 give 青葉台3. If the second part brings its own "-", 住所1+2 adds none,
        // while 所在地 prints both. An empty first part leaves the value empty.
        const char16_t* expected;
    } cases[] = {
        {u"住所1+2", u"1丁目2", u"3", 0, u"1丁目2-3"},
        {u"住所1+2", u"1丁目2", u"-3", 0, u"1丁目2-3"},
        {u"住所1+2", u"", u"3", 0, u""},
        {u"住所1+2", u"青葉台", u"3", 0, u"青葉台3"},
        {u"所在地", u"1丁目2", u"-3", 2, u"1丁目2--3"},
        {u"所在地", u"1丁目2", u"3", 2, u"1丁目2-3"},
        {u"所在地", u"1丁目2", u"3", 0, u"1丁目2"},
        // half-width blanks are cut, a full-width one stays
        {u"住所1+2", u" 1丁目2 ", u" 3 ", 0, u"1丁目2-3"},
        {u"住所1+2", u"1丁目2", u"　3", 0, u"1丁目2-　3"},
        {u"所在地", u"1丁目2", u"3　", 2, u"1丁目2-3　"},
        {u"所在地", u"1丁目2　", u"3", 2, u"1丁目2　3"},  // no digit at the end: no "-"
        {u"所在地", u" 1丁目2 ", u"3", 2, u"1丁目2-3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.item).toStdString() + " " + QString::fromUtf16(c.a1).toStdString());
        sheet.reset();
        newSheet();
        sheet->setOptions(c.options);
        composeItems({QString::fromUtf16(c.item)}, {{u"住所1"_qs, QString::fromUtf16(c.a1)}, {u"住所2"_qs, QString::fromUtf16(c.a2)}});
        const QString expected = QString::fromUtf16(c.expected);
        // The value cell is the only text of the item's row besides its name.
        const std::vector<PD::Op> t = opsOf(*doc, PD::Op::Text);
        bool found = false, other = false;
        for (const PD::Op& op : t) {
            // Keeps the texts at the height of the first item and skips the item's name, so what
            // remains must be the value.
            if (!near(op.rect.top(), itemsTop()) || op.text == QString::fromUtf16(c.item))
                continue;
            if (op.text == expected)
                found = true;
            else
                other = true;
        }
        // For an empty value no text may be found; the flag other catches a value that is there
        // but wrong.
        EXPECT_EQ(found, !expected.isEmpty());
        EXPECT_FALSE(other);
    }
}

TEST_F(FullSheetDrawing, TypeNamesAreCutToTheValueColumn) {
    addTokusen(0, 1, u"ＡＡＡＡＡＡ"_qs);
    addTokusen(0, 2, u"ＢＢＢＢＢＢ"_qs);
    addTokusen(0, 3, u"ＣＣＣＣＣＣ"_qs);
    // Twenty full-width letters, too wide for the value cell even when it stands alone.
    addTokusen(0, 4, QString(20, QChar(u'Ｄ')));
    // Three names are picked but only two fit. The cut is made between names: the third is dropped
    // as a whole, along with its dot.
    composeItems({u"種目名+特選名"_qs}, {{u"特選コード"_qs, u"111"_qs}});
    EXPECT_TRUE(texts(*doc).contains(u"ＡＡＡＡＡＡ・ＢＢＢＢＢＢ"_qs)) << texts(*doc).join(u'/').toStdString();
    sheet.reset();
    // The code picks the fourth entry alone. No part of a name that does not fit may be printed.
    composeItems({u"種目名+特選名"_qs}, {{u"特選コード"_qs, u"0001"_qs}});
    for (const QString& t : texts(*doc))
        EXPECT_FALSE(t.contains(u'Ｄ'));
}

TEST_F(FullSheetDrawing, RowHeights) {
    // ShareItems 3 with 60 mm free: three rows of 20 mm; no line below the last item.
    newSheet();
    sheet->setShareItems(3);
    // 21 mm go to the part above the items, so 60 mm are left for three equal rows.
    height = sheetMm(21 + 60);
    composeItems({u"構造"_qs, u"総戸数"_qs, u"タイプ"_qs},
                 {{u"建物構造"_qs, u"RC"_qs}, {u"総戸数"_qs, 12}, {u"タイプ"_qs, u"MS"_qs}});
    std::vector<double> ys = separators();
    // Three items have two lines between them.
    ASSERT_EQ(ys.size(), 2u);
    EXPECT_TRUE(near(ys[0], itemsTop() + sheetMm(20)));
    EXPECT_TRUE(near(ys[1], itemsTop() + sheetMm(40)));
    EXPECT_TRUE(near(textOp(*doc, u"マンション"_qs)->rect.height(), sheetMm(20)));

    // ShareItems 1: the others keep 5 mm; a wide value in a wrapping row takes 5 + 6 mm.
    height = -1;
    // The sheet is dropped as well as the height, so ShareItems goes back to the 1 that newSheet
    // sets.
    sheet.reset();
    newSheet();
    // Thirty full-width characters need two lines in the value cell.
    const QString wide = QString(30, QChar(u'洋'));
    composeItems({u"間取詳細"_qs, u"構造"_qs, u"タイプ"_qs}, {{u"建物構造"_qs, u"RC"_qs}, {u"タイプ"_qs, u"MS"_qs}, {u"間取詳細"_qs, wide}});
    ys = separators();
    ASSERT_EQ(ys.size(), 2u);
    // The wrapped row is 5 + 6 = 11 mm high and the plain one after it 5 mm, so the second line is
    // at 16 mm.
    EXPECT_TRUE(near(ys[0], itemsTop() + sheetMm(11)));
    EXPECT_TRUE(near(ys[1], itemsTop() + sheetMm(16)));
    // The last item takes the rest of the column.
    EXPECT_TRUE(near(textOp(*doc, u"マンション"_qs)->rect.bottom(), top() + sheetMm(155)));

    // ShareItems 2 with a multi-line last item: only the second-last is stretched.
    sheet.reset();
    newSheet();
    sheet->setShareItems(2);
    composeItems({u"構造"_qs, u"総戸数"_qs, u"階建/階/階迄/構造"_qs},
                 {{u"建物構造"_qs, u"RC"_qs}, {u"総戸数"_qs, 12}, {u"階建"_qs, 5}});
    ys = separators();
    ASSERT_EQ(ys.size(), 2u);
    EXPECT_TRUE(near(ys[0], itemsTop() + sheetMm(5)));
    // The 155 mm column less 21 mm above and 5 mm for the first item leaves 129 mm. Half of it,
    // 64.5 mm, goes to the second item, so its line is at 69.5 mm.
    EXPECT_TRUE(near(ys[1], itemsTop() + sheetMm(5) + sheetMm(155 - 21 - 5) / 2));
    // The last item consists of several rows and is not stretched; its row stays at 5 mm though it
    // had a share of the space.
    EXPECT_TRUE(near(textOp(*doc, u"ＲＣ"_qs)->rect.height(), sheetMm(5)));

    sheet.reset();
    newSheet();
    composeItems({u"間取詳細"_qs, u"構造"_qs}, {{u"建物構造"_qs, u"RC"_qs}, {u"間取詳細"_qs, u"洋6"_qs}});
    ys = separators();
    ASSERT_EQ(ys.size(), 1u);
    // The wrapping item takes the higher row only when its text needs it; a short value stays in 5
    // mm.
    EXPECT_TRUE(near(ys[0], itemsTop() + sheetMm(5)));
}

TEST_F(FullSheetDrawing, FeatureAlignment) {
    // The number set on the sheet is handed on to the text as its alignment, so it can be compared
    // directly.
    for (qint32 align : {0, 3, 6}) {
        sheet.reset();
        newSheet();
        sheet->setTokusyokuAlign(align);
        composeItems({u"特色"_qs, u"構造"_qs}, {{u"特色"_qs, u"駅近"_qs}, {u"建物構造"_qs, u"RC"_qs}});
        ASSERT_NE(textOp(*doc, u"駅近"_qs), nullptr);
        EXPECT_EQ(textOp(*doc, u"駅近"_qs)->align, align);
        // The setting is for the feature item alone; the row next to it keeps its own alignment.
        EXPECT_EQ(textOp(*doc, u"RC"_qs)->align, PD::LeftMiddle);
    }
}

TEST_F(FullSheetDrawing, CompositeRows) {
    // With the switch off, amounts of 0 would print as numbers and not as a word.
    ConfigSetting.intShikikinZero = 0;
    composeItems({u"敷金/礼金/保証金/敷引"_qs, u"車両制限"_qs, u"諸費用"_qs, u"諸費用2"_qs, u"階建/階/階迄/構造"_qs},
                 {{u"敷金"_qs, 1}, {u"敷金単位"_qs, u"ヶ月"_qs}, {u"保証金"_qs, 10}, {u"保証金単位"_qs, u"万円"_qs},
                  {u"敷引_償却"_qs, 1}, {u"敷引_償却単位"_qs, u"ヶ月"_qs}, {u"車長"_qs, 480}, {u"重量"_qs, 1.5},
                  {u"階建"_qs, 10}, {u"階"_qs, 2}, {u"建物構造"_qs, u"RC"_qs}},
                 {{u"諸費用名1"_qs, u"鍵交換"_qs}, {u"諸費用額1"_qs, u"15000"_qs}, {u"諸費用名2"_qs, QString()},
                  {u"諸費用額2"_qs, QString()}, {u"諸費用名3"_qs, QString()}, {u"諸費用額3"_qs, QString()},
                  {u"諸費用名4"_qs, QString()}, {u"諸費用額4"_qs, QString()}});
    // The deposits take two lines, 敷引 beside 敷金 and 保証金 below. The floor item writes its digits
    // and letters full-width, so RC is looked for as ＲＣ.
    const QStringList t = texts(*doc);
    for (const QString& s : {u"敷金(1ヶ月) 敷引(1ヶ月)"_qs, u"保証金(10万円)"_qs, u"車長480cm"_qs, u"重量1.5ｔ"_qs,
                             u"鍵交換 ： 15,000円"_qs, u"１０階建　２階部分"_qs, u"ＲＣ"_qs})
        EXPECT_TRUE(t.contains(s)) << s.toStdString() << " in " << t.join(u'/').toStdString();
    // Length and weight are printed for this item, but its caption stands there once.
    EXPECT_EQ(t.count(u"車両制限"_qs), 1);
    EXPECT_FALSE(t.contains(u"諸費用2"_qs));
    // 諸費用2 without a name draws no row; its separator lies on the previous one.
    const std::vector<double> ys = separators();
    // Five items have four lines between them, the skipped one included: it keeps its line but has
    // no height, so the last two lines fall together.
    ASSERT_EQ(ys.size(), 4u);
    EXPECT_TRUE(near(ys[2], ys[3]));
}

// ---- railway rows ----

TEST_F(FullSheetDrawing, RailwayRows) {
    struct Case {
        const char* name;
        // Bit 0 selects the form with three lines, each holding line, station and access in one
        // text. Without it one station is spread over separate rows.
        qint32 extend;
        // With 1 the walking time is left out; line and station stay.
        qint32 walkMode;
        QVariantMap columns;
        // The two forms write differently: separate rows use full-width digits, バス１０分, and the
        // joined lines half-width ones, バス10分. After a bus the walk is 停歩, otherwise 徒歩.
        QStringList present;
        // A distance is printed only when there is no walking time. With neither line nor station
        // the access text is left out too, and only the captions remain.
        QStringList absent;
    } cases[] = {
        {"bus and stop walk", 0, 0,
         {{u"沿線"_qs, u"山手線"_qs}, {u"駅名"_qs, u"渋谷"_qs}, {u"バス"_qs, 10}, {u"徒歩"_qs, 3}},
         {u"山手線"_qs, u"渋谷"_qs, u"バス１０分　停歩３分"_qs}},
        {"walk before distance", 0, 0,
         {{u"沿線"_qs, u"山手線"_qs}, {u"徒歩"_qs, 5}, {u"距離"_qs, 400}},
         {u"徒歩５分"_qs},
         {u"距離４００ｍ"_qs}},
        {"distance", 0, 0, {{u"駅名"_qs, u"渋谷"_qs}, {u"距離"_qs, 400}}, {u"距離４００ｍ"_qs}},
        {"captions only", 0, 0, {{u"バス"_qs, 10}, {u"徒歩"_qs, 3}}, {u"沿線"_qs, u"駅"_qs},
         {u"バス１０分　停歩３分"_qs}},
        {"walk mode", 0, 1, {{u"沿線"_qs, u"山手線"_qs}, {u"徒歩"_qs, 5}}, {u"山手線"_qs}, {u"徒歩５分"_qs}},
        {"three lines", 1, 0,
         {{u"沿線"_qs, u"山手線"_qs}, {u"駅名"_qs, u"渋谷"_qs}, {u"バス"_qs, 10}, {u"徒歩"_qs, 3},
          {u"沿線2"_qs, u"銀座線"_qs}, {u"駅名2"_qs, u"表参道"_qs}, {u"徒歩2"_qs, 8}},
         {u"沿線･駅"_qs, u"山手線渋谷バス10分 停歩3分"_qs, u"銀座線表参道徒歩8分"_qs}},
        {"three lines, walk mode", 1, 1, {{u"沿線"_qs, u"山手線"_qs}, {u"駅名"_qs, u"渋谷"_qs}, {u"徒歩"_qs, 3}},
         {u"山手線渋谷"_qs},
         {u"山手線渋谷徒歩3分"_qs}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Extend and walk mode belong to the sheet, so each case needs a new one.
        sheet.reset();
        newSheet();
        sheet->setExtend(c.extend);
        sheet->setWalkMode(c.walkMode);
        composeItems({u"沿線･駅名"_qs}, c.columns);
        const QStringList t = texts(*doc);
        for (const QString& s : c.present)
            EXPECT_TRUE(t.contains(s)) << s.toStdString() << " in " << t.join(u'/').toStdString();
        for (const QString& s : c.absent)
            EXPECT_FALSE(t.contains(s)) << s.toStdString();
    }
}

TEST_F(FullSheetDrawing, RailwaySeparators) {
    // One station: three rows, one line under them, also as the last item.
    composeItems({u"沿線･駅名"_qs},
                 {{u"沿線"_qs, u"山手線"_qs}, {u"駅名"_qs, u"渋谷"_qs}, {u"徒歩"_qs, 3}});
    std::vector<double> ys = separators();
    ASSERT_EQ(ys.size(), 1u);
    // Three rows of 5 mm. The line is drawn although nothing follows the item.
    EXPECT_TRUE(near(ys[0], itemsTop() + sheetMm(15)));

    // Three lines, only the first filled: every separator at one height below it.
    sheet.reset();
    newSheet();
    sheet->setExtend(1);
    composeItems({u"沿線･駅名"_qs}, {{u"沿線"_qs, u"山手線"_qs}, {u"駅名"_qs, u"渋谷"_qs}});
    ys = separators();
    // There are always three lines in this form. An empty station takes no height, so its line
    // falls on the one before.
    ASSERT_EQ(ys.size(), 3u);
    for (double y : ys)
        EXPECT_TRUE(near(y, itemsTop() + sheetMm(5)));

    // A line too wide for its cell takes two rows (5 + 6 mm).
    sheet.reset();
    newSheet();
    sheet->setExtend(1);
    // Fourteen characters of line name together with the station and the walk exceed the width of
    // the cell.
    composeItems({u"沿線･駅名"_qs}, {{u"沿線"_qs, QString(14, QChar(u'線'))}, {u"駅名"_qs, u"渋谷駅前広場"_qs},
                                     {u"徒歩"_qs, 3}, {u"沿線2"_qs, u"銀座線"_qs}, {u"駅名2"_qs, u"表参道"_qs}});
    ys = separators();
    ASSERT_EQ(ys.size(), 3u);
    EXPECT_TRUE(near(ys[0], itemsTop() + sheetMm(11)));
    EXPECT_TRUE(near(ys[1], itemsTop() + sheetMm(16)));
    // The third station is empty: its line lies on that of the second, at 11 + 5 = 16 mm.
    EXPECT_TRUE(near(ys[2], itemsTop() + sheetMm(16)));
}

// ---- number line and company band ----

TEST_F(FullSheetDrawing, NumberLine) {
    struct Case {
        const char* name;
        std::function<void()> settings;
        QString code;
        // %1 stands for the property number, known only when the row is added. Empty means that
        // the whole number text is hidden.
        QString expected;
    } cases[] = {
        {"number with text before", [] { ConfigSetting.AddText = u"A-"_qs; }, u"X-9"_qs, u"物件番号：A-%1"_qs},
        {"number with text after",
         [] {
             // The same added text as in the case before, now behind the number because the mode
             // is 1.
             ConfigSetting.AddText = u"A-"_qs;
             ConfigSetting.BukkenAddMode = 1;
         },
         QString(), u"物件番号：%1A-"_qs},
        {"code", [] {
             // The added text is set to show that it applies to the number only: the code is
             // printed as X-9. If the code is missing, as in the next case, the number is printed
             // instead.
             ConfigSetting.BukkenDiscernment = 1;
             ConfigSetting.AddText = u"A-"_qs;
         },
         u"X-9"_qs, u"物件コード：X-9"_qs},
        {"code missing", [] { ConfigSetting.BukkenDiscernment = 1; }, QString(), u"物件番号：%1"_qs},
        {"hidden", [] { ConfigSetting.DiscernmentView = 1; }, u"X-9"_qs, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigSetting = ConfigSettingType{};
        c.settings();
        sheet.reset();
        newSheet();
        // No small items: the number line must not depend on what the column holds.
        composeItems({}, {{u"物件コード"_qs, c.code}, {u"取引態様"_qs, u"仲介"_qs}});
        const QStringList t = texts(*doc);
        if (c.expected.isEmpty()) {
            // Both captions, 物件番号 and 物件コード, begin with these two characters, so one check covers
            // them.
            for (const QString& s : t)
                EXPECT_FALSE(s.startsWith(u"物件"_qs)) << s.toStdString();
        } else {
            // arg is used only where there is a marker; Qt warns when the text has none.
            const QString expected = c.expected.contains(u"%1"_qs) ? c.expected.arg(m_no) : c.expected;
            EXPECT_TRUE(t.contains(expected)) << t.join(u'/').toStdString();
        }
        EXPECT_TRUE(t.contains(u"図面と現況が異なる場合は現況を優先します"_qs));
        EXPECT_TRUE(t.contains(u"[ 仲介 ]"_qs));
    }
    // The last case hides the number. Without the reset the checks below would find none.
    ConfigSetting = ConfigSettingType{};

    // Symbol 3 or more: the number at the right end of the line; an empty type has no brackets.
    for (qint32 symbol : {0, 2, 3}) {
        sheet.reset();
        newSheet();
        sheet->setSymbol(symbol);
        composeItems({}, {{u"取引態様"_qs, QString()}});
        const PD::Op* number = textOp(*doc, QStringLiteral("物件番号：%1").arg(m_no));
        ASSERT_NE(number, nullptr);
        // The line is 0.25 mm below the picture area, which is 155 mm high.
        EXPECT_TRUE(near(number->rect.top(), top() + sheetMm(155.25)));
        // 2 and 3 are the two sides of the limit: up to 2 the number is at the left margin, from 3
        // on at the right, with its alignment changed to match.
        if (symbol >= 3)
            EXPECT_TRUE(near(number->rect.right(), doc->pageWidth() - sheetMm(7.5) - 28.35)) << symbol;
        else
            EXPECT_TRUE(near(number->rect.left(), sheetMm(7.5) + 28.35)) << symbol;
        EXPECT_EQ(number->align, symbol >= 3 ? PD::RightMiddle : PD::LeftMiddle);
        for (const QString& s : texts(*doc))
            EXPECT_FALSE(s.startsWith(u"["_qs)) << s.toStdString();
    }
}

TEST_F(FullSheetDrawing, CompanyBand) {
    // The band is the rectangle with rounded corners, which sets it apart from the frame of the
    // column. Null when there is none.
    auto bandRect = [this]() -> const PD::Op* {
        for (const PD::Op& op : doc->pageOps(0))
            if (op.kind == PD::Op::Rectangle && op.corner.width() > 0)
                return &op;
        return nullptr;
    };
    newSheet();
    sheet->setDeadlineDate(u"2026/12/31"_qs);
    // Bit 2 alone: the date set above is printed only with it.
    sheet->setExtend(4);
    composeItems({}, {});
    const PD::Op* band = bandRect();
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->brushStyle, PD::BrushSolid);
    EXPECT_TRUE(near(band->rect.left(), sheetMm(7.5)));
    // 10 mm for the top of the area and 160.5 mm put the band at 170.5 mm. With its height of 30
    // mm it ends at 200.5 mm, still on the 210 mm of the paper.
    EXPECT_TRUE(near(band->rect.top(), top() + sheetMm(160.5)));
    EXPECT_TRUE(near(band->rect.width(), sheetMm(282)));
    EXPECT_TRUE(near(band->rect.height(), sheetMm(30)));
    QStringList t = texts(*doc);
    for (const QString& s : {u"青葉不動産"_qs, u"URL   ：https://aoba.example"_qs, u"E-mail：info@aoba.example"_qs,
                             u"TEL : 03-1234-5678"_qs, u"FAX : 03-1234-5679"_qs, u"広告有効期限 : 2026/12/31"_qs})
        EXPECT_TRUE(t.contains(s)) << s.toStdString();
    EXPECT_EQ(textOp(*doc, u"青葉不動産"_qs)->font.size, 26);

    // Black (0) or below: outline only; bit 2 clear: no deadline.
    sheet.reset();
    newSheet();
    sheet->setCompanyColor(0);
    sheet->setDeadlineDate(u"2026/12/31"_qs);
    composeItems({}, {});
    // Colour 0 still draws the rectangle, so the band is found here too; only its filling is gone.
    EXPECT_EQ(bandRect()->brushStyle, PD::BrushTransparent);
    EXPECT_FALSE(texts(*doc).contains(u"広告有効期限 : 2026/12/31"_qs));
}

TEST_F(FullSheetDrawing, CompanyBandFeeColumn) {
    struct Case {
        const char* name;
        // Empty for most cases: with the default settings a fee of 0 prints as a number.
        std::function<void()> settings;
        QVariantMap columns;
        // The unit decides, not the amount: an empty amount with a unit still prints [ ヶ月 ], while
        // an amount without a unit prints nothing.
        QStringList present;
        QStringList absent;
    } cases[] = {
        {"zero in months", [] {}, {{u"仲介手数料"_qs, 0}, {u"仲介手数料単位"_qs, u"ヶ月"_qs}}, {u"[ 0ヶ月 ]"_qs}},
        {"zero text",
         [] {
             // A fee of 0 is replaced by this word. If the switch is on but the word is empty, as
             // in the next case, the brackets disappear as well.
             ConfigSetting.intTyuukaiZero = 1;
             ConfigSetting.strTyuukaiZero = u"無料"_qs;
         },
         {{u"仲介手数料"_qs, 0}, {u"仲介手数料単位"_qs, u"ヶ月"_qs}}, {u"[ 無料 ]"_qs}, {u"[ 0ヶ月 ]"_qs}},
        {"empty zero text", [] { ConfigSetting.intTyuukaiZero = 1; },
         {{u"仲介手数料"_qs, 0}, {u"仲介手数料単位"_qs, u"ヶ月"_qs}}, {}, {u"[ 0ヶ月 ]"_qs, u"[  ]"_qs}},
        {"amount", [] {}, {{u"仲介手数料"_qs, 1.5}, {u"仲介手数料単位"_qs, u"ヶ月"_qs}}, {u"[ 1.5ヶ月 ]"_qs}},
        {"no unit", [] {}, {{u"仲介手数料"_qs, 1}, {u"仲介手数料単位"_qs, QString()}}, {}, {u"[ 1 ]"_qs}},
        {"client side", [] {}, {{u"客付"_qs, QString()}, {u"客付単位"_qs, u"ヶ月"_qs}}, {u"[ ヶ月 ]"_qs}},
        {"advertising", [] {}, {{u"広告料"_qs, 0}, {u"広告単位"_qs, u"ヶ月"_qs}}, {u"[ 0ヶ月 ]"_qs}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigSetting = ConfigSettingType{};
        c.settings();
        sheet.reset();
        newSheet();
        // Bit 1 gives the band its fee column at the right.
        sheet->setExtend(2);
        // One option bit for each fee: 4 is for the tenant's, 8 for the client side, 16 for
        // advertising.
        sheet->setOptions(4 + 8 + 16);
        composeItems({}, c.columns);
        const QStringList t = texts(*doc);
        // The three captions are there in every case, also where no amount is printed. With the
        // fee column the web and mail addresses appear without the captions they have in the plain
        // band.
        for (const QString& s : {u"■手数料(借主)"_qs, u"■手数料(客付)"_qs, u"■手数料(広告)"_qs,
                                 u"https://aoba.example"_qs, u"info@aoba.example"_qs})
            EXPECT_TRUE(t.contains(s)) << s.toStdString();
        for (const QString& s : c.present)
            EXPECT_TRUE(t.contains(s)) << s.toStdString() << " in " << t.join(u'/').toStdString();
        for (const QString& s : c.absent)
            EXPECT_FALSE(t.contains(s)) << s.toStdString();
    }
    // No fee bits: the separator line and the empty column all the same.
    ConfigSetting = ConfigSettingType{};
    sheet.reset();
    newSheet();
    sheet->setExtend(2);
    composeItems({}, {});
    bool separator = false;
    for (const PD::Op& op : opsOf(*doc, PD::Op::Line))
        separator |= near(op.line.x1(), sheetMm(7.5 + 255)) && near(op.line.x2(), sheetMm(7.5 + 255)) &&
                     near(op.line.y2() - op.line.y1(), sheetMm(29.75));
    EXPECT_TRUE(separator);
    EXPECT_FALSE(texts(*doc).contains(u"■手数料(借主)"_qs));
}

TEST_F(FullSheetDrawing, BandFileTakesThePlaceOfLogoAndTexts) {
    {
        // Closed in its own block, so the sheet gets the band from the file and not from this
        // object.
        cDrawObject band;
        band.setFileName(ImageObject().programFolder() + u"Draw\\DrawCompany.dcf"_qs);
        auto first = band.Add(QString(), u"Company"_qs);
        first->setObjectType(1);
        first->setText(u"Company"_qs);
        first->setPath(u"IPAexGothic"_qs);
        auto second = band.Add(QString(), u"photo"_qs);
        second->setObjectType(0);
        // The image does not exist; the view is then called with "nothing" for it and the text
        // object is still drawn.
        second->setPath(ImageObject().programFolder() + u"Jpeg\\none.jpg"_qs);
        second->setdstLeft(50);
        second->setdstTop(60);
        QDir().mkpath(folder.path(u"Draw"_qs));
        band.WriteDrawFile();
    }
    newSheet();
    sheet->setDeadlineDate(u"2026/12/31"_qs);
    sheet->setExtend(4);
    composeItems({}, {});
    const int x0 = qRound(sheetMm(7.5)), y0 = qRound(top() + sheetMm(160.5));
    // The last object of the file comes first. There is no call for a logo, since the file names
    // none.
    EXPECT_EQ(view->calls, (QStringList{QStringLiteral("nothing:%1:%2").arg(x0 + 50).arg(y0 + 60),
                                        u"text:Company:custom"_qs}));
    const QStringList t = texts(*doc);
    // newSheet has set the company name and telephone, so only the band file can be the reason
    // that they are missing. The deadline does not depend on the file.
    EXPECT_FALSE(t.contains(u"青葉不動産"_qs));
    EXPECT_FALSE(t.contains(u"TEL : 03-1234-5678"_qs));
    EXPECT_TRUE(t.contains(u"広告有効期限 : 2026/12/31"_qs));
}

TEST_F(FullSheetDrawing, APatternRunningOntoPageTwoWarnsAndGoesOn) {
    newSheet();
    view->setWindowTitle(u"図面表示 - 1"_qs);
    QStringList items;
    // Forty rows of 5 mm need 200 mm, but the column has only 155 - 21 = 134 mm for them.
    for (int i = 0; i < 40; ++i)
        items << u"構造"_qs;
    composeItems(items, {{u"建物構造"_qs, u"RC"_qs}});
    EXPECT_GE(doc->pageCount(), 2);
    // One box for the one page that was added; an equality, because a second warning would be a
    // change too.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, u"設定が異常なため、正しく表示できません。\r\n設定を調整してください。"_qs);
    EXPECT_EQ(boxes[0].title, u"図面表示 - 1"_qs);
    bool numberLine = false;
    // The notice may land on any of the pages, so all are searched. Finding it proves that drawing
    // went on after the warning.
    for (int page = 0; page < doc->pageCount(); ++page)
        numberLine |= texts(*doc, page).contains(u"図面と現況が異なる場合は現況を優先します"_qs);
    EXPECT_TRUE(numberLine);
}

// A whole sheet of a fixture property, kept as PNG and PDF for people to look at.
TEST_F(FullSheetDrawing, WholeSheetPictureAndPdf) {
    addTokusen(0, 1, u"オートロック"_qs);
    addTokusen(0, 2, u"角部屋"_qs);
    newSheet();
    // Building name band, second part of the address and tenant's fee.
    sheet->setOptions(1 + 2 + 4);
    // Fee column, deadline, one feature per line, and the sign before each feature. Bit 0 is left
    // out, so the station gets its separate rows.
    sheet->setExtend(2 + 4 + 8 + 16);
    sheet->setDeadlineDate(u"2026/12/31"_qs);
    sheet->setBigContentsColor(0xE0F0FF);
    sheet->setContentsNameColor(0xF0F0F0);
    sheet->setCompanyColor(0xFFF8F0);
    sheet->setBigContents({u"賃料(万円)"_qs, u"間取(面積㎡)"_qs});
    const QStringList items{u"所在地"_qs, u"沿線･駅名"_qs, u"種目名+特選名"_qs, u"階建/階/向き/建物構造/和暦築年月"_qs,
                            u"敷金/礼金/保証金/敷引"_qs, u"管理費"_qs, u"契約期間(更新/更新料)"_qs, u"特色"_qs};
    sheet->setSmallContents(items);
    sheet->setSmallContentsDisp(items);
    // Values that pass through several rules at once: the address gets its "-" because 1丁目2 ends
    // with a digit, the code 11 picks both names added above, and 85000 prints as 8.5万円.
    compose(property({{u"物件名"_qs, u"ハイツ青葉"_qs}, {u"号室"_qs, u"203"_qs}, {u"住所1"_qs, u"新宿区青葉1丁目2"_qs},
                      {u"住所2"_qs, u"3"_qs}, {u"沿線"_qs, u"山手線"_qs}, {u"駅名"_qs, u"新宿"_qs}, {u"徒歩"_qs, 7},
                      {u"賃料"_qs, 85000}, {u"間取"_qs, u"LDK"_qs}, {u"部屋数"_qs, 2}, {u"面積㎡"_qs, 55.5},
                      {u"特選コード"_qs, u"11"_qs}, {u"階建"_qs, 5}, {u"階"_qs, 3}, {u"向き"_qs, u"南"_qs},
                      {u"建物構造"_qs, u"RC造"_qs}, {u"和暦築年月"_qs, u"H10/05"_qs}, {u"敷金"_qs, 1},
                      {u"敷金単位"_qs, u"ヶ月"_qs}, {u"礼金"_qs, 1}, {u"礼金単位"_qs, u"ヶ月"_qs},
                      {u"共益費_管理費"_qs, 5000}, {u"契約期間"_qs, u"2年"_qs}, {u"更新"_qs, u"可"_qs},
                      {u"特色"_qs, u"駅近、南向き、バス・トイレ別"_qs}, {u"取引態様"_qs, u"仲介"_qs},
                      {u"仲介手数料"_qs, 1}, {u"仲介手数料単位"_qs, u"ヶ月"_qs}}));
    const QStringList t = texts(*doc);
    for (const QString& s : {u"8.5万円"_qs, u"2LDK (55.5㎡)"_qs, u"ハイツ青葉 203号室"_qs, u"新宿区青葉1丁目2-3"_qs,
                             u"徒歩７分"_qs, u"オートロック・角部屋"_qs, u"５階建　３階　南"_qs, u"敷金(1ヶ月) 礼金(1ヶ月)"_qs,
                             u"5,000円"_qs, u"2年（更新可）"_qs, u"■駅近\r\n■南向き\r\n■バス・トイレ別"_qs,
                             u"[ 1ヶ月 ]"_qs})
        EXPECT_TRUE(t.contains(s)) << s.toStdString() << " in " << t.join(u'/').toStdString();
    // A realistic set of items has to fit on one page without a warning.
    EXPECT_EQ(doc->pageCount(), 1);
    EXPECT_TRUE(boxes.isEmpty());

    // Under the build folder (beside the test program), never in the source tree.
    const QString out = QCoreApplication::applicationDirPath() + u"/sheet-output"_qs;
    QDir().mkpath(out);
    const QString png = out + u"/full-sheet.png"_qs, pdf = out + u"/full-sheet.pdf"_qs;
    // Drawn from the same recorded operations as the checks above, page 0 only. A picture that
    // cannot be saved fails the test.
    ASSERT_TRUE(doc->renderImage(0, 100).save(png));
    QString error;
    ASSERT_TRUE(doc->savePdf(pdf, &error)) << error.toStdString();
    std::cout << "full sheet: " << png.toStdString() << " and " << pdf.toStdString() << std::endl;
    // Puts the two paths into the test report, where they can be found without the console output.
    RecordProperty("png", png.toStdString());
    RecordProperty("pdf", pdf.toStdString());
}
