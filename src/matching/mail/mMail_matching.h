#pragma once
// Matching mail bodies: a list of properties rendered by the matching template
// renderer (cMatchingTemplate) as HTML into the body file, as plain text for PC
// addresses, and as a shortened plain text for mobile addresses.
//
// The HTML body file is AppFolder + "Temp\<user>\bukken<n>.html" (user: the login
// name the sender lock checker holds; n: the selected store number, "" for the base
// set), written in CP932 line by line, each line ended by CR LF. It stays for the
// caller and is replaced by the next HTML build of the same user and store.
//
// Nothing here catches an error: a template, database or file error reaches the caller.

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace mMail {

// The HTML builders: the rendered body goes into the body file. With the mailer mode
// (ConfigSetting.OutlookMode) not 0 the file is read back and its text returned (it
// begins with CR LF and has no line break at its end); with mode 0 the file gets
// "</BODY>" and "</HTML>" lines and the caller uses the file (the text returned is "").
QString MakeMatchingHtml(const QList<qint64>& properties, const QString& title, const QString& custNo,
                         const QString& kibouNo, bool detail, std::int32_t style, const QString& sendAddress);
QString MakeMixMatchingHtml(const QList<qint64>& mainList, const QList<qint64>& subList, std::int16_t device,
                            const QString& title, std::int16_t explanationKind, const QString& custNo,
                            const QString& kibouNo, bool mainDetail, bool subDetail, std::int32_t style,
                            const QString& sendAddress);

// The text builders for PC addresses: the rendered text as it is.
QString MakeMatchingText(const QList<qint64>& properties, const QString& title, const QString& custNo,
                         const QString& kibouNo, bool detail, std::int32_t style);
QString MakeMixMatchingText(const QList<qint64>& mainList, const QList<qint64>& subList, std::int16_t device,
                            const QString& title, std::int16_t explanationKind, const QString& custNo,
                            const QString& kibouNo, bool mainDetail, bool subDetail, std::int32_t style);

// The mobile builders (style 3, no customer, no wish, no title): each list is cut to
// its first MailCount entries (SysDat<n>.ini [PhMail], default 2).
QString MakePhoneMatchingText(const QList<qint64>& properties, bool detail);
QString MakePhoneMixMatchingText(const QList<qint64>& mainList, const QList<qint64>& subList,
                                 std::int16_t explanationKind, bool mainDetail, bool subDetail);

// The property numbers as decimal texts, all of them or the first MailCount.
QStringList BukkenNumbers(const QList<qint64>& properties);
QStringList PhoneBukkenNumbers(const QList<qint64>& properties);

// The body file of the current user and store (a native path).
QString MatchingBodyFile();
// Appends the text and CR LF to the file in CP932 (created when missing).
void AppendLineToFile(const QString& path, const QString& text);
// The file's lines, each preceded by CR LF (a line ends at CR, CR LF or LF), the
// event loop running after every line.
void ReadFileText(const QString& path, QString& text);

} // namespace mMail
