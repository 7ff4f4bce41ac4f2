// The icon tab of the website basic settings window opened from the upload window's
// menu: what OK publishes into Html/option/, the choice of an own picture by the type of
// the file dialog, the fixed marks, and a copy that fails.
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include "support/ClickGestures.h"
#include "core/config/SysFile_homepage.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/FileChooser.h"
#include "webui_settings/InfoHpFixture.h"

namespace HpWinTest {
namespace {

// Picking a picture needs no real dialog here: a handler answers for it, and it has to be
// installed before the click that opens the chooser. What OK did is then read from the files in
// Html/option/ and from SysHp.ini.
class InfoHpIcons : public InfoHp {
protected:
    // The handler from answerDialog holds this, so it is taken out while the fixture still exists;
    // left in place, the next opening of a chooser would write to a destroyed test object.
    void TearDown() override {
        FileChooser::setHandler({});
        InfoHp::TearDown();
    }
    // The dialog answers path with the type (1 gif, 2 bmp, 3 jpg); counts its openings.
    void answerDialog(const QString& path, int type = 1) {
        // path and type are captured by value because the handler runs after answerDialog has
        // returned. An empty path stands for a cancelled dialog, and a later call replaces the
        // earlier handler.
        FileChooser::setHandler([this, path, type](const FileChooser::OpenRequest& r) {
            ++dialogs;
            lastFolder = r.folder;
            if (r.chosenFilter)
                *r.chosenFilter = type;
            return path;
        });
    }
    // A readable picture outside Html/option/ under that name.
    QString picture(const QString& name) {
        // The content is that of c2.gif whatever the name says, so own.jpg and own.bmp hold the
        // same bytes. The folder is made first, since QFile::copy creates none, and a file already
        // there under that name is left as it is.
        const QString path = folder.path(QStringLiteral("pictures/") + name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile::copy(option(QStringLiteral("c2.gif")), path);
        return path;
    }
    QByteArray bytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Makes a published file old so that a fresh copy shows.
    void age(const QString& path) {
        // ReadWrite opens the file without emptying it, and setFileTime needs an open file. Three
        // days back lies far outside the 60 seconds that fresh allows.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            f.setFileTime(QDateTime::currentDateTime().addDays(-3), QFileDevice::FileModificationTime));
    }
    bool fresh(const QString& path) {
        return QFileInfo(path).lastModified() > QDateTime::currentDateTime().addSecs(-60);
    }
    // opMadori with 2 gives the control name opMadori(2). Declaring this overload hides the base's
    // option(name) for files, which the using line brings back.
    QRadioButton* option(const QString& base, int i) {
        return field<QRadioButton>(QStringLiteral("%1(%2)").arg(base).arg(i));
    }
    using InfoHp::option;

    int dialogs = 0;
    QString lastFolder;
};

TEST_F(InfoHpIcons, OkWithNothingChangedCopiesTheBuiltInPicturesAgainWithAFreshTime) {
    // Content of madori2.gif, made three days old: after OK both the bytes and the time must have
    // changed, so neither check can pass on the state from before.
    QFile::copy(option(QStringLiteral("madori2.gif")), option(QStringLiteral("madori.gif")));
    age(option(QStringLiteral("madori.gif")));
    openFromMenu();
    EXPECT_TRUE(option(QStringLiteral("opMadori"), 0)->isChecked());
    EXPECT_EQ(field<VbTextBox>(QStringLiteral("txtPayChange"))->text(), u"1ヶ月以内に賃料変更した物件");
    ok();
    // ok() delivers the deferred deletions, so the QPointer is null here once the window has
    // closed.
    ASSERT_TRUE(settings.isNull());
    EXPECT_EQ(bytes(option(QStringLiteral("madori.gif"))), bytes(option(QStringLiteral("madori1.gif"))));
    EXPECT_TRUE(fresh(option(QStringLiteral("madori.gif"))));
    // Cutting the four characters of .gif turns pay-change.gif into pay-change, and adding 1.gif
    // names its built-in source, pay-change1.gif.
    for (const char* name : {"c.gif", "movie.gif", "pay-change.gif", "key.gif"})
        EXPECT_EQ(bytes(option(QLatin1String(name))),
                  bytes(option(QLatin1String(name).chopped(4) + QStringLiteral("1.gif"))))
            << name;
    EXPECT_TRUE(boxes.size() == 1); // the question only
}

TEST_F(InfoHpIcons, OwnPictureIsPublishedUnderTheExtensionOfTheChosenType) {
    struct Case {
        const char* typed;
        int type;
        const char* published;
    };
    // x.jpg with type 1 separates the two possible sources of the extension: it must be published
    // as madori.gif with .gif stored, by the type and not by the typed name.
    for (const Case& c : {Case{"own.jpg", 3, "madori.jpg"}, Case{"x.jpg", 1, "madori.gif"},
                          Case{"own.bmp", 2, "madori.bmp"}}) {
        const QString own = picture(QLatin1String(c.typed));
        answerDialog(own, c.type);
        openFromMenu();
        option(QStringLiteral("opMadori"), 2)->click();
        EXPECT_EQ(dialogs, 1);
        // Back to zero so that the check after the next opening shows whether restoring the stored
        // option opened the chooser by itself.
        dialogs = 0;
        ok();
        ASSERT_TRUE(settings.isNull()) << c.typed;
        EXPECT_EQ(bytes(option(QLatin1String(c.published))), bytes(own)) << c.typed;
        EXPECT_EQ(hp(QStringLiteral("MadoriIdx")), u"2") << c.typed;
        EXPECT_EQ(hp(QStringLiteral("MadoriExt")), QLatin1String(c.published).mid(6)) << c.typed;
        // The next opening shows the own picture with its option.
        openFromMenu();
        EXPECT_TRUE(option(QStringLiteral("opMadori"), 2)->isChecked());
        EXPECT_FALSE(field<QLabel>(QStringLiteral("ImgMadori"))->pixmap().isNull());
        EXPECT_EQ(dialogs, 0);
        settings->close();
    }
}

TEST_F(InfoHpIcons, DoubleClickOnTheOwnPictureChoosesOtherAndCancelKeepsTheEarlierChoice) {
    const QString own = picture(QStringLiteral("plan.bmp"));
    answerDialog(own, 2);
    openFromMenu();
    // The double click is the left button's: the right's and the middle's open no chooser.
    for (const Qt::MouseButton other : {Qt::RightButton, Qt::MiddleButton})
        doubleClick(field<QLabel>(QStringLiteral("ImgPhoto")), other);
    EXPECT_EQ(dialogs, 0);
    QTest::mouseDClick(field<QLabel>(QStringLiteral("ImgPhoto")), Qt::LeftButton);
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(option(QStringLiteral("opCamera"), 2)->isChecked());
    // その他 of the movie mark, then the dialog cancelled: nothing is picked.
    answerDialog(QString());
    // The option stays ticked on the screen, but with no picture behind it OK stores 0 and
    // publishes no movie.gif.
    option(QStringLiteral("opMovie"), 2)->click();
    EXPECT_TRUE(option(QStringLiteral("opMovie"), 2)->isChecked());
    ok();
    EXPECT_EQ(bytes(option(QStringLiteral("c.bmp"))), bytes(own));
    EXPECT_EQ(hp(QStringLiteral("PhotoIdx")), u"2");
    EXPECT_EQ(hp(QStringLiteral("PhotoExt")), u".bmp");
    EXPECT_EQ(hp(QStringLiteral("MovieIdx")), u"0");
    EXPECT_FALSE(QFileInfo::exists(option(QStringLiteral("movie.gif"))));
    // The pickers start where the last one ended.
    openFromMenu();
    option(QStringLiteral("opMember"), 2)->click();
    EXPECT_EQ(QDir(lastFolder), QDir(QFileInfo(own).absolutePath()));
    settings->close();
}

TEST_F(InfoHpIcons, PickingThePublishedFileItselfCopiesNothing) {
    // The old time is what would reveal a copy: had OK written point.gif, its time would be now.
    // The text typed for the mark is still saved.
    age(option(QStringLiteral("point.gif")));
    const QDateTime before = QFileInfo(option(QStringLiteral("point.gif"))).lastModified();
    answerDialog(option(QStringLiteral("point.gif")));
    openFromMenu();
    field<QPushButton>(QStringLiteral("pbOpen"))->click();
    field<VbTextBox>(QStringLiteral("txtBukkenDescription"))->setText(QStringLiteral("物件の位置"));
    ok();
    EXPECT_EQ(QFileInfo(option(QStringLiteral("point.gif"))).lastModified(), before);
    EXPECT_EQ(hp(QStringLiteral("BukkenPointExplanatory")), u"物件の位置");
}

TEST_F(InfoHpIcons, FailingCopyShowsTheErrorAndLaterMarksKeepTheirFilesAndSettings) {
    QFile::copy(option(QStringLiteral("c2.gif")), option(QStringLiteral("c.gif")));
    QFile::copy(option(QStringLiteral("madori2.gif")), option(QStringLiteral("madori.gif")));
    const QByteArray photo = bytes(option(QStringLiteral("c.gif")));
    const QByteArray plan = bytes(option(QStringLiteral("madori.gif")));
    // Without its source the floor plan can't be copied, and the photo mark after it is then left
    // alone: c.gif keeps the bytes of c2.gif although option 1 was clicked.
    QFile::remove(option(QStringLiteral("madori1.gif"))); // the floor plan, published first, fails
    openFromMenu();
    option(QStringLiteral("opCamera"), 0)->click();
    option(QStringLiteral("opCamera"), 1)->click();
    ok();
    ASSERT_TRUE(settings.isNull()); // the settings are still written and the window closes
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1].title, u"エラー情報");
    EXPECT_TRUE(boxes[1].prompt.startsWith(QStringLiteral("ErrNo：53")));
    EXPECT_TRUE(boxes[1].prompt.contains(QStringLiteral("ErrDescription：")));
    EXPECT_EQ(bytes(option(QStringLiteral("madori.gif"))), plan);
    EXPECT_EQ(bytes(option(QStringLiteral("c.gif"))), photo);
    EXPECT_EQ(hp(QStringLiteral("PhotoIdx")), u"0"); // the photo's choice of 1 was not taken
    EXPECT_EQ(logRows.size(), 1);
}

TEST_F(InfoHpIcons, MissingMapMarkerTypedInTheDialogFailsAtOkBeforeTheNewBuildMark) {
    answerDialog(folder.path(QStringLiteral("pictures/none.gif")));
    openFromMenu();
    field<QPushButton>(QStringLiteral("pbOpen"))->click();
    // Picking a file that doesn't exist raises no message; the error appears when OK is pressed.
    EXPECT_TRUE(boxes.isEmpty());
    const QString own = picture(QStringLiteral("new.gif"));
    answerDialog(own);
    field<QPushButton>(QStringLiteral("pbOpenShinChiku"))->click();
    const QByteArray shipped = bytes(option(QStringLiteral("shintiku.gif")));
    // The unchanged bytes below mean something only if the picked picture differs from the shipped
    // one.
    ASSERT_NE(bytes(own), shipped);
    ok();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1].title, u"エラー情報");
    EXPECT_EQ(bytes(option(QStringLiteral("shintiku.gif"))), shipped);
    EXPECT_FALSE(QFileInfo::exists(option(QStringLiteral("pictures/none.gif"))));
}

TEST_F(InfoHpIcons, UnreadableStoredPictureIsReportedAndTheOtherMarksStillFilled) {
    // The settings are saved before the window opens, so it starts on option 2 with madori.jpg, a
    // file that exists but can't be decoded as a picture.
    HpGeneralSetting.MadoriIdx = 2;
    HpGeneralSetting.MadoriExt = QStringLiteral(".jpg");
    HpGeneralSetting.MemberExplanatory = QStringLiteral("会員のみ");
    SysFile::SaveHomepage();
    touch(QStringLiteral("Html/option/madori.jpg"), "not a picture");
    openFromMenu();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, u"エラー情報");
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("ErrNo："))) << boxes[0].prompt.toStdString();
    EXPECT_TRUE(boxes[0].prompt.contains(QStringLiteral("ErrDescription："))) << boxes[0].prompt.toStdString();
    EXPECT_TRUE(option(QStringLiteral("opMadori"), 2)->isChecked());
    EXPECT_EQ(field<VbTextBox>(QStringLiteral("txtMember"))->text(), u"会員のみ");
    // The error at opening must not cost these stored values: OK writes the extension and the
    // member text back as they were.
    ok();
    EXPECT_EQ(hp(QStringLiteral("MadoriExt")), u".jpg");
    EXPECT_EQ(hp(QStringLiteral("MemberExplanatory")), u"会員のみ");
}

} // namespace
} // namespace HpWinTest
