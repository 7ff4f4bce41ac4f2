#include "core/dialogs/mFolderDialog.h"

#include "core/os/cOSVersion.h"

#include <QRegularExpression>
#include <QSysInfo>

namespace mFolderDialog {

float GetWindowsVersion() {
    static float s_version = 0;
    if (s_version > 0)
        return s_version;
    const auto m = QRegularExpression(QStringLiteral("^(\\d+)\\.(\\d+)")).match(QSysInfo::kernelVersion());
    if (!m.hasMatch())
        return 0;
    const int major = qMax<int>(cOSVersion::instance().VersionNumber(), m.captured(1).toInt());
    s_version = float(major) + float(m.captured(2).toInt()) / 100.0f;
    return s_version;
}

} // namespace mFolderDialog
