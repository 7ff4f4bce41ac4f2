#pragma once
// The picture a control is given by name (its "PictureKey" property): one setter puts
// the name and the picture on the control together, so that a named picture is always
// drawn (a button's icon, a label's pixmap). An empty name clears both.

#include <QPixmap>
#include <QString>

class QWidget;

namespace PictureKey {

// The pictures the windows name without an image list of their own: "CLOSE" (閉じる)
// and "SAVE" (登録), drawn by the style; a null picture for any other name.
QPixmap standard(const QString& key);

void set(QWidget* control, const QString& key, const QPixmap& picture);
// set with the standard picture of the name.
void set(QWidget* control, const QString& key);

} // namespace PictureKey
