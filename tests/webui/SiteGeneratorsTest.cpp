// The built-in generators of the output run: the detail pages of both property
// tables come once per run with the first station list (updated-only as the run
// says), the style sheets and the count script are written, and the member area's access files are
// checked and logged.
#include "shell/startup/Installation.h"
#include "webui/HpWinFixture.h"

#include "core/config/SysFile_homepage.h"
#include "web/detail/HtmlDetail.h"
#include "web/styles/HtmlStyles.h"

namespace HpWinTest {

class SiteGenerators : public HpWinFixture {
protected:
    void SetUp() override {
        HpWinFixture::SetUp();
        SysFile::LoadHomepage();  // as the window's factory does: the style sheets need the sizes
        Html::InstallSiteGenerators(nullptr);
        Html::SetDetailPageBuilder(0, [this](const HpPageSetting& s, bool single, qint16 member, bool preview) {
            const Html::DetailPage p = Html::BeginDetailPage(s, single, member, preview);
            pages << QString::number(p.BukkenNo);
            return p.PagePath;
        });
    }
    void TearDown() override {
        Html::SetDetailPageBuilder(0, {});
        HpWinFixture::TearDown();
    }
    void addPublished(const QString& table, qint64 number, qint64 mark) {
        db.execute(QStringLiteral("INSERT INTO ") + table
                       + QStringLiteral(" (物件番号, 種別, 物件分類, HP公開, 公開オプション, 物件情報更新) VALUES (?, 0, ?, True, 0, ?)"),
                   {number, table == u"T_取扱物件" ? 0 : 1, mark});
    }
    QStringList pages;
};

TEST_F(SiteGenerators, DetailPagesOfBothTablesOncePerRun) {
    HpGeneralSetting.Visible = {true, true, true, true, true};
    addPublished(QStringLiteral("T_取扱物件"), 1, 1);
    addPublished(QStringLiteral("T_取扱物件"), 2, 0);
    addPublished(QStringLiteral("T_不要物件"), 3, 1);
    open();
    run();
    EXPECT_EQ(pages, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_TRUE(QFileInfo::exists(folder.path(QStringLiteral("Html/syousai/k_description.css"))));
    EXPECT_TRUE(QFileInfo::exists(folder.path(QStringLiteral("Html/option/bukken_count.js"))));
    EXPECT_TRUE(marks().isEmpty());

    // Updated-only: the marked ones.
    pages.clear();
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 物件情報更新=1 WHERE 物件番号=2"));
    open();
    check(QStringLiteral("OpNewUp"));
    run();
    EXPECT_EQ(pages, QStringList{QStringLiteral("2")});
    EXPECT_FALSE(Html::Run().BuildingPageRun);
}

TEST_F(SiteGenerators, BuildingPagesBringTheSmartphoneSheets) {
    HpGeneralSetting.MakeTouPage = 1;
    Installation::copyDefaultFiles();  // the shipped building page templates, as after installation
    open();
    run();
    EXPECT_TRUE(boxes.isEmpty());
    for (const char* sheet : {"common.css", "tou_list.css", "tou_detail.css"}) {
        QFile f(folder.path(QStringLiteral("Html/g/css/") + QString::fromLatin1(sheet)));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly) && f.readAll().startsWith("\xEF\xBB\xBF")) << sheet;
    }
}

TEST_F(SiteGenerators, MemberAccessFileCheckAndLog) {
    const QString access = AppFolder() + QStringLiteral("Html\\kaiin\\.htaccess");
    EXPECT_FALSE(mHpHelper::ConfirmMemberAuthFile(access));
    touch(QStringLiteral("Html/kaiin/.htaccess"), "AuthType Basic\nAuthUserFile /home/site/kaiin/.htpasswd\n");
    EXPECT_FALSE(mHpHelper::ConfirmMemberAuthFile(access));
    touch(QStringLiteral("Html/kaiin/.htpasswd"), "user:hash\n");
    EXPECT_TRUE(mHpHelper::ConfirmMemberAuthFile(access));
    touch(QStringLiteral("Html/kaiin/.htaccess"), "Require all granted\n");
    QFile::remove(folder.path(QStringLiteral("Html/kaiin/.htpasswd")));
    EXPECT_TRUE(mHpHelper::ConfirmMemberAuthFile(access));

    mLogData::LoggingOn = false;  // the record is written whatever the switch says
    mHpHelper::LogAuthFiles(QStringLiteral("ホームページファイル作成前"));
    EXPECT_TRUE(logRows.isEmpty());  // without member pages nothing is logged
    HpGeneralSetting.AttestMode = 1;
    touch(QStringLiteral("Html/mail/.htpasswd"));
    mHpHelper::LogAuthFiles(QStringLiteral("ホームページファイル作成前"));
    EXPECT_EQ(logRows, QStringList{QStringLiteral("ホームページファイル作成前|.htaccess(kaiin)有り|.htpasswd(kaiin)無し|"
                                                  ".htaccess(mail)無し|.htpasswd(mail)有り||||||")});
}

} // namespace HpWinTest
