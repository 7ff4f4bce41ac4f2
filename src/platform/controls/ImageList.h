#pragma once
// A list of pictures handed to the procedures that fill grids and buttons with icons.
// Images are numbered from 1 in the order they were added; an index outside the list
// raises VbError 35600 ("Index out of bounds").

#include <QList>
#include <QPixmap>

class ImageList {
public:
    void add(const QPixmap& picture) {
        m_images << picture;
        m_keys << QString();
    }
    void clear() {
        m_images.clear();
        m_keys.clear();
    }
    int Count() const { return int(m_images.size()); }
    QPixmap picture(int index) const;
    // Pictures added with a key are found by it (case ignored); a key the list lacks
    // raises VbError 35601 ("Element not found").
    void add(const QString& key, const QPixmap& picture);
    QPixmap picture(const QString& key) const;
    bool hasKey(const QString& key) const;

private:
    QList<QPixmap> m_images;
    QList<QString> m_keys;
};
