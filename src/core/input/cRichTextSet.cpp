#include "core/input/cRichTextSet.h"

#include <algorithm>

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QObject>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace {

QRegularExpression compile(const QString& pattern) {
    return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
}

// Gives the text being typed and the clause being converted the box's own look: black
// on white, underlined. A composition the input method draws in one piece is the text
// being typed. In one drawn in clauses, the clause the input method highlights (its own
// background) is the one being converted; the other converted clauses keep the input
// method's look, so that the user tells them apart.
class CompositionLook : public QObject {
public:
    explicit CompositionLook(QTextEdit* box) : QObject(box), m_box(box) { setObjectName(kName); }
    static constexpr const char* kName = "compositionLook";

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (m_resending || watched != m_box || event->type() != QEvent::InputMethod)
            return false;
        auto* im = static_cast<QInputMethodEvent*>(event);
        const int length = int(im->preeditString().size());
        if (length == 0)
            return false;
        QTextCharFormat look;
        look.setForeground(QColor(0, 0, 0));
        look.setBackground(QColor(255, 255, 255));
        look.setFontUnderline(true);
        QList<QInputMethodEvent::Attribute> attributes, clauses;
        for (const QInputMethodEvent::Attribute& a : im->attributes())
            (a.type == QInputMethodEvent::TextFormat ? clauses : attributes) << a;
        // Where each character's look comes from: the box's (true) or the input method's.
        QList<bool> boxLook(length, true);
        if (clauses.size() > 1)
            for (const QInputMethodEvent::Attribute& a : std::as_const(clauses)) {
                if (a.value.value<QTextFormat>().hasProperty(QTextFormat::BackgroundBrush))
                    continue;
                attributes << a;
                for (int i = std::max(0, a.start); i < std::min(length, a.start + a.length); ++i)
                    boxLook[i] = false;
            }
        for (int i = 0; i < length;) {
            if (!boxLook[i]) {
                ++i;
                continue;
            }
            int end = i;
            while (end < length && boxLook[end])
                ++end;
            attributes << QInputMethodEvent::Attribute(QInputMethodEvent::TextFormat, i, end - i, look);
            i = end;
        }
        QInputMethodEvent restyled(im->preeditString(), attributes);
        restyled.setCommitString(im->commitString(), im->replacementStart(), im->replacementLength());
        m_resending = true;
        QCoreApplication::sendEvent(m_box, &restyled);
        m_resending = false;
        return true;
    }

private:
    QTextEdit* m_box;
    bool m_resending = false;
};

} // namespace

void cRichTextSet::SetRichTextBox(QTextEdit* box) {
    if (box == nullptr
        || box->findChild<QObject*>(QLatin1String(CompositionLook::kName), Qt::FindDirectChildrenOnly) != nullptr)
        return;
    box->installEventFilter(new CompositionLook(box));
}

QString cRichTextSet::FuncGetLink(QTextEdit* box) const {
    QString result;
    if (m_patterns.isEmpty() || !box)
        return result;
    const QString text = box->toPlainText();
    for (const QString& p : m_patterns) {
        QRegularExpressionMatchIterator it = compile(p).globalMatch(text);
        while (it.hasNext()) {
            QCoreApplication::processEvents();
            const QRegularExpressionMatch m = it.next();
            if (m.capturedStart() <= m_start && m.capturedEnd() >= m_start) {
                result = m.captured(0);
                break;
            }
        }
    }
    return result;
}

QString cRichTextSet::FuncLinkSet(QTextEdit* box) const {
    if (m_patterns.isEmpty() || !box)
        return {};
    QTextDocument* doc = box->document();
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    // Every colour and underline goes; other formatting stays. The fragments are
    // collected first: changing a format splits and merges fragments, which would
    // invalidate an iterator walking them.
    struct Run {
        int position;
        int length;
        QTextCharFormat format;
    };
    QList<Run> runs;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        for (auto f = b.begin(); !f.atEnd(); ++f) {
            const QTextFragment frag = f.fragment();
            QTextCharFormat cf = frag.charFormat();
            cf.clearForeground();
            cf.setFontUnderline(false);
            runs.append({frag.position(), frag.length(), cf});
        }
    }
    for (const Run& r : runs) {
        cursor.setPosition(r.position);
        cursor.setPosition(r.position + r.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(r.format);
    }
    const QString text = doc->toPlainText();
    QTextCharFormat link;
    link.setForeground(QColor(0, 0, 255));
    link.setFontUnderline(true);
    for (const QString& p : m_patterns) {
        const QRegularExpression re = compile(p);
        const int group = re.captureCount() >= 1 ? 1 : 0;
        QRegularExpressionMatchIterator it = re.globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            if (m.capturedLength(group) <= 0)
                continue;
            cursor.setPosition(int(m.capturedStart(group)));
            cursor.setPosition(int(m.capturedEnd(group)), QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(link);
        }
    }
    cursor.endEditBlock();
    return {};
}
