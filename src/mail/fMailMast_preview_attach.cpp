// The attachments grid of the mail window's preview pane: the shown mail's attachment
// files with their type icon, name and size, opened on the desktop or saved under a
// chosen name as the levels of DL禁止マスタ allow.

#include "mail/fMailMast.h"
#include "mail/mMail_history.h"

#include <QAction>
#include <QCursor>
#include <QFile>
#include <QMenu>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLabel>
#include <QMimeDatabase>
#include <QSplitter>
#include <QTextEdit>

#include "core/os/cShellExecute.h"
#include "core/shellkt/mShellKt_db.h"
#include "mail/mMail_list.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/os/SafeFile.h"
#include "platform/os/Launcher.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Builds the attachments grid on a click and serves its open, save and menu actions from the cells
// written then. AttachmentClick works out a block level for each listed file and stores it as
// text, with the name and path, in hidden columns. The other methods find the grid by its object
// name and read those cells back by row, so a row means something only while the grid keeps its
// content. Row 0 is the header and is refused by the open, save-as and menu methods.
// SaveAttachmentTo leaves the row check to its caller.
const char* const kColumns[] = {"アイコン", "添付ファイル", "ファイル名", "拡張子", "禁止レベル", "ファイルパス"};

// Accepts either separator, since a stored path may use backslashes. lastIndexOf gives -1 for a
// separator that is absent, so a bare name is cut at 0 and comes back whole; for "C:\a\b.txt" the
// cut is 4 and the result "b.txt".
QString nameOf(const QString& path) {
    const int cut = qMax(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(cut + 1);
}

// Keeps the dot: "a.tar.gz" gives ".gz". A name without a dot is returned whole, so "README" is
// looked up in the level table and the icon cache as "README".
QString extensionOf(const QString& name) {
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.mid(dot);
}

} // namespace

// Returns 99 for an extension the table does not list, and 0 for one listed with a Null level.
// AttachOpen refuses everything up to 2, so a Null level blocks opening while an unlisted
// extension does not.
qint16 fMailMast::GetDLLevel(ldb::Database& db, const QString& extension) {
    QString ext = extension;
    ext.remove(QLatin1Char('.'));
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT レベル FROM DL禁止マスタ WHERE 拡張子 = ?"),
                                         ldb::RecordsetKind::Snapshot, 0, {ext});
    // The engine compares texts without regard to case, as the table's users expect.
    qint16 level = 99;
    if (!rs.eof())
        level = rs.field(u"レベル").isNull() ? 0 : qint16(rs.field(u"レベル").toLong());
    rs.close();
    return level;
}

// Tells whether any of three type lookups (content alone, name alone, both combined) yields one of
// the listed kinds. inherits also accepts subtypes, so a type derived from a listed one counts
// too. A shell script renamed to "photo.jpg" can still be caught by its content.
bool fMailMast::IsProgramFile(const QString& path) {
    static const char* const kinds[] = {"application/x-executable",   "application/x-sharedlib",
                                        "application/x-shellscript",  "application/x-desktop",
                                        "application/x-ms-dos-executable", "application/x-msi",
                                        "application/java-archive",   "application/vnd.appimage"};
    const QMimeDatabase mimes;
    // Both the content and the name count: either may make the desktop run it.
    for (const QMimeType& type : {mimes.mimeTypeForFile(path, QMimeDatabase::MatchContent),
                                  mimes.mimeTypeForFile(path, QMimeDatabase::MatchExtension),
                                  mimes.mimeTypeForFile(path)})
        for (const char* kind : kinds)
            if (type.inherits(QString::fromLatin1(kind)))
                return true;
    return false;
}

// Works as a toggle: a click on the visible grid just hides it, and the next one rebuilds it from
// m_attachFiles, with levels read afresh from the database.
void fMailMast::AttachmentClick() {
    auto* grid = findChild<FlexGrid*>(QStringLiteral("VsAttach"));
    if (!grid)
        return;
    if (grid->isVisible()) {
        grid->setVisible(false);
        return;
    }
    grid->setCols(int(std::size(kColumns)));
    grid->setRows(1);
    for (int c = 0; c < int(std::size(kColumns)); ++c) {
        grid->setColKey(c, QString::fromUtf8(kColumns[c]));
        grid->setTextMatrix(0, c, c == 0 ? QString() : QString::fromUtf8(kColumns[c]));
        // The hidden columns carry the data that AttachOpen, AttachSaveAs and PrepareAttachMenu
        // read back by column name, so the names in kColumns must match the ones used there.
        grid->setColHidden(c, c >= 2);
    }
    grid->setColWidth(0, 375);  // the icon column
    ldb::Database db;
    mShellKt::OpenMainDatabase(db, true);
    const QFileIconProvider icons;
    for (const QString& path : std::as_const(m_attachFiles)) {
        const QFileInfo info(AppEnv::nativePath(path));
        // A file that is gone gets no row, so a grid row number cannot serve as an index into
        // m_attachFiles; the path in the row's last column identifies the file.
        if (path.isEmpty() || !info.isFile())
            continue;
        const QString name = nameOf(path);
        const QString ext = extensionOf(name);
        // One icon is kept per extension, taken from the first file that has it. The key is
        // case-sensitive, so ".PDF" and ".pdf" have separate entries.
        if (!m_attachIcons.contains(ext))
            m_attachIcons.insert(ext, icons.icon(info));
        const int row = grid->Rows();
        grid->setRows(row + 1);
        grid->setRowHeight(row, 300);
        grid->setCellPicture(row, 0, m_attachIcons.value(ext).pixmap(16, 16), 4);
        grid->setTextMatrix(row, 1, name + QStringLiteral(" (") + mMail::FormatMailSize(qint32(info.size())) +
                                        QLatin1Char(')'));
        grid->setTextMatrix(row, 2, name);
        grid->setTextMatrix(row, 3, ext);
        grid->setTextMatrix(row, 4, QString::number(GetDLLevel(db, ext)));
        grid->setTextMatrix(row, 5, path);
    }
    db.close();
    grid->AutoSize(1, grid->Cols() - 1);
    const int twips = TwipsPerPixel > 0 ? TwipsPerPixel : 15;
    // Sizes are summed in twips and turned into pixels at the end: 375 + 3000 + 150 at 15 twips
    // per pixel gives 235.
    const int width = (grid->ColWidth(0) + grid->ColWidth(1) + 150) / twips;
    // All rows with the header, and 100 twips more; the grid stops growing at the
    // pane's height less the two header lines.
    int rowsTwips = 100;
    for (int r = 0; r < grid->Rows(); ++r)
        rowsTwips += grid->RowHeight(r);
    // Rounds up so that the last row is not cut: 1000 twips at 15 per pixel gives 67, not 66.
    const int h = (rowsTwips + twips - 1) / twips;
    // Starts above h so that, without a pane, the comparison below picks the full height h.
    int m = h + 1;
    auto* pane = findChild<QWidget*>(QStringLiteral("frmPreview"));
    if (pane) {
        const int line = findChild<QLabel*>(QStringLiteral("pnlHeader(0)"))
                             ? findChild<QLabel*>(QStringLiteral("pnlHeader(0)"))->sizeHint().height()
                             : 0;
        m = pane->height() - 2 * line;
    }
    grid->setFixedSize(width, qMax(0, m > h ? h : m));
    // Right edge on the pane's right edge, top on the body's top, in front of the body.
    if (pane) {
        const auto* body = findChild<QTextEdit*>(QStringLiteral("txtBody"));
        grid->move(pane->width() - width, body ? body->y() : 0);
    }
    grid->raise();
    grid->setVisible(true);
}

// Refuses in a fixed order: first by level or program type, with a message, then silently when the
// file no longer exists. The level dates from the filling of the grid, while the program type is
// tested anew on each call.
void fMailMast::AttachOpen(int row) {
    auto* grid = findChild<FlexGrid*>(QStringLiteral("VsAttach"));
    if (!grid || row <= 0 || row >= grid->Rows())
        return;
    const QString path = mMail::GridCell(*grid, row, "ファイルパス");
    const QString native = AppEnv::nativePath(path);
    if (VbConvert::Val(mMail::GridCell(*grid, row, "禁止レベル")) <= 2 || (QFileInfo(native).isFile() && IsProgramFile(native))) {
        MsgBox::show(QStringLiteral("選択したファイルは危険ファイルなので開くことはできません。"), MsgBox::vbCritical,
                     QStringLiteral("危険ファイルOpen禁止"), this);
        return;
    }
    if (!QFileInfo(native).isFile())
        return;
    // The open verb, then the type's default verb; the box gives the shell's reason.
    cShellExecute shell;
    // The second verb is tried when the first returns a nonzero result, and the box appears when
    // both do.
    if (shell.Execute(0, 2, native) != 0 && shell.Execute(0, 5, native) != 0)
        MsgBox::show(QStringLiteral("添付ファイルを開けませんでした。\r\n") + shell.ErrorMessage(), MsgBox::vbCritical,
                     QStringLiteral("起動失敗"), this);
}

// The row must already be checked. Returns false without a grid or target; a failing copy leaves
// as an exception, which AttachSaveAs turns into a message.
bool fMailMast::SaveAttachmentTo(int row, const QString& target) {
    auto* grid = findChild<FlexGrid*>(QStringLiteral("VsAttach"));
    if (!grid || target.isEmpty())
        return false;
    // Remembered before the copy, so the next save dialog starts in this folder even if the copy
    // fails.
    m_attachSaveFolder = QFileInfo(target).absolutePath();
    const QString source = AppEnv::nativePath(mMail::GridCell(*grid, row, "ファイルパス"));
    // The attachment's own file chosen as the target: it is there already.
    const QString sourceFile = QFileInfo(source).canonicalFilePath();
    // canonicalFilePath is empty for a file that does not exist. Without the first test, a missing
    // source and a new target would compare equal and the save would be reported as done.
    if (!sourceFile.isEmpty() && sourceFile == QFileInfo(target).canonicalFilePath())
        return true;
    // Copied whole beside the target and renamed over it: a failed copy keeps the old file.
    SafeFile::copy(source, target, QStringLiteral("fMailMast.mnu_AttachSave_Click"));
    return true;
}

void fMailMast::AttachSaveAs(int row) {
    auto* grid = findChild<FlexGrid*>(QStringLiteral("VsAttach"));
    if (!grid || row <= 0 || row >= grid->Rows())
        return;
    // Level 1 may be neither opened nor saved, whatever the menu showed.
    if (mMail::GridCell(*grid, row, "禁止レベル") == u"1")
        return;
    const QString folder = m_attachSaveFolder.isEmpty() ? AppFolder() : m_attachSaveFolder;
    const QString target = FileChooser::saveFile({.folder = AppEnv::nativePath(folder),
                                                  .fileName = mMail::GridCell(*grid, row, "ファイル名"),
                                                  .filter = QStringLiteral("全てのファイル (*.*)"),
                                                  .replaceWithoutAsking = true},
                                                 this);
    if (target.isEmpty())
        return;
    try {
        SaveAttachmentTo(row, target);
    } catch (const AppError& e) {
        MsgBox::show(QStringLiteral("ErrNumber：") + QString::number(e.number()) + QStringLiteral("\r\nErrDescription：") +
                         e.description(),
                     MsgBox::vbCritical, QStringLiteral("添付ファイル保存エラー"), this);
    }
}

// Returns false for the header or a row out of range, so the caller can tell that no attachment
// was hit. Level 1 disables both actions, level 2 disables opening but leaves saving. AttachOpen
// still applies its own checks, which include the program type that the menu does not look at.
bool fMailMast::PrepareAttachMenu(int row) {
    auto* grid = findChild<FlexGrid*>(QStringLiteral("VsAttach"));
    if (!grid || row <= 0 || row >= grid->Rows())
        return false;
    const QString level = mMail::GridCell(*grid, row, "禁止レベル");
    if (QAction* open = findChild<QAction*>(QStringLiteral("mnu_AttachOpen")))
        open->setEnabled(level != u"1" && level != u"2");
    if (QAction* save = findChild<QAction*>(QStringLiteral("mnu_AttachSave")))
        save->setEnabled(level != u"1");
    return true;
}
