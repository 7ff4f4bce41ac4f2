#pragma once
// The results of a one-by-one ("一通") send run of the matching window, recorded by the
// one-by-one sender once its mails are out. The window writes the job
// <user>SendResultList.xml (fEstMatch::WriteSendResultJob) before it starts the sender;
// the sender takes it (reads and removes it, so a run is recorded once) and records, for
// the customers it really mailed, what the window records after a BCC send:
//  - a new 送信済みリスト<n> row per matched customer (SendResultType 0), the kind dates
//    of the run; the "不要" customers of the run (type 1) get their row without dates
//    as soon as one customer of the run was mailed;
//  - the resent rows (types 2 and 3): rank, guide mark, kind dates and class mark, in
//    rent-change runs the send count and the cleared flag;
//  - the customers' last-sent dates and history lines;
// in one transaction. The operation-log line follows the commit, then, when asked, the
// schedules by rule for every mailed customer (all at once: nobody is asked).

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

namespace ldb {
class Database;
}

namespace SendResultRecord {

// A text cut to the defined size of its column of 送信済みリスト<n> (Shift_JIS bytes); the
// sizes are read once from the table on the given database.
class SentListCut {
public:
    explicit SentListCut(ldb::Database& db);
    QString operator()(const QString& column, const QString& text) const;

private:
    QHash<QString, int> m_sizes;
};

struct Customer {
    QMap<QString, QString> Values; // element name -> text
    QString value(const char* key) const { return Values.value(QString::fromLatin1(key)); }
};

struct Job {
    QMap<QString, QString> Stock; // element name -> text
    QList<Customer> Customers;
    QString stock(const char* key) const { return Stock.value(QString::fromLatin1(key)); }
};

// Reads a job document (Shift_JIS); false when it is no send-result job.
bool ParseJob(const QByteArray& bytes, Job& job);

// Records the job's results for the customers whose number is in mailed; the number of
// customers whose rows were written. Database errors reach the caller (AppError), with
// nothing written.
int Record(const Job& job, const QSet<QString>& mailed, bool schedules);

// Takes the user's job from the application folder (removes it) and records it; -1 when
// there was none or it could not be read.
int RecordUserJob(const QString& userName, const QSet<QString>& mailed, bool schedules);

// The job's path: <application folder><user>SendResultList.xml.
QString JobPath(const QString& userName);

} // namespace SendResultRecord
