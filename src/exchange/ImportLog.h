#pragma once
// The result list of an import run saved as a text file (the 取込ログ of both importers).

class QListWidget;
class QString;
class QWidget;

namespace ImportLog {

// Asks for a file in Output\ (proposing fileName) and writes the list's items from the
// second on (the first is the run's empty line) as CP932 lines ending CR LF, whole: a
// failure keeps the file as it was and shows the error box. Cancelled: nothing written.
// The data folder is current again after the dialog. askBeforeCreating: an existing file
// is replaced without a question, a new one only after "ファイルを作成しますか?" is answered Yes.
void Save(QWidget* parent, const QListWidget& list, const QString& fileName, bool askBeforeCreating = false);

} // namespace ImportLog
