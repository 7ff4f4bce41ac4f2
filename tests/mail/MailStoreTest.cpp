// Stored mails as wholes: the state code, moving between folders (rows and file
// together), deleting for good with the delete log.
#include <QDateTime>
#include <QThread>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "core/os/FileJournal.h"
#include "mail/MailStoreFixture.h"
#include "mail/mMail_store.h"
#include "platform/vb/VbError.h"
#include "support/ForcedFailure.h"

namespace {

// One GOID serves both as the key of the rows and, with ".eml" added, as the name of the message
// file, so a test can follow the two halves of a mail separately.
const QString G = QStringLiteral("{0A1B2C3D-0000-4000-8000-00000000A001}");
const QString kInbox = QStringLiteral("受信フォルダ\\");

// Reduces the outcome of f to a number: that of the AppError it throws, or 0 when it returns
// normally. Exceptions of other types pass through and fail the test.
int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const AppError& e) {
        return e.number();
    }
    return 0;
}

} // namespace

class MailStoreTest : public MailStoreFixture {
protected:
    // Entries of the set's file journal.
    qint64 owed() {
        // COUNT(*) yields one row even for an empty table, so the field can be read without
        // checking for the end of the set.
        ldb::Recordset rs = mail.openRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM ファイル作業"), ldb::RecordsetKind::Snapshot);
        const qint64 n = rs[u"n"].toLong(0);
        rs.close();
        return n;
    }
};

// Each case builds its own rows and file, makes one move and then checks the rows and the file
// independently. A mail may lack either half: the call still succeeds with whichever half exists
// and returns false when both are missing.
TEST_F(MailStoreTest, MoveKeepsRowsAndFileTogether) {
    const struct Case {
        const char* name;
        // 0 and 1 move the mail here; -1 and 3 return false and leave rows and file where they
        // were.
        int mode;
        int rows;               // rows of the mail (recipients)
        bool file;              // its message file exists in the inbox
        const char16_t* target; // below the mail box; "" none
        const char16_t* alt;
        bool result;
        // Not compared when rows is 0, because the expected list is then empty whatever stands
        // here.
        const char16_t* folder; // 保存フォルダ of every row afterwards
        const char16_t* fileAt; // where the file is afterwards ("" nowhere)
    } cases[] = {
        {"three recipients", 1, 3, true, u"顧客\\A社\\", u"", true, u"顧客\\A社\\", u"mail\\顧客\\A社\\"},
        {"empty target", 0, 1, true, u"", u"", true, u"削除済\\", u"mail\\削除済\\"},
        {"missing backslash", 1, 1, true, u"保管", u"", true, u"保管\\", u"mail\\保管\\"},
        {"alternative target", 1, 1, true, u"保管\\", u"顧客\\", true, u"顧客\\", u"mail\\顧客\\"},
        {"missing file", 1, 2, false, u"保管\\", u"", true, u"保管\\", u""},
        {"file without rows", 1, 0, true, u"保管\\", u"", true, u"", u"mail\\保管\\"},
        {"neither rows nor file", 1, 0, false, u"保管\\", u"", false, u"", u""},
        {"same folder", 1, 1, true, u"受信フォルダ\\", u"", true, u"受信フォルダ\\", u"mail\\受信フォルダ\\"},
        {"mode -1", -1, 1, true, u"保管\\", u"", false, u"受信フォルダ\\", u"mail\\受信フォルダ\\"},
        {"mode 3", 3, 1, true, u"保管\\", u"", false, u"受信フォルダ\\", u"mail\\受信フォルダ\\"},
    };
    const QString box = AppFolder() + QStringLiteral("mail\\");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows and files of the previous case go first, since all cases reuse the same GOID and
        // file name.
        mail.execute(QStringLiteral("DELETE FROM メールフォルダ"));
        QDir(folder.path(QStringLiteral("mail"))).removeRecursively();
        for (int i = 0; i < c.rows; ++i)
            addRow(G, kInbox, QStringLiteral("r%1@example.jp").arg(i));
        // A bystander in the same folder: a move that updated by folder instead of by GOID would
        // carry it along.
        addRow(QStringLiteral("{OTHER}"), kInbox, QStringLiteral("x@example.jp"));
        const QString file =
            c.file ? writeFile(QStringLiteral("mail\\受信フォルダ\\") + G + QStringLiteral(".eml"))
                   : AppFolder() + QStringLiteral("mail\\受信フォルダ\\") + G + QStringLiteral(".eml");
        // "" becomes a null string and not the bare mail box path, which would itself count as a
        // target. The "empty target" case depends on this to land in 削除済\.
        const QString target =
            QString::fromUtf16(c.target).isEmpty() ? QString() : box + QString::fromUtf16(c.target);
        const QString alt = QString::fromUtf16(c.alt).isEmpty() ? QString() : box + QString::fromUtf16(c.alt);

        EXPECT_EQ(mMail::MoveMailToFolder(mail, c.mode, G, file, QStringLiteral("mail\\"), target, alt),
                  c.result);

        EXPECT_EQ(foldersOf(G), QStringList(c.rows, QString::fromUtf16(c.folder)));
        EXPECT_EQ(foldersOf(QStringLiteral("{OTHER}")), QStringList{kInbox});
        const QString at = QString::fromUtf16(c.fileAt);
        if (!at.isEmpty()) {
            EXPECT_TRUE(fileAt(at + G + QStringLiteral(".eml")));
        }
        // Skipped where the file is meant to stay in the inbox ("same folder" and the two refused
        // modes). In the other cases it shows that the file was moved and not copied.
        if (at != QStringLiteral("mail\\受信フォルダ\\")) {
            EXPECT_FALSE(fileAt(QStringLiteral("mail\\受信フォルダ\\") + G + QStringLiteral(".eml")));
        }
    }
}

TEST_F(MailStoreTest, MoveWorksOnTheSelectedSetsTableAndFolder) {
    // MoveMailToFolder has no parameter for the set, so the selection made here has to come before
    // the call; it decides which table the rows are changed in.
    StoreTables::setSelectNumber(QStringLiteral("2"));
    // The last argument puts the row into set 2; the subject is spelled out just to reach it.
    addRow(G, kInbox, QStringLiteral("a@example.jp"), QStringLiteral("件名"), QStringLiteral("2"));
    addRow(G, kInbox, QStringLiteral("a@example.jp")); // the base set's mail of the same GOID
    const QString file = writeFile(QStringLiteral("mail2\\受信フォルダ\\") + G + QStringLiteral(".eml"));

    EXPECT_TRUE(mMail::MoveMailToFolder(mail, 1, G, file, QStringLiteral("mail2\\"),
                                        AppFolder() + QStringLiteral("mail2\\保管\\")));
    EXPECT_EQ(foldersOf(G, QStringLiteral("2")), QStringList{QStringLiteral("保管\\")});
    // Both sets hold the same GOID, so an update of the wrong table would show here.
    EXPECT_EQ(foldersOf(G), QStringList{kInbox});
    EXPECT_TRUE(fileAt(QStringLiteral("mail2\\保管\\") + G + QStringLiteral(".eml")));
}

// Each case makes the move fail for a different reason, then checks that both rows, the file
// contents and the journal are as they were before the call.
TEST_F(MailStoreTest, AMoveThatCannotBeDoneChangesNothing) {
    const struct Case {
        const char* name;
        const char16_t* target; // below the mail box
        // Differs from G in one case, while the file on disk keeps the name made from G.
        QString goid;
        bool occupied; // a file of the mail's name is in the target already
        bool failRows; // the rows cannot be written
        // The exact number expected, or 0 when any error at all will do.
        int error;
    } cases[] = {
        {"file in the way", u"保管\\", G, true, false, 58},
        {"target outside the mail box", u"..\\..\\外\\", G, false, false, 75},
        {"name leaving the folder", u"保管\\", QStringLiteral("..\\..\\x"), false, false, 75},
        {"database failure", u"保管\\", G, false, true, 0}, // last: its trigger stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mail.execute(QStringLiteral("DELETE FROM メールフォルダ"));
        QDir(folder.path(QStringLiteral("mail"))).removeRecursively();
        addRow(c.goid, kInbox, QStringLiteral("a@example.jp"));
        addRow(c.goid, kInbox, QStringLiteral("b@example.jp"));
        // The texts "original" and "other" tell the two files of the same name apart, so an
        // overwrite would show as well as a loss.
        const QString file =
            writeFile(QStringLiteral("mail\\受信フォルダ\\") + G + QStringLiteral(".eml"), "original");
        if (c.occupied)
            writeFile(QStringLiteral("mail\\保管\\") + G + QStringLiteral(".eml"), "other");
        // Just the row of b refuses the update. The row of a then shows whether a half-done change
        // of the mail is taken back.
        if (c.failRows)
            failWritesWhen(mail, QStringLiteral("メールフォルダ"), "UPDATE",
                           QStringLiteral("NEW.アドレス='b@example.jp'"));

        const int error = errorOf([&] {
            mMail::MoveMailToFolder(mail, 1, c.goid, file, QStringLiteral("mail\\"),
                                    AppFolder() + QStringLiteral("mail\\") + QString::fromUtf16(c.target));
        });
        if (c.error != 0) {
            EXPECT_EQ(error, c.error);
        } else {
            EXPECT_NE(error, 0);
        }

        EXPECT_EQ(foldersOf(c.goid), (QStringList{kInbox, kInbox}));
        EXPECT_EQ(readText(QStringLiteral("mail\\受信フォルダ\\") + G + QStringLiteral(".eml")),
                  QStringLiteral("original"));
        // Without an occupied target the expected text is empty: no part of the moved file may
        // remain there.
        EXPECT_EQ(readText(QStringLiteral("mail\\保管\\") + G + QStringLiteral(".eml")),
                  c.occupied ? QStringLiteral("other") : QString());
        // This is where the GOID "..\..\x" would lead: mail\保管\..\..\x.eml comes out beside the
        // mail folder as x.eml.
        EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("x.eml"))));
        EXPECT_FALSE(QDir(folder.path(QStringLiteral("外"))).exists());
        EXPECT_EQ(owed(), 0) << "nothing owed back";
    }
}

// Moves killed at random points, then the next start: every row's file lies in the
// row's folder, and nothing stays owed.
TEST_F(MailStoreTest, MovesKilledAtRandomLeaveNoRowWithoutItsFileAfterTheRestart) {
    // The seed changes from run to run and is part of the failure message, so the delays of a
    // failed run can be drawn again. Where in a move the kill strikes still depends on timing.
    const unsigned seed = unsigned(QDateTime::currentMSecsSinceEpoch());
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    // The range spreads the kills from the first moments of the child to well into its rounds.
    std::uniform_int_distribution<int> delayMs(5, 400);
    // The number is padded to twelve digits, so 7 gives a last group of 000000000007 and all names
    // have the same length.
    const auto goid = [](int i) { return QStringLiteral("{0A1B2C3D-0000-4000-8000-%1}").arg(i, 12, 10, QLatin1Char('0')); };
    constexpr int kMails = 60;
    for (int i = 0; i < kMails; ++i) {
        addRow(goid(i), kInbox, QStringLiteral("a@example.jp"));
        writeFile(QStringLiteral("mail\\受信フォルダ\\") + goid(i) + QStringLiteral(".eml"), "x");
    }
    const QString folders[] = {kInbox, QStringLiteral("保管\\")};
    for (int attempt = 0; attempt < 10; ++attempt) {
        // The child starts with the parent's open database and has no way out of its loop, so it
        // doesn't reach the checks below; the parent's SIGKILL ends it without any clean-up, as a
        // crash would.
        const pid_t pid = ::fork();
        if (pid == 0) {
            // Back and forth between the two folders until killed.
            for (int round = 0;; ++round)
                for (int i = 0; i < kMails; ++i) {
                    // The folder is read from the row each time and not remembered, because the
                    // previous attempt may have been killed with some mails in one folder and some
                    // in the other.
                    const QString at = foldersOf(goid(i)).value(0);
                    const QString to = at == folders[0] ? folders[1] : folders[0];
                    mMail::MoveMailToFolder(mail, 1, goid(i), AppFolder() + QStringLiteral("mail\\") + at + goid(i)
                                                                 + QStringLiteral(".eml"),
                                            QStringLiteral("mail\\"), AppFolder() + QStringLiteral("mail\\") + to);
                }
        }
        QThread::msleep(unsigned(delayMs(random)));
        ::kill(pid, SIGKILL);
        // Waits until the child is really gone. Otherwise it could still be moving files while the
        // journal is worked off and the checks run.
        ASSERT_EQ(::waitpid(pid, nullptr, 0), pid);

        // Has to come before the checks: a kill in the middle of a move can leave row and file
        // apart until the journal entry is dealt with.
        FileJournal::finishAll(mail);  // the next start
        for (int i = 0; i < kMails; ++i) {
            // Either folder is a correct result. What counts is that the file agrees with the row,
            // not whether the interrupted move was completed or undone.
            const QString at = foldersOf(goid(i)).value(0);
            EXPECT_TRUE(fileAt(QStringLiteral("mail\\") + at + goid(i) + QStringLiteral(".eml"))) << attempt << ' ' << i;
            const QString other = at == folders[0] ? folders[1] : folders[0];
            // A mail lying in both folders would pass the check above; this one catches the
            // leftover copy.
            EXPECT_FALSE(fileAt(QStringLiteral("mail\\") + other + goid(i) + QStringLiteral(".eml"))) << attempt << ' ' << i;
        }
        EXPECT_EQ(owed(), 0);
    }
}

TEST_F(MailStoreTest, DeleteForGoodLogsEveryRowUnquotedAndRemovesTheFile) {
    // The fixed clock determines both the log's file name, MailDel20240502.log, and the time at
    // the head of each line, so the text can be compared in full.
    Clock::setFixed(QDateTime(QDate(2024, 5, 2), QTime(10, 0, 0)));
    // The comma is deliberate: the expected lines carry it bare, so a subject can spread over more
    // than one comma-separated field.
    const QString subject = QStringLiteral("見積, 再送");
    addRow(G, QStringLiteral("削除済\\"), QStringLiteral("a@example.jp"), subject);
    addRow(G, QStringLiteral("削除済\\"), QStringLiteral("b@example.jp"), subject);
    addRow(QStringLiteral("{OTHER}"), QStringLiteral("削除済\\"), QStringLiteral("c@example.jp"));
    // Gives the second row values of its own, so each log line must come from its own row: a logs
    // 0 as customer number and ends in 0,False, while b logs 12 and ends in 1,True.
    mail.execute(QStringLiteral(
        "UPDATE メールフォルダ SET PIN=TRUE, 顧客番号=12, 分類=1 WHERE アドレス='b@example.jp'"));
    const QString file = writeFile(QStringLiteral("mail\\削除済\\") + G + QStringLiteral(".eml"));
    // A read-only message file must not stop the delete.
    QFile::setPermissions(folder.path(QStringLiteral("mail\\削除済\\") + G + QStringLiteral(".eml")),
                          QFileDevice::ReadOwner);

    // Mode 2 deletes for good and needs no target, hence the null string.
    EXPECT_TRUE(mMail::MoveMailToFolder(mail, 2, G, file, QStringLiteral("mail\\"), QString()));

    EXPECT_TRUE(foldersOf(G).isEmpty());
    EXPECT_EQ(foldersOf(QStringLiteral("{OTHER}")).size(), 1);
    EXPECT_FALSE(fileAt(QStringLiteral("mail\\削除済\\") + G + QStringLiteral(".eml")));
    const QString user = WindowsUserName();
    EXPECT_EQ(readText(QStringLiteral("MailDel20240502.log")),
              QStringLiteral("2024/05/02 10:00:00【INFO】") + user + u',' + G +
                  QStringLiteral(",0,0,3,2024/05/01,09:30:00,見積, "
                                 "再送,a@example.jp,a@example.jp,0,削除済\\,0,0,0,False\r\n") +
                  QStringLiteral("2024/05/02 10:00:00【INFO】") + user + u',' + G +
                  QStringLiteral(",12,0,3,2024/05/01,09:30:00,見積, "
                                 "再送,b@example.jp,b@example.jp,0,削除済\\,0,0,1,True\r\n"));

    // Nothing of that GOID left: nothing to do, nothing logged.
    QFile::remove(folder.path(QStringLiteral("MailDel20240502.log")));
    EXPECT_FALSE(mMail::MoveMailToFolder(mail, 2, G, file, QStringLiteral("mail\\"), QString()));
    // The log was removed before the second call, so its mere existence would prove that something
    // had been written.
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("MailDel20240502.log"))));
}

// The trigger lets the row of a go and refuses that of b. Both rows must be there afterwards,
// which requires the deletes to be undone together.
TEST_F(MailStoreTest, AFailedDeleteKeepsRowsAndFile) {
    addRow(G, QStringLiteral("削除済\\"), QStringLiteral("a@example.jp"));
    addRow(G, QStringLiteral("削除済\\"), QStringLiteral("b@example.jp"));
    const QString file = writeFile(QStringLiteral("mail\\削除済\\") + G + QStringLiteral(".eml"));
    failWritesWhen(mail, QStringLiteral("メールフォルダ"), "DELETE",
                   QStringLiteral("OLD.アドレス='b@example.jp'"));

    EXPECT_NE(
        errorOf([&] { mMail::MoveMailToFolder(mail, 2, G, file, QStringLiteral("mail\\"), QString()); }), 0);
    EXPECT_EQ(foldersOf(G).size(), 2);
    // The file has to outlive a failed delete of the rows, since they still refer to it.
    EXPECT_TRUE(fileAt(QStringLiteral("mail\\削除済\\") + G + QStringLiteral(".eml")));
    // the delete log lists no row that is still there
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("MailDel") + Clock::today().toString(QStringLiteral("yyyyMMdd")) +
                                           QStringLiteral(".log"))));
}

// Several recipients share one GOID, yet the flag goes to a single row. Like the move, SetMailFlag
// works on the selected set.
TEST_F(MailStoreTest, SetMailFlagChangesTheFirstRowOfTheMailOnly) {
    addRow(G, kInbox, QStringLiteral("a@example.jp"));
    addRow(G, kInbox, QStringLiteral("b@example.jp"));
    addRow(G, kInbox, QStringLiteral("c@example.jp"));
    // A row with an empty GOID, so that the call without a GOID further down has something it
    // could wrongly match.
    addRow(QStringLiteral(""), kInbox, QStringLiteral("d@example.jp"));
    addRow(G, kInbox, QStringLiteral("e@example.jp"), QStringLiteral("件名"), QStringLiteral("2"));

    mMail::SetMailFlag(G, 1);
    EXPECT_EQ(column(G, u"フラグ"), (QStringList{"1", "0", "0"}));
    EXPECT_EQ(column(G, u"フラグ", QStringLiteral("2")), QStringList{"0"});

    mMail::SetMailFlag(QString(), 4); // no GOID: nothing
    EXPECT_EQ(column(QStringLiteral(""), u"フラグ"), QStringList{"0"});
    mMail::SetMailFlag(QStringLiteral("{NONE}"), 4);
    // An unknown GOID raises no error and leaves the flags as they were.
    EXPECT_EQ(column(G, u"フラグ"), (QStringList{"1", "0", "0"}));

    StoreTables::setSelectNumber(QStringLiteral("2"));
    mMail::SetMailFlag(G, 3);
    EXPECT_EQ(column(G, u"フラグ", QStringLiteral("2")), QStringList{"3"});
    // The flag set earlier in the base set survives the change made in set 2.
    EXPECT_EQ(column(G, u"フラグ"), (QStringList{"1", "0", "0"}));
}
