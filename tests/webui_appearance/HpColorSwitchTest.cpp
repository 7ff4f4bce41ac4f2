// The kind and area switch with unsaved edits of the layout half, its error box, the
// parking kind's own controls and the tag buttons of the two editors.
#include "webui_appearance/HpColorFixture.h"

#include <QColorDialog>
#include <QTimer>

namespace HpWinTest {
namespace {

// Switches the kind with the opSyu buttons and the area with the OpMode buttons, then checks which
// record the editor shows through CurrentKind, CurrentMode, the checked button and its colour.
// makeEverythingUnsaved leaves one edit in each of the four places a switch asks about, and
// kAllQuestions holds the titles in the order they are asked. A switch that is refused or fails
// has to leave the earlier kind and area selected. The remaining tests cover the controls that
// depend on kind or area and the buttons that insert tags into the two text editors.
class HpColorSwitch : public HpColor {
protected:
    void SetUp() override {
        HpColor::SetUp();
        hpSetting(QStringLiteral("HomePage"), QStringLiteral("AttestMode"), QStringLiteral("1"));
    }
    // Unsaved edits in all four places the switch asks about.
    void makeEverythingUnsaved() {
        field<QLabel>(QStringLiteral("lblEkiTtlFont(0)"))->setText(QStringLiteral("物件名"));
        field<QLabel>(QStringLiteral("lblShoTtlFont(1)"))->setText(QStringLiteral("賃料"));
        field<QTextEdit>(QStringLiteral("rtbAddTag"))->setPlainText(QStringLiteral("<p>追加</p>"));
        field<QTextEdit>(QStringLiteral("rtbAddTagCT"))->setPlainText(QStringLiteral("[[ %Title% ]]"));
    }
};

// The order is part of what is tested, since cases compare against the first one or three titles.
// The last two are alike because each of the two text editors raises its own question.
const QStringList kAllQuestions{QStringLiteral("駅別表示設定確認"), QStringLiteral("詳細画面表示設定確認"), QStringLiteral("変更内容未登録"),
                                QStringLiteral("変更内容未登録")};

TEST_F(HpColorSwitch, NothingUnsavedSwitchesWithoutAQuestion) {
    ASSERT_NE(openFromMenu(), nullptr);
    // The shown entry's station-list items saved (a new data folder has no row for it).
    button(QStringLiteral("pbStationSet"))->click();
    // Without this save the missing row would count as unsaved and the switch below would ask
    // about it.
    ASSERT_EQ(titles(), QStringList{QStringLiteral("設定保存完了")});
    boxes.clear();
    button(QStringLiteral("opSyu(1)"))->click();
    EXPECT_TRUE(boxes.isEmpty()) << prompts().join(u'|').toStdString();
    EXPECT_EQ(editor->CurrentKind, 1);
    // White marks the shown kind and light grey the others.
    EXPECT_EQ(fHpColor::backColor(field(QStringLiteral("opSyu(1)"))), 0xFFFFFF);
    EXPECT_EQ(fHpColor::backColor(field(QStringLiteral("opSyu(0)"))), 0xE0E0E0);
}

TEST_F(HpColorSwitch, UnsavedEditsAreAskedAboutInOrderAndTheFirstNoKeepsTheRecord) {
    // The questions stop at the first No. In the second case two Yes and one No give three titles
    // and kind 0 stays; only four times Yes reaches kind 1.
    const struct {
        QList<int> answers;
        QStringList asked;
        int kindShown;
    } cases[] = {
        {{MsgBox::vbNo}, {kAllQuestions[0]}, 0},
        {{MsgBox::vbYes, MsgBox::vbYes, MsgBox::vbNo}, kAllQuestions.mid(0, 3), 0},
        {{MsgBox::vbYes, MsgBox::vbYes, MsgBox::vbYes, MsgBox::vbYes}, kAllQuestions, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked.size());
        ASSERT_NE(openFromMenu(), nullptr);
        makeEverythingUnsaved();
        boxes.clear();
        answers = c.answers;
        button(QStringLiteral("opSyu(1)"))->click();
        EXPECT_EQ(titles(), c.asked);
        EXPECT_EQ(editor->CurrentKind, c.kindShown);
        EXPECT_TRUE(button(QStringLiteral("opSyu(%1)").arg(c.kindShown))->isChecked());
        EXPECT_EQ(fHpColor::backColor(field(QStringLiteral("opSyu(%1)").arg(c.kindShown))), 0xFFFFFF);
        // An accepted switch gives up the template edits.
        EXPECT_EQ(field(QStringLiteral("rtbAddTagCT"))->property("Tag").toString(), c.kindShown == 1 ? QString() : QStringLiteral("1"));
        // Deleted directly so that the next case opens a new editor without this one's edits or a
        // question on closing.
        delete editor.data();
    }
}

TEST_F(HpColorSwitch, RefusedAreaChangeSelectsTheAreaStillShown) {
    ASSERT_NE(openFromMenu(), nullptr);
    makeEverythingUnsaved();
    answers = {MsgBox::vbNo};
    button(QStringLiteral("OpMode(1)"))->click();
    EXPECT_EQ(titles(), QStringList{kAllQuestions[0]});
    // The click has already checked OpMode(1), so a refusal has to check the old button again and
    // not just keep the record.
    EXPECT_TRUE(button(QStringLiteral("OpMode(0)"))->isChecked());
    EXPECT_EQ(editor->CurrentMode, 0);
    // The next change asks again and goes through on Yes.
    boxes.clear();
    // The edits outlived the refusal, so all four questions come again.
    answers = {MsgBox::vbYes, MsgBox::vbYes, MsgBox::vbYes, MsgBox::vbYes};
    button(QStringLiteral("OpMode(1)"))->click();
    EXPECT_EQ(editor->CurrentMode, 1);
    EXPECT_TRUE(button(QStringLiteral("OpMode(1)"))->isChecked());
}

TEST_F(HpColorSwitch, ParkingHasItsOwnHeadingsAndKeyButton) {
    // Set before opening, as the headings take their text from here: index 1 gives ファミリー.
    ConfigSetting.Syubetu[0].SyumokuName = {QStringLiteral("単身"), QStringLiteral("ファミリー")};
    ASSERT_NE(openFromMenu(), nullptr);
    EXPECT_EQ(field<QLabel>(QStringLiteral("lblSyubetu2Font(1)"))->text(), QStringLiteral("ファミリー"));
    EXPECT_TRUE(field(QStringLiteral("pbKeySP(43)"))->isHidden());
    switchBy(QStringLiteral("opSyu(2)"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(field<QLabel>(QStringLiteral("lblSyubetu1Font(%1)").arg(i))->text(), QStringLiteral("駐車場"));
        // The size is given in units of 15 to a pixel: 5610 / 15 = 374 pixels, twice the 187 that
        // kind 0 has below.
        EXPECT_EQ(field(QStringLiteral("lblSyubetu1Bg(%1)").arg(i))->width(), 5610 / 15);
    }
    EXPECT_TRUE(field(QStringLiteral("lineBukken(8)"))->isHidden());
    EXPECT_TRUE(field(QStringLiteral("pbKiyaku"))->isHidden());
    EXPECT_FALSE(field(QStringLiteral("pbKeySP(43)"))->isHidden());
    EXPECT_FALSE(field(QStringLiteral("txtTouPageUrl(2)"))->isHidden());
    EXPECT_TRUE(field(QStringLiteral("txtTouPageUrl(0)"))->isHidden());
    // Going back has to undo each change made for kind 2, not only set the record.
    switchBy(QStringLiteral("opSyu(0)"));
    EXPECT_EQ(field(QStringLiteral("lblSyubetu1Bg(0)"))->width(), 2805 / 15);
    EXPECT_FALSE(field(QStringLiteral("lineBukken(8)"))->isHidden());
    EXPECT_FALSE(field(QStringLiteral("pbKiyaku"))->isHidden());
}

TEST_F(HpColorSwitch, BuildingAddressesAreEnabledOnlyInTheNormalAreaWithBuildingPages) {
    hpSetting(QStringLiteral("HomePage"), QStringLiteral("MakeTouPage"), QStringLiteral("1"));
    ASSERT_NE(openFromMenu(), nullptr);
    // Enabled here proves that the setting took effect, so the disabled state after the switch is
    // due to the area alone.
    EXPECT_TRUE(field(QStringLiteral("txtTouPageUrl(0)"))->isEnabled());
    switchBy(QStringLiteral("OpMode(1)"));
    EXPECT_FALSE(field(QStringLiteral("txtTouPageUrl(0)"))->isEnabled());
    EXPECT_FALSE(field(QStringLiteral("btnTouPageSetting"))->isEnabled());
}

TEST_F(HpColorSwitch, UnreadableColourShowsTheSwitchErrorAndTheNextSwitchWorks) {
    // Only kind 1 has the bad value, so the editor still opens on kind 0 and the failure comes
    // with the switch.
    hpSetting(QStringLiteral("Jigyo"), QStringLiteral("EkiTitle"), QStringLiteral("fff"));
    ASSERT_NE(openFromMenu(), nullptr);
    switchBy(QStringLiteral("opSyu(1)"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("モード切替エラー"));
    // Error 13 is the type mismatch of Visual Basic, raised because fff cannot be read as a colour
    // here.
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("ErrNumber：13\nErrDescription："))) << boxes[0].prompt.toStdString();
    // The kind shown before is back, with its previews.
    EXPECT_EQ(editor->CurrentKind, 0);
    EXPECT_TRUE(button(QStringLiteral("opSyu(0)"))->isChecked());
    EXPECT_FALSE(field(QStringLiteral("picEkibetu"))->isHidden());
    boxes.clear();
    // A third kind is tried next, to show that the failure left nothing behind that would block a
    // later switch.
    switchBy(QStringLiteral("opSyu(2)"));
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(editor->CurrentKind, 2);
    EXPECT_FALSE(field(QStringLiteral("picEkibetu"))->isHidden());
}

// A save after a failed switch stores the record the controls hold under its own kind
// and area, never under the kind or area that could not be shown.
TEST_F(HpColorSwitch, ASaveAfterAFailedSwitchLeavesTheRecordThatFailedAsStored) {
    const struct {
        const char* section;
        const char* button;
        int kind, area;
    } cases[] = {{"Jigyo", "opSyu(1)", 0, 0}, {"Kyojyu-kaiin", "OpMode(1)", 0, 0}};
    // The first case fails on the kind and the second on the area. Both expect kind 0, area 0, the
    // pair shown before the click.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        const QString section = QString::fromLatin1(c.section);
        hpSetting(section, QStringLiteral("EkiTitle"), QStringLiteral("fff"));
        ASSERT_NE(openFromMenu(), nullptr);
        boxes.clear();
        switchBy(QString::fromLatin1(c.button));
        ASSERT_EQ(titles(), QStringList{QStringLiteral("モード切替エラー")});
        EXPECT_EQ(editor->CurrentKind, c.kind);
        EXPECT_EQ(editor->CurrentMode, c.area);
        EXPECT_TRUE(button(QStringLiteral("opSyu(%1)").arg(c.kind))->isChecked());
        EXPECT_TRUE(button(QStringLiteral("OpMode(%1)").arg(c.area))->isChecked());
        answers = {MsgBox::vbOK, MsgBox::vbOK, MsgBox::vbOK, MsgBox::vbOK};
        button(QStringLiteral("pbOK"))->click();
        // The controls hold the colours of kind 0, area 0. If the save had gone to the section
        // that failed, fff would have been overwritten.
        EXPECT_EQ(readSetting(QStringLiteral("SysHp.ini"), section, QStringLiteral("EkiTitle")), QStringLiteral("fff"));
        delete editor.data();
    }
}

TEST_F(HpColorSwitch, MissingIconPictureFailsTheSwitch) {
    // Opening still succeeds without this picture; it is the switch that needs it and reports
    // error 53, file not found.
    QFile::remove(folder.path(QStringLiteral("Html\\option\\z_syodan.gif")));
    ASSERT_NE(openFromMenu(), nullptr);
    switchBy(QStringLiteral("opSyu(1)"));
    ASSERT_EQ(titles(), QStringList{QStringLiteral("モード切替エラー")});
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("ErrNumber：53"))) << boxes[0].prompt.toStdString();
}

TEST_F(HpColorSwitch, TagButtonsWrapTheSelectionOfEitherEditor) {
    ASSERT_NE(openFromMenu(), nullptr);
    // All cases start from abcd, and caret is the end of the selection afterwards. In the first,
    // <b> goes in at 2, so cd ends at 2 + 3 + 2 = 7. With nothing selected the caret lands between
    // the tags, 4 + 3 = 7. A <br /> goes before the selection, 2 + 6 + 2 = 10. The marquee opening
    // tag has 36 characters, so abcd ends at 40.
    const struct {
        const char* editor;
        const char* buttonArray;
        int tag;
        int from, length;
        const char* text;
        const char* selected;
        int caret;
    } cases[] = {
        {"rtbAddTag", "pbAction", 0, 2, 2, "ab<b>cd</b>", "cd", 7},
        {"rtbAddTag", "pbAction", 1, 4, 0, "abcd<i></i>", "", 7},
        {"rtbAddTagCT", "pbActionCT", 10, 2, 2, "ab<br />cd", "cd", 10},
        {"rtbAddTagCT", "pbActionCT", 9, 0, 4, "<marquee loop=\"0\" behavior=\"scroll\">abcd</marquee>", "abcd", 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto* edit = field<QTextEdit>(QString::fromLatin1(c.editor));
        edit->setPlainText(QStringLiteral("abcd"));
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(c.from);
        cursor.setPosition(c.from + c.length, QTextCursor::KeepAnchor);
        // textCursor() returns a copy, so the selection takes effect only when the cursor is set
        // back.
        edit->setTextCursor(cursor);
        button(QStringLiteral("%1(%2)").arg(QString::fromLatin1(c.buttonArray)).arg(c.tag))->click();
        EXPECT_EQ(edit->toPlainText(), QString::fromUtf8(c.text));
        EXPECT_EQ(edit->textCursor().selectedText(), QString::fromLatin1(c.selected));
        EXPECT_EQ(edit->textCursor().position(), c.caret);
    }
    EXPECT_EQ(field(QStringLiteral("pbAction(8)"))->toolTip(), QStringLiteral("文字色"));
}

TEST_F(HpColorSwitch, ColourTagTakesTheChosenColourAndACancelLeavesTheText) {
    ASSERT_NE(openFromMenu(), nullptr);
    auto* edit = field<QTextEdit>(QStringLiteral("rtbAddTag"));
    for (bool pick : {false, true}) {
        edit->setPlainText(QStringLiteral("red"));
        edit->selectAll();
        // Queued before the click, because the colour dialog runs its own event loop inside
        // click(). The timer fires in that loop and finds the dialog as the active modal widget.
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
        button(QStringLiteral("pbAction(8)"))->click();
        // Cancel comes first and must leave the text as it was; the second pass sets the text
        // again and gets the colour as #ff0000.
        EXPECT_EQ(edit->toPlainText(), pick ? QStringLiteral("<font color=\"#ff0000\">red</font>") : QStringLiteral("red"));
    }
}

TEST_F(HpColorSwitch, TemplateKeyButtonInsertsTheVehicleLimitKey) {
    ASSERT_NE(openFromMenu(), nullptr);
    // The button is hidden for kind 0, so the kind is switched before it is clicked.
    switchBy(QStringLiteral("opSyu(2)"));
    button(QStringLiteral("pbKeySP(43)"))->click();
    EXPECT_EQ(field<QTextEdit>(QStringLiteral("rtbAddTagCT"))->toPlainText(), QStringLiteral("[[ %車両制限% ]]"));
}

} // namespace
} // namespace HpWinTest
