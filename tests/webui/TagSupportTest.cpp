// The HTML tag insertion: the tag table and colour tags, wrapping a selection in one-line
// and multi-line boxes, and the floating palette with its buttons and kept settings.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "platform/ini/IniFile.h"
#include "support/TempAppFolder.h"
#include "webui/tags/cTagSupport.h"
#include "webui/tags/dTagSupport.h"

namespace {

// GetElement answers with a start and an end tag through its last two arguments. Number 10 has a
// start tag only, and numbers outside the table, such as 12 and -1, give two empty texts instead
// of an error.
TEST(TagSupport, TheTableAndTheColourTag) {
    const std::tuple<int, const char*, const char*> table[] = {
        {0, "<b>", "</b>"},
        {5, "<sub>", "</sub>"},
        {6, "<font size=\"+1\">", "</font>"},
        {9, "<marquee loop=\"0\" behavior=\"scroll\">", "</marquee>"},
        {10, "<br />", ""},
        {11, "<blink>", "</blink>"},
        {12, "", ""},
        {-1, "", ""}};
    // Both texts are new and empty for each row, so the rows that expect empty texts also hold if
    // GetElement leaves its arguments untouched.
    for (const auto& [number, start, end] : table) {
        QString s, e;
        cTagSupport::GetElement(number, nullptr, s, e);
        EXPECT_EQ(s, QString::fromUtf8(start)) << number;
        EXPECT_EQ(e, QString::fromUtf8(end)) << number;
    }
    // The colour number carries red in its lowest byte, while the tag wants red first, so the
    // bytes are turned round: 0x123456 has red 56, green 34 and blue 12 and becomes #563412.
    EXPECT_EQ(cTagSupport::ColorTag(0x0000FF), QStringLiteral("<font color=\"#ff0000\">"));
    EXPECT_EQ(cTagSupport::ColorTag(0x00FF00), QStringLiteral("<font color=\"#00ff00\">"));
    EXPECT_EQ(cTagSupport::ColorTag(0x123456), QStringLiteral("<font color=\"#563412\">"));
}

TEST(TagSupport, TheSelectionIsWrappedAndSelectedAgain) {
    QLineEdit line;
    line.setText(QStringLiteral("abcd"));
    line.setSelection(2, 2);
    // The selection must move along with the inserted start tag: it began at 2, <b> takes three
    // characters, so "cd" is selected from 5 on. A second tag can then be put around the same
    // text.
    cTagSupport::TagInsert(0, &line, nullptr);
    EXPECT_EQ(line.text(), QStringLiteral("ab<b>cd</b>"));
    EXPECT_EQ(line.selectedText(), QStringLiteral("cd"));
    EXPECT_EQ(line.selectionStart(), 5);

    // No selection: the caret between the tags; the line break goes before the selection.
    line.setText(QStringLiteral("xy"));
    line.setCursorPosition(1);
    // The caret was at 1 and <i> is three characters long, which puts it at 4, ready for typing
    // between the tags.
    cTagSupport::TagInsert(1, &line, nullptr);
    EXPECT_EQ(line.text(), QStringLiteral("x<i></i>y"));
    EXPECT_EQ(line.cursorPosition(), 4);
    line.setText(QStringLiteral("abc"));
    line.setSelection(1, 1);
    cTagSupport::TagInsert(10, &line, nullptr);
    EXPECT_EQ(line.text(), QStringLiteral("a<br />bc"));
    EXPECT_EQ(line.selectedText(), QStringLiteral("b"));

    // A multi-line box keeps its lines; an unknown number changes nothing.
    QPlainTextEdit area;
    area.setPlainText(QStringLiteral("one\ntwo"));
    QTextCursor c = area.textCursor();
    // Positions count the line break too: "one" and its break fill 0 to 3, so "two" runs from 4 to
    // 7. KeepAnchor in the second call makes this a selection instead of a mere caret move.
    c.setPosition(4);
    c.setPosition(7, QTextCursor::KeepAnchor);
    area.setTextCursor(c);
    cTagSupport::TagInsert(3, &area, nullptr);
    EXPECT_EQ(area.toPlainText(), QStringLiteral("one\n<u>two</u>"));
    EXPECT_EQ(area.textCursor().selectedText(), QStringLiteral("two"));
    cTagSupport::TagInsert(42, &area, nullptr);
    EXPECT_EQ(area.toPlainText(), QStringLiteral("one\n<u>two</u>"));
    EXPECT_EQ(area.textCursor().selectedText(), QStringLiteral("two"));
}

TEST(TagSupport, TheColourButtonAsksForTheColourAndACancelInsertsNothing) {
    TempAppFolder app;
    QDir().mkpath(app.path(QStringLiteral("system")));
    QLineEdit line;
    line.setText(QStringLiteral("red"));
    line.selectAll();
    // The colour dialog is modal and holds up TagInsert until it is closed, so the answer has to
    // be queued before the call. The zero timer then fires inside the dialog's own event loop,
    // where the dialog is the active modal widget.
    auto answer = [](bool pick) {
        QTimer::singleShot(0, [pick] {
            auto* d = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            if (pick) {
                d->setCurrentColor(QColor(255, 0, 0));
                d->accept();
            } else {
                d->reject();
            }
        });
    };
    // Cancelling comes first because it must leave text and selection as they were; the accepted
    // colour below then wraps that same selection.
    answer(false);
    cTagSupport::TagInsert(8, &line, nullptr);
    EXPECT_EQ(line.text(), QStringLiteral("red"));
    EXPECT_EQ(line.selectedText(), QStringLiteral("red"));
    answer(true);
    cTagSupport::TagInsert(8, &line, nullptr);
    EXPECT_EQ(line.text(), QStringLiteral("<font color=\"#ff0000\">red</font>"));
}

TEST(TagPalette, ButtonsFollowTheTextTypeAndWorkOnTheTarget) {
    TempAppFolder app;
    QDir().mkpath(app.path(QStringLiteral("system")));
    const QString ini = app.path(QStringLiteral("system\\SysDat.ini"));
    QWidget owner;
    // Both boxes belong to owner, which deletes them at the end; deleting web earlier by hand also
    // takes it out of owner's children.
    auto* web = new QLineEdit(&owner);
    auto* mobile = new QLineEdit(&owner);
    owner.show();
    web->setText(QStringLiteral("abc"));
    web->selectAll();

    dTagSupport::ShowDlg(1, mobile);
    dTagSupport* palette = dTagSupport::loaded();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->windowTitle(), QStringLiteral("HTMLタグ挿入"));
    // isVisibleTo asks whether a button would show if the palette did, so the result doesn't
    // depend on the palette being on screen. Text type 1 leaves only buttons 8, 10 and 11.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(palette->button(i)->isVisibleTo(palette), i == 8 || i == 10 || i == 11) << i;
    // Opened again for a web box: the same palette, buttons 0 to 10.
    dTagSupport::ShowDlg(0, web);
    EXPECT_EQ(dTagSupport::loaded(), palette);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(palette->button(i)->isVisibleTo(palette), i != 11) << i;
    // IsSame follows the box given to the latest ShowDlg, so the first one no longer counts.
    // IsFocus is true for the palette's own buttons and false for the target box.
    EXPECT_TRUE(palette->IsSame(web));
    EXPECT_FALSE(palette->IsSame(mobile));
    EXPECT_TRUE(palette->IsFocus(palette->button(0)));
    EXPECT_FALSE(palette->IsFocus(web));

    palette->button(0)->click();
    EXPECT_EQ(web->text(), QStringLiteral("<b>abc</b>"));
    EXPECT_FALSE(palette->IsAction());

    // The always-on-top choice is kept per data set; the place for the run.
    palette->alwaysOnTop()->click();
    palette->move(40, 30);
    dTagSupport::Unload();
    // Anything the closing left in the event queue is delivered before loaded() is expected to be
    // null.
    QApplication::processEvents();
    EXPECT_EQ(dTagSupport::loaded(), nullptr);
    EXPECT_EQ(IniFile::readString(ini, u"CustomFixedProperty", u"WindowTab"), QStringLiteral("1"));
    dTagSupport::ShowDlg(0, web);
    ASSERT_NE(dTagSupport::loaded(), nullptr);
    // From here on loaded() is asked anew each time, since the old pointer belongs to the palette
    // that was unloaded.
    EXPECT_TRUE(dTagSupport::loaded()->alwaysOnTop()->isChecked());
    EXPECT_EQ(dTagSupport::loaded()->pos(), QPoint(40, 30));

    // A target that went away is left alone.
    delete web;
    // There is no text left to compare: the step passes if the click gets by without touching the
    // deleted box.
    dTagSupport::loaded()->button(1)->click();
    dTagSupport::Unload();
    QApplication::processEvents();
}

} // namespace
