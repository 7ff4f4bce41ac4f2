// The document window: listing, adding, duplicates, drops, marks, deleting, the folder
// tree and mailing marked files.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QAction>
#include <QStyle>
#include <QMenu>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "core/config/ConfigSetting.h"
#include "core/config/WindowPlacement.h"
#include "core/log/cLogger2.h"
#include "shell/mainmenu/FeatureLinks.h"
#include "core/shellkt/CurrentCustomer.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core_os/FakeLauncher.h"
#include "support/ModalDialogs.h"
#include "support/LeastOuterSize.h"
#include "mail/cMailOutlook.h"
#include "mail/fMailSendRequest.h"
#include "media/DocumentFiles.h"
#include "media/IDocumentMail.h"
#include "support/MenuPick.h"
#include "media/fEstDocSelect.h"
#include "media/fEstDocuments.h"
#include "media/fEstDocumentsRequest.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/ini/IniFile.h"
#include "platform/text/TextCodec.h"
#include "platform/os/AppEnv.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/Clock.h"
#include "support/QueryRows.h"
#include "support/TempAppFolder.h"
#include "support/WanderingFolder.h"
#include "ui/WindowRegistry.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Creates the parent folders when they are missing and fills the file with `size` bytes of 'x'.
// Opening for writing truncates, so a second call on the same path replaces the old content. The
// byte count passes through an int, which is why the multi-gigabyte file below is made with resize
// instead. The ASSERT needs a void function and ends this helper only, not the calling test.
void writeFile(const QString& path, qint64 size = 10) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(int(size), 'x'));
}

// Answers the next duplicate dialog: the proposal it showed, then mode and name.
struct DuplicateAnswer {
    // Index of the radio button to check. In the tests below 1 stores under the name in the box, 2
    // overwrites the stored file and 0 leaves it alone.
    int mode = 0;
    QString name;      // null: keep the proposal
    QString proposed;  // what the dialog proposed
    bool shown = false;
    bool cancel = false;
};

// Must be called before the action that opens the dialog: the zero timer waits in the queue until
// the dialog's own modal loop runs it. One call answers one dialog. The answer is held by
// reference, so it has to outlive the timer. If no such dialog is up when the timer fires, `shown`
// stays false, and that is how a test notices.
void answerDuplicate(DuplicateAnswer& answer) {
    QTimer::singleShot(0, [&answer] {
        auto* dialog = qobject_cast<fEstDocSelect*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        answer.shown = true;
        answer.proposed = dialog->nameBox()->text();
        if (answer.cancel) {
            dialog->cancelled();
            return;
        }
        dialog->modeButton(answer.mode)->setChecked(true);
        // Tests for null rather than empty, so a test can still type an empty name on purpose.
        if (!answer.name.isNull())
            dialog->nameBox()->setText(answer.name);
        dialog->confirm();
        // A refused name leaves the dialog open, and its modal loop would then wait for input that
        // never comes. Cancelling lets the command under test return.
        if (dialog->isVisible()) // refused: give up
            dialog->cancelled();
    });
}

// Takes the place of the program's mail routes: it records what the window asks for and returns
// the answers a test has set, so no template chooser, compose window or password prompt appears.
class DocumentMailDouble : public IDocumentMail {
public:
    QList<Mail> mails;
    // What send reports: true for a mail that went out, false for a compose window closed unsent.
    bool answer = true;
    // What the password prompt reports. DeleteFolder asks for it, and false must leave the folder
    // in place.
    bool password = true;
    // Counts the calls of applyMailRules. The window makes that call after a sent mail and not
    // after an unsent one.
    int rules = 0;
    // The pointer over the chooser and the compose window as each opened ("wait" when the
    // hourglass is on for the whole program), and the owner's own pointer.
    QStringList pointers;
    // Adds one entry of three parts joined by '|': the caller's label, the program-wide pointer
    // and the owner's pointer. With no override cursor and an hourglass on the owner, "send" gives
    // "send|normal|owner wait". A null owner is noted as normal.
    void notePointer(const char* what, QWidget* owner) {
        const QCursor* over = QApplication::overrideCursor();
        pointers << QString::fromLatin1(what) + u'|'
                        + (over != nullptr && over->shape() == Qt::WaitCursor ? u"wait"_qs : u"normal"_qs) + u'|'
                        + (owner != nullptr && owner->cursor().shape() == Qt::WaitCursor ? u"owner wait"_qs : u"owner normal"_qs);
    }
    bool chooseTemplate(QWidget* owner, bool, QString& subject, QString& body) override {
        notePointer("choose", owner);
        subject = QStringLiteral("件名");
        body = QStringLiteral("本文");
        return true;
    }
    // Runs after the mail has been recorded and before send returns, so a test can disturb the
    // process at the moment an outside mail program would. Empty by default, and then skipped.
    std::function<void()> whileSending;  // what the mail program does meanwhile
    bool send(QWidget* owner, const Mail& mail) override {
        notePointer("send", owner);
        mails << mail;
        if (whileSending)
            whileSending();
        return answer;
    }
    void applyMailRules(QWidget*, qint32, const QString&) override { ++rules; }
    bool startupPassword(QWidget*) override { return password; }
    bool makeDocumentFolder(QWidget*, const QString&, const QString&, int) override { return false; }
};

// Common ground for the window tests. The message box, file chooser, mail link, current customer
// and clock are shared by the whole process, so SetUp installs its own and TearDown clears them
// for the next test.
class DocumentWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The handler reads `answer` at the time of each message, so a test may switch between Yes
        // and No midway. Prompts and titles are recorded in step: the same index in both lists
        // belongs to the same message.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            messages << r.prompt;
            titles << r.title;
            return answer;
        });
        IDocumentMail::setInstance(&links);
    }
    // The message handler captures this fixture and the mail link points at one of its members, so
    // both must be detached before the fixture is destroyed. Windows opened by a test are locals
    // of its body and are already gone here.
    void TearDown() override {
        MsgBox::setHandler({});
        FileChooser::setHandler({});
        FileChooser::setFilesHandler({});
        IDocumentMail::setInstance(nullptr);
        CurrentCustomer = CurrentCustomerRecord{};
        Clock::setFixed(QDateTime());
    }
    // Builds and prepares a window without running it modally. `mode` selects the kind of record
    // and `number` the record itself; a `callType` of 2 gives the read-only window. Tests that
    // need real cell positions call show() themselves.
    std::unique_ptr<fEstDocuments> open(int mode, int number, int callType = 0) {
        auto w = std::make_unique<fEstDocuments>(fEstDocumentsRequest{
            .DocumentsNumber = number, .MasterCallType = callType, .UseDocMode = mode, .MailListMode = 0});
        w->Prepare();
        return w;
    }
    // Row 0 holds the headings, so the search starts at 1 and a found row is always above 0.
    // Returns -1 when the name is not listed.
    int rowOf(fEstDocuments& w, const QString& name) {
        const int c = w.col(QStringLiteral("ファイル名"));
        for (int r = 1; r < w.grid()->Rows(); ++r)
            if (w.grid()->TextMatrix(r, c) == name)
                return r;
        return -1;
    }
    // The listed names in grid order, without the heading row. A folder with nothing to list has
    // one row and gives an empty list.
    QStringList names(fEstDocuments& w) {
        QStringList out;
        for (int r = 1; r < w.grid()->Rows(); ++r)
            out << w.grid()->TextMatrix(r, w.col(QStringLiteral("ファイル名")));
        return out;
    }

    TempAppFolder app;
    // Holds the files the user picks or drags, apart from the record folder they are copied into.
    QTemporaryDir source;
    QStringList messages, titles;
    // Yes by default, so confirmations go through unless a test sets vbNo.
    int answer = MsgBox::vbYes;
    DocumentMailDouble links;
};

TEST(DocumentFilesTest, TextsAndNamesFollowTheRules) {
    using namespace DocumentFiles;
    // A KB is 1000 bytes here, shown with up to three decimals and no trailing zeros: 1536 gives
    // 1.536, 2000 gives 2. The last size is above 2147483647, so a signed 32-bit count would not
    // hold it.
    const std::pair<qint64, const char*> sizes[] = {{1536, "1.536KB"}, {999, "0.999KB"}, {2000, "2KB"},
                                                    {0, "0KB"}, {3221225472LL, "3221225.472KB"}};
    for (const auto& [bytes, text] : sizes)
        EXPECT_EQ(SizeText(bytes), QString::fromUtf8(text)) << bytes;
    // Halves round to the even neighbour: 1.5 and 2.5 both become 2, while 3.5 becomes 4. The
    // folder totals checked further down depend on this rule.
    EXPECT_EQ(RoundedKB(1500), 2);
    EXPECT_EQ(RoundedKB(2500), 2);
    EXPECT_EQ(RoundedKB(3500), 4);
    EXPECT_EQ(RoundedKB(3221225472LL), 3221225);

    // An extension needs text on both sides of the last dot. "archive." has nothing after it and
    // ".profile" nothing before it, so both count as having none.
    const std::pair<const char*, bool> extensions[] = {{"report", false}, {"archive.", false}, {".profile", false},
                                                       {"a.b.c", true},   {"plan.pdf", true}};
    for (const auto& [name, ok] : extensions)
        EXPECT_EQ(HasExtension(QString::fromUtf8(name)), ok) << name;

    // Files share an icon by extension, except .ico files, which are keyed by their whole name
    // because each has its own picture. The comparison is case-sensitive, so "A.ICO" falls under
    // the shared key ".ICO". A name without an extension is its own key.
    EXPECT_EQ(IconKey(QStringLiteral("report")), QStringLiteral("report"));
    EXPECT_EQ(IconKey(QStringLiteral("a.ico")), QStringLiteral("a.ico"));
    EXPECT_EQ(IconKey(QStringLiteral("A.ICO")), QStringLiteral(".ICO"));
    EXPECT_EQ(IconKey(QStringLiteral("x.pdf")), QStringLiteral(".pdf"));

    // The number goes before the extension and counts up from 1 until the name is free: plan_1.pdf
    // is taken, so plan_2.pdf is proposed. A number is added even when no name is taken, as "memo"
    // shows.
    EXPECT_EQ(ProposeFileName(QStringLiteral("plan.pdf"), {QStringLiteral("plan.pdf"), QStringLiteral("plan_1.pdf")}),
              QStringLiteral("plan_2.pdf"));
    EXPECT_EQ(ProposeFileName(QStringLiteral("memo"), {}), QStringLiteral("memo_1"));

    // Folder, name and extension are measured together: 240 + 11 + 4 = 255 characters is refused,
    // 240 + 10 + 4 = 254 is accepted.
    const QString folder = QString(240, u'f');
    EXPECT_TRUE(TypedNameRefusal(QStringLiteral("a/b"), QString(), QStringLiteral(".pdf"), {})
                    .startsWith(QStringLiteral("ファイル名にに使用できない記号が含まれています。")));
    EXPECT_FALSE(TypedNameRefusal(QStringLiteral(".."), QString(), QStringLiteral(".pdf"), {}).isEmpty());
    EXPECT_FALSE(TypedNameRefusal(QString(11, u'n'), folder, QStringLiteral(".pdf"), {}).isEmpty());
    EXPECT_TRUE(TypedNameRefusal(QString(10, u'n'), folder, QStringLiteral(".pdf"), {}).isEmpty());
    // Surrounding spaces are dropped and an extension the user typed is not added twice, so "
    // x.pdf " is compared as "x.pdf" and found to be taken.
    EXPECT_TRUE(TypedNameRefusal(QStringLiteral(" x.pdf "), QString(), QStringLiteral(".pdf"), {QStringLiteral("x.pdf")})
                    .startsWith(QStringLiteral("指定されたファイル名は既に使用されています。")));

    // A name that would lead out of the folder, or into a deeper one, gives an empty path, which
    // callers can test for. A missing separator after the folder is filled in.
    EXPECT_TRUE(PathInside(QStringLiteral("/d/"), QStringLiteral("..")).isEmpty());
    EXPECT_TRUE(PathInside(QStringLiteral("/d/"), QStringLiteral("a/b")).isEmpty());
    EXPECT_EQ(PathInside(QStringLiteral("/d"), QStringLiteral("a.pdf")), QStringLiteral("/d/a.pdf"));
}

TEST_F(DocumentWindowTest, ACustomerWithoutFolderGetsOneAndTheGridShowsSizesAndSummary) {
    auto w = open(2, 7);
    EXPECT_TRUE(QFileInfo(app.path(QStringLiteral("CustFileManager\\7"))).isDir());
    // Only the heading row: the folder has just been created and is empty.
    EXPECT_EQ(w->grid()->Rows(), 1);
    EXPECT_TRUE(w->FolderInfoText().isEmpty());
    EXPECT_EQ(w->tree()->topLevelItem(0)->text(0), QStringLiteral("7"));

    const QString root = w->RecordFolder();
    writeFile(root + QStringLiteral("a.txt"), 1536);
    QFile big(root + QStringLiteral("big.iso"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(3221225472LL)); // sparse
    big.close();
    writeFile(root + QStringLiteral("sub/inner.txt"), 964);
    // Files written behind the window's back appear only after a new listing, so the tests call
    // this after changing the folder.
    w->RefreshFileList(root);
    // The listing covers one folder level, so sub/inner.txt is missing here although the summary
    // below counts it.
    EXPECT_EQ(names(*w), (QStringList{QStringLiteral("a.txt"), QStringLiteral("big.iso")}));
    const int cSize = w->col(QStringLiteral("サイズ"));
    EXPECT_EQ(w->grid()->TextMatrix(rowOf(*w, QStringLiteral("a.txt")), cSize), QStringLiteral("1.536KB"));
    EXPECT_EQ(w->grid()->TextMatrix(rowOf(*w, QStringLiteral("big.iso")), cSize), QStringLiteral("3221225.472KB"));
    // The summary covers the whole record folder with its sub-folders: 1536 + 3221225472 + 964 =
    // 3221227972 bytes, which is 3221227.972 and rounds to 3221228KB. Bytes are added up first and
    // rounded once.
    EXPECT_EQ(w->FolderInfoText(), QStringLiteral("総ﾌｫﾙﾀﾞ数：1、総ﾌｧｲﾙ数：3、容量：3221228KB"));
    // A hidden file is counted, never listed; a sub-folder's listing sums the same.
    writeFile(root + QStringLiteral(".secret.txt"), 600);
    w->RefreshFileList(root);
    EXPECT_EQ(names(*w), (QStringList{QStringLiteral("a.txt"), QStringLiteral("big.iso")}));
    // The hidden file's 600 bytes bring the total to 3221228572, rounded to 3221229KB, and raise
    // the file count from 3 to 4.
    EXPECT_EQ(w->FolderInfoText(), QStringLiteral("総ﾌｫﾙﾀﾞ数：1、総ﾌｧｲﾙ数：4、容量：3221229KB"));
    w->RefreshFileList(root + QStringLiteral("sub/"));
    // Listing a sub-folder keeps the totals of the whole record, not of the sub-folder alone.
    EXPECT_EQ(w->FolderInfoText(), QStringLiteral("総ﾌｫﾙﾀﾞ数：1、総ﾌｧｲﾙ数：4、容量：3221229KB"));
    EXPECT_TRUE(w->grid()->ColHidden(w->col(QStringLiteral("ファイルパス"))));
    EXPECT_FALSE(w->grid()->ColHidden(w->col(QStringLiteral("選択"))));
}

TEST_F(DocumentWindowTest, EachListingReadsEveryFilesSizeAndTimeAgain) {
    auto w = open(0, 4);
    const QString root = w->RecordFolder();
    writeFile(root + QStringLiteral("a.txt"), 1000);
    w->RefreshFileList(root);
    const int row = rowOf(*w, QStringLiteral("a.txt"));
    const int cSize = w->col(QStringLiteral("サイズ")), cTime = w->col(QStringLiteral("更新日時"));
    EXPECT_EQ(w->grid()->TextMatrix(row, cSize), QStringLiteral("1KB"));
    // rewritten in place: the folder itself does not change
    {
        QFile f(root + QStringLiteral("a.txt"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Writing one byte at offset 2499 makes the file 2500 bytes long, shown as 2.5KB. No entry
        // is added or removed, so a listing that relied on the folder's own time stamp would keep
        // showing 1KB.
        f.seek(2499);
        f.write("x");
        // Closing flushes the byte first. A write that reached the disk after setFileTime would
        // replace the fixed time with the current one, so the time is set on a freshly opened
        // file.
        f.close();
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2016, 6, 14), QTime(9, 30, 5)), QFileDevice::FileModificationTime));
    }
    w->RefreshFileList(root);
    EXPECT_EQ(w->grid()->TextMatrix(row, cSize), QStringLiteral("2.5KB"));
    EXPECT_EQ(w->grid()->TextMatrix(row, cTime), QStringLiteral("2016/06/14 09:30:05"));

    // a link to a file is listed with its target's size but not summed; a link to a
    // folder counts as a folder and is not followed
    writeFile(app.path(QStringLiteral("outside\\far.txt")), 5000);
    ASSERT_TRUE(QFile::link(app.path(QStringLiteral("outside\\far.txt")), root + QStringLiteral("link.txt")));
    ASSERT_TRUE(QFile::link(app.path(QStringLiteral("outside")), root + QStringLiteral("linkdir")));
    w->RefreshFileList(root);
    EXPECT_EQ(names(*w), (QStringList{QStringLiteral("a.txt"), QStringLiteral("link.txt")}));
    EXPECT_EQ(w->grid()->TextMatrix(rowOf(*w, QStringLiteral("link.txt")), cSize), QStringLiteral("5KB"));
    // The one folder is linkdir and the two files are a.txt and link.txt. Only the 2500 bytes of
    // a.txt are summed, and 2.5 rounds to the even 2KB. The 5000 bytes behind the links are left
    // out.
    EXPECT_EQ(w->FolderInfoText(), QStringLiteral("総ﾌｫﾙﾀﾞ数：1、総ﾌｧｲﾙ数：2、容量：2KB"));
}

TEST_F(DocumentWindowTest, IconsAreDrawnOncePerKey) {
    auto w = open(0, 3);
    // a.ico and A.ICO have to exist side by side, so this list relies on a file system that tells
    // upper and lower case apart.
    for (const char* name : {"a.ico", "b.ico", "A.ICO", "B.ICO", "x.pdf", "y.pdf", "report"})
        writeFile(w->RecordFolder() + QString::fromUtf8(name));
    w->RefreshFileList(w->RecordFolder());
    EXPECT_EQ(w->IconsDrawn(), 5); // a.ico, b.ico, .ICO, .pdf, report
    w->RefreshFileList(w->RecordFolder());
    // The counter runs on over the life of the window, so an unchanged 5 means the second listing
    // took every icon from those already drawn.
    EXPECT_EQ(w->IconsDrawn(), 5);
}

TEST_F(DocumentWindowTest, AddingThroughTheChooserChecksNamesAndDuplicates) {
    auto w = open(0, 5);
    const QString root = w->RecordFolder();
    QString chosen;
    // Holds `chosen` by reference, so each step below changes the user's choice by assigning the
    // variable.
    FileChooser::setHandler([&chosen](const FileChooser::OpenRequest&) { return chosen; });

    // No extension: refused, one warning per program run.
    chosen = source.filePath(QStringLiteral("report"));
    writeFile(chosen);
    w->FileAdd();
    w->FileAdd();
    // Each message recorded must be this warning, and at most one may appear for the two attempts.
    // None is also right: the warning comes once per program run, and an earlier test in the same
    // process may have used it up.
    EXPECT_EQ(messages.count(QStringLiteral("拡張子が付与されていないファイルは保存できません")), messages.size());
    EXPECT_LE(messages.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("report")));
    // The folder is remembered although the file itself was refused.
    EXPECT_EQ(w->RememberedFolder(), source.path() + u'/');

    // A duplicate proposes the next free name and stores under it.
    chosen = source.filePath(QStringLiteral("plan.pdf"));
    // The chosen file has 20 bytes and the stored ones 5, so the size alone tells which content
    // ended up under a name.
    writeFile(chosen, 20);
    writeFile(root + QStringLiteral("plan.pdf"), 5);
    writeFile(root + QStringLiteral("plan_1.pdf"), 5);
    DuplicateAnswer rename{.mode = 1};
    answerDuplicate(rename);
    w->FileAdd();
    EXPECT_TRUE(rename.shown);
    EXPECT_EQ(rename.proposed, QStringLiteral("plan_2.pdf"));
    EXPECT_EQ(QFileInfo(root + QStringLiteral("plan_2.pdf")).size(), 20);
    EXPECT_EQ(rowOf(*w, QStringLiteral("plan_2.pdf")) > 0, true);

    // Mode 1 refuses a name with a separator and "..": nothing is stored.
    for (const QString& bad : {QStringLiteral("a/b"), QStringLiteral("..")}) {
        // Cleared for each bad name. The refusal leaves the dialog open, and the helper then
        // cancels it, so FileAdd returns without storing anything.
        messages.clear();
        DuplicateAnswer refused{.mode = 1, .name = bad};
        answerDuplicate(refused);
        w->FileAdd();
        EXPECT_EQ(titles.last(), QStringLiteral("使用不可ファイル名")) << bad.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("a")));
    // plan.pdf, plan_1.pdf and plan_2.pdf: the refused names have added nothing.
    EXPECT_EQ(QDir(root).entryList(QDir::Files).size(), 3);

    // Mode 2 overwrites a read-only stored file.
    QFile::setPermissions(root + QStringLiteral("plan.pdf"), QFileDevice::ReadOwner);
    DuplicateAnswer overwrite{.mode = 2};
    answerDuplicate(overwrite);
    w->FileAdd();
    EXPECT_EQ(QFileInfo(root + QStringLiteral("plan.pdf")).size(), 20);

    // Mode 0 and キャンセル leave the stored file alone.
    writeFile(chosen, 30);
    DuplicateAnswer skip{.mode = 0};
    answerDuplicate(skip);
    w->FileAdd();
    DuplicateAnswer cancel{.cancel = true};
    answerDuplicate(cancel);
    w->FileAdd();
    EXPECT_EQ(QFileInfo(root + QStringLiteral("plan.pdf")).size(), 20);
}

TEST_F(DocumentWindowTest, SeveralChosenFilesAreStoredInTheirOrderInOneRun) {
    auto w = open(0, 6);
    const QString root = w->RecordFolder();
    const QString a = source.filePath(QStringLiteral("a.pdf"));
    const QString noExtension = source.filePath(QStringLiteral("notes"));
    const QString b = source.filePath(QStringLiteral("b.xls"));
    writeFile(a, 11);
    writeFile(noExtension, 12);
    writeFile(b, 13);
    // Only b.xls exists already, so the run shows a single duplicate dialog and one prepared
    // answer is enough.
    writeFile(root + QStringLiteral("b.xls"), 1);
    QList<FileChooser::OpenRequest> asked;
    FileChooser::setFilesHandler([&](const FileChooser::OpenRequest& r) {
        asked << r;
        return QStringList{a, noExtension, b};
    });
    DuplicateAnswer overwrite{.mode = 2};
    answerDuplicate(overwrite);
    w->FileAdd();
    ASSERT_EQ(asked.size(), 1);
    // With no folder remembered yet, the chooser starts in the program's Temp folder.
    EXPECT_EQ(asked.constFirst().folder, app.path(QStringLiteral("Temp\\")));
    EXPECT_EQ(QFileInfo(root + QStringLiteral("a.pdf")).size(), 11);
    // A file without an extension is skipped and the run goes on: b.xls, which comes after it, is
    // still stored.
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("notes")));
    EXPECT_TRUE(overwrite.shown);
    EXPECT_EQ(QFileInfo(root + QStringLiteral("b.xls")).size(), 13);
    EXPECT_EQ(names(*w).size(), 2);
    EXPECT_EQ(w->RememberedFolder(), source.path() + u'/');

    // The next run starts where the files came from; a cancelled one changes nothing.
    FileChooser::setFilesHandler([&](const FileChooser::OpenRequest& r) {
        asked << r;
        return QStringList{};
    });
    w->FileAdd();
    EXPECT_EQ(asked.last().folder, source.path() + u'/');
    EXPECT_EQ(names(*w).size(), 2);
}

// The chosen names come back in a buffer of 1000 characters: a choice that does not fit is
// refused as a whole, one that fits is stored.
TEST_F(DocumentWindowTest, AChoiceWhoseNamesOverflowTheBufferStoresNothing) {
    auto w = open(0, 7);
    const QString root = w->RecordFolder();
    // Creates `count` files, makes them the next choice and returns the buffer length reckoned for
    // them: the folder's path, 2, and 31 for each name. That is 1242 plus the path for 40 files
    // and 95 plus the path for three.
    const auto chooseFiles = [&](int count) {
        QStringList chosen;
        for (int i = 0; i < count; ++i) {
            // 30 characters a name, each with its null
            chosen << source.filePath(QStringLiteral("long-document-name-%1.pdf").arg(i, 5, 10, QLatin1Char('0')));
            writeFile(chosen.last());
        }
        // The list is captured by value because the handler is called after this lambda has
        // returned and its local list is gone.
        FileChooser::setFilesHandler([chosen](const FileChooser::OpenRequest&) { return chosen; });
        const qsizetype length = source.path().size() + 2 + count * 31;
        return length;
    };
    // Checks the test's own set-up: the folder's path differs from machine to machine, and the
    // refusal means something only if the choice really is over the limit.
    ASSERT_GT(chooseFiles(40), 1000);
    w->FileAdd();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], u"選択ファイル名がMaxFileSizeをオーバーしています。\r\n選択数を減らして再度登録を行なってください。"_qs);
    EXPECT_EQ(titles[0], u"ファイル選択エラー"_qs);
    EXPECT_TRUE(QDir(root).entryList(QDir::Files).isEmpty());
    // A choice refused as a whole does not move the remembered folder, unlike a single file
    // refused for its missing extension.
    EXPECT_TRUE(w->RememberedFolder().isEmpty());

    messages.clear();
    ASSERT_LE(chooseFiles(3), 1000);
    w->FileAdd();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(QDir(root).entryList(QDir::Files).size(), 3);
}

TEST_F(DocumentWindowTest, TheMenuBandHoldsTheFileAndSelectMenus) {
    // Reads a menu or menu bar as a list of captions with "-" for a separator, so one comparison
    // checks texts, access keys and order together.
    const auto captions = [](const QWidget* menu) {
        QStringList out;
        for (const QAction* a : menu->actions())
            out << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return out;
    };
    auto w = open(0, 8);
    EXPECT_EQ(captions(w->findChild<QMenu*>(QStringLiteral("ID_File"))),
              (QStringList{u"追加(&A)"_qs, u"削除(&D)"_qs, u"-"_qs, u"選択(&S)"_qs, u"-"_qs, u"メール送信(&M)"_qs, u"-"_qs,
                           u"情報表示(&I)"_qs, u"-"_qs, u"閉じる(&C)"_qs}));
    EXPECT_EQ(captions(w->findChild<QMenu*>(QStringLiteral("ID_Select"))), QStringList{u"全選択/解除(&I)"_qs});
    EXPECT_EQ(captions(w->findChild<QMenuBar*>(QStringLiteral("ssBarMenu"))),
              (QStringList{u"ﾌｧｲﾙ(&F)"_qs, u"表示(&V)"_qs, u"選択(&S)"_qs, u"追加(&A)"_qs, u"削除(&D)"_qs, u"閉じる(&C)"_qs}));
    // The read-only window switches off whatever would add, delete, mark or mail, and keeps Close
    // usable.
    auto viewing = open(0, 9, 2);
    for (const char* id : {"ID_FileAdd", "ID_FileDelete", "ID_Select", "ID_Mail"})
        EXPECT_FALSE(viewing->findChild<QAction*>(QString::fromLatin1(id))->isEnabled()) << id;
    EXPECT_TRUE(viewing->findChild<QAction*>(QStringLiteral("ID_Close"))->isEnabled());
}

TEST_F(DocumentWindowTest, AFailedCopyEndsTheAddingRun) {
    auto w = open(0, 7);
    const QString root = w->RecordFolder();
    const QString a = source.filePath(QStringLiteral("a.pdf"));
    const QString c = source.filePath(QStringLiteral("c.pdf"));
    writeFile(a, 11);
    writeFile(c, 12);
    // A folder of the same name cannot be replaced by the overwrite.
    QDir().mkpath(root + QStringLiteral("a.pdf"));
    // The file inside keeps the folder from being removed as an empty one, so the overwrite is
    // bound to fail.
    writeFile(root + QStringLiteral("a.pdf/inside.txt"), 1);
    FileChooser::setFilesHandler([&](const FileChooser::OpenRequest&) { return QStringList{a, c}; });
    DuplicateAnswer overwrite{.mode = 2};
    answerDuplicate(overwrite);
    // Taken before the run, to show that a failed run leaves the remembered folder as it was.
    const QString remembered = w->RememberedFolder();
    messages.clear();
    w->FileAdd();
    EXPECT_EQ(messages.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("c.pdf"))) << "the files after the failure are not added";
    EXPECT_EQ(w->RememberedFolder(), remembered);
    // The hourglass must be given back on the failing path too, or it would stay over the whole
    // program.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(DocumentWindowTest, TheWindowReopensWhereItWasLeftButNeverMinimised) {
    // The placement table is shared by the process. The entry is copied first and put back at the
    // end, so later tests do not open their windows where this one left off.
    WindowPlacement& place = WindowStateTable[63];
    const WindowPlacement before = place;
    place = WindowPlacement{};
    // Left is off the screen and is replaced by the default, while Top is usable and kept: each
    // coordinate is judged on its own. The table holds twips, hence the factor on the pixel
    // values.
    place.Left = -300;
    place.Top = 45 * TwipsPerPixel;
    place.Width = 1100 * TwipsPerPixel;
    place.Height = 750 * TwipsPerPixel;
    // Stored as minimised. The window must still open normally and write 0 back when it closes.
    place.State = 1;
    fEstDocuments w(fEstDocumentsRequest{.DocumentsNumber = 4, .UseDocMode = 0});
    // Read before sub_load applies the stored placement, so this is the position the window takes
    // by default.
    const int defaultLeft = w.x();
    QPoint shownAt;
    QSize shownSize;
    bool minimised = true;
    // sub_load does not return until the window closes, so the checks run from a zero timer inside
    // its event loop. It copies the geometry first, then moves and resizes the window, and the
    // close stores the new values.
    QTimer::singleShot(0, [&] {
        shownAt = w.pos();
        shownSize = w.size();
        minimised = w.isMinimized();
        w.resize(1200, 800);
        w.move(30, 40);
        w.close();
    });
    w.sub_load();
    EXPECT_FALSE(minimised);
    EXPECT_EQ(shownAt.x(), defaultLeft);
    EXPECT_EQ(shownAt.y(), 45);
    EXPECT_EQ(shownSize, QSize(1100, 750));
    EXPECT_EQ(place.Width, 1200 * TwipsPerPixel);
    EXPECT_EQ(place.Height, 800 * TwipsPerPixel);
    EXPECT_EQ(place.Left, 30 * TwipsPerPixel);
    EXPECT_EQ(place.State, 0);
    place = before;
}

TEST_F(DocumentWindowTest, AWindowLeftPartlyOffTheScreenIsStoredWhereItWas) {
    WindowPlacement& place = WindowStateTable[63];
    const WindowPlacement before = place;
    place = WindowPlacement{};
    fEstDocuments w(fEstDocumentsRequest{.DocumentsNumber = 4, .UseDocMode = 0});
    QTimer::singleShot(0, [&] {
        // A position partly off the screen is stored unchanged, negative values included. Judging
        // whether a stored position can be used is left to the next opening, which replaced -300
        // in the test above.
        w.move(-30, -25);
        w.close();
    });
    w.sub_load();
    EXPECT_EQ(place.Left, -30 * TwipsPerPixel);
    EXPECT_EQ(place.Top, -25 * TwipsPerPixel);
    place = before;
}

TEST_F(DocumentWindowTest, DropsStoreFilesByNameAndAReadOnlyWindowRefusesThem) {
    auto w = open(0, 8);
    const QString root = w->RecordFolder();
    const QString one = source.filePath(QStringLiteral("one.txt"));
    const QString two = source.filePath(QStringLiteral("two.doc"));
    writeFile(one, 3);
    writeFile(two, 4);
    w->DropFiles({one, two});
    EXPECT_EQ(QFileInfo(root + QStringLiteral("one.txt")).size(), 3);
    EXPECT_EQ(QFileInfo(root + QStringLiteral("two.doc")).size(), 4);

    writeFile(one, 9);
    DuplicateAnswer rename{.mode = 1};
    answerDuplicate(rename);
    w->DropFiles({one});
    EXPECT_TRUE(rename.shown);
    EXPECT_EQ(QFileInfo(root + QStringLiteral("one_1.txt")).size(), 9);
    // The file is stored as soon as DropFiles returns, but the grid is listed again by a timer, so
    // the new row can be checked only after waiting.
    QTest::qWait(150); // the refresh timer
    EXPECT_GT(rowOf(*w, QStringLiteral("one_1.txt")), 0);

    // A copy that fails is reported for its file and the rest are still stored.
    const QString three = source.filePath(QStringLiteral("three.txt"));
    writeFile(three, 2);
    // (a folder where the stored file was: removing it for the overwrite fails)
    QFile::remove(root + QStringLiteral("two.doc"));
    QDir().mkpath(root + QStringLiteral("two.doc/inner"));
    DuplicateAnswer overwrite{.mode = 2};
    answerDuplicate(overwrite);
    messages.clear();
    // A drop carries on after a failed file, unlike the chooser run, which ends there: three.txt
    // is stored although two.doc before it failed, and only one message appears.
    w->DropFiles({two, three});
    EXPECT_TRUE(overwrite.shown);
    EXPECT_EQ(titles.last(), QStringLiteral("エラー情報"));
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(QFileInfo(root + QStringLiteral("three.txt")).size(), 2);
    // The window must take input again after a drop with a failure in it.
    EXPECT_TRUE(w->isEnabled());

    auto readOnly = open(0, 9, 2);
    readOnly->DropFiles({one});
    EXPECT_FALSE(QFileInfo::exists(readOnly->RecordFolder() + QStringLiteral("one.txt")));
    EXPECT_TRUE(readOnly->grid()->ColHidden(readOnly->col(QStringLiteral("選択"))));
    EXPECT_FALSE(readOnly->acceptDrops());
}

// A drop stores a copy: a move the desktop proposes is answered as a copy, so the source
// never deletes the user's file.
TEST_F(DocumentWindowTest, ADropProposedAsAMoveIsTakenAsACopy) {
    auto w = open(0, 8);
    const QString one = source.filePath(QStringLiteral("moved.txt"));
    writeFile(one, 3);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(one)});
    // Qt delivers drag and drop events for a scrolling view to its viewport, so the events are
    // sent there and not to the grid itself.
    QWidget* viewport = w->grid()->viewport();
    const QPoint at = viewport->rect().center();
    // Both actions are offered and Move is set as the proposed one, as when the user holds Shift.
    // The window has to change the action to Copy itself, on entering and again on dropping.
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::ShiftModifier);
    enter.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(viewport, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::ShiftModifier);
    drop.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(viewport, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    // The file is really stored, so the accepted drop did more than change the action.
    EXPECT_EQ(QFileInfo(w->RecordFolder() + QStringLiteral("moved.txt")).size(), 3);
}

// Drops are taken on the file grid only, which lists the folder they go into: the folder
// tree (a node other than the selected one) and the rest of the window refuse them.
TEST_F(DocumentWindowTest, ADropOutsideTheFileGridIsRefused) {
    auto w = open(0, 8);
    // The window has to be on screen: windowHandle() is null before the native window exists, and
    // the tree's item rectangles need a finished layout.
    w->show();
    QApplication::processEvents();
    const QString one = source.filePath(QStringLiteral("elsewhere.txt"));
    writeFile(one, 3);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(one)});
    QTreeWidget* tree = w->tree();
    ASSERT_NE(tree->topLevelItem(0), nullptr);
    // through the window, as the desktop delivers a drag: Qt picks the widget under the
    // pointer that takes drops
    const QPoint points[] = {tree->viewport()->mapTo(w.get(), tree->visualItemRect(tree->topLevelItem(0)).center()),
                             tree->viewport()->mapTo(w.get(), QPoint(4, tree->viewport()->height() - 4)),
                             QPoint(4, w->height() - 4)};
    for (const QPoint& at : points) {
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w->windowHandle(), &enter);
        EXPECT_FALSE(enter.isAccepted()) << at.x() << "," << at.y();
        // A drop follows only an accepted enter, as in a real drag. If the window did accept one,
        // the file check at the end would show that it was stored.
        if (enter.isAccepted()) {
            QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(w->windowHandle(), &drop);
        }
    }
    EXPECT_FALSE(QFileInfo::exists(w->RecordFolder() + QStringLiteral("elsewhere.txt")));
}

// 情報表示 asks the desktop for its properties window of the file and shows a small
// window of our own only where the desktop offers none; a file that opens with no
// program gives the shell's reason.
TEST_F(DocumentWindowTest, InformationAsksTheDesktopFirstAndOpeningGivesTheShellsReason) {
    auto w = open(0, 8);
    const QString one = w->RecordFolder() + QStringLiteral("plan.pdf");
    writeFile(one, 3);
    w->RefreshFileList(w->RecordFolder());
    const int row = rowOf(*w, QStringLiteral("plan.pdf"));
    ASSERT_GT(row, 0);
    FakeLauncher launcher;
    // First the desktop shows its properties window, then it offers none. The desktop is asked in
    // both rounds, and the program's own window appears only in the second.
    for (const bool desktop : {true, false}) {
        launcher.propertiesShown = desktop;
        launcher.properties.clear();
        // Closes the program's own information window if it opens and counts it. Created anew in
        // each round, so the count starts at 0 and a leftover from the first round cannot hide a
        // fault in the second.
        const TestDialogs::ClosesModal own(QStringLiteral("dDocumentInfo"));
        w->grid()->setRow(row);
        w->findChild<QAction*>(QStringLiteral("ID_Infomation"))->trigger();
        EXPECT_EQ(launcher.properties, QStringList{QFileInfo(one).absoluteFilePath()}) << desktop;
        EXPECT_EQ(own.count(), desktop ? 0 : 1) << desktop;
    }
    // A double click on the file's name: the open verb fails, then the default one.
    launcher.succeed = false;
    titles.clear();
    messages.clear();
    w->show();
    // The grid counts rows and columns from 1 after the headings, while its model counts from 0,
    // so both lose one here.
    const QRect cell = w->grid()->visualRect(w->grid()->model()->index(row - 1, w->col(QStringLiteral("ファイル名")) - 1));
    QTest::mouseDClick(w->grid()->viewport(), Qt::LeftButton, {}, cell.center());
    // Two attempts for one double click, yet only one message: the user hears of the failure after
    // the second attempt and not after each.
    EXPECT_EQ(launcher.documents.size(), 2);
    ASSERT_EQ(titles.size(), 1);
    EXPECT_EQ(titles[0], QStringLiteral("起動失敗"));
    EXPECT_EQ(messages[0], QStringLiteral("ファイルを開けませんでした。\r\n関連付けが指定されていません"));
}

TEST_F(DocumentWindowTest, ASmallerWindowSpringsBackToItsLeastOuterSize) {
    auto w = open(0, 8);
    EXPECT_EQ(outerSizeAfterShrinking(w.get()), QSize(1000, 700));
}

TEST_F(DocumentWindowTest, TheRememberedFolderIsKeptPerModeAndNeverByAReadOnlyWindow) {
    const QString ini = app.path(QStringLiteral("system\\SysDat.ini"));
    QDir().mkpath(QFileInfo(ini).absolutePath());
    // The entry mode 1 uses. It holds a known old value, so an unwanted write by the read-only
    // window would show.
    IniFile::writeString(ini, u"FileManageFolder", u"AgentFileManager", QStringLiteral("/old/"));
    const QString one = source.filePath(QStringLiteral("one.txt"));
    writeFile(one);
    auto readOnly = open(1, 2, 2);
    readOnly->DropFiles({one});
    readOnly->close();
    EXPECT_EQ(IniFile::readString(ini, u"FileManageFolder", u"AgentFileManager"), QStringLiteral("/old/"));

    // The writable window reads the stored folder on opening, takes the folder of the dropped
    // file, and writes it back on closing.
    auto w = open(1, 2);
    EXPECT_EQ(w->RememberedFolder(), QStringLiteral("/old/"));
    w->DropFiles({one});
    w->close();
    EXPECT_EQ(IniFile::readString(ini, u"FileManageFolder", u"AgentFileManager"), source.path() + u'/');
    // The entry of the other kind of record stays empty: a folder used for one kind is not carried
    // over to another.
    EXPECT_TRUE(IniFile::readString(ini, u"FileManageFolder", u"FileManager").isEmpty());
}

TEST_F(DocumentWindowTest, ADropLogsEachFileItsDuplicateAndTheCopy) {
    auto w = open(0, 8);
    const QString one = source.filePath(QStringLiteral("one.txt"));
    writeFile(one, 3);
    // The first drop stores the file before logging is on, so the logged drop below meets a
    // duplicate and writes those lines too.
    w->DropFiles({one});
    const QString log = app.path(QStringLiteral("drop.log"));
    Logger().setOutputPath(AppEnv::nativePath(log));
    Logger().setOutputLevel(cLogger2::Info);
    Logger().setAllowOutput(true);
    DuplicateAnswer rename{.mode = 1};
    answerDuplicate(rename);
    w->DropFiles({one});
    // Logging is switched off before the file is read, so nothing more is added while the test
    // looks at it.
    Logger().setAllowOutput(false);
    ASSERT_TRUE(rename.shown);
    QFile f(AppEnv::nativePath(log));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The log is written in code page 932, so it has to be decoded before Japanese text can be
    // searched in it.
    const QString text = TextCodec::fromCp932(f.readAll());
    QStringList found;
    for (const QString& line : {QStringLiteral("DragDrop---Start---"), QStringLiteral("ファイル名設定：") + one,
                                QStringLiteral("重複チェック---＞有り"), QStringLiteral("ファイル名抜き出し：one.txt"),
                                QStringLiteral("ファイルコピー成功")})
        if (text.contains(line))
            found << line;
    EXPECT_EQ(found.size(), 5) << text.toStdString();
    // The name is taken from the path before the copy is made, so its line must come first.
    EXPECT_LT(text.indexOf(QStringLiteral("ファイル名抜き出し：one.txt")), text.indexOf(QStringLiteral("ファイルコピー成功")));
}

TEST_F(DocumentWindowTest, TheMarkToolsAndTheGridMenuFollowTheRowsAndMarks) {
    auto w = open(0, 4);
    for (int i = 1; i <= 3; ++i)
        writeFile(w->RecordFolder() + QStringLiteral("f%1.txt").arg(i));
    w->RefreshFileList(w->RecordFolder());
    // nothing marked: the delete tool says so and deletes nothing
    w->toolClick(QStringLiteral("ID_FileDelete"));
    EXPECT_EQ(messages, QStringList{QStringLiteral("削除する書類が指定されていません！")});
    EXPECT_EQ(titles, QStringList{QStringLiteral("書類削除")});
    EXPECT_EQ(names(*w).size(), 3);
    // select all, then none
    w->toolClick(QStringLiteral("ID_Selected"));
    EXPECT_EQ(w->GetMarkedFilePaths().size(), 3);
    // The tool works both ways: with every row marked, the same command clears all marks.
    w->toolClick(QStringLiteral("ID_Selected"));
    EXPECT_TRUE(w->GetMarkedFilePaths().isEmpty());

    auto* menu = w->findChild<QMenu*>(QStringLiteral("popDesignatedFile"));
    ASSERT_NE(menu, nullptr);
    // Lists the visible entries in menu order, then hides the menu, so that the next right click
    // has to open it again.
    auto shown = [&] {
        QStringList names;
        for (QAction* a : menu->actions())
            if (a->isVisible())
                names << a->objectName();
        menu->hide();
        return names;
    };
    FlexGrid* g = w->grid();
    w->show();
    QApplication::processEvents();
    const QPoint cell = g->visualRect(g->model()->index(0, w->col(QStringLiteral("ファイル名")) - 1)).center();
    QTest::mouseClick(g->viewport(), Qt::RightButton, {}, cell);
    EXPECT_EQ(shown(), (QStringList{u"mnu_FileAdd"_qs, u"mnu_Select"_qs, u"mnu_Sep2"_qs, u"mnu_Infomation"_qs}));
    // With one row marked, the delete and send entries appear together with their separators.
    // Without a mark they are hidden, not just greyed out.
    w->FlipMarks(1, 1);
    QTest::mouseClick(g->viewport(), Qt::RightButton, {}, cell);
    EXPECT_EQ(shown(), (QStringList{u"mnu_FileAdd"_qs, u"mnu_FileDelete"_qs, u"mnu_Sep1"_qs, u"mnu_Select"_qs,
                                    u"mnu_Sep2"_qs, u"mnu_Infomation"_qs, u"mnu_Sep3"_qs, u"mnu_Send"_qs}));
    // below the last column: no menu
    g->setColHidden(w->col(QStringLiteral("更新日時")), true);
    w->RefreshFileList(w->RecordFolder());
    QApplication::processEvents();
    int right = 0;
    for (int c = 1; c < g->Cols(); ++c)
        if (!g->ColHidden(c))
            right = std::max(right, g->visualRect(g->model()->index(0, c - 1)).right());
    // The click lands 10 pixels past the last column. This makes sure that the point still lies
    // inside the viewport, as the check below would otherwise prove nothing.
    ASSERT_LT(right + 20, g->viewport()->width());
    QTest::mouseClick(g->viewport(), Qt::RightButton, {}, QPoint(right + 10, cell.y()));
    EXPECT_FALSE(menu->isVisible());
}

TEST_F(DocumentWindowTest, ReleasingOverTheMarkColumnFlipsTheRowsFromThePressedOne) {
    auto w = open(0, 4);
    for (int i = 1; i <= 6; ++i)
        writeFile(w->RecordFolder() + QStringLiteral("f%1.txt").arg(i));
    w->RefreshFileList(w->RecordFolder());
    w->show();
    QApplication::processEvents();
    FlexGrid* g = w->grid();
    // Turns a 1-based row and a column name into the middle of that cell in viewport coordinates.
    const auto at = [&](int row, const QString& key) {
        return g->visualRect(g->model()->index(row - 1, w->col(key) - 1)).center();
    };
    // One digit per row from the top, 1 for marked: "011110" means rows 2 to 5.
    const auto marks = [&] {
        QString out;
        for (int r = 1; r < g->Rows(); ++r)
            out += w->IsMarked(r) ? u'1' : u'0';
        return out;
    };
    // pressed on a name, released over the mark column: rows 2 to 5 flip
    QTest::mousePress(g->viewport(), Qt::LeftButton, {}, at(5, QStringLiteral("ファイル名")));
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, at(2, QStringLiteral("選択")));
    EXPECT_EQ(marks(), u"011110"_qs);
    // released over another column: nothing flips
    QTest::mousePress(g->viewport(), Qt::LeftButton, {}, at(1, QStringLiteral("選択")));
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, at(3, QStringLiteral("ファイル名")));
    EXPECT_EQ(marks(), u"011110"_qs);
    // a click on a mark flips that row alone
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at(6, QStringLiteral("選択")));
    EXPECT_EQ(marks(), u"011111"_qs);
}

TEST_F(DocumentWindowTest, TheSelectedFolderShowsOpenAndTheOthersClosed) {
    auto base = open(0, 5);
    // The sub-folder is made through a first window, so that it exists when the second one builds
    // its tree.
    QDir().mkpath(base->RecordFolder() + QStringLiteral("sub"));
    auto w = open(0, 5);
    auto* tree = w->findChild<QTreeWidget*>(QStringLiteral("ssManageTree"));
    QTreeWidgetItem* root = tree->topLevelItem(0);
    ASSERT_EQ(root->childCount(), 1);
    // QIcon has no comparison of its own, so icons are drawn at one size and compared pixel by
    // pixel.
    const auto image = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage(); };
    const QImage open = image(w->style()->standardIcon(QStyle::SP_DirOpenIcon));
    const QImage closed = image(w->style()->standardIcon(QStyle::SP_DirClosedIcon));
    // If the style drew both folders alike, the comparisons below would pass whatever the tree
    // showed.
    ASSERT_NE(open, closed);
    EXPECT_EQ(image(root->icon(0)), open);
    EXPECT_EQ(image(root->child(0)->icon(0)), closed);
    tree->setCurrentItem(root->child(0));
    EXPECT_EQ(image(root->icon(0)), closed);
    EXPECT_EQ(image(root->child(0)->icon(0)), open);
}

TEST_F(DocumentWindowTest, MarksFlipOverARangeAndDeletingRemovesOnlyMarkedFiles) {
    auto w = open(0, 4);
    for (int i = 1; i <= 6; ++i)
        writeFile(w->RecordFolder() + QStringLiteral("f%1.txt").arg(i));
    w->RefreshFileList(w->RecordFolder());
    w->FlipMarks(3, 3);
    // Flips rather than sets, and takes the ends in either order: rows 2 to 5 change, so row 3,
    // marked just before, loses its mark and 2, 4 and 5 gain one.
    w->FlipMarks(5, 2);
    std::vector<bool> marks;
    for (int r = 1; r <= 6; ++r)
        marks.push_back(w->IsMarked(r));
    EXPECT_EQ(marks, (std::vector<bool>{false, true, false, true, true, false}));
    EXPECT_EQ(w->GetMarkedFilePaths().size(), 3);

    answer = MsgBox::vbNo;
    w->toolClick(QStringLiteral("ID_FileDelete"));
    EXPECT_EQ(messages.last(), QStringLiteral("3件のファイルを削除します。\nよろしいですか？"));
    EXPECT_EQ(names(*w).size(), 6);
    answer = MsgBox::vbYes;
    // One of the marked files is read-only and must be deleted like the others.
    QFile::setPermissions(w->RecordFolder() + QStringLiteral("f2.txt"), QFileDevice::ReadOwner);
    w->toolClick(QStringLiteral("ID_FileDelete"));
    EXPECT_EQ(names(*w), (QStringList{QStringLiteral("f1.txt"), QStringLiteral("f3.txt"), QStringLiteral("f6.txt")}));
}

TEST_F(DocumentWindowTest, FolderTreeLoadsLazilyRenamesAndDeletesSafely) {
    auto w = open(0, 6);
    const QString root = w->RecordFolder();
    QDir().mkpath(root + QStringLiteral("a/b/d"));
    writeFile(root + QStringLiteral("a/b/d/x.txt"));
    QTemporaryDir outside;
    writeFile(outside.filePath(QStringLiteral("keep.txt")));
    QDir().mkpath(root + QStringLiteral("gone"));
    ASSERT_TRUE(QFile::link(outside.path(), root + QStringLiteral("gone/link")));
    // The folders were made after the window had built its tree, so it has to be built again
    // before they show.
    w->BuildFolderTree();
    QTreeWidgetItem* top = w->tree()->topLevelItem(0);
    ASSERT_EQ(top->childCount(), 2);
    EXPECT_EQ(top->child(0)->childCount(), 0); // loaded on expansion

    w->SelectFolder(QStringLiteral("a/b"));
    QTreeWidgetItem* b = w->tree()->currentItem();
    ASSERT_EQ(b->text(0), QStringLiteral("b"));
    // Visiting d first makes sure it is loaded under b, so the rename has a child item whose
    // stored path must change too.
    w->SelectFolder(QStringLiteral("a/b/d"));
    w->SelectFolder(QStringLiteral("a/b"));
    // The name is trimmed before it is compared, so "  b " equals the present name and the rename
    // is refused.
    EXPECT_FALSE(w->RenameFolderTo(QStringLiteral("  b ")));
    ASSERT_TRUE(w->RenameFolderTo(QStringLiteral("c")));
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("a/c/d/x.txt")).exists());
    // The item keeps its folder's full path with a closing slash. After the rename the same item
    // stays in the tree with the new path, and loaded children below it follow, or later commands
    // would go to a folder that no longer exists.
    EXPECT_EQ(b->data(0, Qt::UserRole).toString(), root + QStringLiteral("a/c/"));
    EXPECT_EQ(b->child(0)->data(0, Qt::UserRole).toString(), root + QStringLiteral("a/c/d/"));

    // A refused password deletes nothing; a deleted folder's link target survives.
    w->SelectFolder(QStringLiteral("gone"));
    links.password = false;
    w->DeleteFolder();
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("gone")).isDir());
    links.password = true;
    w->DeleteFolder();
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("gone")));
    // Deleting the folder removes the link itself and does not go through it, so the file in the
    // linked folder is still there.
    EXPECT_TRUE(QFileInfo::exists(outside.filePath(QStringLiteral("keep.txt"))));
    // The selection moves up to the parent folder, so it does not point at an item that has been
    // removed.
    EXPECT_EQ(w->tree()->currentItem(), top);
    EXPECT_EQ(top->childCount(), 1);
}

// Adds what mailing needs to the window tests: an open database with customer 11, the same
// customer as the current one, and a fixed clock for the stamps.
class DocumentMailTest : public DocumentWindowTest {
protected:
    void SetUp() override {
        // Runs first, so the message handler is already in place while the databases are prepared
        // and opened.
        DocumentWindowTest::SetUp();
        mShellKt::PrepareDatabases({QString()});
        mShellKt::OpenMainDatabase(db);
        db.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号, 氏名, 接客履歴) VALUES (11, '山田', '旧')"), {});
        Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(9, 5)));
        CurrentCustomer.CustNo = 11;
        CurrentCustomer.CustName = QStringLiteral("山田");
        // The first address is empty although its check is on, so the first usable one is the
        // second.
        CurrentCustomer.Email = {QString(), QStringLiteral("two@example.jp"), QStringLiteral("three@example.jp")};
        CurrentCustomer.EmailCheck = {1, 1, 1};
    }
    void TearDown() override {
        // The database is closed first. The application folder belongs to the base fixture and is
        // still there at this point.
        mShellKt::CloseObjects(db);
        DocumentWindowTest::TearDown();
    }
    ldb::Database db;
};

TEST_F(DocumentMailTest, CustomerMailGoesToTheFirstUsableAddressAndStampsAfterSending) {
    auto w = open(2, 11);
    // The semicolon in the name shows whether attachments travel as a list: a joined text split at
    // semicolons would turn this one file into two.
    writeFile(w->RecordFolder() + QStringLiteral("a;b.pdf"));
    w->RefreshFileList(w->RecordFolder());
    w->FlipMarks(1, 1);

    links.answer = false; // closed unsent
    w->toolClick(QStringLiteral("ID_Mail"));
    ASSERT_EQ(links.mails.size(), 1);
    // The mail was handed over but not sent, so the date stays empty and the history unchanged.
    // Stamping before the result is known would fail here.
    EXPECT_EQ(queryRows(db, QStringLiteral("SELECT 最終メール送信日, 接客履歴 FROM 顧客マスタ WHERE 顧客番号=11")),
              QStringList{QStringLiteral("|旧")});
    EXPECT_FALSE(w->Mailed());

    links.answer = true;
    w->toolClick(QStringLiteral("ID_Mail"));
    ASSERT_EQ(links.mails.size(), 2);
    const IDocumentMail::Mail& mail = links.mails.last();
    EXPECT_EQ(mail.To, QStringLiteral("two@example.jp"));
    EXPECT_EQ(mail.ToListMode, QStringLiteral("0"));
    EXPECT_EQ(mail.Attachments, QStringList{w->RecordFolder() + QStringLiteral("a;b.pdf")});
    // The sending date is set, and a line with the fixed clock's time goes in front of the old
    // history instead of replacing it.
    EXPECT_EQ(queryRows(db, QStringLiteral("SELECT 最終メール送信日, 接客履歴 FROM 顧客マスタ WHERE 顧客番号=11")),
              QStringList{QStringLiteral("2016/06/14|16/06/14 09:05 メール送信\r\n旧")});
    EXPECT_EQ(links.rules, 1);
    EXPECT_TRUE(w->Mailed());

    // The addresses are still there but none may be mailed. The window reports this and hands
    // nothing over, so the count of mails stays at 2.
    CurrentCustomer.EmailCheck = {0, 0, 0};
    messages.clear();
    w->toolClick(QStringLiteral("ID_Mail"));
    EXPECT_EQ(messages, QStringList{QStringLiteral("顧客のメールアドレスが空又は送信可チェックが付いていません")});
    EXPECT_EQ(links.mails.size(), 2);
}

// The user chooses the template and writes the mail with the normal pointer; the
// document window under them keeps its hourglass until the command ends.
TEST_F(DocumentMailTest, TheChooserAndTheComposeWindowShowTheNormalPointer) {
    auto w = open(2, 11);
    writeFile(w->RecordFolder() + QStringLiteral("a.pdf"));
    w->RefreshFileList(w->RecordFolder());
    w->FlipMarks(1, 1);
    // The command is picked from the menu, not called through toolClick as in the other mail
    // tests.
    TestMenus::pick(w.get(), w->findChild<QAction*>(QStringLiteral("ID_Mail")));
    EXPECT_EQ(links.pointers, (QStringList{u"choose|normal|owner wait"_qs, u"send|normal|owner wait"_qs}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Once the command has ended, the window's own hourglass must be gone as well as any
    // program-wide one.
    EXPECT_NE(w->cursor().shape(), Qt::WaitCursor);
}

// The add dialog and the mail program's hand-over leave the data folder current, also
// when the mail was not sent.
TEST_F(DocumentMailTest, TheAddDialogAndTheMailHandOverMakeTheDataFolderCurrentAgain) {
    auto w = open(2, 11);
    writeFile(w->RecordFolder() + QStringLiteral("a.pdf"));
    w->RefreshFileList(w->RecordFolder());
    w->FlipMarks(1, 1);
    WanderingFolder here;
    // Changes the current folder in the middle of the hand-over, so the check after each mail can
    // pass only if the window sets it back itself.
    links.whileSending = [&] { here.wander(); };  // as a mail program may leave it
    const int mode = ConfigSetting.OutlookMode;
    // The setting is shared by the process, so the old value is kept and put back after the loop.
    ConfigSetting.OutlookMode = 0;
    for (const bool sent : {false, true}) {
        links.answer = sent;
        w->toolClick(QStringLiteral("ID_Mail"));
        EXPECT_TRUE(WanderingFolder::atAppFolder()) << "after the hand-over, sent " << sent;
    }
    ConfigSetting.OutlookMode = mode;
    EXPECT_EQ(links.mails.size(), 2);

    const QString added = source.filePath(QStringLiteral("b.pdf"));
    writeFile(added);
    FileChooser::setFilesHandler([&](const FileChooser::OpenRequest&) {
        // Moves away from the data folder before the choice is returned. The copy must still work,
        // and the folder must be current again afterwards.
        here.wander();  // as the dialog may leave it
        return QStringList{added};
    });
    w->FileAdd();
    EXPECT_TRUE(WanderingFolder::atAppFolder()) << "after the add dialog";
    EXPECT_TRUE(QFileInfo::exists(w->RecordFolder() + QStringLiteral("b.pdf")));
}

TEST_F(DocumentMailTest, TheProgramsRoutesTakeTheAttachmentsAsAList) {
    // Takes the recording mail link out, so that the program's own one can be installed and
    // tested.
    IDocumentMail::setInstance(nullptr);
    FeatureLinks::installAll();
    IDocumentMail* real = IDocumentMail::instance();
    ASSERT_NE(real, nullptr);
    const IDocumentMail::Mail mail{.OutlookMode = 2,
                                   .To = QStringLiteral("two@example.jp"),
                                   .ToListMode = QStringLiteral("0"),
                                   .DisplayName = QStringLiteral("山田"),
                                   .Subject = QStringLiteral("件名"),
                                   .Attachments = {QStringLiteral("/x/a;b.pdf")}};
    fMailSendRequest got;
    // Takes the place of the send window: it keeps the request and opens nothing. The result goes
    // back through the Sent pointer, which may be null, and that is what makes send return true
    // here.
    WindowRegistry::registerFactory<fMailSendRequest>(
        [&got](const FeatureRequest&, const fMailSendRequest& request) -> QWidget* {
            got = request;
            if (request.Sent != nullptr)
                *request.Sent = true;
            return nullptr;
        });
    EXPECT_TRUE(real->send(nullptr, mail));
    // The factory holds a reference to the local `got`, so it must be removed before this test
    // ends.
    WindowRegistry::unregisterFactory(fMailSendRequest::kWindow.toString());
    EXPECT_EQ(got.AttachmentList, QStringList{QStringLiteral("/x/a;b.pdf")});
    EXPECT_EQ(got.ToList, QStringLiteral("two@example.jp"));
    EXPECT_EQ(got.ToListMode, QStringLiteral("0"));

    FakeLauncher launcher;
    cMailOutlook::setMailProgram(QStringLiteral("/bin/true"));
    IDocumentMail::Mail handed = mail;
    // With mode 0 the same mail goes to an outside mail program instead of the send window. The
    // launcher double records the start.
    handed.OutlookMode = 0;
    EXPECT_TRUE(real->send(nullptr, handed));
    cMailOutlook::setMailProgram(QString());
    // The expected arguments are built by cMailOutlook itself from the same address, subject and
    // file, so the test checks what the route passes on, not how the command line is written. The
    // file name with its semicolon is added as one attachment.
    cMailOutlook expected;
    expected.AddToRecip(QString(), mail.To, mail.DisplayName);
    expected.setSubject(mail.Subject);
    expected.AddAttachment(QStringLiteral("0"), QStringLiteral("/x/a;b.pdf"));
    ASSERT_EQ(launcher.started.size(), 1);
    EXPECT_EQ(launcher.started[0].arguments, expected.MailProgramArguments());
    IDocumentMail::setInstance(&links);
}

} // namespace
