// The names of the chosen specials and features, and the wish preview window.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include "core/shellkt/mShellKt_db.h"
#include "matching/wish/fKibouPrev.h"
#include "matching/wish/mMatchingHelper_names.h"
#include "platform/db/DbErrors.h"
#include "support/TempAppFolder.h"

using mMatchingHelper::FeaturesList;
using mMatchingHelper::GetCodeNames;
using mMatchingHelper::SpecialsList;

namespace {

// Turns strings of '0' and '1' flags into lists of names joined with "、" and follows a shared
// preview window from creation to destruction. The fixture replaces the rows of two master tables
// before each of its tests, so the expected names follow from the rows inserted there. The helper
// pads a short head with zeros to 200 characters: code("101") sets the first and third flags and
// leaves the other 197 clear. The window test needs no database and stands outside the fixture.
QString code(const char* head) {
    QString c = QString::fromLatin1(head);
    return c + QString(200 - c.size(), QLatin1Char('0'));
}

class CodeNames : public ::testing::Test {
protected:
    void SetUp() override {
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        // Flags are matched to rows by position, so a row left in either table would shift the
        // expected names.
        db.execute(QStringLiteral("DELETE FROM 特選マスタ"));
        db.execute(QStringLiteral("DELETE FROM 特色マスタ"));
        // Specials of kind 0: numbers with gaps, display order unlike number order;
        // kind 1 holds a row between them.
        const QVariantList specials[] = {{0, 12, QStringLiteral("C"), 1}, {0, 3, QStringLiteral(" A "), 3},
                                         {1, 5, QStringLiteral("X"), 1},  {0, 7, QStringLiteral("B"), 2}};
        // In number order kind 0 reads 3, 7, 12, so positions 1, 2, 3 are A, B, C. The display
        // order would give C, B, A, which tells the two orders apart.
        for (const QVariantList& r : specials)
            db.execute(QStringLiteral("INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, 表示順番) VALUES (?,?,?,?)"), r);
        const QVariantList features[] = {{2, 1, QStringLiteral("角部屋"), 1}, {2, 2, QStringLiteral(" "), 2},
                                         {2, 3, QStringLiteral("南向き"), 3}, {2, 4, QStringLiteral("駐輪場"), 4},
                                         {0, 2, QStringLiteral("別の種別"), 1}};
        // The only row of kind 0 has number 2, yet the first flag must find it: a flag stands for
        // a position, not for the stored number.
        for (const QVariantList& r : features)
            db.execute(QStringLiteral("INSERT INTO 特色マスタ (種別番号, 特色No, 特色名称, 表示順番) VALUES (?,?,?,?)"), r);
    }
    void TearDown() override { mShellKt::CloseObjects(db); }

    TempAppFolder folder;
    ldb::Database db;
};

} // namespace

TEST_F(CodeNames, PositionsCountRowsOfTheKindInNumberOrder) {
    struct Case {
        int kind;
        std::int16_t list;
        QString code;
        QString names;
    };
    // Code 101 takes positions 1 and 3 of the numbers 3, 7, 12 and so gives A and C; the stored "
    // A " comes back without its blanks.
    const Case cases[] = {
        {0, SpecialsList, code("101"), QStringLiteral("A、C")},
        {0, SpecialsList, code("111"), QStringLiteral("A、B、C")},
        {0, SpecialsList, code("0001"), QString()},             // beyond the list
        {0, SpecialsList, QStringLiteral("01"), QStringLiteral("B")}, // a short code still counts
        {0, SpecialsList, QStringLiteral("001"), QStringLiteral("C")},
        {1, SpecialsList, code("1"), QStringLiteral("X")},
        {2, SpecialsList, code("1"), QString()},                 // no rows
        {2, FeaturesList, code("011"), QStringLiteral("南向き")},  // an empty name keeps its position
        {2, FeaturesList, code("1111"), QStringLiteral("角部屋、南向き、駐輪場")},
        {2, std::int16_t(-1), code("0001"), QStringLiteral("駐輪場")}, // any list but 0: features
        {0, FeaturesList, code("1"), QStringLiteral("別の種別")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetCodeNames(c.kind, c.list, c.code, db), c.names) << c.kind << " " << c.code.left(5).toStdString();
    // A connection that was open before the call stays open for the caller.
    EXPECT_TRUE(db.isOpen());
}

// No query runs for these: the master tables are gone and nothing fails.
TEST_F(CodeNames, OutOfRangeKindsAndEmptyCodesGiveNothingWithoutQuery) {
    db.execute(QStringLiteral("DROP TABLE 特選マスタ"));
    db.execute(QStringLiteral("DROP TABLE 特色マスタ"));
    EXPECT_EQ(GetCodeNames(3, SpecialsList, code("1"), db), QString());
    EXPECT_EQ(GetCodeNames(-1, FeaturesList, code("1"), db), QString());
    EXPECT_EQ(GetCodeNames(0, SpecialsList, QString(200, QLatin1Char('0')), db), QString());
    EXPECT_EQ(GetCodeNames(0, FeaturesList, QString(), db), QString());
    // A valid kind with a set flag does reach the dropped table and throws. This proves that the
    // calls above returned before querying, rather than hiding an error.
    EXPECT_THROW(GetCodeNames(0, SpecialsList, code("1"), db), ldb::DbError);
}

TEST_F(CodeNames, AnUnsetDatabaseIsOpenedForTheCallAndLeftUnset) {
    // With the fixture's connection closed, the call has to open the main database by itself.
    db.close();
    ldb::Database none;
    EXPECT_EQ(GetCodeNames(0, SpecialsList, code("101"), none), QStringLiteral("A、C"));
    EXPECT_FALSE(none.isSet());
    EXPECT_EQ(GetCodeNames(3, SpecialsList, code("101"), none), QString());
    EXPECT_FALSE(none.isSet());
    mShellKt::OpenMainDatabase(db);
}

TEST(WishPreview, SharedWindowShowsTheTextAndClosesWithItsButton) {
    fKibouPrev* w = fKibouPrev::shared();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(fKibouPrev::shared(), w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("希望条件表示"));
    EXPECT_FALSE(w->isModal());
    auto* box = w->findChild<QTextEdit*>(QStringLiteral("txtKibou"));
    ASSERT_NE(box, nullptr);
    box->setPlainText(QStringLiteral("種別：居住用\n賃料：7万円～9万円"));
    w->setWindowTitle(QStringLiteral("第３希望条件表示"));
    w->show();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(box->toPlainText(), QStringLiteral("種別：居住用\n賃料：7万円～9万円"));

    w->setKibouTxt(QStringLiteral("駅：渋谷"));
    EXPECT_EQ(box->toPlainText(), QStringLiteral("駅：渋谷"));

    // The guarded pointer turns null when the window is destroyed, whereas w would dangle and
    // could not be tested.
    QPointer<fKibouPrev> watch(w);
    auto* close = w->findChild<QPushButton*>(QStringLiteral("SSCommand1"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), QStringLiteral("閉じる"));
    QTest::mouseClick(close, Qt::LeftButton);
    // The test runs no event loop here, so the pending deletion has to be delivered by hand before
    // the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());

    fKibouPrev* again = fKibouPrev::shared();
    // Compared with null and not with the old address, because a new window may be allocated at
    // the same place. The empty text shows that it is a fresh one.
    EXPECT_NE(again, nullptr);
    EXPECT_TRUE(again->txtKibou()->toPlainText().isEmpty());
    QPointer<fKibouPrev> second(again);
    // This destroys the window at once; no event has to be delivered as after the button click.
    fKibouPrev::unloadShared();
    EXPECT_TRUE(second.isNull());
    fKibouPrev::unloadShared(); // none: nothing happens
}
