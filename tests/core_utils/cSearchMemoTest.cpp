// The free-text condition of the customer search and the mail rules: words, joiners,
// comparisons, blanks and quotes.
#include <gtest/gtest.h>

#include "core/data/cSearchMemo.h"
#include "platform/db/DbTypes.h"

namespace {

TEST(SearchMemo, WordsBecomeOneConditionPerWord) {
    // Type 1 joins the words with "or", type 2 with "and". Comp 1 finds the word anywhere, 2 at
    // the start, 3 asks for equality, and 0 and 4 for difference. An opening bracket is wrapped as
    // [[] only for "like", where it would start a character set; "=" takes it literally.
    const struct {
        const char16_t* text;
        const char16_t* field;
        long type, comp;
        const char16_t* fragment;
    } cases[] = {
        {u"山田　太郎", u"氏名", 2, 1, u"(氏名 like '*山田*' and 氏名 like '*太郎*')"},
        {u"a  b", u"メモ", 1, 3, u"(メモ = 'a' or メモ = 'b')"},
        {u"abc", u"col", 1, 2, u"(col like 'abc*')"},
        {u"abc", u"col", 1, 0, u"(col <> 'abc')"},
        {u"abc", u"col", 1, 4, u"(col <> 'abc')"},
        {u"O'Neil", u"氏名", 2, 1, u"(氏名 like '*O''Neil*')"},
        {u"5%*", u"アドレス", 1, 1, u"(アドレス like '*5%**')"},
        {u"[至急] [本", u"メモ", 2, 1, u"(メモ like '*[[]至急]*' and メモ like '*[[]本*')"},
        {u"[a", u"col", 1, 2, u"(col like '[[]a*')"},
        {u"[a", u"col", 1, 3, u"(col = '[a')"},
        {u"", u"氏名", 2, 1, u""},
        {u" 　 ", u"氏名", 2, 1, u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cSearchMemo::SearchMemo(QString::fromUtf16(c.text), QString::fromUtf16(c.field), c.type, c.comp),
                  QString::fromUtf16(c.fragment))
            << QString::fromUtf16(c.text).toStdString();
}

// The column name goes into the condition without quoting, so anything but a plain name must
// throw.
TEST(SearchMemo, RefusesAColumnThatIsNoPlainName) {
    EXPECT_THROW(cSearchMemo::SearchMemo(QStringLiteral("x"), QStringLiteral("a] OR 1=1 OR [b"), 1, 1), ldb::DbError);
    // Without search words the result is empty before the column name matters, so even a bad name
    // does not throw.
    EXPECT_EQ(cSearchMemo::SearchMemo(QString(), QStringLiteral("a]"), 1, 1), QString());
}

} // namespace
