/*
 * Builds the AppError values for mail trouble by two routes: make() takes its text from the fixed
 * table in describe(), while reply() bypasses that table and puts the server's own words under the
 * single number ServerReply.
 */
#include "platform/mail/MailError.h"

namespace MailError {

QString describe(int number) {
    switch (number) {
    case ConnectionLost:
        return QStringLiteral("サーバーとの接続が切断されました。");
    case TimedOut:
        return QStringLiteral("サーバーからの応答がタイムアウトしました。");
    case Refused:
        return QStringLiteral("サーバーに接続できません。（接続が拒否されました）");
    case NotConnected:
        return QStringLiteral("サーバーに接続していません。");
    case TlsFailed:
        return QStringLiteral("サーバーとの暗号化通信（TLS）を確立できません。");
    case ProtocolError:
        return QStringLiteral("サーバーの応答を解釈できません。");
    case NoAuthentication:
        return QStringLiteral("サーバーが利用可能な認証方式を提供していません。");
    case FileError:
        return QStringLiteral("受信したメールをファイルに書き込めません。");
    case TlsWithdrawn:
        return QStringLiteral("サーバーが暗号化通信に応じませんでした。パスワードは送信していません。");
    case ClearLoginRefused:
        return QStringLiteral("暗号化されていない接続でのパスワード送信が許可されていません。パスワードは送信していません。");
    case HostNotFound:
        return QStringLiteral("サーバー名が見つかりません。");
    // Also reached by ServerReply and by numbers outside the enum, so an empty result means "no
    // fixed text", not "no error".
    default:
        return {};
    }
}

AppError make(int number, const QString& source, const QString& detail) {
    // May start empty; a detail then stands alone in its full-width parentheses.
    QString text = describe(number);
    if (!detail.isEmpty())
        text += QStringLiteral("（") + detail + QStringLiteral("）");
    return AppError(number, text, source);
}

AppError reply(const QString& serverText, const QString& source) {
    // A copy, shortened only from its end: "-ERR no\r\n" becomes "-ERR no", while breaks between
    // the lines of a longer reply stay.
    QString text = serverText;
    while (text.endsWith(u'\r') || text.endsWith(u'\n'))
        text.chop(1);
    return AppError(ServerReply, text, source);
}

} // namespace MailError
