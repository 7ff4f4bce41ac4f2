// One error base for database and run-time errors, and the one error box.

#include <gtest/gtest.h>

#include <QFile>
#include <stdexcept>

#include "core/config/SettingsFile.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "platform/db/DbErrors.h"
#include "platform/dialogs/MessageService.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbError.h"
#include "support/TempAppFolder.h"

namespace {

// Collects each message box request and answers OK, so no real box waits for a user. The handler
// captures this object and is therefore removed in TearDown, before the object is destroyed.
class ErrorBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r;
            return int(MsgBox::vbOK);
        });
    }
    void TearDown() override { MsgBox::setHandler({}); }

    TempAppFolder folder;
    QList<MsgBox::Request> boxes;
};

// Throws one error of each kind the system raises.
void raiseKind(int kind) {
    // Each case ends by throwing, the raise() call included, so none runs on into the next. The
    // default throws a standard exception that does not derive from AppError.
    switch (kind) {
    case 0: ldb::dberr::raise(ldb::dberr::Duplicate);
    case 1: throw VbError(53, VbError::describe(53), QStringLiteral("x.ini"));
    case 2: throw SettingsKeyError(6, QStringLiteral("system\\SysCfg.ini"), QStringLiteral("Option"), QStringLiteral("StartUp"));
    default: throw std::runtime_error("other");
    }
}

} // namespace

TEST_F(ErrorBoxTest, OneCatchOfTheBaseServesDatabaseAndRunTimeErrors) {
    struct Case { int kind; int number; QString source; };
    // Each kind fills the source in its own way: a database error names DAO.Database, a run-time
    // error gives back its third argument, and a settings error joins file, section and key into
    // "file [section] key".
    const Case cases[] = {
        {0, 3022, QStringLiteral("DAO.Database")},
        {1, 53, QStringLiteral("x.ini")},
        {2, 6, QStringLiteral("system\\SysCfg.ini [Option] StartUp")},
    };
    for (const Case& c : cases) {
        try {
            raiseKind(c.kind);
            // Reached only when nothing was thrown; without it such a case would pass unchecked.
            ADD_FAILURE() << "nothing raised";
        } catch (const AppError& e) {
            EXPECT_EQ(e.number(), c.number);
            EXPECT_EQ(e.source(), c.source);
            EXPECT_FALSE(e.description().isEmpty());
            // errorInfo() has to report the same number and description as the exception itself.
            EXPECT_EQ(errorInfo(e).number, c.number);
            EXPECT_EQ(errorInfo(e).description, e.description());
        }
    }
}

TEST_F(ErrorBoxTest, TextsFollowTheLabelsOfTheBox) {
    // Built by hand with a known description, so that the texts can be compared in full.
    const ldb::DbError db(3022, QStringLiteral("重複"));
    const std::runtime_error other("broken");
    struct Case { const std::exception* e; ErrorBox box; QString text; };
    // The text is number label, number, line break, description label, description. With both
    // labels empty, 3022 and 重複 give just "3022\n重複"; details follow after a blank line. A
    // standard exception has no number, so 0 is shown, or otherNumber where the box sets it: 5 in
    // the last row.
    const Case cases[] = {
        {&db, {}, QStringLiteral("ErrNumber：3022\nErrDescription：重複")},
        {&db, {.numberLabel = QStringLiteral("ErrNo：")}, QStringLiteral("ErrNo：3022\nErrDescription：重複")},
        {&db, {.numberLabel = {}, .descriptionLabel = {}}, QStringLiteral("3022\n重複")},
        {&db, {.numberLabel = QStringLiteral("ｴﾗｰ番号 : "), .descriptionLabel = QStringLiteral("説明 : "),
               .lineBreak = QStringLiteral("\r\n")},
         QStringLiteral("ｴﾗｰ番号 : 3022\r\n説明 : 重複")},
        {&db, {.numberLabel = QStringLiteral("エラー番号："), .descriptionLabel = QStringLiteral("エラー詳細：")},
         QStringLiteral("エラー番号：3022\nエラー詳細：重複")},
        // A lead sentence rides on the number's label.
        {&db, {.numberLabel = QStringLiteral("作成時にエラーが発生しました。\r\nErrNumber:"),
               .descriptionLabel = QStringLiteral("ErrDescription:"), .lineBreak = QStringLiteral("\r\n")},
         QStringLiteral("作成時にエラーが発生しました。\r\nErrNumber:3022\r\nErrDescription:重複")},
        {&db, {.details = QStringLiteral("ファイル：a")}, QStringLiteral("ErrNumber：3022\nErrDescription：重複\n\nファイル：a")},
        {&other, {}, QStringLiteral("ErrNumber：0\nErrDescription：broken")},
        {&other, {.otherNumber = 5}, QStringLiteral("ErrNumber：5\nErrDescription：broken")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorText(*c.e, c.box), c.text);
}

TEST_F(ErrorBoxTest, ShowErrorShowsTheBoxAndLogsWithTheProcedure) {
    // The logger is global; its output goes to a file in the temporary folder so that the test can
    // read it back.
    const QString log = folder.path(QStringLiteral("errors.log"));
    Logger().setOutputPath(log);
    Logger().setOutputLevel(cLogger2::Error);
    Logger().setAllowOutput(true);
    try {
        raiseKind(0);
    } catch (const AppError& e) {
        showError(e, {.title = QStringLiteral("登録"), .buttons = MsgBox::vbExclamation,
                      .procedure = QStringLiteral("fTest.Save")});
    }
    try {
        raiseKind(1);
    } catch (const AppError& e) {
        showError(e, {.title = QStringLiteral("読込")});  // no procedure: nothing logged
    }
    // Sets the global logger up anew, as the path and level chosen above would otherwise stay in
    // force after this test.
    ConfigureGlobalLogger();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0].title, QStringLiteral("登録"));
    EXPECT_EQ(boxes[0].buttons, int(MsgBox::vbExclamation));
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("ErrNumber：3022\nErrDescription：")));
    // The second call named no buttons, so this is the default, vbCritical.
    EXPECT_EQ(boxes[1].buttons, int(MsgBox::vbCritical));
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The log is written in code page 932 and has to be decoded before Japanese text can be looked
    // for.
    const QString text = TextCodec::fromCp932(f.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("【ERROR】fTest.Save")));
    EXPECT_TRUE(text.contains(QStringLiteral("【Err.Number】3022")));
    EXPECT_TRUE(text.contains(QStringLiteral("【Err.Source】DAO.Database")));
    // 53 is the number of the second error, which was shown without a procedure and so must be
    // missing here.
    EXPECT_FALSE(text.contains(QStringLiteral("【Err.Number】53")));
}

TEST_F(ErrorBoxTest, SettingsErrorsNameTheirKeyThroughTheSameBox) {
    try {
        raiseKind(2);
    } catch (const AppError& e) {
        SettingsFile::showError(e, QStringLiteral("エラー情報"));
    }
    try {
        raiseKind(1);
    } catch (const AppError& e) {
        SettingsFile::showError(e);
    }
    ASSERT_EQ(boxes.size(), 2);
    // A settings error adds its file, section and key after a blank line, one to a line, each
    // taken from the arguments it was thrown with.
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("ErrNumber：6\nErrDescription：オーバーフローしました。\n\n"
                                              "ファイル：system\\SysCfg.ini\nセクション：Option\nキー：StartUp"));
    EXPECT_EQ(boxes[0].title, QStringLiteral("エラー情報"));
    // An error that is not about a settings key has only its source to add, here the file name.
    EXPECT_TRUE(boxes[1].prompt.endsWith(QStringLiteral("\n\nx.ini")));
}
