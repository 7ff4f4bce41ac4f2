#pragma once
// The mail client's options of one user: section [Property] of the options file
// AppFolder + "system\" + <user> + "SysMail.ini", and RecipAllType from the shared
// AppFolder + "system\SysMailCfg.ini" (read only; set by hand).
//
// Set SysMailPath, then MailPropertyRead and read the members, or set members and
// MailPropertyWrite. Nothing is cached: every read goes to the files. A new object
// holds 0 in every number and empty texts.
//
// Keys and their defaults (a missing file or key reads as the default):
//   NonPopUpErr 0, AutoRead 0, AutoReadMinute 5, NewMailAlarm 1, AlarmWay "Normal",
//   OpeningMailRead 0, StopHtml 0, AutoDownLoad 1, AutoReturn 75, AutoIndent 1,
//   IndentWay "> ", TroubleAction 0, AllAcountRead 0, UseAcountNo<n> 0 (n: the selected
//   data set's number, none for the base set), BccAddress "", SendOpenConfirm 0,
//   OpenConfirmRequest 0 (32-bit), OpenRequestNonAddress 0, ErrMailDeleteMode 0 and
//   RecipAllUser 0 (read, never written: set by hand).
// Every number but OpenConfirmRequest is 16-bit: a stored value outside -32768..32767
// stops the read at that key with SettingsKeyError 6 naming file, section and key
// (the members read before it keep their new values, the later ones their old ones).
// An empty SysMailPath raises VbError 17.

#include <QString>
#include <QtGlobal>

// ErrMailDeleteMode of the last options read (0 until then): the receive run's copy.
extern qint16 gErrMailDeleteMode;

class cMailProperty {
public:
    void setSysMailPath(const QString& path) { m_sysMailPath = path; }

    qint16 OpenRequestNonAddress() const { return m_openRequestNonAddress; }
    void setOpenRequestNonAddress(qint16 v) { m_openRequestNonAddress = v; }
    qint32 OpenConfirmRequest() const { return m_openConfirmRequest; }
    void setOpenConfirmRequest(qint32 v) { m_openConfirmRequest = v; }
    qint16 SendOpenConfirm() const { return m_sendOpenConfirm; }
    void setSendOpenConfirm(qint16 v) { m_sendOpenConfirm = v; }
    QString BccAddress() const { return m_bccAddress; }
    void setBccAddress(const QString& v) { m_bccAddress = v; }
    qint16 NonPopUpErr() const { return m_nonPopUpErr; }
    void setNonPopUpErr(qint16 v) { m_nonPopUpErr = v; }
    qint16 AutoRead() const { return m_autoRead; }
    void setAutoRead(qint16 v) { m_autoRead = v; }
    qint16 AutoReadMinute() const { return m_autoReadMinute; }
    void setAutoReadMinute(qint16 v) { m_autoReadMinute = v; }
    qint16 NewMailAlarm() const { return m_newMailAlarm; }
    void setNewMailAlarm(qint16 v) { m_newMailAlarm = v; }
    QString AlarmWay() const { return m_alarmWay; }
    void setAlarmWay(const QString& v) { m_alarmWay = v; }
    qint16 OpeningMailRead() const { return m_openingMailRead; }
    void setOpeningMailRead(qint16 v) { m_openingMailRead = v; }
    qint16 StopHtml() const { return m_stopHtml; }
    void setStopHtml(qint16 v) { m_stopHtml = v; }
    qint16 AutoDownLoad() const { return m_autoDownLoad; }
    void setAutoDownLoad(qint16 v) { m_autoDownLoad = v; }
    qint16 AutoReturn() const { return m_autoReturn; }
    void setAutoReturn(qint16 v) { m_autoReturn = v; }
    qint16 AutoIndent() const { return m_autoIndent; }
    void setAutoIndent(qint16 v) { m_autoIndent = v; }
    QString IndentWay() const { return m_indentWay; }
    void setIndentWay(const QString& v) { m_indentWay = v; }
    qint16 TroubleAction() const { return m_troubleAction; }
    void setTroubleAction(qint16 v) { m_troubleAction = v; }
    qint16 AllAcountRead() const { return m_allAcountRead; }
    void setAllAcountRead(qint16 v) { m_allAcountRead = v; }
    qint16 UseAcountNo() const { return m_useAcountNo; }
    void setUseAcountNo(qint16 v) { m_useAcountNo = v; }
    qint16 RecipAllType() const { return m_recipAllType; }
    void setRecipAllType(qint16 v) { m_recipAllType = v; }
    qint16 RecipAllUser() const { return m_recipAllUser; }
    void setRecipAllUser(qint16 v) { m_recipAllUser = v; }

    // Shared receiving with this user fetching: RecipAllUser AND RecipAllType is not 0.
    bool IsRecipUser() const { return (m_recipAllUser & m_recipAllType) != 0; }
    // Shared receiving with this user not fetching: (NOT RecipAllUser as a truth value)
    // AND RecipAllType, so RecipAllType 2 with RecipAllUser 1 is neither.
    bool IsRecipNonUser() const { return m_recipAllUser == 0 && m_recipAllType != 0; }
    qint16 ErrMailDeleteMode() const { return m_errMailDeleteMode; }

    // Writes every member but ErrMailDeleteMode, RecipAllUser and RecipAllType into
    // [Property] of the options file in one replace of the file (other keys and
    // sections stay as they are). A file that cannot be written raises VbError 70 and
    // keeps every old value.
    void MailPropertyWrite() const;
    // Fills every member from the two files and sets gErrMailDeleteMode.
    void MailPropertyRead();

private:
    QString m_sysMailPath;
    qint16 m_nonPopUpErr = 0;
    QString m_bccAddress;
    qint16 m_sendOpenConfirm = 0;
    qint32 m_openConfirmRequest = 0;
    qint16 m_openRequestNonAddress = 0;
    qint16 m_autoRead = 0;
    qint16 m_autoReadMinute = 0;
    qint16 m_newMailAlarm = 0;
    QString m_alarmWay;
    qint16 m_openingMailRead = 0;
    qint16 m_stopHtml = 0;
    qint16 m_autoDownLoad = 0;
    qint16 m_autoReturn = 0;
    qint16 m_autoIndent = 0;
    QString m_indentWay;
    qint16 m_troubleAction = 0;
    qint16 m_allAcountRead = 0;
    qint16 m_useAcountNo = 0;
    qint16 m_recipAllType = 0;
    qint16 m_recipAllUser = 0;
    qint16 m_errMailDeleteMode = 0;
};
