#pragma once
// Like cShellExecute, and keeps the process id of a started program so that
// the caller can wait for it to end.

#include <QString>

class cShellExecuteEx {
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
    qint32 MaskCommand() const { return m_mask; }
    void setMaskCommand(qint32 m) { m_mask = m; }
    QString ErrorMessage() const { return m_errorMessage; }
    // The process id of the program the last Execute started; 0 when it
    // handed a document to the desktop or failed.
    qint64 hProcess() const { return m_hProcess; }

    // 0 on success, -1 with ErrorMessage set; defaults take the stored fields.
    qint16 Execute(qintptr hWnd = 0, qint32 verb = 2, const QString& path = QString(),
                   const QString& parameters = QString(), qint32 showCommand = 1, qint32 mask = 1100);

    // Waits for the process (0: hProcess) to end. timeoutMs -1 blocks; any
    // other value waits in slices of that length and lets events run before each.
    void Wait(qint64 process = 0, qint32 timeoutMs = -1);

    static QString errorText(int code);

private:
    qintptr m_hWnd = 0;
    qint32 m_operation = 2;
    QString m_pathFolder;
    QString m_parameter;
    qint32 m_showCommand = 1;
    qint32 m_mask = 1100;
    QString m_errorMessage;
    qint64 m_hProcess = 0;
};
