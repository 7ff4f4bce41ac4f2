// The register's free texts with their overflow boxes, the features list buttons, the
// copy of the PC comment into the mobile one and the building year's tooltip, in the
// register opened from the main menu.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "FieldsFixture.h"
#include "core/config/ConfigSetting.h"
#include "shell/mainmenu/FeatureWindows.h"
#include "support/ClickGestures.h"
#include "shell/mainmenu/fMainMnu.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
#include "property/register/fEstMastEx.h"
#include "ui/grid/cVFCheckGrid.h"
#include "webui/tags/dTagSupport.h"

namespace {

class CommentFields : public MenuFieldsWindowTest {
protected:
    VbTextBox* box(const QString& name) { return w->ctl<VbTextBox>(name); }
    VbTextArea* overflow(int i) { return w->ctl<VbTextArea>(u"txtOverFlow"_qs, i); }
    int onBox(const MsgBox::Request& r) override {
        boxes << r.prompt + u'|' + r.title;
        return answers.isEmpty() ? int(MsgBox::vbOK) : answers.takeFirst();
    }
    // The palette has no owner: it does not go with the register's deletion.
    void afterWindows() override {
        dTagSupport::Unload();
        QApplication::processEvents();
    }
    QList<int> answers;
};

TEST_F(CommentFields, ALongMemoOpensItsOverflowBoxAndAShortOneClosesIt) {
    fromMenu(0);
    auto* memo = box(u"txtMemo"_qs);
    memo->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), memo);
    const QString typed(200, u'w');
    QTest::keyClicks(memo, typed);
    EXPECT_TRUE(overflow(0)->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), overflow(0));
    EXPECT_EQ(overflow(0)->text(), memo->text());
    EXPECT_EQ(memo->text(), typed) << "the overflow box took the typing over";
    EXPECT_EQ(overflow(0)->selStart(), 200);
    // a click in the overflow box takes the memo's caret along
    QTest::mouseClick(overflow(0)->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    ASSERT_EQ(overflow(0)->selStart(), 0);
    EXPECT_EQ(memo->selStart(), 0);
    // back to a short text: the box closes, the caret returns to the memo
    overflow(0)->setText(u"短い"_qs);
    EXPECT_FALSE(overflow(0)->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), memo);
    EXPECT_EQ(memo->text(), u"短い"_qs);
}

// Scrolling the detail view either way closes an open overflow box, which stands on the
// window and would otherwise stay where it was, away from its one-line box.
TEST_F(CommentFields, ScrollingTheDetailViewEitherWayClosesTheOverflowBox) {
    fromMenu(0);
    w->resize(420, 320);
    QApplication::processEvents();
    auto* port = w->findChild<QScrollArea*>(u"VSViewPort1"_qs);
    ASSERT_NE(port, nullptr);
    for (Qt::Orientation way : {Qt::Vertical, Qt::Horizontal}) {
        SCOPED_TRACE(int(way));
        QScrollBar* bar = way == Qt::Vertical ? port->verticalScrollBar() : port->horizontalScrollBar();
        ASSERT_GT(bar->maximum(), 0);
        auto* memo = box(u"txtMemo"_qs);
        memo->setText(QString());
        memo->setFocus();
        QTest::keyClicks(memo, QString(200, u'w'));
        ASSERT_TRUE(overflow(0)->isVisible());
        const int before = bar->value();
        bar->triggerAction(before < bar->maximum() ? QAbstractSlider::SliderPageStepAdd : QAbstractSlider::SliderPageStepSub);
        ASSERT_NE(bar->value(), before);
        QApplication::processEvents();
        EXPECT_FALSE(overflow(0)->isVisible());
    }
}

// The memo mask covers the overflow box a long memo opens in, and lifts with the mask.
TEST_F(CommentFields, TheMemoMaskCoversTheMemosOverflowBox) {
    fromMenu(0);
    const auto unreadable = [](QWidget* w) {
        const QPalette& p = w->palette();
        return p.color(QPalette::Text) == p.color(QPalette::Base);
    };
    auto* mask = w->ctl<QPushButton>(u"pbMemo"_qs);
    QTest::mouseClick(mask, Qt::LeftButton);
    ASSERT_EQ(mask->text(), u"×"_qs);
    auto* memo = box(u"txtMemo"_qs);
    memo->setFocus();
    QTest::keyClicks(memo, QString(200, u'w'));
    ASSERT_TRUE(overflow(0)->isVisible());
    EXPECT_TRUE(unreadable(memo));
    EXPECT_TRUE(unreadable(overflow(0)));
    QTest::mouseClick(mask, Qt::LeftButton);
    EXPECT_FALSE(unreadable(overflow(0)));
}

// The overflow boxes are input boxes of the window: light cyan with the focus, light
// yellow without; under the memo mask the memo's box keeps its text in its background.
TEST_F(CommentFields, OverflowBoxesTakeTheInputColours) {
    fromMenu(0);
    auto* web = box(u"txtWebComm"_qs);
    web->setFocus();
    QTest::keyClicks(web, QString(200, u'w'));
    ASSERT_TRUE(overflow(2)->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), overflow(2));
    EXPECT_EQ(VbControl::backColor(overflow(2)), 0xFFFFA0u);
    box(u"txtBukken"_qs)->setFocus();
    ASSERT_NE(QApplication::focusWidget(), overflow(2));
    EXPECT_EQ(VbControl::backColor(overflow(2)), 0xC0FFFFu);

    QTest::mouseClick(w->ctl<QPushButton>(u"pbMemo"_qs), Qt::LeftButton);
    auto* memo = box(u"txtMemo"_qs);
    memo->setFocus();
    QTest::keyClicks(memo, QString(200, u'w'));
    ASSERT_EQ(QApplication::focusWidget(), overflow(0));
    const QPalette& p = overflow(0)->palette();
    EXPECT_EQ(VbControl::backColor(overflow(0)), 0xFFFFA0u);
    EXPECT_EQ(p.color(QPalette::Text), QColor(0xA0, 0xFF, 0xFF));
}

// A Click on the caption of a comment closes its open overflow box; no other gesture does.
TEST_F(CommentFields, OnlyAClickOnTheCaptionClosesTheOverflowBox) {
    fromMenu(0);
    auto* web = box(u"txtWebComm"_qs);
    auto* caption = w->ctl<QLabel>(u"lab物件(78)"_qs);
    ASSERT_NE(caption, nullptr);
    // A press in the detail pane gives the pane the focus, and the box closes on its
    // leaving; here only the caption's own click is looked at.
    w->ctl<QWidget>(u"VSViewPort1"_qs)->setFocusPolicy(Qt::NoFocus);
    for (const ClickGesture& g : clickGestures()) {
        if (g.disables == ClickGesture::Disables::Window)
            continue;  // the focus leaves the disabled window, which closes the box by itself
        SCOPED_TRACE(g.name);
        web->setFocus();
        web->setText(u"前半後半"_qs);
        web->setSelStart(2);
        QTest::keyClick(web, Qt::Key_Return, Qt::ControlModifier);
        ASSERT_TRUE(overflow(2)->isVisible());
        g.perform(caption);
        EXPECT_EQ(overflow(2)->isVisible(), !g.isClick);
    }
}

TEST_F(CommentFields, CtrlEnterBreaksTheLineWherePlainEnterMovesOn) {
    fromMenu(0);
    auto* web = box(u"txtWebComm"_qs);
    web->setFocus();
    web->setText(u"前半後半"_qs);
    web->setSelStart(2);
    QTest::keyClick(web, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(web->text(), u"前半\r\n後半"_qs);
    EXPECT_TRUE(overflow(2)->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), overflow(2));
    EXPECT_EQ(overflow(2)->selStart(), 4);
    // In the overflow box itself the key is left to the box, which breaks the line (a line
    // feed passes the box's filter, which drops only Enter).
    QTest::keyClick(overflow(2), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(overflow(2)->text(), u"前半\r\n\r\n後半"_qs);
    EXPECT_EQ(QApplication::focusWidget(), overflow(2));

    auto* feature = box(u"txtTokusyoku"_qs);
    feature->setFocus();
    feature->setText(u"駅近"_qs);
    QTest::keyClick(feature, Qt::Key_Return);
    QWidget* next = QApplication::focusWidget();
    ASSERT_NE(next, feature);
    feature->setFocus();
    QTest::keyClick(feature, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(feature->text(), u"駅近"_qs) << "the feature text takes no line break";
    EXPECT_EQ(QApplication::focusWidget(), next) << "Ctrl+Enter moves on as Enter does";

    // Enter in the memo goes to the rank field
    auto* memo = box(u"txtMemo"_qs);
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(memo->text(), QString());
    EXPECT_TRUE(w->ctl<QWidget>(u"cobRank"_qs)->isAncestorOf(QApplication::focusWidget())
                || QApplication::focusWidget() == w->ctl<QWidget>(u"cobRank"_qs));
    // forbidden characters leave the memo, not the web comment
    memo->setText(u"a|b'c[d"_qs);
    EXPECT_EQ(memo->text(), u"abcd"_qs);
    web->setText(u"<a href='x'>|</a>"_qs);
    EXPECT_EQ(web->text(), u"<a href='x'>|</a>"_qs);
}

// Enter with other keys held than Ctrl alone moves on as Enter does in the comment boxes:
// Alt+Enter to the next field, Ctrl+Shift+Enter to the previous one, the memo to the rank
// field; in an overflow box no line break goes in.
TEST_F(CommentFields, EnterWithOtherModifiersMovesOnInTheCommentBoxes) {
    fromMenu(0);
    auto* web = box(u"txtWebComm"_qs);
    web->setFocus();
    QTest::keyClick(web, Qt::Key_Return);
    QWidget* next = QApplication::focusWidget();
    web->setFocus();
    QTest::keyClick(web, Qt::Key_Return, Qt::ShiftModifier);
    QWidget* previous = QApplication::focusWidget();
    ASSERT_NE(next, web);
    ASSERT_NE(previous, web);
    const struct {
        Qt::KeyboardModifiers keys;
        QWidget* to;
    } moves[] = {{Qt::AltModifier, next}, {Qt::ControlModifier | Qt::ShiftModifier, previous}};
    for (const auto& m : moves) {
        web->setFocus();
        QTest::keyClick(web, Qt::Key_Return, m.keys);
        EXPECT_EQ(QApplication::focusWidget(), m.to) << int(m.keys);
        EXPECT_FALSE(web->text().contains(u'\n'));
    }

    auto* memo = box(u"txtMemo"_qs);
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Return, Qt::AltModifier);
    EXPECT_TRUE(w->ctl<QWidget>(u"cobRank"_qs)->isAncestorOf(QApplication::focusWidget())
                || QApplication::focusWidget() == w->ctl<QWidget>(u"cobRank"_qs));

    web->setFocus();
    QTest::keyClicks(web, QString(200, u'w'));
    ASSERT_EQ(QApplication::focusWidget(), overflow(2));
    const QString before = overflow(2)->text();
    QTest::keyClick(overflow(2), Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(overflow(2)->text(), before) << "no line break";
    EXPECT_NE(QApplication::focusWidget(), overflow(2));
}

// 貼付け is offered for a PC comment that holds more than blanks, line breaks and tabs too.
TEST_F(CommentFields, ACommentOfLineBreaksCanBeCopiedToTheMobileOne) {
    fromMenu(0);
    const struct {
        const char16_t* text;
        bool offered;
    } cases[] = {{u"   ", false}, {u"\r\n", true}, {u"\t", true}, {u"駅近", true}};
    for (const auto& c : cases) {
        box(u"txtWebComm"_qs)->setText(QString::fromUtf16(c.text));
        QTest::mouseClick(w->ctl<QPushButton>(u"pbWebCopy"_qs), Qt::LeftButton);
        EXPECT_EQ(w->ctl<QPushButton>(u"pbWebPaste"_qs)->isEnabled(), c.offered) << QString::fromUtf16(c.text).toStdString();
    }
}

TEST_F(CommentFields, ClearAllOnAPartlyCheckedFeatureListAsksAndCanBeTakenBack) {
    int n = 0;
    for (const char16_t* name : {u"駅近", u"角部屋", u"南向き"}) {
        ++n;
        db.execute(u"INSERT INTO 特色マスタ (種別番号, 特色No, 特色名称, 表示順番) VALUES (0, ?, ?, ?)"_qs,
                   {n, QString::fromUtf16(name), n});
    }
    fromMenu(0);
    cVFCheckGrid* list = w->ofgTokusyoku;
    ASSERT_NE(list, nullptr);
    list->setCheckCode(u"101"_qs.leftJustified(200, u'0'));
    auto* text = box(u"txtTokusyoku"_qs);
    text->setText(u"駅近 南向き"_qs);
    const QString code = list->CheckCode();

    answers = {MsgBox::vbNo};
    w->pbTokusyoku_Click(2);
    EXPECT_EQ(list->CheckCode(), code) << "No keeps the checks";
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0], u"特色チェックをクリアします。\r\n操作を中止する場合は「いいえ」をクリックしてください。|特色一括クリア"_qs);

    answers = {MsgBox::vbYes};
    w->pbTokusyoku_Click(2);
    EXPECT_FALSE(list->CheckCode().contains(u'1'));
    EXPECT_TRUE(w->ctl<QWidget>(u"pbTokusyoku"_qs, 3)->isEnabled());
    w->pbTokusyoku_Click(3);
    EXPECT_EQ(list->CheckCode(), code);
    EXPECT_EQ(text->text(), u"駅近 南向き"_qs);
    EXPECT_FALSE(w->ctl<QWidget>(u"pbTokusyoku"_qs, 3)->isEnabled());
}

TEST_F(CommentFields, TheWebCommentIsCopiedWithOneWarning) {
    fromMenu(0);
    box(u"txtWebComm"_qs)->setText(u"<b>駅近</b>"_qs);
    w->pbWebCopy_Click();
    EXPECT_TRUE(w->ctl<QWidget>(u"pbWebPaste"_qs)->isEnabled());
    w->pbWebPaste_Click();
    w->pbWebPaste_Click();
    EXPECT_EQ(box(u"txtMobComm"_qs)->text(), u"<b>駅近</b>"_qs);
    EXPECT_EQ(boxes.size(), 1);
}

TEST_F(CommentFields, TheTagKeysOpenThePaletteOnTheirWebComment) {
    fromMenu(0);
    const struct {
        int button;
        const char16_t* target;
        int textType;
    } cases[] = {{0, u"txtWebComm", 0}, {1, u"txtMobComm", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        w->ctl<QPushButton>(u"pbTagCall"_qs, c.button)->click();
        dTagSupport* palette = dTagSupport::loaded();
        ASSERT_NE(palette, nullptr);
        EXPECT_TRUE(palette->isVisible());
        EXPECT_TRUE(palette->IsSame(box(QString::fromUtf16(c.target))));
        EXPECT_EQ(palette->textType(), c.textType);
    }
}

TEST_F(CommentFields, LeavingTheRegisterForAnotherWindowClosesThePalette) {
    fromMenu(0);
    w->ctl<QPushButton>(u"pbTagCall(0)"_qs)->click();
    ASSERT_NE(dTagSupport::loaded(), nullptr);
    w->TagSupportUnload();
    QApplication::processEvents();
    EXPECT_EQ(dTagSupport::loaded(), nullptr);
}

TEST_F(CommentFields, ARightClickWithShiftCtrlAltOnTheNumberLabelTogglesTheHistoryButton) {
    fromMenu(0);
    auto* label = w->ctl<QLabel>(u"lab物件(0)"_qs);
    auto* history = w->ctl<QPushButton>(u"pbFeature(1)"_qs);
    const bool shown = !history->isHidden();
    const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    const struct {
        Qt::MouseButton button;
        Qt::KeyboardModifiers keys;
        bool toggles;
    } cases[] = {
        {Qt::RightButton, all, true},
        {Qt::RightButton, all, true},
        {Qt::LeftButton, all, false},
        {Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, false},
        {Qt::RightButton, Qt::NoModifier, false},
    };
    bool expected = shown;
    for (const auto& c : cases) {
        QTest::mouseClick(label, c.button, c.keys);
        if (c.toggles)
            expected = !expected;
        EXPECT_EQ(!history->isHidden(), expected) << int(c.button) << ' ' << int(c.keys);
    }
}

TEST(TikuYearTip, EraYearsBecomeWesternYears) {
    struct Case {
        const char16_t* year;
        const char16_t* month;
        const char16_t* tip;
    };
    for (const Case& c : {Case{u"S50", u"3", u"1975年3月"}, Case{u"H2", u"", u"1990年"}, Case{u"R2", u"4", u"2020年4月"},
                          Case{u"h05", u"11", u"1993年11月"}, Case{u"1985", u"3", u""}, Case{u"", u"", u""}})
        EXPECT_EQ(fEstMastEx::TikuYearTip(QString::fromUtf16(c.year), QString::fromUtf16(c.month)),
                  QString::fromUtf16(c.tip))
            << QString::fromUtf16(c.year).toStdString();
}

} // namespace

// The free text is a multi-line box with a vertical scroll bar: Ctrl+Enter breaks its
// line (while the byte limit leaves room), Enter alone moves on to the video id.
TEST_F(CommentFields, TheFreeTextTakesALineBreakFromCtrlEnterAndMovesOnWithEnter) {
    fromMenu(0);
    auto* free = w->ctl<VbTextArea>(u"txtFreeText"_qs);
    ASSERT_NE(free, nullptr);
    w->show();
    QTest::mouseClick(w->ctl<QWidget>(u"rbnSelect"_qs, 1), Qt::LeftButton);  // the free items' page
    ASSERT_TRUE(free->isVisible());
    EXPECT_EQ(free->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    free->setFocus();
    free->setText(u"前半後半"_qs);
    free->setSelStart(2);
    QTest::keyClick(free, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(free->text(), u"前半\r\n後半"_qs);
    EXPECT_EQ(QApplication::focusWidget(), free);
    QTest::keyClick(free, Qt::Key_Return);
    EXPECT_EQ(free->text(), u"前半\r\n後半"_qs) << "Enter breaks no line";
    EXPECT_EQ(QApplication::focusWidget(), box(u"txtYoutubeID"_qs));

    // forbidden characters leave it, line breaks stay
    free->setText(u"a|b\r\nc'd"_qs);
    EXPECT_EQ(free->text(), u"ab\r\ncd"_qs);
    // a full box takes no line break
    free->setFocus();
    free->setText(QString(free->maxByteLength() - 1, u'x'));
    free->setSelStart(3);
    QTest::keyClick(free, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(free->text().contains(u'\n'));
    EXPECT_EQ(QApplication::focusWidget(), free);
}
