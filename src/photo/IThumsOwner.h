#pragma once
// What the thumbnail list (cThumsPicture) calls on the window that holds it after it
// deleted (and later imported) images: the photo register answers both and passes
// them on to its own owner.

#include <QString>
#include <QtGlobal>

class IThumsOwner {
public:
    virtual ~IThumsOwner() = default;
    // The property's image code follows the slot's image (flag True: the slot changed).
    virtual void EstForm_BukkenKoshi(qint32 slot, bool changed) = 0;
    // The images of the category (1 plans, other photos) changed; slotList: "5,13".
    virtual void UpdateDragAndDropScroll_Add(int mode, bool actionMode, const QString& slotList) = 0;
};
