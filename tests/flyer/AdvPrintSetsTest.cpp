// Flyer sets of the flyer print screen: the file a save writes (its lines in order),
// the operation-log line, a failed save, and loading a set back through the screen's
// own handlers (questions, refused properties, a template that is gone, a broken file).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>

#include "AdvPrintFixture.h"
#include "core/log/cLogger2.h"
#include "core/log/mLogData.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/text/TextCodec.h"
#include "support/WanderingFolder.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Presses the save and load buttons with the file dialogs and the operation log replaced by
// handlers that answer at once and record what they were given. Both dialogs return setPath, so a
// test steers them by changing that member or by installing its own handler. Saves are checked by
// reading the file's lines back. Loads start from a set the screen saved or from lines written by
// hand, and are judged by the frames, the title and the messages. The handlers capture the
// fixture, so they must be removed before it goes away.
class AdvPrintSets : public AdvPrint {
protected:
    void SetUp() override {
        AdvPrint::SetUp();
        QDir().mkpath(app.path(QStringLiteral("Output")));
        setPath = app.path(QStringLiteral("Output\\set.adv"));
        FileChooser::setSaveHandler([this](const FileChooser::SaveRequest& r) {
            saveFolders << r.folder;
            // Read when the dialog is asked for, not in SetUp, so a test may change setPath later.
            return setPath;
        });
        FileChooser::setHandler([this](const FileChooser::OpenRequest& r) {
            openFolders << r.folder;
            return setPath;
        });
        mLogData::LoggingOn = true;
        mLogData::setSink([this](const mLogData::Record& r) { logged << r; });
    }
    void TearDown() override {
        // The sink and both handlers hold this, so they are taken out before the base fixture is
        // torn down.
        mLogData::setSink({});
        mLogData::LoggingOn = false;
        FileChooser::setSaveHandler({});
        FileChooser::setHandler({});
        AdvPrint::TearDown();
    }
    void click(const QString& name) { screen->ctl<QPushButton>(name)->click(); }
    QStringList savedLines() {
        QFile f(setPath);
        // An ASSERT returns without a value and cannot stand in a function that returns a list.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = TextCodec::fromCp932(f.readAll());
        EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
        // The closing CR LF is cut off first, or split would add an empty entry after the last
        // line.
        return text.chopped(2).split(QStringLiteral("\r\n"));
    }
    // Uses the code page and line ends savedLines() reads. The content is not checked, so a test
    // can leave out keys or begin with an empty line.
    void writeSet(const QStringList& lines) {
        QFile f(setPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(TextCodec::toCp932(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    }
    // Looks at the clear buttons of every layout, shown or not. Called after a load, when none may
    // still carry a tag.
    bool anyClearTag() {
        for (QPushButton* b : screen->findChildren<QPushButton*>())
            if (b->objectName().startsWith(QStringLiteral("pbClear")) && !VbControl::tag(b).isEmpty())
                return true;
        return false;
    }

    QString setPath;
    QStringList saveFolders, openFolders;
    QList<mLogData::Record> logged;
};

} // namespace

TEST_F(AdvPrintSets, ATwoFrameNormalSetIsWrittenLineByLineAsTheFileFormatSays) {
    addProperty(1234, 0);
    // Kind 1 gives 間取1 with code 1 and kind 2 gives 写真1 with code 4, the values expected in
    // Image10 and Image20.
    for (int kind : {1, 2})
        db.execute(u"INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (1234, ?, 1, 1, 0)"_s, {kind});
    open();
    showLayout(2, true);
    typeEnter(box(QStringLiteral("txtBukken2"), 0), QStringLiteral("1234"));
    screen->ctl<VbCheckBox>(QStringLiteral("chkBukken2"), 0)->setValue(1);
    click(QStringLiteral("pbSave"));
    // In the Image keys the first digit is the list and the second the frame: Image21 is the lower
    // list of frame 1. The empty frame is written too, with a blank number and code but with its
    // lists' choices. The whole list is compared, so an added or moved key fails here.
    EXPECT_EQ(savedLines(),
              QStringList({u"[ADV2]"_s, u"Category=0"_s, u"Title="_s, u"Number0=1234"_s, u"Code0=1234"_s, u"Disp0=1"_s,
                           u"Image10=1"_s, u"Image20=4"_s, u"Number1="_s, u"Code1="_s, u"Disp1=0"_s, u"Image11=1"_s,
                           u"Image21=4"_s, u"Address2=0"_s, u"AdvMode=0"_s, u"Template="_s}));
    EXPECT_EQ(saveFolders, QStringList({AppEnv::nativePath(AppFolder() + u"Output\\"_s)}));
}

TEST_F(AdvPrintSets, EightFrameAndTemplateSetsKeepOnlyTheirKeysAndReplaceTheOldSetWhole) {
    // Must exist before open(): the template list is filled from the folders under Adv, and
    // template mode is off without one.
    QDir().mkpath(app.path(QStringLiteral("Adv\\春")));
    writeSet({u"[ADV9]"_s, u"Stale=1"_s});
    open();
    showLayout(4, true);
    // The title has one line in the file; a line break kept in it would leave the second half as a
    // line without a key.
    screen->ctl<VbTextBox>(QStringLiteral("txtTitleCaption"))->setText(u"今月の\r\nおすすめ"_s);
    click(QStringLiteral("pbSave"));
    QStringList lines = savedLines();
    EXPECT_EQ(lines.first(), u"[ADV8]"_s);
    EXPECT_TRUE(lines.contains(u"Title=今月のおすすめ"_s));
    EXPECT_TRUE(lines.contains(u"Number7="_s));
    EXPECT_FALSE(lines.contains(u"Number8="_s));
    // Joining the lines lets one search find part of a key in any of them. A frame of this layout
    // has a single picture list, so there is no Image2 key.
    EXPECT_FALSE(lines.join(u'|').contains(u"Image2"_s));
    EXPECT_FALSE(lines.join(u'|').contains(u"Stale"_s));
    ASSERT_EQ(logged.size(), 1);
    EXPECT_EQ(logged[0].action, u"保存"_s);
    EXPECT_EQ(logged[0].func[0], u"チラシ印刷"_s);
    EXPECT_EQ(logged[0].func[1], u"8画面"_s);
    EXPECT_EQ(logged[0].func[2], u"set.adv"_s);

    // Saves over the same file in template mode: the Disp and Image1 keys of a normal set must be
    // absent, and AdvMode and Template name the template instead.
    showLayout(3, false);
    click(QStringLiteral("pbSave"));
    lines = savedLines();
    EXPECT_EQ(lines.first(), u"[ADV4]"_s);
    EXPECT_TRUE(lines.contains(u"AdvMode=1"_s));
    EXPECT_TRUE(lines.contains(u"Template=春"_s));
    EXPECT_FALSE(lines.join(u'|').contains(u"Disp"_s));
    EXPECT_FALSE(lines.join(u'|').contains(u"Image1"_s));
}

TEST_F(AdvPrintSets, ASaveThatCannotBeWrittenIsReportedAndNotLogged) {
    // The folder gone is not created, so the file cannot be opened for writing.
    setPath = app.path(QStringLiteral("Output\\gone\\set.adv"));
    const QString logPath = AppFolder() + QStringLiteral("flyer.log");
    Logger().setOutputPath(logPath);
    Logger().setAllowOutput(true);
    open();
    showLayout(3, true);
    click(QStringLiteral("pbSave"));
    // Switched off before the first ASSERT, which could end the test with the log still on.
    Logger().setAllowOutput(false);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, u"エラー情報"_s);
    EXPECT_TRUE(boxes[0].prompt.startsWith(u"ErrNo："_s));
    EXPECT_TRUE(logged.isEmpty());
    // The text log has the warning of the save.
    QFile log(AppEnv::nativePath(logPath));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(TextCodec::fromCp932(log.readAll()).contains(u"【WARN】"_s + WindowsUserName() + u".fAdvPrint.pbSave_Click"_s));
}

TEST_F(AdvPrintSets, TheSaveDialogRefusesAReadOnlySetAndOpensAgain) {
    writeSet({u"[ADV2]"_s, u"Category=1"_s});
    ASSERT_TRUE(QFile::setPermissions(setPath, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    const QString readOnly = setPath, other = app.path(QStringLiteral("Output\other.adv"));
    open();
    // The user picks the read-only set, then (case 0) cancels or (case 1) picks another name.
    for (int pickOther : {0, 1}) {
        // One answer for each of the two dialogs; the empty string stands for a cancel.
        QStringList answers{readOnly, pickOther ? other : QString()};
        QList<FileChooser::SaveRequest> asked;
        // setPath still names the read-only set, so savedLines() below reads that file in both
        // cases.
        FileChooser::setSaveHandler([&](const FileChooser::SaveRequest& r) {
            asked << r;
            return answers.takeFirst();
        });
        boxes.clear();
        logged.clear();
        const QString before = QDir::currentPath();
        // Starting elsewhere gives the folder check below a meaning; from the program folder it
        // would pass without any change.
        QDir::setCurrent(QDir::tempPath());
        click(QStringLiteral("pbSave"));
        ASSERT_EQ(asked.size(), 2) << pickOther;
        EXPECT_EQ(asked[1].fileName, u"set.adv"_s);
        ASSERT_EQ(boxes.size(), 1) << pickOther;
        EXPECT_TRUE(boxes[0].prompt.contains(u"読み取り専用"_s));
        EXPECT_EQ(boxes[0].buttons, MsgBox::vbExclamation);
        EXPECT_EQ(savedLines(), QStringList({u"[ADV2]"_s, u"Category=1"_s}));
        // pickOther doubles as the expected count: a cancel logs 0 saves, another name logs 1.
        EXPECT_EQ(logged.size(), pickOther);
        EXPECT_EQ(QFile::exists(other), pickOther == 1);
        // After the dialog the program folder is current again.
        if (pickOther)
            EXPECT_EQ(QDir::current().canonicalPath(), QDir(AppEnv::appPath(QString())).canonicalPath());
        // The current folder belongs to the whole process, so it is put back for the next round
        // and the tests that follow.
        QDir::setCurrent(before);
    }
}

TEST_F(AdvPrintSets, ASavedNormalSetComesBackWithItsChoices) {
    addProperty(31, 0);
    addProperty(32, 0);
    open();
    showLayout(3, true);
    typeEnter(box(QStringLiteral("txtBukken4"), 0), QStringLiteral("31"));
    typeEnter(box(QStringLiteral("txtBukken4"), 2), QStringLiteral("32"));
    screen->ctl<VbCheckBox>(QStringLiteral("chkBukken4"), 2)->setValue(1);
    // Frame 1 stays empty and loses its choice, to see that no selection comes back as -1 and not
    // as the default.
    screen->ctl<VbComboBox>(QStringLiteral("cboImageSelect4_1"), 1)->setListIndex(-1);
    screen->ctl<VbTextBox>(QStringLiteral("txtTitleCaption"))->setText(u"春の特集"_s);
    click(QStringLiteral("pbSave"));
    // Frames, title and layout are all changed before the load, so the values found afterwards
    // must come from the file.
    click(QStringLiteral("pbAllClear"));
    screen->ctl<VbTextBox>(QStringLiteral("txtTitleCaption"))->setText(QString());
    showLayout(2, true);
    click(QStringLiteral("pbLoad"));
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(screen->ctl<QTabBar>(QStringLiteral("TabStrip1"))->currentIndex(), 2);
    EXPECT_EQ(box(QStringLiteral("txtBukken4"), 0)->tag(), u"0,31"_s);
    EXPECT_EQ(box(QStringLiteral("txtBukken4"), 2)->tag(), u"0,32"_s);
    EXPECT_TRUE(box(QStringLiteral("txtBukken4"), 1)->tag().isEmpty());
    EXPECT_EQ(screen->ctl<VbCheckBox>(QStringLiteral("chkBukken4"), 2)->value(), 1);
    EXPECT_EQ(screen->ctl<VbComboBox>(QStringLiteral("cboImageSelect4_1"), 1)->currentIndex(), -1);
    EXPECT_EQ(screen->ctl<VbTextBox>(QStringLiteral("txtTitleCaption"))->text(), u"春の特集"_s);
    EXPECT_FALSE(anyClearTag());
    EXPECT_TRUE(logged.size() == 1);   // the load logs nothing
    EXPECT_EQ(openFolders, QStringList({AppEnv::nativePath(AppFolder() + u"Output\\"_s)}));
}

// Both set dialogs leave the data folder current, wherever they went.
TEST_F(AdvPrintSets, SavingAndLoadingASetMakeTheDataFolderCurrentAgain) {
    WanderingFolder here;
    FileChooser::setSaveHandler([&](const FileChooser::SaveRequest&) {
        here.wander();  // as the dialog may leave it
        return setPath;
    });
    FileChooser::setHandler([&](const FileChooser::OpenRequest&) {
        here.wander();
        return setPath;
    });
    open();
    // The order matters: pbLoad reads the set that pbSave has just written.
    for (const char* button : {"pbSave", "pbLoad"}) {
        click(QString::fromLatin1(button));
        EXPECT_TRUE(WanderingFolder::atAppFolder()) << button;
    }
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(AdvPrintSets, ALongTitleComesBackWhole) {
    addProperty(31, 0);
    open();
    showLayout(3, true);
    typeEnter(box(QStringLiteral("txtBukken4"), 0), QStringLiteral("31"));
    // With Title= in front the line takes 406 bytes, which the load must not cut short.
    const QString title = QString(200, QChar(u'春'));   // 400 bytes in the file
    screen->ctl<VbTextBox>(QStringLiteral("txtTitleCaption"))->setText(title);
    click(QStringLiteral("pbSave"));
    click(QStringLiteral("pbAllClear"));
    screen->ctl<VbTextBox>(QStringLiteral("txtTitleCaption"))->setText(QString());
    click(QStringLiteral("pbLoad"));
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(screen->ctl<VbTextBox>(QStringLiteral("txtTitleCaption"))->text(), title);
}

TEST_F(AdvPrintSets, ABusinessSetOnAFilledResidentialScreenAsksAndNoRestoresNothing) {
    addProperty(41, 0);
    // The second argument is the category: 41 is residential, 42 is business and matches the set's
    // Category=1.
    addProperty(42, 1);
    writeSet({u"[ADV2]"_s, u"Category=1"_s, u"Number0=42"_s, u"Code0=42"_s, u"AdvMode=0"_s});
    open();
    showLayout(2, true);
    typeEnter(box(QStringLiteral("txtBukken2"), 1), QStringLiteral("41"));
    // Earlier messages are dropped so that boxes[0] is the question asked by the load.
    boxes.clear();
    answer = MsgBox::vbNo;
    click(QStringLiteral("pbLoad"));
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_TRUE(boxes[0].prompt.startsWith(u"事業用のチラシ印刷編集に移動します。"_s));
    EXPECT_TRUE(ribbon(0)->isChecked());
    EXPECT_EQ(box(QStringLiteral("txtBukken2"), 1)->tag(), u"0,41"_s);
    EXPECT_TRUE(box(QStringLiteral("txtBukken2"), 0)->tag().isEmpty());
    EXPECT_FALSE(anyClearTag());
}

TEST_F(AdvPrintSets, ADeletedPropertyIsRefusedForItsFrameOnly) {
    addProperty(51, 0);
    // Property 50 is not in the database and comes before 51, so the load has to go on after the
    // refusal. The set also lacks Title, Disp and Image keys, which brings up no message of its
    // own.
    writeSet({u"[ADV2]"_s, u"Category=0"_s, u"Number0=50"_s, u"Code0=50"_s, u"Number1=51"_s, u"Code1=51"_s, u"AdvMode=0"_s});
    open();
    click(QStringLiteral("pbLoad"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, u"物件番号が違います！！"_s);
    EXPECT_TRUE(box(QStringLiteral("txtBukken2"), 0)->tag().isEmpty());
    EXPECT_EQ(box(QStringLiteral("txtBukken2"), 1)->tag(), u"0,51"_s);
}

TEST_F(AdvPrintSets, ATemplateSetWhoseFolderIsGoneRestoresItsFramesSilently) {
    // Another template must exist, or template mode would be disabled and the set could not switch
    // to it.
    QDir().mkpath(app.path(QStringLiteral("Adv\\今")));
    addProperty(61, 0);
    writeSet({u"[ADV4]"_s, u"Category=0"_s, u"Title=夏"_s, u"Number2=61"_s, u"Code2=61"_s, u"AdvMode=1"_s,
              u"Template=消えた"_s});
    open();
    click(QStringLiteral("pbLoad"));
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_TRUE(screen->ctl<QToolButton>(QStringLiteral("optAdvMode"), 1)->isChecked());
    EXPECT_EQ(box(QStringLiteral("txtBukkenEx4"), 2)->tag(), u"0,61"_s);
    // 消えた is not in the list, so the list stays on the one template there is.
    EXPECT_EQ(screen->ctl<VbComboBox>(QStringLiteral("cmbAdvMode"))->currentText(), u"今"_s);
    EXPECT_EQ(screen->ctl<VbTextBox>(QStringLiteral("txtTitleCaption"))->text(), u"夏"_s);
}

TEST_F(AdvPrintSets, AnEmptyFirstLineIsAnErrorAndRestoresNothing) {
    addProperty(71, 0);
    // The layout name belongs on the first line. Property 71 exists, so the empty line is what
    // keeps frame 0 from being filled.
    writeSet({QString(), u"[ADV2]"_s, u"Number0=71"_s});
    open();
    click(QStringLiteral("pbLoad"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, u"エラー情報"_s);
    EXPECT_TRUE(boxes[0].prompt.startsWith(u"ErrNo："_s));
    EXPECT_TRUE(box(QStringLiteral("txtBukken2"), 0)->tag().isEmpty());
    EXPECT_FALSE(anyClearTag());
}
