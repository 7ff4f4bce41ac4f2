#pragma once
// The folder browser: an instruction text above a tree of folders under a root, an
// optional status line showing the selected folder's path, OK and Cancel. OK is
// enabled only for a folder whose path is longer than 2 characters. Paths are
// native ('/'); an empty root shows the whole file system.
//
// Controls: lblTitle, tvwFolders, lblStatus, pbOk, pbCancel.

#include <QDialog>

class QFileSystemModel;
class QLabel;
class QPushButton;
class QTreeView;

class FolderBrowser : public QDialog {
    Q_OBJECT
public:
    explicit FolderBrowser(QWidget* owner = nullptr);

    void setRoot(const QString& path);
    QString root() const { return m_root; }
    // The instruction text; empty hides it.
    void setTitle(const QString& title);
    // The window caption; empty keeps the standard one.
    void setCaption(const QString& caption);
    void setStatusLineVisible(bool visible);

    // Selects a folder below the root (expanding the tree down to it); false when
    // it is not a folder below the root.
    bool selectFolder(const QString& path);
    // The selected folder's path; empty when nothing is selected.
    QString selectedPath() const;
    // The selected folder's display name (its last path component).
    QString selectedDisplayName() const;

private:
    void selectionChanged();

    QLabel* m_title = nullptr;
    QTreeView* m_tree = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QFileSystemModel* m_model = nullptr;
    QString m_root;
};
