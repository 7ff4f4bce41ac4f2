#pragma once
// Start values of the panorama page window "dEGGBrowse" (image slot 10 of a property):
// Open imports an EGG Photo file (FileName, or one the user picks) with its page and
// shows the rebuilt page; the folder of the pick comes back through InitPathResult.
// View shows the stored page, rebuilt in place; Edit offers the editing tools. Owner
// receives UpdateGazouCode (IImageOwner) after a save, a deletion or a registered row.

#include <QPointer>
#include <QString>
#include <QStringView>
#include <QWidget>

struct dEGGBrowseRequest {
    static constexpr QStringView kWindow = u"dEGGBrowse";
    enum class Mode { Open, View };
    Mode mode = Mode::View;
    qint32 Symbol = -1;
    qint32 Number = 0;
    qint32 Class = 0;
    bool ImgUpload = false;
    qint32 ImgMember = 0;
    QString InitPath;
    QString SystemFile;  // the EGG settings file (system path)
    QString DataName;
    QString FileName;    // Open: the EGG Photo file ("" = the user picks)
    bool Edit = false;   // View
    QPointer<QWidget> Owner;
    QString* InitPathResult = nullptr;
};
