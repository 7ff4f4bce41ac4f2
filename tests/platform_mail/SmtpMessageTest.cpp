/*
 * Builds mail messages and encoded header words, turns them into bytes, and checks those bytes
 * both directly and through MimeMessage, which reads them back. The direct checks pin the wire
 * form, such as line lengths, escapes and header text, while reading back shows that names, text
 * and files survive the trip. One message yields a copy to send and a copy to store, which share
 * their Date and Message-ID but not the Bcc line. The fixed clock and the TZ variable are state of
 * the whole process, so tests that change them reset them before they end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include <QDir>
#include <QLocale>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/mail/MailEncode.h"
#include "platform/mail/MimeMessage.h"
#include "platform/mail/SmtpMessage.h"
#include "platform/os/SafeFile.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/Clock.h"

namespace {

// Reads up to the first NUL, so a literal with a NUL inside would be cut short there.
QString u16(const char16_t* text) { return QString::fromUtf16(text); }

bool sevenBit(const QByteArray& bytes) {
    // Where char is signed, a byte such as 0x80 is negative and would pass as small; the cast
    // makes the comparison hold on every platform.
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Splits at LF only, so a CRLF line keeps its CR and counts one byte more, and bytes that end in
// LF give an empty last item.
QList<QByteArray> lines(const QByteArray& bytes) { return bytes.split('\n'); }

// Tied to a scope so that the clock is also reset when a failed ASSERT leaves the test early.
struct FixedClock {
    FixedClock() { Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(10, 20, 30))); }
    ~FixedClock() { Clock::setFixed(QDateTime()); }
};

} // namespace

TEST(MailEncode, EncodedWordsAreSelfContainedAndShort) {
    // "①" alone.
    EXPECT_EQ(MailEncode::encodedWords(u"①"), QList<QByteArray>{"=?ISO-2022-JP?B?GyRCLSEbKEI=?="});
    // Mixes characters whose encoding is easily lost: a circled digit, half-width katakana with
    // separate voicing marks, and a variant kanji. It is also long enough to need several words.
    const QString long1 = u16(u"①㈱～ ｶﾞｲﾄﾞ 髙 見積書のご送付についてのお知らせとお願い、および今後のご予定 ABC");
    const QList<QByteArray> words = MailEncode::encodedWords(long1);
    ASSERT_GT(words.size(), 2);
    QByteArray joined;
    for (const QByteArray& word : words) {
        EXPECT_LE(word.size(), MailEncode::kMaxEncodedWord) << word.constData();
        ASSERT_TRUE(word.startsWith("=?ISO-2022-JP?B?") && word.endsWith("?="));
        // The prefix \"=?ISO-2022-JP?B?\" is 16 bytes and the closing \"?=\" is 2, so the Base64
        // text starts at 16 and is 18 bytes shorter than the word.
        const QByteArray bytes = QByteArray::fromBase64(word.mid(16, word.size() - 18));
        EXPECT_FALSE(TextCodec::fromIso2022jp(bytes).contains(QChar(0xFFFD)));
        // Self-contained: its last escape returns to ASCII.
        const qsizetype lastEscape = bytes.lastIndexOf('\x1b');
        // A word that holds only ASCII has no escape at all and is in order as it stands.
        if (lastEscape >= 0) {
            EXPECT_EQ(bytes.mid(lastEscape, 3), QByteArray("\x1b(B")) << word.constData();
        }
        joined += bytes;
    }
    // The half-width ｶﾞｲﾄﾞ comes back as full-width ガイド: a kana and its voicing mark, two
    // characters before, become one. The bytes of the words can be joined before decoding because
    // each ends in ASCII mode.
    EXPECT_EQ(TextCodec::fromIso2022jp(joined), u16(u"①㈱～ ガイド 髙 見積書のご送付についてのお知らせとお願い、および今後のご予定 ABC"));
}

TEST(MailEncode, HeaderLinesAreFoldedBefore76) {
    QList<QByteArray> tokens;
    for (int i = 0; i < 30; ++i)
        tokens.append("word" + QByteArray::number(i));
    // Thirty tokens of five or six bytes make about 200 bytes with their spaces, so the field
    // cannot fit on one line.
    const QByteArray field = MailEncode::fold("Subject", tokens);
    for (const QByteArray& line : lines(field))
        EXPECT_LE(line.size(), MailEncode::kFoldWidth + 1) << line.constData(); // + the CR
    EXPECT_TRUE(field.endsWith("\r\n"));
    MimeMessage back;
    // A single header field with no blank line or body after it is enough for the reader; the
    // subject then shows that unfolding puts back one space between tokens.
    back.loadBytes(field);
    EXPECT_TRUE(back.subject().startsWith(QStringLiteral("word0 word1 word2")));
    EXPECT_TRUE(back.subject().endsWith(QStringLiteral("word28 word29")));
}

TEST(SmtpMessage, RoundTripOfJapaneseSubjectBodyAndFile) {
    FixedClock clock;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("見積書.pdf"));
    // The length is given because the data holds a NUL at index 9, where a length taken from the
    // string would stop. The 20 bytes are 19 written ones (9 + 3 + 7) and the literal's closing
    // NUL.
    const QByteArray pdfBytes("%PDF-1.4\n\x00\x01\xFF binary", 20);
    {
        // The inner block closes the file, so its bytes are written out before attachFile reads
        // it.
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(pdfBytes);
    }
    SmtpMessage message;
    message.setFrom(u16(u"\"営業部（東京）\"<sales@example.jp>"));
    message.to().add(u16(u"山田様<yamada@example.jp>"));
    // The comma belongs to the name and must not split the entry into two recipients; when read
    // back, the name is in quotes.
    message.to().add(QStringLiteral("Smith, John <john@example.com>"));
    message.cc().add(QStringLiteral("cc@example.jp"));
    message.bcc().add(QStringLiteral("hidden@example.jp"));
    message.setSubject(u16(u"①㈱～ ｶﾞｲﾄﾞ 髙"));
    message.headers().add(MailHeaderList::ReturnPath, QStringLiteral("<sales@example.jp>"));
    message.headers().addLine(QStringLiteral("X-Priority: 1"));
    SmtpPart& text = message.addPart();
    text.headers().add(MailHeaderList::ContentType, QStringLiteral("text/plain; charset=\"iso-2022-jp\""));
    text.headers().add(MailHeaderList::ContentTransferEncoding, QStringLiteral("7bit"));
    text.setText(u16(u"本文 ｶﾞｲﾄﾞ ①\r\n二行目 髙"));
    ASSERT_TRUE(message.attachFile(pdf));
    EXPECT_TRUE(message.attachment());

    const QByteArray sent = message.bytes(SmtpMessage::Copy::Sent);
    const QByteArray stored = message.bytes(SmtpMessage::Copy::Stored);
    EXPECT_TRUE(sevenBit(sent));
    EXPECT_TRUE(sevenBit(stored));
    EXPECT_FALSE(sent.contains("Bcc:"));
    EXPECT_TRUE(stored.contains("Bcc: hidden@example.jp\r\n"));
    // The check stops before the zone offset, since that depends on the zone of the machine
    // running the test.
    EXPECT_TRUE(sent.startsWith("Date: Tue, 14 Jun 2016 10:20:30 "));
    EXPECT_TRUE(sent.contains("\r\nMIME-Version: 1.0\r\n"));
    EXPECT_TRUE(sent.contains("\r\nReturn-Path: <sales@example.jp>\r\n"));
    EXPECT_TRUE(sent.contains("\r\nX-Priority: 1\r\n"));
    // The same Date and Message-ID in both copies.
    const QRegularExpression id(QStringLiteral("Message-ID: (<[^>]+>)"));
    EXPECT_EQ(id.match(QString::fromLatin1(sent)).captured(1), id.match(QString::fromLatin1(stored)).captured(1));
    // ガイド and 髙 in the body as Windows writes them.
    EXPECT_TRUE(sent.contains("\x1b$B%,%$%I\x1b(B"));
    EXPECT_TRUE(sent.contains("\x1b$B|b\x1b(B"));
    // Mail allows 998 bytes in a line without its CRLF; the CR left by the split makes that 999.
    for (const QByteArray& line : lines(sent))
        EXPECT_LE(line.size(), 999);

    MimeMessage back;
    // The stored copy is the one read back, and its content is later compared with the saved file
    // too.
    back.loadBytes(stored);
    EXPECT_EQ(back.subject(), u16(u"①㈱～ ガイド 髙"));
    EXPECT_EQ(back.from(), u16(u"営業部（東京） <sales@example.jp>"));
    EXPECT_EQ(back.to(), (QStringList{u16(u"山田様 <yamada@example.jp>"),
                                      QStringLiteral("\"Smith, John\" <john@example.com>")}));
    EXPECT_EQ(back.cc(), QStringList{QStringLiteral("cc@example.jp")});
    // Parts are numbered from 1: the text comes first and the attached file second, in the order
    // they were added.
    ASSERT_EQ(back.partCount(), 2);
    EXPECT_EQ(back.part(1).text(), u16(u"本文 ガイド ①\r\n二行目 髙"));
    EXPECT_EQ(back.part(2).attachmentFileName(), u16(u"見積書.pdf"));
    EXPECT_EQ(back.part(2).content(), pdfBytes);
    EXPECT_EQ(back.part(2).mimeType(), QByteArray("application/pdf"));

    EXPECT_EQ(message.envelopeSender(), QStringLiteral("sales@example.jp"));
    // The envelope holds bare addresses in the order To, Cc, Bcc. The hidden recipient has to be
    // here, because the sent header does not name it.
    EXPECT_EQ(message.envelopeRecipients(),
              (QStringList{QStringLiteral("yamada@example.jp"), QStringLiteral("john@example.com"),
                           QStringLiteral("cc@example.jp"), QStringLiteral("hidden@example.jp")}));

    const QString saved = dir.filePath(QStringLiteral("sent.eml"));
    ASSERT_TRUE(message.saveToFile(saved));
    QFile f(saved);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Saving without further arguments writes the stored copy. Equal bytes also show that
    // producing the message again does not draw a new Message-ID or boundary.
    EXPECT_EQ(f.readAll(), stored);

    // A new header list takes a new identity.
    message.clearHeaders();
    // The clock still stands at the same moment, so the time in the Message-ID cannot be what
    // makes the two differ.
    EXPECT_NE(id.match(QString::fromLatin1(message.bytes(SmtpMessage::Copy::Sent))).captured(1),
              id.match(QString::fromLatin1(sent)).captured(1));
}

// The copy written without waiting for the disk: whole under its name or not at all,
// never over another file; the file system sync reports a folder it cannot reach.
// The Date field and the Message-ID's time for moments around the changes of summer
// time, in zones east and west of UTC: the local time and offset QDateTime gives.
TEST(SmtpMessage, DateAndMessageIdTimeAcrossSummerTimeChanges) {
    const QByteArray oldZone = qgetenv("TZ");
    // Berlin goes to summer time on 28 March 2021 at 01:00 UTC, so 00:59:59.999 is 01:59:59 +0100
    // and the next case is 03:00:00 +0200. In October 02:30 occurs twice, first with +0200 and
    // then with +0100, so only the offset tells them apart. The 1969 case lies before the epoch
    // and gives a negative millisecond count, -3600000.
    const struct Case {
        const char* zone;
        QDateTime utc;
    } cases[] = {
        {"Asia/Tokyo", QDateTime(QDate(2016, 6, 14), QTime(1, 20, 30, 250), Qt::UTC)},
        {"Europe/Berlin", QDateTime(QDate(2021, 1, 5), QTime(12, 0), Qt::UTC)},
        {"Europe/Berlin", QDateTime(QDate(2021, 3, 28), QTime(0, 59, 59, 999), Qt::UTC)},
        {"Europe/Berlin", QDateTime(QDate(2021, 3, 28), QTime(1, 0), Qt::UTC)},
        {"Europe/Berlin", QDateTime(QDate(2021, 10, 31), QTime(0, 30), Qt::UTC)}, // 02:30 the first time
        {"Europe/Berlin", QDateTime(QDate(2021, 10, 31), QTime(1, 30), Qt::UTC)}, // 02:30 the second time
        {"America/New_York", QDateTime(QDate(2021, 11, 7), QTime(5, 59, 30), Qt::UTC)},
        {"America/New_York", QDateTime(QDate(1969, 12, 31), QTime(23, 0), Qt::UTC)},
    };
    for (const Case& c : cases) {
        qputenv("TZ", c.zone);
        // Changing TZ alone is not enough: tzset makes the C library take up the new zone before
        // any local time is worked out.
        tzset();
        Clock::setFixed(c.utc);
        SmtpMessage message;
        message.setFrom(QStringLiteral("a@example.jp"));
        message.setText(QStringLiteral("x"));
        const QByteArray bytes = message.bytes(SmtpMessage::Copy::Sent);
        Clock::setFixed(QDateTime());

        const QDateTime local = c.utc.toLocalTime();
        // Whole minutes, with the sign written apart from the padded digits: New York in summer is
        // -14400 seconds, so -240 minutes, and gives \"-0400\".
        const int offset = local.offsetFromUtc() / 60;
        // The C locale keeps the English day and month names whatever the locale of the machine,
        // and \"d\" writes 5 January without a leading zero.
        const QString expected = QLocale::c().toString(local, QStringLiteral("ddd, d MMM yyyy hh:mm:ss ")) +
                                 (offset < 0 ? u'-' : u'+') +
                                 QStringLiteral("%1%2")
                                     .arg(std::abs(offset) / 60, 2, 10, QLatin1Char('0'))
                                     .arg(std::abs(offset) % 60, 2, 10, QLatin1Char('0'));
        EXPECT_TRUE(bytes.startsWith("Date: " + expected.toLatin1() + "\r\n")) << c.zone << " " << bytes.left(40).data();
        // The Message-ID keeps the milliseconds that the Date field drops: the Tokyo case ends in
        // 250 there but shows only 10:20:30 in the Date.
        EXPECT_TRUE(bytes.contains("." + QByteArray::number(c.utc.toMSecsSinceEpoch()) + "@example.jp>\r\n"))
            << c.zone;
    }
    // A null value means TZ was not set. Setting it to an empty string instead would select UTC
    // for the tests that follow.
    if (oldZone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", oldZone);
    tzset();
}

TEST(SmtpMessage, CopyWrittenWithoutWaitingForTheDisk) {
    QTemporaryDir dir;
    SmtpMessage message;
    message.setFrom(QStringLiteral("a@example.jp"));
    message.to().add(QStringLiteral("b@example.jp"));
    message.setText(u16(u"控え"));
    // Taken before the save, so the file has to match bytes that were already handed out.
    const QByteArray stored = message.bytes(SmtpMessage::Copy::Stored);

    const QString path = dir.filePath(QStringLiteral("copy.eml"));
    ASSERT_TRUE(message.saveToFile(path, SmtpMessage::Sync::Later));
    EXPECT_TRUE(SafeFile::syncFileSystem(dir.path()));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), stored);
    f.close();

    QFile other(dir.filePath(QStringLiteral("other.eml")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("old");
    other.close();
    // A file already under the name makes the save fail, and its old content must be untouched.
    EXPECT_FALSE(message.saveToFile(other.fileName(), SmtpMessage::Sync::Later));
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    EXPECT_EQ(other.readAll(), QByteArray("old"));

    EXPECT_FALSE(message.saveToFile(dir.filePath(QStringLiteral("none/copy.eml")), SmtpMessage::Sync::Later));
    EXPECT_FALSE(SafeFile::syncFileSystem(dir.filePath(QStringLiteral("none"))));
    // Neither failed save may leave a file behind; the filter lists no hidden files, so the check
    // covers visible names only.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{QStringLiteral("copy.eml"), QStringLiteral("other.eml")}));
}

TEST(SmtpMessage, TextMessageAndEntriesAsAdded) {
    SmtpMessage message;
    message.to().setSeparator(QStringLiteral(","));
    message.to().add(QStringLiteral(" not an address "));
    message.to().add(QString());
    // Entries are kept exactly as added, blanks and empty ones included, and are numbered from 1.
    // Asking past the end, here for item 3 of 2, gives an empty string.
    EXPECT_EQ(message.to().count(), 2);
    EXPECT_EQ(message.to().item(1), QStringLiteral(" not an address "));
    EXPECT_EQ(message.to().item(2), QString());
    EXPECT_EQ(message.to().item(3), QString());
    message.setFrom(QStringLiteral("a@example.jp"));
    message.setSubject(QString());
    message.setText(u16(u"一行"));
    const QByteArray bytes = message.bytes(SmtpMessage::Copy::Sent);
    // With setText and no added part, the message is one plain text body without multipart, and
    // the body is closed with a CRLF that the text itself did not have.
    EXPECT_TRUE(bytes.contains("\r\nContent-Type: text/plain; charset=\"iso-2022-jp\"\r\n"
                               "Content-Transfer-Encoding: 7bit\r\n\r\n\x1b$B0l9T\x1b(B\r\n"));
    EXPECT_TRUE(bytes.contains("\r\nSubject:\r\n"));
    MimeMessage back;
    back.loadBytes(bytes);
    EXPECT_EQ(back.partCount(), 0);
    EXPECT_EQ(back.bodyText(), u16(u"一行\r\n"));
    // Only the output is tidied: the blanks around the first entry are gone and the empty entry
    // leaves no recipient.
    EXPECT_EQ(back.to(), QStringList{QStringLiteral("not an address")});
}

TEST(SmtpMessage, ValuesCannotAddHeaderLines) {
    SmtpMessage message;
    message.setFrom(QStringLiteral("a@example.jp"));
    message.setSubject(QStringLiteral("hello\r\nBcc: victim@example.com"));
    message.to().add(QStringLiteral("x@example.jp\r\nX-Injected: 1"));
    message.headers().addLine(QStringLiteral("X-Note: one\r\nX-Other: two"));
    message.headers().addLine(QStringLiteral("Bad Name: value"));
    message.headers().addLine(QStringLiteral("no colon"));
    message.headers().addLine(QStringLiteral("Date: Mon, 1 Jan 2001 00:00:00 +0000"));
    const QByteArray bytes = message.bytes(SmtpMessage::Copy::Sent);
    // Only the starts of lines are checked, because the text after a line break may remain inside
    // its own value, as \"Bcc:\" may within the subject.
    for (const QByteArray& line : lines(bytes)) {
        EXPECT_FALSE(line.startsWith("Bcc:")) << line.constData();
        EXPECT_FALSE(line.startsWith("X-Injected")) << line.constData();
        EXPECT_FALSE(line.startsWith("X-Other")) << line.constData();
        EXPECT_FALSE(line.startsWith("Bad Name")) << line.constData();
    }
    // A Date line given by the caller must not stand beside the message's own.
    EXPECT_EQ(bytes.count("Date:"), 1);
}

TEST(MailEncode, Iso2022jpCarriesCp932TextButNotWhatLiesOutside) {
    // Half-width katakana count as carried although they come out full-width, and so does a bare
    // ESC, being ASCII. One character outside the set, as in 家🏠, is enough to refuse the whole
    // text.
    const struct {
        const char16_t* text;
        bool carried;
    } cases[] = {
        {u"plain ASCII", true},       {u"見積書①㈱～", true},     {u"髙", true},
        {u"ｶﾞｲﾄﾞ", true},              {u"\x1b(J", true},          {u"家🏠", false},
        {u"한국", false},              {u"😀", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MailEncode::carries(u16(c.text)), c.carried) << QString::fromUtf16(c.text).toStdString();
}

TEST(MailEncode, Utf8WordsAreShortAndNeverSplitACharacter) {
    // Each round adds 4 + 3 + 1 = 8 bytes of UTF-8, so the 160 bytes need several words and the
    // cuts fall near characters of different lengths.
    QString text;
    for (int i = 0; i < 20; ++i)
        text += u16(u"🏠家a");
    const QList<QByteArray> words = MailEncode::encodedWords(text, nullptr, MailEncode::Charset::Utf8);
    ASSERT_GT(words.size(), 2);
    QString joined;
    for (const QByteArray& word : words) {
        EXPECT_LE(word.size(), MailEncode::kMaxEncodedWord) << word.constData();
        ASSERT_TRUE(word.startsWith("=?UTF-8?B?") && word.endsWith("?=")) << word.constData();
        // Here the prefix is 10 bytes long and the closing \"?=\" again 2.
        const QByteArray bytes = QByteArray::fromBase64(word.mid(10, word.size() - 12));
        const QString piece = QString::fromUtf8(bytes);
        // A cut inside a character would decode to U+FFFD, which encodes to other bytes than those
        // in the word. That is why each word is decoded by itself before joining.
        EXPECT_EQ(piece.toUtf8(), bytes) << "a word splits a character";
        EXPECT_FALSE(piece.contains(QChar(0xFFFD)));
        joined += piece;
    }
    EXPECT_EQ(joined, text);
}

// A message with one character ISO-2022-JP cannot carry goes out whole in UTF-8,
// wherever the character stands; the same texts without it stay ISO-2022-JP.
TEST(SmtpMessage, TextIso2022jpCannotCarryGoesOutInUtf8) {
    const QString house = u16(u"🏠");
    const struct Case {
        const char* where;
        bool utf8;
    } cases[] = {{"nowhere", false}, {"subject", true}, {"body", true}, {"sender", true},
                 {"recipient", true}, {"file", true}};
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // Adds the house to the one place the case names; every other place gets its text
        // unchanged.
        const auto with = [&](const char* where, const QString& text) {
            return qstrcmp(c.where, where) == 0 ? text + house : text;
        };
        // The house goes into the name on disk, since the attachment takes its name from the path.
        const QString file = dir.filePath(with("file", u16(u"図面")) + QStringLiteral(".txt"));
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("x");
        }
        SmtpMessage message;
        message.setFrom(with("sender", u16(u"青葉不動産")) + QStringLiteral("<office@example.jp>"));
        message.to().add(with("recipient", u16(u"山田様")) + QStringLiteral("<yamada@example.jp>"));
        message.setSubject(with("subject", u16(u"Re: お部屋①のご案内")));
        SmtpPart& part = message.addPart();
        part.headers().add(MailHeaderList::ContentType, QStringLiteral("text/plain; charset=iso-2022-jp"));
        part.headers().add(MailHeaderList::ContentTransferEncoding, QStringLiteral("7bit"));
        part.setText(with("body", u16(u"本文①髙\r\n二行目")));
        ASSERT_TRUE(message.attachFile(file));

        const QByteArray bytes = message.bytes(SmtpMessage::Copy::Sent);
        EXPECT_TRUE(sevenBit(bytes));
        EXPECT_TRUE(message.replacedCharacters().isEmpty()) << message.replacedCharacters().toStdString();
        // The two checks together rule out a mix: the subject and both names hold Japanese in each
        // case, so encoded words occur either way, all in one charset.
        EXPECT_EQ(bytes.contains("=?ISO-2022-JP?"), !c.utf8);
        EXPECT_EQ(bytes.contains("=?UTF-8?B?"), c.utf8);
        // The part asked for iso-2022-jp and 7bit. These headers stay as given while the text
        // fits, but both are replaced once the message goes out in UTF-8, even if the house is
        // only in the subject.
        EXPECT_TRUE(bytes.contains(c.utf8 ? "Content-Type: text/plain; charset=\"utf-8\"\r\nContent-Transfer-Encoding: base64\r\n"
                                          : "Content-Type: text/plain; charset=iso-2022-jp\r\nContent-Transfer-Encoding: 7bit\r\n"))
            << bytes.constData();

        MimeMessage back;
        back.loadBytes(bytes);
        EXPECT_EQ(back.subject(), with("subject", u16(u"Re: お部屋①のご案内")));
        EXPECT_EQ(back.from(), with("sender", u16(u"青葉不動産")) + QStringLiteral(" <office@example.jp>"));
        EXPECT_EQ(back.to(), QStringList{with("recipient", u16(u"山田様")) + QStringLiteral(" <yamada@example.jp>")});
        ASSERT_EQ(back.partCount(), 2);
        EXPECT_EQ(back.part(1).text(), with("body", u16(u"本文①髙\r\n二行目")));
        EXPECT_EQ(back.part(2).attachmentFileName(), QFileInfo(file).fileName());
    }
}

TEST(SmtpMessage, FilesThatCannotBeReadAreNotAttached) {
    SmtpMessage message;
    EXPECT_FALSE(message.attachFile(QStringLiteral("/nonexistent/file.pdf")));
    // A failed attach must leave no empty part that would count as an attachment.
    EXPECT_FALSE(message.attachment());
    EXPECT_EQ(message.attachmentCount(), 0);
}
