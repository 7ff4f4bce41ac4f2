// The safe preview of an HTML mail: forbidden tags, blocked references and the
// character-set declaration, and the unblocking by removing the marker.
#include "mail/MailStoreFixture.h"
#include "mail/mMail_html.h"

namespace {

// A capital M in the expected texts below becomes this marker, so those texts can hold no M of
// their own.
const QString M = QStringLiteral("$$==%%==$$");

// Lets the cases write a double quote as Q: <a href=QaQ> becomes <a href="a">. Each capital Q is
// replaced, so a text cannot contain a real one.
QString q(const char* text) {
    return QString::fromUtf8(text).replace(QLatin1Char('Q'), QLatin1Char('"'));
}

} // namespace

class MailHtmlTest : public MailStoreFixture {
protected:
    void setTags(const QStringList& tags) {
        // The old rows go first, since the cases of one test share the table; numbering from 1
        // keeps the list's order.
        mail.execute(QStringLiteral("DELETE FROM 禁止タグマスタ"));
        for (int i = 0; i < tags.size(); ++i)
            mail.execute(QStringLiteral("INSERT INTO 禁止タグマスタ (番号, タグ) VALUES (?,?)"), {i + 1, tags[i]});
    }
};

// The "<" together with the tag's name, in upper or lower case, turns into "&lt;", while the rest
// of the tag stays as text. "</SCRIPT>" survives because a slash follows its "<". With i before
// iframe, "<iframe>" is already "&lt;frame>" when the second row is tried, so that row finds
// nothing.
TEST_F(MailHtmlTest, ForbiddenTagsLoseTheirOpening) {
    const struct Case {
        const char* name;
        QStringList tags;
        const char* in;
        const char* out;
    } cases[] = {
        {"script in capitals", {"script"}, "<SCRIPT src=Qa.jsQ>x</SCRIPT><p>", "&lt; src=Qa.jsQ>x</SCRIPT><p>"},
        {"prefix match", {"frame"}, "<frameset><iframe>", "&lt;set><iframe>"},
        {"form is skipped", {"form"}, "<form action=Qx.cgiQ>", "<form action=Qx.cgiQ>"},
        {"empty tag turns every <", {""}, "<b>a</b>", "&lt;b>a&lt;/b>"},
        {"rows in order", {"i", "iframe"}, "<iframe>", "&lt;frame>"},
        {"no rows", {}, "<script>", "<script>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setTags(c.tags);
        EXPECT_EQ(mMail::ReplaceForbiddenTags(mail, q(c.in)), q(c.out));
    }
}

// The marker goes in after the second character of the found text, whose own case is kept: "src="
// gives sr, marker, c=. For href= a target attribute also follows the closing quote, unless the
// address starts with "#".
TEST_F(MailHtmlTest, BlockReferences) {
    const struct Case {
        const char* name;
        const char* find;
        const char* end;
        const char* in;
        const char* out; // M stands for the marker
    } cases[] = {
        {"link", "href=", "Q", "<a href=Qhttp://x/Q>x</a>", "<a hrMef=Qhttp://x/Q target=Q_blankQ >x</a>"},
        {"anchor link", "href=", "Q", "<a HREF=Q#topQ>", "<a HRMEF=Q#topQ>"},
        {"two links", "href=", "Q", "<a href=QaQ><a href=QbQ>",
         "<a hrMef=QaQ target=Q_blankQ ><a hrMef=QbQ target=Q_blankQ >"},
        {"image", "src=", "Q", "<img src=Qa.gifQ>", "<img srMc=Qa.gifQ>"},
        {"background", "background=", "Q", "<body background=Qb.gifQ>", "<body baMckground=Qb.gifQ>"},
        {"style url", "url(", ")", "a{background:url(x.png)}", "a{background:urMl(x.png)}"},
        {"unquoted takes the next quote", "src=", "Q", "<img src=a.gif><p class=QxQ>",
         "<img srMc=a.gif><p class=QxQ>"},
        {"no end leaves it and later ones", "src=", "Q", "<img src=a.gif><img src=b.gif>",
         "<img src=a.gif><img src=b.gif>"},
        {"nothing to find", "src=", "Q", "<p>plain</p>", "<p>plain</p>"},
        {"empty", "href=", "Q", "", ""},
        {"find at the end", "href=", "Q", "<a href=", "<a href="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString expected = q(c.out);
        expected.replace(QLatin1Char('M'), M);
        EXPECT_EQ(mMail::BlockHtmlReferences(q(c.find), q(c.in), q(c.end)), expected);
    }
}

// Mode 0 turns forbidden tags into text and sets the character set; mode 1 also blocks references.
// The src of the replaced script tag is blocked too, as the search goes by attribute text and not
// by tag.
TEST_F(MailHtmlTest, PreviewByMode) {
    setTags({"script"});
    const QString source = q("<meta http-equiv=QContent-TypeQ content=Qtext/html; charset=shift_jisQ>\n"
                             "<script src=Qa.jsQ></script>\n"
                             "<a href=Qhttp://x/Q><img src=Qhttp://x/a.gifQ></a>\n");
    QString mode0 = source;
    mMail::MakeSafeHtmlPreview(mail, mode0, 0);
    EXPECT_EQ(mode0, q("<meta http-equiv=QContent-TypeQ content=Qtext/html; charset=iso-2022-jpQ>\n"
                       "&lt; src=Qa.jsQ></script>\n"
                       "<a href=Qhttp://x/Q><img src=Qhttp://x/a.gifQ></a>\n"));

    QString mode1 = source;
    mMail::MakeSafeHtmlPreview(mail, mode1, 1);
    EXPECT_EQ(mode1, q("<meta http-equiv=QContent-TypeQ content=Qtext/html; charset=iso-2022-jpQ>\n"
                       "&lt; srMc=Qa.jsQ></script>\n"
                       "<a hrMef=Qhttp://x/Q target=Q_blankQ ><img srMc=Qhttp://x/a.gifQ></a>\n")
                         .replace(QLatin1Char('M'), M));

    // The unblocking command removes the marker: every attribute comes back as it was.
    QString unblocked = mode1;
    // The target attribute carries no marker and stays, so the text still differs from the mode 0
    // result.
    unblocked.remove(M);
    EXPECT_EQ(unblocked, q("<meta http-equiv=QContent-TypeQ content=Qtext/html; charset=iso-2022-jpQ>\n"
                           "&lt; src=Qa.jsQ></script>\n"
                           "<a href=Qhttp://x/Q target=Q_blankQ ><img src=Qhttp://x/a.gifQ></a>\n"));
}

// An existing declaration is matched in upper or lower case and rewritten as iso-2022-jp; a
// text/html without one gets "; charset=us-ascii" before its closing quote.
TEST_F(MailHtmlTest, CharsetDeclarations) {
    // With no forbidden tags the "<" of each case stays, so only the declaration can change.
    setTags({});
    const struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"<meta content=Qtext/html; charset=shift_jisQ>", "<meta content=Qtext/html; charset=iso-2022-jpQ>"},
        {"<meta content=Qtext/htmlQ>", "<meta content=Qtext/html; charset=us-asciiQ>"},
        {"<META CONTENT=QTEXT/HTML; CHARSET=UTF-8Q>", "<META CONTENT=QTEXT/HTML; charset=iso-2022-jpQ>"},
        // The shortest run up to ">" on the same line only.
        {"charset=utf-8\n<p>", "charset=utf-8\n<p>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        QString text = q(c.in);
        mMail::MakeSafeHtmlPreview(mail, text, 0);
        EXPECT_EQ(text, q(c.out));
    }
}
