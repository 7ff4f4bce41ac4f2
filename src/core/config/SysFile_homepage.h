#pragma once
// Load and save of the website settings file system\SysHp.ini (one file per
// installation, shared by every user and data set) into HpGeneralSetting and the six
// page records HpKyojyu, HpJigyo, HpChusya (element 0 public pages, 1 member area).
//
// Sections: [HomePage] general keys, [HPColor] / [HPColor-kaiin] list colours,
// [Kyojyu] [Jigyo] [Chusya] public pages, the same with "-kaiin" for the member area.
//
// The load takes four defaults from the configuration record (office e-mail, name,
// telephone and web address). At start-up it runs before the configuration load, so
// on that first load those defaults are empty; later loads use the configuration as
// loaded before.

#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"

#include <QString>

namespace SysFile {

// AppFolder + "system\SysHp.ini" (a system path text).
QString HomepageFileName();

// Fills HpGeneralSetting and the six page records from the file, key after key. A
// missing file, section or key gives the key's default. A value that cannot be
// converted (a Visible<i> that is not a number, an integer outside its field, the
// conversions of LoadPageSetting) throws SettingsKeyError 6 or 13 naming the file, the
// section and the key: the fields read before it keep their new values, the others
// their old ones.
void LoadHomepage();

// Fills one page record from one section of the file (fileName is a system path
// text). The section name chooses the defaults: "kaiin" in it means the member area;
// "Kyojyu" residential, else "Jigyo" business, else parking. Throws as LoadHomepage.
void LoadPageSetting(const QString& fileName, HpPageSetting& record, const QString& section);

// Writes every general and page setting back to the file, key after key: existing
// keys keep their place, missing keys are appended to their section, a missing file
// is created. Keys the save does not name (Syousai, ZipUpload, the slideshow keys...)
// stay untouched. Each section is written whole (one lock, one replace); a section that
// cannot be written ends the save with VbError 75 (the sections before it stay
// written, memory keeps every value). An empty PassWord and
// an empty ChangePage<i> remove their keys. Line breaks inside a text are written as
// blanks, so that a value always stays on its own line.
void SaveHomepage();

// Writes only the six inquiry keys of [HomePage] (ToiawaseURL, ToiawaseNo, ToiawaseMA,
// ToiawaseCN, ToiawaseTel, ToiawaseReply) from HpGeneralSetting, as SaveHomepage
// writes them. Throws VbError 75 when the file cannot be written.
void SaveInquirySettings();

// The hosting provider's secure form address that begins the default ToiawaseURL
// (https, ending in "/"): the value "SecureFormAddress" of the registry key
// HKEY_LOCAL_MACHINE\SOFTWARE\Q5Tav\Homepage when an administrator set one, else
// kDefaultSecureFormAddress.
inline constexpr char16_t kDefaultSecureFormAddress[] = u"https://secure.example.jp/";
QString SecureFormAddress();

// A page font size as stored: the number the text begins with as its plain decimal
// ("10.5pt" "10.5"), "0" when it begins with none. Sizes keep their fraction.
QString FontSizeText(const QString& text);

} // namespace SysFile
