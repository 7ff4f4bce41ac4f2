/*
 * Loads the account to receive, tries out its POP3 log-in, and turns header text into dates and
 * sender names for display. MailConfirm and OnlyLogin both work on the account object, so
 * SetClsMail has to come first. GetMailDate picks the header field, splits it at blanks and passes
 * the tokens to MakeMailDate, which converts them to local time or falls back on rearranging them.
 * The text helpers are static and share no state. MailConfirm, GetMailDate and GetReplaceEmail log
 * an error and raise it again, while OnlyLogin reports it in a box and by its result.
 */
#include "mail/cMailRead.h"

#include "core/config/SettingsFile.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_forms.h"
#include "mail/cMailData.h"
#include "platform/dialogs/MessageService.h"
#include "platform/mail/MimeMessage.h"
#include "platform/mail/Pop3Client.h"
#include "platform/text/VbString.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbFormat.h"

#include <QRegularExpression>

#include <ctime>
#include <optional>

namespace {

// Qt numbers Monday 1 to Sunday 7, hence the order of the table and the minus 1. An invalid date
// has day 0 and would index -1, so the caller must pass a valid one.
QString weekdayName(const QDate& date) {
    static const char16_t* const names[] = {u"月", u"火", u"水", u"木", u"金", u"土", u"日"};
    return QString::fromUtf16(names[date.dayOfWeek() - 1]);
}

VbError subscriptError(const QString& source) {
    return VbError(9, QStringLiteral("インデックスが有効範囲にありません。"), source);
}

QString logLine(const char* procedure) {
    return mShellKt::GetLogPrefix() + QStringLiteral(" - cMailRead.") + QLatin1String(procedure);
}

} // namespace

// Fixed for the object's lifetime: a later change of the selected data set does not reach it.
cMailRead::cMailRead() : m_storeNumber(StoreTables::SelectNumber()) {}

cMailRead::~cMailRead() {
    // The client belongs to the window, so it must still exist here unless the pointer was set
    // back to null.
    if (m_pop)
        m_pop->Tag.clear();
}

void cMailRead::MailConfirm(qint16 acountNo) {
    Logger().DebugOut(logLine("MailConfirm"));
    try {
        if (!m_account)
            throw VbError(91, VbError::describe(91), QStringLiteral("cMailRead.MailConfirm"));
        qint16 number = acountNo;
        // Reads the key that cMailProperty writes, but with the store number taken at
        // construction; SetMailPath must have been called for this case.
        if (number == -1) {
            const SettingsFile options(m_mailPath);
            number = static_cast<qint16>(
                options.readInteger(QStringLiteral("Property"), QStringLiteral("UseAcountNo") + m_storeNumber, 0));
        }
        m_account->GetMailInfo(number);
    } catch (const AppError& e) {
        Logger().WarnOut(logLine("MailConfirm"), e.number(), e.description(), e.source());
        throw;
    }
}

bool cMailRead::OnlyLogin(const cMailData::ClearLoginQuestion& ask) {
    Logger().DebugOut(logLine("OnlyLogin"));
    Pop3Client connection;
    // Without a window client the new connection keeps its own time-out.
    if (m_pop)
        connection.setTimeout(m_pop->timeout());
    try {
        if (!m_account)
            throw VbError(91, VbError::describe(91), QStringLiteral("cMailRead.OnlyLogin"));
        bool ok = false;
        // " 110 " gives 110; an empty or non-numeric port raises error 13 before the session is
        // prepared.
        const qint32 port = m_account->POP3PortNo().trimmed().toInt(&ok);
        if (!ok)
            throw VbError(13, VbError::describe(13), QStringLiteral("cMailRead.OnlyLogin"));
        // Has to precede login, because the question about an unencrypted password is put here;
        // NoteSession is reached after a log-in without error.
        m_account->PrepareSession(cMailData::Server::Pop3, connection, ask);
        connection.login(m_account->pop3(), m_account->Acount(), m_account->Password(), port);
        m_account->NoteSession(cMailData::Server::Pop3, connection);
        connection.logout();
        return false;
    } catch (const AppError& e) {
        // An error from logout lands here too, so True can also follow a log-in that worked.
        Logger().WarnOut(logLine("OnlyLogin"), e.number(), e.description(), e.source());
        if (connection.State() == 2)
            connection.abort();
        MsgBox::show(QStringLiteral("ErrNumber：") + QString::number(e.number()) + QStringLiteral("\r\nErrDescription：") +
                         e.description(),
                     MsgBox::vbCritical, QStringLiteral("メール受信失敗"));
        return true;
    }
}

QString cMailRead::GetMailDate(const MimeMessage& message, bool sentDate) {
    const QString procedure = QStringLiteral("cMailRead.GetMailDate");
    Logger().DebugOut(mShellKt::GetLogPrefix() + QStringLiteral(" - ") + procedure);
    try {
        QString source;
        if (!sentDate && message.hasHeader("Received")) {
            const QStringList pieces = message.headerValue("Received").split(u';');
            if (pieces.size() < 2)
                throw subscriptError(procedure);
            source = VbString::Trim(pieces.at(1));
        } else {
            source = message.headerValue("Date");
            // One pass only: three blanks become two and still leave an empty token, which
            // MakeMailDate allows for. The Received text above is not collapsed at all.
            source.replace(QStringLiteral("  "), QStringLiteral(" "));
        }
        return MakeMailDate(source.split(u' '));
    } catch (const AppError& e) {
        Logger().WarnOut(mShellKt::GetLogPrefix() + QStringLiteral(" - ") + procedure, e.number(), e.description(),
                         e.source());
        throw;
    }
}

QString cMailRead::MakeMailDate(const QStringList& tokens) {
    auto token = [&](qsizetype i) -> std::optional<QString> {
        if (i < 0 || i >= tokens.size())
            return std::nullopt;
        return tokens.at(i);
    };
    // w takes back the place of a missing weekday, s adds one for an empty token. "Mon, 5 Jan" has
    // the day at 1 (w 0, s 0), "5 Jan" at 0 (w 1), and "Mon,  5 Jan" with two blanks at 2 (s 1).
    const int w = (tokens.isEmpty() || !tokens.first().contains(u',')) ? 1 : 0;
    int s = 0;
    for (const QString& t : tokens)
        if (t.isEmpty())
            s = 1;
    const auto day = token(1 + s - w);
    const auto month = token(2 + s - w);
    const auto year = token(3 + s - w);
    const auto time = token(4 + s - w);
    const auto zone = token(5 + s - w);
    auto dayText = [](const QString& d) { return VbFormat::Format(QVariant(d), u"00"); };

    QString local;
    if (day && month && year && time)
        local = *year + u'/' + GetMonthNo(*month) + u'/' + dayText(*day) + u' ' + *time;

    // Steps that may fail; any failure gives the fallback below.
    auto convert = [&]() -> std::optional<QString> {
        // The zone has the highest of the five positions, so when it exists the other four do as
        // well and local is filled.
        if (!zone)
            return std::nullopt;
        QString z = VbString::Trim(*zone);
        // The sign is turned because the sender's offset must be subtracted: "+0900" becomes
        // "-0900", is cut at its last "00" to "-09" and counts as -9; "-0500" counts as 5. "+0530"
        // holds no "00" and goes to the fallback.
        if (z.contains(u'+') || z.contains(u'-')) {
            if (z.contains(u'+'))
                z.replace(u'+', u'-');
            else
                z.replace(u'-', u'+');
            const qsizetype cut = z.lastIndexOf(QStringLiteral("00"));
            if (cut < 0)
                return std::nullopt;
            z.truncate(cut);
        } else if (z.isEmpty()) {
            z = QStringLiteral("0");
        }
        bool ok = false;
        const int hours = z.toInt(&ok);
        if (!ok)
            return std::nullopt;
        const auto parsed = VbDate::CDate(local);
        if (!parsed || !parsed->isValid())
            return std::nullopt;
        // Plain arithmetic on the wall-clock value: no time zone rules apply to it.
        const QDateTime wall(parsed->date(), parsed->time(), Qt::UTC);
        // At a local offset of 9, "+0900" adds -9 + 9 = 0 hours, while "-0500" adds 5 + 9 = 14, so
        // 10:00 becomes 00:00 of the next day. The weekday is therefore taken from the result and
        // not from the first token.
        const QDateTime result = wall.addSecs(static_cast<qint64>(hours + GetTimeBias()) * 3600);
        return result.toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral(" (") + weekdayName(result.date()) +
               QStringLiteral(") ") + result.toString(QStringLiteral("HH:mm:ss"));
    };
    if (const auto converted = convert())
        return *converted;

    if (tokens.size() == 2)
        return tokens.at(0) + u' ' + tokens.at(1);
    // An empty source splits into one empty token and so comes back as empty text, without an
    // error.
    if (tokens.size() == 1)
        return tokens.at(0);
    // Reached, for example, by three tokens with day, month and year but no time.
    if (!day || !month || !year || !time)
        throw subscriptError(QStringLiteral("cMailRead.MakeMailDate"));
    QString week;
    if (w == 0)
        week = u'(' + GetWeekName(tokens.at(0)) + QStringLiteral(") ");
    return *year + u'/' + GetMonthNo(*month) + u'/' + dayText(*day) + u' ' + week + *time;
}

int cMailRead::GetTimeBias() {
    // The standard-time offset of the system time zone (POSIX 'timezone': seconds
    // west of universal time), as minutes of bias.
    tzset();
    // In Japan timezone is -32400, which gives -540 minutes, then -9, and 9 with the sign turned.
    // Half hours round to the even hour: 5.5 east of universal time counts as 6.
    const double biasMinutes = static_cast<double>(timezone) / 60.0;
    return -static_cast<int>(VbConvert::roundHalfEven(biasMinutes / 60.0));
}

QString cMailRead::GetMonthNo(const QString& month) {
    static const char* const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int i = 0; i < 12; ++i)
        if (month == QLatin1String(names[i]))
            return QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
    return {};
}

QString cMailRead::GetWeekName(const QString& week) {
    // The comma belongs to the names because the source is split at blanks only. Both tables are
    // paired by index and start with Sunday, unlike the one in weekdayName.
    static const char* const names[] = {"Sun,", "Mon,", "Tue,", "Wed,", "Thu,", "Fri,", "Sat,"};
    static const char16_t* const japanese[] = {u"日", u"月", u"火", u"水", u"木", u"金", u"土"};
    for (int i = 0; i < 7; ++i)
        if (week == QLatin1String(names[i]))
            return QString::fromUtf16(japanese[i]);
    return {};
}

void cMailRead::GetReplaceEmail(const QString& from, QString& name, QString& address) {
    const QString procedure = QStringLiteral("cMailRead.GetReplaceEmail");
    Logger().DebugOut(mShellKt::GetLogPrefix() + QStringLiteral(" - ") + procedure);
    try {
        // The first group is greedy and gives back characters until a separator with a later '>'
        // fits: "Sales <id>" yields "Sales" and "id".
        static const QRegularExpression pattern(QStringLiteral(R"((["]*.*["]*)[\s*<](.*)[>])"),
                                                QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch match = pattern.match(from);
        if (match.hasMatch()) {
            name = VbString::Trim(match.captured(1));
            address = VbString::Trim(match.captured(2));
            // "<id>" alone has nothing before the bracket, so "id" serves as name and address.
            if (!VbString::Trim(address).isEmpty() && VbString::Trim(name).isEmpty())
                name = address;
        } else {
            name = from;
            address = from;
        }
        name = RemoveUnsafeChars(name);
        address = RemoveUnsafeChars(address);
    } catch (const AppError& e) {
        Logger().WarnOut(mShellKt::GetLogPrefix() + QStringLiteral(" - ") + procedure, e.number(), e.description(),
                         e.source());
        throw;
    }
}

// The characters are dropped without a replacement: "a|b[1]" becomes "ab1]", with the closing
// bracket kept.
QString cMailRead::RemoveUnsafeChars(const QString& text) {
    QString out = text;
    out.remove(u'|');
    out.remove(u'\'');
    out.remove(u'[');
    return out;
}
