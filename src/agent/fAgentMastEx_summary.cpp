// fAgentMastEx: the summary texts (agents by kind in the status bar, the shown agent's
// property counts in lblGBukken, its last send dates in status panel 2) and the FAX
// settings of the window. Each query runs on the database of Data1; agent numbers
// reach SQL only as bound numbers.

#include "agent/fAgentMastEx.h"
#include "agent/fax/FaxExport.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/shellkt/OpenIfNone.h"
#include "platform/db/DataSource.h"
#include "platform/db/Recordset.h"
#include "platform/vb/AppError.h"
#include "property/search/cSQLEstBuilder.h"

namespace {

// An agent number typed or taken from a grid: digits only, at most 9; -1 otherwise.
qint32 agentNumber(const QString& text) {
    // Surrounding blanks are dropped before the checks, so " 123 " gives 123, while "12-3" and an
    // empty text give -1. Callers therefore need only test for a negative number before they
    // query.
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 9)
        return -1;
    // The range test is on the ASCII digits; QChar::isDigit would let full-width digits through as
    // well.
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return -1;
    // Nine digits reach at most 999999999, below the qint32 limit of 2147483647, so the conversion
    // can't overflow.
    return t.toInt();
}

} // namespace

QString fAgentMastEx::GetGyosyaSummaryText() {
    ldb::Database db = m_data[0]->database();
    // The range 1 to 7 keeps an agent with no kind set out of the total as well as out of the
    // three parts.
    ldb::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT 業者種別,COUNT(*) AS サマリ FROM 業者マスタ WHERE 業者種別>=1 AND 業者種別<=7 GROUP BY 業者種別"),
        ldb::RecordsetKind::ForwardOnly);
    RecordsetCloser close(rs);
    qint64 total = 0, moto = 0, kyaku = 0, owner = 0;
    for (; !rs.eof(); rs.moveNext()) {
        const qint64 kinds = rs[u"業者種別"].toLong();
        const qint64 count = rs[u"サマリ"].toLong();
        total += count;
        // 業者種別 is a sum of bits: 1 is 元付, 2 is 客付, 4 is オーナー. An agent of kind 3 counts in two
        // parts but once in the total, so the parts may add up to more than the total. Two agents
        // of kind 3 and one of kind 4 give total 3, 元付 2, 客付 2, オーナー 1.
        if (kinds & 1)
            moto += count;
        if (kinds & 2)
            kyaku += count;
        if (kinds & 4)
            owner += count;
    }
    return QStringLiteral("<総件数：%1社　元付：%2社　客付：%3社　オーナー：%4社>").arg(total).arg(moto).arg(kyaku).arg(owner);
}

// Kind 4 asks for the owner counts, and another value for the 元付 counts. The kind lists in the SQL
// are the bit tests written out: 4 to 7 contain bit 4, and the odd numbers contain bit 1. A bad
// number or an agent that isn't found still yields the full text, with four zeros.
QString fAgentMastEx::GetBukkenStatusText(const QString& gyosyaNo, int kind) {
    qint64 counts[4] = {0, 0, 0, 0};
    const qint32 number = agentNumber(gyosyaNo);
    if (number >= 0) {
        cSQLEstBuilder builder;
        const QString sql =
            kind == 4 ? builder.Utilities().GetQueryCollection(QStringLiteral("lst-owner")) +
                            QStringLiteral(" WHERE (業者種別=4 Or 業者種別=5 Or 業者種別=6 Or 業者種別=7) AND 業者No=?")
                      : builder.Utilities().GetQueryCollection(QStringLiteral("lst-moto")) +
                            QStringLiteral(" WHERE (業者種別=1 Or 業者種別=3 Or 業者種別=5 Or 業者種別=7) AND 業者No=?");
        ldb::Database db = m_data[0]->database();
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::ForwardOnly, 0, {number});
        RecordsetCloser close(rs);
        if (!rs.eof()) {
            // The names are the column names of the stored query and stand in the order of the
            // placeholders below; a count that isn't a number reads as 0.
            const char16_t* names[] = {u"通常", u"商談中", u"成約済", u"部屋止"};
            for (int i = 0; i < 4; ++i)
                counts[i] = rs[names[i]].text().trimmed().toLongLong();
        }
    }
    return QStringLiteral("通常：%1件　商談中：%2件　成約済：%3件　部屋止：%4件　")
        .arg(counts[0])
        .arg(counts[1])
        .arg(counts[2])
        .arg(counts[3]);
}

QString fAgentMastEx::GetSendDateText(const QString& gyosyaNo) {
    const qint32 number = agentNumber(gyosyaNo);
    // A bad number gives an empty text, the same as an agent with neither date.
    if (number < 0)
        return {};
    ldb::Database db = m_data[0]->database();
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT メール送信日,FAX送信日 FROM 業者マスタ WHERE 業者No=?"),
                                         ldb::RecordsetKind::ForwardOnly, 0, {number});
    RecordsetCloser close(rs);
    QString text;
    if (!rs.eof()) {
        const QString mail = rs[u"メール送信日"].text();
        const QString fax = rs[u"FAX送信日"].text();
        // A date that is empty drops its whole part, label included, so an agent with only a FAX
        // date shows just the FAX part.
        if (!mail.isEmpty())
            text = QStringLiteral("メール：【") + mail + QStringLiteral("】 ");
        if (!fax.isEmpty())
            text += QStringLiteral("FAX：【") + fax + QStringLiteral("】 ");
    }
    return text;
}

// There is no office suite to make the FAX sheets through: its settings controls stay
// out of sight.
void fAgentMastEx::SetFaxButtons() {
    qint16 mode = 0;
    try {
        QString file;
        // Only the mode is used here, but the call also refreshes DeletePassword.
        ReadFaxSettings(mode, file);
    } catch (const AppError& e) {
        // After a failed read the message is shown and mode 1 goes to OfficeRoute, so the
        // visibility of the controls is still set.
        SettingsFile::showError(e, QStringLiteral("業者マスタ"));
        mode = 1;
    }
    const bool office = FaxExport::OfficeRoute(mode);
    for (const QString& name : {u"pbFaxSet"_qs, u"chkFaxColor"_qs, u"pbFaxReportSet"_qs})
        ctl<QWidget>(name)->setVisible(office);
}

// The mode and the template are thrown away here; what remains of this call is the value it stores
// in DeletePassword.
void fAgentMastEx::ReadFaxSettings() {
    qint16 mode = 0;
    QString file;
    ReadFaxSettings(mode, file);
}

// The mode comes from the SysEnv.ini of the user, the rest from the file of sysDatPath(). The
// template depends on CurrentKind, so the result holds only for the tab selected at the time of
// the call.
void fAgentMastEx::ReadFaxSettings(qint16& faxMode, QString& templateFile) {
    const SettingsFile env(SettingsPaths::userFile(QStringLiteral("SysEnv.ini")));
    faxMode = env.readInteger(QStringLiteral("FAX"), QStringLiteral("OfficeUseMode"), 0);
    const SettingsFile dat(sysDatPath());
    templateFile = CurrentKind == 2
                       ? dat.readText(QStringLiteral("FAX"), QStringLiteral("FaxTemplate_Owner"), QStringLiteral("FaxTemplate_Owner.xls"))
                       : dat.readText(QStringLiteral("FAX"), QStringLiteral("FaxTemplate"), QStringLiteral("Fax_Template.xls"));
    // This is read last: if an earlier read throws, DeletePassword keeps its former value.
    DeletePassword = dat.readInteger(QStringLiteral("MessagePut"), QStringLiteral("DeletePassword"), 1);
}

// The sheet follows CurrentKind, which is the tab number less one; the owner tab, 2, is served by
// the default branch.
QString fAgentMastEx::GetFaxSheetName() {
    const SettingsFile dat(sysDatPath());
    switch (CurrentKind) {
    case 0:
        return dat.readText(QStringLiteral("FAX"), QStringLiteral("MotodukeSheet"), QStringLiteral("元付業者向け"));
    case 1:
        return dat.readText(QStringLiteral("FAX"), QStringLiteral("KyakudukeSheet"), QStringLiteral("客付業者向け"));
    default:
        return dat.readText(QStringLiteral("FAX"), QStringLiteral("OwnerSheet"), QStringLiteral("オーナー向け"));
    }
}
