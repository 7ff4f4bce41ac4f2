// KEY28: a box's limit in stored bytes, for the wrappers and the plain Qt boxes alike:
// typed and pasted text past the limit is refused from its end, the text already in the
// box stays, and a text set by the program stays whole.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "ControlStage.h"
#include "support/TypeText.h"
#include "platform/controls/StoredLength.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"

namespace {

QString textOf(QWidget* w) {
    if (auto* t = qobject_cast<VbTextArea*>(w))
        return t->text();
    if (auto* t = qobject_cast<QPlainTextEdit*>(w))
        return t->toPlainText();
    if (auto* t = qobject_cast<QTextEdit*>(w))
        return t->toPlainText();
    if (auto* t = qobject_cast<QComboBox*>(w))
        return t->currentText();
    return qobject_cast<QLineEdit*>(w)->text();
}

void setTextOf(QWidget* w, const QString& text) {
    if (auto* t = qobject_cast<QPlainTextEdit*>(w))
        t->setPlainText(text);
    else if (auto* t = qobject_cast<QTextEdit*>(w))
        t->setPlainText(text);
    else if (auto* t = qobject_cast<QComboBox*>(w))
        t->setEditText(text);
    else
        qobject_cast<QLineEdit*>(w)->setText(text);
}

struct Case {
    const char* name;
    std::function<QWidget*(QWidget*)> make;
    int maxBytes;
    int lineBreakBytes;
    bool multiLine;
};

class StoredLengthTest : public ::testing::TestWithParam<Case> {};

QWidget* editableCombo(QWidget* p) {
    auto* e = new QComboBox(p);
    e->setObjectName(QStringLiteral("cmbPlain"));
    e->setEditable(true);
    e->addItems({QStringLiteral("東京"), QStringLiteral("大阪")});
    return e;
}

QTextEdit* textEdit(QWidget* p) {
    auto* e = new QTextEdit(p);
    e->setObjectName(QStringLiteral("rtbPlain"));
    e->setAcceptRichText(false);
    return e;
}

QWidget* focusedBox(ControlStage& stage) {
    stage.control->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(QTest::qWaitFor([&] { return stage.control->hasFocus(); }, 5000));
    return stage.control;
}

} // namespace

TEST_P(StoredLengthTest, KEY28_TypedAndPastedTextStopsAtTheStoredLimit) {
    const Case c = GetParam();
    ControlStage stage([&](QWidget* window, QStringList&) {
        QWidget* box = c.make(window);
        StoredLength::limit(box, c.maxBytes, c.lineBreakBytes);
        return box;
    });
    QWidget* box = focusedBox(stage);

    // Typed (committed by the input method): full-width characters of 2 bytes each; the last one that does not fit is refused.
    const int fits = c.maxBytes / 2;
    typeText(box, QString(fits + 3, u'あ'));
    EXPECT_EQ(textOf(box), QString(fits, u'あ'));
    EXPECT_LE(StoredLength::bytes(textOf(box), c.lineBreakBytes), c.maxBytes);

    // Pasted in the middle of a full box: the box keeps its text, nothing is cut from its end.
    QTest::keyClick(box, Qt::Key_Home);
    QGuiApplication::clipboard()->setText(QStringLiteral("XYZ"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(textOf(box), QString(fits, u'あ'));

    // Pasted into a box with room: what fits goes in, a line break counted as stored.
    setTextOf(box, QString());
    QTest::keyClick(box, Qt::Key_End);
    const QString lines = QString(c.maxBytes - c.lineBreakBytes - 2, u'a') + QStringLiteral("\nbb");
    QGuiApplication::clipboard()->setText(lines);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    const QString back = textOf(box);
    EXPECT_LE(StoredLength::bytes(back, c.lineBreakBytes), c.maxBytes) << back.toStdString();
    if (c.multiLine) {
        EXPECT_EQ(StoredLength::bytes(back, c.lineBreakBytes), c.maxBytes);
    }

    // Set by the program: whole.
    const QString stored(c.maxBytes + 10, u'z');
    setTextOf(box, stored);
    EXPECT_EQ(textOf(box), stored);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, StoredLengthTest,
    ::testing::Values(
        Case{"VbTextBox", [](QWidget* p) { return new VbTextBox(QStringLiteral("txtBox"), p); }, 20, 2, false},
        Case{"QLineEdit", [](QWidget* p) {
                 auto* e = new QLineEdit(p);
                 e->setObjectName(QStringLiteral("txtPlain"));
                 return e;
             }, 20, 2, false},
        Case{"VbTextAreaMarker", [](QWidget* p) { return new VbTextArea(QStringLiteral("txtArea"), p); }, 20, 6, true},
        Case{"QPlainTextEditMarker", [](QWidget* p) {
                 auto* e = new QPlainTextEdit(p);
                 e->setObjectName(QStringLiteral("txtPlainArea"));
                 return e;
             }, 20, 6, true},
        Case{"QPlainTextEditCrLf", [](QWidget* p) {
                 auto* e = new QPlainTextEdit(p);
                 e->setObjectName(QStringLiteral("txtPlainArea"));
                 return e;
             }, 22, 2, true},
        Case{"QTextEdit", [](QWidget* p) -> QWidget* { return textEdit(p); }, 22, 2, true},
        Case{"EditableQComboBox", &editableCombo, 20, 2, false}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Lines stored as keys of their own: no line past the last, none longer than a key holds.
TEST(StoredLengthLines, KEY28_NoLinePastTheLastAndNoneLongerThanAKey) {
    ControlStage stage([](QWidget* window, QStringList&) {
        auto* box = new QPlainTextEdit(window);
        box->setObjectName(QStringLiteral("txLines"));
        StoredLength::limitLines(box, 3, 4);
        return box;
    });
    QWidget* box = focusedBox(stage);
    auto* plain = qobject_cast<QPlainTextEdit*>(box);
    QTest::keyClicks(box, QStringLiteral("abcdef"));
    EXPECT_EQ(plain->toPlainText(), u"abcd");
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClicks(box, QStringLiteral("x"));
    }
    // The third line may end with its line break; nothing goes after it.
    EXPECT_EQ(plain->toPlainText(), u"abcd\nx\nx\n");
    QGuiApplication::clipboard()->setText(QStringLiteral("1\n2\n3"));
    QTest::keyClick(box, Qt::Key_Up);
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(plain->toPlainText(), u"abcd\nx\n1x\n");
}

// A key read back up to its first line break and cut in characters: a Japanese text
// takes as many characters as a half-width one, the line stops at the limit, and a line
// break typed or pasted goes in with nothing after it.
TEST(StoredLengthOneLine, KEY28_OneLineOfTheCharactersKept) {
    struct Box {
        const char* name;
        std::function<QWidget*(QWidget*)> make;
    };
    const Box boxes[] = {
        {"QTextEdit", [](QWidget* p) -> QWidget* { return textEdit(p); }},
        {"QPlainTextEdit", [](QWidget* p) -> QWidget* { return new QPlainTextEdit(p); }},
        {"QLineEdit", [](QWidget* p) -> QWidget* { return new QLineEdit(p); }},
        {"EditableQComboBox", &editableCombo},
    };
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.name);
        ControlStage stage([&](QWidget* window, QStringList&) {
            QWidget* box = b.make(window);
            StoredLength::limitOneLine(box, 6);
            return box;
        });
        QWidget* box = focusedBox(stage);
        setTextOf(box, QString());
        typeText(box, QStringLiteral("東京都千代田区"));
        EXPECT_EQ(textOf(box), u"東京都千代田");
        setTextOf(box, QString());
        typeText(box, QStringLiteral("東京"));
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClick(box, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(textOf(box), u"東京") << "Enter breaks no line";
        QGuiApplication::clipboard()->setText(QStringLiteral("都\r\n丸の内"));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(textOf(box), u"東京都") << "a paste up to its first break";
        const QString stored(10, u'z');
        setTextOf(box, stored);
        EXPECT_EQ(textOf(box), stored);
    }
}

TEST(StoredLengthBytes, KEY28_ALineBreakCountsAsStored) {
    EXPECT_EQ(StoredLength::bytes(QStringLiteral("ab\ncd"), 6), 10);
    EXPECT_EQ(StoredLength::bytes(QStringLiteral("ab\r\ncd"), 6), 10);
    EXPECT_EQ(StoredLength::bytes(QStringLiteral("あ\nｱ"), 2), 5);
}
