/*
 * Converts Japanese text between half-width and full-width forms and between the two kana, using
 * ICU transliterators. Each public function adjusts or tests the text first, then runs one
 * transliterator through apply, and the widening ones finish with spaceSoundMarks. If ICU cannot
 * build a transliterator, that step returns its input unchanged and reports nothing, so a caller
 * sees unconverted text rather than an error.
 */
#include "platform/text/TextConvert.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <memory>

namespace {

// ICU transliterators are costly to build and not thread-safe: each thread builds
// each one once and keeps it.
enum class Kind { HalfToFull, FullToHalf, HalfKanaToFull, HiraToKata, KataToHira, Count };

const char16_t* transliteratorId(Kind kind) {
    switch (kind) {
    case Kind::HalfToFull:
        return u"Halfwidth-Fullwidth";
    case Kind::FullToHalf:
        return u"Fullwidth-Halfwidth";
    case Kind::HalfKanaToFull:
        // The filter in brackets limits the rule to U+FF61 to U+FF9F, so ASCII letters, digits and
        // signs in the same text stay narrow.
        return u"[\uFF61-\uFF9F] Halfwidth-Fullwidth";
    case Kind::HiraToKata:
        return u"[\u3041-\u3096\u309D\u309E] Hiragana-Katakana";
    case Kind::KataToHira:
        return u"[\u30A1-\u30F4\u30FD\u30FE] Katakana-Hiragana";
    case Kind::Count:
        break;
    }
    return u"Any-Null";
}

icu::Transliterator* transliterator(Kind kind) {
    thread_local std::unique_ptr<icu::Transliterator> cache[static_cast<int>(Kind::Count)];
    auto& slot = cache[static_cast<int>(kind)];
    if (!slot) {
        UErrorCode status = U_ZERO_ERROR;
        slot.reset(icu::Transliterator::createInstance(icu::UnicodeString(transliteratorId(kind)),
                                                       UTRANS_FORWARD, status));
        // A failed build leaves the slot empty, so the next call on this thread tries again.
        if (U_FAILURE(status))
            slot.reset();
    }
    return slot.get();
}

QString apply(Kind kind, const QString& text) {
    if (text.isEmpty())
        return text;
    icu::Transliterator* t = transliterator(kind);
    if (!t)
        return text;
    // The length is passed both ways, so a NUL inside the text does not end it. The result may
    // differ in length: ｶﾞ becomes one unit, ガ becomes two.
    icu::UnicodeString u(reinterpret_cast<const UChar*>(text.utf16()), static_cast<int32_t>(text.size()));
    t->transliterate(u);
    return QString(reinterpret_cast<const QChar*>(u.getBuffer()), u.length());
}

// The transliterator leaves a sound mark that joins nothing as a combining mark;
// written text uses the spacing forms.
void spaceSoundMarks(QString& text) {
    for (QChar& c : text) {
        if (c.unicode() == 0x3099)
            c = QChar(0x309B);
        else if (c.unicode() == 0x309A)
            c = QChar(0x309C);
    }
}

bool hasAny(const QString& text, char16_t from, char16_t to) {
    for (QChar c : text)
        if (c.unicode() >= from && c.unicode() <= to)
            return true;
    return false;
}

} // namespace

namespace TextConvert {

QString toWide(const QString& text) {
    QString s = text;
    // Both yen forms are set before the transliterator runs, which would turn a backslash into the
    // full-width backslash U+FF3C instead.
    s.replace(QChar(u'\\'), QChar(0xFFE5));
    s.replace(QChar(0x00A5), QChar(0xFFE5));
    s = apply(Kind::HalfToFull, s);
    spaceSoundMarks(s);
    return s;
}

QString toNarrow(const QString& text) {
    QString s = text;
    s.replace(QChar(0xFFE5), QChar(u'\\'));
    s.replace(QChar(0xFF3C), QChar(u'\\'));
    return apply(Kind::FullToHalf, s);
}

QString toWideKatakana(const QString& text) {
    if (!hasAny(text, 0xFF61, 0xFF9F))
        return text;
    QString s = apply(Kind::HalfKanaToFull, text);
    spaceSoundMarks(s);
    return s;
}

QString toKatakana(const QString& text) {
    // A text without hiragana returns here and builds no transliterator.
    if (!hasAny(text, 0x3041, 0x309E))
        return text;
    return apply(Kind::HiraToKata, text);
}

QString toHiragana(const QString& text) {
    if (!hasAny(text, 0x30A1, 0x30FE))
        return text;
    return apply(Kind::KataToHira, text);
}

} // namespace TextConvert
