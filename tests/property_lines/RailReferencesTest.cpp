/*
 * Checks that saving the line tree carries renames, moves and deletions over to whatever refers to
 * a line or station: property and building rows, customer wishes, stored condition texts and
 * settings files. The rows of properties hold both the master number and the display order, while
 * wishes and customer conditions hold the display order in columns named 沿線番号 and 駅番号. A deleted
 * line therefore also changes references to the lines after it. Each test writes its references,
 * edits the tree loaded in SetUp, saves, and compares rows and files as text.
 */
#include "RailLinesFixture.h"

#include "support/ForcedFailure.h"

namespace {
// The date expected on rows that the save marks as edited; kOld is the date that reference()
// inserts, so an unchanged kOld means the row was not marked.
const QString kStamp = QStringLiteral("2026/12/01 10:20:30");
const QString kOld = QStringLiteral("2020/01/01 00:00:00");
} // namespace

// Six lines L0..L5 (numbers 10..15 at display orders 0..5), each with the stations
// "<line>駅1".."<line>駅3" (numbers 1..3 at orders 0..2).
class RailReferencesTest : public RailLinesFixture {
protected:
    void SetUp() override {
        RailLinesFixture::SetUp();
        // One above the highest line number, 15.
        setCounter(16);
        for (int i = 0; i < 6; ++i) {
            const QString name = QStringLiteral("L%1").arg(i);
            line(10 + i, name, i, 4);
            for (int s = 1; s <= 3; ++s)
                station(10 + i, s, name + QStringLiteral("駅%1").arg(s), s - 1);
        }
        // Comes last, so that the loaded trees contain the lines and stations above.
        load();
    }

    // A property (or building) row with one reference in the column set of the suffix.
    void reference(const QString& table, int no, const QString& suffix, int lineNo, int stationNo,
                   const QString& memo = {}) {
        const QString key = table == u"棟マスタ" ? QStringLiteral("棟番号") : QStringLiteral("物件番号");
        const QString date = table == u"棟マスタ" ? QStringLiteral("更新日時") : QStringLiteral("編集日");
        const QString l = QStringLiteral("L%1").arg(lineNo - 10);
        exec(QStringLiteral("INSERT INTO %1 (%2, 沿線番号%3, 沿線%3, 沿線表示番号%3, 駅番号%3, 駅名%3, 駅表示番号%3, メモ, %4) "
                            "VALUES (?,?,?,?,?,?,?,?,?)")
                 .arg(table, key, suffix, date),
             {no, lineNo, l, lineNo - 10, stationNo, l + QStringLiteral("駅%1").arg(stationNo), stationNo - 1, memo, kOld});
    }
    void wish(const QString& set, int customer, int wishNo, int lineOrder, int minOrder, int maxOrder) {
        // The notes about deletions go to the customer's メモ, so the customer row has to exist. A
        // customer can have several wishes, hence the check before inserting.
        if (count(QStringLiteral("SELECT COUNT(*) FROM 顧客マスタ%1 WHERE 顧客番号=?").arg(set), {customer}) == 0)
            exec(QStringLiteral("INSERT INTO 顧客マスタ%1 (顧客番号, メモ) VALUES (?, '')").arg(set), {customer});
        const QString l = QStringLiteral("L%1").arg(lineOrder);
        exec(QStringLiteral("INSERT INTO 顧客希望管理%1 (顧客番号, 希望番号, 沿線番号, 沿線, 駅番号min, 駅名min, 駅番号max, 駅名max) "
                            "VALUES (?,?,?,?,?,?,?,?)").arg(set),
             {customer, wishNo, lineOrder, l, minOrder, minOrder < 0 ? QString() : l + QStringLiteral("駅%1").arg(minOrder + 1),
              maxOrder, maxOrder < 0 ? QString() : l + QStringLiteral("駅%1").arg(maxOrder + 1)});
    }
    void search(const QString& set, int no, bool propertyMode, const QString& sql) {
        exec(QStringLiteral("INSERT INTO 検索条件マスタ%1 (番号, 検索SQL, 物件モード) VALUES (?,?,?)").arg(set),
             {no, sql, propertyMode});
    }
    // Reads only the first record and joins its fields with a bar. NULL and empty text look alike,
    // and no record gives an empty string.
    QString row(const QString& sql, const QVariantList& params = {}) {
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot, 0, params);
        QStringList out;
        for (int i = 0; !rs.eof() && i < rs.fieldCount(); ++i)
            out << rs.field(i).value().toString();
        rs.close();
        return out.join(u'|');
    }
    // ASSERT_TRUE returns from the enclosing function, which has to be void; here it leaves save()
    // and not the test.
    void save() { ASSERT_TRUE(RailLineSettings::Save(*before, *after)); }
};

TEST_F(RailReferencesTest, RenameWithoutMoveRefreshesCopiesOnly) {
    reference(QStringLiteral("T_取扱物件"), 1, QString(), 11, 1);
    reference(QStringLiteral("T_不要物件"), 2, QString(), 10, 2);
    reference(QStringLiteral("棟マスタ"), 3, QStringLiteral("2"), 11, 3);
    // The stored name x differs from the master on purpose of the check: the row is found by its
    // numbers 10 and 2, and the name is replaced whatever it was.
    exec(QStringLiteral("INSERT INTO 削除履歴マスタ (物件番号, 沿線番号3, 駅番号3, 駅名3) VALUES (4, 10, 2, 'x')"));
    wish(QString(), 1, 1, 1, -1, -1);
    wish(QStringLiteral("1"), 2, 1, 0, 1, -1);
    search(QString(), 1, true, QStringLiteral("沿線表示番号=1 AND 駅表示番号=0"));
    const QString file = writeItems(QStringLiteral("system\\find\\b1.ini"), {{QStringLiteral("Ensen"), QStringLiteral("1")}, {QStringLiteral("Eki1"), QStringLiteral("0")}});

    rename(lineNo(11), QStringLiteral("新線"));
    rename(lineNo(10)->SubItems().findItem(2, 2), QStringLiteral("新駅"));
    save();

    // Only the line's name changes in this row, and its date stays; the rows checked next get the
    // new date.
    EXPECT_EQ(row(QStringLiteral("SELECT 沿線, 沿線表示番号, 駅名, 編集日 FROM T_取扱物件")),
              QStringLiteral("新線|1|L1駅1|") + kOld);
    EXPECT_EQ(row(QStringLiteral("SELECT 沿線, 駅名, 駅表示番号, 編集日 FROM T_不要物件")),
              QStringLiteral("L0|新駅|1|") + kStamp);
    EXPECT_EQ(row(QStringLiteral("SELECT 沿線2, 沿線表示番号2, 更新日時 FROM 棟マスタ")), QStringLiteral("新線|1|") + kStamp);
    EXPECT_EQ(row(QStringLiteral("SELECT 駅名3 FROM 削除履歴マスタ")), QStringLiteral("新駅"));
    EXPECT_EQ(row(QStringLiteral("SELECT 沿線, 沿線番号 FROM 顧客希望管理")), QStringLiteral("新線|1"));
    EXPECT_EQ(row(QStringLiteral("SELECT 駅名min, 駅番号min FROM 顧客希望管理1")), QStringLiteral("新駅|1"));
    // No order changes by a rename, so the condition texts and files, which hold orders and no
    // names, stay the same.
    EXPECT_EQ(row(QStringLiteral("SELECT 検索SQL FROM 検索条件マスタ")), QStringLiteral("沿線表示番号=1 AND 駅表示番号=0"));
    EXPECT_EQ(item(file, QStringLiteral("Ensen")), QStringLiteral("1"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM 顧客マスタ WHERE メモ<>''")), 0);
}

TEST_F(RailReferencesTest, DeletedLineClearsReferencesWithNotes) {
    reference(QStringLiteral("T_取扱物件"), 1, QStringLiteral("2"), 12, 1);
    // This row already has a memo, so the note is added behind it with a separator; the first
    // row's memo is just the note.
    reference(QStringLiteral("T_取扱物件"), 2, QStringLiteral("2"), 12, 1, QStringLiteral("既存"));
    wish(QString(), 7, 3, 2, 0, 1);
    wish(QString(), 8, 1, 5, 2, -1);
    wish(QString(), 9, 1, -1, 1, 1);  // no line: left as it is

    deleteItem(lineNo(12));
    save();

    // Numbers and orders become -1, names become empty, and the memo keeps the old names. The ２ in
    // the note comes from the column set with suffix 2.
    EXPECT_EQ(row(QStringLiteral("SELECT 沿線番号2, 沿線表示番号2, 駅番号2, 駅表示番号2, 沿線2, 駅名2, 編集日, メモ "
                                 "FROM T_取扱物件 WHERE 物件番号=1")),
              QStringLiteral("-1|-1|-1|-1|||") + kStamp + QStringLiteral("|沿線名２削除：L2、駅名２削除：L2駅1"));
    EXPECT_EQ(row(QStringLiteral("SELECT メモ FROM T_取扱物件 WHERE 物件番号=2")),
              QStringLiteral("既存、沿線名２削除：L2、駅名２削除：L2駅1"));
    EXPECT_EQ(row(QStringLiteral("SELECT 沿線番号, 駅番号min, 駅番号max, 沿線, 駅名min, 駅名max FROM 顧客希望管理 WHERE 顧客番号=7")),
              QStringLiteral("-1|-1|-1|||"));
    // The note names the wish by its number, 3, followed by the line and both ends of the station
    // range.
    EXPECT_EQ(row(QStringLiteral("SELECT メモ FROM 顧客マスタ WHERE 顧客番号=7")),
              QStringLiteral("【第3希望】削除：L2 L2駅1 L2駅2"));
    // L5 moves from order 5 to 4 when L2 goes. Its own stations do not move, so 2 stays, and
    // nothing is noted for this customer.
    EXPECT_EQ(row(QStringLiteral("SELECT 沿線番号, 駅番号min, 沿線 FROM 顧客希望管理 WHERE 顧客番号=8")), QStringLiteral("4|2|L5"));
    EXPECT_EQ(row(QStringLiteral("SELECT 沿線番号, 駅番号min, 駅番号max FROM 顧客希望管理 WHERE 顧客番号=9")),
              QStringLiteral("-1|1|1"));
    EXPECT_EQ(row(QStringLiteral("SELECT メモ FROM 顧客マスタ WHERE 顧客番号=8")), QString());
}

TEST_F(RailReferencesTest, ConditionTextsAndFilesFollowTheDisplayOrders) {
    // The line at order 2 goes: 5 -> 4, 3 -> 2, 2 -> -1.
    struct Case {
        const char* name;
        QString table;
        QVariantList row;     // key, condition text, mode
        QString expected;
    };
    search(QStringLiteral("2"), 1, true, QStringLiteral("(沿線表示番号=2 AND 駅表示番号=1) OR 沿線表示番号2>=5 AND 駅表示番号2=2"));
    // The line comparison has suffix 2 and the station comparison has none, so they do not belong
    // together; only 3 changes, to 2.
    search(QStringLiteral("2"), 2, true, QStringLiteral("沿線表示番号2=3 AND 駅表示番号=1"));
    search(QStringLiteral("2"), 3, true, QStringLiteral("駅表示番号=2 AND 沿線表示番号=0"));
    search(QStringLiteral("2"), 5, true, QStringLiteral("((沿線番号=12 OR 沿線番号2=12 OR 沿線番号3=12))"));
    // The same key in customer mode. There 沿線番号 is the display order, so 5 becomes 4.
    search(QStringLiteral("2"), 5, false, QStringLiteral("沿線番号=5"));
    search(QStringLiteral("2"), 7, true, QStringLiteral("沿線表示番号=3"));
    exec(QStringLiteral("INSERT INTO ルールマスタ1 (ルールNo, 対象SQL) VALUES (4, '沿線番号=3 AND 駅番号min<=2')"));
    // Two fixed keys with the same text: the one of mode 0 is mapped, the one of mode 1 is left
    // alone.
    exec(QStringLiteral("INSERT INTO 固定キーマスタ (固定キー名称, モード, 固定キー定義) VALUES ('k', 0, '沿線表示番号=5')"));
    exec(QStringLiteral("INSERT INTO 固定キーマスタ (固定キー名称, モード, 固定キー定義) VALUES ('s', 1, '沿線表示番号=5')"));
    // The settings file of a fixed key is named after the number the database gave the row, so it
    // has to be read back first.
    const int fixedNo = int(count(QStringLiteral("SELECT オートNo FROM 固定キーマスタ WHERE 固定キー名称='k'")));

    // The file name tells the kind of search: b1 belongs to property search 1, and 5 without a
    // prefix to customer search 5.
    const QString b1 = writeItems(QStringLiteral("system\\find2\\b1.ini"),
                                  {{QStringLiteral("Ensen"), QStringLiteral("2")}, {QStringLiteral("Eki1"), QStringLiteral("0")}, {QStringLiteral("Eki2"), QStringLiteral("-1")}});
    const QString c5 = writeItems(QStringLiteral("system\\find2\\5.ini"),
                                  {{QStringLiteral("CobEnsen"), QStringLiteral("5")}, {QStringLiteral("CobEkinm1"), QStringLiteral("2")}});
    const QString rule = writeItems(QStringLiteral("system\\schedul1\\c4.ini"), {{QStringLiteral("CobEnsen"), QStringLiteral("3")}});
    const QString fixed = writeItems(QStringLiteral("system\\fixedkey\\%1.ini").arg(fixedNo),
                                     {{QStringLiteral("Ensen"), QStringLiteral("5")}, {QStringLiteral("Eki1"), QStringLiteral("1")}});

    deleteItem(lineNo(12));
    save();

    const QString sql = QStringLiteral("SELECT 検索SQL FROM 検索条件マスタ2 WHERE 番号=?");
    EXPECT_EQ(row(sql, {1}), QStringLiteral("(沿線表示番号=-1 AND 駅表示番号=-1) OR 沿線表示番号2>=4 AND 駅表示番号2=2"));
    EXPECT_EQ(row(sql, {2}), QStringLiteral("沿線表示番号2=2 AND 駅表示番号=1"));
    EXPECT_EQ(row(sql, {3}), QStringLiteral("駅表示番号=2 AND 沿線表示番号=0"));
    EXPECT_EQ(row(sql + QStringLiteral(" AND 物件モード<>0"), {5}), QStringLiteral("((沿線番号=12 OR 沿線番号2=12 OR 沿線番号3=12))"));
    EXPECT_EQ(row(sql + QStringLiteral(" AND 物件モード=0"), {5}), QStringLiteral("沿線番号=4"));
    EXPECT_EQ(row(sql, {7}), QStringLiteral("沿線表示番号=2"));
    EXPECT_EQ(row(QStringLiteral("SELECT 対象SQL FROM ルールマスタ1")), QStringLiteral("沿線番号=2 AND 駅番号min<=2"));
    EXPECT_EQ(row(QStringLiteral("SELECT 固定キー定義 FROM 固定キーマスタ WHERE モード=0")), QStringLiteral("沿線表示番号=4"));
    EXPECT_EQ(row(QStringLiteral("SELECT 固定キー定義 FROM 固定キーマスタ WHERE モード=1")), QStringLiteral("沿線表示番号=5"));

    EXPECT_EQ(item(b1, QStringLiteral("Ensen")), QStringLiteral("-1"));
    EXPECT_EQ(item(b1, QStringLiteral("Eki1")), QStringLiteral("-1"));
    EXPECT_EQ(item(b1, QStringLiteral("Eki2")), QStringLiteral("-1"));
    // The customer search 5 maps its file once; the property search 5 does not touch it.
    EXPECT_EQ(item(c5, QStringLiteral("CobEnsen")), QStringLiteral("4"));
    EXPECT_EQ(item(c5, QStringLiteral("CobEkinm1")), QStringLiteral("2"));
    EXPECT_EQ(item(rule, QStringLiteral("CobEnsen")), QStringLiteral("2"));
    EXPECT_EQ(item(fixed, QStringLiteral("Ensen")), QStringLiteral("4"));
    EXPECT_EQ(item(fixed, QStringLiteral("Eki1")), QStringLiteral("1"));
    // Search 7 has no settings file. Its text is mapped all the same, and the save must not create
    // a file for it.
    EXPECT_FALSE(QFileInfo::exists(AppEnv::appPath(QStringLiteral("system\\find2\\b7.ini"))));
}

TEST_F(RailReferencesTest, DeletedStationsShiftRangesAndNoteTheWish) {
    // Stations 1 and 2 of L0 go; station 3 moves from order 2 to 0.
    wish(QString(), 1, 2, 0, 0, 1);
    wish(QString(), 2, 1, 0, 2, 2);
    search(QString(), 1, false,
           QStringLiteral("沿線番号=0 AND ((駅番号min<=2 AND 駅番号max>=2) OR (駅番号min<=2 AND 駅番号min>=0 AND 駅番号max<0) "
                          "OR (駅番号max>=2 AND 駅番号max>=0 AND 駅番号min<0))"));
    search(QString(), 2, false, QStringLiteral("駅番号min<=2"));  // no line comparison: stays
    reference(QStringLiteral("T_取扱物件"), 1, QString(), 10, 2, QStringLiteral("メモ"));
    exec(QStringLiteral("INSERT INTO 削除履歴マスタ (物件番号, 沿線番号, 駅番号, 駅名) VALUES (1, 10, 1, 'L0駅1')"));

    deleteItem(lineNo(10)->SubItems().findItem(2, 1));
    deleteItem(lineNo(10)->SubItems().findItem(2, 2));
    save();

    // The line remains, so its order 0 is kept and only the station range is cleared. The note
    // lists the two stations without the line.
    EXPECT_EQ(row(QStringLiteral("SELECT 沿線番号, 駅番号min, 駅番号max, 駅名min FROM 顧客希望管理 WHERE 顧客番号=1")),
              QStringLiteral("0|-1|-1|"));
    EXPECT_EQ(row(QStringLiteral("SELECT メモ FROM 顧客マスタ WHERE 顧客番号=1")), QStringLiteral("【第2希望】削除：L0駅1 L0駅2"));
    EXPECT_EQ(row(QStringLiteral("SELECT 駅番号min, 駅名min FROM 顧客希望管理 WHERE 顧客番号=2")), QStringLiteral("0|L0駅3"));
    EXPECT_EQ(row(QStringLiteral("SELECT 検索SQL FROM 検索条件マスタ WHERE 番号=1")),
              QStringLiteral("沿線番号=0 AND ((駅番号min<=0 AND 駅番号max>=0) OR (駅番号min<=0 AND 駅番号min>=0 AND 駅番号max<0) "
                             "OR (駅番号max>=0 AND 駅番号max>=0 AND 駅番号min<0))"));
    EXPECT_EQ(row(QStringLiteral("SELECT 検索SQL FROM 検索条件マスタ WHERE 番号=2")), QStringLiteral("駅番号min<=2"));
    // Station number, order and name are cleared while the line's name stays. The first column set
    // has no digit in its note, so it reads 駅名削除.
    EXPECT_EQ(row(QStringLiteral("SELECT 駅番号, 駅表示番号, 駅名, 沿線, メモ FROM T_取扱物件")),
              QStringLiteral("-1|-1||L0|メモ、駅名削除：L0駅2"));
    EXPECT_EQ(row(QStringLiteral("SELECT 沿線番号, 駅番号, 駅名 FROM 削除履歴マスタ")), QStringLiteral("10|-1|"));
}

TEST_F(RailReferencesTest, FailureInRulesLeavesRowsAndFilesAsBefore) {
    reference(QStringLiteral("T_取扱物件"), 1, QString(), 12, 1);
    // Deleting L2 would turn each order 5 stored in this test into 4, so a change that is not
    // undone shows up in the wish, the search, the master or the file.
    wish(QString(), 1, 1, 5, -1, -1);
    search(QString(), 1, true, QStringLiteral("沿線表示番号=5"));
    exec(QStringLiteral("INSERT INTO ルールマスタ2 (ルールNo, 対象SQL) VALUES (1, '沿線番号=5')"));
    const QString file = writeItems(QStringLiteral("system\\find\\b1.ini"), {{QStringLiteral("Ensen"), QStringLiteral("5")}});
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    // The rule's 5 has to become 4, so the save is bound to update this table and fail there.
    failWritesWhen(db, QStringLiteral("ルールマスタ2"), "UPDATE", QStringLiteral("1"));

    deleteItem(lineNo(12));
    EXPECT_THROW(RailLineSettings::Save(*before, *after), AppError);

    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM 沿線マスタ WHERE 沿線番号=12")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM 駅名マスタ WHERE 沿線番号=12")), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT 表示順位 FROM 沿線マスタ WHERE 沿線番号=15")), 5);
    EXPECT_EQ(row(QStringLiteral("SELECT 沿線番号, 沿線, メモ FROM T_取扱物件")), QStringLiteral("12|L2|"));
    EXPECT_EQ(row(QStringLiteral("SELECT 沿線番号 FROM 顧客希望管理")), QStringLiteral("5"));
    EXPECT_EQ(row(QStringLiteral("SELECT 検索SQL FROM 検索条件マスタ")), QStringLiteral("沿線表示番号=5"));
    // Opened again to read the file from disk once more; comparing bytes also catches a rewrite
    // that keeps the values but changes the layout.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
}
