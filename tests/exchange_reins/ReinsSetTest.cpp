// The REINS overwrite settings window: the field list per source, kind and mode, the
// lists it loads and saves, its questions before edits are dropped, and the import
// window reading the saved lists when the window has closed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <set>

#include "core/accounts/cStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/config/WindowPlacement.h"
#include "core/shellkt/mShellKt_db.h"
#include "exchange/reins/IReinsImportParts.h"
#include "exchange/reins/fReinsGet.h"
#include "exchange/reins/fReinsSet.h"
#include "platform/controls/VbComboBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "support/ForcedFailure.h"
#include "support/QueryRows.h"
#include "support/TempAppFolder.h"
#include "support/WindowManagerRun.h"
#include "ui/grid/FlexGrid.h"

// An inline function must have the same definition wherever one program defines it, so keep this
// one identical to its twin in ReinsReaderTest.cpp in case both are linked together.
inline void PrintTo(const QString& s, std::ostream* os) { *os << "\"" << s.toStdString() << "\""; }

namespace {

// The least store context the windows can run with. Captions come back unchanged, so a title that
// passes through here can be compared with its bare text.
class Store : public cStoreContext {
public:
    int VPNReadAdminLevel() const override { return 1; }
    QString AddCaptionInfo(const QString& c) const override { return c; }
};

QStringList list(std::initializer_list<const char16_t*> names) {
    QStringList out;
    for (const char16_t* n : names)
        out << QString::fromUtf16(n);
    return out;
}

// Gives each test its own application folder and database, and replaces message boxes with a log
// and a queue of answers. Tests put rules into the table with insertRule, work the real window
// through its controls, and read the table again with rules. In these helpers source is the
// レインズID, mode the 上書きID and kind the 種別.
class ReinsSet : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(folder.path(QStringLiteral("system")));
        AppEnv::setUserName(QStringLiteral("tester"));
        setStoreContext(&store);
        ConfigSetting.ReinsArea = 0;
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        // A box is logged as prompt|title and takes the next queued answer. With an empty queue
        // the answer is Yes, so a test queues answers only where it needs No, and checks boxes to
        // prove that nothing was asked.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.prompt + u'|' + r.title;
            return answers.isEmpty() ? int(MsgBox::vbYes) : answers.takeFirst();
        });
    }
    void TearDown() override {
        // The windows go first, while the database, the store and the message handler they may use
        // are still there. The handler holds this and the store context points to a member, so
        // both must be taken out before the fixture is destroyed. The process-wide settings go
        // back to their defaults, or they would carry over into the next test.
        windows.clear();
        mShellKt::CloseObjects(db);
        MsgBox::setHandler({});
        IReinsOverwriteSettings::setInstance(nullptr);
        IniFile::clearCache();
        setStoreContext(nullptr);
        AppEnv::setUserName(QString());
        ConfigSetting.ReinsArea = 0;
    }
    // Runs Form_Load by hand before showing the window. The vector owns the window; the returned
    // pointer stays good when further windows are opened, because growing the vector moves the
    // owners and not the windows, and it ends with TearDown.
    fReinsSet* open(int source) {
        windows.push_back(std::make_unique<fReinsSet>(source));
        fReinsSet* w = windows.back().get();
        w->Form_Load();
        w->show();
        return w;
    }
    // Writes past the window, so a window already open shows the rule only after it loads that
    // list again.
    void insertRule(int source, int mode, int kind, const QString& name) {
        db.execute(QStringLiteral("INSERT INTO レインズ上書きマスタ (レインズID, 上書きID, 種別, 名称) VALUES (?, ?, ?, ?)"),
                   {source, mode, kind, name});
    }
    // Stored names of one list, in the order read.
    QStringList rules(int source, int mode, int kind) {
        return queryRows(db, QStringLiteral("SELECT 名称 FROM レインズ上書きマスタ WHERE レインズID=? AND 上書きID=? AND 種別=?"),
                         {source, mode, kind});
    }
    static void selectName(fReinsSet* w, const QString& name) { w->cmbField()->setListIndex(w->cmbField()->findText(name)); }
    // The button acts on the selected row, so the row is selected first. Row 0 is the heading and
    // names start at row 1; the rows below a deleted one move up, which is why loops can delete
    // the same row number until Rows() reaches the number they want to leave.
    static void deleteRow(fReinsSet* w, int row) {
        w->VSReinsKoumoku()->Select(row, 2);
        w->findChild<QPushButton*>(QStringLiteral("pbDelete"))->click();
    }
    static void click(fReinsSet* w, const char* button) { w->findChild<QPushButton*>(QLatin1String(button))->click(); }
    // Column 1 holds the running number shown beside each name.
    static QStringList numbers(fReinsSet* w) {
        QStringList out;
        for (int r = 1; r < w->VSReinsKoumoku()->Rows(); ++r)
            out << w->VSReinsKoumoku()->TextMatrix(r, 1);
        return out;
    }

    // Members are destroyed in reverse order, so the folder outlives the database inside it.
    TempAppFolder folder;
    Store store;
    ldb::Database db;
    QStringList boxes;
    QList<int> answers;
    std::vector<std::unique_ptr<fReinsSet>> windows;
};

// The stored rule for mode 1 has no effect on what is shown: mode 5 stands for the four modes
// together and starts from the whole offered list.
TEST_F(ReinsSet, OpensOnAllModesAndResidentialWithEveryOfferedField) {
    insertRule(2, 1, 0, QStringLiteral("賃料"));
    fReinsSet* w = open(2);
    EXPECT_EQ(w->windowTitle(), u"近畿レインズ取込設定");
    EXPECT_EQ(w->cmbUpdateMode()->text(), u"全て");
    EXPECT_EQ(w->cmbSyubetu()->text(), u"居住用");
    EXPECT_EQ(w->UpdateMode, 5);
    const QStringList offered = fReinsSet::OfferedFields(2, 0, 5);
    EXPECT_EQ(w->GridNames(), offered);
    EXPECT_EQ(numbers(w).first(), u"1");
    EXPECT_EQ(numbers(w).last(), QString::number(offered.size()));
    // The combo box has one entry more than the offered fields, the empty one at index 0.
    EXPECT_EQ(w->cmbField()->listCount(), offered.size() + 1);
    EXPECT_EQ(w->cmbField()->list(0), u"");
    EXPECT_FALSE(w->IsChanged);
    EXPECT_TRUE(boxes.isEmpty());

    // A source without a name of its own, like 7, gets the caption without a prefix.
    EXPECT_EQ(fReinsSet::CaptionFor(5), u"新レインズ取込設定");
    EXPECT_EQ(fReinsSet::CaptionFor(3), u"ふれんず取込設定");
    EXPECT_EQ(fReinsSet::CaptionFor(7), u"取込設定");
}

TEST_F(ReinsSet, FieldListOfASourceKindAndMode) {
    // Kinki, business: the property table's columns in table order, then the groups.
    const QStringList kinkiBusiness =
        list({u"タイプ", u"賃料", u"坪賃料", u"共益費_管理費", u"坪管理費", u"面積㎡", u"住所1", u"住所2", u"現況", u"礼金", u"敷金",
              u"保証金", u"敷引_償却", u"入居費用", u"建物構造", u"取引態様", u"種目", u"特選", u"駐車場在否", u"めやす賃料", u"担当者",
              u"築年月", u"引渡", u"階"});
    // Mode 1 offers 元付業者 as well, at the end of the list; modes 2 and 4 do not. The order counts
    // in these comparisons, since the grid shows the names as they are returned.
    EXPECT_EQ(fReinsSet::OfferedFields(2, 1, 1), kinkiBusiness + list({u"元付業者"}));
    EXPECT_EQ(fReinsSet::OfferedFields(2, 1, 2), kinkiBusiness);
    EXPECT_EQ(fReinsSet::OfferedFields(2, 1, 4), kinkiBusiness);

    // contains compares whole names, so 更新料 does not satisfy the check for 更新, nor 面積㎡ the one for
    // 面積.
    const QStringList newReins = fReinsSet::OfferedFields(5, 0, 3);
    EXPECT_TRUE(newReins.contains(u"更新料"_qs));
    EXPECT_FALSE(newReins.contains(u"更新"_qs));
    EXPECT_FALSE(newReins.contains(u"面積"_qs));
    EXPECT_FALSE(fReinsSet::OfferedFields(3, 0, 3).contains(u"更新料"_qs));

    // Every name the import run asks the lists for on an overwrite is offered for its
    // sources, kinds and modes (mode 5 edits the four at once). Business rows are
    // asked for 間取 only to clear a floor plan they do not have; it is not offered.
    const std::set<int> allSources{2, 3, 4, 5}, older{2, 3, 4}, bothKinds{0, 1}, living{0}, business{1},
        allModes{1, 2, 3, 4, 5}, openRows{1, 3, 5};
    // A row names the sources, kinds and modes in which a field has to be offered, and all their
    // combinations are checked. 元付業者 has 4 sources, 2 kinds and 3 modes, which makes 24 checks.
    const struct {
        const char16_t* name;
        std::set<int> sources, kinds, modes;
    } asked[] = {
        {u"特選", allSources, bothKinds, allModes},        {u"種目", allSources, bothKinds, allModes},
        {u"めやす賃料", allSources, bothKinds, allModes},  {u"入居費用", older, bothKinds, allModes},
        {u"賃料", allSources, bothKinds, allModes},        {u"共益費_管理費", allSources, bothKinds, allModes},
        {u"面積㎡", allSources, bothKinds, allModes},      {u"タイプ", allSources, bothKinds, allModes},
        {u"坪賃料", allSources, business, allModes},       {u"坪管理費", allSources, business, allModes},
        {u"向き", allSources, living, allModes},           {u"総戸数", allSources, living, allModes},
        {u"小学校区", {3, 4}, living, allModes},           {u"中学校区", {3, 4}, living, allModes},
        {u"契約期間", {3, 4}, bothKinds, allModes},        {u"住所1", allSources, bothKinds, allModes},
        {u"住所2", {3, 4, 5}, bothKinds, allModes},        {u"バス停", {3, 4}, bothKinds, allModes},
        {u"間取", allSources, living, allModes},           {u"築年月", allSources, bothKinds, allModes},
        {u"取引態様", older, bothKinds, allModes},         {u"物件名", {3, 4, 5}, bothKinds, allModes},
        {u"元付業者", allSources, bothKinds, openRows},    {u"担当者", {2}, bothKinds, allModes},
        {u"現況", {2, 5}, bothKinds, allModes},            {u"引渡", allSources, bothKinds, allModes},
        {u"駐車場在否", allSources, bothKinds, allModes},  {u"駐車場料金", {3, 4, 5}, bothKinds, allModes},
        {u"階", allSources, bothKinds, allModes},          {u"建物構造", allSources, bothKinds, allModes},
        {u"礼金", {2, 3, 5}, bothKinds, allModes},         {u"敷金", allSources, bothKinds, allModes},
        {u"保証金", allSources, bothKinds, allModes},      {u"敷引_償却", allSources, bothKinds, allModes},
        {u"号室", {3, 4, 5}, bothKinds, allModes},         {u"火災保険", {3, 4, 5}, bothKinds, allModes},
        {u"客付", {3, 4}, bothKinds, allModes},            {u"更新料", {5}, bothKinds, allModes},
    };
    // The check goes one way: a name missing from the offer fails, but an offered name that is not
    // in the table passes. Being EXPECT, it reports all gaps in one run, with the combination they
    // occur in.
    for (const auto& a : asked)
        for (int source : a.sources)
            for (int kind : a.kinds)
                for (int mode : a.modes)
                    EXPECT_TRUE(fReinsSet::OfferedFields(source, kind, mode).contains(QString::fromUtf16(a.name)))
                        << QString::fromUtf16(a.name).toStdString() << " source " << source << " kind " << kind
                        << " mode " << mode;
}

TEST_F(ReinsSet, AddingDeletingAndSavingOneMode) {
    fReinsSet* w = open(3);
    // The mode is the list index plus one: index 2 is mode 3, and index 0 further down is mode 1.
    w->cmbUpdateMode()->setListIndex(2);
    EXPECT_EQ(w->UpdateMode, 3);
    const QStringList full = fReinsSet::OfferedFields(3, 0, 3);
    EXPECT_EQ(w->GridNames(), full);

    // Saving the list unchanged stores every name.
    click(w, "pbSave");
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(rules(3, 3, 0), full);

    // Down to three names; a name twice gives the message and one row.
    while (w->VSReinsKoumoku()->Rows() > 1)
        deleteRow(w, 1);
    EXPECT_TRUE(w->IsChanged);
    // The fourth name repeats the first. It gives the single message box, and the grid keeps three
    // rows in the order the names were added.
    for (const char16_t* name : {u"賃料", u"タイプ", u"階", u"賃料"}) {
        selectName(w, QString::fromUtf16(name));
        click(w, "pbAdd");
    }
    EXPECT_EQ(boxes, QStringList{u"『賃料』は既に登録されています。|項目追加"_qs});
    EXPECT_EQ(w->GridNames(), list({u"賃料", u"タイプ", u"階"}));
    // The empty entry adds nothing; deleting the middle row renumbers the rest.
    w->cmbField()->setListIndex(0);
    click(w, "pbAdd");
    deleteRow(w, 2);
    EXPECT_EQ(w->GridNames(), list({u"賃料", u"階"}));
    EXPECT_EQ(numbers(w), list({u"1", u"2"}));

    // Neighbouring lists that differ from the saved one only in mode or only in kind. Both have to
    // survive the save, which replaces just the list for source 3, mode 3 and kind 0.
    insertRule(3, 1, 0, QStringLiteral("賃料"));
    insertRule(3, 3, 1, QStringLiteral("賃料"));
    click(w, "pbSave");
    EXPECT_FALSE(w->IsChanged);
    EXPECT_EQ(rules(3, 3, 0), list({u"賃料", u"階"}));
    EXPECT_EQ(rules(3, 1, 0), list({u"賃料"}));
    EXPECT_EQ(rules(3, 3, 1), list({u"賃料"}));

    // An empty grid stores an empty list; the mode then shows the whole field list.
    while (w->VSReinsKoumoku()->Rows() > 1)
        deleteRow(w, 1);
    click(w, "pbSave");
    EXPECT_TRUE(rules(3, 3, 0).isEmpty());
    // Choosing a mode loads its list from the table, so the test leaves mode 3 and comes back to
    // see what the empty list turns into. Mode 1 shows the one name inserted above. Neither switch
    // asks anything because the save cleared IsChanged; the one box is still the message about the
    // name added twice.
    w->cmbUpdateMode()->setListIndex(0);
    EXPECT_EQ(w->GridNames(), list({u"賃料"}));
    w->cmbUpdateMode()->setListIndex(2);
    EXPECT_EQ(w->GridNames(), full);
    EXPECT_EQ(boxes.size(), 1);
}

// The four rules mark the limits of a save in mode 5. The lists for modes 2 and 7 have the
// window's source and kind and are replaced or removed; the other two differ in kind or in source
// and must stay.
TEST_F(ReinsSet, SavingAllModesAsksAndReplacesTheFourLists) {
    insertRule(4, 2, 0, QStringLiteral("賃料"));
    insertRule(4, 7, 0, QStringLiteral("タイプ"));
    insertRule(4, 1, 1, QStringLiteral("賃料"));
    insertRule(3, 1, 0, QStringLiteral("賃料"));
    fReinsSet* w = open(4);
    // Three rows are the heading and two names, so two names are left.
    while (w->VSReinsKoumoku()->Rows() > 3)
        deleteRow(w, 3);
    const QStringList two = w->GridNames();
    ASSERT_EQ(two.size(), 2);

    // No must leave the table untouched: mode 2 still has the rule inserted at the start and not
    // the two names of the grid.
    answers = {MsgBox::vbNo};
    click(w, "pbSave");
    EXPECT_EQ(boxes, QStringList{u"このまま保存を行うと全ての上書きモードに反映されますがよろしいですか？|変更保存確認"_qs});
    EXPECT_EQ(rules(4, 2, 0), list({u"賃料"}));

    // No answer is queued, so this click gets Yes. The grid has kept its two names through the
    // refused save, and they are now written to modes 1 to 4.
    click(w, "pbSave");
    for (int mode = 1; mode <= 4; ++mode)
        EXPECT_EQ(rules(4, mode, 0), two) << mode;
    // Mode 7 is none of the four, yet its rule is gone: the save clears all lists of the source
    // and kind before it writes.
    EXPECT_TRUE(rules(4, 7, 0).isEmpty());
    EXPECT_EQ(rules(4, 1, 1), list({u"賃料"}));
    EXPECT_EQ(rules(3, 1, 0), list({u"賃料"}));
}

// A save is all or nothing. The stored list is タイプ and 階; the edit turns the grid into タイプ and 賃料,
// so the old and the new list can be told apart afterwards.
TEST_F(ReinsSet, FailedSaveKeepsTheStoredListAndShowsTheError) {
    insertRule(2, 3, 0, QStringLiteral("タイプ"));
    insertRule(2, 3, 0, QStringLiteral("階"));
    fReinsSet* w = open(2);
    w->cmbUpdateMode()->setListIndex(2);
    deleteRow(w, 2);
    selectName(w, QStringLiteral("賃料"));
    click(w, "pbAdd");
    // The delete and the first insert have run when the second insert fails.
    failWritesWhen(db, QStringLiteral("レインズ上書きマスタ"), "INSERT", QStringLiteral("NEW.名称='賃料'"));
    click(w, "pbSave");
    // The old pair is back although its delete had already run. Without undoing the delete and the
    // first insert, only タイプ would be left in the table.
    EXPECT_EQ(rules(2, 3, 0), list({u"タイプ", u"階"}));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(u"ErrNumber："_qs)) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains(u"\nErrDescription："_qs));
    EXPECT_TRUE(boxes[0].endsWith(u"|エラー情報"_qs));
    // The edit stays marked as unsaved and the grid keeps the new names, so the user can save
    // again after the error.
    EXPECT_TRUE(w->IsChanged);
    EXPECT_EQ(w->GridNames(), list({u"タイプ", u"賃料"}));
}

TEST_F(ReinsSet, FailedLoadShowsTheErrorAndNoList) {
    fReinsSet* w = open(2);
    char* error = nullptr;
    // The table is renamed only after the window has opened, so the first load succeeds and the
    // next one finds no table.
    ASSERT_EQ(sqlite3_exec(db.connection()->handle(), "ALTER TABLE レインズ上書きマスタ RENAME TO 退避", nullptr, nullptr, &error),
              SQLITE_OK);
    w->cmbUpdateMode()->setListIndex(0);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(u"ErrNumber："_qs)) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].endsWith(u"|エラー情報"_qs));
    // The grid ends up empty and does not go on showing the names of the list loaded before, which
    // would look like those of the chosen mode.
    EXPECT_TRUE(w->GridNames().isEmpty());
}

// Follows one window through each way of leaving an edited list: changing the mode, changing the
// kind, the close button, the close box and 設定初期化. Each step starts from the state the one before
// has left, so their order matters.
TEST_F(ReinsSet, UnsavedEditsAreAskedAboutBeforeTheyAreDropped) {
    insertRule(5, 3, 0, QStringLiteral("賃料"));
    fReinsSet* w = open(5);
    // Edits in mode 5 are never asked about.
    deleteRow(w, 1);
    w->cmbUpdateMode()->setListIndex(2);
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(w->GridNames(), list({u"賃料"}));

    const QString discard = u"取込設定が変更されています。変更をキャンセルしますか？|変更保存確認"_qs;
    selectName(w, QStringLiteral("タイプ"));
    click(w, "pbAdd");
    // No keeps the selection and the grid, for the mode and for the kind.
    answers = {MsgBox::vbNo, MsgBox::vbNo};
    // One No for the mode and one for the kind. The boxes have already changed when the question
    // comes, so after No the window must set them back; the checks below compare both the list
    // indexes and the values the window works with.
    w->cmbUpdateMode()->setListIndex(0);
    w->cmbSyubetu()->setListIndex(1);
    EXPECT_EQ(boxes, QStringList({discard, discard}));
    EXPECT_EQ(w->cmbUpdateMode()->listIndex(), 2);
    EXPECT_EQ(w->cmbSyubetu()->listIndex(), 0);
    EXPECT_EQ(w->UpdateMode, 3);
    EXPECT_EQ(w->SyubetuIndex, 0);
    EXPECT_EQ(w->GridNames(), list({u"賃料", u"タイプ"}));
    EXPECT_TRUE(w->IsChanged);

    // Closing asks; No keeps the window open.
    boxes.clear();
    answers = {MsgBox::vbNo};
    click(w, "pbClose");
    EXPECT_EQ(boxes, QStringList{u"取込設定が変更されています。\n操作を続行すると変更が破棄されますがよろしいですか？|変更保存確認"_qs});
    EXPECT_TRUE(w->isVisible());
    // The close box asks the same.
    boxes.clear();
    answers = {MsgBox::vbNo};
    // Goes through the window's close event and not through the button, and has to reach the same
    // question.
    w->close();
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_TRUE(w->isVisible());

    // Yes drops the edits and switches.
    boxes.clear();
    // The queue is empty, so the question gets Yes. Nothing is stored for source 5, mode 3 and
    // kind 1, so the grid shows the whole offered list.
    w->cmbSyubetu()->setListIndex(1);
    EXPECT_EQ(boxes, QStringList{discard});
    EXPECT_EQ(w->SyubetuIndex, 1);
    EXPECT_FALSE(w->IsChanged);
    EXPECT_EQ(w->GridNames(), fReinsSet::OfferedFields(5, 1, 3));
    EXPECT_EQ(rules(5, 3, 0), list({u"賃料"}));

    // 設定初期化 alone leaves nothing to ask about at closing.
    boxes.clear();
    // The last switch cleared IsChanged, so going back to kind 0 asks nothing; the only box logged
    // below is the one from 設定初期化.
    w->cmbSyubetu()->setListIndex(0);
    click(w, "pbRefresh");
    EXPECT_EQ(boxes, QStringList{u"項目の初期化を行います、よろしいですか？|設定初期化"_qs});
    // The reset fills the grid only. It does not count as an edit, so closing asks nothing, and
    // the stored list still has its single name at the end.
    EXPECT_EQ(w->GridNames(), fReinsSet::OfferedFields(5, 0, 3));
    click(w, "pbClose");
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(rules(5, 3, 0), list({u"賃料"}));
}

// Esc is no way out of the window, with or without unsaved edits, in any mode: nothing
// is asked and the window stays.
TEST_F(ReinsSet, EscapeNeitherClosesNorAsks) {
    const struct {
        const char* what;
        bool oneMode;
        bool edit;
    } cases[] = {{"all modes", false, false}, {"all modes, edited", false, true},
                 {"one mode", true, false}, {"one mode, edited", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fReinsSet* w = open(5);
        if (c.oneMode)
            w->cmbUpdateMode()->setListIndex(2);
        if (c.edit) {
            selectName(w, QStringLiteral("タイプ"));
            click(w, "pbAdd");
        }
        boxes.clear();
        // Yes is queued so that a question raised by Esc would let the window close and be
        // noticed, both in boxes and by the window's visibility.
        answers = {MsgBox::vbYes};
        // Esc is sent to a child and to the window itself, because a key a child does not handle
        // is passed on to its parent and both ways must be without effect.
        QTest::keyClick(w->cmbSyubetu(), Qt::Key_Escape);
        QTest::keyClick(w, Qt::Key_Escape);
        EXPECT_TRUE(boxes.isEmpty());
        EXPECT_TRUE(w->isVisible());
        answers = {MsgBox::vbYes};
        // The close button still works after Esc, whether or not this case has an edit to ask
        // about; a question would get the queued Yes.
        click(w, "pbClose");
        EXPECT_FALSE(w->isVisible());
    }
}

TEST_F(ReinsSet, ImportWindowReadsTheSavedListsWhenTheWindowCloses) {
    // Makes the settings window available to the import window, which does not create it by its
    // class; TearDown takes the instance out again.
    fReinsSet::install();
    ConfigSetting.ReinsArea = 3;
    fReinsGet importWindow;
    importWindow.Form_Load();
    // Nothing is stored yet for this source, and a mode without a list allows all its fields to be
    // overwritten.
    EXPECT_TRUE(importWindow.IsOverwritable(QStringLiteral("タイプ"), 3, 0));

    bool seen = false;
    // The click on pbReinsSet does not return until the modal window has closed, so the work
    // inside that window has to be queued beforehand; the timer fires in the window's own event
    // loop.
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<fReinsSet*>(QApplication::activeModalWidget());
        // A failed ASSERT leaves only this lambda, not the test. seen then stays false and the
        // check after the click reports it.
        ASSERT_NE(w, nullptr);
        seen = true;
        EXPECT_EQ(w->windowTitle(), u"ふれんず取込設定");
        w->cmbUpdateMode()->setListIndex(2);
        while (w->VSReinsKoumoku()->Rows() > 1)
            deleteRow(w, 1);
        selectName(w, QStringLiteral("賃料"));
        click(w, "pbAdd");
        click(w, "pbSave");
        click(w, "pbClose");
    });
    importWindow.findChild<QPushButton*>(QStringLiteral("pbTorikomi"))->click();
    importWindow.findChild<QPushButton*>(QStringLiteral("pbReinsSet"))->click();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(rules(3, 3, 0), list({u"賃料"}));
    // The import window was loaded before the list was saved, so these answers show that it read
    // the lists again. Mode 3 now allows 賃料 alone, while mode 1 still has no list and goes on
    // allowing タイプ.
    EXPECT_TRUE(importWindow.IsOverwritable(QStringLiteral("賃料"), 3, 0));
    EXPECT_FALSE(importWindow.IsOverwritable(QStringLiteral("タイプ"), 3, 0));
    EXPECT_TRUE(importWindow.IsOverwritable(QStringLiteral("タイプ"), 1, 0));
    // The window's place was kept in its entry.
    EXPECT_GT(WindowStateTable[fReinsSet::kWindowEntry].Width, 0);
}

} // namespace

namespace {

// Under a window manager the window is 6,500 twips wide and at least 6,600 high with its
// frame: made smaller it springs back to that outer size, made wider it keeps its width,
// and made higher it keeps the height.
TEST_F(ReinsSet, UnderAWindowManagerTheWidthAndLeastHeightAreTheFramedWindows) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    fReinsSet* w = open(2);
    // 15 twips are one pixel at 96 dots per inch. The integer division makes 433 by 440 pixels,
    // frame included.
    const QSize outer(6500 / 15, 6600 / 15);
    // The helper's fatal failures end only the helper; the macro makes them end this test too.
    ASSERT_NO_FATAL_FAILURE(WindowManagerRun::expectTheFramedLeastSize(w, outer));
    // resize takes a size without the frame, while frameGeometry includes it. The difference is
    // what has to be added to the 600 asked for below.
    const int frameHeight = w->frameGeometry().height() - w->height();
    w->resize(w->width() + 100, 600);
    // the manager's answer: the frame at the new height (its width held)
    QTest::qWaitFor([&] { return w->frameGeometry().height() == 600 + frameHeight; }, 30000);
    // The wait's result is not used; after a timeout these two checks fail with the actual size.
    // The width asked for was 100 pixels more, and it must still be 433.
    EXPECT_EQ(w->frameGeometry().width(), outer.width());
    EXPECT_EQ(w->frameGeometry().height(), 600 + frameHeight);
}

} // namespace
