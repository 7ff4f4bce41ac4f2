#pragma once
// What the thumbnail list (cThumsPicture) calls on the window that holds it around
// deleting and importing images: the photo register answers and passes the changes on
// to its own owner.

#include <QString>
#include <QtGlobal>

class IThumsOwner {
public:
    virtual ~IThumsOwner() = default;
    // The property's image code follows the slot (deleted: the slot lost its image,
    // else it got one).
    virtual void EstForm_BukkenKoshi(qint32 slot, bool deleted) = 0;
    // The images of the category (1 plans, other photos) changed; slotList: "5,13".
    virtual void UpdateDragAndDropScroll_Add(int mode, bool actionMode, const QString& slotList) = 0;
    // Before a drop: the list gets the window's current owner data, and the settings
    // are written for the import to read.
    virtual void ThumsDragDrop_DataSet() = 0;
    // Before a drop: false when the user keeps unregistered edits of the shown image.
    virtual bool ChangeingPhotoChecked() = 0;
};
