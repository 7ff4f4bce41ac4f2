// The evaluation parameters of SysCfg<n>.ini [Evaluation]: defaults, the write and
// who sees it, empty keys and room points that are not whole numbers.
#include "EvaluationFixture.h"

#include "core/config/SettingsPaths.h"
#include "platform/ini/cPrivateProfile.h"

namespace {

using Parameters = EvaluationFixture;

// Puts raw text under one key of [Evaluation], going round the setters of cEvaluation, so a test
// can plant text that a 16-bit room point could not hold.
void writeKey(const QString& key, const QString& value) {
    cPrivateProfile p;
    p.setFileName(SettingsPaths::sysCfgFile());
    p.setSectionName(QStringLiteral("Evaluation"));
    p.setKeyName(key);
    p.SetString(value);
}

// Twelve digits match the item count of 12 that the first test expects.
const QString kZeros(12, QLatin1Char('0'));

TEST_F(Parameters, MissingSectionGivesTheDefaults) {
    const cEvaluation e;
    EXPECT_EQ(e.RoomPoint(), 2);
    EXPECT_EQ(e.EvaluationItemCode(), (cEvaluation::ItemCodes{kZeros, kZeros, kZeros}));
    EXPECT_EQ(e.EvaluationItemCount(), 12);
    EXPECT_EQ(e.SyubetuCount(), 2);
    EXPECT_EQ(e.Outline(), QStringList{QString()});
}

// The parameters are read when a cEvaluation is built: older keeps 2 and the zeros after the
// write. Spaces and line ends round a code are trimmed, but a short code such as "1" is not padded
// to twelve digits.
TEST_F(Parameters, WrittenValuesReachOnlyNewObjects) {
    cEvaluation older;
    cEvaluation writer;
    writer.setRoomPoint(-3);
    writer.setEvaluationItemCode({QStringLiteral(" 001000000000\r\n"), QStringLiteral("1"), QString()});
    writer.WriteEvaluationParameter();

    const cEvaluation newer;
    EXPECT_EQ(newer.RoomPoint(), -3);
    EXPECT_EQ(newer.EvaluationItemCode(), (cEvaluation::ItemCodes{QStringLiteral("001000000000"), QStringLiteral("1"), QString()}));
    EXPECT_EQ(older.RoomPoint(), 2);
    EXPECT_EQ(older.EvaluationItemCode()[0], kZeros);
}

// A key that is present but empty differs from an absent one: the first code, whose key is absent,
// falls back to zeros, the second becomes empty.
TEST_F(Parameters, EmptyKeyGivesAnEmptyCode) {
    writeKey(QStringLiteral("EvaluationItemCode_z"), QString());
    const cEvaluation e;
    EXPECT_EQ(e.EvaluationItemCode()[0], kZeros);
    EXPECT_EQ(e.EvaluationItemCode()[1], QString());
}

TEST_F(Parameters, RoomPointTakesItsLeadingNumber) {
    // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Text after the number is
    // ignored, text without a number gives 0, and values beyond 16 bits stop at the nearest limit.
    const struct { const char* text; int expected; } cases[] = {
        {"5", 5}, {"2.5", 2}, {"3.5", 4}, {" 7 pts", 7}, {"abc", 0}, {"", 0}, {"99999", 32767}, {"-40000", -32768}};
    for (const auto& c : cases) {
        writeKey(QStringLiteral("RoomPoint"), QString::fromUtf8(c.text));
        EXPECT_EQ(cEvaluation().RoomPoint(), c.expected) << c.text;
    }
}

} // namespace
