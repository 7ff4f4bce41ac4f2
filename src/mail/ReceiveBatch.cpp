#include "mail/ReceiveBatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

#include "core/log/cLogger2.h"
#include "core/os/ProcessFiles.h"
#include "core/shellkt/mShellKt_forms.h"
#include "platform/db/Database.h"
#include "platform/os/SafeFile.h"
#include "platform/vb/VbError.h"

namespace {

const QString kSource = QStringLiteral("cMailRead.MailMoveFolder");
// How often a wait for the disk with the events served looks whether it has ended.
constexpr int kDiskCheckMs = 2;

QString folderOf(const QString& nativePath) {
    return QFileInfo(nativePath).absolutePath();
}

} // namespace

ReceiveBatch::ReceiveBatch(ldb::Database& mailDb, QString journalTable, QString folder)
    : m_db(mailDb), m_journalTable(std::move(journalTable)), m_folder(std::move(folder)) {}

ReceiveBatch::~ReceiveBatch() {
    if (m_tx) {
        m_tx.reset(); // rolls back
        for (const Staged& s : std::as_const(m_files))
            drop(s);
        m_files.clear();
    }
    for (const QString& path : std::as_const(m_prepared))
        QFile::remove(path);
    if (!m_next.isEmpty())
        QFile::remove(m_next);
    m_placed.clear(); // their entries stay owed: the next start ends them
}

void ReceiveBatch::cleanOnce(const QString& folder) {
    // Files a process of this user killed before its batch's commit left under its name.
    if (m_cleaned.contains(folder))
        return;
    ProcessFiles::removeLeftovers(folder);
    m_cleaned.insert(folder);
}

void ReceiveBatch::prepare(int key, const QString& download) {
    const QString path = ProcessFiles::privatePath(QDir(m_folder).filePath(QFileInfo(download).completeBaseName()
                                                                           + QStringLiteral(".eml")));
    try {
        cleanOnce(m_folder);
        QFile in(download);
        if (!in.open(QIODevice::ReadOnly))
            return;
        const QByteArray bytes = in.readAll();
        if (in.error() != QFileDevice::NoError)
            return;
        QFile::remove(path);
        SafeFile::writeUnsynced(path, bytes, kSource);
    } catch (const AppError&) {
        return; // written when the mail is taken in
    }
    if (!m_sync)
        m_sync = std::make_unique<SafeFile::SyncQueue>();
    m_sync->add(path);
    m_prepared.insert(key, path);
}

void ReceiveBatch::awaitPrepared() {
    if (!m_sync)
        return;
    m_sync->add(m_folder); // the names of the prepared files
    mShellKt::WaitUntil([&] { return m_sync->idle(); }, kDiskCheckMs);
    if (m_sync->wait())
        return;
    // Not known to be on the disk: the mails write their files when taken in.
    for (const QString& path : std::as_const(m_prepared))
        QFile::remove(path);
    m_prepared.clear();
}

void ReceiveBatch::use(int key) {
    if (!m_next.isEmpty())
        QFile::remove(m_next); // the mail before took no file
    m_next = m_prepared.take(key);
}

void ReceiveBatch::begin() {
    if (!m_tx)
        m_tx.emplace(m_db);
}

ReceiveBatch::Staged ReceiveBatch::stage(const QByteArray& bytes, const QString& target,
                                         const QString& goid) {
    QString prepared = std::exchange(m_next, {});
    if (!prepared.isEmpty() && QFileInfo(prepared).size() != bytes.size()) {
        QFile::remove(prepared); // not this message's bytes: written anew
        prepared.clear();
    }
    Staged s{goid, prepared.isEmpty() ? ProcessFiles::privatePath(target) : prepared, target,
             std::make_shared<FileJournal>(m_db, m_journalTable)};
    if (QFileInfo::exists(target)) {
        if (!prepared.isEmpty())
            QFile::remove(prepared);
        throw VbError(75, VbError::describe(75), kSource);
    }
    cleanOnce(QFileInfo(target).absolutePath());
    if (prepared.isEmpty()) {
        SafeFile::writeUnsynced(s.staged, bytes, kSource);
        if (!m_sync)
            m_sync = std::make_unique<SafeFile::SyncQueue>();
        m_sync->add(s.staged); // on its way to the disk while the next mails are taken in
        m_written.insert(folderOf(s.staged));
    }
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
    // On the disk before the rows: the files written inside the batch (given to the
    // sync as they were written) with their names; prepared files already are.
    for (const QString& folder : std::as_const(m_written))
        m_sync->add(folder);
    m_written.clear();
    if (m_sync && !m_sync->wait()) {
        m_tx.reset();
        for (const Staged& s : std::as_const(m_files))
            drop(s);
        m_files.clear();
        throw VbError(57, VbError::describe(57), kSource);
    }
    // The entries of earlier batches end with this one once their renames are on the
    // disk; otherwise they wait for a later batch (nothing here waits for the disk).
    const bool renamesDurable = m_renames && m_renames->idle() && m_renames->wait();
    try {
        if (renamesDurable)
            for (const Staged& s : std::as_const(m_placed))
                s.journal->done();
        m_tx->commit();
    } catch (...) {
        // The entries of the earlier batches stay owed (the next start ends them).
        if (renamesDurable)
            m_placed.clear();
        m_tx.reset();
        for (const Staged& s : std::as_const(m_files))
            drop(s);
        m_files.clear();
        throw;
    }
    m_tx.reset();
    if (renamesDurable)
        m_placed.clear();
    QSet<QString> folders;
    for (const Staged& s : std::as_const(m_files)) {
        if (ProcessFiles::replace(s.staged, s.target)) {
            m_placed.append(s);
            folders.insert(folderOf(s.staged));
            folders.insert(folderOf(s.target));
        } else {
            Logger().WarnOut(QStringLiteral("ReceiveBatch.commit"), 75, VbError::describe(75),
                             s.staged + QStringLiteral(" -> ") + s.target); // owed to the journal
        }
    }
    m_files.clear();
    if (folders.isEmpty())
        return;
    if (!m_renames)
        m_renames = std::make_unique<SafeFile::SyncQueue>();
    for (const QString& folder : std::as_const(folders))
        m_renames->add(folder);
}

void ReceiveBatch::finish() {
    if (m_tx || m_placed.isEmpty() || !m_renames)
        return;
    const QList<Staged> placed = std::exchange(m_placed, {});
    // The renames on the disk before their entries go; otherwise the entries stay owed.
    mShellKt::WaitUntil([&] { return m_renames->idle(); }, kDiskCheckMs);
    if (!m_renames->wait())
        return;
    try {
        ldb::Transaction tx(m_db);
        for (const Staged& s : placed)
            s.journal->done();
        tx.commit();
    } catch (const AppError& e) {
        // The files are in place: the next start finds their entries done.
        Logger().WarnOut(QStringLiteral("ReceiveBatch.finish"), e.number(), e.description(), e.source());
    }
}
