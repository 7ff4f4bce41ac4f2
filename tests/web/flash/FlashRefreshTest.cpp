// The publish checks of the slide list: the refresh, its message, the clean-up of the
// slide store and the builder lock; the slide texts from the property.
#include "web/flash/FlashFixture.h"

namespace WebTest {
namespace {

// Sets up properties and their pictures in the database, writes a slide list by hand and lets
// ReadList() check it. Slides that may not be shown leave the list, and the fixture collects the
// messages in boxes as title, bar and text.
class FlashRefresh : public FlashFixture {
protected:
    // Columns of a property that is published and free of restrictions. In the tests, option 1 or
    // 3 bars it from the website and 2 limits it to members; cls 1 stands for under negotiation, 2
    // for let or sold and 3 for stopped.
    QVariantMap open(int cls = 0, int option = 0) {
        return {{QStringLiteral("HP公開"), true}, {QStringLiteral("公開オプション"), option}, {QStringLiteral("物件分類"), cls},
                {QStringLiteral("種別"), 0}};
    }
    // Adds a picture row that is itself published. The last argument fills the column that tells
    // who may see the picture; 0 opens it to everybody.
    void addPicture(qint64 number, int kind, int order, int member) {
        db.execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号,種類,表示順,公開,画像公開) VALUES (?,?,?,1,?)"),
                   {number, kind, order, member});
    }
};

// Each case puts one slide on the list whose property fails one check. The slide must leave the
// list, its picture must leave the store and the message must name the reason. A deleted property
// gets a line without an arrow, since there is no status to report.
TEST_F(FlashRefresh, SlidesThatMayNotBeShownAreListedWithTheirReason) {
    struct Case {
        QVariantMap columns;  // empty: no such property
        bool notBusiness;
        QString line;
    };
    QVariantMap mail = open(0, 1);
    QVariantMap closed = open();
    closed.insert(QStringLiteral("HP公開"), false);
    const Case cases[] = {
        {{}, false, QStringLiteral("物件:1234-写真1削除")},
        {mail, false, QStringLiteral("物件:1234-写真1 -> HP未公開物件またはメール公開、ラフ公開物件")},
        {closed, false, QStringLiteral("物件:1234-写真1 -> HP未公開物件またはメール公開、ラフ公開物件")},
        {open(0, 3), false, QStringLiteral("物件:1234-写真1 -> HP未公開物件またはメール公開、ラフ公開物件")},
        {open(1), true, QStringLiteral("物件:1234-写真1 -> 商談中物件")},
        {open(2), false, QStringLiteral("物件:1234-写真1 -> 成約済物件")},
        {open(3), false, QStringLiteral("物件:1234-写真1 -> 部屋止物件")},
    };
    playerSet();
    writeSetting(QStringLiteral("SysHp.ini"), QStringLiteral("Homepage"), QStringLiteral("FlashOptionCurrent"), posPath());
    for (const Case& c : cases) {
        // All cases use number 1234, so the row of the previous case has to go. For the first case
        // the table stays empty.
        db.execute(QStringLiteral("DELETE FROM T_取扱物件"));
        if (!c.columns.isEmpty())
            addLive(1234, c.columns);
        cHpFlashManager m;
        m.SysPath = AppFolder() + QStringLiteral("system\\SysHp.ini");
        m.ReadParam();
        // Set after ReadParam(), which would otherwise overwrite it. This switch is off by
        // default, while the cases for classes 2 and 3 rely on NotSold and NotStop being on by
        // default.
        m.NotBusiness = c.notBusiness;
        m.setWorkPath(AppFolder() + QStringLiteral("Temp\\flash"));
        // Made anew for each case, because the refresh of the case before deleted it.
        picture(QStringLiteral("Temp/flash/images0/p.jpg"), 8, 8);
        // The fields are file name, property number, picture slot, three texts and the link. Slot
        // 4 is the one called 写真1 in the message.
        writeList("p.jpg|1234|4||||\r\n");
        boxes.clear();
        m.ReadList(true);
        EXPECT_EQ(m.ThumbList().GroupItems().Count(), 0) << c.line.toStdString();
        EXPECT_FALSE(exists(QStringLiteral("Temp/flash/images0/p.jpg")));
        EXPECT_EQ(boxes, QStringList{QStringLiteral("選択リスト更新|以下のデータは削除されたか、公開出来ない状態になったため選択リストから除外します。\r\n\r\n") + c.line});
    }
}

// With NotMember on, a members' property is refused unless it has a picture open to everybody: 10
// has none, 11 has one. With the switch off, 10 is accepted too, but its slide shows the member
// picture of the player set instead of a photo.
TEST_F(FlashRefresh, MemberPropertyNeedsAPhotoOpenToEverybody) {
    addLive(10, open(0, 2));
    addLive(11, open(0, 2));
    addPicture(11, 2, 3, 0);
    playerSet();
    manager.setPosPath(posPath());
    manager.setWorkPath(AppFolder() + QStringLiteral("Temp\\flash"));
    manager.NotMember = true;
    QString reason;
    EXPECT_FALSE(manager.CheckDataPublish(10, 4, reason));
    EXPECT_EQ(reason, QStringLiteral("会員公開物件"));
    EXPECT_TRUE(manager.CheckDataPublish(11, 4, reason));
    manager.NotMember = false;
    EXPECT_TRUE(manager.CheckDataPublish(10, 4, reason));
    EXPECT_EQ(manager.GetImagePath(10, 4), manager.OutIconsPath() + QStringLiteral("member.jpg"));
}

// GetImagePath() chooses by the state of the property: the sold picture for class 2, nowprinting
// when no website picture exists, the website picture itself when it does, and an empty string for
// a number that is not in the database.
TEST_F(FlashRefresh, SlideKeepsItsPlaceholderOrTheWebsitePicture) {
    addLive(20, open(2));
    addLive(21, open());
    addLive(22, open());
    playerSet();
    manager.setPosPath(posPath());
    manager.NotSold = false;
    EXPECT_EQ(manager.GetImagePath(20, 4), manager.OutIconsPath() + QStringLiteral("sold.jpg"));
    EXPECT_EQ(manager.GetImagePath(21, 4), manager.OutIconsPath() + QStringLiteral("nowprinting.jpg"));
    ImageObject().setSymbolIndex(-1);
    const QString site = ImageObject().ImagePath(22, 4, 0, PublishFlag::Yes, 0);
    // ImagePath() returns a full path with backslashes, while picture() expects one relative to
    // the test folder with forward slashes.
    picture(QString(site).remove(0, AppFolder().size()).replace(u'\\', u'/'), 20, 10);
    EXPECT_EQ(manager.GetImagePath(22, 4), site);
    EXPECT_EQ(manager.GetImagePath(99, 4), QString());
}

// None of the four properties exists, yet only three slides are removed: with slot 0 the slide is
// not tied to a property picture and stays. Slot 13 appears as 写真6 because the slots between hold
// other kinds. All lines go into one message, with no line break after the last.
TEST_F(FlashRefresh, ThreeRemovedSlidesGiveThreeLines) {
    prepare();
    writeList("a.jpg|1|4||||\r\nb.jpg|2|5||||\r\nc.jpg|3|0||||\r\nd.jpg|4|13||||\r\n");
    for (const char* f : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"})
        picture(QStringLiteral("Temp/flash/images0/") + QString::fromLatin1(f), 8, 8);
    manager.ReadList(true);
    EXPECT_EQ(slideNames(), QStringList{QStringLiteral("物件:3")});  // slot 0: left alone
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].endsWith(QStringLiteral("\r\n\r\n物件:1-写真1削除\r\n物件:2-写真2削除\r\n物件:4-写真6削除")));
}

// Reading the list also deletes pictures of the store that no line names. The extension is
// compared without regard to case, other file types stay, and the deletion is not reported to the
// user.
TEST_F(FlashRefresh, UnnamedPicturesOfTheStoreAreDeleted) {
    prepare();
    picture(QStringLiteral("Temp/flash/images0/kept.jpg"), 8, 8);
    picture(QStringLiteral("Temp/flash/images0/stray.jpg"), 8, 8);
    picture(QStringLiteral("Temp/flash/images0/STRAY2.JPG"), 8, 8);
    touch(QStringLiteral("Temp/flash/images0/note.txt"));
    writeList("kept.jpg|0|0||||\r\n");
    manager.ReadList(false);
    EXPECT_TRUE(exists(QStringLiteral("Temp/flash/images0/kept.jpg")));
    EXPECT_FALSE(exists(QStringLiteral("Temp/flash/images0/stray.jpg")));
    EXPECT_FALSE(exists(QStringLiteral("Temp/flash/images0/STRAY2.JPG")));
    EXPECT_TRUE(exists(QStringLiteral("Temp/flash/images0/note.txt")));
    EXPECT_TRUE(boxes.isEmpty());
}

// A builder saves its pictures before it writes the list, so unsaved ones look like strays to
// another manager. While the lock is held, ReadList() must skip the clean-up; after the release
// the same picture is deleted.
TEST_F(FlashRefresh, OutputRunLeavesTheUnsavedSlidesOfAnOpenBuilder) {
    prepare();
    cHpFlashManager builder;
    // Both managers need the same work path, since that is how they come to share one lock.
    builder.setWorkPath(AppFolder() + QStringLiteral("Temp\\flash"));
    ASSERT_TRUE(builder.HoldBuilderLock());
    picture(QStringLiteral("Temp/flash/images0/unsaved.jpg"), 8, 8);
    manager.ReadList(false);
    EXPECT_TRUE(exists(QStringLiteral("Temp/flash/images0/unsaved.jpg")));
    builder.ReleaseBuilderLock();
    cHpFlashManager later;
    later.setWorkPath(AppFolder() + QStringLiteral("Temp\\flash"));
    later.ReadList(false);
    EXPECT_FALSE(exists(QStringLiteral("Temp/flash/images0/unsaved.jpg")));
}

TEST_F(FlashRefresh, SecondBuilderCannotTakeTheLock) {
    prepare();
    ASSERT_TRUE(manager.HoldBuilderLock());
    cHpFlashManager second;
    second.setWorkPath(AppFolder() + QStringLiteral("Temp\\flash"));
    EXPECT_FALSE(second.HoldBuilderLock());
    // Reports that somebody holds the lock, not that this manager does: second has just failed to
    // take it.
    EXPECT_TRUE(second.BuilderLockHeld());
}

// All four texts in the list are out of date and must be replaced from the property. With a bus
// ride the walk is counted from the stop, hence 停歩 and not 徒歩. The room count and the layout join
// to 2LDK, and the link base gets its missing slash.
TEST_F(FlashRefresh, RefreshRenewsTheTextsOfAPropertySlide) {
    QVariantMap row = open();
    row.insert(QStringLiteral("駅名"), QStringLiteral("新宿"));
    row.insert(QStringLiteral("バス"), 10);
    row.insert(QStringLiteral("徒歩"), 3);
    row.insert(QStringLiteral("賃料"), 65000);
    row.insert(QStringLiteral("部屋数"), 2);
    row.insert(QStringLiteral("間取"), QStringLiteral("LDK"));
    addLive(12345, row);
    prepare();
    manager.SyousaiLink = QStringLiteral("https://ex.jp/site");
    picture(QStringLiteral("Temp/flash/images0/p.jpg"), 8, 8);
    writeList("p.jpg|12345|4|old|old|old|old\r\n");
    manager.ReadList(false);
    ASSERT_EQ(manager.ThumbList().GroupItems().Count(), 1);
    cGroupItem& s = *manager.ThumbList().GroupItems().Item(1);
    EXPECT_EQ(sub(s, "disp1"), QStringLiteral("新宿 バス10分 停歩3分"));
    EXPECT_EQ(sub(s, "disp2"), QStringLiteral("￥65,000"));
    EXPECT_EQ(sub(s, "disp3"), QStringLiteral("2LDK"));
    EXPECT_EQ(sub(s, "link"), QStringLiteral("https://ex.jp/site/syousai/2/12345ssi.html"));
}

// GetProperty() needs only the number of the slide, so no player set or work folder is prepared.
// WalkMode 1 leaves the station name alone. A missing rent gives ZeroChinryoString. Kind 1 shows
// the area, 25.5 x 0.3025 = 7.71 tsubo; kind 2 shows its type. A members' property links below
// kaiin, and one of class 2 gets no link.
TEST_F(FlashRefresh, SlideTextsOfTheKinds) {
    struct Case {
        QVariantMap extra;
        int walkMode;
        QString zero;
        QStringList texts;  // disp1, disp2, disp3, link
    };
    const Case cases[] = {
        {{{QStringLiteral("駅名"), QStringLiteral("新宿")}, {QStringLiteral("バス"), 10}, {QStringLiteral("徒歩"), 3}}, 1, QString(),
         {QStringLiteral("新宿"), QString(), QString(), QStringLiteral("B/syousai/0/7ssi.html")}},
        {{{QStringLiteral("駅名"), QStringLiteral("新宿")}, {QStringLiteral("徒歩"), 5}}, 0, QStringLiteral("相談"),
         {QStringLiteral("新宿 徒歩5分"), QStringLiteral("相談"), QString(), QStringLiteral("B/syousai/0/7ssi.html")}},
        {{{QStringLiteral("種別"), 1}, {QStringLiteral("面積㎡"), 25.5}, {QStringLiteral("公開オプション"), 2}}, 0, QString(),
         {QString(), QString(), QStringLiteral("25.5平米(7.71坪)"), QStringLiteral("B/kaiin/syousai/0/7dat.html")}},
        {{{QStringLiteral("種別"), 2}, {QStringLiteral("タイプ"), QStringLiteral("平置き")}, {QStringLiteral("物件分類"), 2}}, 0, QString(),
         {QString(), QString(), QStringLiteral("平置き"), QString()}},
    };
    for (const Case& c : cases) {
        db.execute(QStringLiteral("DELETE FROM T_取扱物件"));
        QVariantMap row = open();
        // insert() replaces a value that open() has already set, which is how a case changes the
        // kind or the class.
        for (auto it = c.extra.begin(); it != c.extra.end(); ++it)
            row.insert(it.key(), it.value());
        addLive(7, row);
        cHpFlashManager m;
        m.WalkMode = c.walkMode;
        m.ZeroChinryoString = c.zero;
        m.SyousaiLink = QStringLiteral("B");
        cGroupItem slide;
        slide.setNumber(7);
        m.GetProperty(slide);
        // The extra parentheses keep the commas of the braced list from splitting the macro
        // argument.
        EXPECT_EQ((QStringList{sub(slide, "disp1"), sub(slide, "disp2"), sub(slide, "disp3"), sub(slide, "link")}), c.texts)
            << c.texts.join(u'|').toStdString();
    }
}

} // namespace
} // namespace WebTest
