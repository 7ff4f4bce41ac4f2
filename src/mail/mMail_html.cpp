#include "mail/mMail_html.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <iterator>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace mMail {

namespace {

// The position of what (ASCII) in text at or after from, case-insensitive as QString
// compares (simple case folding, under which only U+017F and U+212A fold into ASCII
// besides the ASCII letters); -1 if none. Faster than the general search for the
// short attribute names looked for here.
qsizetype indexOfAsciiFolded(QStringView text, qsizetype from, QStringView what) {
    const auto fold = [](char16_t c) -> char16_t {
        if (c < 128)
            return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
        return c == 0x017F ? u's' : c == 0x212A ? u'k' : 0xFFFF;
    };
    const qsizetype n = what.size();
    if (n == 0)
        return from <= text.size() ? from : -1;
    char16_t needle[32];
    if (n > qsizetype(std::size(needle)))
        return text.indexOf(what, from, Qt::CaseInsensitive);
    for (qsizetype i = 0; i < n; ++i) {
        if (what[i].unicode() >= 128)
            return text.indexOf(what, from, Qt::CaseInsensitive);
        needle[i] = fold(what[i].unicode());
    }
    const char16_t* s = reinterpret_cast<const char16_t*>(text.data());
    for (qsizetype p = qMax<qsizetype>(from, 0), last = text.size() - n; p <= last; ++p) {
        if (fold(s[p]) != needle[0])
            continue;
        qsizetype i = 1;
        while (i < n && fold(s[p + i]) == needle[i])
            ++i;
        if (i == n)
            return p;
    }
    return -1;
}

// The text being rewritten, left to right: the finished text, a short pending stretch
// that still takes insertions, and the rest of the source from rest on. Positions are
// those of the whole text (from 0). Every step only touches the text at or after the
// finished text, so no step moves more than the few characters it inserts.
class Rewrite {
public:
    explicit Rewrite(const QString& source) : m_src(source) { m_done.reserve(source.size() + source.size() / 8); }
    qsizetype size() const { return m_done.size() + m_pend.size() + (m_src.size() - m_rest); }
    QChar at(qsizetype i) const {
        const qsizetype p = i - m_done.size();
        return p < m_pend.size() ? m_pend.at(p) : m_src.at(m_rest + p - m_pend.size());
    }
    // Index of what at or after from (not before the finished text), case-insensitive; -1 if none.
    qsizetype indexOf(QStringView what, qsizetype from) const {
        if (from > size())
            return -1;
        const qsizetype base = m_done.size() + m_pend.size();
        if (from < base) {
            // The pending stretch with as much of the rest as an occurrence can reach into.
            const QString head = m_pend.mid(from - m_done.size()) + m_src.mid(m_rest, what.size() - 1);
            const qsizetype i = indexOfAsciiFolded(head, 0, what);
            if (i >= 0)
                return from + i;
            from = base;
        }
        const qsizetype i = indexOfAsciiFolded(m_src, m_rest + (from - base), what);
        return i < 0 ? -1 : base + (i - m_rest);
    }
    void insert(qsizetype i, QStringView ins) {
        take(i);
        m_pend.insert(i - m_done.size(), ins);
    }
    // Everything before i is finished.
    void finish(qsizetype i) {
        take(i);
        const qsizetype n = i - m_done.size();
        m_done += QStringView(m_pend).left(n);
        m_pend.remove(0, n);
    }
    QString result() {
        finish(size());
        return std::move(m_done);
    }

private:
    // Moves the source up to position i into the pending stretch.
    void take(qsizetype i) {
        const qsizetype n = i - m_done.size() - m_pend.size();
        if (n > 0) {
            m_pend += QStringView(m_src).mid(m_rest, n);
            m_rest += n;
        }
    }
    const QString& m_src;
    QString m_done;
    QString m_pend;
    qsizetype m_rest = 0;
};

// "<" + tag becomes "&lt;" for each tag in turn, everywhere, case-insensitive.
QString replaceTags(const QString& html, const QStringList& tags) {
    // One pass gives the same as one pass per tag when no tag holds "<" or "&": then no
    // replacement can start or end a later match, and at each "<" the first matching
    // tag in order is the one that takes it.
    const bool onePass = std::none_of(tags.begin(), tags.end(), [](const QString& t) {
        return t.contains(QLatin1Char('<')) || t.contains(QLatin1Char('&'));
    });
    if (!onePass) {
        QString out = html;
        for (const QString& tag : tags)
            out.replace(QLatin1Char('<') + tag, QStringLiteral("&lt;"), Qt::CaseInsensitive);
        return out;
    }
    if (tags.isEmpty())
        return html;
    // The ASCII characters after "<" that can start a match; any other character is
    // compared in full.
    bool starts[128] = {};
    for (const QString& t : tags) {
        const char32_t first = t.isEmpty() || t.front().isSurrogate() ? 0 : QChar::toCaseFolded(t.front().unicode());
        if (first == 0 || first >= 128) {
            std::fill(std::begin(starts), std::end(starts), true);
            break;
        }
        starts[first] = starts[QChar::toUpper(first)] = true;
    }
    const QStringView in(html);
    QString out;
    out.reserve(html.size());
    qsizetype from = 0;
    for (qsizetype p = html.indexOf(QLatin1Char('<')); p >= 0; p = html.indexOf(QLatin1Char('<'), p + 1)) {
        const QStringView after = in.mid(p + 1);
        if (!after.isEmpty() && after.front().unicode() < 128 && !starts[after.front().unicode()])
            continue;
        const auto tag = std::find_if(tags.begin(), tags.end(),
                                      [&](const QString& t) { return after.startsWith(t, Qt::CaseInsensitive); });
        if (tag == tags.end())
            continue;
        out += in.mid(from, p - from);
        out += u"&lt;";
        from = p + 1 + tag->size();
    }
    out += in.mid(from);
    return out;
}

} // namespace

QStringList ForbiddenTags(ldb::Database& db) {
    QStringList tags;
    ldb::Recordset rs =
        db.openRecordset(QStringLiteral("SELECT * FROM 禁止タグマスタ ORDER BY 番号"), ldb::RecordsetKind::Snapshot);
    for (; !rs.eof(); rs.moveNext()) {
        const QString tag = rs[u"タグ"].text();
        if (tag != QLatin1String("form"))
            tags << tag;
    }
    rs.close();
    return tags;
}

QString ReplaceForbiddenTags(ldb::Database& db, const QString& html) { return replaceTags(html, ForbiddenTags(db)); }

QString BlockHtmlReferences(const QString& find, const QString& html, const QString& endChar) {
    Rewrite out(html);
    const qsizetype len = find.size();
    const bool link = find == QLatin1String("href=");
    // b: the occurrence of find; e: its end character (both from 0).
    qsizetype b = out.indexOf(find, 0);
    while (b >= 0) {
        // The end character, looked for from the second character of the value on.
        const qsizetype e = out.indexOf(endChar, b + len + 2);
        if (e < 0)
            break;
        // The first character of the quoted value.
        if (link && out.at(b + len + 1) != QLatin1Char('#'))
            out.insert(e + 1, u" target=\"_blank\" ");
        out.insert(b + 2, kBlockMarker);
        // The next search starts where the end character stood before the marker went in.
        out.finish(e);
        b = out.indexOf(find, e);
    }
    return out.result();
}

void MakeSafeHtmlPreview(ldb::Database& db, QString& text, qint16 mode) {
    MakeSafeHtmlPreview(ForbiddenTags(db), text, mode);
}

void MakeSafeHtmlPreview(const QStringList& forbiddenTags, QString& text, qint16 mode) {
    text = replaceTags(text, forbiddenTags);
    if (mode == 1) {
        text = BlockHtmlReferences(QStringLiteral("url("), text, QStringLiteral(")"));
        text = BlockHtmlReferences(QStringLiteral("href="), text, QStringLiteral("\""));
        text = BlockHtmlReferences(QStringLiteral("src="), text, QStringLiteral("\""));
        text = BlockHtmlReferences(QStringLiteral("background="), text, QStringLiteral("\""));
    }
    // "." stops at a line break; the shortest run up to the next ">".
    static const QRegularExpression charset(QStringLiteral("charset=[^\\n]+?>"),
                                            QRegularExpression::CaseInsensitiveOption |
                                                QRegularExpression::MultilineOption);
    text.replace(charset, QStringLiteral("charset=iso-2022-jp\">"));
    static const QRegularExpression bare(QStringLiteral("content=\"text/html\">"),
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::MultilineOption);
    text.replace(bare, QStringLiteral("content=\"text/html; charset=us-ascii\">"));
}

} // namespace mMail
