#pragma once
// What the detail pages take from the website's style and script files: the detail
// style sheets, the naming of the shared page style sheets and the bucket folders of
// the detail pages. (Least forms: the style-sheet writer completes them.)

#include <QString>
#include <cstdint>

namespace mHpHelper {

// Writes the detail style sheets of the site (UTF-8): k_, z_ and p_description.css and
// description.css into Html\syousai\, the "kaiin_" ones and description.css into
// Html\kaiin\syousai\; creates Html\kaiin\syousai\ and Html\mail\syousai\ when missing.
// The mode changes nothing of that. A sheet that cannot be written raises VbError 75.
void MakeCSS(std::int16_t mode);

// Whether the member area's .htaccess at path is usable: it exists and, when it names
// kaiin/.htpasswd, Html\kaiin\.htpasswd exists too. A file that cannot be read is
// not usable.
bool ConfirmMemberAuthFile(const QString& path);

// With AttestMode 1, one operation-log record (written whatever the logging switch
// says) with the stage text and which of .htaccess and .htpasswd exist in the member
// area Html\kaiin and the mail area Html\mail ("…有り" / "…無し"); otherwise nothing.
void LogAuthFiles(const QString& stage);

} // namespace mHpHelper

// The name of a shared page style sheet of the option/ folder.
class cCssFile {
public:
    std::int16_t PageType = 0;    // 0 list index, 1 station list, 2 detail page
    std::int16_t MemberType = -1; // 0 public, 1 member
    std::int16_t DataType = -1;   // 0 residential, 1 business, 2 parking
    std::int16_t DeviceType = 0;  // 0 PC, 1 mobile

    // For a PC page: "option/" + normal_|kaiin_ + kyojyu_|jigyou_|chusya + the page's
    // sheet name, with "../" in front for the member area and "../../" for a detail
    // page; fileNameOnly leaves out the folder and the steps. "" for a mobile page.
    QString GetCssFileName(bool fileNameOnly) const;
};

namespace mWebPages {

// Creates folderPath + "\" + the bucket of the property with every missing folder
// above it and returns the bucket; a failure is shown in a message box and otherwise
// passed over (the page's file then cannot be opened).
QString MakePageFolder(const QString& folderPath, std::int32_t bukkenNo);

} // namespace mWebPages
