#include "mail/mMail_address.h"

#include "core/accounts/IStoreContext.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_text.h"
#include "mail/CustMailInfo.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/text/TextConvert.h"
#include "platform/vb/Clock.h"

#include <QRegularExpression>

namespace mMail {

namespace {

const QString kCustomerColumns[] = {QStringLiteral("Email"),      QStringLiteral("Email2"),
                                    QStringLiteral("Email3"),     QStringLiteral("携帯Email"),
                                    QStringLiteral("携帯Email2"), QStringLiteral("携帯Email3")};

QString anyCustomerColumn() {
    QString where;
    for (const QString& c : kCustomerColumns) {
        if (!where.isEmpty())
            where += QStringLiteral(" OR ");
        where += QLatin1Char('[') + c + QStringLiteral("]=?");
    }
    return where;
}

// The first field of the first row, or an invalid value.
QVariant firstValue(ldb::Database& db, const QString& sql, const QVariantList& params) {
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot, 0, params);
    const QVariant v = rs.eof() ? QVariant() : rs.field(0).value();
    rs.close();
    return v;
}

void appendUsable(QString& list, const QString& address, std::int16_t flag) {
    if (address.isEmpty() || flag != 1)
        return;
    if (!list.isEmpty())
        list += QStringLiteral("; ");
    list += address;
}

} // namespace

bool IsMailAddress(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral("^[\\x{01}-\\x{7F}]+@[A-Za-z0-9_]+([-.][A-Za-z0-9_]+)*\\.[A-Za-z0-9_]+([-.][A-Za-z0-9_]+)*"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    return pattern.match(text).hasMatch();
}

QString GetPureAddress(const QString& text) {
    const qsizetype open = text.indexOf(QLatin1Char('<'));
    const qsizetype close = text.indexOf(QLatin1Char('>'));
    if (open >= 0 && close >= 0 && open < close)
        return text.mid(open + 1, close - open - 1).trimmed();
    return text.trimmed();
}

QString MakeSingleAddressList(const QString& address) { return address; }

QString MakePcAddressList(const CustMailInfo& c) {
    QString list;
    appendUsable(list, c.Email, c.EmailSend);
    appendUsable(list, c.Email2, c.EmailSend2);
    appendUsable(list, c.Email3, c.EmailSend3);
    return list;
}

QString MakePhoneAddressList(const CustMailInfo& c) {
    QString list;
    appendUsable(list, c.MobileEmail, c.MobileSend);
    appendUsable(list, c.MobileEmail2, c.MobileSend2);
    appendUsable(list, c.MobileEmail3, c.MobileSend3);
    return list;
}

QString ResolveAddressEntry(ldb::Database& mainDb, const QString& entry, bool addressOnly, QString& entryKind) {
    static const QRegularExpression numberPattern(QStringLiteral("No[0-9]+-"));
    QString last;
    for (auto it = numberPattern.globalMatch(entry); it.hasNext();)
        last = it.next().captured(0);
    if (last.isEmpty())
        return entry;
    const QString digits = last.mid(2, last.size() - 3).trimmed();
    bool ok = false;
    const qlonglong number = digits.toLongLong(&ok);
    if (!ok)
        return entry; // more digits than a record number can hold: no entry of the book

    struct Marker {
        QString text;
        QString column;
    };
    static const Marker markers[] = {
        {QStringLiteral("(携帯)"), QStringLiteral("携帯Email")},
        {QStringLiteral("(携帯２つ目)"), QStringLiteral("携帯Email2")},
        {QStringLiteral("(携帯３つ目)"), QStringLiteral("携帯Email3")},
        {QStringLiteral("(２つ目)"), QStringLiteral("Email2")},
        {QStringLiteral("(３つ目)"), QStringLiteral("Email3")},
    };
    QString cut = entry;
    QString column = QStringLiteral("Email");
    for (const Marker& m : markers) {
        const qsizetype at = entry.indexOf(m.text);
        if (at >= 0) {
            cut = entry.left(at);
            column = m.column;
            break;
        }
    }
    QString name = cut;
    if (name.endsWith(QStringLiteral("様")))
        name.chop(1);
    name.remove(numberPattern);

    const bool home = entry.contains(QStringLiteral("(自宅)"));
    const QString agentColumn = home ? QStringLiteral("自宅Email") : QStringLiteral("業者Email");
    const auto formed = [&](const QVariant& value) {
        const QString address = mShellKt::RemoveNewLines(value.toString().trimmed(), false);
        return addressOnly ? address : name + QStringLiteral("様<") + address + QLatin1Char('>');
    };
    const int sets = StoreContext().DataSetCount();
    for (int set = 0; set <= sets; ++set) {
        const QString table = QStringLiteral("顧客マスタ") + (set == 0 ? QString() : QString::number(set));
        const QVariant customer = firstValue(
            mainDb,
            QStringLiteral("SELECT [") + column + QStringLiteral("], 顧客番号, 氏名 FROM [") + table +
                QStringLiteral("] WHERE 氏名=? AND 顧客番号=? AND [") + column + QStringLiteral("] IS NOT NULL AND [") +
                column + QStringLiteral("]<>''"),
            {name, number});
        if (customer.isValid()) {
            entryKind = QStringLiteral("0");
            return formed(customer);
        }
        entryKind = home ? QStringLiteral("2") : QStringLiteral("1");
        const QVariant agent = firstValue(
            mainDb,
            QStringLiteral("SELECT [") + agentColumn + QStringLiteral("], 業者No, 業者名 FROM 業者マスタ WHERE 業者No=? AND [") +
                agentColumn + QStringLiteral("] IS NOT NULL AND [") + agentColumn + QStringLiteral("]<>''"),
            {number});
        if (agent.isValid())
            return formed(agent);
    }
    return cut;
}

std::int32_t QueryCustNoByAddress(ldb::Database& mainDb, const QString& storeNumber, const QString& address) {
    QVariantList params;
    for (int i = 0; i < 6; ++i)
        params << address;
    const QVariant v = firstValue(mainDb,
                                  QStringLiteral("SELECT 顧客番号 FROM [顧客マスタ") + storeNumber +
                                      QStringLiteral("] WHERE ") + anyCustomerColumn(),
                                  params);
    return v.isValid() && !v.isNull() ? v.toInt() : -1;
}

std::int32_t GetCustNoByAddress(ldb::Database& mainDb, const QString& address) {
    if (address.isEmpty())
        return -1;
    const std::int32_t no = QueryCustNoByAddress(mainDb, StoreTables::SelectNumber(), address);
    return no > 0 ? no : -1;
}

std::int32_t GetAgentNoByAddress(ldb::Database& mainDb, const QString& address, const QString& name) {
    if (address.isEmpty())
        return -1;
    QString where;
    QVariantList params{address};
    if (name.isEmpty()) {
        where = QStringLiteral("業者Email=? OR 自宅Email=?");
        params << address;
    } else if (name.contains(QStringLiteral("(自宅)"))) {
        where = QStringLiteral("自宅Email=?");
    } else {
        where = QStringLiteral("業者Email=?");
    }
    const QVariant v = firstValue(mainDb, QStringLiteral("SELECT 業者No FROM 業者マスタ WHERE ") + where, params);
    return v.isValid() && !v.isNull() ? v.toInt() : -1;
}

bool IsRegisteredAddress(const QString& address) {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    bool found = false;
    try {
        found = QueryCustNoByAddress(db, StoreTables::SelectNumber(), address) != -1 ||
                firstValue(db, QStringLiteral("SELECT 業者No FROM 業者マスタ WHERE 業者Email=? OR 自宅Email=?"),
                           {address, address})
                    .isValid();
    } catch (...) {
        mShellKt::CloseObjects(db);
        throw;
    }
    mShellKt::CloseObjects(db);
    return found;
}

void SetLastMailSendDate(const QString& customerNumber) {
    bool ok = false;
    const qlonglong no = customerNumber.trimmed().toLongLong(&ok);
    if (!ok)
        return;
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    try {
        db.execute(QStringLiteral("UPDATE [") + StoreTables::name(QStringLiteral("顧客マスタ")) +
                       QStringLiteral("] SET 最終メール送信日=? WHERE 顧客番号=?"),
                   {Clock::today().toString(QStringLiteral("yyyy/MM/dd")), no});
    } catch (...) {
        mShellKt::CloseObjects(db);
        throw;
    }
    mShellKt::CloseObjects(db);
}

QString GetLocalHostName(const QString& name) {
    if (name.isEmpty())
        return {};
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        const bool ascii = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9');
        if (!ascii)
            return QStringLiteral("LocalHost");
    }
    return name.toLower();
}

QString ToWideKana(const QString& text) {
    QString out;
    QString run;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F) {
            run += c;
            continue;
        }
        if (!run.isEmpty()) {
            out += TextConvert::toWide(run);
            run.clear();
        }
        out += c;
    }
    if (!run.isEmpty())
        out += TextConvert::toWide(run);
    return out;
}

} // namespace mMail
