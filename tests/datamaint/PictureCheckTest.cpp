// The picture presence check through the window's "画像有無" on a tree of image folders.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QtTest/QTest>

#include "MaintWindowFixture.h"
#include "core/config/cImageObject.h"
#include "core/dialogs/dProgressBox.h"
#include "datamaint/PictureCheck.h"
#include "support/QueryRows.h"

namespace {

// Sets image files and 画像マスタ rows against each other in a temporary folder and database, lets the
// check run and looks at what became of both. The helpers property, row and file build the
// starting state; run clicks the window's button, while two tests call PictureCheck directly.
// Results are read from the files, from rows as kind/order/published/member, and from code, where
// each character belongs to a slot. ImageObject turns a slot into kind and order, for example slot
// 4 into 2/1 and slot 28 into 2/21.
class PictureCheckTest : public MaintWindowTest {
protected:
    void SetUp() override {
        MaintWindowTest::SetUp();
        open();
        w->SelectTab(4);
    }
    // Class 0 goes to T_取扱物件, another class to T_不要物件, and code must then be given the same table.
    void property(int no, int cls, int option) {
        db.execute(u"INSERT INTO "_s + (cls == 0 ? u"T_取扱物件"_s : u"T_不要物件"_s) +
                       u" (物件番号, 種別, 物件分類, 公開オプション) VALUES (?, 0, ?, ?)"_s,
                   {no, cls, option});
    }
    void row(int no, int slot, int published, int member) {
        db.execute(u"INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (?, ?, ?, ?, ?)"_s,
                   {no, ImageObject().Photo_GroupGet(slot), ImageObject().Photo_OrderNumber(slot), published, member});
    }
    // A file at the slot's place (class, published, member) holding text.
    static QString file(int no, int slot, int cls, bool published, int member, const QByteArray& text = "jpeg") {
        const QString path = AppEnv::nativePath(ImageObject().ImagePath(no, slot, cls, publishFlag(published), member));
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(text);
        return path;
    }
    // A missing file reads as empty, so a match with some text also proves that the file is there.
    static QByteArray contents(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList rows(int no) {
        return queryRows(db, u"SELECT 種類 & '/' & 表示順 & '/' & 公開 & '/' & 画像公開 FROM 画像マスタ WHERE 物件番号="_s +
                                 QString::number(no) + u" ORDER BY 種類, 表示順"_s);
    }
    QString code(int no, const QString& table = u"T_取扱物件"_s) {
        return queryRows(db, u"SELECT 画像有無コード FROM "_s + table + u" WHERE 物件番号="_s + QString::number(no)).value(0);
    }
    void run() { QTest::mouseClick(ctl<QPushButton>(u"pbPicture"_s), Qt::LeftButton); }
};

// Slots 5 and 28 have files but no rows and gain them; slot 6 has a row but no file and loses it.
// For property 2, option 2 moves the file of slot 4 to the member place, and its row goes from 1/0
// to 1/1.
TEST_F(PictureCheckTest, RowsFollowTheFilesAndThePublishOption) {
    property(1, 0, 0);
    property(2, 0, 2);
    const QString photo = file(1, 5, 0, true, 0);
    row(1, 6, 1, 0);                        // its file is nowhere
    const QString extra = file(1, 28, 1, false, 0);  // slot 28 from the Jpeg folder "28"
    row(2, 4, 1, 0);
    const QString published = file(2, 4, 0, true, 0);
    run();

    EXPECT_EQ(rows(1), (QStringList{u"2/2/1/0"_s, u"2/21/0/0"_s}));
    EXPECT_TRUE(QFile::exists(photo));
    EXPECT_TRUE(QFile::exists(extra));
    const QString c1 = code(1);
    // The position in the code is the slot number, so slot 28 needs 29 characters. ASSERT stops
    // the test before the indexing below could run past the end.
    ASSERT_EQ(c1.size(), 29);
    EXPECT_EQ(c1[5], u'1');
    EXPECT_EQ(c1[6], u'0');
    EXPECT_EQ(c1[28], u'1');

    EXPECT_EQ(rows(2), QStringList{u"2/1/1/1"_s});
    EXPECT_FALSE(QFile::exists(published));
    EXPECT_TRUE(QFile::exists(AppEnv::nativePath(ImageObject().ImagePath(2, 4, 0, PublishFlag::Yes, 1))));
    EXPECT_TRUE(w->isEnabled());
}

// Neither file moves or changes, yet the row still turns to member 1, because a file already
// stands at the member place.
TEST_F(PictureCheckTest, AnExistingTargetIsNeverOverwritten) {
    property(3, 0, 2);
    row(3, 4, 1, 0);
    const QString found = file(3, 4, 0, true, 0, "html copy");
    const QString target = file(3, 4, 0, true, 1, "member copy");
    run();
    EXPECT_EQ(contents(found), QByteArray("html copy"));
    EXPECT_EQ(contents(target), QByteArray("member copy"));
    EXPECT_EQ(rows(3), QStringList{u"2/1/1/1"_s});
}

TEST_F(PictureCheckTest, SlotFoldersCountOnlyWhenAllDigitsAboveTheFixedSlotsAndNoLink) {
    const QString jpeg = AppEnv::appPath(u"Jpeg\\"_s);
    // 007 is all digits but stands for 7, a lower number than the 28 that ends the list. The
    // thirty-digit name does not fit into 32 bits.
    for (const char* name : {"28", "007", "2a", "123456789012345678901234567890", "70000"})
        QDir().mkpath(jpeg + QString::fromLatin1(name));
    QDir().mkpath(AppEnv::appPath(u"elsewhere\\40"_s));
    QFile::link(AppEnv::appPath(u"elsewhere\\40"_s), jpeg + u"40"_s);
    QDir().mkpath(AppEnv::appPath(u"Html\\kaiin\\28"_s));
    const QList<qint32> slotList = PictureCheck::MakeSlotList();
    EXPECT_EQ(slotList.size(), 29);
    EXPECT_EQ(slotList.last(), 28);

    // The last case is a full-width digit. QChar::isDigit accepts it, so that test alone would not
    // be strict enough.
    struct Case {
        QString text;
        bool digits;
    } cases[] = {{u"28"_s, true}, {u"007"_s, true}, {u"2a"_s, false}, {QString(), false}, {u"２"_s, false}};
    for (const Case& c : cases)
        EXPECT_EQ(PictureCheck::IsDigitsOnly(c.text), c.digits) << c.text.toStdString();
}

TEST_F(PictureCheckTest, ClassOtherThanNormalMovesItsFilesToTheJpegFolder) {
    property(4, 1, 0);
    row(4, 4, 1, 0);
    const QString found = file(4, 4, 0, true, 0);
    run();
    EXPECT_FALSE(QFile::exists(found));
    EXPECT_TRUE(QFile::exists(AppEnv::nativePath(ImageObject().ImagePath(4, 4, 1, PublishFlag::No, 0))));
    // The row keeps its published mark of 1 although the file now lies at the unpublished place.
    EXPECT_EQ(rows(4), QStringList{u"2/1/1/0"_s});
    EXPECT_EQ(code(4, u"T_不要物件"_s)[4], u'1');
}

TEST_F(PictureCheckTest, NoPropertyOpensNoProgressAndTheSecondQuestionComesOnce) {
    run();
    run();
    // The prompts of both runs are counted together, so a sum of 1 means that one run asked and
    // the other did not.
    int second = 0;
    for (const auto& b : boxes)
        second += b.prompt.contains(u"非常に時間がかかります"_s) ? 1 : 0;
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(dProgressBox::isLoaded());
    EXPECT_TRUE(w->isEnabled());
}

TEST_F(PictureCheckTest, StoppingEndsAfterThePropertyInHand) {
    property(5, 0, 0);
    property(6, 1, 0);
    file(5, 4, 0, true, 0);
    file(6, 4, 1, false, 0);
    PictureCheck check(db);
    int calls = 0;
    // ++calls < 1 is false at the first call, so the run stops there and returns 1. Property 5
    // already has its row by then, while property 6 shows no slot in its code although its file
    // exists.
    EXPECT_EQ(check.Run(PictureCheck::MakeSlotList(), [&](int) { return ++calls < 1; }), 1);
    EXPECT_EQ(rows(5).size(), 1);
    EXPECT_TRUE(rows(6).isEmpty());
    EXPECT_EQ(code(6, u"T_不要物件"_s), QString(29, u'0'));
}

} // namespace
