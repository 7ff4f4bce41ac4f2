// Saving an agent from the register's fields: new numbers, the stored columns, the
// kinds a save keeps, a vanished agent, the role changes on the properties and the
// deletion, each all or nothing.
#include <sqlite3.h>

#include <string_view>
#include <utility>

#include <QScopeGuard>

#include "agent/AgentRecordFixture.h"
#include "core/dialogs/MessageWindow.h"
#include "shell/startup/dAboutBox.h"
#include "platform/db/Connection.h"
#include "support/ForcedFailure.h"

namespace {

// Lifts every forced failure so that a test can save again on the same connection. It takes any
// trigger with the prefix, so the caller needs no trigger names.
void dropForcedFailures(const ldb::Database& db) {
    sqlite3* h = db.connection()->handle();
    QStringList names;
    sqlite3_stmt* st = nullptr;
    // The prefix is exactly 15 characters long. It is compared with substr because "_" in a LIKE
    // pattern would match any character.
    sqlite3_prepare_v2(h, "SELECT name FROM sqlite_master WHERE type='trigger' AND substr(name,1,15)='forced_failure_'", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    // The names are collected and the statement is finalized before the first DROP, so no reader
    // is still open on sqlite_master while the schema changes.
    sqlite3_finalize(st);
    // ASSERT_EQ returns from this helper only. A failed DROP marks the test as failed, but the
    // caller runs on.
    for (const QString& n : names)
        ASSERT_EQ(sqlite3_exec(h, ("DROP TRIGGER \"" + n + "\"").toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
}

// The day part of the 編集日 that a save is expected to store; the role entries in the memo carry the
// day without the time.
const QString kDay = QStringLiteral("2026/06/01");

// The memo entry expected when an agent is pushed out of a role. Name and number are those of the
// former holder: ("元付業者", 甲不動産, 20) gives 【 元付業者変更：甲不動産(業者No=20)から変更 2026/06/01 】.
QString entry(const char* role, const QString& name, int no) {
    return QStringLiteral("【 %1変更：%2(業者No=%3)から変更 %4 】").arg(QString::fromUtf8(role), name).arg(no).arg(kDay);
}

} // namespace

TEST_F(AgentRecordTest, NewAgentsTakeTheHighestNumberPlusOne) {
    struct Case {
        QList<int> stored;
        int expected;
    };
    // With 3, 8 and 5 stored the answer is 9: neither the count plus one (4) nor the last inserted
    // plus one (6). An empty table starts at 1.
    for (const Case& c : {Case{{}, 1}, Case{{3, 8, 5}, 9}}) {
        db.execute(QStringLiteral("DELETE FROM 業者マスタ"));
        for (int no : c.stored)
            addAgent(no, 1, QStringLiteral("既存%1").arg(no));
        fAgentMastEx* w = openRegister();
        // InputMode 1 is new entry and 2 is modifying; only a save in mode 1 takes a new number.
        ASSERT_EQ(w->InputMode, 1);
        text(w, QStringLiteral("txtGyosyaName"))->setText(QStringLiteral("新規不動産"));
        ASSERT_TRUE(w->SaveGyosya());
        EXPECT_EQ(text(w, QStringLiteral("txtGyosyaNo"))->text(), QString::number(c.expected));
        // The test ticks no kind, yet 業者種別 is stored as 1.
        EXPECT_EQ(rows(QStringLiteral("SELECT 業者名,業者種別,編集日 FROM 業者マスタ WHERE 業者No=?"), {c.expected}),
                  QStringList{QStringLiteral("新規不動産|1|2026/06/01 10:20:30")});
        delete w;
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

// A new agent's number is looked for under the notice; it is gone before the number shows.
// Modifying an agent looks for no number and shows no notice.
TEST_F(AgentRecordTest, ANewNumberIsLookedForUnderTheNotice) {
    addAgent(4, 1, QStringLiteral("既存"));
    fAgentMastEx* w = openRegister();
    QStringList notices;
    // The wrappers record each call together with the number box's text at that moment, then pass
    // it on, so the real notice still opens and closes.
    MessageWindow::install(
        [&](const QString& message, const QString& title, int icon) {
            notices << message + u'|' + title + u'|' + QString::number(icon) + u'|' +
                           text(w, QStringLiteral("txtGyosyaNo"))->text();
            dAboutBox::ShowWindow(message, title, icon);
        },
        [&] {
            notices << QStringLiteral("close|") + text(w, QStringLiteral("txtGyosyaNo"))->text();
            dAboutBox::CloseWindow();
        });
    // The wrappers hold references to w and notices, which end with this test. The guard puts the
    // real functions back even when an ASSERT leaves early.
    const auto reinstall = qScopeGuard([] { MessageWindow::install(&dAboutBox::ShowWindow, &dAboutBox::CloseWindow); });
    text(w, QStringLiteral("txtGyosyaName"))->setText(QStringLiteral("新規不動産"));
    ASSERT_TRUE(w->SaveGyosya());
    // Both records end with an empty number box: the number is still not shown when the notice
    // closes, and only afterwards does the box read 5.
    EXPECT_EQ(notices, (QStringList{QStringLiteral("業者番号取得中・・・|業者情報登録|2|"), QStringLiteral("close|")}));
    EXPECT_EQ(text(w, QStringLiteral("txtGyosyaNo"))->text(), QStringLiteral("5"));
    EXPECT_EQ(dAboutBox::current(), nullptr);

    notices.clear();
    loadAgent(w, 4);
    // Drops whatever the load recorded, so that the check below sees the save alone.
    notices.clear();
    text(w, QStringLiteral("txtGyosyaName"))->setText(QStringLiteral("既存改"));
    ASSERT_TRUE(w->SaveGyosya());
    EXPECT_FALSE(notices.join(u'\n').contains(QStringLiteral("業者番号取得中"))) << notices.join(u'\n').toStdString();
}

TEST_F(AgentRecordTest, SavedColumnsLoseLineBreaksOnlyWhereOneLineAndHomeFieldsOnlyForOwners) {
    fAgentMastEx* w = openRegister();
    selectTab(w, 3);  // the home boxes can be typed into on the owner tab only
    // Blanks at the ends and both forms of line break, "\r\n" and a lone "\n", are mixed in.
    // One-line columns lose the breaks; memo, address and 備考 keep the inner ones and lose only the
    // outer blanks.
    const struct {
        const char* box;
        QString typed;
    } typed[] = {
        {"txtGyosyaName", u" 青山\r\n不動産 "_qs}, {"txtFurigana", u"ｱｵﾔﾏ\n"_qs},  {"txtTel(0)", u"03-1\r\n111"_qs},
        {"txtFax(0)", u"03-2222\r\n"_qs},          {"txtEmail(0)", u"a@\nb.jp"_qs}, {"txtURL", u"http://a\r\n.jp"_qs},
        {"txtMemo", u" 一行目\r\n二行目 "_qs},     {"txtAddress(0)", u"港区\r\n南青山 "_qs}, {"txtYubin(1)", u" 107-0062"_qs},
        {"txtFree", u"備考\r\n続き "_qs},
    };
    // The kinds are added up from 1 (元付), 2 (客付) and 4 (owner). So 3 is an agent without the owner
    // kind, and 5 is one with it.
    for (int kinds : {3, 5}) {
        SCOPED_TRACE(kinds);
        // Back to new entry, so that the second round stores an agent of its own instead of
        // modifying the first.
        w->RbnInpMode_Click(0, true);
        for (const auto& t : typed)
            text(w, QString::fromLatin1(t.box))->setText(t.typed);
        w->SetSyubetuChecks(kinds);
        ASSERT_TRUE(w->SaveGyosya());
        const QString no = text(w, QStringLiteral("txtGyosyaNo"))->text();
        EXPECT_EQ(rows(QStringLiteral("SELECT 業者名,業者名フリガナ,業者Tel,業者Fax,業者Email,URL,業者種別 FROM 業者マスタ WHERE 業者No=?"),
                       {no}),
                  QStringList{QStringLiteral("青山不動産|ｱｵﾔﾏ|03-1111|03-2222|a@b.jp|http://a.jp|%1").arg(kinds)});
        EXPECT_EQ(rows(QStringLiteral("SELECT 業者メモ,住所 FROM 業者マスタ WHERE 業者No=?"), {no}),
                  QStringList{QStringLiteral("一行目\r\n二行目|港区\r\n南青山")});
        // The home boxes are filled in both rounds. For kinds 3 their text must not reach the
        // table, so both columns come back empty.
        EXPECT_EQ(rows(QStringLiteral("SELECT 自宅郵便番号,備考 FROM 業者マスタ WHERE 業者No=?"), {no}),
                  QStringList{kinds >= 4 ? QStringLiteral("107-0062|備考\r\n続き") : QStringLiteral("|")});
    }
}

TEST_F(AgentRecordTest, NoKindTickedKeepsTheStoredKindsOrTakesTheTabs) {
    addAgent(5, 6, QStringLiteral("客付大家"));
    addAgent(6, 0, QStringLiteral("種別なし"));
    addProperty(QStringLiteral("T_取扱物件"), 101, 0, 5, 5);
    fAgentMastEx* w = openRegister();
    selectTab(w, 2);
    // Agent 5 keeps its stored 6 (客付 and owner). Agent 6 has 0 stored, so there is nothing to keep
    // and the open tab 2 supplies the kind.
    for (const auto& [no, expected] : {std::pair{5, 6}, std::pair{6, 2}}) {
        loadAgent(w, no);
        w->TabSwitching = true;  // boxes cleared from code, not by the user
        for (int i = 0; i < 3; ++i)
            kindBox(w, i)->setValue(0);
        w->TabSwitching = false;
        ASSERT_TRUE(w->SaveGyosya());
        EXPECT_EQ(rows(QStringLiteral("SELECT 業者種別 FROM 業者マスタ WHERE 業者No=?"), {no}), QStringList{QString::number(expected)});
    }
    // The agent keeps its roles on its properties.
    EXPECT_EQ(rows(QStringLiteral("SELECT 客付業者No,オーナーNo FROM T_取扱物件")), QStringList{u"5|5"_qs});
}

TEST_F(AgentRecordTest, ModifyingAVanishedAgentStoresNothingAndTurnsToNewEntry) {
    addAgent(7, 1, QStringLiteral("消える不動産"));
    fAgentMastEx* w = openRegister();
    loadAgent(w, 7);
    ASSERT_EQ(w->InputMode, 2);
    // The row goes away behind the open form, which still believes it is modifying agent 7.
    db.execute(QStringLiteral("DELETE FROM 業者マスタ WHERE 業者No=7"));
    text(w, QStringLiteral("txtGyosyaName"))->setText(QStringLiteral("書き換え"));
    EXPECT_FALSE(w->SaveGyosya());
    EXPECT_EQ(boxes, QStringList{u"業者番号が違います！！|業者情報登録"_qs});
    EXPECT_EQ(buttons.value(0), int(MsgBox::vbCritical));
    // The save must not fall back to inserting the agent again under its old number.
    EXPECT_TRUE(rows(QStringLiteral("SELECT * FROM 業者マスタ")).isEmpty());
    EXPECT_EQ(w->InputMode, 1);
    EXPECT_TRUE(w->ctl<QAbstractButton>(QStringLiteral("RbnInpMode"), 0)->isChecked());
    EXPECT_TRUE(text(w, QStringLiteral("txtGyosyaName"))->text().isEmpty());
}

TEST_F(AgentRecordTest, KindChangesMoveTheAgentIntoAndOutOfPropertyRoles) {
    addAgent(20, 1, QStringLiteral("甲不動産"));
    addAgent(30, 2, QStringLiteral("乙商事"));
    // One property row: the role numbers and memo before the save, then the same columns as
    // expected after it. 0 means that nobody holds the role.
    struct Property {
        int moto, kyaku, owner;
        const char16_t* memo;
        // after the save
        int moto2, kyaku2, owner2;
        QString memo2;
    };
    struct Case {
        int oldKinds, newKinds;
        QList<Property> properties;
    };
    const int n = 10;
    // A gained kind puts agent 10 into that role on properties where it already holds another.
    // Replacing 20 writes an entry, filling a 0 writes none, and 99, which has no agent row, gives
    // an entry with an empty name. A lost kind empties its role: going from 3 to 1, a property
    // with only 客付 10 becomes 元付 10, while one with 客付 30 stays untouched. The blank after 前メモ is
    // expected for 4 to 6 only.
    const QList<Case> cases = {
        {2, 3,
         {{20, n, 0, u"", n, n, 0, entry("元付業者", u"甲不動産"_qs, 20)},
          {0, n, 0, u"前から", n, n, 0, u"前から"_qs},
          {99, n, 0, u"メモ", n, n, 0, u"メモ"_qs + entry("元付業者", QString(), 99)}}},
        {3, 1, {{0, n, 0, u"", n, 0, 0, QString()}, {n, 30, 0, u"", n, 30, 0, QString()}}},
        {4, 6, {{20, 30, n, u"前メモ", 20, n, n, u"前メモ "_qs + entry("客付業者", u"乙商事"_qs, 30)}}},
        {4, 3,
         {{20, 30, n, u"", n, n, 0, entry("元付業者", u"甲不動産"_qs, 20) + entry("客付業者", u"乙商事"_qs, 30)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 -> %2").arg(c.oldKinds).arg(c.newKinds).toStdString());
        db.execute(QStringLiteral("DELETE FROM T_取扱物件"));
        db.execute(QStringLiteral("DELETE FROM T_不要物件"));
        // Only agent 10 is replaced. Agents 20 and 30 must stay, because the memo entries take
        // their names from the table.
        db.execute(QStringLiteral("DELETE FROM 業者マスタ WHERE 業者No=?"), {n});
        addAgent(n, c.oldKinds, QStringLiteral("変更業者"));
        // Numbers run on across both tables: three properties give 101 to 103 in T_取扱物件 and 104 to
        // 106 in T_不要物件. The expected list below counts the same way, matching the sort by 物件番号.
        int no = 100;
        for (const QString& table : {u"T_取扱物件"_qs, u"T_不要物件"_qs})
            for (const Property& p : c.properties)
                addProperty(table, ++no, p.moto, p.kyaku, p.owner, QString::fromUtf16(p.memo));
        // A bystander that names agents 20 and 30 but not 10; it must come through each case
        // unchanged.
        addProperty(QStringLiteral("T_取扱物件"), 900, 20, 30, 0, QStringLiteral("無関係"));

        fAgentMastEx* w = openRegister();
        loadAgent(w, n);
        w->SetSyubetuChecks(c.newKinds);
        ASSERT_TRUE(w->SaveGyosya());
        delete w;

        QStringList expected;
        no = 100;
        for (int t = 0; t < 2; ++t)
            for (const Property& p : c.properties)
                expected << QStringLiteral("%1|%2|%3|%4|%5").arg(++no).arg(p.moto2).arg(p.kyaku2).arg(p.owner2).arg(p.memo2);
        expected << QStringLiteral("900|20|30|0|無関係");
        EXPECT_EQ(rows(QStringLiteral("SELECT 物件番号,元付業者No,客付業者No,オーナーNo,メモ FROM T_取扱物件 UNION ALL "
                                      "SELECT 物件番号,元付業者No,客付業者No,オーナーNo,メモ FROM T_不要物件 ORDER BY 物件番号")),
                  expected);
        EXPECT_EQ(rows(QStringLiteral("SELECT 業者種別 FROM 業者マスタ WHERE 業者No=?"), {n}), QStringList{QString::number(c.newKinds)});
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

TEST_F(AgentRecordTest, AFailedRoleChangeLeavesEverythingAsItWasAndASecondSaveWritesEachEntryOnce) {
    addAgent(10, 2, QStringLiteral("客付商事"));
    addAgent(20, 1, QStringLiteral("甲不動産"));
    for (int no = 101; no <= 104; ++no)
        addProperty(QStringLiteral("T_取扱物件"), no, 20, 10, 0, QStringLiteral("元"));
    const QString properties = QStringLiteral("SELECT 物件番号,元付業者No,客付業者No,メモ FROM T_取扱物件 ORDER BY 物件番号");
    const QStringList before = rows(properties);
    // The refused row is neither the first nor the last of the four, so changes made to other rows
    // before the failure have to be undone as well.
    failWritesWhen(db, QStringLiteral("T_取扱物件"), "UPDATE", QStringLiteral("NEW.物件番号=103"));

    fAgentMastEx* w = openRegister();
    loadAgent(w, 10);
    text(w, QStringLiteral("txtGyosyaName"))->setText(QStringLiteral("改名商事"));
    w->SetSyubetuChecks(3);
    EXPECT_FALSE(w->SaveGyosya());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(u"エラー番号："_qs)) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains(u"\r\nエラー詳細："_qs));
    EXPECT_EQ(buttons.value(0), int(MsgBox::vbInformation));
    EXPECT_EQ(rows(properties), before);
    // The agent's own row belongs to the same unit: the new name and kinds are rolled back with
    // the properties.
    EXPECT_EQ(rows(QStringLiteral("SELECT 業者名,業者種別 FROM 業者マスタ WHERE 業者No=10")), QStringList{u"客付商事|2"_qs});

    dropForcedFailures(db);
    // The same form saves again without a reload, so the typed name and ticked kinds must have
    // survived the failure.
    ASSERT_TRUE(w->SaveGyosya());
    // The section drops the property number, so all four rows compare with one text. An entry left
    // over from the failed save would show up twice here.
    for (const QString& row : rows(properties))
        EXPECT_EQ(row.section(u'|', 1), QStringLiteral("10|10|元") + entry("元付業者", u"甲不動産"_qs, 20));
    EXPECT_EQ(rows(QStringLiteral("SELECT 業者名,業者種別 FROM 業者マスタ WHERE 業者No=10")), QStringList{u"改名商事|3"_qs});
}

TEST_F(AgentRecordTest, DeletingAnAgentClearsItsRolesDownloadsAndAccountsAllOrNothing) {
    // 口座番号マスタ is part of the main database.
    for (bool fail : {true, false}) {
        // The failing round comes first; each round rebuilds its tables, so the second starts from
        // the same data.
        SCOPED_TRACE(fail);
        db.execute(QStringLiteral("DELETE FROM 業者マスタ"));
        db.execute(QStringLiteral("DELETE FROM T_取扱物件"));
        db.execute(QStringLiteral("DELETE FROM T_不要物件"));
        db.execute(QStringLiteral("DELETE FROM 客付ダウンロードマスタ"));
        db.execute(QStringLiteral("DELETE FROM 口座番号マスタ"));
        addAgent(10, 5, QStringLiteral("元付大家"));
        addAgent(11, 1, QStringLiteral("残る不動産"));
        // Agent 10 is 元付 on 201 and owner on 202, one in each property table. 203 belongs to agent
        // 11 alone and shows that others are left untouched.
        addProperty(QStringLiteral("T_取扱物件"), 201, 10, 0, 0);
        addProperty(QStringLiteral("T_不要物件"), 202, 11, 0, 10);
        addProperty(QStringLiteral("T_取扱物件"), 203, 11, 0, 0);
        for (int no : {201, 202, 203})
            db.execute(QStringLiteral("INSERT INTO 客付ダウンロードマスタ (物件番号) VALUES (?)"), {no});
        for (int agent : {10, 11})
            db.execute(QStringLiteral("INSERT INTO 口座番号マスタ (業者No,口座番号) VALUES (?,'1234567')"), {agent});
        if (fail)
            failWritesWhen(db, QStringLiteral("業者マスタ"), "DELETE", QStringLiteral("OLD.業者No=10"));
        // One snapshot of five tables. The negative constants tell the rows apart: -1 for
        // downloads, -2 for accounts and -3 for agents.
        const QString all = QStringLiteral(
            "SELECT 物件番号,元付業者No,オーナーNo FROM T_取扱物件 UNION ALL SELECT 物件番号,元付業者No,オーナーNo FROM T_不要物件 "
            "UNION ALL SELECT 物件番号,-1,-1 FROM 客付ダウンロードマスタ UNION ALL SELECT 業者No,-2,-2 FROM 口座番号マスタ "
            "UNION ALL SELECT 業者No,業者種別,-3 FROM 業者マスタ ORDER BY 1,2");
        const QStringList before = rows(all);

        fAgentMastEx* w = openRegister();
        loadAgent(w, 10);
        boxes.clear();
        EXPECT_EQ(w->DeleteGyosya(), !fail);
        if (fail) {
            EXPECT_EQ(rows(all), before);
            ASSERT_EQ(boxes.size(), 1);
            EXPECT_TRUE(boxes[0].startsWith(u"エラー番号："_qs));
            // Left in place, the trigger would also refuse the next round's clearing of 業者マスタ,
            // which still holds agent 10.
            dropForcedFailures(db);
        } else {
            EXPECT_TRUE(boxes.isEmpty());
            // The properties stay with only agent 10's roles set to 0, so 202 keeps 元付 11. The
            // download rows of 201 and 202 go, that of 203 stays, and so do agent 11 and its
            // account.
            EXPECT_EQ(rows(all), (QStringList{u"11|-2|-2"_qs, u"11|1|-3"_qs, u"201|0|0"_qs, u"202|11|0"_qs, u"203|-1|-1"_qs,
                                              u"203|11|0"_qs}));
        }
        delete w;
    }
}

TEST_F(AgentRecordTest, DeletingWithoutTheLaterSideTablesStillDeletesTheAgent) {
    // A database without this table must not make the deletion fail or roll back.
    db.execute(QStringLiteral("DROP TABLE 客付ダウンロードマスタ"));
    addAgent(10, 1, QStringLiteral("元付不動産"));
    addProperty(QStringLiteral("T_取扱物件"), 201, 10, 0, 0);
    fAgentMastEx* w = openRegister();
    loadAgent(w, 10);
    EXPECT_TRUE(w->DeleteGyosya());
    EXPECT_TRUE(rows(QStringLiteral("SELECT * FROM 業者マスタ")).isEmpty());
    // The role is still cleared, so the steps for the tables that do exist are carried out.
    EXPECT_EQ(rows(QStringLiteral("SELECT 元付業者No FROM T_取扱物件")), QStringList{u"0"_qs});
}
