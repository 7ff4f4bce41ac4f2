#pragma once
// File work owed after a commit, recorded in the same transaction as the rows it
// belongs to, so that a process killed after the commit leaves a list of what is
// still owed instead of rows without their files.
//
// A journal is a table of a database (番号 AutoNumber, 実行者 the ProcessFiles::tag()
// of the process that recorded or took the entry, 元 and 先 paths as system
// texts under AppFolder(), 種類 0 copy, 1 move, 2 removal of 先, 3 time stamp of 先,
// 4 a sheet layout's picture reference (元 the layout and the old text on two lines, 先
// the new text), 5 a panorama page's album name (元 the page, 先 the movie)). A run
// records each copy or move inside its transaction, commits, then calls finish(); a later start (or whoever
// opens the data first) calls finishAll() before anything reads the files. Every entry
// is done idempotently, then removed:
// - a copy: a whole copy under a private name renamed over the target
//   (ProcessFiles::copyInto); done again after a kill it copies the same file again;
// - a move: the source renamed over the target (a folder replaces the target folder);
//   where a rename cannot cross file systems, a file is copied whole under a private
//   name, renamed into place, then its source removed. Done again after a kill, a
//   source still there moves again; a source gone with its target in place is done;
// - a removal: the file goes, a folder with all it holds (one already gone is done);
// - a time stamp: the file's modification time becomes now (a file gone is done), as
//   the run gives a file it copied or moved into a slot;
// - a layout reference: the File line of the sheet layout's object that names the old
//   text names the new one (a layout gone, or naming it no more, is done);
// - an album name: the Album parameters of a panorama page name the movie's file.
// A run that does its own copies or moves after the commit (with effects of its own
// beside them) records them all the same; after its work it calls done() when all of it
// succeeded, else finish(): what it did ends the entries, what it did not do the
// journal does. Killed before either, the next start's finishAll() does it.
// A run that must move files before its commit records their way back (addMove(to,
// from)) in a transaction of its own first and calls done() inside the rows'
// transaction: killed in between, the next start puts the files back. This is sound
// only where no file stands at a target before the move.
//
//     FileJournal journal(db, FileJournal::kMainTable);
//     { ldb::Transaction tx(db); ...rows...; journal.addCopy(from, to); tx.commit(); }
//     journal.finish();
//
// A run whose moves depend on each other (one empties the place the next one fills)
// records them with its rows, commits and calls runOwn(): its entries are done in
// their order, each leaving the table as soon as it is done, up to the first that
// fails. To give up after a failure it records the way back of what was done and
// calls done() for the rest in one transaction, then runOwn() of the way back.
//
// An entry whose source is gone ends: with its target in place it is done, without it
// nothing can bring the file back (logged). A copy or move that fails stays for the
// next finish. Private files a killed process left beside a target are removed first,
// except those an entry still takes (a copy staged before its commit). Paths that leave
// AppFolder() are refused when recorded and passed over (and removed) when read back.

#include <QList>
#include <QSet>
#include <QString>
#include <functional>

namespace ldb {
class Database;
}

class FileJournal {
public:
    // The base name of the per-set journal table of the mail database.
    static inline const QString kMailTable = QStringLiteral("ファイル作業");
    // The journal of the main database (pictures and other files of its rows).
    static inline const QString kMainTable = QStringLiteral("ファイル作業");

    // table: the journal's name as db finds it (an attached file's table by its plain name).
    FileJournal(ldb::Database& db, QString table);

    // Records a whole copy of from at to (system texts or native paths inside
    // AppFolder()); run inside the caller's transaction. False (nothing recorded) when
    // a path leaves AppFolder().
    bool addCopy(const QString& from, const QString& to);
    // Records a move of the file or folder from to to, as addCopy.
    bool addMove(const QString& from, const QString& to);
    // Records the removal of a file or folder, as addCopy.
    bool addRemoval(const QString& path);
    // Records that the file gets the current time as its modification time, as addCopy.
    bool addTouch(const QString& path);
    // Records that the sheet layout file's object naming oldText (a picture's path as the
    // layout writes it) names newText instead; false when the layout leaves AppFolder().
    bool addReference(const QString& layout, const QString& oldText, const QString& newText);
    // Records that the panorama page's Album parameters name the movie's file, as addCopy.
    bool addAlbum(const QString& page, const QString& movie);

    struct Outcome {
        int copied = 0;   // files put in place
        int lost = 0;     // entries whose source and target were both gone
        int failed = 0;   // copies and moves that failed; their entries stay
        int moved = 0;    // files and folders moved into place
        int removed = 0;  // files removed
        int touched = 0;    // files given the current time
        int rewritten = 0;  // layout references and album names made to follow
        Outcome& operator+=(const Outcome& o) {
            removed += o.removed;
            touched += o.touched;
            rewritten += o.rewritten;
            copied += o.copied;
            lost += o.lost;
            failed += o.failed;
            moved += o.moved;
            return *this;
        }
    };

    // Does the recorded entries of the table that belong to this process (this journal's
    // and any other's) or to a process of this computer that has ended, whoever ran it (after
    // the caller's commit; outside any transaction). Entries of running processes and of
    // other computers stay theirs. An ended process's entry is first claimed (its 実行者
    // becomes this process) in the transaction that reads it, so two processes finishing
    // at once never both do it. A move done here leaves the table at once (a removal
    // too), so steps through the same paths replay in order after a kill.
    Outcome finish();

    // Does the entries recorded through this journal (after the caller's commit) in their
    // order, each removed from the table once done, and stops at the first that fails
    // or that before(i) (asked with the 0-based index, when given) refuses: it and the
    // rest stay recorded. How many were done.
    int runOwn(const std::function<bool(int)>& before = {});

    // The native paths of the files the table's entries still take (their sources), of
    // every process: what a clearing of leftovers beside a target must keep.
    QSet<QString> owedSources() const;

    // The caller did the work this journal recorded itself (after the commit, all of it
    // without a failure): its entries leave the table without being looked at again.
    void done();

    // Makes the first object of the sheet layout file (a full path) whose picture
    // reference names oldText (compared without letter case, a leading "\" ignored) name
    // newText, in one locked write of the file. NotNamed: no object names it.
    enum class Reference { NotNamed, Rewritten, WriteFailed };
    static Reference RewriteLayoutReference(const QString& layoutFile, const QString& oldText, const QString& newText);

    // finish() for every table of db whose name is base followed by nothing or by a
    // data set's number.
    static Outcome finishAll(ldb::Database& db, const QString& base = kMailTable);

private:
    enum class Step { Ended, Moved, Failed };
    bool add(const QString& from, const QString& to, int kind);
    bool insert(const QString& from, const QString& to, int kind);
    // One entry's work. Moved: done, and its entry must go before the next one is done.
    // sources: the files entries still take, kept when a folder's leftovers go (none: no clearing).
    Step doEntry(int kind, const QString& from, const QString& to, const QSet<QString>* sources,
                 QSet<QString>& cleaned, Outcome& out) const;

    ldb::Database& m_db;
    QString m_table;
    QList<qint64> m_recorded;  // the entries added through this journal
};
