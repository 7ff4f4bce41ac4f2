// The mobile pictures of the output run (all of them, or one changed picture).
// Until their part of the website output is built the steps do nothing.
#include "webui/fHpWin.h"

void fHpWin::FindFolderJpeg() {}

void fHpWin::ConvertMobilePicture(const QString&, int) {}
