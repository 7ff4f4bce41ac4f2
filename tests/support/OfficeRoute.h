#pragma once
// Fixture pieces of the FAX runs' office route: the office programs registered in an
// installation's registry file, the text of a written PDF (pdftotext), and the office's
// own FAX paper as a word-processing file with bookmarks (a user file: none ships).

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>
#include <zip.h>

#include "core/os/ProcessFolders.h"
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

// A work file of this process's FAX runs (export workbook, cover PDF): Temp\<user>\fax<pid>\.
inline QString faxWorkFile(const QString& name) {
    return ProcessFolders::pathOf(QStringLiteral("fax"), QCoreApplication::applicationPid()) + name;
}

inline QString pdfText(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A paper at path (.docx): a fixed line "FAX送信票", then a paragraph per bookmark holding
// the bookmark with the text "<name>" in bold, and the body's section settings.
inline void writePaper(const QString& path, const QStringList& bookmarks) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::remove(path);
    QString body = QStringLiteral("<w:p><w:r><w:t>FAX送信票</w:t></w:r></w:p>");
    int id = 0;
    for (const QString& b : bookmarks) {
        body += QStringLiteral("<w:p><w:r><w:t xml:space=\"preserve\">%1: </w:t></w:r>"
                               "<w:bookmarkStart w:id=\"%2\" w:name=\"%1\"/><w:r><w:rPr><w:b/></w:rPr><w:t>&lt;%1&gt;</w:t></w:r>"
                               "<w:bookmarkEnd w:id=\"%2\"/></w:p>")
                    .arg(b)
                    .arg(id++);
    }
    const QByteArray document =
        (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>") +
         body + QStringLiteral("<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/></w:sectPr></w:body></w:document>"))
            .toUtf8();
    const QByteArray types =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/word/document.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml\"/></Types>";
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr);
    for (const auto& [name, data] : {std::pair{"[Content_Types].xml", &types}, std::pair{"word/document.xml", &document}})
        ASSERT_GE(zip_file_add(z, name, zip_source_buffer(z, data->constData(), zip_uint64_t(data->size()), 0), 0), 0);
    ASSERT_EQ(zip_close(z), 0);
}

// One member of a written zip file (a filled paper), empty when it has none.
inline QString zipMember(const QString& path, const char* name) {
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (z == nullptr)
        return QString();
    QByteArray out;
    if (zip_file_t* f = zip_fopen(z, name, 0)) {
        char buffer[4096];
        zip_int64_t n = 0;
        while ((n = zip_fread(f, buffer, sizeof buffer)) > 0)
            out.append(buffer, qsizetype(n));
        zip_fclose(f);
    }
    zip_discard(z);
    return QString::fromUtf8(out);
}
