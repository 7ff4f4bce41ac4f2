#pragma once
// An installation with the main database, an empty mail template folder and the
// configuration record at its defaults (restored afterwards). Properties are added
// column by column; template files are written as CP932 bytes.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QVariantMap>
#include <ostream>

#include "core/config/ConfigSetting.h"
#include "core/shellkt/mShellKt_db.h"
#include "matching/mail/cMatchingTemplate.h"
#include "platform/text/TextCodec.h"
#include "support/TempAppFolder.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class MailFixture : public ::testing::Test {
protected:
    void SetUp() override {
        savedConfig = ConfigSetting;
        ConfigSetting = ConfigSettingType{};
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        ASSERT_TRUE(QDir().mkpath(cMatchingTemplate::TemplateFolder()));
    }
    void TearDown() override {
        mShellKt::CloseObjects(db);
        ConfigSetting = savedConfig;
    }

    // A row of table with the property number no and the given columns (others default).
    void addProperty(const QString& table, qint64 no, const QVariantMap& columns) {
        QStringList names{QStringLiteral("物件番号")};
        QStringList marks{QStringLiteral("?")};
        QVariantList values{no};
        for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
            names << it.key();
            marks << QStringLiteral("?");
            values << it.value();
        }
        db.execute(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + names.join(u',') +
                       QStringLiteral(") VALUES (") + marks.join(u',') + u')',
                   values);
    }
    // A fee of a property: table T_取扱物件諸費用 or T_不要物件諸費用, position from 0.
    void addFee(const QString& table, qint64 no, int position, const QString& name, const QVariant& amount) {
        db.execute(QStringLiteral("INSERT INTO ") + table +
                       QStringLiteral(" (物件番号,表示順,諸費用名,諸費用額) VALUES (?,?,?,?)"),
                   {no, position, name, amount});
    }
    // A template file of the mail folder, written as CP932.
    void writeTemplate(const QString& fileName, const QString& text) {
        QFile f(cMatchingTemplate::TemplateFolder() + fileName);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(TextCodec::toCp932(text));
    }

    TempAppFolder folder;
    ldb::Database db;
    ConfigSettingType savedConfig;
};
