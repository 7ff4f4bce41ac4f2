// Sorting-rule conditions: the stored text built from the boxes and read back, the
// description with its marked terms, and the test run over the message index.

#include "mail/SendFixture.h"

#include <QTextCursor>
#include <QTextEdit>

#include "mail/settings/fMailRule.h"

// A table test of MakeRuleQuery and SplitRuleQuery as a pair. Comparing the rebuilt text, and not
// the box contents, lets the boxes come back in another spelling ("sales;;info ;" as a tidied
// list) as long as the stored condition stays the same.
TEST(RuleConditionsTest, BoxesGiveTheStoredTextAndReadBack) {
    // tested is the condition without its body part and full is the one with it, so a rule that
    // has only a body gives an empty tested. subjectAfter is what the subject box must hold once
    // the query has been built.
    struct Case {
        QString senders, subject, body;
        QString tested, full;
        QString subjectAfter;
    };
    // Senders are split at ";" and subject words at half- or full-width blanks, with empty pieces
    // dropped: "sales;;info ;" gives two terms, not four. A quote is doubled ("o'neil" becomes
    // o''neil) and "[" becomes "[[]" so that it matches itself, while "*", "?" and "#" go through
    // unchanged.
    const Case cases[] = {
        {QStringLiteral("sales; info"), QStringLiteral("見積 至急"), QStringLiteral("契約"),
         QStringLiteral("(アドレス Like '*sales*' or アドレス Like '*info*') AND (件名 Like '*見積*' or 件名 Like '*至急*')"),
         QStringLiteral("(アドレス Like '*sales*' or アドレス Like '*info*') AND (件名 Like '*見積*' or 件名 Like '*至急*') AND (本文 Like '*契約*')"),
         QStringLiteral("見積 至急")},
        {{}, {}, QStringLiteral("契約"), {}, QStringLiteral("(本文 Like '*契約*')"), {}},
        {QStringLiteral("sales;;info ;"), {}, {}, QStringLiteral("(アドレス Like '*sales*' or アドレス Like '*info*')"),
         QStringLiteral("(アドレス Like '*sales*' or アドレス Like '*info*')"), {}},
        {{}, QStringLiteral(" 見積　至急 "), {}, QStringLiteral("(件名 Like '*見積*' or 件名 Like '*至急*')"),
         QStringLiteral("(件名 Like '*見積*' or 件名 Like '*至急*')"), QStringLiteral("見積 至急")},
        {QStringLiteral("o'neil"), QStringLiteral("　 "), {}, QStringLiteral("(アドレス Like '*o''neil*')"), QStringLiteral("(アドレス Like '*o''neil*')"), {}},
        {QStringLiteral("[至急]"), QStringLiteral("[見積"), {}, QStringLiteral("(アドレス Like '*[[]至急]*') AND (件名 Like '*[[]見積*')"),
         QStringLiteral("(アドレス Like '*[[]至急]*') AND (件名 Like '*[[]見積*')"), QStringLiteral("[見積")},
        {QStringLiteral("a*b?#"), {}, QStringLiteral("x"), QStringLiteral("(アドレス Like '*a*b?#*')"), QStringLiteral("(アドレス Like '*a*b?#*') AND (本文 Like '*x*')"), {}},
    };
    for (const Case& c : cases) {
        // MakeRuleQuery rewrites subject and body in place, so the constant case needs copies.
        QString subject = c.subject, body = c.body;
        const fMailRule::RuleQuery q = fMailRule::MakeRuleQuery(c.senders, subject, body);
        EXPECT_EQ(q.tested, c.tested) << c.senders.toStdString();
        EXPECT_EQ(q.full, c.full) << c.senders.toStdString();
        EXPECT_EQ(subject, c.subjectAfter);
        // Read back into empty boxes, the boxes build the same text again.
        QString s, sub, b;
        fMailRule::SplitRuleQuery(q.full, s, sub, b);
        EXPECT_EQ(fMailRule::MakeRuleQuery(s, sub, b).full, c.full) << s.toStdString();
    }
    // Reading back adds to a sender box that already holds text: "x" plus two stored terms becomes
    // "x; o'neil; b'". The term b'' ends in a doubled quote, which must not be taken for the end
    // of the pattern.
    QString s = QStringLiteral("x"), sub, b;
    fMailRule::SplitRuleQuery(QStringLiteral("(アドレス Like '*o''neil*' or アドレス Like '*b''*') AND (本文 Like '*契約*')"), s, sub, b);
    EXPECT_EQ(s, QStringLiteral("x; o'neil; b'"));
    EXPECT_EQ(b, QStringLiteral("契約"));
    EXPECT_TRUE(fMailRule::IsSearchReference(QStringLiteral("検索条件12")));
    // The words 検索条件 inside a quoted term don't make a condition a reference to a saved search.
    EXPECT_FALSE(fMailRule::IsSearchReference(QStringLiteral("(件名 Like '*検索条件*')")));
}

TEST(RuleConditionsTest, DescriptionLinesAndMarkedTerms) {
    QString subject = QStringLiteral("見積"), body;
    const fMailRule::RuleDescription d = fMailRule::MakeRuleDescription(
        false, QStringLiteral("sales; info"), subject, body, QStringLiteral("受信フォルダ\\見積\\"), QStringLiteral("office"));
    EXPECT_EQ(d.text, QStringLiteral("宛先に 'sales' か 'info' を含む場合\r\nさらに件名に '見積' を含む場合\r\n"
                                     "'受信フォルダ\\見積\\' へ移動する\r\nさらに\r\n'office' に転送する"));
    QStringList marked;
    // The starts count from 1. "sales" follows the four characters 宛先に and a blank plus the quote,
    // so its index is 5 and its start 6; mid begins at p - 1 = 5 and runs to the closing quote at
    // 10.
    for (int p : d.starts)
        marked << d.text.mid(p - 1, d.text.indexOf(u'\'', p - 1) - (p - 1));
    EXPECT_EQ(marked, (QStringList{QStringLiteral("sales"), QStringLiteral("info"), QStringLiteral("見積"), QStringLiteral("受信フォルダ\\見積\\"), QStringLiteral("office")}));

    // A subject of blanks only and an empty folder add no line, and the ";" after "c" adds no
    // third address.
    QString empty1 = QStringLiteral("  "), empty2;
    EXPECT_EQ(fMailRule::MakeRuleDescription(false, QStringLiteral("a"), empty1, empty2, {}, QStringLiteral("b; c;")).text,
              QStringLiteral("宛先に 'a' を含む場合\r\nさらに\r\n'b' と 'c' に転送する"));
    EXPECT_EQ(fMailRule::MakeRuleDescription(true, {}, empty1, empty2, {}, {}).text, QStringLiteral("検索条件 '' に該当する顧客の場合"));

    // In the box the marks cover the terms only.
    QTextEdit box;
    fMailRule::ShowRuleDescription(d, &box);
    // Positions are looked up in the text the box shows, because d.text has two characters for
    // each line break and the document has one.
    const QString shown = box.toPlainText();
    for (const QString& term : marked) {
        QTextCursor c(box.document());
        // charFormat() gives the format of the character before the cursor, hence the + 1 to test
        // the first character of the term. Below, the same + 1 tests the closing quote.
        c.setPosition(int(shown.indexOf(term)) + 1);
        EXPECT_TRUE(c.charFormat().fontUnderline()) << term.toStdString();
        EXPECT_EQ(c.charFormat().foreground().color(), QColor(0, 0, 255));
        c.setPosition(int(shown.indexOf(term) + term.size()) + 1);
        EXPECT_FALSE(c.charFormat().fontUnderline()) << term.toStdString();
    }
}

class RuleCheckTest : public SendFixture {};

TEST_F(RuleCheckTest, TheTestRefusesWhatTheDatabaseCannotRunOrMatch) {
    fMailRule w;
    // A rule without a sender or subject gives an empty tested text, which has to pass.
    EXPECT_TRUE(w.CheckRuleQuery({}));
    EXPECT_TRUE(w.CheckRuleQuery(QStringLiteral("(アドレス Like '*o''neil*') AND (件名 Like '*見積*')")));
    // A typed "[" as the boxes store it is a character, no broken pattern.
    QString bracketed = QStringLiteral("[至急"), noBody;
    EXPECT_TRUE(w.CheckRuleQuery(fMailRule::MakeRuleQuery(QStringLiteral("[x]"), bracketed, noBody).tested));
    EXPECT_TRUE(boxes.isEmpty());

    // No such column exists, so running the condition fails and the error is told in one box.
    EXPECT_FALSE(w.CheckRuleQuery(QStringLiteral("(宛先不明 Like '*x*')")));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("仕訳ルール作成エラー"));
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("ErrNumber："))) << boxes[0].prompt.toStdString();
    EXPECT_TRUE(boxes[0].prompt.contains(QStringLiteral("\r\nErrDescription：")));

    // A typed "[" is a character: the condition runs, nothing more is told.
    QString subject, body;
    EXPECT_TRUE(w.CheckRuleQuery(fMailRule::MakeRuleQuery(QStringLiteral("[abc"), subject, body).tested));
    // The one box is still that of the unknown column above.
    EXPECT_EQ(boxes.size(), 1);
}
