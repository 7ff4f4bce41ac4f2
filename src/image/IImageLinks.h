#pragma once
// What the image folder needs of higher folders, installed by the program at start
// (tests install a double): the EXIF reader of the map helpers, and for the panorama
// page the company's fixed keys, the property's row of the list query and the
// fixed-key highlighting of a source box. Without an instance a picture has no GPS
// position, a page gets no key or field values and a source box stays plain.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

class QTextEdit;
class cExifLatLong;

class IImageLinks {
public:
    virtual ~IImageLinks() = default;
    // Copies the EXIF tags of the photo file (its bytes) into position; true when it
    // carries a GPS position.
    virtual bool readExifLatLong(cExifLatLong& position, const QByteArray& photo) = 0;
    // The built-in keys 0-27 with the company values only, as (key, value), values
    // escaped for an HTML text; keys without a value are left out.
    virtual QList<std::pair<QString, QString>> companyKeyValues() { return {}; }
    // The fields of the property's row of the list query (lst0 / lst1) in field order;
    // false when there is no row.
    virtual bool propertyFields(qint32 number, qint32 cls, QList<std::pair<QString, QVariant>>& fields) {
        Q_UNUSED(number);
        Q_UNUSED(cls);
        Q_UNUSED(fields);
        return false;
    }
    // Marks the fixed keys of the box's text (blue, bold).
    virtual void highlightFixedKeys(QTextEdit* box) { Q_UNUSED(box); }

    static IImageLinks* instance();
    static void setInstance(IImageLinks* links);
};
