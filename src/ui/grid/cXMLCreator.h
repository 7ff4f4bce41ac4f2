#pragma once
// Builds the small XML job files handed to companion programs: one root element,
// record elements under it, and under each record a flat list of named text values.
// Call CreateRoot once, then CreateElement per record followed by CreateChildElement
// per value, save with CreateXMLDoc and release with AllNothing.
//
// The file starts with <?xml version="1.0" encoding="Shift-JIS"?> and a line break and
// is CP932 bytes; no indentation or line breaks are written between elements. Markup
// characters in values are escaped; a character CP932 cannot hold is written as a
// numeric character reference; U+0016 and the other control characters XML 1.0 does
// not allow are dropped from values.
//
// Failures reach the writer as VbError: a null value (94), an element name that is
// not an XML name (5), a record or value without its parent or a second root (91 / 5),
// a file that cannot be written (the file's error).

#include <QList>
#include <QString>
#include <QVariant>

class cXMLCreator {
public:
    void CreateRoot(const QString& name);
    // A record under the root; later values go under it.
    void CreateElement(const QString& name);
    // A value element under the current record: a number in decimal, a Boolean as True
    // or False, a text unchanged but for the dropped control characters.
    void CreateChildElement(const QString& name, const QVariant& value);
    // Writes the document to the file (a system path), replacing it whole.
    void CreateXMLDoc(const QString& path) const;
    // Releases the document; the builder is then spent.
    void AllNothing();

    // The document as the bytes CreateXMLDoc writes.
    QByteArray toBytes() const;

private:
    struct Record {
        QString name;
        QList<std::pair<QString, QString>> values;
    };
    void requireDocument(const char* source) const;

    bool m_released = false;
    bool m_hasRoot = false;
    QString m_root;
    QList<Record> m_records;
};
