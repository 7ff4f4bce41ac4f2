/*
 * Splits a raw header value into its main value and its parameters, then decodes a parameter when
 * it is asked for. The constructor does all the parsing and files the bytes by name in two lists,
 * plain and RFC 2231, so a caller can still choose between raw bytes and text. param() joins and
 * decodes the RFC 2231 sections where there are some, and the first plain value otherwise. Nothing
 * changes after construction, and malformed input is skipped or kept as written instead of being
 * reported.
 */
#include "platform/mail/MimeParams.h"

#include "platform/mail/MailBytes.h"
#include "platform/mail/MailCharset.h"
#include "platform/mail/MailHeader.h"

#include <algorithm>

namespace {

using MailBytes::isBlank;
using MailBytes::hexValue;

// A '%' without two hex digits after it is copied as it stands: "%41%4" gives "A%4".
QByteArray percentDecode(QByteArrayView text) {
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out.append(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            i += 2;
        } else {
            out.append(text[i]);
        }
    }
    return out;
}

} // namespace

MimeParams::MimeParams(QByteArrayView rawValue) {
    const QByteArray text = MailHeader::unfold(rawValue);
    const qsizetype n = text.size();
    qsizetype i = text.indexOf(';');
    if (i < 0)
        i = n;
    m_value = text.first(i).trimmed().toLower();
    while (i < n) {
        // i stands on a ';' (or on the character that ended the last value).
        while (i < n && (text[i] == ';' || isBlank(text[i])))
            ++i;
        if (i >= n)
            break;
        const qsizetype nameStart = i;
        while (i < n && text[i] != '=' && text[i] != ';')
            ++i;
        QByteArray name = text.sliced(nameStart, i - nameStart).trimmed().toLower();
        if (i >= n || text[i] != '=') {
            // A parameter without '=' says nothing; go on with the next one.
            continue;
        }
        ++i; // '='
        while (i < n && isBlank(text[i]))
            ++i;
        // Inside a raw JIS X 0208 run the byte pairs may read '"', ';' or '\\'.
        bool twoByte = false;
        // ESC '$' starts a two-byte run and ESC '(' ends it. Both value loops call this before
        // they step on, so the switch already holds for the byte after ESC.
        auto track = [&](qsizetype at) {
            if (text[at] == '\x1b' && at + 1 < n) {
                if (text[at + 1] == '$')
                    twoByte = true;
                else if (text[at + 1] == '(')
                    twoByte = false;
            }
        };
        QByteArray value;
        if (i < n && text[i] == '"') {
            ++i;
            while (i < n && (twoByte || text[i] != '"')) {
                track(i);
                // The backslash is dropped and the character after it taken literally, so an
                // escaped quote does not end the value: "a\"b" is read as a"b.
                if (!twoByte && text[i] == '\\' && i + 1 < n)
                    ++i;
                value.append(text[i]);
                ++i;
            }
            if (i < n)
                ++i; // closing quote
            while (i < n && text[i] != ';')
                ++i; // anything after the quoted text up to the next ';'
        } else {
            const qsizetype valueStart = i;
            while (i < n && (twoByte || text[i] != ';')) {
                track(i);
                ++i;
            }
            value = text.sliced(valueStart, i - valueStart).trimmed();
        }
        if (name.isEmpty())
            continue;
        Section section;
        // The trailing '*' has to go before the number is looked for: "name*0*" becomes extended
        // with "name*0" left, then index 0 with "name" left. "name*" alone is extended and keeps
        // index -1.
        if (name.endsWith('*')) {
            section.extended = true;
            name.chop(1);
        }
        const qsizetype star = name.lastIndexOf('*');
        if (star > 0) {
            bool ok = false;
            const int index = name.sliced(star + 1).toInt(&ok);
            // A suffix that is no number from 0 to 9999 stays part of the name, which is then
            // stored as a parameter of its own.
            if (ok && index >= 0 && index < 10000) {
                section.index = index;
                name.truncate(star);
            }
        }
        section.bytes = std::move(value);
        auto it = std::find_if(m_params.begin(), m_params.end(), [&](const Param& p) { return p.name == name; });
        if (it == m_params.end()) {
            m_params.append(Param{name, {}, {}});
            // The append may move the list's storage, so the iterator is taken anew.
            it = m_params.end() - 1;
        }
        if (section.extended || section.index >= 0)
            it->rfc2231.append(std::move(section));
        else
            it->plain.append(std::move(section));
    }
}

const MimeParams::Param* MimeParams::find(QByteArrayView name) const {
    const QByteArray key = name.toByteArray().toLower();
    for (const Param& p : m_params)
        if (p.name == key)
            return &p;
    return nullptr;
}

bool MimeParams::hasParam(QByteArrayView name) const { return find(name) != nullptr; }

// Reads the plain list alone: a parameter written just in RFC 2231 form gives empty here although
// hasParam() is true.
QByteArray MimeParams::rawParam(QByteArrayView name) const {
    const Param* p = find(name);
    if (!p)
        return {};
    if (!p->plain.isEmpty())
        return p->plain.first().bytes;
    return {};
}

QString MimeParams::param(QByteArrayView name) const {
    const Param* p = find(name);
    if (!p)
        return {};
    if (!p->rfc2231.isEmpty()) {
        QList<Section> sections = p->rfc2231;
        // Arrival order does not matter, since sections are put in order of their number; an
        // unnumbered one (-1) comes first, and equal numbers keep their header order.
        std::stable_sort(sections.begin(), sections.end(),
                         [](const Section& a, const Section& b) { return a.index < b.index; });
        QByteArray charset;
        QByteArray bytes;
        bool first = true;
        for (const Section& s : sections) {
            QByteArrayView data = s.bytes;
            if (s.extended && first) {
                // charset'language'text
                const qsizetype q1 = data.indexOf('\'');
                // q2 counts from after the first quote. In utf-8'ja'%41, q1 is 5 and q2 is 2, so
                // the text starts at 5+1+2+1 = 9. Without both quotes the whole section is text
                // and the charset stays empty.
                const qsizetype q2 = q1 < 0 ? -1 : data.sliced(q1 + 1).indexOf('\'');
                if (q1 >= 0 && q2 >= 0) {
                    charset = data.first(q1).toByteArray();
                    data = data.sliced(q1 + 1 + q2 + 1);
                }
            }
            first = false;
            // Percent decoding goes section by section, charset decoding waits for the joined
            // bytes, because a character may be split: %E3%81 in one section and %82 in the next
            // make one UTF-8 character.
            bytes.append(s.extended ? percentDecode(data) : data.toByteArray());
        }
        return MailCharset::decode(bytes, charset);
    }
    if (p->plain.isEmpty())
        return {};
    // Japanese mail often carries encoded words inside the quotes.
    return MailHeader::decodeText(p->plain.first().bytes);
}
