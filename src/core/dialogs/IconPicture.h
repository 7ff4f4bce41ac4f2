#pragma once
// The picture of an icon file (a category or selection-list icon). A file that cannot
// be read gives no picture and, unless silent, the box of the icon choice
// ("アイコン選択"): for a PNG the reader's error code, for other kinds its error
// number and description.

#include <QPixmap>
#include <QString>

class QWidget;

namespace IconPicture {

// path: a native file path.
QPixmap load(const QString& path, bool silent, QWidget* parent = nullptr);

} // namespace IconPicture
