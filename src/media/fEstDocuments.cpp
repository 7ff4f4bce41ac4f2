// The document window: life, layout, tree and grid.

#include "media/fEstDocuments.h"
#include "ui/WindowFrame.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMimeDatabase>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/accounts/IStoreContext.h"
#include "core/syslib/SysLib_windows.h"
#include "core/log/cLogger2.h"
#include "media/DocumentFiles.h"
#include "media/fEstDocumentsRequest.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "ui/ToolBar.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Entry of the shared window-state table that keeps this window's place.
constexpr int kWindowEntry = 63;

// The mark column shows ■ for a marked row and □ for an unmarked one.
const QString kMarked = QStringLiteral("■");
const QString kUnmarked = QStringLiteral("□");

// One grid column. The key is what col() looks up, the caption is the header text, and the width
// goes to setColWidth unchanged.
struct ColumnDef {
    const char16_t* key;
    const char16_t* caption;
    int width;
    bool hidden;
};
// The order here is the order on screen, starting at grid column 1. The path column is hidden but
// needed: GetMarkedFilePaths reads the full paths back from it.
const ColumnDef kColumns[] = {
    {u"選択", u"選択", 555, false},        {u"アイコン", u"アイコン", 900, false}, {u"ファイルパス", u"", 900, true},
    {u"ファイル名", u"ファイル名", 900, false}, {u"種類", u"種類", 900, false},     {u"サイズ", u"サイズ", 900, false},
    {u"更新日時", u"更新日時", 900, false},
};

} // namespace

// A MasterCallType of 2 makes the window read-only whatever the request's own flag says. ReadOnly
// has to be settled before buildUi, which shapes menus, columns and drops by it.
fEstDocuments::fEstDocuments(const fEstDocumentsRequest& request, QWidget* parent)
    : QDialog(parent), DocumentsNumber(request.DocumentsNumber), MasterCallType(request.MasterCallType),
      UseDocMode(request.UseDocMode), MailListMode(request.MailListMode),
      ReadOnly(request.ReadOnly || request.MasterCallType == 2) {
    setObjectName(QStringLiteral("fEstDocuments"));
    setWindowTitle(QStringLiteral("ファイル管理"));
    // registerWindow holds the window on the stack and sub_load reads m_mailed after exec, so
    // closing must not delete the object.
    setAttribute(Qt::WA_DeleteOnClose, false);
    buildUi();
}

// Builds the folder in its backslash form: number 12 in mode 0 gives AppFolder() followed by
// "FileManager\12\". A number below 1 or an unknown mode gives "", which the callers take as
// having no folder.
QString fEstDocuments::DocumentFolder() const {
    if (DocumentsNumber < 1)
        return QString();
    if (UseDocMode == 0)
        return AppFolder() + QStringLiteral("FileManager\\") + QString::number(DocumentsNumber) + u'\\';
    if (UseDocMode == 1)
        return AppFolder() + QStringLiteral("Agent\\") + QString::number(DocumentsNumber) + u'\\';
    if (UseDocMode == 2)
        return AppFolder() + QStringLiteral("CustFileManager\\") + QString::number(DocumentsNumber) + u'\\';
    return QString();
}

// The same folder in native form, with a closing slash. The tree makes the keys of its nodes by
// appending names to this text, so the slash is part of the contract.
QString fEstDocuments::RecordFolder() const {
    const QString folder = DocumentFolder();
    if (folder.isEmpty())
        return QString();
    QString path = AppEnv::nativePath(folder);
    if (!path.endsWith(u'/'))
        path += u'/';
    return path;
}

// mkpath also succeeds when the folder is already there, so this can be called on each opening.
bool fEstDocuments::EnsureDocumentFolder() const {
    const QString folder = RecordFolder();
    return !folder.isEmpty() && QDir().mkpath(folder);
}

void fEstDocuments::buildUi() {
    WindowFrame::setLeastOuterSize(this, 1000, 700);   // the window with its frame
    // Drops are taken on the file grid only (it lists the folder they go into); the
    // tree, the status bar and the rest of the window refuse them.
    setAcceptDrops(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The menu band: the ﾌｧｲﾙ menu with every command, 表示, the 選択 menu and the
    // commands 追加, 削除 and 閉じる standing on the band itself.
    m_toolBar = new ToolBar(QStringLiteral("ssBar"), this);
    ToolBar& t = *m_toolBar;
    const QString file = QStringLiteral("ID_File");
    t.addMenuHeading(file, QStringLiteral("ﾌｧｲﾙ(&F)"));
    t.addTool(file, QStringLiteral("ID_FileAdd"), QStringLiteral("追加(&A)"));
    t.addTool(file, QStringLiteral("ID_FileDelete"), QStringLiteral("削除(&D)"));
    t.addSeparator(file);
    // This popup is kept because it is shown twice, inside the file menu and, further down, on the
    // band itself.
    QMenu* select = t.addSubPopup(file, QStringLiteral("ID_Select"), QStringLiteral("選択(&S)"));
    t.addTool(QStringLiteral("ID_Select"), QStringLiteral("ID_Selected"), QStringLiteral("全選択/解除(&I)"));
    t.addSeparator(file);
    t.addTool(file, QStringLiteral("ID_Mail"), QStringLiteral("メール送信(&M)"));
    t.addSeparator(file);
    t.addTool(file, QStringLiteral("ID_Infomation"), QStringLiteral("情報表示(&I)"));
    t.addSeparator(file);
    t.addTool(file, QStringLiteral("ID_Close"), QStringLiteral("閉じる(&C)"));
    t.addMenuHeading(QStringLiteral("ID_View"), QStringLiteral("表示(&V)"));
    // The existing action is added to the second menu rather than a new one, so both places share
    // its state and its click.
    t.popup(QStringLiteral("ID_View"))->addAction(t.tool(QStringLiteral("ID_Infomation")));
    QMenuBar* band = t.menuBar();
    band->addMenu(select);
    for (const QString& id : {QStringLiteral("ID_FileAdd"), QStringLiteral("ID_FileDelete"), QStringLiteral("ID_Close")})
        band->addAction(t.tool(id));
    // Read-only: nothing can be added, deleted, ticked or sent.
    for (const QString& id : {QStringLiteral("ID_FileAdd"), QStringLiteral("ID_FileDelete"), QStringLiteral("ID_Select"),
                              QStringLiteral("ID_Selected"), QStringLiteral("ID_Mail")})
        t.setEnabled(id, !ReadOnly);
    connect(m_toolBar, &ToolBar::toolClick, this, &fEstDocuments::toolClick);
    layout->addWidget(band);

    auto* splitter = new QSplitter(this);
    splitter->setObjectName(QStringLiteral("SSSplitter1"));
    auto* left = new QWidget(splitter);
    left->setObjectName(QStringLiteral("pFolderList"));
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto* header = new QLabel(QStringLiteral("フォルダリスト"), left);
    header->setObjectName(QStringLiteral("SSPanel1"));
    header->setFrameShape(QFrame::Panel);
    leftLayout->addWidget(header);
    m_tree = new QTreeWidget(left);
    m_tree->setObjectName(QStringLiteral("ssManageTree"));
    m_tree->setHeaderHidden(true);
    leftLayout->addWidget(m_tree);
    m_grid = new FlexGrid(QStringLiteral("VSFlexGrid3"), splitter);
    m_grid->setObjectName(QStringLiteral("VSFlexGrid3"));
    // One column more than the table, for column 0, which is hidden below.
    m_grid->setCols(1 + int(std::size(kColumns)));
    m_grid->setRows(1);
    m_grid->setColHidden(0, true);
    for (int i = 0; i < int(std::size(kColumns)); ++i) {
        const int c = i + 1;
        m_grid->setColKey(c, QString::fromUtf16(kColumns[i].key));
        m_grid->setTextMatrix(0, c, QString::fromUtf16(kColumns[i].caption));
        m_grid->setColWidth(c, kColumns[i].width);
        m_grid->setColHidden(c, kColumns[i].hidden);
    }
    m_grid->setColAlignment(col(QStringLiteral("選択")), 4);
    // Without the mark column a read-only window offers no place to tick a row; FlipMarks and
    // SelectAll refuse as well.
    m_grid->setColHidden(col(QStringLiteral("選択")), ReadOnly);
    m_grid->setRowHeightMin(300);
    m_grid->setSelectionMode(FlexGrid::SelByRow);
    m_grid->setAcceptDrops(!ReadOnly);
    m_grid->viewport()->setAcceptDrops(!ReadOnly);
    // Drag and drop events of a scroll area arrive at its viewport, so the filter sits there and
    // not on the grid.
    m_grid->viewport()->installEventFilter(this);
    splitter->addWidget(left);
    splitter->addWidget(m_grid);
    splitter->setStretchFactor(1, 3);
    layout->addWidget(splitter, 1);
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("stBar"));
    m_folderInfo = new QLabel(status);
    m_folderInfo->setObjectName(QStringLiteral("FolderInfo"));
    status->addWidget(m_folderInfo, 1);
    layout->addWidget(status);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    // Single shot: starting the timer again while it runs begins the 100 ms anew, so several
    // starts in quick succession end in one new listing.
    m_timer->setSingleShot(true);
    m_timer->setInterval(100);
    // The selected folder is asked for when the timer fires, not when it was started, so a
    // selection changed in between is respected.
    connect(m_timer, &QTimer::timeout, this, [this] {
        RefreshFileList(SelectedFolder());
        Logger().InfoOut(QStringLiteral("書類再表示"));
    });

    connect(m_tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* node) {
        if (node->childCount() == 0 || node->data(0, Qt::UserRole + 1).toBool()) {
            // The loaded flag at UserRole + 2 makes the folder be read on its first expansion
            // only.
            if (!node->data(0, Qt::UserRole + 2).toBool()) {
                setCursor(Qt::WaitCursor);
                ManageLoadSubFolders(node);
                RefreshFileList(node->data(0, Qt::UserRole).toString());
                unsetCursor();
            }
        }
    });
    // Selecting a node is what lists its folder. Either pointer can be null: there is no previous
    // node at the first selection and no current one when the tree is emptied.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current, QTreeWidgetItem* previous) {
        // The selected folder shows open, the others closed.
        if (previous != nullptr)
            previous->setIcon(0, folderIcon(false));
        if (current != nullptr) {
            current->setIcon(0, folderIcon(true));
            RefreshFileList(current->data(0, Qt::UserRole).toString());
        }
    });
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tree, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& pos) { treeMenu(pos); });
    buildGridMenu();

    connect(m_grid, &FlexGrid::DblClick, this, [this] {
        const int row = m_grid->MouseRow();
        // Row 0 is the header. The mark column is left out because clicks there flip marks and
        // should not open the file as well.
        if (row > 0 && m_grid->MouseCol() != col(QStringLiteral("選択")))
            OpenRow(row);
    });
    // A press (not of the right button) notes its row, 0 over the header; the release over
    // the 選択 column flips the rows from there to the released row.
    connect(m_grid, &FlexGrid::BeforeMouseDown, this, [this](int button, int, int, int, bool&) {
        if (button != 2)
            m_markFrom = std::max(0, m_grid->MouseRow());
    });
    connect(m_grid, &FlexGrid::MouseUp, this, [this](int button, int, int, int) {
        if (button == 2) {
            if (!ReadOnly && m_grid->MouseCol() >= 1)
                gridMenu(QCursor::pos());
            return;
        }
        const int from = m_markFrom;
        // The start row is used up by each release, so a release without a press of its own finds
        // -1 and flips nothing.
        m_markFrom = -1;
        // The release must be over the mark column and below the header, while the press may have
        // been in any column. Pressing at row 2 and releasing at row 5 flips rows 2 to 5.
        if (ReadOnly || from < 0 || m_grid->MouseRow() < 1 || m_grid->MouseCol() != col(QStringLiteral("選択")))
            return;
        FlipMarks(from, m_grid->MouseRow());
    });
}

// Columns are addressed by key throughout, so kColumns can be reordered without touching the code
// that reads or fills cells.
int fEstDocuments::col(const QString& key) const {
    return m_grid->ColIndex(key);
}

// The folder is made first because the tree is read from it. The remembered setting is read only
// in a window that may also write it back in saveSettings.
void fEstDocuments::Prepare() {
    EnsureDocumentFolder();
    if (!ReadOnly)
        m_remembered = IniFile::readString(settingsPath(), u"FileManageFolder", settingsKey());
    BuildFolderTree();
}

bool fEstDocuments::sub_load() {
    // Checked before Prepare, since without a record folder the tree would have no root to start
    // from.
    if (RecordFolder().isEmpty()) {
        Logger().WarnOut(QStringLiteral("fEstDocuments.sub_load: no document folder for this record"));
        return false;
    }
    Prepare();
    // The window reopens where it was left; a stored minimised state opens normal.
    SysLib::RestoreWindowPlacement(this, kWindowEntry, SysLib::PlacementRule::B, SysLib::PlacementKeep::All);
    // Blocks until the window is closed; m_mailed holds its final value only after that.
    exec();
    // Covers the ways out of exec that pass no close event. After a normal close, m_saved turns
    // this call into a no-op.
    saveSettings();
    return m_mailed;
}

// SelectNumber() is part of the file name, so each such number has a settings file of its own.
QString fEstDocuments::settingsPath() const {
    return AppEnv::nativePath(AppFolder() + QStringLiteral("system\\SysDat") + StoreContext().SelectNumber() +
                              QStringLiteral(".ini"));
}

// The three document modes keep their settings under separate keys; any mode other than 1 and 2
// shares the key of mode 0.
QString fEstDocuments::settingsKey() const {
    if (UseDocMode == 1)
        return QStringLiteral("AgentFileManager");
    if (UseDocMode == 2)
        return QStringLiteral("CustFileManager");
    return QStringLiteral("FileManager");
}

void fEstDocuments::saveSettings() {
    if (m_saved)
        return;
    // Set before the writing, so the window's place and setting are stored once although both
    // closeEvent and sub_load call this.
    m_saved = true;
    SysLib::SaveWindowPos(this, kWindowEntry);
    if (!ReadOnly)
        IniFile::writeString(settingsPath(), u"FileManageFolder", settingsKey(), m_remembered);
}

// The place is stored before the base class handles the close, while the window is still on
// screen.
void fEstDocuments::closeEvent(QCloseEvent* event) {
    saveSettings();
    QDialog::closeEvent(event);
}

// ---- tree

QIcon fEstDocuments::folderIcon(bool open) const {
    return style()->standardIcon(open ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon);
}

void fEstDocuments::BuildFolderTree() {
    m_tree->clear();
    const QString root = RecordFolder();
    auto* node = new QTreeWidgetItem(m_tree, {QString::number(DocumentsNumber)});
    // Each node carries its folder path, with a closing slash, at UserRole; the handlers in
    // buildUi and SelectedFolder read it from there.
    node->setData(0, Qt::UserRole, root);
    node->setIcon(0, folderIcon(false));
    // Loaded before the node is expanded, so the expansion handler finds the loaded flag set and
    // does not read the folder again.
    ManageLoadSubFolders(node);
    node->setExpanded(true);
    m_tree->setCurrentItem(node);
    RefreshFileList(root);
}

// Creates one level of child nodes. Deeper levels wait until their parent is expanded, which keeps
// opening a large tree cheap.
void fEstDocuments::ManageLoadSubFolders(QTreeWidgetItem* node) {
    if (node == nullptr || node->data(0, Qt::UserRole + 2).toBool())
        return;
    // Set even when no sub-folder is found, so an empty folder is not read again at each
    // expansion.
    node->setData(0, Qt::UserRole + 2, true);
    const QString key = node->data(0, Qt::UserRole).toString();
    // Linked folders stay out of the tree, so it cannot lead out of the record folder through a
    // link or run in circles.
    const QStringList names = QDir(key).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    const QIcon folder = folderIcon(false);
    for (const QString& name : names) {
        if (name.isEmpty())
            continue;
        auto* child = new QTreeWidgetItem(node, {name});
        const QString childKey = key + name + u'/';
        child->setData(0, Qt::UserRole, childKey);
        child->setIcon(0, folder);
        // Looks one level further only to learn whether an arrow is needed. The indicator must be
        // forced, because the child has no items of its own yet and would otherwise show none and
        // never be expanded.
        const bool hasChildren =
            !QDir(childKey).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks).isEmpty();
        child->setChildIndicatorPolicy(hasChildren ? QTreeWidgetItem::ShowIndicator
                                                   : QTreeWidgetItem::DontShowIndicatorWhenChildless);
    }
}

// With no node selected, the record folder stands in, so callers get a folder to work on.
QString fEstDocuments::SelectedFolder() const {
    const QTreeWidgetItem* node = m_tree->currentItem();
    return node != nullptr ? node->data(0, Qt::UserRole).toString() : RecordFolder();
}

// ---- grid

QPixmap fEstDocuments::iconFor(const QString& path, const QString& fileName) {
    // Files with the same key share one picture: the first ".pdf" met decides the icon for the
    // later ones, while each ".exe" name gets its own.
    const QString key = DocumentFiles::IconKey(fileName);
    auto found = m_iconCache.constFind(key);
    if (found != m_iconCache.constEnd())
        return *found;
    // Static, so the provider is built once, at the first icon needed, and shared by later
    // windows.
    static const QFileIconProvider provider;
    QIcon icon = provider.icon(QFileInfo(path));
    if (icon.isNull())
        icon = provider.icon(QFileIconProvider::File);
    // Drawn once into a small picture, so the cache keeps pixels rather than theme look-ups.
    const QPixmap drawn = icon.pixmap(16, 16);
    ++m_iconsDrawn;
    m_iconCache.insert(key, drawn);
    return drawn;
}

QString fEstDocuments::typeName(const QString& fileName) {
    // Type names follow the extension only, so they are kept per icon key as well.
    const QString key = DocumentFiles::IconKey(fileName);
    auto found = m_typeCache.constFind(key);
    if (found != m_typeCache.constEnd())
        return *found;
    static const QMimeDatabase mimes;
    // MatchExtension decides by the name alone; the file is not opened, which keeps long listings
    // fast.
    const QString name = mimes.mimeTypeForFile(fileName, QMimeDatabase::MatchExtension).comment();
    m_typeCache.insert(key, name);
    return name;
}

// Rows and icons are prepared aside first and then put into the grid with redraw off, so the user
// sees one change instead of many. The listing starts with each row unmarked, since the marks live
// only in the grid's cells.
void fEstDocuments::RefreshFileList(const QString& folder) {
    m_listed = folder;
    // Ordinary files only: hidden ones and sub-folders are not listed. The record
    // folder's summary counts every entry, so the folder is read once for both.
    const QList<DocumentFiles::Entry> entries = DocumentFiles::ReadFolder(folder);
    // cleanPath drops a closing slash, so it is put back. With one spelling of the folder, a file
    // has the same path, and thus the same key in m_listedFiles, at each listing.
    QString base = QDir::cleanPath(folder);
    if (!base.endsWith(u'/'))
        base += u'/';
    // Every file's size and time are read again each time; only the texts and the icon
    // of a file whose size and time are unchanged are taken from the last listing.
    QHash<QString, ListedFile> listed;
    listed.reserve(entries.size());
    std::vector<QStringList> rows;
    rows.reserve(entries.size());
    std::vector<QPixmap> icons;
    icons.reserve(entries.size());
    const int cMark = col(QStringLiteral("選択"));
    const int cIcon = col(QStringLiteral("アイコン"));
    const int cPath = col(QStringLiteral("ファイルパス"));
    const int cName = col(QStringLiteral("ファイル名"));
    const int cType = col(QStringLiteral("種類"));
    const int cSize = col(QStringLiteral("サイズ"));
    const int cTime = col(QStringLiteral("更新日時"));
    for (const DocumentFiles::Entry& entry : entries) {
        if (!entry.isFile || entry.name.startsWith(u'.'))
            continue;
        const QString path = base + entry.name;
        ListedFile file;
        const auto known = m_listedFiles.constFind(path);
        // Both values must match. A file whose size stays 2000 but whose time has moved is built
        // anew, and so is one seen for the first time.
        if (known != m_listedFiles.cend() && known->size == entry.size && known->modifiedMs == entry.modifiedMs) {
            file = *known;
        } else {
            file.size = entry.size;
            file.modifiedMs = entry.modifiedMs;
            file.sizeText = DocumentFiles::SizeText(entry.size);
            file.timeText =
                QDateTime::fromMSecsSinceEpoch(entry.modifiedMs).toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
            file.typeName = typeName(entry.name);
            file.icon = iconFor(path, entry.name);
        }
        // One cell per grid column, so the column numbers serve directly as indexes; cells not set
        // here stay empty, such as that of the icon.
        QStringList cells(m_grid->Cols());
        cells[cMark] = kUnmarked;
        cells[cPath] = path;
        cells[cName] = entry.name;
        cells[cType] = file.typeName;
        cells[cSize] = file.sizeText;
        cells[cTime] = file.timeText;
        rows.push_back(std::move(cells));
        // Pushed together with the row so that both lists keep the same order; the picture loop
        // below pairs them by index.
        icons.push_back(file.icon);
        listed.insert(path, std::move(file));
    }
    // The new map replaces the old one as a whole, so files that have vanished drop out and only
    // the folder listed last is remembered.
    m_listedFiles = std::move(listed);
    m_grid->setRedraw(0);
    // Row 0 is the header, so going back to one row takes away the file rows before the new ones
    // are laid on.
    m_grid->setRows(1);
    m_grid->setRows(1 + int(rows.size()));
    m_grid->setRowTexts(1, rows);
    for (int i = 0; i < int(icons.size()); ++i)
        m_grid->setCellPicture(1 + i, cIcon, icons[std::size_t(i)], 4);
    // The hidden columns (the path, the marks of a read-only opening) are never shown
    // in this window, so only the shown ones are fitted to their texts; an empty
    // listing keeps the widths it had.
    for (int c = 1; !rows.empty() && c < m_grid->Cols(); ++c)
        if (!m_grid->ColHidden(c))
            m_grid->AutoSize(c, c);
    m_grid->setRedraw(1);
    if (!rows.empty()) {
        const QString root = RecordFolder();
        // Compared as absolute paths, because the two texts may differ in their closing slash.
        // Only for the record folder itself can the entries just read serve as the first level of
        // the summary.
        if (QDir(folder).absolutePath() == QDir(root).absolutePath())
            m_folderInfo->setText(DocumentFiles::SummaryText(DocumentFiles::Summarize(root, entries)));
        else
            WriteFolderInfo();
    }
}

// The cell text is the only place where a mark is kept, so it must be compared with the very
// constant that FlipMarks and SelectAll write.
bool fEstDocuments::IsMarked(int row) const {
    return m_grid->TextMatrix(row, col(QStringLiteral("選択"))) == kMarked;
}

// The status text describes the whole record folder, whichever sub-folder is selected in the tree.
void fEstDocuments::WriteFolderInfo() {
    m_folderInfo->setText(DocumentFiles::SummaryText(DocumentFiles::Summarize(RecordFolder())));
}

QString fEstDocuments::FolderInfoText() const {
    return m_folderInfo->text();
}

QStringList fEstDocuments::GetMarkedFilePaths() const {
    QStringList paths;
    const int cPath = col(QStringLiteral("ファイルパス"));
    // Starts below the header; the paths come out in the order of the rows on screen.
    for (int row = 1; row < m_grid->Rows(); ++row)
        if (IsMarked(row))
            paths << m_grid->TextMatrix(row, cPath);
    return paths;
}

void fEstDocuments::FlipMarks(int fromRow, int toRow) {
    if (ReadOnly)
        return;
    // The two ends may come in either order and are clamped to the file rows. With three files,
    // Rows() is 4, so 0 and 9 become 1 and 3. With the header alone, last is 0 and the loop does
    // not run.
    const int first = std::max(1, std::min(fromRow, toRow));
    const int last = std::min(m_grid->Rows() - 1, std::max(fromRow, toRow));
    const int cMark = col(QStringLiteral("選択"));
    for (int row = first; row <= last; ++row)
        m_grid->setTextMatrix(row, cMark, m_grid->TextMatrix(row, cMark) == kMarked ? kUnmarked : kMarked);
}

void fEstDocuments::SelectAll() {
    if (ReadOnly)
        return;
    // Select all and none in turn.
    m_allMarked = !m_allMarked;
    const int cMark = col(QStringLiteral("選択"));
    // Redraw is off during the loop so that the grid is painted once and not for each row.
    m_grid->setRedraw(0);
    for (int row = 1; row < m_grid->Rows(); ++row)
        m_grid->setTextMatrix(row, cMark, m_allMarked ? kMarked : kUnmarked);
    m_grid->setRedraw(1);
}

// The ids are those given to the tools in buildUi; a changed id has to be changed in both places,
// as an unknown one is passed over without a word.
void fEstDocuments::toolClick(const QString& id) {
    if (id == QStringLiteral("ID_FileAdd"))
        FileAdd();
    else if (id == QStringLiteral("ID_FileDelete")) {
        // The menu command stays available with nothing marked, so it explains itself here. The
        // grid menu hides its delete entry in that case and calls DeleteMarkedFiles directly.
        if (GetMarkedFilePaths().isEmpty())
            MsgBox::show(QStringLiteral("削除する書類が指定されていません！"), MsgBox::vbCritical, QStringLiteral("書類削除"),
                         this);
        else
            DeleteMarkedFiles();
    }
    else if (id == QStringLiteral("ID_Selected"))
        SelectAll();
    else if (id == QStringLiteral("ID_Mail"))
        SendMarkedFiles();
    else if (id == QStringLiteral("ID_Infomation"))
        ShowInformation(m_grid->Row());
    else if (id == QStringLiteral("ID_Close"))
        close();
}

// The object names are more than labels: gridMenu decides by them which entries to show, so an
// entry renamed here would no longer be hidden or shown.
void fEstDocuments::buildGridMenu() {
    m_gridMenu = new QMenu(this);
    m_gridMenu->setObjectName(QStringLiteral("popDesignatedFile"));
    // The type of run is left open so that both member functions and lambdas can be passed;
    // addAction calls either on this window.
    auto item = [this](QMenu* menu, const char* name, const QString& caption, auto run) {
        QAction* a = menu->addAction(caption, this, run);
        a->setObjectName(QString::fromLatin1(name));
    };
    auto separator = [this](const char* name) { m_gridMenu->addSeparator()->setObjectName(QString::fromLatin1(name)); };
    item(m_gridMenu, "mnu_FileAdd", QStringLiteral("追加"), &fEstDocuments::FileAdd);
    item(m_gridMenu, "mnu_FileDelete", QStringLiteral("削除"), &fEstDocuments::DeleteMarkedFiles);
    separator("mnu_Sep1");
    QMenu* select = m_gridMenu->addMenu(QStringLiteral("選択"));
    select->menuAction()->setObjectName(QStringLiteral("mnu_Select"));
    item(select, "mnu_SelectAll", QStringLiteral("全選択/解除"), &fEstDocuments::SelectAll);
    separator("mnu_Sep2");
    // The row is read when the entry is chosen, not when the menu is built.
    item(m_gridMenu, "mnu_Infomation", QStringLiteral("情報表示"), [this] { ShowInformation(m_grid->Row()); });
    separator("mnu_Sep3");
    item(m_gridMenu, "mnu_Send", QStringLiteral("送る"), &fEstDocuments::SendMarkedFiles);
}

void fEstDocuments::gridMenu(const QPoint& globalPos) {
    const bool rows = m_grid->Rows() > 1;
    // Marks are looked for only when there are file rows, so marked implies rows.
    const bool marked = rows && !GetMarkedFilePaths().isEmpty();
    // An empty grid leaves only the add entry. With unmarked rows, selection and information join
    // it; with marked rows, everything shows. The separators follow their neighbours so that none
    // is left standing alone.
    for (QAction* a : m_gridMenu->actions()) {
        const QString name = a->objectName();
        if (name == u"mnu_FileDelete" || name == u"mnu_Sep1" || name == u"mnu_Send")
            a->setVisible(marked);
        else if (name == u"mnu_Select" || name == u"mnu_Sep2" || name == u"mnu_Infomation")
            a->setVisible(rows);
        else if (name == u"mnu_Sep3")
            a->setVisible(rows && marked);
    }
    // popup returns at once, unlike exec; the menu is a member and so outlives this call.
    m_gridMenu->popup(globalPos);
}

bool fEstDocuments::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_grid->viewport()) {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            // The enter and move events derive from QDropEvent, so one cast serves both.
            auto* drag = static_cast<QDropEvent*>(event);
            if (!ReadOnly && drag->mimeData()->hasUrls()) {
                // The files are copied: a proposed move would let the source delete them.
                drag->setDropAction(Qt::CopyAction);
                drag->accept();
                // Returning true ends the handling here, so the grid's own drag code does not get
                // to answer the event differently.
                return true;
            }
        } else if (event->type() == QEvent::Drop) {
            // The window itself takes no drops, so the event caught at the grid's viewport is
            // passed on by hand.
            dropEvent(static_cast<QDropEvent*>(event));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void fEstDocuments::dropEvent(QDropEvent* event) {
    if (ReadOnly || !event->mimeData()->hasUrls())
        return;
    QStringList paths;
    // Only URLs of local files are taken; a web address dragged from a browser is left out, and
    // paths can then be empty.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    event->setDropAction(Qt::CopyAction);
    event->accept();
    DropFiles(paths);
}

// Connects the request type with this window, so that callers open it by sending an
// fEstDocumentsRequest and need not know the class.
void fEstDocuments::registerWindow() {
    WindowRegistry::registerFactory<fEstDocumentsRequest>(
        [](const FeatureRequest& from, const fEstDocumentsRequest& request) -> QWidget* {
            // The window lives on the stack for the length of the call, as sub_load returns only
            // after it is closed. Hence no widget is handed back.
            fEstDocuments documents(request, from.menu);
            const bool mailed = documents.sub_load();
            // Mailed is optional: a caller that does not care for the result leaves the pointer
            // null.
            if (request.Mailed != nullptr)
                *request.Mailed = mailed;
            return nullptr;
        });
}
