/*
 * Generates the Perl search scripts from one shared template, and separately a small JavaScript
 * that clears the search form. Both public methods run write(), which leaves an existing script
 * alone unless NeedsRewrite finds it outdated or a login change pending. Otherwise scriptText cuts
 * the template to the public or member variant, asciiScript escapes it, and the placeholders are
 * filled. The login value comes from a script already on disk when its hash still fits, so
 * existing files are input as well as output.
 */
#include "web/styles/cMakeSearchCGI.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QRegularExpression>

#include "core/config/HpGeneralSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbError.h"
#include "web/SiteFiles.h"
#include "web/styles/SearchScriptText.h"

namespace {

// The count is stored in front of the salt, so a value written with another count is still checked
// with its own. It may have at most seven digits, the limit of the pattern in fittingLogin.
constexpr int kRounds = 30000;
// 16 bytes make the 32 hex digits that fittingLogin's pattern demands; change both together.
constexpr int kSaltBytes = 16;

QString builtInVersion(bool member) { return member ? QStringLiteral("Version1.02") : QStringLiteral("Version2.19"); }

// A text as the body of a double-quoted Perl literal: printable ASCII as it is, every
// other byte of its CP932 form and the quote, escape and sigil characters as \xHH.
QByteArray perlLiteral(const QString& text) {
    QByteArray out;
    for (const char c : TextCodec::toCp932(text)) {
        const uchar b = uchar(c);
        // Quotes, backslash, $ and @ would end the literal or start an escape or a variable in
        // Perl. So a$b becomes a\x24b; two digits are written even for small bytes, so that a
        // following hex digit is not drawn into the escape.
        if (b >= 0x20 && b < 0x7F && !QByteArrayView("\"'\\$@").contains(char(b)))
            out += char(b);
        else
            out += "\\x" + QByteArray::number(b, 16).toUpper().rightJustified(2, '0');
    }
    return out;
}

// The script text in ASCII: every character beyond ASCII (they stand only in
// double-quoted literals) becomes the \xHH escapes of all its CP932 bytes.
QByteArray asciiScript(const QString& text) {
    QByteArray out;
    out.reserve(text.size() + text.size() / 4);
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            out += char(c.unicode());
        else
            out += perlLiteral(QString(c));
    }
    return out;
}

QByteArray pbkdf2(const QByteArray& password, const QByteArray& salt, int rounds) {
    // The 32 bytes asked for become the 64 hex digits of the stored hash.
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password, salt, rounds, 32);
}

// The login value of a script ("rounds:salt:hash", hex) as written in the file at path,
// when the file is there, names idLiteral and its hash fits the password.
QByteArray fittingLogin(const QString& path, const QByteArray& idLiteral, const QByteArray& password) {
    QFile f(AppEnv::nativePath(path));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Only the first 64 KiB are searched, so the template must assign the id and the password
    // value within them.
    const QByteArray text = f.read(64 * 1024);
    // The id is compared in its escaped form and as a whole line, so abc does not match a script
    // for abcd.
    if (!text.contains("\nmy $user_id = \"" + idLiteral + "\";\n"))
        return {};
    static const QRegularExpression pw(QStringLiteral("\nmy \\$user_pw = \"(\\d{1,7}):([0-9a-f]{32}):([0-9a-f]{64})\";\n"));
    const QRegularExpressionMatch m = pw.match(QString::fromLatin1(text));
    if (!m.hasMatch())
        return {};
    const int rounds = m.captured(1).toInt();
    const QByteArray salt = QByteArray::fromHex(m.captured(2).toLatin1());
    if (rounds < 1 || pbkdf2(password, salt, rounds).toHex() != m.captured(3).toLatin1())
        return {};
    return (m.captured(1) + u':' + m.captured(2) + u':' + m.captured(3)).toLatin1();
}

// The other script of the pair: the member script beside the public one's data, or the
// public script two folders up.
QString otherScript(const QString& path, bool member) {
    // The path is cut at backslashes: C:\hp\list.cgi leads to C:\hp\cdata\kaiin\list.cgi and, for
    // the member script, back again.
    const qsizetype cut = path.lastIndexOf(u'\\');
    const QString folder = cut < 0 ? QString() : path.left(cut + 1);
    if (!member)
        return folder + QStringLiteral("cdata\\kaiin\\list.cgi");
    QString up = folder;
    for (int i = 0; i < 2; ++i) {
        up.chop(1);
        const qsizetype c = up.lastIndexOf(u'\\');
        up = c < 0 ? QString() : up.left(c + 1);
    }
    return up + QStringLiteral("list.cgi");
}

QByteArray loginValue(const QString& path, bool member, const QByteArray& idLiteral) {
    const QString& id = HpGeneralSetting.MemberID;
    const QString& password = HpGeneralSetting.PassWord;
    if (id.isEmpty() || password.isEmpty())
        return {};
    const QByteArray secret = TextCodec::toCp932(password);
    // The other script is asked first so that the pair ends up with one salt. The script's own old
    // value comes second, so a rewrite for a new version alone keeps the salt.
    for (const QString& candidate : {otherScript(path, member), path}) {
        const QByteArray kept = fittingLogin(candidate, idLiteral, secret);
        if (!kept.isEmpty())
            return kept;
    }
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    return QByteArray::number(kRounds) + ':' + salt.toHex() + ':' + pbkdf2(secret, salt, kRounds).toHex();
}

QString scriptText(bool member) {
    QStringList kept;
    bool skipping = false;
    // The block named here is the one to leave out: the member script drops PUBLIC parts, the
    // public script MEMBER parts. A marker counts only when it fills its line exactly.
    const QString block = member ? QStringLiteral("PUBLIC") : QStringLiteral("MEMBER");
    for (const QString& line : QString::fromUtf8(SearchScriptText::kTemplate).split(u'\n')) {
        if (line == QStringLiteral("#{") + block + u'}') {
            skipping = true;
            continue;
        }
        if (line == QStringLiteral("#{/") + block + u'}') {
            skipping = false;
            continue;
        }
        // Markers of the kept block vanish, while the lines between them stay.
        if (line == u"#{PUBLIC}" || line == u"#{/PUBLIC}" || line == u"#{MEMBER}" || line == u"#{/MEMBER}")
            continue;
        if (!skipping)
            kept << line;
    }
    return kept.join(u'\n');
}

} // namespace

bool cMakeSearchCGI::NeedsRewrite(const QString& path, bool member) const {
    QFile f(AppEnv::nativePath(path));
    QString stored;
    if (f.open(QIODevice::ReadOnly)) {
        // The version stands on the third line; a shorter file has none.
        QByteArray line;
        int lines = 0;
        // After three reads, line holds the third line. An unreadable or shorter file leaves
        // stored empty, which sorts before the built-in version and so asks for a rewrite.
        for (; lines < 3 && !f.atEnd(); ++lines)
            line = f.readLine(4096);
        if (lines == 3)
            stored = TextCodec::fromCp932(line);
    }
    for (const QChar c : {u'#', u'【', u'】', u'[', u']'})
        stored.remove(c);
    stored = stored.trimmed();
    // This compares text, not numbers: Version2.9 would count as newer than Version2.19, so keep
    // the number of digits when raising a version.
    if (builtInVersion(member) > stored)
        return true;
    const SettingsFile dat(SettingsPaths::sysDatFile());
    if (dat.readText(QStringLiteral("DaDivu"), QStringLiteral("PasswordChange")).trimmed() != u"1")
        return false;
    // The member check uses up the key, so the public script has to be made first to see the
    // change.
    if (member)
        IniFile::deleteKey(AppEnv::nativePath(SettingsPaths::sysDatFile()), u"DaDivu", u"PasswordChange");
    return true;
}

void cMakeSearchCGI::write(bool member) const {
    const QString path = CGIPath;
    if (path.isEmpty())
        return;
    if (QFileInfo::exists(AppEnv::nativePath(path)) && !NeedsRewrite(path, member))
        return;
    const QByteArray idLiteral = perlLiteral(HpGeneralSetting.MemberID);
    QByteArray bytes = asciiScript(scriptText(member));
    const auto put = [&](const char* key, const QByteArray& value) { bytes.replace(QByteArray("{{") + key + "}}", value); };
    put("VERSION", TextCodec::toCp932(QStringLiteral("【 ") + builtInVersion(member) + QStringLiteral(" 】")));
    put("CDATA", member ? "./" : "./cdata/");
    put("BDATA", member ? "./" : "./bdata/");
    put("MEMCDATA", member ? "./" : "./cdata/kaiin/");
    put("MEMBDATA", member ? "./" : "./bdata/kaiin/");
    put("TOKENS", member ? "./logins.dat" : "./cdata/kaiin/logins.dat");
    put("USER_ID", idLiteral);
    // This must run before writeWhole, because loginValue may take the salt from the old script at
    // this same path.
    put("USER_PW", loginValue(path, member, idLiteral));
    const QString source = QStringLiteral("cMakeSearchCGI");
    SiteFiles::writeWhole(path, bytes, source);
    QFile::setPermissions(AppEnv::nativePath(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                        | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                        | QFileDevice::ExeOther);
}

void cMakeSearchCGI::MakeSearchCGI() { write(false); }

void cMakeSearchCGI::MakeMemberSearchCGI() { write(true); }

namespace mHpHelper {

void MakeResetJS(const QString& path) {
    QStringList lines{QStringLiteral("function FormReset(){")};
    // Each group has its own try block, so a form without the price fields still has the others
    // cleared. Within a group, a missing first field also skips the second.
    for (const char* group : {"price1,price2", "kind", "space1,space2", "area1,area2"}) {
        lines << QStringLiteral("\ttry{");
        for (const QString& field : QString::fromLatin1(group).split(u','))
            lines << QStringLiteral("\t\tdocument.data.") + field + QStringLiteral(".value = \"\";");
        lines << QStringLiteral("\t}catch(e){}");
    }
    lines << QStringLiteral("}");
    SiteFiles::writeWhole(path, TextCodec::toCp932(lines.join(u'\n') + u'\n'), QStringLiteral("mHpHelper.MakeResetJS"));
}

} // namespace mHpHelper
