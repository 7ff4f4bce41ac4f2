#pragma once
// Hands a file, folder or web address (http, https) to the desktop with a verb (open,
// edit, explore, print, properties) and turns a failure into a Japanese message.
// Programs start with their parameters as an argument list, never through a shell,
// and only where Launcher::findProgram finds them (see ShellOpen::run).

#include <QString>

class cShellExecute {
public:
    qintptr hWnd() const { return m_hWnd; }
    void setHWnd(qintptr h) { m_hWnd = h; }
    qint32 Operation() const { return m_operation; }
    void setOperation(qint32 code) { m_operation = code; }
    QString OperationString() const;
    QString PathFolder() const { return m_pathFolder; }
    void setPathFolder(const QString& p) { m_pathFolder = p; }
    QString Parameter() const { return m_parameter; }
    void setParameter(const QString& p) { m_parameter = p; }
    qint32 ShowCommand() const { return m_showCommand; }
    void setShowCommand(qint32 c) { m_showCommand = c; }
    QString ErrorMessage() const { return m_errorMessage; }

    // 0 on success, -1 with ErrorMessage set. An argument equal to its
    // default takes the stored field of the same meaning.
    qint16 Execute(qintptr hWnd = 0, qint32 verb = 2, const QString& path = QString(),
                   const QString& parameters = QString(), qint32 showCommand = 1);

    // The message for a shell error code.
    static QString errorText(int code);

private:
    qintptr m_hWnd = 0;
    qint32 m_operation = 2;
    QString m_pathFolder;
    QString m_parameter;
    qint32 m_showCommand = 1;
    QString m_errorMessage;
};
