#pragma once
// The bulk mail of the customer search: the marked customers of one address kind (0 PC,
// 1 mobile) in grid order, cut into batches of BatchSize customers, each batch handed
// with the kind's template to the route of the user's mail program setting:
//   0, 1  the desktop mail program through cMailOutlook (xdg-email with an argument
//         list): route 0 one mail per MailMax addresses (a customer's addresses stay in
//         one mail), route 1 one mail per batch;
//   2     the system's compose window "fMailSend", modal, one per batch.
// Per-recipient mode ("一通ずつ", route 2 only) hands every customer of a kind to one
// compose window that prepares the one-by-one sender's job; the run then starts
// q5_eachsender (StartEachSender).
//
// A counting address is an address of the kind that is not empty, marked for sending
// and a plain mail address (cMailOutlook::IsPlainMailAddress); no other address is
// handed to any route. A customer with one is reported OK, others NG. The history line
// "yy/MM/dd HH:mm [パスワード発行]一括メール送信" (once per customer and run) and, for
// route 2, 最終メール送信日 are written for the customers with a counting address in one
// transaction per batch: routes 0/1 for the mails whose hand-over started (what the user
// then does in the mail program cannot be seen), route 2 after the compose window
// reported the mail sent. The office recipient (To) is "company <office address>" when
// the office address is plain, else none.

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

#include "mail/CustMailInfo.h"

class QWidget;
class cAllSendReport;
namespace ldb { class Database; }

using CustSendInfo = CustMailInfo;

class cAllSend {
public:
    struct Options {
        int Route = 0;              // OutlookMode: 0, 1 mail program, 2 compose window, others nothing
        bool PerRecipient = false;  // "一通ずつ" (route 2)
        bool PwIssue = false;       // templates of kind 8 and the history word "パスワード発行"
        int BatchSize = 100;        // customers per batch; also route 0's addresses per mail
        QString Company;            // [Printer] Company and Email: the office recipient
        QString OfficeEmail;
        QWidget* Owner = nullptr;
    };

    cAllSend(const Options& options, cAllSendReport& report);

    // Clears the template choice of both kinds.
    void ResetAllSendTemplates();
    // Sends the collected customers of a kind; per-recipient mode sets cancel to whether
    // the compose window was closed without preparing the job. Returns the count.
    int AllSendMarkedRows(const QList<CustSendInfo>& customers, int kind, bool& cancel);
    bool AllSendBatch(const QList<CustSendInfo>& batch, int kind);
    bool AllSendEach(const QList<CustSendInfo>& batch, int kind);

    void AllSendByMAPI(const QList<CustSendInfo>& batch, int kind, const QString& subject, const QString& body);
    void AllSendByOutlook(const QList<CustSendInfo>& batch, int kind, const QString& subject, const QString& body);
    // True when the user cancelled the compose window.
    bool AllSendByMailer(const QList<CustSendInfo>& batch, int kind, const QString& subject, const QString& body);
    // 最終メール送信日 = today for the customers with a counting address, on db.
    void UpdateLastMailDate(ldb::Database& db, const QList<CustSendInfo>& batch, int kind);

    // Ends the mail-program session of route 0 (its heading is written again next run).
    void SignOff() { m_session = false; }

    // The kind's three addresses and send marks; the counting ones; the first address.
    static QStringList CountingAddresses(const CustSendInfo& c, int kind);
    static QString FirstAddress(const CustSendInfo& c, int kind);

    // Starts the one-by-one sender q5_eachsender (beside the program or an administrator's
    // path, never a shell, not waited for) with 1, the user, "num:" and the data-set
    // number, and the operation-log switch as True/False. Error 53 when it is not there,
    // 75 when it could not be started.
    static void StartEachSender();
    // The sender's name or path (tests); empty restores q5_eachsender.
    static void setEachSenderProgram(const QString& nameOrPath);

private:
    QString officeRecipient() const;
    QString historyText() const;
    // History and, with dates, 最終メール送信日 of the customers, in one transaction.
    // With dates (the compose window's route) every mail gives its customers an entry, so a
    // customer mailed at both kinds gets two; otherwise only customers not yet given one
    // this run get one.
    void record(const QList<CustSendInfo>& customers, int kind, bool dates);
    // Shows and logs a route's failure; route 0 signs off, so its next batch signs on again.
    void routeError(int number, const QString& description);
    // One result line per listed customer of the batch: sent normally once the mail was
    // handed over, else NG (no address, or the hand-over failed).
    void reportCustomers(const QList<CustSendInfo>& batch, const QList<qsizetype>& lines, int kind, bool handedOver);
    // Route 0 before a batch: signs on when no session is open and writes the heading line.
    void signOn(int kind);

    Options m_options;
    cAllSendReport& m_report;
    struct Template {
        bool chosen = false;
        QString subject, body;
    };
    std::array<Template, 2> m_templates;
    bool m_session = false;
    QSet<std::int32_t> m_historyDone;
};
