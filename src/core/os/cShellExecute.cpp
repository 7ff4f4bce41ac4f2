#include "core/os/cShellExecute.h"

#include "core/os/ShellOpen.h"
#include "platform/os/Launcher.h"

QString cShellExecute::OperationString() const { return ShellOpen::verbText(m_operation); }

QString cShellExecute::errorText(int code) {
    switch (code) {
    case 0: return QStringLiteral("メモリまたはリソースが不足しています");
    case 2: return QStringLiteral("ファイルが見つかりません");
    case 3: return QStringLiteral("パスが見つかりません");
    case 5: return QStringLiteral("アクセスは拒否されました");
    case 11: return QStringLiteral("不正な形式の実行ファイルです");
    case 27: return QStringLiteral("関連付けが不完全です");
    case 31: return QStringLiteral("関連付けが指定されていません");
    default: return QStringLiteral("ファイルが開けません");
    }
}

qint16 cShellExecute::Execute(qintptr hWnd, qint32 verb, const QString& path, const QString& parameters,
                              qint32 showCommand) {
    Q_UNUSED(hWnd);
    Q_UNUSED(showCommand); // the desktop decides how windows are shown
    const qint32 op = verb == 2 ? m_operation : verb;
    const QString file = path.isEmpty() ? m_pathFolder : path;
    const QString params = parameters.isEmpty() ? m_parameter : parameters;
    const ShellOpen::Result r = ShellOpen::run(ShellOpen::verbText(op), file, params, Launcher::instance());
    if (r.code > 32) {
        m_errorMessage.clear();
        return 0;
    }
    m_errorMessage = errorText(r.code);
    return -1;
}
