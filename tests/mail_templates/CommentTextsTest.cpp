// The property-information comment texts: the rows a data set starts with, the kind
// names of the two tables, the sample text of the template editor's preview, and the
// comment window opened through its request: saving, the change question, switching
// the device, the shown flag and moving rows (also a move whose second write fails).
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

#include "core/accounts/cStoreContext.h"
#include "core/shellkt/mShellKt_db.h"
#include "mail/templates/CommentTexts.h"
#include <QTest>

#include "mail/templates/fAutoSendExp.h"
#include "mail/templates/fAutoSendExpRequest.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "support/ChoiceSteps.h"
#include "support/ForcedFailure.h"
#include "support/TempAppFolder.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Checks the comment texts against a database in a temporary folder, comparing what is stored with
// what the window shows. SetUp prepares the tables, opens a connection of the test's own and
// registers the window. Message boxes do not wait for a user: the handler notes the title in boxes
// and takes the reply from answers, so a test fills answers before the click that asks. Window
// tests pass their checks to open(), which installs them as the show hook and then opens the
// window through the registry.
class CommentTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        setStoreContext(&store);
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            // With no reply prepared the box is answered with OK, so an unexpected box does not
            // stop the run but still shows up in boxes.
            boxes << r.title;
            return answers.isEmpty() ? int(MsgBox::vbOK) : answers.takeFirst();
        });
        fAutoSendExp::registerWindow();
    }
    // The hook and the handler hold references into the test, so both are dropped before the
    // fixture goes.
    void TearDown() override {
        fAutoSendExp::setShowHook({});
        WindowRegistry::unregisterFactory(QStringLiteral("fAutoSendExp"));
        MsgBox::setHandler({});
        // This works through the open connection, so it has to come before close().
        clearForcedFailures(db);
        db.close();
        setStoreContext(nullptr);
    }
    // kind:order:shown of the device's rows of the table, in the table's order.
    QStringList rows(const QString& table, int mobile) {
        QStringList out;
        // A table name cannot be bound as a parameter and is joined in, while the device number is
        // bound. ID as the second sort key gives rows with an equal 表示順 a fixed order.
        ldb::Recordset rs = db.openRecordset(u"SELECT * FROM "_qs + table + u" WHERE 携帯フラグ=? ORDER BY 表示順, ID"_qs,
                                             ldb::RecordsetKind::Snapshot, 0, {mobile});
        for (; !rs.eof(); rs.moveNext())
            out << u"%1:%2:%3"_qs.arg(rs[u"情報"].value().toInt()).arg(rs[u"表示順"].value().toInt()).arg(rs[u"表示"].toBool() ? 1 : 0);
        rs.close();
        return out;
    }
    QString textOf(const QString& table, int id) {
        ldb::Recordset rs = db.openRecordset(u"SELECT 説明 FROM "_qs + table + u" WHERE ID=?"_qs, ldb::RecordsetKind::Snapshot, 0, {id});
        // A deleted record gives "(none)", which keeps it apart from a record whose text is empty.
        const QString t = rs.eof() ? u"(none)"_qs : rs[u"説明"].text();
        rs.close();
        return t;
    }
    // Opens the window as the template editor does and runs check on it.
    void open(int mobile, int sendMode, const std::function<void(fAutoSendExp&)>& check) {
        // The hook has to be in place before the opening, because check runs from it.
        fAutoSendExp::setShowHook(check);
        QWidget* none = nullptr;
        ASSERT_TRUE(WindowRegistry::open(FeatureRequest{}, fAutoSendExpRequest{.Mobile = mobile, .SendMode = sendMode}, none));
    }
    static QStringList listed(fAutoSendExp& w) {
        auto* g = w.findChild<FlexGrid*>(u"VsList"_qs);
        QStringList out;
        // Starts at 1 because row 0 is the heading. The flag reads True or False here, where
        // rows() gives 1 or 0.
        for (int r = 1; r < g->Rows(); ++r)
            out << g->TextMatrix(r, g->ColIndex(u"情報"_qs)) + u':' + g->TextMatrix(r, g->ColIndex(u"表示"_qs));
        return out;
    }
    static int col(fAutoSendExp& w, const QString& key) { return w.findChild<FlexGrid*>(u"VsList"_qs)->ColIndex(key); }
    static QString label(fAutoSendExp& w, const char* name) { return w.findChild<QLabel*>(QString::fromLatin1(name))->text(); }
    static QTextEdit* body(fAutoSendExp& w) { return w.findChild<QTextEdit*>(u"rtbBody"_qs); }
    static void click(fAutoSendExp& w, const char* name) { w.findChild<QPushButton*>(QString::fromLatin1(name))->click(); }

    // Declared first and so destroyed last, after the database object that works on files in it.
    TempAppFolder folder;
    cStoreContext store;
    ldb::Database db;
    QStringList boxes;
    // Used up from the front, one reply for each box.
    QList<int> answers;
};

TEST_F(CommentTextsTest, ADataSetStartsWithItsRowsAndTheKindsAreNamedPerTable) {
    EXPECT_EQ(rows(u"雛形説明マスタ"_qs, 1), (QStringList{"1:1:1", "2:2:1", "3:3:1", "4:4:1"}));
    EXPECT_EQ(rows(u"雛形説明マスタ"_qs, 2).size(), 4);
    // This table counts its kinds from 0 and the other from 1, so here the place is the kind plus
    // one: "2:3:1" is kind 2 in third place, shown.
    EXPECT_EQ(rows(u"帯送信用雛型説明マスタ"_qs, 2), (QStringList{"0:1:1", "1:2:1", "2:3:1", "3:4:1", "4:5:1", "5:6:1"}));
    // The suffix 2 gets tables of its own, filled with the same number of rows, and the connection
    // already open can read them.
    mShellKt::PrepareDatabases({QString(), u"2"_qs});
    EXPECT_EQ(rows(u"雛形説明マスタ2"_qs, 2).size(), 4);
    EXPECT_EQ(rows(u"帯送信用雛型説明マスタ2"_qs, 1).size(), 6);

    // The same number means different things in the two tables: kind 1 is 成約済送信用 with send mode 0
    // but 商談中送信用 with send mode 1. A kind outside the table's range, such as 5 with mode 0 or 6
    // with mode 1, has an empty name.
    const struct {
        int sendMode, kind;
        const char16_t* name;
    } names[] = {{0, 1, u"成約済送信用"}, {0, 2, u"商談中送信用"}, {0, 4, u"賃料変更送信用"}, {0, 0, u""}, {0, 5, u""},
                 {1, 0, u"再送信用"},     {1, 1, u"商談中送信用"}, {1, 2, u"成約済送信用"},  {1, 3, u"部屋止め送信用"},
                 {1, 5, u"マッチング物件送信用"}, {1, 6, u""}};
    for (const auto& n : names)
        EXPECT_EQ(CommentTexts::KindName(n.sendMode, n.kind), QString::fromUtf16(n.name)) << n.sendMode << ',' << n.kind;
}

TEST_F(CommentTextsTest, TheSampleHoldsTheShownTextsOfTheDeviceInOrder) {
    db.execute(u"UPDATE 帯送信用雛型説明マスタ SET 表示=False WHERE 携帯フラグ=1 AND 情報<>5 AND 情報<>2"_qs);
    // Place 0 puts kind 5 before kind 2, which keeps place 3. The expected order therefore follows
    // 表示順 and not the kind number.
    db.execute(u"UPDATE 帯送信用雛型説明マスタ SET 説明='マッチ', 表示順=0 WHERE 携帯フラグ=1 AND 情報=5"_qs);
    db.execute(u"UPDATE 帯送信用雛型説明マスタ SET 説明='成約' WHERE 携帯フラグ=1 AND 情報=2"_qs);
    const QString stars(40, u'*');
    const auto block = [&](const QString& text) {
        return u"\r\n"_qs + text + u"\r\n"_qs + stars + u"\r\n\r\n　　　～　ここに物件情報が入ります　～\r\n\r\n"_qs + stars + u"\r\n"_qs;
    };
    EXPECT_EQ(CommentTexts::Sample(14, 1), block(u"マッチ"_qs) + block(u"成約"_qs));
    db.execute(u"UPDATE 帯送信用雛型説明マスタ SET 表示=False"_qs);
    // With no shown row there are no star lines either, just an empty text. The rows of 雛形説明マスタ
    // are still shown at this point, so kind 2 is seen not to read them.
    EXPECT_EQ(CommentTexts::Sample(2, 1), QString());
    // Kind 11 reads the other table.
    db.execute(u"UPDATE 雛形説明マスタ SET 表示=False WHERE 情報<>3"_qs);
    db.execute(u"UPDATE 雛形説明マスタ SET 説明='止め' WHERE 情報=3"_qs);
    EXPECT_EQ(CommentTexts::Sample(11, 2), block(u"止め"_qs));
}

TEST_F(CommentTextsTest, EditingATextAsksBeforeItIsLeft) {
    const QString table = u"帯送信用雛型説明マスタ"_qs;
    bool ran = false;
    // Device 3 matches neither device button. The window then starts on the first device:
    // SSRMode(0) is checked and target() is 1.
    open(3, 1, [&](fAutoSendExp& w) {
        ran = true;
        EXPECT_EQ(w.windowTitle(), u"物件情報コメント編集"_qs);
        EXPECT_TRUE(w.findChild<QPushButton*>(u"SSRMode(0)"_qs)->isChecked());
        EXPECT_EQ(listed(w), (QStringList{u"再送信用:True"_qs, u"商談中送信用:True"_qs, u"成約済送信用:True"_qs,
                                          u"部屋止め送信用:True"_qs, u"賃料変更送信用:True"_qs, u"マッチング物件送信用:True"_qs}));
        // Nothing loaded: 登録 does nothing, leaving never asks.
        click(w, "pbSave");
        // True tells the caller that it may go on.
        EXPECT_TRUE(w.CheckChanged());
        EXPECT_TRUE(boxes.isEmpty());

        // List row 3 is the third place, which holds kind 2, hence 成約済送信用. The last argument is
        // true for the right button.
        w.listClicked(3, col(w, u"説明"_qs), false);
        const int id = label(w, "lblID").toInt();
        EXPECT_EQ(label(w, "lblCategory"), u"成約済送信用"_qs);
        EXPECT_EQ(body(w)->toPlainText(), u"下記の物件は成約済となりました。"_qs);
        body(w)->setPlainText(u"一行目\n二行目"_qs);
        click(w, "pbSave");
        // The edit box separates lines with a bare line feed; the table stores carriage return and
        // line feed.
        EXPECT_EQ(textOf(table, id), u"一行目\r\n二行目"_qs);
        EXPECT_TRUE(boxes.isEmpty());

        // Cancel keeps the device and the edit; No drops it and switches.
        body(w)->setPlainText(u"未保存"_qs);
        // Set before the click, since the question is asked and answered while click() is still
        // running.
        answers = {MsgBox::vbCancel};
        w.findChild<QPushButton*>(u"SSRMode(1)"_qs)->click();
        EXPECT_EQ(boxes, QStringList{u"変更チェック"_qs});
        // A checkable button has already switched when its click is handled, so after Cancel the
        // window has to set both buttons back.
        EXPECT_TRUE(w.findChild<QPushButton*>(u"SSRMode(0)"_qs)->isChecked());
        EXPECT_FALSE(w.findChild<QPushButton*>(u"SSRMode(1)"_qs)->isChecked());
        EXPECT_EQ(w.target(), 1);
        EXPECT_EQ(body(w)->toPlainText(), u"未保存"_qs);
        answers = {MsgBox::vbNo};
        w.findChild<QPushButton*>(u"SSRMode(1)"_qs)->click();
        EXPECT_EQ(w.target(), 2);
        // Switching the device loads no row, so the ID is empty until the next click in the list.
        EXPECT_EQ(label(w, "lblID"), QString());
        EXPECT_EQ(textOf(table, id), u"一行目\r\n二行目"_qs);

        // Yes saves the edit before the next row is loaded.
        boxes.clear();
        w.listClicked(1, col(w, u"説明"_qs), false);
        const int mobileId = label(w, "lblID").toInt();
        body(w)->setPlainText(u"携帯の再送"_qs);
        answers = {MsgBox::vbYes};
        w.listClicked(2, col(w, u"説明"_qs), false);
        EXPECT_EQ(boxes, QStringList{u"変更チェック"_qs});
        EXPECT_EQ(textOf(table, mobileId), u"携帯の再送"_qs);
        EXPECT_EQ(label(w, "lblCategory"), u"商談中送信用"_qs);
        click(w, "pbReturn");
        EXPECT_FALSE(w.isVisible());
    });
    // Without this the test would pass even if the hook had not run, as the expectations inside it
    // would be skipped.
    EXPECT_TRUE(ran);
}

TEST_F(CommentTextsTest, EveryRowTheUserMakesCurrentIsLoadedAfterTheChangeCheck) {
    const QString table = u"雛形説明マスタ"_qs;
    open(1, 0, [&](fAutoSendExp& w) {
        w.show();
        QCoreApplication::processEvents();
        auto* g = w.findChild<FlexGrid*>(u"VsList"_qs);
        const int text = col(w, u"説明"_qs), shown = col(w, u"表示"_qs);
        const auto kind = [g](int row) { return g->TextMatrix(row, g->ColIndex(u"情報"_qs)); };
        // The expected kinds are read while the list is built, before the first step. The label
        // names the loaded row: setRow(1) moves the current row but loads nothing, so it still
        // shows the kind of row 4, and the next down arrow goes from row 1 to row 2.
        runChoiceSteps({
            {"a left press on row 1", pressOn(g, 1, text), kind(1)},
            {"the down arrow", keyOn(g, Qt::Key_Down), kind(2)},
            {"a right press on row 4", pressOn(g, 4, text, Qt::RightButton), kind(4)},
            {"row 1 made current by code", [g] { g->setRow(1); }, kind(4)},
            {"the down arrow from it", keyOn(g, Qt::Key_Down), kind(2)},
        }, [&w] { return label(w, "lblCategory"); });
        EXPECT_TRUE(boxes.isEmpty());

        // An edited text asks before the keys leave it; Cancel keeps the row and the edit.
        body(w)->setPlainText(u"未保存"_qs);
        answers = {MsgBox::vbCancel};
        QTest::keyClick(g, Qt::Key_Down);
        EXPECT_EQ(boxes, QStringList{u"変更チェック"_qs});
        EXPECT_EQ(g->Row(), 2);
        EXPECT_EQ(label(w, "lblCategory"), kind(2));
        EXPECT_EQ(body(w)->toPlainText(), u"未保存"_qs);
        // A click on the loaded row's flag only switches the flag.
        pressCell(g, 2, shown);
        // Still the one question from the arrow key: switching the flag does not leave the text,
        // so nothing is asked.
        EXPECT_EQ(boxes.size(), 1);
        EXPECT_EQ(rows(table, 1).value(1), u"2:2:0"_qs);
        EXPECT_EQ(body(w)->toPlainText(), u"未保存"_qs);
    });
}

// The database refuses the save the change question asks for, as the user clicks another
// row or 戻る: the refusal is told, the loaded row and its edit stay; the next answer saves.
TEST_F(CommentTextsTest, ARefusedSaveOfAnEditedTextKeepsTheRowAndTheEdit) {
    const QString table = u"雛形説明マスタ"_qs;
    for (const bool atTheClose : {false, true}) {
        SCOPED_TRACE(atTheClose ? "戻る" : "another row");
        // Both passes edit the same record in one database. A different text for the second pass
        // means that the last textOf() check cannot succeed on what the first pass stored.
        const QString edited = atTheClose ? u"閉じる前の編集"_qs : u"未保存"_qs;
        open(1, 0, [&](fAutoSendExp& w) {
            w.show();
            QCoreApplication::processEvents();
            auto* g = w.findChild<FlexGrid*>(u"VsList"_qs);
            const int text = col(w, u"説明"_qs);
            pressCell(g, 2, text);
            const int id = label(w, "lblID").toInt();
            const QString category = label(w, "lblCategory");
            body(w)->setPlainText(edited);
            // The condition 1 is always true, so each UPDATE of this table is refused until
            // clearForcedFailures().
            failWritesWhen(db, table, "UPDATE", u"1"_qs);
            boxes.clear();
            answers = {MsgBox::vbYes};
            if (atTheClose)
                QTest::mouseClick(w.findChild<QPushButton*>(u"pbReturn"_qs), Qt::LeftButton);
            else
                pressCell(g, 4, text);
            EXPECT_EQ(boxes, (QStringList{u"変更チェック"_qs, u"データ登録エラー"_qs}));
            EXPECT_TRUE(w.isVisible());
            // The press was on row 4, yet the current row is 2 again, in step with the text still
            // being edited.
            EXPECT_EQ(g->Row(), 2);
            EXPECT_EQ(label(w, "lblCategory"), category);
            EXPECT_EQ(body(w)->toPlainText(), edited);

            clearForcedFailures(db);
            // The first Yes is used up, and the edit still counts as unsaved, so the same step
            // asks again and this time saves.
            answers = {MsgBox::vbYes};
            if (atTheClose)
                QTest::mouseClick(w.findChild<QPushButton*>(u"pbReturn"_qs), Qt::LeftButton);
            else
                pressCell(g, 4, text);
            EXPECT_EQ(textOf(table, id), edited);
            EXPECT_EQ(w.isVisible(), !atTheClose);
        });
    }
}

// Tab and Shift+Tab leave the comment text for another control and type no tab into it.
TEST_F(CommentTextsTest, TabLeavesTheTextAndTypesNoTab) {
    open(1, 0, [&](fAutoSendExp& w) {
        w.show();
        w.activateWindow();
        // A control has the focus only in an active window, so the focus checks below depend on
        // this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        auto* g = w.findChild<FlexGrid*>(u"VsList"_qs);
        pressCell(g, 1, col(w, u"説明"_qs));
        const QString loaded = body(w)->toPlainText();
        // Qt treats Key_Tab with Shift as a step back, so the two passes leave the text in both
        // directions.
        for (const Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
            body(w)->setFocus(Qt::MouseFocusReason);
            QCoreApplication::processEvents();
            ASSERT_TRUE(body(w)->hasFocus());
            QTest::keyClick(body(w), Qt::Key_Tab, mods);
            QCoreApplication::processEvents();
            EXPECT_NE(QApplication::focusWidget(), body(w));
            EXPECT_EQ(body(w)->toPlainText(), loaded);
        }
        EXPECT_TRUE(boxes.isEmpty());
    });
}

TEST_F(CommentTextsTest, TheShownFlagAndMovingRows) {
    const QString table = u"雛形説明マスタ"_qs;
    open(1, 0, [&](fAutoSendExp& w) {
        EXPECT_EQ(w.windowTitle(), u"物件変更コメント編集"_qs);
        auto* g = w.findChild<FlexGrid*>(u"VsList"_qs);
        // The flag: a click in its column switches it (the right button does not).
        w.listClicked(2, col(w, u"表示"_qs), true);
        w.listClicked(2, col(w, u"表示"_qs), false);
        // One switch in total: had the right button switched as well, the left click would have
        // undone it and row 2 would read "2:2:1".
        EXPECT_EQ(rows(table, 1), (QStringList{"1:1:1", "2:2:0", "3:3:1", "4:4:1"}));
        EXPECT_EQ(listed(w).value(1), u"商談中送信用:False"_qs);
        // A click on the flag does not load the row for editing.
        EXPECT_EQ(label(w, "lblID"), QString());
        // The middle button switches it too, with a real click on the cell.
        w.show();
        QCoreApplication::processEvents();
        // Model indexes leave out the fixed rows and columns: with one fixed row, grid row 2 is
        // model row 1.
        const QPoint at = g->visualRect(g->model()->index(2 - g->FixedRows(), col(w, u"表示"_qs) - g->FixedCols())).center();
        QTest::mouseClick(g->viewport(), Qt::MiddleButton, {}, at);
        EXPECT_EQ(rows(table, 1), (QStringList{"1:1:1", "2:2:1", "3:3:1", "4:4:1"}));
        QTest::mouseClick(g->viewport(), Qt::MiddleButton, {}, at);
        EXPECT_EQ(rows(table, 1), (QStringList{"1:1:1", "2:2:0", "3:3:1", "4:4:1"}));
        EXPECT_TRUE(boxes.isEmpty());

        // The first row does not move up, the last not down; a move exchanges two rows.
        g->Select(1, 1);
        click(w, "pbSignUp");
        g->Select(4, 1);
        click(w, "pbSignDown");
        EXPECT_EQ(rows(table, 1), (QStringList{"1:1:1", "2:2:0", "3:3:1", "4:4:1"}));
        click(w, "pbSignUp");
        // The row in fourth place moved up: kind 4 now has place 3 and kind 3 has place 4, and the
        // current row follows to 3.
        EXPECT_EQ(rows(table, 1), (QStringList{"1:1:1", "2:2:0", "4:3:1", "3:4:1"}));
        EXPECT_EQ(g->Row(), 3);
        EXPECT_TRUE(boxes.isEmpty());

        // The second write fails: neither row moved.
        const QString neighbour = g->TextMatrix(2, g->ColIndex(u"ID"_qs));
        // Refuses just the write that changes the neighbour's place; the moved row's own write
        // goes through.
        failWritesWhen(db, table, "UPDATE", u"NEW.ID="_qs + neighbour + u" AND NEW.表示順 <> OLD.表示順"_qs);
        click(w, "pbSignUp");
        EXPECT_EQ(boxes, QStringList{u"データ登録エラー"_qs});
        // Unchanged from before the click, so the first write was taken back together with the
        // failed one.
        EXPECT_EQ(rows(table, 1), (QStringList{"1:1:1", "2:2:0", "4:3:1", "3:4:1"}));
        clearForcedFailures(db);

        // Both records gone meanwhile: one box for each.
        db.execute(u"DELETE FROM "_qs + table + u" WHERE ID IN (?, ?)"_qs,
                   {g->TextMatrix(2, g->ColIndex(u"ID"_qs)), g->TextMatrix(3, g->ColIndex(u"ID"_qs))});
        boxes.clear();
        // The grid still lists the two deleted records, so the move can be tried on them.
        g->Select(3, 1);
        click(w, "pbSignUp");
        EXPECT_EQ(boxes, (QStringList{u"データ登録エラー"_qs, u"データ登録エラー"_qs}));
    });
}

} // namespace
