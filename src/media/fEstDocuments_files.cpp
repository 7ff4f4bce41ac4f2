// The document window: adding, deleting, opening and describing files.

#include <QApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QMimeDatabase>
#include <QPushButton>
#include <QTimer>

#include "core/os/cShellExecute.h"
#include "core/log/cLogger2.h"
#include "media/DocumentFiles.h"
#include "media/fEstDocSelect.h"
#include "media/fEstDocuments.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "ui/grid/FlexGrid.h"
#include "ui/WaitPointer.h"

namespace {

// Files without an extension are refused with one warning per program run.
bool g_extensionWarned = false;

// True lets the caller store the file. False means skip it, and only the first refusal shows a
// box: of two files without an extension, dropped together or days apart in the same run, the
// second is passed over silently.
bool CheckFileExtension(const QString& fileName, QWidget* parent) {
    if (DocumentFiles::HasExtension(fileName))
        return true;
    if (!g_extensionWarned) {
        // Set before the box opens, so a call arriving while it is still shown does not open a
        // second one.
        g_extensionWarned = true;
        MsgBox::show(QStringLiteral("拡張子が付与されていないファイルは保存できません"), MsgBox::vbExclamation,
                     QStringLiteral("ファイル保存"), parent);
    }
    return false;
}

void copyFailed(const QString& source, QWidget* parent) {
    MsgBox::show(QStringLiteral("ErrNo: 75\nErrDescription:") + QStringLiteral("ファイルをコピーできません。") +
                     QDir::toNativeSeparators(source),
                 MsgBox::vbCritical, QStringLiteral("エラー情報"), parent);
}

} // namespace

// False stands only for a removal or copy that failed, and both callers then show the copy error.
// Everything that merely ends without storing, such as a refused target, a vanished source or a
// cancelled duplicate dialog, returns true, so a batch goes on quietly with its next file.
bool fEstDocuments::storeFile(const QString& source, const QString& folder, bool dropped) {
    const QString name = QFileInfo(source).fileName();
    const QString target = DocumentFiles::PathInside(folder, name);
    // Two checks: the name must give a path in the chosen folder, and that path must also lie
    // within the record's own folder.
    if (target.isEmpty() || !DocumentFiles::IsInside(RecordFolder(), target))
        return true;
    // exists() follows links and is false for a link whose target is gone. The extra link test
    // makes such a name count as taken, so it goes through the duplicate dialog too.
    if (!QFileInfo::exists(target) && !QFileInfo(target).isSymLink()) {
        if (!QFileInfo::exists(source))
            return true;
        return DocumentFiles::CopyReplacing(source, target);
    }
    Logger().InfoOut(QStringLiteral("重複チェック---＞有り"));
    if (dropped)
        Logger().InfoOut(QStringLiteral("ファイル名抜き出し：") + name);
    // A drop logs each copy the dialog asked for.
    const auto copied = [dropped](bool ok) {
        if (ok && dropped)
            Logger().InfoOut(QStringLiteral("ファイルコピー成功"));
        return ok;
    };
    fEstDocSelect dialog(this);
    dialog.AddFilePath = source;
    dialog.OldFilePath = target;
    QString chosen = name;
    int mode = 0;
    // After the dialog, mode decides: 0 stores nothing, 1 stores under the name now in chosen, and
    // any other value replaces the stored file.
    if (dialog.sub_load(chosen, mode, folder) || mode == 0)
        return true;
    if (mode == 1) {
        // The name typed in the dialog is new input, so it has to pass PathInside again; an
        // unusable one gives an empty path and nothing is stored.
        const QString renamed = DocumentFiles::PathInside(folder, chosen);
        if (renamed.isEmpty() || !QFileInfo::exists(source))
            return true;
        return copied(DocumentFiles::CopyReplacing(source, renamed));
    }
    // Overwrite: the stored file goes first, read-only or not.
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
        Logger().InfoOut(QStringLiteral("保存先のファイルを一度削除"));
        if (!DocumentFiles::RemoveFile(target))
            return false;
    }
    if (!QFileInfo::exists(source))
        return true;
    return copied(DocumentFiles::CopyReplacing(source, target));
}

// The list must not be empty, since constFirst() is read in either branch; FileAdd returns on an
// empty choice before it calls this.
bool fEstDocuments::fitsNameBuffer(const QStringList& chosen) {
    // The names come back as one text: a single path, or the folder and then each name,
    // every part ended by a null and the whole by one more.
    qsizetype length = 0;
    if (chosen.size() == 1) {
        length = chosen.constFirst().size() + 1;
    } else {
        // For C:/docs/a.txt and C:/docs/bc.pdf the folder gives 7 + 1 + 1 = 9, then the names add
        // 6 and 7, so 22 in all. The folder counts once, however many files are chosen. A total of
        // exactly 1000 still fits.
        length = QFileInfo(chosen.constFirst()).absolutePath().size() + 1 + 1;
        for (const QString& path : chosen)
            length += QFileInfo(path).fileName().size() + 1;
    }
    return length <= kMaxFileSize;
}

void fEstDocuments::FileAdd() {
    if (ReadOnly)
        return;
    QString start = m_remembered.isEmpty() ? AppEnv::appPath(QStringLiteral("Temp\\")) : m_remembered;
    const QStringList chosen = FileChooser::openFiles(
        {.title = QStringLiteral("ファイルの追加"), .folder = start, .filter = QStringLiteral("すべてのファイル (*)")},
        this);
    if (chosen.isEmpty())
        return;
    AppEnv::makeAppFolderCurrent();  // the dialog may have moved it
    if (!fitsNameBuffer(chosen)) {
        MsgBox::show(QStringLiteral("選択ファイル名がMaxFileSizeをオーバーしています。\r\n選択数を減らして再度登録を行なってください。"),
                     MsgBox::vbCritical, QStringLiteral("ファイル選択エラー"), this);
        return;
    }
    EnsureDocumentFolder();
    // Read once before the loop, so the whole choice lands in one folder and the same folder is
    // listed afterwards.
    const QString folder = SelectedFolder();
    WaitPointer wait;
    for (const QString& path : chosen) {
        const QFileInfo source(path);
        // A file refused for its extension short-circuits the test and is skipped; only a false
        // from storeFile enters the error branch. Files stored before that point stay in the
        // folder.
        if (CheckFileExtension(source.fileName(), this) && !storeFile(source.absoluteFilePath(), folder)) {
            // A failed copy ends the command: the rest is not added, the grid and the
            // remembered folder stay as they were.
            wait.release();
            copyFailed(source.absoluteFilePath(), this);
            return;
        }
    }
    // The dialog opens next time where the (first) chosen file came from.
    QString remembered = QFileInfo(chosen.constFirst()).absolutePath();
    // absolutePath() ends without a slash except for a root, so C:/docs becomes C:/docs/ while a
    // root is left as it is.
    if (!remembered.endsWith(u'/'))
        remembered += u'/';
    m_remembered = remembered;
    RefreshFileList(folder);
}

// Unlike FileAdd, a failed copy is reported and the remaining files are still tried, and the
// length of the names is not limited.
void fEstDocuments::DropFiles(const QStringList& paths) {
    if (ReadOnly || paths.isEmpty())
        return;
    // Blocks input to the window while files are stored. The loop has no return, so the
    // setEnabled(true) at the end is always reached; keep it so when adding an exit.
    setEnabled(false);
    WaitPointer wait;
    Logger().InfoOut(QStringLiteral("DragDrop---Start---"));
    EnsureDocumentFolder();
    const QString folder = SelectedFolder();
    for (const QString& path : paths) {
        Logger().InfoOut(QStringLiteral("ファイル名設定：") + path);
        const QFileInfo source(path);
        // Dropped folders and paths that no longer exist are passed over without a message.
        if (!source.isFile() || !CheckFileExtension(source.fileName(), this))
            continue;
        if (!storeFile(source.absoluteFilePath(), folder, true))
            copyFailed(source.absoluteFilePath(), this);
    }
    m_timer->start();
    // The last dropped path sets the remembered folder, even if that file was skipped or failed;
    // FileAdd takes its first one.
    if (!paths.last().isEmpty()) {
        QString remembered = QFileInfo(paths.last()).absolutePath();
        if (!remembered.endsWith(u'/'))
            remembered += u'/';
        m_remembered = remembered;
    }
    wait.release();
    setEnabled(true);
}

void fEstDocuments::DeleteMarkedFiles() {
    if (ReadOnly)
        return;
    const QString folder = SelectedFolder();
    int count = 0;
    // Data rows start at 1, here and in the row checks of OpenRow and ShowInformation.
    for (int row = 1; row < m_grid->Rows(); ++row)
        count += IsMarked(row) ? 1 : 0;
    if (count == 0)
        return;
    // "No" is the default button, so pressing Enter by habit deletes nothing.
    if (MsgBox::show(QString::number(count) + QStringLiteral("件のファイルを削除します。\nよろしいですか？"),
                     MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2, QStringLiteral("書類削除"),
                     this) != MsgBox::vbYes)
        return;
    const int cPath = col(QStringLiteral("ファイルパス"));
    for (int row = 1; row < m_grid->Rows(); ++row) {
        if (!IsMarked(row))
            continue;
        const QString path = m_grid->TextMatrix(row, cPath);
        const QFileInfo file(path);
        // A file already gone is no error. A dangling link still counts as present and is removed.
        if (!file.exists() && !file.isSymLink())
            continue;
        // The folder check comes first, so a path outside the record folder never reaches
        // RemoveFile.
        if (!DocumentFiles::IsInside(RecordFolder(), path) || !DocumentFiles::RemoveFile(path)) {
            MsgBox::show(QStringLiteral("ErrNo: 75\nErrDescription:ファイルを削除できません。") +
                             QDir::toNativeSeparators(path),
                         MsgBox::vbCritical, QStringLiteral("エラー情報"), this);
            // Ends the loop only: files deleted so far stay deleted, and the summary and the grid
            // are still renewed below.
            break;
        }
    }
    WriteFolderInfo();
    RefreshFileList(folder);
}

void fEstDocuments::OpenRow(int row) {
    if (row < 1 || row >= m_grid->Rows())
        return;
    const QString path = m_grid->TextMatrix(row, col(QStringLiteral("ファイルパス")));
    if (!QFileInfo(path).isFile() || !DocumentFiles::IsInside(RecordFolder(), path))
        return;
    // The open verb, then the type's default verb; the box gives the shell's reason.
    cShellExecute shell;
    // Execute gives 0 on success, so the second verb is tried only after the first fails, and the
    // box appears only when both do.
    if (shell.Execute(0, 2, path) != 0 && shell.Execute(0, 5, path) != 0)
        MsgBox::show(QStringLiteral("ファイルを開けませんでした。\r\n") + shell.ErrorMessage(), MsgBox::vbCritical,
                     QStringLiteral("起動失敗"), this);
}

void fEstDocuments::ShowInformation(int row) {
    if (row < 1 || row >= m_grid->Rows())
        return;
    const QFileInfo file(m_grid->TextMatrix(row, col(QStringLiteral("ファイルパス"))));
    if (!file.exists())
        return;
    // The desktop file manager's properties window; where it offers none, a small
    // read-only window of our own.
    cShellExecute shell;
    if (shell.Execute(0, 4, file.absoluteFilePath()) == 0)
        return;
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("dDocumentInfo"));
    dialog.setWindowTitle(QStringLiteral("情報表示"));
    auto* form = new QFormLayout(&dialog);
    auto line = [&dialog, form](const QString& caption, const QString& value) {
        auto* label = new QLabel(value, &dialog);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(caption, label);
    };
    line(QStringLiteral("ファイル名："), file.fileName());
    line(QStringLiteral("フォルダ："), QDir::toNativeSeparators(file.absolutePath()));
    // MatchExtension goes by the name alone, so the file's content is not read.
    line(QStringLiteral("種類："), QMimeDatabase().mimeTypeForFile(file, QMimeDatabase::MatchExtension).comment());
    // The Japanese locale groups digits: 1234567 is shown as 1,234,567 バイト.
    line(QStringLiteral("サイズ："), QLocale(QLocale::Japanese).toString(file.size()) + QStringLiteral(" バイト"));
    line(QStringLiteral("更新日時："), file.lastModified().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("閉じる"));
    // The Close button has the reject role, so the box emits rejected() and not accepted().
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    dialog.exec();
}
