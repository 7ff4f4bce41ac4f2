// The detail page run: which rows get pages, which pages each property gets, where
// they lie, the test page of one property, stopping, errors and the templates.
#include <gtest/gtest.h>

#include <QTimer>

#include "DetailFixture.h"
#include "core/log/cLogger2.h"
#include "fixedkey/cFixedKey.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbError.h"

namespace {

using namespace WebTest;

// The fixture puts a small page builder in place of the real one, so a page file holds only "new
// <number>" and "end". Each page asked for is recorded in `built`, and the `duringPage` hook is
// called while a page is being written. The tests therefore check the run itself: selection,
// order, paths and state. The last tests take the replacement out again to check the built-in
// writers.
class DetailRunTest : public DetailFixture {};

// Rows are inserted as 30, 10, 20 and must come out as 10, 20, 30. Each of the other rows fails
// just one condition: 40 has 物件分類 2, 50 is not public, 60 is of kind 3, and 70 and 80 lie in other
// tables. Kind 0 gives the file ending "ssi", kinds 1 and 2 give "dat".
TEST_F(DetailRunTest, RunSelectsPublishedRowsOfTheTwoClassesAndThreeKindsInNumberOrder) {
    addPublished(30, 2);
    addPublished(10, 0);
    addPublished(20, 1, 0, {{QStringLiteral("物件分類"), 1}});
    addPublished(40, 0, 0, {{QStringLiteral("物件分類"), 2}});
    addPublished(50, 0, 0, {{QStringLiteral("HP公開"), false}});
    addPublished(60, 3);
    addHeld(70, {{QStringLiteral("HP公開"), true}, {QStringLiteral("公開オプション"), 0}, {QStringLiteral("種別"), 0}});
    addProperty(QStringLiteral("T_不要物件"), 80, {{QStringLiteral("物件分類"), 3}, {QStringLiteral("HP公開"), true}});

    EXPECT_EQ(Html::MakeDat(0, QString(), false), QString());
    EXPECT_EQ(pathsBuilt(), (QStringList{QStringLiteral("Html/syousai/0/10ssi.html"), QStringLiteral("Html/syousai/0/20dat.html"),
                                         QStringLiteral("Html/syousai/0/30dat.html")}));
    EXPECT_EQ(fileBytes(QStringLiteral("Html/syousai/0/10ssi.html")), QByteArray("new 10\r\nend\r\n"));
    EXPECT_EQ(Html::Run().RunKind, 2);  // the kind of the last property written

    // Flags 1 and 2 both turn to the held properties: only 70 is built, and the published rows 10
    // to 30 drop out. `built` is emptied first because it collects over runs.
    for (qint16 flag : {1, 2}) {
        built.clear();
        Html::MakeDat(flag, QString(), false);
        EXPECT_EQ(pathsBuilt(), QStringList{QStringLiteral("Html/syousai/0/70ssi.html")}) << flag;
    }
}

// Both rows are published and differ only in 物件情報更新, so the missing page of property 1 can come
// only from the UpdatedOnly filter.
TEST_F(DetailRunTest, UpdatedOnlyRunTakesChangedRows) {
    addPublished(1, 0, 0, {{QStringLiteral("物件情報更新"), 0}});
    addPublished(2, 0, 0, {{QStringLiteral("物件情報更新"), 1}});
    Html::Run().UpdatedOnly = true;
    Html::MakeDat(0, QString(), false);
    EXPECT_EQ(pathsBuilt(), QStringList{QStringLiteral("Html/syousai/0/2ssi.html")});
    // The run leaves the flag to the output run.
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 物件情報更新 FROM T_取扱物件 WHERE 物件番号=2"));
    EXPECT_EQ(rs[0].toLong(), 1);
}

// Which pages one property gets. Options 0 and 1 always give the public page, options 2 and 3 only
// a member page, and that only with AttestMode 1. A second, member-area page for option 0 or 1
// needs a member map or a member photo. That page takes the member record with AttestMode 1 and
// KaiinOnly 0, otherwise the public one: {0, 1, 0} gives "1m", {0, 1, 1} gives "1p".
TEST_F(DetailRunTest, PagesOfAPropertyByPublicationSettingsPicturesAndMap) {
    // MissingPhotoAndMemberMap is a member photo registered without its file, together with a
    // member map. The map alone would give a second page, but with the missing photo only "0p" is
    // left.
    enum Extra { None, MemberMap, MemberPhoto, MissingPhotoAndMemberMap };
    const struct {
        int option, attest, kaiinOnly;
        Extra extra;
        bool memberAreaRun;
        QStringList pages;  // "<memberRun><p|m>": the area and the record passed
    } cases[] = {
        {0, 0, 0, None, false, {QStringLiteral("0p")}},
        {0, 0, 0, MemberMap, false, {QStringLiteral("0p"), QStringLiteral("1p")}},
        {0, 1, 0, MemberMap, false, {QStringLiteral("0p"), QStringLiteral("1m")}},
        {0, 1, 1, MemberMap, false, {QStringLiteral("0p"), QStringLiteral("1p")}},
        {0, 1, 0, MemberPhoto, false, {QStringLiteral("0p"), QStringLiteral("1m")}},
        {0, 1, 0, MissingPhotoAndMemberMap, false, {QStringLiteral("0p")}},
        {0, 1, 0, MemberMap, true, {QStringLiteral("0p")}},
        {1, 1, 0, MemberMap, false, {QStringLiteral("0p"), QStringLiteral("1m")}},
        {1, 0, 0, None, false, {QStringLiteral("0p")}},
        {2, 0, 0, None, false, {}},
        {2, 1, 0, None, false, {QStringLiteral("1m")}},
        {3, 1, 1, None, false, {QStringLiteral("1m")}},
        {3, 0, 0, None, false, {}},
    };
    int i = 0;
    // The three tables are emptied for each case, because a map or photo left from the case before
    // would add a page.
    for (const auto& c : cases) {
        db.execute(QStringLiteral("DELETE FROM T_取扱物件"));
        db.execute(QStringLiteral("DELETE FROM 緯度経度マスタ"));
        db.execute(QStringLiteral("DELETE FROM 画像マスタ"));
        // `i` is advanced here, so the first case is property 100 and the failure text below
        // counts cases from 1.
        const qint32 number = 100 + i++;
        addPublished(number, 0, c.option);
        if (c.extra == MemberMap || c.extra == MissingPhotoAndMemberMap)
            addMap(number, true);
        if (c.extra == MemberPhoto || c.extra == MissingPhotoAndMemberMap)
            addMemberPhoto(number, c.extra == MemberPhoto);
        HpGeneralSetting.AttestMode = qint16(c.attest);
        HpGeneralSetting.KaiinOnly = qint16(c.kaiinOnly);
        // MemberRun is set before the run as an input. When it is already true, option 0 with a
        // member map gives only "0p", where the same settings without it give "0p" and "1p" or
        // "1m".
        Html::Run().MemberRun = c.memberAreaRun;
        built.clear();
        Html::MakeDat(0, QString(), false);
        QStringList pages;
        // Joins the area and the record: a page in the member area built from the member record
        // becomes "1m".
        for (const BuiltPage& b : built)
            pages << QString::number(b.memberRun) + (b.memberRecord ? u'm' : u'p');
        EXPECT_EQ(pages, c.pages) << "case " << i;
    }
}

// Pictures reach the pages through one shared table, so a run must fill it for each property
// without leftovers. The data aims at the places where this can slip: property 2 has no pictures
// between two that have some, 5 has a picture but is not published, and the rows are inserted out
// of number order.
TEST_F(DetailRunTest, RunReadsEachPropertysPicturesAsItsOwnQueryWould) {
    // `member` goes into 画像公開 and 公開 is always 1. The value 1 makes a picture count as a member
    // picture, 0 as a public one.
    auto picture = [this](qint64 number, int kind, int order, int member, const QString& comment) {
        db.execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開, コメント) VALUES (?, ?, ?, 1, ?, ?)"),
                   {number, kind, order, member, comment});
    };
    for (int n = 1; n <= 4; ++n)
        addPublished(n);
    addPublished(5, 0, 0, {{QStringLiteral("HP公開"), false}});
    addPublished(6);
    picture(6, 2, 2, 0, QStringLiteral("six"));
    picture(1, 1, 1, 0, QStringLiteral("one"));
    picture(3, 2, 21, 1, QStringLiteral("three"));
    picture(5, 2, 1, 1, QStringLiteral("five"));
    picture(4, 2, 1, 0, QStringLiteral("four a"));
    picture(4, 1, 2, 0, QStringLiteral("four b"));
    // Sums up the shared table as text: number of entries, "m" and "p" for the two flags or "-" in
    // their place, then slot and comment of each existing picture in slot order.
    auto describe = [] {
        const Html::PictureTable& t = Html::Pictures();
        QString d = QString::number(t.Entries.size()) + (t.AnyMemberPicture ? u'm' : u'-') + (t.AnyPublicPicture ? u'p' : u'-');
        for (int slot = 0; slot < t.Entries.size(); ++slot)
            if (t.Entries[slot].PicExists)
                d += u' ' + QString::number(slot) + u':' + t.Entries[slot].PicComment;
        return d;
    };
    QMap<qint32, QString> inRun;
    // The text is taken while the page is being written, because the next property fills the same
    // table again. A reference to the table would show only the last state.
    duringPage = [&](qint32 number) { inRun.insert(number, describe()); };
    Html::MakeDat(0, QString(), false);
    // QMap returns its keys in ascending order, so this checks which properties were built. 5 is
    // missing because it is not public.
    ASSERT_EQ(inRun.keys(), (QList<qint32>{1, 2, 3, 4, 6}));
    for (qint32 number : inRun.keys()) {
        selectRow(number);
        // Reads the pictures of this one property into the same table the run used. `describe`
        // then gives the reference value for the text kept during the run.
        Html::ReadBukkenImages(number);
        EXPECT_EQ(inRun.value(number), describe()) << number;
    }
    // The usual table has 28 entries, slots 0 to 27. Order 21 of kind 2 lands in slot 28, so the
    // table grows to 29, and as the only picture is a member picture the public flag stays off.
    EXPECT_EQ(inRun.value(3), QStringLiteral("29m- 28:three"));
    // "four b" was inserted second but comes first, since kind 1 with order 2 takes slot 2 and
    // kind 2 with order 1 takes slot 4.
    EXPECT_EQ(inRun.value(4), QStringLiteral("28-p 2:four b 4:four a"));
    // No entry and no flag may remain from property 1, which was built just before.
    EXPECT_EQ(inRun.value(2), QStringLiteral("28--"));
}

// The folder number is the property number divided by 5000 without the remainder: 4999 gives 0,
// 5000 and 5001 give 1, 12000 gives 2. The option picks the area: 0 lies directly under Html, 1
// under mail, 3 under kaiin.
TEST_F(DetailRunTest, PageLocations) {
    addPublished(4999, 0);
    addPublished(5000, 1);
    addPublished(5001, 2);
    addPublished(12000, 0, 1);
    addPublished(12001, 0, 3);
    // Without this, option 3 gives no page at all and 12001 would be missing from the list.
    HpGeneralSetting.AttestMode = 1;
    Html::MakeDat(0, QString(), false);
    EXPECT_EQ(pathsBuilt(), (QStringList{QStringLiteral("Html/syousai/0/4999ssi.html"), QStringLiteral("Html/syousai/1/5000dat.html"),
                                         QStringLiteral("Html/syousai/1/5001dat.html"),
                                         QStringLiteral("Html/mail/syousai/2/12000ssi.html"),
                                         QStringLiteral("Html/kaiin/syousai/2/12001ssi.html")}));
    // The run made the detail style sheets, and the page folders exist.
    EXPECT_TRUE(QFileInfo::exists(folder.path(QStringLiteral("Html/syousai/k_description.css"))));
    EXPECT_TRUE(QFileInfo::exists(folder.path(QStringLiteral("Html/kaiin/syousai/k_kaiin_description.css"))));
    EXPECT_TRUE(QFileInfo::exists(folder.path(QStringLiteral("Html/mail/syousai"))));
}

// The four functions that turn option and member run into paths must agree with each other. Option
// 0 outside the member run lies in the root, option 1 outside it in mail, and all the rest in
// kaiin. rootUp is "../" for both subfolders, mailUp only for mail. publicStep is "../" only for
// an option 0 page in the member area, unless AttestMode is 1 and KaiinOnly 0, the settings under
// which that page takes the member record.
TEST_F(DetailRunTest, PrefixesOfThePageAreas) {
    const struct {
        int option, memberRun, attest, kaiinOnly;
        const char* area;
        const char* mailUp;
        const char* rootUp;
        const char* publicStep;
    } cases[] = {
        {0, 0, 0, 0, "Html\\", "", "", ""},
        {1, 0, 0, 0, "Html\\mail\\", "../", "../", ""},
        {1, 1, 1, 0, "Html\\kaiin\\", "", "../", ""},
        {2, 0, 0, 0, "Html\\kaiin\\", "", "../", ""},
        {2, 1, 0, 0, "Html\\kaiin\\", "", "../", ""},
        {0, 1, 0, 0, "Html\\kaiin\\", "", "../", "../"},
        {0, 1, 1, 0, "Html\\kaiin\\", "", "../", ""},
        {0, 1, 1, 1, "Html\\kaiin\\", "", "../", "../"},
        {3, 1, 1, 0, "Html\\kaiin\\", "", "../", ""},
    };
    for (const auto& c : cases) {
        HpGeneralSetting.AttestMode = qint16(c.attest);
        HpGeneralSetting.KaiinOnly = qint16(c.kaiinOnly);
        const qint16 o = qint16(c.option), m = qint16(c.memberRun);
        EXPECT_EQ(Html::DetailAreaFolder(o, m), QString::fromUtf8(c.area)) << c.option << c.memberRun;
        EXPECT_EQ(Html::DetailMailUp(o, m), QString::fromUtf8(c.mailUp)) << c.option << c.memberRun;
        EXPECT_EQ(Html::DetailRootUp(o, m), QString::fromUtf8(c.rootUp)) << c.option << c.memberRun;
        EXPECT_EQ(Html::DetailPublicStep(o, m), QString::fromUtf8(c.publicStep)) << c.option << c.memberRun << c.attest;
    }
}

// The old file is far longer than the new page. Comparing the whole content shows that nothing of
// the old text remains behind the new end.
TEST_F(DetailRunTest, APageFromAnEarlierRunIsReplaced) {
    touch(QStringLiteral("Html/syousai/0/7ssi.html"), QByteArray(5000, 'x'));
    addPublished(7);
    Html::MakeDat(0, QString(), false);
    EXPECT_EQ(fileBytes(QStringLiteral("Html/syousai/0/7ssi.html")), QByteArray("new 7\r\nend\r\n"));
}

// Naming one property skips the selection of a full run: 6000 is not public and has 物件分類 2, yet it
// gets a page. The file name is fixed, so test pages of the same area and folder overwrite each
// other; the folder still follows the number, 6000 / 5000 = 1. The path comes back to the caller,
// where a full run returns an empty string.
TEST_F(DetailRunTest, SinglePropertyWritesItsTestPageWhateverItsClass) {
    addLive(6000, {{QStringLiteral("種別"), 0}, {QStringLiteral("物件分類"), 2}, {QStringLiteral("HP公開"), false},
                   {QStringLiteral("公開オプション"), 0}});
    addLive(6001, {{QStringLiteral("種別"), 1}, {QStringLiteral("公開オプション"), 2}});
    // Both callbacks write into one list, so the single expected text also shows that no file text
    // was sent.
    struct Status : Html::IDetailRunStatus {
        QStringList texts;
        void setRunText(const QString& t) override { texts << t; }
        void setFileText(const QString& t) override { texts << t; }
    } status;
    Html::SetDetailRunStatus(&status);

    const QString path = Html::MakeDat(0, QStringLiteral("6000"), true);
    EXPECT_EQ(relative(path), QStringLiteral("Html/syousai/1/HpUpTest.html"));
    EXPECT_EQ(fileBytes(QStringLiteral("Html/syousai/1/HpUpTest.html")), QByteArray("new 6000\r\nend\r\n"));
    // MemberRun is left as the page set it, and the caller can read from it which area the test
    // page belongs to. It is false here and true after the member-only property below.
    EXPECT_FALSE(Html::Run().MemberRun);
    // The page build leaves the status bar alone; the run shows its state.
    EXPECT_EQ(status.texts, QStringList{QStringLiteral("詳細ファイル処理中・・・")});

    // A member-only property with AttestMode 0: its member-area test page.
    EXPECT_EQ(relative(Html::MakeDat(0, QStringLiteral(" 6001 "), true)), QStringLiteral("Html/kaiin/syousai/1/HpUpTest.html"));
    EXPECT_TRUE(Html::Run().MemberRun);
    EXPECT_TRUE(built.back().singlePage);

    // A text that is no whole number selects nothing.
    built.clear();
    // The whole text must be a number. Taking the leading digits would select 6000, and putting
    // the text into the query would select every row.
    EXPECT_EQ(Html::MakeDat(0, QStringLiteral("6000a"), true), QString());
    EXPECT_EQ(Html::MakeDat(0, QStringLiteral("6000 OR 1=1"), true), QString());
    EXPECT_TRUE(built.isEmpty());
}

// A full run reports on two channels: one text for the run, and one for each file. The file text
// names the file without its folder.
TEST_F(DetailRunTest, RunShowsEachFileInTheStatusBar) {
    addPublished(8);
    struct Status : Html::IDetailRunStatus {
        QStringList run, file;
        void setRunText(const QString& t) override { run << t; }
        void setFileText(const QString& t) override { file << t; }
    } status;
    Html::SetDetailRunStatus(&status);
    Html::MakeDat(0, QString(), false);
    EXPECT_EQ(status.run, QStringList{QStringLiteral("詳細ファイル処理中・・・")});
    EXPECT_EQ(status.file, QStringList{QStringLiteral("8ssi.htmlファイル処理中・・・")});
}

// The stop flag is set in the middle of page 3. That page is still finished and put in place, and
// 4 and 5 are not started.
TEST_F(DetailRunTest, StopSetWhileAPageIsWrittenEndsTheRunAfterIt) {
    for (int n = 1; n <= 5; ++n)
        addPublished(n);
    // Makes the replacer before the run, so that the null pointer checked at the end can only mean
    // that the run released it.
    Html::FixedKeys();
    duringPage = [](qint32 number) {
        if (number == 3)
            Html::SetOutputCancel(-1);
    };
    EXPECT_EQ(Html::MakeDat(0, QString(), false), QString());
    ASSERT_EQ(built.size(), 3);
    EXPECT_EQ(built.back().number, 3);
    EXPECT_TRUE(QFileInfo::exists(folder.path(QStringLiteral("Html/syousai/0/3ssi.html"))));
    EXPECT_EQ(Html::FixedKeysIfMade(), nullptr);  // the output run's replacer is released
}

// The window events run once per property, after its pictures are read: a stop that a
// window posts while page 2 is written is taken with property 3, which is still built.
TEST_F(DetailRunTest, AStopPostedDuringAPageIsTakenWithTheNextProperty) {
    for (int n = 1; n <= 5; ++n)
        addPublished(n);
    duringPage = [](qint32 number) {
        // A zero timer does not fire here but only when events are next processed. This is what
        // sets the case apart from the test above, where the flag is set directly inside the page.
        if (number == 2)
            QTimer::singleShot(0, [] { Html::SetOutputCancel(-1); });
    };
    EXPECT_EQ(Html::MakeDat(0, QString(), false), QString());
    ASSERT_EQ(built.size(), 3);
    EXPECT_EQ(built.back().number, 3);
    Html::SetOutputCancel(0);
}

// An error in page 2 ends the run: page 1 stays written, page 2 keeps its old content, and page 3
// is never started. The caller receives the error with its number, and the log gets a warning
// naming the method.
TEST_F(DetailRunTest, ErrorInAPageKeepsItsPreviousVersionAndIsLoggedAndRaised) {
    const QByteArray previous("previous page\r\n");
    touch(QStringLiteral("Html/syousai/0/2ssi.html"), previous);
    for (int n = 1; n <= 3; ++n)
        addPublished(n);
    duringPage = [](qint32 number) {
        if (number == 2)
            throw VbError(61, VbError::describe(61), QStringLiteral("page"));
    };
    const QString log = AppFolder() + QStringLiteral("detail.log");
    Logger().setOutputPath(log);
    Logger().setOutputLevel(cLogger2::Debug);
    Logger().setAllowOutput(true);
    try {
        Html::MakeDat(0, QString(), false);
        // ADD_FAILURE records the failure and goes on, so the file and log checks below still run.
        ADD_FAILURE() << "no error";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), 61);
    }
    Logger().setAllowOutput(false);
    EXPECT_EQ(fileBytes(QStringLiteral("Html/syousai/0/2ssi.html")), previous);
    EXPECT_EQ(fileBytes(QStringLiteral("Html/syousai/0/1ssi.html")), QByteArray("new 1\r\nend\r\n"));
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("Html/syousai/0/3ssi.html"))));
    QFile f(AppEnv::nativePath(log));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The log is written in CP932 and has to be decoded before Japanese text can be searched in
    // it.
    const QString text = TextCodec::fromCp932(f.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("【WARN】MakeDat"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("61")));
    // The current row must be released on the error path too, not only at the normal end of a run.
    EXPECT_FALSE(Html::Run().Row.isSet());
}

// The run needs all six templates before its first page, not just the one a property uses.
// Property 1 is of kind 0 with option 0 and would not use the missing one, and still nothing is
// built.
TEST_F(DetailRunTest, MissingDetailTemplateFailsTheRunBeforeAnyPage) {
    addPublished(1);
    HpGeneralSetting.Design = 1;
    // Fills slots 0 to 4 and leaves out slot 5, the PS template, which the error text must name.
    for (int slot = 0; slot < 5; ++slot)
        touch(Html::DetailTemplateFile(slot).replace(u'\\', u'/'), "x");
    try {
        Html::MakeDat(0, QString(), false);
        ADD_FAILURE() << "no error";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), 53);
        EXPECT_TRUE(e.description().contains(u"DesignTemplate_s_PS.txt"));
    }
    EXPECT_TRUE(built.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("Html/syousai/0/1ssi.html"))));
}

TEST_F(DetailRunTest, TemplatePageOfTheBuiltInWriterFillsItsTemplate) {
    // An empty builder takes the fixture's replacement out for this design, so the built-in writer
    // makes the pages.
    Html::SetDetailPageBuilder(1, {});
    HpGeneralSetting.Design = 1;
    ConfigSetting.Company = QStringLiteral("緑町不動産");
    // The order is that of the slots. Each template begins with its own two letters, so the start
    // of a page tells which one was used: kind 1 with option 0 gives ZN, kind 2 with option 2
    // gives PS.
    const char* names[] = {"KN", "KS", "ZN", "ZS", "PN", "PS"};
    for (int slot = 0; slot < 6; ++slot)
        touch(Html::DetailTemplateFile(slot).replace(u'\\', u'/'),
              TextCodec::toCp932(QString::fromLatin1(names[slot])
                                 + QStringLiteral("<meta content=\"[[ %KeyWords% ]]\">\n[[ %物件名% ]] [[ %会社名% ]]")));
    addPublished(3, 1, 0, {{QStringLiteral("物件名"), QStringLiteral("A&B")}, {QStringLiteral("沿線"), QStringLiteral("\"線")}});
    addPublished(4, 2, 2);
    HpGeneralSetting.AttestMode = 1;
    Html::MakeDat(0, QString(), false);
    // Values are escaped on their way in: the quote in 沿線 would otherwise end the content
    // attribute, and A&B becomes A&amp;B. The template's line feed comes out as CR LF.
    EXPECT_EQ(TextCodec::fromCp932(fileBytes(QStringLiteral("Html/syousai/0/3dat.html"))),
              QStringLiteral("ZN<meta content=\"&quot;線,不動産,賃貸\">\r\nA&amp;B 緑町不動産\r\n\r\n"));
    EXPECT_TRUE(TextCodec::fromCp932(fileBytes(QStringLiteral("Html/kaiin/syousai/0/4dat.html"))).startsWith(u"PS"));
}

// The built-in writer of design 0 needs no template file. The type code MS must appear as its
// written name, and the station's angle brackets must be escaped in the title as well as in the
// keywords.
TEST_F(DetailRunTest, ClassicTestPageOfTheBuiltInWriter) {
    Html::SetDetailPageBuilder(0, {});
    HpKyojyu[0].AddTagCssS = 1;
    addLive(9, {{QStringLiteral("種別"), 0}, {QStringLiteral("タイプ"), QStringLiteral("MS")}, {QStringLiteral("沿線"), QStringLiteral("山手線")},
                {QStringLiteral("駅名"), QStringLiteral("<渋谷>")}});
    const QString path = Html::MakeDat(0, QStringLiteral("9"), true);
    const QString page = TextCodec::fromCp932(fileBytes(relative(path)));
    EXPECT_TRUE(page.contains(QStringLiteral("<title>賃貸物件詳細情報｜No.9 山手線 &lt;渋谷&gt; マンション</title>\r\n"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("content=\"山手線,&lt;渋谷&gt;,マンション,不動産,賃貸\"")));
    // Two steps up lead from the numbered folder through syousai to Html, where the option folder
    // lies.
    EXPECT_TRUE(page.contains(QStringLiteral("href=\"../../option/normal_kyojyu_description_page.css\"")));
    EXPECT_EQ(Html::FixedKeysIfMade(), nullptr);  // the test page's own replacer is gone again
    // The test page made the site's style sheets.
    EXPECT_TRUE(QFileInfo::exists(folder.path(QStringLiteral("Html/syousai/k_description.css"))));
}

// Whether the sheets are written depends on description.css alone, not on the sheet that is
// compared. The old k_description.css is replaced while description.css is missing and kept once
// it exists, whatever it contains.
TEST_F(DetailRunTest, TestPageRewritesTheStyleSheetsWhenTheUnprefixedSheetIsMissing) {
    addLive(1);
    touch(QStringLiteral("Html/syousai/k_description.css"), "old");
    Html::MakeDat(0, QStringLiteral("1"), false);
    // The literal is split after the byte order mark because "b" is a hex digit: written in one
    // piece, the last escape would run on into "body".
    EXPECT_TRUE(fileBytes(QStringLiteral("Html/syousai/k_description.css")).startsWith("\xEF\xBB\xBF" "body  {\r\n"));
    // With the unprefixed sheet present the next test page leaves the sheets alone.
    touch(QStringLiteral("Html/syousai/description.css"), "user's");
    touch(QStringLiteral("Html/syousai/k_description.css"), "kept");
    Html::MakeDat(0, QStringLiteral("1"), false);
    EXPECT_EQ(fileBytes(QStringLiteral("Html/syousai/k_description.css")), QByteArray("kept"));
}

TEST_F(DetailRunTest, LocalPreviewTakesTheMapSettingOnlyWithAMapProduct) {
    addLive(1);
    QDir().mkpath(folder.path(QStringLiteral("Html/option")));  // made at start, holds the map sheets
    HpGeneralSetting.UseGoogleMap = 1;
    // MapInUse starts at 1 so that the 0 expected after the first run must have been written by
    // it. The second run then has to bring it back to 1 from the map setting.
    Html::Run().MapInUse = 1;
    MapSetting.Area = QStringLiteral("proatlasw");
    Html::MakeDat(0, QStringLiteral("1"), true);
    EXPECT_EQ(Html::Run().MapInUse, 0);
    MapSetting.Area = QStringLiteral("x MAPPLE");
    Html::MakeDat(0, QStringLiteral("1"), true);
    EXPECT_EQ(Html::Run().MapInUse, 1);
}

} // namespace
