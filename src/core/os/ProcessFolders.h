#pragma once
// Work folders of one process: Temp\<user>\<purpose>.<ProcessFiles::tag()>\ under the program folder
// (the image editor's scratch files, the photo hand-offs, the portal's redirect page,
// the mail receive run). A folder is made on first use and removed when the process
// ends normally; one left by a process of this computer that is gone is removed at the
// next start (sweep), while folders of running processes and of other computers stay.

#include <QString>

namespace ProcessFolders {

// The native path (ending in "/") of this process's folder for purpose ("imageview",
// "mailrecv" ...), made when missing; "" when it cannot be made.
QString path(const QString& purpose);

// The folder's path without making it, for a process of this user and computer.
QString pathOf(const QString& purpose, qint64 pid);

// Removes the folders under Temp\<user>\ whose process of this computer is gone.
// Returns how many.
int sweep();

// Removes this process's folders now (also done at the normal end of the process).
void removeOwn();

// A work folder of this process that the processes of every user and computer see:
// Temp\<purpose>\<ProcessFiles::tag()>\ (native, ending in "/"), made when missing. Files
// there may still be owed to their places after a kill (FileJournal), so sweep() leaves
// these folders alone; the owner removes them when they are empty.
QString sharedPath(const QString& purpose);

// Removes the folders of sharedPath(purpose) whose process (of this computer, whoever
// ran it) has ended and that hold no file, empty subfolders and all; for the start,
// after the owed file work is done. Returns how many.
int sweepShared(const QString& purpose);

} // namespace ProcessFolders
