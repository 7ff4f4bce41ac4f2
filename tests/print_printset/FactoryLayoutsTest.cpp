// The factory layouts delivered with a new database: one per format, kind (per-kind
// formats) and paper, each offering only printable items within the paper's width, and
// the same rows as pattern 0 of a new database so that every list prints at once.
#include <gtest/gtest.h>

#include "core/schema/SystemSchema.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "print/printset/PrintPatterns.h"
#include "support/TempAppFolder.h"

namespace {

TEST(FactoryLayouts, OnePerFormatKindAndPaperWithOfferedItemsThatFit) {
    TempAppFolder app;
    mShellKt::PrepareDatabases();
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    SystemSchema::ensurePrintLayouts(db, true);
    SystemSchema::ensurePrintLayouts(db, true);  // nothing twice
    mShellKt::CloseObjects(db);
    PrintItems::Labels labels;
    labels.trainNm = QStringLiteral("沿線");
    labels.stationNm = QStringLiteral("駅名");
    int rows = 0;
    for (int format = 0; format <= 7; ++format) {
        for (int kind = 0; kind < (PrintItems::perKind(format) ? 4 : 1); ++kind) {
            const QStringList offered = PrintItems::fill(format, kind, labels);
            for (bool b4 : {false, true}) {
                const PrintPatterns::Key key{format, kind, b4};
                const std::optional<PrintPatterns::Layout> factory = PrintPatterns::loadFactory(key);
                ASSERT_TRUE(factory) << format << "/" << kind << "/" << b4;
                ++rows;
                const PrintPatterns::Layout shown = PrintPatterns::forGrid(*factory, key, offered, labels, true);
                EXPECT_EQ(shown.columns.size(), factory->columns.size()) << format << "/" << kind << "/" << b4;
                int width = 0;
                for (const PrintPatterns::Column& c : factory->columns)
                    width += c.width.toInt();
                EXPECT_LE(width, PrintPatterns::maxPrintWidth(b4)) << format;
                const QList<PrintPatterns::Entry> listed = PrintPatterns::list(key);
                ASSERT_EQ(listed.size(), 1);
                EXPECT_EQ(listed[0].name, QStringLiteral("デフォルト"));
                EXPECT_EQ(PrintPatterns::load(key, 0)->columns, factory->columns);
            }
        }
    }
    EXPECT_EQ(rows, 40);
}

} // namespace
