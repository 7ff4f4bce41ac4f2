/*
 * Parses a mail with GMime and offers its header fields, text and parts. loadBytes is the hub: it
 * clears the old state, keeps the raw bytes, reads the header fields, and lets GMime build the
 * tree from which MimePartBuilder copies the leaves. That tree is gone when loadBytes returns; a
 * part keeps only a reference to its content wrapper and decodes it at the first call of
 * content(). A single-part message sets m_body, and lists it as a part too when it is named or not
 * text; a multipart fills only m_parts. Header queries work on m_fields and m_raw, not on GMime.
 */
#include "platform/mail/MimeMessage.h"

#include "platform/mail/GMimeSupport.h"
#include "platform/mail/MailCharset.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cstring>
#include <mutex>
#include "platform/os/SafeFile.h"

namespace GMimeSupport {

void ensureInitialised() {
    static std::once_flag once;
    std::call_once(once, [] {
        g_mime_init();
        // Registered as a plain part, an attached message becomes a leaf with bytes to read. As a
        // GMimeMessagePart it would fail GMIME_IS_PART, and collect would drop it.
        for (const char* subtype : {"rfc822", "news", "global", "partial"})
            g_mime_object_register_type("message", subtype, GMIME_TYPE_PART);
    });
}

} // namespace GMimeSupport

namespace {

// Deeper nesting than this is not walked (no mail client writes it).
constexpr int kMaxDepth = 64;

void ignoreWarning(gint64, GMimeParserWarning, const gchar*, gpointer) {}

QString textOfRaw(const char* raw) {
    if (!raw)
        return {};
    return MailCharset::decodeUnlabelled(MailHeader::unfold(QByteArrayView(raw, qstrlen(raw))));
}

bool isAttachedMessage(const QByteArray& mimeType) {
    return mimeType == "message/rfc822" || mimeType == "message/global" || mimeType == "message/news";
}

// "<subject>.eml" for an attached message without a name of its own.
QString attachedMessageName(const QByteArray& message) {
    const QList<MailHeader::Field> fields = MailHeader::parseFields(MailHeader::headerBlock(message));
    QString subject;
    for (const MailHeader::Field& f : fields) {
        if (f.name.compare("Subject", Qt::CaseInsensitive) == 0) {
            subject = MailHeader::decodeText(f.raw);
            break;
        }
    }
    // Slashes and backslashes could make a path of the name: "a/b" gives "a_b.eml". A missing or
    // blank subject falls back to the fixed name.
    subject.replace(u'/', u'_');
    subject.replace(u'\\', u'_');
    subject = subject.trimmed();
    if (subject.isEmpty())
        subject = QStringLiteral("添付ファイル");
    return subject + QStringLiteral(".eml");
}

} // namespace

struct MimePart::Source {
    GMimeSupport::Ptr<GMimeDataWrapper> wrapper;
    std::optional<QByteArray> decoded;
};

QByteArray MimePart::mimeType() const {
    const QByteArray& type = m_contentType.value();
    if (type.isEmpty() || !type.contains('/'))
        return QByteArrayLiteral("text/plain");
    return type;
}

QByteArray MimePart::content() const {
    if (!m_source || !m_source->wrapper)
        return {};
    // Transfer decoding runs once; later calls, and contentSizeWithoutDecoding, use the kept
    // result, even an empty one. The whole decoded part then stays in memory as long as the part's
    // source lives.
    if (!m_source->decoded) {
        GMimeSupport::Ptr<GMimeStream> out(g_mime_stream_mem_new());
        g_mime_data_wrapper_write_to_stream(m_source->wrapper.get(), out.get());
        GByteArray* array = g_mime_stream_mem_get_byte_array(reinterpret_cast<GMimeStreamMem*>(out.get()));
        m_source->decoded = array ? QByteArray(reinterpret_cast<const char*>(array->data), array->len) : QByteArray();
    }
    return *m_source->decoded;
}

namespace {

// Counts the line ends (CR, LF) of a block and tells whether every other byte is a
// letter of the base64 alphabet, 32 bytes at a time (one AVX2 vector where the processor
// has it, else two of 16).
__attribute__((target_clones("avx2", "default"))) bool countBase64Block(const unsigned char* data, qsizetype size,
                                                                         qint64& lineEnds) {
    using Bytes = unsigned char __attribute__((vector_size(32)));
    constexpr qsizetype width = sizeof(Bytes);
    qsizetype i = 0;
    Bytes bad{};
    // Whole vectors only; the scalar loop below takes the rest. Of 100 bytes, 96 go through here
    // and 4 remain.
    while (i + width <= size) {
        // At most 255 rounds, so the byte-wide counters cannot overflow.
        Bytes ends{};
        for (int round = 0; round < 255 && i + width <= size; ++round, i += width) {
            Bytes c;
            std::memcpy(&c, data + i, sizeof c);
            // c | 0x20 is a small letter exactly for the letters of either case.
            const Bytes letter = Bytes(((c | 0x20) - 'a') < 26) | Bytes((c - '0') < 10) | Bytes(c == '+') | Bytes(c == '/');
            const Bytes end = Bytes(c == '\r') | Bytes(c == '\n');
            ends -= end;  // a true lane is all ones: minus one
            // Bad lanes are only gathered here and tested once at the end, so the loop has no
            // branch on the data. "=" counts as bad, so the caller must cut the block before the
            // padding.
            bad |= ~(letter | end);
        }
        for (int k = 0; k < width; ++k)
            lineEnds += ends[k];
    }
    bool clean = true;
    for (int k = 0; k < width; ++k)
        clean = clean && bad[k] == 0;
    for (; i < size; ++i) {
        const unsigned char c = data[i];
        const bool end = c == '\r' || c == '\n';
        const bool letter = unsigned(c - 'A') < 26 || unsigned(c - 'a') < 26 || unsigned(c - '0') < 10 || c == '+' || c == '/';
        lineEnds += end;
        clean = clean && (letter || end);
    }
    return clean;
}

// The decoded size of base64 text that holds only the alphabet and line ends, with
// its "=" padding (at most two) only at the end; empty for anything else, which
// only decoding can measure.
std::optional<qint64> plainBase64Size(const unsigned char* data, qsizetype size) {
    const auto* pad = static_cast<const unsigned char*>(std::memchr(data, '=', size_t(size)));
    const qsizetype body = pad ? qsizetype(pad - data) : size;
    qint64 lineEnds = 0;
    if (!countBase64Block(data, body, lineEnds))
        return std::nullopt;
    const qint64 letters = body - lineEnds;
    // After the first "=" only "=" and line ends.
    int padding = 0;
    for (qsizetype i = body; i < size; ++i) {
        const unsigned char c = data[i];
        if (c == '=')
            ++padding;
        else if (c != '\r' && c != '\n')
            return std::nullopt;
    }
    // Text with missing padding or a cut-off last group is left to the real decoder, as its result
    // cannot be derived from the count.
    if (padding > 2 || (letters + padding) % 4 != 0)
        return std::nullopt;
    // "SGVsbG8=" has 7 letters and 1 padding sign: their sum 8 divides by 4, and 7 * 3 / 4 gives
    // 5, the length of "Hello". Each letter carries 6 bits, and the division drops the bits left
    // over.
    return letters * 3 / 4;
}

} // namespace

std::optional<qint64> MimePart::contentSizeWithoutDecoding() const {
    if (!m_source || !m_source->wrapper)
        return 0;
    if (m_source->decoded)
        return m_source->decoded->size();
    GMimeStream* stream = g_mime_data_wrapper_get_stream(m_source->wrapper.get());
    if (!stream)
        return 0;
    if (!GMIME_IS_STREAM_MEM(stream))
        return std::nullopt;
    // A part of a loaded message is a window on the message's own bytes.
    GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream));
    if (!bytes)
        return std::nullopt;
    // A negative bound_end means that the window runs to the end of the bytes. Both bounds are
    // held within the array; with bounds 200 and 500 in 1000 bytes the window is 300 bytes long.
    const gint64 end = stream->bound_end < 0 ? gint64(bytes->len) : std::min<gint64>(stream->bound_end, bytes->len);
    const gint64 start = std::clamp<gint64>(stream->bound_start, 0, end);
    switch (g_mime_data_wrapper_get_encoding(m_source->wrapper.get())) {
    case GMIME_CONTENT_ENCODING_DEFAULT:
    case GMIME_CONTENT_ENCODING_7BIT:
    case GMIME_CONTENT_ENCODING_8BIT:
    case GMIME_CONTENT_ENCODING_BINARY:
        return end - start;
    case GMIME_CONTENT_ENCODING_BASE64:
        return plainBase64Size(bytes->data + start, qsizetype(end - start));
    default:
        return std::nullopt;
    }
}

// Uses the charset of the part's own Content-Type; the message's charset override does not reach
// this text.
QString MimePart::text() const { return MailCharset::decode(content(), m_contentType.rawParam("charset")); }

struct MimePartBuilder {
    // One leaf of GMime's tree.
    static MimePart leaf(GMimeObject* object) {
        MimePart part;
        GMimeHeaderList* headers = g_mime_object_get_header_list(object);
        const int count = headers ? g_mime_header_list_get_count(headers) : 0;
        bool haveType = false;
        bool haveDisposition = false;
        for (int i = 0; i < count; ++i) {
            GMimeHeader* header = g_mime_header_list_get_header_at(headers, i);
            const char* name = g_mime_header_get_name(header);
            const char* raw = g_mime_header_get_raw_value(header);
            if (!name)
                continue;
            const QByteArrayView rawView = raw ? QByteArrayView(raw, qstrlen(raw)) : QByteArrayView();
            const QString line = textOfRaw(name) + QStringLiteral(": ") + textOfRaw(raw);
            if (i == 0)
                part.m_firstField = line;
            else
                part.m_fields += QStringLiteral("\r\n");
            part.m_fields += line;
            // Of repeated fields the first one counts for type and disposition; the others still
            // show in m_fields.
            if (!haveType && qstricmp(name, "Content-Type") == 0) {
                part.m_contentType = MimeParams(rawView);
                haveType = true;
            } else if (!haveDisposition && qstricmp(name, "Content-Disposition") == 0) {
                part.m_disposition = MimeParams(rawView);
                haveDisposition = true;
            }
        }
        if (GMIME_IS_PART(object)) {
            part.m_source = std::make_shared<MimePart::Source>();
            if (GMimeDataWrapper* wrapper = g_mime_part_get_content(GMIME_PART(object))) {
                // g_mime_part_get_content only lends its reference, while the Ptr gives one up
                // when it ends, so one is taken here. It also keeps the content alive after the
                // message tree is freed.
                g_object_ref(wrapper);
                part.m_source->wrapper.reset(wrapper);
            }
        }
        // Order of preference: the disposition's filename, the type's name, then a name made from
        // the attached message's subject. The last step reads content(), so m_source must be set
        // before it, and the part is then decoded at load time.
        part.m_fileName = part.m_disposition.param("filename");
        if (part.m_fileName.isEmpty())
            part.m_fileName = part.m_contentType.param("name");
        if (part.m_fileName.isEmpty() && isAttachedMessage(part.mimeType()))
            part.m_fileName = attachedMessageName(part.content());
        return part;
    }

    // The leaves below a multipart, in document order.
    static void collect(GMimeObject* object, int depth, QList<MimePart>& out) {
        // The top object is at depth 0; anything below depth 64 is left out without an error.
        if (depth > kMaxDepth)
            return;
        if (GMIME_IS_MULTIPART(object)) {
            GMimeMultipart* multipart = GMIME_MULTIPART(object);
            const int count = g_mime_multipart_get_count(multipart);
            for (int i = 0; i < count; ++i)
                if (GMimeObject* child = g_mime_multipart_get_part(multipart, i))
                    collect(child, depth + 1, out);
            return;
        }
        if (GMIME_IS_PART(object))
            out.append(leaf(object));
    }
};

MimeMessage::MimeMessage() = default;
MimeMessage::~MimeMessage() = default;

// Drops the charset override as well, so it has to be set again after each load.
void MimeMessage::clear() {
    m_raw.clear();
    m_bodyOffset = 0;
    m_fields.clear();
    m_parts.clear();
    m_body.reset();
    m_charsetOverride.reset();
    m_multipart = false;
    m_boundedHeader = false;
}

bool MimeMessage::loadFile(const QString& nativePath) {
    // Cleared first, so that a failed load leaves an empty message and not the previous one.
    clear();
    QFile file(nativePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // readAll reports no error of its own: a read that broke off returns the bytes so far, and
    // only error() tells.
    if (file.error() != QFileDevice::NoError)
        return false;
    loadBytes(bytes);
    return true;
}

void MimeMessage::loadBytes(const QByteArray& bytes) {
    clear();
    m_raw = bytes;
    m_fields = MailHeader::parseFields(MailHeader::headerBlock(m_raw, &m_bodyOffset));
    // A header past the bounds is read as its kept fields (the raw message stays as
    // received): GMime then parses a bounded header before the body.
    QByteArray bounded;
    if (std::any_of(m_fields.cbegin(), m_fields.cend(), [](const MailHeader::Field& f) { return f.cut; })) {
        for (const MailHeader::Field& f : std::as_const(m_fields)) {
            if (!f.name.isEmpty())
                bounded += f.name + ':';
            bounded += f.raw + "\r\n";
        }
        bounded += "\r\n";
        // The body follows unchanged. The offset is held to the size, since sliced must not start
        // past the end.
        bounded += QByteArrayView(m_raw).sliced(std::min(m_bodyOffset, m_raw.size()));
        m_boundedHeader = true;
    }
    const QByteArray& parsed = m_boundedHeader ? bounded : m_raw;

    GMimeSupport::ensureInitialised();
    // GMime copies the buffer into its stream, so the parts do not depend on the local bounded
    // copy.
    GMimeSupport::Ptr<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(parsed.constData(), parsed.size()));
    GMimeSupport::Ptr<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
    GMimeParserOptions* options = g_mime_parser_options_new();
    g_mime_parser_options_set_warning_callback(options, ignoreWarning, nullptr);
    GMimeSupport::Ptr<GMimeMessage> message(g_mime_parser_construct_message(parser.get(), options));
    g_mime_parser_options_free(options);
    // On failure the raw bytes and m_fields remain usable; only the body and the parts are
    // missing.
    if (!message)
        return;
    GMimeObject* top = g_mime_message_get_mime_part(message.get());
    if (!top)
        return;
    if (GMIME_IS_MULTIPART(top)) {
        m_multipart = true;
        MimePartBuilder::collect(top, 0, m_parts);
        return;
    }
    if (GMIME_IS_PART(top)) {
        MimePart body = MimePartBuilder::leaf(top);
        const QByteArray type = body.mimeType();
        // A mail that is nothing but a file, such as a lone application/pdf, has to show up among
        // the parts; plain text without a name stays body only.
        if (!body.attachmentFileName().isEmpty() || !type.startsWith("text/"))
            m_parts.append(body);
        m_body = std::move(body);
    }
}

bool MimeMessage::saveFile(const QString& nativePath) const {
    QSaveFile file(nativePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // QSaveFile writes to a temporary file, so a short write leaves an existing target as it was.
    // The bytes are those received, not the bounded header.
    if (file.write(m_raw) != m_raw.size()) {
        file.cancelWriting();
        return false;
    }
    return SafeFile::commit(file);
}

QString MimeMessage::header() const {
    if (m_boundedHeader) {
        // The kept fields, each cut one marked.
        QString out;
        for (const MailHeader::Field& f : m_fields) {
            if (!f.name.isEmpty())
                out += MailCharset::decodeUnlabelled(f.name) + u':';
            out += MailCharset::decodeUnlabelled(f.raw);
            if (f.cut)
                out += QString::fromUtf16(MailHeader::kCutMark);
            out += QStringLiteral("\r\n");
        }
        return out;
    }
    const QByteArrayView block = QByteArrayView(m_raw).first(std::min(m_bodyOffset, m_raw.size()));
    // The block as lines ending in CR LF (a file written with bare LF reads the same).
    QByteArray lines;
    lines.reserve(block.size() + 64);
    for (qsizetype i = 0; i < block.size(); ++i) {
        const char c = block[i];
        if (c == '\n') {
            // A bare LF gets its CR, while a CR LF stays as it is: "A: 1\nB: 2\r\n\n" becomes "A:
            // 1\r\nB: 2\r\n\r\n", and the chop below removes the last empty line.
            if (lines.isEmpty() || !lines.endsWith('\r'))
                lines.append('\r');
            lines.append('\n');
        } else {
            lines.append(c);
        }
    }
    // Without the empty line that ends the block.
    if (lines.endsWith("\r\n\r\n"))
        lines.chop(2);
    else if (lines == "\r\n")
        lines.clear();
    return MailCharset::decodeUnlabelled(lines);
}

QString MimeMessage::headerField(int index) const {
    // Positions count from 1; 0 or a number past the last field gives an empty string.
    if (index < 1 || index > m_fields.size())
        return {};
    const MailHeader::Field& f = m_fields.at(index - 1);
    return MailCharset::decodeUnlabelled(f.name) + QStringLiteral(": ") +
           MailCharset::decodeUnlabelled(MailHeader::unfold(f.raw)) +
           (f.cut ? QString::fromUtf16(MailHeader::kCutMark) : QString());
}

// Gives the first field of that name, whatever its case. The pointer leads into m_fields and ends
// with the next load or clear.
const MailHeader::Field* MimeMessage::field(QByteArrayView name) const {
    for (const MailHeader::Field& f : m_fields)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

bool MimeMessage::hasHeader(QByteArrayView name) const { return field(name) != nullptr; }

QString MimeMessage::headerValue(QByteArrayView name) const {
    const MailHeader::Field* f = field(name);
    // A missing field reads as empty text; hasHeader tells it from a field that is there but
    // empty.
    return f ? MailHeader::decodeFieldText(*f) : QString();
}

QString MimeMessage::from() const { return headerValue("From"); }

QString MimeMessage::subject() const {
    const MailHeader::Field* f = field("Subject");
    return f ? MailHeader::decodeFieldText(*f) : QString();
}

QStringList MimeMessage::addressEntries(QByteArrayView name) const {
    QStringList entries;
    // Every field of the name adds its entries, in header order, whereas headerValue reads only
    // the first.
    for (const MailHeader::Field& f : m_fields)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            entries += MailHeader::splitAddresses(f.raw);
    return entries;
}

QByteArray MimeMessage::charset() const {
    // An override wins over the header, even an empty one.
    if (m_charsetOverride)
        return *m_charsetOverride;
    const MailHeader::Field* f = field("Content-Type");
    return f ? MimeParams(f->raw).rawParam("charset") : QByteArray();
}

QString MimeMessage::bodyText() const {
    // Only a single-part message has m_body; a multipart with leaves gives empty text here, and
    // its text has to be read from the parts.
    if (m_body)
        return MailCharset::decode(m_body->content(), charset());
    if (m_multipart && m_parts.isEmpty()) {
        // A multipart without a usable boundary: its whole body is its text.
        return MailCharset::decode(QByteArrayView(m_raw).sliced(std::min(m_bodyOffset, m_raw.size())), charset());
    }
    return {};
}

const MimePart& MimeMessage::part(int index) const {
    // One shared empty part answers an index out of range, so callers get a usable reference
    // without a check. A reference to a real part lasts only until the next load or clear.
    static const MimePart empty;
    if (index < 1 || index > m_parts.size())
        return empty;
    return m_parts.at(index - 1);
}
