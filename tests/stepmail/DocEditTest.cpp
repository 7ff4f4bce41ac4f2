// The step-mail document editor: input checks, saving new and stored documents, the
// change test on closing, the report to the opener, and the subject and body tools.
#include "StepmailFixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

#include <sqlite3.h>

#include "core/config/ConfigSetting.h"
#include "core/config/WindowPlacement.h"
#include "core/dialogs/dTextFind2.h"
#include "fixedkey/fFixedKeyMast.h"
#include "support/ForcedFailure.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Connection.h"
#include "platform/dialogs/MessageService.h"
#include "mail/templates/fSignMast.h"
#include "stepmail/documents/IDocumentEditOwner.h"
#include "stepmail/documents/fStpDocEdit.h"
#include "stepmail/scenarios/fStpCategory.h"
#include "ui/Twips.h"

namespace {

// Reads up to the terminating null, so an empty literal gives an empty string.
QString U(const char16_t* s) { return QString::fromUtf16(s); }

// The opener: records each report together with what it read from the editor then.
class Owner : public QWidget, public IDocumentEditOwner {
public:
    // Id and title are copied when the report arrives, because the editor deletes itself
    // afterwards and could not be asked later.
    struct Report {
        int code;
        int id;
        QString title;
    };
    // Called by the editor as it closes. Code 1 means the document was saved, 0 that nothing was.
    // A wrong widget type fails the test and records no report.
    void ReturnDocumentEdit(QWidget* editor, int code) override {
        auto* w = qobject_cast<fStpDocEdit*>(editor);
        ASSERT_NE(w, nullptr);
        reports.append({code, w->documentId, w->DocumentTitle});
    }
    QList<Report> reports;
};

// Opens the real editor window and drives it by the object names of its controls. Message boxes
// are answered from a queue, and what they showed is kept for checking beside the reports and the
// database rows.
class DocEdit : public StepmailFixture {
protected:
    void SetUp() override {
        StepmailFixture::SetUp();
        ConfigSetting.Company = U(u"東都不動産");
        // Takes the answers in order, one for each box, and gives OK when none is left. Plain
        // messages use up an answer just as questions do, so a test must queue one for every box
        // up to the question it cares about.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            prompts << r.prompt;
            titles << r.title;
            return answers.isEmpty() ? int(MsgBox::vbOK) : answers.takeFirst();
        });
    }
    void TearDown() override {
        // editor is a QPointer and turns null when the window has deleted itself, so this removes
        // only a window still there. It goes before the handler and the hooks, which are global
        // and would reach into the next test.
        if (editor)
            delete editor.data();
        MsgBox::setHandler({});
        fSignMast::setShowHook({});
        fStpCategory::setShowHook({});
        WindowStateTable[fStpDocEdit::kWindowEntry] = {};
        ConfigSetting.Company.clear();
        StepmailFixture::TearDown();
    }

    // The fields must be set before Show(), which fills the window from them. Mode 1 is a new
    // document, mode 2 a stored one with its id. The member then points to the new window, so
    // tests that open several delete the former one first.
    fStpDocEdit* open(int mode, int id = 0, int target = 1, bool used = false, int category = 0) {
        editor = new fStpDocEdit;
        editor->screenMode = mode;
        editor->documentId = id;
        editor->DocumentTarget = target;
        editor->DocumentUsing = used;
        editor->categoryId = category;
        editor->OwnerHandle = &owner;
        editor->Show();
        QApplication::processEvents();
        return editor;
    }
    // A wrong name or type is reported and null returned. EXPECT is used because ASSERT needs a
    // function without a return value.
    template <class T>
    T* ctl(const char* name) {
        T* c = editor->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    VbTextBox* title() { return ctl<VbTextBox>("txtTitle"); }
    QTextEdit* subject() { return ctl<QTextEdit>("rtxtSubject"); }
    QTextEdit* body() { return ctl<QTextEdit>("rtxtBody"); }
    QTextEdit* bodyPreview() { return ctl<QTextEdit>("rtxtBodyPreview"); }
    // The index is part of the object name. Button 0 is PC, stored as target 1, and button 1 is
    // mobile, stored as 2.
    QToolButton* target(int i) { return ctl<QToolButton>(i == 0 ? "rbnTarget(0)" : "rbnTarget(1)"); }
    QAction* tool(const char* id) { return ctl<QAction>(id); }
    // Keyboard focus is given only to widgets in the active window, so tests that move the focus
    // or type keys call this first.
    void showActive() {
        editor->activateWindow();
        QApplication::setActiveWindow(editor);
        QApplication::processEvents();
    }

    int addDocument(const QString& titleText, int store = 0, int order = 1, int target = 1, int format = 0,
                    const QString& subjectText = QStringLiteral("件名"),
                    const QString& bodyText = QStringLiteral("本文"), int category = 0) {
        exec(QStringLiteral("INSERT INTO ステップ原稿マスタ (タイトル,区分ID,メール対象,メール形式,件名テキスト,本文テキスト,"
                            "表示順,分割番号) VALUES (?,?,?,?,?,?,?,?)"),
             {titleText, category, target, format, subjectText, bodyText, order, store});
        // The highest id is taken as that of the row just inserted.
        return int(value(QStringLiteral("SELECT MAX(原稿ID) FROM ステップ原稿マスタ")));
    }
    int addCategory(const QString& name, int order, int store = 0) {
        exec(QStringLiteral("INSERT INTO ステップメール区分マスタ (区分名,表示順,分割番号) VALUES (?,?,?)"), {name, order, store});
        return int(value(QStringLiteral("SELECT MAX(区分ID) FROM ステップメール区分マスタ")));
    }
    // Kind 1 is a template, 2 a signature. The number is the count of rows plus one, which is
    // unique as long as no row is deleted in between.
    void addTemplate(int kind, const QString& titleText, const QString& subjectText, const QString& bodyText) {
        exec(QStringLiteral("INSERT INTO 雛形署名マスタ (番号,タイトル,件名,本体,動作,切替フラグ,携帯フラグ,表示順) "
                            "VALUES (?,?,?,?,?,?,1,?)"),
             {int(value(QStringLiteral("SELECT COUNT(*) FROM 雛形署名マスタ"))) + 1, titleText, subjectText, bodyText,
              kind == 1 ? 0 : -1, kind, 1});  // templates of new mails (動作 0), signatures -1
    }
    // Gives the row as one string with bars between the columns, ending in the date and the user
    // of the last change, so a single comparison covers every stored field.
    QStringList document(int id) {
        return rows(QStringLiteral("SELECT タイトル,区分ID,メール対象,メール形式,件名テキスト,本文テキスト,表示順,分割番号,"
                                   "更新日時,更新者 FROM ステップ原稿マスタ WHERE 原稿ID=?"),
                    {id});
    }

    Owner owner;
    QPointer<fStpDocEdit> editor;
    QStringList prompts, titles;
    QList<int> answers;
};

// The first two cases show plain messages that end the save whatever is answered. The third is a
// question: either of subject and body missing is enough to raise it, and the queued No is what
// stops the save there.
TEST_F(DocEdit, NewDocumentIsCheckedBeforeItIsSaved) {
    const struct {
        const char16_t* title;
        int target;
        const char16_t* body;
        const char16_t* message;
    } cases[] = {
        {u"   ", 1, u"本文", u"タイトルが未入力です。"},
        {u"案内", 3, u"本文", u"メール対象を選択してください。"},
        {u"案内", 2, u"", u"件名または本文が未入力です。\r\nこの内容でメールの文面として使用される可能性がありますがよろしいですか？"},
    };
    for (const auto& c : cases) {
        open(1, 0, c.target);
        title()->setText(U(c.title));
        subject()->setPlainText(U(u"件名"));
        body()->setPlainText(U(c.body));
        prompts.clear();
        answers = {MsgBox::vbNo};
        ctl<QPushButton>("pbSave")->click();
        EXPECT_EQ(prompts, QStringList{U(c.message)}) << U(c.message).toStdString();
        EXPECT_EQ(titles.last(), U(u"入力チェック"));
        EXPECT_TRUE(editor && editor->isVisible());
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ステップ原稿マスタ")), 0);
        EXPECT_TRUE(owner.reports.isEmpty());
        // The window stays open after a stopped save, so it is removed here before the next round
        // opens its own.
        delete editor.data();
    }
}

TEST_F(DocEdit, NewDocumentTakesTheNextOrderOfItsStoreAndReportsItself) {
    // The next order is the highest one of the same store plus one: 3 and 5 give 6. The 9 of the
    // other store must not count, so a store without documents starts at 1.
    const struct {
        QList<int> baseOrders, otherOrders;
        int want;
    } cases[] = {{{}, {9}, 1}, {{3, 5}, {9}, 6}};
    for (const auto& c : cases) {
        exec(QStringLiteral("DELETE FROM ステップ原稿マスタ"));
        owner.reports.clear();
        for (int o : c.baseOrders)
            addDocument(QStringLiteral("base"), 0, o);
        for (int o : c.otherOrders)
            addDocument(QStringLiteral("other"), 2, o);
        const int category = addCategory(U(u"新規客"), 1);
        open(1, 0, 2, false, category);
        EXPECT_EQ(ctl<VbComboBox>("cobCategory")->text(), U(u"新規客"));
        // Three fields, three rules: the title loses its blanks at both ends, the subject only
        // those at its end, so the leading full-width space stays, and the body keeps everything,
        // trailing line end included, with CR LF as its line ends.
        title()->setText(U(u"  案内  "));
        subject()->setPlainText(U(u"\u3000ご案内 "));
        body()->setPlainText(U(u"一行目\n二行目\n"));
        answers = {MsgBox::vbYes};
        ctl<QPushButton>("pbSave")->click();
        EXPECT_EQ(prompts.last(), U(u"原稿データを保存します。よろしいですか？"));
        ASSERT_EQ(owner.reports.size(), 1);
        const int id = int(value(QStringLiteral("SELECT MAX(原稿ID) FROM ステップ原稿マスタ")));
        EXPECT_EQ(owner.reports[0].code, 1);
        // The report already carries the id of the new row, so the editor must have taken it over
        // before it calls its owner.
        EXPECT_EQ(owner.reports[0].id, id);
        EXPECT_EQ(owner.reports[0].title, U(u"案内"));
        EXPECT_EQ(document(id), QStringList{QStringLiteral("案内|%1|2|0|\u3000ご案内|一行目\r\n二行目\r\n|%2|0|2016/06/14|tanaka")
                                                .arg(category)
                                                .arg(c.want)});
        // Closed, and deleted only after the report.
        EXPECT_FALSE(editor->isVisible());
        // deleteLater() is not carried out by plain event processing at this level, so the
        // deferred deletion is sent on its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(editor.isNull());
    }
}

TEST_F(DocEdit, ClosingAsksOnlyWhenAStoredFieldChanged) {
    const int id = addDocument(U(u"案内"), 0, 7, 1);
    // Blanks around the body do not count as a change, while another target, title or category
    // does. Each round answers No, so the stored document is the same for the next one.
    const struct {
        const char* change;
        bool asks;
    } cases[] = {{"none", false}, {"target", true}, {"title", true}, {"category", true}, {"bodyBlanks", false}};
    const int category = addCategory(U(u"既存客"), 1);
    for (const auto& c : cases) {
        owner.reports.clear();
        prompts.clear();
        open(2, id, 1);
        EXPECT_EQ(title()->text(), U(u"案内"));
        EXPECT_TRUE(target(0)->isChecked());
        // Turned into a std::string so that the comparisons below look at the text and not at the
        // addresses of the literals.
        const std::string change = c.change;
        if (change == "target")
            target(1)->click();
        else if (change == "title")
            title()->setText(U(u"案内2"));
        else if (change == "category")
            ctl<VbComboBox>("cobCategory")->setListIndex(
                fStpDocEdit::FindCategoryIndex(ctl<VbComboBox>("cobCategory"), category));
        else if (change == "bodyBlanks")
            body()->setPlainText(U(u"  本文  "));
        answers = {MsgBox::vbNo};
        ctl<QPushButton>("pbClose")->click();
        EXPECT_EQ(!prompts.isEmpty(), c.asks) << c.change;
        if (c.asks)
            EXPECT_EQ(prompts[0], U(u"原稿データが変更されています。保存しますか？"));
        // The owner hears of the closing in every case, asked or not, and with code 0, since
        // nothing was saved.
        ASSERT_EQ(owner.reports.size(), 1) << c.change;
        EXPECT_EQ(owner.reports[0].code, 0);
        delete editor.data();
    }
}

TEST_F(DocEdit, StoredDocumentKeepsItsOrderAndFormat) {
    const int id = addDocument(U(u"案内"), 0, 7, 1, 3);
    // The target passed in is 0, but the document is stored with 1; clicking mobile turns it into
    // 2, which the saved row must show.
    open(2, id, 0);
    target(1)->click();
    title()->setText(U(u"改定案内 "));
    // Two boxes come one after the other: whether to save the changes, then the usual confirmation
    // before saving.
    answers = {MsgBox::vbYes, MsgBox::vbYes};
    ctl<QPushButton>("pbClose")->click();
    // Order 7 and format 3 come back unchanged; a stored document keeps its place and is not moved
    // to the end as a new one would be.
    EXPECT_EQ(document(id), QStringList{U(u"改定案内|0|2|3|件名|本文|7|0|2016/06/14|tanaka")});
    ASSERT_EQ(owner.reports.size(), 1);
    EXPECT_EQ(owner.reports[0].code, 1);
    EXPECT_EQ(owner.reports[0].id, id);
    EXPECT_EQ(owner.reports[0].title, U(u"改定案内"));
}

TEST_F(DocEdit, DocumentDeletedMeanwhileIsNotWrittenAndLeavesNoTransaction) {
    const int id = addDocument(U(u"案内"), 0, 4);
    addDocument(U(u"別"), 2, 1);
    open(2, id);
    // Removes the row behind the editor's back, as another user could while the window is open.
    exec(QStringLiteral("DELETE FROM ステップ原稿マスタ WHERE 原稿ID=?"), {id});
    title()->setText(U(u"変更"));
    answers = {MsgBox::vbYes};
    ctl<QPushButton>("pbSave")->click();
    EXPECT_EQ(prompts.last(), U(u"原稿データが見つかりません。"));
    EXPECT_EQ(titles.last(), U(u"保存失敗"));
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(owner.reports.isEmpty());
    // The one remaining row is the other document: the update must neither touch it nor insert the
    // deleted one again.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ステップ原稿マスタ")), 1);
    // SQLite returns 1 here when no transaction is open, so the save that was given up has also
    // ended its transaction.
    EXPECT_EQ(sqlite3_get_autocommit(db.connection()->handle()), 1);
    // Another connection writes at once.
    sqlite3* second = nullptr;
    ASSERT_EQ(sqlite3_open(db.connection()->path().toUtf8().constData(), &second), SQLITE_OK);
    // A write lock left on the first connection would make this statement fail with SQLITE_BUSY,
    // which the check of the first connection alone would not show.
    EXPECT_EQ(sqlite3_exec(second, "UPDATE ステップメール区分マスタ SET 表示順=1", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(second);
}

// No document has this id, so the window opens empty. Closing still asks, and saving then fails
// because there is no row to update. The window stays open, so the typed title is not lost.
TEST_F(DocEdit, StoredDocumentThatCannotBeLoadedCountsAsChanged) {
    open(2, 4711);
    EXPECT_TRUE(title()->text().isEmpty());
    EXPECT_TRUE(editor->IsChanged());
    title()->setText(U(u"案内"));
    answers = {MsgBox::vbYes, MsgBox::vbYes};
    ctl<QPushButton>("pbClose")->click();
    EXPECT_EQ(prompts.last(), U(u"原稿データが見つかりません。"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ステップ原稿マスタ")), 0);
    EXPECT_TRUE(editor->isVisible());
}

TEST_F(DocEdit, DocumentInUseLocksTheTarget) {
    const int id = addDocument(U(u"案内"), 0, 1, 2);
    // The target is locked whenever the document is marked as in use, even in mode 1, but the
    // message explaining it appears only for a stored document.
    const struct {
        int mode;
        bool used;
        bool enabled, message;
    } cases[] = {{2, true, false, true}, {2, false, true, false}, {1, true, false, false}};
    for (const auto& c : cases) {
        open(c.mode, c.mode == 2 ? id : 0, 1, c.used);
        EXPECT_EQ(target(0)->isEnabled(), c.enabled);
        EXPECT_EQ(target(1)->isEnabled(), c.enabled);
        EXPECT_EQ(ctl<QLabel>("labMessage")->isVisible(), c.message);
        delete editor.data();
    }
}

TEST_F(DocEdit, TitleAndSubjectStayOnOneLine) {
    open(1);
    EXPECT_EQ(editor->windowTitle(), U(u"原稿編集 - ステップメール - （タイトル未設定）"));
    title()->setText(QStringLiteral("xy"));
    title()->setCursorPosition(1);
    // The line break is dropped and the rest joined: a and b go in at position 1 between x and y,
    // giving xaby, with the caret behind them at 1 + 2 = 3.
    QApplication::clipboard()->setText(QStringLiteral("a\r\nb"));
    title()->paste();
    EXPECT_EQ(title()->text(), QStringLiteral("xaby"));
    EXPECT_EQ(title()->cursorPosition(), 3);
    EXPECT_EQ(editor->windowTitle(), U(u"原稿編集 - ステップメール - xaby"));
    title()->clear();
    EXPECT_EQ(editor->windowTitle(), U(u"原稿編集 - ステップメール - （タイトル未設定）"));

    subject()->setPlainText(QStringLiteral("件名"));
    QTextCursor c = subject()->textCursor();
    c.setPosition(1);
    subject()->setTextCursor(c);
    // The same rule for the subject, which is a multi-line control: the break must not create a
    // second paragraph, and the caret ends at 3, behind the two inserted characters.
    subject()->insertPlainText(QStringLiteral("一\r\n二"));
    EXPECT_EQ(subject()->toPlainText(), QStringLiteral("件一二名"));
    EXPECT_EQ(subject()->textCursor().position(), 3);
    EXPECT_EQ(ctl<QTextEdit>("rtxtSubjectPreview")->toPlainText(), QStringLiteral("件一二名"));
}

TEST_F(DocEdit, BodyShowsKeysAndPreviewsTheOfficeValues) {
    open(1);
    showActive();
    body()->setFocus();
    QApplication::processEvents();
    // Character by character, as typing enters it.
    for (const QChar ch : U(u"[[ %会社名% ]]様 "))
        body()->textCursor().insertText(QString(ch));
    // Colouring a key changes the document's formats, which makes the edit control signal a change
    // again. One keystroke must still run the change handling once, or it would set itself off
    // over and over.
    const int runs = editor->bodyChangeRuns();
    QTest::keyClick(body(), Qt::Key_X);
    EXPECT_EQ(editor->bodyChangeRuns(), runs + 1);
    QTextCursor c(body()->document());
    // A cursor gives the format of the character before it, so position 3 reads a character inside
    // the key and the end of the text reads the typed x.
    c.setPosition(3);
    EXPECT_EQ(c.charFormat().foreground().color(), QColor(0, 0, 255));
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
    c.setPosition(body()->toPlainText().size());
    EXPECT_NE(c.charFormat().foreground().color(), QColor(0, 0, 255));
    EXPECT_EQ(bodyPreview()->toPlainText(), U(u"東都不動産様 x"));

    const struct {
        const char16_t* text;
        const char16_t* preview;
    } cases[] = {
        {u"[[ %顧客名% ]]様", u"様"},
        {u"<b>x</b>", u"<b>x</b>"},
        {u"キーなし\n二行目", u"キーなし\n二行目"},
    };
    for (const auto& k : cases) {
        body()->setPlainText(U(k.text));
        EXPECT_EQ(bodyPreview()->toPlainText(), U(k.preview));
        // Only the preview gets the values; the body must keep the key, since its text is what
        // gets saved.
        EXPECT_EQ(body()->toPlainText(), U(k.text));
    }
}

TEST_F(DocEdit, TabTypesInTheBodyAndMovesThroughTheFieldsElsewhere) {
    open(1);
    showActive();
    // Presses Tab in the given box and returns the name of the control that has the focus
    // afterwards, or an empty string if there is none.
    auto tabFrom = [](QWidget* w) {
        QTest::keyClick(w, Qt::Key_Tab);
        QApplication::processEvents();
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    };
    title()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(tabFrom(title()), QStringLiteral("rtxtSubject"));
    EXPECT_EQ(tabFrom(subject()), QStringLiteral("rtxtBody"));
    // In the body Tab is a character.
    EXPECT_EQ(tabFrom(body()), QStringLiteral("rtxtBody"));
    EXPECT_EQ(body()->toPlainText(), QStringLiteral("\t"));
    EXPECT_TRUE(subject()->toPlainText().isEmpty());
    // Another window taking the focus is no leaving of the body: Tab types there still.
    {
        QWidget other;
        other.show();
        other.activateWindow();
        // Waits for the other window to be really active; otherwise the body might never lose the
        // focus and the check below would prove nothing.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        body()->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(body()->window()));
    }
    ASSERT_EQ(QApplication::focusWidget(), body());
    EXPECT_EQ(tabFrom(body()), QStringLiteral("rtxtBody"));
    EXPECT_EQ(body()->toPlainText(), QStringLiteral("\t\t"));
    // Shift+Tab is a tab character there too.
    QTest::keyClick(body(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), body());
    EXPECT_EQ(body()->toPlainText(), QStringLiteral("\t\t\t"));
    // Leaving the body gives the order back.
    ctl<VbComboBox>("cobCategory")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(tabFrom(ctl<VbComboBox>("cobCategory")), QStringLiteral("pbCategory"));
    title()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(tabFrom(title()), QStringLiteral("rtxtSubject"));
}

// A click on the body's tab takes the focus from the box being typed in, which hears
// its leaving; Tab still goes past the tab.
TEST_F(DocEdit, AClickOnTheBodysTabTakesTheFocusFromTheBox) {
    open(1);
    showActive();
    int left = 0;
    // The editor is the context object, so the connection ends with it and cannot touch the local
    // counter after the test.
    QObject::connect(title(), &VbTextBox::LostFocus, editor, [&left] { ++left; });
    title()->setFocus();
    QApplication::processEvents();
    QTabBar* bar = ctl<QTabWidget>("SSActiveTabs1")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    QApplication::processEvents();
    // The tab bar accepts the focus by mouse but not by Tab, as the policy check below shows, so
    // clicking it makes the box report its leaving exactly once.
    EXPECT_EQ(QApplication::focusWidget(), bar);
    EXPECT_EQ(left, 1);
    EXPECT_FALSE(bar->focusPolicy() & Qt::TabFocus);
}

TEST_F(DocEdit, TemplatesAndSignaturesGoInAtTheCaret) {
    addTemplate(1, U(u"ひな形"), U(u"件名T"), U(u"本文T\r\n"));
    addTemplate(2, U(u"署名"), QString(), U(u"--署名"));
    addTemplate(1, U(u"空"), U(u"件名E"), QString());
    // Index in the list the dialog offers. The dialog lists one kind at a time, so 0 is the first
    // template for one tool and the only signature for the other.
    int choose = 0;
    fSignMast::setShowHook([&](fSignMast& s) {
        ASSERT_GT(s.entryCount(), choose);
        s.selectEntry(choose);
        s.pbSelect_Click();
    });
    open(1);
    subject()->setPlainText(QStringLiteral("AB"));
    body()->setPlainText(QStringLiteral("12"));
    for (QTextEdit* box : {subject(), body()}) {
        QTextCursor c = box->textCursor();
        c.setPosition(1);
        box->setTextCursor(c);
    }
    // Both carets stand between the two characters, so the template's subject goes between A and B
    // and its body between 1 and 2.
    tool("ID_Template")->trigger();
    EXPECT_EQ(subject()->toPlainText(), U(u"A件名TB"));
    EXPECT_EQ(body()->toPlainText(), U(u"1本文T\n2"));
    tool("ID_Signature")->trigger();
    EXPECT_EQ(subject()->toPlainText(), U(u"A件名TB"));
    // The signature follows the template because the caret was left behind the inserted text. It
    // goes into the body alone.
    EXPECT_EQ(body()->toPlainText(), U(u"1本文T\n--署名2"));
    choose = 1;  // the template with an empty body
    tool("ID_Template")->trigger();
    // A template without a body is not applied at all, not even its subject.
    EXPECT_EQ(subject()->toPlainText(), U(u"A件名TB"));
    EXPECT_EQ(body()->toPlainText(), U(u"1本文T\n--署名2"));
    fSignMast::setShowHook([](fSignMast& s) { s.reject(); });
    tool("ID_Signature")->trigger();
    EXPECT_EQ(body()->toPlainText(), U(u"1本文T\n--署名2"));
}

TEST_F(DocEdit, PreviewPaneAndScrollFollow) {
    open(1);
    auto* splitter = ctl<QSplitter>("SSSplitter1");
    EXPECT_EQ(splitter->count(), 1);
    tool("ID_Preview")->trigger();
    EXPECT_TRUE(editor->PaneExists(QStringLiteral("preview")));
    EXPECT_EQ(splitter->count(), 2);
    EXPECT_EQ(splitter->widget(1)->objectName(), QStringLiteral("preview"));
    // Showing a pane that is already there must add no second one, and must leave the window's
    // repainting switched on.
    editor->ShowPreviewPane(true);
    EXPECT_EQ(splitter->count(), 2);
    EXPECT_TRUE(editor->updatesEnabled());

    QStringList lines;
    // 300 lines of more than 200 characters give both scroll bars enough range for the values set
    // below.
    for (int i = 0; i < 300; ++i)
        lines << QStringLiteral("line %1 ").arg(i) + QString(200, u'x');
    body()->setPlainText(lines.join(u'\n'));
    QApplication::processEvents();
    ASSERT_GT(body()->verticalScrollBar()->maximum(), 100);
    body()->verticalScrollBar()->setValue(100);
    body()->horizontalScrollBar()->setValue(40);
    // The preview follows the body with a short delay, so the test waits with events running
    // before it compares.
    QTest::qWait(150);
    EXPECT_EQ(bodyPreview()->verticalScrollBar()->value(), 100);
    EXPECT_EQ(bodyPreview()->horizontalScrollBar()->value(), 40);

    tool("ID_Preview")->trigger();
    EXPECT_FALSE(editor->PaneExists(QStringLiteral("preview")));
    editor->ShowPreviewPane(false);
    EXPECT_EQ(splitter->count(), 1);
    // The preview frame is still found by name after its pane is gone, so it is hidden and not
    // destroyed; switching it on again can use the same controls.
    EXPECT_FALSE(ctl<QWidget>("frPreview")->isVisible());
}

TEST_F(DocEdit, CaretTextCountsBytes) {
    open(1);
    body()->setPlainText(U(u"あいう"));
    // Each kana counts as two bytes, so three of them make 6. The column is counted the same way:
    // at the end of the line it is 6, not 3.
    EXPECT_EQ(ctl<QLabel>("CURSOR")->text(), U(u"行 1  桁 0  行数 : 1  バイト数 : 6 byte"));
    QTextCursor c = body()->textCursor();
    c.movePosition(QTextCursor::End);
    body()->setTextCursor(c);
    editor->ShowCaretInfo();
    EXPECT_EQ(ctl<QLabel>("CURSOR")->text(), U(u"行 1  桁 6  行数 : 1  バイト数 : 6 byte"));
}

TEST_F(DocEdit, PlacementHasAMinimumAndNeverOpensMinimised) {
    // Stored as left, top, width, height and state: partly off the screen to the left, far too
    // small, and minimised.
    WindowStateTable[fStpDocEdit::kWindowEntry] = {-30, 45, 2000, 1500, 1};
    open(1);
    EXPECT_FALSE(editor->isMinimized());
    EXPECT_GE(editor->frameGeometry().width() * TwipsPerPixel, 13000);  // the outer window
    EXPECT_GE(editor->frameGeometry().height() * TwipsPerPixel, 9600);
    EXPECT_EQ(editor->x(), 0);
    // Taken while the window is open. The table holds the size without the frame, so the frame
    // width is added again below before comparing with the minimum of the outer window.
    const int frameWidth = editor->frameGeometry().width() - editor->width();
    editor->close();
    EXPECT_EQ(WindowStateTable[fStpDocEdit::kWindowEntry].State, 0);
    EXPECT_GE(WindowStateTable[fStpDocEdit::kWindowEntry].Width + frameWidth * TwipsPerPixel, 13000);  // the client area
}

TEST_F(DocEdit, FixedKeysGoIntoTheBoxThatHadTheFocusLast) {
    open(1);
    // No box has had the focus yet, so the key has nowhere to go and is dropped.
    editor->FixedKeySelect(U(u"[[ %会社名% ]]"));
    EXPECT_TRUE(subject()->toPlainText().isEmpty());
    EXPECT_TRUE(body()->toPlainText().isEmpty());
    showActive();
    subject()->setFocus();
    QApplication::processEvents();
    // The title takes no keys. Moving on to it must leave the subject as the target, otherwise
    // clicking away from a box would lose the place for the key.
    title()->setFocus();
    QApplication::processEvents();
    editor->FixedKeySelect(U(u"[[ %会社名% ]]"));
    EXPECT_EQ(subject()->toPlainText(), U(u"[[ %会社名% ]]"));
    EXPECT_EQ(ctl<QTextEdit>("rtxtSubjectPreview")->toPlainText(), U(u"東都不動産"));
}

TEST_F(DocEdit, CategoryDialogChangesRefillTheList) {
    const int kept = addCategory(U(u"残る"), 1);
    const int gone = addCategory(U(u"消える"), 2);
    open(1, 0, 1, false, gone);
    auto* combo = ctl<VbComboBox>("cobCategory");
    EXPECT_EQ(combo->text(), U(u"消える"));
    // Plays the user's part inside the dialog: the second category is deleted, a new one added and
    // the dialog confirmed. The queued Yes answers the question about deleting.
    fStpCategory::setShowHook([](fStpCategory& d) {
        d.setNameEditor([](QString& name, cSubItems&, const QString&) {
            name = U(u"追加");
            return short(0);
        });
        d.selectEntry(1);
        d.pbDelete_Click();
        d.pbAppend_Click();
        d.pbOk_Click();
    });
    answers = {MsgBox::vbYes};
    ctl<QPushButton>("pbCategory")->click();
    // The chosen category no longer exists, so nothing is selected; the selection must not slip to
    // whatever now stands at its index.
    EXPECT_EQ(combo->listIndex(), -1);
    // Two categories and the entry at index 0, which stands before them.
    EXPECT_EQ(combo->listCount(), 3);
    EXPECT_EQ(combo->list(1), U(u"残る"));
    EXPECT_EQ(combo->list(2), U(u"追加"));
    EXPECT_EQ(rows(QStringLiteral("SELECT 区分名,表示順 FROM ステップメール区分マスタ ORDER BY 表示順")),
              (QStringList{U(u"残る|1"), U(u"追加|2")}));
    (void)kept;
    title()->setText(U(u"案内"));
    subject()->setPlainText(U(u"件名"));
    body()->setPlainText(U(u"本文"));
    answers = {MsgBox::vbYes};
    ctl<QPushButton>("pbSave")->click();
    // Without a selection the document is saved with category 0 and not with the id of the deleted
    // one.
    EXPECT_EQ(value(QStringLiteral("SELECT 区分ID FROM ステップ原稿マスタ")), 0);

    // Cancelled: nothing is read again.
    fStpCategory::setShowHook([](fStpCategory& d) { d.pbCancel_Click(); });
    open(1, 0, 1, false, kept);
    exec(QStringLiteral("DELETE FROM ステップメール区分マスタ"));
    ctl<QPushButton>("pbCategory")->click();
    // The table is empty by now, so three entries can only be those read when the window opened.
    EXPECT_EQ(ctl<VbComboBox>("cobCategory")->listCount(), 3);
}

// Unlike the close button, the window's own close box asks nothing, even with a title typed in.
// The owner still gets its one report, with code 0.
TEST_F(DocEdit, ClosingByTheCloseBoxDropsTheInput) {
    open(1);
    title()->setText(U(u"案内"));
    editor->close();
    EXPECT_TRUE(prompts.isEmpty());
    ASSERT_EQ(owner.reports.size(), 1);
    EXPECT_EQ(owner.reports[0].code, 0);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ステップ原稿マスタ")), 0);
}

TEST_F(DocEdit, FailedSaveKeepsTheWindowAndWritesNothing) {
    // Makes each INSERT into the document table fail: the condition "1" is always true.
    failWritesWhen(db, QStringLiteral("ステップ原稿マスタ"), "INSERT", QStringLiteral("1"));
    open(1);
    title()->setText(U(u"案内"));
    subject()->setPlainText(U(u"件名"));
    body()->setPlainText(U(u"本文"));
    answers = {MsgBox::vbYes};
    ctl<QPushButton>("pbSave")->click();
    ASSERT_FALSE(prompts.isEmpty());
    EXPECT_TRUE(prompts.last().startsWith(U(u"ErrNumber："))) << prompts.last().toStdString();
    EXPECT_TRUE(prompts.last().contains(U(u"\r\nErrDescription：")));
    EXPECT_EQ(titles.last(), U(u"保存失敗"));
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->returnCode(), 0);
    // The id must stay 0 after the failure. With an id set, another try would take the document
    // for a stored one and look for a row that does not exist.
    EXPECT_EQ(editor->documentId, 0);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ステップ原稿マスタ")), 0);
    EXPECT_EQ(sqlite3_get_autocommit(db.connection()->handle()), 1);
}

TEST_F(DocEdit, UnreadableCategoriesStillOpenTheWindow) {
    const int id = addDocument(U(u"案内"), 0, 1);
    // Goes past the database layer straight to SQLite, so that renaming the table is not affected
    // by anything the layer does with statements.
    auto raw = [this](const char* sql) {
        ASSERT_EQ(sqlite3_exec(db.connection()->handle(), sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    };
    raw("ALTER TABLE ステップメール区分マスタ RENAME TO 区分退避");
    open(2, id);
    // The failed reading gives a single message, and the document itself is still loaded into the
    // window.
    ASSERT_EQ(prompts.size(), 1);
    EXPECT_TRUE(prompts[0].startsWith(U(u"ErrNumber："))) << prompts[0].toStdString();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(title()->text(), U(u"案内"));
    // Gives the table its name back, so that the fixture ends with the tables it began with.
    raw("ALTER TABLE 区分退避 RENAME TO ステップメール区分マスタ");
}

TEST_F(DocEdit, FixedKeyWindowAndFindDialogCloseWithTheEditor) {
    open(1);
    tool("ID_FixedKey")->trigger();
    fFixedKeyMast* keys = fFixedKeyMast::loaded();
    ASSERT_NE(keys, nullptr);
    EXPECT_TRUE(keys->isLoaded());
    EXPECT_EQ(keys->ShowMode(), 6);
    EXPECT_EQ(keys->owner(), editor.data());
    tool("ID_Search")->trigger();
    dTextFind2* find = dTextFind2::existing();
    ASSERT_NE(find, nullptr);
    EXPECT_TRUE(find->isVisible());
    // The dialog searches the body when no other box was chosen before.
    EXPECT_EQ(find->SourceRichTextBox(), body());
    editor->close();
    // Both windows may be either destroyed or just closed by now, so a null pointer counts as
    // closed and is tested before it is used.
    EXPECT_FALSE(fFixedKeyMast::loaded() && fFixedKeyMast::loaded()->isLoaded());
    EXPECT_FALSE(dTextFind2::existing() && dTextFind2::existing()->isVisible());
}

} // namespace
