#pragma once
// The mails a receive run takes in between two yields to the event loop, committed
// together: one transaction of the mail database holds their ledger rows, stored rows
// and the moves of their message files, so the disk is waited for once a batch
// instead of several times a mail.
//
// A message's file is made ready before its batch, while the window's events are
// served (prepare, awaitPrepared): its bytes are copied from the download under a
// private name in the mail set's folder (ProcessFiles::privatePath) and made durable
// on a thread of its own (SafeFile::SyncQueue). Inside the mail's own level stage()
// records its move into place in the mail set's file journal (a message that was not
// prepared is written there and then, beside its place). commit() waits for the disk
// only for files written there and then, ends the journal entries of earlier batches
// whose renames are on the disk by then, commits and renames the files into place,
// their renames going to the disk while the next batch is taken in; finish() after the
// last batch waits for them and ends their entries. A process killed before the commit
// leaves neither rows nor ledger entries (the server still holds the mails, since they
// are deleted only after the run; its private files go when a later run prepares or
// stages into their folder); killed after it, the next start's FileJournal::finishAll
// puts the files in place (or finds them there).
//
//     ReceiveBatch batch(mailDb, FileJournal::kMailTable + storeNumber, mailSetFolder);
//     batch.prepare(key, download); ...        // no transaction open
//     batch.awaitPrepared();                   // the events served meanwhile
//     batch.begin();                           // before a mail's rows
//     batch.use(key);                          // the mail taken in next
//     ... a mail's level: batch.stage(...) ... its commit; batch.keep(...)
//     batch.commit();                          // before yielding to the event loop
//     batch.finish();                          // once the run's last batch committed
//
// Questions (message boxes) and automatic mails must not run while a batch is open:
// it holds the write lock.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

#include "core/os/FileJournal.h"
#include "platform/db/Transaction.h"
#include "platform/os/SafeFile.h"

class ReceiveBatch {
public:
    // journalTable: the mail set's file journal as mailDb names it; folder: the mail
    // set's folder (a native path) where prepared files wait.
    ReceiveBatch(ldb::Database& mailDb, QString journalTable, QString folder);
    // Rolls an uncommitted batch back and removes its staged files and the prepared
    // files no mail took.
    ~ReceiveBatch();
    ReceiveBatch(const ReceiveBatch&) = delete;
    ReceiveBatch& operator=(const ReceiveBatch&) = delete;

    // Copies the download (a native path) under a private name in the mail set's folder
    // and sends it on its way to the disk; no transaction may be open. A file that cannot
    // be copied is not prepared (stage writes the message then).
    void prepare(int key, const QString& download);
    // Waits until the prepared files are on the disk, the window's events served; those
    // that cannot be made durable are removed (stage writes their messages then).
    void awaitPrepared();
    // The mail taken in next is the one prepared under key (or none was).
    void use(int key);

    // Opens the batch's transaction unless it is open.
    void begin();
    bool isOpen() const { return m_tx.has_value(); }
    // The mails kept since the last commit.
    int size() const { return static_cast<int>(m_files.size()); }

    // A file staged for one mail: written under a private name, its move recorded.
    struct Staged {
        QString goid;
        QString staged; // native paths
        QString target;
        std::shared_ptr<FileJournal> journal;
    };
    // Records the move of the mail's prepared file to target (a native path that must not
    // exist); without one, writes bytes under a private name beside target first. Call
    // inside the mail's own level, which the batch opened. Throws VbError 75 when the
    // file cannot be written or the move not recorded.
    Staged stage(const QByteArray& bytes, const QString& target, const QString& goid);
    // The mail's level committed: the file goes into place with the batch.
    void keep(Staged staged) { m_files.append(std::move(staged)); }
    // The mail's level rolled back: its staged file goes.
    static void drop(const Staged& staged);
    // A kept mail that failed afterwards (its rows are deleted inside the batch): its
    // journal entry leaves with the batch, its staged file goes now.
    void forget(const QString& goid);

    // Sync of the files written inside the batch, the entries of earlier batches whose
    // renames are on the disk ended, commit, renames. A failure before the commit rolls
    // the batch back (its files go; the earlier batches' entries stay owed) and throws; a
    // rename that fails stays owed to the journal (logged).
    void commit();
    // After the last commit: the renames on the disk (the events served meanwhile), their
    // entries ended (a failure logged; the entries stay owed). Nothing while a batch is open.
    void finish();

private:
    // Removes a killed run's private files from folder, once a batch.
    void cleanOnce(const QString& folder);

    ldb::Database& m_db;
    QString m_journalTable;
    std::optional<ldb::Transaction> m_tx;
    QList<Staged> m_files;
    QString m_folder;
    QHash<int, QString> m_prepared; // prepared files no mail took yet, by key
    QString m_next;                 // the prepared file of the mail taken in next
    QSet<QString> m_written;        // folders of the files written inside the open batch
    QList<Staged> m_placed; // renamed into place, their entries still owed
    // Files on their way to the disk before their rows commit; renames on theirs before
    // their entries end.
    std::unique_ptr<SafeFile::SyncQueue> m_sync;
    std::unique_ptr<SafeFile::SyncQueue> m_renames;
    QSet<QString> m_cleaned; // folders cleared of a killed run's private files
};
