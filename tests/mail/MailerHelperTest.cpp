// Look-ups of the mail client: a customer's column, a saved search's title.
#include "core/config/WindowPlacement.h"
#include "mail/MailStoreFixture.h"
#include "mail/mMailerHelper.h"
#include "platform/vb/VbError.h"

#include <QPointer>
#include <QWidget>

#include "mail/fMailMast.h"
#include "mail/fMailMastRequest.h"
#include "platform/dialogs/MessageService.h"
#include "ui/WindowRegistry.h"

// Adds the main database, with customers and saved searches, to the mail store of the base
// fixture. It is opened after the base set-up and closed before the base tear-down.
class MailerHelperTest : public MailStoreFixture {
protected:
    void SetUp() override {
        MailStoreFixture::SetUp();
        mShellKt::OpenMainDatabase(main);
        main.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号, 氏名) VALUES (12, '山田太郎')"));
        // This customer exists but has no name, unlike 99, which has no row at all.
        main.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号) VALUES (13)"));
        // The same number under another name, so the result tells which of the two customer tables
        // was read.
        main.execute(QStringLiteral("INSERT INTO 顧客マスタ2 (顧客番号, 氏名) VALUES (12, '鈴木花子')"));
        main.execute(QStringLiteral("INSERT INTO 検索条件マスタ (番号, 物件モード, タイトル) VALUES (3, false, '顧客検索')"));
        // The two searches differ in 物件モード, which the second argument of GetSearchTitle has to
        // match: 0 finds the false one, 1 the true one.
        main.execute(QStringLiteral("INSERT INTO 検索条件マスタ (番号, 物件モード, タイトル) VALUES (4, true, '物件検索')"));
    }
    void TearDown() override {
        mShellKt::CloseObjects(main);
        MailStoreFixture::TearDown();
    }
    ldb::Database main;
};

TEST_F(MailerHelperTest, CustomerField) {
    EXPECT_EQ(mMailerHelper::GetCustField(12, QStringLiteral("氏名")), QStringLiteral("山田太郎"));
    EXPECT_EQ(mMailerHelper::GetCustField(13, QStringLiteral("氏名")), QString());
    // A missing customer and an empty column both give an empty string; the caller can't tell them
    // apart.
    EXPECT_EQ(mMailerHelper::GetCustField(99, QStringLiteral("氏名")), QString());
    // From here on customer 12 is looked up in 顧客マスタ2.
    StoreTables::setSelectNumber(QStringLiteral("2"));
    EXPECT_EQ(mMailerHelper::GetCustField(12, QStringLiteral("氏名")), QStringLiteral("鈴木花子"));
}

TEST_F(MailerHelperTest, UnknownColumnIsRefused) {
    // The second name would form a working SELECT if pasted into the statement, and "*" would name
    // all columns. Both must be turned down with the same number as a column that doesn't exist.
    for (const char* name : {"存在しない列", "氏名 FROM 顧客マスタ --", "*"}) {
        SCOPED_TRACE(name);
        try {
            mMailerHelper::GetCustField(12, QString::fromUtf8(name));
            ADD_FAILURE() << "no error";
        } catch (const VbError& e) {
            EXPECT_EQ(e.number(), 3265);
        }
    }
}

TEST_F(MailerHelperTest, SearchTitleByKind) {
    EXPECT_EQ(mMailerHelper::GetSearchTitle(QStringLiteral("3"), 0), QStringLiteral("顧客検索"));
    // Search 4 exists, but not for kind 0, so the title is empty instead of coming from the other
    // kind.
    EXPECT_EQ(mMailerHelper::GetSearchTitle(QStringLiteral("4"), 0), QString());
    EXPECT_EQ(mMailerHelper::GetSearchTitle(QStringLiteral("4"), 1), QStringLiteral("物件検索"));
    // The number arrives as text. Anything that isn't a plain number has to raise an error and not
    // widen the condition to other rows.
    EXPECT_THROW(mMailerHelper::GetSearchTitle(QStringLiteral("3 OR 1=1"), 0), VbError);
}

// The mail main window as the registry opens it: the window itself, without its start.

class ShowMailMastTest : public MailerHelperTest {
protected:
    void SetUp() override {
        MailerHelperTest::SetUp();
        // The factory stands in for the usual opening and records each request, so the size of
        // opened tells how many times a window was really created.
        WindowRegistry::registerFactory<fMailMastRequest>(
            [this](const FeatureRequest&, const fMailMastRequest& r) -> QWidget* {
                opened << r;
                window = new fMailMast;
                window->resize(400, 300);
                window->show();
                return window;
            });
        // Answers message boxes at once, so no dialog waits for a user, and keeps each as
        // "title|prompt" for comparison.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.title + QLatin1Char('|') + r.prompt;
            return int(MsgBox::vbOK);
        });
    }
    void TearDown() override {
        // The pointer is null when no window was opened or it is already gone, and deleting null
        // does nothing.
        delete window;
        // The factory and the message handler both capture this fixture, so they must be removed
        // before it is destroyed.
        WindowRegistry::unregisterFactory(QStringLiteral("fMailMast"));
        MsgBox::setHandler({});
        MailerHelperTest::TearDown();
    }
    // Just the folder and the order vary between tests; the remaining arguments are constant.
    void show(const QString& folder, const QString& order = {}) {
        mMailerHelper::ShowMailMast({}, QStringLiteral("C:\\q5\\system\\"), QStringLiteral("SysMail.ini"), folder,
                                    QStringLiteral("SELECT * FROM 顧客マスタ"), QStringLiteral("help.pdf"), 430, order);
    }
    QList<fMailMastRequest> opened;
    QStringList boxes;
    QPointer<QWidget> window;
};

TEST_F(ShowMailMastTest, OpensOnceAndKeepsTheOpenWindowsValues) {
    show(QStringLiteral("mail\\"));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].MailFolder, QStringLiteral("mail\\"));
    EXPECT_EQ(opened[0].HelpPage, 430);
    EXPECT_EQ(opened[0].OrderMode, QString());

    window->setWindowState(Qt::WindowMinimized);
    // The second call passes another folder and an order, but no new request is made: the open
    // window is brought back with the values it started with.
    show(QStringLiteral("mail2\\"), QStringLiteral(" ORDER BY 氏名"));
    EXPECT_EQ(opened.size(), 1);
    EXPECT_FALSE(window->isMinimized());
    // The factory made the window 400 by 300, so this size can only come from the call that
    // brought it back.
    EXPECT_GE(window->frameGeometry().width(), 1000);  // the outer window
    EXPECT_GE(window->frameGeometry().height(), 700);
    EXPECT_TRUE(boxes.isEmpty());

    // a state saved as minimised leaves the window minimised
    const WindowPlacement saved = WindowStateTable[15];
    WindowStateTable[15].State = 1;
    window->setWindowState(Qt::WindowMinimized);
    show(QStringLiteral("mail\\"));
    EXPECT_TRUE(window->isMinimized());
    // The table is shared beyond this test, so the entry is put back for whatever runs next.
    WindowStateTable[15] = saved;
}

TEST_F(ShowMailMastTest, OrderModeWhenGiven) {
    show(QStringLiteral("mail\\"), QStringLiteral(" ORDER BY 氏名"));
    ASSERT_EQ(opened.size(), 1);
    // On a first opening the order reaches the request unchanged, including its leading space.
    EXPECT_EQ(opened[0].OrderMode, QStringLiteral(" ORDER BY 氏名"));
}

TEST_F(ShowMailMastTest, WithoutTheMailDatabaseNothingOpens) {
    // The database is closed before its file is removed, so that no open handle holds on to it.
    mShellKt::CloseObjects(mail);
    ASSERT_TRUE(QFile::remove(AppEnv::nativePath(AppEnv::appPath(QStringLiteral("db\\Q5TavMailDB.mdb")))));
    show(QStringLiteral("mail\\"));
    EXPECT_TRUE(opened.isEmpty());
    // A single box, with the title before the bar and the prompt after it, replaces the window;
    // the factory isn't called.
    EXPECT_EQ(boxes, QStringList{QStringLiteral(
                         "エラー情報|KeltoMail起動に失敗しました。\r\n少し時間をおいてから再度起動してみてください。")});
}
