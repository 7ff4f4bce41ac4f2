// The detail panel laid out for the property's kind and the class history tool tip.

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "CommandsFixture.h"
#include "ui/FormTokens.h"

namespace {

using FormTokens::beside;

// Reads the label standing `offset` places from the anchor: negative offsets lie before it,
// positive ones after it. A missing widget or one that is not a label gives "(none)", so the
// comparison fails with a readable text instead of a crash.
QString besideText(fEstMastEx* w, const QString& anchor, int offset) {
    auto* label = qobject_cast<QLabel*>(beside(w->ctl<QWidget>(anchor), offset));
    return label != nullptr ? label->text() : QStringLiteral("(none)");
}

// "1" per control not hidden itself (its page may be another), "0" per hidden one.
QString shown(fEstMastEx* w, std::initializer_list<const char16_t*> names) {
    QString s;
    for (const char16_t* n : names)
        s += w->ctl<QWidget>(QString::fromUtf16(n))->isHidden() ? u'0' : u'1';
    return s;
}

// The order matters: each control owns the digit at its own position in the expected strings. In
// 110001110000011, for example, the ninth and tenth digits are 0, so cobTikuY and cobHoken are
// hidden for parking.
const std::initializer_list<const char16_t*> kGroups = {
    u"cobHeyaType", u"cobKaimade", u"cobMuki", u"cobMadori(0)", u"txtSyousai", u"txtTuboChinryo", u"txtSokosu",
    u"cobGakku(0)", u"cobTikuY", u"cobHoken", u"frSyumoku", u"txtChusya", u"frControls(4)", u"cmbZeikin",
    u"frControls(9)"};

TEST_F(CommandsTest, TheKindDecidesTheFieldsAndCaptions) {
    fEstMastEx* w = openOn(501);
    EXPECT_EQ(shown(w, kGroups), u"101110111111100"_qs);
    EXPECT_EQ(besideText(w, u"txtRoomNo"_qs, 1), u"号室"_qs);
    EXPECT_EQ(besideText(w, u"txtKanrihi"_qs, -1), u"共益費"_qs);
    EXPECT_EQ(besideText(w, u"cobTikuY"_qs, -1), u"築"_qs);
    EXPECT_TRUE(w->ctl<QWidget>(u"lab物件(59)"_qs)->isHidden());

    w->setSyubetu(2);
    // Setting the kind does not lay out the panel; this call does. The window goes from kind 0 to
    // 2 and then to 1, so captions and fields changed for parking also have to come back.
    w->SyubetuChangeInit(false);
    EXPECT_EQ(shown(w, kGroups), u"110001110000011"_qs);
    EXPECT_TRUE(beside(w->ctl<QWidget>(u"cobTikuY"_qs), -1)->isHidden());
    EXPECT_TRUE(beside(w->ctl<QWidget>(u"cobHoken"_qs), -1)->isHidden());
    EXPECT_EQ(besideText(w, u"txtRoomNo"_qs, 1), u"区画番号"_qs);
    EXPECT_EQ(besideText(w, u"txtSokosu"_qs, -1), u"総区画数"_qs);
    EXPECT_EQ(w->ctl<QPushButton>(u"pbCustom(3)"_qs)->text(), u"構造"_qs);
    EXPECT_FALSE(w->ctl<QWidget>(u"lab物件(59)"_qs)->isHidden());

    w->setSyubetu(1);
    w->SyubetuChangeInit(false);
    EXPECT_EQ(shown(w, kGroups), u"110001001111100"_qs);
    EXPECT_EQ(besideText(w, u"txtKanrihi"_qs, -1), u"管理費"_qs);
    EXPECT_EQ(besideText(w, u"txtSikibiki"_qs, -1), u"償却"_qs);
    EXPECT_EQ(besideText(w, u"txtRoomNo"_qs, 1), u"号室"_qs);
}

// The featured-items frame stands at its kind's left in the detail pane: 7890 twips,
// 5290 for parking.
TEST_F(CommandsTest, TheFeaturedItemsFrameStandsAtItsKindsLeft) {
    fEstMastEx* w = openOn(501);
    w->show();
    QApplication::processEvents();
    // Events run first so that a pending layout is applied before the position is read. The result
    // is in pixels relative to Shape1, at 15 twips each: 7890 / 15 is 526, and 5290 / 15 is cut to
    // 352.
    auto left = [w] {
        QApplication::processEvents();
        return w->ctl<QWidget>(u"frTokusen"_qs)->mapTo(w->ctl<QWidget>(u"Shape1"_qs), QPoint(0, 0)).x();
    };
    EXPECT_EQ(left(), 7890 / 15);
    w->setSyubetu(2);
    w->SyubetuChangeInit(false);
    EXPECT_EQ(left(), 5290 / 15);
    w->setSyubetu(1);
    w->SyubetuChangeInit(false);
    EXPECT_EQ(left(), 7890 / 15);
}

TEST_F(CommandsTest, AReadOnlyWindowShowsThePlanButNoInputsForIt) {
    auto* w = new fEstMastEx;
    w->ShowSingle(501, true, nullptr);
    // The plan fields and cobMuki stay, while the six controls between them, which serve to enter
    // the plan, are hidden.
    EXPECT_EQ(shown(w, {u"cobMadori(0)", u"cobHeyasuu(1)", u"txtSyousai", u"pbMadori(0)", u"pbMadoSet", u"pbMadoClr",
                        u"cobSize", u"cobHeyaKai", u"pbCustom(2)", u"cobMuki"}),
              u"1110000001"_qs);
    EXPECT_FALSE(beside(w->ctl<QWidget>(u"txtSyousai"_qs), -1)->isHidden()); // "間取詳細"
    // The label under the button is reached through a dynamic property. If the property is absent
    // the cast yields null, and the check below stops the test.
    auto* under = qobject_cast<QWidget*>(w->ctl<QWidget>(u"pbMadori(0)"_qs)->property("underLabel").value<QObject*>());
    ASSERT_NE(under, nullptr);
    EXPECT_FALSE(under->isHidden());
}

TEST_F(CommandsTest, TheClassComboTellsTheLatestClassChange) {
    fEstMastEx* w = openOn(501);
    EXPECT_EQ(w->ctl<QWidget>(u"cobClass"_qs)->toolTip(), u"変更履歴はありません。"_qs);
    // The insertion order is deliberate. The row added last has the oldest date and must lose, and
    // of the two rows of 2016/06/14 the one with class 1 must win.
    exec(u"INSERT INTO 物件分類変更履歴 (物件番号, 分類, 日付) VALUES (501, 0, '2016/06/14')");
    exec(u"INSERT INTO 物件分類変更履歴 (物件番号, 分類, 日付) VALUES (501, 1, '2016/06/14')");
    exec(u"INSERT INTO 物件分類変更履歴 (物件番号, 分類, 日付) VALUES (501, 2, '2016/06/01')");
    // The tool tip is text set earlier, so the new rows show only after this call.
    w->ClassHistoryShow();
    EXPECT_EQ(w->ctl<QWidget>(u"cobClass"_qs)->toolTip(), u"2016/06/14 : 商談中"_qs);
}

} // namespace
