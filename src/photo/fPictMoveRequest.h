#pragma once
// Start values of the photo order dialog "fPictMove" (modal): the property, its class,
// the file-name prefix selector and the kind whose order changes (1 floor plans,
// 2 photos). Done receives, once the dialog has closed, whether anything was moved.

#include <QPointer>
#include <QStringView>
#include <QWidget>
#include <functional>

struct fPictMoveRequest {
    static constexpr QStringView kWindow = u"fPictMove";
    qint32 pictmove_BukkenNo = 0;
    qint32 pictmove_BukkenClass = 0;
    qint16 pictmove_BukkenSyubetu = -1;
    qint16 pictmove_mode = 2;
    QPointer<QWidget> Owner;
    std::function<void(bool moved)> Done;
};
