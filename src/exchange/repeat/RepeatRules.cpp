/*
 * Decides which field names the duplicate rules offer for REINS, placement and CSV imports, and
 * turns names, amounts and floors into the texts shown or compared. The three field functions
 * filter a list of keys or columns in its own order and swap some stored names for the office's
 * captions. storedName turns a chosen caption back, and savedList joins the results into one
 * comma-separated text, which shownName can translate name by name for display. The captions
 * arrive in a Captions snapshot, so these functions do not read the settings themselves. Apart
 * from constant tables, the one state kept between calls is the array behind csvRuleSlot.
 */
#include "exchange/repeat/RepeatRules.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <array>

#include "core/config/ConfigSetting.h"
#include "platform/text/TextConvert.h"
#include "platform/vb/VbFormat.h"

namespace RepeatRules {

namespace {

// Each pointer must lead to a zero-terminated UTF-16 text, since fromUtf16 gets no length. The
// callers keep the result in function statics, so each table is built once, on first use.
QSet<QString> setOf(std::initializer_list<const char16_t*> names) {
    QSet<QString> out;
    for (const char16_t* n : names)
        out.insert(QString::fromUtf16(n));
    return out;
}

bool isWalkField(const QString& n) {
    static const QSet<QString> names = setOf({u"バス", u"徒歩", u"バス2", u"徒歩2", u"バス3", u"徒歩3"});
    return names.contains(n);
}

// Keys a REINS rule never names, by source kind.
const QSet<QString>* reinsRefused(int area) {
    // The returned pointer leads to a static set and stays valid for the rest of the run. Kinds 0
    // and 1 share a table, as do 3 and 4. Any value outside 0 to 5 gives null, which the caller
    // must test before use.
    static const QSet<QString> east = setOf({u"No", u"物件番号", u"登録年月", u"設備", u"引渡年月", u"引渡旬", u"取込",
                                             u"種別", u"交通状況", u"敷金(万円)", u"保証金(万円)", u"礼金(万円)",
                                             u"駐車場在否", u"備考", u"メモ", u"データ種類"});
    static const QSet<QString> kinki = setOf({u"No", u"物件番号", u"登録年月", u"地下階層", u"交通状況", u"取込", u"種別",
                                              u"引渡年月", u"引渡旬", u"設備", u"メモ", u"備考", u"備考(その他)",
                                              u"データ種類", u"業者FAX", u"業者EMAIL", u"業者住所"});
    static const QSet<QString> friends = setOf(
        {u"No", u"物件番号", u"登録年月", u"取込", u"種別", u"最寄バス停名", u"停歩(分)", u"引渡年月", u"引渡旬",
         u"敷金(万円)", u"保証金(万円)", u"敷引_償却(万円)", u"礼金(万円)", u"取引態様", u"設備", u"駐車場在否",
         u"特記事項", u"客付(％)", u"手数料", u"メモ", u"データ種類"});
    static const QSet<QString> newReins = setOf({u"No", u"物件番号", u"業者メモ", u"設備", u"引渡年月", u"引渡旬",
                                                 u"取引態様", u"取込", u"種別", u"礼金(万円)", u"敷金(万円)",
                                                 u"敷引_償却(万円)", u"保証金(万円)", u"特記事項", u"データ種類",
                                                 u"敷引_償却(率)"});
    switch (area) {
    case 0:
    case 1: return &east;
    case 2: return &kinki;
    case 3:
    case 4: return &friends;
    case 5: return &newReins;
    default: return nullptr;
    }
}

} // namespace

// Takes the values as they are at the time of the call, so a later change of the settings needs a
// new snapshot. The free captions are indexed from 0: フリー1 has its caption at index 0, フリー3 at
// index 2.
Captions Captions::fromSettings() {
    const ConfigSettingType& s = ConfigSetting;
    Captions c;
    c.trainNm = s.TrainNm;
    c.stationNm = s.StationNm;
    c.reinsArea = s.ReinsArea;
    c.walkMode = s.WalkMode;
    c.bCodeMode = s.BCodeMode;
    c.bukkenFree[0] = s.BukkenFree1Name;
    c.bukkenFree[1] = s.BukkenFree2Name;
    c.bukkenFree[2] = s.BukkenFree3Name;
    c.custFree[0] = s.Free1Name;
    c.custFree[1] = s.Free2Name;
    c.custFree[2] = s.Free3Name;
    return c;
}

// The order of the tests matters: the captions and the names tied to a property kind are settled
// before the refusal table is asked. With an unknown source kind there is no table, and just those
// specially handled names can pass.
QStringList reinsFields(const QStringList& keys, int kindIndex, const Captions& c) {
    QStringList out;
    const QSet<QString>* refused = reinsRefused(c.reinsArea);
    for (const QString& k : keys) {
        // Empty keys must go first: with an empty line or station caption they would match the
        // next tests and be taken for that field.
        if (k.isEmpty() || k == u"取込")
            continue;
        if (k == c.trainNm) {
            // Source kinds 0 and 1 name the line by its number field, the higher ones by the
            // office's caption. The station below follows the same split.
            out << (c.reinsArea > 1 ? c.trainNm : QStringLiteral("沿線番号"));
        } else if (k == c.stationNm) {
            out << (c.reinsArea > 1 ? c.stationNm : QStringLiteral("駅番号"));
        } else if (k == u"坪賃料") {
            if (kindIndex == 1)
                out << k;
        } else if (k == u"向き" || k == u"間取" || k == u"間取詳細" || k == u"総戸数") {
            if (kindIndex == 0)
                out << k;
        } else if (k == u"タイプ") {
            // Accepted for every source and property kind, ahead of the refusal table.
            out << k;
        } else if (refused != nullptr && !refused->contains(k)) {
            // For source kinds 3 and 4 the school districts are offered for property kind 0 alone;
            // the other sources with a table offer them for every kind.
            if ((c.reinsArea == 3 || c.reinsArea == 4) && (k == u"小学校区" || k == u"中学校区") && kindIndex != 0)
                continue;
            out << k;
        }
    }
    return out;
}

// Each column falls into the first group that names it, and a column in no group is offered under
// its own name. A new table column therefore appears in the list by itself unless it is added to
// one of the sets. Kind 2 gets the parkingOnly names and loses the notParking ones; for other
// kinds it is the reverse.
QStringList placementFields(const QStringList& columns, int kindIndex, const Captions& c) {
    static const QSet<QString> parkingOnly = setOf({u"車長", u"車幅", u"車高", u"重量", u"消費税"});
    static const QSet<QString> notParking =
        setOf({u"和暦築年月", u"西暦築年月", u"建物構造", u"間取", u"部屋数", u"間取詳細", u"間取予備", u"火災保険",
               u"火災保険料", u"駐車場料金", u"駐車場在否", u"保険期間"});
    static const QSet<QString> never = [] {
        QSet<QString> s = setOf(
            {u"物件番号", u"物件コード", u"沿線番号", u"駅番号", u"礼金単位", u"敷金単位", u"保証金単位", u"敷引_償却単位",
             u"元付業者No", u"客付業者No", u"取引態様", u"HP公開", u"登録日", u"レインズ番号", u"確認日", u"画像コード",
             u"動画", u"種目コード", u"特選コード", u"特色コード", u"客付単位", u"広告単位", u"メモ", u"沿線番号2",
             u"駅番号2", u"沿線番号3", u"駅番号3", u"物件情報更新", u"Webコメント", u"仲介手数料", u"仲介手数料単位",
             u"沿線表示番号", u"駅表示番号", u"沿線表示番号2", u"駅表示番号2", u"沿線表示番号3", u"駅表示番号3", u"間取1",
             u"間取2", u"画像公開", u"区分", u"携帯Webコメント", u"オーナーNo", u"担当者", u"契約タイプ", u"更新料金",
             u"更新料金単位", u"更新期間", u"契約更新期間", u"契約更新期間ヶ月", u"フリーレント", u"フリーレント単位",
             u"めやす賃料", u"めやす表示", u"成約日", u"編集日", u"評価点", u"オーナー携帯電話", u"自宅郵便番号",
             u"自宅住所", u"自宅Tel", u"自宅携帯電話", u"自宅Fax", u"自宅Email", u"家族構成", u"備考", u"確認予定日",
             u"フリー1", u"フリー2", u"フリー3", u"フリーテキスト", u"画像有無コード", u"画像公開方式", u"自社",
             u"YoutubeID", u"ポータル公開"});
        // Adds 写真1 to 写真20, so a column with a higher number would be offered.
        for (int i = 1; i <= 20; ++i)
            s.insert(QStringLiteral("写真") + QString::number(i));
        return s;
    }();
    QStringList out;
    for (const QString& n : columns) {
        if (n == u"沿線")
            out << c.trainNm;
        else if (n == u"駅名")
            out << c.stationNm;
        else if (isWalkField(n)) {
            // The walk and bus columns are offered in walk mode 0 alone.
            if (c.walkMode == 0)
                out << n;
        } else if (parkingOnly.contains(n)) {
            if (kindIndex == 2)
                out << n;
        } else if (notParking.contains(n)) {
            if (kindIndex != 2)
                out << n;
        } else if (!never.contains(n))
            out << n;
    }
    return out;
}

// Works like placementFields but without a property kind; appearMode matters for the three free
// fields alone.
QStringList csvFields(const QStringList& columns, int appearMode, const Captions& c) {
    static const QSet<QString> never = [] {
        QSet<QString> s = setOf({u"礼金単位", u"敷金単位", u"保証金単位", u"敷引_償却単位", u"間取1", u"間取2", u"動画",
                                 u"客付業者URL", u"元付業者URL", u"特色", u"メモ", u"携帯Webコメント", u"Webコメント",
                                 u"オーナーNo", u"オーナー名", u"オーナーEmail", u"オーナーTel", u"オーナーFax",
                                 u"オーナーURL", u"オーナー携帯電話", u"自宅郵便番号", u"自宅住所", u"自宅Tel",
                                 u"自宅携帯電話", u"自宅Fax", u"自宅Email", u"家族構成", u"備考", u"編集日",
                                 u"接客状況コード", u"確認予定日"});
        for (int i = 1; i <= 20; ++i)
            s.insert(QStringLiteral("写真") + QString::number(i));
        return s;
    }();
    QStringList out;
    for (const QString& n : columns) {
        if (n == u"物件コード") {
            if (c.bCodeMode == 1)
                out << n;
        } else if (n == u"沿線")
            out << c.trainNm;
        else if (n == u"駅名")
            out << c.stationNm;
        else if (isWalkField(n)) {
            if (c.walkMode == 0)
                out << n;
        } else if (n == u"フリー1" || n == u"フリー2" || n == u"フリー3") {
            // The last character gives the index: フリー2 ends in '2', and '2' - '1' = 1, the second
            // caption. In an appear mode other than property or customer the free fields are left
            // out.
            const int i = n.back().unicode() - u'1';
            if (appearMode == kProperty)
                out << c.bukkenFree[i];
            else if (appearMode == kCustomer)
                out << c.custFree[i];
        } else if (!never.contains(n))
            out << n;
    }
    return out;
}

// A name without a special caption comes back unchanged, so a stored list may hold names unknown
// here.
QString shownName(const QString& stored, int mode, int appearMode, const Captions& c) {
    if (mode == kReins) {
        // Both spellings are accepted because storedName turns the line caption into 沿線 but leaves
        // 沿線番号 as it is, so a saved REINS rule can hold either.
        if (stored == u"沿線" || stored == u"沿線番号")
            return c.reinsArea > 1 ? c.trainNm : QStringLiteral("沿線番号");
        if (stored == u"駅名" || stored == u"駅番号")
            return c.reinsArea > 1 ? c.stationNm : QStringLiteral("駅番号");
        if (stored == u"担当者")
            return QStringLiteral("業者担当者");
        return stored;
    }
    if (stored == u"沿線")
        return c.trainNm;
    if (stored == u"駅名")
        return c.stationNm;
    if (stored == u"フリー1" || stored == u"フリー2" || stored == u"フリー3") {
        const int i = stored.back().unicode() - u'1';
        if (appearMode == kProperty)
            return c.bukkenFree[i];
        if (appearMode == kCustomer)
            return c.custFree[i];
    }
    return stored;
}

// The reverse of shownName, working from the caption text alone. The tests run in a fixed order
// and the first match wins: a free caption equal to the line caption is stored as 沿線. Since the
// current captions are compared, a name shown under an earlier caption is no longer recognised and
// is stored as it stands.
QString storedName(const QString& shown, int appearMode, const Captions& c) {
    if (appearMode == kProperty) {
        if (shown == c.trainNm)
            return QStringLiteral("沿線");
        if (shown == c.stationNm)
            return QStringLiteral("駅名");
        if (shown == u"業者担当者")
            return QStringLiteral("担当者");
        for (int i = 0; i < 3; ++i)
            if (shown == c.bukkenFree[i])
                return QStringLiteral("フリー") + QString::number(i + 1);
    } else if (appearMode == kCustomer) {
        for (int i = 0; i < 3; ++i)
            if (shown == c.custFree[i])
                return QStringLiteral("フリー") + QString::number(i + 1);
    }
    return shown;
}

SavedList savedList(const QStringList& boxes, int appearMode, const Captions& c) {
    SavedList out;
    QStringList names;
    for (int i = 0; i < boxes.size(); ++i) {
        // Compares the shown texts with the boxes before this one, so the first of equal entries
        // stays in place. Boxes 賃料, 階, 賃料 give the text "賃料,階" and set dropped.
        if (boxes.mid(0, i).contains(boxes[i])) {
            out.dropped = true;
            continue;
        }
        // An empty box names no field, unless it shows a field whose caption the office
        // left empty (沿線 shown under an empty line caption is stored back as 沿線).
        const QString name = storedName(boxes[i], appearMode, c);
        // A name holding the list's separator would split into other names.
        if (!name.isEmpty() && !name.contains(u','))
            names << name;
    }
    out.text = names.join(u',');
    return out;
}

// Hands out a reference to a copy that lives until the program ends, so assigning to the result
// changes what later callers of that slot read. Clamping happens while the number is still signed:
// -1 becomes 0 and 9 becomes 6, where a direct cast of -1 would index far outside the array.
QString& csvRuleSlot(int slot) {
    static std::array<QString, 7> copies;
    return copies[size_t(std::clamp(slot, 0, 6))];
}

// Parts that are not one to nine ASCII digits are skipped, which keeps every number within 32
// bits. Going through a number removes leading zeros: "12, 007,abc,,1234567890" gives 12 and 7.
// Order and duplicates are kept.
QStringList recordNumbers(const QString& list) {
    static const QRegularExpression number(QStringLiteral("^[0-9]{1,9}$"));
    QStringList out;
    for (const QString& part : list.split(u','))
        if (number.match(part.trimmed()).hasMatch())
            out << QString::number(part.trimmed().toLongLong());
    return out;
}

// Zero and negative amounts give an empty text. The pattern holds two backslashes after C++
// unescaping; in VB's format notation the first makes the second a literal character in front of
// the grouped digits.
QString moneyText(double amount) {
    return amount > 0 ? VbFormat::yenShown(VbFormat::Format(amount, u"\\\\###,##0")) : QString();
}

// Text that is not a number converts to 0 and counts as not given; when both are 0 the result is
// empty. Examples: "3" and "10" give "3／10", "-1" and "5" give "B1／5", "3" and an empty text give
// "3／--".
QString floorText(const QString& floor, const QString& storeys) {
    const double f = floor.trimmed().toDouble();
    const double t = storeys.trimmed().toDouble();
    if (f == 0 && t == 0)
        return {};
    const QString floorPart = f > 0 ? floor.trimmed() : f == 0 ? QStringLiteral("--") : QStringLiteral("B") + VbFormat::Format(-f, u"0");
    const QString storeysPart = t > 0 ? storeys.trimmed() : QStringLiteral("--");
    return floorPart + QStringLiteral("／") + storeysPart;
}

// An empty incoming value never agrees, even with an empty stored one. Addresses must be equal
// character for character after trimming; for other keys, differences that toNarrow removes do not
// count.
bool agrees(const QString& key, const QString& incoming, const QString& stored) {
    if (incoming.isEmpty())
        return false;
    const QString a = incoming.trimmed();
    const QString b = stored.trimmed();
    if (key == u"住所")
        return a == b;
    return TextConvert::toNarrow(a) == TextConvert::toNarrow(b);
}

namespace {

// Incoming keys of a property whose stored field has another name: incoming, stored.
const std::array<std::array<const char16_t*, 2>, 2> kPropertyKeys = {
    {{u"業者名", u"元付業者名"}, {u"業者Tel", u"元付業者Tel"}}};

// The key paired with `key` on the other side (from = 0: incoming to stored, 1: back).
QString pairedKey(const QString& key, int appearMode, int from) {
    // The column `from` is searched and the other one, 1 - from, returned: 業者名 with from = 0 gives
    // 元付業者名, and from = 1 leads back. `from` must be 0 or 1, as it indexes the pair directly.
    // Other keys, and all keys outside property mode, are the same on both sides.
    if (appearMode == kProperty) {
        for (const auto& pair : kPropertyKeys) {
            if (key == pair[from])
                return QString::fromUtf16(pair[1 - from]);
        }
    }
    return key;
}

} // namespace

QString storedKey(const QString& incomingKey, int appearMode) { return pairedKey(incomingKey, appearMode, 0); }

QString incomingKey(const QString& storedKey, int appearMode) { return pairedKey(storedKey, appearMode, 1); }

} // namespace RepeatRules
