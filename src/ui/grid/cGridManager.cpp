#include "ui/grid/cGridManager.h"

#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"

#include <QSet>

namespace {

const char16_t* const kInnerColumns =
    u"物件分類,物件番号,物件コード,種別,沿線番号,沿線,駅番号,駅名,バス,徒歩,タイプ,賃料,坪賃料,共益費_管理費,坪管理費,"
    u"向き,面積㎡,間取番号,部屋数,間取,間取詳細,物件名,物件名フリガナ,号室,郵便番号,住所1,住所2,現況,引渡時期,引渡年月,"
    u"礼金,礼金単位,敷金,敷金単位,保証金,保証金単位,敷引_償却,敷引_償却単位,入居費用,建物構造,和暦築年月,階建,階,階迄,"
    u"元付業者No,客付業者No,取引態様,火災保険,火災保険料,保険期間,HP公開,登録日,レインズ番号,確認日,特色,種目コード,"
    u"特選コード,特色コード,駐車場料金,駐車場在否,客付,客付単位,広告料,広告単位,メモ,バス停種別,バス停名,バス停手段,"
    u"バス停時間,沿線番号2,沿線2,駅番号2,駅名2,バス2,徒歩2,沿線番号3,沿線3,駅番号3,駅名3,バス3,徒歩3,西暦築年月,"
    u"物件情報更新,Webコメント,仲介手数料,仲介手数料単位,沿線表示番号,駅表示番号,沿線表示番号2,駅表示番号2,沿線表示番号3,"
    u"駅表示番号3,総戸数,広告可,公開オプション,区分,契約期間,更新,更新料,距離,距離2,距離3,携帯Webコメント,小学校区,"
    u"中学校区,オーナーNo,自社,契約タイプ,更新料金,更新料金単位,更新期間,契約更新期間,契約更新期間ヶ月,フリーレント,"
    u"めやす賃料,編集日,評価点,物件担当者,成約日,調整費用,調整費用単位,めやす表示,フリーレント単位,保証会社利用,"
    u"保証会社名,保証会社利用料,確認予定日,最寄施設距離,小学校距離,中学校距離,車長,車幅,車高,重量,消費税,間取予備,"
    u"担当者,画像有無コード,画像公開方式,YoutubeID,ポータル公開,フリー1,フリー2,フリー3,フリーテキスト,諸費用名1,"
    u"諸費用額1,諸費用名2,諸費用額2,諸費用名3,諸費用額3,諸費用名4,諸費用額4,元付業者名,元付業者Tel,元付業者Fax,"
    u"元付業者Email,元付業者URL,元付業者携帯電話,客付業者名,客付業者Tel,客付業者Fax,客付業者Email,客付業者URL,"
    u"客付業者携帯電話,オーナー名,オーナーTel,オーナーFax,オーナーEmail,オーナーURL,オーナー携帯電話";

QSet<QString> setOf(const char16_t* names) {
    const QStringList list = QString::fromUtf16(names).split(u',');
    return QSet<QString>(list.begin(), list.end());
}

// Rows of the default-code table; W is 1 unless WalkMode is 1.
enum class Row { Shown, Hidden, Syubetu, Walk, Tsubo, Madori, MadoriNo, NotParking, Never, OneClass, OneClassWalk,
                 NotBusiness, MobileComment, ParkingOnly, Other };

Row rowOf(const QString& f) {
    static const QSet<QString> hidden = setOf(
        u"物件コード,沿線番号,駅番号,沿線番号2,駅番号2,沿線番号3,駅番号3,沿線表示番号,駅表示番号,沿線表示番号2,駅表示番号2,"
        u"沿線表示番号3,駅表示番号3,元付業者URL,客付業者URL,オーナーURL");
    static const QSet<QString> walk = setOf(u"バス,徒歩,距離");
    static const QSet<QString> tsubo = setOf(u"坪賃料,坪管理費,階迄");
    static const QSet<QString> madori = setOf(u"向き,部屋数,間取,間取詳細,間取予備");
    static const QSet<QString> notParking = setOf(
        u"和暦築年月,火災保険,火災保険料,保険期間,駐車場料金,駐車場在否,西暦築年月,契約タイプ,更新料金,更新料金単位,更新期間,"
        u"契約更新期間,契約更新期間ヶ月,フリーレント,めやす賃料,めやす表示,フリーレント単位");
    static const QSet<QString> never = setOf(
        u"元付業者No,客付業者No,種目コード,特選コード,特色コード,物件情報更新,オーナーNo,画像有無コード,画像公開方式");
    static const QSet<QString> oneClass = setOf(
        u"沿線2,駅名2,沿線3,駅名3,自社,編集日,評価点,物件担当者,YoutubeID,ポータル公開,諸費用名3,諸費用額3,諸費用名4,諸費用額4,"
        u"元付業者Fax,元付業者Email,元付業者携帯電話,客付業者Fax,客付業者Email,客付業者携帯電話,オーナーFax,オーナーEmail,"
        u"オーナー携帯電話");
    static const QSet<QString> oneClassWalk = setOf(u"バス2,徒歩2,バス3,徒歩3,距離2,距離3");
    static const QSet<QString> notBusiness = setOf(u"総戸数,小学校区,中学校区,小学校距離,中学校距離");
    static const QSet<QString> parkingOnly = setOf(u"車長,車幅,車高,重量,消費税");
    static const QSet<QString> inner = setOf(kInnerColumns);
    if (!inner.contains(f)) return Row::Other;
    if (hidden.contains(f)) return Row::Hidden;
    if (f == u"種別") return Row::Syubetu;
    if (walk.contains(f)) return Row::Walk;
    if (tsubo.contains(f)) return Row::Tsubo;
    if (madori.contains(f)) return Row::Madori;
    if (f == u"間取番号") return Row::MadoriNo;
    if (notParking.contains(f)) return Row::NotParking;
    if (never.contains(f)) return Row::Never;
    if (oneClass.contains(f)) return Row::OneClass;
    if (oneClassWalk.contains(f)) return Row::OneClassWalk;
    if (notBusiness.contains(f)) return Row::NotBusiness;
    if (f == u"携帯Webコメント") return Row::MobileComment;
    if (parkingOnly.contains(f)) return Row::ParkingOnly;
    return Row::Shown;
}

int userModeCode(const QString& f, int code) {
    static const QSet<QString> withheld = setOf(
        u"沿線番号,駅番号,沿線番号2,駅番号2,沿線番号3,駅番号3,沿線表示番号,駅表示番号,沿線表示番号2,駅表示番号2,沿線表示番号3,"
        u"駅表示番号3,種別,間取番号,取引態様,登録日,レインズ番号,確認日,客付,客付単位,広告料,広告単位,メモ,仲介手数料,"
        u"仲介手数料単位,広告可,公開オプション,区分,編集日,評価点,物件担当者,成約日,確認予定日,担当者,YoutubeID,ポータル公開,"
        u"元付業者名,元付業者Tel,元付業者Fax,元付業者Email,元付業者URL,元付業者携帯電話,客付業者名,客付業者Tel,客付業者Fax,"
        u"客付業者Email,客付業者URL,客付業者携帯電話,オーナー名,オーナーTel,オーナーFax,オーナーEmail,オーナーURL,"
        u"オーナー携帯電話");
    static const QSet<QString> hiddenNames = setOf(u"物件名,物件名フリガナ,号室,住所2");
    if (withheld.contains(f))
        return -1;
    if (hiddenNames.contains(f))
        return code == -1 ? -1 : 0;
    return code;
}

QString lower(const QString& s) { return s.toLower(); }

} // namespace

QString cGridManager::BuildKey(const QString& symbol, int kind, const QString& unique) {
    const qsizetype dot = m_fileBase.lastIndexOf(u'.');
    const QString stem = dot < 0 ? m_fileBase : m_fileBase.left(dot);
    const QString ext = dot < 0 ? QString() : m_fileBase.mid(dot);
    m_lastBuildKey = (unique.isEmpty() ? m_uniqueName : unique) + stem + symbol +
                     (kind >= 0 ? QString::number(kind) : QString()) + ext;
    return m_lastBuildKey;
}

void cGridManager::SetMasterColumnsForInner() { m_master = SetInnerMasterColumns().split(u','); }

QString cGridManager::SetInnerMasterColumns() { return QString::fromUtf16(kInnerColumns); }

int cGridManager::DefaultCode(const QString& f, int kind, bool allClasses, bool userMode, int walkMode) {
    const int w = walkMode == 1 ? 0 : 1;
    int code = 0;
    switch (rowOf(f)) {
    case Row::Shown: code = 1; break;
    case Row::Hidden: code = 0; break;
    case Row::Syubetu: code = kind == 3 ? 1 : 0; break;
    case Row::Walk: code = w; break;
    case Row::Tsubo: code = kind == 0 ? -1 : 1; break;
    case Row::Madori: code = (kind == 1 || kind == 2) ? -1 : 1; break;
    case Row::MadoriNo: code = (kind == 1 || kind == 2) ? -1 : 0; break;
    case Row::NotParking: code = kind == 2 ? -1 : 1; break;
    case Row::Never: code = -1; break;
    case Row::OneClass: code = allClasses ? 0 : 1; break;
    case Row::OneClassWalk: code = allClasses ? 0 : w; break;
    case Row::NotBusiness: code = kind == 1 ? -1 : 1; break;
    case Row::MobileComment: code = (kind == 3 && allClasses) ? 0 : 1; break;
    case Row::ParkingOnly: code = (kind == 0 || kind == 1) ? -1 : 1; break;
    case Row::Other: code = 0; break;
    }
    return userMode ? userModeCode(f, code) : code;
}

void cGridManager::Readfile(const QString& key, const QString& sectionBase, int kind, bool force, int userMode,
                            const QString& folder) {
    const bool isNew = !m_groups.contains(lower(key));
    Group& group = m_groups[lower(key)];
    if (!force && !isNew)
        return;
    if (kind >= 0) {
        const int walkMode = m_walkMode;
        for (const QString& name : m_master) {
            auto it = std::find_if(group.begin(), group.end(),
                                   [&](const Column& c) { return c.name.compare(name, Qt::CaseInsensitive) == 0; });
            if (it == group.end()) {
                group.append(Column{name});
                it = group.end() - 1;
            }
            it->Valid = DefaultCode(name, kind, false, userMode != 0, walkMode);
            it->ValidAll = DefaultCode(name, kind, true, userMode != 0, walkMode);
        }
    }
    QString dir = folder.isEmpty() ? m_directory : folder;
    if (!dir.endsWith(u'\\') && !dir.endsWith(u'/'))
        dir += u'\\';
    const QString path = AppEnv::nativePath(dir + key);
    const QString validSection = sectionBase + QStringLiteral("-Valid");
    const QString validAllSection = sectionBase + QStringLiteral("-ValidAll");
    const auto merge = [](int current, int stored, bool all) {
        if (stored <= -2) return current;
        if ((current == 0 || current == 1) && stored == -1) return all ? 0 : current;
        if (current == -1) return current;
        return stored;
    };
    for (Column& c : group) {
        if (c.name == u"物件番号" || c.name == u"物件分類")
            continue;
        c.Valid = merge(c.Valid, IniFile::readInt(path, validSection, c.name, -2), false);
        c.ValidAll = merge(c.ValidAll, IniFile::readInt(path, validAllSection, c.name, -2), true);
    }
}

QString cGridManager::CheckFixSortParts(const QString& key, int kind, const QString& sortColumns) const {
    if (sortColumns.isEmpty())
        return sortColumns;
    const auto g = m_groups.constFind(lower(key));
    if (g == m_groups.constEnd())
        return sortColumns;
    QStringList kept;
    for (const QString& part : sortColumns.split(u',')) {
        const QString name = part.trimmed();
        if (name.isEmpty())
            continue;
        const bool ok = std::any_of(g->begin(), g->end(), [&](const Column& c) {
            return c.name.compare(name, Qt::CaseInsensitive) == 0 && c.ValidAll >= 0;
        });
        if (ok)
            kept << part;
    }
    return kept.join(u',');
}

bool cGridManager::columnCodes(const QString& key, const QString& column, int& valid, int& validAll) const {
    const auto g = m_groups.constFind(lower(key));
    if (g == m_groups.constEnd())
        return false;
    for (const Column& c : *g) {
        if (c.name.compare(column, Qt::CaseInsensitive) == 0) {
            valid = c.Valid;
            validAll = c.ValidAll;
            return true;
        }
    }
    return false;
}
