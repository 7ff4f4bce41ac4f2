#include "exchange/templates/PlacementTemplates.h"

#include <QFile>

#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbError.h"

namespace PlacementTemplates {

namespace {

const QString kFolder = QStringLiteral("Temp\\TempPlace\\");

const Part* partOf(const QString& nodeKey) {
    for (const Part& p : parts())
        if (p.key == nodeKey)
            return &p;
    return nullptr;
}

QString key(const char16_t* name) { return QStringLiteral("[[ %") + QString::fromUtf16(name) + QStringLiteral("% ]]"); }

} // namespace

const QString& rootKey() {
    static const QString k = QStringLiteral("HTML");
    return k;
}

const QString& templateKey() {
    static const QString k = QStringLiteral("HTML客付向けページ");
    return k;
}

const QList<Part>& parts() {
    static const QList<Part> list = {
        {QStringLiteral("フレーム"), templateKey() + QStringLiteral("フレーム"), QStringLiteral("placement_f.txt"), QStringLiteral("Z|")},
        {QStringLiteral("表示項目"), templateKey() + QStringLiteral("表示項目"), QStringLiteral("placement_i.txt"), QStringLiteral("1|")},
        {QStringLiteral("項目データ"), templateKey() + QStringLiteral("項目データ"), QStringLiteral("placement_v.txt"), QStringLiteral("2|")},
    };
    return list;
}

QString templatePath(const QString& nodeKey) {
    const Part* p = partOf(nodeKey);
    return AppFolder() + kFolder + (p != nullptr ? p->file : QString());
}

QString keyFilter(const QString& nodeKey) {
    const Part* p = partOf(nodeKey);
    return p != nullptr ? p->code : QString();
}

QString joinLines(const QString& text) {
    QString out;
    qsizetype start = 0;
    const auto add = [&](qsizetype end) {
        if (!out.isEmpty())
            out += QStringLiteral("\r\n");
        out += text.mid(start, end - start);
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != u'\r')
            continue;
        add(i);
        if (i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        add(text.size());
    return out;
}

QString readTemplateFile(const QString& path) {
    QFile file(AppEnv::nativePath(path));
    if (!file.open(QIODevice::ReadOnly))
        throw VbError(53, VbError::describe(53), QStringLiteral("PlacementTemplates.ReadTemplateFile"));
    return joinLines(TextCodec::fromCp932(file.readAll()));
}

const QList<KeyEntry>& keyList() {
    static const QList<KeyEntry> list = [] {
        QList<KeyEntry> out;
        const QString frame = QStringLiteral("Z|-|-|"), items = QStringLiteral("-|1|-|"), value = QStringLiteral("-|-|2|");
        for (const char16_t* name : {u"更新日時", u"会社名", u"ITEMS", u"VALUE"})
            out << KeyEntry{frame, key(name)};
        for (const char16_t* name : {u"沿線名ヘッダ", u"駅名ヘッダ", u"物件番号ヘッダ"})
            out << KeyEntry{items, key(name)};
        for (const char16_t* name :
             {u"BG_COLOR", u"自メールアドレス", u"図面PDF", u"住所1+2", u"最寄施設", u"引渡時期年月", u"間取内容", u"変更前賃料",
              u"徒歩距離ヘッダ", u"徒歩距離ヘッダ2", u"徒歩距離ヘッダ3", u"徒歩距離", u"徒歩距離2", u"徒歩距離3", u"種目", u"物件分類",
              u"階/階迄/階建", u"物件番号", u"物件コード", u"沿線", u"駅名", u"バス", u"徒歩", u"距離", u"タイプ", u"賃料", u"坪賃料",
              u"共益費_管理費", u"坪管理費", u"向き", u"面積㎡", u"面積(坪)", u"物件名", u"物件名フリガナ", u"号室", u"部屋数", u"間取",
              u"間取詳細", u"郵便番号", u"住所1", u"住所2", u"現況", u"引渡時期", u"引渡年月", u"礼金", u"敷金", u"保証金", u"敷引_償却",
              u"入居費用", u"建物構造", u"和暦築年月", u"階建", u"階", u"階迄", u"取引態様", u"火災保険", u"火災保険料", u"保険期間",
              u"HP公開", u"登録日", u"確認日", u"特色", u"駐車場料金", u"駐車場在否", u"客付", u"広告料", u"バス停種別", u"バス停名",
              u"バス停手段", u"バス停時間", u"沿線2", u"駅名2", u"バス2", u"徒歩2", u"距離2", u"沿線3", u"駅名3", u"バス3", u"徒歩3",
              u"距離3", u"西暦築年月", u"Webコメント", u"携帯Webコメント", u"総戸数", u"広告可", u"公開オプション", u"区分", u"契約期間",
              u"更新", u"更新料", u"小学校区", u"中学校区", u"車両制限", u"諸費用名1", u"諸費用名2", u"諸費用名3", u"諸費用名4",
              u"諸費用額1", u"諸費用額2", u"諸費用額3", u"諸費用額4"})
            out << KeyEntry{value, key(name)};
        return out;
    }();
    return list;
}

QList<QString> keysFor(const QString& filter) {
    QList<QString> out;
    for (const KeyEntry& e : keyList())
        if (e.groups.contains(filter))
            out << e.text;
    return out;
}

QString previewText(const QString& nodeKey, const QString& editorText) {
    const Part* edited = partOf(nodeKey);
    if (edited == nullptr)
        return QString();
    const auto text = [&](int index) {
        const Part& p = parts().at(index);
        return &p == edited ? editorText : readTemplateFile(templatePath(p.key));
    };
    QString page = text(0);
    page.replace(key(u"ITEMS"), text(1), Qt::CaseSensitive);
    page.replace(key(u"VALUE"), text(2), Qt::CaseSensitive);
    return page;
}

} // namespace PlacementTemplates
