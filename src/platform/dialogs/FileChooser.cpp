#include "platform/dialogs/FileChooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMimeDatabase>
#include <QPointer>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <memory>

#include "platform/dialogs/MessageService.h"
#include "platform/dialogs/NormalPointer.h"
#include "platform/os/AppEnv.h"

namespace FileChooser {

namespace {
Handler& handler() {
    static Handler h;
    return h;
}
FilesHandler& filesHandler() {
    static FilesHandler h;
    return h;
}
SaveHandler& saveHandler() {
    static SaveHandler h;
    return h;
}
// The type column names a folder as it names files, from the shared MIME database in the
// default locale's language (Qt's own word for a folder has no Japanese translation).
class TypeNames : public QFileIconProvider {
public:
    QString type(const QFileInfo& info) const override {
        if (info.isDir() && !info.isRoot()) {
            const QString folder = QMimeDatabase().mimeTypeForName(QStringLiteral("inode/directory")).comment();
            if (!folder.isEmpty())
                return folder;
        }
        return QFileIconProvider::type(info);
    }
};

// The date column in the Japanese form (2026/04/01 9:00) whatever the system's locale:
// the file model writes its dates in the system's form, not the program's default one.
class JapaneseDates : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    static constexpr int kDateColumn = 3;
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::DisplayRole && index.column() == kDateColumn)
            if (const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel()))
                return QLocale(QLocale::Japanese, QLocale::Japan)
                    .toString(files->lastModified(mapToSource(index)), QStringLiteral("yyyy/MM/dd H:mm"));
        return QIdentityProxyModel::data(index, role);
    }
};

// The detail view's type column is at least as wide as the longest type name of the
// folder shown and its caption ("フォルダー" is cut at Qt's default width); a wider
// column, the user's own or a remembered one, stays. The names arrive while the folder
// is read, so the column is fitted again after each batch of rows.
void fitTypeColumn(QFileDialog& dialog) {
    constexpr int kTypeColumn = 2;
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (view == nullptr || view->model() == nullptr)
        return;
    auto queued = std::make_shared<bool>(false);
    const auto fitSoon = [view = QPointer<QTreeView>(view), queued] {
        if (*queued || view.isNull())
            return;
        *queued = true;
        QTimer::singleShot(0, view, [view, queued] {
            *queued = false;
            QHeaderView* header = view->header();
            // (the tree view hides the size hint it overrides; the base class gives it)
            const int need = std::max(static_cast<const QAbstractItemView*>(view.data())->sizeHintForColumn(kTypeColumn),
                                      header->sectionSizeHint(kTypeColumn));
            if (header->sectionSize(kTypeColumn) < need)
                header->resizeSection(kTypeColumn, need);
        });
    };
    QObject::connect(view->model(), &QAbstractItemModel::rowsInserted, view, fitSoon);
    QObject::connect(view->model(), &QAbstractItemModel::layoutChanged, view, fitSoon);
    QObject::connect(view->model(), &QAbstractItemModel::modelReset, view, fitSoon);
    fitSoon();
}

// The window the chooser stands over (Qt centres it on its parent): the asking window
// when it is shown. One not shown yet (a dialog that asks for its file before it shows
// itself) has only a place guessed before the window manager frames it, which changes with
// its stored size: the chooser stands in the middle of the screen instead.
QWidget* shownOwner(QWidget* parent) { return parent != nullptr && parent->window()->isVisible() ? parent : nullptr; }

void prepare(QFileDialog& dialog) {
    static TypeNames names;
    dialog.setIconProvider(&names);
    dialog.setProxyModel(new JapaneseDates(&dialog));
    fitTypeColumn(dialog);
}

} // namespace

QString openFile(const OpenRequest& request, QWidget* parent) {
    // A file dialog is answered with the normal pointer, like a box (a run's hourglass comes back after).
    const MsgBox::NormalPointer pointer;
    if (handler())
        return handler()(request);
    QFileDialog dialog(shownOwner(parent), request.title, request.folder, request.filter);
    prepare(dialog);
    dialog.setFileMode(request.anyFile ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setOption(QFileDialog::ReadOnly, false);
    dialog.setOption(QFileDialog::DontResolveSymlinks, request.keepLinks);
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    if (request.chosenFilter)
        *request.chosenFilter = int(dialog.nameFilters().indexOf(dialog.selectedNameFilter())) + 1;
    return dialog.selectedFiles().constFirst();
}

void setHandler(Handler h) { handler() = std::move(h); }

QStringList openFiles(const OpenRequest& request, QWidget* parent) {
    const MsgBox::NormalPointer pointer;
    if (filesHandler())
        return filesHandler()(request);
    if (handler()) {
        const QString one = handler()(request);
        return one.isEmpty() ? QStringList() : QStringList{one};
    }
    QFileDialog dialog(shownOwner(parent), request.title, request.folder, request.filter);
    prepare(dialog);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

void setFilesHandler(FilesHandler h) { filesHandler() = std::move(h); }

namespace {
QString askSaveFile(const SaveRequest& request, QWidget* parent) {
    const MsgBox::NormalPointer pointer;
    if (saveHandler())
        return saveHandler()(request);
    QString start = request.folder;
    if (!request.fileName.isEmpty())
        start = start.isEmpty() ? request.fileName : start + u'/' + request.fileName;
    QFileDialog dialog(shownOwner(parent), request.title, start, request.filter);
    prepare(dialog);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    if (request.replaceWithoutAsking)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
} // namespace

QString saveFile(const SaveRequest& request, QWidget* parent) {
    SaveRequest ask = request;
    for (;;) {
        const QString path = askSaveFile(ask, parent);
        const QFileInfo chosen(path);
        if (!request.refuseReadOnly || path.isEmpty() || !chosen.exists() || chosen.permission(QFileDevice::WriteOwner))
            return path;
        MsgBox::show(path +
                         QStringLiteral("\r\nこのファイルは読み取り専用です。\r\n別のファイル名を指定してください。"),
                     MsgBox::vbExclamation, request.title, parent);
        ask.folder = chosen.absolutePath();
        ask.fileName = chosen.fileName();
    }
}

void setSaveHandler(SaveHandler h) { saveHandler() = std::move(h); }

QString savePdfFile(const QString& fileName, QWidget* parent) {
    const QString folder = QDir(AppFolder()).filePath(QStringLiteral("Temp"));
    QDir().mkpath(folder);
    SaveRequest request;
    request.title = QStringLiteral("PDFファイルを保存");
    request.folder = folder;
    request.fileName = fileName;
    request.filter = QStringLiteral("Adobe PDF ファイル (*.pdf)");
    request.defaultSuffix = QStringLiteral("pdf");
    const QString chosen = saveFile(request, parent);
    AppEnv::makeAppFolderCurrent();
    return chosen;
}

QString saveCsvFile(const QString& folder, const QString& fileName, QWidget* parent) {
    SaveRequest request;
    request.title = QStringLiteral("ＣＳＶファイルを保存");
    request.folder = folder;
    request.fileName = fileName;
    request.filter = QStringLiteral("ＣＳＶファイル (*.csv);;テキストファイル（*.txt） (*.txt)");
    request.defaultSuffix = QStringLiteral("csv");
    return saveFile(request, parent);
}

} // namespace FileChooser
