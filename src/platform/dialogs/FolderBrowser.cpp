/*
 * Builds a modal dialog in which a tree view over a folders-only file system model lets the user
 * pick one folder. The tree's current index is the sole record of the choice, and the path and
 * display name are read from it through the model on demand. A change of that index refreshes the
 * status text and decides whether OK can be pressed. Preselecting a folder is checked against the
 * stored root, so the root has to be set first.
 */
#include "platform/dialogs/FolderBrowser.h"
#include "platform/controls/EscapeKey.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
const QString kStandardCaption = QStringLiteral("フォルダの参照");
}

FolderBrowser::FolderBrowser(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("FolderBrowser"));
    setWindowTitle(kStandardCaption);
    setModal(true);
    resize(380, 420);

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("lblTitle"));
    m_title->setWordWrap(true);
    m_title->hide();
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_status->hide();

    m_model = new QFileSystemModel(this);
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_model->setRootPath(QString());
    m_tree = new QTreeView(this);
    m_tree->setObjectName(QStringLiteral("tvwFolders"));
    m_tree->setModel(m_model);
    m_tree->setHeaderHidden(true);
    // Column 0 holds the folder name and stays; the model's other columns are hidden.
    for (int c = 1; c < m_model->columnCount(); ++c)
        m_tree->hideColumn(c);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("pbOk"));
    m_ok->setDefault(true); // Enter in the folder tree is OK
    m_ok->setEnabled(false);
    m_cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    m_cancel->setObjectName(QStringLiteral("pbCancel"));
    EscapeKey::setCancel(m_cancel);  // Esc clicks it

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addWidget(m_tree, 1);
    layout->addWidget(m_status);
    layout->addLayout(buttons);

    // The selection model exists only once setModel has run, and another setModel call would
    // replace it and leave this connection behind.
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { selectionChanged(); });
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    setRoot(QString());
}

void FolderBrowser::setRoot(const QString& path) {
    // Made absolute and cleaned just as selectFolder does with its path, so that the two can be
    // compared as text.
    m_root = path.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // The root's folders stand at the top of the tree.
    m_tree->setRootIndex(m_root.isEmpty() ? QModelIndex() : m_model->index(m_root));
}

void FolderBrowser::setTitle(const QString& title) {
    m_title->setText(title);
    m_title->setVisible(!title.isEmpty());
}

void FolderBrowser::setCaption(const QString& caption) {
    setWindowTitle(caption.isEmpty() ? kStandardCaption : caption);
}

void FolderBrowser::setStatusLineVisible(bool visible) { m_status->setVisible(visible); }

bool FolderBrowser::selectFolder(const QString& path) {
    if (path.isEmpty())
        return false;
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (!QFileInfo(clean).isDir())
        return false;
    // The added slash keeps the match to whole path components: with root /data, /data/in passes,
    // while /database and /data itself are refused. The root "/" already ends in one.
    if (!m_root.isEmpty() && !clean.startsWith(m_root == QLatin1String("/") ? m_root : m_root + u'/'))
        return false;
    const QModelIndex index = m_model->index(clean);
    if (!index.isValid())
        return false;
    for (QModelIndex p = index.parent(); p.isValid(); p = p.parent())
        m_tree->expand(p);
    m_tree->setCurrentIndex(index);
    m_tree->scrollTo(index);
    // currentChanged is not emitted when the index was already current, so the status text and OK
    // are refreshed here in any case.
    selectionChanged();
    return true;
}

QString FolderBrowser::selectedPath() const {
    const QModelIndex index = m_tree->currentIndex();
    return index.isValid() ? m_model->filePath(index) : QString();
}

QString FolderBrowser::selectedDisplayName() const {
    const QModelIndex index = m_tree->currentIndex();
    return index.isValid() ? m_model->fileName(index) : QString();
}

void FolderBrowser::selectionChanged() {
    const QString path = selectedPath();
    m_status->setText(path);
    // No selection gives an empty path and "/" has length 1, so both disable OK; "C:/" has length
    // 3 and enables it.
    m_ok->setEnabled(path.size() > 2);
}
