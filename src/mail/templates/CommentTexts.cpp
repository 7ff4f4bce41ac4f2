#include "mail/templates/CommentTexts.h"

#include <functional>

#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"

namespace CommentTexts {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

struct Closer {
    ldb::Database& db;
    ~Closer() { mShellKt::closeAndClear(db); }
};

QString quoted(int sendMode) { return ldb::sqltext::bracketName(Table(sendMode)); }

bool exists(ldb::Database& db, int sendMode, qint32 id) {
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT ID FROM ") + quoted(sendMode) + QStringLiteral(" WHERE ID=?"),
                                         ldb::RecordsetKind::Snapshot, 0, {id});
    const bool found = !rs.eof();
    rs.close();
    return found;
}

void each(int sendMode, int mobile, bool shownOnly, const std::function<void(const Row&)>& take) {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    Closer close{db};
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM ") + quoted(sendMode) + QStringLiteral(" WHERE 携帯フラグ=?") +
                                             (shownOnly ? QStringLiteral(" AND 表示 = True") : QString()) +
                                             QStringLiteral(" ORDER BY 表示順 ASC"),
                                         ldb::RecordsetKind::Snapshot, 0, {mobile});
    for (; !rs.eof(); rs.moveNext()) {
        Row r;
        r.id = rs[u"ID"].value().toInt();
        r.kind = qint16(rs[u"情報"].value().toInt());
        r.mobile = qint16(rs[u"携帯フラグ"].value().toInt());
        r.text = rs[u"説明"].text();
        r.order = rs[u"表示順"].value().toInt();
        r.shown = rs[u"表示"].toBool();
        take(r);
    }
    rs.close();
}

QList<Row> select(int sendMode, int mobile, bool shownOnly) {
    QList<Row> out;
    each(sendMode, mobile, shownOnly, [&out](const Row& r) { out << r; });
    return out;
}

} // namespace

QString Table(int sendMode) {
    return StoreTables::name(sendMode != 0 ? QStringLiteral("帯送信用雛型説明マスタ") : QStringLiteral("雛形説明マスタ"));
}

QString ChangeInfoName(int kind) {
    switch (kind) {
    case 1: return QStringLiteral("成約済送信用");
    case 2: return QStringLiteral("商談中送信用");
    case 3: return QStringLiteral("部屋止め送信用");
    case 4: return QStringLiteral("賃料変更送信用");
    default: return {};
    }
}

QString BandInfoName(int kind) {
    switch (kind) {
    case 0: return QStringLiteral("再送信用");
    case 1: return QStringLiteral("商談中送信用");
    case 2: return QStringLiteral("成約済送信用");
    case 3: return QStringLiteral("部屋止め送信用");
    case 4: return QStringLiteral("賃料変更送信用");
    case 5: return QStringLiteral("マッチング物件送信用");
    default: return {};
    }
}

QString KindName(int sendMode, int kind) { return sendMode != 0 ? BandInfoName(kind) : ChangeInfoName(kind); }

QList<Row> List(int sendMode, int mobile) { return select(sendMode, mobile, false); }

void ForEach(int sendMode, int mobile, const std::function<void(const Row&)>& take) { each(sendMode, mobile, false, take); }

bool SaveText(int sendMode, qint32 id, const QString& text) {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    Closer close{db};
    return db.execute(QStringLiteral("UPDATE ") + quoted(sendMode) + QStringLiteral(" SET 説明=? WHERE ID=?"), {text, id}) > 0;
}

MoveResult WriteOrders(int sendMode, const OrderWrite& first, const OrderWrite& second) {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    Closer close{db};
    const QString sql = QStringLiteral("UPDATE ") + quoted(sendMode) + QStringLiteral(" SET 表示順=? WHERE ID=?");
    ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
    MoveResult result;
    result.firstFound = db.execute(sql, {first.order, first.id}) > 0;
    result.secondFound = db.execute(sql, {second.order, second.id}) > 0;
    tx.commit();
    return result;
}

std::optional<bool> ToggleShown(int sendMode, qint32 id, bool shownNow) {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    Closer close{db};
    if (!exists(db, sendMode, id))
        return std::nullopt;
    db.execute(QStringLiteral("UPDATE ") + quoted(sendMode) + QStringLiteral(" SET 表示=? WHERE ID=?"), {!shownNow, id});
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 表示 FROM ") + quoted(sendMode) + QStringLiteral(" WHERE ID=?"),
                                         ldb::RecordsetKind::Snapshot, 0, {id});
    const std::optional<bool> value = rs.eof() ? std::nullopt : std::optional<bool>(rs[u"表示"].toBool());
    rs.close();
    return value;
}

QString Sample(int actionKind, int mobile) {
    const QString stars(40, u'*');
    QString text;
    for (const Row& r : select(actionKind == 11 ? 0 : 1, mobile, true))
        text += kCrLf + r.text + kCrLf + stars + kCrLf + kCrLf + QStringLiteral("　　　～　ここに物件情報が入ります　～") + kCrLf +
                kCrLf + stars + kCrLf;
    return text;
}

} // namespace CommentTexts
