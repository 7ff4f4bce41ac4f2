#pragma once
// A list of pictures handed to the procedures that fill grids and buttons with icons.
// Images are numbered from 1 in the order they were added; an index outside the list
// raises VbError 35600 ("Index out of bounds").

#include <QList>
#include <QPixmap>

class ImageList {
public:
    void add(const QPixmap& picture) { m_images << picture; }
    void clear() { m_images.clear(); }
    int Count() const { return int(m_images.size()); }
    QPixmap picture(int index) const;

private:
    QList<QPixmap> m_images;
};
