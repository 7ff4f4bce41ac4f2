#include "agent/fax/FaxPatterns.h"

#include "core/config/ConfigSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "platform/os/AppEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

namespace FaxPatterns {

namespace {

const QString kList = QStringLiteral("業者FAXリスト");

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

QList<FaxPattern> rows(ldb::Database& db, const QString& sql, const QVariantList& params, int limit = -1) {
    QList<FaxPattern> out;
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot, 0, params);
    for (; !rs.eof() && (limit < 0 || out.size() < limit); rs.moveNext())
        out << fromRow(rs);
    rs.close();
    return out;
}

std::optional<FaxPattern> first(ldb::Database& db, const QString& sql, const QVariantList& params) {
    const QList<FaxPattern> found = rows(db, sql, params, 1);
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

qint32 nextNumber(ldb::Database& db, qint16 kubun) {
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT MAX(パターン) AS 最大 FROM 業者FAXリスト WHERE 区分=?"),
                                         ldb::RecordsetKind::ForwardOnly, 0, {kubun});
    const qint64 highest = rs.eof() ? 0 : rs[u"最大"].toLong(0);
    rs.close();
    return qint32(highest + 1);
}

// Removes the items at the positions where drop answers true, from all four lists.
void removeItems(FaxPattern& p, const std::function<bool(const QString&)>& drop) {
    for (int i = int(p.Items.size()) - 1; i >= 0; --i) {
        if (!drop(p.Items[i]))
            continue;
        p.Items.removeAt(i);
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

bool SaveFaxPaperTemplate(int kind, const QString& fileName, const QString& chosenFile) {
    static const char* const keys[8] = {"Moto", "Kyaku", "kokyaku", "Syoudan", "Seiyaku", "Heyadome", "Kakaku", "Owner"};
    if (kind < 0 || kind > 7 || !IsPlainTemplateName(fileName))
        return false;
    const QString target = PaperTemplatePath(fileName);
    if (!chosenFile.isEmpty() && QFileInfo(chosenFile).isFile() && !QFileInfo::exists(target)) {
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::copy(chosenFile, target))
            return false;
    }
    return SettingsFile(SettingsPaths::sysDatFile())
        .write(QStringLiteral("YousiNini"), QLatin1String(keys[kind]), fileName);
}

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

qint32 SaveFaxPattern(ldb::Database& db, const FaxPattern& pattern) {
    QStringList keys;
    for (const QString& shown : pattern.Items)
        keys << ToStoredFaxItemKey(shown);
    // The lock is held before the number and the defaults are read, so two users never
    // both store the same number or both keep a default.
    ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
    const qint32 number = pattern.Pattern > 0 ? pattern.Pattern : nextNumber(db, pattern.Kubun);
    if (pattern.Default)
        db.execute(QStringLiteral("UPDATE 業者FAXリスト SET 既定=0 WHERE 区分=? AND 既定<>0"), {pattern.Kubun});
    const QVariantList values = {pattern.Default,        pattern.Name,           pattern.TitleFont,
                                 pattern.BukkenFont,     pattern.TitleFontSize,  pattern.BukkenFontSize,
                                 keys.join(u'|'),        pattern.Alignments.join(u'|'), pattern.Widths.join(u'|'),
                                 pattern.Headings.join(u'|')};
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

void DeleteFaxPattern(ldb::Database& db, qint16 kubun, qint32 pattern) {
    db.execute(QStringLiteral("DELETE FROM 業者FAXリスト WHERE 区分=? AND パターン=?"), {kubun, pattern});
}

qint32 NextFaxPatternNumber(ldb::Database& db, qint16 kubun) { return nextNumber(db, kubun); }

QString ToShownFaxItemName(const QString& key) {
    if (key == u"沿線")
        return ConfigSetting.TrainNm;
    if (key == u"駅名")
        return ConfigSetting.StationNm;
    if (key == u"フリー1")
        return ConfigSetting.BukkenFree1Name;
    if (key == u"フリー2")
        return ConfigSetting.BukkenFree2Name;
    if (key == u"フリー3")
        return ConfigSetting.BukkenFree3Name;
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
    for (const auto& [caption, key] : captions)
        if (shown == *caption)
            return QString::fromUtf16(key);
    return shown;
}

FaxPattern PrepareFaxPatternForEditing(const FaxPattern& stored) {
    FaxPattern p = stored;
    if (ConfigSetting.BCodeMode == 0)
        removeItems(p, [](const QString& key) { return key.isEmpty() || key == u"物件コード"; });
    if (ConfigSetting.WalkMode == 1)
        removeItems(p, [](const QString& key) { return key.isEmpty() || key == u"バス" || key == u"徒歩"; });
    return p;
}

} // namespace FaxPatterns
