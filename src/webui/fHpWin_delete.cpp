// The deletion of outdated pages and pictures before the pages are written again.
// Until they are written the steps do nothing (the pages
// written anew replace the old ones).
#include "webui/fHpWin.h"

void fHpWin::HtmlDel() {}

void fHpWin::PhHtmlDel() {}

void fHpWin::PhPicDel() {}

void fHpWin::PhPicDelRemoved(const QDateTime&) {}

void fHpWin::NewUpLoadDelete(ldb::Recordset&) {}
