// The extra-tag tab of the appearance editor: the text of each page type, position,
// kind and area read from and stored in HP追加タグマスタ, the page chooser's question,
// and the window's save around it.

#include <QTextBrowser>
#include <QTextCursor>
#include <sqlite3.h>

#include "HpColorFixture.h"
#include "core/os/ProcessFiles.h"
#include "fixedkey/fFixedKeyMast.h"
#include "platform/db/Connection.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/os/Launcher.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbError.h"
#include "support/ForcedFailure.h"
#include "support/WanderingFolder.h"

namespace HpWinTest {
namespace {

// Opens the appearance editor over rows put into HP追加タグマスタ and follows one text box through its
// page, area, kind and position combinations, its preview pages, its key window and the style
// sheet applied beside it. Line breaks are CR LF in the table and LF in the box. A mark on the
// refresh button tells whether the box holds unsaved text, and that mark decides whether a switch
// asks first. The derived fixtures add a file chooser handler and a launcher spy, both installed
// for the whole process and taken out again in TearDown.
class HpColorExtraTags : public HpColor {
protected:
    // The combination is page, area, kind and position. A mode other than 0 stands outside what
    // the tab shows, and number decides which of several rows for one combination comes first.
    void storeTag(int number, int page, int area, int kind, int position, int mode, const QString& text) {
        db.execute(QStringLiteral("INSERT INTO HP追加タグマスタ (番号, 画面タイプ, 会員タイプ, 物件タイプ, 配置位置, モード, 追加テキスト) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {number, page, area, kind, position, mode, text});
    }
    struct Row {
        qint64 number = 0;
        QString text;
    };
    // Every PC row of a combination, in their order.
    QList<Row> rows(int page, int area, int kind, int position) {
        QList<Row> found;
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM HP追加タグマスタ WHERE 画面タイプ=? AND 会員タイプ=? AND 物件タイプ=? "
                                                            "AND 配置位置=? AND モード=0 ORDER BY 番号"),
                                             ldb::RecordsetKind::Snapshot, 0, {page, area, kind, position});
        // A null text is listed as "<null>", so a row saved with an empty text can be told from
        // one saved without any.
        for (; !rs.eof(); rs.moveNext())
            found.append({rs[u"番号"].toLong(), rs[u"追加テキスト"].text(QStringLiteral("<null>"))});
        return found;
    }
    QTextEdit* box() { return field<QTextEdit>(QStringLiteral("rtbAddTag")); }
    QComboBox* chooser() { return field<QComboBox>(QStringLiteral("cmbType")); }
    // The unsaved mark lives in the Tag of the refresh button: "1" means the box differs from what
    // was loaded or saved.
    bool changed() { return field(QStringLiteral("pbRefresh"))->property("Tag").toString() == u"1"; }
    // Saves the whole window, not just this tab. The OK is queued first because the click raises
    // its message box before it returns.
    void save() {
        answers << MsgBox::vbOK;
        button(QStringLiteral("pbOK"))->click();
    }
};

// A read that fails on a switch leaves an empty box that is not stored over the new
// combination's row: OK keeps both combinations' texts.
TEST_F(HpColorExtraTags, AFailedReadIsNotStoredOverTheCombinationShown) {
    storeTag(1, 0, 0, 0, 0, 0, QStringLiteral("一覧上"));
    storeTag(2, 1, 0, 0, 0, 0, QStringLiteral("駅別上"));
    ASSERT_NE(openFromMenu(), nullptr);
    ASSERT_EQ(box()->toPlainText(), QStringLiteral("一覧上"));
    const auto raw = [this](const char* sql) {
        ASSERT_EQ(sqlite3_exec(db.connection()->handle(), sql, nullptr, nullptr, nullptr), SQLITE_OK);
    };
    // With the table renamed, the read made by the page switch fails. The name is put back before
    // OK, so the save itself could write, and an empty text stored for page 1 would show up in the
    // checks.
    raw("ALTER TABLE HP追加タグマスタ RENAME TO 退避");
    chooser()->setCurrentIndex(1);
    raw("ALTER TABLE 退避 RENAME TO HP追加タグマスタ");
    EXPECT_TRUE(box()->toPlainText().isEmpty());
    // The empty box counts as unchanged, which is what keeps the save from writing it over 駅別上.
    EXPECT_FALSE(changed());
    save();
    ASSERT_EQ(rows(1, 0, 0, 0).size(), 1);
    EXPECT_EQ(rows(1, 0, 0, 0)[0].text, QStringLiteral("駅別上"));
    EXPECT_EQ(rows(0, 0, 0, 0)[0].text, QStringLiteral("一覧上"));
}

TEST_F(HpColorExtraTags, EachCombinationShowsItsOwnStoredText) {
    storeTag(1, 0, 0, 0, 0, 0, QStringLiteral("<p>一覧上</p>\r\n<p>二行目</p>"));
    storeTag(2, 2, 0, 0, 1, 0, QStringLiteral("詳細下"));
    storeTag(3, 2, 1, 0, 1, 0, QStringLiteral("会員詳細下"));
    // Rows 3 to 5 are decoys: row 3 belongs to another area, row 4 to another mode, and row 5
    // repeats the combination of row 1 with a higher number.
    storeTag(4, 2, 0, 0, 1, 1, QStringLiteral("携帯"));
    storeTag(5, 0, 0, 0, 0, 0, QStringLiteral("二つ目の行は読まない"));
    ASSERT_NE(openFromMenu(), nullptr);
    EXPECT_EQ(box()->toPlainText(), QStringLiteral("<p>一覧上</p>\n<p>二行目</p>"));
    EXPECT_FALSE(changed());

    const struct {
        int page;
        int position;
        QString text;
    } cases[] = {
        {2, 1, QStringLiteral("詳細下")},
        {1, 1, QString()},
        {1, 0, QString()},
        {0, 0, QStringLiteral("<p>一覧上</p>\n<p>二行目</p>")},
    };
    // The cases run on from each other, so a switch that reads nothing shows up as the text of the
    // case before. Between the second and the third only the position changes.
    for (const auto& c : cases) {
        chooser()->setCurrentIndex(c.page);
        button(c.position == 0 ? QStringLiteral("OpAddTagPosition(0)") : QStringLiteral("OpAddTagPosition(1)"))->setChecked(true);
        EXPECT_EQ(box()->toPlainText(), c.text) << c.page << "/" << c.position;
        EXPECT_FALSE(changed());
    }
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(HpColorExtraTags, FirstSaveCreatesOneRowNumberedAfterEveryRowAndLaterSavesUpdateIt) {
    // This row shares neither page, area, kind nor mode with the one saved below, yet its number
    // counts: the new row gets 4 + 1 = 5.
    storeTag(4, 1, -1, -1, 0, 1, QStringLiteral("携帯の行"));
    ASSERT_NE(openFromMenu(), nullptr);
    chooser()->setCurrentIndex(2);
    EXPECT_TRUE(box()->toPlainText().isEmpty());
    // Saving an untouched empty box still creates the row, with an empty text. The next save must
    // update that row and keep number 5.
    save();
    ASSERT_EQ(rows(2, 0, 0, 0).size(), 1);
    EXPECT_EQ(rows(2, 0, 0, 0)[0].number, 5);
    EXPECT_EQ(rows(2, 0, 0, 0)[0].text, QString());

    box()->setPlainText(QStringLiteral("<b>[[ %会社名% ]]</b>\n下の行"));
    EXPECT_TRUE(changed());
    save();
    EXPECT_FALSE(changed());
    ASSERT_EQ(rows(2, 0, 0, 0).size(), 1);
    EXPECT_EQ(rows(2, 0, 0, 0)[0].number, 5);
    // The LF typed in the box is stored as CR LF, and the key is stored as written, not replaced
    // by its value.
    EXPECT_EQ(rows(2, 0, 0, 0)[0].text, QStringLiteral("<b>[[ %会社名% ]]</b>\r\n下の行"));
}

TEST_F(HpColorExtraTags, NoToTheQuestionReturnsTheChooserToThePageTheBoxHolds) {
    ASSERT_NE(openFromMenu(), nullptr);
    box()->setPlainText(QStringLiteral("一覧の編集"));
    // Yes gives up the edit: the page changes, the box is loaded anew, and the end of the test
    // finds no row for page 0.
    answers << MsgBox::vbYes;
    chooser()->setCurrentIndex(2);
    ASSERT_EQ(titles(), QStringList{QStringLiteral("変更内容未登録")});
    EXPECT_TRUE(box()->toPlainText().isEmpty());

    box()->setPlainText(QStringLiteral("詳細の編集"));
    answers << MsgBox::vbNo;
    chooser()->setCurrentIndex(1);
    // One box for each switch. Setting the chooser back to page 2 after No is an index change too,
    // and it must not raise a third.
    EXPECT_EQ(boxes.size(), 2);
    EXPECT_EQ(chooser()->currentIndex(), 2);
    EXPECT_EQ(box()->toPlainText(), QStringLiteral("詳細の編集"));
    EXPECT_TRUE(changed());

    // The text goes to the page the box was loaded for, page 2, and not to page 1, which was
    // picked and then refused.
    save();
    ASSERT_EQ(rows(2, 0, 0, 0).size(), 1);
    EXPECT_EQ(rows(2, 0, 0, 0)[0].text, QStringLiteral("詳細の編集"));
    EXPECT_TRUE(rows(0, 0, 0, 0).isEmpty());
    EXPECT_TRUE(rows(1, 0, 0, 0).isEmpty());
}

TEST_F(HpColorExtraTags, TheTemplateDesignOffersOnlyTheStationListPage) {
    hpSetting(QStringLiteral("Homepage"), QStringLiteral("Design"), QStringLiteral("1"));
    storeTag(1, 1, 0, 0, 0, 0, QStringLiteral("駅別"));
    ASSERT_NE(openFromMenu(), nullptr);
    // Page 1 is preset and the chooser locked, so the box must load the row of page 1 at once,
    // without an index change by the user.
    EXPECT_EQ(chooser()->currentIndex(), 1);
    EXPECT_FALSE(chooser()->isEnabled());
    EXPECT_EQ(box()->toPlainText(), QStringLiteral("駅別"));
}

TEST_F(HpColorExtraTags, AFailedStoreReportsTheSaveErrorAndLeavesNoRowAndNoLogRow) {
    ASSERT_NE(openFromMenu(), nullptr);
    box()->setPlainText(QStringLiteral("残らない"));
    // A pending colour change on another tab. It shows whether the failed insert stops the rest of
    // the save as well: the setting stays absent and MakeCSS is not called.
    fHpColor::setBackColor(field(QStringLiteral("lblEkiEvenBg(0)")), 0x332211);
    failWritesWhen(db, QStringLiteral("HP追加タグマスタ"), "INSERT", QStringLiteral("1"));
    save();
    EXPECT_EQ(readSetting(QStringLiteral("SysHp.ini"), QStringLiteral("Kyojyu"), QStringLiteral("EkiEvenLine")), QStringLiteral("<none>"));
    EXPECT_FALSE(calls.contains(QStringLiteral("MakeCSS")));
    EXPECT_FALSE(HpOutput::LayoutChanged);
    EXPECT_TRUE(titles().contains(QStringLiteral("ホームページ設定保存エラー")));
    EXPECT_TRUE(rows(0, 0, 0, 0).isEmpty());
    EXPECT_TRUE(logRows.isEmpty());
    // The text is still marked unsaved, and the window is enabled again, so the user can try once
    // more.
    EXPECT_TRUE(changed());
    EXPECT_EQ(box()->toPlainText(), QStringLiteral("残らない"));
    EXPECT_TRUE(editor->isEnabled());
    // Takes the forced failure off the database again, so that later writes go through.
    clearForcedFailures(db);
}

} // namespace
} // namespace HpWinTest

namespace HpWinTest {
namespace {

class HpColorExtraTagPreview : public HpColorExtraTags {
protected:
    // The folder name has to end in a slash. The file in it is named by the process tag alone, so
    // Html/ gives the tag and .html inside Html.
    QString preview(const QString& folderName) {
        return folder.path(folderName + ProcessFiles::tag() + QStringLiteral(".html"));
    }
};

TEST_F(HpColorExtraTagPreview, PagesLieWhereTheirRealPagesLieHoldTheTextAndGoAtClose) {
    // The row belongs to area 1, so it appears only after the switch to OpMode(1) and page 2.
    storeTag(1, 2, 1, 0, 0, 0, QStringLiteral("<p>会員詳細</p>\r\n[[ %会社名% ]]"));
    ASSERT_NE(openFromMenu(), nullptr);
    ASSERT_TRUE(QFile::exists(preview(QStringLiteral("Html/"))));

    answers << MsgBox::vbYes;
    switchBy(QStringLiteral("OpMode(1)"));
    chooser()->setCurrentIndex(2);
    const QString detail = preview(QStringLiteral("Html/kaiin/syousai/0/"));
    QFile file(detail);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The page declares Shift_JIS, so its bytes are decoded as CP932 before any text is compared.
    const QString page = TextCodec::fromCp932(file.readAll());
    file.close();
    EXPECT_TRUE(page.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n")));
    EXPECT_TRUE(page.contains(QStringLiteral("<link href=\"../k_kaiin_description.css\"")));
    EXPECT_TRUE(page.contains(QStringLiteral("<div class=\"description\">\r\n<p>会員詳細</p>\r\n")));
    // Keys are replaced in the page written, while the box keeps them as typed.
    EXPECT_FALSE(page.contains(QStringLiteral("[[ %")));
    EXPECT_TRUE(page.endsWith(QStringLiteral("</div></body></html>")));
    EXPECT_EQ(box()->toPlainText(), QStringLiteral("<p>会員詳細</p>\n[[ %会社名% ]]"));
    // The stored key is highlighted in the box, the text before it is not.
    QTextCursor at(box()->document());
    // charFormat describes the character before the cursor. The percent sign is at index 15, so
    // position 16 asks about the sign itself; position 2 asks about the letter p of the first tag.
    at.setPosition(int(box()->toPlainText().indexOf(u'%')) + 1);
    EXPECT_EQ(at.charFormat().fontWeight(), QFont::Bold);
    at.setPosition(2);
    EXPECT_NE(at.charFormat().fontWeight(), QFont::Bold);

    box()->setPlainText(QStringLiteral("更新後"));
    // Typing alone does not rewrite the page here; the refresh button does. The file is opened
    // again to read the new contents.
    button(QStringLiteral("pbRefresh"))->click();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(TextCodec::fromCp932(file.readAll()).contains(QStringLiteral("更新後")));
    file.close();
    // The tab's page view shows the page written.
    auto* view = field<QTextBrowser>(QStringLiteral("wbrPreview"));
    ASSERT_NE(view, nullptr);
    // Comparing QFileInfo objects compares the files meant, not the way their paths are spelled.
    EXPECT_EQ(QFileInfo(view->document()->baseUrl().toLocalFile()), QFileInfo(detail));
    EXPECT_TRUE(view->toPlainText().contains(QStringLiteral("更新後")));

    // The shown entry's station-list defaults were never saved: the user closes all the same.
    answers = {MsgBox::vbOK};
    button(QStringLiteral("pbClose"))->click();
    // A deletion posted by the close would otherwise wait for the event loop. Sending it now lets
    // the window go before its pages are looked for, the page of the first view included.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(QFile::exists(detail));
    EXPECT_FALSE(QFile::exists(preview(QStringLiteral("Html/"))));
}

} // namespace
} // namespace HpWinTest

namespace HpWinTest {
namespace {

TEST_F(HpColorExtraTags, AnOpenKeyWindowFollowsThePageToTheDetailKeysAndBack) {
    ASSERT_NE(openFromMenu(), nullptr);
    button(QStringLiteral("pbConstKey"))->click();
    fFixedKeyMast& keys = fFixedKeyMast::instance();
    ASSERT_TRUE(keys.isLoaded());
    // The page shown picks the key window's mode: 8 on page 0, 7 on the detail page 2. The window
    // stays open and has to follow each change of the chooser.
    EXPECT_EQ(keys.ShowMode(), 8);
    chooser()->setCurrentIndex(2);
    EXPECT_EQ(keys.ShowMode(), 7);
    chooser()->setCurrentIndex(0);
    EXPECT_EQ(keys.ShowMode(), 8);
}

TEST_F(HpColorExtraTags, APickedFixedKeyReplacesTheSelectionWithTheCaretAfterIt) {
    ASSERT_NE(openFromMenu(), nullptr);
    box()->setPlainText(QStringLiteral("前XX後"));
    QTextCursor cursor = box()->textCursor();
    // Positions 1 to 3 select XX. The key that replaces it has 11 characters, so the caret ends at
    // 1 + 11 = 12, in front of 後.
    cursor.setPosition(1);
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    box()->setTextCursor(cursor);
    editor->FixedKeySelect(QStringLiteral("[[ %会社名% ]]"));
    EXPECT_EQ(box()->toPlainText(), QStringLiteral("前[[ %会社名% ]]後"));
    EXPECT_EQ(box()->textCursor().position(), 1 + QStringLiteral("[[ %会社名% ]]").size());
    EXPECT_TRUE(changed());
}

} // namespace
} // namespace HpWinTest

namespace HpWinTest {
namespace {

class HpColorAppliedSheet : public HpColorExtraTags {
protected:
    void TearDown() override {
        // The handler outlives the test body unless removed, and those set below capture locals of
        // their tests by reference.
        FileChooser::setHandler({});
        HpColorExtraTags::TearDown();
    }
    QString write(const QString& relative, const QByteArray& bytes) {
        const QString path = folder.path(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return QFileInfo(path).absoluteFilePath();
    }
    // A missing file reads as empty, just like a file without contents.
    QByteArray read(const QString& relative) {
        QFile f(folder.path(relative));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(HpColorAppliedSheet, APickedSheetReplacesTheAppliedOneAfterTheQuestionButNeverItself) {
    const QString target = QStringLiteral("Html/option/normal_kyojyu_bukken_page.css");
    const QString own = write(QStringLiteral("css/own.css"), "body{}");
    QString chosen = own;
    WanderingFolder here;
    // chosen is captured by reference, so assigning it later changes what the next dialog returns.
    FileChooser::setHandler([&](const FileChooser::OpenRequest&) {
        here.wander();  // as the dialog may leave it
        return chosen;
    });
    ASSERT_NE(openFromMenu(), nullptr);
    EXPECT_EQ(field<QLabel>(QStringLiteral("lblUseCssPath"))->text(), QStringLiteral("Html\\option\\normal_kyojyu_bukken_page.css"));

    button(QStringLiteral("pbFileSel"))->click();  // no sheet yet: copied without a question
    EXPECT_TRUE(WanderingFolder::atAppFolder()) << "the data folder current again after the dialog";
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(read(target), QByteArray("body{}"));
    EXPECT_EQ(field<QLineEdit>(QStringLiteral("txtCssPath"))->text(), own);
    EXPECT_FALSE(changed());  // a first sheet leaves nothing unsaved

    // The source gets new contents, so the target shows whether a copy was made: body{} after
    // Cancel, p{} after OK.
    write(QStringLiteral("css/own.css"), "p{}");
    answers << MsgBox::vbCancel;
    button(QStringLiteral("pbFileSel"))->click();
    EXPECT_EQ(titles(), QStringList{QStringLiteral("上書き確認")});
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("既にスタイルシートが設定されています。\r\n\r\n上書きしますか？"));
    EXPECT_EQ(read(target), QByteArray("body{}"));
    answers << MsgBox::vbOK;
    button(QStringLiteral("pbFileSel"))->click();
    EXPECT_EQ(read(target), QByteArray("p{}"));
    EXPECT_TRUE(changed());

    boxes.clear();
    // The dialog now returns the applied sheet itself. One error box appears, without the
    // overwrite question before it, and the contents stay.
    chosen = QFileInfo(folder.path(target)).absoluteFilePath();
    button(QStringLiteral("pbFileSel"))->click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("エラー情報"));
    EXPECT_EQ(read(target), QByteArray("p{}"));
}

// A sheet that cannot be read, or an applied sheet that takes no copy, is reported with
// the error's own number and description on two lines; nothing is copied.
TEST_F(HpColorAppliedSheet, AFailedCopyShowsTheErrorsNumberAndDescription) {
    const QString target = QStringLiteral("Html/option/normal_kyojyu_bukken_page.css");
    const QString own = write(QStringLiteral("css/own.css"), "p{}");
    const struct {
        const char* name;
        QString picked;
        bool targetIsFolder;  // the applied sheet's name is held by a folder: no file goes there
        int number;           // 0: any the failure gives
    } cases[] = {
        {"missing sheet", folder.path(QStringLiteral("css/gone.css")), false, 53},
        {"target takes no file", own, true, 0},
    };
    ASSERT_NE(openFromMenu(), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the target whether a folder or a file holds its name, so each case starts without
        // an applied sheet.
        QDir(folder.path(target)).removeRecursively();
        QFile::remove(folder.path(target));
        if (c.targetIsFolder)
            ASSERT_TRUE(QDir().mkpath(folder.path(target)));
        FileChooser::setHandler([&](const FileChooser::OpenRequest&) { return c.picked; });
        boxes.clear();
        // A folder under the sheet's name counts as an existing sheet, so the overwrite question
        // comes before the copy fails.
        if (c.targetIsFolder)
            answers << MsgBox::vbOK;  // the question before a sheet is replaced
        button(QStringLiteral("pbFileSel"))->click();
        ASSERT_FALSE(boxes.isEmpty());
        // The error box is the last one; in the second case the question stands before it.
        const MsgBox::Request& box = boxes.last();
        EXPECT_EQ(box.title, QStringLiteral("エラー情報"));
        const qsizetype lineBreak = box.prompt.indexOf(QStringLiteral("\r\n"));
        ASSERT_GT(lineBreak, 0) << box.prompt.toStdString();
        ASSERT_TRUE(box.prompt.startsWith(QStringLiteral("ErrNumber："))) << box.prompt.toStdString();
        // The label with its full-width colon is 10 characters long. For error 53 the line break
        // is at index 12, so mid(10, 2) gives "53".
        const int number = box.prompt.mid(10, lineBreak - 10).toInt();
        if (c.number != 0)
            EXPECT_EQ(number, c.number);
        EXPECT_NE(number, 0);
        // The description must be the one belonging to the number shown, so the check also holds
        // where the case leaves the number open.
        EXPECT_TRUE(box.prompt.mid(lineBreak + 2).startsWith(QStringLiteral("ErrDescription：") + VbError::describe(number)))
            << box.prompt.toStdString();
        EXPECT_FALSE(QFileInfo(folder.path(target)).isFile());
    }
}

} // namespace
} // namespace HpWinTest

namespace HpWinTest {
namespace {

// The desktop's program for a file, outside this program.
class DocumentSpy : public Launcher {
public:
    // Records the program and starts nothing, so that a test can tell that no editor was launched
    // directly.
    qint64 startProgram(const QString& program, const QStringList&, const QString&) override {
        programs << program;
        return 0;
    }
    bool openUrl(const QUrl&) override { return false; }
    // The path is noted before the answer is given, so a refused document is recorded too.
    bool openDocument(const QString& path) override {
        documents << path;
        return opens;
    }
    bool openAsText(const QString& path) override {
        texts << path;
        return textEditor;
    }
    // What the desktop is to answer: opens for a document, textEditor for the plain-text fallback.
    // Both succeed unless a test sets them otherwise.
    bool opens = true;
    bool textEditor = true;
    QStringList documents;
    QStringList texts;
    QStringList programs;
};

class HpColorEditSheet : public HpColorAppliedSheet {
protected:
    void SetUp() override {
        HpColorAppliedSheet::SetUp();
        Launcher::setInstance(&spy);
    }
    void TearDown() override {
        // The launcher holds a pointer to the spy, a member of this fixture, so it is reset before
        // the spy is destroyed.
        Launcher::setInstance(nullptr);
        HpColorAppliedSheet::TearDown();
    }
    DocumentSpy spy;
};

TEST_F(HpColorEditSheet, TheAppliedSheetOpensWithTheDesktopProgramOnlyWhenItExists) {
    ASSERT_NE(openFromMenu(), nullptr);
    // No sheet has been applied yet, so the desktop must not even be asked.
    button(QStringLiteral("pbEditCss"))->click();
    EXPECT_TRUE(spy.documents.isEmpty());

    const QString sheet = write(QStringLiteral("Html/option/normal_kyojyu_bukken_page.css"), "body{}");
    button(QStringLiteral("pbEditCss"))->click();
    ASSERT_EQ(spy.documents.size(), 1);
    // Compared as an absolute path, since the editor may hand over a relative one.
    EXPECT_EQ(QFileInfo(spy.documents[0]).absoluteFilePath(), sheet);
    EXPECT_TRUE(spy.texts.isEmpty());  // no editor started beside it
    EXPECT_TRUE(spy.programs.isEmpty());
}

// A sheet the desktop refuses opens in its plain-text editor; without one the refusal is told.
TEST_F(HpColorEditSheet, ASheetTheDesktopCannotOpenGoesToTheTextEditorOrIsTold) {
    ASSERT_NE(openFromMenu(), nullptr);
    const QString sheet = write(QStringLiteral("Html/option/normal_kyojyu_bukken_page.css"), "body{}");
    spy.opens = false;
    // Inside the loop editor is this flag, not the window of the fixture. With true the text
    // editor takes the sheet and no box appears; with false it is still asked once, and the
    // refusal is then told.
    for (const bool editor : {true, false}) {
        SCOPED_TRACE(editor ? "a text editor" : "none");
        spy.textEditor = editor;
        spy.texts.clear();
        boxes.clear();
        button(QStringLiteral("pbEditCss"))->click();
        ASSERT_EQ(spy.texts.size(), 1);
        EXPECT_EQ(QFileInfo(spy.texts[0]).absoluteFilePath(), sheet);
        if (editor) {
            EXPECT_TRUE(boxes.isEmpty());
            continue;
        }
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].title, QStringLiteral("ファイル編集"));
        EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("ファイルを開けませんでした。\n関連付けられたプログラムがありません。")));
    }
}

} // namespace
} // namespace HpWinTest
