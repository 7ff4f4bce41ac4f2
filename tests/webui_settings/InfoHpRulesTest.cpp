// The rules between the settings of the website basic settings window, used as a user
// uses them (controls by name), and the naming check of the page copies at OK.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <cstdlib>
#include <utility>
#include <QLayout>
#include <QPushButton>
#include <QLineEdit>
#include <QStyle>
#include <QDir>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/os/AppEnv.h"
#include "support/ProfileKeys.h"
#include "support/TypeText.h"
#include "support/WanderingFolder.h"
#include "ui/Twips.h"
#include "webui_settings/InfoHpFixture.h"

namespace HpWinTest {
namespace {

// Each test sets stored values first, opens the window, changes controls by name and checks the
// other controls at once or the ini files after OK. Settings have to be written before the
// opening, because the window fills its controls from them then.
class InfoHpRules : public InfoHp {
protected:
    // Handlers in these tests capture the test's own local variables by reference. They are gone
    // by now, so the handler is removed before the base closes the window and before another test
    // can open a chooser.
    void TearDown() override {
        FileChooser::setHandler({});
        InfoHp::TearDown();
    }
    // Control names carry their index as part of the text, as in ChkOption(0). A wrong name or
    // type is reported by field, which then returns null.
    QCheckBox* box(const char* name) { return field<QCheckBox>(QString::fromLatin1(name)); }
    QWidget* widget(const char* name) { return field<QWidget>(QString::fromLatin1(name)); }
    // setChecked emits toggled but not clicked, and emits nothing if the option is already chosen.
    // Tests that need a rule to run again therefore choose another option first.
    void choose(const char* name) { field<QRadioButton>(QString::fromLatin1(name))->setChecked(true); }
    // Opens with the page copies' tab shown.
    fInfoHp* openWithCopies() {
        // MakeChange is stored as 1 before the opening, since the window decides from the settings
        // whether the copies' tab is shown.
        writeSetting(QStringLiteral("SysHp.ini"), QStringLiteral("HomePage"), QStringLiteral("MakeChange"), QStringLiteral("1"));
        return openFromMenu();
    }
};

TEST_F(InfoHpRules, UntickedListUnticksAndDisablesItsFeaturedList) {
    openFromMenu();
    box("ChkNewHp")->setChecked(true);
    box("ChkNewHpToku")->setChecked(true);
    // Unticking the list clears the featured box as well as disabling it, so ticking the list
    // again enables that box but doesn't bring its tick back.
    box("ChkNewHp")->setChecked(false);
    EXPECT_FALSE(box("ChkNewHpToku")->isChecked());
    EXPECT_FALSE(box("ChkNewHpToku")->isEnabled());
    box("ChkNewHp")->setChecked(true);
    EXPECT_TRUE(box("ChkNewHpToku")->isEnabled());
    EXPECT_FALSE(box("ChkNewHpToku")->isChecked());
}

TEST_F(InfoHpRules, MemberPropertiesOnBuildingPagesNeedBothBoxes) {
    openFromMenu();
    box("chkTouPage")->setChecked(true);
    // One of the two boxes is off, so the dependent box is disabled although chkTouPage is ticked.
    // Ticking the second box enables it without ticking it.
    box("ChkOption(0)")->setChecked(false);
    EXPECT_FALSE(box("chkKaiinAdd")->isEnabled());
    box("ChkOption(0)")->setChecked(true);
    EXPECT_TRUE(box("chkKaiinAdd")->isEnabled());
    EXPECT_FALSE(box("chkKaiinAdd")->isChecked());
}

TEST_F(InfoHpRules, TheVideoSizeLineMovesUpIntoThePlaceOfTheHiddenVideoBox) {
    openFromMenu();
    // The caption sits 60 twips below its line in both designs: 0 and 60 with the video box
    // hidden, 250 and 310 with it shown. Design 1 comes first and design 0 after it, so the line
    // is seen moving up and also coming back down.
    const struct {
        const char* design;
        bool videoBoxShown;
        int lineTwips, captionTwips;   // below the video box's own top
    } cases[] = {{"OpDesign(1)", false, 0, 60}, {"OpDesign(0)", true, 250, 310}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.design);
        choose(c.design);
        // isHidden tells the box's own state. isVisible would also be false just because the
        // window or the tab page around it isn't on the screen.
        EXPECT_EQ(!widget("chkYoutube(0)")->isHidden(), c.videoBoxShown);
        EXPECT_EQ(widget("chkYoutube(1)")->y(), c.lineTwips / TwipsPerPixel);
        EXPECT_EQ(widget("cmbYoutubeHW")->y(), c.lineTwips / TwipsPerPixel);
        EXPECT_EQ(widget("labHp(73)")->y(), c.captionTwips / TwipsPerPixel);
        // One line: the related-video box, the size caption, the size list.
        EXPECT_LT(widget("chkYoutube(1)")->x() + widget("chkYoutube(1)")->width(), widget("labHp(73)")->x());
        EXPECT_LT(widget("labHp(73)")->x(), widget("cmbYoutubeHW")->x());
    }
}

TEST_F(InfoHpRules, EachNamingOptionStandsOnTheLineOfItsBox) {
    openFromMenu();
    // Lines are compared by the middle of each control, because an option button and a text box on
    // the same line may differ in height and so in their top edge.
    const auto line = [&](const char* name) { return widget(name)->geometry().center().y(); };
    // A layout may not have placed its controls while their page has not been shown. Activating it
    // first gives the geometry the checks read; without this they could compare positions not yet
    // set.
    widget("txtAddText")->parentWidget()->layout()->activate();
    for (const auto& [option, box] : {std::pair{"OpSelect(0)", "txtAddText"}, std::pair{"OpSelect(1)", "txtSaveFolder"},
                                      std::pair{"OpSelect(2)", "txtRequestName"}}) {
        EXPECT_LT(std::abs(line(option) - line(box)), 6) << option;
        EXPECT_LT(widget(option)->x(), widget(box)->x()) << option;
    }
    // The captions are looked up by their text among the labels that share the box's parent. The
    // first label with that text decides: it must lie within 6 pixels of the box's line and start
    // to the right of the box. No such label gives false.
    const auto captionRightOf = [&](const char* box, const QString& text) {
        for (auto* l : widget(box)->parentWidget()->findChildren<QLabel*>())
            if (l->text() == text)
                return std::abs(l->geometry().center().y() - line(box)) < 6 && l->x() > widget(box)->x();
        return false;
    };
    EXPECT_TRUE(captionRightOf("txtAddText", QStringLiteral("を付けて保存")));
    EXPECT_TRUE(captionRightOf("txtRequestName", QStringLiteral("※　拡張子不要")));
    // The general tab's company and line-name options stand in their own frame.
    auto* other = qobject_cast<QGroupBox*>(widget("ChkCompInfo")->parentWidget());
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->title(), u"その他設定");
}

TEST_F(InfoHpRules, FreeEditDesignGreysThePageTextsKeepingTheirValues) {
    writeSetting(QStringLiteral("SysHp.ini"), QStringLiteral("HomePage"), QStringLiteral("Title"), QStringLiteral("題名"));
    openFromMenu();
    choose("OpToiawase(1)");
    choose("OpDesign(1)");
    for (const char* name : {"TxHpTitle", "TxKeyWords", "txtGoogleAnalytics", "ChkCompInfo", "chkEncode", "chkMeyasuLink"})
        EXPECT_FALSE(widget(name)->isEnabled()) << name;
    // txtMeyasuLink goes the other way from its neighbours: it is enabled in the free edit design
    // and disabled again with the existing settings.
    EXPECT_TRUE(widget("txtMeyasuLink")->isEnabled());
    EXPECT_EQ(field<QPlainTextEdit>(QStringLiteral("TxHpTitle"))->toPlainText(), u"題名");
    // Back to the existing settings: the inquiry encoding only for 有り and 両方.
    choose("OpDesign(0)");
    EXPECT_TRUE(widget("TxHpTitle")->isEnabled());
    // The design alone would allow the encoding again, but the inquiry choice is still option 1,
    // which keeps it off. Both conditions have to hold.
    EXPECT_FALSE(widget("chkEncode")->isEnabled());
    EXPECT_FALSE(widget("txtMeyasuLink")->isEnabled());
    for (const char* option : {"OpToiawase(0)", "OpToiawase(3)"}) {
        // Option 1 disables the encoding before each round, so the enabled state checked below
        // comes from the option under test and not from the round before.
        choose("OpToiawase(1)");
        choose(option);
        EXPECT_TRUE(widget("chkEncode")->isEnabled()) << option;
    }
    choose("OpToiawase(2)");
    EXPECT_FALSE(widget("chkEncode")->isEnabled());
}

TEST_F(InfoHpRules, InquiryFormButtonFollowsTheLinkChoiceAndTheDesign) {
    // In these cases the check box is off only for design 0 with link 1 or 2, and the button is on
    // only when the box is both enabled and ticked. Design 0 with link 3 shows the difference: the
    // box is enabled but unticked, so the button stays off.
    const struct {
        const char* design;
        const char* link;
        bool form;
        bool boxEnabled, buttonEnabled;
    } cases[] = {
        {"OpDesign(0)", "OpToiawase(0)", true, true, true},   {"OpDesign(0)", "OpToiawase(1)", true, false, false},
        {"OpDesign(0)", "OpToiawase(2)", true, false, false}, {"OpDesign(0)", "OpToiawase(3)", false, true, false},
        {"OpDesign(1)", "OpToiawase(1)", true, true, true},   {"OpDesign(1)", "OpToiawase(2)", false, true, false},
    };
    openFromMenu();
    for (const auto& c : cases) {
        // Every round starts from design 0 and sets the design under test last, so the result
        // doesn't hang on the design the previous row left behind.
        choose("OpDesign(0)");
        choose(c.link);
        choose(c.design);
        // setChecked also works on a disabled box, which is how a row can have a ticked box that
        // the user couldn't tick. The tick must survive, yet the button must not follow it.
        box("chkToiawaseForm")->setChecked(c.form);
        EXPECT_EQ(widget("chkToiawaseForm")->isEnabled(), c.boxEnabled) << c.design << " " << c.link;
        EXPECT_EQ(widget("pbMailFormSetting")->isEnabled(), c.buttonEnabled) << c.design << " " << c.link;
        EXPECT_EQ(box("chkToiawaseForm")->isChecked(), c.form);
    }
}

// A paste into the title, the keywords or the tracking code loses its line breaks and keeps
// its tabs; the map notes keep a pasted line break.
TEST_F(InfoHpRules, PastedLineBreaksJoinTheTitleAndPastedTabsStay) {
    openFromMenu();
    settings->show();
    const struct {
        const char* box;
        const char16_t* pasted;
        const char16_t* kept;
    } cases[] = {
        {"TxHpTitle", u"上の行\r\n下の行", u"上の行下の行"},
        {"TxHpTitle", u"賃貸\t不動産", u"賃貸\t不動産"},
        {"TxKeyWords", u"賃貸\t不動産\n駅前", u"賃貸\t不動産駅前"},
        {"txtGoogleAnalytics", u"UA-1\r\n\tx", u"UA-1\tx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        auto* box = field<QPlainTextEdit>(QString::fromLatin1(c.box));
        // Several rows use the same box, so it is emptied first; otherwise the paste would add to
        // the text of the row before.
        box->setPlainText(QString());
        box->setFocus();
        QApplication::clipboard()->setText(QString::fromUtf16(c.pasted));
        // The paste goes in by Ctrl+V, the way a user does it, since setPlainText would bypass the
        // box's handling of pasted text. In UA-1, CR, LF, tab, x the two break characters vanish
        // with no space in their place, and the tab stays.
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->toPlainText(), QString::fromUtf16(c.kept));
    }
    field<QPlainTextEdit>(QStringLiteral("txtMapAttension"))->setPlainText(QStringLiteral("a\nb"));
    EXPECT_EQ(field<QPlainTextEdit>(QStringLiteral("txtMapAttension"))->toPlainText(), u"a\nb");
}

// Tab in the page title and the keywords walks the window's order and types no tab; the
// tracking code and the map notes type none either.
TEST_F(InfoHpRules, TabInTheTitleAndKeywordBoxesMovesOnAndTypesNoTab) {
    openFromMenu();
    settings->show();
    // Keyboard focus is given only inside the active window, and QApplication::focusWidget is what
    // the checks below read, so the window is made active explicitly.
    settings->activateWindow();
    QApplication::setActiveWindow(settings);
    auto* title = field<QPlainTextEdit>(QStringLiteral("TxHpTitle"));
    auto* tabs = field<QTabWidget>(QStringLiteral("ssSys"));
    // The page that holds the title must be the current tab, because a control on a hidden page
    // can't take the focus.
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i)->isAncestorOf(title))
            tabs->setCurrentIndex(i);
    QApplication::processEvents();
    const struct {
        const char* box;
        Qt::KeyboardModifiers modifiers;
        const char* next;  // nullptr: only that no tab is typed
    } cases[] = {{"TxHpTitle", Qt::NoModifier, "TxKeyWords"},
                 {"TxKeyWords", Qt::NoModifier, "chkMeyasuLink"},
                 {"TxKeyWords", Qt::ShiftModifier, "TxHpTitle"},
                 {"txtGoogleAnalytics", Qt::NoModifier, nullptr},
                 {"txtMapAttension", Qt::NoModifier, nullptr}};
    for (const auto& c : cases) {
        auto* box = field<QPlainTextEdit>(QString::fromLatin1(c.box));
        box->setPlainText(QString());
        box->setFocus();
        typeText(box, QStringLiteral("題名"));
        // The key goes straight to the box. With Shift the focus must go back from the keywords to
        // the title, and in every row the text must still be exactly what was typed, with no tab
        // added.
        QTest::keyClick(box, Qt::Key_Tab, c.modifiers);
        EXPECT_EQ(box->toPlainText(), QStringLiteral("題名")) << c.box;
        if (c.next)
            EXPECT_EQ(QApplication::focusWidget(), settings->findChild<QWidget*>(QString::fromLatin1(c.next))) << c.box;
    }
    ok();
    EXPECT_EQ(hp(QStringLiteral("Title")), QStringLiteral("題名"));
}

TEST_F(InfoHpRules, ZeroDayCountsBecomeOne) {
    // Text that isn't a number counts as zero, so x becomes 1 just like 0. An empty box stays
    // empty, which lets the user clear it before typing a new number, and 12 is left alone.
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"0", "1"}, {"x", "1"}, {"", ""}, {"12", "12"}};
    openFromMenu();
    for (const auto& c : cases) {
        auto* days = field<QComboBox>(QStringLiteral("CobLimit"));
        // The text is read back directly after it is set: the correction happens while editing and
        // doesn't wait for OK. The combo box and the plain text box below follow the same rule.
        days->setEditText(QString::fromLatin1(c.typed));
        EXPECT_EQ(days->currentText(), QString::fromLatin1(c.shown)) << c.typed;
        setText(QStringLiteral("txtPayChangePicture"), QString::fromLatin1(c.typed));
        EXPECT_EQ(textOf(QStringLiteral("txtPayChangePicture")), QString::fromLatin1(c.shown)) << c.typed;
    }
}

TEST_F(InfoHpRules, FtpFieldsFollowTheChosenClient) {
    const unsigned int on = VbControl::bgr(255, 255, 192), off = VbControl::bgr(224, 224, 224);
    openFromMenu();
    // Another client chosen: the FFFTP fields are grey and off, the commands open.
    choose("optUseFtpClient(1)");
    EXPECT_FALSE(widget("txtFFFTP")->isEnabled());
    EXPECT_EQ(VbControl::backColor(widget("txtFFFTP")), off);
    EXPECT_EQ(VbControl::backColor(widget("txtOuterFtpCmd(3)")), on);
    EXPECT_FALSE(widget("lblBuiltInUpload")->isVisibleTo(settings));
    choose("optUseFtpClient(0)");
    // Going back to the first client turns the command boxes and their picker off and grey, so the
    // two groups of fields swap in both directions.
    EXPECT_FALSE(widget("txtOuterFtpCmd(0)")->isEnabled());
    EXPECT_FALSE(widget("pbSansyo(4)")->isEnabled());
    EXPECT_EQ(VbControl::backColor(widget("txtOuterFtpCmd(0)")), off);
}

// No upload reads the FFFTP path or its master password (the built-in uploader sends):
// with FFFTP chosen they stay off with a note, and OK keeps their stored values.
TEST_F(InfoHpRules, FfftpFieldsStayOffWithANoteAndKeepTheirStoredValues) {
    writeSetting(QStringLiteral("SysCfg.ini"), QStringLiteral("Upload"), QStringLiteral("UseFtpClient"), QStringLiteral("0"));
    // The path is stored before the window opens, as the box can't be edited while it is off. The
    // value read after OK can therefore come only from this one, carried through the disabled box.
    writeSetting(QStringLiteral("SysCfg.ini"), QStringLiteral("Upload"), QStringLiteral("FilePath"), QStringLiteral("C:\\FFFTP\\FFFTP.exe"));
    openFromMenu();
    EXPECT_TRUE(field<QRadioButton>(QStringLiteral("optUseFtpClient(0)"))->isChecked());
    for (const char* name : {"txtFFFTP", "txtCommandLine", "pbSansyo(0)", "labFtp(0)", "labFtp(1)"})
        EXPECT_FALSE(widget(name)->isEnabled()) << name;
    EXPECT_EQ(VbControl::backColor(widget("txtFFFTP")), VbControl::bgr(224, 224, 224));
    auto* note = field<QLabel>(QStringLiteral("lblBuiltInUpload"));
    EXPECT_TRUE(note->isVisibleTo(settings));
    EXPECT_TRUE(note->text().contains(QStringLiteral("本システムのアップロード機能"))) << note->text().toStdString();
    EXPECT_EQ(textOf(QStringLiteral("txtFFFTP")), QStringLiteral("C:\\FFFTP\\FFFTP.exe"));
    ok();
    EXPECT_EQ(cfg(QStringLiteral("Upload"), QStringLiteral("FilePath")), QStringLiteral("C:\\FFFTP\\FFFTP.exe"));
}

TEST_F(InfoHpRules, FtpCommandsStandBelowTheirCaptionsAndTheLinkOptionsInTwoRows) {
    openFromMenu();
    widget("txtOuterFtpCmd(0)")->parentWidget()->layout()->activate();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        auto* command = field<QLineEdit>(QStringLiteral("txtOuterFtpCmd(%1)").arg(i));
        // The captions' numbers don't follow the commands' numbers, so the list pairs them:
        // command 2 has caption labHp(5). The pickers are shifted by one, because pbSansyo(0)
        // belongs to the FFFTP path; command 2 is thus filled by pbSansyo(3).
        QWidget* caption = field<QWidget>(QStringLiteral("labHp(%1)").arg(QList<int>{25, 39, 5, 59}[i]));
        QWidget* pick = field<QWidget>(QStringLiteral("pbSansyo(%1)").arg(i + 1));
        EXPECT_EQ(qobject_cast<VbTextBox*>(command)->maxTypedLength(), 255);
        // The caption has to end above the middle of the command box, which leaves room for a
        // small overlap between the two.
        EXPECT_LT(caption->y() + caption->height(), command->y() + command->height() / 2);
        EXPECT_LT(std::abs(pick->geometry().center().y() - caption->geometry().center().y()), 8);
        EXPECT_GT(pick->x(), caption->x());
    }
    // Top to bottom: website, sort display, inquiry form, Flash.
    EXPECT_LT(widget("txtOuterFtpCmd(1)")->y(), widget("txtOuterFtpCmd(3)")->y());
    EXPECT_LT(widget("txtOuterFtpCmd(3)")->y(), widget("txtOuterFtpCmd(2)")->y());
    auto* master = field<QLineEdit>(QStringLiteral("txtCommandLine"));
    EXPECT_EQ(master->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, master), int(u'*'));
    // These options have another parent than the commands, so its layout has to be activated
    // separately before their positions are read.
    widget("OpToiawase(0)")->parentWidget()->layout()->activate();
    const auto middle = [this](const char* name) { return widget(name)->geometry().center().y(); };
    const int first = middle("OpToiawase(0)");
    EXPECT_LT(std::abs(middle("OpToiawase(1)") - first), 4);
    EXPECT_LT(std::abs(middle("OpToiawase(3)") - first), 4);
    // Options 0, 1 and 3 share the first row within 4 pixels; option 2 must start lower than half
    // the height of option 0, which puts it in the second row.
    EXPECT_GT(widget("OpToiawase(2)")->y(), widget("OpToiawase(0)")->y() + widget("OpToiawase(0)")->height() / 2);
    EXPECT_LT(widget("OpToiawase(1)")->x(), widget("OpToiawase(3)")->x());
}

// The boxes' limits bind what the user types: a longer stored command loads whole and
// OK writes it back unchanged.
TEST_F(InfoHpRules, ALongStoredCommandIsKeptWholeAndTypingStopsAtTheLimit) {
    // The 11 characters of the program and its space plus 289 letters make 300, which is 45 more
    // than the typing limit of 255.
    const QString stored = QStringLiteral("upload.exe ") + QString(289, u'a');
    ASSERT_EQ(stored.size(), 300);
    writeSetting(QStringLiteral("SysCfg.ini"), QStringLiteral("Upload"), QStringLiteral("OuterFtpCmdHp"), stored);
    openFromMenu();
    EXPECT_TRUE(textOf(QStringLiteral("txtOuterFtpCmd(0)")).contains(stored));
    // The command boxes are off while the first client is chosen, and a disabled box takes no
    // keys, so the other client is chosen before typing.
    choose("optUseFtpClient(1)");
    auto* typed = field<QLineEdit>(QStringLiteral("txtOuterFtpCmd(1)"));
    typed->clear();
    // Of 260 typed letters the last five must be dropped. They go into a second command box, so
    // the long stored command in the first stays untouched until OK.
    QTest::keyClicks(typed, QString(260, u'b'));
    EXPECT_EQ(typed->text().size(), 255);
    ok();
    EXPECT_TRUE(cfg(QStringLiteral("Upload"), QStringLiteral("OuterFtpCmdHp")).contains(stored));
}

TEST_F(InfoHpRules, FtpProgramPickerSetsTheFolderBackAndRemembersTheChosenOne) {
    const QString elsewhere = folder.path(QStringLiteral("Temp"));
    QDir().mkpath(folder.path(QStringLiteral("tools")));
    QStringList starts;
    FileChooser::setHandler([&](const FileChooser::OpenRequest& r) {
        starts << r.folder;
        // The handler moves the process to another folder, as a file dialog can. The window must
        // undo this, since relative paths depend on the current folder.
        QDir::setCurrent(elsewhere);
        return folder.path(QStringLiteral("tools/upload"));
    });
    openFromMenu();
    choose("optUseFtpClient(1)");
    field<QPushButton>(QStringLiteral("pbSansyo(4)"))->click();
    EXPECT_EQ(textOf(QStringLiteral("txtOuterFtpCmd(3)")), folder.path(QStringLiteral("tools/upload")));
    // Canonical paths are compared so that a link in the path of the test folder doesn't make the
    // same folder look different.
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(folder.folder()).canonicalPath());
    field<QPushButton>(QStringLiteral("pbSansyo(1)"))->click();
    ASSERT_EQ(starts.size(), 2);
    // The second picker belongs to another command, yet it starts in the folder of the program
    // chosen with the first, so the remembered folder is shared between them.
    EXPECT_EQ(starts[1], folder.path(QStringLiteral("tools")));
}

// The FFFTP picker offers the program's file only, named as a default.
TEST_F(InfoHpRules, FfftpPickerOffersTheProgramFile) {
    FileChooser::OpenRequest seen;
    FileChooser::setHandler([&](const FileChooser::OpenRequest& r) {
        seen = r;
        return QString();
    });
    openFromMenu();
    auto* pick = field<QPushButton>(QStringLiteral("pbSansyo(0)"));
    // This picker is disabled while FFFTP is the chosen client, and click() does nothing on a
    // disabled button, so the test enables it by hand to see the request.
    pick->setEnabled(true);
    pick->click();
    EXPECT_EQ(seen.filter, u"実行ファイル (FFFTP.exe)");
    EXPECT_EQ(seen.defaultSuffix, u"FFFTP.exe");
    EXPECT_TRUE(textOf(QStringLiteral("txtFFFTP")).isEmpty());
}

TEST_F(InfoHpRules, RentHistoryWarningOnlyWhenTheUserTicksIt) {
    // The box is ticked by the opening itself here, and no message may come from that. The later
    // count of exactly one message also proves that unticking raised none.
    writeSetting(QStringLiteral("SysHp.ini"), QStringLiteral("HomePage"), QStringLiteral("PayAppear"), QStringLiteral("1"));
    openFromMenu();
    EXPECT_EQ(field<QLabel>(QStringLiteral("lblPay"))->text(), u"2010/01/01 55,000 → 50,000 『値下げ！』");
    EXPECT_TRUE(boxes.isEmpty());
    box("chkAppearPay")->setChecked(false);
    EXPECT_EQ(field<QLabel>(QStringLiteral("lblPay"))->text(), u"2010/01/01 『値下げ！』");
    box("chkAppearPay")->setChecked(true);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, u"賃料履歴確認");
}

TEST_F(InfoHpRules, PageCopyNamesAreCheckedBeforeTheQuestion) {
    // A null prompt means that only the title is checked. A dot or two dots are refused as a
    // folder name, while two dots pass as a requested file name; a tab is refused although the
    // message doesn't list it.
    const struct {
        const char* option;
        const char* box;
        const char* typed;
        const char* title;  // "" accepted
        const char* prompt;
    } cases[] = {
        {"OpSelect(0)", "txtAddText", "", "エラー情報", "付加する名前を入力してください。"},
        {"OpSelect(1)", "txtSaveFolder", "a:b", "フォルダ名使用不可", "フォルダ名に使用できない記号が含まれています。\r\n/\\*<>$,:?|'[]!#()\""},
        {"OpSelect(2)", "txtRequestName", "a:b", "ファイル名使用不可", "ファイル名に使用できない記号が含まれています。\r\n/\\*<>$,:?|'[]!#()\""},
        {"OpSelect(1)", "txtSaveFolder", ".", "フォルダ名使用不可", nullptr},
        {"OpSelect(1)", "txtSaveFolder", "..", "フォルダ名使用不可", nullptr},
        {"OpSelect(0)", "txtAddText", "a\tb", "ファイル名使用不可", nullptr},
        {"OpSelect(0)", "txtAddText", "c- 新", "", nullptr},
        {"OpSelect(2)", "txtRequestName", "..", "", nullptr},
    };
    for (const auto& c : cases) {
        openWithCopies();
        choose(c.option);
        // The star is a forbidden symbol placed in the box of an option that isn't chosen. Rows
        // that test that very box skip this step, as it would overwrite their typed name.
        setText(QString::fromLatin1(c.box), QString::fromUtf8(c.typed));
        // A forbidden name in a box not chosen does not count.
        if (qstrcmp(c.box, "txtRequestName") != 0)
            setText(QStringLiteral("txtRequestName"), QStringLiteral("*"));
        boxes.clear();
        ok();
        const QString title = QString::fromUtf8(c.title);
        ASSERT_FALSE(boxes.isEmpty()) << c.typed;
        if (title.isEmpty()) {
            EXPECT_EQ(boxes[0].title, u"ホームページ設定") << c.typed;  // the question: saved
            EXPECT_TRUE(settings.isNull());
            // An accepted name has closed and deleted the window, so the steps below, which need
            // it still open, apply to refused names only.
            continue;
        }
        // Exactly one message means the refusal came before the question: the answer prepared by
        // ok() was not used for saving, and the window stays open.
        EXPECT_EQ(boxes.size(), 1) << c.typed;
        EXPECT_EQ(boxes[0].title, title) << c.typed;
        if (c.prompt) {
            EXPECT_EQ(boxes[0].prompt, QString::fromUtf8(c.prompt));
        }
        ASSERT_FALSE(settings.isNull());
        settings->close();
        // The closed window is deleted now and not at some later event, so the next round doesn't
        // find the old one still alive.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(InfoHpRules, PageCopiesGoBackAndEmptyRowsRemoveTheirKeys) {
    writeSetting(QStringLiteral("SysHp.ini"), QStringLiteral("HomePage"), QStringLiteral("ChangePage0"), QStringLiteral("/nowhere/a.html"));
    writeSetting(QStringLiteral("SysHp.ini"), QStringLiteral("HomePage"), QStringLiteral("ChangePage3"), QStringLiteral("/nowhere/b.html"));
    openWithCopies();
    // A missing file is marked.
    EXPECT_EQ(field<QLineEdit>(QStringLiteral("txtChangePath(0)"))->toolTip(), u"指定ファイルが見つかりません。");
    // No name was stored, so the folder box shows its default.
    EXPECT_EQ(textOf(QStringLiteral("txtSaveFolder")), u"change");
    for (int i = 0; i < 5; ++i)
        setText(QStringLiteral("txtChangePath(%1)").arg(i), QString());
    choose("OpSelect(1)");
    setText(QStringLiteral("txtSaveFolder"), QStringLiteral("sub"));
    ok();
    // readProfileKey returns the given default when the key is missing. A key left behind with an
    // empty value would give an empty text and fail, so this tells removal from emptying.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(readProfileKey(QStringLiteral("system/SysHp.ini"), QStringLiteral("HomePage"), QStringLiteral("ChangePage%1").arg(i),
                                 QStringLiteral("<none>")),
                  u"<none>")
            << i;
    // The stored mode is the option's number plus one: OpSelect(1) is saved as 2.
    EXPECT_EQ(hp(QStringLiteral("MakeMode")), u"2");
    EXPECT_EQ(hp(QStringLiteral("AddText")), u"sub");
}

// Without the page copies the hidden tab's naming and paths go back as the tab shows them:
// a mode out of range as the first option, an empty name as its default, a stored path and
// a name with a symbol unchanged, and no refusal about a box the user cannot reach.
TEST_F(InfoHpRules, WithoutPageCopiesTheHiddenNamingGoesBackAsItsBoxesShowIt) {
    // Mode 7 has no option, so the first one is taken and saved as 1 with its default c-. Mode 2
    // without a name gets change. In the third row the question mark would be refused with the
    // copies' tab in use, but here it goes back as stored.
    const struct {
        const char16_t* mode;
        const char16_t* text;
        const char16_t* savedMode;
        const char16_t* savedText;
    } cases[] = {
        {u"7", nullptr, u"1", u"c-"},
        {u"2", nullptr, u"2", u"change"},
        {u"3", u"a?b", u"3", u"a?b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.mode).toStdString());
        writeSetting(QStringLiteral("SysHp.ini"), QStringLiteral("HomePage"), QStringLiteral("MakeMode"), QString::fromUtf16(c.mode));
        writeSetting(QStringLiteral("SysHp.ini"), QStringLiteral("HomePage"), QStringLiteral("AddText"),
                     c.text ? QString::fromUtf16(c.text) : QString());
        writeSetting(QStringLiteral("SysHp.ini"), QStringLiteral("HomePage"), QStringLiteral("ChangePage1"), QStringLiteral("/nowhere/a.html"));
        openFromMenu();
        ASSERT_FALSE(settings.isNull());
        ok();
        EXPECT_TRUE(settings.isNull()) << prompts().join(u'|').toStdString();
        EXPECT_EQ(hp(QStringLiteral("MakeMode")), QString::fromUtf16(c.savedMode));
        EXPECT_EQ(hp(QStringLiteral("AddText")), QString::fromUtf16(c.savedText));
        EXPECT_EQ(hp(QStringLiteral("ChangePage1")), u"/nowhere/a.html");
    }
}

TEST_F(InfoHpRules, ChosenPageCopyLosesItsMissingMark) {
    writeSetting(QStringLiteral("SysHp.ini"), QStringLiteral("HomePage"), QStringLiteral("ChangePage1"), QStringLiteral("/nowhere/a.html"));
    touch(QStringLiteral("pages/top.html"));
    const QString chosen = folder.path(QStringLiteral("pages/top.html"));
    // The dash can't be mistaken for a folder from the request, so an unchanged value would show
    // that the chooser was not opened.
    QString startFolder = QStringLiteral("-");
    FileChooser::setHandler([&](const FileChooser::OpenRequest& r) {
        startFolder = r.folder;
        return chosen;
    });
    openWithCopies();
    field<QPushButton>(QStringLiteral("pbFilChange(1)"))->click();
    // The chooser starts in the folder part of the stored path, even though the file itself is
    // missing.
    EXPECT_EQ(startFolder, u"/nowhere");
    EXPECT_EQ(textOf(QStringLiteral("txtChangePath(1)")), chosen);
    EXPECT_TRUE(field<QLineEdit>(QStringLiteral("txtChangePath(1)"))->toolTip().isEmpty());
    // The next picker starts in the folder of that file.
    field<QPushButton>(QStringLiteral("pbFilChange(2)"))->click();
    EXPECT_EQ(startFolder, QFileInfo(chosen).path());
}

// The file choosers of the window (page copy, sort program, the FTP programs) leave the
// data folder current, wherever their dialog went.
TEST_F(InfoHpRules, TheFileChoosersMakeTheDataFolderCurrentAgain) {
    touch(QStringLiteral("pages/top.html"));
    const QString chosen = folder.path(QStringLiteral("pages/top.html"));
    WanderingFolder here;
    FileChooser::setHandler([&](const FileChooser::OpenRequest&) {
        here.wander();  // as the dialog may leave it
        return chosen;
    });
    openWithCopies();
    // The FTP command pickers are enabled only with the other client chosen; the loop below needs
    // two of them.
    choose("optUseFtpClient(1)");
    for (const char* button : {"pbFilChange(1)", "pbReferrence", "pbSansyo(1)", "pbSansyo(4)"}) {
        auto* b = field<QPushButton>(QString::fromLatin1(button));
        // click() on a disabled button would open no chooser, and the folder check would then pass
        // without having tested anything.
        ASSERT_TRUE(b->isEnabled()) << button;
        b->click();
        EXPECT_TRUE(WanderingFolder::atAppFolder()) << button;
    }
}

} // namespace
} // namespace HpWinTest
