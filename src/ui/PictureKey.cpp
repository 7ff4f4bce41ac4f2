/*
 * Gives controls small pictures chosen by name. standard looks the name up and has the
 * application's style draw it at 16 by 16, set stores the name and shows the picture, and
 * makePictureButton also moves a button's caption into its tip and accessible name. The picture is
 * drawn at the call, so a later change of style does not alter it.
 */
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
    const struct {
        const char16_t* key;
        QStyle::StandardPixmap picture;
    } pictures[] = {{u"SAVE", QStyle::SP_DialogSaveButton},      {u"COLUMNS", QStyle::SP_FileDialogListView},
                    {u"EXPAND", QStyle::SP_TitleBarMaxButton},   {u"ALLCHECK", QStyle::SP_DialogApplyButton},
                    {u"REFRESH", QStyle::SP_BrowserReload},      {u"SEARCH", QStyle::SP_FileDialogContentsView},
                    {u"BACK", QStyle::SP_ArrowBack},             {u"CUSTOMER", QStyle::SP_FileDialogInfoView},
                    {u"UP", QStyle::SP_ArrowUp},                 {u"DOWN", QStyle::SP_ArrowDown},
                    {u"MAILACCOUNT", QStyle::SP_DriveNetIcon}};
    // Case does not matter: "save" finds SAVE.
    for (const auto& p : pictures)
        if (key.compare(QStringView(p.key), Qt::CaseInsensitive) == 0)
            return style->standardIcon(p.picture).pixmap(16, 16);
    return {};
}

void set(QWidget* control, const QString& key, const QPixmap& picture) {
    if (!control)
        return;
    control->setProperty("PictureKey", key);
    // An empty name wins over a given picture.
    const QPixmap shown = key.isEmpty() ? QPixmap() : picture;
    // A widget that is neither button nor label gets just the property.
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setIcon(shown.isNull() ? QIcon() : QIcon(shown));
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setPixmap(shown);
}

// A name that standard does not know is still stored, but clears the picture.
void set(QWidget* control, const QString& key) { set(control, key, standard(key)); }

void makePictureButton(QAbstractButton* button, const QString& key, int side) {
    if (!button)
        return;
    // Read before the text is cleared below; a second call finds it empty and keeps the tip and
    // name from the first.
    const QString caption = button->text().trimmed();
    if (!caption.isEmpty()) {
        if (button->toolTip().isEmpty())
            button->setToolTip(caption);
        if (button->accessibleName().isEmpty())
            button->setAccessibleName(caption);
    }
    button->setText(QString());
    set(button, key);
    if (side > 0)
        button->setFixedSize(side, side);
}

} // namespace PictureKey
