#pragma once
// Fixture pieces of the FAX runs' office route: the office programs registered in an
// installation's registry file, and the text of a written PDF (pdftotext).

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

#include "platform/ini/IniFile.h"
#include "support/TempAppFolder.h"

// The office programs named in the installation's registry.
inline void registerOffice(const TempAppFolder& folder) {
    IniFile::clearCache();
    QDir().mkpath(folder.path(QStringLiteral("system")));
    QFile f(folder.path(QStringLiteral("system\\registry.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[HKEY_CLASSES_ROOT\\Excel.Application\\CurVer]\r\n@=Excel.Application.16\r\n"
            "[HKEY_CLASSES_ROOT\\Word.Application\\CurVer]\r\n@=Word.Application.16\r\n");
    f.close();
    IniFile::clearCache();
}

inline QString pdfText(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
