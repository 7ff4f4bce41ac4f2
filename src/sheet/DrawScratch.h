#pragma once
// The band scratch of this process: the copy of the company band (Draw\DrawCompany.dcf)
// kept while the sheet view tries out a band font, and the default band the band editor
// builds. Its name carries the process tag, so two users or processes never overwrite
// or restore each other's band. Paths are system paths.

#include <QString>

namespace DrawScratch {

// Draw\dmy_<user>_<computer>_<pid>.txt under the program folder.
QString path();
// Draw\DrawCompany.dcf under the program folder.
QString bandPath();

// Copies the band into the scratch (whole, renamed into place); false when there is no
// band or it cannot be copied.
bool backupBand();
// Puts the scratch back over the band in one step and removes the scratch; only when
// both files exist (true then). A failed copy leaves the band as it was.
bool restoreBand();
// Removes the scratch.
void discard();

} // namespace DrawScratch
