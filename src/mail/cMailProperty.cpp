/*
 * Loads one user's mail options from an ini file into the object and stores them back. A read goes
 * key by key into the members, copies the delete mode to a global and then takes one more value
 * from a shared file; a write gathers its keys in a list and hands them over in a single call.
 * Both need the path set beforehand, and both build the account key from the data set selected at
 * that moment.
 */
#include "mail/cMailProperty.h"

#include "core/config/SettingsFile.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/StoreTables.h"
#include "platform/ini/IniFile.h"
#include "platform/ini/cPrivateProfile.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbError.h"

// Process-wide: with several cMailProperty objects the latest read decides its value, and
// MailPropertyWrite leaves it alone.
qint16 gErrMailDeleteMode = 0;

namespace {

const QString kSection = QStringLiteral("Property");

// Called before any file object is made, so an unset path ends in error 17 with the calling method
// as its source.
void requirePath(const QString& path, const char* source) {
    if (path.isEmpty())
        throw VbError(17, VbError::describe(17), QString::fromLatin1(source));
}

// With SelectNumber "2" the key is "UseAcountNo2". When the selection changes between a read and a
// write, the value lands under the new data set's key.
QString useAcountKey() {
    return QStringLiteral("UseAcountNo") + StoreTables::SelectNumber();
}

} // namespace

void cMailProperty::MailPropertyRead() {
    requirePath(m_sysMailPath, "cMailProperty.MailPropertyRead");
    const SettingsFile file(m_sysMailPath);
    cPrivateProfile ini;
    ini.setFileName(m_sysMailPath);
    ini.setSectionName(kSection);
    auto number = [&](const char* key, int def) {
        return file.readInteger(kSection, QString::fromLatin1(key), def);
    };
    // A missing text key reads as its default exactly ("> " keeps its blank).
    auto text = [&](const char* key, const QString& def) {
        ini.setKeyName(QString::fromLatin1(key));
        // IniFile::value just tells whether the key exists; the text comes from GetStrValue, which
        // depends on the key name set above.
        return IniFile::value(AppEnv::nativePath(m_sysMailPath), kSection, ini.KeyName()) ? ini.GetStrValue()
                                                                                          : def;
    };

    m_nonPopUpErr = number("NonPopUpErr", 0);
    m_autoRead = number("AutoRead", 0);
    m_autoReadMinute = number("AutoReadMinute", 5);
    m_newMailAlarm = number("NewMailAlarm", 1);
    m_alarmWay = text("AlarmWay", QStringLiteral("Normal"));
    m_openingMailRead = number("OpeningMailRead", 0);
    m_stopHtml = number("StopHtml", 0);
    m_autoDownLoad = number("AutoDownLoad", 1);
    m_autoReturn = number("AutoReturn", 75);
    m_autoIndent = number("AutoIndent", 1);
    m_indentWay = text("IndentWay", QStringLiteral("> "));
    m_troubleAction = number("TroubleAction", 0);
    m_allAcountRead = number("AllAcountRead", 0);
    m_useAcountNo = file.readInteger(kSection, useAcountKey(), 0);
    m_bccAddress = text("BccAddress", QString());
    m_sendOpenConfirm = number("SendOpenConfirm", 0);
    // A 32-bit value, hence readLong instead of the 16-bit path through number.
    m_openConfirmRequest = file.readLong(kSection, QStringLiteral("OpenConfirmRequest"), 0);
    m_openRequestNonAddress = number("OpenRequestNonAddress", 0);
    m_errMailDeleteMode = number("ErrMailDeleteMode", 0);
    m_recipAllUser = number("RecipAllUser", 0);

    // Set once the user's file has been read through: an error at an earlier key leaves the old
    // global, while an error in the shared file below comes after the change.
    gErrMailDeleteMode = m_errMailDeleteMode;

    const SettingsFile shared(AppFolder() + QStringLiteral("system\\SysMailCfg.ini"));
    m_recipAllType = shared.readInteger(kSection, QStringLiteral("RecipAllType"), 0);

    Logger().DebugOut(QStringLiteral("cMailProperty.MailPropertyRead.RecipAllUser=") +
                      QString::number(m_recipAllUser));
    Logger().DebugOut(QStringLiteral("cMailProperty.MailPropertyRead.RecipAllType=") +
                      QString::number(m_recipAllType));
}

void cMailProperty::MailPropertyWrite() const {
    requirePath(m_sysMailPath, "cMailProperty.MailPropertyWrite");
    // One locked replace of the file: either every option is written or none.
    QList<std::pair<QString, std::optional<QString>>> keys;
    // Collects the pair; the file stays untouched until writeKeys below.
    auto write = [&](const QString& key, const QString& value) { keys.append({key, value}); };
    auto number = [&](const char* key, qint32 value) {
        write(QString::fromLatin1(key), QString::number(value));
    };

    // These keys are written whether changed or not, so a new object saved without
    // MailPropertyRead stores its initial zeros: AutoReturn becomes 0, where a missing key would
    // have read as 75.
    number("NonPopUpErr", m_nonPopUpErr);
    number("AutoRead", m_autoRead);
    number("AutoReadMinute", m_autoReadMinute);
    number("NewMailAlarm", m_newMailAlarm);
    write(QStringLiteral("AlarmWay"), m_alarmWay);
    number("OpeningMailRead", m_openingMailRead);
    number("StopHtml", m_stopHtml);
    number("AutoDownLoad", m_autoDownLoad);
    number("AutoReturn", m_autoReturn);
    number("AutoIndent", m_autoIndent);
    write(QStringLiteral("IndentWay"), m_indentWay);
    number("TroubleAction", m_troubleAction);
    number("AllAcountRead", m_allAcountRead);
    write(useAcountKey(), QString::number(m_useAcountNo));
    write(QStringLiteral("BccAddress"), m_bccAddress);
    number("SendOpenConfirm", m_sendOpenConfirm);
    number("OpenConfirmRequest", m_openConfirmRequest);
    number("OpenRequestNonAddress", m_openRequestNonAddress);
    if (!IniFile::writeKeys(AppEnv::nativePath(m_sysMailPath), kSection, keys))
        throw VbError(70, VbError::describe(70), QStringLiteral("cMailProperty.MailPropertyWrite"));
}
