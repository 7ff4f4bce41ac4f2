/*
 * Reconciles picture rows with picture files, one property at a time. Run reads a table's
 * properties and hands each to CheckProperty, which loads its rows into m_entries and calls
 * PictFileSrch for each slot. That looks for the file and passes the result to PhotoDataCheck,
 * which sets an action on an entry and may queue a move in m_moves. PhotoDataWrite turns the
 * actions into SQL, and moveFiles works off the queue after the commit. Number, class, option and
 * both lists are members refilled per property, so one object handles one property at a time.
 */
#include "datamaint/PictureCheck.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include "core/config/cImageObject.h"
#include "image/ImageTable.h"
#include "platform/db/Database.h"
#include "platform/db/DbTypes.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/os/AppEnv.h"

namespace {

// Slots 0, 3 and 9 are looked up in a single place, so their files are not moved and the publish
// option leaves their flags alone.
bool fixedPlace(qint32 slot) { return slot == 0 || slot == 3 || slot == 9; }

QString native(const QString& systemPath) { return AppEnv::nativePath(systemPath); }

bool existsAt(const QString& systemPath) {
    if (systemPath.isEmpty())
        return false;
    const QFileInfo fi(native(systemPath));
    return fi.exists() && !fi.isSymLink();
}

// Whether a native path lies inside one of the three image folders.
bool insideImageFolders(const QString& path) {
    const cImageObject& io = ImageObject();
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    for (const QString& f : {io.HTMLSourcePath(), io.MEMBERSourcePath(), io.JPEGSourcePath()}) {
        // The added slash keeps a sibling folder out: the root "x/Jpeg/" does not match
        // "x/Jpeg2/1.jpg". The image folder itself does not count as inside either.
        const QString root = QDir::cleanPath(AppEnv::appPath(f)) + u'/';
        if (clean.startsWith(root))
            return true;
    }
    return false;
}

[[noreturn]] void moveError(const QString& path) {
    throw ldb::DbError(75, QStringLiteral("パス名が無効です。 ") + path, QStringLiteral("PictureCheck"));
}

} // namespace

PictureCheck::PictureCheck(ldb::Database& db) : m_db(db) {}

bool PictureCheck::IsDigitsOnly(const QString& text) {
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QList<qint32> PictureCheck::MakeSlotList() {
    QList<qint32> slotList;
    for (qint32 s = 0; s < cImageObject::ControlImageCount(); ++s)
        slotList << s;
    const cImageObject& io = ImageObject();
    for (const QString& folder : {io.HTMLSourcePath(), io.MEMBERSourcePath(), io.JPEGSourcePath()}) {
        const QDir dir(AppEnv::appPath(folder));
        if (!dir.exists())
            continue;
        for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::NoSort)) {
            // Five characters at most keep toInt far from overflow; the limit of 32767 is then
            // tested on the number. A folder "00028" counts as slot 28, while "007" gives 7 and
            // adds nothing.
            if (!IsDigitsOnly(name) || name.size() > 5)
                continue;
            const qint32 n = name.toInt();
            if (n > 27 && n <= 32767 && !slotList.contains(n))
                slotList << n;
        }
    }
    return slotList;
}

int PictureCheck::CountProperties() {
    int count = 0;
    for (const char16_t* t : {u"T_取扱物件", u"T_不要物件"}) {
        ldb::Recordset rs = m_db.openRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM ") + QString::fromUtf16(t));
        count += rs.field(0).value().toInt();
        rs.close();
    }
    return count;
}

int PictureCheck::Run(const QList<qint32>& slotList, const std::function<bool(int)>& step) {
    int done = 0;
    for (const char16_t* t : {u"T_取扱物件", u"T_不要物件"}) {
        const QString table = QString::fromUtf16(t);
        struct Row {
            qint32 number, cls, option;
        };
        // The rows are read completely and the recordset is closed before the first check, because
        // CheckProperty updates this same table in its own transaction.
        QList<Row> rows;
        ldb::Recordset rs = m_db.openRecordset(QStringLiteral("SELECT 物件番号, 物件分類, 公開オプション FROM ") + table);
        while (!rs.eof()) {
            rows << Row{rs.field(0).value().toInt(), rs.field(1).value().toInt(), rs.field(2).value().toInt()};
            rs.moveNext();
        }
        rs.close();
        for (const Row& r : rows) {
            CheckProperty(table, r.number, r.cls, r.option, slotList);
            ++done;
            if (step && !step(done))
                return done;
        }
    }
    return done;
}

void PictureCheck::CheckProperty(const QString& table, qint32 number, qint32 cls, qint32 option,
                                 const QList<qint32>& slotList) {
    m_number = number;
    m_class = cls;
    m_option = option;
    m_entries.clear();
    m_moves.clear();
    {
        ldb::Transaction tx(m_db);
        ldb::Recordset rs = m_db.openRecordset(QStringLiteral("SELECT 種類, 表示順, 公開, 画像公開 FROM 画像マスタ WHERE 物件番号=?"),
                                               ldb::RecordsetKind::Snapshot, 0, {number});
        while (!rs.eof()) {
            m_entries << Entry{qint16(rs.field(0).value().toInt()), rs.field(1).value().toInt(), rs.field(2).value().toInt() != 0,
                               qint16(rs.field(3).value().toInt()), 0};
            rs.moveNext();
        }
        rs.close();
        QElapsedTimer t;
        t.start();
        bool changed = false;
        // The call stands left of ||, so each slot is searched. With changed on the left, the
        // search would end at the first change, and later files would get neither a row nor a
        // move.
        for (qint32 slot : slotList)
            changed = PictFileSrch(slot) || changed;
        m_searchMs = t.restart();
        if (changed)
            PhotoDataWrite();
        // Runs after PhotoDataWrite in the same transaction, so rows, code and mode are committed
        // together, and also when no row changed.
        QString code(29, u'0');
        const qint32 mode = ImageTable::ReturnGazoData(m_db, number, code, true);
        m_db.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET 画像公開方式=?, 画像有無コード=? WHERE 物件番号=?"),
                     {mode, code, number});
        tx.commit();
        m_writeMs = t.elapsed();
    }
    // Files wait for the commit because a rename cannot be rolled back with the rows. If one
    // fails, the rows stay as committed and the rest of the queue is dropped; a later check plans
    // those moves again from the stored flags.
    moveFiles();
}

bool PictureCheck::PictFileSrch(qint32 slot) {
    const cImageObject& io = ImageObject();
    if (fixedPlace(slot)) {
        const QString path = slot == 3 ? io.DrawPath(m_number) : io.ImagePath(m_number, slot, 0, PublishFlag::No, 0);
        const bool there = existsAt(path);
        return PhotoDataCheck(slot, !there, 2, there ? path : QString());
    }
    const struct {
        qint32 cls;
        PublishFlag publish;
        qint32 member;
    } places[] = {{0, PublishFlag::Yes, 0}, {0, PublishFlag::Yes, 1}, {1, PublishFlag::No, 0}};
    // The first hit wins, so a file that lies in both the first and the third place counts as
    // published, and the copy in the third place is not looked at.
    for (int location = 0; location < 3; ++location) {
        const auto& p = places[location];
        const QString path = slot == 10 ? io.MoviePath(m_number, p.cls, p.publish, p.member)
                                        : io.ImagePath(m_number, slot, p.cls, p.publish, p.member);
        if (existsAt(path))
            return PhotoDataCheck(slot, false, location, path);
    }
    return PhotoDataCheck(slot, true, 3, QString());
}

// For an existing row the stored flags decide and the file follows them; a new row takes its flags
// from the place where the file was found. Location 1, for example, gives published with member 1;
// under option 3 both are cleared, and the planned move leads to the unpublished place. The result
// tells whether rows must be written, not whether a file exists.
bool PictureCheck::PhotoDataCheck(qint32 slot, bool missing, int location, const QString& path) {
    const cImageObject& io = ImageObject();
    const bool fixed = fixedPlace(slot);
    bool published = !fixed && (location == 0 || location == 1);
    qint16 member = !fixed && location == 1 ? 1 : 0;
    const qint16 kind = io.Photo_GroupGet(slot);
    const qint32 order = io.Photo_OrderNumber(slot);
    Entry* found = nullptr;
    for (Entry& e : m_entries)
        if (e.kind == kind && e.order == order) {
            found = &e;
            break;
        }
    if (found != nullptr && missing) {
        found->action = 3;
        return true;
    }
    if (found != nullptr) {
        bool changed = false;
        if (m_option == 2 && found->member == 0 && !fixed) {
            found->member = 1;
            found->action = 2;
            changed = true;
        } else if (m_option == 3 && (found->published || found->member != 0) && !fixed) {
            found->published = false;
            found->member = 0;
            found->action = 2;
            changed = true;
        }
        // Planned even when the row stays unchanged, since the file may lie in another folder than
        // the row's flags and the property's class call for.
        if (!fixed)
            planMove(slot, *found, path);
        return changed;
    }
    if (missing)
        return false;
    Entry e{kind, order, published, member, 1};
    if (!fixed) {
        if (m_option == 2 && e.member == 0)
            e.member = 1;
        else if (m_option == 3 && (e.published || e.member != 0)) {
            e.published = false;
            e.member = 0;
        }
    }
    m_entries << e;
    if (!fixed)
        planMove(slot, e, path);
    return true;
}

void PictureCheck::planMove(qint32 slot, const Entry& entry, const QString& found) {
    const cImageObject& io = ImageObject();
    const PublishFlag publish = publishFlag(entry.published);
    if (slot != 10) {
        m_moves << Move{found, io.ImagePath(m_number, slot, m_class, publish, entry.member), false};
        return;
    }
    // The folder that holds gopano.html is moved as a whole. Its two paths are made native here,
    // and the folder flag tells moveFiles not to convert them again.
    if (found.contains(QStringLiteral("gopano.html"), Qt::CaseInsensitive)) {
        const QString target = io.GetGoPanoDirPath(m_number, m_class, publish, entry.member);
        m_moves << Move{QFileInfo(native(found)).absolutePath(), native(target), true};
        return;
    }
    m_moves << Move{found, io.MakeMoviePath(found, m_number, m_class, publish, entry.member), false};
}

void PictureCheck::PhotoDataWrite() {
    QStringList terms;
    QVariantList params{m_number};
    for (const Entry& e : m_entries)
        if (e.action == 3) {
            // The OR terms are bracketed in the statement so that 物件番号 applies to all of them. Two
            // deletions give five parameters: the number, then two pairs. Without a term the
            // bracket would be empty, hence the test below.
            terms << QStringLiteral("(種類=? AND 表示順=?)");
            params << e.kind << e.order;
        }
    if (!terms.isEmpty())
        m_db.execute(QStringLiteral("DELETE FROM 画像マスタ WHERE 物件番号=? AND (") + terms.join(QStringLiteral(" OR ")) + u')',
                     params);
    // Where several rows share a kind and order, an update reaches the one with the lowest ID,
    // while the deletion above takes them all.
    for (const Entry& e : m_entries) {
        if (e.action == 1)
            m_db.execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開, コメント, 簡易コメント) "
                                        "VALUES (?, ?, ?, ?, ?, '', '')"),
                         {m_number, e.kind, e.order, e.published ? 1 : 0, e.member});
        else if (e.action == 2)
            m_db.execute(QStringLiteral("UPDATE 画像マスタ SET 公開=?, 画像公開=? WHERE ID=(SELECT MIN(ID) FROM 画像マスタ "
                                        "WHERE 物件番号=? AND 種類=? AND 表示順=?)"),
                         {e.published ? 1 : 0, e.member, m_number, e.kind, e.order});
    }
}

void PictureCheck::moveFiles() {
    for (const Move& m : m_moves) {
        const QString from = m.folder ? m.from : native(m.from);
        const QString to = m.folder ? m.to : native(m.to);
        if (QFileInfo(from).absoluteFilePath() == QFileInfo(to).absoluteFilePath())
            continue;
        // Files stay within the image folders, and an existing target is never replaced.
        if (!insideImageFolders(from) || !insideImageFolders(to))
            continue;
        if (m.folder) {
            if (QFile::exists(to + QStringLiteral("/gopano.html")) || QFileInfo::exists(to))
                continue;
        } else if (QFileInfo::exists(to) || QFileInfo(to).isSymLink()) {
            continue;
        }
        // The target's parent folder may not exist yet. QFile::rename does not overwrite, so a
        // target that appears after the tests above ends in the error.
        if (!QDir().mkpath(QFileInfo(to).absolutePath()) || !QFile::rename(from, to))
            moveError(from);
    }
}
