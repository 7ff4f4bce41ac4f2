// The key fields: Enter in 物件番号 (and in 物件コード in the property-code mode) opens
// the property, also one of another kind; empty and unknown keys; what may be typed
// or pasted.

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "CommandsFixture.h"
#include "ui/grid/FlexGrid.h"

namespace {

class KeyFieldTest : public CommandsTest {
protected:
    void SetUp() override {
        CommandsTest::SetUp();
        addFullProperty(502);
        exec(u"UPDATE T_取扱物件 SET 種別=1, 物件コード='B-502' WHERE 物件番号=502");
    }
    void TearDown() override {
        ConfigSetting.BCodeMode = 0;
        CommandsTest::TearDown();
    }
    void enter(QWidget* box) { QTest::keyClick(box, Qt::Key_Return); }
};

TEST_F(KeyFieldTest, ANumberWithEnterOpensThePropertyAlsoOfAnotherKind) {
    fEstMastEx* w = fEstMastEx::openFromMenu(0);
    w->pbOperator_Click(1); // 編集 opens the key fields
    auto* no = box(w, u"txtBukkenNo"_qs);
    no->setFocus();
    no->typeText(u"502"_qs);
    clearBoxes();
    enter(no);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(w->Syubetu(), 1);
    EXPECT_EQ(combo(w, u"cobSyubetu"_qs)->listIndex(), 1);
    EXPECT_EQ(w->RegisterState, 2);
    EXPECT_EQ(w->ReadResult, 0);
    EXPECT_EQ(no->text(), u"502"_qs);
    EXPECT_EQ(box(w, u"txtBukken"_qs)->text(), u"青山ハイツ"_qs);
    // the kind's list shows the property selected
    FlexGrid* grid = w->listGrid();
    ASSERT_GT(grid->Row(), 0);
    EXPECT_EQ(grid->TextMatrix(grid->Row(), grid->ColIndex(u"物件番号"_qs)), u"502"_qs);

    // back to a property of kind 0: 新規 and 編集 open the key fields again (kind 1 has
    // no specials here, so the stored 特選コード reads as changed: Yes drops it)
    answers = {MsgBox::vbYes};
    w->pbOperator_Click(0);
    w->pbOperator_Click(1);
    ASSERT_TRUE(no->isEnabled());
    no->setText(u"501"_qs);
    enter(no);
    EXPECT_EQ(w->Syubetu(), 0);
    EXPECT_EQ(box(w, u"txtBukkenNo"_qs)->text(), u"501"_qs);
}

TEST_F(KeyFieldTest, EmptyAndUnknownNumbersSayWhyAndEmptyBothBoxes) {
    struct Case {
        const char16_t* typed;
        const char16_t* message;
    };
    for (const Case& c : {Case{u"", u"物件番号を入力してください！！"}, Case{u"999", u"物件番号が違います！！"}}) {
        fEstMastEx* w = fEstMastEx::openFromMenu(0);
        w->pbOperator_Click(1);
        auto* no = box(w, u"txtBukkenNo"_qs);
        no->setText(QString::fromUtf16(c.typed));
        box(w, u"txtBukkenCode"_qs)->setText(u"K-1"_qs);
        no->setFocus();
        clearBoxes();
        enter(no);
        EXPECT_EQ(boxes, QStringList{QString::fromUtf16(c.message)});
        EXPECT_EQ(titles, QStringList{u"物件情報読込み"_qs});
        EXPECT_TRUE(no->text().isEmpty());
        EXPECT_TRUE(box(w, u"txtBukkenCode"_qs)->text().isEmpty());
        EXPECT_EQ(w->RegisterState, 2);
        EXPECT_EQ(w->ReadResult, -1);
        w->close();
        QCoreApplication::processEvents();
    }
}

TEST_F(KeyFieldTest, LettersCanNeitherBeTypedNorPastedIntoTheNumber) {
    fEstMastEx* w = fEstMastEx::openFromMenu(0);
    w->pbOperator_Click(1);
    auto* no = box(w, u"txtBukkenNo"_qs);
    no->setFocus();
    QTest::keyClicks(no, u"5a0b2"_qs);
    EXPECT_EQ(no->text(), u"502"_qs);
    no->clear();
    QApplication::clipboard()->setText(u"..\\..\\x"_qs);
    QTest::keyClick(no, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(no->text().isEmpty());
    // the code box refuses the apostrophe and loses | ' [ on a change
    auto* code = box(w, u"txtBukkenCode"_qs);
    code->setFocus();
    QTest::keyClicks(code, u"A'B"_qs);
    EXPECT_EQ(code->text(), u"AB"_qs);
    code->setText(u"C|D[E'"_qs);
    EXPECT_EQ(code->text(), u"CDE"_qs);
}

TEST_F(KeyFieldTest, TheCodeOpensOnlyInTheCodeModeOutsideTheNewState) {
    fEstMastEx* w = fEstMastEx::openFromMenu(0);
    auto* code = box(w, u"txtBukkenCode"_qs);
    // new state: Enter moves on, nothing opens
    ConfigSetting.BCodeMode = 1;
    code->setText(u"B-502"_qs);
    EXPECT_FALSE(w->txtBukkenCode_Enter());
    EXPECT_EQ(w->Syubetu(), 0);

    box(w, u"txtBukkenNo"_qs)->setText(u"501"_qs);
    ASSERT_EQ(w->BukkenKeyRead(box(w, u"txtBukkenNo"_qs)), 0);
    ConfigSetting.BCodeMode = 0;
    code->setText(u"B-502"_qs);
    EXPECT_FALSE(w->txtBukkenCode_Enter());
    EXPECT_EQ(w->Syubetu(), 0);

    // the edit state of a read property locks the number: Enter moves on
    ConfigSetting.BCodeMode = 1;
    EXPECT_FALSE(w->txtBukkenCode_Enter());
    // the copy state opens the key fields: the code replaces the copy source
    code->setText(u"K-501"_qs); // the stored code: nothing is changed
    clearBoxes();
    w->pbOperator_Click(2);
    EXPECT_TRUE(boxes.isEmpty());
    code->setText(u"B-502"_qs);
    code->setFocus();
    enter(code);
    EXPECT_EQ(w->Syubetu(), 1);
    EXPECT_EQ(box(w, u"txtBukkenNo"_qs)->text(), u"502"_qs);
    EXPECT_EQ(w->RegisterState, 3);

    clearBoxes();
    code->setText(u"X' OR '1'='1"_qs);
    EXPECT_TRUE(w->txtBukkenCode_Enter());
    EXPECT_EQ(boxes, QStringList{u"物件コードが違います！！"_qs});
    EXPECT_TRUE(code->text().isEmpty());
    EXPECT_TRUE(box(w, u"txtBukkenNo"_qs)->text().isEmpty());
}

// Enter reads in either key field whatever the shift state.
TEST_F(KeyFieldTest, EnterWithAModifierReadsAsEnterDoes) {
    ConfigSetting.BCodeMode = 1;
    const struct {
        const char16_t* field;
        const char16_t* typed;
        Qt::KeyboardModifiers mods;
    } cases[] = {{u"txtBukkenNo", u"502", Qt::ShiftModifier},
                 {u"txtBukkenNo", u"502", Qt::ControlModifier},
                 {u"txtBukkenCode", u"B-502", Qt::ShiftModifier},
                 {u"txtBukkenCode", u"B-502", Qt::ShiftModifier | Qt::ControlModifier}};
    for (const auto& c : cases) {
        const QString field = QString::fromUtf16(c.field);
        SCOPED_TRACE(field.toStdString() + " " + std::to_string(int(c.mods)));
        fEstMastEx* w = fEstMastEx::openFromMenu(0);
        w->show();
        QApplication::setActiveWindow(w);
        w->pbOperator_Click(1); // 編集 opens the key fields
        auto* box = this->box(w, field);
        ASSERT_TRUE(box->isEnabled());
        box->setFocus();
        box->setText(QString::fromUtf16(c.typed));
        clearBoxes();
        QTest::keyClick(box, Qt::Key_Return, c.mods);
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
        EXPECT_EQ(w->Syubetu(), 1);
        EXPECT_EQ(this->box(w, u"txtBukkenNo"_qs)->text(), u"502"_qs);
        EXPECT_EQ(this->box(w, u"txtBukken"_qs)->text(), u"青山ハイツ"_qs);
        w->close();
        QApplication::processEvents();
    }
}

} // namespace
