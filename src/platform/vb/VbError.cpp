/*
 * Maps run-time error numbers to their Japanese texts and turns the last failure of a file into
 * such an error. fromFile derives the number from the file's error code and from what exists on
 * disk, takes the text from describe and adds Qt's own detail to it.
 */
#include "platform/vb/VbError.h"

#include <QFileDevice>
#include <QFileInfo>

QString VbError::describe(int number) {
    switch (number) {
    case 5: return QStringLiteral("プロシージャの呼び出し、または引数が不正です。");
    case 6: return QStringLiteral("オーバーフローしました。");
    case 9: return QStringLiteral("インデックスが有効範囲にありません。");
    case 11: return QStringLiteral("0 で除算しました。");
    case 13: return QStringLiteral("型が一致しません。");
    case 17: return QStringLiteral("要求された操作は実行できません。");
    case 52: return QStringLiteral("ファイル名または番号が不正です。");
    case 53: return QStringLiteral("ファイルが見つかりません。");
    case 57: return QStringLiteral("デバイス I/O エラーです。");
    case 58: return QStringLiteral("既に同名のファイルが存在しています。");
    case 61: return QStringLiteral("ディスクの空き容量が不足しています。");
    case 62: return QStringLiteral("ファイルにこれ以上データがありません。");
    case 68: return QStringLiteral("デバイスが準備されていません。");
    case 70: return QStringLiteral("書き込みできません。");
    case 75: return QStringLiteral("パス名が無効です。");
    case 76: return QStringLiteral("パスが見つかりません。");
    case 94: return QStringLiteral("Null の使い方が不正です。");
    case 380: return QStringLiteral("プロパティの値が不正です。");
    case 481: return QStringLiteral("ピクチャが不正です。");
    default: return QString();
    }
}

VbError VbError::fromFile(const QFileDevice& file, const QString& source) {
    int number = 57;
    const QFileInfo info(file.fileName());
    switch (file.error()) {
    case QFileDevice::PermissionsError: number = 70; break;
    case QFileDevice::OpenError:
    case QFileDevice::RenameError:
    case QFileDevice::RemoveError:
    case QFileDevice::CopyError:
        // The folder is tested first, because a file in a missing folder is missing too and would
        // otherwise be reported as 53. Only an open failure can give 53; a failed rename, remove
        // or copy in an existing folder gives 70.
        if (!info.absoluteDir().exists())
            number = 76;
        else if (file.error() == QFileDevice::OpenError && !info.exists() && !file.isWritable())
            number = 53;
        else
            number = 70;
        break;
    // Read and write failures end here, as does a file with no error set.
    default: number = 57; break;
    }
    QString description = describe(number);
    const QString detail = file.errorString();
    // "Unknown error" is Qt's default text and carries no detail, so it is left out.
    if (!detail.isEmpty() && detail != QLatin1String("Unknown error"))
        description += QStringLiteral(" (") + detail + u')';
    return VbError(number, description, source);
}
