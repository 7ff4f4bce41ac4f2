/*
 * Removes or replaces forbidden characters, tags and line breaks, and measures, counts and merges
 * texts. Most removals meet in removeSet with a character set chosen by mode or purpose. Functions
 * given a control compare the cleaned text with the current one and write back only on a
 * difference, so an unchanged field keeps its caret. Byte lengths follow code page 932, with one
 * or two bytes a character. Comma lists stay plain texts until they are split for the caller.
 */
#include "core/shellkt/mShellKt_text.h"

#include "core/config/ConfigSetting.h"

#include "platform/text/TextCodec.h"
#include "platform/text/VbString.h"

#include <QComboBox>
#include <algorithm>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>

namespace mShellKt {

namespace {

constexpr char16_t kMode0[] = u"|'[";
constexpr char16_t kMode2[] = u";|{}；｜｛｝";
constexpr char16_t kMode3[] = u"|[';｜［’；";
constexpr char16_t kModeOther[] = u"|'";

// The blank must stay last: DeleteSymbolChars keeps blanks by cutting one character off the end.
constexpr char16_t kSymbols[] = u":;\\\"#$&()|`{}*<>!?', ";
constexpr char16_t kSymbolsNewLines[] = u":;\\\"#$&()|`{}*<>!?', []\r\n";
constexpr char16_t kSafeName[] = u":;\\\"#$&()|`{}*<>!?', []/-";
constexpr char16_t kFileMode0[] = u"/\\*<>$,:?|'[]!#()\"";
constexpr char16_t kFileMode1[] = u"\\*<>$,:?|'";

// Mode 1 and unknown modes share the shortest set, the bar and the apostrophe.
QStringView forbiddenSet(int mode) {
    switch (mode) {
    case 0: return kMode0;
    case 2: return kMode2;
    case 3: return kMode3;
    default: return kModeOther;
    }
}

bool inSet(QChar c, QStringView set) {
    for (QChar s : set)
        if (s == c)
            return true;
    return false;
}

// The text without the characters of the set; the text itself when none occurs.
QString removeSet(const QString& text, QStringView set) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && !inSet(text[i], set))
        ++i;
    if (i == n)
        return text;
    QString out;
    out.reserve(n);
    // The part before the first hit is copied in one piece; the loop then starts behind the hit,
    // which drops it.
    out.append(QStringView(text).left(i));
    for (++i; i < n; ++i)
        if (!inSet(text[i], set))
            out.append(text[i]);
    return out;
}

// ASCII and half-width katakana take one byte and the rest two, so "あｱa" counts 2 + 1 + 1 = 4.
int charBytes(QChar c) {
    const char16_t u = c.unicode();
    return (u < 0x80 || (u >= 0xFF61 && u <= 0xFF9F)) ? 1 : 2;
}

// The editable text of a control, and a way to set it and its caret.
struct ControlText {
    QLineEdit* line = nullptr;
    QPlainTextEdit* plain = nullptr;
    QTextEdit* rich = nullptr;

    // A combo box that is not editable has no line edit, so all three pointers stay null and
    // valid() is false.
    explicit ControlText(QWidget* w) {
        if (auto* combo = qobject_cast<QComboBox*>(w))
            line = combo->lineEdit();
        else if (auto* l = qobject_cast<QLineEdit*>(w))
            line = l;
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
            plain = p;
        else if (auto* r = qobject_cast<QTextEdit*>(w))
            rich = r;
    }
    // Must be true before the other methods are called, as they fall through to rich without a
    // test.
    bool valid() const { return line || plain || rich; }
    QString text() const {
        if (line)
            return line->text();
        if (plain)
            return plain->toPlainText();
        return rich->toPlainText();
    }
    // A selection counts by its start. A text cursor gives its position when nothing is selected;
    // a line edit would give -1, hence the test.
    int caret() const {
        if (line)
            return line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
        if (plain)
            return plain->textCursor().selectionStart();
        return rich->textCursor().selectionStart();
    }
    void setText(const QString& t) {
        if (line)
            line->setText(t);
        else if (plain)
            plain->setPlainText(t);
        else
            rich->setPlainText(t);
    }
    void setCaret(int pos) {
        if (line) {
            line->setCursorPosition(pos);
        } else {
            // textCursor() returns a copy, so the move takes effect only when the cursor is set
            // back.
            QTextCursor c = plain ? plain->textCursor() : rich->textCursor();
            c.setPosition(pos);
            if (plain)
                plain->setTextCursor(c);
            else
                rich->setTextCursor(c);
        }
    }
};

// VB Split: an empty text has no items.
QStringList splitComma(const QString& text) {
    // Qt's split would give one empty item here.
    if (text.isEmpty())
        return {};
    return text.split(u',');
}

} // namespace

QString RemoveForbiddenChars(const QString& text, int mode) { return removeSet(text, forbiddenSet(mode)); }

// A text that is not empty is cleaned in place and the control ignored; only an empty one leads to
// the control's own text.
void StripForbiddenChars(QWidget* control, QString& text, int mode) {
    if (!text.isEmpty()) {
        text = RemoveForbiddenChars(text, mode);
        return;
    }
    if (!control)
        return;
    ControlText ct(control);
    if (!ct.valid())
        return;
    const QString current = ct.text();
    const QString trimmed = VbString::Trim(current);
    if (trimmed.isEmpty())
        return;
    // Taken before setText moves it, and cut to the new length afterwards: caret 5 in "ab|cd'"
    // becomes 4 in "abcd".
    const int caret = ct.caret();
    const QString cleaned = RemoveForbiddenChars(current, mode);
    if (cleaned == current)
        return; // nothing removed: the text and caret stay as they are
    ct.setText(cleaned);
    if (cleaned != trimmed)
        ct.setCaret(std::min<int>(caret, int(cleaned.size())));
}

void StripForbiddenChars(QWidget* control, int mode) {
    // The empty text sends the call on to the control.
    QString none;
    StripForbiddenChars(control, none, mode);
}

void CleanTypedName(QLineEdit* box, const std::function<QString(const QString&)>& remove) {
    const QString before = box->text();
    // Line breaks go first, so that blanks behind a leading one are cut too. Blanks at the end
    // stay, so a second word can be typed.
    const QString cleaned = VbString::LTrim(RemoveNewLines(remove(before), false));
    if (cleaned == before)
        return;
    // The text left of the caret is cleaned the same way and its length is the new caret: with
    // bars removed, " a|b" with caret 3 gives "ab" with caret 1.
    const QString head = VbString::LTrim(RemoveNewLines(remove(before.left(box->cursorPosition())), false));
    box->setText(cleaned);
    box->setCursorPosition(std::min<int>(int(head.size()), int(cleaned.size())));
}

// 124 is the bar and 39 the apostrophe; a VB KeyPress handler drops a key by setting it to 0.
int FilterKeyAscii(int keyAscii) { return keyAscii == 124 || keyAscii == 39 ? 0 : keyAscii; }

QString ReplaceQuoteChars(const QString& text, const QString& replacement) {
    QString s = text;
    // The passes run in turn, so an apostrophe brought in for a bar is replaced again by the
    // second.
    s.replace(u'|', replacement);
    s.replace(u'\'', replacement);
    return s;
}

QString RemoveChars(const QString& text, const QString& characters) { return removeSet(text, characters); }

QString DeleteSymbolChars(const QString& text, bool keepBlanks) {
    // the set ends in the blank
    return removeSet(text, keepBlanks ? QStringView(kSymbols).chopped(1) : QStringView(kSymbols));
}

QString StripSymbolsAndNewLines(const QString& text) { return VbString::Trim(removeSet(text, kSymbolsNewLines)); }

QString MakeSafeName(const QString& text, const QString& prefix) { return prefix + removeSet(text, kSafeName); }

QString ReplaceFileNameChars(const QString& text, int mode, const QString& replacement) {
    // Tabs are dropped, not replaced, in every mode; modes other than 0 and 1 do nothing more.
    const QString noTabs = removeSet(text, u"\t");
    const QStringView set = mode == 0 ? QStringView(kFileMode0) : mode == 1 ? QStringView(kFileMode1) : QStringView();
    if (set.isEmpty())
        return noTabs;
    QString out;
    out.reserve(noTabs.size());
    // A single pass, so characters of the replacement are not themselves replaced. Mode 1 leaves
    // the slash: "a/b:c" with "_" gives "a/b_c".
    for (QChar c : noTabs) {
        if (inSet(c, set))
            out.append(replacement);
        else
            out.append(c);
    }
    return out;
}

QString RemoveHtmlTags(const QString& text) {
    // Find the tags as a global, lazy search would: from each "<", the first ">" after
    // at least one character, with no line feed in between.
    QStringList tags;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        if (text[i] != u'<') {
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        if (j >= n || text[j] == u'\n') {
            ++i;
            continue;
        }
        ++j; // the first character may be anything but a line feed, even ">"
        while (j < n && text[j] != u'>' && text[j] != u'\n')
            ++j;
        if (j < n && text[j] == u'>') {
            const QString tag = text.mid(i, j - i + 1);
            // Once is enough, since the removal below takes out every occurrence of a tag.
            if (!tags.contains(tag))
                tags.append(tag);
            i = j + 1;
        } else {
            // A "<" that is not closed on its line stays, and the search goes on behind it:
            // "<a\n<b>x" gives "<a\nx".
            ++i;
        }
    }
    if (tags.isEmpty())
        return text;
    QString s = text;
    for (const QString& t : tags)
        s.remove(t);
    return s;
}

QString RemoveNewLines(const QString& text, bool trim) {
    const QString s = removeSet(text, u"\r\n");
    return trim ? VbString::Trim(s) : s;
}

QString EncodeNewLines(const QString& text, bool trim) {
    QString s = text;
    // The pair goes first; otherwise it would come out as |CR||LF| instead of |CRLF|.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("|CRLF|"));
    s.replace(u'\r', QStringLiteral("|CR|"));
    s.replace(u'\n', QStringLiteral("|LF|"));
    return trim ? VbString::Trim(s) : s;
}

QString DecodeNewLines(const QString& text) {
    QString s = text;
    s.replace(QStringLiteral("|CRLF|"), QStringLiteral("\r\n"));
    s.replace(QStringLiteral("|CR|"), QStringLiteral("\r"));
    s.replace(QStringLiteral("|LF|"), QStringLiteral("\n"));
    // Trimmed in any case, so outer blanks that EncodeNewLines kept are lost here.
    return VbString::Trim(s);
}

int GetByteLength(const QString& text) { return TextCodec::cp932Length(text); }

QString GetByteLengthText(const QString& text) { return QString::number(GetByteLength(text)); }

// Stops before the character that would exceed n, so none is halved: "あい" with n = 3 gives "あ".
QString LeftByte(const QString& text, int n) {
    int bytes = 0;
    qsizetype i = 0;
    for (; i < text.size(); ++i) {
        // A surrogate pair is counted once, at its high half; the low half follows without cost,
        // so the two stay together.
        if (text[i].isLowSurrogate())
            continue;
        const int b = charBytes(text[i]);
        if (bytes + b > n)
            break;
        bytes += b;
    }
    return text.left(i);
}

QString DeleteCharAt(const QString& text, int position) {
    // Positions count from 1; one outside the text changes nothing.
    if (position < 1 || text.size() < position)
        return text;
    QString s = text;
    s.remove(position - 1, 1);
    return s;
}

int CountString(const QString& text, const QString& pattern) {
    if (text.isEmpty())
        return 0;
    if (pattern.isEmpty())
        return int(text.size());
    int count = 0;
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype p = text.indexOf(pattern, from);
        if (p < 0)
            break;
        ++count;
        // Moves on by one character, not by the pattern's length, so overlaps count: "aa" occurs
        // twice in "aaa".
        from = p + 1;
    }
    return count;
}

// Leaves out the first "((" group: "a AND ((b AND c)) AND d" has 3 in total and 1 inside, giving
// 2. Without a closing "))" the total stands.
int CountAndTerms(const QString& sql) {
    static const QString kAnd = QStringLiteral("AND");
    const int total = CountString(sql, kAnd);
    const qsizetype p = sql.indexOf(QStringLiteral("(("));
    if (p < 0)
        return total;
    const qsizetype q = sql.indexOf(QStringLiteral("))"), p);
    const QString inner = q >= 0 ? sql.mid(p + 1, q - p) : QString();
    return total - CountString(inner, kAnd);
}

QStringList MergeCommaList(const QString& current, const QString& list) {
    const QStringList items = splitComma(list);
    if (current.isEmpty())
        return items;
    QString merged = current;
    for (const QString& item : items) {
        // The check sees items added earlier in the loop, so "a" merged with "b,b,c" gives a, b,
        // c. Empty items are skipped.
        if (!merged.contains(item))
            merged += u',' + item;
    }
    return merged.split(u',');
}

QStringList MergeStatusList(const QString& current, const QString& list, int mode) {
    // In mode 2 one of these four states alone is replaced by the list instead of being extended.
    if (mode == 2 && (current == u"通常" || current == u"商談中" || current == u"成約済" || current == u"部屋止"))
        return splitComma(list);
    return MergeCommaList(current, list);
}

QString GetCommaItem(const QString& text, int index) {
    if (text.isEmpty() || index < 0)
        return QString();
    qsizetype start = 0;
    for (int k = 0; k < index; ++k) {
        // Each pass skips one comma, so the index counts from 0: index 1 of "a,b,c" is "b". Too
        // few commas give an empty text.
        start = text.indexOf(u',', start);
        if (start < 0)
            return QString();
        ++start;
    }
    const qsizetype end = text.indexOf(u',', start);
    return text.mid(start, end < 0 ? -1 : end - start);
}

QString WorkTableUserName(const QString& user) {
    // Looks like a pattern but is searched as plain characters, brackets and hyphen included:
    // "user-1 [a]" becomes "user1a".
    static const QString left = QStringLiteral("[!:;/\\\"#$&()|`{*}<>?', ]-");
    QString base;
    base.reserve(user.size());
    for (QChar c : user)
        if (!left.contains(c))
            base += c;
    return base;
}

QString JoinAddText(const QString& text) {
    return ConfigSetting.BukkenAddMode != 0 ? text + ConfigSetting.AddText : ConfigSetting.AddText + text;
}

} // namespace mShellKt
