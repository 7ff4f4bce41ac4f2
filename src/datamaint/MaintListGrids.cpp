#include "datamaint/MaintListGrids.h"

#include <QDate>

#include "core/config/ConfigSetting.h"
#include "platform/vb/VbConvert.h"

namespace MaintListGrids {
namespace {

const QString kSelect = QStringLiteral("選択");

Column text(const char* key, int width, int align = -1, Rule rule = Rule::Text) {
    const QString k = QString::fromUtf8(key);
    return {k, k, k, width, align, rule};
}

Column amount(const char* key, int width) { return text(key, width, -1, Rule::Amount); }

Column marks() {
    Column c{kSelect, kSelect, QString(), 600, 4, Rule::Empty};
    c.centreHeader = c.centreCells = true;
    return c;
}

// Cells right in the key colour; the property list's also centre their header.
Column identifier(const char* key, int width, int align = -1, bool centreHeader = false) {
    Column c = text(key, width, align);
    c.rightCells = true;
    c.centreHeader = centreHeader;
    c.keyColour = true;
    return c;
}

std::vector<Column> properties(int kind) {
    std::vector<Column> c{marks()};
    Column bunrui = text("物件分類", 900, 4, Rule::Class);
    bunrui.centreCells = true;
    c.push_back(bunrui);
    c.push_back(text("HP公開", 825, -1, Rule::WebFlag));
    c.push_back(text("確認日", 900));
    Column option = text("物件公開", 1050, -1, Rule::PublishOption);
    option.field = QStringLiteral("公開オプション");
    c.push_back(option);
    Column picture = text("画像公開", 900, -1, Rule::Empty);
    picture.field.clear();
    c.push_back(picture);
    c.push_back(identifier("物件番号", 900, -1, true));
    c.push_back(identifier("物件コード", 900, 7, true));
    Column entered = text("登録日", 1050, 4, Rule::Date);
    entered.centreHeader = entered.centreCells = true;
    c.push_back(entered);
    const QString line = ConfigSetting.TrainNm.isEmpty() ? QStringLiteral("沿線") : ConfigSetting.TrainNm;
    const QString station = ConfigSetting.StationNm.isEmpty() ? QStringLiteral("駅名") : ConfigSetting.StationNm;
    c.push_back({line, line, QStringLiteral("沿線"), 1200});
    c.push_back({station, station, QStringLiteral("駅名"), 1200});
    c.push_back(amount("バス", 525));
    c.push_back(text("徒歩", 525));
    c.push_back(text("タイプ", 675));
    c.push_back(amount("賃料", 900));
    c.push_back(amount("共益費_管理費", 750));
    c.push_back(text("向き", 600));
    c.push_back(amount("面積㎡", 750));
    c.push_back(text("部屋数", 750, -1, Rule::Count));
    c.push_back(text("間取", 750));
    c.push_back(text("物件名", 2100, 1));
    c.push_back(text("号室", 600));
    c.push_back(text("住所1", 3000, 1));
    for (const char* k : {"礼金", "敷金"}) {
        c.push_back(amount(k, 600));
        c.push_back(text((QByteArray(k) + "単位").constData(), 900));
    }
    c.push_back(amount("保証金", 750));
    c.push_back(text("保証金単位", 1125));
    c.push_back(amount("敷引_償却", 600));
    c.push_back(text("敷引_償却単位", 900));
    c.push_back(text("建物構造", 2025));
    c.push_back(text("和暦築年月", 1125));
    c.push_back(text("階建", 600));
    c.push_back(text("階", 375));
    c.push_back(text("取引態様", 900));
    c.push_back(text("火災保険", 900));
    c.push_back(amount("火災保険料", 1125));
    c.push_back(text("保険期間", 900));
    c.push_back(text("レインズ番号", 1200));
    c.push_back(text("元付業者名", 2250));
    c.push_back(text("元付業者Tel", 1500));
    c.push_back(text("特色", 4500, 1));
    c.push_back(amount("更新料", 750));
    c.push_back(amount("仲介手数料", 750));
    c.push_back(text("仲介手数料単位", 1125));
    c.push_back(amount("駐車場料金", 1125));
    c.push_back(text("駐車場在否", 1125));
    c.push_back(amount("客付", 600));
    c.push_back(text("客付単位", 900));
    c.push_back(amount("広告料", 750));
    c.push_back(text("広告単位", 900));
    c.push_back(text("メモ", 4500, 1));
    c.push_back(text("バス停種別", 1125));
    c.push_back(text("バス停名", 1125));
    c.push_back(text("バス停手段", 1125));
    c.push_back(amount("バス停時間", 1125));
    for (const char* k : {"区分", "小学校区", "中学校区", "物件担当者"})
        c.push_back(text(k, 1125));
    Column planned = text("確認予定日", 1125, -1, Rule::Date);
    planned.centreHeader = planned.centreCells = true;
    c.push_back(planned);
    c.push_back(text("客付業者名", 2250));
    c.push_back(text("客付業者Tel", 1500));
    for (Column& col : c)
        col.caption = KindCaption(col.key, kind).isEmpty() ? col.caption : KindCaption(col.key, kind);
    return c;
}

std::vector<Column> customers() {
    std::vector<Column> c{marks()};
    Column kind = text("顧客種別", 900, 4, Rule::CustKind);
    kind.centreHeader = kind.centreCells = true;
    c.push_back(kind);
    c.push_back(identifier("顧客番号", 900));
    c.push_back(identifier("顧客コード", 1050));
    Column entered = text("登録日", 1050, 4);
    entered.centreHeader = entered.centreCells = true;
    c.push_back(entered);
    c.push_back(text("氏名", 1200, 1));
    c.push_back(text("氏名フリガナ", 1200, 1));
    c.push_back(text("ランク", 600));
    c.push_back(text("Email", 1500, 1));
    for (const char* k : {"TEL", "FAX", "携帯電話"})
        c.push_back(text(k, 1350));
    c.push_back(text("携帯Email", 1500, 1));
    c.push_back(text("住所", 3000, 1));
    c.push_back(text("メモ", 4500, 1));
    return c;
}

std::vector<Column> agents() {
    Column mark = marks();
    mark.align = -1;
    std::vector<Column> c{mark};
    Column roles = text("業者種別", 900, 4, Rule::AgentRoles);
    roles.centreCells = true;
    c.push_back(roles);
    c.push_back(identifier("業者No", 900));
    c.push_back(text("業者名", 1200, 1));
    c.push_back(text("業者名フリガナ", 1500, 1));
    c.push_back(text("ランク", 600));
    for (const char* k : {"業者Tel", "携帯電話", "業者Fax"})
        c.push_back(text(k, 1350));
    c.push_back(text("業者Email", 1500, 1));
    c.push_back(text("住所", 3000, 1));
    return c;
}

int wholeNumber(const QString& value) { return VbConvert::CLng(QVariant(value)); }

} // namespace

std::vector<Column> Columns(int list, int kind) {
    return list == 1 ? properties(kind) : list == 2 ? customers() : agents();
}

QString KindCaption(const QString& key, int kind) {
    struct Row {
        const char* key;
        const char* captions[4];  // 居住用, 事業用, 駐車場, none
    };
    static const Row rows[] = {
        {"共益費_管理費", {"共益費", "管理費", "管理費", "共益費_管理費"}},
        {"敷引_償却", {"敷引", "償却", "敷引", "敷引_償却"}},
        {"敷引_償却単位", {"敷引単位", "償却単位", "敷引単位", "敷引_償却単位"}},
        {"建物構造", {"建物構造", "建物構造", "構造", "建物構造"}},
        {"号室", {"号室", "号室", "区画番号", "号室"}},
    };
    const int k = kind >= 0 && kind <= 2 ? kind : 3;
    for (const Row& r : rows)
        if (key == QString::fromUtf8(r.key))
            return QString::fromUtf8(r.captions[k]);
    return {};
}

QString CellText(Rule rule, const QString& value) {
    switch (rule) {
    case Rule::Text:
        return value;
    case Rule::Amount:
        return VbConvert::Val(value) > 0 ? value : QString();
    case Rule::Count:
        return QString::number(VbConvert::Val(value), 'g', 15);
    case Rule::Date: {
        if (value.isEmpty())
            return {};
        const QDate d = QDate::fromString(value.left(10), QStringLiteral("yyyy/MM/dd"));
        return d.isValid() ? d.toString(QStringLiteral("yy/MM/dd")) : value;
    }
    case Rule::Class:
        return GetBunruiName(wholeNumber(value));
    case Rule::PublishOption:
        return GetKokaiOptionName(VbConvert::CLng(VbConvert::roundHalfEven(VbConvert::Val(value))));
    case Rule::WebFlag:
        return GetHPKokaiName(!(value.isEmpty() || value == u"0" || value.compare(u"False", Qt::CaseInsensitive) == 0));
    case Rule::CustKind:
        return GetCustSyubetuName(wholeNumber(value));
    case Rule::AgentRoles:
        return GetGyosyaSyubetuName(wholeNumber(value));
    case Rule::Empty:
        break;
    }
    return {};
}

QString GetBunruiName(int bunrui) {
    static const char* names[] = {"通常", "商談中", "成約済", "部屋止"};
    return bunrui >= 0 && bunrui <= 3 ? QString::fromUtf8(names[bunrui]) : QStringLiteral("その他");
}

QString GetKokaiOptionName(int option) {
    static const char* names[] = {"一般公開", "メール公開", "会員公開", "ラフ公開"};
    return option >= 0 && option <= 3 ? QString::fromUtf8(names[option]) : QString();
}

QString GetHPKokaiName(bool published) { return published ? QStringLiteral("公開") : QStringLiteral("未公開"); }

QString GetGyosyaSyubetuName(int roles) {
    static const char* names[] = {"", "元", "客", "元･客", "オ", "元･オ", "客･オ", "元･客･オ"};
    return roles >= 1 && roles <= 7 ? QString::fromUtf8(names[roles]) : QString();
}

QString GetCustSyubetuName(int kind) {
    static const char* names[] = {"通常", "成約済", "客止め", "商談中"};
    return kind >= 0 && kind <= 3 ? QString::fromUtf8(names[kind]) : QStringLiteral("その他");
}

QString GetBukkenSelectParts(const QString& sortParts) {
    QString parts = QStringLiteral(
        "物件番号,物件コード,物件分類,HP公開,ポータル公開,確認日,公開オプション,登録日,"
        "沿線,駅名,バス,徒歩,タイプ,賃料,共益費_管理費,向き,面積㎡,部屋数,"
        "間取,物件名,号室,住所1,礼金,礼金単位,敷金,敷金単位,保証金,保証金単位,"
        "敷引_償却,敷引_償却単位,建物構造,和暦築年月,階建,階,取引態様,火災保険,火災保険料,保険期間,"
        "レインズ番号,元付業者名,元付業者Tel,特色,更新料,仲介手数料,仲介手数料単位,駐車場料金,"
        "駐車場在否,客付,客付単位,広告料,広告単位,メモ,バス停種別,バス停名,"
        "バス停手段,バス停時間,区分,小学校区,中学校区,確認予定日,物件担当者,客付業者名,客付業者Tel");
    for (const QString& item : sortParts.split(u','))
        if (!item.isEmpty() && !parts.contains(item))
            parts += u',' + item;
    return parts;
}

int GetConvStationNo(int linePosition, int stationPosition) {
    const QList<EnsenItem>& lines = ConfigSetting.Ensen;
    if (linePosition < 0 || linePosition >= lines.size())
        return -1;
    const QList<EkiItem>& stations = lines[linePosition].Stations;
    if (stationPosition < 0 || stationPosition >= stations.size())
        return -1;
    return stations[stationPosition].No;
}

} // namespace MaintListGrids
