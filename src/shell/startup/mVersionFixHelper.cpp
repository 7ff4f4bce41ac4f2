#include "shell/startup/mVersionFixHelper.h"

#include <QDir>
#include <QFile>
#include <exception>

#include "core/shellkt/RecordNumbers.h"
#include "core/accounts/IStoreContext.h"
#include "core/config/SettingsPaths.h"
#include "core/os/ProcessFiles.h"
#include "core/os/cRegistry.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/log/ErrorInfo.h"
#include "platform/db/DbErrors.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/cPrivateProfile.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextConvert.h"
#include "platform/text/VbString.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"
#include "property/search/cSQLUtilities.h"

#include "core/log/mLogData.h"

namespace mVersionFixHelper {

namespace {

constexpr qint64 kSystemObject = 0x80000002;

using ldb::sqltext::bracketName;

// The message box of a failed fix (called inside a catch block): the error's number
// and text; a failure that is no AppError shows 5.
void showCurrentFailure(const QString& title, const QString& numberLabel = QStringLiteral("ErrNumber："),
                        const QString& descriptionLabel = QStringLiteral("ErrDescription：")) {
    const ErrorBox box{.title = title, .numberLabel = numberLabel, .descriptionLabel = descriptionLabel,
                       .lineBreak = QStringLiteral("\r\n"), .buttons = MsgBox::vbOKOnly | MsgBox::vbCritical,
                       .otherNumber = 5};
    try {
        throw;
    } catch (const std::exception& e) {
        showError(e, box);
    } catch (...) {
        showError(VbError(5, VbError::describe(5)), box);
    }
}

// The selected data set's number ("" for the base set).
QString selectNumber() { return StoreContext().SelectNumber(); }

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

} // namespace


void RunVersionFixes() {
    FixExciseTax();
    FixSentListArea();
    FixCustomerContactStatus();
    RebuildStationEvaluation();
    FixTouData();
    CopyPellorinFiles();
    FixAddressSql();
}

// --- 1: tax rate -------------------------------------------------------------------

void FixExciseTax() {
    cPrivateProfile ini;
    ini.setFileName(SettingsPaths::sysDatFile(selectNumber()));
    ini.setSectionName(QStringLiteral("Unit"));
    ini.setKeyName(QStringLiteral("ExciseTax"));
    ini.setDefault(QStringLiteral("1.08"));
    if (VbConvert::Val(ini.GetString()) == 1.05)
        ini.SetString(QStringLiteral("1.08"));
}

// --- 2: area unit of the sent lists ---------------------------------------------------

void FixSentListArea() {
    ldb::Database db;
    ldb::Recordset rs;
    try {
        mShellKt::OpenMainDatabase(db);
        rs = db.openRecordset(QStringLiteral("SELECT * FROM ") + bracketName(QStringLiteral("送信済みリスト") + selectNumber())
                              + QStringLiteral(" WHERE 面積 LIKE '*円'"));
        if (!rs.eof()) {
            ldb::Transaction tx(db);
            for (; !rs.eof(); rs.moveNext()) {
                rs.edit();
                rs[u"面積"] = rs[u"面積"].text().replace(QStringLiteral("円"), QStringLiteral("㎡"));
                rs.update();
            }
            tx.commit();
        }
    } catch (...) {
        mShellKt::CloseObjects(db, rs);
        showCurrentFailure(QStringLiteral("送信済みリストデータの書換失敗"));
        return;
    }
    mShellKt::CloseObjects(db, rs);
}

// --- 3: contact statuses of the customers ---------------------------------------------

QStringList ReadContactStatusNames(ldb::Database& db) {
    QStringList names;
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 状況名称 FROM 接客状況マスタ ORDER BY 状況No"),
                                         ldb::RecordsetKind::ForwardOnly);
    for (; !rs.eof(); rs.moveNext())
        names << rs[u"状況名称"].text();
    rs.close();
    if (names.isEmpty())
        names << QString();
    return names;
}

QString ContactCodeToNames(const QStringList& names, const QString& code) {
    QString text;
    const int last = std::min<int>(int(code.size()), 255);
    for (int pos = 1; pos <= last; ++pos) {
        if (code.at(pos - 1) != QLatin1Char('1'))
            continue;
        if (pos > names.size())
            throw VbError(9, VbError::describe(9));
        if (!text.isEmpty())
            text += QStringLiteral("、");
        text += names.at(pos - 1);
    }
    return text;
}

bool FixContactStatusOfTable(ldb::Database& db, const QString& table, const QStringList& names) {
    ldb::Recordset rs;
    try {
        rs = db.openRecordset(QStringLiteral("SELECT 接客状況,接客状況コード FROM ") + bracketName(table));
        if (!rs.eof()) {
            ldb::Transaction tx(db);
            for (; !rs.eof(); rs.moveNext()) {
                const QString text = VbString::Trim(rs[u"接客状況"].text());
                const QString code = rs[u"接客状況コード"].text();
                if (!text.isEmpty() || !code.contains(QLatin1Char('1')))
                    continue;
                rs.edit();
                rs[u"接客状況"] = ContactCodeToNames(names, VbString::Trim(code));
                rs.update();
            }
            tx.commit();
        }
        mShellKt::CloseObjects(rs);
    } catch (...) {
        mShellKt::CloseObjects(rs);
        showCurrentFailure(QStringLiteral("顧客マスタ接客データの書換失敗"));
        return false;
    }
    mLogData::Write(QStringLiteral("顧客マスタ接客データ修正"), QStringLiteral("オープニング"), QStringLiteral("データベース"));
    return true;
}

void FixCustomerContactStatus() {
    const QString title = QStringLiteral("顧客マスタ接客データの書換失敗");
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        if (TableExists(db, kMarkerContactStatus)) {
            mShellKt::CloseObjects(db);
            return;
        }
        const QStringList names = ReadContactStatusNames(db);
        bool done = false;
        if (names.first().isEmpty()) {
            done = true;
        } else {
            for (const ldb::TableDefInfo& t : db.tableDefs()) {
                if ((t.attributes & kSystemObject) != 0 || !t.name.contains(QStringLiteral("顧客マスタ")))
                    continue;
                done = FixContactStatusOfTable(db, t.name, names);
                if (!done)
                    break;
            }
        }
        if (done) {
            try {
                CreateMarker(db, kMarkerContactStatus);
            } catch (...) {
                showCurrentFailure(QStringLiteral("テーブル作成失敗"), {}, {});
            }
        }
    } catch (...) {
        mShellKt::CloseObjects(db);
        showCurrentFailure(title);
        return;
    }
    mShellKt::CloseObjects(db);
}

// --- 4: station items of the evaluation settings ---------------------------------------

namespace {

const QString kStationItem = QStringLiteral("評価タイプ=1 AND 評価カテゴリ=1 AND 物件種別=-1");

// The station number an old item's name reads as (rounded as an array index).
int stationIndex(const QString& name) { return VbConvert::CInt(VbConvert::Val(name)); }

} // namespace

void RebuildStationEvaluation() {
    ldb::Database db;
    ldb::Recordset rs;
    try {
        mShellKt::OpenMainDatabase(db);
        rs = db.openRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM 評価条件マスタ"), ldb::RecordsetKind::Snapshot);
        const qint64 rows = rs[u"n"].toLong();
        mShellKt::CloseObjects(rs);
        if (rows == 0) {
            mShellKt::CloseObjects(db);
            return;
        }
        rs = db.openRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM 評価条件マスタ WHERE ") + kStationItem
                                  + QStringLiteral(" AND 評価名称 LIKE '*-*'"),
                              ldb::RecordsetKind::Snapshot);
        const qint64 current = rs[u"n"].toLong();
        mShellKt::CloseObjects(rs);
        if (current > 0) {
            mShellKt::CloseObjects(db);
            return;
        }

        // The highest old station number and the best points of each.
        int highest = 0;
        rs = db.openRecordset(QStringLiteral("SELECT DISTINCT 評価名称 FROM 評価条件マスタ WHERE ") + kStationItem,
                              ldb::RecordsetKind::ForwardOnly);
        for (; !rs.eof(); rs.moveNext()) {
            const double v = VbConvert::Val(rs[u"評価名称"].text());
            if (v > highest)
                highest = VbConvert::CInt(v);
        }
        mShellKt::CloseObjects(rs);
        std::vector<double> points(size_t(highest) + 1, 0.0);
        rs = db.openRecordset(QStringLiteral("SELECT 評価名称, 評価点 FROM 評価条件マスタ WHERE ") + kStationItem,
                              ldb::RecordsetKind::ForwardOnly);
        for (; !rs.eof(); rs.moveNext()) {
            const int k = stationIndex(rs[u"評価名称"].text());
            if (k < 0 || k > highest)
                throw VbError(9, VbError::describe(9));
            if (!rs[u"評価点"].isNull() && rs[u"評価点"].toDouble() > points[size_t(k)])
                points[size_t(k)] = rs[u"評価点"].toDouble();
        }
        mShellKt::CloseObjects(rs);

        ldb::Recordset stations = db.openRecordset(
            QStringLiteral("SELECT 沿線マスタ.沿線名 & '-' & 駅名マスタ.駅名 AS 沿線駅名, 駅名マスタ.沿線番号, 駅名マスタ.駅番号 "
                           "FROM 駅名マスタ, 沿線マスタ WHERE (([駅名マスタ].[沿線番号]=[沿線マスタ].[沿線番号]))"),
            ldb::RecordsetKind::Snapshot);
        ldb::Transaction tx(db);
        rs = db.openRecordset(QStringLiteral("評価条件マスタ"), ldb::RecordsetKind::Dynaset, ldb::AppendOnly);
        for (; !stations.eof(); stations.moveNext()) {
            const ldb::Field station = stations[u"駅番号"];
            rs.addNew();
            rs[u"評価タイプ"] = 1;
            rs[u"物件種別"] = -1;
            rs[u"評価カテゴリ"] = 1;
            rs[u"評価名称"] = stations[u"沿線番号"].text() + QLatin1Char('-') + station.text();
            if (!station.isNull()) {
                const qint64 no = station.toLong();
                if (no < 0)
                    throw VbError(9, VbError::describe(9));
                if (no <= highest)
                    rs[u"評価点"] = points[size_t(no)];
            }
            rs[u"評価対象"] = true;
            rs.update();
        }
        mShellKt::CloseObjects(rs, stations);
        db.execute(QStringLiteral("DELETE FROM 評価条件マスタ WHERE ") + kStationItem
                   + QStringLiteral(" AND (評価名称 Is Null OR 評価名称 NOT LIKE '*-*')"));
        tx.commit();
    } catch (...) {
        mShellKt::CloseObjects(db, rs);
        showCurrentFailure(QStringLiteral("評価条件駅項目再作成"));
        return;
    }
    mShellKt::CloseObjects(db, rs);
}

// --- 5: building assignment -------------------------------------------------------------

qint64 NewTouNo(ldb::Database& db) { return RecordNumbers::take(db, QStringLiteral("棟番号")); }

bool CreateTouFromBukken(ldb::Database& db, const ldb::Recordset& q, qint64 n) {
    ldb::Recordset rs = db.openRecordset(QStringLiteral("棟マスタ"), ldb::RecordsetKind::Dynaset, ldb::AppendOnly);
    try {
        const QString now = Clock::now().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
        rs.addNew();
        for (int i = 0; i < rs.fieldCount(); ++i) {
            ldb::Field f = rs.field(i);
            const QString name = f.name();
            auto is = [&](const char16_t* other) { return sameName(name, QString::fromUtf16(other)); };
            if (is(u"棟番号") || is(u"棟コード"))
                f = n;
            else if (is(u"登録日") || is(u"更新日時"))
                f = now;
            else if (is(u"棟物件名"))
                f = q[u"物件名"].value();
            else if (is(u"棟物件名フリガナ"))
                f = q[u"物件名フリガナ"].value();
            else if (is(u"棟情報更新"))
                f = QStringLiteral("1");
            else if (is(u"写真1") || is(u"写真2") || is(u"写真3") || is(u"写真4") || is(u"写真5"))
                f = true;
            else if (is(u"メモ") || is(u"備考"))
                continue;
            else if (is(u"HP公開"))
                f = false;
            else if (is(u"Webコメント2"))
                f = QString(QLatin1String(""));
            else
                f = q[name].value();
        }
        rs.update();
    } catch (...) {
        mShellKt::CloseObjects(rs);
        throw;
    }
    mShellKt::CloseObjects(rs);
    return AddTouBukken(db, q[u"物件番号"].toLong(), n);
}

namespace {

enum class TouStep { Done, NoNumberRow };

// Moves the property of the mismatch row p into a building of its own kind, in one
// transaction: its old membership goes, and a building is found or built. Nothing of
// it stays when a step fails.
TouStep moveToOwnBuilding(ldb::Database& db, const ldb::Recordset& p) {
    const qint64 bukkenNo = p[u"物件番号"].toLong();
    const qint64 oldTou = p[u"棟番号"].toLong();
    const QVariant kind = p[u"種別"].value();
    const QString name = p[u"物件名"].text();
    const bool managed = p[u"物件分類"].toLong() == 0;

    ldb::Recordset rs;
    qint64 created = -1;
    try {
        ldb::Transaction tx(db);
        rs = db.openRecordset(QStringLiteral("SELECT * FROM 棟物件 WHERE 棟番号=? AND 物件番号=?"), ldb::RecordsetKind::Dynaset,
                              0, {oldTou, bukkenNo});
        if (!rs.eof())
            rs.deleteCurrent();
        mShellKt::CloseObjects(rs);

        rs = db.openRecordset(QStringLiteral("SELECT 棟番号 FROM 棟マスタ WHERE 種別=? AND 棟物件名=?"),
                              ldb::RecordsetKind::Snapshot, 0, {kind, name});
        if (rs.eof()) {
            mShellKt::CloseObjects(rs);
            // A building number is taken first; a property whose row its class does
            // not hold gets no building, and the number stays used.
            const qint64 n = NewTouNo(db);
            if (n == -1)
                return TouStep::NoNumberRow;
            // The property's full row, from the table its class names.
            rs = db.openRecordset(cSQLUtilities().GetQueryCollection(managed ? QStringLiteral("std0") : QStringLiteral("std1"))
                                      + QStringLiteral(" WHERE 物件番号=?"),
                                  ldb::RecordsetKind::Snapshot, 0, {bukkenNo});
            if (!rs.eof())
                CreateTouFromBukken(db, rs, n);
            created = n;
        } else {
            AddTouBukken(db, bukkenNo, rs[u"棟番号"].toLong());
        }
        mShellKt::CloseObjects(rs);
        tx.commit();
    } catch (...) {
        mShellKt::CloseObjects(rs);
        throw;
    }
    if (created >= 0)
        mLogData::Write(QStringLiteral("棟一括作成"), QStringLiteral("棟マスタ"), QStringLiteral("棟No-") + QString::number(created));
    return TouStep::Done;
}

QString mismatchQuery(const QString& table) {
    return QStringLiteral("SELECT T1.物件番号,T1.種別,T1.物件名,T1.物件分類,T2.棟番号 FROM (") + table
           + QStringLiteral(" AS T1 INNER JOIN (SELECT 棟マスタ.棟番号,棟マスタ.種別,棟物件.物件番号 FROM 棟マスタ INNER JOIN 棟物件 "
                            "ON 棟マスタ.棟番号 = 棟物件.棟番号) AS T2 ON T1.物件番号 = T2.物件番号) WHERE T1.種別 <> T2.種別");
}

} // namespace

void FixTouData() {
    ldb::Database db;
    ldb::Recordset rs;
    try {
        mShellKt::OpenMainDatabase(db);
        if (TableExists(db, kMarkerTouFix)) {
            mShellKt::CloseObjects(db);
            return;
        }
        rs = db.openRecordset(QStringLiteral("SELECT COUNT(*) AS 件数 FROM 棟マスタ"), ldb::RecordsetKind::Snapshot);
        const qint64 count = rs[u"件数"].toLong();
        mShellKt::CloseObjects(rs);
        if (count <= 0) {
            mShellKt::CloseObjects(db);
            return;
        }
        for (const QString& table : {QStringLiteral("T_取扱物件"), QStringLiteral("T_不要物件")}) {
            rs = db.openRecordset(mismatchQuery(table), ldb::RecordsetKind::Snapshot);
            for (; !rs.eof(); rs.moveNext()) {
                if (moveToOwnBuilding(db, rs) == TouStep::NoNumberRow) {
                    mShellKt::CloseObjects(db, rs);
                    return;
                }
            }
            mShellKt::CloseObjects(rs);
        }
        CreateMarker(db, kMarkerTouFix);
    } catch (...) {
        mShellKt::CloseObjects(db, rs);
        showCurrentFailure(QStringLiteral("棟データ割付"));
        return;
    }
    mShellKt::CloseObjects(db, rs);
}

// --- 6: portal files ----------------------------------------------------------------------

int PellorinSiteNumber(const QString& hostName) {
    if (hostName.isEmpty())
        return 0;
    QString text = TextConvert::toNarrow(hostName).toLower();
    if (text.contains(QStringLiteral("@kelto2000_")))
        text.remove(QStringLiteral("@kelto2000_"));
    else if (text.contains(QStringLiteral("kelto2000_")))
        text.remove(QStringLiteral("kelto2000_"));
    else
        text = QStringLiteral("0");
    return VbConvert::CInt(VbConvert::Val(text));
}

namespace {

// The target is replaced only by a whole copy (ProcessFiles::copyInto): until then it
// stays as it was, and a failed copy leaves it so.
void copyIfPresent(const QString& from, const QString& to) {
    const QString source = AppEnv::nativePath(from);
    const QString target = AppEnv::nativePath(to);
    if (!QFile::exists(source))
        return;
    QString why;
    if (!ProcessFiles::copyInto(source, target, &why))
        throw VbError(75, why);
}

} // namespace

void CopyPellorinFiles() {
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        if (TableExists(db, kMarkerPellorinCopy)) {
            mShellKt::CloseObjects(db);
            return;
        }
        cRegistry reg;
        reg.setRegKey(RegistryStore::HKEY_LOCAL_MACHINE);
        reg.setSubKey(QStringLiteral("SOFTWARE\\Brannock\\PellorinPortal"));
        reg.setValueName(QStringLiteral("InstallRoot"));
        reg.setDefault(QString());
        QString root = reg.GetString();

        cPrivateProfile ini;
        ini.setFileName(SettingsPaths::sysCfgFile(selectNumber()));
        ini.setSectionName(QStringLiteral("Internet"));
        ini.setKeyName(QStringLiteral("HostName"));
        ini.setDefault(QString());
        const int site = PellorinSiteNumber(ini.GetString());

        if (!root.isEmpty() && site <= 1) {
            QDir().mkpath(AppEnv::appPath(QStringLiteral("pellorin\\db")));
            if (!root.endsWith(QLatin1Char('\\')) && !root.endsWith(QLatin1Char('/')))
                root += QLatin1Char('\\');
            const QString app = AppFolder();
            copyIfPresent(root + QStringLiteral("db\\PellorinPortalDB.mdb"), app + QStringLiteral("pellorin\\db\\PellorinPortalDB.mdb"));
            copyIfPresent(root + QStringLiteral("CPellorinLayout.xml"), app + QStringLiteral("pellorin\\PellorinLayout.xml"));
            copyIfPresent(root + QStringLiteral("CBukkenSetting.xml"), app + QStringLiteral("pellorin\\BukkenSetting.xml"));
        }
        CreateMarker(db, kMarkerPellorinCopy);
    } catch (...) {
        mShellKt::CloseObjects(db);
        showCurrentFailure(QStringLiteral("ペロリン"));
        return;
    }
    mShellKt::CloseObjects(db);
}

// --- 7: stored address conditions ------------------------------------------------------------

void FixAddressSql() {
    ldb::Database db;
    ldb::Recordset rs;
    try {
        mShellKt::OpenMainDatabase(db);
        if (TableExists(db, kMarkerAddressQuery)) {
            mShellKt::CloseObjects(db);
            return;
        }
        const QString oldText = QStringLiteral("住所1+住所2 LIKE");
        const QString newText = QStringLiteral("住所1&住所2 LIKE");
        const std::pair<QString, QString> targets[] = {{QStringLiteral("固定キーマスタ"), QStringLiteral("固定キー定義")},
                                                       {QStringLiteral("検索条件マスタ"), QStringLiteral("検索SQL")}};
        // Both tables and the marker change together or not at all.
        ldb::Transaction tx(db);
        for (const auto& [table, column] : targets) {
            rs = db.openRecordset(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ")
                                  + column + QStringLiteral(" LIKE '*住所1+住所2 LIKE*'"));
            for (; !rs.eof(); rs.moveNext()) {
                rs.edit();
                rs[column] = rs[column].text().replace(oldText, newText);
                rs.update();
            }
            mShellKt::CloseObjects(rs);
        }
        CreateMarker(db, kMarkerAddressQuery);
        tx.commit();
    } catch (...) {
        mShellKt::CloseObjects(db, rs);
        showCurrentFailure(QStringLiteral("住所SQL"));
        return;
    }
    mShellKt::CloseObjects(db, rs);
}

} // namespace mVersionFixHelper
