/*
 * Exercises the input helpers around rich text, caret information, input methods, fonts, files and
 * window frames against real Qt widgets. The link tests add patterns to a helper, let it work on a
 * text box and then read the character formats or the link found. The composition tests attach the
 * helper to a box first, send an input method event and read the formats from the block's layout,
 * because text under composition is not yet part of the document.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include "core/input/cRichTextSet.h"
#include "core/input/mImm32API.h"
#include "core/input/mTextBoxAPI.h"
#include "core/os/mWin32Api.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
#include "core_inputaids/InputTestHelpers.h"

namespace {

const QString kWeb = QStringLiteral(R"(https?:\/\/[\w\-.,:;\/?\@&=+\$%#!]+)");
const QString kMail = QStringLiteral(R"(^[0-9,A-Z,a-z][0-9,a-z,A-Z,_,\.,-]+@[0-9,A-Z,a-z][0-9,a-z,A-Z,_,\.,-]+\.(com|net|jp))");

// A cursor reports the format of the character before it, so the cursor goes one place behind the
// character asked for.
QTextCharFormat formatAt(QTextEdit& box, int pos) {
    QTextCursor c(box.document());
    c.setPosition(pos + 1);
    return c.charFormat();
}

// The note is coloured and underlined by hand beforehand, to show that marking links also wipes
// formats that belong to no link. Patterns add up: the mail and the web pattern are set one after
// the other and both kinds of link end up marked.
TEST(cRichTextSet, MarksLinksAndClearsOldColours) {
    QTextEdit box;
    box.setPlainText(QStringLiteral("詳細は https://example.jp/a?b=1 まで\ninfo@example.co.jp 宛て\n注意書き"));
    QTextCursor c(box.document());
    const int notePos = int(box.toPlainText().indexOf(QStringLiteral("注意")));
    c.setPosition(notePos);
    c.setPosition(notePos + 2, QTextCursor::KeepAnchor);
    QTextCharFormat red;
    red.setForeground(Qt::red);
    red.setFontUnderline(true);
    c.mergeCharFormat(red);

    cRichTextSet rt;
    EXPECT_EQ(rt.FuncLinkSet(&box), QString()); // no pattern: nothing happens
    EXPECT_TRUE(formatAt(box, notePos).fontUnderline());
    rt.setPattern(QLatin1Char('(') + kMail + QLatin1Char(')'));
    rt.setPattern(QLatin1Char('(') + kWeb + QLatin1Char(')'));
    rt.FuncLinkSet(&box);
    const QString text = box.toPlainText();
    const int url = int(text.indexOf(QStringLiteral("https")));
    const int mail = int(text.indexOf(QStringLiteral("info@")));
    // Offset 20 in the web address is its question mark, so the query part must be marked too;
    // offset 5 in the mail address is the first character behind the @.
    for (int pos : {url, url + 20, mail, mail + 5}) {
        EXPECT_TRUE(formatAt(box, pos).fontUnderline()) << pos;
        EXPECT_EQ(formatAt(box, pos).foreground().color(), QColor(0, 0, 255)) << pos;
    }
    EXPECT_FALSE(formatAt(box, 0).fontUnderline());
    EXPECT_FALSE(formatAt(box, notePos).fontUnderline());
    // The colour property has to be gone altogether; a foreground set to black would fail here.
    EXPECT_FALSE(formatAt(box, notePos).hasProperty(QTextFormat::ForegroundBrush));
}

// The first link starts at 3 and is 13 characters long, so 16 is the place right behind its last
// character, where a caret stands after typing it. That place still counts as on the link.
TEST(cRichTextSet, FindsLinkAtPosition) {
    QTextEdit box;
    box.setPlainText(QStringLiteral("見て http://a.jp/x と http://b.jp/y"));
    cRichTextSet rt;
    rt.setStartPosition(5);
    EXPECT_EQ(rt.FuncGetLink(&box), QString());
    rt.setPattern(kWeb);
    const QString text = box.toPlainText();
    struct Case { int pos; QString link; };
    const int second = int(text.indexOf(QStringLiteral("http://b")));
    const QList<Case> cases = {
        {3, QStringLiteral("http://a.jp/x")},                 // first character
        {3 + 13, QStringLiteral("http://a.jp/x")},            // just behind the link
        {1, QString()},                                      // outside every link
        {second + 2, QStringLiteral("http://b.jp/y")},
    };
    for (const Case& c : cases) {
        rt.setStartPosition(c.pos);
        EXPECT_EQ(rt.FuncGetLink(&box), c.link) << c.pos;
    }
    // Both patterns contain the position: the one added last wins.
    rt.setPattern(QStringLiteral(R"(a\.jp)"));
    // Position 12 lies in a.jp, which covers 10 to 13, and also in the whole web address from 3 to
    // 15.
    rt.setStartPosition(12);
    EXPECT_EQ(rt.FuncGetLink(&box), QStringLiteral("a.jp"));
}

TEST(mTextBoxAPI, CaretInfoCountsBytes) {
    VbTextArea box(QStringLiteral("txtBody"), nullptr);
    box.resize(400, 200);
    EXPECT_EQ(mTextBoxAPI::GetCaretInfoText(&box), QStringLiteral("行 1  桁 0  行数 : 1  バイト数 : 0 byte"));
    box.setText(QStringLiteral("abc\r\n日本語です\r\nx"));
    box.show();
    box.setSelStart(5 + 2); // behind 日本 on the second line (characters, CR LF 2)
    // The column and the total count a Japanese character as two bytes and a line break as two.
    // Two characters before the caret give column 4, and the total is 3 + 2 + 10 + 2 + 1 = 18.
    EXPECT_EQ(mTextBoxAPI::GetCaretInfoText(&box), QStringLiteral("行 2  桁 4  行数 : 3  バイト数 : 18 byte"));
}

// The reading comes from the text under composition, not from the committed kanji, so the preedit
// event has to come before the commit. The result is in half-width katakana, where だ turns into
// two characters, the letter and its voicing mark.
TEST(mWin32Api, ImeReadingOfNameField) {
    VbTextBox box(QStringLiteral("txt氏名"), nullptr);
    InputTest::preedit(&box, QStringLiteral("やまだ"));
    InputTest::commit(&box, QStringLiteral("山田"));
    EXPECT_EQ(mWin32Api::GetImeReadString(&box), QStringLiteral("ﾔﾏﾀﾞ"));
}

TEST(mWin32Api, FontsAndFiles) {
    mWin32Api::InstallFontAliases();
    const QStringList fonts = mWin32Api::FontList();
    // The lookups depend on an installed font, so they are skipped on a machine without it. Where
    // it exists, names are compared with case, and the full-width Japanese name is found as well.
    if (fonts.contains(QStringLiteral("IPAexGothic"))) {
        EXPECT_TRUE(mWin32Api::FontExists(QStringLiteral("IPAexGothic")));
        EXPECT_FALSE(mWin32Api::FontExists(QStringLiteral("ipaexgothic")));
        EXPECT_TRUE(mWin32Api::FontExists(QStringLiteral("ＭＳ ゴシック")));
    }
    for (const QString& f : fonts)
        EXPECT_FALSE(f.startsWith(u'@'));

    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/new");
    mWin32Api::CreateFolder(folder);
    EXPECT_TRUE(QDir(folder).exists());
    mWin32Api::CreateFolder(folder); // exists: nothing reported
    // One level is created at most: with the parent folder absent the call leaves nothing behind.
    mWin32Api::CreateFolder(dir.path() + QStringLiteral("/missing/child"));
    EXPECT_FALSE(QDir(dir.path() + QStringLiteral("/missing")).exists());
    mWin32Api::SetFileTimeNow(dir.path() + QStringLiteral("/none.txt"));
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/none.txt")));
}

// Calling it twice with the same argument removes the frame and then brings it back, so a repeated
// call is not harmless. The size must survive the change of window flags. A window that was
// borderless from the start stays so.
TEST(mWin32Api, ShowTitleBarTwiceRestores) {
    QWidget w;
    w.setWindowTitle(QStringLiteral("物件検索"));
    w.resize(300, 200);
    mWin32Api::ShowTitleBar(&w, false);
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(w.size(), QSize(300, 200));
    mWin32Api::ShowTitleBar(&w, false);
    EXPECT_FALSE(w.windowFlags() & Qt::FramelessWindowHint);
    QWidget borderless;
    borderless.setWindowFlag(Qt::FramelessWindowHint);
    mWin32Api::ShowTitleBar(&borderless, false);
    EXPECT_TRUE(borderless.windowFlags() & Qt::FramelessWindowHint);
}

// Drawn in clauses, the highlighted clause (the one being converted) takes the box's
// look and the other converted clauses keep the input method's own.
TEST(cRichTextSet, OnlyTheClauseBeingConvertedTakesTheBoxLook) {
    QTextEdit box;
    cRichTextSet rt;
    rt.SetRichTextBox(&box);
    QTextCharFormat target;
    target.setForeground(Qt::white);
    target.setBackground(Qt::darkBlue);
    QTextCharFormat converted;
    converted.setFontUnderline(true);
    converted.setUnderlineStyle(QTextCharFormat::DashUnderline);
    // In the first case the highlighted clause covers 0 to 1 and the other 2 to 4; in the second
    // the other covers 0 to 2 and the highlighted one 3 to 4. The last character belongs to
    // neither clause in both cases.
    struct Case {
        int targetStart;   // where the highlighted clause starts (2 characters)
        int convertedStart;  // where the other clause starts (3 characters)
    };
    for (const Case& c : {Case{0, 2}, Case{3, 0}}) {
        SCOPED_TRACE(c.targetStart);
        QInputMethodEvent event(QStringLiteral("漢字変換です"),
                                {QInputMethodEvent::Attribute(QInputMethodEvent::TextFormat, c.targetStart, 2, target),
                                 QInputMethodEvent::Attribute(QInputMethodEvent::TextFormat, c.convertedStart, 3, converted)});
        QCoreApplication::sendEvent(&box, &event);
        const QTextBlock block = box.document()->begin();
        ASSERT_EQ(block.layout()->preeditAreaText(), QStringLiteral("漢字変換です"));
        // the look drawn at each character: 'b' the box's, 'i' the input method's
        QString drawn(6, u'-');
        // Format ranges count from the start of the block, so the position of the composition text
        // is subtracted to get an index into the six characters. A dash left over means no format
        // was drawn there, and a question mark means a look that is neither of the two.
        for (const QTextLayout::FormatRange& r : block.layout()->formats()) {
            const bool boxLook = r.format.background().color() == QColor(255, 255, 255) &&
                                 r.format.foreground().color() == QColor(0, 0, 0) && r.format.fontUnderline();
            const bool imLook = r.format.underlineStyle() == QTextCharFormat::DashUnderline;
            for (int i = r.start - block.layout()->preeditAreaPosition(); i < r.start - block.layout()->preeditAreaPosition() + r.length; ++i)
                if (i >= 0 && i < 6)
                    drawn[i] = boxLook ? u'b' : imLook ? u'i' : u'?';
        }
        // Characters outside the other clause are expected in the box's look, including the last
        // one that no clause covers: bbiiib for the first case and iiibbb for the second.
        QString expected(6, u'b');
        for (int i = c.convertedStart; i < c.convertedStart + 3; ++i)
            expected[i] = u'i';
        EXPECT_EQ(drawn, expected);
    }
}

} // namespace

namespace {

// A single clause spanning the whole text loses the input method's blue on yellow to the box's
// look.
TEST(cRichTextSet, CompositionTextIsBlackOnWhiteUnderlined) {
    QTextEdit box;
    cRichTextSet rt;
    rt.SetRichTextBox(&box);
    rt.SetRichTextBox(&box);  // a second call adds nothing
    QTextCharFormat imeLook;
    imeLook.setForeground(Qt::blue);
    imeLook.setBackground(Qt::yellow);
    QInputMethodEvent event(QStringLiteral("やまだ"),
                            {QInputMethodEvent::Attribute(QInputMethodEvent::TextFormat, 0, 3, imeLook)});
    QCoreApplication::sendEvent(&box, &event);
    const QTextBlock block = box.document()->begin();
    ASSERT_EQ(block.layout()->preeditAreaText(), QStringLiteral("やまだ"));
    const QList<QTextLayout::FormatRange> formats = block.layout()->formats();
    // The count is asserted fatally because the checks below index the first entry.
    ASSERT_EQ(formats.size(), 1);
    EXPECT_EQ(formats[0].format.foreground().color(), QColor(0, 0, 0));
    EXPECT_EQ(formats[0].format.background().color(), QColor(255, 255, 255));
    EXPECT_TRUE(formats[0].format.fontUnderline());
}

} // namespace

namespace {

// The conversion value is read as a sum of bits: 25 is 1 + 8 + 16 and gives 4, adding 2 gives 5,
// and dropping 8 and 16 from that gives 6. Even 0 must leave the input method enabled on the box.
TEST(mImm32API, ConversionModeBecomesTheBoxMode) {
    const struct {
        int conversion;
        int boxMode;
    } cases[] = {{25, 4}, {1 + 2 + 8 + 16, 5}, {1 + 2, 6}, {8, 7}, {0, 8}};
    for (const auto& c : cases) {
        VbTextBox box;
        mImm32API::SetImeMode(&box, c.conversion);
        EXPECT_EQ(box.imeMode(), c.boxMode) << c.conversion;
        EXPECT_TRUE(box.testAttribute(Qt::WA_InputMethodEnabled)) << c.conversion;
    }
}

} // namespace
