// Replays the seeds of the REINS reader fuzz target, its minimised corpus
// (fuzz/corpus/reins) and every input it found a fault with (fuzz/findings/reins),
// with the same checks as the fuzz target.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "../../fuzz/reins_readers_check.h"
#include "BuildFolders.h"

namespace {

QStringList inputsIn(const QString& folder) {
    QStringList out;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
        out.append(dir.filePath(name));
    return out;
}

TEST(ReinsReadersCorpus, SeedsAndFindingsReadSoundly) {
    const QString fuzz = QStringLiteral(Q5TAV_TESTS_DIR "/../fuzz");
    const QStringList seeds = inputsIn(fuzz + QStringLiteral("/seeds/reins"));
    ASSERT_GE(seeds.size(), 10);
    const QStringList all = seeds + inputsIn(fuzz + QStringLiteral("/corpus/reins"))
                            + inputsIn(fuzz + QStringLiteral("/findings/reins"));
    for (const QString& path : all) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray bytes = f.readAll();
        EXPECT_EQ(ReinsReadersCheck::check(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                           std::size_t(bytes.size())),
                  std::string())
            << path.toStdString();
    }
}

} // namespace
