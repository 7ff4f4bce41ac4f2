// Attachments of the compose window: the list lstvw (name and size, path, file name and
// forbidden level per item), the add dialog, dropped files, removing, opening on the
// desktop, and the name a received attachment is stored under.

#include "mail/compose/fMailSend.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QTimer>
#include <QTextEdit>
#include <QDropEvent>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QUrl>

#include "core/os/cShellExecute.h"
#include "core/input/cTabOrder.h"
#include "core/input/mImm32API.h"
#include "core/syslib/SysLib_input.h"
#include "core/shellkt/mShellKt_db.h"
#include "mail/fMailMast.h"
#include "mail/mMail_list.h"
#include "platform/controls/MouseInput.h"
#include "platform/db/Database.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/os/Launcher.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbError.h"

namespace {

// Keeps each attachment as an item of m_attach, with path, name and forbidden level stored under
// these roles. The dialog and the drop both end in AddAttachmentItems, which fills the roles;
// OpenAttachment and AttachmentPaths read them back, and both have a pending file written before
// they use its path. Adding and removing set m_tag to "2" and lay the list out again. eventFilter
// turns keys, mouse and drags on the window's boxes into calls of these methods.
enum Role { PathRole = Qt::UserRole, NameRole, LevelRole };

// Accepts both separators, whichever comes last: "C:\a/b.txt" gives "b.txt". Without a separator
// cut is -1 and mid(0) returns the whole text; a path ending in a separator gives "".
QString fileNameOf(const QString& path) {
    const int cut = int(qMax(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/'))));
    return path.mid(cut + 1);
}

// The separator itself is dropped, so callers add their own: "C:\tmp\a.txt" gives "C:\tmp". A bare
// file name gives an empty string.
QString folderOf(const QString& path) {
    const int cut = int(qMax(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/'))));
    return cut < 0 ? QString() : path.left(cut);
}

} // namespace

int fMailSend::GetForbiddenLevel(ldb::Database& mailDb, const QString& fileName) {
    const QString name = fileNameOf(fileName);
    const int dot = int(name.lastIndexOf(QLatin1Char('.')));
    // "setup.tar.EXE" is looked up as "exe". A name without a dot is looked up whole, so "README"
    // becomes "readme"; a name ending in a dot leaves nothing to look up and gets 99 without
    // touching the database.
    const QString type = (dot < 0 ? name : name.mid(dot + 1)).toLower();
    if (type.isEmpty())
        return 99;
    return fMailMast::GetDLLevel(mailDb, type);
}

// The order matters: the folder part goes first, so "..\..\a.txt" becomes "a.txt", then control
// characters, then outer blanks. Testing for "." and ".." last also catches names that turn into
// them by this cleaning, such as " .. ".
QString fMailSend::SafeAttachmentName(const QString& name) {
    QString out;
    for (QChar c : fileNameOf(name))
        if (c.unicode() >= 0x20 && c.unicode() != 0x7f)
            out += c;
    out = out.trimmed();
    if (out.isEmpty() || out == QLatin1String(".") || out == QLatin1String(".."))
        return QStringLiteral("添付ファイル");
    return out;
}

QStringList fMailSend::AttachmentPaths() const {
    QStringList out;
    for (int i = 0; i < m_attach->count(); ++i) {
        const QString path = m_attach->item(i)->data(PathRole).toString();
        // The caller gets paths it can read from at once. An AppError raised here passes on to the
        // caller, whereas OpenAttachment catches it itself.
        WritePendingAttachment(path);
        out << path;
    }
    return out;
}

// DragEnter, DragMove and Drop share this test, so what the drag offers agrees with what the drop
// attaches.
bool fMailSend::AcceptsDroppedFile(const QString& path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

void fMailSend::ShowAttachmentError(const AppError& e, const QString& title) {
    MsgBox::show(QStringLiteral("ErrNumber：%1\r\nErrDescription：%2").arg(e.number()).arg(e.description()),
                 MsgBox::vbCritical, title, this);
}

void fMailSend::AddAttachmentByDialog() {
    try {
        ReadSettings(-1);
        FileChooser::OpenRequest request;
        request.title = QStringLiteral("ファイルの追加");
        request.folder = AppEnv::nativePath(m_insertInitFolder.isEmpty() ? AppFolder() : m_insertInitFolder);
        request.filter = QStringLiteral("全てのファイル (*.*);;HTML ファイル (*.html);;Word 文書 (*.doc);;Excel ワークシート (*.xls)");
        const QStringList chosen = FileChooser::openFiles(request, this);
        if (chosen.isEmpty())
            return;
        // Remembered before the files are added, so the folder is kept even if one of them fails.
        // Cancelling the dialog returns earlier and leaves the folder as it was.
        m_insertInitFolder = folderOf(chosen.first());
        WriteSettings(-1);
        AddAttachmentItems(chosen);
    } catch (const AppError& e) {
        ShowAttachmentError(e, QStringLiteral("添付ファイル追加エラー"));
    }
}

// The text is taken as one path and is not split. An empty text leaves the change state alone.
void fMailSend::AddAttachmentFiles(const QString& text) {
    if (!text.isEmpty())
        AddAttachmentItems({text});
}

// names and sizes are matched to paths by index and may be shorter or empty, because value(i) then
// yields a default. The state is "2" on return, so a caller that wants the window to count as
// unchanged has to set the state after this call.
void fMailSend::AddAttachmentItems(const QStringList& paths, const QStringList& names, const QList<qint64>& sizes) {
    if (paths.isEmpty())
        return;
    ldb::Database db;
    // Opened once for the level lookups of the whole batch. The guard is set up only afterwards,
    // so if opening throws, neither the list nor the change state is touched.
    mShellKt::OpenMainDatabase(db, true);
    // A file that cannot be read or given its name raises the error to the caller; the
    // items added before it stay, laid out and counted as a change.
    const auto finish = qScopeGuard([&] {
        db.close();
        layoutAttachments();
        m_tag = QStringLiteral("2");
    });
    // Empty paths are skipped without shifting the index, so names and sizes stay in step with
    // paths.
    for (qsizetype i = 0; i < paths.size(); ++i) {
        QString path = paths[i];
        if (path.isEmpty())
            continue;
        QString name = fileNameOf(path);
        const QString wanted = names.value(i);
        if (!wanted.isEmpty()) {
            // A received file saved under a substitute name gets its own name back, kept
            // inside its folder.
            const QString safe = SafeAttachmentName(wanted);
            const QString target = folderOf(path) + QLatin1Char('\\') + safe;
            if (target != path) {
                // QFile::rename does not overwrite: if the wanted name already exists in the
                // folder, it fails and error 75 is raised.
                if (!QFile::rename(AppEnv::nativePath(path), AppEnv::nativePath(target)))
                    throw AppError(75, VbError::describe(75), QStringLiteral("fMailSend.AddAttachmentItems"));
                // Pending parts are found by path, so the entry must move with the rename;
                // otherwise WritePendingAttachment would look under the new path and find nothing.
                // take() gives a null pointer when the file was not pending.
                if (const auto waiting = m_pendingFiles.take(path))
                    m_pendingFiles.insert(target, waiting);
                path = target;
            }
            name = safe;
        }
        const QFileInfo info(AppEnv::nativePath(path));
        // Pending attachments are not exempt: a file must already stand at the path, even if its
        // content is written later. The sizes argument lets the caller list another size than that
        // file has now.
        if (!info.isFile() || !info.isReadable())
            throw AppError(53, VbError::describe(53), QStringLiteral("fMailSend.AddAttachmentItems"));
        m_attachFrame->setVisible(true);
        // Zero is a valid given size; only negative or missing entries fall back. For three paths
        // and sizes {0, -1}, the first lists 0 and the other two their sizes on disk.
        const qint64 size = sizes.value(i, -1) < 0 ? info.size() : sizes.value(i);
        auto* item = new QListWidgetItem(name + QStringLiteral(" (") + mMail::FormatMailSize(qint32(size)) +
                                         QLatin1Char(')'));
        const int level = GetForbiddenLevel(db, name);
        // One provider for the program: it keeps the standard icons it falls back on,
        // which the style would otherwise draw again for every file.
        static const QFileIconProvider icons;
        item->setIcon(icons.icon(info));
        item->setData(PathRole, path);
        item->setData(NameRole, name);
        // Stored as text and read back with toInt() in OpenAttachment, where a missing value would
        // read as 0 and so be refused.
        item->setData(LevelRole, QString::number(level));
        // Gives "item0", "item1" and so on; removing items does not lower the counter, so keys of
        // removed items are not handed out again by later adds.
        item->setData(Qt::UserRole + 10, QStringLiteral("item%1").arg(m_attachCounter++));
        // Level 1 is dimmed silver, but stays selectable: it can be removed.
        if (level == 1) {
            item->setForeground(QColor(0xC0, 0xC0, 0xC0));
            // Ghosted: its picture is drawn dimmed too.
            const QSize size = m_attach->iconSize().isValid() ? m_attach->iconSize() : QSize(16, 16);
            item->setIcon(QIcon(item->icon().pixmap(size, QIcon::Disabled)));
        } else if (level == 2) {
            item->setForeground(QColor(0, 0, 0xFF));
        }
        m_attach->addItem(item);
    }
}

void fMailSend::RemoveSelectedAttachments(bool selectFirst) {
    // selectedItems() returns its own list, so the items can be deleted while walking it. Deleting
    // a QListWidgetItem also takes it out of its list widget; the file on disk stays.
    const QList<QListWidgetItem*> selected = m_attach->selectedItems();
    if (selected.isEmpty())
        return;
    qDeleteAll(selected);
    m_tag = QStringLiteral("2");
    layoutAttachments();
    if (selectFirst && m_attach->count() > 0)
        m_attach->setCurrentRow(0);
}

void fMailSend::OpenAttachment(QListWidgetItem* item) {
    if (!item)
        return;
    const QString native = AppEnv::nativePath(item->data(PathRole).toString());
    try {
        // Comes before the checks below, so that they look at the written file.
        WritePendingAttachment(item->data(PathRole).toString());
    } catch (const AppError& e) {
        MsgBox::show(QStringLiteral("ErrNumber：%1\r\nErrDescription：%2").arg(e.number()).arg(e.description()),
                     MsgBox::vbCritical, QStringLiteral("エラー情報"), this);
        return;
    }
    // Levels up to 2 are refused by the number alone. Higher levels, including 99 for unlisted
    // types, are still refused when IsProgramFile recognises the file.
    if (item->data(LevelRole).toString().toInt() <= 2 || (QFileInfo(native).isFile() && fMailMast::IsProgramFile(native))) {
        MsgBox::show(QStringLiteral("選択したファイルは危険ファイルなので開くことはできません。"), MsgBox::vbCritical,
                     QStringLiteral("危険ファイルOpen禁止"), this);
        return;
    }
    if (!QFileInfo(native).isFile())
        return;
    // The open verb, then the type's default verb; the box gives the shell's reason.
    cShellExecute shell;
    // Execute returns 0 on success. The second verb is tried only if the first fails, and the box
    // appears only if both do.
    if (shell.Execute(0, 2, native) != 0 && shell.Execute(0, 5, native) != 0)
        MsgBox::show(QStringLiteral("添付ファイルを開けませんでした。\r\n") + shell.ErrorMessage(), MsgBox::vbCritical,
                     QStringLiteral("起動失敗"), this);
}

// Returning true consumes the event; a break hands it to the base class, and the widget then
// handles it as usual.
bool fMailSend::eventFilter(QObject* watched, QEvent* event) {
    if (MouseInput::refused(watched, event))
        return QMainWindow::eventFilter(watched, event);
    switch (event->type()) {
    // Only a change of width counts. layoutAttachments sets the list's height, and reacting to the
    // resize that follows from it would call the layout again.
    case QEvent::Resize:
        // The attachment list's rows follow its width.
        if (watched == m_attach && static_cast<QResizeEvent*>(event)->oldSize().width() != m_attach->width() &&
            m_attach->count() > 0)
            layoutAttachments();
        break;
    case QEvent::FocusIn:
        if (watched == m_body)
            mImm32API::SetImeMode(m_body, 25);
        break;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == m_attach && key->key() == Qt::Key_Delete) {
            RemoveSelectedAttachments(true);
            return true;
        }
        // The body is left out, so Enter still starts a new line there. While m_tabOrder is null,
        // Enter passes through to the widget.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && m_tabOrder &&
            (qobject_cast<QLineEdit*>(watched) || watched == m_attach)) {
            // Enter moves along the window's Enter-key order and never beeps.
            int code = 13;
            int shift = (key->modifiers() & Qt::ShiftModifier) ? 1 : 0;
            m_tabOrder->EnterFocus(static_cast<QWidget*>(watched), code, shift);
            return true;
        }
        if (key->key() == Qt::Key_Escape && (qobject_cast<QLineEdit*>(watched) || watched == m_body)) {
            close();
            return true;
        }
        const QString text = key->text();
        // Holds for each filtered line edit, the subject included. ExtractAddress strips the same
        // two characters from addresses.
        if (qobject_cast<QLineEdit*>(watched) && (text == QLatin1String("|") || text == QLatin1String("'")))
            return true;
        break;
    }
    // The zero timer runs after the box has handled the release itself, which could otherwise undo
    // the selection. Text the user selected by dragging is left alone, and with the box as context
    // the call is dropped if the box is destroyed first.
    case QEvent::MouseButtonRelease:
        // A click in a header box selects the whole entry under the caret.
        if (auto* box = qobject_cast<QLineEdit*>(watched); box && box != m_subject && !box->hasSelectedText())
            QTimer::singleShot(0, box, [box] { SysLib::SelectAddressAtCaret(box); });
        break;
    case QEvent::MouseButtonDblClick:
        if (!ClickWatch::isDblClick(watched, event))
            break;
        if (auto* box = qobject_cast<QLineEdit*>(watched); box && box != m_subject) {
            // ShowAddressProperty works on the entry under the caret, so the caret is first put
            // where the click landed. Consuming the event keeps the box from selecting a word.
            box->setCursorPosition(box->cursorPositionAt(static_cast<QMouseEvent*>(event)->position().toPoint()));
            ShowAddressProperty(box);
            return true;
        }
        // A text edit receives its mouse events through the viewport, and cursorForPosition
        // expects viewport coordinates. The event is not consumed, so the usual word selection
        // still happens.
        if (watched == m_body->viewport())
            BodyDoubleClicked(m_body->cursorForPosition(static_cast<QMouseEvent*>(event)->position().toPoint()).position());
        break;
    case QEvent::MouseMove:
        // A read mail shows the finger while the caret stands on a marked (blue, underlined) link.
        if (watched == m_body->viewport())
            m_body->viewport()->setCursor(m_body->isReadOnly() && LinkMarkedAt(m_body->textCursor().position())
                                              ? Qt::PointingHandCursor
                                              : Qt::IBeamCursor);
        break;
    case QEvent::ContextMenu:
        if (watched == m_attach->viewport() || watched == m_attach) {
            // popup() returns at once, so the filter does not wait while the menu is open.
            AttachmentMenu()->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // The enter and move events both derive from QDropEvent, so one cast serves both. Drags
        // without URLs, such as plain text, go on to the widget.
        auto* drag = static_cast<QDropEvent*>(event);
        if (!drag->mimeData()->hasUrls())
            break;
        // The drop attaches every file it can take, so a drag holding any such file is
        // taken, whatever the order of its files.
        bool ok = false;
        for (const QUrl& url : drag->mimeData()->urls())
            ok = ok || (url.isLocalFile() && AcceptsDroppedFile(url.toLocalFile()));
        if (ok) {
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        } else {
            // The event is still consumed below, so a refused drag does not reach the widget's own
            // drag handling.
            drag->ignore();
        }
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!drop->mimeData()->hasUrls())
            break;
        QStringList files;
        // Files are tested one by one: dropping a folder together with a document attaches just
        // the document. If none passes, AddAttachmentItems gets an empty list and changes nothing.
        for (const QUrl& url : drop->mimeData()->urls())
            if (url.isLocalFile() && AcceptsDroppedFile(url.toLocalFile()))
                files << url.toLocalFile();
        // A copy, never a move: the source keeps its files.
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        // Qt does not support exceptions leaving an event handler, so the error is shown here.
        // Files added before the failing one stay in the list.
        try {
            AddAttachmentItems(files);
        } catch (const AppError& e) {
            ShowAttachmentError(e, QStringLiteral("添付ファイルドラッグ追加エラー"));
        }
        return true;
    }
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}
