// The agent's roles on the stored properties; see AgentRoles.h. Agent and property
// numbers reach SQL only as bound numbers.

#include "agent/AgentRoles.h"

#include <vector>

#include "core/shellkt/OpenIfNone.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Clock.h"
#include "property/search/cSQLEstBuilder.h"

namespace {

// The three roles: the bit of the kinds, the number column, the label of the memo entry.
struct Role {
    qint16 bit;
    const char16_t* column;
    const char16_t* entry;
    const char16_t* name;
};
constexpr Role kRoles[] = {
    {1, u"元付業者No", u"【 元付業者変更：", u"元付業者名"},
    {2, u"客付業者No", u"【 客付業者変更：", u"客付業者名"},
    {4, u"オーナーNo", u"【 オーナー変更：", u"オーナー名"},
};

} // namespace

namespace AgentRoles {

qint16 RoleBit(int role) { return kRoles[role].bit; }

QString DisplacedEntry(int role, const RoleVisit& v) {
    return QString::fromUtf16(kRoles[role].entry) + v.name[role] + QStringLiteral("(業者No=") +
           QString::number(v.no[role]) + QStringLiteral(")から変更 ") +
           Clock::today().toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral(" 】");
}

void ChangeEach(ldb::Database& db, qint32 gyosyaNo, qint16 roles, const RoleChange& change) {
    QStringList held;
    QVariantList heldParams;
    for (const Role& r : kRoles)
        if ((roles & r.bit) != 0) {
            held << QString::fromUtf16(r.column) + QStringLiteral("=?");
            heldParams << gyosyaNo;
        }
    if (held.isEmpty())
        return;
    cSQLEstBuilder builder;
    for (const char16_t* key : {u"mnt0", u"mnt1"}) {
        const QString base = builder.Utilities().GetQueryCollection(QString::fromUtf16(key));
        const QString table = builder.Utilities().GetQueryCollection(key[3] == u'0' ? QStringLiteral("tbl0")
                                                                                    : QStringLiteral("tbl1"));
        std::vector<RoleVisit> visits;
        {
            ldb::Recordset rs = db.openRecordset(base + QStringLiteral(" WHERE ") + held.join(QStringLiteral(" OR ")),
                                                 ldb::RecordsetKind::ForwardOnly, 0, heldParams);
            RecordsetCloser close(rs);
            for (; !rs.eof(); rs.moveNext()) {
                RoleVisit v;
                v.bukkenNo = rs[u"物件番号"].toLong();
                v.memo = rs[u"メモ"].text();
                for (int i = 0; i < 3; ++i) {
                    v.no[i] = rs[kRoles[i].column].toLong();
                    v.empty[i] = rs[kRoles[i].column].isNull();
                    v.name[i] = rs[kRoles[i].name].text();
                }
                visits.push_back(std::move(v));
            }
        }
        const QString update = QStringLiteral("UPDATE ") + table +
                               QStringLiteral(" SET 元付業者No=?,客付業者No=?,オーナーNo=?,メモ=? WHERE 物件番号=?");
        for (const RoleVisit& v : visits) {
            qint64 after[3] = {v.no[0], v.no[1], v.no[2]};
            QString memo = v.memo;
            change(v, after, memo);
            // A role left empty stays empty, not 0.
            QVariantList values;
            for (int i = 0; i < 3; ++i)
                values << (v.empty[i] && after[i] == v.no[i] ? QVariant() : QVariant(after[i]));
            db.execute(update, values + QVariantList{memo, v.bukkenNo});
        }
    }
}

void ChangeBukkenGyosya(ldb::Database& db, qint32 gyosyaNo, qint16 oldKinds, qint16 newKinds) {
    if (newKinds == 0 || gyosyaNo == 0 || oldKinds < 1 || oldKinds > 7)
        return;
    // The properties of the roles the agent held are visited.
    ChangeEach(db, gyosyaNo, oldKinds, [&](const RoleVisit& v, qint64 after[3], QString& memo) {
        QString line;
        for (int i = 0; i < 3; ++i) {
            const bool gains = (newKinds & RoleBit(i)) != 0;
            if (gains && v.no[i] != 0 && v.no[i] != gyosyaNo) {
                // Entries after the first follow without a blank; a line that does not
                // begin with the 元付 entry begins with one.
                if (line.isEmpty() && i > 0)
                    line += u' ';
                line += DisplacedEntry(i, v);
            }
            after[i] = gains ? gyosyaNo : (v.no[i] == gyosyaNo ? 0 : v.no[i]);
        }
        memo += line;
    });
}

} // namespace AgentRoles
