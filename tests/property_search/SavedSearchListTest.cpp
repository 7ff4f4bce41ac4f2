// The saved search list driven through its public properties: saving a new search and
// over an existing one, the page name and number taken where the row is written, the
// find files, choosing with an extra condition, maintenance and the match counts.
#include "core/os/FileJournal.h"
#include "support/ForcedFailure.h"
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QHeaderView>
#include <QTest>
#include <QTimer>

#include "core/accounts/IStoreContext.h"
#include "core/dialogs/fRepear.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/controls/VbTextBox.h"
#include "platform/os/AppEnv.h"
#include "property/search/fFindList.h"
#include "support/TempAppFolder.h"
#include "ui/grid/FlexGrid.h"

namespace {

QString U(const char16_t* s) { return QString::fromUtf16(s); }

// The list window is driven without a user: a show hook does what a person would do in the open
// window, and a message handler answers the boxes. Both are installed globally and have to be
// taken out again after each test.
class SavedSearchList : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(folder.path(QStringLiteral("system")));
        mShellKt::PrepareDatabases();
        // Records each prompt and answers from the queue first. With the queue empty it says Yes
        // to a yes/no question and OK to the rest, so overwriting and deleting are confirmed by
        // default. The mask 7 keeps the button set and drops the bits for icon and default button.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.prompt;
            if (!answers.isEmpty())
                return answers.takeFirst();
            return (r.buttons & 7) == MsgBox::vbYesNo ? int(MsgBox::vbYes) : int(MsgBox::vbOK);
        });
        mShellKt::OpenMainDatabase(db);
        // Numbers 1 to 12 are kind 0 and 13 to 15 kind 1, with rents from 41000 to 55000. Number
        // 10 is the first to reach 50000.
        for (int i = 1; i <= 15; ++i)
            db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号, 物件分類, 種別, 賃料) VALUES (?,0,?,?)"),
                       {i, i <= 12 ? 0 : 1, 40000 + i * 1000});
        // Links number 10 to a building, which makes it the one property that building mode leaves
        // out.
        db.execute(QStringLiteral("INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (1, 10)"));
        // The same file that setUpList hands to the window as its condition file. Saving copies it
        // to the find file, choosing copies the find file back.
        conditions = folder.path(QStringLiteral("system/staffEstSrchItems.ini"));
        QFile f(conditions);
        f.open(QIODevice::WriteOnly);
        f.write("[Items]\r\ntxtChinryo1=50000\r\n");
        f.close();
    }
    // Hook and handler go first because they refer to objects of the test. The database is closed
    // before the folder that holds it disappears with the fixture.
    void TearDown() override {
        fFindList::setShowHook({});
        MsgBox::setHandler({});
        db.close();
        IniFile::clearCache();
    }
    // A list of property searches in the mode, set up as the property search sets it.
    void setUpList(fFindList& l, qint16 mode) {
        l.SysPath = AppFolder() + QStringLiteral("system\\");
        l.FileName = AppFolder() + QStringLiteral("system\\staffEstSrchItems.ini");
        l.BukkenMode = true;
        l.CallMode = mode;
        l.Syubetu = 0;
    }
    // Saves through the save page with the title; the stored title comes back.
    QString save(const QString& title, const QString& sql, bool building = false) {
        fFindList l;
        setUpList(l, -1);
        l.sql = sql;
        l.TouMode = building;
        l.PagePublish = true;
        l.syumoku = QStringLiteral("0101");
        fFindList::setShowHook([&](fFindList& w) {
            w.titleBox()->setText(title);
            w.Save();
        });
        l.Show();
        return l.Title;
    }
    QVariantMap row(int number) {
        // Only property searches of the base table are read. A number without a row gives an empty
        // map, which the tests use to show that nothing was stored or that a row is gone.
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 検索条件マスタ WHERE 物件モード=-1 AND 番号=?"),
                                             ldb::RecordsetKind::Snapshot, 0, {number});
        QVariantMap m;
        if (!rs.eof())
            for (const char16_t* c : {u"タイトル", u"並び順", u"表示名", u"ファイル名", u"検索SQL", u"ページ公開", u"HP表示",
                                      u"物件種目コード", u"物件種別"})
                m[QString::fromUtf16(c)] = rs[c].value();
        rs.close();
        return m;
    }
    // A missing file and an empty one both give an empty result.
    QByteArray findFile(int number) {
        QFile f(folder.path(QStringLiteral("system/find/b%1.ini").arg(number)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    TempAppFolder folder;
    ldb::Database db;
    QString conditions;
    QStringList boxes;
    QList<int> answers;
};

// Finds numbers 10, 11 and 12 among the properties of the fixture. It ends in an ORDER BY so that
// the tests can see the sort being left out of the stored statement.
const QString kSql = QStringLiteral("SELECT 物件番号,物件名 FROM T_取扱物件 WHERE 種別=0 AND 物件分類=0 AND 賃料>=50000 ORDER BY 物件番号");

TEST_F(SavedSearchList, SavingANewSearchStoresItsRowAndItsFindFile) {
    // The page name search1 is already taken in another table, so the new search must get search2.
    db.execute(QStringLiteral("INSERT INTO 特選マスタ (特選No, ファイル名) VALUES (1, 'search1')"));
    // One character more than the display name holds: the title comes back with all 51, 表示名 is cut
    // to 50.
    const QString title = QString(51, QChar(u'駅'));
    EXPECT_EQ(save(title, kSql), title);
    EXPECT_EQ(boxes, QStringList{U(u"検索条件：『 ") + title + U(u" 』を追加しました。")});
    const QVariantMap r = row(1);
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r[U(u"並び順")].toInt(), 1);
    EXPECT_EQ(r[U(u"表示名")].toString(), QString(50, QChar(u'駅')));
    EXPECT_EQ(r[U(u"ファイル名")].toString(), QStringLiteral("search2"));
    EXPECT_NE(r[U(u"ページ公開")].toInt(), 0);
    EXPECT_EQ(r[U(u"HP表示")].toInt(), 0);
    EXPECT_EQ(r[U(u"物件種目コード")].toString(), QStringLiteral("0101"));
    EXPECT_FALSE(r[U(u"検索SQL")].toString().contains(QStringLiteral("ORDER BY")));
    // The find file has to match the condition file byte for byte, line ends included.
    QFile source(conditions);
    source.open(QIODevice::ReadOnly);
    EXPECT_EQ(findFile(1), source.readAll());

    // Refusals keep the window open and write nothing.
    for (const char16_t* bad : {u"   ", u"a'b", u"a|b", u"a\tb"}) {
        boxes.clear();
        // (the title handed back stays the last one stored)
        EXPECT_EQ(save(U(bad), kSql), title) << QString::fromUtf16(bad).toStdString();
        EXPECT_EQ(boxes.size(), 1);
    }
    // Number 2 would be the next one given out; its absence shows that none of the four attempts
    // reached the table.
    EXPECT_TRUE(row(2).isEmpty());
}

// The first window is gone by the time the second opens, so the proposed title must have been kept
// outside the window object.
TEST_F(SavedSearchList, SavingWithoutATitleProposesTheLastOneAndTabWalksTheSavePage) {
    ASSERT_EQ(save(U(u"駅近の賃貸"), kSql), U(u"駅近の賃貸"));
    fFindList l;
    setUpList(l, -1);
    l.sql = kSql;
    QString proposed;
    QStringList walked;
    fFindList::setShowHook([&](fFindList& w) {
        proposed = w.titleBox()->text();
        w.show();
        // Key events and focusWidget depend on an active window, so the window is shown and
        // activated before the title box gets the focus.
        QApplication::setActiveWindow(&w);
        w.titleBox()->setFocus();
        for (int i = 0; i < 3; ++i) {
            // The name is noted before the key is pressed. The list therefore starts with the
            // title box, and the third Tab leads on from the cancel button without being recorded.
            walked << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // Closing lets Show return; nothing is saved on this way.
        w.close();
    });
    l.Show();
    EXPECT_EQ(proposed, U(u"駅近の賃貸"));
    EXPECT_EQ(walked, (QStringList{u"txtTitle"_qs, u"pbOK"_qs, u"pbCancel"_qs}));
}

TEST_F(SavedSearchList, ATitleWithAForbiddenMarkIsRefusedWithTheMarksListed) {
    boxes.clear();
    save(U(u"駅近|賃貸"), kSql);
    // Comparing the whole list also shows that no second box, such as the one reporting an added
    // search, follows the refusal.
    EXPECT_EQ(boxes, QStringList{U(u"使用できない記号が含まれています。\r\n\\*<>$,:?|'")});
}

TEST_F(SavedSearchList, ABuildingModeSearchIsStoredWithoutTheBuildingClause) {
    // The last clause is the one building mode adds to leave out linked properties. It must go
    // before storing, while the user's own rent condition in front of it stays.
    const QString sql = QStringLiteral("SELECT 物件番号 FROM T_取扱物件 WHERE 種別=0 AND 物件分類=0 AND 賃料>=50000 AND "
                                       "(NOT EXISTS (SELECT * FROM 棟物件 WHERE 棟物件.物件番号=T_取扱物件.物件番号))");
    save(QStringLiteral("棟"), sql, true);
    const QString stored = row(1)[U(u"検索SQL")].toString();
    EXPECT_FALSE(stored.contains(QStringLiteral("NOT EXISTS"))) << stored.toStdString();
    EXPECT_TRUE(stored.contains(QStringLiteral("賃料>=50000"))) << stored.toStdString();
}

// Runs one save inside the other. Window a opens first, but b gets through completely before a
// writes, so B is number 1 with search1, and A is number 2 with search2. A number fixed when the
// list was filled would give both the same.
TEST_F(SavedSearchList, TwoWindowsSavingAtOnceGetTheirOwnNumberAndPage) {
    // Both lists are filled before either saves.
    fFindList a, b;
    for (fFindList* l : {&a, &b}) {
        setUpList(*l, -1);
        l->sql = kSql;
    }
    fFindList::setShowHook([&](fFindList& w) {
        if (&w == &a) {
            // Calls this same hook again with b as the window. That call takes the other branch,
            // saves and returns before a's title is set.
            b.Show();  // the other user saves while this one types
            w.titleBox()->setText(QStringLiteral("A"));
        } else {
            w.titleBox()->setText(QStringLiteral("B"));
        }
        w.Save();
    });
    a.Show();
    EXPECT_EQ(row(1)[U(u"タイトル")].toString(), QStringLiteral("B"));
    EXPECT_EQ(row(2)[U(u"タイトル")].toString(), QStringLiteral("A"));
    EXPECT_EQ(row(1)[U(u"ファイル名")].toString(), QStringLiteral("search1"));
    EXPECT_EQ(row(2)[U(u"ファイル名")].toString(), QStringLiteral("search2"));
    EXPECT_FALSE(findFile(1).isEmpty());
    EXPECT_FALSE(findFile(2).isEmpty());
}

// The copy of the file and the update of the row must succeed or fail together: a new statement
// beside old conditions would reopen a different search from the one it runs.
TEST_F(SavedSearchList, AnOverwriteWhoseCopyFailsKeepsTheOldFindFile) {
    save(QStringLiteral("駅近"), kSql);
    const QByteArray before = findFile(1);
    // An overwrite sets HP表示 to 0. Starting from -1, the value tells whether the row was written
    // at all.
    db.execute(QStringLiteral("UPDATE 検索条件マスタ SET HP表示=-1"));
    // The condition file cannot be copied (a folder stands in its place).
    QFile::remove(conditions);
    QDir().mkpath(conditions);
    boxes.clear();
    // The title already exists, so this save asks about overwriting, and the handler says yes.
    save(QStringLiteral("駅近"), QStringLiteral("SELECT 物件番号 FROM T_取扱物件 WHERE 種別=1"));
    EXPECT_EQ(findFile(1), before);
    EXPECT_EQ(row(1)[U(u"検索SQL")].toString().contains(QStringLiteral("種別=1")), false);
    EXPECT_NE(row(1)[U(u"HP表示")].toInt(), 0) << "nothing written";
    ASSERT_EQ(boxes.size(), 2);  // the overwrite question, then the error
    EXPECT_TRUE(boxes[1].startsWith(QStringLiteral("ErrNo：")));

    // A working overwrite replaces file and statement and hides the page.
    QDir(conditions).removeRecursively();
    QFile f(conditions);
    f.open(QIODevice::WriteOnly);
    f.write("[Items]\r\nnew=1\r\n");
    f.close();
    boxes.clear();
    save(QStringLiteral("駅近"), QStringLiteral("SELECT 物件番号 FROM T_取扱物件 WHERE 種別=1"));
    // The content differs from the first condition file, so a find file left over from the first
    // save would be noticed.
    EXPECT_EQ(findFile(1), QByteArray("[Items]\r\nnew=1\r\n"));
    EXPECT_EQ(row(1)[U(u"HP表示")].toInt(), 0);
    EXPECT_EQ(boxes.last(), U(u"検索条件：『 駅近 』を上書きしました。"));
}

// The new find file of a save whose rename is refused after the commit stays owed: the
// next start puts it in place.
TEST_F(SavedSearchList, AFindFileRefusedAfterTheCommitComesAtTheNextStart) {
    const QString target = folder.path(QStringLiteral("system/find/b1.ini"));
    // A folder that is not empty stands where the find file belongs, so the rename cannot replace
    // it. The statement in the database does not depend on that and is committed.
    ASSERT_TRUE(QDir().mkpath(target + QStringLiteral("/in-the-way")));
    save(QStringLiteral("駅近"), kSql);
    ASSERT_FALSE(row(1).isEmpty());
    ldb::Recordset owed = db.openRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM ファイル作業"), ldb::RecordsetKind::Snapshot);
    // The move still to be done is noted as one row in the table ファイル作業, so it survives the end of
    // the program.
    EXPECT_EQ(owed[u"n"].toLong(0), 1);
    owed.close();

    ASSERT_TRUE(QDir(target).removeRecursively());
    // With the obstacle gone, finishAll carries out the noted move and reports it as one file
    // moved.
    EXPECT_EQ(FileJournal::finishAll(db, FileJournal::kMainTable).moved, 1);  // the next start
    QFile source(conditions);
    source.open(QIODevice::ReadOnly);
    EXPECT_EQ(findFile(1), source.readAll());
}

// A delete cut off after its commit (old versions) left the find file of number 2: the
// next search saved, without a condition file of its own, takes that number and must not
// take the file with it.
TEST_F(SavedSearchList, ANewSearchTakingANumberAgainLeavesNoFindFileOfTheOldOne) {
    save(QStringLiteral("駅近"), kSql);
    const QString stale = folder.path(QStringLiteral("system/find/b2.ini"));
    {
        QFile f(stale);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Items]\r\ntxtChinryo1=90000\r\n");
    }
    // Without a condition file there is nothing to copy, so no new find file would overwrite the
    // old one by itself.
    ASSERT_TRUE(QFile::remove(conditions));
    save(QStringLiteral("ペット可"), kSql);
    ASSERT_EQ(row(2).value(U(u"タイトル")).toString(), QStringLiteral("ペット可"));
    // Choosing search 2 would otherwise load a rent of 90000 that belongs to a search no longer in
    // the list.
    EXPECT_FALSE(QFile::exists(stale));
    ldb::Recordset owed = db.openRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM ファイル作業"), ldb::RecordsetKind::Snapshot);
    // The removal is complete and leaves no open entry for the next start.
    EXPECT_EQ(owed[u"n"].toLong(0), 0);
    owed.close();
}

TEST_F(SavedSearchList, ChoosingHandsBackTheSearchWithTheExtraCondition) {
    save(QStringLiteral("居住"), kSql);
    db.execute(QStringLiteral("INSERT INTO 検索条件マスタ (番号, タイトル, 検索SQL, 物件モード, 並び順) "
                              "VALUES (2, 'where小文字', 'SELECT 物件番号 FROM T_取扱物件 where 種別=1', -1, 2)"));
    fFindList l;
    setUpList(l, 0);
    // The extra condition is given bare, without WHERE or AND; the window adds the connecting word
    // and the parentheses.
    l.AddSQL = QStringLiteral("賃料>0");
    QStringList sqls;
    fFindList::setShowHook([&](fFindList& w) {
        for (int r = 1; r < w.grid()->Rows(); ++r)
            sqls << w.grid()->TextMatrix(r, w.grid()->ColIndex(QStringLiteral("SQL")));
        // The condition file is deleted first, so its presence after the choice can only come from
        // ChooseRow. The name has backslashes and is converted for Qt.
        QFile::remove(AppEnv::nativePath(l.FileName));
        EXPECT_TRUE(w.ChooseRow(1));
    });
    l.Show();
    ASSERT_EQ(sqls.size(), 2);
    // The stored conditions end in a closing parenthesis before the AND, so the extra condition
    // applies to all of them together.
    EXPECT_TRUE(sqls[0].endsWith(QStringLiteral(") AND (賃料>0)"))) << sqls[0].toStdString();
    EXPECT_TRUE(sqls[1].endsWith(QStringLiteral("where 種別=1 WHERE (賃料>0)"))) << sqls[1].toStdString();
    // The caller gets the very statement shown in the row, extra condition included, not the one
    // stored in the table.
    EXPECT_EQ(l.sql, sqls[0]);
    EXPECT_EQ(l.Title, U(u"居住"));
    EXPECT_EQ(l.No, 1);
    QFile copy(conditions);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), findFile(1));

    // The close box is no choice; website-category mode reads the base names.
    fFindList::setShowHook({});
    fFindList closing;
    setUpList(closing, 0);
    // A text left from before must be cleared when the window is closed without a choice, or the
    // caller would run it as if chosen.
    closing.sql = QStringLiteral("stale");
    // Queued before Show because Show does not return until the window is closed; the timer fires
    // once its event loop runs.
    QTimer::singleShot(0, [&] { closing.close(); });
    closing.Show();
    EXPECT_EQ(closing.sql, QString());
    closing.ForceFilter = true;
    EXPECT_EQ(closing.TableSuffix(), QString());
}

TEST_F(SavedSearchList, CountsRowByRowAndMaintenanceWaitsForThem) {
    save(QStringLiteral("居住5万以上"), kSql);   // 10, 11 and 12 of kind 0 from 50,000
    save(QStringLiteral("事業"), QStringLiteral("SELECT 物件番号 FROM T_取扱物件 WHERE 種別=1 AND 物件分類=0"));
    save(QStringLiteral("なし"), QStringLiteral("SELECT 物件番号 FROM T_取扱物件 WHERE 種別=2 AND 物件分類=0"));
    fFindList l;
    setUpList(l, 0);
    // Building mode narrows the counts: kSql matches 10, 11 and 12, but 10 is linked to a
    // building, so 2 remain. The second search finds 13 to 15, the third nothing.
    l.TouMode = true;
    QStringList counts;
    fFindList::setShowHook([&](fFindList& w) {
        w.countBox()->click();
        w.CountRun();
        for (int r = 1; r < w.grid()->Rows(); ++r)
            counts << w.grid()->TextMatrix(r, w.grid()->ColIndex(U(u"該当顧客数")));
        // The column keeps the key 該当顧客数 for properties as well; only its caption changes with the
        // mode.
        EXPECT_EQ(w.grid()->TextMatrix(0, w.grid()->ColIndex(U(u"該当顧客数"))), U(u"該当物件数"));
    });
    l.Show();
    // In building mode property 10 (linked to a building) is left out.
    EXPECT_EQ(counts, (QStringList{U(u"2件"), U(u"3件"), U(u"0件")}));
    // The state of the count box is remembered in the settings file, read here after the window is
    // closed.
    EXPECT_EQ(IniFile::readString(AppEnv::nativePath(AppFolder() + QStringLiteral("system\\SysDat.ini")), u"FindList",
                                  u"Counter"),
              QStringLiteral("1"));

    // During a run the list cannot change; deleting three rows removes their files.
    fFindList m;
    setUpList(m, 0);
    fFindList::setShowHook([&](fFindList& w) {
        // The timer is set before the run and fires while CountRun handles events between its
        // steps. That is the moment when changes must be refused, since the run works on the rows
        // of the grid.
        QTimer::singleShot(0, [&] {
            boxes.clear();
            w.Rename();
            EXPECT_EQ(boxes, QStringList{U(u"現在 該当物件数 を取得中のため操作できません。")});
        });
        w.CountRun();
        ASSERT_FALSE(w.CountRunning());
        // Selects rows 1 to 3. A single question covers all of them, and afterwards only the
        // heading row is left.
        w.grid()->Select(1, 1, 3, 1);
        boxes.clear();
        w.DeleteRows();
        EXPECT_EQ(boxes, QStringList{U(u"3 件の検索条件を削除してもよろしいですか？")});
        EXPECT_EQ(w.grid()->Rows(), 1);
    });
    m.Show();
    for (int n = 1; n <= 3; ++n) {
        EXPECT_TRUE(row(n).isEmpty());
        EXPECT_TRUE(findFile(n).isEmpty());
    }
}

// Each row is deleted and committed on its own. An error in the middle does not bring back what is
// gone, and grid, table and find files must still agree about the rest.
TEST_F(SavedSearchList, ADeleteThatFailsPartWayKeepsWhatItDeletedAndTheRowsNotReached) {
    for (const char16_t* title : {u"一", u"二", u"三"})
        save(U(title), kSql);
    // Makes the database refuse to delete number 2 only, so the failure comes after a first
    // success.
    failWritesWhen(db, U(u"検索条件マスタ"), "DELETE", QStringLiteral("OLD.番号=2"));
    fFindList m;
    setUpList(m, 0);
    QList<int> selected;
    int rowsLeft = 0;
    fFindList::setShowHook([&](fFindList& w) {
        w.grid()->Select(1, 1, 3, 1);
        boxes.clear();
        w.DeleteRows();
        // Row count and selection are noted inside the hook, while the window is still open. They
        // are compared after Show.
        rowsLeft = w.grid()->Rows();
        selected = w.grid()->SelectedRows();
    });
    m.Show();
    // the last row goes first; the second fails, so the first is not reached
    ASSERT_EQ(boxes.size(), 2) << boxes.join(u'\n').toStdString();
    EXPECT_TRUE(boxes[1].startsWith(U(u"ErrNo："))) << boxes[1].toStdString();
    EXPECT_TRUE(row(3).isEmpty());
    EXPECT_TRUE(findFile(3).isEmpty());
    for (int n : {1, 2}) {
        EXPECT_FALSE(row(n).isEmpty()) << n;
        EXPECT_FALSE(findFile(n).isEmpty()) << n;
    }
    // The heading and two searches. Those two stay selected, so the delete can be tried again
    // without selecting them anew.
    EXPECT_EQ(rowsLeft, 3);
    EXPECT_EQ(selected, (QList<int>{1, 2}));
}

TEST_F(SavedSearchList, ADataSetKeepsItsOwnTableFolderAndSettingsButCategoryListsTheBase) {
    // The tables of data set 2 must exist before it is chosen, because from then on the window
    // works with names that carry the suffix 2.
    ldb::SchemaRegistry::instance().ensureStore(db, ldb::SchemaRegistry::Main, QStringLiteral("2"));
    StoreContext().setSelectNumber(QStringLiteral("2"));
    save(QStringLiteral("二号店"), kSql);
    fFindList category;
    setUpList(category, -1);
    // Set while data set 2 is still chosen, so the window has to ignore the suffix for table, find
    // folder and settings file alike.
    category.ForceFilter = true;
    category.sql = kSql;
    fFindList::setShowHook([](fFindList& w) {
        w.titleBox()->setText(QStringLiteral("公開"));
        w.countBox()->setChecked(true);
        w.Save();
    });
    category.Show();
    // The choice is held outside the fixture and would carry over to the following tests.
    StoreContext().setSelectNumber(QString());
    auto titles = [this](const QString& table) {
        QStringList t;
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT タイトル FROM ") + table, ldb::RecordsetKind::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            t << rs[u"タイトル"].text();
        rs.close();
        return t;
    };
    // Each table numbers its searches from 1, so both find files are called b1.ini and only the
    // folders find2 and find keep them apart.
    EXPECT_EQ(titles(U(u"検索条件マスタ2")), QStringList{U(u"二号店")});
    EXPECT_EQ(titles(U(u"検索条件マスタ")), QStringList{U(u"公開")});
    EXPECT_TRUE(QFile::exists(folder.path(QStringLiteral("system/find2/b1.ini"))));
    EXPECT_TRUE(QFile::exists(folder.path(QStringLiteral("system/find/b1.ini"))));
    EXPECT_EQ(IniFile::readString(AppEnv::nativePath(AppFolder() + QStringLiteral("system\\SysDat.ini")), u"FindList",
                                  u"Counter"),
              QStringLiteral("1"));
    // The category window had its count box checked and wrote 1 to the base settings. The settings
    // of data set 2 must not take that value over.
    EXPECT_EQ(IniFile::readString(AppEnv::nativePath(AppFolder() + QStringLiteral("system\\SysDat2.ini")), u"FindList",
                                  u"Counter"),
              QStringLiteral("0"));
}

TEST_F(SavedSearchList, CustomerSearchesCountPeople) {
    db.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号, 氏名) VALUES (1, 'a')"));
    db.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号, 氏名) VALUES (2, 'b')"));
    db.execute(QStringLiteral("INSERT INTO 検索条件マスタ (番号, タイトル, 検索SQL, 物件モード, 並び順) "
                              "VALUES (1, '全員', 'SELECT * FROM 顧客マスタ', 0, 1)"));
    fFindList l;
    setUpList(l, 0);
    // Customer mode: the stored row has 物件モード 0, and the count ends in 人 where property lists show
    // 件.
    l.BukkenMode = false;
    // The stored statement has no WHERE of its own, so the extra condition becomes its first one
    // and leaves one of the two customers.
    l.AddSQL = QStringLiteral("顧客番号=2");
    QString count;
    fFindList::setShowHook([&](fFindList& w) {
        w.countBox()->setChecked(true);
        w.CountRun();
        count = w.grid()->TextMatrix(1, w.grid()->ColIndex(U(u"該当顧客数")));
    });
    l.Show();
    EXPECT_EQ(count, U(u"1人"));
}

TEST_F(SavedSearchList, TheExtraConditionNarrowsEachSideOfAStoredOr) {
    // Kind 1 is 13 to 15, rents under 43,000 are 1 and 2; the caller keeps 1 to 13.
    db.execute(QStringLiteral("INSERT INTO 検索条件マスタ (番号, タイトル, 検索SQL, 物件モード, 並び順) VALUES "
                              "(1, '事業か安い', 'SELECT 物件番号 FROM T_取扱物件 WHERE 種別=1 OR 賃料<43000', -1, 1)"));
    fFindList l;
    setUpList(l, 0);
    // The stored condition finds 1, 2, 13, 14 and 15; up to 13 that leaves 1, 2 and 13. Without
    // parentheses around the OR, AND would bind to the rent alone, 14 and 15 would stay in, and
    // the count would be 5.
    l.AddSQL = QStringLiteral("物件番号<=13");
    QString count;
    fFindList::setShowHook([&](fFindList& w) {
        w.countBox()->setChecked(true);
        w.CountRun();
        count = w.grid()->TextMatrix(1, w.grid()->ColIndex(U(u"該当顧客数")));
    });
    l.Show();
    EXPECT_EQ(count, U(u"3件"));
}

TEST_F(SavedSearchList, ARenameIsStoredAndShownInTheList) {
    save(QStringLiteral("駅近"), kSql);
    boxes.clear();
    fFindList l;
    setUpList(l, 0);
    QString shown;
    fFindList::setShowHook([&](fFindList& w) {
        w.grid()->setRow(1);
        // Rename blocks in the input dialog until that is closed, so the typing is queued
        // beforehand and runs inside the dialog's event loop.
        QTimer::singleShot(0, [] {
            // The cast gives null if another window is on top. The assertion then leaves the
            // lambda before the null pointer is used.
            auto* input = qobject_cast<fRepear*>(QApplication::activeModalWidget());
            ASSERT_NE(input, nullptr);
            input->findChild<VbTextBox*>(QStringLiteral("TxRepear"))->setText(QStringLiteral("駅近新築"));
            input->findChild<QPushButton*>(QStringLiteral("pbSet"))->click();
        });
        w.Rename();
        shown = w.grid()->TextMatrix(1, 1);  // the title column
    });
    l.Show();
    EXPECT_EQ(shown, U(u"駅近新築"));
    EXPECT_EQ(row(1)[U(u"タイトル")].toString(), U(u"駅近新築"));
    // A successful rename shows no message, so a box here would be a refusal or an error.
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

TEST_F(SavedSearchList, ClosingDuringACountRunEndsIt) {
    save(QStringLiteral("一"), kSql);
    save(QStringLiteral("二"), kSql);
    fFindList l;
    setUpList(l, 0);
    QString first;
    fFindList::setShowHook([&](fFindList& w) {
        w.show();
        // The close is waiting before the run begins and is handled as soon as CountRun lets
        // events through, which is before the first count is entered.
        QTimer::singleShot(0, [&] { w.close(); });
        w.CountRun();
        first = w.grid()->TextMatrix(1, w.grid()->ColIndex(U(u"該当顧客数")));
        // The run has to end itself when the window closes; otherwise it would go on writing to a
        // grid whose window is gone.
        EXPECT_FALSE(w.CountRunning());
    });
    l.Show();
    EXPECT_EQ(first, QString()) << "the run stopped before its first row";
    EXPECT_EQ(l.sql, QString());
}

// A second click on the title caption sorts the titles the other way, and the order
// shown is written when the list closes.
TEST_F(SavedSearchList, ASecondClickOnACaptionSortsDescending) {
    // Stored as い 1, あ 2 and う 3, so neither sorted order equals the order of saving.
    for (const char16_t* t : {u"い", u"あ", u"う"})
        save(U(t), kSql);
    fFindList l;
    setUpList(l, 0);
    QStringList afterFirst, afterSecond;
    fFindList::setShowHook([&](fFindList& w) {
        // Lets the header get its layout first, since the click position is calculated from its
        // section sizes.
        QApplication::processEvents();
        FlexGrid* g = w.grid();
        QHeaderView* header = g->horizontalHeader();
        // The middle of the first header section. Section 0 is the title column, which TextMatrix
        // counts as column 1.
        const QPoint at(header->sectionViewportPosition(0) + header->sectionSize(0) / 2, header->height() / 2);
        const auto titles = [g] {
            QStringList out;
            for (int r = 1; r < g->Rows(); ++r)
                out << g->TextMatrix(r, 1);
            return out;
        };
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        afterFirst = titles();
        // Waits until the double-click time is over. Two quick clicks on the same place would
        // arrive as a double click and not as a second single one.
        QTest::qWait(QApplication::doubleClickInterval() + 20);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        afterSecond = titles();
    });
    l.Show();
    EXPECT_EQ(afterFirst, (QStringList{U(u"あ"), U(u"い"), U(u"う")}));
    EXPECT_EQ(afterSecond, (QStringList{U(u"う"), U(u"い"), U(u"あ")}));
    // Descending order puts う (number 3) first, い (number 1) second and あ (number 2) third. The
    // numbers stay; only 並び順 changes.
    EXPECT_EQ(row(3)[U(u"並び順")].toInt(), 1);
    EXPECT_EQ(row(2)[U(u"並び順")].toInt(), 3);
}

TEST_F(SavedSearchList, MovesAreWrittenAsTheOrderWhenTheListCloses) {
    for (const char* t : {"一", "二", "三"})
        save(QString::fromUtf8(t), kSql);
    fFindList l;
    setUpList(l, 0);
    fFindList::setShowHook([&](fFindList& w) {
        // A step of +1 moves towards the top. Row 1 is already there, so it stays and a message
        // says so.
        w.grid()->Select(1, 1);
        boxes.clear();
        w.MoveRow(+1);
        EXPECT_EQ(boxes, QStringList{U(u"最上位です。")});
        w.grid()->Select(3, 1);
        w.MoveRow(+1);
        EXPECT_EQ(w.grid()->TextMatrix(2, 1), U(u"三"));
    });
    l.Show();
    // Read after Show, because the order is written on closing: 三 has moved to place 2 and 二 has
    // gone down to 3.
    EXPECT_EQ(row(3)[U(u"並び順")].toInt(), 2);
    EXPECT_EQ(row(2)[U(u"並び順")].toInt(), 3);
}

} // namespace
