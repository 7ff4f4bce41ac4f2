#pragma once
// Window, font and file helpers the windows call. Japanese font names the system
// stores (ＭＳ ゴシック, ＭＳ Ｐゴシック, ＭＳ 明朝 ...) are aliases of the IPAex fonts
// shipped with the program (InstallFontAliases, run at start).

#include <QString>
#include <QStringList>

class QComboBox;
class QImage;
class QPainter;
class QWidget;

namespace mWin32Api {

constexpr int SC_SIZE = 0xF000, SC_MOVE = 0xF010, SC_MINIMIZE = 0xF020, SC_MAXIMIZE = 0xF030,
              SC_CLOSE = 0xF060, SC_RESTORE = 0xF120, SC_SCREENSAVE = 0xF140;

// Maps the stored Japanese font names to installed IPAex families.
void InstallFontAliases();
// True when a Japanese font family of exactly that name (case matters) is
// installed, or the name is an alias of one.
bool FontExists(const QString& faceName);
// The Japanese font families, vertical-writing faces ("@...") left out.
QStringList FontList();
// Header of a list or table view: flat (titles do not act as buttons) or not.
void SetHeaderFlat(QWidget* view, bool flat);
// The reading of the last input-method conversion in a text box.
QString GetImeReadString(QWidget* control);
// Draws the whole source image scaled into the destination rectangle; 0 done,
// -1 when the painter cannot draw.
int StretchPicture(const QImage& source, QPainter& destination, int destWidth, int destHeight, int x, int y);
// The icon of a file type (by the name's extension; the file need not exist):
// size flag 0 large (32 px), 1 small (16 px).
void DrawFileIcon(QPainter& painter, const QString& fileName, int sizeFlag, int x, int y);
// Creates that one folder; every failure is ignored.
void CreateFolder(const QString& path);
// Window buttons: SC_CLOSE, SC_MINIMIZE, SC_MAXIMIZE, and SC_SIZE (a fixed size); state 3 greys the command.
void SetSysMenuItemState(QWidget* window, int command, int state);
void DisableSysMenuItem(QWidget* window, int command);
// Sets an existing file's last-write time to now; a missing file is left alone.
void SetFileTimeNow(const QString& path);
// The folder browser; cancelled gives back the start folder.
QString BrowseForFolder(QWidget* owner, const QString& title, const QString& startFolder);
// A combo's drop-down list shows n items at once.
void SetComboDropHeight(QComboBox* combo, int items, QWidget* owner = nullptr);
// Switches the window's title bar off when it has one and on when it has none;
// the client area keeps its size. Windows designed without a border are left
// alone unless includeBorderless.
void ShowTitleBar(QWidget* window, bool includeBorderless);

} // namespace mWin32Api
