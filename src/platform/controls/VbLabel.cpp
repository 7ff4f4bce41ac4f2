#include "platform/controls/VbLabel.h"

#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>

#include "platform/controls/SharedHints.h"

namespace {

bool g_sharedSizeHints = true;

// Everything QLabel's hint computation of a plain-text label reads: the text, the font
// and its resolution, the alignment, indent, margin, contents margins (the frame's
// widths among them), the frame width (it gives an indent), the minimum size (the hint
// expands to it), whether and how mnemonics are drawn, and the style by class.
struct HintKey {
    QString text;
    QFont font;
    const char* styleClass = nullptr;  // the class name's static text
    QMargins contents;
    QSize minimum;
    int dpi = 0;
    int alignment = 0;
    int direction = 0;
    int indent = 0;
    int margin = 0;
    int frameWidth = 0;
    int mnemonic = 0;  // 0: none, 1: shown, 2: shown but not underlined
    size_t hash = 0;

    friend bool operator==(const HintKey& a, const HintKey& b) {
        return a.hash == b.hash && qstrcmp(a.styleClass, b.styleClass) == 0 && a.contents == b.contents &&
               a.minimum == b.minimum && a.dpi == b.dpi && a.alignment == b.alignment && a.direction == b.direction &&
               a.indent == b.indent && a.margin == b.margin && a.frameWidth == b.frameWidth &&
               a.mnemonic == b.mnemonic && a.text == b.text && a.font == b.font;
    }
    friend size_t qHash(const HintKey& k, size_t seed) noexcept { return k.hash ^ seed; }
};

struct Hints {
    QSize size, minimum;
};

using HintTable = SharedHints::Table<HintKey, Hints>;

} // namespace

VbLabel::VbLabel(QWidget* parent) : QLabel(parent) {}

VbLabel::VbLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void VbLabel::setSharedSizeHints(bool on) { g_sharedSizeHints = on; }
bool VbLabel::sharedSizeHints() { return g_sharedSizeHints; }

// QLabel computes anew after each of these, even when the value stays.
void VbLabel::setIndent(int indent) {
    m_dropped = true;
    QLabel::setIndent(indent);
}

void VbLabel::setWordWrap(bool on) {
    m_dropped = true;
    QLabel::setWordWrap(on);
}

void VbLabel::setBuddy(QWidget* buddy) {
    m_dropped = true;
    QLabel::setBuddy(buddy);
}

void VbLabel::changeEvent(QEvent* e) {
    // Where QLabel drops its hints (a font change only for a text label: one with text).
    switch (e->type()) {
    case QEvent::FontChange:
    case QEvent::ApplicationFontChange:
    case QEvent::ContentsRectChange:
    case QEvent::StyleChange:
        m_dropped = true;
        break;
    default:
        break;
    }
    QLabel::changeEvent(e);
}

// A change of any of these values went with QLabel dropping its hints.
bool VbLabel::inputsChanged() const {
    return text() != m_text || int(alignment()) != m_alignment || indent() != m_indent || margin() != m_margin ||
           int(textFormat()) != m_format || wordWrap() != m_wordWrap || buddy() != m_buddy;
}

void VbLabel::takeInputs() const {
    m_text = text();
    m_alignment = int(alignment());
    m_indent = indent();
    m_margin = margin();
    m_format = int(textFormat());
    m_wordWrap = wordWrap();
    m_buddy = buddy();
    m_dropped = false;
}

// Whether QLabel's answer is a function of the key's inputs alone.
bool VbLabel::shareable() const {
    const QString t = text();
    if (t.isEmpty() || isWindow() || wordWrap() || !SharedHints::styleSizesFromOption(style()))
        return false;  // an empty label may hold a picture or nothing, which QLabel sizes otherwise
    if (textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard))
        return false;  // laid out as a document
    const Qt::TextFormat format = textFormat();
    if (format != Qt::PlainText && (format != Qt::AutoText || Qt::mightBeRichText(t)))
        return false;
    // Whether QLabel draws a mnemonic is known only while it has a buddy.
    return buddy() != nullptr || !t.contains(u'&');
}

void VbLabel::computeHints() const {
    ensurePolished();
    takeInputs();
    if (!shareable()) {
        m_askQt = true;
        return;
    }
    HintKey key;
    key.text = m_text;
    key.font = font();
    key.styleClass = style()->metaObject()->className();
    key.contents = contentsMargins();
    key.minimum = minimumSize();
    key.dpi = logicalDpiY();
    key.alignment = m_alignment;
    key.direction = int(layoutDirection());
    key.indent = m_indent;
    key.margin = m_margin;
    key.frameWidth = frameWidth();
    if (m_buddy != nullptr && m_text.contains(u'&')) {
        QStyleOption opt;
        opt.initFrom(this);
        key.mnemonic = style()->styleHint(QStyle::SH_UnderlineShortcut, &opt, this) ? 1 : 2;
    }
    key.hash = qHashMulti(0, key.text, key.font, key.minimum.width(), key.minimum.height(), key.alignment, key.indent,
                          key.margin, key.frameWidth, key.contents.left(), key.contents.top(), key.mnemonic);
    m_policy = sizePolicy();
    m_valid = true;
    if (const Hints* kept = HintTable::find(key)) {
        m_sizeHint = kept->size;
        m_minimumSizeHint = kept->minimum;
        return;
    }
    // QLabel computes anew unless it still holds hints for this policy: then it answers
    // those (taken before an input it does not watch changed), which no other label
    // may be handed.
    const bool fresh = !m_qtHolds || m_qtPolicy != m_policy;
    m_minimumSizeHint = QLabel::minimumSizeHint();
    m_sizeHint = QLabel::sizeHint();
    m_qtHolds = true;
    m_qtPolicy = m_policy;
    if (!fresh)
        return;
    HintTable::insert(std::move(key), Hints{m_sizeHint, m_minimumSizeHint});
}

// Whether to answer from the kept hints (computing them first where QLabel would).
bool VbLabel::answerKept(bool minimum) const {
    if (!g_sharedSizeHints) {
        // Asked of QLabel from here on, until it is known to compute anew.
        m_askQt = true;
        takeInputs();
        return false;
    }
    if (m_askQt) {
        if (text().isEmpty() || !(m_dropped || text() != m_text)) {
            takeInputs();
            return false;
        }
        // QLabel dropped its hints since it was last asked.
        m_askQt = false;
        m_valid = false;
        m_qtHolds = false;
    } else if (m_valid && (m_dropped || inputsChanged())) {
        m_valid = false;
        m_qtHolds = false;
    }
    if (!m_valid || (minimum && m_policy != sizePolicy()))
        computeHints();
    return !m_askQt;
}

QSize VbLabel::sizeHint() const { return answerKept(false) ? m_sizeHint : QLabel::sizeHint(); }

QSize VbLabel::minimumSizeHint() const { return answerKept(true) ? m_minimumSizeHint : QLabel::minimumSizeHint(); }
