#pragma once
// The choice of a destination folder for mails being moved: the folder dialog in its
// destination mode, reached through a replaceable chooser (tests set their own).
//
// A chooser returns the destination's full path with a trailing backslash, or "" when
// the user cancelled. Without one set, the folder dialog fFolderMake asks.

#include <QString>

#include <functional>

class QWidget;

namespace FolderDestination {

using Chooser = std::function<QString(QWidget* owner, const QString& mailFolder, const QString& startKey,
                                      const QString& caption, const QString& prompt)>;

// Installs the chooser; an empty one restores the default (the folder dialog).
void setChooser(Chooser chooser);

// owner: the modal dialog's owner; mailFolder: the mail box (the root of the tree);
// startKey: the key of the folder shown first; caption and prompt: the dialog's texts.
QString choose(QWidget* owner, const QString& mailFolder, const QString& startKey, const QString& caption,
               const QString& prompt);

} // namespace FolderDestination
