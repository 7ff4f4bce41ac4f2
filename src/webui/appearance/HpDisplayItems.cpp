/*
 * Supplies the choices of the appearance editor for three property kinds and translates between
 * stored field keys and the captions an office gives them. baseItems lists the field words that
 * the settings allow, and MakeFieldList turns them into the station, detail and sort lists.
 * KeyToShown and ShownToKey convert single names, while SplitStationItems and JoinStationItems
 * convert between saved comma texts and table columns. The settings are passed in with each call,
 * so a changed caption takes effect the next time a list is built.
 */
#include "webui/appearance/HpDisplayItems.h"

#include "core/config/ConfigSetting.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "web/listbodies/HtmlListBodies.h"

namespace HpDisplayItems {

namespace {

// The order of the words here becomes the order of the choices. The pieces are glued into one
// text, so each piece except the tail has to end with a comma; without it two field words would
// merge into one unknown item.
QStringList baseItems(int kind, const ConfigSettingType& c) {
    QString s = QStringLiteral("物件番号,");
    if (c.BCodeMode != 0)
        s += QStringLiteral("物件コード,");
    // Any WalkMode other than 0 removes the bus, walk and distance words of all three lines, so no
    // list built from them offers these.
    const bool walk = c.WalkMode == 0;
    s += QStringLiteral("沿線,駅名,") + (walk ? QStringLiteral("バス,徒歩,距離,") : QString());
    s += QStringLiteral("沿線2,駅名2,") + (walk ? QStringLiteral("バス2,徒歩2,距離2,") : QString());
    s += QStringLiteral("沿線3,駅名3,") + (walk ? QStringLiteral("バス3,徒歩3,距離3,") : QString());
    const QString evaluation = c.EvaluationFunction == 1 ? QStringLiteral("評価点,") : QString();
    const QString costs = QStringLiteral("諸費用名1,諸費用額1,諸費用名2,諸費用額2,諸費用名3,諸費用額3,諸費用名4,諸費用額4,");
    const QString tail = QStringLiteral("フリー1,フリー2,フリー3,フリーテキスト,YoutubeID");
    // Kinds 0 and 1 have their own lists; any other value gets the last one, which alone has the
    // vehicle sizes and the weight.
    if (kind == 0)
        s += QStringLiteral("バス停種別,タイプ,賃料,共益費_管理費,向き,面積㎡,間取,間取詳細,"
                            "物件名,号室,住所1,住所2,小学校区,中学校区,現況,引渡時期,引渡年月,"
                            "礼金,敷金,保証金,敷引_償却,入居費用,建物構造,和暦築年月,西暦築年月,"
                            "階,階建,火災保険,火災保険料,登録日,確認日,特色,契約期間,更新,更新料,"
                            "駐車場料金,駐車場在否,取引態様,仲介手数料,Webコメント,総戸数,区分,")
             + costs + QStringLiteral("契約タイプ,フリーレント,めやす賃料,更新料金,更新期間,契約更新期間,確認予定日,")
             + QStringLiteral("保証会社利用,保証会社名,保証会社利用料,") + evaluation + tail;
    else if (kind == 1)
        s += QStringLiteral("バス停種別,タイプ,賃料,坪賃料,共益費_管理費,坪管理費,面積㎡,物件名,"
                            "号室,住所1,住所2,現況,引渡時期,引渡年月,礼金,敷金,保証金,敷引_償却,"
                            "入居費用,建物構造,和暦築年月,西暦築年月,階,階建,階迄,火災保険,火災保険料,"
                            "登録日,確認日,特色,契約期間,更新,更新料,駐車場料金,駐車場在否,取引態様,"
                            "仲介手数料,Webコメント,区分,")
             + costs + QStringLiteral("契約タイプ,フリーレント,めやす賃料,更新料金,更新期間,契約更新期間,")
             + QStringLiteral("確認予定日,保証会社利用,保証会社名,保証会社利用料,") + evaluation + tail;
    else
        s += QStringLiteral("バス停種別,タイプ,賃料,坪賃料,共益費_管理費,坪管理費,面積㎡,"
                            "物件名,号室,住所1,住所2,小学校区,中学校区,現況,引渡時期,引渡年月,"
                            "礼金,敷金,保証金,敷引_償却,入居費用,建物構造,階,階建,階迄,"
                            "登録日,確認日,特色,契約期間,更新,更新料,取引態様,仲介手数料,"
                            "Webコメント,総戸数,区分,")
             + costs + QStringLiteral("確認予定日,保証会社利用,保証会社名,保証会社利用料,") + evaluation
             + QStringLiteral("車長,車幅,車高,重量,") + tail;
    return s.split(u',', Qt::SkipEmptyParts);
}

QString freeCaption(int n, const ConfigSettingType& c) {
    return n == 1 ? c.BukkenFree1Name : n == 2 ? c.BukkenFree2Name : c.BukkenFree3Name;
}

// An office caption left empty shows the field word itself, so that the item keeps a
// name that saves back to its key.
QString captionOr(const QString& caption, const QString& word) { return caption.isEmpty() ? word : caption; }

bool isWalkCaption(const QString& caption) {
    // The match is on the whole caption, so 徒歩2 counts but a longer text that merely contains 徒歩
    // does not.
    static const QStringList walk{QStringLiteral("徒歩"),  QStringLiteral("バス"),  QStringLiteral("距離"),
                                  QStringLiteral("バス2"), QStringLiteral("徒歩2"), QStringLiteral("距離2"),
                                  QStringLiteral("バス3"), QStringLiteral("徒歩3"), QStringLiteral("距離3")};
    return walk.contains(caption);
}

} // namespace

FieldLists MakeFieldList(int kind, const ConfigSettingType& settings) {
    // Empty captions are filled in on a copy, leaving the caller's settings as they were. Later
    // code can then use the captions without testing for empty ones.
    ConfigSettingType c = settings;
    c.TrainNm = captionOr(c.TrainNm, QStringLiteral("沿線"));
    c.StationNm = captionOr(c.StationNm, QStringLiteral("駅名"));
    c.BukkenFree1Name = captionOr(c.BukkenFree1Name, QStringLiteral("フリー1"));
    c.BukkenFree2Name = captionOr(c.BukkenFree2Name, QStringLiteral("フリー2"));
    c.BukkenFree3Name = captionOr(c.BukkenFree3Name, QStringLiteral("フリー3"));
    FieldLists f;
    // Each list starts with a blank entry, ahead of the real choices.
    f.station << QString();
    f.detail << QString();
    f.sort << QString();
    const bool parking = kind == 2;
    for (const QString& item : baseItems(kind, c)) {
        QStringList both;
        QStringList station, detail;
        // While shared stays true, the choices in both go to the station and the detail list
        // alike. A branch that sets it to false has to fill station and detail itself.
        bool shared = true;
        // The exact word is tested before the prefix, because only the first line also offers 交通.
        // With the caption 路線, 沿線 gives 交通 (if WalkMode is 0) and 路線, while 沿線2 gives 路線2.
        if (item == u"沿線") {
            if (c.WalkMode == 0)
                both << QStringLiteral("交通");
            both << c.TrainNm;
        } else if (item.startsWith(u"沿線")) {
            both << QString(item).replace(QStringLiteral("沿線"), c.TrainNm);
        } else if (item.startsWith(u"駅名")) {
            both << QString(item).replace(QStringLiteral("駅名"), c.StationNm);
        } else if (item == u"諸費用名1") {
            // The first cost also brings the choice for all costs together; 諸費用名3 gives just 諸費用3.
            both << QStringLiteral("諸費用(全て)") << QStringLiteral("諸費用1");
        } else if (item.startsWith(u"諸費用名")) {
            both << QStringLiteral("諸費用") + item.right(1);
        } else if (item.startsWith(u"諸費用額") || item == u"階建" || item == u"階迄" || item == u"火災保険料") {
        } else if (item == u"小学校区") {
            shared = false;
            station << QStringLiteral("小学校区") << QStringLiteral("小学校区(時間)");
            detail << QStringLiteral("学区") << QStringLiteral("学区(時間)") << QStringLiteral("小学校区");
        } else if (item == u"中学校区") {
            shared = false;
            station << QStringLiteral("中学校区") << QStringLiteral("中学校区(時間)");
            detail << QStringLiteral("中学校区");
        } else if (item == u"バス停種別") {
            both << QStringLiteral("バス停最寄施設");
        } else if (item == u"階") {
            both << QStringLiteral("階／階建");
        } else if (item == u"共益費_管理費") {
            // MakeDefaultItems makes the same choice of words by category id. The two must agree,
            // or a default item would carry a name that these lists do not offer.
            both << (kind == 0 ? QStringLiteral("共益費") : QStringLiteral("管理費"));
        } else if (item == u"敷引_償却") {
            both << (kind == 1 ? QStringLiteral("償却") : QStringLiteral("敷引"));
        } else if (item == u"面積㎡") {
            both << QStringLiteral("面積㎡") << QStringLiteral("面積(坪)") << QStringLiteral("面積㎡(坪)");
        } else if (item == u"保証会社利用") {
            shared = false;
            station << item;
            detail << QStringLiteral("保証会社詳細") << item;
        } else if (item == u"和暦築年月") {
            // One stored date gives several choices, with or without the building's age.
            both << QStringLiteral("築年数") << QStringLiteral("和暦築年月") << QStringLiteral("和暦築年月(築年数)");
        } else if (item == u"西暦築年月") {
            both << QStringLiteral("西暦築年月") << QStringLiteral("西暦築年月(築年数)");
        } else if (item == u"重量") {
            shared = false;
            station << item;
            detail << item << QStringLiteral("車両制限");
        } else if (item == u"建物構造") {
            // This and the next two renamings apply to kind 2 only and are repeated in
            // MakeDefaultItems for id 4.
            both << (parking ? QStringLiteral("構造") : item);
        } else if (item == u"総戸数") {
            both << (parking ? QStringLiteral("総区画数") : item);
        } else if (item == u"号室") {
            both << (parking ? QStringLiteral("区画番号") : item);
        } else if (item.startsWith(u"フリー") && item.size() == 4 && item.back().isDigit()) {
            // The length of 4 and the final digit pick out フリー1 to フリー3; フリーレント and フリーテキスト share
            // the prefix but keep their own names.
            both << freeCaption(item.back().digitValue(), c);
        } else if (item == u"YoutubeID") {
            shared = false;
            detail << QStringLiteral("YoutubeURL");
        } else {
            both << item;
        }
        if (shared) {
            station = both;
            detail = both;
        }
        // Both may be empty here: 階建, 階迄, 火災保険料 and the cost amounts add no display choice, yet
        // still go on to the sort list below.
        f.station << station;
        f.detail << detail;

        // These two texts are display choices only and are left out of the sort list.
        if (item == u"特色" || item == u"フリーテキスト")
            continue;
        // Sorting uses the raw field word except for office captions, so 共益費_管理費 stays whole here
        // although the display lists shorten it.
        QString sort = item;
        if (item.startsWith(u"沿線"))
            sort.replace(QStringLiteral("沿線"), c.TrainNm);
        else if (item.startsWith(u"駅名"))
            sort.replace(QStringLiteral("駅名"), c.StationNm);
        else if (item.startsWith(u"フリー") && item.size() == 4 && item.back().isDigit())
            sort = freeCaption(item.back().digitValue(), c);
        f.sort << sort;
        // The comparison is exact, so the two number fields are added once, after the first
        // station and not after 駅名2 or 駅名3.
        if (item == u"駅名")
            f.sort << QStringLiteral("沿線表示番号") << QStringLiteral("駅表示番号");
        else if (item == u"間取詳細")
            f.sort << QStringLiteral("間取番号");
    }
    // These choices have no word in baseItems, so they are added by hand at the end; the sort list
    // gets none of them.
    f.station << QStringLiteral("間取画像") << QStringLiteral("写真画像") << QStringLiteral("賃料履歴");
    f.detail << QStringLiteral("賃料履歴");
    return f;
}

QList<CategoryEntry> ReadTokusenList(int kind, const ConfigSettingType& c, ldb::Database& db) {
    QList<CategoryEntry> entries;
    // The fixed categories come first, with ids 0 and 1 for kind 0, 2 and 3 for kind 1, and 4 for
    // kind 2. Their last member is false, while rows read from the table have true and carry their
    // own 特選No as id.
    if (kind == 2) {
        entries.append({QStringLiteral("駐車場"), 4, false});
    } else {
        // Kind is used as an index here, so only 0 and 1 may reach this branch.
        const auto& names = c.Syubetu[std::size_t(kind)].SyumokuName;
        entries.append({names[0], kind * 2, false});
        entries.append({names[1], kind * 2 + 1, false});
    }
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 特選マスタ WHERE 切替フラグ=") + QString::number(kind)
                                             + QStringLiteral(" ORDER BY 特選No ASC"),
                                         ldb::RecordsetKind::Snapshot);
    for (; !rs.eof(); rs.moveNext())
        entries.append({rs[u"特選名称"].text(), int(rs[u"特選No"].toLong()), true});
    rs.close();
    return entries;
}

// Gives the id of the first fixed category that ReadTokusenList lists for the kind; the two
// numberings must stay the same.
int FeaturedDefaultId(int kind) { return kind == 0 ? 0 : kind == 1 ? 2 : 4; }

// Takes the built-in names as they are and rewrites the field words in the item texts to the
// captions that MakeFieldList offers for the same kind.
DefaultItems MakeDefaultItems() {
    std::array<QString, 6> listNames, listItems, detailNames, detailItems;
    mHpHelper::GetDefaultItems(listNames, listItems, detailNames, detailItems);
    DefaultItems d;
    // GetDefaultItems fills arrays of six, but only the entries for the fixed ids 0 to 4 are taken
    // over.
    for (std::size_t id = 0; id < 5; ++id) {
        d.listNames[id] = listNames[id];
        d.detailNames[id] = detailNames[id];
        // The pointer pairs let the list and the detail items go through the same replacements.
        for (auto [from, to] : {std::pair{&listItems[id], &d.listItems[id]}, std::pair{&detailItems[id], &d.detailItems[id]}}) {
            QString s = *from;
            // Ids 0 and 1 belong to kind 0, ids 2 and 3 to kind 1, and id 4 to kind 2. So 敷引_償却
            // becomes 敷引, 償却 and 敷引 in turn.
            if (id <= 1) {
                s.replace(QStringLiteral("共益費_管理費"), QStringLiteral("共益費")).replace(QStringLiteral("敷引_償却"), QStringLiteral("敷引"));
            } else if (id <= 3) {
                s.replace(QStringLiteral("共益費_管理費"), QStringLiteral("管理費")).replace(QStringLiteral("敷引_償却"), QStringLiteral("償却"));
            } else {
                s.replace(QStringLiteral("共益費_管理費"), QStringLiteral("管理費"))
                    .replace(QStringLiteral("敷引_償却"), QStringLiteral("敷引"))
                    .replace(QStringLiteral("総戸数"), QStringLiteral("総区画数"))
                    .replace(QStringLiteral("号室"), QStringLiteral("区画番号"))
                    .replace(QStringLiteral("建物構造"), QStringLiteral("構造"));
            }
            *to = s;
        }
    }
    return d;
}

// With the station caption 最寄駅, the key 駅名2 is shown as 最寄駅2. A key without an office caption
// comes back unchanged, and so does one whose caption is empty.
QString KeyToShown(const QString& key, const ConfigSettingType& c) {
    if (key == u"沿線" || key == u"沿線2" || key == u"沿線3")
        return QString(key).replace(QStringLiteral("沿線"), captionOr(c.TrainNm, QStringLiteral("沿線")));
    if (key == u"駅名" || key == u"駅名2" || key == u"駅名3")
        return QString(key).replace(QStringLiteral("駅名"), captionOr(c.StationNm, QStringLiteral("駅名")));
    for (int n = 1; n <= 3; ++n)
        if (key == QStringLiteral("フリー") + QString::number(n))
            return captionOr(n == 1 ? c.BukkenFree1Name : n == 2 ? c.BukkenFree2Name : c.BukkenFree3Name, key);
    return key;
}

// Reverses KeyToShown with the same fallback for empty captions, so a name shown under the
// fallback still finds its key. The tests run from line to station to free fields and the first
// match wins: if two captions are equal, the earlier field's key is returned. A text that matches
// none is taken as its own key.
QString ShownToKey(const QString& shown, const ConfigSettingType& c) {
    if (shown.isEmpty())
        return shown;
    const QString line = captionOr(c.TrainNm, QStringLiteral("沿線"));
    const QString station = captionOr(c.StationNm, QStringLiteral("駅名"));
    for (const QString& suffix : {QString(), QStringLiteral("2"), QStringLiteral("3")})
        if (shown == line + suffix)
            return QStringLiteral("沿線") + suffix;
    for (const QString& suffix : {QString(), QStringLiteral("2"), QStringLiteral("3")})
        if (shown == station + suffix)
            return QStringLiteral("駅名") + suffix;
    for (int n = 1; n <= 3; ++n) {
        const QString key = QStringLiteral("フリー") + QString::number(n);
        if (shown == captionOr(n == 1 ? c.BukkenFree1Name : n == 2 ? c.BukkenFree2Name : c.BukkenFree3Name, key))
            return key;
    }
    return shown;
}

QString CaptionOf(const QString& choice) {
    if (choice == u"諸費用(全て)")
        return QStringLiteral("諸費用");
    // Slash and comma separate the parts of the saved texts that SplitStationItems reads, so a
    // caption gets their full-width forms: A/B becomes A／B and stays one part.
    return QString(choice).replace(u'/', u'／').replace(u',', u'，');
}

// Pairs captions and keys by position. Keys "賃料/礼金,,間取" with captions "家賃/礼金,,間取り" give two
// columns: 賃料 over 礼金, and 間取 alone.
QList<StationColumn> SplitStationItems(const QString& captions, const QString& keys, bool walkHidden) {
    const QStringList names = captions.split(u',');
    const QStringList items = keys.split(u',');
    QList<StationColumn> columns;
    // The limit of ten counts columns actually kept; blank or hidden entries do not use it up.
    for (qsizetype i = 0; i < items.size() && columns.size() < 10; ++i) {
        const QString key = items[i];
        const QString caption = i < names.size() ? names[i] : QString();
        // An empty key is dropped together with the caption at its position, so the later pairs
        // stay aligned.
        if (key.isEmpty())
            continue;
        StationColumn col;
        // Only the first slash divides the key. A caption without a slash belongs to the upper
        // half, and the lower half then falls back to its key below.
        if (const qsizetype slash = key.indexOf(u'/'); slash >= 0) {
            col.upperKey = key.left(slash);
            col.lowerKey = key.mid(slash + 1);
            const qsizetype cs = caption.indexOf(u'/');
            col.upperCaption = cs >= 0 ? caption.left(cs) : caption;
            col.lowerCaption = cs >= 0 ? caption.mid(cs + 1) : QString();
        } else {
            col.upperKey = key;
            col.upperCaption = caption;
        }
        // A missing caption is replaced by the key before the walk test, which looks at captions;
        // this way an uncaptioned 徒歩 is recognised too.
        if (col.upperCaption.isEmpty())
            col.upperCaption = col.upperKey;
        if (col.lowerCaption.isEmpty())
            col.lowerCaption = col.lowerKey;
        // Each half is hidden by itself: 賃料/徒歩 keeps 賃料, while 徒歩/バス loses both halves and the
        // column goes. An item shown under a different caption is not caught, because the key is
        // not tested.
        if (walkHidden) {
            if (isWalkCaption(col.lowerCaption))
                col.lowerKey = col.lowerCaption = QString();
            if (isWalkCaption(col.upperCaption))
                col.upperKey = col.upperCaption = QString();
            if (col.upperKey.isEmpty() && col.lowerKey.isEmpty())
                continue;
        }
        columns.append(col);
    }
    return columns;
}

// Builds the two comma texts, captions first and keys second, in the order SplitStationItems takes
// them. A key and its caption are added together, so the positions in both texts match.
std::pair<QString, QString> JoinStationItems(const QList<StationColumn>& columns) {
    QStringList captions, keys;
    for (const StationColumn& col : columns) {
        if (!col.upperKey.isEmpty() && !col.lowerKey.isEmpty()) {
            keys << col.upperKey + u'/' + col.lowerKey;
            captions << col.upperCaption + u'/' + col.lowerCaption;
        } else if (!col.upperKey.isEmpty()) {
            keys << col.upperKey;
            captions << col.upperCaption;
        } else if (!col.lowerKey.isEmpty()) {
            // A lower half alone is written without a slash, so it comes back as the upper half
            // when the text is split again.
            keys << col.lowerKey;
            captions << col.lowerCaption;
        } else {
            // The first column with neither key ends the list; filled columns after it are not
            // written.
            break;
        }
    }
    return {captions.join(u','), keys.join(u',')};
}

} // namespace HpDisplayItems
