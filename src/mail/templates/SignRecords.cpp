#include "mail/templates/SignRecords.h"

#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"

namespace SignRecords {

namespace {

QString table() { return ldb::sqltext::bracketName(StoreTables::name(QStringLiteral("雛形署名マスタ"))); }

Record read(ldb::Recordset& rs) {
    Record r;
    r.id = rs[u"ID"].value().toInt();
    r.number = rs[u"番号"].value().toInt();
    r.title = rs[u"タイトル"].text();
    r.subject = rs[u"件名"].text();
    r.body = rs[u"本体"].text();
    r.kind = qint16(rs[u"切替フラグ"].value().toInt());
    r.action = qint16(rs[u"動作"].value().toInt());
    r.mobile = qint16(rs[u"携帯フラグ"].value().toInt());
    r.actionIndex = qint16(rs[u"動作Index"].value().toInt());
    r.regulation = rs[u"規定"].toBool();
    r.order = rs[u"表示順"].value().toLongLong();
    return r;
}

QList<Record> select(ldb::Database& db, const QString& where, const QVariantList& params, const QString& tail = {}) {
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM ") + table() + QStringLiteral(" WHERE ") + where + tail,
                                         ldb::RecordsetKind::Snapshot, 0, params);
    QList<Record> out;
    for (; !rs.eof(); rs.moveNext())
        out << read(rs);
    rs.close();
    return out;
}

QVariant scalar(ldb::Database& db, const QString& sql, const QVariantList& params = {}) {
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot, 0, params);
    const QVariant v = rs.eof() || rs.field(0).isNull() ? QVariant() : rs.field(0).value();
    rs.close();
    return v;
}

struct Closer {
    ldb::Database& db;
    ~Closer() { mShellKt::closeAndClear(db); }
};

const QString kGroup = QStringLiteral("切替フラグ=? AND 動作=? AND 携帯フラグ=?");

} // namespace

QList<ActionKind> ActionKinds(bool signatures, bool ownMailer) {
    if (signatures)
        return {{QStringLiteral("署名"), -1}};
    QList<ActionKind> out;
    const struct {
        const char16_t* text;
        qint16 code;
        bool ownOnly;
    } kinds[] = {{u"新規作成メール", 0, true},    {u"メール送信", 1, false},       {u"帯送信", 2, false},
                 {u"画像送信", 3, false},         {u"部屋止送信", 4, false},       {u"一括メール送信", 5, false},
                 {u"元付メール送信", 6, false},   {u"客付メール送信", 7, false},   {u"オーナーメール送信", 13, false},
                 {u"自動返信メール", 9, true},    {u"パスワード発行", 8, false},   {u"賃料変更送信", 10, false},
                 {u"自動帯送信(物件変更)", 11, false}, {u"客付パスワード発行", 12, false}, {u"帯送信（送信&再送）", 14, false}};
    for (const auto& k : kinds)
        if (!k.ownOnly || ownMailer)
            out << ActionKind{QString::fromUtf16(k.text), k.code};
    return out;
}

QList<Record> List(const Group& group) {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    Closer close{db};
    return List(db, group);
}

QList<Record> List(ldb::Database& db, const Group& group) {
    QString where = QStringLiteral("切替フラグ=?");
    QVariantList params{group.kind};
    if (group.action >= 0) {
        where += QStringLiteral(" AND 動作=?");
        params << group.action;
    }
    if (group.mobile >= 1) {
        where += QStringLiteral(" AND 携帯フラグ=?");
        params << group.mobile;
    }
    return select(db, where, params, QStringLiteral(" ORDER BY 表示順 ASC"));
}

qint32 NextNumber() {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    Closer close{db};
    const QVariant max = scalar(db, QStringLiteral("SELECT max(番号) as 最大番号 FROM ") + table());
    return max.isValid() ? max.toInt() + 1 : 1;
}

std::optional<Record> FindNumber(qint16 kind, qint32 number, qint16 action, qint16 mobile) {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    Closer close{db};
    QString where = QStringLiteral("切替フラグ=? AND 番号=?");
    QVariantList params{kind, number};
    if (action >= 1) {
        where += QStringLiteral(" AND 動作=?");
        params << action;
    }
    if (mobile >= 1) {
        where += QStringLiteral(" AND 携帯フラグ=?");
        params << mobile;
    }
    const QList<Record> found = select(db, where, params);
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

std::optional<Record> Chosen(const Group& group, qint32 number) {
    if (number > 0)
        return FindNumber(group.kind, number, group.kind == 1 ? group.action : -1, group.mobile);
    for (const Record& r : List(group))
        if (r.regulation)
            return r;
    return std::nullopt;
}

QString ComposeBody(const QString& templateBody, const QString& addContents, const std::optional<QString>& signature) {
    QString body = templateBody;
    if (!body.isEmpty())
        body += QStringLiteral("\r\n");
    body += addContents;
    if (signature)
        body += QStringLiteral("\r\n") + *signature;
    return body;
}

bool GroupHasDefault(const Group& group, qint32 exceptId) {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    Closer close{db};
    return scalar(db, QStringLiteral("SELECT COUNT(*) FROM ") + table() + QStringLiteral(" WHERE ") + kGroup
                          + QStringLiteral(" AND 規定=True AND ID<>?"),
                  {group.kind, group.action, group.mobile, exceptId})
               .toInt()
           > 0;
}

std::optional<Record> Save(const Record& record) {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    Closer close{db};
    ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
    Record r = record;
    if (r.id >= 0) {
        const QList<Record> stored = select(db, QStringLiteral("ID=? AND 切替フラグ=?"), {r.id, r.kind});
        if (stored.isEmpty())
            return std::nullopt;
        // The group and the number stay as stored.
        r.number = stored.first().number;
        r.action = stored.first().action;
        r.mobile = stored.first().mobile;
        r.actionIndex = stored.first().actionIndex;
        if (r.order < 0)
            r.order = stored.first().order;
    } else {
        const QVariant maxNumber = scalar(db, QStringLiteral("SELECT max(番号) FROM ") + table());
        r.number = maxNumber.isValid() ? maxNumber.toInt() + 1 : 1;
        const QVariant lastOrder = scalar(db, QStringLiteral("SELECT max(表示順) FROM ") + table() + QStringLiteral(" WHERE ") + kGroup,
                                          {r.kind, r.action, r.mobile});
        r.order = lastOrder.isValid() ? lastOrder.toLongLong() + 1 : 0;
        const QVariant lastIndex = scalar(db, QStringLiteral("SELECT max(動作Index) FROM ") + table() + QStringLiteral(" WHERE ") + kGroup,
                                          {r.kind, r.action, r.mobile});
        r.actionIndex = qint16(lastIndex.isValid() ? lastIndex.toInt() + 1 : 1);
    }
    if (r.regulation)
        db.execute(QStringLiteral("UPDATE ") + table() + QStringLiteral(" SET 規定=False WHERE ") + kGroup
                       + QStringLiteral(" AND 規定=True AND ID<>?"),
                   {r.kind, r.action, r.mobile, r.id});
    if (r.id >= 0) {
        db.execute(QStringLiteral("UPDATE ") + table() + QStringLiteral(" SET タイトル=?, 件名=?, 本体=?, 規定=?, 表示順=? WHERE ID=?"),
                   {r.title, r.subject, r.body, r.regulation, r.order, r.id});
    } else {
        db.execute(QStringLiteral("INSERT INTO ") + table()
                       + QStringLiteral(" (番号, タイトル, 件名, 本体, 動作, 動作Index, 切替フラグ, 携帯フラグ, 規定, 表示順)"
                                        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {r.number, r.title, r.subject, r.body, r.action, r.actionIndex, r.kind, r.mobile, r.regulation, r.order});
        r.id = scalar(db, QStringLiteral("SELECT ID FROM ") + table() + QStringLiteral(" WHERE 番号=?"), {r.number}).toInt();
    }
    tx.commit();
    return r;
}

bool Delete(qint32 id) {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    Closer close{db};
    ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
    const qint64 n = db.execute(QStringLiteral("DELETE FROM ") + table() + QStringLiteral(" WHERE ID=?"), {id});
    tx.commit();
    return n > 0;
}

bool SwapOrder(qint32 firstId, qint32 secondId, qint16 kind) {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    Closer close{db};
    ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
    const QList<Record> a = select(db, QStringLiteral("ID=? AND 切替フラグ=?"), {firstId, kind});
    const QList<Record> b = select(db, QStringLiteral("ID=? AND 切替フラグ=?"), {secondId, kind});
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QString sql = QStringLiteral("UPDATE ") + table() + QStringLiteral(" SET 表示順=? WHERE ID=?");
    db.execute(sql, {b.first().order, firstId});
    db.execute(sql, {a.first().order, secondId});
    tx.commit();
    return true;
}

} // namespace SignRecords
