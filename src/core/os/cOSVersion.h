#pragma once
// The operating system's version: a major number and a display name, read
// once. On this platform VersionName is the distribution's name and the
// kernel release; VersionNumber is the kernel's major number and never below
// 6, so callers take the paths meant for current systems.

#include <QString>

class cOSVersion {
public:
    cOSVersion();

    qint16 VersionNumber() const { return m_number; }
    QString VersionName() const { return m_name; }

    // The one instance of the program, created on first use.
    static const cOSVersion& instance();

private:
    qint16 m_number = 0;
    QString m_name;
};
