// The first REINS import of a new office, from a new data folder through the property
// register's レインズ取込: all rows marked, no duplicate rules set, the warning answered
// with OK, and that same 取込開始 imports the rows.
#include <QListWidget>

#include "EastFixture.h"
#include "exchange/reins/fReinsGet.h"
#include "firstday/FirstDayFixture.h"

namespace {

TEST_F(FirstDay, TheFirstImportWithoutDuplicateRulesRunsAfterTheWarning) {
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    ASSERT_NO_FATAL_FAILURE(addLineInTheEnvironmentWindow(QStringLiteral("東西線"), {QStringLiteral("中野")}));
    QDir().mkpath(folder.path(QStringLiteral("in")));
    const QString file = folder.path(QStringLiteral("in/east.csv"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(EastFixture::cp932({EastFixture::line({{1, QStringLiteral("\"100012345601\"")}}),
                                    EastFixture::line({{1, QStringLiteral("\"100012345602\"")}})}));
    }

    ASSERT_NO_FATAL_FAILURE(clickInTheMenu(QStringLiteral("pbEstMast")));
    fEstMastEx* reg = fEstMastEx::sharedInstance(false);
    ASSERT_NE(reg, nullptr) << "the property register did not open";
    reg->ctl<QPushButton>(QStringLiteral("pbOperator(6)"))->click();
    const auto opened = TestWindows::topLevel<fReinsGet>();
    ASSERT_EQ(opened.size(), 1) << "the import window did not open: " << boxes.join(u'/').toStdString();
    QPointer<fReinsGet> w = opened.front().data();
    dropFile(w->VsReins()->viewport(), file);
    ASSERT_EQ(w->VsReins()->Rows(), 3) << boxes.join(u'/').toStdString();

    w->ctl<QPushButton>(QStringLiteral("ChkGet"))->click();  // 全件取込

    // OK to the missing rules, OK to the notice, OK to the count
    boxes.clear();
    answers = {MsgBox::vbOK, MsgBox::vbOK, MsgBox::vbOK};
    w->ctl<QPushButton>(QStringLiteral("pbDataGet"))->click();
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_TRUE(boxes.first().startsWith(QStringLiteral("重複設定無し|重複処理設定が未設定です。"))) << boxes.join(u'/').toStdString();
    EXPECT_EQ(boxes.filter(QStringLiteral("2件の物件を取り込みます。")).size(), 1) << boxes.join(u'/').toStdString();
    QStringList results;
    for (int i = 0; i < w->LvwKekka()->count(); ++i)
        results << w->LvwKekka()->item(i)->text();
    EXPECT_EQ(results.filter(QStringLiteral("No.000")).size(), 2) << results.join(u'\n').toStdString();
    EXPECT_EQ(results.filter(QStringLiteral("読み飛ばし：")).size(), 1) << results.join(u'\n').toStdString();
    delete w.data();
}

} // namespace
