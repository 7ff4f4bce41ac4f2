/*
 * Checks how raw mail bytes become header fields, addresses, parts and body text, and how
 * oversized headers are cut. Most tests build a message as a byte string, load it into a
 * MimeMessage and read it back through the accessors; one nested sample serves the structure,
 * header and file tests. Parts and header fields are numbered from 1, and an index outside the
 * range gives an empty result. Later tests compare a size worked out without decoding with the
 * length that decoding gives. Broken or huge input is held to limits on time and memory as well as
 * to its result.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "platform/mail/MimeMessage.h"
#include "platform/text/TextCodec.h"

namespace {

QString u16(const char16_t* text) { return QString::fromUtf16(text); }

// A message with nested multiparts, an attached message and a file.
QByteArray nestedMessage() {
    // The tree is outer(inner(text, html), attached message, pdf), which makes four leaves. The
    // tests count on this order and on the eight header fields, so a change here changes their
    // numbers.
    QByteArray m;
    m += "Received: from mx.example.jp by mail.example.jp;\r\n\tTue, 14 Jun 2016 10:20:30 +0900 (JST)\r\n";
    m += "From: =?ISO-2022-JP?B?GyRCOzNFRBsoQg==?= <yamada@example.jp>\r\n";
    // The comma inside the quotes must not split the first address, and the third address stands
    // on a folded line.
    m += "To: \"Sato, Ichiro\" <sato@example.jp>, =?ISO-2022-JP?B?GyRCOzNFRBsoQg==?= <a@example.jp>,\r\n";
    m += "  plain@example.jp\r\n";
    // A group: its name "team" is dropped and its members are listed, so this field reads as three
    // addresses.
    m += "Cc: team: b@example.jp, c@example.jp;, d@example.jp\r\n";
    m += "Subject: =?ISO-2022-JP?B?GyRCOCtAUT1xGyhC?=\r\n";
    m += "Message-ID: <1@example.jp>\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: multipart/mixed; boundary=\"outer\"\r\n";
    m += "\r\n";
    // Text before the first boundary line belongs to no part.
    m += "preface\r\n";
    m += "--outer\r\n";
    m += "Content-Type: multipart/alternative; boundary=inner\r\n\r\n";
    m += "--inner\r\n";
    m += "Content-Type: text/plain; charset=ISO-2022-JP\r\n";
    m += "Content-Transfer-Encoding: 7bit\r\n\r\n";
    m += TextCodec::toIso2022jp(u"本文です") + "\r\n";
    m += "--inner\r\n";
    m += "Content-Type: text/html; charset=utf-8\r\n";
    m += "Content-Transfer-Encoding: quoted-printable\r\n\r\n";
    m += "<p>=E6=9C=AC=E6=96=87</p>\r\n";
    m += "--inner--\r\n";
    m += "--outer\r\n";
    m += "Content-Type: message/rfc822\r\n\r\n";
    m += "Subject: =?ISO-2022-JP?B?GyRCOCtAUT1xGyhC?= a/b\r\n";
    // The attached message is a multipart itself. Its "deep" boundary must stay part of its
    // content and must not add leaves to the outer message.
    m += "Content-Type: multipart/mixed; boundary=deep\r\n\r\n";
    m += "--deep\r\n\r\ninner text\r\n--deep--\r\n";
    m += "--outer\r\n";
    m += "Content-Type: application/pdf\r\n";
    // The second piece starts with "=q", which is a kanji only while the escape sequence from the
    // first piece is in force. The pieces therefore have to be joined as bytes before the charset
    // conversion.
    m += "Content-Disposition: attachment;\r\n filename*0*=iso-2022-jp''%1B%24B8%2B%40Q;\r\n filename*1*=%3Dq%1B%28B.pdf\r\n";
    m += "Content-Transfer-Encoding: base64\r\n\r\n";
    m += QByteArray("%PDF-1.4 data").toBase64() + "\r\n";
    m += "--outer--\r\n";
    return m;
}

} // namespace

TEST(MimeMessage, PartsAreTheLeavesInDocumentOrder) {
    MimeMessage message;
    message.loadBytes(nestedMessage());
    // The two multipart containers are not counted. The assertion ends the test on a wrong count,
    // since the numbered checks below would then look at the wrong parts.
    ASSERT_EQ(message.partCount(), 4);
    EXPECT_EQ(message.part(1).mimeType(), QByteArray("text/plain"));
    EXPECT_EQ(message.part(1).text(), u16(u"本文です"));
    EXPECT_TRUE(message.part(1).attachmentFileName().isEmpty());
    EXPECT_EQ(message.part(1).firstHeaderField(), QStringLiteral("Content-Type: text/plain; charset=ISO-2022-JP"));
    EXPECT_EQ(message.part(2).text(), u16(u"<p>本文</p>"));
    // The attached message is one leaf: its bytes as received, named after its subject
    // (a path separator in the subject does not make a folder of it).
    EXPECT_EQ(message.part(3).mimeType(), QByteArray("message/rfc822"));
    EXPECT_EQ(message.part(3).attachmentFileName(), u16(u"見積書 a_b.eml"));
    EXPECT_TRUE(message.part(3).content().startsWith("Subject: =?ISO-2022-JP?B?"));
    EXPECT_TRUE(message.part(3).content().contains("--deep--"));
    EXPECT_EQ(message.part(4).attachmentFileName(), u16(u"見積書.pdf"));
    EXPECT_EQ(message.part(4).content(), QByteArray("%PDF-1.4 data"));
    EXPECT_TRUE(message.part(4).decodedFilePath().isEmpty());
    // Outside 1..count: an empty part.
    EXPECT_TRUE(message.part(5).attachmentFileName().isEmpty());
    EXPECT_TRUE(message.part(0).content().isEmpty());
    // The text of a message that splits into parts is found in its parts, here part(1), and not in
    // the message's own body.
    EXPECT_TRUE(message.bodyText().isEmpty());
}

TEST(MimeMessage, HeaderFieldsAndAddresses) {
    MimeMessage message;
    message.loadBytes(nestedMessage());
    EXPECT_EQ(message.from(), u16(u"山田 <yamada@example.jp>"));
    EXPECT_EQ(message.subject(), u16(u"見積書"));
    EXPECT_EQ(message.headerValue("message-id"), QStringLiteral("<1@example.jp>"));
    // Unfolding turns the CR LF and tab of the sample into one blank.
    EXPECT_EQ(message.headerValue("Received"),
              QStringLiteral("from mx.example.jp by mail.example.jp; Tue, 14 Jun 2016 10:20:30 +0900 (JST)"));
    EXPECT_TRUE(message.headerValue("Reply-To").isEmpty());
    // Quotes stay around a name that needs them, here because of its comma, while the decoded name
    // gets none.
    EXPECT_EQ(message.to(), (QStringList{QStringLiteral("\"Sato, Ichiro\" <sato@example.jp>"),
                                         u16(u"山田 <a@example.jp>"), QStringLiteral("plain@example.jp")}));
    EXPECT_EQ(message.cc(), (QStringList{QStringLiteral("b@example.jp"), QStringLiteral("c@example.jp"),
                                         QStringLiteral("d@example.jp")}));
    EXPECT_TRUE(message.bcc().isEmpty());
    // Folded lines count with the field they continue, so To and Received are one field each.
    ASSERT_EQ(message.headerCount(), 8);
    // A single field is given as written, with its encoded words not decoded.
    EXPECT_EQ(message.headerField(2), QStringLiteral("From: =?ISO-2022-JP?B?GyRCOzNFRBsoQg==?= <yamada@example.jp>"));
    EXPECT_TRUE(message.headerField(9).isEmpty());
    // The whole header keeps its folds and ends with the line end of its last field; the blank
    // line before the body is not part of it.
    EXPECT_TRUE(message.header().startsWith(QStringLiteral("Received: from mx.example.jp by mail.example.jp;\r\n\t")));
    EXPECT_TRUE(message.header().endsWith(QStringLiteral("boundary=\"outer\"\r\n")));
}

TEST(MimeMessage, SinglePartMessagesHaveNoPartsUnlessTheyAreAnAttachment) {
    MimeMessage text;
    // A text body without a file name is the message's own body, so there are no parts.
    text.loadBytes("Subject: x\nContent-Type: text/plain; charset=Shift_JIS\n\n" + TextCodec::toCp932(u"～です"));
    EXPECT_EQ(text.partCount(), 0);
    EXPECT_EQ(text.charset(), QByteArray("Shift_JIS"));
    EXPECT_EQ(text.bodyText(), u16(u"～です"));
    // A header written with bare LF reads as CR LF lines.
    EXPECT_EQ(text.header(), QStringLiteral("Subject: x\r\nContent-Type: text/plain; charset=Shift_JIS\r\n"));
    text.setCharset("utf-8");
    EXPECT_EQ(text.charset(), QByteArray("utf-8"));

    MimeMessage file;
    // The name parameter alone makes the whole message an attachment, without any
    // Content-Disposition, and it then appears as part 1.
    file.loadBytes("Content-Type: application/octet-stream; name=\"a.bin\"\r\n"
                   "Content-Transfer-Encoding: base64\r\n\r\nAAEC\r\n");
    ASSERT_EQ(file.partCount(), 1);
    EXPECT_EQ(file.part(1).attachmentFileName(), QStringLiteral("a.bin"));
    // The length is given because the data starts with a zero byte, at which a plain literal would
    // end.
    EXPECT_EQ(file.part(1).content(), QByteArray("\x00\x01\x02", 3));

    // Only a header (what a server lists before the download).
    MimeMessage header;
    // No blank line follows; the end of the data ends the header.
    header.loadBytes("Message-ID: <x@y>\r\nSubject: =?utf-8?B?44GC?=\r\n");
    EXPECT_EQ(header.subject(), u16(u"あ"));
    EXPECT_EQ(header.headerCount(), 2);
    EXPECT_TRUE(header.bodyText().isEmpty());
}

TEST(MimeMessage, BrokenMultipartsLoadAndWalkQuickly) {
    const QByteArray bodies[] = {
        // A parameter name that is not ASCII.
        "Content-Type: multipart/mixed;\r\n \xE6\x97\xA5\xE6\x9C\xAC=\"x\"\r\n\r\nbody text\r\n",
        "Content-Type: multipart/mixed; \x93\xFA\x96\x7B*0*=x; boundary=\"b\"\r\n\r\n--b\r\n\r\nin b\r\n--b--\r\n",
        // No boundary at all.
        "Content-Type: multipart/mixed;\r\n\r\n--x\r\nContent-Type: text/plain\r\n\r\nhello\r\n--x--\r\n",
        // A boundary that never comes.
        "Content-Type: multipart/mixed; boundary=zz\r\n\r\nno parts here\r\n",
    };
    // The results are thrown away. This loop asks only that loading and reading each body comes to
    // an end within the time limit.
    for (const QByteArray& raw : bodies) {
        QElapsedTimer timer;
        timer.start();
        MimeMessage message;
        message.loadBytes("Subject: s\r\n" + raw);
        for (const MimePart& part : message.parts()) {
            (void)part.text();
            (void)part.attachmentFileName();
        }
        (void)message.bodyText();
        EXPECT_LT(timer.elapsed(), 3000) << raw.constData();
    }
    // Multiparts nested thousands deep: loaded, walked to a bounded depth, freed.
    QByteArray deep = "Subject: deep\r\n";
    // Each round opens one more multipart inside the last and never closes it: the part after
    // "--b0" starts with the header that names boundary b1, and so on.
    for (int i = 0; i < 5000; ++i)
        deep += "Content-Type: multipart/mixed; boundary=b" + QByteArray::number(i) + "\r\n\r\n--b" +
                QByteArray::number(i) + "\r\n";
    deep += "Content-Type: text/plain\r\n\r\ninnermost\r\n";
    QElapsedTimer timer;
    timer.start();
    {
        // The inner scope destroys the message before the timer is read, so freeing the deep tree
        // is timed too.
        MimeMessage message;
        message.loadBytes(deep);
        // The innermost text lies below the depth that is walked, so it is not reported as a part.
        EXPECT_EQ(message.partCount(), 0);
    }
    EXPECT_LT(timer.elapsed(), 3000);  // generous: a machine under load; a blow-up takes far longer

    MimeMessage noBoundary;
    // Without a boundary nothing can be split, so the body is read as plain text.
    noBoundary.loadBytes("Content-Type: multipart/mixed;\r\n\r\nhello\r\n");
    EXPECT_EQ(noBoundary.partCount(), 0);
    EXPECT_EQ(noBoundary.bodyText(), QStringLiteral("hello\r\n"));
}

TEST(MimeMessage, FilesLoadAndSaveUnchanged) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("m.eml"));
    const QByteArray raw = nestedMessage();
    {
        // The scope closes the file, which writes out its buffer before loadFile reads it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(raw);
    }
    MimeMessage message;
    ASSERT_TRUE(message.loadFile(path));
    EXPECT_EQ(message.partCount(), 4);
    const QString copy = dir.filePath(QStringLiteral("copy.eml"));
    ASSERT_TRUE(message.saveFile(copy));
    QFile f(copy);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), raw);

    MimeMessage missing;
    EXPECT_FALSE(missing.loadFile(dir.filePath(QStringLiteral("none.eml"))));
    // A failed load leaves a message that can still be asked and has no parts.
    EXPECT_EQ(missing.partCount(), 0);
}

// The size told without decoding is the size decoding gives; encodings and base64
// written in any other way tell none.
TEST(MimeMessage, ContentSizeWithoutDecodingMatchesTheDecodedContent) {
    // Puts the line end after each piece, the last one included; empty text stays empty.
    const auto wrapped = [](const QByteArray& text, int width, const QByteArray& end) {
        QByteArray out;
        for (qsizetype p = 0; p < text.size(); p += width)
            out += text.mid(p, width) + end;
        return out;
    };
    const auto bytes = [](int size) {
        // A repeatable pattern: 7, 138, 13 and so on. As 131 is odd, 256 bytes in a row hold every
        // byte value once, so longer inputs bring varied base64 characters.
        QByteArray b(size, '\0');
        for (int i = 0; i < size; ++i)
            b[i] = char((i * 131 + 7) & 0xFF);
        return b;
    };
    struct Case {
        QByteArray encoding, body;
        bool told;
    };
    QList<Case> cases;
    // The small sizes cover all three padding lengths. 57 bytes fill exactly one line of 76
    // characters and 58 start a second; the large sizes lie on and beside multiples of 1024.
    for (int size : {0, 1, 2, 3, 4, 5, 6, 7, 57, 58, 59, 3071, 3072, 3073, 4095, 4096, 4097, 12287, 12288, 12289}) {
        const QByteArray b64 = bytes(size).toBase64();
        cases.append({"base64", wrapped(b64, 76, "\r\n"), true});
        // Also checks that the encoding name is matched without regard to case and that bare LF
        // line ends are accepted.
        cases.append({"BASE64", wrapped(b64, 4, "\n"), true});
        cases.append({"base64", b64, true});
    }
    // Variations on "QUJDRA==", which is "ABCD": 8 characters make two groups of 3 bytes, less 2
    // for the padding, so 4. Each variation breaks the strict form, and then no size is told at
    // all.
    cases.append({"base64", "QUJD\r\nRA\r\n", false});          // padding left off
    cases.append({"base64", "QUJD\r\nRA=\r\n", false});         // one "=" too few
    cases.append({"base64", "QUJD RA==\r\n", false});           // a space
    cases.append({"base64", "QU=JDRA==\r\n", false});           // "=" inside
    cases.append({"base64", "QUJDRA==\r\nQUJD\r\n", false});    // text after the padding
    cases.append({"base64", "QUJDRA===\r\n", false});           // three "="
    cases.append({"base64", "QUJD\tRA==\r\n", false});          // a tab
    cases.append({"base64", "QUJD\x80RA==\r\n", false});        // a byte outside ASCII
    const QByteArray longer = wrapped(bytes(3000).toBase64(), 76, "\r\n");
    // Each position falls on a base64 character and not on a line end: lines take 78 bytes, and
    // 1000 is column 64 of its line. "-" and "_" belong to the URL variant of base64 and are
    // refused as well.
    for (const auto& [at, c] : {std::pair{1000, ' '}, {2000, '\x80'}, {500, '-'}, {3000, '_'}, {17, '\0'}}) {
        QByteArray spoilt = longer;
        spoilt[at] = c;
        cases.append({"base64", spoilt, false});
    }
    // Lines need not be equally long, as long as the characters together form whole groups.
    cases.append({"base64", "QUJD\r\n" + longer, true});
    cases.append({"7bit", "line one\r\nline two\r\n", true});
    cases.append({"8bit", TextCodec::toCp932(u"日本語\r\n"), true});
    // The length is given because the data starts with a zero byte.
    cases.append({"binary", QByteArray("\0\1\2\r\n\xff", 6), true});
    cases.append({"", "no encoding named\r\n", true});
    cases.append({"quoted-printable", "a=3Db=\r\nc\r\n", false});
    cases.append({"x-uuencode", "begin 644 a\n#86)C\n`\nend\n", false});
    for (const Case& c : cases) {
        QByteArray m = "Content-Type: multipart/mixed; boundary=\"b\"\r\n\r\n--b\r\nContent-Type: application/octet-stream; "
                       "name=\"a.bin\"\r\n";
        if (!c.encoding.isEmpty())
            m += "Content-Transfer-Encoding: " + c.encoding + "\r\n";
        // In MIME the CR LF before a boundary line belongs to the boundary, so the body gets one
        // of its own here and keeps its final line end as content.
        m += "\r\n" + c.body + "\r\n--b--\r\n";
        MimeMessage message;
        message.loadBytes(m);
        // The name parameter makes the part an attachment, so it has to be found even when its
        // body is empty.
        ASSERT_EQ(message.partCount(), 1) << c.body.left(40).constData();
        const std::optional<qint64> size = message.part(1).contentSizeWithoutDecoding();
        EXPECT_EQ(size.has_value(), c.told) << c.encoding.constData() << " " << c.body.left(40).constData();
        if (size) {
            EXPECT_EQ(*size, message.part(1).content().size()) << c.encoding.constData() << " " << c.body.size();
        }
    }
    // A message that is one attachment measures its body the same way.
    MimeMessage single;
    single.loadBytes("Content-Type: application/pdf; name=\"a.pdf\"\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
                     wrapped(bytes(1000).toBase64(), 76, "\r\n"));
    ASSERT_EQ(single.partCount(), 1);
    // 1000 bytes become 334 groups of four characters, the last with two "=": 334 * 3 - 2 = 1000.
    EXPECT_EQ(single.part(1).contentSizeWithoutDecoding(), std::optional<qint64>(1000));
    EXPECT_EQ(single.part(1).content().size(), 1000);
}

// Every byte outside the base64 alphabet and the line ends, wherever it stands (in the
// vector-wide middle, at a block's edge or in the short tail), leaves the size untold.
TEST(MimeMessage, EveryByteOutsideTheBase64AlphabetLeavesTheSizeUntold) {
    // 3000 is a multiple of 3, so the base64 text has no padding and its last character is a data
    // character.
    QByteArray plain(3000, '\0');
    for (int i = 0; i < plain.size(); ++i)
        plain[i] = char((i * 131 + 7) & 0xFF);
    const QByteArray b64 = plain.toBase64();
    QByteArray body;
    for (qsizetype p = 0; p < b64.size(); p += 76)
        body += b64.mid(p, 76) + "\r\n";
    const auto sizeOf = [](const QByteArray& content) {
        MimeMessage message;
        message.loadBytes("Content-Type: multipart/mixed; boundary=\"b\"\r\n\r\n--b\r\nContent-Type: application/pdf; "
                          "name=\"a.pdf\"\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
                          content + "\r\n--b--\r\n");
        // No size is also the answer when the message does not have exactly one part, which is why
        // the unspoilt body is checked before the loop.
        return message.partCount() == 1 ? message.part(1).contentSizeWithoutDecoding() : std::nullopt;
    };
    ASSERT_EQ(sizeOf(body), std::optional<qint64>(3000));
    // Line ends and "=" are left out of the loop too, because whether they are allowed depends on
    // where they stand.
    const QByteArray alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/\r\n=";
    for (int byte = 0; byte < 256; ++byte) {
        if (alphabet.contains(char(byte)))
            continue;
        // The body has 4106 bytes: 4000 characters and 53 line ends. All seven positions hit a
        // base64 character; the last one is the character just before the final CR LF.
        for (const qsizetype at : {qsizetype(0), qsizetype(31), qsizetype(32), qsizetype(1000), body.size() / 2,
                                   body.size() - 40, body.size() - 3}) {
            QByteArray spoilt = body;
            spoilt[at] = char(byte);
            EXPECT_EQ(sizeOf(spoilt), std::nullopt) << "byte " << byte << " at " << at;
        }
    }
}

namespace {

// The peak resident memory of this process so far, in bytes (VmHWM).
qint64 peakMemory() {
    // The kernel gives the value in kB, so "VmHWM: 2048 kB" becomes 2097152. Where the file cannot
    // be opened the result is 0 on each call, and so is the difference between two calls.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

} // namespace

// A hostile 50 MB Subject: the field reads cut at a character and marked, the fields
// after it and the body read as usual, the raw message stays whole, and the reading
// needs a bounded amount of memory.
TEST(MimeMessage, AFiftyMegabyteSubjectReadsCutAndTheRestOfTheMailNormally) {
    QByteArray m = "From: a@example.jp\r\nSubject: ";
    const QByteArray word = QString::fromUtf16(u"件名").toUtf8();  // 6 bytes, no blank
    // Reserved in one go so that the string never grows by copying. A copy would raise the peak
    // before the measurement starts and hide memory that the reading uses.
    m.reserve(52 << 20);
    while (m.size() < (50 << 20))
        m += word;
    m += "\r\nTo: b@example.jp\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n";
    m += QString::fromUtf16(u"本文です").toUtf8() + "\r\n";
    // The peak never falls, so it has to be read after the input is built. For the same reason the
    // check at the end still sees what the message used, although it is destroyed by then.
    const qint64 before = peakMemory();
    {
        MimeMessage message;
        message.loadBytes(m);
        const QString subject = message.subject();
        EXPECT_TRUE(subject.endsWith(u16(MailHeader::kCutMark)));
        // The mark is taken off so that the bound is checked against the text that came from the
        // mail.
        const QString kept = subject.chopped(QStringView(MailHeader::kCutMark).size());
        EXPECT_LE(kept.toUtf8().size(), MailHeader::kFieldBytes);
        // Each of these characters takes 3 bytes in UTF-8, so this asks for more than 900000
        // bytes: the cut must not throw away far more than the bound requires.
        EXPECT_GT(kept.size(), 300000);
        EXPECT_FALSE(kept.contains(QChar::ReplacementCharacter));  // no character split
        EXPECT_TRUE(message.headerValue("subject").endsWith(u16(MailHeader::kCutMark)));
        EXPECT_EQ(message.to(), QStringList{QStringLiteral("b@example.jp")});
        EXPECT_EQ(message.from(), QStringLiteral("a@example.jp"));
        EXPECT_EQ(message.bodyText(), u16(u"本文です\r\n"));
        // The header text is limited as well, while raw() still returns every byte.
        EXPECT_LT(message.header().size(), 2 << 20);
        EXPECT_EQ(message.raw().size(), m.size());
        EXPECT_TRUE(message.raw() == m);
    }
    // The message itself is 50 MB; reading it whole took more than ten times that.
    EXPECT_LT(peakMemory() - before, qint64(160) << 20);
}

// Where a value longer than its bound is cut: after a blank of its last 4 KB, else after
// its last byte below 0x80, else before a UTF-8 lead byte; never inside an encoded word
// that a blank ends.
TEST(MimeMessage, AFieldPastItsBoundIsCutAtACharacterBoundary) {
    struct Case {
        const char* name;
        QByteArray value;
        qsizetype bound;
        QByteArray kept;
    };
    const QByteArray kanji = QString::fromUtf16(u"漢字漢字").toUtf8();  // 12 bytes
    // The first encoded word and its blank take 17 bytes, so a bound of 20 drops the started
    // second word. With "ab" and a bound of 7 the cut goes back to the "b", although one kanji
    // would still fit. A bound of 8 falls inside the third kanji, so two of them, 6 bytes, are
    // kept.
    const Case cases[] = {
        {"fits", "short", 10, "short"},
        {"at a blank", "=?UTF-8?B?5ryi?= =?UTF-8?B?5a2X?=", 20, "=?UTF-8?B?5ryi?= "},
        {"after ASCII among UTF-8", "ab" + kanji, 7, "ab"},
        {"before a UTF-8 lead byte", kanji, 8, kanji.first(6)},
    };
    for (const Case& c : cases) {
        // The value follows the colon without a blank because raw holds everything after the
        // colon, as " x" shows for the second field. That field also proves that parsing goes on
        // at the next line after a cut.
        const QList<MailHeader::Field> fields = MailHeader::parseFields("Subject:" + c.value + "\r\nTo: x\r\n", c.bound);
        ASSERT_EQ(fields.size(), 2) << c.name;
        EXPECT_EQ(fields[0].raw, c.kept) << c.name;
        EXPECT_EQ(fields[0].cut, c.kept != c.value) << c.name;
        EXPECT_EQ(fields[1].raw, " x") << c.name;
    }
}

// The block's bound: fields past it are left out and the last kept one is marked.
TEST(MimeMessage, FieldsPastTheBlockBoundAreLeftOutAndTheLastKeptOneMarked) {
    // A and B are kept; C and D are dropped, although D is short. B keeps its whole value and is
    // still marked, so the flag can also mean that fields after this one are missing.
    const QList<MailHeader::Field> fields =
        MailHeader::parseFields("A: 12345\r\nB: 12345\r\nC: 12345\r\nD: 1\r\n", MailHeader::kFieldBytes, 16);
    ASSERT_EQ(fields.size(), 2);
    EXPECT_EQ(fields[0].raw, " 12345");
    EXPECT_FALSE(fields[0].cut);
    EXPECT_EQ(fields[1].name, "B");
    EXPECT_TRUE(fields[1].cut);
    // Decoding drops the blank after the colon and appends the mark to a field flagged as cut.
    EXPECT_EQ(MailHeader::decodeFieldText(fields[1]), u16(u"12345…（以下省略）"));
}
