#include "mail/templates/KeyHighlighter.h"

const QRegularExpression& fixedKeyPattern() {
    static const QRegularExpression re(QStringLiteral("\\[{2}\\s+%+.*?%+\\s+]{2}"));
    return re;
}

KeyHighlighter::KeyHighlighter(QTextDocument* doc) : QSyntaxHighlighter(doc) {
    m_format.setForeground(Qt::blue);
    m_format.setFontWeight(QFont::Bold);
}

void KeyHighlighter::highlightBlock(const QString& text) {
    for (auto it = fixedKeyPattern().globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        setFormat(int(m.capturedStart()), int(m.capturedLength()), m_format);
    }
}
