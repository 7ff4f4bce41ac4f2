#pragma once
// What a window offers the folder tree it holds for files dropped on a folder node.
// MailFolderTree::setDropTarget names the window; a tree without one takes no drops.

#include <QString>
#include <QStringList>

class IMailDropTarget {
public:
    virtual ~IMailDropTarget() = default;
    // Whether the files may be filed into the folder of the key (asked on every move).
    virtual bool MailDropAllowed(const QStringList& files, const QString& key) const = 0;
    // Files the files into the folder of the key; called after the drop has returned.
    // Gives the number of files not taken in, -1 after an error.
    virtual int MailDropFiles(const QStringList& files, const QString& key) = 0;
};
