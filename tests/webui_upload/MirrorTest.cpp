// The mirror upload against a pyftpdlib server on 127.0.0.1: what is sent, what is
// deleted, the manifest, TLS verification and the failures that stop a target.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/ftp/FtpMirror.h"
#include "webui_upload/FtpTestServer.h"

using FtpTest::Server;

namespace {

// Runs ftp::mirror against a live local server and compares three views of each run: the returned
// counters, the files below the server's root and the manifest on disk. The manifest carries
// knowledge from one run to the next, so the order of the runs inside a test matters. Each test
// has its own temporary folder and its own server, and so starts with nothing sent. Where a test
// must show that something did not happen, it looks at the FTP commands the server received.
class Mirror : public ::testing::Test {
protected:
    QTemporaryDir work;
    QString local() const { return work.filePath(QStringLiteral("site")); }
    // Lies beside the site folder, not in it, so the manifest is never part of the tree being
    // sent. No test creates the state folder; the mirror has to.
    QString manifest() const { return work.filePath(QStringLiteral("state/host.lst")); }

    // The file is closed when f goes out of scope, so the bytes are on disk before a mirror run
    // starts. A failed ASSERT only leaves this helper, not the calling test.
    void write(const QString& relative, const QByteArray& bytes) {
        const QString path = local() + u'/' + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static ftp::Server to(const Server& s, ftp::Security security = ftp::Security::Plain, const QString& ca = {}) {
        ftp::Server server;
        server.host = QStringLiteral("127.0.0.1");
        server.port = s.port();
        server.security = security;
        server.user = FtpTest::kUser;
        server.password = FtpTest::kPassword;
        server.caFile = ca;
        // Short limits make a server that hangs fail the test instead of blocking it.
        server.connectTimeoutSeconds = 10;
        server.idleTimeoutSeconds = 10;
        return server;
    }
    static QByteArray read(const QString& path) {
        QFile f(path);
        // The marker makes a missing file differ from an empty one in a comparison.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QStringList lines;
    ftp::LogSink sink() {
        // Lines of several runs add up in the same list, and only runs that are given the sink add
        // to it.
        return [this](int level, const QString& line) { lines << QString::number(level) + u' ' + line; };
    }
};

TEST_F(Mirror, UploadsTheTreeThenOnlyWhatChangedAndDeletesOnlyWhatItSent) {
    Server s(Server::Mode::Plain);
    ASSERT_GT(s.port(), 0);
    write(QStringLiteral("index.html"), "top");
    write(QStringLiteral("0/10001.html"), "detail");
    write(QStringLiteral("option/style/a.css"), "css");
    write(QStringLiteral("駅/一覧.html"), "station");
    // A link is no regular file inside the folder: never read, never sent.
    QFile outside(work.filePath(QStringLiteral("secret.txt")));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write("outside");
    outside.close();
    // The link's target is outside the site folder. Following it would make the count below 5
    // instead of 4.
    ASSERT_TRUE(QFile::link(outside.fileName(), local() + QStringLiteral("/link.txt")));

    ftp::MirrorResult r = ftp::mirror(to(s), local(), QStringLiteral("public_html"), manifest(), true, sink());
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.uploaded, 4);
    EXPECT_EQ(read(s.remoteFile(QStringLiteral("public_html/0/10001.html"))), "detail");
    EXPECT_EQ(read(s.remoteFile(QStringLiteral("public_html/option/style/a.css"))), "css");
    EXPECT_EQ(read(s.remoteFile(QStringLiteral("public_html/駅/一覧.html"))), "station");
    EXPECT_FALSE(QFileInfo::exists(s.remoteFile(QStringLiteral("public_html/link.txt"))));
    EXPECT_EQ(ftp::readManifest(manifest()).size(), 4);

    // Nothing changed: no connection at all.
    s.clearCommands();
    r = ftp::mirror(to(s), local(), QStringLiteral("public_html"), manifest(), true);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.uploaded, 0);
    EXPECT_EQ(r.unchanged, 4);
    // An empty command list shows that the decision was made from the manifest alone, without
    // asking the server.
    EXPECT_TRUE(s.commands().isEmpty()) << s.commands().join(u' ').toStdString();

    // One page changed, one only touched (same bytes), one deleted; a file someone
    // else put on the server stays.
    write(QStringLiteral("0/10001.html"), "detail v2");
    // The same bytes are written again and the time is then moved 60 seconds ahead, so the time
    // surely differs while the content does not. A mirror that judged by time alone would upload 2
    // files below, not 1.
    write(QStringLiteral("index.html"), "top");
    {
        QFile touched(local() + QStringLiteral("/index.html"));
        ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
        ASSERT_TRUE(touched.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(QFile::remove(local() + QStringLiteral("/option/style/a.css")));
    // Written straight into the server's folder, so no manifest entry exists for it.
    QFile foreign(s.remoteFile(QStringLiteral("public_html/counter.dat")));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write("42");
    foreign.close();
    s.clearCommands();
    r = ftp::mirror(to(s), local(), QStringLiteral("public_html"), manifest(), true);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.uploaded, 1);
    EXPECT_EQ(r.deleted, 1);
    // Counts the transfers themselves: the touched index.html must not have been sent again. The
    // list was cleared just before the run, so the first run's four do not count.
    EXPECT_EQ(s.commands().count(QStringLiteral("STOR")), 1);
    EXPECT_EQ(read(s.remoteFile(QStringLiteral("public_html/0/10001.html"))), "detail v2");
    EXPECT_FALSE(QFileInfo::exists(s.remoteFile(QStringLiteral("public_html/option/style/a.css"))));
    EXPECT_EQ(read(s.remoteFile(QStringLiteral("public_html/counter.dat"))), "42");
    const ftp::Manifest m = ftp::readManifest(manifest());
    // Four entries less the deleted style sheet; the foreign counter.dat is not taken over into
    // the manifest.
    EXPECT_EQ(m.size(), 3);
    EXPECT_FALSE(m.contains(QStringLiteral("option/style/a.css")));

    // Without the mirror option a page gone here stays there and in the manifest.
    ASSERT_TRUE(QFile::remove(local() + QStringLiteral("/index.html")));
    r = ftp::mirror(to(s), local(), QStringLiteral("public_html"), manifest(), false);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.deleted, 0);
    EXPECT_EQ(read(s.remoteFile(QStringLiteral("public_html/index.html"))), "top");
    // The entry is kept so that the page is still known as one sent from here.
    EXPECT_TRUE(ftp::readManifest(manifest()).contains(QStringLiteral("index.html")));
    // Only the first run was given the sink, so these are the lines of a full upload with log-in.
    for (const QString& l : lines)
        EXPECT_FALSE(l.contains(FtpTest::kPassword));
}

TEST_F(Mirror, ExplicitTlsWithTheOfficeCaUploadsAndAnotherCaStopsBeforeTheLogIn) {
    ASSERT_TRUE(FtpTest::Certificates::get().ok());
    Server s(Server::Mode::Tls);
    ASSERT_GT(s.port(), 0);
    write(QStringLiteral("index.html"), "top");

    // The server's certificate is signed by the first CA, so checking it against the other one
    // must fail. An empty remote folder means the root of the server.
    ftp::MirrorResult r = ftp::mirror(to(s, ftp::Security::Explicit, FtpTest::Certificates::get().otherCaFile()), local(),
                                      QString(), manifest(), true);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.stopped);
    // USER is the first command of a log-in; without it neither name nor password has left this
    // side.
    EXPECT_FALSE(s.commands().contains(QStringLiteral("USER"))) << s.commands().join(u' ').toStdString();
    EXPECT_FALSE(QFileInfo::exists(s.remoteFile(QStringLiteral("index.html"))));
    // With no manifest written, the next run still sees the page as unsent.
    EXPECT_FALSE(QFileInfo::exists(manifest()));

    r = ftp::mirror(to(s, ftp::Security::Explicit, FtpTest::Certificates::get().caFile()), local(), QString(), manifest(), true);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(read(s.remoteFile(QStringLiteral("index.html"))), "top");
    // PROT sets the protection of the data connections, so the file contents are encrypted too and
    // not only the commands.
    EXPECT_TRUE(s.commands().contains(QStringLiteral("PROT")));
}

TEST_F(Mirror, AServerWithoutTlsIsRefusedUnlessPlainFtpIsChosen) {
    Server s(Server::Mode::Plain);
    ASSERT_GT(s.port(), 0);
    write(QStringLiteral("index.html"), "top");
    // Explicit asks for TLS after connecting, Implicit starts with the handshake. Neither may fall
    // back to a plain log-in when the server cannot answer.
    for (const ftp::Security security : {ftp::Security::Explicit, ftp::Security::Implicit}) {
        const ftp::MirrorResult r = ftp::mirror(to(s, security), local(), QString(), manifest(), true);
        EXPECT_TRUE(r.stopped) << int(security);
        EXPECT_FALSE(s.commands().contains(QStringLiteral("USER"))) << int(security);
    }
    EXPECT_FALSE(QFileInfo::exists(s.remoteFile(QStringLiteral("index.html"))));
    // The same server accepts the plain run, so the refusals above came from the missing TLS and
    // not from a server that was down.
    EXPECT_TRUE(ftp::mirror(to(s, ftp::Security::Plain), local(), QString(), manifest(), true).ok);
    EXPECT_EQ(read(s.remoteFile(QStringLiteral("index.html"))), "top");
}

TEST_F(Mirror, ARefusedLogInLeavesTheManifestAndTheServerAsTheyWere) {
    Server s(Server::Mode::Plain);
    ASSERT_GT(s.port(), 0);
    write(QStringLiteral("a.html"), "a");
    write(QStringLiteral("b.html"), "b");
    ASSERT_TRUE(ftp::mirror(to(s), local(), QString(), manifest(), true).ok);
    const QByteArray before = read(manifest());

    write(QStringLiteral("a.html"), "a2");
    // Leaves one change and one deletion waiting, so a run that acted before its log-in succeeded
    // would show in the server's files.
    ASSERT_TRUE(QFile::remove(local() + QStringLiteral("/b.html")));
    ftp::Server wrong = to(s);
    wrong.password = QStringLiteral("wrong");
    const ftp::MirrorResult r = ftp::mirror(wrong, local(), QString(), manifest(), true, sink());
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.stopped);
    // Compared byte for byte: even a rewrite with other content would lose what the next run needs
    // to know.
    EXPECT_EQ(read(manifest()), before);
    EXPECT_EQ(read(s.remoteFile(QStringLiteral("a.html"))), "a");
    EXPECT_EQ(read(s.remoteFile(QStringLiteral("b.html"))), "b");
    EXPECT_FALSE(r.error.contains(QStringLiteral("wrong")));
    // Only the refused run used the sink, so this covers the log of the failed log-in.
    for (const QString& l : lines)
        EXPECT_FALSE(l.contains(QStringLiteral("wrong")));

    // The next good run sends the change and deletes the page after all.
    const ftp::MirrorResult again = ftp::mirror(to(s), local(), QString(), manifest(), true);
    EXPECT_TRUE(again.ok);
    EXPECT_EQ(again.uploaded, 1);
    EXPECT_EQ(again.deleted, 1);
}

TEST_F(Mirror, AFileTheServerRefusesKeepsItsOldEntryAndTheOthersGoOn) {
    Server s(Server::Mode::Plain);
    ASSERT_GT(s.port(), 0);
    write(QStringLiteral("a.html"), "a");
    write(QStringLiteral("b.html"), "b");
    ASSERT_TRUE(ftp::mirror(to(s), local(), QString(), manifest(), true).ok);
    // Kept to compare later: it describes the content "a", which the server did receive.
    const ftp::ManifestEntry oldA = ftp::readManifest(manifest()).value(QStringLiteral("a.html"));
    // A folder where the file should go: the server refuses the file.
    ASSERT_TRUE(QFile::remove(s.remoteFile(QStringLiteral("a.html"))));
    ASSERT_TRUE(QDir().mkpath(s.remoteFile(QStringLiteral("a.html"))));
    write(QStringLiteral("a.html"), "a2");
    write(QStringLiteral("b.html"), "b2");
    const ftp::MirrorResult r = ftp::mirror(to(s), local(), QString(), manifest(), true);
    EXPECT_FALSE(r.ok);
    // A refusal of one file counts as failed and the run goes on; stopped is for trouble that ends
    // the whole target, such as a refused log-in or a lost connection.
    EXPECT_FALSE(r.stopped);
    EXPECT_EQ(r.failed, 1);
    EXPECT_EQ(r.uploaded, 1);
    EXPECT_EQ(read(s.remoteFile(QStringLiteral("b.html"))), "b2");
    // The entry must not describe "a2", or the next run would take the unsent content as already
    // on the server.
    EXPECT_EQ(ftp::readManifest(manifest()).value(QStringLiteral("a.html")), oldA);
}

TEST_F(Mirror, AConnectionLostMidFileLeavesNoPartOfItOnTheServer) {
    Server s(Server::Mode::Plain, {.dropAfter = 131072});
    ASSERT_GT(s.port(), 0);
    // Larger than the 131072 bytes after which the server hangs up, so the break falls inside this
    // file with at least 48936 bytes still to come.
    const QByteArray page(180008, 'p');
    write(QStringLiteral("p19.html"), page);
    write(QStringLiteral("index.html"), "top");
    ASSERT_TRUE(QDir().mkpath(s.rootDir()));
    QFile old(s.remoteFile(QStringLiteral("p19.html")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old page");
    old.close();

    ftp::MirrorResult r = ftp::mirror(to(s), local(), QString(), manifest(), true, sink());
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(read(s.remoteFile(QStringLiteral("p19.html"))), "old page");
    // The old page has 8 bytes. index.html may be there or not, depending on which file went
    // first, but any other name or size would be a leftover part.
    for (const QString& f : s.files())
        EXPECT_TRUE(f == QStringLiteral("p19.html=8") || f == QStringLiteral("index.html=3")) << f.toStdString();

    // The next run sends everything whole.
    r = ftp::mirror(to(s), local(), QString(), manifest(), true, sink());
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(s.files(), (QStringList{QStringLiteral("index.html=3"), QStringLiteral("p19.html=180008")}));
    EXPECT_EQ(read(s.remoteFile(QStringLiteral("p19.html"))), page);
}

TEST_F(Mirror, ARefusedRenameLeavesTheOldFileAndNoTemporaryName) {
    // Uploads go to a temporary name and are renamed at the end. Refusing the rename tests the
    // moment when all bytes are there but the page is not yet replaced.
    Server s(Server::Mode::Plain, {.noRename = true});
    ASSERT_GT(s.port(), 0);
    ASSERT_TRUE(QDir().mkpath(s.rootDir() + QStringLiteral("/www")));
    QFile old(s.remoteFile(QStringLiteral("www/index.html")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    write(QStringLiteral("index.html"), "new top");
    const ftp::MirrorResult r = ftp::mirror(to(s), local(), QStringLiteral("www"), manifest(), true);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.stopped);
    EXPECT_EQ(r.failed, 1);
    // The old file has 3 bytes, the new one 7. Being the only entry, it also shows that the
    // temporary file was removed again.
    EXPECT_EQ(s.files(), QStringList{QStringLiteral("www/index.html=3")});
    EXPECT_FALSE(ftp::readManifest(manifest()).contains(QStringLiteral("index.html")));
}

TEST_F(Mirror, ScriptsGetMode755WhereTheServerAllowsIt) {
    // Owner 7 (read, write, execute), group and others 5 (read, execute).
    constexpr QFileDevice::Permissions script = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                | QFileDevice::ExeOther;
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused);
        Server s(Server::Mode::Plain, {.noChmod = refused});
        ASSERT_GT(s.port(), 0);
        // Both rounds share the work folder. With the old manifest left in place, the second round
        // would find both files unchanged and upload 0 instead of 2.
        QDir(local()).removeRecursively();
        QFile::remove(manifest());
        write(QStringLiteral("DaDivu/list.cgi"), "#!/usr/bin/perl\n");
        write(QStringLiteral("DaDivu/cdata/x_common.dat"), "viewcount=20<>\r\n");
        ASSERT_TRUE(QFile::setPermissions(local() + QStringLiteral("/DaDivu/list.cgi"), script));
        const ftp::MirrorResult r = ftp::mirror(to(s), local(), QStringLiteral("www"), manifest(), true);
        // A refused change of mode must not fail the run, since the file itself has arrived.
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(r.uploaded, 2);
        const QFileDevice::Permissions mode = QFileInfo(s.remoteFile(QStringLiteral("www/DaDivu/list.cgi"))).permissions();
        // With refused false the execute bit for others must be set; with refused true it must be
        // missing, which also proves that the server really did refuse.
        EXPECT_EQ(mode.testFlag(QFileDevice::ExeOther), !refused);
        EXPECT_FALSE(QFileInfo(s.remoteFile(QStringLiteral("www/DaDivu/cdata/x_common.dat"))).permissions().testFlag(QFileDevice::ExeOwner));
    }
}

TEST_F(Mirror, TemporaryFilesOfUnfinishedWritesAreNeverSent) {
    Server s(Server::Mode::Plain);
    ASSERT_GT(s.port(), 0);
    // The one finished page among four files. The others carry a random six-letter ending or the
    // .q5part ending, one of them in a subfolder and one hidden.
    write(QStringLiteral("3051ssi.html"), "page");
    write(QStringLiteral("3051ssi.html.gfbVxo"), "half");
    write(QStringLiteral("js/koushinyotei.js.Ab12Cd"), "half");
    write(QStringLiteral(".index.html.q5part"), "half");
    const ftp::MirrorResult r = ftp::mirror(to(s), local(), QString(), manifest(), true);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(s.files(), QStringList{QStringLiteral("3051ssi.html=4")});
    // The temporary names must stay out of the manifest as well, as its entries stand for files
    // that were sent.
    EXPECT_EQ(ftp::readManifest(manifest()).keys(), QStringList{QStringLiteral("3051ssi.html")});
}

TEST(MirrorPaths, OnlyPlainRelativePathsAreSentOrDeleted) {
    // Blanks and Japanese names pass. Empty, absolute, "." and ".." parts, double slashes,
    // backslashes and control characters do not; a line break, for one, would end the FTP command
    // and let the rest of the name be read as a second one.
    struct Case {
        const char* path;
        bool safe;
    } cases[] = {
        {"index.html", true},      {"0/10001.html", true},  {"駅/一覧.html", true}, {"a b/c.html", true},
        {"", false},               {"/etc/passwd", false},  {"../x", false},        {"a/../../x", false},
        {"./a", false},            {"a//b", false},         {"a\\b", false},        {"a\r\nDELE b", false},
        {"a\tb", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ftp::safeRelativePath(QString::fromUtf8(c.path)), c.safe) << c.path;

    // A manifest changed by hand cannot make a run delete outside the folder.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("m.lst"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QByteArray hash(64, 'a');
    // Four lines: a good one, one climbing out of the folder, one absolute path and one without
    // the tab-separated fields. An entry is a 64-character hash, two numbers and the path.
    f.write(hash + "\t1\t2\tok.html\n" + hash + "\t1\t2\t../../etc/passwd\n" + hash + "\t1\t2\t/abs\nbroken line\n");
    f.close();
    const ftp::Manifest m = ftp::readManifest(path);
    // Bad lines are dropped one by one and do not void the good entry before them.
    EXPECT_EQ(m.keys(), QStringList{QStringLiteral("ok.html")});
}

} // namespace
