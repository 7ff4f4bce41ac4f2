/*
 * Checks the way from a mail style number to the text of its template, and the handling of [[
 * %name% ]] keys in such a text. The style and the text mode flag lead to a path, the reader turns
 * the bytes into CRLF lines, and ReadTemplate renders a whole mail with property data. Both suite
 * names are aliases of MailFixture, so their tests share one setup but are reported separately.
 */
#include "MailFixture.h"

#include "platform/vb/VbError.h"
#include "shell/startup/Installation.h"

namespace {

using MailTemplateFiles = MailFixture;
using MailKeys = MailFixture;

QString readFile(const QString& path) { return cMatchingTemplate::ReadTemplateFile(path); }

} // namespace

TEST_F(MailTemplateFiles, FilesOfAStyleAreFoundWithoutRegardToLetterCaseInTheirFormat) {
    writeTemplate(QStringLiteral("agent_O.html"), QStringLiteral("owner frame"));
    writeTemplate(QStringLiteral("agent_parts_O.html"), QStringLiteral("owner part"));
    writeTemplate(QStringLiteral("AGENT_O.TXT"), QStringLiteral("owner text frame"));
    // These are two files only where the file system tells letter case apart; elsewhere the second
    // write would replace the first and "other case" would be read.
    writeTemplate(QStringLiteral("matching_c.html"), QStringLiteral("exact"));
    writeTemplate(QStringLiteral("Matching_C.html"), QStringLiteral("other case"));

    cMatchingTemplate r;
    r.TempStyle = 6;
    EXPECT_EQ(readFile(r.TemplatePath(cMatchingTemplate::FrameFileName(r.TempStyle))), QStringLiteral("owner frame\r\n"));
    EXPECT_EQ(readFile(r.TemplatePath(cMatchingTemplate::PartsFileName(r.TempStyle))), QStringLiteral("owner part\r\n"));
    // Of two files whose names differ only in letter case, the exact name is read.
    EXPECT_EQ(readFile(r.TemplatePath(cMatchingTemplate::FrameFileName(2))), QStringLiteral("exact\r\n"));

    // FrameFileName is given just the style, so the change from .html to .txt happens in
    // TemplatePath, which looks at textmode when it is called.
    r.textmode = true;
    EXPECT_EQ(readFile(r.TemplatePath(cMatchingTemplate::FrameFileName(6))), QStringLiteral("owner text frame\r\n"));
    // Style 1 and 2 share their part file; styles outside 1 to 6 name no file.
    EXPECT_EQ(cMatchingTemplate::PartsFileName(1), cMatchingTemplate::PartsFileName(2));
    EXPECT_TRUE(cMatchingTemplate::FrameFileName(0).isEmpty());
    EXPECT_TRUE(cMatchingTemplate::PartsFileName(7).isEmpty());
}

// A line ends at CR LF, LF or CR alone, so "a\nb\rc" holds three lines and becomes
// "a\r\nb\r\nc\r\n". The last line gets its end even when the file has none, while an empty file
// has no line and stays empty. In the CP932 case, ～ and ① are characters that plain Shift_JIS maps
// differently or lacks.
TEST_F(MailTemplateFiles, EveryLineOfAFileEndsWithCrLfAndTheTextIsReadAsCp932) {
    const struct {
        const char* what;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"empty file", QByteArray(), QString()},
        {"one line without an end", QByteArray("a"), QStringLiteral("a\r\n")},
        {"lines ended by CR LF", QByteArray("a\r\nb\r\n"), QStringLiteral("a\r\nb\r\n")},
        {"last line without an end", QByteArray("a\r\nb"), QStringLiteral("a\r\nb\r\n")},
        {"LF and CR line ends", QByteArray("a\nb\rc"), QStringLiteral("a\r\nb\r\nc\r\n")},
        {"an empty line", QByteArray("\r\n\r\n"), QStringLiteral("\r\n\r\n")},
        {"CP932 text", TextCodec::toCp932(u"[[ %賃料% ]]～①\r\n"), QStringLiteral("[[ %賃料% ]]～①\r\n")},
    };
    const QString path = cMatchingTemplate::TemplateFolder() + QStringLiteral("matching_parts.txt");
    for (const auto& c : cases) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        // QFile buffers its writes, so the file has to be closed before it is read by path, or the
        // reader could find it still empty.
        f.close();
        EXPECT_EQ(readFile(path), c.text) << c.what;
    }
}

TEST_F(MailTemplateFiles, AMissingFileFailsToTheCaller) {
    cMatchingTemplate r;
    r.TempStyle = 2;
    try {
        readFile(r.TemplatePath(cMatchingTemplate::FrameFileName(r.TempStyle)));
        FAIL() << "a missing frame file was read";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), 53);
    }
    // Without the folder itself.
    ASSERT_TRUE(QDir(cMatchingTemplate::TemplateFolder()).removeRecursively());
    EXPECT_THROW(readFile(r.TemplatePath(cMatchingTemplate::PartsFileName(r.TempStyle))), VbError);
}

// A key runs from an opening "[[ %" to the nearest "% ]]" on the same line, blanks included. In
// "[[ %a[[ %b% ]] % ]]" the match starts at the first opening and stops at the first closing; the
// inner opening does not restart it, and the remaining " % ]]" has no opening of its own. Repeats
// stay separate entries.
TEST_F(MailKeys, KeysAreTheShortestRunsOnOneLineInTextOrder) {
    const struct {
        const char* what;
        QString text;
        QStringList keys;
    } cases[] = {
        {"two keys", QStringLiteral("x[[ %賃料% ]]y[[ %物件名% ]]z"), {QStringLiteral("[[ %賃料% ]]"), QStringLiteral("[[ %物件名% ]]")}},
        {"a repeated key", QStringLiteral("[[ %a% ]][[ %a% ]]"), {QStringLiteral("[[ %a% ]]"), QStringLiteral("[[ %a% ]]")}},
        {"an opening inside a key", QStringLiteral("[[ %a[[ %b% ]] % ]]"), {QStringLiteral("[[ %a[[ %b% ]]")}},
        {"keys on two lines", QStringLiteral("[[ %a% ]]\r\n[[ %b% ]]"), {QStringLiteral("[[ %a% ]]"), QStringLiteral("[[ %b% ]]")}},
        {"a key split over two lines", QStringLiteral("[[ %賃\r\n料% ]]"), {}},
        {"no blanks inside the brackets", QStringLiteral("[[%a%]] [[ %a%]]"), {}},
        {"an empty name", QStringLiteral("[[ %% ]]"), {QStringLiteral("[[ %% ]]")}},
        {"no key", QStringLiteral("plain text"), {}},
        {"empty text", QString(), {}},
    };
    cMatchingTemplate r;
    for (const auto& c : cases) {
        // Stores a key before each case, so the next call must replace the list; if it only
        // appended, "left over" would show up in FixedKeys.
        r.CollectFixedKeys(QStringLiteral("[[ %left over% ]]"));
        EXPECT_EQ(r.CollectFixedKeys(c.text), !c.keys.isEmpty()) << c.what;
        EXPECT_EQ(r.FixedKeys(), c.keys) << c.what;
        EXPECT_EQ(cMatchingTemplate::HasFixedKey(c.text), !c.keys.isEmpty()) << c.what;
    }
}

TEST_F(MailKeys, ClearingRemovesEveryOccurrenceButLeavesASplitKeyAsText) {
    cMatchingTemplate r;
    // x stands here twice and both copies go, while the opening of z has no closing on its line
    // and stays as text.
    const QString text = QStringLiteral("a[[ %x% ]]b[[ %y% ]]c[[ %x% ]]\r\n[[ %z\r\n% ]]");
    EXPECT_EQ(r.ClearFixedKeys(text), QStringLiteral("abc\r\n[[ %z\r\n% ]]"));
    EXPECT_EQ(r.ClearFixedKeys(QStringLiteral("no keys")), QStringLiteral("no keys"));
    EXPECT_TRUE(r.FixedKeys().isEmpty());
}

TEST_F(MailTemplateFiles, AMissingFileIsNamedInTheErrorAlsoWithoutItsFolder) {
    const struct {
        const char* what;
        bool removeFolder;
    } cases[] = {{"file missing", false}, {"folder missing", true}};
    for (const auto& c : cases) {
        // The folder stays deleted for the rest of the test, so this case has to follow the one
        // that misses the file alone.
        if (c.removeFolder) {
            ASSERT_TRUE(QDir(cMatchingTemplate::TemplateFolder()).removeRecursively());
        }
        cMatchingTemplate r;
        r.TempStyle = 1;
        r.textmode = true;
        try {
            readFile(r.TemplatePath(cMatchingTemplate::FrameFileName(r.TempStyle)));
            ADD_FAILURE() << c.what << ": a missing frame file was read";
        } catch (const VbError& e) {
            EXPECT_EQ(e.number(), 53) << c.what;
            EXPECT_TRUE(e.description().contains(QStringLiteral("Temp\\TempMail\\matching_e.txt")))
                << c.what << ": " << e.description().toStdString();
        }
    }
}

TEST_F(MailTemplateFiles, ANewDataFolderGetsTemplatesThatRenderEveryStyle) {
    // Clears away the fixture's folder first, so the templates rendered below can come only from
    // copyDefaultFiles.
    ASSERT_TRUE(QDir(cMatchingTemplate::TemplateFolder()).removeRecursively());
    Installation::copyDefaultFiles();
    addProperty(QStringLiteral("T_取扱物件"), 10,
                {{QStringLiteral("物件名"), QStringLiteral("メゾン青葉")}, {QStringLiteral("賃料"), 80000}});
    const struct {
        int style;
        bool text;
    } cases[] = {{1, true}, {2, true}, {3, true}, {4, true}, {5, true}, {6, true},
                 {1, false}, {2, false}, {4, false}, {5, false}, {6, false}};
    for (const auto& c : cases) {
        cMatchingTemplate r;
        r.TempStyle = c.style;
        r.textmode = c.text;
        r.TitleContents = QStringLiteral("山田太郎");
        r.SelectBukkenNo = {QStringLiteral("10")};
        QString body;
        ASSERT_NO_THROW(body = r.ReadTemplate()) << "style " << c.style << (c.text ? " text" : " html");
        EXPECT_TRUE(body.contains(QStringLiteral("メゾン青葉"))) << "style " << c.style << (c.text ? " text" : " html");
        EXPECT_FALSE(body.contains(QStringLiteral("[[ %"))) << "style " << c.style;
    }
}

TEST_F(MailTemplateFiles, TheShippedPartsShowTheNumberAndTheAreaWithOneUnit) {
    ASSERT_TRUE(QDir(cMatchingTemplate::TemplateFolder()).removeRecursively());
    Installation::copyDefaultFiles();
    addProperty(QStringLiteral("T_取扱物件"), 10,
                {{QStringLiteral("物件名"), QStringLiteral("メゾン青葉")}, {QStringLiteral("面積㎡"), 25.5}});
    // hasArea false means that the area line is not checked for that style, not that it must be
    // absent.
    const struct {
        int style;
        bool hasArea;
    } cases[] = {{1, true}, {2, true}, {4, false}, {5, false}, {6, false}};
    for (const auto& c : cases) {
        cMatchingTemplate r;
        r.TempStyle = c.style;
        r.textmode = true;
        r.SelectBukkenNo = {QStringLiteral("10")};
        const QString body = r.ReadTemplate();
        EXPECT_TRUE(body.contains(QStringLiteral("物件番号：10\r\n"))) << "style " << c.style << ": " << body.toStdString();
        // The line end right after 平米 is part of the match, so a template that added a second unit
        // to the value would fail.
        if (c.hasArea)
            EXPECT_TRUE(body.contains(QStringLiteral("面積：25.5平米\r\n"))) << "style " << c.style << ": " << body.toStdString();
    }
    // The HTML list of the matching styles: the number under No and again under its caption.
    for (int style : {1, 2}) {
        cMatchingTemplate r;
        r.TempStyle = style;
        r.SelectBukkenNo = {QStringLiteral("10")};
        const QString body = r.ReadTemplate();
        // The tag ends around the number limit the count to cells whose whole text is 10; the same
        // digits within a longer number do not add to it.
        EXPECT_EQ(body.count(QStringLiteral("\">10</FONT></TD>")), 2) << "style " << style << ": " << body.toStdString();
    }
}
