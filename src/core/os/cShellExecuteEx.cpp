#include "core/os/cShellExecuteEx.h"

#include <QCoreApplication>

#include "core/os/ShellOpen.h"
#include "platform/os/Launcher.h"
#include "platform/os/ProcessTable.h"

QString cShellExecuteEx::OperationString() const { return ShellOpen::verbText(m_operation); }

QString cShellExecuteEx::errorText(int code) {
    switch (code) {
    case 2: return QStringLiteral("ファイルが見つかりません");
    case 3: return QStringLiteral("パスが見つかりません");
    case 5: return QStringLiteral("アクセスは拒否されました");
    case 8: return QStringLiteral("メモリが不足しています");
    case 27: return QStringLiteral("関連付けが不完全です");
    case 28: return QStringLiteral("DDEがTime Outです");
    case 29: return QStringLiteral("DDEが失敗しました");
    case 30: return QStringLiteral("DDEがビジーです");
    case 31: return QStringLiteral("関連付けが指定されていません");
    case 32: return QStringLiteral("DDLが見つかりません");
    default: return QStringLiteral("ファイルが開けません");
    }
}

qint16 cShellExecuteEx::Execute(qintptr hWnd, qint32 verb, const QString& path, const QString& parameters,
                                qint32 showCommand, qint32 mask) {
    Q_UNUSED(hWnd);
    Q_UNUSED(showCommand);
    Q_UNUSED(mask); // error dialogs are never shown; the process id is always kept
    const qint32 op = verb == 2 ? m_operation : verb;
    const QString file = path.isEmpty() ? m_pathFolder : path;
    const QString params = parameters.isEmpty() ? m_parameter : parameters;
    const ShellOpen::Result r = ShellOpen::run(ShellOpen::verbText(op), file, params, Launcher::instance());
    if (r.code > 32) {
        m_errorMessage.clear();
        m_hProcess = r.pid;
        return 0;
    }
    m_errorMessage = errorText(r.code);
    m_hProcess = 0;
    return -1;
}

void cShellExecuteEx::Wait(qint64 process, qint32 timeoutMs) {
    const qint64 pid = process != 0 ? process : m_hProcess;
    if (pid <= 0)
        return;
    if (timeoutMs < 0) {
        ProcessTable::waitForExit(pid, -1);
        return;
    }
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (ProcessTable::waitForExit(pid, timeoutMs))
            return;
    }
}
