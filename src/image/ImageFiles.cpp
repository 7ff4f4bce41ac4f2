/*
 * Moves, copies, deletes and renames the files behind a property's image slots and updates the
 * sheet layouts and movie pages that name them. The public functions walk the slots, ask the
 * shared cImageObject for the old and new paths and leave the file work to small helpers. Those
 * helpers act on disk or, while a plan is being made, append a PlannedFile instead, so a plan
 * comes out of the same code as the real run. RecordPlan hands such a list to a journal. The photo
 * count must be set in the store before a slot loop reads MaxImageCount.
 */
#include "image/ImageFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/log/ErrorInfo.h"
#include "core/os/FileJournal.h"
#include "core/os/cFileOperation.h"
#include "core/os/cShlwVB.h"
#include "image/ImageTable.h"
#include "platform/os/SafeFile.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"

namespace ImageFiles {

namespace {

const QString kSource = QStringLiteral("cImageObject");

// While set, the moves are listed here instead of done, and the steps that follow a
// move (a cleared target folder, time stamps, layout references) are left out.
QList<PlannedFile>* g_plan = nullptr;
// While set with g_plan, removals are listed too (the other plans leave them to the journal's moves).
bool g_planRemovals = false;

// Switches the helpers to planning for as long as it lives, also when an error leaves the scope.
// The destructor sets g_plan to null and not to an earlier value, so two scopes must not be
// nested. As g_plan is a plain global without a lock, planning and real file work have to stay on
// one thread.
class PlanScope {
public:
    explicit PlanScope(QList<PlannedFile>& plan) { g_plan = &plan; }
    ~PlanScope() { g_plan = nullptr; }
    PlanScope(const PlanScope&) = delete;
    PlanScope& operator=(const PlanScope&) = delete;
};

cImageObject& store() { return ImageObject(); }

QString native(const QString& systemPath) { return AppEnv::nativePath(systemPath); }

// Answers an index outside the list with error 9. The publish and member lists therefore need an
// entry for each slot a run visits: with MaxImageCount 15 a full run reads indexes 0 to 15, so 16
// entries. A shorter list stops the run at that slot, with the earlier slots already done.
template <typename T>
const T& at(const QList<T>& list, qint32 index) {
    if (index < 0 || index >= list.size())
        throw VbError(9, VbError::describe(9), kSource);
    return list[index];
}

bool fileExists(const QString& systemPath) { return cImageObject::fileExists(systemPath); }
bool folderExists(const QString& systemPath) {
    return !systemPath.isEmpty() && QFileInfo(native(systemPath)).isDir();
}
bool samePath(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

VbError errnoError(int error, const QString& path) {
    // ENOENT and ENOTDIR give 76, the three refusals 70 and the rest 57; a full disk (ENOSPC), for
    // example, ends as 57. The system's own text goes into the message, so causes that share a
    // number can still be told apart.
    const int number = error == ENOENT || error == ENOTDIR ? 76 : error == EACCES || error == EPERM || error == EROFS ? 70 : 57;
    return VbError(number, VbError::describe(number) + QStringLiteral(" (") + path + QStringLiteral(": ")
                               + QString::fromLocal8Bit(std::strerror(error)) + u')',
                   kSource);
}

void makeFolderFor(const QString& nativeFile) {
    const QString folder = QFileInfo(nativeFile).absolutePath();
    if (!QDir().mkpath(folder))
        throw VbError(76, VbError::describe(76) + QStringLiteral(" (") + folder + u')', kSource);
}

void touch(const QString& systemPath) {
    if (g_plan) {
        // A planned touch names the same path twice and follows the move or copy that brings the
        // file there. Carried out earlier, the stamp would be lost when the file is replaced.
        PlannedFile stamp{native(systemPath), native(systemPath)};
        stamp.touch = true;
        g_plan->append(stamp);
        return;
    }
    cFileOperation f;
    f.setFilePath(systemPath);
    f.TimeStumpChange();
}

void removeFile(const QString& systemPath) {
    if (g_plan) {
        if (g_planRemovals)
            g_plan->append({native(systemPath), native(systemPath), false, true});
        return;
    }
    QFile f(native(systemPath));
    if (!f.remove())
        throw VbError::fromFile(f, kSource);
}

// Copies one file over another, keeping nothing of the old target.
void copyFile(const QString& from, const QString& to) {
    if (g_plan) {
        g_plan->append({native(from), native(to), true});
        return;
    }
    const QString target = native(to);
    makeFolderFor(target);
    SafeFile::copy(native(from), target, kSource);
}

// Renames a file or folder over its target; across file systems the content is
// copied (time stamps kept) and the source removed.
void moveEntry(const QString& fromNative, const QString& toNative);

// Calls itself for each entry of a folder, so a plan gets one copy entry per file and none for a
// folder: a tree with two files and an empty subfolder gives two entries. Files the target folder
// already has under other names stay there; a caller that needs an empty target removes it first,
// as moveGoPano does.
void copyTree(const QString& fromNative, const QString& toNative, bool keepTimes) {
    if (g_plan && !QFileInfo(fromNative).isDir()) {
        g_plan->append({fromNative, toNative, true});
        return;
    }
    if (!QFileInfo(fromNative).isDir()) {
        makeFolderFor(toNative);
        SafeFile::copy(fromNative, toNative, kSource);
        if (keepTimes) {
            // setFileTime needs an open file, and ReadWrite opens it without cutting off the fresh
            // content. When the open fails the copy still counts and merely carries its new time.
            QFile out(toNative);
            if (out.open(QIODevice::ReadWrite))
                out.setFileTime(QFileInfo(fromNative).lastModified(), QFileDevice::FileModificationTime);
        }
        return;
    }
    if (!g_plan && !QDir().mkpath(toNative))
        throw VbError(76, VbError::describe(76) + QStringLiteral(" (") + toNative + u')', kSource);
    const QDir dir(fromNative);
    // Hidden and system entries must be in the filter: moveEntry removes the source tree after
    // this copy, and an entry passed over here would be lost with it.
    for (const QString& name : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        copyTree(fromNative + u'/' + name, toNative + u'/' + name, keepTimes);
}

void moveEntry(const QString& fromNative, const QString& toNative) {
    if (g_plan) {
        g_plan->append({fromNative, toNative});
        return;
    }
    makeFolderFor(toNative);
    // A POSIX rename replaces an existing file in one step but fails on a target folder that has
    // content, which is why moveGoPano clears that folder beforehand.
    if (std::rename(QFile::encodeName(fromNative).constData(), QFile::encodeName(toNative).constData()) == 0)
        return;
    // errno is saved before another call can change it. EXDEV alone goes on to copy and remove.
    // That way is not one step: an error during the copy leaves the source whole and possibly a
    // partial target.
    const int error = errno;
    if (error != EXDEV)
        throw errnoError(error, fromNative);
    copyTree(fromNative, toNative, true);
    const bool removed = QFileInfo(fromNative).isDir() ? QDir(fromNative).removeRecursively() : QFile::remove(fromNative);
    if (!removed)
        throw VbError(70, VbError::describe(70) + QStringLiteral(" (") + fromNative + u')', kSource);
}

void moveFile(const QString& from, const QString& to) { moveEntry(native(from), native(to)); }

void removeFolder(const QString& systemPath) {
    if (g_plan) {
        if (g_planRemovals)
            g_plan->append({native(systemPath), native(systemPath), false, true});
        return;
    }
    if (!QDir(native(systemPath)).removeRecursively())
        throw VbError(70, VbError::describe(70) + QStringLiteral(" (") + native(systemPath) + u')', kSource);
}

// Moves the GoPano folder of the movie slot when its place changes; true when there is one.
bool moveGoPano(qint32 number, qint32 oldClass, qint32 newClass, PublishFlag oldPublish, PublishFlag newPublish,
                qint32 oldMember, qint32 newMember) {
    if (!store().IsGoPanoHTML(number, oldClass, oldPublish, oldMember))
        return false;
    const QString from = store().GetGoPanoDirPath(number, oldClass, oldPublish, oldMember);
    const QString to = store().GetGoPanoDirPath(number, newClass, newPublish, newMember);
    if (!samePath(from, to)) {
        if (folderExists(to))
            removeFolder(to);
        moveEntry(native(from), native(to));
        store().forgetFolderEntries();
    }
    // True also when the place stays the same, because the callers read it as "slot 10 is
    // finished" and then skip the separate movie and page files.
    return true;
}

// The File reference of the property's sheet layout that names oldPath (the first such
// object) is made to name newPath.
void RewriteLayoutImagePath(qint32 number, const QString& oldPath, const QString& newPath) {
    const QString layout = store().DrawPath(number);
    // The layout holds paths relative to the program folder, so both paths lose that folder's
    // length: with "C:\App\" (7 characters) "C:\App\Photo\1.jpg" becomes "Photo\1.jpg". The prefix
    // itself is not compared, so both paths must lie under the program folder.
    const qsizetype cut = cShlwVB::VBAddBackslash(store().programFolder()).size();
    const QString oldRelative = oldPath.mid(cut);
    const QString newRelative = newPath.mid(cut);
    if (g_plan) {
        // Only a layout there now, or one the plan copies in before.
        const QString file = native(layout);
        // In a copy plan the target's layout may not be on disk yet. It is then recognised by its
        // own copy entry, compared by the exact native path, so that entry has to be in the list
        // before the first reference to it.
        const bool planned = std::any_of(g_plan->cbegin(), g_plan->cend(),
                                         [&](const PlannedFile& p) { return p.copy && p.to == file; });
        if (planned || fileExists(layout)) {
            PlannedFile reference{oldRelative, newRelative};
            reference.layout = file;
            g_plan->append(reference);
        }
        return;
    }
    // A property without a layout has nothing to update. With one, a failed write is the only
    // result that stops the run, since the layout need not name this picture at all.
    if (!fileExists(layout))
        return;
    // One locked write that replaces the whole file; the other lines stay as they are.
    if (FileJournal::RewriteLayoutReference(layout, oldRelative, newRelative) == FileJournal::Reference::WriteFailed)
        throw VbError(70, VbError::describe(70) + QStringLiteral(" (") + native(layout) + u')', kSource);
}

// Points the Album parameter of an EGG Photo page at the property's movie.
void RewriteBrowseAlbum(qint32 number, qint32 cls, PublishFlag publish, const QString& page, qint32 member,
                        const QString& plannedMovie = QString()) {
    if (g_plan) {
        // The planned movie is not in its folder yet and could not be looked up there, so the
        // caller passes its path. Without one the plan gets no album entry.
        if (!plannedMovie.isEmpty()) {
            PlannedFile album{native(page), native(plannedMovie)};
            album.album = true;
            g_plan->append(album);
        }
        return;
    }
    // Errors end here in a message and do not reach the caller: the page already lies in its
    // place, and the run goes on with the next slot.
    try {
        const QString movie = store().MovieName(number, cls, publish, member);
        QString text;
        if (ReadTextStream(page, text))
            return;
        // Takes the whole tag when name is its first attribute, with Album in either kind of
        // quotes or none and in upper or lower case, so PARAM NAME = 'album' matches too. A tag
        // with ! or / before its closing bracket, for example through a slash in its value, does
        // not match and stays as it is.
        static const QRegularExpression album(QStringLiteral("<param\\s+name\\s?=\\s?[\"']?Album[\"']?\\s+[^!/>]*?>"),
                                              QRegularExpression::CaseInsensitiveOption
                                                  | QRegularExpression::MultilineOption);
        // Escaping keeps a quote or an ampersand in the movie's name from ending or changing the
        // attribute value.
        const QString tag = QStringLiteral("<param name=\"Album\" value=\"")
                            + cShlwVB::VBStripPath(movie).toHtmlEscaped() + QStringLiteral("\">");
        QString out;
        // last is the end of the text already taken over. With matches at 10-30 and 50-70 the loop
        // copies 0-10 and 30-50, each followed by the new tag, and the rest from 70 is added after
        // it. Without a match the page is written back with the same text.
        qsizetype last = 0;
        for (auto it = album.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            out += QStringView(text).mid(last, m.capturedStart() - last);
            out += tag;
            last = m.capturedEnd();
        }
        out += QStringView(text).mid(last);
        WriteTextStream(page, out, false);
    } catch (const std::exception& e) {
        showError(e, {.numberLabel = QString(), .descriptionLabel = QString(), .lineBreak = QStringLiteral("\r\n"),
                      .buttons = MsgBox::vbCritical, .procedure = QStringLiteral("cImageObject.RewriteBrowseAlbum")});
    }
}

// Moves one slot's files from the old place to the new one.
void MoveSlotFiles(qint32 number, qint32 slot, qint32 oldClass, qint32 newClass, PublishFlag oldPublish,
                   PublishFlag newPublish, qint32 oldMember, qint32 newMember, bool refreshFromClass3) {
    // Slots 0, 3 and 9 are left in place, and Move's loop over all slots relies on this return to
    // pass over them. Copy and Delete make no such exception.
    if (slot < 0 || slot == 0 || slot == 3 || slot == 9)
        return;
    // A rename keeps the file's old time, so a move from class 3 to class 0 renews it explicitly.
    // MovingThumsData passes false and one class for both sides, so its files keep their time.
    const bool refresh = refreshFromClass3 && oldClass == 3 && newClass == 0;
    if (slot == 10) {
        const QString oldFolder = store().MovieFolder(oldClass, oldPublish, oldMember);
        const QString movieName = store().MovieName(number, oldClass, oldPublish, oldMember);
        if (!movieName.isEmpty()) {
            const QString movie = oldFolder + movieName;
            const QString target = store().MakeMoviePath(movie, number, newClass, newPublish, newMember);
            if (!samePath(movie, target)) {
                moveFile(movie, target);
                store().forgetFolderEntries();
                if (refresh)
                    touch(target);
            }
        }
        // The page is looked up and moved independently of the movie, so a slot with just one of
        // the two works as well.
        const QString pageName = store().BrowseName(number, oldClass, oldPublish, oldMember);
        if (!pageName.isEmpty()) {
            const QString page = oldFolder + pageName;
            const QString target = store().MakeBrowsePath(page, number, newClass, newPublish, newMember);
            if (!samePath(page, target)) {
                moveFile(page, target);
                store().forgetFolderEntries();
                if (refresh)
                    touch(target);
            }
        }
        return;
    }
    const QString picture = store().ImagePath(number, slot, oldClass, oldPublish, oldMember);
    const QString target = store().ImagePath(number, slot, newClass, newPublish, newMember);
    // Ends the work for an empty slot and for a change that leads to the same path; the second
    // test keeps a file from being renamed onto itself and its time from being renewed for
    // nothing.
    if (!fileExists(picture) || samePath(picture, target))
        return;
    moveFile(picture, target);
    if (refresh)
        touch(target);
    RewriteLayoutImagePath(number, picture, target);
}

void DeleteSlotFiles(qint32 number, qint32 slot, qint32 cls, PublishFlag publish, qint32 member) {
    // Passes over a file that is not there, so deleting an empty slot succeeds. A file that exists
    // but cannot be removed still throws from removeFile.
    const auto remove = [](const QString& path) {
        if (fileExists(path))
            removeFile(path);
    };
    if (slot == 10) {
        const QString folder = store().MovieFolder(cls, publish, member);
        const QString movie = store().MovieName(number, cls, publish, member);
        if (!movie.isEmpty())
            remove(folder + movie);
        const QString page = store().BrowseName(number, cls, publish, member);
        if (!page.isEmpty())
            remove(folder + page);
        store().forgetFolderEntries();
        return;
    }
    // Slots 1, 2, 11 and 12 have a second file under PlanPath and slot 3 has the sheet layout.
    // These go in addition to the slot's picture, which is removed last.
    if (slot == 1 || slot == 2 || slot == 11 || slot == 12)
        remove(store().PlanPath(number, slot));
    if (slot == 3)
        remove(store().DrawPath(number));
    remove(store().ImagePath(number, slot, cls, publish, member));
}

// Gives one file the name it has under the new prefix; false when it was not there.
bool renameInPlace(const QString& from, const QString& to) {
    // The comparison ignores case, so two names that differ in case alone count as equal and the
    // file keeps its old spelling. Callers rewrite references to the file only after a true
    // result.
    if (!fileExists(from) || samePath(from, to))
        return false;
    moveFile(from, to);
    touch(to);
    return true;
}

// Keeps SymbolIndex as it was when the scope ends, an error included.
class SymbolIndexKeeper {
public:
    SymbolIndexKeeper() : m_saved(store().SymbolIndex()) {}
    ~SymbolIndexKeeper() { store().setSymbolIndex(m_saved); }
    SymbolIndexKeeper(const SymbolIndexKeeper&) = delete;
    SymbolIndexKeeper& operator=(const SymbolIndexKeeper&) = delete;

private:
    qint32 m_saved;
};

void showTextError(const std::exception& e, const char* procedure) {
    showError(e, {.numberLabel = QString(), .descriptionLabel = QString(), .lineBreak = QStringLiteral("\r\n"),
                  .buttons = MsgBox::vbCritical, .procedure = QStringLiteral("cImageObject.") + QLatin1String(procedure)});
}

} // namespace

void Move(qint32 number, qint32 slot, qint32 oldClass, qint32 newClass, const QList<PublishFlag>& oldPublish,
          const QList<PublishFlag>& newPublish, const QList<qint32>& oldMember, const QList<qint32>& newMember) {
    store().setMaxImageCount(ImageTable::Photo_CountRecord(number));
    bool movieDone = false;
    // For a full run the lists are read at index 10 here, before the loop starts, so they need at
    // least 11 entries even for a property with few photos.
    if (slot == 10 || slot < 0)
        movieDone = moveGoPano(number, oldClass, newClass, at(oldPublish, 10), at(newPublish, 10), at(oldMember, 10),
                               at(newMember, 10));
    const auto one = [&](qint32 s) {
        if (s == 10 && movieDone)
            return;
        MoveSlotFiles(number, s, oldClass, newClass, at(oldPublish, s), at(newPublish, s), at(oldMember, s),
                      at(newMember, s), true);
    };
    // A negative slot stands for the whole property, from slot 0 up to and including
    // MaxImageCount.
    if (slot < 0) {
        for (qint32 s = 0; s <= store().MaxImageCount(); ++s)
            one(s);
    } else {
        one(slot);
    }
}

// The new place comes before the old one in these parameters, the reverse of Move. Both pairs have
// the same types, so a mix-up compiles and would search for the files in the new place.
void MovingThumsData(qint32 number, qint32 slot, qint32 cls, PublishFlag newPublish, qint32 newMember,
                     PublishFlag oldPublish, qint32 oldMember) {
    if (slot == 10 && moveGoPano(number, cls, cls, oldPublish, newPublish, oldMember, newMember))
        return;
    MoveSlotFiles(number, slot, cls, cls, oldPublish, newPublish, oldMember, newMember, false);
}

// Runs Move itself with g_plan set. Existence tests and name lookups still read the disk, so the
// plan describes the files as they are at this moment and is outdated once they change. The
// store's photo count is set as in a real run.
QList<PlannedFile> MovePlan(qint32 number, qint32 slot, qint32 oldClass, qint32 newClass,
                            const QList<PublishFlag>& oldPublish, const QList<PublishFlag>& newPublish,
                            const QList<qint32>& oldMember, const QList<qint32>& newMember) {
    QList<PlannedFile> plan;
    PlanScope scope(plan);
    Move(number, slot, oldClass, newClass, oldPublish, newPublish, oldMember, newMember);
    return plan;
}

QList<PlannedFile> MovingThumsPlan(qint32 number, qint32 slot, qint32 cls, PublishFlag newPublish, qint32 newMember,
                                   PublishFlag oldPublish, qint32 oldMember) {
    QList<PlannedFile> plan;
    PlanScope scope(plan);
    MovingThumsData(number, slot, cls, newPublish, newMember, oldPublish, oldMember);
    return plan;
}

// Besides the copies the list receives touch, reference and album entries in the order in which
// Copy makes them. That order has to be kept when the plan is carried out, because later entries
// work on files that earlier ones create.
QList<PlannedFile> CopyPlan(qint32 source, qint32 target, qint32 sourceClass, qint32 targetClass,
                            const QList<PublishFlag>& sourcePublish, const QList<PublishFlag>& targetPublish,
                            const QList<qint32>& sourceMember, const QList<qint32>& targetMember) {
    QList<PlannedFile> plan;
    PlanScope scope(plan);
    Copy(source, target, sourceClass, targetClass, sourcePublish, targetPublish, sourceMember, targetMember);
    return plan;
}

QList<PlannedFile> DeletePlan(qint32 number, qint32 slot, qint32 cls, const QList<PublishFlag>& publish,
                              const QList<qint32>& member) {
    QList<PlannedFile> plan;
    PlanScope scope(plan);
    g_planRemovals = true;
    // PlanScope resets g_plan but not g_planRemovals, so the flag is cleared by hand on both ways
    // out. Left set, it would make a later MovePlan list the clearing of a GoPano target folder as
    // a removal.
    try {
        Delete(number, slot, cls, publish, member);
    } catch (...) {
        g_planRemovals = false;
        throw;
    }
    g_planRemovals = false;
    return plan;
}

int RecordPlan(FileJournal& journal, const QList<PlannedFile>& plan) {
    int recorded = 0;
    // The first mark that is set decides the kind of entry, and one without a mark is a move. from
    // and to change their meaning with it: page and movie for an album entry, old and new relative
    // path for a layout reference. The result counts what the journal accepted, so it can be lower
    // than plan.size().
    for (const PlannedFile& m : plan)
        recorded += (m.removal            ? journal.addRemoval(m.to)
                     : m.touch            ? journal.addTouch(m.to)
                     : !m.layout.isEmpty() ? journal.addReference(m.layout, m.from, m.to)
                     : m.album            ? journal.addAlbum(m.from, m.to)
                     : m.copy             ? journal.addCopy(m.from, m.to)
                                          : journal.addMove(m.from, m.to))
                        ? 1
                        : 0;
    return recorded;
}

void Copy(qint32 source, qint32 target, qint32 sourceClass, qint32 targetClass,
          const QList<PublishFlag>& sourcePublish, const QList<PublishFlag>& targetPublish,
          const QList<qint32>& sourceMember, const QList<qint32>& targetMember) {
    // The layout is copied before the pictures because the loop below rewrites references inside
    // the target's copy. Copied afterwards, it would overwrite them and name the source's pictures
    // again.
    const QString sourceLayout = store().DrawPath(source);
    if (fileExists(sourceLayout)) {
        const QString targetLayout = store().DrawPath(target);
        copyFile(sourceLayout, targetLayout);
        // The target file has just been replaced without going through IniFile, so what IniFile
        // holds of it is dropped. A plan has replaced nothing yet.
        if (!g_plan)
            IniFile::forget(native(targetLayout));
        touch(targetLayout);
    }
    store().setMaxImageCount(ImageTable::Photo_CountRecord(source));
    for (qint32 s = 0; s <= store().MaxImageCount(); ++s) {
        const PublishFlag fromPublish = at(sourcePublish, s), toPublish = at(targetPublish, s);
        const qint32 fromMember = at(sourceMember, s), toMember = at(targetMember, s);
        if (s != 10) {
            const QString picture = store().ImagePath(source, s, sourceClass, fromPublish, fromMember);
            if (fileExists(picture)) {
                const QString copy = store().ImagePath(target, s, targetClass, toPublish, toMember);
                copyFile(picture, copy);
                touch(copy);
                // The copied layout still names the source's picture, so that path is the old
                // reference to look for in the target's layout.
                RewriteLayoutImagePath(target, picture, copy);
            }
            if (s == 1 || s == 2 || s == 11 || s == 12) {
                const QString plan = store().PlanPath(source, s);
                if (fileExists(plan)) {
                    const QString copy = store().PlanPath(target, s);
                    copyFile(plan, copy);
                    touch(copy);
                }
            }
            continue;
        }
        // A GoPano folder is copied as a whole and stands for slot 10, so the separate movie and
        // page are skipped. The source's times are not carried over.
        if (store().IsGoPanoHTML(source, sourceClass, fromPublish, fromMember)) {
            const QString from = store().GetGoPanoDirPath(source, sourceClass, fromPublish, fromMember);
            if (folderExists(from))
                copyTree(native(from), native(store().GetGoPanoDirPath(target, targetClass, toPublish, toMember)), false);
            store().forgetFolderEntries();
            continue;
        }
        const QString folder = store().MovieFolder(sourceClass, fromPublish, fromMember);
        const QString movieName = store().MovieName(source, sourceClass, fromPublish, fromMember);
        // Stays empty when the source has no movie, which in a plan means no album entry. The
        // movie is copied before the page because in a real run RewriteBrowseAlbum looks up the
        // movie's name in the target's place.
        QString movieCopy;
        if (!movieName.isEmpty()) {
            const QString copy = store().MakeMoviePath(movieName, target, targetClass, toPublish, toMember);
            copyFile(folder + movieName, copy);
            store().forgetFolderEntries();
            touch(copy);
            movieCopy = copy;
        }
        const QString pageName = store().BrowseName(source, sourceClass, fromPublish, fromMember);
        if (!pageName.isEmpty()) {
            const QString copy = store().MakeBrowsePath(pageName, target, targetClass, toPublish, toMember);
            copyFile(folder + pageName, copy);
            store().forgetFolderEntries();
            touch(copy);
            RewriteBrowseAlbum(target, targetClass, toPublish, copy, toMember, movieCopy);
        }
    }
}

void Delete(qint32 number, qint32 slot, qint32 cls, const QList<PublishFlag>& publish, const QList<qint32>& member) {
    store().setMaxImageCount(ImageTable::Photo_CountRecord(number));
    bool movieDone = false;
    // When the slot has a GoPano folder, its removal completes slot 10 and the loop below skips
    // that slot. For another single slot the lists are not read at index 10.
    if ((slot == 10 || slot < 0) && store().IsGoPanoHTML(number, cls, at(publish, 10), at(member, 10))) {
        removeFolder(store().GetGoPanoDirPath(number, cls, at(publish, 10), at(member, 10)));
        store().forgetFolderEntries();
        movieDone = true;
    }
    const auto one = [&](qint32 s) {
        if (s == 10 && movieDone)
            return;
        DeleteSlotFiles(number, s, cls, at(publish, s), at(member, s));
    };
    if (slot < 0) {
        for (qint32 s = 0; s <= store().MaxImageCount(); ++s)
            one(s);
    } else {
        one(slot);
    }
}

void Rename(qint32 number, qint32 cls, const QList<PublishFlag>& publish, const QList<qint32>& member,
            qint32 oldIndex, qint32 newIndex) {
    SymbolIndexKeeper keep;
    // Sets the symbol index first and builds the name after it, as the store's paths depend on
    // that index. Two such calls can therefore be arguments of one renameInPlace, although C++
    // leaves open which is evaluated first. The index stays set afterwards; keep restores the
    // original at the end of Rename.
    const auto under = [](qint32 index, const auto& name) {
        store().setSymbolIndex(index);
        return name();
    };
    renameInPlace(under(oldIndex, [&] { return store().DrawPath(number); }),
                  under(newIndex, [&] { return store().DrawPath(number); }));
    store().setMaxImageCount(ImageTable::Photo_CountRecord(number));
    for (qint32 s = 0; s <= store().MaxImageCount(); ++s) {
        const PublishFlag p = at(publish, s);
        const qint32 m = at(member, s);
        if (s == 10) {
            const QString folder = store().MovieFolder(cls, p, m);
            const QString movie = under(oldIndex, [&] { return store().MovieName(number, cls, p, m); });
            if (!movie.isEmpty()) {
                renameInPlace(folder + movie,
                              under(newIndex, [&] { return store().MakeMoviePath(movie, number, cls, p, m); }));
                store().forgetFolderEntries();
            }
            const QString page = under(oldIndex, [&] { return store().BrowseName(number, cls, p, m); });
            if (!page.isEmpty()) {
                const QString renamed = under(newIndex, [&] { return store().MakeBrowsePath(page, number, cls, p, m); });
                if (renameInPlace(folder + page, renamed)) {
                    store().forgetFolderEntries();
                    // The movie was renamed above, so RewriteBrowseAlbum has to look it up under
                    // the new index; under the old one its name is gone.
                    store().setSymbolIndex(newIndex);
                    RewriteBrowseAlbum(number, cls, p, renamed, m);
                }
            }
            continue;
        }
        const QString picture = under(oldIndex, [&] { return store().ImagePath(number, s, cls, p, m); });
        const QString renamed = under(newIndex, [&] { return store().ImagePath(number, s, cls, p, m); });
        if (renameInPlace(picture, renamed)) {
            store().setSymbolIndex(newIndex);  // the layout has its new name already
            RewriteLayoutImagePath(number, picture, renamed);
        }
        // As in Copy, the PlanPath file is handled apart from the picture, whether or not there is
        // one, and no layout reference is rewritten for it.
        if (s == 1 || s == 2 || s == 11 || s == 12)
            renameInPlace(under(oldIndex, [&] { return store().PlanPath(number, s); }),
                          under(newIndex, [&] { return store().PlanPath(number, s); }));
    }
}

void ImageRecord_Check(ldb::Database&, qint32 number, qint32 cls, const QList<PublishFlag>& publish,
                       const QList<qint32>& member) {
    // The photo count is read before the first record is deleted, so the loop's upper end comes
    // from the state before the deletions. Slots for which Check returns true lose their record;
    // the files themselves are not touched here.
    store().setMaxImageCount(ImageTable::Photo_CountRecord(number));
    for (qint32 s = 0; s <= store().MaxImageCount(); ++s)
        if (store().Check(number, s, cls, at(publish, s), at(member, s)))
            ImageTable::PhotoData_DBDelete(number, s);
}

// Returns true on failure, after showing the error, so callers test for true to stop. text is
// assigned only once the whole file has been read and keeps its former content otherwise.
bool ReadTextStream(const QString& path, QString& text) {
    try {
        QFile file(native(path));
        if (!file.open(QIODevice::ReadOnly))
            throw VbError::fromFile(file, kSource);
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            throw VbError::fromFile(file, kSource);
        text = TextCodec::fromCp932(bytes);
        return false;
    } catch (const std::exception& e) {
        showTextError(e, "ReadTextStream");
        return true;
    }
}

// Returns true on failure, like ReadTextStream. With create false the file must already exist, or
// error 53 is shown and nothing is written; RewriteBrowseAlbum uses this so that it cannot create
// a page.
bool WriteTextStream(const QString& path, const QString& text, bool create) {
    try {
        const QString target = native(path);
        if (!create && !QFileInfo(target).isFile())
            throw VbError(53, VbError::describe(53) + QStringLiteral(" (") + target + u')', kSource);
        SafeFile::write(target, TextCodec::toCp932(text), kSource);
        return false;
    } catch (const std::exception& e) {
        showTextError(e, "WriteTextStream");
        return true;
    }
}

} // namespace ImageFiles
