#pragma once
// Helpers of the folder dialog (cFolderDialog).

namespace mFolderDialog {

// The platform's version as major + minor / 100 (6.01 for 6.1), read once and
// kept; 0 when it cannot be read (tried again on the next call). Callers choose
// the folder browser's style by it: 772 from 5 on, 4 before.
float GetWindowsVersion();

} // namespace mFolderDialog
