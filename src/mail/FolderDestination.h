#pragma once
// The choice of a destination folder for mails being moved: the folder dialog in its
// destination mode, reached through a replaceable chooser so that the mail window does
// not depend on the dialog's class (tests set their own chooser).
//
// A chooser returns the destination's full path with a trailing backslash, or "" when
// the user cancelled. Until one is set every choice is a cancel.

#include <QString>

#include <functional>

class QWidget;

namespace FolderDestination {

using Chooser = std::function<QString(QWidget* owner, const QString& mailFolder, const QString& startKey,
                                      const QString& caption, const QString& prompt)>;

// Installs the chooser; an empty one restores the default (always cancel).
void setChooser(Chooser chooser);

// owner: the modal dialog's owner; mailFolder: the mail box (the root of the tree);
// startKey: the key of the folder shown first; caption and prompt: the dialog's texts.
QString choose(QWidget* owner, const QString& mailFolder, const QString& startKey, const QString& caption,
               const QString& prompt);

} // namespace FolderDestination
