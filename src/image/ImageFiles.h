#pragma once
// The file operations of the image store: the files of a property's slots follow its
// class and its slots' publish and member flags (see cImageObject for the places).
// Windows pair them with the image table (ImageTable): read the flags, move, copy or
// delete the files in the folders those flags select, then write or delete the rows.
//
// Flag tables are indexed by slot; an operation on all slots (a negative slot) first
// sets ImageObject().MaxImageCount from ImageTable::Photo_CountRecord and visits slots
// 0 to MaxImageCount, so the tables must reach that far (else VbError 9).
//
// A file is handled only when it exists; a missing one is skipped without a word. A
// move replaces its target in one rename (a copy and a removal across file systems,
// keeping the file's time stamp); a copy writes its target whole before it replaces
// it; a missing target folder is created. A failing step throws the file's VbError at
// once: what was handled before stays where it is, the rest is not handled. When a
// picture gets a new name, the File reference of the property's sheet layout follows
// it (the first object that names it); a copied EGG Photo page names its copied movie.

#include <QList>
#include <QString>
#include <QtGlobal>

#include "core/config/cImageObject.h"
#include "platform/db/Database.h"

class FileJournal;

namespace ImageFiles {

// One file or folder a move takes to its new place, or one file a copy writes
// (native paths).
struct PlannedFile {
    QString from, to;
    bool copy = false;
    bool removal = false;  // to (a file or a folder) goes
    bool touch = false;    // to gets the current time stamp
    QString layout;        // not empty: this layout's reference to the picture from names to
    bool album = false;    // the panorama page from names the movie to
    bool isMove() const { return !copy && !removal && !touch && layout.isEmpty() && !album; }
};

// Moves the files of one slot (slot >= 0) or of all slots (slot < 0) from the old place
// (old class and flags) to the new one. A GoPano folder moves as a whole (replacing one
// at the target) and stands for the movie slot. A picture moved from class 3 to class 0
// gets the current time as its time stamp. Slots 0, 3 and 9, plans and the sheet layout
// never move.
void Move(qint32 number, qint32 slot, qint32 oldClass, qint32 newClass, const QList<PublishFlag>& oldPublish,
          const QList<PublishFlag>& newPublish, const QList<qint32>& oldMember, const QList<qint32>& newMember);

// Moves the files of one slot whose flags changed (class unchanged); no time stamp is
// refreshed. The movie slot's GoPano folder moves with its flags as in Move.
void MovingThumsData(qint32 number, qint32 slot, qint32 cls, PublishFlag newPublish, qint32 newMember,
                     PublishFlag oldPublish, qint32 oldMember);

// The files and folders Move and MovingThumsData would move now, in their order,
// moving nothing. A run records them in the journal inside the transaction that
// changes the flags (RecordPlan), commits, then moves and ends the journal (done() or
// finish()): a run killed after its commit leaves the moves owed, with the time stamps and
// the layout's references that follow them.
QList<PlannedFile> MovePlan(qint32 number, qint32 slot, qint32 oldClass, qint32 newClass,
                            const QList<PublishFlag>& oldPublish, const QList<PublishFlag>& newPublish,
                            const QList<qint32>& oldMember, const QList<qint32>& newMember);
QList<PlannedFile> MovingThumsPlan(qint32 number, qint32 slot, qint32 cls, PublishFlag newPublish, qint32 newMember,
                                   PublishFlag oldPublish, qint32 oldMember);
// The files Copy would copy now (a GoPano folder file by file), copying nothing, with
// the time stamps, layout references and album name that follow them.
QList<PlannedFile> CopyPlan(qint32 source, qint32 target, qint32 sourceClass, qint32 targetClass,
                            const QList<PublishFlag>& sourcePublish, const QList<PublishFlag>& targetPublish,
                            const QList<qint32>& sourceMember, const QList<qint32>& targetMember);
// The files and folders Delete would remove now, in its order, removing nothing. A
// deletion records them inside the transaction that deletes the rows (RecordPlan), so a
// run killed after its commit leaves the removals owed to the next start.
QList<PlannedFile> DeletePlan(qint32 number, qint32 slot, qint32 cls, const QList<PublishFlag>& publish,
                              const QList<qint32>& member);
// journal.addMove, addCopy or addRemoval for each planned file (inside the caller's
// transaction); how many were recorded.
int RecordPlan(FileJournal& journal, const QList<PlannedFile>& plan);

// Copies every file of source to target (layout, pictures, plans, movie, EGG Photo page,
// GoPano folder), overwriting; copies get the current time as their time stamp, the
// copied layout names the copied pictures and the copied page the copied movie.
void Copy(qint32 source, qint32 target, qint32 sourceClass, qint32 targetClass,
          const QList<PublishFlag>& sourcePublish, const QList<PublishFlag>& targetPublish,
          const QList<qint32>& sourceMember, const QList<qint32>& targetMember);

// Deletes the files of one slot or of all slots: plans with slots 1, 2, 11 and 12, the
// layout with slot 3, the movie and EGG Photo page (or only the GoPano folder when there
// is one) for slot 10. The image table is not touched.
void Delete(qint32 number, qint32 slot, qint32 cls, const QList<PublishFlag>& publish, const QList<qint32>& member);

// Gives every file of the property the prefix letter of newIndex instead of oldIndex
// (pictures, plans, layout, movie, EGG Photo page), in place, refreshing their time
// stamps and keeping the layout's references; SymbolIndex is as before afterwards.
void Rename(qint32 number, qint32 cls, const QList<PublishFlag>& publish, const QList<qint32>& member,
            qint32 oldIndex, qint32 newIndex);

// Deletes the image-table row of every slot whose file is missing (cImageObject::Check).
// db is not used.
void ImageRecord_Check(ldb::Database& db, qint32 number, qint32 cls, const QList<PublishFlag>& publish,
                       const QList<qint32>& member);

// Reads a whole CP932 text file into text: false when read, true after a failure, which
// is shown as "error number" CR LF "description" with the critical icon (text unchanged).
bool ReadTextStream(const QString& path, QString& text);
// Writes text whole into a CP932 file, replacing its content; without create the file
// must exist. False when written, true after a failure shown as ReadTextStream does.
bool WriteTextStream(const QString& path, const QString& text, bool create);

} // namespace ImageFiles
