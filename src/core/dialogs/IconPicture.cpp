/*
 * Reads an icon file through QImageReader and turns a failure into an empty pixmap, with a message
 * box when the caller wants one.
 */
#include "core/dialogs/IconPicture.h"

#include <QFileInfo>
#include <QImageReader>

#include "platform/dialogs/MessageService.h"

namespace IconPicture {

QPixmap load(const QString& path, bool silent, QWidget* parent) {
    QImageReader reader(path);
    const QImage image = reader.read();
    if (!image.isNull())
        return QPixmap::fromImage(image);
    if (silent)
        return {};
    const QString title = QStringLiteral("アイコン選択");
    // The suffix, compared without case, only selects the wording and icon of the box; the attempt
    // to decode the file is already over. The error code is valid here because read() has failed.
    if (QFileInfo(path).suffix().compare(QStringLiteral("png"), Qt::CaseInsensitive) == 0)
        MsgBox::show(QStringLiteral("ファイルオープン時にエラーが発生しました。\nエラーコード：") +
                         QString::number(int(reader.error())),
                     MsgBox::vbCritical, title, parent);
    else
        MsgBox::show(QStringLiteral("ファイルオープン時にエラーが発生しました。\n") + QString::number(int(reader.error())) +
                         QStringLiteral("\n") + reader.errorString(),
                     MsgBox::vbExclamation, title, parent);
    return {};
}

} // namespace IconPicture
