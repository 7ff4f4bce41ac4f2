// The generated search scripts, run by perl as a web server runs a CGI program: the
// files themselves, when they are written again, the requests of a list (search,
// sorting, paging), the page they print, hostile requests and the member login.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

#include "WebFixture.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "web/Html.h"
#include "web/styles/SearchData.h"
#include "web/styles/cMakeSearchCGI.h"

namespace {

using namespace WebTest;

// One answer of a script: its header lines and its body (CP932 decoded).
struct Response {
    int exitCode = -1;
    // Header lines are matched by exact byte prefix, so upper and lower case and the space after
    // the colon count.
    QList<QByteArray> headers;
    QString body;
    // The CP932 bytes as the script sent them, for checks that decoding would blur, such as the
    // two bytes of one character.
    QByteArray rawBody;
    QByteArray errors;
    bool hasHeader(const QByteArray& start) const {
        return std::any_of(headers.begin(), headers.end(), [&](const QByteArray& h) { return h.startsWith(start); });
    }
    // Gives the first line with that prefix, or an empty array when there is none; cookieOf then
    // yields an empty cookie.
    QByteArray header(const QByteArray& start) const {
        for (const QByteArray& h : headers)
            if (h.startsWith(start))
                return h;
        return {};
    }
    // The rows of the list table, by their first cell.
    QStringList rows() const {
        QStringList out;
        // The class must be the first attribute, in single quotes, and the cell text must start
        // with N and digits. Comment cells (colspan first) and limited rows (double quotes, text
        // R1, R2) therefore do not count; a rowspan after the class is allowed.
        static const QRegularExpression cell(QStringLiteral("<td class='(?:odd|even)'[^>]*>(N\\d+)"));
        for (auto m = cell.globalMatch(body); m.hasNext();)
            out << m.next().captured(1);
        return out;
    }
};

// The text is turned into CP932 before it is encoded, as the scripts work on CP932 bytes: 表
// becomes %95%5C. The result is plain ASCII, so toLatin1 loses nothing later.
QString percent(const QString& text) { return QString::fromLatin1(TextCodec::toCp932(text).toPercentEncoding()); }

// Each test writes the scripts with writeScripts, writes lists with list, and then sends requests
// through get or member. Both scripts and their data live under tool/DaDivu of the fixture's
// folder, so nothing carries over in the script files unless a test runs both steps itself.
class SearchScriptTest : public WebFixture {
protected:
    void SetUp() override {
        WebFixture::SetUp();
        HpGeneralSetting.AddOptionCurrent = AppFolder() + QStringLiteral("tool\\DaDivu.exe");
        // The quote and the backslash in the id could end or escape a Perl string, and the second
        // CP932 byte of 表 in the password is itself a backslash (95 5C). The login tests pass only
        // if the generator and the scripts treat these as data.
        HpGeneralSetting.MemberID = QStringLiteral("o'k\\会員");
        HpGeneralSetting.PassWord = QStringLiteral("pa ss'表");
        // This also creates tool/DaDivu and cdata on the way, where the public script and the list
        // data go.
        QDir().mkpath(folder.path(QStringLiteral("tool/DaDivu/cdata/kaiin")));
        // Entry 0 serves the public lists and entry 1 the member lists, see the choice in list().
        HpKyojyu[0].SearchCgi = 1;
        HpKyojyu[1].SearchCgi = 1;
        // With 20 rows a page, the 45 rows of the paging test make pages of 20, 20 and 5.
        HpKyojyu[0].PageCutFlg = 1;
        HpKyojyu[0].PageCut = 20;
        HpKyojyu[1].PageCutFlg = 1;
        HpKyojyu[1].PageCut = 20;
    }
    // The generator is given paths with backslashes; path() names the same folder with slashes for
    // the test's own file access.
    QString root() const { return AppFolder() + QStringLiteral("tool\\DaDivu\\"); }
    QString path(const QString& relative) { return folder.path(QStringLiteral("tool/DaDivu/") + relative); }
    // A file that can't be opened reads as empty, so a test that needs the file must check for
    // content first.
    QByteArray bytes(const QString& relative) {
        QFile f(path(relative));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The order matters: the member step is the one that clears the PasswordChange key. Run first,
    // it would leave the public step without the sign that the login has changed.
    void writeScripts() {
        cMakeSearchCGI cgi;
        cgi.CGIPath = root() + QStringLiteral("list.cgi");
        cgi.MakeSearchCGI();
        cgi.CGIPath = root() + QStringLiteral("cdata\\kaiin\\list.cgi");
        cgi.MakeMemberSearchCGI();
    }

    // A residential list of count rows N1.. with rents 30000 + 1000 n (every seventh
    // without rent), layouts 10 to 90 and types A/B; the numbers in rough are limited
    // rows at position roughPosition. Written by the program's writer.
    void list(const QString& id, int count, bool memberList = false, const QList<int>& rough = {},
              const QString& roughPosition = QStringLiteral("0")) {
        QStringList rows;
        for (int n = 1; n <= count; ++n) {
            // N1 has 31000 and N45 has 75000; N7, N14 and so on have 0, which the row shows as 相談
            // in place of a number.
            const int rent = n % 7 == 0 ? 0 : 30000 + 1000 * n;
            // N1, N10, N19, N28 and N37 get 20, N8 gets 90 and N9 gets 10, so no layout is above
            // 90.
            const int layout = 10 + 10 * (n % 9);
            const QString type = n % 2 ? QStringLiteral("A") : QStringLiteral("マンション");
            addLive(n, {{QStringLiteral("賃料"), rent}, {QStringLiteral("間取番号"), layout}, {QStringLiteral("タイプ"), type}});
            const bool limited = rough.contains(n);
            // Fields are separated by <> and counted from 0: 4 is the comment, 5 the layout, 6 the
            // rent, 7 the type, 8 the position and 9 the limited row. The sort numbers s=6 and s=7
            // and the field numbers in the common files of the tests mean these places, so a field
            // added in between shifts them all. The link's class is "even" on purpose, to show
            // that the script sets it anew.
            rows << QStringLiteral("N%1<a href=\"d%1.html\" class=\"even\">詳細</a><><>Seven Heights %1<>room<>%2<>%3<>%4<>%5<>%6<>%7")
                        .arg(n)
                        .arg(n == 3 ? QStringLiteral("<b>comment</b>") : QString())
                        .arg(layout)
                        .arg(rent > 0 ? QString::number(rent) : QStringLiteral("相談"))
                        .arg(type)
                        .arg(limited ? roughPosition : QStringLiteral("1"))
                        .arg(limited ? QStringLiteral("<tr><td class=\"odd\" colspan=3>R%1</td></tr>").arg(n) : QString());
        }
        // The recordset is opened after the loop has added its records, and the run state is
        // filled before MakeWebSearchData is called.
        Html::Run().Row = db.openRecordset(QStringLiteral("SELECT * FROM T_取扱物件"), ldb::RecordsetKind::Snapshot);
        Html::Run().LiveTableSql = QStringLiteral("SELECT * FROM T_取扱物件");
        Html::Run().RunKind = 0;
        Html::Run().MemberRun = memberList;
        // A slash in a title separates the two lines of a table head: 物件名/部屋 is printed as 物件名<br
        // />部屋.
        Html::MakeWebSearchData(HpKyojyu[memberList ? 1 : 0],
                                {QStringLiteral("詳細"), QStringLiteral("物件名/部屋"), QStringLiteral("Webコメント/間取番号"),
                                 QStringLiteral("賃料/タイプ"), QStringLiteral("ラフ位置/ラフ")},
                                rows, id, QStringLiteral("<html><body>"), QStringLiteral("</body></html>"));
        // The run state outlives this call, so the recordset and the SQL are released before the
        // table is emptied.
        Html::Run().Row = {};
        Html::Run().LiveTableSql.clear();
        // Some tests write several lists; without this the records of one list would still be in
        // the table when the next is written.
        db.execute(QStringLiteral("DELETE FROM T_取扱物件"));
    }

    // Runs the script once with the environment of a CGI request and splits its output into
    // headers and body. A request is a POST exactly when post has content.
    Response run(const QString& script, const QByteArray& query, const QByteArray& cookie = {}, const QByteArray& post = {}) {
        QProcess perl;
        // The system environment is kept as the base, so that perl is still found by its search
        // path.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("GATEWAY_INTERFACE"), QStringLiteral("CGI/1.1"));
        env.insert(QStringLiteral("REQUEST_METHOD"), post.isEmpty() ? QStringLiteral("GET") : QStringLiteral("POST"));
        env.insert(QStringLiteral("QUERY_STRING"), QString::fromLatin1(query));
        env.insert(QStringLiteral("SCRIPT_NAME"), QStringLiteral("/list.cgi"));
        env.insert(QStringLiteral("SERVER_NAME"), QStringLiteral("localhost"));
        env.insert(QStringLiteral("SERVER_PORT"), QStringLiteral("80"));
        if (!cookie.isEmpty())
            env.insert(QStringLiteral("HTTP_COOKIE"), QString::fromLatin1(cookie));
        if (!post.isEmpty()) {
            env.insert(QStringLiteral("CONTENT_TYPE"), QStringLiteral("application/x-www-form-urlencoded"));
            // A CGI program learns from this length how much of its input is the form.
            env.insert(QStringLiteral("CONTENT_LENGTH"), QString::number(post.size()));
        }
        perl.setProcessEnvironment(env);
        const QFileInfo file(path(script));
        // perl gets the bare file name, so the script's own folder must be the working directory,
        // as it commonly is under a web server.
        perl.setWorkingDirectory(file.absolutePath());
        perl.start(QStringLiteral("perl"), {file.fileName()});
        perl.write(post);
        // Closing the channel ends the script's input; a script that reads to the end would
        // otherwise wait until the timeout.
        perl.closeWriteChannel();
        perl.waitForFinished(30000);
        Response r;
        r.exitCode = perl.exitCode();
        r.errors = perl.readAllStandardError();
        const QByteArray out = perl.readAllStandardOutput();
        // The first empty line ends the headers. Without one the whole output counts as headers
        // and the body stays empty.
        const qsizetype end = out.indexOf("\n\n");
        const QByteArray head = end < 0 ? out : out.left(end);
        r.headers = head.split('\n');
        r.rawBody = end < 0 ? QByteArray() : out.mid(end + 2);
        r.body = TextCodec::fromCp932(r.rawBody);
        return r;
    }
    Response get(const QByteArray& query, const QByteArray& cookie = {}) { return run(QStringLiteral("list.cgi"), query, cookie); }
    Response member(const QByteArray& query, const QByteArray& cookie = {}, const QByteArray& post = {}) {
        return run(QStringLiteral("cdata/kaiin/list.cgi"), query, cookie, post);
    }
    // The list id is fixed to m1, so a test that expects rows after a login must first write a
    // member list of that name.
    QByteArray loginPost(const QString& id, const QString& password, bool save = true) {
        return "i=m1&soft=1&member=1&login=" + percent(id).toLatin1() + "&pass=" + percent(password).toLatin1()
               + (save ? "&save=1" : "");
    }
    // The cookie pair a login answer sets, "dazevez_ez=<token>".
    static QByteArray cookieOf(const Response& r) {
        // 12 is the length of "Set-Cookie: "; the pair runs from there to the first semicolon,
        // leaving out path, expiry and HttpOnly.
        const QByteArray line = r.header("Set-Cookie: ");
        return line.mid(12, line.indexOf(';') - 12);
    }
};

TEST_F(SearchScriptTest, ScriptsAreAsciiWithLfAndCompile) {
    writeScripts();
    for (const char* script : {"list.cgi", "cdata/kaiin/list.cgi"}) {
        SCOPED_TRACE(script);
        const QByteArray b = bytes(QLatin1String(script));
        ASSERT_FALSE(b.isEmpty());
        // Line 3 carries the version between CP932 brackets; everything after it is ASCII.
        EXPECT_TRUE(b.startsWith("#!/usr/bin/perl\n#\n#  " + TextCodec::toCp932(QStringLiteral("【 Version"))));
        // The first two lines take bytes 0 to 17 and the third starts at 18, so a search from 20
        // finds the end of the version line.
        const QByteArray rest = b.mid(b.indexOf('\n', 20));
        // Where char is signed, a byte from 0x80 up is negative and would pass the comparison
        // without the cast.
        EXPECT_TRUE(std::all_of(rest.begin(), rest.end(), [](char c) { return uchar(c) < 0x80; }));
        EXPECT_FALSE(b.contains('\r'));
        // A web server often runs under another user, who needs the right to execute the script.
        EXPECT_TRUE(QFileInfo(path(QLatin1String(script))).permissions().testFlag(QFileDevice::ExeOther));
        // The password stands nowhere, in no form.
        EXPECT_FALSE(b.contains(TextCodec::toCp932(HpGeneralSetting.PassWord)));
        // This is the escaped form of 表, the password's last character, as an ASCII script would
        // have to spell it.
        EXPECT_FALSE(b.contains("\\x95\\x5C"));
        QProcess perl;
        perl.setWorkingDirectory(QFileInfo(path(QLatin1String(script))).absolutePath());
        // With -c perl checks the syntax and does not run the script's main code, so no request is
        // needed.
        perl.start(QStringLiteral("perl"), {QStringLiteral("-c"), QStringLiteral("list.cgi")});
        ASSERT_TRUE(perl.waitForFinished(30000));
        EXPECT_EQ(perl.exitCode(), 0) << perl.readAllStandardError().toStdString();
    }
    EXPECT_TRUE(bytes(QStringLiteral("list.cgi")).contains("\n#  " + TextCodec::toCp932(QStringLiteral("【 Version2.19 】")) + "\n"));
    // This is the name of the marker file that makes the public script redirect member requests,
    // see MemberEntryOfThePublicScript. The member script is the target of that redirect and must
    // hold neither the name nor a Location header.
    EXPECT_TRUE(bytes(QStringLiteral("list.cgi")).contains("chkNewCGI"));
    const QByteArray memberScript = bytes(QStringLiteral("cdata/kaiin/list.cgi"));
    EXPECT_TRUE(memberScript.contains("\n#  " + TextCodec::toCp932(QStringLiteral("【 Version1.02 】")) + "\n"));
    EXPECT_FALSE(memberScript.contains("chkNewCGI"));
    EXPECT_FALSE(memberScript.contains("Location"));
    // One login value for both scripts.
    static const QRegularExpression pw(QStringLiteral("my \\$user_pw = \"([^\"]+)\";"));
    // captured(1) is empty when nothing matches, and two empty texts would be equal; the prefix
    // check below makes sure that a value was really found.
    const QString publicPw = pw.match(QString::fromLatin1(bytes(QStringLiteral("list.cgi")))).captured(1);
    EXPECT_EQ(publicPw, pw.match(QString::fromLatin1(memberScript)).captured(1));
    EXPECT_TRUE(publicPw.startsWith(u"30000:"));
}

TEST_F(SearchScriptTest, ScriptsAreWrittenAgainWhenOlderOrTheLoginChanged) {
    // The two last flags say which script must differ from its old text afterwards. An older
    // version is replaced, an equal or newer one stays, and a changed password replaces both
    // whatever their version.
    const struct {
        const char* third;
        bool passwordChange;
        bool publicWritten;
        bool memberWritten;
        bool twoLines = false;  // the version line is the file's second and last line
    } cases[] = {
        {"#  \xE3\x80\x90 Version2.18 \xE3\x80\x91", false, true, false},  // 【 】 of an older script
        {"#  \xE3\x80\x90 Version2.19 \xE3\x80\x91", false, false, false},
        {"#  [ Version2.19 ]", false, false, false},
        {"#  [ Version2.19 ]", true, true, true},
        {"#  [ Version3.00 ]", false, false, false},
        {"#  [ Version3.00 ]", false, true, true, true},  // no third line: no version
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.third);
        // The old files have CRLF line ends, so the version must be read with a CR behind it. The
        // version line is converted to CP932, since the brackets 【 】 are not ASCII.
        const QByteArray old = c.twoLines ? "#!/usr/bin/perl\r\n" + TextCodec::toCp932(QString::fromUtf8(c.third)) + "\r\n"
                                          : "#!/usr/bin/perl\r\n#\r\n" + TextCodec::toCp932(QString::fromUtf8(c.third)) + "\r\nold\r\n";
        QByteArray memberOld = old;
        // The member script counts its versions separately: 2.18 becomes 1.08 and 2.19 becomes
        // 1.09, both above the current 1.02, and 3.00 becomes 1.02, which is equal. So no member
        // file is replaced for its version number alone.
        memberOld.replace("2.1", "1.0").replace("3.00", "1.02");
        for (const auto& [file, text] : {std::pair{"list.cgi", old}, std::pair{"cdata/kaiin/list.cgi", memberOld}}) {
            // The file object ends with each pass of the loop, which closes the file and flushes
            // its text before writeScripts reads it.
            QFile f(path(QLatin1String(file)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(text);
        }
        if (c.passwordChange)
            SettingsFile(SettingsPaths::sysDatFile()).write(QStringLiteral("DaDivu"), QStringLiteral("PasswordChange"), QStringLiteral("1"));
        writeScripts();
        EXPECT_EQ(bytes(QStringLiteral("list.cgi")) != old, c.publicWritten);
        EXPECT_EQ(bytes(QStringLiteral("cdata/kaiin/list.cgi")) != memberOld, c.memberWritten);
        // A null QString equals an empty one, so this holds whether the key is removed or only
        // emptied.
        EXPECT_EQ(SettingsFile(SettingsPaths::sysDatFile()).readText(QStringLiteral("DaDivu"), QStringLiteral("PasswordChange")), QString());
    }
    // The public check alone leaves the key for the member script.
    SettingsFile(SettingsPaths::sysDatFile()).write(QStringLiteral("DaDivu"), QStringLiteral("PasswordChange"), QStringLiteral("1"));
    cMakeSearchCGI cgi;
    cgi.CGIPath = root() + QStringLiteral("list.cgi");
    cgi.MakeSearchCGI();
    EXPECT_EQ(SettingsFile(SettingsPaths::sysDatFile()).readText(QStringLiteral("DaDivu"), QStringLiteral("PasswordChange")), u"1");
}

TEST_F(SearchScriptTest, SearchSortAndPaging) {
    writeScripts();
    list(QStringLiteral("10-1s"), 45);
    // Prices in a request count in units of 10000 yen. price1=5 leaves N20 to N45, 26 rows, less
    // N21, N28, N35 and N42 without rent: 22 rows on 2 pages. price2=3.3 leaves N1 to N3 and the
    // six rows without rent: 9. The rows column lists what the requested page shows, the total
    // counts over all pages.
    const struct {
        const char* query;
        int pages;
        QStringList rows;  // empty: not checked
        int total;
    } cases[] = {
        {"i=10-1s&soft=1&member=0", 3, {}, 45},
        {"i=10-1s&soft=1&member=0&p=3", 3, {"N41", "N42", "N43", "N44", "N45"}, 45},
        {"i=10-1s&soft=1&member=0&p=x", 3, {}, 45},
        // 5 万円 and more: rents from 50000 (N20 on), the rows without rent dropped.
        {"i=10-1s&soft=1&member=0&price1=5", 2, {}, 22},
        // Swapped bounds: 6 to 7 万円.
        {"i=10-1s&soft=1&member=0&price1=7&price2=6", 1, {"N30", "N31", "N32", "N33", "N34", "N36", "N37", "N38", "N39", "N40"}, 10},
        // Only an upper bound keeps the rows without rent.
        {"i=10-1s&soft=1&member=0&price2=3.3", 1, {"N1", "N2", "N3", "N7", "N14", "N21", "N28", "N35", "N42"}, 9},
        {"i=10-1s&soft=1&member=0&space1=20&space2=20&kind=A", 1, {"N1", "N19", "N37"}, 3},
        // Sorted by rent (field 6): descending with m=1, rows without rent last.
        {"i=10-1s&soft=1&member=0&s=6&m=1&price1=6.6", 1, {"N45", "N44", "N43", "N41", "N40", "N39", "N38", "N37", "N36"}, 9},
        {"i=10-1s&soft=1&member=0&s=6&price1=6.6", 1, {"N36", "N37", "N38", "N39", "N40", "N41", "N43", "N44", "N45"}, 9},
        // By type (field 7), compared as bytes: ascending, then descending, ties in file order.
        {"i=10-1s&soft=1&member=0&s=7&price1=6.6", 1, {"N37", "N39", "N41", "N43", "N45", "N36", "N38", "N40", "N44"}, 9},
        {"i=10-1s&soft=1&member=0&s=7&m=1&price1=6.6", 1, {"N36", "N38", "N40", "N44", "N37", "N39", "N41", "N43", "N45"}, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        const Response r = get(c.query);
        EXPECT_EQ(r.exitCode, 0) << r.errors.toStdString();
        // The whole header list is compared, so an extra header fails as well as a missing one.
        EXPECT_EQ(r.headers, QList<QByteArray>{"Content-type:text/html"});
        EXPECT_TRUE(r.body.startsWith(u"<html><body>\r\n  <form method='get' name='data' action='list.cgi'>\n")) << r.body.left(200).toStdString();
        EXPECT_TRUE(r.body.endsWith(u"</body></html>\r\n"));
        // The footer file comes after an empty line, as the header does.
        EXPECT_TRUE(r.body.contains(u"\n\n</body></html>")) << r.body.right(80).toStdString();
        EXPECT_TRUE(r.body.contains(QStringLiteral("<span class='red'>%1</span> ページ中 ").arg(c.pages)));
        EXPECT_TRUE(r.body.contains(QStringLiteral("(該当物件数 <span class='red'>%1</span> 件)</div><br />").arg(c.total)));
        if (!c.rows.isEmpty())
            EXPECT_EQ(r.rows(), c.rows);
    }
    // A page past the end, and page 0, show the paging bar over an empty table.
    for (const char* query : {"i=10-1s&soft=1&member=0&p=99", "i=10-1s&soft=1&member=0&p=0"}) {
        SCOPED_TRACE(query);
        const Response r = get(query);
        EXPECT_EQ(r.exitCode, 0) << r.errors.toStdString();
        EXPECT_TRUE(r.body.contains(QStringLiteral("<span class='red'>3</span> ページ中 ")));
        EXPECT_TRUE(r.rows().isEmpty()) << r.rows().join(u' ').toStdString();
    }
    const Response first = get("i=10-1s&soft=1&member=0");
    // Of the 45 rows only the first 20 stand on the page when the request names no page.
    EXPECT_EQ(first.rows().size(), 20);
    // The rows without rent have no part in the lowest choice, which would otherwise be 0.
    EXPECT_TRUE(first.body.contains(u"<option value='3.1'>3.1</option>"));   // lowest rent 31000
    EXPECT_TRUE(first.body.contains(u"<option value='7.5'>7.5</option>"));   // highest 75000
    EXPECT_FALSE(first.body.contains(u"<option value='7.55'>"));
    EXPECT_TRUE(first.body.contains(u"<option value='180'>2LDK</option>") == false);  // layouts 10 to 90 only
    EXPECT_TRUE(first.body.contains(u"<option value='90'>1SLDK</option>"));
    EXPECT_TRUE(first.body.contains(u"<option value='マンション'>マンション</option>"));
    // Both paging bars, the links keep the request's values and the mode as received.
    EXPECT_EQ(first.body.count(u"<div class='paging'>"), 2);
    EXPECT_TRUE(first.body.contains(u" <a href='list.cgi?p=2&amp;s=&amp;soft=1&amp;member=0&amp;i=10-1s&amp;price1=&amp;price2=&amp;"
                                    u"space1=&amp;space2=&amp;area1=&amp;area2=&amp;kind=&amp;m='>2</a> "));
    // Sort links carry the inverted mode; with no sort the rent link shows sort1.
    EXPECT_TRUE(first.body.contains(u"&nbsp;[&nbsp;<a href='list.cgi?s=6&amp;s=&amp;soft=1") );
    // The request carried no m, so the link offers m=1. The rent link has the icon although no
    // sort was asked for.
    EXPECT_TRUE(first.body.contains(u"&amp;m=1' title='賃料で並び替え'><img src='image/sort1.gif' />賃料で並び替え</a>&nbsp;"));
    EXPECT_TRUE(first.body.contains(u"title='間取で並び替え'>間取で並び替え</a>&nbsp;"));
    EXPECT_TRUE(first.body.contains(u"title='タイプで並び替え'>タイプで並び替え</a>&nbsp;]"));
    // Once a sort is asked for, the icon moves to that field's link, and m=1 changes it from sort1
    // to sort2.
    const Response byType = get("i=10-1s&soft=1&member=0&s=7&m=1");
    EXPECT_TRUE(byType.body.contains(u"><img src='image/sort2.gif' />タイプで並び替え</a>"));
    EXPECT_TRUE(byType.body.contains(u"title='賃料で並び替え'>賃料で並び替え</a>"));
    // Swapped bounds are shown in order.
    const Response swapped = get("i=10-1s&soft=1&member=0&price1=7&price2=6");
    EXPECT_LT(swapped.body.indexOf(u"<option value='6' selected>"), swapped.body.indexOf(u"<option value='7' selected>"));
}

TEST_F(SearchScriptTest, RowsTheirClassesCommentsAndLimitedRows) {
    writeScripts();
    // N2 and N4 become limited rows at position 0. Their stored HTML says class "odd" for both, so
    // an "even" in the answer can only come from the script.
    list(QStringLiteral("x"), 5, false, {2, 4}, QStringLiteral("0"));
    // The rent of N2, 32000, is below the bound as well, yet its limited row must appear. What
    // remains is R2, R4 and N5, with the classes odd, even and odd.
    const Response r = get("i=x&soft=1&member=0&s=6&price1=3.4");  // N1 to N3 below 3.4 万円
    EXPECT_EQ(r.exitCode, 0) << r.errors.toStdString();
    // The limited rows always pass and come first; the first row is odd, its cells follow.
    const qsizetype r2 = r.body.indexOf(u"<tr><td class=\"odd\" colspan=3>R2</td></tr>\n");
    const qsizetype r4 = r.body.indexOf(u"<tr><td class=\"even\" colspan=3>R4</td></tr>\n");
    const qsizetype n5 = r.body.indexOf(u"<td class='odd'>N5<a href=\"d5.html\" class=\"odd\">詳細</a></td>");
    // indexOf gives -1 for a text that is not found, so this check also anchors the two order
    // checks that follow.
    EXPECT_GE(r2, 0);
    EXPECT_GT(r4, r2);
    EXPECT_GT(n5, r4) << r.body.toStdString();
    // Only class values change: the name keeps its "even".
    EXPECT_TRUE(r.body.contains(u"<td class='odd'>Seven Heights 5<br />room</td>"));
    // The limited rows are on the page too, but rows() sees only the ordinary ones.
    EXPECT_EQ(r.rows(), QStringList{QStringLiteral("N5")});
    EXPECT_TRUE(r.body.contains(u"          <th>詳細</th>\n          <th>物件名<br />部屋</th>\n"));

    const Response all = get("i=x&soft=1&member=0");
    // N3 is the row with a comment. The comment gets a table row of its own below, so the first
    // cell spans two; a row without comment, like N1, has no rowspan.
    EXPECT_TRUE(all.body.contains(u"<td class='odd' rowspan='2'>N3<a href=\"d3.html\" class=\"odd\">詳細</a></td>"));
    EXPECT_TRUE(all.body.contains(u"            <tr>\n              <td colspan='1' class='odd'><b>comment</b></td>\n            </tr>\n"));
    EXPECT_FALSE(all.body.contains(u"rowspan='2'>N1"));

    // No row passes: the paging bar says so and the table has only its heads.
    list(QStringLiteral("z"), 2);
    // The bound is 1000000 yen, far above the two rents of 31000 and 32000.
    const Response none = get("i=z&soft=1&member=0&price1=100");
    EXPECT_TRUE(none.body.contains(u"    <div class='paging'><span class='red'>0</span> 件</div><br />\n"));
}

TEST_F(SearchScriptTest, PriceChoicesOfACommonLine) {
    writeScripts();
    list(QStringLiteral("y"), 1);
    // The common file is replaced after list() has written it, so the choices come from the values
    // below while the row file stays as it was.
    QFile common(path(QStringLiteral("cdata/y_common.dat")));
    ASSERT_TRUE(common.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The price line holds the field number, the lowest value, the highest value and the step: 3.5
    // to 4 by 0.5 gives two choices. A line with -1 leaves its selection out of the form, as the
    // check for kind shows.
    common.write("viewcount=0<>\r\nbukken=2<>\r\nprice=6<>3.5<>4<>0.5<>\r\nspace=-1<>\r\narea=-1<>\r\nkind=-1<>\r\nrough=8<>\r\n");
    common.close();
    const Response r = get("i=y&soft=1&member=0&price1=4");
    EXPECT_TRUE(r.body.contains(u"    <select name='price1'>\n      <option value=''>---</option>\n      <option value='3.5'>3.5</option>\n"
                                u"      <option value='4' selected>4</option>\n    </select>\n"));
    EXPECT_TRUE(r.body.contains(u"rowspan='2' ><input type='image'"));
    EXPECT_FALSE(r.body.contains(u"name='kind'"));
    EXPECT_EQ(r.rows().size(), 0);  // rent 31000 is below 4 万円
    // A fine step over a wide range still offers every choice up to the highest.
    ASSERT_TRUE(common.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // 0 to 60 by 0.01 makes 6001 choices. 0.01 has no exact binary form, so a sum built up step by
    // step can drift past the end or print as something other than 59.99.
    common.write("viewcount=0<>\r\nbukken=2<>\r\nprice=6<>0<>60<>0.01<>\r\nspace=-1<>\r\narea=-1<>\r\nkind=-1<>\r\nrough=8<>\r\n");
    common.close();
    const Response wide = get("i=y&soft=1&member=0");
    EXPECT_TRUE(wide.body.contains(u"<option value='59.99'>59.99</option>\n      <option value='60'>60</option>\n    </select>"));
}

TEST_F(SearchScriptTest, AreaChoicesReachTheLargestArea) {
    writeScripts();
    list(QStringLiteral("y"), 1);
    QFile common(path(QStringLiteral("cdata/y_common.dat")));
    ASSERT_TRUE(common.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The areas 10 to 60010 by 10 also make 6001 choices, this time with whole numbers; the last
    // must be offered in both selections.
    common.write("viewcount=0<>\r\nbukken=2<>\r\nprice=-1<>\r\nspace=-1<>\r\narea=6<>10<>60010<>10<>\r\nkind=-1<>\r\nrough=8<>\r\n");
    common.close();
    const Response r = get("i=y&soft=1&member=0");
    for (const char* select : {"area1", "area2"}) {
        SCOPED_TRACE(select);
        // The first section takes what follows the opening of this one select, the second cuts it
        // at the next closing tag, so the choices of the other select can't satisfy the checks.
        const QString body = r.body.section(QStringLiteral("<select name='") + QString::fromLatin1(select) + u'\'', 1).section(QStringLiteral("</select>"), 0, 0);
        EXPECT_TRUE(body.contains(u"<option value='10'>10</option>\n"));
        EXPECT_TRUE(body.endsWith(u"<option value='60000'>60000</option>\n      <option value='60010'>60010</option>\n    ")) << body.right(200).toStdString();
    }
}

TEST_F(SearchScriptTest, HostileRequests) {
    writeScripts();
    list(QStringLiteral("x"), 3);
    list(QStringLiteral("表示"), 2);
    // This list really exists, so its refusal below comes from the two dots in the name and not
    // from a missing file.
    list(QStringLiteral("a..b"), 1);
    const QByteArray error = "<div>物件データが見つかりません</div>";
    // The ids try the parent folder, a zero byte, encoded dots, a slash, a backslash, an empty
    // name and a lone first byte of a CP932 pair. Each must end in the same message, without a
    // search form.
    for (const char* id : {"../x", "a..b", "a%00b", "%2e%2e", ".", "", "cdata%2Fx", "%5Cx", "%82"}) {
        SCOPED_TRACE(id);
        const Response r = get(QByteArray("soft=1&member=0&i=") + id);
        EXPECT_TRUE(r.body.contains(QString::fromUtf8(error))) << r.body.toStdString();
        EXPECT_FALSE(r.body.contains(u"<form"));
    }
    // The second byte of 表 is a backslash, the same byte that is refused in %5Cx. The id must
    // therefore be judged by characters, not by single bytes.
    const Response found = get("soft=1&member=0&i=" + percent(QStringLiteral("表示")).toLatin1());
    EXPECT_EQ(found.rows(), (QStringList{QStringLiteral("N1"), QStringLiteral("N2")}));
    EXPECT_TRUE(found.rawBody.contains("name='i' value='\x95\x5C\x8E\xA6'"));

    // Each parameter in turn gets line breaks, a header and a tag as its value. soft, member and i
    // then occur twice in the query, which must not let the value through either.
    for (const char* name : {"soft", "member", "i", "price1", "price2", "space1", "space2", "area1", "area2", "kind", "p", "s", "m"}) {
        SCOPED_TRACE(name);
        QByteArray query = "soft=1&member=0&i=x";
        query += QByteArray("&") + name + "=1%0d%0aSet-Cookie:%20a=b%0d%0a%0d%0a<x-y>";
        const Response r = get(query);
        EXPECT_EQ(r.headers, QList<QByteArray>{"Content-type:text/html"});
        EXPECT_FALSE(r.rawBody.contains("\nSet-Cookie"));
        EXPECT_FALSE(r.rawBody.contains("<x-y>"));
    }
    const Response echoed = get("soft=1&member=0&i=x&price1=%3Cscript%3E&kind=%27%3E%3Cimg%3E");
    EXPECT_FALSE(echoed.body.contains(u"<script>"));
    EXPECT_FALSE(echoed.body.contains(u"'><img>"));
    // The value is still passed on in the links, but percent-encoded, so it can't close the
    // attribute it stands in.
    EXPECT_TRUE(echoed.body.contains(u"kind=%27%3E%3Cimg%3E"));
    EXPECT_EQ(echoed.rows().size(), 0);  // no row has that type
    const Response redirect = get("soft=1&member=1&i=x&kind=%0d%0aSet-Cookie:%20a");
    EXPECT_FALSE(redirect.hasHeader("Set-Cookie"));
}

TEST_F(SearchScriptTest, MemberEntryOfThePublicScript) {
    writeScripts();
    list(QStringLiteral("m1"), 3, true);
    // No marker yet: the public script's own login, whose form posts back to it.
    const Response login = get("i=m1&soft=1&member=1");
    EXPECT_TRUE(login.body.contains(u"<div>会員専用物件へログインします｡</div>"));
    EXPECT_TRUE(login.body.contains(u"<form method='post' name='data' action='list.cgi'>"));
    EXPECT_TRUE(login.body.contains(u"<input type='hidden' name='member' value='1'>"));
    // The query is empty here: the list id and the login arrive in the posted form alone.
    const Response in = run(QStringLiteral("list.cgi"), {}, {}, loginPost(HpGeneralSetting.MemberID, HpGeneralSetting.PassWord));
    EXPECT_EQ(in.rows().size(), 3) << in.body.toStdString();

    // The marker is an empty file; its presence alone switches the public script from its own
    // login to the redirect.
    QFile marker(path(QStringLiteral("cdata/chkNewCGI")));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    const Response moved = get("i=m1&soft=1&member=1&p=2");
    // The search values are carried over, empty ones included, but the page p=2 is not, and m
    // arrives inverted as in the sort links.
    EXPECT_EQ(moved.headers, (QList<QByteArray>{"Content-type:text/html",
                                                "Location: ./cdata/kaiin/list.cgi?&s=&soft=1&member=1&i=m1&price1=&price2=&space1=&space2="
                                                "&area1=&area2=&kind=&m=1"}));
    EXPECT_TRUE(moved.rawBody.isEmpty());
}

TEST_F(SearchScriptTest, MemberLogin) {
    writeScripts();
    list(QStringLiteral("m1"), 3, true);
    // Without a login only the login page, whatever is asked.
    for (const QByteArray& query : {QByteArray("i=m1&soft=1&member=1"), QByteArray("i=m1&soft=1&member=0"), QByteArray("i=../x")}) {
        const Response r = member(query);
        EXPECT_TRUE(r.body.contains(u"<input type='password' name='pass' size='20'>")) << query.toStdString();
        EXPECT_EQ(r.rows().size(), 0);
    }
    // The password lacks only its last character, so a comparison that stops early would let it
    // in. No cookie may be set for a failed login.
    const Response wrong = member({}, {}, loginPost(HpGeneralSetting.MemberID, QStringLiteral("pa ss'")));
    EXPECT_FALSE(wrong.hasHeader("Set-Cookie"));
    EXPECT_EQ(wrong.rows().size(), 0);

    // The id with ', \ and Japanese logs in; the saved login carries an expiry 90 days on.
    const Response in = member({}, {}, loginPost(HpGeneralSetting.MemberID, HpGeneralSetting.PassWord));
    EXPECT_EQ(in.rows().size(), 3) << in.body.toStdString() << in.errors.toStdString();
    const QByteArray line = in.header("Set-Cookie: ");
    static const QRegularExpression form(QStringLiteral("^Set-Cookie: dazevez_ez=[0-9a-f]{64};path=/;expires=(Sun|Mon|Tue|Wed|Thu|Fri|Sat), "
                                                        "\\d\\d-(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)-\\d{4} "
                                                        "\\d\\d:\\d\\d:\\d\\d GMT;HttpOnly$"));
    EXPECT_TRUE(form.match(QString::fromLatin1(line)).hasMatch()) << line.toStdString();
    const QByteArray cookie = cookieOf(in);
    // The login cookie stands behind a foreign one and is followed by a semicolon, so the script
    // has to pick it out by name.
    const Response again = member("i=m1&soft=1&member=1", "other=1; " + cookie + ";");
    EXPECT_EQ(again.rows().size(), 3);
    // The public script honours the same login.
    EXPECT_EQ(get("i=m1&soft=1&member=1", cookie).rows().size(), 3);
    // Without save: a cookie without expiry.
    const Response once = member({}, {}, loginPost(HpGeneralSetting.MemberID, HpGeneralSetting.PassWord, false));
    EXPECT_FALSE(once.header("Set-Cookie: ").contains("expires="));

    // Forged, altered and expired tokens lead to the login page.
    QByteArray altered = cookie;
    // Only the last digit changes, and always to a different one, so the token keeps its valid
    // form.
    altered[altered.size() - 1] = altered.endsWith('0') ? '1' : '0';
    // The forged token has the right length and hex digits and fails only because no login is
    // stored for it.
    const QByteArray forged = "dazevez_ez=" + QByteArray(64, 'a');
    for (const QByteArray& c : {forged, altered, QByteArray("dazevez_ez=../../x")}) {
        const Response r = member("i=m1&soft=1&member=1", c);
        EXPECT_EQ(r.rows().size(), 0) << c.toStdString();
        EXPECT_TRUE(r.body.contains(u"name='login'"));
    }
    QFile store(path(QStringLiteral("cdata/kaiin/logins.dat")));
    ASSERT_TRUE(store.open(QIODevice::ReadOnly));
    QByteArray lines = store.readAll();
    store.close();
    // Two logins succeeded so far, the saved one and the one without save; the wrong password left
    // no line.
    EXPECT_EQ(lines.count('\n'), 2);
    static const QRegularExpression expiry(QStringLiteral("\t(\\d+)\n"));
    // The number behind the tab at the end of each line is the expiry. 1000 lies far in the past,
    // so both logins count as expired while their tokens stay as they were.
    lines = QString::fromLatin1(lines).replace(expiry, QStringLiteral("\t1000\n")).toLatin1();
    ASSERT_TRUE(store.open(QIODevice::WriteOnly | QIODevice::Truncate));
    store.write(lines);
    store.close();
    EXPECT_EQ(member("i=m1&soft=1&member=1", cookie).rows().size(), 0);
    // The next login drops the expired lines.
    const QByteArray fresh = cookieOf(member({}, {}, loginPost(HpGeneralSetting.MemberID, HpGeneralSetting.PassWord)));
    ASSERT_TRUE(store.open(QIODevice::ReadOnly));
    // Both expired lines are gone and only the new login remains.
    EXPECT_EQ(store.readAll().count('\n'), 1);
    store.close();

    // A changed password: both scripts are written again and the old login ends.
    HpGeneralSetting.PassWord = QStringLiteral("new");
    // The scripts already have the current version, so without this key writeScripts would leave
    // them with the old login.
    SettingsFile(SettingsPaths::sysDatFile()).write(QStringLiteral("DaDivu"), QStringLiteral("PasswordChange"), QStringLiteral("1"));
    writeScripts();
    // This login has not run out by time; it is the changed password that ends it.
    EXPECT_EQ(member("i=m1&soft=1&member=1", fresh).rows().size(), 0);
    EXPECT_EQ(member({}, {}, loginPost(HpGeneralSetting.MemberID, QStringLiteral("pa ss'表"))).rows().size(), 0);
    EXPECT_EQ(member({}, {}, loginPost(HpGeneralSetting.MemberID, QStringLiteral("new"))).rows().size(), 3);
}

TEST_F(SearchScriptTest, NoLoginWithoutIdOrPassword) {
    // The password is cleared before the scripts are written, as the login value is built into
    // them.
    HpGeneralSetting.PassWord.clear();
    writeScripts();
    list(QStringLiteral("m1"), 1, true);
    // The posted password is empty like the configured one; this match must still not count as a
    // login.
    const Response r = member({}, {}, loginPost(HpGeneralSetting.MemberID, QString()));
    EXPECT_EQ(r.rows().size(), 0);
    EXPECT_TRUE(r.body.contains(u"name='login'"));
}

TEST_F(SearchScriptTest, MissingFiles) {
    writeScripts();
    const Response noCommon = get("i=none&soft=1&member=0");
    EXPECT_TRUE(noCommon.body.contains(u"<div>物件データが見つかりません</div>"));
    list(QStringLiteral("x"), 1);
    // The common file stays, so the script gets past the check for the list and fails only at the
    // rows.
    QFile::remove(path(QStringLiteral("cdata/x_recode.dat")));
    const Response noRows = get("i=x&soft=1&member=0");
    EXPECT_NE(noRows.exitCode, 0);
    // The word is matched in the spelling the script's message uses.
    EXPECT_TRUE(noRows.errors.contains("feilds"));
    // The page header has already been printed when the script stops, so the visitor gets the
    // start of the page together with the failing exit code.
    EXPECT_TRUE(noRows.body.startsWith(u"<html><body>"));
}

} // namespace
