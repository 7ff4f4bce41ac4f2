/*
 * Drives the dialog that edits the name, code and REINS name of a line or station, and checks its
 * messages, its result and what reaches the item. A test sets type, title and label with
 * prepare(), then calls Form_Load with the item, its siblings and a default code, fills the boxes
 * and ends with OK or Cancel. Message boxes are caught by a handler that records prompt and title.
 * Tests that depend on focus first show the dialog as the active window; the table of checks calls
 * the OK handler on the hidden dialog.
 */
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "core_inputaids/InputTestHelpers.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "property/dRailEdit.h"
#include "ui/grid/cGroupItems.h"
#include "ui/grid/cSubItems.h"

namespace {

const QString kNoCode = QStringLiteral("ﾚｲﾝｽﾞ番号が入力されていません");
const QString kTaken = QStringLiteral("同じ名前が既に存在します\n違う名前にしてください");

class RailNameDialogTest : public ::testing::Test {
protected:
    RailNameDialogTest() {
        // The handler answers OK at once, so no message box waits for a user, and the tests can
        // compare the recorded prompts and titles.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            messages << r.prompt;
            titles << r.title;
            return int(MsgBox::vbOK);
        });
        // The siblings cover the three states that matter for the duplicate check: a stored item,
        // one marked deleted (4) and one added (2). The value of an item holds its code and the
        // tag its REINS name.
        auto live = lines.Add(QStringLiteral("0"), QStringLiteral("本線"));
        live->setValue(QStringLiteral("0001"));
        live->setTag(QStringLiteral("ホンセン"));
        lines.Add(QStringLiteral("1"), QStringLiteral("廃線"))->setAction(4);  // deleted, not yet stored
        lines.Add(QStringLiteral("2"), QStringLiteral("新線"))->setAction(2);  // added in this edit
        stations.Add(QStringLiteral("0"), QStringLiteral("渋谷"));
    }
    // The handler captures this fixture, so it has to be removed before the fixture is gone.
    ~RailNameDialogTest() override { MsgBox::setHandler({}); }

    VbTextBox* box(const char* name) { return dlg.findChild<VbTextBox*>(QString::fromLatin1(name)); }
    // Called ahead of Form_Load. The title is also the title of the messages, and the label is
    // part of their text, as in 沿線名が入力されていません.
    void prepare(long type, const QString& label) {
        dlg.setReinsType(type);
        dlg.setTitle(label + QStringLiteral("追加"));
        dlg.setLabelName(label);
    }
    void fill(const QString& name, const QString& code, const QString& reinsName) {
        box("txtName")->setText(name);
        box("txtReinsNumber")->setText(code);
        box("txtReinsName")->setText(reinsName);
    }
    // Shows the loaded dialog as the active window, so that focus moves are real.
    void showActive() {
        dlg.show();
        dlg.activateWindow();
        QApplication::setActiveWindow(&dlg);
        QApplication::processEvents();
    }

    QStringList messages, titles;
    cGroupItems lines;
    cSubItems stations;
    // Declared last and therefore destroyed first, while the lists handed to Form_Load still
    // exist.
    dRailEdit dlg;
};

TEST_F(RailNameDialogTest, ChecksByReinsType) {
    struct Case {
        const char* what;
        long type;
        bool station;
        QString name, code, reinsName;
        QString message;  // empty: accepted
        QString storedCode, storedReinsName;
    };
    // The type decides what an empty code means. Types 0 and 7 refuse it, type 2 takes the default
    // given to Form_Load, 9999 for a line and 999 for a station. A typed code wins over the
    // default, as 77 does for type 4. An empty REINS name is filled from the name. Blanks alone
    // count as no code, but blanks around digits are stored as typed. A name may repeat that of a
    // deleted sibling, not that of a stored or added one.
    const QList<Case> cases = {
        {"type 0 refuses an empty code", 0, false, QStringLiteral("東西線"), QString(), QString(), kNoCode, {}, {}},
        {"type 0 fills the REINS name from the name", 0, false, QStringLiteral("東西線"), QStringLiteral("0012"), QString(),
         {}, QStringLiteral("0012"), QStringLiteral("東西線")},
        {"type 1 keeps a typed REINS name", 1, true, QStringLiteral("恵比寿"), QStringLiteral("5"), QStringLiteral("エビス"),
         {}, QStringLiteral("5"), QStringLiteral("エビス")},
        {"type 2 line takes 9999", 2, false, QStringLiteral("東西線"), QString(), QString(), {}, QStringLiteral("9999"),
         QStringLiteral("東西線")},
        {"type 2 station takes 999", 2, true, QStringLiteral("新宿"), QString(), QString(), {}, QStringLiteral("999"),
         QStringLiteral("新宿")},
        {"type 4 keeps a typed code", 4, true, QStringLiteral("新宿"), QStringLiteral("77"), QString(), {},
         QStringLiteral("77"), QStringLiteral("新宿")},
        {"type 7 applies no default", 7, false, QStringLiteral("東西線"), QString(), QString(), kNoCode, {}, {}},
        {"a code of blanks is refused", 0, false, QStringLiteral("東西線"), QStringLiteral("   "), QString(), kNoCode, {},
         {}},
        {"blanks around digits are stored", 0, false, QStringLiteral("東西線"), QStringLiteral(" 12 "), QString(), {},
         QStringLiteral(" 12 "), QStringLiteral("東西線")},
        {"the name of a live item is refused", 2, false, QStringLiteral("本線"), QString(), QString(), kTaken, {}, {}},
        {"the name of an added item is refused", 2, false, QStringLiteral("新線"), QString(), QString(), kTaken, {}, {}},
        {"the name of a deleted item is accepted", 2, false, QStringLiteral("廃線"), QString(), QString(), {},
         QStringLiteral("9999"), QStringLiteral("廃線")},
        {"an empty name is refused", 2, false, QString(), QStringLiteral("1"), QStringLiteral("x"),
         QStringLiteral("沿線名が入力されていません"), {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        titles.clear();
        const QString label = c.station ? QStringLiteral("駅名") : QStringLiteral("沿線名");
        prepare(c.type, label);
        // A new item for each case, so that anything found in it afterwards was written by this
        // OK.
        cGroupItem line;
        cSubItem station;
        if (c.station)
            dlg.Form_Load(station, stations, QStringLiteral("999"));
        else
            dlg.Form_Load(line, lines, QStringLiteral("9999"));
        fill(c.name, c.code, c.reinsName);
        // No box gains or loses the focus here, so the defaults and checks seen below come from OK
        // itself and not from leaving a box.
        dlg.pbOk_Click();
        const QString name = c.station ? station.Name() : line.Name();
        const QString code = c.station ? station.Value().toString() : line.Value().toString();
        const QString tag = c.station ? station.Tag() : line.Tag();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages.isEmpty()) << messages.join(u'/').toStdString();
            // The result is 0 after an accepted OK and -1 otherwise.
            EXPECT_EQ(dlg.result(), 0);
            EXPECT_EQ(name, c.name);
            EXPECT_EQ(code, c.storedCode);
            EXPECT_EQ(tag, c.storedReinsName);
        } else {
            EXPECT_EQ(messages, QStringList{c.message});
            EXPECT_EQ(titles, QStringList{label + QStringLiteral("追加")});
            // One dialog serves all cases, so -1 after an accepted case also shows that the
            // earlier 0 does not linger.
            EXPECT_EQ(dlg.result(), -1);
            EXPECT_TRUE(name.isEmpty() && code.isEmpty() && tag.isEmpty());  // the fresh item is untouched
        }
    }
}

TEST_F(RailNameDialogTest, LeavingTheNameFillsTheReinsFields) {
    prepare(0, QStringLiteral("沿線名"));
    cGroupItem line;
    dlg.Form_Load(line, lines, QStringLiteral("9999"));
    EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("lbName"))->text(), QStringLiteral("沿線名"));
    // The REINS label is built from the label name, with ﾚｲﾝｽﾞ in front of it; the number label is
    // the same for lines and stations.
    EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("lbReinsName"))->text(), QStringLiteral("ﾚｲﾝｽﾞ沿線名"));
    EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("lbReinsNumber"))->text(), QStringLiteral("ﾚｲﾝｽﾞ番号"));
    EXPECT_EQ(box("txtReinsNumber")->imeMode(), 2);
    EXPECT_EQ(box("txtName")->maxByteLength(), 50);
    EXPECT_EQ(box("txtReinsNumber")->maxByteLength(), 50);
    EXPECT_EQ(box("txtReinsName")->maxByteLength(), 128);
    showActive();
    box("txtName")->setFocus();
    QApplication::processEvents();
    // Forbidden characters go at once; a blank at the end stays while typing.
    box("txtName")->typeText(QStringLiteral("東'西線 "));
    EXPECT_EQ(box("txtName")->text(), QStringLiteral("東西線 "));
    // Tab takes the focus off the name, and this is what copies it to the REINS name. The copy is
    // trimmed: "東西線 " arrives as "東西線".
    QTest::keyClick(box("txtName"), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(box("txtReinsName")->text(), QStringLiteral("東西線"));
    EXPECT_TRUE(box("txtReinsNumber")->text().isEmpty());  // type 0: no default code
    EXPECT_TRUE(messages.isEmpty());
    dlg.pbCancel_Click();
}

// A blank typed between two words stays in the box; blanks at the front go at once, and
// OK takes the names trimmed.
TEST_F(RailNameDialogTest, ABlankTypedBetweenWordsStaysAndOkTrims) {
    prepare(0, QStringLiteral("沿線名"));
    cGroupItem line;
    dlg.Form_Load(line, lines, QStringLiteral("9999"));
    showActive();
    // Both boxes follow the same rule while typing: the blank in front never shows, the ones in
    // the middle and at the end stay. Full-width letters in the REINS name are kept as typed.
    const struct {
        const char* box;
        const char* typed;
        const char* shown;
    } cases[] = {{"txtName", " JR 山手線 ", "JR 山手線 "}, {"txtReinsName", "ＪＲ 山手線 ", "ＪＲ 山手線 "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        box(c.box)->setFocus();
        box(c.box)->clear();  // leaving the name filled the REINS name with it
        InputTest::typeKeys(box(c.box), QString::fromUtf8(c.typed));
        EXPECT_EQ(box(c.box)->text(), QString::fromUtf8(c.shown));
    }
    // Type 0 has no default code, so OK would refuse the item without this.
    box("txtReinsNumber")->setText(QStringLiteral("12"));
    QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("pbOk")), Qt::LeftButton);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'/').toStdString();
    EXPECT_EQ(line.Name(), QStringLiteral("JR 山手線"));
    EXPECT_EQ(line.Tag(), QStringLiteral("ＪＲ 山手線"));
}

TEST_F(RailNameDialogTest, EnterInTheNameMovesByType) {
    struct Case {
        long type;
        const char* next;
    };
    // Enter moves to the next box that still needs input. Types 0 and 1 go to the code; types 2
    // and 3 get the default code 9999 and skip to the REINS name. Type 7 stays in the name and
    // gets no default.
    for (const Case& c : {Case{0, "txtReinsNumber"}, Case{1, "txtReinsNumber"}, Case{2, "txtReinsName"},
                          Case{3, "txtReinsName"}, Case{7, "txtName"}}) {
        SCOPED_TRACE(c.type);
        prepare(c.type, QStringLiteral("沿線名"));
        cGroupItem line;
        dlg.Form_Load(line, lines, QStringLiteral("9999"));
        showActive();
        box("txtName")->setFocus();
        QApplication::processEvents();
        box("txtName")->typeText(QStringLiteral("東西線"));
        QTest::keyClick(box("txtName"), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), box(c.next));
        EXPECT_EQ(box("txtName")->text(), QStringLiteral("東西線"));  // Enter typed nothing
        EXPECT_EQ(box("txtReinsNumber")->text(), c.type == 2 || c.type == 3 ? QStringLiteral("9999") : QString());
        EXPECT_TRUE(dlg.isVisible());
        // Ends the edit while the item is still in scope; the next round loads the same dialog
        // with a new one.
        dlg.pbCancel_Click();
    }
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(RailNameDialogTest, CancelAfterARefusedCheckLeavesTheItem) {
    prepare(0, QStringLiteral("沿線名"));
    // An item that is itself in the sibling list, unlike the fresh items of the other tests, so
    // the duplicate check meets its own name.
    auto line = lines.Item(QStringLiteral("0"));
    dlg.Form_Load(*line, lines, QStringLiteral("9999"));
    EXPECT_EQ(box("txtName")->text(), QStringLiteral("本線"));
    showActive();
    box("txtReinsNumber")->setFocus();
    QApplication::processEvents();
    // Blanks only: refused as an empty code, both on leaving the box and at OK.
    box("txtReinsNumber")->setText(QStringLiteral("  "));
    // A click on Cancel first runs the code's check, which keeps the focus.
    QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("pbCancel")), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(messages, QStringList{kNoCode});
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), box("txtReinsNumber"));
    // The unchanged name of the item itself passes; the code still fails at OK.
    dlg.pbOk_Click();
    // The second message comes from OK. A duplicate message for 本線 is not expected, because the
    // item is not compared with itself.
    EXPECT_EQ(messages.size(), 2);
    EXPECT_TRUE(dlg.isVisible());
    dlg.pbCancel_Click();
    EXPECT_EQ(dlg.result(), -1);
    // The blanks typed as code never reach the item; it keeps its code and REINS name from the
    // set-up.
    EXPECT_EQ(line->Name(), QStringLiteral("本線"));
    EXPECT_EQ(line->Value().toString(), QStringLiteral("0001"));
    EXPECT_EQ(line->Tag(), QStringLiteral("ホンセン"));
}

} // namespace
