/*
 * Builds the body of a matching mail from lists of property numbers, as HTML written to a file or
 * as plain text. The public builders turn the numbers into decimal texts and pass them to
 * readOneList or readTwoLists, which fill a fresh cMatchingTemplate and let it render; buildHtml
 * wraps that call with the handling of the body file. The file grows only by appending, so the old
 * one has to go before the first line is written. Its path comes from the current user and the
 * selected store, so two builds for the same pair share one file.
 */
#include "matching/mail/mMail_matching.h"

#include "core/config/ConfigSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/shellkt/StoreTables.h"
#include "mail/cSenderChecker.h"
#include "matching/mail/cMatchingTemplate.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace mMail {

namespace {

// MatchingBodyFile spells out the same folder again; a change to one alone would create a folder
// the file is not written to.
QString bodyFolder() { return AppEnv::appPath(QStringLiteral("Temp\\") + cSenderChecker::instance().UserName()); }

// Steps 1 to 5 of an HTML build around the render call.
template <typename Render>
QString buildHtml(Render render) {
    const QString folder = bodyFolder();
    if (!QDir().mkpath(folder))
        throw VbError(76, VbError::describe(76), QStringLiteral("mMail.MakeMatchingHtml"));
    const QString path = MatchingBodyFile();
    // AppendLineToFile only adds to the end, so without this removal the new page would follow the
    // previous one. A file that cannot be deleted stops the build with error 75.
    if (QFileInfo::exists(path) && !QFile::remove(path))
        throw VbError(75, VbError::describe(75), QStringLiteral("mMail.MakeMatchingHtml"));
    // The body is rendered before AppendLineToFile opens the file. If rendering throws, the old
    // file is already gone and no new one exists, so a stale body cannot be taken for the new one.
    AppendLineToFile(path, render());
    // The text is read back rather than taken from the renderer, so the caller gets it as it came
    // through CP932, with uniform line ends and without the closing tags added below.
    if (ConfigSetting.OutlookMode != 0) {
        QString text;
        ReadFileText(path, text);
        return text;
    }
    AppendLineToFile(path, QStringLiteral("</BODY>"));
    AppendLineToFile(path, QStringLiteral("</HTML>"));
    return QString();
}

// The fields every matching body sets.
void prepare(cMatchingTemplate& t, const QString& custNo, const QString& kibouNo, bool textMode, std::int32_t style,
             const QString& title, const QString& sendAddress) {
    t.CustNo = custNo;
    t.KibouNo = kibouNo;
    t.textmode = textMode;
    t.TempStyle = style;
    t.TitleContents = title;
    t.SendAddress = sendAddress;
}

// The one-list body over the property numbers.
QString readOneList(const QStringList& numbers, bool detail, const QString& custNo, const QString& kibouNo,
                    bool textMode, std::int32_t style, const QString& title, const QString& sendAddress = QString()) {
    // ReadTemplate takes no arguments, so the fields must be set first. A new renderer per call
    // keeps the fields of an earlier mail out of this one.
    cMatchingTemplate t;
    prepare(t, custNo, kibouNo, textMode, style, title, sendAddress);
    t.SelectBukkenNo = numbers;
    t.DatailFlg = detail;
    return t.ReadTemplate();
}

// The two-list body: the main list under the explanation of its kind, then the second list.
QString readTwoLists(const QStringList& mainNumbers, const QStringList& subNumbers, bool mainDetail, bool subDetail,
                     std::int16_t explanationKind, std::int16_t device, const QString& custNo, const QString& kibouNo,
                     bool textMode, std::int32_t style, const QString& title,
                     const QString& sendAddress = QString()) {
    cMatchingTemplate t;
    prepare(t, custNo, kibouNo, textMode, style, title, sendAddress);
    t.MSelectBukkenNo = mainNumbers;
    t.SSelectBukkenNo = subNumbers;
    t.MDatailFlg = mainDetail;
    t.SDatailFlg = subDetail;
    return t.ReadMIXTemplate(explanationKind, device);
}

} // namespace

QStringList BukkenNumbers(const QList<qint64>& properties) {
    QStringList out;
    out.reserve(properties.size());
    for (const qint64 no : properties)
        out << QString::number(no);
    return out;
}

QStringList PhoneBukkenNumbers(const QList<qint64>& properties) {
    const SettingsFile dat(SettingsPaths::sysDatFile());
    // A negative MailCount becomes 0 and gives an empty list; passed on as -1, mid would return
    // all entries. With 2, a list of five gives its first two and a list of one stays whole.
    const int limit = std::max(0, int(dat.readInteger(QStringLiteral("PhMail"), QStringLiteral("MailCount"), 2)));
    return BukkenNumbers(properties.mid(0, std::min<qsizetype>(limit, properties.size())));
}

QString MatchingBodyFile() {
    return AppEnv::appPath(QStringLiteral("Temp\\") + cSenderChecker::instance().UserName() + QStringLiteral("\\bukken") +
                           StoreTables::SelectNumber() + QStringLiteral(".html"));
}

void AppendLineToFile(const QString& path, const QString& text) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        throw VbError(75, VbError::describe(75), QStringLiteral("mMail.AppendLineToFile"));
    const QByteArray bytes = TextCodec::toCp932(QString(text + QStringLiteral("\r\n")));
    // Encoded bytes are compared, not characters, since most Japanese characters take two bytes in
    // CP932. The file is closed on return, so the next call or ReadFileText finds the line in it.
    if (f.write(bytes) != bytes.size())
        throw VbError(61, VbError::describe(61), QStringLiteral("mMail.AppendLineToFile"));
}

void ReadFileText(const QString& path, QString& text) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw VbError(53, VbError::describe(53), QStringLiteral("mMail.ReadFileText"));
    const QString all = TextCodec::fromCp932(f.readAll());
    // The content is in memory and the file closed before the loop, because processEvents can run
    // other handlers, which may replace the file. The caller's text is cleared only after a
    // successful open, so a failed one leaves it alone.
    f.close();
    text.clear();
    qsizetype pos = 0;
    while (pos < all.size()) {
        QCoreApplication::processEvents();
        qsizetype end = pos;
        // For "a", CR LF, CR LF, "b" the passes find "a", an empty line and "b". CR LF is skipped
        // as one line end, and a line end at the very end of the file adds no empty line.
        while (end < all.size() && all[end] != u'\r' && all[end] != u'\n')
            ++end;
        text += QStringLiteral("\r\n") + all.mid(pos, end - pos);
        if (end < all.size() && all[end] == u'\r')
            ++end;
        if (end < all.size() && all[end] == u'\n')
            ++end;
        pos = end;
    }
}

QString MakeMatchingHtml(const QList<qint64>& properties, const QString& title, const QString& custNo,
                         const QString& kibouNo, bool detail, std::int32_t style, const QString& sendAddress) {
    return buildHtml([&] {
        return readOneList(BukkenNumbers(properties), detail, custNo, kibouNo, false, style, title, sendAddress);
    });
}

QString MakeMixMatchingHtml(const QList<qint64>& mainList, const QList<qint64>& subList, std::int16_t device,
                            const QString& title, std::int16_t explanationKind, const QString& custNo,
                            const QString& kibouNo, bool mainDetail, bool subDetail, std::int32_t style,
                            const QString& sendAddress) {
    return buildHtml([&] {
        // The helper takes explanationKind before device, the reverse of this function's own
        // parameters. Both are 16-bit integers, so a swap would compile unnoticed.
        return readTwoLists(BukkenNumbers(mainList), BukkenNumbers(subList), mainDetail, subDetail, explanationKind,
                            device, custNo, kibouNo, false, style, title, sendAddress);
    });
}

QString MakeMatchingText(const QList<qint64>& properties, const QString& title, const QString& custNo,
                         const QString& kibouNo, bool detail, std::int32_t style) {
    return readOneList(BukkenNumbers(properties), detail, custNo, kibouNo, true, style, title);
}

QString MakeMixMatchingText(const QList<qint64>& mainList, const QList<qint64>& subList, std::int16_t device,
                            const QString& title, std::int16_t explanationKind, const QString& custNo,
                            const QString& kibouNo, bool mainDetail, bool subDetail, std::int32_t style) {
    return readTwoLists(BukkenNumbers(mainList), BukkenNumbers(subList), mainDetail, subDetail, explanationKind,
                        device, custNo, kibouNo, true, style, title);
}

// The phone bodies: no customer or wish, plain text in style 3, the first properties only.
QString MakePhoneMatchingText(const QList<qint64>& properties, bool detail) {
    return readOneList(PhoneBukkenNumbers(properties), detail, QStringLiteral("0"), QStringLiteral("0"), true, 3,
                       QString());
}

QString MakePhoneMixMatchingText(const QList<qint64>& mainList, const QList<qint64>& subList,
                                 std::int16_t explanationKind, bool mainDetail, bool subDetail) {
    // Each list is cut on its own, so with a MailCount of 2 the mail can hold up to four
    // properties.
    return readTwoLists(PhoneBukkenNumbers(mainList), PhoneBukkenNumbers(subList), mainDetail, subDetail,
                        explanationKind, 2, QStringLiteral("0"), QStringLiteral("0"), true, 3, QString());
}

} // namespace mMail
