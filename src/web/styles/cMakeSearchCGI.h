#pragma once
// The server-side search scripts of the sort and search function and the search
// form's reset script.
//
// Least forms until the style and script files are written: the scripts carry their
// header (the Perl line, the version comment, the data folders and the marker name)
// and answer every request with a notice that the search is being prepared. The
// version rule is kept: a script is written when it is missing, older than this
// version, or a password change is pending ([DaDivu] PasswordChange 1 of the data
// set's SysDat.ini, deleted then). Folders are not created; a failed write raises
// VbError.

#include <QString>

class cMakeSearchCGI {
public:
    QString CGIPath;  // system path text of the script to write

    void MakeSearchCGI();
    void MakeMemberSearchCGI();
};

namespace mHpHelper {

// Writes the reset script FormReset() (Shift_JIS, LF line ends), replacing a file.
void MakeResetJS(const QString& path);

} // namespace mHpHelper
