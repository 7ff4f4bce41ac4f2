// The brokerage fee the register remembers from the last saved property, from a new data
// folder through the real register: a fee of seven digits is kept with every digit when
// the window closes and is the next new property's fee as it was typed.
#include "firstday/FirstDayFixture.h"

#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"

namespace {

using RememberedFee = FirstDay;

TEST_F(RememberedFee, ASevenDigitFeeIsRememberedWithEveryDigitForTheNextNewProperty) {
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {{"1234567", "1234567"}, {"1000000", "1000000"}, {"1.5", "1.5"}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString name = QStringLiteral("ハイツ") + QString::number(++n);
        fEstMastEx* reg = nullptr;
        ASSERT_NO_FATAL_FAILURE(typeANewProperty(name, QStringLiteral("80000"), reg));
        auto* fee = reg->ctl<VbTextBox>(QStringLiteral("txtChukai"));
        fee->clear();
        typeInto(fee, QString::fromLatin1(c.typed));
        reg->ctl<QPushButton>(QStringLiteral("pbOperator(4)"))->click();
        ASSERT_NE(one(QStringLiteral("SELECT 物件番号 FROM T_取扱物件 WHERE 物件名='") + name + u'\''), QStringLiteral("(none)"))
            << boxes.join(u'/').toStdString();
        reg->close();
        QApplication::processEvents();
        EXPECT_EQ(SettingsFile(SettingsPaths::sysDatFile()).readText(QStringLiteral("Unit"), QStringLiteral("Chukairyo")),
                  QString::fromLatin1(c.kept));

        // The next new property starts with the fee, and saving it keeps the same fee.
        const QString next = name + QStringLiteral("別館");
        ASSERT_NO_FATAL_FAILURE(typeANewProperty(next, QStringLiteral("80000"), reg));
        EXPECT_EQ(reg->ctl<VbTextBox>(QStringLiteral("txtChukai"))->text(), QString::fromLatin1(c.kept));
        reg->ctl<QPushButton>(QStringLiteral("pbOperator(4)"))->click();
        EXPECT_EQ(one(QStringLiteral("SELECT 仲介手数料 FROM T_取扱物件 WHERE 物件名='") + next + u'\''),
                  QString::fromLatin1(c.kept));
        reg->close();
        QApplication::processEvents();
    }
}

} // namespace
