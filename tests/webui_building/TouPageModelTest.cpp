// What the building page settings window knows without its controls: template files,
// node views, the key palette, key insertion, sort cells and items, font flags and the
// pictures of a kind.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

#include "core/config/ConfigSetting.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"
#include "support/TempAppFolder.h"
#include "webui/building/TouPageModel.h"

namespace {

using namespace TouPage;

// ConfigSetting is global, so it is emptied before and after each test; otherwise the office names
// one test sets would change the display names in the next.
class TouPageModel : public ::testing::Test {
protected:
    void SetUp() override { ConfigSetting = ConfigSettingType{}; }
    void TearDown() override { ConfigSetting = ConfigSettingType{}; }
    // Creates the missing parent folders first, then replaces the whole file, so a test can reuse
    // one file name for several cases.
    void write(const QString& relative, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(folder.path(relative)).absolutePath());
        QFile f(folder.path(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    TempAppFolder folder;
};

TEST_F(TouPageModel, TemplateTextDropsLeadingEmptyLinesAndIsWrittenWithOneLineBreak) {
    // Empty lines in front go and so does the final line break, while the empty line between ab
    // and cd stays. A lone LF is read as CR LF, and a file of nothing but a line break reads as
    // empty text.
    const struct {
        const char* bytes;
        const char16_t* text;
    } cases[] = {
        {"\r\n\r\nab\r\n\r\ncd\r\n", u"ab\r\n\r\ncd"},
        {"ab\ncd", u"ab\r\ncd"},
        {"", u""},
        {"\r\n", u""},
    };
    for (const auto& c : cases) {
        write(QStringLiteral("Temp/TempTou/t.txt"), c.bytes);
        EXPECT_EQ(ReadTemplateText(AppFolder() + QStringLiteral("Temp\\TempTou\\t.txt")), QString::fromUtf16(c.text)) << c.bytes;
    }
    // The editor's LF and a CR LF both go into the file as CR LF.
    for (const QString& text : {QStringLiteral("見出し\r\n本文\n\n末尾"), QStringLiteral("見出し\n本文\r\n\r\n末尾")}) {
        // The two texts mix LF and CR LF in opposite places and must give the same bytes: CR LF is
        // not doubled, and one line break is added at the end.
        WriteTemplateText(AppFolder() + QStringLiteral("Temp\\TempTou\\t.txt"), text);
        QFile f(folder.path(QStringLiteral("Temp/TempTou/t.txt")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), TextCodec::toCp932(QStringLiteral("見出し\r\n本文\r\n\r\n末尾\r\n")));
    }
    // Error 53 is Visual Basic's "File not found"; ADD_FAILURE is reached only when the read
    // returns normally.
    try {
        ReadTemplateText(AppFolder() + QStringLiteral("Temp\\TempTou\\none.txt"));
        ADD_FAILURE();
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), 53);
    }
}

TEST_F(TouPageModel, EachNodeNamesItsFileKeysAndControls) {
    // The file is a stem plus the letter of the kind, so the list header under kind 1 gives
    // DesignTemplate_h_T and Z. The footer under kind 2 has no letter. The list page's own node
    // shares the header's file, as the first two rows show.
    const struct {
        const char16_t* key;
        int kind;
        const char16_t* file;
        int mode;
        bool building, button, grid;
    } cases[] = {
        {u"棟一覧ページ", 0, u"DesignTemplate_h_TK", 8, false, true, true},
        {u"棟一覧ページヘッダー", 1, u"DesignTemplate_h_TZ", 8, false, true, true},
        {u"棟一覧ページフッター", 2, u"DesignTemplate_f_T", 8, false, true, true},
        {u"棟一覧ページ項目", 2, u"DesignTemplate_li_TP", 8, true, true, false},
        {u"棟詳細ページ", 0, u"DesignTemplate_TK", 8, true, true, true},
        {u"棟詳細ページ事業用詳細ページ", 1, u"DesignTemplate_TZ", 8, true, true, true},
        {u"棟詳細ページ物件一覧表示項目", 0, u"ListItemTemplate_TK", 7, false, true, true},
        {u"棟詳細ページ物件一覧項目データ", 2, u"ListValueTemplate_TP", 7, false, true, true},
        {u"棟詳細ページ物件一覧部屋止データ", 1, u"HeyadomeValueTemplate_TZ", 7, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.key).toStdString());
        const NodeView v = ViewOfNode(QString::fromUtf16(c.key), c.kind);
        EXPECT_EQ(v.file, QStringLiteral("Temp\\TempTou\\") + QString::fromUtf16(c.file) + QStringLiteral(".txt"));
        EXPECT_EQ(v.fixedKeyMode, c.mode);
        EXPECT_EQ(v.buildingKeys, c.building);
        EXPECT_EQ(v.showKeyButton, c.button);
        EXPECT_EQ(v.showKeyGrid, c.grid);
    }
    // This key names the residential detail page while kind 1 is asked for, so no file belongs to
    // it and the name stays empty.
    EXPECT_TRUE(ViewOfNode(QStringLiteral("棟詳細ページ居住用詳細ページ"), 1).file.isEmpty());
    // The flag is the state of the room-held box; without it the detail page has four nodes.
    EXPECT_EQ(TemplateNodes(Page::Detail, 2, true).value(1).text, QStringLiteral("駐車場詳細ページ"));
    EXPECT_EQ(TemplateNodes(Page::Detail, 2, false).size(), 4);
}

TEST_F(TouPageModel, PaletteListsTheKeysOfTheMarker) {
    // The two markers split the palette into 14 and 22 keys, 36 together. With an empty marker the
    // update date key comes up twice.
    EXPECT_EQ(PaletteKeys().size(), 36);
    EXPECT_EQ(PaletteKeysFor(QStringLiteral("①")).size(), 14);
    EXPECT_EQ(PaletteKeysFor(QStringLiteral("②")).size(), 22);
    EXPECT_EQ(PaletteKeysFor(QString()).count(QStringLiteral("[[ %更新日% ]]")), 2);
    EXPECT_EQ(PaletteKeysFor(QStringLiteral("②")).value(17), QStringLiteral("[[ %画像1(棟)% ]]"));
}

TEST_F(TouPageModel, InsertKeyReplacesTheSelection) {
    // The caret ends one place behind the start because the key is one letter. A start of 9 in a
    // text of three letters is cut back to 3. The long text has positions above 32767, the limit
    // of a 16-bit number: five letters go and one comes, which leaves 39996 with the caret at
    // 39991.
    const QString big = QString(40000, u'a');
    const struct {
        QString text;
        int start, length;
        QString result;
        int caret;
    } cases[] = {
        {QStringLiteral("abcdef"), 3, 0, QStringLiteral("abcKdef"), 4},
        {QStringLiteral("abcdef"), 2, 2, QStringLiteral("abKef"), 3},
        {QStringLiteral("abc"), 9, 3, QStringLiteral("abcK"), 4},
        {big, 39990, 5, big.left(39990) + u'K' + big.mid(39995), 39991},
    };
    for (const auto& c : cases) {
        // Starts at a value that is no caret position, so a call that leaves it alone fails the
        // comparison.
        int caret = -1;
        EXPECT_EQ(InsertKey(c.text, c.start, c.length, QStringLiteral("K"), caret), c.result);
        EXPECT_EQ(caret, c.caret);
    }
}

TEST_F(TouPageModel, SortCellsCloseTheirGapsAndStoreGenericNames) {
    ConfigSetting.TrainNm = QStringLiteral("路線");
    ConfigSetting.StationNm = QStringLiteral("最寄駅");
    ConfigSetting.BukkenFree1Name = QStringLiteral("鍵所在");
    // Emptying cell 1 moves the cells below it up by one. In the second case the gap at 0 closes,
    // but the other two empty cells stay between b and e: one shift, not a compaction. A list of
    // two is filled up to five cells.
    const struct {
        QStringList cells;
        int edited;
        QStringList after;
    } cases[] = {
        {{QStringLiteral("a"), QString(), QStringLiteral("c"), QStringLiteral("d"), QString()}, 1,
         {QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("d"), QString(), QString()}},
        {{QString(), QStringLiteral("b"), QString(), QString(), QStringLiteral("e")}, 0,
         {QStringLiteral("b"), QString(), QString(), QStringLiteral("e"), QString()}},
        {{QStringLiteral("a"), QStringLiteral("b")}, 0, {QStringLiteral("a"), QStringLiteral("b"), QString(), QString(), QString()}},
    };
    for (const auto& c : cases) {
        QStringList cells = c.cells;
        CloseSortGap(cells, c.edited);
        EXPECT_EQ(cells, c.after);
    }
    // Only the whole generic names take the office's words; other stored names stay.
    for (const char16_t* own : {u"沿線2", u"沿線表示番号", u"駅名2", u"駅表示番号3", u"フリー10"})
        EXPECT_EQ(SortDisplayName(QString::fromUtf16(own)), QString::fromUtf16(own));
    EXPECT_EQ(SortDisplayName(QStringLiteral("沿線")), QStringLiteral("路線"));
    EXPECT_EQ(SortDisplayName(QStringLiteral("駅名")), QStringLiteral("最寄駅"));
    EXPECT_EQ(SortDisplayName(QStringLiteral("フリー1")), QStringLiteral("鍵所在"));
    // The way back to storage: the office's words become generic names, the empty cell is skipped
    // and the sixth entry is dropped, since a grid holds five.
    EXPECT_EQ(SortItemList({QStringLiteral("最寄駅"), QString(), QStringLiteral("鍵所在"), QStringLiteral("賃料"),
                            QStringLiteral("路線"), QStringLiteral("六番目")}),
              QStringLiteral("駅名,フリー1,賃料,沿線"));
}

TEST_F(TouPageModel, SortItemChoicesFollowTheSettingsAndTheKind) {
    // The choices are read from the main database, so its files have to exist before it is opened.
    mShellKt::PrepareDatabases();
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    ConfigSetting.TrainNm = QStringLiteral("沿線");
    ConfigSetting.StationNm = QStringLiteral("駅名");
    ConfigSetting.BukkenFree1Name = QStringLiteral("鍵所在");
    ConfigSetting.BukkenFree2Name = QStringLiteral("内見方法");
    ConfigSetting.BukkenFree3Name = QStringLiteral("収入証明");
    QStringList items = SortItemChoices(db, 0);
    // The first choice is empty; picking it in the window clears a sort cell.
    EXPECT_EQ(items.mid(0, 9), (QStringList{QString(), QStringLiteral("物件番号"), QStringLiteral("沿線"), QStringLiteral("駅名"),
                                            QStringLiteral("沿線表示番号"), QStringLiteral("駅表示番号"), QStringLiteral("バス"),
                                            QStringLiteral("徒歩"), QStringLiteral("距離")}));
    // indexOf() gives -1 for a missing name, so with both names missing the test compares -1 with
    // 0 and still fails.
    EXPECT_EQ(items.indexOf(QStringLiteral("間取番号")), items.indexOf(QStringLiteral("間取詳細")) + 1);
    EXPECT_EQ(items.mid(items.size() - 4), (QStringList{QStringLiteral("鍵所在"), QStringLiteral("内見方法"), QStringLiteral("収入証明"),
                                                      QStringLiteral("YoutubeID")}));
    EXPECT_FALSE(items.contains(QStringLiteral("特色")));
    EXPECT_FALSE(items.contains(QStringLiteral("フリーテキスト")));
    EXPECT_FALSE(items.contains(QStringLiteral("物件コード")));

    // The three switches change the list: the property code comes in at index 2, right behind the
    // property number, and the evaluation score now precedes the car length.
    ConfigSetting.BCodeMode = 1;
    ConfigSetting.WalkMode = 1;
    ConfigSetting.EvaluationFunction = 1;
    items = SortItemChoices(db, 2);
    EXPECT_EQ(items.value(2), QStringLiteral("物件コード"));
    EXPECT_FALSE(items.contains(QStringLiteral("バス2")));
    EXPECT_FALSE(items.contains(QStringLiteral("間取番号")));
    EXPECT_EQ(items.indexOf(QStringLiteral("車長")), items.indexOf(QStringLiteral("評価点")) + 1);
    EXPECT_FALSE(SortItemChoices(db, 1).contains(QStringLiteral("小学校区")));
    db.close();
}

// The flags are stored as the words True and False. Reading also takes numbers, where -1 is Visual
// Basic's True and 0 is False; another word throws instead of counting as False.
TEST_F(TouPageModel, FontFlagsArePlainTruthWordsOrNumbers) {
    EXPECT_EQ(FontText(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("12"), false, true),
              QStringLiteral("ＭＳ Ｐゴシック,12,False,True"));
    EXPECT_TRUE(VbConvert::CBool(QStringLiteral("True")));
    EXPECT_TRUE(VbConvert::CBool(QStringLiteral("-1")));
    EXPECT_FALSE(VbConvert::CBool(QStringLiteral("false")));
    EXPECT_FALSE(VbConvert::CBool(QStringLiteral("0")));
    EXPECT_THROW(VbConvert::CBool(QStringLiteral("maybe")), VbError);
}

TEST_F(TouPageModel, OnlyPictureNamesAreInstalledAndTheTargetGetsTheTimeOfNow) {
    // The extension comes back with its dot and its letter case. A dot in a folder name does not
    // count, and of two extensions the last one decides.
    const struct {
        const char16_t* path;
        const char16_t* ext;
    } cases[] = {
        {u"C:\\pics\\head.PNG", u".PNG"}, {u"/p/a.jpeg", u".jpeg"}, {u"/p/a.gif", u".gif"},
        {u"/p/a.bmp", u".bmp"},           {u"/p/x.php", nullptr},   {u"/p.png/noext", nullptr},
        {u"/p/a.png.exe", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<QString> ext = PictureExtension(QString::fromUtf16(c.path));
        EXPECT_EQ(ext.has_value(), c.ext != nullptr) << QString::fromUtf16(c.path).toStdString();
        if (c.ext)
            EXPECT_EQ(*ext, QString::fromUtf16(c.ext));
    }
    // Without a stored extension the name ends in .gif. The prefixes z_ and p_ belong to kinds 1
    // and 2.
    EXPECT_EQ(PictureFile(1, Picture::Seiyaku, QString()), AppFolder() + QStringLiteral("Html\\option\\z_touseiyaku.gif"));
    EXPECT_EQ(PictureFile(2, Picture::Heyadome, QStringLiteral(".png")), AppFolder() + QStringLiteral("Html\\option\\p_bukkenclosed.png"));

    // A fixed time lets the file's time be compared exactly with the clock.
    Clock::setFixed(QDateTime(QDate(2026, 6, 14), QTime(9, 5)));
    QDir().mkpath(folder.path(QStringLiteral("Html/option")));
    const QString picked = folder.path(QStringLiteral("a.png"));
    ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(picked, "PNG"));
    const QString target = PictureFile(0, Picture::Header, QStringLiteral(".png"));
    InstallPicture(picked, target);
    // The target is built with backslashes, so it goes through nativePath() before Qt can look at
    // the file.
    EXPECT_EQ(QFileInfo(AppEnv::nativePath(target)).size(), QFileInfo(picked).size());
    EXPECT_EQ(QFileInfo(AppEnv::nativePath(target)).lastModified(), Clock::now());
    // The file that already is the target: nothing copied, the time set again.
    Clock::setFixed(QDateTime(QDate(2026, 6, 15), QTime(8, 0)));
    InstallPicture(target, target);
    EXPECT_EQ(QFileInfo(AppEnv::nativePath(target)).lastModified(), Clock::now());
    EXPECT_THROW(InstallPicture(folder.path(QStringLiteral("x.php")), target), VbError);
    // The clock is shared by the whole program, so the time set here is taken back for the tests
    // that follow.
    Clock::setFixed(QDateTime());
}

} // namespace
