#pragma once
// Start values of the photo register "fPictMast", opened modeless by the property
// register's photo button (pbThumsList), which stays disabled until the photo register
// is gone and then runs PictMast_Return. The flag lists are copies of the image
// publish flags as stored: photos five per page, floor plans two per page.

#include <QPointer>
#include <QString>
#include <QStringView>
#include <QWidget>
#include <vector>

struct fPictMastRequest {
    static constexpr QStringView kWindow = u"fPictMast";
    qint32 Thums_BukkenNo = 0;
    QString Thums_BukkenCode;    // the property code, handed to the viewer by BCodeMode
    qint16 Thums_HpKokai = 0;    // the property's website publish flag as stored
    qint32 Thums_Kokai = 0;      // publish option as stored
    qint32 Thums_AfterKokai = 0; // publish option as now chosen
    int Thums_Syubetu = 0;
    int Thums_Bunrui = 0;        // class 0 to 3
    QPointer<QWidget> Thums_Esthwnd;
    std::vector<bool> ThumsPhotoArry, ThumsPhotoKokai;   // 公開 / 画像公開 of the photos
    std::vector<bool> ThumsMadoriArry, ThumsMadoriKokai; // 公開 / 画像公開 of the floor plans
    int MasterCallMode = 0;
};
