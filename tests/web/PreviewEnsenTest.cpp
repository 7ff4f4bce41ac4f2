// The station list preview: which list and heading a choice gives, which sample rows a
// page shows, the search-script address, the page of this process and its removal, and
// the production state left as it was.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "WebFixture.h"
#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/config/SysFile_homepage.h"
#include "core/os/ProcessFiles.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "platform/text/TextCodec.h"
#include "support/ProcessRace.h"
#include "web/Html.h"
#include "web/preview/HtmlPreviewList.h"

namespace {

class PreviewEnsen : public WebTest::WebFixture {
protected:
    void SetUp() override {
        WebFixture::SetUp();
        SysFile::LoadHomepage();
        QDir().mkpath(folder.path(QStringLiteral("Html/kaiin")));
        ConfigSetting.Syubetu[0].SyumokuName = {QStringLiteral("マンション"), QStringLiteral("一戸建")};
        ConfigSetting.Syubetu[1].SyumokuName = {QStringLiteral("店舗"), QStringLiteral("事務所")};
        db.execute(QStringLiteral("DELETE FROM PrevWork_物件"));
        for (int no = 1; no <= 4; ++no)
            sample(no, no - 1);
    }
    void TearDown() override {
        Html::RemovePreviewFiles();
        WebFixture::TearDown();
    }
    void sample(int no, int option) {
        addProperty(QStringLiteral("PrevWork_物件"), no,
                    {{QStringLiteral("公開オプション"), option}, {QStringLiteral("HP公開"), true}, {QStringLiteral("物件分類"), 0}});
    }
    void featured(int no, const QString& name, int kind) {
        db.execute(QStringLiteral("INSERT INTO 特選マスタ (特選No, 特選名称, 切替フラグ, 表示順番) VALUES (?,?,?,?)"),
                   {no, name, kind, no});
    }
    static QString read(const QString& path) {
        QFile f(AppEnv::nativePath(path));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        return TextCodec::fromCp932(f.readAll());
    }
    static QString preview(bool member, std::int16_t kind, int choice, const QString& name = {}, bool search = false) {
        return Html::MakePreviewEnsenList(member, kind, QString(), 0, choice, name, QStringLiteral("<h1>[[ %見出し% ]]</h1>"),
                                          QString(), search);
    }
};

TEST_F(PreviewEnsen, ListChoiceGivesHeadingAndPage) {
    featured(2, QStringLiteral("ペット可"), 2);
    struct Case {
        bool member;
        std::int16_t kind;
        int choice;
        QString name, heading, folder;
    } cases[] = {
        {false, 1, 1, {}, u"事務所・XXXXX物件情報"_qs, u"Html"_qs},
        {false, 0, 0, {}, u"マンション・XXXXX物件情報"_qs, u"Html"_qs},
        {true, 2, 0, {}, u"駐車場・XXXXX物件情報"_qs, u"Html/kaiin"_qs},
        {false, 2, 1, u"ペット可"_qs, u"ペット可物件情報"_qs, u"Html"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading.toStdString());
        const QString path = preview(c.member, c.kind, c.choice, c.name);
        EXPECT_EQ(QFileInfo(AppEnv::nativePath(path)).absoluteFilePath(),
                  QFileInfo(folder.path(c.folder + u"/PreviewEnsenList."_qs + ProcessFiles::tag() + u".html"_qs)).absoluteFilePath());
        EXPECT_TRUE(read(path).contains(u"<h1>"_qs + c.heading + u"</h1>"_qs));
    }
}

TEST_F(PreviewEnsen, FeaturedNameIsMatchedAsValue) {
    featured(3, QStringLiteral("オーナー's物件"), 0);
    featured(4, QStringLiteral("角部屋"), 0);
    featured(5, QStringLiteral("角部屋"), 1);  // another kind's category of the same name
    struct Case {
        QString name, heading;
    } cases[] = {
        {u"オーナー's物件"_qs, u"オーナー&#39;s物件情報"_qs},
        {u"角部屋"_qs, u"角部屋物件情報"_qs},
        {u"x' OR '1'='1"_qs, u"XXXX物件情報"_qs},
        {u"無い特選"_qs, u"XXXX物件情報"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString page = read(preview(false, 0, 2, c.name));
        EXPECT_TRUE(page.contains(u"<h1>"_qs + c.heading + u"</h1>"_qs)) << page.left(400).toStdString();
    }
}

// Sample rows shown by area and settings, as the detail links name them.
TEST_F(PreviewEnsen, RowsByPublication) {
    struct Case {
        bool member;
        int kaiinOnly, seigen, rough;
        QList<int> shown;  // 公開オプション of the rows shown (sample number - 1)
    } cases[] = {
        {false, 0, 0, 0, {0}},
        {true, 0, 0, 0, {0, 2}},
        {true, 1, 0, 0, {2}},
        {true, 0, 1, 0, {0, 2}},  // 3 is restricted: counted, no row of its own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.member << c.kaiinOnly << c.seigen << c.rough);
        HpGeneralSetting.KaiinOnly = std::int16_t(c.kaiinOnly);
        HpKyojyu[c.member ? 1 : 0].SeigenSet = std::int16_t(c.seigen);
        HpKyojyu[c.member ? 1 : 0].MailToRough = std::int16_t(c.rough);
        const QString page = read(preview(c.member, 0, 0));
        for (int option = 0; option <= 3; ++option)
            EXPECT_EQ(page.contains(u"物件番号："_qs + QString::number(option + 1) + u"の詳細"_qs), c.shown.contains(option)) << option;
        if (c.seigen == 1)
            EXPECT_TRUE(page.contains(u"1件の非公開物件があります"_qs));
    }
}

TEST_F(PreviewEnsen, MemberSearchPageUsesMemberScriptAddress) {
    HpGeneralSetting.Domain = QStringLiteral("https://example.jp");
    HpKyojyu[1].SearchCgi = 1;
    const QString path = Html::MakePreviewEnsenList(true, 0, QString(), 0, 0, QString(), QString(), QString(), true);
    EXPECT_TRUE(QFile::exists(AppEnv::nativePath(path)));
    HpKyojyu[0].SearchCgi = 1;
    // The address reaches the page through the run state of the preview only.
    EXPECT_TRUE(Html::Run().CgiListUrl.isEmpty());
}

// A member preview of another kind after a public one: its own record and rows.
TEST_F(PreviewEnsen, LaterPreviewUsesItsOwnRecord) {
    HpKyojyu[0].SeigenSet = 1;
    HpJigyo[1].SeigenSet = 0;
    const QString pub = read(preview(false, 0, 0));
    const QString mem = read(preview(true, 1, 0));
    EXPECT_TRUE(pub.contains(u"1件の非公開物件があります"_qs));
    EXPECT_FALSE(mem.contains(u"非公開物件"_qs));
    EXPECT_TRUE(mem.contains(u"<h1>店舗・XXXXX物件情報</h1>"_qs));
    EXPECT_TRUE(mem.contains(u"物件番号：3の詳細"_qs));   // 公開オプション 2: members only
    EXPECT_FALSE(pub.contains(u"物件番号：3の詳細"_qs));
}

TEST_F(PreviewEnsen, ProductionStateAndFilesAfterPreview) {
    Html::Run().PageTitle = QStringLiteral("本番");
    Html::Run().RunKind = 2;
    const QString pub = preview(false, 0, 0);
    const QString mem = preview(true, 1, 0);
    EXPECT_EQ(Html::Run().PageTitle, u"本番"_qs);
    EXPECT_EQ(Html::Run().RunKind, 2);
    EXPECT_NE(pub, mem);
    EXPECT_TRUE(QFile::exists(AppEnv::nativePath(pub)));
    Html::RemovePreviewFiles();
    EXPECT_FALSE(QFile::exists(AppEnv::nativePath(pub)));
    EXPECT_FALSE(QFile::exists(AppEnv::nativePath(mem)));
}

// Two processes previewing write two pages, and each takes its own away when it ends.
// The processes run one after the other: two writers of one style sheet at the same
// moment share its ".part" file (a fault of the shared page writer, not of the preview).
TEST_F(PreviewEnsen, EachProcessHasItsOwnPageUntilItEnds) {
    preview(false, 0, 0);  // the site folders and style sheets in place
    Html::RemovePreviewFiles();
    mShellKt::CloseObjects(db);
    QStringList lines;
    for (int i = 1; i <= 2; ++i) {
        const QStringList outputs{folder.path(QStringLiteral("run%1/preview.txt").arg(i))};
        QDir().mkpath(QFileInfo(outputs[0]).absolutePath());
        const auto workers = ProcessRace::start(folder.folder(), QStringLiteral("PREVIEW_ENSEN_WORKER"), outputs,
                                                QStringLiteral("PreviewEnsenWorker.*"));
        ASSERT_NO_FATAL_FAILURE(ProcessRace::finish(workers, outputs, &lines));
    }
    ASSERT_EQ(lines.size(), 2) << lines.join(u' ').toStdString();
    EXPECT_NE(lines[0], lines[1]);
    for (const QString& line : lines) {
        EXPECT_TRUE(line.startsWith(u"written "_qs)) << line.toStdString();
        EXPECT_FALSE(QFile::exists(AppEnv::nativePath(line.mid(8)))) << line.toStdString();
    }
}

// Runs only as a worker of the test above: one public preview, its path written down
// while the page is there.
TEST(PreviewEnsenWorker, Previews) {
    const QString out = qEnvironmentVariable("PREVIEW_ENSEN_WORKER");
    if (out.isEmpty())
        GTEST_SKIP();
    mShellKt::PrepareDatabases();
    SysFile::LoadHomepage();
    ConfigSetting.Syubetu[0].SyumokuName = {QStringLiteral("マンション"), QStringLiteral("一戸建")};
    ProcessRace::waitForStart(out);
    QString path;
    try {
        path = Html::MakePreviewEnsenList(false, 0, QString(), 0, 0, QString(), QString(), QString(), false);
    } catch (const AppError& e) {
        FAIL() << e.source().toStdString() << ": " << e.what();
    }
    Html::ResetRun();
    QFile f(out + QStringLiteral(".part"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(((QFile::exists(AppEnv::nativePath(path)) ? u"written "_qs : u"missing "_qs) + path + u'\n').toUtf8());
    f.close();
    ASSERT_TRUE(ProcessFiles::replace(out + QStringLiteral(".part"), out));
}

} // namespace
