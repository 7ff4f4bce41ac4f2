#include "maintenance/mDbUtilities.h"

#include "core/log/DeferredMessage.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_buildings.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbConvert.h"

namespace mDbUtilities {

namespace {

QString nowText() { return Clock::now().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")); }
QString todayText() { return Clock::today().toString(QStringLiteral("yyyy/MM/dd")); }

// The property number of rs's current row; nothing to do at its end.
bool currentNumber(const ldb::Recordset& rs, qint64& no) {
    if (rs.eof() || rs.bof())
        return false;
    no = rs[u"物件番号"].toLong();
    return true;
}

void deleteRows(ldb::Database& db, const ldb::Recordset& rs, const QString& table, const QString& column) {
    qint64 no = 0;
    if (!currentNumber(rs, no))
        return;
    db.execute(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") + column + QStringLiteral("=?"), {no});
}

// Opens the property's row of a one-row-per-property table for editing, or a new one.
ldb::Recordset editOrAdd(ldb::Database& db, const QString& table, qint64 no) {
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE 物件番号=?"),
                                         ldb::RecordsetKind::Dynaset, 0, {no});
    if (rs.eof()) {
        rs.addNew();
        rs[u"物件番号"] = no;
    } else {
        rs.edit();
    }
    return rs;
}

} // namespace

std::int32_t GetTouNo(std::int32_t bukkenNo, std::int32_t& touNo, ldb::Database& db) {
    ldb::Workspace* ws = DeferredMessage::workspaceOf(db);
    try {
        OpenIfNone own(db);
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT 棟番号, COUNT(*) AS 件数 FROM 棟物件 WHERE 物件番号=? GROUP BY 棟番号 ORDER BY 棟番号"),
            ldb::RecordsetKind::Snapshot, 0, {bukkenNo});
        RecordsetCloser close(rs);
        if (rs.eof()) {
            touNo = 0;
            return 0;
        }
        touNo = std::int32_t(rs[u"棟番号"].toLong());
        return std::int32_t(rs[u"件数"].toLong());
    } catch (const AppError& e) {
        DeferredMessage::showError(ws, e, errorReportBox(QStringLiteral("mDbUtilities.GetTouNo")));
        return 0;
    }
}

std::int32_t CountPriceHistory(std::int32_t bukkenNo, int attribute, ldb::Database& db) {
    ldb::Workspace* ws = DeferredMessage::workspaceOf(db);
    try {
        OpenIfNone own(db);
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT 物件No,COUNT(*) AS サマリ FROM 価格履歴マスタ WHERE 物件No=? AND 属性=? GROUP BY 物件No"),
            ldb::RecordsetKind::Snapshot, 0, {bukkenNo, attribute});
        RecordsetCloser close(rs);
        return rs.eof() ? 0 : std::int32_t(rs[u"サマリ"].toLong());
    } catch (const AppError& e) {
        DeferredMessage::showError(ws, e, errorReportBox(QStringLiteral("mDbUtilities.CountPriceHistory")));
        return 0;
    }
}

void DeleteTouBukken(std::int32_t bukkenNo, std::int32_t touNo, ldb::Database& db) {
    ldb::Workspace* ws = DeferredMessage::workspaceOf(db);
    try {
        OpenIfNone own(db);
        db.execute(QStringLiteral("DELETE FROM 棟物件 WHERE 棟番号=? AND 物件番号=?"), {touNo, bukkenNo});
    } catch (const AppError& e) {
        DeferredMessage::showError(ws, e, errorReportBox(QStringLiteral("mDbUtilities.DeleteTouBukken")));
    }
}

void SetTouUpdateTime(std::int32_t touNo, int flag, ldb::Database& db) {
    ldb::Workspace* ws = DeferredMessage::workspaceOf(db);
    try {
        OpenIfNone own(db);
        db.execute(QStringLiteral("UPDATE 棟マスタ SET 棟情報更新=?, 更新日時=? WHERE 棟番号=?"), {flag, nowText(), touNo});
    } catch (const AppError& e) {
        DeferredMessage::showError(ws, e, errorReportBox(QStringLiteral("mDbUtilities.SetTouUpdateTime")));
    }
}

void TouChangedMark(std::int32_t bukkenNo, ldb::Database& db) {
    db.execute(QStringLiteral("UPDATE 棟マスタ SET 棟情報更新=1, 更新日時=? WHERE 棟番号 IN "
                              "(SELECT 棟番号 FROM 棟物件 WHERE 物件番号=?)"),
               {nowText(), bukkenNo});
}

bool SaveTouAuto(const QString& name, std::int32_t bukkenNo, int kind, int method, ldb::Database& db, bool* failed) {
    if (failed)
        *failed = false;
    if (name.isEmpty())
        return false;
    ldb::Workspace* ws = DeferredMessage::workspaceOf(db);
    try {
        OpenIfNone own(db);
        // The name is a value of the statement; for the containing match its wildcards are literal.
        const QString match = method == 0 ? QStringLiteral("棟物件名=?") : QStringLiteral("棟物件名 LIKE ?");
        const QString value = method == 0 ? name : u'*' + ldb::sqltext::escapeLike(name) + u'*';
        ldb::Recordset tou = db.openRecordset(QStringLiteral("SELECT 棟番号 FROM 棟マスタ WHERE 種別=? AND ") + match
                                                  + QStringLiteral(" ORDER BY 棟番号"),
                                              ldb::RecordsetKind::Snapshot, 0, {kind, value});
        RecordsetCloser closeTou(tou);
        if (tou.eof())
            return false;
        const qint64 touNo = tou[u"棟番号"].toLong();
        ldb::Recordset member = db.openRecordset(QStringLiteral("SELECT 棟番号 FROM 棟物件 WHERE 物件番号=?"),
                                                 ldb::RecordsetKind::Snapshot, 0, {bukkenNo});
        RecordsetCloser closeMember(member);
        if (member.eof()) {
            // Both writes or neither (a savepoint inside the caller's transaction).
            ldb::Transaction tx(db);
            mShellKt::AddTouBukken(db, bukkenNo, touNo);
            db.execute(QStringLiteral("UPDATE 棟マスタ SET 棟情報更新=1 WHERE 棟番号=?"), {touNo});
            tx.commit();
        }
        return true;
    } catch (const AppError& e) {
        Logger().WarnOut(QStringLiteral("SaveTouAuto"), e.number(), e.description(), e.source());
        DeferredMessage::showError(ws, e, errorReportBox());
        if (failed)
            *failed = true;
        return false;
    }
}

bool AddBunruiHistory(std::int32_t bukkenNo, int bunrui, ldb::Database& db) {
    ldb::Workspace* ws = DeferredMessage::workspaceOf(db);
    try {
        OpenIfNone own(db);
        db.execute(QStringLiteral("INSERT INTO 物件分類変更履歴 (物件番号, 分類, 日付) VALUES (?, ?, ?)"),
                   {bukkenNo, bunrui, todayText()});
        return false;
    } catch (const AppError& e) {
        DeferredMessage::showError(ws, e, errorReportBox(QStringLiteral("mDbUtilities.AddBunruiHistory")));
        return true;
    }
}

void CopyLatLng(ldb::Database& db, std::int32_t source, std::int32_t target) {
    ldb::Recordset from = db.openRecordset(QStringLiteral("SELECT * FROM 緯度経度マスタ WHERE 物件ID=?"),
                                           ldb::RecordsetKind::Snapshot, 0, {source});
    QList<std::pair<QString, QVariant>> values;
    if (!from.eof())
        for (int i = 0; i < from.fieldCount(); ++i)
            // The copy gets its own row number.
            if (from.field(i).name() != u"物件ID" && from.field(i).name() != u"ID")
                values.append({from.field(i).name(), from.field(i).value()});
    const bool found = !from.eof();
    from.close();
    if (!found)
        return;
    ldb::Recordset to = db.openRecordset(QStringLiteral("SELECT * FROM 緯度経度マスタ WHERE 物件ID=?"),
                                         ldb::RecordsetKind::Dynaset, 0, {target});
    if (to.eof())
        to.addNew();
    else
        to.edit();
    to[u"物件ID"] = target;
    for (const auto& [column, value] : values)
        to[column] = value;
    to.update();
    to.close();
}

void DeleteBunruiHistory(ldb::Database& db, const ldb::Recordset& rs) {
    deleteRows(db, rs, QStringLiteral("物件分類変更履歴"), QStringLiteral("物件番号"));
}

void DeleteLatLng(ldb::Database& db, const ldb::Recordset& rs) {
    deleteRows(db, rs, QStringLiteral("緯度経度マスタ"), QStringLiteral("物件ID"));
}

void DeletePriceHistory(ldb::Database& db, const ldb::Recordset& rs) {
    deleteRows(db, rs, QStringLiteral("価格履歴マスタ"), QStringLiteral("物件No"));
}

void DeleteDownloadInfo(ldb::Database& db, const ldb::Recordset& rs) {
    deleteRows(db, rs, QStringLiteral("客付ダウンロードマスタ"), QStringLiteral("物件番号"));
}

void DeleteGazoRecords(ldb::Database& db, const ldb::Recordset& rs) {
    try {
        // A savepoint, so that a failure leaves no half of it behind.
        ldb::Transaction tx(db);
        deleteRows(db, rs, QStringLiteral("画像マスタ"), QStringLiteral("物件番号"));
        tx.commit();
    } catch (const AppError&) {
    }
}

void DeleteSyohiyou(ldb::Database& db, const ldb::Recordset& rs) {
    qint64 no = 0;
    if (!currentNumber(rs, no))
        return;
    const QString table = rs[u"物件分類"].toLong() != 0 ? QStringLiteral("T_不要物件") : QStringLiteral("T_取扱物件");
    db.execute(QStringLiteral("DELETE FROM ") + table + QStringLiteral("諸費用 WHERE 物件番号=?"), {no});
}

bool DataMoveSyohiyou(ldb::Database& db, qint64 bukkenNo, int fromClass, int toClass, bool yenUnit, bool nullAmountZero) {
    const auto table = [](int cls) { return cls != 0 ? QStringLiteral("T_不要物件諸費用") : QStringLiteral("T_取扱物件諸費用"); };
    if (table(fromClass) == table(toClass))
        return true;
    try {
        QList<QVariantList> rows;
        {
            ldb::Recordset from = db.openRecordset(QStringLiteral("SELECT * FROM ") + table(fromClass) + QStringLiteral(" WHERE 物件番号=?"),
                                                   ldb::RecordsetKind::Snapshot, 0, {bukkenNo});
            RecordsetCloser close(from);
            const auto number = [&](const char16_t* column) { return from[column].isNull() ? 0.0 : VbConvert::Val(from[column].text()); };
            // Name, amount and unit go over as their texts (a Null name or unit as an empty
            // text); a Null amount stays Null (the amount column takes no empty text), or
            // becomes 0 where the caller asks for the amount's numeric value.
            for (; !from.eof(); from.moveNext()) {
                const ldb::Field amount = from[u"諸費用額"];
                const QVariant nullAmount = nullAmountZero ? QVariant(0) : QVariant();
                rows << QVariantList{number(u"物件番号"), number(u"表示順"), from[u"諸費用名"].text(),
                                     amount.isNull() ? nullAmount : QVariant(amount.text()),
                                     yenUnit ? QStringLiteral("円") : from[u"単位"].text()};
            }
        }
        for (const QVariantList& row : rows)
            db.execute(QStringLiteral("INSERT INTO ") + table(toClass)
                           + QStringLiteral(" (物件番号, 表示順, 諸費用名, 諸費用額, 単位) VALUES (?, ?, ?, ?, ?)"),
                       row);
        db.execute(QStringLiteral("DELETE FROM ") + table(fromClass) + QStringLiteral(" WHERE 物件番号=?"), {bukkenNo});
        return true;
    } catch (const AppError& e) {
        Logger().WarnOut(QStringLiteral("DataMoveSyohiyou"), e.number(), e.description(), e.source());
        throw;
    }
}

void AddDeleteHistory(ldb::Database& db, const ldb::Recordset& rs) {
    qint64 no = 0;
    if (!currentNumber(rs, no))
        return;
    ldb::Recordset h = editOrAdd(db, QStringLiteral("削除履歴マスタ"), no);
    RecordsetCloser close(h);
    for (const char16_t* column : {u"沿線番号", u"沿線番号2", u"沿線番号3", u"駅番号", u"駅番号2", u"駅番号3", u"駅名",
                                   u"駅名2", u"駅名3", u"種目コード", u"特選コード", u"種別"}) {
        const QStringView name(column);
        h[name] = rs[name].value();
    }
    h[u"削除日"] = todayText();
    h.update();
}

void AddBukkenDeleteLog(ldb::Database& db, const ldb::Recordset& rs) {
    qint64 no = 0;
    if (!currentNumber(rs, no))
        return;
    ldb::Recordset h = editOrAdd(db, QStringLiteral("物件削除履歴"), no);
    RecordsetCloser close(h);
    h[u"削除日"] = nowText();
    h.update();
}

void DeleteAccountNo(ldb::Database& db, qint64 gyosyaNo) {
    if (!db.tableExists(u"口座番号マスタ"))
        return;
    db.execute(QStringLiteral("DELETE FROM 口座番号マスタ WHERE 業者No=?"), {gyosyaNo});
}

bool AddPriceHistory(std::int32_t bukkenNo, int attribute, double before, double after, bool showOnWeb,
                     ldb::Database& db) {
    const QString unit = attribute == 1 ? QStringLiteral("円") : attribute == 2 ? QStringLiteral("万円") : QStringLiteral("");
    ldb::Workspace* ws = DeferredMessage::workspaceOf(db);
    try {
        OpenIfNone own(db);
        db.execute(QStringLiteral("INSERT INTO 価格履歴マスタ (物件No, 属性, 日付, 金額変更前, 金額, 単位, HP掲載, コメント) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {bukkenNo, attribute, todayText(), before, after, unit, showOnWeb, QString()});
        return false;
    } catch (const AppError& e) {
        DeferredMessage::showError(ws, e, errorReportBox(QStringLiteral("mDbUtilities.AddPriceHistory")));
        return true;
    }
}

QString AddSyohiyouJoin(const QString& selectParts, const QString& secondClause, const QString& fromClause) {
    const QString searched = selectParts + u' ' + secondClause;
    QString joins;
    int count = 0;
    for (int n = 1; n <= 4; ++n) {
        const QString digit = QString::number(n);
        if (!searched.contains(QStringLiteral("諸費用額") + digit) && !searched.contains(QStringLiteral("諸費用名") + digit))
            continue;
        const QString query = QStringLiteral("Q_取扱物件諸費用") + digit;
        joins += QStringLiteral(") LEFT JOIN ") + query + QStringLiteral(" ON T_取扱物件.物件番号=") + query
                 + QStringLiteral(".諸費用物件番号") + digit + u' ';
        ++count;
    }
    QString result = QString(count, u'(') + fromClause + joins;
    if (result.count(QStringLiteral("JOIN"), Qt::CaseInsensitive) < 2) {
        result.remove(u'(');
        result.remove(u')');
    }
    return result;
}

void SetLatLngKaiin(std::int32_t bukkenNo, int tableFlag, int publishOption, ldb::Database& db) {
    OpenIfNone own(db);
    const QString table = tableFlag != 0 ? QStringLiteral("T_不要物件") : QStringLiteral("T_取扱物件");
    // The map row of a property that is stored in that table.
    db.execute(QStringLiteral("UPDATE 緯度経度マスタ SET 会員公開=? WHERE 物件ID=? AND 物件ID IN (SELECT 物件番号 FROM ") + table
                   + QStringLiteral(" WHERE 物件番号=?)"),
               {publishOption == 2, bukkenNo, bukkenNo});
}

void SetYachinChangeFlg(std::int32_t bukkenNo, ldb::Database& db) {
    OpenIfNone own(db);
    const QString table = StoreTables::name(QStringLiteral("送信済みリスト"));
    if (!db.tableExists(table))
        return;
    db.execute(QStringLiteral("UPDATE ") + ldb::sqltext::bracketName(table) + QStringLiteral(" SET 賃料変更Flg=True WHERE 物件番号=?"),
               {bukkenNo});
}

} // namespace mDbUtilities
