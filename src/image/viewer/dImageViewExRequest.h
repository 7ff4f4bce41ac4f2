#pragma once
// Start values of the image view and edit dialog "dImageViewEx" and what it hands
// back. The caller names the entry (a property image slot opened empty or shown, or a
// free file opened or shown), the dialog's properties and its owner window; the
// dialog runs modally and calls Done once with the results before the factory
// returns. Paths are paths of this machine; folders end in "/".

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "platform/image/cExifLatLong.h"

struct dImageViewExResult {
    // OpenDlg / ExtendOpenDlg: the folder of the last file opened (InitDirectory).
    QString Directory;
    // ViewDlg / ExtendViewDlg: the user chose the floor-plan command.
    bool PlanEditRequested = false;
    // The slot shown last.
    qint32 ImgIndex = 0;
    bool ImgUpload = false;
    qint32 ImgMember = 0;
    bool IsExifLatLong = false;
    cExifLatLong ExifLatLong;
};

struct dImageViewExRequest {
    static constexpr QStringView kWindow = u"dImageViewEx";
    enum class Entry { OpenDlg, ViewDlg, ExtendOpenDlg, ExtendViewDlg };

    Entry entry = Entry::OpenDlg;
    // The window that opened the dialog; the slot calls go to it (IImageOwner).
    QPointer<QWidget> Owner;
    // OpenDlg: the file to open ("" = the user picks). ExtendOpenDlg: the file to open
    // ("" = the user picks). ExtendViewDlg: the file shown.
    QString FileName;
    // ExtendOpenDlg: the file that save writes.
    QString SaveFileName;
    bool Edit = false;   // view entries: editing offered
    bool Plan = false;   // ViewDlg: the caller runs the floor-plan editor

    QString SystemDataFile;  // the settings file (SysDat<n>.ini), a system path
    QString DispCode;
    QString Edition;
    qint32 Symbol = -1;
    qint32 EazyCommentSymbol = 0;
    qint32 Number = 0;
    qint32 Class = 0;
    qint32 ImgIndex = 0;
    bool ImgUpload = false;
    qint32 ImgMember = 0;
    QString TempDirectory;   // the folder of the work file (empty: the per-process work folder)
    QString InitDirectory;
    QString OutputDirectory;
    bool AllowAllFiles = false;
    bool AllowExifLatLong = false;
    qint32 MailType = 0;
    QString mailbody;

    std::function<void(const dImageViewExResult&)> Done;
};

// Drops the program's shared viewer, so that the next request makes a new one: a viewer
// that is not showing goes at once, one still running goes when its call ends.
struct dImageViewExReleaseRequest {
    static constexpr QStringView kWindow = u"dImageViewEx.release";
};
