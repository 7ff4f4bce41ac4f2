#pragma once
// The server-side search scripts of the sort and search function ("list.cgi", Perl with
// CGI.pm) and the search form's reset script.
//
// MakeSearchCGI writes the public script (data in ./cdata/, ./cdata/kaiin/, ./bdata/,
// ./bdata/kaiin/; member requests go to the member script once the marker
// ./cdata/chkNewCGI exists, else through its own member login), MakeMemberSearchCGI
// the member script beside the member data (every data folder "./", the login checked
// before anything is read). A script is written when CGIPath names no file, when the
// version on its third line ("#  [ Version2.19 ]", member "Version1.02"; an older
// "#  【 ... 】" line reads the same) is older than this one, or when a change of the
// member login is pending ([DaDivu] PasswordChange 1 of the data set's SysDat.ini):
// the public check leaves the key, the member check deletes it, so both scripts are
// written once after a change.
//
// The file is ASCII with LF line ends (Japanese texts as \xHH escapes of their CP932
// bytes), written whole (a failed write keeps the old script, VbError raised) and
// given mode 755. An empty CGIPath writes nothing; the folder must exist.
//
// The member login: the scripts hold MemberID and a PBKDF2-HMAC-SHA256 hash of
// PassWord (CP932 bytes, as the Shift_JIS login form sends them) with a random 16-byte
// salt, never the password; an empty id or password holds no hash, so nobody logs in.
// The two scripts share one salt: a script written while the other one's hash still
// fits the id and password takes its salt, otherwise a new one is drawn, which ends
// the logins issued under the old one. Login tokens are random, kept in
// cdata/kaiin/logins.dat (token, salt, expiry; 90 days with "save", else 24 hours).

#include <QString>

class cMakeSearchCGI {
public:
    QString CGIPath;  // system path text of the script to write

    void MakeSearchCGI();
    void MakeMemberSearchCGI();

private:
    // Whether the existing script at path must be written again (see above).
    bool NeedsRewrite(const QString& path, bool member) const;
    void write(bool member) const;
};

namespace mHpHelper {

// Writes the reset script FormReset() (Shift_JIS, LF line ends), replacing a file.
void MakeResetJS(const QString& path);

} // namespace mHpHelper
