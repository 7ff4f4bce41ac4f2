#pragma once
// The one-by-one sender's work (the q5_eachsender program): it holds eachsenderlock
// while it runs, takes the user's job files (<user>PCSendMailList.xml,
// <user>MobileSendMailList.xml in AppFolder) and deletes each as soon as it is read,
// and sends one mail per customer of a job through cMailSend with the job's account.
// A recipient the server refuses is logged and the run goes on; any other failure
// (connection, log-in) ends the run. Log lines never carry a password. The rows of the
// sent mails are committed in batches (50 mails or half a second), and at the end.

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <functional>

class cEachSender {
public:
    struct Customer {
        QString Address, CustNo, CustName, PersonCharge, CustOffice, CustSection, CustPost;
    };
    struct Job {
        QMap<QString, QString> MailInfo; // element name -> text
        QList<Customer> Customers;
    };
    // Replaces the customer keys of a subject or body with the customer's values.
    using Replace = std::function<QString(const QString& text, const Customer& customer)>;

    explicit cEachSender(QString userName) : m_user(std::move(userName)) {}

    // What a message box of a send becomes: a log line (its text, no password ever
    // reaches a box), remembered to tell a refused recipient from a lost connection.
    // The answer is OK.
    static int LogBox(const QString& prompt);

    // Reads a job document (CP932, declared Shift-JIS); false when it is no job.
    static bool ParseJob(const QByteArray& bytes, Job& job);

    // False (nothing done) while another run holds a live lock.
    bool TakeLock();
    // Rewrites the lock's time stamp (every minute while the run lasts).
    void RefreshLock();
    void ReleaseLock();

    // A stop asked for (SIGTERM): the run ends after the mail being sent, its rows kept.
    static void RequestStop();
    static bool StopRequested();

    // Takes and sends the user's jobs; the number of mails sent.
    int Run(const Replace& replace);
    // Sends one job; false when the run must end (no connection, log-in refused).
    bool SendJob(const Job& job, const Replace& replace, int& sent);

    // The customer numbers (CustNo of the jobs) of every mail sent so far.
    const QSet<QString>& MailedCustomers() const { return m_mailed; }

private:
    QString m_user;
    bool m_locked = false;
    QSet<QString> m_mailed;
};
