// The building page settings window as a user works it: opening from the customisation
// window, the template tree and the change question, the key palette, the links, the
// sort grids, the fonts and border, the Enter order, saving and previewing.
#include <QApplication>
#include <QColorDialog>
#include <QFileInfo>
#include <QFrame>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QHeaderView>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "support/SpinArrow.h"
#include <QLineEdit>
#include "platform/ini/IniFile.h"
#include "ui/FormIcon.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/config/WindowPlacement.h"
#include "core/dialogs/dFontSet.h"
#include "core/os/ProcessFiles.h"
#include "core/shellkt/mShellKt_forms.h"
#include "platform/os/AppEnv.h"
#include "platform/os/Launcher.h"
#include "platform/vb/Clock.h"
#include "ui/Twips.h"
#include "ui/WindowRegistry.h"
#include "web/building/HtmlBuilding.h"
#include "web/preview/HtmlPreviewList.h"
#include "platform/vb/AppError.h"
#include "core/config/SysFile_homepage.h"
#include "webui/building/fTouPageSettingRequest.h"
#include "webui_building/TouPageFixture.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "support/ControlKey.h"

namespace HpWinTest {
namespace {

// Stands in for the system launcher: nothing is started, success is reported, and the documents it
// was given are kept for the test to check.
class LauncherSpy : public Launcher {
public:
    qint64 startProgram(const QString&, const QStringList&, const QString&) override { return 1; }
    bool openUrl(const QUrl&) override { return true; }
    bool openDocument(const QString& path) override {
        documents << path;
        return true;
    }
    QStringList documents;
};

// Must be called before the click that opens the dialog. That click does not return while the
// modal dialog runs, so the zero timer fires inside the dialog's own event loop and act() can work
// on it there. Each call serves one dialog. When the active dialog is missing or of another type,
// the failure is recorded and act() does not run.
template <class T>
void whenModal(std::function<void(T&)> act) {
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
    });
}

// ---- opening and closing ----

// The kind and page buttons are ribbons: push-style toggles, one of each group down at a
// time; a click on another releases the pressed one. The shown kind is white, the shown
// page pink, every other button grey.
TEST_F(TouPage, TheKindAndPageButtonsAreRibbonsThePressedOneInItsColour) {
    ASSERT_NE(openSettings(), nullptr);
    settings->show();
    // Visibility and the grabbed colours are checked below, so the window has to be on the screen
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(settings));
    const struct {
        const char* name;
        int count;
        QColor pressed;
    } groups[] = {{"opSyu", 3, QColor(0xFF, 0xFF, 0xFF)}, {"opPage", 2, QColor(0xFF, 0xC0, 0xC0)}};
    const QColor grey(0xE0, 0xE0, 0xE0);
    // The colour of a button's face, away from its caption.
    const auto face = [](QToolButton* b) { return b->grab().toImage().pixelColor(3, 3); };
    for (const auto& g : groups) {
        SCOPED_TRACE(g.name);
        // The names follow control arrays: the group's name with the index in brackets, as in
        // opSyu(2).
        const auto button = [&](int i) {
            return settings->findChild<QToolButton*>(QString::fromLatin1(g.name) + QStringLiteral("(%1)").arg(i));
        };
        for (int i = 0; i < g.count; ++i) {
            ASSERT_NE(button(i), nullptr) << i;
            EXPECT_TRUE(button(i)->isCheckable()) << i;
            EXPECT_TRUE(button(i)->isVisible()) << i;
        }
        // Clicks the last button, then the first, then the first again. The repeated click checks
        // that a pressed button stays down, where a plain checkable button would be released by
        // it.
        for (int pressed : {g.count - 1, 0, 0}) {
            QTest::mouseClick(button(pressed), Qt::LeftButton);
            // Gives the buttons the chance to repaint before their colours are read.
            QApplication::processEvents();
            for (int i = 0; i < g.count; ++i) {
                SCOPED_TRACE(QStringLiteral("pressed %1, button %2").arg(pressed).arg(i).toStdString());
                EXPECT_EQ(button(i)->isChecked(), i == pressed);
                EXPECT_EQ(face(button(i)), i == pressed ? g.pressed : grey);
            }
        }
    }
}

TEST_F(TouPage, OpensOnTheResidentialListHeaderAndShowsTheOpenerAgainWhenClosed) {
    ASSERT_NE(openSettings(), nullptr);
    EXPECT_EQ(settings->windowTitle(), QStringLiteral("棟ページ設定"));
    // The window that opened this one is hidden while the settings are open and comes back on
    // closing, which the end of the test checks.
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(tc<QAbstractButton>(QStringLiteral("opSyu(0)"))->isChecked());
    EXPECT_TRUE(tc<QAbstractButton>(QStringLiteral("opPage(0)"))->isChecked());
    // The page buttons show which page is chosen from the start.
    EXPECT_EQ(tc<QWidget>(QStringLiteral("opPage(0)"))->grab().toImage().pixelColor(3, 3), QColor(0xFF, 0xC0, 0xC0));
    EXPECT_EQ(tc<QWidget>(QStringLiteral("opPage(1)"))->grab().toImage().pixelColor(3, 3), QColor(0xE0, 0xE0, 0xE0));
    // Each list-name box has its label; the tag buttons have a frame of their own.
    for (int i = 0; i < 3; ++i) {
        // The three boxes and their labels share one parent, so the count of equal labels is 3 for
        // each index.
        const QWidget* box = tc<QWidget>(QStringLiteral("txtTouPageTitle(%1)").arg(i));
        ASSERT_NE(box, nullptr);
        const auto labels = box->parentWidget()->findChildren<QLabel*>();
        EXPECT_EQ(std::count_if(labels.begin(), labels.end(), [](const QLabel* l) { return l->text() == u"一覧表名"; }), 3);
        // Only the shown kind's label stands beside its box.
        EXPECT_EQ(tc<QWidget>(QStringLiteral("lblTouPageTitle(%1)").arg(i))->isHidden(), i != 0);
    }
    EXPECT_EQ(tc<QWidget>(QStringLiteral("pbActionCT(0)"))->parentWidget()->objectName(), QStringLiteral("frActionCT"));
    EXPECT_EQ(tree()->currentItem()->text(0), QStringLiteral("棟一覧ページ"));
    EXPECT_EQ(nodeTexts(), (QStringList{QStringLiteral("棟一覧ページ"), QStringLiteral("ヘッダー"), QStringLiteral("フッター"),
                                        QStringLiteral("項目")}));
    // The root node of the list page has no template of its own and shows the header's file.
    EXPECT_EQ(editorText(), QStringLiteral("DesignTemplate_h_TK"));
    const QStringList keys = paletteKeys();
    // The list page shows the palette's first group of 14 keys; the detail page has the other 22.
    ASSERT_EQ(keys.size(), 14);
    EXPECT_EQ(keys.first(), QStringLiteral("[[ %更新日% ]]"));
    EXPECT_EQ(keys.last(), QStringLiteral("[[ %ページ履歴リンク% ]]"));
    EXPECT_TRUE(boxes.isEmpty());

    // The least size is the outer window's, frame included.
    settings->resize(200, 150);
    EXPECT_EQ(settings->frameGeometry().width(), 13545 / TwipsPerPixel);
    EXPECT_EQ(settings->frameGeometry().height(), 9800 / TwipsPerPixel);

    tc<QAbstractButton>(QStringLiteral("pbClose"))->click();
    // The closed window is deleted by a deferred event, so the pointer turns null only after these
    // events are sent.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(settings.isNull());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(boxes.isEmpty());  // closing asks nothing
}

// The border width box takes the digits, Backspace, Tab and Enter as typed keys: Ctrl+A
// selects all, so typing replaces the width; cut, paste and undo do nothing.
TEST_F(TouPage, TheBorderWidthBoxDropsTheEditKeysButSelectAll) {
    ASSERT_NE(openSettings(), nullptr);
    EXPECT_EQ(editKeysInADigitBox(tc<QLineEdit>(QStringLiteral("TxBorderWidth"))),
              (QStringList{QStringLiteral("85"), QStringLiteral("85")}));
}

TEST_F(TouPage, TheWindowCarriesItsOwnIcon) {
    ASSERT_NE(openSettings(), nullptr);
    // Icons cannot be compared directly, so both are drawn at 16 by 16 pixels and brought to one
    // image format.
    const auto image = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32); };
    // Checked first because two missing icons would give equal empty images.
    ASSERT_FALSE(settings->windowIcon().isNull());
    EXPECT_EQ(image(settings->windowIcon()), image(FormIcon::icon()));
}

TEST_F(TouPage, PlacementAndPaneSizesAreKeptBetweenOpenings) {
    // Entry 68 belongs to this window, as does the section Panel-68 below. Position and size are
    // in twips; the last value is the window state, here minimised.
    WindowStateTable[68] = {300, 450, 16000, 11000, 1};
    // Both stores are filled before the window opens, since they are applied during opening.
    writeSetting(QStringLiteral("SysDat.ini"), QStringLiteral("Panel-68"), QStringLiteral("SplitterWidth"), QStringLiteral("7500"));
    ASSERT_NE(openSettings(), nullptr);
    EXPECT_EQ(settings->pos(), QPoint(300 / TwipsPerPixel, 450 / TwipsPerPixel));
    EXPECT_FALSE(settings->isMinimized());  // a stored minimised state opens normal
    EXPECT_EQ(tc(QStringLiteral("htmltext"))->width(), 7500 / TwipsPerPixel);
    settings->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(WindowStateTable[68].Left, 300);
    // The window was open in its normal state, so 0 replaces the stored 1.
    EXPECT_EQ(WindowStateTable[68].State, 0);
    // The width is held in whole pixels while the window is open. Dividing and multiplying again
    // gives the value that survives this rounding.
    EXPECT_EQ(readSetting(QStringLiteral("SysDat.ini"), QStringLiteral("Panel-68"), QStringLiteral("SplitterWidth")),
              QString::number(7500 / TwipsPerPixel * TwipsPerPixel));
    EXPECT_NE(readSetting(QStringLiteral("SysDat.ini"), QStringLiteral("Panel-68"), QStringLiteral("TabWidth")), QStringLiteral("<none>"));
}

TEST_F(TouPage, ASecondRequestRaisesTheOpenWindow) {
    ASSERT_NE(openSettings(), nullptr);
    QWidget* again = nullptr;
    // Sends the same request that opens the window. The registry has to hand back the existing
    // window instead of making a second one.
    WindowRegistry::open(FeatureRequest{.menu = editor}, fTouPageSettingRequest{}, again);
    EXPECT_EQ(again, settings.data());
    EXPECT_EQ(TestWindows::topLevel<fTouPageSetting>().size(), 1);
}

// ---- the template tree and the change question ----

TEST_F(TouPage, TheChangeQuestionWritesDropsOrKeepsTheEditedText) {
    // Yes writes and switches, No switches without writing, Cancel does neither. The last two
    // columns are kept apart because writing and switching are separate effects of one answer.
    const struct {
        int answer;
        const char* name;
        bool written, switched;
    } cases[] = {
        {MsgBox::vbYes, "yes", true, true},
        {MsgBox::vbNo, "no", false, true},
        {MsgBox::vbCancel, "cancel", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The Yes case changes this file, so its text is put back before the window opens again.
        writeTemplate(QStringLiteral("DesignTemplate_h_TK.txt"), QStringLiteral("DesignTemplate_h_TK"));
        ASSERT_NE(openSettings(), nullptr);
        type(QStringLiteral("edited\nhead"));
        boxes.clear();
        // The answer has to be queued before the click, because the question is asked and answered
        // while the click runs.
        answers = {c.answer};
        tc<QAbstractButton>(QStringLiteral("opSyu(1)"))->click();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].title, QStringLiteral("変更内容保存"));
        EXPECT_EQ(boxes[0].prompt, QStringLiteral("内容が変更されています。保存しますか？"));
        // The editor's LF arrives in the file as CR LF and one line break closes the text. Without
        // a write the fixture's text is still there.
        EXPECT_EQ(templateFile(QStringLiteral("DesignTemplate_h_TK.txt")),
                  c.written ? QStringLiteral("edited\r\nhead\r\n") : QStringLiteral("DesignTemplate_h_TK\r\n"));
        EXPECT_EQ(settings->currentKind(), c.switched ? 1 : 0);
        // After Cancel the clicked button must come up again, or the buttons would show kind 1
        // while the window still edits kind 0.
        EXPECT_EQ(tc<QAbstractButton>(QStringLiteral("opSyu(1)"))->isChecked(), c.switched);
        EXPECT_EQ(editorText(), c.switched ? QStringLiteral("DesignTemplate_h_TZ") : QStringLiteral("edited\nhead"));
        EXPECT_EQ(tree()->currentItem()->text(0), QStringLiteral("棟一覧ページ"));
        // Deletes both windows, since openSettings() goes through the menu again in the next
        // round. No question comes up, although the Cancel case still holds edited text.
        delete settings.data();
        delete editor.data();
    }
}

TEST_F(TouPage, NodesEditTheirFilesAndTheFooterIsOneForEveryKind) {
    ASSERT_NE(openSettings(), nullptr);
    // Nothing is typed in these rounds, so the switches ask no question. The footer gives the same
    // text under kinds 0 and 2, while the header changes from K to P.
    const struct {
        int kind;
        const char16_t* node;
        const char16_t* text;
    } cases[] = {
        {0, u"ヘッダー", u"DesignTemplate_h_TK"}, {0, u"項目", u"DesignTemplate_li_TK"},
        {0, u"フッター", u"DesignTemplate_f_T"},  {2, u"フッター", u"DesignTemplate_f_T"},
        {2, u"ヘッダー", u"DesignTemplate_h_TP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.node).toStdString());
        tc<QAbstractButton>(QStringLiteral("opSyu(%1)").arg(c.kind))->click();
        clickNode(QString::fromUtf16(c.node));
        EXPECT_EQ(editorText(), QString::fromUtf16(c.text));
    }
    // Saved under 駐車場, the footer changes for every kind.
    clickNode(QStringLiteral("フッター"));
    type(QStringLiteral("shared foot"));
    // Answers the confirmation that the save button asks for.
    answers = {MsgBox::vbYes};
    tc<QAbstractButton>(QStringLiteral("pbSave"))->click();
    // The text has just been saved, so this switch asks nothing and the footer is read again from
    // its file.
    tc<QAbstractButton>(QStringLiteral("opSyu(0)"))->click();
    clickNode(QStringLiteral("フッター"));
    EXPECT_EQ(editorText(), QStringLiteral("shared foot"));
    // The building box node hides the palette, not the fixed-key button.
    clickNode(QStringLiteral("項目"));
    EXPECT_FALSE(tc(QStringLiteral("VsKey"))->isVisible());
    EXPECT_TRUE(tc(QStringLiteral("pbConstKey"))->isVisible());
}

// A node reached with the keys is chosen as a clicked one is: its file is loaded, the
// palette follows it, and edits left behind are asked about (Cancel goes back).
TEST_F(TouPage, ANodeReachedWithTheKeysIsLoadedAndAsksAboutTheEditsLeft) {
    ASSERT_NE(openSettings(), nullptr);
    clickNode(QStringLiteral("フッター"));
    ASSERT_EQ(editorText(), QStringLiteral("DesignTemplate_f_T"));
    // The footer is followed by the item node, so one Down moves there. It has to load the file
    // just as a click would.
    QTest::keyClick(tree(), Qt::Key_Down);
    EXPECT_EQ(tree()->currentItem()->text(0), QStringLiteral("項目"));
    EXPECT_EQ(editorText(), QStringLiteral("DesignTemplate_li_TK"));
    // A child's key is the page's title with the node's own text behind it.
    EXPECT_EQ(settings->currentNodeKey(), QStringLiteral("棟一覧ページ項目"));
    EXPECT_FALSE(tc(QStringLiteral("VsKey"))->isVisible());
    EXPECT_TRUE(boxes.isEmpty());

    type(QStringLiteral("edited items"));
    answers = {MsgBox::vbCancel};
    tree()->setFocus();
    // Home jumps to the first node and so leaves the edited one.
    QTest::keyClick(tree(), Qt::Key_Home);
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("内容が変更されています。保存しますか？"));
    EXPECT_EQ(tree()->currentItem()->text(0), QStringLiteral("項目"));
    // Current and selected are separate states in a tree. After Cancel both must be back on the
    // old node, or the highlight would point to one node and the editor to another.
    EXPECT_EQ(tree()->selectedItems(), QList<QTreeWidgetItem*>{tree()->currentItem()});
    EXPECT_EQ(editorText(), QStringLiteral("edited items"));

    boxes.clear();
    answers = {MsgBox::vbYes};
    // Cancel left the item node current, so Up leads to the footer. Yes first writes the edited
    // text to the item file and then loads the footer.
    QTest::keyClick(tree(), Qt::Key_Up);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(templateFile(QStringLiteral("DesignTemplate_li_TK.txt")), QStringLiteral("edited items\r\n"));
    EXPECT_EQ(editorText(), QStringLiteral("DesignTemplate_f_T"));
    EXPECT_TRUE(tc(QStringLiteral("VsKey"))->isVisible());

    // A click on the node already chosen loads its file again.
    type(QStringLiteral("dropped"));
    boxes.clear();
    answers = {MsgBox::vbNo};
    clickNode(QStringLiteral("フッター"));
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(editorText(), QStringLiteral("DesignTemplate_f_T"));
}

// A node pressed with the left button is chosen once per change; Cancel to the question
// leaves the previous node current and alone selected; a right press, or a node made current
// by code, loads nothing.
TEST_F(TouPage, ANodePressedWithTheLeftButtonIsChosenOnceAndCancelKeepsThePreviousOne) {
    ASSERT_NE(openSettings(), nullptr);
    const auto node = [this](const QString& text) {
        return tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive).value(0);
    };
    const struct {
        Qt::MouseButton button;
        const char16_t* to;
        const char16_t* loaded;
    } cases[] = {{Qt::LeftButton, u"ヘッダー", u"DesignTemplate_h_TK"}, {Qt::LeftButton, u"フッター", u"DesignTemplate_f_T"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.button));
        // Each round starts from the item node with its file freshly loaded, so the edit typed
        // next is the only change.
        clickNode(QStringLiteral("項目"));
        ASSERT_EQ(editorText(), QStringLiteral("DesignTemplate_li_TK"));
        type(QStringLiteral("edited items"));
        QTreeWidget* t = tree();
        // The spot is worked out once and used for both presses, the cancelled one and the one
        // answered with No.
        const QPoint at = t->visualItemRect(node(QString::fromUtf16(c.to))).center();
        boxes.clear();
        answers = {MsgBox::vbCancel};
        QTest::mousePress(t->viewport(), c.button, {}, at);
        QTest::mouseRelease(t->viewport(), c.button, {}, at);
        // Lets queued events run, so that a second question or a late change of node would show up
        // in the checks.
        QCoreApplication::processEvents();
        EXPECT_EQ(boxes.size(), 1);
        EXPECT_EQ(t->currentItem()->text(0), QStringLiteral("項目"));
        EXPECT_EQ(t->selectedItems(), QList<QTreeWidgetItem*>{t->currentItem()});
        EXPECT_EQ(editorText(), QStringLiteral("edited items"));

        boxes.clear();
        answers = {MsgBox::vbNo};
        // The second press on the same node must ask again: a cancelled change leaves nothing
        // behind that would swallow it.
        QTest::mousePress(t->viewport(), c.button, {}, at);
        QTest::mouseRelease(t->viewport(), c.button, {}, at);
        QCoreApplication::processEvents();
        EXPECT_EQ(boxes.size(), 1) << "one question for one change";
        EXPECT_EQ(t->currentItem()->text(0), QString::fromUtf16(c.to));
        EXPECT_EQ(editorText(), QString::fromUtf16(c.loaded));
    }
    // A right press: the node stays, nothing is loaded or asked.
    {
        // After the loop the footer is current with its text loaded; the edit is what a wrong
        // reload would destroy.
        type(QStringLiteral("kept"));
        QTreeWidget* t = tree();
        const QPoint at = t->visualItemRect(node(QStringLiteral("ヘッダー"))).center();
        boxes.clear();
        QTest::mousePress(t->viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(t->viewport(), Qt::RightButton, {}, at);
        QCoreApplication::processEvents();
        EXPECT_TRUE(boxes.isEmpty());
        EXPECT_EQ(t->currentItem()->text(0), QStringLiteral("フッター"));
        EXPECT_EQ(editorText(), QStringLiteral("kept"));
    }
    // Made current by code: nothing is loaded or asked.
    type(QStringLiteral("kept"));
    boxes.clear();
    // The tree's current item moves but the window's own node does not. currentNodeKey() still
    // names the footer, so later saves go to the file whose text is in the editor.
    tree()->setCurrentItem(node(QStringLiteral("ヘッダー")));
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(editorText(), QStringLiteral("kept"));
    EXPECT_EQ(settings->currentNodeKey(), QStringLiteral("棟一覧ページフッター"));
    // The editor still holds changed text, so No is ready for questions that come up while the
    // windows go.
    answers = {MsgBox::vbNo, MsgBox::vbNo};
}

// The tree draws lines from the root: the branch column of a child node is not blank.
TEST_F(TouPage, TheTreeDrawsLinesToItsChildNodes) {
    ASSERT_NE(openSettings(), nullptr);
    QTreeWidget* t = tree();
    const QList<QTreeWidgetItem*> found = t->findItems(QStringLiteral("フッター"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    // For a child node this rectangle starts to the right of the indentation, so the branch lines
    // lie left of it.
    const QRect row = t->visualItemRect(found[0]);
    const QImage shot = t->viewport()->grab().toImage();
    // The far right end of the row is empty and serves as the background colour.
    const QRgb blank = shot.pixel(t->viewport()->width() - 2, row.center().y());
    int marked = 0;
    // Counts the pixels in the branch column that differ from the background. More than four are
    // asked for, so a few stray pixels do not pass as a line.
    for (int x = 0; x < row.left(); ++x)
        for (int y = row.top(); y <= row.bottom(); ++y)
            marked += shot.pixel(x, y) != blank ? 1 : 0;
    EXPECT_GT(marked, 4);
}

TEST_F(TouPage, TheHeyadomeBoxAddsItsNodeWhichHidesTheFixedKeys) {
    ASSERT_NE(openSettings(), nullptr);
    tc<QAbstractButton>(QStringLiteral("opPage(1)"))->click();
    // There is one box for each kind, and the detail page shows the one of the chosen kind.
    EXPECT_TRUE(tc(QStringLiteral("chkHeyadome(0)"))->isVisible());
    EXPECT_FALSE(tc(QStringLiteral("chkHeyadome(1)"))->isVisible());
    EXPECT_EQ(nodeTexts().size(), 4);
    EXPECT_EQ(paletteKeys().size(), 22);
    EXPECT_EQ(paletteKeys().last(), QStringLiteral("[[ %棟物件一覧% ]]"));
    EXPECT_FALSE(paletteKeys().contains(QStringLiteral("[[ %一覧表名% ]]")));
    // The new node goes to the end of the tree, and the current node stays where it was.
    tc<QAbstractButton>(QStringLiteral("chkHeyadome(0)"))->click();
    EXPECT_EQ(nodeTexts().last(), QStringLiteral("物件一覧部屋止データ"));
    EXPECT_EQ(tree()->currentItem()->text(0), QStringLiteral("棟詳細ページ"));
    clickNode(QStringLiteral("物件一覧部屋止データ"));
    EXPECT_EQ(editorText(), QStringLiteral("HeyadomeValueTemplate_TK"));
    // This node takes neither fixed keys nor palette keys, so both controls go. The item node of
    // the list page hides just the palette.
    EXPECT_FALSE(tc(QStringLiteral("pbConstKey"))->isVisible());
    EXPECT_FALSE(tc(QStringLiteral("VsKey"))->isVisible());
    clickNode(QStringLiteral("居住用詳細ページ"));
    EXPECT_TRUE(tc(QStringLiteral("pbConstKey"))->isVisible());
    EXPECT_TRUE(tc(QStringLiteral("VsKey"))->isVisible());
    tc<QAbstractButton>(QStringLiteral("chkHeyadome(0)"))->click();
    EXPECT_FALSE(nodeTexts().contains(QStringLiteral("物件一覧部屋止データ")));
    // The list page has no room-held node, so the boxes of the three kinds are hidden there.
    tc<QAbstractButton>(QStringLiteral("opPage(0)"))->click();
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(tc(QStringLiteral("chkHeyadome(%1)").arg(i))->isVisible());
}

// The editor fills its frame below every other control, 150 twips short of the frame's
// right and bottom edges, on a page with and one without the room-held box.
TEST_F(TouPage, TheEditorFillsItsFrameBelowTheTagsBoxesAndButtons) {
    ASSERT_NE(openSettings(), nullptr);
    for (const char* page : {"opPage(0)", "opPage(1)"}) {
        SCOPED_TRACE(page);
        QTest::mouseClick(tc<QAbstractButton>(QString::fromLatin1(page)), Qt::LeftButton);
        QApplication::processEvents();
        QWidget* frame = tc(QStringLiteral("frSet"));
        QWidget* editor = tc(QStringLiteral("rtbText"));
        // The editor may sit in nested containers, so its position is mapped to the frame before
        // the edges are compared.
        const QRect box(editor->mapTo(frame, QPoint(0, 0)), editor->size());
        const int edge = 150 / TwipsPerPixel;
        // QRect::bottom() is the last row inside the box, hence the 1. In a frame 400 high, a box
        // with top 100 and height 290 has bottom 389, and 400 - 1 - 389 leaves the true gap of 10.
        EXPECT_EQ(frame->height() - 1 - box.bottom(), edge);
        EXPECT_EQ(frame->width() - 1 - box.right(), edge);
        // Hidden boxes are measured too, since they keep their place in the frame.
        for (const char* name : {"frActionCT", "chkBrowserPrev", "btnPagePreview", "pbConstKey", "chkHeyadome(0)",
                                 "chkHeyadome(1)", "chkHeyadome(2)"}) {
            QWidget* w = tc(QString::fromLatin1(name));
            // The mapped point is the first row below the control. Equal to the editor's top means
            // that they touch without overlapping.
            EXPECT_LE(w->mapTo(frame, QPoint(0, w->height())).y(), box.top()) << name;
        }
    }
}

// The splitter fills its tab page to the right edge and to 50 twips above the bottom.
TEST_F(TouPage, TheSplitterFillsItsPage) {
    ASSERT_NE(openSettings(), nullptr);
    QWidget* splitter = tc(QStringLiteral("SSSplitter1"));
    QWidget* page = splitter->parentWidget();
    // Two sizes, so that a splitter placed once and not moved along with its page fails on at
    // least one.
    for (const QSize size : {QSize(1000, 700), QSize(1200, 800)}) {
        splitter->window()->resize(size);
        QApplication::processEvents();
        EXPECT_EQ(page->width() - (splitter->x() + splitter->width()), 0) << size.width();
        EXPECT_EQ(page->height() - (splitter->y() + splitter->height()), 50 / TwipsPerPixel) << size.width();
    }
}

// A kind switch builds the tree from the new kind's room-held box, as shown.
TEST_F(TouPage, AKindSwitchBuildsTheTreeFromTheNewKindsRoomHeldBox) {
    // Both kinds use the same key name and differ by their section. They are written before the
    // window opens, because the boxes are filled from the settings at that point.
    hpSetting(QStringLiteral("Kyojyu"), QStringLiteral("z_IncludeHeyadome"), QStringLiteral("0"));
    hpSetting(QStringLiteral("Jigyo"), QStringLiteral("z_IncludeHeyadome"), QStringLiteral("1"));
    ASSERT_NE(openSettings(), nullptr);
    tc<QAbstractButton>(QStringLiteral("opPage(1)"))->click();
    EXPECT_FALSE(nodeTexts().contains(QStringLiteral("物件一覧部屋止データ")));
    // Goes from a kind with the box off to one with it on. A tree built from the previous kind's
    // box would lack the node here and show it after the way back.
    tc<QAbstractButton>(QStringLiteral("opSyu(1)"))->click();
    ASSERT_EQ(settings->currentKind(), 1);
    EXPECT_TRUE(tc<QAbstractButton>(QStringLiteral("chkHeyadome(1)"))->isChecked());
    EXPECT_TRUE(nodeTexts().contains(QStringLiteral("物件一覧部屋止データ")));
    tc<QAbstractButton>(QStringLiteral("opSyu(0)"))->click();
    EXPECT_FALSE(tc<QAbstractButton>(QStringLiteral("chkHeyadome(0)"))->isChecked());
    EXPECT_FALSE(nodeTexts().contains(QStringLiteral("物件一覧部屋止データ")));
}

// ---- the key palette ----

TEST_F(TouPage, ADoubleClickedKeyGoesToTheCaretOrOverTheSelection) {
    ASSERT_NE(openSettings(), nullptr);
    auto* grid = tc<FlexGrid>(QStringLiteral("VsKey"));
    // The first row inserts at the caret and the second replaces "cd". The licence key has 10
    // characters, so the caret goes from 3 to 13; the title key has 13 and replaces from 2, which
    // gives 15.
    const struct {
        int start, end;
        int row;
        const char16_t* result;
        int caret;
    } cases[] = {
        {3, 3, 3, u"abc[[ %免許% ]]def", 13},
        {2, 4, 12, u"ab[[ %Title% ]]ef", 15},
    };
    for (const auto& c : cases) {
        type(QStringLiteral("abcdef"));
        QTextCursor cursor = textBox()->textCursor();
        cursor.setPosition(c.start);
        // KeepAnchor leaves the start in place and so selects up to the end. Equal start and end
        // make a bare caret.
        cursor.setPosition(c.end, QTextCursor::KeepAnchor);
        textBox()->setTextCursor(cursor);
        // Grid rows count from 1 below the heading, while the model counts from 0 without it, so
        // row 3 is model row 2.
        const QModelIndex cell = grid->model()->index(c.row - 1, 0);
        grid->scrollTo(cell);
        const QPoint at = grid->visualRect(cell).center();
        // A single click comes first and the double click after it, in the order a mouse delivers
        // them.
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(editorText(), QString::fromUtf16(c.result));
        EXPECT_EQ(textBox()->textCursor().position(), c.caret);
        // Without a selection left over, the next typed letter does not replace the inserted key.
        EXPECT_FALSE(textBox()->textCursor().hasSelection());
    }
    EXPECT_TRUE(settings->IsTextChanged());
}

// The palette's one column keeps its designed width however wide the pane is dragged.
TEST_F(TouPage, ThePaletteColumnKeepsItsWidthInAWiderPane) {
    ASSERT_NE(openSettings(), nullptr);
    // Makes the window wide enough for the 600 pixel pane used below.
    settings->resize(1400, 800);
    QCoreApplication::processEvents();
    auto* grid = tc<FlexGrid>(QStringLiteral("VsKey"));
    auto* splitter = tc<QSplitter>(QStringLiteral("SSSplitter1"));
    const int designed = 1905 / TwipsPerPixel;
    for (int pane : {300, 600}) {
        SCOPED_TRACE(pane);
        splitter->setSizes({pane, 1400 - pane});
        QCoreApplication::processEvents();
        // The pane must be wider than the column, otherwise the width check after it would prove
        // nothing.
        ASSERT_GT(grid->viewport()->width(), designed);
        // Section 0 of the header is the grid's column 1.
        EXPECT_EQ(grid->horizontalHeader()->sectionSize(0), designed);
        EXPECT_EQ(grid->TextMatrix(0, 1), QStringLiteral("固定キー"));
    }
}

// ---- links ----

TEST_F(TouPage, ClearButtonsFillTheirRowsAndTheLabelKeepsTheLoadedText) {
    ASSERT_NE(openSettings(), nullptr);
    // Kept from before the click, since the label must still show it when the fields beside it
    // have changed.
    const QString label = tc<QLabel>(QStringLiteral("lblTopPreView(0)"))->text();
    // Writes the standard title, address and target into the row's three fields; the preview label
    // is left as it is.
    tc<QAbstractButton>(QStringLiteral("pbTopPageClear(0)"))->click();
    EXPECT_EQ(tc<QLineEdit>(QStringLiteral("txtTopPageString(0)"))->text(), QStringLiteral("トップページへ"));
    EXPECT_EQ(tc<QLineEdit>(QStringLiteral("txtTopPageLink(0)"))->text(), QStringLiteral("../"));
    EXPECT_EQ(tc<QComboBox>(QStringLiteral("cmbTopPageTarget(0)"))->currentText(), QStringLiteral("新しいｳｨﾝﾄﾞｳ"));
    EXPECT_EQ(tc<QLabel>(QStringLiteral("lblTopPreView(0)"))->text(), label);
    tc<QAbstractButton>(QStringLiteral("pbLinkPageClear(0)"))->click();
    EXPECT_EQ(tc<QLineEdit>(QStringLiteral("txtListPageString(0)"))->text(), QStringLiteral("居住用物件一覧へ"));
    EXPECT_EQ(tc<QLineEdit>(QStringLiteral("txtListPageLink(0)"))->text(), QStringLiteral("../../g_bukken0.html"));
}

// ---- sort grids ----

TEST_F(TouPage, SortCellsRefuseDuplicatesCloseGapsAndKeepFiveItems) {
    SysFile::LoadHomepage();
    // Six items are stored but the grid shows five, so the property name is cut off. The record is
    // changed and saved to the file because openSettings() reads the file again and would
    // overwrite a change in memory.
    HpKyojyu[0].k_TouBukkenSortItem = QStringLiteral("賃料,物件番号,面積㎡,階,号室,物件名");
    SysFile::SaveHomepage();
    ASSERT_NE(openSettings(), nullptr);
    auto* grid = tc<FlexGrid>(QStringLiteral("frxTouSort(0)"));
    auto* combo = tc<QComboBox>(QStringLiteral("cmbTouOrder(0)"));
    EXPECT_EQ(grid->TextMatrix(5, 1), QStringLiteral("号室"));
    EXPECT_EQ(combo->itemText(0), QString());

    // A duplicate warns and keeps the edit open.
    emit grid->clicked(grid->model()->index(1, 0));
    ASSERT_FALSE(combo->isHidden());
    combo->setCurrentIndex(combo->findText(QStringLiteral("賃料")));
    // Qt sends activated() for a choice made by the user and not for setCurrentIndex(), so the
    // test sends it itself.
    emit combo->activated(combo->currentIndex());
    ASSERT_EQ(boxes.size(), 1) << boxes.value(0).prompt.toStdString();
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("その項目は既に指定されています。別の項目を指定してください。"));
    EXPECT_EQ(boxes[0].title, QStringLiteral("棟ページ設定"));
    EXPECT_FALSE(combo->isHidden());
    EXPECT_EQ(grid->TextMatrix(2, 1), QStringLiteral("物件番号"));

    // The empty entry empties the cell and the items below move up.
    combo->setCurrentIndex(0);
    emit combo->activated(0);
    EXPECT_TRUE(combo->isHidden());
    EXPECT_EQ(grid->TextMatrix(2, 1), QStringLiteral("面積㎡"));
    EXPECT_EQ(grid->TextMatrix(4, 1), QStringLiteral("号室"));
    EXPECT_EQ(grid->TextMatrix(5, 1), QString());

    // A cell below an empty one does not open.
    emit grid->clicked(grid->model()->index(3, 0));
    combo->setCurrentIndex(0);
    emit combo->activated(0);
    EXPECT_EQ(grid->TextMatrix(4, 1), QString());
    emit grid->clicked(grid->model()->index(4, 0));
    EXPECT_TRUE(combo->isHidden());

    answers = {MsgBox::vbYes};
    tc<QAbstractButton>(QStringLiteral("pbSave"))->click();
    // Six stored items end as three: two were cleared by hand, and the sixth had no cell and is
    // not written back.
    EXPECT_EQ(HpKyojyu[0].k_TouBukkenSortItem, QStringLiteral("賃料,面積㎡,階"));
    EXPECT_EQ(readSetting(QStringLiteral("SysHp.ini"), QStringLiteral("Kyojyu"), QStringLiteral("k_TouBukkenSortItem")),
              QStringLiteral("賃料,面積㎡,階"));
}

TEST_F(TouPage, StoredItemsHoldingTheLineOrStationWordComeBackUnchanged) {
    // The office's words, as the upload window reads them when it opens.
    const SettingsFile cfg(SettingsPaths::sysCfgFile());
    cfg.write(QStringLiteral("Area"), QStringLiteral("TrainNm"), QStringLiteral("路線"));
    cfg.write(QStringLiteral("Area"), QStringLiteral("StationNm"), QStringLiteral("最寄駅"));
    SysFile::LoadHomepage();
    // The first two names merely contain the words for line and station; the last two are the
    // whole words. Only whole words may be exchanged for the office's own.
    HpKyojyu[0].k_TouBukkenSortItem = QStringLiteral("沿線表示番号,駅名2,沿線,駅名");
    SysFile::SaveHomepage();
    ASSERT_NE(openSettings(), nullptr);
    auto* grid = tc<FlexGrid>(QStringLiteral("frxTouSort(0)"));
    EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("沿線表示番号"));
    EXPECT_EQ(grid->TextMatrix(2, 1), QStringLiteral("駅名2"));
    EXPECT_EQ(grid->TextMatrix(3, 1), QStringLiteral("路線"));
    EXPECT_EQ(grid->TextMatrix(4, 1), QStringLiteral("最寄駅"));
    answers = {MsgBox::vbYes};
    tc<QAbstractButton>(QStringLiteral("pbSave"))->click();
    // The office's words are turned back into generic names on saving, so opening and saving
    // without a change leaves the stored list as it was.
    EXPECT_EQ(readSetting(QStringLiteral("SysHp.ini"), QStringLiteral("Kyojyu"), QStringLiteral("k_TouBukkenSortItem")),
              QStringLiteral("沿線表示番号,駅名2,沿線,駅名"));
}

// ---- fonts and border ----

TEST_F(TouPage, FontAndColourRoundTripThroughTheirDialogs) {
    ASSERT_NE(openSettings(), nullptr);
    auto* font = tc<QLineEdit>(QStringLiteral("txtFont(0)"));
    QString chosen;
    // This font does not exist, so the dialog has to settle on another. Which one depends on the
    // machine, so the test reads the dialog's choice and does not expect a fixed name.
    font->setText(QStringLiteral("Nothing Such,10.5,True,False"));
    whenModal<dFontSet>([&chosen](dFontSet& d) {
        chosen = d.selectedFont();
        d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
    });
    tc<QAbstractButton>(QStringLiteral("pbChangeFont(0)"))->click();
    // The font's name is replaced, while the size and both flags pass through the dialog
    // unchanged.
    EXPECT_EQ(font->text(), chosen + QStringLiteral(",10.5,True,False"));

    // A size part that is not a number, an empty or blank one too, stops before the dialog.
    for (const QString& text : {QStringLiteral("X,big"), QStringLiteral("X,"), QStringLiteral("X, ,True")}) {
        SCOPED_TRACE(text.toStdString());
        boxes.clear();
        font->setText(text);
        tc<QAbstractButton>(QStringLiteral("pbChangeFont(0)"))->click();
        ASSERT_FALSE(boxes.isEmpty());
        EXPECT_EQ(boxes.last().title, QStringLiteral("エラー情報"));
        EXPECT_TRUE(boxes.last().prompt.startsWith(QStringLiteral("ErrNo：13")));
        EXPECT_EQ(font->text(), text);
    }

    auto* line = tc<QFrame>(QStringLiteral("PreViewLine"));
    const int before = line->property("BorderColor").toInt();
    whenModal<QColorDialog>([](QColorDialog& d) { d.reject(); });
    tc<QAbstractButton>(QStringLiteral("pbBoderColor"))->click();
    // A rejected colour dialog leaves the line's colour as it was.
    EXPECT_EQ(line->property("BorderColor").toInt(), before);
    whenModal<QColorDialog>([](QColorDialog& d) {
        d.setCurrentColor(QColor(0x12, 0x34, 0x56));
        d.accept();
    });
    tc<QAbstractButton>(QStringLiteral("pbBoderColor"))->click();
    // The property keeps the colour in Visual Basic's order with red in the lowest byte, so red
    // 12, green 34 and blue 56 give 0x563412. The record further down stores the same colour as
    // 123456, red first.
    EXPECT_EQ(line->property("BorderColor").toInt(), 0x563412);
    EXPECT_TRUE(QFile::exists(folder.path(QStringLiteral("system/SysInf.ini"))));

    // The width comes from the up-down; a typed width alone is not stored.
    tc<QSpinBox>(QStringLiteral("UpDw"))->setValue(4);
    EXPECT_EQ(tc<QLineEdit>(QStringLiteral("TxBorderWidth"))->text(), QStringLiteral("4"));
    // The text is set in the box alone, without the up-down. The save therefore still stores 4.
    tc<QLineEdit>(QStringLiteral("TxBorderWidth"))->setText(QStringLiteral("12"));
    // The loop above left a font text with a blank size, which would stop the save.
    font->setText(QStringLiteral("Sans,12,False,False"));
    answers = {MsgBox::vbYes};
    tc<QAbstractButton>(QStringLiteral("pbSave"))->click();
    EXPECT_EQ(HpKyojyu[0].TouList.BorderWidth, 4);
    EXPECT_EQ(HpKyojyu[0].TouList.BorderColor, QStringLiteral("123456"));
    EXPECT_EQ(HpKyojyu[0].TouList.Font, QStringLiteral("Sans"));
}

// The border width's up-down stands beside its box: a click on an arrow gives the box the
// focus and steps; the up-down takes no typing of its own.
TEST_F(TouPage, AClickOnTheWidthUpDownGivesItsBoxTheFocusAndTypingGoesNowhere) {
    fTouPageSetting* w = openSettings();
    ASSERT_NE(w, nullptr);
    w->activateWindow();
    // Focus can be checked only in the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto* upDown = tc<QSpinBox>(QStringLiteral("UpDw"));
    auto* box = tc<QLineEdit>(QStringLiteral("TxBorderWidth"));
    // Walks up from the up-down and brings its tab page to the front. A page's parent is the tab
    // widget's inner stack, and the tab widget comes one step above it, hence the look at the
    // parent's parent. Going on to the top covers tabs inside tabs.
    for (QWidget* p = upDown; p != nullptr; p = p->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
            tabs->setCurrentWidget(p);
    ASSERT_TRUE(upDown->isVisible());
    // Starting from 3, the up arrow gives 4 and the down arrow leads back to 3.
    upDown->setValue(3);
    const struct {
        const char* arrow;
        bool up;
        const char* expected;
    } clicks[] = {{"up", true, "4"}, {"down", false, "3"}};
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.arrow);
        // Moves the focus away first, so finding it on the box shows that the click brought it
        // there.
        tc<QAbstractButton>(QStringLiteral("pbBoderColor"))->setFocus();
        QTest::mouseClick(upDown, Qt::LeftButton, Qt::NoModifier, TestSpin::arrow(upDown, c.up));
        EXPECT_EQ(QApplication::focusWidget(), box) << "the box takes the focus";
        EXPECT_EQ(box->text(), QString::fromLatin1(c.expected));
    }
    upDown->setFocus(Qt::TabFocusReason);
    // The keys go to whichever widget holds the focus after the request above, as they would for a
    // user.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    EXPECT_EQ(upDown->value(), 3) << "typing into the up-down changes nothing";
    EXPECT_EQ(box->text(), QStringLiteral("3"));
}

// ---- stored lengths ----

// Each box takes what its key is read back with: 254 bytes for the list title and the
// links' titles and addresses, 1,023 for the page's title, keywords and description;
// Japanese text counts 2 bytes a character.
TEST_F(TouPage, TheBoxesTakeWhatTheirKeysAreReadBackWith) {
    ASSERT_NE(openSettings(), nullptr);
    const struct {
        const char* box;
        int bytes;
    } cases[] = {{"txtTouPageTitle(0)", 254},  {"txtTopPageString(0)", 254}, {"txtTopPageLink(1)", 254},
                 {"txtListPageString(2)", 254}, {"txtListPageLink(0)", 254},  {"txtPageTitle(0)", 1023},
                 {"txtPageKeyWord(0)", 1023},   {"txtPageDescription(0)", 1023}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        auto* box = tc<QLineEdit>(QString::fromLatin1(c.box));
        box->setText(QString());
        // Text from an input method arrives as one commit, which is how Japanese text is entered;
        // the limit has to cut it as well.
        QInputMethodEvent commit;
        // Offers three characters more than fit. For 254 bytes that is 130, of which 127 stay; for
        // 1,023 bytes it is 514, of which 511 stay with 1,022 bytes, since half a character cannot
        // be kept.
        commit.setCommitString(QString(c.bytes / 2 + 3, u'棟'));
        QCoreApplication::sendEvent(box, &commit);
        EXPECT_EQ(box->text(), QString(c.bytes / 2, u'棟'));
    }
}

// ---- the Enter order ----

TEST_F(TouPage, EnterFollowsTheOrderSkippingHiddenKinds) {
    ASSERT_NE(openSettings(), nullptr);
    settings->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(settings));
    auto* tabs = tc<QTabWidget>(QStringLiteral("SSActiveTabs1"));
    tabs->setCurrentIndex(1);
    // Shift reverses the direction, as the second and fourth rows show. In the last row the order
    // leads from the font box past the title box of kind 0, which is hidden, to that of kind 1.
    const struct {
        int kind;
        const char16_t* from;
        Qt::KeyboardModifiers modifiers;
        const char16_t* to;
    } cases[] = {
        {0, u"txtTouPageTitle(0)", Qt::NoModifier, u"txtPageTitle(0)"},
        {0, u"txtPageTitle(0)", Qt::ShiftModifier, u"txtTouPageTitle(0)"},
        {0, u"txtListPageLink(0)", Qt::NoModifier, u"cmbListPageTarget(0)"},
        {1, u"cmbTopPageTarget(1)", Qt::ShiftModifier, u"pbTopPageClear(1)"},
        {1, u"txtFont(0)", Qt::NoModifier, u"txtTouPageTitle(1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.from).toStdString());
        tc<QAbstractButton>(QStringLiteral("opSyu(%1)").arg(c.kind))->click();
        // The page is brought to the front again after the click on the kind, because a control on
        // a covered page cannot take the focus.
        tabs->setCurrentIndex(1);
        QWidget* from = tc(QString::fromUtf16(c.from));
        from->setFocus();
        // The event goes straight to the control, so the check covers how the window handles Enter
        // and does not depend on the keyboard focus.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, c.modifiers);
        QApplication::sendEvent(from, &press);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromUtf16(c.to));
    }
}

// Tab leaves the template editor without typing a tab, and the sort grid at once for the
// next control of the order, its current cell kept.
TEST_F(TouPage, TabLeavesTheEditorAndEachSortGridAtOnce) {
    ASSERT_NE(openSettings(), nullptr);
    settings->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(settings));
    auto* tabs = tc<QTabWidget>(QStringLiteral("SSActiveTabs1"));
    tabs->setCurrentIndex(0);
    type(QStringLiteral("<p>棟</p>"));
    // A real click puts the focus on the editor, which the next line confirms before Tab is
    // pressed.
    QTest::mouseClick(textBox()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(QApplication::focusWidget(), textBox());
    QTest::keyClick(textBox(), Qt::Key_Tab);
    // The text must be unchanged: by default a text editor takes Tab as a character.
    EXPECT_EQ(editorText(), QStringLiteral("<p>棟</p>"));
    EXPECT_NE(QApplication::focusWidget(), textBox());

    // The shown kind's sort grid is reached with the keys (a click on a cell opens its item
    // list); the other kinds' grids are hidden and passed over.
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        tc<QAbstractButton>(QStringLiteral("opSyu(%1)").arg(kind))->click();
        tabs->setCurrentIndex(2);
        QCoreApplication::processEvents();
        // Starts on the control just before the grid in the order, so the first Tab has to reach
        // the grid.
        tc(QStringLiteral("pbSansyo"))->setFocus(Qt::TabFocusReason);
        const QString grid = QStringLiteral("frxTouSort(%1)").arg(kind);
        // Each step starts where the one before ended: the browse button, the grid, the first icon
        // button, then back through the grid to the browse button.
        const struct {
            Qt::KeyboardModifiers modifiers;
            QString to;
        } steps[] = {
            {Qt::NoModifier, grid},
            {Qt::NoModifier, QStringLiteral("pbIcon(0)")},
            {Qt::ShiftModifier, grid},
            {Qt::ShiftModifier, QStringLiteral("pbSansyo")},
        };
        for (const auto& step : steps) {
            QWidget* from = QApplication::focusWidget();
            ASSERT_NE(from, nullptr);
            SCOPED_TRACE(from->objectName().toStdString() + (step.modifiers ? " Shift+Tab" : " Tab"));
            auto* sortGrid = qobject_cast<FlexGrid*>(from);
            // Read before the key is pressed. By default a table moves its current cell on Tab,
            // which would hold the focus in the grid for several presses.
            const QModelIndex current = sortGrid ? sortGrid->currentIndex() : QModelIndex();
            QTest::keyClick(from, Qt::Key_Tab, step.modifiers);
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            EXPECT_EQ(QApplication::focusWidget()->objectName(), step.to);
            if (sortGrid)
                EXPECT_EQ(sortGrid->currentIndex(), current);
        }
    }
}

// ---- saving ----

// A new data folder ships each kind's four pictures, and the header is shown as a picture
// box shows it: at its own size from the top left, cut at the box.
TEST_F(TouPage, EachKindShowsItsShippedPicturesAndTheHeaderUnscaled) {
    ASSERT_NE(openSettings(), nullptr);
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        // Switching the kind loads that kind's pictures; a picture missing from the new folder
        // would leave its box empty.
        tc<QAbstractButton>(QStringLiteral("opSyu(%1)").arg(kind))->click();
        for (const char* box : {"PicTouhead", "PicShoudan", "picSeiyaku", "PicHeyadome"})
            EXPECT_FALSE(tc<QLabel>(QString::fromLatin1(box))->pixmap().isNull()) << box;
    }
    tc<QAbstractButton>(QStringLiteral("opSyu(0)"))->click();
    // A header larger than the box: red where the box reaches, blue beyond.
    const QString picked = folder.path(QStringLiteral("pictures/Wide.png"));
    QDir().mkpath(QFileInfo(picked).absolutePath());
    // The red part reaches a little past the box's far corner. A picture scaled to the box would
    // show blue there, an unscaled one shows red.
    QImage wide(1000, 200, QImage::Format_RGB32);
    wide.fill(Qt::blue);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 500; ++x)
            wide.setPixelColor(x, y, Qt::red);
    ASSERT_TRUE(wide.save(picked, "PNG"));
    // The chooser takes its answer from this queue, so it is filled before the click.
    picks = {picked};
    tc<QAbstractButton>(QStringLiteral("pbSansyo"))->click();
    auto* header = tc<QLabel>(QStringLiteral("PicTouhead"));
    EXPECT_FALSE(header->hasScaledContents());
    EXPECT_EQ(header->size(), QSize(7365 / TwipsPerPixel, 800 / TwipsPerPixel));
    const QImage shown = header->grab().toImage();
    EXPECT_EQ(shown.pixelColor(2, 2), QColor(Qt::red));
    // The corner farthest from the origin, three pixels in to stay clear of an edge.
    EXPECT_EQ(shown.pixelColor(header->width() - 3, header->height() - 3), QColor(Qt::red));
}

TEST_F(TouPage, SaveWritesOnlyTheKindsOwnKeysAndInstallsAPickedPicture) {
    ASSERT_NE(openSettings(), nullptr);
    // The extension is in capitals to check that its case is kept in the installed name and in the
    // stored setting.
    const QString picked = folder.path(QStringLiteral("pictures/Head.PNG"));
    QDir().mkpath(QFileInfo(picked).absolutePath());
    QImage(10, 5, QImage::Format_RGB32).save(picked, "PNG");
    picks = {picked};
    tc<QAbstractButton>(QStringLiteral("pbSansyo"))->click();
    // The chooser opens in the folder where the site's pictures are installed.
    EXPECT_EQ(chooserFolders.value(0), AppEnv::nativePath(AppFolder() + QStringLiteral("Html\\option\\")));
    tc<QLineEdit>(QStringLiteral("txtTopPageString(0)"))->setText(QStringLiteral("ホーム"));
    // An emptied list title is not stored as empty: the kind's standard title is written in its
    // place.
    tc<QLineEdit>(QStringLiteral("txtTouPageTitle(0)"))->clear();
    answers = {MsgBox::vbYes};
    tc<QAbstractButton>(QStringLiteral("pbSave"))->click();
    // The one box is the question before saving. A second one would be an error message, whose
    // text is then shown by the failure.
    EXPECT_EQ(boxes.size(), 1) << boxes.last().prompt.toStdString();
    EXPECT_EQ(boxes[0].title, QStringLiteral("設定保存"));

    const QString installed = folder.path(QStringLiteral("Html/option/k_touheader.PNG"));
    ASSERT_TRUE(QFile::exists(installed));
    EXPECT_EQ(QFileInfo(installed).size(), QFileInfo(picked).size());
    // The copy carries the time of the clock and not that of the picked file.
    EXPECT_EQ(QFileInfo(installed).lastModified(), Clock::now());
    EXPECT_EQ(readSetting(QStringLiteral("SysHp.ini"), QStringLiteral("Kyojyu"), QStringLiteral("strTouHeadExt")), QStringLiteral(".PNG"));
    EXPECT_EQ(readSetting(QStringLiteral("SysHp.ini"), QStringLiteral("Kyojyu"), QStringLiteral("k_TopLinkTitleTou")), QStringLiteral("ホーム"));
    EXPECT_EQ(readSetting(QStringLiteral("SysHp.ini"), QStringLiteral("Kyojyu"), QStringLiteral("k_ToupageTitle")),
              QStringLiteral("居住用物件一覧"));
    // The keys of the other kinds begin with z_ and p_. They must not appear in the residential
    // section when kind 0 is saved.
    EXPECT_EQ(readSetting(QStringLiteral("SysHp.ini"), QStringLiteral("Kyojyu"), QStringLiteral("z_TopLinkTitleTou")), QStringLiteral("<none>"));
    EXPECT_EQ(readSetting(QStringLiteral("SysHp.ini"), QStringLiteral("Kyojyu"), QStringLiteral("p_TouBukkenSortItem")), QStringLiteral("<none>"));
    // A save also writes the style sheet of the detail page, although the list page is the one in
    // front.
    EXPECT_TRUE(QFile::exists(folder.path(QStringLiteral("Html/g/syousai/k_tou_description.css"))));
}

// A settings file that takes no write (a folder in its place: a read-only file does not
// stop a test run as root): the save error is shown and no style sheet is made.
TEST_F(TouPage, ASettingsFileThatTakesNoWriteIsShown) {
    ASSERT_NE(openSettings(), nullptr);
    const QString file = folder.path(QStringLiteral("system/SysHp.ini"));
    // The file has to go before a folder can take its name; the forget() call goes with each swap,
    // so the ini layer does not rely on what it knew of the path.
    QFile::remove(file);
    IniFile::forget(file);
    ASSERT_TRUE(QDir().mkpath(file));
    const QString sheet = folder.path(QStringLiteral("Html/k_toulist.css"));
    // The sheet is removed beforehand, so finding it after the failed save would mean that the
    // save had gone on.
    QFile::remove(sheet);
    answers = {MsgBox::vbYes};
    tc<QAbstractButton>(QStringLiteral("pbSave"))->click();
    // The folder is removed before the checks, because a failed ASSERT leaves the test at once and
    // would leave the folder behind.
    QDir(file).removeRecursively();
    IniFile::forget(file);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1].title, QStringLiteral("棟ページ設定保存エラー"));
    // Error 75 is Visual Basic's "Path/File access error".
    EXPECT_TRUE(boxes[1].prompt.contains(QStringLiteral("ErrNumber：75"))) << boxes[1].prompt.toStdString();
    EXPECT_FALSE(QFile::exists(sheet));
    // After the error the window must take input again, so the user can try once more.
    EXPECT_TRUE(settings->isEnabled());
}

// A font box emptied by the user has no parts: every stored font key stays.
TEST_F(TouPage, AnEmptiedFontBoxKeepsTheStoredFont) {
    hpSetting(QStringLiteral("Kyojyu"), QStringLiteral("ToulistFont"), QStringLiteral("Sans"));
    hpSetting(QStringLiteral("Kyojyu"), QStringLiteral("ToulistFontSize"), QStringLiteral("14"));
    ASSERT_NE(openSettings(), nullptr);
    auto* font = tc<QLineEdit>(QStringLiteral("txtFont(0)"));
    font->setFocus();
    font->selectAll();
    // Emptied with the keys, the way a user does it, and not by setText().
    QTest::keyClick(font, Qt::Key_Delete);
    ASSERT_TRUE(font->text().isEmpty());
    answers = {MsgBox::vbYes};
    QTest::mouseClick(tc<QAbstractButton>(QStringLiteral("pbSave")), Qt::LeftButton);
    // Just the question: an empty font text is no error, unlike a text with an empty size part.
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(readSetting(QStringLiteral("SysHp.ini"), QStringLiteral("Kyojyu"), QStringLiteral("ToulistFont")), QStringLiteral("Sans"));
    EXPECT_EQ(readSetting(QStringLiteral("SysHp.ini"), QStringLiteral("Kyojyu"), QStringLiteral("ToulistFontSize")), QStringLiteral("14"));
}

TEST_F(TouPage, AFractionalFontSizeReachesTheSheetsAndAnUnusableOneStopsTheSaveFirst) {
    ASSERT_NE(openSettings(), nullptr);
    // Sizes are kept as typed, with as many decimals as were entered. Zero, negative numbers, an
    // exponent and a unit are refused.
    const struct {
        const char* size;
        bool saved;
    } cases[] = {{"10.5", true}, {"12.3456789", true}, {"0", false}, {"-2", false}, {"1e7", false}, {"12pt", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const QString size = QString::fromUtf8(c.size);
        const QString sheet = folder.path(QStringLiteral("Html/k_toulist.css"));
        // The sheet is removed in each round, so a sheet left by an earlier save cannot be taken
        // for a new one.
        QFile::remove(sheet);
        // For the refused sizes this is the value of the last good round, 12.3456789.
        const QString before = readSetting(QStringLiteral("SysHp.ini"), QStringLiteral("Kyojyu"), QStringLiteral("ToulistFontSize"));
        // The size is part of the text, so each round has its own edit and the file shows which
        // round wrote it.
        textBox()->setPlainText(QStringLiteral("edited\n") + size);
        tc<QLineEdit>(QStringLiteral("txtFont(0)"))->setText(QStringLiteral("Sans,") + size + QStringLiteral(",False,False"));
        boxes.clear();
        answers = {MsgBox::vbYes};
        tc<QAbstractButton>(QStringLiteral("pbSave"))->click();
        ASSERT_EQ(boxes.size(), c.saved ? 1 : 2);
        // A refused size must keep the template unwritten too. The check therefore has to come
        // before the first write, or half of the settings would be saved.
        EXPECT_EQ(templateFile(QStringLiteral("DesignTemplate_h_TK.txt")).startsWith(QStringLiteral("edited\r\n") + size), c.saved);
        if (c.saved) {
            EXPECT_EQ(readSetting(QStringLiteral("SysHp.ini"), QStringLiteral("Kyojyu"), QStringLiteral("ToulistFontSize")), size);
            QFile css(sheet);
            ASSERT_TRUE(css.open(QIODevice::ReadOnly));
            EXPECT_TRUE(QString::fromUtf8(css.readAll()).contains(QStringLiteral("    font-size: ") + size + QStringLiteral("px;")));
        } else {
            EXPECT_EQ(boxes[1].prompt,
                      QStringLiteral("フォントサイズが正しくありません。\r\n0より大きい数値を半角の数字と小数点だけで指定してください。"));
            EXPECT_EQ(readSetting(QStringLiteral("SysHp.ini"), QStringLiteral("Kyojyu"), QStringLiteral("ToulistFontSize")), before);
            EXPECT_FALSE(QFile::exists(sheet));
        }
        EXPECT_TRUE(settings->isEnabled());
    }
}

TEST_F(TouPage, APictureWithoutAPictureExtensionIsRefused) {
    ASSERT_NE(openSettings(), nullptr);
    const QString bad = folder.path(QStringLiteral("pictures/x.php"));
    QDir().mkpath(QFileInfo(bad).absolutePath());
    // The content is a real picture, so it is the name that causes the refusal.
    QImage(10, 5, QImage::Format_RGB32).save(bad, "PNG");
    picks = {bad};
    tc<QAbstractButton>(QStringLiteral("pbIcon(0)"))->click();
    // The message comes when the file is picked and does not wait for the save.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("エラー情報"));
    answers = {MsgBox::vbYes};
    // The save that follows must not bring the refused file back: nothing is copied and its
    // extension does not reach the record.
    tc<QAbstractButton>(QStringLiteral("pbSave"))->click();
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("Html/option/k_toushoudan.php"))));
    EXPECT_NE(HpKyojyu[0].TouShoudanExt, QStringLiteral(".php"));
}

TEST_F(TouPage, ACollectFailingOnABadValueLeavesTheRecordAsTheFileHasIt) {
    ASSERT_NE(openSettings(), nullptr);
    // A full copy of the record, compared as a whole, so that a change in a field the test does
    // not name is found as well.
    const HpPageSetting before = HpKyojyu[0];
    tc<QLineEdit>(QStringLiteral("txtTopPageString(0)"))->setText(QStringLiteral("変更"));
    // The third part has to be a truth value and cannot be read. The link title changed above is
    // valid, so a record filled step by step would already hold it when the failure comes.
    tc<QLineEdit>(QStringLiteral("txtFont(1)"))->setText(QStringLiteral("Sans,12,maybe,False"));
    answers = {MsgBox::vbYes};
    tc<QAbstractButton>(QStringLiteral("pbSave"))->click();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1].title, QStringLiteral("棟ページ設定保存エラー"));
    EXPECT_TRUE(HpKyojyu[0] == before);
    EXPECT_TRUE(settings->isEnabled());
    // Read once more, so the comparison covers the file as well as the record in memory.
    SysFile::LoadHomepage();
    EXPECT_TRUE(HpKyojyu[0] == before);
}

// ---- preview ----

TEST_F(TouPage, APreviewShowsUnsavedLinksAndLeavesTheSettingsAsSaved) {
    // The template holds just the key for the history links, so the unsaved link title has a place
    // to appear in the page.
    writeTemplate(QStringLiteral("DesignTemplate_h_TK.txt"), QStringLiteral("[[ %ページ履歴リンク% ]]"));
    ASSERT_NE(openSettings(), nullptr);
    const HpPageSetting before = HpKyojyu[0];
    tc<QLineEdit>(QStringLiteral("txtTopPageString(0)"))->setText(QStringLiteral("未保存トップ"));
    tc<QAbstractButton>(QStringLiteral("btnPagePreview"))->click();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).prompt.toStdString();
    const auto previews = TestWindows::topLevel<fPreviewPageCT>();
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(previews[0]->windowTitle(), QStringLiteral("居住用 棟一覧プレビュー"));
    // The process tag is part of the file name, which keeps the pages of two running programs
    // apart.
    QFile page(folder.path(QStringLiteral("Html/PreviewTouList.") + ProcessFiles::tag() + QStringLiteral(".html")));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_TRUE(TextCodec::fromCp932(page.readAll()).contains(QStringLiteral("未保存トップ")));
    // The preview needs the unsaved values in the record while the page is built. Afterwards the
    // record has to be as it was.
    EXPECT_TRUE(HpKyojyu[0] == before);

    // In the browser: the preview window closes and the launcher gets the page.
    LauncherSpy spy;
    // The spy lives on the stack, so it is taken out again before the test ends.
    Launcher::setInstance(&spy);
    tc<QAbstractButton>(QStringLiteral("chkBrowserPrev"))->click();
    tc<QAbstractButton>(QStringLiteral("opPage(1)"))->click();
    tc<QAbstractButton>(QStringLiteral("btnPagePreview"))->click();
    Launcher::setInstance(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(spy.documents.size(), 1);
    EXPECT_EQ(spy.documents[0], Html::PreviewTouShousaiPath());
    // Two outcomes are accepted: the preview window is gone, or it still exists but is hidden.
    EXPECT_TRUE(TestWindows::topLevel<fPreviewPageCT>().isEmpty() || !TestWindows::topLevel<fPreviewPageCT>()[0]->isVisible());
    // The browser box was ticked but not saved, so the record keeps its old value.
    EXPECT_EQ(HpKyojyu[0].PreviewBrowseTou, before.PreviewBrowseTou);
}

// The record comes back as it was without a re-read of the settings file, so a value
// of the file that cannot be read leaves no unsaved value behind.
TEST_F(TouPage, APreviewPutsTheRecordBackWhenTheSettingsCannotBeReadAgain) {
    writeTemplate(QStringLiteral("DesignTemplate_h_TK.txt"), QStringLiteral("[[ %ページ履歴リンク% ]]"));
    ASSERT_NE(openSettings(), nullptr);
    const HpPageSetting before = HpKyojyu[0];
    // A value that LoadHomepage() refuses, as the next line confirms.
    hpSetting(QStringLiteral("Kyojyu"), QStringLiteral("AddTagCssB"), QStringLiteral("99999"));
    ASSERT_THROW(SysFile::LoadHomepage(), AppError);
    // The failed load may have filled the record in part, so it is put back by hand to give the
    // preview a known start.
    HpKyojyu[0] = before;
    tc<QLineEdit>(QStringLiteral("txtTopPageString(0)"))->setText(QStringLiteral("未保存トップ"));
    // A preview that read the file again to undo its changes would throw here.
    EXPECT_NO_THROW(tc<QAbstractButton>(QStringLiteral("btnPagePreview"))->click());
    EXPECT_TRUE(HpKyojyu[0] == before);
    // Makes the file readable again for what runs after this test.
    hpSetting(QStringLiteral("Kyojyu"), QStringLiteral("AddTagCssB"), QStringLiteral("0"));
}

// An unsaved font size shows through the preview's own sheet beside the site's, which the
// preview page links; the site's sheet, which the next upload sends, stays as it was, and
// the preview's sheet goes with the preview pages.
TEST_F(TouPage, APreviewWritesItsOwnSheetAndLeavesTheSitesAlone) {
    // The templates link the site's sheet by its plain name; the preview has to replace this name
    // in the page that it writes.
    writeTemplate(QStringLiteral("DesignTemplate_h_TK.txt"), QStringLiteral("<link href=\"k_toulist.css\" rel=\"stylesheet\">"));
    writeTemplate(QStringLiteral("DesignTemplate_TK.txt"), QStringLiteral("<link href=\"k_tou_description.css\" rel=\"stylesheet\">"));
    // A recognisable content in place of a real sheet: a rewritten sheet would no longer match it
    // byte for byte.
    const QByteArray saved = "/* saved */\r\n";
    for (const char* sheet : {"Html/k_toulist.css", "Html/g/syousai/k_tou_description.css"}) {
        QDir().mkpath(QFileInfo(folder.path(QString::fromLatin1(sheet))).absolutePath());
        QFile f(folder.path(QString::fromLatin1(sheet)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(saved);
    }
    ASSERT_NE(openSettings(), nullptr);
    // The list page lies directly below Html and the detail page two folders deeper, each beside
    // its own sheet.
    const struct {
        int page;
        const char16_t* font;
        const char16_t* folder;  // of page and sheet, below Html/
        const char16_t* sheet;
    } cases[] = {
        {0, u"txtFont(0)", u"", u"k_toulist"},
        {1, u"txtFont(1)", u"g/syousai/", u"k_tou_description"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.sheet).toStdString());
        tc<QAbstractButton>(QStringLiteral("opPage(%1)").arg(c.page))->click();
        tc<QLineEdit>(QString::fromUtf16(c.font))->setText(QStringLiteral("Sans,17,False,False"));
        boxes.clear();
        tc<QAbstractButton>(QStringLiteral("btnPagePreview"))->click();
        EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).prompt.toStdString();

        const QString html = folder.path(QStringLiteral("Html/") + QString::fromUtf16(c.folder));
        // The tag stands between the sheet's name and the extension: k_toulist, a dot, the tag,
        // then .css.
        const QString own = QString::fromUtf16(c.sheet) + u'.' + ProcessFiles::tag() + QStringLiteral(".css");
        QFile page(c.page == 0 ? Html::PreviewTouListPath() : Html::PreviewTouShousaiPath());
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        const QString text = TextCodec::fromCp932(page.readAll());
        EXPECT_TRUE(text.contains(QStringLiteral("<link href=\"") + own + u'"')) << text.left(400).toStdString();
        QFile sheet(html + own);
        ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromUtf8(sheet.readAll()).contains(QStringLiteral("font-size: 17px;")));
        QFile site(html + QString::fromUtf16(c.sheet) + QStringLiteral(".css"));
        ASSERT_TRUE(site.open(QIODevice::ReadOnly));
        EXPECT_EQ(site.readAll(), saved);
    }
    // The clean-up must tell the two names apart: the sheet with the tag goes, the site's sheet
    // stays.
    Html::RemovePreviewFiles();
    for (const auto& c : cases) {
        const QString html = folder.path(QStringLiteral("Html/") + QString::fromUtf16(c.folder));
        EXPECT_FALSE(QFileInfo::exists(html + QString::fromUtf16(c.sheet) + u'.' + ProcessFiles::tag() + QStringLiteral(".css")));
        EXPECT_TRUE(QFileInfo::exists(html + QString::fromUtf16(c.sheet) + QStringLiteral(".css")));
    }
}

TEST_F(TouPage, ThePreviewTakesTheEditorTextForTheTemplateOfItsNode) {
    // The detail template pulls in the item list, so a row typed into the item template shows up
    // inside the saved detail text.
    writeTemplate(QStringLiteral("DesignTemplate_TK.txt"), QStringLiteral("<detail>[[ %棟物件一覧% ]]</detail>"));
    writeTemplate(QStringLiteral("ListValueTemplate_TK.txt"), QStringLiteral("<tr>saved row</tr>"));
    ASSERT_NE(openSettings(), nullptr);
    // "shows" is the typed text and "keeps" comes from a template that was not edited, so the page
    // must mix the editor's text with files from the folder. With the footer typed, the header
    // still reads DesignTemplate_h_TK.
    const struct {
        int page;
        const char16_t* node;
        const char16_t* typed;
        const char16_t* shows;
        const char16_t* keeps;
    } cases[] = {
        {0, u"フッター", u"<f>unsaved foot</f>", u"<f>unsaved foot</f>", u"DesignTemplate_h_TK"},
        {0, u"ヘッダー", u"<h>unsaved head</h>", u"<h>unsaved head</h>", u"DesignTemplate_f_T"},
        {1, u"物件一覧項目データ", u"<tr>unsaved row</tr>", u"<tr>unsaved row</tr>", u"<detail>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.node).toStdString());
        tc<QAbstractButton>(QStringLiteral("opPage(%1)").arg(c.page))->click();
        clickNode(QString::fromUtf16(c.node));
        type(QString::fromUtf16(c.typed));
        tc<QAbstractButton>(QStringLiteral("btnPagePreview"))->click();
        const QString path = c.page == 0 ? Html::PreviewTouListPath() : Html::PreviewTouShousaiPath();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = TextCodec::fromCp932(f.readAll());
        EXPECT_TRUE(text.contains(QString::fromUtf16(c.shows))) << text.left(400).toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf16(c.keeps)));
        // Nothing is written: answering No keeps the files as they were.
        answers = {MsgBox::vbNo};
        // Switching to the other page (1 - 0 is 1, and 1 - 1 is 0) raises the question about the
        // typed text, which is dropped with No.
        tc<QAbstractButton>(QStringLiteral("opPage(%1)").arg(1 - c.page))->click();
    }
    EXPECT_EQ(templateFile(QStringLiteral("ListValueTemplate_TK.txt")), QStringLiteral("<tr>saved row</tr>\r\n"));
    // The window's title follows the page previewed last, here the detail page.
    EXPECT_EQ(TestWindows::topLevel<fPreviewPageCT>().value(0)->windowTitle(), QStringLiteral("居住用 棟詳細プレビュー"));
}

namespace {
// A file that cannot be opened gives empty bytes, the same as an empty file. The test rules both
// out before it compares.
QByteArray shippedBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

TEST_F(TouPage, APickedHeaderIsShownInTheDetailPreviewBeforeItIsSaved) {
    writeTemplate(QStringLiteral("DesignTemplate_TK.txt"), QStringLiteral("<h1>[[ %詳細ページタイトル% ]]</h1>"));
    ASSERT_NE(openSettings(), nullptr);
    const QString shippedHeader = folder.path(QStringLiteral("Html/option/k_touheader.gif"));
    const QByteArray shipped = shippedBytes(shippedHeader);
    ASSERT_FALSE(shipped.isEmpty());
    const QString picked = folder.path(QStringLiteral("pictures/new.gif"));
    QDir().mkpath(QFileInfo(picked).absolutePath());
    // The name ends in .gif while the content is PNG, because the extension is what the window
    // checks and the size or format plays no part in this test.
    QImage(10, 5, QImage::Format_RGB32).save(picked, "PNG");
    picks = {picked};
    tc<QAbstractButton>(QStringLiteral("pbSansyo"))->click();
    tc<QAbstractButton>(QStringLiteral("opPage(1)"))->click();
    tc<QAbstractButton>(QStringLiteral("btnPagePreview"))->click();
    QFile f(Html::PreviewTouShousaiPath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The page refers to the picked file at its own path, since no copy of it exists in the site's
    // folder yet.
    EXPECT_TRUE(TextCodec::fromCp932(f.readAll()).contains(QStringLiteral("<h1><img src=\"") + picked + QStringLiteral("\"></h1>")));
    EXPECT_EQ(shippedBytes(shippedHeader), shipped);  // the picked one is installed only by a save
}

TEST_F(TouPage, TheFixedKeyWindowOpensForTheEditorAndClosesForTheHeyadomeNode) {
    ASSERT_NE(openSettings(), nullptr);
    tc<QAbstractButton>(QStringLiteral("opPage(1)"))->click();
    tc<QAbstractButton>(QStringLiteral("pbConstKey"))->click();
    EXPECT_TRUE(mShellKt::IsFormLoaded(QStringLiteral("fFixedKeyMast")));
    // Ticking the box only adds the node. The window for the fixed keys closes when that node is
    // chosen, because its template takes none.
    tc<QAbstractButton>(QStringLiteral("chkHeyadome(0)"))->click();
    clickNode(QStringLiteral("物件一覧部屋止データ"));
    // The closed window goes with a deferred event, so the check has to wait for it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(mShellKt::IsFormLoaded(QStringLiteral("fFixedKeyMast")));
    tc<QAbstractButton>(QStringLiteral("opPage(0)"))->click();
    tc<QAbstractButton>(QStringLiteral("pbConstKey"))->click();
    EXPECT_TRUE(mShellKt::IsFormLoaded(QStringLiteral("fFixedKeyMast")));
    // The fixed-key window inserts into this window's editor, so it must not outlive it.
    settings->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(mShellKt::IsFormLoaded(QStringLiteral("fFixedKeyMast")));
}

} // namespace
} // namespace HpWinTest
