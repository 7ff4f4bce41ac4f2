#pragma once
// Rows for the field renderer: a property written from "column=value;..." (values
// land in the columns' types), made the run's current row, plain or joined with the
// four misc-cost queries as the detail pages read it.

#include <functional>
#include <vector>

#include "WebFixture.h"
#include "fixedkey/cFixedKey.h"

namespace WebTest {

// "駅名=渋谷;徒歩=5" as a column map ("" values stay empty texts).
inline QVariantMap cols(const char* pairs) {
    QVariantMap m;
    for (const QString& pair : QString::fromUtf8(pairs).split(u';', Qt::SkipEmptyParts)) {
        const qsizetype eq = pair.indexOf(u'=');
        if (eq < 0)
            m.insert(pair, QString());
        else
            m.insert(pair.left(eq), pair.mid(eq + 1));
    }
    return m;
}

// One case of a table: a row, the settings around it, the call and what it gives.
struct FieldCase {
    const char* name;
    const char* columns;
    const char* expected;
    std::int16_t listCell = 0;
    std::function<void()> setup = {};
    const char* stationText = "";
    std::int32_t stationFlag = 0;
};

class FieldFixture : public WebFixture {
protected:
    // Settings and run flags back to their defaults; the database stays.
    void resetSettings() {
        ConfigSetting = ConfigSettingType{};
        HpGeneralSetting = HpGeneralSettingType{};
        HpKyojyu = {};
        HpJigyo = {};
        HpChusya = {};
        Html::RunState& r = Html::Run();
        r.MemberRun = false;
        r.RunAudience = 0;
        r.RunKind = 0;
        r.SearchScriptRun = false;
        r.SearchDataPrefix.clear();
        r.MemberListPrefix.clear();
        r.BuildingPageRun = false;
        r.BuildingRange = {};
    }
    // A property row, made current (joined with the misc-cost queries when asked).
    void useRow(qint64 number, const QVariantMap& columns, bool joined = false) {
        addLive(number, columns);
        if (!joined) {
            selectRow(number);
            return;
        }
        QString from = QStringLiteral("T_取扱物件");
        for (int n = 1; n <= 4; ++n)
            from = QStringLiteral("(%1 LEFT JOIN Q_取扱物件諸費用%2 ON T_取扱物件.物件番号=Q_取扱物件諸費用%2.諸費用物件番号%2)")
                       .arg(from)
                       .arg(n);
        Html::Run().Row = db.openRecordset(QStringLiteral("SELECT * FROM ") + from + QStringLiteral(" WHERE T_取扱物件.物件番号=?"),
                                           ldb::RecordsetKind::Snapshot, 0, {number});
    }
    void addFee(qint64 number, int order, const QString& name, const QVariant& amount) {
        db.execute(QStringLiteral("INSERT INTO T_取扱物件諸費用 (物件番号, 表示順, 諸費用名, 諸費用額) VALUES (?,?,?,?)"),
                   {number, order, name, amount});
    }
    static QString field(qint64 number, const QString& name, std::int16_t listCell = 0, const QString& stationText = {},
                         std::int32_t flag = 0, std::int16_t audience = 0) {
        return Html::GetFieldHtml(std::int32_t(number), name, listCell, stationText, flag, audience);
    }

    // Runs every case on a row of its own; failures name the case.
    void runCases(const std::vector<FieldCase>& cases, qint64 firstNumber = 100) {
        qint64 number = firstNumber;
        for (const FieldCase& c : cases) {
            resetSettings();
            useRow(number, cols(c.columns));
            if (c.setup)
                c.setup();
            const QString got = Html::GetFieldHtml(std::int32_t(number), QString::fromUtf8(c.name), c.listCell,
                                                   QString::fromUtf8(c.stationText), c.stationFlag, 0);
            EXPECT_EQ(got, QString::fromUtf8(c.expected)) << c.name << " / " << c.columns;
            ++number;
        }
    }
};

} // namespace WebTest
