// The image dialog's comment panel: the limits and the joined lines, the default short
// comment of a new picture, reading and writing the slot's row.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "ImageViewerFixture.h"
#include "support/ContextMenuPick.h"
#include <QLineEdit>
#include <QMenu>
#include <functional>
#include "platform/controls/VbTextBox.h"
#include "platform/ini/IniFile.h"
#include <QFile>
#include <QDir>
#include "ui/grid/FlexGrid.h"

// Runs the viewer's comment boxes and its grid of default short comments in an opened dialog, then
// reads the results back from the database and the settings file. A test seeds its row, picture or
// settings keys, stores its steps in onShown, sets properties on the shared dImageViewEx instance
// and opens it. The handler has to be in place before the open call, because it runs while that
// call is in progress. What a save or a close wrote is checked after the call has returned.
// Message boxes raised on the way are read from the fixture's boxes list.
class ImageViewerCommentsTest : public ImageViewerTest {
protected:
    // Reads one column straight from the table, past the viewer. The name is spliced into the SQL
    // text, so pass a literal column name; the property number is fixed at 1234.
    QString column(const char* name, int kind, int order) {
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT %1 FROM 画像マスタ WHERE 物件番号=1234 AND 種類=%2 AND 表示順=%3")
                .arg(QString::fromUtf8(name))
                .arg(kind)
                .arg(order),
            ldb::RecordsetKind::Snapshot);
        const QString v = rs.eof() ? QStringLiteral("<none>") : rs.field(0).text();
        rs.close();
        return v;
    }
};

TEST_F(ImageViewerCommentsTest, LimitsLinesAndTheDefaultOfANewPicture) {
    dImageViewEx& d = dImageViewEx::instance();
    IniFile::writeKeys(AppEnv::nativePath(ini), QStringLiteral("DefaultEasyComment"),
                       {{QStringLiteral("ImageDef_z_6"), QStringLiteral("日当良好")},
                        {QStringLiteral("ImageDef_z_28"), QStringLiteral("その他")}});
    chosen = picture(QStringLiteral("pics\\c.png"), 40, 30, "PNG");
    struct Case {
        int slot;
        const char* expected;
    };
    // Slot 6 takes its own key, ImageDef_z_6. Slot 40 takes the text stored under ImageDef_z_28,
    // and slot 0 has no key here and stays empty.
    for (const Case& c : {Case{6, "日当良好"}, Case{40, "その他"}, Case{0, ""}}) {
        // The lambda holds c by reference, which is enough while OpenDlg runs inside the same
        // pass. It must be replaced before an open after the loop, as is done below.
        onShown = [&](dImageViewEx& v) {
            auto* simple = v.findChild<VbTextBox*>(QStringLiteral("txtImageSimpleComment"));
            EXPECT_EQ(simple->text(), QString::fromUtf8(c.expected)) << c.slot;
            EXPECT_EQ(simple->tag(), QString::fromUtf8(c.expected)) << c.slot;
        };
        d.ImgIndex = c.slot;
        // Kind 1 reads the ImageDef_z_ keys; kind 0 reads the ImageDef_k_ keys.
        d.EazyCommentSymbol = 1;
        d.OpenDlg(nullptr, QString());
    }
    onShown = [&](dImageViewEx& v) {
        v.ToolbarCommand(QStringLiteral("ID_Image_Comment"));
        EXPECT_EQ(v.shownPanel(), 4);
        auto* comment = v.findChild<VbTextBox*>(QStringLiteral("txtImageComment"));
        auto* simple = v.findChild<VbTextBox*>(QStringLiteral("txtImageSimpleComment"));
        // The limit counts characters, not bytes: of 60 typed, 50 stay.
        comment->typeText(QString(60, u'あ'));
        EXPECT_EQ(comment->text().size(), 50);
        // Slot 6 opens with the four characters 日当良好 as its default. Left in place, they would
        // leave room for six of the eleven digits, and the expected ten digits could not appear.
        simple->setText(QString());
        QTest::keyClicks(simple, QStringLiteral("12345678901"));
        EXPECT_EQ(simple->text(), QStringLiteral("1234567890"));
        // Enter changes nothing; a pasted text of two lines becomes one.
        QTest::keyClick(simple, Qt::Key_Return);
        EXPECT_EQ(simple->text(), QStringLiteral("1234567890"));
        comment->clear();
        // Both ways in are covered: typed text with CR LF, and setText with a bare LF. The line
        // end is dropped and no space is put in its place.
        comment->typeText(QStringLiteral("南向き\r\n角部屋"));
        EXPECT_EQ(comment->text(), QStringLiteral("南向き角部屋"));
        comment->setText(QStringLiteral("一行目\n二行目"));
        EXPECT_EQ(comment->text(), QStringLiteral("一行目二行目"));
        EXPECT_TRUE(v.IsModified);
    };
    d.ImgIndex = 6;
    d.OpenDlg(nullptr, QString());
}

TEST_F(ImageViewerCommentsTest, ReadAtViewWrittenAtSaveLostWithoutSave) {
    dImageViewEx& d = dImageViewEx::instance();
    row(1234, 2, 3, 0, 0);  // 写真3 = slot 6, コメント empty
    // The WHERE names only the property, so this would change every picture row of 1234; the test
    // has inserted just one.
    exec(QStringLiteral("UPDATE 画像マスタ SET コメント=NULL, 簡易コメント='駅近' WHERE 物件番号=1234"));
    picture(QStringLiteral("Jpeg\\6\\1234p6.jpg"), 40, 30);
    // Viewing shows the row; a Null comment is empty and loading is no edit.
    onShown = [&](dImageViewEx& v) {
        EXPECT_EQ(v.findChild<VbTextBox*>(QStringLiteral("txtImageComment"))->text(), QString());
        EXPECT_EQ(v.findChild<VbTextBox*>(QStringLiteral("txtImageSimpleComment"))->text(), QStringLiteral("駅近"));
        EXPECT_FALSE(v.IsModified);
        v.findChild<VbTextBox*>(QStringLiteral("txtImageComment"))->setText(QStringLiteral("未保存"));
        EXPECT_TRUE(v.IsModified);
        // The reply must be set before the close command, which asks about the unsaved comment
        // while it runs.
        answer = MsgBox::vbNo;
        v.ToolbarCommand(QStringLiteral("ID_Close"));
    };
    d.ImgIndex = 6;
    d.ViewDlg(nullptr, true);
    EXPECT_EQ(column("コメント", 2, 3), QString()) << "closed with No: the row is unchanged";

    // Saving writes both columns.
    onShown = [&](dImageViewEx& v) {
        v.findChild<VbTextBox*>(QStringLiteral("txtImageComment"))->setText(QStringLiteral("南向き"));
        v.findChild<VbTextBox*>(QStringLiteral("txtImageSimpleComment"))->setText(QStringLiteral("2LDK"));
        // A disabled QAction ignores trigger(), so the tools are refreshed first to let the
        // changed comment enable the save.
        v.RefreshTools();
        v.tool(QStringLiteral("ID_Save"))->trigger();
    };
    d.ImgIndex = 6;
    d.ViewDlg(nullptr, true);
    EXPECT_EQ(column("コメント", 2, 3), QStringLiteral("南向き"));
    EXPECT_EQ(column("簡易コメント", 2, 3), QStringLiteral("2LDK"));
}

// A folder stands where the settings file belongs (a read-only file does not stop a
// test run as root): the picture and its row are saved, and the default comments the
// file did not take are told.
TEST_F(ImageViewerCommentsTest, DefaultCommentsTheSettingsFileDoesNotTakeAreTold) {
    dImageViewEx& d = dImageViewEx::instance();
    row(1234, 2, 3, 0, 0);
    picture(QStringLiteral("Jpeg\\6\\1234p6.jpg"), 40, 30);
    const QString native = AppEnv::nativePath(ini);
    onShown = [&](dImageViewEx& v) {
        v.findChild<VbTextBox*>(QStringLiteral("txtImageComment"))->setText(QStringLiteral("南向き"));
        v.RefreshTools();
        // The file has to go first: mkpath cannot make a folder where a file of that name stands.
        // A failed ASSERT in this lambda leaves the lambda only, and the test body goes on.
        QFile::remove(native);
        ASSERT_TRUE(QDir().mkpath(native));
        // Emptied just before the save, so that boxes[0] below is the first message the save
        // itself raised.
        boxes.clear();
        v.tool(QStringLiteral("ID_Save"))->trigger();
        // Removed while the dialog is still open, so that later writes of the settings find the
        // path free again.
        ASSERT_TRUE(QDir(native).removeRecursively());
    };
    d.ImgIndex = 6;
    d.ViewDlg(nullptr, true);
    EXPECT_EQ(column("コメント", 2, 3), QStringLiteral("南向き"));
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("ファイルセーブ実行時にエラーが発生しました。\r\nエラーコード：75"));
}

TEST_F(ImageViewerCommentsTest, DefaultShortCommentGridPerKind) {
    dImageViewEx& d = dImageViewEx::instance();
    IniFile::writeKeys(AppEnv::nativePath(ini), QStringLiteral("DefaultEasyComment"),
                       {{QStringLiteral("ImageDef_k_4"), QStringLiteral("居住4")},
                        {QStringLiteral("ImageDef_z_4"), QStringLiteral("事業4")}});
    chosen = picture(QStringLiteral("pics\\g.png"), 40, 30, "PNG");
    // An edit of a comment cell as the grid's editor ends it.
    auto edit = [](FlexGrid* grid, int row, const QString& text) {
        bool cancel = false;
        emit grid->BeforeEdit(row, 3, cancel);
        emit grid->ValidateEdit(row, 3, text, cancel);
        if (!cancel)
            grid->setTextMatrix(row, 3, text);
        return !cancel;
    };
    onShown = [&](dImageViewEx& v) {
        v.ToolbarCommand(QStringLiteral("ID_DefEasyComment"));
        EXPECT_EQ(v.shownPanel(), 9);
        auto* grid = v.findChild<FlexGrid*>(QStringLiteral("VSCommentsGrid"));
        // Row 0 is the heading. Rows 1 to 4 are the 間取 pictures and 写真1 starts at row 5, whose key
        // ends in 4: for the 写真 rows used here, the key number is the row less one.
        ASSERT_EQ(grid->Rows(), 26) << "25 rows";
        EXPECT_EQ(grid->TextMatrix(1, 2), QStringLiteral("間取1"));
        EXPECT_EQ(grid->TextMatrix(4, 2), QStringLiteral("間取4"));
        EXPECT_EQ(grid->TextMatrix(4, 1), QStringLiteral("12"));
        EXPECT_EQ(grid->TextMatrix(5, 2), QStringLiteral("写真1"));
        EXPECT_EQ(grid->TextMatrix(25, 2), QStringLiteral("写真21以降"));
        EXPECT_EQ(grid->TextMatrix(5, 3), QStringLiteral("事業4")) << "the caller's kind 1";
        // The 画像 column is not edited.
        bool cancel = false;
        emit grid->BeforeEdit(5, 2, cancel);
        EXPECT_TRUE(cancel);
        // Ten characters are taken, eleven refused with the message (the cell stays red).
        EXPECT_TRUE(edit(grid, 6, QStringLiteral("1234567890")));
        // Cell colours carry red in the low byte, so 0xFFFFFF is white and 0x0000FF is red.
        EXPECT_EQ(grid->CellBackColor(6, 3), 0xFFFFFF);
        boxes.clear();
        EXPECT_FALSE(edit(grid, 7, QStringLiteral("12345678901")));
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].prompt, QStringLiteral("10文字以上入力はできません。"));
        EXPECT_EQ(grid->CellBackColor(7, 3), 0x0000FF);
        // A kind switch keeps the edits of the kind left.
        v.findChild<QAbstractButton*>(QStringLiteral("rbtnSyubetuCategory(0)"))->click();
        EXPECT_EQ(grid->TextMatrix(5, 3), QStringLiteral("居住4"));
        EXPECT_TRUE(edit(grid, 5, QStringLiteral("南向き")));
        // Back to kind 1: row 6 must still hold the ten digits, although the grid was refilled
        // with the other kind's texts in between.
        v.findChild<QAbstractButton*>(QStringLiteral("rbtnSyubetuCategory(1)"))->click();
        EXPECT_EQ(grid->TextMatrix(6, 3), QStringLiteral("1234567890"));
        v.findChild<QAbstractButton*>(QStringLiteral("rbtnSyubetuCategory(0)"))->click();
        EXPECT_EQ(grid->TextMatrix(5, 3), QStringLiteral("南向き"));
    };
    d.ImgIndex = 6;
    d.EazyCommentSymbol = 1;
    d.OpenDlg(nullptr, QString());
    // The close wrote the edited entries; the next opening shows them.
    const QString file = AppEnv::nativePath(ini);
    // Row 5 edited under kind 0 lands in ImageDef_k_4, row 6 edited under kind 1 in ImageDef_z_5.
    // Both are in the file although kind 0 was showing at the close.
    EXPECT_EQ(IniFile::readString(file, u"DefaultEasyComment", u"ImageDef_k_4"), QStringLiteral("南向き"));
    EXPECT_EQ(IniFile::readString(file, u"DefaultEasyComment", u"ImageDef_z_5"), QStringLiteral("1234567890"));
    onShown = [&](dImageViewEx& v) {
        // The grid is read without calling up its panel, so it has to be filled by the opening
        // itself.
        auto* grid = v.findChild<FlexGrid*>(QStringLiteral("VSCommentsGrid"));
        EXPECT_EQ(grid->TextMatrix(5, 3), QStringLiteral("南向き"));
        EXPECT_TRUE(v.findChild<QAbstractButton*>(QStringLiteral("rbtnSyubetuCategory(0)"))->isChecked());
    };
    d.EazyCommentSymbol = 0;
    d.OpenDlg(nullptr, QString());
    // Counts the openings whose handler ran; without it, checks inside a handler that was not
    // called would pass unnoticed.
    EXPECT_EQ(shown, 2);
}

// A comment too long, left by a click on a kind button: the box comes, the kind stays and the cell
// opens again with the typed text.
TEST_F(ImageViewerCommentsTest, ARefusedCommentLeftByAClickKeepsTheKindAndOpensAgain) {
    dImageViewEx& d = dImageViewEx::instance();
    chosen = picture(QStringLiteral("pics\\g.png"), 40, 30, "PNG");
    onShown = [&](dImageViewEx& v) {
        v.ToolbarCommand(QStringLiteral("ID_DefEasyComment"));
        auto* grid = v.findChild<FlexGrid*>(QStringLiteral("VSCommentsGrid"));
        auto* other = v.findChild<QAbstractButton*>(QStringLiteral("rbtnSyubetuCategory(0)"));
        ASSERT_TRUE(grid->isVisible() && other->isVisible() && !other->isChecked());
        v.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
        // Model column 2 is the comment column, which TextMatrix and the edit signals number 3.
        // Their own column 2 refuses editing.
        const QModelIndex at = grid->model()->index(6, 2);
        grid->setFocus(Qt::TabFocusReason);
        grid->setCurrentIndex(at);
        QTest::keyClick(grid, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(at));
        ASSERT_NE(editor, nullptr);
        editor->setText(QStringLiteral("12345678901"));
        boxes.clear();
        // The click takes the focus from the editor, which ends the edit and has its text checked
        // before the button may change the kind. The cell may reopen only once further events have
        // run, hence the wait.
        QTest::mouseClick(other, Qt::LeftButton, {}, other->rect().center());
        EXPECT_TRUE(QTest::qWaitFor([&] { return grid->indexWidget(at) != nullptr; })) << "the cell opened again";
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].prompt, QStringLiteral("10文字以上入力はできません。"));
        EXPECT_FALSE(other->isChecked()) << "the kind stays";
        // The wait above is an EXPECT and does not stop the handler, so the editor can still be
        // null here.
        if (auto* again = qobject_cast<QLineEdit*>(grid->indexWidget(at)))
            EXPECT_EQ(again->text(), QStringLiteral("12345678901"));
    };
    d.EazyCommentSymbol = 1;
    d.OpenDlg(nullptr, QString());
}

// A text of two lines pasted into a short comment's editor: its first line, by the mouse's
// menu and by the keys alike.
TEST_F(ImageViewerCommentsTest, APasteIntoAShortCommentTakesItsFirstLine) {
    dImageViewEx& d = dImageViewEx::instance();
    chosen = picture(QStringLiteral("pics\\p.png"), 40, 30, "PNG");
    struct Paste {
        const char* name;
        std::function<void(QLineEdit*)> run;
    };
    const Paste pastes[] = {
        {"the menu's Paste", [](QLineEdit* box) { TestMenus::pasteFromMenu(box); }},
        {"Ctrl+V", [](QLineEdit* box) { QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier); }},
    };
    onShown = [&](dImageViewEx& v) {
        v.ToolbarCommand(QStringLiteral("ID_DefEasyComment"));
        auto* grid = v.findChild<FlexGrid*>(QStringLiteral("VSCommentsGrid"));
        ASSERT_NE(grid, nullptr);
        v.activateWindow();  // the keys go to the viewer the user works in, whatever ran before
        ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
        // Each way of pasting gets its own row, 5 and then 6, so the second cannot pass on the
        // text left by the first.
        int row = 5;
        for (const Paste& paste : pastes) {
            SCOPED_TRACE(paste.name);
            grid->setFocus();
            grid->Select(row, 3);
            QTest::keyClick(grid, Qt::Key_Return);
            auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(grid->isAncestorOf(box));
            box->clear();
            QApplication::clipboard()->setText(QStringLiteral("南向き\r\n角部屋"));
            paste.run(box);
            // Unlike the panel's text boxes, which join the lines into 南向き角部屋, the cell editor
            // drops all after the first line end.
            EXPECT_EQ(box->text(), QStringLiteral("南向き"));
            QTest::keyClick(box, Qt::Key_Return);
            // Lets pending events finish the edit before the cell is read.
            QApplication::processEvents();
            EXPECT_EQ(grid->TextMatrix(row, 3), QStringLiteral("南向き"));
            ++row;
        }
    };
    d.ImgIndex = 6;
    d.EazyCommentSymbol = 1;
    d.OpenDlg(nullptr, QString());
}
