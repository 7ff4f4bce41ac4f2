#include "exchange/placement/PlacementCodes.h"

#include "exchange/placement/PlacementLogged.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/RecordNumbers.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbError.h"

namespace PlacementCodes {

namespace {

template <class F>
auto logged(const char16_t* name, F&& work) {
    return PlacementLogged::run(name, std::forward<F>(work));
}

// sql: the display order of the entry named by the first parameter, restricted to the
// kind by the others.
QString buildCode(ldb::Database& db, const QString& names, const QVariantList& kind, int length, const QString& sql,
                  int orderOffset) {
    QString code(length, u'0');
    for (const QString& piece : names.split(QStringLiteral("、"))) {
        if (piece.trimmed().isEmpty())
            continue;
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::ForwardOnly, 0, QVariantList{piece} + kind);
        RecordsetCloser close(rs);
        if (rs.eof())
            continue;
        const qint64 position = rs[0].toLong() - orderOffset;
        if (position < 0 || position >= length)
            throw VbError(5, QStringLiteral("プロシージャの呼び出し、または引数が不正です。"));
        code[qsizetype(position)] = u'1';
    }
    return code;
}

} // namespace

qint64 GetNewBukkenNo(ldb::Database& db) {
    return logged(u"GetNewBukkenNo", [&] { return RecordNumbers::take(db, QStringLiteral("物件番号")); });
}

QString GetSyumokuCode(ldb::Database& db, const QString& names, int kind) {
    return logged(u"GetSyumokuCode", [&] {
        return buildCode(db, names, {2 * kind, 2 * kind + 1}, 2,
                         QStringLiteral("SELECT ID FROM 種目マスタ WHERE 名称=? AND ID>=? AND ID<=?"), 2 * kind);
    });
}

QString GetTokusenCode(ldb::Database& db, const QString& names, int kind) {
    return logged(u"GetTokusenCode", [&] {
        return buildCode(db, names, {kind}, 200, QStringLiteral("SELECT 表示順番 FROM 特選マスタ WHERE 特選名称=? AND 切替フラグ=?"), 0);
    });
}

QString GetTokusyokuCode(ldb::Database& db, const QString& names, int kind) {
    return logged(u"GetTokusyokuCode", [&] {
        return buildCode(db, names, {kind}, 200, QStringLiteral("SELECT 表示順番 FROM 特色マスタ WHERE 特色名称=? AND 種別番号=?"), 0);
    });
}

bool Database_Move(ldb::Database& db, ldb::Recordset& source, const QString& target) {
    if (source.eof())
        return false;
    return logged(u"Database_Move", [&] {
        ldb::Recordset to = db.openRecordset(target, ldb::RecordsetKind::Dynaset);
        RecordsetCloser close(to);
        to.addNew();
        for (int i = 0; i < source.fieldCount(); ++i)
            to[source.field(i).name()] = source.field(i).value();
        to.update();
        source.deleteCurrent();
        return true;
    });
}

} // namespace PlacementCodes
