#pragma once
// The sheet editor's mode object: how the editor places the pictures and texts of a
// property sheet (cDrawEditImages) or of a company band (cDrawEditCompany). The members
// keep the interface's slot order; a member with both forms has its getter first.
//
// The editor form (SourceForm) is called back through IDrawEditOwner, found on it with
// dynamic_cast. Tools are the QActions of the toolbar given as SourceActiveToolBars,
// found by objectName (the tool key, "ID_Select_Madori1"); the status bar is the form's
// child StatusBar1, its panels the child labels named by panel key ("SB_ID_Number").

#include <QList>
#include <QString>
#include <memory>

class QWidget;
class cDrawItem;
class cDrawObject;
class cImageKit;

// What a mode calls on the editor form.
class IDrawEditOwner {
public:
    virtual ~IDrawEditOwner() = default;
    // Prepares the placed picture for drawing on the canvas.
    virtual void CreatePicturehDC(cDrawItem& item) = 0;
    // Refills the object list by order.
    virtual void SetItemOrder() = 0;
    // Brings the object of that key to the top of the drawing order.
    virtual void MosttopItemOrder(const QString& key) = 0;
    // Adds a copy of a text object read from a band file to the edited collection.
    virtual void AppendExtItem(cDrawItem& item) = 0;
    // Adds (tool pressed) or removes the standard picture of a slot, then repaints.
    virtual void EntryStdItem(const QString& toolKey, const QString& name, qint32 slot) {}
    // Removes the object of that name (and its picture).
    virtual void RemoveStdItem(const QString& name, qint32 slot) {}
    // Removes the object of that key.
    virtual void RemoveExtItem(const QString& key) {}
    // Repaints the whole canvas.
    virtual void RefreshPicturehDC() {}
    // Reads a text profile into the text settings (the text only with textSet).
    virtual void ReadDrawProfile(const QString& fileName, bool textSet) {}
    // Writes the text settings to a text profile (the text only with textSet).
    virtual void WriteDrawProfile(const QString& fileName, bool textSet) {}
    virtual int EditMode() const { return 0; }
    // The save wrote the edited layout: what is registered with it follows (only a
    // written layout gets its picture row).
    virtual void layoutWritten() {}
    // The result EditDlg gives when the window closes.
    virtual void setSaveReturn(bool value) {}
    // The question before closing: true when the user stays.
    virtual bool CheckLayoutChanged() { return false; }
    // Closes the editor (after a save or the close command); the result stays as set.
    virtual void closeEditor() {}
};

class IDrawEdit {
public:
    virtual ~IDrawEdit() = default;

    virtual void setSourceActiveToolBars(QWidget* toolbars) = 0;                  // 1
    virtual void setSourceForm(QWidget* form) = 0;                                // 2
    virtual void setSourceDrawObject(cDrawObject* objects) = 0;                   // 3
    virtual void setSourceDrawItem(const std::shared_ptr<cDrawItem>& item) = 0;   // 4
    virtual void setSourceImageKit(cImageKit* kit) = 0;                           // 5
    virtual void setColorFile(const QString& path) = 0;                           // 6
    virtual QString DefaultCharaSet() const = 0;                                  // 7
    virtual void setDefaultCharaSet(const QString& path) = 0;                     // 8
    virtual void setOwnerFormhWnd(qint32 handle) = 0;                             // 9
    virtual void setAspect(bool keep) = 0;                                        // 10
    virtual bool Relocate() const = 0;                                            // 11
    virtual void setRelocate(bool v) = 0;                                         // 12
    virtual bool FstLocate() const = 0;                                           // 13
    virtual void setFstLocate(bool v) = 0;                                        // 14
    virtual bool SaveReturn() const = 0;                                          // 15
    virtual void setSaveReturn(bool v) = 0;                                       // 16
    virtual bool RefreshEvent() const = 0;                                        // 17
    virtual void setRefreshEvent(bool v) = 0;                                     // 18
    virtual void setEdition(const QString& v) = 0;                                // 19
    virtual void setDispCode(const QString& v) = 0;                               // 20
    virtual void setNumber(qint32 v) = 0;                                         // 21
    virtual void setClass(qint32 v) = 0;                                          // 22
    virtual void setUpload(const QList<qint16>& flags) = 0;                       // 23
    virtual void setImageMember(const QList<qint32>& flags) = 0;                  // 24
    // The key of the tool the editor presses, or "".
    virtual QString FindImageSelected() = 0;                                      // 25
    virtual void RelocateImageSelected(const QString& targetReadFile) = 0;        // 26
    // True when nothing was added, false when a placed picture was added.
    virtual bool AppendStdItem(const QString& name, qint32 imgIndex, const QString& imageFile) = 0;  // 27
    virtual void ViewControls() = 0;                                              // 28
};
