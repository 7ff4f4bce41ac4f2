// FAX sheet layout patterns: one default per kind, numbering, the shown/stored item
// names and what the editor leaves out.
#include <gtest/gtest.h>

#include "agent/fax/FaxPatterns.h"
#include "core/config/ConfigSetting.h"
#include "core/syslib/SysLib_settings.h"
#include "platform/ini/IniFile.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "support/ProcessRace.h"
#include "support/QueryRows.h"
#include "support/TempAppFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

// Works on 業者FAXリスト in a temporary application folder, with the global ConfigSetting set to known
// captions and modes. Patterns are written through FaxPatterns and checked both by loading them
// back and by reading the table directly, so a mistake made alike in saving and loading still
// shows.
class FaxPatternsTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(folder.path(QStringLiteral("system")));
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        // ConfigSetting is shared by the whole process. The copy is put back in TearDown,
        // otherwise the captions and modes set here would carry over into later tests.
        saved = ConfigSetting;
        // The captions differ from the stored keys on purpose (路線 for 沿線, 最寄駅 for 駅名, 設備 for
        // フリー1), so a mix-up of the two shows.
        ConfigSetting.TrainNm = QStringLiteral("路線");
        ConfigSetting.StationNm = QStringLiteral("最寄駅");
        ConfigSetting.BukkenFree1Name = QStringLiteral("設備");
        ConfigSetting.BCodeMode = 1;
        ConfigSetting.WalkMode = 0;
    }
    void TearDown() override {
        ConfigSetting = saved;
        mShellKt::CloseObjects(db);
    }
    // The second item is given under its caption, as the editor shows it, and the third is an
    // empty column with a heading of its own.
    FaxPattern pattern(qint16 kubun, qint32 number, bool isDefault) {
        FaxPattern p;
        p.Kubun = kubun;
        p.Pattern = number;
        p.Name = QStringLiteral("P%1-%2").arg(kubun).arg(number);
        p.Default = isDefault;
        p.Items = {QStringLiteral("物件名"), QStringLiteral("路線"), QString()};
        p.Headings = {QStringLiteral("物件"), QStringLiteral("線"), QStringLiteral("空")};
        p.Alignments = {QStringLiteral("左寄せ"), QStringLiteral("中央寄せ"), QStringLiteral("右寄せ")};
        p.Widths = {QStringLiteral("40"), QStringLiteral("30"), QStringLiteral("10")};
        p.TitleFontSize = QStringLiteral("10.5");
        return p;
    }
    // One text per default pattern, kind and number joined by a bar: "1|2" is pattern 2 of kind 1.
    QStringList defaults() {
        return queryRows(db, QStringLiteral("SELECT 区分, パターン FROM 業者FAXリスト WHERE 既定<>0 ORDER BY 区分, パターン"));
    }

    TempAppFolder folder;
    ldb::Database db;
    ConfigSettingType saved;
};

TEST_F(FaxPatternsTest, OneDefaultPerKindAndNumbersWithinTheKind) {
    // A kind without patterns starts at 1.
    EXPECT_EQ(FaxPatterns::NextFaxPatternNumber(db, 1), 1);
    FaxPatterns::SaveFaxPattern(db, pattern(0, 1, true));
    FaxPatterns::SaveFaxPattern(db, pattern(1, 1, true));
    FaxPatterns::SaveFaxPattern(db, pattern(1, 2, false));
    EXPECT_EQ(defaults(), (QStringList{QStringLiteral("0|1"), QStringLiteral("1|1")}));
    // Saving a number that exists replaces that pattern. Making it the default clears the flag of
    // 1|1 but leaves 0|1, since the flag is exclusive only within a kind.
    FaxPatterns::SaveFaxPattern(db, pattern(1, 2, true));
    EXPECT_EQ(defaults(), (QStringList{QStringLiteral("0|1"), QStringLiteral("1|2")}));
    EXPECT_EQ(FaxPatterns::LoadDefaultFaxPattern(db, 1)->Pattern, 2);

    FaxPatterns::SaveFaxPattern(db, pattern(1, 5, false));
    // The next number is the highest of the kind plus one, and gaps are not filled: 1, 2 and 5
    // give 6. Once 5 is deleted the highest is 2, so 3 comes next.
    EXPECT_EQ(FaxPatterns::NextFaxPatternNumber(db, 1), 6);
    EXPECT_EQ(FaxPatterns::NextFaxPatternNumber(db, 0), 2);
    FaxPatterns::DeleteFaxPattern(db, 1, 5);
    EXPECT_EQ(FaxPatterns::NextFaxPatternNumber(db, 1), 3);
    // Number 0 asks for a new one, and the number given is returned.
    EXPECT_EQ(FaxPatterns::SaveFaxPattern(db, pattern(1, 0, false)), 3);
    EXPECT_EQ(FaxPatterns::ListFaxPatterns(db, 1).size(), 3);

    // Deleting the default leaves the kind without one.
    FaxPatterns::DeleteFaxPattern(db, 1, 2);
    EXPECT_FALSE(FaxPatterns::LoadDefaultFaxPattern(db, 1).has_value());
    // The kind's delivered factory layout stands in.
    const std::optional<FaxPattern> factory = FaxPatterns::LoadFactoryFaxLayout(db, 1);
    ASSERT_TRUE(factory.has_value());
    // The factory layout carries number 0, which no saved pattern here has.
    EXPECT_EQ(factory->Pattern, 0);
    EXPECT_EQ(factory->Items.size(), factory->Widths.size());
}

TEST_F(FaxPatternsTest, ItemsAreStoredUnderTheirKeysAndShownUnderTheCaptions) {
    FaxPatterns::SaveFaxPattern(db, pattern(2, 1, false));
    // Each list is stored as one text joined by bars, and queryRows puts a bar between columns
    // too. The double bar after 沿線 is therefore the empty third item followed by the column
    // boundary.
    EXPECT_EQ(queryRows(db, QStringLiteral("SELECT 設定項目, 設定項目名, 設定項目位置, 設定項目幅, タイトルフォントサイズ "
                                           "FROM 業者FAXリスト")),
              QStringList{QStringLiteral("物件名|沿線||物件|線|空|左寄せ|中央寄せ|右寄せ|40|30|10|10.5")});
    const std::optional<FaxPattern> p = FaxPatterns::LoadFaxPattern(db, 2, 1);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->Items, (QStringList{QStringLiteral("物件名"), QStringLiteral("沿線"), QString()}));
    EXPECT_EQ(FaxPatterns::ToShownFaxItemName(p->Items[1]), QStringLiteral("路線"));
    // Only the key is stored, so a changed caption applies to patterns saved earlier.
    ConfigSetting.TrainNm = QStringLiteral("沿線名");
    EXPECT_EQ(FaxPatterns::ToShownFaxItemName(p->Items[1]), QStringLiteral("沿線名"));
    // Without a caption the item shows, and is stored again, under its key.
    ConfigSetting.TrainNm.clear();
    EXPECT_EQ(FaxPatterns::ToShownFaxItemName(p->Items[1]), QStringLiteral("沿線"));
    EXPECT_EQ(FaxPatterns::ToStoredFaxItemKey(QStringLiteral("沿線")), QStringLiteral("沿線"));
    ConfigSetting.TrainNm = QStringLiteral("沿線名");
    struct Case {
        const char* shown;
        const char* key;
    } cases[] = {{"最寄駅", "駅名"}, {"設備", "フリー1"}, {"賃料", "賃料"}, {"路線", "路線"}};
    // 路線 comes back unchanged because the caption is 沿線名 by now; a text that matches no current
    // caption is taken as the key itself.
    for (const Case& c : cases)
        EXPECT_EQ(FaxPatterns::ToStoredFaxItemKey(QString::fromUtf8(c.shown)), QString::fromUtf8(c.key)) << c.shown;
}

TEST_F(FaxPatternsTest, TheEditorLeavesOutCodeAndWalkingItemsAndEmptyKeys) {
    FaxPattern p;
    p.Items = {QString(), QStringLiteral("物件コード"), QStringLiteral("バス"), QStringLiteral("徒歩"), QStringLiteral("距離"),
               QStringLiteral("賃料")};
    p.Headings = {QStringLiteral("h0"), QStringLiteral("h1"), QStringLiteral("h2"), QStringLiteral("h3"), QStringLiteral("h4"),
                  QStringLiteral("h5")};
    // With alignments equal to the headings, one expected list checks both. The digit in each text
    // is the original position.
    p.Alignments = p.Headings;
    p.Widths = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                QStringLiteral("6")};
    // Code mode 0 drops h0 (empty) and h1 (the code); walk mode 1 drops h0, h2 (バス) and h3 (徒歩).
    // The plain 距離, h4, stays in every case.
    struct Case {
        int bcode;
        int walk;
        QStringList headings;
    } cases[] = {
        {1, 0, p.Headings},
        {0, 0, {QStringLiteral("h2"), QStringLiteral("h3"), QStringLiteral("h4"), QStringLiteral("h5")}},
        {1, 1, {QStringLiteral("h1"), QStringLiteral("h4"), QStringLiteral("h5")}},
        {0, 1, {QStringLiteral("h4"), QStringLiteral("h5")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bcode * 10 + c.walk);
        ConfigSetting.BCodeMode = std::int16_t(c.bcode);
        ConfigSetting.WalkMode = std::int16_t(c.walk);
        // The modes are read from ConfigSetting during this call, so they have to be set before
        // it.
        const FaxPattern shown = FaxPatterns::PrepareFaxPatternForEditing(p);
        EXPECT_EQ(shown.Headings, c.headings);
        EXPECT_EQ(shown.Alignments, c.headings);
        EXPECT_EQ(shown.Items.size(), c.headings.size());
        EXPECT_EQ(shown.Widths.size(), c.headings.size());
    }
}

TEST_F(FaxPatternsTest, APaperTemplateIsCopiedIntoTempOnceAndOnlyPlainNamesAreStored) {
    // The assertion inside returns from the lambda only, not from the test.
    const auto write = [this](const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    const QString first = folder.path(QStringLiteral("elsewhere/a/Fax_X.dot"));
    const QString second = folder.path(QStringLiteral("elsewhere/b/Fax_X.dot"));
    write(first, "first");
    write(second, "second");
    ASSERT_TRUE(FaxPatterns::SaveFaxPaperTemplate(0, QStringLiteral("Fax_X.dot"), first));
    // The name is already in Temp, so the save succeeds for the second kind without copying again.
    // The content check below still finds "first".
    ASSERT_TRUE(FaxPatterns::SaveFaxPaperTemplate(1, QStringLiteral("Fax_X.dot"), second));
    QFile copied(FaxPatterns::PaperTemplatePath(QStringLiteral("Fax_X.dot")));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), QByteArray("first"));
    // Without this the names could come from the cached settings and not from what was written to
    // the file.
    IniFile::clearCache();
    EXPECT_EQ(SysLib::GetFaxTemplate(0), QStringLiteral("Fax_X.dot"));
    EXPECT_EQ(SysLib::GetFaxTemplate(1), QStringLiteral("Fax_X.dot"));

    // A typed name is stored as it is; one with a folder part is refused.
    EXPECT_TRUE(FaxPatterns::SaveFaxPaperTemplate(2, QStringLiteral("Fax_C2.dot"), QString()));
    // Parent folders, backslashes, absolute paths, a drive prefix, subfolders and the empty name
    // are refused in both places: saving returns false and the path lookup gives an empty path.
    for (const char* bad : {"../x.dot", "..\\x.dot", "/etc/x.dot", "C:x.dot", "sub/x.dot", ""}) {
        EXPECT_FALSE(FaxPatterns::SaveFaxPaperTemplate(0, QString::fromUtf8(bad), QString())) << bad;
        EXPECT_TRUE(FaxPatterns::PaperTemplatePath(QString::fromUtf8(bad)).isEmpty()) << bad;
    }
    IniFile::clearCache();
    // The refused saves for kind 0 left its earlier name in place.
    EXPECT_EQ(SysLib::GetFaxTemplate(0), QStringLiteral("Fax_X.dot"));
    EXPECT_EQ(SysLib::GetFaxTemplate(2), QStringLiteral("Fax_C2.dot"));
    // The name is acceptable here, so it is the kind, 8, that is refused.
    EXPECT_FALSE(FaxPatterns::SaveFaxPaperTemplate(8, QStringLiteral("Fax_X.dot"), QString()));
}

// Saves per worker; two workers make 60 patterns.
constexpr int kSaves = 30;
// The worker test reads this variable by its literal name, so the two texts must stay the same.
const QString kWorkerVariable = QStringLiteral("FAX_PATTERN_WORKER");

TEST_F(FaxPatternsTest, TwoUsersSavingNewDefaultsAtOnceGetDistinctNumbersAndOneDefault) {
    // The workers open the database themselves, so this process lets go of it first and opens it
    // again for the checks.
    mShellKt::CloseObjects(db);
    QStringList outputs;
    for (int i = 1; i <= 2; ++i)
        outputs << folder.path(QStringLiteral("patterns%1.txt").arg(i));
    const auto workers = ProcessRace::start(folder.folder(), kWorkerVariable, outputs, QStringLiteral("FaxPatternWorker.*"));
    QStringList numbers;
    ASSERT_NO_FATAL_FAILURE(ProcessRace::finish(workers, outputs, &numbers));
    // A number given twice would make the set smaller than 60.
    EXPECT_EQ(QSet<QString>(numbers.begin(), numbers.end()).size(), 2 * kSaves);
    mShellKt::OpenMainDatabase(db);
    // A count and a highest number both at 60 mean that no save was lost and no number skipped.
    EXPECT_EQ(queryRows(db, QStringLiteral("SELECT COUNT(*), MAX(パターン) FROM 業者FAXリスト WHERE 区分=1")),
              QStringList{QStringLiteral("%1|%1").arg(2 * kSaves)});
    // Every one of the 60 saves asked to be the default, yet only the last one may keep the flag.
    EXPECT_EQ(defaults().size(), 1);
}

// Runs only as a worker of the test above: saves kSaves new default patterns of kind 1.
TEST(FaxPatternWorker, Saves) {
    const QString out = qEnvironmentVariable("FAX_PATTERN_WORKER");
    // In an ordinary run the variable is not set and there is nothing to do.
    if (out.isEmpty())
        GTEST_SKIP();
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    // The database is opened before the wait, so the time that takes does not keep the two
    // workers' saves apart.
    ProcessRace::waitForStart(out);
    // The numbers go to a .part file that gets its final name only after it is closed, so a file
    // under the final name is complete.
    QFile f(out + QStringLiteral(".part"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (int i = 0; i < kSaves; ++i) {
        // No number is set, so SaveFaxPattern has to pick one while the other process does the
        // same; the number it returns is what gets written.
        FaxPattern p;
        p.Kubun = 1;
        p.Default = true;
        p.Name = QFileInfo(out).baseName() + QString::number(i);
        f.write(QByteArray::number(FaxPatterns::SaveFaxPattern(db, p)) + '\n');
    }
    f.close();
    mShellKt::CloseObjects(db);
    QFile::rename(out + QStringLiteral(".part"), out);
}

} // namespace
