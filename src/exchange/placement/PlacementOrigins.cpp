/*
 * Ties a stored property to the row of a placement file it came from, through a text key made of
 * agent number and origin number. SetKeltoNo stores the text dataNumber builds and FindKeltoNo
 * searches for exactly that text, so a change of its format would leave the properties already
 * stored unrecognised. The database functions do their work inside logged, so an AppError is
 * logged under the function's own name and still reaches the caller.
 */
#include "exchange/placement/PlacementOrigins.h"

#include "exchange/placement/PlacementLogged.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/OpenIfNone.h"
#include "platform/db/Recordset.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"

namespace PlacementOrigins {

namespace {

template <class F>
auto logged(const char16_t* name, F&& work) {
    return PlacementLogged::run(name, std::forward<F>(work));
}

QString today() { return Clock::today().toString(QStringLiteral("yyyy/MM/dd")); }

} // namespace

QString dataNumber(qint32 agentNo, qint32 originNo) {
    return QString::number(agentNo) + u'-' + QString::number(originNo);
}

qint32 GetAgentNo(ldb::Database& db, const Office& office, bool lookupOnly) {
    return logged(u"GetAgentNo", [&] { return cGetGyosya::GetOriginAgent(db, office, lookupOnly); });
}

bool FindKeltoNo(ldb::Database& db, qint32 agentNo, qint32 originNo) {
    if (agentNo <= 0 || originNo <= 0)
        return false;
    return logged(u"FindKeltoNo", [&] {
        // The inner join makes an origin record count only while its property still stands in the
        // table searched; the agent is tested on the property itself, so a property since given to
        // another agent is not found.
        const QString part = QStringLiteral("SELECT %1.物件番号 FROM %1 INNER JOIN 客付ダウンロードマスタ ON "
                                            "%1.物件番号=客付ダウンロードマスタ.物件番号 "
                                            "WHERE 客付ダウンロードマスタ.keltoNo=? AND %1.元付業者No=?");
        const QString key = dataNumber(agentNo, originNo);
        // The key and agent are bound twice because each half of the UNION has its own two
        // placeholders, in that order.
        ldb::Recordset rs = db.openRecordset(part.arg(QStringLiteral("T_取扱物件")) + QStringLiteral(" UNION ")
                                                 + part.arg(QStringLiteral("T_不要物件")),
                                             ldb::RecordsetKind::ForwardOnly, 0, {key, agentNo, key, agentNo});
        RecordsetCloser close(rs);
        return !rs.eof();
    });
}

bool SetKeltoNo(ldb::Database& db, qint32 propertyNo, qint32 agentNo, qint32 originNo) {
    // True here means there was nothing to record, not that a record exists.
    if (agentNo <= 0 || originNo <= 0)
        return true;
    return logged(u"SetKeltoNo", [&] {
        bool exists = false;
        {
            // The inner block ends the life of this recordset before the same table is written.
            ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 物件番号 FROM 客付ダウンロードマスタ WHERE 物件番号=?"),
                                                 ldb::RecordsetKind::ForwardOnly, 0, {propertyNo});
            RecordsetCloser close(rs);
            exists = !rs.eof();
        }
        if (exists)
            db.execute(QStringLiteral("UPDATE 客付ダウンロードマスタ SET 登録日=?, 更新日=? WHERE 物件番号=?"),
                       {today(), today(), propertyNo});
        else
            db.execute(QStringLiteral("INSERT INTO 客付ダウンロードマスタ (物件番号, keltoNo, 登録日, 更新日) VALUES (?,?,?,'')"),
                       {propertyNo, dataNumber(agentNo, originNo), today()});
        return true;
    });
}

QString ReadGyosya(ldb::Database& db, qint32 agentNo) {
    return logged(u"ReadGyosya", [&] {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 業者No, 業者名 FROM 業者マスタ WHERE 業者No=?"),
                                             ldb::RecordsetKind::ForwardOnly, 0, {agentNo});
        RecordsetCloser close(rs);
        // The empty text tells Database_Write to leave メモ alone.
        if (rs.eof())
            return QString();
        return QStringLiteral("【元付け業者変更：") + rs[u"業者名"].text() + QStringLiteral("(業者No=")
               + QString::number(rs[u"業者No"].toLong()) + QStringLiteral(")から変更 ") + today() + QStringLiteral(" 】");
    });
}

} // namespace PlacementOrigins
