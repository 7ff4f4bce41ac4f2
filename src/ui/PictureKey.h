#pragma once
// The picture a control is given by name (its "PictureKey" property): one setter puts
// the name and the picture on the control together, so that a named picture is always
// drawn (a button's icon, a label's pixmap). An empty name clears both.

#include <QPixmap>
#include <QString>

class QAbstractButton;
class QWidget;

namespace PictureKey {

// The pictures the windows name without an image list of their own, drawn by the style:
// "CLOSE" (閉じる), "SAVE" (登録), "COLUMNS", "EXPAND" and "ALLCHECK" (a check list's
// column count, enlarged list and all on/off), "REFRESH", "SEARCH", "BACK", "CUSTOMER",
// "UP" and "DOWN" (an entry moved up or down a list), "MAILACCOUNT" (a run over mail
// accounts); a null picture for any other name.
QPixmap standard(const QString& key);

void set(QWidget* control, const QString& key, const QPixmap& picture);
// set with the standard picture of the name.
void set(QWidget* control, const QString& key);

// Makes a button a picture button without text: its caption becomes its tip (a tip it
// has already stays) and its accessible name, the standard picture of the name is set,
// and a side above 0 fixes it square at that many pixels.
void makePictureButton(QAbstractButton* button, const QString& key, int side = 0);

} // namespace PictureKey
