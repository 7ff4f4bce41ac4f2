// Recipients of the compose window: the member address lists with their kinds ("0"
// customer, "1" agent office, "2" agent home) and the boxes' display entries
// ("No12-山田太郎様(携帯)"), turned into each other through the customer and agent
// look-ups of the main database.

#include "mail/compose/fMailSend.h"

#include <QLineEdit>

#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/syslib/SysLib_input.h"
#include "mail/compose/fMailAddressPropertyRequest.h"
#include "mail/mMail_address.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "ui/WindowRegistry.h"

namespace {

QString cleanColumn(QString value) {
    value = value.trimmed();
    value.remove(QLatin1Char('\r'));
    value.remove(QLatin1Char('\n'));
    return value;
}

} // namespace

QString fMailSend::PadListMode(const QString& list, const QString& kinds) {
    const QStringList entries = list.split(QLatin1Char(';'));
    if (kinds.isEmpty()) {
        if (list.isEmpty())
            return {};
        QStringList zeros;
        for (qsizetype i = 0; i < entries.size(); ++i)
            zeros << QStringLiteral("0");
        return zeros.join(QLatin1Char(';'));
    }
    QString out = kinds;
    for (qsizetype i = kinds.split(QLatin1Char(';')).size(); i < entries.size(); ++i)
        out += QStringLiteral(";0");
    return out;
}

QString fMailSend::FindCustomerByAddress(ldb::Database& db, const QString& address, bool& found) {
    QString where;
    const char* const columns[] = {"Email", "Email2", "Email3", "携帯Email", "携帯Email2", "携帯Email3"};
    for (const char* c : columns) {
        const QString col = QString::fromUtf8(c);
        where += (where.isEmpty() ? QString() : QStringLiteral(" or ")) + QLatin1Char('(') + col +
                 QStringLiteral("=? and ") + col + QStringLiteral(" is not NULL)");
    }
    // The address is bound, so every look-up of the window is one statement.
    ldb::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT 顧客番号,Email,Email2,Email3,携帯Email,携帯Email2,携帯Email3,氏名 FROM ") +
            StoreTables::name(QStringLiteral("顧客マスタ")) +
            QStringLiteral(" WHERE (氏名<>'' and 氏名 is not NULL) and (") + where + QStringLiteral(") ORDER BY 顧客番号 ASC"),
        ldb::RecordsetKind::Snapshot, 0, {address, address, address, address, address, address});
    found = !rs.eof();
    QString result = address;
    if (found) {
        static const char* const suffixes[] = {"様", "様(２つ目)", "様(３つ目)", "様(携帯)", "様(携帯２つ目)", "様(携帯３つ目)"};
        for (int i = 0; i < 6; ++i)
            if (cleanColumn(rs.field(QString::fromUtf8(columns[i])).text()) == address) {
                result = QStringLiteral("No") + rs.field(u"顧客番号").text() + QLatin1Char('-') + rs.field(u"氏名").text() +
                         QString::fromUtf8(suffixes[i]);
                break;
            }
    }
    rs.close();
    return result;
}

QString fMailSend::FindAgentByAddress(ldb::Database& db, const QString& address, int kind, bool& found) {
    const QString column = kind == 2 ? QStringLiteral("自宅Email") : QStringLiteral("業者Email");
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 業者No,") + column +
                                             QStringLiteral(",業者名 FROM 業者マスタ WHERE (業者名<>'' and 業者名 is not NULL) and ") +
                                             column + QStringLiteral("=? ORDER BY 業者No ASC"),
                                         ldb::RecordsetKind::Snapshot, 0, {address});
    found = !rs.eof();
    QString result = address;
    if (found)
        result = QStringLiteral("No") + rs.field(u"業者No").text() + QLatin1Char('-') + rs.field(u"業者名").text() +
                 QStringLiteral("様") + (kind == 2 ? QStringLiteral("(自宅)") : QString());
    rs.close();
    return result;
}

QString fMailSend::MakeDisplayEntry(ldb::Database& db, const QString& entry, const QString& kind) {
    QString a = entry.trimmed();
    if (a.isEmpty())
        return {};
    a.remove(QLatin1Char('\''));
    // Look-ups in the order the kind gives: 'c' customer, '1' agent office, '2' agent home.
    QString order;
    if (kind == QLatin1String("0"))
        order = QStringLiteral("c12");
    else if (kind == QLatin1String("1"))
        order = QStringLiteral("12c");
    else if (kind == QLatin1String("2"))
        order = QStringLiteral("21c");
    else
        return {};
    for (QChar step : order) {
        bool found = false;
        const QString shown = step == QLatin1Char('c') ? FindCustomerByAddress(db, a, found)
                                                       : FindAgentByAddress(db, a, step.digitValue(), found);
        if (found)
            return shown;
    }
    return a;
}

QString fMailSend::MakeDisplayList(ldb::Database& db, const QString& list, const QString& kinds) {
    const QStringList entries = list.split(QLatin1Char(';'));
    const QStringList kindList = PadListMode(list, kinds).split(QLatin1Char(';'));
    QString out;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString shown = MakeDisplayEntry(db, entries[i], kindList.value(i, QStringLiteral("0")));
        out += (out.isEmpty() ? QString() : QStringLiteral("; ")) + shown;
    }
    return out;
}

void fMailSend::ShowPresetRecipients() {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db, false);
    const std::tuple<QLineEdit*, const QString*, const QString*> boxes[] = {
        {m_sendTo, &ToList, &ToListMode}, {m_cc, &CcList, &CcListMode}, {m_bcc, &BccList, &BccListMode}};
    for (const auto& [box, list, kinds] : boxes) {
        const QStringList entries = list->split(QLatin1Char(';'));
        const QStringList kindList = PadListMode(*list, *kinds).split(QLatin1Char(';'));
        QString text;
        for (qsizetype i = 0; i < entries.size(); ++i) {
            if (entries[i].trimmed().isEmpty())
                continue;
            text += (text.isEmpty() ? QString() : QStringLiteral("; ")) +
                    MakeDisplayEntry(db, entries[i], kindList.value(i, QStringLiteral("0")));
        }
        box->setText(text);
    }
    db.close();
}

void fMailSend::TakeTypedRecipients(ldb::Database& db) {
    const std::tuple<QLineEdit*, QString*, QString*> boxes[] = {
        {m_sendTo, &ToList, &ToListMode}, {m_cc, &CcList, &CcListMode}, {m_bcc, &BccList, &BccListMode}};
    for (const auto& [box, list, kinds] : boxes) {
        if (box->property("Tag").toString().isEmpty())
            continue;
        list->clear();
        kinds->clear();
        for (const QString& raw : box->text().split(QLatin1Char(';'))) {
            const QString part = raw.trimmed();
            QString kind = QStringLiteral("0");
            const QString address = mMail::IsMailAddress(part) ? part : mMail::ResolveAddressEntry(db, part, true, kind);
            *list += (list->isEmpty() ? QString() : QStringLiteral(";")) + address;
            *kinds += (kinds->isEmpty() ? QString() : QStringLiteral(";")) + kind;
        }
    }
}

void fMailSend::OpenAddressBook(const QString& list) {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db, false);
    TakeTypedRecipients(db);
    db.close();
    fMailAddressRequest request;
    request.ToList = ToList;
    request.CcList = CcList;
    request.BccList = BccList;
    request.Mode = list;
    request.OwnerVisibleMode = OwnerVisibleMode != 0;
    request.ToListMode = ToListMode;
    request.CcListMode = CcListMode;
    request.BccListMode = BccListMode;
    QWidget* window = nullptr;
    WindowRegistry::open(FeatureRequest{.menu = this}, request, window);
}

void fMailSend::AddressBookClosed(const fMailAddressRequest& lists) {
    ToList = lists.ToList;
    CcList = lists.CcList;
    BccList = lists.BccList;
    ToListMode = lists.ToListMode;
    CcListMode = lists.CcListMode;
    BccListMode = lists.BccListMode;
    ldb::Database db;
    mShellKt::OpenMainDatabase(db, false);
    const std::tuple<QLineEdit*, const QString*, const QString*> boxes[] = {
        {m_sendTo, &ToList, &ToListMode}, {m_cc, &CcList, &CcListMode}, {m_bcc, &BccList, &BccListMode}};
    for (const auto& [box, list, kinds] : boxes) {
        box->clear();
        if (!list->isEmpty())
            box->setText(MakeDisplayList(db, *list, *kinds));
        // The member lists are the address book's until the user types again.
        box->setProperty("Tag", QString());
    }
    CheckMobileRecipients(ToList, CcList, BccList);
    db.close();
    m_tag = QStringLiteral("2");
}

void fMailSend::ShowAddressProperty(QLineEdit* box) {
    SysLib::SelectAddressAtCaret(box);
    const QString selected = box->selectedText().trimmed();
    if (selected.isEmpty())
        return;
    ldb::Database db;
    mShellKt::OpenMainDatabase(db, false);
    QString kind;
    fMailAddressPropertyRequest request;
    request.AppeaName = selected;
    request.Address = mMail::ResolveAddressEntry(db, selected, true, kind);
    db.close();
    QWidget* window = nullptr;
    WindowRegistry::open(FeatureRequest{.menu = this}, request, window);
}
