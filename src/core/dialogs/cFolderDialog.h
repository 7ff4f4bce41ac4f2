#pragma once
// The folder browser with a start folder, a root, an instruction text, a caption
// and a live path in its status line (style flag 4). Folders are held as native
// paths; the desktop (special folder 0) is the top of the tree, which has no path
// of its own. Created by its caller for one use:
//
//   cFolderDialog dlg;
//   dlg.setFolderPath(current);
//   dlg.setDialogOwnerHWnd(this);
//   dlg.setDialogTitle(...); dlg.setDialogCaption(...);
//   dlg.setDialogStyle(mFolderDialog::GetWindowsVersion() >= 5 ? 772 : 4);
//   if (dlg.FolderBrowse()) current = dlg.FolderPath();

#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

class cFolderDialog {
public:
    static constexpr int BIF_STATUSTEXT = 4;

    // The folder's file-system path; empty for the desktop.
    QString FolderPath() const { return m_folder; }
    // Takes the folder when the path names an existing folder; otherwise nothing changes.
    void setFolderPath(const QString& path);
    // The folder becomes a special folder; false (nothing changed) for a number
    // this platform does not know.
    bool FolderIDSet(int folderId);

    QString RootFolderPath() const { return m_root; }
    // Like setFolderPath, for the root; a successful set makes RootFolderID -1.
    void setRootFolderPath(const QString& path);
    int RootFolderID() const { return m_rootId; }
    void setRootFolderID(int folderId);

    QString FolderDisplayName() const { return m_displayName; }

    QWidget* DialogOwnerHWnd() const { return m_owner; }
    void setDialogOwnerHWnd(QWidget* owner) { m_owner = owner; }
    QString DialogTitle() const { return m_title; }
    void setDialogTitle(const QString& title) { m_title = title; }
    QString DialogCaption() const { return m_caption; }
    void setDialogCaption(const QString& caption) { m_caption = caption; }
    qint32 DialogStyle() const { return m_style; }
    void setDialogStyle(qint32 style) { m_style = style; }

    // Shows the browser; true when a folder was chosen (it becomes the folder).
    bool FolderBrowse();

    // The path of a special folder: "" for the desktop (0), nullopt when unknown.
    static std::optional<QString> specialFolderPath(int folderId);

private:
    static std::optional<QString> resolve(const QString& path);

    QString m_folder;
    QString m_root;
    int m_rootId = 0;
    QString m_displayName;
    QPointer<QWidget> m_owner;
    QString m_title;
    QString m_caption;
    qint32 m_style = 0;
};
