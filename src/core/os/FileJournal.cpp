#include "core/os/FileJournal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>
#include <cstring>

#include "core/log/cLogger2.h"
#include "core/os/ProcessFiles.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "platform/ini/IniFile.h"
#include "platform/ini/cPrivateProfile.h"
#include "platform/os/AppEnv.h"
#include "platform/os/SafeFile.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/Clock.h"

namespace {

// Entries removed together after their files are in place.
constexpr int kBatch = 200;

// 種類 of an entry.
constexpr int kCopy = 0;
constexpr int kMove = 1;
constexpr int kRemoval = 2;
constexpr int kTouch = 3;
constexpr int kReference = 4;
constexpr int kAlbum = 5;

// Moves a file or folder over to (an existing folder at to goes first). A file that
// cannot be renamed across file systems is copied whole and its source removed.
bool moveInto(const QString& from, const QString& to, QString* error) {
    const bool folder = QFileInfo(from).isDir();
    if (folder && QFileInfo(to).isDir() && !QDir(to).removeRecursively()) {
        *error = QStringLiteral("cannot remove ") + to;
        return false;
    }
    if (ProcessFiles::replace(from, to))
        return true;
    if (folder || errno != EXDEV) {
        *error = QStringLiteral("cannot rename: ") + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    if (!ProcessFiles::copyInto(from, to, error))
        return false;
    if (!QFile::remove(from)) {
        *error = QStringLiteral("cannot remove ") + from;
        return false;
    }
    return true;
}

QString root() { return QDir::cleanPath(AppEnv::nativePath(AppFolder())) + u'/'; }

// The path inside AppFolder() as a relative system text, or empty when it leaves it.
QString relativeOf(const QString& path) {
    const QString native = QDir::cleanPath(AppEnv::nativePath(path));
    const QString r = root();
    if (!native.startsWith(r) || native.size() == r.size())
        return {};
    return native.mid(r.size()).replace(u'/', u'\\');
}

// The native path of a stored relative text, or empty when it leaves AppFolder().
QString nativeOf(const QString& relative) {
    if (relative.isEmpty())
        return {};
    const QString native = QDir::cleanPath(AppEnv::nativePath(AppFolder() + relative));
    return native.startsWith(root()) ? native : QString();
}

} // namespace

FileJournal::FileJournal(ldb::Database& db, QString table) : m_db(db), m_table(std::move(table)) {}

bool FileJournal::addCopy(const QString& from, const QString& to) { return add(from, to, kCopy); }

bool FileJournal::addMove(const QString& from, const QString& to) { return add(from, to, kMove); }

bool FileJournal::addRemoval(const QString& path) { return add(path, path, kRemoval); }

bool FileJournal::addTouch(const QString& path) { return add(path, path, kTouch); }

bool FileJournal::addReference(const QString& layout, const QString& oldText, const QString& newText) {
    const QString file = relativeOf(layout);
    if (file.isEmpty() || oldText.isEmpty() || newText.isEmpty() || oldText.contains(u'\n'))
        return false;
    return insert(file + u'\n' + oldText, newText, kReference);
}

bool FileJournal::addAlbum(const QString& page, const QString& movie) { return add(page, movie, kAlbum); }

bool FileJournal::add(const QString& from, const QString& to, int kind) {
    const QString f = relativeOf(from), t = relativeOf(to);
    if (f.isEmpty() || t.isEmpty())
        return false;
    return insert(f, t, kind);
}

bool FileJournal::insert(const QString& f, const QString& t, int kind) {
    const QString table = ldb::sqltext::bracketName(m_table);
    m_db.execute(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (元,先,種類,実行者) VALUES (?,?,?,?)"),
                 {f, t, kind, ProcessFiles::tag()});
    // The caller's transaction holds the write lock: the highest number is this entry's.
    ldb::Recordset rs = m_db.openRecordset(QStringLiteral("SELECT MAX(番号) AS 最大 FROM ") + table, ldb::RecordsetKind::Snapshot);
    m_recorded << rs[u"最大"].toLong(0);
    rs.close();
    return true;
}

void FileJournal::done() {
    if (m_recorded.isEmpty())
        return;
    const QString remove = QStringLiteral("DELETE FROM ") + ldb::sqltext::bracketName(m_table) + QStringLiteral(" WHERE 番号=?");
    ldb::Transaction tx(m_db);
    for (const qint64 no : std::as_const(m_recorded))
        m_db.execute(remove, {no});
    tx.commit();
    m_recorded.clear();
}

FileJournal::Step FileJournal::doEntry(int kind, const QString& fromText, const QString& toText,
                                       const QSet<QString>* sources, QSet<QString>& cleaned, Outcome& out) const {
    if (kind == kReference) {
        // The File line of the sheet layout's object that names the old text is made to
        // name the new one (one locked write of the whole file); done again, nothing names
        // the old text any more.
        const QString layout = fromText.section(u'\n', 0, 0), oldText = fromText.section(u'\n', 1);
        if (nativeOf(layout).isEmpty() || !QFileInfo(nativeOf(layout)).isFile())
            return Step::Ended;
        IniFile::forget(nativeOf(layout));  // copied in by an entry before: read it anew
        switch (RewriteLayoutReference(AppFolder() + layout, oldText, toText)) {
        case Reference::WriteFailed:
            ++out.failed;
            Logger().ErrorOut(QStringLiteral("FileJournal: ") + layout + QStringLiteral(" cannot be written"));
            return Step::Failed;
        case Reference::Rewritten:
            ++out.rewritten;
            break;
        case Reference::NotNamed:
            break;
        }
        return Step::Ended;
    }
    const QString from = nativeOf(fromText), to = nativeOf(toText);
    if (from.isEmpty() || to.isEmpty()) {
        Logger().ErrorOut(QStringLiteral("FileJournal: ") + m_table + QStringLiteral(" entry outside the data folder: ")
                          + fromText + QStringLiteral(" -> ") + toText);
        return Step::Ended;
    }
    if (kind == kRemoval) {
        const QFileInfo at(to);
        if (!at.exists() && !at.isSymLink())
            return Step::Ended;
        if (at.isDir() && !at.isSymLink() ? QDir(to).removeRecursively() : QFile::remove(to)) {
            ++out.removed;
            return Step::Moved;
        }
        ++out.failed;
        Logger().ErrorOut(QStringLiteral("FileJournal: ") + to + QStringLiteral(" cannot be removed"));
        return Step::Failed;
    }
    if (kind == kTouch) {
        QFile f(to);
        if (!f.exists())
            return Step::Ended;
        if (f.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)
            && f.setFileTime(Clock::now().toUTC(), QFileDevice::FileModificationTime)) {
            ++out.touched;
            return Step::Ended;
        }
        ++out.failed;
        Logger().ErrorOut(QStringLiteral("FileJournal: ") + to + QStringLiteral(" cannot be stamped"));
        return Step::Failed;
    }
    if (kind == kAlbum) {
        // The Album parameters of a panorama page name the movie's file.
        if (!QFileInfo(from).isFile())
            return Step::Ended;
        QFile page(from);
        if (!page.open(QIODevice::ReadOnly)) {
            ++out.failed;
            return Step::Failed;
        }
        const QString text = TextCodec::fromCp932(page.readAll());
        page.close();
        static const QRegularExpression album(QStringLiteral("<param\\s+name\\s?=\\s?[\"']?Album[\"']?\\s+[^!/>]*?>"),
                                              QRegularExpression::CaseInsensitiveOption
                                                  | QRegularExpression::MultilineOption);
        const QString tag = QStringLiteral("<param name=\"Album\" value=\"") + QFileInfo(to).fileName().toHtmlEscaped()
                            + QStringLiteral("\">");
        QString rewritten = text;
        rewritten.replace(album, tag);
        if (rewritten != text) {
            try {
                SafeFile::write(from, TextCodec::toCp932(rewritten), QStringLiteral("FileJournal"));
            } catch (const std::exception&) {
                ++out.failed;
                Logger().ErrorOut(QStringLiteral("FileJournal: ") + from + QStringLiteral(" cannot be written"));
                return Step::Failed;
            }
            ++out.rewritten;
        }
        return Step::Ended;
    }
    if (!(kind == kMove ? QFileInfo::exists(from) : QFileInfo(from).isFile())) {
        if (!(kind == kMove ? QFileInfo::exists(to) : QFileInfo(to).isFile())) {
            ++out.lost;
            Logger().ErrorOut(QStringLiteral("FileJournal: ") + from + QStringLiteral(" is gone; ") + to
                              + QStringLiteral(" cannot be made"));
        }
        return Step::Ended;
    }
    const QString folder = QFileInfo(to).absolutePath();
    if (!cleaned.contains(folder)) {
        QDir().mkpath(folder);
        if (sources)
            ProcessFiles::removeLeftovers(folder, *sources);  // a copy cut short by a killed process
        cleaned.insert(folder);
    }
    QString error;
    if (kind == kMove ? moveInto(from, to, &error) : ProcessFiles::copyInto(from, to, &error)) {
        ++(kind == kMove ? out.moved : out.copied);
        return kind == kMove ? Step::Moved : Step::Ended;
    }
    ++out.failed;
    Logger().ErrorOut(QStringLiteral("FileJournal: ") + from + QStringLiteral(" -> ") + to + QStringLiteral(": ") + error);
    return Step::Failed;
}

int FileJournal::runOwn(const std::function<bool(int)>& before) {
    const QString table = ldb::sqltext::bracketName(m_table);
    const QString remove = QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE 番号=?");
    Outcome out;
    QSet<QString> cleaned;
    int done = 0;
    while (!m_recorded.isEmpty()) {
        const qint64 no = m_recorded.first();
        QString from, to;
        int kind = kCopy;
        {
            ldb::Recordset rs = m_db.openRecordset(QStringLiteral("SELECT 元, 先, 種類 FROM ") + table
                                                       + QStringLiteral(" WHERE 番号=?"),
                                                   ldb::RecordsetKind::Snapshot, 0, {no});
            const bool found = !rs.eof();
            if (found) {
                from = rs[u"元"].text();
                to = rs[u"先"].text();
                kind = int(rs[u"種類"].toLong(kCopy));
            }
            rs.close();
            if (!found) {  // ended by another process's finish
                m_recorded.removeFirst();
                ++done;
                continue;
            }
        }
        if ((before && !before(done)) || doEntry(kind, from, to, nullptr, cleaned, out) == Step::Failed)
            break;
        {
            ldb::Transaction tx(m_db);
            m_db.execute(remove, {no});
            tx.commit();
        }
        m_recorded.removeFirst();
        ++done;
    }
    return done;
}

QSet<QString> FileJournal::owedSources() const {
    QSet<QString> sources;
    ldb::Recordset rs = m_db.openRecordset(QStringLiteral("SELECT 元 FROM ") + ldb::sqltext::bracketName(m_table),
                                           ldb::RecordsetKind::Snapshot);
    for (; !rs.eof(); rs.moveNext())
        if (const QString from = nativeOf(rs[u"元"].text()); !from.isEmpty())
            sources.insert(from);
    rs.close();
    return sources;
}

FileJournal::Outcome FileJournal::finish() {
    Outcome out;
    struct Entry {
        qint64 no;
        QString from, to;
        int kind;
    };
    QList<Entry> entries;
    // What a killed process left beside a target goes, but never a file an entry still
    // takes somewhere (a copy staged under a private name before its commit), this
    // process's or another's.
    QSet<QString> sources;
    {
        // Read and claimed under the write lock: entries a transaction still going is
        // about to remove with its commit are not taken for owed ones, and of two
        // processes finishing at once only the first takes an entry.
        const QString table = ldb::sqltext::bracketName(m_table);
        const QString own = ProcessFiles::tag();
        ldb::Transaction tx(m_db);
        ldb::Recordset rs = m_db.openRecordset(QStringLiteral("SELECT 番号, 元, 先, 種類, 実行者 FROM ") + table
                                                   + QStringLiteral(" ORDER BY 番号"),
                                               ldb::RecordsetKind::Snapshot);
        QList<qint64> claimed;
        for (; !rs.eof(); rs.moveNext()) {
            const Entry e{rs[u"番号"].toLong(0), rs[u"元"].text(), rs[u"先"].text(), int(rs[u"種類"].toLong(kCopy))};
            if (const QString from = nativeOf(e.from); !from.isEmpty())
                sources.insert(from);
            // Only this process's entries and those of processes of this computer that
            // have ended, whoever ran them (or recorded before entries named their
            // process): a running process does its
            // own, and one of another computer has them done by that computer's next start.
            const QString owner = rs[u"実行者"].text();
            if (owner == own) {
                entries.append(e);
            } else if (owner.isEmpty() || ProcessFiles::endedOnThisComputer(owner)) {
                entries.append(e);
                claimed << e.no;
            }
        }
        rs.close();
        const QString claim = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET 実行者=? WHERE 番号=?");
        for (const qint64 no : std::as_const(claimed))
            m_db.execute(claim, {own, no});
        tx.commit();
    }
    QList<qint64> ended;
    const QString remove = QStringLiteral("DELETE FROM ") + ldb::sqltext::bracketName(m_table) + QStringLiteral(" WHERE 番号=?");
    auto removeEnded = [&] {
        if (ended.isEmpty())
            return;
        ldb::Transaction tx(m_db);
        for (const qint64 no : std::as_const(ended))
            m_db.execute(remove, {no});
        tx.commit();
        ended.clear();
    };
    QSet<QString> cleaned;
    for (const Entry& e : std::as_const(entries)) {
        switch (doEntry(e.kind, e.from, e.to, &sources, cleaned, out)) {
        case Step::Failed:
            break;
        case Step::Moved:
            // Done again, a move whose source was refilled by a later entry would take
            // the wrong file: it goes now (a removal too).
            ended << e.no;
            removeEnded();
            break;
        case Step::Ended:
            ended << e.no;
            break;
        }
        if (ended.size() >= kBatch)
            removeEnded();
    }
    removeEnded();
    m_recorded.clear();
    return out;
}

FileJournal::Reference FileJournal::RewriteLayoutReference(const QString& layoutFile, const QString& oldText,
                                                           const QString& newText) {
    cPrivateProfile ini;
    ini.setFileName(layoutFile);
    ini.setSectionName(QStringLiteral("Global"));
    ini.setKeyName(QStringLiteral("Count"));
    ini.setDefault(0);
    const qint32 count = ini.GetInteger();
    ini.setKeyName(QStringLiteral("File"));
    ini.setDefault(QString());
    for (qint32 i = 1; i <= count; ++i) {
        ini.setSectionName(QStringLiteral("Object-") + QString::number(i));
        QString file = ini.GetString();
        if (file.startsWith(u'\\'))
            file.remove(0, 1);
        if (file.isEmpty() || file.compare(oldText, Qt::CaseInsensitive) != 0)
            continue;
        return ini.SetString(newText) ? Reference::Rewritten : Reference::WriteFailed;
    }
    return Reference::NotNamed;
}

FileJournal::Outcome FileJournal::finishAll(ldb::Database& db, const QString& base) {
    const QRegularExpression name(QStringLiteral("^") + QRegularExpression::escape(base) + QStringLiteral("\\d{0,3}$"),
                                  QRegularExpression::CaseInsensitiveOption);
    Outcome out;
    for (const ldb::TableDefInfo& t : db.tableDefs())
        if (name.match(t.name).hasMatch())
            out += FileJournal(db, t.name).finish();
    return out;
}
