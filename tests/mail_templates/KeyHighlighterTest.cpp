// The key highlighter on a bare document: which ranges it marks, and that marking leaves
// the document unmodified and its undo history empty.
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

#include "mail/templates/KeyHighlighter.h"

namespace {

TEST(KeyHighlighter, MarksEveryKeyWithoutChangingTheDocument) {
    struct Case {
        QString text;
        QList<QPair<int, int>> ranges;  // start, length
    };
    const Case cases[] = {
        {QStringLiteral("[[ %物件名% ]]と[[ %賃料% ]]"), {{0, 11}, {12, 10}}},
        {QStringLiteral("[[%物件名%]] [ [ %x% ] ]"), {}},  // blanks are part of a key
        {QStringLiteral("a [[  %%URL%%  ]] b"), {{2, 15}}},
    };
    for (const Case& c : cases) {
        QTextDocument doc;
        doc.setPlainText(c.text);
        doc.setModified(false);
        doc.clearUndoRedoStacks();
        KeyHighlighter highlighter(&doc);
        highlighter.rehighlight();
        QList<QPair<int, int>> marked;
        for (const QTextLayout::FormatRange& r : doc.firstBlock().layout()->formats()) {
            marked << qMakePair(r.start, r.length);
            EXPECT_EQ(r.format.foreground().color(), QColor(Qt::blue));
            EXPECT_EQ(r.format.fontWeight(), QFont::Bold);
        }
        EXPECT_EQ(marked, c.ranges) << c.text.toStdString();
        EXPECT_FALSE(doc.isModified());
        EXPECT_FALSE(doc.isUndoAvailable());
        EXPECT_EQ(doc.toPlainText(), c.text);
    }
}

} // namespace
