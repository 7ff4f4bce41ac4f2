#pragma once
// The icon pictures of the features (Icon\<k|z|p><number>.ico) as the windows that
// edit features show them: the environment settings' feature list and the flyer
// icon settings.

#include <QPixmap>
#include <QString>

namespace FeatureIcons {

// 0 when the file loads as a picture or does not exist, -1 for an empty path or a file
// that exists but does not load.
int CheckIconFile(const QString& path);

// The file's picture at 32 x 32; empty when the path is empty or the file is missing
// or does not load.
QPixmap MakeIconPicture(const QString& path);

} // namespace FeatureIcons
