// The agent bulk edit's property references; see AgentReferences.h. Agent and property
// numbers reach SQL only bound.

#include "datamaint/AgentReferences.h"

#include <vector>

#include "core/shellkt/OpenIfNone.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Clock.h"
#include "property/search/cSQLEstBuilder.h"

namespace {

struct Role {
    qint16 bit;
    const char16_t* column;
    const char16_t* name;
    const char16_t* head;
};
constexpr Role kRoles[] = {
    {1, u"元付業者No", u"元付業者名", u"【 元付業者変更："},
    {2, u"客付業者No", u"客付業者名", u"【 客付業者変更："},
    {4, u"オーナーNo", u"オーナー名", u"【 オーナー変更："},
};

struct Visit {
    qint64 bukkenNo = 0;
    QString memo;
    qint64 no[3] = {};
    QString name[3];
};

// An empty memo becomes the entry; other text is followed by one blank and the entry.
QString appendMemo(const QString& memo, const QString& entry) {
    return memo.isEmpty() ? entry : memo + u' ' + entry;
}

} // namespace

namespace AgentReferences {

void ChangeRoles(ldb::Database& db, qint32 gyosyaNo, qint16 newKinds) {
    if (gyosyaNo == 0)
        return;
    const QString today = Clock::today().toString(QStringLiteral("yyyy/MM/dd"));
    cSQLEstBuilder builder;
    for (const char16_t* key : {u"mnt0", u"mnt1"}) {
        const QString base = builder.Utilities().GetQueryCollection(QString::fromUtf16(key));
        const QString table = builder.Utilities().GetQueryCollection(key[3] == u'0' ? QStringLiteral("tbl0")
                                                                                    : QStringLiteral("tbl1"));
        std::vector<Visit> visits;
        {
            ldb::Recordset rs =
                db.openRecordset(base + QStringLiteral(" WHERE 元付業者No=? OR 客付業者No=? OR オーナーNo=?"),
                                 ldb::RecordsetKind::ForwardOnly, 0, {gyosyaNo, gyosyaNo, gyosyaNo});
            RecordsetCloser close(rs);
            for (; !rs.eof(); rs.moveNext()) {
                Visit v;
                v.bukkenNo = rs[u"物件番号"].toLong();
                v.memo = rs[u"メモ"].text();
                for (int i = 0; i < 3; ++i) {
                    v.no[i] = rs[kRoles[i].column].toLong();
                    v.name[i] = rs[kRoles[i].name].text();
                }
                visits.push_back(std::move(v));
            }
        }
        const QString update = QStringLiteral("UPDATE ") + table +
                               QStringLiteral(" SET 元付業者No=?,客付業者No=?,オーナーNo=?,メモ=? WHERE 物件番号=?");
        for (const Visit& v : visits) {
            QString memo = v.memo;
            qint64 after[3];
            for (int i = 0; i < 3; ++i) {
                const bool holds = (newKinds & kRoles[i].bit) != 0;
                if (holds && v.no[i] != 0 && v.no[i] != gyosyaNo)
                    memo = appendMemo(memo, QString::fromUtf16(kRoles[i].head) + v.name[i] + QStringLiteral("(業者No=") +
                                                QString::number(v.no[i]) + QStringLiteral(")から変更 ") + today +
                                                QStringLiteral(" 】"));
                after[i] = holds ? gyosyaNo : (v.no[i] == gyosyaNo ? 0 : v.no[i]);
            }
            db.execute(update, {after[0], after[1], after[2], memo, v.bukkenNo});
        }
    }
}

} // namespace AgentReferences
