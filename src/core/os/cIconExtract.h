#pragma once
// Reads the icon of an .ico file (one icon: its first image), or the icons of a Windows
// executable or library
// (its icon groups, in resource order; of each the image nearest the 32 x 32 large icon),
// and writes one icon as a 16-colour .ico file (4 bits per pixel, one image, with its
// mask). An icon "handle" is a QImage; a null image stands for no icon.

#include <QImage>
#include <QList>
#include <QString>

class cIconExtract {
public:
    // Stores the path and counts the icons in it: 1 for an .ico file, the icon groups of
    // a library, 0 for any other file (a picture too) or an unreadable one.
    void setLibraryName(const QString& path);
    QString LibraryName() const { return m_libraryName; }
    qint32 Count() const { return m_count; }

    // The icon at a zero-based index; a null image when there is none.
    QImage Handle(qint32 index) const;
    // Every icon, index 0 to Count - 1.
    QList<QImage> Handles() const;

    // Writes icon as a 16-colour .ico file: 0 when written, -1 after a failure
    // (the error is shown in a message box). Transparent pixels (alpha below
    // 128) get index 0 and mask bit 1; others the nearest of the 16 colours.
    qint16 SaveFile(const QImage& icon, const QString& fileName);

    // The .ico bytes SaveFile writes; empty for a null image or a side of 256 or more.
    static QByteArray iconBytes(const QImage& icon);

private:
    QString m_libraryName;
    qint32 m_count = 0;
};
