#pragma once
// The fixed keys of a template text ("[[ %name% ]]") shown blue and bold. The
// highlighter formats the layout only, so the text, the caret, the scroll position and
// the document's modified flag stay untouched. No widget: editors of other folders use it
// on their own text boxes.

#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

// The pattern of one key: "[[", blanks, one or more "%", the name, "%", blanks, "]]".
const QRegularExpression& fixedKeyPattern();

class KeyHighlighter : public QSyntaxHighlighter {
public:
    explicit KeyHighlighter(QTextDocument* doc);

protected:
    void highlightBlock(const QString& text) override;

private:
    QTextCharFormat m_format;
};
