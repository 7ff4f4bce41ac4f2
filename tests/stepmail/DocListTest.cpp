// The step-mail document list: its lists and counts, pick and maintenance modes with
// the owner's call-back, the title search, the editor hand-off, the check column and
// its menu, copy, delete (also against a second connection) and the display order.
#include "StepmailFixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <sqlite3.h>

#include "core/config/WindowPlacement.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Connection.h"
#include "platform/db/Engine.h"
#include "platform/db/Workspace.h"
#include "platform/dialogs/MessageService.h"
#include "stepmail/documents/IDocumentListOwner.h"
#include "stepmail/documents/fStpDocEdit.h"
#include "stepmail/documents/fStpDocument.h"
#include "stepmail/scenarios/fStpCategory.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Converts a zero-terminated UTF-16 literal, so the Japanese texts below can be written as they
// appear on screen and compared as QString values.
QString U(const char16_t* s) { return QString::fromUtf16(s); }

// The opener: records each call-back with what it read from the list then, and
// whether the list's editors were all closed by then.
class Owner : public QWidget, public IDocumentListOwner {
public:
    // Result is 1 when a document was chosen and 0 when the list was closed without a choice. The
    // other fields are copies taken during the call-back, so a test can still check them after the
    // list has reset or closed itself.
    struct Report {
        int result;
        int target;
        int id;
        QString title;
        int editorsOpen;
    };
    // Reads the list while the call is running. The pick test shows why: once pbSelect has
    // returned, SelectCategoryId is already back to 0.
    void ReturnDocument(QWidget* list, int result) override {
        auto* w = qobject_cast<fStpDocument*>(list);
        // ASSERT_NE returns from this void function on failure, so the reads below don't go
        // through a null window.
        ASSERT_NE(w, nullptr);
        reports.append({result, w->DocumentTarget, w->SelectDocumentId, w->SelectDocumentTitle(),
                        int(w->openEditors().size())});
    }
    QList<Report> reports;
};

// Drives the window the way a user would: open() shows it, click() and the buttons act on it, and
// message boxes are answered from a script. Tests read the outcome from the grids, the recorded
// prompts, the owner's reports and the database.
class DocList : public StepmailFixture {
protected:
    void SetUp() override {
        StepmailFixture::SetUp();
        fStpDocument::registerWindow();
        // For each message box the texts are recorded first, then onPrompt runs, then the answer
        // is taken. A test can therefore change the database while a question is open, before the
        // window learns the answer.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            prompts << r.prompt;
            titles << r.title;
            if (onPrompt)
                onPrompt(r.prompt);
            // Answers are used up in the order given. An empty list answers OK, so plain notices
            // need no scripted entry: with {Yes, Yes}, a delete's two questions take both and a
            // following warning gets OK.
            return answers.isEmpty() ? int(MsgBox::vbOK) : answers.takeFirst();
        });
    }
    // Takes things down from the inside out: editors, their list, deletions still queued, then the
    // global hooks and tables. The message handler stays in place until the windows are gone, so a
    // box raised while they close doesn't appear on screen.
    void TearDown() override {
        if (fStpDocument* w = fStpDocument::existing()) {
            for (fStpDocEdit* e : w->openEditors())
                delete e;
            delete w;
        }
        // Objects released through deleteLater wait for an event loop, which a test body doesn't
        // return to. Sending the events here destroys them before the base fixture is torn down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The handler captures this fixture, so it has to be dropped before the fixture object is
        // destroyed.
        MsgBox::setHandler({});
        fStpCategory::setShowHook({});
        WindowRegistry::unregisterFactory(QStringLiteral("fStpDocument"));
        // Clears the stored window state of the list and the editor, so that one test's state
        // doesn't carry over into the next.
        WindowStateTable[fStpDocument::kWindowEntry] = {};
        WindowStateTable[fStpDocEdit::kWindowEntry] = {};
        StepmailFixture::TearDown();
    }

    // Opens the list through the registry, using the factory that SetUp registered, and puts this
    // fixture's owner into the request whatever the caller passed. Events are processed before
    // returning, so work queued during opening has run when the test starts looking at the
    // controls.
    fStpDocument* open(fStpDocumentRequest r = {}) {
        r.OwnerHandle = &owner;
        QWidget* w = nullptr;
        EXPECT_TRUE(WindowRegistry::open(FeatureRequest{}, r, w));
        list = qobject_cast<fStpDocument*>(w);
        QApplication::processEvents();
        return list;
    }
    // Finds a control by its object name, including indexed names such as "rbnTarget(2)". The
    // check is an EXPECT because ASSERT macros can't be used in a function that returns a value;
    // the name in the message tells which control was missing.
    template <class T>
    T* ctl(const char* name) {
        T* c = list->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    FlexGrid* docs() { return ctl<FlexGrid>("fgDocumentList"); }
    FlexGrid* cats() { return ctl<FlexGrid>("fgCategoryList"); }
    FlexGrid* steps() { return ctl<FlexGrid>("fgStepList"); }
    // Rows are numbered as the grid does it: row 0 is the header and the data starts at row 1.
    QString cell(FlexGrid* g, int row, const QString& key) { return g->TextMatrix(row, g->ColIndex(key)); }
    // Collects a column from row 1 on, leaving out the header. A grid without data has Rows() == 1
    // and gives an empty list.
    QStringList column(FlexGrid* g, const QString& key) {
        QStringList out;
        for (int r = 1; r < g->Rows(); ++r)
            out << cell(g, r, key);
        return out;
    }
    // The model has neither the header row nor the grid's column 0, so both numbers drop by one:
    // grid row 2, column 3 is model index (1, 2). Only data rows have such an index; row 0 would
    // give an invalid one.
    QPoint at(FlexGrid* g, int row, const QString& key) {
        return g->visualRect(g->model()->index(row - 1, g->ColIndex(key) - 1)).center();
    }
    // Sends the mouse event to the viewport, because that is the widget of an item view that
    // receives the mouse. Processing events afterwards lets queued reactions finish before the
    // test reads the result.
    void click(FlexGrid* g, int row, const QString& key, Qt::MouseButton b = Qt::LeftButton,
               Qt::KeyboardModifiers m = {}) {
        QTest::mouseClick(g->viewport(), b, m, at(g, row, key));
        QApplication::processEvents();
    }
    // Sets the check marks directly on the grid, without the mouse. Tests that also need a current
    // row click a title afterwards.
    void check(const QList<int>& rows) {
        const int col = docs()->ColIndex(QStringLiteral("選択"));
        for (int r : rows)
            docs()->setCellChecked(r, col, FlexGrid::Checked);
    }
    QString status() { return ctl<QStatusBar>("StatusBar1")->findChild<QLabel*>(QStringLiteral("COUNT"))->text(); }

    // Inserts a document and returns its ID, read back as the largest in the table. The subject is
    // built as title + "の件名", which the preview checks rely on. Target 1 is PC and 2 is mobile; 0
    // is listed as "(不明)". Category 0 means none.
    int addDocument(const QString& title, int category = 0, int target = 1, int order = 1, int store = 0) {
        exec(QStringLiteral("INSERT INTO ステップ原稿マスタ (タイトル,区分ID,メール対象,メール形式,件名テキスト,本文テキスト,"
                            "表示順,分割番号) VALUES (?,?,?,0,?,?,?,?)"),
             {title, category, target, title + QStringLiteral("の件名"), QStringLiteral("[[ %会社名% ]]\r\n本文"), order,
              store});
        return int(value(QStringLiteral("SELECT MAX(原稿ID) FROM ステップ原稿マスタ")));
    }
    int addCategory(const QString& name, int order, int store = 0) {
        exec(QStringLiteral("INSERT INTO ステップメール区分マスタ (区分名,表示順,分割番号) VALUES (?,?,?)"), {name, order, store});
        return int(value(QStringLiteral("SELECT MAX(区分ID) FROM ステップメール区分マスタ")));
    }
    // Adds a scenario step that uses up to two documents, one for PC and one for mobile; 0 leaves
    // that place empty.
    void addStep(int scenario, int no, int pc, int mobile, bool deleted = false) {
        exec(QStringLiteral("INSERT INTO ステップマスタ (シナリオID,ステップNo,ステップ名,PC原稿ID,携帯原稿ID,削除フラグ) "
                            "VALUES (?,?,?,?,?,?)"),
             {scenario, no, QStringLiteral("ステップ%1").arg(no), pc, mobile, deleted});
    }

    // Lives as long as the fixture, and TearDown deletes the list before that, so the pointer
    // handed over in open() stays valid for the window's whole life.
    Owner owner;
    // Becomes null by itself when the window is destroyed, which may happen between two open()
    // calls of one test.
    QPointer<fStpDocument> list;
    QStringList prompts, titles;
    QList<int> answers;
    // Runs inside the message box call, before the answer is returned. Tests that store a lambda
    // capturing their locals by reference reset it once the button's work is done.
    std::function<void(const QString&)> onPrompt;
};

TEST_F(DocList, MaintenanceListsCategoriesDocumentsAndCounts) {
    // Inserted in the reverse of the display order, so the expected list shows sorting by 表示順 and
    // not by ID.
    const int b = addCategory(U(u"既存客"), 2);
    const int a = addCategory(U(u"新規客"), 1);
    // Belongs to store 2 and must not appear among the categories, as 他店の原稿 below must not appear
    // among the documents.
    addCategory(U(u"他店"), 1, 2);
    for (const char16_t* t : {u"案内1", u"案内2", u"案内3"})
        addDocument(U(t), 0, 1);
    addDocument(U(u"携帯案内"), 0, 2);
    addDocument(U(u"不明"), 0, 0);
    // No category 99 exists, so this document has to turn up under "(区分無し)" instead of vanishing
    // from the window.
    addDocument(U(u"区分削除済"), 99, 1);
    addDocument(U(u"区分あり"), a, 1);
    addDocument(U(u"他店の原稿"), 0, 1, 1, 2);

    open({.DocumentTarget = 3});
    EXPECT_TRUE(list->windowTitle().startsWith(U(u"原稿管理 - ステップメール")));
    EXPECT_EQ(column(cats(), QStringLiteral("区分")), (QStringList{U(u"(区分無し)"), U(u"新規客"), U(u"既存客")}));
    EXPECT_EQ(column(cats(), QStringLiteral("区分ID")), (QStringList{QStringLiteral("0"), QString::number(a), QString::number(b)}));
    // "全て" with nothing preselected: the documents without an existing category.
    EXPECT_EQ(cats()->Row(), 1);
    EXPECT_TRUE(ctl<QToolButton>("rbnTarget(2)")->isChecked());
    EXPECT_FALSE(ctl<QPushButton>("pbSelect")->isVisible());
    EXPECT_EQ(column(docs(), QStringLiteral("タイトル")),
              (QStringList{U(u"案内1"), U(u"案内2"), U(u"案内3"), U(u"携帯案内"), U(u"不明"), U(u"区分削除済")}));
    EXPECT_EQ(column(docs(), QStringLiteral("メール対象")).mid(3, 2), (QStringList{U(u"携帯用"), U(u"(不明)")}));
    // Six rows are listed but five are counted: 案内1 to 案内3 and 区分削除済 make four for PC, 携帯案内 makes
    // one for mobile, and the row with target 0 belongs to neither number.
    EXPECT_EQ(status(), U(u"原稿数：5 件 (PC用：4/ 携帯用：1)"));

    // PC only: the "(不明)" and the mobile rows go.
    ctl<QToolButton>("rbnTarget(0)")->click();
    EXPECT_EQ(list->DocumentTarget, 1);
    EXPECT_FALSE(ctl<QToolButton>("rbnTarget(2)")->isChecked());
    EXPECT_EQ(status(), U(u"原稿数：4 件 (PC用：4/ 携帯用：0)"));
    // A category: its documents.
    click(cats(), 2, QStringLiteral("区分"));
    EXPECT_EQ(column(docs(), QStringLiteral("タイトル")), QStringList{U(u"区分あり")});
    EXPECT_EQ(cell(docs(), 1, QStringLiteral("区分ID")), QString::number(a));
    click(cats(), 3, QStringLiteral("区分"));
    // Only the header is left: the one document with a category belongs to the other one.
    EXPECT_EQ(docs()->Rows(), 1);
    EXPECT_EQ(status(), U(u"原稿数：0 件 (PC用：0/ 携帯用：0)"));
}

TEST_F(DocList, UseCountsCountLiveStepsAndTheUsageListShowsThem) {
    const int shared = addDocument(U(u"共通"), 0, 1, 1);
    const int other = addDocument(U(u"別"), 0, 1, 2);
    const int live = addScenario(U(u"フォロー"));
    const int gone = addScenario(U(u"廃止"), true, false, 0, true);
    // One step using the same document for PC and for mobile counts as two uses.
    addStep(live, 1, shared, shared);
    addStep(live, 2, other, 0);
    addStep(live, 3, shared, 0, true);  // deleted step
    addStep(gone, 1, shared, other);    // deleted scenario

    open({.DocumentTarget = 1});
    // 共通 has 2 from the first step's two places; its uses in the deleted step and in the deleted
    // scenario add nothing. 別 has 1 from the second step, and its mobile use in the deleted
    // scenario is left out as well.
    EXPECT_EQ(column(docs(), QStringLiteral("配信使用数")), (QStringList{QStringLiteral("2"), QStringLiteral("1")}));
    EXPECT_FALSE(ctl<QPushButton>("pbEdit")->isEnabled());
    click(docs(), 1, QStringLiteral("タイトル"));
    EXPECT_TRUE(ctl<QPushButton>("pbEdit")->isEnabled());
    EXPECT_EQ(ctl<QLabel>("labTitle")->text(), U(u"タイトル：共通"));
    EXPECT_EQ(ctl<QLabel>("labTarget")->text(), U(u"メール対象：PC用"));
    EXPECT_EQ(ctl<QTextEdit>("rtxtSubject")->toPlainText(), U(u"共通の件名"));
    EXPECT_EQ(ctl<QTextEdit>("rtxtBody")->toPlainText(), U(u"[[ %会社名% ]]\n本文"));
    // Filled while the window's drawing was suspended, the boxes draw again afterwards.
    EXPECT_TRUE(ctl<QTextEdit>("rtxtSubject")->updatesEnabled());
    EXPECT_TRUE(ctl<QTextEdit>("rtxtBody")->updatesEnabled());
    // The header and one row: both uses lie in the same step, so that step is listed once with a
    // mark in each column.
    ASSERT_EQ(steps()->Rows(), 2);
    EXPECT_EQ(cell(steps(), 1, QStringLiteral("シナリオ：ステップ")), U(u"フォロー\r\n(1)：ステップ1"));
    EXPECT_EQ(cell(steps(), 1, QStringLiteral("PC原稿")), U(u"○"));
    EXPECT_EQ(cell(steps(), 1, QStringLiteral("携帯原稿")), U(u"○"));
    // Column 0 carries the scenario's ID beside the visible texts.
    EXPECT_EQ(steps()->TextMatrix(1, 0), QString::number(live));
    // Filling the usage list leaves it without a current data row.
    EXPECT_EQ(steps()->Row(), 0);
}

TEST_F(DocList, PickModeHandsTheChoiceBackAndKeepsTheTarget) {
    const int cat = addCategory(U(u"新規客"), 1);
    addDocument(U(u"PC案内"), cat, 1, 1);
    const int mobile = addDocument(U(u"携帯案内"), cat, 2, 2);

    open({.SelectMode = true, .DocumentTarget = 2, .SelectCategoryId = cat});
    EXPECT_FALSE(ctl<QToolButton>("rbnTarget(2)")->isVisible());
    // In pick mode the target is fixed by the caller: the choices for PC and mobile are locked,
    // and the one for both is hidden as well.
    for (const char* b : {"rbnTarget(0)", "rbnTarget(1)", "rbnTarget(2)"})
        EXPECT_FALSE(ctl<QToolButton>(b)->isEnabled()) << b;
    EXPECT_EQ(cell(cats(), cats()->Row(), QStringLiteral("区分")), U(u"新規客"));
    // Both documents are in this category; the PC one is filtered out because the request asked
    // for target 2.
    EXPECT_EQ(column(docs(), QStringLiteral("タイトル")), QStringList{U(u"携帯案内")});
    // No current data row: 選択 does nothing.
    ctl<QPushButton>("pbSelect")->click();
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(owner.reports.isEmpty());
    click(docs(), 1, QStringLiteral("タイトル"));
    ctl<QPushButton>("pbSelect")->click();
    EXPECT_FALSE(list->isVisible());
    ASSERT_EQ(owner.reports.size(), 1);
    EXPECT_EQ(owner.reports[0].result, 1);
    EXPECT_EQ(owner.reports[0].target, 2);
    EXPECT_EQ(owner.reports[0].id, mobile);
    EXPECT_EQ(owner.reports[0].title, U(u"携帯案内"));
    // The request's category is cleared once the choice has been handed back, so it can't
    // preselect anything at the next opening.
    EXPECT_EQ(list->SelectCategoryId, 0);

    // The preselected document opens on its category; 閉じる and the close box give 0.
    open({.SelectMode = true, .DocumentTarget = 2, .SelectDocumentId = mobile});
    EXPECT_EQ(docs()->Row(), 1);
    EXPECT_EQ(ctl<QLabel>("labTitle")->text(), U(u"タイトル：携帯案内"));
    ctl<QPushButton>("pbClose")->click();
    open({.SelectMode = true, .DocumentTarget = 2});
    list->close();
    ASSERT_EQ(owner.reports.size(), 3);
    EXPECT_EQ(owner.reports[1].result, 0);
    EXPECT_EQ(owner.reports[2].result, 0);

    // The scheduler sets no target: the last one stays.
    open();
    EXPECT_EQ(list->DocumentTarget, 2);
    EXPECT_TRUE(ctl<QToolButton>("rbnTarget(1)")->isChecked());
    EXPECT_TRUE(ctl<QToolButton>("rbnTarget(2)")->isVisible());
}

TEST_F(DocList, TitleSearchWalksTheHitsThenTheHeaderRow) {
    for (const char16_t* t : {u"春の案内", u"夏のお知らせ", u"秋の案内"})
        addDocument(U(t));
    open({.DocumentTarget = 1});
    auto* box = ctl<VbTextBox>("txtSearch");
    // The steps form one chain, each starting from the row the previous one left current. 案内 hits
    // row 1 and then row 3; 冬 is found nowhere and gives row 0; the blank text at the end doesn't
    // search and leaves row 1 as it was.
    const struct {
        const char16_t* text;
        int row;
    } steps[] = {
        {u"案内", 1}, {u"案内", 3},
        {u"タイトル", 0},  // after a hit in the last row the search starts at the header row
        {u"案内", 1}, {u"冬", 0}, {u"案内", 1}, {u"   ", 1},
    };
    for (const auto& s : steps) {
        box->setText(U(s.text));
        ctl<QPushButton>("pbSearch")->click();
        EXPECT_EQ(docs()->Row(), s.row) << QString::fromUtf16(s.text).toStdString();
    }
    // Enter searches like the button.
    box->setText(U(u"夏"));
    box->setFocus();
    // The last step left row 1 current, so reaching row 2 shows that the key really ran a search.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(docs()->Row(), 2);
}

TEST_F(DocList, EditorsOpenOncePerDocumentAndReportBack) {
    const int cat = addCategory(U(u"新規客"), 1);
    const int other = addCategory(U(u"既存客"), 2);
    const int d1 = addDocument(U(u"一"), cat, 1, 1);
    const int d2 = addDocument(U(u"二"), cat, 1, 2);
    const int d3 = addDocument(U(u"三"), cat, 1, 3);
    // Puts the second document into use, so its editor must open with DocumentUsing set while the
    // third one's stays clear.
    addStep(addScenario(U(u"フォロー")), 1, d2, 0);
    open({.DocumentTarget = 1, .SelectCategoryId = cat});
    ASSERT_EQ(docs()->Rows(), 4);

    // 作成 twice: one editor, also after another category was chosen.
    ctl<QPushButton>("pbNew")->click();
    click(cats(), 3, QStringLiteral("区分"));
    ctl<QPushButton>("pbNew")->click();
    ASSERT_EQ(list->openEditors().size(), 1);
    EXPECT_EQ(list->openEditors()[0]->screenMode, 1);
    // The editor keeps the category that was current when it was created. The second 作成, pressed
    // under another category, neither opens a further editor nor changes this one.
    EXPECT_EQ(list->openEditors()[0]->categoryId, cat);

    // 編集 with three checked rows: three editors, the used one locked.
    click(cats(), 2, QStringLiteral("区分"));
    check({1, 2, 3});
    click(docs(), 1, QStringLiteral("タイトル"));
    ctl<QPushButton>("pbEdit")->click();
    ctl<QPushButton>("pbEdit")->click();
    const QList<fStpDocEdit*> editors = list->openEditors();
    // One editor for the new document plus three for the checked rows. The second press of 編集
    // finds those three open already and adds none.
    ASSERT_EQ(editors.size(), 4);
    EXPECT_EQ(editors[1]->documentId, d1);
    EXPECT_EQ(editors[2]->documentId, d2);
    EXPECT_TRUE(editors[2]->DocumentUsing);
    EXPECT_FALSE(editors[3]->DocumentUsing);

    // A save moves the document to another category: the list follows it.
    fStpDocEdit* e = editors[3];
    ASSERT_EQ(e->documentId, d3);
    auto* combo = e->findChild<VbComboBox*>(QStringLiteral("cobCategory"));
    combo->setListIndex(fStpDocEdit::FindCategoryIndex(combo, other));
    e->findChild<VbTextBox*>(QStringLiteral("txtTitle"))->setText(U(u"三改"));
    // Answers the question that the save asks; without an entry here the handler would return OK
    // instead of Yes.
    answers = {MsgBox::vbYes};
    e->pbSave_Click();
    EXPECT_EQ(cell(cats(), cats()->Row(), QStringLiteral("区分ID")), QString::number(other));
    EXPECT_EQ(column(docs(), QStringLiteral("タイトル")), QStringList{U(u"三改")});
    // The moved document is the only one in its new category, so row 1 being current means that
    // the list selected it after reloading.
    EXPECT_EQ(docs()->Row(), 1);
    EXPECT_EQ(ctl<QLabel>("labTitle")->text(), U(u"タイトル：三改"));

    // Closing the list closes its editors before the owner hears of it.
    ctl<QPushButton>("pbClose")->click();
    ASSERT_EQ(owner.reports.size(), 1);
    // This number was taken inside the call-back, so it proves the order: the editors were gone
    // before the owner was told, not just by the time the button returned.
    EXPECT_EQ(owner.reports[0].editorsOpen, 0);
    EXPECT_TRUE(list->openEditors().isEmpty());
}

// The arrow keys choose as a click does: the category's documents, then the document's
// preview and commands follow the row made current.
TEST_F(DocList, TheKeysChooseTheCategoryAndTheDocumentShownAndEdited) {
    const int a = addCategory(U(u"新規客"), 1);
    const int b = addCategory(U(u"既存客"), 2);
    addDocument(U(u"新規の案内"), a, 1, 1);
    const int first = addDocument(U(u"既存の案内"), b, 1, 1);
    const int second = addDocument(U(u"既存のお礼"), b, 1, 2);
    open({.DocumentTarget = 1});
    list->show();
    QApplication::processEvents();

    click(cats(), 2, QStringLiteral("区分"));
    ASSERT_EQ(column(docs(), QStringLiteral("タイトル")), QStringList{U(u"新規の案内")});
    // Down moves from 新規客 in row 2 to 既存客 in row 3; row 1 is "(区分無し)".
    QTest::keyClick(cats(), Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(cats()->Row(), 3);
    EXPECT_EQ(column(docs(), QStringLiteral("タイトル")), (QStringList{U(u"既存の案内"), U(u"既存のお礼")}));

    click(docs(), 1, QStringLiteral("タイトル"));
    EXPECT_EQ(ctl<QLabel>("labTitle")->text(), U(u"タイトル：既存の案内"));
    QTest::keyClick(docs(), Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(docs()->Row(), 2);
    EXPECT_EQ(ctl<QLabel>("labTitle")->text(), U(u"タイトル：既存のお礼"));
    EXPECT_TRUE(ctl<QPushButton>("pbEdit")->isEnabled());
    QTest::mouseClick(ctl<QPushButton>("pbEdit"), Qt::LeftButton);
    // With no row checked, 編集 works on the current row alone. That row was reached by the key, so
    // the editor must hold the second document, not the one clicked before.
    ASSERT_EQ(list->openEditors().size(), 1);
    EXPECT_EQ(list->openEditors()[0]->documentId, second);
    EXPECT_NE(list->openEditors()[0]->documentId, first);
    EXPECT_TRUE(prompts.isEmpty());
}

TEST_F(DocList, CheckColumnMenuAndToggle) {
    for (const char16_t* t : {u"一", u"二", u"三"})
        addDocument(U(t));
    open({.DocumentTarget = 1});
    FlexGrid* g = docs();
    const int col = g->ColIndex(QStringLiteral("選択"));
    auto* menu = ctl<QMenu>("mnuPopup");
    // Returns the object names of the entries now visible, in menu order. The menu is one object
    // whose entries are shown or hidden for each opening, so visibility is what differs between
    // the cases.
    auto visible = [&] {
        QStringList names;
        for (QAction* a : menu->actions())
            if (a->isVisible())
                names << a->objectName();
        return names;
    };
    // A plain click toggles; Shift does not.
    click(g, 2, QStringLiteral("選択"));
    EXPECT_EQ(g->CellChecked(2, col), FlexGrid::Checked);
    click(g, 2, QStringLiteral("選択"), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(g->CellChecked(2, col), FlexGrid::Checked);
    click(g, 2, QStringLiteral("選択"));
    EXPECT_EQ(g->CellChecked(2, col), FlexGrid::Unchecked);

    // Right click: outside the check column nothing; one row two entries, more four.
    click(g, 1, QStringLiteral("タイトル"), Qt::RightButton);
    EXPECT_FALSE(menu->isVisible());
    // Still the row of the last left click: the right click on row 1's title didn't move the
    // current row.
    EXPECT_EQ(g->Row(), 2);
    click(g, 1, QStringLiteral("選択"), Qt::RightButton);
    // The menu may open after click() has returned, so the test waits for it instead of checking
    // at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 5000));
    EXPECT_EQ(visible(), (QStringList{QStringLiteral("mnuPopup_AllChecking"), QStringLiteral("mnuPopup_AllUnchecking")}));
    menu->hide();
    g->Select(1, col, 3, col);
    click(g, 1, QStringLiteral("選択"), Qt::RightButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 5000));
    // Five names for four commands: mnuPopup_Space, an entry with an empty text, is visible too
    // when several rows are selected.
    EXPECT_EQ(visible().size(), 5);
    menu->findChild<QAction*>(QStringLiteral("mnuPopup_SelChecking"))->trigger();
    menu->hide();
    EXPECT_EQ(list->findChild<QAction*>(QStringLiteral("mnuPopup_Space"))->text(), QString());
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(g->CellChecked(r, col), FlexGrid::Checked) << r;
    // After the command the selection of three rows shrinks to a single one, with its first row
    // current in the check column.
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->Col(), col);
    EXPECT_EQ(g->SelectedRows().size(), 1);
}

// A right press on a 選択 cell is the grid's first: outside the selection it makes that row
// the current and only selected one (its document shown), inside a selection of several
// rows it keeps them; a right press on another column moves nothing and opens no menu.
TEST_F(DocList, ARightPressOnACheckCellIsTheGridsFirst) {
    for (const char16_t* t : {u"一", u"二", u"三", u"四"})
        addDocument(U(t));
    open({.DocumentTarget = 1});
    FlexGrid* g = docs();
    const int col = g->ColIndex(QStringLiteral("選択"));
    auto* menu = ctl<QMenu>("mnuPopup");
    auto* selectedEntry = ctl<QAction>("mnuPopup_SelChecking");
    const struct {
        const char* name;
        int row;
        const char* key;
        bool menuShown, selectedEntries;
        int rowAfter;
        QList<int> selectedAfter;
    } cases[] = {
        {"on row 4 outside the selection", 4, "選択", true, false, 4, {4}},
        {"on row 2 inside the selection", 2, "選択", true, true, 1, {1, 2, 3}},
        {"on row 4's title", 4, "タイトル", false, false, 1, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Restored for each case, because the first one leaves row 4 as the only selected row and
        // the others need rows 1 to 3 again.
        g->Select(1, col, 3, col);
        ASSERT_EQ(g->SelectedRows(), (QList<int>{1, 2, 3}));
        click(g, c.row, QString::fromUtf8(c.key), Qt::RightButton);
        if (c.menuShown) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 5000));
            // The commands for the selected rows appear only when the press left several rows
            // selected. This tells a press inside the selection from one outside it.
            EXPECT_EQ(selectedEntry->isVisible(), c.selectedEntries);
        } else {
            QApplication::processEvents();
            EXPECT_FALSE(menu->isVisible());
        }
        EXPECT_EQ(g->Row(), c.rowAfter);
        EXPECT_EQ(g->SelectedRows(), c.selectedAfter);
        // With one row left selected, the preview must show that row's document; addDocument built
        // the subject from the title, so it can be worked out from the cell.
        if (c.selectedAfter.size() == 1)
            EXPECT_EQ(ctl<QTextEdit>("rtxtSubject")->toPlainText(), cell(g, c.row, QStringLiteral("タイトル")) + U(u"の件名"));
        menu->hide();
    }
}

TEST_F(DocList, CopyAddsRowsAfterTheLargestOrderInListOrder) {
    // These lengths sit on both sides of the limit for the prefix "コピー ", which has 4 characters:
    // 46 + 4 = 50 still gets it, while 47 + 4 = 51 is copied with its title unchanged.
    const QString t46 = QString(46, QChar(u'あ'));
    const QString t47 = QString(47, QChar(u'い'));
    addDocument(QStringLiteral("x"), 0, 1, 20, 2);  // another store's order does not count
    const int a = addDocument(t46, 0, 1, 2);
    const int b = addDocument(t47, 0, 1, 5);
    const int c = addDocument(U(u"短い"), 0, 1, 7);
    // Hidden under the PC filter, yet its order 9 is the largest in this store and category. The
    // copies therefore get 10, 11 and 12, neither 8 onwards nor 21 onwards from the other store's
    // 20.
    addDocument(U(u"携帯"), 0, 2, 9);
    open({.DocumentTarget = 1});
    check({1, 2, 3});
    click(docs(), 1, QStringLiteral("タイトル"));
    answers = {MsgBox::vbYes};
    ctl<QPushButton>("pbCopy")->click();
    EXPECT_EQ(prompts.last(), U(u"選択した 3 件の原稿をコピーしますか？"));
    EXPECT_EQ(titles.last(), U(u"原稿コピー"));
    // The mobile document was inserted right after the third one and has the ID c + 1, so this
    // picks the copies alone.
    EXPECT_EQ(rows(QStringLiteral("SELECT タイトル,表示順,分割番号,更新日時,更新者 FROM ステップ原稿マスタ WHERE 原稿ID>? "
                                  "ORDER BY 原稿ID"),
                   {c + 1}),
              (QStringList{U(u"コピー ") + t46 + QStringLiteral("|10|0|2016/06/14|tanaka"),
                           t47 + QStringLiteral("|11|0|2016/06/14|tanaka"),
                           U(u"コピー 短い|12|0|2016/06/14|tanaka")}));
    // The header, the three originals and their three copies.
    EXPECT_EQ(docs()->Rows(), 7);
    EXPECT_TRUE(ctl<QPushButton>("pbCopy")->isEnabled() == (docs()->Row() >= 1));

    // One row, no check: its title in the prompt; No copies nothing.
    click(docs(), 1, QStringLiteral("タイトル"));
    answers = {MsgBox::vbNo};
    ctl<QPushButton>("pbCopy")->click();
    EXPECT_EQ(prompts.last(), U(u"原稿「") + t46 + U(u"」をコピーしますか？"));
    // Five documents inserted plus the three copies from before; the refused copy added nothing.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ステップ原稿マスタ")), 8);
    Q_UNUSED(a);
    Q_UNUSED(b);
}

TEST_F(DocList, DeleteLeavesDocumentsInUseAlsoThoseTakenMeanwhile) {
    QList<int> ids;
    for (int i = 1; i <= 5; ++i)
        ids << addDocument(QStringLiteral("doc%1").arg(i), 0, 1, i);
    const int scenario = addScenario(U(u"フォロー"));
    // doc2 is used for PC and doc4 for mobile, so of five checked rows three can be deleted: doc1,
    // doc3 and doc5.
    addStep(scenario, 1, ids[1], 0);
    addStep(scenario, 2, 0, ids[3]);
    open({.DocumentTarget = 1});
    auto count = [&] { return value(QStringLiteral("SELECT COUNT(*) FROM ステップ原稿マスタ")); };

    // No at either question changes nothing.
    for (const QList<int>& no : {QList<int>{MsgBox::vbNo}, QList<int>{MsgBox::vbYes, MsgBox::vbNo}}) {
        check({1, 2, 3, 4, 5});
        click(docs(), 1, QStringLiteral("タイトル"));
        answers = no;
        ctl<QPushButton>("pbDelete")->click();
        EXPECT_EQ(count(), 5);
        EXPECT_EQ(docs()->Rows(), 6);
    }
    EXPECT_EQ(prompts[0], U(u"削除可能な 3 件の原稿を削除しますか？\r\n\r\n※ この操作は元に戻せません！！\r\n\r\n"
                            u"選択した原稿の一部は配信原稿として使用されているため選択対象から外しました。\r\n"
                            u"該当のシナリオおよびステップ設定で原稿の解除を行なった後、削除することが出来ます。"));
    EXPECT_EQ(prompts[2], U(u"本当によろしいですか？"));
    EXPECT_EQ(titles[2], U(u"原稿削除"));

    // Between the questions and the delete another user puts doc5 into use.
    prompts.clear();
    // Acts at the final confirmation, after the list has worked out what can be deleted but before
    // it deletes. The use counts shown in the grid are out of date from then on, so the usage has
    // to be checked again at the delete itself.
    onPrompt = [&](const QString& p) {
        if (p != U(u"本当によろしいですか？"))
            return;
        // A connection of its own, so the new step is stored from outside the window's connection,
        // as another user's change would be.
        sqlite3* second = nullptr;
        ASSERT_EQ(sqlite3_open(db.connection()->path().toUtf8().constData(), &second), SQLITE_OK);
        const QByteArray sql = QStringLiteral("INSERT INTO ステップマスタ (シナリオID,ステップNo,PC原稿ID) VALUES (%1,3,%2)")
                                   .arg(scenario)
                                   .arg(ids[4])
                                   .toUtf8();
        EXPECT_EQ(sqlite3_exec(second, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(second);
    };
    answers = {MsgBox::vbYes, MsgBox::vbYes};
    ctl<QPushButton>("pbDelete")->click();
    onPrompt = {};
    // The document taken meanwhile stays, and the others are still deleted: doc1 and doc3 are
    // gone, and doc5 remains beside the two already in use.
    EXPECT_EQ(rows(QStringLiteral("SELECT タイトル FROM ステップ原稿マスタ ORDER BY 原稿ID")),
              (QStringList{QStringLiteral("doc2"), QStringLiteral("doc4"), QStringLiteral("doc5")}));
    // The two questions and then a notice that names the document left behind.
    ASSERT_EQ(prompts.size(), 3);
    EXPECT_TRUE(prompts[2].contains(QStringLiteral("「doc5」"))) << prompts[2].toStdString();
    EXPECT_EQ(column(docs(), QStringLiteral("タイトル")),
              (QStringList{QStringLiteral("doc2"), QStringLiteral("doc4"), QStringLiteral("doc5")}));

    // Every checked row in use, or the one current row in use: only the warning.
    prompts.clear();
    check({1});
    click(docs(), 1, QStringLiteral("タイトル"));
    ctl<QPushButton>("pbDelete")->click();
    // Without a check mark the button falls back to the current row. Its warning then names the
    // document, while the one for checked rows speaks of the selection in general.
    docs()->setCellChecked(1, docs()->ColIndex(QStringLiteral("選択")), FlexGrid::Unchecked);
    click(docs(), 2, QStringLiteral("タイトル"));
    ctl<QPushButton>("pbDelete")->click();
    EXPECT_EQ(prompts, (QStringList{U(u"選択した原稿は配信原稿として使用されているため削除することが出来ません。\r\n"
                                       u"該当のシナリオおよびステップ設定で原稿の解除を行なった後、削除することが出来ます。"),
                                    U(u"原稿「doc4」は配信原稿として使用されているため削除することが出来ません。\r\n"
                                       u"該当のシナリオおよびステップ設定で原稿の解除を行なった後、削除することが出来ます。")}));
    EXPECT_EQ(count(), 3);
}

TEST_F(DocList, MovesAreWrittenBeforeCommandsAndDroppedByTheCloseBox) {
    const int cat = addCategory(U(u"新規客"), 1);
    addDocument(U(u"他区分"), 0, 1, 2);  // the same number in another category stays
    for (const char16_t* t : {u"A", u"B", u"C"})
        addDocument(U(t), cat, 1, 2);  // equal orders must not tie after a move
    open({.DocumentTarget = 1, .SelectCategoryId = cat});
    const QStringList loaded = column(docs(), QStringLiteral("タイトル"));
    ASSERT_EQ(loaded.size(), 3);
    // The last row moved up twice: A, B, C becomes A, C, B and then C, A, B. The starting order is
    // read from the grid, since the three documents share one order number.
    const QStringList moved{loaded[2], loaded[0], loaded[1]};
    const int opens = list->databaseOpens();
    // With nothing moved, saving the order reports success without opening the database, as the
    // unchanged counter shows.
    EXPECT_TRUE(list->OrderChange());
    EXPECT_EQ(list->databaseOpens(), opens);

    // ↑ on the first row and ↓ on the last do nothing; the last row up twice.
    click(docs(), 1, QStringLiteral("タイトル"));
    ctl<QPushButton>("pbUp")->click();
    click(docs(), 3, QStringLiteral("タイトル"));
    ctl<QPushButton>("pbDown")->click();
    EXPECT_EQ(column(docs(), QStringLiteral("タイトル")), loaded);
    ctl<QPushButton>("pbUp")->click();
    ctl<QPushButton>("pbUp")->click();
    EXPECT_EQ(column(docs(), QStringLiteral("タイトル")), moved);
    EXPECT_EQ(docs()->Row(), 1);
    EXPECT_EQ(column(docs(), QStringLiteral("Action")),
              (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")}));
    // Moves so far exist in the grid alone; none of the stored rows carries the user's name yet.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ステップ原稿マスタ WHERE 更新者='tanaka'")), 0);
    // 再表示 writes the order and reloads.
    ctl<QPushButton>("pbRefresh")->click();
    EXPECT_EQ(column(docs(), QStringLiteral("タイトル")), moved);
    // The numbers run upwards from the smallest one the moved rows had: 2, 3, 4. 他区分 keeps its 2,
    // because numbering stays within one category.
    EXPECT_EQ(rows(QStringLiteral("SELECT タイトル,表示順 FROM ステップ原稿マスタ ORDER BY 表示順,原稿ID")),
              (QStringList{U(u"他区分|2"), moved[0] + QStringLiteral("|2"), moved[1] + QStringLiteral("|3"),
                           moved[2] + QStringLiteral("|4")}));
    // Two of the three moved rows are written: the new first row already had order 2, so it isn't
    // updated and keeps its old stamp.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ステップ原稿マスタ WHERE 更新者='tanaka'")), 2);

    // A move and the close box: dropped.
    click(docs(), 3, QStringLiteral("タイトル"));
    ctl<QPushButton>("pbUp")->click();
    // Unlike 再表示, closing this way doesn't write the pending move, so the next opening shows the
    // order saved before it.
    list->close();
    open({.DocumentTarget = 1, .SelectCategoryId = cat});
    EXPECT_EQ(column(docs(), QStringLiteral("タイトル")), moved);
}

// A copy, a delete or an order change that finds the database file locked by another
// user is told like any other failed write, whichever lock error it meets, and nothing
// of it is stored.
TEST_F(DocList, AWriteThatFindsTheDatabaseLockedIsTold) {
    const int cat = addCategory(U(u"新規客"), 1);
    for (const char16_t* t : {u"A", u"B"})
        addDocument(U(t), cat, 1, 2);
    const int oldTimeout = ldb::Engine::instance().busyTimeout();
    // Makes a blocked statement give up after a short wait, so each locked case fails quickly
    // instead of holding up the test.
    ldb::Engine::instance().setBusyTimeout(100);
    // The engine is shared by the whole process, so the old timeout has to come back even when an
    // ASSERT leaves the test early.
    const auto restore = qScopeGuard([&] { ldb::Engine::instance().setBusyTimeout(oldTimeout); });
    // A separate workspace gives the second user a connection of its own; a lock can't block
    // statements on the connection that holds it.
    ldb::Workspace other(QStringLiteral("other"));
    ldb::Database second = other.openDatabase(db.name(), false, false,
                                              QStringLiteral(";pwd=") + mShellKt::DbPassword(QStringLiteral("MainDbPassword")));
    // Remembers that the lock is held, so a further call doesn't send a second BEGIN, which SQLite
    // refuses inside an open transaction.
    bool locked = false;
    const auto lock = [&] {
        if (!locked)
            ASSERT_EQ(sqlite3_exec(second.connection()->handle(), "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        locked = true;
    };
    // The lock is taken as late as possible, so the list loads normally and the failure falls into
    // the command itself. The order change asks no question, so its lastQuestion is null and the
    // lock is taken by hand.
    const struct {
        const char* what;
        const char16_t* lastQuestion;  // the end of the question after which the lock is taken
        const char* button;
        const char16_t* title;
    } cases[] = {
        {"copy", u"をコピーしますか？", "pbCopy", u"保存失敗"},
        {"delete", u"本当によろしいですか？", "pbDelete", u""},
        {"order change", nullptr, "pbRefresh", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open({.DocumentTarget = 1, .SelectCategoryId = cat});
        // Row 2, because ↑ does nothing on the first row and the order case needs a real move.
        click(docs(), 2, QStringLiteral("タイトル"));
        if (!c.lastQuestion) {
            // Moving changes the grid alone, so it comes before the lock; 再表示 then has something
            // to write and meets the lock.
            ctl<QPushButton>("pbUp")->click();
            lock();
        }
        prompts.clear();
        titles.clear();
        // Enough for the delete's two questions. The copy asks once and the order change not at
        // all, so there the error message itself takes a Yes, and what is left over is replaced in
        // the next round.
        answers = {MsgBox::vbYes, MsgBox::vbYes};
        onPrompt = [&](const QString& p) {
            // Compares the end of the text because the copy question starts with the document's
            // title.
            if (c.lastQuestion && p.endsWith(U(c.lastQuestion)))
                lock();
        };
        ctl<QPushButton>(c.button)->click();
        onPrompt = {};
        ASSERT_FALSE(prompts.isEmpty());
        // A lock met by the write (3218) or by a read on the way to it (3050).
        EXPECT_TRUE(prompts.last().startsWith(QStringLiteral("ErrNumber：3218\r\nErrDescription："))
                    || prompts.last().startsWith(QStringLiteral("ErrNumber：3050\r\nErrDescription：")))
            << prompts.last().toStdString();
        EXPECT_EQ(titles.last(), U(c.title));
        // Has to come before the check below, which reads the database on the other connection and
        // would itself be blocked.
        sqlite3_exec(second.connection()->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        locked = false;
        // One check fits the three cases: a copy would add a row, a delete would remove B, and a
        // saved move would change an order number.
        EXPECT_EQ(rows(QStringLiteral("SELECT タイトル,表示順 FROM ステップ原稿マスタ ORDER BY 原稿ID")),
                  (QStringList{QStringLiteral("A|2"), QStringLiteral("B|2")}));
        // Closes the window and delivers its queued deletion, so the next case starts without a
        // pending move or an old selection.
        list->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    second.close();
}

TEST_F(DocList, CategoryDialogReloadsTheListsForTheTakenCategory) {
    const int a = addCategory(U(u"新規客"), 1);
    addCategory(U(u"既存客"), 2);
    addDocument(U(u"案内"), a, 1, 1);
    open({.DocumentTarget = 1, .SelectCategoryId = a});
    ASSERT_EQ(cats()->Row(), 2);
    // Cancelled: nothing changes.
    fStpCategory::setShowHook([](fStpCategory& d) { d.pbCancel_Click(); });
    ctl<QPushButton>("pbCategory")->click();
    EXPECT_EQ(cats()->Rows(), 4);
    // The taken category deleted: "(区分無し)" is current, the list still holds its documents.
    fStpCategory::setShowHook([](fStpCategory& d) {
        d.setNameEditor([](QString& name, cSubItems&, const QString&) {
            name = U(u"他店");
            return short(0);
        });
        d.selectEntry(0);
        d.pbDelete_Click();
        d.pbAppend_Click();
        d.pbOk_Click();
    });
    answers = {MsgBox::vbYes, MsgBox::vbYes};
    ctl<QPushButton>("pbCategory")->click();
    EXPECT_EQ(column(cats(), QStringLiteral("区分")), (QStringList{U(u"(区分無し)"), U(u"既存客"), U(u"他店")}));
    EXPECT_EQ(cats()->Row(), 1);
    // The document keeps the ID of a category that no longer exists, so it moves under "(区分無し)"
    // and isn't deleted with its category.
    EXPECT_EQ(column(docs(), QStringLiteral("タイトル")), QStringList{U(u"案内")});
}

TEST_F(DocList, FailingPreviewAfterAClickIsReportedAndTheWindowStays) {
    addDocument(U(u"案内"));
    open({.DocumentTarget = 1});
    // Dropped after the list has loaded, so opening works and the failure comes from the read that
    // the click on a row starts.
    ASSERT_EQ(sqlite3_exec(db.connection()->handle(), "DROP VIEW Q_シナリオステップ", nullptr, nullptr, nullptr), SQLITE_OK);
    click(docs(), 1, QStringLiteral("タイトル"));
    ASSERT_EQ(prompts.size(), 1);
    EXPECT_TRUE(prompts[0].startsWith(QStringLiteral("ErrNumber："))) << prompts[0].toStdString();
    EXPECT_TRUE(list->isVisible());
    // The title is filled in although the usage list couldn't be read, so the window still shows
    // which document was chosen.
    EXPECT_EQ(ctl<QLabel>("labTitle")->text(), U(u"タイトル：案内"));
}

} // namespace
