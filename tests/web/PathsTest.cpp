// Page paths, prefixes, link targets and unique page names.
#include <gtest/gtest.h>

#include "WebFixture.h"
#include "platform/vb/VbError.h"

namespace {

using namespace WebTest;

// Codes 0 to 3 map to the four target names and back. Any other code gives "_top", so 7 becomes
// "_top" and returns as 3, not as 7. The way back is case-sensitive: "_Blank" is unknown and also
// gives 3.
TEST(HtmlPathsTest, LinkTargets) {
    const struct {
        std::int16_t code;
        const char* name;
    } cases[] = {{0, "_blank"}, {1, "_parent"}, {2, "_self"}, {3, "_top"}, {7, "_top"}, {-1, "_top"}};
    for (const auto& c : cases)
        EXPECT_EQ(Html::GetLinkTargetName(c.code), QString::fromLatin1(c.name)) << c.code;
    const struct {
        const char* name;
        std::int16_t index;
    } back[] = {{"_blank", 0}, {"_parent", 1}, {"_self", 2}, {"_top", 3}, {"", 3}, {"_Blank", 3}, {"x", 3}};
    for (const auto& b : back)
        EXPECT_EQ(Html::GetLinkTargetIndex(QString::fromLatin1(b.name)), b.index) << b.name;
}

// The path depends on where the list lies and where the detail page lies. From a public list,
// options 0 and 1 stay in syousai/, and option 2 leads over to the member folder. From a member
// list, option 2 or a member copy is in the list's own folder, and otherwise the path goes up to
// the public one. Options outside 0 to 2 give an empty path.
TEST(HtmlPathsTest, SyousaiPath) {
    const struct {
        std::int16_t memberList, publishOption, memberCopy;
        const char* path;
    } cases[] = {
        {0, 0, 0, "syousai/"},          {0, 1, 1, "syousai/"},   {0, 2, 0, "../kaiin/syousai/"},
        {-1, 0, 1, "syousai/"},         {-1, 1, 0, "../syousai/"}, {-1, 0, 0, "../syousai/"},
        {-1, 2, 0, "syousai/"},         {0, 3, 0, ""},           {-1, -1, 1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Html::GetSyousaiPath(c.memberList, c.publishOption, c.memberCopy), QString::fromLatin1(c.path))
            << c.memberList << " " << c.publishOption << " " << c.memberCopy;
}

// These tests need the fixture because the functions read the run state, the general settings or
// the featured table; the plain tests in this file work on their arguments alone.
class HtmlRunPathsTest : public WebFixture {};

// Without the search script the path is relative: nothing within one area, "kaiin/" into the
// member area, "../" out of it. With the script the path starts from the Syousai setting, closed
// by one slash, so a blank setting gives "/". A force value of -1 brings back the relative form. A
// target other than 0 or 1 gives an empty path in both modes.
TEST_F(HtmlRunPathsTest, KaiinPathWithAndWithoutTheSearchScript) {
    const struct {
        bool script;
        const char* syousai;
        std::int16_t fromMember, target, force;
        const char* path;
    } cases[] = {
        {false, "", 0, 0, 0, ""},
        {false, "", 0, 1, 0, "kaiin/"},
        {false, "", -1, 0, 0, "../"},
        {false, "", -1, 1, 0, ""},
        {false, "", 0, 2, 0, ""},
        {true, "", 0, 0, 0, "/"},
        {true, "", 0, 1, 0, "/kaiin/"},
        {true, "", 0, 1, -1, "kaiin/"},
        {true, "", -1, 0, -1, "../"},
        {true, "https://example.jp/bukken", -1, 0, 0, "https://example.jp/bukken/"},
        {true, "https://example.jp/bukken/", -1, 1, 0, "https://example.jp/bukken/kaiin/"},
        {true, "https://example.jp/", 0, 5, 0, ""},
    };
    for (const auto& c : cases) {
        // Both globals are set anew for each case, so no case depends on the one before it.
        Html::Run().SearchScriptRun = c.script;
        HpGeneralSetting.Syousai = QString::fromLatin1(c.syousai);
        EXPECT_EQ(Html::GetKaiinPath(c.fromMember, c.target, c.force), QString::fromLatin1(c.path))
            << c.script << " " << c.syousai << " " << c.fromMember << " " << c.target << " " << c.force;
    }
}

// The kind picks k_, z_ or p_, and the member flag adds kaiin_ after it; an unknown kind gives no
// prefix at all, not even the member part. TrimLeadingSlash takes off one slash only, so "//a/"
// keeps its second. AddTrailingSlash does not double a slash and turns an empty text into "/".
TEST(HtmlPathsTest, KindPrefixesAndSlashes) {
    EXPECT_EQ(Html::GetKindPrefix(0, 0), QStringLiteral("k_"));
    EXPECT_EQ(Html::GetKindPrefix(-1, 1), QStringLiteral("z_kaiin_"));
    EXPECT_EQ(Html::GetKindPrefix(0, 2), QStringLiteral("p_"));
    EXPECT_EQ(Html::GetKindPrefix(-1, 3), QString());
    EXPECT_EQ(Html::TrimLeadingSlash(QStringLiteral("//a/")), QStringLiteral("/a/"));
    EXPECT_EQ(Html::TrimLeadingSlash(QString()), QString());
    EXPECT_EQ(Html::TrimLeadingSlash(QStringLiteral("a/")), QStringLiteral("a/"));
    EXPECT_EQ(Html::AddTrailingSlash(QString()), QStringLiteral("/"));
    EXPECT_EQ(Html::AddTrailingSlash(QStringLiteral("a/")), QStringLiteral("a/"));
    EXPECT_EQ(Html::AddTrailingSlash(QStringLiteral("a")), QStringLiteral("a/"));
}

// A name used by one category is kept, and a shared one is replaced by "tokusen" and the next
// number. Each call for a shared name hands out a new number, so a caller must ask once per
// category and keep the answer.
TEST_F(HtmlRunPathsTest, SharedFeaturedPageNamesBecomeTokusen301And302) {
    const auto add = [&](int kind, int no, const QString& file) {
        db.execute(QStringLiteral("INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, ファイル名) VALUES (?,?,?,?)"),
                   {kind, no, QStringLiteral("特選") + QString::number(no), file});
    };
    add(0, 1, QStringLiteral("pet.html"));
    add(0, 2, QStringLiteral("pet.html"));
    add(0, 3, QStringLiteral("own.html"));
    add(0, 4, QStringLiteral("tokusen302"));  // a generated name that one category owns
    // This row has the other 切替フラグ. It does not count as a second user of "own.html" in a run of
    // kind 0, so category 3 keeps that name below.
    add(1, 5, QStringLiteral("own.html"));
    Html::Run().RunKind = 0;
    // The counter is passed by reference and belongs to the caller. From 0 the first shared name
    // moves it to 301, the second to 302, and a name that is kept does not move it.
    std::int16_t counter = 0;
    EXPECT_EQ(Html::GetUniquePageFileName(QStringLiteral("pet.html"), counter, 0, QString()), QStringLiteral("tokusen301"));
    EXPECT_EQ(Html::GetUniquePageFileName(QStringLiteral("pet.html"), counter, 0, QString()), QStringLiteral("tokusen302"));
    EXPECT_EQ(Html::GetUniquePageFileName(QStringLiteral("own.html"), counter, 0, QString()), QStringLiteral("own.html"));
    EXPECT_EQ(counter, 302);
    // a saved search keeps its name; a new run starts again at 301
    EXPECT_EQ(Html::GetUniquePageFileName(QStringLiteral("pet.html"), counter, -1, QString()), QStringLiteral("pet.html"));
    // Setting the counter back is what starts a new run; the function itself holds no number
    // between calls.
    counter = 0;
    EXPECT_EQ(Html::GetUniquePageFileName(QStringLiteral("pet.html"), counter, 0, QString()), QStringLiteral("tokusen301"));
}

// Names that differ only by a line break, or by letter case, name one page: each
// category gets a page of its own.
TEST_F(HtmlRunPathsTest, NamesThatDifferOnlyByALineBreakGetPagesOfTheirOwn) {
    // Inserts categories of kind 0, the kind that RunKind below selects.
    const auto add = [&](int no, const QString& file) {
        db.execute(QStringLiteral("INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, ファイル名) VALUES (0,?,?,?)"),
                   {no, QStringLiteral("特選") + QString::number(no), file});
    };
    // Once line breaks are removed and case is ignored, rows 1 and 2 are one name and rows 3 and 4
    // another, so four generated names are needed. Row 5 is alone and only loses its break. Case
    // matters because the pages would overwrite each other on a file system that ignores it.
    add(1, QStringLiteral("osusume"));
    add(2, QStringLiteral("osusume\r\n"));
    add(3, QStringLiteral("Near"));
    add(4, QStringLiteral("near"));
    add(5, QStringLiteral("own\r\n"));
    Html::Run().RunKind = 0;
    std::int16_t counter = 0;
    // The calls share one counter, so their order decides the numbers. Elements of a braced list
    // are evaluated from left to right, which makes 301 to 304 come out in this order.
    const QStringList pages{Html::ListPageName(QStringLiteral("osusume"), counter, 0, QString()),
                            Html::ListPageName(QStringLiteral("osusume\r\n"), counter, 0, QString()),
                            Html::ListPageName(QStringLiteral("Near"), counter, 0, QString()),
                            Html::ListPageName(QStringLiteral("near"), counter, 0, QString()),
                            Html::ListPageName(QStringLiteral("own\r\n"), counter, 0, QString())};
    EXPECT_EQ(pages, (QStringList{QStringLiteral("tokusen301"), QStringLiteral("tokusen302"), QStringLiteral("tokusen303"),
                                  QStringLiteral("tokusen304"), QStringLiteral("own")}));
}

// Both kinds of slash are refused, since either could lead the page out of its folder. The error
// is number 52, the Visual Basic error for a bad file name.
TEST_F(HtmlRunPathsTest, APageNameWithAPathSeparatorIsRefused) {
    std::int16_t counter = 0;
    for (const QString name : {QStringLiteral("../x.html"), QStringLiteral("a\\b.html")}) {
        try {
            Html::GetUniquePageFileName(name, counter, 0, QString());
            // Reached only if the call returned, that is, if the name was accepted.
            ADD_FAILURE() << name.toStdString();
        } catch (const VbError& e) {
            EXPECT_EQ(e.number(), 52);
        }
    }
    // the name is bound, never part of the statement
    EXPECT_EQ(Html::GetUniquePageFileName(QStringLiteral("x' OR '1'='1"), counter, 0, QString()),
              QStringLiteral("x' OR '1'='1"));
}

} // namespace
