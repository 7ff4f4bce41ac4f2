/*
 * Drives cDrawObject, a collection of picture and text objects kept in a layout file with a
 * [Global] section and numbered [Object-n] sections. Most tests write such a file into the
 * fixture's folder or fill a collection by hand, then run a read or a write and compare the
 * objects or the exact bytes. Paths reach the collection in backslash form below AppFolder(),
 * while the fixture's own helpers take relative names with forward slashes. The last tests leave
 * files aside and check hit testing, sorting, renumbering and the index counter in memory.
 */
#include <csignal>
#include <sys/resource.h>

#include "ImageFixture.h"
#include "image/cDrawObject.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbError.h"

namespace {

class DrawObjectTest : public ImageFolderFixture {
protected:
    // Writes a layout file from CP932 lines (CR LF).
    void layout(const QString& relative, const QStringList& lines) {
        QByteArray out;
        for (const QString& l : lines)
            out += TextCodec::toCp932(l) + "\r\n";
        put(relative, out);
        // The bytes were replaced behind the INI engine's back, so whatever it holds for this path
        // has to go before the next read.
        IniFile::forget(native(relative));
    }
    // Decodes the whole file, so expectations can be written as Unicode text with the CR LF still
    // in it.
    QString text(const QString& relative) { return TextCodec::fromCp932(bytes(relative)); }
    QString system(const QString& relative) const { return AppFolder() + relative; }
};

TEST_F(DrawObjectTest, OlderLayoutIsUpgradedWhenRead) {
    // A layout without FeeExtension counts as old. Option 5 then becomes 29 (5 + 8 + 16) while 3
    // stays 3, and FeeExtension=1 is appended after Count. The third layout already has the key,
    // so its option stays 5 and its bytes stay as they were.
    const struct {
        const char* global;
        qint32 options;
        bool changed;
        const char* after;
    } cases[] = {
        {"Option=5", 29, true, "[Global]\r\nOption=29\r\nCount=0\r\nFeeExtension=1\r\n"},
        {"Option=3", 3, true, "[Global]\r\nOption=3\r\nCount=0\r\nFeeExtension=1\r\n"},
        {"Option=5\r\nFeeExtension=1", 5, false, "[Global]\r\nOption=5\r\nFeeExtension=1\r\nCount=0\r\n"},
    };
    for (const auto& c : cases) {
        put(QStringLiteral("Draw/a.txt"), QByteArray("[Global]\r\n") + c.global + "\r\nCount=0\r\n");
        // All cases share one file name, so the content of the previous round must be forgotten.
        IniFile::forget(native(QStringLiteral("Draw/a.txt")));
        cDrawObject d;
        d.setFileName(system(QStringLiteral("Draw\\a.txt")));
        // The upgrade is stored by the read itself: no WriteDrawFile call follows, yet the bytes
        // on disk are compared below.
        d.ReadDrawFile(false);
        EXPECT_EQ(d.Options(), c.options) << c.global;
        EXPECT_EQ(d.FeeExtension(), 1) << c.global;
        EXPECT_EQ(bytes(QStringLiteral("Draw/a.txt")), QByteArray(c.after)) << c.global;
    }
}

TEST_F(DrawObjectTest, PicturesAndTextsAreRead) {
    // Of the three pictures named in the layout, those of objects 1 and 3 exist on disk and that
    // of object 2 does not.
    put(QStringLiteral("Jpeg/1/1234p1.jpg"));
    put(QStringLiteral("Jpeg/4/1234p4.jpg"));
    layout(QStringLiteral("Draw/1234p3.txt"),
           {QStringLiteral("[Global]"), QStringLiteral("Option=1"), QStringLiteral("FeeExtension=1"), QStringLiteral("Count=5"),
            QStringLiteral("[Object-1]"), QStringLiteral("ObjectType=0"), QStringLiteral("File=\\Jpeg\\1\\1234p1.jpg"),
            QStringLiteral("Name=間取"), QStringLiteral("Number=1"), QStringLiteral("Order=2"), QStringLiteral("Left=10.5"),
            QStringLiteral("Top=20"), QStringLiteral("Flags=-1"),
            QStringLiteral("[Object-2]"), QStringLiteral("ObjectType=0"), QStringLiteral("File=Jpeg\\5\\1234p5.jpg"),
            QStringLiteral("[Object-3]"), QStringLiteral("ObjectType=0"), QStringLiteral("File=Jpeg\\4\\1234p4.jpg"),
            QStringLiteral("[Object-4]"), QStringLiteral("ObjectType=1"), QStringLiteral("File=ＭＳ ゴシック"),
            QStringLiteral("Left=7.5mm"), QStringLiteral("Top=abc"), QStringLiteral("Text=A||B"), QStringLiteral("Size=12"),
            QStringLiteral("Flags=True"), QStringLiteral("Bold=1"),
            QStringLiteral("[Object-5]"), QStringLiteral("ObjectType=2"), QStringLiteral("File=x")});
    cDrawObject skip;
    skip.setFileName(system(QStringLiteral("Draw\\1234p3.txt")));
    // With true, pictures whose file is missing are left out. Object 2 goes for that reason and
    // object 5 for its type 2, so 5 sections give 3 objects.
    skip.ReadDrawFile(true);
    ASSERT_EQ(skip.Count(), 3);
    // Keys count the objects kept, not the section numbers: [Object-3] moves up to position 2 and
    // gets key "2".
    EXPECT_EQ(skip.Item(2)->Key(), QStringLiteral("2"));
    EXPECT_EQ(skip.Item(2)->Path(), AppFolder() + QStringLiteral("Jpeg\\4\\1234p4.jpg"));
    EXPECT_EQ(skip.TextObjectCount(), 1);

    cDrawObject all;
    all.setFileName(system(QStringLiteral("Draw\\1234p3.txt")));
    all.ReadDrawFile(false);
    // With false the missing picture of object 2 is kept. Object 5 is still dropped, so 4 remain.
    ASSERT_EQ(all.Count(), 4);
    // A string argument looks an object up by key, an integer one by its position counted from 1.
    const auto picture = all.Item(QStringLiteral("1"));
    EXPECT_EQ(picture->Path(), AppFolder() + QStringLiteral("Jpeg\\1\\1234p1.jpg"));  // leading "\" dropped
    EXPECT_EQ(picture->Name(), QStringLiteral("間取"));
    EXPECT_EQ(picture->Number(), 1);
    EXPECT_EQ(picture->Order(), 2);
    EXPECT_FLOAT_EQ(picture->dstLeft(), 10.5f);
    EXPECT_FLOAT_EQ(picture->dstWidth(), 15.0f);  // missing: 15
    // Both -1 here and the word True on the label below are read as true.
    EXPECT_TRUE(picture->Flags());
    EXPECT_EQ(picture->ObjectType(), 0);
    const auto label = all.Item(4);
    // For a text object File holds a font name, so no application folder is put in front of it.
    EXPECT_EQ(label->Path(), QStringLiteral("ＭＳ ゴシック"));
    // A line break is stored as "||", since an INI value has to fit on one line.
    EXPECT_EQ(label->Text(), QStringLiteral("A\r\nB"));
    // Text positions are read leniently: the leading number of "7.5mm" counts, and "abc" gives 0.
    EXPECT_FLOAT_EQ(label->dstLeft(), 7.5f);
    EXPECT_FLOAT_EQ(label->dstTop(), 0.0f);
    EXPECT_EQ(label->Size(), 12);
    EXPECT_EQ(label->Bold(), 1);
    EXPECT_TRUE(label->Flags());

    // A missing file changes nothing; an empty name is refused.
    cDrawObject none;
    none.setFileName(system(QStringLiteral("Draw\\missing.txt")));
    // A value set beforehand shows that a missing file does not reset the options.
    none.setOptions(9);
    none.ReadDrawFile(false);
    EXPECT_EQ(none.Count(), 0);
    EXPECT_EQ(none.Options(), 9);
    none.setFileName(QString());
    EXPECT_THROW(none.ReadDrawFile(false), VbError);
}

// The "7.5mm" that a text object accepts is a type mismatch, error 13, on a picture. Object 1 was
// read before the failure and stays in the collection, so Count is 1.
TEST_F(DrawObjectTest, PictureRectangleThatIsNoNumberFailsTheRead) {
    layout(QStringLiteral("Draw/b.dcf"),
           {QStringLiteral("[Global]"), QStringLiteral("FeeExtension=1"), QStringLiteral("Count=2"), QStringLiteral("[Object-1]"),
            QStringLiteral("ObjectType=1"), QStringLiteral("Left=1"), QStringLiteral("[Object-2]"), QStringLiteral("ObjectType=0"),
            QStringLiteral("Left=7.5mm")});
    cDrawObject d;
    d.setFileName(system(QStringLiteral("Draw\\b.dcf")));
    try {
        d.ReadDrawFile(false);
        // FAIL leaves the test at once, so the count below is checked only after an error was
        // thrown.
        FAIL() << "no error";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), 13);
    }
    EXPECT_EQ(d.Count(), 1);
}

TEST_F(DrawObjectTest, WrittenFileReadsBackTheSameObjects) {
    cDrawObject d;
    d.setFileName(system(QStringLiteral("Draw\\DrawCompany.dcf")));
    d.setOptions(31);
    d.setFeeExtension(1);
    auto logo = d.Add(QStringLiteral("1"), QStringLiteral("ロゴ"));
    logo->setObjectType(0);
    // A path below the application folder is written without that prefix, as Icon\Logo.bmp, and
    // gets it back on reading.
    logo->setPath(AppFolder() + QStringLiteral("Icon\\Logo.bmp"));
    logo->setNumber(0);
    logo->setOrder(1);
    logo->setdstLeft(567.5f);
    // 0.1 has no exact float value. The file must still show "0.1" and not a long tail of digits.
    logo->setdstTop(0.1f);
    logo->setdstWidth(1440);
    logo->setdstHeight(720);
    auto label = d.Add(QStringLiteral("2"), QString());
    label->setObjectType(1);
    label->setPath(QStringLiteral("IPAexゴシック"));
    // CR LF and a lone LF both become "||". That keeps "[Global]" inside the Text value, where it
    // cannot start a section of its own.
    label->setText(QStringLiteral("A\r\nB\n[Global]"));
    label->setOrder(2);
    label->setSize(10);
    label->setColor(255);
    label->setFlags(true);
    // Nothing has been put into Draw yet, so the folder is made before the write.
    QDir().mkpath(native(QStringLiteral("Draw")));
    d.WriteDrawFile();
    // Sections are numbered by position. The picture gets Name and Number, while the text object
    // gets the font and text keys from Flags to Bold instead.
    EXPECT_EQ(text(QStringLiteral("Draw/DrawCompany.dcf")),
              QStringLiteral("[Global]\r\nOption=31\r\nFeeExtension=1\r\nCount=2\r\n\r\n"
                             "[Object-1]\r\nOrder=1\r\nObjectType=0\r\nLeft=567.5\r\nTop=0.1\r\nWidth=1440\r\nHeight=720\r\n"
                             "File=Icon\\Logo.bmp\r\nName=ロゴ\r\nNumber=0\r\n\r\n"
                             "[Object-2]\r\nOrder=2\r\nObjectType=1\r\nLeft=0\r\nTop=0\r\nWidth=0\r\nHeight=0\r\n"
                             "File=IPAexゴシック\r\nFlags=True\r\nSize=10\r\nText=A||B||[Global]\r\nColor=255\r\n"
                             "Underline=0\r\nStrikeThrough=0\r\nItalic=0\r\nBold=0\r\n"));

    // The file is read through the INI engine right after the write.
    cDrawObject back;
    back.setFileName(d.FileName());
    back.ReadDrawFile(false);
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back.Options(), 31);
    EXPECT_EQ(back.Item(1)->Path(), logo->Path());
    EXPECT_FLOAT_EQ(back.Item(1)->dstTop(), 0.1f);
    // The lone LF comes back as CR LF, so line ends are unified by a round trip.
    EXPECT_EQ(back.Item(2)->Text(), QStringLiteral("A\r\nB\r\n[Global]"));
    EXPECT_TRUE(back.Item(2)->Flags());

    // A smaller collection replaces the whole file.
    back.Remove(2);
    back.WriteDrawFile();
    EXPECT_FALSE(text(QStringLiteral("Draw/DrawCompany.dcf")).contains(QStringLiteral("Object-2")));
}

TEST_F(DrawObjectTest, FailedWriteLeavesTheOldFileWhole) {
    const QByteArray old = "[Global]\r\nOption=1\r\nFeeExtension=1\r\nCount=0\r\n";
    put(QStringLiteral("Draw/1p3.txt"), old);
    cDrawObject d;
    d.setFileName(system(QStringLiteral("Draw\\1p3.txt")));
    // Twenty text objects make the new content longer than 2048 bytes, so the 1024 byte limit
    // below strikes in the middle of the write.
    for (int i = 0; i < 20; ++i) {
        auto item = d.Add(QString(), QString());
        item->setObjectType(1);
        item->setText(QStringLiteral("placed text %1").arg(i));
    }
    ASSERT_GT(d.layoutText().size(), 2048);
    // The file system refuses to grow a file past 1 KB while the new text is written.
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // SIGXFSZ ends the process by default. Once it is ignored, the write past the limit fails with
    // an error that the code can report.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered, because an unprivileged process could not raise the hard
    // limit again.
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool threw = false;
    try {
        d.WriteDrawFile();
    } catch (const VbError&) {
        threw = true;
    }
    // Limit and signal handler are restored before the first check, so a failing check cannot
    // leave them set for later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_TRUE(threw);
    EXPECT_EQ(bytes(QStringLiteral("Draw/1p3.txt")), old);
    // The failed write must not leave a temporary file beside the old one either.
    EXPECT_EQ(QDir(native(QStringLiteral("Draw"))).entryList(QDir::Files), QStringList{QStringLiteral("1p3.txt")});
}

TEST_F(DrawObjectTest, HitTestPrefersTheLowestOrderWithinTheMargin) {
    cDrawObject d;
    const auto add = [&](const char* key, float l, float t, float w, float h, int order, const char* path) {
        auto item = d.Add(QString::fromLatin1(key), QString());
        item->setdstLeft(l);
        item->setdstTop(t);
        item->setdstWidth(w);
        item->setdstHeight(h);
        item->setOrder(order);
        item->setPath(QString::fromLatin1(path));
    };
    add("a", 0, 0, 100, 100, 5, "p");
    add("b", 50, 50, 100, 100, 2, "p");
    add("c", 50, 50, 100, 100, 2, "p");       // same order as b, later
    add("d", 0, 0, 500, 500, 1, "");          // no path: never hit
    add("e", 300, 0, 10, 10, 999999, "p");    // never returned
    // At (60,60) a, b and c all match: b beats a with order 2 against 5, and c by coming first.
    // The right edge of b is 150, so x = 153 hits with margin 5 (up to 155) but not with margin 2
    // (up to 152). At (305,5) and (400,400) only d or e lie under the point, which gives no hit.
    const struct {
        float x, y;
        int margin;
        const char* key;
    } cases[] = {
        {60, 60, 0, "b"}, {10, 10, 0, "a"}, {153, 60, 5, "b"}, {153, 60, 2, nullptr}, {305, 5, 0, nullptr},
        {-3, 50, 5, "a"}, {400, 400, 0, nullptr},
    };
    for (const auto& c : cases) {
        const auto hit = d.HitTest(c.x, c.y, c.margin);
        // No object has an empty key, so an empty string stands for "no hit" on both sides.
        EXPECT_EQ(hit ? hit->Key() : QString(), c.key ? QString::fromLatin1(c.key) : QString())
            << c.x << "," << c.y << " margin " << c.margin;
    }
}

TEST_F(DrawObjectTest, CollectionOrderNumbersAndCounter) {
    cDrawObject d;
    EXPECT_EQ(d.MaxProperty(0), 0);
    const int orders[] = {30, 10, 20};
    const int numbers[] = {9, 4, 7};
    for (int i = 0; i < 3; ++i) {
        auto item = d.Add(QString::number(i + 1), QStringLiteral("n%1").arg(i));
        item->setOrder(orders[i]);
        item->setNumber(numbers[i]);
        item->setAction(i);  // 0, 1, 2
    }
    EXPECT_EQ(d.MaxProperty(1), 30);
    EXPECT_EQ(d.MaxProperty(2), 3);
    EXPECT_EQ(d.TotalActionCount(), 2);
    EXPECT_EQ(d.ValidActionCount(), 3);
    // The name is compared without its outer spaces but with regard to case. Selector 1 searches
    // names, selector 2 numbers.
    EXPECT_EQ(d.findItem(1, QStringLiteral(" n1 "))->Key(), QStringLiteral("2"));
    EXPECT_EQ(d.findItem(1, QStringLiteral("N1")), nullptr);
    EXPECT_EQ(d.findItem(2, 7)->Key(), QStringLiteral("3"));

    // Sorts the collection by Order: 10, 20, 30 belong to the keys 2, 3, 1.
    d.Replace(true);
    EXPECT_EQ(d.Item(1)->Key(), QStringLiteral("2"));
    EXPECT_EQ(d.Item(3)->Key(), QStringLiteral("1"));
    // Order is then rewritten to 1, 2, 3 along that sequence, and the changed object gets bit 1
    // set in its Action.
    d.Relocate(true);
    EXPECT_EQ(d.Item(QStringLiteral("2"))->Order(), 1);
    EXPECT_EQ(d.Item(QStringLiteral("1"))->Order(), 3);
    EXPECT_EQ(d.Item(QStringLiteral("1"))->Action(), 1);  // 0 | 1

    d.Relocate(false);  // numbers 4, 7, 9 become 1, 2, 3
    EXPECT_EQ(d.Item(QStringLiteral("2"))->Number(), 1);
    EXPECT_EQ(d.Item(QStringLiteral("1"))->Number(), 3);
    d.Clear();
    EXPECT_EQ(d.MaxProperty(0), 3);  // the base of the renumbering
    EXPECT_EQ(d.Add(QString(), QString())->Index(), 4);  // Clear keeps the counter
    // The object with index 4 is the only one left and sits at position 1.
    d.Remove(1);
    EXPECT_EQ(d.Add(QString(), QString())->Index(), 1);  // emptied by Remove: starts again
    // Keys ignore case. The first Add succeeds and returns an object, so && goes on to the second,
    // which collides.
    EXPECT_THROW(d.Add(QStringLiteral("x"), QString()) && d.Add(QStringLiteral("X"), QString()), VbError);
    EXPECT_THROW(d.Item(9), VbError);
}

}  // namespace
