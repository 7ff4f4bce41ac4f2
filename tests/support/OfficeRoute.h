#pragma once
// Fixture pieces of the FAX runs' office route: the office programs registered in an
// installation's registry file, the text of a written PDF (pdftotext), the office's
// own FAX paper as a word-processing file with bookmarks (a user file: none ships), and
// a stand-in for the desktop's office suite that converts an older paper.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>
#include <zip.h>

#include "agent/fax/FaxPaperDocument.h"
#include "core/os/ProcessFolders.h"
#include "core_os/FakeLauncher.h"
#include "platform/ini/IniFile.h"
#include "support/TempAppFolder.h"

// The office programs named in the installation's registry. The desktop's office suite
// that converts an older paper is taken as absent, whatever this machine has, until a
// test installs its stand-in (installPaperConverter).
inline void registerOffice(const TempAppFolder& folder) {
    FaxPaperDocument::setConverter(QStringLiteral("/nonexistent/soffice"));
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

// A stand-in for the desktop's office suite: the script "soffice" in folder (the folder
// only the user's, as Launcher::findProgram asks) writes its arguments one a line to
// args.txt and then, by how:
//   "convert"  copies converted.docx of the folder (make it with writePaper) to
//              <--outdir>/<the paper's base name>.docx, as the suite's conversion does;
//   "fail"     ends with status 1 and writes nothing;
//   "junk"     writes a document that is no word-processing file;
//   "hang"     ignores the request to end and starts a child that sleeps for 30 s
//              ignoring it too, its number in child.pid, as a suite that leaves its
//              converting process behind.
// Returns the script's path; empty when it could not be written.
inline QString installPaperConverter(const QString& folder, const char* how) {
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString script = folder + QStringLiteral("/soffice");
    const QByteArray dir = QFile::encodeName(folder);
    const QByteArray mode(how);
    QByteArray text = "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + dir + "/args.txt'\nout=\nlast=\n"
                      "while [ $# -gt 0 ]; do\n  if [ \"$1\" = --outdir ]; then out=\"$2\"; fi\n  last=\"$1\"; shift\ndone\n"
                      "name=$(basename \"$last\")\nname=\"${name%.*}\"\n";
    if (mode == "convert")
        text += "cp '" + dir + "/converted.docx' \"$out/$name.docx\"\n";
    else if (mode == "fail")
        text += "exit 1\n";
    else if (mode == "junk")
        text += "echo x > \"$out/$name.docx\"\n";
    else
        text += "trap '' TERM\nsleep 30 &\necho $! > '" + dir + "/child.pid'\nwait\n";
    QFile f(script);
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        return QString();
    f.close();
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return script;
}

// A launcher that records what is started and opened, and really starts the programs
// (the office suite's stand-in), keeping their process ids; documents only recorded.
class ConvertingLauncher : public FakeLauncher {
public:
    qint64 startProgram(const QString& program, const QStringList& arguments, const QString& folder) override {
        FakeLauncher::startProgram(program, arguments, folder);
        const qint64 pid = DesktopLauncher().startProgram(program, arguments, folder);
        pids << pid;
        return pid;
    }
    qint64 startProgramInGroup(const QString& program, const QStringList& arguments, const QString& folder) override {
        FakeLauncher::startProgram(program, arguments, folder);
        const qint64 pid = DesktopLauncher().startProgramInGroup(program, arguments, folder);
        pids << pid;
        return pid;
    }
    QList<qint64> pids;
};
