#pragma once
// Loads and saves of the configuration record ConfigSetting and its companion
// globals (MastSort, TouBukkenSort, TouSort, CustSortItem, CustSortMode, ForceZOrder).
//
// Loads fill the record in place, key after key, and catch nothing: a key whose number
// does not fit its 16-bit field ends the load with SettingsKeyError 6 (overflow); the
// fields read before keep their new values, all later ones their old values. Callers
// show such an error with SettingsFile::showError. A sort direction read (MastSortMode,
// TouBukkenSortMode, TouSortMode, CustSortMode) is "ASC" or "DESC", else the key's default.

#include <QString>

class QWidget;

namespace SysFile {

// The selected data set's SysCfg<n>.ini and the keys of five other files.
void LoadConfig();
// [Option] AutoSeiyakuChange, Seiyakuday (default 7) and SeiyakuChangeMode (default 1, a
// value below 1 taken as 1) of the selected data set's SysCfg<n>.ini; LoadConfig reads
// them too, the start-up before its daily class change.
void LoadAutoClassChange();
// system\SysTax.ini [PakingTax]: the six parking tax flags.
void LoadParkingTax();
// Writes the keys the website basic settings and the placement output edit into
// SysCfg<n>.ini (the FTP password in its protected form). A key the file does not take
// ends the save with VbError 75 (the keys before it stay written).
void SaveConfig();
// [Color] Bunrui1..6 and [SendData] DeleteMode of the selected data set's SysDat<n>.ini
// (VbError 75 at the first key the file refuses).
void SaveSysDat();
// [DaDivu] PasswordChange=1 of the selected data set's SysDat<n>.ini: the sort script's
// member ID or password changed, so the next output run writes the script again (and
// removes the key). VbError 75 when the file refuses it.
void MarkSortScriptPasswordChanged();
// The list menus' "keep the cursor after a sort": flips ConfigSetting.SortCursorPos and
// stores it in <user>SysEnv.ini; a file that refuses it is told (error 75, under the
// title of window's window), the switch holding for this run.
void ToggleSortCursorPos(QWidget* window);

// The stored form of the FTP client's password and back. A stored value without the
// protection's mark (written before it) is taken as the clear password.
QString ProtectPassword(const QString& password);
QString UnprotectPassword(const QString& stored);

} // namespace SysFile
