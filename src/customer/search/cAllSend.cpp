#include "customer/search/cAllSend.h"

#include <utility>

#include "core/log/cLogger2.h"
#include "core/log/mLogData.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/syslib/SysLib_customers.h"
#include "customer/search/cAllSendReport.h"
#include "mail/cMailOutlook.h"
#include "mail/fMailSendRequest.h"
#include "mail/mMail_compose.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/os/Launcher.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbError.h"
#include "ui/WindowRegistry.h"

namespace {

const QString kSent = QStringLiteral(" 正常に送信しました ");
const QString kNoAddress = QStringLiteral(" メールアドレスが設定されていません ");
const QString kNotSent = QStringLiteral(" メール送信エラー ");
const QString kNoMail = QStringLiteral(" 送信したメールはありません ");

QString& eachSenderOverride() {
    static QString name;
    return name;
}

QString countLine(int count) { return u' ' + QString::number(count) + QStringLiteral(" 件のメールを送信しました "); }

} // namespace

cAllSend::cAllSend(const Options& options, cAllSendReport& report) : m_options(options), m_report(report) {}

void cAllSend::ResetAllSendTemplates() { m_templates = {}; }

QStringList cAllSend::CountingAddresses(const CustSendInfo& c, int kind) {
    const std::array<const QString*, 3> addresses =
        kind == 0 ? std::array{&c.Email, &c.Email2, &c.Email3} : std::array{&c.MobileEmail, &c.MobileEmail2, &c.MobileEmail3};
    const std::array<std::int16_t, 3> marks = kind == 0 ? std::array{c.EmailSend, c.EmailSend2, c.EmailSend3}
                                                        : std::array{c.MobileSend, c.MobileSend2, c.MobileSend3};
    QStringList out;
    for (std::size_t i = 0; i < 3; ++i) {
        const QString& a = *addresses[i];
        if (a.isEmpty() || marks[i] != 1)
            continue;
        if (!cMailOutlook::IsPlainMailAddress(a)) {
            Logger().WarnOut(QStringLiteral("cAllSend: not a plain mail address, not sent: ") + a);
            continue;
        }
        out << a;
    }
    return out;
}

QString cAllSend::FirstAddress(const CustSendInfo& c, int kind) { return kind == 0 ? c.Email : c.MobileEmail; }

QString cAllSend::officeRecipient() const {
    if (!cMailOutlook::IsPlainMailAddress(m_options.OfficeEmail))
        return QString();
    return m_options.Company + QStringLiteral(" <") + m_options.OfficeEmail + u'>';
}

QString cAllSend::historyText() const {
    return Clock::now().toString(QStringLiteral("yy/MM/dd HH:mm ")) +
           (m_options.PwIssue ? QStringLiteral("パスワード発行") : QString()) + QStringLiteral("一括メール送信");
}

void cAllSend::routeError(int number, const QString& description) {
    Logger().ErrorOut(QStringLiteral("cAllSend: ") + description, number, description, QStringLiteral("fCustSrch"));
    MsgBox::show(QStringLiteral("メール送信エラー\nErrNo : ") + QString::number(number) + u' ' + description,
                 MsgBox::vbCritical, QStringLiteral("メール送信"), m_options.Owner);
    // the mail program's session ends with the failed batch; the next batch signs on anew
    if (m_options.Route == 0)
        SignOff();
}

void cAllSend::signOn(int kind) {
    if (m_options.Route != 0 || m_session)
        return;
    m_session = true;
    m_report.AddResultLine(kind == 0 ? QStringLiteral(" < メール送信結果 > ") : QStringLiteral(" < 携帯メール送信結果 > "));
}

void cAllSend::UpdateLastMailDate(ldb::Database& db, const QList<CustSendInfo>& batch, int kind) {
    const QString sql = QStringLiteral("UPDATE ") + StoreTables::name(QStringLiteral("顧客マスタ")) +
                        QStringLiteral(" SET 最終メール送信日=? WHERE 顧客番号=?");
    const QString today = Clock::today().toString(QStringLiteral("yyyy/MM/dd"));
    for (const CustSendInfo& c : batch)
        if (!CountingAddresses(c, kind).isEmpty())
            db.execute(sql, {today, c.CustNo});
}

void cAllSend::record(const QList<CustSendInfo>& customers, int kind, bool dates) {
    QList<std::int32_t> history;
    for (const CustSendInfo& c : customers)
        if ((dates || !m_historyDone.contains(c.CustNo)) && !CountingAddresses(c, kind).isEmpty())
            history << c.CustNo;
    if (history.isEmpty() && !dates)
        return;
    const QString text = historyText();
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    ldb::Transaction tx(db);
    for (const std::int32_t no : history)
        SysLib::AddCustomerHistory(db, no, text);
    if (dates)
        UpdateLastMailDate(db, customers, kind);
    tx.commit();
    for (const std::int32_t no : history)
        m_historyDone.insert(no);
}

int cAllSend::AllSendMarkedRows(const QList<CustSendInfo>& customers, int kind, bool& cancel) {
    if (customers.isEmpty())
        return 0;
    gblnCustListReload = true;
    if (m_options.PerRecipient) {
        signOn(kind);
        cancel = AllSendEach(customers, kind);
    } else {
        const int size = std::max(1, m_options.BatchSize);
        for (qsizetype from = 0; from < customers.size(); from += size) {
            signOn(kind);
            AllSendBatch(customers.mid(from, size), kind);
        }
    }
    return int(customers.size());
}

bool cAllSend::AllSendBatch(const QList<CustSendInfo>& batch, int kind) {
    const int action = m_options.PwIssue ? 8 : 5;
    Template& t = m_templates[kind == 0 ? 0 : 1];
    if (!t.chosen) {
        t.chosen = true;
        mMail::ChooseTemplateSign(action, kind + 1, t.subject, t.body, QString(), QString(), true, false, -1, -1, false,
                                  false);
    }
    switch (m_options.Route) {
    case 0: AllSendByMAPI(batch, kind, t.subject, t.body); return true;
    case 1: AllSendByOutlook(batch, kind, t.subject, t.body); return true;
    case 2: return AllSendByMailer(batch, kind, t.subject, t.body);
    default: return false;
    }
}

bool cAllSend::AllSendEach(const QList<CustSendInfo>& batch, int kind) {
    const int action = m_options.PwIssue ? 8 : 5;
    Template& t = m_templates[kind == 0 ? 0 : 1];
    if (!t.chosen) {
        t.chosen = true;
        mMail::ChooseTemplateSignAllSend(action, kind + 1, t.subject, t.body, true);
    }
    return AllSendByMailer(batch, kind, t.subject, t.body);
}

void cAllSend::AllSendByMAPI(const QList<CustSendInfo>& batch, int kind, const QString& subject, const QString& body) {
    if (kind != 0) {
        m_report.AddResultLine(QString());
        m_report.AddResultLine(QStringLiteral("< 携帯メール送信結果 >"));
    }
    const int max = std::max(1, m_options.BatchSize);
    QList<CustSendInfo> handed;
    QList<qsizetype> lines;  // the customers of the mail being built, reported once it is handed over
    try {
        qsizetype pos = 0;
        while (pos < batch.size()) {
            cMailOutlook mail;
            mail.setOutlookType(0);
            if (cMailOutlook::IsPlainMailAddress(m_options.OfficeEmail))
                mail.AddToRecip(QString(), m_options.OfficeEmail, m_options.Company);
            mail.setSubject(subject);
            int count = 0;
            QList<CustSendInfo> inMail;
            lines.clear();
            while (pos < batch.size()) {
                const CustSendInfo& c = batch[pos];
                const QStringList addresses = CountingAddresses(c, kind);
                for (const QString& a : addresses)
                    mail.AddBccRecip(QString(), a, QString());
                count += int(addresses.size());
                if (!addresses.isEmpty())
                    inMail << c;
                lines << pos;
                ++pos;
                if (count >= max)
                    break;
            }
            if (count == 0) {
                reportCustomers(batch, lines, kind, true);
                m_report.AddResultLine(kNoMail);
                continue;
            }
            mail.setBody(body);
            const bool sent = mail.Send(m_options.Owner) == cMailOutlook::Route::MailProgram;
            reportCustomers(batch, std::exchange(lines, {}), kind, sent);
            if (!sent) {
                // The mail program's session ends with the failed hand-over.
                SignOff();
                m_report.ColorNGLines();
                record(handed, kind, false);
                return;
            }
            m_report.AddResultLine(countLine(count));
            handed += inMail;
        }
        record(handed, kind, false);
    } catch (const AppError& e) {
        reportCustomers(batch, lines, kind, false);
        routeError(e.number(), e.description());
        m_report.ColorNGLines();
        return;
    }
    m_report.ColorNGLines();
}

void cAllSend::AllSendByOutlook(const QList<CustSendInfo>& batch, int kind, const QString& subject, const QString& body) {
    if (kind != 0) {
        m_report.AddResultLine(QString());
        m_report.AddResultLine(QStringLiteral("< 携帯メール送信結果 >"));
    } else {
        m_report.AddResultLine(QStringLiteral(" < メール送信結果 > "));
    }
    QList<qsizetype> lines;
    for (qsizetype i = 0; i < batch.size(); ++i)
        lines << i;
    bool sent = false;
    try {
        cMailOutlook mail;
        mail.setOutlookType(0);
        if (cMailOutlook::IsPlainMailAddress(m_options.OfficeEmail))
            mail.AddToRecip(QString(), m_options.OfficeEmail, m_options.Company);
        mail.setSubject(subject);
        int count = 0;
        for (const CustSendInfo& c : batch) {
            const QStringList addresses = CountingAddresses(c, kind);
            for (const QString& a : addresses)
                mail.AddBccRecip(QString(), a, QString());
            count += int(addresses.size());
        }
        if (count == 0) {
            reportCustomers(batch, lines, kind, true);
            m_report.AddResultLine(kNoMail);
        } else {
            mail.setBody(body);
            sent = mail.Send(m_options.Owner) == cMailOutlook::Route::MailProgram;
            reportCustomers(batch, std::exchange(lines, {}), kind, sent);
            if (sent) {
                m_report.AddResultLine(countLine(count));
                record(batch, kind, false);
            }
        }
    } catch (const AppError& e) {
        reportCustomers(batch, lines, kind, sent);
        routeError(e.number(), e.description());
    }
    m_report.ColorNGLines();
}

void cAllSend::reportCustomers(const QList<CustSendInfo>& batch, const QList<qsizetype>& lines, int kind, bool handedOver) {
    for (const qsizetype i : lines) {
        const CustSendInfo& c = batch[i];
        const bool none = CountingAddresses(c, kind).isEmpty();
        m_report.AddCustResultLine(c.CustNo, c.Name, FirstAddress(c, kind), std::int32_t(i),
                                   none ? kNoAddress : handedOver ? kSent : kNotSent, none || !handedOver);
    }
}

bool cAllSend::AllSendByMailer(const QList<CustSendInfo>& batch, int kind, const QString& subject, const QString& body) {
    if (!m_options.PerRecipient) {
        if (kind != 0) {
            m_report.AddResultLine(QString());
            m_report.AddResultLine(QStringLiteral("< 携帯メール送信結果 >"));
        } else {
            m_report.AddResultLine(QStringLiteral(" < メール送信結果 > "));
        }
    }
    QStringList bcc;
    for (const CustSendInfo& c : batch)
        bcc += CountingAddresses(c, kind);
    if (bcc.isEmpty()) {
        m_report.AddResultLine(kNoMail);
        m_report.ColorNGLines();
        return false;
    }
    bool sent = false;
    const fMailSendRequest request{.Mode = 0,
                                   .ToList = officeRecipient(),
                                   .Subject = subject,
                                   .Body = body,
                                   .Modal = true,
                                   .Sent = &sent,
                                   .BccList = bcc.join(u';'),
                                   .IsToSendMail = m_options.PerRecipient,
                                   .AllSendMode = kind};
    QWidget* window = nullptr;
    if (!WindowRegistry::open(FeatureRequest{.menu = m_options.Owner}, request, window)) {
        routeError(429, QStringLiteral("メール作成画面を開けません。"));
        return false;
    }
    if (!sent) {
        m_report.AddResultLine(QStringLiteral(" メール送信を中止しました。 "));
        m_report.ColorNGLines();
        return true;
    }
    if (m_options.PerRecipient)
        return false;
    m_report.AddResultLine(countLine(int(bcc.size())));
    QList<qsizetype> lines;
    for (qsizetype i = 0; i < batch.size(); ++i)
        lines << i;
    reportCustomers(batch, lines, kind, true);
    try {
        record(batch, kind, true);
    } catch (const AppError& e) {
        routeError(e.number(), e.description());
        return false;
    }
    m_report.ColorNGLines();
    return false;
}

void cAllSend::setEachSenderProgram(const QString& nameOrPath) { eachSenderOverride() = nameOrPath; }

void cAllSend::StartEachSender() {
    const QString program =
        Launcher::findProgram(eachSenderOverride().isEmpty() ? QStringLiteral("q5_eachsender") : eachSenderOverride());
    if (program.isEmpty())
        throw VbError(53, QStringLiteral("一通送信アプリ（q5_eachsender）が見つかりません。"), QStringLiteral("fCustSrch"));
    const QStringList arguments{QStringLiteral("1"), WindowsUserName(), QStringLiteral("num:") + StoreTables::SelectNumber(),
                                mLogData::LoggingOn ? QStringLiteral("True") : QStringLiteral("False")};
    if (Launcher::instance().startProgram(program, arguments, AppEnv::nativePath(AppFolder())) == 0)
        throw VbError(75, QStringLiteral("一通送信アプリを起動できません。"), QStringLiteral("fCustSrch"));
}
