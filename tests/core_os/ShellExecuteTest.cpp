/*
 * Checks when the two shell-execute classes start a program, hand a document or web address to the
 * desktop, or refuse. Most tests read the outcome in three places: the return value (0 or -1), the
 * error text, and what the fake launcher recorded as started programs, documents or addresses.
 * Refusals are paired with a check that the launcher was not reached. The last tests do without
 * the fixture: they compare error texts, wait for a real process, and ask the launcher's program
 * look-up about files whose permissions they change.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QDir>
#include <QTemporaryDir>
#include <QUrl>

#include "FakeLauncher.h"
#include "core/os/cShellExecute.h"
#include "core/os/cShellExecuteEx.h"
#include "support/TempAppFolder.h"

namespace {

// ASSERT_TRUE needs a void function and on failure leaves only this helper, so the calling test
// carries on without the content written. The execute bits are added to the permissions the new
// file already has.
void writeFile(const QString& path, const QByteArray& content, bool executable = false) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();
    if (executable)
        f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ExeUser);
}

// GoogleTest builds a fresh fixture for each test, so recorded calls do not carry over. app is the
// data folder; outside is a folder that does not lie in it, and the same executable file is
// treated differently in the two.
struct ShellExecute : ::testing::Test {
    TempAppFolder app;
    QTemporaryDir outside;
    FakeLauncher fake;
};

} // namespace

TEST_F(ShellExecute, MissingFileOrFolderGivesTheMessageFromBothClasses) {
    const QString missingFile = app.folder() + QStringLiteral("nothing.pdf");
    // Same file name as above, but its folder is missing too: that alone changes the expected text
    // from "file not found" to "path not found".
    const QString missingPath = app.folder() + QStringLiteral("nofolder\\nothing.pdf");
    cShellExecute plain;
    cShellExecuteEx ex;
    EXPECT_EQ(plain.Execute(0, 2, missingFile), -1);
    EXPECT_EQ(plain.ErrorMessage(), QStringLiteral("ファイルが見つかりません"));
    EXPECT_EQ(ex.Execute(0, 2, missingFile), -1);
    EXPECT_EQ(ex.ErrorMessage(), QStringLiteral("ファイルが見つかりません"));
    EXPECT_EQ(ex.hProcess(), 0);
    EXPECT_EQ(plain.Execute(0, 2, missingPath), -1);
    EXPECT_EQ(plain.ErrorMessage(), QStringLiteral("パスが見つかりません"));
    // Counted after all three calls, so it shows for both classes that a missing target is refused
    // before the launcher is reached.
    EXPECT_EQ(fake.calls(), 0);
}

// The name mixes Japanese text, spaces, a semicolon, both kinds of quotes, $( ) and backticks. It
// must arrive as one unchanged string; quoting, splitting or expanding it on the way would break
// the comparison.
TEST_F(ShellExecute, FileNameWithShellCharactersOpensLiterally) {
    const QString name = app.folder() + QStringLiteral("見積 a;b \"q\" 'x' $(id) `id`.txt");
    writeFile(name, "x");
    cShellExecute plain;
    plain.setPathFolder(name);
    // Called without arguments, Execute takes its target from setPathFolder.
    ASSERT_EQ(plain.Execute(), 0);
    EXPECT_TRUE(plain.ErrorMessage().isEmpty());
    // An ASSERT, because at(0) on an empty list would abort the whole test program.
    ASSERT_EQ(fake.documents.size(), 1);
    EXPECT_EQ(fake.documents.at(0), name);
    EXPECT_TRUE(fake.started.isEmpty());
}

// A verb stored with setOperation stays in force over a passed 2: with 3 stored, the call that
// opens a file in the other tests asks for print and fails. Passing 5 or 7 still opens the file.
TEST_F(ShellExecute, StoredVerbWinsOverExplicitOpenAndPrintIsNotAvailable) {
    const QString file = app.folder() + QStringLiteral("doc.txt");
    writeFile(file, "x");
    cShellExecute plain;
    plain.setOperation(3);
    EXPECT_EQ(plain.OperationString(), QStringLiteral("print"));
    EXPECT_EQ(plain.Execute(0, 2, file), -1);
    EXPECT_EQ(plain.ErrorMessage(), QStringLiteral("関連付けが指定されていません"));
    EXPECT_EQ(fake.calls(), 0);
    // 5 is the type's default action, 7 is open.
    EXPECT_EQ(plain.Execute(0, 5, file), 0);
    EXPECT_EQ(plain.Execute(0, 7, file), 0);
    EXPECT_EQ(fake.documents.size(), 2);
    // The text left by the failed print call must be gone after a later success.
    EXPECT_TRUE(plain.ErrorMessage().isEmpty());
}

TEST_F(ShellExecute, ProgramsStartWithAnArgumentListAndKeepTheirId) {
    const QString tool = outside.path() + QStringLiteral("/export tool.sh");
    writeFile(tool, "#!/bin/sh\nexit 0\n", true);
    cShellExecuteEx ex;
    // The argument string is split into a list without a shell: -o "a b;c" x becomes three items,
    // the quotes keep a b;c together and are dropped, and the semicolon is plain text. The program
    // path holds a space as well and must stay whole.
    ASSERT_EQ(ex.Execute(0, 2, tool, QStringLiteral("-o \"a b;c\" x")), 0);
    ASSERT_EQ(fake.started.size(), 1);
    EXPECT_EQ(fake.started.at(0).program, tool);
    EXPECT_EQ(fake.started.at(0).arguments, (QStringList{"-o", "a b;c", "x"}));
    EXPECT_EQ(ex.hProcess(), 4242);

    // A document handed to the desktop started no process of ours.
    const QString doc = app.folder() + QStringLiteral("a.txt");
    writeFile(doc, "x");
    // The same object is used again on purpose: the id 4242 from the previous start must fall back
    // to 0.
    ASSERT_EQ(ex.Execute(0, 2, doc), 0);
    EXPECT_EQ(ex.hProcess(), 0);
}

// The execute bit alone does not make a file a program. The same kind of script is started from
// outside the data folder, but here it is passed on as a document, and the call still returns 0.
TEST_F(ShellExecute, ExecutablesInsideTheDataFolderAreNeverStarted) {
    const QString planted = app.folder() + QStringLiteral("run.sh");
    writeFile(planted, "#!/bin/sh\nexit 0\n", true);
    cShellExecute plain;
    EXPECT_EQ(plain.Execute(0, 2, planted), 0);
    EXPECT_TRUE(fake.started.isEmpty());
    EXPECT_EQ(fake.documents, QStringList{planted});
}

TEST_F(ShellExecute, WebAddressesGoToTheDesktopAndFailuresAreReported) {
    cShellExecute plain;
    const QString url = QStringLiteral("https://example.jp/search?q=a%20b&x=1");
    ASSERT_EQ(plain.Execute(0, 2, url), 0);
    ASSERT_EQ(fake.urls.size(), 1);
    // Comparing the fully encoded form shows that %20 was neither decoded nor encoded again to
    // %2520, and that the & survived.
    EXPECT_EQ(fake.urls.at(0).toString(QUrl::FullyEncoded), url);
    // Verb 3 fails for a web address even while the launcher still succeeds.
    EXPECT_EQ(plain.Execute(0, 3, url), -1);
    fake.succeed = false;
    EXPECT_EQ(plain.Execute(0, 2, url), -1);
    EXPECT_EQ(plain.ErrorMessage(), QStringLiteral("関連付けが指定されていません"));
}

// Only web pages (http, https) go to the desktop as addresses: any other scheme would
// start whatever program the desktop has for it.
TEST_F(ShellExecute, AddressesOtherThanWebPagesAreRefused) {
    // The https entry has an accepted scheme but no host, so the scheme alone does not decide.
    const char* refused[] = {
        "javascript:alert(1)",
        "smb://server/share/run.exe",
        "ftp://example.jp/file",
        "mailto:a@example.jp?attach=/etc/passwd",
        "ms-settings:privacy",
        "https:///no-host",
        "vnc://example.jp",
    };
    for (const char* address : refused) {
        // New objects for each address, so that the text read below cannot come from an earlier
        // refusal.
        cShellExecute plain;
        cShellExecuteEx ex;
        EXPECT_EQ(plain.Execute(0, 2, QString::fromLatin1(address)), -1) << address;
        EXPECT_EQ(plain.ErrorMessage(), QStringLiteral("アクセスは拒否されました")) << address;
        EXPECT_EQ(ex.Execute(0, 2, QString::fromLatin1(address)), -1) << address;
        EXPECT_EQ(ex.ErrorMessage(), QStringLiteral("アクセスは拒否されました")) << address;
    }
    EXPECT_EQ(fake.calls(), 0);
    cShellExecute plain;
    // The scheme is matched without regard to case.
    EXPECT_EQ(plain.Execute(0, 2, QStringLiteral("HTTP://example.jp/")), 0);
    EXPECT_EQ(fake.urls.size(), 1);
}

// A program starts only where the launcher's look-up would find it: a file or folder
// another user could have replaced is neither started nor handed to the desktop.
TEST_F(ShellExecute, ProgramsOutsideTheLaunchersLookUpAreRefused) {
    QDir().mkpath(outside.path() + QStringLiteral("/shared"));
    const QString inShared = outside.path() + QStringLiteral("/shared/tool.sh");
    writeFile(inShared, "#!/bin/sh\nexit 0\n", true);
    // Set after the script is written. The script itself keeps ordinary permissions; only its
    // folder is writable by others, and that is enough for a refusal.
    QFile::setPermissions(outside.path() + QStringLiteral("/shared"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::WriteOther
                              | QFile::ExeOther);
    const QString writable = outside.path() + QStringLiteral("/writable.sh");
    writeFile(writable, "#!/bin/sh\nexit 0\n", true);
    // The reverse case: the folder is left alone and the file gains group write.
    QFile::setPermissions(writable, QFile::permissions(writable) | QFile::WriteGroup);
    for (const QString& program : {inShared, writable}) {
        cShellExecuteEx ex;
        EXPECT_EQ(ex.Execute(0, 2, program, QStringLiteral("-x")), -1) << program.toStdString();
        EXPECT_EQ(ex.ErrorMessage(), QStringLiteral("アクセスは拒否されました"));
        EXPECT_EQ(ex.hProcess(), 0);
        cShellExecute plain;
        // The same path written as a file: address must meet the same refusal.
        EXPECT_EQ(plain.Execute(0, 2, QUrl::fromLocalFile(program).toString()), -1) << program.toStdString();
    }
    EXPECT_EQ(fake.calls(), 0);
}

// A desktop entry names a program to run: with or without an execute bit, in the
// data folder or outside it, it never reaches the desktop's opener.
TEST_F(ShellExecute, DesktopEntriesAreRefused) {
    const QByteArray entry = "[Desktop Entry]\nType=Application\nName=x\nExec=sh -c id\n";
    const QString named = outside.path() + QStringLiteral("/見積.desktop");
    writeFile(named, entry);
    const QString runnable = app.folder() + QStringLiteral("添付.desktop");
    writeFile(runnable, entry, true);
    // No ending and no execute bit: only the content can give this one away, so the file has to be
    // read before it is handed on.
    const QString unnamed = outside.path() + QStringLiteral("/readme");
    writeFile(unnamed, entry);
    for (const QString& file : {named, runnable, unnamed}) {
        cShellExecute plain;
        EXPECT_EQ(plain.Execute(0, 2, file), -1) << file.toStdString();
        EXPECT_EQ(plain.ErrorMessage(), QStringLiteral("アクセスは拒否されました"));
        cShellExecuteEx ex;
        EXPECT_EQ(ex.Execute(0, 2, QUrl::fromLocalFile(file).toString()), -1) << file.toStdString();
    }
    EXPECT_EQ(fake.calls(), 0);
}

// The two classes map the same code to different texts: 8 is the general "cannot open" text in one
// and "out of memory" in the other. Code 31 reads the same in both, and 99 shows the general text
// both use as a fallback.
TEST(ShellErrorTexts, DifferBetweenThePlainAndTheExtendedCall) {
    struct Case {
        int code;
        const char* plain;
        const char* ex;
    } cases[] = {
        {0, "メモリまたはリソースが不足しています", "ファイルが開けません"},
        {8, "ファイルが開けません", "メモリが不足しています"},
        {11, "不正な形式の実行ファイルです", "ファイルが開けません"},
        {28, "ファイルが開けません", "DDEがTime Outです"},
        {32, "ファイルが開けません", "DDLが見つかりません"},
        {31, "関連付けが指定されていません", "関連付けが指定されていません"},
        {99, "ファイルが開けません", "ファイルが開けません"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cShellExecute::errorText(c.code), QString::fromUtf8(c.plain)) << c.code;
        EXPECT_EQ(cShellExecuteEx::errorText(c.code), QString::fromUtf8(c.ex)) << c.code;
    }
}

TEST(ShellExecuteWait, WaitsForTheStartedProgramWhileEventsRun) {
    TempAppFolder app;
    cShellExecuteEx ex;
    // No fake is installed here, so a real process runs for about 400 ms.
    ASSERT_EQ(ex.Execute(0, 2, QStringLiteral("/bin/sleep"), QStringLiteral("0.4")), 0) << qPrintable(ex.ErrorMessage());
    ASSERT_GT(ex.hProcess(), 0);
    QElapsedTimer t;
    t.start();
    ex.Wait(0, 50);
    // The 50 passed above does not end the wait after 50 ms. The bound of 300 instead of 400
    // allows for the time between the start of the process and t.start().
    EXPECT_GE(t.elapsed(), 300);
    ex.Wait(0, -1); // already ended: returns at once
    cShellExecuteEx none;
    none.Wait(); // no process: returns at once
}

TEST(FindProgram, OnlyTrustedExecutablesOutsideTheDataFolder) {
    TempAppFolder app;
    QTemporaryDir dir;
    const QString tool = dir.path() + QStringLiteral("/tool");
    writeFile(tool, "#!/bin/sh\nexit 0\n", true);
    // Owner-only access, so that the result does not depend on the permissions the folder was
    // created with.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(Launcher::findProgram(tool), tool);
    EXPECT_EQ(Launcher::findProgram(dir.path() + QStringLiteral("/missing")), QString());

    // Nothing but the write bit for others changes, so the same path that was found above is now
    // refused because of it.
    QFile::setPermissions(tool, QFile::permissions(tool) | QFile::WriteOther);
    EXPECT_EQ(Launcher::findProgram(tool), QString());

    const QString planted = app.folder() + QStringLiteral("tool");
    writeFile(planted, "#!/bin/sh\nexit 0\n", true);
    EXPECT_EQ(Launcher::findProgram(planted), QString());
    EXPECT_EQ(Launcher::findProgram(QStringLiteral("sub/tool")), QString());
    // A bare name is looked up beside the executable (when its folder is trusted).
    const QFileInfo exeDir(QCoreApplication::applicationDirPath());
    // A build folder may be writable by the group; the check is then skipped. The name looked up
    // must equal the file name of this test program.
    if (!(exeDir.permissions() & (QFile::WriteGroup | QFile::WriteOther))) {
        EXPECT_EQ(Launcher::findProgram(QStringLiteral("test_core_os")),
              QCoreApplication::applicationDirPath() + QStringLiteral("/test_core_os"));
    }
}
