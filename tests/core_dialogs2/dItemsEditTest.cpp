#include "core/dialogs/dItemsEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "core_dialogs2/DialogTestHelpers.h"
#include "platform/controls/VbTextBox.h"
#include "ui/grid/cSubItems.h"

using namespace DialogTest;

namespace {

const QString kEmpty = QStringLiteral("文字が入力されていません\n１文字以上の文字列を入力してください");
const QString kTaken = QStringLiteral("同じ名称が既に存在します\n違う名称にしてください");

// Types a text into the box one character at a time (keys for ASCII, input-method
// commits for the rest).
void type(VbTextBox* box, const QString& text) {
    for (QChar ch : text) {
        if (ch.unicode() < 128)
            QTest::keyClick(box, char(ch.unicode()));
        else
            box->typeText(QString(ch));
    }
}

class ItemsEditTest : public ::testing::Test {
protected:
    ItemsEditTest() {
        items.Add(QStringLiteral("1"), QStringLiteral("本店"));
        items.Add(QStringLiteral("2"), QStringLiteral("支店"))->setAction(4);  // dropped, not yet removed
        items.Add(QStringLiteral("3"), QStringLiteral("倉庫"))->setAction(1);
        items.Add(QStringLiteral("4"), QStringLiteral("Shop"));
    }
    VbTextBox* box() { return child<VbTextBox>(dlg, QStringLiteral("txtName")); }
    QPushButton* ok() { return child<QPushButton>(dlg, QStringLiteral("pbOk")); }
    QPushButton* cancel() { return child<QPushButton>(dlg, QStringLiteral("pbCancel")); }
    QStringList prompts() const {
        QStringList out;
        for (const MsgBox::Request& r : log.requests)
            out << r.prompt;
        return out;
    }
    // Runs the dialog modally; steps act on it while it is open (each in turn, with
    // the events between them processed).
    short runModal(QString& name, const QString& title, std::function<void()> steps, const QString* rankNames = nullptr) {
        QTimer::singleShot(0, [&] {
            if (QApplication::activeModalWidget() != &dlg) {
                ADD_FAILURE() << "the dialog is not open";
                return;
            }
            dlg.activateWindow();
            QApplication::setActiveWindow(&dlg);
            QApplication::processEvents();
            steps();
            if (dlg.isVisible()) {
                stillOpen = true;
                dlg.pbCancel_Click();
            }
        });
        return rankNames ? dlg.RankShowDlg(name, *rankNames, title) : dlg.ShowDlg(name, items, title);
    }

    MessageLog log;
    cSubItems items;
    dItemsEdit dlg;
    bool stillOpen = false;
};

TEST_F(ItemsEditTest, ControlsAndTheirSettings) {
    dlg.Form_Load(QString(), items, QStringLiteral("店舗名追加"));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("店舗名追加"));
    EXPECT_EQ(child<QLabel>(dlg, QStringLiteral("Label1"))->text(), QStringLiteral("名称"));
    EXPECT_EQ(ok()->text(), QStringLiteral("OK"));
    EXPECT_EQ(cancel()->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(box()->imeMode(), 4);  // hiragana
    EXPECT_TRUE(box()->testAttribute(Qt::WA_InputMethodEnabled));
    box()->typeText(QString(300, QChar(u'名')));
    EXPECT_EQ(box()->text().size(), 255);
}

TEST_F(ItemsEditTest, WhichNamesAreTaken) {
    struct Case { const char* start; const char* typed; short result; const char* message; };
    const Case cases[] = {
        {"", "新店", 0, ""},
        {"", "本店", -1, "taken"},
        {"", "倉庫", -1, "taken"},       // changed, still there
        {"", "支店", 0, ""},             // dropped: free again
        {"", "shop", 0, ""},             // letter case counts
        {"", "Ｓｈｏｐ", 0, ""},         // so does the width
        {"", "  新店  ", 0, ""},         // the ends are trimmed
        {"本店", "本店", 0, ""},         // unchanged: never its own duplicate
        {"", "   ", -1, "empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        log.requests.clear();
        stillOpen = false;
        QString name = QString::fromUtf8(c.start);
        const short r = runModal(name, QStringLiteral("店舗名追加"), [&] {
            box()->selectAll();
            type(box(), QString::fromUtf8(c.typed));
            ok()->click();
        });
        const QString message = QString::fromUtf8(c.message);
        EXPECT_EQ(r, c.result);
        EXPECT_EQ(stillOpen, c.result != 0);  // a refused name keeps the dialog open
        if (c.result == 0)
            EXPECT_EQ(name, QString::fromUtf8(c.typed).trimmed());
        else
            EXPECT_EQ(name, QString::fromUtf8(c.start));
        EXPECT_EQ(prompts(), message.isEmpty() ? QStringList()
                                               : QStringList{message == u"taken" ? kTaken : kEmpty});
        if (!log.requests.isEmpty()) {
            EXPECT_EQ(log.requests[0].title, QStringLiteral("店舗名追加"));
            EXPECT_EQ(log.requests[0].buttons, int(MsgBox::vbCritical));
        }
    }
}

TEST_F(ItemsEditTest, CommaSeparatedNames) {
    const QString names = QStringLiteral("A,B,C");
    struct Case { const char* start; const char* typed; short result; };
    const Case cases[] = {{"", "A", -1}, {"", "B", -1}, {"", "C", -1}, {"", "D", 0}, {"B", "B", 0}, {"", "b", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        log.requests.clear();
        QString name = QString::fromUtf8(c.start);
        const short r = runModal(name, QStringLiteral("ランク表示名編集"), [&] {
            box()->selectAll();
            type(box(), QString::fromUtf8(c.typed));
            ok()->click();
        }, &names);
        EXPECT_EQ(r, c.result);
        EXPECT_EQ(prompts(), c.result == 0 ? QStringList() : QStringList{kTaken});
    }
    // No names: anything but an empty name.
    QString name;
    const QString none;
    EXPECT_EQ(runModal(name, QStringLiteral("t"), [&] { type(box(), QStringLiteral("A")); ok()->click(); }, &none), 0);
    EXPECT_EQ(name, QStringLiteral("A"));
}

TEST_F(ItemsEditTest, TheCheckRunsAsTheFocusLeavesTheBox) {
    // Clicking OK on an empty box: the message, and the button does not act.
    QString name;
    bool focusBack = false;
    short r = runModal(name, QStringLiteral("店舗名追加"), [&] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        box()->setFocus();
        type(box(), QStringLiteral("   "));
        QTest::mouseClick(ok(), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_TRUE(box()->text().isEmpty());  // the blanks are cleared with the message
        focusBack = box()->hasFocus();
        // Cancel in the same state shows the same message first.
        QTest::mouseClick(cancel(), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(dlg.isVisible());
        // A name, then OK: accepted with one check only.
        type(box(), QStringLiteral("新店"));
        QTest::mouseClick(ok(), Qt::LeftButton);
    });
    EXPECT_EQ(r, 0);
    EXPECT_EQ(name, QStringLiteral("新店"));
    EXPECT_TRUE(focusBack);
    EXPECT_EQ(prompts(), (QStringList{kEmpty, kEmpty}));

    // The close box cancels at once, without a check.
    log.requests.clear();
    name = QStringLiteral("本店");
    r = runModal(name, QStringLiteral("店舗名変更"), [&] {
        box()->clear();
        dlg.close();
    });
    EXPECT_EQ(r, -1);
    EXPECT_FALSE(stillOpen);
    EXPECT_EQ(name, QStringLiteral("本店"));
    EXPECT_TRUE(log.requests.isEmpty());
}

TEST_F(ItemsEditTest, EnterChecksThenConfirms) {
    QString name;
    const short r = runModal(name, QStringLiteral("区分追加"), [&] {
        QTest::keyClick(box(), Qt::Key_Return);
        EXPECT_TRUE(dlg.isVisible());
        type(box(), QStringLiteral("本店"));
        QTest::keyClick(box(), Qt::Key_Return);
        EXPECT_TRUE(dlg.isVisible());
        box()->selectAll();
        type(box(), QStringLiteral("区分A"));
        QTest::keyClick(box(), Qt::Key_Enter);
    });
    EXPECT_EQ(r, 0);
    EXPECT_EQ(name, QStringLiteral("区分A"));
    EXPECT_EQ(prompts(), (QStringList{kEmpty, kTaken}));  // once each: no default button joins in
}

// The name is trimmed of half-width blanks only: a full-width blank at its end stays.
TEST_F(ItemsEditTest, OnlyHalfWidthBlanksAreTrimmed) {
    const struct {
        bool rank;
        const char16_t* typed;
        const char16_t* name;
    } cases[] = {{false, u"新店　", u"新店　"}, {false, u"新店 ", u"新店"}, {true, u"新店　", u"新店　"},
                 {true, u"新 店  ", u"新 店"}};
    const QString names = QStringLiteral("本店,支店");
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.typed).toStdString());
        QString name;
        const short r = runModal(name, QStringLiteral("区分追加"), [&] {
            type(box(), QString::fromUtf16(c.typed));
            QTest::mouseClick(ok(), Qt::LeftButton);
        }, c.rank ? &names : nullptr);
        EXPECT_EQ(r, 0);
        EXPECT_EQ(name, QString::fromUtf16(c.name));
    }
}

TEST_F(ItemsEditTest, BlanksAtTheFrontLeaveTheBoxAsItChanges) {
    // Each row types into an empty box, then (where given) types more at a caret position.
    struct Case { bool rank; const char* typed; int caret; const char* inserted; const char* shown; int caretAfter; };
    const Case cases[] = {
        {false, "   ", -1, "", "", 0},                   // blanks only: empty while typed
        {false, " 新店", -1, "", "新店", 2},
        {false, "新 店", -1, "", "新 店", 3},             // typed between words it stays
        {false, "新店 ", -1, "", "新店 ", 3},             // the end waits for the check
        {false, "新店", 0, " ", "新店", 0},               // typed at the front it goes, caret kept
        {false, "新店", 1, " ", "新 店", 2},
        {true, " A B", -1, "", "A B", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + "/" + c.inserted);
        if (c.rank)
            dlg.Form_Load(QString(), QStringLiteral("X,Y"), QStringLiteral("t"));
        else
            dlg.Form_Load(QString(), items, QStringLiteral("t"));
        type(box(), QString::fromUtf8(c.typed));
        if (c.caret >= 0) {
            box()->setCursorPosition(c.caret);
            type(box(), QString::fromUtf8(c.inserted));
        }
        EXPECT_EQ(box()->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(box()->cursorPosition(), c.caretAfter);
    }
    // A paste at the front loses its leading blank; the caret stays after what was pasted.
    dlg.Form_Load(QString(), items, QStringLiteral("t"));
    type(box(), QStringLiteral("AZ"));
    box()->setCursorPosition(0);
    QApplication::clipboard()->setText(QStringLiteral(" b c"));
    QTest::keyClick(box(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box()->text(), QStringLiteral("b cAZ"));
    EXPECT_EQ(box()->cursorPosition(), 3);
}

TEST_F(ItemsEditTest, CharactersANameNeverHolds) {
    // Typed: "|", "'", "[" and "," never enter, through either entry point.
    for (bool rank : {false, true}) {
        SCOPED_TRACE(rank);
        if (rank)
            dlg.Form_Load(QString(), QStringLiteral("A,B"), QStringLiteral("t"));
        else
            dlg.Form_Load(QString(), items, QStringLiteral("t"));
        type(box(), QStringLiteral("a|b'c[d,e"));
        EXPECT_EQ(box()->text(), QStringLiteral("abcde"));
    }
    // A name passed in is shown cleaned, and taken cleaned when confirmed unchanged.
    dlg.Form_Load(QStringLiteral("A|B,C\r\nD"), items, QStringLiteral("t"));
    EXPECT_EQ(box()->text(), QStringLiteral("AB,CD"));  // a comma may stay in a list name
    dlg.pbOk_Click();
    EXPECT_EQ(dlg.result(), 0);
    EXPECT_EQ(dlg.name(), QStringLiteral("AB,CD"));
    dlg.Form_Load(QStringLiteral("A|B,C"), QStringLiteral("X"), QStringLiteral("t"));
    EXPECT_EQ(box()->text(), QStringLiteral("ABC"));

    // Pasted: the bar goes through both entry points, the comma always in the comma mode.
    QApplication::clipboard()->setText(QStringLiteral("x|y,z"));
    dlg.Form_Load(QString(), QStringLiteral("A,B"), QStringLiteral("t"));
    QTest::keyClick(box(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box()->text(), QStringLiteral("xyz"));
    dlg.Form_Load(QString(), items, QStringLiteral("t"));
    QTest::keyClick(box(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(box()->text().contains(u'|'));
    EXPECT_TRUE(box()->text().startsWith(QStringLiteral("xy")));
    EXPECT_EQ(box()->text(), QStringLiteral("xy,z"));  // the pasted comma stays here
    // typed, the comma goes in both
    dlg.Form_Load(QString(), items, QStringLiteral("t"));
    QTest::keyClicks(box(), QStringLiteral("p,q"));
    EXPECT_EQ(box()->text(), QStringLiteral("pq"));
}

} // namespace
