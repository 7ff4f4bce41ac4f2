#pragma once
// The automatic flyer sender's work (the q5_autosender program): it holds interlock
// while it runs (cSenderChecker kind 1, refreshed by the caller every minute), reads the
// hand-off table 選択送信リスト of the main database and sends every customer one plain
// text band mail per chosen category (SendCategory0-4 of system\<user>SysMail.ini
// [Parameter]: 0 wish matching, 1 成約済, 2 商談中, 3 部屋止め, 4 賃料変更) through the
// saved sender account, to the PC and to the mobile addresses whose send flag is set.
//
// A mail is composed as the matching window composes its band mails: the band text of
// mMail::MakeMatchingText (style 2, customer name as title; wish block of CustHopeNum
// when [MatchingProperty] CustHopeIn is 1) or MakePhoneMatchingText, put between the
// saved template (action 2 wish matching, 11 the notices; number 0 the group's
// default) and signature by SignRecords::ComposeBody, the header "<name>様" first; the
// customer keys are replaced by the caller's Replace.
//
// What is sent is recorded in one transaction per customer and category, as the
// matching window records it: new 送信済みリスト<n> rows (帯送信 today) for wish
// matching, the notice flags (商談中送信, 成約済送信, 部屋止め送信; 賃料変更送信回数 + 1)
// of the existing rows for the notices, the customer's 最終帯送信日; then the history
// line and the operation-log line. A customer without a usable address is skipped;
// a failed mail is logged and the run goes on with the next. Log lines never carry a
// password.

#include <QList>
#include <QString>

#include <functional>

class cAutoSender {
public:
    struct Passwords {
        QString Pop, Smtp;  // "-n" or empty: the stored one
    };
    struct Customer {
        qint32 CustNo = 0;
        QString CustName, PersonCharge, CustOffice, CustSection;
    };
    // Replaces the customer keys of a subject or body.
    using Replace = std::function<QString(const QString& text, const Customer& customer)>;

    explicit cAutoSender(QString userName) : m_user(std::move(userName)) {}

    // Reads the two password lines of the job file and removes the file; false when
    // it cannot be read.
    static bool ReadJob(const QString& path, Passwords& passwords);

    // False (nothing written) while a fresh interlock is there.
    bool TakeLock();
    void RefreshLock();
    // Removes interlock when this run holds it.
    void ReleaseLock();

    // Sends the hand-off's mails; the number of mails sent. Setting or database errors
    // before the first mail reach the caller (AppError).
    int Run(const Passwords& passwords, const Replace& replace);

private:
    QString m_user;
    bool m_locked = false;
};
