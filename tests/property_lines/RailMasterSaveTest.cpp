/*
 * Checks what saving an edited line tree writes to the line and station masters: numbers, display
 * orders, cascaded deletes, and the cases that write nothing or fail. A test inserts rows, calls
 * load(), edits the after tree, hands both trees to RailLineSettings::Save and reads the tables
 * back. Rows have to be in place before load(), because the edits look items up in the loaded
 * tree. Two tests do without Save: one reads a NULL display order, the other checks the wording of
 * the form.
 */
#include "RailLinesFixture.h"

#include "core/config/ConfigSetting.h"
#include "support/ForcedFailure.h"

class RailMasterSaveTest : public RailLinesFixture {
protected:
    qint64 counter() { return count(QStringLiteral("SELECT 沿線オートNo FROM 共通定義マスタ")); }
    // Puts the whole master into one text in display order, as name:number@order with blanks
    // between, so a single comparison covers names, numbers and order. An empty master gives an
    // empty string.
    QString lineNames() {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 沿線番号, 沿線名, 表示順位 FROM 沿線マスタ ORDER BY 表示順位"),
                                             ldb::RecordsetKind::Snapshot);
        QStringList out;
        while (!rs.eof()) {
            out << rs.field(1).value().toString() + u':' + rs.field(0).value().toString() + u'@'
                       + rs.field(2).value().toString();
            rs.moveNext();
        }
        rs.close();
        return out.join(u' ');
    }
};

TEST_F(RailMasterSaveTest, EmptyMasterNumbersFromTheSeedCounter) {
    load();
    // The base is the number before the next one to give: 0 here, and the added line is stored as
    // 1.
    EXPECT_EQ(after->GroupItems().BaseNumber(), 0);
    // DataModify gives 0 for an untouched tree and -1 once something is pending, as after the two
    // additions below.
    EXPECT_EQ(fEstRailEx::DataModify(*after), 0);
    // The blank in front and the line break at the end must not reach the master, which stores
    // 山手線.
    auto l = addLine(*after, QStringLiteral(" 山手線\r\n"));
    addStation(*l, QStringLiteral("渋谷"));
    EXPECT_EQ(fEstRailEx::DataModify(*after), -1);
    ASSERT_TRUE(RailLineSettings::Save(*before, *after));

    EXPECT_EQ(lineNames(), QStringLiteral("山手線:1@0"));
    // count() gives the value of the selected column, so the 1 is the station's number, not a
    // number of rows.
    EXPECT_EQ(count(QStringLiteral("SELECT 駅番号 FROM 駅名マスタ WHERE 沿線番号=1 AND 駅名='渋谷'")), 1);
    EXPECT_TRUE(value(QStringLiteral("SELECT HP表示J FROM 駅名マスタ WHERE 沿線番号=1")).toBool());
    EXPECT_EQ(counter(), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT オートNo FROM 沿線マスタ WHERE 沿線番号=1")), 2);
}

TEST_F(RailMasterSaveTest, NumbersFollowTheCounterAndAreNeverReused) {
    struct Case {
        const char* name;
        int counter;               // stored 沿線オートNo
        QList<int> stored;         // stored line numbers, in display order
        bool deleteFirstAdded;     // the first of two added lines deleted again
        bool deleteStoredLast;     // the last stored line deleted
        QString expected;          // name:number@order after the save
        int expectedCounter;
    };
    const QList<Case> cases = {
        {"two added, first dropped", 5, {1, 4}, true, false, QStringLiteral("A:1@0 B:4@1 新2:5@2"), 6},
        {"deleted number not given again", 3, {1, 2}, false, true, QStringLiteral("A:1@0 新1:3@1 新2:4@2"), 5},
        {"stored number above the counter", 2, {1, 7}, false, false, QStringLiteral("A:1@0 B:7@1 新1:8@2 新2:9@3"), 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so the lines and the counter are set anew for each.
        exec(QStringLiteral("DELETE FROM 沿線マスタ"));
        setCounter(c.counter);
        for (int i = 0; i < c.stored.size(); ++i)
            line(c.stored[i], QString(QChar(u'A' + i)), i + 1);  // orders 1, 2 ... become 0, 1 ...
        load();
        auto first = addLine(*after, QStringLiteral("新1"));
        addLine(*after, QStringLiteral("新2"));
        if (c.deleteFirstAdded)
            after->GroupItems().Remove(first->Key());  // added and deleted: dropped at once
        if (c.deleteStoredLast)
            deleteItem(lineNo(c.stored.last()));
        ASSERT_TRUE(RailLineSettings::Save(*before, *after));
        EXPECT_EQ(lineNames(), c.expected);
        EXPECT_EQ(counter(), c.expectedCounter);
    }
}

TEST_F(RailMasterSaveTest, StoredOrdersAreCompactedAndRewritten) {
    line(1, QStringLiteral("A"), 1);
    line(2, QStringLiteral("B"), 3);
    line(3, QStringLiteral("C"), 7);
    station(1, 1, QStringLiteral("a1"), 4);
    station(1, 2, QStringLiteral("a2"), 9);
    load();
    // The rename gives Save something to do; without a pending change the gaps in the orders would
    // stay. With it, line orders 1, 3, 7 become 0, 1, 2 and station orders 4, 9 become 0, 1, also
    // for items that were not renamed.
    rename(lineNo(2), QStringLiteral("B2"));
    ASSERT_TRUE(RailLineSettings::Save(*before, *after));
    EXPECT_EQ(lineNames(), QStringLiteral("A:1@0 B2:2@1 C:3@2"));
    // The line cache follows the saved master.
    ASSERT_EQ(ConfigSetting.Ensen.size(), 3);
    EXPECT_EQ(ConfigSetting.Ensen[1].Name, QStringLiteral("B2"));
    EXPECT_EQ(count(QStringLiteral("SELECT 表示順位 FROM 駅名マスタ WHERE 駅番号=2")), 1);
}

TEST_F(RailMasterSaveTest, DeletedLineTakesStationsAreasAndConditions) {
    line(1, QStringLiteral("A"), 0, 3);
    line(2, QStringLiteral("B"), 1, 2);
    station(1, 1, QStringLiteral("a1"), 0);
    station(1, 2, QStringLiteral("a2"), 1);
    station(2, 1, QStringLiteral("b1"), 0);
    for (const auto& [l, s] : QList<std::pair<int, int>>{{1, 1}, {1, 2}, {2, 1}})
        exec(QStringLiteral("INSERT INTO エリア駅 (エリア番号, 沿線番号, 駅番号) VALUES (1,?,?)"), {l, s});
    const auto condition = [&](int category, const QString& name) {
        exec(QStringLiteral("INSERT INTO 評価条件マスタ (評価タイプ, 物件種別, 評価カテゴリ, 評価名称) VALUES (1,-1,?,?)"),
             {category, name});
    };
    condition(0, QStringLiteral("1"));
    condition(1, QStringLiteral("1-1"));
    condition(1, QStringLiteral("1-2"));
    condition(0, QStringLiteral("2"));
    condition(1, QStringLiteral("2-1"));
    load();
    deleteItem(lineNo(1));
    ASSERT_TRUE(RailLineSettings::Save(*before, *after));

    EXPECT_EQ(lineNames(), QStringLiteral("B:2@0"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM 駅名マスタ WHERE 沿線番号=1")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM エリア駅 WHERE 沿線番号=1")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM エリア駅")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM 評価条件マスタ")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM 評価条件マスタ WHERE 評価名称 IN ('2','2-1')")), 2);

    // A deleted station of a remaining line goes with its area rows and its condition.
    load();
    deleteItem(lineNo(2)->SubItems().findItem(2, 1));
    ASSERT_TRUE(RailLineSettings::Save(*before, *after));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM 駅名マスタ")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM エリア駅")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM 評価条件マスタ")), 1);
}

TEST_F(RailMasterSaveTest, NoPendingChangeWritesNothing) {
    // Order 5 would become 0 in a save that compacts, and the property row names a line that the
    // master does not have. Both must stay as they are while the tree is unchanged.
    line(1, QStringLiteral("A"), 5);
    exec(QStringLiteral("INSERT INTO T_取扱物件 (物件番号, 沿線番号, 沿線) VALUES (1, 99, '消えた線')"));
    load();
    // Any write to the masters or the property rows would fail.
    failWritesWhen(db, QStringLiteral("沿線マスタ"), "UPDATE", QStringLiteral("1"));
    failWritesWhen(db, QStringLiteral("T_取扱物件"), "UPDATE", QStringLiteral("1"));
    // False means that nothing was pending; a failure is reported by an exception instead.
    EXPECT_FALSE(RailLineSettings::Save(*before, *after));
    EXPECT_EQ(count(QStringLiteral("SELECT 表示順位 FROM 沿線マスタ")), 5);
}

TEST_F(RailMasterSaveTest, NullOrderFailsTheRead) {
    exec(QStringLiteral("INSERT INTO 沿線マスタ (沿線番号, 沿線名, 表示順位, オートNo) VALUES (1, 'A', NULL, 1)"));
    cItemStruct tree;
    EXPECT_THROW(fEstRailEx::ReadTable(db, tree), AppError);
}

TEST_F(RailMasterSaveTest, OfficeWordsGetTheNameSuffix) {
    fEstRailEx form;
    EXPECT_TRUE(form.Authority());
    EXPECT_EQ(form.TrainName(), QStringLiteral("沿線名"));
    form.setTrainName(QStringLiteral("路線"));
    // An empty word gives the standard 駅名, while a given word gets 名 added, as 路線 becomes 路線名.
    form.setStationName(QString());
    EXPECT_EQ(form.TrainName(), QStringLiteral("路線名"));
    EXPECT_EQ(form.StationName(), QStringLiteral("駅名"));
}

TEST_F(RailMasterSaveTest, MissingCounterRowStillNumbersFromOne) {
    exec(QStringLiteral("DELETE FROM 共通定義マスタ"));
    load();
    // Without a counter row the base is -2, yet the first line still gets 1, and the save does not
    // create the row.
    EXPECT_EQ(after->GroupItems().BaseNumber(), -2);
    addLine(*after, QStringLiteral("A"));
    ASSERT_TRUE(RailLineSettings::Save(*before, *after));
    EXPECT_EQ(lineNames(), QStringLiteral("A:1@0"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM 共通定義マスタ")), 0);
}
