#pragma once
// Start values of the movie player "dMoviePlay" (image slot 10 of a property).
// Open: the user picks a movie (or FileName is played), may save it into the slot;
// the folder of the last pick comes back through InitPathResult. View: the stored
// movie plays; Edit offers its deletion. Owner receives UpdateGazouCode after a save
// or a deletion (IImageOwner).

#include <QPointer>
#include <QString>
#include <QStringView>
#include <QWidget>

#include "core/config/cImageObject.h"

struct dMoviePlayRequest {
    static constexpr QStringView kWindow = u"dMoviePlay";
    enum class Mode { Open, View };
    Mode mode = Mode::Open;
    QString DispCode;
    qint32 Symbol = -1; // the image store's prefix selector
    qint32 Number = 0;  // 物件番号
    qint32 Class = 0;
    PublishFlag ImgUpload = PublishFlag::No;
    qint32 ImgMember = 0;
    QString InitPath;   // start folder of the open dialog (Open)
    QString FileName;   // Open: the file to play; empty shows the open dialog
    bool Edit = false;  // View: the delete tool is shown
    QPointer<QWidget> Owner;
    QString* InitPathResult = nullptr; // Open: receives the folder of the last pick
};
