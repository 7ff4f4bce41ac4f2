// The script steps of the output run: the data scripts and the company script byte
// for byte, escaping, the update-date script, failed writes, the search-script tree
// and the slideshow step.
#include "webui/HpWinStepsFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "core/shellkt/mShellKt_masters.h"

namespace HpWinTest {

// Runs the steps that write the site's scripts, search folder and slideshow against a temporary
// folder and reads the files back, mostly comparing bytes since encoding and line ends matter to
// the browser. masters fills the line, station, feature and type tables and company the office's
// settings; both have to run before the step that turns them into script text. The derived class
// adds a program folder for the search scripts, and later tests run the whole output once and
// write a small site for the browser checks.
class HpWinScripts : public HpWinSteps {
protected:
    void SetUp() override {
        HpWinSteps::SetUp();
        QDir().mkpath(folder.path(QStringLiteral("Html/option")));
    }
    // Lines 山手線 (10), ｹｲｵｰ線 (20, its station shown for business only) and Hidden線
    // (30, nothing shown), in display order; features of kind 0 and parking types.
    void masters() {
        for (const auto& [no, name, order] : {std::tuple{10, u"山手線", 1}, {20, u"ｹｲｵｰ線", 2}, {30, u"Hidden線", 3}})
            db.execute(QStringLiteral("INSERT INTO 沿線マスタ (沿線番号, 沿線名, 表示順位) VALUES (?, ?, ?)"),
                       {no, QString::fromUtf16(name), order});
        for (const auto& [line, no, name, order, k, j, p] :
             {std::tuple{10, 1, u"渋谷", 1, true, true, true}, {10, 2, u"原宿", 2, true, true, true}, {10, 3, u"O'Hara", 3, true, true, true},
              {20, 1, u"明大前", 1, false, true, false}, {30, 1, u"隠れ駅", 1, false, false, false}})
            db.execute(QStringLiteral("INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順位, HP表示, HP表示J, HP表示P) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       {line, no, QString::fromUtf16(name), order, k, j, p});
        // Number and display order run against each other: 角部屋 is number 1 but second in order, so
        // AB1 must come first in the script. Its half-width letters also show the widening to ＡＢ１.
        for (const char* values : {"0, 1, '角部屋', 2", "0, 2, 'AB1', 1"})
            db.execute(QStringLiteral("INSERT INTO 特色マスタ (種別番号, 特色No, 特色名称, 表示順番) VALUES (%1)").arg(QString::fromUtf8(values)));
        for (const char* values : {"22, 1, '平置き', 1", "22, 2, 'ﾀﾜｰ', 2"})
            db.execute(QStringLiteral("INSERT INTO ランクマスタ (切替フラグ, 番号, ランク名称, 表示順位) VALUES (%1)").arg(QString::fromUtf8(values)));
        // Has to follow the inserts: it reads the line tables into the settings, and a call before
        // them would find the tables empty.
        mShellKt::LoadEnsenMaster(db, ConfigSetting);
    }
    void company() {
        // The values are picked to break a careless writer. The quote would end the script string,
        // the closing tag would end the script block of a page, and the postal code stands at both
        // ends of the address, where both have to be taken off.
        ConfigSetting.Company = QStringLiteral("A\"B</script>");
        ConfigSetting.Tel = QStringLiteral("03-1234-5678");
        ConfigSetting.Fax = QStringLiteral("03-1234-5679");
        ConfigSetting.Address = QStringLiteral("〒150-0041 渋谷区神南1-2-3 〒150-0041");
        ConfigSetting.License = QStringLiteral("東京都知事(1)第1号");
        ConfigSetting.Member = {QStringLiteral("全日"), QString(), QString(), QString(), QStringLiteral("五")};
        ConfigSetting.URL = QStringLiteral("https://example.jp/");
        ConfigSetting.PhURL = QStringLiteral("https://example.jp/PhHtml/ph_Top.html");
        ConfigSetting.Email = QStringLiteral("info@example.jp");
        HpGeneralSetting.Syousai = QStringLiteral("https://example.jp/list/");
    }
    QByteArray script(const QString& name) { return bytes(QStringLiteral("Html/option/") + name); }
    QString line(const QString& name, const QString& var) {
        for (const QString& l : TextCodec::fromCp932(script(name)).split(QStringLiteral("\r\n")))
            if (l.startsWith(QStringLiteral("var ") + var + u' ') || l.startsWith(QStringLiteral("var ") + var + u'='))
                return l;
        return QStringLiteral("<none>");
    }
    // The last line gets its CR LF too, so an expected file that lacks a final line end can't
    // match.
    static QByteArray sjis(const QStringList& lines) { return TextCodec::toCp932(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")); }
};

// The three files share the station text and differ in the rest: the features belong to kind 0, so
// the other two show "--", and the third adds the parking types. Half-width names come out
// full-width, ｹｲｵｰ as ケイオー, and the apostrophe as \x27. Without synchronisation even the station
// that no kind shows is listed.
TEST_F(HpWinScripts, DataScriptsByteForByte) {
    masters();
    steps->MakeKiboScriptFile();
    const QString station = QStringLiteral("var station = \"<>＜山手線＞<>渋谷<>原宿<>O\\x27Hara<>＜ケイオー線＞<>明大前<>＜Hidden線＞<>隠れ駅\";");
    const QStringList head{QStringLiteral("//路線データ配列"), station, QStringLiteral("var arrstation = station.split(\"<>\");"),
                           QStringLiteral("// 条件データ配列")};
    const QString tail = QStringLiteral("var arrcondition = condition.split(\"<>\");");
    EXPECT_EQ(script(QStringLiteral("arrdata.js")), sjis(head + QStringList{QStringLiteral("var condition = \"<>ＡＢ１<>角部屋\";"), tail}));
    EXPECT_EQ(script(QStringLiteral("arrdata2.js")), sjis(head + QStringList{QStringLiteral("var condition = \"--\";"), tail}));
    EXPECT_EQ(script(QStringLiteral("arrdata3.js")),
              sjis(head + QStringList{QStringLiteral("var condition = \"--\";"), tail, QStringLiteral("// タイプデータ配列"),
                                      QStringLiteral("var bukkentype = \"<>平置き<>タワー\";"),
                                      QStringLiteral("var arrbukkentype = bukkentype.split(\"<>\");")}));

    // Stations shown for no kind leave with their line's header.
    HpGeneralSetting.KiboEnsenSynchronization = 1;
    steps->MakeKiboScriptFile();
    EXPECT_EQ(line(QStringLiteral("arrdata2.js"), QStringLiteral("station")),
              QStringLiteral("var station = \"<>＜山手線＞<>渋谷<>原宿<>O\\x27Hara<>＜ケイオー線＞<>明大前\";"));

    // Without stations the text is "<>--" and not empty, so splitting it at "<>" still gives an
    // entry to show.
    db.execute(QStringLiteral("DELETE FROM 駅名マスタ"));
    steps->MakeKiboScriptFile();
    EXPECT_EQ(line(QStringLiteral("arrdata.js"), QStringLiteral("station")), QStringLiteral("var station = \"<>--\";"));
}

TEST_F(HpWinScripts, CompanyScriptByteForByte) {
    masters();
    company();
    // The ampersand shows two treatments of one address: it becomes &amp; inside the link, which
    // is markup, and stays as it is in d_c_mpurl, which is a plain address.
    touch(QStringLiteral("dyn_srv.ini"), "[smf]\r\nTop=https://sp.example.jp/?a=1&b=2\r\n");
    steps->MakeComInfoScriptFile();
    const QStringList expected{
        QStringLiteral("//環境設定会社情報"), QStringLiteral("//会社名"), QStringLiteral("var d_c_company = \"A\\x22B<\\/script>\";"),
        QStringLiteral("//電話番号"), QStringLiteral("var d_c_tel = \"03-1234-5678\";"), QStringLiteral("//Fax番号"),
        QStringLiteral("var d_c_fax = \"03-1234-5679\";"), QStringLiteral("//郵便番号"), QStringLiteral("var d_c_post=\"〒150-0041\";"),
        QStringLiteral("//住所"), QStringLiteral("var d_c_address = \"渋谷区神南1-2-3\";"), QStringLiteral("//免許"),
        QStringLiteral("var d_c_license = \"東京都知事(1)第1号\";"), QStringLiteral("//会員1"), QStringLiteral("var d_c_member1 = \"全日\";"),
        QStringLiteral("//会員2"), QStringLiteral("var d_c_member2 = \"\";"), QStringLiteral("//会員3"), QStringLiteral("var d_c_member3 = \"\";"),
        QStringLiteral("//会員4"), QStringLiteral("var d_c_member4 = \"\";"), QStringLiteral("//会員5"), QStringLiteral("var d_c_member5 = \"五\";"),
        QString(), QStringLiteral("//スマホ用トップページリンク"),
        QStringLiteral("var d_c_mptop = \"<A href=\\x27https://sp.example.jp/?a=1&amp;b=2\\x27>トップページへ<\\/A>\";"),
        QString(), QStringLiteral("//スマホ用トップページ"), QStringLiteral("var d_c_mpurl = \"https://sp.example.jp/?a=1&b=2\";"), QString(),
        QStringLiteral("//ＰＣ用居住用賃貸第一沿線名→登録の沿線全てを"),
        QStringLiteral("var d_c_k_tra0 = \"<A href=\\x27https://example.jp/list/bukken.html#Train10\\x27>山手線<\\/A> \";"),
        QStringLiteral("//ＰＣ用事業用賃貸第一沿線名→登録の沿線全てを"),
        QStringLiteral("var d_c_j_tra0 = \"<A href=\\x27https://example.jp/list/t_bukken.html#Train10\\x27>山手線<\\/A> \";"),
        QStringLiteral("var d_c_j_tra1 = \"<A href=\\x27https://example.jp/list/t_bukken.html#Train20\\x27>ｹｲｵｰ線<\\/A> \";"),
        QStringLiteral("//ＰＣ用駐車場賃貸第一沿線名→登録の沿線全てを"),
        QStringLiteral("var d_c_p_tra0 = \"<A href=\\x27https://example.jp/list/p_bukken.html#Train10\\x27>山手線<\\/A> \";"),
        QStringLiteral("//ＰＣ用トップページリンク"),
        QStringLiteral("var d_c_top = \"<A href=\\x27https://example.jp/\\x27>トップページへ<\\/A>\";"), QStringLiteral("//ドメイン"),
        QStringLiteral("var d_c_domain = \"example.jp\";"), QStringLiteral("//TopURL"), QStringLiteral("var d_c_url = \"https://example.jp/\";"),
        QStringLiteral("//Mail"), QStringLiteral("var d_c_mail = \"info@example.jp\";"), QStringLiteral("//携帯ＵＲＬ"),
        QStringLiteral("var d_c_phurl = \"https://example.jp/PhHtml/ph_Top.html\";"), QStringLiteral("//Telリンク"),
        QStringLiteral("var d_c_tellink = \"<A href=\\x27tel:0312345678\\x27>03-1234-5678<\\/A>\";")};
    // Checks the same content twice: the decoded comparison gives a readable difference when it
    // fails, the one below adds the encoding.
    EXPECT_EQ(TextCodec::fromCp932(script(QStringLiteral("com_info.js"))), TextCodec::fromCp932(sjis(expected)));
    EXPECT_EQ(script(QStringLiteral("com_info.js")), sjis(expected));
}

// Each case sets three inputs and lists the four values they must give. The postal code is split
// off with a hyphen or with no gap, but not with a blank or in full-width digits, and the address
// then stays untouched down to its last blank. The domain is what follows the first @, so a@b@c
// gives b@c, and the whole text when there is none.
TEST_F(HpWinScripts, CompanyScriptValues) {
    struct Case {
        QString address, email, tel;
        QString post, addressOut, domain, tellink;
    };
    const QList<Case> cases{
        {QStringLiteral("150 0041 渋谷区 "), QStringLiteral("a@b@c"), QString(), QString(), QStringLiteral("150 0041 渋谷区 "),
         QStringLiteral("b@c"), QString()},
        {QStringLiteral("１５０-００４１ 渋谷区"), QStringLiteral("nobody"), QStringLiteral("0312"), QString(),
         QStringLiteral("１５０-００４１ 渋谷区"), QStringLiteral("nobody"), QStringLiteral("<A href=\\x27tel:0312\\x27>0312<\\/A>")},
        {QStringLiteral("1500041渋谷区"), QString(), QString(), QStringLiteral("1500041"), QStringLiteral("渋谷区"), QString(), QString()},
        // full-width digits are dialled as digits, a leading plus stays, blanks and brackets go
        {QString(), QString(), QStringLiteral("０３-１２３４-５６７８"), QString(), QString(), QString(),
         QStringLiteral("<A href=\\x27tel:0312345678\\x27>０３-１２３４-５６７８<\\/A>")},
        {QString(), QString(), QStringLiteral("+81 (3) 1234"), QString(), QString(), QString(),
         QStringLiteral("<A href=\\x27tel:+8131234\\x27>+81 (3) 1234<\\/A>")},
    };
    // The script is written anew for each case and replaces the one before, so the checks after
    // the loop read the file of the last case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        ConfigSetting.Address = c.address;
        ConfigSetting.Email = c.email;
        ConfigSetting.Tel = c.tel;
        steps->MakeComInfoScriptFile();
        EXPECT_EQ(line(QStringLiteral("com_info.js"), QStringLiteral("d_c_post")), QStringLiteral("var d_c_post=\"") + c.post + QStringLiteral("\";"));
        EXPECT_EQ(line(QStringLiteral("com_info.js"), QStringLiteral("d_c_address")), QStringLiteral("var d_c_address = \"") + c.addressOut + QStringLiteral("\";"));
        EXPECT_EQ(line(QStringLiteral("com_info.js"), QStringLiteral("d_c_domain")), QStringLiteral("var d_c_domain = \"") + c.domain + QStringLiteral("\";"));
        EXPECT_EQ(line(QStringLiteral("com_info.js"), QStringLiteral("d_c_tellink")), QStringLiteral("var d_c_tellink = \"") + c.tellink + QStringLiteral("\";"));
    }
    // No dyn_srv.ini and no line at all.
    EXPECT_EQ(line(QStringLiteral("com_info.js"), QStringLiteral("d_c_mptop")), QStringLiteral("var d_c_mptop = \"\";"));
    EXPECT_EQ(line(QStringLiteral("com_info.js"), QStringLiteral("d_c_mpurl")), QStringLiteral("var d_c_mpurl = \"\";"));
    // Entry 0 is written with an empty value even when no line exists, so a page that uses it
    // doesn't meet an undefined variable.
    for (const char* var : {"d_c_k_tra0", "d_c_j_tra0", "d_c_p_tra0"})
        EXPECT_EQ(line(QStringLiteral("com_info.js"), QString::fromLatin1(var)), QStringLiteral("var %1 = \"\";").arg(QString::fromLatin1(var)));
}

TEST_F(HpWinScripts, UpdateDateScript) {
    touch(QStringLiteral("Html/option/koushinyotei.js"), "old");
    // The old file is made read-only, and the step has to replace it all the same.
    readOnly(QStringLiteral("Html/option/koushinyotei.js"));
    for (const int ad : {0, 1}) {
        HpGeneralSetting.DateAD = std::int16_t(ad);
        steps->ConfirmScriptFile();
        const QByteArray file = script(QStringLiteral("koushinyotei.js"));
        // This script is UTF-8 with a byte order mark, while the other scripts are in code page
        // 932. The pages are declared as Shift_JIS, so the mark is what tells the browser to read
        // this one differently.
        ASSERT_TRUE(file.startsWith("\xEF\xBB\xBF"));
        const QStringList lines = QString::fromUtf8(file.mid(3)).split(QStringLiteral("\r\n"));
        // Splitting at CR LF gives one part more than there are lines, as the text ends with a
        // line end: twelve lines and an empty part.
        ASSERT_EQ(lines.size(), 13);  // twelve lines, each ended by CR LF
        EXPECT_EQ(lines[12], QString());
        EXPECT_EQ(lines[1], u"// Version1.00 //");
        // JavaScript months start at 0, so new Date(2019, 4, 1) is 1 May 2019. From that day on
        // the year is counted from 2018, giving 令和1 for 2019; before it from 1988, giving 平成30 for
        // 2018.
        EXPECT_EQ(lines[9], ad == 1 ? QStringLiteral("        document.write(YEAR + \"年\" + MONTH + \"月\" + DAY + \"日\");")
                                    : QStringLiteral("        document.write((X_day >= new Date(2019, 4, 1) ? \"令和\" + (YEAR - 2018) : \"平成\" + (YEAR - 1988)) + \"年\" + MONTH + \"月\" + DAY + \"日\");"));
        EXPECT_FALSE(QString::fromUtf8(file).contains(u'\n' + QString(u'\n')));
    }
}

// One file after the other is made to fail while all five are written. The failing one must keep
// its old content whole, and the other four must be new, so one failure doesn't hold up the rest,
// not even within the step that writes three of them.
TEST_F(HpWinScripts, FailedWriteLeavesThePreviousFileAndTheNextFollows) {
    masters();
    startLog();
    const QStringList names{"arrdata.js", "arrdata2.js", "arrdata3.js", "com_info.js", "koushinyotei.js"};
    for (const QString& failing : names) {
        SCOPED_TRACE(failing.toStdString());
        for (const QString& n : names)
            touch(QStringLiteral("Html/option/") + n, "old");
        steps->failFor = failing;
        steps->MakeKiboScriptFile();
        steps->MakeComInfoScriptFile();
        steps->ConfirmScriptFile();
        for (const QString& n : names)
            EXPECT_EQ(script(n) == "old", n == failing) << n.toStdString();
    }
    const QString log = logText();
    // Three of the five rounds fail one of the arrdata files, so this step warns three times over
    // the whole loop and the other two once each. A second line for one failure would show here.
    EXPECT_EQ(log.count(u"【WARN】MakeKiboScriptFile"), 3);
    EXPECT_EQ(log.count(u"【WARN】MakeComInfoScriptFile"), 1);
    EXPECT_EQ(log.count(u"【WARN】ConfirmScriptFile"), 1);
}

// Sets up a program file with the folder of the same name beside it, which is where the search
// tree grows, and gives the site a script and three style sheets to be copied. The one-letter
// contents tell the sheets apart after the copying.
class HpWinSearchTree : public HpWinScripts {
protected:
    void SetUp() override {
        HpWinScripts::SetUp();
        HpGeneralSetting.AddOptionCurrent = AppFolder() + QStringLiteral("tool\\DaDivu.exe");
        touch(QStringLiteral("tool/DaDivu.exe"));
        touch(QStringLiteral("tool/DaDivu/js/a.js"));
        touch(QStringLiteral("tool/DaDivu/image/i.gif"));
        touch(QStringLiteral("Html/option/x.js"));
        touch(QStringLiteral("Html/k_bukken.css"), "k");
        touch(QStringLiteral("Html/p_station.css"), "p");
        touch(QStringLiteral("Html/kaiin/z_kaiin_bukken.css"), "z");
    }
};

TEST_F(HpWinSearchTree, NothingWithoutTheProgram) {
    // The setting is cleared although the program file and its folder exist, so it is the setting
    // that decides. The full list of files shows that nothing was added, not only that the script
    // is missing.
    HpGeneralSetting.AddOptionCurrent.clear();
    steps->MakeSearchCGIData();
    EXPECT_FALSE(exists(QStringLiteral("tool/DaDivu/list.cgi")));
    EXPECT_EQ(files(QStringLiteral("tool")), (QStringList{QStringLiteral("DaDivu.exe"), QStringLiteral("DaDivu/image/i.gif"), QStringLiteral("DaDivu/js/a.js")}));
}

TEST_F(HpWinSearchTree, FirstRunWithMemberPagesWritesBothScriptsAndCopies) {
    HpGeneralSetting.AttestMode = 1;
    steps->MakeSearchCGIData();
    // With member pages the tree holds a second set below cdata/kaiin, with its own script,
    // pictures, js folder and sheets. The list names every file, so a new file in the output has
    // to be entered here.
    EXPECT_EQ(files(QStringLiteral("tool/DaDivu")),
              (QStringList{"cdata/chkNewCGI", "cdata/k_bukken.css", "cdata/kaiin/.htaccess", "cdata/kaiin/cdata/k_bukken.css",
                           "cdata/kaiin/cdata/kaiin/z_kaiin_bukken.css", "cdata/kaiin/cdata/option/x.js", "cdata/kaiin/cdata/p_station.css",
                           "cdata/kaiin/image/i.gif", "cdata/kaiin/image/search.gif", "cdata/kaiin/image/sort1.gif",
                           "cdata/kaiin/image/sort2.gif",
                           "cdata/kaiin/js/a.js", "cdata/kaiin/js/reset3.js", "cdata/kaiin/list.cgi",
                           "cdata/kaiin/z_kaiin_bukken.css", "cdata/option/x.js", "cdata/p_station.css", "image/i.gif",
                           "image/search.gif", "image/sort1.gif", "image/sort2.gif", "js/a.js", "js/reset3.js", "list.cgi"}));
    EXPECT_EQ(bytes(QStringLiteral("tool/DaDivu/cdata/chkNewCGI")), "1.0\r\n");
    // The scripts have their own version lines, and their lines end in LF alone. On a Unix server
    // a CR behind the first line would be taken as part of the interpreter's path, and the script
    // wouldn't start.
    EXPECT_TRUE(bytes(QStringLiteral("tool/DaDivu/list.cgi")).startsWith("#!/usr/bin/perl\n#\n#  " + TextCodec::toCp932(QStringLiteral("【 Version2.19 】")) + "\n"));
    EXPECT_TRUE(bytes(QStringLiteral("tool/DaDivu/cdata/kaiin/list.cgi")).startsWith("#!/usr/bin/perl\n#\n#  " + TextCodec::toCp932(QStringLiteral("【 Version1.02 】")) + "\n"));
    // The pattern takes names ending in .dat or .lock, with or without a number behind: list.dat
    // and list.lock.3 match, list.dat.bak doesn't.
    EXPECT_TRUE(bytes(QStringLiteral("tool/DaDivu/cdata/kaiin/.htaccess")).contains("<FilesMatch \"\\.(dat|lock)(\\.[0-9]+)?$\">\n"));
}

// An access file that is already there is the office's own and is left as it is; the step writes
// one only where none exists and member pages are on. The second half removes the file and
// switches the member pages off to show that both conditions count.
TEST_F(HpWinSearchTree, TheOfficesOwnMemberAccessFileStays) {
    HpGeneralSetting.AttestMode = 1;
    touch(QStringLiteral("tool/DaDivu/cdata/kaiin/.htaccess"), "AuthType Basic\n");
    steps->MakeSearchCGIData();
    EXPECT_EQ(bytes(QStringLiteral("tool/DaDivu/cdata/kaiin/.htaccess")), "AuthType Basic\n");
    HpGeneralSetting.AttestMode = 0;
    QFile::remove(folder.path(QStringLiteral("tool/DaDivu/cdata/kaiin/.htaccess")));
    steps->MakeSearchCGIData();
    EXPECT_FALSE(exists(QStringLiteral("tool/DaDivu/cdata/kaiin/.htaccess")));  // no member area: none written
}

// The member area's js folder is filled from the main one. In a fresh folder the reset script must
// therefore be written to the main folder before the copying, or the member pages would go without
// it on the first run.
TEST_F(HpWinSearchTree, FreshFolderWithMemberPagesGetsItsResetScript) {
    QDir(folder.path(QStringLiteral("tool/DaDivu"))).removeRecursively();
    HpGeneralSetting.AttestMode = 1;
    steps->MakeSearchCGIData();
    EXPECT_TRUE(bytes(QStringLiteral("tool/DaDivu/js/reset3.js")).contains("function FormReset(){"));
    EXPECT_EQ(bytes(QStringLiteral("tool/DaDivu/cdata/kaiin/js/reset3.js")), bytes(QStringLiteral("tool/DaDivu/js/reset3.js")));
}

TEST_F(HpWinSearchTree, ShippedSortMarkersNeverReplaceTheOfficesOwn) {
    // Only one of the two markers is there beforehand: the office's stays, the missing one is
    // supplied, which its GIF89a signature shows. The choice is made file by file and not for the
    // folder.
    touch(QStringLiteral("tool/DaDivu/image/sort1.gif"), "the office's own");
    steps->MakeSearchCGIData();
    EXPECT_EQ(bytes(QStringLiteral("tool/DaDivu/image/sort1.gif")), "the office's own");
    EXPECT_TRUE(bytes(QStringLiteral("tool/DaDivu/image/sort2.gif")).startsWith("GIF89a"));
}

TEST_F(HpWinSearchTree, MarkerEveryRunSheetsWithoutMembersReadOnlyTargetPassedOver) {
    startLog();
    steps->MakeSearchCGIData();
    EXPECT_FALSE(exists(QStringLiteral("tool/DaDivu/cdata/kaiin")));
    EXPECT_EQ(bytes(QStringLiteral("tool/DaDivu/cdata/k_bukken.css")), "k");
    // Prepares the second run so that each rule shows itself: the marker file holds something else
    // and must be written again, a sheet has changed and must be copied, and a read-only target
    // holds old text and must be passed over without stopping the rest.
    touch(QStringLiteral("tool/DaDivu/cdata/chkNewCGI"), "x");
    touch(QStringLiteral("tool/DaDivu/cdata/option/x.js"), "old");
    readOnly(QStringLiteral("tool/DaDivu/cdata/option/x.js"));
    touch(QStringLiteral("Html/k_bukken.css"), "k2");
    // Taken before the second run, to be compared with the script after it.
    const QByteArray script = bytes(QStringLiteral("tool/DaDivu/list.cgi"));
    steps->MakeSearchCGIData();
    EXPECT_EQ(bytes(QStringLiteral("tool/DaDivu/cdata/chkNewCGI")), "1.0\r\n");
    EXPECT_EQ(bytes(QStringLiteral("tool/DaDivu/cdata/option/x.js")), "old");
    EXPECT_EQ(bytes(QStringLiteral("tool/DaDivu/cdata/k_bukken.css")), "k2");
    EXPECT_EQ(bytes(QStringLiteral("tool/DaDivu/list.cgi")), script);  // up to date: left alone
    EXPECT_EQ(logText().count(u"【WARN】MakeSearchCGIData"), 2);  // once per run
}

// A manager with a preset and two slides, one of them no picture.
class FakeFlash : public cHpFlashManager {
public:
    bool PresetExists() const override { return true; }
    bool MakeXMLList() override { return true; }
    void WriteXML(bool) override {}
    // Pairs a source picture with the name it gets in the output. The names are fixed by position,
    // so a slide that fails leaves a gap and the others keep their names.
    QList<OutputItem> OutputList() const override {
        return {{AppFolder() + QStringLiteral("Temp\\flash\\images0\\a.jpg"), QStringLiteral("img001.jpg")},
                {AppFolder() + QStringLiteral("Temp\\flash\\images0\\bad.jpg"), QStringLiteral("img002.jpg")},
                {AppFolder() + QStringLiteral("Temp\\flash\\images0\\wide.png"), QStringLiteral("img003.jpg")}};
    }
    QString OutImagesPath() const override { return AppFolder() + QStringLiteral("Html\\flash\\images\\"); }
};

TEST_F(HpWinScripts, SlideshowWithoutPresetWritesNothingElseSavesRenderableSlides) {
    // The first call still uses the ordinary manager, for which no preset exists here. It must
    // return false before it makes its temporary folder; the pictures and the replaced manager
    // come only after this check.
    EXPECT_FALSE(steps->MakeHpFlash());
    EXPECT_FALSE(exists(QStringLiteral("Temp/flash")));
    picture(QStringLiteral("Temp/flash/images0/a.jpg"), 400, 300);
    touch(QStringLiteral("Temp/flash/images0/bad.jpg"), "no picture");
    // One pixel over the limit of 4096 that the message names, so the edge itself is tested and
    // not just a very large picture.
    picture(QStringLiteral("Temp/flash/images0/wide.png"), 4097, 10, false);
    touch(QStringLiteral("Temp/flash/images0/imagelist.lst"), "a.jpg|0|0||||\r\nbad.jpg|0|0||||\r\nwide.png|0|0||||\r\n");
    QDir().mkpath(folder.path(QStringLiteral("Html/flash/images")));
    steps->flash = [] { return std::make_unique<FakeFlash>(); };
    boxes.clear();
    // The step reports success even though two of the three slides fail: each bad picture costs a
    // message and its own slide only.
    EXPECT_TRUE(steps->MakeHpFlash());
    // The unreadable and the oversized picture are told and keep no slide picture.
    EXPECT_EQ(prompts(), (QStringList{QStringLiteral("画像の読み取りに失敗しました"),
                                      QStringLiteral("画像サイズの大きさが4096ピクセルを超える画像は取得できません。")}));
    EXPECT_EQ(files(QStringLiteral("Html/flash")), QStringList{QStringLiteral("images/img001.jpg")});
    EXPECT_EQ(sizeOf(QStringLiteral("Html/flash/images/img001.jpg")), QSize(270, 200));
}

// Here no manager is put in its place: the path in SysHp.ini leads the step to the player set. The
// list holds a single slide, yet five pictures are expected, all in the size of the set's icons.
// The text A is the fourth field of the list line and must arrive in the EKI element.
TEST_F(HpWinScripts, SlideshowOfAPlayerSetWritesTheXmlAndFiveSlidePictures) {
    const QString set = QStringLiteral("Option/tp_appli/basic01/");
    touch(set + QStringLiteral("c_basic01.pos"), "pos");
    touch(set + QStringLiteral("chintai/c_basic01.swf"), "");
    for (const char* icon : {"background", "nowprinting", "member", "business", "sold", "stop"})
        picture(set + QStringLiteral("chintai/icons/") + QString::fromLatin1(icon) + QStringLiteral(".jpg"), 270, 200, false);
    touch(QStringLiteral("system/SysHp.ini"), QStringLiteral("[Homepage]\r\nFlashOptionCurrent=%1Option\\tp_appli\\basic01\\c_basic01.pos\r\n")
                                                  .arg(AppFolder()).toUtf8());
    picture(QStringLiteral("Temp/flash/images0/a.jpg"), 640, 480);
    // The fields are parted by bars, with the picture's name first; the three texts stand after
    // two numbers.
    touch(QStringLiteral("Temp/flash/images0/imagelist.lst"), "a.jpg|0|0|A|B|C|\r\n");
    EXPECT_TRUE(steps->MakeHpFlash());
    const QStringList written = files(set + QStringLiteral("chintai/images"));
    ASSERT_EQ(written.size(), 5);
    for (const QString& name : written)
        EXPECT_EQ(sizeOf(set + QStringLiteral("chintai/images/") + name), QSize(270, 200)) << name.toStdString();
    EXPECT_TRUE(bytes(set + QStringLiteral("chintai/basic01.xml")).contains("<EKI>A</EKI>"));
}

// Joins the steps in one whole run to the computer: the five scripts and the member picture must
// exist at the end, and the old page and old mobile picture must be gone. The scripts are written
// before the site is cleared, so their presence also shows that the clearing spares the option
// folder.
TEST_F(HpWinScripts, RunToTheComputerWritesTheScriptsAndClearsTheSite) {
    masters();
    company();
    HpGeneralSetting.Visible = {true, true, true, true, true};
    HpGeneralSetting.Cellular = 1;
    touch(QStringLiteral("Html/old.html"));
    touch(QStringLiteral("Html/PhHtml/4/5p4.jpg"));
    steps->Form_Disp();
    steps->findChild<QRadioButton*>(QStringLiteral("opPc"))->setChecked(true);
    steps->pbHPout_Click();
    // The window is released by a deferred deletion, which is delivered here as no event loop is
    // running.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(u'|').toStdString();
    for (const char* f : {"arrdata.js", "arrdata2.js", "arrdata3.js", "com_info.js", "koushinyotei.js", "member.gif"})
        EXPECT_TRUE(exists(QStringLiteral("Html/option/") + QString::fromLatin1(f))) << f;
    EXPECT_FALSE(exists(QStringLiteral("Html/old.html")));
    EXPECT_FALSE(exists(QStringLiteral("Html/PhHtml/4/5p4.jpg")));
    EXPECT_EQ(history().size(), 1);
}

// The browser checks' page of the four scripts (tests/web/browser/check.mjs): the
// scripts as the run writes them for the fixture above and a page that includes
// them, with the values every variable must read as. Written only when
// Q5TAV_BROWSER_SITE names the folder (CTest's web_browser_scripts_site step).
TEST_F(HpWinScripts, WritesTheBrowserScriptSite) {
    const QString target = qEnvironmentVariable("Q5TAV_BROWSER_SITE");
    if (target.isEmpty())
        GTEST_SKIP() << "Q5TAV_BROWSER_SITE names the folder of the browser checks' script site";
    masters();
    company();
    touch(QStringLiteral("dyn_srv.ini"), "[smf]\r\nTop=https://sp.example.jp/?a=1&b=2\r\n");
    steps->MakeKiboScriptFile();
    steps->MakeComInfoScriptFile();
    steps->ConfirmScriptFile();
    // Empties the named folder completely, whatever it holds, so the variable must point to a
    // folder used for nothing else. Starting empty also matters for the copies below, as
    // QFile::copy refuses to replace an existing file.
    QDir(target).removeRecursively();
    QDir().mkpath(target + QStringLiteral("/option"));
    for (const QString& name : files(QStringLiteral("Html/option")))
        ASSERT_TRUE(QFile::copy(folder.path(QStringLiteral("Html/option/") + name), target + QStringLiteral("/option/") + name));
    // The three data scripts declare the same variable names, so each is followed by a small
    // script that keeps its values in k0, k1 or k2 before the next one overwrites them. The update
    // date is written by a call in the body, at the place where it is to appear.
    const QStringList page{
        QStringLiteral("<!DOCTYPE html>"), QStringLiteral("<html><head><meta charset=\"Shift_JIS\"><title>scripts</title>"),
        QStringLiteral("<script src=\"option/arrdata.js\"></script><script>var k0 = [station, condition];</script>"),
        QStringLiteral("<script src=\"option/arrdata2.js\"></script><script>var k1 = [station, condition];</script>"),
        QStringLiteral("<script src=\"option/arrdata3.js\"></script><script>var k2 = [station, condition, bukkentype];</script>"),
        QStringLiteral("<script src=\"option/com_info.js\"></script><script src=\"option/koushinyotei.js\"></script>"),
        QStringLiteral("</head><body><h1>scripts</h1><p id=\"next\"><script>koushinyotei();</script></p></body></html>")};
    QFile html(target + QStringLiteral("/scripts.html"));
    ASSERT_TRUE(html.open(QIODevice::WriteOnly));
    html.write(TextCodec::toCp932(page.join(QStringLiteral("\r\n"))));
    html.close();

    // The values as JavaScript reads them, with the escapes resolved: \x27 in the file is a plain
    // apostrophe here.
    const QString stations = QStringLiteral("<>＜山手線＞<>渋谷<>原宿<>O'Hara<>＜ケイオー線＞<>明大前<>＜Hidden線＞<>隠れ駅");
    const QJsonObject vars{
        {QStringLiteral("JSON.stringify(k0)"), QStringLiteral("[\"%1\",\"<>ＡＢ１<>角部屋\"]").arg(stations)},
        {QStringLiteral("JSON.stringify(k1)"), QStringLiteral("[\"%1\",\"--\"]").arg(stations)},
        {QStringLiteral("JSON.stringify(k2)"), QStringLiteral("[\"%1\",\"--\",\"<>平置き<>タワー\"]").arg(stations)},
        {QStringLiteral("arrstation.length"), 9},
        {QStringLiteral("d_c_company"), QStringLiteral("A\"B</script>")},
        {QStringLiteral("d_c_post"), QStringLiteral("〒150-0041")},
        {QStringLiteral("d_c_address"), QStringLiteral("渋谷区神南1-2-3")},
        {QStringLiteral("d_c_member5"), QStringLiteral("五")},
        {QStringLiteral("d_c_mptop"), QStringLiteral("<A href='https://sp.example.jp/?a=1&amp;b=2'>トップページへ</A>")},
        {QStringLiteral("d_c_mpurl"), QStringLiteral("https://sp.example.jp/?a=1&b=2")},
        {QStringLiteral("d_c_k_tra0"), QStringLiteral("<A href='https://example.jp/list/bukken.html#Train10'>山手線</A> ")},
        {QStringLiteral("d_c_j_tra1"), QStringLiteral("<A href='https://example.jp/list/t_bukken.html#Train20'>ｹｲｵｰ線</A> ")},
        {QStringLiteral("typeof d_c_k_tra1"), QStringLiteral("undefined")},
        {QStringLiteral("d_c_domain"), QStringLiteral("example.jp")},
        {QStringLiteral("d_c_tellink"), QStringLiteral("<A href='tel:0312345678'>03-1234-5678</A>")}};
    // Three clock times check the next day across the eras. 2026-06-14 gives year 8 of 令和 and
    // 2018-06-14 year 30 of 平成; from 2019-04-30 the next day is the first of the new era, so the
    // era has to follow the date shown and not today's. The variables are listed with the first
    // entry only, as they don't depend on the clock.
    const QJsonArray scripts{
        QJsonObject{{QStringLiteral("path"), QStringLiteral("scripts.html")}, {QStringLiteral("clock"), QStringLiteral("2026-06-14T12:00:00")},
                    {QStringLiteral("vars"), vars}, {QStringLiteral("next"), QStringLiteral("令和8年6月15日")}},
        QJsonObject{{QStringLiteral("path"), QStringLiteral("scripts.html")}, {QStringLiteral("clock"), QStringLiteral("2018-06-14T12:00:00")},
                    {QStringLiteral("next"), QStringLiteral("平成30年6月15日")}},
        QJsonObject{{QStringLiteral("path"), QStringLiteral("scripts.html")}, {QStringLiteral("clock"), QStringLiteral("2019-04-30T12:00:00")},
                    {QStringLiteral("next"), QStringLiteral("令和1年5月1日")}}};
    QFile manifest(target + QStringLiteral("/site.json"));
    ASSERT_TRUE(manifest.open(QIODevice::WriteOnly));
    manifest.write(QJsonDocument(QJsonObject{{QStringLiteral("root"), QStringLiteral(".")},
                                             {QStringLiteral("pages"), QJsonArray{}},
                                             {QStringLiteral("scripts"), scripts}})
                       .toJson());
}

} // namespace HpWinTest
