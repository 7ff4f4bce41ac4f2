// The mobile pictures of the output run (all of them, or one changed picture).
// Until they are written the steps do nothing.
#include "webui/fHpWin.h"

void fHpWin::FindFolderJpeg() {}

void fHpWin::ConvertMobilePicture(const QString&, int) {}
