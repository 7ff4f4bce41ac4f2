// The slideshow manager's settings, names and paths, and the slide list file.
#include "platform/text/TextCodec.h"
#include "web/flash/FlashFixture.h"

namespace WebTest {
namespace {

// Covers how the manager gets its settings and derives names and folders. Some tests go through
// prepare(), others set the position file directly or use a manager of their own.
class FlashSettings : public FlashFixture {};

// Without a settings file, let or stopped properties are kept out, while those under negotiation
// or for members are allowed. The design name and the size 630 x 300 hold even though no player
// set is chosen.
TEST_F(FlashSettings, NoSettingsFileGivesTheDefaults) {
    prepare();
    EXPECT_EQ(manager.PosPath(), QString());
    EXPECT_EQ(manager.MaxCount, 20);
    EXPECT_EQ(manager.DispNullString, QString());
    EXPECT_FALSE(manager.NotBusiness);
    EXPECT_TRUE(manager.NotSold);
    EXPECT_TRUE(manager.NotStop);
    EXPECT_FALSE(manager.NotMember);
    EXPECT_EQ(manager.PreviewType(), QStringLiteral("V-type シンプル"));
    EXPECT_EQ(manager.PreviewWidth(), 630);
    EXPECT_EQ(manager.PreviewHeight(), 300);
}

// A size must begin with a number above zero: 0, -5 and abc fall back to the default, while 800px
// is read as 800. The type *** stands for the default design name, but an empty type stays empty.
TEST_F(FlashSettings, PlayerSizeAndDesignNameFromParamIni) {
    struct Case {
        const char* w;
        int width;
        const char* type;
        QString design;
    };
    const Case cases[] = {{"0", 630, "***", QStringLiteral("V-type シンプル")},
                          {"-5", 630, "", QString()},
                          {"abc", 630, "H-type", QStringLiteral("H-type")},
                          {"800px", 800, "***", QStringLiteral("V-type シンプル")}};
    int n = 0;
    for (const Case& c : cases) {
        // A set of its own for each case: param.ini is read once per file version.
        const QString dir = QStringLiteral("Option/set%1/").arg(++n);
        touch(dir + QStringLiteral("c_x.pos"), "pos");
        // The same text is used for both sides, so an unusable value must give 630 for the width
        // and 300 for the height.
        touch(dir + QStringLiteral("chintai/param.ini"), QByteArray("[preview]\r\ntype=") + c.type + "\r\nw=" + c.w + "\r\nh=" + c.w + "\r\n");
        // The path is written with backslashes, as the manager expects it, although the files
        // above were made with forward slashes.
        writeSetting(QStringLiteral("SysHp.ini"), QStringLiteral("Homepage"), QStringLiteral("FlashOptionCurrent"),
                     AppFolder() + QStringLiteral("Option\\set%1\\c_x.pos").arg(n));
        cHpFlashManager m;
        m.SysPath = AppFolder() + QStringLiteral("system\\SysHp.ini");
        m.ReadParam();
        EXPECT_EQ(m.PreviewWidth(), c.width) << c.w;
        EXPECT_EQ(m.PreviewHeight(), c.width == 800 ? 800 : 300) << c.w;
        EXPECT_EQ(m.PreviewType(), c.design) << c.type;
    }
}

TEST_F(FlashSettings, PositionFileGivesTheNamesAndFolders) {
    playerSet();
    playerSet(QStringLiteral("c_basic_c_01"));
    manager.setPosPath(posPath(QStringLiteral("c_basic_c_01")));
    // Every c_ is taken out of the name, not just the one at the front: c_basic_c_01 loses three
    // and leaves basi01.
    EXPECT_EQ(manager.XmlName(), QStringLiteral("basi01"));
    // A second call replaces all names and folders of the first; the checks below would otherwise
    // see the other set.
    manager.setPosPath(posPath());
    manager.setWorkPath(AppFolder() + QStringLiteral("Temp\\flash"));
    const QString base = AppFolder() + QStringLiteral("Option\\tp_appli\\basic01\\chintai\\");
    EXPECT_EQ(manager.SwfName(), QStringLiteral("c_basic01"));
    EXPECT_EQ(manager.XmlName(), QStringLiteral("basic01"));
    EXPECT_EQ(manager.OutSwfPath(), base);
    EXPECT_EQ(manager.OutImagesPath(), base + QStringLiteral("images\\"));
    EXPECT_EQ(manager.OutIconsPath(), base + QStringLiteral("icons\\"));
    // The caller chooses the separator, and there is none at the end. The form with slashes is the
    // one that stands in the slide XML.
    EXPECT_EQ(manager.SwfDirectoryPath(u'/'), QStringLiteral("tp_appli/basic01/chintai"));
    EXPECT_EQ(manager.RegPath(), AppFolder() + QStringLiteral("Temp\\flash\\images0\\"));
    // The folder for the slide pictures must exist once the work path is set, so pictures can be
    // stored without a further step.
    EXPECT_TRUE(QFileInfo(folder.path(QStringLiteral("Temp/flash/images0"))).isDir());
}

// The path itself is taken over even if the file is missing, but the names derived from the last
// good file stay. SwfName() alone therefore does not tell whether the current set is usable;
// PresetExists() does.
TEST_F(FlashSettings, MissingPositionFileKeepsTheFoldersOfTheLastOne) {
    playerSet();
    manager.setPosPath(posPath());
    manager.setPosPath(posPath(QStringLiteral("c_gone")));
    EXPECT_EQ(manager.PosPath(), posPath(QStringLiteral("c_gone")));
    EXPECT_EQ(manager.SwfName(), QStringLiteral("c_basic01"));
    EXPECT_FALSE(manager.PresetExists());
}

// A switch is on for any value like 2 but is written back as 1, so saving normalises old entries.
// The default of FlashMaxCount is written as well, although the file did not contain it.
TEST_F(FlashSettings, WriteParamWritesTheSwitchesAsOneOrZero) {
    writeSetting(QStringLiteral("SysHp.ini"), QStringLiteral("Homepage"), QStringLiteral("FlashNotSold"), QStringLiteral("2"));
    prepare();
    manager.NotStop = false;
    manager.WriteParam();
    // Opened after WriteParam() to read what is on disk and not what the manager holds.
    const SettingsFile ini(AppFolder() + QStringLiteral("system\\SysHp.ini"));
    EXPECT_EQ(ini.readText(QStringLiteral("Homepage"), QStringLiteral("FlashNotSold")), QStringLiteral("1"));
    EXPECT_EQ(ini.readText(QStringLiteral("Homepage"), QStringLiteral("FlashNotStop")), QStringLiteral("0"));
    EXPECT_EQ(ini.readText(QStringLiteral("Homepage"), QStringLiteral("FlashMaxCount")), QStringLiteral("20"));
}

// Covers the slide list file in the store, its round trip through ReadList() and WriteList(), and
// the helpers for slot names and display texts.
class FlashList : public FlashFixture {};

// The list is kept in code page 932 with CRLF line ends, and reading then writing it must not
// change a byte, empty fields included.
TEST_F(FlashList, ListFileRoundTripsByteForByte) {
    prepare();
    picture(QStringLiteral("Temp/flash/images0/a.jpg"), 8, 8);
    picture(QStringLiteral("Temp/flash/images0/b.jpg"), 8, 8);
    const QByteArray list = TextCodec::toCp932(QStringLiteral("a.jpg|0|0|新宿 徒歩5分|￥65,000|2LDK|https://ex.jp/a\r\n"
                                                              "b.jpg|77|0|三行目まで|||\r\n"));
    writeList(list);
    ASSERT_TRUE(manager.ReadList(false));
    // A slide without a property is named after its file; one with a property but slot 0 is named
    // by the number alone. Number 77 is not in the database, but with slot 0 the slide is not
    // checked and stays.
    EXPECT_EQ(slideNames(), (QStringList{QStringLiteral("a"), QStringLiteral("物件:77")}));
    ASSERT_TRUE(manager.WriteList());
    EXPECT_EQ(bytes(QStringLiteral("Temp/flash/images0/imagelist.lst")), list);
}

// The slots are not in one run: photos 1 to 5 are slots 4 to 8 and photos 6 to 20 are slots 13 to
// 27, so 13 - 7 = 6. Floor plans take 1, 2, 11 and 12, and the video 10. Slots 3, 9 and 28 have no
// name.
TEST_F(FlashList, SlotNamesBothWays) {
    const std::pair<int, QString> cases[] = {{1, QStringLiteral("間取1")},  {2, QStringLiteral("間取2")},  {3, QString()},
                                             {4, QStringLiteral("写真1")},  {8, QStringLiteral("写真5")},  {9, QString()},
                                             {10, QStringLiteral("動画")},  {11, QStringLiteral("間取3")}, {12, QStringLiteral("間取4")},
                                             {13, QStringLiteral("写真6")}, {27, QStringLiteral("写真20")}, {28, QString()}};
    for (const auto& [slot, name] : cases) {
        EXPECT_EQ(cHpFlashManager::ConvImageIndexToName(slot), name) << slot;
        // An empty name is skipped, since several slots share it and it cannot lead back to one.
        if (!name.isEmpty())
            EXPECT_EQ(cHpFlashManager::ConvImageNameToIndex(name), slot) << slot;
    }
    // The digit must be half-width. A full-width one is not recognised and gives 0, which means no
    // slot.
    EXPECT_EQ(cHpFlashManager::ConvImageNameToIndex(QStringLiteral("写真１")), 0);
}

TEST_F(FlashList, PropertySlideIsNamedByNumberAndSlot) {
    // The property has to exist and be published, or the refresh in ReadList() would remove the
    // slide before its name can be checked.
    addLive(1234, {{QStringLiteral("HP公開"), true}, {QStringLiteral("公開オプション"), 0}, {QStringLiteral("物件分類"), 0}});
    prepare();
    picture(QStringLiteral("Temp/flash/images0/p.jpg"), 8, 8);
    writeList("p.jpg|1234|4||||\r\n");
    manager.ReadList(false);
    EXPECT_EQ(slideNames(), QStringList{QStringLiteral("物件:1234-写真1")});
}

// Line breaks are dropped without a space in their place. Half-width katakana become full-width,
// and a separate voicing mark joins its letter, so ﾃﾞ turns into one デ; the half-width brackets
// stay. A maximum of 5 cuts after five characters, while 0 means no limit.
TEST_F(FlashList, AdjustStringPreparesADisplayLine) {
    struct Case {
        QString in;
        int max;
        QString out;
    };
    const Case cases[] = {{QStringLiteral("a\r\nb\nc"), 0, QStringLiteral("abc")},
                          {QStringLiteral("ﾃｽﾄﾃﾞｰﾀ"), 0, QStringLiteral("テストデータ")},
                          {QStringLiteral("｢ｱ｣"), 0, QStringLiteral("｢ア｣")},
                          {QStringLiteral("ABCDEFG"), 5, QStringLiteral("ABCDE")},
                          {QStringLiteral("ABCDEFG"), 0, QStringLiteral("ABCDEFG")}};
    for (const Case& c : cases) {
        manager.DispMaxLength = c.max;
        EXPECT_EQ(manager.AdjustString(c.in), c.out) << c.in.toStdString();
    }
    // An empty text also gets a slash, and one that already ends in a slash does not get a second.
    EXPECT_EQ(cHpFlashManager::AddSlash(QString()), QStringLiteral("/"));
    EXPECT_EQ(cHpFlashManager::AddSlash(QStringLiteral("abc/")), QStringLiteral("abc/"));
}

// A line may only name a file directly in the store. Both kinds of slash and the bare .. are
// tried, and such lines are dropped while the good one stays. Later deletions by WriteList() must
// not reach the files they named.
TEST_F(FlashList, LineNamingAFileOutsideTheStoreIsDroppedAndTheFileLeftAlone) {
    prepare();
    const QByteArray database = bytes(QStringLiteral("db/Q5TavDB.mdb"));
    // An empty read here would let the comparison at the end succeed without proving anything.
    ASSERT_FALSE(database.isEmpty());
    touch(QStringLiteral("Temp/flash/x.jpg"), "outside");
    picture(QStringLiteral("Temp/flash/images0/ok.jpg"), 8, 8);
    writeList("../../db/Q5TavDB.mdb|0|0||||\r\n..\\x.jpg|0|0||||\r\n..|0|0||||\r\nok.jpg|0|0||||\r\n");
    manager.ReadList(true);
    EXPECT_EQ(slideNames(), QStringList{QStringLiteral("ok")});
    // A slide marked as removed is deleted from disk when the list is written, and it leaves no
    // line behind.
    manager.ThumbList().GroupItems().Item(1)->setAction(4);
    manager.WriteList();
    EXPECT_EQ(bytes(QStringLiteral("db/Q5TavDB.mdb")), database);
    EXPECT_EQ(bytes(QStringLiteral("Temp/flash/x.jpg")), "outside");
    EXPECT_FALSE(exists(QStringLiteral("Temp/flash/images0/ok.jpg")));
    EXPECT_EQ(bytes(QStringLiteral("Temp/flash/images0/imagelist.lst")), QByteArray());
}

// A word in the number field must stop the read with an error; taking it as 0 would silently turn
// the slide into one without a property.
TEST_F(FlashList, NumberFieldThatIsNoNumberFailsTheRead) {
    prepare();
    picture(QStringLiteral("Temp/flash/images0/a.jpg"), 8, 8);
    writeList("a.jpg|abc|0||||\r\n");
    EXPECT_THROW(manager.ReadList(false), VbError);
}

// Action 2 marks a slide added since the last save, action 4 a removed one. Until the list is
// saved, a removed picture is only renamed to .tmp, so that cancelling can bring it back.
// UpdateCancel() deletes the files of new slides and gives dropped ones their old name.
TEST_F(FlashList, UpdateCancelDropsNewSlidesAndRestoresDroppedOnes) {
    prepare();
    cGroupItem& added = addSlide(QStringLiteral("new.jpg"));
    added.setAction(2);
    cGroupItem& dropped = addSlide(QStringLiteral("old.jpg"));
    QFile::rename(folder.path(QStringLiteral("Temp/flash/images0/old.jpg")), folder.path(QStringLiteral("Temp/flash/images0/old.tmp")));
    // The slide has to point to the renamed file, as this is the state a removal leaves behind
    // before the list is saved.
    dropped.setValue(manager.RegPath() + QStringLiteral("old.tmp"));
    dropped.setAction(4);
    EXPECT_TRUE(manager.CanUpdate());
    manager.UpdateCancel();
    EXPECT_FALSE(exists(QStringLiteral("Temp/flash/images0/new.jpg")));
    EXPECT_TRUE(exists(QStringLiteral("Temp/flash/images0/old.jpg")));
    EXPECT_EQ(slideNames(), QStringList{QStringLiteral("old")});
}

} // namespace
} // namespace WebTest
