/*
 * Loads a mail account from its database row and decides, server by server, whether a password may
 * travel over an unencrypted connection. PrepareSession runs before a log-in and turns the
 * remembered TLS state into rules for the session; NoteSession runs after a successful one and
 * records what happened. Both write changes through StoreTls, which addresses the row by the
 * account and set numbers GetMailInfo kept.
 */
#include "mail/cMailData.h"

#include "core/log/cLogger2.h"
#include "core/os/mLockKey.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_forms.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/db/Database.h"
#include "platform/dialogs/MessageService.h"
#include "platform/mail/MailSession.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"

namespace {

const QString kSource = QStringLiteral("cMailData.GetMailInfo");

// Both the setters and the getters of the text properties pass through here. POP3 and SMTP
// commands and mail headers end at a line break, so one inside a value would split the line it is
// put into.
QString clean(const QString& text) {
    return mShellKt::RemoveNewLines(text, true);
}

// A numeric column read into a number: Null is error 94, as assigning it would be.
const ldb::Field& notNull(const ldb::Field& f) {
    if (f.isNull())
        throw VbError(94, QStringLiteral("Null の使い方が不正です。"), kSource);
    return f;
}
// Null raises error 94, and a number beyond 16 bits raises an error in CInt before the cast could
// cut it.
qint16 int16Of(const ldb::Field& f) {
    return qint16(VbConvert::CInt(notNull(f).value()));
}

} // namespace

QString cMailData::pop3() const {
    return clean(m_pop3);
}
void cMailData::setPop3(const QString& value) {
    m_pop3 = clean(value);
}
QString cMailData::smtp() const {
    return clean(m_smtp);
}
void cMailData::setSmtp(const QString& value) {
    m_smtp = clean(value);
}
QString cMailData::SMTP_Attestation_Acount() const {
    return clean(m_smtpAccount);
}
void cMailData::setSMTP_Attestation_Acount(const QString& value) {
    m_smtpAccount = clean(value);
}
QString cMailData::SMTP_Attestation_PassWord() const {
    return clean(m_smtpPassword);
}
void cMailData::setSMTP_Attestation_PassWord(const QString& value) {
    m_smtpPassword = clean(value);
}
QString cMailData::User() const {
    return clean(m_user);
}
void cMailData::setUser(const QString& value) {
    m_user = clean(value);
}
QString cMailData::Acount() const {
    return clean(m_account);
}
void cMailData::setAcount(const QString& value) {
    m_account = clean(value);
}
QString cMailData::Email() const {
    return clean(m_email);
}
void cMailData::setEmail(const QString& value) {
    m_email = clean(value);
}
QString cMailData::Password() const {
    return clean(m_password);
}
void cMailData::setPassword(const QString& value) {
    m_password = clean(value);
}

void cMailData::setTimeOut(const QString& value) {
    m_timeOut = VbConvert::CLng(value);
}

QString cMailData::QuoteDisplayName(const QString& name) {
    QString quoted = name;
    // Backslashes first: a"b becomes a\"b, and doubling afterwards would make it a\\"b, where the
    // quote ends the name early. In this order a"b\c gives "a\"b\\c".
    quoted.replace(u'\\', QStringLiteral("\\\\"));
    quoted.replace(u'"', QStringLiteral("\\\""));
    return u'"' + quoted + u'"';
}

cMailData::ClearLoginQuestion cMailData::AskWithBox(QWidget* owner) {
    // The function keeps only the pointer, so owner has to live as long as the function may be
    // called. The second button, No, is the default, and every answer but Yes counts as a no.
    return [owner](Server server, const QString& host) {
        const QString kind = server == Server::Pop3 ? QStringLiteral("受信（POP3）サーバー") : QStringLiteral("送信（SMTP）サーバー");
        return MsgBox::show(kind + QStringLiteral("「") + host +
                                QStringLiteral("」は暗号化通信（TLS）に対応していません。\r\n"
                                               "このまま接続すると、パスワードが暗号化されずに送信されます。\r\n\r\n"
                                               "このサーバーにパスワードを暗号化せずに送信しますか？"),
                            MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                            QStringLiteral("暗号化されていない接続"), owner) == MsgBox::vbYes;
    };
}

void cMailData::PrepareSession(Server server, MailSession& session, const ClearLoginQuestion& ask, Ask again) {
    const qint16 state = TlsState(server);
    // State 2 counts as a yes for POP3 only; for SMTP it falls through to the question below.
    const bool accepted = state == ClearLoginAccepted || (state == ClearSessionBefore && server == Server::Pop3);
    // Set in both directions, so a session used before does not keep an earlier requirement. With
    // TLS required or a yes on record, no check is needed and an old one is removed.
    session.setTlsRequired(state == TlsOffered);
    if (state == TlsOffered || accepted) {
        session.setClearLoginCheck({});
        return;
    }
    // Nobody answered yet (an SMTP server of an earlier version's clear session neither):
    // asked once; without anyone to ask the password stays.
    const bool unanswered = state == TlsNotSeen || state == ClearSessionBefore;
    // With state 3 and OnceOnly this is false and the log-in ends without a question; with
    // AgainAfterNo the user is asked again. Without an ask function it is false in every state.
    const bool mayAsk = ask && (unanswered || again == Ask::AgainAfterNo);
    const QString host = server == Server::Pop3 ? pop3() : smtp();
    // Runs later, when the session is about to send the password in clear. It holds this object by
    // pointer, so the object has to outlive the check; the host name and the question are copies.
    session.setClearLoginCheck([this, server, host, ask, mayAsk] {
        if (!mayAsk)
            return false;
        // A yes is not stored here: NoteSession records it once the log-in has succeeded. A no
        // ends the log-in, so it is stored at once below.
        if (ask(server, host))
            return true;
        setTlsState(server, ClearLoginDeclined);
        StoreTls(server);
        return false;
    });
}

void cMailData::NoteSession(Server server, const MailSession& session) {
    const bool isPop3 = server == Server::Pop3;
    const qint16 before = TlsState(server);
    qint16 next = before;
    // An upgrade outranks every earlier state, even a yes: state 4 becomes 1, and clear log-ins
    // end from then on. A session that neither upgraded nor sent the password in clear leaves the
    // state alone.
    if (session.upgradedToTls()) {
        next = TlsOffered;
    } else if (session.sentPasswordInClear() && before != ClearLoginAccepted) {
        next = ClearLoginAccepted;
        Logger().WarnOut(mShellKt::GetLogPrefix() + QStringLiteral(" - cMailData.NoteSession ") +
                         (isPop3 ? QStringLiteral("POP3サーバー ") + pop3() : QStringLiteral("SMTPサーバー ") + smtp()) +
                         QStringLiteral(" に暗号化されていない接続でログインしました。（アカウント番号:") +
                         QString::number(m_acountNo) + QStringLiteral("）"));
    }
    // An unchanged state costs no database write.
    if (next == before)
        return;
    setTlsState(server, next);
    StoreTls(server);
}

void cMailData::StoreTls(Server server) const {
    const bool isPop3 = server == Server::Pop3;
    // For a server marked by ForgetTls the row describes a different one, so the state stays in
    // memory.
    if (isPop3 ? m_pop3Unbound : m_smtpUnbound)
        return;
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db, true);
        // The column name is one of two fixed texts; the values are bound. m_set is the set the
        // account was loaded from, so selecting another set in the meantime does not redirect the
        // update.
        db.execute(QStringLiteral("UPDATE メールアカウントマスタ SET ") +
                       (isPop3 ? QStringLiteral("POP3暗号化") : QStringLiteral("SMTP暗号化")) +
                       QStringLiteral("=? WHERE 番号=? AND 分割番号=?"),
                   {TlsState(server), m_acountNo, m_set});
        mShellKt::CloseObjects(db);
    } catch (const AppError& e) {
        // Not raised again: the state in memory is already set, and a log-in that has succeeded
        // should not fail over this record.
        mShellKt::CloseObjects(db);
        Logger().WarnOut(mShellKt::GetLogPrefix() + QStringLiteral(" - cMailData.StoreTls"), e.number(),
                         e.description(), e.source());
    }
}

void cMailData::ForgetTls(Server server) {
    // Resets the state as well as the mark, so an answer given for the stored server is not
    // applied to the new one.
    setTlsState(server, TlsNotSeen);
    (server == Server::Pop3 ? m_pop3Unbound : m_smtpUnbound) = true;
}

void cMailData::GetMailInfo(qint16 acountNo) {
    const QString where = mShellKt::GetLogPrefix() + QStringLiteral(" - cMailData.GetMailInfo");
    Logger().DebugOut(where);
    ldb::Database db;
    ldb::Recordset rs;
    try {
        mShellKt::OpenMainDatabase(db, true);
        const qint64 set = qint64(VbConvert::Val(StoreTables::SelectNumber()));
        // Only numbers are joined into the statement, so nothing needs quoting.
        rs = db.openRecordset(QStringLiteral("SELECT * FROM メールアカウントマスタ WHERE 番号=") +
                                  QString::number(acountNo) + QStringLiteral(" AND 分割番号=") +
                                  QString::number(set),
                              ldb::RecordsetKind::Snapshot);
        if (!rs.eof()) {
            setPop3(rs[u"pop3"].text());
            setPOP3PortNo(rs[u"pop3ポート番号"].text());
            setSmtp(rs[u"smtp"].text());
            setSMTPPortNo(rs[u"SMTPポート番号"].text());
            // Cleaned before quoting, because blanks inside the quotes would be out of reach of
            // the trimming in setUser.
            setUser(QuoteDisplayName(clean(rs[u"名前"].text())));
            setAcount(rs[u"アカウント名"].text());
            setAcountNo(int16Of(rs[u"番号"]));
            setEmail(rs[u"Email"].text());
            // Unscrambled first, then cleaned by the setter, so line breaks and outer blanks of
            // the decoded password are dropped.
            setPassword(mLockKey::DecodeText(rs[u"パスワード"].text()));
            setSMTP_Attestation(int16Of(rs[u"SMTP認証"]));
            // Has to follow the POP3 account and password above, since SameAsPop3 copies them from
            // this object.
            switch (m_smtpAttestation) {
            case NoAuthentication:
            case PopBeforeSmtp:
                // Emptied so that the SMTP log-in of an account loaded earlier does not remain.
                setSMTP_Attestation_Acount(QString());
                setSMTP_Attestation_PassWord(QString());
                break;
            case SameAsPop3:
                setSMTP_Attestation_Acount(Acount());
                setSMTP_Attestation_PassWord(Password());
                break;
            case OwnAccount:
                setSMTP_Attestation_Acount(rs[u"SMTP認証アカウント"].text());
                setSMTP_Attestation_PassWord(mLockKey::DecodeText(rs[u"SMTP認証パスワード"].text()));
                break;
            default:
                break;
            }
            m_timeOut = VbConvert::CLng(notNull(rs[u"タイムアウト"]).value());
            setNonDelete(notNull(rs[u"サーバーにコピー"]).toBool());
            setNonDeleteDate(int16Of(rs[u"保管日数"]));
            // Kept for StoreTls, which finds the row by this number together with the account
            // number.
            m_set = set;
            m_pop3Tls = qint16(rs[u"POP3暗号化"].toLong());
            m_smtpTls = qint16(rs[u"SMTP暗号化"].toLong());
        }
        mShellKt::CloseObjects(db, rs);
    } catch (const AppError& e) {
        // Closes the database before the error is logged and raised again with its type unchanged.
        mShellKt::CloseObjects(db, rs);
        Logger().WarnOut(where, e.number(), e.description(), e.source());
        throw;
    }
}
