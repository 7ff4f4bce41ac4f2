#pragma once
// Links in a rich text box: marks every piece of text that matches one of a list
// of regular expressions as a blue, underlined link (all earlier colours and
// underlines are removed), and finds the link under a character position. The
// expressions are matched case-insensitively, ^ and $ also at line breaks, all
// matches; a pattern's first group is what gets marked.

#include <QStringList>

class QTextEdit;

class cRichTextSet {
public:
    void setPattern(const QString& pattern) { m_patterns << pattern; }
    void setStartPosition(int position) { m_start = position; }
    void setChangeColor(unsigned int bgr) { m_changeColor = bgr; }
    void setSetUnderLine(bool b) { m_underline = b; }
    void setSetBold(bool b) { m_bold = b; }
    void PatternClear() { m_patterns.clear(); }

    // The input method's composition text in the box: black on white, underlined.
    void SetRichTextBox(QTextEdit* box);
    // The link at StartPosition (a position just behind a link counts as inside
    // it); when several patterns match there, the one added last wins.
    QString FuncGetLink(QTextEdit* box) const;
    // Marks all links; the result is always empty.
    QString FuncLinkSet(QTextEdit* box) const;

private:
    QStringList m_patterns;
    int m_start = 0;
    unsigned int m_changeColor = 0xFF0000;
    bool m_underline = true;
    bool m_bold = false;
};
