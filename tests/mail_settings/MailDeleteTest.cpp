// The deletion of mails by date, opened by a stand-in of the data maintenance window:
// the right, the preset era date, the rows and files of one folder before a day, the
// dated copy of the mail database, a copy that cannot be made, and a mail file that
// cannot be removed.
#include "mail/SendFixture.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <optional>
#include <sys/stat.h>

#include "core/accounts/cPassWord.h"
#include "core/accounts/dPassInp.h"
#include "platform/controls/VbTextBox.h"
#include <QApplication>
#include <QTest>
#include <QTimer>
#include "core/dialogs/dProgressBox.h"
#include "core/log/mLogData.h"
#include "core/os/FileJournal.h"
#include "mail/settings/fMailDelset.h"
#include "mail/settings/fMailDelsetRequest.h"
#include "platform/controls/FormattedDateEdit.h"
#include "platform/db/Engine.h"
#include "platform/db/Workspace.h"
#include "platform/dialogs/NormalPointer.h"
#include "schedule/delete/ISchedulDeleteCaller.h"
#include "support/OrdinaryUser.h"
#include "support/WheelTurn.h"
#include "ui/WindowRegistry.h"

namespace {

class AccessContext : public cStoreContext {
public:
    int DataSetCount() const override { return 2; }
    QString VPNAccessNoBitGet() const override { return flags; }
    QString flags = QStringLiteral("000");
};

class MaintenanceDouble : public QWidget, public ISchedulDeleteCaller {
public:
    void SchdeulDelForm_Return() override { ++returned; }
    ldb::DataSource* MaintenanceData() override { return nullptr; }
    int returned = 0;
};

// The folder made unwritable for this process (for root: the process an ordinary user).
class UnwritableFolder {
public:
    explicit UnwritableFolder(const QString& folder) : m_folder(folder) {
        ::chmod(QFile::encodeName(m_folder).constData(), 0555);
        m_user.emplace();
    }
    ~UnwritableFolder() {
        m_user.reset();
        ::chmod(QFile::encodeName(m_folder).constData(), 0755);
    }

private:
    QString m_folder;
    std::optional<OrdinaryUser> m_user;
};

class MailDeleteTest : public SendFixture {
protected:
    void SetUp() override {
        SendFixture::SetUp();
        setStoreContext(&access);
        Clock::setFixed(QDateTime(QDate(2026, 6, 14), QTime(9, 30)));
        PassWord().ReadPassword();
        fMailDelset::registerWindow();
        savedLogging = mLogData::LoggingOn;
        mLogData::LoggingOn = true;
        mLogData::setSink([this](const mLogData::Record& r) { log << r.action + u'|' + r.func[0] + u'|' + r.func[1] + u'|' + r.func[2]; });
    }
    void TearDown() override {
        delete window.data();
        mLogData::setSink({});
        mLogData::LoggingOn = savedLogging;
        WindowRegistry::unregisterFactory(QStringLiteral("fMailDelset"));
        setStoreContext(&store);
        SendFixture::TearDown();
    }
    void open() {
        QWidget* w = nullptr;
        ASSERT_TRUE(WindowRegistry::open(FeatureRequest{}, fMailDelsetRequest{.Caller = &caller}, w));
        window = qobject_cast<fMailDelset*>(w);
        ASSERT_TRUE(window);
    }
    // A mail of the base set with its file.
    void mailRow(const QString& goid, const QString& day, const QString& folderName) {
        mail.execute(QStringLiteral("INSERT INTO メールフォルダ (GOID, フラグ, 受信日, 受信時間, 件名, 保存フォルダ) VALUES (?,0,?,'09:00:00','s',?)"),
                     {goid, day, folderName});
        const QString path = AppEnv::nativePath(AppFolder() + QStringLiteral("mail\\") + folderName + goid + QStringLiteral(".eml"));
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    QStringList rowsLeft() {
        QStringList out = rows({QStringLiteral("GOID")});
        out.sort();
        return out;
    }
    bool fileOf(const QString& goid, const QString& folderName) const {
        return QFileInfo::exists(AppEnv::nativePath(AppFolder() + QStringLiteral("mail\\") + folderName + goid + QStringLiteral(".eml")));
    }
    void run(int mode, const QDate& day, int folderEntry, QList<int> replies) {
        window->findChild<QRadioButton*>(QStringLiteral("OpUpDate(%1)").arg(mode))->setChecked(true);
        window->findChild<FormattedDateEdit*>(QStringLiteral("dtpOutput"))->setDate(day);
        window->findChild<QComboBox*>(QStringLiteral("cmbFolderSelect"))->setCurrentIndex(folderEntry);
        boxes.clear();
        answers = replies;
        // The start-up password question (none stored) is answered with an empty entry.
        QTimer::singleShot(0, window, [] {
            if (auto* d = qobject_cast<dPassInp*>(QApplication::activeModalWidget())) {
                d->findChild<VbTextBox*>(QStringLiteral("txtInputText"))->setText(QString());
                d->cmdOk_Click();
            }
        });
        window->findChild<QPushButton*>(QStringLiteral("pbDelete"))->click();
    }
    QString backup() const { return AppEnv::appPath(QStringLiteral("db\\260614-Q5TavMailDB.mdb")); }

    AccessContext access;
    MaintenanceDouble caller;
    QPointer<fMailDelset> window;
    QStringList log;
    bool savedLogging = false;
};

TEST_F(MailDeleteTest, ARunDeletesTheRowsAndFilesOfOneFolderBeforeTheDayAfterACopy) {
    open();
    EXPECT_EQ(window->findChild<FormattedDateEdit*>(QStringLiteral("dtpOutput"))->findChild<QLineEdit*>()->text(), QStringLiteral("令和7年6月14日"));
    EXPECT_EQ(window->findChild<QComboBox*>(QStringLiteral("cmbFolderSelect"))->count(), 6);
    for (const auto& [goid, day] : {std::pair{"{A}", "2026/01/02"}, std::pair{"{B}", "2026/05/30"}, std::pair{"{C}", "2026/05/31"}})
        mailRow(QString::fromLatin1(goid), QString::fromLatin1(day), QStringLiteral("受信フォルダ\\"));
    mailRow(QStringLiteral("{D}"), QStringLiteral("2026/06/01"), QStringLiteral("受信フォルダ\\"));
    mailRow(QStringLiteral("{E}"), QStringLiteral("2026/05/01"), QStringLiteral("迷惑メール\\"));

    // Without the right to the data set nothing is asked or done.
    access.flags = QStringLiteral("100");
    run(0, QDate(2026, 6, 1), 2, {});
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("削除する権限がありません。"));
    access.flags = QStringLiteral("000");
    // Cancel: no copy, nothing deleted.
    run(0, QDate(2026, 6, 1), 2, {MsgBox::vbCancel});
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("指定された日付未満のメールデータを削除します。\r\n\r\nよろしいですか？"));
    EXPECT_FALSE(QFileInfo::exists(backup()));
    EXPECT_EQ(rowsLeft().size(), 5);

    run(0, QDate(2026, 6, 1), 2, {MsgBox::vbOK});
    EXPECT_EQ(rowsLeft(), (QStringList{QStringLiteral("{D}"), QStringLiteral("{E}")}));
    EXPECT_FALSE(fileOf(QStringLiteral("{A}"), QStringLiteral("受信フォルダ\\")));
    EXPECT_TRUE(fileOf(QStringLiteral("{D}"), QStringLiteral("受信フォルダ\\")));
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("メールを削除しました。\r\n削除件数は3件です。"));
    ASSERT_TRUE(QFileInfo::exists(backup()));
    ldb::Database copy = ldb::Engine::instance().defaultWorkspace().openDatabase(
        backup(), false, true, QStringLiteral(";pwd=") + mShellKt::DbPassword(QStringLiteral("MainDbPassword")));
    ldb::Recordset rs = copy.openRecordset(QStringLiteral("SELECT COUNT(*) FROM メールフォルダ"), ldb::RecordsetKind::Snapshot);
    EXPECT_EQ(rs.field(0).value().toInt(), 5);
    rs.close();
    copy.close();
    EXPECT_EQ(log, (QStringList{QStringLiteral("保存|データメンテ|データベース|") + AppFolder() + QStringLiteral("db\\260614-"),
                                QStringLiteral("一括削除|データメンテ|メール削除|3件")}));
    window->close();
    EXPECT_EQ(caller.returned, 1);
}

// A wheel turn over the date or the folder while the focus is on 実行 changes neither, so
// the run deletes what the user chose.
TEST_F(MailDeleteTest, AWheelTurnOverTheUnfocusedDateOrFolderChangesNeither) {
    open();
    window->show();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto* date = window->findChild<FormattedDateEdit*>(QStringLiteral("dtpOutput"));
    auto* folder = window->findChild<QComboBox*>(QStringLiteral("cmbFolderSelect"));
    date->setDate(QDate(2026, 6, 1));
    folder->setCurrentIndex(2);
    auto* run = window->findChild<QPushButton*>(QStringLiteral("pbDelete"));
    run->setFocus();
    QApplication::processEvents();
    for (QWidget* control : {static_cast<QWidget*>(date), static_cast<QWidget*>(folder)})
        for (int notches : {-1, -1, 1, 3})
            WheelTurn::over(control, notches);
    EXPECT_EQ(date->date(), QDate(2026, 6, 1));
    EXPECT_EQ(folder->currentIndex(), 2);
    EXPECT_TRUE(run->hasFocus());
}

// The user closes the progress window with its close box during the run: the run goes on
// to its end with the window it opened, and the mail window stays disabled until then.
TEST_F(MailDeleteTest, AProgressWindowClosedByTheUserStaysUntilTheRunEnds) {
    open();
    for (const auto& goid : {"{A}", "{B}", "{C}"})
        mailRow(QString::fromLatin1(goid), QStringLiteral("2026/01/02"), QStringLiteral("受信フォルダ\\"));
    bool closed = false, enabledAfterTheClose = true, loadedAfterTheClose = false;
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        boxes << r;
        if (r.prompt.startsWith(QStringLiteral("指定された日付未満")))
            QTimer::singleShot(0, window, [&] {
                if (!dProgressBox::isLoaded())
                    return;
                dProgressBox::instance().close();  // as the close box does
                closed = true;
                enabledAfterTheClose = window->isEnabled();
                loadedAfterTheClose = dProgressBox::isLoaded();
            });
        return int(MsgBox::vbOK);
    });
    run(0, QDate(2026, 6, 1), 2, {});
    EXPECT_TRUE(closed);
    EXPECT_FALSE(enabledAfterTheClose);
    EXPECT_TRUE(loadedAfterTheClose);
    EXPECT_TRUE(rowsLeft().isEmpty());
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("メールを削除しました。\r\n削除件数は3件です。"));
    EXPECT_FALSE(dProgressBox::isLoaded());
    EXPECT_TRUE(window->isEnabled());
}

// The question and the closing message of a run come with the normal pointer although the
// run holds its hourglass from the question to its end; the hourglass goes with the run.
TEST_F(MailDeleteTest, TheBoxesOfARunShowTheNormalPointerAndTheHourglassGoesWithTheRun) {
    open();
    mailRow(QStringLiteral("{A}"), QStringLiteral("2026/01/02"), QStringLiteral("受信フォルダ\\"));
    QStringList seen;
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        seen << r.prompt.section(u'\r', 0, 0) +
                    (QApplication::overrideCursor() ? QStringLiteral("|hourglass") : QStringLiteral("|normal pointer")) +
                    (MsgBox::cameDuringWait() ? QStringLiteral("|during the run") : QString());
        return int(MsgBox::vbOK);
    });
    run(0, QDate(2026, 6, 1), 2, {});
    EXPECT_EQ(seen, (QStringList{QStringLiteral("指定された日付未満のメールデータを削除します。|normal pointer|during the run"),
                                 QStringLiteral("メールを削除しました。|normal pointer|during the run")}));
    EXPECT_EQ(rowsLeft(), QStringList());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MailDeleteTest, AFailedCopyDeletesNothingAndAFileThatStaysIsCounted) {
    open();
    mailRow(QStringLiteral("{A}"), QStringLiteral("2026/06/14"), QStringLiteral("受信フォルダ\\"));
    mailRow(QStringLiteral("{B}"), QStringLiteral("2026/06/14"), QStringLiteral("自作\\"));
    {
        UnwritableFolder readOnly(AppEnv::appPath(QStringLiteral("db")));
        run(1, QDate(2026, 6, 14), 0, {MsgBox::vbOK});
    }
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("本日の日付が指定されています！\r\n\r\nこのまま続けると本日のメールが消えてしまいますが、続けますか？"));
    EXPECT_EQ(boxes[1].title, QStringLiteral("エラー情報"));
    EXPECT_TRUE(boxes[1].prompt.startsWith(QStringLiteral("ErrNo："))) << boxes[1].prompt.toStdString();
    EXPECT_EQ(rowsLeft().size(), 2);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(window->isEnabled());

    // A file that cannot be removed: the rows go all the same, the file is counted.
    const QString stuck = AppEnv::nativePath(AppFolder() + QStringLiteral("mail\\自作\\{B}.eml"));
    QFile::remove(stuck);
    QDir().mkpath(stuck + QStringLiteral("/inner"));
    run(1, QDate(2026, 6, 14), 0, {MsgBox::vbOK});
    EXPECT_TRUE(rowsLeft().isEmpty());
    EXPECT_EQ(window->lastResult().rows, 2);
    EXPECT_EQ(window->lastResult().filesFailed, 1);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("メールを削除しました。\r\n削除件数は2件です。\r\n\r\n"
                                                  "ただし、1件のメールファイルを削除できませんでした。"));
    EXPECT_EQ(boxes.last().buttons, MsgBox::vbExclamation);
    EXPECT_EQ(log.last(), QStringLiteral("一括削除|データメンテ|メール削除|2件"));
}

// The removals are recorded with the deleted rows: a file that stayed (or all of them, had
// the program stopped after the commit) is removed by the journal's next finish; after a
// run that removed everything no entry is left.
TEST_F(MailDeleteTest, RemovalsTheRunCouldNotFinishAreLeftToTheJournal) {
    open();
    mailRow(QStringLiteral("{A}"), QStringLiteral("2026/06/10"), QStringLiteral("受信フォルダ\\"));
    mailRow(QStringLiteral("{B}"), QStringLiteral("2026/06/10"), QStringLiteral("自作\\"));
    const QString stuck = AppEnv::nativePath(AppFolder() + QStringLiteral("mail\\自作\\{B}.eml"));
    QFile::remove(stuck);
    QDir().mkpath(stuck + QStringLiteral("/inner"));
    run(0, QDate(2026, 6, 14), 0, {MsgBox::vbOK});
    EXPECT_EQ(window->lastResult().filesFailed, 1);
    ldb::Database mail;
    mShellKt::OpenMainDatabase(mail, true);
    const auto entries = [&mail] {
        ldb::Recordset rs = mail.openRecordset(QStringLiteral("SELECT COUNT(*) FROM ファイル作業"), ldb::RecordsetKind::Snapshot);
        return rs.field(0).value().toInt();
    };
    EXPECT_GT(entries(), 0);
    FileJournal::finishAll(mail);
    EXPECT_FALSE(QFileInfo::exists(stuck));
    EXPECT_EQ(entries(), 0);

    mailRow(QStringLiteral("{C}"), QStringLiteral("2026/06/10"), QStringLiteral("受信フォルダ\\"));
    run(0, QDate(2026, 6, 14), 0, {MsgBox::vbOK});
    EXPECT_FALSE(fileOf(QStringLiteral("{C}"), QStringLiteral("受信フォルダ\\")));
    EXPECT_EQ(entries(), 0);
    mail.close();
}

} // namespace
