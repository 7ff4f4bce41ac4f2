/*
 * Collects a two-level XML tree in memory and turns it into CP932 bytes when it is saved.
 * CreateRoot, CreateElement and CreateChildElement check their input at once and store names and
 * cleaned text; a child goes to the record added last, so the order of calls decides the
 * structure. toBytes runs the tree through QXmlStreamWriter and encodes the result, and
 * CreateXMLDoc writes those bytes. After AllNothing the methods that add or save raise error 91.
 */
#include "ui/grid/cXMLCreator.h"

#include "platform/os/SafeFile.h"

#include <QXmlStreamWriter>

#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbError.h"

namespace {

bool isNameStart(QChar c) { return c.isLetter() || c == u'_' || c == u':' || c.unicode() >= 0x80; }

bool isNameChar(QChar c) {
    return isNameStart(c) || c.isDigit() || c == u'-' || c == u'.' || c.unicode() == 0xB7;
}

// Everything from U+0080 up passes isNameStart, so a mark at the front and spaces such as U+3000
// are refused separately. An empty name clears ok, which keeps name[0] in the last test from being
// read.
void requireName(const QString& name, const char* source) {
    bool ok = !name.isEmpty() && isNameStart(name[0]) && !name[0].isMark();
    for (qsizetype i = 1; ok && i < name.size(); ++i)
        ok = isNameChar(name[i]) && !name[i].isSpace();
    if (!ok || name[0].isSpace())
        throw VbError(5, QStringLiteral("要素名が正しくありません: ") + name, QString::fromLatin1(source));
}

// The text of a value; a null value is an error.
QString valueText(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        throw VbError(94, QStringLiteral("Null の使い方が不正です。"), QStringLiteral("cXMLCreator.CreateChildElement"));
    // QVariant's own text for a Boolean is in lower case, so the words are chosen here.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return value.toString();
}

// Leaves out U+0016 and every other character XML 1.0 does not allow (controls but
// tab, line feed and carriage return; U+FFFE, U+FFFF; unpaired surrogates).
QString xmlText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        // A valid pair is copied as a unit and its second half skipped; a half without its partner
        // falls through to the next test and is dropped.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out.append(c);
            out.append(text[++i]);
            continue;
        }
        if (c.isSurrogate() || u == 0xFFFE || u == 0xFFFF)
            continue;
        if (u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D)
            continue;
        out.append(c);
    }
    return out;
}

// CP932 bytes of the document; a character CP932 cannot hold becomes &#n;.
QByteArray cp932WithReferences(const QString& text) {
    bool ok = true;
    QByteArray bytes = TextCodec::toCp932(text, &ok);
    if (ok)
        return bytes;
    // Reached when at least one character has no CP932 form. Runs that encode are converted in one
    // piece, with a reference between them: A, U+1F600, B gives the byte A, a reference to 128512
    // and the byte B.
    bytes.clear();
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype len = (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
        const QStringView ch = QStringView(text).sliced(i, len);
        bool one = true;
        TextCodec::toCp932(ch, &one);
        if (!one) {
            bytes += TextCodec::toCp932(QStringView(text).sliced(runStart, i - runStart));
            const char32_t cp = len == 2 ? QChar::surrogateToUcs4(ch[0], ch[1]) : ch[0].unicode();
            bytes += "&#" + QByteArray::number(quint32(cp)) + ';';
            runStart = i + len;
        }
        i += len;
    }
    bytes += TextCodec::toCp932(QStringView(text).sliced(runStart));
    return bytes;
}

} // namespace

void cXMLCreator::requireDocument(const char* source) const {
    if (m_released)
        throw VbError(91, VbError::describe(91), QString::fromLatin1(source));
}

void cXMLCreator::CreateRoot(const QString& name) {
    requireDocument("cXMLCreator.CreateRoot");
    requireName(name, "cXMLCreator.CreateRoot");
    if (m_hasRoot)
        throw VbError(5, QStringLiteral("ルート要素は既にあります。"), QStringLiteral("cXMLCreator.CreateRoot"));
    m_root = name;
    m_hasRoot = true;
}

void cXMLCreator::CreateElement(const QString& name) {
    requireDocument("cXMLCreator.CreateElement");
    if (!m_hasRoot)
        throw VbError(91, VbError::describe(91), QStringLiteral("cXMLCreator.CreateElement"));
    requireName(name, "cXMLCreator.CreateElement");
    m_records.append(Record{name, {}});
}

void cXMLCreator::CreateChildElement(const QString& name, const QVariant& value) {
    requireDocument("cXMLCreator.CreateChildElement");
    // The value is converted before the record is looked for, so a null value reports 94 even when
    // no record is open.
    const QString text = xmlText(valueText(value));
    if (m_records.isEmpty())
        throw VbError(91, VbError::describe(91), QStringLiteral("cXMLCreator.CreateChildElement"));
    requireName(name, "cXMLCreator.CreateChildElement");
    m_records.last().values.append({name, text});
}

QByteArray cXMLCreator::toBytes() const {
    QString body;
    QXmlStreamWriter w(&body);
    w.setAutoFormatting(false);
    if (m_hasRoot) {
        w.writeStartElement(m_root);
        for (const Record& r : m_records) {
            w.writeStartElement(r.name);
            for (const auto& [name, text] : r.values) {
                // Also taken when the dropped characters were all the value had.
                if (text.isEmpty())
                    w.writeEmptyElement(name);
                else
                    w.writeTextElement(name, text);
            }
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    // The declaration is put in front by hand; without a root it is the whole output.
    return cp932WithReferences(QStringLiteral("<?xml version=\"1.0\" encoding=\"Shift-JIS\"?>\r\n") + body);
}

void cXMLCreator::CreateXMLDoc(const QString& path) const {
    requireDocument("cXMLCreator.CreateXMLDoc");
    // The bytes are complete before the file is touched.
    const QByteArray bytes = toBytes();
    SafeFile::write(AppEnv::nativePath(path), bytes, QStringLiteral("cXMLCreator.CreateXMLDoc"));
}

void cXMLCreator::AllNothing() {
    m_released = true;
    m_hasRoot = false;
    m_root.clear();
    m_records.clear();
}
