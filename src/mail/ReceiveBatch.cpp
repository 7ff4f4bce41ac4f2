#include "mail/ReceiveBatch.h"

#include <QFile>
#include <QFileInfo>

#include <utility>

#include "core/log/cLogger2.h"
#include "core/os/ProcessFiles.h"
#include "core/shellkt/mShellKt_forms.h"
#include "platform/db/Database.h"
#include "platform/os/AppEnv.h"
#include "platform/os/SafeFile.h"
#include "platform/vb/VbError.h"

namespace {

const QString kSource = QStringLiteral("cMailRead.MailMoveFolder");

// The disk holding the data folder: one wait for every file written since the last,
// on a thread while the window's events are served. Inside a batch the user's input
// stays queued (no command may start while the write lock is held); the window's
// receive guards (its disabled commands, its close waiting for the receive) stand for the rest.
bool syncData(bool holdInput) {
    const QString folder = AppEnv::nativePath(AppFolder());
    bool ok = false;
    mShellKt::RunServed([&] { ok = SafeFile::syncFileSystem(folder); }, holdInput);
    return ok;
}

// The same inside the open batch: what a timer runs meanwhile writes nothing into it.
bool syncDataInBatch(const ldb::Database& db) {
    const ldb::WritesHeld held(db);
    return syncData(true);
}

} // namespace

ReceiveBatch::ReceiveBatch(ldb::Database& mailDb, QString journalTable)
    : m_db(mailDb), m_journalTable(std::move(journalTable)) {}

ReceiveBatch::~ReceiveBatch() {
    if (!m_tx)
        return;
    m_tx.reset(); // rolls back
    for (const Staged& s : std::as_const(m_files))
        drop(s);
}

void ReceiveBatch::begin() {
    if (!m_tx)
        m_tx.emplace(m_db);
}

ReceiveBatch::Staged ReceiveBatch::stage(const QByteArray& bytes, const QString& target,
                                         const QString& goid) {
    Staged s{goid, ProcessFiles::privatePath(target), target,
             std::make_shared<FileJournal>(m_db, m_journalTable)};
    if (QFileInfo::exists(target))
        throw VbError(75, VbError::describe(75), kSource);
    // Files a process killed before its batch's commit left under its name; a file the
    // journal still owes (staged by a run killed after its commit, this process's or
    // another's) stays for the move that puts it in place.
    const QString folder = QFileInfo(target).absolutePath();
    if (!m_cleaned.contains(folder)) {
        ProcessFiles::removeLeftovers(folder, s.journal->owedSources());
        m_cleaned.insert(folder);
    }
    SafeFile::writeUnsynced(s.staged, bytes, kSource);
    if (!s.journal->addMove(s.staged, s.target)) {
        QFile::remove(s.staged);
        throw VbError(75, VbError::describe(75), kSource);
    }
    return s;
}

void ReceiveBatch::drop(const Staged& staged) {
    QFile::remove(staged.staged);
}

void ReceiveBatch::forget(const QString& goid) {
    for (qsizetype i = 0; i < m_files.size(); ++i) {
        if (m_files.at(i).goid != goid)
            continue;
        m_files.at(i).journal->done(); // inside the batch: leaves with it
        drop(m_files.at(i));
        m_files.removeAt(i);
        return;
    }
}

void ReceiveBatch::commit() {
    if (!m_tx)
        return;
    auto abandon = [this] {
        m_tx.reset();
        for (const Staged& s : std::as_const(m_files))
            drop(s);
        m_files.clear();
    };
    try {
        // The renames of the batch before go to the disk with this batch's files: their
        // entries end inside this transaction. Should it roll back, they stay for the
        // next start (a file in place whose source is gone counts as done there).
        for (const Staged& s : std::as_const(m_placed))
            s.journal->done();
        if ((!m_files.isEmpty() || !m_placed.isEmpty()) && !syncDataInBatch(m_db))
            throw VbError(57, VbError::describe(57), kSource);
        m_tx->commit();
    } catch (...) {
        abandon();
        throw;
    }
    m_tx.reset();
    m_placed.clear();
    for (const Staged& s : std::as_const(m_files)) {
        if (ProcessFiles::replace(s.staged, s.target))
            m_placed.append(s);
        else
            Logger().WarnOut(QStringLiteral("ReceiveBatch.commit"), 75, VbError::describe(75),
                             s.staged + QStringLiteral(" -> ") + s.target); // owed to the journal
    }
    m_files.clear();
}

void ReceiveBatch::finish() noexcept {
    if (m_tx || m_placed.isEmpty())
        return;
    const QList<Staged> placed = std::exchange(m_placed, {});
    try {
        // The renames on the disk before their entries go; otherwise the entries stay owed.
        if (!syncData(false))
            return;
        ldb::Transaction tx(m_db);
        for (const Staged& s : placed)
            s.journal->done();
        tx.commit();
    } catch (const AppError& e) {
        // The files are in place: the next start finds their entries done.
        Logger().WarnOut(QStringLiteral("ReceiveBatch.finish"), e.number(), e.description(), e.source());
    } catch (...) {
    }
}
