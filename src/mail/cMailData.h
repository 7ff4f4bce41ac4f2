#pragma once
// One mail account of the selected data set in memory: servers, ports, log-in names
// and passwords, the SMTP authentication kind, the sender's name and address, the
// time-out and the keep-on-server settings. GetMailInfo fills it from a row of
// メールアカウントマスタ (mail database).
//
// The passwords are held in clear only here (the table holds them scrambled, see
// mLockKey). They are never written to a log line, a message or an error text.
//
// TLS memory (POP3暗号化, SMTP暗号化 of the row): a server that once upgraded a
// session with STLS / STARTTLS must offer TLS to every later session of the account,
// else the session ends before the password is sent (PrepareSession). Before a
// password first goes over a clear connection the user is asked (the server's name,
// that the password would go unencrypted); the answer is the account's from then on.
// A yes lets every later clear log-in of that server go (and the first one is written
// to the text log once, NoteSession); a no, or a session where nobody can be asked
// (the resident task, the companion senders), ends before the password is sent. The
// mail settings' connection test asks again after a no. Implicit TLS (995, 465)
// changes nothing here.
//
// The texts pop3, smtp, SMTP_Attestation_Acount, SMTP_Attestation_PassWord, User,
// Acount, Email and Password lose every CR and LF and their surrounding blanks both
// when they are set and when they are read. A new object holds empty texts, zeros and
// false.

#include <QString>

#include <functional>
#include <QtGlobal>

class MailSession;
class QWidget;

class cMailData {
public:
    // SMTP authentication kinds (SMTP_Attestation).
    enum Attestation : qint16 {
        NoAuthentication = 0,
        SameAsPop3 = 1,    // the POP3 account and password
        OwnAccount = 2,    // SMTP認証アカウント / SMTP認証パスワード
        PopBeforeSmtp = 3, // no SMTP authentication; a POP3 log-in before sending
    };

    QString pop3() const;
    void setPop3(const QString& value);
    QString POP3PortNo() const { return m_pop3PortNo; }
    void setPOP3PortNo(const QString& value) { m_pop3PortNo = value; }
    QString smtp() const;
    void setSmtp(const QString& value);
    QString SMTPPortNo() const { return m_smtpPortNo; }
    void setSMTPPortNo(const QString& value) { m_smtpPortNo = value; }
    qint16 SMTP_Attestation() const { return m_smtpAttestation; }
    void setSMTP_Attestation(qint16 value) { m_smtpAttestation = value; }
    QString SMTP_Attestation_Acount() const;
    void setSMTP_Attestation_Acount(const QString& value);
    QString SMTP_Attestation_PassWord() const;
    void setSMTP_Attestation_PassWord(const QString& value);
    // The sender's display name as it goes before the address: quoted (QuoteDisplayName).
    QString User() const;
    void setUser(const QString& value);
    QString Acount() const;
    void setAcount(const QString& value);
    qint16 AcountNo() const { return m_acountNo; }
    void setAcountNo(qint16 value) { m_acountNo = value; }
    QString Email() const;
    void setEmail(const QString& value);
    QString Password() const;
    void setPassword(const QString& value);
    // Seconds, held as a 32-bit number: a text that is not a number raises VbError 13,
    // one out of range VbError 6, and the old value stays.
    QString TimeOut() const { return QString::number(m_timeOut); }
    void setTimeOut(const QString& value);
    bool NonDelete() const { return m_nonDelete; }
    void setNonDelete(bool value) { m_nonDelete = value; }
    qint16 NonDeleteDate() const { return m_nonDeleteDate; }
    void setNonDeleteDate(qint16 value) { m_nonDeleteDate = value; }

    // The two servers of an account and what the account remembers of their TLS.
    enum class Server { Pop3, Smtp };
    enum TlsKnown : qint16 {
        TlsNotSeen = 0,         // no upgraded and no clear log-in recorded yet
        TlsOffered = 1,         // a session was upgraded: TLS is required from now on
        // Written by earlier versions after any clear session, before the question
        // existed: a POP3 log-in always sent its password then, so for POP3 it counts
        // as accepted; an SMTP session may have sent none, so SMTP asks as for TlsNotSeen.
        ClearSessionBefore = 2,
        ClearLoginDeclined = 3, // the user did not: clear log-ins end before the password
        ClearLoginAccepted = 4, // the user let the password go unencrypted
    };
    qint16 TlsState(Server server) const { return server == Server::Pop3 ? m_pop3Tls : m_smtpTls; }
    void setTlsState(Server server, qint16 value) { (server == Server::Pop3 ? m_pop3Tls : m_smtpTls) = value; }

    // Whether a password may go unencrypted to that server (its name given): asked of
    // the user. Empty when nobody can be asked.
    using ClearLoginQuestion = std::function<bool(Server server, const QString& host)>;
    // The question as a box over owner ("はい" lets the password go).
    static ClearLoginQuestion AskWithBox(QWidget* owner);
    enum class Ask { OnceOnly, AgainAfterNo };

    // Before a log-in: requires TLS of the session when the server offered it before;
    // otherwise sets the session's clear log-in check from the account's answer, asking
    // through ask when the account holds none (or, with AgainAfterNo, holds a no). A no
    // is stored at once.
    void PrepareSession(Server server, MailSession& session, const ClearLoginQuestion& ask = {},
                        Ask again = Ask::OnceOnly);
    // After a successful log-in: an upgraded session is remembered (TlsOffered), one that
    // sent the password unencrypted as accepted (ClearLoginAccepted, written to the text
    // log the first time; only a session the answer let go sends it); the
    // row is updated when that changes its value. A failure to update is logged and
    // passed over.
    void NoteSession(Server server, const MailSession& session);
    // Starts the memory of that server afresh (TlsNotSeen) for a server the stored row
    // does not name (one typed into the account editor and not saved yet): from then on
    // NoteSession keeps what it learns of that server in this object only.
    void ForgetTls(Server server);

    // Loads the account of that number in the selected data set (the row whose
    // 分割番号 is the set's number, 0 for the base set). Without such a row nothing
    // changes. An error (the database, a column missing or holding Null, a number out
    // of range) is logged as a warning and raised again; the values copied before it
    // keep their new values, the rest their old ones.
    void GetMailInfo(qint16 acountNo);

    // A display name for a mail header: wrapped in double quotes, with every
    // backslash doubled and every double quote preceded by a backslash.
    static QString QuoteDisplayName(const QString& name);

private:
    QString m_pop3;
    QString m_pop3PortNo;
    QString m_smtp;
    QString m_smtpPortNo;
    qint16 m_smtpAttestation = 0;
    QString m_smtpAccount;
    QString m_smtpPassword;
    QString m_user;
    QString m_account;
    qint16 m_acountNo = 0;
    QString m_email;
    QString m_password;
    qint32 m_timeOut = 0;
    bool m_nonDelete = false;
    qint16 m_nonDeleteDate = 0;
    // Writes a server's TLS memory into the account's row (not for a server ForgetTls
    // unbound); a failure is logged and passed over.
    void StoreTls(Server server) const;

    qint64 m_set = 0; // 分割番号 of the loaded row
    qint16 m_pop3Tls = TlsNotSeen;
    qint16 m_smtpTls = TlsNotSeen;
    bool m_pop3Unbound = false; // ForgetTls: the row is not this server's
    bool m_smtpUnbound = false;
};
