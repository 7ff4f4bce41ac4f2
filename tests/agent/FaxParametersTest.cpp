// The item pattern a FAX sheet reads: the default pattern or the factory layout, the
// items the settings leave out, the font sizes and the fee unit columns.
#include <gtest/gtest.h>

#include <QDir>

#include "agent/cFAX.h"
#include "agent/fax/FaxPatterns.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "support/TempAppFolder.h"

namespace {

// Each test runs in its own temporary application folder with newly prepared databases. save()
// stores a default pattern through FaxPatterns, and a cFAX then reads it back with
// GetFaxParameters, so the tests cover the stored form as well as the reading.
class FaxParameters : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(folder.path(QStringLiteral("system")));
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
    }
    void TearDown() override { mShellKt::CloseObjects(db); }
    // Stores pattern 1 of the kind as its default. Each heading is the item plus 見出し, so a heading
    // can be traced to its item after others are taken out; an empty item still gets an entry in
    // every list.
    void save(qint16 kubun, const QStringList& items, const QString& size) {
        FaxPattern p;
        p.Kubun = kubun;
        p.Pattern = 1;
        p.Default = true;
        p.Items = items;
        for (const QString& item : items) {
            p.Headings << item + QStringLiteral("見出し");
            p.Alignments << QStringLiteral("左寄せ");
            p.Widths << QStringLiteral("10");
        }
        p.TitleFont = QStringLiteral("ＭＳ Ｐゴシック");
        p.TitleFontSize = size;
        p.BukkenFont = QStringLiteral("ＭＳ Ｐゴシック");
        p.BukkenFontSize = QStringLiteral("11.5");
        FaxPatterns::SaveFaxPattern(db, p);
    }
    TempAppFolder folder;
    ldb::Database db;
};

} // namespace

TEST_F(FaxParameters, TheDefaultPatternOrTheFactoryLayoutLessTheItemsSwitchedOff) {
    // No default: the factory layout of the kind.
    cFAX factory;
    factory.SelectMode = 1;
    factory.BCodeMode = 1;
    factory.GetFaxParameters(db);
    ASSERT_FALSE(factory.SplitItem.isEmpty());
    EXPECT_EQ(factory.SplitItem.value(0), QStringLiteral("物件名"));
    EXPECT_EQ(factory.BukkenFontSize, 8);

    save(1, {QStringLiteral("物件コード"), QString(), QStringLiteral("徒歩"), QStringLiteral("距離2"), QStringLiteral("礼金"),
             QStringLiteral("仲介手数料"), QStringLiteral("更新料金")},
         QStringLiteral("10.5"));
    struct Case {
        int bcode, walk;
        QStringList items;
    };
    // BCodeMode 0 takes out 物件コード and WalkMode 1 takes out 徒歩 and 距離2. Either one also drops the
    // empty item, so that item survives only in the first case.
    const Case cases[] = {
        {1, 0, {u"物件コード"_qs, QString(), u"徒歩"_qs, u"距離2"_qs, u"礼金"_qs, u"仲介手数料"_qs, u"更新料金"_qs}},
        {0, 0, {u"徒歩"_qs, u"距離2"_qs, u"礼金"_qs, u"仲介手数料"_qs, u"更新料金"_qs}},
        {1, 1, {u"物件コード"_qs, u"礼金"_qs, u"仲介手数料"_qs, u"更新料金"_qs}},
    };
    for (const Case& c : cases) {
        cFAX fax;
        fax.SelectMode = 1;
        fax.BCodeMode = c.bcode;
        fax.WalkMode = c.walk;
        fax.GetFaxParameters(db);
        EXPECT_EQ(fax.SplitItem, c.items) << c.bcode << c.walk;
        // The lists stay parallel.
        EXPECT_EQ(fax.SplitName.size(), c.items.size());
        // In the last case 礼金 moves from index 4 to index 1, so its heading matches only if both
        // lists lose the same places.
        EXPECT_EQ(fax.SplitName.value(fax.SplitItem.indexOf(QStringLiteral("礼金"))), QStringLiteral("礼金見出し"));
        // Halves go to the even number: 10.5 becomes 10 here, while 11.5 becomes 12 below.
        EXPECT_EQ(fax.TitleFontSize, 10);
        EXPECT_EQ(fax.BukkenFontSize, 12);
    }

    // A customer's sheet selects the fee unit columns beside whole fee keys only.
    cFAX customer;
    save(2, {QStringLiteral("礼金"), QStringLiteral("仲介手数料"), QStringLiteral("更新料金")}, QStringLiteral("9"));
    customer.SelectMode = 2;
    customer.OperationMode = 2;
    customer.BCodeMode = 1;
    customer.GetFaxParameters(db);
    // 礼金 and 仲介手数料 each bring their 単位 column, 更新料金 does not.
    EXPECT_EQ(customer.SelectFields, QStringLiteral("礼金,礼金単位,仲介手数料,仲介手数料単位,更新料金"));
}
