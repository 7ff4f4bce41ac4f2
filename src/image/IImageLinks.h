#pragma once
// What the image folder needs of higher folders, installed by the program at start
// (tests install a double): the EXIF reader of the map helpers. Without an instance
// a picture has no GPS position.

#include <QByteArray>

class cExifLatLong;

class IImageLinks {
public:
    virtual ~IImageLinks() = default;
    // Copies the EXIF tags of the photo file (its bytes) into position; true when it
    // carries a GPS position.
    virtual bool readExifLatLong(cExifLatLong& position, const QByteArray& photo) = 0;

    static IImageLinks* instance();
    static void setInstance(IImageLinks* links);
};
