// The register's 詳細確認: the website's check page of the stored building, written by
// the site generator and opened in the browser.
#include <QApplication>
#include <QFile>
#include <QPushButton>

#include "BuildingFixture.h"
#include "core/config/SysFile_homepage.h"
#include "platform/os/Launcher.h"
#include "platform/text/TextCodec.h"
#include "webui/tags/dTagSupport.h"

namespace {

// Records the documents the register opens; opens nothing (the browser is outside).
class OpenedDocuments : public Launcher {
public:
    // Registering in the constructor puts this recorder in place as soon as the object exists, and
    // the destructor takes it out again, so a test needs no call of its own for either.
    OpenedDocuments() { Launcher::setInstance(this); }
    ~OpenedDocuments() override { Launcher::setInstance(nullptr); }
    qint64 startProgram(const QString&, const QStringList&, const QString&) override { return 0; }
    bool openUrl(const QUrl&) override { return true; }
    // Returns true so that the caller sees a successful opening; the path is kept as it was
    // passed, separators included.
    bool openDocument(const QString& path) override {
        documents << path;
        return true;
    }
    QStringList documents;
};

class BuildingDetailCheck : public BuildingTest {
protected:
    // The base set-up runs first because the paths below are built from its folder. A template
    // that can't be opened for writing ends the set-up as a fatal failure.
    void SetUp() override {
        BuildingTest::SetUp();
        SysFile::LoadHomepage();
        QDir().mkpath(folder.path(u"Html/option"_qs));
        QDir().mkpath(folder.path(u"Temp/TempTou"_qs));
        for (const char* name : {"DesignTemplate_h_TK", "DesignTemplate_h_TZ", "DesignTemplate_h_TP", "DesignTemplate_f_T",
                                 "DesignTemplate_TK", "DesignTemplate_TZ", "DesignTemplate_TP"}) {
            QFile f(folder.path(u"Temp/TempTou/"_qs + QString::fromLatin1(name) + u".txt"_qs));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // Each template gets the same one-line heading with a placeholder for the building
            // name, encoded in CP932 just as checkPage() decodes the result.
            f.write(TextCodec::toCp932(u"<h1>[[ %棟物件名% ]]</h1>"_qs));
        }
    }
    // A page that can't be opened gives an empty string, so a comparison with the expected page
    // fails cleanly.
    QString checkPage() const {
        QFile f(folder.path(u"Html/g/syousai/TouHpUpTest.html"_qs));
        return f.open(QIODevice::ReadOnly) ? TextCodec::fromCp932(f.readAll()) : QString();
    }
    void openOn(qint64 touNo) {
        w = fTouMast::instance(true);
        qint64 bukken = 0, tou = touNo;
        w->SubLoad(nullptr, bukken, tou, 0, QString());
    }
    QPushButton* ctl5() const { return w->ctl<QPushButton>(u"pbOperator(5)"_qs); }
    // As a member it is constructed before SetUp() and destroyed after TearDown(), so it covers
    // the window's whole use in a test.
    OpenedDocuments opened;
};

TEST_F(BuildingDetailCheck, WritesTheStoredBuildingsCheckPageAndOpensIt) {
    openOn(7);
    ctl5()->click();
    ASSERT_EQ(opened.documents.size(), 1) << boxes.join(u'\n').toStdString();
    EXPECT_TRUE(opened.documents[0].endsWith(u"Html\\g\\syousai\\TouHpUpTest.html"_qs));
    EXPECT_EQ(checkPage(), u"<h1>青山ハイツ</h1>\r\n\r\n"_qs);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    EXPECT_TRUE(ctl5()->isEnabled());
}

TEST_F(BuildingDetailCheck, ThePaletteOfTheWebCommentClosesBeforeThePageIsWritten) {
    openOn(7);
    w->ctl<QPushButton>(u"pbTagCall(0)"_qs)->click();
    // Without this check the last expectation would also pass if the palette had never opened.
    ASSERT_NE(dTagSupport::loaded(), nullptr);
    ctl5()->click();
    QApplication::processEvents();
    ASSERT_EQ(opened.documents.size(), 1) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(dTagSupport::loaded(), nullptr);
}

TEST_F(BuildingDetailCheck, NoNumberOrARefusedQuestionWritesNothing) {
    openOn(7);
    box(u"txtTouNo"_qs)->setText(QString());
    ctl5()->click();
    EXPECT_EQ(boxes, QStringList{u"棟番号が未設定です!!|棟詳細確認"_qs});
    EXPECT_TRUE(opened.documents.isEmpty());

    // The list collects messages across clicks; emptied here, a size of 1 below counts the new
    // question alone.
    boxes.clear();
    box(u"txtTouNo"_qs)->setText(u"7"_qs);
    box(u"txtBukkenName"_qs)->setText(u"未登録の名前"_qs);
    answers = {MsgBox::vbNo};
    ctl5()->click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].endsWith(u"|変更内容未登録"_qs));
    EXPECT_TRUE(opened.documents.isEmpty());

    answers = {MsgBox::vbYes};  // going on shows the stored data
    ctl5()->click();
    ASSERT_EQ(opened.documents.size(), 1);
    // The page shows the stored name, not the unsaved 未登録の名前 still typed into the name box.
    EXPECT_EQ(checkPage(), u"<h1>青山ハイツ</h1>\r\n\r\n"_qs);
}

TEST_F(BuildingDetailCheck, AFailureIsReportedAndTheButtonComesBack) {
    // One missing template out of the seven is enough to fail the check: one message, no document
    // opened.
    QFile::remove(folder.path(u"Temp/TempTou/DesignTemplate_f_T.txt"_qs));
    openOn(7);
    ctl5()->click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(u"ErrNumber：53"_qs)) << boxes[0].toStdString();
    EXPECT_TRUE(opened.documents.isEmpty());
    EXPECT_TRUE(ctl5()->isEnabled());
}

} // namespace
