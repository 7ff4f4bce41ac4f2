/*
 * Asks for a destination folder through one replaceable, program-wide chooser.
 */
#include "mail/FolderDestination.h"

#include "mail/fFolderMake.h"

namespace FolderDestination {

namespace {
Chooser& current() {
    // Built on first use, so setChooser works however early it is called.
    static Chooser chooser;
    return chooser;
}
} // namespace

void setChooser(Chooser chooser) { current() = std::move(chooser); }

QString choose(QWidget* owner, const QString& mailFolder, const QString& startKey, const QString& caption,
               const QString& prompt) {
    const Chooser& chooser = current();
    // An empty std::function tests false, which selects the dialog.
    return chooser ? chooser(owner, mailFolder, startKey, caption, prompt)
                   : fFolderMake::ChooseDestination(owner, mailFolder, startKey, caption, prompt);
}

} // namespace FolderDestination
