// The full sheet: item texts, value functions, the contents column with its railway
// rows, the number line and the company band, the overflow warning.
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

QStringList texts(const PageDocument& doc, int page = 0) {
    QStringList out;
    for (const PD::Op& op : doc.pageOps(page))
        if (op.kind == PD::Op::Text)
            out << op.text;
    return out;
}

const PD::Op* textOp(const PageDocument& doc, const QString& text, int page = 0) {
    for (const PD::Op& op : doc.pageOps(page))
        if (op.kind == PD::Op::Text && op.text == text)
            return &op;
    return nullptr;
}

std::vector<PD::Op> opsOf(const PageDocument& doc, PD::Op::Kind kind, int page = 0) {
    std::vector<PD::Op> out;
    for (const PD::Op& op : doc.pageOps(page))
        if (op.kind == kind)
            out.push_back(op);
    return out;
}

bool near(double a, double b, double tolerance = 2) {
    return std::abs(a - b) <= tolerance;
}

} // namespace

class FullSheet : public SheetFixture {
protected:
    void SetUp() override {
        SheetFixture::SetUp();
        Clock::setFixed(QDateTime(QDate(2026, 1, 10), QTime(9, 0)));
    }
    void TearDown() override {
        Clock::setFixed(QDateTime());
        SheetFixture::TearDown();
    }

    // A property row whose columns read exactly as given (texts stay texts).
    ldb::Recordset row(const QVariantMap& columns) {
        addProperty(++m_no, 0);
        QStringList select;
        for (auto it = columns.begin(); it != columns.end(); ++it) {
            const QVariant& v = it.value();
            const QString literal = v.isNull() ? QStringLiteral("NULL") : ldb::sqltext::quoteText(v.toString());
            select << literal + QStringLiteral(" AS ") + ldb::sqltext::bracketName(it.key());
        }
        if (select.isEmpty())
            select << QStringLiteral("物件番号");
        return db.openRecordset(QStringLiteral("SELECT ") + select.join(u',') +
                                    QStringLiteral(" FROM T_取扱物件 WHERE 物件番号=") + QString::number(m_no),
                                ldb::RecordsetKind::Snapshot);
    }

    void addTokusen(int kind, int order, const QString& name) {
        db.execute(QStringLiteral("INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, 表示順番) VALUES (?, ?, ?, ?)"),
                   {kind, order * 10, name, order});
    }

    // A new document on a new page, set up as the sheet view sets it up.
    void newSheet() {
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
        sheet->setCompanyColor(0xFFFFFF);
        sheet->setToksyokSign(QStringLiteral("■"));
        sheet->setTokusyokuAlign(6);
        sheet->setShareItems(1);
    }

    // Composes the whole sheet of a row: PrevPosition 0 puts the column at the right.
    void compose(const ldb::Recordset& rs, qint32 prevPosition = 0) {
        doc->setPaperSize(QPageSize::A4);
        doc->setOrientation(QPageLayout::Landscape);
        view->ResetPrinterMargin();
        doc->startDoc();
        const float areaLeft = static_cast<float>(doc->marginLeft()) + sheetMm(2.5);
        const float areaRight = static_cast<float>(doc->pageWidth() - doc->marginRight()) - sheetMm(2.5);
        const float top = static_cast<float>(doc->marginTop()) + sheetMm(2.5);
        sheet->setSourceDatabase(db);
        sheet->setSourceRecordset(rs);
        sheet->setPrevPosition(prevPosition);
        const float left = prevPosition == 0 ? areaLeft : areaRight - sheetMm(196);
        sheet->setLeft(left);
        sheet->setRight(left + sheetMm(196));
        sheet->setTop(top);
        sheet->setBottom(top + sheetMm(155));
        sheet->setWidth(sheetMm(196));
        if (height < 0)
            sheet->setHeight(sheetMm(155));
        else
            sheet->setHeight(height);
        sheet->DrawContents();
        sheet->DrawContentsNumber();
        sheet->setLeft(areaLeft);
        sheet->DrawCompany();
        view->ResetPrinterMargin();
        doc->endDoc();
    }

    float top() const { return static_cast<float>(sheetMm(7.5) + sheetMm(2.5)); }

    // The horizontal lines of the contents column (the separators), by y.
    std::vector<double> separators() const {
        std::vector<double> ys;
        for (const PD::Op& op : opsOf(*doc, PD::Op::Line))
            if (near(op.line.y1(), op.line.y2(), 0.01) && op.line.x1() > sheetMm(150))
                ys.push_back(op.line.y1());
        return ys;
    }

    std::unique_ptr<PageDocument> doc;
    std::unique_ptr<FakeSheetView> view;
    std::unique_ptr<cDrawDocCS> sheet;
    float height = -1;
    qint64 m_no = 500;
};

// ---- item texts ----

TEST_F(FullSheet, ItemTexts) {
    struct Case {
        const char16_t* item;
        QVariantMap columns;
        QString expected;
        std::function<void()> settings = {};
        qint32 extend = 0;
    } cases[] = {
        {u"賃料(万円)", {{u"賃料"_qs, u"85000"_qs}}, u"8.5万円"_qs},
        {u"賃料(万円)", {{u"賃料"_qs, u"80000"_qs}}, u"8万円"_qs},
        {u"賃料(万円)", {{u"賃料"_qs, u"123456"_qs}}, u"12.346万円"_qs},
        {u"賃料(万円)", {{u"賃料"_qs, u"5000"_qs}}, u"0.5万円"_qs},
        {u"賃料(円)", {{u"賃料"_qs, u"85000"_qs}}, u"85,000円"_qs},
        {u"賃料", {{u"賃料"_qs, u"0"_qs}}, u"相談"_qs, [] { ConfigSetting.ChangingChinryo = u"相談"_qs; }},
        {u"賃料", {{u"賃料"_qs, u"0"_qs}}, QString()},
        {u"敷金", {{u"敷金"_qs, u"0"_qs}, {u"敷金単位"_qs, u"ヶ月"_qs}}, u"0ヶ月"_qs},
        {u"敷金", {{u"敷金"_qs, u"0"_qs}, {u"敷金単位"_qs, u"ヶ月"_qs}}, u"なし"_qs,
         [] {
             ConfigSetting.intShikikinZero = 1;
             ConfigSetting.strShikikinZero = u"なし"_qs;
         }},
        {u"敷金", {{u"敷金"_qs, QString()}, {u"敷金単位"_qs, u"ヶ月"_qs}}, u"なし"_qs,
         [] {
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
        ConfigSetting = ConfigSettingType{};
        if (c.settings)
            c.settings();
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
    addTokusen(0, 1, u"他種別"_qs);
    cDrawDocCS d;
    d.setSourceRecordset(row({{u"種別"_qs, u"1"_qs}, {u"特選コード"_qs, u"1010"_qs}}));
    EXPECT_EQ(d.GetItemText(u"特選"_qs), u"A･C"_qs);
    EXPECT_EQ(cDrawDocCS::GetTokusenText(1, u"101"_qs), u"A･C"_qs);
    EXPECT_EQ(cDrawDocCS::GetTokusenText(1, u"x111111"_qs), u"B･C･D"_qs);
    EXPECT_EQ(cDrawDocCS::GetTokusenText(1, QString()), QString());
    // A kind bound as a number: no text reaches the statement.
    EXPECT_EQ(cDrawDocCS::GetTokusenText(0, u"1"_qs), u"他種別"_qs);

    d.setSourceRecordset(row({{u"諸費用名1"_qs, u"鍵交換"_qs}, {u"諸費用額1"_qs, QString()},
                              {u"諸費用名2"_qs, QString()}, {u"諸費用額2"_qs, u"100"_qs},
                              {u"諸費用名3"_qs, u"清掃"_qs}, {u"諸費用額3"_qs, u"30000"_qs},
                              {u"諸費用名4"_qs, u"消毒"_qs}, {u"諸費用額4"_qs, u"0"_qs}}));
    EXPECT_EQ(d.GetFeeLines(),
              (QStringList{u"鍵交換 ： "_qs, QString(), u"清掃 ： 30,000円"_qs, u"消毒 ： -"_qs}));
}

// ---- value functions ----

TEST_F(FullSheet, ValueFunctions) {
    cDrawDocCS d;
    auto set = [&](const QVariantMap& columns) { d.setSourceRecordset(row(columns)); };
    const QVariantMap noFloors{{u"階建"_qs, u"0"_qs}, {u"階"_qs, u"0"_qs}, {u"階迄"_qs, u"0"_qs},
                               {u"向き"_qs, QString()}, {u"建物構造"_qs, QString()},
                               {u"和暦築年月"_qs, QString()}, {u"西暦築年月"_qs, QString()}};
    auto with = [&](QVariantMap m) {
        for (auto it = noFloors.begin(); it != noFloors.end(); ++it)
            if (!m.contains(it.key()))
                m.insert(it.key(), it.value());
        return m;
    };

    set(with({{u"階建"_qs, u"5"_qs}, {u"向き"_qs, u"南"_qs}}));
    EXPECT_EQ(d.GetBuildingLines(true), QStringList{u"5階建  南"_qs});
    set(with({{u"階"_qs, u"3"_qs}}));
    EXPECT_EQ(d.GetBuildingLines(true), QStringList{u"3階 "_qs});
    set(with({{u"建物構造"_qs, u" RC造 "_qs}}));
    EXPECT_EQ(d.GetBuildingLines(false), QStringList{u"RC造"_qs});
    set(with({{u"階建"_qs, u"10"_qs}, {u"西暦築年月"_qs, u"1998/05"_qs}}));
    EXPECT_EQ(d.GetBuildingLines(false), (QStringList{u"10階建"_qs, u"1998年05月 築"_qs}));
    set(with({}));
    EXPECT_TRUE(d.GetBuildingLines(true).isEmpty());

    set(with({{u"階"_qs, u"-1"_qs}}));
    EXPECT_EQ(d.GetFloorRangeLines(true), QStringList{u"B1階部分"_qs});
    set(with({{u"階建"_qs, u"10"_qs}, {u"階"_qs, u"2"_qs}, {u"階迄"_qs, u"3"_qs}, {u"建物構造"_qs, u"RC"_qs},
              {u"和暦築年月"_qs, u"H10/05"_qs}}));
    EXPECT_EQ(d.GetFloorRangeLines(true), (QStringList{u"10階建 2階～3階部分"_qs, u"RC"_qs, u"平成10年05月 築"_qs}));
    EXPECT_EQ(d.GetFloorStructureLines(), (QStringList{u"10階建 2階～3階部分"_qs, u"RC"_qs}));

    const QVariantMap noDeposits{{u"敷金"_qs, u"0"_qs}, {u"敷金単位"_qs, QString()}, {u"礼金"_qs, u"0"_qs},
                                 {u"礼金単位"_qs, QString()}, {u"保証金"_qs, u"0"_qs}, {u"保証金単位"_qs, QString()},
                                 {u"敷引_償却"_qs, u"0"_qs}, {u"敷引_償却単位"_qs, QString()}};
    auto deposits = [&](QVariantMap m) {
        for (auto it = noDeposits.begin(); it != noDeposits.end(); ++it)
            if (!m.contains(it.key()))
                m.insert(it.key(), it.value());
        set(m);
    };
    deposits({{u"敷金単位"_qs, u"ヶ月"_qs}});
    ConfigSetting.intShikikinZero = 1;
    ConfigSetting.strShikikinZero = u"なし"_qs;
    EXPECT_EQ(d.GetDepositTexts(true), QStringList{u"敷金(なし)"_qs});
    ConfigSetting.intShikikinZero = 0;
    EXPECT_EQ(d.GetDepositTexts(true), QStringList{u"敷金(0ヶ月)"_qs});
    deposits({{u"敷引_償却"_qs, u"2"_qs}, {u"敷引_償却単位"_qs, u"実費"_qs}});
    EXPECT_EQ(d.GetDepositTexts(false), QStringList{u"償却(実費)"_qs});
    deposits({{u"敷金"_qs, u"１"_qs}, {u"敷金単位"_qs, u"ヶ月"_qs}, {u"保証金"_qs, u"10"_qs}, {u"保証金単位"_qs, u"万円"_qs},
              {u"敷引_償却"_qs, u"1"_qs}, {u"敷引_償却単位"_qs, u"ヶ月"_qs}});
    EXPECT_EQ(d.GetDepositTexts(true), (QStringList{u"敷金(1ヶ月)"_qs, u"保証金(10万円)"_qs, u"敷引(1ヶ月)"_qs}));
    deposits({});
    EXPECT_TRUE(d.GetDepositTexts(true).isEmpty());

    set({{u"車長"_qs, u"480"_qs}, {u"車幅"_qs, u"0"_qs}, {u"車高"_qs, u"0"_qs}, {u"重量"_qs, u"1.5"_qs}});
    EXPECT_EQ(d.GetVehicleLimitTexts(), (QStringList{u"車長480cm"_qs, QString(), QString(), u"重量1.5ｔ"_qs}));

    EXPECT_EQ(cDrawDocCS::SplitFeatureNames(u"マンション･角部屋"_qs), (QStringList{u"マンション"_qs, u"角部屋"_qs}));
    EXPECT_TRUE(cDrawDocCS::SplitFeatureNames(QString()).isEmpty());

    // A column the row lacks is the caller's failure.
    set({{u"階建"_qs, u"5"_qs}});
    EXPECT_THROW(d.GetBuildingLines(true), AppError);
}
