#include "web/styles/cMakeSearchCGI.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbError.h"
#include "platform/os/SafeFile.h"

namespace {

void saveWhole(const QString& path, const QByteArray& bytes, const QString& source) {
    const QString native = AppEnv::nativePath(path);
    QFile old(native);
    if (old.exists() && !(old.permissions() & QFileDevice::WriteOwner))
        throw VbError(75, VbError::describe(75), source);
    QSaveFile file(native);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !SafeFile::commit(file))
        throw VbError(75, VbError::describe(75), source);
}

// Whether the script at path is to be written: missing, its version (third line
// without "#", "【", "】") below version, or a password change pending.
bool outOfDate(const QString& path, const QString& version) {
    const SettingsFile dat(SettingsPaths::sysDatFile());
    if (dat.readText(QStringLiteral("DaDivu"), QStringLiteral("PasswordChange")) == u"1") {
        IniFile::deleteKey(AppEnv::nativePath(SettingsPaths::sysDatFile()), u"DaDivu", u"PasswordChange");
        return true;
    }
    QFile f(AppEnv::nativePath(path));
    if (!f.open(QIODevice::ReadOnly))
        return true;
    QString third;
    for (int i = 0; i < 3 && !f.atEnd(); ++i)
        third = TextCodec::fromCp932(f.readLine());
    third.remove(u'#').remove(u'【').remove(u'】');
    return third.trimmed() < version;
}

void writeScript(const QString& path, const QString& version, const QString& dataFolders) {
    if (path.isEmpty() || !outOfDate(path, version))
        return;
    const QStringList lines{QStringLiteral("#!/usr/bin/perl"), QStringLiteral("#"), QStringLiteral("#【") + version + QStringLiteral("】"),
                            QStringLiteral("# data: ") + dataFolders + QStringLiteral(" marker: chkNewCGI"),
                            QStringLiteral("print \"Content-Type: text/html; charset=Shift_JIS\\r\\n\\r\\n\";"),
                            QStringLiteral("print \"<html><body><p>検索は準備中です。</p></body></html>\";"),
                            QStringLiteral("exit;")};
    saveWhole(path, TextCodec::toCp932(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")),
              QStringLiteral("cMakeSearchCGI"));
}

} // namespace

void cMakeSearchCGI::MakeSearchCGI() { writeScript(CGIPath, QStringLiteral("Version2.19"), QStringLiteral("./cdata/ ./cdata/kaiin/")); }

void cMakeSearchCGI::MakeMemberSearchCGI() { writeScript(CGIPath, QStringLiteral("Version1.02"), QStringLiteral("./")); }

namespace mHpHelper {

void MakeResetJS(const QString& path) {
    QStringList lines{QStringLiteral("function FormReset(){")};
    for (const char* group : {"price1,price2", "kind", "space1,space2", "area1,area2"}) {
        lines << QStringLiteral("\ttry{");
        for (const QString& field : QString::fromLatin1(group).split(u','))
            lines << QStringLiteral("\t\tdocument.data.") + field + QStringLiteral(".value = \"\";");
        lines << QStringLiteral("\t}catch(e){}");
    }
    lines << QStringLiteral("}");
    saveWhole(path, TextCodec::toCp932(lines.join(u'\n') + u'\n'), QStringLiteral("mHpHelper.MakeResetJS"));
}

} // namespace mHpHelper
