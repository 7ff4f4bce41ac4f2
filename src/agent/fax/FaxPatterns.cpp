/*
 * Reads and writes FAX layout rows, translates item keys to the captions the user sees and back,
 * and records the paper file of each sending kind. A query runs through rows or first into
 * fromRow, which yields stored keys; PrepareFaxPatternForEditing drops what the settings switch
 * off, and ToShownFaxItemName gives the text to show. SaveFaxPattern goes the other way through
 * ToStoredFaxItemKey. Both directions read the shared ConfigSetting when called, so the captions
 * must stay the same between showing an item and saving it.
 */
#include "agent/fax/FaxPatterns.h"

#include "core/config/ConfigSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "property/search/cSQLUtilities.h"

namespace FaxPatterns {

namespace {

const QString kList = QStringLiteral("業者FAXリスト");

// Columns are read by name, so the list table and the factory table must both have all of them.
// Items keeps the stored keys: no caption is applied here.
FaxPattern fromRow(ldb::Recordset& rs) {
    FaxPattern p;
    p.Kubun = qint16(rs[u"区分"].toLong());
    p.Pattern = qint32(rs[u"パターン"].toLong());
    p.Name = rs[u"パターン名"].text();
    p.Default = rs[u"既定"].toBool();
    p.Items = SplitList(rs[u"設定項目"].text());
    p.Headings = SplitList(rs[u"設定項目名"].text());
    p.Alignments = SplitList(rs[u"設定項目位置"].text());
    p.Widths = SplitList(rs[u"設定項目幅"].text());
    p.TitleFont = rs[u"タイトルフォント"].text();
    p.TitleFontSize = rs[u"タイトルフォントサイズ"].text();
    p.BukkenFont = rs[u"物件フォント"].text();
    p.BukkenFontSize = rs[u"物件フォントサイズ"].text();
    return p;
}

// A negative limit reads to the end. Otherwise the size is tested before each row is added, so a
// limit of 1 stops after the first row.
QList<FaxPattern> rows(ldb::Database& db, const QString& sql, const QVariantList& params, int limit = -1) {
    QList<FaxPattern> out;
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot, 0, params);
    for (; !rs.eof() && (limit < 0 || out.size() < limit); rs.moveNext())
        out << fromRow(rs);
    rs.close();
    return out;
}

// The queries passed here have no ORDER BY, so if several rows match, the database decides which
// one is returned.
std::optional<FaxPattern> first(ldb::Database& db, const QString& sql, const QVariantList& params) {
    const QList<FaxPattern> found = rows(db, sql, params, 1);
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

// Counts per kind from the highest number, not from gaps: patterns 1, 2 and 5 give 6. If 5 is
// deleted first, the result is 3, so a deleted top number is used again.
qint32 nextNumber(ldb::Database& db, qint16 kubun) {
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT MAX(パターン) AS 最大 FROM 業者FAXリスト WHERE 区分=?"),
                                         ldb::RecordsetKind::ForwardOnly, 0, {kubun});
    // MAX over no rows still returns one row, holding NULL; the 0 is for that case and makes the
    // first number 1.
    const qint64 highest = rs.eof() ? 0 : rs[u"最大"].toLong(0);
    rs.close();
    return qint32(highest + 1);
}

// Removes the items at the positions where drop answers true, from all four lists.
void removeItems(FaxPattern& p, const std::function<bool(const QString&)>& drop) {
    // Runs from the end because removeAt shifts the later items down; going forward would skip the
    // item after each removed one.
    for (int i = int(p.Items.size()) - 1; i >= 0; --i) {
        if (!drop(p.Items[i]))
            continue;
        p.Items.removeAt(i);
        // The other lists may be shorter than Items in a stored row, so each is checked by itself
        // before its entry at the same position goes.
        if (i < p.Headings.size())
            p.Headings.removeAt(i);
        if (i < p.Alignments.size())
            p.Alignments.removeAt(i);
        if (i < p.Widths.size())
            p.Widths.removeAt(i);
    }
}

} // namespace

bool IsPlainTemplateName(const QString& name) {
    if (name.trimmed().isEmpty() || name == u"." || name.contains(u"..") || name.contains(u'/') ||
        name.contains(u'\\') || name.contains(u':'))
        return false;
    return true;
}

QString PaperTemplatePath(const QString& name) {
    if (!IsPlainTemplateName(name))
        return QString();
    return AppEnv::nativePath(AppFolder() + QStringLiteral("Temp\\") + name);
}

// The name is stored even when chosenFile is empty or does not exist; a file is copied only when
// one was really chosen. False means a bad kind, a bad name or a failed copy, and in each case the
// setting keeps its old value.
bool SaveFaxPaperTemplate(int kind, const QString& fileName, const QString& chosenFile) {
    // The kind is the index into this array, so the order is part of the settings format: kind 2
    // writes "kokyaku". The range check below must follow any change of its length.
    static const char* const keys[8] = {"Moto", "Kyaku", "kokyaku", "Syoudan", "Seiyaku", "Heyadome", "Kakaku", "Owner"};
    if (kind < 0 || kind > 7 || !IsPlainTemplateName(fileName))
        return false;
    const QString target = PaperTemplatePath(fileName);
    // QFile::copy does not overwrite and fails on an existing target. Testing for the target first
    // turns that case into success with the file already there. The copy comes before the setting,
    // so a failed copy never leaves a name stored for it.
    if (!chosenFile.isEmpty() && QFileInfo(chosenFile).isFile() && !QFileInfo::exists(target)) {
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::copy(chosenFile, target))
            return false;
    }
    IniFile::requireWritten(
        SettingsFile(SettingsPaths::sysDatFile()).write(QStringLiteral("YousiNini"), QLatin1String(keys[kind]), fileName),
        QStringLiteral("FaxPatterns.SaveFaxPaperTemplate"));
    return true;
}

// Empty parts are kept, so "a||b" gives three elements and the parallel lists still match by
// position. Only a wholly empty text gives no element, where split alone would return one empty
// string.
QStringList SplitList(const QString& joined) {
    if (joined.isEmpty())
        return {};
    return joined.split(u'|');
}

QList<FaxPattern> ListFaxPatterns(ldb::Database& db, qint16 kubun) {
    return rows(db, QStringLiteral("SELECT * FROM 業者FAXリスト WHERE 区分=?"), {kubun});
}

std::optional<FaxPattern> LoadFaxPattern(ldb::Database& db, qint16 kubun, qint32 pattern) {
    return first(db, QStringLiteral("SELECT * FROM 業者FAXリスト WHERE パターン=? AND 区分=?"), {pattern, kubun});
}

std::optional<FaxPattern> LoadDefaultFaxPattern(ldb::Database& db, qint16 kubun) {
    return first(db, QStringLiteral("SELECT * FROM 業者FAXリスト WHERE 区分=? AND 既定<>0"), {kubun});
}

std::optional<FaxPattern> LoadFactoryFaxLayout(ldb::Database& db, qint16 kubun) {
    return first(db, QStringLiteral("SELECT * FROM 業者FAXマスタ WHERE 区分=?"), {kubun});
}

// Accepts stored keys as well as shown texts, since a text that equals no caption passes through
// unchanged. The row is updated first and inserted only if it was not there, so an explicit number
// that does not exist yet is created under that number.
qint32 SaveFaxPattern(ldb::Database& db, const FaxPattern& pattern) {
    QStringList keys;
    for (const QString& shown : pattern.Items)
        keys << ToStoredFaxItemKey(shown);
    // The lock is held before the number and the defaults are read, so two users never
    // both store the same number or both keep a default.
    ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
    const qint32 number = pattern.Pattern > 0 ? pattern.Pattern : nextNumber(db, pattern.Kubun);
    // This may also clear the row about to be written; the UPDATE below sets its flag again. It
    // has to run before that write, or the new default would be cleared too.
    if (pattern.Default)
        db.execute(QStringLiteral("UPDATE 業者FAXリスト SET 既定=0 WHERE 区分=? AND 既定<>0"), {pattern.Kubun});
    const QVariantList values = {pattern.Default,        pattern.Name,           pattern.TitleFont,
                                 pattern.BukkenFont,     pattern.TitleFontSize,  pattern.BukkenFontSize,
                                 keys.join(u'|'),        pattern.Alignments.join(u'|'), pattern.Widths.join(u'|'),
                                 pattern.Headings.join(u'|')};
    // One parameter list serves both statements: the INSERT names its columns in the order of the
    // UPDATE's placeholders, ending with kind and number. A new column must go into the same place
    // in both texts and in values.
    QVariantList params = values;
    params << pattern.Kubun << number;
    const qint64 changed = db.execute(
        QStringLiteral("UPDATE 業者FAXリスト SET 既定=?, パターン名=?, タイトルフォント=?, 物件フォント=?, "
                       "タイトルフォントサイズ=?, 物件フォントサイズ=?, 設定項目=?, 設定項目位置=?, 設定項目幅=?, "
                       "設定項目名=? WHERE 区分=? AND パターン=?"),
        params);
    if (changed == 0)
        db.execute(QStringLiteral("INSERT INTO 業者FAXリスト (既定, パターン名, タイトルフォント, 物件フォント, "
                                  "タイトルフォントサイズ, 物件フォントサイズ, 設定項目, 設定項目位置, 設定項目幅, "
                                  "設定項目名, 区分, パターン) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"),
                   params);
    tx.commit();
    return number;
}

// Deleting the default pattern promotes no other one; LoadDefaultFaxPattern then returns nothing
// for the kind until another default is saved.
void DeleteFaxPattern(ldb::Database& db, qint16 kubun, qint32 pattern) {
    db.execute(QStringLiteral("DELETE FROM 業者FAXリスト WHERE 区分=? AND パターン=?"), {kubun, pattern});
}

// Read without a lock, so another user may take the number before it is used. A save with Pattern
// 0 picks its number inside the transaction instead.
qint32 NextFaxPatternNumber(ldb::Database& db, qint16 kubun) { return nextNumber(db, kubun); }

QString ToShownFaxItemName(const QString& key) {
    // A caption left empty in the settings shows the key itself: the item stays
    // visible, can be chosen and is stored again under its key.
    const auto caption = [&key](const QString& text) { return text.isEmpty() ? key : text; };
    if (key == u"沿線")
        return caption(ConfigSetting.TrainNm);
    if (key == u"駅名")
        return caption(ConfigSetting.StationNm);
    if (key == u"フリー1")
        return caption(ConfigSetting.BukkenFree1Name);
    if (key == u"フリー2")
        return caption(ConfigSetting.BukkenFree2Name);
    if (key == u"フリー3")
        return caption(ConfigSetting.BukkenFree3Name);
    return key;
}

QString ToStoredFaxItemKey(const QString& shown) {
    const std::pair<const QString*, const char16_t*> captions[] = {
        {&ConfigSetting.TrainNm, u"沿線"},         {&ConfigSetting.StationNm, u"駅名"},
        {&ConfigSetting.BukkenFree1Name, u"フリー1"}, {&ConfigSetting.BukkenFree2Name, u"フリー2"},
        {&ConfigSetting.BukkenFree3Name, u"フリー3"}};
    // An empty item (one no longer offered) keeps its empty key, whatever caption is unset.
    if (shown.isEmpty())
        return shown;
    // The first match wins, so if two captions are the same text, the earlier entry gets the item.
    // With BukkenFree1Name set to "角部屋", that text is stored as フリー1.
    for (const auto& [caption, key] : captions)
        if (shown == *caption)
            return QString::fromUtf16(key);
    return shown;
}

// Compares stored keys, so it expects a pattern as loaded. With BCodeMode 0, the items 賃料, 物件コード,
// 駅名 become 賃料, 駅名, and the second heading, alignment and width go as well.
FaxPattern PrepareFaxPatternForEditing(const FaxPattern& stored) {
    FaxPattern p = stored;
    if (ConfigSetting.BCodeMode == 0)
        removeItems(p, [](const QString& key) { return key.isEmpty() || key == u"物件コード"; });
    if (ConfigSetting.WalkMode == 1)
        removeItems(p, [](const QString& key) { return key.isEmpty() || key == u"バス" || key == u"徒歩"; });
    return p;
}

QStringList GetOfferedFaxItems(ldb::Database& db, qint16 kubun, const QStringList& handedOver) {
    QStringList out;
    // Customers take their names from the caller alone; the database is not touched on this path.
    if (kubun == 2) {
        static const QStringList dropped = {u"種別"_qs, u"坪賃料"_qs, u"坪管理費"_qs, u"階迄"_qs};
        for (const QString& name : handedOver)
            if (!name.isEmpty() && !dropped.contains(name))
                out << ToShownFaxItemName(name);
        return out;
    }
    static const QStringList never = {
        u"間取番号"_qs, u"物件情報更新"_qs, u"沿線番号"_qs, u"駅番号"_qs, u"沿線番号2"_qs, u"駅番号2"_qs, u"沿線番号3"_qs,
        u"駅番号3"_qs, u"画像コード"_qs, u"種目コード"_qs, u"特色コード"_qs, u"特選コード"_qs, u"礼金単位"_qs, u"敷金単位"_qs,
        u"保証金単位"_qs, u"敷引_償却単位"_qs, u"西暦築年月"_qs, u"HP公開"_qs, u"登録日"_qs, u"メモ"_qs, u"引渡年月"_qs,
        u"更新料単位"_qs, u"手数料単位"_qs, u"仲介手数料単位"_qs, u"沿線表示番号"_qs, u"駅表示番号"_qs, u"沿線表示名"_qs,
        u"駅表示名"_qs, u"沿線表示番号2"_qs, u"駅表示番号2"_qs, u"沿線表示名2"_qs, u"駅表示名2"_qs, u"沿線表示番号3"_qs,
        u"駅表示番号3"_qs, u"沿線表示名3"_qs, u"駅表示名3"_qs, u"バス停種別"_qs, u"バス停名"_qs, u"バス停手段"_qs,
        u"バス停時間"_qs, u"客付単位"_qs, u"広告単位"_qs, u"部屋数"_qs, u"間取"_qs, u"自社"_qs, u"オーナー名"_qs,
        u"オーナーTel"_qs, u"オーナーFax"_qs, u"オーナーEmail"_qs, u"オーナー携帯電話"_qs, u"オーナーURL"_qs,
        u"更新料金単位"_qs, u"契約更新期間ヶ月"_qs, u"調整費用単位"_qs, u"めやす表示"_qs, u"フリーレント"_qs,
        u"フリーレント単位"_qs, u"確認予定日"_qs, u"保証会社利用"_qs, u"保証会社名"_qs, u"保証会社利用料"_qs, u"消費税"_qs,
        u"間取予備"_qs, u"画像有無コード"_qs, u"画像公開方式"_qs, u"YoutubeID"_qs, u"ポータル公開"_qs};
    static const QStringList access = {u"バス"_qs,  u"徒歩"_qs,  u"距離"_qs,  u"バス2"_qs, u"徒歩2"_qs,
                                       u"距離2"_qs, u"バス3"_qs, u"徒歩3"_qs, u"距離3"_qs};
    // Only the column names are wanted, so the condition asks for property number 0 and the rows
    // are never read.
    ldb::Recordset rs = db.openRecordset(cSQLUtilities().GetQueryCollection(QStringLiteral("lst0")) +
                                             QStringLiteral(" WHERE 物件番号=0"),
                                         ldb::RecordsetKind::ForwardOnly);
    for (int i = 0; i < rs.fieldCount(); ++i) {
        const QString name = rs.field(i).name();
        if (never.contains(name) || out.contains(name))
            continue;
        if (access.contains(name) && ConfigSetting.WalkMode != 0)
            continue;
        if (name == u"評価点" && ConfigSetting.EvaluationFunction == 0)
            continue;
        if (name == u"物件コード" && ConfigSetting.BCodeMode != 1)
            continue;
        out << ToShownFaxItemName(name);
    }
    rs.close();
    // 間取 is in the never list as a column because it is added here as a computed item; without
    // that it could be offered twice.
    out << u"施設・バス停名"_qs << u"間取"_qs << u"元付業者No"_qs << u"客付業者No"_qs << u"諸費用(全て)"_qs << u"種目名"_qs
        << u"面積(坪)"_qs << u"車両制限"_qs;
    if (kubun == 0)
        out << u"物件状況"_qs << u"広告チラシ掲載"_qs << u"ホームページ掲載"_qs << u"自社ホームページ掲載"_qs
            << u"ポータルサイト掲載"_qs << u"物件状況(+)"_qs << u"賃料変更"_qs;
    return out;
}

} // namespace FaxPatterns
