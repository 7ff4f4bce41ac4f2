// Key highlighting of the editors of texts with keys: every key shows blue and bold,
// nothing else keeps a colour or bold type.
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <vector>

#include "fixedkey/cFixedKey.h"
#include "fixedkey/cFixedKey_private.h"

using namespace FixedKeyPrivate;

namespace {

// More lenient than the replacer's pattern: one or more blanks and percent signs on
// each side ("[[  %%名%% ]]" is shown, though never replaced); never across lines.
const QRegularExpression& highlightPattern() {
    static const QRegularExpression re(QStringLiteral(R"(\[\[[ \t]+%+[^\r\n\x{2028}\x{2029}]*?%+[ \t]+\]\])"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// Repaints and the caret come back however the highlighting ends. Only the box's own
// switch is kept: while a parent suspends drawing the box reports it off, and keeping
// that would leave the box switched off for good once the parent draws again.
class EditorState {
public:
    explicit EditorState(QTextEdit* box)
        : m_box(box), m_updates(!box->testAttribute(Qt::WA_ForceUpdatesDisabled)), m_cursor(box->textCursor()),
          m_modified(box->document()->isModified()), m_vertical(box->verticalScrollBar()->value()),
          m_horizontal(box->horizontalScrollBar()->value()) {
        m_box->setUpdatesEnabled(false);
    }
    ~EditorState() {
        m_box->setTextCursor(m_cursor);
        m_box->document()->setModified(m_modified);
        m_box->verticalScrollBar()->setValue(m_vertical);
        m_box->horizontalScrollBar()->setValue(m_horizontal);
        m_box->setUpdatesEnabled(m_updates);
    }
    EditorState(const EditorState&) = delete;
    EditorState& operator=(const EditorState&) = delete;

private:
    QTextEdit* m_box;
    bool m_updates;
    QTextCursor m_cursor;
    bool m_modified;
    int m_vertical;
    int m_horizontal;
};

// Every text colour and bold weight goes; fonts, sizes and the rest stay. The
// fragments are listed first: changing a format merges and splits them.
void clearColourAndBold(QTextDocument* doc) {
    struct Run {
        int position, length;
        QTextCharFormat format;
    };
    std::vector<Run> runs;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.isValid())
                continue;
            QTextCharFormat format = f.charFormat();
            if (!format.hasProperty(QTextFormat::ForegroundBrush) && !format.hasProperty(QTextFormat::FontWeight))
                continue;
            format.clearForeground();
            format.clearProperty(QTextFormat::FontWeight);
            runs.push_back({f.position(), f.length(), format});
        }
    }
    QTextCursor c(doc);
    for (const Run& r : runs) {
        c.setPosition(r.position);
        c.setPosition(r.position + r.length, QTextCursor::KeepAnchor);
        c.setCharFormat(r.format);
    }
}

} // namespace

bool cFixedKey::HighlightFixedKey(QTextEdit* box) {
    if (!box)
        return false;
    bool found = false;
    try {
        EditorState state(box);
        const QSignalBlocker blockBox(box);
        QTextDocument* doc = box->document();
        QTextCursor edit(doc);
        edit.beginEditBlock();
        clearColourAndBold(doc);
        // Positions of toPlainText() are document positions (one character each).
        const QString plain = doc->toPlainText();
        QTextCharFormat key;
        key.setForeground(QColor(0, 0, 255));
        key.setFontWeight(QFont::Bold);
        QRegularExpressionMatchIterator it = highlightPattern().globalMatch(plain);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            QTextCursor c(doc);
            c.setPosition(int(m.capturedStart()));
            c.setPosition(int(m.capturedEnd()), QTextCursor::KeepAnchor);
            c.mergeCharFormat(key);
            found = true;
        }
        edit.endEditBlock();
    } catch (...) {
        logSkippedStep(QStringLiteral("cFixedKey.HighlightFixedKey"));
    }
    return found;
}
