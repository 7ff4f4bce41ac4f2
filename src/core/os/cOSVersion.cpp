#include "core/os/cOSVersion.h"

#include <QSysInfo>

cOSVersion::cOSVersion() {
    const QString kernel = QSysInfo::kernelVersion(); // "6.1.0-18-amd64"
    if (kernel.isEmpty())
        return;
    const int major = kernel.section(u'.', 0, 0).toInt();
    m_number = qint16(std::max(6, major));
    m_name = QSysInfo::prettyProductName() + QStringLiteral(" Build: ") + kernel;
}

const cOSVersion& cOSVersion::instance() {
    static const cOSVersion version;
    return version;
}
