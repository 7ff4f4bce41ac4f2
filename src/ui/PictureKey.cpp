#include "ui/PictureKey.h"

#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QStyle>

namespace PictureKey {

QPixmap standard(const QString& key) {
    QStyle* style = QApplication::style();
    if (key.compare(u"CLOSE", Qt::CaseInsensitive) == 0)
        return style->standardIcon(QStyle::SP_DialogCloseButton).pixmap(16, 16);
    if (key.compare(u"SAVE", Qt::CaseInsensitive) == 0)
        return style->standardIcon(QStyle::SP_DialogSaveButton).pixmap(16, 16);
    return {};
}

void set(QWidget* control, const QString& key, const QPixmap& picture) {
    if (!control)
        return;
    control->setProperty("PictureKey", key);
    const QPixmap shown = key.isEmpty() ? QPixmap() : picture;
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setIcon(shown.isNull() ? QIcon() : QIcon(shown));
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setPixmap(shown);
}

void set(QWidget* control, const QString& key) { set(control, key, standard(key)); }

} // namespace PictureKey
