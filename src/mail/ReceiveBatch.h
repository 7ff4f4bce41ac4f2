#pragma once
// The mails a receive run takes in between two yields to the event loop, committed
// together: one transaction of the mail database holds their ledger rows, stored rows
// and the moves of their message files, so the disk is waited for once a batch
// instead of several times a mail.
//
// A message file is written without waiting for the disk under a private name beside
// its place (ProcessFiles::privatePath), and its move into place is recorded in the
// mail set's file journal inside the mail's own level. commit() then waits for the
// disk once (the files, and the renames of the batch before, whose journal entries end
// inside it), commits and renames the files into place; finish() waits for the last
// renames and ends their entries. The waits for the disk run on a thread while the
// window's events are served (the user's input held inside the batch). A process killed before the commit leaves
// neither rows nor ledger entries (the server still holds the mails, since they are
// deleted only after the run; its staged files go when a later batch stages into their
// folder); killed after it, the next start's FileJournal::finishAll puts the files in place.
//
//     ReceiveBatch batch(mailDb, FileJournal::kMailTable + storeNumber);
//     batch.begin();                           // before a mail's rows
//     ... a mail's level: batch.stage(...) ... its commit; batch.keep(...)
//     batch.commit();                          // before yielding to the event loop
//     batch.finish();                          // after the last batch
//
// Questions (message boxes) and automatic mails must not run while a batch is open:
// it holds the write lock.

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

#include "core/os/FileJournal.h"
#include "platform/db/Transaction.h"

class ReceiveBatch {
public:
    // journalTable: the mail set's file journal as mailDb names it.
    ReceiveBatch(ldb::Database& mailDb, QString journalTable);
    // Rolls an uncommitted batch back and removes its staged files.
    ~ReceiveBatch();
    ReceiveBatch(const ReceiveBatch&) = delete;
    ReceiveBatch& operator=(const ReceiveBatch&) = delete;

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
    // Writes bytes under a private name beside target (a native path that must not exist)
    // and records its move there; call inside the mail's own level, which the batch opened.
    // Throws VbError 75 when the file cannot be written or the move not recorded.
    Staged stage(const QByteArray& bytes, const QString& target, const QString& goid);
    // The mail's level committed: the file goes into place with the batch.
    void keep(Staged staged) { m_files.append(std::move(staged)); }
    // The mail's level rolled back: its staged file goes.
    static void drop(const Staged& staged);
    // A kept mail that failed afterwards (its rows are deleted inside the batch): its
    // journal entry leaves with the batch, its staged file goes now.
    void forget(const QString& goid);

    // End of the journal entries of the last renames, sync, commit, renames. A failure
    // before the commit rolls the batch back (its files go) and throws; a rename that fails
    // stays owed to the journal (logged).
    void commit();
    // After the last commit: sync, end of the journal entries of its renames (a failure is
    // logged; the next start ends them).
    void finish() noexcept;

private:
    ldb::Database& m_db;
    QString m_journalTable;
    std::optional<ldb::Transaction> m_tx;
    QList<Staged> m_files;
    QList<Staged> m_placed; // renamed into place; their entries end with the next sync
    QSet<QString> m_cleaned; // folders cleared of a killed run's staged files
};
