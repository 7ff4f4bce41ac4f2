// The built-in keys against the rule written out step by step: for each index in turn,
// while the text holds a key, every exact occurrence of the key's text gives way to its
// value. Generated texts mix keys, broken keys, keys inside keys and line breaks with
// values that carry keys, brackets and percent signs.
#include <QRegularExpression>
#include <random>

#include "fixedkey/FixedKeyFixture.h"

using namespace FixedKeyTest;

namespace {

using ReplacementOrder = FixedKeyFixture;

QString stepByStep(QString text, const QStringList& values) {
    static const QRegularExpression key(QStringLiteral(R"(\[\[ %[^\r\n]*?% \]\])"));
    if (text.isEmpty())
        return text;
    for (int i = 0; i < values.size(); ++i) {
        if (!key.match(text).hasMatch())
            break;
        text.replace(cFixedKey::GetFixedKey(i), values[i]);
    }
    return text;
}

TEST_F(ReplacementOrder, GeneratedTextsGiveWhatTheStepByStepRuleGives) {
    const QStringList pieces{"[[ %", "% ]]", "会社名", "Email", "TEL", "[[ %会社名% ]]", "[[ %Email% ]]", "[[ %TEL% ]]",
                             "[[ %FAX% ]]", "[[ %住所% ]]", "[[ %未登録% ]]", "\n", "\r", " ", "x", "%", "[", "]", "]]"};
    const QStringList pool{"", "東都", "[[ %Email% ]]", "[[ %会社名% ]]", "%", "[[ %", "% ]]", "]]", "[[ %TEL", "x\ny",
                           "[[ %FAX% ]]です", "50%"};
    std::mt19937 random(20160614);
    const auto pick = [&](const QStringList& from) { return from[int(random() % unsigned(from.size()))]; };
    cFixedKey fk;
    int changed = 0;
    for (int n = 0; n < 3000; ++n) {
        QStringList values;
        for (int i = 0; i < 5; ++i)
            values << pick(pool);
        fk.setCompany(values[0]);
        fk.setEmail(values[1]);
        fk.setTEL(values[2]);
        fk.setFAX(values[3]);
        fk.setAddress(values[4]);
        QString text;
        const int length = int(random() % 12);
        for (int i = 0; i < length; ++i)
            text += pick(pieces);
        const QString expected = stepByStep(text, values);
        changed += expected != text ? 1 : 0;
        ASSERT_EQ(fk.ReplaceKey(text), expected) << "text: " << text.toStdString() << " values: " << values.join("|").toStdString();
    }
    EXPECT_GT(changed, 1000);
}

} // namespace
