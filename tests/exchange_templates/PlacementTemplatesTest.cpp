// The page templates of the output for tenant-side agents: reading, keys, preview text.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "exchange/templates/PlacementTemplates.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbError.h"
#include "support/TempAppFolder.h"

namespace {

// Checks how page templates are read from files, matched to file paths and key filters, and
// assembled into preview text. The fixture writes CP932 template files under its own folder, and
// the tests then call PlacementTemplates on them. GoogleTest builds a new fixture for each test,
// so a test has to write the files it needs itself.
class PlacementTemplatesTest : public ::testing::Test {
protected:
    TempAppFolder folder;
    // WriteOnly truncates, so a second call with the same name replaces the former text. The file
    // is closed when f goes out of scope, which puts the bytes on disk before the test reads them.
    // A failed ASSERT_TRUE leaves only this helper; the calling test goes on.
    void write(const QString& file, const QString& text) {
        QDir().mkpath(folder.path(u"Temp/TempPlace"_qs));
        QFile f(folder.path(u"Temp/TempPlace/"_qs + file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(TextCodec::toCp932(text));
    }
    // The tests rely on the order of parts(): 0 is the frame, 1 the items, 2 the values. at()
    // requires an index within the list.
    static QString partKey(int i) { return PlacementTemplates::parts().at(i).key; }
};

TEST_F(PlacementTemplatesTest, APartIsReadLineByLine) {
    struct Case {
        QString file;
        QString text;
    };
    const Case cases[] = {
        {u"<p>\r\n</p>\r\n"_qs, u"<p>\r\n</p>"_qs},        // no final line end
        {u"\r\n\r\n<p>\r\n\r\nx"_qs, u"<p>\r\n\r\nx"_qs},  // leading empty lines dropped, inner kept
        {u"a\rb\r\nc"_qs, u"a\r\nb\r\nc"_qs},              // a lone CR ends a line
        {u"a\nb"_qs, u"a\nb"_qs},                          // a lone LF does not
        {u"客付"_qs, u"客付"_qs},
        {QString(), QString()},
    };
    for (const Case& c : cases) {
        write(u"placement_f.txt"_qs, c.file);
        EXPECT_EQ(PlacementTemplates::readTemplateFile(PlacementTemplates::templatePath(partKey(0))), c.text)
            << c.file.toStdString();
    }
}

TEST_F(PlacementTemplatesTest, PartsHaveTheirFilesAndCodes) {
    struct Case {
        QString key;
        QString path;
        QString filter;
    };
    const Case cases[] = {
        {u"HTML客付向けページフレーム"_qs, u"Temp\\TempPlace\\placement_f.txt"_qs, u"Z|"_qs},
        {u"HTML客付向けページ表示項目"_qs, u"Temp\\TempPlace\\placement_i.txt"_qs, u"1|"_qs},
        {u"HTML客付向けページ項目データ"_qs, u"Temp\\TempPlace\\placement_v.txt"_qs, u"2|"_qs},
        {u"HTML客付向けページ"_qs, u"Temp\\TempPlace\\"_qs, QString()},
        {u"HTML"_qs, u"Temp\\TempPlace\\"_qs, QString()},
    };
    // The last two keys name no single part: they give the bare folder path and an empty filter,
    // not an error.
    for (const Case& c : cases) {
        EXPECT_EQ(PlacementTemplates::templatePath(c.key), AppFolder() + c.path);
        EXPECT_EQ(PlacementTemplates::keyFilter(c.key), c.filter);
    }
}

TEST_F(PlacementTemplatesTest, EachPartOffersItsOwnKeys) {
    // The three filters below yield 4 + 3 + 101 = 108 keys, the whole list; an empty filter also
    // returns everything.
    ASSERT_EQ(PlacementTemplates::keyList().size(), 108);
    EXPECT_EQ(PlacementTemplates::keysFor(QString()).size(), 108);
    EXPECT_EQ(PlacementTemplates::keysFor(u"Z|"_qs),
              (QList<QString>{u"[[ %更新日時% ]]"_qs, u"[[ %会社名% ]]"_qs, u"[[ %ITEMS% ]]"_qs, u"[[ %VALUE% ]]"_qs}));
    EXPECT_EQ(PlacementTemplates::keysFor(u"1|"_qs),
              (QList<QString>{u"[[ %沿線名ヘッダ% ]]"_qs, u"[[ %駅名ヘッダ% ]]"_qs, u"[[ %物件番号ヘッダ% ]]"_qs}));
    const QList<QString> value = PlacementTemplates::keysFor(u"2|"_qs);
    // Asserted rather than expected, because first() and last() must not run on an empty list.
    ASSERT_EQ(value.size(), 101);
    EXPECT_EQ(value.first(), u"[[ %BG_COLOR% ]]"_qs);
    EXPECT_EQ(value.last(), u"[[ %諸費用額4% ]]"_qs);
    EXPECT_EQ(value.count(u"[[ %階/階迄/階建% ]]"_qs), 1);
    for (const PlacementTemplates::KeyEntry& e : PlacementTemplates::keyList())
        EXPECT_EQ(e.groups.size(), 6) << e.text.toStdString();
}

TEST_F(PlacementTemplatesTest, ThePreviewTakesTheEditedPartAndTheSiblingFiles) {
    write(u"placement_f.txt"_qs, u"<t>[[ %ITEMS% ]][[ %VALUE% ]][[ %会社名% ]]</t>"_qs);
    write(u"placement_i.txt"_qs, u"<i>[[ %VALUE% ]]</i>"_qs);
    // The final line end is dropped on reading, so none shows up in the expected previews.
    write(u"placement_v.txt"_qs, u"<v>[[ %物件名% ]]</v>\r\n"_qs);
    struct Case {
        int part;
        QString editor;
        QString preview;
    };
    const Case cases[] = {
        {0, u"F[[ %VALUE% ]]"_qs, u"F<v>[[ %物件名% ]]</v>"_qs},
        // The items are put in first, so a value key inside them gets the value part too.
        {1, u"I[[ %VALUE% ]]"_qs, u"<t>I<v>[[ %物件名% ]]</v><v>[[ %物件名% ]]</v>[[ %会社名% ]]</t>"_qs},
        {2, u"unsaved"_qs, u"<t><i>unsaved</i>unsaved[[ %会社名% ]]</t>"_qs},
    };
    // For part 2, ITEMS first becomes <i>[[ %VALUE% ]]</i>; then both VALUE keys, that one and the
    // frame's own, become "unsaved". The 会社名 key stays as text.
    for (const Case& c : cases)
        EXPECT_EQ(PlacementTemplates::previewText(partKey(c.part), c.editor), c.preview) << c.part;
    EXPECT_EQ(PlacementTemplates::previewText(u"HTML"_qs, u"x"_qs), QString());
}

TEST_F(PlacementTemplatesTest, AMissingSiblingIsAnError) {
    write(u"placement_f.txt"_qs, u"[[ %ITEMS% ]]"_qs);
    try {
        // The edited text "x" holds no key, yet the absent item and value files still raise the
        // error: siblings are read whether or not the text uses them.
        PlacementTemplates::previewText(partKey(0), u"x"_qs);
        FAIL() << "no error";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), 53);
    }
}

} // namespace
