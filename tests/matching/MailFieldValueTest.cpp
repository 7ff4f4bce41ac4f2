/*
 * Renders single column values through GetBukkenFieldValue and compares them with a table of
 * expected mail texts. For each case the loop resets the global ConfigSetting, lets the case
 * adjust it, adds a new property row and reads that row back for its key. Row numbers keep rising
 * within the test, and cases that print the property number rely on predicting the next one. A
 * second test covers the two inputs that raise an error instead of giving a text.
 */
#include "MailFixture.h"

#include <functional>

#include "platform/db/SchemaFields.h"
#include "platform/vb/VbError.h"

namespace {

using Config = std::function<void(ConfigSettingType&)>;

class MailFieldValue : public MailFixture {
protected:
    // The base SetUp has to run first because it opens db, whose table is extended here. The new
    // columns have no rule of their own and so reach the fallback by field type.
    void SetUp() override {
        MailFixture::SetUp();
        // Columns of the remaining field types, which the property table does not use.
        db.appendField(QStringLiteral("T_取扱物件"), SchemaFields::F(u"予備整数", ldb::FieldType::Integer));
        // With these columns, 予備整数 prints --- for -1 but 0 for 0, and 予備単精度 prints 2.5 as it is.
        // 部屋数 goes the other way: 0 prints as --- and -1 as -1.
        db.appendField(QStringLiteral("T_取扱物件"), SchemaFields::F(u"予備単精度", ldb::FieldType::Single));
    }
    // The mail text of one key for a new property row with the given columns.
    QString value(const QString& name, const QVariantMap& columns) {
        // The number is raised before the insert, so the first row is number 1. Rows of earlier
        // cases stay in the table, and the fresh number is what keeps the query below to one row.
        addProperty(QStringLiteral("T_取扱物件"), ++m_no, columns);
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM T_取扱物件 WHERE 物件番号=") + QString::number(m_no),
                                             ldb::RecordsetKind::Snapshot);
        // The function is static and needs no renderer. Its result is not yet escaped for HTML, so
        // "A&B<C>" comes back unchanged.
        const QString out = cMatchingTemplate::GetBukkenFieldValue(QStringLiteral("[[ %") + name + QStringLiteral("% ]]"), rs);
        rs.close();
        return out;
    }
    // Number of the last row added, 0 before the first. The case loop reads it to know which
    // number the next row will get.
    qint64 m_no = 0;
};

// One row of the table: the columns to store, the key to render and the text it must give.
struct Case {
    const char* what;
    const char16_t* key;
    QVariantMap row;
    // An empty string means the key leaves nothing, which differs from the visible ---: 駐車場料金
    // gives an empty text for -1 and --- for 0. The text may hold %1 where the property number
    // belongs, as that is not known when the table is built.
    QString expected;
    // Left empty, the case runs with the default settings.
    Config config = {};
};

QString s(const char16_t* text) { return QString::fromUtf16(text); }
// Builds a row's columns. A name listed twice keeps its last value, since insert replaces the
// earlier one.
QVariantMap cols(std::initializer_list<std::pair<const char16_t*, QVariant>> list) {
    QVariantMap m;
    for (const auto& [k, v] : list)
        m.insert(QString::fromUtf16(k), v);
    return m;
}
// An invalid QVariant stores NULL. That is not the same as leaving the column out, which gives it
// the table's default: フリーレント set to this prints nothing, while 予備整数 left out prints 0.
const QVariant null;

} // namespace

// Zero is the case to watch. For key money, deduction, advertising and parking fees a replacement
// text needs both the flag and the text: 礼金 0 with unit ヶ月 prints なし when intReikinZero is 1, but
// 0ヶ月 when just strReikinZero is set. Rent needs the text alone, and prints --- without it. 坪賃料
// shows for 種別 1; for 種別 0 it stays --- even with a replacement text. Dates of 引渡年月 are reduced to
// a part of the month: the 10th gives 上旬 and the 31st 下旬.
TEST_F(MailFieldValue, ColumnsRenderAsMailTexts) {
    // Many texts depend on a second column of the row. 礼金 1 without its unit is ---, yet 客付 1
    // without one prints 1, and 広告料 prints its unit alone. The unit 実費 replaces the number of
    // 敷引_償却. 契約タイプ 1 hides 更新料金 and 更新期間 and shows 契約更新期間 instead, where 2 and 6 give 2年6ヶ月. 種別 2
    // hides 更新料金, 契約タイプ and めやす賃料, and turns 戸 into 区画. Halves round to the even yen: 12500.5
    // gives 12,500円 and 12501.5 gives 12,502円.
    const Case cases[] = {
        // Rents.
        {"rent 0", u"賃料", cols({{u"賃料", 0}}), s(u"---")},
        {"rent 0 with its text", u"賃料", cols({{u"賃料", 0}}), s(u"相談"), [](auto& c) { c.ChangingChinryo = s(u"相談"); }},
        {"rent", u"賃料", cols({{u"賃料", 85000}}), s(u"85,000円")},
        {"rent, a million", u"賃料", cols({{u"賃料", 1234567}}), s(u"1,234,567円")},
        {"tsubo rent, residential", u"坪賃料", cols({{u"坪賃料", 5000}, {u"種別", 0}}), s(u"---"),
         [](auto& c) { c.ChangingTuboChinryo = s(u"相談"); }},
        {"tsubo rent, business", u"坪賃料", cols({{u"坪賃料", 5000}, {u"種別", 1}}), s(u"5,000円")},
        {"tsubo rent 0, business", u"坪賃料", cols({{u"坪賃料", 0}, {u"種別", 1}}), s(u"応相談"),
         [](auto& c) { c.ChangingTuboChinryo = s(u"応相談"); }},
        {"guide rent", u"めやす賃料", cols({{u"めやす賃料", 80000}, {u"めやす表示", true}}), s(u"80,000円")},
        {"guide rent not shown", u"めやす賃料", cols({{u"めやす賃料", 80000}, {u"めやす表示", false}}), s(u"---")},
        {"guide rent, parking", u"めやす賃料", cols({{u"めやす賃料", 80000}, {u"めやす表示", true}, {u"種別", 2}}), s(u"---")},
        // Deposits and fees with units.
        {"key money 0 with its text", u"礼金", cols({{u"礼金", 0}, {u"礼金単位", s(u"ヶ月")}}), s(u"なし"),
         [](auto& c) { c.intReikinZero = 1; c.strReikinZero = s(u"なし"); }},
        {"key money 0 without", u"礼金", cols({{u"礼金", 0}, {u"礼金単位", s(u"ヶ月")}}), s(u"0ヶ月"),
         [](auto& c) { c.strReikinZero = s(u"なし"); }},
        {"key money empty", u"礼金", cols({{u"礼金", null}, {u"礼金単位", s(u"ヶ月")}}), s(u"---")},
        {"key money without a unit", u"礼金", cols({{u"礼金", 1}}), s(u"---")},
        {"deposit as stored", u"敷金", cols({{u"敷金", 100000}, {u"敷金単位", s(u"円")}}), s(u"100000円")},
        {"guarantee 1.5", u"保証金", cols({{u"保証金", 1.5}, {u"保証金単位", s(u"ヶ月")}}), s(u"1.5ヶ月")},
        {"deduction at cost", u"敷引_償却", cols({{u"敷引_償却", 3}, {u"敷引_償却単位", s(u"実費")}}), s(u"実費")},
        {"deduction 0 with its text", u"敷引_償却", cols({{u"敷引_償却", 0}, {u"敷引_償却単位", s(u"ヶ月")}}), s(u"無し"),
         [](auto& c) { c.intShikibkiZero = 1; c.strShikibkiZero = s(u"無し"); }},
        {"deduction 0 without", u"敷引_償却", cols({{u"敷引_償却", 0}, {u"敷引_償却単位", s(u"ヶ月")}}), s(u"0ヶ月")},
        {"deduction without a unit", u"敷引_償却", cols({{u"敷引_償却", 2}}), s(u"---")},
        {"advertising unit alone", u"広告料", cols({{u"広告単位", s(u"ヶ月")}}), s(u"ヶ月")},
        {"advertising 0 with its text", u"広告料", cols({{u"広告料", s(u"0")}, {u"広告単位", s(u"ヶ月")}}), s(u"なし"),
         [](auto& c) { c.intKoukokuZero = 1; c.strKoukokuZero = s(u"なし"); }},
        {"tenant side without a unit", u"客付", cols({{u"客付", s(u"1")}}), s(u"1")},
        {"tenant side empty", u"客付", cols({}), s(u"---")},
        {"adjustment without a unit", u"調整費用", cols({{u"調整費用", 5}}), s(u"---")},
        {"parking fee -1", u"駐車場料金", cols({{u"駐車場料金", -1}}), QString()},
        {"parking fee 0", u"駐車場料金", cols({{u"駐車場料金", 0}}), s(u"---")},
        {"parking fee 0 with its text", u"駐車場料金", cols({{u"駐車場料金", 0}}), s(u"込み"),
         [](auto& c) { c.intTyuusyaZero = 1; c.strTyuusyaZero = s(u"込み"); }},
        {"parking fee, half to even", u"駐車場料金", cols({{u"駐車場料金", 12500.5}}), s(u"12,500円")},
        {"parking fee, half to even up", u"駐車場料金", cols({{u"駐車場料金", 12501.5}}), s(u"12,502円")},
        {"management fee", u"共益費_管理費", cols({{u"共益費_管理費", 3000}}), s(u"3,000円")},
        {"fire insurance 0", u"火災保険料", cols({{u"火災保険料", 0}}), s(u"---")},
        // Renewal terms by lease kind.
        {"renewal fee 1 month", u"更新料金", cols({{u"更新料金", 1}, {u"更新料金単位", s(u"ヶ月")}}), s(u"1ヶ月")},
        {"renewal fee 1.5 months", u"更新料金", cols({{u"更新料金", 1.5}, {u"更新料金単位", s(u"ヶ月")}}), s(u"1.5ヶ月")},
        {"renewal fee in yen", u"更新料金", cols({{u"更新料金", 10000}, {u"更新料金単位", s(u"円")}}), s(u"10,000円")},
        {"renewal fee 0 yen", u"更新料金", cols({{u"更新料金", 0}, {u"更新料金単位", s(u"円")}}), s(u"0円")},
        {"renewal fee, other unit", u"更新料金", cols({{u"更新料金", 1}, {u"更新料金単位", s(u"万円")}}), s(u"---")},
        {"renewal fee, fixed term", u"更新料金", cols({{u"更新料金", 1}, {u"更新料金単位", s(u"ヶ月")}, {u"契約タイプ", 1}}), s(u"---")},
        {"renewal fee, parking", u"更新料金", cols({{u"更新料金", 1}, {u"更新料金単位", s(u"ヶ月")}, {u"種別", 2}}), s(u"---")},
        {"renewal period", u"更新期間", cols({{u"更新期間", 2}}), s(u"2年")},
        {"renewal period, fixed term", u"更新期間", cols({{u"更新期間", 2}, {u"契約タイプ", 1}}), s(u"---")},
        {"fixed term 2 years 6 months", u"契約更新期間", cols({{u"契約更新期間", 2}, {u"契約更新期間ヶ月", 6}, {u"契約タイプ", 1}}), s(u"2年6ヶ月")},
        {"fixed term 0 and 0", u"契約更新期間", cols({{u"契約タイプ", 1}}), QString()},
        {"fixed term, ordinary lease", u"契約更新期間", cols({{u"契約更新期間", 2}}), s(u"---")},
        {"lease kind ordinary", u"契約タイプ", cols({{u"契約タイプ", 0}}), s(u"普通借家")},
        {"lease kind fixed", u"契約タイプ", cols({{u"契約タイプ", 1}}), s(u"定期借家")},
        {"lease kind, parking", u"契約タイプ", cols({{u"契約タイプ", 1}, {u"種別", 2}}), s(u"---")},
        // Floors, counts, units.
        {"floor -1", u"階", cols({{u"階", -1}}), s(u"B1")},
        {"floor -12", u"階", cols({{u"階", -12}}), s(u"B12")},
        {"floor 0", u"階", cols({{u"階", 0}}), s(u"---")},
        {"storeys", u"階建", cols({{u"階建", 3}}), s(u"3")},
        {"units, parking", u"総戸数", cols({{u"総戸数", 20}, {u"種別", 2}}), s(u"20区画")},
        {"units", u"総戸数", cols({{u"総戸数", 20}}), s(u"20戸")},
        {"units 0", u"総戸数", cols({{u"総戸数", 0}}), s(u"---")},
        {"area", u"面積㎡", cols({{u"面積㎡", 25.5}}), s(u"25.5平米")},
        {"walk", u"徒歩", cols({{u"徒歩", 5}}), s(u"5分")},
        {"walk not given", u"徒歩", cols({}), s(u"---")},
        {"distance", u"距離", cols({{u"距離", 800}}), s(u"800ｍ")},
        {"school distance", u"小学校距離", cols({{u"小学校距離", 350}}), s(u"350m")},
        {"school district", u"小学校区", cols({{u"小学校区", s(u"第一")}}), s(u"第一")},
        {"school district and distance", u"小学校区", cols({{u"小学校区", s(u"第一")}, {u"小学校距離", 350}}), s(u"第一 350m")},
        {"school district empty", u"中学校区", cols({{u"中学校距離", 350}}), s(u"---")},
        {"vehicle length", u"車長", cols({{u"車長", 480}}), s(u"480cm")},
        {"weight", u"重量", cols({{u"重量", 2}}), s(u"2ｔ")},
        {"evaluation", u"評価点", cols({{u"評価点", 3.5}}), s(u"3.5")},
        {"evaluation 0", u"評価点", cols({{u"評価点", 0}}), s(u"0")},
        // Codes and flags.
        {"class", u"物件分類", cols({{u"物件分類", 2}}), s(u"成約済")},
        {"class unknown", u"物件分類", cols({{u"物件分類", 9}}), s(u"---")},
        {"publication", u"公開オプション", cols({{u"公開オプション", 3}}), s(u"ラフ公開")},
        {"guarantee company", u"保証会社利用", cols({{u"保証会社利用", 3}}), s(u"必須")},
        {"guarantee company unset", u"保証会社利用", cols({{u"保証会社利用", 0}}), s(u"---")},
        {"advertising allowed", u"広告可", cols({{u"広告可", true}}), s(u"可")},
        {"advertising not allowed", u"広告可", cols({{u"広告可", false}}), s(u"不可")},
        {"published", u"HP公開", cols({{u"HP公開", false}}), s(u"非公開")},
        {"portal 0", u"ポータル公開", cols({{u"ポータル公開", 0}}), s(u"未公開")},
        {"portal 1", u"ポータル公開", cols({{u"ポータル公開", 1}}), s(u"公開")},
        {"portal 2", u"ポータル公開", cols({{u"ポータル公開", 2}}), QString()},
        // Numbers of the property.
        {"code, number mode", u"物件コード", cols({{u"物件コード", s(u"A-1")}}), s(u"No.%1"),
         [](auto& c) { c.AddText = s(u"No."); }},
        {"number after", u"物件番号", cols({{u"物件コード", s(u"A-1")}}), s(u"%1号"),
         [](auto& c) { c.AddText = s(u"号"); c.BukkenAddMode = 1; }},
        {"number, code mode", u"物件番号", cols({{u"物件コード", s(u"A-1")}}), s(u"A-1"), [](auto& c) { c.BCodeMode = 1; }},
        // Dates.
        {"hand-over late May", u"引渡年月", cols({{u"引渡年月", s(u"2016/05/31")}}), s(u"2016年05月下旬")},
        {"hand-over early May", u"引渡年月", cols({{u"引渡年月", s(u"2016/05/10")}}), s(u"2016年05月上旬")},
        {"hand-over empty", u"引渡年月", cols({}), s(u"---")},
        {"built empty", u"和暦築年月", cols({}), s(u"---")},
        {"built empty with its text", u"和暦築年月", cols({}), s(u"不詳"),
         [](auto& c) { c.intTikunenNoInput = 1; c.strTikunenNoInput = s(u"不詳"); }},
        {"confirmed", u"確認日", cols({{u"確認日", s(u"2020/1/5")}}), s(u"2020/01/05")},
        {"confirmed, no date", u"登録日", cols({{u"登録日", s(u"未定")}}), s(u"---")},
        {"confirmation planned", u"確認予定日", cols({{u"確認予定日", QDateTime(QDate(2021, 3, 4), QTime())}}), s(u"2021/03/04")},
        {"confirmation not planned", u"確認予定日", cols({}), s(u"---")},
        // Comments lose their tags.
        {"web comment", u"Webコメント", cols({{u"Webコメント", s(u"<b>広い</b>\r\n南向き")}}), s(u"広い\r\n南向き")},
        {"web comment empty", u"携帯Webコメント", cols({}), s(u"---")},
        // Internal columns.
        {"memo", u"メモ", cols({{u"メモ", s(u"x")}}), QString()},
        {"unit", u"礼金単位", cols({{u"礼金単位", s(u"ヶ月")}}), QString()},
        {"brokerage", u"仲介手数料", cols({{u"仲介手数料", 1}}), QString()},
        {"kind code", u"種目コード", cols({{u"種目コード", s(u"10")}}), QString()},
        {"line number", u"沿線番号2", cols({{u"沿線番号2", 3}}), QString()},
        // Any other column by its field type.
        {"integer -1", u"予備整数", cols({{u"予備整数", -1}}), s(u"---")},
        {"integer 0", u"予備整数", cols({{u"予備整数", 0}}), s(u"0")},
        {"integer empty", u"予備整数", cols({}), s(u"0")},
        {"single 2.5", u"予備単精度", cols({{u"予備単精度", 2.5}}), s(u"2.5")},
        {"rooms 0", u"部屋数", cols({{u"部屋数", 0}}), s(u"---")},
        {"rooms -1", u"部屋数", cols({{u"部屋数", -1}}), s(u"-1")},
        {"rooms 2", u"部屋数", cols({{u"部屋数", 2}}), s(u"2")},
        {"double -1", u"フリーレント", cols({{u"フリーレント", -1}}), s(u"---")},
        {"double empty", u"フリーレント", cols({{u"フリーレント", null}}), QString()},
        {"double 0.5", u"フリーレント", cols({{u"フリーレント", 0.5}}), s(u"0.5")},
        {"yes/no false", u"自社", cols({{u"自社", false}}), s(u"---")},
        {"yes/no true", u"自社", cols({{u"自社", true}}), s(u"True")},
        {"text", u"物件名", cols({{u"物件名", s(u"A&B<C>")}}), s(u"A&B<C>")},
        {"text empty", u"物件名", cols({}), s(u"---")},
    };
    for (const Case& c : cases) {
        // Without the reset a flag would carry over. The case "key money 0 without" follows one
        // that sets intReikinZero to 1, and would print なし instead of 0ヶ月.
        ConfigSetting = ConfigSettingType{};
        // Calling an empty std::function throws, so cases without a config skip the call.
        if (c.config)
            c.config(ConfigSetting);
        // value() raises m_no by one before it inserts, so the number is worked out here, ahead of
        // that call: with m_no at 80 the row becomes 81 and "No.%1" becomes No.81. The %1 is
        // looked for first because arg() warns about a text without a place marker.
        const QString expected = c.expected.contains(QStringLiteral("%1")) ? c.expected.arg(m_no + 1) : c.expected;
        // A mismatch prints the case's description and the loop goes on, so one run shows all the
        // cases that differ.
        EXPECT_EQ(value(QString::fromUtf16(c.key), c.row), expected) << c.what;
    }
}

// Both errors reach a direct caller of GetBukkenFieldValue. When a whole part is rendered, a key
// without a column is taken out and the rest is kept.
TEST_F(MailFieldValue, AKeyWithoutItsColumnOrAnAmountBeyond32BitsFails) {
    try {
        value(QStringLiteral("会社名"), {});
        // Reached when the call returns normally, so a silent result counts as a failure too.
        FAIL() << "a key without a column gave a value";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), 3265);
    }
    try {
        // 30,000,000,000 is far above 2,147,483,647, the largest signed 32-bit value. The amount
        // must end in error 6, not in a wrapped or cut number.
        value(QStringLiteral("共益費_管理費"), cols({{u"共益費_管理費", 3.0e10}}));
        FAIL() << "an amount beyond 32 bits gave a value";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), 6);
    }
}
