/*
 * Turns the bytes of a CSV export into headers and rows of display values. read decodes the text,
 * lets targetOfHeader decide from the header line what kind of data it is, and then takes each
 * further line through splitFields, rejoin when there are too many pieces, stripQuotes and the
 * value conversions. Much of this works on views into the decoded text to save copies, so that
 * text must stay unchanged while lines are read. Helpers report a malformed line by throwing
 * VbError; read catches it, keeps the rows stored so far and sets a message.
 */
#include "exchange/csv/CsvImportReader.h"

#include "core/shellkt/mShellKt_text.h"
#include "exchange/reins/ReinsReader.h"
#include "platform/dialogs/MessageService.h"
#include "platform/text/TextCodec.h"
#include "platform/text/VbString.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbError.h"

namespace CsvImportReader {

namespace {

constexpr int kBadFile = 5; // "invalid procedure call": a walk or date past the line's pieces

[[noreturn]] void badFile(const char* what) {
    throw VbError(kBadFile, QString::fromLatin1(what), QStringLiteral("fCsvGet.ReadCsvFile"));
}

// d as "yy/MM/dd" (fullYear false) or "yyyy/MM/dd", the digits written directly: the
// reader formats one date a line in some columns.
QString dateString(QDate d, bool fullYear) {
    // Ten characters hold the longest form exactly: 5 March 2024 gives "2024/03/05", or "24/03/05"
    // with the short year.
    char16_t out[10];
    int n = 0;
    const auto two = [&](int v) {
        out[n++] = char16_t(u'0' + v / 10 % 10);
        out[n++] = char16_t(u'0' + v % 10);
    };
    const int y = d.year();  // 100..9999 for a date CDate reads
    if (fullYear)
        two(y / 100);
    two(y % 100);
    out[n++] = u'/';
    two(d.month());
    out[n++] = u'/';
    two(d.day());
    return QString(reinterpret_cast<const QChar*>(out), n);
}

QString dateText(const QString& value, bool fullYear) {
    const auto d = VbDate::CDateDay(value);
    // A value that is no date stays as it is.
    return d ? dateString(*d, fullYear) : value;
}

// Lines end at CR LF or a lone CR; a lone LF belongs to the line. The lines are views
// into text.
QList<QStringView> splitLines(QStringView text) {
    QList<QStringView> lines;
    qsizetype start = 0;
    // "a\r\nb\rc\nd" gives "a", "b" and "c\nd". A line end at the very end of the text adds no
    // empty line after it, while an empty line in between is kept.
    while (start < text.size()) {
        const qsizetype cr = text.indexOf(u'\r', start);
        if (cr < 0) {
            lines << text.sliced(start);
            break;
        }
        lines << text.sliced(start, cr - start);
        start = cr + 1 < text.size() && text[cr + 1] == u'\n' ? cr + 2 : cr + 1;
    }
    return lines;
}

// The pieces of a line between its commas, into out (its room kept from line to line).
void splitFields(QStringView line, QList<QStringView>& out) {
    out.clear();
    qsizetype start = 0;
    for (qsizetype comma; (comma = line.indexOf(u',', start)) >= 0; start = comma + 1)
        out << line.sliced(start, comma - start);
    // The rest after the last comma is always added, so a line with two commas gives three pieces
    // and an empty line gives one empty piece.
    out << line.sliced(start);
}

// stripQuotes on a view.
QStringView stripQuotes(QStringView value) {
    if (!value.contains(u'"'))
        return value;
    if (value.size() < 2)
        badFile("a quoted value without its closing quote");
    // The test looks for a quote anywhere, but the cut goes by position and takes the first and
    // last character whatever they are.
    return value.sliced(1, value.size() - 2);
}

} // namespace

// The order of the tests matters. A customer number wins even beside a property number, and 成約物件番号
// needs its own test because it contains 物件番号 and would otherwise pass as a property list.
std::optional<int> targetOfHeader(const QString& h) {
    if (h.contains(u"min") || h.contains(u"希望") || h.contains(u"max"))
        return std::nullopt;
    if (h.contains(u"顧客番号"))
        return kCustomers;
    if (!h.contains(u"物件番号") && h.contains(u"業者No"))
        return kAgents;
    if (h.contains(u"成約物件番号") || !h.contains(u"物件番号"))
        return std::nullopt;
    return kProperties;
}

QString stripQuotes(const QString& value) {
    if (!value.contains(u'"'))
        return value;
    if (value.size() < 2)
        badFile("a quoted value without its closing quote");
    return value.mid(1, value.size() - 2);
}

// Undoes the splitting of quoted values that contain commas, one join for each piece beyond names.
// With names = 2, the pieces "a | b" | c become "ab" | c | c: the list keeps its length and the
// last piece is repeated, so only the first names entries count.
QStringList rejoin(QStringList p, int names) {
    const int joins = int(p.size()) - names;
    if (joins <= 0)
        return p;
    const int last = int(p.size()) - 1;
    int done = 0;
    for (int i = 0; i <= last;) {
        const QString& piece = p[i];
        if (piece.isEmpty()) {
            ++i;
            continue;
        }
        // A piece that is a single quote character neither opens nor closes. The value ",x" splits
        // into such a piece and x", and is put together by the closing branch, which joins
        // backwards.
        const bool opens = piece.front() == u'"' && piece.back() != u'"';
        const bool closes = !opens && piece.back() == u'"' && piece.front() != u'"';
        if (opens) {
            if (i + 1 > last)
                badFile("a quoted value opening in the last piece");
            // i stays where it is after a join, because the value may still be open: "a | b | c"
            // needs two rounds at the same index.
            p[i] += p[i + 1];
            for (int k = i + 1; k < last; ++k)
                p[k] = p[k + 1];
        } else if (closes) {
            if (i == 0)
                badFile("a quoted value closing in the first piece");
            p[i - 1] += p[i];
            for (int k = i; k < last; ++k)
                p[k] = p[k + 1];
        } else {
            ++i;
            continue;
        }
        if (++done == joins)
            break;
    }
    return p;
}

// "2024/3/5" is padded to "2024/03/05" and comes back as "24/03/05". Empty text and a single blank
// pass unchanged, while fewer than two slashes raise the bad-file error, which ends the whole
// read.
QString normalizeSlashDate(const QString& text) {
    if (text.isEmpty() || text == u" ")
        return text;
    const QList<QStringView> parts = QStringView(text).split(u'/');
    if (parts.size() < 3)
        badFile("a date without two slashes");
    // The first three parts, a one-digit month or day with a leading 0.
    QString date;
    date.reserve(parts[0].size() + parts[1].size() + parts[2].size() + 4);
    date += parts[0];
    for (int k = 1; k <= 2; ++k) {
        date += u'/';
        if (parts[k].size() == 1)
            date += u'0';
        date += parts[k];
    }
    return dateText(date, false);
}

// The header must match exactly. For the marker columns the word is removed wherever it occurs in
// the value, so 種目01 under 種目コード becomes 01; a header not named here keeps its value.
QString previewValue(const QString& header, const QString& value) {
    static const std::pair<const char16_t*, const char16_t*> markers[] = {
        {u"レインズ番号", u"レインズ番号"}, {u"住所2", u"住所2"},   {u"西暦築年月", u"西暦"},
        {u"種目コード", u"種目"},         {u"特選コード", u"特選"}, {u"特色コード", u"特色"},
        {u"画像コード", u"画像"},         {u"画像有無コード", u"画像有無コード"},
        {u"YoutubeID", u"YoutubeID"},     {u"ポータル公開", u"ポータル公開"}};
    for (const auto& [name, word] : markers)
        if (header == name)
            return QString(value).remove(QString::fromUtf16(word));
    static const char16_t* slashDates[] = {u"最終メール送信日", u"最終帯送信日", u"最終図面送信日", u"確認日",
                                           u"最終原紙送信日", u"最終間取送信日", u"最終写真送信日", u"最終地図送信日"};
    for (const char16_t* name : slashDates)
        if (header == name)
            return normalizeSlashDate(value);
    if (header == u"登録日")
        return value.isEmpty() ? value : dateText(value, false);
    if (header == u"入居年月" || header == u"引渡年月")
        return value.isEmpty() ? value : dateText(value, true);
    return value;
}

namespace {

// Whether previewValue changes values of the header at all (most columns keep them).
bool convertsValues(const QString& header) {
    // Must name the same headers as previewValue: read calls that function only for columns listed
    // here, so a conversion added there alone would have no effect.
    static const QStringList names = {
        u"レインズ番号"_qs, u"住所2"_qs, u"西暦築年月"_qs, u"種目コード"_qs, u"特選コード"_qs, u"特色コード"_qs, u"画像コード"_qs,
        u"画像有無コード"_qs, u"YoutubeID"_qs, u"ポータル公開"_qs, u"最終メール送信日"_qs, u"最終帯送信日"_qs,
        u"最終図面送信日"_qs, u"確認日"_qs, u"最終原紙送信日"_qs, u"最終間取送信日"_qs, u"最終写真送信日"_qs,
        u"最終地図送信日"_qs, u"登録日"_qs, u"入居年月"_qs, u"引渡年月"_qs};
    return names.contains(header);
}

// A value from the second column on: written line breaks decoded, blanks at either end
// trimmed.
QString convertedLineValue(QStringView value) {
    // A value with a bar goes to DecodeNewLines and skips the trimming below. The check for a
    // blank at either end spares the other values the call to Trim.
    if (value.contains(u'|'))
        return mShellKt::DecodeNewLines(value.toString());
    if (!value.isEmpty() && (value.front() == u' ' || value.back() == u' '))
        return VbString::Trim(value);
    return value.toString();
}

QString convertedLineValue(const QString& value) {
    if (value.contains(u'|'))
        return mShellKt::DecodeNewLines(value);
    if (!value.isEmpty() && (value.front() == u' ' || value.back() == u' '))
        return VbString::Trim(value);
    return value;
}

} // namespace

Result read(QByteArrayView bytes) {
    Result r;
    QString text = TextCodec::fromCp932(bytes);
    // No CP932 byte decodes to U+FFFD: each one stands for an undecodable byte.
    if (text.contains(QChar(0xFFFD))) {
        const QList<QStringView> all = splitLines(text);
        for (qsizetype l = 0; l < all.size(); ++l)
            if (all[l].contains(QChar(0xFFFD)))
                r.undecodableLines.push_back(int(l + 1));
    }
    // NUL characters are dropped from every value (they are neither line ends nor commas).
    text.remove(QChar(u'\0'));
    const QList<QStringView> lines = splitLines(text);
    if (lines.isEmpty())
        return r;
    const QString headerLine = lines.first().toString();
    const std::optional<int> target = targetOfHeader(headerLine);
    if (!target) {
        r.refused = true;
        r.message = Message{QStringLiteral("このＣＳＶファイルは取り込めません。\r\n"), MsgBox::vbExclamation};
        return r;
    }
    r.targetKind = *target;
    // The header is split at every comma, quoted or not; the resulting count n is what each line
    // is measured against.
    QStringList headers = headerLine.split(u',');
    const int n = int(headers.size());
    std::vector<bool> converts;
    try {
        for (QString& h : headers)
            h = stripQuotes(h);
        for (const QString& h : headers)
            converts.push_back(convertsValues(h));
        QList<QStringView> pieces;
        r.rows.reserve(size_t(lines.size() - 1));
        // Declared outside the loop because pieces may point into its strings until the row is
        // built.
        QStringList joined;  // the pieces of a line with quoted commas, joined again
        for (qsizetype l = 1; l < lines.size(); ++l) {
            splitFields(lines[l], pieces);
            // Short lines are skipped without a message; with two or more columns that includes
            // empty lines.
            if (pieces.size() < n)
                continue;
            if (pieces.size() > n) {
                joined.clear();
                for (QStringView p : std::as_const(pieces))
                    joined << p.toString();
                joined = rejoin(std::move(joined), n);
                pieces.clear();
                for (const QString& p : std::as_const(joined))
                    pieces << QStringView(p);
            }
            QStringList row;
            row.reserve(n);
            for (int k = 0; k < n; ++k) {
                const QStringView piece = stripQuotes(pieces[k]);
                if (converts[size_t(k)]) {
                    const QString value = previewValue(headers[k], piece.toString());
                    // The first column is neither trimmed nor decoded, in this branch and the
                    // next.
                    row << (k == 0 ? value : convertedLineValue(value));
                } else {
                    row << (k == 0 ? piece.toString() : convertedLineValue(piece));
                }
            }
            // Checked before the row is stored, so exactly kMaxRows rows load without a message
            // and one more raises the error; the rows already stored stay in the result.
            if (int(r.rows.size()) >= ReinsReader::kMaxRows)
                throw VbError(30006, QStringLiteral("これ以上ファイルを読み込む事ができません。"));
            r.rows.push_back(std::move(row));
        }
    } catch (const VbError& e) {
        if (e.number() == 30006)
            r.message = Message{QStringLiteral("これ以上ファイルを読み込む事ができません。\r\nErrorNo.")
                                    + QString::number(e.number()),
                                MsgBox::vbCritical};
        else
            r.message = Message{QStringLiteral("ファイルが異常です。\r\nErrorNo.") + QString::number(e.number())
                                    + QStringLiteral("\r\nErrorInfo：") + e.description(),
                                MsgBox::vbCritical};
    }
    // Reached after an error too, so the rows read up to then still have their headers.
    r.headers = headers;
    return r;
}

} // namespace CsvImportReader
