#include "core/os/cShlwVB.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbError.h"

namespace {

// Rounds to a whole number with halves going to the even number.
double roundHalfEven(double v) { return std::nearbyint(v); }

// "###,##0.##": thousands grouped, at most two decimals, trailing zero
// decimals dropped, the point kept.
QString formatTwoDecimals(double v) {
    QString text = QString::number(v, 'f', 2);
    while (text.endsWith(u'0'))
        text.chop(1);
    const qsizetype point = text.indexOf(u'.');
    QString whole = text.left(point);
    const QString rest = text.mid(point);
    const bool negative = whole.startsWith(u'-');
    if (negative)
        whole.remove(0, 1);
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, u',');
    return (negative ? QStringLiteral("-") : QString()) + whole + rest;
}

QString formatWhole(double v) {
    QString text = QString::number(roundHalfEven(v), 'f', 0);
    const bool negative = text.startsWith(u'-');
    if (negative)
        text.remove(0, 1);
    for (qsizetype i = text.size() - 3; i > 0; i -= 3)
        text.insert(i, u',');
    return (negative ? QStringLiteral("-") : QString()) + text;
}

} // namespace

qsizetype cShlwVB::lastSeparator(const QString& path) {
    for (qsizetype i = path.size() - 1; i >= 0; --i)
        if (isSeparator(path.at(i)))
            return i;
    return -1;
}

QString cShlwVB::VBAddBackslash(const QString& path) {
    if (!path.isEmpty() && isSeparator(path.back()))
        return path;
    return path + u'\\';
}

QString cShlwVB::VBRemoveBackslash(const QString& path) {
    if (!path.isEmpty() && isSeparator(path.back()))
        return path.left(path.size() - 1);
    return path;
}

QString cShlwVB::VBFindPathName(const QString& path, bool keepBackslash) {
    const qsizetype sep = lastSeparator(path);
    if (sep < 0)
        return path;
    return path.left(keepBackslash ? sep + 1 : sep);
}

QString cShlwVB::VBFindFileName(const QString& path) {
    const qsizetype start = lastSeparator(path) + 1;
    const qsizetype dot = path.lastIndexOf(u'.');
    const qsizetype nameLength = path.size() - start;
    const qsizetype extLength = dot >= start ? path.size() - dot : 0;
    return path.mid(start, nameLength - extLength);
}

QString cShlwVB::VBFindExtension(const QString& path, bool withDot) {
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot < 0)
        return path;
    return path.mid(withDot ? dot : dot + 1);
}

QString cShlwVB::VBRemoveExtension(const QString& path) {
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot < 0)
        return path;
    return path.left(dot);
}

QString cShlwVB::VBRenameExtension(const QString& path, const QString& newExtension) {
    return VBRemoveExtension(path) + u'.' + newExtension;
}

QString cShlwVB::VBStripPath(const QString& path) { return path.mid(lastSeparator(path) + 1); }

QString cShlwVB::VBFindFolderName(const QString& path) { return VBStripPath(VBRemoveBackslash(path)); }

bool cShlwVB::VBIsUNC(const QString& path) {
    return path.size() >= 2 && path.at(0) == u'\\' && path.at(1) == u'\\';
}

bool cShlwVB::VBIsURL(const QString& text) { return text.contains(QStringLiteral("://")); }

QString cShlwVB::VBFormatKBSize(double size) {
    static const struct {
        int power;
        const char16_t* unit;
    } units[] = {{4, u" TB"}, {3, u" GB"}, {2, u" MB"}, {1, u" KB"}};
    for (const auto& u : units) {
        const double quotient = size / std::pow(1024.0, u.power);
        if (roundHalfEven(quotient) > 0)
            return formatTwoDecimals(quotient) + QString::fromUtf16(u.unit);
    }
    return formatWhole(size) + QStringLiteral(" ﾊﾞｲﾄ");
}

QString cShlwVB::VBFromTimeInterval(qint32 milliseconds) {
    const double seconds = milliseconds / 1000.0;
    if (seconds <= 60)
        return QString::number(qint64(roundHalfEven(seconds))) + QStringLiteral("秒");
    const qint64 t = qint64(roundHalfEven(seconds));
    const qint64 m = t / 60;
    if (m > 60) {
        const qint64 hours = m / 60;
        const qint64 minutes = m % 60;
        QString text = QString::number(hours) + QStringLiteral("時間");
        if (minutes > 0)
            text += QString::number(minutes) + QStringLiteral("分");
        return text;
    }
    QString text = QString::number(m) + QStringLiteral("分");
    if (t % 60 > 0)
        text += QString::number(t % 60) + QStringLiteral("秒");
    return text;
}

QString cShlwVB::VBStrStr(const QString& text, const QString& sought, bool caseSensitive) {
    const qsizetype at = text.indexOf(sought, 0, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
    if (at < 0)
        return QString();
    return text.mid(at);
}

qint16 cShlwVB::VBMakeSureDirectoryPathExists(const QString& folderPath) {
    int number = 0;
    if (VBMakeSureDirectoryPathExists(folderPath, number) == 0)
        return 0;
    ShowMakePathError(number);
    return -1;
}

void cShlwVB::ShowMakePathError(int number) {
    MsgBox::show(QString::number(number) + QStringLiteral("\r\n") + VbError::describe(number), MsgBox::vbCritical);
}

qint16 cShlwVB::VBMakeSureDirectoryPathExists(const QString& folderPath, int& errorNumber) {
    errorNumber = 0;
    QString path = VBAddBackslash(folderPath);
    // The root: "/" for an absolute path of this machine, "\\server\share\" for a
    // UNC text, AppFolder() for a relative one.
    QString current;
    QString rest;
    if (VBIsUNC(path)) {
        qsizetype serverEnd = path.indexOf(u'\\', 2);
        qsizetype shareEnd = serverEnd < 0 ? -1 : path.indexOf(u'\\', serverEnd + 1);
        if (shareEnd < 0)
            shareEnd = path.size() - 1;
        current = path.left(shareEnd + 1);
        rest = path.mid(shareEnd + 1);
    } else if (isSeparator(path.at(0))) {
        current = QStringLiteral("/");
        rest = path.mid(1);
    } else {
        current = AppFolder();
        rest = path;
    }
    rest.replace(u'/', u'\\');
    const QStringList pieces = rest.split(u'\\');
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i) { // the last piece is empty
        if (pieces[i].isEmpty())
            continue;
        const QString native = AppEnv::nativePath(current + pieces[i]);
        current += pieces[i] + u'\\';
        const QFileInfo info(native);
        if (info.isDir())
            continue;
        int number = 0;
        if (info.exists()) {
            number = 58; // a file is in the way
        } else {
            errno = 0;
            if (QDir().mkdir(native))
                continue;
            // Made meanwhile by another thread or process: there all the same.
            if (QFileInfo(native).isDir())
                continue;
            number = (errno == EACCES || errno == EPERM || errno == EROFS) ? 70 : 76;
        }
        errorNumber = number;
        return -1;
    }
    return 0;
}
