/*
 * Reads the bytes of a placement file into rows ready for display and builds the messages for what
 * went wrong. read() decodes and splits the text, checks the header, then cuts each line into
 * cells, takes the office data and origin number from them and passes every cell through
 * convertValue. Problems end up in the Result: a refused format, lines with a wrong field count,
 * or a message for an error that stopped the reading.
 */
#include "exchange/placement/PlacementFile.h"

#include "core/data/cCSVL.h"
#include "exchange/reins/ReinsReader.h"
#include "platform/dialogs/MessageService.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbError.h"

namespace PlacementFile {

namespace {

// The lines of the text: each ends at CR LF or at a lone CR; a last line without its end counts.
QStringList splitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A lone LF does not end a line and stays in the text. Blank lines are kept as entries, so
        // the index of a line still gives its number in the file.
        if (text[i] != u'\r')
            continue;
        lines << text.mid(start, i - start);
        if (i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // A text that ends with its line end leaves start at the size, so no extra empty line is
    // added.
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

// Takes the value as an index into names, compared as text: for 種別, "1" gives 事業用. A value outside
// the list, such as a name already written out, is returned unchanged.
QString coded(const QString& value, std::initializer_list<const char16_t*> names) {
    int i = 0;
    for (const char16_t* name : names) {
        if (value == QString::number(i))
            return QString::fromUtf16(name);
        ++i;
    }
    return value;
}

// Accepts "False" and "True" in any case, the form in which the file carries Yes/No fields; other
// texts pass through.
QString truth(const QString& value, const char16_t* no, const char16_t* yes) {
    if (value.compare(u"false", Qt::CaseInsensitive) == 0)
        return QString::fromUtf16(no);
    if (value.compare(u"true", Qt::CaseInsensitive) == 0)
        return QString::fromUtf16(yes);
    return value;
}

} // namespace

Message refusedMessage() {
    return {QStringLiteral("このファイルは提供物件ファイル形式ではありません。"), MsgBox::vbExclamation};
}

// Number 30006 is the one read() raises at its row limit; numbers without a text of their own show
// the error's description.
Message errorMessage(int number, const QString& description) {
    const QString n = QString::number(number);
    if (number == 53)
        return {QStringLiteral("指定したファイルが見つかりません。\r\nErrorNo.") + n, MsgBox::vbCritical};
    if (number == 30006)
        return {QStringLiteral("これ以上ファイルを読み込む事ができません。\r\nErrorNo.") + n, MsgBox::vbCritical};
    return {QStringLiteral("ファイルが異常です。\r\nErrorNo.") + n + QStringLiteral("\r\nErrorInfo：") + description,
            MsgBox::vbCritical};
}

// Nothing is returned when no line was rejected. At most 20 line numbers are listed: with 23 lines
// the text names the first 20 and adds "ほか 3 行".
std::optional<Message> wrongFieldCountMessage(const std::vector<qsizetype>& lines) {
    if (lines.empty())
        return std::nullopt;
    constexpr size_t kListed = 20;
    QStringList numbers;
    for (size_t i = 0; i < lines.size() && i < kListed; ++i)
        numbers << QString::number(lines[i]);
    QString text = QStringLiteral("項目数が見出し行と合わない行が %1 行あり、取り込み一覧に読み込みませんでした。\r\n行番号：")
                       .arg(lines.size())
                   + numbers.join(QStringLiteral(", "));
    if (lines.size() > kListed)
        text += QStringLiteral(" ほか %1 行").arg(lines.size() - kListed);
    return Message{text, MsgBox::vbExclamation};
}

// Undoes what the writer did to a value and turns codes into display names. Headers are compared
// in lower case, so the names tested here must be lower case too, as in "hp公開".
QString convertValue(const QString& header, const QString& value) {
    const QString h = header.toLower();
    if (h == u"レインズ番号" || h == u"住所2")
        return QString(value).remove(header);
    if (h == u"西暦築年月")
        return QString(value).remove(QStringLiteral("西暦"));
    if (h == u"引渡年月") {
        // Only a text that reads as a date is reformatted; others stay as they are.
        const auto date = VbDate::CDateDay(value);
        return date ? date->toString(QStringLiteral("yyyy/MM/dd")) : value;
    }
    if (h == u"物件分類")
        return coded(value, {u"通常", u"商談中", u"成約済", u"部屋止"});
    if (h == u"種別")
        return coded(value, {u"居住用", u"事業用", u"駐車場"});
    if (h == u"公開オプション")
        return coded(value, {u"一般公開", u"メール公開", u"会員公開", u"ラフ公開"});
    if (h == u"hp公開")
        return truth(value, u"未公開", u"公開");
    if (h == u"広告可")
        return truth(value, u"不可", u"可");
    return value;
}

Result read(QByteArrayView bytes) {
    Result result;
    const QStringList lines = splitLines(TextCodec::fromCp932(bytes));
    // An empty file is not refused: the result simply has no headers, no rows and no message.
    if (lines.isEmpty())
        return result;
    const QString& header = lines.first();
    // A plain search in the undivided header line, with case respected, before any splitting. URL
    // is not required.
    for (const char16_t* required : {u"会社名", u"物件番号", u"Tel", u"Fax", u"Email"}) {
        if (!header.contains(QString::fromUtf16(required))) {
            result.refused = true;
            result.message = refusedMessage();
            return result;
        }
    }
    cCSVL splitter;
    splitter.setText(header);
    result.headers = splitter.Columns();
    const qsizetype n = result.headers.size();
    QStringList lower;
    for (const QString& h : result.headers)
        lower << h.toLower();
    try {
        for (qsizetype l = 1; l < lines.size(); ++l) {
            // A blank line is passed over before the count check and is not reported as wrong.
            if (lines[l].isEmpty())
                continue;
            splitter.setText(lines[l]);
            if (splitter.Count() != n) {
                result.wrongFieldCountLines.push_back(l + 1);
                continue;
            }
            // Tested after the checks above, so blank and rejected lines do not use up the limit.
            if (result.rows.size() >= size_t(ReinsReader::kMaxRows))
                throw VbError(30006, QStringLiteral("これ以上行を追加できません。"));
            Row row;
            row.cells = splitter.Columns();
            for (qsizetype c = 0; c < n; ++c) {
                QString& cell = row.cells[c];
                const QString& key = lower[c];
                if (key == u"会社名")
                    row.office.name = cell;
                else if (key == u"tel")
                    row.office.tel = cell;
                else if (key == u"fax")
                    row.office.fax = cell;
                else if (key == u"email")
                    row.office.email = cell;
                else if (key == u"url")
                    row.office.url = cell;
                else if (key == u"物件番号")
                    row.originNo = qint32(VbConvert::CLng(VbConvert::Val(cell)));
                // The original header is passed on, not its lower-case form, because convertValue
                // removes the marker word as the header spells it.
                cell = convertValue(result.headers[c], cell);
            }
            result.rows.push_back(std::move(row));
        }
    } catch (const VbError& e) {
        // The handler stands outside the loop: an error stops the reading, but the rows finished
        // before it stay in the result beside the message, and refused stays unset.
        result.message = errorMessage(e.number(), e.description());
    }
    return result;
}

} // namespace PlacementFile
