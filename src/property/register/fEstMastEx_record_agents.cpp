// fEstMastEx: the agent and owner links of the record load and save. The property row
// keeps each party's 業者No; the save turns the party's fields into a number by
// finding the agent by name and phone (updating it) or inserting a new one numbered
// highest + 1. It runs inside the save's transaction: a database error reaches the
// save, which then reports it and rolls the whole property back (a party is never
// silently dropped). Two saves inserting at once meet on the file's write lock; the
// later one fails and rolls back.

#include <QPushButton>

#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "property/register/fEstMastEx.h"
#include "property/register/fEstMastEx_record.h"

using namespace EstRecord;

namespace {

struct Party {
    const char16_t* prefix;  // column prefix of the list query
    const char16_t* number;  // the property row's column
    qint16 kind;             // the party kind given to GyosyaWrite
};
constexpr Party kParties[] = {{u"元付業者", u"元付業者No", 0}, {u"客付業者", u"客付業者No", 1}, {u"オーナー", u"オーナーNo", 3}};

// The rows of 業者マスタ with this name and phone (row 0 never), as the database
// compares texts.
ldb::Recordset findAgent(ldb::Database& db, const QString& name, const QString& tel, ldb::RecordsetKind kind) {
    return db.openRecordset(QStringLiteral("SELECT * FROM 業者マスタ WHERE 業者名=? AND 業者Tel=? AND 業者No<>0"), kind, 0,
                            {name, tel});
}

QString nowText() { return Clock::now().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")); }

} // namespace

void fEstMastEx::readAgents(ldb::Recordset& rs) {
    for (int p = 0; p < 3; ++p) {
        const QString prefix = QString::fromUtf16(kParties[p].prefix);
        // The owner's name column is オーナー名, the agents' 元付業者名 / 客付業者名.
        ctl<VbTextBox>(u"txtGyousya"_qs, p)->setText(trim(valueText(rs, prefix + u"名"_qs)));
        ctl<VbTextBox>(u"txtGyouTel"_qs, p)->setText(trim(valueText(rs, prefix + u"Tel"_qs)));
        ctl<VbTextBox>(u"txtGyouFax"_qs, p)->setText(trim(valueText(rs, prefix + u"Fax"_qs)));
        ctl<VbTextBox>(u"txtGyouEmail"_qs, p)->setText(trim(valueText(rs, prefix + u"Email"_qs)));
        ctl<QPushButton>(u"pbURL"_qs, p)->setToolTip(trim(valueText(rs, prefix + u"URL"_qs)));
        ctl<VbTextBox>(u"txtGyouKeitaiTel"_qs, p)->setText(trim(valueText(rs, prefix + u"携帯電話"_qs)));
    }
    ctl<VbTextBox>(u"txtTantousya"_qs)->setText(trim(valueText(rs, u"担当者")));
}

void fEstMastEx::writeAgents(ldb::Recordset& rs) {
    for (int p = 0; p < 3; ++p) {
        qint32 kindSet = 0;
        const qint32 no = GyosyaWrite(kParties[p].kind, trim(ctl<VbTextBox>(u"txtGyousya"_qs, p)->text()),
                                      trim(ctl<VbTextBox>(u"txtGyouTel"_qs, p)->text()),
                                      trim(ctl<VbTextBox>(u"txtGyouFax"_qs, p)->text()),
                                      trim(ctl<VbTextBox>(u"txtGyouEmail"_qs, p)->text()),
                                      trim(ctl<VbTextBox>(u"txtGyouKeitaiTel"_qs, p)->text()), false, kindSet);
        rs[kParties[p].number] = no;
    }
    for (int p = 0; p < 3; ++p) {
        const qint32 no = qint32(rs[kParties[p].number].toLong());
        if (no != 0)
            GyosyaInfoRefresh(no, qint16(p));
    }
    rs[u"担当者"] = trim(ctl<VbTextBox>(u"txtTantousya"_qs)->text());
}

qint32 fEstMastEx::GyosyaWrite(qint16 kind, const QString& name, const QString& tel, const QString& fax,
                                const QString& email, const QString& keitai, bool lookupOnly, qint32& kindSet) {
    const QString mail = mShellKt::RemoveNewLines(email, true);
    if (name.isEmpty() && tel.isEmpty() && fax.isEmpty() && mail.isEmpty() && keitai.isEmpty())
        return 0;
    const int bit = kind == 0 ? 1 : kind == 1 ? 2 : 4;
    ldb::Database db = windowDatabase();
    ldb::Recordset rs;
    try {
        if (lookupOnly) {
            rs = findAgent(db, name, tel, ldb::RecordsetKind::Snapshot);
            RecordsetCloser close(rs);
            if (rs.eof())
                return 0;
            kindSet = qint32(rs[u"業者種別"].toLong());
            return qint32(rs[u"業者No"].toLong());
        }
        rs = findAgent(db, name, tel, ldb::RecordsetKind::Dynaset);
        RecordsetCloser close(rs);
        if (!rs.eof()) {
            const qint32 no = qint32(rs[u"業者No"].toLong());
            const qint32 stored = qint32(rs[u"業者種別"].toLong());
            rs.edit();
            rs[u"業者名"] = name;
            rs[u"業者Tel"] = tel;
            rs[u"業者Fax"] = fax;
            rs[u"業者Email"] = mail;
            rs[u"携帯電話"] = keitai;
            rs[u"業者種別"] = stored == 0 ? kind + 1 : (stored | bit);
            rs[u"編集日"] = nowText();
            rs.update();
            kindSet = qint32(rs[u"業者種別"].toLong());
            return no;
        }
        // Highest number + 1, read inside the caller's transaction.
        ldb::Recordset last = db.openRecordset(QStringLiteral("SELECT MAX(業者No) AS 最大 FROM 業者マスタ"),
                                               ldb::RecordsetKind::ForwardOnly);
        RecordsetCloser closeLast(last);
        const qint64 next = last.eof() || last[u"最大"].isNull() ? 1 : last[u"最大"].toLong() + 1;
        db.execute(QStringLiteral("INSERT INTO 業者マスタ (業者No, 業者名, 業者Tel, 業者Fax, 業者Email, 業者種別, 携帯電話, 編集日) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {next, name, tel, fax, mail, kind + 1, keitai, nowText()});
        return qint32(next);
    } catch (const AppError&) {
        if (rs.isSet() && rs.isOpen() && rs.editMode() != ldb::EditNone)
            rs.cancelUpdate();
        if (lookupOnly)
            return 0;
        throw;
    }
}

void fEstMastEx::GyosyaInfoRefresh(qint32 gyosyaNo, qint16 party) {
    if (gyosyaNo == 0)
        return;
    try {
        ldb::Database db = windowDatabase();
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 業者マスタ WHERE 業者No=?"),
                                             ldb::RecordsetKind::Snapshot, 0, {gyosyaNo});
        RecordsetCloser close(rs);
        if (rs.eof())
            return;
        const bool locked = LockGyosyaEvent;
        LockGyosyaEvent = true;
        ctl<VbTextBox>(u"txtGyousya"_qs, party)->setText(trim(rs[u"業者名"].text()));
        ctl<VbTextBox>(u"txtGyouTel"_qs, party)->setText(trim(rs[u"業者Tel"].text()));
        ctl<VbTextBox>(u"txtGyouFax"_qs, party)->setText(trim(rs[u"業者Fax"].text()));
        ctl<VbTextBox>(u"txtGyouEmail"_qs, party)->setText(trim(rs[u"業者Email"].text()));
        ctl<QPushButton>(u"pbURL"_qs, party)->setToolTip(trim(rs[u"URL"].text()));
        ctl<VbTextBox>(u"txtGyouKeitaiTel"_qs, party)->setText(trim(rs[u"携帯電話"].text()));
        LockGyosyaEvent = locked;
    } catch (const AppError&) {
    }
}

QString fEstMastEx::GyosyaUrlGet(qint16 party, const QString& name, const QString& tel) {
    Q_UNUSED(party);
    if (name.isEmpty() && tel.isEmpty())
        return {};
    try {
        ldb::Database db = windowDatabase();
        ldb::Recordset rs = findAgent(db, name, tel, ldb::RecordsetKind::Snapshot);
        RecordsetCloser close(rs);
        return rs.eof() ? QString() : rs[u"URL"].text();
    } catch (const AppError&) {
        return {};
    }
}
