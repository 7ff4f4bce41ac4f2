// The upload of the generated site: transfers per target, the zip uploader and its
// marker, and the zip upload's settings button. Until the upload is written the
// transfers do nothing (the files stay in the site folder).
#include "webui/fHpWin.h"

void fHpWin::FtpHtml(const QString&, int) {}

void fHpWin::StartZipUpload() {}

void fHpWin::WriteLastUpload(const QDateTime&) {}

void fHpWin::cmdZipUpload_Click() {}
