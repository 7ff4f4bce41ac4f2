/*
 * Compares the map products' control files with the copies in a source folder and repairs what
 * differs. The constructor turns the MapControlFiles table into groups of rows, and groupsFor
 * chooses the groups for a map code. Check and Regist both run Exec for each of them; its process
 * argument decides between reporting and repairing. For each row Exec looks at presence and
 * version, copies through DoCopy, deals with the registration and then builds one result line. An
 * AppError inside Exec or DoCopy is logged there and not passed on to the caller.
 */
#include "map/cPAtlasOcxChecker.h"

#include "core/log/cLogger2.h"
#include "core/shellkt/mShellKt_forms.h"
#include "map/MapControlFiles.h"
#include "map/cPAtlasMapsRegister.h"
#include "platform/os/AppEnv.h"
#include "platform/os/SafeFile.h"
#include "platform/vb/AppError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

bool exists(const QString& path) {
    return !path.isEmpty() && QFileInfo(AppEnv::nativePath(path)).isFile();
}

// A registered path names its file as the registry does, without regard to letter case:
// true when every part of it is there in some case.
bool existsInAnyCase(const QString& path) {
    const QString native = QDir::cleanPath(AppEnv::nativePath(path));
    if (native.isEmpty())
        return false;
    // An exact match needs no walk through the folders.
    if (QFileInfo::exists(native))
        return true;
    const QStringList parts = native.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // A relative path is walked from the current folder, an absolute one from the root.
    QDir dir(native.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QDir::currentPath());
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QString found;
        // One folder level per round: the listing is searched for the part without regard to case,
        // and the name really found there is used to go down. "/Common/A.OCX" thus finds
        // "/common/a.ocx".
        for (const QString& entry : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            if (entry.compare(parts[i], Qt::CaseInsensitive) == 0) {
                found = entry;
                break;
            }
        if (found.isEmpty())
            return false;
        // The last part is not entered, since it is normally a file.
        if (i + 1 < parts.size() && !dir.cd(found))
            return false;
    }
    return true;
}

QString withSeparator(const QString& folder) {
    return folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('\\');
}

// "geoframework.ocx" -> "geoframework.oc_"
QString backupPathOf(const QString& path) {
    // A dot before the last separator belongs to a folder name, so "C:\a.b\file" becomes
    // "C:\a.b\file._". Otherwise up to two characters of the extension are kept in front of the
    // "_".
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const qsizetype sep = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    if (dot <= sep)
        return path + QStringLiteral("._");
    return path.left(dot + 1) + path.mid(dot + 1, 2) + QLatin1Char('_');
}

void makeWritable(const QString& native) {
    QFile f(native);
    // Adds write permission to what the file already has, so that a read-only file can be replaced
    // or removed.
    f.setPermissions(f.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser);
}

// WaitSeconds takes seconds, so 100 becomes 0.1.
void wait(int msecs) { mShellKt::WaitSeconds(float(msecs) / 1000.0f); }

const QString kSv = QStringLiteral("PROATLASSV");
const QString kW3 = QStringLiteral("PROATLASW3");

} // namespace

cPAtlasOcxChecker::cPAtlasOcxChecker() {
    const MapControlFiles& files = MapControlFiles::instance();
    m_alpsMapCommonPath = withSeparator(files.programFilesFolder()) + QStringLiteral("ALPSMAP\\common\\");
    m_windowsSystemPath = withSeparator(files.systemFolder());
    for (const MapControlFiles::Row& row : files.table()) {
        // Looks for a group added by an earlier row, so the rows of one group need not stand
        // together in the table.
        cGroupItems::Entry group;
        for (const auto& g : m_items)
            if (g->Key() == row.group)
                group = g;
        if (!group)
            group = m_items.Add(row.group, row.group);
        auto sub = group->SubItems().Add(row.file, (row.systemFolder ? m_windowsSystemPath : m_alpsMapCommonPath) + row.file);
        sub->setValue(row.clsid);
        sub->setFlags(row.versioned ? -1 : 0);
    }
}

void cPAtlasOcxChecker::WriteLog(int level, const QString& message, int number, const QString& description,
                                 const QString& source) const {
    // The logger is optional and not owned; one that is set must outlive its use here.
    if (m_logger)
        m_logger->Out(level, message, number, description, source);
}

QStringList cPAtlasOcxChecker::groupsFor(const QString& mapCode) const {
    QStringList groups;
    const QString code = mapCode.toUpper();
    // Returns every group without asking whether a product is installed.
    if (code == QLatin1String("PASETUP")) {
        for (const auto& g : m_items)
            groups << g->Key();
        return groups;
    }
    QString group;
    // W2 and W3 share the W3 group, while the installation test below still uses the code that was
    // asked for. "PROATLASW2" therefore tests W2 and returns the group PROATLASW3. Codes without a
    // group, such as PLAINMAP, give an empty list, which makes Check and Regist return false.
    if (code == kSv)
        group = kSv;
    else if (code == QLatin1String("PROATLASW2") || code == kW3)
        group = kW3;
    if (group.isEmpty() || !cPAtlasMapsRegister::IsInstall(code))
        return {};
    // Returns the group only when the table holds it, so Exec can look it up by name.
    for (const auto& g : m_items)
        if (g->Key() == group)
            groups << group;
    return groups;
}

bool cPAtlasOcxChecker::Check(const QString& mapCode) {
    const bool all = mapCode.toUpper() == QLatin1String("PASETUP");
    bool result = false;
    // Exec stands left of the "||" so that it runs for each group even when an earlier one gave
    // true; the other way round, later groups would be skipped. The last argument is false for
    // PASETUP, which leaves the registration of the SV files unchecked.
    for (const QString& group : groupsFor(mapCode))
        result = Exec(group, false, !all) || result;
    return result;
}

bool cPAtlasOcxChecker::Regist(const QString& mapCode) {
    bool result = false;
    // The same order of operands as in Check: a failure in one group must not keep the next from
    // being processed.
    for (const QString& group : groupsFor(mapCode))
        result = Exec(group, true, true) || result;
    return result;
}

int cPAtlasOcxChecker::CompareVersion(const QString& source, const QString& destination) {
    // The pattern is not anchored, so a version inside a longer text is found too. "1.2.3" has
    // only three parts and gives -2.
    static const QRegularExpression version(QStringLiteral("(\\d{1,})\\.(\\d{1,})\\.(\\d{1,})\\.(\\d{1,})"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch s = version.match(source);
    const QRegularExpressionMatch d = version.match(destination);
    if (!s.hasMatch() || !d.hasMatch())
        return -2;
    for (int i = 1; i <= 4; ++i) {
        bool ok1 = false, ok2 = false;
        const qulonglong a = s.captured(i).toULongLong(&ok1);
        const qulonglong b = d.captured(i).toULongLong(&ok2);
        // A part too large for 64 bits cannot be converted and makes the versions not comparable.
        if (!ok1 || !ok2)
            return -2;
        if (b < a)
            return 1;
        if (b > a)
            return -1;
    }
    return 0;
}

QString cPAtlasOcxChecker::GetRegisteredPath(const QString& clsid) const {
    const QString value = MapControlFiles::instance().registeredPath(clsid);
    // Logged before the file is looked for, so the log also shows a registered path whose file is
    // gone.
    WriteLog(cLogger2::Debug, QStringLiteral("CLSID :") + clsid + QStringLiteral(" :") + value);
    // Paths have no long and short forms here: the registered text is the long form, and
    // nothing when no such file is there.
    return existsInAnyCase(value) ? value : QString();
}

int cPAtlasOcxChecker::CheckRegistry(const QString& path, const QString& clsid) const {
    if (clsid.isEmpty())
        return -2;
    const QString registered = GetRegisteredPath(clsid);
    // A file registered at another place does not match and falls through to the test of path
    // itself, so an existing file there gives 1.
    if (!registered.isEmpty() && AppEnv::nativePath(registered).compare(AppEnv::nativePath(path), Qt::CaseInsensitive) == 0)
        return 0;
    return exists(path) ? 1 : -1;
}

bool cPAtlasOcxChecker::DoCopy(const QString& source, const QString& destination, QString& error) {
    try {
        const QString dst = AppEnv::nativePath(destination);
        if (QFileInfo(dst).isFile()) {
            // The file about to be replaced is first copied to its backup name. An older backup is
            // removed beforehand, so only the last replaced file is kept. When the backup copy
            // throws, the final copy is not reached and the old file stays in place.
            makeWritable(dst);
            const QString backup = AppEnv::nativePath(backupPathOf(destination));
            if (QFileInfo::exists(backup)) {
                makeWritable(backup);
                QFile::remove(backup);
            }
            SafeFile::copy(dst, backup, QStringLiteral("DoCopy"));
        } else {
            QDir().mkpath(QFileInfo(dst).absolutePath());
        }
        SafeFile::copy(AppEnv::nativePath(source), dst, QStringLiteral("DoCopy"));
        return true;
    } catch (const AppError& e) {
        // Exec puts this text below the ERR line, for example "【75】 " followed by the description.
        error = QStringLiteral("【") + QString::number(e.number()) + QStringLiteral("】 ") + e.description();
        WriteLog(cLogger2::Warn, QStringLiteral("DoCopy"), e.number(), e.description(), e.source());
        return false;
    }
}

bool cPAtlasOcxChecker::DoRegist(const QString& path, const QString& clsid, QString& error) {
    // Only 1 leads to a registration. Exec has already ruled out an empty class identifier and a
    // missing file, so what normally returns here is 0, already registered.
    if (CheckRegistry(path, clsid) != 1)
        return true;
    WriteLog(cLogger2::Info, QStringLiteral("DoRegist - LongPath : ") + path);
    // Both log lines carry the same path, as there is no separate short form.
    WriteLog(cLogger2::Info, QStringLiteral("DoRegist - ShortPath : ") + path);
    int exitCode = 0;
    QString reason;
    const bool ok = MapControlFiles::instance().registerFile(path, exitCode, reason);
    // This text is only logged; the registration itself was done by registerFile above.
    WriteLog(cLogger2::Info, QStringLiteral("DoRegist - RegServer Command : regsvr32.exe /s ") + path);
    WriteLog(cLogger2::Info, QStringLiteral("DoRegist - RegServer Return : ") + QString::number(exitCode));
    // Stands before the test of ok, so the program's folder becomes current again after a failure
    // too.
    AppEnv::makeAppFolderCurrent();
    if (!ok) {
        error = QStringLiteral("【0】 ") + reason;
        WriteLog(cLogger2::Warn, QStringLiteral("DoRegist"), 0, reason);
        return false;
    }
    return true;
}

bool cPAtlasOcxChecker::Exec(const QString& group, bool process, bool registry) {
    bool result = false;
    try {
        // The placeholder in the header is replaced by the word for processing or for checking.
        const QString header = QStringLiteral("【 ") + group + QStringLiteral(" [[ %PROC% ]]... 】");
        if (process)
            WriteLog(cLogger2::Info, QString(header).replace(QStringLiteral("[[ %PROC% ]]"), QStringLiteral("処理中")));
        else if (!m_usual)
            WriteLog(cLogger2::Info, QString(header).replace(QStringLiteral("[[ %PROC% ]]"), QStringLiteral("チェック中")));

        const MapControlFiles& files = MapControlFiles::instance();
        const QString sourceFolder = withSeparator(files.sourceFolder());
        for (const auto& row : m_items.Item(group)->SubItems()) {
            const QString source = sourceFolder + row->Key();
            const QString destination = row->Name();
            const QString clsid = row->Value().toString();
            const bool versioned = row->Flags() != 0;
            // Without the source file there is nothing to compare or copy. The row is reported and
            // left, and the result stays as the other rows set it.
            if (!exists(source)) {
                const QString line = row->Key() + QStringLiteral(" --> ERR (コピー元がpaocx\\にありません）");
                WriteLog(cLogger2::Info, line);
                emit ResultUpdate(line);
                continue;
            }
            bool missing = false;
            bool copied = false;
            bool success = true;
            QString error;
            if (!exists(destination)) {
                missing = true;
            } else if (versioned) {
                const int cmp = CompareVersion(files.fileVersion(source), files.fileVersion(destination));
                missing = cmp == 1 || cmp == -2;
            }
            if (missing && process) {
                success = DoCopy(source, destination, error);
                copied = true;
                wait(100);
            }
            bool mustRegister = false;
            // The destination is looked for again because the copy may just have created it. After
            // a failed copy the registration is skipped, so the copy's error text remains for the
            // result line. In check mode copied is always false and only the file's presence
            // counts.
            if (!clsid.isEmpty() && exists(destination) && (!copied || success)) {
                if (!process) {
                    // The registration of SV files is looked at only when registry is set; for the
                    // other groups it always is.
                    if (group != kSv || registry)
                        mustRegister = CheckRegistry(destination, clsid) == 1;
                } else if (group != kSv) {
                    success = DoRegist(destination, clsid, error);
                }
            }

            QString line = row->Key();
            if (versioned)
                line += QStringLiteral(" (") + files.fileVersion(source) + QLatin1Char(')');
            if (process) {
                if (success) {
                    line += QStringLiteral(" --> OK");
                } else {
                    line += QStringLiteral(" --> ERR");
                    if (!error.isEmpty())
                        line += QStringLiteral("\r\n") + error;
                    result = true;
                }
                WriteLog(cLogger2::Info, line);
            } else if (missing) {
                // Stands before the registration case, so a file that is outdated and also
                // unregistered is reported as missing only.
                line += QStringLiteral(" --> NG (必要なファイルが不足しています)");
                result = true;
                WriteLog(cLogger2::Info, line);
            } else if (mustRegister) {
                line += QStringLiteral(" --> NG (レジストリへの再登録が必要です)");
                result = true;
                WriteLog(cLogger2::Info, line);
            } else {
                line += group == kSv && !registry ? QStringLiteral(" --> OK (レジストリ未チェックモードです)") : QStringLiteral(" --> OK");
                // Quiet mode drops the OK line from the log only; ResultUpdate below still gets
                // it.
                if (!m_usual)
                    WriteLog(cLogger2::Info, line);
            }
            emit ResultUpdate(line);
        }
    } catch (const AppError& e) {
        // An AppError ends the group at that row. What the rows before it set in result is still
        // returned.
        WriteLog(cLogger2::Warn, QStringLiteral("Exec"), e.number(), e.description(), e.source());
    }
    return result;
}

void cPAtlasOcxChecker::OutPath(const QString& mapCode) {
    try {
        for (const QString& group : groupsFor(mapCode)) {
            for (const auto& row : m_items.Item(group)->SubItems()) {
                const QString clsid = row->Value().toString();
                // Files without a class identifier are never registered and have no path to
                // report.
                if (clsid.isEmpty())
                    continue;
                const QString path = GetRegisteredPath(clsid);
                const QString line = QStringLiteral("CLSID:") + clsid + QStringLiteral(" --> ") +
                                     (path.isEmpty() ? QStringLiteral("ERR (見つかりません)") : path);
                WriteLog(cLogger2::Info, line);
                emit ResultUpdate(line);
            }
        }
    } catch (const AppError& e) {
        WriteLog(cLogger2::Warn, QStringLiteral("OutPath"), e.number(), e.description(), e.source());
    }
}
