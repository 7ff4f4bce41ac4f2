// A recommended-list set and its settings file: defaults, the new-set template, writing
// over a larger set, texts with line breaks, the cell items and the table's bounds, and
// writes that fail.
#include "web/WebFixture.h"

#include <unistd.h>

#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbError.h"
#include "web/expert/cHpExpert.h"

namespace WebTest {

// A set with number n lives in system/SysExp<n>.ini, and the file without a number is the template
// for new sets. The tests write through one object and mostly read through a second, so that the
// values come from the file and not from memory.
class RecommendedSet : public WebFixture {
protected:
    // A file that cannot be opened gives an empty string, the same as an empty file. Use
    // QFile::exists where the difference matters.
    QString fileText(qint64 id) {
        QFile f(folder.path(QStringLiteral("system/SysExp%1.ini").arg(id)));
        return f.open(QIODevice::ReadOnly) ? TextCodec::fromCp932(f.readAll()) : QString();
    }
    // Returns 0 when nothing was raised. Other exception types pass through and fail the test. The
    // numbers expected here are Visual Basic's own: 5 invalid call, 9 subscript out of range, 53
    // file not found, 75 path or file access error.
    static int errorOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const VbError& e) {
            return e.number();
        }
        return 0;
    }
};

TEST_F(RecommendedSet, MissingFileReadsTheDefaults) {
    cHpExpert set;
    set.ExpartPropertyRead(5);
    // Rows and columns are highest indexes and not counts: 1 and 3 mean two rows of four cells.
    // The loops below therefore run up to and including these values, and index 2 or 4 is the
    // first to raise error 9.
    EXPECT_EQ(set.lngRowS, 1);
    EXPECT_EQ(set.lngCols, 3);
    EXPECT_EQ(set.lngTableWidth, 480);
    EXPECT_EQ(set.lngTableHeight, 240);
    EXPECT_EQ(set.lngFontSize, 13);
    EXPECT_EQ(set.strBackColor, u"ffffff");
    EXPECT_EQ(set.strBackColor2, u"ffffff");
    EXPECT_EQ(set.strBackColor3, u"ffffff");
    EXPECT_EQ(set.strBorderColor, u"000000");
    EXPECT_EQ(set.lngBorderWidth, 2);
    EXPECT_EQ(set.lngPictureSize, 120);
    EXPECT_EQ(set.intTargetType, 0);
    EXPECT_EQ(set.DefaultTag, cHpExpert::GetDefaultTag());
    EXPECT_EQ(set.DefaultAlt, cHpExpert::GetDefaultAlt());
    for (int r = 0; r <= 1; ++r) {
        EXPECT_EQ(set.GetData(r, 0, 4), QString());
        for (int c = 0; c <= 3; ++c) {
            EXPECT_EQ(set.GetData(r, c, 0), u"0");
            EXPECT_EQ(set.GetData(r, c, 1), cHpExpert::GetDefaultTag());
            EXPECT_EQ(set.GetData(r, c, 2), cHpExpert::GetDefaultAlt());
        }
    }
    EXPECT_EQ(errorOf([&] { set.GetData(2, 0, 0); }), 9);
    EXPECT_EQ(errorOf([&] { set.GetData(0, 4, 0); }), 9);
}

TEST_F(RecommendedSet, MinusOneReadsTheNewSetTemplateAndIsNeverWritten) {
    // The template names four keys. Its DefaultAlt must reach the cells as well, which the last
    // column of the one row shows.
    touch(QStringLiteral("system/SysExp.ini"),
          TextCodec::toCp932(QStringLiteral("[Property]\r\nrows=0\r\ncols=2\r\nFontSize=20\r\nDefaultAlt=写真\r\n")));
    cHpExpert set;
    set.ExpartPropertyRead(-1);
    EXPECT_EQ(set.lngRowS, 0);
    EXPECT_EQ(set.lngCols, 2);
    EXPECT_EQ(set.lngFontSize, 20);
    EXPECT_EQ(set.GetData(0, 2, 2), u"写真");
    // Both -1, which reads the template, and 0 are refused with error 5 before any file appears
    // under system, so a write cannot spoil the template.
    EXPECT_EQ(errorOf([&] { set.ExpartPropertyWrite(-1); }), 5);
    EXPECT_EQ(errorOf([&] { set.ExpartPropertyWrite(0); }), 5);
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("system/SysExp_temp.ini"))));
}

// The text is compared whole, which fixes the key order, the CR LF line ends and the exact key
// names, TableWdith included. A row gives its title first, then No, Comments and Alt for each
// column.
TEST_F(RecommendedSet, WritesEveryKeyInTableOrderWithTheDefaultTextsInEveryCell) {
    cHpExpert set;
    set.DefaultTag = QStringLiteral("<b>[[ %賃料% ]]</b>");
    set.DefaultAlt = QStringLiteral("alt");
    set.RedimArray(0, 1);
    set.lngTableHeight = 200;
    set.lngTableWidth = 300;
    set.lngFontSize = 12;
    set.strBackColor = QStringLiteral("FF0000");
    set.strBackColor2 = QStringLiteral("00FF00");
    set.strBackColor3 = QStringLiteral("0000FF");
    set.strBorderColor = QStringLiteral("111111");
    set.lngBorderWidth = 3;
    set.lngPictureSize = 90;
    set.intTargetType = 2;
    set.SetData(0, 0, 4, QStringLiteral("見出し"));
    set.SetData(0, 1, 0, QStringLiteral("42"));
    // This text is not kept. The file gets DefaultTag as 0-1Comments, and reading it back gives
    // that same default, while the cell's number 42 survives.
    set.SetData(0, 1, 1, QStringLiteral("own comment"));
    set.ExpartPropertyWrite(7);
    EXPECT_EQ(fileText(7), QStringLiteral("[Property]\r\nrows=0\r\ncols=1\r\nTableHeight=200\r\nTableWdith=300\r\nFontSize=12\r\n"
                                          "BackColor=FF0000\r\nBackColor2=00FF00\r\nBackColor3=0000FF\r\nBorderColor=111111\r\n"
                                          "BorderWidth=3\r\nPictureSize=90\r\nTargetType=2\r\nDefaultTag=<b>[[ %賃料% ]]</b>\r\n"
                                          "DefaultAlt=alt\r\nTitle0=見出し\r\n0-0No=0\r\n0-0Comments=<b>[[ %賃料% ]]</b>\r\n"
                                          "0-0Alt=alt\r\n0-1No=42\r\n0-1Comments=<b>[[ %賃料% ]]</b>\r\n0-1Alt=alt\r\n"));
    cHpExpert back;
    back.ExpartPropertyRead(7);
    EXPECT_EQ(back.GetData(0, 1, 0), u"42");
    EXPECT_EQ(back.GetData(0, 1, 1), u"<b>[[ %賃料% ]]</b>");
    EXPECT_EQ(back.GetData(0, 0, 4), u"見出し");
    EXPECT_EQ(back.intTargetType, 2);
    EXPECT_EQ(back.strBorderColor, u"111111");
}

// Writing replaces the keys of the present set and leaves others in the file alone. After the
// second write rows=2 stands beside 4-4No=55. Reading goes by the rows and cols keys, so the
// leftovers lie outside the bounds and are not seen.
TEST_F(RecommendedSet, SmallerSetOverALargerOneLeavesItsKeysAndReadsBackSmall) {
    cHpExpert set;
    set.RedimArray(4, 4);
    set.SetData(4, 0, 4, QStringLiteral("Row five"));
    set.SetData(4, 4, 0, QStringLiteral("55"));
    set.ExpartPropertyWrite(3);
    set.RedimArray(2, 2);
    set.ExpartPropertyWrite(3);
    // The line breaks on both sides make sure that a whole line is matched and not the tail of a
    // longer key.
    EXPECT_TRUE(fileText(3).contains(u"\r\n4-4No=55\r\n"));
    EXPECT_TRUE(fileText(3).contains(u"\r\nTitle4=Row five\r\n"));
    cHpExpert back;
    back.ExpartPropertyRead(3);
    EXPECT_EQ(back.lngRowS, 2);
    EXPECT_EQ(back.lngCols, 2);
    EXPECT_EQ(errorOf([&] { back.GetData(3, 0, 0); }), 9);
    EXPECT_EQ(errorOf([&] { back.GetData(0, 3, 0); }), 9);
}

TEST_F(RecommendedSet, TextsKeepOnlyTheirFirstLineSoNoBreakMakesAKey) {
    cHpExpert set;
    set.DefaultTag = QStringLiteral("first\r\n0-0No=99");
    set.RedimArray(0, 0);
    set.SetData(0, 0, 4, QStringLiteral("title\nrows=9"));
    set.ExpartPropertyWrite(4);
    cHpExpert back;
    back.ExpartPropertyRead(4);
    EXPECT_EQ(back.DefaultTag, u"first");
    EXPECT_EQ(back.GetData(0, 0, 0), u"0");
    EXPECT_EQ(back.GetData(0, 0, 4), u"title");
    EXPECT_EQ(back.lngRowS, 0);

    // Blanks around the value are dropped before the cut: 1100 characters become 1023. Cutting
    // first would leave just 1021 of them after the two leading blanks. The limit counts
    // characters and not bytes, as each of these takes two bytes in code page 932.
    touch(QStringLiteral("system/SysExp8.ini"),
          TextCodec::toCp932(QStringLiteral("[Property]\r\nDefaultAlt=  ") + QString(1100, u'あ') + QStringLiteral("  \r\n")));
    back.ExpartPropertyRead(8);
    EXPECT_EQ(back.DefaultAlt, QString(1023, u'あ'));
}

// Items 1 and 2 turn an empty text into the set's default, items 0 and 3 keep what they are given,
// and item 5 is accepted without error but reads back empty.
TEST_F(RecommendedSet, CellItems) {
    cHpExpert set;
    set.DefaultTag = QStringLiteral("tag");
    set.DefaultAlt = QStringLiteral("alt");
    set.RedimArray(1, 1);
    struct Case {
        int item;
        QString stored;
        QString readBack;
    };
    for (const Case& c : {Case{0, QStringLiteral("12"), QStringLiteral("12")}, {1, QString(), QStringLiteral("tag")},
                          {1, QStringLiteral("c"), QStringLiteral("c")}, {2, QString(), QStringLiteral("alt")},
                          {2, QStringLiteral("a"), QStringLiteral("a")}, {3, QStringLiteral("p.jpg"), QStringLiteral("p.jpg")},
                          {5, QStringLiteral("x"), QString()}}) {
        set.SetData(1, 1, c.item, c.stored);
        EXPECT_EQ(set.GetData(1, 1, c.item), c.readBack) << c.item << " " << c.stored.toStdString();
    }
    // A default taken by an empty text is copied then.
    set.SetData(0, 0, 1, QString());
    set.DefaultTag = QStringLiteral("later");
    EXPECT_EQ(set.GetData(0, 0, 1), u"tag");
    // Item 4 is the row's title whatever the column.
    set.SetData(1, 7, 4, QStringLiteral("T"));
    EXPECT_EQ(set.GetData(1, 0, 4), u"T");
    EXPECT_EQ(errorOf([&] { set.SetData(2, 0, 4, QStringLiteral("T")); }), 9);
    EXPECT_EQ(errorOf([&] { set.SetData(-1, 0, 0, QStringLiteral("1")); }), 9);

    // RedimArray keeps nothing. The cell that held "tag" is filled again from the present default
    // and reads "later", and row 1 with its title is gone.
    set.RedimArray(0, 0);
    EXPECT_EQ(set.GetData(0, 0, 0), u"0");
    EXPECT_EQ(set.GetData(0, 0, 4), QString());
    EXPECT_EQ(set.GetData(0, 0, 1), u"later");
    EXPECT_EQ(errorOf([&] { set.GetData(1, 1, 0); }), 9);
}

// The whole text must be a number once outer blanks are removed; anything else gives 0 and not an
// error. So "12 OR 1=1" gives 0 and not 12, and full-width digits do not count as digits.
// 1234567890 would fit into 32 bits, but ten digits are refused by length, and nine digits can
// never overflow.
TEST_F(RecommendedSet, CellNumbersAreOneToNineDigits) {
    struct Case {
        QString text;
        std::int32_t number;
    };
    for (const Case& c : {Case{QStringLiteral("12"), 12}, {QStringLiteral(" 7 "), 7}, {QStringLiteral("0"), 0},
                          {QStringLiteral("12 OR 1=1"), 0}, {QStringLiteral("-3"), 0}, {QStringLiteral("1.5"), 0},
                          {QStringLiteral("１２"), 0}, {QStringLiteral("1234567890"), 0}, {QString(), 0}})
        EXPECT_EQ(cHpExpert::CellNumber(c.text), c.number) << c.text.toStdString();
}

TEST_F(RecommendedSet, AWriteThatCannotBeDoneRaisesAndKeepsTheOldFile) {
    cHpExpert set;
    set.RedimArray(0, 0);
    // A place that can hold no file, for every user.
    QDir().mkpath(folder.path(QStringLiteral("system/SysExp9.ini")));
    EXPECT_EQ(errorOf([&] { set.ExpartPropertyWrite(9); }), 75);

    set.SetData(0, 0, 0, QStringLiteral("1"));
    set.ExpartPropertyWrite(2);
    const QString before = fileText(2);
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind root";
    const QString system = folder.path(QStringLiteral("system"));
    // The folder loses its write permission while the file keeps its own. Writing straight into
    // SysExp2.ini would still work, so error 75 shows that the write needs to create something in
    // the folder first. That is what leaves the old content whole on failure.
    QFile::setPermissions(system, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    set.SetData(0, 0, 0, QStringLiteral("2"));
    // The result is held back until the permissions are restored, so that a failed check cannot
    // leave behind a folder that the clean-up is unable to empty.
    const int error = errorOf([&] { set.ExpartPropertyWrite(2); });
    QFile::setPermissions(system, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(error, 75);
    EXPECT_EQ(fileText(2), before);
}

TEST_F(RecommendedSet, DeleteRemovesTheFileReadOnlyOrNot) {
    cHpExpert set;
    set.RedimArray(0, 0);
    set.ExpartPropertyWrite(6);
    // The read-only mark must not stop the deletion. Deleting a second time raises 53, so a caller
    // has to expect an error for a set that has no file.
    QFile::setPermissions(folder.path(QStringLiteral("system/SysExp6.ini")), QFileDevice::ReadOwner);
    cHpExpert::DeleteProperty(6);
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("system/SysExp6.ini"))));
    EXPECT_EQ(errorOf([] { cHpExpert::DeleteProperty(6); }), 53);
    // The set reads as new after its file went.
    set.ExpartPropertyRead(6);
    EXPECT_EQ(set.lngCols, 3);
}

// Positions count from 0 and page names from 1: position 9 gives picturetable10.htm, and the first
// page carries no number at all.
TEST_F(RecommendedSet, PageNamesFollowThePosition) {
    EXPECT_EQ(cHpExpert::TablePageName(0), u"picturetable.htm");
    EXPECT_EQ(cHpExpert::TablePageName(1), u"picturetable2.htm");
    EXPECT_EQ(cHpExpert::TablePageName(9), u"picturetable10.htm");
}

TEST_F(RecommendedSet, TheShippedTemplateStartsANewSetWithTheWindowsSizesAndTheBuiltInTexts) {
    QFile shipped(AppEnv::sharePath(QStringLiteral("system/SysExp.ini")));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    // The template comes from the application's shared files and is copied into the test folder,
    // where the set looks for it. Editing the shipped file can therefore fail this test.
    touch(QStringLiteral("system/SysExp.ini"), shipped.readAll());
    cHpExpert set;
    set.ExpartPropertyRead(-1);
    EXPECT_EQ(set.lngRowS, 1);
    EXPECT_EQ(set.lngCols, 3);
    // The template thus holds 330 and 450, against the built-in 480 and 240. With the font size of
    // 12 instead of 13, this proves that the file was read and the defaults were not simply used.
    EXPECT_EQ(set.lngTableWidth + 30, 360);
    EXPECT_EQ(set.lngTableHeight + 30, 480);
    EXPECT_EQ(set.lngFontSize, 12);
    EXPECT_EQ(set.DefaultTag, cHpExpert::GetDefaultTag());
    EXPECT_EQ(set.DefaultAlt, cHpExpert::GetDefaultAlt());
    EXPECT_EQ(set.GetData(1, 3, 1), cHpExpert::GetDefaultTag());
}

} // namespace WebTest
