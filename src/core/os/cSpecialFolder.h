#pragma once
// The paths of the shell's special folders the system asks for, by their
// shell folder ids: 37 the system's program folder, 38 the installation folder
// of the program, 39 the user's picture folder. Native paths without a trailing
// separator; "" for an unknown id. Nothing is created.

#include <QString>

class cSpecialFolder {
public:
    enum FolderId { System = 37, ProgramFiles = 38, MyPictures = 39 };

    static QString GetSpecialFolder(int folderId);
};
