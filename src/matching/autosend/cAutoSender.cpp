#include "matching/autosend/cAutoSender.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMap>
#include <QTimer>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include "core/config/SettingsPaths.h"
#include "core/log/cLogger2.h"
#include "core/log/mLogData.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/syslib/SysLib_customers.h"
#include "mail/cMailData.h"
#include "mail/cMailSend.h"
#include "mail/cSenderChecker.h"
#include "mail/templates/SignRecords.h"
#include "matching/mail/mMail_matching.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ini/SettingsReader.h"
#include "platform/mail/SmtpClient.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"

namespace {

const QString kLog = QStringLiteral("q5_autosender: ");

// The five categories of the hand-off (カテゴリ): wish matching and the four notices.
constexpr int kCategories = 5;

// The notice flag of 送信済みリスト a notice category sets ("" for wish matching and the
// rent change, which counts its sends instead).
QString noticeColumn(int category) {
    switch (category) {
    case 1: return QStringLiteral("成約済送信");
    case 2: return QStringLiteral("商談中送信");
    case 3: return QStringLiteral("部屋止め送信");
    default: return QString();
    }
}

// The history word of a category, as the matching window writes it.
QString historyWord(int category) {
    switch (category) {
    case 1: return QStringLiteral("成約済送信");
    case 2: return QStringLiteral("商談中送信");
    case 3: return QStringLiteral("部屋止め送信");
    case 4: return QStringLiteral("賃料変更送信");
    default: return QStringLiteral("帯送信");
    }
}

struct Settings {
    int account = 0;
    bool category[kCategories] = {};
    int pcTemplate[2] = {}, pcSign[2] = {}, phTemplate[2] = {}, phSign[2] = {};
    int timeSpan = 1;
    QString kibouNo = QStringLiteral("0");
};

Settings readSettings(const QString& user) {
    const SettingsReader mail(SettingsPaths::systemFile(user + QStringLiteral("SysMail.ini")));
    const QString n = StoreTables::SelectNumber();
    const QString p = QStringLiteral("Parameter");
    Settings s;
    s.account = mail.readLong(p, QStringLiteral("SenderAccountNo") + n, 0);
    if (s.account < 1)
        s.account = mail.readLong(QStringLiteral("Property"), QStringLiteral("UseAcountNo") + n, 0);
    for (int i = 0; i < kCategories; ++i)
        s.category[i] = mail.readInteger(p, QStringLiteral("SendCategory%1").arg(i), 0) == 1;
    const auto read = [&](const char* key) { return int(mail.readLong(p, QString::fromLatin1(key) + n, 0)); };
    s.pcTemplate[0] = read("PcNormalTemplateNo");
    s.pcTemplate[1] = read("PcChangeTemplateNo");
    s.pcSign[0] = read("PcNormalSignatureNo");
    s.pcSign[1] = read("PcChangeSignatureNo");
    s.phTemplate[0] = read("PhNormalTemplateNo");
    s.phTemplate[1] = read("PhChangeTemplateNo");
    s.phSign[0] = read("PhNormalSignatureNo");
    s.phSign[1] = read("PhChangeSignatureNo");
    s.timeSpan = std::clamp(int(mail.readLong(p, QStringLiteral("SendTimeSpan"), 1)), 0, 300);
    const SettingsReader dat(SettingsPaths::sysDatFile());
    if (dat.readInteger(QStringLiteral("MatchingProperty"), QStringLiteral("CustHopeIn"), 0) == 1)
        s.kibouNo = QString::number(std::clamp(int(dat.readInteger(QStringLiteral("MatchingProperty"),
                                                                   QStringLiteral("CustHopeNum"), 1)),
                                               1, 10));
    return s;
}

struct Recipient {
    cAutoSender::Customer customer;
    QString code;
    QStringList pc, phone;
};

// The customer and the addresses that may be mailed; false when the row is gone.
bool readRecipient(ldb::Database& db, qint32 custNo, Recipient& out) {
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM ") + StoreTables::name(QStringLiteral("顧客マスタ")) +
                                             QStringLiteral(" WHERE 顧客番号=?"),
                                         ldb::RecordsetKind::ForwardOnly, ldb::ReadOnly, {custNo});
    if (rs.eof())
        return false;
    out.customer.CustNo = custNo;
    out.customer.CustName = rs[u"氏名"].text();
    out.customer.PersonCharge = rs[u"担当者"].text();
    out.customer.CustOffice = rs[u"会社_学校名"].text();
    out.customer.CustSection = rs[u"部署名"].text();
    out.code = rs[u"顧客コード"].text();
    const auto take = [&](QStringList& list, const char16_t* address, const char16_t* flag) {
        const QString a = rs[address].text().trimmed();
        if (!a.isEmpty() && rs[flag].toBool())
            list << a;
    };
    take(out.pc, u"Email", u"Email送信");
    take(out.pc, u"Email2", u"Email送信2");
    take(out.pc, u"Email3", u"Email送信3");
    take(out.phone, u"携帯Email", u"携帯送信");
    take(out.phone, u"携帯Email2", u"携帯送信2");
    take(out.phone, u"携帯Email3", u"携帯送信3");
    return true;
}

// Subject and body of one mail: the saved template and signature of the device around
// the band text, as the template choice puts them together.
void compose(int action, int device, int templateNo, int signNo, const QString& band, QString& subject, QString& body) {
    const std::optional<SignRecords::Record> t = SignRecords::Chosen({1, qint16(action), qint16(device)}, templateNo);
    const std::optional<SignRecords::Record> s = SignRecords::Chosen({2, -1, qint16(device)}, signNo);
    subject = t ? t->subject : QString();
    body = SignRecords::ComposeBody(t ? t->body : QString(), band, s ? std::optional<QString>(s->body) : std::nullopt);
}

// Records one sent category of a customer (one transaction with the last-sent date).
void record(const Recipient& r, int category, const QList<qint64>& properties, const QList<qint32>& wishes) {
    const QString sentTable = StoreTables::name(QStringLiteral("送信済みリスト"));
    const QString today = Clock::today().toString(QStringLiteral("yy/MM/dd"));
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    try {
        ldb::Transaction tx(db);
        for (qsizetype i = 0; i < properties.size(); ++i) {
            const qint64 no = properties[i];
            if (category == 0) {
                ldb::Recordset there = db.openRecordset(QStringLiteral("SELECT 物件番号 FROM ") + sentTable +
                                                            QStringLiteral(" WHERE 顧客番号=? AND 物件番号=?"),
                                                        ldb::RecordsetKind::ForwardOnly, ldb::ReadOnly,
                                                        {r.customer.CustNo, no});
                const bool sentBefore = !there.eof();
                there.close();
                if (sentBefore)
                    continue;
                ldb::Recordset p = db.openRecordset(
                    QStringLiteral("SELECT 物件コード, 物件名, 種別, 住所1, 面積㎡, 賃料 FROM T_取扱物件 WHERE 物件番号=?"),
                    ldb::RecordsetKind::ForwardOnly, ldb::ReadOnly, {no});
                const bool found = !p.eof();
                const QVariantList values{r.customer.CustNo, r.code, r.customer.CustName, r.customer.CustOffice,
                                          r.customer.CustSection, no,
                                          found ? p[u"物件コード"].text() : QString(),
                                          found ? p[u"物件名"].text() : QString(),
                                          found ? p[u"種別"].toLong() : 0,
                                          found ? p[u"住所1"].text() : QString(),
                                          found ? p[u"面積㎡"].text() : QString(),
                                          found ? p[u"賃料"].text() : QString(), wishes.value(i), today};
                p.close();
                db.execute(QStringLiteral("INSERT INTO ") + sentTable +
                               QStringLiteral(" (顧客番号,顧客コード,氏名,会社_学校名,部署名,物件番号,物件コード,物件名,物件種別,"
                                              "住所1,面積,賃料,希望番号,帯送信) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                           values);
            } else if (category == 4) {
                db.execute(QStringLiteral("UPDATE ") + sentTable +
                               QStringLiteral(" SET 帯送信=?, 賃料変更送信回数=賃料変更送信回数+1, 賃料変更Flg=False "
                                              "WHERE 顧客番号=? AND 物件番号=?"),
                           {today, r.customer.CustNo, no});
            } else {
                db.execute(QStringLiteral("UPDATE ") + sentTable + QStringLiteral(" SET 帯送信=?, ") + noticeColumn(category) +
                               QStringLiteral("=True WHERE 顧客番号=? AND 物件番号=?"),
                           {today, r.customer.CustNo, no});
            }
        }
        db.execute(QStringLiteral("UPDATE ") + StoreTables::name(QStringLiteral("顧客マスタ")) +
                       QStringLiteral(" SET 最終帯送信日=? WHERE 顧客番号=?"),
                   {Clock::today().toString(QStringLiteral("yyyy/MM/dd")), r.customer.CustNo});
        tx.commit();
    } catch (...) {
        mShellKt::CloseObjects(db);
        throw;
    }
    mShellKt::CloseObjects(db);
    SysLib::AddCustomerHistory(r.customer.CustNo,
                               Clock::now().toString(QStringLiteral("yy/MM/dd HH:mm ")) + historyWord(category));
    mLogData::Write(QStringLiteral("自動帯送信"), QStringLiteral("マッチングリスト"), historyWord(category),
                    QString::number(properties.size()) + QStringLiteral("物件分"),
                    QStringLiteral("顧客No-") + QString::number(r.customer.CustNo), r.customer.CustName);
}

// Lets the event loop run (the lock's refresh timer) for the given seconds.
void pause(int seconds) {
    if (seconds <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

bool cAutoSender::ReadJob(const QString& path, Passwords& passwords) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> lines = f.readAll().split('\n');
    f.close();
    // The job holds the passwords: it goes as soon as it is read.
    QFile::remove(path);
    if (lines.size() < 2)
        return false;
    const auto password = [](const QByteArray& line) {
        const QString text = QString::fromUtf8(line).remove(u'\r');
        return text == QLatin1String("-n") ? QString() : text;
    };
    passwords.Pop = password(lines[0]);
    passwords.Smtp = password(lines[1]);
    return true;
}

bool cAutoSender::TakeLock() {
    cSenderChecker checker;
    checker.setUserName(m_user);
    m_locked = checker.CreateFileExclusive(1);
    return m_locked;
}

void cAutoSender::RefreshLock() {
    if (!m_locked)
        return;
    cSenderChecker checker;
    checker.setUserName(m_user);
    checker.WriteFile(1);
}

void cAutoSender::ReleaseLock() {
    if (!m_locked)
        return;
    cSenderChecker checker;
    checker.setUserName(m_user);
    checker.DeleteFile(1);
    m_locked = false;
}

int cAutoSender::Run(const Passwords& passwords, const Replace& replace) {
    const Settings settings = readSettings(m_user);
    if (settings.account < 1)
        throw AppError(5, QStringLiteral("自動帯送信で使用するメールアカウントが設定されていません。"), QStringLiteral("cAutoSender.Run"));

    // The hand-off in its order, by customer and category.
    struct Rows {
        QList<qint64> properties;
        QList<qint32> wishes;
    };
    QList<qint32> customers;
    QMap<qint32, std::array<Rows, kCategories>> rows;
    {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 顧客番号, 物件番号, 希望番号, カテゴリ FROM 選択送信リスト"),
                                             ldb::RecordsetKind::ForwardOnly, ldb::ReadOnly);
        for (; !rs.eof(); rs.moveNext()) {
            const qint32 cust = qint32(rs[u"顧客番号"].toLong());
            const qint64 category = rs[u"カテゴリ"].toLong();
            if (cust <= 0 || category < 0 || category >= kCategories || !settings.category[category])
                continue;
            if (!rows.contains(cust))
                customers << cust;
            Rows& r = rows[cust][std::size_t(category)];
            r.properties << rs[u"物件番号"].toLong();
            r.wishes << qint32(rs[u"希望番号"].toLong());
        }
        rs.close();
        mShellKt::CloseObjects(db);
    }

    auto account = std::make_shared<cMailData>();
    account->GetMailInfo(qint16(settings.account));
    if (!passwords.Pop.isEmpty())
        account->setPassword(passwords.Pop);
    if (!passwords.Smtp.isEmpty())
        account->setSMTP_Attestation_PassWord(passwords.Smtp);
    SmtpClient smtp;
    cMailSend send;
    send.SetClsMail(account);
    send.SetSMTP(&smtp);
    send.KeltoMailerOnly = true;

    int sent = 0;
    bool first = true;
    // The lock stays fresh however long a mail takes (the caller's timer runs only
    // while the event loop does).
    QElapsedTimer sinceRefresh;
    sinceRefresh.start();
    for (const qint32 cust : customers) {
        Recipient r;
        {
            ldb::Database db;
            mShellKt::OpenMainDatabase(db);
            const bool found = readRecipient(db, cust, r);
            mShellKt::CloseObjects(db);
            if (!found || (r.pc.isEmpty() && r.phone.isEmpty())) {
                Logger().WarnOut(kLog + QStringLiteral("送信できる宛先がありません。 顧客番号：") + QString::number(cust));
                continue;
            }
        }
        for (int category = 0; category < kCategories; ++category) {
            const Rows& these = rows[cust][std::size_t(category)];
            if (these.properties.isEmpty())
                continue;
            // Wish matching under template action 2, the notices under 11; contracted
            // and held properties are told of without their detail links.
            const int set = category == 0 ? 0 : 1;
            const int action = category == 0 ? 2 : 11;
            const bool detail = category != 1 && category != 3;
            const QString custNo = QString::number(cust);
            const QString kibouNo = category == 0 ? settings.kibouNo : QStringLiteral("0");
            bool any = false;
            try {
                for (int device : {1, 2}) {
                    const QStringList& to = device == 1 ? r.pc : r.phone;
                    if (to.isEmpty())
                        continue;
                    const QString band = device == 1
                                             ? mMail::MakeMatchingText(these.properties, r.customer.CustName, custNo, kibouNo, detail, 2)
                                             : mMail::MakePhoneMatchingText(these.properties, detail);
                    QString subject, body;
                    compose(action, device, device == 1 ? settings.pcTemplate[set] : settings.phTemplate[set],
                            device == 1 ? settings.pcSign[set] : settings.phSign[set], band, subject, body);
                    if (!first)
                        pause(settings.timeSpan);
                    first = false;
                    if (sinceRefresh.elapsed() >= 60000) {
                        RefreshLock();
                        sinceRefresh.restart();
                    }
                    send.EraseAttachments();
                    send.SendList = to.join(u';');
                    send.Subject = replace ? replace(subject, r.customer) : subject;
                    send.Body = replace ? replace(body, r.customer) : body;
                    if (send.MailSendEx()) {
                        ++sent;
                        any = true;
                    } else {
                        Logger().WarnOut(kLog + QStringLiteral("送信できませんでした。 顧客番号：") + custNo);
                    }
                }
                if (any)
                    record(r, category, these.properties, these.wishes);
            } catch (const AppError& e) {
                Logger().WarnOut(kLog + QStringLiteral("顧客番号：") + custNo, e.number(), e.description(), e.source());
            }
        }
    }
    return sent;
}
