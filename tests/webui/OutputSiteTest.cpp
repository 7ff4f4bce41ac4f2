// The whole output run with the built-in generators over a small office: every file the
// run writes below Html\ byte for byte (a SHA-256 per file), the status texts in their
// order (the run's steps and the page being made) and the boxes, against a reference
// list of the same run. Both designs: the built-in pages and the free-edit templates,
// each with its pages built on the run's thread alone and on four worker threads.
// Q5TAV_WRITE_GOLDEN=1 writes the reference lists anew.
#include <QCryptographicHash>
#include <QDirIterator>
#include <QImage>

#include "core/config/SysFile_homepage.h"
#include "core/config/SysFile.h"
#include "core/config/cImageObject.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/config/MapSetting.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbError.h"
#include "web/Html.h"
#include "web/detail/HtmlDetail.h"
#include "support/TemporaryFiles.h"
#include "webui/HpWinFixture.h"

#include "BuildFolders.h"

namespace HpWinTest {

namespace {

// The window as the menu opens it; only its status texts are recorded.
class StatusHpWin : public fHpWin {
public:
    explicit StatusHpWin(QStringList& log) : m_log(log) {}
    void setRunText(const QString& text) override {
        m_log << QStringLiteral("run: ") + text;
        fHpWin::setRunText(text);
    }
    void setFileText(const QString& text) override {
        m_log << QStringLiteral("file: ") + text;
        fHpWin::setFileText(text);
        if (!stopAfter.isEmpty() && text == stopAfter)
            Html::SetOutputCancel(-1);  // as the cancel button does while that page is made
    }
    QString stopAfter;

private:
    QStringList& m_log;
};

} // namespace

// (design 0 built-in pages, 1 templates; worker threads of the pages)
class OutputSite : public HpWinFixture, public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    static int design() { return std::get<0>(GetParam()); }
    static int workers() { return std::get<1>(GetParam()); }

    void SetUp() override {
        HpWinFixture::SetUp();
        Html::SetPageWorkers(workers());
        Html::InstallSiteGenerators(nullptr);
        installShippedFiles();
        SysFile::LoadHomepage();
        SysFile::LoadConfig();
        HpGeneralSetting.Visible = {true, true, true, true, true};
        HpGeneralSetting.Design = std::int16_t(design());
        HpGeneralSetting.AreaList = 1;
        HpGeneralSetting.Cellular = 1;
        HpGeneralSetting.MakeTouPage = 1;
        HpGeneralSetting.AttestMode = 1;
        ConfigSetting.Company = QStringLiteral("緑町不動産");
        newSiteFolder();
        addLines();
        addOffice();
        addLists();
        if (design() == 1)
            addTemplates();
    }

    // The site folder as the office keeps it before its first output: the member area's
    // access files only.
    void newSiteFolder() {
        QDir(folder.path(QStringLiteral("Html"))).removeRecursively();
        touch(QStringLiteral("Html/kaiin/.htaccess"), "AuthType Basic\nAuthUserFile /home/site/kaiin/.htpasswd\n");
        touch(QStringLiteral("Html/kaiin/.htpasswd"), "user:hash\n");
    }

    void TearDown() override {
        Html::SetPageWorkers(0);
        HpWinFixture::TearDown();
    }

    // One run as the 出力 button starts it (パソコンへ出力); the status texts it showed.
    QStringList outputRun(const QString& stopAfter = QString()) {
        QStringList log;
        auto* w = new StatusHpWin(log);
        w->stopAfter = stopAfter;
        window = nullptr;
        QPointer<StatusHpWin> guard = w;
        w->Form_Disp();
        w->findChild<QRadioButton*>(QStringLiteral("opPc"))->setChecked(true);
        w->pbHPout_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete guard.data();
        return log;
    }

    // The temporary files of page writes below Html\.
    QStringList temporaryFiles() const { return temporaryFilesBelow(folder.path(QStringLiteral("Html"))); }

    // The office's free-edit templates: list heads and feet, detail pages with fields.
    void addTemplates() {
        const QString head = QStringLiteral("<html><head><title>物件一覧</title></head><body>\n[[ %更新日% ]]\n[[ %ページ履歴リンク% ]]\n"
                                            "<a href=\"[[ %トップページリンク% ]]\">トップ</a>");
        const QString foot = QStringLiteral("[[ %ページ履歴リンク% ]]\n</body></html>");
        for (int slot = 0; slot < 24; ++slot)
            touch(Html::DesignTemplateFile(slot).replace(u'\\', u'/'),
                  TextCodec::toCp932(slot % 8 < 6 ? head : foot));
        for (int slot = 0; slot < 6; ++slot)
            touch(Html::DetailTemplateFile(slot).replace(u'\\', u'/'),
                  TextCodec::toCp932(QStringLiteral("<html><head><title>[[ %物件名% ]]</title></head><body>\n"
                                                    "<h1>[[ %物件名% ]] [[ %賃料% ]]</h1>\n[[ %画像% ]]\n"
                                                    "<p>[[ %住所% ]] [[ %間取% ]] [[ %面積㎡% ]]</p>\n[[ %Webコメント% ]]\n"
                                                    "</body></html>")));
    }

    // Two lines of two stations each, shown on the site; two areas of them.
    void addLines() {
        ConfigSetting.Ensen.clear();
        ConfigSetting.Ensen << EnsenItem{{EkiItem{QStringLiteral("渋谷"), QString(), 1}, EkiItem{QStringLiteral("恵比寿"), QString(), 2}},
                                         QStringLiteral("山手線"), QString(), 10};
        ConfigSetting.Ensen << EnsenItem{{EkiItem{QStringLiteral("中目黒"), QString(), 1}, EkiItem{QStringLiteral("祐天寺"), QString(), 2}},
                                         QStringLiteral("東横線"), QString(), 20};
        for (const auto& line : ConfigSetting.Ensen)
            for (const EkiItem& s : line.Stations)
                db.execute(QStringLiteral("INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, HP表示, HP表示J, HP表示P) VALUES (?, ?, ?, True, True, True)"),
                           {line.No, s.No, s.Name});
        for (int a = 1; a <= 2; ++a) {
            db.execute(QStringLiteral("INSERT INTO エリアマスタ (エリア番号, エリア名, HP表示, HP表示J, HP表示P) VALUES (?, ?, True, True, True)"),
                       {a, a == 1 ? QStringLiteral("渋谷エリア") : QStringLiteral("目黒エリア")});
            for (int s = 1; s <= 2; ++s)
                db.execute(QStringLiteral("INSERT INTO エリア駅 (エリア番号, 沿線番号, 駅番号) VALUES (?, ?, ?)"), {a, a * 10, s});
        }
    }

    // Twenty-four properties of every kind and publication, some held, some under
    // negotiation, with fees, price changes, map positions, buildings and pictures.
    void addOffice() {
        static const char16_t* const codes[] = {u"00", u"01", u"10", u"11"};
        static const char16_t* const types[] = {u"MS", u"AP", u"TH", u"KO"};
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(qRgb(120, 160, 200));
        for (int n = 1; n <= 24; ++n) {
            const QString table = n % 8 == 7 ? QStringLiteral("T_不要物件") : QStringLiteral("T_取扱物件");
            const int cls = n % 8 == 7 ? 1 : n % 6 == 5 ? 1 : 0;
            db.execute(QStringLiteral("INSERT INTO ") + table
                           + QStringLiteral(" (物件番号, 種別, 種目コード, 物件分類, HP公開, 公開オプション, 物件名, 沿線, 駅名, 沿線番号, 駅番号, 徒歩, "
                                            "タイプ, 賃料, 面積㎡, 間取, 住所1, 住所2, 物件コード, Webコメント) "
                                            "VALUES (?, ?, ?, ?, True, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {n, n % 3, QString::fromUtf16(codes[n % 4]), cls, n % 5 == 4 ? 2 : n % 5 == 3 ? 1 : 0,
                        QStringLiteral("メゾン緑%1").arg(n), n % 2 ? QStringLiteral("山手線") : QStringLiteral("東横線"),
                        n % 2 ? QStringLiteral("渋谷") : QStringLiteral("中目黒"), n % 2 ? 10 : 20, 1 + (n / 2) % 2, 3 + n % 9, QString::fromUtf16(types[n % 4]),
                        60000 + 2500 * n, 20.5 + n, n % 2 ? QStringLiteral("1K") : QStringLiteral("2LDK"),
                        n % 3 ? QStringLiteral("東京都渋谷区") : QStringLiteral("東京都目黒区"), QStringLiteral("%1丁目").arg(1 + n % 4),
                        QStringLiteral("C-%1").arg(n), QStringLiteral("南向き・角部屋 <b>%1</b>").arg(n)});
            if (n % 4 != 1) {
                db.execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開, コメント, 簡易コメント) "
                                          "VALUES (?, 1, 1, 1, 0, '間取り', '間取り')"),
                           {n});
                db.execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開, コメント, 簡易コメント) "
                                          "VALUES (?, 2, 1, 1, ?, '外観', '外観')"),
                           {n, n % 7 == 3 ? 1 : 0});
                for (int slot : {1, 4}) {
                    if (n % 4 == 2 && slot == 4)
                        continue;  // a registered photo whose file is missing
                    const QString path = AppEnv::nativePath(ImageObject().ImagePath(n, slot, 0, PublishFlag::Yes, 0));
                    QDir().mkpath(QFileInfo(path).absolutePath());
                    ASSERT_TRUE(picture.save(path, "JPG", 80));
                }
            }
            db.execute(QStringLiteral("INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (?, ?)"), {1 + n % 3, n});
            if (n % 3 == 0)
                db.execute(QStringLiteral("INSERT INTO 緯度経度マスタ (物件ID, 緯度, 経度, 会員公開) VALUES (?, 35.6, 139.7, ?)"),
                           {n, n % 9 == 0});
            if (n % 5 == 0)
                db.execute(QStringLiteral("INSERT INTO ") + table
                               + QStringLiteral("諸費用 (物件番号, 表示順, 諸費用名, 諸費用額) VALUES (?, 0, '鍵交換', 15000)"),
                           {n});
            if (n % 7 == 0)
                db.execute(QStringLiteral("INSERT INTO 価格履歴マスタ (物件No, 日付, 金額変更前, 金額, 単位, HP掲載, コメント) "
                                          "VALUES (?, '2026/06/10', 90000, 85000, '円', True, '値下げ')"),
                           {n});
        }
        for (int b = 1; b <= 3; ++b)
            db.execute(QStringLiteral("INSERT INTO 棟マスタ (棟番号, 棟物件名, 住所1, 沿線, 駅名, HP公開) VALUES (?, ?, '東京都渋谷区', '山手線', '渋谷', True)"),
                       {b, QStringLiteral("グリーンタワー%1").arg(b)});
    }

    // The lists beside the station and area lists: two featured categories, two saved
    // searches, the new arrivals and price changes (of the kinds and of the featured
    // categories), with the picture layouts and the map pages of the residential lists.
    void addLists() {
        HpGeneralSetting.SearchList = 1;
        HpGeneralSetting.NewUpFlg = HpGeneralSetting.PayChangeFlg = 1;
        HpGeneralSetting.NewUpFlgToku = HpGeneralSetting.PayChangeFlgToku = 1;
        HpGeneralSetting.NewUpDate = 7;
        HpGeneralSetting.UseGoogleMap = 1;
        MapSetting.Area = QStringLiteral("MAPPLE");
        for (HpPageSetting& s : HpKyojyu)
            s.PicMake = 1 | 2 | 4 | 8;
        db.execute(QStringLiteral("INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, ファイル名, HP表示, 表示順番) VALUES (0, 0, '駅近', 'eki', True, 0)"));
        db.execute(QStringLiteral("INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, ファイル名, HP表示, 表示順番) VALUES (0, 1, 'ペット可物件', 'pet', True, 1)"));
        db.execute(QStringLiteral("INSERT INTO 検索条件マスタ (番号, 物件モード, 検索SQL, 物件種別, 並び順, 表示名, ファイル名, ページ公開, HP表示, 分類) "
                                  "VALUES (1, True, 'SELECT * FROM T_取扱物件 WHERE 賃料>=100000', 0, 1, '10万円以上', 'high', True, True, 1)"));
        db.execute(QStringLiteral("INSERT INTO 検索条件マスタ (番号, 物件モード, 検索SQL, 物件種別, 並び順, 表示名, ファイル名, ページ公開, HP表示, 分類) "
                                  "VALUES (2, True, 'SELECT * FROM T_取扱物件 WHERE 賃料<100000', 0, 2, '10万円未満', 'low', True, True, 1)"));
        for (int n = 1; n <= 24; ++n) {
            const QString table = n % 8 == 7 ? QStringLiteral("T_不要物件") : QStringLiteral("T_取扱物件");
            const QString featured = QString(n % 3 == 0 ? u'1' : u'0') + QString(n % 4 == 0 ? u'1' : u'0') + QString(198, u'0');
            db.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET 特選コード=?, 登録日=? WHERE 物件番号=?"),
                       {featured, n % 2 ? QStringLiteral("26/06/12") : QStringLiteral("26/05/01"), n});
        }
    }

    // Every file below Html\ with its digest, sorted by path.
    QStringList siteDigests() const {
        QStringList lines;
        const QString root = folder.path(QStringLiteral("Html"));
        QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            lines << path.mid(root.size() + 1) + u' '
                         + QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex());
        }
        lines.sort();
        return lines;
    }

    static QString referencePath(int design) {
        return QStringLiteral(Q5TAV_TESTS_DIR "/webui/golden/output_site_%1.txt").arg(design == 1 ? u"template" : u"classic");
    }
};

TEST_P(OutputSite, WritesTheSameSiteWithTheSameTextsAsTheReference) {
    QStringList lines = outputRun();
    for (const MsgBox::Request& r : boxes)
        lines << QStringLiteral("box: ") + QString(r.prompt).replace(u'\n', QStringLiteral("\\n"));
    lines << siteDigests();
    const QByteArray text = lines.join(u'\n').toUtf8() + '\n';
    const QString reference = referencePath(design());
    if (qEnvironmentVariableIsSet("Q5TAV_WRITE_GOLDEN")) {
        QFile out(reference);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
    }
    QFile in(reference);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << reference.toStdString();
    const QStringList expected = QString::fromUtf8(in.readAll()).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(history().size() == 1);
}

// Where a run stops: at a detail page or at a list page (built by the workers of the
// run's pool on four threads), with the pages before it in place and those after it not.
struct StopCase {
    const char* page;     // below Html\: the page the run stops at
    const char* text;     // its status text
    const char* next;     // the status text of the page after it
    const char* before;   // a page written before it
    const char* after;    // a page after it
};
const StopCase kStopCases[] = {
    {"syousai/0/10dat.html", "10dat.htmlファイル処理中・・・", "11dat.htmlファイル処理中・・・", "syousai/0/5dat.html", "syousai/0/20dat.html"},
    {"10-1f.html", "10-1f.htmlファイル処理中・・・", "10-2s.htmlファイル処理中・・・", "high.html", "10-2s.html"},
    {"area-1s.html", "area-1s.htmlファイル処理中・・・", "area-1f.htmlファイル処理中・・・", "10-1f.html", "area-1f.html"},
};

// A page whose place holds a folder cannot be put there: the run stops with the write's
// error at that page, after the pages before it, and no temporary file of a page stays,
// whatever thread built the pages.
TEST_P(OutputSite, APageThatCannotBePutInPlaceStopsTheRunAndLeavesNoTemporaryFile) {
    for (const StopCase& c : kStopCases) {
        SCOPED_TRACE(c.page);
        newSiteFolder();
        boxes.clear();
        ASSERT_TRUE(QDir().mkpath(folder.path(QStringLiteral("Html/") + QString::fromUtf8(c.page) + QStringLiteral("/in-the-way"))));
        const QStringList log = outputRun();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].prompt, QStringLiteral("ホームページ出力中にエラーが発生しました。\nホームページ出力を中断します。\n\nErrNumber：75\n"
                                                  "ErrDescription：") + VbError::describe(75));
        EXPECT_TRUE(log.contains(QStringLiteral("file: ") + QString::fromUtf8(c.text)));
        EXPECT_FALSE(log.contains(QStringLiteral("file: ") + QString::fromUtf8(c.next)));
        EXPECT_TRUE(QFileInfo(folder.path(QStringLiteral("Html/") + QString::fromUtf8(c.before))).isFile());
        EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("Html/") + QString::fromUtf8(c.after))));
        EXPECT_EQ(temporaryFiles(), QStringList());
        EXPECT_TRUE(history().isEmpty());
    }
}

// A stop asked for while a page is made ends the pages after it: the pages built ahead
// by other threads are not put in place and leave no temporary file.
TEST_P(OutputSite, AStopWhileAPageIsMadeEndsThePagesAfterIt) {
    for (const StopCase& c : kStopCases) {
        SCOPED_TRACE(c.page);
        newSiteFolder();
        const QStringList log = outputRun(QString::fromUtf8(c.text));
        // The step stopped goes on to the run's next step at once (its "run:" text).
        const qsizetype stop = log.indexOf(QStringLiteral("file: ") + QString::fromUtf8(c.text));
        ASSERT_GE(stop, 0);
        qsizetype next = stop;
        while (next < log.size() && !log[next].startsWith(QStringLiteral("run: ")))
            ++next;
        EXPECT_FALSE(log.mid(stop, next - stop).contains(QStringLiteral("file: ") + QString::fromUtf8(c.next)));
        EXPECT_TRUE(QFileInfo(folder.path(QStringLiteral("Html/") + QString::fromUtf8(c.page))).isFile());
        EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("Html/") + QString::fromUtf8(c.after))));
        EXPECT_EQ(temporaryFiles(), QStringList());
    }
}

INSTANTIATE_TEST_SUITE_P(Designs, OutputSite, ::testing::Combine(::testing::Values(0, 1), ::testing::Values(1, 4)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) == 1 ? "Template" : "Classic")
                                    + (std::get<1>(info.param) == 1 ? "OnTheRunsThread" : "OnFourWorkers");
                         });

} // namespace HpWinTest
