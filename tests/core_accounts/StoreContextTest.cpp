/*
 * Checks how the numbered customer data set, the user's rights and the window captions follow from
 * the account row and the tables present. A test first creates numbered tables and an account,
 * then lets ctx choose a set through select(), and reads the result from the getters or captions.
 * The chosen number stays in ctx, so tables and account have to be in place before the selection
 * runs. The later tests call the rights checks, the flag decoding and the password check directly,
 * without a selection.
 */
#include "AccountFixture.h"

#include "core/shellkt/mShellKt_forms.h"
#include "platform/vb/VbError.h"

namespace {

class StoreContextTest : public AccountFixture {
protected:
    void makeSets(std::initializer_list<int> numbers) {
        for (int n : numbers)
            makeSet(n);
    }
    void makeSet(int n) {
        // A table named 送信済みリスト plus the number is enough for set n to be counted; its one column
        // is there only because a table needs one.
        ldb::TableDef def;
        def.name = QStringLiteral("送信済みリスト%1").arg(n);
        ldb::FieldDef f;
        f.name = QStringLiteral("x");
        f.type = ldb::FieldType::Long;
        def.fields << f;
        db.createTable(def);
    }
    // Runs a selection and returns the number it left in ctx, empty for the base set. The change
    // flag is dropped here; the test of mode 1 looks at it.
    QString select(int mode) {
        bool change = true;
        ctx.SelectCustDataNumber(mode, change);
        return ctx.SelectNumber();
    }
};

TEST_F(StoreContextTest, CountStopsAtTheFirstMissingNumber) {
    // Set 4 exists but lies behind the gap at 3, so the count ends at 2.
    makeSets({1, 2, 4});
    EXPECT_EQ(select(0), QString());  // no account: base set
    EXPECT_EQ(ctx.DataSetCount(), 2);
}

TEST_F(StoreContextTest, WithoutNumberedSetsTheCaptionShowsUserAndAuthorityOnly) {
    addAccount(1, QStringLiteral("tanaka"), QStringLiteral("x"), 2, QStringLiteral("田中"));
    EXPECT_EQ(select(0), QString());
    EXPECT_EQ(ctx.DataSetCount(), 0);
    EXPECT_EQ(ctx.AddCaptionInfo(QStringLiteral("物件登録")),
              QStringLiteral("物件登録 ＜ユーザー名 [田中] ／ 権限 [物件＋顧客]＞"));
    EXPECT_EQ(ctx.AddCaptionInfoShort(QStringLiteral("物件登録")), QStringLiteral("物件登録 ＜[田中]／[物件＋顧客]＞"));
}

TEST_F(StoreContextTest, CaptionsWithANumberedSetSelected) {
    makeSets({1, 2});
    // The name is stored in capitals and still found, so the match with the login name ignores
    // case. Flags "110" bar the base set and set 1, which leaves set 2.
    addAccount(1, QStringLiteral("TANAKA"), QStringLiteral("x"), 1, QStringLiteral("田中"), QStringLiteral("110"));
    EXPECT_EQ(select(0), QStringLiteral("2"));
    EXPECT_EQ(ctx.AddCaptionInfo(QStringLiteral("顧客")),
              QStringLiteral("顧客 ＜ユーザー名 [田中] ／ 権限 [管理者] ／ 選択顧客データ [2：顧客データ2]＞"));
    // The short suffix turns half-width as a whole when a numbered set is selected.
    EXPECT_EQ(ctx.AddCaptionInfoShort(QStringLiteral("顧客")), QStringLiteral("顧客 <[田中]/[管理者]/[2]>"));
    EXPECT_EQ(mShellKt::GetFormCaption(QStringLiteral("x"), false).left(1), QStringLiteral("x"));
}

TEST_F(StoreContextTest, AccessFlagsChooseTheSet) {
    // The character position is the set number, position 0 being the base set; '0' allows a set
    // and '1' bars it. With sets 1 and 2, "100" allows both, and the lower one, 1, is taken.
    struct Case { QList<int> sets; const char* flags; int mode; const char* expected; };
    const Case cases[] = {
        {{1}, "10", 0, "1"},
        {{1}, "00", 0, ""},
        {{1, 2}, "11", 0, ""},       // no character for set 2, nothing allowed: base set
        {{1, 2}, "1110", 0, ""},     // only the first three characters count
        {{1, 2}, "110", 0, "2"},
        {{1, 2}, "100", 0, "1"},     // a choice: the first allowed set
        {{1}, "10", 2, "1"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n++);
        db.execute(QStringLiteral("DELETE FROM VPN管理者マスタ"));
        // Tables of the previous case have to go, or the last case, which has set 1 only, would
        // still count set 2.
        for (const QString& t : {QStringLiteral("送信済みリスト1"), QStringLiteral("送信済みリスト2")})
            if (db.tableExists(t))
                db.execute(QStringLiteral("DROP TABLE ") + t);
        for (int s : c.sets)
            makeSet(s);
        addAccount(1, QStringLiteral("tanaka"), QStringLiteral("x"), 3, {}, QString::fromLatin1(c.flags));
        if (c.mode != 0)
            select(0);
        // No case expects "9", so a selection that leaves the old number standing fails.
        ctx.setSelectNumber(QStringLiteral("9"));
        EXPECT_EQ(select(c.mode), QString::fromLatin1(c.expected));
    }
}

TEST_F(StoreContextTest, ModeOneShowsTheChoiceWindowOnlyWhenThereIsAChoice) {
    makeSets({1});
    // With one numbered set, "00" allows both the base set and set 1, which makes it a real
    // choice.
    addAccount(1, QStringLiteral("tanaka"), QStringLiteral("x"), 3, {}, QStringLiteral("00"));
    select(0);
    int shown = 0;
    // Installed after the mode 0 selection, so the counter covers mode 1 alone. The callback picks
    // the set itself, and its false result comes back through change, which starts as true.
    ctx.setCustSelectForm([&] {
        ++shown;
        ctx.setSelectNumber(QStringLiteral("1"));
        return false;
    });
    bool change = true;
    ctx.SelectCustDataNumber(1, change);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(change);
    EXPECT_EQ(ctx.SelectNumber(), QStringLiteral("1"));
}

TEST_F(StoreContextTest, AccountWithoutRowIsLevelFourAndUnnamed) {
    makeSets({1, 2});
    select(0);
    EXPECT_EQ(ctx.VPNReadAdminLevel(), 4);
    EXPECT_EQ(ctx.VPNReadUserNameGet(), QStringLiteral("使用者未設定"));
    // "011" leaves only the base set open to an unknown user; read as a binary number it is the 3
    // expected below.
    EXPECT_EQ(ctx.VPNAccessNoBitGet(), QStringLiteral("011"));
    EXPECT_EQ(ctx.VPNAccessNoGet(), QStringLiteral("3"));
    EXPECT_FALSE(ctx.CheckFormAccessAuthority());
}

TEST_F(StoreContextTest, RightsChecksFollowTheLevel) {
    // The levels are not a ranking: level 5 passes the form check like 1 and 2, yet is the one
    // level for which the property-only check holds.
    const struct { int level; bool form, bukken, admin; } cases[] = {
        {1, true, false, true}, {2, true, false, false}, {3, false, false, false},
        {4, false, false, false}, {5, true, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        db.execute(QStringLiteral("DELETE FROM VPN管理者マスタ"));
        addAccount(1, QStringLiteral("tanaka"), QStringLiteral("x"), c.level);
        EXPECT_EQ(ctx.CheckFormAccessAuthority(), c.form);
        EXPECT_EQ(ctx.CheckBukkenOnlyAuthority(), c.bukken);
        EXPECT_EQ(ctx.CheckAdminOnlyAuthority(), c.admin);
    }
    // Level 5 is the level of the last pass; without its row in VPNマスタ the level has no name and
    // the fallback text appears.
    db.execute(QStringLiteral("DELETE FROM VPNマスタ WHERE 登録NO=5"));
    EXPECT_EQ(ctx.VPNAdminNameGet(), QStringLiteral("権限未設定"));
}

TEST_F(StoreContextTest, DiscriminateDataSets) {
    // In "1101" the only '0' is at position 2, which gives set 2. Several allowed sets give "999",
    // as "0000" does, while the base set alone or no allowed set gives an empty result. In "1000"
    // with one set only positions 0 and 1 count, so the answer is 1.
    EXPECT_EQ(ctx.DiscriminateDataSets(QStringLiteral("1101"), 3), QStringLiteral("2"));
    EXPECT_EQ(ctx.DiscriminateDataSets(QStringLiteral("0000"), 3), QStringLiteral("999"));
    EXPECT_EQ(ctx.DiscriminateDataSets(QStringLiteral("1000"), 1), QStringLiteral("1"));
    EXPECT_EQ(ctx.DiscriminateDataSets(QStringLiteral("0111"), 3), QString());
    EXPECT_EQ(ctx.DiscriminateDataSets(QStringLiteral("1111"), 3), QString());
}

TEST_F(StoreContextTest, SelectNumberAcceptsOnlyUpToThreeDigits) {
    ctx.setSelectNumber(QStringLiteral("12"));
    // Set numbers become part of table names such as 送信済みリスト1 and file names such as SysCfg3.ini,
    // so anything but ASCII digits throws, the full-width "１" included. The number chosen before
    // stays.
    for (const char* bad : {"1; DROP TABLE x", "1a", "1234", "-1", "１", " 1", "..\\x"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ctx.setSelectNumber(QString::fromUtf8(bad)), VbError);
        EXPECT_EQ(ctx.SelectNumber(), QStringLiteral("12"));
    }
    ctx.setSelectNumber(QString());
    EXPECT_EQ(ctx.SelectNumber(), QString());
    // "999" is also what DiscriminateDataSets returns for an open choice, so three digits must be
    // accepted.
    ctx.setSelectNumber(QStringLiteral("999"));
    EXPECT_EQ(ctx.SelectNumber(), QStringLiteral("999"));
}

TEST_F(StoreContextTest, SetDisplayNamesAndTableExists) {
    EXPECT_EQ(ctx.SelectTableName(QStringLiteral("3")), QStringLiteral("顧客データ3"));
    EXPECT_EQ(ctx.SelectTableName(QString()), QStringLiteral("顧客データ"));
    // An empty name is still written to the set's ini file, but reading it back gives the default
    // name with the number.
    ctx.setSelectTableName(QStringLiteral("3"), QString());
    EXPECT_EQ(ctx.SelectTableName(QStringLiteral("3")), QStringLiteral("顧客データ3"));
    EXPECT_TRUE(QFile::exists(folder.path(QStringLiteral("system\\SysCfg3.ini"))));
    ctx.setSelectTableName(QStringLiteral("1"), QStringLiteral("横浜店"));
    EXPECT_EQ(ctx.SelectTableName(QStringLiteral("1")), QStringLiteral("横浜店"));
    EXPECT_TRUE(ctx.TableExists(QStringLiteral("VPNマスタ")));
    EXPECT_FALSE(ctx.TableExists(QStringLiteral("vpnマスタ")));
}

TEST_F(StoreContextTest, ReadAdminLevel2ChecksThePasswordAndUpgradesClearText) {
    addAccount(1, QStringLiteral("tanaka"), QStringLiteral("abc"), 2);
    // Case counts in the password: "ABC" gives level 0 and leaves the stored clear text as it was.
    EXPECT_EQ(ctx.VPNReadAdminLevel2(QStringLiteral("tanaka"), QStringLiteral("ABC")), 0);
    EXPECT_EQ(storedPassword(1), QStringLiteral("abc"));
    // Blanks around the name and after the password are ignored. This first successful check
    // replaces the clear text with an argon2id hash, and the next call has to succeed against that
    // hash.
    EXPECT_EQ(ctx.VPNReadAdminLevel2(QStringLiteral(" tanaka "), QStringLiteral("abc ")), 2);
    EXPECT_TRUE(storedPassword(1).startsWith(QStringLiteral("$argon2id$")));
    EXPECT_EQ(ctx.VPNReadAdminLevel2(QStringLiteral("tanaka"), QStringLiteral("abc")), 2);
    EXPECT_EQ(ctx.VPNReadAdminLevel2(QString(), QString()), 0);
}

} // namespace
