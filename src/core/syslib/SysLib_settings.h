#pragma once
// Small look-ups of settings files: the company logo and the FAX templates.

#include <QString>

namespace SysLib {

// ImageObject().ICONSourcePath() + [Printer] Logo of the base system\SysCfg.ini
// ("Logo.bmp" when empty; only its file-name part), with AppFolder() in front when withAppFolder is true.
QString GetLogoPath(bool withAppFolder);

// The FAX template file of a kind 0..7 ([YousiNini] of the selected data set's
// SysDat<n>.ini); the empty text for any other kind, without reading the file.
QString GetFaxTemplate(int kind);

} // namespace SysLib
