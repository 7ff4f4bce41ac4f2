/*
 * Runs cGridManager against real ini files: reading a layout over the master defaults, saving it,
 * resetting it, and deriving field and sort lists from the loaded group. Most tests plant a file
 * or start without one, call Readfile to create the group, change columns in memory and then
 * compare the file or the group. Readfile has to come first, because saving an unknown group
 * writes nothing and the sort check returns an empty list without one.
 */
#include <QDirIterator>
#include <QRegularExpression>

#include "GridFixture.h"
#include "core/log/cLogger2.h"
#include "platform/vb/VbError.h"

namespace {

// The name BuildKey gives for type B and kind 0 under the fixture's settings. It serves both as
// the group key and as the file name.
const QString kB0 = QStringLiteral("staff01SysGridB0.ini");
// Prefix of the ini sections: the group's own keys are in [Bukken], the column values in
// [Bukken-Valid], [Bukken-Width] and so on.
const QString kBase = QStringLiteral("Bukken");

// Compares columns by position, so a different sequence fails as well as a different value. The
// count is asserted first because Item raises an error past the end.
void expectSameGroup(cGridGroup& a, cGridGroup& b) {
    EXPECT_EQ(a.Key(), b.Key());
    EXPECT_EQ(a.FrozenCol(), b.FrozenCol());
    EXPECT_EQ(a.RowHeight(), b.RowHeight());
    EXPECT_EQ(a.ClassSync(), b.ClassSync());
    EXPECT_EQ(a.Action(), b.Action());
    ASSERT_EQ(a.Columns().Count(), b.Columns().Count());
    for (int i = 1; i <= a.Columns().Count(); ++i) {
        const auto x = a.Columns().Item(i);
        const auto y = b.Columns().Item(i);
        SCOPED_TRACE(x->Key().toStdString());
        EXPECT_EQ(x->Key(), y->Key());
        EXPECT_EQ(x->Index(), y->Index());
        EXPECT_EQ(x->Name(), y->Name());
        EXPECT_EQ(x->Number(), y->Number());
        EXPECT_EQ(x->Valid(), y->Valid());
        EXPECT_EQ(x->ValidAll(), y->ValidAll());
        EXPECT_EQ(x->Order(), y->Order());
        EXPECT_EQ(x->Align(), y->Align());
        EXPECT_EQ(x->Width(), y->Width());
        EXPECT_EQ(x->Hidden(), y->Hidden());
        EXPECT_EQ(x->Action(), y->Action());
    }
}

} // namespace

using GridLayoutFile = GridFixture;

TEST_F(GridLayoutFile, BuildKeyNamesTheLayoutFile) {
    EXPECT_EQ(grid.BuildKey(QStringLiteral("B"), 0), kB0);
    // The parts are the unique name, the stem of the base file, the type, the kind and the
    // extension. A third argument replaces the unique name, and kind -1 leaves the digit out.
    EXPECT_EQ(grid.BuildKey(QStringLiteral("UB"), 3, QStringLiteral("other")), QStringLiteral("otherSysGridUB3.ini"));
    EXPECT_EQ(grid.BuildKey(QStringLiteral("GB"), -1), QStringLiteral("staff01SysGridGB.ini"));
    EXPECT_EQ(grid.LastBuildKey(), QStringLiteral("staff01SysGridGB.ini"));
}

TEST_F(GridLayoutFile, ResetThenSaveWritesTheWholeLayoutInCp932AndReadsBackIdentically) {
    grid.Readfile(kB0, kBase, 0, false, false);
    // With the last argument true the reset stays in memory.
    // ResetFileRebuildsFromTheMasterDefaults passes false with a group loaded, and there the file
    // is written.
    grid.ResetFile(kB0, kBase, 0, false, true);
    EXPECT_FALSE(QFile::exists(path(kB0)));
    auto group = grid.Groups().Item(kB0);
    ASSERT_EQ(group->Columns().Count(), 171);
    // These edits move the group away from the defaults. Without them the read-back below would
    // match even if the file were ignored.
    group->setFrozenCol(2);
    group->Columns().Item(QStringLiteral("賃料"))->setWidth(1500);
    group->Columns().Item(QStringLiteral("賃料"))->setAlign(7);
    group->Columns().Item(QStringLiteral("メモ"))->setValid(0);
    group->Columns().ChangeOrder(QStringLiteral("物件名"), QStringLiteral("沿線"), true);
    // The four flags choose the column sections to write: the first covers -Valid and -ValidAll,
    // the last -Width, and the two between them -Order and -Align. The empty folder argument means
    // the manager's own directory.
    ASSERT_TRUE(grid.SaveFile(kB0, kBase, 0, QString(), true, true, true, true));

    const QByteArray raw = bytes(kB0);
    bool ok = false;
    const QString text = TextCodec::fromCp932(raw, &ok);
    EXPECT_TRUE(ok);
    // The same name is looked for in both encodings, since a file written in UTF-8 could still
    // hold the right keys.
    EXPECT_TRUE(raw.contains(TextCodec::toCp932(u"物件番号=1")));
    EXPECT_FALSE(raw.contains(QStringLiteral("物件番号").toUtf8()));
    EXPECT_EQ(IniFile::sectionNames(path(kB0)),
              (QStringList{"Bukken", "Bukken-Valid", "Bukken-ValidAll", "Bukken-Order", "Bukken-Align", "Bukken-Width"}));
    EXPECT_EQ(IniFile::sectionLines(path(kB0), u"Bukken"),
              (QStringList{"FrozenCol=2", "RowHeight=255", "ClassSync=0"}));
    const QStringList valid = IniFile::sectionLines(path(kB0), u"Bukken-Valid");
    ASSERT_EQ(valid.size(), 171);
    EXPECT_EQ(valid.mid(0, 5), QString::fromUtf16(u"物件分類=1,物件番号=1,物件コード=0,種別=0,沿線番号=0").split(u','));
    EXPECT_TRUE(valid.contains(u"メモ=0"));
    // The code -1 is written out as it is, not turned into 0.
    EXPECT_TRUE(valid.contains(u"坪賃料=-1"));
    // Keys follow the list order of the group.
    QStringList orderKeys;
    for (const QString& line : IniFile::sectionLines(path(kB0), u"Bukken-Order"))
        orderKeys.append(line.section(u'=', 0, 0));
    EXPECT_EQ(orderKeys, keys(kB0));
    EXPECT_EQ(orderKeys.indexOf(u"物件名") + 1, orderKeys.indexOf(u"沿線"));

    // A second manager has no groups yet, so its Readfile must load the file. The first one would
    // simply keep the group it has.
    cGridManager fresh;
    setUp(fresh);
    fresh.Readfile(kB0, kBase, 0, false, false);
    expectSameGroup(*grid.Groups().Item(kB0), *fresh.Groups().Item(kB0));

    // The two identity columns are always written as shown and never read back.
    group->Columns().Item(QStringLiteral("物件番号"))->setValid(0);
    group->Columns().Item(QStringLiteral("物件分類"))->setValidAll(-1);
    grid.SaveFile(kB0, kBase, 0, QString(), true, false, false, false);
    EXPECT_EQ(IniFile::readString(path(kB0), u"Bukken-Valid", u"物件番号"), QStringLiteral("1"));
    EXPECT_EQ(IniFile::readString(path(kB0), u"Bukken-ValidAll", u"物件分類"), QStringLiteral("1"));
}

TEST_F(GridLayoutFile, ReadfileMergesTheFileIntoTheMasterDefaults) {
    write(kB0, QStringLiteral("[Bukken]\r\nFrozenCol=2\r\nRowHeight=300\r\n"
                              "[Bukken-Valid]\r\n賃料=-1\r\n車長=1\r\n物件番号=0\r\n間取=0\r\nメモ=abc\r\n"
                              "[Bukken-ValidAll]\r\n賃料=-1\r\n車長=1\r\n物件分類=0\r\nXYZ=1\r\n"
                              "[Bukken-Width]\r\n賃料=1500\r\n"));
    grid.Readfile(kB0, kBase, 0, false, false);
    auto group = grid.Groups().Item(kB0);
    EXPECT_EQ(group->FrozenCol(), 2);
    EXPECT_EQ(group->RowHeight(), 300);
    // ClassSync is missing from the file and reads as 0.
    EXPECT_EQ(group->ClassSync(), 0);
    struct Case {
        const char16_t* name;
        int valid;
        int validAll;
    };
    // The file can switch a column between 0 and 1 but cannot override the -1 of the master set:
    // 賃料 asks for -1 twice and gets 1 and 0, while 車長 asks for 1 twice and stays at -1 in both.
    const Case cases[] = {
        {u"賃料", 1, 0},      // -1 on an available column: hidden from the all-classes list only
        {u"車長", -1, -1},    // not available for residential whatever the file says
        {u"物件番号", 1, 1},  // never read
        {u"物件分類", 1, 1},
        {u"間取", 0, 1},      // the file wins
        {u"メモ", 0, 1},      // a value that is no number reads as 0
        {u"坪賃料", -1, -1},  // missing keys keep the master codes
        {u"物件コード", 0, 0},
    };
    for (const Case& c : cases) {
        const auto col = column(kB0, QString::fromUtf16(c.name));
        EXPECT_EQ(col->Valid(), c.valid) << QString::fromUtf16(c.name).toStdString();
        EXPECT_EQ(col->ValidAll(), c.validAll) << QString::fromUtf16(c.name).toStdString();
    }
    EXPECT_EQ(column(kB0, QStringLiteral("賃料"))->Width(), 1500);
    EXPECT_EQ(column(kB0, QStringLiteral("間取"))->Width(), 1005);
    EXPECT_EQ(column(kB0, QStringLiteral("間取"))->Align(), 9);
    // A name that is not in the master set creates no column.
    EXPECT_EQ(group->Columns().Find(QStringLiteral("XYZ")), nullptr);
    EXPECT_EQ(group->Columns().Count(), 171);
}

TEST_F(GridLayoutFile, ColumnsMissingFromAnOlderFileGoToTheEndInMasterOrder) {
    const QStringList master = cGridManager::SetInnerMasterColumns().split(u',');
    QString order = QStringLiteral("[Bukken-Order]\r\n");
    QString valid = QStringLiteral("[Bukken-Valid]\r\n");
    QStringList expected;
    // Counts down from 171 and skips the two missing names, so the 169 stored Orders run from 171
    // to 3. Reading has to sort them, append the missing two and renumber from 1, which puts メモ at
    // 171.
    int position = master.size();
    for (const QString& name : master) {
        if (name == u"物件名" || name == u"メモ")
            continue;
        // Stored in reverse master order, all hidden.
        order += name + u'=' + QString::number(position--) + QStringLiteral("\r\n");
        valid += name + QStringLiteral("=0\r\n");
        // The first master column has the highest Order and ends up last, hence prepend.
        expected.prepend(name);
    }
    expected << QStringLiteral("物件名") << QStringLiteral("メモ");
    write(kB0, order + valid);
    grid.Readfile(kB0, kBase, 0, true, false);
    EXPECT_EQ(keys(kB0), expected);
    // Both are absent from the -Valid section too and keep the master code 1, while the columns in
    // the file are 0.
    EXPECT_EQ(column(kB0, QStringLiteral("物件名"))->Valid(), 1);
    EXPECT_EQ(column(kB0, QStringLiteral("メモ"))->Valid(), 1);
    EXPECT_EQ(column(kB0, QStringLiteral("賃料"))->Valid(), 0);
    EXPECT_EQ(column(kB0, QStringLiteral("メモ"))->Order(), 171);
}

TEST_F(GridLayoutFile, ReadfileWithoutForceKeepsTheGroupAndStillLogs) {
    write(kB0, QStringLiteral("[Bukken]\r\nFrozenCol=2\r\n"));
    grid.Readfile(kB0, kBase, 0, false, false);
    write(kB0, QStringLiteral("[Bukken]\r\nFrozenCol=5\r\n"));
    // The upper-case key finds the same group. The fourth argument is false, so the group stays at
    // FrozenCol 2 although the file now says 5; with true, the group is read again.
    grid.Readfile(kB0.toUpper(), kBase, 0, false, false);
    EXPECT_EQ(grid.Groups().Count(), 1);
    EXPECT_EQ(grid.Groups().Item(kB0)->FrozenCol(), 2);
    grid.Readfile(kB0, kBase, 0, true, false);
    EXPECT_EQ(grid.Groups().Item(kB0)->FrozenCol(), 5);
    // One line for each of the three calls, including the one that kept the group.
    ASSERT_EQ(lines.size(), 3);
    for (const QString& line : lines)
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^cGridManager\\.ReadFile:\\d+ms$")).match(line).hasMatch())
            << line.toStdString();
}

TEST_F(GridLayoutFile, SaveWithoutFlagsWritesOnlyTheGroupKeys) {
    // Other and XYZ are unknown to the manager and show what a save leaves in place and what it
    // removes.
    write(kB0, QStringLiteral("[Bukken]\r\nOther=x\r\n[Bukken-Width]\r\n賃料=1234\r\nXYZ=5\r\n"));
    grid.Readfile(kB0, kBase, 0, false, false);
    grid.Groups().Item(kB0)->setFrozenCol(3);
    grid.Groups().Item(kB0)->Columns().Item(QStringLiteral("賃料"))->setWidth(999);
    lines.clear();
    EXPECT_TRUE(grid.SaveFile(kB0, kBase, 0, QString(), false, false, false, false));
    // The group's three keys are merged into the section, so Other survives. The new width 999
    // stays in memory because its flag is off.
    EXPECT_EQ(IniFile::sectionLines(path(kB0), u"Bukken"),
              (QStringList{"Other=x", "FrozenCol=3", "RowHeight=255", "ClassSync=0"}));
    EXPECT_EQ(IniFile::sectionLines(path(kB0), u"Bukken-Width"), QString::fromUtf16(u"賃料=1234,XYZ=5").split(u','));
    EXPECT_EQ(IniFile::sectionNames(path(kB0)), (QStringList{"Bukken", "Bukken-Width"}));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^cGridManager\\.SaveFile:\\d+ms$")).match(lines[0]).hasMatch());

    // The width section is replaced whole: keys that are no columns go.
    grid.SaveFile(kB0, kBase, 0, QString(), false, false, false, true);
    EXPECT_EQ(IniFile::readString(path(kB0), u"Bukken-Width", u"賃料"), QStringLiteral("999"));
    EXPECT_FALSE(IniFile::value(path(kB0), u"Bukken-Width", u"XYZ").has_value());

    // An unknown group: nothing written, nothing logged.
    lines.clear();
    // The result is still true, so true does not mean that a file exists.
    EXPECT_TRUE(grid.SaveFile(QStringLiteral("nothing.ini"), kBase, 0, QString(), true, true, true, true));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("nothing.ini"))));
    EXPECT_TRUE(lines.isEmpty());
}

TEST_F(GridLayoutFile, SaveReportsAFileItCannotWrite) {
    grid.Readfile(kB0, kBase, 0, false, false);
    // The fourth argument replaces the layout directory. A folder that does not exist is not
    // created, and the save returns false.
    EXPECT_FALSE(grid.SaveFile(kB0, kBase, 0, AppFolder() + QStringLiteral("missing\\"), true, true, true, true));
}

TEST_F(GridLayoutFile, ResetFileRebuildsFromTheMasterDefaults) {
    lines.clear();
    // No group is loaded at this point, so even with the last argument false no file appears and
    // only the reset itself is logged.
    grid.ResetFile(kB0, kBase, 0, false, false);
    EXPECT_FALSE(QFile::exists(path(kB0)));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^cGridManager\\.ResetFile:\\d+$")).match(lines[0]).hasMatch())
        << lines[0].toStdString();

    write(kB0, QStringLiteral("[Bukken]\r\nFrozenCol=4\r\nRowHeight=400\r\nClassSync=1\r\n"
                              "[Bukken-Valid]\r\n賃料=0\r\n[Bukken-Order]\r\n賃料=1\r\n"));
    grid.Readfile(kB0, kBase, 0, false, false);
    // Only 賃料 has a stored Order. The other columns count as missing from the section and line up
    // behind it.
    EXPECT_EQ(keys(kB0).first(), QStringLiteral("賃料"));
    lines.clear();
    grid.ResetFile(kB0, kBase, 0, false, false);
    auto group = grid.Groups().Item(kB0);
    // ClassSync survives the reset, while FrozenCol, RowHeight and the columns go back to their
    // defaults.
    EXPECT_EQ(group->ClassSync(), 1);
    EXPECT_EQ(group->FrozenCol(), 0);
    EXPECT_EQ(group->RowHeight(), 255);
    EXPECT_EQ(keys(kB0), cGridManager::SetInnerMasterColumns().split(u','));
    EXPECT_EQ(column(kB0, QStringLiteral("賃料"))->Valid(), 1);
    // 賃料 is the twelfth master column, so the saved Order replaces the 1 that was planted.
    EXPECT_EQ(IniFile::readString(path(kB0), u"Bukken-Order", u"賃料"), QStringLiteral("12"));
    EXPECT_EQ(IniFile::readString(path(kB0), u"Bukken", u"RowHeight"), QStringLiteral("255"));
    // ResetFile saves before it logs its own time, so the SaveFile line comes first.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(u"cGridManager.SaveFile:"));
    EXPECT_TRUE(lines[1].startsWith(u"cGridManager.ResetFile:"));
}

TEST_F(GridLayoutFile, AgentListUsesNoKindInItsNameAndAllKindsForItsDefaults) {
    const QString key = grid.BuildKey(QStringLiteral("GB"), -1);
    // The key was built with -1, but the defaults come from the kind passed here. With kind 3 種別
    // is shown; with kind 0 it is not.
    grid.Readfile(key, kBase, 3, false, false);
    EXPECT_EQ(column(key, QStringLiteral("種別"))->Valid(), 1);
    grid.SaveFile(key, kBase, 3, QString(), true, true, true, true);
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("staff01SysGridGB.ini"))));
    // A negative kind builds no columns.
    grid.Readfile(QStringLiteral("other.ini"), kBase, -1, false, false);
    // The group is still created, only empty, so Item finds it.
    EXPECT_EQ(grid.Groups().Item(QStringLiteral("other.ini"))->Columns().Count(), 0);
}

TEST_F(GridLayoutFile, CheckFixSortPartsKeepsOnlyMasterColumnsThatCanBeShown) {
    // Without the layout of the key nothing is known to sort by: the setting is dropped.
    EXPECT_EQ(cGridManager().CheckFixSortParts(kB0, 0, QStringLiteral("XYZ,賃料")), QString());
    EXPECT_EQ(grid.CheckFixSortParts(kB0, 0, QStringLiteral("(SELECT 1),賃料")), QString()); // no group yet
    EXPECT_EQ(grid.CheckFixSortParts(kB0, 0, QString()), QString());
    grid.Readfile(kB0, kBase, 0, false, false);
    struct Case {
        const char16_t* in;
        const char16_t* out;
    };
    // An entry is compared without its outer blanks and must then be exactly a column name. 賃料
    // DESC and [賃料] are therefore dropped whole rather than cut down to the name, and empty
    // entries vanish.
    const Case cases[] = {
        {u"沿線番号,XYZ,,徒歩", u"沿線番号,徒歩"},
        {u"", u""},
        {u"坪賃料,賃料", u"賃料"},                    // never shown for residential
        {u" 賃料 ,物件番号", u" 賃料 ,物件番号"},     // kept as written
        {u"賃料 DESC,[賃料],賃料;DROP", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(grid.CheckFixSortParts(kB0, 0, QString::fromUtf16(c.in)), QString::fromUtf16(c.out));
    // A column that is not in the master set never passes, whatever the group holds.
    grid.Groups().Item(kB0)->Columns().Add(QStringLiteral("1;DELETE FROM T_取扱物件"));
    // An entry has to pass both tests: it must belong to the master set, and the loaded group must
    // not hold it as -1.
    EXPECT_EQ(grid.CheckFixSortParts(kB0, 0, QStringLiteral("1;DELETE FROM T_取扱物件,賃料")), QStringLiteral("賃料"));
}

TEST_F(GridLayoutFile, HiddenSortColumnsJoinTheFieldList) {
    grid.Readfile(kB0, kBase, 0, false, false);
    const QString shown = grid.GetValidColumns(kB0, false);
    EXPECT_TRUE(shown.startsWith(u"物件分類,物件番号,沿線,駅名,バス,徒歩,タイプ,賃料,"));
    EXPECT_FALSE(shown.contains(u"物件コード"));
    // Sorting needs columns that the list may not show. 賃料 is already shown and gets no mark;
    // 物件コード, found despite its blanks, and 種別 from the extra list are marked Hidden.
    grid.IncludeHiddenSortColumns(kB0, false, QStringLiteral("賃料, 物件コード ,坪賃料"), QStringLiteral("種別"));
    EXPECT_FALSE(column(kB0, QStringLiteral("賃料"))->Hidden());
    EXPECT_TRUE(column(kB0, QStringLiteral("物件コード"))->Hidden());
    EXPECT_FALSE(column(kB0, QStringLiteral("坪賃料"))->Hidden()); // -1: never fetched
    EXPECT_TRUE(column(kB0, QStringLiteral("種別"))->Hidden());
    const QString fetched = grid.GetColumns(kB0, false, true);
    // Marked columns keep their place in the list: both stand between 物件番号 and 沿線 instead of being
    // appended.
    EXPECT_TRUE(fetched.startsWith(u"物件分類,物件番号,物件コード,種別,沿線,"));
    EXPECT_FALSE(fetched.contains(u"坪賃料"));
    // An empty sort list leaves the marks and ignores the extra list.
    grid.IncludeHiddenSortColumns(kB0, false, QString(), QStringLiteral("間取番号"));
    EXPECT_TRUE(column(kB0, QStringLiteral("物件コード"))->Hidden());
    EXPECT_FALSE(column(kB0, QStringLiteral("間取番号"))->Hidden());
    // A sort list that is not empty clears the earlier marks before setting its own.
    grid.IncludeHiddenSortColumns(kB0, false, QStringLiteral("賃料"));
    EXPECT_FALSE(column(kB0, QStringLiteral("物件コード"))->Hidden());
    // An unknown group gives an empty list, not an error.
    EXPECT_EQ(grid.GetColumns(QStringLiteral("none.ini"), false, true), QString());
}

TEST_F(GridLayoutFile, AGroupKeyIsAFileNameOfTheLayoutFolder) {
    for (const char* key : {"../staff01SysGridB0.ini", "..\\x.ini", "sub/x.ini", ".."}) {
        try {
            grid.Readfile(QString::fromLatin1(key), kBase, 0, false, false);
            // A non-fatal failure, so the loop goes on to the remaining names.
            ADD_FAILURE() << key;
        } catch (const VbError& e) {
            EXPECT_EQ(e.number(), 52);
        }
    }
    // The refusal comes before a group is created.
    EXPECT_EQ(grid.Groups().Count(), 0);
    // Groups().Add takes any key, so SaveFile has to check the name itself. Followed from the
    // system folder, this one would end up one level higher, where the last line looks.
    grid.Groups().Add(QStringLiteral("../x.ini"));
    EXPECT_THROW(grid.SaveFile(QStringLiteral("../x.ini"), kBase, 0, QString(), true, true, true, true), VbError);
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("x.ini"))));
}

TEST_F(GridLayoutFile, TimingLinesReachTheTextLogAtDebugLevel) {
    // Written before the logger is configured, and the Readfile that should be logged comes after
    // both.
    write(QStringLiteral("SysDat.ini"), QStringLiteral("[System]\r\nForceDebugOut=1\r\n"));
    ConfigureGlobalLogger();
    grid.Readfile(kB0, kBase, 0, false, false);
    QString log;
    // Looks in the application folder itself, not in system. The pattern leaves the rest of the
    // log's name open.
    QDirIterator it(AppFolder(), {QStringLiteral("kelto*.log")});
    ASSERT_TRUE(it.hasNext());
    QFile f(it.next());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    log = TextCodec::fromCp932(f.readAll());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("【DEBUG】cGridManager\\.ReadFile:\\d+ms")).match(log).hasMatch())
        << log.toStdString();
}
