#pragma once
// What the image, sheet, movie and map editors, the sheet view and the photo register
// tell the property window that opened them (their owner) after they changed a file of
// one of its image slots. They find the owner with IImageOwner::of(owner widget) and
// call it directly (a window without the interface gets no call); the photo register
// passes the calls it receives on to its own owner unchanged.
//
// Slots are the image store's (cImageObject): 0 原紙, 1-2 and 11-12 間取, 3 図面,
// 4-8 and 13 upward 写真, 9 地図, 10 動画.

#include <QString>
#include <QWidget>

class IImageOwner {
public:
    virtual ~IImageOwner() = default;

    // The slot now holds a file (bit "1") or none ("0"): the property row's image
    // presence code, publish summary, edit stamp and web-rebuild flag follow, in one
    // transaction with the mark of the property's building. action is the text of the
    // operation-log record; allChange rebuilds the whole code from 画像マスタ.
    // A database failure reaches the caller (AppError) and leaves the row unchanged.
    virtual void UpdateGazouCode(qint32 number, qint32 slot, qint32 cls, const QString& bit,
                                 const QString& action = QString(), bool allChange = false) = 0;
    // A file was added to / removed from a slot: the photo pages follow the photos.
    virtual void UpdateGazouScroll_Add(qint32 number, qint32 slot) = 0;
    virtual void UpdateGazouScroll_Delete(qint32 number, qint32 slot, bool thumsFlg = false) = 0;
    // Files were added, moved or deleted in bulk: mode 1 floor plans, 2 photos; the
    // group's publish flags are read again. actionMode and index are accepted, unused.
    virtual void UpdateDragAndDropScroll_Add(int mode, bool actionMode, const QString& index = QString()) = 0;
    // Stamps (write) and shows the edit date of the shown property.
    virtual void HenshubiUpdate(bool write) = 0;
    // Whether the floor-plan program can draw the slot: installed, and the slot holds
    // no picture yet or its picture was drawn there.
    virtual bool PlanExists(qint32 number, qint32 slot, qint32 cls, bool upload, qint32 member) = 0;
    // The map window has closed. A property window has nothing to do then.
    virtual void MapDeactived() {}
    // The photo register the owner opened has closed: the owner takes the input back.
    virtual void PictMast_Return() {}
    // Mails one file (the image and sheet viewers' mail command).
    virtual void MailMessage(const QString& path) = 0;

    // The owner interface of a window, nullptr when it has none.
    static IImageOwner* of(QWidget* owner) { return dynamic_cast<IImageOwner*>(owner); }
};
