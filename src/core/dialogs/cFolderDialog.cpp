/*
 * Holds the start folder and the root for a folder browser and shows it. Paths from the caller go
 * through resolve and folder numbers through specialFolderPath, and a member changes only when
 * these return a value. FolderBrowse copies the settings into a new browser and takes the choice
 * back.
 */
#include "core/dialogs/cFolderDialog.h"

#include "core/os/cSpecialFolder.h"
#include "platform/dialogs/FolderBrowser.h"
#include "platform/os/AppEnv.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
constexpr int CSIDL_DESKTOP = 0, CSIDL_PERSONAL = 5, CSIDL_DESKTOPDIRECTORY = 16;
}

// Gives the absolute, cleaned path of an existing folder, and nullopt for a blank text, a file or
// a missing folder.
std::optional<QString> cFolderDialog::resolve(const QString& path) {
    if (path.trimmed().isEmpty())
        return std::nullopt;
    const QFileInfo info(AppEnv::nativePath(path));
    if (!info.isDir())
        return std::nullopt;
    return QDir::cleanPath(info.absoluteFilePath());
}

std::optional<QString> cFolderDialog::specialFolderPath(int folderId) {
    QString path;
    switch (folderId) {
    // The desktop returns at once, because its empty path is a valid answer and the check below
    // would turn it into "unknown".
    case CSIDL_DESKTOP: return QString();
    case CSIDL_PERSONAL: path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); break;
    case CSIDL_DESKTOPDIRECTORY: path = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation); break;
    default: path = cSpecialFolder::GetSpecialFolder(folderId); break;
    }
    if (path.isEmpty())
        return std::nullopt;
    return resolve(path);
}

void cFolderDialog::setFolderPath(const QString& path) {
    if (const auto p = resolve(path))
        m_folder = *p;
}

bool cFolderDialog::FolderIDSet(int folderId) {
    const auto p = specialFolderPath(folderId);
    if (!p)
        return false;
    m_folder = *p;
    return true;
}

void cFolderDialog::setRootFolderPath(const QString& path) {
    if (const auto p = resolve(path)) {
        m_root = *p;
        // -1 records that the root came from a path, so a later setRootFolderID(0) is not mistaken
        // for the current root and skipped.
        m_rootId = -1;
    }
}

void cFolderDialog::setRootFolderID(int folderId) {
    // The initial state, id 0 with an empty root, already means the desktop.
    if (folderId == m_rootId)
        return;
    if (const auto p = specialFolderPath(folderId)) {
        m_root = *p;
        m_rootId = folderId;
    }
}

bool cFolderDialog::FolderBrowse() {
    FolderBrowser browser(m_owner);
    browser.setRoot(m_root);
    browser.setTitle(m_title);
    browser.setCaption(m_caption);
    // Only bit 4 of the style is looked at here: 772 is 512 + 256 + 4 and shows the line.
    browser.setStatusLineVisible(m_style & BIF_STATUSTEXT);
    browser.selectFolder(m_folder);
    // An accepted browser without a path counts as no choice, and the folder and display name stay
    // as they were.
    const bool chosen = browser.exec() == QDialog::Accepted && !browser.selectedPath().isEmpty();
    if (!chosen)
        return false;
    m_displayName = browser.selectedDisplayName();
    m_folder = browser.selectedPath();
    return true;
}
