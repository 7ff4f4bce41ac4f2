#pragma once
// A copy of one of the office's own pages with its fixed keys replaced (the user
// pages of the website output). The copy's name follows MakeMode: 1 AddText before
// the file name, 2 the file name in the sub-folder AddText (created when missing),
// 3 AddText with the file's extension, each beside the file. The source is read and
// the copy written in Shift_JIS, line by line through the replacer (HTML mode: the
// values are escaped for the page), whole through PageWriter.
//
// AddText loses its CR and LF characters and must then be one plain file-name
// component: a text with "/", "\", NUL, or one that is "." or "..", and a copy that
// would land on the source itself (letter case not counting), skip the file with a
// WARN line and leave everything as it was. An empty path, a missing file or an empty AddText skip it quietly.
// A copy that fails shows "エラー情報" with the error and the next file follows; so
// does a MakeMode outside 1..3, or mode 3 for a file name without a dot, for a page that
// exists (it forms no name).

#include <QString>
#include <cstdint>

class cFixedKey;
class QWidget;

class cChangeHp {
public:
    cFixedKey* FixedKey = nullptr;
    QString AddText;
    std::int16_t MakeMode = 1;
    QString filePath;  // system path text of the office's page

    // The copy's path (a system text) for filePath, or "" when none is made.
    QString CopyPath() const;
    // Writes the copy; true when one was written.
    bool ChangeHtml(QWidget* owner = nullptr);
};
