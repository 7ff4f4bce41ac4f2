/*
 * Writes a result list to a text file the user picks: first the path is settled, then the lines
 * are joined, then the bytes go out through QSaveFile, which leaves the target untouched until the
 * commit.
 */
#include "exchange/ImportLog.h"

#include <QFileInfo>
#include <QListWidget>
#include <QSaveFile>

#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbError.h"
#include "platform/os/SafeFile.h"

namespace ImportLog {

void Save(QWidget* parent, const QListWidget& list, const QString& fileName, bool askBeforeCreating) {
    FileChooser::SaveRequest request;
    request.title = QStringLiteral("取込ログファイルを保存");
    request.folder = AppEnv::appPath(QStringLiteral("Output"));
    request.fileName = fileName;
    request.filter = QStringLiteral("テキストファイル（*.txt) (*.txt)");
    request.defaultSuffix = QStringLiteral("txt");
    request.replaceWithoutAsking = askBeforeCreating; // then an existing log is replaced, a new one asked for
    const QString path = FileChooser::saveFile(request, parent);
    // Stands before the test for an empty path so that a cancelled dialog restores the folder too.
    AppEnv::makeAppFolderCurrent();
    if (path.isEmpty())
        return;
    if (askBeforeCreating && !QFileInfo::exists(path)
        && MsgBox::show(QFileInfo(path).fileName() + QStringLiteral("\r\nこのファイルは存在しません。\r\nファイルを作成しますか?"),
                        MsgBox::vbYesNo | MsgBox::vbExclamation, request.title, parent)
               != MsgBox::vbYes)
        return;
    QString text;
    // Items "", "a", "b" give "a\r\nb\r\n". A list with one item or none gives an empty text, and
    // the file is still written.
    for (int i = 1; i < list.count(); ++i)
        text += list.item(i)->text() + QStringLiteral("\r\n");
    QSaveFile file(path);
    const QByteArray bytes = TextCodec::toCp932(text);
    // The tests run in order and stop at the first failure, so a short write never reaches the
    // commit and the temporary file is dropped with the object.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !SafeFile::commit(file)) {
        const VbError e = VbError::fromFile(file);
        MsgBox::show(QStringLiteral("ErrNo:") + QString::number(e.number()) + QStringLiteral("\r\n ErrDescription : ")
                         + e.description(),
                     MsgBox::vbCritical, QStringLiteral("エラー情報"), parent);
    }
}

} // namespace ImportLog
