#pragma once
// The band scratches of this process: the copy of a company band kept while a window
// tries out changes to it (the sheet view's Draw\DrawCompany.dcf, the flyer preview's
// Draw\DrawADV<n>.dcf), and the default band the band editor builds. A scratch's name
// carries the band's name (but for DrawCompany.dcf) and the process tag, so two users,
// two processes or two bands of one process never overwrite or restore each other's
// copy. Paths are system paths.

#include <QString>

namespace DrawScratch {

// Draw\DrawCompany.dcf under the program folder.
QString bandPath();
// The scratch of a band: Draw\dmy_<user>_<computer>_<pid>.txt for DrawCompany.dcf,
// Draw\dmy_<band name>_<user>_<computer>_<pid>.txt for any other band.
QString path(const QString& band = bandPath());

// Copies the band into its scratch (whole, renamed into place); false when there is no
// band or it cannot be copied.
bool backupBand(const QString& band = bandPath());
// Puts the scratch back over the band in one step and removes the scratch; only when
// both files exist (true then). A failed copy leaves the band as it was.
bool restoreBand(const QString& band = bandPath());
// Removes the band's scratch.
void discard(const QString& band = bandPath());

} // namespace DrawScratch
