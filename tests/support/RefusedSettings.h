#pragma once
// A settings file that refuses every write while the guard lives, as a file on a share
// without the right to change it would; it still reads as before. The file loses its
// write bits, and where the tests run as root (whom no mode bit stops) it is marked
// immutable as well. A missing file is made empty first (it reads as missing did). A
// file system without the immutable mark gets an empty folder in the file's place
// instead: then reads find no file meanwhile. The file comes back when the guard ends.

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include "platform/ini/IniFile.h"

class RefusedSettingsFile {
public:
    // path: a native path (TempAppFolder::path, AppEnv::nativePath).
    explicit RefusedSettingsFile(QString path) : m_path(std::move(path)) {
        m_created = !QFile::exists(m_path);
        if (m_created) {
            QFile f(m_path);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << m_path.toStdString();
        }
        m_permissions = QFile::permissions(m_path);
        QFile::setPermissions(m_path, m_permissions & ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup
                                                        | QFile::WriteOther));
        if (geteuid() == 0 && !setImmutable(true)) {
            m_swapped = true;
            EXPECT_TRUE(QFile::rename(m_path, aside())) << m_path.toStdString();
            EXPECT_TRUE(QDir().mkpath(m_path)) << m_path.toStdString();
        }
        IniFile::forget(m_path);
    }
    ~RefusedSettingsFile() {
        if (m_swapped) {
            QDir(m_path).removeRecursively();
            QFile::rename(aside(), m_path);
        } else if (geteuid() == 0) {
            setImmutable(false);
        }
        QFile::setPermissions(m_path, m_permissions);
        if (m_created)
            QFile::remove(m_path);
        IniFile::forget(m_path);
    }
    RefusedSettingsFile(const RefusedSettingsFile&) = delete;
    RefusedSettingsFile& operator=(const RefusedSettingsFile&) = delete;

private:
    QString aside() const { return m_path + QStringLiteral(".refused"); }
    bool setImmutable(bool on) const {
        const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_NONBLOCK);
        if (fd < 0)
            return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (ok) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return ok;
    }

    QString m_path;
    QFile::Permissions m_permissions;
    bool m_created = false;
    bool m_swapped = false;
};
