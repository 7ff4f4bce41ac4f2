// The deletion steps of the output run on small site trees: the pages of changed and
// removed properties (letters, same-name stations, member and mobile pages), the full
// emptying of the page folders, and the mobile pictures.
#include "webui/HpWinStepsFixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include "core/os/ProcessFiles.h"
#include "platform/vb/VbError.h"
#include "support/EndedProcess.h"

namespace HpWinTest {
namespace {


} // namespace

class HpWinDelete : public HpWinSteps {
protected:
    void SetUp() override {
        HpWinSteps::SetUp();
        // Both switches start on so that member and mobile pages take part; cases that need one
        // off set it themselves.
        HpGeneralSetting.AttestMode = 1;
        HpGeneralSetting.Cellular = 1;
        // Stations 1-2 and 7-3 share the name 渋谷, so a record at 1-2 reaches the 7-3 pages as
        // well. 原宿 at 8-4 matches only the record's second name (駅名2), and its page has to
        // survive.
        for (const auto& [line, station, name] : {std::tuple{1, 2, u"渋谷"}, {7, 3, u"渋谷"}, {8, 4, u"原宿"}})
            db.execute(QStringLiteral("INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名) VALUES (?, ?, ?)"),
                       {line, station, QString::fromUtf16(name)});
        // Ties station 1-2 to area 5; the record itself is inserted without an area number, yet it
        // has to reach the area-5 pages.
        db.execute(QStringLiteral("INSERT INTO エリア駅 (エリア番号, 沿線番号, 駅番号) VALUES (5, 1, 2)"));
    }
    // The 物件情報更新 of 1 is what puts the record into the selection of deleteChanged(). The kind and
    // the code together choose the page letters s, f and t.
    void addChanged(qint64 number, int kind, const QString& code) {
        db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号, 種別, 種目コード, 物件情報更新, 沿線番号, 駅番号, 駅名, 駅名2) "
                                  "VALUES (?, ?, ?, 1, 1, 2, '渋谷', '原宿')"),
                   {number, kind, code});
    }
    // The step takes an open snapshot and closes it itself, so a caller must not go on reading the
    // rows afterwards.
    void deleteChanged() {
        ldb::Recordset rows = db.openRecordset(QStringLiteral("SELECT * FROM T_取扱物件 WHERE 物件情報更新<>0"), ldb::RecordsetKind::Snapshot);
        steps->NewUpLoadDelete(rows, db);
        EXPECT_FALSE(rows.isOpen());
    }
    // The pages a record of line 1, station 2 (渋谷, area 5) may be listed on.
    void sitePages() {
        // Two names are near misses: 1-23s.html begins like station 2 and 120ssi.html like
        // property 12, so a delete with too wide a pattern would take them. In contrast,
        // 1-2s2.html has to go together with 1-2s.html.
        for (const char* p : {"Html/1-2s.html", "Html/1-2s2.html", "Html/1-2f.html", "Html/1-23s.html", "Html/1-2t.html",
                              "Html/7-3s.html", "Html/7-3f.html", "Html/8-4s.html", "Html/kaiin/1-2s.html", "Html/kaiin/1-2f.html",
                              "Html/area-5s.html", "Html/area-5f.html", "Html/area-5t.html", "Html/kaiin/area-5f.html",
                              "Html/syousai/0/12dat.html", "Html/syousai/0/12ssi.html", "Html/kaiin/syousai/0/12ssi.html",
                              "Html/syousai/0/120ssi.html", "Html/PhHtml/e1.html", "Html/PhHtml/1-2s.html",
                              "Html/PhHtml/1-2f.html", "Html/PhHtml/1-2t.html", "Html/PhHtml/syousai/0/12.html"})
            touch(QString::fromLatin1(p));
    }
};

TEST_F(HpWinDelete, ChangedRecordDeletesItsPagesByLettersAndSettings) {
    struct Case {
        const char* name;
        int kind;
        const char* code;
        int attest;
        int cellular;
        QStringList left;
    };
    // These stay whatever the code and settings are: another station number, the second station
    // name, and another property number.
    const QStringList never{"1-23s.html", "8-4s.html", "syousai/0/120ssi.html"};
    // For kind 0 a first digit of 1 gives the letter s and a second digit of 1 the letter f; for
    // kind 1 the first digit gives t. With "11" the station pages of both letters go, but the area
    // and mobile pages only for f. The PC detail pages of property 12 go in all the cases, even
    // with "00", and so does the member detail page with AttestMode 0.
    const QList<Case> cases{
        {"11: both letters for stations, the last for area and mobile", 0, "11", 1, 1,
         {"1-2t.html", "area-5s.html", "area-5t.html", "PhHtml/1-2s.html", "PhHtml/1-2t.html"}},
        {"00: no station, area or mobile station page", 0, "00", 1, 1,
         {"1-2s.html", "1-2s2.html", "1-2f.html", "1-2t.html", "7-3s.html", "7-3f.html", "kaiin/1-2s.html", "kaiin/1-2f.html",
          "area-5s.html", "area-5f.html", "area-5t.html", "kaiin/area-5f.html", "PhHtml/1-2s.html", "PhHtml/1-2f.html",
          "PhHtml/1-2t.html"}},
        {"10 of a business property: t only", 1, "10", 1, 1,
         {"1-2s.html", "1-2s2.html", "1-2f.html", "7-3f.html", "kaiin/1-2s.html", "kaiin/1-2f.html", "area-5s.html",
          "area-5f.html", "kaiin/area-5f.html", "PhHtml/1-2s.html", "PhHtml/1-2f.html", "7-3s.html"}},
        {"AttestMode 0 keeps member station pages only", 0, "01", 0, 1,
         {"1-2s.html", "1-2s2.html", "1-2t.html", "7-3s.html", "kaiin/1-2s.html", "kaiin/1-2f.html", "area-5s.html",
          "area-5t.html", "PhHtml/1-2s.html", "PhHtml/1-2t.html"}},
        {"Cellular 0 keeps every mobile page", 0, "01", 1, 0,
         {"1-2s.html", "1-2s2.html", "1-2t.html", "7-3s.html", "kaiin/1-2s.html", "area-5s.html", "area-5t.html",
          "PhHtml/e1.html", "PhHtml/1-2s.html", "PhHtml/1-2f.html", "PhHtml/syousai/0/12.html", "PhHtml/1-2t.html"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Files and record are made anew for each case: the step has deleted part of the tree, and
        // an old record would still be selected and add its letters to the next case.
        QDir(folder.path(QStringLiteral("Html"))).removeRecursively();
        db.execute(QStringLiteral("DELETE FROM T_取扱物件"));
        HpGeneralSetting.AttestMode = std::int16_t(c.attest);
        HpGeneralSetting.Cellular = std::int16_t(c.cellular);
        sitePages();
        addChanged(12, c.kind, QString::fromLatin1(c.code));
        deleteChanged();
        QStringList expected = c.left + never;
        // The lists are compared element by element, so the joined list has to be in the sorted
        // order that files() gives.
        expected.sort();
        EXPECT_EQ(files(), expected);
    }
}

// Property 10000 has its detail pages in folder 2, where property 12 has them in folder 0. Its
// code "10" with kind 0 gives the letter s, so 4-5s.html goes; the mobile line page e4.html goes
// through the line number.
TEST_F(HpWinDelete, RemovedRowsDeleteTheirPagesAndLinePagesFollowFirstLines) {
    touch(QStringLiteral("Html/4-5s.html"));
    touch(QStringLiteral("Html/PhHtml/e4.html"));
    touch(QStringLiteral("Html/PhHtml/e9.html"));
    touch(QStringLiteral("Html/syousai/2/10000dat.html"));
    touch(QStringLiteral("Html/PhHtml/syousai/2/10000.html"));
    db.execute(QStringLiteral("INSERT INTO 削除履歴マスタ (物件番号, 種別, 種目コード, 沿線番号, 駅番号, 沿線番号2, 駅番号2, 駅名, 削除日) "
                              "VALUES (10000, 0, '10', 4, 5, 9, 1, '', '2026/06/10')"));
    ldb::Recordset rows = db.openRecordset(QStringLiteral("SELECT * FROM 削除履歴マスタ"), ldb::RecordsetKind::Snapshot);
    // The same step takes rows of the removal history as well as rows of the property table.
    steps->NewUpLoadDelete(rows, db);
    // Line 4 is the record's own first line; line 9 is only its second one.
    EXPECT_EQ(files(), QStringList{QStringLiteral("PhHtml/e9.html")});
    EXPECT_FALSE(steps->IsLineUnchanged(4, db));
    EXPECT_TRUE(steps->IsLineUnchanged(9, db));
    addLive(20, 1);
    // addLive() fills only the number and the mark, so the line has to be set afterwards.
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 沿線番号=9 WHERE 物件番号=20"));
    EXPECT_FALSE(steps->IsLineUnchanged(9, db));
    // 40000 lies above 32767, the largest 16-bit line number; the call raises an error instead of
    // answering for some other line.
    EXPECT_THROW(steps->IsLineUnchanged(40000, db), VbError);
}

// Code "01" selects the letter f, so both read-only pages are due for deletion. The PC page is
// gone when the error comes, so the failure on the mobile page does not undo earlier deletions.
TEST_F(HpWinDelete, ReadOnlyPcPageGoesButReadOnlyMobilePageStopsWithWarn) {
    startLog();
    touch(QStringLiteral("Html/1-2f.html"));
    touch(QStringLiteral("Html/PhHtml/1-2f.html"));
    readOnly(QStringLiteral("Html/1-2f.html"));
    readOnly(QStringLiteral("Html/PhHtml/1-2f.html"));
    addChanged(12, 0, QStringLiteral("01"));
    ldb::Recordset rows = db.openRecordset(QStringLiteral("SELECT * FROM T_取扱物件"), ldb::RecordsetKind::Snapshot);
    try {
        steps->NewUpLoadDelete(rows, db);
        // Without this line a step that raises nothing would pass the test.
        ADD_FAILURE() << "no error";
    } catch (const VbError& e) {
        // 75 is the Visual Basic number for a path or file access error.
        EXPECT_EQ(e.number(), 75);
    }
    // The rows have to be closed on the error path too, not only after a complete pass.
    EXPECT_FALSE(rows.isOpen());
    EXPECT_EQ(files(), QStringList{QStringLiteral("PhHtml/1-2f.html")});
    EXPECT_TRUE(logText().contains(u"【WARN】NewUpLoadDelete")) << logText().toStdString();
}

TEST_F(HpWinDelete, FullRunEmptiesPageFoldersToTheirDepthAndCreatesMissingOnes) {
    // Names that show where the emptying ends: syousai/0 is emptied but syousai/0/deep is not, and
    // mail/syousai/0 is emptied but mail/syousai itself is not. Files that are not pages, such as
    // a.css and a.jpg, stay.
    const QStringList kept{"a.css", "g/a.html", "mail/a.html", "mail/syousai/a.html", "syousai/0/deep/a.html",
                           "kaiin/PhHtml/a.html", "mail/PhHtml/a.html", "mail/PhHtml/syousai/a.html", "PhHtml/4/a.jpg"};
    // B.HTML shows that the extension is matched without regard to case. The entries with a number
    // folder, such as g/syousai/1, show that the step goes one level below the detail folders.
    const QStringList gone{"a.html", "B.HTML", "syousai/a.html", "syousai/0/a.html", "kaiin/a.html", "kaiin/syousai/0/a.html",
                           "mail/syousai/0/a.html", "g/syousai/a.html", "g/syousai/1/a.html", "g/syousaiph/1/a.html",
                           "PhHtml/a.html", "PhHtml/syousai/0/a.html", "kaiin/PhHtml/syousai/0/a.html",
                           "mail/PhHtml/syousai/0/a.html"};
    for (const QString& f : kept + gone)
        touch(QStringLiteral("Html/") + f);
    // A page of the site goes even when it is read-only.
    readOnly(QStringLiteral("Html/a.html"));
    // A link to a folder outside the site is not followed.
    QTemporaryDir outside;
    QFile(outside.filePath(QStringLiteral("x.html"))).open(QIODevice::WriteOnly);
    // The link stands at the level of syousai/0, where a real folder would be emptied. QFile::link
    // is called with the target first and the new link second.
    QFile::link(outside.path(), folder.path(QStringLiteral("Html/syousai/out")));
    steps->HtmlDel();
    steps->PhHtmlDel();
    QStringList expected = kept;
    expected.sort();
    EXPECT_EQ(files(), expected);
    EXPECT_TRUE(QFileInfo::exists(outside.filePath(QStringLiteral("x.html"))));

    // A fresh site gets its folders.
    QDir(folder.path(QStringLiteral("Html"))).removeRecursively();
    // Only Html/ itself is made by hand, because HtmlDel raises an error without it; the folders
    // below are the steps' own work.
    QDir().mkpath(folder.path(QStringLiteral("Html")));
    steps->HtmlDel();
    steps->PhHtmlDel();
    for (const char* f : {"syousai", "kaiin/syousai", "mail/syousai", "g/syousai", "g/syousaiph", "PhHtml/syousai",
                          "kaiin/PhHtml/syousai", "mail/PhHtml/syousai"})
        EXPECT_TRUE(QFileInfo(folder.path(QStringLiteral("Html/") + QString::fromLatin1(f))).isDir()) << f;
}

// The preview sheets a killed process left beside the site's go with the pages, before
// an upload could send them; those of a running process or another user stay.
TEST_F(HpWinDelete, FullRunRemovesThePreviewSheetsOfEndedProcessesOnly) {
    const QString tag = ProcessFiles::tag();
    // The tag ends in an underscore and the process number, so cutting after the last underscore
    // keeps the owner part: "abc_4711" would give "abc_". Searching from the end matters when the
    // owner part holds underscores too.
    const QString owner = tag.left(tag.lastIndexOf(u'_') + 1);
    const QString ended = owner + QString::number(endedPid());
    // The parent process is sure to be alive while the test runs, which gives a foreign process
    // number that still counts as running.
    const QString running = owner + QString::number(::getppid());
    // A preview sheet is named as the site's sheet with the tag put before ".css". The names cover
    // the top folder, the member and detail folders and option/.
    const QStringList gone{"k_station." + ended + ".css", "kaiin/k_kaiin_bukken." + ended + ".css",
                           "syousai/z_description." + ended + ".css", "kaiin/syousai/p_kaiin_description." + ended + ".css",
                           "g/syousai/k_tou_description." + ended + ".css", "p_toulist." + ended + ".css",
                           "option/z-kaiin-mtv." + ended + ".css"};
    const QStringList kept{"k_station.css",
                           "g/syousai/k_tou_description.css",
                           "k_station." + tag + ".css",               // this process's open preview
                           "k_station." + running + ".css",           // its process still runs
                           "k_station.other_" + ended + ".css",       // another user
                           "own." + ended + ".css",                   // not a generated sheet
                           "k_station." + ended + ".css.bak",
                           "mail/k_station." + ended + ".css"};       // no sheet folder
    for (const QString& f : gone + kept)
        touch(QStringLiteral("Html/") + f);
    // HtmlDel alone has to remove the sheets; the mobile step is not called here.
    steps->HtmlDel();
    QStringList expected = kept;
    expected.sort();
    EXPECT_EQ(files(), expected);
}

TEST_F(HpWinDelete, FullRunWithoutHtmlFolderFails) {
    startLog();
    try {
        steps->HtmlDel();
        ADD_FAILURE() << "no error";
    } catch (const VbError& e) {
        // 76 is the Visual Basic number for a path that is not found. The step also writes a WARN
        // entry before the error reaches the caller.
        EXPECT_EQ(e.number(), 76);
    }
    EXPECT_TRUE(logText().contains(u"【WARN】HtmlDel"));
}

// With Cellular at 0 no property is looked up: the JPEG files in the slot folders go, in either
// letter case and even when read-only. Other files stay, and folder 3 is left alone because it is
// no mobile slot.
TEST_F(HpWinDelete, MobilePicturesWithoutMobileSiteAreAllDeleted) {
    HpGeneralSetting.Cellular = 0;
    touch(QStringLiteral("Html/PhHtml/4/1p4.jpg"));
    touch(QStringLiteral("Html/PhHtml/27/X.JPG"));
    touch(QStringLiteral("Html/PhHtml/27/notes.txt"));
    touch(QStringLiteral("Html/PhHtml/3/1p3.jpg"));
    readOnly(QStringLiteral("Html/PhHtml/4/1p4.jpg"));
    steps->PhPicDel();
    EXPECT_EQ(files(), (QStringList{QStringLiteral("PhHtml/27/notes.txt"), QStringLiteral("PhHtml/3/1p3.jpg")}));
    // Only folders 4 and 27 existed before the call, so the others in this list show that the step
    // creates missing slot folders. Folder 9 is no slot and must not appear.
    for (const int slot : {1, 2, 4, 8, 11, 12, 13, 27})
        EXPECT_TRUE(QFileInfo(folder.path(QStringLiteral("Html/PhHtml/%1").arg(slot))).isDir()) << slot;
    EXPECT_FALSE(exists(QStringLiteral("Html/PhHtml/9")));
}

TEST_F(HpWinDelete, MobilePicturesAreJudgedByTheirPropertyAndPcPicture) {
    addLive(123, 0);  // unchanged
    addLive(124, 1);  // changed
    addLive(125, 1);  // changed, its PC picture still there
    addHeld(127, 0);  // archived under negotiation
    // Two of these names are judged by their form: 1p5.jpg carries the wrong slot number for
    // folder 4, and k123p4.jpg does not start with a number. 126 belongs to no property, and 0 is
    // no property number.
    for (const char* f : {"123P4.JPG", "124P4.JPG", "125p4.jpg", "126p4.jpg", "127p4.jpg", "1p5.jpg", "k123p4.jpg", "0p4.jpg"})
        touch(QStringLiteral("Html/PhHtml/4/") + QString::fromLatin1(f));
    touch(QStringLiteral("Html/4/125p4.jpg"));
    touch(QStringLiteral("Html/4/k123p4.jpg"), "new");
    // An older file of the same name already waits in Temp/clean; the moved picture has to replace
    // it, which the bytes "new" prove below.
    touch(QStringLiteral("Temp/clean/4/k123p4.jpg"), "old");
    touch(QStringLiteral("Html/4/0p4.jpg"));
    steps->setPicConv(0);
    steps->PhPicDel();
    // 123 stays as unchanged, and 125 stays although changed because its PC picture exists. The PC
    // pictures k123p4.jpg and 0p4.jpg leave the site folder too, but are moved to Temp/clean and
    // not destroyed.
    EXPECT_EQ(files(), (QStringList{QStringLiteral("4/125p4.jpg"), QStringLiteral("PhHtml/4/123P4.JPG"),
                                    QStringLiteral("PhHtml/4/125p4.jpg")}));
    EXPECT_EQ(files(QStringLiteral("Temp")), (QStringList{QStringLiteral("clean/4/0p4.jpg"), QStringLiteral("clean/4/k123p4.jpg")}));
    EXPECT_EQ(bytes(QStringLiteral("Temp/clean/4/k123p4.jpg")), "new");

    // 作成しない: every picture of the slot goes.
    steps->setPicConv(1);
    steps->PhPicDel();
    // This setting clears the mobile side only; the PC picture of 125 stays.
    EXPECT_EQ(files(), QStringList{QStringLiteral("4/125p4.jpg")});
}

// A file that is no picture also stops the step when it is read-only: the error reaches the caller
// and the file remains.
TEST_F(HpWinDelete, ReadOnlyForeignFileInMobileFolderStopsTheRun) {
    touch(QStringLiteral("Html/PhHtml/4/notes.txt"));
    readOnly(QStringLiteral("Html/PhHtml/4/notes.txt"));
    steps->setPicConv(0);
    EXPECT_THROW(steps->PhPicDel(), VbError);
    EXPECT_TRUE(exists(QStringLiteral("Html/PhHtml/4/notes.txt")));
}

TEST_F(HpWinDelete, RemovedAndArchivedPropertiesLoseTheirMobilePictures) {
    addRemoval(50);
    addHeld(60, 0);
    addHeld(62, 0);
    addLive(61, 0);
    // Each row lacks a different condition: 60 is archived with class 2, 61 has class 2 but is
    // live again, and 62 is archived but its change is to class 0.
    for (const auto& [number, cls, date] : {std::tuple{60, 2, "2020/01/01"}, {61, 2, "2020/01/01"}, {62, 0, "2020/01/01"}})
        db.execute(QStringLiteral("INSERT INTO 物件分類変更履歴 (物件番号, 分類, 日付) VALUES (?, ?, ?)"),
                   {number, cls, QString::fromLatin1(date)});
    for (const char* f : {"1/50p1.jpg", "27/50p27.jpg", "4/60p4.jpg", "4/61p4.jpg", "4/62p4.jpg"})
        touch(QStringLiteral("Html/PhHtml/") + QString::fromLatin1(f));
    // The date is the lower limit. The removal of 50, dated 2026/06/10, is later, so its pictures
    // go from both slots; the change of 60 on 2020/01/01 is one day too early.
    steps->PhPicDelRemoved(QDateTime(QDate(2020, 1, 2), QTime(0, 0)));
    EXPECT_EQ(files(), (QStringList{QStringLiteral("PhHtml/4/60p4.jpg"), QStringLiteral("PhHtml/4/61p4.jpg"),
                                    QStringLiteral("PhHtml/4/62p4.jpg")}));
    // With the limit moved back to 1985 the change of 60 counts and its picture goes. 61 and 62
    // still stay, so the date was not what kept them.
    steps->PhPicDelRemoved(QDateTime(QDate(1985, 1, 1), QTime(0, 0)));
    EXPECT_EQ(files(), (QStringList{QStringLiteral("PhHtml/4/61p4.jpg"), QStringLiteral("PhHtml/4/62p4.jpg")}));
}

} // namespace HpWinTest
